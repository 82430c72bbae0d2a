/*
 * Keeps each day's caregiver in tblCGSchedule, one row per date that holds a code and caregiver
 * 1's quarter hours out of 96. Every change goes through SetDayCaregiver, whether it comes from
 * the digit keys, the shortcut menu or the caregiver boxes. SetDayCaregiver asks for a shared
 * day's split before writing, then refreshes the parenting-time panel through the callback
 * registered with the calendar. Callers then read the row back with DayStripeCode to repaint the
 * day. The shortcut menu's captions come from the first tblCGs row, and the caregiver items are
 * hidden when the table is empty.
 */
#include "calendar/DayCaregiver.h"

#include "calendar/Calendar.h"
#include "calendar/Caregivers.h"
#include "calendar/DayTexts.h"
#include "calendar/frmSetCGHours.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/sharedstate.h"

#include <QAction>

namespace kv {

namespace {

// A day's 24 hours counted in quarter hours; a split of 96 gives caregiver 1 the whole day.
constexpr int DayQuarters = 96;

void RefreshPercentPanel()
{
    // The callback is optional; with none registered the panel isn't refreshed.
    if (Calendar().SetCGPercentStatus) Calendar().SetCGPercentStatus();
}

} // namespace

int GetCG1SplitTime(const QDate& day)
{
    QSqlQuery q = PopRS(QStringLiteral("SELECT CG1SplitTime FROM tblCGSchedule WHERE date = ?"), {DbDate(day)});
    if (!q.next()) return NoSplitTime;
    return q.value(0).toInt();
}

int StripeCodeForSplit(int split)
{
    // Any other split, such as 40, is a true share and gives 3.
    if (split == NoSplitTime) return 0;
    if (split == DayQuarters) return 1;
    if (split == 0) return 2;
    return 3;
}

bool SetDayCaregiver(const QDate& day, int cg)
{
    // Set before the checks, so even a refused or cancelled call marks the data as changed.
    DataChanged = true;
    // A negative choice passes this check and is treated like none, so the row is deleted.
    if (!day.isValid() || cg > ChoiceShared) return false;

    int split = DayQuarters;
    int code = 1;
    if (cg >= ChoiceCG1) {
        const int old = GetCG1SplitTime(day);
        FormMessage = QString::number(old);
        if (cg == ChoiceCG1) {
            split = DayQuarters;
        } else if (cg == ChoiceCG2) {
            split = 0;
        } else {
            // Asked before anything is written: the day keeps its row meanwhile.
            split = AskSplitHours();
            // A negative answer is a cancel: the panel is refreshed and nothing is written.
            if (split < 0) {
                RefreshPercentPanel();
                return false;
            }
        }
        // The stored code follows the split, not the pick: a shared day answered 96 is written as
        // 1, one answered 0 as 2, and one answered 40 stays 3.
        code = split == DayQuarters ? 1 : split == 0 ? 2 : 3;
    }

    const bool ok = WriteData(QStringLiteral("SetDayCaregiver"),
                              [&](Writer& w) { WriteScheduleDayRow(w, day, cg >= ChoiceCG1 ? code : 0, split); });
    RefreshPercentPanel();
    return ok;
}

void WriteScheduleDayRow(Writer& w, const QDate& day, int cg, int split)
{
    // Deleting first keeps a date from having two rows; with cg 0 the day is left with none.
    w.exec(QStringLiteral("DELETE FROM tblCGSchedule WHERE date = ?"), {DbDate(day)});
    if (cg >= ChoiceCG1)
        w.exec(QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES (?, ?, ?)"),
               {DbDate(day), cg, split});
}

std::optional<int> CaregiverChoiceForKey(int key)
{
    // Qt::Key_0 to Qt::Key_3 are consecutive codes, so Key_2 minus Key_0 gives choice 2.
    if (key >= Qt::Key_0 && key <= Qt::Key_3) return key - Qt::Key_0;
    return std::nullopt;
}

bool CaregiverKeyDown(int key, const QDate& day, int* stripeCode)
{
    const auto choice = CaregiverChoiceForKey(key);
    if (!choice) return false;
    // The stripe code is read back whatever SetDayCaregiver returned, so a cancelled split paints
    // the day as it still stands.
    SetDayCaregiver(day, *choice);
    if (stripeCode) *stripeCode = DayStripeCode(day);
    return true;
}

ShortcutMenuCaptions BuildShortcutMenuCaptions(const QDate& selected)
{
    ShortcutMenuCaptions c;
    // Uses the first row, while the split labels use the last. With no row the caregiver items
    // stay hidden and their texts stay empty.
    if (const auto pair = FirstCaregiverPair()) {
        // The menu shows the currency sign as an apostrophe.
        const QChar sign(0x00A4);
        c.caregiversVisible = true;
        c.options[0] = ShownLine(pair->cg1Name).replace(sign, QLatin1Char('\''));
        c.options[1] = ShownLine(pair->cg2Name).replace(sign, QLatin1Char('\''));
        c.options[2] = QStringLiteral("(Shared Day...)");
    }
    // The journal item is captioned whether or not a pair exists.
    c.journal = QStringLiteral("Go To Journal  (") + ShortDate(selected) + QLatin1Char(')');
    return c;
}

void SetShortcutMenuCaptions(QAction* option0, QAction* option1, QAction* option2, QAction* journal,
                             const QDate& selected)
{
    const ShortcutMenuCaptions c = BuildShortcutMenuCaptions(selected);
    QAction* options[3] = {option0, option1, option2};
    for (int i = 0; i < 3; ++i) {
        // A hidden item keeps its earlier text; the text is only set while a pair exists.
        if (!options[i]) continue;
        // The items follow the table: they come back once a pair is stored again.
        options[i]->setVisible(c.caregiversVisible);
        // A name shows as typed, not with '&' taken as a mnemonic mark.
        if (c.caregiversVisible)
            options[i]->setText(QString(c.options[i]).replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
    if (journal) journal->setText(c.journal);
}

bool StripeFilterOn()
{
    return CalFilterOn(StripesFilter);
}

QString ShortcutFilterWarning()
{
    return QStringLiteral("The calendar filter isn't currently set to display the \"Colored Stripes\" that "
                          "denote the parenting time schedule.\n\nClick \"OK\" to set the calendar filters\n"
                          " or...\nClick \"Cancel\" to cancel.");
}

QString EventsFilterWarning()
{
    return QStringLiteral("The calendar filter isn't currently set to display \"Caregiver Stripes.\"\n\n"
                          "Click \"OK\" to set the calendar filters\n or...\nClick \"Cancel\" to cancel.");
}

bool ShortcutMenuAssign(int index, const QDate& day, const std::function<void()>& showCalendarFilter,
                        int* stripeCode)
{
    // An index outside 0..2 is refused before any prompt.
    if (index < 0 || index > 2) return false;
    if (!StripeFilterOn()) {
        if (prompter().message(QStringLiteral("Change Filter?"), ShortcutFilterWarning(), MsgButtons::OkCancel) ==
                MsgAnswer::Ok &&
            showCalendarFilter)
            showCalendarFilter();
        // Even after OK the pick is dropped. The events dialog's box differs: it records the day
        // before warning.
        return false;
    }
    // Menu index 0..2 maps to choice 1..3.
    SetDayCaregiver(day, index + 1);
    if (stripeCode) *stripeCode = DayStripeCode(day);
    return true;
}

void ShortcutMenuClear(const QDate& day)
{
    // ChoiceNone leaves no row, so GetCG1SplitTime then gives NoSplitTime.
    SetDayCaregiver(day, ChoiceNone);
}

} // namespace kv

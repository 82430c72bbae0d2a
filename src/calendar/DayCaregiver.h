#pragma once
// A day's caregiver: the schedule row of one date, the one routine that changes
// it, its readers, and the month view's digit keys and shortcut menu.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QAction;

namespace kv {

class Writer;

// GetCG1SplitTime's answer for a day without a row (never stored).
constexpr int NoSplitTime = 255;

// The caregiver choice: also the item index of both caregiver boxes.
enum CaregiverChoice { ChoiceNone = 0, ChoiceCG1 = 1, ChoiceCG2 = 2, ChoiceShared = 3 };

// Records the day's caregiver: below 1 none (the row is removed), 1 caregiver 1
// all day, 2 caregiver 2 all day, 3 a shared day whose split is asked first
// (AskSplitHours, the old split or "255" handed over in FormMessage). The old row
// is replaced in one transaction after the split is known, so the day is never
// left without its row. A split that comes back unanswered leaves the day as it
// was. Sets DataChanged, then refreshes the parenting-time panel. False when the
// write failed (reported) or nothing was recorded; choices above 3 are refused.
bool SetDayCaregiver(const QDate& day, int cg);

// The row-level step of the above, inside a caller's write: the day's old row is
// deleted and, for cg 1 to 3, the new one inserted with caregiver 1's quarter hours.
void WriteScheduleDayRow(Writer& w, const QDate& day, int cg, int split);

// The day's CG1SplitTime, or NoSplitTime when the day has no row.
int GetCG1SplitTime(const QDate& day);

// The stripe code a day gets after a change: 255 -> 0, 96 -> 1, 0 -> 2, else 3.
int StripeCodeForSplit(int split);
inline int DayStripeCode(const QDate& day) { return StripeCodeForSplit(GetCG1SplitTime(day)); }

// The caregiver choice of a month-view key: Qt::Key_0 .. Qt::Key_3, from the
// main keyboard or the keypad, whatever the modifiers; none for any other key.
std::optional<int> CaregiverChoiceForKey(int key);

// The month view's KeyDown: a digit key assigns the day and gives the stripe code
// to paint it with (also when the stripe filter is off). False for other keys.
bool CaregiverKeyDown(int key, const QDate& day, int* stripeCode = nullptr);

// --- the month view's shortcut menu -------------------------------------------
struct ShortcutMenuCaptions {
    bool caregiversVisible = false;   // false when tblCGs is empty
    QString options[3];               // caregiver 1, caregiver 2 (the start of a long name), "(Shared Day...)"
    QString journal;                  // "Go To Journal  (<short date>)"
};
ShortcutMenuCaptions BuildShortcutMenuCaptions(const QDate& selected);
// Applies the captions to mnuOptions(0..2) and mnuJournal; null actions are skipped.
void SetShortcutMenuCaptions(QAction* option0, QAction* option1, QAction* option2, QAction* journal,
                             const QDate& selected);

// The stripe-filter warning of the shortcut menu's caregiver items.
QString ShortcutFilterWarning();
// The daily events dialog's warning for the same case.
QString EventsFilterWarning();
bool StripeFilterOn();

// Caregiver item index (0..2) of the shortcut menu. With the stripe filter off it
// warns "Change Filter?" (OK runs showCalendarFilter) and leaves the day alone:
// false. Otherwise assigns choice index + 1 and gives the stripe code: true.
bool ShortcutMenuAssign(int index, const QDate& day, const std::function<void()>& showCalendarFilter,
                        int* stripeCode = nullptr);
// "(&Clear)": removes the day's caregiver whatever the filter; paint with code 0.
void ShortcutMenuClear(const QDate& day);

} // namespace kv

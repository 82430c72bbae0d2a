/*
 * Drives the two caregiver boxes that assign a single day: the Journal mode's panel and the daily
 * events dialog's panel, which work the same way. Each box is filled from the first tblCGs row.
 * The day's tblCGSchedule row then picks the item, and a shared day also fills the split labels
 * from the last tblCGs row and enlarges the panel. A user pick goes through SetDayCaregiver, then
 * the stored row is read back, so the box shows what was written rather than what was picked. The
 * Connect routines need the panel's widgets to exist, and their connections and label filters end
 * with the context object.
 */
#include "calendar/CaregiverBoxes.h"

#include "calendar/Caregivers.h"
#include "calendar/DayCaregiver.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/seams.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace kv {

namespace {

// The item texts; the caregiver choice is carried by their positions, not by these texts.
const QString NoneItem = QStringLiteral("(None Specified)");
const QString SharedItem = QStringLiteral("(Shared Day...)");

// One tblCGSchedule row: cg is the stored CG code, which is also the box's item index, and split
// is caregiver 1's quarter hours of the day.
struct DayRow {
    int cg = 0;
    int split = 0;
};

// Gives no value when the date has no row, and callers show that as "(None Specified)". Only the
// first matching row is read.
std::optional<DayRow> ReadDayRow(const QDate& date)
{
    QSqlQuery q = PopRS(QStringLiteral("SELECT CG, CG1SplitTime FROM tblCGSchedule WHERE date = ?"), {DbDate(date)});
    if (!q.next()) return std::nullopt;
    return DayRow{q.value(0).toInt(), q.value(1).toInt()};
}

// Selection from code: no signal, so no assignment.
void SelectItem(QComboBox* box, int index)
{
    // An index past the end leaves the current item as it was. This happens with 3 on a box that
    // was filled without a caregiver pair.
    if (!box || index < 0 || index >= box->count()) return;
    // Blocks every signal of the box for this scope, so currentIndexChanged listeners don't see
    // code-made selections either.
    const QSignalBlocker block(box);
    box->setCurrentIndex(index);
}

void SetLabel(QLabel* l, const QString& text)
{
    if (!l) return;
    // Plain text keeps names that contain markup-like characters shown as typed.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
}

// Names of the last row, as the split labels show them (the start of a long
// name); with no row the box falls back to its first item.
std::optional<CaregiverPair> NamesForLabels(QComboBox* box)
{
    auto pair = LastCaregiverPair();
    if (!pair) {
        // With no stored pair the shared split can't be named, so the box falls back to "(None
        // Specified)" and the labels get empty names.
        SelectItem(box, 0);
        return pair;
    }
    pair->cg1Name = ShownLine(pair->cg1Name);
    pair->cg2Name = ShownLine(pair->cg2Name);
    return pair;
}

// Runs a function when any of the watched labels is clicked.
class LabelClicks : public QObject {
public:
    LabelClicks(std::function<void()> onClick, QObject* parent) : QObject(parent), onClick_(std::move(onClick)) {}

protected:
    // Only a left-button release counts as a click. It is consumed so the label does nothing else
    // with it, and every other event passes on untouched.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            onClick_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onClick_;
};

void WatchLabels(std::initializer_list<QLabel*> labels, std::function<void()> onClick, QObject* context)
{
    // One filter serves all the labels. It is parented to context, so it is deleted with it, and
    // that also ends the clicks.
    auto* watcher = new LabelClicks(std::move(onClick), context);
    for (QLabel* l : labels) {
        // Absent labels are skipped, so a panel can leave some of them out.
        if (!l) continue;
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(watcher);
    }
}

} // namespace

void FillCaregiverBox(QComboBox* box)
{
    if (!box) return;
    const QSignalBlocker block(box);
    // The clear also runs under the blocker, so emptying and refilling a box that is already wired
    // doesn't count as a pick.
    box->clear();
    box->addItem(NoneItem);
    // An item is picked by its index, so it needs only the start of a long name.
    if (const auto pair = FirstCaregiverPair()) {
        box->addItem(ShownLine(pair->cg1Name));
        box->addItem(ShownLine(pair->cg2Name));
        // Without a pair only "(None Specified)" is added, so the box has one item and every
        // caregiver index is out of range.
        box->addItem(SharedItem);
    }
    box->setCurrentIndex(0);
}

QString SplitTimeText(int quarterHours)
{
    // Whole hours, then the remainder in 15-minute steps: 30 quarter hours gives "7 Hr. 30 Min."
    // and 96 gives "24 Hr. 0 Min.".
    return QString::number(quarterHours / 4) + QStringLiteral(" Hr. ") + QString::number(quarterHours % 4 * 15) +
           QStringLiteral(" Min.");
}

// --- Journal mode --------------------------------------------------------------

void LoadCGJournalCombo(const CGJournalPanel& panel, const QDate& date)
{
    // Refilling first means a renamed pair shows before the day's item is selected.
    FillCaregiverBox(panel.cboCGJournalCombo);
    SelectDayCaregiver(panel, date);
    if (panel.setCaption) panel.setCaption(QStringLiteral("Caregiver Selection\n") + ShortDate(date));
}

namespace {
int ShowJournalRow(const CGJournalPanel& panel, const QDate& date, int sharedHeight)
{
    // The height stays at JournalPanelHeight unless the row is a shared day, so a day with no row
    // or with one caregiver shrinks the panel back.
    int height = JournalPanelHeight;
    if (const auto row = ReadDayRow(date)) {
        SelectItem(panel.cboCGJournalCombo, row->cg);
        // Only code 3 opens the split labels. A shared day whose split was answered 96 or 0 is
        // stored by SetDayCaregiver as 1 or 2, so it shows as a plain caregiver.
        if (row->cg == ChoiceShared) {
            ShowSplitTimes(panel, row->split);
            height = sharedHeight;
        }
    } else {
        SelectItem(panel.cboCGJournalCombo, 0);
    }
    if (panel.setHeight) panel.setHeight(height);
    return height;
}
} // namespace

int SelectDayCaregiver(const CGJournalPanel& panel, const QDate& date)
{
    // Showing a stored day uses 2145 twips for a shared row; the pick path passes 2025 instead.
    return ShowJournalRow(panel, date, JournalPanelSharedHeight);
}

void ShowSplitTimes(const CGJournalPanel& panel, int split)
{
    const auto pair = NamesForLabels(panel.cboCGJournalCombo);
    // Caregiver 1 gets split quarter hours and caregiver 2 the rest of the 96. A split of 30 shows
    // "7 Hr. 30 Min." and "16 Hr. 30 Min.".
    SetLabel(panel.lblCG1Name, pair ? pair->cg1Name : QString());
    SetLabel(panel.lblCG1Time, SplitTimeText(split));
    SetLabel(panel.lblCG2Name, pair ? pair->cg2Name : QString());
    SetLabel(panel.lblCG2Time, SplitTimeText(96 - split));
}

int CGJournalComboPicked(const CGJournalPanel& panel, const QDate& date, int index)
{
    // For a shared pick this asks for the split first. If that is cancelled, the old row stays,
    // and the read-back below puts the box back on the day's stored item.
    SetDayCaregiver(date, index);
    // The month view repaints when the Calendar mode is shown again.
    return ShowJournalRow(panel, date, JournalPanelSharedAfterPick);
}

void CGJournalSplitLabelClicked(const CGJournalPanel& panel, const QDate& date)
{
    // Fewer than four items means there is no caregiver pair, so there is no shared item to pick.
    if (!panel.cboCGJournalCombo || panel.cboCGJournalCombo->count() <= ChoiceShared) return;
    SelectItem(panel.cboCGJournalCombo, ChoiceShared);
    // Takes the same path as a user pick, so the split is asked for again.
    CGJournalComboPicked(panel, date, ChoiceShared);
}

void ConnectCGJournalPanel(const CGJournalPanel& panel, std::function<QDate()> journalDate, QObject* context)
{
    // Without a box or a date source nothing is wired.
    if (!panel.cboCGJournalCombo || !journalDate) return;
    // activated fires only on user picks, not on the blocked selections made from code.
    // journalDate is called at each pick, so the day shown at that moment is used rather than the
    // one at wiring time.
    QObject::connect(panel.cboCGJournalCombo, &QComboBox::activated, context,
                     [panel, journalDate](int index) { CGJournalComboPicked(panel, journalDate(), index); });
    WatchLabels({panel.lblCG1Name, panel.lblCG1Time, panel.lblCG2Name, panel.lblCG2Time},
                [panel, journalDate] { CGJournalSplitLabelClicked(panel, journalDate()); }, context);
}

// --- daily events dialog --------------------------------------------------------

void LoadCaregiverCombo(QComboBox* cboCaregivers)
{
    FillCaregiverBox(cboCaregivers);
}

EventsHeights ShowDayCaregiver(const DayCaregiverPanel& panel, const QDate& date)
{
    // Starts at the plain heights, 4185 and 3495 twips; only a shared row raises them.
    EventsHeights h;
    if (const auto row = ReadDayRow(date)) {
        SelectItem(panel.cboCaregivers, row->cg);
        if (row->cg == ChoiceShared) {
            h.dialog = EventsDialogSharedHeight;
            h.panel = EventsPanelSharedHeight;
            ShowDaySplitTimes(panel, row->split);
        }
    } else {
        SelectItem(panel.cboCaregivers, 0);
    }
    if (panel.setHeights) panel.setHeights(h.dialog, h.panel);
    return h;
}

void ShowDaySplitTimes(const DayCaregiverPanel& panel, int split)
{
    const auto pair = NamesForLabels(panel.cboCaregivers);
    SetLabel(panel.lblCG1Name, pair ? pair->cg1Name : QString());
    // Hours and minutes go to separate labels. A split of 30 gives "7 hr." and "30 min." for
    // caregiver 1, and "16 hr." and "30 min." for caregiver 2.
    SetLabel(panel.lblCG1Hours, QString::number(split / 4) + QStringLiteral(" hr."));
    SetLabel(panel.lblCG1Minutes, QString::number(split % 4 * 15) + QStringLiteral(" min."));
    SetLabel(panel.lblCG2Name, pair ? pair->cg2Name : QString());
    SetLabel(panel.lblCG2Hours, QString::number((96 - split) / 4) + QStringLiteral(" hr."));
    SetLabel(panel.lblCG2Minutes, QString::number((96 - split) % 4 * 15) + QStringLiteral(" min."));
}

int CaregiversComboPicked(const QDate& date, int index, const std::function<void()>& showCalendarFilter)
{
    SetDayCaregiver(date, index);
    // Decided by the item, not its text, so a caregiver with an empty name still gets a stripe.
    if (index < ChoiceCG1) return 0;
    // The warning comes only for a caregiver pick while the stripe filter is off. OK with no
    // showCalendarFilter given does nothing more.
    if (!StripeFilterOn() &&
        prompter().message(QStringLiteral("Change Filter?"), EventsFilterWarning(), MsgButtons::OkCancel) ==
            MsgAnswer::Ok &&
        showCalendarFilter)
        showCalendarFilter();
    // Read back from the stored row, so a cancelled shared split returns the code of the day as it
    // was.
    return DayStripeCode(date);
}

void ConnectDayCaregiverPanel(const DayCaregiverPanel& panel, std::function<QDate()> dialogDate,
                              std::function<void()> showCalendarFilter,
                              std::function<void(const QDate& day, int stripeCode)> afterChange, QObject* context)
{
    if (!panel.cboCaregivers || !dialogDate) return;
    // User picks and label clicks share this lambda, so both reach afterChange with the day and
    // its code.
    auto picked = [panel, dialogDate, showCalendarFilter, afterChange](int index) {
        const QDate day = dialogDate();
        const int code = CaregiversComboPicked(day, index, showCalendarFilter);
        if (afterChange) afterChange(day, code);
    };
    QObject::connect(panel.cboCaregivers, &QComboBox::activated, context, picked);
    WatchLabels({panel.lblCG1Name, panel.lblCG1Hours, panel.lblCG1Minutes, panel.lblCG2Name, panel.lblCG2Hours,
                 panel.lblCG2Minutes},
                [panel, picked] {
                    // cboCaregivers was checked to be non-null when wiring. Fewer than four items
                    // means no pair and no shared item.
                    if (panel.cboCaregivers->count() <= ChoiceShared) return;
                    SelectItem(panel.cboCaregivers, ChoiceShared);
                    picked(ChoiceShared);
                },
                context);
}

} // namespace kv

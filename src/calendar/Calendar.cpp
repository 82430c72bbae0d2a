/*
 * Keeps the main window's calendar controls in one shared state and wires their signals to the
 * handlers below. Navigation runs through the month and year pickers. Setting a picker fires its
 * click handler, which updates ShownMonth and ShownYear and calls SetCalendarMonth. That sets
 * MonthStart and MonthEnd, the whole-week range shown, the day colours and the selection. A
 * selection outside the shown month steps to the neighbouring month, within 1950..2049. RunModal
 * counts nested dialogs and runs the main window's after-modal routine once the outermost one
 * closes.
 */
#include "calendar/Calendar.h"

#include "alarms/frmEvents.h"
#include "calendar/DayTexts.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/sharedstate.h"
#include "widgets/MonthView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace kv {

namespace {

// The year picker's item index is year − FirstYear, so it holds 100 items.
constexpr int FirstYear = 1950;
constexpr int LastYear = 2049;

// Calls back when the watched popup list hides (the picker's list closed up).
class CloseUpWatcher final : public QObject {
public:
    CloseUpWatcher(QObject* parent, std::function<void()> onClose) : QObject(parent), onClose_(std::move(onClose)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Returning false lets the hide event still reach the list view.
        if (e->type() == QEvent::Hide && onClose_) onClose_();
        return false;
    }

private:
    std::function<void()> onClose_;
};

struct State {
    CalendarControls controls;
    // Kept so that a later RegisterCalendar can disconnect every handler it made before.
    QList<QMetaObject::Connection> connections;
    // QPointer turns null once a picker has deleted its watcher, and deleting null does nothing.
    QList<QPointer<QObject>> watchers;
    QDate lastGoodSelection;   // the last selection inside the shown month
    ModalRunner runner;
};

State& S()
{
    static State s;
    return s;
}

// A null flag counts as not pending; while pending, picker and selection handlers skip the
// repaint.
bool Pending()
{
    const bool* f = S().controls.FirstActivationPending;
    return f && *f;
}

bool InLimits(int month, int year)
{
    return month >= 1 && month <= 12 && year >= FirstYear && year <= LastYear;
}

// The month and year the pickers show (the shared values when there are none).
void PickedMonth(int* month, int* year)
{
    // Picker index 0 is January. Index −1, meaning nothing picked, as FillCalendarPickers leaves
    // it, falls back to the shared ShownMonth and ShownYear.
    const CalendarControls& c = S().controls;
    *month = c.cboMonth && c.cboMonth->currentIndex() >= 0 ? c.cboMonth->currentIndex() + 1 : ShownMonth;
    *year = c.cboYear && c.cboYear->currentIndex() >= 0 ? c.cboYear->currentIndex() + FirstYear : ShownYear;
}

void SetCaption(QPushButton* button, QComboBox* picker)
{
    if (button && picker) button->setText(picker->currentText());
}

// Selects a month in the pickers; their item-picked handler repaints once.
void MovePickers(int month, int year)
{
    // Without pickers the shared values are set directly and repainted, unless activation is
    // pending.
    CalendarControls& c = S().controls;
    if (!c.cboMonth || !c.cboYear) {
        ShownMonth = month;
        ShownYear = year;
        if (!Pending()) SetCalendarMonth(ShownMonth, ShownYear);
        return;
    }
    const bool yearChanges = c.cboYear->currentIndex() != year - FirstYear;
    const bool monthChanges = c.cboMonth->currentIndex() != month - 1;
    if (yearChanges) {
        // The month picker's handler below reads both pickers: one repaint, not two.
        const QSignalBlocker block(c.cboYear);
        c.cboYear->setCurrentIndex(year - FirstYear);
        SetCaption(c.cmdYear, c.cboYear);
    }
    // A month change fires currentIndexChanged, whose handler reads both pickers and repaints
    // once. If only the year changed, its signal was blocked, so its handler is called here. If
    // neither changed, nothing repaints. Example: December 2020 to January 2021 sets the year
    // quietly and then the month, giving one repaint.
    if (monthChanges)
        c.cboMonth->setCurrentIndex(month - 1);
    else if (yearChanges)
        cboYear_Click();
}

} // namespace

// Both signals are blocked, so nothing repaints; the captions are set here because no click
// handler runs, and the caller repaints.
void MovePickersQuietly(int month, int year)
{
    CalendarControls& c = S().controls;
    if (c.cboYear) {
        const QSignalBlocker block(c.cboYear);
        c.cboYear->setCurrentIndex(year - FirstYear);
        SetCaption(c.cmdYear, c.cboYear);
    }
    if (c.cboMonth) {
        const QSignalBlocker block(c.cboMonth);
        c.cboMonth->setCurrentIndex(month - 1);
        SetCaption(c.cmdMonth, c.cboMonth);
    }
}

namespace {

// Puts back the last selection inside the shown month (a day beyond the years
// the program shows cannot be selected).
void RestoreSelection()
{
    // Falls back to MonthStart when the saved day is invalid or lies outside the shown month.
    MonthView* cal = S().controls.ctCal;
    if (!cal) return;
    QDate d = S().lastGoodSelection;
    if (!d.isValid() || d < MonthStart || d > MonthEnd) d = MonthStart;
    cal->SetSelectedDate(d);
}

bool BeyondLimits(const QDate& d)
{
    return d < QDate(FirstYear, 1, 1) || d > QDate(LastYear, 12, 31);
}

// A selection outside the shown month shows the neighbouring month, keeping the day.
void StepToSelection()
{
    // Example: while March 2021 is shown, a selected grey 28 February moves the view to February
    // 2021. SetCalendarMonth keeps day 28 of the old selection.
    MonthView* cal = S().controls.ctCal;
    if (!cal || !MonthStart.isValid()) return;
    const QDate sel = cal->SelectedDate();
    if (!sel.isValid()) return;
    int dir = 0;
    if (sel < MonthStart)
        dir = -1;
    else if (sel > MonthEnd)
        dir = 1;
    if (dir == 0) return;

    int month = MonthStart.month() + dir;
    int year = MonthStart.year();
    if (month < 1) {
        month = 12;
        --year;
    } else if (month > 12) {
        month = 1;
        ++year;
    }
    // From January 1950 the step would reach December 1949, outside the limits, so the selection
    // is put back instead.
    if (!InLimits(month, year)) {
        RestoreSelection();
        return;
    }
    ShownMonth = month;
    ShownYear = year;
    MovePickersQuietly(month, year);
    if (QWidget* w = S().controls.window) w->update();
    SetCalendarMonth(ShownMonth, ShownYear);
}

void WatchCloseUp(QComboBox* picker, void (*handler)())
{
    if (!picker || !picker->view()) return;
    auto* w = new CloseUpWatcher(picker, [handler] { handler(); });
    picker->view()->installEventFilter(w);
    S().watchers << w;
}

// The pointer-to-member picks which control field to null when the object is destroyed. It is
// nulled only while the field still holds that object, since a later registration may have
// replaced it.
template <typename T>
void ForgetOnDestroy(T* object, T* CalendarControls::*field)
{
    if (!object) return;
    S().connections << QObject::connect(object, &QObject::destroyed, [field, object] {
        if (S().controls.*field == object) S().controls.*field = nullptr;
    });
}

} // namespace

// Earlier connections and watchers are dropped first, so registering again never doubles a
// handler.
void RegisterCalendar(const CalendarControls& controls)
{
    State& s = S();
    for (const auto& c : s.connections) QObject::disconnect(c);
    s.connections.clear();
    for (const auto& w : s.watchers) delete w.data();
    s.watchers.clear();
    s.controls = controls;
    s.lastGoodSelection = QDate();

    CalendarControls& c = s.controls;
    ForgetOnDestroy(c.ctCal, &CalendarControls::ctCal);
    ForgetOnDestroy(c.cboMonth, &CalendarControls::cboMonth);
    ForgetOnDestroy(c.cboYear, &CalendarControls::cboYear);
    ForgetOnDestroy(c.cmdMonth, &CalendarControls::cmdMonth);
    ForgetOnDestroy(c.cmdYear, &CalendarControls::cmdYear);
    ForgetOnDestroy(c.window, &CalendarControls::window);
    ForgetOnDestroy(c.cmdPrevMonth, &CalendarControls::cmdPrevMonth);
    ForgetOnDestroy(c.cmdNextMonth, &CalendarControls::cmdNextMonth);
    ForgetOnDestroy(c.cmdEditSelectedDate, &CalendarControls::cmdEditSelectedDate);
    ForgetOnDestroy(c.tmrAlarms, &CalendarControls::tmrAlarms);

    auto& cn = s.connections;
    // The view is the context object, so these connections end when it is destroyed.
    if (MonthView* cal = c.ctCal) {
        cn << QObject::connect(cal, &MonthView::DateClick, cal, &ctCal_DateClick);
        cn << QObject::connect(cal, &MonthView::SelectionChange, cal, &ctCal_SelectionChange);
        cn << QObject::connect(cal, &MonthView::DayDoubleClick, cal, &ctCal_DayDoubleClick);
        cn << QObject::connect(cal, &MonthView::MouseOverDate, cal, &ctCal_MouseOverDate);
        cn << QObject::connect(cal, &MonthView::RightClick, cal, &ctCal_RightClick);
    }
    if (c.cboMonth) {
        // MovePickers depends on this connection to get its single repaint.
        cn << QObject::connect(c.cboMonth, &QComboBox::currentIndexChanged, c.cboMonth, [] { cboMonth_Click(); });
        WatchCloseUp(c.cboMonth, &cboMonth_CloseUp);
    }
    if (c.cboYear) {
        cn << QObject::connect(c.cboYear, &QComboBox::currentIndexChanged, c.cboYear, [] { cboYear_Click(); });
        WatchCloseUp(c.cboYear, &cboYear_CloseUp);
    }
    if (c.cmdMonth) cn << QObject::connect(c.cmdMonth, &QPushButton::clicked, c.cmdMonth, [] { cmdMonth_Click(); });
    if (c.cmdYear) cn << QObject::connect(c.cmdYear, &QPushButton::clicked, c.cmdYear, [] { cmdYear_Click(); });
    if (c.cmdPrevMonth)
        cn << QObject::connect(c.cmdPrevMonth, &QPushButton::clicked, c.cmdPrevMonth, [] { cmdPrevMonth_Click(); });
    if (c.cmdNextMonth)
        cn << QObject::connect(c.cmdNextMonth, &QPushButton::clicked, c.cmdNextMonth, [] { cmdNextMonth_Click(); });
    if (c.cmdEditSelectedDate)
        cn << QObject::connect(c.cmdEditSelectedDate, &QPushButton::clicked, c.cmdEditSelectedDate,
                               [] { EditSelectedDate(); });
}

CalendarControls& Calendar()
{
    return S().controls;
}

// Signals are blocked while the pickers refill. Index −1 leaves nothing picked, so PickedMonth
// uses the shared values.
void FillCalendarPickers()
{
    CalendarControls& c = S().controls;
    if (c.cboMonth) {
        const QSignalBlocker block(c.cboMonth);
        c.cboMonth->clear();
        for (int m = 1; m <= 12; ++m) c.cboMonth->addItem(MonthAbbrev(m));
        c.cboMonth->setCurrentIndex(-1);
    }
    if (c.cboYear) {
        const QSignalBlocker block(c.cboYear);
        c.cboYear->clear();
        for (int y = FirstYear; y <= LastYear; ++y) c.cboYear->addItem(YearItem(y));
        c.cboYear->setCurrentIndex(-1);
    }
}

// A range spanning under 36 days (five weeks) gets 0.189 of the height, and six weeks get 0.158;
// at 600 px that is 113.4 against 94.8.
double CalendarRowHeight(double heightPx, const QDate& first, const QDate& last)
{
    const bool upToFiveWeeks = first.isValid() && last.isValid() && first.daysTo(last) < 36;
    return heightPx * (upToFiveWeeks ? 0.189 : 0.158);
}

void SetCalendarMonth(int month, int year)
{
    MonthView* cal = S().controls.ctCal;
    if (!cal || month < 1 || month > 12) return;
    const QDate start(year, month, 1);
    if (!start.isValid()) return;

    // The old selection's day is kept across the month change.
    const QDate oldSelected = cal->SelectedDate();
    const int oldDay = oldSelected.isValid() ? oldSelected.day() : 1;

    MonthStart = start;
    MonthEnd = LastDayOfMonth(start);

    // Whole weeks from Sunday to Saturday.
    const int lead = start.dayOfWeek() % 7;
    // dayOfWeek runs Monday 1 to Sunday 7, and % 7 makes Sunday 0. A month starting on Wednesday
    // gets 3 leading days; one ending on Thursday gets 2 trailing days; one ending on Sunday gets
    // 6.
    const int trail = 6 - MonthEnd.dayOfWeek() % 7;
    cal->SetShownRange(MonthStart.addDays(-lead), MonthEnd.addDays(trail));
    // The range is read back from the view, so rows and colours follow what it actually shows.
    const QDate first = cal->FirstShownDate();
    const QDate last = cal->LastShownDate();
    cal->SetRowHeight(CalendarRowHeight(cal->height(), first, last));

    cal->RefreshLayout();

    // Every shown day's number turns grey first, then the month's own days turn navy.
    const QColor grey(200, 200, 200);
    const QColor black(0, 0, 0);
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        cal->SetDayNumberColour(d, grey);
        for (int line = 1; line <= 3; ++line) cal->SetDayTextColour(d, line, black);
    }
    const QColor navy(0, 0, 128);
    for (QDate d = MonthStart; d <= MonthEnd; d = d.addDays(1)) cal->SetDayNumberColour(d, navy);

    // A day past the new month's end becomes MonthEnd: 31 January moving to February 2021 selects
    // 28 February.
    const QDate selected = oldDay <= MonthEnd.day() ? QDate(year, month, oldDay) : MonthEnd;
    S().lastGoodSelection = selected;
    cal->SetSelectedDate(selected);

    // A five-week range (a 34-day span) gets 35; any other range gets 30.
    cal->WeekLayoutValue = first.daysTo(last) == 34 ? 35 : 30;
    cal->CellLayoutValue = 10;

    BuildMonthDayTexts();
    if (S().controls.SetCGPercentStatus) S().controls.SetCGPercentStatus();
    cal->update();
}

void GoToPrevMonth()
{
    // January 1950 is the first month, so nothing moves from there.
    int month = 0;
    int year = 0;
    PickedMonth(&month, &year);
    if (!InLimits(month, year) || (month == 1 && year == FirstYear)) return;
    if (--month < 1) {
        month = 12;
        --year;
    }
    MovePickers(month, year);
    // The shared values are read back from the pickers, so they match what the pickers show after
    // the move.
    PickedMonth(&ShownMonth, &ShownYear);
}

void GoToNextMonth()
{
    int month = 0;
    int year = 0;
    PickedMonth(&month, &year);
    if (!InLimits(month, year) || (month == 12 && year == LastYear)) return;
    if (++month > 12) {
        month = 1;
        ++year;
    }
    MovePickers(month, year);
    PickedMonth(&ShownMonth, &ShownYear);
}

// --- handlers -------------------------------------------------------------------

namespace {
// The pickers share one handler: the shown month follows both, and the picked
// picker's button takes its item's text.
void PickerClicked(QPushButton* button, QComboBox* picker)
{
    // Each shared value changes only from a picker with an item picked, so a cleared picker leaves
    // its value as it was.
    CalendarControls& c = S().controls;
    if (c.window) c.window->update();
    int month = 0;
    int year = 0;
    PickedMonth(&month, &year);
    if (c.cboMonth && c.cboMonth->currentIndex() >= 0) ShownMonth = month;
    if (c.cboYear && c.cboYear->currentIndex() >= 0) ShownYear = year;
    if (!Pending() && InLimits(ShownMonth, ShownYear)) SetCalendarMonth(ShownMonth, ShownYear);
    SetCaption(button, picker);
}
} // namespace

void cboMonth_Click()
{
    PickerClicked(S().controls.cmdMonth, S().controls.cboMonth);
}

void cboYear_Click()
{
    PickerClicked(S().controls.cmdYear, S().controls.cboYear);
}

namespace {
// Swaps the button for the picker and opens its list; the close-up watcher's hide event swaps them
// back through CloseUp.
void DropDown(QPushButton* button, QComboBox* picker)
{
    if (!button || !picker) return;
    button->hide();
    picker->show();
    if (QWidget* w = S().controls.window) w->update();
    picker->showPopup();
}

void CloseUp(QPushButton* button, QComboBox* picker)
{
    if (!button || !picker) return;
    button->show();
    picker->hide();
}

// The hourglass while a month is painted.
struct BusyCursor {
    // The destructor restores the cursor on every way out of the handler.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

void cmdMonth_Click()
{
    DropDown(S().controls.cmdMonth, S().controls.cboMonth);
}

void cmdYear_Click()
{
    DropDown(S().controls.cmdYear, S().controls.cboYear);
}

void cboMonth_CloseUp()
{
    CloseUp(S().controls.cmdMonth, S().controls.cboMonth);
}

void cboYear_CloseUp()
{
    CloseUp(S().controls.cmdYear, S().controls.cboYear);
}

void cmdPrevMonth_Click()
{
    const BusyCursor busy;
    GoToPrevMonth();
}

void cmdNextMonth_Click()
{
    const BusyCursor busy;
    GoToNextMonth();
}

void ctCal_DateClick(const QDate&)
{
    StepToSelection();
}

void ctCal_SelectionChange(const QDate&)
{
    if (Pending()) return;
    MonthView* cal = S().controls.ctCal;
    if (!cal || !MonthStart.isValid()) return;
    const QDate sel = cal->SelectedDate();
    if (!sel.isValid()) return;
    if (BeyondLimits(sel)) {
        RestoreSelection();
        return;
    }
    // Moves one month from the picked month, whatever day outside the month was selected; a
    // selection inside is remembered.
    if (sel < MonthStart)
        GoToPrevMonth();
    else if (sel > MonthEnd)
        GoToNextMonth();
    else
        S().lastGoodSelection = sel;
}

void ctCal_DayDoubleClick(const QDate&)
{
    EditSelectedDate();
}

void ctCal_MouseOverDate(const QDate& d)
{
    MouseDate = d;
}

void ctCal_RightClick(const QPoint& globalPos)
{
    MonthView* cal = S().controls.ctCal;
    if (!cal) return;
    // The hovered day is selected first so the menu acts on it, and a day outside the month steps
    // the view.
    if (MouseDate.isValid()) cal->SetSelectedDate(MouseDate);
    StepToSelection();
    if (S().controls.ShowShortcutMenu) S().controls.ShowShortcutMenu(globalPos);
}

void EditSelectedDate()
{
    frmEvents dialog(S().controls.window);
    RunModal(dialog);
    // The dialog asks for this through the shared FormMessage, which is cleared before the mode
    // handler runs.
    if (FormMessage == QLatin1String("GoToJournal")) {
        FormMessage.clear();
        if (S().controls.cmdMode_Click) S().controls.cmdMode_Click(1);
    }
}

// --- services -------------------------------------------------------------------

void SetAlarmTimerOn(bool on)
{
    // Prefers the registered timer, else a child of the window named tmrAlarms; with neither,
    // nothing happens.
    const CalendarControls& c = S().controls;
    QTimer* timer = c.tmrAlarms;
    if (!timer && c.window) timer = c.window->findChild<QTimer*>(QStringLiteral("tmrAlarms"));
    if (!timer) return;
    if (on)
        timer->start();
    else
        timer->stop();
}

// When set, RunModal calls this instead of dialog.exec().
void SetModalRunner(ModalRunner runner)
{
    S().runner = std::move(runner);
}

namespace {
// The main window's routine for when a modal dialog over it has closed.
struct AfterModal {
    // Turns null once the owner is destroyed, and from then on the routine no longer runs.
    QPointer<QObject> owner;
    std::function<void()> routine;
    int depth = 0;   // modal dialogs open through RunModal
};

AfterModal& After()
{
    static AfterModal a;
    return a;
}
} // namespace

// Replaces any routine set before.
void SetAfterModalRoutine(QObject* owner, std::function<void()> routine)
{
    After().owner = owner;
    After().routine = std::move(routine);
}

int RunModal(QDialog& dialog)
{
    AfterModal& a = After();
    int result = 0;
    {
        ++a.depth;
        // The destructor lowers the depth on any exit from the block, an exception included.
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{a.depth};
        result = S().runner ? S().runner(dialog) : dialog.exec();
    }
    // Only the outermost dialog hands the focus back to the main window.
    if (a.depth == 0 && a.owner && a.routine) {
        // A copy runs, so the routine may replace itself through SetAfterModalRoutine while
        // running. With dialog B opened over dialog A, B's close leaves the depth at 1 and only
        // A's close runs the routine.
        const std::function<void()> routine = a.routine;
        routine();
    }
    return result;
}

} // namespace kv

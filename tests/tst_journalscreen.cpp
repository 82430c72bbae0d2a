// The Journal screen: the three-month calendar and the screen agree on the day,
// the day and month steps, the loaders and the screen's add, edit and delete handlers.
#include "fakes.h"
#include "loadedmain.h"
#include "modalscript.h"

#include "calendar/CaregiverBoxes.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/frmSplash.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "journal/JournalRows.h"
#include "journal/frmGoToPrintYN.h"
#include "mainwindow/frmMain.h"
#include "widgets/FramePanel.h"
#include "widgets/Grid.h"
#include "widgets/HoverButton.h"
#include "widgets/MonthView.h"
#include "widgets/ThreeMonthCalendar.h"

#include <QCalendarWidget>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QtTest>
#include <algorithm>
#include <functional>

using namespace kv;
using namespace kv::test;

namespace {

using Loaded = kv::test::LoadedMain;

// The day grid of the month that shows the journal date: the one a user works in.
QTableView* CalendarView(ThreeMonthCalendar* c)
{
    // SelectedMonth() is negative when the journal date lies in none of the three shown months,
    // and the helper then gives nullptr instead of indexing a grid; one caller checks that with
    // QVERIFY, the others pass the result straight to a key click.
    return c->SelectedMonth() < 0 ? nullptr : c->DayGrid(c->SelectedMonth());
}

// The screen shows one day everywhere: label, panels and the caregiver box.
void CheckScreenShows(frmMain& w, const QDate& day)
{
    // Every caption is built from the same ShortDate text, so a screen that updated one panel but
    // not another fails here. The leading spaces in the expense and mileage captions are part of
    // the expected text. A failed QCOMPARE returns from this helper only, but the calling test is
    // still marked failed.
    const QString d = ShortDate(day);
    QCOMPARE(w.JournalDate(), day);
    QCOMPARE(w.lblDate->text(), d + QStringLiteral(" (") + WeekdayAbbrev(WeekdayNumber(day)) + QLatin1Char(')'));
    QCOMPARE(w.frameLeftTop->Caption(), QStringLiteral("Journal Entries   (") + d + QLatin1Char(')'));
    QCOMPARE(w.frameLeftMiddle->Caption(), QStringLiteral("   Expense Log   (") + d + QLatin1Char(')'));
    QCOMPARE(w.frameLeftBottom->Caption(), QStringLiteral("   Mileage Log   (") + d + QLatin1Char(')'));
    QCOMPARE(w.frameCustInfo->Caption(), QStringLiteral("Caregiver Selection\n") + d);
}

// Wraps one statement in a WriteData call under the "test" tag and reports WriteData's result. The
// params bind in order to the statement's ? placeholders.
bool Run(const QString& sql, const QVariantList& params = {})
{
    return WriteData(QStringLiteral("test"), [&](Writer& wr) { wr.exec(sql, params); });
}

// Day is the day used for seeding, loading and deleting throughout the file: Thursday 10 December
// 2026.
const QDate Day(2026, 12, 10);

// A day with two rows in each log.
void SeedDay()
{
    // Each ? takes DbDate(Day), so both journal rows fall on Day. The expense description bound
    // here carries quotes, an ampersand and an angle bracket; the delete test expects it repeated
    // verbatim inside its question.
    QVERIFY(Run(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, 'General', 'One'), "
                               "(?, 'General', 'Two')"),
                {DbDate(Day), DbDate(Day)}));
    QVERIFY(Run(QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES (?, ?, 10), "
                               "(?, 'Lunch', 20)"),
                {DbDate(Day), QStringLiteral("It's \"new\" & <b>"), DbDate(Day)}));
    QVERIFY(Run(QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) VALUES "
                               "(?, 'School run', 3), (?, 'Doctor', 7)"),
                {DbDate(Day), DbDate(Day)}));
    // Cleared after seeding, so a later check of DataChanged starts from false and sees only what
    // the screen's handlers did.
    DataChanged = false;
}

// findChild returns nullptr when no QAction child has that objectName. Callers trigger the result
// without checking, so the name must match an existing action.
QAction* FindAction(const frmMain& w, const QString& name)
{
    return w.findChild<QAction*>(name);
}

// The first day of the month that month i of the calendar shows.
QDate MonthShown(ThreeMonthCalendar* c, int i)
{
    // Built from yearShown and monthShown, so it gives the month the widget displays, which need
    // not be the month of its selected date.
    return QDate(c->Month(i)->yearShown(), c->Month(i)->monthShown(), 1);
}

// The three months from top on, each named in its band.
void CheckMonths(ThreeMonthCalendar* c, const QDate& top)
{
    // For a top of 1 November 2026 the loop expects November 2026, December 2026 and January 2027,
    // with titles such as "December 2026".
    QCOMPARE(c->FirstShownMonth(), top);
    for (int i = 0; i < ThreeMonthCalendar::MonthCount; ++i) {
        const QDate m = top.addMonths(i);
        QCOMPARE(MonthShown(c, i), m);
        QCOMPARE(c->MonthTitle(i)->text(), MonthName(m.month()) + QLatin1Char(' ') + QString::number(m.year()));
    }
}

// Where a day of month i is drawn, on its grid's viewport.
QPoint DayCell(ThreeMonthCalendar* c, int i, int row, int column)
{
    // Returns the cell centre in the viewport's coordinates, which is what a mouse click sent to
    // grid->viewport() needs.
    QTableView* grid = c->DayGrid(i);
    return grid->visualRect(grid->model()->index(row, column)).center();
}

QPoint DayCell(ThreeMonthCalendar* c, int i, int day)
{
    QTableView* grid = c->DayGrid(i);
    // The search starts at row 1, so only the week rows are searched, and it returns the first
    // cell whose number equals day. Days of neighbouring months also sit in the grid, for example
    // 29 November in December's first row, so a high day number could match one of those first.
    // The 15th used by the callers appears only once.
    for (int row = 1; row < grid->model()->rowCount(); ++row)
        for (int col = 0; col < 7; ++col)
            if (grid->model()->index(row, col).data().toInt() == day) return DayCell(c, i, row, col);
    // Returns an empty QPoint, (0, 0), when no cell holds the day.
    return {};
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data supplies the named rows that its
// partner fetches with QFETCH.
class TestJournalScreen : public QObject {
    Q_OBJECT
private slots:
    void calendarKeysReloadTheScreen_data();
    void calendarKeysReloadTheScreen();
    void typedDateAndReturnReloadOnce();
    void changesByCodeReloadOnce();
    void keysPastTheCalendarsEndsKeepTheScreenOnItsDay_data();
    void keysPastTheCalendarsEndsKeepTheScreenOnItsDay();
    void caregiverPickAfterAKeyWritesTheShownDay();
    void calendarHandsTheFocusToAddEntry();
    void calendarShowsThreeMonths();
    void threeMonthsWithTodayInTheMiddle_data();
    void threeMonthsWithTodayInTheMiddle();
    void monthsMoveOnlyWhenTheDayLeavesThem();
    void dayPickedInAnyMonthReloadsOnce_data();
    void dayPickedInAnyMonthReloadsOnce();
    void keysCarryTheDayAcrossTheMonths();
    void monthStepButtonsLieOnTheTopCorners_data();
    void monthStepButtonsLieOnTheTopCorners();
    void categoriesLinesUpWithTheButtons_data();
    void categoriesLinesUpWithTheButtons();
    void dayAndMonthSteps_data();
    void dayAndMonthSteps();
    void journalRowHeightsAreFittedAndCapped();
    void columnsKeepTheirWidths();
    void logGridsShowTheirColumnsWhole_data();
    void logGridsShowTheirColumnsWhole();
    void logNumberColumnFollowsTheDay();
    void deleteAsksAndReloadsOnlyItsGrid_data();
    void deleteAsksAndReloadsOnlyItsGrid();
    void deleteAndEditWithoutASelection_data();
    void deleteAndEditWithoutASelection();
    void deletingARowAlreadyGoneSaysNothing();
    void editAndAddOpenTheirDialogs();
    void categoryItemsOpenTheCategoryDialog();
    void printAdvice();
    void printAdviceClosedWithTheBoxTicked();
};

void TestJournalScreen::calendarKeysReloadTheScreen_data()
{
    // Each row gives a start date, a key with its modifiers, and the day the screen must show
    // after that one key press.
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QDate>("expected");
    // From Monday 14 December 2026: Right and Left move one day, to the 15th and the 13th. Up and
    // Down move one week, to the 7th and the 21st. Page Up moves one month, to 14 November.
    const QDate d(2026, 12, 14);
    QTest::newRow("right") << d << int(Qt::Key_Right) << 0 << QDate(2026, 12, 15);
    QTest::newRow("left") << d << int(Qt::Key_Left) << 0 << QDate(2026, 12, 13);
    QTest::newRow("up") << d << int(Qt::Key_Up) << 0 << QDate(2026, 12, 7);
    QTest::newRow("down") << d << int(Qt::Key_Down) << 0 << QDate(2026, 12, 21);
    QTest::newRow("page up") << d << int(Qt::Key_PageUp) << 0 << QDate(2026, 11, 14);
    // Page Down from 31 January 2027 lands on 28 February, because February has no 31st. The
    // modified rows expect the same moves as the plain keys.
    QTest::newRow("page down") << QDate(2027, 1, 31) << int(Qt::Key_PageDown) << 0 << QDate(2027, 2, 28);
    QTest::newRow("shift right") << d << int(Qt::Key_Right) << int(Qt::ShiftModifier) << QDate(2026, 12, 15);
    QTest::newRow("ctrl down") << d << int(Qt::Key_Down) << int(Qt::ControlModifier) << QDate(2026, 12, 21);
    QTest::newRow("alt left") << d << int(Qt::Key_Left) << int(Qt::AltModifier) << QDate(2026, 12, 13);
}

void TestJournalScreen::calendarKeysReloadTheScreen()
{
    QFETCH(QDate, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QDate, expected);
    TestEnv env;
    Loaded l;
    frmMain& w = l.w;
    // The month view's date is set before switching to the journal, because switching takes the
    // month view's day.
    w.ctCal->SetSelectedDate(start);
    w.cmdMode_Click(frmMain::ModeJournal);
    CheckScreenShows(w, start);

    QTableView* view = CalendarView(w.ccrpMC1);
    QVERIFY(view);
    // The spy is made after the mode switch, so the load that switch causes is not counted and
    // exactly one load must come from the key.
    QSignalSpy loads(&w, &frmMain::JournalDayLoaded);
    QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    CheckScreenShows(w, expected);
    QCOMPARE(loads.count(), 1);
}

void TestJournalScreen::typedDateAndReturnReloadOnce()
{
    TestEnv env;
    Loaded l;
    frmMain& w = l.w;
    w.cmdMode_Click(frmMain::ModeJournal);
    QTableView* view = CalendarView(w.ccrpMC1);
    QSignalSpy loads(&w, &frmMain::JournalDayLoaded);
    // Return on the day already shown changes nothing.
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(loads.count(), 0);
    // A date typed over the calendar takes effect with Return, whatever it reads.
    const QDate before = w.JournalDate();
    // QTRY_VERIFY polls until the date differs, so the change may arrive through queued events
    // after the key clicks.
    QTest::keyClicks(view, QStringLiteral("2030"));
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(w.JournalDate() != before);
    CheckScreenShows(w, w.JournalDate());
    QCOMPARE(loads.count(), 1);
}

void TestJournalScreen::changesByCodeReloadOnce()
{
    TestEnv env;
    Loaded l;
    frmMain& w = l.w;
    w.cmdMode_Click(frmMain::ModeJournal);
    // The counts are cumulative: each of the six changes below must add exactly one load.
    QSignalSpy loads(&w, &frmMain::JournalDayLoaded);

    w.ccrpMC1->setSelectedDate(QDate(2027, 5, 1));
    CheckScreenShows(w, QDate(2027, 5, 1));
    QCOMPARE(loads.count(), 1);

    w.JournalDateChange(QDate(2027, 6, 2));
    CheckScreenShows(w, QDate(2027, 6, 2));
    QCOMPARE(loads.count(), 2);

    // Tomorrow from 2 June gives 3 June, and the previous-month button from 3 June gives 3 May.
    w.CmdTomorrow->click();
    CheckScreenShows(w, QDate(2027, 6, 3));
    QCOMPARE(loads.count(), 3);

    w.cmdLstMnth->click();
    CheckScreenShows(w, QDate(2027, 5, 3));
    QCOMPARE(loads.count(), 4);

    // Switching to the mode again takes the month view's day, loading once.
    w.cmdMode_Click(frmMain::ModeCalendar);
    w.ctCal->SetSelectedDate(QDate(2026, 12, 20));
    w.cmdMode_Click(frmMain::ModeJournal);
    CheckScreenShows(w, QDate(2026, 12, 20));
    QCOMPARE(loads.count(), 5);

    // An entry dialog's save moves the screen once, the caregiver box with it.
    w.ShowSavedEntryDay(QDate(2026, 12, 24));
    CheckScreenShows(w, QDate(2026, 12, 24));
    QCOMPARE(loads.count(), 6);
}

void TestJournalScreen::keysPastTheCalendarsEndsKeepTheScreenOnItsDay_data()
{
    // The calendars span 1 January 1950 to 31 December 2049.
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QDate>("expected");
    // A key that would leave that range either leaves the day alone or stops at the edge. Page
    // Down from 20 December 2049 stops at the 31st. Up from 3 January 1950 would give 27 December
    // 1949, so it stops at 1 January 1950.
    QTest::newRow("right at the end") << QDate(2049, 12, 31) << int(Qt::Key_Right) << QDate(2049, 12, 31);
    QTest::newRow("page down near the end") << QDate(2049, 12, 20) << int(Qt::Key_PageDown) << QDate(2049, 12, 31);
    QTest::newRow("left at the start") << QDate(1950, 1, 1) << int(Qt::Key_Left) << QDate(1950, 1, 1);
    QTest::newRow("page up near the start") << QDate(1950, 1, 20) << int(Qt::Key_PageUp) << QDate(1950, 1, 1);
    QTest::newRow("up near the start") << QDate(1950, 1, 3) << int(Qt::Key_Up) << QDate(1950, 1, 1);
}

void TestJournalScreen::keysPastTheCalendarsEndsKeepTheScreenOnItsDay()
{
    QFETCH(QDate, start);
    QFETCH(int, key);
    QFETCH(QDate, expected);
    TestEnv env;
    Loaded l;
    frmMain& w = l.w;
    w.cmdMode_Click(frmMain::ModeJournal);
    w.JournalDateChange(start);
    CheckScreenShows(w, start);
    QTest::keyClick(CalendarView(w.ccrpMC1), Qt::Key(key));
    CheckScreenShows(w, expected);
    // The day steps stop at the ends as well.
    w.JournalDateChange(expected.addDays(expected.year() == 1950 ? -1 : 1));
    CheckScreenShows(w, expected);
}

void TestJournalScreen::caregiverPickAfterAKeyWritesTheShownDay()
{
    TestEnv env;
    Loaded l;
    frmMain& w = l.w;
    w.cmdMode_Click(frmMain::ModeJournal);
    const QDate start = w.JournalDate();
    // Right moves the journal date one day after the start before the caregiver is picked.
    QTest::keyClick(CalendarView(w.ccrpMC1), Qt::Key_Right);
    const QDate shown = start.addDays(1);
    CheckScreenShows(w, shown);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
    // signal is emitted by hand to run the screen's handler.
    w.cboCGJournalCombo->setCurrentIndex(1);
    emit w.cboCGJournalCombo->activated(1);
    // The schedule must then hold exactly one row: the day shown after the key, not the day the
    // screen opened on, with caregiver 1.
    QSqlQuery q = PopRS(QStringLiteral("SELECT date, CG FROM tblCGSchedule"));
    QVERIFY(q.next());
    QCOMPARE(DateFromDb(q.value(0)), shown);
    QCOMPARE(q.value(1).toInt(), 1);
    QVERIFY(!q.next());
}

void TestJournalScreen::calendarHandsTheFocusToAddEntry()
{
    TestEnv env;
    Loaded l;
    frmMain& w = l.w;
    // The window is shown and made active first, because focus changes are only observable in an
    // active window.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.cmdMode_Click(frmMain::ModeJournal);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.ccrpMC1->setFocus(Qt::TabFocusReason);
    // Focus given to the calendar ends up on the Add Entry button; QTRY_COMPARE waits for that
    // hand-over.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.cmdAddEntry));
    // A click still picks the day.
    const QDate before = w.JournalDate();
    QTableView* view = CalendarView(w.ccrpMC1);
    // Clicks the next column in the current row; % 7 wraps a Saturday to the Sunday column of the
    // same row.
    const QModelIndex next = view->model()->index(view->currentIndex().row(), (view->currentIndex().column() + 1) % 7);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(next).center());
    QVERIFY(w.JournalDate() != before);
    CheckScreenShows(w, w.JournalDate());
    // The click picks the day without taking focus back from the Add Entry button.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.cmdAddEntry));
}

// Beside the day's panels, three consecutive months pick the day, today's month
// in the middle.
void TestJournalScreen::calendarShowsThreeMonths()
{
    TestEnv env;
    Loaded l;
    frmMain& w = l.w;
    l.ShowIn(frmMain::ModeJournal);
    // Only the visible calendar widgets inside the right frame are counted. They are sorted, so
    // their order as children does not matter.
    QList<QDate> months;
    for (QCalendarWidget* m : w.frameRight->findChildren<QCalendarWidget*>())
        if (m->isVisible()) months << QDate(m->yearShown(), m->monthShown(), 1);
    std::sort(months.begin(), months.end());
    QCOMPARE(months, (QList<QDate>{QDate(2026, 11, 1), QDate(2026, 12, 1), QDate(2027, 1, 1)}));
}

void TestJournalScreen::threeMonthsWithTodayInTheMiddle_data()
{
    // Each row sets the clock's day and the first day of the expected top month.
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("top");
    QTest::newRow("14 December") << QDate(2026, 12, 14) << QDate(2026, 11, 1);
    // From 15 January 2027 a month back is 15 December 2026, so December is on top and the top
    // month crosses the year. From 31 March 2027 a month back is clamped to 28 February, so
    // February is on top.
    QTest::newRow("across the year") << QDate(2027, 1, 15) << QDate(2026, 12, 1);
    QTest::newRow("31 March") << QDate(2027, 3, 31) << QDate(2027, 2, 1);
}

// The set-up sets the day a month ago, then today: today's month is in the middle.
void TestJournalScreen::threeMonthsWithTodayInTheMiddle()
{
    QFETCH(QDate, today);
    QFETCH(QDate, top);
    TestEnv env;
    // The clock is set before LoadedMain is built, so start-up reads this day.
    env.clock.current = QDateTime(today, QTime(9, 30));
    Loaded l;
    frmMain& w = l.w;
    QCOMPARE(w.JournalDate(), today);
    CheckMonths(w.ccrpMC1, top);
    // Month 1 is the middle one: today's month is the selected month before any mode switch as
    // well as after it.
    QCOMPARE(w.ccrpMC1->SelectedMonth(), 1);
    w.cmdMode_Click(frmMain::ModeJournal);
    CheckScreenShows(w, today);
    CheckMonths(w.ccrpMC1, top);
    // Sunday first, 1950 to 2049, in every month.
    for (int i = 0; i < ThreeMonthCalendar::MonthCount; ++i) {
        QCalendarWidget* m = w.ccrpMC1->Month(i);
        QCOMPARE(m->firstDayOfWeek(), Qt::Sunday);
        QCOMPARE(m->minimumDate(), QDate(1950, 1, 1));
        QCOMPARE(m->maximumDate(), QDate(2049, 12, 31));
    }
}

// The months stay put while the journal date is inside them, and move only as
// far as they must when it leaves, never past 1950 to 2049.
void TestJournalScreen::monthsMoveOnlyWhenTheDayLeavesThem()
{
    TestEnv env;
    Loaded l;
    frmMain& w = l.w;
    w.cmdMode_Click(frmMain::ModeJournal);
    // Starts from November to January 2026–27. Each step acts, then checks the day shown, the top
    // month and which of the three months holds the day.
    ThreeMonthCalendar* c = w.ccrpMC1;
    CheckMonths(c, QDate(2026, 11, 1));
    struct Step {
        std::function<void()> act;
        QDate day;
        QDate top;
        int month;
    };
    const QList<Step> steps = {
        {[&] { w.JournalDateChange(QDate(2027, 1, 20)); }, QDate(2027, 1, 20), QDate(2026, 11, 1), 2},
        {[&] { w.JournalDateChange(QDate(2026, 11, 2)); }, QDate(2026, 11, 2), QDate(2026, 11, 1), 0},
        {[&] { w.JournalDateChange(QDate(2027, 2, 3)); }, QDate(2027, 2, 3), QDate(2026, 12, 1), 2},
        {[&] { w.JournalDateChange(QDate(2026, 10, 5)); }, QDate(2026, 10, 5), QDate(2026, 10, 1), 0},
        {[&] { w.cmdNxtMnth->click(); }, QDate(2026, 11, 5), QDate(2026, 10, 1), 1},
        {[&] { w.cmdLstMnth->click(); }, QDate(2026, 10, 5), QDate(2026, 10, 1), 0},
        {[&] { w.cmdLstMnth->click(); }, QDate(2026, 9, 5), QDate(2026, 9, 1), 0},
        {[&] { w.JournalDateChange(QDate(2049, 12, 31)); }, QDate(2049, 12, 31), QDate(2049, 10, 1), 2},
        {[&] { w.cmdNxtMnth->click(); }, QDate(2049, 12, 31), QDate(2049, 10, 1), 2},
        {[&] { w.JournalDateChange(QDate(1950, 1, 1)); }, QDate(1950, 1, 1), QDate(1950, 1, 1), 0},
    };
    for (const Step& s : steps) {
        s.act();
        CheckScreenShows(w, s.day);
        CheckMonths(c, s.top);
        QCOMPARE(c->SelectedMonth(), s.month);
    }
}

void TestJournalScreen::dayPickedInAnyMonthReloadsOnce_data()
{
    QTest::addColumn<int>("month");
    QTest::newRow("top month") << 0;
    QTest::newRow("middle month") << 1;
    QTest::newRow("bottom month") << 2;
}

// A click on a day of any of the three months is a date change, loading the
// screen once; the months stay where they are.
void TestJournalScreen::dayPickedInAnyMonthReloadsOnce()
{
    QFETCH(int, month);
    TestEnv env;
    Loaded l;
    frmMain& w = l.w;
    l.ShowIn(frmMain::ModeJournal);
    ThreeMonthCalendar* c = w.ccrpMC1;
    const QDate top = c->FirstShownMonth();
    // The first of the chosen month plus 14 days is its 15th, the same day DayCell looks up.
    const QDate picked = MonthShown(c, month).addDays(14);
    QSignalSpy loads(&w, &frmMain::JournalDayLoaded);
    QTest::mouseClick(c->DayGrid(month)->viewport(), Qt::LeftButton, {}, DayCell(c, month, 15));
    CheckScreenShows(w, picked);
    QCOMPARE(loads.count(), 1);
    CheckMonths(c, top);
    QCOMPARE(c->SelectedMonth(), month);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.cmdAddEntry));
    // Days of the neighbouring months are not shown in a month and cannot be picked
    // there: 29 November in December's first week.
    QCOMPARE(MonthShown(c, 1), QDate(2026, 12, 1));
    QCOMPARE(c->DayGrid(1)->model()->index(1, 0).data().toInt(), 29);
    // Clicking that neighbour-month cell must leave the picked day shown and the load count at
    // one.
    QTest::mouseClick(c->DayGrid(1)->viewport(), Qt::LeftButton, {}, DayCell(c, 1, 1, 0));
    CheckScreenShows(w, picked);
    QCOMPARE(loads.count(), 1);
}

// The keys move the day from one month into the next, loading once a key, and
// act from the journal date whichever month's grid takes them.
void TestJournalScreen::keysCarryTheDayAcrossTheMonths()
{
    TestEnv env;
    Loaded l;
    frmMain& w = l.w;
    w.cmdMode_Click(frmMain::ModeJournal);
    ThreeMonthCalendar* c = w.ccrpMC1;
    QSignalSpy loads(&w, &frmMain::JournalDayLoaded);
    // 30 November plus Right gives 1 December, which moves the selection into the middle month.
    w.JournalDateChange(QDate(2026, 11, 30));
    QTest::keyClick(CalendarView(c), Qt::Key_Right);
    CheckScreenShows(w, QDate(2026, 12, 1));
    QCOMPARE(c->SelectedMonth(), 1);
    // The key goes to November's grid, which no longer holds the journal date, yet the date still
    // moves from 1 December to 2 December.
    QTest::keyClick(c->DayGrid(0), Qt::Key_Right);
    CheckScreenShows(w, QDate(2026, 12, 2));
    w.JournalDateChange(QDate(2027, 1, 28));
    // 28 January plus one week gives 4 February, which is off the bottom, so the top moves from
    // November to December.
    QTest::keyClick(CalendarView(c), Qt::Key_Down);
    CheckScreenShows(w, QDate(2027, 2, 4));
    CheckMonths(c, QDate(2026, 12, 1));
    // Page Up from 4 February gives 4 January. January is still shown, so the top stays December.
    QTest::keyClick(CalendarView(c), Qt::Key_PageUp);
    CheckScreenShows(w, QDate(2027, 1, 4));
    CheckMonths(c, QDate(2026, 12, 1));
    // Six loads: the two date changes made by code and the four keys.
    QCOMPARE(loads.count(), 6);
}

void TestJournalScreen::monthStepButtonsLieOnTheTopCorners_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("minimum");
    QTest::newRow("default size") << 96 << false;
    QTest::newRow("minimum size") << 96 << true;
    QTest::newRow("large fonts") << 120 << false;
}

void TestJournalScreen::monthStepButtonsLieOnTheTopCorners()
{
    QFETCH(int, dpi);
    QFETCH(bool, minimum);
    TestEnv env;
    // The fake screen's DPI is set before the window is built, so the 120-DPI row lays out with
    // larger fonts.
    env.screen.dpi = dpi;
    Loaded l;
    frmMain& w = l.w;
    l.ShowIn(frmMain::ModeJournal);
    if (minimum) w.resize(w.minimumSize());
    QCoreApplication::processEvents();
    ThreeMonthCalendar* c = w.ccrpMC1;
    // The title band lives inside the calendar, so its rectangle is moved by the calendar's
    // position into the coordinates the buttons' geometry uses.
    const QRect band = c->MonthTitle(0)->geometry().translated(c->pos());
    const QRect back = w.cmdLstMnth->geometry();
    const QRect forward = w.cmdNxtMnth->geometry();
    QVERIFY2(band.contains(back) && band.contains(forward),
             qPrintable(QStringLiteral("band %1,%2 %3x%4").arg(band.x()).arg(band.y()).arg(band.width()).arg(band.height())));
    // Both buttons must lie inside the top month's title band, each within 10 pixels of the band's
    // outer edge.
    QVERIFY(back.left() - band.left() < 10);
    QVERIFY(band.right() - forward.right() < 10);
    // The three months and the caregiver panel, at its tallest, fit the right panel.
    QVERIFY(c->geometry().bottom() < w.frameCustInfo->y());
    // The caregiver panel's tallest height, converted from twips, must still end inside the right
    // frame.
    QVERIFY(w.frameCustInfo->y() + TwipsToPixels(JournalPanelSharedHeight) <= w.frameRight->height());
}

void TestJournalScreen::categoriesLinesUpWithTheButtons_data()
{
    QTest::addColumn<bool>("minimum");
    QTest::newRow("default size") << false;
    QTest::newRow("minimum size") << true;
}

void TestJournalScreen::categoriesLinesUpWithTheButtons()
{
    QFETCH(bool, minimum);
    TestEnv env;
    Loaded l;
    frmMain& w = l.w;
    l.ShowIn(frmMain::ModeJournal);
    if (minimum) w.resize(w.minimumSize());
    QCoreApplication::processEvents();
    // Edit and Delete share Add's left edge and width.
    for (QWidget* b : std::initializer_list<QWidget*>{w.cmdEditEntry, w.cmdDelEntry}) {
        QCOMPARE(b->x(), w.cmdAddEntry->x());
        QCOMPARE(b->width(), w.cmdAddEntry->width());
    }
    // Categories is 60 twips wider, to the left, and ends where the buttons above end.
    QCOMPARE(w.cmdJCategories->geometry().right(), w.cmdAddEntry->geometry().right());
    // The same 60 twips, converted to pixels, are taken off the left edge so that the right edges
    // match.
    QCOMPARE(w.cmdJCategories->x(), w.cmdAddEntry->x() - TwipsToPixels(60));
}

void TestJournalScreen::dayAndMonthSteps_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QDate>("from");
    // Month steps keep the day number where the target month has it and otherwise clamp to the
    // month's last day. 31 January gives 28 February 2027, or 29 February in the leap year 2028,
    // and 31 March back gives 28 February.
    QTest::addColumn<QDate>("to");
    QTest::newRow("next month from 31 Jan") << "cmdNxtMnth" << QDate(2027, 1, 31) << QDate(2027, 2, 28);
    QTest::newRow("next month in a leap year") << "cmdNxtMnth" << QDate(2028, 1, 31) << QDate(2028, 2, 29);
    QTest::newRow("previous month from 31 Mar") << "cmdLstMnth" << QDate(2027, 3, 31) << QDate(2027, 2, 28);
    // Day steps cross month and year ends: 1 March 2027 back gives 28 February, and 31 December
    // 2026 forward gives 1 January 2027.
    QTest::newRow("previous day from 1 Mar") << "CmdYesterday" << QDate(2027, 3, 1) << QDate(2027, 2, 28);
    QTest::newRow("next day over a year's end") << "CmdTomorrow" << QDate(2026, 12, 31) << QDate(2027, 1, 1);
    QTest::newRow("menu: next day") << "mnuNextDay" << QDate(2026, 12, 15) << QDate(2026, 12, 16);
    QTest::newRow("menu: previous day") << "mnuPrevDay" << QDate(2026, 12, 15) << QDate(2026, 12, 14);
}

void TestJournalScreen::dayAndMonthSteps()
{
    QFETCH(QString, control);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    TestEnv env;
    // One journal row sits on the target day only. The grid going from zero rows to one proves
    // that the step reloaded the journal grid and did not just relabel it.
    QVERIFY(Run(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, 'General', 'There')"),
                {DbDate(to)}));
    Loaded l;
    frmMain& w = l.w;
    w.cmdMode_Click(frmMain::ModeJournal);
    w.JournalDateChange(from);
    QCOMPARE(w.grdJournal->rowCount(), 0);
    // A control name is tried first as a push button, then as a menu action.
    if (auto* b = w.findChild<QPushButton*>(control))
        b->click();
    else
        FindAction(w, control)->trigger();
    CheckScreenShows(w, to);
    QCOMPARE(w.grdJournal->rowCount(), 1);
    // The label names the weekday, for example " (Wed)".
    QVERIFY(w.lblDate->text().endsWith(QStringLiteral(" (") + QLocale(QLocale::English).dayName(to.dayOfWeek(), QLocale::ShortFormat) + QLatin1Char(')')));
}

void TestJournalScreen::journalRowHeightsAreFittedAndCapped()
{
    TestEnv env;
    // Forty repeats of the sentence make an entry far taller than any row may grow. The third
    // entry holds three CRLF-separated lines.
    const QString longText = QStringLiteral("A long entry about the exchange that went wrong again. ").repeated(40);
    QVERIFY(Run(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, 'General', 'Short'), "
                               "(?, 'General', ?), (?, 'General', ?)"),
                {DbDate(Day), DbDate(Day), longText, DbDate(Day), QStringLiteral("One\r\nTwo\r\nThree")}));
    Loaded l;
    frmMain& w = l.w;
    w.cmdMode_Click(frmMain::ModeJournal);
    w.JournalDateChange(Day);
    QCOMPARE(w.grdJournal->rowCount(), 3);
    // A one-line row is fitted to its text: at least 15 pixels and below the 90-pixel cap. The
    // long entry is held at exactly 90, and the three-line entry falls between the two.
    const int oneLine = w.grdJournal->rowHeight(0);
    QVERIFY(oneLine >= 15);
    QVERIFY(oneLine < 90);
    QCOMPARE(w.grdJournal->rowHeight(1), 90);
    const int threeLines = w.grdJournal->rowHeight(2);
    QVERIFY(threeLines > oneLine);
    QVERIFY(threeLines < 90);
}

void TestJournalScreen::columnsKeepTheirWidths()
{
    TestEnv env;
    Loaded l;
    // Every column of all three grids must use the Fixed resize mode, so the user cannot drag a
    // width away from the one the screen sets.
    for (Grid* g : {l.w.grdJournal, l.w.grdExpenses, l.w.grdMileage})
        for (int c = 0; c < g->columnCount(); ++c)
            QCOMPARE(g->horizontalHeader()->sectionResizeMode(c), QHeaderView::Fixed);
}

void TestJournalScreen::logGridsShowTheirColumnsWhole_data()
{
    QTest::addColumn<bool>("expense");
    QTest::addColumn<bool>("smallest"); // the window at its smallest, else as it opens
    QTest::addColumn<QVariantList>("values"); // stored in turn, twelve rows in all
    QTest::addColumn<bool>("fits");          // no sideways scrolling
    const qint64 most = std::numeric_limits<qint64>::max();
    const qint64 least = std::numeric_limits<qint64>::min();
    // The amounts include both ends of qint64. The twelve rows cycle through the list, so each of
    // the four values appears three times.
    const QVariantList amounts{qint64(15000000000), least, most, qint64(-9223370000000000000)};
    // The widest texts of the distances the reports can total: seventeen digits.
    const QVariantList distances{1500000.0, -922337203685477.5, -123456789012345.67, -0.30000000000000004};
    for (const bool smallest : {false, true}) {
        const char* size = smallest ? ", smallest window" : "";
        QTest::addRow("expenses%s", size) << true << smallest << amounts << true;
        QTest::addRow("mileage%s", size) << false << smallest << distances << true;
        // Far smaller than any total counts, and far wider than the grid: whole,
        // reached by scrolling sideways.
        QTest::addRow("tiny distance%s", size) << false << smallest << QVariantList{1e-99, 5.0} << false;
    }
}

// A day with more rows than the grid shows: a vertical scroll bar and, where the
// numbers fit, no horizontal one and every column inside the visible width; the
// widest amount or distance the program keeps shown whole.
void TestJournalScreen::logGridsShowTheirColumnsWhole()
{
    QFETCH(bool, expense);
    QFETCH(bool, smallest);
    QFETCH(QVariantList, values);
    QFETCH(bool, fits);
    TestEnv env;
    // Twelve rows on one day are more than the grid shows, which forces the vertical scroll bar.
    QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& w) {
        for (int i = 0; i < 12; ++i)
            w.exec(expense ? QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES (?, ?, ?)")
                           : QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) "
                                            "VALUES (?, ?, ?)"),
                   {DbDate(Day), QStringLiteral("Twenty-five characters ok"), values[i % values.size()]});
    }));
    Loaded l;
    // The month view's day is set before the journal opens, because opening takes that day.
    l.w.ctCal->SetSelectedDate(Day);
    l.ShowIn(frmMain::ModeJournal);
    if (smallest) {
        l.w.resize(l.w.minimumSize());
        // QTRY_COMPARE waits until the window has really taken its minimum size before anything is
        // measured.
        QTRY_COMPARE(l.w.size(), l.w.minimumSize());
    }
    Grid* g = expense ? l.w.grdExpenses : l.w.grdMileage;
    const int number = g->ColumnByKey(expense ? QStringLiteral("Amount") : QStringLiteral("Miles"));
    QCOMPARE(g->rowCount(), 12);
    // The scroll bars settle after the layout's resizes.
    QTRY_VERIFY(g->verticalScrollBar()->isVisible());
    // Every visible column's right edge must lie within the viewport's width, so no column is cut
    // off at the side.
    if (fits) {
        QTRY_VERIFY(!g->horizontalScrollBar()->isVisible());
        for (int c = 0; c < g->columnCount(); ++c)
            if (!g->isColumnHidden(c))
                QVERIFY2(g->columnViewportPosition(c) + g->columnWidth(c) <= g->viewport()->width(),
                         qPrintable(g->ColumnKey(c)));
    }
    // The room a cell gives its text is its width less the focus-frame margin plus one pixel on
    // each side.
    const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    const QFontMetrics fm(g->font());
    for (int r = 0; r < g->rowCount(); ++r) {
        const QString text = g->item(r, number)->text();
        // Each cell must read exactly Currency or DistanceText of the value stored for its row.
        QCOMPARE(text, expense ? Currency(values[r % values.size()].toLongLong())
                               : DistanceText(values[r % values.size()].toDouble()));
        const int room = g->visualRect(g->model()->index(r, number)).width() - 2 * margin;
        // elidedText returns the text unchanged only when it fits in that room, so this proves the
        // number is shown whole.
        QCOMPARE(fm.elidedText(text, Qt::ElideRight, room), text);
    }
    // The description keeps room for a few characters whatever the numbers need.
    QVERIFY(g->ColumnWidthByKey(expense ? QStringLiteral("Description") : QStringLiteral("Trip Description")) >=
            fm.averageCharWidth() * 3);
}

// The number column is as wide as the day's numbers need, never narrower than a
// day of small numbers has it: a wide number widens it for its own day only,
// and the description gets the room back on the next.
void TestJournalScreen::logNumberColumnFollowsTheDay()
{
    const QDate wideDay = Day.addDays(1);
    TestEnv env;
    // Day holds small numbers, and the next day holds qint64's minimum amount and a wide negative
    // distance.
    QVERIFY(Run(QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES (?, 'Lunch', 125000), "
                               "(?, 'House', ?)"),
                {DbDate(Day), DbDate(wideDay), std::numeric_limits<qint64>::min()}));
    QVERIFY(Run(QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) VALUES "
                               "(?, 'School run', 3), (?, 'Long way', -922337203685477.5)"),
                {DbDate(Day), DbDate(wideDay)}));
    Loaded l;
    l.w.ctCal->SetSelectedDate(Day);
    l.ShowIn(frmMain::ModeJournal);
    QCOMPARE(l.w.JournalDate(), Day);
    struct Widths {
        int text, number;
    };
    auto widths = [&](Grid* g, const QString& text, const QString& number) {
        return Widths{g->ColumnWidthByKey(text), g->ColumnWidthByKey(number)};
    };
    auto expenses = [&] { return widths(l.w.grdExpenses, QStringLiteral("Description"), QStringLiteral("Amount")); };
    auto mileage = [&] { return widths(l.w.grdMileage, QStringLiteral("Trip Description"), QStringLiteral("Miles")); };
    const Widths e0 = expenses(), m0 = mileage();
    // A small day's number column still holds 999,999.99 either way.
    const QFontMetrics fm(l.w.grdExpenses->font());
    // Even on a day of small numbers, the number columns are wider than a 999,999.99-sized value
    // needs.
    QVERIFY(e0.number > fm.horizontalAdvance(Currency(-9999999900)));
    QVERIFY(m0.number > fm.horizontalAdvance(DistanceText(-999998.99)));

    l.w.cmdTomorrow_Click();
    QCOMPARE(l.w.JournalDate(), wideDay);
    const Widths e1 = expenses(), m1 = mileage();
    // On the wide day each number column grows past its cell text, and the description column
    // gives up the same room.
    QVERIFY(e1.number > e0.number);
    QVERIFY(e1.text < e0.text);
    QVERIFY(e1.number > fm.horizontalAdvance(l.w.grdExpenses->Cell(0, QStringLiteral("Amount"))));
    QVERIFY(m1.number > m0.number);
    QVERIFY(m1.text < m0.text);
    QVERIFY(m1.number > fm.horizontalAdvance(l.w.grdMileage->Cell(0, QStringLiteral("Miles"))));

    l.w.cmdYesterday_Click();
    QCOMPARE(l.w.JournalDate(), Day);
    // Going back to Day restores both widths exactly. The widths are worked out afresh for each
    // day and do not only ever grow.
    QCOMPARE(expenses().number, e0.number);
    QCOMPARE(expenses().text, e0.text);
    QCOMPARE(mileage().number, m0.number);
    QCOMPARE(mileage().text, m0.text);
}

void TestJournalScreen::deleteAsksAndReloadsOnlyItsGrid_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("question");
    // The journal question does not name its entry. The expense and mileage questions quote the
    // row's description verbatim.
    QTest::newRow("journal") << 0 << "Delete Entry?" << "Are you sure you want to delete the selected journal entry?";
    QTest::newRow("expense") << 1 << "Delete Expense?"
                             << "Are you sure you want to delete the expense called \"It's \"new\" & <b>\"?";
    QTest::newRow("mileage") << 2 << "Delete Entry?" << "Are you sure you want to delete the entry called \"School run\"?";
}

void TestJournalScreen::deleteAsksAndReloadsOnlyItsGrid()
{
    QFETCH(int, which);
    QFETCH(QString, title);
    QFETCH(QString, question);
    TestEnv env;
    SeedDay();
    Loaded l;
    frmMain& w = l.w;
    w.JournalDateChange(Day);
    // The row's which picks the grid, the delete button and the table from these three parallel
    // arrays.
    Grid* grids[] = {w.grdJournal, w.grdExpenses, w.grdMileage};
    QPushButton* buttons[] = {w.cmdDelEntry, w.cmdDelExp, w.cmdDelMiles};
    const QString tables[] = {QStringLiteral("tblJournal"), QStringLiteral("tblExpenses"), QStringLiteral("tblMileage")};
    Grid* g = grids[which];
    g->SelectRowAt(0);

    // No keeps the row.
    env.prompter.answers = {MsgAnswer::No};
    buttons[which]->click();
    QCOMPARE(env.prompter.records.size(), 1);
    QCOMPARE(env.prompter.records[0].title, title);
    QCOMPARE(env.prompter.records[0].text, question);
    QCOMPARE(env.prompter.records[0].buttons, MsgButtons::YesNo);
    QCOMPARE(RowCount(tables[which]), 2);
    QVERIFY(!DataChanged);

    // Yes deletes it; the other grids are left as they were.
    for (int i = 0; i < 3; ++i)
        if (i != which) grids[i]->SelectRowAt(1);
    env.prompter.answers = {MsgAnswer::Yes};
    buttons[which]->click();
    QCOMPARE(RowCount(tables[which]), 1);
    QVERIFY(DataChanged);
    QCOMPARE(g->rowCount(), 1);
    for (int i = 0; i < 3; ++i)
        if (i != which) QCOMPARE(grids[i]->SelectedRow(), 1);
}

void TestJournalScreen::deleteAndEditWithoutASelection_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("seeded");
    QTest::addColumn<QString>("message");
    // An empty message means no prompt at all. Editing a journal entry asks for a selection even
    // on an empty day, while the other buttons on an empty day say nothing.
    QTest::newRow("delete entry, empty") << "cmdDelEntry" << false << "";
    QTest::newRow("delete entry") << "cmdDelEntry" << true << "Select an journal entry to delete.";
    QTest::newRow("edit entry, empty") << "cmdEditEntry" << false << "Select an entry to edit.";
    QTest::newRow("edit entry") << "cmdEditEntry" << true << "Select an entry to edit.";
    QTest::newRow("delete expense, empty") << "cmdDelExp" << false << "";
    QTest::newRow("delete expense") << "cmdDelExp" << true << "Select an expense to delete.";
    QTest::newRow("edit expense, empty") << "cmdEditExp" << false << "";
    QTest::newRow("edit expense") << "cmdEditExp" << true << "Select an expense to edit.";
    QTest::newRow("delete trip, empty") << "cmdDelMiles" << false << "";
    QTest::newRow("delete trip") << "cmdDelMiles" << true << "Select an entry to delete.";
    QTest::newRow("edit trip, empty") << "cmdEditMiles" << false << "";
    QTest::newRow("edit trip") << "cmdEditMiles" << true << "Select an entry to edit.";
}

void TestJournalScreen::deleteAndEditWithoutASelection()
{
    QFETCH(QString, button);
    QFETCH(bool, seeded);
    QFETCH(QString, message);
    TestEnv env;
    if (seeded) SeedDay();
    Loaded l;
    // ModalScript records every dialog that opens, so the check afterwards proves that no add or
    // edit dialog opened.
    ModalScript dialogs;
    l.w.JournalDateChange(Day);
    // Selections are cleared so that no row is selected even on the seeded day.
    for (Grid* g : {l.w.grdJournal, l.w.grdExpenses, l.w.grdMileage}) g->clearSelection();
    l.w.findChild<QPushButton*>(button)->click();
    QCOMPARE(env.prompter.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    // Any prompt shown has no title and only an Ok button.
    for (const auto& r : env.prompter.records) {
        QCOMPARE(r.title, QString());
        QCOMPARE(r.buttons, MsgButtons::Ok);
    }
    QVERIFY(dialogs.shown.isEmpty());
    QVERIFY(!DataChanged);
}

void TestJournalScreen::deletingARowAlreadyGoneSaysNothing()
{
    TestEnv env;
    SeedDay();
    Loaded l;
    l.w.JournalDateChange(Day);
    l.w.grdExpenses->SelectRowAt(0);
    // The selected expense is removed behind the grid's back, using the grid's own selected id.
    QVERIFY(Run(QStringLiteral("DELETE FROM tblExpenses WHERE ExpID = ?"), {l.w.grdExpenses->selectedId()}));
    l.w.cmdDelExp->click(); // answered Yes
    // The only prompt is the delete question itself; no error follows. The other expense row
    // stays, and the grid reloads to match the table.
    QCOMPARE(env.prompter.records.size(), 1);
    QCOMPARE(RowCount(QStringLiteral("tblExpenses")), 1);
    QCOMPARE(l.w.grdExpenses->rowCount(), 1);
    // Deleting an id that exists in no row reports success and leaves both journal rows in place.
    QVERIFY(DeleteJournalByID(123456));
    QCOMPARE(RowCount(QStringLiteral("tblJournal")), 2);
}

void TestJournalScreen::editAndAddOpenTheirDialogs()
{
    TestEnv env;
    SeedDay();
    Loaded l;
    frmMain& w = l.w;
    w.JournalDateChange(Day);
    ModalScript dialogs;
    QStringList requests;
    // Nine scripted handlers, one for each dialog the six buttons and three double-clicks open.
    // Each records FormMessage, the request the screen left for the dialog, and then rejects the
    // dialog.
    for (int i = 0; i < 9; ++i)
        dialogs.then([&](QDialog& d) {
            requests << FormMessage;
            d.reject();
            return d.result();
        });
    for (Grid* g : {w.grdJournal, w.grdExpenses, w.grdMileage}) g->SelectRowAt(1);
    for (QPushButton* b : {w.cmdAddEntry, w.cmdEditEntry, w.cmdAddExp, w.cmdEditExp, w.cmdAddMiles, w.cmdEditMiles})
        b->click();
    // A double-click on a row edits it.
    for (Grid* g : {w.grdJournal, w.grdExpenses, w.grdMileage})
        emit g->doubleClicked(g->model()->index(0, 1));
    QCOMPARE(dialogs.shown, (QStringList{"frmAddEditJournal", "frmAddEditJournal", "frmAddEditExp", "frmAddEditExp",
                                         "frmAddEditMiles", "frmAddEditMiles", "frmAddEditJournal", "frmAddEditExp",
                                         "frmAddEditMiles"}));
    // A journal entry is opened with "IsNewEntry" or "EditEntry", while the expense and mileage
    // dialogs take "Add" or "Edit".
    QCOMPARE(requests, (QStringList{"IsNewEntry", "EditEntry", "Add", "Edit", "Add", "Edit", "EditEntry", "Edit",
                                    "Edit"}));
    // The shortcut menu's items act on the journal grid.
    FindAction(w, QStringLiteral("mnuPopupAddEntry"))->trigger();
    // A tenth dialog is recorded for the popup's Add Entry item.
    QCOMPARE(dialogs.shown.size(), 10);
}

void TestJournalScreen::categoryItemsOpenTheCategoryDialog()
{
    TestEnv env;
    Loaded l;
    ModalScript dialogs;
    l.w.cmdMode_Click(frmMain::ModeJournal);
    l.w.cmdJCategories->click();
    l.w.mnuEditJCats->trigger();
    FindAction(l.w, QStringLiteral("mnuPopupEditJCats"))->trigger();
    // The button, the menu item and the popup item each open the category setup once.
    QCOMPARE(dialogs.shown, (QStringList{"frmCategorySetup", "frmCategorySetup", "frmCategorySetup"}));
}

void TestJournalScreen::printAdvice()
{
    TestEnv env;
    Loaded l;
    frmMain& w = l.w;
    w.cmdMode_Click(frmMain::ModeJournal);
    QCOMPARE(w.cmdPrintJournal->toolTip(), QStringLiteral("Print Journal Entries"));
    ModalScript dialogs;

    // Yes without the box: the Print Reports mode; the next press asks again.
    QString title;
    bool timerOn = true;
    // While the advice dialog is open, the handler records its title and whether the alarm timer
    // is running, then clicks Yes.
    dialogs.then([&](QDialog& d) {
        auto& a = static_cast<frmGoToPrintYN&>(d);
        title = a.windowTitle();
        timerOn = w.tmrAlarms->isActive();
        a.cmdYes->click();
        return a.result();
    });
    // The timer is started before the press so that the check can see it stopped while the dialog
    // is open and running again after it closes.
    w.tmrAlarms->start();
    w.cmdPrintJournal->click();
    QCOMPARE(title, QStringLiteral("Printing the Journal"));
    QVERIFY(!timerOn);
    QCOMPARE(CurrentMode, int(frmMain::ModePrintReports));
    // Yes leaves FormMessage empty and writes no setting, so the advice still appears on the next
    // press.
    QCOMPARE(FormMessage, QString());
    QVERIFY(w.tmrAlarms->isActive());
    QVERIFY(!HasSetting(QStringLiteral("DontShowJournalPrintAdvice")));

    // No with the box ticked: no switch now, none asked from then on.
    w.cmdMode_Click(frmMain::ModeJournal);
    dialogs.then([](QDialog& d) {
        auto& a = static_cast<frmGoToPrintYN&>(d);
        a.ckDontShowJournalPrintAdvice->setChecked(true);
        a.cmdNo->click();
        return a.result();
    });
    w.cmdPrintJournal->click();
    QCOMPARE(CurrentMode, int(frmMain::ModeJournal));
    // Ticking the box and answering No stores "True" and leaves the mode unchanged.
    QCOMPARE(GetSetting(QStringLiteral("DontShowJournalPrintAdvice")), QStringLiteral("True"));
    // With the setting stored, the press skips the dialog and goes straight to Print Reports; only
    // the two earlier dialogs were shown.
    w.cmdPrintJournal->click();
    QCOMPARE(CurrentMode, int(frmMain::ModePrintReports));
    QCOMPARE(dialogs.shown.size(), 2);
}

void TestJournalScreen::printAdviceClosedWithTheBoxTicked()
{
    TestEnv env;
    Loaded l;
    l.w.cmdMode_Click(frmMain::ModeJournal);
    {
        // The dialog is shown modelessly here and closed through its window, not through Yes or
        // No.
        frmGoToPrintYN dlg(&l.w);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.ckDontShowJournalPrintAdvice->setChecked(true);
        // FormMessage is set beforehand so that the check can prove closing the window leaves it
        // alone.
        FormMessage = QStringLiteral("unchanged");
        dlg.close();
        QCOMPARE(FormMessage, QStringLiteral("unchanged"));
    }
    // The setting is checked after the dialog has been destroyed at the end of the block: closing
    // with the box ticked still stores "True".
    QCOMPARE(GetSetting(QStringLiteral("DontShowJournalPrintAdvice")), QStringLiteral("True"));
}

// QTEST_MAIN creates the application object and runs every test slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestJournalScreen)
#include "tst_journalscreen.moc"

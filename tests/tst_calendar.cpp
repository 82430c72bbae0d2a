// The Calendar mode's month: repaint and month arithmetic, navigation through the
// pickers and the month view's own events, the caregiver stripes and the day texts
// under the filters, the filter dialog and the way to the daily events dialog.
#include "alarms/frmEvents.h"
#include "calendar/CGColours.h"
#include "calendar/Calendar.h"
#include "calendar/DayCaregiver.h"
#include "calendar/DayTexts.h"
#include "calendar/frmCalendarFilter.h"
#include "calendar/frmCaregiverSetup2.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "fakes.h"
#include "requires.h"
#include "widgets/MonthView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kv;

namespace {

// Exercises the Calendar mode's month view through its public calls and simulated user input. Most
// tests build a test::TestEnv and a Fixture; the Fixture's constructor hands its controls and
// callbacks to RegisterCalendar. The test then seeds table rows with the Add helpers and repaints
// through SetCalendarMonth, the pickers, the step buttons or clicks. Checks read back the
// MonthView's model and the shared month state MonthStart, ShownMonth and ShownYear. The model
// covers the shown range, day texts, markers, stripe and number colours. SetModalRunner replaces
// each modal dialog's run with a lambda that inspects and closes it. The fixture's percent-status
// and mode callbacks count repaints and record mode switches.
const QColor Grey(200, 200, 200);
const QColor Navy(0, 0, 128);
const QColor Blue(0, 0, 255);
const QColor Pink(255, 128, 255);

// The main window's calendar controls, as a test builds them.
struct Fixture {
    // Parent of every control below; 1000 by 760 leaves room for the 980 by 700 month view placed
    // at y 40.
    QWidget window;
    MonthView* cal;
    QComboBox* cboMonth;
    QComboBox* cboYear;
    QPushButton* cmdMonth;
    QPushButton* cmdYear;
    QPushButton* cmdPrevMonth;
    QPushButton* cmdNextMonth;
    QTimer* tmrAlarms;
    // FirstActivationPending points here; a test sets it true to make picker and selection changes
    // wait as they would while the window is still loading.
    bool pending = false;
    // Counts SetCGPercentStatus calls, which the tests read as the number of month repaints; tests
    // zero it just before the step they measure.
    int percentCalls = 0;
    // Each cmdMode_Click call appends its mode here, so an empty list means no mode switch was
    // asked for.
    QList<int> modes;

    Fixture()
    {
        window.resize(1000, 760);
        cboMonth = new QComboBox(&window);
        cboYear = new QComboBox(&window);
        cmdMonth = new QPushButton(&window);
        cmdYear = new QPushButton(&window);
        cmdPrevMonth = new QPushButton(&window);
        cmdNextMonth = new QPushButton(&window);
        // The combos start hidden; the cmdMonth and cmdYear buttons carry the captions and bring
        // the combos up when clicked.
        cboMonth->hide();
        cboYear->hide();
        cal = new MonthView(&window);
        cal->setGeometry(0, 40, 980, 700);
        // The day font is fixed so layout and painted pixels don't follow the desktop's default
        // font; initTestCase requires this font to be installed.
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(8.25);
        cal->SetDayFont(f);
        tmrAlarms = new QTimer(&window);
        // Started so a test can see a dialog stop the alarm timer while it runs and restart it
        // afterwards.
        tmrAlarms->setInterval(3000);
        tmrAlarms->start();

        // The callbacks capture this Fixture, so it must outlive every repaint and click the
        // registered calendar handles.
        CalendarControls c;
        c.ctCal = cal;
        c.cboMonth = cboMonth;
        c.cboYear = cboYear;
        c.cmdMonth = cmdMonth;
        c.cmdYear = cmdYear;
        c.window = &window;
        c.FirstActivationPending = &pending;
        c.SetCGPercentStatus = [this] { ++percentCalls; };
        c.cmdMode_Click = [this](int mode) { modes << mode; };
        c.cmdPrevMonth = cmdPrevMonth;
        c.cmdNextMonth = cmdNextMonth;
        c.tmrAlarms = tmrAlarms;
        RegisterCalendar(c);
        // Fills 12 month names and 100 years with no item selected, so the first setCurrentIndex
        // in a test always emits a change.
        FillCalendarPickers();
    }
    // Clears the modal runner: runners set by tests capture that test's locals by reference, and
    // leaving one installed would let a later dialog reach them.
    ~Fixture() { SetModalRunner({}); }

    // Shows a month the way the user picks it, with a day selected first.
    void show(int month, int year, int day = 1)
    {
        // The date is selected before the pickers move, so the month change keeps this day.
        // SetCalendarMonth follows because a combo emits only when its index changes, and a
        // repaint must happen even if both indices were already right.
        cal->SetSelectedDate(QDate(year, month, day));
        // Item 0 is 1950, so 2026 is index 76; the list ends at index 99, 2049.
        cboYear->setCurrentIndex(year - 1950);
        cboMonth->setCurrentIndex(month - 1);
        SetCalendarMonth(month, year);
    }

    // Clicks the centre of the day's cell; DayRect must be valid, so the day has to be shown.
    void click(const QDate& d) { QTest::mouseClick(cal, Qt::LeftButton, {}, cal->DayRect(d).center()); }
};

void Exec(const QString& sql, const QVariantList& params = {})
{
    // Each seed write goes through WriteData under the label "seed"; a failed write fails the test
    // with the SQL text as its message.
    const bool ok = WriteData(QStringLiteral("seed"), [&](Writer& w) { w.exec(sql, params); });
    QVERIFY2(ok, qPrintable(sql));
}

void AddContact(const QString& first, const QString& last, const QString& birthday, const QString& anniversary = {})
{
    // An empty birthday or anniversary is stored as SQL NULL rather than an empty string, so the
    // contact has no such date at all.
    Exec(QStringLiteral("INSERT INTO tblAddressBook (firstname, lastname, birthday, anniversary) VALUES (?, ?, ?, ?)"),
         {first, last, birthday.isEmpty() ? QVariant() : QVariant(birthday),
          anniversary.isEmpty() ? QVariant() : QVariant(anniversary)});
}

void AddToDo(const QString& name, const QDate& due, bool completed)
{
    // Dates and flags go through DbDate and DbBool so seeded rows are stored in the same form the
    // application writes.
    Exec(QStringLiteral("INSERT INTO tblToDoList (Name, duedate, completed) VALUES (?, ?, ?)"),
         {name, DbDate(due), DbBool(completed)});
}

// Never reset, so EventIDs stay unique over the whole run: the first event added is E1, the next
// E2, whichever test adds them.
int eventCounter = 0;
void AddEvent(const QString& storedName, const QDate& d, bool isPublic, bool alarmOnly = false)
{
    // isPublic fills publicevent and alarmOnly fills alarmonly; most events are added with
    // alarmonly false.
    Exec(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, eventdate, publicevent, alarmonly) "
                        "VALUES (?, ?, ?, ?, ?)"),
         {QStringLiteral("E%1").arg(++eventCounter), storedName, DbDate(d), DbBool(isPublic), DbBool(alarmOnly)});
}

void AddJournal(const QDate& d)
{
    // Each call adds its own journal row, so two calls on one day give two entries for that day.
    Exec(QStringLiteral("INSERT INTO tblJournal (JDate, JEntry) VALUES (?, 'entry')"), {DbDate(d)});
}

void AddDay(const QDate& d, int cg, int split)
{
    // cg and split are stored as given; the tests pass codes 1, 2 and 3 with splits such as 0, 47,
    // 48 and 96.
    Exec(QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES (?, ?, ?)"), {DbDate(d), cg, split});
}

void SetPairCodes(int cg1, int cg2)
{
    // Updates every row of tblCGs, setting the colour codes that caregivers 1 and 2 are painted
    // with.
    Exec(QStringLiteral("UPDATE tblCGs SET CG1ColorCode = ?, CG2ColorCode = ?"), {cg1, cg2});
}

QStringList Lines(const MonthView* cal, const QDate& d)
{
    QStringList out;
    // Day text lines are numbered 1 to 3, so the list always has three entries, empty ones
    // included.
    for (int l = 1; l <= 3; ++l) out << cal->DayText(d, l);
    return out;
}

int CountMessages(const test::ScriptedPrompter& p, const QString& text)
{
    // Counts only messages equal to text in full, so two different error texts are counted apart.
    return int(p.messageTexts().count(text));
}

} // namespace

// Most slots build a fresh test::TestEnv and Fixture of their own; caregiverColourTable and
// lightenColour call the colour functions directly and build neither.
class TestCalendar : public QObject {
    Q_OBJECT
private slots:
    // What the checks below lean on, named by package when it is missing.
    void initTestCase()
    {
        // The Fixture sets the month view's day font to DejaVu Sans, so the run stops here when
        // that font is absent.
        KV_REQUIRE_FONT("DejaVu Sans", "fonts-dejavu");
    }
    // month arithmetic
    void shownRange_data();
    void shownRange();
    void numberAndLineColours();
    void selectedDayKept_data();
    void selectedDayKept();
    // navigation
    void pickersRepaintAndCaption();
    void pickersWaitForFirstActivation();
    void stepsAcrossTheYear();
    void stepsStopAtTheLimits();
    void clickOnGreyDayShowsThatMonth_data();
    void clickOnGreyDayShowsThatMonth();
    void clickPastTheLimitsChangesNothing_data();
    void clickPastTheLimitsChangesNothing();
    void selectionFromCodeOutsideTheMonth();
    void dropDownButtonsStandInForPickers();
    void rightClickSelectsTheDayUnderThePointer();
    // daily events dialog
    void doubleClickOpensDailyEvents();
    void doubleClickOnGreyDayOpensThatDay_data();
    void doubleClickOnGreyDayOpensThatDay();
    void journalButtonSwitchesToJournal();
    // colours and stripes
    void caregiverColourTable_data();
    void caregiverColourTable();
    void lightenColour_data();
    void lightenColour();
    void stripesFromSchedule_data();
    void stripesFromSchedule();
    void badColourCodePaintsNoStripeAndReportsOnce();
    void missingPairReportedOncePerRepaint();
    void paintCGStripe();
    // day texts
    void crowdedDay();
    void markerValues();
    void filterOffFreesLines_data();
    void filterOffFreesLines();
    void allFiltersOff();
    void filterValuesReadOneWay_data();
    void filterValuesReadOneWay();
    void spillOverDaysAreGrey();
    void yearlyDatesAcrossTheYearTurn();
    void leapDayInACommonYear();
    void freeAlarmsNeverShow();
    void crowdedDayIsStable();
    void blankLineCountsAsFree();
    void storedTextsArePassedUnchanged();
    // filter dialog
    void filterDialogFirstUse();
    void filterDialogNoneThenOk();
    void filterDialogCancelSavesNothing();
    void dialogsOpenOverTheMainWindow();
    // picture
    void screenshot();
};

// --- month arithmetic -------------------------------------------------------------

void TestCalendar::shownRange_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    // factor is the share of the view's height given to one week row; weekLayout is the value the
    // view is expected to report.
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("weekLayout");
    // 1 February 2015 is a Sunday and the month has 28 days, so exactly four weeks show with no
    // grey days. Four and five weeks both expect 0.189.
    QTest::newRow("four weeks, Feb 2015") << 2 << 2015 << QDate(2015, 2, 1) << QDate(2015, 2, 28) << 0.189 << 30;
    QTest::newRow("five weeks, Mar 2026") << 3 << 2026 << QDate(2026, 3, 1) << QDate(2026, 4, 4) << 0.189 << 35;
    // 1 August 2026 is a Saturday, so the grid starts on Sunday 26 July and runs 42 days to 5
    // September: six rows, with the smaller factor 0.158.
    QTest::newRow("six weeks, Aug 2026") << 8 << 2026 << QDate(2026, 7, 26) << QDate(2026, 9, 5) << 0.158 << 30;
    // A leap February starting on Thursday shows 28 January to 2 March, 35 days or five rows.
    QTest::newRow("leap Feb 2024") << 2 << 2024 << QDate(2024, 1, 28) << QDate(2024, 3, 2) << 0.189 << 35;
    QTest::newRow("first month") << 1 << 1950 << QDate(1950, 1, 1) << QDate(1950, 2, 4) << 0.189 << 35;
    // The last month of the year list spills into 1 January 2050, a day no picker can reach.
    QTest::newRow("last month") << 12 << 2049 << QDate(2049, 11, 28) << QDate(2050, 1, 1) << 0.189 << 35;
}

void TestCalendar::shownRange()
{
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(double, factor);
    QFETCH(int, weekLayout);
    test::TestEnv env;
    Fixture fx;
    // Called directly with no date selected, so only the month arithmetic is under test.
    SetCalendarMonth(month, year);
    QCOMPARE(fx.cal->FirstShownDate(), first);
    QCOMPARE(fx.cal->LastShownDate(), last);
    QCOMPARE(MonthStart, QDate(year, month, 1));
    QCOMPARE(MonthEnd, QDate(year, month, 1).addMonths(1).addDays(-1));
    // The view is 700 high, so four or five rows give 700 × 0.189 = 132.3 and six rows give 700 ×
    // 0.158 = 110.6.
    QCOMPARE(fx.cal->RowHeight(), fx.cal->height() * factor);
    QCOMPARE(fx.cal->WeekLayoutValue, weekLayout);
    QCOMPARE(fx.cal->CellLayoutValue, 10);
    // Exactly one repaint for one SetCalendarMonth; building the Fixture and filling the pickers
    // paint nothing.
    QCOMPARE(fx.percentCalls, 1);
    // The free function gives the same share for any height: 1000 high and six rows give 158.
    QCOMPARE(CalendarRowHeight(1000, first, last), 1000 * factor);
}

void TestCalendar::numberAndLineColours()
{
    test::TestEnv env;
    Fixture fx;
    SetCalendarMonth(8, 2026);
    // August 2026 shows 26..31 July before it; those days take the grey number, the month's own
    // days take navy.
    QCOMPARE(fx.cal->DayNumberColour(QDate(2026, 7, 31)), Grey);
    QCOMPARE(fx.cal->DayNumberColour(QDate(2026, 8, 1)), Navy);
    QCOMPARE(fx.cal->DayNumberColour(QDate(2026, 8, 31)), Navy);
    QCOMPARE(fx.cal->DayNumberColour(QDate(2026, 9, 1)), Grey);
    // With nothing stored for 10 August, the empty third line still reports black.
    QCOMPARE(fx.cal->DayTextColour(QDate(2026, 8, 10), 3), QColor(0, 0, 0));
}

void TestCalendar::selectedDayKept_data()
{
    QTest::addColumn<QDate>("selected");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("expected");
    // The day of the month is kept but cut to the new month's length: 31 is cut to 29 in a leap
    // February and to 28 in 2023.
    QTest::newRow("31 Jan to leap Feb") << QDate(2024, 1, 31) << 2 << 2024 << QDate(2024, 2, 29);
    QTest::newRow("31 Jan to common Feb") << QDate(2023, 1, 31) << 2 << 2023 << QDate(2023, 2, 28);
    QTest::newRow("31 Mar to Apr") << QDate(2026, 3, 31) << 4 << 2026 << QDate(2026, 4, 30);
    QTest::newRow("15th kept") << QDate(2026, 3, 15) << 9 << 2031 << QDate(2031, 9, 15);
    // A 29 fits March, so nothing is cut going from a leap February to March.
    QTest::newRow("29 Feb to Mar") << QDate(2024, 2, 29) << 3 << 2024 << QDate(2024, 3, 29);
}

void TestCalendar::selectedDayKept()
{
    QFETCH(QDate, selected);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QDate, expected);
    test::TestEnv env;
    Fixture fx;
    fx.show(selected.month(), selected.year(), selected.day());
    QCOMPARE(fx.cal->SelectedDate(), selected);
    // Year first, then month: in the 15th row the view passes through September 2026's year change
    // while still on March before reaching September 2031.
    fx.cboYear->setCurrentIndex(year - 1950);
    fx.cboMonth->setCurrentIndex(month - 1);
    QCOMPARE(fx.cal->SelectedDate(), expected);
    QCOMPARE(MonthStart, QDate(year, month, 1));
}

// --- navigation ----------------------------------------------------------------

void TestCalendar::pickersRepaintAndCaption()
{
    test::TestEnv env;
    Fixture fx;
    QCOMPARE(fx.cboMonth->count(), 12);
    QCOMPARE(fx.cboMonth->itemText(0), QStringLiteral("Jan"));
    QCOMPARE(fx.cboYear->count(), 100);
    QCOMPARE(fx.cboYear->itemText(99), QStringLiteral(" 2049")); // a blank for the sign
    QCOMPARE(fx.cboMonth->currentIndex(), -1);   // filling selects nothing

    fx.show(5, 2026, 20);
    // Zeroed so only the repaint caused by the month picker is counted.
    fx.percentCalls = 0;
    fx.cboMonth->setCurrentIndex(6);
    QCOMPARE(ShownMonth, 7);
    QCOMPARE(ShownYear, 2026);
    QCOMPARE(MonthStart, QDate(2026, 7, 1));
    QCOMPARE(fx.cmdMonth->text(), QStringLiteral("Jul"));
    // One month change, one repaint; the caption follows the picker's item text.
    QCOMPARE(fx.percentCalls, 1);
    fx.cboYear->setCurrentIndex(2030 - 1950);
    QCOMPARE(fx.cmdYear->text(), QStringLiteral(" 2030"));
    QCOMPARE(MonthStart, QDate(2030, 7, 1));
    // The selected 20th survives both the month change and the year change.
    QCOMPARE(fx.cal->SelectedDate(), QDate(2030, 7, 20));
}

void TestCalendar::pickersWaitForFirstActivation()
{
    test::TestEnv env;
    Fixture fx;
    // Set after the Fixture is built, so the picker changes below see the window as still loading.
    fx.pending = true;
    fx.cal->SetSelectedDate(QDate(2026, 12, 14));
    fx.cboMonth->setCurrentIndex(11);
    fx.cboYear->setCurrentIndex(2026 - 1950);
    QCOMPARE(ShownMonth, 12);
    QCOMPARE(ShownYear, 2026);
    QCOMPARE(fx.cmdMonth->text(), QStringLiteral("Dec"));
    QCOMPARE(fx.percentCalls, 0);
    // While loading, the pickers update ShownMonth, ShownYear and the caption but paint nothing:
    // no range is set and no repaint is counted.
    QVERIFY(!fx.cal->FirstShownDate().isValid());
    // A selection change does nothing while the window is still loading.
    fx.cal->SetSelectedDate(QDate(2027, 1, 5));
    QCOMPARE(fx.percentCalls, 0);
    QCOMPARE(ShownMonth, 12);
}

void TestCalendar::stepsAcrossTheYear()
{
    test::TestEnv env;
    Fixture fx;
    fx.show(12, 2025, 31);
    fx.percentCalls = 0;
    // The step button goes through the same path as GoToNextMonth.
    QTest::mouseClick(fx.cmdNextMonth, Qt::LeftButton);
    QCOMPARE(ShownMonth, 1);
    QCOMPARE(ShownYear, 2026);
    QCOMPARE(fx.cboYear->currentIndex(), 2026 - 1950);
    QCOMPARE(fx.cmdYear->text(), QStringLiteral(" 2026"));
    QCOMPARE(fx.cmdMonth->text(), QStringLiteral("Jan"));
    QCOMPARE(MonthStart, QDate(2026, 1, 1));
    // December 31 steps to January 31 unchanged, since January has 31 days.
    QCOMPARE(fx.cal->SelectedDate(), QDate(2026, 1, 31));
    QCOMPARE(fx.percentCalls, 1);   // one repaint for the turn of the year

    GoToNextMonth();
    // January 31 steps to February 28 in 2026; the cut day is then kept.
    QCOMPARE(fx.cal->SelectedDate(), QDate(2026, 2, 28));
    GoToPrevMonth();
    GoToPrevMonth();
    QCOMPARE(ShownMonth, 12);
    QCOMPARE(ShownYear, 2025);
    // After the cut to 28, the two steps back give 28 January and then 28 December, not the 31st.
    QCOMPARE(fx.cal->SelectedDate(), QDate(2025, 12, 28));
}

void TestCalendar::stepsStopAtTheLimits()
{
    test::TestEnv env;
    Fixture fx;
    fx.show(1, 1950, 10);
    fx.percentCalls = 0;
    // Stepping back from January 1950, the first month of the year list, leaves the month, the
    // picker and the repaint count untouched.
    QTest::mouseClick(fx.cmdPrevMonth, Qt::LeftButton);
    QCOMPARE(MonthStart, QDate(1950, 1, 1));
    QCOMPARE(fx.cboYear->currentIndex(), 0);
    QCOMPARE(fx.percentCalls, 0);

    fx.show(12, 2049, 10);
    fx.percentCalls = 0;
    // Stepping forward from December 2049 is refused the same way.
    GoToNextMonth();
    QCOMPARE(MonthStart, QDate(2049, 12, 1));
    QCOMPARE(ShownYear, 2049);
    QCOMPARE(fx.percentCalls, 0);
}

void TestCalendar::clickOnGreyDayShowsThatMonth_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("clicked");
    QTest::addColumn<bool>("pending");
    // 4 April is a grey spill-over day in the March 2026 view; the other rows cross the year both
    // ways.
    QTest::newRow("next month") << 3 << 2026 << QDate(2026, 4, 3) << false;
    QTest::newRow("December to January") << 12 << 2026 << QDate(2027, 1, 2) << false;
    QTest::newRow("January to December") << 1 << 2026 << QDate(2025, 12, 30) << false;
    // Unlike the pickers, a click on a grey day still moves the month while the window is loading.
    QTest::newRow("while loading") << 12 << 2026 << QDate(2027, 1, 2) << true;
}

void TestCalendar::clickOnGreyDayShowsThatMonth()
{
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QDate, clicked);
    QFETCH(bool, pending);
    test::TestEnv env;
    Fixture fx;
    fx.show(month, year, 15);
    // Set after show, so the month is painted first and only the click happens with the window
    // still loading.
    fx.pending = pending;
    fx.click(clicked);
    QCOMPARE(MonthStart, QDate(clicked.year(), clicked.month(), 1));
    QCOMPARE(fx.cal->SelectedDate(), clicked);
    QCOMPARE(ShownMonth, clicked.month());
    QCOMPARE(ShownYear, clicked.year());
    QCOMPARE(fx.cboMonth->currentIndex(), clicked.month() - 1);
    QCOMPARE(fx.cboYear->currentIndex(), clicked.year() - 1950);
    QCOMPARE(fx.cmdYear->text(), YearItem(clicked.year()));
    // Once its month is shown, the clicked day takes the navy number of a day in the month.
    QCOMPARE(fx.cal->DayNumberColour(clicked), Navy);
}

void TestCalendar::clickPastTheLimitsChangesNothing_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("clicked");
    QTest::newRow("December 1949") << 1 << 1950 << QDate(1949, 12, 31);   // 1 Jan 1950 is a Sunday: no spill
    QTest::newRow("January 2050") << 12 << 2049 << QDate(2050, 1, 1);
}

void TestCalendar::clickPastTheLimitsChangesNothing()
{
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QDate, clicked);
    test::TestEnv env;
    Fixture fx;
    fx.show(month, year, 10);
    const QDate before = fx.cal->SelectedDate();
    fx.percentCalls = 0;
    // 31 December 1949 is not in the January 1950 grid, so it can only be selected from code; 1
    // January 2050 is shown and can be clicked.
    if (!fx.cal->DayRect(clicked).isValid()) {
        // The month shows no day past the limit; a selection made from code is refused.
        fx.cal->SetSelectedDate(clicked);
    } else {
        fx.click(clicked);
    }
    QCOMPARE(MonthStart, QDate(year, month, 1));
    QCOMPARE(ShownMonth, month);
    QCOMPARE(ShownYear, year);
    QCOMPARE(fx.cal->SelectedDate(), before);
    // No repaint counted: neither path reached a repaint.
    QCOMPARE(fx.percentCalls, 0);
    // And the step by the click handler alone is refused too.
    fx.cal->blockSignals(true);
    fx.cal->SetSelectedDate(clicked);
    fx.cal->blockSignals(false);
    // With the view's signals blocked during the selection, only this direct call to the click
    // handler can react to the date, and the month and selection must come out as they were.
    ctCal_DateClick(clicked);
    QCOMPARE(MonthStart, QDate(year, month, 1));
    QCOMPARE(fx.cal->SelectedDate(), before);
}

void TestCalendar::selectionFromCodeOutsideTheMonth()
{
    test::TestEnv env;
    Fixture fx;
    fx.show(3, 2026, 31);
    // A selection made from code outside the shown month moves the view to that month, as a click
    // on a grey day does.
    fx.cal->SetSelectedDate(QDate(2026, 4, 2));
    QCOMPARE(MonthStart, QDate(2026, 4, 1));
    QCOMPARE(fx.cal->SelectedDate(), QDate(2026, 4, 2));
    QCOMPARE(fx.cmdMonth->text(), QStringLiteral("Apr"));
}

void TestCalendar::dropDownButtonsStandInForPickers()
{
    test::TestEnv env;
    Fixture fx;
    fx.window.show();
    fx.show(3, 2026);
    QVERIFY(fx.cmdMonth->isVisible());
    // Clicking the month button hides it and shows the month combo in its place.
    QTest::mouseClick(fx.cmdMonth, Qt::LeftButton);
    QVERIFY(!fx.cmdMonth->isVisible());
    QVERIFY(fx.cboMonth->isVisible());
    fx.cboMonth->hidePopup();
    // QTRY_VERIFY polls because the button may come back only after later events are processed.
    QTRY_VERIFY(fx.cmdMonth->isVisible());
    QVERIFY(!fx.cboMonth->isVisible());
}

void TestCalendar::rightClickSelectsTheDayUnderThePointer()
{
    test::TestEnv env;
    Fixture fx;
    QPoint popupAt;
    // The shortcut menu hook records where it would pop up instead of opening a menu.
    Calendar().ShowShortcutMenu = [&](const QPoint& p) { popupAt = p; };
    fx.show(3, 2026, 10);
    QTest::mouseClick(fx.cal, Qt::RightButton, {}, fx.cal->DayRect(QDate(2026, 4, 2)).center());
    QCOMPARE(MouseDate, QDate(2026, 4, 2));
    QCOMPARE(fx.cal->SelectedDate(), QDate(2026, 4, 2));
    QCOMPARE(MonthStart, QDate(2026, 4, 1));
    // popupAt starts as the null point (0, 0), so a non-null value shows the menu hook was called
    // with a real position.
    QVERIFY(!popupAt.isNull());
}

// --- daily events dialog -----------------------------------------------------------

void TestCalendar::doubleClickOpensDailyEvents()
{
    test::TestEnv env;
    Fixture fx;
    fx.show(3, 2026, 10);
    QDate shown;
    bool timerWasOn = true;
    // Runs in place of the dialog's modal loop; it records the day and the alarm timer's state,
    // then closes the dialog with OK.
    SetModalRunner([&](QDialog& d) {
        auto& ev = dynamic_cast<frmEvents&>(d);
        shown = ev.Day();
        timerWasOn = fx.tmrAlarms->isActive();
        ev.cmdOK->click();
        return int(ev.result());
    });
    const QPoint at = fx.cal->DayRect(QDate(2026, 3, 19)).center();
    // A single click comes first, as it would in a real double click; the double click then opens
    // the daily events dialog.
    QTest::mouseClick(fx.cal, Qt::LeftButton, {}, at);
    QTest::mouseDClick(fx.cal, Qt::LeftButton, {}, at);
    QCOMPARE(shown, QDate(2026, 3, 19));
    // The alarm timer is off while the dialog runs and on again once it returns.
    QVERIFY(!timerWasOn);
    QVERIFY(fx.tmrAlarms->isActive());
    // Closing with OK asks for no change of mode.
    QVERIFY(fx.modes.isEmpty());
}

void TestCalendar::doubleClickOnGreyDayOpensThatDay_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("grey");
    QTest::newRow("29 November from December") << 12 << 2026 << QDate(2026, 11, 29);
    QTest::newRow("2 January from December") << 12 << 2026 << QDate(2027, 1, 2);
    QTest::newRow("31 May from June") << 6 << 2026 << QDate(2026, 5, 31);
}

// The first click of a double click on a grey day shows that day's month, so
// another day now lies under the pointer; the dialog opens on the grey day.
void TestCalendar::doubleClickOnGreyDayOpensThatDay()
{
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QDate, grey);
    test::TestEnv env;
    Fixture fx;
    fx.show(month, year, 10);
    // The day is grey in the shown month before the click.
    QCOMPARE(fx.cal->DayNumberColour(grey), Grey);
    QList<QDate> shown;
    SetModalRunner([&](QDialog& d) {
        auto& ev = dynamic_cast<frmEvents&>(d);
        shown << ev.Day();
        ev.cmdOK->click();
        return int(ev.result());
    });
    const QPoint at = fx.cal->DayRect(grey).center();
    QTest::mouseClick(fx.cal, Qt::LeftButton, {}, at);
    QCOMPARE(MonthStart, QDate(grey.year(), grey.month(), 1));
    QVERIFY(fx.cal->DateAt(at) != grey); // the view moved under the pointer
    QTest::mouseDClick(fx.cal, Qt::LeftButton, {}, at);
    // Exactly one dialog opened, and on the grey day, not on the day that moved under the pointer.
    QCOMPARE(shown, QList<QDate>{grey});
    QCOMPARE(fx.cal->SelectedDate(), grey);
    QCOMPARE(MonthStart, QDate(grey.year(), grey.month(), 1));
}

void TestCalendar::journalButtonSwitchesToJournal()
{
    test::TestEnv env;
    Fixture fx;
    fx.show(3, 2026, 10);
    SetModalRunner([&](QDialog& d) {
        auto& ev = dynamic_cast<frmEvents&>(d);
        // The journal button closes the dialog and asks for a mode change.
        ev.cmdJournal->click();
        return int(ev.result());
    });
    EditSelectedDate();
    // The journal button asks for mode 1, once, and leaves no form message.
    QCOMPARE(fx.modes, QList<int>{1});
    QCOMPARE(FormMessage, QString());
}

// --- colours and stripes --------------------------------------------------------------

void TestCalendar::caregiverColourTable_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("lightened");
    QTest::newRow("1") << 1 << "Blue" << QColor(0, 0, 255) << QColor(205, 205, 255);
    QTest::newRow("2") << 2 << "Pink" << QColor(255, 128, 255) << QColor(255, 230, 255);
    QTest::newRow("3") << 3 << "Yellow" << QColor(255, 255, 0) << QColor(255, 255, 205);
    QTest::newRow("4") << 4 << "Green" << QColor(0, 175, 0) << QColor(205, 239, 205);
    QTest::newRow("5") << 5 << "Orange" << QColor(255, 128, 0) << QColor(255, 230, 205);
    QTest::newRow("6") << 6 << "Black" << QColor(0, 0, 0) << QColor(205, 205, 205);
    QTest::newRow("7") << 7 << "Purple" << QColor(185, 0, 185) << QColor(241, 205, 241);
    QTest::newRow("8") << 8 << "Red" << QColor(255, 0, 0) << QColor(255, 205, 205);
    // Codes outside 1..8, including 0, give an empty name and an invalid colour.
    QTest::newRow("0") << 0 << "" << QColor() << QColor();
    QTest::newRow("9") << 9 << "" << QColor() << QColor();
    QTest::newRow("255") << 255 << "" << QColor() << QColor();
}

void TestCalendar::caregiverColourTable()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QFETCH(QColor, colour);
    QFETCH(QColor, lightened);
    QCOMPARE(CaregiverColourName(code), name);
    QCOMPARE(CaregiverColour(code), colour);
    // Lightening an invalid colour keeps it invalid; the rows fit each channel keeping 50/255 of
    // its distance from 255: 128 gives 255 − 127 × 50/255 ≈ 230.
    QCOMPARE(LightenColour(CaregiverColour(code)), lightened);
}

void TestCalendar::lightenColour_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("lightened");
    QTest::newRow("white") << QColor(255, 255, 255) << QColor(255, 255, 255);
    // Worked: 126 is 129 short of 255 and 255 − 129 × 50/255 ≈ 229.7, so 230; white is unchanged.
    QTest::newRow("accent") << QColor(126, 158, 255) << QColor(230, 236, 255);
    QTest::newRow("mixed") << QColor(10, 100, 200) << QColor(207, 225, 244);
}

void TestCalendar::lightenColour()
{
    QFETCH(QColor, colour);
    QFETCH(QColor, lightened);
    QCOMPARE(LightenColour(colour), lightened);
}

void TestCalendar::stripesFromSchedule_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("cg");
    QTest::addColumn<int>("split");
    QTest::addColumn<QColor>("stripe1");
    QTest::addColumn<QColor>("stripe2");
    // March 2026 with caregiver 1 blue and caregiver 2 pink.
    QTest::newRow("cg1 all day") << QDate(2026, 3, 10) << 1 << 96 << QColor() << Blue;
    QTest::newRow("cg2 all day") << QDate(2026, 3, 11) << 2 << 0 << QColor() << Pink;
    // With split 48 or above, caregiver 1's colour takes stripe 1 and caregiver 2's stripe 2.
    QTest::newRow("even split") << QDate(2026, 3, 12) << 3 << 48 << Blue << Pink;
    // Below 48 the order swaps, so split 47 puts pink first; 95 and 1 show the same rule at the
    // ends.
    QTest::newRow("cg1 47") << QDate(2026, 3, 13) << 3 << 47 << Pink << Blue;
    QTest::newRow("cg1 95") << QDate(2026, 3, 14) << 3 << 95 << Blue << Pink;
    QTest::newRow("cg1 1") << QDate(2026, 3, 15) << 3 << 1 << Pink << Blue;
    // Spill-over days in the March view keep their caregiver but paint the lightened colours.
    QTest::newRow("spill-over cg1") << QDate(2026, 4, 2) << 1 << 96 << QColor() << QColor(205, 205, 255);
    QTest::newRow("spill-over shared") << QDate(2026, 4, 3) << 3 << 20 << QColor(255, 230, 255)
                                       << QColor(205, 205, 255);
}

void TestCalendar::stripesFromSchedule()
{
    QFETCH(QDate, day);
    QFETCH(int, cg);
    QFETCH(int, split);
    QFETCH(QColor, stripe1);
    QFETCH(QColor, stripe2);
    test::TestEnv env;
    Fixture fx;
    AddDay(day, cg, split);
    // A second scheduled day shows the rows of one day don't spill onto others.
    AddDay(QDate(2026, 3, 20), 1, 96);   // another day keeps its own stripes
    SetCalendarMonth(3, 2026);
    QCOMPARE(fx.cal->DayStripeColour(day, 1), stripe1);
    QCOMPARE(fx.cal->DayStripeColour(day, 2), stripe2);
    // A day with no schedule row has no stripe.
    QVERIFY(!fx.cal->DayStripeColour(QDate(2026, 3, 21), 2).isValid());
    QCOMPARE(fx.cal->DayStripeColour(QDate(2026, 3, 20), 2), Blue);
    // Good colour codes raise no message at all.
    QVERIFY(env.prompter.records.isEmpty());
}

void TestCalendar::badColourCodePaintsNoStripeAndReportsOnce()
{
    test::TestEnv env;
    Fixture fx;
    // 12 has no colour in the table, while 3 is yellow; caregiver 1 therefore has no colour.
    SetPairCodes(12, 3);
    // Odd days go to caregiver 1 alone, even days are shared with split 30, so ten days hit the
    // bad code.
    for (int d = 1; d <= 20; ++d) AddDay(QDate(2026, 3, d), d % 2 ? 1 : 3, 30);
    AddDay(QDate(2026, 3, 25), 2, 0);
    SetCalendarMonth(3, 2026);
    // Ten failing days in one repaint still give a single message.
    QCOMPARE(CountMessages(env.prompter, QStringLiteral("QRV Error - SetColor Failed in PaintMonth")), 1);
    QCOMPARE(env.prompter.records.size(), 1);
    QVERIFY(!fx.cal->DayStripeColour(QDate(2026, 3, 1), 1).isValid());
    QVERIFY(!fx.cal->DayStripeColour(QDate(2026, 3, 1), 2).isValid());
    // A shared day keeps the good colour only: caregiver 2's larger share first.
    QCOMPARE(fx.cal->DayStripeColour(QDate(2026, 3, 2), 1), QColor(255, 255, 0));
    QVERIFY(!fx.cal->DayStripeColour(QDate(2026, 3, 2), 2).isValid());
    // A day of caregiver 2 alone shows its good colour in stripe 2.
    QCOMPARE(fx.cal->DayStripeColour(QDate(2026, 3, 25), 2), QColor(255, 255, 0));

    // A second repaint reports again, once.
    SetCalendarMonth(3, 2026);
    // The one-report limit is per repaint: the second paint adds exactly one more record.
    QCOMPARE(env.prompter.records.size(), 2);
}

void TestCalendar::missingPairReportedOncePerRepaint()
{
    test::TestEnv env;
    Fixture fx;
    // With no caregiver row, neither colour code can be read.
    Exec(QStringLiteral("DELETE FROM tblCGs"));
    for (int d = 1; d <= 10; ++d) AddDay(QDate(2026, 3, d), 1, 96);
    AddDay(QDate(2026, 3, 11), 3, 50);
    SetCalendarMonth(3, 2026);
    // The first and second colour failures are each reported once per repaint, in this order,
    // despite eleven scheduled days.
    QCOMPARE(env.prompter.messageTexts(),
             (QStringList{QStringLiteral("QRV Error - SetColor Failed in PaintMonth"),
                          QStringLiteral("QRV Error - SetColor2 Failed in PaintMonth")}));
    QVERIFY(!fx.cal->DayStripeColour(QDate(2026, 3, 1), 2).isValid());

    // No schedule rows in the month: nothing to report.
    env.prompter.records.clear();
    // May 2026's grid runs from 26 April and holds no schedule rows, so no colour is looked up and
    // nothing is reported.
    SetCalendarMonth(5, 2026);
    QVERIFY(env.prompter.records.isEmpty());
}

void TestCalendar::paintCGStripe()
{
    test::TestEnv env;
    Fixture fx;
    SetCalendarMonth(3, 2026);
    const QDate day(2026, 3, 9);
    // Code 1 paints caregiver 1's colour into stripe 2 only, leaving stripe 1 empty; code 2 does
    // the same with caregiver 2's colour.
    PaintCGStripe(day, 1);
    QVERIFY(!fx.cal->DayStripeColour(day, 1).isValid());
    QCOMPARE(fx.cal->DayStripeColour(day, 2), Blue);
    PaintCGStripe(day, 2);
    QCOMPARE(fx.cal->DayStripeColour(day, 2), Pink);
    PaintCGStripe(day, 3);   // no row: caregiver 1 first
    QCOMPARE(fx.cal->DayStripeColour(day, 1), Blue);
    QCOMPARE(fx.cal->DayStripeColour(day, 2), Pink);
    // With no schedule row the day is not a caregiver-1 minority day, so a shared code puts
    // caregiver 1 first.
    QVERIFY(!IsCG1MinorityDay(day));
    AddDay(day, 3, 47);
    // Split 47 makes caregiver 1 the minority, and the next shared paint swaps the stripes.
    QVERIFY(IsCG1MinorityDay(day));
    PaintCGStripe(day, 3);
    QCOMPARE(fx.cal->DayStripeColour(day, 1), Pink);
    QCOMPARE(fx.cal->DayStripeColour(day, 2), Blue);
    // Equal codes give two equal stripes.
    SetPairCodes(4, 4);
    PaintCGStripe(day, 3);
    QCOMPARE(fx.cal->DayStripeColour(day, 1), fx.cal->DayStripeColour(day, 2));

    // Code 0 clears without reading the pair, even when the pair is missing.
    Exec(QStringLiteral("DELETE FROM tblCGs"));
    // Code 0 clears both stripes and raises no message even though the pair is missing.
    PaintCGStripe(day, 0);
    QVERIFY(!fx.cal->DayStripeColour(day, 1).isValid());
    QVERIFY(!fx.cal->DayStripeColour(day, 2).isValid());
    QVERIFY(env.prompter.records.isEmpty());
    PaintCGStripe(day, 3);
    // A shared code with the pair missing reports both assignment failures and leaves stripe 1
    // empty.
    QCOMPARE(env.prompter.messageTexts(), (QStringList{QStringLiteral("QRV Error - Color Assignment Failed"),
                                                       QStringLiteral("QRV Error - Color22 Assignment Failed")}));
    QVERIFY(!fx.cal->DayStripeColour(day, 1).isValid());
}

// --- day texts ----------------------------------------------------------------------

void TestCalendar::crowdedDay()
{
    test::TestEnv env;
    Fixture fx;
    const QDate day(2026, 3, 17);
    AddContact(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("1980-03-17"));
    AddContact(QStringLiteral("Bo"), QStringLiteral("Kim"), QString(), QStringLiteral("2001-03-17"));
    AddToDo(QStringLiteral("Pay"), day, false);
    AddToDo(QStringLiteral("Call"), day, true);
    SetCalendarMonth(3, 2026);
    QCOMPARE(Lines(fx.cal, day), (QStringList{QStringLiteral("\u00BBAnn Lee"), QStringLiteral("\u00BBBo Kim"),
                                               QStringLiteral("\u00BBDone: Call")}));
    QCOMPARE(fx.cal->DayTextColour(day, 1), QColor(255, 0, 0));
    QCOMPARE(fx.cal->DayTextColour(day, 2), QColor(221, 0, 221));
    QCOMPARE(fx.cal->DayTextColour(day, 3), QColor(0, 0, 0));
    // More marks a day with an item that didn't fit in the three lines.
    QCOMPARE(fx.cal->DayMarker(day), int(MonthView::More));

    AddJournal(day);
    AddJournal(day);
    SetCalendarMonth(3, 2026);
    // Adding journal entries turns More into JournalAndMore.
    QCOMPARE(fx.cal->DayMarker(day), int(MonthView::JournalAndMore));
}

void TestCalendar::markerValues()
{
    test::TestEnv env;
    Fixture fx;
    const QDate twoItems(2026, 3, 3);
    AddEvent(QStringLiteral("One"), twoItems, true);
    AddEvent(QStringLiteral("Two"), twoItems, false);
    AddJournal(twoItems);
    const QDate onlyJournal(2026, 3, 4);
    AddJournal(onlyJournal);
    const QDate threeItems(2026, 3, 5);
    // Three events fill the three lines exactly.
    for (int i = 0; i < 3; ++i) AddEvent(QStringLiteral("E%1").arg(i), threeItems, true);
    SetCalendarMonth(3, 2026);
    // Both a public and a private event show, and the journal marker shows because nothing else
    // was left out.
    QCOMPARE(fx.cal->DayMarker(twoItems), int(MonthView::Journal));
    QCOMPARE(Lines(fx.cal, twoItems).mid(0, 2), (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
    QCOMPARE(fx.cal->DayMarker(onlyJournal), int(MonthView::Journal));
    // Three items in three lines leave nothing over, so no marker is shown.
    QCOMPARE(fx.cal->DayMarker(threeItems), int(MonthView::NoMarker));
    QCOMPARE(fx.cal->DayMarker(QDate(2026, 3, 6)), int(MonthView::NoMarker));
}

void TestCalendar::filterOffFreesLines_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("lines");
    const QString bd = QStringLiteral("\u00BBAnn Lee");
    const QString av = QStringLiteral("\u00BBBo Kim");
    const QString done = QStringLiteral("\u00BBDone: Call");
    const QString todo = QStringLiteral("\u00BBToDo: Pay");
    // Filter indices as the row names give them: 0 public events, 5 birthdays, 6 anniversaries, 2
    // completed, 3 incomplete, 4 stripes.
    QTest::newRow("public events off") << 0 << QStringList{bd, av, done};
    QTest::newRow("birthdays off") << 5 << QStringList{av, done, todo};
    QTest::newRow("anniversaries off") << 6 << QStringList{bd, done, todo};
    QTest::newRow("completed off") << 2 << QStringList{bd, av, todo};
    QTest::newRow("incomplete off") << 3 << QStringList{bd, av, done};
    QTest::newRow("stripes off") << 4 << QStringList{bd, av, done};
}

void TestCalendar::filterOffFreesLines()
{
    QFETCH(int, filter);
    QFETCH(QStringList, lines);
    test::TestEnv env;
    Fixture fx;
    const QDate day(2026, 3, 17);
    AddContact(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("1980-03-17"));
    AddContact(QStringLiteral("Bo"), QStringLiteral("Kim"), QString(), QStringLiteral("2001-03-17"));
    AddToDo(QStringLiteral("Pay"), day, false);
    AddToDo(QStringLiteral("Call"), day, true);
    AddEvent(QStringLiteral("Public"), day, true);
    AddEvent(QStringLiteral("Private"), day, false);
    AddDay(day, 1, 96);
    // Storing "0" turns that one filter off; the others stay at their default.
    SaveSetting(CalFilterKey(filter), QStringLiteral("0"));
    SetCalendarMonth(3, 2026);
    QCOMPARE(Lines(fx.cal, day), lines);
    // Every row still has more items than lines, so the More marker shows whichever filter is off.
    QCOMPARE(fx.cal->DayMarker(day), int(MonthView::More));
    // Only the stripes filter removes the caregiver stripe.
    QCOMPARE(fx.cal->DayStripeColour(day, 2).isValid(), filter != StripesFilter);
}

void TestCalendar::allFiltersOff()
{
    test::TestEnv env;
    Fixture fx;
    const QDate day(2026, 3, 17);
    AddContact(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("1980-03-17"));
    // Five events, public and private alternating, plus a birthday: all hidden once every filter
    // is off.
    for (int i = 0; i < 5; ++i) AddEvent(QStringLiteral("Ev%1").arg(i), day, i % 2);
    AddJournal(day);
    AddDay(day, 2, 0);
    for (int i = 0; i < CalFilterCount; ++i) SaveSetting(CalFilterKey(i), QStringLiteral("0"));
    SetCalendarMonth(3, 2026);
    // Every line is blank, and filtered items don't count toward More.
    QCOMPARE(Lines(fx.cal, day), (QStringList{QString(), QString(), QString()}));
    // The journal marker is not governed by any filter.
    QCOMPARE(fx.cal->DayMarker(day), int(MonthView::Journal));
    QVERIFY(!fx.cal->DayStripeColour(day, 2).isValid());
}

void TestCalendar::filterValuesReadOneWay_data()
{
    QTest::addColumn<QString>("stored"); // null: never saved
    QTest::addColumn<bool>("shown");
    // A filter never saved counts as shown.
    QTest::newRow("missing") << QString() << true;
    QTest::newRow("one") << "1" << true;
    // The rows fit a rule where a stored value shows only when it reads as the number 1, spaces
    // and a decimal point allowed.
    QTest::newRow("one as a decimal") << " 1.0 " << true;
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("another number") << "2" << false;
    QTest::newRow("minus one") << "-1" << false;
    QTest::newRow("words") << "abc" << false;
    // An empty value hides, unlike a value never saved.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("not a number") << "nan" << false;
}

// Every reader of the filters reads a value the same way: the month view, the
// filter dialog's boxes and the day-caregiver commands' stripe test.
void TestCalendar::filterValuesReadOneWay()
{
    QFETCH(QString, stored);
    QFETCH(bool, shown);
    test::TestEnv env;
    Fixture fx;
    const QDate day(2026, 3, 17);
    AddEvent(QStringLiteral("Ev"), day, true);
    AddDay(day, 1, 96);
    // The same stored value goes to both filters, so texts and stripes can be checked together.
    for (int filter : {int(PublicEventsFilter), int(StripesFilter)}) {
        if (stored.isNull())
            DeleteSetting(CalFilterKey(filter));
        else
            SaveSetting(CalFilterKey(filter), stored);
    }
    SetCalendarMonth(3, 2026);
    QCOMPARE(fx.cal->DayText(day, 1), shown ? QStringLiteral("Ev") : QString());
    QCOMPARE(fx.cal->DayStripeColour(day, 2).isValid(), shown);
    QCOMPARE(CalFilterOn(PublicEventsFilter), shown);
    QCOMPARE(StripeFilterOn(), shown);
    // A new dialog reads the stored values into its boxes at construction.
    frmCalendarFilter dlg(&fx.window);
    QCOMPARE(dlg.ckCalFilter[PublicEventsFilter]->isChecked(), shown);
    QCOMPARE(dlg.ckCalFilter[StripesFilter]->isChecked(), shown);
}

void TestCalendar::spillOverDaysAreGrey()
{
    test::TestEnv env;
    Fixture fx;
    // August 2026 shows 26..31 July and 1..5 September.
    AddContact(QStringLiteral("Jul"), QStringLiteral("Born"), QStringLiteral("1990-07-28"));
    AddContact(QStringLiteral("Sep"), QStringLiteral("Born"), QStringLiteral("1990-09-03"));
    AddContact(QStringLiteral("Aug"), QStringLiteral("Born"), QStringLiteral("1990-08-09"));
    // 20 July falls before the 26th, so it is outside the shown range and must appear nowhere.
    AddContact(QStringLiteral("Not"), QStringLiteral("Shown"), QStringLiteral("1990-07-20"));
    AddEvent(QStringLiteral("Next month"), QDate(2026, 9, 4), true);
    for (int i = 0; i < 4; ++i) AddToDo(QStringLiteral("T%1").arg(i), QDate(2026, 9, 5), false);
    SetCalendarMonth(8, 2026);
    QCOMPARE(fx.cal->DayText(QDate(2026, 7, 28), 1), QStringLiteral("\u00BBJul Born"));
    QCOMPARE(fx.cal->DayTextColour(QDate(2026, 7, 28), 1), Grey);
    QCOMPARE(fx.cal->DayText(QDate(2026, 9, 3), 1), QStringLiteral("\u00BBSep Born"));
    QCOMPARE(fx.cal->DayTextColour(QDate(2026, 9, 3), 1), Grey);
    QCOMPARE(fx.cal->DayText(QDate(2026, 8, 9), 1), QStringLiteral("\u00BBAug Born"));
    // A birthday inside the month keeps its red; those on spill-over days take grey.
    QCOMPARE(fx.cal->DayTextColour(QDate(2026, 8, 9), 1), QColor(255, 0, 0));
    QCOMPARE(fx.cal->DayText(QDate(2026, 9, 4), 1), QStringLiteral("Next month"));
    QCOMPARE(fx.cal->DayTextColour(QDate(2026, 9, 4), 1), Grey);
    QCOMPARE(fx.cal->DayMarker(QDate(2026, 9, 5)), int(MonthView::More));
    for (QDate d = QDate(2026, 7, 26); d <= QDate(2026, 9, 5); d = d.addDays(1))
        QVERIFY(!Lines(fx.cal, d).contains(QStringLiteral("\u00BBNot Shown")));
}

void TestCalendar::yearlyDatesAcrossTheYearTurn()
{
    test::TestEnv env;
    Fixture fx;
    // January 2026 shows 28..31 December 2025; December 2026 shows 1..2 January 2027.
    AddContact(QStringLiteral("New"), QStringLiteral("Year"), QString(), QStringLiteral("1999-12-30"));
    AddContact(QStringLiteral("Jan"), QStringLiteral("Two"), QStringLiteral("1999-01-02"));
    // Yearly dates match the year of each shown day, so 30 December is found in 2025 for the
    // January 2026 view.
    SetCalendarMonth(1, 2026);
    QCOMPARE(fx.cal->DayText(QDate(2025, 12, 30), 1), QStringLiteral("\u00BBNew Year"));
    QCOMPARE(fx.cal->DayText(QDate(2026, 1, 2), 1), QStringLiteral("\u00BBJan Two"));
    SetCalendarMonth(12, 2026);
    // In the December view the same 2 January birthday shows on 2 January 2027.
    QCOMPARE(fx.cal->DayText(QDate(2027, 1, 2), 1), QStringLiteral("\u00BBJan Two"));
    QCOMPARE(fx.cal->DayText(QDate(2026, 12, 30), 1), QStringLiteral("\u00BBNew Year"));
    // Inside its own month the anniversary keeps its magenta.
    QCOMPARE(fx.cal->DayTextColour(QDate(2026, 12, 30), 1), QColor(221, 0, 221));
}

void TestCalendar::leapDayInACommonYear()
{
    test::TestEnv env;
    Fixture fx;
    AddContact(QStringLiteral("Leap"), QStringLiteral("Day"), QStringLiteral("2000-02-29"));
    SetCalendarMonth(2, 2023);
    // In a common year a 29 February birthday shows on 28 February.
    QCOMPARE(fx.cal->DayText(QDate(2023, 2, 28), 1), QStringLiteral("\u00BBLeap Day"));
    SetCalendarMonth(3, 2023);   // 26..28 February shown before March
    QCOMPARE(fx.cal->DayText(QDate(2023, 2, 28), 1), QStringLiteral("\u00BBLeap Day"));
    SetCalendarMonth(2, 2024);
    QCOMPARE(fx.cal->DayText(QDate(2024, 2, 29), 1), QStringLiteral("\u00BBLeap Day"));
    // In a leap year it shows on the 29th only, and the 28th stays empty.
    QCOMPARE(fx.cal->DayText(QDate(2024, 2, 28), 1), QString());
}

void TestCalendar::freeAlarmsNeverShow()
{
    test::TestEnv env;
    Fixture fx;
    const QDate day(2026, 3, 9);
    // Alarm-only events are left out whether public or private.
    AddEvent(QStringLiteral("Alarm only"), day, true, true);
    AddEvent(QStringLiteral("Private alarm"), day, false, true);
    // A stored name with a time prefix is shown as stored.
    AddEvent(QStringLiteral("<9:00a>Caregiver 2"), day, true);
    AddToDo(QStringLiteral("Undated"), QDate(2099, 1, 1), false);
    SetCalendarMonth(3, 2026);
    QCOMPARE(Lines(fx.cal, day), (QStringList{QStringLiteral("<9:00a>Caregiver 2"), QString(), QString()}));
    // Left-out alarms don't count toward More.
    QCOMPARE(fx.cal->DayMarker(day), int(MonthView::NoMarker));
}

void TestCalendar::crowdedDayIsStable()
{
    test::TestEnv env;
    Fixture fx;
    const QDate day(2026, 3, 12);
    const QStringList names{QStringLiteral("zeta"), QStringLiteral("alpha"), QStringLiteral("mid"),
                            QStringLiteral("beta"), QStringLiteral("omega")};
    // Events go in out of alphabetical order to show the lines don't sort them.
    for (const QString& n : names) AddEvent(n, day, true);
    AddContact(QStringLiteral("Zed"), QStringLiteral("Z"), QStringLiteral("1970-03-12"));
    AddContact(QStringLiteral("Abe"), QStringLiteral("A"), QStringLiteral("1971-03-12"));
    SetCalendarMonth(3, 2026);
    const QStringList first = Lines(fx.cal, day);
    // Birthdays come before events, each kind in the order it was added: Zed before Abe, then
    // zeta.
    QCOMPARE(first,
             (QStringList{QStringLiteral("\u00BBZed Z"), QStringLiteral("\u00BBAbe A"), QStringLiteral("zeta")}));
    // Another repaint shows the same lines.
    SetCalendarMonth(4, 2026);
    SetCalendarMonth(3, 2026);
    QCOMPARE(Lines(fx.cal, day), first);
}

void TestCalendar::blankLineCountsAsFree()
{
    test::TestEnv env;
    Fixture fx;
    const QDate day(2026, 3, 12);
    AddEvent(QStringLiteral("Event"), day, true);
    SetCalendarMonth(3, 2026);
    // Lines are set by hand after RefreshLayout to show how BuildMonthDayTexts treats lines
    // already holding text.
    fx.cal->RefreshLayout();
    fx.cal->SetDayText(day, 1, QStringLiteral("   "));
    fx.cal->SetDayText(day, 2, QStringLiteral("kept"));
    BuildMonthDayTexts();
    QCOMPARE(Lines(fx.cal, day), (QStringList{QStringLiteral("Event"), QStringLiteral("kept"), QString()}));
}

void TestCalendar::storedTextsArePassedUnchanged()
{
    test::TestEnv env;
    Fixture fx;
    const QDate day(2026, 3, 24);
    AddEvent(QStringLiteral("Tom && Jerry's <b>\"show\"</b>"), day, true);
    AddToDo(QStringLiteral("R&D <i>'x'</i>"), day, false);
    // A contact with no first name still gets the separating space, giving "» O'Neil & <Co>".
    AddContact(QString(), QStringLiteral("O'Neil & <Co>"), QStringLiteral("1960-03-24"));
    SetCalendarMonth(3, 2026);
    // Ampersands, quotes and tags reach the lines as stored, with no escaping or markup handling.
    QCOMPARE(Lines(fx.cal, day), (QStringList{QStringLiteral("\u00BB O'Neil & <Co>"),
                                               QStringLiteral("\u00BBToDo: R&D <i>'x'</i>"),
                                               QStringLiteral("Tom && Jerry's <b>\"show\"</b>")}));
    // PassThrough returns its text unchanged, doubled ampersands included.
    QCOMPARE(PassThrough(QStringLiteral("a&&b")), QStringLiteral("a&&b"));
}

// --- filter dialog -------------------------------------------------------------------

void TestCalendar::filterDialogFirstUse()
{
    test::TestEnv env;
    Fixture fx;
    fx.show(3, 2026);
    bool opened = false;
    // Runs in place of the filter dialog's modal loop; no filter settings exist yet.
    SetModalRunner([&](QDialog& d) {
        auto& dlg = dynamic_cast<frmCalendarFilter&>(d);
        opened = true;
        // QVERIFY and QCOMPARE return from the enclosing function, which here must return an int;
        // the void lambda gives them one to return from.
        [&] {
            QVERIFY(!fx.tmrAlarms->isActive());
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Calendar Filter"));
            QCOMPARE(dlg.ckCalFilter[4]->text(), QStringLiteral("Custody Schedule (Colored Stripes)"));
            QVERIFY(dlg.ckCalFilter[4]->y() < dlg.ckCalFilter[0]->y());
            for (QCheckBox* box : dlg.ckCalFilter) QVERIFY(box->isChecked());
        }();
        // OK is clicked even if a check failed, so the dialog always closes.
        dlg.cmdOK->click();
        return int(dlg.result());
    });
    ShowCalendarFilter(&fx.window);
    QVERIFY(opened);
    // On first use OK saves "1" for every filter, and the alarm timer is on again.
    for (int i = 0; i < CalFilterCount; ++i) QCOMPARE(GetSetting(CalFilterKey(i)), QStringLiteral("1"));
    QVERIFY(fx.tmrAlarms->isActive());
}

void TestCalendar::filterDialogNoneThenOk()
{
    test::TestEnv env;
    Fixture fx;
    const QDate day(2026, 3, 17);
    AddEvent(QStringLiteral("Ev"), day, true);
    AddJournal(day);
    AddDay(day, 1, 96);
    fx.show(3, 2026);
    QCOMPARE(fx.cal->DayText(day, 1), QStringLiteral("Ev"));
    fx.percentCalls = 0;
    {
        // Built without a modal run; its buttons act directly and the dialog is gone at the
        // closing brace.
        frmCalendarFilter dlg(&fx.window);
        dlg.cmdShowNone->click();
        dlg.cmdOK->click();
    }
    // Show None then OK stores "0" for every filter.
    for (int i = 0; i < CalFilterCount; ++i) QCOMPARE(GetSetting(CalFilterKey(i)), QStringLiteral("0"));
    // Saving the filters repaints the month once.
    QCOMPARE(fx.percentCalls, 1);
    QCOMPARE(fx.cal->DayText(day, 1), QString());
    QVERIFY(!fx.cal->DayStripeColour(day, 2).isValid());
    // The journal marker still shows when every filter is off.
    QCOMPARE(fx.cal->DayMarker(day), int(MonthView::Journal));

    // A dialog opened later reads the saved zeros back.
    frmCalendarFilter again(&fx.window);
    for (QCheckBox* box : again.ckCalFilter) QVERIFY(!box->isChecked());
}

void TestCalendar::filterDialogCancelSavesNothing()
{
    test::TestEnv env;
    Fixture fx;
    fx.show(3, 2026);
    // Filter 2 starts at "0" so the check can see Cancel keep it.
    SaveSetting(CalFilterKey(2), QStringLiteral("0"));
    fx.percentCalls = 0;
    {
        frmCalendarFilter dlg(&fx.window);
        QVERIFY(!dlg.ckCalFilter[2]->isChecked());
        // Show All only ticks the boxes; Cancel afterwards saves none of it.
        dlg.cmdShowAll->click();
        dlg.cmdCancel->click();
        QVERIFY(fx.tmrAlarms->isActive());
    }
    {
        frmCalendarFilter dlg(&fx.window);
        dlg.show();
        // An unchecked box closed through the close box is not saved: filter 5 stays unset.
        dlg.ckCalFilter[5]->setChecked(false);
        dlg.close();   // the close box is Cancel
        QVERIFY(fx.tmrAlarms->isActive());
    }
    QCOMPARE(GetSetting(CalFilterKey(2)), QStringLiteral("0"));
    QVERIFY(!HasSetting(CalFilterKey(5)));
    // Neither closing path repaints the month.
    QCOMPARE(fx.percentCalls, 0);
}

// Opened from the daily events dialog, the filter and the caregiver setup still
// centre over the main window.
void TestCalendar::dialogsOpenOverTheMainWindow()
{
    test::TestEnv env;
    Fixture fx;
    fx.window.setGeometry(100, 100, 1000, 760);
    fx.window.show();
    // A second dialog away from the window's centre acts as the parent the daily events dialog
    // would be.
    QDialog other(&fx.window);
    other.setGeometry(700, 600, 200, 120);
    other.show();
    const QPoint middle = fx.window.frameGeometry().center();
    // Centres within 2 pixels, summed over x and y, count as the same.
    auto near = [&](const QWidget& w) { return (w.frameGeometry().center() - middle).manhattanLength() <= 2; };
    {
        frmCalendarFilter dlg(&other);
        // The filter dialog is checked right after construction, before any show.
        QVERIFY(near(dlg));
    }
    {
        frmCaregiverSetup2 dlg(&other);
        // The caregiver setup is shown before its position is checked.
        dlg.show();
        QVERIFY(near(dlg));
        dlg.close();
    }
}

// --- picture ---------------------------------------------------------------------------

// The painted month agrees with the day model: stripe pixels in each caregiver's
// colour (both halves of a shared day), none on a day without a caregiver, and the
// day numbers drawn in their colour. The picture is kept for a look by eye.
void TestCalendar::screenshot()
{
    test::TestEnv env;
    Fixture fx;
    fx.cal->resize(980, 700);
    // Caregiver 1 gets code 1 (blue) and caregiver 2 code 5 (orange).
    SetPairCodes(1, 5);
    for (int d = 1; d <= 31; ++d) {
        const QDate day(2026, 3, d);
        // Days 3, 10, 17, 24 and 31 are shared, split 60 before the 15th and 30 after. The other
        // days go by week: day 2 gives 2/7 = 0, so caregiver 1; day 9 gives 1, so caregiver 2.
        if (d % 7 == 3) AddDay(day, 3, d < 15 ? 60 : 30);
        else AddDay(day, (d / 7) % 2 ? 2 : 1, (d / 7) % 2 ? 0 : 96);
    }
    // 2 April gets a row but 1 April none, so 1 April is the stripe-free spill-over day.
    AddDay(QDate(2026, 4, 2), 1, 96);
    AddContact(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("1980-03-17"));
    AddContact(QStringLiteral("Bo"), QStringLiteral("Kim"), QString(), QStringLiteral("2001-03-17"));
    AddToDo(QStringLiteral("Pay rent"), QDate(2026, 3, 17), false);
    AddToDo(QStringLiteral("Dentist"), QDate(2026, 3, 17), true);
    AddEvent(QStringLiteral("<6:00p>Caregiver 2"), QDate(2026, 3, 6), true);
    AddEvent(QStringLiteral("Tom && Jerry <b>show</b>"), QDate(2026, 3, 10), false);
    AddEvent(QStringLiteral("School play"), QDate(2026, 4, 3), true);
    AddJournal(QDate(2026, 3, 17));
    AddJournal(QDate(2026, 3, 4));
    fx.show(3, 2026, 10);
    // The widget is painted into an image, so the colour checks below read painted pixels rather
    // than the model.
    const QImage shot = fx.cal->grab().toImage();
    QVERIFY(!shot.isNull());
    // Kept for a look by eye only when asked for: a run leaves nothing behind.
    const QString shotDir = qEnvironmentVariable("KV2_SCREENSHOT_DIR");
    // The image is written only when KV2_SCREENSHOT_DIR is set, and a failed save fails the test.
    if (!shotDir.isEmpty()) QVERIFY(shot.save(QDir(shotDir).filePath(QStringLiteral("calendar_month.png"))));

    // A point in a day's stripe band, a quarter or three quarters across the cell.
    auto stripePixel = [&](const QDate& d, bool right) {
        const QRect r = fx.cal->DayRect(d);
        // Samples 3 pixels above the cell's bottom; a cell 140 wide starting at x 0 is sampled at
        // x 35 or x 105.
        return shot.pixelColor(r.left() + r.width() * (right ? 3 : 1) / 4, r.bottom() - 3);
    };
    // 2 March is caregiver 1's alone, 9 March caregiver 2's, 10 March shared; 1 April has no row.
    const QDate cg1Day(2026, 3, 2), cg2Day(2026, 3, 9), shared(2026, 3, 10), none(2026, 4, 1);
    QCOMPARE(stripePixel(cg1Day, false), CaregiverColour(1));
    QCOMPARE(stripePixel(cg1Day, true), CaregiverColour(1));
    QCOMPARE(stripePixel(cg2Day, false), CaregiverColour(5));
    // On a shared day the left sample shows stripe 1's colour and the right sample stripe 2's.
    QCOMPARE(stripePixel(shared, false), fx.cal->DayStripeColour(shared, 1));
    QCOMPARE(stripePixel(shared, true), fx.cal->DayStripeColour(shared, 2));
    QVERIFY(fx.cal->DayStripeColour(shared, 1) != fx.cal->DayStripeColour(shared, 2));
    QVERIFY(!fx.cal->DayStripeColour(none, 1).isValid());
    // With no stripe the band shows the cell's white background.
    QCOMPARE(stripePixel(none, false), QColor(Qt::white));

    // The day numbers: pixels of the month's navy in a day of the month, none in a
    // spill-over day, which shows its own grey.
    auto numberPixels = [&](const QDate& d, const QColor& c) {
        const QRect r = fx.cal->DayRect(d);
        int n = 0;
        // Scans the top quarter of the cell's right half, where the day number is drawn.
        for (int y = r.top(); y < r.top() + r.height() / 4; ++y)
            for (int x = r.left() + r.width() / 2; x < r.right(); ++x)
                if (shot.pixelColor(x, y) == c) ++n;
        return n;
    };
    const QColor grey = fx.cal->DayNumberColour(none);
    // The grey of a spill-over day must be a real colour other than navy, or the pixel counts
    // below could not tell them apart.
    QVERIFY(grey.isValid() && grey != Navy);
    QCOMPARE(fx.cal->DayNumberColour(cg1Day), Navy);
    QVERIFY(numberPixels(cg1Day, Navy) > 0);
    QCOMPARE(numberPixels(cg1Day, grey), 0);
    QVERIFY(numberPixels(none, grey) > 0);
    QCOMPARE(numberPixels(none, Navy), 0);
}

// QTEST_MAIN creates the application object and runs every private slot in declaration order.
QTEST_MAIN(TestCalendar)
#include "tst_calendar.moc"

// The main window driven in-process: its set-up behind a splash, the six modes by
// button, menu and function key, the screens' loaders and the layouts it applies.
#include "fakes.h"
#include "requires.h"
#include "loadedmain.h"
#include "modalscript.h"

#include "core/db.h"
#include "core/formats.h"
#include "core/frmSplash.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMain.h"
#include "widgets/FramePanel.h"
#include "widgets/Grid.h"
#include "widgets/HoverButton.h"
#include "widgets/MonthView.h"
#include "widgets/ThreeMonthCalendar.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

using kv::frmMain;
using kv::Grid;

namespace {

using Loaded = kv::test::LoadedMain;

// Runs one SQL statement with its bound values through kv::WriteData under the label "test" and
// passes back WriteData's result, so callers wrap it in QVERIFY and a failed seed stops the slot
// before any window is built.
bool Run(const QString& sql, const QVariantList& params = {})
{
    return kv::WriteData(QStringLiteral("test"), [&](kv::Writer& wr) { wr.exec(sql, params); });
}

// Shows the window and waits for its first activation (placement, saved mode).
bool ShowAndActivate(frmMain& w)
{
    // show() only queues the window; the saved placement and the saved mode are applied later,
    // when the window is first activated.
    w.show();
    // qWaitFor keeps processing events until the flag clears or its default timeout of five
    // seconds runs out. It returns false on a timeout, which makes the caller's QVERIFY fail.
    return QTest::qWaitFor([&] { return !w.FirstActivationPending; });
}

// Counts the mode frames that are visible relative to the window and writes the last visible index
// into *which. When no frame shows, *which is left untouched, which is why callers start it at -1.
// isVisibleTo ignores whether the window itself is shown, so this also works before show().
int VisibleFrames(const frmMain& w, int* which)
{
    // Callers expect exactly one frame after any switch; a count of 2 would mean a switch left the
    // old frame showing.
    int n = 0;
    for (int m = 0; m < frmMain::ModeCount; ++m)
        if (w.aaTabFrame[m]->isVisibleTo(const_cast<frmMain*>(&w))) {
            ++n;
            *which = m;
        }
    // For example, after a switch to mode 3 this returns 1 with *which set to 3.
    return n;
}

// Returns, in ascending order, the modes whose Edit menu's menu action is visible. The switch
// checks compare the result with the one-element list {mode}.
QList<int> VisibleEditMenus(const frmMain& w)
{
    QList<int> out;
    for (int m = 0; m < frmMain::ModeCount; ++m)
        if (w.EditMenu(m)->menuAction()->isVisible()) out << m;
    return out;
}

// Returns the indexes of the checked mode buttons, in ascending order. The mode buttons act as one
// pressed-at-a-time set, so the checks expect exactly one.
QList<int> PressedButtons(const frmMain& w)
{
    QList<int> out;
    // Uses the same 0..ModeCount-1 indexing as aaTabFrame and EditMenu, so the three helpers'
    // results can be compared with a single mode number.
    for (int m = 0; m < frmMain::ModeCount; ++m)
        if (w.cmdMode[m]->isChecked()) out << m;
    return out;
}

// Holds the status-bar names indexed by mode number, so mode 2 reads "Current Mode: To-Do List".
// The order has to match the window's mode numbering and the function keys in switchingModes.
const QString Modes[] = {QStringLiteral("Calendar"),     QStringLiteral("Journal"),
                         QStringLiteral("To-Do List"),   QStringLiteral("Address Book"),
                         QStringLiteral("Child Info"),   QStringLiteral("Print Reports")};

} // namespace

// Each slot builds its own kv::test::TestEnv and only then its LoadedMain. Any setting, clock
// value or row the slot writes in between is therefore in place when the window's set-up reads it.
// The slots that touch focus, shortcuts or placement also show and activate the window first.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // What the checks below lean on, named by package when it is missing.
    void initTestCase()
    {
        // The small-font and menu-date checks measure text in that font family. Without the file
        // the whole run is skipped, and the message names the package to install.
        KV_REQUIRE_FILE("/usr/share/wine/fonts/tahoma.ttf", "fonts-wine");
    }
    void setUpPreparesEveryScreen();
    void captionNamesTheDataFileFromTheCommandLine();
    void toolTipsOffLeaveOnlyOtherControlsTips();
    // Each _data slot fills a table of named rows. QtTest runs the slot of the same name once per
    // row, and that slot reads the row with QFETCH.
    void smallFontSetting_data();
    void smallFontSetting();
    void reportDatesStartAMonthBack();
    void reportDatePopupsStartOnSunday();
    void gridsGetTheirColumns();
    void mileageHeaderFollowsTheUnit_data();
    void mileageHeaderFollowsTheUnit();
    void toDoFilterOfWrongFormReadsAsIncomplete_data();
    void toDoFilterOfWrongFormReadsAsIncomplete();
    void firstActivationShowsTheSavedMode_data();
    void firstActivationShowsTheSavedMode();
    void placementMeasuresTheWholeScreen();
    void placementOfWrongFormReadsAsDefaults();
    void bringToFrontRestoresAMinimisedWindow_data();
    void bringToFrontRestoresAMinimisedWindow();
    void switchingModes_data();
    void switchingModes();
    void walkThroughAllSixModes();
    void thePressedModeDoesNothing_data();
    void thePressedModeDoesNothing();
    void hiddenEditMenuKeysDoNotFire();
    void journalOpensOnTheMonthViewsDay();
    void addressBookLoadsMoreThan255Contacts();
    void toDoListFollowsItsFilter();
    void toDoListAppliesTheSavedSort_data();
    void toDoListAppliesTheSavedSort();
    void pendingToDoEditFindsItsRowBeyond255();
    void pendingToDoEditStaysWhenFilteredOut();
    void toDoFilterTakesAnyNonZeroAsCompleted();
    void childTabsSortAndSaveOnSwitch();
    void savingAChildIsOneTransaction();
    void printReportsListsChildrenAndContacts();
    void reportOptionsEnableTheirLists();
    void layoutFollowsResizeAndModeSwitch();
    void gridsScrollSidewaysOnlyWhenColumnsOverflow_data();
    void gridsScrollSidewaysOnlyWhenColumnsOverflow();
    void toDoColumnWidthsSavedAsRatios();
    void toDoWidthSettingsOfWrongFormReadAsUnsaved();
    void alarmTimerRefreshesEveryFourthTick();
    void menuDateShowsWholeInsideTheWindow();
};

void TestMainWindow::setUpPreparesEveryScreen()
{
    // The environment comes first so that the fake clock, screen and settings exist before
    // LoadedMain constructs the window.
    kv::test::TestEnv env;
    // LoadedMain builds the window together with its splash. The checks below show that the splash
    // has reached its last caption and is closed by the time construction returns.
    Loaded m;
    frmMain& w = m.w;

    // The set-up's share of the splash: 80 advances, its last caption, then closed.
    QCOMPARE(m.splash.Value(), 80);
    // The set-up's last step is the reports screen, so its caption is the one the splash is left
    // with.
    QCOMPARE(m.splash.Caption(), QStringLiteral("Setting up reports tool"));
    QVERIFY(!m.splash.isVisible());

    QCOMPARE(w.windowTitle(), QStringLiteral("Kestrava 2"));
    // The default test clock reads 14 December 2026, 09:30. The date item, the date and time
    // panels and the month view below all reflect that moment.
    QCOMPARE(w.MenuTodayDate, QDate(2026, 12, 14));
    QCOMPARE(w.mnuToday->text(), QStringLiteral("Today is ") + kv::LongDate(QDate(2026, 12, 14)));
    // The date item is a label placed in the menu bar's top-right corner rather than a menu of its
    // own.
    QCOMPARE(w.menuBar()->cornerWidget(Qt::TopRightCorner), static_cast<QWidget*>(w.mnuToday));
    // Plain text format keeps any characters in the caption from being read as markup. The panels
    // and the child's name label are checked the same way.
    QCOMPARE(w.mnuToday->textFormat(), Qt::PlainText);

    // The four panels, in order, found by key.
    const QStringList keys = {QStringLiteral("stMsg"), QStringLiteral("Percent"), QStringLiteral("stDate"),
                              QStringLiteral("stTime")};
    // FindDirectChildrenOnly keeps labels nested inside other status-bar children out of the list.
    // The comparison relies on the order in which the four panels were created.
    QList<QLabel*> inBar = w.vbalStatusBar1->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    QStringList order;
    for (QLabel* l : inBar) order << l->objectName();
    QCOMPARE(order, keys);
    for (const QString& k : keys) QCOMPARE(w.Panel(k)->textFormat(), Qt::PlainText);
    QCOMPARE(w.PanelText(QStringLiteral("stMsg")), QString());
    QCOMPARE(w.PanelText(QStringLiteral("Percent")), QString());
    // The date panel uses a day-month-year form with a two-digit year, so 14 December 2026 reads
    // 14-Dec-26.
    QCOMPARE(w.PanelText(QStringLiteral("stDate")), QStringLiteral("14-Dec-26"));
    // The time panel uses a twelve-hour clock with a leading zero, so 09:30 reads 09:30 AM.
    QCOMPARE(w.PanelText(QStringLiteral("stTime")), QStringLiteral("09:30 AM"));
    // Minimum widths as the panels are empty: 170 for the message, 64 for the others.
    QCOMPARE(w.Panel(QStringLiteral("stMsg"))->minimumSizeHint().width(), 170);
    // The same 64-pixel minimum is expected of the date and time panels, but only the Percent
    // panel is measured here.
    QCOMPARE(w.Panel(QStringLiteral("Percent"))->minimumSizeHint().width(), 64);

    // Nothing shows a mode before the first activation.
    QVERIFY(w.FirstActivationPending);
    int which = -1;
    // No frame is visible, so which stays at its starting -1.
    QCOMPARE(VisibleFrames(w, &which), 0);
    QVERIFY(PressedButtons(w).isEmpty());
    QVERIFY(VisibleEditMenus(w).isEmpty());

    // The month view shows today.
    QCOMPARE(w.ctCal->SelectedDate(), QDate(2026, 12, 14));
    QCOMPARE(w.ctCal->AccentColour(), QColor(230, 236, 255));
    // kv::ShownMonth and kv::ShownYear are globals that follow the month the view shows, here
    // December 2026.
    QCOMPARE(kv::ShownMonth, 12);
    QCOMPARE(kv::ShownYear, 2026);
    // The month button shows the three-letter month name.
    QCOMPARE(w.cmdMonth->text(), QStringLiteral("Dec"));
    QCOMPARE(w.cmdYear->text(), QStringLiteral(" 2026")); // with its leading blank

    // No child stored: only the prompt to add one.
    QCOMPARE(w.tabChildren->count(), 0);
    QVERIFY(w.frameChildInfo->isHidden());

    // The Print Reports screen's defaults.
    QCOMPARE(w.cmdPrintWhichMonth->text(), QStringLiteral("Dec"));
    QCOMPARE(w.cmdPrintWhichYear->text(), QStringLiteral("2026")); // no blank, unlike cmdYear
    // The year list runs from 1950 to 2049, which is 2049 - 1950 + 1 = 100 entries, independent of
    // today's date.
    QCOMPARE(w.cboRepYear->count(), 100);
    QCOMPARE(w.cboRepYear->itemText(0), QStringLiteral("1950"));
    QCOMPARE(w.cboRepYear->itemText(99), QStringLiteral("2049"));
    // Address book option 0 is the default choice. It enables the detail sort and disables the
    // table sort and the contact box; reportOptionsEnableTheirLists shows the other options
    // flipping these.
    QVERIFY(w.optAddressBookPrintFilter[0]->isChecked());
    QVERIFY(w.cboDetailSort->isEnabled());
    QVERIFY(!w.cboTableSort->isEnabled());
    QVERIFY(!w.cboPrintAddress->isEnabled());
    // The contact box keeps its placeholder as the current text even while it is disabled.
    QCOMPARE(w.cboPrintAddress->currentText(), QStringLiteral("[Select Contact]"));
    QCOMPARE(w.cboToDoSort->currentText(), QStringLiteral("[Sort By]"));
    // Of the to-do print filters only the second check box starts checked.
    QVERIFY(w.ckToDoPrintFilter[1]->isChecked());
    QVERIFY(!w.ckToDoPrintFilter[0]->isChecked());
    QVERIFY(w.optJournalPrintFilter[0]->isChecked());
    // Journal option 0 leaves both the expense and the mileage boxes checked and enabled.
    QVERIFY(w.ckIncExp->isChecked() && w.ckIncExp->isEnabled());
    QVERIFY(w.ckIncMiles->isChecked() && w.ckIncMiles->isEnabled());
    for (QCheckBox* c : w.ckCalPrintFilter) QVERIFY(c->isChecked());
    QCOMPARE(w.picJournalRep->BodyColour(), QColor(250, 250, 246));
    QCOMPARE(w.frameLeftTop->BodyColour(), QColor(250, 250, 246));
    // The customer-info frame takes the right frame's body colour instead of a fixed value.
    QCOMPARE(w.frameCustInfo->BodyColour(), w.frameRight->BodyColour());

    // The to-do filter: its stored index, selected without loading or saving.
    QCOMPARE(w.cboTodoFilter->currentIndex(), 0);
    // The set-up only selects the filter entry; it loads no to-do rows.
    QCOMPARE(w.grdToDo->rowCount(), 0);
    QVERIFY(!kv::HasSetting(QStringLiteral("ToDoFilter")));

    QVERIFY(w.tmrAlarms->isActive());
    // A 3000 ms tick that refreshes on every fourth call (alarmTimerRefreshesEveryFourthTick)
    // updates the date panels about every 12 seconds.
    QCOMPARE(w.tmrAlarms->interval(), 3000);
    // 710 x 600 pixels is 10650 x 9000 twips at 15 twips a pixel.
    QCOMPARE(w.minimumSize(), QSize(710, 600));
}

void TestMainWindow::captionNamesTheDataFileFromTheCommandLine()
{
    kv::test::TestEnv env;
    // The flag is set before the window is built because the caption is composed during set-up.
    kv::DataFilePathFromCommandLine = true;
    Loaded m;
    // When the data file comes from the command line, the title gains " - " and the file's name.
    QCOMPARE(m.w.windowTitle(), QStringLiteral("Kestrava 2 - kvb2"));
}

void TestMainWindow::toolTipsOffLeaveOnlyOtherControlsTips()
{
    kv::test::TestEnv env;
    // The setting has to be in place before construction, because tool tips are assigned during
    // set-up.
    kv::ShowToolTips = false;
    Loaded m;
    // findChildren searches at any depth, so every push button in the window must have an empty
    // tip. QVERIFY2 names the failing button's objectName.
    for (QPushButton* b : m.w.findChildren<QPushButton*>()) QVERIFY2(b->toolTip().isEmpty(), qPrintable(b->objectName()));
    // The filter box keeps its own tip even with tool tips turned off, so the setting clears only
    // the buttons' tips.
    QCOMPARE(m.w.cboTodoFilter->toolTip(), QStringLiteral("Select which to-do items are shown"));
}

void TestMainWindow::smallFontSetting_data()
{
    // A null stored value means no SmallFont setting is written. Only the exact text True gives 7
    // points; a missing value, False or any other text gives 8.25.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("points");
    QTest::newRow("missing") << QString() << 8.25;
    QTest::newRow("True") << QStringLiteral("True") << 7.0;
    QTest::newRow("False") << QStringLiteral("False") << 8.25;
    QTest::newRow("wrong form") << QStringLiteral("tiny") << 8.25;
}

void TestMainWindow::smallFontSetting()
{
    QFETCH(QString, stored);
    QFETCH(double, points);
    kv::test::TestEnv env;
    // isNull separates the "missing" row, a default QString, from a value that is meant to be
    // stored.
    if (!stored.isNull()) kv::SaveSetting(QStringLiteral("SmallFont"), stored);
    Loaded m;
    QCOMPARE(m.w.ctCal->DayFont().family(), QStringLiteral("Tahoma"));
    // QCOMPARE on doubles compares fuzzily, so 8.25 matches despite floating-point rounding.
    QCOMPARE(m.w.ctCal->DayFont().pointSizeF(), points);
}

void TestMainWindow::reportDatesStartAMonthBack()
{
    kv::test::TestEnv env;
    // The clock is moved before the window is built so that set-up computes the report ranges from
    // 31 March.
    env.clock.current = QDateTime(QDate(2026, 3, 31), QTime(8, 0));
    Loaded m;
    // A month back from 31 March is the last day of February.
    QCOMPARE(m.w.ccrpDtpBegReport->date(), QDate(2026, 2, 28));
    // Both pairs of report date boxes get the same one-month range.
    QCOMPARE(m.w.ccrpPTRepBegin->date(), QDate(2026, 2, 28));
    QCOMPARE(m.w.ccrpDtpEndReport->date(), QDate(2026, 3, 31));
    QCOMPARE(m.w.ccrpPTRepEnd->date(), QDate(2026, 3, 31));
    // The journal also opens on today's date.
    QCOMPARE(m.w.JournalDate(), QDate(2026, 3, 31));
}

// Like the month view, the report date pop-ups start on Sunday whatever the locale.
void TestMainWindow::reportDatePopupsStartOnSunday()
{
    kv::test::TestEnv env;
    // A German default locale starts weeks on Monday, so Sunday in the pop-ups can only come from
    // the window setting it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Loaded m;
    // The default locale is restored before any check. A failing QCOMPARE returns early, and
    // restoring afterwards would then leave German in place for later slots.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The loop runs over a brace list of the four report date boxes.
    for (QDateEdit* d : {m.w.ccrpDtpBegReport, m.w.ccrpDtpEndReport, m.w.ccrpPTRepBegin, m.w.ccrpPTRepEnd})
        QCOMPARE(d->calendarWidget()->firstDayOfWeek(), Qt::Sunday);
}

void TestMainWindow::gridsGetTheirColumns()
{
    kv::test::TestEnv env;
    Loaded m;
    frmMain& w = m.w;

    // Each grid's expected column keys in order, with the index of the column that holds its row
    // id.
    struct Expect {
        Grid* grid;
        QStringList keys;
        int idColumn;
    };
    const QList<Expect> expect = {
        {w.grdToDo, {"Complete", "Notes", "Item", "DueDate", "Priority", "ID"}, 5},
        {w.grdAddressBook, {"Last Name", "First Name", "Home Phone", "Email", "ID"}, 4},
        {w.grdJournal, {"ID", "Category", "Journal Entry"}, 0},
        {w.grdExpenses, {"ID", "Description", "Amount"}, 0},
        {w.grdMileage, {"ID", "Trip Description", "Miles"}, 0},
    };
    for (const Expect& e : expect) {
        QCOMPARE(e.grid->columnCount(), e.keys.size());
        for (int c = 0; c < e.keys.size(); ++c) QCOMPARE(e.grid->ColumnKey(c), e.keys[c]);
        // IdColumn returns a key, and ColumnByKey maps it back to an index; for the to-do grid,
        // "ID" maps to 5.
        QCOMPARE(e.grid->ColumnByKey(e.grid->IdColumn()), e.idColumn);
        // Every grid selects whole rows, which selectedId and SelectedRow depend on.
        QCOMPARE(e.grid->selectionBehavior(), QAbstractItemView::SelectRows);
    }
    // The form's widths: 7875 and 7815 twips at 15 twips a pixel.
    QCOMPARE(w.grdToDo->ColumnWidthByKey("Complete"), 30);
    QCOMPARE(w.grdToDo->ColumnWidthByKey("Notes"), 30);
    // At default size the Item column takes the room the fixed-width columns leave.
    QCOMPARE(w.grdToDo->ColumnWidthByKey("Item"), 331);
    QCOMPARE(w.grdToDo->ColumnWidthByKey("DueDate"), 78);
    QCOMPARE(w.grdToDo->ColumnWidthByKey("Priority"), 78);
    // Keys and header captions differ: the key DueDate shows the caption "Due Date".
    QCOMPARE(w.grdToDo->HeaderTextByKey("DueDate"), QStringLiteral("Due Date"));
    QCOMPARE(w.grdAddressBook->ColumnWidthByKey("Last Name"), 120);
    QCOMPARE(w.grdAddressBook->ColumnWidthByKey("First Name"), 81);
    QCOMPARE(w.grdAddressBook->ColumnWidthByKey("Home Phone"), 104);
    QCOMPARE(w.grdAddressBook->ColumnWidthByKey("Email"), 193);
    QCOMPARE(w.grdJournal->ColumnWidthByKey("Category"), 80);
    QCOMPARE(w.grdJournal->ColumnWidthByKey("Journal Entry"), 180);
    QCOMPARE(w.grdExpenses->ColumnWidthByKey("Amount"), 228);

    // The to-do and address identifiers are never shown; the journal screen's are
    // zero wide and cannot be dragged wider.
    QVERIFY(w.grdToDo->isColumnHidden(5));
    QVERIFY(w.grdAddressBook->isColumnHidden(4));
    for (Grid* g : {w.grdJournal, w.grdExpenses, w.grdMileage}) {
        QVERIFY(!g->isColumnHidden(0));
        // Zero width hides the id column from view, but unlike a hidden column it stays in the
        // layout.
        QCOMPARE(g->columnWidth(0), 0);
        // The Fixed resize mode is what stops the user dragging the column wider.
        QCOMPARE(g->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    }
}

void TestMainWindow::mileageHeaderFollowsTheUnit_data()
{
    // The unit setting is compared case-sensitively. A missing value or "m" gives Miles; "k" and
    // anything else, even "M", gives km.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("header");
    QTest::newRow("missing") << QString() << QStringLiteral("Miles");
    QTest::newRow("m") << QStringLiteral("m") << QStringLiteral("Miles");
    QTest::newRow("k") << QStringLiteral("k") << QStringLiteral("km");
    QTest::newRow("anything else") << QStringLiteral("M") << QStringLiteral("km");
}

void TestMainWindow::mileageHeaderFollowsTheUnit()
{
    QFETCH(QString, stored);
    QFETCH(QString, header);
    kv::test::TestEnv env;
    // Saved before construction because the header caption is set while the grids are built.
    if (!stored.isNull()) kv::SaveSetting(QStringLiteral("MIvsKM"), stored);
    Loaded m;
    QCOMPARE(m.w.grdMileage->HeaderTextByKey(QStringLiteral("Miles")), header);
    // The key stays "Miles" whatever the header shows, so code that addresses the column by key
    // works in either unit.
    QCOMPARE(m.w.grdMileage->ColumnKey(2), QStringLiteral("Miles"));
}

void TestMainWindow::toDoFilterOfWrongFormReadsAsIncomplete_data()
{
    // Only 1 and 2 are kept as stored. Any value outside 0..2, or text that is not a number,
    // selects index 0, the incomplete items.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("completed") << QStringLiteral("1") << 1;
    QTest::newRow("all") << QStringLiteral("2") << 2;
    QTest::newRow("out of range") << QStringLiteral("7") << 0;
    QTest::newRow("negative") << QStringLiteral("-1") << 0;
    QTest::newRow("not a number") << QStringLiteral("two") << 0;
}

void TestMainWindow::toDoFilterOfWrongFormReadsAsIncomplete()
{
    QFETCH(QString, stored);
    QFETCH(int, index);
    kv::test::TestEnv env;
    kv::SaveSetting(QStringLiteral("ToDoFilter"), stored);
    Loaded m;
    // A wrong stored value falls back to index 0 in the box.
    QCOMPARE(m.w.cboTodoFilter->currentIndex(), index);
    QCOMPARE(kv::GetSetting(QStringLiteral("ToDoFilter")), stored); // the set-up writes no setting
}

void TestMainWindow::firstActivationShowsTheSavedMode_data()
{
    // MODE holds the mode number as text. Values outside 0..5, or not numbers, end with the window
    // in mode 0.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("mode");
    QTest::newRow("journal") << QStringLiteral("1") << 1;
    QTest::newRow("print reports") << QStringLiteral("5") << 5;
    QTest::newRow("out of range") << QStringLiteral("9") << 0;
    QTest::newRow("not a number") << QStringLiteral("x") << 0;
}

void TestMainWindow::firstActivationShowsTheSavedMode()
{
    QFETCH(QString, stored);
    QFETCH(int, mode);
    kv::test::TestEnv env;
    kv::SaveSetting(QStringLiteral("MODE"), stored);
    kv::CurrentMode = kv::GetSavedMode(); // as start-up reads it
    Loaded m;
    QVERIFY(ShowAndActivate(m.w));
    // For "9" and "x" the window ends in mode 0 and shows the Calendar.
    QCOMPARE(kv::CurrentMode, mode);
    // The activation presses exactly one button, the one for the mode it shows.
    QCOMPARE(PressedButtons(m.w), QList<int>{mode});
    int which = -1;
    QCOMPARE(VisibleFrames(m.w, &which), 1);
    QCOMPARE(which, mode);
    // The first activation also writes the mode's name into the message panel.
    QCOMPARE(m.w.PanelText(QStringLiteral("stMsg")), QStringLiteral("Current Mode: ") + Modes[mode]);
}

void TestMainWindow::bringToFrontRestoresAMinimisedWindow_data()
{
    // The window is tried both in the normal state and maximised before being minimised.
    QTest::addColumn<bool>("maximised");
    QTest::newRow("normal") << false;
    QTest::newRow("maximised") << true;
}

// A second start brings the window back as it was before it was minimised.
void TestMainWindow::bringToFrontRestoresAMinimisedWindow()
{
    QFETCH(bool, maximised);
    kv::test::TestEnv env;
    Loaded m;
    QVERIFY(ShowAndActivate(m.w));
    // The earlier state is kept in the flags alongside WindowMinimized, so the restore knows what
    // to return to.
    const Qt::WindowStates before = maximised ? Qt::WindowMaximized : Qt::WindowNoState;
    m.w.setWindowState(before | Qt::WindowMinimized);
    // BringToFront clears the minimised flag while keeping a maximised one.
    m.w.BringToFront();
    QVERIFY(!m.w.isMinimized());
    // The window comes back maximised only when it was maximised before.
    QCOMPARE(m.w.isMaximized(), maximised);
}

// The first placement measures the whole screen; only the minimum size keeps to
// the part the desktop's panels leave free.
void TestMainWindow::placementMeasuresTheWholeScreen()
{
    {
        kv::test::TestEnv env;
        // A fixed screen size is set; the available area is 64 pixels shorter, as if a panel took
        // that height.
        env.screen.screenSize = QSize(1280, 1024);
        env.screen.availableSize = QSize(1280, 960);
        Loaded m;
        QVERIFY(ShowAndActivate(m.w));
        // The default size is 800 x 720 pixels (12000 x 10800 twips).
        QCOMPARE(m.w.size(), QSize(800, 720));
        // Left: half the screen less half the window; top: a quarter of that offset.
        QCOMPARE(m.w.pos(), QPoint(240, 38));
    }
    {
        // 1000 pixels of screen, 880 beside a side panel: wide enough not to maximise.
        kv::test::TestEnv env;
        // The maximise threshold is 900 pixels of full screen width. At 1000 the window is not
        // maximised although only 880 pixels are free.
        env.screen.screenSize = QSize(1000, 800);
        env.screen.availableSize = QSize(880, 800);
        Loaded m;
        QVERIFY(ShowAndActivate(m.w));
        QVERIFY(!(m.w.windowState() & Qt::WindowMaximized));
    }
    {
        kv::test::TestEnv env;
        // An 800 x 600 screen, with 40 pixels taken by a panel.
        env.screen.screenSize = QSize(800, 600);
        env.screen.availableSize = QSize(800, 560);
        Loaded m;
        // The minimum width of 710 fits in 800 pixels, but the minimum height of 600 does not fit
        // the 560 available, so it shrinks to 560.
        QCOMPARE(m.w.minimumSize(), QSize(710, 560)); // 10650 twips wide; 9000 tall does not fit
    }
}

void TestMainWindow::placementOfWrongFormReadsAsDefaults()
{
    // A left edge that is no number: no placement saved, the default one is used.
    {
        kv::test::TestEnv env;
        // A saved Width is present, but because Left is not a number the whole saved placement is
        // ignored.
        kv::SaveSetting(QStringLiteral("Left"), QStringLiteral("abc"));
        kv::SaveSetting(QStringLiteral("Width"), QStringLiteral("9000"));
        Loaded m;
        QVERIFY(ShowAndActivate(m.w));
        // The saved width of 9000 twips (600 pixels) is not applied.
        QCOMPARE(m.w.size(), QSize(800, 720)); // 12000 x 10800 twips
    }
    // A saved left edge with a size of the wrong form keeps the window's size.
    {
        kv::test::TestEnv env;
        // Here Left is valid, so the saved placement is read field by field.
        kv::SaveSetting(QStringLiteral("Left"), QStringLiteral("1500"));
        kv::SaveSetting(QStringLiteral("Top"), QStringLiteral("1500"));
        kv::SaveSetting(QStringLiteral("Width"), QStringLiteral("wide"));
        kv::SaveSetting(QStringLiteral("Height"), QStringLiteral("13500"));
        Loaded m;
        QVERIFY(ShowAndActivate(m.w));
        // Height 13500 twips / 15 = 900 pixels is applied, while the width of the wrong form
        // leaves the default 800 in place.
        QCOMPARE(m.w.size(), QSize(800, 900));
    }
    // A screen narrower than 900 pixels: maximised whatever was saved.
    {
        kv::test::TestEnv env;
        // 800 pixels is below the 900-pixel threshold, so the window is maximised and the saved
        // Left is not used.
        env.screen.screenSize = QSize(800, 600);
        kv::SaveSetting(QStringLiteral("Left"), QStringLiteral("1500"));
        Loaded m;
        QVERIFY(ShowAndActivate(m.w));
        QVERIFY(m.w.windowState() & Qt::WindowMaximized);
    }
}

void TestMainWindow::switchingModes_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("mode");
    // Three ways times six modes gives 18 rows, named like "key 3".
    for (const char* how : {"button", "menu", "key"})
        for (int mode = 0; mode < frmMain::ModeCount; ++mode)
            QTest::addRow("%s %d", how, mode) << QString::fromLatin1(how) << mode;
}

void TestMainWindow::switchingModes()
{
    QFETCH(QString, how);
    QFETCH(int, mode);
    // The keys are indexed by mode number: F5 Calendar, F6 Journal, F9 To-Do List, F8 Address
    // Book, F7 Child Info, F12 Print Reports.
    static const Qt::Key keys[] = {Qt::Key_F5, Qt::Key_F6, Qt::Key_F9, Qt::Key_F8, Qt::Key_F7, Qt::Key_F12};

    kv::test::TestEnv env;
    // Start from another mode than the one asked for.
    kv::CurrentMode = mode == 1 ? 0 : 1;
    Loaded m;
    frmMain& w = m.w;
    QVERIFY(ShowAndActivate(w));
    // The key rows send function keys to the window, so it is made the active window and awaited
    // first.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The clock moves only after loading. The panels can then show 15-Dec-26 and 01:05 PM only if
    // the switch itself refreshes them.
    env.clock.current = QDateTime(QDate(2026, 12, 15), QTime(13, 5));

    if (how == QLatin1String("button"))
        QTest::mouseClick(w.cmdMode[mode], Qt::LeftButton);
    else if (how == QLatin1String("menu"))
        w.mnuModeItem[mode]->trigger();
    else
        QTest::keyClick(&w, keys[mode]);

    // Every way of switching sets kv::CurrentMode.
    QCOMPARE(kv::CurrentMode, mode);
    QCOMPARE(w.PanelText(QStringLiteral("stMsg")), QStringLiteral("Current Mode: ") + Modes[mode]);
    // The switch refreshes the date and time panels too.
    QCOMPARE(w.PanelText(QStringLiteral("stDate")), QStringLiteral("15-Dec-26"));
    QCOMPARE(w.PanelText(QStringLiteral("stTime")), QStringLiteral("01:05 PM"));
    int which = -1;
    QCOMPARE(VisibleFrames(w, &which), 1);
    QCOMPARE(which, mode);
    // Exactly one Edit menu shows after the switch, the one for the new mode.
    QCOMPARE(VisibleEditMenus(w), QList<int>{mode});
    QCOMPARE(PressedButtons(w), QList<int>{mode});
    // The status bar stays visible in every mode.
    QVERIFY(w.vbalStatusBar1->isVisible());
}

void TestMainWindow::walkThroughAllSixModes()
{
    kv::test::TestEnv env;
    Loaded m;
    frmMain& w = m.w;
    QVERIFY(ShowAndActivate(w));
    // In the buttons' order on screen, then back to the calendar.
    for (int mode : {1, 4, 3, 2, 5, 0}) {
        // cmdMode_Click is called directly, without a button press, and must give the same result.
        w.cmdMode_Click(mode);
        QCOMPARE(kv::CurrentMode, mode);
        QVERIFY(w.aaTabFrame[mode]->isVisible());
        QCOMPARE(VisibleEditMenus(w), QList<int>{mode});
        QCOMPARE(PressedButtons(w), QList<int>{mode});
        // Every mode's Edit menu holds at least one item.
        QVERIFY(w.EditMenu(mode)->actions().size() >= 1);
    }
    // The Edit menus carry their items.
    QCOMPARE(w.mnuPrevMonth->shortcut(), QKeySequence(Qt::Key_F3));
    // Ctrl+F4 is the journal's next-day key; hiddenEditMenuKeysDoNotFire uses it.
    QCOMPARE(w.mnuNextDay->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    QCOMPARE(w.mnuCaregiverSetup2->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // The third caregiver setup item has no shortcut, unlike the second.
    QVERIFY(w.mnuCaregiverSetup3->shortcut().isEmpty());
    // Only the Calendar's Edit menu title carries the & mnemonic.
    QCOMPARE(w.mnuCalendarAction->title(), QStringLiteral("&Edit"));
    QCOMPARE(w.mnuJournalAction->title(), QStringLiteral("Edit"));
    // The Print Reports Edit menu has exactly one item.
    QCOMPARE(w.mnuPrintReportsAction->actions().size(), 1);
}

void TestMainWindow::thePressedModeDoesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("button") << QStringLiteral("button");
    QTest::newRow("menu") << QStringLiteral("menu");
    QTest::newRow("key") << QStringLiteral("key");
}

void TestMainWindow::thePressedModeDoesNothing()
{
    QFETCH(QString, how);
    kv::test::TestEnv env;
    Loaded m;
    frmMain& w = m.w;
    QVERIFY(ShowAndActivate(w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // With no MODE setting the window starts in the Calendar, mode 0.
    QCOMPARE(kv::CurrentMode, 0);
    // A hint written into the message panel shows whether the press rewrites the panel.
    w.SetPanelText(QStringLiteral("stMsg"), QStringLiteral("Click to go to Calendar mode."));

    if (how == QLatin1String("button"))
        QTest::mouseClick(w.cmdMode[0], Qt::LeftButton);
    else if (how == QLatin1String("menu"))
        w.mnuModeItem[0]->trigger();
    else
        QTest::keyClick(&w, Qt::Key_F5);

    // Still pressed, and the hint stays.
    QVERIFY(w.cmdMode[0]->isChecked());
    QCOMPARE(w.PanelText(QStringLiteral("stMsg")), QStringLiteral("Click to go to Calendar mode."));
    // The mode name reappears only through an explicit call.
    w.ShowModeInStatusBar();
    QCOMPARE(w.PanelText(QStringLiteral("stMsg")), QStringLiteral("Current Mode: Calendar"));
}

void TestMainWindow::hiddenEditMenuKeysDoNotFire()
{
    kv::test::TestEnv env;
    Loaded m;
    frmMain& w = m.w;
    QVERIFY(ShowAndActivate(w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // In the Calendar mode the journal's Next Day key belongs to a hidden menu.
    const QDate start = w.JournalDate();
    // In the Calendar mode, Ctrl+F4 leaves the journal date unchanged.
    QTest::keyClick(&w, Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(w.JournalDate(), start);

    // F6 switches to the Journal, and its Edit menu then shows.
    QTest::keyClick(&w, Qt::Key_F6);
    QCOMPARE(kv::CurrentMode, 1);
    QTest::keyClick(&w, Qt::Key_F4, Qt::ControlModifier);
    // One Ctrl+F4 moves the journal date from 14 to 15 December.
    QCOMPARE(w.JournalDate(), QDate(2026, 12, 15));
    // The date label shows month/day/year with a short weekday in brackets.
    QCOMPARE(w.lblDate->text(), QStringLiteral("12/15/2026 (Tue)"));
    QTest::keyClick(&w, Qt::Key_F3, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_F3, Qt::ControlModifier);
    // Two Ctrl+F3 presses step back twice, from 15 to 13 December.
    QCOMPARE(w.JournalDate(), QDate(2026, 12, 13));
    // The journal frame's caption follows the date, with three blanks before the bracket.
    QCOMPARE(w.frameLeftTop->Caption(), QStringLiteral("Journal Entries   (12/13/2026)"));
}

void TestMainWindow::journalOpensOnTheMonthViewsDay()
{
    kv::test::TestEnv env;
    const QDate day(2026, 12, 10);
    // The category holds & and tag characters, and the entry a CRLF, to check how cells show
    // stored text.
    QVERIFY(Run(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, ?, ?)"),
                {kv::DbDate(day), QStringLiteral("School & <b>Pickup</b>"), QStringLiteral("Line one\r\nLine two")}));
    QVERIFY(Run(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, ?, ?)"),
                {kv::DbDate(day.addDays(1)), QStringLiteral("General"), QStringLiteral("Another day")}));
    // The amount is stored scaled: 125000 shows as $12.50.
    QVERIFY(Run(QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES (?, ?, ?)"),
                {kv::DbDate(day), QStringLiteral("Shoes"), 125000}));
    QVERIFY(Run(QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) VALUES (?, ?, ?)"),
                {kv::DbDate(day), QStringLiteral("Drop-off"), 42.5}));

    Loaded m;
    frmMain& w = m.w;
    QVERIFY(ShowAndActivate(w));
    // Setting the month view's day before switching makes the journal open on the 10th rather than
    // today, the 14th.
    w.ctCal->SetSelectedDate(day);
    w.cmdMode_Click(frmMain::ModeJournal);

    QCOMPARE(w.JournalDate(), day);
    QCOMPARE(w.lblDate->text(), QStringLiteral("12/10/2026 (Thu)"));
    QCOMPARE(w.frameLeftTop->Caption(), QStringLiteral("Journal Entries   (12/10/2026)"));
    // The expense and mileage captions start with three blanks and carry the same date.
    QCOMPARE(w.frameLeftMiddle->Caption(), QStringLiteral("   Expense Log   (12/10/2026)"));
    QCOMPARE(w.frameLeftBottom->Caption(), QStringLiteral("   Mileage Log   (12/10/2026)"));

    // Only the entry dated on the 10th is listed; the one on the 11th is not.
    QCOMPARE(w.grdJournal->rowCount(), 1);
    // The category text shows as stored, tags and ampersand included.
    QCOMPARE(w.grdJournal->Cell(0, QStringLiteral("Category")), QStringLiteral("School & <b>Pickup</b>"));
    // The stored CRLF shows as a single line feed.
    QCOMPARE(w.grdJournal->Cell(0, QStringLiteral("Journal Entry")), QStringLiteral("Line one\nLine two"));
    // A two-line entry's row height lies between 15 and 90 pixels.
    QVERIFY(w.grdJournal->rowHeight(0) >= 15 && w.grdJournal->rowHeight(0) <= 90);
    w.grdJournal->SelectRowAt(0);
    // Selecting the row gives the first inserted entry's id.
    QCOMPARE(w.grdJournal->selectedId(), qint64(1));

    QCOMPARE(w.grdExpenses->rowCount(), 1);
    QCOMPARE(w.grdExpenses->Cell(0, QStringLiteral("Description")), QStringLiteral("Shoes"));
    // The cell matches kv::Currency's own text for the stored value.
    QCOMPARE(w.grdExpenses->Cell(0, QStringLiteral("Amount")), kv::Currency(125000));
    QCOMPARE(w.grdExpenses->Cell(0, QStringLiteral("Amount")), QStringLiteral("$12.50"));
    QCOMPARE(w.grdMileage->rowCount(), 1);
    // Miles are shown as a decimal number, 42.5.
    QCOMPARE(w.grdMileage->Cell(0, QStringLiteral("Miles")), QStringLiteral("42.5"));

    // A long entry is cut at 90 pixels.
    QVERIFY(Run(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, ?, ?)"),
                {kv::DbDate(day), QStringLiteral("General"), QStringLiteral("word ").repeated(400)}));
    // LoadJournalDay reloads the day without a mode switch. 400 copies of "word " make 2000
    // characters, which would be taller than the cap.
    w.LoadJournalDay(day);
    QCOMPARE(w.grdJournal->rowCount(), 2);
    // The long entry's row stops at 90 pixels.
    QCOMPARE(w.grdJournal->rowHeight(1), 90);

    // The day steps keep the month's end in mind.
    w.ccrpMC1->setSelectedDate(QDate(2027, 3, 1));
    w.cmdYesterday_Click();
    QCOMPARE(w.JournalDate(), QDate(2027, 2, 28));
    // No rows are stored for that day, so the grid empties.
    QCOMPARE(w.grdJournal->rowCount(), 0);
}

void TestMainWindow::addressBookLoadsMoreThan255Contacts()
{
    kv::test::TestEnv env;
    QVERIFY(kv::WriteData(QStringLiteral("test"), [](kv::Writer& wr) {
        // 300 contacts with zero-padded names such as Name001, so text order matches number order.
        // Contact 1 has a null phone and contact 2 an email of two blanks.
        for (int i = 1; i <= 300; ++i)
            wr.exec(QStringLiteral("INSERT INTO tblAddressBook (lastname, firstname, homephone, email) "
                                   "VALUES (?, ?, ?, ?)"),
                    {QStringLiteral("Name%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("First"),
                     i == 1 ? QVariant() : QVariant(QStringLiteral("555-123-4567 89")),
                     i == 2 ? QVariant(QStringLiteral("  ")) : QVariant(QStringLiteral("a@b.example"))});
    }));
    // The sort setting is stored before loading; the checks show last-name order, ascending.
    kv::SaveSetting(QStringLiteral("SortAddressBookBy"), QStringLiteral("1"));
    Loaded m;
    Grid* g = m.w.grdAddressBook;
    // All 300 rows load.
    QCOMPARE(g->rowCount(), 300);
    QCOMPARE(g->Cell(0, QStringLiteral("Last Name")), QStringLiteral("Name001"));
    QCOMPARE(g->Cell(299, QStringLiteral("Last Name")), QStringLiteral("Name300"));
    // A null phone shows as a single blank.
    QCOMPARE(g->Cell(0, QStringLiteral("Home Phone")), QStringLiteral(" "));
    // An email of only blanks also shows as a single blank.
    QCOMPARE(g->Cell(1, QStringLiteral("Email")), QStringLiteral(" "));
    // With phone formatting on, "555-123-4567 89" becomes "(555) 123-4567 x89".
    QCOMPARE(g->Cell(2, QStringLiteral("Home Phone")), QStringLiteral("(555) 123-4567 x89"));
    // The last row holds id 300.
    QCOMPARE(g->IdAt(299), qint64(300));
    // A plain address-book load selects the first row.
    QCOMPARE(g->SelectedRow(), 0);

    // After a delete the row that took the deleted one's number is selected, or the last.
    kv::FormMessage = QStringLiteral("Del 280");
    // "Del 280" selects row index 279, which holds id 280.
    m.w.LoadAddressBookFromDB();
    QCOMPARE(g->SelectedRow(), 279);
    QCOMPARE(g->selectedId(), qint64(280));
    kv::FormMessage = QStringLiteral("Del 1000");
    // "Del 1000" points past the 300 rows, so the last row, index 299, is selected.
    m.w.LoadAddressBookFromDB();
    QCOMPARE(g->SelectedRow(), 299);

    // Without phone formatting the stored text shows.
    kv::PhoneFormat = false;
    // The grid is reloaded after the flag changes, because cells are formatted only when they are
    // loaded.
    m.w.LoadAddressBookFromDB();
    QCOMPARE(g->Cell(2, QStringLiteral("Home Phone")), QStringLiteral("555-123-4567 89"));

    // Descending by the saved sort.
    kv::SaveSetting(QStringLiteral("SortAddressBookAscendingTF"), QStringLiteral("False"));
    // With ascending set to False the order reverses, and Name300 comes first.
    m.w.LoadAddressBookFromDB();
    QCOMPARE(g->Cell(0, QStringLiteral("Last Name")), QStringLiteral("Name300"));
}

void TestMainWindow::toDoListFollowsItsFilter()
{
    kv::test::TestEnv env;
    QVERIFY(kv::WriteData(QStringLiteral("test"), [](kv::Writer& wr) {
        // 300 open items with due dates and notes of a single blank, except item 1, dated
        // 2099-01-01, and item 2, which has notes. Then 5 completed items follow without due
        // dates.
        for (int i = 1; i <= 300; ++i)
            wr.exec(QStringLiteral("INSERT INTO tblToDoList (Name, duedate, Priority, notes, completed) "
                                   "VALUES (?, ?, ?, ?, 0)"),
                    {QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0')),
                     i == 1 ? QStringLiteral("2099-01-01") : QStringLiteral("2026-12-20"),
                     QStringLiteral("2 - Medium"), i == 2 ? QStringLiteral("call first") : QStringLiteral(" ")});
        for (int i = 1; i <= 5; ++i)
            wr.exec(QStringLiteral("INSERT INTO tblToDoList (Name, completed) VALUES (?, 1)"),
                    {QStringLiteral("Done %1").arg(i)});
    }));
    Loaded m;
    frmMain& w = m.w;
    QVERIFY(ShowAndActivate(w));
    // Switching to the To-Do List loads the grid with filter 0, the incomplete items.
    w.cmdMode_Click(frmMain::ModeToDoList);
    Grid* g = w.grdToDo;
    QCOMPARE(g->rowCount(), 300);
    QCOMPARE(g->Cell(0, QStringLiteral("Item")), QStringLiteral("Item 001"));
    QCOMPARE(g->Cell(0, QStringLiteral("DueDate")), QString());   // no due date
    // Due dates use the same day-month-year form as the date panel.
    QCOMPARE(g->Cell(1, QStringLiteral("DueDate")), QStringLiteral("20-Dec-26"));
    // Notes other than a blank get notes icon 1; a lone blank gets no icon (-1).
    QCOMPARE(g->CellIcon(1, QStringLiteral("Notes")), 1);
    QCOMPARE(g->CellIcon(0, QStringLiteral("Notes")), -1);
    QCOMPARE(g->CellIcon(0, QStringLiteral("Complete")), -1);
    QCOMPARE(g->SelectedRow(), -1);   // a plain load selects no row

    w.cboTodoFilter->setCurrentIndex(1);
    QCOMPARE(g->rowCount(), 5);
    // Completed rows show the Complete icon 0.
    QCOMPARE(g->CellIcon(0, QStringLiteral("Complete")), 0);
    QCOMPARE(kv::GetSetting(QStringLiteral("ToDoFilter")), QStringLiteral("1"));

    w.cboTodoFilter->setCurrentIndex(2);
    // Filter 2 shows everything: 300 + 5 = 305 rows.
    QCOMPARE(g->rowCount(), 305);
    QCOMPARE(kv::GetSetting(QStringLiteral("ToDoFilter")), QStringLiteral("2"));
}

void TestMainWindow::toDoListAppliesTheSavedSort_data()
{
    // A null row value means that setting is not written. By default items sort by name, ascending
    // and case-insensitively: apple, Banana, cherry.
    QTest::addColumn<QString>("by");
    QTest::addColumn<QString>("ascending");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("default: item ascending") << QString() << QString() << QStringList{"apple", "Banana", "cherry"};
    QTest::newRow("item descending") << "3" << "False" << QStringList{"cherry", "Banana", "apple"};
    // Sorting by due date: cherry on 2026-11-02, then apple on 2026-12-20, then Banana, whose
    // 2099-01-01 counts as no date and goes last.
    QTest::newRow("due date ascending, none last") << "4" << "True" << QStringList{"cherry", "apple", "Banana"};
    // Priority text sorts "1 - High", "2 - Medium", "3 - Low", so the order is Banana, cherry,
    // apple.
    QTest::newRow("priority ascending") << "5" << "True" << QStringList{"Banana", "cherry", "apple"};
    // A column number of the wrong form, 9, falls back to the default name order.
    QTest::newRow("column of the wrong form") << "9" << "True" << QStringList{"apple", "Banana", "cherry"};
}

void TestMainWindow::toDoListAppliesTheSavedSort()
{
    QFETCH(QString, by);
    QFETCH(QString, ascending);
    QFETCH(QStringList, items);
    kv::test::TestEnv env;
    QVERIFY(Run(QStringLiteral("INSERT INTO tblToDoList (Name, duedate, Priority) VALUES "
                               "('Banana', '2099-01-01', '1 - High'), ('apple', '2026-12-20', '3 - Low'), "
                               "('cherry', '2026-11-02', '2 - Medium')")));
    if (!by.isNull()) kv::SaveSetting(QStringLiteral("SortToDoBy"), by);
    if (!ascending.isNull()) kv::SaveSetting(QStringLiteral("SortToDoAscendingTF"), ascending);
    Loaded m;
    // Set-up does not fill the list, so the load is called explicitly.
    m.w.LoadToDoListFromDB();
    QStringList shown;
    for (int r = 0; r < m.w.grdToDo->rowCount(); ++r) shown << m.w.grdToDo->Cell(r, QStringLiteral("Item"));
    QCOMPARE(shown, items);
}

void TestMainWindow::pendingToDoEditFindsItsRowBeyond255()
{
    kv::test::TestEnv env;
    QVERIFY(kv::WriteData(QStringLiteral("test"), [](kv::Writer& wr) {
        for (int i = 1; i <= 300; ++i)
            wr.exec(QStringLiteral("INSERT INTO tblToDoList (Name) VALUES (?)"),
                    {QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0'))});
    }));
    Loaded m;
    frmMain& w = m.w;
    QVERIFY(ShowAndActivate(w));
    QCOMPARE(kv::CurrentMode, 0);
    // The item opens in the to-do item dialog, which is cancelled here.
    kv::test::ModalScript script;
    // The handler calls the dialog's cancel slot by name through the meta-object system and
    // returns the dialog's result.
    auto cancel = [](QDialog& d) {
        QMetaObject::invokeMethod(&d, "cmdCancel_Click");
        return d.result();
    };
    // Two handlers are queued, one for each dialog the two requests open.
    script.then(cancel).then(cancel);

    // The daily events dialog's request, carried out by the next activation.
    kv::FormRequest = QStringLiteral("GoToToDo");
    kv::PendingToDoEdit = QStringLiteral("Edit");
    kv::PendingToDoID = QStringLiteral("280");
    // Activate is called directly, with the Calendar showing, so the request also has to switch
    // the mode.
    w.Activate();
    QCOMPARE(kv::CurrentMode, 2);
    QCOMPARE(PressedButtons(w), QList<int>{2});
    // Id 280 is found at row index 279, past the first 255 rows.
    QCOMPARE(w.grdToDo->SelectedRow(), 279);
    QCOMPARE(w.grdToDo->selectedId(), qint64(280));
    // Once handled, the request and its pending edit are cleared, so a later activation does not
    // repeat them.
    QVERIFY(kv::PendingToDoEdit.isEmpty());
    QVERIFY(kv::PendingToDoID.isEmpty());
    QVERIFY(kv::FormRequest.toString().isEmpty());

    // The request also runs when the To-Do List already shows.
    kv::FormRequest = QStringLiteral("GoToToDo");
    kv::PendingToDoEdit = QStringLiteral("Edit");
    kv::PendingToDoID = QStringLiteral("3");
    w.Activate();
    // The second request selects id 3 without any mode change.
    QCOMPARE(w.grdToDo->selectedId(), qint64(3));
    QVERIFY(kv::PendingToDoEdit.isEmpty());
    // Both requests opened the to-do item dialog by name.
    QCOMPARE(script.shown, (QStringList{"frmAddItem", "frmAddItem"}));
}

void TestMainWindow::pendingToDoEditStaysWhenFilteredOut()
{
    kv::test::TestEnv env;
    QVERIFY(Run(QStringLiteral("INSERT INTO tblToDoList (Name, completed) VALUES ('Open', 0), ('Done', 1)")));
    Loaded m;
    frmMain& w = m.w;
    QVERIFY(ShowAndActivate(w));
    kv::PendingToDoEdit = QStringLiteral("Edit");
    kv::PendingToDoID = QStringLiteral("2"); // completed: the filter hides it
    // The switch loads with filter 0, which hides the completed item, so row 2 cannot be found.
    w.cmdMode_Click(frmMain::ModeToDoList);
    QCOMPARE(w.grdToDo->rowCount(), 1);
    // The pending edit and its id stay set, so a later load that lists the item can still carry it
    // out.
    QCOMPARE(kv::PendingToDoEdit, QStringLiteral("Edit"));
    QCOMPARE(kv::PendingToDoID, QStringLiteral("2"));
}

// Rows copied from the first edition hold -1 for true.
void TestMainWindow::toDoFilterTakesAnyNonZeroAsCompleted()
{
    kv::test::TestEnv env;
    QVERIFY(Run(QStringLiteral("INSERT INTO tblToDoList (Name, completed) VALUES ('Open', 0), ('Done', 1), "
                               "('Done earlier', -1)")));
    Loaded m;
    frmMain& w = m.w;
    const QList<QPair<int, QStringList>> cases = {{0, {"Open"}}, {1, {"Done", "Done earlier"}},
                                                  {2, {"Done", "Done earlier", "Open"}}};
    // Each case is a filter index and the item names it must show.
    for (const auto& [filter, items] : cases) {
        // Setting index 0 when 0 is already selected changes nothing, so the list is loaded
        // explicitly in every case.
        w.cboTodoFilter->setCurrentIndex(filter);
        w.LoadToDoListFromDB();
        QStringList shown;
        for (int r = 0; r < w.grdToDo->rowCount(); ++r) shown << w.grdToDo->Cell(r, QStringLiteral("Item"));
        // Sorting the names makes the check independent of the saved sort order.
        shown.sort();
        QCOMPARE(shown, items);
    }
}

void TestMainWindow::childTabsSortAndSaveOnSwitch()
{
    kv::test::TestEnv env;
    // The name is stored with the 0x00A4 character where the apostrophe is shown, and it is
    // queried below in that stored form.
    const QString adams = QStringLiteral("Adam") + QChar(0x00A4) + QStringLiteral("s");
    // The first child gets a CRLF in geninfo and values in the other fields; the other two get
    // only geninfo.
    QVERIFY(Run(QStringLiteral("INSERT INTO tblChildInfo (FullName, geninfo, schoolinfo, scheduleinfo, medinfo) "
                               "VALUES (?, ?, 'S', 'C', 'M'), ('zoe', 'Z', '', '', ''), ('Bob & Co', 'B', '', '', '')"),
                {adams, QStringLiteral("Born\r\nin May")}));
    Loaded m;
    frmMain& w = m.w;
    // The tabs sort by name, ignoring case: Adam's, Bob & Co, zoe. Each tab's data holds the name
    // as shown.
    QCOMPARE(w.tabChildren->count(), 3);
    QCOMPARE(w.tabChildren->tabData(0).toString(), QStringLiteral("Adam's"));
    QCOMPARE(w.tabChildren->tabData(1).toString(), QStringLiteral("Bob & Co"));
    QCOMPARE(w.tabChildren->tabData(2).toString(), QStringLiteral("zoe"));
    // The Child Info screen, first shown, shows the first child.
    w.cmdMode_Click(frmMain::ModeChildInfo);
    QVERIFY(!w.frameChildInfo->isHidden());
    // The name label shows the name after a leading blank.
    QCOMPARE(w.lblFullName->text(), QStringLiteral(" Adam's"));
    QCOMPARE(w.lblFullName->textFormat(), Qt::PlainText);
    // The stored CRLF shows as a single line feed in the text box.
    QCOMPARE(w.txtGenInfo->toPlainText(), QStringLiteral("Born\nin May"));
    QCOMPARE(w.txtMedInfo->toPlainText(), QStringLiteral("M"));
    // Loading a child leaves kv::ChildInfoDirty cleared.
    QVERIFY(!kv::ChildInfoDirty);

    w.txtGenInfo->setPlainText(QStringLiteral("Born\nin June"));
    // Editing a text box sets the dirty flag.
    QVERIFY(kv::ChildInfoDirty);
    // TabClick counts from 1, so 3 opens zoe, the third tab. The switch first saves the edited
    // child and clears the flag.
    w.tabChildren_TabClick(3);
    QCOMPARE(w.lblFullName->text(), QStringLiteral(" zoe"));
    QVERIFY(!kv::ChildInfoDirty);

    QSqlQuery q = kv::PopRS(QStringLiteral("SELECT geninfo, medinfo FROM tblChildInfo WHERE FullName = ?"), {adams});
    QVERIFY(q.next());
    // The saved text is written back with CRLF line ends.
    QCOMPARE(q.value(0).toString(), QStringLiteral("Born\r\nin June"));
    // The field that was not edited keeps its value.
    QCOMPARE(q.value(1).toString(), QStringLiteral("M"));
    QSqlQuery n = kv::PopRS(QStringLiteral("SELECT COUNT(*) FROM tblChildInfo"));
    QVERIFY(n.next());
    // The save rewrites the child's row instead of adding one, so there are still 3 rows.
    QCOMPARE(n.value(0).toInt(), 3);
}

void TestMainWindow::savingAChildIsOneTransaction()
{
    kv::test::TestEnv env;
    QVERIFY(Run(QStringLiteral("INSERT INTO tblChildInfo (FullName, geninfo) VALUES ('Ann', 'kept')")));
    Loaded m;
    frmMain& w = m.w;
    w.cmdMode_Click(frmMain::ModeChildInfo);
    QCOMPARE(w.lblFullName->text(), QStringLiteral(" Ann"));
    // The insert half of the rewrite fails: the delete must not stand alone.
    QVERIFY(Run(QStringLiteral("CREATE TRIGGER refuseChild BEFORE INSERT ON tblChildInfo "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    kv::DataChanged = false;
    w.txtGenInfo->setPlainText(QStringLiteral("changed"));
    // The save runs directly, without a tab or mode switch.
    w.SaveChildInfo();

    // The failure reaches the user through the prompter, with a message starting with the method's
    // name.
    QVERIFY(env.prompter.messageTexts().last().startsWith(QStringLiteral("Error in SaveChildInfo - ")));
    QSqlQuery q = kv::PopRS(QStringLiteral("SELECT geninfo FROM tblChildInfo WHERE FullName = 'Ann'"));
    QVERIFY(q.next());
    // The original row is unchanged, so the delete was rolled back together with the failed
    // insert.
    QCOMPARE(q.value(0).toString(), QStringLiteral("kept"));
    QVERIFY(kv::ChildInfoDirty); // still unsaved
}

void TestMainWindow::printReportsListsChildrenAndContacts()
{
    kv::test::TestEnv env;
    Loaded m;
    frmMain& w = m.w;
    QVERIFY(ShowAndActivate(w));

    // No child and no contact: the list stays empty, the contact box as it was.
    w.cmdMode_Click(frmMain::ModePrintReports);
    QCOMPARE(w.lstPrintChildInfo->count(), 0);
    // With no contacts, the contact box holds only its placeholder.
    QCOMPARE(w.cboPrintAddress->count(), 1);
    QCOMPARE(VisibleEditMenus(w), QList<int>{5});

    // The rows are added after loading, so the lists can only show them once the screen reloads.
    QVERIFY(Run(QStringLiteral("INSERT INTO tblChildInfo (FullName) VALUES ('Zed'), ('amy')")));
    QVERIFY(Run(QStringLiteral("INSERT INTO tblAddressBook (lastname, firstname) VALUES "
                               "('Young', 'Yan'), ('adams', 'Al'), ('Baker', 'Bo')")));
    // Switching away and back reloads the child list and the contact box.
    w.cmdMode_Click(frmMain::ModeCalendar);
    w.cmdMode_Click(frmMain::ModePrintReports);
    QCOMPARE(w.lstPrintChildInfo->count(), 2);
    QCOMPARE(w.lstPrintChildInfo->item(0)->text(), QStringLiteral("amy"));   // sorted, case aside
    QStringList contacts;
    for (int i = 0; i < w.cboPrintAddress->count(); ++i) contacts << w.cboPrintAddress->itemText(i);
    // Contacts show as "last, first", sorted ignoring case, after the placeholder.
    QCOMPARE(contacts, (QStringList{"[Select Contact]", "adams, Al", "Baker, Bo", "Young, Yan"}));
    // After a reload the placeholder is selected.
    QCOMPARE(w.cboPrintAddress->currentIndex(), 0);
}

void TestMainWindow::reportOptionsEnableTheirLists()
{
    kv::test::TestEnv env;
    QVERIFY(Run(QStringLiteral("INSERT INTO tblAddressBook (lastname, firstname) VALUES ('Ames', 'Ada')")));
    Loaded m;
    frmMain& w = m.w;

    // A table sort is chosen first, so the check below can show the option change resetting it.
    w.cboTableSort->setCurrentIndex(3);
    w.optAddressBookPrintFilter[2]->setChecked(true);
    QVERIFY(w.cboPrintAddress->isEnabled());
    // Option 2 enables the contact box and disables both sorts, and the table sort returns to
    // index 0.
    QVERIFY(!w.cboTableSort->isEnabled());
    QVERIFY(!w.cboDetailSort->isEnabled());
    QCOMPARE(w.cboTableSort->currentIndex(), 0);
    // The contact box holds the placeholder plus the one stored contact.
    QCOMPARE(w.cboPrintAddress->count(), 2);

    // Option 1 enables the table sort and disables the contact box again.
    w.optAddressBookPrintFilter[1]->setChecked(true);
    QVERIFY(w.cboTableSort->isEnabled());
    QVERIFY(!w.cboPrintAddress->isEnabled());

    // Journal option 2 disables the expense and mileage boxes; option 0 enables them again.
    w.optJournalPrintFilter[2]->setChecked(true);
    QVERIFY(!w.ckIncExp->isEnabled());
    QVERIFY(!w.ckIncMiles->isEnabled());
    w.optJournalPrintFilter[0]->setChecked(true);
    QVERIFY(w.ckIncExp->isEnabled());

    // The month box counts from 0, so index 2 shows Mar on the month button.
    w.cboRepMonth->setCurrentIndex(2);
    QCOMPARE(w.cmdPrintWhichMonth->text(), QStringLiteral("Mar"));
    // Year index 0 is 1950, shown without a leading blank.
    w.cboRepYear->setCurrentIndex(0);
    QCOMPARE(w.cmdPrintWhichYear->text(), QStringLiteral("1950"));
}

void TestMainWindow::layoutFollowsResizeAndModeSwitch()
{
    kv::test::TestEnv env;
    Loaded m;
    frmMain& w = m.w;
    QVERIFY(ShowAndActivate(w));
    w.cmdMode_Click(frmMain::ModeJournal);

    // 1000 x 840 pixels = 15000 x 12600 twips.
    w.resize(1000, 840);
    // QTRY waits because the window manager may apply the resize later.
    QTRY_COMPARE(w.size(), QSize(1000, 840));
    // 13680 twips / 15 = 912 pixels for the visible Journal frame.
    QTRY_COMPARE(w.aaTabFrame[1]->width(), 912);   // 13680 twips
    QCOMPARE(w.frameRight->x(), 620);             // 9300 twips
    // At the wider size the Category column grows from its default 80 pixels to 120.
    QCOMPARE(w.grdJournal->ColumnWidthByKey(QStringLiteral("Category")), 120);

    // The address book was hidden during the resize; its switch lays it out.
    w.cmdMode_Click(frmMain::ModeAddressBook);
    // 13335 twips / 15 = 889 pixels, laid out at the switch.
    QCOMPARE(w.grdAddressBook->width(), 889);     // 13335 twips
    QCOMPARE(w.grdAddressBook->ColumnWidthByKey(QStringLiteral("Last Name")), 213);
    QCOMPARE(w.grdAddressBook->ColumnWidthByKey(QStringLiteral("Email")), 347);

    w.cmdMode_Click(frmMain::ModePrintReports);
    // 1196.25 twips / 15 = 79.75, rounded to 80; 1545 / 15 = 103.
    QCOMPARE(w.picCalendarRep->pos(), QPoint(103, 80));  // 1545, 1196.25 twips
}

void TestMainWindow::gridsScrollSidewaysOnlyWhenColumnsOverflow_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("widened");
    // Each grid is tried with 3 rows, which fit, and with 80 rows, which need a vertical scroll
    // bar.
    QTest::newRow("to-do, a few rows") << int(frmMain::ModeToDoList) << 3 << "Priority";
    QTest::newRow("to-do, more rows than show") << int(frmMain::ModeToDoList) << 80 << "Priority";
    QTest::newRow("address book, a few rows") << int(frmMain::ModeAddressBook) << 3 << "Email";
    QTest::newRow("address book, more rows than show") << int(frmMain::ModeAddressBook) << 80 << "Email";
}

// Columns laid out to the grid's width show no horizontal scroll bar, also when a
// vertical one takes its room; a column widened past the grid brings it back.
void TestMainWindow::gridsScrollSidewaysOnlyWhenColumnsOverflow()
{
    QFETCH(int, mode);
    QFETCH(int, rows);
    QFETCH(QString, widened);
    kv::test::TestEnv env;
    QVERIFY(kv::WriteData(QStringLiteral("test"), [&](kv::Writer& wr) {
        for (int i = 0; i < rows; ++i) {
            // Every pass adds both a to-do item and a contact, so either mode's grid gets the same
            // number of rows.
            wr.exec(QStringLiteral("INSERT INTO tblToDoList (Name, duedate) VALUES (?, '2026-12-20')"),
                    {QStringLiteral("Item %1").arg(i)});
            wr.exec(QStringLiteral("INSERT INTO tblAddressBook (firstname, lastname, email) VALUES (?, ?, ?)"),
                    {QStringLiteral("First %1").arg(i), QStringLiteral("Last %1").arg(i),
                     QStringLiteral("p%1@example.com").arg(i)});
        }
    }));
    Loaded m;
    frmMain& w = m.w;
    QVERIFY(ShowAndActivate(w));
    w.cmdMode_Click(mode);
    Grid* g = mode == frmMain::ModeToDoList ? w.grdToDo : w.grdAddressBook;
    QCOMPARE(g->rowCount(), rows);
    // The short wait lets layout passes that run after the switch finish before the scroll bars
    // are checked.
    QTest::qWait(50);
    QTRY_VERIFY(!g->horizontalScrollBar()->isVisible());
    // A vertical scroll bar appears only once there are more rows than the grid shows; the check
    // draws that line at 10.
    QCOMPARE(g->verticalScrollBar()->isVisible(), rows > 10);
    // The column total fits the viewport, which is narrower when the vertical scroll bar shows.
    QVERIFY(g->horizontalHeader()->length() <= g->viewport()->width());
    // The columns reach the grid's right edge (the to-do layout leaves 4 pixels).
    QVERIFY(g->horizontalHeader()->length() >= g->viewport()->width() - 10);

    // A resize keeps the rule.
    w.resize(1000, 840);
    QTRY_COMPARE(w.size(), QSize(1000, 840));
    QTest::qWait(50);
    QTRY_VERIFY(!g->horizontalScrollBar()->isVisible());
    QVERIFY(g->horizontalHeader()->length() <= g->viewport()->width());

    // Adding 200 pixels to one column pushes the total past the viewport, so the horizontal scroll
    // bar returns.
    g->SetColumnWidthByKey(widened, g->ColumnWidthByKey(widened) + 200);
    QTRY_VERIFY(g->horizontalScrollBar()->isVisible());
}

void TestMainWindow::toDoColumnWidthsSavedAsRatios()
{
    kv::test::TestEnv env;
    Loaded m;
    frmMain& w = m.w;
    QVERIFY(ShowAndActivate(w));
    w.cmdMode_Click(frmMain::ModeToDoList);
    // 10335 twips / 15 = 689 pixels at the default window size.
    QCOMPARE(w.grdToDo->width(), 689);                       // 10335 twips
    // The Item column is 345 pixels at this grid width, wider than the 331 set during set-up.
    QCOMPARE(w.grdToDo->ColumnWidthByKey(QStringLiteral("Item")), 345);

    w.grdToDo->SetColumnWidthByKey(QStringLiteral("Item"), 310);
    w.SaveToDoColumnWidths();
    // 310 / 10335 ≈ 0.029995.
    QVERIFY(qAbs(kv::GetRealSetting(QStringLiteral("ToDoC3")) - 310.0 / 10335.0) < 1e-9);

    // A wider window scales the saved widths with the grid.
    w.resize(1000, 840);
    QTRY_COMPARE(w.grdToDo->width(), 889);
    QCOMPARE(w.grdToDo->ColumnWidthByKey(QStringLiteral("Item")), 400);   // 13335 x 310 / 10335

    // The reset removes the saved ratios and lays the columns out to the current 889-pixel width.
    w.ResetToDoColumnWidths();
    QVERIFY(!kv::HasSetting(QStringLiteral("ToDoC3")));
    QVERIFY(!kv::HasSetting(QStringLiteral("ToDoC5")));
    QCOMPARE(w.grdToDo->ColumnWidthByKey(QStringLiteral("DueDate")), 168);
    QCOMPARE(w.grdToDo->ColumnWidthByKey(QStringLiteral("Priority")), 194);
    int sum = 0;
    for (const char* k : {"Complete", "Notes", "Item", "DueDate", "Priority"})
        sum += w.grdToDo->ColumnWidthByKey(QString::fromLatin1(k));
    // The five visible columns add up to the grid width less 4 pixels, 885.
    QCOMPARE(sum, 889 - 4);
}

void TestMainWindow::toDoWidthSettingsOfWrongFormReadAsUnsaved()
{
    kv::test::TestEnv env;
    // A word, an empty value and a comma-decimal "0,02" are each read as no saved width.
    kv::SaveSetting(QStringLiteral("ToDoC3"), QStringLiteral("wide"));
    kv::SaveSetting(QStringLiteral("ToDoC4"), QStringLiteral(""));
    kv::SaveSetting(QStringLiteral("ToDoC5"), QStringLiteral("0,02"));
    Loaded m;
    frmMain& w = m.w;
    QVERIFY(ShowAndActivate(w));
    w.cmdMode_Click(frmMain::ModeToDoList);
    // With no usable setting the columns get the default layout at 689 pixels: Item 345, DueDate
    // 130, Priority 150.
    QCOMPARE(w.grdToDo->ColumnWidthByKey(QStringLiteral("Item")), 345);
    QCOMPARE(w.grdToDo->ColumnWidthByKey(QStringLiteral("DueDate")), 130);
    QCOMPARE(w.grdToDo->ColumnWidthByKey(QStringLiteral("Priority")), 150);
}

void TestMainWindow::alarmTimerRefreshesEveryFourthTick()
{
    kv::test::TestEnv env;
    Loaded m;
    frmMain& w = m.w;
    // The timer is stopped so that only the manual ticks below count.
    w.tmrAlarms->stop();
    const QString firstCaption = w.mnuToday->text();

    env.clock.current = QDateTime(QDate(2026, 12, 15), QTime(0, 2));
    // Three ticks after midnight leave the date panel and the menu caption unchanged.
    for (int i = 0; i < 3; ++i) w.tmrAlarms_Timer();
    QCOMPARE(w.PanelText(QStringLiteral("stDate")), QStringLiteral("14-Dec-26"));
    QCOMPARE(w.mnuToday->text(), firstCaption);

    // The fourth tick refreshes the panels and, because the day changed, the menu caption.
    w.tmrAlarms_Timer();
    QCOMPARE(w.PanelText(QStringLiteral("stDate")), QStringLiteral("15-Dec-26"));
    QCOMPARE(w.PanelText(QStringLiteral("stTime")), QStringLiteral("12:02 AM"));
    QCOMPARE(w.MenuTodayDate, QDate(2026, 12, 15));
    // The timer writes the caption after 100 blanks, unlike the set-up's caption.
    QCOMPARE(w.mnuToday->text(),
             QString(100, QLatin1Char(' ')) + QStringLiteral("Today is ") + kv::LongDate(QDate(2026, 12, 15)));

    // The same day again: the time moves on, the date item stays.
    env.clock.current = QDateTime(QDate(2026, 12, 15), QTime(14, 45));
    // The marker shows whether a later tick rewrites the caption.
    w.mnuToday->setText(QStringLiteral("marker"));
    for (int i = 0; i < 4; ++i) w.tmrAlarms_Timer();
    QCOMPARE(w.PanelText(QStringLiteral("stTime")), QStringLiteral("02:45 PM"));
    // On the same day the time refreshes but the caption is left alone.
    QCOMPARE(w.mnuToday->text(), QStringLiteral("marker"));
}

// QTEST_MAIN provides main() for this class. The moc file has to be included because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

void TestMainWindow::menuDateShowsWholeInsideTheWindow()
{
    kv::test::TestEnv env;
    Loaded m;
    frmMain& w = m.w;
    QVERIFY(ShowAndActivate(w));
    w.tmrAlarms->stop();
    // Processing events lets the menu bar lay out the corner label after a caption change. The
    // text is measured without its leading blanks, against the label's width and the menu bar's
    // bounds.
    auto check = [&] {
        QApplication::processEvents();
        const QRect inBar = w.mnuToday->geometry();
        const int textWidth = w.mnuToday->fontMetrics().horizontalAdvance(w.mnuToday->text().trimmed());
        // On failure the message gives the label width, the text width, the size hint and the menu
        // bar width.
        QVERIFY2(inBar.width() >= textWidth, qPrintable(QStringLiteral("%1 %2 hint %3 bar %4").arg(inBar.width()).arg(textWidth).arg(w.mnuToday->sizeHint().width()).arg(w.menuBar()->width())));
        QVERIFY2(w.menuBar()->rect().contains(inBar), qPrintable(QString::number(inBar.right())));
    };
    check();
    // A QVERIFY inside the lambda returns only from the lambda, so the slot checks for a failure
    // itself and stops.
    if (QTest::currentTestFailed()) return;
    // The timer's caption of a longer date, written with its leading blanks.
    env.clock.current = QDateTime(QDate(2026, 12, 16), QTime(0, 2));
    // Four ticks, because only every fourth tick refreshes the caption.
    for (int i = 0; i < 4; ++i) w.tmrAlarms_Timer();
    // The caption ends with the long form of 16 December.
    QVERIFY(w.mnuToday->text().endsWith(kv::LongDate(QDate(2026, 12, 16))));
    check();
}

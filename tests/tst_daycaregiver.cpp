// Assigning a day's caregiver: the stored row of each choice, the split asked
// before anything is written, a failed write keeping the old row, the digit keys,
// the shortcut menu and the two caregiver boxes.
#include "fakes.h"

#include "calendar/Calendar.h"
#include "calendar/CaregiverBoxes.h"
#include "calendar/Caregivers.h"
#include "calendar/DayCaregiver.h"
#include "calendar/frmSetCGHours.h"
#include "core/db.h"
#include "core/settings.h"
#include "core/sharedstate.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTest>

using namespace kv;
using namespace kv::test;

namespace {

// The one day most tests store and read. Its neighbour, Day.addDays(1), is used to check that
// other days stay untouched.
const QDate Day(2026, 4, 3);

// A date with no schedule row keeps cg and split at -1 and count at 0. A count above 1 shows a
// doubled row.
struct Row {
    int cg = -1;
    int split = -1;
    int count = 0;
};

Row ReadRow(const QDate& d)
{
    // Reads every row for the date. The last one gives cg and split, and count says how many there
    // were.
    Row r;
    QSqlQuery q = PopRS(QStringLiteral("SELECT CG, CG1SplitTime FROM tblCGSchedule WHERE date = ?"), {DbDate(d)});
    while (q.next()) {
        r.cg = q.value(0).toInt();
        r.split = q.value(1).toInt();
        ++r.count;
    }
    return r;
}

int RowCount()
{
    QSqlQuery q = PopRS(QStringLiteral("SELECT COUNT(*) FROM tblCGSchedule"));
    q.next();
    return q.value(0).toInt();
}

void PutDay(const QDate& d, int cg, int split)
{
    // Writes the row straight into the table, with no call to SetDayCaregiver, so a test can set
    // up a day's old state.
    QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES (?, ?, ?)"),
               {DbDate(d), cg, split});
    }));
    // Clears the changed flag after the setup write, so that a test's DataChanged check sees only
    // the call under test.
    DataChanged = false;
}

// Answers the split-hours dialog: notes what it was handed and what the day
// held while it was open, then steps to the answer and presses OK.
struct SplitAnswer {
    // The CG1Share that the dialog is stepped to before OK. 48 is half of the 96 that a whole day
    // for caregiver 1 is stored as.
    int answer = 48;
    int asked = 0;
    QString startedAt;   // the dialog's starting hours for caregiver 1
    Row rowWhileAsked;

    SplitAnswer()
    {
        // Installs this runner in place of showing the split dialog. SetDayCaregiver then gets its
        // answer without any window opening.
        SetSplitHoursRunner([this](frmSetCGHours& dlg) {
            ++asked;
            // For example "9:15" for a stored split of 37. The expected values throughout count 15
            // minutes per step: 96 gives "24:0", and 75 gives 18 hours 45 minutes against 5 hours
            // 15 minutes.
            startedAt = dlg.HoursText(1) + QLatin1Char(':') + dlg.MinutesText(1);
            // Reading the row while the dialog is open shows whether anything was written before
            // the answer.
            rowWhileAsked = ReadRow(Day);
            while (dlg.CG1Share() < answer) dlg.PerformStep(frmSetCGHours::CG1Up);
            while (dlg.CG1Share() > answer) dlg.PerformStep(frmSetCGHours::CG1Down);
            dlg.accept();
        });
    }
    // The runner captures `this`. Clearing it when the object goes out of scope stops a later call
    // from reaching a destroyed SplitAnswer.
    ~SplitAnswer() { SetSplitHoursRunner({}); }
};

// Makes every write to the schedule fail, as a full disk or a locked file would.
void BreakScheduleWrites()
{
    // The trigger aborts any INSERT into tblCGSchedule with an SQLite error. Every assignment that
    // stores a row then fails in the database itself.
    RunActionSQL(QStringLiteral("CREATE TRIGGER no_insert BEFORE INSERT ON tblCGSchedule "
                                "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
}

} // namespace

class TestDayCaregiver : public QObject {
    Q_OBJECT
private slots:
    // After each test the calendar callbacks are replaced with empty ones. A callback that
    // captured a test's local variables cannot then be called once those variables are gone.
    void cleanup() { RegisterCalendar(CalendarControls()); }

    void choiceStoresItsRow_data();
    void choiceStoresItsRow();
    void sharedDayAsksFirstFromTheOldSplit_data();
    void sharedDayAsksFirstFromTheOldSplit();
    void sharedAnswerMakesTheRow_data();
    void sharedAnswerMakesTheRow();
    void unansweredSplitLeavesTheDay();
    void editingTwiceNeverDoublesTheRow();
    void failedWriteKeepsTheOldRow();
    void clearingADayWithoutRowStillMarksAChange();
    void everyAssignmentRefreshesThePanel();
    void choiceAboveThreeIsRefused();
    void splitReaderAndStripeCodes_data();
    void splitReaderAndStripeCodes();
    void digitKeys_data();
    void digitKeys();
    void shortcutCaptions();
    void shortcutCaptionsWithoutPair();
    void shortcutItemsRefuseWithStripesHidden();
    void shortcutItemsAssignWithStripesShown();
    void journalBoxFillingNeverAssigns();
    void journalBoxShowsASharedDay();
    void journalPickAssignsAndShowsWhatWasStored();
    void journalSplitLabelReopensTheDialog();
    void eventsBoxShowsASharedDay();
    void eventsPickWarnsWithStripesHiddenButStores();
    void eventsPickOfNoneClearsWithoutWarning();
    void eventsPickOfAnOddlyNamedCaregiverPaintsWhatItStored_data();
    void eventsPickOfAnOddlyNamedCaregiverPaintsWhatItStored();
};

void TestDayCaregiver::choiceStoresItsRow_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("cg");
    QTest::addColumn<int>("split");
    // Caregiver 1 is stored as CG 1 with split 96, and caregiver 2 as CG 2 with split 0. Choices 0
    // and below leave no row, which ReadRow reports as -1 and -1.
    QTest::newRow("caregiver 1") << 1 << 1 << 96;
    QTest::newRow("caregiver 2") << 2 << 2 << 0;
    QTest::newRow("none") << 0 << -1 << -1;
    QTest::newRow("below none") << -1 << -1 << -1;
}

void TestDayCaregiver::choiceStoresItsRow()
{
    QFETCH(int, choice);
    TestEnv env;
    // The day starts shared, and the next day starts as caregiver 1's. These are the old rows that
    // each choice must replace or remove.
    PutDay(Day, 3, 30);
    PutDay(Day.addDays(1), 1, 96);
    // No SplitAnswer is expected to run for these choices. `never` only counts asks, so a stray
    // dialog shows up as asked > 0.
    SplitAnswer never;
    QVERIFY(SetDayCaregiver(Day, choice));
    const Row r = ReadRow(Day);
    QTEST(r.cg, "cg");
    QTEST(r.split, "split");
    QVERIFY(r.count <= 1);
    QCOMPARE(never.asked, 0);
    QVERIFY(DataChanged);
    // The neighbouring day is untouched.
    QCOMPARE(ReadRow(Day.addDays(1)).split, 96);
}

void TestDayCaregiver::sharedDayAsksFirstFromTheOldSplit_data()
{
    QTest::addColumn<int>("oldCg");
    QTest::addColumn<int>("oldSplit");
    QTest::addColumn<QString>("startedAt");
    // With no row the dialog starts at an even 12:0. Otherwise it starts from the stored split: 96
    // gives 24:0, and 37 gives 9 hours 15 minutes.
    QTest::newRow("no row") << 0 << 0 << "12:0";
    QTest::newRow("caregiver 1's") << 1 << 96 << "24:0";
    QTest::newRow("shared 37") << 3 << 37 << "9:15";
}

void TestDayCaregiver::sharedDayAsksFirstFromTheOldSplit()
{
    QFETCH(int, oldCg);
    QFETCH(int, oldSplit);
    TestEnv env;
    if (oldCg) PutDay(Day, oldCg, oldSplit);
    SplitAnswer a;
    a.answer = 40;
    QVERIFY(SetDayCaregiver(Day, ChoiceShared));
    QCOMPARE(a.asked, 1);
    QTEST(a.startedAt, "startedAt");
    // While the dialog was open the day still held its old row.
    QCOMPARE(a.rowWhileAsked.count, oldCg ? 1 : 0);
    if (oldCg) QCOMPARE(a.rowWhileAsked.split, oldSplit);
    QCOMPARE(ReadRow(Day).split, 40);
}

void TestDayCaregiver::sharedAnswerMakesTheRow_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("cg");
    // An answer of 96 gives the whole day to caregiver 1 and is stored as CG 1. An answer of 0 is
    // stored as CG 2. Anything between is stored as shared, CG 3, with that split.
    QTest::newRow("96") << 96 << 1;
    QTest::newRow("0") << 0 << 2;
    QTest::newRow("40") << 40 << 3;
    QTest::newRow("1") << 1 << 3;
    QTest::newRow("95") << 95 << 3;
}

void TestDayCaregiver::sharedAnswerMakesTheRow()
{
    QFETCH(int, answer);
    TestEnv env;
    SplitAnswer a;
    a.answer = answer;
    QVERIFY(SetDayCaregiver(Day, ChoiceShared));
    const Row r = ReadRow(Day);
    QTEST(r.cg, "cg");
    QCOMPARE(r.split, answer);
    QCOMPARE(r.count, 1);
}

void TestDayCaregiver::unansweredSplitLeavesTheDay()
{
    TestEnv env;
    PutDay(Day, 3, 30);
    // The runner returns without accepting, as a cancelled dialog would. SetDayCaregiver must then
    // report failure and write nothing.
    SetSplitHoursRunner([](frmSetCGHours&) {});
    QVERIFY(!SetDayCaregiver(Day, ChoiceShared));
    SetSplitHoursRunner({});
    const Row r = ReadRow(Day);
    QCOMPARE(r.count, 1);
    QCOMPARE(r.split, 30);
}

void TestDayCaregiver::editingTwiceNeverDoublesTheRow()
{
    TestEnv env;
    // Answer 20 serves both shared choices. Each change must replace the day's row, so the table
    // ends with one row, caregiver 2's.
    SplitAnswer a;
    a.answer = 20;
    QVERIFY(SetDayCaregiver(Day, ChoiceCG1));
    QVERIFY(SetDayCaregiver(Day, ChoiceShared));
    QVERIFY(SetDayCaregiver(Day, ChoiceShared));
    QVERIFY(SetDayCaregiver(Day, ChoiceCG2));
    QCOMPARE(ReadRow(Day).count, 1);
    QCOMPARE(RowCount(), 1);
    QCOMPARE(ReadRow(Day).cg, 2);
}

void TestDayCaregiver::failedWriteKeepsTheOldRow()
{
    TestEnv env;
    PutDay(Day, 3, 30);
    BreakScheduleWrites();
    SplitAnswer a;
    a.answer = 60;
    // Choices 1, 2 and 3 each fail on the broken insert. Each leaves the shared row with split 30
    // and shows exactly one error message.
    for (int choice : {1, 2, 3}) {
        env.prompter.records.clear();
        QVERIFY(!SetDayCaregiver(Day, choice));
        const Row r = ReadRow(Day);
        QCOMPARE(r.count, 1);
        QCOMPARE(r.split, 30);
        QCOMPARE(env.prompter.records.size(), 1);
        QVERIFY(env.prompter.records.first().text.startsWith(QStringLiteral("Error in SetDayCaregiver - ")));
    }
    // The write error is reported but does not end the program.
    QCOMPARE(env.programEnd.calls, 0);
}

void TestDayCaregiver::clearingADayWithoutRowStillMarksAChange()
{
    TestEnv env;
    // FormMessage is set to a value beforehand, to show that clearing leaves it alone.
    FormMessage = QStringLiteral("Del 5");
    // Clearing a day that has no row still succeeds and sets DataChanged, though nothing is
    // deleted.
    QVERIFY(SetDayCaregiver(Day, ChoiceNone));
    QVERIFY(DataChanged);
    QCOMPARE(RowCount(), 0);
    // Clearing hands nothing over.
    QCOMPARE(FormMessage, QStringLiteral("Del 5"));
}

void TestDayCaregiver::everyAssignmentRefreshesThePanel()
{
    TestEnv env;
    int refreshed = 0;
    CalendarControls c;
    // Counts calls to the calendar's status refresh. Assigning caregiver 1, assigning shared and
    // clearing each refresh once.
    c.SetCGPercentStatus = [&refreshed] { ++refreshed; };
    RegisterCalendar(c);
    SplitAnswer a;
    SetDayCaregiver(Day, 1);
    SetDayCaregiver(Day, 3);
    SetDayCaregiver(Day, 0);
    QCOMPARE(refreshed, 3);
}

void TestDayCaregiver::choiceAboveThreeIsRefused()
{
    TestEnv env;
    PutDay(Day, 1, 96);
    // Choice 4 is outside 0 to 3. It is refused and caregiver 1's row is left as it was.
    QVERIFY(!SetDayCaregiver(Day, 4));
    QCOMPARE(ReadRow(Day).cg, 1);
}

void TestDayCaregiver::splitReaderAndStripeCodes_data()
{
    QTest::addColumn<int>("cg");
    QTest::addColumn<int>("split");
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("stripe");
    // With no row the split reader returns 255 and the stripe code is 0. Otherwise the reader
    // returns the stored split and the stripe code equals the stored CG.
    QTest::newRow("no row") << 0 << 0 << 255 << 0;
    QTest::newRow("caregiver 1") << 1 << 96 << 96 << 1;
    QTest::newRow("caregiver 2") << 2 << 0 << 0 << 2;
    QTest::newRow("shared") << 3 << 40 << 40 << 3;
}

void TestDayCaregiver::splitReaderAndStripeCodes()
{
    QFETCH(int, cg);
    QFETCH(int, split);
    TestEnv env;
    if (cg) PutDay(Day, cg, split);
    QTEST(GetCG1SplitTime(Day), "read");
    QTEST(DayStripeCode(Day), "stripe");
}

void TestDayCaregiver::digitKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<int>("cg");
    QTest::addColumn<int>("stripe");
    // Keys 0 to 3 are handled and assign the matching choice, and the stripe code is passed back
    // through the pointer. Other keys are not handled and leave the shared row and the -1 stripe
    // as they were.
    QTest::newRow("0") << int(Qt::Key_0) << true << -1 << 0;
    QTest::newRow("1") << int(Qt::Key_1) << true << 1 << 1;
    QTest::newRow("2") << int(Qt::Key_2) << true << 2 << 2;
    QTest::newRow("3") << int(Qt::Key_3) << true << 3 << 3;
    QTest::newRow("4") << int(Qt::Key_4) << false << 3 << -1;
    QTest::newRow("A") << int(Qt::Key_A) << false << 3 << -1;
    QTest::newRow("Insert (keypad 0 without num lock)") << int(Qt::Key_Insert) << false << 3 << -1;
}

void TestDayCaregiver::digitKeys()
{
    QFETCH(int, key);
    QFETCH(bool, handled);
    TestEnv env;
    PutDay(Day, 3, 30);
    SplitAnswer a;
    a.answer = 40;
    int stripe = -1;
    QCOMPARE(CaregiverKeyDown(key, Day, &stripe), handled);
    QTEST(stripe, "stripe");
    QTEST(ReadRow(Day).cg, "cg");
    // Only key 3, the shared choice, opens the split dialog.
    QCOMPARE(a.asked, key == Qt::Key_3 ? 1 : 0);
    // The keypad digit gives the same key code as the main keyboard's.
    QCOMPARE(CaregiverChoiceForKey(key).has_value(), handled);
}

void TestDayCaregiver::shortcutCaptions()
{
    TestEnv env;
    CaregiverPair p;
    // The stored first name holds U+00A4 between "O" and "Brien". The menu caption shows it as an
    // apostrophe.
    p.cg1Name = QString::fromUtf8("O\u00A4Brien");
    p.cg2Name = QStringLiteral("Dad");
    QVERIFY(SaveCaregiverPair(p));
    QAction o0, o1, o2, journal;
    // The first item starts hidden, to show that setting the captions makes it visible again.
    o0.setVisible(false);
    SetShortcutMenuCaptions(&o0, &o1, &o2, &journal, QDate(2026, 4, 3));
    QCOMPARE(o0.text(), QStringLiteral("O'Brien"));
    QCOMPARE(o1.text(), QStringLiteral("Dad"));
    QCOMPARE(o2.text(), QStringLiteral("(Shared Day...)"));
    QVERIFY(o0.isVisible());
    // The journal item's caption carries the day in M/d/yyyy form.
    QCOMPARE(journal.text(), QStringLiteral("Go To Journal  (4/3/2026)"));
}

void TestDayCaregiver::shortcutCaptionsWithoutPair()
{
    TestEnv env;
    // With no caregiver pair stored, all three caregiver items are hidden. The journal action is
    // passed as null here.
    RunActionSQL(QStringLiteral("DELETE FROM tblCGs"));
    QAction o0, o1, o2;
    SetShortcutMenuCaptions(&o0, &o1, &o2, nullptr, Day);
    QVERIFY(!o0.isVisible() && !o1.isVisible() && !o2.isVisible());
    // Once a pair is stored again the items come back.
    QVERIFY(SaveCaregiverPair(CaregiverPair{QStringLiteral("A"), QStringLiteral("B"), 1, 2}));
    SetShortcutMenuCaptions(&o0, &o1, &o2, nullptr, Day);
    QVERIFY(o0.isVisible() && o2.isVisible());
}

void TestDayCaregiver::shortcutItemsRefuseWithStripesHidden()
{
    TestEnv env;
    SaveIntSetting(QStringLiteral("CalFilter4"), 0);
    int filterShown = 0;
    // The prompter answers OK to the first filter question and Cancel to the second. Only the OK
    // leads to the filter callback, and neither assignment goes ahead.
    env.prompter.answers = {MsgAnswer::Ok, MsgAnswer::Cancel};
    // Setting CalFilter4 to 0 hides the caregiver stripes. Both assign items then refuse, ask
    // about the filter and write nothing.
    QVERIFY(!ShortcutMenuAssign(0, Day, [&] { ++filterShown; }));
    QVERIFY(!ShortcutMenuAssign(1, Day, [&] { ++filterShown; }));
    QCOMPARE(filterShown, 1);
    QCOMPARE(RowCount(), 0);
    QCOMPARE(env.prompter.records.size(), 2);
    QCOMPARE(env.prompter.records.first().title, QStringLiteral("Change Filter?"));
    QCOMPARE(env.prompter.records.first().buttons, MsgButtons::OkCancel);
    QVERIFY(env.prompter.records.first().text.startsWith(
        QStringLiteral("The calendar filter isn't currently set to display the \"Colored Stripes\"")));
    // Clearing works whatever the filter says.
    PutDay(Day, 1, 96);
    ShortcutMenuClear(Day);
    QCOMPARE(RowCount(), 0);
}

void TestDayCaregiver::shortcutItemsAssignWithStripesShown()
{
    TestEnv env;
    SplitAnswer a;
    a.answer = 30;
    int stripe = -1;
    // Item 1 assigns caregiver 2, giving stripe 2. Item 2 assigns shared, giving stripe 3 and the
    // answered split of 30. No question is asked with the filter as TestEnv leaves it.
    QVERIFY(ShortcutMenuAssign(1, Day, {}, &stripe));
    QCOMPARE(stripe, 2);
    QVERIFY(ShortcutMenuAssign(2, Day, {}, &stripe));
    QCOMPARE(stripe, 3);
    QCOMPARE(ReadRow(Day).split, 30);
    QVERIFY(env.prompter.records.isEmpty());
}

namespace {
struct JournalFixture {
    QComboBox box;
    QLabel n1, t1, n2, t2;
    QString caption;
    int height = 0;
    // The panel holds pointers into this fixture and callbacks that capture `this`. The fixture
    // must outlive every panel it hands out.
    CGJournalPanel panel()
    {
        CGJournalPanel p;
        p.cboCGJournalCombo = &box;
        p.lblCG1Name = &n1;
        p.lblCG1Time = &t1;
        p.lblCG2Name = &n2;
        p.lblCG2Time = &t2;
        p.setCaption = [this](const QString& c) { caption = c; };
        p.setHeight = [this](int h) { height = h; };
        return p;
    }
};
} // namespace

void TestDayCaregiver::journalBoxFillingNeverAssigns()
{
    TestEnv env;
    PutDay(Day, 2, 0);
    JournalFixture f;
    SplitAnswer a;
    // Connecting first means any item change made by the loads below would reach the assigning
    // handler. The checks that follow show that none does.
    ConnectCGJournalPanel(f.panel(), [] { return Day; }, &f.box);
    LoadCGJournalCombo(f.panel(), Day);
    LoadCGJournalCombo(f.panel(), Day);
    // The next day has no row, so the box falls back to item 0. Back on Day, it shows item 2,
    // caregiver 2.
    LoadCGJournalCombo(f.panel(), Day.addDays(1));
    QCOMPARE(f.box.currentIndex(), 0);
    LoadCGJournalCombo(f.panel(), Day);
    QCOMPARE(f.box.currentIndex(), 2);
    QCOMPARE(f.box.count(), 4);
    QCOMPARE(f.box.itemText(0), QStringLiteral("(None Specified)"));
    QCOMPARE(f.box.itemText(1), QStringLiteral("Caregiver 1"));
    QCOMPARE(f.box.itemText(3), QStringLiteral("(Shared Day...)"));
    QCOMPARE(f.caption, QStringLiteral("Caregiver Selection\n4/3/2026"));
    QCOMPARE(f.height, JournalPanelHeight);
    QVERIFY(!DataChanged);
    QCOMPARE(a.asked, 0);
    QCOMPARE(RowCount(), 1);
    // Nothing is left in FormMessage by filling from code.
    QCOMPARE(FormMessage, QString());
    // The user's pick of the item already selected still acts.
    f.box.activated(2);
    QVERIFY(DataChanged);
}

void TestDayCaregiver::journalBoxShowsASharedDay()
{
    TestEnv env;
    PutDay(Day, 3, 75);
    JournalFixture f;
    LoadCGJournalCombo(f.panel(), Day);
    QCOMPARE(f.box.currentIndex(), 3);
    QCOMPARE(f.height, JournalPanelSharedHeight);
    QCOMPARE(f.n1.text(), QStringLiteral("Caregiver 1"));
    // A split of 75 gives caregiver 1 75 × 15 minutes, which is 18 hours 45 minutes. The other 21
    // steps give caregiver 2 5 hours 15 minutes.
    QCOMPARE(f.t1.text(), QStringLiteral("18 Hr. 45 Min."));
    QCOMPARE(f.t2.text(), QStringLiteral("5 Hr. 15 Min."));
    // Names are shown as plain text, so a name with markup characters is displayed as typed.
    QCOMPARE(f.n1.textFormat(), Qt::PlainText);
}

void TestDayCaregiver::journalPickAssignsAndShowsWhatWasStored()
{
    TestEnv env;
    JournalFixture f;
    LoadCGJournalCombo(f.panel(), Day);
    SplitAnswer a;
    a.answer = 96;
    // An answer of 96 turns the shared pick into caregiver 1's day. The box moves to item 1 and
    // the panel keeps its normal height.
    QCOMPARE(CGJournalComboPicked(f.panel(), Day, ChoiceShared), JournalPanelHeight);
    QCOMPARE(f.box.currentIndex(), 1);
    QCOMPARE(ReadRow(Day).cg, 1);
    a.answer = 50;
    // An answer of 50 stores a shared day. The panel takes its taller height and caregiver 1 shows
    // 12 hours 30 minutes.
    QCOMPARE(CGJournalComboPicked(f.panel(), Day, ChoiceShared), JournalPanelSharedAfterPick);
    QCOMPARE(f.box.currentIndex(), 3);
    QCOMPARE(f.t1.text(), QStringLiteral("12 Hr. 30 Min."));
    CGJournalComboPicked(f.panel(), Day, ChoiceNone);
    QCOMPARE(f.box.currentIndex(), 0);
    QCOMPARE(RowCount(), 0);
}

void TestDayCaregiver::journalSplitLabelReopensTheDialog()
{
    TestEnv env;
    PutDay(Day, 3, 37);
    JournalFixture f;
    ConnectCGJournalPanel(f.panel(), [] { return Day; }, &f.box);
    LoadCGJournalCombo(f.panel(), Day);
    SplitAnswer a;
    a.answer = 38;
    // Clicking caregiver 2's time label reopens the split dialog from the stored split, 37, shown
    // as 9:15. The answer 38 replaces it.
    QTest::mouseClick(&f.t2, Qt::LeftButton);
    QCOMPARE(a.asked, 1);
    QCOMPARE(a.startedAt, QStringLiteral("9:15"));
    QCOMPARE(ReadRow(Day).split, 38);
}

namespace {
struct EventsFixture {
    QComboBox box;
    QLabel n1, h1, m1, n2, h2, m2;
    int dialog = 0, frame = 0;
    // The events panel splits each caregiver's time into separate hour and minute labels.
    // setHeights reports both the dialog and the frame height.
    DayCaregiverPanel panel()
    {
        DayCaregiverPanel p;
        p.cboCaregivers = &box;
        p.lblCG1Name = &n1;
        p.lblCG1Hours = &h1;
        p.lblCG1Minutes = &m1;
        p.lblCG2Name = &n2;
        p.lblCG2Hours = &h2;
        p.lblCG2Minutes = &m2;
        p.setHeights = [this](int d, int f) {
            dialog = d;
            frame = f;
        };
        return p;
    }
};
} // namespace

void TestDayCaregiver::eventsBoxShowsASharedDay()
{
    TestEnv env;
    PutDay(Day, 3, 75);
    EventsFixture f;
    LoadCaregiverCombo(&f.box);
    // The dialog height comes back from ShowDayCaregiver, and the frame height through the
    // setHeights callback.
    const EventsHeights h = ShowDayCaregiver(f.panel(), Day);
    QCOMPARE(h.dialog, EventsDialogSharedHeight);
    QCOMPARE(f.frame, EventsPanelSharedHeight);
    QCOMPARE(f.box.currentIndex(), 3);
    QCOMPARE(f.h1.text(), QStringLiteral("18 hr."));
    QCOMPARE(f.m1.text(), QStringLiteral("45 min."));
    QCOMPARE(f.h2.text(), QStringLiteral("5 hr."));
    QCOMPARE(f.m2.text(), QStringLiteral("15 min."));
    QCOMPARE(f.n2.text(), QStringLiteral("Caregiver 2"));
    QVERIFY(!DataChanged);
    // A caregiver 1 day shows item 1 with the normal dialog height.
    PutDay(Day.addDays(1), 1, 96);
    ShowDayCaregiver(f.panel(), Day.addDays(1));
    QCOMPARE(f.dialog, EventsDialogHeight);
    QCOMPARE(f.box.currentIndex(), 1);
}

void TestDayCaregiver::eventsPickWarnsWithStripesHiddenButStores()
{
    TestEnv env;
    SaveIntSetting(QStringLiteral("CalFilter4"), 0);
    int filterShown = 0;
    // With the stripes filtered out, the pick still stores caregiver 2 and returns its stripe code
    // 2. It shows the filter warning once and runs the filter callback once.
    QCOMPARE(CaregiversComboPicked(Day, ChoiceCG2, [&] { ++filterShown; }), 2);
    QCOMPARE(filterShown, 1);
    QCOMPARE(ReadRow(Day).cg, 2);
    QCOMPARE(env.prompter.records.size(), 1);
    QCOMPARE(env.prompter.records.first().text,
             QStringLiteral("The calendar filter isn't currently set to display \"Caregiver Stripes.\"\n\n"
                            "Click \"OK\" to set the calendar filters\n or...\nClick \"Cancel\" to cancel."));
}

void TestDayCaregiver::eventsPickOfNoneClearsWithoutWarning()
{
    TestEnv env;
    SaveIntSetting(QStringLiteral("CalFilter4"), 0);
    PutDay(Day, 1, 96);
    EventsFixture f;
    LoadCaregiverCombo(&f.box);
    QDate paintedDay;
    int painted = -1;
    // The paint callback records which day was painted and with what stripe code, so the pick can
    // be checked without a calendar.
    ConnectDayCaregiverPanel(f.panel(), [] { return Day; }, {},
                             [&](const QDate& d, int code) {
                                 paintedDay = d;
                                 painted = code;
                             },
                             &f.box);
    // Picking item 0 clears the day and paints stripe 0. No filter warning appears even though the
    // stripes are hidden.
    f.box.activated(0);
    QCOMPARE(painted, 0);
    QCOMPARE(paintedDay, Day);
    QCOMPARE(RowCount(), 0);
    QVERIFY(env.prompter.records.isEmpty());
}

// The box decides by the picked item, not its text: a caregiver whose name is blank
// or reads "(None Specified)" still gets the stripe of the row just stored, and the
// stripe-filter warning.
void TestDayCaregiver::eventsPickOfAnOddlyNamedCaregiverPaintsWhatItStored_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("blank name") << QStringLiteral("");
    QTest::newRow("named like the no-caregiver item") << QStringLiteral("(None Specified)");
}

void TestDayCaregiver::eventsPickOfAnOddlyNamedCaregiverPaintsWhatItStored()
{
    QFETCH(QString, name);
    TestEnv env;
    QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& w) {
        // The UPDATE has no WHERE clause, so it renames caregiver 1 in every row of tblCGs.
        w.exec(QStringLiteral("UPDATE tblCGs SET CG1Name = ?"), {name});
    }));
    SaveIntSetting(QStringLiteral("CalFilter4"), 0);
    EventsFixture f;
    LoadCaregiverCombo(&f.box);
    QCOMPARE(f.box.itemText(ChoiceCG1), name);
    int painted = -1;
    ConnectDayCaregiverPanel(f.panel(), [] { return Day; }, {}, [&](const QDate&, int code) { painted = code; },
                             &f.box);
    f.box.setCurrentIndex(ChoiceCG1);
    // The index is set first and activated is then emitted, as a user's pick does. The handler
    // must go by index 1, not the item's text.
    f.box.activated(ChoiceCG1);
    QCOMPARE(ReadRow(Day).cg, 1);
    QCOMPARE(painted, 1);
    QCOMPARE(env.prompter.records.size(), 1); // the stripe filter is off: warned
}

QTEST_MAIN(TestDayCaregiver)
#include "tst_daycaregiver.moc"

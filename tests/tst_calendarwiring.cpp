// The main window's calendar work: digit keys and the shortcut menu on the month
// view, the Journal mode's caregiver box, the daily events dialog's caregiver
// panel, the parenting-time panel and the wizard button.
#include "fakes.h"

#include "alarms/frmEvents.h"
#include "calendar/CGColours.h"
#include "calendar/Calendar.h"
#include "calendar/frmSetCGHours.h"
#include "core/db.h"
#include "core/frmSplash.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMain.h"
#include "widgets/HoverButton.h"
#include "widgets/MonthView.h"
#include "wizard/frmWizard.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace kv;
using namespace kv::test;

namespace {

// Members are built in declaration order, so the splash exists before the main window that is
// given its address, and it is destroyed after that window.
struct Loaded {
    frmSplash splash{true};
    frmMain w{&splash, false};
    Loaded() { w.Load(); }
};

// One day's schedule as read back: the number of matching rows, and the caregiver and split of the
// last one. A split of -1 means no row was read.
struct Row {
    int count = 0;
    int cg = 0;
    int split = -1;
};

Row ReadRow(const QDate& d)
{
    Row r;
    // Looks the day up by its stored date form. Every matching row is counted, so a second row for
    // one day shows as a count of 2.
    QSqlQuery q = PopRS(QStringLiteral("SELECT CG, CG1SplitTime FROM tblCGSchedule WHERE date = ?"), {DbDate(d)});
    while (q.next()) {
        ++r.count;
        r.cg = q.value(0).toInt();
        r.split = q.value(1).toInt();
    }
    return r;
}

// Answers the split-hours dialog with a share for caregiver 1.
struct SplitAnswer {
    explicit SplitAnswer(int answer)
    {
        // Steps caregiver 1's share up or down one step at a time until it equals the answer, then
        // accepts. It answers every split dialog opened while this object lives.
        SetSplitHoursRunner([answer](frmSetCGHours& dlg) {
            while (dlg.CG1Share() < answer) dlg.PerformStep(frmSetCGHours::CG1Up);
            while (dlg.CG1Share() > answer) dlg.PerformStep(frmSetCGHours::CG1Down);
            dlg.accept();
        });
    }
    // Removes the runner so that later tests get the default behaviour again.
    ~SplitAnswer() { SetSplitHoursRunner({}); }
};

// Records the dialogs shown modally and closes each at once.
struct ModalSpy {
    QStringList shown;
    std::function<void(QDialog&)> act;
    ModalSpy()
    {
        // Records the dialog's object name and lets the test act on it. It then returns Rejected
        // without showing the dialog, so the call that opened it returns at once.
        SetModalRunner([this](QDialog& d) {
            shown << d.objectName();
            if (act) act(d);
            return int(QDialog::Rejected);
        });
    }
    ~ModalSpy() { SetModalRunner({}); }
};

} // namespace

class TestCalendarWiring : public QObject {
    Q_OBJECT
private slots:
    void digitKeysAssignTheSelectedDay_data();
    void digitKeysAssignTheSelectedDay();
    void shiftedDigitAssignsLikeTheDigit();
    void sharedKeyAsksTheSplit();
    void shortcutMenu();
    void shortcutMenuRefusesWithStripesHidden();
    void journalBoxAssignsOnlyOnTheUsersPick();
    void eventsDialogPanel();
    void wizardButtonOpensTheWizard();
    void windowActivationSwitchesTheAlarmTimerOn();
};

// Key 1 stores caregiver 1 with split 96, key 2 stores caregiver 2 with split 0, and a letter
// stores nothing.
void TestCalendarWiring::digitKeysAssignTheSelectedDay_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("cg");
    QTest::addColumn<int>("split");
    QTest::newRow("1") << int(Qt::Key_1) << 1 << 96;
    QTest::newRow("2") << int(Qt::Key_2) << 2 << 0;
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << -1;
}

void TestCalendarWiring::digitKeysAssignTheSelectedDay()
{
    QFETCH(int, key);
    QFETCH(int, cg);
    QFETCH(int, split);
    TestEnv env;
    Loaded l;
    const QDate day = l.w.ctCal->SelectedDate();
    QVERIFY(day.isValid());
    int k = key;
    // The key is passed by reference, and a key that was handled is set to 0.
    l.w.ctCal_KeyDown(k, Qt::NoModifier);
    const Row r = ReadRow(day);
    if (cg == 0) {
        QCOMPARE(r.count, 0);
        // A key that assigns nothing also leaves DataChanged false.
        QVERIFY(!DataChanged);
        return;
    }
    QCOMPARE(r.count, 1);
    QCOMPARE(r.cg, cg);
    QCOMPARE(r.split, split);
    QCOMPARE(k, 0); // handled
    QCOMPARE(l.w.ctCal->DayStripeColour(day, 2), CaregiverColour(cg)); // a whole day's stripe
    QVERIFY(l.w.PanelText(QStringLiteral("Percent")).contains(QLatin1Char('%')));
    // The panel widens to show its whole text.
    QLabel* percent = l.w.Panel(QStringLiteral("Percent"));
    QVERIFY(percent->minimumSizeHint().width() >=
            percent->fontMetrics().horizontalAdvance(percent->text()));

    // "0" removes the day's caregiver.
    k = Qt::Key_0;
    // The keypad modifier checks that keypad digits act like the top-row digits.
    l.w.ctCal_KeyDown(k, Qt::KeypadModifier);
    QCOMPARE(ReadRow(day).count, 0);
}

// Shift+1 as the X server sends it on a US layout: "!" from the "1" key.
void TestCalendarWiring::shiftedDigitAssignsLikeTheDigit()
{
    TestEnv env;
    Loaded l;
    const QDate day = l.w.ctCal->SelectedDate();
    // The key code is Key_Exclam with Shift, not Key_1, along with the native scan code and key.
    // So the view must find the digit from more than the Qt key code.
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, 10, 0x21, 0x1, QStringLiteral("!"));
    // Sent to the month view as an event rather than through ctCal_KeyDown, so the view's passing
    // of keys to the main window is exercised too.
    QCoreApplication::sendEvent(l.w.ctCal, &e);
    const Row r = ReadRow(day);
    QCOMPARE(r.count, 1);
    QCOMPARE(r.cg, 1);
    QCOMPARE(r.split, 96);
    // The keypress stores the caregiver without moving the selection.
    QCOMPARE(l.w.ctCal->SelectedDate(), day);
}

void TestCalendarWiring::sharedKeyAsksTheSplit()
{
    TestEnv env;
    Loaded l;
    const QDate day = l.w.ctCal->SelectedDate();
    // Installed before the key, so the split dialog that key 3 opens gets the answer 40.
    SplitAnswer answer(40);
    int k = Qt::Key_3;
    l.w.ctCal_KeyDown(k, Qt::NoModifier);
    const Row r = ReadRow(day);
    QCOMPARE(r.count, 1);
    QCOMPARE(r.cg, 3);
    QCOMPARE(r.split, 40);
    // Caregiver 2 has the larger share, so the first stripe is theirs.
    QCOMPARE(l.w.ctCal->DayStripeColour(day, 1), CaregiverColour(2));
}

void TestCalendarWiring::shortcutMenu()
{
    TestEnv env;
    // The second name holds U+00A4, which the menu must show as an apostrophe.
    RunActionSQL(QStringLiteral("UPDATE tblCGs SET CG1Name = ?, CG2Name = ?"), {QStringLiteral("Ann"),
                                                                                QStringLiteral("Bo\u00A4b")});
    Loaded l;
    const QDate day = l.w.ctCal->SelectedDate();
    l.w.ShowCalendarShortcutMenu(QPoint(10, 10));
    QCOMPARE(l.w.mnuOptions[0]->text(), QStringLiteral("Ann"));
    QCOMPARE(l.w.mnuOptions[1]->text(), QStringLiteral("Bo'b"));
    QVERIFY(l.w.mnuJournal->text().startsWith(QStringLiteral("Go To Journal  (")));
    // Hides the popup; the actions below are triggered directly.
    l.w.mnuShortcuts->hide();

    // The second caregiver's item stores caregiver 2 for the selected day and paints its whole-day
    // stripe.
    l.w.mnuOptions[1]->trigger();
    QCOMPARE(ReadRow(day).cg, 2);
    QCOMPARE(l.w.ctCal->DayStripeColour(day, 2), CaregiverColour(2));
    // Clearing removes the row and leaves no valid stripe colour.
    l.w.mnuClear->trigger();
    QCOMPARE(ReadRow(day).count, 0);
    QVERIFY(!l.w.ctCal->DayStripeColour(day, 2).isValid());

    // The journal item switches modes and opens the journal at the selected day.
    l.w.mnuJournal->trigger();
    QCOMPARE(CurrentMode, int(frmMain::ModeJournal));
    QCOMPARE(l.w.JournalDate(), day);
}

void TestCalendarWiring::shortcutMenuRefusesWithStripesHidden()
{
    TestEnv env;
    // With CalFilter4 at "0", the menu asks "Change Filter?" before assigning, and the queued
    // Cancel refuses the change.
    SaveSetting(QStringLiteral("CalFilter4"), QStringLiteral("0"));
    Loaded l;
    const QDate day = l.w.ctCal->SelectedDate();
    env.prompter.answers.push_back(MsgAnswer::Cancel);
    l.w.mnuOptions[0]->trigger();
    QCOMPARE(ReadRow(day).count, 0);
    QCOMPARE(env.prompter.records.last().title, QStringLiteral("Change Filter?"));
    // Keys still store with the stripes hidden.
    int k = Qt::Key_1;
    l.w.ctCal_KeyDown(k, Qt::NoModifier);
    QCOMPARE(ReadRow(day).cg, 1);
}

void TestCalendarWiring::journalBoxAssignsOnlyOnTheUsersPick()
{
    TestEnv env;
    Loaded l;
    l.w.cmdMode_Click(frmMain::ModeJournal);
    const QDate day = l.w.JournalDate();
    // Four entries; index 3 stores caregiver value 3, the one that asks for a split.
    QCOMPARE(l.w.cboCGJournalCombo->count(), 4);
    // Filling and selecting from code assigns nothing.
    l.w.LoadCGJournalCombo(day);
    l.w.cboCGJournalCombo->setCurrentIndex(2);
    QCOMPARE(ReadRow(day).count, 0);
    // The user's pick does.
    SplitAnswer answer(75);
    // Emitting activated stands in for the user's pick, and SplitAnswer answers the split dialog
    // it opens.
    emit l.w.cboCGJournalCombo->activated(3);
    const Row r = ReadRow(day);
    QCOMPARE(r.cg, 3);
    QCOMPARE(r.split, 75);
    // The label shows caregiver 1's time for the stored share of 75.
    QCOMPARE(l.w.lblCG1Time->text(), QStringLiteral("18 Hr. 45 Min."));
}

void TestCalendarWiring::eventsDialogPanel()
{
    TestEnv env;
    Loaded l;
    const QDate day = l.w.ctCal->SelectedDate();
    // The dialog takes its day from the main window's selected date.
    frmEvents dlg(&l.w);
    QCOMPARE(dlg.Day(), day);
    QCOMPARE(dlg.cboCaregivers->count(), 4);
    // The split frame stays hidden until a day with a split is picked.
    QVERIFY(dlg.fraSplit->isHidden());
    SplitAnswer answer(40);
    emit dlg.cboCaregivers->activated(3);
    QCOMPARE(ReadRow(day).split, 40);
    QCOMPARE(dlg.cboCaregivers->currentIndex(), 3);
    QVERIFY(!dlg.fraSplit->isHidden());
    // The month view's stripes follow the dialog's change at once.
    QCOMPARE(l.w.ctCal->DayStripeColour(day, 1), CaregiverColour(2));
}

void TestCalendarWiring::wizardButtonOpensTheWizard()
{
    TestEnv env;
    Loaded l;
    // The spy closes the wizard at once, so click returns and the count can be checked.
    ModalSpy spy;
    l.w.cmdSchedWiz->click();
    QCOMPARE(spy.shown.size(), 1);
    QCOMPARE(spy.shown.first(), QStringLiteral("frmWizard"));
}

void TestCalendarWiring::windowActivationSwitchesTheAlarmTimerOn()
{
    TestEnv env;
    // Keeps the tip of the day from opening when the window shows.
    ShowTipOfTheDay = false;
    Loaded l;
    l.w.show();
    l.w.activateWindow();
    // Waits for the activation caused by showing, so the event sent below is the one the check
    // depends on.
    QVERIFY(QTest::qWaitForWindowActive(&l.w));
    SetAlarmTimerOn(false);
    QVERIFY(!l.w.tmrAlarms->isActive());
    QEvent activation(QEvent::ActivationChange);
    // An ActivationChange event alone turns the stopped alarm timer back on.
    QApplication::sendEvent(&l.w, &activation);
    QVERIFY(l.w.tmrAlarms->isActive());
}

QTEST_MAIN(TestCalendarWiring)
#include "tst_calendarwiring.moc"

// The split-hours dialog: its starting split, the four steps and their bounds,
// press-and-hold repeat, held arrow keys, and the split it hands back.
#include "fakes.h"

#include "calendar/Caregivers.h"
#include "calendar/frmSetCGHours.h"
#include "core/sharedstate.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace kv;
using namespace kv::test;

// Each test sets FormMessage before building frmSetCGHours, because the dialog takes its starting
// split from there. Caregiver 1's share is counted in quarter hours and the two shares always add
// up to 96, which is 24 hours.
class TestSplitHours : public QObject {
    Q_OBJECT
private slots:
    void startingSplit_data();
    void startingSplit();
    void framesTakeTheCaregiversNames();
    void steps_data();
    void steps();
    void clickStepsOnce();
    void pressAndHoldRepeatsAfterThreeTicks();
    void heldUpArrowRaisesCaregiver1UntilTheBound();
    void bothArrowsHeld();
    void autoRepeatDoesNotReleaseTheKey();
    void arrowKeysDoNotMoveTheFocus();
    void everyWayOfClosingHandsBackTheSplit_data();
    void everyWayOfClosingHandsBackTheSplit();
    void askSplitHoursReadsTheAnswer();
};

// handed is caregiver 1's share in quarter hours, and the hours and minutes are 4 quarters to the
// hour. For example, 37 gives 9 h 15 (37 / 4 = 9, 37 % 4 = 1 → 15 min), and caregiver 2 gets 96 −
// 37 = 59, which is 14 h 45.
void TestSplitHours::startingSplit_data()
{
    QTest::addColumn<QString>("handed");
    QTest::addColumn<QString>("h1");
    QTest::addColumn<QString>("m1");
    QTest::addColumn<QString>("h2");
    QTest::addColumn<QString>("m2");
    QTest::newRow("no row") << "255" << "12" << "0" << "12" << "0";
    QTest::newRow("caregiver 1 all day") << "96" << "24" << "0" << "0" << "0";
    QTest::newRow("caregiver 2 all day") << "0" << "0" << "0" << "24" << "0";
    QTest::newRow("37") << "37" << "9" << "15" << "14" << "45";
    // A leading blank still reads as 75, which is 18 h 45, and the other 21 quarters are 5 h 15.
    QTest::newRow("with a blank") << " 75" << "18" << "45" << "5" << "15";
    // The values 255, 200 and an empty string are all not a split, so the dialog falls back to 48
    // and 48, which is 12 h 0 for each caregiver.
    QTest::newRow("not a split") << "200" << "12" << "0" << "12" << "0";
    QTest::newRow("empty") << "" << "12" << "0" << "12" << "0";
}

void TestSplitHours::startingSplit()
{
    QFETCH(QString, handed);
    TestEnv env;
    FormMessage = handed;
    frmSetCGHours dlg;
    // QTEST compares against the data column of that name, so the same four checks serve every
    // row.
    QTEST(dlg.HoursText(1), "h1");
    QTEST(dlg.MinutesText(1), "m1");
    QTEST(dlg.HoursText(2), "h2");
    QTEST(dlg.MinutesText(2), "m2");
    QCOMPARE(dlg.CG1Share() + dlg.CG2Share(), 96);
    // Emptied while the dialog is open.
    QCOMPARE(FormMessage, QString());
}

void TestSplitHours::framesTakeTheCaregiversNames()
{
    TestEnv env;
    CaregiverPair p;
    p.cg1Name = QStringLiteral("Mom");
    p.cg2Name = QStringLiteral("Dad & Co");
    // The saved pair is what the dialog reads for its frame titles.
    QVERIFY(SaveCaregiverPair(p));
    FormMessage = QStringLiteral("255");
    frmSetCGHours dlg;
    QCOMPARE(dlg.Frame(1)->title(), QStringLiteral("Mom"));
    // The ampersand comes back doubled so the group box shows a literal & instead of turning the
    // next letter into a mnemonic.
    QCOMPARE(dlg.Frame(2)->title(), QStringLiteral("Dad && Co"));
}

// The step goes through the table as an int and is cast back in steps(). cg1 is caregiver 1's
// share after that one step. Because the total is fixed, a caregiver 2 step moves caregiver 1 the
// other way (2 up: 40 → 39). At a bound the share stays put and Beeped fires once.
void TestSplitHours::steps_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("cg1");
    QTest::addColumn<bool>("beeps");
    QTest::newRow("1 up") << "40" << int(frmSetCGHours::CG1Up) << 41 << false;
    QTest::newRow("1 down") << "40" << int(frmSetCGHours::CG1Down) << 39 << false;
    QTest::newRow("2 up") << "40" << int(frmSetCGHours::CG2Up) << 39 << false;
    QTest::newRow("2 down") << "40" << int(frmSetCGHours::CG2Down) << 41 << false;
    QTest::newRow("1 up at 96") << "96" << int(frmSetCGHours::CG1Up) << 96 << true;
    QTest::newRow("1 down at 0") << "0" << int(frmSetCGHours::CG1Down) << 0 << true;
    QTest::newRow("2 up at 96") << "0" << int(frmSetCGHours::CG2Up) << 0 << true;
    QTest::newRow("2 down at 0") << "96" << int(frmSetCGHours::CG2Down) << 96 << true;
    QTest::newRow("1 up to 96") << "95" << int(frmSetCGHours::CG1Up) << 96 << false;
}

void TestSplitHours::steps()
{
    QFETCH(QString, start);
    QFETCH(int, step);
    QFETCH(int, cg1);
    QFETCH(bool, beeps);
    TestEnv env;
    FormMessage = start;
    frmSetCGHours dlg;
    QSignalSpy beeped(&dlg, &frmSetCGHours::Beeped);
    // PerformStep drives the step directly, without buttons, timers or keys.
    dlg.PerformStep(frmSetCGHours::Step(step));
    QCOMPARE(dlg.CG1Share(), cg1);
    QCOMPARE(dlg.CG2Share(), 96 - cg1);
    QCOMPARE(beeped.count(), beeps ? 1 : 0);
    // The texts must follow the shares. For "1 up", 41 / 4 gives "10" hours, and caregiver 2's 55
    // gives 55 % 4 * 15 = "45" minutes.
    QCOMPARE(dlg.HoursText(1), QString::number(cg1 / 4));
    QCOMPARE(dlg.MinutesText(2), QString::number((96 - cg1) % 4 * 15));
}

void TestSplitHours::clickStepsOnce()
{
    TestEnv env;
    FormMessage = QStringLiteral("255");
    frmSetCGHours dlg;
    // One click from the fallback 48/48 moves caregiver 2 up to 49, leaving 47.
    QTest::mouseClick(dlg.StepButton(frmSetCGHours::CG2Up), Qt::LeftButton);
    QCOMPARE(dlg.CG2Share(), 49);
    QCOMPARE(dlg.CG1Share(), 47);
    // A plain click must leave no hold count and no running hold timer behind.
    QCOMPARE(dlg.HoldTicks(), 0);
    QVERIFY(!dlg.HoldTimer(frmSetCGHours::CG2Up)->isActive());
}

void TestSplitHours::pressAndHoldRepeatsAfterThreeTicks()
{
    TestEnv env;
    FormMessage = QStringLiteral("40");
    frmSetCGHours dlg;
    QPushButton* up = dlg.StepButton(frmSetCGHours::CG1Up);
    QTest::mousePress(up, Qt::LeftButton);
    // Pressing starts a 125 ms hold timer. The test calls HoldTick itself instead of waiting on
    // the timer.
    QVERIFY(dlg.HoldTimer(frmSetCGHours::CG1Up)->isActive());
    QCOMPARE(dlg.HoldTimer(frmSetCGHours::CG1Up)->interval(), 125);
    // Held for one second: eight ticks, of which 4 to 8 step.
    for (int tick = 1; tick <= 8; ++tick) {
        dlg.HoldTick(frmSetCGHours::CG1Up);
        // Ticks 1 to 3 only count, and each tick from the 4th steps once. After 8 ticks the share
        // is 40 + (8 − 3) = 45.
        QCOMPARE(dlg.CG1Share(), 40 + qMax(0, tick - 3));
    }
    QTest::mouseRelease(up, Qt::LeftButton);
    // The release is also the click: one more step.
    QCOMPARE(dlg.CG1Share(), 46);
    // The release clears the count and stops the timer.
    QCOMPARE(dlg.HoldTicks(), 0);
    QVERIFY(!dlg.HoldTimer(frmSetCGHours::CG1Up)->isActive());
    // The count starts afresh with the next press.
    QTest::mousePress(dlg.StepButton(frmSetCGHours::CG2Down), Qt::LeftButton);
    // One tick after the new press only counts, so the share stays at 46 and the count is back to
    // 1.
    dlg.HoldTick(frmSetCGHours::CG2Down);
    QCOMPARE(dlg.CG1Share(), 46);
    QCOMPARE(dlg.HoldTicks(), 1);
}

void TestSplitHours::heldUpArrowRaisesCaregiver1UntilTheBound()
{
    TestEnv env;
    FormMessage = QStringLiteral("94");
    frmSetCGHours dlg;
    QSignalSpy beeped(&dlg, &frmSetCGHours::Beeped);
    // The arrow timer runs from construction. Each CheckArrowsTick reads the held-key flags and
    // steps once for each held arrow.
    QVERIFY(dlg.ArrowTimer()->isActive());
    QTest::keyPress(&dlg, Qt::Key_Up);
    QVERIFY(dlg.UpArrowHeld());
    dlg.CheckArrowsTick();
    // From 94, two ticks reach 96. The next two ticks hit the bound and beep twice without moving.
    QCOMPARE(dlg.CG1Share(), 95);
    dlg.CheckArrowsTick();
    QCOMPARE(dlg.CG1Share(), 96);
    dlg.CheckArrowsTick();
    dlg.CheckArrowsTick();
    QCOMPARE(dlg.CG1Share(), 96);
    QCOMPARE(beeped.count(), 2);
    QTest::keyRelease(&dlg, Qt::Key_Up);
    QVERIFY(!dlg.UpArrowHeld());
    // Once Up is released, a tick neither steps nor beeps.
    dlg.CheckArrowsTick();
    QCOMPARE(beeped.count(), 2);
    // Down moves caregiver 1 too.
    QTest::keyPress(dlg.OKButton(), Qt::Key_Down);
    dlg.CheckArrowsTick();
    QCOMPARE(dlg.CG1Share(), 95);
}

void TestSplitHours::bothArrowsHeld()
{
    TestEnv env;
    FormMessage = QStringLiteral("50");
    frmSetCGHours dlg;
    QTest::keyPress(&dlg, Qt::Key_Up);
    QTest::keyPress(&dlg, Qt::Key_Down);
    dlg.CheckArrowsTick();
    // With both arrows held mid-range, a tick leaves the share unchanged at 50.
    QCOMPARE(dlg.CG1Share(), 50);
    FormMessage = QStringLiteral("96");
    frmSetCGHours top;
    QTest::keyPress(&top, Qt::Key_Up);
    QTest::keyPress(&top, Qt::Key_Down);
    top.CheckArrowsTick();
    // At the upper bound, with both arrows held, a tick lowers the share to 95.
    QCOMPARE(top.CG1Share(), 95);
}

void TestSplitHours::autoRepeatDoesNotReleaseTheKey()
{
    TestEnv env;
    FormMessage = QStringLiteral("10");
    frmSetCGHours dlg;
    QTest::keyPress(&dlg, Qt::Key_Up);
    // What the window system sends while the key stays down.
    QKeyEvent rel(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&dlg, &rel);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&dlg, &press);
    QVERIFY(dlg.UpArrowHeld());
    dlg.CheckArrowsTick();
    // The single tick then raises the share from 10 to 11.
    QCOMPARE(dlg.CG1Share(), 11);
}

void TestSplitHours::arrowKeysDoNotMoveTheFocus()
{
    TestEnv env;
    FormMessage = QStringLiteral("10");
    frmSetCGHours dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.OKButton()->setFocus();
    QTest::keyPress(dlg.OKButton(), Qt::Key_Down);
    QTest::keyRelease(dlg.OKButton(), Qt::Key_Down);
    // Down on the OK button must not move the focus to another control.
    QCOMPARE(QApplication::focusWidget(), dlg.OKButton());
    // After the press and release, the Down key no longer counts as held.
    QVERIFY(!dlg.DownArrowHeld());
    // done() closes the shown dialog so it does not outlive the test.
    dlg.done(QDialog::Accepted);
}

void TestSplitHours::everyWayOfClosingHandsBackTheSplit_data()
{
    // The ways of closing are 0 for an OK click, 1 for close() and 2 for Escape.
    QTest::addColumn<int>("way");
    QTest::newRow("OK") << 0;
    QTest::newRow("close box") << 1;
    QTest::newRow("Escape") << 2;
}

void TestSplitHours::everyWayOfClosingHandsBackTheSplit()
{
    QFETCH(int, way);
    TestEnv env;
    FormMessage = QStringLiteral("37");
    frmSetCGHours dlg;
    dlg.PerformStep(frmSetCGHours::CG1Up);
    dlg.PerformStep(frmSetCGHours::CG1Up);
    // Three steps up from 37 give 40.
    dlg.PerformStep(frmSetCGHours::CG1Up);
    dlg.show();
    if (way == 0)
        QTest::mouseClick(dlg.OKButton(), Qt::LeftButton);
    else if (way == 1)
        dlg.close();
    else
        QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
    // Every way of closing writes the split back to FormMessage with a leading blank, the same
    // form the " 75" row shows the dialog accepts on the way in.
    QCOMPARE(FormMessage, QStringLiteral(" 40"));
    // Closing also stops the arrow timer.
    QVERIFY(!dlg.ArrowTimer()->isActive());
}

void TestSplitHours::askSplitHoursReadsTheAnswer()
{
    TestEnv env;
    FormMessage = QStringLiteral("255");
    // The runner replaces running the dialog, so the test needs no modal loop and sets the answer
    // itself.
    SetSplitHoursRunner([](frmSetCGHours& dlg) {
        // Eight CG1Down steps from the fallback 48 leave 40, which AskSplitHours returns.
        for (int i = 0; i < 8; ++i) dlg.PerformStep(frmSetCGHours::CG1Down);
        dlg.accept();
    });
    QCOMPARE(AskSplitHours(), 40);
    // A dialog that never closed leaves no answer.
    SetSplitHoursRunner([](frmSetCGHours&) {});
    // A runner that leaves the dialog open yields −1.
    QCOMPARE(AskSplitHours(), -1);
    // This clears the runner set in this test.
    SetSplitHoursRunner({});
}

QTEST_MAIN(TestSplitHours)
#include "tst_splithours.moc"

// One report at a time: the guard, the progress display, the input a running
// report lets through and the close of a window while it runs.
#include "fakes.h"

#include "core/sharedstate.h"
#include "reports/ReportRun.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

using namespace kv;

namespace {

// A window with a start button, an option, and a hidden progress panel.
struct Panelled {
    QMainWindow window;
    QWidget* central = new QWidget(&window);
    QPushButton* start = new QPushButton(QStringLiteral("Preview"), central);
    QCheckBox* option = new QCheckBox(QStringLiteral("Option"), central);
    QWidget* frame = new QWidget(central);
    QProgressBar* bar = new QProgressBar(frame);
    QPushButton* cancel = new QPushButton(QStringLiteral("Cancel"), frame);
    // Tells a running report which widgets to hide, which frame to show, and which bar and cancel
    // button to use; the constructor below fills it from these widgets.
    ReportProgressPanel panel;
    // Counts the clicks that reach the start button, so a test can tell whether input got through
    // while a report ran.
    int starts = 0;

    Panelled()
    {
        auto* l = new QVBoxLayout(central);
        l->addWidget(start);
        l->addWidget(option);
        l->addWidget(frame);
        auto* fl = new QVBoxLayout(frame);
        fl->addWidget(bar);
        fl->addWidget(cancel);
        // The frame starts hidden, so a test can see ShowProgress reveal it and the end of the run
        // hide it again.
        frame->hide();
        window.setCentralWidget(central);
        panel.hide = {start, option};
        panel.panel = frame;
        panel.bar = bar;
        panel.cancel = cancel;
        QObject::connect(start, &QPushButton::clicked, [this] { ++starts; });
        window.show();
        // Waits until the window is on screen; without it, isVisible and simulated clicks would
        // not match what a user sees.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace

// Qt Test runs each private slot as one test case, in the order they are declared.
class TestReportRun : public QObject {
    Q_OBJECT
private slots:
    void oneReportAtATime();
    void startClearsCancel();
    void progressDisplayShownAndGivenBack();
    void onlyCancelTakesInput();
    void cancelAnsweredNoGoesOn();
    void closingWindowCancelsFirst();
};

void TestReportRun::oneReportAtATime()
{
    test::TestEnv env;
    {
        // The guard is held from construction to destruction: while first lives a second run does
        // not start, and once the block closes Busy is false again.
        ReportRun first;
        QVERIFY(first.Started());
        QVERIFY(ReportRun::Busy());
        ReportRun second;
        QVERIFY(!second.Started());
    }
    QVERIFY(!ReportRun::Busy());
    ReportRun again;
    QVERIFY(again.Started());
}

void TestReportRun::startClearsCancel()
{
    test::TestEnv env;
    // A cancel flag left by an earlier report must not stop the new one, so constructing a run
    // clears it and Yield then reports no cancel.
    CancelReport = true;
    ReportRun run;
    QVERIFY(!CancelReport);
    QVERIFY(!run.Yield());
}

void TestReportRun::progressDisplayShownAndGivenBack()
{
    test::TestEnv env;
    Panelled p;
    {
        ReportRun run;
        // ShowProgress swaps the widgets in the hide list for the progress frame; leaving the
        // block swaps them back.
        run.ShowProgress(&p.panel);
        QVERIFY(p.frame->isVisible());
        QVERIFY(!p.start->isVisible());
        QVERIFY(!p.option->isVisible());
        run.SetProgress(40);
        QCOMPARE(p.bar->value(), 40);
    }
    QVERIFY(!p.frame->isVisible());
    QVERIFY(p.start->isVisible());
    QVERIFY(p.option->isVisible());
}

void TestReportRun::onlyCancelTakesInput()
{
    test::TestEnv env;
    Panelled p;
    // Clearing the hide list keeps the start button and the option on screen, so the test can aim
    // input at them while the report runs.
    p.panel.hide.clear(); // the start button stays in sight, to be clicked at
    ReportRun run;
    run.ShowProgress(&p.panel);
    // Input aimed at other widgets during the run is swallowed: after Yield handles events, the
    // click counter is still 0 and the box is still unchecked.
    QTest::mouseClick(p.start, Qt::LeftButton);
    QTest::keyClick(p.option, Qt::Key_Space);
    QVERIFY(!run.Yield());
    QCOMPARE(p.starts, 0);
    QVERIFY(!p.option->isChecked());

    // The fake prompter answers Yes to the cancel question; Yield then returns true and
    // CancelReport is reset, so the cancel is seen once.
    env.prompter.answers.push_back(MsgAnswer::Yes);
    QTest::mouseClick(p.cancel, Qt::LeftButton);
    QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("Cancel Report?")});
    QCOMPARE(env.prompter.records[0].title, QStringLiteral("Cancel?"));
    QVERIFY(run.Yield());
    QVERIFY(!CancelReport); // consumed

    // Once the building is over, input comes back.
    run.EndBuilding();
    QTest::mouseClick(p.start, Qt::LeftButton);
    QCOMPARE(p.starts, 1);
}

void TestReportRun::cancelAnsweredNoGoesOn()
{
    test::TestEnv env;
    Panelled p;
    ReportRun run;
    run.ShowProgress(&p.panel);
    // With No, the run goes on: Yield stays false and the one question is the only prompt.
    env.prompter.answers.push_back(MsgAnswer::No);
    QTest::mouseClick(p.cancel, Qt::LeftButton);
    QVERIFY(!run.Yield());
    QCOMPARE(env.prompter.records.size(), 1);
}

void TestReportRun::closingWindowCancelsFirst()
{
    test::TestEnv env;
    Panelled p;
    {
        ReportRun run;
        run.ShowProgress(&p.panel);
        // While the run lives, closing is refused and becomes a cancel request that the next Yield
        // reports.
        QVERIFY(!p.window.close()); // refused while the report runs
        QVERIFY(p.window.isVisible());
        QVERIFY(run.Yield());       // the report sees the cancel
    }
    // After the report stopped, the window closes.
    QTRY_VERIFY(!p.window.isVisible());
}

QTEST_MAIN(TestReportRun)
#include "tst_reportrun.moc"

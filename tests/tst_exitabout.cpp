// The exit confirmation and the About box.
#include "fakes.h"

#include "calendar/Calendar.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmConfirmExit.h"
#include "widgets/FramePanel.h"
#include "widgets/LinkLabel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace kv;
using kv::test::TestEnv;

// Qt Test cases for frmConfirmExit and frmAbout. Each test builds its own TestEnv, so settings,
// shared flags and the URL and sound fakes start fresh for every row.
class TestExitAbout : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs how the dialog is left, and the state of the "don't ask" box, with the
    // expected FormMessage, the stored ConfirmExit setting and whether the alarm timer runs
    // afterwards. The setting stores the opposite of the box: "yes, don't ask" stores "False", and
    // "close box" with the box clear stores "True". The box is honoured even on Escape.
    void confirmExitAnswers_data()
    {
        QTest::addColumn<QString>("how");     // "yes", "no", "close", "escape"
        QTest::addColumn<bool>("dontAsk");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("timerOnAfter");
        QTest::newRow("yes") << "yes" << false << "Yes" << "True" << false;
        QTest::newRow("yes, don't ask") << "yes" << true << "Yes" << "False" << false;
        QTest::newRow("no, don't ask") << "no" << true << "No" << "False" << true;
        QTest::newRow("no") << "no" << false << "No" << "True" << true;
        QTest::newRow("close box") << "close" << false << "No" << "True" << true;
        QTest::newRow("escape") << "escape" << true << "No" << "False" << true;
    }
    void confirmExitAnswers()
    {
        QFETCH(QString, how);
        QFETCH(bool, dontAsk);
        QFETCH(QString, answer);
        QFETCH(QString, stored);
        QFETCH(bool, timerOnAfter);
        TestEnv env;
        // FormMessage is given a value first so that the check after construction shows that
        // building the dialog clears it.
        FormMessage = QStringLiteral("left over");
        QTimer tmrAlarms;
        tmrAlarms.setInterval(3000);
        // The timer runs before the dialog exists, so the check after show() proves that showing
        // the dialog stops it.
        tmrAlarms.start();
        CalendarControls c;
        // The dialog reaches the timer only through the registered CalendarControls, so the
        // pointer has to be set before RegisterCalendar.
        c.tmrAlarms = &tmrAlarms;
        RegisterCalendar(c);
        frmConfirmExit d;
        QVERIFY(FormMessage.isEmpty());
        QVERIFY(!d.ckDontConfirmExit->isChecked());
        QCOMPARE(d.windowTitle(), QStringLiteral("Really Exit?"));
        d.show();
        // Yes has the focus on show, which is why Enter confirms in confirmExitEnterConfirms.
        QCOMPARE(d.focusWidget(), d.cmdYes);
        QVERIFY(!tmrAlarms.isActive());
        // The box is set after show() and before the answer, as a user would tick it.
        d.ckDontConfirmExit->setChecked(dontAsk);
        if (how == QLatin1String("yes"))
            QTest::mouseClick(d.cmdYes, Qt::LeftButton);
        else if (how == QLatin1String("no"))
            QTest::mouseClick(d.cmdNo, Qt::LeftButton);
        else if (how == QLatin1String("close"))
            d.close();
        else
            QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(FormMessage, answer);
        // Only "Yes" maps to Accepted; No, the close box and Escape all give Rejected.
        QCOMPARE(d.result(), answer == QLatin1String("Yes") ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(GetSetting(QStringLiteral("ConfirmExit")), stored);
        // Every answer other than Yes restarts the alarm timer; after Yes it stays stopped.
        QCOMPARE(tmrAlarms.isActive(), timerOnAfter);
        // tmrAlarms is local to this test, so empty controls are registered before it is destroyed
        // and nothing keeps pointing at it.
        RegisterCalendar(CalendarControls{});
        // The shared flag is read at start-up only: a second close this run still asks.
        QVERIFY(ConfirmExit);
    }

    void confirmExitEnterConfirms()
    {
        TestEnv env;
        frmConfirmExit d;
        d.show();
        // Return is sent to cmdYes because that button holds the focus once the dialog is shown.
        QTest::keyClick(d.cmdYes, Qt::Key_Return);
        QCOMPARE(FormMessage, QStringLiteral("Yes"));
    }

    void versionText()
    {
        // Worked examples: (3, 2, 7) gives "Version 3.27" and (2, 0, 0) gives "Version 2.00". The
        // second and third numbers follow the dot as single digits.
        QCOMPARE(frmAbout::VersionText(3, 2, 7), QStringLiteral("Version 3.27"));
        QCOMPARE(frmAbout::VersionText(2, 0, 0), QStringLiteral("Version 2.00"));
        TestEnv env;
        frmAbout d;
        // Only the prefix is checked here; the exact formatting is covered by the two VersionText
        // calls above.
        QVERIFY(d.lblVersion->text().startsWith(QLatin1String("Version ")));
        QCOMPARE(d.windowTitle(), QStringLiteral("Kestrava 2"));
        QCOMPARE(d.MyFrame1->Caption(), QStringLiteral("Kestrava 2"));
    }

    void links()
    {
        TestEnv env;
        frmAbout d;
        d.show();
        QTest::mouseClick(d.lblQRVWeb, Qt::LeftButton);
        QTest::mouseClick(d.lblQRVEmail, Qt::LeftButton);
        // Each link click opens exactly one URL through the fake opener and plays one click sound,
        // so two clicks give two of each.
        QCOMPARE(env.urls.opened.size(), 2);
        QCOMPARE(env.urls.opened.at(0).scheme(), QStringLiteral("https"));
        QCOMPARE(env.urls.opened.at(1).scheme(), QStringLiteral("mailto"));
        QCOMPARE(env.urls.opened.at(1).path(), frmAbout::SupportMail);
        QCOMPARE(env.sound.played.size(), 2);
        QVERIFY(env.sound.played.first().endsWith(QLatin1String("/click.wav")));
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QVERIFY(!d.isVisible());
    }

    void keySequence_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("revealed");
        QTest::addColumn<int>("step");
        // Rows trace the step counter. "nightow" leaves step 7 with nothing shown, and one more
        // 'l' reveals the image. A further 'l' reveals it again with the step still 7, and
        // "NIGHTOWL" never gets past step 0.
        QTest::newRow("whole sequence") << "nightowl" << true << 7;
        QTest::newRow("other keys in between") << "nig5Zhx,towl" << true << 7;
        QTest::newRow("capital letters don't count") << "NIGHTOWL" << false << 0;
        QTest::newRow("wrong letter restarts") << "nighowl" << false << 0;
        QTest::newRow("restart then whole") << "nigtnightowl" << true << 7;
        QTest::newRow("seven letters") << "nightow" << false << 7;
        QTest::newRow("last letter again reveals again") << "nightowll" << true << 7;
    }
    void keySequence()
    {
        QFETCH(QString, typed);
        QFETCH(bool, revealed);
        QFETCH(int, step);
        TestEnv env;
        QWidget main;
        main.setGeometry(100, 100, 900, 700);
        // The box is given a parent window, the way it is opened from the main window.
        frmAbout d(&main);
        d.show();
        // The height is taken before any keys are typed so that the shrink after the reveal can be
        // measured.
        const int height = d.height();
        QVERIFY(!d.imgEE->isVisible());
        // Keys reach the box through whatever control has the focus.
        QTest::keyClicks(d.cmdOK, typed);
        QVERIFY(d.isVisible());
        QCOMPARE(d.KeySequenceStep(), step);
        QCOMPARE(d.imgEE->isVisible(), revealed);
        QCOMPARE(d.MyFrame1->isVisible(), !revealed);
        // The layout checks below only apply once the image is shown and the frame is hidden.
        if (!revealed) return;
        QCOMPARE(d.imgEE->y(), 0);
        // The revealed image starts at the top and sets the box's width.
        QCOMPARE(d.width(), d.imgEE->width());
        QCOMPARE(d.height(), height - 8); // 120 twips at 96 DPI
        QCOMPARE(d.cmdOK->x(), 168);      // 2520 twips
    }
};

QTEST_MAIN(TestExitAbout)
#include "tst_exitabout.moc"

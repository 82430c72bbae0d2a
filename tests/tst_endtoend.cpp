// One run of the program in-process, from the start-up routine to the close: the
// password at the door, the first start's offers and wizard, a walk through the
// modes, and the exit with its questions.
#include "fakes.h"
#include "modalscript.h"

#include "core/PasswordDialogs.h"
#include "core/db.h"
#include "core/password.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "core/startup.h"
#include "mainwindow/frmConfirmExit.h"
#include "mainwindow/frmMain.h"
#include "widgets/HoverButton.h"
#include "wizard/frmWizard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QtTest>

using kv::frmMain;
using kv::MsgAnswer;
using kv::test::ModalScript;

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void firstRunFromPasswordToExit();
};

void TestEndToEnd::firstRunFromPasswordToExit()
{
    kv::test::TestEnv env;
    const QString password = QStringLiteral("Secret12");
    kv::SetHashIterations(1000);
    kv::StorePassword(password);
    {
        // The first edition is installed on this computer.
        QSettings first(QDir(env.path(QStringLiteral("config"))).filePath(QStringLiteral("Kestrava/Kestrava.ini")),
                        QSettings::IniFormat);
        first.setValue(QStringLiteral("Stuff/Mode"), QStringLiteral("2"));
    }
    // Import offer: no; its reminder: OK; at the exit, the backup question: no.
    env.prompter.answers = {MsgAnswer::No, MsgAnswer::Ok, MsgAnswer::No};

    ModalScript script;
    QString formMessageAfterGate = QStringLiteral("not reached");
    int wizardPage = -1;
    QString wizardPath;
    script
        .then([&](QDialog& d) {
            auto* ask = qobject_cast<kv::frmGetCurrentPassword*>(&d);
            if (!ask) qFatal("expected the password first");
            ask->txtPW->setText(password);
            QTest::mouseClick(ask->cmdOK, Qt::LeftButton);
            return ask->result();
        })
        .then([&](QDialog& d) {
            formMessageAfterGate = kv::FormMessage;
            d.done(QDialog::Accepted);   // the tip of the day
            return d.result();
        })
        .then([&](QDialog& d) {
            auto* wiz = qobject_cast<kv::frmWizard*>(&d);
            if (!wiz) qFatal("expected the schedule wizard");
            wizardPage = wiz->pageInView();
            wiz->cmdNext->click();   // 18 -> 1: the caregivers' names
            wiz->txtCG1Name->setText(QStringLiteral("Ann"));
            wiz->txtCG2Name->setText(QStringLiteral("Bob"));
            wiz->cmdNext->click();   // -> 2: their colours
            wiz->cmdNext->click();   // -> 19: the pair is stored
            wizardPath = wiz->WizPath;
            wiz->cmdCancel->click();
            return wiz->result();
        });

    QCOMPARE(kv::Main({env.dataFile()}), -1);
    QPointer<frmMain> w;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<frmMain*>(t)) w = m;
    QVERIFY(w);
    QVERIFY(QTest::qWaitFor([&] { return w && !w->FirstActivationPending; }));

    QCOMPARE(script.shown, (QStringList{"frmGetCurrentPassword", "frmTipOfTheDay", "frmWizard"}));
    QVERIFY(script.unscripted.isEmpty());
    QVERIFY(formMessageAfterGate.isEmpty());
    QCOMPARE(wizardPage, 18);
    QCOMPARE(wizardPath, QStringLiteral("18,1,2,19"));
    QCOMPARE(env.prompter.records.size(), 2);
    QCOMPARE(env.prompter.records[0].title, QStringLiteral("Import KV1 Data?"));
    QVERIFY(env.prompter.records[1].text.startsWith(QStringLiteral("OK, you can always run")));
    {
        QSqlQuery q = kv::PopRS(QStringLiteral("SELECT CG1Name, CG2Name FROM tblCGs"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Ann"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Bob"));
    }
    QVERIFY(kv::DataChanged);
    QCOMPARE(kv::CurrentMode, 0);

    // Through the modes: a button, the Mode menu, function keys.
    w->cmdMode[frmMain::ModeJournal]->click();
    QCOMPARE(kv::CurrentMode, 1);
    w->mnuModeItem[frmMain::ModeToDoList]->trigger();
    QCOMPARE(kv::CurrentMode, 2);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_F7);
    QCOMPARE(kv::CurrentMode, 4);
    QTest::keyClick(w, Qt::Key_F8);
    QCOMPARE(kv::CurrentMode, 3);
    QCOMPARE(w->PanelText(QStringLiteral("stMsg")), QStringLiteral("Current Mode: Address Book"));

    // File | Exit: confirmed, the backup question answered no.
    script.then([](QDialog& d) {
        auto* c = qobject_cast<kv::frmConfirmExit*>(&d);
        if (!c) qFatal("expected the exit confirmation");
        c->Activate();
        c->cmdYes->click();
        return c->result();
    });
    w->mnuExit->trigger();
    QVERIFY(QTest::qWaitFor([&] { return w.isNull(); }));
    QCOMPARE(script.shown.last(), QStringLiteral("frmConfirmExit"));
    QCOMPARE(env.prompter.records.size(), 3);
    QCOMPARE(env.prompter.records[2].title, QStringLiteral("Backup Data?"));
    QCOMPARE(env.prompter.records[2].text, QStringLiteral("Would you like to backup the database?"));

    QCOMPARE(kv::GetSetting(QStringLiteral("MODE")), QStringLiteral("3"));
    QCOMPARE(kv::GetSetting(QStringLiteral("Left")), QStringLiteral("3600"));
    QCOMPARE(kv::GetSetting(QStringLiteral("Top")), QStringLiteral("570"));
    QCOMPARE(kv::GetSetting(QStringLiteral("Width")), QStringLiteral("12000"));
    QCOMPARE(kv::GetSetting(QStringLiteral("Height")), QStringLiteral("10800"));

    // The password is nowhere in clear: not in the hand-over text, not in the store.
    QVERIFY(!kv::FormMessage.contains(password));
    QFile store(kv::SettingsFilePath());
    QVERIFY(store.open(QIODevice::ReadOnly));
    QVERIFY(!store.readAll().contains(password.toUtf8()));
    // The next start is no first start, and asks for the password again.
    QVERIFY(!kv::IsFirstStart());
    QVERIFY(kv::PasswordIsStored());
    QVERIFY(kv::CheckPassword(password));
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"

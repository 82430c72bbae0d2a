// The main window's shell: its activation after each modal dialog, the tip of the
// day and the first start's offers, the close with its questions and saved
// placement, the status-bar hints, the File and Help menus and the shortcut menus.
#include "fakes.h"
#include "modalscript.h"

#include "backup/Backup.h"
#include "backup/frmImport.h"
#include "core/db.h"
#include "core/frmSplash.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmConfirmExit.h"
#include "journal/frmGoToPrintYN.h"
#include "mainwindow/frmMain.h"
#include "widgets/Grid.h"
#include "widgets/HoverButton.h"
#include "wizard/frmWizard.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QLayout>
#include <QStatusBar>
#include <QTabBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

using kv::frmMain;
using kv::MsgAnswer;
using kv::test::ModalScript;
using kv::test::TestEnv;

namespace {

// A main window after its set-up, behind its own splash.
struct Shell {
    // Declared before w, so the splash already exists when the window's constructor receives its
    // address; Load then finishes the set-up without showing the window.
    kv::frmSplash splash{true};
    frmMain w;
    explicit Shell(bool firstStart = false) : w(&splash, firstStart) { w.Load(); }
};

// Shows the window and waits until its first activation has run; false means qWaitFor gave up
// while FirstActivationPending was still set.
bool ShowAndActivate(frmMain& w)
{
    w.show();
    return QTest::qWaitFor([&] { return !w.FirstActivationPending; });
}

// Collects the indices, 0 to ModeCount - 1, of the checked mode buttons; after a mode switch
// exactly one is expected.
QList<int> PressedButtons(const frmMain& w)
{
    QList<int> out;
    for (int m = 0; m < frmMain::ModeCount; ++m)
        if (w.cmdMode[m]->isChecked()) out << m;
    return out;
}

// The first edition's own setting, as its installation leaves it.
void SetFirstEditionMode(const TestEnv& env, const QString& mode)
{
    // The first edition's file sits under the test environment's config folder in its own
    // subfolder; sync writes it before the window reads it.
    QSettings s(QDir(env.path(QStringLiteral("config"))).filePath(QStringLiteral("Kestrava/Kestrava.ini")),
                QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Stuff"));
    s.setValue(QStringLiteral("Mode"), mode);
    s.sync();
}

ModalScript::Step Answer(bool yes)
{
    // A ModalScript step for the exit confirmation: any other dialog stops the run with qFatal,
    // and the dialog's result after the click is handed back to the script.
    return [yes](QDialog& d) {
        auto* c = qobject_cast<kv::frmConfirmExit*>(&d);
        if (!c) qFatal("expected the exit confirmation");
        c->Activate();   // what showing it does
        (yes ? c->cmdYes : c->cmdNo)->click();
        return c->result();
    };
}

void Enter(QWidget* w)
{
    // The point (2, 2) lies inside any button, so the button reacts as if the pointer had entered
    // it without moving the real mouse.
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(w, &e);
}

void Leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

// Searches every action under the window, so it also finds items of the shortcut menus that no
// menu bar holds; returns null when no action has that name.
QAction* FindAction(const frmMain& w, const QString& name)
{
    for (QAction* a : w.findChildren<QAction*>())
        if (a->objectName() == name) return a;
    return nullptr;
}

// The backup question's text, shared by the close tests that expect it or forbid it.
QString BackupQuestion()
{
    return QStringLiteral("Would you like to backup the database?");
}

} // namespace

class TestShell : public QObject {
    Q_OBJECT
private slots:
    // activation
    void goToToDoRequestIsCarriedOutAfterADialog();
    void onlyTheOutermostDialogActivates();
    void noActivationBeforeTheWindowIsUp();
    void tipOfTheDayOncePerRun_data();
    void tipOfTheDayOncePerRun();
    void firstStartOffers_data();
    void firstStartOffers();
    void firstStartOffersRunOnceThroughNestedActivations();

    // close
    void exitConfirmation_data();
    void exitConfirmation();
    void placementFollowsTheWindowState_data();
    void placementFollowsTheWindowState();
    void backupQuestion_data();
    void backupQuestion();
    void backupQuestionByEmail_data();
    void backupQuestionByEmail();
    void childInfoSavedOnClose();
    void closeAfterRestoreAsksAndSavesNothing();
    void exitMenuClosesTheOtherWindows();

    // hints
    void hints_data();
    void hints();
    void buttonsWithoutHintLeaveThePanel();
    void everyButtonHasItsHint();
    void modeButtonClickReplacesItsHint();
    void modeShownWhateverThePointerLeaves_data();
    void modeShownWhateverThePointerLeaves();
    void hintsShowWholeBesideThePercentages();

    // menus and help
    void menuItems_data();
    void menuItems();
    void menuBarOrder();
    void menuItemsPressTheirButtons();
    void importMenuRunsTheWizard();
    void addNewEventLeavesNoRequest();
    void addNewEventHonoursTheJournalButton_data();
    void addNewEventHonoursTheJournalButton();
    void gridShortcutMenus();
    void helpKeyOpensTheHelpFile();
    void helpNoProgramTookItNamesTheFile();
    void websiteAndAbout();
    void helpFileShipsBesideTheProgram();
};

// --- activation ---------------------------------------------------------------------

void TestShell::goToToDoRequestIsCarriedOutAfterADialog()
{
    TestEnv env;
    // With the tip switched off, the first activation opens no dialog the script does not expect.
    kv::ShowTipOfTheDay = false;
    Shell s;
    QVERIFY(ShowAndActivate(s.w));
    // Mode 0, the calendar, is the start mode on an empty store.
    QCOMPARE(kv::CurrentMode, 0);

    // A dialog leaves the request and closes: the window's activation switches.
    ModalScript script;
    // The step stands in for the dialog's own code: it leaves the request and closes, as a dialog
    // button would.
    script.then([](QDialog& d) {
        kv::FormRequest = QStringLiteral("GoToToDo");
        d.done(QDialog::Accepted);
        return d.result();
    });
    s.w.mnuAbout->trigger();
    QCOMPARE(script.shown, QStringList{"frmAbout"});
    // The activation after the dialog closes turns GoToToDo into mode 2, the to-do list, presses
    // only that mode button and clears the request.
    QCOMPARE(kv::CurrentMode, 2);
    QCOMPARE(PressedButtons(s.w), QList<int>{2});
    QVERIFY(kv::FormRequest.toString().isEmpty());
}

void TestShell::onlyTheOutermostDialogActivates()
{
    TestEnv env;
    kv::ShowTipOfTheDay = false;
    Shell s;
    QVERIFY(ShowAndActivate(s.w));

    ModalScript script;
    int modeWhileOuterOpen = -1;
    // The first step handles the outer dialog; the inner one, opened from within it, takes the
    // second step, Close, so both names appear in shown, outer first.
    script.then([&](QDialog& outer) {
        // A dialog over the dialog: its closing gives the focus back to the outer one.
        kv::frmAbout inner(&outer);
        kv::FormRequest = QStringLiteral("GoToToDo");
        kv::RunModal(inner);
        modeWhileOuterOpen = kv::CurrentMode;
        outer.done(QDialog::Accepted);
        return outer.result();
    });
    script.then(ModalScript::Close());
    s.w.mnuAbout->trigger();
    QCOMPARE(script.shown, (QStringList{"frmAbout", "frmAbout"}));
    // While the outer dialog is still open the inner one's closing leaves the request alone, so
    // the mode is still 0; only the outer dialog's closing switches to mode 2.
    QCOMPARE(modeWhileOuterOpen, 0);
    QCOMPARE(kv::CurrentMode, 2);
}

void TestShell::noActivationBeforeTheWindowIsUp()
{
    TestEnv env;
    Shell s;   // never shown
    ModalScript script;
    script.then(ModalScript::Close());
    kv::FormRequest = QStringLiteral("GoToToDo");
    // Without a first activation the request stays pending and the mode does not change.
    s.w.mnuAbout->trigger();
    QCOMPARE(script.shown, QStringList{"frmAbout"});
    QCOMPARE(kv::CurrentMode, 0);
    QCOMPARE(kv::FormRequest.toString(), QStringLiteral("GoToToDo"));
    QVERIFY(s.w.FirstActivationPending);
}

void TestShell::tipOfTheDayOncePerRun_data()
{
    QTest::addColumn<bool>("showTip");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void TestShell::tipOfTheDayOncePerRun()
{
    QFETCH(bool, showTip);
    TestEnv env;
    kv::ShowTipOfTheDay = showTip;
    Shell s;
    ModalScript script;
    script.then(ModalScript::Close(QDialog::Accepted));
    QVERIFY(ShowAndActivate(s.w));
    // The first activation shows the tip only when the preference is on, yet marks the tip done
    // either way.
    QCOMPARE(script.shown, showTip ? QStringList{"frmTipOfTheDay"} : QStringList{});
    QVERIFY(s.w.TipOfTheDayDone);

    // Later activations, even with the preference switched on meanwhile, show none.
    kv::ShowTipOfTheDay = true;
    // A plain Activate and the activation after another dialog's closing both come after the first
    // one, so neither may show the tip.
    s.w.Activate();
    script.then(ModalScript::Close());
    s.w.mnuAbout->trigger();
    s.w.Activate();
    QCOMPARE(script.shown, showTip ? (QStringList{"frmTipOfTheDay", "frmAbout"}) : QStringList{"frmAbout"});
    // unscripted stays empty, so no dialog beyond the scripted ones appeared.
    QVERIFY(script.unscripted.isEmpty());
}

void TestShell::firstStartOffers_data()
{
    QTest::addColumn<bool>("firstStart");
    QTest::addColumn<QString>("kv1Mode");   // empty: no first edition
    QTest::addColumn<bool>("takeImport");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("wizard");

    const QString question = QStringLiteral("Kestrava 1 is installed on this computer.  Do you want\n"
                                            "to import your Kestrava 1 data into Kestrava 2?");
    const QString later = QStringLiteral("OK, you can always run the Kestrava Import Wizard later\n"
                                         "by clicking on \"File | Import Kestrava 1 Data...\"");
    // Without the first start there is no offer and no wizard, even with first-edition data
    // present.
    QTest::newRow("not the first start") << false << "1" << true << QStringList{} << false;
    QTest::newRow("first start, no first edition") << true << "" << true << QStringList{} << true;
    // Mode 99 and a mode that is no number both count as having no first-edition data, so no
    // question is asked, though the wizard still runs.
    QTest::newRow("first edition's mode 99") << true << "99" << true << QStringList{} << true;
    QTest::newRow("first edition's mode not a number") << true << "x" << true << QStringList{} << true;
    QTest::newRow("import taken") << true << "2" << true << QStringList{question} << true;
    QTest::newRow("import declined") << true << "0" << false << QStringList{question, later} << true;
}

void TestShell::firstStartOffers()
{
    QFETCH(bool, firstStart);
    QFETCH(QString, kv1Mode);
    QFETCH(bool, takeImport);
    QFETCH(QStringList, messages);
    QFETCH(bool, wizard);
    TestEnv env;
    // An empty row value leaves no first-edition file at all.
    if (!kv1Mode.isEmpty()) SetFirstEditionMode(env, kv1Mode);
    kv::ShowTipOfTheDay = false;
    // The fake prompter answers the import question with Yes or No from the row.
    env.prompter.answers = {takeImport ? MsgAnswer::Yes : MsgAnswer::No};

    Shell s(firstStart);
    ModalScript script;
    int wizardPage = -1;
    // The import wizard's first page is cancelled; the schedule wizard notes its page.
    const auto step = [&](QDialog& d) {
        if (auto* page = qobject_cast<kv::frmImportPage*>(&d)) {
            page->cmdCancel->click();
            return d.result();
        }
        auto* wiz = qobject_cast<kv::frmWizard*>(&d);
        if (wiz) wizardPage = wiz->pageInView();
        d.done(QDialog::Rejected);
        return d.result();
    };
    // Two steps cover the most dialogs any row opens: the import page, then the schedule wizard.
    script.then(step).then(step);
    QVERIFY(ShowAndActivate(s.w));
    // The import page opens only when the question was asked and answered Yes.
    const bool imported = !messages.isEmpty() && takeImport;

    QCOMPARE(env.prompter.messageTexts(), messages);
    if (!messages.isEmpty()) {
        QCOMPARE(env.prompter.records[0].title, QStringLiteral("Import KV1 Data?"));
        QCOMPARE(env.prompter.records[0].buttons, kv::MsgButtons::YesNo);
        for (const auto& r : env.prompter.records)
            if (r.text.startsWith(QLatin1String("OK, you can always")))
                QVERIFY(r.title.isEmpty()); // the prompter's own title
    }
    // KV1ImportOffered ends true only when the offer was made and accepted.
    QCOMPARE(kv::KV1ImportOffered, !messages.isEmpty() && takeImport);
    QStringList shown;
    if (imported) shown << "frmImport1";
    if (wizard) shown << "frmWizard";
    QCOMPARE(script.shown, shown);
    // The schedule wizard is expected on page 18 on every first start.
    if (wizard) QCOMPARE(wizardPage, 18);
    // The wizard took its page; nothing is left for the next dialog.
    QVERIFY(kv::FormMessage.isEmpty());

    // Later activations offer nothing again.
    s.w.Activate();
    // Two more activations must ask nothing further and open no further dialog.
    s.w.Activate();
    QCOMPARE(env.prompter.messageTexts(), messages);
    QCOMPARE(script.shown.size(), shown.size());
}

void TestShell::firstStartOffersRunOnceThroughNestedActivations()
{
    TestEnv env;
    // Mode 1 makes the import question appear; the No answer adds the message about importing
    // later, two messages in all.
    SetFirstEditionMode(env, QStringLiteral("1"));
    kv::ShowTipOfTheDay = true;
    env.prompter.answers = {MsgAnswer::No};
    Shell s(true);
    ModalScript script;
    // Every dialog closes at once; each closing activates the window again inside
    // the activation that opened it.
    for (int i = 0; i < 4; ++i) script.then(ModalScript::Close());
    QVERIFY(ShowAndActivate(s.w));
    // The tip and the wizard each appear once, although each closing runs another activation
    // inside the first one.
    QCOMPARE(script.shown, (QStringList{"frmTipOfTheDay", "frmWizard"}));
    QCOMPARE(env.prompter.messageTexts().size(), 2);
    QCOMPARE(env.prompter.records[0].title, QStringLiteral("Import KV1 Data?"));
}

// --- close ------------------------------------------------------------------------

void TestShell::exitConfirmation_data()
{
    QTest::addColumn<QString>("answer");   // "yes", "no", "close box"
    QTest::addColumn<bool>("closes");
    QTest::newRow("yes") << "yes" << true;
    QTest::newRow("no") << "no" << false;
    QTest::newRow("close box") << "close box" << false;
}

void TestShell::exitConfirmation()
{
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    TestEnv env;
    kv::ShowTipOfTheDay = false;
    // With the backup question off, the confirmation is the only dialog on close.
    kv::PromptForBackup = false;
    Shell s;
    QVERIFY(ShowAndActivate(s.w));
    // Journal mode, so a close that goes through must save MODE as 1.
    s.w.cmdMode_Click(frmMain::ModeJournal);

    ModalScript script;
    if (answer == QLatin1String("close box"))
        script.then([](QDialog& d) {
            d.reject();
            return d.result();
        });
    else
        script.then(Answer(answer == QLatin1String("yes")));
    QCOMPARE(s.w.close(), closes);
    QCOMPARE(script.shown, QStringList{"frmConfirmExit"});
    QCOMPARE(s.w.isVisible(), !closes);
    // MODE and the placement are written only by a close that goes through.
    QCOMPARE(kv::HasSetting(QStringLiteral("MODE")), closes);
    QCOMPARE(kv::HasSetting(QStringLiteral("Left")), closes);
    if (closes) {
        QCOMPARE(kv::GetSetting(QStringLiteral("MODE")), QStringLiteral("1"));
    } else {
        // The program goes on, its reminders with it, and the answer is not left behind.
        QVERIFY(kv::FormMessage.isEmpty());
        QVERIFY(s.w.tmrAlarms->isActive());
        // A second close in the same run asks again.
        script.then(Answer(true));
        QVERIFY(s.w.close());
        QCOMPARE(script.shown.size(), 2);
        QCOMPARE(kv::GetSetting(QStringLiteral("MODE")), QStringLiteral("1"));
    }
}

void TestShell::placementFollowsTheWindowState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("placementWritten");
    QTest::newRow("normal") << "normal" << false << true;
    QTest::newRow("maximised") << "maximised" << true << false;
    // A minimised window with confirmation on is restored before the question and writes its
    // placement; with confirmation off it stays minimised and writes none.
    QTest::newRow("minimised, confirmation on: restored first") << "minimised" << true << true;
    QTest::newRow("minimised, confirmation off") << "minimised" << false << false;
}

void TestShell::placementFollowsTheWindowState()
{
    QFETCH(QString, state);
    QFETCH(bool, confirm);
    QFETCH(bool, placementWritten);
    TestEnv env;
    kv::ShowTipOfTheDay = false;
    kv::ConfirmExit = confirm;
    kv::PromptForBackup = false;
    Shell s;
    QVERIFY(ShowAndActivate(s.w));
    if (state == QLatin1String("maximised")) s.w.setWindowState(Qt::WindowMaximized);
    if (state == QLatin1String("minimised")) s.w.setWindowState(Qt::WindowMinimized);

    ModalScript script;
    bool minimisedWhenAsked = true;
    script.then([&](QDialog& d) {
        // Recorded at the moment the confirmation appears.
        minimisedWhenAsked = s.w.isMinimized();
        return Answer(true)(d);
    });
    QVERIFY(s.w.close());
    if (confirm) QVERIFY(!minimisedWhenAsked);
    // The window stayed in mode 0, the calendar, so that is what is saved.
    QCOMPARE(kv::GetSetting(QStringLiteral("MODE")), QStringLiteral("0"));
    for (const char* key : {"Left", "Top", "Width", "Height"})
        QCOMPARE(kv::HasSetting(QString::fromLatin1(key)), placementWritten);
    if (placementWritten) {
        // The default first placement on a 1280 by 1024 screen at 96 DPI, in twips.
        QCOMPARE(kv::GetSetting(QStringLiteral("Left")), QStringLiteral("3600"));
        // At 15 twips per pixel (1440 per inch over 96), the values 3600, 570, 12000 and 10800 are
        // 240, 38, 800 and 720 pixels.
        QCOMPARE(kv::GetSetting(QStringLiteral("Top")), QStringLiteral("570"));
        QCOMPARE(kv::GetSetting(QStringLiteral("Width")), QStringLiteral("12000"));
        QCOMPARE(kv::GetSetting(QStringLiteral("Height")), QStringLiteral("10800"));
    }
}

void TestShell::backupQuestion_data()
{
    QTest::addColumn<bool>("prompt");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("messages");
    // The question is asked only when prompting is on and the data changed.
    QTest::newRow("changed, yes") << true << true << true << QStringList{BackupQuestion()};
    QTest::newRow("changed, no") << true << true << false << QStringList{BackupQuestion()};
    QTest::newRow("unchanged") << true << false << true << QStringList{};
    QTest::newRow("prompt off") << false << true << true << QStringList{};
}

void TestShell::backupQuestion()
{
    QFETCH(bool, prompt);
    QFETCH(bool, changed);
    QFETCH(bool, yes);
    QFETCH(QStringList, messages);
    TestEnv env;
    kv::ShowTipOfTheDay = false;
    kv::ConfirmExit = false;
    kv::PromptForBackup = prompt;
    Shell s;
    QVERIFY(ShowAndActivate(s.w));
    // Set just before closing, so the close sees the row's state.
    kv::DataChanged = changed;
    // The prompter's Yes or No answers the backup question.
    env.prompter.answers = {yes ? MsgAnswer::Yes : MsgAnswer::No};

    ModalScript script;
    QVERIFY(s.w.close());
    // A yes opens the backup's destination dialog (here left with Cancel).
    QCOMPARE(script.shown, yes && !messages.isEmpty() ? QStringList{"frmBackupDestination"} : QStringList{});
    QCOMPARE(env.prompter.messageTexts(), messages);
    if (!messages.isEmpty()) {
        QCOMPARE(env.prompter.records[0].title, QStringLiteral("Backup Data?"));
        QCOMPARE(env.prompter.records[0].buttons, kv::MsgButtons::YesNo);
    }
    // Nothing was backed up, so nothing claims the data is safe.
    QCOMPARE(kv::DataChanged, changed);
    // The close still completes and saves the mode whatever the answer.
    QVERIFY(kv::HasSetting(QStringLiteral("MODE")));
}

void TestShell::backupQuestionByEmail_data()
{
    QTest::addColumn<bool>("taken");
    QTest::newRow("an e-mail program took the archive") << true;
    QTest::newRow("no e-mail program took it") << false;
}

void TestShell::backupQuestionByEmail()
{
    QFETCH(bool, taken);
    TestEnv env;
    // Whether the fake mail service reports that an e-mail program took the message.
    env.mail.taken = taken;
    kv::ShowTipOfTheDay = false;
    kv::ConfirmExit = false;
    kv::PromptForBackup = true;
    Shell s;
    QVERIFY(ShowAndActivate(s.w));
    kv::DataChanged = true;
    env.prompter.answers = {MsgAnswer::Yes};
    ModalScript script;
    script.then([](QDialog& d) {
        // The destination dialog's e-mail button writes the archive and hands it to the mail
        // service.
        d.findChild<QPushButton*>(QStringLiteral("cmdBackupToEmail"))->click();
        return d.result();
    });
    QVERIFY(s.w.close());

    QCOMPARE(script.shown, QStringList{"frmBackupDestination"});
    QCOMPARE(env.mail.sent.size(), 1);
    // The archive is named after today's date and must exist on disk whether or not a program took
    // it.
    const QString archive = kv::EmailBackupPath(kv::Today());
    QCOMPARE(env.mail.sent[0].second, archive);
    QVERIFY(QFile::exists(archive));
    const QStringList said = env.prompter.messageTexts();
    if (taken) {
        QCOMPARE(said, QStringList{BackupQuestion()});
        QVERIFY(!kv::DataChanged);
    } else {
        // The archive is named so it can be attached by hand; nothing says the data is safe.
        QCOMPARE(said.size(), 2);
        QVERIFY2(said[1].contains(archive), qPrintable(said[1]));
        QVERIFY(kv::DataChanged);
    }
    QFile::remove(archive);
}

void TestShell::childInfoSavedOnClose()
{
    TestEnv env;
    QVERIFY(kv::WriteData(QStringLiteral("test"), [](kv::Writer& wr) {
        // Ann's row starts as 'old', so a saved edit shows in the table.
        wr.exec(QStringLiteral("INSERT INTO tblChildInfo (FullName, geninfo) VALUES ('Ann', 'old')"));
    }));
    kv::ShowTipOfTheDay = false;
    kv::ConfirmExit = false;
    kv::PromptForBackup = false;
    Shell s;
    QVERIFY(ShowAndActivate(s.w));
    s.w.cmdMode_Click(frmMain::ModeChildInfo);
    s.w.txtGenInfo->setPlainText(QStringLiteral("typed\njust now"));
    // Typing in the general-info box marks the child info dirty, which the close must write back.
    QVERIFY(kv::ChildInfoDirty);
    QVERIFY(s.w.close());
    QSqlQuery q = kv::PopRS(QStringLiteral("SELECT geninfo FROM tblChildInfo WHERE FullName = 'Ann'"));
    QVERIFY(q.next());
    // The typed line break is stored as CR LF.
    QCOMPARE(q.value(0).toString(), QStringLiteral("typed\r\njust now"));
    // Mode 4 is the child-info mode.
    QCOMPARE(kv::GetSetting(QStringLiteral("MODE")), QStringLiteral("4"));
}

void TestShell::closeAfterRestoreAsksAndSavesNothing()
{
    TestEnv env;
    QVERIFY(kv::WriteData(QStringLiteral("test"), [](kv::Writer& wr) {
        wr.exec(QStringLiteral("INSERT INTO tblChildInfo (FullName, geninfo) VALUES ('Ann', 'restored')"));
    }));
    kv::ShowTipOfTheDay = false;
    kv::ConfirmExit = true;
    kv::PromptForBackup = true;
    Shell s;
    QVERIFY(ShowAndActivate(s.w));
    s.w.cmdMode_Click(frmMain::ModeChildInfo);
    s.w.txtGenInfo->setPlainText(QStringLiteral("typed before the restore"));
    kv::DataChanged = true;

    ModalScript script;
    // CloseAfterRestore shuts the window with no confirmation, no backup question and no message;
    // the typed text is dropped and the restored row stays, though the mode is still saved.
    s.w.CloseAfterRestore();
    QVERIFY(!s.w.isVisible());
    QVERIFY(s.w.ClosedByRestore());
    QVERIFY(script.shown.isEmpty());
    QVERIFY(env.prompter.records.isEmpty());
    QSqlQuery q = kv::PopRS(QStringLiteral("SELECT geninfo FROM tblChildInfo WHERE FullName = 'Ann'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("restored"));
    QCOMPARE(kv::GetSetting(QStringLiteral("MODE")), QStringLiteral("4"));
}

void TestShell::exitMenuClosesTheOtherWindows()
{
    TestEnv env;
    kv::ShowTipOfTheDay = false;
    kv::ConfirmExit = true;
    kv::PromptForBackup = false;
    Shell s;
    QVERIFY(ShowAndActivate(s.w));
    QWidget other;
    other.setWindowTitle(QStringLiteral("another window"));
    // A second top-level window for the exit item to close.
    other.show();

    ModalScript script;
    // A kept main window keeps the program; the other windows close regardless.
    script.then(Answer(false));
    // Exit answered No: the main window stays, but the other window has already closed.
    s.w.mnuExit->trigger();
    QVERIFY(s.w.isVisible());
    QVERIFY(!other.isVisible());

    // The close itself closes the others too.
    other.show();
    script.then(Answer(true));
    QVERIFY(s.w.close());
    QVERIFY(!other.isVisible());
}

// --- hints --------------------------------------------------------------------------

void TestShell::hints_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("hint");
    // Every button with a hint, one row each.
    const char* modes[] = {"Calendar", "Journal", "To-Do List", "Address Book", "Child Info", "Print Reports"};
    for (int i = 0; i < 6; ++i)
        QTest::addRow("cmdMode%d", i) << QStringLiteral("cmdMode%1").arg(i)
                                      << QStringLiteral("Click to go to %1 mode.").arg(QLatin1String(modes[i]));
    // Five alarm buttons and five backup buttons, one hint text per kind.
    for (int i = 0; i < 5; ++i) {
        QTest::addRow("cmdSetAlarms%d", i) << QStringLiteral("cmdSetAlarms%1").arg(i)
                                           << QStringLiteral("Click to set and manage alarms.");
        QTest::addRow("cmdBackup%d", i) << QStringLiteral("cmdBackup%1").arg(i)
                                        << QStringLiteral("Click to backup your data.");
    }
    const QList<std::pair<const char*, const char*>> rows = {
        {"cmdPrevMonth", "Click to go to previous month."},
        {"cmdMonth", "Click to change calendar month."},
        {"cmdYear", "Click to change calendar year."},
        {"cmdNextMonth", "Click to go to the next month."},
        {"cmdSchedWiz", "Click to start the Schedule Wizard."},
        {"cmdEditSelectedDate", "Click to edit the selected day."},
        {"cmdPrint", "Click to print this month."},
        {"CmdYesterday", "Click to go to previous day's entries."},
        {"CmdTomorrow", "Click to go to next day's entries."},
        {"cmdPrintJournal", "Click to print journal entries."},
        {"cmdJSearch", "Click to search for journal entries."},
        {"cmdLstMnth", "Click to shift back a month."},
        {"cmdNxtMnth", "Click to shift forward a month."},
        {"cmdAddEntry", "Click to add a journal entry."},
        {"cmdEditEntry", "Click to edit the selected journal entry."},
        {"cmdDelEntry", "Click to delete the selected entry."},
        {"cmdJCategories", "Click to edit journal categories."},
        {"cmdAddExp", "Click to add an expense entry."},
        {"cmdEditExp", "Click to edit the selected item."},
        {"cmdDelExp", "Click to delete the currently selected expense item."},
        {"cmdAddMiles", "Click to add a mileage log entry."},
        {"cmdEditMiles", "Click to edit the selected entry."},
        {"cmdDelMiles", "Click to delete selected entry."},
        {"cmdAddItem", "Click to create a new to-do item."},
        {"CmdEditToDo", "Click to edit the selected item."},
        {"CmdDeleteToDo", "Click to delete the selected item."},
        {"cmdPrintToDo", "Click to print the to-do list."},
        {"cmdAddAddress", "Click to add an address book entry."},
        {"cmdEditAddress", "Click to edit the selected entry."},
        {"cmdDeleteAddress", "Click to delete the selected entry."},
        {"cmdPrintAddressList", "Click to print the selected entry."},
        {"cmdEmailNow", "Click to e-mail the currently selected contact."},
        {"cmdDelChild", "Click to delete a child from the list."},
        {"cmdPrintChildInfo", "Click to print this child's information."},
        {"cmdPrintWhichMonth", "Click to select a month to print."},
        {"cmdPrintWhichYear", "Click to select a year to print."},
        {"cmdPrintCalendarRep", "Click to print the calendar."},
        {"cmdPreviewJournalRep", "Click to preview/print journal entries."},
        {"cmdPreviewToDoRep", "Click to preview/print a to-do list"}, // no full stop
        {"cmdPreviewAddressBookRep", "Click to preview/print reports."},
        {"cmdPreviewChildInfoRep", "Click to preview/print child info."},
    };
    // The 41 other buttons, each row named after its button.
    for (const auto& [button, hint] : rows)
        QTest::newRow(button) << QString::fromLatin1(button) << QString::fromUtf8(hint);
}

void TestShell::hints()
{
    QFETCH(QString, button);
    QFETCH(QString, hint);
    TestEnv env;
    kv::ShowTipOfTheDay = false;
    kv::ShowToolTips = false;   // the hints do not depend on tool tips
    Shell s;
    QVERIFY(ShowAndActivate(s.w));
    // In address-book mode a pointer leaving any button restores that mode's line, whichever
    // screen the button belongs to.
    s.w.cmdMode_Click(frmMain::ModeAddressBook);
    auto* b = s.w.findChild<kv::HoverButton*>(button);
    QVERIFY(b);
    Enter(b);
    QCOMPARE(s.w.PanelText(QStringLiteral("stMsg")), hint);
    Leave(b);
    QCOMPARE(s.w.PanelText(QStringLiteral("stMsg")), QStringLiteral("Current Mode: Address Book"));
}

void TestShell::buttonsWithoutHintLeaveThePanel()
{
    TestEnv env;
    kv::ShowTipOfTheDay = false;
    Shell s;
    QVERIFY(ShowAndActivate(s.w));
    for (const char* name :
         {"cmdAddChild", "cmdAddChild2", "cmdPreviewPTRep", "cmdAdvancedJournalReport", "cmdCancelReport"}) {
        auto* b = s.w.findChild<kv::HoverButton*>(QString::fromLatin1(name));
        QVERIFY2(b, name);
        // The panel is primed with a marker each time, so a button that wrote to it on enter or
        // leave would show.
        s.w.SetPanelText(QStringLiteral("stMsg"), QStringLiteral("as it was"));
        Enter(b);
        QCOMPARE(s.w.PanelText(QStringLiteral("stMsg")), QStringLiteral("as it was"));
        Leave(b);
        QCOMPARE(s.w.PanelText(QStringLiteral("stMsg")), QStringLiteral("as it was"));
    }
}

void TestShell::everyButtonHasItsHint()
{
    TestEnv env;
    // Neither shown nor activated: every hint must exist once the window is loaded.
    Shell s;
    const QStringList without = {"cmdAddChild", "cmdAddChild2", "cmdPreviewPTRep", "cmdAdvancedJournalReport",
                                 "cmdCancelReport"};
    QStringList missing;
    int withHint = 0;
    for (kv::HoverButton* b : s.w.findChildren<kv::HoverButton*>()) {
        // The five buttons without a hint must really have none.
        if (without.contains(b->objectName())) {
            QVERIFY(s.w.HintOf(b).isEmpty());
            continue;
        }
        if (s.w.HintOf(b).isEmpty())
            missing << b->objectName();
        else
            ++withHint;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    // Six mode buttons, five alarm and five backup buttons, and the 41 others.
    QCOMPARE(withHint, 57);
}

void TestShell::modeButtonClickReplacesItsHint()
{
    TestEnv env;
    kv::ShowTipOfTheDay = false;
    Shell s;
    QVERIFY(ShowAndActivate(s.w));
    auto* journal = s.w.cmdMode[frmMain::ModeJournal];
    Enter(journal);
    // A click while the pointer is inside replaces the hint with the mode line, and leaving
    // afterwards keeps it.
    journal->click();
    QCOMPARE(s.w.PanelText(QStringLiteral("stMsg")), QStringLiteral("Current Mode: Journal"));
    Leave(journal);
    QCOMPARE(s.w.PanelText(QStringLiteral("stMsg")), QStringLiteral("Current Mode: Journal"));

    // The pressed button changes nothing: its hint stays until the pointer leaves.
    Enter(journal);
    journal->click();
    QCOMPARE(s.w.PanelText(QStringLiteral("stMsg")), QStringLiteral("Click to go to Journal mode."));
}

// Hiding a screen makes the button under the pointer report its leave; the status
// bar still names the mode that shows.
void TestShell::modeShownWhateverThePointerLeaves_data()
{
    QTest::addColumn<QString>("button");   // where the pointer rests in Journal mode
    QTest::addColumn<QString>("action");   // "F12" or "click" (the print advice answered Yes)
    QTest::newRow("F12 over Search") << "cmdJSearch" << "F12";
    QTest::newRow("Print, Yes") << "cmdPrintJournal" << "click";
}

void TestShell::modeShownWhateverThePointerLeaves()
{
    QFETCH(QString, button);
    QFETCH(QString, action);
    TestEnv env;
    kv::ShowTipOfTheDay = false;
    Shell s;
    QVERIFY(ShowAndActivate(s.w));
    // Real pointer moves below need the window active; here the button gets genuine enter and
    // leave events rather than the synthetic ones.
    s.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.w));
    s.w.cmdMode_Click(frmMain::ModeJournal);
    auto* b = s.w.findChild<kv::HoverButton*>(button);
    QVERIFY(b);
    // QTest moves the pointer over the button, so the panel shows that button's hint.
    QTest::mouseMove(b, b->rect().center());
    QTRY_VERIFY(b->underMouse());
    QCOMPARE(s.w.PanelText(QStringLiteral("stMsg")), s.w.HintOf(b));

    ModalScript script;
    if (action == QLatin1String("F12")) {
        // F12 switches to Print Reports mode and hides the journal screen under the pointer.
        QTest::keyClick(&s.w, Qt::Key_F12);
    } else {
        script.then([](QDialog& d) {
            // Yes in the print advice sends the window to Print Reports.
            qobject_cast<kv::frmGoToPrintYN*>(&d)->cmdYes->click();
            return d.result();
        });
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        QCOMPARE(script.shown, QStringList{"frmGoToPrintYN"});
    }
    QCOMPARE(kv::CurrentMode, int(frmMain::ModePrintReports));
    QCOMPARE(s.w.PanelText(QStringLiteral("stMsg")), QStringLiteral("Current Mode: Print Reports"));
    // After the pending events, the leave of the hidden button among them, the panel must still
    // name the mode.
    QCoreApplication::processEvents();
    QCOMPARE(s.w.PanelText(QStringLiteral("stMsg")), QStringLiteral("Current Mode: Print Reports"));
}

// At the default window size, with the parenting-time panel showing a month that
// has days not recorded, every hint shows whole; a text no screen could hold leaves
// the window as wide as it was.
void TestShell::hintsShowWholeBesideThePercentages()
{
    TestEnv env;
    kv::ShowTipOfTheDay = false;
    QVERIFY(kv::WriteData(QStringLiteral("test"), [](kv::Writer& w) {
        // Long caregiver names widen the percentage panel beside the hints.
        w.exec(QStringLiteral("UPDATE tblCGs SET CG1Name = ?, CG2Name = ?"),
               {QStringLiteral("Alexandra Montgomery"), QStringLiteral("Christopher Wellsley")});
        w.exec(QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES ('2026-12-01', 3, 50)"));
    }));
    Shell s;
    QVERIFY(ShowAndActivate(s.w));
    const int width = s.w.width();
    QLabel* msg = s.w.Panel(QStringLiteral("stMsg"));
    QLabel* percent = s.w.Panel(QStringLiteral("Percent"));
    QVERIFY(percent->text().contains(QStringLiteral("Not Recorded")));
    // Posts pending events, lays out the status bar and handles what remains, so widths reflect
    // the new text before they are measured.
    auto settle = [&] {
        QCoreApplication::sendPostedEvents();
        s.w.vbalStatusBar1->layout()->activate();
        QCoreApplication::processEvents();
    };
    // A label shows its text whole when its contents are at least as wide as the text's horizontal
    // advance.
    auto whole = [](QLabel* l) {
        return l->contentsRect().width() >= l->fontMetrics().horizontalAdvance(l->text());
    };
    for (kv::HoverButton* b : s.w.findChildren<kv::HoverButton*>()) {
        const QString hint = s.w.HintOf(b);
        if (hint.isEmpty()) continue;
        s.w.SetPanelText(QStringLiteral("stMsg"), hint);
        settle();
        QVERIFY2(whole(msg), qPrintable(hint));
        QVERIFY2(whole(percent), qPrintable(hint));
        QCOMPARE(s.w.width(), width);
    }
    // 400 W's are wider than any screen; the window must keep its width and stay within the test
    // screen.
    s.w.SetPanelText(QStringLiteral("stMsg"), QString(400, QLatin1Char('W')));
    settle();
    QCOMPARE(s.w.width(), width);
    QVERIFY(s.w.frameGeometry().width() <= env.screen.size().width());
}

// --- menus and help -----------------------------------------------------------------

void TestShell::menuItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("key");
    // An empty sequence stands for an item with no shortcut.
    const QKeySequence none;
    QTest::newRow("backup to disk") << "mnuBackupToDisk" << "mnuBackup" << "Save to Disk..." << none;
    QTest::newRow("backup by mail") << "mnuBackupToEmail" << "mnuBackup" << "Send to Email Recipient..." << none;
    QTest::newRow("restore") << "mnuRestore" << "mnuFile" << "&Restore Data..." << QKeySequence(Qt::CTRL | Qt::Key_R);
    QTest::newRow("import") << "mnuImport" << "mnuFile" << "Import Kestrava 1 Data..." << none;
    QTest::newRow("set password") << "mnuSetChangePW" << "mnuPassword" << "&Set/Change Password..." << none;
    QTest::newRow("clear password") << "mnuClearPW" << "mnuPassword" << "&Clear Password..." << none;
    QTest::newRow("alarms") << "mnuShowAlarms" << "mnuFile" << "&Set/Manage Alarms..." << none;
    QTest::newRow("exit") << "mnuExit" << "mnuFile" << "E&xit" << none;
    QTest::newRow("help") << "mnuIndex" << "mnuHelp" << "Help - Table of Contents" << QKeySequence(Qt::Key_F1);
    QTest::newRow("website") << "mnuQRVWebsite" << "mnuHelp" << "Visit Quorvale Website" << none;
    QTest::newRow("about") << "mnuAbout" << "mnuHelp" << "&About Kestrava" << none;
    QTest::newRow("calendar caregivers") << "mnuCaregiverSetup2" << "mnuCalendarAction" << "Caregiver Setup..."
                                         << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("journal caregivers") << "mnuCaregiverSetup3" << "mnuJournalAction" << "Caregiver Setup..."
                                        << none;
    QTest::newRow("to-do popup add") << "mnuPopupAddToDo" << "mnuPopupToDo" << "Add New Item" << none;
    QTest::newRow("to-do popup print") << "mnuPopupPrintToDo" << "mnuPopupToDo" << "Print To Do List" << none;
    QTest::newRow("column widths save") << "mnuSaveColumnWidths" << "mnuColumnWidths" << "Save Column Widths"
                                        << none;
    QTest::newRow("column widths reset") << "mnuResetColumnWidths" << "mnuColumnWidths" << "Reset Column Widths"
                                         << none;
    QTest::newRow("journal popup add") << "mnuPopupAddEntry" << "mnuPopupJournal" << "Add New Entry..." << none;
    QTest::newRow("journal popup categories") << "mnuPopupEditJCats" << "mnuPopupJournal"
                                              << "Edit Journal Categories..." << none;
}

void TestShell::menuItems()
{
    QFETCH(QString, name);
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, key);
    TestEnv env;
    Shell s;
    auto* m = s.w.findChild<QMenu*>(menu);
    QVERIFY(m);
    QAction* found = nullptr;
    // Only the named menu's own actions are searched, so an item placed in another menu fails the
    // row.
    for (QAction* a : m->actions())
        if (a->objectName() == name) found = a;
    QVERIFY2(found, qPrintable(name));
    QCOMPARE(found->text(), caption);
    QCOMPARE(found->shortcut(), key);
}

void TestShell::menuBarOrder()
{
    TestEnv env;
    Shell s;
    QStringList bar;
    // A submenu is named by its menu's object name, a plain action by its own.
    for (QAction* a : s.w.menuBar()->actions()) bar << (a->menu() ? a->menu()->objectName() : a->objectName());
    QCOMPARE(bar, (QStringList{"mnuFile", "mnuCalendarAction", "mnuJournalAction", "mnuChildInfoAction",
                               "mnuAddressBookAction", "mnuToDoListAction", "mnuPrintReportsAction", "mnuMode",
                               "mnuHelp"}));
    QCOMPARE(s.w.mnuFile->title(), QStringLiteral("&File"));
    QCOMPARE(s.w.mnuHelp->title(), QStringLiteral("&Help"));
    QCOMPARE(s.w.mnuBackup->title(), QStringLiteral("Backup Data"));
    QCOMPARE(s.w.mnuPassword->title(), QStringLiteral("&Password Protection"));

    // File menu: items and separators in order.
    QStringList file;
    // Separators are written as '-', so their places are checked too.
    for (QAction* a : s.w.mnuFile->actions()) file << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    QCOMPARE(file, (QStringList{"mnuBackup", "mnuRestore", "-", "mnuImport", "-", "mnuPassword", "-", "mnuShowAlarms",
                                "-", "mnuExit"}));
    QStringList help;
    for (QAction* a : s.w.mnuHelp->actions()) help << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    QCOMPARE(help, (QStringList{"mnuIndex", "-", "mnuQRVWebsite", "mnuAbout"}));

    // The shortcut menus never stand in the bar.
    for (QMenu* m : {s.w.mnuPopupToDo, s.w.mnuColumnWidths, s.w.mnuPopupJournal})
        QVERIFY(!s.w.menuBar()->actions().contains(m->menuAction()));
}

void TestShell::menuItemsPressTheirButtons()
{
    TestEnv env;
    Shell s;
    ModalScript dialogs;   // any dialog a button opens is closed at once
    // Each menu item is paired with the button it must click, shortcut-menu items included.
    const QList<QPair<QAction*, QPushButton*>> pairs = {
        {s.w.mnuJSearch, s.w.cmdJSearch},         {s.w.mnuAddChild, s.w.cmdAddChild},
        {s.w.mnuDeleteChild, s.w.cmdDelChild},    {s.w.mnuAddAddress, s.w.cmdAddAddress},
        {s.w.mnuDeleteSelectedAddress, s.w.cmdDeleteAddress},
        {s.w.mnuAddToDo, s.w.cmdAddItem},         {s.w.mnuDeleteToDo, s.w.CmdDeleteToDo},
        {FindAction(s.w, QStringLiteral("mnuPopupAddToDo")), s.w.cmdAddItem},
        {FindAction(s.w, QStringLiteral("mnuPopupDeleteToDo")), s.w.CmdDeleteToDo},
        {FindAction(s.w, QStringLiteral("mnuPopupPrintToDo")), s.w.cmdPrintToDo},
        {FindAction(s.w, QStringLiteral("mnuPopupAddEntry")), s.w.cmdAddEntry},
        {FindAction(s.w, QStringLiteral("mnuPopupEditEntry")), s.w.cmdEditEntry},
        {FindAction(s.w, QStringLiteral("mnuPopupDelEntry")), s.w.cmdDelEntry},
        {FindAction(s.w, QStringLiteral("mnuPopupEditJCats")), s.w.cmdJCategories},
    };
    for (const auto& [action, button] : pairs) {
        QVERIFY(action);
        QSignalSpy clicked(button, &QPushButton::clicked);
        action->trigger();
        // One trigger, one click: the item neither bypasses the button nor clicks it twice.
        QCOMPARE(clicked.count(), 1);
    }
}

void TestShell::importMenuRunsTheWizard()
{
    TestEnv env;
    Shell s;
    ModalScript script;
    script.then([](QDialog& d) {
        qobject_cast<kv::frmImportPage*>(&d)->cmdCancel->click();
        return d.result();
    });
    // The menu item goes straight to the import wizard's first page, without the first-start
    // question.
    s.w.mnuImport->trigger();
    QCOMPARE(script.shown, QStringList{"frmImport1"});
    QVERIFY(env.prompter.messageTexts().isEmpty());
    QVERIFY(kv::FormMessage.isEmpty());
}

void TestShell::addNewEventLeavesNoRequest()
{
    TestEnv env;
    Shell s;
    ModalScript script;
    QString seen;
    script.then([&](QDialog& d) {
        // Read while the dialog is open: the events dialog receives NewEvent as its form message.
        seen = kv::FormMessage;
        d.done(QDialog::Accepted);
        return d.result();
    });
    s.w.mnuAddEvent1->trigger();
    QCOMPARE(script.shown, QStringList{"frmEvents"});
    QCOMPARE(seen, QStringLiteral("NewEvent"));
    // The message is cleared once the dialog closes, so no later dialog sees it.
    QVERIFY(kv::FormMessage.isEmpty());
    QCOMPARE(s.w.mnuAddEvent1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
}

// The daily events dialog's Journal button, reached through either Add New Event
// item, shows that day's journal and leaves no request behind for a later close.
void TestShell::addNewEventHonoursTheJournalButton_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("Edit menu") << "mnuAddEvent1";
    QTest::newRow("shortcut menu") << "mnuAddEvent2";
}

void TestShell::addNewEventHonoursTheJournalButton()
{
    QFETCH(QString, item);
    TestEnv env;
    kv::ShowTipOfTheDay = false;
    Shell s;
    QVERIFY(ShowAndActivate(s.w));
    ModalScript script;
    script.then([&](QDialog& d) {
        // The dialog's Journal button leaves GoToJournal, which the window turns into journal mode
        // and then clears.
        kv::FormMessage = QStringLiteral("GoToJournal");
        d.done(QDialog::Accepted);
        return d.result();
    });
    QAction* a = item == QLatin1String("mnuAddEvent1") ? s.w.mnuAddEvent1 : s.w.mnuAddEvent2;
    a->trigger();
    QCOMPARE(script.shown, QStringList{"frmEvents"});
    QCOMPARE(kv::CurrentMode, int(frmMain::ModeJournal));
    QVERIFY(kv::FormMessage.isEmpty());
}

void TestShell::gridShortcutMenus()
{
    TestEnv env;
    kv::ShowTipOfTheDay = false;
    Shell s;
    QVERIFY(ShowAndActivate(s.w));
    s.w.cmdMode_Click(frmMain::ModeToDoList);

    // The signal is emitted directly, as a right click on the grid would emit it.
    emit s.w.grdToDo->customContextMenuRequested(QPoint(10, 10));
    QVERIFY(s.w.mnuPopupToDo->isVisible());
    s.w.mnuPopupToDo->hide();

    emit s.w.grdToDo->horizontalHeader()->customContextMenuRequested(QPoint(10, 5));
    QVERIFY(s.w.mnuColumnWidths->isVisible());
    s.w.mnuColumnWidths->hide();
    FindAction(s.w, QStringLiteral("mnuSaveColumnWidths"))->trigger();
    QVERIFY(kv::HasSetting(QStringLiteral("ToDoC3")));
    FindAction(s.w, QStringLiteral("mnuResetColumnWidths"))->trigger();
    QVERIFY(!kv::HasSetting(QStringLiteral("ToDoC3")));

    s.w.cmdMode_Click(frmMain::ModeJournal);
    emit s.w.grdJournal->customContextMenuRequested(QPoint(10, 10));
    QVERIFY(s.w.mnuPopupJournal->isVisible());
    s.w.mnuPopupJournal->hide();
}

void TestShell::helpKeyOpensTheHelpFile()
{
    TestEnv env;
    kv::ShowTipOfTheDay = false;
    Shell s;
    QVERIFY(ShowAndActivate(s.w));
    s.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.w));
    // The help file sits beside the program and is opened through the URL service as a local file.
    const QUrl expected = QUrl::fromLocalFile(kv::ProgramFile(QStringLiteral("KESTRAVA2.HTML")));
    // From any mode.
    for (int mode : {frmMain::ModeCalendar, frmMain::ModePrintReports}) {
        s.w.cmdMode_Click(mode);
        // Cleared for each mode, so each F1 must open the file exactly once.
        env.urls.opened.clear();
        QTest::keyClick(&s.w, Qt::Key_F1);
        QCOMPARE(env.urls.opened, QList<QUrl>{expected});
    }
    QCOMPARE(frmMain::HelpFilePath(), expected.toLocalFile());
}

void TestShell::helpNoProgramTookItNamesTheFile()
{
    TestEnv env;
    Shell s;
    s.w.mnuIndex->trigger();
    QVERIFY(env.prompter.records.isEmpty()); // taken: nothing to say

    // When no program takes the file, a single message names its path with native separators.
    env.urls.taken = false;
    s.w.mnuIndex->trigger();
    const QStringList said = env.prompter.messageTexts();
    QCOMPARE(said.size(), 1);
    QVERIFY2(said[0].contains(QDir::toNativeSeparators(frmMain::HelpFilePath())), qPrintable(said[0]));
    QCOMPARE(env.prompter.records[0].title, QString()); // the program's own title
}

void TestShell::websiteAndAbout()
{
    TestEnv env;
    Shell s;
    s.w.mnuQRVWebsite->trigger();
    // The website item opens the About dialog's address and plays the click sound once.
    QCOMPARE(env.urls.opened, QList<QUrl>{QUrl(kv::frmAbout::WebAddress)});
    QCOMPARE(env.sound.played.size(), 1);
    QVERIFY(env.sound.played[0].endsWith(QStringLiteral("click.wav")));

    ModalScript script;
    script.then(ModalScript::Close(QDialog::Accepted));
    s.w.mnuAbout->trigger();
    QCOMPARE(script.shown, QStringList{"frmAbout"});
}

void TestShell::helpFileShipsBesideTheProgram()
{
    // Reads the real file beside the built program, outside any test environment, so a build that
    // leaves it out fails here.
    const QString path = QFileInfo(QStringLiteral(KV2_PROGRAM)).dir().filePath(QStringLiteral("KESTRAVA2.HTML"));
    QFile f(path);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
    const QString text = QString::fromUtf8(f.readAll());
    QVERIFY(text.contains(QStringLiteral("<title>Kestrava 2 Help - Table of Contents</title>")));
    QVERIFY(text.contains(QStringLiteral("id=\"topic1\"")));
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"

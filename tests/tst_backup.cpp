// The backup: the destination dialog, the five buttons, the File menu items and
// the exit question's backup; the archive's one entry and its name; and that
// nothing says "Backup Complete." unless the archive is complete and in place.
#include "benchdata.h"
#include "datafiles.h"
#include "fakes.h"
#include "modalscript.h"
#include "ziparchives.h"

#include "backup/Backup.h"
#include "backup/Restore.h"
#include "backup/Zip.h"
#include "backup/frmBackupDestination.h"
#include "core/db.h"
#include "core/frmSplash.h"
#include "core/helpers.h"
#include "core/sharedstate.h"
#include "journal/JournalRows.h"
#include "mainwindow/frmMain.h"
#include "widgets/FramePanel.h"
#include "widgets/HoverButton.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace kv;
using namespace kv::test;

namespace {

// Builds the main window the way the program does, handing it a splash form by address. The splash
// is declared first, so it is constructed before the window that receives its address and
// destroyed after it. Swapping the two members would hand the window a pointer to an object not
// yet built. Load runs in the constructor, so every test that makes a Shell finds the window's
// buttons and menu actions already in place.
struct Shell {
    frmSplash splash{true};
    frmMain w;
    Shell() : w(&splash, false) { w.Load(); }
};

// Makes a ModalScript step that clicks the push button with the given object name in the dialog
// the script meets. It then hands back the dialog's result as it stands after the click. A missing
// button ends the whole run through qFatal rather than failing one row.
ModalScript::Step Press(const char* button)
{
    return [button](QDialog& d) {
        auto* b = d.findChild<QPushButton*>(QString::fromLatin1(button));
        if (!b) qFatal("no button %s", button);
        b->click();
        return d.result();
    };
}

// A mail hand-off that never succeeds. send ignores the name, path and LateFailure it is given,
// counts the call and returns false. failedEmailBackup puts it in services().mail for its "mail"
// row, then expects exactly one call and one message naming the archive's path.
class FailingMail final : public MailHandOff {
public:
    int calls = 0;
    bool send(const QString&, const QString&, LateFailure) override
    {
        ++calls;
        return false;
    }
};

// The exact success message. Successful backups compare the whole list of messages against it, and
// every failure test checks that it appears nowhere in what was said.
const QString Complete = QStringLiteral("Backup Complete.");

// What a symbolic link holds, as written.
QByteArray LinkText(const QString& link)
{
    // readlink writes no terminating zero and returns the number of bytes it wrote, so the buffer
    // is cut to that count. On failure the result is empty.
    QByteArray to(4096, '\0');
    const ssize_t n = ::readlink(QFile::encodeName(link).constData(), to.data(), size_t(to.size()));
    return n < 0 ? QByteArray() : to.left(n);
}

// The link holds `to` byte for byte, and a relative `to` is resolved later from the link's own
// folder, not the working directory. So MakeLink("pong.kvz", ping) points at the pong.kvz beside
// ping. Returns false when symlink fails, as it does when something already exists at the link's
// path.
bool MakeLink(const QByteArray& to, const QString& link)
{
    return ::symlink(to.constData(), QFile::encodeName(link).constData()) == 0;
}

// When EntryNames fails, the list holds the single text "(no archive)". A comparison with the
// expected entries then shows that marker instead of an empty list that could pass for an archive
// without entries.
QStringList EntriesOf(const QString& archive)
{
    cUnzip u;
    u.ZipFile = archive;
    QStringList names;
    return u.EntryNames(&names) ? names : QStringList{QStringLiteral("(no archive)")};
}

// Falls back to -1 when the map has no tblJournal, which keeps a missing table apart from an
// emptied one (0) in everyNameBacksUpAndRestores.
qint64 JournalRows(const QString& dataFile)
{
    return TableRowCounts(dataFile).value(QStringLiteral("tblJournal"), -1);
}

} // namespace

// Qt Test runs initTestCase once before everything else, then each private slot as a test. A
// slot's _data namesake runs first to supply the rows it is run with. Most tests build a TestEnv
// of their own and set the shared flags DataChanged and FormMessage before acting. Afterwards they
// read the flags back to see what the backup changed.
class TestBackup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void names_data();
    void names();
    void destinationDialog_data();
    void destinationDialog();
    void buttonsAndMenus_data();
    void buttonsAndMenus();
    void cancelAndStaleFormMessageRunNoBackup();
    void exitQuestionBacksUp();
    void diskBackup_data();
    void diskBackup();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void failedBackupIsNeverComplete_data();
    void failedBackupIsNeverComplete();
    void fullDiskIsNamed_data();
    void fullDiskIsNamed();
    void fullTemporaryFolderIsNamed_data();
    void fullTemporaryFolderIsNamed();
    void entryNamedLikeTheLiveFileLeavesItAlone();
    void sideFileTargets_data();
    void sideFileTargets();
    void linkChainTarget_data();
    void linkChainTarget();
    void everyNameBacksUpAndRestores_data();
    void everyNameBacksUpAndRestores();
    void emailBackup();
    void failedEmailBackup_data();
    void failedEmailBackup();

private:
    // Puts a copy of the large generated data file in place of the test's data file.
    void UseGenerated(TestEnv& env);
    // Made by initTestCase and shared by every test of the run, so overwriteQuestion removes the
    // file it leaves there.
    QString Documents() const { return QDir(home_.path()).filePath(QStringLiteral("Documents")); }

    // Lives as long as the test object; HOME points into it for the whole run, and it is deleted
    // along with the test object.
    QTemporaryDir home_;
    // Written once by GenerateBenchData in initTestCase; UseGenerated copies it for each test that
    // needs a large data file, so generation is not repeated.
    QString generated_;
};

void TestBackup::initTestCase()
{
    // The documents and per-user data folders live in a home of the test's own.
    qputenv("HOME", QFile::encodeName(home_.path()));
    // HOME already points into home_ here, so this folder, and the paths the backup code looks up
    // later, lie inside the test's own home and not the real one.
    QVERIFY(QDir().mkpath(Documents()));
    InstallConsolePrompter();
    generated_ = home_.filePath(QStringLiteral("generated.kvb"));
    QVERIFY(GenerateBenchData(generated_));
}

void TestBackup::UseGenerated(TestEnv& env)
{
    // The open data file is closed before it is removed and replaced, and DataFilePath is then set
    // to the copy's path.
    CloseDataFile();
    // QFile::copy does not overwrite an existing file, so the old data file goes first; without
    // the removal the copy fails and the QVERIFY stops the test.
    QFile::remove(env.dataFile());
    QVERIFY(QFile::copy(generated_, env.dataFile()));
    // The copy is made owner read and write only, whatever mode the generated file had.
    QFile::setPermissions(env.dataFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    DataFilePath = env.dataFile();
}

// Each row gives a chosen archive path and the one entry name it must hold. The rule the rows
// trace: take the file name without its folder and drop its last three characters, counting one
// beyond the Basic Multilingual Plane as one. Then add "kvb". So "Backup.zip" becomes
// "Backup.kvb", "Kestrava Data 7-4-2026" loses "026" and becomes "Kestrava Data 7-4-2kvb", and
// "ab" has fewer than three characters, leaving only "kvb".
void TestBackup::names_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("entry");
    QTest::newRow("proposed with extension") << "/b/Kestrava Data 7-4-2026.kvz" << "Kestrava Data 7-4-2026.kvb";
    QTest::newRow("no extension") << "/b/Kestrava Data 7-4-2026" << "Kestrava Data 7-4-2kvb";
    QTest::newRow("another extension") << "/b/Backup.zip" << "Backup.kvb";
    QTest::newRow("short name") << "/b/ab" << "kvb";
    QTest::newRow("folder never part of it") << "/a.kvz/b.c/x.kvz" << "x.kvb";
    // A character beyond the Basic Multilingual Plane counts once and is never cut.
    QTest::newRow("an emoji among the last three") << QString::fromUtf8("/b/Data😀ab") << "Datakvb";
    // Here the last three are ".kz", so the emoji before them stays: "Data😀kvb".
    QTest::newRow("an emoji just before them") << QString::fromUtf8("/b/Data😀.kz") << QString::fromUtf8("Data😀kvb");
    // The last three are 😀, 😀 and a, leaving "x" and then "kvb".
    QTest::newRow("two emoji among them") << QString::fromUtf8("/b/x😀😀a") << "xkvb";
    // As before: a combining mark is a character of its own.
    QTest::newRow("a combining mark") << QString::fromUtf8("/b/Backup-e\u0301") << "Backupkvb";
    // The backslash becomes an underscore in the entry name; the last three characters follow the
    // same rule.
    QTest::newRow("a backslash") << "/b/back\\slash.kvz" << "back_slash.kvb";
}

void TestBackup::names()
{
    QFETCH(QString, archive);
    QFETCH(QString, entry);
    QCOMPARE(BackupEntryName(archive), entry);
    // The proposed name writes month-day-year without leading zeros: July 4 gives "7-4-2026",
    // December 14 gives "12-14-2026".
    QCOMPARE(ProposedBackupName(QDate(2026, 7, 4)), QStringLiteral("Kestrava Data 7-4-2026"));
    QCOMPARE(ProposedBackupName(QDate(2026, 12, 14)), QStringLiteral("Kestrava Data 12-14-2026"));
}

// button is the object name to click, empty meaning Escape. formMessage is what FormMessage must
// hold afterwards, and result is the dialog's result code. Disk and e-mail accept and set
// FormMessage to "Disk" or "Email"; cancel and Escape reject and leave it as it was.
void TestBackup::destinationDialog_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("formMessage");
    QTest::addColumn<int>("result");
    QTest::newRow("disk") << "cmdBackupToDisk" << "Disk" << int(QDialog::Accepted);
    QTest::newRow("e-mail") << "cmdBackupToEmail" << "Email" << int(QDialog::Accepted);
    QTest::newRow("cancel") << "cmdCancel" << "left alone" << int(QDialog::Rejected);
    QTest::newRow("escape") << "" << "left alone" << int(QDialog::Rejected);
}

void TestBackup::destinationDialog()
{
    QFETCH(QString, button);
    QFETCH(QString, formMessage);
    QFETCH(int, result);
    TestEnv env;
    // A value neither choice writes, so the rows expecting "left alone" show the dialog did not
    // touch FormMessage.
    FormMessage = QStringLiteral("left alone");
    frmBackupDestination d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Where to?"));
    QCOMPARE(d.MyFrame1->Caption(), QStringLiteral("Backup to Disk or Email?"));
    QCOMPARE(d.MyFrame1->BodyColour(), QColor(250, 250, 246));
    QCOMPARE(d.cmdBackupToDisk->text(), QStringLiteral("Make Backup and Save to Disk"));
    QCOMPARE(d.cmdBackupToEmail->text(), QStringLiteral("Make Backup and Send Via Email"));
    QCOMPARE(d.cmdCancel->text(), QStringLiteral("Cancel"));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    QCOMPARE(d.minimumSize(), d.maximumSize());
    QVERIFY(!(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    // Shown before the captions are measured, so each button has its laid-out width; the text's
    // advance must be strictly less than it.
    d.show();
    // Every caption fits its button.
    for (QPushButton* b : {d.cmdBackupToDisk, d.cmdBackupToEmail, d.cmdCancel})
        QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) < b->width(), qPrintable(b->text()));
    if (button.isEmpty())
        QTest::keyClick(&d, Qt::Key_Escape);
    else
        d.findChild<QPushButton*>(button)->click();
    // Whichever way the dialog was left, it must have closed itself.
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), result);
    QCOMPARE(FormMessage, formMessage);
}

// The five cmdBackup buttons open the destination dialog. i % 2 == 1 makes cmdBackup1 and
// cmdBackup3 choose e-mail there, while 0, 2 and 4 choose disk. The two menu actions go straight
// to disk or e-mail without the dialog.
void TestBackup::buttonsAndMenus_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("throughDialog");
    QTest::addColumn<bool>("email");
    for (int i = 0; i < 5; ++i)
        QTest::addRow("cmdBackup%d", i) << QStringLiteral("cmdBackup%1").arg(i) << true << (i % 2 == 1);
    QTest::newRow("Save to Disk...") << "mnuBackupToDisk" << false << false;
    QTest::newRow("Send to Email Recipient...") << "mnuBackupToEmail" << false << true;
}

void TestBackup::buttonsAndMenus()
{
    QFETCH(QString, item);
    QFETCH(bool, throughDialog);
    QFETCH(bool, email);
    TestEnv env;
    Shell s;
    // Set so the test can see a finished backup clear it.
    DataChanged = true;
    const QString target = QDir(Documents()).filePath(QStringLiteral("menu.kvz"));
    // Removed first, so that finding it afterwards proves this backup wrote it.
    QFile::remove(target);
    // The file the fake save dialog hands back.
    env.prompter.files = {target};

    ModalScript script;
    // A step is queued only where the dialog should appear; a dialog shown with no step left lands
    // in script.unscripted, which must stay empty.
    if (throughDialog) script.then(Press(email ? "cmdBackupToEmail" : "cmdBackupToDisk"));
    // Toolbar items are HoverButtons found by object name. Menu items are QActions looked up among
    // all the window's actions; when two share a name, the last one found is used.
    if (auto* b = s.w.findChild<HoverButton*>(item)) {
        QCOMPARE(b->toolTip(), QStringLiteral("Backup data to disk or e-mail"));
        b->click();
    } else {
        QAction* a = nullptr;
        for (QAction* x : s.w.findChildren<QAction*>())
            if (x->objectName() == item) a = x;
        QVERIFY(a);
        a->trigger();
    }
    QCOMPARE(script.shown, throughDialog ? QStringList{"frmBackupDestination"} : QStringList{});
    QVERIFY(script.unscripted.isEmpty());
    // E-mail means one hand-off to the mail fake, no file at the disk target, and no prompt at
    // all.
    if (email) {
        QCOMPARE(env.mail.sent.size(), 1);
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(env.prompter.records.isEmpty());
    } else {
        QVERIFY(env.mail.sent.isEmpty());
        // Disk means the first prompt is the save dialog, offering the proposed name in Documents
        // without an extension, and the only message is Complete.
        QCOMPARE(env.prompter.records.first().kind, QStringLiteral("save"));
        // The proposed name, in the documents folder, without an extension.
        QCOMPARE(env.prompter.records.first().text,
                 QDir(Documents()).filePath(QStringLiteral("Kestrava Data 12-14-2026")));
        QVERIFY(QFileInfo::exists(target));
        QCOMPARE(env.prompter.messageTexts(), QStringList{Complete});
    }
    // Either way the backup clears DataChanged and empties FormMessage.
    QVERIFY(!DataChanged);
    QVERIFY(FormMessage.isEmpty());
}

// Whatever FormMessage held before, Cancel in the destination dialog leads nowhere. There is no
// save dialog and no mail, FormMessage is emptied, and DataChanged stays set. A stale "Email" or
// "Disk" from earlier must not start the backup it names.
void TestBackup::cancelAndStaleFormMessageRunNoBackup()
{
    TestEnv env;
    DataChanged = true;
    for (const QString& before : {QString(), QStringLiteral("Email"), QStringLiteral("Disk")}) {
        FormMessage = before;
        ModalScript script;
        script.then(Press("cmdCancel"));
        BackupData(nullptr);
        QCOMPARE(script.shown, QStringList{"frmBackupDestination"});
        QVERIFY(env.prompter.records.isEmpty());
        QVERIFY(env.mail.sent.isEmpty());
        QVERIFY(FormMessage.isEmpty());
        QVERIFY(DataChanged);
    }
    // A cancelled save dialog: nothing written, nothing said.
    BackupToDisk(nullptr);
    // With no file queued in the prompter, the save dialog is the one prompt recorded and comes
    // back cancelled. Documents stays empty and the data stays marked as changed.
    QCOMPARE(env.prompter.records.size(), 1);
    QCOMPARE(FilesIn(Documents()), QStringList());
    QVERIFY(DataChanged);
}

void TestBackup::exitQuestionBacksUp()
{
    TestEnv env;
    // With the tip and the exit confirmation off, the backup question is the only one asked on
    // closing.
    ShowTipOfTheDay = false;
    ConfirmExit = false;
    PromptForBackup = true;
    Shell s;
    s.w.show();
    // Waits until the window's first activation has run, so close is asked of a window that is
    // fully up.
    QVERIFY(QTest::qWaitFor([&] { return !s.w.FirstActivationPending; }));
    DataChanged = true;
    const QString target = env.path(QStringLiteral("at exit.kvz"));
    // Yes answers "Would you like to backup the database?"; the script then picks disk, and the
    // save dialog returns target.
    env.prompter.answers = {MsgAnswer::Yes};
    env.prompter.files = {target};
    ModalScript script;
    script.then(Press("cmdBackupToDisk"));
    // close returns true: the window still closes once the backup has run.
    QVERIFY(s.w.close());
    QCOMPARE(script.shown, QStringList{"frmBackupDestination"});
    QCOMPARE(env.prompter.messageTexts(),
             (QStringList{QStringLiteral("Would you like to backup the database?"), Complete}));
    QVERIFY(QFileInfo::exists(target));
    QVERIFY(!DataChanged);
}

// Folder and file names with blanks, quotes, non-ASCII letters and leading dashes, which the
// backup must take as plain path text.
void TestBackup::diskBackup_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("proposed name, no extension") << "Documents" << "Kestrava Data 12-14-2026";
    QTest::newRow("blanks and quotes") << "my \"best\" 'backups'" << "it's \"mine\".kvz";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Sicherungen für Ärger") << QString::fromUtf8("Daten Ōsaka ÿ.kvz");
    QTest::newRow("leading dashes") << "-rf" << "--help.kvz";
}

void TestBackup::diskBackup()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    TestEnv env;
    // The generated file gives the archive something large to compact and compress; the check of
    // over 1000 journal rows guards that precondition.
    UseGenerated(env);
    const QMap<QString, qint64> before = TableRowCounts(env.dataFile());
    QVERIFY(before.value(QStringLiteral("tblJournal")) > 1000);
    const QByteArray live = FileBytes(env.dataFile());
    DataChanged = true;

    const QString dir = env.path(folder);
    QVERIFY(QDir().mkpath(dir));
    const QString target = QDir(dir).filePath(name);
    env.prompter.files = {target};
    BackupToDisk(nullptr);

    QCOMPARE(env.prompter.messageTexts(), QStringList{Complete});
    // The success message carries no title.
    QVERIFY(env.prompter.records.last().title.isEmpty());
    QVERIFY(!DataChanged);
    // The archive alone, private; nothing made on the way is left beside it.
    QCOMPARE(FilesIn(dir), QStringList{name});
    // A new archive is private, mode 0600.
    QCOMPARE(FileMode(target), 0600);
    QCOMPARE(FileBytes(env.dataFile()), live);

    cUnzip u;
    u.ZipFile = target;
    QStringList names;
    QVERIFY(u.EntryNames(&names).ok());
    QCOMPARE(names, QStringList{BackupEntryName(target)});
    const QString out = env.path(QStringLiteral("out.kvb"));
    QVERIFY(u.Unzip(names.first(), out, qint64(1) << 30).ok());
    // The entry is the data file, compacted: every row is there.
    QCOMPARE(TableRowCounts(out), before);
    // The extracted copy is no larger than the live file, and the archive is under half of it; an
    // archive storing the file as it is would fail the second check.
    QVERIFY(QFileInfo(out).size() <= live.size());
    QVERIFY(QFileInfo(target).size() < live.size() / 2);
}

void TestBackup::overwriteQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

// The target already exists at the proposed name with mode 0644, and the prompter answers the
// overwrite question as the row says.
void TestBackup::overwriteQuestion()
{
    QFETCH(bool, yes);
    TestEnv env;
    DataChanged = true;
    const QString target = QDir(Documents()).filePath(QStringLiteral("Kestrava Data 12-14-2026"));
    const QByteArray old = "the backup of this morning";
    QVERIFY(WriteBytes(target, old));
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0644) == 0);
    env.prompter.files = {target};
    env.prompter.answers = {yes ? MsgAnswer::Yes : MsgAnswer::No};
    BackupToDisk(nullptr);

    QStringList expected{target + QStringLiteral(" already exists.  Overwrite?")};
    if (yes) expected << Complete;
    QCOMPARE(env.prompter.messageTexts(), expected);
    // records[0] is the save dialog, so the overwrite question is the second prompt: titled
    // "Overwrite File?", with Yes and No buttons.
    QCOMPARE(env.prompter.records[1].title, QStringLiteral("Overwrite File?"));
    QCOMPARE(env.prompter.records[1].buttons, MsgButtons::YesNo);
    // One file only, whichever the answer: an overwrite leaves nothing beside the archive, and No
    // writes nothing.
    QCOMPARE(FilesIn(Documents()), QStringList{QStringLiteral("Kestrava Data 12-14-2026")});
    QCOMPARE(FileBytes(target) == old, !yes);
    // The archive that replaces it keeps the mode its user gave the file.
    QCOMPARE(FileMode(target), 0644);
    // No writes nothing and leaves the data marked as not backed up.
    QCOMPARE(DataChanged, !yes);
    // Documents outlives the test, so the file is removed before the next row runs.
    QFile::remove(target);
}

// how picks the way the backup is made to fail, and says is text the last message must contain.
// The last three rows put data the restore would refuse into the data file; their messages are
// wouldNotRestore with the reason filled in for %1.
void TestBackup::failedBackupIsNeverComplete_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("says");
    QTest::newRow("read-only folder") << "readonly" << "could not be written";
    QTest::newRow("disk full") << "full" << "Error in CompactAndZipDB - ";
    QTest::newRow("the live data file") << "live" << "is the data file Kestrava is working with";
    QTest::newRow("a folder") << "folder" << "is a folder";
    QTest::newRow("folder missing") << "missing" << "could not be written";
    // The text strerror gives for ELOOP, in the current locale.
    QTest::newRow("links that lead to each other")
        << "loop" << QString::fromLocal8Bit(std::strerror(ELOOP));
    // A data file whose backup the restore would refuse: no backup is made of it.
    const QString wouldNotRestore = QStringLiteral("The backup could not be made: Kestrava could not restore it.\n\n%1\n\n"
                                                   "Your data was not backed up; a file that was there before is "
                                                   "unchanged.");
    QTest::newRow("one journal entry saved past the numbers a restore takes")
        << "numbers"
        << wouldNotRestore.arg(QStringLiteral("Its data file numbers its journal entries beyond 9,007,194,959,773,696, "
                                              "too close to the largest number Kestrava can give a record to leave "
                                              "room for new ones."));
    QTest::newRow("a day that breaks the schedule's rules")
        << "rules"
        << wouldNotRestore.arg(QStringLiteral("Its data file holds days of the parenting time schedule with values "
                                              "Kestrava never stores there."));
    QTest::newRow("an amount the program would misread")
        << "amount"
        << wouldNotRestore.arg(QStringLiteral("Its data file holds 1 expense whose amount is stored in a form "
                                              "Kestrava would read as another amount."));
}

void TestBackup::failedBackupIsNeverComplete()
{
    QFETCH(QString, how);
    QFETCH(QString, says);
    TestEnv env;
    UseGenerated(env);
    // An entry numbered LargestRecordNumber goes straight into the file. One more entry then goes
    // through the program's own writer, so the newest number lies beyond what a restore takes.
    if (how == QLatin1String("numbers")) {
        // Restored at the largest number a restore takes, then one entry saved.
        QVERIFY(ExecOn(env.dataFile(), {QStringLiteral("INSERT INTO tblJournal (JID, JDate) VALUES (%1, '2026-07-04')")
                                            .arg(LargestRecordNumber)}));
        QVERIFY(WriteData(QStringLiteral("test"), [](Writer& w) {
            InsertJournalRow(w, {QDate(2026, 12, 14), GeneralCategory, QStringLiteral("one more")});
        }));
    }
    if (how == QLatin1String("rules"))
        QVERIFY(ExecOn(env.dataFile(), {QStringLiteral("PRAGMA ignore_check_constraints = ON"),
                                        QStringLiteral("INSERT INTO tblCGSchedule VALUES ('2099-07-04', 7, 500)")}));
    // The amount is written straight into the file, past the program's writer.
    if (how == QLatin1String("amount"))
        QVERIFY(ExecOn(env.dataFile(), {QStringLiteral("INSERT INTO tblExpenses (expdate, expamount) VALUES "
                                                       "('2026-12-14', 9.3e18)")}));
    DataChanged = true;
    const QByteArray live = FileBytes(env.dataFile());
    const QString dir = env.path(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(dir));
    const QString old = QDir(dir).filePath(QStringLiteral("old.kvz"));
    // An earlier backup at old.kvz, which most rows choose as their target, so they reach the
    // overwrite question; every row checks it keeps its bytes.
    QVERIFY(WriteBytes(old, "an earlier backup"));

    QString target = QDir(dir).filePath(QStringLiteral("old.kvz"));
    if (how == QLatin1String("live")) target = env.dataFile();
    if (how == QLatin1String("folder")) target = dir;
    if (how == QLatin1String("missing")) target = env.path(QStringLiteral("no such folder/x.kvz"));
    // Two links naming each other, so resolving ping.kvz never ends and the system reports ELOOP.
    if (how == QLatin1String("loop")) {
        target = env.path(QStringLiteral("ping.kvz"));
        QVERIFY(MakeLink("pong.kvz", target));
        QVERIFY(MakeLink("ping.kvz", env.path(QStringLiteral("pong.kvz"))));
    }
    env.prompter.files = {target};
    env.prompter.answers = {MsgAnswer::Yes};   // to "Overwrite File?" where it is asked
    // The read-only folder and the size limit are set up around the single call, so their guards
    // end before the checks read and list files.
    if (how == QLatin1String("readonly")) {
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        NoPermissionOverride asAUser;
        BackupToDisk(nullptr);
    } else if (how == QLatin1String("full")) {
        FileSizeLimit full(64 * 1024);
        BackupToDisk(nullptr);
    } else {
        BackupToDisk(nullptr);
    }
    // Write permission is restored for every row, so the folder can be listed and the temporary
    // folder removed.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QStringList said = env.prompter.messageTexts();
    QVERIFY(!said.isEmpty());
    QVERIFY2(said.last().contains(says), qPrintable(said.last()));
    QVERIFY(!said.contains(Complete));
    // A failure message must show no internal table name.
    QVERIFY2(!said.last().contains(QLatin1String("tbl")), qPrintable(said.last()));
    QVERIFY(DataChanged);
    QCOMPARE(FileBytes(old), QByteArray("an earlier backup"));
    // Only the earlier backup is left: nothing half-written or temporary stays beside it.
    QCOMPARE(FilesIn(dir), QStringList{QStringLiteral("old.kvz")});
    QCOMPARE(FileBytes(env.dataFile()), live);
    // The missing folder must not be created on the way.
    QVERIFY(!QFileInfo::exists(env.path(QStringLiteral("no such folder"))));
}

void TestBackup::fullDiskIsNamed_data()
{
    QTest::addColumn<bool>("earlier");
    QTest::newRow("nothing there before") << false;
    QTest::newRow("an earlier backup there") << true;
}

void TestBackup::fullDiskIsNamed()
{
    QFETCH(bool, earlier);
    TestEnv env;
    UseGenerated(env);
    DataChanged = true;
    const QByteArray live = FileBytes(env.dataFile());
    // A memory stick with 600 KiB free; the archive needs several megabytes.
    SmallFileSystem stick(600 * 1024);
    // Not every machine lets the test mount one, so the row is skipped with the reason given.
    if (!stick.mounted())
        QSKIP(qPrintable(QStringLiteral("no small file system can be mounted here (%1); tst_zip's full-disk case "
                                        "covers the archive writer everywhere")
                             .arg(stick.whyNot())));
    // The proposed name on the small file system; where an earlier backup is there, Yes answers
    // the overwrite question.
    const QString target = QDir(stick.path()).filePath(ProposedBackupName(Today()));
    if (earlier) QVERIFY(WriteBytes(target, "an earlier backup"));
    env.prompter.files = {target};
    env.prompter.answers = {MsgAnswer::Yes};   // to "Overwrite File?"
    BackupToDisk(nullptr);

    const QStringList said = env.prompter.messageTexts();
    QVERIFY(!said.isEmpty());
    // The system's own words for it.
    QVERIFY2(said.last().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(said.last()));
    // The message names the full target path as well.
    QVERIFY2(said.last().contains(target), qPrintable(said.last()));
    QVERIFY(!said.contains(Complete));
    QVERIFY(DataChanged);
    // With nothing there before, nothing is left; an earlier backup stays with its old bytes.
    QCOMPARE(FilesIn(stick.path()), earlier ? QStringList{QFileInfo(target).fileName()} : QStringList());
    if (earlier) QCOMPARE(FileBytes(target), QByteArray("an earlier backup"));
    QCOMPARE(FileBytes(env.dataFile()), live);
}

void TestBackup::entryNamedLikeTheLiveFileLeavesItAlone()
{
    TestEnv env;
    DataChanged = true;
    const QByteArray live = FileBytes(env.dataFile());
    // kvb2.kvz holds kvb2.kvb: the very name of the live file beside it.
    const QString target = env.path(QStringLiteral("kvb2.kvz"));
    env.prompter.files = {target};
    BackupToDisk(nullptr);
    QCOMPARE(env.prompter.messageTexts(), QStringList{Complete});
    // The backup completes and the live file beside the archive keeps every byte, though the
    // archive's entry carries its name.
    QCOMPARE(FileBytes(env.dataFile()), live);
    cUnzip u;
    u.ZipFile = target;
    QStringList names;
    QVERIFY(u.EntryNames(&names).ok());
    QCOMPARE(names, QStringList{QStringLiteral("kvb2.kvb")});
}

void TestBackup::emailBackup()
{
    TestEnv env;
    UseGenerated(env);
    DataChanged = true;
    // Named after the day with the .kvz extension, in the app-local data folder, which lies under
    // the test's HOME.
    const QString path = EmailBackupPath(Today());
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Kestrava Data 12-14-2026.kvz"));
    QCOMPARE(QFileInfo(path).absolutePath(), QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    // An archive of the same name from earlier today is replaced.
    QVERIFY(WriteBytes(path, "made this morning"));

    // As the destination dialog leaves it; the e-mail backup empties it again.
    FormMessage = QStringLiteral("Email");
    BackupToEmail(nullptr);
    QCOMPARE(env.mail.sent.size(), 1);
    // The hand-off receives the name without extension and the archive's full path.
    QCOMPARE(env.mail.sent.first().first, QStringLiteral("Kestrava Data 12-14-2026"));
    QCOMPARE(env.mail.sent.first().second, path);
    QVERIFY(env.prompter.records.isEmpty());
    QVERIFY(!DataChanged);
    QVERIFY(FormMessage.isEmpty());
    QCOMPARE(FileMode(path), 0600);
    // The archive made earlier today is replaced, and no other file is left in the folder.
    QCOMPARE(FilesIn(QFileInfo(path).absolutePath()), QStringList{QFileInfo(path).fileName()});
    cUnzip u;
    u.ZipFile = path;
    QStringList names;
    QVERIFY(u.EntryNames(&names).ok());
    QCOMPARE(names, QStringList{QStringLiteral("Kestrava Data 12-14-2026.kvb")});
    // That folder is shared by later tests, so the archive is removed.
    QFile::remove(path);
}

void TestBackup::failedEmailBackup_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("disk full") << "full";
    QTest::newRow("a copy the restore would refuse") << "refused";
    QTest::newRow("no e-mail program") << "mail";
}

void TestBackup::failedEmailBackup()
{
    QFETCH(QString, how);
    TestEnv env;
    UseGenerated(env);
    FailingMail failing;
    // Only the "mail" row swaps the recording fake for one that always fails.
    if (how == QLatin1String("mail")) services().mail = &failing;
    // A journal number one past LargestRecordNumber, so the copy is one the restore would refuse.
    if (how == QLatin1String("refused"))
        QVERIFY(ExecOn(env.dataFile(), {QStringLiteral("INSERT INTO tblJournal (JID, JDate) VALUES (%1, '2026-07-04')")
                                            .arg(LargestRecordNumber + 1)}));
    DataChanged = true;
    const QString path = EmailBackupPath(Today());
    QFile::remove(path);
    // The size limit is held only for the one call.
    if (how == QLatin1String("full")) {
        FileSizeLimit full(64 * 1024);
        BackupToEmail(nullptr);
    } else {
        BackupToEmail(nullptr);
    }
    const QStringList said = env.prompter.messageTexts();
    // Each row says exactly one thing.
    QCOMPARE(said.size(), 1);
    if (how != QLatin1String("mail")) {
        // Nothing goes to the e-mail program after a failure.
        QVERIFY2(said.first().startsWith(how == QLatin1String("full")
                                             ? QStringLiteral("Error in CompactAndZipDB - ")
                                             : QStringLiteral("The backup could not be made: Kestrava could not "
                                                              "restore it.\n\nIts data file numbers its journal "
                                                              "entries beyond")),
                 qPrintable(said.first()));
        // After a failure the archive is not sent, and neither it nor anything else made on the
        // way is left in the folder.
        QVERIFY(env.mail.sent.isEmpty());
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(FilesIn(QFileInfo(path).absolutePath()), QStringList());
    } else {
        // A failed hand-off is tried once, and its message names the archive's path.
        QCOMPARE(failing.calls, 1);
        QVERIFY(said.first().contains(path));
    }
    QVERIFY(DataChanged);
    QFile::remove(path);
}

// The inode count for the small file system, and the message's start, with %1 standing for the
// temporary folder. The row with none expects the folder reported full; the row with one expects
// the system's ENOSPC text.
void TestBackup::fullTemporaryFolderIsNamed_data()
{
    QTest::addColumn<int>("inodes");
    QTest::addColumn<QString>("says");
    QTest::newRow("no room for the compacted copy") << 0 << "the temporary folder %1 is full.";
    QTest::newRow("no room for a folder of the backup's own")
        << 1 << QStringLiteral("Kestrava cannot work in the temporary folder %1: ") + QString::fromLocal8Bit(std::strerror(ENOSPC));
}

void TestBackup::fullTemporaryFolderIsNamed()
{
    QFETCH(int, inodes);
    QFETCH(QString, says);
    TestEnv env;
    UseGenerated(env);
    DataChanged = true;
    const QByteArray live = FileBytes(env.dataFile());
    // The run's own temporary folder, where the compacted copy is made, on a
    // small file system of its own with 600 KiB free; the copy needs megabytes.
    const QString temp = QDir(GetTempFolder()).absolutePath();
    // GetTempFolder must name a folder for the small file system to sit on.
    QVERIFY(!GetTempFolder().isEmpty());
    const QString target = QDir(Documents()).filePath(QStringLiteral("full temp.kvz"));
    env.prompter.files = {target};
    {
        // Placed on the run's temporary folder, in a block so it lasts only for the backup call.
        SmallFileSystem small(600 * 1024, temp, inodes);
        if (!small.mounted())
            QSKIP(qPrintable(QStringLiteral("no small file system can be mounted here (%1)").arg(small.whyNot())));
        BackupToDisk(nullptr);
    }
    const QStringList said = env.prompter.messageTexts();
    QCOMPARE(said.size(), 1);
    // The message opens with "The backup could not be made: ", then the row's text with the folder
    // filled in, and ends with the closing sentence.
    QVERIFY2(said.first().startsWith(QStringLiteral("The backup could not be made: ") + says.arg(temp)),
             qPrintable(said.first()));
    QVERIFY(said.first().endsWith(QStringLiteral("Your data was not backed up; a file that was there before is unchanged.")));
    // Shown with the critical icon; neither the target nor anything else appears in Documents.
    QCOMPARE(env.prompter.records.last().icon, MsgIcon::Critical);
    QVERIFY(DataChanged);
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(FilesIn(Documents()), QStringList());
    QCOMPARE(FileBytes(env.dataFile()), live);
}

// how is a file name in the test folder or a keyword for a setup below; refused says whether
// BackupToDisk must reject it.
void TestBackup::sideFileTargets_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("refused");
    // SQLite's side-file names of the data file kvb2.kvb: -journal, -wal and -shm.
    QTest::newRow("-journal") << "kvb2.kvb-journal" << true;
    QTest::newRow("-wal") << "kvb2.kvb-wal" << true;
    QTest::newRow("-shm") << "kvb2.kvb-shm" << true;
    QTest::newRow("a side file that is there") << "there" << true;
    QTest::newRow("the folder reached through a link") << "folder link" << true;
    QTest::newRow("the folder reached by a longer path") << "dot-dot" << true;
    QTest::newRow("a link that leads to such a name") << "link" << true;
    QTest::newRow("beside the file a linked data file leads to") << "linked data file" << true;
    QTest::newRow("beside the link a data file is opened by") << "link of the data file" << true;
    // A file system that tells case apart makes these other files, which stay.
    QTest::newRow("in other case") << "kvb2.kvb-JOURNAL" << false;
    // Only the exact side-file name counts; a longer name starting with it is an ordinary file.
    QTest::newRow("with more after it") << "kvb2.kvb-journal.kvz" << false;
    QTest::newRow("in another folder") << "other folder" << false;
}

void TestBackup::sideFileTargets()
{
    QFETCH(QString, how);
    QFETCH(bool, refused);
    TestEnv env;
    DataChanged = true;
    const QString data = env.dataFile();
    // By default the target is a file of that name in the test folder; the keywords below replace
    // it.
    QString target = env.path(how);
    if (how == QLatin1String("there")) {
        target = env.path(QStringLiteral("kvb2.kvb-shm"));
        QVERIFY(WriteBytes(target, "the database's own"));
    } else if (how == QLatin1String("folder link")) {
        QVERIFY(MakeLink(QFile::encodeName(env.dir()), env.path(QStringLiteral("alias"))));
        target = env.path(QStringLiteral("alias/kvb2.kvb-wal"));
    } else if (how == QLatin1String("dot-dot")) {
        QVERIFY(QDir().mkpath(env.path(QStringLiteral("sub"))));
        // sub/.. leads back to the test folder, so this names kvb2.kvb-journal beside the data
        // file by a longer path.
        target = env.dir() + QStringLiteral("/sub/../kvb2.kvb-journal");
    } else if (how == QLatin1String("link")) {
        target = env.path(QStringLiteral("backup.kvz"));
        // backup.kvz is only a link; writing through it would create kvb2.kvb-journal.
        QVERIFY(MakeLink("kvb2.kvb-journal", target));
    } else if (how.contains(QLatin1String("data file"))) {
        // The program opened its data file through a link in another folder.
        QVERIFY(QDir().mkpath(env.path(QStringLiteral("linked"))));
        // Closed before DataFilePath is pointed at a link in another folder that leads to the same
        // data file.
        CloseDataFile();
        DataFilePath = env.path(QStringLiteral("linked/live.kvb"));
        QVERIFY(MakeLink(QFile::encodeName(data), DataFilePath));
        // "linked data file" aims beside the real file the link leads to; "link of the data file"
        // aims beside the link itself, as live.kvb-wal.
        target = how == QLatin1String("linked data file") ? env.path(QStringLiteral("kvb2.kvb-journal"))
                                                           : env.path(QStringLiteral("linked/live.kvb-wal"));
    } else if (how == QLatin1String("other folder")) {
        QVERIFY(QDir().mkpath(env.path(QStringLiteral("elsewhere"))));
        target = env.path(QStringLiteral("elsewhere/kvb2.kvb-journal"));
    }
    // Taken after the setup, so links made above count as part of the folder as it was.
    const QByteArray live = FileBytes(data);
    const QStringList before = FilesIn(env.dir());
    env.prompter.files = {target};
    // No overwrite question is expected here; the answer is queued only so an unexpected one would
    // not block the call.
    env.prompter.answers = {MsgAnswer::Yes};   // to "Overwrite File?", were it asked
    BackupToDisk(nullptr);

    const QStringList said = env.prompter.messageTexts();
    // Accepted names back up normally, with the entry named by the usual rule.
    if (!refused) {
        QCOMPARE(said, QStringList{Complete});
        QCOMPARE(EntriesOf(target), QStringList{BackupEntryName(target)});
        QVERIFY(!DataChanged);
        return;
    }
    // Refused before anything is asked or written.
    QCOMPARE(said.size(), 1);
    // Exactly one warning, starting with the chosen path and asking for another name; nothing is
    // asked before it.
    QVERIFY2(said.first().startsWith(QStringLiteral("A backup cannot be saved as %1: the database takes ").arg(target)),
             qPrintable(said.first()));
    QVERIFY2(said.first().contains(QStringLiteral("Please choose another name for the backup.")),
             qPrintable(said.first()));
    QCOMPARE(env.prompter.records.last().icon, MsgIcon::Warning);
    QVERIFY(DataChanged);
    QCOMPARE(FilesIn(env.dir()), before);
    QCOMPARE(FileBytes(data), live);
    // A side file already there keeps its bytes, a link keeps its text, and any other refused name
    // is never created.
    if (how == QLatin1String("there"))
        QCOMPARE(FileBytes(target), QByteArray("the database's own"));
    else if (how == QLatin1String("link"))
        QCOMPARE(LinkText(target), QByteArray("kvb2.kvb-journal"));
    else
        QVERIFY(!QFileInfo::exists(target));
}

void TestBackup::linkChainTarget_data()
{
    QTest::addColumn<bool>("finalThere");
    QTest::newRow("the final file there") << true;
    // As a write through a link does: the file is made where the chain ends.
    QTest::newRow("the last link leads to no file yet") << false;
}

void TestBackup::linkChainTarget()
{
    QFETCH(bool, finalThere);
    TestEnv env;
    DataChanged = true;
    QVERIFY(QDir().mkpath(env.path(QStringLiteral("links"))));
    QVERIFY(QDir().mkpath(env.path(QStringLiteral("store"))));
    // latest.kvz -> links/current.kvz -> ../store/December.kvz
    const QString first = env.path(QStringLiteral("latest.kvz"));
    const QString second = env.path(QStringLiteral("links/current.kvz"));
    const QString final = env.path(QStringLiteral("store/December.kvz"));
    // Each link's text is resolved from the link's own folder: latest.kvz leads to
    // links/current.kvz, whose "../store/December.kvz" reaches store/December.kvz.
    QVERIFY(MakeLink("links/current.kvz", first));
    QVERIFY(MakeLink("../store/December.kvz", second));
    if (finalThere) {
        QVERIFY(WriteBytes(final, "an earlier backup"));
        QVERIFY(::chmod(QFile::encodeName(final).constData(), 0640) == 0);
    }
    env.prompter.files = {first};
    env.prompter.answers = {MsgAnswer::Yes};   // to "Overwrite File?"
    BackupToDisk(nullptr);

    QStringList expected{Complete};
    // The question names the path the user chose, not the file at the chain's end, and comes only
    // when that file exists.
    if (finalThere) expected.prepend(first + QStringLiteral(" already exists.  Overwrite?"));
    QCOMPARE(env.prompter.messageTexts(), expected);
    QVERIFY(!DataChanged);
    // Both links are the links they were; the file at the end holds the archive.
    QCOMPARE(LinkText(first), QByteArray("links/current.kvz"));
    QCOMPARE(LinkText(second), QByteArray("../store/December.kvz"));
    QVERIFY(!QFileInfo(final).isSymLink());
    // The entry follows the chosen name latest.kvz, giving latest.kvb, not December.kvz.
    QCOMPARE(EntriesOf(final), QStringList{QStringLiteral("latest.kvb")});
    // A new archive is private; one written over another keeps what its user set.
    QCOMPARE(FileMode(final), finalThere ? 0640 : 0600);
    // Each folder holds only its one entry, so nothing made on the way is left in either.
    QCOMPARE(FilesIn(env.path(QStringLiteral("links"))), QStringList{QStringLiteral("current.kvz")});
    QCOMPARE(FilesIn(env.path(QStringLiteral("store"))), QStringList{QStringLiteral("December.kvz")});
}

void TestBackup::everyNameBacksUpAndRestores_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("entry");
    QTest::newRow("a backslash") << "back\\slash.kvz" << "back_slash.kvb";
    QTest::newRow("an emoji among the last three") << QString::fromUtf8("Data😀ab") << "Datakvb";
    // 244 x's and ".kvz" make a 248-byte name.
    QTest::newRow("248 bytes") << QString(244, QLatin1Char('x')) + QStringLiteral(".kvz")
                               << QString(244, QLatin1Char('x')) + QStringLiteral(".kvb");
    // 251 x's and ".kvz" make 255 bytes, the longest name many Linux file systems take.
    QTest::newRow("255 bytes") << QString(251, QLatin1Char('x')) + QStringLiteral(".kvz")
                               << QString(251, QLatin1Char('x')) + QStringLiteral(".kvb");
    // 63 emoji of four bytes each and "ab": 254 bytes.
    QString emoji;
    for (int i = 0; i < 63; ++i) emoji += QString::fromUtf8("😀");
    // Each emoji is two UTF-16 units, so chopped(2) drops exactly one. The last three characters
    // (😀, a and b) make way for "kvb", leaving 62 emoji and "kvb": 251 bytes.
    QTest::newRow("254 bytes of emoji") << emoji + QStringLiteral("ab") << emoji.chopped(2) + QStringLiteral("kvb");
    QTest::newRow("a line break") << "two\nlines.kvz" << "two\nlines.kvb";
    // Fewer than three characters, so nothing of the name is left before "kvb".
    QTest::newRow("one letter") << "a" << "kvb";
}

void TestBackup::everyNameBacksUpAndRestores()
{
    QFETCH(QString, name);
    QFETCH(QString, entry);
    TestEnv env;
    // One journal row before the backup, so the restore has something to bring back.
    QVERIFY(WriteData(QStringLiteral("test"), [](Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblJournal (JDate, JEntry) VALUES ('2026-07-04', 'before the backup')"));
    }));
    DataChanged = true;
    const QString dir = env.path(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(dir));
    const QString target = QDir(dir).filePath(name);
    env.prompter.files = {target};
    BackupToDisk(nullptr);
    QCOMPARE(env.prompter.messageTexts(), QStringList{Complete});
    QCOMPARE(FilesIn(dir), QStringList{name});
    QCOMPARE(EntriesOf(target), QStringList{entry});
    QCOMPARE(BackupEntryName(target), entry);

    // A change after the backup, which its restore takes back.
    QVERIFY(WriteData(QStringLiteral("test"), [](Writer& w) { w.exec(QStringLiteral("DELETE FROM tblJournal")); }));
    // All journal rows are gone after the backup.
    QCOMPARE(JournalRows(env.dataFile()), 0);
    // Cleared so only the restore's prompts are counted.
    env.prompter.records.clear();
    env.prompter.files = {target};
    // The same archive is offered to the restore, Yes answers its question, and Ok closes its last
    // message.
    env.prompter.answers = {MsgAnswer::Yes, MsgAnswer::Ok};
    RestoreData(nullptr);
    const QStringList said = env.prompter.messageTexts();
    QCOMPARE(said.size(), 2);
    QVERIFY2(said.last().startsWith(QStringLiteral("To complete this action")), qPrintable(said.last()));
    // The restore brought back the one row written before the backup.
    QCOMPARE(JournalRows(env.dataFile()), 1);
    QCOMPARE(FilesIn(dir), QStringList{name});
    // The test folder holds only the data file: the restore leaves no extracted copy or side file
    // behind.
    QCOMPARE(FilesIn(env.dir()), QStringList{QStringLiteral("kvb2.kvb")});
}

// QTEST_MAIN supplies main, which creates the application and runs TestBackup. The moc include is
// needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestBackup)
#include "tst_backup.moc"

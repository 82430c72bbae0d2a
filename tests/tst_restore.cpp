// The restore: a backup's data file takes the place of the live one only after
// every check, and every bad archive leaves the live file byte for byte as it was.
#include "accesslists.h"
#include "benchdata.h"
#include "datafiles.h"
#include "fakes.h"
#include "filedialogs.h"
#include "modalscript.h"
#include "otheruser.h"
#include "ziparchives.h"

#include "backup/Backup.h"
#include "backup/Restore.h"
#include "backup/Zip.h"
#include "core/StoredValues.h"
#include "core/db.h"
#include "core/frmSplash.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "core/singleinstance.h"
#include "core/startup.h"
#include "alarms/EventRows.h"
#include "calendar/Caregivers.h"
#include "calendar/DayCaregiver.h"
#include "journal/JournalRows.h"
#include "journal/JournalSearch.h"
#include "records/RecordRows.h"
#include "records/ReminderRows.h"
#include "mainwindow/frmMain.h"
#include "widgets/HoverButton.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QPointer>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace kv;
using namespace kv::test;

namespace {

// Exercises the program's restore of a backup archive over the live data file through Qt Test,
// from the archive's zip layout down to every value kept in the data file. The helpers in the
// unnamed namespace build data files from the blank one by running SQL on temporary copies, and a
// Shell stands for a loaded main window. initTestCase must run first: it points HOME at a private
// folder and generates the large benchmark file whose bytes most cases copy. Each case then builds
// a TestEnv, points the program's global DataFilePath at a live file, writes an archive with
// WriteZip or CompactAndZipDB, and calls RestoreArchive directly or RestoreData through the
// scripted prompter. It then compares the live file's bytes, the folder's listing and the messages
// shown.
struct Shell {
    // Declared before w because members are built in declaration order and w's constructor takes
    // the splash's address; swapping the two fields would hand w a pointer to a splash not yet
    // built.
    frmSplash splash{true};
    frmMain w;
    // Load runs in the constructor, so a Shell is always a main window already loaded from
    // whatever file DataFilePath names at that moment.
    Shell() : w(&splash, false) { w.Load(); }
};

// The archive and its one entry share a stem and differ only in extension; the "renamed" row of
// badArchives writes an entry of another stem and expects a refusal, so these two must keep
// matching stems.
const QString ArchiveName = QStringLiteral("Kestrava Data 7-4-2026.kvz");
const QString EntryName = QStringLiteral("Kestrava Data 7-4-2026.kvb");
// The exact text of the message that ends a successful restore: roundTripClosesTheWindow expects
// it as the second message, and badArchives checks that no refusal ever shows it.
const QString Restart = QStringLiteral("To complete this action, you must restart Kestrava.  Click \"OK\" to exit.");

// The confirmation RestoreData shows, with the archive's full path placed in it; tests compare it
// whole, so any change to the program's wording must be made here too.
QString ConfirmText(const QString& archive)
{
    return QStringLiteral("This action will replace all of your current data with the data in ") + archive +
           QStringLiteral(".\nAre you sure you want to proceed?");
}

// 4096 bytes, all zero after a 20-byte start, so anything that tells this file apart from a text
// file or a database can only do so by its first bytes.
QByteArray FirstEditionFile()
{
    // What the first edition's database engine writes at the start of its files.
    QByteArray b(4096, '\0');
    // The (const char*, int) constructor takes exactly 20 bytes, embedded zeros included; the
    // plain C-string constructor would stop at the first byte, which is zero, and leave an empty
    // header.
    b.replace(0, 20, QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20));
    return b;
}

// A blank live data file in a folder of its own (which a case may make
// unwritable or fill with leftovers); its path, or empty when it cannot be made.
QString BlankLiveInFolderOfItsOwn(const TestEnv& env)
{
    // A folder of its own, so FilesIn on it sees only the live file and whatever a restore leaves
    // behind, and a case can change its permissions without touching the rest of env.
    const QString folder = env.path(QStringLiteral("data"));
    const QString live = QDir(folder).filePath(QStringLiteral("kvb2.kvb"));
    // mkpath also succeeds when the folder exists; the empty result lets callers QVERIFY, since a
    // QVERIFY cannot fail inside a function that returns a QString.
    if (!QDir().mkpath(folder) || !WriteBytes(live, FileBytes(BlankDataFile()))) return QString();
    // Closed before DataFilePath changes, so the program's next open goes to the new path rather
    // than keeping the previous file.
    CloseDataFile();
    // The program's global path now names this file, so CompactAndZipDB, RestoreData and PopRS act
    // on it.
    DataFilePath = live;
    return live;
}

// Starts of the program earlier in this process keep their single-instance
// guard: without it the next start is no second instance.
// Among a variant's statements: what follows runs on a connection of its own.
const QString Reopen = QStringLiteral("-- reopen");

// Statements that store a value of another kind than the column's own, or a
// NULL where the column takes none: the column is declared without its type and
// NOT NULL while the row goes in, then declared as it was.
QStringList StoredAgainstItsColumn(const QString& table, const QString& declared, const QString& loose,
                                   const QString& insert)
{
    // The replace() rewrites the table's CREATE text in sqlite_schema, so declared must appear
    // there letter for letter, padding spaces included; when it does not, nothing changes and the
    // insert meets the column's real type. The arguments go inside single-quoted SQL literals, so
    // none may hold a quote.
    const QString swap = QStringLiteral("UPDATE sqlite_schema SET sql = replace(sql, '%1', '%2') WHERE name = '%3'");
    // The order matters: the Reopen after the first swap lets a new connection parse the loosened
    // definition before the insert, and the one after the insert lets the catalogue be rewritten
    // back. DataFileWith adds the final Reopen, so the last group runs too. The row stays as
    // stored, against the column's declared type.
    return {QStringLiteral("PRAGMA writable_schema = ON"), swap.arg(declared, loose, table), Reopen,
            // Its CHECK rules would read the value without the column's type.
            QStringLiteral("PRAGMA ignore_check_constraints = ON"), insert, Reopen,
            QStringLiteral("PRAGMA writable_schema = ON"), swap.arg(loose, declared, table)};
}

void ForgetEarlierStarts()
{
    // Deletes every InstanceGuard that is a direct child of the application object; callers run it
    // before and after Main, so each start within this one process counts as the first instance.
    qDeleteAll(qApp->findChildren<InstanceGuard*>(Qt::FindDirectChildrenOnly));
}

// A data file made anew at path from the blank file's definitions, after the
// given settings (which only a new file takes, as its text encoding); false when
// it cannot be made.
bool MadeAnew(const QString& path, const QStringList& settings)
{
    // Every definition of the blank file in its catalogue's order; rows without sql (automatic
    // indexes) are skipped, and so is sqlite_sequence, which SQLite makes itself with the first
    // AUTOINCREMENT table and whose name it refuses in a CREATE.
    const QStringList made = FirstColumnOn(
        BlankDataFile(), QStringLiteral("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND name <> "
                                        "'sqlite_sequence' ORDER BY rowid"));
    const QStringList stamp = FirstColumnOn(
        BlankDataFile(), QStringLiteral("SELECT 'PRAGMA application_id = ' || application_id FROM "
                                        "pragma_application_id UNION ALL SELECT 'PRAGMA user_version = ' || "
                                        "user_version FROM pragma_user_version"));
    // One INSERT that puts back the single tblCGs row: quote() keeps the names as SQL literals,
    // while the colour codes go in as bare numbers.
    const QStringList pair = FirstColumnOn(
        BlankDataFile(), QStringLiteral("SELECT 'INSERT INTO tblCGs VALUES (' || quote(CG1Name) || ',' || "
                                        "quote(CG2Name) || ',' || CG1ColorCode || ',' || CG2ColorCode || ',' || "
                                        "SplitColorCode || ')' FROM tblCGs"));
    // The size checks catch a blank file of another shape than this code expects; the empty write
    // makes the path an empty file, so ExecOn starts on an empty database.
    if (made.isEmpty() || stamp.size() != 2 || pair.size() != 1 || !WriteBytes(path, QByteArray())) return false;
    return ExecOn(path, settings + stamp + made + pair);
}

// Statements that make a table of the blank data file anew, its definition with
// the first "from" replaced by "to" (appended when from is empty), with its
// indexes; the table is empty afterwards.
QStringList Rebuilt(const QString& table, const QString& from, const QString& to)
{
    // ORDER BY type DESC puts 'table' before 'index' ('t' sorts after 'i'), so made.first() is the
    // CREATE TABLE that the replacement edits.
    QStringList made = FirstColumnOn(
        BlankDataFile(),
        QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = '%1' AND sql IS NOT NULL ORDER BY type DESC")
            .arg(table));
    // Empty when the blank file has no such table.
    if (made.isEmpty()) return {};
    QString& create = made.first();
    // An empty from appends at the end, e.g. " WITHOUT ROWID" after the closing parenthesis;
    // otherwise the first occurrence is used, and -1 when from is absent.
    const qsizetype at = from.isEmpty() ? create.size() : create.indexOf(from);
    // An empty list here reaches alteredDataFilesAreRefused as a row with no SQL, which its first
    // QVERIFY stops.
    if (at < 0) return {};
    create.replace(at, from.size(), to);
    // DROP first: dropping the table also drops its rows and indexes, so the new table starts
    // empty and its indexes, listed after it, are made anew.
    return QStringList{QStringLiteral("DROP TABLE %1").arg(table)} + made;
}

} // namespace

// Qt Test runs the private slots in order of declaration, each xxx_data slot feeding the rows of
// the slot xxx after it; initTestCase runs once before them all.
class TestRestore : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTripClosesTheWindow();
    void restoredFileServesTheWholeProgram_data();
    void restoredFileServesTheWholeProgram();
    void checksOfTheDataFile_data();
    void checksOfTheDataFile();
    void alteredDataFilesAreRefused_data();
    void alteredDataFilesAreRefused();
    void badArchives_data();
    void badArchives();
    void refusalOfAHugeArchiveStaysShort();
    void entryLargerThanTheRoomIsRefused_data();
    void entryLargerThanTheRoomIsRefused();
    void longDataFileNames_data();
    void longDataFileNames();
    void dataFileOverTwoGiBBacksUpAndRestores();
    void leftoversOfACutOffRestoreGo_data();
    void leftoversOfACutOffRestoreGo();
    void openDialogListsABackupOfTheProposedName();
    void nothingHappensUntilConfirmed_data();
    void nothingHappensUntilConfirmed();
    void replacedOnlyWhereItCanBeWritten_data();
    void replacedOnlyWhereItCanBeWritten();
    void restoredFileKeepsModeAndOwner_data();
    void restoredFileKeepsModeAndOwner();
    void everyColumnHasItsRule();
    void plainUserRestores_data();
    void plainUserRestores();

private:
    // Puts a copy of the large generated data file in place of the test's data file.
    void UseGenerated(TestEnv& env);
    // A data file made from the blank one by the statements, for an archive.
    QByteArray DataFileWith(const QStringList& statements);
    // A data file whose journal index still lists a day the table no longer has:
    // the quick check passes it, the full one does not.
    QByteArray IndexAtOddsWithItsTable();

    // HOME for the whole run; it lives as long as the test object, so settings and documents
    // written under it persist from one case to the next.
    QTemporaryDir home_;
    QString generated_;
    // Read once, so cases copy these bytes instead of generating the large file again.
    QByteArray generatedBytes_;
};

void TestRestore::initTestCase()
{
    // Set first, before anything reads HOME, so whatever the program keeps under the home folder
    // lands inside home_.
    qputenv("HOME", QFile::encodeName(home_.path()));
    InstallConsolePrompter();
    generated_ = home_.filePath(QStringLiteral("generated.kvb"));
    // A failure in initTestCase stops every test function from running, which is wanted since most
    // of them copy generatedBytes_.
    QVERIFY(GenerateBenchData(generated_));
    generatedBytes_ = FileBytes(generated_);
}

void TestRestore::UseGenerated(TestEnv& env)
{
    // Closed before the overwrite, so no connection is left reading the file while its bytes
    // change.
    CloseDataFile();
    QVERIFY(WriteBytes(env.dataFile(), generatedBytes_));
    // Owner read and write only: roundTripClosesTheWindow expects mode 0600 after the restore, as
    // the restored file keeps the mode of the one it replaces.
    QFile::setPermissions(env.dataFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    DataFilePath = env.dataFile();
}

QByteArray TestRestore::DataFileWith(const QStringList& statements)
{
    // The folder and the variant file in it are removed on return, so the bytes are read out
    // before that.
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("variant.kvb"));
    // An empty result marks failure; callers QVERIFY that the bytes are not empty.
    if (!WriteBytes(path, FileBytes(BlankDataFile()))) return {};
    // A Reopen among the statements runs the rest on a new connection, which
    // reads the file's catalogue afresh.
    QStringList group;
    // The appended Reopen makes the last group run. Traced: {A, Reopen, B} becomes {A, Reopen, B,
    // Reopen}, so ExecOn runs {A} and then {B}, each call on a connection of its own.
    for (const QString& statement : statements + QStringList{Reopen}) {
        if (statement != Reopen) {
            group << statement;
            continue;
        }
        // Two Reopens in a row leave an empty group, which is skipped rather than run.
        if (!group.isEmpty() && !ExecOn(path, group)) return {};
        group.clear();
    }
    return FileBytes(path);
}

QByteArray TestRestore::IndexAtOddsWithItsTable()
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("variant.kvb"));
    if (!WriteBytes(path, FileBytes(BlankDataFile()))) return {};
    // The blank file's index on the journal's date.
    const QString index = QStringLiteral("idxJournalDate");
    // The row is changed while the file's catalogue does not list the index, so
    // the index keeps the old day; then the index is listed again.
    if (!ExecOn(path, {QStringLiteral("INSERT INTO tblJournal (JDate, JEntry) VALUES ('2026-07-04', 'x')")})) return {};
    // The index's catalogue row as a ready VALUES list; rootpage is kept as a bare number, so
    // putting the row back points the index at the same pages it had.
    const QStringList entry = FirstColumnOn(
        path, QStringLiteral("SELECT quote(type) || ',' || quote(name) || ',' || quote(tbl_name) || ',' || rootpage "
                             "|| ',' || quote(sql) FROM sqlite_master WHERE name = '%1'")
                  .arg(index));
    if (entry.size() != 1) return {};
    // Deleting the catalogue row leaves the index's pages in place but unknown to the next
    // connection.
    if (!ExecOn(path, {QStringLiteral("PRAGMA writable_schema = ON"),
                       QStringLiteral("DELETE FROM sqlite_master WHERE name = '%1'").arg(index)}))
        return {};
    // A separate ExecOn, so a new connection that sees no index; the UPDATE changes the table and
    // leaves the index's key for the old day.
    if (!ExecOn(path, {QStringLiteral("UPDATE tblJournal SET JDate = '1999-01-01'")})) return {};
    // Listing the index again with its old root page makes it reappear, still holding the day the
    // table no longer has.
    if (!ExecOn(path, {QStringLiteral("PRAGMA writable_schema = ON"),
                       QStringLiteral("INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES (%1)")
                           .arg(entry.first())}))
        return {};
    // As the fuzzed files were: the quick check finds nothing wrong.
    if (FirstColumnOn(path, QStringLiteral("PRAGMA quick_check")) != QStringList{QStringLiteral("ok")}) return {};
    // Reached only when the quick check above passes, so callers get a file only the full check
    // can refuse.
    return FileBytes(path);
}

void TestRestore::roundTripClosesTheWindow()
{
    TestEnv env;
    UseGenerated(env);
    // The restore, not these settings, must decide what the close asks: ConfirmExit and
    // PromptForBackup are on so that an empty script.shown proves both questions were skipped.
    ShowTipOfTheDay = false;
    ConfirmExit = true;      // the close after a restore asks nothing all the same
    PromptForBackup = true;
    // Row counts of the backed-up state, compared after the restore.
    const QMap<QString, qint64> original = TableRowCounts(env.dataFile());

    // A backup into a folder whose name has blanks, quotes and other letters.
    const QString dir = env.path(QString::fromUtf8("-my \"Kestrava\" Sicherungen ü"));
    QVERIFY(QDir().mkpath(dir));
    const QString archive = QDir(dir).filePath(ArchiveName);
    // Backs up the file DataFilePath names, which UseGenerated set; the bytes are kept to show the
    // restore only reads the archive.
    QVERIFY(CompactAndZipDB(archive));
    const QByteArray archiveBytes = FileBytes(archive);
    // A stale entry file beside the archive is neither taken nor removed.
    const QString stale = QDir(dir).filePath(EntryName);
    QVERIFY(WriteBytes(stale, "stale"));

    // Changes after the backup, which the restore takes back.
    QVERIFY(WriteData(QStringLiteral("test"), [](Writer& w) {
        // Odd journal numbers stay and every contact goes, so the counts differ from the backup's.
        w.exec(QStringLiteral("DELETE FROM tblJournal WHERE JID % 2 = 0"));
        w.exec(QStringLiteral("DELETE FROM tblAddressBook"));
    }));
    QVERIFY(TableRowCounts(env.dataFile()) != original);

    Shell s;
    s.w.show();
    // Waits until the first activation is over, so the restore is not mixed with the window's
    // start-up work.
    QVERIFY(QTest::qWaitFor([&] { return !s.w.FirstActivationPending; }));
    // Set by hand so the test can see the restore clear it.
    DataChanged = true;
    // The open dialog returns the archive; the answers go to the messages in order: Yes to the
    // confirmation, Ok to the restart notice.
    env.prompter.files = {archive};
    env.prompter.answers = {MsgAnswer::Yes, MsgAnswer::Ok};
    // Records any modal window that is not scripted; it must stay empty, showing no exit or backup
    // question came up.
    ModalScript script;
    s.w.mnuRestore->trigger();

    // records[0] is the open dialog, records[1] the confirmation and records[2] the restart
    // notice; messageTexts holds the two messages without the dialog.
    QCOMPARE(env.prompter.records.first().kind, QStringLiteral("open"));
    QCOMPARE(env.prompter.messageTexts(), (QStringList{ConfirmText(archive), Restart}));
    QCOMPARE(env.prompter.records[1].title, QStringLiteral("Confirm Restore"));
    QCOMPARE(env.prompter.records[1].buttons, MsgButtons::YesNo);
    // The restart notice has no title, unlike the confirmation.
    QVERIFY(env.prompter.records[2].title.isEmpty());
    // The window closed without the exit confirmation and without the backup question.
    QVERIFY(script.shown.isEmpty());
    QVERIFY(s.w.ClosedByRestore());
    QVERIFY(!s.w.isVisible());
    QVERIFY(!DataChanged);

    // Equal counts show the deletions made after the backup were taken back.
    QCOMPARE(TableRowCounts(env.dataFile()), original);
    QCOMPARE(FileMode(env.dataFile()), 0600);
    // PopRS reads through the program's own connection, which therefore works on the restored
    // file.
    QSqlQuery q = PopRS(QStringLiteral("PRAGMA quick_check"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
    // Nothing left beside the data file or the archive.
    QCOMPARE(FilesIn(env.dir()), QStringList{QStringLiteral("kvb2.kvb")});
    QCOMPARE(FilesIn(dir), (QStringList{EntryName, ArchiveName}));
    // The archive and the stale file beside it keep their bytes: the restore reads the archive and
    // never takes or removes a loose file of the entry's name.
    QCOMPARE(FileBytes(archive), archiveBytes);
    QCOMPARE(FileBytes(stale), QByteArray("stale"));

    // The open dialog next offers the archive it last held.
    env.prompter.records.clear();
    // Nothing is scripted for this call; only the path its open dialog offers at first is checked.
    RestoreData(nullptr);
    QCOMPARE(env.prompter.records.first().text, archive);
}

void TestRestore::restoredFileServesTheWholeProgram_data()
{
    QTest::addColumn<QString>("from");   // "blank", "generated" (years of use) or "anew" (MadeAnew)
    QTest::addColumn<QStringList>("sql");
    // Byte 47 is the last of four big-endian bytes, so with the others zero it alone sets the
    // format number.
    QTest::addColumn<int>("schemaFormat");   // header bytes 44-47 when not 0
    QTest::newRow("blank") << "blank" << QStringList{} << 0;
    QTest::newRow("years of use and the wizard's schedules") << "generated" << QStringList{} << 0;
    // How SQLite keeps the file is its own business: any of these works alike.
    QTest::newRow("text in UTF-16") << "anew" << QStringList{QStringLiteral("PRAGMA encoding = 'UTF-16le'")} << 0;
    QTest::newRow("large pages") << "generated"
                                 << QStringList{QStringLiteral("PRAGMA page_size = 65536"), QStringLiteral("VACUUM")}
                                 << 0;
    QTest::newRow("small pages")
        << "anew" << QStringList{QStringLiteral("PRAGMA page_size = 512")} << 0;
    // The blank file with its schema format number set to 1 in the header; the other rows leave
    // the header as SQLite wrote it.
    QTest::newRow("schema format 1") << "blank" << QStringList{} << 1;
    // Values of other types and forms than the program writes, which it reads
    // all the same: a data file is never refused for them.
    // On the tests' today (14 December 2026), so the screens show them.
    const QStringList odd{
        QStringLiteral("UPDATE tblCGs SET CG1Name = x'00c3a9', CG2Name = 42, CG1ColorCode = 99, CG2ColorCode = 'red', "
                       "SplitColorCode = 1e300"),
        QStringLiteral("DELETE FROM tblCGSchedule WHERE date LIKE '2026-12-%'"),
        QStringLiteral("INSERT INTO tblCGSchedule VALUES ('0001-01-01', 3, 50), ('2026-12-14', 3, 50), "
                       "('2026-12-15', 3, '12'), ('2026-12-16', 1, 96.0), ('9999-12-31', 2, 0)"),
        QStringLiteral("INSERT INTO tblEvents VALUES ('odd1', x'c3a9', '2026-12-14', '2026-12-14 09:00:00', 'yes', "
                       "2.5, 'no', 1234), "
                       "('odd2', 7, '2026-12-14', NULL, 1, 0, 1, NULL), "
                       "('odd3', '<switch', '2026-12-14', '2026-12-14 09:00:00', 1, 1, 1, x'00'), "
                       "('odd4', 'x', '2026-12-14', '2026-12-14 00:00:00', 1, 'x', 0, NULL)"),
        QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES ('2026-12-14', 42, x'6100c3a9'), "
                       "('2026-12-14', x'00', 3.5), ('0001-01-01', 'General', 'x')"),
        QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES "
                       "('2026-12-14', x'00', 0), ('2026-12-14', 'max', 9223372036854775807), "
                       "('2026-12-14', 'max again', 9223372036854775807), ('2026-12-14', 'min', "
                       "-9223372036854775808)"),
        QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) VALUES "
                       "('2026-12-14', 'far', 1.7976931348623157e308), ('2026-12-14', 'back', -1e300), "
                       "('2026-12-14', 'whole', 42)"),
        QStringLiteral("INSERT INTO tblToDoList (Name, duedate, Priority, notes, completed) VALUES "
                       "(x'00', '2099-01-01', 'urgent', x'00', 'x'), ('due', '2026-12-14', 7, '', 2.5), "
                       "('far', '9999-12-31', '', '', 1)"),
        QStringLiteral("INSERT INTO tblAddressBook (firstname, birthday, anniversary, email) VALUES "
                       "(7, '', NULL, x'41'), ('Leap', '2020-02-29', '0100-01-01', NULL), "
                       "('Today', '2000-12-14', '2000-12-21', ' ')"),
        QStringLiteral("UPDATE tblBDAlarms SET BD_Month = 'Smarch', BD_Day = 'x', nextalarmdatetime = "
                       "'2030-01-01 00:00:00' WHERE rowid % 2 = 0"),
        QStringLiteral("UPDATE tblAVAlarms SET AV_Month = 13, AV_Day = -4, nextalarmdatetime = '1900-01-01 00:00:00'"),
        QStringLiteral("INSERT INTO tblBDAlarms VALUES ('x', x'00', 'December', ' 14', '2026-12-07 00:00:00')"),
        QStringLiteral("INSERT INTO tblChildInfo VALUES ('', x'00', 1, 2.5, '')"),
        QStringLiteral("INSERT INTO tblJournalCategories VALUES (x'0102'), (''), (99)"),
        QStringLiteral("INSERT INTO tblJournalTemp VALUES (NULL, NULL, NULL), ('2026-12-14', 5, x'00')"),
    };
    // The odd values go into the generated file and must be accepted; they differ from those
    // alteredDataFilesAreRefused refuses, such as the integer 9223372036854775807 kept here versus
    // the real 9.3e18 refused there.
    QTest::newRow("values of other types and forms") << "generated" << odd << 0;
    // Texts as long as the program keeps them: at the longest a box with a
    // typing limit takes, and of a megabyte where no box limits them.
    const QString longest = QStringLiteral("printf('%.*c', %1, 'a')").arg(LongestBoxText);
    // 1048576 letters x with each run of ten turned into twelve characters ending in CR LF.
    // Traced: 104857 runs give 104857 × 12 = 1258284 characters, plus the 6 x left over, 1258290
    // in all.
    const QString megabyte = QStringLiteral("replace(printf('%.*c', 1048576, 'x'), 'xxxxxxxxxx', 'line of te' || "
                                            "char(13, 10))");
    const QStringList longTexts{
        QStringLiteral("UPDATE tblCGs SET CG1Name = %1, CG2Name = %1").arg(longest),
        QStringLiteral("INSERT INTO tblEvents (EventID, EventName, eventdate, AlarmDateTime, AlarmYN, EventNotes) "
                       "VALUES (%1, %1, '2026-12-14', NULL, 0, %2)").arg(longest, megabyte),
        QStringLiteral("INSERT INTO tblEvents (EventID, EventName, eventdate, AlarmDateTime, AlarmYN, alarmonly) "
                       "VALUES ('free', %1, NULL, '2030-01-01 00:00:00', 1, 1)").arg(megabyte),
        // The schedule wizard's switch event for a caregiver of the longest name, all "&":
        // stored with each "&" doubled after its time.
        QStringLiteral("INSERT INTO tblEvents (EventID, EventName, eventdate) VALUES ('switch', '<12:45p>' || "
                       "replace(printf('%.*c', %1, '&'), '&', '&&'), '2026-12-14')").arg(LongestBoxText),
        QStringLiteral("INSERT INTO tblJournalCategories VALUES (%1)").arg(longest),
        QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES ('2026-12-14', %1, %2)")
            .arg(longest, megabyte),
        QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES ('2026-12-14', %1, 1)")
            .arg(longest),
        QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) VALUES ('2026-12-14', %1, "
                       "1)").arg(longest),
        QStringLiteral("INSERT INTO tblToDoList (Name, duedate, Priority, notes) VALUES (%1, '2026-12-14', %1, %2)")
            .arg(longest, megabyte),
        QStringLiteral("INSERT INTO tblAddressBook (keystring, firstname, middlename, lastname, company, streetaddress, "
                       "StreetAddress2, city, State, Zip, country, homephone, workphone, cellphone, pager, email, "
                       "notes) VALUES (%1, %1, %1, %1, %1, %1, %1, %1, %1, %1, %1, %1, %1, %1, %1, %1, %2)")
            .arg(longest, megabyte),
        QStringLiteral("INSERT INTO tblBDAlarms VALUES ('9', printf('%.*c', %1, 'n'), 'May', ' 4', "
                       "'2030-04-27 00:00:00')").arg(2 * LongestBoxText + 1),
        QStringLiteral("INSERT INTO tblChildInfo VALUES (%1, %2, %2, %2, %2)").arg(longest, megabyte),
    };
    // Made on the blank file, so every long text meets only the rows it brings.
    QTest::newRow("texts as long as the program keeps them") << "blank" << longTexts << 0;
    // Room to save and back up goes on past the numbers a restore takes.
    const QString near = QString::number(LargestRecordNumber - 1000);
    // Every AUTOINCREMENT table's count is set to near, so the program's own saves later in the
    // case take numbers above near, and the second backup must still restore.
    QTest::newRow("record numbers a thousand below the largest a restore takes")
        << "generated"
        << QStringList{QStringLiteral("INSERT INTO tblJournal (JID, JDate, JEntry) VALUES (%1, '2026-12-14', 'far')").arg(near),
                       QStringLiteral("DELETE FROM sqlite_sequence"),
                       QStringLiteral("INSERT INTO sqlite_sequence SELECT name, %1 FROM sqlite_schema WHERE "
                                      "sql LIKE '%AUTOINCREMENT%'").arg(near)}
        << 0;
}

void TestRestore::restoredFileServesTheWholeProgram()
{
    QFETCH(QString, from);
    QFETCH(QStringList, sql);
    QFETCH(int, schemaFormat);
    TestEnv env;
    // A blank live file in a folder of its own, to be replaced by the row's variant.
    const QString live = BlankLiveInFolderOfItsOwn(env);
    QVERIFY(!live.isEmpty());
    QByteArray bytes;
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("variant.kvb"));
        if (from == QLatin1String("anew")) {
            QVERIFY(MadeAnew(path, sql));
        } else {
            // The blank file or the generated one as the base, with the row's statements run on
            // it.
            QVERIFY(WriteBytes(path, from == QLatin1String("blank") ? FileBytes(BlankDataFile()) : generatedBytes_));
            if (!sql.isEmpty()) QVERIFY(ExecOn(path, sql));
        }
        bytes = FileBytes(path);
    }
    // The schema format is set in the header only after SQLite has written the file; 0 leaves the
    // header as it is.
    if (schemaFormat) bytes[47] = char(schemaFormat);
    const QString archive = env.path(ArchiveName);
    // The variant goes in as the one entry, under the name the archive's stem calls for.
    QVERIFY(WriteZip(archive, {{EntryName, bytes}}));
    RestoreResult r = RestoreArchive(archive, live);
    QVERIFY2(r.ok, qPrintable(r.message));
    // The baseline for the one-more-row checks after the second backup.
    const QMap<QString, qint64> restored = TableRowCounts(live);

    // The program starts on it, shows every mode and checks its alarms.
    SaveIntSetting(QStringLiteral("MODE"), 0);
    SaveBoolSetting(QStringLiteral("ShowTipOfTheDay"), false);
    SaveBoolSetting(QStringLiteral("ConfirmExit"), false);
    SaveBoolSetting(QStringLiteral("PromptForBackup"), false);
    ModalScript script;
    QPointer<frmMain> w;
    // Without this an earlier start in the process would leave its guard, and Main would not start
    // a first instance.
    ForgetEarlierStarts();
    // ProgramEnded ends the program's run; catching it turns it into a failure that lists every
    // message shown.
    try {
        QCOMPARE(Main({live}), -1);
        // The window Main made is found among the top-level widgets; QPointer turns null when it
        // is deleted, which the wait after close relies on.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<frmMain*>(t)) w = m;
        QVERIFY(w);
        QVERIFY(QTest::qWaitFor([&] { return w && !w->FirstActivationPending; }));
        // Clicks each mode's button and checks CurrentMode follows, then returns to the calendar
        // and fires the alarm timer by hand, so the alarms are checked against the restored rows.
        auto everyMode = [&] {
            for (int mode = 0; mode < frmMain::ModeCount; ++mode) {
                w->cmdMode[size_t(mode)]->click();
                QCOMPARE(CurrentMode, mode);
            }
            w->cmdMode[frmMain::ModeCalendar]->click();
            w->tmrAlarms_Timer();
        };
        everyMode();

        // Every kind of record is saved, each through its own writer.
        const QDate day(2026, 7, 4);
        // Replaces the caregivers' names, which the last check reads back as the text AnnBob.
        QVERIFY(SaveCaregiverPair({QStringLiteral("Ann"), QStringLiteral("Bob"), 3, 4}));
        // One writer for all rows; each table listed in the check below gains exactly one row.
        QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& wr) {
            WriteScheduleDayRow(wr, day, 3, 40);
            InsertJournalRow(wr, {day, GeneralCategory, QStringLiteral("Picked up at five.")});
            InsertExpenseRow(wr, {day, QStringLiteral("Shoes"), 45 * MoneyScale});
            InsertMileageRow(wr, {day, QStringLiteral("School"), 12.5});
            InsertToDoRow(wr, {QStringLiteral("Forms"), day, QStringLiteral("1 - High"), QString(), false});
            ContactRow contact;
            contact.firstname = QStringLiteral("Dana");
            contact.birthday = QDate(2015, 3, 1);
            contact.anniversary = QDate(2010, 6, 12);
            // The contact's new id feeds both alarms, so tblBDAlarms and tblAVAlarms each gain one
            // row.
            const qint64 id = InsertContactRow(wr, contact);
            WriteBirthdayAlarm(wr, id);
            WriteAnniversaryAlarm(wr, id);
            InsertChildInfoRow(wr, {QStringLiteral("Restored Child"), QStringLiteral("x"), QString(), QString(),
                                    QString()});
            wr.exec(QStringLiteral("INSERT INTO tblJournalCategories (CategoryName) VALUES (?)"),
                    {QStringLiteral("Restored")});
        }));
        EventRow event;
        event.EventID = TimeStampEventID(QDateTime(day, QTime(10, 0)));
        event.EventName = EventNameToStore(QStringLiteral("Game"));
        event.eventdate = day;
        // Saved outside the writer, through the event's own path; a non-empty result is taken as
        // saved.
        QVERIFY(!SaveEventRow(event).isEmpty());
        // Copies the hits of an empty search into tblJournalTemp, whose count is then only
        // required to reach 1.
        QVERIFY(CopyHitsToTemp(FindJournalEntries({})));
        // Every mode again, now with the saved rows on screen.
        everyMode();
        QVERIFY(w->close());
        QVERIFY(QTest::qWaitFor([&] { return w.isNull(); }));
    } catch (const ProgramEnded&) {
        QFAIL(qPrintable(QStringLiteral("the program ended: ") + env.prompter.messageTexts().join(QLatin1Char('|'))));
    }
    ForgetEarlierStarts();
    // No message shown during the run may begin with "Error".
    for (const QString& said : env.prompter.messageTexts()) QVERIFY2(!said.startsWith(QStringLiteral("Error")), qPrintable(said));
    QCOMPARE(env.programEnd.calls, 0);

    // It backs up again, and that backup restores with every record saved.
    CloseDataFile();
    DataFilePath = live;
    const QString again = env.path(QStringLiteral("again.kvz"));
    // A new backup of the file the program has just saved into, restored over that same file.
    QVERIFY(CompactAndZipDB(again));
    r = RestoreArchive(again, live);
    QVERIFY2(r.ok, qPrintable(r.message));
    const QMap<QString, qint64> after = TableRowCounts(live);
    // Each of these tables holds exactly one more row than the restored file had.
    for (const QString& table : {QStringLiteral("tblJournal"), QStringLiteral("tblExpenses"), QStringLiteral("tblMileage"),
                                 QStringLiteral("tblToDoList"), QStringLiteral("tblAddressBook"),
                                 QStringLiteral("tblBDAlarms"), QStringLiteral("tblAVAlarms"),
                                 QStringLiteral("tblChildInfo"), QStringLiteral("tblJournalCategories"),
                                 QStringLiteral("tblEvents")})
        QVERIFY2(after.value(table) == restored.value(table) + 1, qPrintable(table));
    QVERIFY(after.value(QStringLiteral("tblJournalTemp")) >= 1);
    // The caregivers' row was replaced, not added, so it reads back as one text.
    QCOMPARE(FirstColumnOn(live, QStringLiteral("SELECT CG1Name || CG2Name FROM tblCGs")), QStringList{"AnnBob"});
    CloseDataFile();
}

void TestRestore::checksOfTheDataFile_data()
{
    QTest::addColumn<QString>("what");
    // A part of the text CheckDataFile returns; empty where the file must be accepted.
    QTest::addColumn<QString>("says");
    QTest::newRow("the blank data file") << "blank" << "";
    QTest::newRow("a text file") << "text" << "does not hold a Kestrava data file";
    QTest::newRow("first edition") << "jet" << "Kestrava 1";
    QTest::newRow("another program's database") << "foreign" << "another program";
    QTest::newRow("another version") << "version" << "another version";
    QTest::newRow("a table missing") << "table" << "tblMileage";
    QTest::newRow("a saved query missing") << "view" << "qryBDLookup";
    QTest::newRow("damaged pages") << "pages" << "damaged";
    QTest::newRow("cut short") << "cut" << "damaged";
    // Every table and view is there, but not as the program reads it.
    QTest::newRow("a column renamed") << "renamed" << "the columns of tblJournal differ";
    QTest::newRow("a column missing") << "dropped" << "the columns of tblJournalTemp differ";
    QTest::newRow("a column added") << "added" << "the columns of tblCGs differ";
    QTest::newRow("a column of another type") << "retyped" << "the columns of tblChildInfo differ";
    QTest::newRow("a key that is no key") << "nokey" << "the columns of tblToDoList differ";
    QTest::newRow("a view with other columns") << "viewcolumns" << "the columns of qryExpDates differ";
    QTest::newRow("a table in place of a view") << "viewtable" << "qryMileDates";
    QTest::newRow("a trigger") << "trigger" << "trgWipe";
    QTest::newRow("an index that disagrees with its table") << "index" << "damaged";
    // Checked on a connection that may write, which writes nothing.
    QTest::newRow("a day that breaks the schedule's rules") << "rules" << "days of the parenting time schedule";
    // Exactly LargestRecordNumber is taken; alteredDataFilesAreRefused_data refuses one past it.
    QTest::newRow("record numbers at the largest a restore takes") << "largest" << "";
}

void TestRestore::checksOfTheDataFile()
{
    QFETCH(QString, what);
    QFETCH(QString, says);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("check.kvb"));
    QByteArray bytes;
    // Separate ifs, not else-ifs: exactly one matches each row, and an unknown what leaves bytes
    // empty so the QVERIFY below fails.
    if (what == QLatin1String("blank")) bytes = FileBytes(BlankDataFile());
    if (what == QLatin1String("text")) bytes = "Dear diary,\r\n";
    if (what == QLatin1String("jet")) bytes = FirstEditionFile();
    if (what == QLatin1String("foreign")) bytes = DataFileWith({QStringLiteral("PRAGMA application_id = 42")});
    if (what == QLatin1String("version")) bytes = DataFileWith({QStringLiteral("PRAGMA user_version = 2")});
    if (what == QLatin1String("table")) bytes = DataFileWith({QStringLiteral("DROP TABLE tblMileage")});
    if (what == QLatin1String("view")) bytes = DataFileWith({QStringLiteral("DROP VIEW qryBDLookup")});
    if (what == QLatin1String("pages")) {
        // Scribbles over the middle of the file, past its header page.
        bytes = generatedBytes_;
        // 20000 bytes of 0xA5 from the middle of the generated file, far from its first page, so
        // the header still reads as a database.
        for (qsizetype i = bytes.size() / 2; i < bytes.size() / 2 + 20000; ++i) bytes[i] = char(0xA5);
    }
    // Half the generated file, cut off with its end.
    if (what == QLatin1String("cut")) bytes = generatedBytes_.left(generatedBytes_.size() / 2);
    if (what == QLatin1String("renamed"))
        bytes = DataFileWith({QStringLiteral("ALTER TABLE tblJournal RENAME COLUMN JEntry TO JText")});
    if (what == QLatin1String("dropped"))
        bytes = DataFileWith({QStringLiteral("ALTER TABLE tblJournalTemp DROP COLUMN JEntry")});
    if (what == QLatin1String("added"))
        bytes = DataFileWith({QStringLiteral("ALTER TABLE tblCGs ADD COLUMN CG3Name TEXT")});
    if (what == QLatin1String("retyped"))
        bytes = DataFileWith({QStringLiteral("DROP TABLE tblChildInfo"),
                              QStringLiteral("CREATE TABLE tblChildInfo (FullName TEXT NOT NULL PRIMARY KEY COLLATE "
                                             "NOCASE, geninfo BLOB NOT NULL DEFAULT '', schoolinfo TEXT NOT NULL "
                                             "DEFAULT '', scheduleinfo TEXT NOT NULL DEFAULT '', medinfo TEXT NOT "
                                             "NULL DEFAULT '')")});
    // ID is declared INTEGER without PRIMARY KEY, so it is no longer the row's number.
    if (what == QLatin1String("nokey"))
        bytes = DataFileWith({QStringLiteral("DROP TABLE tblToDoList"),
                              QStringLiteral("CREATE TABLE tblToDoList (ID INTEGER, Name TEXT NOT NULL DEFAULT '' "
                                             "COLLATE NOCASE, duedate TEXT NOT NULL DEFAULT '2099-01-01', Priority "
                                             "TEXT NOT NULL DEFAULT '\u00a0', notes TEXT NOT NULL DEFAULT ' ', "
                                             "completed INTEGER NOT NULL DEFAULT 0)")});
    if (what == QLatin1String("viewcolumns"))
        bytes = DataFileWith({QStringLiteral("DROP VIEW qryExpDates"),
                              QStringLiteral("CREATE VIEW qryExpDates AS SELECT expdate AS TheDate FROM tblExpenses")});
    if (what == QLatin1String("viewtable"))
        bytes = DataFileWith({QStringLiteral("DROP VIEW qryMileDates"),
                              QStringLiteral("CREATE TABLE qryMileDates (MEntryDate TEXT)")});
    if (what == QLatin1String("trigger"))
        bytes = DataFileWith({QStringLiteral("CREATE TRIGGER trgWipe AFTER INSERT ON tblJournal BEGIN "
                                             "DELETE FROM tblAddressBook; END")});
    // Built so the quick check passes, which only the full check finds.
    if (what == QLatin1String("index")) bytes = IndexAtOddsWithItsTable();
    // ignore_check_constraints lets the row past tblCGSchedule's CHECK rules, which the check must
    // still apply.
    if (what == QLatin1String("rules"))
        bytes = DataFileWith({QStringLiteral("PRAGMA ignore_check_constraints = ON"),
                              QStringLiteral("INSERT INTO tblCGSchedule VALUES ('2026-07-04', 7, 500)")});
    // Both a row and a count at exactly the largest number, which must both pass.
    if (what == QLatin1String("largest"))
        bytes = DataFileWith({QStringLiteral("INSERT INTO tblJournal (JID, JDate) VALUES (%1, '2026-07-04')")
                                  .arg(LargestRecordNumber),
                              QStringLiteral("INSERT INTO sqlite_sequence VALUES ('tblExpenses', %1)")
                                  .arg(LargestRecordNumber)});
    QVERIFY(!bytes.isEmpty());
    QVERIFY(WriteBytes(path, bytes));

    // Empty when the file is accepted, otherwise the reason.
    const QString why = CheckDataFile(path);
    if (says.isEmpty())
        QVERIFY2(why.isEmpty(), qPrintable(why));
    else
        QVERIFY2(why.contains(says), qPrintable(why));
    // The check reads only.
    QCOMPARE(FileBytes(path), bytes);
    QCOMPARE(FilesIn(tmp.path()), QStringList{QStringLiteral("check.kvb")});
}

void TestRestore::alteredDataFilesAreRefused_data()
{
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QByteArray>("versions");   // file format write and read versions, header bytes 18 and 19
    QTest::addColumn<QString>("says");
    // %1 is the second total's expression and %2 anything added after the FROM, so each row keeps
    // the view's columns while changing its body.
    const QString period = QStringLiteral("CREATE VIEW qryCGPeriodTime AS SELECT date AS Date, CG1SplitTime AS "
                                          "CG1TotalTime, %1 AS CG2TotalTime FROM tblCGSchedule%2");
    auto periodAs = [&](const QString& second, const QString& tail = QString()) {
        return QStringList{QStringLiteral("DROP VIEW qryCGPeriodTime"), period.arg(second, tail)};
    };
    const QString otherwise = QStringLiteral("%1 is defined otherwise than in the data files Kestrava 2 makes");
    const QString columns = QStringLiteral("the columns of %1 differ");
    const QString extra = QStringLiteral("holds parts no Kestrava data file has (%1)");
    // An empty versions value leaves the header's bytes 18 and 19 as SQLite wrote them.
    const QByteArray none;

    // A saved query with the columns the program reads and another body.
    QTest::newRow("a saved query that overflows")
        << periodAs(QStringLiteral("96 - CG1SplitTime + abs(-9223372036854775807 - 1)")) << none
        << otherwise.arg(QStringLiteral("qryCGPeriodTime"));
    QTest::newRow("a saved query that reads text as JSON")
        << periodAs(QStringLiteral("96 - CG1SplitTime + json(date)")) << none
        << otherwise.arg(QStringLiteral("qryCGPeriodTime"));
    // The recursive query has no stopping condition, so the view could only be refused by its
    // definition, never by running it.
    QTest::newRow("a saved query that never ends")
        << periodAs(QStringLiteral("96 - CG1SplitTime"),
                    QStringLiteral(", (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n)"))
        << none << otherwise.arg(QStringLiteral("qryCGPeriodTime"));
    // Tables with the columns the program reads, defined otherwise.
    QTest::newRow("events without row numbers")
        << Rebuilt(QStringLiteral("tblEvents"), QString(), QStringLiteral(" WITHOUT ROWID")) << none
        << otherwise.arg(QStringLiteral("tblEvents"));
    QTest::newRow("journal refusing every entry")
        << Rebuilt(QStringLiteral("tblJournal"), QStringLiteral("JEntry    TEXT NOT NULL DEFAULT ''"),
                   QStringLiteral("JEntry    TEXT NOT NULL DEFAULT '' CHECK (JEntry IS NULL)"))
        << none << otherwise.arg(QStringLiteral("tblJournal"));
    QTest::newRow("categories of another collation")
        << Rebuilt(QStringLiteral("tblJournalCategories"), QStringLiteral("COLLATE NOCASE"),
                   QStringLiteral("COLLATE RTRIM"))
        << none << otherwise.arg(QStringLiteral("tblJournalCategories"));
    QTest::newRow("child names of another collation")
        << Rebuilt(QStringLiteral("tblChildInfo"), QStringLiteral("PRIMARY KEY COLLATE NOCASE"),
                   QStringLiteral("PRIMARY KEY COLLATE BINARY"))
        << none << otherwise.arg(QStringLiteral("tblChildInfo"));
    // Without AUTOINCREMENT, the key is a plain INTEGER PRIMARY KEY and sqlite_sequence no longer
    // counts the table.
    QTest::newRow("expenses without their AUTOINCREMENT")
        << Rebuilt(QStringLiteral("tblExpenses"), QStringLiteral(" AUTOINCREMENT"), QString()) << none
        << otherwise.arg(QStringLiteral("tblExpenses"));
    QTest::newRow("a hidden generated column that is never filled")
        << QStringList{QStringLiteral("ALTER TABLE tblJournal ADD COLUMN JHidden INTEGER NOT NULL GENERATED ALWAYS "
                                      "AS (NULL) VIRTUAL")}
        << none << columns.arg(QStringLiteral("tblJournal"));
    // Evaluated by the database's own checks and copies: refused before they run.
    QTest::newRow("a generated column that fails when read")
        << QStringList{QStringLiteral("ALTER TABLE tblCGs ADD COLUMN CGCheck TEXT GENERATED ALWAYS AS "
                                      "(json(CG1Name)) VIRTUAL")}
        << none << columns.arg(QStringLiteral("tblCGs"));
    // Indexes.
    QTest::newRow("one journal entry a day")
        << QStringList{QStringLiteral("CREATE UNIQUE INDEX idxOneADay ON tblJournal (JDate)")} << none
        << extra.arg(QStringLiteral("idxOneADay"));
    QTest::newRow("an index on an expression")
        << QStringList{QStringLiteral("CREATE INDEX idxLength ON tblJournal (length(JEntry))")} << none
        << extra.arg(QStringLiteral("idxLength"));
    QTest::newRow("an index missing") << QStringList{QStringLiteral("DROP INDEX idxJournalDate")} << none
                                      << QStringLiteral("lacks parts every Kestrava data file has (idxJournalDate)");
    QTest::newRow("an index of another definition")
        << QStringList{QStringLiteral("DROP INDEX idxEventsArmed"),
                       QStringLiteral("CREATE INDEX idxEventsArmed ON tblEvents (AlarmDateTime)")}
        << none << otherwise.arg(QStringLiteral("idxEventsArmed"));
    // A table name holding a line break and shell text; the message must show the break as a
    // backslash and n, not as a line.
    QTest::newRow("a table of its own")
        << QStringList{QStringLiteral("CREATE TABLE \"tblNotes\nrm -rf\" (x)")} << none
        << extra.arg(QStringLiteral("tblNotes\\nrm -rf"));
    // The planner's statistics, which the program never gathers.
    QTest::newRow("statistics") << QStringList{QStringLiteral("ANALYZE")} << none
                                << extra.arg(QStringLiteral("sqlite_stat1"));
    // Record numbers and their count, named by the kind of records they number.
    const QString beyond = QStringLiteral("numbers its %1 beyond 9,007,194,959,773,696, too close to the largest "
                                          "number Kestrava can give a record to leave room for new ones.");
    // The journal's count is set to the largest 64-bit integer, far past the number the message
    // names.
    QTest::newRow("the count of journal numbers at its end")
        << QStringList{QStringLiteral("INSERT INTO tblJournal (JDate) VALUES ('2026-07-04')"),
                       QStringLiteral("UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'tblJournal'")}
        << none << beyond.arg(QStringLiteral("journal entries"));
    // Clearing sqlite_sequence leaves only the contact's own number, so the check must look at the
    // numbers in the table as well as the counts.
    QTest::newRow("a contact numbered near the end")
        << QStringList{QStringLiteral("INSERT INTO tblAddressBook (ID) VALUES (9223372036854775000)"),
                       QStringLiteral("DELETE FROM sqlite_sequence")}
        << none << beyond.arg(QStringLiteral("contacts"));
    // 2^53 itself, which a restore once took: one saved entry later, no backup
    // of the file restored.
    QTest::newRow("a journal entry numbered 2^53")
        << QStringList{QStringLiteral("INSERT INTO tblJournal (JID, JDate) VALUES (9007199254740992, '2026-07-04')")}
        << none << beyond.arg(QStringLiteral("journal entries"));
    QTest::newRow("a count of journal numbers at 2^53")
        << QStringList{QStringLiteral("INSERT INTO sqlite_sequence VALUES ('tblJournal', 9007199254740992)")} << none
        << beyond.arg(QStringLiteral("journal entries"));
    // One past the number the message names, for both tables; one message names both kinds of
    // record.
    QTest::newRow("expenses and trips counted one past the largest a restore takes")
        << QStringList{QStringLiteral("INSERT INTO sqlite_sequence VALUES ('tblExpenses', 9007194959773697)"),
                       QStringLiteral("INSERT INTO sqlite_sequence VALUES ('tblMileage', 9007194959773697)")}
        << none << beyond.arg(QStringLiteral("expenses and mileage entries"));
    // The item's number is one past the limit while its count stays at 1, so the rows are checked
    // even where the count is low.
    QTest::newRow("a to-do item numbered one past the largest a restore takes")
        << QStringList{QStringLiteral("INSERT INTO tblToDoList (ID, Name) VALUES (9007194959773697, 'x')"),
                       QStringLiteral("UPDATE sqlite_sequence SET seq = 1 WHERE name = 'tblToDoList'")}
        << none << beyond.arg(QStringLiteral("to-do items"));
    QTest::newRow("a to-do item numbered below 1")
        << QStringList{QStringLiteral("INSERT INTO tblToDoList (ID, Name) VALUES (-1, 'x')")} << none
        << QStringLiteral("has to-do items numbered below 1, which Kestrava never gives.");
    // tblEvents has no AUTOINCREMENT, so any count for it is refused.
    QTest::newRow("a count of a table without one")
        << QStringList{QStringLiteral("INSERT INTO sqlite_sequence VALUES ('tblEvents', 1)")} << none
        << QStringLiteral("keeps a count of record numbers that no Kestrava data file keeps (\"tblEvents\")");
    QTest::newRow("a count that is no number")
        << QStringList{QStringLiteral("INSERT INTO sqlite_sequence VALUES ('tblMileage', 'many')")} << none
        << QStringLiteral("(\"tblMileage\")");
    // sqlite_sequence has no unique key, so two rows for one table go in.
    QTest::newRow("a journal counted twice")
        << QStringList{QStringLiteral("INSERT INTO sqlite_sequence VALUES ('tblJournal', 1)"),
                       QStringLiteral("INSERT INTO sqlite_sequence VALUES ('tblJournal', 2)")}
        << none << QStringLiteral("(\"tblJournal\")");
    // Rows that break the CHECK rules of their table (only the schedule has any),
    // which SQLite's check skips on a read-only connection.
    auto scheduleDay = [](const QString& cg, const QString& split) {
        return QStringList{QStringLiteral("PRAGMA ignore_check_constraints = ON"),
                           QStringLiteral("INSERT INTO tblCGSchedule VALUES ('2026-07-04', %1, %2)").arg(cg, split)};
    };
    const QString breaks =
        QStringLiteral("Its data file holds days of the parenting time schedule with values Kestrava never stores there.");
    QTest::newRow("a day of caregiver 7 and split time 500") << scheduleDay("7", "500") << none << breaks;
    QTest::newRow("a day of caregiver 0") << scheduleDay("0", "0") << none << breaks;
    QTest::newRow("a day of caregiver 4") << scheduleDay("4", "96") << none << breaks;
    QTest::newRow("a day of a caregiver that is a text") << scheduleDay("'one'", "96") << none << breaks;
    QTest::newRow("a split time of -1") << scheduleDay("3", "-1") << none << breaks;
    QTest::newRow("a split time of 97") << scheduleDay("3", "97") << none << breaks;
    QTest::newRow("a split time of 1e300") << scheduleDay("3", "1e300") << none << breaks;
    QTest::newRow("a split time that is a blob") << scheduleDay("3", "x'30'") << none << breaks;
    // Amounts the program would read as other amounts: as the most negative one
    // beyond 64 bits, rounded, or as none where the text spells a number.
    auto expense = [](const QString& amount) {
        return QStringList{
            QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES ('2026-07-04', 'x', %1)")
                .arg(amount)};
    };
    const QString misread = QStringLiteral("Its data file holds 1 expense whose amount is stored in a form Kestrava "
                                           "would read as another amount.");
    // 9.3e18 is a real past the largest 64-bit integer, 9223372036854775807, so no whole-number
    // amount matches it.
    QTest::newRow("an amount of 9.3e18") << expense("9.3e18") << none << misread;
    QTest::newRow("an amount of 2^63") << expense("9223372036854775808.0") << none << misread;
    QTest::newRow("an amount of -1.5e300") << expense("-1.5e300") << none << misread;
    QTest::newRow("an infinite amount") << expense("9e999") << none << misread;
    QTest::newRow("an amount of minus infinity") << expense("-9e999") << none << misread;
    // 12.5 has a fraction that a whole-number amount would round away.
    QTest::newRow("an amount of half a ten-thousandth") << expense("12.5") << none << misread;
    QTest::newRow("an amount that is the text inf") << expense("'inf'") << none << misread;
    QTest::newRow("an amount after a no-break space") << expense("'\u00a012'") << none << misread;
    QTest::newRow("an amount that is a blob spelling 1e3") << expense("x'316533'") << none << misread;
    // Which it would read as none, and save back so.
    QTest::newRow("an amount that is the text a lot") << expense("'a lot'") << none << misread;
    QTest::newRow("an amount that is a blob spelling 12") << expense("x'3132'") << none << misread;
    // Distances it would read as other distances, or can neither total nor save back.
    auto trip = [](const QString& distance) {
        return QStringList{QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) "
                                          "VALUES ('2026-07-04', 'x', %1)")
                               .arg(distance)};
    };
    const QString notKept =
        QStringLiteral("Its data file holds 1 mileage entry whose distance is not a number Kestrava can keep.");
    QTest::newRow("a distance that is the text far") << trip("'far'") << none << notKept;
    QTest::newRow("a distance that is a blob") << trip("x'3132'") << none << notKept;
    QTest::newRow("an endless distance") << trip("9e999") << none << notKept;
    QTest::newRow("a distance of minus infinity") << trip("-9e999") << none << notKept;
    // The message gives the count and switches to the plural with it: one entry reads "entry", two
    // read "entries".
    QTest::newRow("two distances")
        << trip("9e999") + trip("'far'") << none
        << QStringLiteral("Its data file holds 2 mileage entries whose distances are not numbers Kestrava can keep.");
    QTest::newRow("two amounts")
        << expense("9.3e18") + expense("1e300") << none
        << QStringLiteral("Its data file holds 2 expenses whose amounts are stored in a form Kestrava would read as "
                          "other amounts.");
    // Days the to-do and contact dialogs cannot show, which an edit would save
    // back as none or as another day.
    auto toDo = [](const QString& due) {
        return QStringList{
            QStringLiteral("INSERT INTO tblToDoList (Name, duedate) VALUES ('x', %1)").arg(due)};
    };
    auto contact = [](const QString& birthday, const QString& anniversary) {
        return QStringList{QStringLiteral("INSERT INTO tblAddressBook (firstname, birthday, anniversary) "
                                          "VALUES ('x', %1, %2)")
                               .arg(birthday, anniversary)};
    };
    const QString dueNoDay =
        QStringLiteral("Its data file holds 1 to-do item whose due date is no day Kestrava can show.");
    const QString contactNoDay = QStringLiteral(
        "Its data file holds 1 contact whose birthday or anniversary is no day Kestrava can show.");
    QTest::newRow("a due date that is a word") << toDo("'never'") << none << dueNoDay;
    // No such day: February has at most 29 days.
    QTest::newRow("a due date of 30 February") << toDo("'2026-02-30'") << none << dueNoDay;
    QTest::newRow("a due date in the year 50") << toDo("'0050-06-01'") << none << dueNoDay;
    QTest::newRow("an empty due date") << toDo("''") << none << dueNoDay;
    // An integer, not a text, even though its digits spell a day.
    QTest::newRow("a due date that is a number") << toDo("20261214") << none << dueNoDay;
    QTest::newRow("a due date that is a blob") << toDo("x'323032362d31322d3134'") << none << dueNoDay;
    QTest::newRow("two due dates")
        << toDo("'never'") + toDo("'0000-00-00'") << none
        << QStringLiteral("Its data file holds 2 to-do items whose due dates are no days Kestrava can show.");
    QTest::newRow("a birthday of month 13") << contact("'2020-13-45'", "NULL") << none << contactNoDay;
    QTest::newRow("an anniversary that is a word") << contact("NULL", "'x'") << none << contactNoDay;
    // The empty birthday alone is accepted (the whole-program rows keep one), so here only the
    // anniversary's day 0 is at fault.
    QTest::newRow("an anniversary of day 0") << contact("''", "'0000-00-00'") << none << contactNoDay;
    // The whole-program rows keep an anniversary in year 100, so for contacts the last day of year
    // 99 falls just below what is taken.
    QTest::newRow("a birthday in the year 99") << contact("'0099-12-31'", "''") << none << contactNoDay;
    QTest::newRow("two contacts")
        << contact("'x'", "NULL") + contact("NULL", "'2021-02-29'") << none
        << QStringLiteral("Its data file holds 2 contacts whose birthdays or anniversaries are no days Kestrava "
                          "can show.");
    // Days and times in another form than the program writes: shown on the day
    // in one place and missed in another, and cut back by an edit.
    QTest::newRow("a due date with a time") << toDo("'2026-12-20 10:00:00'") << none << dueNoDay;
    QTest::newRow("a due date with a tail") << toDo("'2026-12-20xyz'") << none << dueNoDay;
    QTest::newRow("a birthday with a time") << contact("'2016-12-20 10:00:00'", "NULL") << none << contactNoDay;
    QTest::newRow("an anniversary with a tail") << contact("NULL", "'2016-12-20 '") << none << contactNoDay;
    // Defaults leave a plain category and text, so only the date differs unless a row says
    // otherwise.
    auto journal = [](const QString& date, const QString& category = QStringLiteral("'General'"),
                      const QString& entry = QStringLiteral("'x'")) {
        return QStringList{QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (%1, %2, %3)")
                               .arg(date, category, entry)};
    };
    const QString journalNoDay =
        QStringLiteral("Its data file holds 1 journal entry whose date is no day Kestrava can show.");
    QTest::newRow("a journal entry dated at a time") << journal("'2026-12-20 10:00:00'") << none << journalNoDay;
    QTest::newRow("a journal entry dated junk") << journal("'junk'") << none << journalNoDay;
    QTest::newRow("a journal entry dated by a blob") << journal("x'323032362d31322d3230'") << none << journalNoDay;
    QTest::newRow("an expense of 30 February")
        << QStringList{QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES "
                                      "('2026-02-30', 'x', 1)")}
        << none << QStringLiteral("Its data file holds 1 expense whose date is no day Kestrava can show.");
    QTest::newRow("a trip without a date")
        << QStringList{QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) VALUES "
                                      "('', 'x', 1)")}
        << none << QStringLiteral("Its data file holds 1 mileage entry whose date is no day Kestrava can show.");
    QTest::newRow("a schedule day with a tail")
        << QStringList{QStringLiteral("INSERT INTO tblCGSchedule VALUES ('2026-12-16x', 1, 96)")} << none
        << QStringLiteral("Its data file holds 1 day of the parenting time schedule whose date is no day Kestrava "
                          "can show.");
    // Every event has the id e1 and its alarm switched on, so one insert makes one event.
    auto event = [](const QString& date, const QString& alarm, const QString& name = QStringLiteral("'x'")) {
        return QStringList{QStringLiteral("INSERT INTO tblEvents (EventID, EventName, eventdate, AlarmDateTime, AlarmYN) "
                                          "VALUES ('e1', %1, %2, %3, 1)")
                               .arg(name, date, alarm)};
    };
    const QString alarmNoTime =
        QStringLiteral("Its data file holds 1 calendar event whose alarm time is no time Kestrava can show.");
    QTest::newRow("an event dated someday") << event("'someday'", "NULL") << none
                                            << QStringLiteral("Its data file holds 1 calendar event whose date is no "
                                                              "day Kestrava can show.");
    QTest::newRow("an alarm at 25:61") << event("'2026-12-14'", "'2026-12-14 25:61:00'") << none << alarmNoTime;
    // An alarm time of a day alone, without a time of day, is refused.
    QTest::newRow("an alarm at a bare day") << event("'2026-12-14'", "'2026-12-14'") << none << alarmNoTime;
    // The date is NULL, which a free alarm may have; only the alarm's text is at fault.
    QTest::newRow("an alarm soon") << event("NULL", "'soon'") << none << alarmNoTime;
    // Years of other than four digits: a sign or a blank in the year once read
    // as the year 1 BC, so such a day showed on no day and such an alarm was
    // due at every tick.
    QTest::newRow("an expense of the year abcd")
        << QStringList{QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES "
                                      "('abcd-03-05', 'x', 1)")}
        << none << QStringLiteral("Its data file holds 1 expense whose date is no day Kestrava can show.");
    QTest::newRow("an event of the year +026")
        << event("'+026-12-20'", "NULL") << none
        << QStringLiteral("Its data file holds 1 calendar event whose date is no day Kestrava can show.");
    // A blank in place of the year's first digit.
    QTest::newRow("a journal entry of the year blank-024") << journal("' 024-01-01'") << none << journalNoDay;
    QTest::newRow("a journal entry of the year -001") << journal("'-001-01-01'") << none << journalNoDay;
    QTest::newRow("a free alarm armed at the year -001") << event("NULL", "'-001-01-01 00:00:00'") << none
                                                         << alarmNoTime;
    QTest::newRow("a due date of the year +999") << toDo("'+999-06-01'") << none << dueNoDay;
    QTest::newRow("a schedule day of the year -026")
        << QStringList{QStringLiteral("INSERT INTO tblCGSchedule VALUES ('-026-12-16', 1, 96)")} << none
        << QStringLiteral("Its data file holds 1 day of the parenting time schedule whose date is no day Kestrava "
                          "can show.");
    QTest::newRow("a birthday reminder due at junk")
        << QStringList{QStringLiteral("INSERT INTO tblBDAlarms VALUES ('1', 'Ann Lee', 'May', ' 4', 'junk')")} << none
        << QStringLiteral("Its data file holds 1 birthday reminder whose next alarm time is no time Kestrava can "
                          "show.");
    // Schedule values between whole numbers, which the totals would count as parts of a quarter hour.
    auto scheduleValue = [](const QString& cg, const QString& split) {
        return QStringList{QStringLiteral("INSERT INTO tblCGSchedule VALUES ('2026-07-04', %1, %2)").arg(cg, split)};
    };
    const QString notWhole = QStringLiteral(
        "Its data file holds 1 day of the parenting time schedule whose caregiver or time is not a whole number.");
    QTest::newRow("a split time of 48.5") << scheduleValue("3", "48.5") << none << notWhole;
    QTest::newRow("caregiver 2.5") << scheduleValue("2.5", "0") << none << notWhole;
    // One row at caregiver 2.5 and one at a time of 0.25, reported together as 2 days in the
    // plural.
    QTest::newRow("two days between whole numbers")
        << scheduleValue("2.5", "0") + QStringList{QStringLiteral("INSERT INTO tblCGSchedule VALUES ('2026-07-05', 3, "
                                                                  "0.25)")}
        << none
        << QStringLiteral("Its data file holds 2 days of the parenting time schedule whose caregivers or times are "
                          "not whole numbers.");
    // Texts whose bytes are no UTF-8: read, and saved back, as other characters.
    auto expenseNamed = [](const QString& description) {
        return QStringList{QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES "
                                          "('2026-07-04', %1, 1)")
                               .arg(description)};
    };
    const QString notUtf8 = QStringLiteral("Its data file holds 1 expense whose description is not stored as UTF-8 "
                                           "text, so Kestrava would read it as other characters.");
    // A CAST of a blob to TEXT keeps its bytes, so the column holds a text whose bytes are no
    // UTF-8.
    QTest::newRow("a description of bytes 41 FF 42") << expenseNamed("CAST(x'41ff42' AS TEXT)") << none << notUtf8;
    // A blob in the text column, caught by the same rule.
    QTest::newRow("a description that is a blob of no UTF-8") << expenseNamed("x'00ff'") << none << notUtf8;
    QTest::newRow("a description with an overlong slash") << expenseNamed("CAST(x'41c0af' AS TEXT)") << none
                                                           << notUtf8;
    QTest::newRow("a description with a surrogate") << expenseNamed("CAST(x'eda080' AS TEXT)") << none << notUtf8;
    QTest::newRow("a journal text cut inside a character")
        << journal("'2026-07-04'", "'General'", "CAST(x'4142e282' AS TEXT)") << none
        << QStringLiteral("Its data file holds 1 journal entry whose text is not stored as UTF-8 text, so Kestrava "
                          "would read it as other characters.");
    QTest::newRow("child information of no UTF-8")
        << QStringList{QStringLiteral("INSERT INTO tblChildInfo VALUES ('Kim', 'ok', CAST(x'ff' AS TEXT), '', '')")}
        << none
        << QStringLiteral("Its data file holds 1 child whose school information is not stored as UTF-8 text, so "
                          "Kestrava would read it as other characters.");
    // Texts far past what a box with a typing limit takes (texts without a limit
    // may be of any length: see the rows that serve the whole program).
    const QString past = QStringLiteral("'%1' || 'b'").arg(QString(LongestBoxText, QLatin1Char('a')));
    QTest::newRow("a description one past the longest")
        << expenseNamed(past) << none
        << QStringLiteral("Its data file holds 1 expense whose description is longer than the 32,767 characters "
                          "Kestrava keeps there.");
    // LongestBoxText - 1 letters and one emoji: two UTF-16 units in a QString, so the text is
    // refused although it holds only LongestBoxText characters.
    QTest::newRow("an emoji past the longest")
        << expenseNamed(QStringLiteral("'%1' || '\U0001F600'").arg(QString(LongestBoxText - 1, QLatin1Char('a'))))
        << none
        << QStringLiteral("Its data file holds 1 expense whose description is longer than the 32,767 characters "
                          "Kestrava keeps there.");
    // 20971520 = 20 × 1048576 characters, far past the limit the message names.
    QTest::newRow("an event name of 20 MiB")
        << event("'2026-12-14'", "NULL", QStringLiteral("printf('%.*c', 20971520, 'x')")) << none
        << QStringLiteral("Its data file holds 1 calendar event whose name is longer than the 65,542 characters "
                          "Kestrava keeps there.");
    // A box's text with each "&" doubled, after a switch event's time, and one more.
    QTest::newRow("an event name one past a switch event's longest")
        << event("'2026-12-14'", "NULL",
                 QStringLiteral("printf('%.*c', %1, 'x')").arg(2 * LongestBoxText + SwitchTimeRoom + 1))
        << none
        << QStringLiteral("Its data file holds 1 calendar event whose name is longer than the 65,542 characters "
                          "Kestrava keeps there.");
    // Both names are too long, yet the message counts 1 caregiver: the row is counted, not its
    // fields.
    QTest::newRow("two caregivers' names")
        << QStringList{QStringLiteral("UPDATE tblCGs SET CG1Name = %1, CG2Name = %1").arg(past)} << none
        << QStringLiteral("Its data file holds 1 caregiver whose name is longer than the 32,767 characters Kestrava "
                          "keeps there.");
    QTest::newRow("a contact's phone")
        << QStringList{QStringLiteral("INSERT INTO tblAddressBook (firstname, pager) VALUES ('x', %1)").arg(past)}
        << none
        << QStringLiteral("Its data file holds 1 contact whose pager is longer than the 32,767 characters Kestrava "
                          "keeps there.");
    // 65536 letters, one past the 65,535 the message names.
    QTest::newRow("a reminder's name past two of the longest")
        << QStringList{QStringLiteral("INSERT INTO tblBDAlarms VALUES ('1', printf('%.*c', 65536, 'n'), 'May', ' 4', "
                                      "'2027-04-27 00:00:00')")}
        << none
        << QStringLiteral("Its data file holds 1 birthday reminder whose name is longer than the 65,535 characters "
                          "Kestrava keeps there.");
    QTest::newRow("a child's name")
        << QStringList{QStringLiteral("INSERT INTO tblChildInfo (FullName) VALUES (%1)").arg(past)} << none
        << QStringLiteral("Its data file holds 1 child whose name is longer than the 32,767 characters Kestrava keeps "
                          "there.");
    // Values of another kind than their column keeps, which SQLite's own check
    // finds: named by their records and fields.
    QTest::newRow("an amount that is the text 12")
        << StoredAgainstItsColumn(QStringLiteral("tblExpenses"), QStringLiteral("expamount      INTEGER"),
                                  QStringLiteral("expamount      BLOB   "),
                                  QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES "
                                                 "('2026-07-04', 'x', '12')"))
        << none
        << QStringLiteral("Its data file holds expenses whose amounts are stored as text where Kestrava keeps a "
                          "number.");
    QTest::newRow("a caregiver that is the text 2")
        << StoredAgainstItsColumn(QStringLiteral("tblCGSchedule"), QStringLiteral("CG           INTEGER"),
                                  QStringLiteral("CG           BLOB   "),
                                  QStringLiteral("INSERT INTO tblCGSchedule VALUES ('2026-07-04', '2', 0)"))
        << none
        << QStringLiteral("Its data file holds days of the parenting time schedule whose caregivers or times are "
                          "stored as text where Kestrava keeps a number.");
    QTest::newRow("a description that is the number 12")
        << StoredAgainstItsColumn(QStringLiteral("tblExpenses"), QStringLiteral("expdescription TEXT"),
                                  QStringLiteral("expdescription BLOB"),
                                  QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES "
                                                 "('2026-07-04', 12, 1)"))
        << none
        << QStringLiteral("Its data file holds expenses whose descriptions are stored as a number where Kestrava "
                          "keeps a text.");
    // NOT NULL is dropped only while the row goes in, so the journal keeps an entry without a
    // date.
    QTest::newRow("a journal entry without a date")
        << StoredAgainstItsColumn(QStringLiteral("tblJournal"), QStringLiteral("JDate     TEXT NOT NULL"),
                                  QStringLiteral("JDate     TEXT         "),
                                  QStringLiteral("INSERT INTO tblJournal (JDate, JEntry) VALUES (NULL, 'x')"))
        << none << QStringLiteral("Its data file holds journal entries whose dates are missing.");
    // How the file is kept.
    QTest::newRow("write-ahead log") << QStringList{QStringLiteral("PRAGMA journal_mode = WAL")} << none
                                     << QStringLiteral("write-ahead log");
    // No SQL, so the blank file with write version 3 and read version 1 in its header; SQLite
    // opens a file whose write version is above 2 as read-only.
    QTest::newRow("a version SQLite opens read-only")
        << QStringList{} << QByteArray("\x03\x01", 2) << QStringLiteral("file format version Kestrava 2 cannot write (3.1)");
}

void TestRestore::alteredDataFilesAreRefused()
{
    QFETCH(QStringList, sql);
    QFETCH(QByteArray, versions);
    QFETCH(QString, says);
    // Every row must alter something; a Rebuilt whose text was not found gives an empty list and
    // is stopped here.
    QVERIFY(!sql.isEmpty() || !versions.isEmpty());
    QVERIFY(!sql.contains(QString()));   // every statement was made
    QByteArray bytes = DataFileWith(sql);
    QVERIFY(!bytes.isEmpty());
    // Bytes 18 and 19 of the header are overwritten with the two version bytes.
    if (!versions.isEmpty()) bytes.replace(18, versions.size(), versions);

    TestEnv env;
    const QString live = BlankLiveInFolderOfItsOwn(env);
    QVERIFY(!live.isEmpty());
    const QByteArray liveBytes = FileBytes(live);
    const QString archive = env.path(ArchiveName);
    QVERIFY(WriteZip(archive, {{EntryName, bytes}}));

    const RestoreResult r = RestoreArchive(archive, live);
    QVERIFY(!r.ok);
    QVERIFY2(r.message.contains(says), qPrintable(r.message));
    // Every refusal ends with the same sentence.
    QVERIFY(r.message.endsWith(QStringLiteral("Your current data has not been changed.")));
    // A table is named only where the file's own layout is at fault.
    if (!says.contains(QLatin1String("tbl"))) QVERIFY2(!r.message.contains(QLatin1String("tbl")), qPrintable(r.message));
    // Byte for byte the same live file, and nothing left beside it.
    QCOMPARE(FileBytes(live), liveBytes);
    QCOMPARE(FilesIn(QFileInfo(live).path()), QStringList{QStringLiteral("kvb2.kvb")});
    CloseDataFile();
}

void TestRestore::badArchives_data()
{
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("says");
    QTest::newRow("not a zip") << "garbage" << "not a Kestrava backup archive";
    QTest::newRow("archive cut short") << "cut" << "not a Kestrava backup archive";
    QTest::newRow("CRC error") << "crc" << "damaged";
    QTest::newRow("archive renamed after it was made") << "renamed" << "give it back its name";
    QTest::newRow("no entry") << "none" << "holds exactly one file";
    QTest::newRow("two entries") << "two" << "holds exactly one file";
    QTest::newRow("../ entry") << "dotdot" << "folder part";
    QTest::newRow("entry in a folder") << "subfolder" << "folder part";
    QTest::newRow("encrypted entry") << "encrypted" << "encrypted";
    QTest::newRow("an entry that declares more than it holds") << "bomb" << "damaged";
    QTest::newRow("zip bomb that lies about its size") << "liar" << "damaged";
    QTest::newRow("not a database") << "text" << "does not hold a Kestrava data file";
    QTest::newRow("another program's database") << "foreign" << "another program";
    QTest::newRow("damaged database") << "pages" << "damaged";
    QTest::newRow("truncated database") << "truncated" << "damaged";
    QTest::newRow("database with other columns") << "columns" << "is not laid out as a Kestrava 2 data file";
    QTest::newRow("database whose index is at odds with its table") << "index" << "damaged";
    QTest::newRow("first edition") << "jet" << "Kestrava 1";
    QTest::newRow("first edition, other entry name") << "jetname" << "Kestrava 1";
    QTest::newRow("the live data file chosen") << "live" << "is the data file Kestrava is working with";
    // What is found, said plainly; names from the archive shown escaped.
    QTest::newRow("two entries of one name")
        << "twice" << "It holds more than one file named \"Kestrava Data 7-4-2026.kvb\"; a Kestrava backup holds "
                      "exactly one file.";
    QTest::newRow("an entry compressed by PPMd")
        << "ppmd" << "Its data file cannot be taken out: \"Kestrava Data 7-4-2026.kvb\" is compressed by PPMd "
                     "(method 98), a method this program does not read.";
    QTest::newRow("an entry compressed by an unknown method") << "method" << "is compressed by method 77,";
    QTest::newRow("an entry name with a line break")
        << "newline" << "this one holds \"Kestrava Data\\n\\n7-4-2026.kvb\".";
    QTest::newRow("an entry name with a right-to-left mark")
        << "rtl" << "this one holds \"Kestrava Data \\u202Ebvk.6202-4-7\".";
    QTest::newRow("a folder part with control characters") << "folderctl" << "(..\\r\\t/x.kvb)";
    QTest::newRow("an archive name with a right-to-left mark")
        << "rtlarchive" << "A Kestrava backup named Kestrava \\u200FData.kvz holds exactly one file, "
                           "\"Kestrava \\u200FData.kvb\"";
}

void TestRestore::badArchives()
{
    QFETCH(QString, bad);
    QFETCH(QString, says);
    TestEnv env;
    UseGenerated(env);
    // Set before the refusal, which must leave it set.
    DataChanged = true;
    const QByteArray live = FileBytes(env.dataFile());
    const QString dir = env.path(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(dir));
    // Not const: the live and rtlarchive rows point it at another file.
    QString archive = QDir(dir).filePath(ArchiveName);

    auto zipOf = [&](const QByteArray& data) { QVERIFY(WriteZip(archive, {{EntryName, data}})); };
    if (bad == QLatin1String("garbage")) {
        // 5000 bytes of a database, with no zip structure at all.
        QVERIFY(WriteBytes(archive, generatedBytes_.left(5000)));
    } else if (bad == QLatin1String("cut")) {
        QVERIFY(CompactAndZipDB(archive));
        // Losing the last 40 bytes cuts into the end-of-central-directory record, which takes at
        // least the last 22 bytes of a zip.
        QVERIFY(WriteBytes(archive, FileBytes(archive).chopped(40)));
    } else if (bad == QLatin1String("crc")) {
        QVERIFY(WriteZip(archive, {{EntryName, generatedBytes_, true}}));
        QByteArray a = FileBytes(archive);
        // 200000 bytes into the entry's data, 16 bytes are flipped by XOR with 0x33, so the data
        // no longer matches its CRC.
        const qint64 at = FirstEntryDataOffset(a) + 200000;
        for (int i = 0; i < 16; ++i) a[at + i] = char(a[at + i] ^ 0x33);
        QVERIFY(WriteBytes(archive, a));
    } else if (bad == QLatin1String("renamed")) {
        QVERIFY(WriteZip(archive, {{QStringLiteral("Kestrava Data 1-2-2025.kvb"), generatedBytes_}}));
    } else if (bad == QLatin1String("none")) {
        // An archive with no entry at all: its end record alone.
        QVERIFY(WriteBytes(archive, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')));
    } else if (bad == QLatin1String("two")) {
        QVERIFY(WriteZip(archive, {{EntryName, generatedBytes_}, {QStringLiteral("other.kvb"), generatedBytes_}}));
    } else if (bad == QLatin1String("dotdot")) {
        QVERIFY(WriteZip(archive, {{QStringLiteral("../") + EntryName, generatedBytes_}}));
    } else if (bad == QLatin1String("subfolder")) {
        QVERIFY(WriteZip(archive, {{QStringLiteral("data/") + EntryName, generatedBytes_}}));
    } else if (bad == QLatin1String("encrypted")) {
        QVERIFY(WriteZip(archive, {{EntryName, generatedBytes_, false, true}}));
    } else if (bad == QLatin1String("bomb")) {
        zipOf(QByteArray(1 << 20, '\0'));
        // 1 MiB of zeros whose size is declared as 64 MiB.
        QVERIFY(SetDeclaredSize(archive, 64u << 20));
    } else if (bad == QLatin1String("liar")) {
        zipOf(QByteArray(20 << 20, '\0'));
        // 20 MiB of zeros declared as 4096 bytes, so taking it out must stop at the declared size.
        QVERIFY(SetDeclaredSize(archive, 4096));
    } else if (bad == QLatin1String("text")) {
        zipOf("Dear diary,\r\n");
    } else if (bad == QLatin1String("foreign")) {
        zipOf(DataFileWith({QStringLiteral("PRAGMA application_id = 42")}));
    } else if (bad == QLatin1String("pages")) {
        QByteArray b = generatedBytes_;
        for (qsizetype i = b.size() / 2; i < b.size() / 2 + 20000; ++i) b[i] = char(0xA5);
        zipOf(b);
    } else if (bad == QLatin1String("truncated")) {
        zipOf(generatedBytes_.left(generatedBytes_.size() / 3));
    } else if (bad == QLatin1String("columns")) {
        zipOf(DataFileWith({QStringLiteral("ALTER TABLE tblAddressBook RENAME COLUMN lastname TO surname")}));
    } else if (bad == QLatin1String("index")) {
        zipOf(IndexAtOddsWithItsTable());
    } else if (bad == QLatin1String("jet")) {
        zipOf(FirstEditionFile());
    } else if (bad == QLatin1String("jetname")) {
        QVERIFY(WriteZip(archive, {{QStringLiteral("KVB.kvb"), FirstEditionFile()}}));
    } else if (bad == QLatin1String("live")) {
        // The live data file itself is picked as the archive; it is refused before the
        // confirmation.
        archive = env.dataFile();
    } else if (bad == QLatin1String("twice")) {
        QVERIFY(WriteZip(archive, {{EntryName, generatedBytes_}, {QStringLiteral("Kestrava Data 7-4-2026.xyz"), "x"}}));
        // The second entry is renamed after writing, so the zip holds two entries of the same
        // name.
        QVERIFY(RenameEntries(archive, "Kestrava Data 7-4-2026.xyz", EntryName.toUtf8()));
    } else if (bad == QLatin1String("ppmd") || bad == QLatin1String("method")) {
        QVERIFY(WriteZip(archive, {{EntryName, generatedBytes_, true}}));
        // 98 for the ppmd row and 77 otherwise, on a compressed entry.
        QVERIFY(SetCompressionMethod(archive, bad == QLatin1String("ppmd") ? 98 : 77));
    } else if (bad == QLatin1String("newline")) {
        QVERIFY(WriteZip(archive, {{QStringLiteral("Kestrava Data\n\n7-4-2026.kvb"), generatedBytes_}}));
    } else if (bad == QLatin1String("rtl")) {
        QVERIFY(WriteZip(archive, {{QStringLiteral("Kestrava Data \u202Ebvk.6202-4-7"), generatedBytes_}}));
    } else if (bad == QLatin1String("folderctl")) {
        QVERIFY(WriteZip(archive, {{QStringLiteral("..\r\t/x.kvb"), generatedBytes_}}));
    } else if (bad == QLatin1String("rtlarchive")) {
        // The mark in the archive's name passes into the entry name expected of it, which the
        // message must show escaped.
        archive = QDir(dir).filePath(QStringLiteral("Kestrava \u200FData.kvz"));
        QVERIFY(WriteZip(archive, {{EntryName, generatedBytes_}}));
    }
    const QByteArray archiveBytes = FileBytes(archive);
    // A stale entry file of the expected name beside the archive is not taken.
    const QString stale = QDir(dir).filePath(EntryName);
    // A valid blank data file of the entry's name beside the archive; a restore that took it
    // instead of the archive would be seen below.
    QVERIFY(WriteBytes(stale, FileBytes(BlankDataFile())));

    env.prompter.files = {archive};
    // Yes to the confirmation; the live row is refused before it is asked.
    env.prompter.answers = {MsgAnswer::Yes};
    RestoreData(nullptr);

    const QStringList said = env.prompter.messageTexts();
    QVERIFY(!said.isEmpty());
    // The last message is the refusal.
    QVERIFY2(said.last().contains(says), qPrintable(said.last()));
    QVERIFY(!said.contains(Restart));
    if (bad == QLatin1String("live")) {
        QCOMPARE(said.size(), 1);   // not even the confirmation
    } else {
        QVERIFY(said.last().endsWith(QStringLiteral("Your current data has not been changed.")));
        // Whatever the names, the message keeps its three paragraphs, each one line,
        // and its text runs as written.
        const QStringList paragraphs = said.last().split(QStringLiteral("\n\n"));
        QCOMPARE(paragraphs.size(), 3);
        for (const QString& p : paragraphs) QVERIFY2(!p.contains(QLatin1Char('\n')), qPrintable(p));
        for (const QChar c : said.last())
            QVERIFY2(c.category() != QChar::Other_Format, qPrintable(QString::number(c.unicode(), 16)));
    }
    // Nothing changed: the flag, the live bytes, the data folder, the archive and the stale file,
    // and no copy of the entry beside the data file.
    QVERIFY(DataChanged);
    QCOMPARE(FileBytes(env.dataFile()), live);
    QCOMPARE(FilesIn(env.dir()), QStringList{QStringLiteral("kvb2.kvb")});
    QCOMPARE(FileBytes(archive), archiveBytes);
    QCOMPARE(FileBytes(stale), FileBytes(BlankDataFile()));
    QVERIFY(!QFileInfo::exists(env.path(EntryName)));
    // The program reads on from the data file it had.
    QSqlQuery q = PopRS(QStringLiteral("SELECT COUNT(*) FROM tblJournal"));
    QVERIFY(q.next());
    QVERIFY(q.value(0).toInt() > 1000);
}

void TestRestore::refusalOfAHugeArchiveStaysShort()
{
    TestEnv env;
    DataChanged = true;
    const QByteArray live = FileBytes(env.dataFile());
    // 300,000 empty entries with long names, the expected one among them.
    const QString archive = env.path(ArchiveName);
    // 300000 entries: the expected one first, then names of "entry " and six zero-padded digits, a
    // blank and 200 letters x.
    QList<ZipEntrySpec> entries;
    entries.reserve(300000);
    entries << ZipEntrySpec{EntryName, {}, true};
    for (int i = 1; i < 300000; ++i)
        entries << ZipEntrySpec{
            QStringLiteral("entry %1 ").arg(i, 6, 10, QLatin1Char('0')) + QString(200, QLatin1Char('x')), {}, true};
    QVERIFY(WriteZip(archive, entries));

    env.prompter.files = {archive};
    env.prompter.answers = {MsgAnswer::Yes};
    RestoreData(nullptr);
    const QString said = env.prompter.messageTexts().last();
    // The message names three entries and counts the rest: 300000 - 3 = 299997, written with
    // thousands separators.
    QVERIFY2(said.contains(
                 QStringLiteral("this one holds 300,000 files: \"Kestrava Data 7-4-2026.kvb\", \"entry 000001 ")),
             qPrintable(said.left(2000)));
    QVERIFY2(said.contains(QStringLiteral(" and 299,997 more.")), qPrintable(said.left(2000)));
    // Under 1000 characters, and the fourth name never appears, however many entries there are.
    QVERIFY2(said.size() < 1000, qPrintable(QString::number(said.size())));
    QVERIFY(!said.contains(QStringLiteral("entry 000004")));
    QCOMPARE(FileBytes(env.dataFile()), live);
    QVERIFY(DataChanged);
}

void TestRestore::entryLargerThanTheRoomIsRefused_data()
{
    QTest::addColumn<bool>("lies");
    QTest::newRow("an entry that declares three gigabytes") << true;
    QTest::newRow("a data file larger than the room") << false;
}

void TestRestore::entryLargerThanTheRoomIsRefused()
{
    QFETCH(bool, lies);
    TestEnv env;
    // The data file on a disk of its own with 4 MiB in all.
    SmallFileSystem disk(4 << 20);
    // Skipped where such a file system cannot be mounted.
    if (!disk.mounted())
        QSKIP(qPrintable(QStringLiteral("no small file system can be mounted here (%1)").arg(disk.whyNot())));
    const QString live = QDir(disk.path()).filePath(QStringLiteral("kvb2.kvb"));
    QVERIFY(WriteBytes(live, FileBytes(BlankDataFile())));
    CloseDataFile();
    DataFilePath = live;
    // The generated file is larger than the whole disk.
    QVERIFY(generatedBytes_.size() > 4 << 20);
    const QString archive = env.path(ArchiveName);
    if (lies) {
        QVERIFY(WriteZip(archive, {{EntryName, QByteArray(1 << 20, '\0')}}));
        // 3u << 30 is 3221225472 bytes, which is past INT_MAX, so an int shift would overflow; the
        // declared size alone must lead to the refusal.
        QVERIFY(SetDeclaredSize(archive, 3u << 30));
    } else {
        QVERIFY(WriteZip(archive, {{EntryName, generatedBytes_}}));
    }
    const RestoreResult r = RestoreArchive(archive, live);
    QVERIFY(!r.ok);
    // Refused before a byte of it is written.
    QVERIFY2(r.message.contains(QStringLiteral("There is not enough free space beside your data file")),
             qPrintable(r.message));
    QCOMPARE(FileBytes(live), FileBytes(BlankDataFile()));
    QCOMPARE(FilesIn(disk.path()), QStringList{QStringLiteral("kvb2.kvb")});
    // The free space is still most of the disk, so no part of the entry was written.
    QVERIFY(QStorageInfo(disk.path()).bytesAvailable() > (4 << 20) - 2 * QFileInfo(live).size());
}

void TestRestore::longDataFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("neighbour");   // another data file's name, alike at the start
    // Traced for 229 bytes and ".kvb": the body is 225 bytes, so 112 two-byte letters (224 bytes)
    // and one x, then the 4-byte tail.
    auto ofBytes = [](int bytes, const QString& tail) {
        // Two-byte letters, so a cut can fall inside one; an "x" to make up an odd count.
        const int body = bytes - int(tail.toUtf8().size());
        return QString(body / 2, QChar(0xC4)) + QString(body % 2, QLatin1Char('x')) + tail;
    };
    QTest::newRow("229 bytes") << ofBytes(229, QStringLiteral(".kvb")) << ofBytes(229, QStringLiteral(".kvc"));
    QTest::newRow("230 bytes") << ofBytes(230, QStringLiteral(".kvb")) << ofBytes(230, QStringLiteral(".kvc"));
    QTest::newRow("247 bytes") << ofBytes(247, QStringLiteral(".kvb")) << ofBytes(247, QStringLiteral(".kvc"));
    // 255 bytes is the longest file name most Linux file systems take.
    QTest::newRow("255 bytes") << ofBytes(255, QStringLiteral(".kvb")) << ofBytes(255, QStringLiteral(".kvc"));
    QString emoji;
    // 62 emoji of 4 UTF-8 bytes each, 248 bytes, and the 4-byte extension make 252.
    for (int i = 0; i < 62; ++i) emoji += QString::fromUtf8("😀");
    QTest::newRow("252 bytes of emoji") << emoji + QStringLiteral(".kvb") << emoji + QStringLiteral(".kvc");
}

void TestRestore::longDataFileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, neighbour);
    TestEnv env;
    const QString folder = env.path(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(folder));
    const QString live = QDir(folder).filePath(name);
    CloseDataFile();
    QVERIFY(WriteBytes(live, generatedBytes_));
    DataFilePath = live;
    const QMap<QString, qint64> original = TableRowCounts(live);
    const QString archive = env.path(ArchiveName);
    // Backs up the long-named file through the program's own path.
    QVERIFY(CompactAndZipDB(archive));
    // Another file in its place after the backup (a name this long leaves the
    // database no room to add "-journal" for a change of its own).
    QVERIFY(WriteBytes(live, FileBytes(BlankDataFile())));
    // Proves the file changed, so the restore below has something to take back.
    QVERIFY(TableRowCounts(live) != original);

    const RestoreResult r = RestoreArchive(archive, live);
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(TableRowCounts(live), original);
    // Only the data file afterwards, despite the name's length.
    QCOMPARE(FilesIn(folder), QStringList{name});

    // A copy a cut-off restore of this file left is found by its name, which
    // fits the file system; a neighbour's copy stays.
    const QString copy = RestoreCopyPrefix(name) + QStringLiteral(".restore-0123456789abcdef");
    const QString other = RestoreCopyPrefix(neighbour) + QStringLiteral(".restore-0123456789abcdef");
    QVERIFY(copy != other);
    QVERIFY(QFile::encodeName(copy).size() <= 255);
    QVERIFY(WriteBytes(QDir(folder).filePath(copy), "cut off"));
    QVERIFY(WriteBytes(QDir(folder).filePath(other), "the neighbour's"));
    // Exactly one file removed: the copy of this data file, not the neighbour's.
    QCOMPARE(RemoveRestoreLeftovers(live), 1);
    QCOMPARE(FilesIn(folder), (QStringList{other, name}));
    CloseDataFile();
}

void TestRestore::dataFileOverTwoGiBBacksUpAndRestores()
{
    TestEnv env;
    const QString live = BlankLiveInFolderOfItsOwn(env);
    QVERIFY(!live.isEmpty());
    // Journal texts of just under 4 MiB each, the most the import takes, made
    // up to more than 2 GiB; the live file, its compacted copy and the restored
    // one are on the disk at once.
    constexpr qint64 Text = (qint64(4) << 20) - 1;
    constexpr int Texts = 520;
    // 3 × 4194303 × 520 bytes for the three files at once, plus 1 GiB of slack: 7616854504 bytes,
    // which the skip message gives as 7263 MiB.
    const qint64 need = 3 * Text * Texts + (qint64(1) << 30);
    // Both the data folder and the temporary folder must have the room.
    const qint64 free = std::min(QStorageInfo(env.dir()).bytesAvailable(), QStorageInfo(QDir::tempPath()).bytesAvailable());
    if (free < need)
        QSKIP(qPrintable(QStringLiteral("a data file over 2 GiB needs %1 MiB free here; there are %2 MiB")
                             .arg(need >> 20)
                             .arg(free >> 20)));
    // The recursive query makes 520 rows a day apart, each of 4194303 letters x: 2181037560 bytes
    // of text, more than 2^31 = 2147483648.
    QVERIFY(ExecOn(live, {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                         "INSERT INTO tblJournal (JDate, JEntry) SELECT date('2020-01-01', '+' || i || "
                                         "' days'), printf('%.*c', %2, 'x') FROM n")
                                  .arg(Texts)
                                  .arg(Text)}));
    // Shifted as a 64-bit value, since 2 << 30 overflows an int.
    QVERIFY(QFileInfo(live).size() > qint64(2) << 30);
    const QString archive = env.path(ArchiveName);
    QVERIFY(CompactAndZipDB(archive));
    // A change after the backup, which the restore takes back.
    QVERIFY(ExecOn(live, {QStringLiteral("INSERT INTO tblJournal (JDate, JEntry) VALUES ('2026-12-14', 'later')")}));

    const RestoreResult r = RestoreArchive(archive, live);
    QVERIFY2(r.ok, qPrintable(r.message));
    QVERIFY(QFileInfo(live).size() > qint64(2) << 30);
    // 520 rows with the longest text whole: the row added after the backup is gone.
    QCOMPARE(FirstColumnOn(live, QStringLiteral("SELECT COUNT(*) || ' ' || MAX(length(JEntry)) FROM tblJournal")),
             QStringList{QStringLiteral("%1 %2").arg(Texts).arg(Text)});
    QCOMPARE(FilesIn(QFileInfo(live).path()), QStringList{QStringLiteral("kvb2.kvb")});
    CloseDataFile();
}

void TestRestore::leftoversOfACutOffRestoreGo_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("a restore that is refused") << "refused";
    QTest::newRow("a restore that is done") << "restored";
    QTest::newRow("the next start") << "start";
    QTest::newRow("a restore of an archive named like one") << "archive";
}

void TestRestore::leftoversOfACutOffRestoreGo()
{
    QFETCH(QString, when);
    TestEnv env;
    const QString live = BlankLiveInFolderOfItsOwn(env);
    QVERIFY(!live.isEmpty());
    const QString folder = QFileInfo(live).path();
    // What a restore killed while it took the data file out leaves behind.
    const QStringList leftovers{QStringLiteral(".kvb2.kvb.restore-0123456789abcdef"),
                                QStringLiteral(".kvb2.kvb.restore-fedcba9876543210")};
    for (const QString& name : leftovers) QVERIFY(WriteBytes(QDir(folder).filePath(name), generatedBytes_));
    // Named alike, but none of them the restore's own.
    const QStringList others{QStringLiteral(".kvb2.kvb.restore-0123456789ABCDEF"),
                             QStringLiteral(".kvb2.kvb.restore-0123456789abcdef.keep"),
                             QStringLiteral(".kvb2.kvb.restore-0123456789abcde"),
                             QStringLiteral(".kvb2.kvb.restore-notes"),
                             QStringLiteral("kvb2.kvb.restore-0123456789abcdef"),
                             QStringLiteral(".other.kvb.restore-0123456789abcdef"),
                             QStringLiteral(".kvb2.kvb.restore-0123456789abcdef~"),
                             QStringLiteral("x.kvb2.kvb.restore-0123456789abcdef"),
                             QStringLiteral(".kvb2.kvb.restore-0123456789abcdef\n")};
    for (const QString& name : others) QVERIFY(WriteBytes(QDir(folder).filePath(name), "mine"));
    // A link of the restore's naming leads to a file of the user's, which stays.
    const QString linked = QDir(folder).filePath(QStringLiteral(".kvb2.kvb.restore-00000000000000aa"));
    QVERIFY(QFile::link(env.path(QStringLiteral("elsewhere.txt")), linked));
    QVERIFY(WriteBytes(env.path(QStringLiteral("elsewhere.txt")), "mine"));
    // A folder of the restore's naming, which must stay as well.
    const QString subfolder = QDir(folder).filePath(QStringLiteral(".kvb2.kvb.restore-00000000000000bb"));
    QVERIFY(QDir().mkpath(subfolder));

    QString archive = env.path(ArchiveName);
    QStringList stays = others;
    // The chosen archive has a leftover's name; it is read, restored from and left as it was.
    if (when == QLatin1String("archive")) {
        // The archive picked is read, not swept away, whatever it is called.
        archive = QDir(folder).filePath(QStringLiteral(".kvb2.kvb.restore-00000000000000cc"));
        QVERIFY(WriteZip(archive, {{BackupEntryName(archive), generatedBytes_}}));
        const QByteArray archiveBytes = FileBytes(archive);
        const RestoreResult r = RestoreArchive(archive, live);
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(FileBytes(live), generatedBytes_);
        QCOMPARE(FileBytes(archive), archiveBytes);
        stays << QFileInfo(archive).fileName();
    } else if (when == QLatin1String("refused")) {
        // A text file, so the restore is refused; the leftovers must go all the same.
        QVERIFY(WriteBytes(archive, "Dear diary,\r\n"));
        QVERIFY(!RestoreArchive(archive, live).ok);
    } else if (when == QLatin1String("restored")) {
        QVERIFY(WriteZip(archive, {{EntryName, generatedBytes_}}));
        const RestoreResult r = RestoreArchive(archive, live);
        QVERIFY2(r.ok, qPrintable(r.message));
    } else {
        // A whole start of the program on that data file, and its close.
        SaveIntSetting(QStringLiteral("MODE"), 0);
        SaveBoolSetting(QStringLiteral("ShowTipOfTheDay"), false);
        SaveBoolSetting(QStringLiteral("ConfirmExit"), false);
        SaveBoolSetting(QStringLiteral("PromptForBackup"), false);
        ModalScript script;
        ForgetEarlierStarts();
        QCOMPARE(Main({live}), -1);
        QPointer<frmMain> w;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<frmMain*>(t)) w = m;
        QVERIFY(w);
        QVERIFY(QTest::qWaitFor([&] { return w && !w->FirstActivationPending; }));
        QVERIFY(w->close());
        QVERIFY(QTest::qWaitFor([&] { return w.isNull(); }));
        // No modal window came up that was not scripted.
        QVERIFY(script.unscripted.isEmpty());
    }
    // Left in the folder: the look-alikes, the data file and the link; the two leftovers are gone.
    QStringList expected = stays;
    expected << QStringLiteral("kvb2.kvb") << QFileInfo(linked).fileName();
    expected.sort();
    QStringList found = FilesIn(folder);
    found.sort();
    QCOMPARE(found, expected);
    for (const QString& name : others) QCOMPARE(FileBytes(QDir(folder).filePath(name)), QByteArray("mine"));
    QCOMPARE(FileBytes(env.path(QStringLiteral("elsewhere.txt"))), QByteArray("mine"));
    QVERIFY(QFileInfo(subfolder).isDir());
    CloseDataFile();
}

void TestRestore::openDialogListsABackupOfTheProposedName()
{
    TestEnv env;
    const QString documents = GetMyDocumentsPath();
    QVERIFY(QDir().mkpath(documents));
    // The disk backup, saved as the save dialog proposed it: no extension.
    const QString proposed = QDir(documents).filePath(ProposedBackupName(Today()));
    env.prompter.files = {proposed};
    BackupToDisk(nullptr);
    // The first record is the save dialog, offering that same path.
    QCOMPARE(env.prompter.records.first().text, proposed);
    QVERIFY(QFileInfo(proposed).isFile());
    const QString older = QDir(documents).filePath(QStringLiteral("Before the move.kvz"));
    QVERIFY(QFile::copy(proposed, older));
    const QString unrelated = QDir(documents).filePath(QStringLiteral("letter to the school.txt"));
    QVERIFY(WriteBytes(unrelated, "Dear Sir or Madam,"));

    // A later run: the restore's real open dialog, on its first filter.
    LastBackupDialogPath.clear();
    // From here a real QFileDialog opens, which the callback answers.
    InstallRealServices();
    QStringList filters;
    QString directory;
    const QStringList backups{QFileInfo(older).fileName(), QFileInfo(proposed).fileName()};
    QStringList everything = QDir(documents).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    everything.sort();
    QVERIFY(everything.contains(QFileInfo(unrelated).fileName()));
    FileDialogAnswer answer([&](QFileDialog& d) {
        filters = d.nameFilters();
        directory = d.directory().absolutePath();
        // The folder is read in the background: under the second filter every
        // entry shows once it has been read; back on the first, the two backups
        // alone stay, the one without an extension among them.
        auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        QCOMPARE(types->currentIndex(), 0);
        QTest::keyClick(types, Qt::Key_Down);
        // QTRY_COMPARE retries until the background read has listed every entry.
        QTRY_COMPARE(ListedNames(d), everything);
        QTest::keyClick(types, Qt::Key_Up);
        QTRY_COMPARE(ListedNames(d), backups);
        // Rejected, so nothing is restored.
        d.reject();
    });
    RestoreData(nullptr);
    QVERIFY(answer.answered());

    QCOMPARE(directory, QDir(documents).absolutePath());
    // The second filter lists every file.
    QCOMPARE(filters.value(1), QStringLiteral("All Files (*)"));
}

void TestRestore::nothingHappensUntilConfirmed_data()
{
    QTest::addColumn<bool>("chooses");
    QTest::newRow("open dialog cancelled") << false;
    QTest::newRow("confirmation answered no") << true;
}

void TestRestore::nothingHappensUntilConfirmed()
{
    QFETCH(bool, chooses);
    TestEnv env;
    LastBackupDialogPath.clear();
    DataChanged = true;
    const QByteArray live = FileBytes(env.dataFile());
    const QString archive = env.path(ArchiveName);
    QVERIFY(WriteZip(archive, {{EntryName, generatedBytes_}}));
    // When it does not choose, no file is scripted, so the open dialog returns none and no
    // confirmation is shown.
    if (chooses) env.prompter.files = {archive};
    // No, for the confirmation when there is one.
    env.prompter.answers = {MsgAnswer::No};
    RestoreData(nullptr);
    QCOMPARE(env.prompter.messageTexts(), chooses ? QStringList{ConfirmText(archive)} : QStringList{});
    // The open dialog starts in the documents folder, since the remembered path was cleared.
    QCOMPARE(env.prompter.records.first().text, GetMyDocumentsPath());
    QCOMPARE(FileBytes(env.dataFile()), live);
    // Only the archive and the data file: nothing was taken out.
    QCOMPARE(FilesIn(env.dir()), (QStringList{ArchiveName, QStringLiteral("kvb2.kvb")}));
    QVERIFY(DataChanged);
}

void TestRestore::replacedOnlyWhereItCanBeWritten_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("read-only data folder") << "readonly";
    QTest::newRow("disk full") << "full";
}

void TestRestore::replacedOnlyWhereItCanBeWritten()
{
    QFETCH(QString, how);
    TestEnv env;
    // The data file in a folder of its own, which the case makes unwritable.
    const QString live = BlankLiveInFolderOfItsOwn(env);
    QVERIFY(!live.isEmpty());
    const QString folder = QFileInfo(live).path();
    DataChanged = true;
    const QString archive = env.path(ArchiveName);
    QVERIFY(WriteZip(archive, {{EntryName, generatedBytes_}}));

    RestoreResult r;
    if (how == QLatin1String("readonly")) {
        // Read and search only, so no file can be made in the folder.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        NoPermissionOverride asAUser;
        r = RestoreArchive(archive, live);
    } else {
        // A 1 MiB limit on files, below the generated file's size.
        FileSizeLimit full(1 << 20);
        r = RestoreArchive(archive, live);
    }
    // Write access is given back before the checks, since a failing QVERIFY returns at once and
    // would leave a folder that cannot be cleaned up.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!r.ok);
    QVERIFY2(r.message.contains(QStringLiteral("could not be written beside your data file")), qPrintable(r.message));
    QCOMPARE(FileBytes(live), FileBytes(BlankDataFile()));
    QCOMPARE(FilesIn(folder), QStringList{QStringLiteral("kvb2.kvb")});
}

void TestRestore::restoredFileKeepsModeAndOwner_data()
{
    QTest::addColumn<int>("mode");   // of the data file it replaces; -1: none there
    QTest::addColumn<QString>("how");
    QTest::newRow("shared with the group") << 0664 << "";
    QTest::newRow("read by the group") << 0640 << "";
    QTest::newRow("private") << 0600 << "";
    QTest::newRow("reached through a link") << 0664 << "link";
    QTest::newRow("no data file there") << -1 << "";
    QTest::newRow("another owner and group") << 0664 << "owner";
    // 06664: the set-user-id and set-group-id bits on top of 0664.
    QTest::newRow("another owner's, set-id") << 06664 << "owner";
}

void TestRestore::restoredFileKeepsModeAndOwner()
{
    QFETCH(int, mode);
    QFETCH(QString, how);
    // Any other user and group; only root may give a file to them.
    constexpr uint OtherUser = 4242, OtherGroup = 4343;
    if (how == QLatin1String("owner") && ::geteuid() != 0)
        QSKIP("only root may give the data file another owner, so only a run as root can see that it is kept");
    TestEnv env;
    const QString live = BlankLiveInFolderOfItsOwn(env);
    QVERIFY(!live.isEmpty());
    QString dataFile = live;
    // The owner before the mode: a change of owner clears the set-id bits.
    if (how == QLatin1String("owner"))
        QVERIFY(::chown(QFile::encodeName(live).constData(), OtherUser, OtherGroup) == 0);
    // With no file left, the restore must make one.
    if (mode < 0) QVERIFY(QFile::remove(live));
    else QVERIFY(::chmod(QFile::encodeName(live).constData(), mode_t(mode)) == 0);
    if (how == QLatin1String("link")) {
        // The restore is given the link's path and must replace the file the link leads to.
        dataFile = env.path(QStringLiteral("link to the data file"));
        QVERIFY(QFile::link(live, dataFile));
    }
    // Where there was no file, the new one belongs to the effective user and group.
    const uint owner = mode < 0 ? ::geteuid() : QFileInfo(live).ownerId();
    const uint group = mode < 0 ? ::getegid() : QFileInfo(live).groupId();
    const QString archive = env.path(ArchiveName);
    QVERIFY(WriteZip(archive, {{EntryName, generatedBytes_}}));

    const RestoreResult r = RestoreArchive(archive, dataFile);
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(FileBytes(live), generatedBytes_);
    // A file the restore made is private and the user's own, as every new one.
    const QFileInfo after(live);
    // Checked against the given numbers as well as against what the file had before.
    if (how == QLatin1String("owner")) {
        QCOMPARE(after.ownerId(), OtherUser);
        QCOMPARE(after.groupId(), OtherGroup);
    }
    QCOMPARE(after.ownerId(), owner);
    QCOMPARE(after.groupId(), group);
    // A newly made file is 0600; otherwise the old mode, set-id bits included.
    QCOMPARE(FileMode(live), mode < 0 ? 0600 : mode);
    // The link still leads to the data file.
    if (how == QLatin1String("link")) QCOMPARE(QFileInfo(dataFile).symLinkTarget(), live);
    QCOMPARE(FilesIn(QFileInfo(live).path()), QStringList{QStringLiteral("kvb2.kvb")});
    CloseDataFile();
}

void TestRestore::plainUserRestores_data()
{
    AddPlainUserReplacementRows();
}

// Restored by a plain user over a data file of theirs or of another user's, in
// a folder of theirs: the file keeps what may be kept of its mode, owner and group.
void TestRestore::plainUserRestores()
{
    if (::geteuid() != 0) QSKIP("only root can give the data file to other users and restore as one of them");
    TestEnv env;
    const OpenToOthers open(env.dir());
    QVERIFY2(open.error().isEmpty(), qPrintable(open.error()));
    const QString live = BlankLiveInFolderOfItsOwn(env);
    QVERIFY(!live.isEmpty());
    const QString folder = QFileInfo(live).path();
    // The folder is given to PlainUser, so that user may make and rename files in it.
    QVERIFY(::chown(QFile::encodeName(folder).constData(), PlainUser, PlainGroup) == 0);
    const QString archive = env.path(ArchiveName);
    QVERIFY(WriteZip(archive, {{EntryName, generatedBytes_}}));
    // 0644, so the plain user can read the archive.
    QVERIFY(::chmod(QFile::encodeName(archive).constData(), 0644) == 0);

    // The lambda restores and returns an empty text on success, or the reason; a false result ends
    // the case early after closing the file.
    if (!PlainUserReplacementHolds(live, FileBytes(BlankDataFile()), [&] {
            const RestoreResult r = RestoreArchive(archive, live);
            return r.ok ? QString() : QStringLiteral("not restored: %1").arg(r.message);
        })) {
        CloseDataFile();
        return;
    }
    QCOMPARE(FileBytes(live), generatedBytes_);
    QCOMPARE(FilesIn(folder), QStringList{QStringLiteral("kvb2.kvb")});
    CloseDataFile();
}

// Gives the test program its main, which runs TestRestore's slots.
QTEST_MAIN(TestRestore)
// The rules a restore and the import hold values to cover every column of the
// data file, and every text column is held to a form of text or day.
void TestRestore::everyColumnHasItsRule()
{
    // Every table of the blank file except sqlite_sequence.
    QStringList tables = FirstColumnOn(BlankDataFile(), QStringLiteral("SELECT name FROM sqlite_schema WHERE type = "
                                                                       "'table' AND name <> 'sqlite_sequence'"));
    QStringList ruled;
    for (const TableRules& t : DataFileRules()) ruled << t.table;
    tables.sort();
    ruled.sort();
    // The rules name exactly those tables, once each.
    QCOMPARE(ruled, tables);
    for (const TableRules& t : DataFileRules()) {
        QStringList columns;
        for (const ColumnRule& c : t.columns) columns << c.column;
        // Each table's rules list its columns in the same order as table_info.
        QCOMPARE(columns, FirstColumnOn(BlankDataFile(),
                                        QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(t.table)));
        // The columns declared TEXT.
        const QStringList texts = FirstColumnOn(
            BlankDataFile(),
            QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE type = 'TEXT'").arg(t.table));
        // No TEXT column may be left at ValueForm::Checked.
        for (const QString& column : texts)
            QVERIFY2(FormOf(t.table, column) != ValueForm::Checked, qPrintable(t.table + QLatin1Char('.') + column));
    }
}

#include "tst_restore.moc"

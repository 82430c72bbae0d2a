// The import engine against an in-memory first edition: each kind's duplicate
// rule and the fields it writes, the progress values, the schedule import with
// its caregiver pair and scratch file, and what a bad table does (nothing).
#include "datafiles.h"
#include "fakes.h"
#include "jetwriter.h"
#include "kv1fake.h"

#include "backup/Backup.h"
#include "backup/ImportEngine.h"
#include "backup/Restore.h"
#include "calendar/Caregivers.h"
#include "core/StoredValues.h"
#include "core/db.h"
#include "core/sharedstate.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTest>
#include <limits>

using namespace kv;
using namespace kv::test;

namespace {

// Runs the query through PopRS and returns each row as a list of its column values, in the order
// the query yields them.
QList<QVariantList> Rows(const QString& sql)
{
    QList<QVariantList> out;
    QSqlQuery q = PopRS(sql);
    while (q.next()) {
        QVariantList r;
        for (int i = 0; i < q.record().count(); ++i) r << q.value(i);
        out << r;
    }
    return out;
}

QString Choices(std::initializer_list<ImportKind> kinds)
{
    // Builds one character per import kind, indexed by the kind's enum value, with '1' where the
    // kind is chosen; this string is the form RunKV1Import takes.
    QString c(ImportKindCount, QLatin1Char('0'));
    for (ImportKind k : kinds) c[k] = QLatin1Char('1');
    return c;
}

void Write(const QString& sql, const QVariantList& params)
{
    // Runs the statement with its bound parameters inside WriteData under the label "test"; the
    // test fails if WriteData reports failure.
    QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& w) { w.exec(sql, params); }));
}

QVariantList Contact(const QString& key, const QString& first, const QString& last)
{
    // Builds nineteen fields in the first edition's address-book order: key, first name, an empty
    // string, last name, then nulls. contactFieldsAndNoReminderRows fills the birthday at 16, the
    // anniversary at 17 and the notes at 18.
    QVariantList r;
    r << key << first << QString() << last;
    for (int i = 4; i < 16; ++i) r << QVariant();
    r << QVariant() << QVariant() << QVariant();
    return r;
}

// Backs the data file up as it stands and restores the backup over a blank
// data file at restored.
void BackUpAndRestore(TestEnv& env, const QString& restored)
{
    CloseDataFile();
    const QString archive = env.path(QStringLiteral("after import.kvz"));
    // When compaction fails, the failure text is whatever the prompter recorded, joined with bars.
    QVERIFY2(CompactAndZipDB(archive), qPrintable(env.prompter.messageTexts().join(QLatin1Char('|'))));
    QVERIFY(QDir().mkpath(QFileInfo(restored).path()));
    QVERIFY(QFile::copy(BlankDataFile(), restored));
    const RestoreResult r = RestoreArchive(archive, restored);
    QVERIFY2(r.ok, qPrintable(r.message));
    // Leaves no data file open when it returns.
    CloseDataFile();
}

} // namespace

class TestImportEngine : public QObject {
    Q_OBJECT
private slots:
    void roundHalfEven_data();
    void roundHalfEven();
    void progressOfFourRows();
    void emptyTableChangesTheCaptionOnly();
    void events();
    void eventWithATakenIdentifier();
    void eventWithoutIdentifierIsRefused();
    void journalDuplicates();
    void expenseDuplicates();
    void expenseAmountsInAWrittenFile_data();
    void expenseAmountsInAWrittenFile();
    void onlyWhatABackupKeepsIsImported_data();
    void onlyWhatABackupKeepsIsImported();
    void childNamesTakeTheScreensFormAndItsCollation();
    void contactDuplicatesNeedKeyAndNames();
    void contactFieldsAndNoReminderRows();
    void toDoItems();
    void valuesAreBoundNotSpliced();
    void secondImportAddsNothing();
    void copiesLeaveDataChangedAlone();
    void batchesCommitAndYield();
    void badSourceWritesNothing_data();
    void badSourceWritesNothing();
    void scheduleThreeCaregivers();
    void scheduleReplacesThePairWithoutDays();
    void scheduleTwiceAndItsScratchFile();
    void scheduleNamesWithLineBreaks_data();
    void scheduleNamesWithLineBreaks();
    void scratchFileFailureWritesNothing();
    void scheduleProgress();
    void scheduleRepeatedDateTakesTheLastRow();
    void scheduleColourOutsideThePalette();
    void scheduleWithoutTwoCaregivers_data();
    void scheduleWithoutTwoCaregivers();
};

// Quotients are rounded to the nearest whole number, with exact halves going to the even
// neighbour. 100/8 is 12.5 and gives 12, 300/8 is 37.5 and gives 38, and 198/4 is 49.5 and gives
// 50; 200/3 is 66.67 and gives 67.
void TestImportEngine::roundHalfEven_data()
{
    QTest::addColumn<qint64>("num");
    QTest::addColumn<qint64>("den");
    QTest::addColumn<int>("expected");
    QTest::newRow("0") << qint64(0) << qint64(4) << 0;
    QTest::newRow("exact") << qint64(100) << qint64(4) << 25;
    QTest::newRow("12.5 down") << qint64(100) << qint64(8) << 12;
    QTest::newRow("37.5 up") << qint64(300) << qint64(8) << 38;
    QTest::newRow("62.5 down") << qint64(500) << qint64(8) << 62;
    QTest::newRow("16.5 down") << qint64(66) << qint64(4) << 16;
    QTest::newRow("49.5 up") << qint64(198) << qint64(4) << 50;
    QTest::newRow("66.67") << qint64(200) << qint64(3) << 67;
    QTest::newRow("33.33") << qint64(100) << qint64(3) << 33;
}

void TestImportEngine::roundHalfEven()
{
    QFETCH(qint64, num);
    QFETCH(qint64, den);
    // QTEST reads the expected column itself, so that column needs no QFETCH.
    QTEST(RoundHalfEven(num, den), "expected");
}

void TestImportEngine::progressOfFourRows()
{
    TestEnv env;
    FakeKV1File kv1;
    kv1.add("tblNotes", KV1NotesColumns(),
            {{"a", KV1Date(2003, 1, 1)}, {"b", KV1Date(2003, 1, 2)}, {"c", KV1Date(2003, 1, 3)},
             {"d", KV1Date(2003, 1, 4)}});
    RecordingBar bar;
    QVERIFY(RunKV1Import(Choices({ImportJournal}), bar));
    QCOMPARE(bar.captions, QStringList{"Importing Journal Entries"});
    // The bar starts at 0 and shows n / count after each row: it never reaches 100.
    QCOMPARE(bar.valuesUnder(QStringLiteral("Importing Journal Entries")), (QList<int>{0, 0, 25, 50, 75}));
    QVERIFY(bar.shown);
    // All four notes are copied, since no two share both text and day.
    QCOMPARE(RowCount("tblJournal"), 4);
}

void TestImportEngine::emptyTableChangesTheCaptionOnly()
{
    TestEnv env;
    FakeKV1File kv1;
    // The table exists but holds no rows: the caption is still set, and only the opening 0 is
    // shown.
    kv1.add("tblExpenses", KV1ExpenseColumns());
    RecordingBar bar;
    QVERIFY(RunKV1Import(Choices({ImportExpenses}), bar));
    QCOMPARE(bar.captions, QStringList{"Importing Expense Entries"});
    QCOMPARE(bar.valuesUnder(QStringLiteral("Importing Expense Entries")), QList<int>{0});
    QCOMPARE(RowCount("tblExpenses"), 0);
}

void TestImportEngine::events()
{
    TestEnv env;
    FakeKV1File kv1;
    // The first row has a name with "&&", which must arrive unchanged, and an alarm time; the
    // second row has empty notes and no alarm.
    auto& t = kv1.add("tblEvents", KV1EventColumns(),
                      {{"1213200375233", "Party && cake", KV1Date(2003, 12, 13, QTime(10, 0)), true, false, "Bring a gift",
                        KV1Date(2003, 12, 13, QTime(7, 52, 33)), false},
                       {"1214200312", "Dentist", KV1Date(2003, 12, 14), false, true, "", QVariant(), true}});
    // Yes/no fields kept as numbers: the first edition's -1 is yes.
    t.types[3] = KV1Type::Int;
    // -1 must arrive as AlarmYN 1, and 0 as 0.
    t.rows[0][3] = qlonglong(-1);
    t.rows[1][3] = qlonglong(0);
    RecordingBar bar;
    QVERIFY(RunKV1Import(Choices({ImportCalendar}), bar));
    QCOMPARE(bar.captions, QStringList{"Importing Calendar Events"});
    const auto rows = Rows("SELECT EventID, EventName, eventdate, AlarmDateTime, AlarmYN, alarmonly, publicevent, "
                           "EventNotes FROM tblEvents ORDER BY EventID");
    QCOMPARE(rows.size(), 2);
    // Dates are stored as text: the day as yyyy-MM-dd, and the alarm with its seconds.
    QCOMPARE(rows[0], (QVariantList{"1213200375233", "Party && cake", "2003-12-13", "2003-12-13 07:52:33", 1, 0, 0,
                                    "Bring a gift"}));
    QCOMPARE(rows[1].mid(0, 3), (QVariantList{"1214200312", "Dentist", "2003-12-14"}));
    QVERIFY(rows[1][3].isNull());
    QCOMPARE(rows[1].mid(4, 3), (QVariantList{0, 0, 1}));
    // Empty notes are stored as null, not as an empty string.
    QVERIFY(rows[1][7].isNull());
    // A plain copy into the data file leaves DataChanged unset.
    QVERIFY(!DataChanged);
}

void TestImportEngine::eventWithATakenIdentifier()
{
    TestEnv env;
    // Two events are already in the data file, so the imported rows meet one identical event and
    // one taken identifier.
    Write("INSERT INTO tblEvents (EventID, EventName, eventdate, publicevent) VALUES ('77', 'Mine', '2004-01-01', 1)",
          {});
    Write("INSERT INTO tblEvents (EventID, EventName, eventdate, publicevent) VALUES ('88', 'Same', '2004-02-02', 1)",
          {});
    FakeKV1File kv1;
    kv1.add("tblEvents", KV1EventColumns(),
            {{"88", "Same", KV1Date(2004, 2, 2), false, true, QVariant(), QVariant(), false},      // the same: skipped
             {"77", "Theirs", KV1Date(2004, 1, 1), false, true, QVariant(), QVariant(), false},    // taken, differs
             {"77", "Another", KV1Date(2004, 1, 5), false, true, QVariant(), QVariant(), false}}); // taken twice
    RecordingBar bar;
    QVERIFY(RunKV1Import(Choices({ImportCalendar}), bar));
    const auto rows = Rows("SELECT EventID, EventName FROM tblEvents ORDER BY EventID");
    // A row equal in identifier, name and day is skipped. A taken identifier on a different row
    // gets -2, and the next taken one gets -3, so the stored event keeps its own identifier.
    QCOMPARE(rows, (QList<QVariantList>{{"77", "Mine"}, {"77-2", "Theirs"}, {"77-3", "Another"}, {"88", "Same"}}));
    // A second import finds them under their suffixed identifiers.
    QVERIFY(RunKV1Import(Choices({ImportCalendar}), bar));
    QCOMPARE(RowCount("tblEvents"), 4);
}

void TestImportEngine::eventWithoutIdentifierIsRefused()
{
    TestEnv env;
    FakeKV1File kv1;
    kv1.add("tblEvents", KV1EventColumns(),
            {{"1", "A", KV1Date(2004, 2, 2), false, true, QVariant(), QVariant(), false},
             {QVariant(), "B", KV1Date(2004, 2, 3), false, true, QVariant(), QVariant(), false}});
    RecordingBar bar;
    // A row without an EventID stops the whole import, so the valid first row is not written
    // either. The message counts rows from 1.
    QVERIFY(!RunKV1Import(Choices({ImportCalendar}), bar));
    QCOMPARE(env.prompter.messageTexts(),
             QStringList{"Row 2 of the table tblEvents in the Kestrava 1 data file has no EventID.\n\nNothing was imported."});
    QCOMPARE(RowCount("tblEvents"), 0);
}

void TestImportEngine::journalDuplicates()
{
    TestEnv env;
    // The query below relies on these three rows holding the JIDs up to 3, so JID > 3 picks out
    // only what the import adds.
    Write("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES ('2003-05-06', 'General', 'Same text')", {});
    Write("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES ('2003-05-06', 'School', 'In school')", {});
    Write("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES ('2003-05-06', 'general', 'Lower case')", {});
    FakeKV1File kv1;
    kv1.add("tblNotes", KV1NotesColumns(),
            {{"Same text", KV1Date(2003, 5, 6, QTime(14, 30))},   // a General entry of that day: skipped
             {"In school", KV1Date(2003, 5, 6)},                  // another category: copied
             {"Lower case", KV1Date(2003, 5, 6)},                 // "general" is not "General": copied
             {"same text", KV1Date(2003, 5, 6)},                  // letter case counts: copied
             {"Same text", KV1Date(2003, 5, 7)},                  // another day: copied
             {"Twice", KV1Date(2003, 5, 8)},
             {"Twice", KV1Date(2003, 5, 8)},                      // copied by this import already: skipped
             {QVariant(), KV1Date(2003, 5, 9)}});                 // no text: copied as empty text
    RecordingBar bar;
    QVERIFY(RunKV1Import(Choices({ImportJournal}), bar));
    // Imported notes go into the General category. A journal duplicate needs the same day, the
    // same category and exactly the same text; a note's time of day is dropped before comparing.
    const auto rows = Rows("SELECT JDate, JCategory, JEntry FROM tblJournal WHERE JID > 3 ORDER BY JID");
    QCOMPARE(rows.size(), 6);
    QCOMPARE(rows[0], (QVariantList{"2003-05-06", "General", "In school"}));
    QCOMPARE(rows[1][2].toString(), QStringLiteral("Lower case"));
    QCOMPARE(rows[2][2].toString(), QStringLiteral("same text"));
    QCOMPARE(rows[3], (QVariantList{"2003-05-07", "General", "Same text"}));
    QCOMPARE(rows[4][2].toString(), QStringLiteral("Twice"));
    // A note without text arrives as an empty string.
    QCOMPARE(rows[5], (QVariantList{"2003-05-09", "General", ""}));
}

void TestImportEngine::expenseDuplicates()
{
    TestEnv env;
    // The amount is in ten-thousandths, so 459900 is 45.99.
    Write("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES ('2004-02-03', 'Shoes', 459900)", {});
    FakeKV1File kv1;
    // An expense is a duplicate only with the same day, the same description letter for letter and
    // the same amount. Each of the three differing rows is copied, and so is the refund.
    kv1.add("tblExpenses", KV1ExpenseColumns(),
            {{"Shoes", qlonglong(459900), KV1Date(2004, 2, 3)},     // the same: skipped
             {"Shoes", qlonglong(459901), KV1Date(2004, 2, 3)},     // another amount
             {"shoes", qlonglong(459900), KV1Date(2004, 2, 3)},     // letter case counts
             {"Shoes", qlonglong(459900), KV1Date(2004, 2, 4)},     // another day
             {"Refund", qlonglong(-12345), KV1Date(1899, 12, 29)}});
    RecordingBar bar;
    QVERIFY(RunKV1Import(Choices({ImportExpenses}), bar));
    const auto rows = Rows("SELECT expdate, expdescription, expamount FROM tblExpenses ORDER BY ExpID");
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows[1], (QVariantList{"2004-02-03", "Shoes", 459901}));
    QCOMPARE(rows[2][1].toString(), QStringLiteral("shoes"));
    QCOMPARE(rows[3][0].toString(), QStringLiteral("2004-02-04"));
    // A negative amount and a day far earlier than the others are copied unchanged.
    QCOMPARE(rows[4], (QVariantList{"1899-12-29", "Refund", -12345}));
}

void TestImportEngine::expenseAmountsInAWrittenFile_data()
{
    QTest::addColumn<bool>("money"); // the column's type: currency, else double
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<qint64>("stored");
    // In a currency column the value is already a count of ten-thousandths. A double is multiplied
    // by 10000, so 1,000,000.0 is stored as 10,000,000,000.
    const qint64 most = std::numeric_limits<qint64>::max();
    const qint64 least = std::numeric_limits<qint64>::min();
    QTest::newRow("a million") << true << QVariant(qint64(10000000000)) << true << qint64(10000000000);
    QTest::newRow("five million") << true << QVariant(qint64(50000000000)) << true << qint64(50000000000);
    QTest::newRow("minus a million and a cent")
        << true << QVariant(qint64(-10000000100)) << true << qint64(-10000000100);
    QTest::newRow("four decimals") << true << QVariant(qint64(1234567891)) << true << qint64(1234567891);
    QTest::newRow("largest currency") << true << QVariant(most) << true << most;
    QTest::newRow("smallest currency") << true << QVariant(least) << true << least;
    QTest::newRow("double a million") << false << QVariant(1000000.0) << true << qint64(10000000000);
    QTest::newRow("double five million") << false << QVariant(5000000.0) << true << qint64(50000000000);
    // 9.2e14 becomes 9.2e18, just inside qint64's limit of about 9.22e18. 1e15 would become 1e19
    // and -9.3e14 would become -9.3e18, both outside that limit, so those rows expect a refusal.
    QTest::newRow("double 9.2e14") << false << QVariant(9.2e14) << true << qint64(9200000000000000000);
    QTest::newRow("double -9.2e14") << false << QVariant(-9.2e14) << true << qint64(-9200000000000000000);
    QTest::newRow("double 1e15") << false << QVariant(1e15) << false << qint64(0);
    QTest::newRow("double -9.3e14") << false << QVariant(-9.3e14) << false << qint64(0);
    QTest::newRow("double 1e308") << false << QVariant(1e308) << false << qint64(0);
    QTest::newRow("double -1e308") << false << QVariant(-1e308) << false << qint64(0);
}

// A first-edition file written to disk and read through the reader program:
// every currency amount, and every number that fits one, is copied exactly; a
// number that does not fit is named by its row and field, and nothing of the
// import is written.
void TestImportEngine::expenseAmountsInAWrittenFile()
{
    QFETCH(bool, money);
    QFETCH(QVariant, amount);
    QFETCH(bool, kept);
    QFETCH(qint64, stored);
    TestEnv env;
    JetFile jet;
    JetTable notes = KV1NotesTable();
    notes.rows << QVariantList{QStringLiteral("A note"), QDate(2004, 5, 6)};
    jet.addTable(notes);
    JetTable exp = KV1ExpensesTable();
    // Column 1 is expamount; the other columns keep the types of the first edition's table.
    if (!money) exp.columns[1].type = JetType::Double;
    // The first row is 12.50 either way, as 125000 ten-thousandths or as 12.5 in a double; only
    // the second row's amount changes from case to case.
    exp.rows << QVariantList{QStringLiteral("Books"), money ? QVariant(qint64(125000)) : QVariant(12.5),
                             QDate(2004, 5, 6)}
             << QVariantList{QStringLiteral("Car"), amount, QDate(2004, 5, 6)};
    jet.addTable(exp);
    // RunKV1Import reads the first-edition file from KV1DataPath, so it must name the file written
    // here.
    KV1DataPath = env.path(QStringLiteral("KVB.kvb"));
    QVERIFY(jet.write(KV1DataPath));
    RecordingBar bar;
    // The journal is chosen as well, so a refusal can be seen to leave the journal empty too.
    const bool done = RunKV1Import(Choices({ImportJournal, ImportExpenses}), bar);
    if (!kept) {
        QVERIFY(!done);
        QCOMPARE(env.prompter.messageTexts(),
                 QStringList{"Row 2 of the table tblExpenses in the Kestrava 1 data file has an amount in expamount "
                             "that Kestrava 2 cannot keep exactly: it is too large or not a number.  Click "
                             "\"Back\" and clear \"Expense Entries\" to import the other data.\n\nNothing was "
                             "imported."});
        QCOMPARE(RowCount("tblExpenses") + RowCount("tblJournal"), 0);
        return;
    }
    QVERIFY(done);
    // A kept amount raises no message at all.
    QVERIFY(env.prompter.records.isEmpty());
    QCOMPARE(RowCount("tblJournal"), 1);
    QCOMPARE(Rows(QStringLiteral("SELECT expdescription, expamount FROM tblExpenses ORDER BY ExpID")),
             (QList<QVariantList>{{QStringLiteral("Books"), qint64(125000)}, {QStringLiteral("Car"), stored}}));
    // The copy is found again by its amount: a second import adds nothing.
    QVERIFY(RunKV1Import(Choices({ImportExpenses}), bar));
    QCOMPARE(RowCount("tblExpenses"), 2);
}

// A line of text and a line break, repeated to about that many characters.
QString Lines(qsizetype chars)
{
    // The sentence with its CR LF is 57 characters, so chars / 57 + 1 copies always reach chars.
    // For 3 MiB that is 55,189 copies, or 3,145,773 characters, cut back to 3,145,728, which may
    // end in the middle of a line.
    QString t = QStringLiteral("Picked up at the school gate, forty minutes late again.\r\n").repeated(chars / 57 + 1);
    t.truncate(chars);
    return t;
}

void TestImportEngine::onlyWhatABackupKeepsIsImported_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("refusal");   // empty: imported whole
    // Every refusal ends with this advice, which starts with two spaces; the test adds the closing
    // "Nothing was imported." itself.
    const QString clear = QStringLiteral("  Click \"Back\" and clear \"%1\" to import the other data.");
    // For a to-do item's due date and a contact's birthday, dates before the year 100 are refused,
    // while the year 100 and the last day of the year 9999 pass.
    const QString early = QStringLiteral("Row 1 of the table %1 in the Kestrava 1 data file has a date in %2, %3, "
                                         "that Kestrava 2 cannot show: its dates run from 1/1/0100 to 12/31/9999.");
    const QString longer = QStringLiteral("Row 1 of the table %1 in the Kestrava 1 data file has a text of %2 "
                                          "characters in %3, longer than the %4 characters Kestrava 2 keeps there.");
    QTest::newRow("a to-do item due in the year 50")
        << "due50" << early.arg("tblToDoList", "duedate", "3/4/0050") + clear.arg("To-Do List Data");
    QTest::newRow("a to-do item due in the year 100") << "due100" << "";
    QTest::newRow("a birthday in the year 99")
        << "birthday99" << early.arg("tblAddressBook", "birthday", "12/31/0099") + clear.arg("Address Book Entries");
    QTest::newRow("an anniversary on the last day a field shows") << "anniversary9999" << "";
    // In the journal, expenses, events and schedule, any day is kept, even in the year 1.
    QTest::newRow("days of the year 1 where any day is kept") << "year1" << "";
    // The counts in the messages show LongestBoxText as 32,767: a description of that length
    // passes, and one more character is refused.
    QTest::newRow("an expense description of the longest") << "description32767" << "";
    QTest::newRow("an expense description one past the longest")
        << "description32768" << longer.arg("tblExpenses", "32,768", "expdescription", "32,767") +
                                     clear.arg("Expense Entries");
    // An event name has a higher limit of 65,542, and an event identifier a lower one of 32,747,
    // which the row name ties to leaving room for a suffix.
    QTest::newRow("an event name past the longest")
        << "eventname" << longer.arg("tblEvents", "70,000", "EventName", "65,542") + clear.arg("Other Calendar Events");
    QTest::newRow("an event identifier without room for a suffix")
        << "eventid" << longer.arg("tblEvents", "32,748", "EventID", "32,747") + clear.arg("Other Calendar Events");
    QTest::newRow("a contact's first name past the longest")
        << "firstname" << longer.arg("tblAddressBook", "40,000", "firstname", "32,767") +
                              clear.arg("Address Book Entries");
    QTest::newRow("a child's name past the longest")
        << "child" << longer.arg("tblChildInfo", "40,000", "FullName", "32,767") + clear.arg("Child Information Data");
    QTest::newRow("a to-do priority past the longest")
        << "priority" << longer.arg("tblToDoList", "40,000", "Priority", "32,767") + clear.arg("To-Do List Data");
    // The long caregiver name belongs to the second caregiver, so the template's row number is
    // changed to 2 before the other values are filled in.
    QTest::newRow("a caregiver's name past the longest")
        << "caregiver" << QString(longer).replace("Row 1", "Row 2").arg("tblCaregivers", "40,000", "Caregiver",
                                                                           "32,767") +
                              clear.arg("Parenting Time Schedule");
    // Texts of 3 MiB in the notes and other long fields are imported whole.
    QTest::newRow("texts of megabytes where no box limits them") << "megabytes" << "";
}

// A first-edition file written to disk and read through the reader program: a
// value the restore would refuse stops the import before anything is written,
// and whatever is imported backs up and restores.
void TestImportEngine::onlyWhatABackupKeepsIsImported()
{
    QFETCH(QString, what);
    QFETCH(QString, refusal);
    TestEnv env;
    // Exactly at the limit: one more character is refused.
    const QString longest(LongestBoxText, QLatin1Char('d'));
    // This is 40,000 characters, past every limit tested here except the event name's.
    const QString past(40000, QLatin1Char('p'));
    // Changes the named column to a memo column, so that the written file can carry a text longer
    // than the column's own type holds.
    auto memo = [](JetTable t, const char* column) {
        for (JetColumn& c : t.columns)
            if (c.name == QLatin1String(column)) c.type = JetType::Memo;
        return t;
    };
    JetTable todo = KV1ToDoTable();
    JetTable contacts = KV1AddressBookTable();
    JetTable expenses = KV1ExpensesTable();
    JetTable events = KV1EventsTable();
    JetTable notes = KV1NotesTable();
    JetTable children = KV1ChildInfoTable();
    QList<JetTable> schedule;
    // An address-book row of 19 fields with a first name at index 1. The cases below set the
    // birthday at 16, the anniversary at 17 or the notes at 18.
    QVariantList contact(19);
    contact[1] = QStringLiteral("Ann");
    // An event row whose alarm flag is set exactly when an alarm time is given.
    auto event = [](const QVariant& id, const QVariant& name, const QVariant& notes, const QVariant& alarm) {
        return QVariantList{id, name, QDate(2004, 5, 6), alarm.isValid(), false, notes, alarm, false};
    };
    if (what == QLatin1String("due50")) todo.rows << QVariantList{"Old", QDate(50, 3, 4), "", false, ""};
    if (what == QLatin1String("due100")) todo.rows << QVariantList{"Old", QDate(100, 1, 1), "", false, ""};
    if (what == QLatin1String("birthday99")) contact[16] = QDate(99, 12, 31);
    if (what == QLatin1String("anniversary9999")) contact[17] = QDate(9999, 12, 31);
    if (what == QLatin1String("year1")) {
        notes.rows << QVariantList{QStringLiteral("A note of long ago"), QDate(1, 1, 1)};
        expenses.rows << QVariantList{QStringLiteral("Toll"), qint64(10000), QDate(1, 1, 2)};
        events.rows << event("old", "An old day", "", QDateTime(QDate(1, 1, 3), QTime(9, 30)));
        schedule << KV1Caregivers({{QStringLiteral("Ann"), 1}, {QStringLiteral("Bob"), 2}})
                 << KV1Schedule({{QStringLiteral("Ann"), QDate(1, 1, 4)}});
    }
    if (what == QLatin1String("description32767"))
        expenses = memo(expenses, "expdescription"), expenses.rows << QVariantList{longest, qint64(1), QDate(2004, 5, 6)};
    if (what == QLatin1String("description32768"))
        expenses = memo(expenses, "expdescription"),
        expenses.rows << QVariantList{longest + QLatin1Char('e'), qint64(1), QDate(2004, 5, 6)};
    if (what == QLatin1String("eventname"))
        events = memo(events, "EventName"), events.rows << event("e1", QString(70000, QLatin1Char('p')), "", QVariant());
    if (what == QLatin1String("eventid"))
        events = memo(events, "EventID"), events.rows << event(QString(32748, QLatin1Char('i')), "x", "", QVariant());
    if (what == QLatin1String("firstname")) contacts = memo(contacts, "firstname"), contact[1] = past;
    if (what == QLatin1String("child"))
        children = memo(children, "FullName"), children.rows << QVariantList{past, "", "", "", ""};
    if (what == QLatin1String("priority"))
        todo = memo(todo, "Priority"), todo.rows << QVariantList{"Forms", QDate(2004, 5, 6), past, false, ""};
    if (what == QLatin1String("caregiver")) {
        JetTable cgs = KV1Caregivers({{QStringLiteral("Ann"), 1}, {past, 2}});
        schedule << memo(cgs, "Caregiver") << KV1Schedule({{QStringLiteral("Ann"), QDate(2004, 5, 6)}});
    }
    if (what == QLatin1String("megabytes")) {
        const QString big = Lines(3 * 1024 * 1024);
        notes.rows << QVariantList{big, QDate(2004, 5, 6)};
        events.rows << event("e1", "Game", big, QVariant());
        children.rows << QVariantList{QStringLiteral("Kim"), big, big, big, big};
        contact[18] = big;
        todo.rows << QVariantList{"Forms", QDate(2004, 5, 6), "", false, big};
    }
    // The contact row is added only for the cases that put something in it.
    if (QStringList{"birthday99", "anniversary9999", "firstname", "megabytes"}.contains(what)) contacts.rows << contact;
    // Every kind has a row of its own besides, so a refusal shows that nothing at all was written.
    notes.rows << QVariantList{QStringLiteral("A note"), QDate(2004, 5, 6)};
    JetFile jet;
    // The schedule tables, when there are any, are written after the others.
    for (const JetTable& t : QList<JetTable>{todo, contacts, expenses, events, notes, children} + schedule)
        jet.addTable(t);
    QList<ImportKind> kinds{ImportCalendar, ImportJournal, ImportExpenses, ImportChildInfo, ImportContacts, ImportToDo};
    // The schedule kind is chosen only when its tables are written, since a chosen kind whose
    // table is missing stops the import, as badSourceWritesNothing shows.
    if (!schedule.isEmpty()) kinds << ImportSchedule;
    QString choices(ImportKindCount, QLatin1Char('0'));
    for (ImportKind k : kinds) choices[k] = QLatin1Char('1');
    KV1DataPath = env.path(QStringLiteral("KVB.kvb"));
    QVERIFY(jet.write(KV1DataPath));

    RecordingBar bar;
    const bool done = RunKV1Import(choices, bar);
    // Every destination table is counted, so a refusal must leave all of them empty.
    qint64 rows = 0;
    for (const char* t : {"tblEvents", "tblJournal", "tblExpenses", "tblChildInfo", "tblAddressBook", "tblToDoList",
                          "tblCGSchedule"})
        rows += RowCount(QString::fromLatin1(t));
    if (!refusal.isEmpty()) {
        QVERIFY(!done);
        QCOMPARE(env.prompter.messageTexts(), QStringList{refusal + QStringLiteral("\n\nNothing was imported.")});
        QCOMPARE(rows, 0);
        // After a refusal, the caregiver pair still holds its default names, joined by the query.
        QCOMPARE(Rows(QStringLiteral("SELECT CG1Name || CG2Name FROM tblCGs")),
                 QList<QVariantList>{{QStringLiteral("Caregiver 1Caregiver 2")}});
    } else {
        QVERIFY2(done, qPrintable(env.prompter.messageTexts().join(QLatin1Char('|'))));
        // Besides each case's own rows there is always the extra note, so a whole import writes
        // more than one row.
        QVERIFY(rows > 1);
    }
    // The messages are cleared, so a failure in the backup or restore reports only its own text.
    env.prompter.records.clear();

    // The data file backs up as it stands, and the backup restores.
    const QString restored = env.path(QStringLiteral("restored/kvb2.kvb"));
    // Runs on both paths: a refused import must also leave a data file that backs up and restores.
    BackUpAndRestore(env, restored);
    // A failed QVERIFY inside the helper returns only from the helper, so the failed flag is
    // checked here.
    if (QTest::currentTestFailed()) return;
}

void TestImportEngine::childNamesTakeTheScreensFormAndItsCollation()
{
    TestEnv env;
    // The stored child's name is in capitals. The key's collation ignores the case of plain ASCII
    // letters, so the first imported row, which differs only in case, is a duplicate.
    Write("INSERT INTO tblChildInfo (FullName) VALUES ('ANN')", {});
    FakeKV1File kv1;
    kv1.add("tblChildInfo", KV1ChildColumns(),
            {{"Ann", "g", "s", "c", "m"},                                    // the key's collation: a duplicate
             {"O'Brien", "General\r\ninfo", "School", "Schedule", "Medical"},
             {"o'brien", "", "", "", ""},                                    // the same key once stored
             {"\u00c4nne", "", "", "", ""},
             {"\u00e4nne", "", "", "", ""},                                  // not folded by the collation
             {"A much longer name than fifteen", QVariant(), "", "", ""}});  // kept whole
    RecordingBar bar;
    QVERIFY(RunKV1Import(Choices({ImportChildInfo}), bar));
    // The apostrophe is stored as U+00A4, and the lower-case copy then matches that stored key. Ä
    // and ä stay two children, the long name is not shortened, and a null information field
    // becomes an empty string.
    const auto rows = Rows("SELECT FullName, geninfo, schoolinfo, scheduleinfo, medinfo FROM tblChildInfo ORDER BY rowid");
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows[1], (QVariantList{"O\u00a4Brien", "General\r\ninfo", "School", "Schedule", "Medical"}));
    QCOMPARE(rows[2][0].toString(), QStringLiteral("\u00c4nne"));
    QCOMPARE(rows[3][0].toString(), QStringLiteral("\u00e4nne"));
    QCOMPARE(rows[4], (QVariantList{"A much longer name than fifteen", "", "", "", ""}));
}

void TestImportEngine::contactDuplicatesNeedKeyAndNames()
{
    TestEnv env;
    // The stored contact has a key and both names; an imported row must match all three to be a
    // duplicate.
    Write("INSERT INTO tblAddressBook (keystring, firstname, lastname) VALUES ('093005', 'Ann', 'Lee')", {});
    FakeKV1File kv1;
    kv1.add("tblAddressBook", KV1ContactColumns(),
            {Contact("093005", "Ann", "Lee"),      // key and names: a duplicate
             Contact("093005", "Bob", "Lee"),      // the same time of day, another person
             Contact(QString(), "Cy", "Day"),      // no key
             Contact(QString(), "Cy", "Day")});    // the same again: a duplicate
    RecordingBar bar;
    QVERIFY(RunKV1Import(Choices({ImportContacts}), bar));
    const auto rows = Rows("SELECT keystring, firstname, lastname FROM tblAddressBook ORDER BY ID");
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[1], (QVariantList{"093005", "Bob", "Lee"}));
    // A contact without a key keeps a null key, and a second row with no key and the same names is
    // still found as a duplicate.
    QVERIFY(rows[2][0].isNull());
    // A second run finds the contact without a key as well.
    QVERIFY(RunKV1Import(Choices({ImportContacts}), bar));
    QCOMPARE(RowCount("tblAddressBook"), 3);
}

void TestImportEngine::contactFieldsAndNoReminderRows()
{
    TestEnv env;
    FakeKV1File kv1;
    QVariantList c = Contact("101010", "Dee", "Fox");
    c[4] = "Fox & Co";
    c[6] = "Flat 2";        // StreetAddress2
    c[8] = "";              // State: empty, not written
    c[12] = "555-1234";     // workphone
    c[16] = KV1Date(1901, 1, 1);            // birthday: a real date, kept
    // The anniversary's time of day is dropped, leaving the day.
    c[17] = KV1Date(1990, 6, 7, QTime(12, 0));
    c[18] = "Line 1\r\nLine 2";
    kv1.add("tblAddressBook", KV1ContactColumns(), {c});
    RecordingBar bar;
    QVERIFY(RunKV1Import(Choices({ImportContacts}), bar));
    const auto rows = Rows("SELECT company, StreetAddress2, State, workphone, birthday, anniversary, notes, email "
                           "FROM tblAddressBook");
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][0].toString(), QStringLiteral("Fox & Co"));
    QCOMPARE(rows[0][1].toString(), QStringLiteral("Flat 2"));
    QVERIFY(rows[0][2].isNull());
    QCOMPARE(rows[0][3].toString(), QStringLiteral("555-1234"));
    QCOMPARE(rows[0][4].toString(), QStringLiteral("1901-01-01"));
    QCOMPARE(rows[0][5].toString(), QStringLiteral("1990-06-07"));
    QCOMPARE(rows[0][6].toString(), QStringLiteral("Line 1\r\nLine 2"));
    // Fields the source row leaves null, such as email, stay null.
    QVERIFY(rows[0][7].isNull());
    // Importing a birthday and an anniversary adds no row to either reminder table.
    QCOMPARE(RowCount("tblBDAlarms"), 0);
    QCOMPARE(RowCount("tblAVAlarms"), 0);
}

void TestImportEngine::toDoItems()
{
    TestEnv env;
    // A to-do duplicate needs exactly the same Name, and no other field is compared: the first
    // row's due date, priority and notes do not stop it being skipped.
    Write("INSERT INTO tblToDoList (Name) VALUES ('Call school')", {});
    FakeKV1File kv1;
    auto& t = kv1.add("tblToDoList", KV1ToDoColumns(),
                      {{"Call school", KV1Date(2005, 1, 1), "1 - High", true, "x"},   // the name is there: skipped
                       {"call school", QVariant(), QVariant(), false, QVariant()},    // letter case counts
                       {"Pay", KV1Date(2005, 3, 4, QTime(9, 0)), "High!", true, "Notes\r\nmore"}});
    Q_UNUSED(t);
    RecordingBar bar;
    QVERIFY(RunKV1Import(Choices({ImportToDo}), bar));
    const auto rows = Rows("SELECT Name, duedate, Priority, notes, completed FROM tblToDoList ORDER BY ID");
    QCOMPARE(rows.size(), 3);
    // A missing due date becomes a fixed default day, a missing priority a single no-break space,
    // and missing notes a single space; completed becomes 0 or 1.
    QCOMPARE(rows[1], (QVariantList{"call school", "2099-01-01", QString(QChar(0x00A0)), " ", 0}));
    // The due date's time of day is dropped, and line breaks in the notes are kept.
    QCOMPARE(rows[2], (QVariantList{"Pay", "2005-03-04", "High!", "Notes\r\nmore", 1}));
}

void TestImportEngine::valuesAreBoundNotSpliced()
{
    TestEnv env;
    // The text mixes quotes, a statement separator, a comment marker, LIKE wildcards, U+00A4 and a
    // date between hash signs; every field must store it exactly.
    const QString hostile = QStringLiteral("x'); DROP TABLE tblJournal; -- \"%_\u00a4#1/2/2003#");
    FakeKV1File kv1;
    kv1.add("tblNotes", KV1NotesColumns(), {{hostile, KV1Date(2003, 1, 1)}});
    kv1.add("tblToDoList", KV1ToDoColumns(), {{hostile, QVariant(), hostile, false, hostile}});
    kv1.add("tblAddressBook", KV1ContactColumns(), {Contact(hostile, hostile, hostile)});
    RecordingBar bar;
    QVERIFY(RunKV1Import(Choices({ImportJournal, ImportContacts, ImportToDo}), bar));
    QCOMPARE(Rows("SELECT JEntry FROM tblJournal")[0][0].toString(), hostile);
    QCOMPARE(Rows("SELECT Name, Priority, notes FROM tblToDoList")[0], (QVariantList{hostile, hostile, hostile}));
    QCOMPARE(Rows("SELECT keystring FROM tblAddressBook")[0][0].toString(), hostile);
    // The second run must match the stored text exactly, so nothing is added and each of the three
    // tables still holds one row.
    QVERIFY(RunKV1Import(Choices({ImportJournal, ImportContacts, ImportToDo}), bar));
    QCOMPARE(RowCount("tblJournal") + RowCount("tblToDoList") + RowCount("tblAddressBook"), 3);
}

void TestImportEngine::secondImportAddsNothing()
{
    TestEnv env;
    FakeKV1File kv1;
    kv1.add("tblCaregivers", KV1CaregiverColumns(), {{"Mum", qlonglong(4)}, {"Dad", qlonglong(5)}});
    kv1.add("tblCaregiverSchedule", KV1ScheduleColumns(), {{"Mum", KV1Date(2006, 1, 1)}, {"Dad", KV1Date(2006, 1, 2)}});
    kv1.add("tblNotes", KV1NotesColumns(), {{"n", KV1Date(2006, 1, 1)}});
    kv1.add("tblExpenses", KV1ExpenseColumns(), {{"e", qlonglong(10000), KV1Date(2006, 1, 1)}});
    kv1.add("tblChildInfo", KV1ChildColumns(), {{"Kid", "", "", "", ""}});
    kv1.add("tblAddressBook", KV1ContactColumns(), {Contact("120000", "A", "B")});
    kv1.add("tblToDoList", KV1ToDoColumns(), {{"t", QVariant(), QVariant(), false, QVariant()}});
    kv1.add("tblEvents", KV1EventColumns(), {{"5", "E", KV1Date(2006, 1, 3), false, true, QVariant(), QVariant(), false}});
    // All seven kinds are chosen; the captions below show the import running them in its own fixed
    // order, with the schedule first.
    const QString all = Choices({ImportSchedule, ImportCalendar, ImportJournal, ImportExpenses, ImportChildInfo, ImportContacts,
                                 ImportToDo});
    RecordingBar bar;
    QVERIFY(RunKV1Import(all, bar));
    const QStringList tables{"tblCGSchedule", "tblEvents", "tblJournal", "tblExpenses", "tblChildInfo", "tblAddressBook",
                             "tblToDoList", "tblCGs"};
    QList<int> first;
    for (const QString& t : tables) first << RowCount(t);
    // The schedule has two days, and tblCGs holds the single caregiver pair.
    QCOMPARE(first, (QList<int>{2, 1, 1, 1, 1, 1, 1, 1}));
    QVERIFY(RunKV1Import(all, bar));
    QList<int> second;
    for (const QString& t : tables) second << RowCount(t);
    // The second run finds every row already there, so no count changes.
    QCOMPARE(second, first);
    // Each run shows one caption per chosen kind, in the same order both times.
    QCOMPARE(bar.captions, (QStringList{"Importing Parenting Time Schedule", "Importing Calendar Events",
                                        "Importing Journal Entries",
                                        "Importing Expense Entries", "Importing Child Information",
                                        "Importing Address Book", "Importing To-Do List",
                                        "Importing Parenting Time Schedule", "Importing Calendar Events",
                                        "Importing Journal Entries",
                                        "Importing Expense Entries", "Importing Child Information",
                                        "Importing Address Book", "Importing To-Do List"}));
}

void TestImportEngine::copiesLeaveDataChangedAlone()
{
    TestEnv env;
    FakeKV1File kv1;
    kv1.add("tblNotes", KV1NotesColumns(), {{"n", KV1Date(2006, 1, 1)}});
    kv1.add("tblToDoList", KV1ToDoColumns(), {{"t", QVariant(), QVariant(), false, QVariant()}});
    RecordingBar bar;
    DataChanged = false;
    QVERIFY(RunKV1Import(Choices({ImportJournal, ImportToDo}), bar));
    // Copying journal and to-do rows does not set DataChanged.
    QVERIFY(!DataChanged);
    kv1.add("tblCaregivers", KV1CaregiverColumns(), {{"Mum", qlonglong(4)}, {"Dad", qlonglong(5)}});
    kv1.add("tblCaregiverSchedule", KV1ScheduleColumns());
    // A schedule import sets DataChanged even when the schedule table has no days.
    QVERIFY(RunKV1Import(Choices({ImportSchedule}), bar));
    QVERIFY(DataChanged);
}

void TestImportEngine::batchesCommitAndYield()
{
    TestEnv env;
    FakeKV1File kv1;
    QList<QVariantList> rows;
    // Two full batches plus 7 rows make three batches, and the bar yields once for each.
    for (int i = 0; i < ImportBatchSize * 2 + 7; ++i) rows << QVariantList{QString::number(i), KV1Date(2007, 1, 1)};
    kv1.add("tblNotes", KV1NotesColumns(), rows);
    RecordingBar bar;
    QVERIFY(RunKV1Import(Choices({ImportJournal}), bar));
    QCOMPARE(bar.yields, 3);
    QCOMPARE(RowCount("tblJournal"), ImportBatchSize * 2 + 7);
    const QList<int> v = bar.valuesUnder(QStringLiteral("Importing Journal Entries"));
    // There is one value per row plus the opening 0. With N rows, the last value is 100·(N−1)/N
    // rounded half to even.
    QCOMPARE(v.size(), ImportBatchSize * 2 + 8);
    QCOMPARE(v.last(), RoundHalfEven(100 * (ImportBatchSize * 2 + 6), ImportBatchSize * 2 + 7));
}

void TestImportEngine::badSourceWritesNothing_data()
{
    // Each problem is placed in an otherwise valid file; the import of schedule, journal and to-do
    // list must refuse before anything is written.
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("message");
    QTest::newRow("a later table missing") << "missing"
                                           << "Error in PopKV1RS - 6 - The Kestrava 1 data file has no table tblToDoList.";
    QTest::newRow("a note without a date") << "nodate"
                                           << "Row 2 of the table tblNotes in the Kestrava 1 data file has no notedate."
                                              "\n\nNothing was imported.";
    QTest::newRow("a field missing") << "nofield"
                                     << "The table tblToDoList of the Kestrava 1 data file has no field completed."
                                        "\n\nNothing was imported.";
    QTest::newRow("a date field holding text") << "textdate"
                                               << "The field notedate of the table tblNotes in the Kestrava 1 data "
                                                  "file does not hold dates.\n\nNothing was imported.";
}

void TestImportEngine::badSourceWritesNothing()
{
    QFETCH(QString, problem);
    QFETCH(QString, message);
    TestEnv env;
    FakeKV1File kv1;
    kv1.add("tblCaregivers", KV1CaregiverColumns(), {{"Mum", qlonglong(4)}, {"Dad", qlonglong(5)}});
    kv1.add("tblCaregiverSchedule", KV1ScheduleColumns(), {{"Mum", KV1Date(2006, 1, 1)}});
    auto& notes = kv1.add("tblNotes", KV1NotesColumns(), {{"a", KV1Date(2006, 1, 1)}, {"b", KV1Date(2006, 1, 2)}});
    auto& todo = kv1.add("tblToDoList", KV1ToDoColumns(), {{"t", QVariant(), QVariant(), false, QVariant()}});
    // The fake keeps its tables under lower-case names.
    if (problem == QLatin1String("missing")) kv1.tables.remove(QStringLiteral("tbltodolist"));
    if (problem == QLatin1String("nodate")) notes.rows[1][1] = QVariant();
    // Renaming column 3 leaves the to-do table without its completed field.
    if (problem == QLatin1String("nofield")) todo.columns[3] = QStringLiteral("done");
    if (problem == QLatin1String("textdate")) notes.types[1] = KV1Type::Text;
    // The pair is read before the run, so the check below shows that it was not replaced.
    const auto pairBefore = FirstCaregiverPair();
    RecordingBar bar;
    DataChanged = false;
    // The schedule comes first, so a problem found in a later table must also undo or prevent the
    // schedule's writes.
    QVERIFY(!RunKV1Import(Choices({ImportSchedule, ImportJournal, ImportToDo}), bar));
    QCOMPARE(env.prompter.messageTexts(), QStringList{message});
    // A refusal only reports; it does not end the program.
    QCOMPARE(env.programEnd.calls, 0);
    QCOMPARE(RowCount("tblJournal") + RowCount("tblToDoList") + RowCount("tblCGSchedule"), 0);
    QCOMPARE(FirstCaregiverPair()->cg1Name, pairBefore->cg1Name);
    QVERIFY(!DataChanged);
    // No progress value was shown, because the problems are found before copying starts.
    QVERIFY(bar.values.isEmpty());
}

void TestImportEngine::scheduleThreeCaregivers()
{
    TestEnv env;
    // A split day of A's, and a day of C's the import must leave alone.
    Write("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES ('2008-03-01', 3, 40)", {});
    Write("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES ('2008-03-03', 3, 20)", {});
    FakeKV1File kv1;
    // Only the first two caregivers, with their colour codes, form the pair.
    kv1.add("tblCaregivers", KV1CaregiverColumns(), {{"A", qlonglong(3)}, {"B", qlonglong(7)}, {"C", qlonglong(1)}});
    kv1.add("tblCaregiverSchedule", KV1ScheduleColumns(),
            {{"A", KV1Date(2008, 3, 1)}, {"B", KV1Date(2008, 3, 2)}, {"C", KV1Date(2008, 3, 3)},
             {"a", KV1Date(2008, 3, 4)}});   // names compare exactly
    RecordingBar bar;
    QVERIFY(RunKV1Import(Choices({ImportSchedule}), bar));
    const auto pair = FirstCaregiverPair();
    QCOMPARE(RowCount("tblCGs"), 1);
    QCOMPARE(pair->cg1Name, QStringLiteral("A"));
    QCOMPARE(pair->cg2Name, QStringLiteral("B"));
    QCOMPARE(pair->cg1ColorCode, 3);
    QCOMPARE(pair->cg2ColorCode, 7);
    const auto rows = Rows("SELECT date, CG, CG1SplitTime FROM tblCGSchedule ORDER BY date");
    // A's day becomes caregiver 1 with split 96, and B's becomes caregiver 2 with split 0. C is
    // not in the pair, so the stored day on C's date keeps caregiver 3 and split 20, and the
    // lower-case a matches nobody and adds no row.
    QCOMPARE(rows, (QList<QVariantList>{{"2008-03-01", 1, 96}, {"2008-03-02", 2, 0}, {"2008-03-03", 3, 20}}));
    QVERIFY(env.prompter.messageTexts().isEmpty());
}

void TestImportEngine::scheduleReplacesThePairWithoutDays()
{
    TestEnv env;
    FakeKV1File kv1;
    kv1.add("tblCaregivers", KV1CaregiverColumns(), {{"Mum", qlonglong(8)}, {"Dad", qlonglong(6)}});
    // An empty schedule table still replaces the pair and shows the caption.
    kv1.add("tblCaregiverSchedule", KV1ScheduleColumns());
    RecordingBar bar;
    QVERIFY(RunKV1Import(Choices({ImportSchedule}), bar));
    QCOMPARE(FirstCaregiverPair()->cg1Name, QStringLiteral("Mum"));
    QCOMPARE(FirstCaregiverPair()->cg2ColorCode, 6);
    QCOMPARE(bar.captions, QStringList{"Importing Parenting Time Schedule"});
}

void TestImportEngine::scheduleTwiceAndItsScratchFile()
{
    TestEnv env;
    // The scratch file is removed first, so the file read below is the one this import wrote.
    QFile::remove(ImportScratchFilePath());
    FakeKV1File kv1;
    // The second name holds a TAB, the same character that separates the fields of the scratch
    // file.
    kv1.add("tblCaregivers", KV1CaregiverColumns(), {{"Mum", qlonglong(1)}, {"Dad\tSr", qlonglong(2)}});
    kv1.add("tblCaregiverSchedule", KV1ScheduleColumns(),
            {{"Mum", KV1Date(2009, 5, 1)}, {"Dad\tSr", KV1Date(2009, 5, 2, QTime(18, 0))}, {"Gran", KV1Date(2009, 5, 3)}});
    RecordingBar bar;
    QVERIFY(RunKV1Import(Choices({ImportSchedule}), bar));
    QFile f(ImportScratchFilePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // One UTF-8 line per day of a pair member: name, TAB, date, CR LF, with the time only where
    // the source had one. The day of the third caregiver, who is not in the pair, is left out.
    QCOMPARE(f.readAll(), QByteArray("Mum\t2009-05-01\r\nDad\tSr\t2009-05-02 18:00:00\r\n"));
    f.close();
    // Neither the group nor others may read or write the file.
    QCOMPARE(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                QFileDevice::WriteOther),
             QFileDevice::Permissions());
    // The scratch file lives under the application's local data folder.
    QVERIFY(ImportScratchFilePath().startsWith(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
    const auto once = Rows("SELECT date, CG, CG1SplitTime FROM tblCGSchedule ORDER BY date");
    QCOMPARE(once, (QList<QVariantList>{{"2009-05-01", 1, 96}, {"2009-05-02", 2, 0}}));
    QVERIFY(RunKV1Import(Choices({ImportSchedule}), bar));
    // The second run gives the same days, and the scratch file is left in place afterwards.
    QCOMPARE(Rows("SELECT date, CG, CG1SplitTime FROM tblCGSchedule ORDER BY date"), once);
    QVERIFY(QFile::exists(ImportScratchFilePath()));
}

void TestImportEngine::scheduleNamesWithLineBreaks_data()
{
    QTest::addColumn<QString>("name1");
    QTest::addColumn<QString>("name2");
    QTest::addColumn<QString>("refusal");   // empty: imported whole
    // A pair is refused only when one name is the other name followed by a TAB, a full date with
    // or without a time, and a line break, since its scratch line could then be read as the other
    // caregiver's line.
    const QString ambiguous =
        QStringLiteral("Row %1 of the table tblCaregivers in the Kestrava 1 data file has a name in Caregiver that "
                       "begins with the name in row %2, then a tab, a date and a line break, so Kestrava 2 cannot "
                       "tell the two caregivers' days apart.  Click \"Back\" and clear \"Parenting Time Schedule\" "
                       "to import the other data.");
    // Line breaks alone are kept, even in a name that is the other name plus CR LF.
    QTest::newRow("CR LF inside") << "Ann\r\nLee" << "Bob" << "";
    QTest::newRow("CR LF at the end") << "Ann\r\n" << "Ann" << "";
    QTest::newRow("a lone CR") << "Ann\rLee" << "Bob" << "";
    QTest::newRow("a lone LF") << "Bob" << "Ann\nLee" << "";
    QTest::newRow("both names with breaks") << "Ann\r\nLee" << "Ann\r\nLee\r\nJr" << "";
    // Without a complete date, or without the line break, a TAB in a name does not make the pair
    // ambiguous.
    QTest::newRow("a break and a TAB, no date between")
        << "A\t2004-05-0\r\nA" << "A" << "";
    QTest::newRow("the other name, a TAB and a date, no break") << "A" << "A\t2004-05-06" << "";
    QTest::newRow("the first name, a TAB, a date and a break")
        << "A" << "A\t2004-05-06\r\nA" << ambiguous.arg(2).arg(1);
    QTest::newRow("the second name, a TAB, a date and time and a break")
        << "B\t2004-05-07 18:00:00\r\n" << "B" << ambiguous.arg(1).arg(2);
}

// A first-edition file written to disk and read through the reader program:
// caregivers' names with line breaks are kept whole and every day goes to its
// own caregiver, by a scratch file of the same lines as ever; a pair whose
// scratch lines could be read as the other caregiver's is refused before
// anything is written.
void TestImportEngine::scheduleNamesWithLineBreaks()
{
    QFETCH(QString, name1);
    QFETCH(QString, name2);
    QFETCH(QString, refusal);
    TestEnv env;
    // Removed first, so the check that a refusal creates no scratch file means something.
    QFile::remove(ImportScratchFilePath());
    JetTable days = KV1Schedule({{name1, QDate(2004, 5, 6)}, {name2, QDate(2004, 5, 7)}});
    // The extra rows are a timed day of the first caregiver, one day each for two names that match
    // a pair member only in some cases, and a later day of the second caregiver.
    days.rows << QVariantList{name1, QDateTime(QDate(2004, 5, 8), QTime(18, 0))}
              << QVariantList{QStringLiteral("Ann"), QDate(2004, 5, 9)}    // kept only when one of the pair
              << QVariantList{QStringLiteral("Lee"), QDate(2004, 5, 10)}
              << QVariantList{name2, QDate(2004, 5, 11)};
    JetTable notes = KV1NotesTable();
    notes.rows << QVariantList{QStringLiteral("A note"), QDate(2004, 5, 6)};
    JetFile jet;
    for (const JetTable& t : {KV1Caregivers({{name1, 3}, {name2, 5}}), days, notes}) jet.addTable(t);
    KV1DataPath = env.path(QStringLiteral("KVB.kvb"));
    QVERIFY(jet.write(KV1DataPath));
    // The data file's bytes before the run; after a refusal they must be the same, showing that
    // nothing at all was written.
    const QByteArray before = FileBytes(env.dataFile());
    DataChanged = false;
    RecordingBar bar;
    const bool done = RunKV1Import(Choices({ImportSchedule, ImportJournal}), bar);

    if (!refusal.isEmpty()) {
        QVERIFY(!done);
        QCOMPARE(env.prompter.messageTexts(), QStringList{refusal + QStringLiteral("\n\nNothing was imported.")});
        // A refusal comes before the scratch file is created.
        QVERIFY(!QFile::exists(ImportScratchFilePath()));
        QVERIFY(!DataChanged);
        CloseDataFile();
        QCOMPARE(FileBytes(env.dataFile()), before);
        return;
    }
    QVERIFY2(done, qPrintable(env.prompter.messageTexts().join(QLatin1Char('|'))));
    QVERIFY(env.prompter.messageTexts().isEmpty());
    // The scratch file keeps its lines: name, TAB, date text, CR LF.
    QByteArray scratch;
    auto line = [&](const QString& name, const char* date) { scratch += (name + '\t' + date + "\r\n").toUtf8(); };
    line(name1, "2004-05-06");
    line(name2, "2004-05-07");
    line(name1, "2004-05-08 18:00:00");
    // That extra day's line is written only when a pair name equals its name exactly; a name with
    // a line break after it does not match.
    if (name1 == QLatin1String("Ann") || name2 == QLatin1String("Ann")) line(QStringLiteral("Ann"), "2004-05-09");
    line(name2, "2004-05-11");
    QCOMPARE(FileBytes(ImportScratchFilePath()), scratch);
    const auto pair = FirstCaregiverPair();
    QCOMPARE(pair->cg1Name, name1);
    QCOMPARE(pair->cg2Name, name2);
    QList<QVariantList> expected{{"2004-05-06", 1, 96}, {"2004-05-07", 2, 0}, {"2004-05-08", 1, 96}};
    // In these rows only the second name is ever exactly that name, so only then does the day
    // become a schedule row.
    if (name2 == QLatin1String("Ann")) expected << QVariantList{"2004-05-09", 2, 0};
    expected << QVariantList{"2004-05-11", 2, 0};
    QCOMPARE(Rows("SELECT date, CG, CG1SplitTime FROM tblCGSchedule ORDER BY date"), expected);
    QCOMPARE(RowCount("tblJournal"), 1);

    // The pair backs up and restores as it was.
    const QString restored = env.path(QStringLiteral("restored/kvb2.kvb"));
    BackUpAndRestore(env, restored);
    if (QTest::currentTestFailed()) return;
    // The restored file must hold both names with their line breaks and tabs intact.
    QCOMPARE(FirstColumnOn(restored, QStringLiteral("SELECT CG1Name FROM tblCGs")), QStringList{name1});
    QCOMPARE(FirstColumnOn(restored, QStringLiteral("SELECT CG2Name FROM tblCGs")), QStringList{name2});
    QCOMPARE(FirstColumnOn(restored, QStringLiteral("SELECT date || ' ' || CG FROM tblCGSchedule ORDER BY date")).size(),
             expected.size());
}

void TestImportEngine::scratchFileFailureWritesNothing()
{
    TestEnv env;
    // A folder where the scratch file goes: it cannot be replaced.
    QFile::remove(ImportScratchFilePath());
    // The child folder makes the scratch path a directory that is not empty.
    QVERIFY(QDir().mkpath(ImportScratchFilePath() + QStringLiteral("/inside")));
    FakeKV1File kv1;
    kv1.add("tblCaregivers", KV1CaregiverColumns(), {{"Mum", qlonglong(3)}, {"Dad", qlonglong(4)}});
    kv1.add("tblCaregiverSchedule", KV1ScheduleColumns(), {{"Mum", KV1Date(2009, 5, 1)}});
    kv1.add("tblNotes", KV1NotesColumns(), {{"n", KV1Date(2009, 5, 1)}});
    DataChanged = false;
    RecordingBar bar;
    // The journal is chosen too, so the note must stay unwritten as well.
    QVERIFY(!RunKV1Import(Choices({ImportSchedule, ImportJournal}), bar));
    // The folder is removed before the checks, because a failed check returns at once and would
    // leave the folder to get in the way of later tests.
    QDir(ImportScratchFilePath()).removeRecursively();
    QCOMPARE(env.prompter.messageTexts().size(), 1);
    QVERIFY2(env.prompter.messageTexts()[0].startsWith(QStringLiteral("The scratch file ")),
             qPrintable(env.prompter.messageTexts()[0]));
    QVERIFY(env.prompter.messageTexts()[0].endsWith(QStringLiteral("Nothing was imported.")));
    // The pair keeps its default names.
    QCOMPARE(FirstCaregiverPair()->cg1Name, QStringLiteral("Caregiver 1"));
    QCOMPARE(RowCount("tblCGSchedule") + RowCount("tblJournal"), 0);
    QVERIFY(!DataChanged);
}

void TestImportEngine::scheduleProgress()
{
    TestEnv env;
    FakeKV1File kv1;
    kv1.add("tblCaregivers", KV1CaregiverColumns(), {{"Mum", qlonglong(1)}, {"Dad", qlonglong(2)}});
    QList<QVariantList> days;
    // 200 days that alternate between the two caregivers, each at midnight UTC.
    for (int i = 0; i < 200; ++i)
        days << QVariantList{i % 2 ? "Dad" : "Mum", QDateTime(QDate(2010, 1, 1).addDays(i), QTime(0, 0), Qt::UTC)};
    kv1.add("tblCaregiverSchedule", KV1ScheduleColumns(), days);
    RecordingBar bar;
    QVERIFY(RunKV1Import(Choices({ImportSchedule}), bar));
    const QList<int> v = bar.valuesUnder(QStringLiteral("Importing Parenting Time Schedule"));
    // There are two values per row, one in each pass, with no separate opening value: 200 rows
    // give 400.
    QCOMPARE(v.size(), 400);
    // The clearing pass runs from 0 towards 66, the writing pass from 66 towards 99.
    QCOMPARE(v[0], 0);
    QCOMPARE(v[1], 0);              // 0.33
    QCOMPARE(v[3], 1);              // 0.99
    QCOMPARE(v[199], 66);           // 65.67
    QCOMPARE(v[200], 66);
    QCOMPARE(v[399], 99);           // 66 + 32.835
    // The values never go down across the two passes.
    QVERIFY(std::is_sorted(v.begin(), v.end()));
    QCOMPARE(RowCount("tblCGSchedule"), 200);
}

void TestImportEngine::scheduleRepeatedDateTakesTheLastRow()
{
    TestEnv env;
    FakeKV1File kv1;
    kv1.add("tblCaregivers", KV1CaregiverColumns(), {{"Mum", qlonglong(1)}, {"Dad", qlonglong(2)}});
    // Two rows fall on the first day and three on the second, one of them timed.
    kv1.add("tblCaregiverSchedule", KV1ScheduleColumns(),
            {{"Dad", KV1Date(2011, 7, 1)}, {"Mum", KV1Date(2011, 7, 1)}, {"Dad", KV1Date(2011, 7, 2)},
             {"Mum", KV1Date(2011, 7, 2, QTime(8, 0))}, {"Dad", KV1Date(2011, 7, 2)}});
    RecordingBar bar;
    QVERIFY(RunKV1Import(Choices({ImportSchedule}), bar));
    // For each date the last row wins: the first day goes to caregiver 1, and the second day to
    // caregiver 2 even though caregiver 1 had a timed row in between.
    QCOMPARE(Rows("SELECT date, CG, CG1SplitTime FROM tblCGSchedule ORDER BY date"),
             (QList<QVariantList>{{"2011-07-01", 1, 96}, {"2011-07-02", 2, 0}}));
}

void TestImportEngine::scheduleColourOutsideThePalette()
{
    TestEnv env;
    FakeKV1File kv1;
    // Colour code 0 is not in the palette.
    kv1.add("tblCaregivers", KV1CaregiverColumns(), {{"Mum", qlonglong(0)}, {"Dad", qlonglong(1)}});
    kv1.add("tblCaregiverSchedule", KV1ScheduleColumns());
    RecordingBar bar;
    QVERIFY(RunKV1Import(Choices({ImportSchedule}), bar));
    // Caregiver 2 keeps its blue; caregiver 1 takes the first other colour.
    QCOMPARE(FirstCaregiverPair()->cg1ColorCode, 2);
    QCOMPARE(FirstCaregiverPair()->cg2ColorCode, 1);
    // The unknown code is reported once, and the import still succeeds.
    QCOMPARE(env.prompter.messageTexts().size(), 1);
    QVERIFY(env.prompter.messageTexts()[0].startsWith(
        QStringLiteral("Kestrava 1 gives the caregiver Mum the colour code 0, which Kestrava 2 does not have.")));

    // Adding the table again gives the second run new codes: 3 is kept, and 255, which is not in
    // the palette, leaves caregiver 2 with code 1.
    kv1.add("tblCaregivers", KV1CaregiverColumns(), {{"Mum", qlonglong(3)}, {"Dad", qlonglong(255)}});
    QVERIFY(RunKV1Import(Choices({ImportSchedule}), bar));
    QCOMPARE(FirstCaregiverPair()->cg1ColorCode, 3);
    QCOMPARE(FirstCaregiverPair()->cg2ColorCode, 1);
}

void TestImportEngine::scheduleWithoutTwoCaregivers_data()
{
    QTest::addColumn<int>("caregivers");
    QTest::newRow("none: the schedule ends there, the rest is imported") << 0;
    QTest::newRow("one: the import is refused") << 1;
}

void TestImportEngine::scheduleWithoutTwoCaregivers()
{
    QFETCH(int, caregivers);
    TestEnv env;
    // A stored schedule day that neither case may touch.
    Write("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES ('2012-01-01', 3, 40)", {});
    DataChanged = false;
    FakeKV1File kv1;
    QList<QVariantList> cgs;
    if (caregivers > 0) cgs << QVariantList{"Mum", qlonglong(1)};
    kv1.add("tblCaregivers", KV1CaregiverColumns(), cgs);
    kv1.add("tblCaregiverSchedule", KV1ScheduleColumns(), {{"Mum", KV1Date(2012, 1, 1)}});
    kv1.add("tblNotes", KV1NotesColumns(), {{"n", KV1Date(2012, 1, 1)}});
    // Other kinds are chosen alongside, to show whether they are imported when the schedule has
    // too few caregivers.
    kv1.add("tblToDoList", KV1ToDoColumns(), {{"Call the school", QVariant(), QVariant(), false, QVariant()}});
    RecordingBar bar;
    const bool imported = RunKV1Import(Choices({ImportSchedule, ImportJournal, ImportToDo}), bar);
    // The schedule's side is as it was either way.
    QCOMPARE(FirstCaregiverPair()->cg1Name, QStringLiteral("Caregiver 1"));
    QCOMPARE(Rows("SELECT date, CG, CG1SplitTime FROM tblCGSchedule"), (QList<QVariantList>{{"2012-01-01", 3, 40}}));
    QVERIFY(!DataChanged);
    if (caregivers == 0) {
        QVERIFY(imported);
        QVERIFY2(env.prompter.messageTexts().isEmpty(), qPrintable(env.prompter.messageTexts().join('\n')));
        QCOMPARE(RowCount("tblJournal"), 1);
        QCOMPARE(RowCount("tblToDoList"), 1);
        // With no caregivers the schedule table is never read, yet its caption is still shown.
        QVERIFY(!kv1.reads.contains(QStringLiteral("tblCaregiverSchedule")));
        QCOMPARE(bar.captions, (QStringList{"Importing Parenting Time Schedule", "Importing Journal Entries",
                                            "Importing To-Do List"}));
    } else {
        QVERIFY(!imported);
        QCOMPARE(env.prompter.messageTexts().size(), 1);
        // With one caregiver the whole import is refused, journal and to-do list included.
        QVERIFY(env.prompter.messageTexts()[0].startsWith(QStringLiteral("Kestrava 1 has fewer than two caregivers")));
        QCOMPARE(RowCount("tblJournal") + RowCount("tblToDoList"), 0);
    }
}

QTEST_MAIN(TestImportEngine)
#include "tst_importengine.moc"

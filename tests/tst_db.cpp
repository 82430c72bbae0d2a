// The data file: the blank file's shape, reads, the write pattern and the failures.
#include "fakes.h"

#include "backup/Backup.h"
#include "core/db.h"
#include "core/sharedstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QTest>
#include <limits>

using namespace kv;
using namespace kv::test;

// Qt Test fixture for the data-file layer: each private slot is one test, and every `_data` slot
// feeds rows to the slot of the same name without the suffix.
class TestDb : public QObject {
    Q_OBJECT
private slots:
    void blankFileHasOneCaregiverPairAndEveryQuery();
    void blankFileIsStamped();
    void readFailuresEndTheProgram_data();
    void readFailuresEndTheProgram();
    void openingNeverCreatesTheFile();
    void emptySelectIsEmpty();
    void writeSetsDataChangedEvenWhenNothingMatches();
    void failedWriteRollsBackAndIsReported();
    void valuesAreBoundNotSpliced();
    void dateAndMoneyForms_data();
    void dateAndMoneyForms();
    void moneyFromDouble_data();
    void moneyFromDouble();
    void dayRowReplacedInOneTransaction();
    void eventAlarmsTakeAnyNonZeroAsTrue();
    void yesNoValuesReadAsTheQueriesTakeThem();
    void writesStoreOnlyWhatARestoreTakes_data();
    void writesStoreOnlyWhatARestoreTakes();
};

void TestDb::blankFileHasOneCaregiverPairAndEveryQuery()
{
    // After a fresh TestEnv, queries run against a blank data file; the test relies on that file
    // already holding exactly one caregiver row.
    TestEnv env;
    QSqlQuery q = PopRS(QStringLiteral("SELECT COUNT(*) FROM tblCGs"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    // Thirteen tables and nine named queries; each name must appear exactly once in sqlite_master,
    // so a missing or duplicated object fails with its name in the message.
    const QStringList objects = {"tblCGs", "tblCGSchedule", "tblEvents", "tblJournal", "tblJournalCategories",
                                 "tblJournalTemp", "tblExpenses", "tblMileage", "tblToDoList", "tblAddressBook",
                                 "tblBDAlarms", "tblAVAlarms", "tblChildInfo", "qryCGPeriodTime", "qryBDLookup",
                                 "qryAVLookup", "qryEventAlarms", "qryJournalCategoriesSorted", "qryJEntryDates",
                                 "qryJEntryDatesTemp", "qryExpDates", "qryMileDates"};
    for (const QString& o : objects) {
        QSqlQuery c = PopRS(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = ?"), {o});
        QVERIFY(c.next());
        QVERIFY2(c.value(0).toInt() == 1, qPrintable(o));
    }
    // Every table but the caregiver pair starts empty.
    QSqlQuery s = PopRS(QStringLiteral("SELECT COUNT(*) FROM tblCGSchedule"));
    QVERIFY(s.next());
    QCOMPARE(s.value(0).toInt(), 0);
}

void TestDb::blankFileIsStamped()
{
    TestEnv env;
    QSqlQuery q = PopRS(QStringLiteral("PRAGMA application_id"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), 1263950386LL);
    QSqlQuery v = PopRS(QStringLiteral("PRAGMA user_version"));
    QVERIFY(v.next());
    // Only a lower bound is checked, so raising the schema version does not break this test.
    QVERIFY(v.value(0).toInt() >= 1);
}

void TestDb::readFailuresEndTheProgram_data()
{
    QTest::addColumn<QString>("kind");
    // A missing path gets no setup below, so the read has to fail without any file at that path.
    QTest::newRow("missing file") << "missing";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("not SQLite") << "junk";
    QTest::newRow("SQLite without the tables") << "empty";
}

void TestDb::readFailuresEndTheProgram()
{
    // Each row builds a different unusable target at the same path, then checks that the read ends
    // the program rather than returning.
    QFETCH(QString, kind);
    TestEnv env;
    // Closing first is what the test relies on so that the next PopRS has to open the file named
    // by DataFilePath instead of reusing the blank one.
    CloseDataFile();
    QString path = env.path(QStringLiteral("other.kvb"));
    QByteArray before;
    if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "junk") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
    } else if (kind == "empty") {
        QFile f(path);
        // With zero bytes, SQLite can open the file, but the tables are missing, so the failure
        // comes from the query and not from the open.
        QVERIFY(f.open(QIODevice::WriteOnly)); // a zero-length file is an empty database
        f.close();
    }
    // The bytes are kept only for a regular file, so the folder and missing cases leave `before`
    // empty and skip the byte comparison.
    if (QFileInfo(path).isFile()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        before = f.readAll();
    }
    DataFilePath = path;
    bool ended = false;
    try {
        // The return value is not used; the call is expected to throw ProgramEnded before it
        // returns.
        PopRS(QStringLiteral("SELECT * FROM tblCGs"));
    } catch (const ProgramEnded& e) {
        ended = true;
        // Exit code 1 is what every failing read must carry.
        QCOMPARE(e.code, 1);
    }
    QVERIFY(ended);
    const QStringList texts = env.prompter.messageTexts();
    QCOMPARE(texts.size(), 1);
    // The message names the failing routine first, and at least two " - " separators must follow,
    // as in "Error in PopRS - code - text".
    QVERIFY2(texts.first().startsWith(QStringLiteral("Error in PopRS - ")), qPrintable(texts.first()));
    QVERIFY(texts.first().count(QStringLiteral(" - ")) >= 2);
    // Nothing was created or written.
    if (kind == "missing") QVERIFY(!QFileInfo::exists(path));
    if (kind == "junk" || kind == "empty") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
}

void TestDb::openingNeverCreatesTheFile()
{
    TestEnv env;
    CloseDataFile();
    // The folder "nope" does not exist, so creating the file would also need a directory; neither
    // may appear.
    DataFilePath = env.path(QStringLiteral("nope/kvb2.kvb"));
    QVERIFY_THROWS_EXCEPTION(DbError, EnsureDataFileOpen());
    QVERIFY(!QFileInfo::exists(DataFilePath));
    // A write to a missing file is reported and fails; it creates nothing either.
    env.prompter.records.clear();
    const bool ok = WriteData(QStringLiteral("Test"), [](Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblJournal (JDate, JEntry) VALUES (?, ?)"), {"2026-01-01", "x"});
    });
    QVERIFY(!ok);
    QVERIFY(!QFileInfo::exists(DataFilePath));
    QCOMPARE(env.prompter.messageTexts().size(), 1);
}

void TestDb::emptySelectIsEmpty()
{
    TestEnv env;
    // DbDate is used as the bound value, so the date is stored and searched in the same text form.
    QSqlQuery q = PopRS(QStringLiteral("SELECT * FROM tblJournal WHERE JDate = ?"), {DbDate(QDate(2026, 1, 1))});
    // No match still gives an active query whose first next() is false, rather than an error.
    QVERIFY(q.isActive());
    QVERIFY(!q.next());
}

void TestDb::writeSetsDataChangedEvenWhenNothingMatches()
{
    TestEnv env;
    // A fresh TestEnv starts with DataChanged false.
    QVERIFY(!DataChanged);
    QVERIFY(WriteData(QStringLiteral("Test"), [](Writer& w) {
        w.exec(QStringLiteral("DELETE FROM tblJournal WHERE JID = ?"), {12345});
        // Deleting an id that does not exist affects zero rows, and the write still succeeds.
        QCOMPARE(w.rowsAffected(), 0);
    }));
    // DataChanged is set by the write itself, not by the row count.
    QVERIFY(DataChanged);

    DataChanged = false;
    QVERIFY(WriteData(
        QStringLiteral("Scratch"),
        [](Writer& w) { w.exec(QStringLiteral("DELETE FROM tblJournalTemp")); }, MarksChange::No));
    QVERIFY(!DataChanged);
}

void TestDb::failedWriteRollsBackAndIsReported()
{
    TestEnv env;
    const bool ok = WriteData(QStringLiteral("SaveThing"), [](Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblJournal (JDate, JEntry) VALUES (?, ?)"), {"2026-01-01", "first"});
        // The second statement fails because the table does not exist, after the first has already
        // inserted a row.
        w.exec(QStringLiteral("INSERT INTO tblNoSuchTable VALUES (1)"));
    });
    QVERIFY(!ok);
    // DataChanged stays set even though the write failed and was undone.
    QVERIFY(DataChanged);
    const QStringList texts = env.prompter.messageTexts();
    QCOMPARE(texts.size(), 1);
    // The first argument to WriteData becomes the routine name in the error text.
    QVERIFY(texts.first().startsWith(QStringLiteral("Error in SaveThing - ")));
    QSqlQuery q = PopRS(QStringLiteral("SELECT COUNT(*) FROM tblJournal"));
    QVERIFY(q.next());
    // The count is zero only if both statements ran in one transaction that was rolled back as a
    // whole.
    QCOMPARE(q.value(0).toInt(), 0); // the first insert was rolled back
}

void TestDb::valuesAreBoundNotSpliced()
{
    TestEnv env;
    // The quote, semicolon and comment marker would end the statement if the value were pasted
    // into the SQL text.
    const QString nasty = QStringLiteral("x'); DROP TABLE tblJournal; --");
    QVERIFY(WriteData(QStringLiteral("Test"), [&](Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, ?, ?)"),
               {DbDate(QDate(2026, 3, 4)), QStringLiteral("O'Brien"), nasty});
    }));
    // The SELECT itself succeeding also shows that tblJournal was not dropped.
    QSqlQuery q = PopRS(QStringLiteral("SELECT JEntry, JCategory FROM tblJournal WHERE JCategory = ?"),
                        {QStringLiteral("o'brien")}); // NOCASE lookup
    QVERIFY(q.next());
    // The hostile text comes back exactly as written.
    QCOMPARE(q.value("JEntry").toString(), nasty);
}

void TestDb::dateAndMoneyForms_data()
{
    // For each text typed into a money field: whether it parses, the ten-thousandths stored, and
    // the plain text shown afterwards.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qlonglong>("stored");
    QTest::addColumn<QString>("plain");
    // Money keeps four decimal places, so 12 becomes 12 × 10000 = 120000.
    QTest::newRow("whole") << "12" << true << 120000LL << "12.00";
    QTest::newRow("cents") << "12.34" << true << 123400LL << "12.34";
    // Plain text shows at least two decimals and keeps all four when they are needed: 725 shows as
    // "0.0725", while 120000 shows as "12.00".
    QTest::newRow("four decimals") << "0.0725" << true << 725LL << "0.0725";
    // The currency sign and the grouping comma are dropped, and the trailing zero is padded:
    // 1234.50 × 10000 = 12345000.
    QTest::newRow("grouped with sign") << "$1,234.50" << true << 12345000LL << "1234.50";
    QTest::newRow("negative") << "-3.5" << true << -35000LL << "-3.50";
    // Five decimals cannot fit in four places, so this is refused rather than rounded.
    QTest::newRow("too many decimals") << "1.23456" << false << 0LL << "";
    QTest::newRow("words") << "ten" << false << 0LL << "";
    QTest::newRow("empty") << "" << false << 0LL << "";
}

void TestDb::dateAndMoneyForms()
{
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(qlonglong, stored);
    QFETCH(QString, plain);
    Money m = 0;
    QCOMPARE(ParseMoney(typed, &m), valid);
    // Refused input is not checked for the value left in m.
    if (!valid) return;
    QCOMPARE(m, stored);
    QCOMPARE(MoneyToPlainText(m), plain);
    // Dates round-trip through their stored text.
    QCOMPARE(DbDate(QDate(2007, 1, 5)).toString(), QStringLiteral("2007-01-05"));
    QCOMPARE(DateFromDb(QStringLiteral("2007-01-05")), QDate(2007, 1, 5));
    // An invalid QDate is stored as a null value, not as empty text.
    QVERIFY(DbDate(QDate()).isNull());
    // Stored date-times use a space between the date and the time, with seconds.
    QCOMPARE(DateTimeFromDb(QStringLiteral("2007-01-05 21:15:00")), QDateTime(QDate(2007, 1, 5), QTime(21, 15)));
}

void TestDb::moneyFromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qlonglong>("money");
    // 12.5 × 10000 = 125000.
    QTest::newRow("half") << 12.5 << true << 125000LL;
    // 0.1 + 0.2 is slightly above 0.3 in binary, yet the result rounds to exactly 3000.
    QTest::newRow("not exact in binary") << 0.1 + 0.2 << true << 3000LL;
    // 0.03125 × 10000 = 312.5, which rounds away from zero to 313; the negative row gives −313.
    QTest::newRow("half a place up") << 0.03125 << true << 313LL;
    QTest::newRow("half a place down") << -0.03125 << true << -313LL;
    // Values below half a ten-thousandth round to zero instead of being refused.
    QTest::newRow("tiny") << 1e-99 << true << 0LL;
    QTest::newRow("a million and a half") << 1500000.0 << true << 15000000000LL;
    // Scaled as a whole these lose their last places (…4784 and …5808).
    QTest::newRow("large with a half") << -922337203685477.5 << true << -9223372036854775000LL;
    // 922337203685477.5 × 10000 = 9223372036854775000, just below the largest 64-bit integer,
    // 9223372036854775807.
    QTest::newRow("largest with a fraction") << 922337203685477.5 << true << 9223372036854775000LL;
    // Exact ten-thousandths of this value need every digit: 5629499534213118750.
    QTest::newRow("large with an eighth") << 562949953421311.875 << true << 5629499534213118750LL;
    // 922337203685477.625 × 10000 = 9223372036854776250, which is past the 64-bit limit, so no
    // value is returned.
    QTest::newRow("one eighth past the largest") << 922337203685477.625 << false << 0LL;
    QTest::newRow("a quarter past the smallest") << -922337203685477.75 << false << 0LL;
    // 1e15 × 10000 = 1e19, which is also past the limit.
    QTest::newRow("1e15") << 1e15 << false << 0LL;
    QTest::newRow("1e308") << 1e308 << false << 0LL;
    // Infinities and NaN give no value rather than a clamped one.
    QTest::newRow("infinity") << -std::numeric_limits<double>::infinity() << false << 0LL;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false << 0LL;
}

// A stored number as ten-thousandths, exact to the last place Money keeps.
void TestDb::moneyFromDouble()
{
    QFETCH(double, value);
    QFETCH(bool, fits);
    QFETCH(qlonglong, money);
    const std::optional<Money> m = MoneyFromDouble(value);
    QCOMPARE(m.has_value(), fits);
    // The stored value is compared only when a result was expected.
    if (fits) QCOMPARE(*m, money);
}

void TestDb::dayRowReplacedInOneTransaction()
{
    TestEnv env;
    // Each call deletes and re-inserts the row for the same day in one write, so a failure between
    // the two steps cannot leave the day empty.
    auto setDay = [](int cg, int split) {
        return WriteData(QStringLiteral("SetDayCaregiver"), [&](Writer& w) {
            w.exec(QStringLiteral("DELETE FROM tblCGSchedule WHERE date = ?"), {DbDate(QDate(2026, 2, 1))});
            w.exec(QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES (?, ?, ?)"),
                   {DbDate(QDate(2026, 2, 1)), cg, split});
        });
    };
    QVERIFY(setDay(1, 96));
    // The second call replaces the first row; the final SELECT finds only one row.
    QVERIFY(setDay(3, 40));
    // An insert the table refuses leaves the old row in place.
    QVERIFY(!setDay(3, 400));
    QSqlQuery q = PopRS(QStringLiteral("SELECT CG, CG1SplitTime FROM tblCGSchedule"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 3);
    QCOMPARE(q.value(1).toInt(), 40);
    QVERIFY(!q.next());
}

// Rows copied from the first edition hold -1 for true.
void TestDb::eventAlarmsTakeAnyNonZeroAsTrue()
{
    TestEnv env;
    QVERIFY(WriteData(QStringLiteral("test"), [](Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, AlarmYN) VALUES "
                              "('a', 'off', 0), ('b', 'on', 1), ('c', 'on earlier', -1)"));
    }));
    // qryEventAlarms is expected to list only the rows whose AlarmYN is non-zero, so 'a' is left
    // out.
    QSqlQuery q = PopRS(QStringLiteral("SELECT EventName FROM qryEventAlarms ORDER BY EventName"));
    QStringList names;
    while (q.next()) names << q.value(0).toString();
    QCOMPARE(names, (QStringList{"on", "on earlier"}));
}

// A restored file may hold a yes/no value of another form: each screen reads it
// as the queries that filter on it do, so a to-do item listed under "completed"
// is also ticked.
void TestDb::yesNoValuesReadAsTheQueriesTakeThem()
{
    TestEnv env;
    QVERIFY(WriteData(QStringLiteral("test"), [](Writer& w) {
        // The eight rows cover integers, fractions of either sign, text, a blob and a very large
        // real.
        w.exec(QStringLiteral("INSERT INTO tblToDoList (Name, completed) VALUES ('zero', 0), ('one', 1), "
                              "('minus one', -1), ('a fraction', 0.4), ('minus a fraction', -0.4), "
                              "('a text', 'yes'), ('a blob', x'00'), ('a large real', 1e300)"));
    }));
    QSqlQuery q = PopRS(QStringLiteral("SELECT Name, completed, completed <> 0 FROM tblToDoList"));
    int rows = 0;
    while (q.next()) {
        ++rows;
        // For each row, BoolFromDb on the stored value must match SQLite's own `completed <> 0`,
        // whatever storage class the value has.
        QVERIFY2(BoolFromDb(q.value(1)) == (q.value(2).toLongLong() != 0), qPrintable(q.value(0).toString()));
    }
    QCOMPARE(rows, 8);
    // A null value reads as false.
    QVERIFY(!BoolFromDb(QVariant()));
}

namespace {
// The character lies beyond U+FFFF, so QString holds it as two UTF-16 units: a high surrogate,
// then a low one.
const QString Emoji = QStringLiteral("\U0001F600");
const QChar HighHalf = Emoji.at(0);
const QChar LowHalf = Emoji.at(1);
} // namespace

void TestDb::writesStoreOnlyWhatARestoreTakes_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    // `read` returns one text per row; the test expects exactly one row when the write is
    // accepted.
    QTest::addColumn<QString>("read");       // what the write left, as one text
    // `stored` is the expected text of that row; `refusal` is the expected message text, empty
    // when the write should succeed.
    QTest::addColumn<QString>("stored");     // empty: the write is refused
    QTest::addColumn<QString>("refusal");
    const QString toDo =
        QStringLiteral("INSERT INTO tblToDoList (Name, duedate, Priority, notes, completed) VALUES (?, ?, ?, ?, ?)");
    // Concatenating with `||` gives NULL if any of the three columns is NULL, so every row built
    // by `item` gives non-null values.
    const QString readToDo = QStringLiteral("SELECT Name || '|' || duedate || '|' || notes FROM tblToDoList");
    auto item = [](const QVariant& name, const QVariant& due = QStringLiteral("2026-12-20"),
                   const QVariant& notes = QStringLiteral(" ")) {
        // Priority is always a no-break space, and completed is always 0; only the name, due date
        // and notes vary.
        return QVariantList{name, due, QStringLiteral("\u00A0"), notes, 0};
    };
    // 32767 units, which matches the category bound stated in a refusal message below.
    const QString longName = QString(32767, QLatin1Char('n'));

    // A half of a character is dropped from every text, bounded or not: the data
    // file would keep it as bytes that are no text, and no backup would go.
    QTest::newRow("a name ending in a lone first half")
        << toDo << item(QStringLiteral("Call ") + Emoji + HighHalf) << readToDo
        << QStringLiteral("Call ") + Emoji + QStringLiteral("|2026-12-20| ") << QString();
    QTest::newRow("notes with lone halves of both kinds")
        << toDo << item(QStringLiteral("x"), QStringLiteral("2026-12-20"), QString(LowHalf) + "a" + HighHalf + "b")
        << readToDo << QStringLiteral("x|2026-12-20|ab") << QString();
    // The input is 32767 units long; once the lone half is dropped, 32766 'n' remain, and the row
    // is accepted.
    QTest::newRow("a name at its bound ending in a lone half")
        << toDo << item(longName.chopped(1) + HighHalf) << readToDo
        << longName.chopped(1) + QStringLiteral("|2026-12-20| ") << QString();
    QTest::newRow("a contact's cell phone cut through an emoji")
        << QStringLiteral("INSERT INTO tblAddressBook (keystring, firstname, cellphone) VALUES (?, ?, ?)")
        << QVariantList{QStringLiteral("101010"), QStringLiteral("Ann"), Emoji.repeated(16383) + HighHalf}
        << QStringLiteral("SELECT cellphone FROM tblAddressBook") << Emoji.repeated(16383) << QString();
    // The inserts that add a row only where none has its key.
    const QString event = QStringLiteral(
        "INSERT INTO tblEvents (EventID, EventName, eventdate, AlarmDateTime, AlarmYN, alarmonly, publicevent, "
        "EventNotes) SELECT ?, ?, ?, ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM tblEvents WHERE EventID = ?)");
    const QString readEvent = QStringLiteral("SELECT EventName FROM tblEvents");
    auto eventRow = [](const QString& name, const QVariant& day) {
        // The null QString values go to AlarmDateTime and EventNotes; `day` fills eventdate.
        return QVariantList{QStringLiteral("e1"), name, day, QVariant(QMetaType(QMetaType::QString)), 0, 0, 1,
                            QVariant(QMetaType(QMetaType::QString)), QStringLiteral("e1")};
    };
    // 65543 units is one more than the 65,542 named in the refusal message.
    const QString pastEventBound = QString(65543, QLatin1Char('&'));
    QTest::newRow("an event's name at its bound")
        << event << eventRow(pastEventBound.chopped(1), QStringLiteral("2026-12-20")) << readEvent
        << pastEventBound.chopped(1) << QString();
    QTest::newRow("an event's name past its bound")
        << event << eventRow(pastEventBound, QStringLiteral("2026-12-20")) << readEvent << QString()
        << QStringLiteral("Kestrava would then hold 1 calendar event whose name is longer than the 65,542 "
                          "characters Kestrava keeps there, and no backup of it could be restored.  Nothing was "
                          "saved.");
    // A free alarm's message has no bound; its identifier is held as any.
    QTest::newRow("a free alarm's long message")
        << event << eventRow(pastEventBound, QVariant(QMetaType(QMetaType::QString))) << readEvent << pastEventBound
        << QString();
    QTest::newRow("an event whose message is cut through a character")
        << event << eventRow(QStringLiteral("Swim") + LowHalf, QVariant(QMetaType(QMetaType::QString))) << readEvent
        << QStringLiteral("Swim") << QString();
    // An update's new value is held to its column; its condition is not a value.
    QTest::newRow("a category renamed past its bound")
        << QStringLiteral("UPDATE tblJournal SET JCategory = ? WHERE JCategory = ?")
        << QVariantList{longName + QLatin1Char('n'), QStringLiteral("General")}
        << QStringLiteral("SELECT JCategory FROM tblJournal") << QString()
        << QStringLiteral("Kestrava would then hold 1 journal entry whose category is longer than the 32,767 "
                          "characters Kestrava keeps there, and no backup of it could be restored.  Nothing was "
                          "saved.");
    QTest::newRow("a condition of any length")
        << QStringLiteral("UPDATE tblJournal SET JCategory = ? WHERE JCategory = ?")
        << QVariantList{QStringLiteral("Court"), longName + longName}
        << QStringLiteral("SELECT JCategory FROM tblJournal") << QStringLiteral("General") << QString();
    // Days and numbers in the forms the screens read back.
    QTest::newRow("a due date in the year 50")
        << toDo << item(QStringLiteral("x"), QStringLiteral("0050-06-01")) << readToDo << QString()
        << QStringLiteral("Kestrava would then hold 1 to-do item whose due date is no day Kestrava can show, and no "
                          "backup of it could be restored.  Nothing was saved.");
    QTest::newRow("a schedule day of a five-digit year")
        << QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES (?, ?, ?)")
        << QVariantList{QStringLiteral("10000-01-01"), 1, 96} << QStringLiteral("SELECT date FROM tblCGSchedule")
        << QString()
        << QStringLiteral("Kestrava would then hold 1 day of the parenting time schedule whose date is no day "
                          "Kestrava can show, and no backup of it could be restored.  Nothing was saved.");
    QTest::newRow("a split time between quarter hours")
        << QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES (?, ?, ?)")
        << QVariantList{QStringLiteral("2026-12-20"), 3, 48.5} << QStringLiteral("SELECT date FROM tblCGSchedule")
        << QString()
        << QStringLiteral("Kestrava would then hold 1 day of the parenting time schedule whose caregiver or time is "
                          "not a whole number, and no backup of it could be restored.  Nothing was saved.");
}

// Whatever a write stores, a backup can restore: the writer drops the halves of
// characters that lost their other half, and refuses a value its column's rule
// does not take, with the old rows kept.
void TestDb::writesStoreOnlyWhatARestoreTakes()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(QString, read);
    QFETCH(QString, stored);
    QFETCH(QString, refusal);
    TestEnv env;
    // A row of each kind an update may change, written first in a write of its own.
    QVERIFY(WriteData(QStringLiteral("Before"), [](Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, ?, ?)"),
               {QStringLiteral("2026-12-01"), QStringLiteral("General"), QStringLiteral("x")});
    }));
    const bool ok = WriteData(QStringLiteral("SaveThing"), [&](Writer& w) {
        // A row written before the refused one in the same write goes with it.
        w.exec(QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES (?, ?, ?)"),
               {QStringLiteral("2026-12-20"), QStringLiteral("Lunch"), 5});
        w.exec(sql, values);
    });
    // The read runs whatever the outcome, so both branches can check what is left in the file.
    QSqlQuery q = PopRS(read);
    const QStringList all = [&] {
        QStringList r;
        while (q.next()) r << q.value(0).toString();
        return r;
    }();
    QSqlQuery expenses = PopRS(QStringLiteral("SELECT COUNT(*) FROM tblExpenses"));
    QVERIFY(expenses.next());
    if (refusal.isEmpty()) {
        // On failure, the first 500 characters of any prompts are shown, so long values do not
        // flood the log.
        QVERIFY2(ok, qPrintable(env.prompter.messageTexts().join(QLatin1Char('\n')).left(500)));
        QCOMPARE(all.size(), 1);
        // Checking the length separately makes a dropped or kept half show up as a one-unit
        // difference.
        QCOMPARE(all.first().size(), stored.size());
        QCOMPARE(all.first(), stored);
        // The expense row written earlier in the same write is kept when the write succeeds.
        QCOMPARE(expenses.value(0).toInt(), 1);
        // And so the backup goes.
        QVERIFY(CompactAndZipDB(env.path(QStringLiteral("b.kvz"))));
        QCOMPARE(env.prompter.messageTexts(), QStringList());
    } else {
        QVERIFY(!ok);
        // There must be exactly one prompt: the write's name, a code, then the refusal text.
        QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("Error in SaveThing - 19 - ") + refusal});
        // The earlier expense insert is undone together with the refused statement.
        QCOMPARE(expenses.value(0).toInt(), 0);
        // An update's old value stays.
        if (sql.startsWith(QLatin1String("UPDATE"))) QCOMPARE(all, QStringList{QStringLiteral("General")});
        else QCOMPARE(all, QStringList());
    }
}

// Generates main(), which runs every private slot of TestDb.
QTEST_MAIN(TestDb)
#include "tst_db.moc"

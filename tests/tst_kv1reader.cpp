// The first edition's file reader: the test-only Jet writer checked with mdbtools'
// own programs, the reader program on written files (types, memo lengths, dates,
// money, nulls, non-ASCII text), bad files, the limits the program puts on the
// reader, and the strict parsing of its output.
#include "fakes.h"
#include "requires.h"
#include "jetwriter.h"

#include "backup/KV1Source.h"
#include "core/sharedstate.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <sys/stat.h>

using namespace kv;
using namespace kv::test;

namespace {

// Writes Kestrava 1 files in Jet 4 form with the test writer, checks them with the mdbtools
// programs, and then reads them back through HelperSource, which runs a reader program and turns
// its output into a typed KV1Table. Every failure the reader reports comes back as a KV1Error
// whose number the tests match. The limit tests swap the reader for small shell scripts and use
// tight HelperSource::Limits. The parser tests feed byte strings to ParseKV1Output directly. The
// last test sets the shared KV1DataPath and checks what PopKV1RS shows through the TestEnv's fake
// prompter.
QString Run(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    // Waits at most 30 seconds and then reads whatever standard output is buffered, so a hung tool
    // shows up as a failed comparison instead of a stalled test run.
    p.waitForFinished(30000);
    if (exitCode) *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Values that try every corner of the format.
const QString LongMemo = QString(20000, QLatin1Char('m')) + QStringLiteral("\u00e4nd \u2713");
const QString ChainedMemo = [] {
    QString s;
    // Each line is a few characters and carries two non-ASCII letters and a CR LF pair, and the
    // loop runs until the text has at least 100000 characters, so the value has to be stored as a
    // chain of pages.
    for (int i = 0; s.size() < 100000; ++i) s += QStringLiteral("Line %1 \u00fc\u20ac\r\n").arg(i);
    return s;
}();

JetTable SampleNotes()
{
    JetTable t = KV1NotesTable();
    // The seven rows cover an inline text with quotes and a comma, a 1500-character memo,
    // LongMemo, ChainedMemo, an empty string next to a 2500 date, a row whose two values are both
    // null, and CJK text with a snowman; the readers' tests index these rows by position.
    t.rows << QVariantList{QStringLiteral("Short note, \"quoted\", with a comma"), QDate(2003, 4, 5)}
           << QVariantList{QString(1500, QLatin1Char('s')), QDateTime(QDate(1850, 3, 4), QTime(10, 20, 30))}
           << QVariantList{LongMemo, QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59))}
           << QVariantList{ChainedMemo, QDateTime(QDate(1899, 12, 29), QTime(6, 0))}
           << QVariantList{QString(), QDate(2500, 1, 1)}
           << QVariantList{QVariant(), QVariant()}
           << QVariantList{QStringLiteral("\u65e5\u672c \u2603 \u00c4rger"), QDate(1900, 1, 1)};
    return t;
}

JetTable SampleExpenses()
{
    JetTable t = KV1ExpensesTable();
    // Amounts are money in ten-thousandths, so 459900 is 45.99 and -12345 is -1.2345, as
    // mdb-export prints them; the third row is the largest qint64 and checks that no precision is
    // lost.
    t.rows << QVariantList{QStringLiteral("Shoes"), qint64(459900), QDate(2004, 1, 2)}
           << QVariantList{QStringLiteral("Refund"), qint64(-12345), QDate(2004, 1, 3)}
           << QVariantList{QStringLiteral("Huge"), qint64(Q_INT64_C(9223372036854775807)), QDate(2004, 1, 4)}
           << QVariantList{QStringLiteral("Cent"), qint64(100), QDate(2004, 1, 5)};
    return t;
}

QString WriteSample(const TestEnv& env, const QString& name = QStringLiteral("KVB.kvb"))
{
    JetFile f;
    f.addTable(SampleNotes());
    f.addTable(SampleExpenses());
    JetTable ev = KV1EventsTable();
    // The event's text holds a literal double ampersand, which must survive both mdbtools and the
    // reader unchanged.
    ev.rows << QVariantList{QStringLiteral("1213200375233"), QStringLiteral("Party && cake"), QDate(2003, 12, 13),
                            true, false, QStringLiteral("notes"),
                            QDateTime(QDate(2003, 12, 13), QTime(7, 52, 33)), false};
    f.addTable(ev);
    f.addTable(KV1Caregivers({{QStringLiteral("Ann"), 1}, {QStringLiteral("Bob"), 200}}));
    // The to-do table gets no rows, which gives emptyTableGivesColumnsAndNoRows a table with only
    // a header.
    f.addTable(KV1ToDoTable());
    const QString path = env.path(name);
    // qFatal stops the whole test binary, because no test that uses the sample file can mean
    // anything without it.
    if (!f.write(path)) qFatal("cannot write the sample file");
    return path;
}

QString WriteScript(const TestEnv& env, const QString& name, const QByteArray& body)
{
    const QString path = env.path(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n" + body + "\n");
    f.close();
    // Owner read, write and execute are set so the file can be started directly as a program
    // through its sh first line.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

} // namespace

class TestKV1Reader : public QObject {
    Q_OBJECT
private slots:
    // What the checks below lean on, named by package when it is missing.
    void initTestCase()
    {
        KV_REQUIRE_TOOL("mdb-ver", "mdbtools");
        KV_REQUIRE_TOOL("mdb-tables", "mdbtools");
        KV_REQUIRE_TOOL("mdb-export", "mdbtools");
    }
    void writtenFileReadsWithMdbTools();
    void readerGivesEveryValueTyped();
    void readerKeepsLongMemosWhole();
    void readerFindsTablesWithoutRegardToCase();
    void emptyTableGivesColumnsAndNoRows();
    void pathWithBlanksAndQuotes();
    void badFiles_data();
    void badFiles();
    void readerLimits_data();
    void readerLimits();
    void parserRefusesMalformedOutput_data();
    void parserRefusesMalformedOutput();
    void popKV1RSReportsAndTheProgramGoesOn();
};

void TestKV1Reader::writtenFileReadsWithMdbTools()
{
    TestEnv env;
    const QString file = WriteSample(env);
    int code = -1;
    // mdb-ver prints the Jet version of the file, and the writer is expected to produce JET4.
    QCOMPARE(Run(QStringLiteral("mdb-ver"), {file}).trimmed(), QStringLiteral("JET4"));
    // With -1, mdb-tables prints one name per line; the list must keep the order in which
    // WriteSample added the tables.
    const QStringList tables = Run(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), file}, &code).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(code, 0);
    QCOMPARE(tables, (QStringList{"tblNotes", "tblExpenses", "tblEvents", "tblCaregivers", "tblToDoList"}));

    const QString expenses = Run(QStringLiteral("mdb-export"), {file, QStringLiteral("tblExpenses")}, &code);
    QCOMPARE(code, 0);
    const QStringList lines = expenses.split('\n', Qt::SkipEmptyParts);
    // Five lines are the header plus the four expense rows; the header uses the lowercase column
    // names the writer stores.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], QStringLiteral("expdescription,expamount,expdate"));
    QVERIFY2(lines[1].startsWith(QStringLiteral("\"Shoes\",45.99")), qPrintable(lines[1]));
    QVERIFY2(lines[2].startsWith(QStringLiteral("\"Refund\",-1.2345")), qPrintable(lines[2]));

    const QString notes = Run(QStringLiteral("mdb-export"), {QStringLiteral("-b"), QStringLiteral("strip"), file,
                                                             QStringLiteral("tblNotes")}, &code);
    QCOMPARE(code, 0);
    // The CSV output doubles each inner quote, so the note's two quoted words appear wrapped in
    // doubled quotes.
    QVERIFY(notes.contains(QStringLiteral("\"Short note, \"\"quoted\"\", with a comma\"")));
    QVERIFY(notes.contains(QStringLiteral("\u65e5\u672c \u2603 \u00c4rger")));
    QVERIFY(notes.contains(QString(1500, QLatin1Char('s'))));
    const QString events = Run(QStringLiteral("mdb-export"), {file, QStringLiteral("tblEvents")}, &code);
    QVERIFY(events.contains(QStringLiteral("\"1213200375233\",\"Party && cake\"")));
}

void TestKV1Reader::readerGivesEveryValueTyped()
{
    TestEnv env;
    HelperSource src(WriteSample(env));

    const KV1Table notes = src.readTable(QStringLiteral("tblNotes"));
    QCOMPARE(notes.columns, (QStringList{"notes", "notedate"}));
    QCOMPARE(notes.types, (QList<KV1Type>{KV1Type::Text, KV1Type::Date}));
    QCOMPARE(notes.rows.size(), 7);
    // Dates come from the raw day number: before 1900, before the day count's
    // start, and far past 2038, with their times.
    QCOMPARE(notes.rows[0][1].toDateTime(), QDateTime(QDate(2003, 4, 5), QTime(0, 0), Qt::UTC));
    QCOMPARE(notes.rows[1][1].toDateTime(), QDateTime(QDate(1850, 3, 4), QTime(10, 20, 30), Qt::UTC));
    QCOMPARE(notes.rows[2][1].toDateTime(), QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59), Qt::UTC));
    QCOMPARE(notes.rows[3][1].toDateTime(), QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC));
    // Only the date part is compared for the year 2500 row.
    QCOMPARE(notes.rows[4][1].toDateTime().date(), QDate(2500, 1, 1));
    // The empty text is not a null; a null is a null.
    QVERIFY(!notes.rows[4][0].isNull());
    QCOMPARE(notes.rows[4][0].toString(), QString());
    QVERIFY(notes.rows[5][0].isNull());
    QVERIFY(notes.rows[5][1].isNull());
    QCOMPARE(notes.rows[6][0].toString(), QStringLiteral("\u65e5\u672c \u2603 \u00c4rger"));
    QCOMPARE(notes.rows[0][0].toString(), QStringLiteral("Short note, \"quoted\", with a comma"));

    const KV1Table exp = src.readTable(QStringLiteral("tblExpenses"));
    // Money keeps its scaled integer form through the reader: 459900 reads back as 459900, not as
    // 45.99.
    QCOMPARE(exp.types[1], KV1Type::Money);
    QCOMPARE(exp.rows[0][1].toLongLong(), 459900);
    QCOMPARE(exp.rows[1][1].toLongLong(), -12345);
    QCOMPARE(exp.rows[2][1].toLongLong(), Q_INT64_C(9223372036854775807));

    const KV1Table ev = src.readTable(QStringLiteral("tblEvents"));
    // Event columns are looked up by name through column(), so the test does not depend on where
    // each column sits in the table.
    QCOMPARE(ev.types[ev.column(QStringLiteral("AlarmYN"))], KV1Type::Bool);
    const QVariantList& e = ev.rows[0];
    QCOMPARE(e[ev.column(QStringLiteral("AlarmYN"))], QVariant(true));
    QCOMPARE(e[ev.column(QStringLiteral("publicevent"))], QVariant(false));
    QCOMPARE(e[ev.column(QStringLiteral("EventName"))].toString(), QStringLiteral("Party && cake"));
    QCOMPARE(e[ev.column(QStringLiteral("AlarmDateTime"))].toDateTime().time(), QTime(7, 52, 33));

    const KV1Table cg = src.readTable(QStringLiteral("tblCaregivers"));
    QCOMPARE(cg.types[1], KV1Type::Int);
    QCOMPARE(cg.rows[1][1].toLongLong(), 200);
}

void TestKV1Reader::readerKeepsLongMemosWhole()
{
    // Inline, one long-value row, and a chain of pages; the longest is far past
    // libmdb's default bind size, which would cut it silently.
    TestEnv env;
    const KV1Table notes = HelperSource(WriteSample(env)).readTable(QStringLiteral("tblNotes"));
    QCOMPARE(notes.rows[1][0].toString(), QString(1500, QLatin1Char('s')));
    QCOMPARE(notes.rows[2][0].toString(), LongMemo);
    // Comparing sizes first gives a short failure message when the chain is cut, before the full
    // 100000-character comparison.
    QCOMPARE(notes.rows[3][0].toString().size(), ChainedMemo.size());
    QCOMPARE(notes.rows[3][0].toString(), ChainedMemo);
}

void TestKV1Reader::readerFindsTablesWithoutRegardToCase()
{
    TestEnv env;
    const KV1Table t = HelperSource(WriteSample(env)).readTable(QStringLiteral("TBLEXPENSES"));
    QCOMPARE(t.rows.size(), 4);
    // column() also matches names without regard to case, and it gives -1 for a name the table
    // lacks.
    QCOMPARE(t.column(QStringLiteral("EXPAMOUNT")), 1);
    QCOMPARE(t.column(QStringLiteral("nothere")), -1);
}

void TestKV1Reader::emptyTableGivesColumnsAndNoRows()
{
    TestEnv env;
    const KV1Table t = HelperSource(WriteSample(env)).readTable(QStringLiteral("tblToDoList"));
    // The to-do table's five columns are still reported even though it has no rows.
    QCOMPARE(t.columns.size(), 5);
    QVERIFY(t.rows.isEmpty());
}

void TestKV1Reader::pathWithBlanksAndQuotes()
{
    TestEnv env;
    // The folder name holds quotes, a semicolon, $( ) and an apostrophe, so the path reaches the
    // reader as one argument only if none of them is treated as shell syntax.
    QDir(env.dir()).mkpath(QStringLiteral("My \"old\" data; $(x) 'here'"));
    const QString file = WriteSample(env, QStringLiteral("My \"old\" data; $(x) 'here'/K V B's \"1\".kvb"));
    QCOMPARE(HelperSource(file).readTable(QStringLiteral("tblExpenses")).rows.size(), 4);
    try {
        // Adding " x" names a file that does not exist; error number 3 is the same one PopKV1RS
        // shows as "cannot be opened".
        HelperSource(file + QStringLiteral(" x")).readTable(QStringLiteral("tblExpenses"));
        QFAIL("a missing file was read");
    } catch (const KV1Error& e) {
        QCOMPARE(e.number, QStringLiteral("3"));
    }
}

void TestKV1Reader::badFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("numbers");  // any of these
    QTest::addColumn<QString>("says");         // what the message must say, where it is one
    // In each row, numbers lists the error numbers that are accepted, and says must appear in the
    // description; an empty says matches any description.
    QTest::newRow("not a Jet file") << "text" << QStringList{"5"} << "not a Kestrava 1 data file";
    QTest::newRow("0 bytes") << "empty" << QStringList{"5"} << "not a Kestrava 1 data file";
    QTest::newRow("a folder") << "folder" << QStringList{"4"} << "The path names a folder";
    QTest::newRow("a pipe") << "fifo" << QStringList{"8"} << "does not name a regular file";
    QTest::newRow("a device") << "device" << QStringList{"8"} << "does not name a regular file";
    QTest::newRow("missing table") << "notable" << QStringList{"6"} << "has no table tblNothing";
    QTest::newRow("a memo of 4 MiB") << "hugememo" << QStringList{"9"}
                                     << "The table tblNotes of the Kestrava 1 data file holds a value too large "
                                        "to import";
    // Damaged files can fail at different steps depending on where the damage falls, so these rows
    // accept several numbers.
    QTest::newRow("truncated") << "truncated" << QStringList{"5", "6", "7"} << "";
    QTest::newRow("truncated in the data") << "cut" << QStringList{"7"} << "is damaged";
    QTest::newRow("random bytes with a Jet header") << "random" << QStringList{"5", "6", "7", "94"} << "";
    QTest::newRow("random pages inside") << "scrambled" << QStringList{"5", "6", "7", "94"} << "";
}

void TestKV1Reader::badFiles()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, numbers);
    QFETCH(QString, says);
    TestEnv env;
    const QString good = WriteSample(env);
    QFile in(good);
    in.open(QIODevice::ReadOnly);
    const QByteArray bytes = in.readAll();
    const QString bad = env.path(QStringLiteral("bad.kvb"));
    QByteArray content;
    QString table = QStringLiteral("tblNotes");
    // A fixed seed of 17 gives the same random bytes on every run, so a failure can be repeated.
    QRandomGenerator rng(17);
    auto random = [&rng](int n) {
        QByteArray r(n, '\0');
        for (char& c : r) c = char(rng.bounded(256));
        return r;
    };
    if (kind == QLatin1String("text")) content = QByteArray("Name,Date\nAnn,2003-01-01\n").repeated(200);
    else if (kind == QLatin1String("truncated")) content = bytes.left(3 * 4096);
    else if (kind == QLatin1String("cut")) content = bytes.left(bytes.size() - 20 * 4096);
    else if (kind == QLatin1String("random")) content = bytes.left(4096) + random(64 * 4096);
    else if (kind == QLatin1String("scrambled")) content = bytes.left(3 * 4096) + random(4 * 4096) + bytes.mid(7 * 4096);
    else if (kind == QLatin1String("empty")) content.clear();
    else content = bytes;
    if (kind == QLatin1String("notable")) table = QStringLiteral("tblNothing");
    if (kind == QLatin1String("hugememo")) {
        // One note just past what the reader takes whole, among short ones.
        JetFile f;
        JetTable notes = KV1NotesTable();
        notes.rows << QVariantList{QStringLiteral("short"), QDate(2003, 4, 5)}
                   << QVariantList{QString(4 << 20, QLatin1Char('m')), QDate(2003, 4, 6)};
        f.addTable(notes);
        content = f.build();
    }
    QString path = bad;
    if (kind == QLatin1String("folder")) {
        // For folder, fifo and device, nothing is written: the path itself is what makes the row
        // bad.
        QDir(env.dir()).mkdir(QStringLiteral("bad.kvb"));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(bad).constData(), 0600), 0);
    } else if (kind == QLatin1String("device")) {
        path = QStringLiteral("/dev/null");
    } else {
        QFile out(bad);
        out.open(QIODevice::WriteOnly);
        out.write(content);
    }
    try {
        const KV1Table t = HelperSource(path).readTable(table);
        // Any success is a failure of the test, and the message reports how many rows were read.
        QFAIL(qPrintable(QStringLiteral("read %1 rows from a bad file").arg(t.rows.size())));
    } catch (const KV1Error& e) {
        QVERIFY2(numbers.contains(e.number), qPrintable(e.number + QStringLiteral(" - ") + e.description));
        // Every error must carry a description, whatever its number.
        QVERIFY(!e.description.isEmpty());
        QVERIFY2(e.description.contains(says), qPrintable(e.description));
    }
}

void TestKV1Reader::readerLimits_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("number");
    // Each script stands in for the reader. sleep runs far past the 1500 limit given below, and
    // yes writes without end, so these rows expect 92 and 93.
    QTest::newRow("hangs") << QByteArray("exec sleep 30") << "92";
    QTest::newRow("floods") << QByteArray("exec yes KV1R") << "93";
    // The shell sends SEGV to itself, so the reader dies from a signal (number 94) instead of
    // exiting with a code.
    QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << "94";
    // A plain nonzero exit is reported with the exit code itself as the number.
    QTest::newRow("fails") << QByteArray("exit 42") << "42";
    QTest::newRow("garbage") << QByteArray("echo hello") << "95";
    // This output starts well, with a header, one text column and a row, but it has no E line, so
    // it counts as malformed (95), like the echo row.
    QTest::newRow("cut short") << QByteArray("printf 'KV1R 1\\nC 1\\nS 1:a\\nR\\nS3:abc\\n'") << "95";
    QTest::newRow("cannot start") << QByteArray() << "91";
}

void TestKV1Reader::readerLimits()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, number);
    TestEnv env;
    // An empty script means the helper path names a program that does not exist, which is the
    // cannot-start case, 91.
    const QString helper = script.isEmpty() ? env.path(QStringLiteral("missing-reader"))
                                            : WriteScript(env, QStringLiteral("reader.sh"), script);
    // any.kvb is never created; the fake readers never open it, so only the reader's own behaviour
    // is tested.
    HelperSource src(env.path(QStringLiteral("any.kvb")), helper, HelperSource::Limits{1500, 1 << 20});
    try {
        src.readTable(QStringLiteral("tblNotes"));
        QFAIL("the reader's failure was not noticed");
    } catch (const KV1Error& e) {
        QCOMPARE(e.number, number);
    }
}

void TestKV1Reader::parserRefusesMalformedOutput_data()
{
    QTest::addColumn<QByteArray>("output");
    // The header is KV1R 1, then C with the column count, then one line per column giving its type
    // letter, the name's length and the name. Each row starts with R and has one field per column,
    // and E gives the row count.
    const QByteArray head = "KV1R 1\nC 2\nS 1:a\nI 1:b\n";
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("other header") << QByteArray("KV1R 2\nC 1\nS 1:a\nE 0\n");
    QTest::newRow("no columns") << QByteArray("KV1R 1\nC 0\nE 0\n");
    QTest::newRow("unknown type") << QByteArray("KV1R 1\nC 1\nQ 1:a\nE 0\n");
    QTest::newRow("name past the end") << QByteArray("KV1R 1\nC 1\nS 9:a\nE 0\n");
    QTest::newRow("no end") << head + "R\nS1:x\nI5\n";
    QTest::newRow("count differs") << head + "R\nS1:x\nI5\nE 2\n";
    QTest::newRow("after the end") << head + "E 0\nR\n";
    QTest::newRow("missing field") << head + "R\nS1:x\nE 1\n";
    QTest::newRow("text length past the end") << head + "R\nS99:x\nI5\nE 1\n";
    // A text field's length counts bytes, so S3 with a single x takes the newline and the I5 line
    // into the text, which leaves the row short of a field.
    QTest::newRow("text shorter than said") << head + "R\nS3:x\nI5\nE 1\n";
    QTest::newRow("negative length") << head + "R\nS-1:\nI5\nE 1\n";
    QTest::newRow("bad UTF-8") << head + "R\nS2:\xc3\x28\nI5\nE 1\n";
    QTest::newRow("wrong type") << head + "R\nS1:x\nM5\nE 1\n";
    QTest::newRow("leading zero") << head + "R\nS1:x\nI05\nE 1\n";
    QTest::newRow("minus zero") << head + "R\nS1:x\nI-0\nE 1\n";
    QTest::newRow("integer too long") << head + "R\nS1:x\nI99999999999999999999\nE 1\n";
    QTest::newRow("blank in number") << head + "R\nS1:x\nI 5\nE 1\n";
    // The date is well formed but does not exist, because February has no 30th day.
    QTest::newRow("no date") << QByteArray("KV1R 1\nC 1\nD 1:d\nR\nD2021-02-30 00:00:00\nE 1\n");
    QTest::newRow("date with letters") << QByteArray("KV1R 1\nC 1\nD 1:d\nR\nDtomorrow at noon!!\nE 1\n");
    // A yes/no column does not accept N as null.
    QTest::newRow("null yes/no") << QByteArray("KV1R 1\nC 1\nB 1:b\nR\nN\nE 1\n");
    QTest::newRow("other type with a value") << QByteArray("KV1R 1\nC 1\nX 1:o\nR\nS1:x\nE 1\n");
    QTest::newRow("not a number") << QByteArray("KV1R 1\nC 1\nF 1:f\nR\nFnan\nE 1\n");
}

void TestKV1Reader::parserRefusesMalformedOutput()
{
    QFETCH(QByteArray, output);
    KV1Table t;
    QString reason;
    // Every refusal must give a reason, so that the user sees why the import stopped.
    QVERIFY(!ParseKV1Output(output, &t, &reason));
    QVERIFY(!reason.isEmpty());

    // The well-formed neighbour parses.
    const QByteArray good = "KV1R 1\nC 3\nS 1:a\nI 1:b\nD 1:d\nR\nS3:x\ny\nI-5\nD1850-01-02 03:04:05\nR\nN\nN\nN\nE 2\n";
    // The same t and reason are reused after the failed parse above, so a success here also shows
    // that an earlier failure leaves nothing that blocks the next parse.
    QVERIFY(ParseKV1Output(good, &t, &reason));
    QCOMPARE(t.rows.size(), 2);
    QCOMPARE(t.rows[0][0].toString(), QStringLiteral("x\ny"));
    QCOMPARE(t.rows[0][1].toLongLong(), -5);
}

void TestKV1Reader::popKV1RSReportsAndTheProgramGoesOn()
{
    TestEnv env;
    KV1DataPath = env.path(QStringLiteral("missing.kvb"));
    QVERIFY(!PopKV1RS(QStringLiteral("tblNotes")).has_value());
    // A failed read shows one message and returns nothing, and it does not end the program.
    QCOMPARE(env.programEnd.calls, 0);
    QCOMPARE(env.prompter.messageTexts().size(), 1);
    QCOMPARE(env.prompter.messageTexts()[0],
             QStringLiteral("Error in PopKV1RS - 3 - The Kestrava 1 data file cannot be opened."));
    // The message box has no title.
    QCOMPARE(env.prompter.records[0].title, QString());

    KV1DataPath = WriteSample(env);
    const auto t = PopKV1RS(QStringLiteral("tblExpenses"));
    QVERIFY(t.has_value());
    QCOMPARE(t->rows.size(), 4);
    // On success, ConnString is set and names the data file that was read.
    QVERIFY(ConnString.contains(KV1DataPath));
}

QTEST_MAIN(TestKV1Reader)
#include "tst_kv1reader.moc"

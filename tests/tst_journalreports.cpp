// The journal report and the expense and mileage reports on small fixtures: the
// day blocks, the fixed columns, the totals and the empty-range messages.
#include "fakes.h"

#include "core/db.h"
#include "reports/JournalReports.h"
#include "reports/ReportRun.h"
#include "reports/ReportTexts.h"
#include "reports/ReportWriter.h"
#include "reports/RtfWriter.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>
#include <limits>

using namespace kv;

namespace {

// Inserts one journal row, into tblJournalTemp when temp is set, which is the table the report
// reads once UseTempTable is on (see journalFromSearchHits). A failed write fails the test through
// QVERIFY, but QVERIFY only returns from this helper, so the calling test goes on.
void Journal(const QDate& d, const QString& category, const QString& entry, bool temp = false)
{
    QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& w) {
        w.exec(QStringLiteral("INSERT INTO ") + (temp ? QStringLiteral("tblJournalTemp") : QStringLiteral("tblJournal")) +
                   QStringLiteral(" (JDate, JCategory, JEntry) VALUES (?, ?, ?)"),
               {DbDate(d), category, entry});
    }));
}

// Parses the amount text with ParseMoney before storing, so the column gets the same Money value
// the program would keep; a text that does not parse fails the test before anything is written.
void Expense(const QDate& d, const QString& what, const QString& amount)
{
    Money m = 0;
    QVERIFY(ParseMoney(amount, &m));
    QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES (?, ?, ?)"),
               {DbDate(d), what, m});
    }));
}

// Miles are stored as the given double with no rounding, which tripsPrintAsStored relies on to see
// values such as 12.34567 come back unchanged.
void Trip(const QDate& d, const QString& what, double miles)
{
    QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) VALUES (?, ?, ?)"),
               {DbDate(d), what, miles});
    }));
}

// Renders the shared report document to plain text, with lines ended by "\r\n", which the tests
// split on. It reads whatever the document holds now, so after an Empty outcome it still shows the
// earlier content.
QString Text()
{
    return DocumentToPlainText(*Splatter().Box());
}

// Builds the journal report over from..to. The subtitle is turned off whenever the temp table is
// used, which is why journalFromSearchHits expects no date-range line under the title.
ReportOutcome Journal(bool exp, bool miles, const QDate& from, const QDate& to, bool temp = false)
{
    ReportRun run;
    JournalReportOptions o;
    o.IncludeExpenses = exp;
    o.IncludeMiles = miles;
    o.UseTempTable = temp;
    o.MyBeginDate = from;
    o.MyEndDate = to;
    o.ShowSubTitle = !temp;
    return BuildJournalReport(o, run, nullptr);
}

// March 2 gets no journal rows in journalDayBlocks, so a day with nothing to show must produce no
// heading there.
const QDate D1(2026, 3, 1);
const QDate D2(2026, 3, 2);
const QDate D3(2026, 3, 3);

// Where a number ends: its last character's column, counted from 1.
int EndColumn(const QString& line)
{
    // A line with no trailing blanks ends at the column equal to its length, e.g. 42 characters
    // means the last one is in column 42.
    return int(line.size());
}

} // namespace

// Each private slot runs as one Qt Test function; a slot ending in _data supplies the rows for the
// slot of the same name without the suffix.
class TestJournalReports : public QObject {
    Q_OBJECT
private slots:
    void numberTexts_data();
    void numberTexts();
    void journalDayBlocks();
    void journalDayOfOnlyExpenses();
    void journalFromSearchHits();
    void journalEmptyMessages_data();
    void journalEmptyMessages();
    void expenseReportColumns();
    void mileageReportColumns();
    void tripsPrintAsStored();
    void emptyLogMessages();
    void wideValuesPushAlong();
    void widestValuesPrintWhole_data();
    void widestValuesPrintWhole();
    void totalsNeverWrap_data();
    void totalsNeverWrap();
};

// pattern is the two-decimal report text, which drops a leading zero (0.5 gives .50) and rounds
// (2.345 gives 2.35); plain keeps every parsed digit. The last two rows are qint64's limits read
// as ten-thousandths, e.g. 9223372036854775807 gives 922337203685477.5807.
void TestJournalReports::numberTexts_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("plain");
    QTest::newRow("whole") << "12" << "12.00" << "12";
    QTest::newRow("half") << "0.5" << ".50" << "0.5";
    QTest::newRow("zero") << "0" << ".00" << "0";
    QTest::newRow("thousands") << "1234" << "1234.00" << "1234";
    QTest::newRow("four decimals round") << "2.345" << "2.35" << "2.345";
    QTest::newRow("negative") << "-0.5" << "-.50" << "-0.5";
    QTest::newRow("widest") << "99999.99" << "99999.99" << "99999.99";
    QTest::newRow("largest kept") << "922337203685477.5807" << "922337203685477.58" << "922337203685477.5807";
    QTest::newRow("smallest kept") << "-922337203685477.5808" << "-922337203685477.58" << "-922337203685477.5808";
}

// Both texts come from the same parsed Money, so a difference between the columns comes only from
// the formatting.
void TestJournalReports::numberTexts()
{
    QFETCH(QString, amount);
    QFETCH(QString, pattern);
    QFETCH(QString, plain);
    Money m = 0;
    QVERIFY(ParseMoney(amount, &m));
    QCOMPARE(AmountText(m), pattern);
    QCOMPARE(PlainNumberText(m), plain);
}

// One day carries three categories (one with an empty entry), two expenses and two trips; the
// third day has a single entry. The empty Health entry still prints its category line and then two
// blank lines, and the trip total 12.5 + 7.5 = 20 prints without decimals.
void TestJournalReports::journalDayBlocks()
{
    test::TestEnv env;
    Journal(D1, QStringLiteral("General"), QStringLiteral("First entry\r\nsecond line"));
    Journal(D1, QStringLiteral("School"), QStringLiteral("Second"));
    Journal(D1, QStringLiteral("Health"), QStringLiteral(""));
    Expense(D1, QStringLiteral("Lunch"), QStringLiteral("5"));
    Expense(D1, QStringLiteral("Shoes"), QStringLiteral("0.5"));
    Trip(D1, QStringLiteral("School run"), 12.5);
    Trip(D1, QStringLiteral("Back"), 7.5);
    Journal(D3, QStringLiteral("General"), QStringLiteral("Later day"));
    QCOMPARE(Journal(true, true, D1, D3), ReportOutcome::Built);
    const QString expected = QStringLiteral(
        "Custody Journal Report\r\n"
        "3/1/2026 - 3/3/2026\r\n"
        "\r\n"
        "\r\nSunday, March 1, 2026\r\n\r\n"
        "[General]\r\nFirst entry\r\nsecond line\r\n\r\n"
        "[School]\r\nSecond\r\n\r\n"
        "[Health]\r\n\r\n\r\n"
        "            Expenses for 3/1/2026\r\n"
        "   ---------------------------------------\r\n"
        "   Lunch                       $      5.00\r\n"
        "   Shoes                       $       .50\r\n"
        "   ---------------------------------------\r\n"
        "   Total                       $      5.50\r\n"
        "\r\n"
        "            Mileage for 3/1/2026\r\n"
        "   ---------------------------------------\r\n"
        "   School run                         12.5\r\n"
        "   Back                                7.5\r\n"
        "   ---------------------------------------\r\n"
        "   Total                                20\r\n"
        "\r\n"
        "\r\nTuesday, March 3, 2026\r\n\r\n"
        "[General]\r\nLater day\r\n\r\n");
    const QStringList got = Text().split(QStringLiteral("\r\n"));
    const QStringList want = expected.split(QStringLiteral("\r\n"));
    // Comparing line by line first makes a failure name the first line that differs; the size
    // check after it catches extra or missing lines.
    for (int i = 0; i < std::min(got.size(), want.size()); ++i) QCOMPARE(got[i], want[i]);
    QCOMPARE(got.size(), want.size());
    // Every number, total and rule ends in column 42.
    for (const QString& line : expected.split(QStringLiteral("\r\n")))
        if (line.startsWith(QLatin1String("   ")) && !line.contains(QLatin1String(" for ")))
            QVERIFY2(EndColumn(line) == 42, qPrintable(line));
    // indexOf counts from 0, hence the +1. The three-blank indent plus the 28-wide description
    // field fill 31 columns, so the dollar sign sits in column 32 and the ten characters after it
    // end in column 42.
    for (const QString& line : want)
        if (line.contains(QLatin1Char('$'))) QCOMPARE(line.indexOf(QLatin1Char('$')) + 1, 32);
}

// The second day has an expense but no journal entry, so it shows up only when expenses are
// included.
void TestJournalReports::journalDayOfOnlyExpenses()
{
    test::TestEnv env;
    Journal(D1, QStringLiteral("General"), QStringLiteral("Entry"));
    Expense(D2, QStringLiteral("Books"), QStringLiteral("12"));
    QCOMPARE(Journal(true, false, D1, D2), ReportOutcome::Built);
    // The day heading is followed directly by the expense block, with no category blocks between
    // them.
    QVERIFY(Text().contains(QStringLiteral("\r\nMonday, March 2, 2026\r\n\r\n            Expenses for 3/2/2026\r\n")));
    // Without the box the expense day is not listed at all.
    QCOMPARE(Journal(false, false, D1, D2), ReportOutcome::Built);
    QVERIFY(!Text().contains(QLatin1String("March 2")));
}

// Only the temp-table rows count as hits: the ordinary entry on the same day is left out, that
// day's expense is shown, and the second day's expense is dropped even though it lies inside the
// range.
void TestJournalReports::journalFromSearchHits()
{
    test::TestEnv env;
    Journal(D1, QStringLiteral("General"), QStringLiteral("Found"), true);
    Journal(D1, QStringLiteral("General"), QStringLiteral("Not in the hits"));
    Expense(D1, QStringLiteral("Lunch"), QStringLiteral("5"));
    Expense(D2, QStringLiteral("Other day"), QStringLiteral("7"));
    QCOMPARE(Journal(true, false, D1, D2, true), ReportOutcome::Built);
    const QString text = Text();
    QVERIFY(text.startsWith(QStringLiteral("Custody Journal Report\r\n\r\n\r\nSunday, March 1, 2026")));
    QVERIFY(text.contains(QLatin1String("Found")));
    QVERIFY(!text.contains(QLatin1String("Not in the hits")));
    QVERIFY(text.contains(QLatin1String("Lunch")));
    QVERIFY(!text.contains(QLatin1String("Other day"))); // only the days of the hits
}

// The wording of the empty message depends on which extra kinds of rows were included in the
// search.
void TestJournalReports::journalEmptyMessages_data()
{
    QTest::addColumn<bool>("exp");
    QTest::addColumn<bool>("miles");
    QTest::addColumn<QString>("message");
    QTest::newRow("journal") << false << false << "There are no journal entries in the selected date range.";
    QTest::newRow("expenses") << true << false
                              << "There are no journal entries or expenses in the selected date range.";
    QTest::newRow("mileage") << false << true
                             << "There are no journal entries or mileage entries in the selected date range.";
    QTest::newRow("both") << true << true
                          << "There are no journal entries, expenses, or mileage entries in the selected date range.";
}

// The only entry lies outside the range. The document is filled beforehand, so an Empty outcome
// can be shown to leave it untouched while the prompter fake gets exactly one message.
void TestJournalReports::journalEmptyMessages()
{
    QFETCH(bool, exp);
    QFETCH(bool, miles);
    QFETCH(QString, message);
    test::TestEnv env;
    Journal(D3, QStringLiteral("General"), QStringLiteral("Outside the range"));
    Splat(QStringLiteral("SplatStart"));
    SplatFormatted(QStringLiteral("earlier report"), Look());
    QCOMPARE(Journal(exp, miles, D1, D2), ReportOutcome::Empty);
    QCOMPARE(env.prompter.messageTexts(), QStringList{message});
    QCOMPARE(Text(), QStringLiteral("earlier report")); // nothing written
}

// The rows are inserted with the later day first; the report still lists days in date order and
// keeps the first day's rows in the order they were inserted. The range starts before any data,
// yet only days that have rows get a heading.
void TestJournalReports::expenseReportColumns()
{
    test::TestEnv env;
    Expense(D2, QStringLiteral("Twenty-five characters ok"), QStringLiteral("1234"));
    Expense(D1, QStringLiteral("A"), QStringLiteral("0.5"));
    Expense(D1, QStringLiteral("Exactly twenty-eight chars!!"), QStringLiteral("12"));
    Expense(D1, QStringLiteral("C"), QStringLiteral("3.25"));
    ReportRun run;
    QCOMPARE(BuildExpenseReport(QDate(2026, 2, 27), D3, run, nullptr), ReportOutcome::Built);
    // Two 73-dash rules frame the grand-total line. The day totals are .50 + 12.00 + 3.25 = 15.75,
    // and adding 1234.00 gives 1249.75.
    const QString rule = QString(73, QLatin1Char('-'));
    const QString expected = QStringLiteral(
        "Kestrava Expense Report\r\n"
        "2/27/2026 - 3/3/2026\r\n\r\n"
        "Sunday, March 1, 2026\r\n\r\n"
        "   Expenses for 3/1/2026\r\n"
        "   ---------------------------------------\r\n"
        "   A                           $       .50\r\n"
        "   Exactly twenty-eight chars!!$     12.00\r\n"
        "   C                           $      3.25\r\n"
        "   ---------------------------------------\r\n"
        "   Total                       $     15.75\r\n"
        "\r\n"
        "Monday, March 2, 2026\r\n\r\n"
        "   Expenses for 3/2/2026\r\n"
        "   ---------------------------------------\r\n"
        "   Twenty-five characters ok   $   1234.00\r\n"
        "   ---------------------------------------\r\n"
        "   Total                       $   1234.00\r\n"
        "\r\n") + rule + QStringLiteral("\r\nTotal Expenses from 2/27/2026 to 3/3/2026:  $1249.75\r\n") + rule +
                             QStringLiteral("\r\n");
    QCOMPARE(Text(), expected);

    // The grand total is bold red 11-point Arial.
    QTextDocument* doc = Splatter().Box();
    QTextCursor c(doc->find(QStringLiteral("Total Expenses")));
    QCOMPARE(c.charFormat().foreground().color(), QColor(255, 0, 0));
    QCOMPARE(c.charFormat().fontPointSize(), 11.0);
    QTextCursor row(doc->find(QStringLiteral("Exactly")));
    QCOMPARE(row.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
}

void TestJournalReports::mileageReportColumns()
{
    test::TestEnv env;
    Trip(D1, QStringLiteral("School"), 12.5);
    Trip(D1, QStringLiteral("Home"), 27.5);
    ReportRun run;
    QCOMPARE(BuildMileageReport(D1, D1, run, nullptr), ReportOutcome::Built);
    const QStringList lines = Text().split(QStringLiteral("\r\n"));
    QCOMPARE(lines[0], QStringLiteral("Kestrava Mileage Report"));
    QCOMPARE(lines[5], QStringLiteral("   Mileage for 3/1/2026"));
    // Description, its filler to 28, then 8 less the value's width and two blanks.
    QCOMPARE(lines[7], QStringLiteral("   School") + QString(22 + 4 + 2, QLatin1Char(' ')) + QStringLiteral("12.5"));
    // 8 + 31 + 2 = 41, so the day total 12.5 + 27.5 = 40 ends in the same column as the rows.
    QCOMPARE(lines[10], QStringLiteral("   Total") + QString(31, QLatin1Char(' ')) + QStringLiteral("40"));
    // Every value and the day total end in column 41; no unit anywhere.
    for (int i : {7, 8, 10}) QCOMPARE(EndColumn(lines[i]), 41);
    // The grand-total line carries the bare number, like the rows above it.
    QVERIFY(lines.contains(QStringLiteral("Total Mileage from 3/1/2026 to 3/1/2026:  40")));
    QVERIFY(!Text().contains(QLatin1String("miles"), Qt::CaseInsensitive));
}

// Three trips whose sum is 20.00001; at four decimals that becomes 20.0000, which prints as 20.
void TestJournalReports::tripsPrintAsStored()
{
    test::TestEnv env;
    Trip(D1, QStringLiteral("Long"), 12.34567);
    Trip(D1, QStringLiteral("Short"), 7.65433);
    Trip(D1, QStringLiteral("Tiny"), 0.00001);
    ReportRun run;
    // Each trip prints its stored number whole; the totals are kept to four decimals.
    QCOMPARE(BuildMileageReport(D1, D1, run, nullptr), ReportOutcome::Built);
    const QStringList lines = Text().split(QStringLiteral("\r\n"));
    // "   Long" is 7 characters, the filler is 24 + 0 + 2 = 26 and the 8-character value follows,
    // ending in column 41; the Short and Tiny rows add up to 41 the same way.
    QCOMPARE(lines[7], QStringLiteral("   Long") + QString(24 + 0 + 2, QLatin1Char(' ')) + QStringLiteral("12.34567"));
    QCOMPARE(lines[8], QStringLiteral("   Short") + QString(23 + 1 + 2, QLatin1Char(' ')) + QStringLiteral("7.65433"));
    QCOMPARE(lines[9], QStringLiteral("   Tiny") + QString(24 + 1 + 2, QLatin1Char(' ')) + QStringLiteral("0.00001"));
    QCOMPARE(lines[11], QStringLiteral("   Total") + QString(31, QLatin1Char(' ')) + QStringLiteral("20"));
    QVERIFY(lines.contains(QStringLiteral("Total Mileage from 3/1/2026 to 3/1/2026:  20")));

    // In the journal day block each filler is one blank longer (25 instead of 24), so the same
    // rows end in column 42 rather than 41. Each row is wrapped in "\r\n" on both sides so that it
    // matches only a whole line.
    QCOMPARE(Journal(false, true, D1, D1), ReportOutcome::Built);
    const QString journal = Text();
    for (const QString& row : {QStringLiteral("   Long") + QString(25 + 0 + 2, QLatin1Char(' ')) + QStringLiteral("12.34567"),
                               QStringLiteral("   Short") + QString(24 + 1 + 2, QLatin1Char(' ')) + QStringLiteral("7.65433"),
                               QStringLiteral("   Tiny") + QString(25 + 1 + 2, QLatin1Char(' ')) + QStringLiteral("0.00001"),
                               QStringLiteral("   Total") + QString(23 + 9, QLatin1Char(' ')) + QStringLiteral("20")})
        QVERIFY2(journal.contains(QStringLiteral("\r\n") + row + QStringLiteral("\r\n")), qPrintable(journal));
}

// The only expense falls outside the range and there are no trips at all. Each report returns
// Empty and adds its own message, in the order the reports were run.
void TestJournalReports::emptyLogMessages()
{
    test::TestEnv env;
    Expense(D3, QStringLiteral("Later"), QStringLiteral("1"));
    ReportRun run;
    QCOMPARE(BuildExpenseReport(D1, D2, run, nullptr), ReportOutcome::Empty);
    QCOMPARE(BuildMileageReport(D1, D2, run, nullptr), ReportOutcome::Empty);
    QCOMPARE(env.prompter.messageTexts(),
             QStringList({QStringLiteral("There are no expenses in the selected date range."),
                          QStringLiteral("There are no mileage entries in the selected date range.")}));
}

// The description is 39 characters against a 28-wide field and the amount 12 against a 10-wide
// one. No padding is added, so the dollar sign comes right after the description, and the total
// row keeps its field but its number ends in column 45.
void TestJournalReports::wideValuesPushAlong()
{
    test::TestEnv env;
    // Wider than their columns: the rest of the line moves right, nothing is lost.
    Expense(D1, QStringLiteral("A description far wider than its column"), QStringLiteral("123456789.25"));
    ReportRun run;
    QCOMPARE(BuildExpenseReport(D1, D1, run, nullptr), ReportOutcome::Built);
    QVERIFY(Text().contains(QStringLiteral("   A description far wider than its column$123456789.25\r\n")));
    QVERIFY(Text().contains(QStringLiteral("   Total                       $123456789.25\r\n")));
}

// Expense values are raw stored integers in ten-thousandths (15000000000 prints 1500000.00);
// mileage values are doubles printed in full decimal form, so 1e-99 prints as 0., then 98 zeros,
// then 1, with no exponent.
void TestJournalReports::widestValuesPrintWhole_data()
{
    QTest::addColumn<bool>("expense");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("printed");
    QTest::newRow("a million and a half") << true << QVariant(qint64(15000000000)) << "1500000.00";
    QTest::newRow("largest amount") << true << QVariant(std::numeric_limits<qint64>::max()) << "922337203685477.58";
    QTest::newRow("smallest amount") << true << QVariant(std::numeric_limits<qint64>::min())
                                     << "-922337203685477.58";
    QTest::newRow("a distance of a million and a half") << false << QVariant(1500000.0) << "1500000";
    QTest::newRow("widest distance totalled") << false << QVariant(-922337203685477.5) << "-922337203685477.5";
    QTest::newRow("seventeen digits") << false << QVariant(-123456789012345.67) << "-123456789012345.67";
    QTest::newRow("tiny distance") << false << QVariant(1e-99) << "0." + QString(98, QLatin1Char('0')) + "1";
}

// The widest value the program keeps prints whole on its row, in the expense or
// mileage report and in the journal report's day block.
void TestJournalReports::widestValuesPrintWhole()
{
    // The row is written straight with SQL, not through ParseMoney, so the extreme values reach
    // the reports exactly as given.
    QFETCH(bool, expense);
    QFETCH(QVariant, value);
    QFETCH(QString, printed);
    test::TestEnv env;
    QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& w) {
        w.exec(expense ? QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES (?, 'Wide', ?)")
                       : QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) "
                                        "VALUES (?, 'Wide', ?)"),
               {DbDate(D1), value});
    }));
    // The row ends in the whole number, after a blank or the dollar sign.
    auto printsWhole = [&](const QString& text) {
        // filter matches anywhere in a line, so the check also requires that exactly one line
        // holds the row.
        const QStringList lines = text.split(QStringLiteral("\r\n")).filter(QStringLiteral("   Wide "));
        if (lines.size() != 1) return false;
        const QString& line = lines[0];
        // For an expense the number may follow the dollar sign or a blank; for mileage it must
        // follow a blank. The size check keeps at(...) from reading before the start of the line.
        return line.endsWith(printed) && line.size() > printed.size() &&
               (line.at(line.size() - printed.size() - 1) == QLatin1Char(expense ? '$' : ' ') ||
                line.at(line.size() - printed.size() - 1) == QLatin1Char(' '));
    };
    ReportRun run;
    QCOMPARE(expense ? BuildExpenseReport(D1, D1, run, nullptr) : BuildMileageReport(D1, D1, run, nullptr),
             ReportOutcome::Built);
    QVERIFY2(printsWhole(Text()), qPrintable(Text()));
    // The same value must also print whole in the journal's block, with only the matching kind of
    // row included.
    QCOMPARE(Journal(expense, !expense, D1, D1), ReportOutcome::Built);
    QVERIFY2(printsWhole(Text()), qPrintable(Text()));
}

void TestJournalReports::totalsNeverWrap_data()
{
    QTest::addColumn<bool>("expense");
    QTest::addColumn<QVariantList>("values"); // each day's rows; two days of them
    QTest::addColumn<QString>("dayTotal");
    QTest::addColumn<QString>("grandTotal");
    QTest::addColumn<bool>("aligned"); // every row ends in the number column
    // 9999999900 ten-thousandths is 999999.99; two rows give a day total of 1999999.98, and two
    // days give 3999999.96.
    const qint64 largest = 9999999900;
    const qint64 most = std::numeric_limits<qint64>::max();
    QTest::newRow("amounts of 999,999.99") << true << QVariantList{largest, largest} << "1999999.98" << "3999999.96" << true;
    QTest::newRow("amounts of -999,999.99") << true << QVariantList{-largest, -largest} << "-1999999.98" << "-3999999.96"
                                      << true;
    // Twice 9200000000000000000 already exceeds qint64's maximum, yet the expected total is the
    // exact 1840000000000000.00 with its sign kept. Rows this wide overrun the column, so aligned
    // is false.
    QTest::newRow("amounts of 920,000,000,000,000")
        << true << QVariantList{qint64(9200000000000000000), qint64(9200000000000000000)} << "1840000000000000.00"
        << "3680000000000000.00" << false;
    // Three rows at qint64's maximum sum to 27670116110564327421 ten-thousandths, which prints as
    // 2767011611056432.74; twice that is 5534023222112865.48.
    QTest::newRow("the largest amounts a file holds")
        << true << QVariantList{most, most, most} << "2767011611056432.74" << "5534023222112865.48" << false;
    QTest::newRow("distances of 999,999") << false << QVariantList{999999.0, 999999.0} << "1999998" << "3999996" << true;
    QTest::newRow("distances of -999,999") << false << QVariantList{-999999.0, -999999.0} << "-1999998" << "-3999996"
                                        << true;
    QTest::newRow("distances of 920,000,000,000,000")
        << false << QVariantList{9.2e14, 9.2e14} << "1840000000000000" << "3680000000000000" << false;
    // 1500000 - 922337203685477.5 + 12.5 = -922337202185465, and doubling it gives
    // -1844674404370930.
    QTest::newRow("distances of 1,500,000 and the widest")
        << false << QVariantList{1500000.0, -922337203685477.5, 12.5} << "-922337202185465" << "-1844674404370930"
        << false;
    // Twice 1e308 exceeds the largest double. In the next row a single 1e308 on a day is enough
    // for both totals to print as (too large).
    QTest::newRow("distances past any total") << false << QVariantList{1e308, 1e308} << "(too large)"
                                              << "(too large)" << false;
    QTest::newRow("one distance past any total") << false << QVariantList{5.0, 1e308} << "(too large)"
                                                 << "(too large)" << false;
}

// Two days of the same rows: the expense or mileage report's day and grand
// totals, and the journal report's day blocks, are exact and keep their sign.
void TestJournalReports::totalsNeverWrap()
{
    QFETCH(bool, expense);
    QFETCH(QVariantList, values);
    QFETCH(QString, dayTotal);
    QFETCH(QString, grandTotal);
    QFETCH(bool, aligned);
    test::TestEnv env;
    // Every value is written once for each of the two days, so each day total appears twice and
    // the grand total is twice a day total.
    for (const QDate& d : {D1, D2})
        for (const QVariant& v : values)
            QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& w) {
                w.exec(expense ? QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) "
                                                "VALUES (?, 'x', ?)")
                               : QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) "
                                                "VALUES (?, 'x', ?)"),
                       {DbDate(d), v});
            }));
    ReportRun run;
    QCOMPARE(expense ? BuildExpenseReport(D1, D2, run, nullptr) : BuildMileageReport(D1, D2, run, nullptr),
             ReportOutcome::Built);
    QStringList lines = Text().split(QStringLiteral("\r\n"));
    // The expected day-total line is built from the same indent and, for expenses, the same dollar
    // column as the rows, then Filler and the total.
    const QString dayLine = expense ? QStringLiteral("   Total                       $") + Filler(10, dayTotal.size()) + dayTotal
                                    : QStringLiteral("   Total") + Filler(33, dayTotal.size()) + dayTotal;
    QCOMPARE(lines.count(dayLine), 2);
    QVERIFY(lines.contains((expense ? QStringLiteral("Total Expenses from 3/1/2026 to 3/2/2026:  $")
                                    : QStringLiteral("Total Mileage from 3/1/2026 to 3/2/2026:  ")) +
                           grandTotal));
    // Only rows are checked here; total lines may be wider, as in the rows marked unaligned.
    if (aligned)
        for (const QString& line : lines)
            if (line.startsWith(QLatin1String("   x "))) QCOMPARE(line.size(), expense ? 42 : 41);

    QCOMPARE(Journal(expense, !expense, D1, D2), ReportOutcome::Built);
    lines = Text().split(QStringLiteral("\r\n"));
    // Adds one to the width of an unsigned total, so "1999998" and "-1999998" both count as 8 when
    // the journal block's filler is worked out.
    const qsizetype withSign = dayTotal.size() + (dayTotal.startsWith(QLatin1Char('-')) ? 0 : 1);
    const QString blockLine = expense
                                  ? QStringLiteral("   Total                       $") + Filler(10, dayTotal.size()) + dayTotal
                                  : QStringLiteral("   Total                       ") + Filler(12, withSign) + dayTotal;
    // Each journal block is expected to hold its day's total once, so two days give a count of
    // two.
    QCOMPARE(lines.count(blockLine), 2);
    if (aligned)
        for (const QString& line : lines)
            if (line.startsWith(QLatin1String("   x "))) QCOMPARE(line.size(), 42);
}

QTEST_MAIN(TestJournalReports)
#include "tst_journalreports.moc"

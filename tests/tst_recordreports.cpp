// The to-do list, child info and address book reports on small fixtures.
#include "fakes.h"
#include "requires.h"

#include "core/db.h"
#include "core/sharedstate.h"
#include "reports/PrintRTB.h"
#include "reports/RecordReports.h"
#include "reports/ReportWriter.h"
#include "reports/RtfWriter.h"

#include <QPrinter>
#include <QProcess>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

using namespace kv;

namespace {

// A non-breaking space: a field that looks blank but is not empty, used to check which fields the
// reports treat as blank.
const QString Nbsp(QChar(0x00A0));

// Adds one to-do row. A failed QVERIFY inside this void helper returns from the helper only; the
// test goes on but is marked as failed.
void ToDo(const QString& name, const QString& due, const QString& priority, const QString& notes, bool completed)
{
    QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblToDoList (Name, duedate, Priority, notes, completed) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {name, due, priority, notes, DbBool(completed)});
    }));
}

void Child(const QString& name, const QVariantList& texts)
{
    // The name comes first, then the four texts in the column order geninfo, schoolinfo,
    // scheduleinfo, medinfo, so callers must pass the texts in that order.
    QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblChildInfo (FullName, geninfo, schoolinfo, scheduleinfo, medinfo) "
                              "VALUES (?, ?, ?, ?, ?)"),
               QVariantList{name} + texts);
    }));
}

// A contact from field names and values; every other field stays missing.
qint64 Contact(const QVariantMap& fields)
{
    // Stays -1, and -1 is returned, when the write fails.
    qint64 id = -1;
    QStringList names;
    QStringList marks;
    QVariantList values;
    // Names, marks and values are filled in the same pass, so the nth column always lines up with
    // the nth value; QVariantMap iterates its keys in sorted order.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        names << it.key();
        marks << QStringLiteral("?");
        values << it.value();
    }
    // Column names come from the map keys and go into the SQL text itself, so only fixed names
    // from the tests are passed; the values are bound.
    const bool ok = WriteData(QStringLiteral("test"), [&](Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblAddressBook (") + names.join(QStringLiteral(", ")) +
                   QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
               values);
        // Read through the same writer right after the insert, so it is the ID of this row.
        id = w.lastInsertId();
    });
    return ok ? id : -1;
}

// Plain text of the document that each Build call below fills, with line breaks as CRLF pairs,
// read back after every build.
QString Text()
{
    return DocumentToPlainText(*Splatter().Box());
}

// Waits at most 30 seconds and returns standard output only, so a program that fails to start or
// writes nothing yields an empty string.
QString RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestRecordReports : public QObject {
    Q_OBJECT
private slots:
    // What the checks below lean on, named by package when it is missing.
    void initTestCase()
    {
        KV_REQUIRE_TOOL("pdftotext", "poppler-utils");
        KV_REQUIRE_TOOL("pdffonts", "poppler-utils");
        KV_REQUIRE_FONT("DejaVu Sans", "fonts-dejavu");
    }
    void toDoReport();
    void toDoSectionsAndSort();
    void toDoCompletedOfAnyTrueValueSortAsOne();
    void toDoMarksInPdfAndRtf();
    void toDoNoData();
    void childInfoReport();
    void childInfoMissing();
    void nameLines_data();
    void nameLines();
    void phoneEmailList();
    void fullDetailList();
    void individualContactPrintsTheChosenOne();
    void individualContactAnyName_data();
    void individualContactAnyName();
    void addressSortFromFixedList();
};

void TestRecordReports::toDoReport()
{
    test::TestEnv env;
    // Notes holding their own CRLF are printed with the break kept, on the line after the due
    // date.
    ToDo(QStringLiteral("Buy shoes"), QStringLiteral("2026-12-20"), QStringLiteral("1 - High"),
         QStringLiteral("Size 3\r\nblue"), false);
    // A priority that is only a non-breaking space or empty, and notes of blanks only, print no
    // lines of their own, as Call school and Doctor show below.
    ToDo(QStringLiteral("Call school"), QStringLiteral("2099-01-01"), Nbsp, QStringLiteral(" "), false);
    ToDo(QStringLiteral("Doctor"), QStringLiteral("2098-12-31"), QStringLiteral(""), QStringLiteral("   "), false);
    ToDo(QStringLiteral("Done thing"), QStringLiteral("2026-12-01"), QStringLiteral("3 - Low"), QStringLiteral(" "),
         true);
    // Each item starts with a blank line and a mark: an empty ballot box for an open item, a
    // crossed one for a completed item, which comes after all open ones.
    QVERIFY(BuildToDoReport(ToDoSort::Name, true, true));
    QCOMPARE(Text(), QStringLiteral("To-Do List\r\n"
                                    "12/14/2026\r\n"
                                    "\r\n\u2610 Buy shoes\r\n"
                                    "\tPriority: 1 - High\r\n"
                                    "\tDue 12/20/2026\r\n"
                                    "\tSize 3\r\nblue\r\n"
                                    "\r\n\u2610 Call school\r\n"
                                    "\r\n\u2610 Doctor\r\n"
                                    "\tDue 12/31/2098\r\n"
                                    "\r\n\u2612 Done thing\r\n"
                                    "\tPriority: 3 - Low\r\n"
                                    "\tDue 12/1/2026\r\n"));
    // The marks are drawn from a font this machine has.
    QTextCursor c(Splatter().Box()->find(QStringLiteral("\u2610")));
    // Family and size are checked on the mark itself, 18 points, not on the item's name.
    QCOMPARE(c.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Sans"));
    QCOMPARE(c.charFormat().fontPointSize(), 18.0);
}

void TestRecordReports::toDoSectionsAndSort()
{
    test::TestEnv env;
    ToDo(QStringLiteral("b"), QStringLiteral("2026-01-02"), QStringLiteral("1 - High"), QStringLiteral(" "), false);
    ToDo(QStringLiteral("a"), QStringLiteral("2026-01-03"), QStringLiteral("3 - Low"), QStringLiteral(" "), false);
    ToDo(QStringLiteral("c"), QStringLiteral("2026-01-01"), QStringLiteral("2 - Medium"), QStringLiteral(" "), true);
    // Keeps only item lines, a mark then a blank, and drops those two characters to leave the
    // name.
    auto names = [] {
        QStringList out;
        for (const QString& line : Text().split(QStringLiteral("\r\n")))
            if (line.size() > 2 && (line.at(0) == QChar(0x2610) || line.at(0) == QChar(0x2612))) out << line.mid(2);
        return out;
    };
    // Open items always come before completed ones: c has the earliest due date, yet it is last
    // under the due-date sort as well; the flags pick the open and completed sections.
    QVERIFY(BuildToDoReport(ToDoSort::Name, true, true));
    QCOMPARE(names(), QStringList({"a", "b", "c"}));
    // Within the open section the due-date sort gives b first, due a day before a.
    QVERIFY(BuildToDoReport(ToDoSort::DueDate, true, true));
    QCOMPARE(names(), QStringList({"b", "a", "c"}));
    // Priority sorts by the text, so "1 - High" comes before "3 - Low"; leaving out completed
    // items drops c.
    QVERIFY(BuildToDoReport(ToDoSort::Priority, true, false));
    QCOMPARE(names(), QStringList({"b", "a"}));
    QVERIFY(BuildToDoReport(ToDoSort::Name, false, true));
    QCOMPARE(names(), QStringList({"c"}));
    // Rows that fall in no chosen section give the title and date only.
    QVERIFY(BuildToDoReport(ToDoSort::Name, false, false));
    QCOMPARE(Text(), QStringLiteral("To-Do List\r\n12/14/2026\r\n"));
}

// True is any value but 0: rows the first edition marked -1 sort with those marked 1.
void TestRecordReports::toDoCompletedOfAnyTrueValueSortAsOne()
{
    test::TestEnv env;
    ToDo(QStringLiteral("b"), QStringLiteral("2026-01-02"), QStringLiteral(" "), QStringLiteral(" "), true);
    QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblToDoList (Name, duedate, completed) VALUES ('a', '2026-01-03', -1)"));
    }));
    ToDo(QStringLiteral("c"), QStringLiteral("2026-01-01"), QStringLiteral(" "), QStringLiteral(" "), true);
    // Only the completed section is asked for, so a row reading -1 as not done would be missing
    // from the names below.
    QVERIFY(BuildToDoReport(ToDoSort::Name, false, true));
    QStringList names;
    for (const QString& line : Text().split(QStringLiteral("\r\n")))
        if (line.size() > 2 && line.at(0) == QChar(0x2612)) names << line.mid(2);
    QCOMPARE(names, QStringList({"a", "b", "c"}));
}

void TestRecordReports::toDoMarksInPdfAndRtf()
{
    test::TestEnv env;
    ToDo(QStringLiteral("Open item"), QStringLiteral("2099-01-01"), Nbsp, QStringLiteral(" "), false);
    ToDo(QStringLiteral("Finished item"), QStringLiteral("2099-01-01"), Nbsp, QStringLiteral(" "), true);
    QVERIFY(BuildToDoReport(ToDoSort::Name, true, true));
    // The RTF draws both marks from a font with the symbol character set, each as a bold 36
    // half-point (18 pt) run in font 2 with colour 1, the open mark as a hex byte and the
    // completed one as an x.
    const QByteArray rtf = DocumentToRtf(*Splatter().Box());
    QVERIFY(rtf.contains("\\fcharset2 WingDings;}"));
    QVERIFY(rtf.contains("{\\f2\\fs36\\b\\cf1 \\'a8 }"));
    QVERIFY(rtf.contains("{\\f2\\fs36\\b\\cf1 x }"));

    const QString pdf = env.path(QStringLiteral("todo.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Printed to a PDF file with margins of 0.5 on every side, through the same routine that
    // prints to paper.
    QVERIFY(PrintRTB(Splatter().Box(), printer, 0.5f, 0.5f, 0.5f, 0.5f));
    // The "-" argument makes the tool write the extracted text to standard output, which RunTool
    // returns.
    const QString text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // Both marks come back as their own characters, so the glyphs in the PDF still map to text.
    QVERIFY2(text.contains(QStringLiteral("\u2610")) && text.contains(QStringLiteral("\u2612")), qPrintable(text));
    // The font name as the PDF lists it, written without the blank.
    QVERIFY(RunTool(QStringLiteral("pdffonts"), {pdf}).contains(QLatin1String("DejaVuSans")));
}

void TestRecordReports::toDoNoData()
{
    test::TestEnv env;
    // An empty table gives no report; the builder returns false and shows one message.
    QVERIFY(!BuildToDoReport(ToDoSort::Name, true, true));
    QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("No Data to Display")});
}

void TestRecordReports::childInfoReport()
{
    test::TestEnv env;
    // General ends in a line break, schedule does not, school is blanks only, medical empty.
    Child(QStringLiteral("Ann \u00A4Annie\u00A4 Smith"),
          {QStringLiteral("Likes drawing.\r\n"), QStringLiteral("   "), QStringLiteral("Mon: dance"), QString("")});
    QVERIFY(BuildChildInfoReport(QStringLiteral("Ann \u00A4Annie\u00A4 Smith")));
    // Sections print as general, schedule, school, medical, not in column order; the general
    // text's own trailing break is not doubled, blanks print as they are, and only the empty text
    // becomes the placeholder.
    QCOMPARE(Text(), QStringLiteral("Child Info Report\r\n"
                                    "(Ann \u00A4Annie\u00A4 Smith)\r\n"
                                    "12/14/2026\r\n\r\n"
                                    "General Information\r\n"
                                    "Likes drawing.\r\n\r\n"
                                    "Schedule Information\r\n"
                                    "Mon: dance\r\n\r\n"
                                    "School Information\r\n"
                                    "   \r\n\r\n"
                                    "Medical Information\r\n"
                                    "[None Specified]\r\n\r\n"));
    QTextCursor c(Splatter().Box()->find(QStringLiteral("General Information")));
    // Section headings are underlined; the check reads the format at the first heading.
    QVERIFY(c.charFormat().fontUnderline());
}

void TestRecordReports::childInfoMissing()
{
    test::TestEnv env;
    // The name carries quotes and a condition that is always true; no child is found, so the name
    // is compared as a value, never read as SQL.
    QVERIFY(!BuildChildInfoReport(QStringLiteral("Nobody' OR '1'='1")));
    QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("No Data to Display")});
}

void TestRecordReports::nameLines_data()
{
    QTest::addColumn<QVariant>("last");
    QTest::addColumn<QVariant>("first");
    QTest::addColumn<QVariant>("middle");
    QTest::addColumn<QString>("line");
    const QVariant none;
    // The line is last, then ", first" when first is present, then always a blank and middle:
    // "Smith" alone gives "Smith ", no last gives "John Q" without a comma.
    QTest::newRow("all three") << QVariant("Smith") << QVariant("John") << QVariant("Q") << "Smith, John Q";
    QTest::newRow("last only") << QVariant("Smith") << none << none << "Smith ";
    QTest::newRow("no last") << none << QVariant("John") << QVariant("Q") << "John Q";
    QTest::newRow("no middle") << QVariant("Smith") << QVariant("John") << none << "Smith, John ";
    // Empty strings count as present: "" + ", " + "" + " " + "" gives a comma and two blanks.
    QTest::newRow("empty texts are not missing") << QVariant("") << QVariant("") << none << ",  ";
}

void TestRecordReports::nameLines()
{
    QFETCH(QVariant, last);
    QFETCH(QVariant, first);
    QFETCH(QVariant, middle);
    QFETCH(QString, line);
    QCOMPARE(ContactNameLine(last, first, middle), line);
}

void TestRecordReports::phoneEmailList()
{
    test::TestEnv env;
    // The 12-digit cell number is formatted from its first ten digits, and the last two become an
    // extension; an empty work phone shows the blank template.
    Contact({{"lastname", "Brown"}, {"firstname", "Amy"}, {"company", "Acme & Co"}, {"email", "amy@example.com"},
             {"homephone", "5551234567"}, {"workphone", ""}, {"cellphone", "555123456789"}});
    // A company of only a non-breaking space and an e-mail of blanks print nothing, so Bob's entry
    // is his name line alone.
    Contact({{"lastname", "Adams"}, {"firstname", "Bob"}, {"company", Nbsp}, {"email", "   "}});
    // PhoneFormat is a shared setting the builders read; each test here sets it before building,
    // since it outlives the test.
    PhoneFormat = true;
    QVERIFY(BuildPhoneEmailListReport(AddressSort::LastName));
    const QString rule = QString(54, QLatin1Char('-'));
    // A rule of 54 dashes comes before each contact and once more at the end; contacts sort by
    // last name, so Adams comes before Brown.
    QCOMPARE(Text(), QStringLiteral("Address Book\r\nPhone/E-mail List\r\n\r\n") + rule +
                         QStringLiteral("\r\nAdams, Bob \r\n") + rule +
                         QStringLiteral("\r\nBrown, Amy \r\n"
                                        "Acme & Co\r\n"
                                        "E-mail: amy@example.com\r\n"
                                        "Home: (555) 123-4567\r\n"
                                        "Work: (___) ___-____\r\n"
                                        "Cell: (555) 123-4567 x89\r\n") +
                         rule + QStringLiteral("\r\n"));
    // Without formatting, an empty phone is left out here.
    PhoneFormat = false;
    // Unformatted, each number prints as stored, and an empty one prints no line at all.
    QVERIFY(BuildPhoneEmailListReport(AddressSort::LastName));
    QVERIFY(!Text().contains(QLatin1String("Work:")));
    QVERIFY(Text().contains(QLatin1String("Home: 5551234567")));
}

void TestRecordReports::fullDetailList()
{
    test::TestEnv env;
    // Unformatted phones are used, so the empty work phone below prints as a bare label.
    PhoneFormat = false;
    Contact({{"lastname", "Brown"}, {"firstname", "Amy"}, {"middlename", "C"}, {"company", Nbsp},
             {"streetaddress", "1 Main St"}, {"StreetAddress2", "Flat 2"}, {"city", "Springfield"}, {"Zip", "12345"},
             {"country", "USA"}, {"workphone", ""}, {"email", "amy@example.com"}, {"birthday", "2015-06-01"},
             {"notes", "Allergic to nuts\r\nand cats"}});
    QVERIFY(BuildFullDetailListReport(AddressSort::FirstName));
    const QString rule = QString(70, QLatin1Char('-'));
    // In this report a non-breaking-space company keeps its own line; city and zip are joined by
    // two blanks, the birthday reads month/day/year without leading zeros, and the rule is 70
    // dashes long.
    QCOMPARE(Text(), QStringLiteral("Address Book\r\nDetail Report\r\n\r\n") + rule +
                         QStringLiteral("\r\nBrown, Amy C\r\n") + Nbsp +
                         QStringLiteral("\r\n1 Main St\r\n"
                                        "Springfield  12345\r\n"
                                        "USA\r\n"
                                        "Work:  \r\n"
                                        "Email:  amy@example.com\r\n"
                                        "Birthday:  6/1/2015\r\n"
                                        "Allergic to nuts\r\nand cats\r\n") +
                         rule + QStringLiteral("\r\n"));
}

void TestRecordReports::individualContactPrintsTheChosenOne()
{
    test::TestEnv env;
    PhoneFormat = true;
    // Two contacts share a name; only the first has a home phone, so its number showing up would
    // mean the wrong contact was printed.
    Contact({{"lastname", "Smith"}, {"firstname", "John"}, {"homephone", "5551112222"}});
    const qint64 second = Contact({{"lastname", "Smith"}, {"firstname", "John"}, {"city", "Dover"}});
    const qint64 padded = Contact({{"lastname", " Lee"}, {"firstname", "Ann"}});
    const qint64 spaced = Contact({{"lastname", "Smith "}, {"firstname", " John"}, {"city", "Bath"}});
    // Differs from the chosen contact only in letter case, and must never be printed in its place.
    Contact({{"lastname", "smith"}, {"firstname", "JOHN"}, {"city", "Leeds"}});
    Contact({{"lastname", "Lee"}, {"firstname", "Ann"}, {"city", "York"}});

    // A namesake is another contact: only the one chosen prints.
    QVERIFY(BuildIndividualContactReport(second));
    QCOMPARE(Text(), QStringLiteral("Address Book Contact\r\n"
                                    "Smith, John \r\n"
                                    "\r\n\r\n"
                                    "Smith, John \r\n"
                                    "Dover  \r\n\r\n"));
    // Names with blanks around them are found as they are, and never as another spelling.
    QVERIFY(BuildIndividualContactReport(padded));
    QCOMPARE(Text(), QStringLiteral("Address Book Contact\r\n"
                                    " Lee, Ann \r\n"
                                    "\r\n\r\n"
                                    " Lee, Ann \r\n"));
    // The blanks stay where they were stored: "Smith " plus ", " plus " John" plus " " gives the
    // line shown.
    QVERIFY(BuildIndividualContactReport(spaced));
    QCOMPARE(Text(), QStringLiteral("Address Book Contact\r\n"
                                    "Smith ,  John \r\n"
                                    "\r\n\r\n"
                                    "Smith ,  John \r\n"
                                    "Bath  \r\n\r\n"));
    // Building a report for an existing contact shows no message.
    QVERIFY(env.prompter.records.isEmpty());
}

void TestRecordReports::individualContactAnyName_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("nameLine");
    // Quotes, commas, % and _ carry meaning in SQL text and LIKE patterns; each row must still
    // print only the chosen contact.
    QTest::newRow("apostrophe") << QVariantMap{{"lastname", "O'Brien"}, {"firstname", "Pat"}} << "O'Brien, Pat ";
    QTest::newRow("comma") << QVariantMap{{"lastname", "Smith, Jr."}, {"firstname", "Al"}} << "Smith, Jr., Al ";
    QTest::newRow("quotes and percent") << QVariantMap{{"lastname", "\"100%\" _x_"}, {"firstname", "\u00A4"}}
                                        << "\"100%\" _x_, \u00A4 ";
    QTest::newRow("no first name") << QVariantMap{{"lastname", "Jones"}} << "Jones ";
    QTest::newRow("no last name") << QVariantMap{{"firstname", "Kim"}} << "Kim ";
    // With neither name the name line is the single blank that always comes before the middle
    // name.
    QTest::newRow("no names at all") << QVariantMap{{"company", "Plumber"}} << " ";
}

void TestRecordReports::individualContactAnyName()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QString, nameLine);
    test::TestEnv env;
    // A second contact, so printing more than the chosen one shows up as "Person" in the text.
    Contact({{"lastname", "Other"}, {"firstname", "Person"}});
    const qint64 id = Contact(fields);
    QVERIFY(BuildIndividualContactReport(id));
    QVERIFY2(Text().startsWith(QStringLiteral("Address Book Contact\r\n") + nameLine + QStringLiteral("\r\n")),
             qPrintable(Text()));
    QVERIFY(!Text().contains(QLatin1String("Person")));
    QVERIFY(env.prompter.records.isEmpty());
    // A contact deleted meanwhile is not there to print.
    QVERIFY(!BuildIndividualContactReport(id + 100));
    QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("No Data to Display")});
}

void TestRecordReports::addressSortFromFixedList()
{
    test::TestEnv env;
    // Each column sorts these two contacts in its own way: by e-mail B comes first, by first name
    // or company A does.
    Contact({{"lastname", "B"}, {"firstname", "Z"}, {"email", "a@x"}, {"company", "Q"}});
    Contact({{"lastname", "A"}, {"firstname", "Y"}, {"email", "b@x"}, {"company", "P"}});
    auto order = [] {
        QStringList out;
        for (const QString& line : Text().split(QStringLiteral("\r\n")))
            if (line.size() > 2 && line.at(1) == QLatin1Char(',')) out << line.left(1);
        return out;
    };
    QCOMPARE(AddressSortOf(QStringLiteral("Email Address")), AddressSort::Email);
    QCOMPARE(AddressSortOf(QStringLiteral("Cell Phone")), AddressSort::CellPhone);
    // A text outside the fixed list falls back to the last-name sort; it is never put into SQL.
    QCOMPARE(AddressSortOf(QStringLiteral("lastname; DROP TABLE tblAddressBook")), AddressSort::LastName);
    QVERIFY(BuildPhoneEmailListReport(AddressSortOf(QStringLiteral("Email Address"))));
    QCOMPARE(order(), QStringList({"B", "A"}));
    QVERIFY(BuildPhoneEmailListReport(AddressSortOf(QStringLiteral("First Name"))));
    QCOMPARE(order(), QStringList({"A", "B"}));
    QVERIFY(BuildFullDetailListReport(AddressSortOf(QStringLiteral("Company"))));
    QCOMPARE(order(), QStringList({"A", "B"}));
}

QTEST_MAIN(TestRecordReports)
#include "tst_recordreports.moc"

// The parenting time report: shares and hours of a period, the per-day table.
#include "fakes.h"

#include "calendar/Caregivers.h"
#include "core/db.h"
#include "reports/ParentingTimeReport.h"
#include "reports/ReportTexts.h"
#include "reports/ReportWriter.h"
#include "reports/RtfWriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

using namespace kv;

namespace {

// Tests the parenting time report in its two forms, the per-day CSV table and the formatted text
// with shares and hours. Each test fills tblCGSchedule and the caregiver names in a fresh TestEnv,
// runs BuildParentingTimeCSV or BuildParentingTimeReport, and then reads back the document held by
// Splatter().Box(). Hours come from quarter-hour counts, with 96 quarters to a day, and lines end
// with CR LF.
void Schedule(const QDate& d, int cg, int cg1Quarters)
{
    QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES (?, ?, ?)"),
               {DbDate(d), cg, cg1Quarters});
    }));
}

// Saving a second time replaces the stored names, which csvOneDay relies on.
void Names(const QString& a, const QString& b)
{
    CaregiverPair p;
    p.cg1Name = a;
    p.cg2Name = b;
    QVERIFY(SaveCaregiverPair(p));
}

// Caregiver 1 all day on the 1st, a 50/46 split on the 2nd, nothing on the 3rd.
void SmallSchedule()
{
    Names(QStringLiteral("Ann"), QStringLiteral("Bob"));
    Schedule(QDate(2026, 3, 1), 1, 96);
    Schedule(QDate(2026, 3, 2), 3, 50);
}

// Both builders write into the same Splatter document, so this reads whichever report ran last.
QString ReportText()
{
    return DocumentToPlainText(*Splatter().Box());
}

} // namespace

class TestParentingTimeReport : public QObject {
    Q_OBJECT
private slots:
    void hoursTexts_data();
    void hoursTexts();
    void csvOfSmallSchedule();
    void csvOneDay();
    void formattedReport();
    void everythingRecordedHasNoNotRecordedLines();
    void longNamesNeedNoFiller();
    void refusedRange();
};

void TestParentingTimeReport::hoursTexts_data()
{
    QTest::addColumn<qint64>("quarters");
    QTest::addColumn<QString>("hoursMinutes");
    QTest::addColumn<QString>("decimal");
    QTest::newRow("0") << qint64(0) << "0 Hours" << "0.0";
    QTest::newRow("1") << qint64(1) << "0 Hours, 15 Minutes" << "0.25";
    QTest::newRow("2") << qint64(2) << "0 Hours, 30 Minutes" << "0.50";
    QTest::newRow("3") << qint64(3) << "0 Hours, 45 Minutes" << "0.75";
    QTest::newRow("18") << qint64(18) << "4 Hours, 30 Minutes" << "4.50";
    QTest::newRow("96") << qint64(96) << "24 Hours" << "24.0";
    // Past the 16-bit hours of old: 40 years of days.
    QTest::newRow("huge") << qint64(96) * 14610 << "350640 Hours" << "350640.0";
}

void TestParentingTimeReport::hoursTexts()
{
    QFETCH(qint64, quarters);
    QFETCH(QString, hoursMinutes);
    QFETCH(QString, decimal);
    QCOMPARE(HoursMinutesText(quarters), hoursMinutes);
    QCOMPARE(DecimalHoursText(quarters), decimal);
}

// On March 2 the split of 50 quarters gives caregiver 1 12.5 hours, and the other 46 quarters give
// caregiver 2 11.5 hours. March 3 has no row, so all 24 hours are unspecified.
void TestParentingTimeReport::csvOfSmallSchedule()
{
    test::TestEnv env;
    SmallSchedule();
    QVERIFY(BuildParentingTimeCSV(QDate(2026, 3, 1), QDate(2026, 3, 3)));
    QCOMPARE(ReportText().toUtf8(), QByteArray("Kestrava - Parenting Time Report\r\n"
                                               "3/1/2026 - 3/3/2026\r\n"
                                               "Date,Hours with Ann,Hours with Bob,Unspecified\r\n"
                                               "3/1/2026,24.0,0.0,0.0\r\n"
                                               "3/2/2026,12.50,11.50,0.0\r\n"
                                               "3/3/2026,0.0,0.0,24.0\r\n"));
}

// The trailing CR LF leaves an empty fifth element after the split. The comma in "Ann, Sr." goes
// into the header unquoted.
void TestParentingTimeReport::csvOneDay()
{
    test::TestEnv env;
    SmallSchedule();
    // Days before the schedule and a name with a comma: nothing quoted, as the table always was.
    Names(QStringLiteral("Ann, Sr."), QStringLiteral("Bob"));
    QVERIFY(BuildParentingTimeCSV(QDate(2026, 2, 28), QDate(2026, 2, 28)));
    const QStringList lines = ReportText().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[2], QStringLiteral("Date,Hours with Ann, Sr.,Hours with Bob,Unspecified"));
    QCOMPARE(lines[3], QStringLiteral("2/28/2026,0.0,0.0,24.0"));
    QCOMPARE(lines[4], QString());
}

// The three days hold 288 quarters. Ann has 96+50=146, which is 50.69% or 36.5 hours. Bob has 46,
// which is 15.97% or 11.5 hours. March 3 has 96 unrecorded quarters, which is 33.3%.
void TestParentingTimeReport::formattedReport()
{
    test::TestEnv env;
    SmallSchedule();
    QVERIFY(BuildParentingTimeReport(QDate(2026, 3, 1), QDate(2026, 3, 3)));
    const QString expected = QStringLiteral("Kestrava - Parenting Time Report\r\n\r\n"
                                            "3/1/2026 - 3/3/2026\r\n\r\n\r\n"
                                            "Percentage of Time Spent With Caregivers\r\n\r\n"
                                            "With Ann:                 50.7%\r\n\r\n"
                                            "With Bob:                 16.0%\r\n\r\n"
                                            "Not Recorded:             33.3%\r\n"
                                            "\r\n\r\n"
                                            "Actual Time Spent With Caregivers\r\n\r\n"
                                            "With Ann:                 36 Hours, 30 Minutes\r\n\r\n"
                                            "With Bob:                 11 Hours, 30 Minutes\r\n\r\n"
                                            "Not Recorded:             24 Hours\r\n");
    QCOMPARE(ReportText(), expected);
    // Every value starts in column 27.
    for (const QString& line : expected.split(QStringLiteral("\r\n")))
        if (line.startsWith(QLatin1String("With ")) || line.startsWith(QLatin1String("Not ")))
            QVERIFY2(line.at(25) == QLatin1Char(' ') && line.at(26) != QLatin1Char(' '), qPrintable(line));

    // The looks: a centred 18-point title, the labels in the fixed-pitch font.
    QTextDocument* doc = Splatter().Box();
    // Block and character formats are checked separately from the text, because plain-text output
    // drops them.
    QCOMPARE(doc->firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
    QTextCursor c(doc);
    c.setPosition(1);
    QCOMPARE(c.charFormat().fontPointSize(), 18.0);
    // Seven CR LF pairs come before "With Ann", and each is one position in the document. The +1
    // places the cursor after the first label character, so charFormat reads that character's
    // format.
    c.setPosition(expected.indexOf(QLatin1String("With Ann")) - 7 + 1); // CR LF count one position each
    QCOMPARE(c.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
}

// With nothing unrecorded, both "Not Recorded" lines are left out. Bob's percentage line is then
// followed directly by the blank lines before the "Actual" heading.
void TestParentingTimeReport::everythingRecordedHasNoNotRecordedLines()
{
    test::TestEnv env;
    Names(QStringLiteral("Ann"), QStringLiteral("Bob"));
    Schedule(QDate(2026, 3, 1), 1, 96);
    Schedule(QDate(2026, 3, 2), 2, 0);
    QVERIFY(BuildParentingTimeReport(QDate(2026, 3, 1), QDate(2026, 3, 2)));
    const QString text = ReportText();
    QVERIFY(!text.contains(QLatin1String("Not Recorded")));
    QVERIFY(text.contains(QStringLiteral("With Bob:                 50.0%\r\n\r\n\r\n\r\nActual")));
    QVERIFY(text.endsWith(QStringLiteral("With Bob:                 24 Hours\r\n\r\n")));
}

// "With " plus a name of 20 or more characters plus ":" already reaches column 26, so the value
// follows the colon with no padding. A day without rows gives 100% unrecorded.
void TestParentingTimeReport::longNamesNeedNoFiller()
{
    test::TestEnv env;
    const QString twenty = QStringLiteral("Abcdefghijklmnopqrst");
    const QString longer = QStringLiteral("A name of well over twenty characters");
    Names(twenty, longer);
    QVERIFY(BuildParentingTimeReport(QDate(2026, 3, 1), QDate(2026, 3, 1)));
    const QString text = ReportText();
    QVERIFY(text.contains(QStringLiteral("With ") + twenty + QStringLiteral(":0.0%")));
    QVERIFY(text.contains(QStringLiteral("With ") + longer + QStringLiteral(":0.0%")));
    QVERIFY(text.contains(QStringLiteral("Not Recorded:             100.0%")));
}

// A reversed range makes both builders return false.
void TestParentingTimeReport::refusedRange()
{
    test::TestEnv env;
    QVERIFY(!BuildParentingTimeCSV(QDate(2026, 3, 2), QDate(2026, 3, 1)));
    QVERIFY(!BuildParentingTimeReport(QDate(2026, 3, 2), QDate(2026, 3, 1)));
}

QTEST_MAIN(TestParentingTimeReport)
#include "tst_parentingtimereport.moc"

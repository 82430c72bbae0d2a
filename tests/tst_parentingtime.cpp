// Parenting-time totals: the six figures of a range and the "Percent" panel text.
#include "fakes.h"

#include "calendar/Caregivers.h"
#include "calendar/ParentingTime.h"
#include "core/db.h"
#include "core/sharedstate.h"

#include <QTest>

using namespace kv;
using namespace kv::test;

namespace {

// Tests the parenting-time totals of a date range, the "Percent" status-panel text and the short
// caregiver names shown in it. Each test builds a fresh TestEnv, writes schedule rows into
// tblCGSchedule and optionally a caregiver pair, then checks either the joined text from
// GetCGPeriodTime or the struct from CGPeriodTimeOf. Both forms carry six fields in this order:
// caregiver 1, caregiver 2 and unrecorded percentages, then the same three as quarter-hour counts.
// A day is 96 quarter hours, and CG1SplitTime is caregiver 1's share of that day. The expected
// text is built with Fields, so Sep must be the separator GetCGPeriodTime uses.
const QString Sep = QString(QChar(0x00A4));

// Writes days first..first+count-1 with one code and split.
void PutDays(const QDate& first, int count, int cg, int split)
{
    // The whole batch goes through one WriteData call, and a failed write fails the calling test
    // at once.
    QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& w) {
        for (int i = 0; i < count; ++i)
            w.exec(QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES (?, ?, ?)"),
                   {DbDate(first.addDays(i)), cg, split});
    }));
}

// Joins the expected fields with Sep so the strings can be compared directly with
// GetCGPeriodTime's output.
QString Fields(std::initializer_list<const char*> parts)
{
    QStringList l;
    for (const char* p : parts) l << QString::fromUtf8(p);
    return l.join(Sep);
}

void SetNames(const QString& n1, const QString& n2)
{
    CaregiverPair p;
    p.cg1Name = n1;
    p.cg2Name = n2;
    // The pair must be saved before the status text is built, because that text reads the names
    // from the store.
    QVERIFY(SaveCaregiverPair(p));
}

} // namespace

class TestParentingTime : public QObject {
    Q_OBJECT
private slots:
    void percentRounding_data();
    void percentRounding();
    void monthOfMixedDays();
    void singleDayOfCaregiver2();
    void rangeWithoutRows();
    void sharedDaysCountTheirSplit();
    void tiesRoundAwayFromZeroEndToEnd();
    void rowsOutsideTheRangeAreLeftOut();
    void reversedRangeIsRefused();
    void structFormMatchesText();
    void shortNames_data();
    void shortNames();
    void statusTextOfPartlyRecordedFebruary();
    void statusTextOfFullyRecordedMonth();
    void statusTextWithoutCaregiverPair();
    void statusTextFollowsModeAndShownMonth();
};

// Percentages have one decimal, and exact ties round away from zero: 6/96 is 6.25% and gives
// "6.3%", while -6/96 gives "-6.3%". A negative value that rounds to zero shows no minus sign. The
// 64-bit rows check that large counts still give 33.3% and 100.0%.
void TestParentingTime::percentRounding_data()
{
    QTest::addColumn<qint64>("part");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("6.25 up") << qint64(6) << qint64(96) << "6.3%";
    QTest::newRow("1.25 up") << qint64(6) << qint64(480) << "1.3%";
    QTest::newRow("93.75 up") << qint64(90) << qint64(96) << "93.8%";
    QTest::newRow("18.75 up") << qint64(90) << qint64(480) << "18.8%";
    QTest::newRow("0.05 up") << qint64(6) << qint64(12000) << "0.1%";
    QTest::newRow("0.15 up") << qint64(18) << qint64(12000) << "0.2%";
    QTest::newRow("12.45 up") << qint64(1494) << qint64(12000) << "12.5%";
    QTest::newRow("just below a half") << qint64(5) << qint64(12000) << "0.0%";
    QTest::newRow("one third") << qint64(1) << qint64(3) << "33.3%";
    QTest::newRow("two thirds") << qint64(2) << qint64(3) << "66.7%";
    QTest::newRow("none") << qint64(0) << qint64(96) << "0.0%";
    QTest::newRow("all") << qint64(96) << qint64(96) << "100.0%";
    QTest::newRow("negative tie") << qint64(-6) << qint64(96) << "-6.3%";
    QTest::newRow("tiny negative") << qint64(-1) << qint64(100000) << "0.0%";
    QTest::newRow("huge counts") << qint64(1000000000000) << qint64(3000000000000) << "33.3%";
    QTest::newRow("thirty years of one") << qint64(96 * 10958) << qint64(96 * 10958) << "100.0%";
}

void TestParentingTime::percentRounding()
{
    QFETCH(qint64, part);
    QFETCH(qint64, total);
    QFETCH(QString, text);
    QCOMPARE(PercentText(part, total), text);
}

// June has 30 days, so the total is 2880 quarter hours. Caregiver 1 gets 10×96 plus 5×48, which is
// 1200. Caregiver 2 gets 10×96 plus the other 5×48, also 1200. The five days without rows give
// 480. 1200/2880 is 41.67% and 480/2880 is 16.67%.
void TestParentingTime::monthOfMixedDays()
{
    TestEnv env;
    const QDate june1(2026, 6, 1);
    PutDays(june1, 10, 1, 96);
    PutDays(june1.addDays(10), 10, 2, 0);
    PutDays(june1.addDays(20), 5, 3, 48);
    QCOMPARE(GetCGPeriodTime(june1, QDate(2026, 6, 30)),
             Fields({"41.7%", "41.7%", "16.7%", "1200", "1200", "480"}));
}

void TestParentingTime::singleDayOfCaregiver2()
{
    TestEnv env;
    PutDays(QDate(2026, 3, 4), 1, 2, 0);
    QCOMPARE(GetCGPeriodTime(QDate(2026, 3, 4), QDate(2026, 3, 4)),
             Fields({"0.0%", "100.0%", "0.0%", "0", "96", "0"}));
}

// With no rows in the range, every day counts as unrecorded: 30×96 is 2880, which is 100%.
void TestParentingTime::rangeWithoutRows()
{
    TestEnv env;
    QCOMPARE(GetCGPeriodTime(QDate(2026, 6, 1), QDate(2026, 6, 30)),
             Fields({"0.0%", "0.0%", "100.0%", "0", "0", "2880"}));
}

// On a shared day (code 3), caregiver 1 gets the split and caregiver 2 gets the rest of the 96.
// Splits of 1 and 48 give 1+48=49 to caregiver 1 and 95+48=143 to caregiver 2.
void TestParentingTime::sharedDaysCountTheirSplit()
{
    TestEnv env;
    PutDays(QDate(2026, 1, 1), 1, 3, 1);
    PutDays(QDate(2026, 1, 2), 1, 3, 48);
    const auto t = CGPeriodTimeOf(QDate(2026, 1, 1), QDate(2026, 1, 2));
    QVERIFY(t);
    QCOMPARE(t->q1, qint64(49));
    QCOMPARE(t->q2, qint64(143));
    QCOMPARE(t->q0, qint64(0));
}

// Five days make 480 quarter hours. The second check narrows the range to the single shared day,
// so the divisor becomes 96 and the ties become 6.25% and 93.75%.
void TestParentingTime::tiesRoundAwayFromZeroEndToEnd()
{
    TestEnv env;
    // One shared day of 6 quarter hours among five days: 1.25%, 18.75% and 80%.
    PutDays(QDate(2026, 2, 3), 1, 3, 6);
    QCOMPARE(GetCGPeriodTime(QDate(2026, 2, 1), QDate(2026, 2, 5)),
             Fields({"1.3%", "18.8%", "80.0%", "6", "90", "384"}));
    QCOMPARE(GetCGPeriodTime(QDate(2026, 2, 3), QDate(2026, 2, 3)),
             Fields({"6.3%", "93.8%", "0.0%", "6", "90", "0"}));
}

// Only rows dated inside the inclusive range are counted. The rows on June 1 and June 30 count,
// which leaves 28 unrecorded days. The rows on May 31 and July 1 are ignored.
void TestParentingTime::rowsOutsideTheRangeAreLeftOut()
{
    TestEnv env;
    PutDays(QDate(2026, 5, 31), 1, 1, 96);
    PutDays(QDate(2026, 6, 1), 1, 1, 96);
    PutDays(QDate(2026, 6, 30), 1, 2, 0);
    PutDays(QDate(2026, 7, 1), 1, 2, 0);
    const auto t = CGPeriodTimeOf(QDate(2026, 6, 1), QDate(2026, 6, 30));
    QVERIFY(t);
    QCOMPARE(t->q1, qint64(96));
    QCOMPARE(t->q2, qint64(96));
    QCOMPARE(t->q0, qint64(28 * 96));
    QCOMPARE(t->total, qint64(30 * 96));
}

// A start date after the end date gives an empty string and exactly one prompt containing "comes
// before". It does not end the program. An invalid start date makes the struct form return
// nothing.
void TestParentingTime::reversedRangeIsRefused()
{
    TestEnv env;
    QCOMPARE(GetCGPeriodTime(QDate(2026, 6, 2), QDate(2026, 6, 1)), QString());
    QCOMPARE(env.prompter.records.size(), 1);
    QVERIFY(env.prompter.records.first().text.contains(QStringLiteral("comes before")));
    QVERIFY(!CGPeriodTimeOf(QDate(), QDate(2026, 6, 1)));
    QCOMPARE(env.programEnd.calls, 0);
}

// Three days with a split of 75, inside a seven-day range, give unequal figures in all six fields,
// so a change in field order would show up here.
void TestParentingTime::structFormMatchesText()
{
    TestEnv env;
    PutDays(QDate(2026, 8, 1), 3, 3, 75);
    const auto t = CGPeriodTimeOf(QDate(2026, 8, 1), QDate(2026, 8, 7));
    QVERIFY(t);
    QCOMPARE(t->joined(), GetCGPeriodTime(QDate(2026, 8, 1), QDate(2026, 8, 7)));
    QCOMPARE(t->joined().split(Sep).size(), 6);
}

// Names of up to eight UTF-16 units are shown whole. Longer names keep their first five units,
// drop a blank or a broken surrogate pair at the cut, and get "..." added. For example, "Anna
// Maria" becomes "Anna...", and the emoji that straddles units five and six in "Anna😀Maria" is
// dropped.
void TestParentingTime::shortNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("three letters") << "Bob" << "Bob";
    QTest::newRow("eight letters") << "Samantha" << "Samantha";
    QTest::newRow("eleven letters") << "Christopher" << "Chris...";
    QTest::newRow("fifth is a blank") << "Anna Maria" << "Anna...";
    QTest::newRow("default name") << "Caregiver #1" << "Careg...";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("an emoji across the cut") << "Anna\U0001F600Maria" << "Anna...";
    QTest::newRow("emoji before the cut") << "\U0001F600\U0001F600Lee-Ann" << "\U0001F600\U0001F600L...";
}

void TestParentingTime::shortNames()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(ShortCGName(name), shown);
}

// February 2026 has 28 days. Caregiver 1 has 11 of them, which is 39.29%, caregiver 2 has 16,
// which is 57.14%, and one day is unrecorded, which is 3.57%. Both default names shorten to
// "Careg...".
void TestParentingTime::statusTextOfPartlyRecordedFebruary()
{
    TestEnv env;
    SetNames(QStringLiteral("Caregiver #1"), QStringLiteral("Caregiver #2"));
    PutDays(QDate(2026, 2, 1), 11, 1, 96);
    PutDays(QDate(2026, 2, 12), 16, 2, 0);
    QCOMPARE(PercentStatusText(QDate(2026, 2, 1), QDate(2026, 2, 28)),
             QStringLiteral("Feb. Parenting Time:  (Careg... 39.3%)   (Careg... 57.1%)   (Not Recorded 3.6%)"));
}

// When every day is recorded, the "Not Recorded" group is left out of the panel text.
void TestParentingTime::statusTextOfFullyRecordedMonth()
{
    TestEnv env;
    SetNames(QStringLiteral("Caregiver #1"), QStringLiteral("Dad"));
    PutDays(QDate(2026, 3, 1), 31, 3, 48);
    QCOMPARE(PercentStatusText(QDate(2026, 3, 1), QDate(2026, 3, 31)),
             QStringLiteral("Mar. Parenting Time:  (Careg... 50.0%)   (Dad 50.0%)"));
}

// Without a caregiver pair the name slots are empty, but the percentages are still shown.
void TestParentingTime::statusTextWithoutCaregiverPair()
{
    TestEnv env;
    RunActionSQL(QStringLiteral("DELETE FROM tblCGs"));
    QCOMPARE(PercentStatusText(QDate(2026, 6, 1), QDate(2026, 6, 30)),
             QStringLiteral("Jun. Parenting Time:  ( 0.0%)   ( 0.0%)   (Not Recorded 100.0%)"));
}

// The panel text uses the shared MonthStart and MonthEnd values, and is produced only in mode 0.
// May is written without a trailing period, unlike "Feb." and "Mar.".
void TestParentingTime::statusTextFollowsModeAndShownMonth()
{
    TestEnv env;
    SetNames(QStringLiteral("Mom"), QStringLiteral("Dad"));
    PutDays(QDate(2026, 5, 1), 31, 1, 96);
    ShownMonth = 5;
    ShownYear = 2026;
    MonthStart = QDate(2026, 5, 1);
    MonthEnd = QDate(2026, 5, 31);
    CurrentMode = 1;
    QCOMPARE(CGPercentStatusText(), QString());
    CurrentMode = 0;
    QCOMPARE(CGPercentStatusText(), QStringLiteral("May Parenting Time:  (Mom 100.0%)   (Dad 0.0%)"));
    // Before the first repaint there is no month: an empty panel, no message.
    MonthStart = MonthEnd = QDate();
    QCOMPARE(CGPercentStatusText(), QString());
    QVERIFY(env.prompter.records.isEmpty());
}

QTEST_MAIN(TestParentingTime)
#include "tst_parentingtime.moc"

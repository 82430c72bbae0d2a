// The custody patterns: time conversion, the cycles, where a range starts in
// them, and whole ranges of every pattern day by day with their switches.
#include "fakes.h"
#include "wizard/WizPatterns.h"

#include <QtTest>
#include <functional>
#include <map>

using namespace kv;

namespace {

// Caregiver names put into every answer set; the expected switch texts below spell them out, so
// they must match what MakeAnswers stores in CG1Name and CG2Name.
const QString Ann = QStringLiteral("Ann");
const QString Bob = QStringLiteral("Bob");

// Answers from "key=value;key=value", starting from the wizard's defaults.
WizAnswers MakeAnswers(const QString& text)
{
    // Only the two names are set here; every other field keeps its WizAnswers default, which rows
    // that omit a key such as "primary" or "firstcg" depend on.
    WizAnswers a;
    a.CG1Name = Ann;
    a.CG2Name = Bob;
    using Setter = std::function<void(WizAnswers&, const QString&)>;
    // An unreadable date gives an invalid QDate rather than an error, so a mistyped "first" or
    // "last" is not caught here.
    auto date = [](const QString& v) { return QDate::fromString(v, Qt::ISODate); };
    // Each key sets one field. Numbers go through toInt, so a non-numeric value becomes 0.
    // "weekend2" and "switch2" ignore their value, so "weekend2=0" still clears the flag. Weekday
    // numbering differs by key: "evening" and "overnight" count Sunday as 1 (evening=4 is
    // Wednesday), while "three", "weekly" and "weekly2" count Sunday as 0.
    const std::map<QString, Setter> setters{
        {"type", [](WizAnswers& x, const QString& v) { x.ScheduleType = v.toInt(); }},
        {"primary", [](WizAnswers& x, const QString& v) { x.PrimaryCG = v.toInt(); }},
        {"firstcg", [](WizAnswers& x, const QString& v) { x.FirstCG = v.toInt(); }},
        {"evening", [](WizAnswers& x, const QString& v) { x.EveningDay = v.toInt(); }},
        {"overnight", [](WizAnswers& x, const QString& v) { x.OvernightDay = v.toInt(); }},
        {"first", [&](WizAnswers& x, const QString& v) { x.FirstScheduleDay = date(v); }},
        {"last", [&](WizAnswers& x, const QString& v) { x.LastScheduleDay = date(v); }},
        {"weekend2", [](WizAnswers& x, const QString&) { x.SecondaryWeekendFirst = false; }},
        {"switch2", [](WizAnswers& x, const QString&) { x.First2WeeklySwitchFirst = false; }},
        {"EOWFriday", [](WizAnswers& x, const QString& v) { x.chunkerEOWFriday = v; }},
        {"EOWSunday", [](WizAnswers& x, const QString& v) { x.chunkerEOWSunday = v; }},
        {"Eve1", [](WizAnswers& x, const QString& v) { x.chunkerEve1 = v; }},
        {"Eve2", [](WizAnswers& x, const QString& v) { x.chunkerEve2 = v; }},
        {"Night1", [](WizAnswers& x, const QString& v) { x.chunkerNight1 = v; }},
        {"Night2", [](WizAnswers& x, const QString& v) { x.chunkerNight2 = v; }},
        {"EWFri", [](WizAnswers& x, const QString& v) { x.chunkerEWFri = v; }},
        {"EWSun", [](WizAnswers& x, const QString& v) { x.chunkerEWSun = v; }},
        {"EWEveTime1", [](WizAnswers& x, const QString& v) { x.chunkerEWEveTime1 = v; }},
        {"EWEveTime2", [](WizAnswers& x, const QString& v) { x.chunkerEWEveTime2 = v; }},
        {"EWNight1", [](WizAnswers& x, const QString& v) { x.chunkerEWNight1 = v; }},
        {"EWNight2", [](WizAnswers& x, const QString& v) { x.chunkerEWNight2 = v; }},
        {"weekly", [](WizAnswers& x, const QString& v) { x.cboWeeklySwitchDay = v.toInt(); }},
        {"weeklytime", [](WizAnswers& x, const QString& v) { x.chunkerWeeklySwitchTime = v; }},
        {"weekly2", [](WizAnswers& x, const QString& v) { x.cbo2WeeklySwitchDay = v.toInt(); }},
        {"weekly2time", [](WizAnswers& x, const QString& v) { x.chunker2WeeklySwitchTime = v; }},
        {"monthly", [](WizAnswers& x, const QString& v) { x.cboMonthlySwitchDay = v.toInt(); }},
        {"monthlytime", [](WizAnswers& x, const QString& v) { x.chunkerMonthlySwitchTime = v; }},
        {"daily", [](WizAnswers& x, const QString& v) { x.chunkerDailySwitchTime = v; }},
        // "three=1@6:00 PM,3@6:00 PM": checked boxes (Sunday = 0) with their times.
        {"three",
         [](WizAnswers& x, const QString& v) {
             // Each item is "day@time": "3@6:00 PM" checks box 3 and stores "6:00 PM";
             // section(..., 1) keeps everything after the first '@'.
             for (const QString& item : v.split(QLatin1Char(','))) {
                 const int d = item.section(QLatin1Char('@'), 0, 0).toInt();
                 x.ckThreePerWeek[d] = true;
                 x.chunkerThreePerWeek[d] = item.section(QLatin1Char('@'), 1);
             }
         }},
    };
    // SkipEmptyParts lets a row end with ';' or be joined from pieces, as the Monday-night row is,
    // without an empty item reaching the lookup and aborting.
    for (const QString& item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Only the key is trimmed. The value keeps its inner blanks, which times like "6:00 PM"
        // need, and everything after the first '=' belongs to it.
        const QString key = item.section(QLatin1Char('='), 0, 0).trimmed();
        const QString value = item.section(QLatin1Char('='), 1);
        const auto it = setters.find(key);
        // A misspelled key stops the whole run instead of quietly leaving a default in place.
        if (it == setters.end()) qFatal("unknown answer key %s", qPrintable(key));
        // Pairs apply left to right, so a repeated key keeps its last value.
        it->second(a, value);
    }
    return a;
}

// "96,72,0*3" -> 96, 72, 0, 0, 0
QList<int> Expand(const QString& s)
{
    // Each comma item is "value" or "value*count", and a missing count means one. Example:
    // "24,96*11,72,0,24" gives 15 numbers, one per day from 7 to 21 January 2024. A count of 0
    // adds nothing.
    QList<int> out;
    for (const QString& item : s.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int value = item.section(QLatin1Char('*'), 0, 0).toInt();
        const int count = item.contains(QLatin1Char('*')) ? item.section(QLatin1Char('*'), 1).toInt() : 1;
        for (int i = 0; i < count; ++i) out << value;
    }
    return out;
}

// The first caregiver's quarter-hours for each day, in day order, out of the 96 a day has.
QList<int> Shares(const WizSchedule& s)
{
    QList<int> out;
    for (const CGDay& d : s.CGArray) out << d.CG1Chunks;
    return out;
}

// One "YYYY-MM-DD text" string per switch event, in the order the schedule holds them, so the
// comparisons also check that order.
QStringList Switches(const WizSchedule& s)
{
    QStringList out;
    for (const CGSwitch& e : s.CGEventArray) out << e.SwitchDate.toString(Qt::ISODate) + QLatin1Char(' ') + e.SwitchText;
    return out;
}

} // namespace

// Each name_data slot fills a table, and the slot of the same name runs once per row and fetches
// its columns; a failing check ends that row.
class tst_WizPatterns : public QObject {
    Q_OBJECT

private slots:
    // A time becomes quarter-hours since midnight: four per hour plus the minutes' whole quarters.
    // So 9:00 AM is 36, 4:00 PM is 16 × 4 = 64, and 12:45 PM is 48 + 3 = 51. 12 AM counts as hour
    // 0 and 12 PM as hour 12.
    void timeToChunks_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("chunks");
        QTest::newRow("midnight") << "12:00 AM" << 0;
        QTest::newRow("quarter past midnight") << "12:15 AM" << 1;
        QTest::newRow("morning") << "9:00 AM" << 36;
        QTest::newRow("noon") << "12:00 PM" << 48;
        QTest::newRow("after noon") << "12:45 PM" << 51;
        QTest::newRow("afternoon") << "4:00 PM" << 64;
        QTest::newRow("five") << "5:00 PM" << 68;
        QTest::newRow("evening") << "6:00 PM" << 72;
        QTest::newRow("last quarter") << "11:45 PM" << 95;
        // The five minutes fall short of a quarter and are dropped: 7 × 4 = 28.
        QTest::newRow("odd minute rounds") << "7:05 AM" << 28;
        // Only an uppercase "PM" adds twelve hours, so "6:00 pm" reads as morning: 6 × 4 = 24
        // instead of 72.
        QTest::newRow("pm is case-sensitive") << "6:00 pm" << 24;
    }
    void timeToChunks()
    {
        QFETCH(QString, time);
        QFETCH(int, chunks);
        QCOMPARE(TimeToChunks(time), chunks);
    }

    // The text is "<" plus h:mm with "a" or "p", then ">" and the name.
    void switchText_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("pm") << "6:00 PM" << "Ann" << "<6:00p>Ann";
        QTest::newRow("am") << "9:00 AM" << "Bob" << "<9:00a>Bob";
        // The name goes in unchanged; an ampersand is not escaped.
        QTest::newRow("midnight, ampersand kept") << "12:00 AM" << "A & B" << "<12:00a>A & B";
    }
    void switchText()
    {
        QFETCH(QString, time);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QCOMPARE(SwitchText(time, name), text);
    }

    // Positions 1 to 7 run Sunday to Saturday of the first week, and 8 to 14 the second. In the
    // type 1 row, Friday (6) is 72 because the secondary caregiver takes over at 6:00 PM. Saturday
    // (7) is 0, and Sunday (8) is 24 because the primary has the child back after 6:00 PM.
    // "primary=2" turns each value into 96 minus it.
    void cycle_data()
    {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QString>("cycle"); // positions 1..14 (1..7 for the weekly patterns)
        QTest::newRow("type 1, primary 1") << "type=1;primary=1"
                                           << "96,96,96,96,96,72,0,24,96,96,96,96,96,96";
        QTest::newRow("type 1, primary 2") << "type=1;primary=2" << "0,0,0,0,0,24,96,72,0,0,0,0,0,0";
        // The evening visit defaults to 4:00 to 8:00 PM, 16 quarters, so the Wednesday positions 4
        // and 11 hold 96 − 16 = 80.
        QTest::newRow("type 2, Wednesday evening") << "type=2;primary=1;evening=4"
                                                   << "96,96,96,80,96,72,0,24,96,96,80,96,96,96";
        QTest::newRow("type 2, primary 2") << "type=2;primary=2;evening=4" << "0,0,0,16,0,24,96,72,0,0,16,0,0,0";
        // The secondary caregiver has the child from 6:00 PM Wednesday (72 kept) until 9:00 AM
        // Thursday, which leaves the primary 96 − 36 = 60 on Thursday.
        QTest::newRow("type 3, Wednesday night") << "type=3;primary=1;overnight=4"
                                                 << "96,96,96,72,60,72,0,24,96,96,72,60,96,96";
        QTest::newRow("type 3, primary 2") << "type=3;primary=2;overnight=4" << "0,0,0,24,36,24,96,72,0,0,24,36,0,0";
        QTest::newRow("type 4") << "type=4;primary=1" << "24,96,96,96,96,72,0";
        // The evening from 5:00 to 7:30 PM is 10 quarters, so Monday is 96 − 10 = 86.
        QTest::newRow("type 5, Monday 5-7:30") << "type=5;primary=1;evening=2;EWEveTime1=5:00 PM;EWEveTime2=7:30 PM"
                                               << "24,86,96,96,96,72,0";
        // Here the first caregiver is the secondary. They have 24 from 6:00 PM Tuesday and 36
        // until 9:00 AM Wednesday, then the weekend from Friday 6:00 PM to Sunday 6:00 PM.
        QTest::newRow("type 6, Tuesday night") << "type=6;primary=2;overnight=3" << "72,0,24,36,0,24,96";
        // A Thursday overnight ends at 9:00 AM Friday, and the weekend still starts at 6:00 PM
        // that day. Friday's share is therefore the 36 quarters between the two.
        QTest::newRow("type 6, Thursday night keeps the weekend") << "type=6;primary=1;overnight=5"
                                                                  << "24,96,96,96,72,36,0";
        // Three switches a week hand the child over an odd number of times, so the pattern only
        // repeats after two weeks. Monday 6:00 PM goes to the second caregiver (72), Wednesday
        // back (24), Friday away again (72). The next week starts with the second caregiver
        // holding Sunday (0).
        QTest::newRow("type 7, Mon Wed Fri from a Sunday")
            << "type=7;firstcg=1;first=2024-01-07;three=1@6:00 PM,3@6:00 PM,5@6:00 PM"
            << "96,72,0,24,96,72,0,0,24,96,72,0,24,96";
    }
    void cycle()
    {
        QFETCH(QString, answers);
        QFETCH(QString, cycle);
        const WizAnswers a = MakeAnswers(answers);
        const std::array<int, 15> got = BuildCGCycle(a);
        const QList<int> want = Expand(cycle);
        QList<int> have;
        // Index 0 of the returned array is never compared; a seven-value row checks positions 1 to
        // 7 only.
        for (int p = 1; p <= want.size(); ++p) have << got[p];
        QCOMPARE(have, want);
    }

    // The position of the range's first day in the cycle, with the weekend's Sunday at 8.
    // Wednesday 10 January 2024 is four days before its weekend's Sunday, 14 January, so it gets 8
    // − 4 = 4. Choosing the second weekend moves that Sunday a week on and adds 7. Then Wednesday
    // gives 11, Saturday 14, and Sunday 15, which wraps to 1.
    void cycleStart_data()
    {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<int>("pos");
        QTest::newRow("every other, first weekend, Sunday") << "type=1;first=2024-01-07" << 8;
        QTest::newRow("every other, first weekend, Wednesday") << "type=2;first=2024-01-10" << 4;
        QTest::newRow("every other, first weekend, Saturday") << "type=3;first=2024-01-13" << 7;
        QTest::newRow("every other, second weekend, Sunday") << "type=1;weekend2=1;first=2024-01-07" << 1;
        QTest::newRow("every other, second weekend, Wednesday") << "type=1;weekend2=1;first=2024-01-10" << 11;
        QTest::newRow("every other, second weekend, Saturday") << "type=1;weekend2=1;first=2024-01-13" << 14;
        // The weekly patterns count one week from Sunday as 1, so a Saturday is 7 and a Sunday 1;
        // the three-a-week pattern does the same, with Monday as 2.
        QTest::newRow("every weekend, Saturday") << "type=5;first=2024-01-13" << 7;
        QTest::newRow("every weekend, Sunday") << "type=4;first=2024-01-07" << 1;
        QTest::newRow("three a week, Monday") << "type=7;first=2024-01-08" << 2;
    }
    void cycleStart()
    {
        QFETCH(QString, answers);
        QFETCH(int, pos);
        QCOMPARE(CycleStartPos(MakeAnswers(answers)), pos);
    }

    // Each row's shares give one value per day from "first" to "last", both included, and its
    // switches list each handover in date order.
    void schedule_data()
    {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QString>("shares");
        QTest::addColumn<QStringList>("switches");

        // The range opens on the Sunday of the secondary caregiver's weekend, so the first day is
        // 24 with a 6:00 PM switch to Ann. The next visit is two weeks on, 19 to 21 January.
        QTest::newRow("1 defaults from a Sunday, first weekend")
            << "type=1;first=2024-01-07;last=2024-01-21" << "24,96*11,72,0,24"
            << QStringList{"2024-01-07 <6:00p>Ann", "2024-01-19 <6:00p>Bob", "2024-01-21 <6:00p>Ann"};
        // With the second weekend, Sunday 7 January is a plain day (96, no switch), and the visit
        // is the weekend of 12 to 14 January.
        QTest::newRow("1 defaults from a Sunday, second weekend")
            << "type=1;weekend2=1;first=2024-01-07;last=2024-01-14" << "96*5,72,0,24"
            << QStringList{"2024-01-12 <6:00p>Bob", "2024-01-14 <6:00p>Ann"};
        // Ann is the secondary here and the range begins on her Saturday. Saturday is 96 with no
        // Friday switch inside the range, and Sunday's 6:00 PM return to Bob leaves her 72.
        QTest::newRow("1 primary 2 from a Saturday") << "type=1;primary=2;first=2024-01-13;last=2024-01-15"
                                                     << "96,72,0" << QStringList{"2024-01-14 <6:00p>Bob"};
        // 5:30 PM is 70 quarters and 7:15 PM is 77, which leaves 96 − 77 = 19 on Sunday; 1 March
        // 2024 is the Friday after the leap day.
        QTest::newRow("1 own times over the leap day")
            << "type=1;EOWFriday=5:30 PM;EOWSunday=7:15 PM;first=2024-03-01;last=2024-03-03" << "70,0,19"
            << QStringList{"2024-03-01 <5:30p>Bob", "2024-03-03 <7:15p>Ann"};
        // Monday to Thursday holds no weekend, so each day is the primary's and no switch is
        // listed.
        QTest::newRow("1 weekdays only: no switch") << "type=1;first=2024-01-08;last=2024-01-11" << "96*4"
                                                    << QStringList{};

        // With Bob primary, Ann has each Wednesday evening (16) and the weekend of 12 to 14
        // January. Each Wednesday brings two switches, at 4:00 and 8:00 PM.
        QTest::newRow("2 primary 2, Wednesday evening")
            << "type=2;primary=2;first=2024-01-10;last=2024-01-24" << "16,0,24,96,72,0,0,16,0*6,16"
            << QStringList{"2024-01-10 <4:00p>Ann", "2024-01-10 <8:00p>Bob", "2024-01-12 <6:00p>Ann",
                           "2024-01-14 <6:00p>Bob", "2024-01-17 <4:00p>Ann", "2024-01-17 <8:00p>Bob",
                           "2024-01-24 <4:00p>Ann", "2024-01-24 <8:00p>Bob"};
        // The Monday evening of 5:00 to 7:30 PM takes 10 quarters (86). The second weekend is the
        // one ending 21 January, outside this range, so only evening switches appear.
        QTest::newRow("2 Monday 5-7:30, second weekend")
            << "type=2;evening=2;Eve1=5:00 PM;Eve2=7:30 PM;weekend2=1;first=2024-01-08;last=2024-01-15"
            << "86,96*6,86"
            << QStringList{"2024-01-08 <5:00p>Bob", "2024-01-08 <7:30p>Ann", "2024-01-15 <5:00p>Bob",
                           "2024-01-15 <7:30p>Ann"};

        // Each Wednesday brings an overnight, but only 12 to 14 January is a secondary weekend. 19
        // to 21 January stays with Ann, so no switch follows on the 19th.
        QTest::newRow("3 defaults, Wednesday night")
            << "type=3;first=2024-01-10;last=2024-01-21" << "72,60,72,0,24,96,96,72,60,96,96,96"
            << QStringList{"2024-01-10 <6:00p>Bob", "2024-01-11 <9:00a>Ann", "2024-01-12 <6:00p>Bob",
                           "2024-01-14 <6:00p>Ann", "2024-01-17 <6:00p>Bob", "2024-01-18 <9:00a>Ann"};
        // Ann, the secondary here, has Monday from 7:00 PM (96 − 76 = 20) and Tuesday until 8:00
        // AM (32).
        QTest::newRow("3 primary 2, Monday night 7-8") << "type=3;primary=2;overnight=2;Night1=7:00 PM;Night2=8:00 AM;"
                                                          "first=2024-01-01;last=2024-01-03"
                                                       << "20,32,0"
                                                       << QStringList{"2024-01-01 <7:00p>Ann", "2024-01-02 <8:00a>Bob"};

        QTest::newRow("4 defaults") << "type=4;first=2024-01-07;last=2024-01-14" << "24,96*4,72,0,24"
                                    << QStringList{"2024-01-07 <6:00p>Ann", "2024-01-12 <6:00p>Bob",
                                                   "2024-01-14 <6:00p>Ann"};
        // A 12:00 AM Friday switch gives Ann all of Friday, and a 12:00 AM Sunday return gives her
        // none of Sunday, so the shares are whole days. The row expects no switch entries.
        QTest::newRow("4 midnight switches over the leap day")
            << "type=4;primary=2;EWFri=12:00 AM;EWSun=12:00 AM;first=2024-02-29;last=2024-03-04" << "0,96,96,0,0"
            << QStringList{};

        QTest::newRow("5 defaults") << "type=5;first=2024-01-09;last=2024-01-15" << "96,80,96,72,0,24,96"
                                    << QStringList{"2024-01-10 <4:00p>Bob", "2024-01-10 <8:00p>Ann",
                                                   "2024-01-12 <6:00p>Bob", "2024-01-14 <6:00p>Ann"};
        // Type 5 takes its evening from EWEveTime1 and EWEveTime2 and ignores Eve1 and Eve2. 3:15
        // PM is 61 and 6:45 PM is 75, so Monday loses 14 quarters and keeps 82.
        QTest::newRow("5 one day, page 30's times only")
            << "type=5;evening=2;EWEveTime1=3:15 PM;EWEveTime2=6:45 PM;Eve1=1:00 PM;Eve2=1:00 PM;"
               "first=2024-01-08;last=2024-01-08"
            << "82" << QStringList{"2024-01-08 <3:15p>Bob", "2024-01-08 <6:45p>Ann"};
        // Equal start and end times make a zero-length evening. No quarter changes hands and no
        // switch is listed, even on Wednesday 10 January.
        QTest::newRow("5 empty evening") << "type=5;EWEveTime1=4:00 PM;EWEveTime2=4:00 PM;first=2024-01-08;"
                                            "last=2024-01-11"
                                         << "96*4" << QStringList{};

        // Type 6 joins each weekend to a Wednesday overnight: 72 on Wednesday and 60 on Thursday,
        // then 72 and 0 for Friday and Saturday.
        QTest::newRow("6 defaults") << "type=6;first=2024-01-07;last=2024-01-13" << "24,96,96,72,60,72,0"
                                    << QStringList{"2024-01-07 <6:00p>Ann", "2024-01-10 <6:00p>Bob",
                                                   "2024-01-11 <9:00a>Ann", "2024-01-12 <6:00p>Bob"};
        // Friday has two switches, the 9:00 AM return and the 6:00 PM start of the weekend, which
        // leaves Ann the 36 quarters between them.
        QTest::newRow("6 Thursday night into the weekend")
            << "type=6;overnight=5;first=2024-01-11;last=2024-01-13" << "72,36,0"
            << QStringList{"2024-01-11 <6:00p>Bob", "2024-01-12 <9:00a>Ann", "2024-01-12 <6:00p>Bob"};

        QTest::newRow("7 Mon Wed Fri from a Sunday")
            << "type=7;three=1@6:00 PM,3@6:00 PM,5@6:00 PM;first=2024-01-07;last=2024-01-20"
            << "96,72,0,24,96,72,0,0,24,96,72,0,24,96"
            << QStringList{"2024-01-08 <6:00p>Bob", "2024-01-10 <6:00p>Ann", "2024-01-12 <6:00p>Bob",
                           "2024-01-15 <6:00p>Ann", "2024-01-17 <6:00p>Bob", "2024-01-19 <6:00p>Ann"};
        // The three switches alternate the holder. Thursday's midnight switch hands over a whole
        // day (96 on 4 January, 0 on 11 January), yet the row lists no entry for it. Saturday at
        // 3:30 PM splits at 62 and Tuesday at 9:00 AM at 36.
        QTest::newRow("7 own times, a midnight switch, from a Wednesday")
            << "type=7;firstcg=2;three=2@9:00 AM,4@12:00 AM,6@3:30 PM;first=2024-01-03;last=2024-01-16"
            << "0,96,96,62,0,0,60,96,0,0,34,96,96,36"
            << QStringList{"2024-01-06 <3:30p>Bob", "2024-01-09 <9:00a>Ann", "2024-01-13 <3:30p>Ann",
                           "2024-01-16 <9:00a>Bob"};

        // The weekly switch defaults to Friday at 5:00 PM, 68 quarters, and the range ends on the
        // next Friday with 96 − 68 = 28.
        QTest::newRow("8 defaults from a Wednesday") << "type=8;first=2024-01-10;last=2024-01-19"
                                                     << "96,96,68,0*6,28"
                                                     << QStringList{"2024-01-12 <5:00p>Bob", "2024-01-19 <5:00p>Ann"};
        // "weekly=0" is Sunday. A midnight switch hands over the whole day, so 7 January is Ann's
        // 96 and 14 January Bob's 0, each with a listed switch.
        QTest::newRow("8 Sunday at midnight") << "type=8;firstcg=2;weekly=0;weeklytime=12:00 AM;first=2024-01-06;"
                                                 "last=2024-01-15"
                                              << "0,96*7,0,0"
                                              << QStringList{"2024-01-07 <12:00a>Ann", "2024-01-14 <12:00a>Bob"};

        // The first switch is the first Friday in the range, and the next comes fourteen days
        // later.
        QTest::newRow("9 first switch day") << "type=9;first=2024-01-10;last=2024-01-26" << "96,96,68,0*13,28"
                                            << QStringList{"2024-01-12 <5:00p>Bob", "2024-01-26 <5:00p>Ann"};
        // "switch2" moves the first switch to the week after, 19 January, so only one switch fits.
        QTest::newRow("9 second switch day") << "type=9;switch2=1;first=2024-01-10;last=2024-01-26"
                                             << "96*9,68,0*7" << QStringList{"2024-01-19 <5:00p>Bob"};
        // The first switch falls on the range's first day: Bob until 8:45 AM (35 quarters), then
        // Ann (61), and back to Bob on 15 January.
        QTest::newRow("9 Monday 8:45 from a Monday")
            << "type=9;firstcg=2;weekly2=1;weekly2time=8:45 AM;first=2024-01-01;last=2024-01-15" << "61,96*13,35"
            << QStringList{"2024-01-01 <8:45a>Ann", "2024-01-15 <8:45a>Bob"};

        // "monthly=28" picks each month's last day, so the switches fall on 31 January, 29
        // February, 31 March and 30 April, and the holder alternates month by month.
        QTest::newRow("10 last day, leap year") << "type=10;monthly=28;first=2024-01-30;last=2024-04-30"
                                                << "96,72,0*28,24,96*30,72,0*29,24"
                                                << QStringList{"2024-01-31 <6:00p>Bob", "2024-02-29 <6:00p>Ann",
                                                               "2024-03-31 <6:00p>Bob", "2024-04-30 <6:00p>Ann"};
        // In a common year the last day is 28 February.
        QTest::newRow("10 last day, common year") << "type=10;monthly=28;first=2023-02-27;last=2023-03-01"
                                                  << "96,72,0" << QStringList{"2023-02-28 <6:00p>Bob"};
        // Without "monthly" the switch is on the first of the month. The range begins on one, so
        // its first day is already split: 96 − 36 = 60.
        QTest::newRow("10 first of the month, range begins on a first")
            << "type=10;firstcg=2;monthlytime=9:00 AM;first=2024-03-01;last=2024-04-01" << "60,96*30,36"
            << QStringList{"2024-03-01 <9:00a>Ann", "2024-04-01 <9:00a>Bob"};
        // "monthly=20" lands on the 21st. At midnight the whole day changes hands, and January's
        // switch follows December's across the year.
        QTest::newRow("10 21st at midnight across the year")
            << "type=10;monthly=20;monthlytime=12:00 AM;first=2023-12-20;last=2024-01-22" << "96,0,0*30,96,96"
            << QStringList{"2023-12-21 <12:00a>Bob", "2024-01-21 <12:00a>Ann"};
        // No first of the month falls between 2 and 31 January, so the first caregiver keeps each
        // day.
        QTest::newRow("10 no switch day in the range") << "type=10;first=2024-01-02;last=2024-01-31" << "96*30"
                                                       << QStringList{};

        // The daily pattern switches each day at 6:00 PM with the caregivers taking turns, so each
        // day is 72 or 24.
        QTest::newRow("11 defaults") << "type=11;first=2024-01-06;last=2024-01-08" << "72,24,72"
                                     << QStringList{"2024-01-06 <6:00p>Bob", "2024-01-07 <6:00p>Ann",
                                                    "2024-01-08 <6:00p>Bob"};
        // At midnight each day belongs wholly to one caregiver, here across a change of year.
        QTest::newRow("11 midnight across the year") << "type=11;firstcg=2;daily=12:00 AM;first=2024-12-31;"
                                                        "last=2025-01-02"
                                                     << "96,0,96"
                                                     << QStringList{"2024-12-31 <12:00a>Ann", "2025-01-01 <12:00a>Bob",
                                                                    "2025-01-02 <12:00a>Ann"};
    }
    void schedule()
    {
        QFETCH(QString, answers);
        QFETCH(QString, shares);
        QFETCH(QStringList, switches);
        const WizAnswers a = MakeAnswers(answers);
        const WizSchedule s = WizBuildSchedule(a);
        QCOMPARE(Shares(s), Expand(shares));
        QCOMPARE(Switches(s), switches);
        // Every day of the range, in order.
        for (size_t i = 0; i < s.CGArray.size(); ++i)
            QCOMPARE(s.CGArray[i].DayDate, a.FirstScheduleDay.addDays(qint64(i)));
        // The last day must equal "last", so together with the loop the array covers exactly the
        // range, both ends included.
        QCOMPARE(s.CGArray.back().DayDate, a.LastScheduleDay);
    }

    // Whatever weekday the range starts on, the secondary caregiver's weekends
    // fall on the weekend chosen and every second (or every) weekend after it.
    void weekendsFromEveryWeekday_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("secondWeekend");
        QTest::addColumn<QDate>("first");
        // Type 1 runs with both weekend choices and type 4 with only the first, each from all
        // seven weekdays: 21 rows.
        for (int type : {1, 4})
            for (bool second : {false, true}) {
                if (type == 4 && second) continue;
                for (int d = 0; d < 7; ++d) {
                    // 7 January 2024 is a Sunday, so d = 0 to 6 covers Sunday to Saturday.
                    const QDate first = QDate(2024, 1, 7).addDays(d); // Sunday + d
                    QTest::addRow("type %d, %s weekend, %s", type, second ? "second" : "first",
                                  qPrintable(first.toString(QStringLiteral("dddd"))))
                        << type << second << first;
                }
            }
    }
    void weekendsFromEveryWeekday()
    {
        QFETCH(int, type);
        QFETCH(bool, secondWeekend);
        QFETCH(QDate, first);
        WizAnswers a = MakeAnswers(QStringLiteral("type=%1").arg(type));
        // The flag is the opposite of the row's column: true means the first weekend.
        a.SecondaryWeekendFirst = !secondWeekend;
        a.FirstScheduleDay = first;
        // 61 days, both ends included, so each offset of a 14-day cycle is met at least four
        // times.
        a.LastScheduleDay = first.addDays(60);
        const WizSchedule s = WizBuildSchedule(a);
        QCOMPARE(s.CGArray.size(), size_t(61));
        // The Sunday that ends the secondary caregiver's first weekend from the range's start, or
        // a week later for the second-weekend rows.
        const QDate sunday = FirstWeekendSunday(first).addDays(secondWeekend ? 7 : 0);
        // Every other weekend repeats every 14 days, every weekend every 7.
        const int period = type == 1 ? 14 : 7;
        QStringList wantSwitches;
        for (const CGDay& d : s.CGArray) {
            // daysTo is negative for days before that Sunday, and C++ % keeps the sign, so the
            // period is added before the second %. Example with period 14, five days before: −5 %
            // 14 = −5, + 14 = 9, which is the same weekday a fortnight on.
            const int offset = int(((sunday.daysTo(d.DayDate) % period) + period) % period);
            int want = 96;
            // Offset 0 is the Sunday, returned at 6:00 PM (24). Period − 2 is the Friday the visit
            // starts at 6:00 PM (72), and period − 1 is the Saturday (0). Every other day stays
            // with Ann at 96.
            if (offset == 0) {
                want = 24;
                wantSwitches << d.DayDate.toString(Qt::ISODate) + QStringLiteral(" <6:00p>Ann");
            } else if (offset == period - 2) {
                want = 72;
                wantSwitches << d.DayDate.toString(Qt::ISODate) + QStringLiteral(" <6:00p>Bob");
            } else if (offset == period - 1) {
                want = 0;
            }
            // The date in the message names the day that disagrees.
            QVERIFY2(d.CG1Chunks == want, qPrintable(d.DayDate.toString(Qt::ISODate)));
        }
        QCOMPARE(Switches(s), wantSwitches);
    }

    void threePerWeekFromEveryWeekday_data()
    {
        QTest::addColumn<QDate>("first");
        for (int d = 0; d < 7; ++d) {
            const QDate first = QDate(2024, 1, 7).addDays(d);
            QTest::addRow("%s", qPrintable(first.toString(QStringLiteral("dddd")))) << first;
        }
    }
    // Sunday 9:00 AM, Tuesday 6:00 PM, Thursday 12:30 PM: each switch day uses its
    // own time and the caregivers alternate at every switch.
    void threePerWeekFromEveryWeekday()
    {
        QFETCH(QDate, first);
        // Boxes 0, 2 and 4 are Sunday, Tuesday and Thursday, and Bob holds first.
        WizAnswers a = MakeAnswers(QStringLiteral("type=7;firstcg=2;three=0@9:00 AM,2@6:00 PM,4@12:30 PM"));
        a.FirstScheduleDay = first;
        a.LastScheduleDay = first.addDays(40);
        const WizSchedule s = WizBuildSchedule(a);
        // Keys count Sunday as 1, so 1, 3 and 5 are the same days as boxes 0, 2 and 4.
        const std::map<int, QString> times{{1, "9:00 AM"}, {3, "6:00 PM"}, {5, "12:30 PM"}};
        int holder = 2;
        QStringList wantSwitches;
        for (const CGDay& d : s.CGArray) {
            // dayOfWeek gives Monday 1 to Sunday 7. % 7 makes Sunday 0, and + 1 shifts the range
            // to Sunday 1 through Saturday 7.
            const int wd = d.DayDate.dayOfWeek() % 7 + 1;
            const auto it = times.find(wd);
            if (it == times.end()) {
                // A day without a switch belongs wholly to whoever holds the child.
                QCOMPARE(d.CG1Chunks, holder == 1 ? 96 : 0);
                continue;
            }
            const int t = TimeToChunks(it->second);
            // The holder before the switch keeps the day up to the switch time. If Ann held, she
            // keeps t; if Bob held, she gets the rest, 96 − t.
            QCOMPARE(d.CG1Chunks, holder == 1 ? t : 96 - t);
            holder = holder == 1 ? 2 : 1;
            // The switch text names the caregiver who has just taken over.
            wantSwitches << d.DayDate.toString(Qt::ISODate) + QLatin1Char(' ') +
                                SwitchText(it->second, holder == 1 ? Ann : Bob);
        }
        QCOMPARE(Switches(s), wantSwitches);
    }

    void progressRunsToThirtyThree()
    {
        // 1 January to 31 March 2024 is 31 + 29 + 31 = 91 days, and the callback is expected once
        // per day.
        WizAnswers a = MakeAnswers(QStringLiteral("type=11;first=2024-01-01;last=2024-03-31"));
        QList<int> seen;
        WizBuildSchedule(a, [&](int v) { seen << v; });
        QCOMPARE(seen.size(), 91);
        QCOMPARE(seen.first(), 0);
        QCOMPARE(seen.last(), 33);
        // The reported values never go down from one call to the next.
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));

        // A one-day range still reports once, straight at 33.
        a.LastScheduleDay = a.FirstScheduleDay;
        seen.clear();
        const WizSchedule one = WizBuildSchedule(a, [&](int v) { seen << v; });
        QCOMPARE(one.CGArray.size(), size_t(1));
        QCOMPARE(seen, QList<int>{33});
    }

    void reversedRangeGivesNothing()
    {
        // "last" is the day before "first".
        const WizAnswers a = MakeAnswers(QStringLiteral("type=11;first=2024-01-10;last=2024-01-09"));
        const WizSchedule s = WizBuildSchedule(a);
        QVERIFY(s.CGArray.empty());
        QVERIFY(s.CGEventArray.empty());
    }

    void firstWeekendSunday_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("sunday");
        // Each date maps to the Sunday of its own or next weekend. A Wednesday or Tuesday moves
        // ahead, even into the next month, a Sunday is itself, and a Saturday gives the next day.
        QTest::newRow("Wednesday") << QDate(2007, 10, 24) << QDate(2007, 10, 28);
        QTest::newRow("Tuesday") << QDate(2007, 3, 27) << QDate(2007, 4, 1);
        QTest::newRow("Sunday") << QDate(2007, 3, 25) << QDate(2007, 3, 25);
        QTest::newRow("Saturday") << QDate(2007, 3, 24) << QDate(2007, 3, 25);
    }
    void firstWeekendSunday()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, sunday);
        QCOMPARE(FirstWeekendSunday(first), sunday);
    }
};

// Builds main to run the private slots in order; the moc include after it is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(tst_WizPatterns)
#include "tst_wizpatterns.moc"

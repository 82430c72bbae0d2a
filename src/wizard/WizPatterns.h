#pragma once
// The custody patterns of the schedule wizard, apart from the dialog: the
// wizard's answers go in, caregiver 1's quarter hours of every day of the range
// and the caregiver switches come out. Nothing here touches the data file.
#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace kv {

constexpr int ChunksPerDay = 96;

// One day of the range: caregiver 1's quarter hours (0..96).
struct CGDay {
    QDate DayDate;
    int CG1Chunks = 0;
};

// One change of caregiver: the day and the event name "<6:00p>Name".
struct CGSwitch {
    QDate SwitchDate;
    QString SwitchText;
};

struct WizSchedule {
    std::vector<CGDay> CGArray;        // one entry per day, first to last
    std::vector<CGSwitch> CGEventArray; // in the order the switches happen
};

// Everything the patterns read. The defaults are those the wizard opens with.
// Times are the time control's text ("6:00 PM"); lists are positions (0 = first).
struct WizAnswers {
    int ScheduleType = 1;  // 1..11, position in the pattern list + 1
    int PrimaryCG = 1;     // types 1-6: who has the children most of the time
    int FirstCG = 1;       // types 7-11: who has them on the first morning
    int EveningDay = 4;    // weekday (Sunday = 1) of the weekly evening, 2..5
    int OvernightDay = 4;  // weekday of the weekly overnight, 2..5
    QDate FirstScheduleDay;
    QDate LastScheduleDay;
    bool SecondaryWeekendFirst = true;   // page 31: the first weekend offered
    bool First2WeeklySwitchFirst = true; // page 32: the first switch day offered

    QString CG1Name;
    QString CG2Name;

    // Every other weekend (1), plus an evening (2), plus an overnight (3).
    QString chunkerEOWFriday = QStringLiteral("6:00 PM");
    QString chunkerEOWSunday = QStringLiteral("6:00 PM");
    QString chunkerFriSwitchEve = QStringLiteral("6:00 PM");
    QString chunkerSunSwitchEve = QStringLiteral("6:00 PM");
    QString chunkerEve1 = QStringLiteral("4:00 PM");
    QString chunkerEve2 = QStringLiteral("8:00 PM");
    QString chunkerFriSwitchNight = QStringLiteral("6:00 PM");
    QString chunkerSunSwitchNight = QStringLiteral("6:00 PM");
    QString chunkerNight1 = QStringLiteral("6:00 PM");
    QString chunkerNight2 = QStringLiteral("9:00 AM");
    // Every weekend (4), plus an evening (5), plus an overnight (6).
    QString chunkerEWFri = QStringLiteral("6:00 PM");
    QString chunkerEWSun = QStringLiteral("6:00 PM");
    QString chunkerEWEveFri = QStringLiteral("6:00 PM");
    QString chunkerEWEveSun = QStringLiteral("6:00 PM");
    QString chunkerEWEveTime1 = QStringLiteral("4:00 PM");
    QString chunkerEWEveTime2 = QStringLiteral("8:00 PM");
    QString chunkerEWOFriTime = QStringLiteral("6:00 PM");
    QString chunkerEWOSunTime = QStringLiteral("6:00 PM");
    QString chunkerEWNight1 = QStringLiteral("6:00 PM");
    QString chunkerEWNight2 = QStringLiteral("9:00 AM");
    // Three switches a week (7): Sunday..Saturday.
    std::array<bool, 7> ckThreePerWeek{};
    std::array<QString, 7> chunkerThreePerWeek{
        QStringLiteral("6:00 PM"), QStringLiteral("6:00 PM"), QStringLiteral("6:00 PM"),
        QStringLiteral("6:00 PM"), QStringLiteral("6:00 PM"), QStringLiteral("6:00 PM"),
        QStringLiteral("6:00 PM")};
    // Weekly (8), every two weeks (9), monthly (10), daily (11).
    int cboWeeklySwitchDay = 5; // Friday
    QString chunkerWeeklySwitchTime = QStringLiteral("5:00 PM");
    int cbo2WeeklySwitchDay = 5;
    QString chunker2WeeklySwitchTime = QStringLiteral("5:00 PM");
    int cboMonthlySwitchDay = 0; // "1st" .. "28th", 28 = "Last Day"
    QString chunkerMonthlySwitchTime = QStringLiteral("6:00 PM");
    QString chunkerDailySwitchTime = QStringLiteral("6:00 PM");
};

constexpr int LastDayEntry = 28; // position of "Last Day" in the monthly list

// Quarter hours from midnight for "h:mm AM" / "h:mm PM": 12:00 AM is 0, 6:00 PM 72.
int TimeToChunks(const QString& time);

// "<" + the time with " AM" -> "a" and " PM" -> "p" + ">" + the name.
QString SwitchText(const QString& time, const QString& name);

// Caregiver 1's share for each position of the repeating cycle, positions 1..14
// (index 0 unused). Types 1-7 only; types 4-6 use positions 1..7.
std::array<int, 15> BuildCGCycle(const WizAnswers& a);

// The cycle position of the first day of the range (types 1-7).
int CycleStartPos(const WizAnswers& a);

// The Sunday that ends the first weekend offered on page 31.
QDate FirstWeekendSunday(const QDate& firstScheduleDay);

// The whole schedule of the range. progress receives 0..33 before each day.
// A range whose last day comes before its first gives an empty schedule.
WizSchedule WizBuildSchedule(const WizAnswers& a, const std::function<void(int)>& progress = {});

} // namespace kv

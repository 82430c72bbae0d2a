/*
 * Turns the wizard's answers into a schedule: one CGDay per date with caregiver 1's share in
 * quarter-hour chunks, and one CGSwitch per handover with a text like <6:00p> and a name. Types 1
 * to 7 are first laid out as a cycle of positions, 1 being a Sunday, 14 long or 7 for types 4 to
 * 6; CycleStartPos gives the first day's position and the build walks the cycle a day at a time.
 * Types 8 to 11 decide each day's switch as they go.
 */
#include "wizard/WizPatterns.h"

#include "core/formats.h"
#include "core/helpers.h"

#include <QtGlobal>

namespace kv {
namespace {

int Other(int cg)
{
    return cg == 1 ? 2 : 1;
}

// Caregiver 1's share of a day on which `holder` has the children at midnight
// and hands them over at quarter hour t.
int ShareWithSwitch(int holder, int t)
{
    return holder == 1 ? t : ChunksPerDay - t;
}

int ShareAllDay(int holder)
{
    return holder == 1 ? ChunksPerDay : 0;
}

bool IsShared(int share)
{
    // A share of 0 or a whole day has no handover, so the build makes no switch event for it.
    return share != 0 && share != ChunksPerDay;
}

// The four time controls a weekend pattern reads: Friday, Sunday, and the begin
// and resume of the weekly evening or overnight.
struct WeekendTimes {
    QString F, S, B, R;
};

// Types 1 and 4 leave B and R empty, any other type all four; TimeToChunks reads empty text as 0.
WeekendTimes TimesOf(const WizAnswers& a)
{
    switch (a.ScheduleType) {
    case 1: return {a.chunkerEOWFriday, a.chunkerEOWSunday, {}, {}};
    case 2: return {a.chunkerFriSwitchEve, a.chunkerSunSwitchEve, a.chunkerEve1, a.chunkerEve2};
    case 3: return {a.chunkerFriSwitchNight, a.chunkerSunSwitchNight, a.chunkerNight1, a.chunkerNight2};
    case 4: return {a.chunkerEWFri, a.chunkerEWSun, {}, {}};
    case 5: return {a.chunkerEWEveFri, a.chunkerEWEveSun, a.chunkerEWEveTime1, a.chunkerEWEveTime2};
    case 6: return {a.chunkerEWOFriTime, a.chunkerEWOSunTime, a.chunkerEWNight1, a.chunkerEWNight2};
    default: return {};
    }
}

bool IsEveningType(int type)
{
    return type == 2 || type == 5;
}

bool IsOvernightType(int type)
{
    return type == 3 || type == 6;
}

bool IsEveryOtherWeekend(int type)
{
    return type >= 1 && type <= 3;
}

QString CGName(const WizAnswers& a, int cg)
{
    return cg == 1 ? a.CG1Name : a.CG2Name;
}

} // namespace

int TimeToChunks(const QString& time)
{
    const int colon = time.indexOf(QLatin1Char(':'));
    const QString hourText = colon < 0 ? time : time.left(colon);
    const QString rest = colon < 0 ? QString() : time.mid(colon + 1);
    const int blank = rest.indexOf(QLatin1Char(' '));
    const QString minuteText = blank < 0 ? rest : rest.left(blank);
    const QString word = blank < 0 ? QString() : rest.mid(blank + 1);

    // 12 becomes 0 before PM adds 12, and any word but PM counts as AM; minutes round to the
    // nearest quarter, so 1:20 PM gives 13*4 + 1 = 53.
    int hour = hourText.trimmed().toInt();
    if (hour == 12) hour = 0;
    if (word == QLatin1String("PM")) hour += 12;
    const int minutes = minuteText.trimmed().toInt();
    return hour * 4 + qRound(minutes / 15.0);
}

QString SwitchText(const QString& time, const QString& name)
{
    QString t = time;
    // The leading < is what WizEraseScheduleRows matches; 7:30 PM becomes <7:30p> before the name.
    t.replace(QLatin1String(" AM"), QLatin1String("a"));
    t.replace(QLatin1String(" PM"), QLatin1String("p"));
    return QLatin1Char('<') + t + QLatin1Char('>') + name;
}

QDate FirstWeekendSunday(const QDate& firstScheduleDay)
{
    const int w = WeekdayNumber(firstScheduleDay);
    // Weekday 1 is Sunday here: a Sunday gives itself, a Saturday (7) the next day.
    return firstScheduleDay.addDays((8 - w) % 7);
}

std::array<int, 15> BuildCGCycle(const WizAnswers& a)
{
    // Index 0 stays unused; position p falls on weekday (p - 1) % 7 + 1, so 1 and 8 are Sundays
    // and 6 a Friday.
    std::array<int, 15> cycle{};
    const int type = a.ScheduleType;

    if (type >= 1 && type <= 6) {
        const WeekendTimes times = TimesOf(a);
        const int F = TimeToChunks(times.F);
        const int S = TimeToChunks(times.S);
        // The secondary caregiver's share, position by position.
        std::array<int, 15> s{};
        // The secondary caregiver has Friday from F, all Saturday and Sunday until S; the
        // every-weekend types put that Sunday at position 1 of a 7-day cycle.
        if (IsEveryOtherWeekend(type)) {
            s[6] = ChunksPerDay - F;
            s[7] = ChunksPerDay;
            s[8] = S;
        } else {
            s[1] = S;
            s[6] = ChunksPerDay - F;
            s[7] = ChunksPerDay;
        }
        const int weeks = IsEveryOtherWeekend(type) ? 2 : 1;
        if (IsEveningType(type)) {
            const int B = TimeToChunks(times.B);
            const int R = TimeToChunks(times.R);
            // The wizard refuses an evening that ends before it begins.
            const int evening = qMax(0, R - B);
            for (int week = 0; week < weeks; ++week) s[a.EveningDay + 7 * week] = evening;
        } else if (IsOvernightType(type)) {
            const int B = TimeToChunks(times.B);
            const int R = TimeToChunks(times.R);
            for (int week = 0; week < weeks; ++week) {
                const int night = a.OvernightDay + 7 * week;
                s[night] = ChunksPerDay - B;
                // A Thursday night ends on the weekend's Friday: that day keeps both
                // the morning until R and the evening from F.
                s[night + 1] = qMin(ChunksPerDay, s[night + 1] + R);
            }
        }
        // When caregiver 1 is primary, the secondary's share s becomes caregiver 1's rest of the
        // day.
        for (int p = 1; p <= 14; ++p) cycle[p] = a.PrimaryCG == 1 ? ChunksPerDay - s[p] : s[p];
    } else if (type == 7) {
        const int w = WeekdayNumber(a.FirstScheduleDay);
        int holder = a.FirstCG;
        for (int k = 0; k < 14; ++k) {
            // The walk starts at the first day's position and wraps, so the holder flips line up
            // with the days the build visits; a Tuesday start fills 3 to 14, then 1 and 2. An odd
            // count of checked weekdays leaves the other holder in week two, hence 14 positions.
            const int p = (w - 1 + k) % 14 + 1;
            const int d = (p - 1) % 7 + 1;
            if (a.ckThreePerWeek[d - 1]) {
                cycle[p] = ShareWithSwitch(holder, TimeToChunks(a.chunkerThreePerWeek[d - 1]));
                holder = Other(holder);
            } else {
                cycle[p] = ShareAllDay(holder);
            }
        }
    }
    return cycle;
}

int CycleStartPos(const WizAnswers& a)
{
    const int w = WeekdayNumber(a.FirstScheduleDay);
    const int type = a.ScheduleType;
    // A Wednesday start (w 4) begins at 4 and meets the secondary's Friday two days on, or at 11
    // and meets it nine days on. A Sunday start counts as a weekend's end: 8 makes it the
    // secondary's, 1 the primary's.
    if (IsEveryOtherWeekend(type)) {
        // Position 8 is the Sunday that ends the secondary caregiver's weekend.
        if (a.SecondaryWeekendFirst) return w == 1 ? 8 : w;
        return w == 1 ? 1 : w + 7;
    }
    // Types 8 to 11 use no cycle and get 0.
    if ((type >= 4 && type <= 6) || type == 7) return w;
    return 0;
}

WizSchedule WizBuildSchedule(const WizAnswers& a, const std::function<void(int)>& progress)
{
    WizSchedule out;
    const QDate first = a.FirstScheduleDay;
    const QDate last = a.LastScheduleDay;
    if (!first.isValid() || !last.isValid() || last < first) return out;
    const qint64 span = first.daysTo(last);
    out.CGArray.reserve(static_cast<size_t>(span + 1));

    auto report = [&](qint64 i) {
        // Progress covers 0 to 33 over the days; a one-day range reports 33.
        if (progress) progress(span > 0 ? static_cast<int>(qRound64(33.0 * double(i) / double(span))) : 33);
    };
    auto addSwitch = [&](const QDate& day, const QString& time, const QString& name) {
        out.CGEventArray.push_back({day, SwitchText(time, name)});
    };

    const int type = a.ScheduleType;
    if (type >= 1 && type <= 7) {
        const std::array<int, 15> cycle = BuildCGCycle(a);
        const int cycleLength = (type >= 4 && type <= 6) ? 7 : 14;
        const WeekendTimes times = TimesOf(a);
        const QString primary = CGName(a, a.PrimaryCG == 1 ? 1 : 2);
        const QString secondary = CGName(a, a.PrimaryCG == 1 ? 2 : 1);
        int pos = CycleStartPos(a);
        int holder = a.FirstCG;
        QDate day = first;
        for (qint64 i = 0; i <= span; ++i, day = day.addDays(1)) {
            report(i);
            const int share = cycle[pos];
            out.CGArray.push_back({day, share});
            const int wd = WeekdayNumber(day);
            if (type == 7) {
                // The flip comes before the event, as in BuildCGCycle, so the event names who
                // takes over; a checked day at 12:00 AM is not shared and gets no event.
                if (a.ckThreePerWeek[wd - 1]) holder = Other(holder);
                if (IsShared(share)) addSwitch(day, a.chunkerThreePerWeek[wd - 1], CGName(a, holder));
            } else if (IsShared(share)) {
                // Sunday hands the children back to the primary at S.
                if (wd == 1) {
                    addSwitch(day, times.S, primary);
                } else if (wd == 6) {
                    // An overnight that ends on the Friday: the morning return first.
                    if (IsOvernightType(type) && a.OvernightDay == 5 && TimeToChunks(times.R) > 0)
                        addSwitch(day, times.R, primary);
                    addSwitch(day, times.F, secondary);
                } else if (IsEveningType(type)) {
                    // An evening day has two handovers, out at B and back at R.
                    addSwitch(day, times.B, secondary);
                    addSwitch(day, times.R, primary);
                } else if (IsOvernightType(type)) {
                    // Other shared days of an overnight type are taken as the morning return at R.
                    if (wd == a.OvernightDay) addSwitch(day, times.B, secondary);
                    else addSwitch(day, times.R, primary);
                } else {
                    addSwitch(day, times.F, secondary);
                }
            }
            pos = pos % cycleLength + 1;
        }
        return out;
    }

    if (type >= 8 && type <= 11) {
        QString time;
        switch (type) {
        case 8: time = a.chunkerWeeklySwitchTime; break;
        case 9: time = a.chunker2WeeklySwitchTime; break;
        case 10: time = a.chunkerMonthlySwitchTime; break;
        default: time = a.chunkerDailySwitchTime; break;
        }
        const int t = TimeToChunks(time);
        int holder = a.FirstCG;
        // The flag alternates at each matching weekday, so First2WeeklySwitchFirst says whether
        // the first one in the range switches.
        bool switchThisTime = a.First2WeeklySwitchFirst;
        QDate day = first;
        for (qint64 i = 0; i <= span; ++i, day = day.addDays(1)) {
            report(i);
            const int wd = WeekdayNumber(day);
            bool isSwitch = false;
            switch (type) {
            // cboWeeklySwitchDay + 1 must equal the weekday number, so 0 matches Sunday.
            case 8: isSwitch = wd == a.cboWeeklySwitchDay + 1; break;
            case 9:
                if (wd == a.cbo2WeeklySwitchDay + 1) {
                    isSwitch = switchThisTime;
                    switchThisTime = !switchThisTime;
                }
                break;
            case 10:
                // Any other value n picks day n + 1; a month without that day gets no switch.
                isSwitch = a.cboMonthlySwitchDay == LastDayEntry ? day == LastDayOfMonth(day)
                                                                 : day.day() == a.cboMonthlySwitchDay + 1;
                break;
            default: isSwitch = true; break;
            }
            if (isSwitch) {
                // The morning's holder keeps caregiver 1's share up to t; after the flip the event
                // and the following days go to the other caregiver.
                out.CGArray.push_back({day, ShareWithSwitch(holder, t)});
                holder = Other(holder);
                addSwitch(day, time, CGName(a, holder));
            } else {
                out.CGArray.push_back({day, ShareAllDay(holder)});
            }
        }
    }
    return out;
}

} // namespace kv

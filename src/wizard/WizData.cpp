/*
 * Writes the wizard's results to the data file: the caregiver pair, the erase of a date range, and
 * a built schedule as tblCGSchedule day rows and tblEvents switch rows. WizWriteSchedule runs the
 * day writer, which first erases its range, and then the event writer, both inside one WriteData
 * body. Progress runs 33 to 66 over the days and 66 to 99 over the events.
 */
#include "wizard/WizData.h"

#include "alarms/EventRows.h"
#include "calendar/Caregivers.h"
#include "core/db.h"
#include "core/seams.h"

#include <QRandomGenerator>
#include <QTime>

namespace kv {
namespace {

// Maps i of 0..last onto base..base+33, and gives base+33 for a single item instead of dividing by
// zero; i 5 of last 10 with base 33 gives 33 + 17 = 50.
int ProgressStep(qint64 i, qint64 last, int base)
{
    if (last <= 0) return base + 33;
    return base + static_cast<int>(qRound64(33.0 * double(i) / double(last)));
}

} // namespace

QString GetCGName(int cg)
{
    const auto pair = FirstCaregiverPair();
    if (!pair) return NoCGDataText;
    return cg == 1 ? pair->cg1Name : pair->cg2Name;
}

bool WizSaveCaregivers(const QString& cg1Name, const QString& cg2Name, int cg1ColorCode, int cg2ColorCode)
{
    // A blank name is stored blank, never as NULL.
    const CaregiverPair pair{cg1Name.trimmed().isNull() ? QStringLiteral("") : cg1Name.trimmed(),
                             cg2Name.trimmed().isNull() ? QStringLiteral("") : cg2Name.trimmed(), cg1ColorCode,
                             cg2ColorCode};
    return SaveCaregiverPair(pair, QStringLiteral("WizSaveCaregivers"));
}

void WizEraseScheduleRows(Writer& w, const QDate& first, const QDate& last)
{
    w.exec(QStringLiteral("DELETE FROM tblCGSchedule WHERE date >= ? AND date <= ?"), {DbDate(first), DbDate(last)});
    // Switch events are the ones whose name begins with "<".
    w.exec(QStringLiteral("DELETE FROM tblEvents WHERE eventdate >= ? AND eventdate <= ? "
                          "AND substr(EventName, 1, 1) = ?"),
           {DbDate(first), DbDate(last), QStringLiteral("<")});
}

bool WizEraseSchedule(const QDate& first, const QDate& last)
{
    return WriteData(QStringLiteral("WizEraseSchedule"),
                     [&](Writer& w) { WizEraseScheduleRows(w, first, last); });
}

void WizWriteCGArrayToDate(Writer& w, const std::vector<CGDay>& days, const std::function<void(int)>& progress)
{
    if (days.empty()) return;
    // The erase spans the first to the last day's date, which takes the list to be in date order.
    WizEraseScheduleRows(w, days.front().DayDate, days.back().DayDate);
    const QString insert = QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES (?, ?, ?)");
    const qint64 last = static_cast<qint64>(days.size()) - 1;
    for (qint64 i = 0; i <= last; ++i) {
        if (progress) progress(ProgressStep(i, last, 33));
        const CGDay& d = days[static_cast<size_t>(i)];
        const int q = qBound(0, d.CG1Chunks, ChunksPerDay);
        // CG is 1 for a whole day with caregiver 1, 2 for no share, 3 for a shared day, while
        // CG1SplitTime keeps the clamped count.
        const int cg = q == ChunksPerDay ? 1 : (q == 0 ? 2 : 3);
        w.exec(insert, {DbDate(d.DayDate), cg, q});
    }
}

QString SwitchEventID(const QTime& time, int random2, int i)
{
    // Example: 13:05:07.250 gives 47107.250, then 47107.25, then 4710725, and random 7 with i 3
    // add 07 and 3. Stripping stops at the point, so 47107.000 ends as 47107.
    QString seconds = QString::number(time.msecsSinceStartOfDay() / 1000.0, 'f', 3);
    while (seconds.endsWith(QLatin1Char('0'))) seconds.chop(1);
    seconds.remove(QLatin1Char('.'));
    return seconds + QString::number(random2).rightJustified(2, QLatin1Char('0')) + QString::number(i);
}

void WizWriteCGEventArrayToDate(Writer& w, const std::vector<CGSwitch>& events,
                                const std::function<void(int)>& progress)
{
    if (events.empty()) return;
    const qint64 n = static_cast<qint64>(events.size());
    for (qint64 i = 1; i <= n; ++i) {
        if (progress) progress(66 + static_cast<int>(qRound64(33.0 * double(i) / double(n))));
        const CGSwitch& e = events[static_cast<size_t>(i - 1)];
        EventRow row;
        row.EventID = SwitchEventID(Now().time(), QRandomGenerator::global()->bounded(100), int(i));
        row.EventName = EventNameToStore(e.SwitchText);
        row.eventdate = e.SwitchDate;
        row.publicevent = true;
        InsertEventRow(w, row);
    }
}

bool WizWriteSchedule(const WizSchedule& schedule, const std::function<void(int)>& progress)
{
    // The day writer's erase also removes the range's old switch events before the event writer
    // inserts the new ones.
    return WriteData(QStringLiteral("WizWriteCGArrayToDate"), [&](Writer& w) {
        WizWriteCGArrayToDate(w, schedule.CGArray, progress);
        WizWriteCGEventArrayToDate(w, schedule.CGEventArray, progress);
    });
}

} // namespace kv

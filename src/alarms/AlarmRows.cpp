/*
 * Collects the alarms that have fallen due, and moves or removes them once they are answered.
 * Event alarms come from qryEventAlarms, and birthday and anniversary reminders come from
 * tblBDAlarms and tblAVAlarms through one shared reader. Each becomes a DueAlarm with an id, the
 * start of its text, a time text and a title. Answers are written back through WriteData. Events
 * are snoozed to a whole-second time or dismissed. Reminder rows are snoozed by a number of
 * seconds or, on DismissAnswer, moved to next year's date from NextYearAlarm.
 */
#include "alarms/AlarmRows.h"

#include "alarms/EventRows.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/seams.h"

#include <QSqlQuery>

namespace kv {

namespace {

const QString AlarmTitle = QStringLiteral("Kestrava Alarm");
const QString ReminderTitle = QStringLiteral("Kestrava Reminder");

// An invalid date-time gives an empty text, not a formatted one.
QString DateTimeText(const QDateTime& dt)
{
    if (!dt.isValid()) return QString();
    return ShortDate(dt.date()) + QLatin1Char(' ') + LongTime(dt.time());
}

// Reads every row of table whose nextalarmdatetime is at or before now, earliest first, with the
// key breaking ties. The month and day columns become the time text after trimming, so "March" and
// " 10" give "March 10", and label is put before the name.
std::vector<DueAlarm> DueReminderRows(const QString& table, const QString& key, const QString& month,
                                      const QString& day, const QString& label, const QDateTime& now)
{
    std::vector<DueAlarm> due;
    // A reminder shows the start of a stored text, so only the start is read.
    QSqlQuery q = PopRS(QStringLiteral("SELECT %2, %5, %3, %4 FROM %1 WHERE nextalarmdatetime <= ? "
                                       "ORDER BY nextalarmdatetime, %2")
                            .arg(table, key, month, day, ShownStartSql(QStringLiteral("Name"))),
                        {DbDateTime(now)});
    while (q.next()) {
        DueAlarm a;
        a.id = q.value(0).toString();
        a.message = ShownStart(label + q.value(1).toString());
        a.timeText = q.value(2).toString().trimmed() + QLatin1Char(' ') + q.value(3).toString().trimmed();
        a.title = ReminderTitle;
        due.push_back(a);
    }
    return due;
}

// result is either DismissAnswer or a snooze length in seconds. On dismiss, the row's own month
// and day decide next year's date. Any other value moves the row to now plus that many seconds, so
// 600 gives ten minutes from now.
bool AdvanceReminderRow(const QString& routine, const QString& table, const QString& key, const QString& id,
                        int result)
{
    QDateTime next;
    if (result == DismissAnswer) {
        const QString month = table == QLatin1String("tblBDAlarms") ? QStringLiteral("BD_Month")
                                                                    : QStringLiteral("AV_Month");
        const QString day = table == QLatin1String("tblBDAlarms") ? QStringLiteral("BD_Day") : QStringLiteral("AV_Day");
        QSqlQuery q = PopRS(QStringLiteral("SELECT %3, %4 FROM %1 WHERE %2 = ?").arg(table, key, month, day), {id});
        if (!q.next()) return true;   // the row is gone: nothing to move
        next = NextYearAlarm(q.value(0).toString(), q.value(1).toString(), Today());
    } else {
        next = Now().addSecs(result);
    }
    return WriteData(routine, [&](Writer& w) {
        w.exec(QStringLiteral("UPDATE %1 SET nextalarmdatetime = ? WHERE %2 = ?").arg(table, key),
               {DbDateTime(next), id});
    });
}

// Drops the milliseconds, so 09:15:42.873 becomes 09:15:42.
QTime WholeSeconds(const QTime& t)
{
    return QTime(t.hour(), t.minute(), t.second());
}

} // namespace

std::vector<DueAlarm> DueEventAlarms(const QDateTime& now)
{
    std::vector<DueAlarm> due;
    // Only the start is read (the sort would carry a free alarm's message whole,
    // and it has no bound), twice over, as an event's name shows "&&" as "&".
    QSqlQuery q = PopRS(QStringLiteral("SELECT EventID, %1, AlarmDateTime, alarmonly "
                                       "FROM qryEventAlarms WHERE AlarmDateTime <= ? ORDER BY AlarmDateTime, EventID")
                            .arg(ShownStartSql(QStringLiteral("EventName"), 2)),
                        {DbDateTime(now)});
    while (q.next()) {
        DueAlarm a;
        // The alarmonly column marks a free alarm, and that flag picks both how the message is
        // read and which title is shown.
        const bool freeAlarm = BoolFromDb(q.value(3));
        a.id = q.value(0).toString();
        // An event's name is stored with "&" doubled: the reminder shows it as typed.
        // A free alarm's message is stored as typed.
        a.message = ShownStart(freeAlarm ? q.value(1).toString() : EventNameToShow(q.value(1).toString()));
        a.timeText = DateTimeText(DateTimeFromDb(q.value(2)));
        a.title = freeAlarm ? AlarmTitle : ReminderTitle;
        due.push_back(a);
    }
    return due;
}

std::vector<DueAlarm> DueBirthdayAlarms(const QDateTime& now)
{
    return DueReminderRows(QStringLiteral("tblBDAlarms"), QStringLiteral("BDID"), QStringLiteral("BD_Month"),
                           QStringLiteral("BD_Day"), QStringLiteral("Birthday: "), now);
}

std::vector<DueAlarm> DueAnniversaryAlarms(const QDateTime& now)
{
    return DueReminderRows(QStringLiteral("tblAVAlarms"), QStringLiteral("AVID"), QStringLiteral("AV_Month"),
                           QStringLiteral("AV_Day"), QStringLiteral("Anniversary: "), now);
}

bool SnoozeEventAlarm(const QString& eventID, int seconds)
{
    const QDateTime now = Now();
    // Now is cut to whole seconds before the snooze is added, so the stored time carries no
    // fraction of a second.
    const QDateTime next(now.date(), WholeSeconds(now.time()));
    return WriteData(QStringLiteral("SnoozeEventAlarm"), [&](Writer& w) {
        w.exec(QStringLiteral("UPDATE tblEvents SET AlarmDateTime = ? WHERE EventID = ?"),
               {DbDateTime(next.addSecs(seconds)), eventID});
    });
}

bool DismissEventAlarm(const QString& eventID)
{
    // Both statements run for the same id, and alarmonly decides which one can match: a free
    // alarm's row is deleted, while an event keeps its row and only has AlarmYN cleared.
    return WriteData(QStringLiteral("DismissEventAlarm"), [&](Writer& w) {
        w.exec(QStringLiteral("DELETE FROM tblEvents WHERE EventID = ? AND alarmonly <> 0"), {eventID});
        w.exec(QStringLiteral("UPDATE tblEvents SET AlarmYN = 0 WHERE EventID = ? AND alarmonly = 0"), {eventID});
    });
}

bool AdvanceBirthdayAlarm(const QString& bdid, int result)
{
    return AdvanceReminderRow(QStringLiteral("AdvanceBirthdayAlarm"), QStringLiteral("tblBDAlarms"),
                              QStringLiteral("BDID"), bdid, result);
}

bool AdvanceAnniversaryAlarm(const QString& avid, int result)
{
    return AdvanceReminderRow(QStringLiteral("AdvanceAnniversaryAlarm"), QStringLiteral("tblAVAlarms"),
                              QStringLiteral("AVID"), avid, result);
}

// Month names are compared after trimming and without regard to case. An unknown month leaves
// month at 0, and a day that is not a number gives day 0. Either makes occurrence invalid, which
// falls back to midnight a year after today.
QDateTime NextYearAlarm(const QString& monthName, const QString& dayText, const QDate& today)
{
    int month = 0;
    for (int m = 1; m <= 12; ++m)
        if (MonthName(m).compare(monthName.trimmed(), Qt::CaseInsensitive) == 0) month = m;
    bool ok = false;
    int day = dayText.trimmed().toInt(&ok);
    // In a year that is not a leap year, February 29 becomes February 28 so the date stays valid.
    if (month == 2 && day == 29 && !QDate::isLeapYear(today.year())) day = 28;
    const QDate occurrence(today.year(), month, ok ? day : 0);
    if (!occurrence.isValid()) return QDateTime(today.addYears(1), QTime(0, 0));

    // The reminder is set a week before the occurrence, one year on: today 2025-06-15 with March
    // 10 gives 2025-03-03, then 2026-03-03.
    QDate next = occurrence.addDays(-7).addYears(1);
    // Near the turn of the year the year is shifted. Today 2025-01-02 with December 28 would give
    // 2026-12-21, and this line brings it back to 2025-12-21. A January occurrence seen in
    // December gets one more year.
    if (today.month() == 1 && occurrence.month() == 12) next = next.addYears(-1);
    if (today.month() == 12 && occurrence.month() == 1) next = next.addYears(1);
    return QDateTime(next, QTime(0, 0));
}

} // namespace kv

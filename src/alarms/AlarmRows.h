#pragma once
// What the alarm timer reads and writes back: the due event alarms and free
// alarms (armed tblEvents rows), the due birthday and anniversary reminder rows,
// and each answer of the reminder dialog written into its row.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

namespace kv {

// The reminder dialog's answer for Dismiss; any other answer is snooze seconds.
constexpr int DismissAnswer = -1;

// One due alarm, read whole before any reminder shows, so the write-backs of a
// tick never disturb the rows still to come.
struct DueAlarm {
    QString id;          // EventID, BDID or AVID
    QString message;     // what the reminder shows: the start of a long text
    QString timeText;    // the alarm's time as text (handed over, not shown)
    QString title;       // "Kestrava Alarm" or "Kestrava Reminder"
};

// Armed event alarms and free alarms due at or before now, earliest first.
std::vector<DueAlarm> DueEventAlarms(const QDateTime& now);
// Birthday (anniversary) reminder rows due at or before now, earliest first.
std::vector<DueAlarm> DueBirthdayAlarms(const QDateTime& now);
std::vector<DueAlarm> DueAnniversaryAlarms(const QDateTime& now);

// Snooze: AlarmDateTime = now + seconds (the alarm stays armed).
bool SnoozeEventAlarm(const QString& eventID, int seconds);
// Dismiss: a free alarm's row is deleted; an event's alarm is disarmed and the event stays.
bool DismissEventAlarm(const QString& eventID);
// A reminder row's answer: snooze moves nextalarmdatetime to now + seconds;
// dismiss moves it to NextYearAlarm.
bool AdvanceBirthdayAlarm(const QString& bdid, int result);
bool AdvanceAnniversaryAlarm(const QString& avid, int result);

// The next alarm of a dismissed birthday or anniversary: this year's occurrence
// of the row's month name and day (" 5"), less seven days, plus one year; one
// year less when today is in January and the occurrence in December, one more
// when today is in December and the occurrence in January. 29 February counts as
// 28 February in a common year. A row whose month or day cannot be read gets the
// same day next year, so it never comes back at every tick.
QDateTime NextYearAlarm(const QString& monthName, const QString& dayText, const QDate& today);

} // namespace kv

#pragma once
// The birthday and anniversary reminder rows (tblBDAlarms, tblAVAlarms): one row a
// contact with that date, which the alarm timer reads and moves on.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace kv {

// When a new row's reminder is first due: the date's next occurrence on or after
// today, less seven days, at midnight. 29 February counts as 28 February in a
// year without it.
QDateTime FirstAlarmTime(const QDate& date, const QDate& today);

// The row's Name: the first and last name joined by a blank; either one missing
// gives the other alone, with no blank. NULL and empty text both count as missing.
QString ReminderName(const QVariant& firstname, const QVariant& lastname);

// BD_Day / AV_Day: the day of the month with one leading blank (" 5", " 23").
QString ReminderDayText(int day);

// Empty the table and write one row for every contact with that date, in one
// transaction. False (after the failure was reported) when the write failed; the
// table is then as it was.
bool RebuildBDAlarms();
bool RebuildAVAlarms();
// Delete every row of the table.
bool ClearBDAlarms();
bool ClearAVAlarms();

} // namespace kv

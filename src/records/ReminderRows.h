#pragma once
// The birthday and anniversary reminder rows (tblBDAlarms, tblAVAlarms): one row a
// contact with that date, which the alarm timer reads and moves on.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace kv {

class Writer;

// When a new row's reminder is first due: the date's next occurrence on or after
// today, less seven days, at midnight. 29 February counts as 28 February in a
// year without it.
QDateTime FirstAlarmTime(const QDate& date, const QDate& today);

// The row's Name: the first name, a blank and the last name; a missing last name
// leaves the first name and the blank, a missing first name gives the last name
// alone. NULL and empty text both count as missing.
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

// --- one contact's rows, inside the caller's write ----------------------------
// The key of a contact's reminder rows is its ID as decimal text.
QString ReminderKey(qint64 contactId);
// Writes the contact's birthday (anniversary) row by the row rule, replacing any
// row of its key; a contact without that date, or no contact of that ID, gets no
// row. The contact is read inside the write, so a row inserted in the same write
// is found by its own ID.
void WriteBirthdayAlarm(Writer& w, qint64 contactId);
void WriteAnniversaryAlarm(Writer& w, qint64 contactId);
// Deletes the row of that key; nothing when there is none.
void DeleteBDAlarmByID(Writer& w, const QString& key);
void DeleteAVAlarmByID(Writer& w, const QString& key);
// Deletes the contact's row, then its birthday and anniversary rows; nothing when
// no contact has that ID.
void DeleteAddressByID(Writer& w, qint64 contactId);

// The same, each as a write of its own (DataChanged set first). False after a
// reported failure.
bool DeleteBDAlarmByID(const QString& key);
bool DeleteAVAlarmByID(const QString& key);
bool DeleteAddressByID(qint64 contactId);

} // namespace kv

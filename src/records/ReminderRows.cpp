/*
 * Keeps the birthday and anniversary reminder tables in step with the address book. One
 * ReminderTable holds each table's SQL texts, so Rebuild, Clear and WriteOne serve either table,
 * and the public functions only pick which table to use. Rebuild, Clear and the Delete functions
 * that take no Writer each open a write of their own through WriteData. WriteOne and the Delete
 * functions that take a Writer run inside a write the caller has already opened, so a contact's
 * save or delete changes its reminder rows in that same write. A row's key is ReminderKey of the
 * contact ID.
 */
#include "records/ReminderRows.h"

#include "core/db.h"
#include "core/formats.h"
#include "core/seams.h"

#include <vector>

namespace kv {
namespace {

// The two twin tables; every name here is fixed text, never a value.
struct ReminderTable {
    // routineRebuild and routineClear name the write passed to WriteData; the remaining fields are
    // the statements that write runs.
    const char* routineRebuild;
    const char* routineClear;
    const char* clearSql;
    const char* insertSql;
    const char* contactsSql;
    const char* contactSql;    // one contact's ID, names and date
    const char* deleteKeySql;
};

const ReminderTable Birthdays{
    "RebuildBDAlarms",
    "ClearBDAlarms",
    "DELETE FROM tblBDAlarms",
    "INSERT INTO tblBDAlarms (BDID, Name, BD_Month, BD_Day, nextalarmdatetime) VALUES (?, ?, ?, ?, ?)",
    "SELECT ID, firstname, lastname, birthday FROM tblAddressBook ORDER BY ID",
    "SELECT ID, firstname, lastname, birthday FROM tblAddressBook WHERE ID = ?",
    "DELETE FROM tblBDAlarms WHERE BDID = ?",
};

const ReminderTable Anniversaries{
    "RebuildAVAlarms",
    "ClearAVAlarms",
    "DELETE FROM tblAVAlarms",
    "INSERT INTO tblAVAlarms (AVID, Name, AV_Month, AV_Day, nextalarmdatetime) VALUES (?, ?, ?, ?, ?)",
    "SELECT ID, firstname, lastname, anniversary FROM tblAddressBook ORDER BY ID",
    "SELECT ID, firstname, lastname, anniversary FROM tblAddressBook WHERE ID = ?",
    "DELETE FROM tblAVAlarms WHERE AVID = ?",
};

bool HasValue(const QVariant& v)
{
    return !v.isNull() && !v.toString().isEmpty();
}

// The day of that month and day in a year; 29 February in a common year is the 28th.
QDate InYear(int year, int month, int day)
{
    // The first of the month supplies daysInMonth for the clamp: year 2023, month 2, day 29 gives
    // 1 Feb 2023 with 28 days, so the result is 28 Feb 2023.
    const QDate first(year, month, 1);
    return QDate(year, month, qMin(day, first.daysInMonth()));
}

bool Clear(const ReminderTable& t)
{
    return WriteData(QString::fromLatin1(t.routineClear),
                     [&t](Writer& w) { w.exec(QString::fromLatin1(t.clearSql)); });
}

bool Rebuild(const ReminderTable& t)
{
    // Today is read once, outside the write, so every row of one rebuild is timed from the same
    // date.
    const QDate today = Today();
    return WriteData(QString::fromLatin1(t.routineRebuild), [&t, today](Writer& w) {
        struct Row {
            QString id, name, month, day;
            QVariant due;
        };
        // All rows are gathered and the SELECT is finished before the table is emptied, so the
        // SELECT is closed before the DELETE and INSERTs run through the same writer.
        std::vector<Row> rows;
        QSqlQuery& q = w.exec(QString::fromLatin1(t.contactsSql));
        while (q.next()) {
            const QDate date = DateFromDb(q.value(3));
            // Only a contact with that date gets a row.
            if (!date.isValid()) continue;
            // The values follow insertSql's column order: the contact ID as text for the key
            // column, then name, month name, day text and first alarm time.
            rows.push_back(Row{q.value(0).toString(), ReminderName(q.value(1), q.value(2)), MonthName(date.month()),
                               ReminderDayText(date.day()), DbDateTime(FirstAlarmTime(date, today))});
        }
        q.finish();
        w.exec(QString::fromLatin1(t.clearSql));
        const QString insert = QString::fromLatin1(t.insertSql);
        for (const Row& r : rows) w.exec(insert, {r.id, r.name, r.month, r.day, r.due});
    });
}

void WriteOne(Writer& w, const ReminderTable& t, qint64 contactId)
{
    const QString key = ReminderKey(contactId);
    // Row stays empty when there is no contact or no valid date; the delete below still runs, so a
    // date removed from a contact also removes its old reminder row.
    QSqlQuery& q = w.exec(QString::fromLatin1(t.contactSql), {contactId});
    QVariantList row;
    if (q.next()) {
        const QDate date = DateFromDb(q.value(3));
        if (date.isValid())
            row = {key, ReminderName(q.value(1), q.value(2)), MonthName(date.month()), ReminderDayText(date.day()),
                   DbDateTime(FirstAlarmTime(date, Today()))};
    }
    q.finish();
    // One row a key: a row left under this key gives way.
    w.exec(QString::fromLatin1(t.deleteKeySql), {key});
    if (!row.isEmpty()) w.exec(QString::fromLatin1(t.insertSql), row);
}

} // namespace

QDateTime FirstAlarmTime(const QDate& date, const QDate& today)
{
    if (!date.isValid() || !today.isValid()) return QDateTime();
    QDate next = InYear(today.year(), date.month(), date.day());
    // Example: date 10 Mar 1980, today 20 Mar 2024. 10 Mar 2024 is before today, so next becomes
    // 10 Mar 2025 and the alarm is 3 Mar 2025 at 00:00. A date that falls on today stays in this
    // year.
    if (next < today) next = InYear(today.year() + 1, date.month(), date.day());
    return QDateTime(next.addDays(-7), QTime(0, 0));
}

QString ReminderName(const QVariant& firstname, const QVariant& lastname)
{
    const bool hasFirst = HasValue(firstname);
    const bool hasLast = HasValue(lastname);
    if (hasFirst && hasLast) return firstname.toString() + QLatin1Char(' ') + lastname.toString();
    if (hasFirst) return firstname.toString() + QLatin1Char(' ');
    if (hasLast) return lastname.toString();
    return QString();
}

QString ReminderDayText(int day)
{
    return QLatin1Char(' ') + QString::number(day);
}

bool RebuildBDAlarms()
{
    return Rebuild(Birthdays);
}

bool RebuildAVAlarms()
{
    return Rebuild(Anniversaries);
}

bool ClearBDAlarms()
{
    return Clear(Birthdays);
}

bool ClearAVAlarms()
{
    return Clear(Anniversaries);
}

QString ReminderKey(qint64 contactId)
{
    return QString::number(contactId);
}

void WriteBirthdayAlarm(Writer& w, qint64 contactId)
{
    WriteOne(w, Birthdays, contactId);
}

void WriteAnniversaryAlarm(Writer& w, qint64 contactId)
{
    WriteOne(w, Anniversaries, contactId);
}

void DeleteBDAlarmByID(Writer& w, const QString& key)
{
    w.exec(QString::fromLatin1(Birthdays.deleteKeySql), {key});
}

void DeleteAVAlarmByID(Writer& w, const QString& key)
{
    w.exec(QString::fromLatin1(Anniversaries.deleteKeySql), {key});
}

void DeleteAddressByID(Writer& w, qint64 contactId)
{
    w.exec(QStringLiteral("DELETE FROM tblAddressBook WHERE ID = ?"), {contactId});
    // No contact of that ID: no key, so no reminder row goes either.
    if (w.rowsAffected() == 0) return;
    // Both tables are cleared under the same key inside the caller's write, so the reminder rows
    // go in the same write as the contact row.
    const QString key = ReminderKey(contactId);
    DeleteBDAlarmByID(w, key);
    DeleteAVAlarmByID(w, key);
}

bool DeleteBDAlarmByID(const QString& key)
{
    // Each of these opens its own write, named after the routine, around the Writer form of the
    // same function.
    return WriteData(QStringLiteral("DeleteBDAlarmByID"), [&key](Writer& w) { DeleteBDAlarmByID(w, key); });
}

bool DeleteAVAlarmByID(const QString& key)
{
    return WriteData(QStringLiteral("DeleteAVAlarmByID"), [&key](Writer& w) { DeleteAVAlarmByID(w, key); });
}

bool DeleteAddressByID(qint64 contactId)
{
    return WriteData(QStringLiteral("DeleteAddressByID"), [contactId](Writer& w) { DeleteAddressByID(w, contactId); });
}

} // namespace kv

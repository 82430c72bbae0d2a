/*
 * Implements the writers and text forms of tblEvents rows. InsertEventRow is the one insert path:
 * it runs inside a Writer that the caller supplies. SaveEventRow and DeleteEventByID each open
 * their own write through WriteData and go through InsertEventRow and DeleteEventRow. The
 * remaining functions involve no table: they turn typed names and alarm messages into their stored
 * forms and back, and build clock-based identifiers.
 */
#include "alarms/EventRows.h"

#include "core/db.h"
#include "core/formats.h"

#include <QSqlQuery>

namespace kv {

namespace {

const QString Raquo = QStringLiteral("\u00BB");

// An empty text becomes a null QVariant of string type, so the bound parameter stores SQL NULL
// rather than an empty text.
QVariant TextOrNull(const QString& s)
{
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

} // namespace

QString InsertEventRow(Writer& w, const EventRow& row, TakenID taken)
{
    // The row goes in only while its identifier is free, so a row already there
    // is never replaced; the check and the insert are one statement.
    const QString insert = QStringLiteral(
        "INSERT INTO tblEvents (EventID, EventName, eventdate, AlarmDateTime, AlarmYN, alarmonly, "
        "publicevent, EventNotes) "
        "SELECT ?, ?, ?, ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM tblEvents WHERE EventID = ?)");
    // The identifier is bound twice, once as the value and once in the NOT EXISTS test;
    // numRowsAffected is 1 when the row went in and 0 when the identifier was already taken.
    auto tryInsert = [&](const QString& id) {
        return w.exec(insert, {id, row.EventName, DbDate(row.eventdate), DbDateTime(row.AlarmDateTime),
                               DbBool(row.AlarmYN), DbBool(row.alarmonly), DbBool(row.publicevent),
                               TextOrNull(row.EventNotes), id})
                   .numRowsAffected() > 0;
    };
    if (tryInsert(row.EventID)) return row.EventID;
    if (taken == TakenID::Skip) return QString();
    // Suffixes are tried in order from 2, and only a successful insert ends the loop: if "X" and
    // "X-2" are both taken, the row is stored as "X-3".
    for (int suffix = 2;; ++suffix) {
        const QString id = row.EventID + QLatin1Char('-') + QString::number(suffix);
        if (tryInsert(id)) return id;
    }
}

void DeleteEventRow(Writer& w, const QString& eventID)
{
    w.exec(QStringLiteral("DELETE FROM tblEvents WHERE EventID = ?"), {eventID});
}

bool DeleteEventByID(const QString& eventID)
{
    return WriteData(QStringLiteral("DeleteEventByID"), [&](Writer& w) { DeleteEventRow(w, eventID); });
}

QString SaveEventRow(const EventRow& row, const QString& replacesID)
{
    QString stored;
    // The delete and the insert share one WriteData body, so a throw from the insert also undoes
    // the delete.
    const bool ok = WriteData(QStringLiteral("SaveEventRow"), [&](Writer& w) {
        if (!replacesID.isEmpty()) DeleteEventRow(w, replacesID);
        // stored is set inside the body and is returned only when WriteData reports success.
        stored = InsertEventRow(w, row);
    });
    return ok ? stored : QString();
}

QString TimeStampEventID(const QDateTime& moment)
{
    // "H" has no leading zero, so 9:05:07 contributes "90507". The identifier is only unique to
    // the second, so two saves in the same second get a suffix from InsertEventRow.
    QString id = ShortDate(moment.date()) + QLatin1Char(' ') + moment.time().toString(QStringLiteral("H:mm:ss"));
    for (const QChar c : {QLatin1Char('/'), QLatin1Char(' '), QLatin1Char(':')}) id.remove(c);
    return id;
}

QString EventNameToStore(const QString& typed)
{
    // Doubling comes before trimming: "  A&B " becomes "A&&B".
    return QString(typed).replace(QLatin1String("&"), QLatin1String("&&")).trimmed();
}

QString EventNameToShow(const QString& stored)
{
    // This undoes EventNameToStore: "A&&&&B" becomes "A&&B".
    return QString(stored).replace(QLatin1String("&&"), QLatin1String("&"));
}

bool StartsWithRaquo(const QString& typed)
{
    // Only spaces are skipped; a leading tab or other blank still hides the mark.
    int i = 0;
    while (i < typed.size() && typed.at(i) == QLatin1Char(' ')) ++i;
    return typed.mid(i).startsWith(Raquo);
}

QString AlarmMessageToStore(const QString& typed)
{
    QString s = typed;
    // CR LF is replaced first, so the pair becomes one marker and not two: "a\r\nb" becomes
    // "a[vbCrLf]b".
    s.replace(QLatin1String("\r\n"), QLatin1String("[vbCrLf]"));
    s.replace(QLatin1Char('\n'), QLatin1String("[vbCrLf]"));
    s.replace(QLatin1Char('\r'), QLatin1String("[vbCrLf]"));
    // Only spaces count as blank. An empty message never enters the loop, so it also becomes "-".
    bool blank = true;
    for (const QChar c : s)
        if (c != QLatin1Char(' ')) blank = false;
    return blank ? QStringLiteral("-") : s;
}

} // namespace kv

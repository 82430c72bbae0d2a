/*
 * Runs the INSERT and DELETE statements for the to-do, address book and child info tables through
 * a caller-supplied Writer, binding positional parameters in column order. Two helpers turn
 * QString fields into bound values: NotNull for columns that take empty text, and OrNull for
 * columns that take NULL. Only DeleteToDoByID opens a write of its own, through WriteData.
 */
#include "records/RecordRows.h"

#include <QVariantList>

namespace kv {

namespace {

// A NOT NULL text column takes empty text for a null string.
QVariant NotNull(const QString& s)
{
    // Only a null QString changes; an empty non-null string passes through as it is.
    return s.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(s);
}

// Empty text is a missing field.
QVariant OrNull(const QString& s)
{
    // A QVariant of QString type holding no value binds as SQL NULL. Both null strings and empty
    // non-null strings end up this way.
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

} // namespace

qint64 InsertToDoRow(Writer& w, const ToDoRow& row)
{
    // An empty priority and empty notes are replaced rather than stored as empty text. The name
    // only goes through NotNull, so an empty name is stored as empty text.
    w.exec(QStringLiteral("INSERT INTO tblToDoList (Name, duedate, Priority, notes, completed) "
                          "VALUES (?, ?, ?, ?, ?)"),
           {NotNull(row.name), DbDate(row.due.isValid() ? row.due : ToDoNoDate),
            row.priority.isEmpty() ? NoPriority : row.priority,
            row.notes.isEmpty() ? QStringLiteral(" ") : row.notes, DbBool(row.completed)});
    // lastInsertId reads the ID from this INSERT, so no other statement may run between exec and
    // this call.
    return w.lastInsertId();
}

void DeleteToDoRow(Writer& w, qint64 id)
{
    w.exec(QStringLiteral("DELETE FROM tblToDoList WHERE ID = ?"), {id});
}

bool DeleteToDoByID(qint64 id)
{
    // The lambda captures id by value and runs DeleteToDoRow inside the write named
    // "DeleteToDoByID".
    return WriteData(QStringLiteral("DeleteToDoByID"), [id](Writer& w) { DeleteToDoRow(w, id); });
}

qint64 InsertContactRow(Writer& w, const ContactRow& r)
{
    // Nineteen placeholders take nineteen values in the order of the column list. Every text goes
    // through OrNull and both dates go through DbDate.
    w.exec(QStringLiteral("INSERT INTO tblAddressBook (keystring, firstname, middlename, lastname, company, "
                          "streetaddress, StreetAddress2, city, State, Zip, country, homephone, workphone, "
                          "cellphone, pager, email, birthday, anniversary, notes) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {OrNull(r.keystring), OrNull(r.firstname), OrNull(r.middlename), OrNull(r.lastname), OrNull(r.company),
            OrNull(r.streetaddress), OrNull(r.StreetAddress2), OrNull(r.city), OrNull(r.State), OrNull(r.Zip),
            OrNull(r.country), OrNull(r.homephone), OrNull(r.workphone), OrNull(r.cellphone), OrNull(r.pager),
            OrNull(r.email), DbDate(r.birthday), DbDate(r.anniversary), OrNull(r.notes)});
    return w.lastInsertId();
}

void InsertChildInfoRow(Writer& w, const ChildInfoRow& r)
{
    w.exec(QStringLiteral("INSERT INTO tblChildInfo (FullName, geninfo, schoolinfo, scheduleinfo, medinfo) "
                          "VALUES (?, ?, ?, ?, ?)"),
           {NotNull(r.fullName), NotNull(r.geninfo), NotNull(r.schoolinfo), NotNull(r.scheduleinfo),
            NotNull(r.medinfo)});
}

void DeleteChildInfoRow(Writer& w, const QString& storedName)
{
    // storedName must be the name in its stored form, as in ChildInfoRow.fullName.
    w.exec(QStringLiteral("DELETE FROM tblChildInfo WHERE FullName = ?"), {storedName});
}

} // namespace kv

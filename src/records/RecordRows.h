#pragma once
// The rows of the to-do list, the address book and the child info as the program
// writes them. Each Insert...Row runs inside the caller's kv::Writer (one
// transaction, see core/db.h), so an edit can delete the old row and insert the new
// one in the same write; the dialogs and the first edition's import share them.
// They expect the values already in their stored forms (dates as QDate, line
// breaks CR LF, a child's name as stored), check nothing, and leave DataChanged to
// the caller's WriteData; a failure throws out of the write, which rolls it back.
#include "core/db.h"

#include <QDate>
#include <QString>

namespace kv {

// The due date that stands for "no due date".
inline const QDate ToDoNoDate(2099, 1, 1);
// The priority that stands for "none": one no-break space.
inline const QString NoPriority = QString(QChar(0x00A0));

struct ToDoRow {
    QString name;            // stored as given (not trimmed); null is stored as empty text
    QDate due;               // invalid: no due date, stored as ToDoNoDate
    QString priority;        // empty: no priority, stored as NoPriority
    QString notes;           // line breaks CR LF; empty: stored as one blank
    bool completed = false;
};

// Inserts one tblToDoList row and returns its new ID.
qint64 InsertToDoRow(Writer& w, const ToDoRow& row);
// Deletes the row with that ID; nothing when there is none.
void DeleteToDoRow(Writer& w, qint64 id);
// The same as a write of its own (DataChanged set first). False after a reported failure.
bool DeleteToDoByID(qint64 id);

// Every stored field of a contact but its ID. Text that is empty is stored as
// NULL (a missing field); a caller that wants an empty-looking value stored
// passes it as it is (the contact dialog stores a blank e-mail as " ").
struct ContactRow {
    QString keystring;       // the time of saving, "hhmmss"
    QString firstname, middlename, lastname, company;
    QString streetaddress, StreetAddress2, city, State, Zip, country;
    QString homephone, workphone, cellphone, pager;
    QString email;
    QDate birthday, anniversary;   // invalid: none (NULL)
    QString notes;                 // line breaks CR LF
};

// Inserts one tblAddressBook row and returns its new ID. Writes no reminder rows.
qint64 InsertContactRow(Writer& w, const ContactRow& row);

// A child's four texts. fullName is the stored form (an apostrophe as "¤").
struct ChildInfoRow {
    QString fullName;
    QString geninfo, schoolinfo, scheduleinfo, medinfo;   // line breaks CR LF; null stored as empty text
};

// Inserts one tblChildInfo row. The name is the table's key (letter case aside):
// a name already present makes the write fail.
void InsertChildInfoRow(Writer& w, const ChildInfoRow& row);
// Deletes the child's row; the name compares without regard to letter case.
void DeleteChildInfoRow(Writer& w, const QString& storedName);

} // namespace kv

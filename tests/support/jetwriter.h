#pragma once
// Writes minimal Jet 4 database files for tests: one page-0 header, the system
// catalog, and per table one definition page, its data pages and the long-value
// pages of its memo fields. No indexes, no properties. Nothing in Debian writes
// such files; the layout follows the format notes that ship with libmdb.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace kv::test {

enum class JetType : quint8 {
    Bool = 0x01,
    Byte = 0x02,
    Int = 0x03,
    Long = 0x04,
    Money = 0x05,     // values: qint64 ten-thousandths
    Double = 0x07,
    DateTime = 0x08,  // values: QDate, QDateTime, or a double (the raw day number)
    Text = 0x0A,
    Memo = 0x0C,
};

struct JetColumn {
    QString name;
    JetType type;
    int maxChars = 255;  // text columns only
};

// A null QVariant is a database null. A boolean is never null (false instead).
struct JetTable {
    QString name;
    QList<JetColumn> columns;
    QList<QVariantList> rows;
};

// The raw value of a date and time: days since 30 December 1899, the time of day
// as the fraction (before that day the fraction still counts forward).
double JetDateValue(const QDateTime& dt);

class JetFile {
public:
    void addTable(const JetTable& table) { tables_ << table; }
    // The whole file. Throws std::runtime_error when a row does not fit on a page.
    QByteArray build() const;
    bool write(const QString& path) const;

private:
    QList<JetTable> tables_;
};

// --- the first edition's tables, as its import reads them ------------------------
JetTable KV1Caregivers(const QList<QPair<QString, int>>& nameAndColour);
JetTable KV1Schedule(const QList<QPair<QString, QDate>>& caregiverAndDate);
// Columns: EventID, EventName, eventdate, AlarmYN, publicevent, EventNotes,
// AlarmDateTime, alarmonly.
JetTable KV1EventsTable();
// Columns: notes, notedate.
JetTable KV1NotesTable();
// Columns: expdescription, expamount, expdate.
JetTable KV1ExpensesTable();
// Columns: FullName, geninfo, schoolinfo, scheduleinfo, medinfo.
JetTable KV1ChildInfoTable();
// Columns: keystring, firstname, middlename, lastname, company, streetaddress,
// StreetAddress2, city, State, Zip, country, homephone, workphone, cellphone,
// pager, email, birthday, anniversary, notes.
JetTable KV1AddressBookTable();
// Columns: Name, duedate, Priority, completed, notes.
JetTable KV1ToDoTable();

} // namespace kv::test

#pragma once
// What the program keeps in each column of its data file, in the form its
// screens read back unchanged. The restore holds a backup's data file to these
// rules, and the first edition's import holds every value it is about to write
// to the same ones, so whatever the import writes a backup can restore.
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace kv {

// The longest text a column filled from a box with a typing limit may hold:
// no line box takes more than this many characters by typing or pasting (it is
// Qt's own limit of a line box), and the first edition's text fields hold at
// most 255. A text far past it is no name or description the program made, and
// a line box would take seconds to lay it out.
constexpr qsizetype LongestBoxText = 32767;
// The most an event's name adds to it as stored: the wizard's switch events
// begin with their time, "<12:45p>".
constexpr qsizetype SwitchTimeRoom = 8;

enum class ValueForm {
    Text,         // any text of any length: journal entries, notes, child information
    BoxText,      // a text typed into a box with a typing limit: at most LongestBoxText
    TwoBoxTexts,  // two of them and a blank between (a reminder's first and last name)
    EventNameText, // a BoxText with each "&" doubled, after a switch event's time ("<12:45p>")
    Day,          // 'yyyy-MM-dd', a day that exists
    ShownDay,     // a Day a date field shows: from 0100-01-01 to 9999-12-31
    ShownDayOrNone,   // a ShownDay, or none as NULL or an empty text (a contact's dates)
    DateTime,     // 'yyyy-MM-dd HH:mm:ss', a moment that exists
    WholeNumber,  // an integer
    Checked,      // read as its own rules say elsewhere (amounts, distances, yes/no, colours, keys)
};

// The most characters a text of a bounded form may have.
qsizetype LongestOf(ValueForm form);

enum class ValueProblem {
    None,
    NotText,      // bytes that are no UTF-8 text (a text or blob), or no valid text
    TooLong,      // past the bound of its form
    NoDay,        // no day in the form the program stores one
    NoTime,       // no date and time in the form the program stores one
    NotWhole,     // no integer
};

// How SQLite keeps a value.
enum class StoredKind { Null, Integer, Real, Text, Blob };

// What is wrong with one value as the data file keeps it: its kind, and its
// bytes (a text's in UTF-8, a blob's as they are, which Qt reads as the UTF-8
// text they spell). A NULL passes every form: the data file's NOT NULL rules
// say where one may stand.
ValueProblem ProblemOf(ValueForm form, StoredKind kind, QByteArrayView bytes);
// The same for a value the program is about to write: a null, a QString, a
// qint64, a double or a QByteArray.
ValueProblem ProblemOf(ValueForm form, const QVariant& value);

// The words the program's messages use for the records of a table and their
// fields: a table is never named to the user.
struct RecordWords {
    QString one;    // "to-do item"
    QString many;   // "to-do items"
};
RecordWords RecordsOfTable(const QString& table);

struct FieldWords {
    QString one;    // "due date"
    QString many;   // "due dates"
    bool plural = false;   // "notes" takes "are" for one record too
};
FieldWords FieldOf(const QString& table, const QString& column);

// One column's rule. Where unboundedWhen is set (an SQL condition on the row,
// from this list only), the row's text is a Text instead: a free alarm's
// message, which is typed into a box without a limit, shares its column with
// the names of events.
struct ColumnRule {
    QString column;
    ValueForm form;
    QString unboundedWhen;
};
struct TableRules {
    QString table;
    QList<ColumnRule> columns;
};
// Every table of the data file and every column of each, in the schema's order.
const QList<TableRules>& DataFileRules();
ValueForm FormOf(const QString& table, const QString& column);

// Counts records of one kind with one problem in one field, for a message:
// "Its data file holds 1 to-do item whose due date is no day Kestrava can show."
// Empty for a count of 0.
QString CountedProblem(const QString& table, const QString& column, ValueProblem problem, qint64 count);
// Why a write that would store such a value is refused: "Kestrava would then
// hold 1 calendar event whose name is longer than ... Nothing was saved."
QString RefusedWrite(const QString& table, const QString& column, ValueProblem problem);

// What a write statement fills: for each of its placeholders, in order, the
// form of the column it fills, read from the statement ("INSERT INTO t (a, b)
// VALUES (?, ?)", "... SELECT ?, ? WHERE ...", "UPDATE t SET a = ? WHERE ...").
// A placeholder of a condition, or of a statement of another shape, has none.
struct BoundColumn {
    QString column;             // empty: no column's value
    ValueForm form = ValueForm::Checked;
    int textWhenNull = -1;      // the placeholder whose NULL makes this a Text (a free alarm's message)
};
struct WriteTarget {
    QString table;
    QList<BoundColumn> placeholders;
};
WriteTarget TargetOf(const QString& sql);
// The form a placeholder's value is held to, given the statement's values.
ValueForm FormOfBound(const BoundColumn& bound, const QVariantList& values);

} // namespace kv

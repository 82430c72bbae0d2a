#pragma once
// Access to the one data file. Reads go through PopRS, bulk deletes through
// RunActionSQL, and every change through WriteData: DataChanged set first, one
// transaction, every value a bound parameter.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kv {

// --- values as the data file holds them -------------------------------------
QVariant DbDate(const QDate& d);               // 'yyyy-MM-dd', NULL for none
QVariant DbDateTime(const QDateTime& dt);      // 'yyyy-MM-dd HH:mm:ss', NULL for none
QDate DateFromDb(const QVariant& v);           // invalid date for NULL or junk
QDateTime DateTimeFromDb(const QVariant& v);   // accepts a bare date as midnight
inline QVariant DbBool(bool b) { return b ? 1 : 0; }
// True as the data file's own queries ("<> 0") take it: a real such as 0.4 and a
// text or blob are true too, so a screen never disagrees with a filter.
bool BoolFromDb(const QVariant& v);

// Money is a count of ten-thousandths of a unit.
using Money = qint64;
constexpr Money MoneyScale = 10000;
// Parses "12", "12.5", "-3.0725", "$1,234.50"; false when it is no amount, has
// more than four decimals or is too large to keep.
bool ParseMoney(const QString& text, Money* out);
// Plain decimal text with two decimals at least: 1234.5 -> "1234.50".
QString MoneyToPlainText(Money m);
// A number as ten-thousandths, halves away from zero; none when it is no number
// or beyond what Money holds.
std::optional<Money> MoneyFromDouble(double value);

// --- the connection ---------------------------------------------------------
class DbError : public std::runtime_error {
public:
    DbError(QString number, QString description)
        : std::runtime_error(description.toStdString()), number(std::move(number)),
          description(std::move(description)) {}
    QString number;
    QString description;
};

// Opens the connection to DataFilePath if it is not open; never creates a file.
// Throws DbError when the file is missing, not a file, or cannot be opened.
void EnsureDataFileOpen();
// Closes the connection (a restore does this before it replaces the file).
void CloseDataFile();
bool IsDataFileOpen();

// --- reads --------------------------------------------------------------------
// A forward-only record set for one SELECT, positioned before its first row.
// Any failure shows "Error in PopRS - <number> - <description>" and ends the program.
QSqlQuery PopRS(const QString& sql, const QVariantList& params = {});

// The start of a text column as a query reads it for a place that shows no more
// than ShownStart does: "substr(CAST(column AS TEXT), 1, n)", one character more than a
// shown start holds, so ShownStart of what it reads is ShownStart of the whole
// text, and a text of megabytes is not brought into the program to show its
// first line.
// A column whose text shows shorter than stored (an event's name shows each "&&"
// as "&") reads that many times as much.
QString ShownStartSql(const QString& column, int storedPerShown = 1);

// Runs one action statement (a DELETE). Leaves DataChanged alone. A failure is
// reported as "Error in RunActionSQL - ..." and ends the program.
void RunActionSQL(const QString& sql, const QVariantList& params = {});

// --- writes -------------------------------------------------------------------
class Writer {
public:
    // Runs one statement inside the write's transaction; throws DbError on failure.
    // A statement run again (row after row) is prepared only once. What it
    // stores is what a restore takes back: a text loses the halves of
    // characters that lost their other half, and a value its column's rule
    // refuses (a name past its bound, a day in another form) stops the write.
    QSqlQuery& exec(const QString& sql, const QVariantList& params = {});
    qint64 lastInsertId() const { return lastId_; }
    int rowsAffected() const { return rows_; }
    // Releases every statement (before the transaction ends).
    void finish();

private:
    struct Statement;
    qint64 lastId_ = -1;
    int rows_ = 0;
    QHash<QString, std::shared_ptr<Statement>> prepared_;
};

enum class MarksChange { Yes, No };

// The write pattern: DataChanged = true (unless told otherwise) before anything
// is opened, then body inside one transaction. A failure rolls back, shows
// "Error in <routine> - <number> - <description>" and returns false.
bool WriteData(const QString& routine, const std::function<void(Writer&)>& body,
               MarksChange marks = MarksChange::Yes);

// True while a WriteData transaction is open: nothing may yield to the event loop then.
bool WriteInProgress();

} // namespace kv

/*
 * Keeps the program's single SQLite connection, opened lazily under a fixed connection name, and
 * converts values between program types and the text and integer forms the data file stores. Reads
 * and bulk deletes run through Prepare, and any DbError they raise ends the program. Writes run
 * through WriteData, which opens a transaction and hands a Writer to the caller's body; on a
 * DbError it rolls back and reports. Writer caches prepared statements by SQL text and checks each
 * bound value against its column's rule before binding.
 */
#include "core/db.h"

#include "core/StoredValues.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUrl>
#include <QRegularExpression>
#include <cmath>

namespace kv {

bool BoolFromDb(const QVariant& v)
{
    if (v.isNull()) return false;
    switch (v.typeId()) {
    // Reals compare to zero as reals, so 0.4 is true, where toLongLong would cut it to 0 and read
    // false.
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble() != 0;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return true;   // the columns are integers: a text or blob left in one never equals 0
    default:
        return v.toLongLong() != 0;
    }
}

namespace {

const QString ConnName = QStringLiteral("kv2data");
const QString DateForm = QStringLiteral("yyyy-MM-dd");
const QString DateTimeForm = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Passing false does not open the connection; callers either open it through EnsureDataFileOpen or
// only inspect it.
QSqlDatabase Connection()
{
    return QSqlDatabase::database(ConnName, false);
}

// Prefers the driver's native code and the database's own text. It falls back to the Qt error type
// number and to the general or driver text, so the number is never empty.
DbError ToDbError(const QSqlError& e)
{
    QString number = e.nativeErrorCode();
    if (number.isEmpty()) number = QString::number(static_cast<int>(e.type()));
    QString text = e.databaseText();
    if (text.isEmpty()) text = e.text();
    if (text.isEmpty()) text = e.driverText();
    return DbError(number, text);
}

// A forward-only query suits result sets read once. Values are bound by position, in params order.
// Opening, preparing or executing can throw DbError.
QSqlQuery Prepare(const QString& sql, const QVariantList& params)
{
    EnsureDataFileOpen();
    QSqlQuery q(Connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw ToDbError(q.lastError());
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
    if (!q.exec()) throw ToDbError(q.lastError());
    return q;
}

// Shows the error and ends the program, so callers need no return value after their catch.
[[noreturn]] void Fatal(const QString& routine, const DbError& e)
{
    prompter().message(QString(), QStringLiteral("Error in %1 - %2 - %3").arg(routine, e.number, e.description),
                       MsgButtons::Ok, MsgIcon::Critical);
    EndProgram(1);
}

} // namespace

QVariant DbDate(const QDate& d)
{
    // A null QVariant of string type binds as SQL NULL rather than as an empty text.
    return d.isValid() ? QVariant(d.toString(DateForm)) : QVariant(QMetaType(QMetaType::QString));
}

QVariant DbDateTime(const QDateTime& dt)
{
    return dt.isValid() ? QVariant(dt.toString(DateTimeForm)) : QVariant(QMetaType(QMetaType::QString));
}

QDate DateFromDb(const QVariant& v)
{
    if (v.isNull()) return QDate();
    const QString s = v.toString();
    // Only the first ten characters count, so a value stored in the full date-time form reads as
    // its date part.
    return QDate::fromString(s.left(10), DateForm);
}

QDateTime DateTimeFromDb(const QVariant& v)
{
    if (v.isNull()) return QDateTime();
    const QString s = v.toString();
    // A ten-character value is a bare date and becomes midnight. Anything longer is cut to the 19
    // characters of the date-time form, which drops fractions of a second or a zone.
    if (s.size() == 10) {
        const QDate d = QDate::fromString(s, DateForm);
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    return QDateTime::fromString(s.left(19), DateTimeForm);
}

bool ParseMoney(const QString& text, Money* out)
{
    QString s = text.trimmed();
    s.remove(QLatin1Char(','));
    bool negative = false;
    // Parentheses and a leading minus each flip the sign, so "(-5)" reads as 5. The dollar sign
    // may only come after them: "$-5" fails the pattern.
    if (s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'))) {
        negative = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    if (s.startsWith(QLatin1Char('-'))) {
        negative = !negative;
        s = s.mid(1).trimmed();
    }
    if (s.startsWith(QLatin1Char('$'))) s = s.mid(1).trimmed();
    static const QRegularExpression re(QStringLiteral("^(\\d*)(?:\\.(\\d{0,4}))?$"));
    const auto m = re.match(s);
    // "." alone is refused because both captures are empty, while "5." and ".5" pass. Example:
    // "($1,234.5)" becomes "1234.5", read as digits 12345 with exponent -1, giving -12345000.
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty())) return false;
    // Exact, and refused when it does not fit.
    DecimalNumber n;
    if (!ReadLocaleNumber(s, QLocale::c(), &n)) return false;
    // With no digits the value is zero, so "-0" does not become a negative zero.
    n.negative = negative && !n.digits.isEmpty();
    Money v = 0;
    if (!DecimalToMoney(n, &v)) return false;
    *out = v;
    return true;
}

QString MoneyToPlainText(Money m)
{
    const bool negative = m < 0;
    // Negating through m+1 keeps the smallest qint64 from overflowing. Example: -12345000 gives
    // whole 1234 and fraction 5000; "5000" is trimmed to "50", so the result is "-1234.50".
    const quint64 a = negative ? quint64(-(m + 1)) + 1 : quint64(m);
    const quint64 whole = a / MoneyScale;
    quint64 frac = a % MoneyScale;
    QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
    while (f.size() > 2 && f.endsWith(QLatin1Char('0'))) f.chop(1);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(whole) + QLatin1Char('.') + f;
}

std::optional<Money> MoneyFromDouble(double value)
{
    if (!std::isfinite(value)) return std::nullopt;
    // The whole part and the fraction apart: both are exact, where scaling the
    // whole value first would round away the last places of a large number.
    double whole = 0;
    // modf keeps the sign on both parts. Example: 1.23456 gives 1*10000 plus llround(2345.6) =
    // 2346, so 12346; llround sends halves away from zero.
    const double fraction = std::modf(value, &whole);
    constexpr double WholeLimit = 922337203685478.0; // the first whole number past Money's range
    if (whole >= WholeLimit || whole <= -WholeLimit) return std::nullopt;
    Money m = 0;
    // WholeLimit alone does not keep the result in range. Whole 922337203685477 times 10000, plus
    // a fraction above 0.5807, passes qint64's largest value; the checked operations return no
    // value then.
    if (__builtin_mul_overflow(static_cast<Money>(whole), MoneyScale, &m) ||
        __builtin_add_overflow(m, static_cast<Money>(std::llround(fraction * double(MoneyScale))), &m))
        return std::nullopt;
    return m;
}

void EnsureDataFileOpen()
{
    QSqlDatabase db = Connection();
    // An open connection is reused. Otherwise the file is checked first, so a missing data file is
    // reported rather than created.
    if (db.isValid() && db.isOpen()) return;
    const QFileInfo fi(DataFilePath);
    if (DataFilePath.isEmpty() || !fi.exists() || !fi.isFile())
        throw DbError(QStringLiteral("14"), QStringLiteral("unable to open database file: ") + DataFilePath);
    // The connection is registered once and reused after a close until CloseDataFile removes it.
    if (!db.isValid()) db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConnName);
    // mode=rw: opening never creates a missing file.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    // The absolute path is percent-encoded, slashes kept, because in a URI filename a '?' or '#'
    // would otherwise end the path.
    const QString uri = QStringLiteral("file:") +
                        QString::fromLatin1(QUrl::toPercentEncoding(fi.absoluteFilePath(), "/")) +
                        QStringLiteral("?mode=rw");
    db.setDatabaseName(uri);
    ConnString = uri;
    if (!db.open()) {
        const DbError e = ToDbError(db.lastError());
        // Closing before the throw leaves the connection closed, so the next call attempts the
        // open again.
        db.close();
        throw e;
    }
}

void CloseDataFile()
{
    {
        // This scope destroys the local handle before removeDatabase. Qt warns and keeps the
        // connection in use if a handle still exists when it is removed.
        QSqlDatabase db = Connection();
        if (db.isValid()) db.close();
    }
    if (QSqlDatabase::contains(ConnName)) QSqlDatabase::removeDatabase(ConnName);
}

bool IsDataFileOpen()
{
    const QSqlDatabase db = Connection();
    return db.isValid() && db.isOpen();
}

QString ShownStartSql(const QString& column, int storedPerShown)
{
    // substr counts characters, each one or two UTF-16 units: at least as many
    // units as ShownStart keeps, and one more, so it still adds its mark. A
    // blob it would cut by bytes, through a character: it is read as the text
    // it holds.
    return QStringLiteral("substr(CAST(%1 AS TEXT), 1, %2)").arg(column).arg(storedPerShown * (ShownTextLimit + 1));
}

QSqlQuery PopRS(const QString& sql, const QVariantList& params)
{
    try {
        return Prepare(sql, params);
    } catch (const DbError& e) {
        Fatal(QStringLiteral("PopRS"), e);
    }
}

void RunActionSQL(const QString& sql, const QVariantList& params)
{
    try {
        // The executed query is dropped at once; any rows it would return are never read.
        Prepare(sql, params);
    } catch (const DbError& e) {
        Fatal(QStringLiteral("RunActionSQL"), e);
    }
}

struct Writer::Statement {
    QSqlQuery query;
    WriteTarget target;
};

QSqlQuery& Writer::exec(const QString& sql, const QVariantList& params)
{
    // TargetOf runs once per SQL text, and its result is cached with the prepared query for this
    // Writer's life.
    auto it = prepared_.find(sql);
    if (it == prepared_.end()) {
        // The query is prepared on the shared connection, so it runs inside the transaction that
        // WriteData opened.
        auto s = std::make_shared<Statement>(Statement{QSqlQuery(Connection()), TargetOf(sql)});
        s->query.setForwardOnly(true);
        if (!s->query.prepare(sql)) throw ToDbError(s->query.lastError());
        it = prepared_.insert(sql, std::move(s));
    }
    QSqlQuery& q = (*it)->query;
    const WriteTarget& target = (*it)->target;
    for (int i = 0; i < params.size(); ++i) {
        const BoundColumn* bound = i < target.placeholders.size() ? &target.placeholders[i] : nullptr;
        // A parameter without a known column in the target is bound as given, unchecked.
        if (!bound || bound->column.isEmpty()) {
            q.bindValue(i, params.at(i));
            continue;
        }
        // A box may hand over half a character (a paste cut at its limit); the
        // data file would keep it as bytes that are no text.
        QVariant value = params.at(i);
        if (value.typeId() == QMetaType::QString && !value.isNull()) value = WithoutLoneHalves(value.toString());
        const ValueForm form = FormOfBound(*bound, params);
        // Text and checkbox values take anything. Any other form is checked, and a problem throws
        // a DbError, which WriteData turns into a rollback.
        if (form != ValueForm::Text && form != ValueForm::Checked) {
            if (const ValueProblem problem = ProblemOf(form, value); problem != ValueProblem::None)
                throw DbError(QStringLiteral("19"), RefusedWrite(target.table, bound->column, problem));
        }
        q.bindValue(i, value);
    }
    if (!q.exec()) throw ToDbError(q.lastError());
    rows_ = q.numRowsAffected();
    const QVariant id = q.lastInsertId();
    // The count and id describe the latest statement only; a statement that yields no id keeps the
    // previous one.
    if (id.isValid()) lastId_ = id.toLongLong();
    return q;
}

void Writer::finish()
{
    for (const auto& s : prepared_) s->query.finish();
    // Clearing drops the prepared statements too, so this Writer prepares afresh if it runs again.
    prepared_.clear();
}

namespace {
// The guard below raises this count on entry and lowers it on every way out of WriteData, by
// return or by exception.
int openWrites = 0;
struct OpenWrite {
    OpenWrite() { ++openWrites; }
    ~OpenWrite() { --openWrites; }
};
} // namespace

bool WriteInProgress()
{
    return openWrites > 0;
}

bool WriteData(const QString& routine, const std::function<void(Writer&)>& body, MarksChange marks)
{
    // Set before anything can fail, so a write that rolls back still leaves DataChanged true.
    if (marks == MarksChange::Yes) DataChanged = true;
    bool inTransaction = false;
    const OpenWrite open;
    try {
        EnsureDataFileOpen();
        QSqlDatabase db = Connection();
        // Every statement the body runs shares this one commit or rollback.
        if (!db.transaction()) throw ToDbError(db.lastError());
        inTransaction = true;
        Writer w;
        body(w);
        w.finish();
        if (!db.commit()) throw ToDbError(db.lastError());
        return true;
    } catch (const DbError& e) {
        // Rolls back only once the transaction has begun; a failure to open or to begin leaves
        // nothing to undo.
        if (inTransaction) Connection().rollback();
        prompter().message(QString(),
                           QStringLiteral("Error in %1 - %2 - %3").arg(routine, e.number, e.description),
                           MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
}

} // namespace kv

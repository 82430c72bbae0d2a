#include "backup/Restore.h"

#include "backup/Backup.h"
#include "backup/Zip.h"
#include "backup/schemasql.h"
#include "core/StoredValues.h"
#include "core/atomicfile.h"
#include "core/db.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QUrl>

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace kv {

namespace {

using Kind = ZipResult::Kind;

const QString FirstEditionReason =
    QStringLiteral("It holds a data file of Kestrava 1, which Kestrava 2 cannot restore. To bring Kestrava 1 data "
                   "into Kestrava 2, take the file out of the archive and use \"File | Import Kestrava 1 Data...\".");

bool IsFirstEditionHead(const QByteArray& head)
{
    // The first edition's database engine writes its name at offset 4.
    const QByteArray sig = head.mid(4, 15);
    return sig == "Standard Jet DB" || sig == "Standard ACE DB";
}

// A reason from below, to stand inside a sentence of ours.
QString Inner(QString reason)
{
    while (reason.endsWith(QLatin1Char('.'))) reason.chop(1);
    return reason;
}

QString Refusal(const QString& archive, const QString& reason)
{
    return QStringLiteral("%1 cannot be restored.\n\n%2\n\nYour current data has not been changed.")
        .arg(VisibleName(archive), reason);
}

QString PragmaText(QSqlDatabase& db, const QString& sql, bool* ok)
{
    QSqlQuery q(db);
    *ok = q.exec(sql) && q.next();
    return *ok ? q.value(0).toString() : QString();
}

// A few of the items, and how many more there are: a list from a file can be
// as long as the file likes, a message cannot.
QString FewOf(const QStringList& items, const QString& quote = QString())
{
    constexpr int Shown = 3;
    constexpr int MaxChars = 60;
    QStringList shown;
    for (qsizetype i = 0; i < items.size() && i < Shown; ++i) {
        QString item = VisibleName(items[i]);
        if (item.size() > MaxChars) item = LeftWholeCharacters(item, MaxChars - 1) + QChar(0x2026);
        shown << quote + item + quote;
    }
    QString text = shown.join(QStringLiteral(", "));
    if (items.size() > Shown)
        text += QStringLiteral(" and %1 more").arg(QLocale(QLocale::English).toString(items.size() - Shown));
    return text;
}

// Empty when the file header asks for nothing the program's data files never
// do; else what it asks. A file in write-ahead log mode would keep changes in
// files beside the data file, which the restore and the backup take for
// unfinished changes; a write version above 2 makes SQLite open it read-only.
// Page size, text encoding and the like are SQLite's own business: a file of
// any of them works alike, and its backups keep them.
QString StorageProblem(const QByteArray& head)
{
    if (head.size() < 20) return QString();   // too short to open: refused as damaged
    const int write = quint8(head.at(18));
    const int read = quint8(head.at(19));
    if (write == 1 && read == 1) return QString();
    if (write == 2 && read == 2)
        return QStringLiteral("Its data file is set to keep its changes in a log beside it (write-ahead log), "
                              "which Kestrava data files never do.");
    return QStringLiteral("Its data file is of a file format version Kestrava 2 cannot write (%1.%2).")
        .arg(write)
        .arg(read);
}

// One row of a data file's catalogue (sqlite_schema): a table, view, index or
// trigger with its definition, as SQLite keeps it.
struct CatalogueRow {
    QString type;
    QString name;
    QString table;
    QString sql;
    QString kinds;   // the SQL types of the four, so a NULL is not taken for a text
    bool operator==(const CatalogueRow&) const = default;
};

// One column as the file declares it, hidden (generated) columns too.
struct ColumnDecl {
    QString name;
    QString type;
    bool notNull = false;
    QString defaultValue;
    int primaryKey = 0;
    int hidden = 0;
    bool operator==(const ColumnDecl&) const = default;
};

const char* const CatalogueSql = "SELECT type, name, tbl_name, sql, typeof(type) || typeof(name) || typeof(tbl_name) "
                                 "|| typeof(sql) FROM sqlite_schema";
const char* const ColumnsSql = "SELECT name, type, \"notnull\", dflt_value, pk, hidden FROM pragma_table_xinfo(?)";

// The catalogue of the blank data file, built from the schema the program makes
// it from: a data file of this program has exactly these rows.
struct ExpectedSchema {
    QList<CatalogueRow> rows;
    QHash<QString, QList<ColumnDecl>> columns;   // lower-case table or view name -> its columns
    QStringList counted;                         // the tables whose keys sqlite_sequence counts
};

// Empty when the schema cannot be built (then nothing passes the check).
const ExpectedSchema& Expected()
{
    static const ExpectedSchema schema = [] {
        ExpectedSchema s;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
            sqlite3_exec(db, SchemaSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return s;
        }
        auto text = [](sqlite3_stmt* st, int col) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
            return p ? QString::fromUtf8(p) : QString();
        };
        sqlite3_stmt* list = nullptr;
        sqlite3_prepare_v2(db, CatalogueSql, -1, &list, nullptr);
        while (list && sqlite3_step(list) == SQLITE_ROW)
            s.rows << CatalogueRow{text(list, 0), text(list, 1), text(list, 2), text(list, 3), text(list, 4)};
        sqlite3_finalize(list);
        const QRegularExpression autoincrement(QStringLiteral("\\bAUTOINCREMENT\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
        for (const CatalogueRow& r : s.rows) {
            if (r.type != QLatin1String("table") && r.type != QLatin1String("view")) continue;
            if (r.type == QLatin1String("table") && autoincrement.match(r.sql).hasMatch()) s.counted << r.name;
            sqlite3_stmt* cols = nullptr;
            sqlite3_prepare_v2(db, ColumnsSql, -1, &cols, nullptr);
            const QByteArray name = r.name.toUtf8();
            sqlite3_bind_text(cols, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            QList<ColumnDecl>& list = s.columns[r.name.toLower()];
            while (cols && sqlite3_step(cols) == SQLITE_ROW)
                list << ColumnDecl{text(cols, 0), text(cols, 1), sqlite3_column_int(cols, 2) != 0, text(cols, 3),
                                   sqlite3_column_int(cols, 4), sqlite3_column_int(cols, 5)};
            sqlite3_finalize(cols);
        }
        sqlite3_close(db);
        // A schema that built no table is no schema to hold a file against.
        if (s.columns.isEmpty()) s.rows.clear();
        return s;
    }();
    return schema;
}

// The names SQLite gives the indexes of a table's keys stand for their table.
QString ShownName(const CatalogueRow& r)
{
    return r.name.startsWith(QLatin1String("sqlite_autoindex_"), Qt::CaseInsensitive) ? r.table : r.name;
}

// Empty when the open file's catalogue is row for row that of the blank data
// file (its key counter, sqlite_sequence, may be missing); else what differs.
QString LayoutProblem(QSqlDatabase& db)
{
    const ExpectedSchema& expected = Expected();
    if (expected.rows.isEmpty())
        return QStringLiteral("Kestrava cannot read the layout of its own data file, so it cannot check this one.");

    QList<CatalogueRow> found;
    {
        QSqlQuery q(db);
        if (!q.exec(QString::fromLatin1(CatalogueSql)))
            return QStringLiteral("Its data file is damaged (its list of tables cannot be read).");
        while (q.next())
            found << CatalogueRow{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  q.value(3).toString(), q.value(4).toString()};
    }
    QHash<QString, qsizetype> at; // lower-case name -> index in found
    QStringList missing, columns, definitions, triggers, extra;
    for (qsizetype i = 0; i < found.size(); ++i) {
        // SQLite itself never lists one name twice.
        if (at.contains(found[i].name.toLower())) definitions << found[i].name;
        at.insert(found[i].name.toLower(), i);
    }
    QSet<QString> known;
    QSqlQuery cols(db);
    cols.prepare(QString::fromLatin1(ColumnsSql));
    for (const CatalogueRow& e : expected.rows) {
        known.insert(e.name.toLower());
        const qsizetype i = at.value(e.name.toLower(), -1);
        if (i < 0 && e.name == QLatin1String("sqlite_sequence")) continue;
        const bool autoIndex = ShownName(e) != e.name;
        if (i < 0 || found[i].type != e.type) {
            (autoIndex ? definitions : missing) << ShownName(e);
            continue;
        }
        if (found[i] == e) continue;
        if (e.type == QLatin1String("table") || e.type == QLatin1String("view")) {
            QList<ColumnDecl> has;
            cols.addBindValue(found[i].name);
            if (cols.exec()) {
                while (cols.next())
                    has << ColumnDecl{cols.value(0).toString(), cols.value(1).toString(), cols.value(2).toInt() != 0,
                                      cols.value(3).toString(), cols.value(4).toInt(), cols.value(5).toInt()};
            }
            cols.finish();
            if (has != expected.columns.value(e.name.toLower())) {
                columns << e.name;
                continue;
            }
        }
        definitions << ShownName(e);
    }
    for (const CatalogueRow& f : found) {
        if (known.contains(f.name.toLower())) continue;
        (f.type == QLatin1String("trigger") ? triggers : extra) << f.name;
    }
    definitions.removeDuplicates();
    if (!columns.isEmpty())
        return QStringLiteral("Its data file is not laid out as a Kestrava 2 data file: the columns of %1 differ "
                              "from those Kestrava 2 reads.")
            .arg(FewOf(columns));
    if (!missing.isEmpty())
        return QStringLiteral("Its data file lacks parts every Kestrava data file has (%1).").arg(FewOf(missing));
    if (!definitions.isEmpty())
        return QStringLiteral("Its data file is not laid out as a Kestrava 2 data file: %1 %2 defined otherwise "
                              "than in the data files Kestrava 2 makes.")
            .arg(FewOf(definitions), definitions.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"));
    if (!triggers.isEmpty())
        return QStringLiteral("Its data file holds parts no Kestrava data file has (%1), which could change your "
                              "data on their own.")
            .arg(FewOf(triggers));
    if (!extra.isEmpty())
        return QStringLiteral("Its data file holds parts no Kestrava data file has (%1).").arg(FewOf(extra));
    return QString();
}

// What the records of one of the program's tables are, in the words of its
// screens: messages never name a table.
QString RecordsOf(const QString& table)
{
    return RecordsOfTable(table).many;
}

// "journal entries", "journal entries and expenses", "journal entries, expenses and to-do items".
QString RecordsOf(const QStringList& tables)
{
    QStringList kinds;
    for (const QString& t : tables) kinds << RecordsOf(t);
    kinds.removeDuplicates();
    const QString last = kinds.isEmpty() ? QString() : kinds.takeLast();
    return kinds.isEmpty() ? last : kinds.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// Empty when the record numbers of the tables whose numbers SQLite counts
// (AUTOINCREMENT) leave the program room to go on saving; else why not.
QString KeysProblem(QSqlDatabase& db)
{
    const ExpectedSchema& expected = Expected();
    QStringList odd, high, low;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = 'sqlite_sequence'")) && q.next()) {
        q.finish();
        if (!q.exec(QStringLiteral("SELECT name, typeof(name), seq, typeof(seq) FROM sqlite_sequence")))
            return QStringLiteral("Its data file is damaged (its count of record numbers cannot be read).");
        QSet<QString> seen;
        while (q.next()) {
            const QString name = q.value(0).toString();
            const bool known = q.value(1).toString() == QLatin1String("text") && expected.counted.contains(name) &&
                               !seen.contains(name);
            seen.insert(name);
            if (!known || q.value(3).toString() != QLatin1String("integer") || q.value(2).toLongLong() < 0)
                odd << name;
            else if (q.value(2).toLongLong() > LargestRecordNumber)
                high << name;
        }
    }
    for (const QString& table : expected.counted) {
        // The table's name comes from the program's own schema, never from the file.
        if (!q.exec(QStringLiteral("SELECT (SELECT min(rowid) FROM \"%1\"), (SELECT max(rowid) FROM \"%1\")").arg(table)) || !q.next())
            return QStringLiteral("Its data file is damaged (its %1 cannot be read).").arg(RecordsOf(table));
        if (!q.value(0).isNull() && q.value(0).toLongLong() < 1) low << table;
        if (!q.value(1).isNull() && q.value(1).toLongLong() > LargestRecordNumber) high << table;
    }
    // In the order of the program's schema, whichever way they were found.
    QStringList highInOrder;
    for (const QString& table : expected.counted)
        if (high.contains(table)) highInOrder << table;
    if (!odd.isEmpty())
        return QStringLiteral("Its data file keeps a count of record numbers that no Kestrava data file keeps (%1).")
            .arg(FewOf(odd, QStringLiteral("\"")));
    if (!highInOrder.isEmpty())
        return QStringLiteral("Its data file numbers its %1 beyond %2, too close to the largest number Kestrava can "
                              "give a record to leave room for new ones.")
            .arg(RecordsOf(highInOrder), QLocale(QLocale::English).toString(LargestRecordNumber));
    if (!low.isEmpty())
        return QStringLiteral("Its data file has %1 numbered below 1, which Kestrava never gives.")
            .arg(RecordsOf(low));
    return QString();
}

// The message for count records of a kind: one, or many with %1 for the count;
// empty for none.
QString Counted(qint64 count, const QString& one, const QString& many)
{
    if (count <= 0) return QString();
    return count == 1 ? one : many.arg(QLocale(QLocale::English).toString(count));
}

// Empty when every expense amount and every distance is a number the program
// reads and saves back as stored; else how many are not. An amount is a whole
// number of ten-thousandths within 64 bits (SQLite keeps every such value as an
// integer): a real it would read rounded, or past 64 bits as the most negative
// amount, and a text or blob as some other amount. A distance is a finite
// number: a text or blob it would read as another distance, and an endless one
// it can neither total nor save back.
QString NumbersProblem(QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT (SELECT count(*) FROM tblExpenses WHERE typeof(expamount) <> 'integer'), "
                               "(SELECT count(*) FROM tblMileage WHERE typeof(mentrymiles) NOT IN ('integer', 'real') "
                               "OR abs(mentrymiles) > 1.7976931348623157e308)")) ||
        !q.next())
        return QStringLiteral("Its data file is damaged (its expenses and mileage entries cannot be read).");
    if (const QString amounts = Counted(
            q.value(0).toLongLong(),
            QStringLiteral("Its data file holds 1 expense whose amount is stored in a form Kestrava would read as "
                           "another amount."),
            QStringLiteral("Its data file holds %1 expenses whose amounts are stored in a form Kestrava would read as "
                           "other amounts."));
        !amounts.isEmpty())
        return amounts;
    return Counted(
        q.value(1).toLongLong(),
        QStringLiteral("Its data file holds 1 mileage entry whose distance is not a number Kestrava can keep."),
        QStringLiteral("Its data file holds %1 mileage entries whose distances are not numbers Kestrava can keep."));
}

// Empty when every value of every table is one the program reads as it is
// stored, in the form its own writers give it; else how many records of a kind
// are not. A text is UTF-8 (else it would be read, and saved back, as other
// characters), and one the program fills from a box with a typing limit is no
// longer than such a box takes; a day the screens look up by its text is that
// text exactly (a time or a tail after it would be shown on the day in one
// place and missed in another, and an edit would cut it off); a to-do item's
// due date and a contact's birthday and anniversary are days their date fields
// show; the schedule's values are whole numbers, as its totals count them.
QString ValuesProblem(QSqlDatabase& db)
{
    // Read through SQLite itself: every value of the file passes here, and
    // SQLite hands over a text's UTF-8 bytes as they are kept (a UTF-16 file's
    // converted), without a copy.
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0 || !*static_cast<sqlite3* const*>(handle.constData()))
        return QStringLiteral("Its data file is damaged (it cannot be read).");
    sqlite3* const file = *static_cast<sqlite3* const*>(handle.constData());
    for (const TableRules& t : DataFileRules()) {
        // Records are counted once for each kind of fault in a field; columns
        // told of together (a contact's two dates) share their count.
        struct Fault {
            QString column;
            ValueProblem problem;
            QSet<qint64> records;
        };
        QList<Fault> faults;
        for (const ColumnRule& c : t.columns) {
            if (c.form == ValueForm::Checked) continue;
            // One column at a time, so that no more than one value of a row is held.
            // The names and conditions come from the program's own list, never from the file.
            const QByteArray sql = QStringLiteral("SELECT rowid, \"%1\", %2 FROM \"%3\"")
                                       .arg(c.column, c.unboundedWhen.isEmpty() ? QStringLiteral("0") : c.unboundedWhen,
                                            t.table)
                                       .toUtf8();
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(file, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
                sqlite3_finalize(st);
                return QStringLiteral("Its data file is damaged (its %1 cannot be read).").arg(RecordsOf(t.table));
            }
            const FieldWords words = FieldOf(t.table, c.column);
            int step = SQLITE_ROW;
            while ((step = sqlite3_step(st)) == SQLITE_ROW) {
                StoredKind kind = StoredKind::Null;
                QByteArrayView bytes;
                switch (sqlite3_column_type(st, 1)) {
                case SQLITE_INTEGER: kind = StoredKind::Integer; break;
                case SQLITE_FLOAT: kind = StoredKind::Real; break;
                case SQLITE_BLOB:
                    kind = StoredKind::Blob;
                    bytes = QByteArrayView(static_cast<const char*>(sqlite3_column_blob(st, 1)), sqlite3_column_bytes(st, 1));
                    break;
                case SQLITE_TEXT:
                    kind = StoredKind::Text;
                    bytes = QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                           sqlite3_column_bytes(st, 1));
                    break;
                default: break;
                }
                const ValueForm form = sqlite3_column_int(st, 2) ? ValueForm::Text : c.form;
                const ValueProblem problem = ProblemOf(form, kind, bytes);
                if (problem == ValueProblem::None) continue;
                qsizetype at = 0;
                while (at < faults.size() &&
                       !(faults[at].problem == problem && FieldOf(t.table, faults[at].column).one == words.one))
                    ++at;
                if (at == faults.size()) faults << Fault{c.column, problem, {}};
                faults[at].records.insert(sqlite3_column_int64(st, 0));
            }
            sqlite3_finalize(st);
            if (step != SQLITE_DONE)
                return QStringLiteral("Its data file is damaged (its %1 cannot be read).").arg(RecordsOf(t.table));
        }
        if (!faults.isEmpty())
            return CountedProblem(t.table, faults.first().column, faults.first().problem,
                                  faults.first().records.size());
    }
    return QString();
}

// SQLite's full check of the file at path: every page, every index against its
// table, NOT NULL and every CHECK rule on every row. SQLite reads a table's CHECK
// rules only on a connection that may write, so this one may; it is told to
// write nothing, and by now the file's definitions (its checks, indexes and
// views) are the program's own, so nothing of the file's runs. Empty when all
// is well; else why not.
QString FullCheckProblem(const QString& path)
{
    const QString damaged = QStringLiteral("Its data file is damaged (%1).");
    sqlite3* db = nullptr;
    QString result;
    // A file the system lets no one write is opened read-only all the same,
    // and would pass its CHECK rules unread.
    bool ran = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
               sqlite3_db_readonly(db, "main") == 0 &&
               sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr) == SQLITE_OK &&
               sqlite3_exec(db, "PRAGMA query_only = ON", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    ran = ran && sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &st, nullptr) == SQLITE_OK &&
          sqlite3_step(st) == SQLITE_ROW;
    if (ran) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        result = text ? QString::fromUtf8(text) : QString();
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (!ran) return damaged.arg(QStringLiteral("its check could not run"));
    if (result == QLatin1String("ok")) return QString();
    static const QRegularExpression rule(
        QRegularExpression::anchoredPattern(QStringLiteral("CHECK constraint failed in (\\w+)")));
    if (const QRegularExpressionMatch m = rule.match(result); m.hasMatch())
        return QStringLiteral("Its data file holds %1 with values Kestrava never stores there.")
            .arg(RecordsOf(m.captured(1)));
    // A value of another kind than its column keeps (a number spelled as a
    // text, a text that could be a number) or none where one must be.
    static const QRegularExpression kind(
        QRegularExpression::anchoredPattern(QStringLiteral("(NULL|TEXT|NUMERIC) value in (\\w+)\\.(\\w+)")));
    if (const QRegularExpressionMatch m = kind.match(result); m.hasMatch()) {
        const FieldWords field = FieldOf(m.captured(2), m.captured(3));
        const QString what = m.captured(1) == QLatin1String("NULL")      ? QStringLiteral("are missing")
                             : m.captured(1) == QLatin1String("TEXT") ? QStringLiteral("are stored as text where "
                                                                                       "Kestrava keeps a number")
                                                                      : QStringLiteral("are stored as a number where "
                                                                                       "Kestrava keeps a text");
        return QStringLiteral("Its data file holds %1 whose %2 %3.").arg(RecordsOf(m.captured(2)), field.many, what);
    }
    return damaged.arg(QStringLiteral("the database check found errors in it"));
}

// Removes a file unless it was handed on.
struct TempFileGuard {
    QString path;
    bool keep = false;
    ~TempFileGuard()
    {
        if (!keep && !path.isEmpty()) QFile::remove(path);
    }
};

// The most the restore takes out beside the data file: what the disk there has
// room for. There is no other bound, so every data file a backup holds fits.
qint64 RoomFor(const QString& folder)
{
    const QStorageInfo disk(folder);
    const qint64 room = disk.isValid() ? disk.bytesAvailable() : -1;
    return room >= 0 ? room : std::numeric_limits<qint64>::max();
}

// The data file the path leads to, through links: its folder is where the
// restore's temporary copy is made.
QString RealDataFilePath(const QString& dataFile)
{
    const QFileInfo live(dataFile);
    return live.exists() ? live.canonicalFilePath() : live.absoluteFilePath();
}

} // namespace

QString CheckDataFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("Its data file cannot be read: %1").arg(f.errorString());
    const QByteArray head = f.read(100);
    f.close();
    if (IsFirstEditionHead(head)) return FirstEditionReason;
    if (!head.startsWith(QByteArray("SQLite format 3\0", 16)))
        return QStringLiteral("It does not hold a Kestrava data file.");

    const QString conn = QStringLiteral("kv2restorecheck");
    QString reason;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        // Read-only and immutable: these checks write nothing, not even a journal
        // (the full check, which must be let write, comes once the layout is ours).
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(QStringLiteral("file:") +
                           QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/")) +
                           QStringLiteral("?mode=ro&immutable=1"));
        const QString damaged = QStringLiteral("Its data file is damaged (%1).");
        if (!db.open()) {
            reason = damaged.arg(Inner(db.lastError().text()));
        } else {
            bool ok = false;
            const QString appId = PragmaText(db, QStringLiteral("PRAGMA application_id"), &ok);
            const QString version = ok ? PragmaText(db, QStringLiteral("PRAGMA user_version"), &ok) : QString();
            if (!ok) {
                reason = damaged.arg(QStringLiteral("it cannot be read"));
            } else if (appId.toLongLong() != DataFileApplicationId) {
                reason = QStringLiteral("It holds a database of another program, not a Kestrava 2 data file.");
            } else if (version.toLongLong() != DataFileUserVersion) {
                reason = QStringLiteral("It holds a Kestrava 2 data file of another version (%1; this program "
                                        "reads version %2).")
                             .arg(version)
                             .arg(DataFileUserVersion);
            } else if (const QString mode = StorageProblem(head); !mode.isEmpty()) {
                reason = mode;
            } else if (const QString layout = LayoutProblem(db); !layout.isEmpty()) {
                // Before the full check, which runs what the definitions say
                // (checks, index expressions, generated columns) on every row.
                reason = layout;
            } else if (const QString full = FullCheckProblem(path); !full.isEmpty()) {
                // It also finds an index that disagrees with its table, and rows
                // that break their table's NOT NULL and CHECK rules.
                reason = full;
            } else if (const QString keys = KeysProblem(db); !keys.isEmpty()) {
                reason = keys;
            } else if (const QString numbers = NumbersProblem(db); !numbers.isEmpty()) {
                reason = numbers;
            } else {
                reason = ValuesProblem(db);
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
    return reason;
}

QString RestoreCopyPrefix(const QString& dataFileName)
{
    // ".restore-" and sixteen hex digits follow, and the whole name must fit in
    // the file system's NAME_MAX bytes.
    constexpr qsizetype Room = NAME_MAX - 25;
    QString prefix = QLatin1Char('.') + dataFileName;
    if (QFile::encodeName(prefix).size() <= Room) return prefix;
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(dataFileName.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    // Cut at a whole character, then "~" and the digest.
    while (QFile::encodeName(prefix).size() > Room - 1 - digest.size()) {
        prefix.chop(1);
        if (prefix.back().isHighSurrogate()) prefix.chop(1);
    }
    return prefix + QLatin1Char('~') + digest;
}

int RemoveRestoreLeftovers(const QString& dataFile, const QString& archive)
{
    if (dataFile.trimmed().isEmpty()) return 0;
    const QFileInfo live(RealDataFilePath(dataFile));
    // Exactly the names the restore gives its copies of this data file, whole
    // names only (a "$" would also match before a final line break).
    const QRegularExpression ours(QRegularExpression::anchoredPattern(
        QStringLiteral("%1\\.restore-[0-9a-f]{16}").arg(QRegularExpression::escape(RestoreCopyPrefix(live.fileName())))));
    const QDir folder = live.absoluteDir();
    int removed = 0;
    for (const QString& name : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::NoSort)) {
        if (!ours.match(name).hasMatch()) continue;
        // A copy this user's restore made is a plain file of this user's.
        const QFileInfo f(folder.filePath(name));
        if (f.isSymLink() || !f.isFile() || f.ownerId() != ::getuid()) continue;
        // The archive being restored is read, whatever its name.
        if (IsSameFile(f.absoluteFilePath(), archive)) continue;
        if (QFile::remove(f.absoluteFilePath())) ++removed;
    }
    return removed;
}

RestoreResult RestoreArchive(const QString& archivePath, const QString& dataFile)
{
    auto refuse = [&](const QString& reason) { return RestoreResult{false, Refusal(archivePath, reason)}; };
    // Whatever becomes of this one, what an earlier restore left goes.
    RemoveRestoreLeftovers(dataFile, archivePath);
    const QString notBackup = QStringLiteral("It is not a Kestrava backup archive, or it is damaged (%1).");

    cUnzip unzip;
    unzip.ZipFile = archivePath;
    QStringList names;
    if (ZipResult r = unzip.EntryNames(&names); !r) {
        if (r.kind == Kind::DuplicateName)
            return refuse(QStringLiteral("It holds more than one file named \"%1\"; a Kestrava backup holds exactly "
                                         "one file.")
                              .arg(VisibleName(r.entry)));
        return refuse(notBackup.arg(Inner(r.error)));
    }

    // Exactly the one entry the archive's name calls for, under a bare name.
    const QString expected = BackupEntryName(archivePath);
    for (const QString& n : names)
        if (!IsBareEntryName(n))
            return refuse(QStringLiteral("It holds a file whose name has a folder part (%1); a Kestrava backup "
                                         "holds only its data file.")
                              .arg(FewOf({n})));
    if (names.size() != 1 || names.first() != expected) {
        if (names.size() == 1) {
            QByteArray head;
            if (unzip.ReadHead(names.first(), 100, &head) && IsFirstEditionHead(head)) return refuse(FirstEditionReason);
        }
        const QString held = names.isEmpty()    ? QStringLiteral("none")
                             : names.size() == 1 ? FewOf(names, QStringLiteral("\""))
                                                 : QStringLiteral("%1 files: %2")
                                                       .arg(QLocale(QLocale::English).toString(names.size()),
                                                            FewOf(names, QStringLiteral("\"")));
        QString reason = QStringLiteral("A Kestrava backup named %1 holds exactly one file, \"%2\"; this one holds %3.")
                             .arg(VisibleName(QFileInfo(archivePath).fileName()), VisibleName(expected), held);
        const QString original = names.size() == 1 && names.first().endsWith(QLatin1String(".kvb"))
                                     ? names.first().chopped(3) + QFileInfo(archivePath).fileName().right(3)
                                     : QString();
        // Only a name a file can have, and one that shows as it is, is worth proposing.
        if (!original.isEmpty() && QFile::encodeName(original).size() <= NAME_MAX &&
            VisibleName(original) == original) {
            reason += QStringLiteral(" The archive was probably renamed after it was made; give it back its name "
                                     "\"%1\" and restore it again.")
                          .arg(original);
        }
        return refuse(reason);
    }

    // The checked file is renamed over the data file, so it is made on the same
    // file system: beside the real file, hidden, private, under a name of its own.
    const QString livePath = RealDataFilePath(dataFile);
    const QFileInfo realLive(livePath);
    const QString folder = realLive.absolutePath();
    const QString temp = QDir(folder).filePath(
        QStringLiteral("%1.restore-%2")
            .arg(RestoreCopyPrefix(realLive.fileName()),
                 QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'))));
    TempFileGuard guard{temp};

    if (ZipResult r = unzip.Unzip(expected, temp, RoomFor(folder)); !r) {
        switch (r.kind) {
        case Kind::Encrypted:
            return refuse(QStringLiteral("Its data file is encrypted; Kestrava backups never are."));
        case Kind::TooLarge:
            return refuse(QStringLiteral("There is not enough free space beside your data file to take its data "
                                         "file out (%1).")
                              .arg(Inner(r.error)));
        case Kind::WriteFailed:
            return refuse(QStringLiteral("Its data file could not be written beside your data file in %1: %2")
                              .arg(folder, Inner(r.error)));
        case Kind::Damaged: return refuse(QStringLiteral("The archive is damaged (%1).").arg(Inner(r.error)));
        case Kind::Unsupported:
            return refuse(QStringLiteral("Its data file cannot be taken out: %1").arg(r.error));
        default: return refuse(notBackup.arg(Inner(r.error)));
        }
    }

    if (const QString why = CheckDataFile(temp); !why.isEmpty()) return refuse(why);
    // The data file keeps the permissions and owner its user gave it.
    if (QString why; !KeepModeAndOwner(livePath, temp, &why))
        return refuse(QStringLiteral("The data file could not be replaced: %1").arg(why));

    // The live connection goes before its file does.
    CloseDataFile();
    for (const char* side : {"-journal", "-wal"}) {
        if (QFileInfo::exists(livePath + QLatin1String(side)))
            return refuse(QStringLiteral("The data file still has an unfinished change (%1); start Kestrava again "
                                         "and then restore.")
                              .arg(livePath + QLatin1String(side)));
    }
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(livePath).constData()) != 0)
        return refuse(QStringLiteral("The data file could not be replaced: %1")
                          .arg(QString::fromLocal8Bit(std::strerror(errno))));
    guard.keep = true;
    SyncFolder(folder);
    return {true, QString()};
}

void RestoreData(QWidget* mainWindow)
{
    const QString start = LastBackupDialogPath.isEmpty() ? GetMyDocumentsPath() : LastBackupDialogPath;
    // A backup saved under the proposed name has no extension: the dialog lists
    // it by that name, and any other file under the second filter.
    const QString path = prompter().openFile(QStringLiteral("Open"), start,
                                             QStringLiteral("Kestrava Backup (*.kvz Kestrava?Data?*);;All Files (*)"));
    if (path.isEmpty()) return;
    LastBackupDialogPath = path;

    if (IsSameFile(path, DataFilePath)) {
        prompter().message(QString(),
                           QStringLiteral("%1 is the data file Kestrava is working with, not a backup.\n\n"
                                          "Please choose a backup archive (.kvz) to restore.")
                               .arg(VisibleName(path)),
                           MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    if (prompter().message(QStringLiteral("Confirm Restore"),
                           QStringLiteral("This action will replace all of your current data with the data in ") +
                               VisibleName(path) + QStringLiteral(".\nAre you sure you want to proceed?"),
                           MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return;

    const RestoreResult r = RestoreArchive(path, DataFilePath);
    if (!r.ok) {
        prompter().message(QString(), r.message, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    prompter().message(QString(),
                       QStringLiteral("To complete this action, you must restart Kestrava.  Click \"OK\" to exit."),
                       MsgButtons::Ok, MsgIcon::Information);
    DataChanged = false;
    if (auto* main = qobject_cast<frmMain*>(mainWindow)) main->CloseAfterRestore();
}

} // namespace kv

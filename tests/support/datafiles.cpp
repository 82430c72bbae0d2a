/*
 * Opens SQLite files other than the program's own data file through a short-lived named
 * connection, and wraps plain file reads, writes, listings and mode lookups. WithConnection is the
 * only route to a database: TableRowCounts, ExecOn and FirstColumnOn each pass it a body that runs
 * while the connection is open, and its result becomes theirs.
 */
#include "datafiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>

#include <sys/stat.h>

namespace kv::test {

namespace {
template <typename F>
bool WithConnection(const QString& path, bool readOnly, F&& body)
{
    // One fixed connection name, separate from the program's own connection; calls to
    // WithConnection must not nest.
    const QString conn = QStringLiteral("kv2testside");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY")
                                      : QStringLiteral("QSQLITE_OPEN_URI"));
        // The absolute path is percent-encoded with slashes kept, so spaces or '?' in folder names
        // survive in the file: URI; mode=ro or mode=rw keeps SQLite from creating a missing file.
        db.setDatabaseName(QStringLiteral("file:") +
                           QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/")) +
                           (readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")));
        // If the open fails, body is skipped and the result is false.
        if (db.open()) ok = body(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
    return ok;
}
} // namespace

QMap<QString, qint64> TableRowCounts(const QString& path)
{
    QMap<QString, qint64> out;
    WithConnection(path, true, [&](QSqlDatabase& db) {
        QStringList tables;
        {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) return false;
            while (q.next()) tables << q.value(0).toString();
        }
        for (const QString& t : tables) {
            QSqlQuery q(db);
            // Names come from the file's own catalogue, quoted as identifiers.
            if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString(t).replace('"', "\"\""))) || !q.next())
                return false;
            out.insert(t, q.value(0).toLongLong());
        }
        return true;
    });
    return out;
}

bool ExecOn(const QString& path, const QStringList& statements)
{
    return WithConnection(path, false, [&](QSqlDatabase& db) {
        for (const QString& s : statements) {
            QSqlQuery q(db);
            // The first failing statement stops the run, and the statements before it stay applied
            // because no transaction wraps them.
            if (!q.exec(s)) return false;
        }
        return true;
    });
}

QStringList FirstColumnOn(const QString& path, const QString& select)
{
    QStringList rows;
    WithConnection(path, true, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        if (!q.exec(select)) return false;
        while (q.next()) rows << q.value(0).toString();
        return true;
    });
    return rows;
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    // Missing parent folders are created first; if that fails, the open below fails as well.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QStringList FilesIn(const QString& folder)
{
    // QDir::System also lists special files, and the names come back sorted.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

int FileMode(const QString& path)
{
    struct stat st {};
    // stat follows links, and the mask keeps only permission bits, so a 0600 regular file gives
    // 384.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace kv::test

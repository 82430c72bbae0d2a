// Backup and restore of the large generated data file (and of one with twice its
// rows), measured against the zip tool packing the same file at level 6 in the
// same run: the backup compacts and packs, the restore unpacks, checks and renames.
#include "benchdata.h"

#include "backup/Backup.h"
#include "backup/Restore.h"
#include "core/db.h"
#include "core/sharedstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

namespace {

// The generated file, and a copy of it in which every table holds its rows twice.
struct BenchFiles {
    QTemporaryDir dir;
    QString large;
    QString doubled;

    BenchFiles()
    {
        // The generated file is read where it lies; only the doubled copy below is written to, so
        // the inserts never touch the generated file.
        large = BenchDataFile();
        doubled = dir.filePath(QStringLiteral("doubled.kvb"));
        QFile::copy(large, doubled);
        QFile::setPermissions(doubled, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            // A named connection of its own, so the program's default connection to its data file
            // is left alone while the copy is changed.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("benchdouble"));
            db.setDatabaseName(doubled);
            if (db.open()) {
                QStringList tables;
                QSqlQuery q(db);
                // The table names are gathered first because the same query object is reused for
                // each table's column list below.
                q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
                while (q.next()) tables << q.value(0).toString();
                // Every row again in its own table (a restore takes only the
                // program's own tables): new numbers, and keys of text made new.
                for (const QString& t : tables) {
                    QStringList columns, values;
                    q.exec(QStringLiteral("SELECT name, type, pk FROM pragma_table_info('%1')").arg(t));
                    while (q.next()) {
                        const QString c = q.value(0).toString();
                        const bool key = q.value(2).toInt() > 0;
                        // An INTEGER primary key is left out of the column list, so SQLite gives
                        // every copied row a fresh number instead of clashing with the old one.
                        if (key && q.value(1).toString() == QLatin1String("INTEGER")) continue;
                        columns << c;
                        // A key column named date moves 300 years on (2024-05-01 becomes
                        // 2324-05-01) so it stays a valid date; any other key gets " again"
                        // appended; columns that are not keys are copied as they are.
                        values << (!key                          ? c
                                   : c == QLatin1String("date") ? QStringLiteral("date(%1, '+300 years')").arg(c)
                                                                : QStringLiteral("%1 || ' again'").arg(c));
                    }
                    // Each table's rows are selected from itself and inserted back into it, so it
                    // ends with its rows twice.
                    QSqlQuery(db).exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1")
                                           .arg(t, columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
                }
                // VACUUM rebuilds the file so that its size on disk reflects the doubled rows.
                QSqlQuery(db).exec(QStringLiteral("VACUUM"));
            }
            db.close();
        }
        // This comes after the block so that db and the queries holding the connection are already
        // gone; Qt warns when a connection still in use is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("benchdouble"));
    }
};

const BenchFiles& Files()
{
    return SharedWorld<BenchFiles>();
}

QString Source(const benchmark::State& state)
{
    // Argument 1 picks the generated file; any other value (the benchmarks pass 2) picks the
    // doubled copy.
    return state.range(0) == 1 ? Files().large : Files().doubled;
}

void Describe(benchmark::State& state, const QString& source)
{
    // MB is the source file in decimal megabytes; bytes processed is iterations times that size,
    // so the reported rate is source bytes per second.
    state.counters["MB"] = double(QFileInfo(source).size()) / 1e6;
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(source).size());
}

void BM_Zip6Tool(benchmark::State& state)
{
    const QString source = Source(state);
    const QString out = Files().dir.filePath(QStringLiteral("zip6.zip"));
    for (auto _ : state) {
        // The old archive is removed first because zip adds to an existing archive rather than
        // starting a new one.
        QFile::remove(out);
        QProcess zip;
        // -6 sets the level, -q keeps zip quiet, -j stores the file without its folder path.
        zip.start(QStringLiteral("zip"), {QStringLiteral("-6"), QStringLiteral("-q"), QStringLiteral("-j"), out, source});
        // waitForFinished(-1) waits with no time limit; a start failure or a nonzero exit ends the
        // loop with an error.
        if (!zip.waitForFinished(-1) || zip.exitCode() != 0) {
            state.SkipWithError("zip failed");
            break;
        }
    }
    Describe(state, source);
    // Read after the loop, this is the size of the last archive written.
    state.counters["archiveMB"] = double(QFileInfo(out).size()) / 1e6;
}
BENCHMARK(BM_Zip6Tool)->Arg(1)->Arg(2)->UseRealTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

void BM_Backup(benchmark::State& state)
{
    const QString source = Source(state);
    const QString saved = kv::DataFilePath;
    // The backup is pointed at the source through kv::DataFilePath, and the old path is put back
    // after the loop.
    kv::DataFilePath = source;
    const QString out = Files().dir.filePath(QStringLiteral("Kestrava Data.kvz"));
    for (auto _ : state) {
        if (!kv::CompactAndZipDB(out)) {
            state.SkipWithError("backup failed");
            break;
        }
    }
    kv::DataFilePath = saved;
    Describe(state, source);
    state.counters["archiveMB"] = double(QFileInfo(out).size()) / 1e6;
}
BENCHMARK(BM_Backup)->Arg(1)->Arg(2)->UseRealTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

void BM_Restore(benchmark::State& state)
{
    const QString source = Source(state);
    const QString saved = kv::DataFilePath;
    kv::DataFilePath = source;
    // The argument is in the name, so the two sizes keep separate archives.
    const QString archive = Files().dir.filePath(QStringLiteral("restore %1.kvz").arg(state.range(0)));
    // The archive is built once before the loop; only the restore is timed.
    const bool made = kv::CompactAndZipDB(archive);
    kv::DataFilePath = saved;
    if (!made) {
        state.SkipWithError("backup failed");
        return;
    }
    // The live file the restore replaces, again and again.
    const QString live = Files().dir.filePath(QStringLiteral("live.kvb"));
    // Removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(live);
    QFile::copy(source, live);
    for (auto _ : state) {
        // Each pass restores over the result of the one before, into the same live file.
        const kv::RestoreResult r = kv::RestoreArchive(archive, live);
        if (!r.ok) {
            state.SkipWithError(qPrintable(r.message));
            break;
        }
    }
    Describe(state, source);
}
BENCHMARK(BM_Restore)->Arg(1)->Arg(2)->UseRealTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

} // namespace

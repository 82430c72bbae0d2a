// The first edition's import into a copy of the large generated data file: a
// written first-edition file of 20,000 notes, 5,000 expenses, 5,000 events, 2,000
// contacts, 500 to-do items, 10,000 schedule days and 20 children (and one of half
// those rows), read through the reader program. The first run adds every row; the
// second finds every row there (and writes the schedule days again). Wall time:
// the reader program's share runs in processes of its own.
#include "benchdata.h"
#include "jetwriter.h"

#include "backup/ImportEngine.h"
#include "backup/KV1Source.h"
#include "core/db.h"
#include "core/sharedstate.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

using namespace kv::test;

// Every progress call does nothing, so drawing progress adds no time to the import.
class QuietBar final : public kv::ImportBar {
public:
    void SetCaption(const QString&) override {}
    void SetValue(int) override {}
    void ShowBar() override {}
};

// Every kind.
const QString Choices = QStringLiteral("1111111");

struct ImportFiles {
    QTemporaryDir dir;
};

// Both the first-edition files and the import target live in this one shared folder.
QTemporaryDir& Dir()
{
    return SharedWorld<ImportFiles>().dir;
}

// The first-edition file of the given share (1 whole, 2 half), written once.
QString SourceFile(int divisor)
{
    // Each share is written once per run and later calls return the cached path; a failed write
    // returns an empty path and caches nothing.
    static std::map<int, QString> files;
    auto it = files.find(divisor);
    if (it != files.end()) return it->second;
    JetFile f;
    JetTable notes = KV1NotesTable();
    // 20,000 notes for share 1 and 10,000 for share 2, their dates cycling over 9,000 days from
    // 2000-01-01.
    for (int i = 0; i < 20000 / divisor; ++i)
        notes.rows << QVariantList{QStringLiteral("Note %1: picked the children up at school, then the dentist "
                                                  "and a long talk about the holidays.").arg(i),
                                   QDate(2000, 1, 1).addDays(i % 9000)};
    f.addTable(notes);
    JetTable expenses = KV1ExpensesTable();
    for (int i = 0; i < 5000 / divisor; ++i)
        expenses.rows << QVariantList{QStringLiteral("Expense %1").arg(i), qint64(12345 + i), QDate(2005, 1, 1).addDays(i % 3000)};
    f.addTable(expenses);
    JetTable events = KV1EventsTable();
    // Every third event has the first flag set and an alarm at 08:00 on its own day, every second
    // event has the second flag, and every fifth has notes; the rest are null.
    for (int i = 0; i < 5000 / divisor; ++i)
        events.rows << QVariantList{QStringLiteral("KV1-%1").arg(i), QStringLiteral("Event %1").arg(i),
                                    QDate(2004, 1, 1).addDays(i), i % 3 == 0, i % 2 == 0,
                                    i % 5 == 0 ? QVariant(QStringLiteral("Notes")) : QVariant(),
                                    i % 3 == 0 ? QVariant(QDateTime(QDate(2004, 1, 1).addDays(i), QTime(8, 0))) : QVariant(),
                                    false};
    f.addTable(events);
    JetTable contacts = KV1AddressBookTable();
    for (int i = 0; i < 2000 / divisor; ++i) {
        // A row of 19 columns, of which only the ones set below are filled; the others stay null.
        QVariantList c(19);
        c[0] = QString::number(100000 + i);
        c[1] = QStringLiteral("First%1").arg(i);
        // Last names repeat over 97 values; birthdays fall a week apart from 1970-01-01, so i = 2
        // gives 1970-01-15.
        c[3] = QStringLiteral("Last%1").arg(i % 97);
        c[5] = QStringLiteral("%1 Main Street").arg(i);
        c[7] = QStringLiteral("Springfield");
        c[11] = QStringLiteral("555-%1").arg(1000 + i);
        c[15] = QStringLiteral("first%1@example.com").arg(i);
        c[16] = QDate(1970, 1, 1).addDays(i * 7);
        contacts.rows << c;
    }
    f.addTable(contacts);
    JetTable todo = KV1ToDoTable();
    for (int i = 0; i < 500 / divisor; ++i)
        todo.rows << QVariantList{QStringLiteral("Item %1").arg(i), QDate(2026, 1, 1).addDays(i), QStringLiteral("2 - Medium"),
                                  i % 4 == 0, QVariant()};
    f.addTable(todo);
    f.addTable(KV1Caregivers({{QStringLiteral("Mum"), 4}, {QStringLiteral("Dad"), 5}}));
    QList<QPair<QString, QDate>> days;
    // Of each seven days from 1996-01-01, the first four go to Mum and the last three to Dad.
    for (int i = 0; i < 10000 / divisor; ++i)
        days << qMakePair(QString::fromLatin1(i % 7 < 4 ? "Mum" : "Dad"), QDate(1996, 1, 1).addDays(i));
    f.addTable(KV1Schedule(days));
    JetTable kids = KV1ChildInfoTable();
    for (int i = 0; i < 20 / divisor; ++i)
        kids.rows << QVariantList{QStringLiteral("Child %1").arg(i), QStringLiteral("General"), QStringLiteral("School"),
                                  QStringLiteral("Schedule"), QStringLiteral("Medical")};
    f.addTable(kids);
    // The share is in the name (KVB1.kvb, KVB2.kvb), so both files can sit side by side.
    const QString path = Dir().filePath(QStringLiteral("KVB%1.kvb").arg(divisor));
    if (!f.write(path)) return QString();
    files[divisor] = path;
    return path;
}

// A fresh copy of the large generated data file, opened as the data file.
bool FreshTarget(const QString& target)
{
    // The data file is closed before its file is removed and replaced with a fresh copy.
    kv::CloseDataFile();
    // Removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(target);
    if (!QFile::copy(BenchDataFile(), target)) return false;
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    kv::DataFilePath = target;
    return true;
}

void RunImport(benchmark::State& state, bool again)
{
    const QString before = kv::DataFilePath;
    kv::SetKV1HelperPath(QStringLiteral(KV2_MDBREAD));
    kv::KV1DataPath = SourceFile(int(state.range(0)));
    const QString target = Dir().filePath(QStringLiteral("target.kvb"));
    QuietBar bar;
    for (auto _ : state) {
        state.PauseTiming();
        if (!FreshTarget(target)) state.SkipWithError("no data file");
        // For the second run, the first import is done untimed, so the timed one finds every row
        // already there.
        if (again && !kv::RunKV1Import(Choices, bar)) state.SkipWithError("first import failed");
        state.ResumeTiming();
        if (!kv::RunKV1Import(Choices, bar)) state.SkipWithError("import failed");
    }
    // 20,000 + 5,000 + 5,000 + 2,000 + 500 + 10,000 + 20 is 42,520, the caregivers not counted;
    // share 2 gives 21,260, because every count halves evenly.
    state.counters["rows"] = double(42520 / state.range(0));
    kv::CloseDataFile();
    // The data file path from before the benchmark is put back.
    kv::DataFilePath = before;
}

void BM_ImportFirstEdition(benchmark::State& state)
{
    RunImport(state, false);
}
// Three iterations each, half share first, timed by wall clock because part of the work runs in
// the reader's own processes.
BENCHMARK(BM_ImportFirstEdition)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ImportFirstEditionAgain(benchmark::State& state)
{
    RunImport(state, true);
}
BENCHMARK(BM_ImportFirstEditionAgain)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

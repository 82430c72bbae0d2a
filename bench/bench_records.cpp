// The address book and to-do list screens at two sizes each: loading the grid
// (rows, cell looks, stripes and the saved sort), a header-click sort, and the
// address book export.
#include "benchdata.h"

#include "core/atomicfile.h"
#include "core/db.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMain.h"
#include "records/AddressExport.h"
#include "widgets/Grid.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A private data file with n contacts and n to-do items, and a main window over
// it; the shared data file and settings come back when it goes.
class RecordsWorld {
public:
    // The order matters: the shared path is saved before anything changes, the current data file
    // is closed before the path moves to the copy, the rows are written before the window is built
    // so that Load sees them, and the alarm timer is quieted only after Load.
    explicit RecordsWorld(int n)
    {
        savedPath_ = kv::DataFilePath;
        kv::SetSettingsFolder(dir_.filePath(QStringLiteral("config")));
        const QString file = dir_.filePath(QStringLiteral("records.kvb"));
        QFile::copy(QStringLiteral(KV2_BLANK_DATA_FILE), file);
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        kv::CloseDataFile();
        kv::DataFilePath = file;
        Fill(n);
        kv::ShowTipOfTheDay = false;
        window_ = std::make_unique<kv::frmMain>(nullptr, false);
        window_->Load();
        QuietAlarmTimer(window_->tmrAlarms);
    }
    // The window goes first, while its data file is still open; only then is the file closed and
    // the shared path and the settings folder put back.
    ~RecordsWorld()
    {
        window_.reset();
        kv::CloseDataFile();
        kv::DataFilePath = savedPath_;
        kv::SetSettingsFolder(QString());
    }
    kv::frmMain& w() { return *window_; }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    // Names cycle so that rows differ: the first name repeats every 8 rows, and the last name
    // changes every 8 rows and carries the row number, so i = 9 gives "Bob" and "O'Brien9". Every
    // third contact has a null work phone, every fifth has a single-space email, the keystring
    // repeats once i passes 86399, and every fourth to-do has a fixed text due date. Other due
    // dates fall from 100 days before to 99 days after BenchToday. Priorities cycle through four
    // values, and every fifth to-do is completed.
    static void Fill(int n)
    {
        static const char* const last[] = {"Smith", "O'Brien", "Garcia", "Lee", "Müller", "Nguyen", "Brown", "Adams"};
        static const char* const first[] = {"Ann", "Bob", "Cy", "Dee", "Eve", "Fritz", "Gus", "Hana"};
        static const char* const priorities[] = {"1 - High", "2 - Medium", "3 - Low", "\u00a0"};
        kv::WriteData(QStringLiteral("bench"), [n](kv::Writer& wr) {
            for (int i = 0; i < n; ++i) {
                wr.exec(QStringLiteral("INSERT INTO tblAddressBook (keystring, firstname, lastname, company, "
                                       "streetaddress, city, State, Zip, homephone, workphone, email, birthday, "
                                       "notes) VALUES (?, ?, ?, ?, ?, ?, 'ST', '12345', ?, ?, ?, ?, ?)"),
                        {QStringLiteral("%1").arg(i % 86400, 6, 10, QLatin1Char('0')),
                         QString::fromUtf8(first[i % 8]),
                         QString::fromUtf8(last[(i / 8) % 8]) + QString::number(i), QStringLiteral("Acme, Inc"),
                         QStringLiteral("%1 Main Street\r\nApt %2").arg(i).arg(i % 40), QStringLiteral("Springfield"),
                         QStringLiteral("555%1").arg(1000000 + i * 37 % 9000000),
                         i % 3 ? QVariant(QStringLiteral("(555) 123-4567  x%1").arg(i % 100)) : QVariant(),
                         i % 5 ? QVariant(QStringLiteral("person%1@example.org").arg(i)) : QVariant(QStringLiteral(" ")),
                         kv::DbDate(QDate(1950 + i % 60, 1 + i % 12, 1 + i % 28)),
                         QStringLiteral("Met at school, 2019.\r\nCall after six.")});
                wr.exec(QStringLiteral("INSERT INTO tblToDoList (Name, duedate, Priority, notes, completed) "
                                       "VALUES (?, ?, ?, ?, ?)"),
                        {QStringLiteral("To-do item number %1").arg(i),
                         i % 4 ? kv::DbDate(BenchToday.addDays(i % 200 - 100)) : QVariant(QStringLiteral("2099-01-01")),
                         QString::fromUtf8(priorities[i % 4]),
                         i % 3 ? QStringLiteral(" ") : QStringLiteral("Some notes"), i % 5 == 0 ? 1 : 0});
            }
        });
    }

    // Declared first, so it is destroyed last: the folder and the copy in it are removed only
    // after the destructor has closed the data file.
    QTemporaryDir dir_;
    QString savedPath_;
    std::unique_ptr<kv::frmMain> window_;
};

// The world is built outside the timed loop, so only the reload of an already loaded grid is
// measured; the rows counter shows how many rows the grid holds after the last reload.
void BM_AddressBook_Load(benchmark::State& state)
{
    RecordsWorld world(int(state.range(0)));
    for (auto _ : state) world.w().LoadAddressBookFromDB();
    // Each iteration handles every one of the n contacts, so items are iterations times the range
    // argument.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["rows"] = world.w().grdAddressBook->rowCount();
}
BENCHMARK(BM_AddressBook_Load)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Clicking the same column every time means each iteration re-sorts the already sorted grid the
// other way round.
void BM_AddressBook_HeaderSort(benchmark::State& state)
{
    RecordsWorld world(int(state.range(0)));
    for (auto _ : state) world.w().grdAddressBook_ColumnClick(1);   // alternates ascending, descending
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddressBook_HeaderSort)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ToDoList_Load(benchmark::State& state)
{
    RecordsWorld world(int(state.range(0)));
    world.w().cboTodoFilter->setCurrentIndex(2);   // every item
    for (auto _ : state) world.w().LoadToDoListFromDB();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["rows"] = world.w().grdToDo->rowCount();
}
BENCHMARK(BM_ToDoList_Load)->Arg(500)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ToDoList_HeaderSort(benchmark::State& state)
{
    RecordsWorld world(int(state.range(0)));
    world.w().cboTodoFilter->setCurrentIndex(2);
    for (auto _ : state) world.w().grdToDo_ColumnClick(4);   // by due date, alternating
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ToDoList_HeaderSort)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// Measures building the CSV text and replacing the target file, with no dialogs involved.
void BM_AddressBook_Export(benchmark::State& state)
{
    RecordsWorld world(int(state.range(0)));
    const QString target = world.path(QStringLiteral("book.csv"));
    qint64 bytes = 0;
    for (auto _ : state) {
        // What the export does between its questions: read, build, replace the file.
        const QByteArray csv = kv::AddressBookCsv();
        if (!kv::WriteFileAtomically(target, csv)) state.SkipWithError("write failed");
        // Each iteration overwrites this value, so the byte rate below uses the size from the last
        // export.
        bytes = csv.size();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_AddressBook_Export)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

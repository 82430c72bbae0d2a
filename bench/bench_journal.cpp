// The Journal screen, its categories and the journal search on the large
// generated data file: one day of long entries loaded into the three grids (row
// heights fitted), the rename of a category used by many entries, and a search
// whose hits fill the results dialog, each at two sizes.
#include "benchdata.h"
#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/frmSplash.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "journal/frmCategorySetup.h"
#include "journal/frmJournalSearch.h"
#include "mainwindow/frmMain.h"
#include "widgets/MonthView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Days outside the generated thirty years, one per size.
QDate DayWith(int entries)
{
    return QDate(2040, 1, 1).addDays(entries);
}

QString CategoryWith(int entries)
{
    return QStringLiteral("Bench %1").arg(entries);
}

QString LongEntry(int i)
{
    return QStringLiteral("Entry %1: picked the children up at school at 3:15 as agreed; the other caregiver was "
                          "forty minutes late for the exchange again and did not call ahead. ")
               .arg(i)
               .repeated(4) +
           QStringLiteral("\r\nSecond paragraph with the details of what was said at the door.");
}

// Answers every message box quietly (the rename reports its count).
class QuietPrompter final : public kv::Prompter {
public:
    kv::MsgAnswer message(const QString&, const QString&, kv::MsgButtons, kv::MsgIcon) override
    {
        return kv::MsgAnswer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString openFile(const QString&, const QString&, const QString&) override { return QString(); }
    QString saveFile(const QString&, const QString&, const QString&) override { return QString(); }
};

// A private copy of the large file with the seeded days and categories, and one
// loaded main window in the Journal mode, shared by the run.
struct World {
    QTemporaryDir dir;
    kv::frmSplash* splash = nullptr;
    kv::frmMain* w = nullptr;

    World()
    {
        QStandardPaths::setTestModeEnabled(true);
        kv::SetSettingsFolder(dir.filePath(QStringLiteral("config")));
        const QString file = dir.filePath(QStringLiteral("kvb2.kvb"));
        QFile::copy(kv::DataFilePath, file);
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        kv::CloseDataFile();
        kv::DataFilePath = file;
        const bool ok = kv::WriteData(QStringLiteral("seed"), [](kv::Writer& wr) {
            for (int n : {25, 50}) {
                const QVariant day = kv::DbDate(DayWith(n));
                for (int i = 0; i < n; ++i)
                    wr.exec(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, ?, ?)"),
                            {day, QStringLiteral("Exchanges"), LongEntry(i)});
                for (int i = 0; i < n / 5; ++i) {
                    wr.exec(QStringLiteral(
                                "INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES (?, ?, ?)"),
                            {day, QStringLiteral("Lunch %1").arg(i), 125000 + i});
                    wr.exec(QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) "
                                           "VALUES (?, ?, ?)"),
                            {day, QStringLiteral("Trip %1").arg(i), 12.5 + i});
                }
            }
            // Two categories over the generated entries, used by 1,000 and 2,000 of them.
            int from = 0;
            for (int n : {1000, 2000}) {
                wr.exec(QStringLiteral("INSERT INTO tblJournalCategories (CategoryName) VALUES (?)"),
                        {CategoryWith(n)});
                wr.exec(QStringLiteral("UPDATE tblJournal SET JCategory = ? WHERE JID IN "
                                       "(SELECT JID FROM tblJournal ORDER BY JID LIMIT ? OFFSET ?)"),
                        {CategoryWith(n), n, from});
                from += n;
            }
        });
        if (!ok) std::abort();
        kv::ShowTipOfTheDay = false;
        splash = new kv::frmSplash(true);
        w = new kv::frmMain(splash, false);
        w->Load();
        w->cmdMode_Click(kv::frmMain::ModeJournal);
        QuietAlarmTimer(w->tmrAlarms);
    }
    ~World()
    {
        delete w;
        delete splash;
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;
};

World& TheWorld()
{
    return SharedWorld<World>();
}

void BM_JournalDayLoad(benchmark::State& state)
{
    World& world = TheWorld();
    const int entries = static_cast<int>(state.range(0));
    const QDate day = DayWith(entries);
    for (auto _ : state) world.w->JournalDateChange(day);
    state.counters["entries"] = entries;
    state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_JournalDayLoad)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_CategoryRename(benchmark::State& state)
{
    World& world = TheWorld();
    QuietPrompter quiet;
    kv::Prompter* before = kv::services().prompter;
    kv::services().prompter = &quiet;
    const int entries = static_cast<int>(state.range(0));
    QString current = CategoryWith(entries);
    QString next = current + QStringLiteral(" b");
    kv::SetModalRunner([&next](QDialog& d) {
        auto& n = static_cast<kv::frmNewCatName&>(d);
        n.txtNewName->setText(next);
        n.cmdOK->click();
        return n.result();
    });
    kv::frmCategorySetup dlg(nullptr, world.w);
    for (auto _ : state) {
        state.PauseTiming();
        dlg.lstJournalCategories->setCurrentItem(dlg.lstJournalCategories->findItems(current, Qt::MatchExactly).value(0));
        state.ResumeTiming();
        dlg.cmdRename->click();
        std::swap(current, next);
    }
    InstallUnattendedModalRunner();
    kv::services().prompter = before;
    state.counters["entries"] = entries;
}
BENCHMARK(BM_CategoryRename)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// The search over every entry (all thirty years) or over the first half of them,
// and the results dialog filled and shown with its visible rows fitted.
void BM_JournalSearchResults(benchmark::State& state)
{
    World& world = TheWorld();
    kv::SearchCriteria c;
    c.betweenDates = state.range(0) == 1;
    c.from = BenchFirstDay;
    c.to = BenchFirstDay.addDays(BenchFirstDay.daysTo(BenchLastDay) / 2);
    qint64 hits = 0;
    for (auto _ : state) {
        const QList<kv::JournalHit> found = kv::FindJournalEntries(c);
        kv::frmJournalSearch dlg(world.w, found);
        dlg.show();
        dlg.FitVisibleRows();
        QApplication::processEvents();
        hits = dlg.RowCount();
        dlg.hide();
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_JournalSearchResults)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

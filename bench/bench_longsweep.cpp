// Every mode and dialog over a data file whose texts are as long as they come:
// megabytes in the columns typed without a bound (journal entries, free alarms'
// messages, notes, the child's texts), 32,767 characters in those filled from a
// box with a typing limit (names, descriptions, categories, event IDs, a
// contact's texts), several rows of each around today; at two sizes. Each
// measures from the first statement to the window painted.
#include "benchdata.h"

#include "alarms/frmAddEvent.h"
#include "alarms/frmShowAlarms.h"
#include "backup/frmBackupDestination.h"
#include "calendar/Calendar.h"
#include "calendar/frmCalendarFilter.h"
#include "calendar/frmCaregiverSetup2.h"
#include "calendar/frmSetCGHours.h"
#include "core/db.h"
#include "core/frmOptions.h"
#include "core/frmSplash.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "journal/JournalSearch.h"
#include "journal/frmAddEditExp.h"
#include "journal/frmAddEditJournal.h"
#include "journal/frmAddEditMiles.h"
#include "journal/frmCategorySetup.h"
#include "journal/frmJournalSearch.h"
#include "mainwindow/frmMain.h"
#include "records/AddressExport.h"
#include "reports/RecordReports.h"
#include "reports/JournalReports.h"
#include "reports/ReportRun.h"
#include "reports/frmRTFViewer.h"
#include "records/frmAddItem.h"
#include "widgets/Grid.h"
#include "wizard/frmWizard.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The process's resident memory now, in MiB.
double ResidentMiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

// A private copy of the long-text file of one size, and a main window over it.
// One lives at a time (the calendar routines serve one main window), from its
// first use until a benchmark of the other size or the end of the run. Enter()
// makes its file the data file in force, Leave() gives the run's own back.
class SweepWorld {
public:
    explicit SweepWorld(int mib) : mib_(mib)
    {
        QStandardPaths::setTestModeEnabled(true);
        const QString source = LongTextDataFile(mib);
        if (source.isEmpty()) std::abort();
        file_ = dir_.filePath(QStringLiteral("long.kvb"));
        if (!QFile::copy(source, file_)) std::abort();
        QFile::setPermissions(file_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Enter();
        window_ = MakeMain();
        Leave();
    }
    ~SweepWorld()
    {
        Enter();
        window_.reset();
        Leave();
    }
    SweepWorld(const SweepWorld&) = delete;
    SweepWorld& operator=(const SweepWorld&) = delete;

    void Enter()
    {
        savedPath_ = kv::DataFilePath;
        kv::CloseDataFile();
        kv::DataFilePath = file_;
        kv::SetSettingsFolder(dir_.filePath(QStringLiteral("config")));
        kv::ShowTipOfTheDay = false;
        kv::ShowToolTips = true;
    }
    void Leave()
    {
        kv::CloseDataFile();
        kv::DataFilePath = savedPath_;
        kv::SetSettingsFolder(QString());
    }

    // A main window as the program makes it, shown after its first activation.
    std::unique_ptr<kv::frmMain> MakeMain()
    {
        auto splash = std::make_unique<kv::frmSplash>(true);
        auto w = std::make_unique<kv::frmMain>(splash.get(), false);
        w->Load();
        QuietAlarmTimer(w->tmrAlarms);
        w->show();
        while (w->FirstActivationPending) QApplication::processEvents();
        w->grab();
        return w;
    }

    // The main window gone, and made again as at a start of the program.
    void Close() { window_.reset(); }
    void Start() { window_ = MakeMain(); }

    int Size() const { return mib_; }
    kv::frmMain& w() { return *window_; }

    // Selects the first row of a grid whose cell in that column is long.
    static void SelectLong(kv::Grid* g, const QString& column)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->Cell(r, column).size() > 1000) {
                g->SelectRowAt(r);
                return;
            }
    }

    // The event of today with a long name.
    static QString LongEventId()
    {
        QSqlQuery q = kv::PopRS(QStringLiteral("SELECT EventID FROM tblEvents WHERE eventdate = ? AND "
                                               "length(EventName) > 1000 ORDER BY rowid LIMIT 1"),
                                {kv::DbDate(QDate::currentDate())});
        return q.next() ? q.value(0).toString() : QString();
    }

    static qint64 LongToDoId()
    {
        QSqlQuery q = kv::PopRS(QStringLiteral("SELECT ID FROM tblToDoList WHERE duedate = ? LIMIT 1"),
                                {kv::DbDate(QDate::currentDate())});
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    QString Folder() const { return dir_.path(); }

private:
    int mib_;
    QTemporaryDir dir_;
    QString file_;
    QString savedPath_;
    std::unique_ptr<kv::frmMain> window_;
};

SweepWorld& World(int mib)
{
    static std::unique_ptr<SweepWorld> current;
    static const bool cleared = [] {
        AtRunEnd([] { current.reset(); });
        return true;
    }();
    (void)cleared;
    if (!current || current->Size() != mib) {
        current.reset();
        current = std::make_unique<SweepWorld>(mib);
    }
    return *current;
}

struct InWorld {
    SweepWorld& w;
    explicit InWorld(int mib) : w(World(mib)) { w.Enter(); }
    ~InWorld() { w.Leave(); }
};

void Counters(benchmark::State& state, int mib)
{
    state.counters["MiB"] = mib;
    state.counters["RSS_MiB"] = ResidentMiB();
}

// A dialog shown and painted whole, then closed.
template <class Dialog>
void ShowAndClose(Dialog& d)
{
    d.show();
    d.grab();
    d.reject();
}

// Start-up: the main window made, loaded, shown after its first activation and
// painted, in the Calendar mode.
void BM_LongStartUp(benchmark::State& state)
{
    const int mib = int(state.range(0));
    InWorld in(mib);
    kv::CurrentMode = kv::frmMain::ModeCalendar;
    for (auto _ : state) {
        state.PauseTiming();
        in.w.Close();
        state.ResumeTiming();
        in.w.Start();
    }
    Counters(state, mib);
}
BENCHMARK(BM_LongStartUp)->Arg(4)->Arg(20)->ArgName("MiB")->Unit(benchmark::kMillisecond)->Iterations(2);

// A change to a mode from the one before it, and the window painted.
void BM_LongModeChange(benchmark::State& state)
{
    const int mib = int(state.range(0));
    const int mode = int(state.range(1));
    InWorld in(mib);
    kv::frmMain& w = in.w.w();
    const int other = mode == kv::frmMain::ModeCalendar ? kv::frmMain::ModePrintReports : kv::frmMain::ModeCalendar;
    for (auto _ : state) {
        state.PauseTiming();
        w.cmdMode_Click(other);
        w.grab();
        state.ResumeTiming();
        w.cmdMode_Click(mode);
        w.grab();
    }
    w.cmdMode_Click(kv::frmMain::ModeCalendar);
    Counters(state, mib);
}
BENCHMARK(BM_LongModeChange)
    ->ArgsProduct({{4, 20},
                   {kv::frmMain::ModeCalendar, kv::frmMain::ModeJournal, kv::frmMain::ModeToDoList,
                    kv::frmMain::ModeAddressBook, kv::frmMain::ModeChildInfo, kv::frmMain::ModePrintReports}})
    ->ArgNames({"MiB", "mode"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The Child Info screen shown for the first time after a start: the first
// child's four texts read into their boxes, and painted.
void BM_LongChildInfoFirstShow(benchmark::State& state)
{
    const int mib = int(state.range(0));
    InWorld in(mib);
    for (auto _ : state) {
        state.PauseTiming();
        in.w.Close();
        in.w.Start();
        state.ResumeTiming();
        in.w.w().cmdMode_Click(kv::frmMain::ModeChildInfo);
        in.w.w().grab();
    }
    in.w.w().cmdMode_Click(kv::frmMain::ModeCalendar);
    Counters(state, mib);
}
BENCHMARK(BM_LongChildInfoFirstShow)->Arg(4)->Arg(20)->ArgName("MiB")->Unit(benchmark::kMillisecond)->Iterations(2);

enum Dialog {
    JournalEdit,
    JournalNew,
    ExpenseEdit,
    MileageEdit,
    Categories,
    SearchCriteria,
    SearchResults,
    EventEdit,
    AlarmList,
    AlarmNew,
    ToDoEdit,
    CaregiverSetup,
    SplitHours,
    WizardCaregivers,
    CalendarFilter,
    Options,
    BackupDestination,
    DialogCount
};

// One dialog opened as its screen opens it, over the rows of today, shown,
// painted and closed.
void BM_LongDialog(benchmark::State& state)
{
    const int mib = int(state.range(0));
    const auto which = Dialog(state.range(1));
    InWorld in(mib);
    kv::frmMain& w = in.w.w();
    const QDate today = QDate::currentDate();
    const bool journal = which <= SearchResults;
    w.cmdMode_Click(journal ? kv::frmMain::ModeJournal : kv::frmMain::ModeCalendar);
    if (journal) w.JournalDateChange(today);
    const QString eventId = which == EventEdit ? SweepWorld::LongEventId() : QString();
    const qint64 toDo = which == ToDoEdit ? SweepWorld::LongToDoId() : -1;
    kv::SearchCriteria criteria;
    criteria.words = QStringLiteral("caregiver");
    for (auto _ : state) {
        switch (which) {
        case JournalEdit:
        case JournalNew: {
            SweepWorld::SelectLong(w.grdJournal, QStringLiteral("Journal Entry"));
            kv::FormMessage = which == JournalEdit ? QStringLiteral("EditEntry") : QStringLiteral("IsNewEntry");
            kv::frmAddEditJournal d(&w);
            ShowAndClose(d);
            break;
        }
        case ExpenseEdit: {
            w.grdExpenses->SelectRowAt(0);
            kv::FormMessage = QStringLiteral("Edit");
            kv::frmAddEditExp d(&w);
            ShowAndClose(d);
            break;
        }
        case MileageEdit: {
            w.grdMileage->SelectRowAt(0);
            kv::FormMessage = QStringLiteral("Edit");
            kv::frmAddEditMiles d(&w);
            ShowAndClose(d);
            break;
        }
        case Categories: {
            kv::frmCategorySetup d(&w, &w);
            d.show();
            d.grab();
            d.cmdOK_Click();
            break;
        }
        case SearchCriteria: {
            kv::frmCriteria d(&w);
            ShowAndClose(d);
            break;
        }
        case SearchResults: {
            const QList<kv::JournalHit> hits = kv::FindJournalEntries(criteria);
            kv::frmJournalSearch d(&w, hits);
            d.show();
            d.FitVisibleRows();
            d.grab();
            d.reject();
            break;
        }
        case EventEdit: {
            kv::FormMessage = eventId;
            kv::frmAddEvent d(today, &w);
            ShowAndClose(d);
            break;
        }
        case AlarmList: {
            kv::frmShowAlarms d(&w);
            ShowAndClose(d);
            break;
        }
        case AlarmNew: {
            kv::frmSetAlarm d(&w);
            ShowAndClose(d);
            break;
        }
        case ToDoEdit: {
            kv::FormMessage = QStringLiteral("EditItem");
            kv::frmAddItem d(&w, toDo);
            ShowAndClose(d);
            break;
        }
        case CaregiverSetup: {
            kv::frmCaregiverSetup2 d(&w);
            ShowAndClose(d);
            break;
        }
        case SplitHours: {
            kv::FormMessage = QStringLiteral("40");
            kv::frmSetCGHours d(&w);
            ShowAndClose(d);
            break;
        }
        case WizardCaregivers: {
            kv::FormMessage = QStringLiteral("1");
            kv::frmWizard d(&w);
            d.show();
            d.grab();
            d.cmdNext_Click(); // the colours, under the names
            d.grab();
            d.hide();
            break;
        }
        case CalendarFilter: {
            kv::frmCalendarFilter d(&w);
            ShowAndClose(d);
            break;
        }
        case Options: {
            kv::frmOptions d(&w);
            ShowAndClose(d);
            break;
        }
        case BackupDestination: {
            kv::frmBackupDestination d(&w);
            ShowAndClose(d);
            break;
        }
        case DialogCount: break;
        }
        kv::FormMessage.clear();
    }
    w.cmdMode_Click(kv::frmMain::ModeCalendar);
    Counters(state, mib);
}
BENCHMARK(BM_LongDialog)
    ->ArgsProduct({{4, 20}, benchmark::CreateDenseRange(0, DialogCount - 1, 1)})
    ->ArgNames({"MiB", "dialog"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

enum Report { JournalDay, ToDoList, ChildInfo, AddressDetail, OneContact, ReportCount };

// A report of the long rows, from its first statement to its viewer painted
// (the viewer is shown by the script and closed at once).
void BM_LongReport(benchmark::State& state)
{
    const int mib = int(state.range(0));
    const auto which = Report(state.range(1));
    InWorld in(mib);
    kv::frmMain& w = in.w.w();
    w.cmdMode_Click(kv::frmMain::ModePrintReports);
    int viewers = 0;
    kv::SetModalRunner([&](QDialog& d) {
        if (qobject_cast<kv::frmRTFViewer*>(&d)) {
            ++viewers;
            d.show();
            d.grab();
        }
        return int(QDialog::Rejected);
    });
    const QDate today = QDate::currentDate();
    QString child;
    qint64 contact = -1;
    {
        QSqlQuery q = kv::PopRS(QStringLiteral("SELECT FullName FROM tblChildInfo ORDER BY rowid LIMIT 1"));
        if (q.next()) child = q.value(0).toString();
        q = kv::PopRS(QStringLiteral("SELECT ID FROM tblAddressBook ORDER BY ID LIMIT 1"));
        if (q.next()) contact = q.value(0).toLongLong();
    }
    for (auto _ : state) {
        switch (which) {
        case JournalDay: kv::RunJournalReport(true, true, false, today, today, true, false); break;
        case ToDoList: kv::RunToDoReport(kv::ToDoSort::Name, true, true); break;
        case ChildInfo: kv::RunChildInfoReport(child); break;
        case AddressDetail: kv::RunFullDetailListReport(kv::AddressSort::LastName); break;
        case OneContact: kv::RunIndividualContactReport(contact); break;
        case ReportCount: break;
        }
    }
    InstallUnattendedModalRunner();
    w.cmdMode_Click(kv::frmMain::ModeCalendar);
    if (viewers != int(state.iterations())) state.SkipWithError("not every report reached its viewer");
    Counters(state, mib);
}
BENCHMARK(BM_LongReport)
    ->ArgsProduct({{4, 20}, benchmark::CreateDenseRange(0, ReportCount - 1, 1)})
    ->ArgNames({"MiB", "report"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The address book export's file: every contact with every text whole.
void BM_LongAddressExport(benchmark::State& state)
{
    const int mib = int(state.range(0));
    InWorld in(mib);
    const QString path = in.w.Folder() + QStringLiteral("/contacts.csv");
    for (auto _ : state) {
        QFile::remove(path);
        if (!kv::ExportAddressBook(path)) state.SkipWithError("no export");
    }
    QFile::remove(path);
    Counters(state, mib);
}
BENCHMARK(BM_LongAddressExport)->Arg(4)->Arg(20)->ArgName("MiB")->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

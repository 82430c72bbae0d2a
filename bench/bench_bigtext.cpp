// Screens over stored texts of several megabytes, at two sizes: a journal entry,
// an expense and a trip description, a to-do item's notes, a contact's note, an
// event's name and notes and a child's four texts, all on one day. The screens
// show the start of such a text; what grows with the size is reading the rows,
// and the edit dialogs, which hold the whole text.
#include "benchdata.h"

#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "journal/JournalSearch.h"
#include "journal/frmAddEditJournal.h"
#include "journal/frmJournalSearch.h"
#include "mainwindow/frmMain.h"
#include "reports/JournalReports.h"
#include "reports/ReportRun.h"
#include "records/frmAddItem.h"
#include "records/frmAddressInfo2.h"
#include "widgets/Grid.h"
#include "widgets/MonthView.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A pasted text: sentences, a line break every few hundred characters.
QString BigText(const QString& tag, qsizetype chars)
{
    const QString line = tag + QStringLiteral(": picked the children up at school at 3:15 as agreed; the other "
                                              "caregiver was forty minutes late for the exchange again and did "
                                              "not call ahead. ")
                                   .repeated(4) +
                         QStringLiteral("\r\n");
    QString t = line.repeated(chars / line.size() + 1);
    t.truncate(chars);
    return t;
}

// A private data file holding the large texts on one day, and a main window over
// it; the shared data file and settings come back when it goes.
class BigTextWorld {
public:
    static inline const QDate Day = QDate::currentDate();

    explicit BigTextWorld(int mib)
    {
        savedPath_ = kv::DataFilePath;
        kv::SetSettingsFolder(dir_.filePath(QStringLiteral("config")));
        const QString file = dir_.filePath(QStringLiteral("bigtext.kvb"));
        QFile::copy(QStringLiteral(KV2_BLANK_DATA_FILE), file);
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        kv::CloseDataFile();
        kv::DataFilePath = file;
        const qsizetype n = qsizetype(mib) * 1024 * 1024;
        const QVariant day = kv::DbDate(Day);
        const bool ok = kv::WriteData(QStringLiteral("bench"), [&](kv::Writer& wr) {
            wr.exec(QStringLiteral("UPDATE tblCGs SET CG1Name = 'Mom', CG2Name = 'Dad'"));
            wr.exec(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, 'General', ?)"),
                    {day, BigText(QStringLiteral("Entry"), n)});
            wr.exec(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, 'General', ?)"),
                    {day, QStringLiteral("A short entry about the caregiver.")});
            wr.exec(QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES (?, ?, 125000)"),
                    {day, BigText(QStringLiteral("Expense"), n)});
            wr.exec(QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) "
                                   "VALUES (?, ?, 12.5)"),
                    {day, BigText(QStringLiteral("Trip"), n)});
            wr.exec(QStringLiteral("INSERT INTO tblToDoList (Name, duedate, notes) VALUES ('Sign the form', ?, ?)"),
                    {day, BigText(QStringLiteral("Notes"), n)});
            wr.exec(QStringLiteral("INSERT INTO tblAddressBook (keystring, firstname, lastname, email, notes) "
                                   "VALUES ('120000', 'Ann', 'Lee', ' ', ?)"),
                    {BigText(QStringLiteral("Contact"), n)});
            wr.exec(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, eventdate, publicevent, EventNotes) "
                                   "VALUES ('bench1', ?, ?, 1, ?)"),
                    {BigText(QStringLiteral("Event"), n), day, BigText(QStringLiteral("Event notes"), n)});
            wr.exec(QStringLiteral("INSERT INTO tblChildInfo (FullName, geninfo, schoolinfo, scheduleinfo, medinfo) "
                                   "VALUES ('Emma', ?, ?, ?, ?)"),
                    {BigText(QStringLiteral("General"), n), BigText(QStringLiteral("School"), n),
                     BigText(QStringLiteral("Schedule"), n), BigText(QStringLiteral("Medical"), n)});
        });
        if (!ok) std::abort();
        kv::ShowTipOfTheDay = false;
        window_ = std::make_unique<kv::frmMain>(nullptr, false);
        window_->Load();
        QuietAlarmTimer(window_->tmrAlarms);
        window_->show();
        QApplication::processEvents();
    }
    ~BigTextWorld()
    {
        window_.reset();
        kv::CloseDataFile();
        kv::DataFilePath = savedPath_;
        kv::SetSettingsFolder(QString());
    }
    kv::frmMain& w() { return *window_; }

    // The journal row of the large entry, selected.
    void SelectBigEntry()
    {
        kv::Grid* g = w().grdJournal;
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->Cell(r, QStringLiteral("Journal Entry")).size() > 1000) g->SelectRowAt(r);
    }

private:
    QTemporaryDir dir_;
    QString savedPath_;
    std::unique_ptr<kv::frmMain> window_;
};

// A change to a mode (from the one before it) and the window painted whole.
void BM_BigTextModeChange(benchmark::State& state)
{
    BigTextWorld world(int(state.range(1)));
    const int mode = int(state.range(0));
    const int other = mode == kv::frmMain::ModeCalendar ? kv::frmMain::ModePrintReports : kv::frmMain::ModeCalendar;
    for (auto _ : state) {
        state.PauseTiming();
        world.w().cmdMode_Click(other);
        QApplication::processEvents();
        state.ResumeTiming();
        world.w().cmdMode_Click(mode);
        world.w().grab();
    }
    state.counters["MiB"] = double(state.range(1));
}
BENCHMARK(BM_BigTextModeChange)
    ->ArgsProduct({{kv::frmMain::ModeCalendar, kv::frmMain::ModeJournal, kv::frmMain::ModeToDoList,
                    kv::frmMain::ModeAddressBook, kv::frmMain::ModeChildInfo, kv::frmMain::ModePrintReports},
                   {4, 20}})
    ->ArgNames({"mode", "MiB"})
    ->Unit(benchmark::kMillisecond);

// The Journal screen moved onto the day of the large entry, expense and trip,
// and its grids painted.
void BM_BigTextJournalDay(benchmark::State& state)
{
    BigTextWorld world(int(state.range(0)));
    world.w().cmdMode_Click(kv::frmMain::ModeJournal);
    for (auto _ : state) {
        state.PauseTiming();
        world.w().JournalDateChange(BigTextWorld::Day.addDays(1));
        state.ResumeTiming();
        world.w().JournalDateChange(BigTextWorld::Day);
        for (kv::Grid* g : {world.w().grdJournal, world.w().grdExpenses, world.w().grdMileage}) g->grab();
    }
    state.counters["MiB"] = double(state.range(0));
}
BENCHMARK(BM_BigTextJournalDay)->Arg(4)->Arg(20)->ArgName("MiB")->Unit(benchmark::kMillisecond);

// The month with the large event name and to-do name, built and painted.
void BM_BigTextCalendarMonth(benchmark::State& state)
{
    BigTextWorld world(int(state.range(0)));
    world.w().cmdMode_Click(kv::frmMain::ModeCalendar);
    for (auto _ : state) {
        kv::SetCalendarMonth(BigTextWorld::Day.month(), BigTextWorld::Day.year());
        kv::Calendar().ctCal->grab();
    }
    state.counters["MiB"] = double(state.range(0));
}
BENCHMARK(BM_BigTextCalendarMonth)->Arg(4)->Arg(20)->ArgName("MiB")->Unit(benchmark::kMillisecond);

// The journal edit dialog opened on the large entry and shown, then its OK,
// which stores the whole text again and reloads the day.
void BM_BigTextJournalDialog(benchmark::State& state)
{
    BigTextWorld world(int(state.range(0)));
    world.w().cmdMode_Click(kv::frmMain::ModeJournal);
    world.w().JournalDateChange(BigTextWorld::Day);
    const bool save = state.range(1) == 1;
    for (auto _ : state) {
        world.SelectBigEntry();
        kv::FormMessage = QStringLiteral("EditEntry");
        kv::frmAddEditJournal dlg(&world.w());
        dlg.show();
        dlg.grab();
        if (save) dlg.cmdOK->click();
        else dlg.reject();
    }
    state.counters["MiB"] = double(state.range(0));
}
BENCHMARK(BM_BigTextJournalDialog)
    ->ArgsProduct({{4, 20}, {0, 1}})
    ->ArgNames({"MiB", "save"})
    ->Unit(benchmark::kMillisecond);

// The to-do dialog (dialog 0) or the contact dialog (dialog 1) opened on the
// large notes and shown.
void BM_BigTextRecordDialog(benchmark::State& state)
{
    BigTextWorld world(int(state.range(0)));
    const bool contact = state.range(1) == 1;
    for (auto _ : state) {
        if (contact) {
            kv::FormMessage = QStringLiteral("EditAddress");
            kv::frmAddressInfo2 dlg(&world.w(), 1);
            dlg.show();
            dlg.grab();
        } else {
            kv::FormMessage = QStringLiteral("EditItem");
            kv::frmAddItem dlg(&world.w(), 1);
            dlg.show();
            dlg.grab();
        }
    }
    state.counters["MiB"] = double(state.range(0));
}
BENCHMARK(BM_BigTextRecordDialog)
    ->ArgsProduct({{4, 20}, {0, 1}})
    ->ArgNames({"MiB", "dialog"})
    ->Unit(benchmark::kMillisecond);

// A search whose hits hold the large entry, and the results shown with their rows fitted.
void BM_BigTextSearchResults(benchmark::State& state)
{
    BigTextWorld world(int(state.range(0)));
    kv::SearchCriteria c;
    c.words = QStringLiteral("caregiver");
    for (auto _ : state) {
        const QList<kv::JournalHit> found = kv::FindJournalEntries(c);
        kv::frmJournalSearch dlg(&world.w(), found);
        dlg.show();
        dlg.FitVisibleRows();
        dlg.grab();
    }
    state.counters["MiB"] = double(state.range(0));
}
BENCHMARK(BM_BigTextSearchResults)->Arg(4)->Arg(20)->ArgName("MiB")->Unit(benchmark::kMillisecond);

// The journal report of the day, with its expense and trip, which prints every
// text whole: from the first statement to the document the viewer shows.
void BM_BigTextJournalReport(benchmark::State& state)
{
    BigTextWorld world(int(state.range(0)));
    for (auto _ : state) {
        kv::ReportRun run;
        kv::JournalReportOptions o;
        o.IncludeExpenses = true;
        o.IncludeMiles = true;
        o.MyBeginDate = BigTextWorld::Day;
        o.MyEndDate = BigTextWorld::Day;
        if (kv::BuildJournalReport(o, run, nullptr) != kv::ReportOutcome::Built || !run.MakeDocument())
            state.SkipWithError("no report");
    }
    state.counters["MiB"] = double(state.range(0));
}
BENCHMARK(BM_BigTextJournalReport)->Arg(4)->Arg(20)->ArgName("MiB")->Unit(benchmark::kMillisecond);

} // namespace

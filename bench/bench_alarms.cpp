// The alarm timer on the large generated data file: an idle tick (nothing due,
// thousands of armed alarms ahead and of answered ones behind), a tick over due
// rows whose reminders are each dismissed by a script, and one write-back alone.
#include "alarms/AlarmRows.h"
#include "alarms/frmReminder.h"
#include "benchdata.h"
#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/frmSplash.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMain.h"

#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The moment of every tick: the generated file's "today" at noon.
const QDateTime BenchNow(BenchToday, QTime(12, 0));

class BenchClock final : public kv::Clock {
public:
    QDateTime now() const override { return BenchNow; }
};

class SilentSound final : public kv::SoundPlayer {
public:
    bool play(const QString&) override { return false; }
};

// A private copy of the large file in which every reminder due by now has been
// answered (events disarmed, free alarms gone, birthdays moved on), as in a file
// used every day; and the main window loaded on it.
struct World {
    QTemporaryDir dir;
    BenchClock clock;
    SilentSound sound;
    kv::Clock* oldClock = nullptr;
    kv::SoundPlayer* oldSound = nullptr;
    QString oldPath;
    kv::frmSplash* splash = nullptr;
    kv::frmMain* window = nullptr;
    int armedAhead = 0;

    World()
    {
        QStandardPaths::setTestModeEnabled(true);
        kv::SetSettingsFolder(dir.filePath(QStringLiteral("config")));
        kv::ShowTipOfTheDay = false;
        QString source = BenchDataFile();
        if (source.isEmpty()) source = QStringLiteral(KV2_BLANK_DATA_FILE);
        const QString file = dir.filePath(QStringLiteral("kvb2.kvb"));
        QFile::copy(source, file);
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Enter(file);

        const QVariant now = kv::DbDateTime(BenchNow);
        const bool ok = kv::WriteData(QStringLiteral("seed"), [&](kv::Writer& w) {
            w.exec(QStringLiteral("DELETE FROM tblEvents WHERE alarmonly <> 0 AND AlarmDateTime <= ?"), {now});
            w.exec(QStringLiteral("UPDATE tblEvents SET AlarmYN = 0 WHERE AlarmYN <> 0 AND AlarmDateTime <= ?"), {now});
            // Armed alarms ahead: a reminder for every event of the coming years.
            for (int i = 0; i < 3000; ++i) {
                const QDateTime at = BenchNow.addSecs(3600LL * (i + 1));
                w.exec(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, eventdate, AlarmDateTime, AlarmYN, "
                                      "alarmonly, publicevent) VALUES (?, ?, ?, ?, 1, ?, 1)"),
                       {QStringLiteral("ahead-%1").arg(i), QStringLiteral("Ahead %1").arg(i), kv::DbDate(at.date()),
                        kv::DbDateTime(at), i % 5 == 0 ? 1 : 0});
            }
            for (const char* table : {"tblBDAlarms", "tblAVAlarms"})
                w.exec(QStringLiteral("UPDATE %1 SET nextalarmdatetime = ? WHERE nextalarmdatetime <= ?")
                           .arg(QLatin1String(table)),
                       {kv::DbDateTime(BenchNow.addYears(1)), now});
        });
        if (!ok) std::abort();
        QSqlQuery q = kv::PopRS(QStringLiteral("SELECT count(*) FROM qryEventAlarms"));
        q.next();
        armedAhead = q.value(0).toInt();

        splash = new kv::frmSplash(true);
        window = new kv::frmMain(splash, false);
        window->Load();
        QuietAlarmTimer(window->tmrAlarms);
        window->FirstActivationPending = false;
        Leave();
    }
    ~World()
    {
        delete window;
        delete splash;
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void Enter(const QString& file = QString())
    {
        oldPath = kv::DataFilePath;
        oldClock = kv::services().clock;
        oldSound = kv::services().sound;
        kv::services().clock = &clock;
        kv::services().sound = &sound;
        kv::CloseDataFile();
        kv::DataFilePath = file.isEmpty() ? dir.filePath(QStringLiteral("kvb2.kvb")) : file;
    }

    void Leave()
    {
        kv::CloseDataFile();
        kv::DataFilePath = oldPath;
        kv::services().clock = oldClock;
        kv::services().sound = oldSound;
    }
};

World& TheWorld()
{
    return SharedWorld<World>();
}

struct InWorld {
    World& w;
    InWorld() : w(TheWorld()) { w.Enter(); }
    ~InWorld() { w.Leave(); }
};

// Nothing is due: three indexed reads (and every fourth tick the status panels).
void BM_AlarmTick_Idle(benchmark::State& state)
{
    InWorld in;
    int shown = 0;
    kv::SetModalRunner([&](QDialog& d) {
        ++shown;
        return d.result();
    });
    for (auto _ : state) in.w.window->tmrAlarms_Timer();
    InstallUnattendedModalRunner();
    if (shown != 0) state.SkipWithError("a reminder showed on an idle tick");
    state.counters["armed"] = in.w.armedAhead;
}
BENCHMARK(BM_AlarmTick_Idle)->Unit(benchmark::kMicrosecond);

// Arms n alarms due by now, as in a file opened after a while: events and free
// alarms by turns, or free alarms only.
void ArmDue(int n, bool freeOnly = false)
{
    const bool ok = kv::WriteData(QStringLiteral("seed"), [&](kv::Writer& w) {
        for (int i = 0; i < n; ++i)
            w.exec(QStringLiteral("INSERT OR REPLACE INTO tblEvents (EventID, EventName, eventdate, AlarmDateTime, "
                                  "AlarmYN, alarmonly, publicevent) VALUES (?, ?, ?, ?, 1, ?, 1)"),
                   {QStringLiteral("due-%1").arg(i), QStringLiteral("Due %1").arg(i), kv::DbDate(BenchToday),
                    kv::DbDateTime(BenchNow.addSecs(-60LL * (i + 1))), freeOnly ? 1 : i % 2});
    });
    if (!ok) std::abort();
}

// A tick over n due rows, each reminder dismissed by the script: per reminder,
// the reminder window itself plus its write-back.
void BM_AlarmTick_DueDismissed(benchmark::State& state)
{
    InWorld in;
    const int n = static_cast<int>(state.range(0));
    int shown = 0;
    kv::SetModalRunner([&](QDialog& d) {
        ++shown;
        static_cast<kv::frmReminder&>(d).cmdDismiss->click();
        return d.result();
    });
    for (auto _ : state) {
        state.PauseTiming();
        ArmDue(n);
        state.ResumeTiming();
        in.w.window->tmrAlarms_Timer();
    }
    InstallUnattendedModalRunner();
    if (shown != n * static_cast<int>(state.iterations())) state.SkipWithError("not every reminder showed");
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["per_reminder"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate |
                                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_AlarmTick_DueDismissed)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// One write-back alone: dismissing an event alarm (0), a free alarm (1), a birthday (2).
void BM_AlarmWriteBack(benchmark::State& state)
{
    InWorld in;
    const int kind = static_cast<int>(state.range(0));
    QSqlQuery q = kv::PopRS(QStringLiteral("SELECT BDID FROM tblBDAlarms LIMIT 1"));
    const QString bdid = q.next() ? q.value(0).toString() : QString();
    q = QSqlQuery();
    for (auto _ : state) {
        if (kind == 2) {
            kv::AdvanceBirthdayAlarm(bdid, kv::DismissAnswer);
            continue;
        }
        state.PauseTiming();
        ArmDue(1, kind == 1);
        state.ResumeTiming();
        kv::DismissEventAlarm(QStringLiteral("due-0"));
    }
}
BENCHMARK(BM_AlarmWriteBack)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

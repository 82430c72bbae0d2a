// Writing a daily-switch schedule over a long range into a copy of the blank
// data file: the build of the shares and switches, then the one transaction that
// erases the range and writes its days and switch events.
#include "core/db.h"
#include "core/sharedstate.h"
#include "wizard/WizData.h"
#include "wizard/WizPatterns.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

kv::WizAnswers DailyAnswers(int years)
{
    kv::WizAnswers a;
    a.ScheduleType = 11;
    a.FirstCG = 1;
    a.CG1Name = QStringLiteral("Caregiver 1");
    a.CG2Name = QStringLiteral("Caregiver 2");
    a.FirstScheduleDay = QDate(2000, 1, 1);
    a.LastScheduleDay = a.FirstScheduleDay.addYears(years).addDays(-1);
    return a;
}

// A fresh copy of the blank data file, made the program's data file.
void FreshDataFile(const QTemporaryDir& dir)
{
    kv::CloseDataFile();
    const QString path = dir.filePath(QStringLiteral("kvb2.kvb"));
    QFile::remove(path);
    QFile::copy(QStringLiteral(KV2_BLANK_DATA_FILE), path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    kv::DataFilePath = path;
    kv::EnsureDataFileOpen();
}

void BM_WizBuildDaily(benchmark::State& state)
{
    const kv::WizAnswers a = DailyAnswers(int(state.range(0)));
    for (auto _ : state) {
        const kv::WizSchedule s = kv::WizBuildSchedule(a);
        benchmark::DoNotOptimize(s.CGArray.data());
    }
}
BENCHMARK(BM_WizBuildDaily)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// Build and write, as Finish does, into a blank copy each time.
void BM_WizBuildAndWriteDaily(benchmark::State& state)
{
    QTemporaryDir dir;
    const kv::WizAnswers a = DailyAnswers(int(state.range(0)));
    std::size_t days = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreshDataFile(dir);
        state.ResumeTiming();
        const kv::WizSchedule s = kv::WizBuildSchedule(a);
        if (!kv::WizWriteSchedule(s)) state.SkipWithError("write failed");
        days = s.CGArray.size();
    }
    state.counters["days"] = double(days);
    kv::CloseDataFile();
}
BENCHMARK(BM_WizBuildAndWriteDaily)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

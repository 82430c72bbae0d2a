// Parenting-time totals on the large generated data file: the month the status
// bar shows and the thirty years a long report may cover.
#include "benchdata.h"

#include "calendar/ParentingTime.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GetCGPeriodTime_Month(benchmark::State& state)
{
    const QDate first(2012, 6, 1);
    const QDate last(2012, 6, 30);
    for (auto _ : state) {
        QString s = kv::GetCGPeriodTime(first, last);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_GetCGPeriodTime_Month);

void BM_GetCGPeriodTime_ThirtyYears(benchmark::State& state)
{
    for (auto _ : state) {
        QString s = kv::GetCGPeriodTime(BenchFirstDay, BenchLastDay);
        benchmark::DoNotOptimize(s);
    }
    state.counters["days"] = static_cast<double>(BenchFirstDay.daysTo(BenchLastDay) + 1);
}
BENCHMARK(BM_GetCGPeriodTime_ThirtyYears);

} // namespace

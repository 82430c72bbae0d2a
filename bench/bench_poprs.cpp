// Reads through PopRS on the large generated data file: one month of schedule
// (the month view's repaint) and one day's journal (the Journal mode's day view).
#include "core/db.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

namespace {

// Reads every field of every row, as the screens do; returns the row count.
int ReadAll(QSqlQuery q)
{
    int rows = 0;
    const int fields = q.record().count();
    while (q.next()) {
        for (int i = 0; i < fields; ++i) {
            QVariant v = q.value(i);
            benchmark::DoNotOptimize(v);
        }
        ++rows;
    }
    return rows;
}

void BM_PopRS_ScheduleMonth(benchmark::State& state)
{
    const QDate first(2012, 6, 1);
    const QDate last = first.addMonths(1).addDays(-1);
    qint64 rows = 0;
    for (auto _ : state) {
        rows += ReadAll(kv::PopRS(QStringLiteral("SELECT * FROM tblCGSchedule WHERE date BETWEEN ? AND ?"),
                                  {kv::DbDate(first), kv::DbDate(last)}));
    }
    state.SetItemsProcessed(rows);
    state.counters["rows"] = benchmark::Counter(static_cast<double>(rows) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PopRS_ScheduleMonth);

void BM_PopRS_JournalDay(benchmark::State& state)
{
    // Steps through the days of one year, as day-by-day navigation does.
    const QDate start(2012, 1, 1);
    int step = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        const QDate day = start.addDays(step++ % 366);
        rows += ReadAll(kv::PopRS(QStringLiteral("SELECT * FROM tblJournal WHERE JDate = ?"), {kv::DbDate(day)}));
    }
    state.SetItemsProcessed(rows);
    state.counters["rows"] = benchmark::Counter(static_cast<double>(rows) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PopRS_JournalDay);

} // namespace

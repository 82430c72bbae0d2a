// The report road without a dialog: the writer's appends and its formatting pass,
// the per-day parenting-time table over thirty years, printing a long report to
// PDF, and the long reports built over the large generated data file.
#include "benchdata.h"

#include "reports/JournalReports.h"
#include "reports/ParentingTimeReport.h"
#include "reports/PrintRTB.h"
#include "reports/ReportRun.h"
#include "reports/ReportWriter.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

// Pieces as the reports write them: labels, fillers, numbers and line ends in a
// few looks.
void WritePieces(kv::ReportWriter& w, int64_t pieces)
{
    static const kv::Look looks[] = {
        {0, 1, 0, 0, 0, 10, QStringLiteral("Courier New")},
        {0, 0, 0, 0, 0, 10, QStringLiteral("Courier New")},
        {0, 0, 0, 0, 0, 11, QStringLiteral("Arial")},
        {2, 1, 0, 1, 2, 14, QStringLiteral("Arial")},
    };
    static const QString texts[] = {QStringLiteral("   Groceries for the week"), QStringLiteral("   "),
                                    QStringLiteral("$"), QStringLiteral("  123.45"), QStringLiteral("\r\n")};
    w.Splat(QStringLiteral("SplatStart"), QString());
    for (int64_t i = 0; i < pieces; ++i) {
        const kv::Look& l = looks[i % 4];
        quint8 size = l.size;
        QString font = l.font;
        w.SplatFormatted(texts[i % 5], l.align, l.bold, l.italic, l.underline, l.colour, size, font);
    }
    w.Splat(QStringLiteral("SplatDone"), QString());
}

void BM_ReportWriter(benchmark::State& state)
{
    for (auto _ : state) {
        kv::ReportWriter w;
        WritePieces(w, state.range(0));
        benchmark::DoNotOptimize(w.Box()); // the box formatted
        benchmark::DoNotOptimize(w.Length());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReportWriter)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_ParentingTimeCSV_ThirtyYears(benchmark::State& state)
{
    for (auto _ : state) {
        const bool built = kv::BuildParentingTimeCSV(BenchFirstDay, BenchLastDay);
        benchmark::DoNotOptimize(built);
    }
    state.counters["days"] = double(BenchFirstDay.daysTo(BenchLastDay) + 1);
}
BENCHMARK(BM_ParentingTimeCSV_ThirtyYears)->Unit(benchmark::kMillisecond);

void BM_ParentingTimeCSV_FifteenYears(benchmark::State& state)
{
    const QDate half = BenchFirstDay.addYears(15).addDays(-1);
    for (auto _ : state) {
        const bool built = kv::BuildParentingTimeCSV(BenchFirstDay, half);
        benchmark::DoNotOptimize(built);
    }
    state.counters["days"] = double(BenchFirstDay.daysTo(half) + 1);
}
BENCHMARK(BM_ParentingTimeCSV_FifteenYears)->Unit(benchmark::kMillisecond);

void BM_PrintRTB_200Pages(benchmark::State& state)
{
    QTemporaryDir dir;
    kv::ReportWriter w;
    w.Splat(QStringLiteral("SplatStart"), QString());
    quint8 size = 12;
    QString font = QStringLiteral("Arial");
    // About 50 twelve-point lines fill a letter page inside half-inch margins.
    for (int i = 0; i < 200 * 50; ++i)
        w.SplatFormatted(QStringLiteral("Report line %1 with some words on it\r\n").arg(i), 0, i % 7 == 0, 0, 0, 0,
                         size, font);
    w.Splat(QStringLiteral("SplatDone"), QString());
    int pages = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("report.pdf")));
        printer.setPageSize(QPageSize(QPageSize::Letter));
        pages = kv::PrintedPageCount(w.Box(), printer, 0.5f, 0.5f, 0.5f, 0.5f);
        if (!kv::PrintRTB(w.Box(), printer, 0.5f, 0.5f, 0.5f, 0.5f)) state.SkipWithError("printing failed");
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(double(pages) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrintRTB_200Pages)->Unit(benchmark::kMillisecond)->Iterations(2);

// The journal report with expenses and mileage, from the first statement to the
// document the viewer shows (what the user waits for, the viewer itself aside);
// the argument is the number of years from the first day of the generated file.
void BM_JournalReport(benchmark::State& state)
{
    const QDate last = BenchFirstDay.addYears(int(state.range(0))).addDays(-1);
    for (auto _ : state) {
        kv::ReportRun run;
        kv::JournalReportOptions o;
        o.IncludeExpenses = true;
        o.IncludeMiles = true;
        o.MyBeginDate = BenchFirstDay;
        o.MyEndDate = last;
        if (kv::BuildJournalReport(o, run, nullptr) != kv::ReportOutcome::Built || !run.MakeDocument())
            state.SkipWithError("no report");
    }
    state.counters["pieces"] = kv::Splatter().PieceCount();
}
BENCHMARK(BM_JournalReport)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond);

// The expense report over every expense of the generated file, to the viewer's document.
void BM_ExpenseReport(benchmark::State& state)
{
    const QDate last = BenchFirstDay.addYears(int(state.range(0))).addDays(-1);
    for (auto _ : state) {
        kv::ReportRun run;
        if (kv::BuildExpenseReport(BenchFirstDay, last, run, nullptr) != kv::ReportOutcome::Built ||
            !run.MakeDocument())
            state.SkipWithError("no report");
    }
}
BENCHMARK(BM_ExpenseReport)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond);

} // namespace

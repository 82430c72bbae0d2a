#include "benchdata.h"

#include "core/sharedstate.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

int main(int argc, char** argv)
{
    // Qt SQL needs an application object; the benchmarks show no window.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    InstallConsolePrompter();

    kv::DataFilePath = BenchDataFile();
    if (kv::DataFilePath.isEmpty()) {
        std::fprintf(stderr, "kv2bench: the benchmark data file could not be made\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

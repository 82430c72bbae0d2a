#include "benchdata.h"

#include "core/sharedstate.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

int main(int argc, char** argv)
{
    // The month-view benchmarks build widgets; none is shown, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    InstallConsolePrompter();
    InstallUnattendedModalRunner();

    kv::DataFilePath = BenchDataFile();
    if (kv::DataFilePath.isEmpty()) {
        std::fprintf(stderr, "kv2bench: the benchmark data file could not be made\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (RefusedDialogs() > 0) {
        std::fprintf(stderr, "kv2bench: %d dialog(s) opened without a script; see above\n", RefusedDialogs());
        return 3;
    }
    return 0;
}

#include "benchdata.h"
#include "privatehome.h"

#include "core/db.h"
#include "core/sharedstate.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

int main(int argc, char** argv)
{
    // Qt makes a runtime folder in the temporary folder when the system gives
    // none, and the run writes nothing of its own into the user's home: both
    // are folders of the run, removed when it ends. The benchmarks' worlds
    // stay in the temporary folder given, and are removed by EndRun().
    const kv::test::PrivateHome home("kv2bench-home", false);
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
    kv::CloseDataFile();
    EndRun();
    if (RefusedDialogs() > 0) {
        std::fprintf(stderr, "kv2bench: %d dialog(s) opened without a script; see above\n", RefusedDialogs());
        return 3;
    }
    return 0;
}

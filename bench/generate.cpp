// kv2gen OUTPUT [--seed N]: writes a large, realistic data file for benchmarks
// and for trying the program on a full data set.
#include "benchdata.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    InstallConsolePrompter();

    const QStringList args = app.arguments().mid(1);
    QString output;
    quint32 seed = BenchDefaultSeed;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--seed") && i + 1 < args.size()) {
            bool ok = false;
            seed = args.at(++i).toUInt(&ok);
            if (!ok) {
                std::fprintf(stderr, "kv2gen: the seed must be a whole number from 0 to 4294967295\n");
                return 2;
            }
        } else if (output.isEmpty() && !args.at(i).startsWith(QLatin1String("--"))) {
            output = args.at(i);
        } else {
            output.clear();
            break;
        }
    }
    if (output.isEmpty()) {
        std::fprintf(stderr, "usage: kv2gen OUTPUT [--seed N]\n");
        return 2;
    }
    if (!GenerateBenchData(output, seed)) return 1;
    std::printf("%s\n", qPrintable(output));
    return 0;
}

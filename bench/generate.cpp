// kv2gen OUTPUT [--seed N]: writes a large, realistic data file for benchmarks
// and for trying the program on a full data set.
// kv2gen OUTPUT --long-texts MIB [--today yyyy-MM-dd] [--due-alarms]: writes a
// data file of very long texts around one day instead.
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
    bool longTexts = false;
    LongTextOptions lt;
    bool bad = false;
    for (qsizetype i = 0; i < args.size() && !bad; ++i) {
        const QString& a = args.at(i);
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == QLatin1String("--seed") && hasValue) {
            seed = args.at(++i).toUInt(&ok);
            if (!ok) {
                std::fprintf(stderr, "kv2gen: the seed must be a whole number from 0 to 4294967295\n");
                return 2;
            }
        } else if (a == QLatin1String("--long-texts") && hasValue) {
            longTexts = true;
            lt.mib = args.at(++i).toInt(&ok);
            bad = !ok || lt.mib < 1 || lt.mib > 512;
        } else if (a == QLatin1String("--today") && hasValue) {
            lt.today = QDate::fromString(args.at(++i), Qt::ISODate);
            bad = !lt.today.isValid();
        } else if (a == QLatin1String("--due-alarms")) {
            lt.dueAlarms = true;
        } else if (output.isEmpty() && !a.startsWith(QLatin1String("--"))) {
            output = a;
        } else {
            bad = true;
        }
    }
    if (bad || output.isEmpty()) {
        std::fprintf(stderr, "usage: kv2gen OUTPUT [--seed N]\n"
                             "       kv2gen OUTPUT --long-texts MIB [--today yyyy-MM-dd] [--due-alarms]\n");
        return 2;
    }
    if (!(longTexts ? GenerateLongTextData(output, lt) : GenerateBenchData(output, seed))) return 1;
    std::printf("%s\n", qPrintable(output));
    return 0;
}

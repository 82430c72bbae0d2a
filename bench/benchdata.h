#pragma once
// The large, realistic data file the benchmarks read, and the routine that writes it.
#include "core/StoredValues.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <functional>

class QTimer;

// The thirty years of schedule the generated file covers, and the day its
// reminder rows count from.
inline const QDate BenchFirstDay(1996, 1, 1);
inline const QDate BenchLastDay(2025, 12, 31);
inline const QDate BenchToday(2025, 6, 15);
constexpr quint32 BenchDefaultSeed = 20250615;

// Copies the blank data file to path (replacing it) and fills it through the
// program's own write routine. The same seed gives the same file. False on failure.
bool GenerateBenchData(const QString& path, quint32 seed = BenchDefaultSeed);

// A data file of very long stored texts around one day: texts of mib MiB (lines
// of about 200 characters parted by CR LF) in every column a person can type
// without a bound (journal entries, free alarms' messages, notes, the child's
// texts), and 32,767 characters in every column filled from a box with a typing
// limit (names, descriptions, categories, event IDs, contacts' texts). Each
// kind has rows from the day before to the day after; event alarms are due an
// hour before now when dueAlarms is set, otherwise a day after. False on failure.
struct LongTextOptions {
    int mib = 20;
    QDate today;
    bool dueAlarms = false;
    int rows = 3; // long rows of each kind
};
bool GenerateLongTextData(const QString& path, const LongTextOptions& o);
// The length of the bounded texts there.
constexpr qsizetype LongBoundedChars = kv::LongestBoxText;
// Path of such a file of mib MiB around today, beside the benchmark binary: made
// when missing, made on another day, or older than the blank data file or the
// binary; empty when it cannot be made.
QString LongTextDataFile(int mib);

// Path of the generated file beside the benchmark binary, made when missing or
// older than the blank data file or the binary; empty when it cannot be made.
QString BenchDataFile();

// Messages of the data routines go to stderr: the tools run without a screen.
void InstallConsolePrompter();

// A run is unattended: a dialog that a benchmark did not script is never shown
// (it would wait for a person) but named on stderr and counted. Benchmarks that
// script dialogs put this back when they are done.
void InstallUnattendedModalRunner();
int RefusedDialogs();

// The main window's alarm timer never runs the checks from the event loop: a
// reminder of the generated file falling due would wait for a person. The alarm
// benchmarks call the tick themselves.
void QuietAlarmTimer(QTimer* tmrAlarms);

// A benchmark's shared world (a data file in a temporary folder, windows over
// it) lasts from its first use to the end of the run: main destroys the worlds,
// the last made first, while the application object still exists (their
// widgets must not outlive it), and their temporary folders go with them.
void AtRunEnd(std::function<void()> destroy);
void EndRun();

template <class World>
World& SharedWorld()
{
    static World* const world = [] {
        auto* w = new World;
        AtRunEnd([w] { delete w; });
        return w;
    }();
    return *world;
}

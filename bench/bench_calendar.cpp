// The month repaint: a crowded month (every day full of lines, stripes and
// journal entries, plus many birthdays) against an empty one.
#include "benchdata.h"
#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "widgets/MonthView.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Seed fills June 2031 and the week on each side; it writes no row dated in any January.
constexpr int CrowdedMonth = 6;
constexpr int CrowdedYear = 2031;
constexpr int EmptyMonth = 1;
constexpr int EmptyYear = 1951;

void Seed()
{
    const QDate from(CrowdedYear, CrowdedMonth, 1);
    // A week either side covers the leading and trailing days a month grid shows: from 2031-06-01
    // this gives 2031-05-25 to 2031-07-08, 45 days.
    const QDate first = from.addDays(-7);
    const QDate last = from.addMonths(1).addDays(7);
    const bool ok = kv::WriteData(QStringLiteral("seed"), [&](kv::Writer& w) {
        int n = 0;
        for (QDate d = first; d <= last; d = d.addDays(1), ++n) {
            const QVariant day = kv::DbDate(d);
            // The caregiver cycles 1, 2, 3 with n, with split times 96, 0 and 40 in step; OR
            // REPLACE overwrites a row whose key clashes with one the file already holds.
            w.exec(QStringLiteral("INSERT OR REPLACE INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES (?, ?, ?)"),
                   {day, n % 3 + 1, n % 3 == 0 ? 96 : (n % 3 == 1 ? 0 : 40)});
            // Four events a day, with IDs such as bench-0-3 kept unique by day and index, and the
            // public flag alternating.
            for (int i = 0; i < 4; ++i)
                w.exec(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, eventdate, publicevent, alarmonly) "
                                      "VALUES (?, ?, ?, ?, 0)"),
                       {QStringLiteral("bench-%1-%2").arg(n).arg(i), QStringLiteral("Event %1 && more").arg(i), day,
                        i % 2});
            // Three to-dos a day, alternately marked completed.
            for (int i = 0; i < 3; ++i)
                w.exec(QStringLiteral("INSERT INTO tblToDoList (Name, duedate, completed) VALUES (?, ?, ?)"),
                       {QStringLiteral("To do %1").arg(i), day, i % 2});
            w.exec(QStringLiteral("INSERT INTO tblJournal (JDate, JEntry) VALUES (?, 'bench entry')"), {day});
        }
        // For i = 31 the birthday is 1981-06-04 (year 1950 plus i mod 50, month 5 plus i mod 3,
        // day 1 plus i mod 28) and the anniversary 2011-06-02.
        for (int i = 0; i < 300; ++i)
            w.exec(QStringLiteral("INSERT INTO tblAddressBook (firstname, lastname, birthday, anniversary) "
                                  "VALUES (?, ?, ?, ?)"),
                   {QStringLiteral("First%1").arg(i), QStringLiteral("Last%1").arg(i),
                    QStringLiteral("19%1-%2-%3").arg(50 + i % 50).arg(5 + i % 3, 2, 10, QLatin1Char('0'))
                        .arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                    QStringLiteral("20%1-06-%2").arg(i % 20, 2, 10, QLatin1Char('0'))
                        .arg(1 + i % 30, 2, 10, QLatin1Char('0'))});
    });
    // Aborting keeps any benchmark from running over a half-seeded file.
    if (!ok) std::abort();
}

// One data file and one month view for every benchmark of the run.
struct World {
    QTemporaryDir dir;
    kv::MonthView* view = nullptr;

    World()
    {
        QStandardPaths::setTestModeEnabled(true);
        kv::SetSettingsFolder(dir.filePath(QStringLiteral("config")));
        QString source = BenchDataFile();
        if (source.isEmpty()) source = QStringLiteral(KV2_BLANK_DATA_FILE);
        const QString file = dir.filePath(QStringLiteral("kvb2.kvb"));
        QFile::copy(source, file);
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        kv::DataFilePath = file;
        Seed();

        // Registered as the calendar's ctCal, so SetCalendarMonth fills this view; the fixed size
        // keeps the paint area the same on every run.
        view = new kv::MonthView;
        view->resize(980, 700);
        kv::CalendarControls c;
        c.ctCal = view;
        kv::RegisterCalendar(c);
    }
    ~World() { delete view; }
    World(const World&) = delete;
    World& operator=(const World&) = delete;
};

World& TheWorld()
{
    return SharedWorld<World>();
}

void BM_SetCalendarMonth_Crowded(benchmark::State& state)
{
    // Called only so that the first call builds and seeds the shared world before timing starts.
    TheWorld();
    for (auto _ : state) kv::SetCalendarMonth(CrowdedMonth, CrowdedYear);
}
BENCHMARK(BM_SetCalendarMonth_Crowded)->Unit(benchmark::kMicrosecond);

void BM_SetCalendarMonth_Empty(benchmark::State& state)
{
    TheWorld();
    for (auto _ : state) kv::SetCalendarMonth(EmptyMonth, EmptyYear);
}
BENCHMARK(BM_SetCalendarMonth_Empty)->Unit(benchmark::kMicrosecond);

void BM_PaintCrowdedMonth(benchmark::State& state)
{
    World& w = TheWorld();
    // The month is set once outside the loop, so the loop times painting alone.
    kv::SetCalendarMonth(CrowdedMonth, CrowdedYear);
    // Painting goes into an offscreen image of the view's size, so nothing depends on showing a
    // window.
    QImage image(w.view->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        w.view->PaintMonth(p, QRectF(image.rect()), w.view->FirstShownDate(), w.view->LastShownDate(),
                           w.view->RowHeight());
    }
}
BENCHMARK(BM_PaintCrowdedMonth)->Unit(benchmark::kMicrosecond);

} // namespace

// The day's events dialog, the alarm reminder and the contact dialog over long
// stored texts, each opened as a person sees it: shown, on the screen and
// painted. The texts without a bound (notes, a free alarm's message) are of the
// size given in MiB; the columns the program fills from line boxes hold 32,767
// characters, the most the restore and the import let in, and the birthday and
// anniversary reminder rows' names 65,535. No window waits for a person.
#include "benchdata.h"
#include "longtext.h"

#include "alarms/frmEvents.h"
#include "alarms/frmReminder.h"
#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/frmSplash.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMain.h"
#include "records/frmAddressInfo2.h"
#include "widgets/MonthView.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using kv::test::BoundedLength;
using kv::test::LongText;

class SilentSound final : public kv::SoundPlayer {
public:
    bool play(const QString&) override { return false; }
};

// Waits until the window is on the (offscreen) screen, then paints it whole.
bool ShowAndPaint(QWidget& w)
{
    w.show();
    const QDeadlineTimer deadline(10000);
    while (!(w.windowHandle() && w.windowHandle()->isExposed()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    w.grab();
    return w.windowHandle() && w.windowHandle()->isExposed();
}

// A private data file with the long texts on one day, and a main window over it
// showing that day; the shared data file, settings and sound come back when it goes.
class LongWindowsWorld {
public:
    static inline const QDate Day = QDate::currentDate();
    static inline const QString FreeAlarmID = QStringLiteral("long-free-alarm");

    explicit LongWindowsWorld(int mib) : n_(qsizetype(mib) * 1024 * 1024)
    {
        savedPath_ = kv::DataFilePath;
        savedSound_ = kv::services().sound;
        kv::services().sound = &sound_;
        kv::SetSettingsFolder(dir_.filePath(QStringLiteral("config")));
        const QString file = dir_.filePath(QStringLiteral("longwindows.kvb"));
        QFile::copy(QStringLiteral(KV2_BLANK_DATA_FILE), file);
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        kv::CloseDataFile();
        kv::DataFilePath = file;
        const QVariant day = kv::DbDate(Day);
        auto bounded = [](const char* tag) { return LongText(QString::fromLatin1(tag), BoundedLength); };
        const bool ok = kv::WriteData(QStringLiteral("bench"), [&](kv::Writer& wr) {
            wr.exec(QStringLiteral("UPDATE tblCGs SET CG1Name = ?, CG2Name = ?"),
                    {bounded("Caregiver one"), bounded("Caregiver two")});
            wr.exec(QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES (?, 3, 45)"), {day});
            wr.exec(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, eventdate, publicevent, EventNotes) "
                                   "VALUES (?, ?, ?, 1, ?)"),
                    {bounded("Event ID"), bounded("Event && more"), day, LongText(QStringLiteral("Event notes"), n_)});
            for (int done = 0; done <= 1; ++done)
                wr.exec(QStringLiteral("INSERT INTO tblToDoList (Name, duedate, completed, notes) VALUES (?, ?, ?, ?)"),
                        {bounded(done ? "Done" : "To do"), day, done, LongText(QStringLiteral("To-do notes"), n_)});
            const QDate birthday(Day.year() - 30, Day.month(), Day.day() == 29 && Day.month() == 2 ? 28 : Day.day());
            wr.exec(QStringLiteral("INSERT INTO tblAddressBook (keystring, firstname, middlename, lastname, company, "
                                   "streetaddress, city, State, Zip, country, homephone, workphone, cellphone, "
                                   "pager, email, birthday, anniversary, notes) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {bounded("Key"), bounded("First"), bounded("Middle"), bounded("Last"), bounded("Company"),
                     bounded("Street"), bounded("City"), bounded("State"), bounded("Zip"), bounded("Country"),
                     bounded("Home"), bounded("Work"), bounded("Cell"), bounded("Pager"), bounded("Mail"),
                     kv::DbDate(birthday), kv::DbDate(birthday), LongText(QStringLiteral("Contact notes"), n_)});
        });
        if (!ok) std::abort();
        QSqlQuery q = kv::PopRS(QStringLiteral("SELECT max(ID) FROM tblAddressBook"));
        q.next();
        contactId_ = q.value(0).toLongLong();
        q = QSqlQuery();
        ArmAlarms();

        kv::ShowTipOfTheDay = false;
        splash_ = std::make_unique<kv::frmSplash>(true);
        window_ = std::make_unique<kv::frmMain>(splash_.get(), false);
        window_->Load();
        QuietAlarmTimer(window_->tmrAlarms);
        window_->FirstActivationPending = false;
        window_->show();
        QApplication::processEvents();
        window_->cboYear->setCurrentIndex(Day.year() - 1950);
        window_->cboMonth->setCurrentIndex(Day.month() - 1);
        window_->ctCal->SetSelectedDate(Day);
    }
    ~LongWindowsWorld()
    {
        window_.reset();
        splash_.reset();
        kv::CloseDataFile();
        kv::DataFilePath = savedPath_;
        kv::services().sound = savedSound_;
        kv::SetSettingsFolder(QString());
    }

    kv::frmMain& w() { return *window_; }
    qint64 ContactId() const { return contactId_; }

    // Due by now: the long free alarm, the event's alarm, a birthday and an anniversary.
    void ArmAlarms()
    {
        const QVariant past = kv::DbDateTime(QDateTime::currentDateTime().addSecs(-3600));
        const bool ok = kv::WriteData(QStringLiteral("bench"), [&](kv::Writer& wr) {
            wr.exec(QStringLiteral("INSERT OR REPLACE INTO tblEvents (EventID, EventName, AlarmDateTime, AlarmYN, "
                                   "alarmonly) VALUES (?, ?, ?, 1, 1)"),
                    {FreeAlarmID, LongText(QStringLiteral("Free alarm"), n_, QStringLiteral("[vbCrLf]")), past});
            wr.exec(QStringLiteral("UPDATE tblEvents SET AlarmDateTime = ?, AlarmYN = 1 WHERE alarmonly = 0"), {past});
            wr.exec(QStringLiteral("DELETE FROM tblBDAlarms"));
            wr.exec(QStringLiteral("DELETE FROM tblAVAlarms"));
            wr.exec(QStringLiteral("INSERT INTO tblBDAlarms (BDID, Name, BD_Month, BD_Day, nextalarmdatetime) "
                                   "VALUES ('1', ?, 'January', ' 5', ?)"),
                    {LongText(QStringLiteral("Birthday"), 2 * BoundedLength + 1), past});
            wr.exec(QStringLiteral("INSERT INTO tblAVAlarms (AVID, Name, AV_Month, AV_Day, nextalarmdatetime) "
                                   "VALUES ('1', ?, 'January', ' 5', ?)"),
                    {LongText(QStringLiteral("Anniversary"), 2 * BoundedLength + 1), past});
        });
        if (!ok) std::abort();
    }

private:
    QTemporaryDir dir_;
    QString savedPath_;
    SilentSound sound_;
    kv::SoundPlayer* savedSound_ = nullptr;
    qsizetype n_ = 0;
    qint64 contactId_ = 0;
    std::unique_ptr<kv::frmSplash> splash_;
    std::unique_ptr<kv::frmMain> window_;
};

// The day's events dialog opened on the day of the long event, to-do items,
// birthday and anniversary, whose caregivers share it, and closed.
void BM_LongWindowsDayEvents(benchmark::State& state)
{
    LongWindowsWorld world(int(state.range(0)));
    bool shown = true;
    for (auto _ : state) {
        kv::frmEvents dlg(&world.w());
        shown = ShowAndPaint(dlg) && shown;
        dlg.cmdOK->click();
    }
    if (!shown) state.SkipWithError("the dialog was never on the screen");
    state.counters["MiB"] = double(state.range(0));
}
BENCHMARK(BM_LongWindowsDayEvents)->Arg(4)->Arg(20)->ArgName("MiB")->Unit(benchmark::kMillisecond);

// One alarm tick over the due free alarm, event, birthday and anniversary: each
// reminder shown, painted and dismissed by the script.
void BM_LongWindowsReminderTick(benchmark::State& state)
{
    LongWindowsWorld world(int(state.range(0)));
    int reminders = 0;
    bool shown = true;
    kv::SetModalRunner([&](QDialog& d) {
        auto* r = qobject_cast<kv::frmReminder*>(&d);
        if (!r) return int(QDialog::Rejected);
        ++reminders;
        shown = ShowAndPaint(*r) && shown;
        r->cmdDismiss->click();
        return r->result();
    });
    for (auto _ : state) {
        state.PauseTiming();
        world.ArmAlarms();
        state.ResumeTiming();
        world.w().tmrAlarms_Timer();
    }
    InstallUnattendedModalRunner();
    if (reminders != 4 * int(state.iterations())) state.SkipWithError("not every reminder showed");
    if (!shown) state.SkipWithError("a reminder was never on the screen");
    state.counters["MiB"] = double(state.range(0));
}
BENCHMARK(BM_LongWindowsReminderTick)->Arg(4)->Arg(20)->ArgName("MiB")->Unit(benchmark::kMillisecond);

// The contact dialog opened on the contact whose every line box is full and
// whose notes are long, and cancelled.
void BM_LongWindowsContact(benchmark::State& state)
{
    LongWindowsWorld world(int(state.range(0)));
    bool shown = true;
    for (auto _ : state) {
        kv::FormMessage = QStringLiteral("EditAddress");
        kv::frmAddressInfo2 dlg(&world.w(), world.ContactId());
        shown = ShowAndPaint(dlg) && shown;
        dlg.cmdCancel->click();
    }
    if (!shown) state.SkipWithError("the dialog was never on the screen");
    state.counters["MiB"] = double(state.range(0));
}
BENCHMARK(BM_LongWindowsContact)->Arg(4)->Arg(20)->ArgName("MiB")->Unit(benchmark::kMillisecond);

} // namespace

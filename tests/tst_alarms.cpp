// The alarm timer and the reminder dialog: which rows are due, the order of the
// reminders in one tick, each answer written back before the next reminder, the
// next-year rule of birthdays and anniversaries, the reminder's own behaviour
// (sound, pictures, no way out but its buttons) and one tick never inside another.
#include "fakes.h"
#include "modalscript.h"

#include "alarms/AlarmRows.h"
#include "alarms/frmReminder.h"
#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/frmSplash.h"
#include "core/helpers.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMain.h"
#include "widgets/FramePanel.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>

using namespace kv;
using namespace kv::test;

namespace {

// Builds the splash and a loaded main window for a test; splash is declared first so it exists
// when w receives its address and is destroyed after w.
struct Loaded {
    frmSplash splash{true};
    frmMain w{&splash, false};
    Loaded()
    {
        w.Load();
        // With the first activation marked done and the tip of the day marked done, a tick shows
        // only reminders, so the dialog scripts below need no step for the tip; the activation
        // test clears TipOfTheDayDone again to bring the tip back.
        w.FirstActivationPending = false;
        w.TipOfTheDayDone = true;
    }
};

void Exec(const QString& sql, const QVariantList& params = {})
{
    RunActionSQL(sql, params);
}

// Each row becomes its cells joined by '|', with a null cell written as NULL so it differs from an
// empty string; a row (A2, 2026-12-27 10:01:07, 1) becomes "A2|2026-12-27 10:01:07|1".
QStringList Rows(const QString& sql)
{
    QStringList out;
    QSqlQuery q = PopRS(sql);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Alarm-only rows get a null eventdate, and event rows take the first ten characters of at as
// their date, so "2026-12-14 09:30:00" stores eventdate "2026-12-14"; armed false stores AlarmYN
// 0.
void AddAlarm(const QString& id, const QString& name, const QString& at, bool alarmOnly, bool armed = true)
{
    Exec(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, eventdate, AlarmDateTime, AlarmYN, alarmonly, "
                        "publicevent) VALUES (?, ?, ?, ?, ?, ?, 1)"),
         {id, name, alarmOnly ? QVariant() : QVariant(at.left(10)), at, int(armed), int(alarmOnly)});
}

// Any table other than tblBDAlarms is given the anniversary column names; the day is passed as the
// tests write it, with its leading space.
void AddReminderRow(const QString& table, const QString& id, const QString& name, const QString& month,
                    const QString& day, const QString& next)
{
    const QString key = table == QLatin1String("tblBDAlarms") ? QStringLiteral("BDID") : QStringLiteral("AVID");
    const QString m = table == QLatin1String("tblBDAlarms") ? QStringLiteral("BD_Month") : QStringLiteral("AV_Month");
    const QString d = table == QLatin1String("tblBDAlarms") ? QStringLiteral("BD_Day") : QStringLiteral("AV_Day");
    Exec(QStringLiteral("INSERT INTO %1 (%2, Name, %3, %4, nextalarmdatetime) VALUES (?, ?, ?, ?, ?)")
             .arg(table, key, m, d),
         {id, name, month, day, next});
}

// What one reminder showed.
struct Seen {
    QString title, message, picture;
    bool alarmPicture = false;
};

// Answers each reminder in turn: -1 dismisses, otherwise the index of the snooze choice.
ModalScript::Step Answer(QList<Seen>& seen, int answer, std::function<void()> before = {})
{
    // seen is captured by reference, so the list must outlive the script; before runs after the
    // reminder is recorded and before its button is clicked, so it sees the database while that
    // reminder is still open.
    return [&seen, answer, before](QDialog& d) {
        auto& r = dynamic_cast<frmReminder&>(d);
        seen << Seen{r.MyFrame1->Caption(), r.lblMessage->text(), QString(), r.ShowsAlarmPicture()};
        if (before) before();
        if (answer < 0) {
            r.cmdDismiss->click();
        } else {
            r.cboSnooze->setCurrentIndex(answer);
            r.cmdSnooze->click();
        }
        return r.result();
    };
}

} // namespace

class TestAlarms : public QObject {
    Q_OBJECT
private slots:
    // FormMessage is shared state between dialogs, so each test starts with it empty.
    void init() { FormMessage.clear(); }
    void nextYearRule_data();
    void nextYearRule();
    void onlyArmedDueRowsAreRead();
    void oneTickShowsEveryKindInOrderAndWritesEachBack();
    void snoozeMovesTheAlarmAndItComesBack();
    void eachAnswerIsWrittenBeforeTheNextReminder();
    void handOverKeepsAMessageWhole();
    void reminderLooksAndSounds();
    void reminderClosesOnlyThroughItsButtons();
    void aLongMessageScrollsAndTheButtonsStayOnTheScreen();
    void reminderEndedOtherwiseSnoozesByTheFirstChoice();
    void noTickInsideATickAndNoActivationBetweenReminders();
    void aLongDueListShowsOneReminderAtATime();
};

// Each row gives the day of the dismissal and the expected next alarm at midnight; most expect the
// same day a year later, but the 30 December row dismissed on 2 January expects 2027-12-23, within
// the year already begun, and an unknown month still gets a year later.
void TestAlarms::nextYearRule_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("next");
    QTest::newRow("ordinary") << "May" << " 23" << QDate(2026, 5, 16) << QDate(2027, 5, 16);
    QTest::newRow("3 January, dismissed 27 December") << "January" << " 3" << QDate(2026, 12, 27)
                                                      << QDate(2027, 12, 27);
    QTest::newRow("30 December, dismissed 2 January") << "December" << " 30" << QDate(2027, 1, 2)
                                                      << QDate(2027, 12, 23);
    QTest::newRow("29 February in a common year") << "February" << " 29" << QDate(2027, 2, 21) << QDate(2028, 2, 21);
    QTest::newRow("29 February in a leap year") << "February" << " 29" << QDate(2028, 2, 22) << QDate(2029, 2, 22);
    QTest::newRow("no such month") << "Smarch" << " 3" << QDate(2026, 12, 14) << QDate(2027, 12, 14);
}

void TestAlarms::nextYearRule()
{
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(QDate, today);
    QFETCH(QDate, next);
    QCOMPARE(NextYearAlarm(month, day, today), QDateTime(next, QTime(0, 0)));
}

void TestAlarms::onlyArmedDueRowsAreRead()
{
    // A row due exactly now is read and one due a second later is not; a disarmed row is skipped
    // however old, and rows come back earliest first, so the 13 December alarm precedes the 14
    // December one.
    TestEnv env;   // now: 2026-12-14 09:30:00
    AddAlarm(QStringLiteral("due"), QStringLiteral("Due"), QStringLiteral("2026-12-14 09:30:00"), false);
    AddAlarm(QStringLiteral("later"), QStringLiteral("Later"), QStringLiteral("2026-12-14 09:30:01"), true);
    AddAlarm(QStringLiteral("off"), QStringLiteral("Off"), QStringLiteral("2026-12-01 08:00:00"), false, false);
    AddAlarm(QStringLiteral("early"), QStringLiteral("-"), QStringLiteral("2026-12-13 08:00:00"), true);
    Exec(QStringLiteral("UPDATE tblEvents SET AlarmYN = 7 WHERE EventID = 'early'"));   // any value but 0 is armed
    const auto due = DueEventAlarms(env.clock.current);
    QCOMPARE(due.size(), size_t(2));
    QCOMPARE(due[0].id, QStringLiteral("early"));
    // The title follows the kind: alarm-only rows are "Kestrava Alarm", event rows "Kestrava
    // Reminder", and the time is shown as month/day/year with a 12-hour clock.
    QCOMPARE(due[0].title, QStringLiteral("Kestrava Alarm"));
    QCOMPARE(due[0].timeText, QStringLiteral("12/13/2026 8:00:00 AM"));
    QCOMPARE(due[1].id, QStringLiteral("due"));
    QCOMPARE(due[1].title, QStringLiteral("Kestrava Reminder"));

    // Only the first birthday row is due, at midnight today; the second is due tomorrow, and the
    // time text joins the month and the stored day into "December 21".
    AddReminderRow(QStringLiteral("tblBDAlarms"), QStringLiteral("17"), QStringLiteral("Ann Lee"),
                   QStringLiteral("December"), QStringLiteral(" 21"), QStringLiteral("2026-12-14 00:00:00"));
    AddReminderRow(QStringLiteral("tblBDAlarms"), QStringLiteral("18"), QStringLiteral("Bo Kim"),
                   QStringLiteral("December"), QStringLiteral(" 22"), QStringLiteral("2026-12-15 00:00:00"));
    const auto bd = DueBirthdayAlarms(env.clock.current);
    QCOMPARE(bd.size(), size_t(1));
    QCOMPARE(bd[0].message, QStringLiteral("Birthday: Ann Lee"));
    QCOMPARE(bd[0].timeText, QStringLiteral("December 21"));
}

void TestAlarms::oneTickShowsEveryKindInOrderAndWritesEachBack()
{
    TestEnv env;
    // At 10:00:07 all five rows are due; the anniversary's stored time (23 December) is earlier
    // than the birthday's (27 December) yet it is shown last, so the order runs by kind: free
    // alarms, events, birthdays, anniversaries.
    env.clock.current = QDateTime(QDate(2026, 12, 27), QTime(10, 0, 7));
    AddAlarm(QStringLiteral("A1"), QStringLiteral("Call[vbCrLf]Tom && Jo"), QStringLiteral("2026-12-27 09:00:00"), true);
    AddAlarm(QStringLiteral("A2"), QStringLiteral("-"), QStringLiteral("2026-12-27 09:30:00"), true);
    AddAlarm(QStringLiteral("E1"), QStringLiteral("Lunch && games"), QStringLiteral("2026-12-27 10:00:00"), false);
    AddReminderRow(QStringLiteral("tblBDAlarms"), QStringLiteral("5"), QStringLiteral("Ann Lee"),
                   QStringLiteral("January"), QStringLiteral(" 3"), QStringLiteral("2026-12-27 00:00:00"));
    AddReminderRow(QStringLiteral("tblAVAlarms"), QStringLiteral("6"), QStringLiteral("Bo Kim"),
                   QStringLiteral("December"), QStringLiteral(" 30"), QStringLiteral("2026-12-23 00:00:00"));
    Loaded l;
    QList<Seen> seen;
    ModalScript script;
    script.then(Answer(seen, -1))        // free alarm: deleted
        .then(Answer(seen, 0))           // untitled free alarm: snoozed a minute
        .then(Answer(seen, -1))          // event: disarmed, stays
        .then(Answer(seen, -1))          // birthday: next year's alarm
        .then(Answer(seen, 3));          // anniversary: snoozed five minutes
    // Cleared first, so the check after the tick proves the tick itself marked the data changed.
    DataChanged = false;
    l.w.tmrAlarms_Timer();
    QCOMPARE(script.shown.size(), 5);
    QCOMPARE(seen[0].title, QStringLiteral("Kestrava Alarm"));
    // A free alarm's message is shown as stored, an event's name as typed.
    QCOMPARE(seen[0].message, QStringLiteral("Call[vbCrLf]Tom && Jo"));
    QVERIFY(seen[0].alarmPicture);
    // An alarm named "-" is shown with an empty message.
    QCOMPARE(seen[1].message, QString());
    QCOMPARE(seen[2].title, QStringLiteral("Kestrava Reminder"));
    // An event name stored as "Lunch && games" is shown with one ampersand, unlike the free alarm
    // above.
    QCOMPARE(seen[2].message, QStringLiteral("Lunch & games"));
    QVERIFY(!seen[2].alarmPicture);
    QCOMPARE(seen[3].message, QStringLiteral("Birthday: Ann Lee"));
    QCOMPARE(seen[4].message, QStringLiteral("Anniversary: Bo Kim"));
    QCOMPARE(seen[4].title, QStringLiteral("Kestrava Reminder"));

    // The dismissed free alarm is deleted, the dismissed event stays with its time and only
    // AlarmYN cleared, and the snoozed one moves a minute from 10:00:07 to 10:01:07.
    QCOMPARE(Rows(QStringLiteral("SELECT EventID, AlarmDateTime, AlarmYN FROM tblEvents ORDER BY EventID")),
             (QStringList{"A2|2026-12-27 10:01:07|1", "E1|2026-12-27 10:00:00|0"}));
    // The birthday dismissed on 27 December 2026 moves to 27 December 2027, as in the next-year
    // rule; the anniversary's five-minute snooze gives 10:05:07.
    QCOMPARE(Rows(QStringLiteral("SELECT nextalarmdatetime FROM tblBDAlarms")), QStringList{"2027-12-27 00:00:00"});
    QCOMPARE(Rows(QStringLiteral("SELECT nextalarmdatetime FROM tblAVAlarms")), QStringList{"2026-12-27 10:05:07"});
    QVERIFY(DataChanged);
    // No hand-over value is left behind once the tick ends.
    QVERIFY(FormMessage.isEmpty());
    // Nothing is due any more.
    l.w.tmrAlarms_Timer();
    QCOMPARE(script.shown.size(), 5);
}

// Choice 3 is five minutes: 10:00:07 becomes 10:05:07; at 10:05:06 nothing shows, at 10:05:08 it
// shows again, and dismissing then disarms the event.
void TestAlarms::snoozeMovesTheAlarmAndItComesBack()
{
    TestEnv env;
    env.clock.current = QDateTime(QDate(2026, 12, 14), QTime(10, 0, 7));
    AddAlarm(QStringLiteral("E1"), QStringLiteral("Swim"), QStringLiteral("2026-12-14 10:00:00"), false);
    Loaded l;
    QList<Seen> seen;
    ModalScript script;
    script.then(Answer(seen, 3)).then(Answer(seen, -1));
    l.w.tmrAlarms_Timer();
    QCOMPARE(Rows(QStringLiteral("SELECT AlarmDateTime, AlarmYN FROM tblEvents")),
             QStringList{"2026-12-14 10:05:07|1"});
    env.clock.current = QDateTime(QDate(2026, 12, 14), QTime(10, 5, 6));
    l.w.tmrAlarms_Timer();
    QCOMPARE(seen.size(), 1);
    env.clock.current = QDateTime(QDate(2026, 12, 14), QTime(10, 5, 8));
    l.w.tmrAlarms_Timer();
    QCOMPARE(seen.size(), 2);
    QCOMPARE(Rows(QStringLiteral("SELECT EventName, AlarmYN FROM tblEvents")), QStringList{"Swim|0"});
}

// Both alarms are due at the default clock; while the second reminder is open, A1 is already gone,
// so each answer is written before the next dialog.
void TestAlarms::eachAnswerIsWrittenBeforeTheNextReminder()
{
    TestEnv env;
    AddAlarm(QStringLiteral("A1"), QStringLiteral("first"), QStringLiteral("2026-12-14 09:00:00"), true);
    AddAlarm(QStringLiteral("A2"), QStringLiteral("second"), QStringLiteral("2026-12-14 09:10:00"), true);
    Loaded l;
    QList<Seen> seen;
    QStringList atSecond;
    ModalScript script;
    script.then(Answer(seen, -1)).then(Answer(seen, -1, [&] { atSecond = Rows("SELECT EventID FROM tblEvents"); }));
    l.w.tmrAlarms_Timer();
    QCOMPARE(atSecond, QStringList{"A2"});
    QVERIFY(Rows(QStringLiteral("SELECT * FROM tblEvents")).isEmpty());
}

// A value another dialog left in FormMessage must survive the reminder, and a message with a
// non-ASCII character, quotes, an ampersand and tags must reach the label unchanged; dismissing
// returns -1.
void TestAlarms::handOverKeepsAMessageWhole()
{
    TestEnv env;
    Loaded l;
    FormMessage = QStringLiteral("EditEntry");   // what another dialog left there
    QString message, title;
    ModalScript script;
    script.then([&](QDialog& d) {
        auto& r = dynamic_cast<frmReminder&>(d);
        message = r.lblMessage->text();
        title = r.MyFrame1->Caption();
        r.cmdDismiss->click();
        return r.result();
    });
    const QString text = QStringLiteral("Pay 5\u00A4 to \"Jo\" & <b>Bo</b>\u00A4x");
    QCOMPARE(l.w.ShowAlarmDialog(text, QStringLiteral("12/14/2026 9:00:00 AM"), QStringLiteral("Kestrava Alarm")),
             -1);
    QCOMPARE(message, text);
    QCOMPARE(title, QStringLiteral("Kestrava Alarm"));
    QCOMPARE(FormMessage, QStringLiteral("EditEntry"));
}

// The timer is started so the test can see the reminder stop it while it is open and restart it
// after the answer.
void TestAlarms::reminderLooksAndSounds()
{
    TestEnv env;
    Loaded l;
    l.w.tmrAlarms->start();
    {
        frmReminder r(QStringLiteral("Swim"), QStringLiteral("x"), QStringLiteral("Kestrava Reminder"), &l.w);
        // The window title is fixed whatever caption is passed, and the window stays on top with
        // no close button.
        QCOMPARE(r.windowTitle(), QStringLiteral("Kestrava 2"));
        QVERIFY(r.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(r.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!l.w.tmrAlarms->isActive());
        QCOMPARE(env.sound.played, QStringList{ProgramFile(QStringLiteral("alarm.wav"))});
        // Fifteen snooze choices with the first selected; item 14 carries 604800 seconds, seven
        // days of 86400.
        QCOMPARE(r.cboSnooze->count(), 15);
        QCOMPARE(r.cboSnooze->currentIndex(), 0);
        QCOMPARE(r.cboSnooze->itemText(7), QStringLiteral("1 Hour"));
        QCOMPARE(r.cboSnooze->itemData(14).toInt(), 604800);
        QVERIFY(!r.ShowsAlarmPicture());
        // Plain text, so tags in a message are shown as typed rather than rendered.
        QCOMPARE(r.lblMessage->textFormat(), Qt::PlainText);
        r.cboSnooze->setCurrentIndex(11);
        r.cmdSnooze->click();
        // Snoozing hands over the chosen choice's seconds as text, here one day for index 11.
        QCOMPARE(FormMessage, QStringLiteral("86400"));
        QVERIFY(l.w.tmrAlarms->isActive());
    }
    // The sound shipped beside the program is a wave file.
    QFile wav(QFileInfo(QStringLiteral(KV2_PROGRAM)).dir().filePath(QStringLiteral("alarm.wav")));
    QVERIFY(wav.open(QIODevice::ReadOnly));
    // A wave file starts with "RIFF", a four-byte size and "WAVE", twelve bytes in all.
    const QByteArray head = wav.read(12);
    QVERIFY(head.startsWith("RIFF") && head.endsWith("WAVE"));
}

// Escape and a close request both leave the reminder open and FormMessage empty; only a button
// ends it, and dismiss hands over "-1".
void TestAlarms::reminderClosesOnlyThroughItsButtons()
{
    TestEnv env;
    frmReminder r(QStringLiteral("Swim"), QString(), QStringLiteral("Kestrava Alarm"));
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r));
    QTest::keyClick(&r, Qt::Key_Escape);
    QVERIFY(r.isVisible());
    QCloseEvent close;
    QCoreApplication::sendEvent(&r, &close);
    QVERIFY(!close.isAccepted());
    QVERIFY(r.isVisible());
    QVERIFY(FormMessage.isEmpty());
    r.cmdDismiss->click();
    QVERIFY(!r.isVisible());
    QCOMPARE(FormMessage, QStringLiteral("-1"));
}

// On an 800 by 600 screen, a very long message must still leave the dialog shorter than the
// screen, its top on the screen and both buttons inside it, with the rest reachable by scrolling.
void TestAlarms::aLongMessageScrollsAndTheButtonsStayOnTheScreen()
{
    TestEnv env;
    env.screen.screenSize = QSize(800, 600);
    // A free alarm's message has no length limit; the reminder shows its start.
    const QString message = QStringLiteral("Bring the signed forms to the school office. ").repeated(200);
    frmReminder r(message, QString(), QStringLiteral("Kestrava Alarm"));
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r));
    // The label holds only the start of the message, as ShownStart gives it, not the whole text.
    QCOMPARE(r.lblMessage->text(), ShownStart(message));
    QVERIFY(r.height() < 600);
    QVERIFY(r.y() >= 0);
    for (QPushButton* b : {r.cmdSnooze, r.cmdDismiss}) {
        // The button's top-left mapped into dialog coordinates, with its size, must lie within the
        // dialog's own rectangle.
        const QRect inDialog(b->mapTo(&r, QPoint(0, 0)), b->size());
        QVERIFY(r.rect().contains(inDialog));
    }
    QVERIFY(r.scrMessage->verticalScrollBar()->maximum() > 0);

    // A short message needs no scrolling.
    frmReminder shortOne(QStringLiteral("Swim"), QString(), QStringLiteral("Kestrava Reminder"));
    shortOne.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shortOne));
    QCOMPARE(shortOne.scrMessage->verticalScrollBar()->maximum(), 0);
    QVERIFY(shortOne.height() < r.height());
}

// With no script step the reminder ends without an answer and snoozes by the first choice, a
// minute: the default 09:30:00 becomes 09:31:00, still armed.
void TestAlarms::reminderEndedOtherwiseSnoozesByTheFirstChoice()
{
    TestEnv env;
    AddAlarm(QStringLiteral("E1"), QStringLiteral("Swim"), QStringLiteral("2026-12-14 09:00:00"), false);
    Loaded l;
    ModalScript script;   // unscripted: the reminder is ended without an answer
    l.w.tmrAlarms_Timer();
    QCOMPARE(script.shown, QStringList{"frmReminder"});
    QCOMPARE(Rows(QStringLiteral("SELECT AlarmDateTime, AlarmYN FROM tblEvents")),
             QStringList{"2026-12-14 09:31:00|1"});
}

void TestAlarms::noTickInsideATickAndNoActivationBetweenReminders()
{
    TestEnv env;
    // The tip of the day is switched on and left pending, so the window's activation would show
    // it; it must wait until both reminders are answered.
    ShowTipOfTheDay = true;
    AddAlarm(QStringLiteral("A1"), QStringLiteral("one"), QStringLiteral("2026-12-14 09:00:00"), true);
    AddAlarm(QStringLiteral("A2"), QStringLiteral("two"), QStringLiteral("2026-12-14 09:10:00"), true);
    Loaded l;
    l.w.TipOfTheDayDone = false;
    l.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&l.w));
    QList<Seen> seen;
    bool running = false;
    ModalScript script;
    // A second tick started while the first reminder is open must find a check running and show
    // nothing, since only two reminders appear before the tip.
    script.then(Answer(seen, -1, [&] {
              running = l.w.AlarmCheckRunning();
              l.w.tmrAlarms_Timer();   // the timer fires while the reminder shows
          }))
        .then(Answer(seen, -1))
        .then(ModalScript::Close());   // the tip of the day, after both reminders
    l.w.tmrAlarms_Timer();
    QVERIFY(running);
    QCOMPARE(script.shown, (QStringList{"frmReminder", "frmReminder", "frmTipOfTheDay"}));
    QVERIFY(!l.w.AlarmCheckRunning());
    // Reset by hand, since init restores only FormMessage.
    ShowTipOfTheDay = false;
}

void TestAlarms::aLongDueListShowsOneReminderAtATime()
{
    TestEnv env;
    // Two hundred rows all due long ago, with ids padded to three digits (A007) and every second
    // row alarm-only.
    QVERIFY(WriteData(QStringLiteral("seed"), [](Writer& w) {
        for (int i = 0; i < 200; ++i)
            w.exec(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, AlarmDateTime, AlarmYN, alarmonly) "
                                  "VALUES (?, ?, '2020-01-01 08:00:00', 1, ?)"),
                   {QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("alarm %1").arg(i), i % 2});
    }));
    Loaded l;
    int open = 0;
    int most = 0;
    ModalScript script;
    for (int i = 0; i < 200; ++i)
        script.then([&](QDialog& d) {
            ++open;
            most = qMax(most, open);
            auto& r = dynamic_cast<frmReminder&>(d);
            r.cmdDismiss->click();
            --open;
            return r.result();
        });
    l.w.tmrAlarms_Timer();
    QCOMPARE(script.shown.size(), 200);
    QCOMPARE(most, 1);
    // The 100 alarm-only rows are deleted, and the 100 event rows remain, all disarmed, so their
    // AlarmYN sum is 0.
    QCOMPARE(Rows(QStringLiteral("SELECT count(*), sum(AlarmYN) FROM tblEvents")), QStringList{"100|0"});
}

QTEST_MAIN(TestAlarms)
#include "tst_alarms.moc"

// Free alarms: the set-alarm dialog's defaults, refusal and stored form, the
// alarm list with its delete questions, its entry points on the main window, and
// its refresh after a reminder dismissed one of its alarms.
#include "fakes.h"
#include "modalscript.h"

#include "alarms/frmReminder.h"
#include "alarms/frmShowAlarms.h"
#include "core/db.h"
#include "core/frmSplash.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMain.h"
#include "widgets/FramePanel.h"
#include "widgets/Grid.h"
#include "widgets/HoverButton.h"

#include <QAction>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

using namespace kv;
using namespace kv::test;

namespace {

// Members are built in declaration order, so splash exists before w takes its address.
struct Loaded {
    frmSplash splash{true};
    frmMain w{&splash, false};
    Loaded()
    {
        // Load runs first; the two flags are set afterwards so they hold these values whatever
        // Load left in them.
        w.Load();
        w.FirstActivationPending = false;
        w.TipOfTheDayDone = true;
    }
};

// Runs a query and flattens each row into cells joined by '|', writing NULL for null values. For
// example, a row (1, null) becomes "1|NULL". A query with no rows gives an empty list, which some
// tests check for.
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

// Inserts a free alarm in the stored form the tests expect: AlarmYN and alarmonly both set to 1,
// with no eventdate.
void AddFreeAlarm(const QString& id, const QString& message, const QString& at)
{
    RunActionSQL(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, AlarmDateTime, AlarmYN, alarmonly) "
                                "VALUES (?, ?, ?, 1, 1)"),
                 {id, message, at});
}

// Reads each grid row as EventID|DateTime|Message, including the EventID column even though the
// list hides it.
QStringList GridRows(const Grid* g)
{
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r)
        out << g->Cell(r, QStringLiteral("EventID")) + QLatin1Char('|') + g->Cell(r, QStringLiteral("DateTime")) +
                   QLatin1Char('|') + g->Cell(r, QStringLiteral("Message"));
    return out;
}

} // namespace

// Tests for frmSetAlarm, frmShowAlarms and how both are opened from, and refreshed by, the main
// window.
class TestFreeAlarms : public QObject {
    Q_OBJECT
private slots:
    void setAlarmDefaults_data();
    void setAlarmDefaults();
    void setAlarmStoresTheFreeAlarm_data();
    void setAlarmStoresTheFreeAlarm();
    void aMomentInThePastIsRefused();
    void listShowsEveryFreeAlarmAndNothingElse();
    void deleteQuestions_data();
    void deleteQuestions();
    void deleteOnAnEmptyOrUnselectedList();
    void setNewAlarmFromTheList();
    void buttonsAndMenuOpenTheList();
    void listRefreshesAfterAReminderDismissedOneOfItsAlarms();
    void neitherDialogTouchesTheAlarmTimer();
};

// The proposal is the clock's time plus fifteen minutes, with the seconds kept. 09:30:20 gives
// 09:45:20, and 23:50 on Dec 31 rolls over to 00:05 on Jan 1 of the next year.
void TestFreeAlarms::setAlarmDefaults_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("proposed");
    QTest::newRow("morning") << QDateTime(QDate(2026, 12, 14), QTime(9, 30, 20))
                             << QDateTime(QDate(2026, 12, 14), QTime(9, 45, 20));
    QTest::newRow("fifteen minutes on pass midnight")
        << QDateTime(QDate(2026, 12, 31), QTime(23, 50, 0)) << QDateTime(QDate(2027, 1, 1), QTime(0, 5, 0));
}

void TestFreeAlarms::setAlarmDefaults()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, proposed);
    TestEnv env;
    // The fake clock supplies the dialog's "now".
    env.clock.current = now;
    frmSetAlarm dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Kestrava Alarms"));
    QCOMPARE(dlg.MyFrame1->Caption(), QStringLiteral("Set New Alarm"));
    QCOMPARE(QDateTime(dlg.dtpAlarmDate->date(), dlg.dtpAlarmTime->time()), proposed);
    // What is proposed is accepted as it stands.
    dlg.cmdSet->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

// Line breaks are stored as "[vbCrLf]", and text made only of blanks is stored as "-". A lone line
// break is not treated as blank and becomes "[vbCrLf]". Ampersands, quotes and other characters
// are stored unchanged.
void TestFreeAlarms::setAlarmStoresTheFreeAlarm_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("two lines") << "Call the school\nabout the trip" << "Call the school[vbCrLf]about the trip";
    QTest::newRow("blanks only") << "   " << "-";
    QTest::newRow("line breaks only") << "\n" << "[vbCrLf]";
    QTest::newRow("ampersand and quotes") << "Tom & \"Jerry\" \u00A4" << "Tom & \"Jerry\" \u00A4";
}

void TestFreeAlarms::setAlarmStoresTheFreeAlarm()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TestEnv env;
    frmSetAlarm dlg;
    dlg.dtpAlarmDate->setDate(QDate(2026, 12, 14));
    dlg.dtpAlarmTime->setTime(QTime(10, 31, 40));
    dlg.txtAlarmMessage->setPlainText(typed);
    // The flag is cleared first so the check after Set proves that saving raises it.
    DataChanged = false;
    dlg.cmdSet->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(DataChanged);
    // No seconds: due from 10:31:00.
    QCOMPARE(Rows(QStringLiteral("SELECT EventID, EventName, eventdate, AlarmDateTime, AlarmYN, alarmonly "
                                 "FROM tblEvents")),
             QStringList{"1214202693000|" + stored + "|NULL|2026-12-14 10:31:00|1|1"});
}

void TestFreeAlarms::aMomentInThePastIsRefused()
{
    TestEnv env;
    frmSetAlarm dlg;
    dlg.dtpAlarmDate->setDate(QDate(2026, 12, 14));
    dlg.dtpAlarmTime->setTime(QTime(9, 30, 0));
    dlg.txtAlarmMessage->setPlainText(QStringLiteral("kept as typed"));
    DataChanged = false;
    // Set at 09:30:00 is refused. The dialog stays open with its text kept, and no row is written.
    dlg.cmdSet->click();
    QCOMPARE(env.prompter.messageTexts(), QStringList{"Sorry, but you can't set an alarm in the past."});
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(dlg.txtAlarmMessage->toPlainText(), QStringLiteral("kept as typed"));
    QVERIFY(Rows(QStringLiteral("SELECT * FROM tblEvents")).isEmpty());
    // A second on is accepted and due at once (its minute has begun).
    dlg.dtpAlarmTime->setTime(QTime(9, 30, 1));
    dlg.cmdSet->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM qryEventAlarms WHERE AlarmDateTime <= '2026-12-14 09:30:00'")),
             QStringList{"1"});
}

// Row E1 is an ordinary event with an alarm but no alarmonly flag, so it must not appear in the
// list.
void TestFreeAlarms::listShowsEveryFreeAlarmAndNothingElse()
{
    TestEnv env;
    AddFreeAlarm(QStringLiteral("A1"), QStringLiteral("Pay[vbCrLf]daycare"), QStringLiteral("2026-12-20 08:05:00"));
    RunActionSQL(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, eventdate, AlarmDateTime, AlarmYN) "
                                "VALUES ('E1', 'Event', '2026-12-20', '2026-12-20 07:00:00', 1)"));
    AddFreeAlarm(QStringLiteral("A2"), QStringLiteral("-"), QStringLiteral("2026-12-21 00:00:00"));
    frmShowAlarms dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Kestrava Alarms"));
    QCOMPARE(dlg.MyFrame1->Caption(), QStringLiteral("Alarm List"));
    // Dates are shown as M/d/yyyy h:mm:ss AM/PM, and midnight appears as 12:00:00 AM. Messages are
    // shown as stored, with the [vbCrLf] marker left in.
    QCOMPARE(GridRows(dlg.grdAlarms),
             (QStringList{"A1|12/20/2026 8:05:00 AM|Pay[vbCrLf]daycare", "A2|12/21/2026 12:00:00 AM|-"}));
    QVERIFY(dlg.grdAlarms->isColumnHidden(dlg.grdAlarms->ColumnByKey(QStringLiteral("EventID"))));
    QCOMPARE(dlg.grdAlarms->HeaderTextByKey(QStringLiteral("DateTime")), QStringLiteral("Date/Time"));
}

// Row 0 is A1, whose question quotes its name. Row 1 is A2, whose stored "-" makes it
// "(untitled)", so its date and time are named instead. The hu_HU row uses that locale's short
// date and 24-hour time.
void TestFreeAlarms::deleteQuestions_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("locale");
    QTest::newRow("named, yes") << 0 << true << "Are you sure you want to delete the alarm called \"Pay & go\"?"
                                << QStringList{"A2"} << "";
    QTest::newRow("untitled, yes")
        << 1 << true << "Are you sure you want to delete the (untitled) alarm set to go off on 12/21/2026 at 6:15:00 PM?"
        << QStringList{"A1"} << "";
    QTest::newRow("named, no") << 0 << false << "Are you sure you want to delete the alarm called \"Pay & go\"?"
                               << QStringList{"A1", "A2"} << "";
    // A short date with blanks in it stays whole.
    QTest::newRow("untitled, short date with blanks")
        << 1 << true << "Are you sure you want to delete the (untitled) alarm set to go off on 2026. 12. 21. at 18:15:00?"
        << QStringList{"A1"} << "hu_HU";
}

void TestFreeAlarms::deleteQuestions()
{
    QFETCH(int, row);
    QFETCH(bool, yes);
    QFETCH(QStringList, left);
    QFETCH(QString, locale);
    TestEnv env;
    if (!locale.isEmpty()) QLocale::setDefault(QLocale(locale));
    // The guard puts back the en_US default even when a failed check leaves the test early, so
    // later tests format dates as the other rows expect.
    const auto back = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
    AddFreeAlarm(QStringLiteral("A1"), QStringLiteral("Pay & go"), QStringLiteral("2026-12-20 08:05:00"));
    AddFreeAlarm(QStringLiteral("A2"), QStringLiteral("-"), QStringLiteral("2026-12-21 18:15:00"));
    frmShowAlarms dlg;
    dlg.grdAlarms->SelectRowAt(row);
    env.prompter.answers = {yes ? MsgAnswer::Yes : MsgAnswer::No};
    dlg.cmdDeleteAlarm->click();
    QCOMPARE(env.prompter.records.size(), 1);
    // QTEST compares against the "question" column directly, which is why that column is not
    // fetched.
    QTEST(env.prompter.records[0].text, "question");
    QCOMPARE(env.prompter.records[0].title, QStringLiteral("Delete Alarm?"));
    QCOMPARE(env.prompter.records[0].buttons, MsgButtons::YesNo);
    QCOMPARE(Rows(QStringLiteral("SELECT EventID FROM tblEvents ORDER BY EventID")), left);
    // After the answer the grid is reloaded, and its row count matches what remains in the table.
    QCOMPARE(dlg.grdAlarms->rowCount(), left.size());
}

// Three clicks in a row, and the order matters. With no selection the user is asked to select an
// alarm. With row 0 selected the delete question is asked. Once the list is empty, the user is
// told there is nothing to delete.
void TestFreeAlarms::deleteOnAnEmptyOrUnselectedList()
{
    TestEnv env;
    AddFreeAlarm(QStringLiteral("A1"), QStringLiteral("only"), QStringLiteral("2026-12-20 08:05:00"));
    frmShowAlarms dlg;
    dlg.grdAlarms->clearSelection();
    // Clearing the selection alone would leave a current cell; setting it to -1, -1 leaves no row
    // chosen at all.
    dlg.grdAlarms->setCurrentCell(-1, -1);
    dlg.cmdDeleteAlarm->click();
    dlg.grdAlarms->SelectRowAt(0);
    dlg.cmdDeleteAlarm->click();   // answered Yes: the only alarm goes
    dlg.cmdDeleteAlarm->click();
    QCOMPARE(env.prompter.messageTexts(),
             (QStringList{"Select an alarm to delete.", "Are you sure you want to delete the alarm called \"only\"?",
                          "There are no alarms to delete."}));
    QCOMPARE(dlg.grdAlarms->rowCount(), 0);
}

void TestFreeAlarms::setNewAlarmFromTheList()
{
    TestEnv env;
    frmShowAlarms dlg;
    ModalScript script;
    // The step runs when frmSetAlarm is shown modally from the list, and its returned result ends
    // that dialog.
    script.then([](QDialog& d) {
        auto& set = dynamic_cast<frmSetAlarm&>(d);
        set.txtAlarmMessage->setPlainText(QStringLiteral("New one"));
        set.cmdSet->click();
        return set.result();
    });
    dlg.cmdAddAlarm->click();
    QCOMPARE(script.shown, QStringList{"frmSetAlarm"});
    // The list reloads after the set dialog closes, so the new alarm appears without reopening the
    // list.
    QCOMPARE(dlg.grdAlarms->rowCount(), 1);
    QCOMPARE(dlg.grdAlarms->Cell(0, QStringLiteral("Message")), QStringLiteral("New one"));
}

void TestFreeAlarms::buttonsAndMenuOpenTheList()
{
    TestEnv env;
    Loaded l;
    ModalScript script;
    // One Close step is queued for each dialog expected: every cmdSetAlarms button plus the menu
    // item, six in all.
    for (int i = 0; i < 6; ++i) script.then(ModalScript::Close());
    for (HoverButton* b : l.w.cmdSetAlarms) {
        QCOMPARE(b->toolTip(), QStringLiteral("Set/Manage Alarms"));
        b->click();
    }
    l.w.mnuShowAlarms->trigger();
    QCOMPARE(script.shown, QStringList(6, QStringLiteral("frmShowAlarms")));
    // No message appears along the way.
    QVERIFY(env.prompter.records.isEmpty());
}

void TestFreeAlarms::listRefreshesAfterAReminderDismissedOneOfItsAlarms()
{
    TestEnv env;
    // A1 is already due and A2 is not, so the timer tick raises a reminder for A1 only.
    AddFreeAlarm(QStringLiteral("A1"), QStringLiteral("due now"), QStringLiteral("2026-12-14 09:00:00"));
    AddFreeAlarm(QStringLiteral("A2"), QStringLiteral("later"), QStringLiteral("2026-12-14 18:00:00"));
    Loaded l;
    frmShowAlarms list(&l.w);
    QCOMPARE(list.grdAlarms->rowCount(), 2);
    ModalScript script;
    script.then([](QDialog& d) {
        auto& r = dynamic_cast<frmReminder&>(d);
        r.cmdDismiss->click();
        return r.result();
    });
    // The tick is called directly instead of waiting for the timer. The dismissed A1 then
    // disappears from the open list, which has the main window as its parent.
    l.w.tmrAlarms_Timer();   // the reminder opens over the list
    QCOMPARE(GridRows(list.grdAlarms), QStringList{"A2|12/14/2026 6:00:00 PM|later"});
}

void TestFreeAlarms::neitherDialogTouchesTheAlarmTimer()
{
    TestEnv env;
    Loaded l;
    l.w.tmrAlarms->start();
    frmShowAlarms list(&l.w);
    frmSetAlarm set(&list);
    // Unlike the exit confirmation, which stops the alarm timer, building these two dialogs leaves
    // it running.
    QVERIFY(l.w.tmrAlarms->isActive());
}

QTEST_MAIN(TestFreeAlarms)
#include "tst_freealarms.moc"

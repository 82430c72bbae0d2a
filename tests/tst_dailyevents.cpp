// The daily events dialog over the real main window: the day's lines in their
// order under the calendar filters, the event dialog opened by itself, editing
// and deleting each kind of line, the to-do hand-over, stepping and picking days.
#include "fakes.h"
#include "modalscript.h"

#include "alarms/frmAddEvent.h"
#include "alarms/frmEvents.h"
#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/frmSplash.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMain.h"
#include "widgets/MonthView.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using namespace kv;
using namespace kv::test;

namespace {

// Members are constructed in declaration order, so splash exists before w receives its address.
struct Loaded {
    frmSplash splash{true};
    frmMain w{&splash, false};
    Loaded()
    {
        w.Load();
        w.FirstActivationPending = false;   // as after the window's first activation
    }
    // Shows a month with a day selected, as the user would.
    void select(const QDate& d)
    {
        // The year combo counts from 1950 and the month combo from 0: 18 December 2026 picks year
        // index 76 and month index 11. The month is shown first, then the day is selected in it.
        w.cboYear->setCurrentIndex(d.year() - 1950);
        w.cboMonth->setCurrentIndex(d.month() - 1);
        w.ctCal->SetSelectedDate(d);
    }
};

void Exec(const QString& sql, const QVariantList& params = {})
{
    RunActionSQL(sql, params);
}

// Empty strings become null variants, so a contact without a birthday or anniversary stores NULL
// rather than empty text.
void AddContact(const QString& first, const QString& last, const QString& birthday, const QString& anniversary = {})
{
    Exec(QStringLiteral("INSERT INTO tblAddressBook (firstname, lastname, birthday, anniversary) VALUES (?, ?, ?, ?)"),
         {first, last, birthday.isEmpty() ? QVariant() : QVariant(birthday),
          anniversary.isEmpty() ? QVariant() : QVariant(anniversary)});
}

// The largest ID right after the insert is taken as the new row's ID, since nothing else writes
// between the two statements; completed is stored as 0 or 1.
qint64 AddToDo(const QString& name, const QString& due, bool completed)
{
    Exec(QStringLiteral("INSERT INTO tblToDoList (Name, duedate, completed) VALUES (?, ?, ?)"),
         {name, due, int(completed)});
    QSqlQuery q = PopRS(QStringLiteral("SELECT max(ID) FROM tblToDoList"));
    q.next();
    return q.value(0).toLongLong();
}

// Every event is public; the date may be a null variant, as for the alarm-only event with no day.
void AddEvent(const QString& id, const QString& name, const QVariant& date, bool alarmOnly = false)
{
    Exec(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, eventdate, alarmonly, publicevent) "
                        "VALUES (?, ?, ?, ?, 1)"),
         {id, name, date, int(alarmOnly)});
}

// Item texts of the dialog's list, top to bottom.
QStringList Lines(const frmEvents& dlg)
{
    QStringList out;
    for (int i = 0; i < dlg.lstEvents->count(); ++i) out << dlg.lstEvents->item(i)->text();
    return out;
}

// First column of the first row as an int, for count(*) queries.
int Count(const QString& sql)
{
    QSqlQuery q = PopRS(sql);
    q.next();
    return q.value(0).toInt();
}

// Marker that starts the lines built from birthdays, anniversaries and to-dos; event lines carry
// none.
const QString R = QStringLiteral("\u00BB");
// A Friday, as the caption check in listsTheDayInOrder shows.
const QDate Day(2026, 12, 18);

} // namespace

class TestDailyEvents : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test row: the dialogs read and write these shared values, so clearing them
    // keeps one row's leftovers out of the next.
    void init()
    {
        FormMessage.clear();
        FormRequest = QVariant();
        PendingToDoEdit.clear();
        PendingToDoID.clear();
    }
    void listsTheDayInOrder_data();
    void listsTheDayInOrder();
    void leapDayBirthdayShowsOn28FebruaryOfACommonYear();
    void timerIsOffWhileOpen();
    void addNewEventOpensTheEventDialogAtOnce();
    void autoNewEventOpensOnlyOnAnEmptyDayAndOnlyOnce_data();
    void autoNewEventOpensOnlyOnAnEmptyDayAndOnlyOnce();
    void addEventButtonAddsAndTheListShowsIt();
    void editEventLineOpensTheEventDialog();
    void editToDoLineHandsTheItemToTheToDoList();
    void birthdayLinesCannotBeEditedOrDeleted();
    void deleteAsksAndDeletes_data();
    void deleteAsksAndDeletes();
    void steppingFollowsTheMonthView();
    void pickingADayFarAwayMovesTheMonthViewAndPickers();
};

// Expected order: birthday, anniversary, open to-do, done to-do, then events in insert order; an
// event stored as "A && B" shows as "A & B". The second row's three keys drop only the birthday
// line, so they never hide events; the third row's keys drop both to-dos.
void TestDailyEvents::listsTheDayInOrder_data()
{
    QTest::addColumn<QStringList>("off");
    QTest::addColumn<QStringList>("lines");
    const QStringList all = {R + "Birthday: Ann Lee",  R + "Anniversary: Bo Kim", R + "ToDo: Pay & file",
                             R + "Done: Call \"Jo\"", "Dentist",                  "A & B"};
    QTest::newRow("every filter on") << QStringList() << all;
    QTest::newRow("birthdays off, events whatever their filters")
        << QStringList{"CalFilter5", "CalFilter0", "CalFilter1"} << all.mid(1);
    QTest::newRow("to-do filters off") << QStringList{"CalFilter2", "CalFilter3"}
                                       << (QStringList{all[0], all[1], all[4], all[5]});
}

// Settings are saved before the window loads. The next day's to-do and the undated alarm-only
// event must not appear, and contacts match on month and day whatever their year.
void TestDailyEvents::listsTheDayInOrder()
{
    QFETCH(QStringList, off);
    QFETCH(QStringList, lines);
    TestEnv env;
    for (const QString& key : off) SaveSetting(key, QStringLiteral("0"));
    AddEvent(QStringLiteral("E1"), QStringLiteral("Dentist"), QStringLiteral("2026-12-18"));
    const qint64 done = AddToDo(QStringLiteral("Call \"Jo\""), QStringLiteral("2026-12-18"), true);
    const qint64 open = AddToDo(QStringLiteral("Pay & file"), QStringLiteral("2026-12-18"), false);
    AddToDo(QStringLiteral("Other day"), QStringLiteral("2026-12-19"), false);
    AddContact(QStringLiteral("Bo"), QStringLiteral("Kim"), QString(), QStringLiteral("1999-12-18"));
    AddContact(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("1980-12-18"));
    AddEvent(QStringLiteral("E2"), QStringLiteral("A && B"), QStringLiteral("2026-12-18"));
    AddEvent(QStringLiteral("F1"), QStringLiteral("free alarm"), QVariant(), true);
    Loaded l;
    l.select(Day);
    frmEvents dlg(&l.w);
    QCOMPARE(dlg.Day(), Day);
    QCOMPARE(Lines(dlg), lines);
    // The hidden lists run line for line.
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const bool toDo = line.startsWith(R + "ToDo") || line.startsWith(R + "Done");
        // lstToDoIDs holds the to-do's ID for to-do lines and "-999" otherwise; lstEventIDs holds
        // the EventID for event lines and "-888" otherwise. Worked: the "Pay & file" line carries
        // the open item's ID and "-888".
        QCOMPARE(dlg.lstToDoIDs[i], toDo ? QString::number(line.contains("Pay") ? open : done) : QStringLiteral("-999"));
        const QString eventID = line == "Dentist" ? "E1" : (line == "A & B" ? "E2" : "-888");
        QCOMPARE(dlg.lstEventIDs[i], eventID);
    }
    QCOMPARE(dlg.lblCaption->text(), QStringLiteral("Friday, December 18, 2026"));
    // The caption uses the long weekday and month form; the caregiver label uses month/day/year.
    QCOMPARE(dlg.lblCareGiver->text(), QStringLiteral("Caregiver for 12/18/2026:"));
}

// A 29 February birthday shows on 28 February only in a common year: 2027 lists it, while 2028, a
// leap year with its own 29 February, lists nothing on the 28th.
void TestDailyEvents::leapDayBirthdayShowsOn28FebruaryOfACommonYear()
{
    TestEnv env;
    AddContact(QStringLiteral("Leap"), QStringLiteral("Day"), QStringLiteral("2000-02-29"));
    Loaded l;
    l.select(QDate(2027, 2, 28));
    frmEvents dlg(&l.w);
    QCOMPARE(Lines(dlg), QStringList{R + "Birthday: Leap Day"});
    l.select(QDate(2028, 2, 28));
    frmEvents leap(&l.w);
    QCOMPARE(Lines(leap), QStringList());
}

// Opening the dialog stops the alarm timer; Escape rejects the dialog and switches the timer back
// on, and it stays on after the dialog is destroyed.
void TestDailyEvents::timerIsOffWhileOpen()
{
    TestEnv env;
    Loaded l;
    l.w.tmrAlarms->start();
    {
        frmEvents dlg(&l.w);
        QVERIFY(!l.w.tmrAlarms->isActive());
        // The caregiver setup opened over it switches the timer on as it closes;
        // it stays off while the daily events dialog is open.
        ModalScript script;
        // The script's single step closes the next modal; shown collects the class name of every
        // modal it met.
        script.then(ModalScript::Close());
        dlg.cmdCaregiverSetup->click();
        QCOMPARE(script.shown, QStringList{"frmCaregiverSetup2"});
        QVERIFY(!l.w.tmrAlarms->isActive());
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(l.w.tmrAlarms->isActive());
    }
    QVERIFY(l.w.tmrAlarms->isActive());
}

// The menu item opens the daily events dialog with FormMessage "NewEvent"; the first step calls
// Form_Activate itself, which opens the event dialog as a new entry proposed for the selected day.
// After the save the day holds two events and FormMessage is empty.
void TestDailyEvents::addNewEventOpensTheEventDialogAtOnce()
{
    TestEnv env;
    AddEvent(QStringLiteral("E1"), QStringLiteral("Dentist"), QStringLiteral("2026-12-18"));
    Loaded l;
    l.select(Day);
    ModalScript script;
    QString seen = QStringLiteral("unset");
    script.then([&](QDialog& d) {
        // The daily events dialog shows; its first activation opens the event dialog.
        auto& ev = dynamic_cast<frmEvents&>(d);
        // Read before Form_Activate, since the message is found empty once the whole flow ends.
        seen = FormMessage;
        ev.Form_Activate();
        return ev.result();
    });
    bool editing = true;
    QDate proposed;
    script.then([&](QDialog& d) {
        auto& add = dynamic_cast<frmAddEvent&>(d);
        editing = add.IsEditing;
        proposed = add.dtpEventDate->date();
        add.txtEventDescription->setText(QStringLiteral("Swim"));
        add.cmdSave->click();
        return add.result();
    });
    l.w.mnuAddEvent1->trigger();
    QCOMPARE(seen, QStringLiteral("NewEvent"));
    QVERIFY(!editing);
    QCOMPARE(proposed, Day);
    QCOMPARE(script.shown, (QStringList{"frmEvents", "frmAddEvent"}));
    QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM tblEvents WHERE eventdate = '2026-12-18'")), 2);
    QVERIFY(FormMessage.isEmpty());
    // The month shows the new event.
    QStringList texts;
    for (int line = 1; line <= 3; ++line) texts << l.w.ctCal->DayText(Day, line);
    QVERIFY(texts.contains(QStringLiteral("Swim")));
}

void TestDailyEvents::autoNewEventOpensOnlyOnAnEmptyDayAndOnlyOnce_data()
{
    QTest::addColumn<bool>("autoNew");
    QTest::addColumn<bool>("emptyDay");
    QTest::addColumn<int>("opened");
    QTest::newRow("on, empty day") << true << true << 1;
    QTest::newRow("on, day with lines") << true << false << 0;
    QTest::newRow("off, empty day") << false << true << 0;
}

// Two activations in a row open the event dialog at most once, and only when AutoNewEvent is on
// and the day has no lines.
void TestDailyEvents::autoNewEventOpensOnlyOnAnEmptyDayAndOnlyOnce()
{
    QFETCH(bool, autoNew);
    QFETCH(bool, emptyDay);
    QFETCH(int, opened);
    TestEnv env;
    AutoNewEvent = autoNew;
    if (!emptyDay) AddEvent(QStringLiteral("E1"), QStringLiteral("Dentist"), QStringLiteral("2026-12-18"));
    Loaded l;
    l.select(Day);
    frmEvents dlg(&l.w);
    ModalScript script;   // every event dialog is cancelled
    dlg.Form_Activate();
    dlg.Form_Activate();  // activated again (after the cancelled dialog)
    QCOMPARE(script.shown.size(), opened);
    if (opened) QCOMPARE(script.shown.first(), QStringLiteral("frmAddEvent"));
    // AutoNewEvent is shared and init does not clear it, so it is put back here.
    AutoNewEvent = false;
}

// A leftover FormMessage must not turn the new button into an edit: the dialog opens for a new
// event, the list shows the saved name, and the timer stays off while the daily dialog is open.
void TestDailyEvents::addEventButtonAddsAndTheListShowsIt()
{
    TestEnv env;
    Loaded l;
    l.select(Day);
    frmEvents dlg(&l.w);
    ModalScript script;
    script.then([&](QDialog& d) {
        auto& add = dynamic_cast<frmAddEvent&>(d);
        add.txtEventDescription->setText(QStringLiteral("Tom & Jerry"));
        add.cmdSave->click();
        return add.result();
    });
    FormMessage = QStringLiteral("leftover");
    dlg.cmdNew->click();
    QCOMPARE(script.shown, QStringList{"frmAddEvent"});
    QCOMPARE(Lines(dlg), QStringList{"Tom & Jerry"});
    QVERIFY(!l.w.tmrAlarms->isActive());
}

// Edit passes the selected line's EventID through FormMessage and opens the event dialog in
// editing mode; moving the event to the next day takes its line off this day.
void TestDailyEvents::editEventLineOpensTheEventDialog()
{
    TestEnv env;
    AddEvent(QStringLiteral("E1"), QStringLiteral("Dentist"), QStringLiteral("2026-12-18"));
    Loaded l;
    l.select(Day);
    frmEvents dlg(&l.w);
    ModalScript script;
    bool editing = false;
    QString handed;
    script.then([&](QDialog& d) {
        auto& add = dynamic_cast<frmAddEvent&>(d);
        editing = add.IsEditing;
        handed = FormMessage;
        add.txtEventDescription->setText(QStringLiteral("Dentist at 3"));
        add.dtpEventDate->setDate(Day.addDays(1));
        add.cmdSave->click();
        return add.result();
    });
    dlg.lstEvents->setCurrentRow(0);
    dlg.cmdEdit->click();
    QCOMPARE(script.shown, QStringList{"frmAddEvent"});
    QVERIFY(editing);
    QCOMPARE(handed, QStringLiteral("E1"));
    // Moved to the next day: no longer on this one.
    QCOMPARE(Lines(dlg), QStringList());
    QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM tblEvents WHERE eventdate = '2026-12-19' "
                                  "AND EventName = 'Dentist at 3'")),
             1);
    // No line selected: nothing.
    dlg.lstEvents->setCurrentRow(-1);
    // With no row selected Edit opens nothing, so the script still counts one dialog.
    dlg.cmdEdit->click();
    QCOMPARE(script.shown.size(), 1);
}

// Editing a to-do line accepts the dialog and leaves the hand-over in shared values; the main
// window's next Activate is then expected to end in mode 2.
void TestDailyEvents::editToDoLineHandsTheItemToTheToDoList()
{
    TestEnv env;
    const qint64 id = AddToDo(QStringLiteral("Shoes"), QStringLiteral("2026-12-18"), true);
    Loaded l;
    l.select(Day);
    frmEvents dlg(&l.w);
    dlg.lstEvents->setCurrentRow(0);
    dlg.cmdEdit->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(FormRequest.toString(), QStringLiteral("GoToToDo"));
    QCOMPARE(PendingToDoEdit, QStringLiteral("Edit"));
    QCOMPARE(PendingToDoID, QString::number(id));
    ModalScript script;   // the to-do screen may open the item
    l.w.Activate();
    QCOMPARE(CurrentMode, 2);
}

// Birthday and anniversary lines refuse both edit and delete with one message each; the dialog
// stays open with result 0 and the contact row is kept.
void TestDailyEvents::birthdayLinesCannotBeEditedOrDeleted()
{
    TestEnv env;
    AddContact(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("1980-12-18"));
    Loaded l;
    l.select(Day);
    frmEvents dlg(&l.w);
    dlg.lstEvents->setCurrentRow(0);
    dlg.cmdEdit->click();
    dlg.cmdDelete->click();
    const QString tail = QStringLiteral(
        " is a birthday or an anniversary.  To change it,\n"
        "go to the Address Book and open up the contact that you want to change.");
    QCOMPARE(env.prompter.messageTexts(),
             (QStringList{"The item you're trying to edit" + tail, "The item you're trying to delete" + tail}));
    QCOMPARE(dlg.result(), 0);
    QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM tblAddressBook")), 1);
}

// Row 0 is the to-do because to-do lines come before event lines; the question quotes the event's
// shown name with a single ampersand.
void TestDailyEvents::deleteAsksAndDeletes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("toDos");
    QTest::addColumn<int>("events");
    QTest::newRow("to-do, yes") << 0 << true << "Are you sure that you want to delete the To Do item \"Pay & file\" ?"
                                << 0 << 1;
    QTest::newRow("event, yes") << 1 << true << "Are you sure that you want to delete \"A & B\" ?" << 1 << 0;
    QTest::newRow("event, no") << 1 << false << "Are you sure that you want to delete \"A & B\" ?" << 1 << 1;
}

void TestDailyEvents::deleteAsksAndDeletes()
{
    QFETCH(int, row);
    QFETCH(bool, yes);
    TestEnv env;
    AddToDo(QStringLiteral("Pay & file"), QStringLiteral("2026-12-18"), false);
    AddEvent(QStringLiteral("E2"), QStringLiteral("A && B"), QStringLiteral("2026-12-18"));
    Loaded l;
    l.select(Day);
    frmEvents dlg(&l.w);
    env.prompter.answers = {yes ? MsgAnswer::Yes : MsgAnswer::No};
    dlg.lstEvents->setCurrentRow(row);
    dlg.cmdDelete->click();
    // Exactly one question, titled "Delete record" with Yes and No buttons, is asked whatever the
    // answer.
    QCOMPARE(env.prompter.records.size(), 1);
    QTEST(env.prompter.records[0].text, "question");
    QCOMPARE(env.prompter.records[0].title, QStringLiteral("Delete record"));
    QCOMPARE(env.prompter.records[0].buttons, MsgButtons::YesNo);
    QTEST(Count(QStringLiteral("SELECT count(*) FROM tblToDoList")), "toDos");
    QTEST(Count(QStringLiteral("SELECT count(*) FROM tblEvents")), "events");
    QCOMPARE(dlg.lstEvents->count(), (yes ? 1 : 2));
    // The month was repainted from the data file.
    QStringList texts;
    for (int line = 1; line <= 3; ++line) texts << l.w.ctCal->DayText(Day, line);
    // Either form of the name is accepted in the month cell; the event must stay in the month
    // unless this row deleted it.
    QCOMPARE(texts.contains(QStringLiteral("A && B")) || texts.contains(QStringLiteral("A & B")), !(yes && row == 1));
}

// Stepping across the year's end moves the selection and MonthStart into January, and stepping
// back restores December with its first day as MonthStart; the list follows the day shown.
void TestDailyEvents::steppingFollowsTheMonthView()
{
    TestEnv env;
    AddEvent(QStringLiteral("E1"), QStringLiteral("New Year"), QStringLiteral("2027-01-01"));
    Loaded l;
    l.select(QDate(2026, 12, 31));
    frmEvents dlg(&l.w);
    dlg.cmdTomorrow->click();
    QCOMPARE(dlg.Day(), QDate(2027, 1, 1));
    QCOMPARE(Lines(dlg), QStringList{"New Year"});
    QCOMPARE(dlg.lblCaption->text(), QStringLiteral("Friday, January 1, 2027"));
    QCOMPARE(l.w.ctCal->SelectedDate(), QDate(2027, 1, 1));
    QCOMPARE(MonthStart, QDate(2027, 1, 1));
    dlg.cmdYesterday->click();
    QCOMPARE(dlg.Day(), QDate(2026, 12, 31));
    QCOMPARE(l.w.ctCal->SelectedDate(), QDate(2026, 12, 31));
    QCOMPARE(MonthStart, QDate(2026, 12, 1));
    QCOMPARE(Lines(dlg), QStringList());
}

// Picking a day outside the shown month sets ShownMonth, ShownYear and MonthStart to that month
// and moves both combos: March 2027 gives month index 2 and year index 77.
void TestDailyEvents::pickingADayFarAwayMovesTheMonthViewAndPickers()
{
    TestEnv env;
    Loaded l;
    l.select(Day);
    frmEvents dlg(&l.w);
    dlg.dtpCurrentDate->setDate(QDate(2027, 3, 9));
    QCOMPARE(ShownMonth, 3);
    QCOMPARE(ShownYear, 2027);
    QCOMPARE(MonthStart, QDate(2027, 3, 1));
    QCOMPARE(l.w.ctCal->SelectedDate(), QDate(2027, 3, 9));
    QCOMPARE(l.w.cboMonth->currentIndex(), 2);
    QCOMPARE(l.w.cboYear->currentIndex(), 2027 - 1950);
    QCOMPARE(dlg.lblCaption->text(), QStringLiteral("Tuesday, March 9, 2027"));
    // Within the shown weeks only the selection moves.
    dlg.dtpCurrentDate->setDate(QDate(2027, 3, 20));
    QCOMPARE(l.w.ctCal->SelectedDate(), QDate(2027, 3, 20));
    // The field keeps to the month view's years.
    QCOMPARE(dlg.dtpCurrentDate->minimumDate(), QDate(1950, 1, 1));
    QCOMPARE(dlg.dtpCurrentDate->maximumDate(), QDate(2049, 12, 31));
}

// QTEST_MAIN runs each private slot, calling init before every test row; the moc include is needed
// for the Q_OBJECT class declared here.
QTEST_MAIN(TestDailyEvents)
#include "tst_dailyevents.moc"

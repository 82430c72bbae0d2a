// The event row (one writer for every kind of tblEvents row, the identifier rule,
// the stored text forms, the single-row delete) and the event dialog: its
// defaults, every check of Save in its order, adding and editing.
#include "alarms/EventRows.h"
#include "alarms/frmAddEvent.h"
#include "backup/Backup.h"
#include "core/db.h"
#include "core/sharedstate.h"
#include "fakes.h"
#include "typinglimit.h"
#include "widgets/FramePanel.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimeEdit>
#include <QtTest>

using namespace kv;
using namespace kv::test;

namespace {

// Reads every row of the query into one string per row, its cells joined by "|". A null cell is
// written as "NULL", so a stored NULL can be told apart from an empty string. For example, a row
// with EventID "A" and no alarm moment reads "A|NULL".
QStringList Rows(const QString& sql, const QVariantList& params = {})
{
    QStringList out;
    QSqlQuery q = PopRS(sql, params);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The eight columns in the order the expected strings list them, sorted by rowid so rows come back
// in the order they were inserted.
const QString AllFields = QStringLiteral(
    "SELECT EventID, EventName, eventdate, AlarmDateTime, AlarmYN, alarmonly, publicevent, EventNotes "
    "FROM tblEvents ORDER BY rowid");

// Inserts a row straight into tblEvents with RunActionSQL, without going through the event writer,
// so a test can set up rows in any stored form, doubled ampersands included. With no alarm given,
// a typed null value is bound in place of the moment. The two flags are stored as 0 or 1.
void AddEvent(const QString& id, const QString& name, const QString& date, const QVariant& alarm = QVariant(),
              bool alarmYN = false, bool isPublic = true)
{
    RunActionSQL(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, eventdate, AlarmDateTime, AlarmYN, "
                                "publicevent) VALUES (?, ?, ?, ?, ?, ?)"),
                 {id, name, date, alarm.isValid() ? alarm : QVariant(QMetaType(QMetaType::QString)), int(alarmYN),
                  int(isPublic)});
}

// Runs InsertEventRow inside one WriteData call and returns the identifier it hands back. If
// WriteData reports failure, it returns "failed", which matches no expected identifier, not even
// the empty one a skipped row gives.
QString WriteOne(const EventRow& row, TakenID taken = TakenID::AddSuffix)
{
    QString id;
    const bool ok = WriteData(QStringLiteral("test"), [&](Writer& w) { id = InsertEventRow(w, row, taken); });
    return ok ? id : QStringLiteral("failed");
}

} // namespace

class TestEvents : public QObject {
    Q_OBJECT
private slots:
    // The dialog reads FormMessage as the identifier of an event to edit (see
    // editShowsTheStoredEvent). A value left over from an earlier test would turn a new-event test
    // into an edit.
    void init() { FormMessage.clear(); }

    // --- the row -----------------------------------------------------------------
    void eachKindIsStoredAsGiven_data();
    void eachKindIsStoredAsGiven();
    void takenIdentifierGetsTheNextFreeSuffix();
    void importKeepsTheRowAlreadyThere();
    void deleteByIdRemovesOnlyThatRow();
    void timeStampIdentifier_data();
    void timeStampIdentifier();
    void textForms_data();
    void textForms();
    void alarmMessageForms_data();
    void alarmMessageForms();

    // --- the dialog --------------------------------------------------------------
    void newEventDefaults();
    void saveChecksInOrder_data();
    void saveChecksInOrder();
    void alarmDefaults_data();
    void alarmDefaults();
    void tickingAgainResetsTheAlarmFields();
    void addStoresTheEvent();
    void reminderUntickedStoresNoAlarm();
    void alarmMomentMustBeInTheFuture_data();
    void alarmMomentMustBeInTheFuture();
    void editShowsTheStoredEvent();
    void editSavedUnchangedGetsANewIdentifier();
    void longStoredNameLoadsAndSavesWhole_data();
    void longStoredNameLoadsAndSavesWhole();
    void editWithAPassedAlarmIsRefused();
    void editOfAMissingRowStoresANewEvent();
    void failedEditKeepsTheOldRow();
    void longNameRetypedAsAmpersands_data();
    void longNameRetypedAsAmpersands();
};

void TestEvents::eachKindIsStoredAsGiven_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    // " Lunch & games " passes through EventNameToStore, which trims both ends and doubles the
    // ampersand. The alarm moment keeps its seconds, and an empty notes string reads back as NULL.
    QTest::newRow("event with alarm") << "event" << "A|Lunch && games|2026-12-20|2026-12-20 12:15:30|1|0|0|NULL";
    // A switch event keeps its "<6:00p>" prefix as given; the invalid alarm moment reads back as
    // NULL, with AlarmYN 0 and publicevent 1.
    QTest::newRow("switch event") << "switch" << "B|<6:00p>Bob|2026-12-21|NULL|0|0|1|NULL";
    // An alarm-only row has no event date, so eventdate reads NULL. AlarmMessageToStore has turned
    // the newline into the "[vbCrLf]" marker.
    QTest::newRow("free alarm") << "alarm" << "C|Call[vbCrLf]school|NULL|2026-12-22 08:05:00|1|1|0|NULL";
    // Imported notes with double quotes are stored exactly as given.
    QTest::newRow("imported with notes") << "import" << "D|Old one|2001-02-03|NULL|0|0|1|bring \"cake\"";
}

void TestEvents::eachKindIsStoredAsGiven()
{
    QFETCH(QString, kind);
    TestEnv env;
    EventRow r;
    if (kind == QLatin1String("event")) {
        r = {QStringLiteral("A"), EventNameToStore(QStringLiteral(" Lunch & games ")), QDate(2026, 12, 20),
             QDateTime(QDate(2026, 12, 20), QTime(12, 15, 30)), true, false, false, QString()};
    } else if (kind == QLatin1String("switch")) {
        r = {QStringLiteral("B"), QStringLiteral("<6:00p>Bob"), QDate(2026, 12, 21), QDateTime(), false, false, true,
             QString()};
    } else if (kind == QLatin1String("alarm")) {
        r = {QStringLiteral("C"), AlarmMessageToStore(QStringLiteral("Call\nschool")), QDate(),
             QDateTime(QDate(2026, 12, 22), QTime(8, 5)), true, true, false, QString()};
    } else {
        r = {QStringLiteral("D"), QStringLiteral("Old one"), QDate(2001, 2, 3), QDateTime(), false, false, true,
             QStringLiteral("bring \"cake\"")};
    }
    // With the identifier free, the writer returns the identifier the row asked for. The write
    // must also set DataChanged.
    QCOMPARE(WriteOne(r), r.EventID);
    QTEST(Rows(AllFields).value(0), "expected");
    QVERIFY(DataChanged);
}

void TestEvents::takenIdentifierGetsTheNextFreeSuffix()
{
    TestEnv env;
    AddEvent(QStringLiteral("X"), QStringLiteral("first"), QStringLiteral("2026-01-01"));
    AddEvent(QStringLiteral("X-2"), QStringLiteral("second"), QStringLiteral("2026-01-01"));
    EventRow r;
    r.EventID = QStringLiteral("X");
    r.EventName = QStringLiteral("third");
    // "X" and "X-2" are both taken, so the first write gets "X-3". The second write then finds
    // "X-3" taken as well and gets "X-4".
    QCOMPARE(WriteOne(r), QStringLiteral("X-3"));
    QCOMPARE(WriteOne(r), QStringLiteral("X-4"));
    // The rows already there are untouched.
    QCOMPARE(Rows(QStringLiteral("SELECT EventID, EventName FROM tblEvents ORDER BY rowid")),
             (QStringList{"X|first", "X-2|second", "X-3|third", "X-4|third"}));
}

void TestEvents::importKeepsTheRowAlreadyThere()
{
    TestEnv env;
    AddEvent(QStringLiteral("K"), QStringLiteral("kept"), QStringLiteral("2026-01-01"));
    EventRow r;
    r.EventID = QStringLiteral("K");
    r.EventName = QStringLiteral("copied");
    // With TakenID::Skip and "K" taken, nothing is written and the returned identifier is empty.
    // The row already there keeps its name "kept".
    QCOMPARE(WriteOne(r, TakenID::Skip), QString());
    r.EventID = QStringLiteral("L");
    QCOMPARE(WriteOne(r, TakenID::Skip), QStringLiteral("L"));
    QCOMPARE(Rows(QStringLiteral("SELECT EventID, EventName FROM tblEvents ORDER BY rowid")),
             (QStringList{"K|kept", "L|copied"}));
}

void TestEvents::deleteByIdRemovesOnlyThatRow()
{
    TestEnv env;
    AddEvent(QStringLiteral("1"), QStringLiteral("one"), QStringLiteral("2026-01-01"));
    AddEvent(QStringLiteral("12"), QStringLiteral("twelve"), QStringLiteral("2026-01-01"));
    AddEvent(QStringLiteral("it's"), QStringLiteral("quote"), QStringLiteral("2026-01-01"));
    // DataChanged is cleared after the setup inserts, so the next check shows that the delete
    // itself sets it.
    DataChanged = false;
    // The delete matches the whole identifier: removing "1" leaves "12" in place.
    QVERIFY(DeleteEventByID(QStringLiteral("1")));
    QVERIFY(DataChanged);
    // An identifier with a single quote in it is deleted like any other.
    QVERIFY(DeleteEventByID(QStringLiteral("it's")));
    // Deleting an identifier that has no row still reports success.
    QVERIFY(DeleteEventByID(QStringLiteral("nothing")));
    QCOMPARE(Rows(QStringLiteral("SELECT EventID FROM tblEvents")), QStringList{"12"});
}

void TestEvents::timeStampIdentifier_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("id");
    // The identifier is month, day, year, hour, minute and second run together. Month, day and
    // hour are not padded; minute and second take two digits each. So 07:52:33 on 12/13/2026 gives
    // "12" "13" "2026" "7" "52" "33".
    QTest::newRow("morning") << QDateTime(QDate(2026, 12, 13), QTime(7, 52, 33)) << "1213202675233";
    QTest::newRow("evening is 24-hour") << QDateTime(QDate(2026, 12, 13), QTime(19, 52, 33)) << "12132026195233";
    // January 2, 00:00:05 gives "1" "2" "2026" "0" "00" "05", which is eleven digits.
    QTest::newRow("midnight") << QDateTime(QDate(2026, 1, 2), QTime(0, 0, 5)) << "12202600005";
}

void TestEvents::timeStampIdentifier()
{
    QFETCH(QDateTime, moment);
    TestEnv env;
    QTEST(TimeStampEventID(moment), "id");
}

void TestEvents::textForms_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("raquo");
    // The stored form doubles each "&" and the shown form halves them back.
    QTest::newRow("ampersand") << "Lunch & games" << "Lunch && games" << "Lunch & games" << false;
    QTest::newRow("blanks at both ends") << "  Dentist  " << "Dentist" << "Dentist" << false;
    QTest::newRow("quotes and html") << "<b>\"Bo's\"</b> ¤" << "<b>\"Bo's\"</b> ¤" << "<b>\"Bo's\"</b> ¤" << false;
    // StartsWithRaquo skips leading blanks, so "»" after two spaces still counts as the first
    // character. The same mark further into the name (the next row) does not.
    QTest::newRow("mark after two blanks") << "  \u00BBParty" << "\u00BBParty" << "\u00BBParty" << true;
    QTest::newRow("mark further on") << "Party \u00BB here" << "Party \u00BB here" << "Party \u00BB here" << false;
}

void TestEvents::textForms()
{
    QFETCH(QString, typed);
    QTEST(EventNameToStore(typed), "stored");
    QTEST(EventNameToShow(EventNameToStore(typed)), "shown");
    QTEST(StartsWithRaquo(typed), "raquo");
}

void TestEvents::alarmMessageForms_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // A line feed, like a CR LF pair in the next row, becomes one "[vbCrLf]" marker.
    QTest::newRow("two lines") << "first\nsecond" << "first[vbCrLf]second";
    QTest::newRow("CR LF") << "a\r\nb" << "a[vbCrLf]b";
    // A message that is empty or only spaces is stored as "-".
    QTest::newRow("blanks only") << "   " << "-";
    QTest::newRow("empty") << "" << "-";
    // Line breaks alone are not treated as blank: each one becomes a marker instead of the "-".
    QTest::newRow("line breaks only") << "\n\n" << "[vbCrLf][vbCrLf]";
    // Alarm messages, unlike event names, keep a single "&".
    QTest::newRow("ampersand stays single") << "Tom & Jerry" << "Tom & Jerry";
}

void TestEvents::alarmMessageForms()
{
    QFETCH(QString, typed);
    QTEST(AlarmMessageToStore(typed), "stored");
}

// --- the dialog -------------------------------------------------------------------

void TestEvents::newEventDefaults()
{
    TestEnv env;
    frmAddEvent dlg(QDate(2026, 12, 20));
    // The window title starts with a space; an edit shows " Edit Event" instead.
    QCOMPARE(dlg.windowTitle(), QStringLiteral(" Add Event"));
    QVERIFY(!dlg.IsEditing);
    QVERIFY(dlg.optPublic->isChecked());
    QCOMPARE(dlg.dtpEventDate->date(), QDate(2026, 12, 20));
    QVERIFY(!dlg.chkAlarm->isChecked());
    QVERIFY(dlg.frameAlarm->isHidden());
    QCOMPARE(dlg.MyFrame1->Caption(), QStringLiteral("Event Details"));
    // Fifty characters is the typing limit. Longer stored names still load whole (see
    // longStoredNameLoadsAndSavesWhole).
    QCOMPARE(dlg.txtEventDescription->maxLength(), 50);
    // A new event writes nothing into the hand-over. (That the dialog leaves a
    // value in place shows only where one is given: editShowsTheStoredEvent.)
    QCOMPARE(FormMessage, QString());
}

void TestEvents::saveChecksInOrder_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("alarm");
    QTest::addColumn<QDateTime>("alarmAt");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("emptied");
    const QString past = QStringLiteral(
        "Alarm must be set for a future time (it can't be set for right now or in the past.)");
    // This is the moment the test clock in TestEnv reads by default, so "alarm now" lands exactly
    // on it. alarmMomentMustBeInTheFuture shows 09:30:00 refused and 09:30:01 accepted.
    const QDateTime now(QDate(2026, 12, 14), QTime(9, 30, 0));
    QTest::newRow("blanks only") << "   " << false << QDateTime() << "Event must have a description (name)." << true;
    // An empty name together with a past alarm yields only the name message. This shows the
    // description check runs before the alarm check.
    QTest::newRow("blank beats a past alarm") << "" << true << now.addDays(-1)
                                              << "Event must have a description (name)." << true;
    QTest::newRow("mark") << "  \u00BBParty" << false << QDateTime()
                          << "Sorry.  You can't start an event name with \"\u00BB\", \"\u00BB\", or \"\u00BB\"." << true;
    // An alarm refusal leaves the typed name in the box, while both name refusals empty it; the
    // last column records which happened.
    QTest::newRow("alarm yesterday") << "Party" << true << now.addDays(-1) << past << false;
    QTest::newRow("alarm now") << "Party" << true << now << past << false;
    QTest::newRow("alarm a second ago") << "Party" << true << now.addSecs(-1) << past << false;
}

void TestEvents::saveChecksInOrder()
{
    QFETCH(QString, description);
    QFETCH(bool, alarm);
    QFETCH(QDateTime, alarmAt);
    QFETCH(QString, message);
    QFETCH(bool, emptied);
    TestEnv env;
    frmAddEvent dlg(QDate(2026, 12, 14));
    dlg.txtEventDescription->setText(description);
    if (alarm) {
        dlg.chkAlarm->click();
        dlg.dtpAlarmDate->setDate(alarmAt.date());
        dlg.dtpAlarmTime->setTime(alarmAt.time());
    }
    dlg.cmdSave->click();
    // Each refused Save shows exactly one message, leaves the result Rejected and writes no row.
    QCOMPARE(env.prompter.messageTexts(), QStringList{message});
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(dlg.txtEventDescription->text().isEmpty(), emptied);
    QVERIFY(Rows(QStringLiteral("SELECT * FROM tblEvents")).isEmpty());
}

void TestEvents::alarmDefaults_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDate>("eventDate");
    QTest::addColumn<QDateTime>("proposed");
    const QDateTime now(QDate(2026, 12, 14), QTime(9, 30, 15));
    // When the event date is today or earlier, the proposal is today, an hour after now: 09:30:15
    // becomes 10:30:15.
    QTest::newRow("yesterday") << now << QDate(2026, 12, 13) << QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15));
    QTest::newRow("today") << now << QDate(2026, 12, 14) << QDateTime(QDate(2026, 12, 14), QTime(10, 30, 15));
    // When the event date is later than today, the proposal is that date at now's time of day.
    QTest::newRow("next week") << now << QDate(2026, 12, 21) << QDateTime(QDate(2026, 12, 21), QTime(9, 30, 15));
    // 23:40 plus an hour is 00:40 on the next day, so the date picker moves on to January 1 as
    // well.
    QTest::newRow("an hour on passes midnight")
        << QDateTime(QDate(2026, 12, 31), QTime(23, 40, 0)) << QDate(2026, 12, 31)
        << QDateTime(QDate(2027, 1, 1), QTime(0, 40, 0));
}

void TestEvents::alarmDefaults()
{
    QFETCH(QDateTime, now);
    QFETCH(QDate, eventDate);
    QFETCH(QDateTime, proposed);
    TestEnv env;
    env.clock.current = now;
    frmAddEvent dlg(eventDate);
    dlg.chkAlarm->click();
    QVERIFY(!dlg.frameAlarm->isHidden());
    // The alarm moment is read as the date picker and the time picker taken together.
    QCOMPARE(QDateTime(dlg.dtpAlarmDate->date(), dlg.dtpAlarmTime->time()), proposed);
    // What is proposed can be saved as it stands.
    dlg.txtEventDescription->setText(QStringLiteral("Swim"));
    // Saving the proposal unchanged must pass the future check with no message. It is stored as
    // yyyy-MM-dd HH:mm:ss.
    dlg.cmdSave->click();
    QCOMPARE(env.prompter.messageTexts(), QStringList());
    QCOMPARE(Rows(QStringLiteral("SELECT AlarmDateTime FROM tblEvents")),
             QStringList{proposed.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
}

void TestEvents::tickingAgainResetsTheAlarmFields()
{
    TestEnv env;
    frmAddEvent dlg(QDate(2026, 12, 14));
    dlg.chkAlarm->click();
    dlg.dtpAlarmTime->setTime(QTime(17, 0));
    // Unticking hides the alarm frame; the next tick recomputes the proposal.
    dlg.chkAlarm->click();
    QVERIFY(dlg.frameAlarm->isHidden());
    dlg.chkAlarm->click();
    // The 17:00 typed earlier is replaced by 10:30, which is the default clock's 09:30 plus an
    // hour.
    QCOMPARE(dlg.dtpAlarmTime->time(), QTime(10, 30));
}

void TestEvents::addStoresTheEvent()
{
    TestEnv env;
    frmAddEvent dlg(QDate(2026, 12, 20));
    dlg.txtEventDescription->setText(QStringLiteral("Lunch & games"));
    // Choosing Private stores publicevent as 0.
    dlg.optPrivate->click();
    dlg.chkAlarm->click();
    dlg.dtpAlarmTime->setTime(QTime(7, 45, 10));
    DataChanged = false;
    dlg.cmdSave->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(DataChanged);
    // The identifier is the time stamp of the clock's moment (12/14/2026 9:30:00), not of the
    // event or the alarm. The alarm takes the event date, 12-20, because that date is later than
    // today, and the time set here.
    QCOMPARE(Rows(AllFields),
             QStringList{"1214202693000|Lunch && games|2026-12-20|2026-12-20 07:45:10|1|0|0|NULL"});
}

void TestEvents::reminderUntickedStoresNoAlarm()
{
    TestEnv env;
    frmAddEvent dlg(QDate(2026, 12, 20));
    dlg.txtEventDescription->setText(QStringLiteral("Game"));
    dlg.chkAlarm->click();
    dlg.chkAlarm->click();
    dlg.cmdSave->click();
    // A reminder ticked and then unticked stores no alarm: AlarmDateTime NULL and AlarmYN 0.
    // publicevent keeps its default of 1.
    QCOMPARE(Rows(QStringLiteral("SELECT AlarmDateTime, AlarmYN, publicevent FROM tblEvents")),
             QStringList{"NULL|0|1"});
}

void TestEvents::alarmMomentMustBeInTheFuture_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("today a second on") << QDate(2026, 12, 14) << QTime(9, 30, 1) << true;
    QTest::newRow("today this second") << QDate(2026, 12, 14) << QTime(9, 30, 0) << false;
    // Date and time are compared as one moment: midnight tomorrow is accepted even though its time
    // of day is earlier than now's.
    QTest::newRow("tomorrow before now's time") << QDate(2026, 12, 15) << QTime(0, 0, 0) << true;
}

void TestEvents::alarmMomentMustBeInTheFuture()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(bool, accepted);
    TestEnv env;
    frmAddEvent dlg(QDate(2026, 12, 1));
    dlg.txtEventDescription->setText(QStringLiteral("Swim"));
    dlg.chkAlarm->click();
    dlg.dtpAlarmDate->setDate(date);
    dlg.dtpAlarmTime->setTime(time);
    dlg.cmdSave->click();
    QCOMPARE(dlg.result() == QDialog::Accepted, accepted);
    QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tblEvents")), QStringList{accepted ? "1" : "0"});
}

void TestEvents::editShowsTheStoredEvent()
{
    TestEnv env;
    AddEvent(QStringLiteral("E1"), QStringLiteral("A && B"), QStringLiteral("2026-12-20"),
             QStringLiteral("2026-12-19 18:05:00"), true, false);
    // Setting FormMessage to an identifier before building the dialog opens that event for
    // editing.
    FormMessage = QStringLiteral("E1");
    frmAddEvent dlg(QDate(2026, 12, 20));
    QCOMPARE(dlg.windowTitle(), QStringLiteral(" Edit Event"));
    QVERIFY(dlg.IsEditing);
    QCOMPARE(dlg.EditedEventID, QStringLiteral("E1"));
    // The stored "A && B" is shown with the doubled ampersand halved. The whole name is selected,
    // as the next check shows.
    QCOMPARE(dlg.txtEventDescription->text(), QStringLiteral("A & B"));
    QCOMPARE(dlg.txtEventDescription->selectedText(), QStringLiteral("A & B"));
    QVERIFY(dlg.chkAlarm->isChecked());
    QCOMPARE(dlg.dtpAlarmDate->date(), QDate(2026, 12, 19));
    // The alarm pickers take the stored moment, even though it falls on a day before the event
    // date.
    QCOMPARE(dlg.dtpAlarmTime->time(), QTime(18, 5));
    QVERIFY(dlg.optPrivate->isChecked());
    // Loading the event leaves the identifier in FormMessage.
    QCOMPARE(FormMessage, QStringLiteral("E1"));
}

void TestEvents::editSavedUnchangedGetsANewIdentifier()
{
    TestEnv env;
    AddEvent(QStringLiteral("E1"), QStringLiteral("Dentist"), QStringLiteral("2026-12-20"));
    AddEvent(QStringLiteral("E2"), QStringLiteral("Other"), QStringLiteral("2026-12-20"));
    FormMessage = QStringLiteral("E1");
    frmAddEvent dlg(QDate(2026, 12, 20));
    dlg.cmdSave->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // Saving an edit writes the event under a fresh time-stamp identifier and removes E1. The new
    // row comes after E2 in rowid order, so an edit is stored as a new row, not changed in place.
    QCOMPARE(Rows(QStringLiteral("SELECT EventID, EventName, publicevent FROM tblEvents ORDER BY rowid")),
             (QStringList{"E2|Other|1", "1214202693000|Dentist|1"}));
}

void TestEvents::longStoredNameLoadsAndSavesWhole_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("imported, over the limit")
        << "Parent-teacher conference with Mrs. Alvarez && the principal, room 12"
        << "Parent-teacher conference with Mrs. Alvarez & the principal, room 12";
    QTest::newRow("switch event of a long caregiver name") << "<6:00p>Margaret Elizabeth Fitzgerald-Hawthorne-Smythe"
                                                           << "<6:00p>Margaret Elizabeth Fitzgerald-Hawthorne-Smythe";
    // This name shows as exactly 50 characters, but its stored form is 51 because of the doubled
    // "&".
    QTest::newRow("at the limit") << "Soccer practice && pizza with the whole team, 5 pm."
                                  << "Soccer practice & pizza with the whole team, 5 pm.";
}

// Imported events, and switch events made of a long caregiver name, can be longer
// than the 50 characters anyone can type: an edit shows the name whole and Save
// without a change stores it as it was; typing keeps to the limit.
void TestEvents::longStoredNameLoadsAndSavesWhole()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    TestEnv env;
    AddEvent(QStringLiteral("E1"), stored, QStringLiteral("2026-12-20"));
    {
        FormMessage = QStringLiteral("E1");
        frmAddEvent dlg(QDate(2026, 12, 20));
        QCOMPARE(dlg.txtEventDescription->text(), shown);
        QCOMPARE(dlg.txtEventDescription->selectedText(), shown);
        // The helper returns a description of any way typing went past 50 characters, or an empty
        // string when it kept to the limit.
        const QString wrong = TypingKeepsToLimit(dlg.txtEventDescription, 50);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    FormMessage = QStringLiteral("E1");
    frmAddEvent dlg(QDate(2026, 12, 20));
    QCOMPARE(dlg.txtEventDescription->text(), shown);
    dlg.cmdSave->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // Saving without a change stores the long name exactly as it was, under the new time-stamp
    // identifier.
    QCOMPARE(Rows(QStringLiteral("SELECT EventID, EventName FROM tblEvents")),
             QStringList{QStringLiteral("1214202693000|") + stored});
}

void TestEvents::editWithAPassedAlarmIsRefused()
{
    TestEnv env;
    AddEvent(QStringLiteral("E1"), QStringLiteral("Dentist"), QStringLiteral("2026-12-14"),
             QStringLiteral("2026-12-14 08:00:00"), true);
    FormMessage = QStringLiteral("E1");
    frmAddEvent dlg(QDate(2026, 12, 14));
    // The stored alarm, 08:00 today, is already past the clock's 09:30, so Save is refused with
    // one message even though nothing was changed.
    dlg.cmdSave->click();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(env.prompter.messageTexts().size(), 1);
    // Unticking the reminder lets it through.
    dlg.chkAlarm->click();
    dlg.cmdSave->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // With the reminder unticked, Save goes through and the alarm columns are cleared.
    QCOMPARE(Rows(QStringLiteral("SELECT EventName, AlarmDateTime, AlarmYN FROM tblEvents")),
             QStringList{"Dentist|NULL|0"});
}

void TestEvents::editOfAMissingRowStoresANewEvent()
{
    TestEnv env;
    AddEvent(QStringLiteral("E2"), QStringLiteral("Other"), QStringLiteral("2026-12-20"));
    FormMessage = QStringLiteral("gone");
    frmAddEvent dlg(QDate(2026, 12, 20));
    // An identifier with no row shows this error and the dialog falls back to a new event. There
    // is no edited identifier, no alarm, and the event date comes from the constructor.
    QCOMPARE(env.prompter.messageTexts(), QStringList{"Error 1126 - Contact Quorvale Tech Support."});
    QVERIFY(dlg.EditedEventID.isEmpty());
    QVERIFY(!dlg.chkAlarm->isChecked());
    QCOMPARE(dlg.dtpEventDate->date(), QDate(2026, 12, 20));
    dlg.txtEventDescription->setText(QStringLiteral("New"));
    dlg.cmdSave->click();
    // Save adds the new row and leaves the unrelated E2 as it was.
    QCOMPARE(Rows(QStringLiteral("SELECT EventName FROM tblEvents ORDER BY rowid")), (QStringList{"Other", "New"}));
}

void TestEvents::failedEditKeepsTheOldRow()
{
    TestEnv env;
    AddEvent(QStringLiteral("E1"), QStringLiteral("Dentist"), QStringLiteral("2026-12-20"));
    // The trigger aborts every insert into tblEvents with the text 'disk full'.
    RunActionSQL(QStringLiteral("CREATE TRIGGER failInsert BEFORE INSERT ON tblEvents "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    FormMessage = QStringLiteral("E1");
    frmAddEvent dlg(QDate(2026, 12, 20));
    dlg.txtEventDescription->setText(QStringLiteral("Dentist at 3"));
    dlg.cmdSave->click();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(env.prompter.messageTexts().value(0).contains(QStringLiteral("disk full")));
    // E1 is still there after the failed insert, so the delete that an edit also makes did not
    // stay either. The error shown carries the database's text.
    QCOMPARE(Rows(QStringLiteral("SELECT EventID, EventName FROM tblEvents")), QStringList{"E1|Dentist"});
    // The typed text stays in the box, so the user can try again.
    QCOMPARE(dlg.txtEventDescription->text(), QStringLiteral("Dentist at 3"));
}

void TestEvents::longNameRetypedAsAmpersands_data()
{
    QTest::addColumn<int>("ampersands");
    QTest::addColumn<QString>("refusal");
    // 32771 ampersands, each stored twice, make 65,542 characters, the most the refusal allows.
    // 40000 make 80,000 and are refused.
    QTest::newRow("stored at the bound") << 32771 << QString();
    QTest::newRow("stored past the bound")
        << 40000
        << QStringLiteral("This description is too long to keep: Kestrava stores each \"&\" in it twice, which makes "
                          "it 80,000 characters long, and an event's name holds at most 65,542.  Please shorten it.");
}

// A name restored long lets a paste of as many characters over it; each "&"
// is stored twice, so a name of "&"s could grow past what a restore takes: it
// is refused, the old row stays, and the data file still backs up.
void TestEvents::longNameRetypedAsAmpersands()
{
    QFETCH(int, ampersands);
    QFETCH(QString, refusal);
    TestEnv env;
    // A stored name of 40000 characters lets the field take a paste just as long.
    const QString stored(40000, QLatin1Char('a'));
    AddEvent(QStringLiteral("E1"), stored, QStringLiteral("2026-12-20"));
    FormMessage = QStringLiteral("E1");
    frmAddEvent dlg(QDate(2026, 12, 20));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    dlg.txtEventDescription->setFocus();
    QTRY_VERIFY(dlg.txtEventDescription->hasFocus());
    // Ctrl+A selects the loaded name and Ctrl+V replaces it with the clipboard, so the field then
    // holds exactly that many ampersands.
    QTest::keyClick(dlg.txtEventDescription, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QString(ampersands, QLatin1Char('&')));
    QTest::keyClick(dlg.txtEventDescription, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(dlg.txtEventDescription->text().size(), ampersands);
    // Pressing Return in the field sets off Save.
    QTest::keyClick(dlg.txtEventDescription, Qt::Key_Return);
    if (refusal.isEmpty()) {
        QCOMPARE(env.prompter.messageTexts(), QStringList());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(Rows(QStringLiteral("SELECT EventName FROM tblEvents")), QStringList{QString(2 * ampersands, '&')});
    } else {
        QCOMPARE(env.prompter.messageTexts(), QStringList{refusal});
        // A refused name leaves the dialog open with the focus back in the field, and the old row
        // unchanged.
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.txtEventDescription->hasFocus());
        QCOMPARE(Rows(QStringLiteral("SELECT EventID, EventName FROM tblEvents")),
                 QStringList{QStringLiteral("E1|") + stored});
        // The refusal is cleared from the record so the check after the backup sees only what the
        // backup itself shows.
        env.prompter.records.clear();
    }
    // In either case the data file must still compact and zip with no message shown.
    QVERIFY(CompactAndZipDB(env.path(QStringLiteral("backup.kvz"))));
    QCOMPARE(env.prompter.messageTexts(), QStringList());
}

QTEST_MAIN(TestEvents)
#include "tst_events.moc"

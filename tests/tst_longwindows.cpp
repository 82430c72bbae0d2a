// The day's events dialog, the alarm reminder and the contact dialog over long
// stored texts: their list lines, labels, combo items, captions, questions and
// reminders show the start of a text only, while Edit and Delete act on the
// right record and the contact dialog keeps and saves every text whole.
#include "fakes.h"
#include "loadedmain.h"
#include "longtext.h"
#include "modalscript.h"
#include "shownstart.h"

#include "alarms/AlarmRows.h"
#include "alarms/frmEvents.h"
#include "alarms/frmReminder.h"
#include "calendar/Calendar.h"
#include "calendar/DayCaregiver.h"
#include "core/db.h"
#include "core/frmSplash.h"
#include "core/helpers.h"
#include "core/sharedstate.h"
#include "journal/frmAddEditJournal.h"
#include "mainwindow/frmMain.h"
#include "records/RecordText.h"
#include "records/frmAddressInfo2.h"
#include "widgets/FramePanel.h"
#include "widgets/MonthView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

using namespace kv;
using namespace kv::test;

namespace {

// The day that every row below is stored under and that the tests select on the calendar.
const QDate Day(2026, 12, 18);
// The character that the expected list lines for birthdays, anniversaries, to-do items and done
// items begin with; event lines have none.
const QString R(QChar(0x00BB));
// A length in characters (20 * 1024 * 1024 = 20,971,520) for the alarm and notes texts, far beyond
// any shown start.
constexpr qsizetype Big = 20 * 1024 * 1024;

// Its first activation counts as done, so no dialog the tests open brings it on.
struct Loaded : LoadedMain {
    Loaded() { w.FirstActivationPending = false; }
    // Sets the year and month boxes before the calendar's selected day. The year box's index
    // counts from 1950 and the month box's index counts from January, so this day gives year index
    // 76 and month index 11.
    void select(const QDate& d)
    {
        w.cboYear->setCurrentIndex(d.year() - 1950);
        w.cboMonth->setCurrentIndex(d.month() - 1);
        w.ctCal->SetSelectedDate(d);
    }
};

// Runs one statement through WriteData. A failed QVERIFY here marks the test failed but returns
// only from this helper, so the caller goes on.
void Exec(const QString& sql, const QVariantList& params = {})
{
    QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& wr) { wr.exec(sql, params); }));
}

// Gives the largest ID, which is the row just inserted while IDs only grow. It gives -1 only when
// the query returns no row.
qint64 LastId(const QString& table)
{
    QSqlQuery q = PopRS(QStringLiteral("SELECT max(ID) FROM %1").arg(table));
    return q.next() ? q.value(0).toLongLong() : -1;
}

// Reads the first column of the first row as an int, or -1 when there is no row. Some callers read
// a stored value with it rather than a count.
int Count(const QString& sql, const QVariantList& params = {})
{
    QSqlQuery q = PopRS(sql, params);
    return q.next() ? q.value(0).toInt() : -1;
}

// Shown, on the screen and painted, as a person sees it.
bool ShowAndPaint(QWidget& w)
{
    w.show();
    // qWaitForWindowExposed returns false if the window is not exposed in time. A null grab means
    // nothing could be rendered.
    if (!QTest::qWaitForWindowExposed(&w)) return false;
    return !w.grab().isNull();
}


// Two texts of the longest a line box gives that differ only in their last
// character: their list lines look the same.
QString Twin(const QString& tag, char last)
{
    // The list shows only the start, so a pair made by this helper gives two identical list lines
    // while the rows stay distinct.
    return LongText(tag, BoundedLength - 1) + QLatin1Char(last);
}

} // namespace

// The test slots. QtTest runs each data row as a separate run of its slot.
class TestLongWindows : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test row. It clears the shared form state so that a message or request
    // left by one row cannot satisfy the next row's checks.
    void init()
    {
        FormMessage.clear();
        FormRequest = QVariant();
        PendingToDoEdit.clear();
        PendingToDoID.clear();
    }
    void dayLinesShowTheStartAndActOnTheirOwnRow_data();
    void dayLinesShowTheStartAndActOnTheirOwnRow();
    void caregiverNamesShowTheirStart();
    void namesWithLineBreaksShowOnOneLine();
    void remindersShowTheStartOfTheMessage_data();
    void remindersShowTheStartOfTheMessage();
    void contactDialogShowsTheStartOfItsCaptionAndSavesEveryTextWhole_data();
    void contactDialogShowsTheStartOfItsCaptionAndSavesEveryTextWhole();
};

void TestLongWindows::dayLinesShowTheStartAndActOnTheirOwnRow_data()
{
    // The list holds birthday (0), anniversary (1), to-do pair (2, 3), done pair (4, 5) and event
    // pair (6, 7). So 3, 5 and 7 are each the second twin.
    QTest::addColumn<int>("row");   // the second line of a pair
    QTest::addColumn<bool>("remove");
    QTest::newRow("to-do, delete") << 3 << true;
    QTest::newRow("to-do, edit") << 3 << false;
    QTest::newRow("done, delete") << 5 << true;
    QTest::newRow("done, edit") << 5 << false;
    QTest::newRow("event, delete") << 7 << true;
    QTest::newRow("event, edit") << 7 << false;
}

void TestLongWindows::dayLinesShowTheStartAndActOnTheirOwnRow()
{
    QFETCH(int, row);
    QFETCH(bool, remove);
    TestEnv env;
    // Long names make the birthday and anniversary lines long too. Both dates below fall on this
    // day of the month in other years.
    const QString first = LongText(QStringLiteral("Ann"), BoundedLength);
    const QString last = LongText(QStringLiteral("Lee"), BoundedLength);
    Exec(QStringLiteral("INSERT INTO tblAddressBook (firstname, lastname, birthday, anniversary) "
                        "VALUES (?, ?, '1980-12-18', '2001-12-18')"),
         {first, last});
    // Pairs whose lines look the same: open to-do items, done ones, events.
    QStringList toDoIds;
    for (int done = 0; done <= 1; ++done)
        for (char c : {'a', 'b'}) {
            Exec(QStringLiteral("INSERT INTO tblToDoList (Name, duedate, completed) VALUES (?, '2026-12-18', ?)"),
                 {Twin(done ? QStringLiteral("Done") : QStringLiteral("To do"), c), done});
            toDoIds << QString::number(LastId(QStringLiteral("tblToDoList")));
        }
    // The event IDs are themselves long twins, so deleting or editing must carry the whole ID.
    const QStringList eventIds = {Twin(QStringLiteral("ID"), 'a'), Twin(QStringLiteral("ID"), 'b')};
    for (int i = 0; i < 2; ++i)
        Exec(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, eventdate, publicevent) "
                            "VALUES (?, ?, '2026-12-18', 1)"),
             {eventIds[i], Twin(QStringLiteral("Swim && gym"), "ab"[i])});
    const QStringList whole = {R + "Birthday: " + first + " " + last,
                               R + "Anniversary: " + first + " " + last,
                               R + "ToDo: " + Twin(QStringLiteral("To do"), 'a'),
                               R + "ToDo: " + Twin(QStringLiteral("To do"), 'b'),
                               R + "Done: " + Twin(QStringLiteral("Done"), 'a'),
                               R + "Done: " + Twin(QStringLiteral("Done"), 'b'),
                               Twin(QStringLiteral("Swim && gym"), 'a').replace("&&", "&"),
                               Twin(QStringLiteral("Swim && gym"), 'b').replace("&&", "&")};

    Loaded l;
    l.select(Day);
    frmEvents dlg(&l.w);
    QVERIFY(ShowAndPaint(dlg));
    // Checks all eight lines, each showing its start. Then it checks that the chosen row reads
    // exactly like its twin, so only the row itself can tell them apart.
    QCOMPARE(dlg.lstEvents->count(), whole.size());
    for (int i = 0; i < whole.size(); ++i) CHECK_SHOWS_LINE(dlg.lstEvents->item(i)->text(), whole[i]);
    QCOMPARE(dlg.lstEvents->item(row)->text(), dlg.lstEvents->item(row - 1)->text());

    const bool toDo = row < 6;
    const QString id = toDo ? toDoIds[row - 2] : eventIds[1];
    dlg.lstEvents->setCurrentRow(row);
    if (remove) {
        // The fake prompter answers Yes to the one question it is asked and records that question.
        env.prompter.answers = {MsgAnswer::Yes};
        dlg.cmdDelete->click();
        QCOMPARE(env.prompter.records.size(), 1);
        const QString asks = toDo ? QStringLiteral("Are you sure that you want to delete the To Do item \"")
                                  : QStringLiteral("Are you sure that you want to delete \"");
        const QString question = env.prompter.records[0].text;
        QVERIFY(question.startsWith(asks));
        QVERIFY(question.endsWith(QStringLiteral("\" ?")));
        // chopped(3) drops the closing quote, blank and question mark. The quoted to-do text is
        // compared without its seven-character prefix; an event is compared with its whole line.
        CHECK_SHOWS_LINE(question.mid(asks.size()).chopped(3), toDo ? whole[row].mid(7) : whole[row]);
        // Its own row went, the one that looks the same stayed.
        if (toDo) {
            // The chosen to-do is gone and the other three remain, its twin among them.
            QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM tblToDoList WHERE ID = ?"), {id.toLongLong()}), 0);
            QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM tblToDoList")), 3);
        } else {
            QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM tblEvents WHERE EventID = ?"), {id}), 0);
            // The twin event, which looks the same, is still stored.
            QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM tblEvents WHERE EventID = ?"), {eventIds[0]}), 1);
        }
        QCOMPARE(dlg.lstEvents->count(), whole.size() - 1);
    } else if (toDo) {
        // Editing a to-do opens no dialog here. It leaves a request to go to the to-do screen,
        // with the row's ID as a string.
        dlg.cmdEdit->click();
        QCOMPARE(FormRequest.toString(), QStringLiteral("GoToToDo"));
        QCOMPARE(PendingToDoID, id);
    } else {
        // The script catches the modal add-event dialog. It records FormMessage while the dialog
        // is open, then rejects it; the recorded text must be the second event's whole ID.
        ModalScript script;
        QString handed;
        script.then([&](QDialog& d) {
            handed = FormMessage;
            d.reject();
            return d.result();
        });
        dlg.cmdEdit->click();
        QCOMPARE(script.shown, QStringList{"frmAddEvent"});
        QCOMPARE(handed, id);
    }
}

void TestLongWindows::caregiverNamesShowTheirStart()
{
    TestEnv env;
    const QString one = LongText(QStringLiteral("Mom"), BoundedLength);
    const QString two = LongLine(QStringLiteral("Dad"), BoundedLength);
    // Gives both caregiver slots long names built by two helpers. The schedule row gives the day
    // caregiver 3 with a split time.
    Exec(QStringLiteral("UPDATE tblCGs SET CG1Name = ?, CG2Name = ?"), {one, two});
    Exec(QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES ('2026-12-18', 3, 45)"));
    Loaded l;
    l.select(Day);
    {
        frmEvents dlg(&l.w);
        QVERIFY(ShowAndPaint(dlg));
        // Item 0 and items 1 and 2, the two names, plus item 3, which is the stored caregiver
        // value.
        QCOMPARE(dlg.cboCaregivers->count(), 4);
        QCOMPARE(dlg.cboCaregivers->currentIndex(), 3);
        CHECK_SHOWS_LINE(dlg.cboCaregivers->itemText(1), one);
        CHECK_SHOWS_LINE(dlg.cboCaregivers->itemText(2), two);
        CHECK_SHOWS_LINE(dlg.lblCG1Name->text(), one);
        CHECK_SHOWS_LINE(dlg.lblCG2Name->text(), two);
        QCOMPARE(dlg.lblCG1Hours->text(), QStringLiteral("11 hr."));
        QVERIFY(dlg.fraSplit->isVisible());
        // The dialog, its OK button with it, stays within the screen.
        QVERIFY2(dlg.width() <= env.screen.size().width(), qPrintable(QString::number(dlg.width())));
    }
    // The same box and labels on the Journal screen.
    l.w.cmdMode_Click(frmMain::ModeJournal);
    l.w.JournalDateChange(Day);
    QCOMPARE(l.w.cboCGJournalCombo->currentIndex(), 3);
    CHECK_SHOWS_LINE(l.w.cboCGJournalCombo->itemText(1), one);
    CHECK_SHOWS_LINE(l.w.cboCGJournalCombo->itemText(2), two);
    CHECK_SHOWS_LINE(l.w.lblCG1Name->text(), one);
    CHECK_SHOWS_LINE(l.w.lblCG2Name->text(), two);
    // A pick still assigns the day by its item, and the names stay whole.
    emit l.w.cboCGJournalCombo->activated(2);
    QCOMPARE(Count(QStringLiteral("SELECT CG FROM tblCGSchedule WHERE date = '2026-12-18'")), 2);
    QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM tblCGs WHERE CG1Name = ? AND CG2Name = ?"), {one, two}), 1);
}

// Short names brought in with line breaks (restored, imported, or pasted into
// a box before it took a paste on one line): every place that draws them on
// one line shows their breaks as blanks, and the day's dialog is as high as
// for the names written with blanks.
void TestLongWindows::namesWithLineBreaksShowOnOneLine()
{
    // Indexed by the bool: [0] for names written with blanks, [1] for names with breaks.
    int heights[2] = {0, 0};
    for (const bool broken : {false, true}) {
        TestEnv env;
        env.screen.screenSize = QSize(1024, 768);
        // "Ann\r\nLee" must show as "Ann Lee", so a CR LF pair becomes one blank. "Bob\nKay\r"
        // must show as "Bob Kay ", so a lone LF or CR each becomes one blank; the written form
        // ends with a blank to match.
        Exec(QStringLiteral("UPDATE tblCGs SET CG1Name = ?, CG2Name = ?"),
             {broken ? QStringLiteral("Ann\r\nLee") : QStringLiteral("Ann Lee"),
              broken ? QStringLiteral("Bob\nKay\r") : QStringLiteral("Bob Kay ")});
        Exec(QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES ('2026-12-18', 3, 45)"));
        const QString category = broken ? QStringLiteral("Court\r\nfiling") : QStringLiteral("Court filing");
        Exec(QStringLiteral("INSERT INTO tblJournalCategories (CategoryName) VALUES (?)"), {category});
        Loaded l;
        l.select(Day);
        {
            frmEvents dlg(&l.w);
            QVERIFY(ShowAndPaint(dlg));
            QCOMPARE(dlg.cboCaregivers->itemText(1), QStringLiteral("Ann Lee"));
            QCOMPARE(dlg.cboCaregivers->itemText(2), QStringLiteral("Bob Kay "));
            QCOMPARE(dlg.lblCG1Name->text(), QStringLiteral("Ann Lee"));
            QCOMPARE(dlg.lblCG2Name->text(), QStringLiteral("Bob Kay "));
            heights[broken] = dlg.height();
            // The whole frame, title bar included, must fit the 768-pixel-high screen set above.
            QVERIFY2(dlg.frameGeometry().height() <= env.screen.size().height(), qPrintable(QString::number(dlg.height())));
        }
        // The shortcut menu built for the day lists the two caregiver names first.
        const ShortcutMenuCaptions menu = BuildShortcutMenuCaptions(Day);
        QCOMPARE(menu.options[0], QStringLiteral("Ann Lee"));
        QCOMPARE(menu.options[1], QStringLiteral("Bob Kay "));
        l.w.cmdMode_Click(frmMain::ModeJournal);
        l.w.JournalDateChange(Day);
        QCOMPARE(l.w.cboCGJournalCombo->itemText(1), QStringLiteral("Ann Lee"));
        QCOMPARE(l.w.lblCG1Name->text(), QStringLiteral("Ann Lee"));
        QCOMPARE(l.w.lblCG2Name->text(), QStringLiteral("Bob Kay "));
        // Set before the dialog is built, as the tests do for every dialog that reads it.
        FormMessage = QStringLiteral("IsNewEntry");
        frmAddEditJournal dlg(&l.w);
        QVERIFY(ShowAndPaint(dlg));
        // Items carry the stored name as data and the one-line form as text. Index 0 is excluded.
        const int court = dlg.cboJCategory->findData(category);
        QVERIFY(court > 0);
        QCOMPARE(dlg.cboJCategory->itemText(court), QStringLiteral("Court filing"));
        // The whole name is what an entry is filed under.
        dlg.cboJCategory->setCurrentIndex(court);
        QCOMPARE(dlg.ChosenCategory(), category);
        dlg.reject();
    }
    QCOMPARE(heights[true], heights[false]);
}

void TestLongWindows::remindersShowTheStartOfTheMessage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("message");   // what the reminder would show whole
    QTest::addColumn<QString>("title");
    const QString alarm = LongText(QStringLiteral("Alarm"), Big, QStringLiteral("[vbCrLf]"));
    QTest::newRow("free alarm") << "free" << alarm << alarm << "Kestrava Alarm";
    // Characters of two UTF-16 units each: the start is read by characters.
    const QString faces = QStringLiteral("😀").repeated(3 * ShownTextLimit);
    QTest::newRow("free alarm of pairs") << "free" << faces << faces << "Kestrava Alarm";
    const QString event = LongText(QStringLiteral("Swim && gym"), BoundedLength);
    QTest::newRow("event") << "event" << event << QString(event).replace(QStringLiteral("&&"), QStringLiteral("&"))
                           << "Kestrava Reminder";
    // Every "&&" shows as one "&": the start read must still fill the reminder.
    QTest::newRow("event of ampersands") << "event" << QStringLiteral("&&").repeated(ShownTextLimit + 3) + "!"
                                         << QStringLiteral("&").repeated(ShownTextLimit + 3) + "!"
                                         << "Kestrava Reminder";
    // Birthday and anniversary reminders put a label before the stored name.
    const QString name = LongText(QStringLiteral("Ann Lee"), 65535);
    QTest::newRow("birthday") << "birthday" << name << "Birthday: " + name << "Kestrava Reminder";
    QTest::newRow("anniversary") << "anniversary" << name << "Anniversary: " + name << "Kestrava Reminder";
}

void TestLongWindows::remindersShowTheStartOfTheMessage()
{
    QFETCH(QString, kind);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    QFETCH(QString, title);
    TestEnv env;
    const QString due = QStringLiteral("2026-12-14 09:00:00");
    // A free alarm has no event date, an event has one, and any other kind goes positionally into
    // tblBDAlarms or tblAVAlarms.
    if (kind == QLatin1String("free"))
        Exec(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, AlarmDateTime, AlarmYN, alarmonly) "
                            "VALUES ('A1', ?, ?, 1, 1)"),
             {stored, due});
    else if (kind == QLatin1String("event"))
        Exec(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, eventdate, AlarmDateTime, AlarmYN, alarmonly, "
                            "publicevent) VALUES ('E1', ?, '2026-12-14', ?, 1, 0, 1)"),
             {stored, due});
    else
        Exec(QStringLiteral("INSERT INTO %1 VALUES ('1', ?, 'December', '21', ?)")
                 .arg(kind == QLatin1String("birthday") ? QStringLiteral("tblBDAlarms") : QStringLiteral("tblAVAlarms")),
             {stored, due});
    // Without a message longer than the limit, the checks below could not tell a cut start from
    // the whole text.
    QVERIFY(message.size() > ShownTextLimit);

    // What the tick hands over is already the start.
    const QDateTime now = env.clock.now();
    // Free alarms and events are both read by DueEventAlarms.
    const std::vector<DueAlarm> read = kind == QLatin1String("birthday")      ? DueBirthdayAlarms(now)
                                       : kind == QLatin1String("anniversary") ? DueAnniversaryAlarms(now)
                                                                              : DueEventAlarms(now);
    QCOMPARE(read.size(), size_t(1));
    QCOMPARE(read.front().message, ShownStart(message));

    Loaded l;
    QString shown, caption;
    bool painted = false;
    ModalScript script;
    // dynamic_cast to a reference throws if some other dialog opens. The handler records what the
    // reminder shows, then presses Dismiss.
    script.then([&](QDialog& d) {
        auto& r = dynamic_cast<frmReminder&>(d);
        painted = ShowAndPaint(r);
        shown = r.lblMessage->text();
        caption = r.MyFrame1->Caption();
        r.cmdDismiss->click();
        return r.result();
    });
    // Calls the timer slot directly, so one tick reads the due alarm and opens its reminder.
    l.w.tmrAlarms_Timer();
    QCOMPARE(script.shown, QStringList{"frmReminder"});
    QVERIFY(painted);
    QCOMPARE(caption, title);
    CHECK_SHOWS_START(shown, message);
    QCOMPARE(shown, ShownStart(message));
    // The answer went to the row: dismissed.
    QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM qryEventAlarms")), 0);
    QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM tblEvents")), kind == QLatin1String("event") ? 1 : 0);
    // Neither birthday nor anniversary alarms keep a next time at or before the old due time.
    for (const char* table : {"tblBDAlarms", "tblAVAlarms"})
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM %1 WHERE nextalarmdatetime <= ?").arg(QLatin1String(table)),
                       {due}),
                 0);
}

void TestLongWindows::contactDialogShowsTheStartOfItsCaptionAndSavesEveryTextWhole_data()
{
    QTest::addColumn<bool>("phoneFormat");
    QTest::newRow("phone format on") << true;
    QTest::newRow("phone format off") << false;
}

void TestLongWindows::contactDialogShowsTheStartOfItsCaptionAndSavesEveryTextWhole()
{
    QFETCH(bool, phoneFormat);
    TestEnv env;
    // A global flag that the dialog reads. Both settings must keep every text whole.
    PhoneFormat = phoneFormat;
    const QStringList columns = {"firstname", "middlename", "lastname", "company", "streetaddress", "city", "State",
                                 "Zip", "country", "homephone", "workphone", "cellphone", "pager", "email"};
    QStringList texts;
    for (const QString& c : columns) texts << LongText(c, BoundedLength);
    const QString notes = LongText(QStringLiteral("Notes"), Big);
    QVariantList values;
    for (const QString& t : texts) values << t;
    values << notes;
    // Fourteen column placeholders plus one for the notes match the fifteen values.
    Exec(QStringLiteral("INSERT INTO tblAddressBook (%1, notes, birthday, anniversary) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1980-03-04', '2001-05-06')")
             .arg(columns.join(QStringLiteral(", "))),
         values);
    const qint64 id = LastId(QStringLiteral("tblAddressBook"));

    // The dialog is told to edit the contact whose ID it is given.
    FormMessage = QStringLiteral("EditAddress");
    frmAddressInfo2 dlg(nullptr, id);
    QVERIFY(ShowAndPaint(dlg));
    // The caption is a blank followed by last name, comma, first name and middle name, shown by
    // its start.
    QVERIFY(dlg.windowTitle().startsWith(QLatin1Char(' ')));
    CHECK_SHOWS_LINE(dlg.windowTitle().mid(1), texts[2] + QStringLiteral(", ") + texts[0] + " " + texts[1]);
    // The boxes hold the whole texts.
    const QList<QLineEdit*> boxes = {dlg.txtFirstName, dlg.txtMiddleName, dlg.txtLastName, dlg.txtCompany,
                                     nullptr,          dlg.txtCity,       dlg.txtState,    dlg.txtZip,
                                     dlg.txtCountry,   dlg.txtHomePhone,  dlg.txtWorkPhone, dlg.txtCellPhone,
                                     dlg.txtPager,     dlg.txtEmail};
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(boxes[i] ? boxes[i]->text() : StoredTextOf(dlg.txtStreetAddress), texts[i]);
    QCOMPARE(StoredTextOf(dlg.txtNotes), notes);

    dlg.cmdSave->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // After saving, FormMessage carries the whole last name.
    QCOMPARE(FormMessage, texts[2]);
    QStringList blobs;
    // Casting to BLOB compares the stored bytes with each text's UTF-8, so any change of
    // characters or length fails.
    for (const QString& c : columns) blobs << QStringLiteral("CAST(%1 AS BLOB)").arg(c);
    QSqlQuery q = PopRS(QStringLiteral("SELECT %1, CAST(notes AS BLOB), birthday, anniversary FROM tblAddressBook")
                            .arg(blobs.join(QStringLiteral(", "))));
    QVERIFY(q.next());
    for (int i = 0; i < columns.size(); ++i) QVERIFY2(q.value(i).toByteArray() == texts[i].toUtf8(), qPrintable(columns[i]));
    QVERIFY(q.value(columns.size()).toByteArray() == notes.toUtf8());
    // The dates are not touched by the save.
    QCOMPARE(q.value(columns.size() + 1).toString(), QStringLiteral("1980-03-04"));
    QCOMPARE(q.value(columns.size() + 2).toString(), QStringLiteral("2001-05-06"));
    QVERIFY(!q.next());
    // Sets the shared flag back on before the next row.
    PhoneFormat = true;
}

// Creates the application QtTest needs and runs every slot with its data rows.
QTEST_MAIN(TestLongWindows)
#include "tst_longwindows.moc"

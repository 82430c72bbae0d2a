// What is typed into a date field is what is stored: keys typed into the real
// date fields of the real dialogs, in a day-first locale (C, "d MMM yyyy") and a
// month-first one (en_US, "M/d/yyyy"), ended by Tab, Return or a click on OK,
// either store exactly the date the field shows or store nothing and say why.
#include "fakes.h"
#include "loadedmain.h"
#include "modalscript.h"

#include "alarms/frmAddEvent.h"
#include "alarms/frmEvents.h"
#include "alarms/frmShowAlarms.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/sharedstate.h"
#include "journal/frmAddEditExp.h"
#include "journal/frmAddEditJournal.h"
#include "journal/frmAddEditMiles.h"
#include "journal/frmJournalSearch.h"
#include "mainwindow/frmMain.h"
#include "records/frmAddItem.h"
#include "records/frmAddressInfo2.h"
#include "reports/RtfWriter.h"
#include "reports/frmRTFViewer.h"
#include "widgets/HoverButton.h"
#include "widgets/DateField.h"
#include "widgets/MonthView.h"
#include "widgets/OptionalDate.h"
#include "wizard/frmWizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <QtTest>
#include <functional>
#include <memory>

using namespace kv;
using namespace kv::test;

namespace {

// The field starts on this day in typedDateIsStored, and refused rows expect it back. Its month
// has only 28 days, so a whole date such as 31 March is accepted only if the text is read as one
// date, not day by day against the month on show.
const QDate JournalDay(2027, 2, 14); // a February: no 29th, 30th or 31st on show
// The wizard and marked-date tests expect fields to start on this day, and expense and mileage
// rows expect it to be stored after the dialog puts today in.
const QDate TestToday(2026, 12, 14); // the test clock's today

// How typing in a field is finished. End sends Tab or Return to the focus widget, or clicks the
// dialog's OK button.
enum Ending { Tab, Return, ClickOk };
// These values index kindNames in typedDateIsStored_data, so their order must match that array:
// journal, expense, mileage.
enum EntryKind { Journal, Expense, Mileage };

// Under this locale, typedDateIsStored expects ShortDateFormat() to give "d MMM yyyy".
QLocale DayFirst()
{
    return QLocale::c();
}
// Every scope guard here puts this locale back as the default. Tests that set no locale, such as
// the cancel and arrow-key tests, type month-first text because of it.
QLocale MonthFirst()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

// The text in the field's inner line edit. It can be unfinished typing that differs from date()
// until the field reads it.
QString Shown(QDateTimeEdit* f)
{
    return f->findChild<QLineEdit*>()->displayText();
}
// The held date written in the field's own locale and display format. Shown(f) == Held(f) is how
// the tests check that a field shows the date it holds again.
QString Held(QDateTimeEdit* f)
{
    return f->locale().toString(f->date(), f->displayFormat());
}

// Keys are sent to whatever widget has focus, so they reach the place a dialog moved focus to
// after a refusal or a Tab.
QWidget* Focus()
{
    return QApplication::focusWidget();
}

// Waits until the window is active, so key clicks and focus changes reach it. It returns false if
// activation times out, and callers wrap it in QVERIFY.
bool ShowActive(QWidget& d)
{
    d.show();
    return QTest::qWaitForWindowActive(&d);
}

// Dates of the rows of a table, in the order stored.
QList<QDate> StoredDates(const QString& sql)
{
    QList<QDate> out;
    // Each row's first column goes through DateFromDb, so the list compares directly with QDate
    // values.
    QSqlQuery q = PopRS(sql);
    while (q.next()) out << DateFromDb(q.value(0));
    return out;
}

// One of the three entry dialogs, its other fields filled as a save needs them.
struct Entry {
    // Owns the dialog. The date and ok pointers point into it, so they are valid only while this
    // is alive.
    std::unique_ptr<QDialog> dialog;
    QDateEdit* date = nullptr;
    QPushButton* ok = nullptr;
    QString sql; // the stored dates
};

// Builds one of the three entry dialogs. FormMessage is set to that dialog's mode string before
// its constructor runs, and the required text fields are filled so a save is not refused for them.
// The widget pointers are taken before the unique_ptr is moved into the Entry; moving the pointer
// leaves the dialog object where it was.
Entry OpenEntry(EntryKind kind, frmMain* main)
{
    Entry e;
    if (kind == Journal) {
        FormMessage = QStringLiteral("IsNewEntry");
        auto d = std::make_unique<frmAddEditJournal>(main);
        d->txtEntry->setPlainText(QStringLiteral("Met the teacher."));
        e.date = d->ccrpDTPEntryDate;
        e.ok = d->cmdOK;
        e.sql = QStringLiteral("SELECT JDate FROM tblJournal");
        e.dialog = std::move(d);
    } else if (kind == Expense) {
        FormMessage = QStringLiteral("Add");
        auto d = std::make_unique<frmAddEditExp>(main);
        d->txtExpDescription->setPlainText(QStringLiteral("Lunch"));
        d->txtExpAmount->setText(QStringLiteral("12.50"));
        e.date = d->dtpExpDate;
        e.ok = d->cmdOK;
        e.sql = QStringLiteral("SELECT expdate FROM tblExpenses");
        e.dialog = std::move(d);
    } else {
        FormMessage = QStringLiteral("Add");
        auto d = std::make_unique<frmAddEditMiles>(main);
        d->txtmEntryDescription->setPlainText(QStringLiteral("School run"));
        d->txtmEntryMiles->setText(QStringLiteral("12.5"));
        e.date = d->dtpmEntryDate;
        e.ok = d->cmdOK;
        e.sql = QStringLiteral("SELECT mentrydate FROM tblMileage");
        e.dialog = std::move(d);
    }
    return e;
}

// After TypeInto, focus is on the date field, so Tab and Return go to it. ClickOk clicks the
// button directly, which also takes focus away from the field.
void End(Ending ending, QPushButton* ok)
{
    if (ending == Tab)
        QTest::keyClick(Focus(), Qt::Key_Tab);
    else if (ending == Return)
        QTest::keyClick(Focus(), Qt::Key_Return);
    else
        QTest::mouseClick(ok, Qt::LeftButton);
}

// Only the start of each refusal. Longer messages go on after it (see
// everyDialogReadsItsDatesFirst), so the tests compare with startsWith.
QString RefusalOf(const QString& typed)
{
    return QStringLiteral("\"") + typed + QStringLiteral("\" is not a date");
}

// Opened from the Print Reports mode, in the locale that was the default when made.
struct ShownMain : LoadedMain {
    // The window is shown in Print Reports mode, so the report panels' date fields and preview
    // buttons are visible and clickable.
    ShownMain() { ShowIn(frmMain::ModePrintReports); }
};

// A modal step that notes the report viewer's text and closes it.
struct SeenViewer {
    QString text;
    // The closure captures this, so the SeenViewer must outlive the ModalScript that runs the
    // step.
    ModalScript::Step step()
    {
        return [this](QDialog& d) {
            // Any other modal dialog is closed in the same way but leaves text unchanged.
            if (auto* v = qobject_cast<frmRTFViewer*>(&d)) text = DocumentToPlainText(*v->rtbReport->document());
            // Rejecting closes the viewer so the modal loop returns. The returned int is the
            // result the step reports for that dialog.
            d.done(QDialog::Rejected);
            return int(QDialog::Rejected);
        };
    }
};

// Focus is given as if by Tab before the keys are sent. Callers then check that the field shows
// exactly the typed text, or rely on it doing so.
void TypeInto(QDateTimeEdit* field, const QString& typed)
{
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, typed);
}

} // namespace

// Each _data slot fills a table that QtTest runs its paired slot over, once per row.
class TestTypedDates : public QObject {
    Q_OBJECT
private slots:
    void readsTypedDates_data();
    void readsTypedDates();
    void typedDateIsStored_data();
    void typedDateIsStored();
    void cancelTakesNothingAndSaysNothing_data();
    void cancelTakesNothingAndSaysNothing();
    void everyDialogReadsItsDatesFirst_data();
    void everyDialogReadsItsDatesFirst();
    void reportDatesShowFourDigitYears();
    void reportsTakeDatesTypedWhole_data();
    void reportsTakeDatesTypedWhole();
    void wizardKeepsCalendarDays_data();
    void wizardKeepsCalendarDays();
    void wizardBackKeepsTypedDates_data();
    void wizardBackKeepsTypedDates();
    void storedMarkedDatesAreKept_data();
    void storedMarkedDatesAreKept();
    void markedDateTyped_data();
    void markedDateTyped();
    void markerDayByTheArrowKeys_data();
    void markerDayByTheArrowKeys();
};

// --- the reader --------------------------------------------------------------------------

void TestTypedDates::readsTypedDates_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("read");
    // named serves the day-first rows and us the month-first rows. Later rows pass their own
    // formats.
    const QString named = QStringLiteral("d MMM yyyy");
    const QString us = QStringLiteral("M/d/yyyy");
    const QLocale c = DayFirst();
    const QLocale en = MonthFirst();
    const QLocale de(QLocale::German, QLocale::Germany);
    // Day-first rows: the month may be a short or long name in any case, or a number.
    QTest::newRow("day first, short name") << c << named << "31 Mar 2027" << QDate(2027, 3, 31);
    QTest::newRow("day first, long name, any case") << c << named << "31 MARCH 2027" << QDate(2027, 3, 31);
    QTest::newRow("day first, month by number") << c << named << "31 3 2027" << QDate(2027, 3, 31);
    // A month name may be cut short ("sept"), and the parts may run together with no separators
    // ("5sep2027").
    QTest::newRow("day first, name begun") << c << named << "5 sept 2027" << QDate(2027, 9, 5);
    QTest::newRow("day first, no separators") << c << named << "5sep2027" << QDate(2027, 9, 5);
    // "ma" begins both March and May, so it names no month and the reader gives an invalid QDate.
    QTest::newRow("two letters name no month") << c << named << "5 ma 2027" << QDate();
    QTest::newRow("month first") << en << us << "3/31/2027" << QDate(2027, 3, 31);
    // Any separator, and spaces around the text, are accepted between the three parts.
    QTest::newRow("month first, other separators") << en << us << " 3-31.2027 " << QDate(2027, 3, 31);
    QTest::newRow("month first, month by name") << en << us << "Mar 31 2027" << QDate(2027, 3, 31);
    // Impossible days, month 13, years of other than four digits, the wrong number of parts, a
    // three-digit day and letters in a number all read as an invalid date.
    QTest::newRow("31 February") << en << us << "2/31/2027" << QDate();
    QTest::newRow("29 February, common year") << en << us << "2/29/2027" << QDate();
    QTest::newRow("month 13") << en << us << "13/1/2027" << QDate();
    QTest::newRow("two-digit year") << en << us << "1/1/96" << QDate();
    QTest::newRow("three-digit year") << en << us << "2/7/202" << QDate();
    QTest::newRow("five-digit year") << en << us << "2/7/20270" << QDate();
    QTest::newRow("a part missing") << en << us << "2/7" << QDate();
    QTest::newRow("a part too many") << en << us << "2/7/2027/1" << QDate();
    QTest::newRow("three-digit day") << en << us << "2/007/2027" << QDate();
    QTest::newRow("letters in the day") << en << us << "2/x/2027" << QDate();
    // An empty text reads as no date rather than as some default.
    QTest::newRow("nothing") << en << us << "" << QDate();
    // The order of the parts and the month names come from the locale and format given: German
    // dots and "März", and a year-first format.
    QTest::newRow("German, dots") << de << QStringLiteral("dd.MM.yyyy") << "31.03.2027" << QDate(2027, 3, 31);
    QTest::newRow("German, month name") << de << QStringLiteral("dd.MM.yyyy") << "31. März 2027" << QDate(2027, 3, 31);
    QTest::newRow("year first") << en << QStringLiteral("yyyy-MM-dd") << "2027-3-31" << QDate(2027, 3, 31);
    const QLocale bg(QLocale::Bulgarian, QLocale::Bulgaria);
    // Literal text quoted in the format, here after the year, is matched and skipped rather than
    // counted as a part.
    QTest::newRow("a word of the format after the year")
        << bg << QStringLiteral("d.MM.yyyy 'г'.") << QStringLiteral("31.03.2027 г.") << QDate(2027, 3, 31);
}

void TestTypedDates::readsTypedDates()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, format);
    QFETCH(QString, typed);
    QFETCH(QDate, read);
    // A refused text yields a default-built QDate, which compares equal to the invalid QDate in
    // the row.
    QCOMPARE(ReadTypedDate(typed, format, locale), read);
}

// --- the entry dialogs -------------------------------------------------------------------

void TestTypedDates::typedDateIsStored_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("ending");
    // startsWith is used because a message may go on after its first part.
    QTest::addColumn<QString>("message");  // the start of the one message expected; empty for none
    // False for Tab: Tab only leaves the field, so the date is stored by the later OK click.
    QTest::addColumn<bool>("savedAtOnce"); // the ending itself saved and closed the dialog
    QTest::addColumn<QDate>("stored");     // at once, or by a later click on OK

    // Indexed by the kind and ending values, in enum order.
    const QString kindNames[] = {"journal", "expense", "mileage"};
    const QString endingNames[] = {"Tab", "Return", "OK"};
    // These texts give month-first numeric dates even in the day-first rows.
    const QString expenseRange = QStringLiteral("Expense entries must have a date between 1/1/1950 and 12/31/2049.");
    const QString mileageRange =
        QStringLiteral("Mileage log entries must have a date between 1/1/1950 and 12/31/2049.");
    struct Texts {
        QString name;
        QLocale locale;
        // whole is a valid date past February's last day. unfinished has a three-digit year.
        // before and after lie one day outside 1950 to 2049, for example 2/28/1949 and 1/1/2050.
        QString whole, unfinished, before, after;
    };
    const Texts locales[] = {
        {"day first", DayFirst(), "31 Mar 2027", "7 Feb 202", "28 Feb 1949", "1 Jan 2050"},
        {"month first", MonthFirst(), "3/31/2027", "2/7/202", "2/28/1949", "1/1/2050"},
    };
    // 2 locales × 3 kinds × 3 endings, with 4 rows each (whole, unfinished, before, after): 72
    // rows.
    for (const Texts& t : locales) {
        for (int kind : {Journal, Expense, Mileage}) {
            for (int ending : {Tab, Return, ClickOk}) {
                // Row names are made unique by joining locale, kind, typed text and ending.
                const QString row = t.name + QStringLiteral(", ") + kindNames[kind] + QStringLiteral(", ");
                const QString end = QStringLiteral(" + ") + endingNames[ending];
                // A whole date over February: read whole, never day by day against the month on show.
                QTest::addRow("%s", qPrintable(row + t.whole + end))
                    << t.locale << kind << t.whole << ending << QString() << (ending != Tab) << QDate(2027, 3, 31);
                // An unfinished year: refused by name; the field shows the date it holds,
                // which a later OK stores.
                QTest::addRow("%s", qPrintable(row + t.unfinished + end))
                    << t.locale << kind << t.unfinished << ending << RefusalOf(t.unfinished) << false << JournalDay;
                for (const QString& outside : {t.before, t.after}) {
                    if (kind == Journal) {
                        // Outside the calendar's years: refused by the field.
                        QTest::addRow("%s", qPrintable(row + outside + end))
                            << t.locale << kind << outside << ending << RefusalOf(outside) << false << JournalDay;
                    } else {
                        // The dialog's own leave-check warns and puts today in; the
                        // dialog stays open and a later OK stores today.
                        QTest::addRow("%s", qPrintable(row + outside + end))
                            << t.locale << kind << outside << ending << (kind == Expense ? expenseRange : mileageRange)
                            << false << TestToday;
                    }
                }
            }
        }
    }
}

void TestTypedDates::typedDateIsStored()
{
    QFETCH(QLocale, locale);
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(int, ending);
    QFETCH(QString, message);
    QFETCH(bool, savedAtOnce);
    QFETCH(QDate, stored);
    // The test environment's prompter records the message texts, which are read back after each
    // step.
    TestEnv env;
    // The default locale is set before LoadedMain is made so the date fields take its format. The
    // guard restores month first even if a QCOMPARE returns early.
    QLocale::setDefault(locale);
    const auto back = qScopeGuard([] { QLocale::setDefault(MonthFirst()); });
    // Checks that the shared short format follows the default locale before any dialog is built.
    QCOMPARE(ShortDateFormat(), locale == DayFirst() ? QStringLiteral("d MMM yyyy") : QStringLiteral("M/d/yyyy"));
    LoadedMain l;
    // The calendar's selected day is JournalDay before the entry dialog opens, and the check below
    // confirms the new dialog's date field starts on it.
    l.w.ctCal->SetSelectedDate(JournalDay);
    l.w.cmdMode_Click(frmMain::ModeJournal);
    Entry e = OpenEntry(EntryKind(kind), &l.w);
    QVERIFY(ShowActive(*e.dialog));
    QCOMPARE(e.date->date(), JournalDay);

    TypeInto(e.date, typed);
    // The typed text must stand unchanged until the ending, so nothing is read or corrected key by
    // key.
    QCOMPARE(Shown(e.date), typed);
    End(Ending(ending), e.ok);

    // Taken once, right after the ending, so the check after the later OK click can tell whether
    // that click added any message.
    const QStringList messages = env.prompter.messageTexts();
    if (message.isEmpty()) {
        QCOMPARE(messages, QStringList());
    } else {
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith(message), qPrintable(messages.first()));
    }
    // Return or OK on a good date saves and closes at once, storing exactly one row.
    if (savedAtOnce) {
        QVERIFY(!e.dialog->isVisible());
        QCOMPARE(e.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(StoredDates(e.sql), QList<QDate>{stored});
        return;
    }
    // Nothing stored yet, the dialog open, and the field shows the date it holds.
    QVERIFY(e.dialog->isVisible());
    QCOMPARE(StoredDates(e.sql), QList<QDate>());
    // After a refusal, or a warning that put today in, the field shows its held date, not the
    // typed text.
    QCOMPARE(Shown(e.date), Held(e.date));
    QCOMPARE(e.date->date(), stored);
    // A later click on OK stores the date then shown.
    QTest::mouseClick(e.ok, Qt::LeftButton);
    QVERIFY(!e.dialog->isVisible());
    QCOMPARE(StoredDates(e.sql), QList<QDate>{stored});
    // The later OK must add no message of its own.
    QCOMPARE(env.prompter.messageTexts().size(), messages.size());
}

void TestTypedDates::cancelTakesNothingAndSaysNothing_data()
{
    // These rows use month-first text, matching the default locale, which this test does not
    // change.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::newRow("journal, unfinished year") << int(Journal) << "2/7/202";
    QTest::newRow("expense, unfinished year") << int(Expense) << "2/7/202";
    QTest::newRow("expense, 2050") << int(Expense) << "1/1/2050";
    QTest::newRow("mileage, 1949") << int(Mileage) << "2/28/1949";
}

// Whatever was typed, a click on Cancel closes the dialog without a word and
// stores nothing.
void TestTypedDates::cancelTakesNothingAndSaysNothing()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    TestEnv env;
    LoadedMain l;
    Entry e = OpenEntry(EntryKind(kind), &l.w);
    QVERIFY(ShowActive(*e.dialog));
    TypeInto(e.date, typed);
    // Entry has no Cancel pointer, so the button is found by object name. The QVERIFY fails the
    // row if it is not there.
    auto* cancel = e.dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    // No refusal, range warning or other message, even for text that OK would refuse.
    QCOMPARE(env.prompter.messageTexts(), QStringList());
    QVERIFY(!e.dialog->isVisible());
    QCOMPARE(e.dialog->result(), int(QDialog::Rejected));
    QCOMPARE(StoredDates(e.sql), QList<QDate>());
}

// Each dialog that reads date fields reads what they show first: an unfinished
// year typed and then a click on the button is refused, and nothing is stored.
namespace {

struct DateDialog {
    std::unique_ptr<QDialog> dialog;
    QDateEdit* date = nullptr;
    // The button whose click must read the field before doing anything. It is a save in most
    // dialogs, and a navigation or search button in others.
    QAbstractButton* button = nullptr;
    QString table; // rows that the button would add; empty where it stores nothing
};

using MakeDateDialog = std::function<DateDialog(frmMain*)>;

// Each factory builds its dialog only when called. The data slot and the test both call this
// function, so row i names the same factory each time.
QList<std::pair<const char*, MakeDateDialog>> DateDialogs()
{
    auto entry = [](EntryKind kind) {
        return [kind](frmMain* m) {
            Entry e = OpenEntry(kind, m);
            // The same tables that OpenEntry's sql queries.
            const QString table = kind == Journal ? "tblJournal" : kind == Expense ? "tblExpenses" : "tblMileage";
            return DateDialog{std::move(e.dialog), e.date, e.ok, table};
        };
    };
    auto event = [](bool reminder) {
        return [reminder](frmMain*) {
            // The event dialog starts on TestToday. With reminder true, the alarm box is ticked
            // first and the alarm date field is the one tested.
            auto d = std::make_unique<frmAddEvent>(TestToday);
            d->txtEventDescription->setText(QStringLiteral("Dentist"));
            if (reminder) d->chkAlarm->click();
            QDateEdit* date = reminder ? d->dtpAlarmDate : d->dtpEventDate;
            QAbstractButton* b = d->cmdSave;
            return DateDialog{std::move(d), date, b, QStringLiteral("tblEvents")};
        };
    };
    return {
        {"journal entry", entry(Journal)},
        {"expense", entry(Expense)},
        {"mileage", entry(Mileage)},
        {"event", event(false)},
        {"event reminder", event(true)},
        {"free alarm",
         [](frmMain*) {
             auto d = std::make_unique<frmSetAlarm>();
             d->txtAlarmMessage->setPlainText(QStringLiteral("Call the school"));
             QDateEdit* date = d->dtpAlarmDate;
             QAbstractButton* b = d->cmdSet;
             return DateDialog{std::move(d), date, b, QStringLiteral("tblEvents")};
         }},
        {"to-do item",
         [](frmMain*) {
             auto d = std::make_unique<frmAddItem>();
             d->txtName->setText(QStringLiteral("Dentist"));
             // Ticking the box gives the OptionalDate a date, and its inner editor is the field
             // typed into.
             d->dtpDueDate->checkBox()->click();
             QDateEdit* date = d->dtpDueDate->editor();
             QAbstractButton* b = d->cmdOK;
             return DateDialog{std::move(d), date, b, QStringLiteral("tblToDoList")};
         }},
        {"contact birthday",
         [](frmMain*) {
             auto d = std::make_unique<frmAddressInfo2>();
             d->txtFirstName->setText(QStringLiteral("Ann"));
             d->dtpBirthday->checkBox()->click();
             QDateEdit* date = d->dtpBirthday->editor();
             QAbstractButton* b = d->cmdSave;
             return DateDialog{std::move(d), date, b, QStringLiteral("tblAddressBook")};
         }},
        {"daily events, new event",
         [](frmMain* m) {
             // Both daily-events rows use the same dialog with different buttons. Neither stores a
             // row, so the table is left empty.
             auto d = std::make_unique<frmEvents>(m);
             QDateEdit* date = d->dtpCurrentDate;
             QAbstractButton* b = d->cmdNew;
             return DateDialog{std::move(d), date, b, QString()};
         }},
        {"daily events, next day",
         [](frmMain* m) {
             auto d = std::make_unique<frmEvents>(m);
             QDateEdit* date = d->dtpCurrentDate;
             QAbstractButton* b = d->cmdTomorrow;
             return DateDialog{std::move(d), date, b, QString()};
         }},
        {"search criteria",
         [](frmMain*) {
             auto d = std::make_unique<frmCriteria>();
             d->txtTarget->setText(QStringLiteral("teacher"));
             // Choosing the selected-dates option makes the search use the From field that is
             // typed into.
             d->optSearchSelectedDates->click();
             QDateEdit* date = d->dtpFromDate;
             QAbstractButton* b = d->cmdStartSearch;
             return DateDialog{std::move(d), date, b, QString()};
         }},
    };
}

} // namespace

void TestTypedDates::everyDialogReadsItsDatesFirst_data()
{
    QTest::addColumn<int>("index");
    const auto dialogs = DateDialogs();
    // Each row holds only the index into DateDialogs(), named by the first member of its pair.
    for (int i = 0; i < dialogs.size(); ++i) QTest::newRow(dialogs[i].first) << i;
}

void TestTypedDates::everyDialogReadsItsDatesFirst()
{
    QFETCH(int, index);
    TestEnv env;
    // script.shown records which modal dialogs open. None may open when the typed date is refused.
    ModalScript script;
    LoadedMain l;
    DateDialog d = DateDialogs()[index].second(&l.w);
    QVERIFY(ShowActive(*d.dialog));
    // The row count is taken before the click, so the check below needs no empty table.
    const int rows = d.table.isEmpty() ? 0 : RowCount(d.table);
    const QDate held = d.date->date();
    // A three-digit year, so every dialog must refuse this text however its own range checks would
    // judge a full date.
    TypeInto(d.date, QStringLiteral("12/18/202"));
    QTest::mouseClick(d.button, Qt::LeftButton);
    QCOMPARE(env.prompter.messageTexts().size(), 1);
    QVERIFY2(env.prompter.messageTexts().first().startsWith(RefusalOf(QStringLiteral("12/18/202"))),
             qPrintable(env.prompter.messageTexts().first()));
    QVERIFY(d.dialog->isVisible());
    // 0 is QDialog::Rejected, the value result() has when the dialog was never accepted or closed.
    QCOMPARE(d.dialog->result(), 0);
    if (!d.table.isEmpty()) QCOMPARE(RowCount(d.table), rows);
    QCOMPARE(script.shown, QStringList());
    QCOMPARE(d.date->date(), held);
    QCOMPARE(Shown(d.date), Held(d.date));
    // The message shows the form wanted with the date the field holds again.
    QCOMPARE(env.prompter.messageTexts().first(),
             QStringLiteral("\"12/18/202\" is not a date.\nPlease type a date as in %1, with all four digits of the "
                            "year.")
                 .arg(Held(d.date)));
}

// --- the Print Reports panels ------------------------------------------------------------

void TestTypedDates::reportDatesShowFourDigitYears()
{
    TestEnv env;
    ShownMain l;
    // The report ranges start one month before TestToday and end on it, shown in the default
    // month-first format.
    const QList<std::pair<QDateEdit*, QString>> fields = {{l.w.ccrpDtpBegReport, "11/14/2026"},
                                                          {l.w.ccrpDtpEndReport, "12/14/2026"},
                                                          {l.w.ccrpPTRepBegin, "11/14/2026"},
                                                          {l.w.ccrpPTRepEnd, "12/14/2026"}};
    for (const auto& [field, shown] : fields) {
        QCOMPARE(field->displayFormat(), ShortDateFormat());
        QCOMPARE(Shown(field), shown);
        // Both report panels use the same 1950 to 2049 range as the entry dialogs.
        QCOMPARE(field->minimumDate(), QDate(1950, 1, 1));
        QCOMPARE(field->maximumDate(), QDate(2049, 12, 31));
    }
}

void TestTypedDates::reportsTakeDatesTypedWhole_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("journal"); // the Journal Reports panel, else the parenting-time one
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("report"); // a line the report holds; empty when refused
    // 4 rows per panel, 8 in all. The last two have a From that is refused: a two-digit year and a
    // 1949 date.
    for (bool journal : {false, true}) {
        const char* panel = journal ? "journal" : "parenting time";
        // The line the report text must contain for the accepted rows.
        const QString usRange = QStringLiteral("12/31/1999 - 1/1/2000");
        const QString cRange = QStringLiteral("31 Dec 1999 - 1 Jan 2000");
        QTest::addRow("%s, month first", panel) << MonthFirst() << journal << "12/31/1999" << "1/1/2000" << usRange;
        QTest::addRow("%s, day first", panel) << DayFirst() << journal << "31 Dec 1999" << "1 Jan 2000" << cRange;
        QTest::addRow("%s, two-digit year", panel) << MonthFirst() << journal << "1/1/96" << "1/1/2000" << QString();
        QTest::addRow("%s, 1949", panel) << MonthFirst() << journal << "12/31/1949" << "1/1/2000" << QString();
    }
}

// The From and To typed, then a click on Preview/Print: the report covers the
// dates typed, or nothing runs and the message names what was typed.
void TestTypedDates::reportsTakeDatesTypedWhole()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, journal);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, report);
    TestEnv env;
    // One journal entry on the first day of the range gives the journal report a line to look for.
    QVERIFY(WriteData(QStringLiteral("test"), [](Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES ('1999-12-31', 'General', "
                              "'The last day of the century.')"));
    }));
    // Set before ShownMain, whose fields keep the locale that is the default when they are made.
    QLocale::setDefault(locale);
    const auto back = qScopeGuard([] { QLocale::setDefault(MonthFirst()); });
    ShownMain l;
    ModalScript script;
    SeenViewer seen;
    // The first modal dialog to open, expected to be the viewer, is recorded by seen and closed.
    script.then(seen.step());
    QDateEdit* first = journal ? l.w.ccrpDtpBegReport : l.w.ccrpPTRepBegin;
    QDateEdit* last = journal ? l.w.ccrpDtpEndReport : l.w.ccrpPTRepEnd;
    // To is typed first, so when Preview is clicked From still holds its typed keys and has the
    // focus.
    TypeInto(last, to);
    TypeInto(first, from);
    QWidget* preview = journal ? l.w.cmdPreviewJournalRep : l.w.cmdPreviewPTRep;
    QTest::mouseClick(preview, Qt::LeftButton);
    if (report.isEmpty()) {
        QCOMPARE(script.shown, QStringList());
        QCOMPARE(env.prompter.messageTexts().size(), 1);
        QVERIFY2(env.prompter.messageTexts().first().startsWith(RefusalOf(from)),
                 qPrintable(env.prompter.messageTexts().first()));
        // After a refusal the From field shows its held date again.
        QCOMPARE(Shown(first), Held(first));
        return;
    }
    QCOMPARE(env.prompter.messageTexts(), QStringList());
    QCOMPARE(script.shown, QStringList{QStringLiteral("frmRTFViewer")});
    // Both fields now hold the typed dates, whichever locale they were typed in.
    QCOMPARE(first->date(), QDate(1999, 12, 31));
    QCOMPARE(last->date(), QDate(2000, 1, 1));
    QVERIFY2(seen.text.contains(report), qPrintable(seen.text));
    // Only the journal panel's report lists entries, so only it must hold the entry's text.
    if (journal) QVERIFY(seen.text.contains(QStringLiteral("The last day of the century.")));
}

// --- the schedule wizard -----------------------------------------------------------------

void TestTypedDates::wizardKeepsCalendarDays_data()
{
    QTest::addColumn<bool>("erase"); // page 17, else page 14
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    // 1949 and an unfinished year are refused, and 1950 is taken. The erase page has no
    // unfinished-year row.
    QTest::newRow("schedule from 1949") << false << "2/28/1949" << false;
    QTest::newRow("schedule from 1950") << false << "2/28/1950" << true;
    QTest::newRow("schedule from an unfinished year") << false << "2/28/195" << false;
    QTest::newRow("erase from 1949") << true << "2/28/1949" << false;
    QTest::newRow("erase from 1950") << true << "2/28/1950" << true;
}

void TestTypedDates::wizardKeepsCalendarDays()
{
    QFETCH(bool, erase);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    TestEnv env;
    // FormMessage is set before the wizard is built.
    FormMessage = QStringLiteral("0");
    frmWizard w;
    QVERIFY(ShowActive(w));
    if (erase) {
        w.optClearSchedule->click();
        w.cmdNext->click(); // 0 -> 17
    } else {
        w.cmdNext->click(); // 0 -> 3
        w.lstNamedSchedules->setCurrentRow(7); // switch every week
        w.cmdNext->click(); // -> 9
        w.cmdNext->click(); // -> 14
    }
    const int page = erase ? 17 : 14;
    // Guards the page numbers the clicks above rely on.
    QCOMPARE(w.pageInView(), page);
    QDateEdit* field = erase ? w.dtpClearStartDate : w.dtpFirstScheduleDay;
    TypeInto(field, typed);
    // The erase page ends with Finish, and the schedule page goes on with Next.
    QTest::mouseClick(erase ? w.cmdFinish : w.cmdNext, Qt::LeftButton);
    const QStringList messages = env.prompter.messageTexts();
    if (!taken) {
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith(RefusalOf(typed)), qPrintable(messages.first()));
        // Only the out-of-range rows are checked word for word. The unfinished-year row checks
        // just the start of the message.
        if (typed.endsWith(QLatin1String("1949")))
            QCOMPARE(messages.first(), RefusalOf(typed) + QStringLiteral(" from 1/1/1950 to 12/31/2049.\nPlease type "
                                                                         "a date in that range."));
        QCOMPARE(w.pageInView(), page);
        // After a refusal the field holds TestToday again, not a date built from the typed keys.
        QCOMPARE(field->date(), TestToday);
        QVERIFY(w.isVisible());
        return;
    }
    QCOMPARE(field->date(), QDate(1950, 2, 28));
    if (erase) {
        // The confirmation names the date typed.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(QStringLiteral("from 2/28/1950 to 12/14/2027.")),
                 qPrintable(messages.first()));
    } else {
        QCOMPARE(messages, QStringList());
        // Next went on to page 15 and copied the date into FirstScheduleDay.
        QCOMPARE(w.pageInView(), 15);
        QCOMPARE(w.FirstScheduleDay, QDate(1950, 2, 28));
    }
}

void TestTypedDates::wizardBackKeepsTypedDates_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("kept"); // invalid when refused
    // en_GB reads numbers day first, so "10/01/2026" and en_US "1/10/2026" both stand for 10
    // January 2026.
    const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
    // 4 fields × 4 rows: two accepted, one out of range and one unfinished year.
    for (const char* field : {"dtpFirstScheduleDay", "dtpLastScheduleDay", "dtpClearStartDate", "dtpClearEndDate"}) {
        QTest::addRow("en_GB, %s", field) << gb << field << "10/01/2026" << QDate(2026, 1, 10);
        QTest::addRow("en_US, %s", field) << MonthFirst() << field << "1/10/2026" << QDate(2026, 1, 10);
        QTest::addRow("en_GB, %s, 1949", field) << gb << field << "10/01/1949" << QDate();
        QTest::addRow("en_US, %s, unfinished year", field) << MonthFirst() << field << "1/10/202" << QDate();
    }
}

// A date typed on the range page and left by "< Back" is kept as typed (Next
// shows it again), or refused there with the field's message, as Next does.
void TestTypedDates::wizardBackKeepsTypedDates()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QDate, kept);
    TestEnv env;
    QLocale::setDefault(locale);
    const auto back = qScopeGuard([] { QLocale::setDefault(MonthFirst()); });
    FormMessage = QStringLiteral("0");
    frmWizard w;
    QVERIFY(ShowActive(w));
    // The two dtpClear fields sit on the erase page (17), and the other two on the schedule page
    // (14).
    const bool erase = field.startsWith(QLatin1String("dtpClear"));
    if (erase) {
        w.optClearSchedule->click();
        QTest::mouseClick(w.cmdNext, Qt::LeftButton); // 0 -> 17
    } else {
        w.lstNamedSchedules->setCurrentRow(7); // switch every week
        // The list row is chosen while page 0 is showing, and three Next clicks reach page 14.
        for (int i = 0; i < 3; ++i) QTest::mouseClick(w.cmdNext, Qt::LeftButton); // 0 -> 3 -> 9 -> 14
    }
    const int page = erase ? 17 : 14;
    QCOMPARE(w.pageInView(), page);
    // Maps the row's field name to the widget on that page.
    QDateEdit* date = field == QLatin1String("dtpFirstScheduleDay") ? w.dtpFirstScheduleDay
                      : field == QLatin1String("dtpLastScheduleDay") ? w.dtpLastScheduleDay
                      : field == QLatin1String("dtpClearStartDate")  ? w.dtpClearStartDate
                                                                     : w.dtpClearEndDate;
    const QDate held = date->date();
    TypeInto(date, typed);
    QCOMPARE(Shown(date), typed);
    // Back is clicked while the typed keys are still in the field, unread.
    QTest::mouseClick(w.cmdBack, Qt::LeftButton);
    if (!kept.isValid()) {
        const QStringList messages = env.prompter.messageTexts();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith(RefusalOf(typed)), qPrintable(messages.first()));
        QCOMPARE(w.pageInView(), page);
        // A refusal by Back leaves the wizard on the page, and the field holds and shows its old
        // date.
        QCOMPARE(date->date(), held);
        QCOMPARE(Shown(date), Held(date));
        return;
    }
    QCOMPARE(env.prompter.messageTexts(), QStringList());
    // Back from 17 goes to page 0, and from 14 to page 9.
    QCOMPARE(w.pageInView(), erase ? 0 : 9);
    // Going forward again shows the field, which must hold the typed date, with no message from
    // either click.
    QTest::mouseClick(w.cmdNext, Qt::LeftButton);
    QCOMPARE(w.pageInView(), page);
    QCOMPARE(date->date(), kept);
    QCOMPARE(Shown(date), Held(date));
    QCOMPARE(env.prompter.messageTexts(), QStringList());
}

// --- the to-do item's due date and the contact's birthday and anniversary ---------------

namespace {

// The date fields whose data files keep 1 Jan 2099 for "no date".
enum MarkedField { DueDate, Birthday, Anniversary };

// The exact refusal texts that markedDateTyped and markerDayByTheArrowKeys compare whole.
// Anniversary breaks out of the switch so that every path reaches a return.
QString MarkerRefusal(MarkedField field, const QString& typed)
{
    switch (field) {
    case DueDate:
        return QStringLiteral("\"") + typed +
               QStringLiteral("\" cannot be a due date: that day marks an item with no due date.\nPlease give another "
                              "date, or untick the box for no due date.");
    case Birthday:
        return QStringLiteral("\"") + typed +
               QStringLiteral("\" cannot be a birthday: that day marks a contact with no birthday.\nPlease give "
                              "another date, or untick the box for no birthday.");
    case Anniversary: break;
    }
    return QStringLiteral("\"") + typed +
           QStringLiteral("\" cannot be an anniversary: that day marks a contact with no anniversary.\nPlease give "
                          "another date, or untick the box for no anniversary.");
}

// The to-do items' due dates, or each contact's birthday and anniversary
// ("NULL" for none), as stored.
QStringList StoredMarkedDates(MarkedField field)
{
    // Values are read as raw text in ID order, so the tests compare them with the ISO text that
    // AddMarked wrote.
    QStringList out;
    if (field == DueDate) {
        QSqlQuery q = PopRS(QStringLiteral("SELECT duedate FROM tblToDoList ORDER BY ID"));
        while (q.next()) out << q.value(0).toString();
        return out;
    }
    QSqlQuery q = PopRS(QStringLiteral("SELECT birthday, anniversary FROM tblAddressBook ORDER BY ID"));
    // A contact row reads "birthday|anniversary", with NULL where a date is unset, for example
    // "2099-06-01|NULL".
    auto text = [](const QVariant& v) { return v.isNull() ? QStringLiteral("NULL") : v.toString(); };
    while (q.next()) out << text(q.value(0)) + QLatin1Char('|') + text(q.value(1));
    return out;
}

// What StoredMarkedDates gives for one new item or contact with stored in field.
QStringList OneStored(MarkedField field, const QString& stored)
{
    // A new contact gets only the tested date, so the other one is NULL. Birthday with
    // "2150-03-04" gives "2150-03-04|NULL".
    switch (field) {
    case DueDate: return {stored};
    case Birthday: return {stored + QStringLiteral("|NULL")};
    case Anniversary: break;
    }
    return {QStringLiteral("NULL|") + stored};
}

// The to-do dialog or the contact dialog, for a new record or for the stored
// record id.
struct MarkedDialog {
    std::unique_ptr<QDialog> dialog;
    OptionalDate* picker = nullptr;
    QList<OptionalDate*> pickers; // every date of the dialog that keeps the marker
    QPushButton* ok = nullptr;
    QLineEdit* name = nullptr; // the box a new record's name goes into
    QString nameText;

    // id -1 opens the dialog for a new record with an empty FormMessage. Any id of 0 or more sets
    // the edit mode string and opens that record.
    explicit MarkedDialog(MarkedField field, qint64 id = -1)
    {
        if (field == DueDate) {
            FormMessage = id >= 0 ? QStringLiteral("EditItem") : QString();
            auto d = std::make_unique<frmAddItem>(nullptr, id);
            picker = d->dtpDueDate;
            pickers = {d->dtpDueDate};
            ok = d->cmdOK;
            name = d->txtName;
            nameText = QStringLiteral("Renew the passport");
            dialog = std::move(d);
        } else {
            FormMessage = id >= 0 ? QStringLiteral("EditAddress") : QString();
            auto d = std::make_unique<frmAddressInfo2>(nullptr, id);
            // picker is the one date under test. pickers holds both contact dates so
            // storedMarkedDatesAreKept can check each.
            picker = field == Birthday ? d->dtpBirthday : d->dtpAnniversary;
            pickers = {d->dtpBirthday, d->dtpAnniversary};
            ok = d->cmdSave;
            name = d->txtLastName;
            nameText = QStringLiteral("Lee");
            dialog = std::move(d);
        }
    }
    // Shown and active, a new record named as a save needs it.
    bool ShowNamed()
    {
        if (!ShowActive(*dialog)) return false;
        // The name is typed only when the box is empty, as it is for a new record.
        if (name->text().isEmpty()) QTest::keyClicks(name, nameText);
        return true;
    }
};

// One to-do item due on stored, or one contact with stored as both dates (the
// text as the data file holds it); its ID.
qint64 AddMarked(MarkedField field, const QString& stored)
{
    // QVERIFY returns from the function it is in, so it runs inside an immediately called lambda.
    // On failure the row is marked failed and this function still returns id, left at -1.
    qint64 id = -1;
    [&] {
        QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& w) {
            if (field == DueDate)
                w.exec(QStringLiteral("INSERT INTO tblToDoList (Name, duedate) VALUES ('Renew the passport', ?)"),
                       {stored});
            else
                w.exec(QStringLiteral("INSERT INTO tblAddressBook (firstname, lastname, birthday, anniversary) "
                                      "VALUES ('Ann', 'Lee', ?, ?)"),
                       {stored, stored});
            // Taken inside the write, before the writer goes away.
            id = w.lastInsertId();
        }));
    }();
    return id;
}

} // namespace

void TestTypedDates::storedMarkedDatesAreKept_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("field"); // the due date, or the contact's two dates at once
    QTest::addColumn<QString>("stored");
    // 2 locales × (12 dates × 2 + 1 marker row): 50 rows.
    for (const auto& [name, locale] : {std::pair{"day first", DayFirst()}, std::pair{"month first", MonthFirst()}}) {
        // A first-edition import copies any date; a restored file may hold any.
        for (const char* date : {"2099-06-01", "2150-03-04", "1700-05-01", "9999-06-01", "0100-01-01", "9999-12-31",
                                 "1752-09-13", "1753-01-01", "9998-12-31", "2098-12-31", "0400-02-29", "2026-12-14"}) {
            QTest::addRow("to-do item, %s, %s", name, date) << locale << int(DueDate) << QString::fromLatin1(date);
            // The contact row stores the date as both birthday and anniversary, so one row covers
            // both fields.
            QTest::addRow("contact, %s, %s", name, date) << locale << int(Birthday) << QString::fromLatin1(date);
        }
        // An item's no-date marker shows no date and stays.
        QTest::addRow("to-do item, %s, 2099-01-01", name) << locale << int(DueDate) << QStringLiteral("2099-01-01");
    }
}

// A to-do item or a contact opened for an edit shows its stored dates, and OK or
// Save with nothing changed stores the same dates back.
void TestTypedDates::storedMarkedDatesAreKept()
{
    QFETCH(QLocale, locale);
    QFETCH(int, field);
    QFETCH(QString, stored);
    TestEnv env;
    QLocale::setDefault(locale);
    const auto back = qScopeGuard([] { QLocale::setDefault(MonthFirst()); });
    const MarkedField f = MarkedField(field);
    MarkedDialog d(f, AddMarked(f, stored));
    QVERIFY(ShowActive(*d.dialog));
    // The row's ISO text is parsed the same way for every locale. 2099-01-01 is the marker case.
    const QDate date = QDate::fromString(stored, Qt::ISODate);
    for (OptionalDate* picker : d.pickers) {
        // A field holding the marker shows no date, and its box stays unticked.
        if (date == QDate(2099, 1, 1)) {
            QVERIFY(!picker->hasDate());
            continue;
        }
        QVERIFY(picker->hasDate());
        QCOMPARE(picker->editor()->date(), date);
        // A stored date shows in the locale's short format, for any year the data holds.
        QCOMPARE(Shown(picker->editor()), locale.toString(date, ShortDateFormat()));
    }
    QTest::mouseClick(d.ok, Qt::LeftButton);
    QCOMPARE(env.prompter.messageTexts(), QStringList());
    QVERIFY(!d.dialog->isVisible());
    // Unchanged fields must write back the same text. A contact writes both its dates back.
    QCOMPARE(StoredMarkedDates(f), QStringList{f == DueDate ? stored : stored + QLatin1Char('|') + stored});
}

void TestTypedDates::markedDateTyped_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("ending");
    QTest::addColumn<QString>("stored"); // empty when refused
    // 3 fields × 9 dates × 3 endings × 2 locales: 162 rows.
    const char* const fieldNames[] = {"due date", "birthday", "anniversary"};
    const char* const endingNames[] = {"Tab", "Return", "OK"};
    struct Typed {
        const char* dayFirst;
        const char* monthFirst;
        const char* stored;
    };
    // An empty stored value marks the one date that must be refused. The days on each side of it
    // and dates far from the 1950 to 2049 range are all stored.
    const Typed dates[] = {
        {"1 Jan 2099", "1/1/2099", ""}, // the no-date marker
        {"1 Jun 2099", "6/1/2099", "2099-06-01"},
        {"31 Dec 2098", "12/31/2098", "2098-12-31"},
        {"2 Jan 2099", "1/2/2099", "2099-01-02"},
        {"4 Mar 2150", "3/4/2150", "2150-03-04"},
        {"1 Jan 1700", "1/1/1700", "1700-01-01"},
        {"31 Dec 9999", "12/31/9999", "9999-12-31"},
        {"1 Jan 0100", "1/1/0100", "0100-01-01"},
        {"29 Feb 0400", "2/29/0400", "0400-02-29"},
    };
    for (int field : {DueDate, Birthday, Anniversary}) {
        for (const Typed& t : dates) {
            for (int ending : {Tab, Return, ClickOk}) {
                QTest::addRow("%s, day first, %s + %s", fieldNames[field], t.dayFirst, endingNames[ending])
                    << DayFirst() << field << QString::fromLatin1(t.dayFirst) << ending
                    << QString::fromLatin1(t.stored);
                QTest::addRow("%s, month first, %s + %s", fieldNames[field], t.monthFirst, endingNames[ending])
                    << MonthFirst() << field << QString::fromLatin1(t.monthFirst) << ending
                    << QString::fromLatin1(t.stored);
            }
        }
    }
}

// Every day the field can show is a due date, birthday or anniversary but the
// one that stands for none: that one is refused by name, the field shows the
// date it held again, and nothing is stored.
void TestTypedDates::markedDateTyped()
{
    QFETCH(QLocale, locale);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(int, ending);
    QFETCH(QString, stored);
    TestEnv env;
    QLocale::setDefault(locale);
    const auto back = qScopeGuard([] { QLocale::setDefault(MonthFirst()); });
    const MarkedField f = MarkedField(field);
    MarkedDialog d(f);
    QVERIFY(d.ShowNamed());
    // Ticking the box gives the editor a date, checked below to be TestToday, before the keys are
    // typed.
    QTest::mouseClick(d.picker->checkBox(), Qt::LeftButton);
    QDateEdit* date = d.picker->editor();
    QCOMPARE(date->date(), TestToday);
    TypeInto(date, typed);
    QCOMPARE(Shown(date), typed);
    End(Ending(ending), d.ok);
    if (stored.isEmpty()) {
        QCOMPARE(env.prompter.messageTexts(), QStringList{MarkerRefusal(f, typed)});
        QVERIFY(d.dialog->isVisible());
        // After the refusal, focus is back on the date field so the user can type again.
        QCOMPARE(Focus(), date);
        QCOMPARE(date->date(), TestToday);
        QCOMPARE(Shown(date), Held(date));
        QCOMPARE(StoredMarkedDates(f), QStringList());
        return;
    }
    // Tab only leaves the field, so OK is clicked to save. Return and OK save at once.
    if (ending == Tab) QTest::mouseClick(d.ok, Qt::LeftButton);
    QCOMPARE(env.prompter.messageTexts(), QStringList());
    QVERIFY(!d.dialog->isVisible());
    QCOMPARE(StoredMarkedDates(f), OneStored(f, stored));
}

void TestTypedDates::markerDayByTheArrowKeys_data()
{
    QTest::addColumn<int>("field");
    QTest::newRow("due date") << int(DueDate);
    QTest::newRow("birthday") << int(Birthday);
    QTest::newRow("anniversary") << int(Anniversary);
}

// The no-date marker reached without typing it (the Up key on the year) is
// refused by OK or Save as well: the record is not stored as having no such date.
void TestTypedDates::markerDayByTheArrowKeys()
{
    QFETCH(int, field);
    TestEnv env;
    const MarkedField f = MarkedField(field);
    MarkedDialog d(f);
    QVERIFY(d.ShowNamed());
    QTest::mouseClick(d.picker->checkBox(), Qt::LeftButton);
    QDateEdit* date = d.picker->editor();
    // Month-first text, read in the default locale this test leaves unchanged.
    TypeInto(date, QStringLiteral("1/1/2098"));
    // End puts the cursor in the year section, so Up adds one year: 1 Jan 2098 becomes the marker,
    // 1 Jan 2099.
    QTest::keyClick(Focus(), Qt::Key_End); // the year
    QTest::keyClick(Focus(), Qt::Key_Up);
    QCOMPARE(date->date(), QDate(2099, 1, 1));
    QTest::mouseClick(d.ok, Qt::LeftButton);
    // The refusal names the marker as the field shows it in month-first form.
    QCOMPARE(env.prompter.messageTexts(), QStringList{MarkerRefusal(f, QStringLiteral("1/1/2099"))});
    QVERIFY(d.dialog->isVisible());
    QCOMPARE(StoredMarkedDates(f), QStringList());
    // Another year, and OK or Save stores it.
    QCOMPARE(Focus(), date);
    QTest::keyClick(Focus(), Qt::Key_End);
    // One more Up moves the year to 2100, so the date is no longer the marker and the save goes
    // through.
    QTest::keyClick(Focus(), Qt::Key_Up);
    QTest::mouseClick(d.ok, Qt::LeftButton);
    QVERIFY(!d.dialog->isVisible());
    QCOMPARE(StoredMarkedDates(f), OneStored(f, QStringLiteral("2100-01-01")));
}

// QTEST_MAIN creates the QApplication and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestTypedDates)
#include "tst_typeddates.moc"

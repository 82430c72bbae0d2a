// Keyboard entry in the date fields and the entry dialogs: Tab and Shift+Tab
// leave a date field, typed digits replace the part they go into, the separator
// moves on, the date typed is read whole when the field is left, keys with
// modifiers never leave a field showing one date while it holds another, and
// each entry dialog's Tab order follows its fields.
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
#include "widgets/DateField.h"
#include "widgets/HoverButton.h"
#include "widgets/MonthView.h"
#include "widgets/OptionalDate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>

using namespace kv;
using namespace kv::test;

namespace {

// The date every Host field starts on. In "M/d/yyyy" it shows as "12/10/2026", and the character
// positions in clickedPartTakesTheDigits_data count into that text.
const QDate Start(2026, 12, 10);

QLineEdit* Editor(QDateTimeEdit* f)
{
    // The date field edits through a child QLineEdit. That child is where the shown text and the
    // caret live, and where mouse clicks must land.
    return f->findChild<QLineEdit*>();
}

// What the field shows, and the value it holds written the same way.
QString Shown(QDateTimeEdit* f)
{
    // Compared against Held, a difference means the field shows one date while it holds another.
    return Editor(f)->displayText();
}
QString Held(QDateTimeEdit* f)
{
    // Formats the held value with the field's own locale and display format, so that an in-step
    // field gives exactly its displayText.
    return f->locale().toString(f->dateTime(), f->displayFormat());
}

// Clicks the field's text at a character position (inside the part that holds it).
void ClickAt(QDateTimeEdit* f, int position)
{
    QLineEdit* le = Editor(f);
    // Walks every pixel column along the vertical middle of the editor, looking for the first x
    // whose caret position is just past the wanted character.
    for (int x = 0; x < le->width(); ++x) {
        if (le->cursorPositionAt(QPoint(x, le->height() / 2)) == position + 1) {
            // Clicking one pixel left of that x lands inside the character at `position` rather
            // than on its right edge. So the caret falls in the part that holds it, for example
            // the day for position 3 of "12/10/2026".
            QTest::mouseClick(le, Qt::LeftButton, {}, QPoint(x - 1, le->height() / 2));
            return;
        }
    }
    // Reached only when no pixel column maps to that caret position, for example a position beyond
    // the end of the text. QFAIL then fails the running test.
    QFAIL("no such position");
}

// A dialog with a date field between two text boxes, an OK button with a
// mnemonic and two shortcuts, each noting the date it read and what showed then.
struct Host {
    QDialog dlg;
    QLineEdit* before = new QLineEdit(&dlg);
    DateField* date = new DateField(&dlg);
    QLineEdit* after = new QLineEdit(&dlg);
    QPushButton* ok = new QPushButton(QStringLiteral("&OK"), &dlg);
    // For example, reading the starting field gives "2026-12-10 | 12/10/2026". The tests compare
    // these entries to see whether a read happened and what was on show then.
    QStringList readShown;   // "held | shown" at each read
    explicit Host(const QString& format = QStringLiteral("M/d/yyyy"))
    {
        before->setObjectName(QStringLiteral("before"));
        date->setObjectName(QStringLiteral("date"));
        after->setObjectName(QStringLiteral("after"));
        date->setDisplayFormat(format);
        // The field is set up as the app's date fields are, with a popup calendar and Start as its
        // date, before the dialog is shown.
        date->setCalendarPopup(true);
        date->setDate(Start);
        auto* l = new QVBoxLayout(&dlg);
        l->setSizeConstraint(QLayout::SetNoConstraint);
        for (QWidget* w : std::initializer_list<QWidget*>{before, date, after, ok}) l->addWidget(w);
        auto read = [this] { readShown << date->date().toString(Qt::ISODate) + QStringLiteral(" | ") + Shown(date); };
        QObject::connect(ok, &QPushButton::clicked, &dlg, read);
        // Both shortcuts are actions on the dialog. With Qt's default window shortcut context they
        // fire while the date field has the focus, which lets the tests press them without leaving
        // the field.
        for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::Key_F2)}) {
            auto* a = new QAction(&dlg);
            a->setShortcut(k);
            dlg.addAction(a);
            QObject::connect(a, &QAction::triggered, &dlg, read);
        }
        dlg.show();
        // Key events are sent to the focus widget of the active window, so the dialog must be
        // active first. A constructor cannot QVERIFY, so a failure is only warned about.
        if (!QTest::qWaitForWindowActive(&dlg)) qWarning("host not active");
    }
    // The field entered from the box before it, as a user tabs in.
    void tabIn()
    {
        // Focusing the box before the field and pressing a real Tab lets the field get a tab
        // focus-in, as a user's keystroke would give. It does not get a programmatic focus.
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
    }
};

QWidget* Focus()
{
    return QApplication::focusWidget();
}

QString Name(const QWidget* w)
{
    // Widgets with no object name are listed by class name, and a null widget as "(none)". This
    // keeps a chain readable when focus lands somewhere unexpected.
    return w ? (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
             : QStringLiteral("(none)");
}

// The focus chain a user walks with Tab, from a widget round to it again.
QStringList TabChain(QWidget* start, int most = 40)
{
    QStringList out;
    start->setFocus(Qt::TabFocusReason);
    // The widget given may hand its focus on to a proxy or child. So the chain starts from
    // whatever actually took the focus.
    QWidget* first = Focus();
    out << Name(first);
    // Stops when the focus comes back to the first widget. A chain that never closes ends after
    // `most` presses, giving at most most + 1 names.
    for (int i = 0; i < most; ++i) {
        QTest::keyClick(Focus(), Qt::Key_Tab);
        if (Focus() == first) break;
        out << Name(Focus());
    }
    return out;
}

bool ShowActive(QDialog& d)
{
    // Returns false when the dialog does not become active. Callers QVERIFY this, because the key
    // presses that follow would otherwise go nowhere.
    d.show();
    return QTest::qWaitForWindowActive(&d);
}

struct Loaded : LoadedMain {
    Loaded()
    {
        // Selects Start on the main calendar and switches to journal mode before any entry dialog
        // is built on this main window.
        w.ctCal->SetSelectedDate(Start);
        w.cmdMode_Click(frmMain::ModeJournal);
    }
};

using MakeDialog = std::function<std::unique_ptr<QDialog>(frmMain*)>;

} // namespace

class TestDateEntry : public QObject {
    Q_OBJECT
private slots:
    // the date field
    void typedDateRunsThroughItsParts_data();
    void typedDateRunsThroughItsParts();
    void tabAndShiftTabLeaveTheField_data();
    void tabAndShiftTabLeaveTheField();
    void clickedPartTakesTheDigits_data();
    void clickedPartTakesTheDigits();
    void keysWithModifiersKeepShownAndHeldTogether_data();
    void keysWithModifiersKeepShownAndHeldTogether();
    void arrowKeysStepThePartTyped();
    void leaveCheckIsAllAClickDoes();
    void timeFieldTakesTyping();
    // the entry dialogs
    void expenseTypedStraightThrough();
    void mileageTypedStraightThrough();
    void journalEntryTypedStraightThrough();
    void entryDialogsTabOrder_data();
    void entryDialogsTabOrder();
};

// --- the date field ------------------------------------------------------------------

void TestDateEntry::typedDateRunsThroughItsParts_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("fromAfter");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected");
    const QString us = QStringLiteral("M/d/yyyy");
    const QString named = QStringLiteral("d MMM yyyy");
    const QDate february(2027, 2, 14);
    // Each row gives the display format, whether the field is entered backwards with Shift+Tab
    // from the following box, the starting date, the exact text typed, and the date expected once
    // Tab leaves.
    QTest::newRow("two-digit month and day") << us << false << Start << "12/18/2026" << QDate(2026, 12, 18);
    QTest::newRow("one-digit month and day") << us << false << Start << "3/4/2027" << QDate(2027, 3, 4);
    QTest::newRow("day that fills its part") << us << false << Start << "1/31/2030" << QDate(2030, 1, 31);
    // A "5" could still grow into a two-digit day. The "/" typed after it ends the day part and
    // moves the caret on to the year.
    QTest::newRow("one-digit day, separator") << us << false << Start << "12/5/2026" << QDate(2026, 12, 5);
    // Enters the field with Shift+Tab from the box after it rather than Tab from the box before.
    // Typing must still begin in the first part.
    QTest::newRow("back in with Shift+Tab") << us << true << Start << "3/4/2027" << QDate(2027, 3, 4);
    QTest::newRow("month by name") << named << false << Start << "18 mar 2027" << QDate(2027, 3, 18);
    // No part is checked against the month on show while it is typed.
    QTest::newRow("day 31 over February, day first") << named << false << february << "31 Mar 2027"
                                                       << QDate(2027, 3, 31);
    QTest::newRow("day 31 over February, month first") << us << false << february << "3/31/2027"
                                                         << QDate(2027, 3, 31);
    QTest::newRow("day 30 over February, by number") << named << false << february << "30 4 2027"
                                                      << QDate(2027, 4, 30);
    // 2028 is a leap year, so 29 February is valid. Starting from 31 March means the day and month
    // both change.
    QTest::newRow("29 February of a leap year") << us << false << QDate(2027, 3, 31) << "2/29/2028"
                                                << QDate(2028, 2, 29);
    QTest::newRow("whole month name") << named << false << february << "31 december 2027" << QDate(2027, 12, 31);
}

// A date typed as it reads shows as typed and is taken whole when Tab leaves the
// field; the next box's text lands where it belongs.
void TestDateEntry::typedDateRunsThroughItsParts()
{
    QFETCH(QString, format);
    QFETCH(bool, fromAfter);
    QFETCH(QDate, start);
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    Host h(format);
    h.date->setDate(start);
    if (fromAfter) {
        h.after->setFocus(Qt::TabFocusReason);
        QTest::keyClick(h.after, Qt::Key_Tab, Qt::ShiftModifier);
    } else {
        h.tabIn();
    }
    QCOMPARE(Focus(), static_cast<QWidget*>(h.date));
    QTest::keyClicks(Focus(), typed);
    // The shown text must equal the keys typed exactly. Nothing may be reformatted or corrected
    // while the user is still inside the field.
    QCOMPARE(Shown(h.date), typed);
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(Focus(), static_cast<QWidget*>(h.after));
    // The Tab must really have moved the focus. If the field had kept it, "Lunch" would go into
    // the date instead of the after box.
    QTest::keyClicks(Focus(), QStringLiteral("Lunch"));
    QCOMPARE(h.after->text(), QStringLiteral("Lunch"));
    QCOMPARE(h.date->date(), expected);
    // After leaving, the text shown must be the held date written in the field's format, with no
    // stale typed text left behind.
    QCOMPARE(Shown(h.date), Held(h.date));
}

void TestDateEntry::tabAndShiftTabLeaveTheField_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("lands");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << "after";
    QTest::newRow("Shift+Tab") << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << "before";
    // Some platforms deliver Shift+Tab as Key_Backtab with Shift held, so that form must leave
    // backwards too.
    QTest::newRow("Backtab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "before";
}

// From any part of the field, at once: never through the day, month and year.
void TestDateEntry::tabAndShiftTabLeaveTheField()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, lands);
    // A fresh Host is made for each part, so every case starts from Start with the chosen part
    // selected.
    for (const auto part : {QDateTimeEdit::MonthSection, QDateTimeEdit::DaySection, QDateTimeEdit::YearSection}) {
        Host h;
        h.tabIn();
        h.date->setSelectedSection(part);
        QTest::keyClick(Focus(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Name(Focus()), lands);
        // Leaving with no typing must not change the date, whichever part held the caret.
        QCOMPARE(h.date->date(), Start);
    }
    // A part typed halfway goes with the field.
    Host h;
    h.tabIn();
    // The caret starts in the month. A lone "1" could still become 10, 11 or 12, so the part is
    // unfinished when the key comes.
    QTest::keyClicks(Focus(), QStringLiteral("1"));
    QTest::keyClick(Focus(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(Name(Focus()), lands);
    // The unfinished month is taken as typed, 1, so 12/10/2026 becomes 1/10/2026.
    QCOMPARE(h.date->date(), QDate(2026, 1, 10));
    QCOMPARE(Shown(h.date), Held(h.date));
}

void TestDateEntry::clickedPartTakesTheDigits_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("position"); // in "12/10/2026" or "10 Dec 2026"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected");
    const QString us = QStringLiteral("M/d/yyyy");
    const QString named = QStringLiteral("d MMM yyyy");
    QTest::newRow("day 18") << us << 3 << "18" << QDate(2026, 12, 18);
    // Position 4 is the "0" of the day in "12/10/2026". "5" replaces the day, "/" moves to the
    // year, and "2030" fills it, giving 5 December 2030.
    QTest::newRow("day 5, separator, year") << us << 4 << "5/2030" << QDate(2030, 12, 5);
    QTest::newRow("month 3") << us << 0 << "3" << QDate(2026, 3, 10);
    // Position 1 is the second digit of "12", which is still the month part.
    QTest::newRow("month 1, separator, day 7") << us << 1 << "1/7" << QDate(2026, 1, 7);
    QTest::newRow("year") << us << 8 << "2031" << QDate(2031, 12, 10);
    // Position 4 of "10 Dec 2026" is inside "Dec". The name "mar" is typed in lower case and still
    // read as March.
    QTest::newRow("month by name") << named << 4 << "mar" << QDate(2026, 3, 10);
    QTest::newRow("day before a named month") << named << 1 << "18" << QDate(2026, 12, 18);
}

// A click puts the caret in a part; digits typed next replace that part, and the
// separator key goes on to the next.
void TestDateEntry::clickedPartTakesTheDigits()
{
    QFETCH(QString, format);
    QFETCH(int, position);
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    Host h(format);
    // The focus starts elsewhere, so the click is what brings the focus into the field.
    h.before->setFocus();
    ClickAt(h.date, position);
    QCOMPARE(Focus(), static_cast<QWidget*>(h.date));
    QTest::keyClicks(Focus(), typed);
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(h.date->date(), expected);
    QCOMPARE(Shown(h.date), Held(h.date));
    // Clicked again when it already has the focus, the same.
    h.date->setFocus();
    h.date->setDate(Start);
    ClickAt(h.date, position);
    QTest::keyClicks(Focus(), typed);
    // Return ends the entry here instead of Tab. The typed text must be read whole in the same
    // way.
    QTest::keyClick(Focus(), Qt::Key_Return);
    QCOMPARE(h.date->date(), expected);
    QCOMPARE(Shown(h.date), Held(h.date));
}

void TestDateEntry::keysWithModifiersKeepShownAndHeldTogether_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("reads"); // a button or shortcut reads the date
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    const int alt = Qt::AltModifier;
    // Each row gives a key and its modifiers, text to put on the clipboard first (empty for none),
    // and whether the Host binds that key to a read.
    QTest::newRow("Alt+O: the OK button's mnemonic") << int(Qt::Key_O) << alt << "" << true;
    QTest::newRow("Ctrl+S: a window shortcut") << int(Qt::Key_S) << ctrl << "" << true;
    QTest::newRow("F2: a window shortcut") << int(Qt::Key_F2) << 0 << "" << true;
    // The pasted text is only part of a date, so a paste that went straight into the text would
    // leave an unreadable field.
    QTest::newRow("Ctrl+V, part of a date") << int(Qt::Key_V) << ctrl << "3/4" << false;
    QTest::newRow("Shift+Insert, part of a date") << int(Qt::Key_Insert) << shift << "7/" << false;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << "" << false;
    QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << shift << "" << false;
    QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << ctrl << "" << false;
    QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << ctrl << "" << false;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << "" << false;
    QTest::newRow("Ctrl+U") << int(Qt::Key_U) << ctrl << "" << false;
    QTest::newRow("Ctrl+K") << int(Qt::Key_K) << ctrl << "" << false;
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << "" << false;
    QTest::newRow("Ctrl+Left") << int(Qt::Key_Left) << ctrl << "" << false;
    QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << ctrl << "" << false;
    QTest::newRow("Shift+Home") << int(Qt::Key_Home) << shift << "" << false;
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl << "" << false;
    QTest::newRow("Meta+D") << int(Qt::Key_D) << int(Qt::MetaModifier) << "" << false;
}

// With a part typed halfway ("20" of a year), no key with a modifier leaves the
// field showing one date while it holds another, nor lets the dialog read one:
// the unfinished year is refused with a message, not replaced without a word,
// and the refusal is all the key does. Pressed again, a shortcut reads the date
// the field shows.
void TestDateEntry::keysWithModifiersKeepShownAndHeldTogether()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, clipboard);
    QFETCH(bool, reads);
    TestEnv env;
    Host h;
    h.tabIn();
    // The clipboard is only set for the paste rows. The other rows leave it as it is.
    if (!clipboard.isEmpty()) QApplication::clipboard()->setText(clipboard);
    // With the year selected, typing "20" leaves the text "12/10/20". That is an unfinished year,
    // which the field must refuse rather than complete.
    h.date->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(Focus(), QStringLiteral("20"));
    QTest::keyClick(Focus(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTest::qWait(300); // longer than a mnemonic's click takes
    QCOMPARE(h.readShown, QStringList());
    QCOMPARE(Shown(h.date), Held(h.date));
    QCOMPARE(h.date->date(), Start);
    // Exactly one message, naming the exact text that was refused.
    QCOMPARE(env.prompter.messageTexts().size(), 1);
    QVERIFY2(env.prompter.messageTexts().first().startsWith(QStringLiteral("\"12/10/20\" is not a date.")),
             qPrintable(env.prompter.messageTexts().first()));
    if (!reads) return;
    // Pressed a second time, with the text now matching the held date, a key that reads must do so
    // once.
    h.date->setFocus();
    QTest::keyClick(Focus(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(h.readShown.size(), 1); // a mnemonic clicks a moment later
    // The read shows Start, both as held and as shown: "2026-12-10 | 12/10/2026".
    QCOMPARE(h.readShown.first(), Start.toString(Qt::ISODate) + QStringLiteral(" | ") + Held(h.date));
}

// Up and Down read what was typed first, then step the part the caret is in; a
// text that reads as no date is refused and nothing steps.
void TestDateEntry::arrowKeysStepThePartTyped()
{
    TestEnv env;
    Host h;
    h.tabIn();
    // "3" goes into the month part, the first part after a tab-in, giving "3/10/2026". The text is
    // still unread at this point.
    QTest::keyClicks(Focus(), QStringLiteral("3"));
    QCOMPARE(Shown(h.date), QStringLiteral("3/10/2026"));
    QTest::keyClick(Focus(), Qt::Key_Up);
    QCOMPARE(h.date->date(), QDate(2026, 4, 10));
    QCOMPARE(Shown(h.date), Held(h.date));
    // In "4/10/2026" the year runs from position 5 to 8, so position 6 puts the caret in the year.
    ClickAt(h.date, 6); // the year of "4/10/2026"
    QTest::keyClick(Focus(), Qt::Key_Down);
    QCOMPARE(h.date->date(), QDate(2025, 4, 10));
    // Stepping must leave the caret in the part it stepped, so a second press would step the year
    // again.
    QCOMPARE(h.date->currentSection(), QDateTimeEdit::YearSection);
    // The year now reads "20" and the text "4/10/20". Up must refuse it and neither step nor
    // change the held 2025-04-10.
    QTest::keyClicks(Focus(), QStringLiteral("20"));
    QTest::keyClick(Focus(), Qt::Key_Up);
    QCOMPARE(h.date->date(), QDate(2025, 4, 10));
    QCOMPARE(Shown(h.date), Held(h.date));
    QCOMPARE(env.prompter.messageTexts().size(), 1);
    QVERIFY(env.prompter.messageTexts().first().startsWith(QStringLiteral("\"4/10/20\" is not a date.")));
}

// A leave-check that puts another date in when a click on OK leaves the field:
// OK, reading the field through CommitDateFields, does not act on that click;
// clicked again, it acts on the date the field shows.
void TestDateEntry::leaveCheckIsAllAClickDoes()
{
    TestEnv env;
    Host h;
    // The leave-check resets any year after 2049 to Start when editing finishes. Typing 1/1/2050
    // and leaving therefore puts a different date in.
    QObject::connect(h.date, &QDateEdit::editingFinished, &h.dlg, [&] {
        if (h.date->date().year() > 2049) h.date->setDate(Start);
    });
    QStringList read;
    // The OK handler reads the date only when CommitDateFields returns true. So `read` records
    // only the clicks that OK acted on.
    QObject::connect(h.ok, &QPushButton::clicked, &h.dlg, [&] {
        if (CommitDateFields(&h.dlg)) read << h.date->date().toString(Qt::ISODate);
    });
    h.tabIn();
    QTest::keyClicks(Focus(), QStringLiteral("1/1/2050"));
    QTest::keyClick(Focus(), Qt::Key_S, Qt::ControlModifier); // a shortcut reads the date, the field stays
    QCOMPARE(h.readShown, QStringList{QStringLiteral("2050-01-01 | 1/1/2050")});
    QCOMPARE(Focus(), static_cast<QWidget*>(h.date));
    // This click moves the focus to OK. That finishes the edit, and the leave-check swaps in
    // Start.
    QTest::mouseClick(h.ok, Qt::LeftButton);
    QCOMPARE(h.date->date(), Start);
    QCOMPARE(read, QStringList());
    // Focus returns to the field after the refused click, so the user can see the date that was
    // put in.
    QCOMPARE(Focus(), static_cast<QWidget*>(h.date));
    // Nothing changes on the second click, so CommitDateFields succeeds and OK reads the date that
    // the field already showed.
    QTest::mouseClick(h.ok, Qt::LeftButton);
    QCOMPARE(read, QStringList{Start.toString(Qt::ISODate)});
    // The leave-check's replacement happens silently, and no refusal message is raised for a valid
    // date.
    QCOMPARE(env.prompter.messageTexts(), QStringList());
}

void TestDateEntry::timeFieldTakesTyping()
{
    QDialog dlg;
    auto* before = new QLineEdit(&dlg);
    auto* time = new TimeField(&dlg);
    auto* after = new QLineEdit(&dlg);
    // "h:mm AP" shows 9:30 as "9:30 AM". Typing "9:45 PM" over it must give 21:45.
    time->setDisplayFormat(QStringLiteral("h:mm AP"));
    time->setTime(QTime(9, 30));
    auto* l = new QVBoxLayout(&dlg);
    l->setSizeConstraint(QLayout::SetNoConstraint);
    l->addWidget(before);
    l->addWidget(time);
    l->addWidget(after);
    QVERIFY(ShowActive(dlg));
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    QTest::keyClicks(Focus(), QStringLiteral("9:45 PM"));
    QCOMPARE(time->time(), QTime(21, 45));
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(Focus(), static_cast<QWidget*>(after));
    QTest::keyClick(after, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(Focus(), static_cast<QWidget*>(time));
    QTest::keyClick(Focus(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(Focus(), static_cast<QWidget*>(before));
    // The minutes part, clicked, takes "05".
    ClickAt(time, 3);
    QTest::keyClicks(Focus(), QStringLiteral("05"));
    // Only the minutes are replaced. The hour and the PM part stay as they were.
    QCOMPARE(time->time(), QTime(21, 5));
}

// --- the entry dialogs ---------------------------------------------------------------

void TestDateEntry::expenseTypedStraightThrough()
{
    TestEnv env;
    Loaded l;
    // FormMessage is set to "Add" before the dialog is built.
    FormMessage = QStringLiteral("Add");
    frmAddEditExp d(&l.w);
    QVERIFY(ShowActive(d));
    d.dtpExpDate->setFocus(Qt::TabFocusReason);
    // The date field gets the focus with a tab reason, so typing starts in its first part, as if
    // the user had tabbed in.
    QTest::keyClicks(Focus(), QStringLiteral("12/18/2026"));
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QTest::keyClicks(Focus(), QStringLiteral("Lunch"));
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QTest::keyClicks(Focus(), QStringLiteral("12.50"));
    QCOMPARE(d.dtpExpDate->date(), QDate(2026, 12, 18));
    QCOMPARE(d.txtExpDescription->toPlainText(), QStringLiteral("Lunch"));
    QCOMPARE(d.txtExpAmount->text(), QStringLiteral("12.50"));
    d.cmdOK->click();
    QSqlQuery q = PopRS(QStringLiteral("SELECT expdate, expdescription, expamount FROM tblExpenses"));
    QVERIFY(q.next());
    QCOMPARE(DateFromDb(q.value(0)), QDate(2026, 12, 18));
    QCOMPARE(q.value(1).toString(), QStringLiteral("Lunch"));
    // The amount column holds an integer, so the typed "12.50" is checked against the stored
    // integer and not the text.
    QCOMPARE(q.value(2).toLongLong(), 125000);
    QVERIFY(!q.next());
}

// The distance box follows the description: a typed trip keeps its distance.
void TestDateEntry::mileageTypedStraightThrough()
{
    TestEnv env;
    Loaded l;
    FormMessage = QStringLiteral("Add");
    frmAddEditMiles d(&l.w);
    QVERIFY(ShowActive(d));
    d.dtpmEntryDate->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(Focus(), QStringLiteral("12/18/2026"));
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QTest::keyClicks(Focus(), QStringLiteral("School run"));
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QTest::keyClicks(Focus(), QStringLiteral("12.5"));
    QCOMPARE(d.dtpmEntryDate->date(), QDate(2026, 12, 18));
    QCOMPARE(d.txtmEntryDescription->toPlainText(), QStringLiteral("School run"));
    QCOMPARE(d.txtmEntryMiles->text(), QStringLiteral("12.5"));
    // The unit button still reads "(Miles)". Entering the distance did not switch it.
    QCOMPARE(d.cmdMIvsKM->text(), QStringLiteral("(Miles)"));
    // Shift+Tab walks back the same way.
    QTest::keyClick(Focus(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(Focus(), static_cast<QWidget*>(d.txtmEntryDescription));
    QTest::keyClick(Focus(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(Focus(), static_cast<QWidget*>(d.dtpmEntryDate));
    // Return on the unit button, reached by Tab, saves rather than switching the unit.
    d.txtmEntryMiles->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(Focus(), static_cast<QWidget*>(d.cmdMIvsKM));
    // Return on the focused unit button saves the entry; it does not click that button. The unit
    // stays "(Miles)" and the row below is written with no OK click.
    QTest::keyClick(Focus(), Qt::Key_Return);
    QCOMPARE(d.cmdMIvsKM->text(), QStringLiteral("(Miles)"));
    // Exactly one mileage row must exist, with the typed date, description and distance.
    QSqlQuery q = PopRS(QStringLiteral("SELECT mentrydate, mentrydescription, mentrymiles FROM tblMileage"));
    QVERIFY(q.next());
    QCOMPARE(DateFromDb(q.value(0)), QDate(2026, 12, 18));
    QCOMPARE(q.value(1).toString(), QStringLiteral("School run"));
    QCOMPARE(q.value(2).toDouble(), 12.5);
    QVERIFY(!q.next());
}

void TestDateEntry::journalEntryTypedStraightThrough()
{
    TestEnv env;
    Loaded l;
    // FormMessage is set to "IsNewEntry" before the journal dialog is built.
    FormMessage = QStringLiteral("IsNewEntry");
    frmAddEditJournal d(&l.w);
    QVERIFY(ShowActive(d));
    d.cboJCategory->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QCOMPARE(Focus(), static_cast<QWidget*>(d.ccrpDTPEntryDate));
    QTest::keyClicks(Focus(), QStringLiteral("12/18/2026"));
    QTest::keyClick(Focus(), Qt::Key_Tab);
    QTest::keyClicks(Focus(), QStringLiteral("Met the teacher."));
    QCOMPARE(d.txtEntry->toPlainText(), QStringLiteral("Met the teacher."));
    QCOMPARE(d.ccrpDTPEntryDate->date(), QDate(2026, 12, 18));
    d.cmdOK->click();
    QSqlQuery q = PopRS(QStringLiteral("SELECT JDate, JEntry FROM tblJournal"));
    QVERIFY(q.next());
    QCOMPARE(DateFromDb(q.value(0)), QDate(2026, 12, 18));
    QCOMPARE(q.value(1).toString(), QStringLiteral("Met the teacher."));
    // After saving, the main window's journal moves to the date of the new entry.
    QCOMPARE(l.w.JournalDate(), QDate(2026, 12, 18));
}

void TestDateEntry::entryDialogsTabOrder_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("chain");
    // Each row gives an index into the dialogs list built in entryDialogsTabOrder, so the two must
    // stay in the same order. It also gives the object names expected as Tab walks from the first
    // widget.
    QTest::newRow("journal entry") << 0
                                   << QStringList{"cboJCategory", "ccrpDTPEntryDate", "txtEntry", "cmdOK", "cmdCancel",
                                                  "cmdEditCategories"};
    QTest::newRow("expense") << 1
                             << QStringList{"dtpExpDate", "txtExpDescription", "txtExpAmount", "cmdOK", "cmdCancel"};
    QTest::newRow("mileage") << 2
                             << QStringList{"dtpmEntryDate", "txtmEntryDescription", "txtmEntryMiles", "cmdMIvsKM",
                                            "cmdOK", "cmdCancel"};
    // The preparer clicks the alarm box before the walk, so the alarm date and time fields are
    // among the stops.
    QTest::newRow("event, with a reminder")
        << 3
        << QStringList{"txtEventDescription", "optPublic", "dtpEventDate", "chkAlarm", "dtpAlarmDate", "dtpAlarmTime",
                       "cmdSave", "cmdCancel"};
    QTest::newRow("free alarm") << 4
                                << QStringList{"dtpAlarmDate", "dtpAlarmTime", "txtAlarmMessage", "cmdSet",
                                               "cmdCancel"};
    // The preparer gives the due date a value before the walk. The expected chain passes through
    // the check and date stops and then the priority.
    QTest::newRow("to-do item, with a due date")
        << 5 << QStringList{"txtName", "check", "date", "cboPriority", "txtNotes", "chkCompleted", "cmdOK", "cmdCancel"};
    QTest::newRow("contact, with a birthday") << 6
                             << QStringList{"txtFirstName", "txtMiddleName", "txtLastName", "txtCompany",
                                            "txtHomePhone", "txtWorkPhone", "txtCellPhone", "txtPager", "check",
                                            "date", "check", "txtStreetAddress", "txtCity", "txtState", "txtZip",
                                            "txtCountry", "txtEmail", "cmdEmailNow", "txtNotes", "cmdSave",
                                            "cmdCancel"};
    // The preparer picks "selected dates" so the from and to fields take part. The option group
    // still counts as one stop, listed under optSearchAllDates.
    QTest::newRow("search criteria, between dates")
        << 7
        << QStringList{"txtTarget", "optSearchAllDates", "dtpFromDate", "dtpToDate", "optSearchAllCategories",
                       "cmdStartSearch", "cmdCancel"}; // a group of options is one stop
}

// Each entry dialog's Tab order runs through its fields as they read.
void TestDateEntry::entryDialogsTabOrder()
{
    QFETCH(int, index);
    QFETCH(QStringList, chain);
    TestEnv env;
    ModalScript script;
    Loaded l;
    // Each entry pairs a factory, which sets whatever FormMessage the dialog needs and builds it,
    // with a preparer. The preparer puts the shown dialog in the state the chain expects and
    // returns the widget the walk starts from.
    const QList<std::pair<MakeDialog, std::function<QWidget*(QDialog&)>>> dialogs = {
        {[](frmMain* m) {
             FormMessage = QStringLiteral("IsNewEntry");
             return std::make_unique<frmAddEditJournal>(m);
         },
         [](QDialog& d) -> QWidget* { return static_cast<frmAddEditJournal&>(d).cboJCategory; }},
        {[](frmMain* m) {
             FormMessage = QStringLiteral("Add");
             return std::make_unique<frmAddEditExp>(m);
         },
         [](QDialog& d) -> QWidget* { return static_cast<frmAddEditExp&>(d).dtpExpDate; }},
        {[](frmMain* m) {
             FormMessage = QStringLiteral("Add");
             return std::make_unique<frmAddEditMiles>(m);
         },
         [](QDialog& d) -> QWidget* { return static_cast<frmAddEditMiles&>(d).dtpmEntryDate; }},
        {[](frmMain*) { return std::make_unique<frmAddEvent>(Today()); },
         [](QDialog& d) -> QWidget* {
             auto& e = static_cast<frmAddEvent&>(d);
             e.chkAlarm->click();
             return e.txtEventDescription;
         }},
        {[](frmMain*) { return std::make_unique<frmSetAlarm>(); },
         [](QDialog& d) -> QWidget* { return static_cast<frmSetAlarm&>(d).dtpAlarmDate; }},
        {[](frmMain*) { return std::make_unique<frmAddItem>(); },
         [](QDialog& d) -> QWidget* {
             auto& e = static_cast<frmAddItem&>(d);
             e.dtpDueDate->setDate(Today());
             return e.txtName;
         }},
        {[](frmMain*) { return std::make_unique<frmAddressInfo2>(); },
         [](QDialog& d) -> QWidget* {
             // The first name box is found by its object name in the dialog's children.
             static_cast<frmAddressInfo2&>(d).dtpBirthday->setDate(Today());
             return d.findChild<QLineEdit*>(QStringLiteral("txtFirstName"));
         }},
        {[](frmMain*) { return std::make_unique<frmCriteria>(); },
         [](QDialog& d) -> QWidget* {
             auto& e = static_cast<frmCriteria&>(d);
             e.optSearchSelectedDates->click();
             return e.txtTarget;
         }},
    };
    // The factory runs with the main window as the dialog's parent where the dialog takes one. The
    // preparer runs only after the dialog is shown and active.
    std::unique_ptr<QDialog> d = dialogs[index].first(&l.w);
    QVERIFY(ShowActive(*d));
    QWidget* first = dialogs[index].second(*d);
    QCOMPARE(TabChain(first), chain);
}

QTEST_MAIN(TestDateEntry)
#include "tst_dateentry.moc"

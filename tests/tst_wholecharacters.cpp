// A typing limit keeps whole characters: a character of two UTF-16 units (an
// emoji) typed, committed by an input method or pasted where only one unit is
// left is left out whole, never kept as a lone half that the data file would
// store as U+FFFD.
#include "fakes.h"
#include "loadedmain.h"

#include "alarms/frmAddEvent.h"
#include "backup/Backup.h"
#include "calendar/frmCaregiverSetup2.h"
#include "core/PasswordDialogs.h"
#include "core/db.h"
#include "core/helpers.h"
#include "core/sharedstate.h"
#include "journal/frmAddEditExp.h"
#include "journal/frmAddEditMiles.h"
#include "journal/frmCategorySetup.h"
#include "mainwindow/frmMain.h"
#include "records/frmAddItem.h"
#include "records/frmAddressInfo2.h"
#include "widgets/TypingLimit.h"
#include "wizard/frmWizard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

using namespace kv;
using namespace kv::test;

namespace {

const QString Emoji = QStringLiteral("\U0001F600"); // two UTF-16 units

// How the character reaches the box.
enum Way { Key, InputMethod, Paste };

void Deliver(QWidget* box, Way way, const QString& text)
{
    switch (way) {
    case Key: QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text, Qt::NoModifier); break;
    case InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
        break;
    }
    case Paste:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    }
}

const char* WayName(Way way)
{
    return way == Key ? "key" : way == InputMethod ? "input method" : "paste";
}

QString Letters(int n)
{
    return QString(n, QLatin1Char('a'));
}

// What may follow the first units of a text: a high surrogate only with its low one.
bool HalvesPaired(const QString& t)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i).isHighSurrogate() && i + 1 < t.size() && t.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (t.at(i).isSurrogate()) return false;
    }
    return true;
}

bool ShowActive(QWidget& w)
{
    w.show();
    return QTest::qWaitForWindowActive(&w);
}

struct Loaded : LoadedMain {
    Loaded() { w.cmdMode_Click(frmMain::ModeJournal); }
};

} // namespace

class TestWholeCharacters : public QObject {
    Q_OBJECT
private slots:
    void descriptionKeepsWholeCharacters_data();
    void descriptionKeepsWholeCharacters();
    void everyLimitedLineBoxKeepsWholeCharacters_data();
    void everyLimitedLineBoxKeepsWholeCharacters();
    void storedNamesKeepWholeCharacters_data();
    void storedNamesKeepWholeCharacters();
    void pastesAreStoredAsOneLineOfWholeCharacters_data();
    void pastesAreStoredAsOneLineOfWholeCharacters();
    void pastedLineBreaksTakeOneLineInEveryLimitedLineBox_data();
    void pastedLineBreaksTakeOneLineInEveryLimitedLineBox();
};

void TestWholeCharacters::descriptionKeepsWholeCharacters_data()
{
    QTest::addColumn<bool>("expense");
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("typed"); // "\n" stands for the Return key
    QTest::addColumn<QString>("delivered");
    QTest::addColumn<QString>("stored");
    for (const bool expense : {true, false}) {
        const char* log = expense ? "expense" : "trip";
        for (const Way way : {Key, InputMethod, Paste}) {
            QTest::addRow("%s, %s: one place left", log, WayName(way))
                << expense << int(way) << Letters(24) << Emoji << Letters(24);
            QTest::addRow("%s, %s: two places left", log, WayName(way))
                << expense << int(way) << Letters(23) << Emoji << Letters(23) + Emoji;
            QTest::addRow("%s, %s: one place left after a line break", log, WayName(way))
                << expense << int(way) << Letters(22) + "\n" << Emoji << Letters(22) + "\r\n";
            QTest::addRow("%s, %s: crossing the limit", log, WayName(way))
                << expense << int(way) << Letters(22) << "bc" + Emoji << Letters(22) + "bc";
            QTest::addRow("%s, %s: crossing the limit past the emoji", log, WayName(way))
                << expense << int(way) << Letters(20) << "b" + Emoji + "cdef" << Letters(20) + "b" + Emoji + "cd";
        }
    }
}

// The expense's and the trip's description (25 characters as stored, a line
// break as CR LF): what is stored is whole characters.
void TestWholeCharacters::descriptionKeepsWholeCharacters()
{
    QFETCH(bool, expense);
    QFETCH(int, way);
    QFETCH(QString, typed);
    QFETCH(QString, delivered);
    QFETCH(QString, stored);
    TestEnv env;
    Loaded l;
    FormMessage = QStringLiteral("Add");
    std::unique_ptr<QDialog> dialog;
    QPlainTextEdit* box = nullptr;
    QLineEdit* number = nullptr;
    QPushButton* ok = nullptr;
    if (expense) {
        auto* d = new frmAddEditExp(&l.w);
        dialog.reset(d);
        box = d->txtExpDescription;
        number = d->txtExpAmount;
        ok = d->cmdOK;
    } else {
        auto* d = new frmAddEditMiles(&l.w);
        dialog.reset(d);
        box = d->txtmEntryDescription;
        number = d->txtmEntryMiles;
        ok = d->cmdOK;
    }
    QVERIFY(ShowActive(*dialog));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    const QStringList lines = typed.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, lines[i]);
    }
    Deliver(box, Way(way), delivered);
    QVERIFY2(HalvesPaired(box->toPlainText()), qPrintable(box->toPlainText()));
    number->setFocus();
    QTest::keyClicks(number, QStringLiteral("5"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(env.prompter.messageTexts(), QStringList());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QSqlQuery q = PopRS(expense ? QStringLiteral("SELECT expdescription FROM tblExpenses")
                                : QStringLiteral("SELECT mentrydescription FROM tblMileage"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), stored);
}

namespace {

using MakeDialog = std::function<std::unique_ptr<QDialog>(frmMain*)>;

// Every dialog with a line box of its own length limit, and the boxes expected.
QList<std::tuple<const char*, MakeDialog, QStringList>> LimitedDialogs()
{
    auto plain = [](auto make) { return MakeDialog([make](frmMain*) { return std::unique_ptr<QDialog>(make()); }); };
    return {
        {"to-do item", plain([] { return new frmAddItem; }), {"txtName"}},
        {"event", plain([] { return new frmAddEvent(QDate(2026, 12, 14)); }), {"txtEventDescription"}},
        {"category name", plain([] { return new frmNewCatName; }), {"txtNewName"}},
        {"contact", plain([] { return new frmAddressInfo2; }),
         {"txtFirstName", "txtMiddleName", "txtLastName", "txtCompany", "txtCity", "txtState", "txtZip", "txtCountry",
          "txtEmail"}},
        {"caregiver set-up", plain([] { return new frmCaregiverSetup2; }), {"txtCG1Name", "txtCG2Name"}},
        {"wizard", plain([] {
             FormMessage = QStringLiteral("1");
             return new frmWizard;
         }),
         {"txtCG1Name", "txtCG2Name"}},
        {"password", plain([] { return new frmPassword; }), {"txtPW", "txtConfirmPW"}},
        {"secret question", plain([] { return new frmChallengeSetup; }), {"txtResponse"}},
        {"expense", MakeDialog([](frmMain* m) {
             FormMessage = QStringLiteral("Add");
             return std::unique_ptr<QDialog>(new frmAddEditExp(m));
         }),
         {"txtExpAmount"}},
        {"mileage", MakeDialog([](frmMain* m) {
             FormMessage = QStringLiteral("Add");
             return std::unique_ptr<QDialog>(new frmAddEditMiles(m));
         }),
         {"txtmEntryMiles"}},
    };
}

QString NameOf(const QLineEdit* box)
{
    if (!box->objectName().isEmpty()) return box->objectName();
    // The wizard's boxes are members without names of their own.
    if (auto* w = qobject_cast<const frmWizard*>(box->window()))
        return box == w->txtCG1Name ? QStringLiteral("txtCG1Name")
               : box == w->txtCG2Name ? QStringLiteral("txtCG2Name")
                                      : QStringLiteral("<unnamed>");
    return QStringLiteral("<unnamed>");
}

} // namespace

void TestWholeCharacters::everyLimitedLineBoxKeepsWholeCharacters_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<int>("way");
    const auto dialogs = LimitedDialogs();
    for (int i = 0; i < dialogs.size(); ++i)
        for (const Way way : {Key, InputMethod, Paste})
            QTest::addRow("%s, %s", std::get<0>(dialogs[i]), WayName(way)) << i << int(way);
}

// Each line box that keeps to a length (names, descriptions, amounts, passwords):
// with one place left the emoji is left out, with two it goes in whole, and a
// paste crossing the limit keeps what fits in whole characters.
void TestWholeCharacters::everyLimitedLineBoxKeepsWholeCharacters()
{
    QFETCH(int, dialog);
    QFETCH(int, way);
    TestEnv env;
    Loaded l;
    const auto [name, make, expected] = LimitedDialogs().at(dialog);
    std::unique_ptr<QDialog> d = make(&l.w);
    QVERIFY(ShowActive(*d));
    QStringList found;
    for (QLineEdit* box : d->findChildren<QLineEdit*>()) {
        if (box->maxLength() >= 32767 || !box->inputMask().isEmpty() || box->isReadOnly()) continue;
        const QString boxName = NameOf(box);
        found << boxName;
        const int limit = box->maxLength();
        struct Case {
            QString before, delivered, after;
        };
        const Case cases[] = {
            {Letters(limit - 1), Emoji, Letters(limit - 1)},
            {Letters(limit - 2), Emoji, Letters(limit - 2) + Emoji},
            {Letters(limit - 3), "bc" + Emoji, Letters(limit - 3) + "bc"},
            {Letters(limit - 4), "b" + Emoji + "cd", Letters(limit - 4) + "b" + Emoji + "c"},
        };
        for (const Case& c : cases) {
            box->setText(c.before);
            box->end(false);
            Deliver(box, Way(way), c.delivered);
            QVERIFY2(box->text() == c.after,
                     qPrintable(boxName + QStringLiteral(": \"") + box->text() + QStringLiteral("\" (") +
                                QString::number(box->text().size()) + QStringLiteral(" units) after \"") +
                                c.delivered + QStringLiteral("\" on ") + QString::number(c.before.size())));
            QCOMPARE(box->maxLength(), limit);
        }
        // In the middle of the text too, with the caret left after what went in.
        box->setText(Letters(limit - 1));
        box->setCursorPosition(3);
        Deliver(box, Way(way), Emoji);
        QCOMPARE(box->text(), Letters(limit - 1));
        QCOMPARE(box->cursorPosition(), 3);
    }
    found.sort();
    QStringList wanted = expected;
    wanted.sort();
    QCOMPARE(found, wanted);
}

void TestWholeCharacters::storedNamesKeepWholeCharacters_data()
{
    QTest::addColumn<int>("way");
    for (const Way way : {Key, InputMethod, Paste}) QTest::addRow("%s", WayName(way)) << int(way);
}

// The names the to-do item and the contact store: the emoji that did not fit
// is not stored, in part or whole.
void TestWholeCharacters::storedNamesKeepWholeCharacters()
{
    QFETCH(int, way);
    TestEnv env;
    {
        frmAddItem d;
        QVERIFY(ShowActive(d));
        QTRY_VERIFY(d.txtName->hasFocus());
        QTest::keyClicks(d.txtName, Letters(frmAddItem::NameLength - 1));
        Deliver(d.txtName, Way(way), Emoji);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QSqlQuery q = PopRS(QStringLiteral("SELECT Name FROM tblToDoList"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), Letters(frmAddItem::NameLength - 1));
    }
    {
        frmAddressInfo2 d;
        QVERIFY(ShowActive(d));
        d.txtFirstName->setFocus();
        QTRY_VERIFY(d.txtFirstName->hasFocus());
        QTest::keyClicks(d.txtFirstName, Letters(49));
        Deliver(d.txtFirstName, Way(way), Emoji);
        QTest::mouseClick(d.cmdSave, Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QSqlQuery q = PopRS(QStringLiteral("SELECT firstname FROM tblAddressBook"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), Letters(49));
    }
    QCOMPARE(env.prompter.messageTexts(), QStringList());
}

namespace {

// What is pasted: more emoji than any line box takes, so each box cuts the
// paste through one where its limit is odd; and lines parted every way a
// pasted text parts them.
const QString ManyEmoji = Emoji.repeated(20000);
const QString Lines = QStringLiteral("Ann\r\nLee\nKay\rMay\u2028Sue");

// The line boxes whose text a dialog saves, with the column it goes to.
struct SavedBox {
    const char* dialog;
    const char* box;
    const char* column;
    int limit;
};
const SavedBox SavedBoxes[] = {
    {"contact", "txtFirstName", "firstname", 50},   {"contact", "txtMiddleName", "middlename", 50},
    {"contact", "txtLastName", "lastname", 50},     {"contact", "txtCompany", "company", 50},
    {"contact", "txtCity", "city", 50},             {"contact", "txtState", "State", 50},
    {"contact", "txtZip", "Zip", 10},               {"contact", "txtCountry", "country", 50},
    {"contact", "txtEmail", "email", 50},           {"contact", "txtHomePhone", "homephone", LineBoxLimit},
    {"contact", "txtWorkPhone", "workphone", LineBoxLimit}, {"contact", "txtCellPhone", "cellphone", LineBoxLimit},
    {"contact", "txtPager", "pager", LineBoxLimit},        {"to-do item", "txtName", "Name", 50},
    {"event", "txtEventDescription", "EventName", 50}, {"caregiver set-up", "txtCG1Name", "CG1Name", 20},
    {"caregiver set-up", "txtCG2Name", "CG2Name", 20},
};

bool IsPhone(const QString& box)
{
    return box.endsWith(QLatin1String("Phone")) || box == QLatin1String("txtPager");
}

} // namespace

void TestWholeCharacters::pastesAreStoredAsOneLineOfWholeCharacters_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("phoneFormat");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("stored");   // empty: whatever the mask makes of it
    QTest::addColumn<bool>("byReturn");     // else Tab and a click on the button
    for (const SavedBox& b : SavedBoxes) {
        // Qt's box cuts a paste at its limit, then the breaks take a blank each.
        const bool trims = QByteArray(b.dialog) != "contact";
        auto stored = [&](const QString& pasted) {
            const QString line = BreaksAsBlanks(LeftWholeCharacters(pasted, b.limit));
            return trims ? line.trimmed() : line;
        };
        for (const bool format : {false, true}) {
            if (format && !IsPhone(QString::fromLatin1(b.box))) continue;
            const char* how = format ? ", phone format on" : "";
            QTest::addRow("%s, %s%s: emoji past the limit", b.dialog, b.box, how)
                << b.dialog << b.box << b.column << format << ManyEmoji << (format ? QString() : stored(ManyEmoji))
                << true;
            QTest::addRow("%s, %s%s: lines", b.dialog, b.box, how)
                << b.dialog << b.box << b.column << format << Lines << (format ? QString() : stored(Lines)) << false;
        }
    }
}

// A paste with real keys into each line box whose text is saved, then the
// dialog's own button: what is stored is one line of whole characters, and the
// backup that follows goes.
void TestWholeCharacters::pastesAreStoredAsOneLineOfWholeCharacters()
{
    QFETCH(QString, dialog);
    QFETCH(QString, box);
    QFETCH(QString, column);
    QFETCH(bool, phoneFormat);
    QFETCH(QString, pasted);
    QFETCH(QString, stored);
    QFETCH(bool, byReturn);
    TestEnv env;
    PhoneFormat = phoneFormat;
    std::unique_ptr<QDialog> d;
    QPushButton* save = nullptr;
    QString table;
    if (dialog == QLatin1String("contact")) {
        auto* c = new frmAddressInfo2;
        d.reset(c);
        save = c->cmdSave;
        table = QStringLiteral("tblAddressBook");
        // A contact needs a name; the other box gets it.
        (box == QLatin1String("txtFirstName") ? c->txtLastName : c->txtFirstName)->setText(QStringLiteral("X"));
    } else if (dialog == QLatin1String("to-do item")) {
        auto* t = new frmAddItem;
        d.reset(t);
        save = t->cmdOK;
        table = QStringLiteral("tblToDoList");
    } else if (dialog == QLatin1String("event")) {
        auto* e = new frmAddEvent(QDate(2026, 12, 20));
        d.reset(e);
        save = e->cmdSave;
        table = QStringLiteral("tblEvents");
    } else {
        auto* g = new frmCaregiverSetup2;
        d.reset(g);
        save = g->cmdOK;
        table = QStringLiteral("tblCGs");
    }
    QVERIFY(ShowActive(*d));
    auto* target = d->findChild<QLineEdit*>(box);
    QVERIFY(target);
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    // Over what the box holds (the caregivers' stored names).
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    Deliver(target, Paste, pasted);
    if (byReturn) {
        QTest::keyClick(target, Qt::Key_Return);
    } else {
        QTest::keyClick(target, Qt::Key_Tab);
        QTest::mouseClick(save, Qt::LeftButton);
    }
    QCOMPARE(env.prompter.messageTexts(), QStringList());
    QTRY_VERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Accepted));

    QSqlQuery q = PopRS(QStringLiteral("SELECT %1 FROM %2").arg(column, table));
    QVERIFY(q.next());
    const QString kept = q.value(0).toString();
    QVERIFY2(HalvesPaired(kept), qPrintable(kept.right(10)));
    QCOMPARE(BreaksAsBlanks(kept), kept);
    if (!stored.isEmpty()) {
        QCOMPARE(kept.size(), stored.size());
        QCOMPARE(kept, stored);
    }
    QVERIFY(CompactAndZipDB(env.path(QStringLiteral("backup.kvz"))));
    QCOMPARE(env.prompter.messageTexts(), QStringList());
}

void TestWholeCharacters::pastedLineBreaksTakeOneLineInEveryLimitedLineBox_data()
{
    QTest::addColumn<int>("dialog");
    const auto dialogs = LimitedDialogs();
    for (int i = 0; i < dialogs.size(); ++i) QTest::addRow("%s", std::get<0>(dialogs[i])) << i;
}

// Every line box with a limit takes a pasted text on one line, where the caret
// is, and a text the program gives it (a stored value) whole; a secret's box
// keeps what it is given, as the box that checks it does.
void TestWholeCharacters::pastedLineBreaksTakeOneLineInEveryLimitedLineBox()
{
    QFETCH(int, dialog);
    TestEnv env;
    Loaded l;
    const auto [name, make, expected] = LimitedDialogs().at(dialog);
    std::unique_ptr<QDialog> d = make(&l.w);
    QVERIFY(ShowActive(*d));
    const bool secret = QByteArray(name) == "password" || QByteArray(name) == "secret question";
    int boxes = 0;
    for (QLineEdit* box : d->findChildren<QLineEdit*>()) {
        if (!expected.contains(NameOf(box))) continue;
        ++boxes;
        box->setText(QStringLiteral("ab"));
        box->setCursorPosition(1);
        Deliver(box, Paste, QStringLiteral("1\r\n2\n"));
        QCOMPARE(box->text(), secret ? QStringLiteral("a1\r\n2\nb") : QStringLiteral("a1 2 b"));
        QCOMPARE(box->cursorPosition(), secret ? 6 : 5);
        // Typed on after the paste, the text stays as it is.
        QTest::keyClick(box, Qt::Key_X);
        QCOMPARE(box->text(), secret ? QStringLiteral("a1\r\n2\nxb") : QStringLiteral("a1 2 xb"));
    }
    QCOMPARE(boxes, expected.size());
}

QTEST_MAIN(TestWholeCharacters)
#include "tst_wholecharacters.moc"

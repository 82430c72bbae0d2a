// The to-do item dialog and the to-do row writer: new and edited items, the
// values an item without date, priority or notes gets, and the delete by ID.
#include "fakes.h"
#include "typinglimit.h"

#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/sharedstate.h"
#include "records/RecordRows.h"
#include "records/ScreenHelpers.h"
#include "records/frmAddItem.h"
#include "widgets/OptionalDate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace kv;
using kv::test::TestEnv;

namespace {

// The single no-break space that stands for "no priority". A new item with nothing chosen is
// stored with it, and loading it selects the combo's first entry.
const QString Nbsp = QString(QChar(0x00A0));

// Runs one statement through WriteData under the "test" label and returns WriteData's result.
// editIsOneTransaction uses it to add a trigger outside the dialog.
bool Run(const QString& sql, const QVariantList& params = {})
{
    return WriteData(QStringLiteral("test"), [&](Writer& w) { w.exec(sql, params); });
}

// One tblToDoList row as read back. id and completed start at -1, so a field that was never filled
// can't pass for a stored 0.
struct Item {
    qint64 id = -1;
    QString name, due, priority, notes;
    int completed = -1;
};

// Reads every to-do row in ID order. items[0] is the oldest row, and a row the dialog replaced
// comes after the rows it outlived.
QList<Item> Items()
{
    QList<Item> out;
    // The columns are read by position, so the order in the SELECT must match the order of the
    // Item fields filled below.
    QSqlQuery q = PopRS(QStringLiteral("SELECT ID, Name, duedate, Priority, notes, completed FROM tblToDoList "
                                       "ORDER BY ID"));
    while (q.next())
        out << Item{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString(), q.value(5).toInt()};
    return out;
}

// Inserts a row directly, without the dialog, and returns its ID. The result stays -1 if WriteData
// never runs the lambda.
qint64 AddItem(const QString& name, const QString& due, const QString& priority, const QString& notes, int done)
{
    qint64 id = -1;
    WriteData(QStringLiteral("test"), [&](Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblToDoList (Name, duedate, Priority, notes, completed) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {name, due, priority, notes, done});
        // Taken inside the lambda, while the writer that made the insert is still in hand.
        id = w.lastInsertId();
    });
    return id;
}

} // namespace

// Each slot opens its own TestEnv before touching the table, and its row counts assume a table
// that holds only what that slot added.
class TestToDoItem : public QObject {
    Q_OBJECT
private slots:
    void newItemGetsTheNoValueDefaults()
    {
        TestEnv env;
        // Given a value first, so the check after construction shows the new-item dialog empties
        // it.
        FormMessage = QStringLiteral("anything");
        frmAddItem d;
        QCOMPARE(d.windowTitle(), QStringLiteral(" New Item"));
        QVERIFY(FormMessage.isEmpty());
        QVERIFY(!d.dtpDueDate->hasDate());
        QCOMPARE(d.cboPriority->currentText(), Nbsp);
        QCOMPARE(d.cboPriority->count(), 4);
        QCOMPARE(d.txtName->maxLength(), 50);
        // Leading blanks, quotes, an ampersand, a currency sign and tag-like text test that the
        // name is stored and handed back exactly, neither trimmed nor escaped.
        d.txtName->setText(QStringLiteral("  Call O'Brien & \"Co\" ¤ <b>x</b>"));
        // Cleared first, so the later check proves the OK click itself set it.
        DataChanged = false;
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);

        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(DataChanged);
        // The name goes back as typed, leading blanks and all.
        QCOMPARE(FormMessage, QStringLiteral("  Call O'Brien & \"Co\" ¤ <b>x</b>"));
        const QList<Item> items = Items();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].name, FormMessage);
        // With no date, priority or notes chosen, the row gets 2099-01-01, the no-break space, a
        // single blank and completed 0.
        QCOMPARE(items[0].due, QStringLiteral("2099-01-01"));
        QCOMPARE(items[0].priority, Nbsp);
        QCOMPARE(items[0].notes, QStringLiteral(" "));
        QCOMPARE(items[0].completed, 0);
    }

    void newItemStoresWhatWasChosen()
    {
        TestEnv env;
        frmAddItem d;
        d.txtName->setText(QStringLiteral("Dentist"));
        d.dtpDueDate->setDate(QDate(2026, 12, 20));
        // Index 2 is "2 - Medium". The edit test's rows put the empty entry at 0, "1 - High" at 1
        // and "3 - Low" at 3.
        d.cboPriority->setCurrentIndex(2);
        d.txtNotes->setPlainText(QStringLiteral("bring card\nand" ) + Nbsp + QStringLiteral("forms"));
        d.chkCompleted->setChecked(true);
        d.cmdOK_Click();
        const QList<Item> items = Items();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].due, QStringLiteral("2026-12-20"));
        QCOMPARE(items[0].priority, QStringLiteral("2 - Medium"));
        // The box's \n is stored as \r\n, while the no-break space inside the notes is kept
        // unchanged.
        QCOMPARE(items[0].notes, QStringLiteral("bring card\r\nand") + Nbsp + QStringLiteral("forms"));
        QCOMPARE(items[0].completed, 1);
    }

    void notesOfBlanksAreStoredAsTyped()
    {
        TestEnv env;
        frmAddItem d;
        d.txtName->setText(QStringLiteral("x"));
        // Notes made only of blanks are neither trimmed nor replaced by the single-blank default.
        d.txtNotes->setPlainText(QStringLiteral("   "));
        d.cmdOK_Click();
        QCOMPARE(Items().value(0).notes, QStringLiteral("   "));
    }

    void blankNameIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        // A null string and a string of blanks must both count as no name.
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
    }
    void blankNameIsRefused()
    {
        QFETCH(QString, name);
        TestEnv env;
        frmAddItem d;
        // Shown so that the isVisible check can tell a dialog that stayed open from one that
        // closed.
        d.show();
        d.txtName->setText(name);
        DataChanged = false;
        d.cmdOK_Click();
        // The refusal is exactly one message, with an empty title. Nothing is written and
        // DataChanged stays false.
        QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("Item must have a name.")});
        QVERIFY(env.prompter.records.last().title.isEmpty());
        QVERIFY(d.isVisible());
        QVERIFY(Items().isEmpty());
        QVERIFY(!DataChanged);
    }

    void editFillsTheFieldsAndReplacesTheRow_data()
    {
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("priority");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("hasDate");
        // Each row gives the stored date and priority, the combo index the dialog should pick, and
        // whether the picker holds a date. 2099-01-01 loads as no date; "Urgent" and the no-break
        // space both land on index 0.
        QTest::newRow("dated, high") << "2026-11-30" << "1 - High" << 1 << true;
        QTest::newRow("no date, low") << "2099-01-01" << "3 - Low" << 3 << false;
        QTest::newRow("unknown priority") << "2027-01-02" << "Urgent" << 0 << true;
        QTest::newRow("no priority") << "2027-01-02" << QString(QChar(0x00A0)) << 0 << true;
    }
    void editFillsTheFieldsAndReplacesTheRow()
    {
        QFETCH(QString, due);
        QFETCH(QString, priority);
        QFETCH(int, index);
        QFETCH(bool, hasDate);
        TestEnv env;
        // A second row that must survive, so the counts after OK show the edit removed only its
        // own row.
        const qint64 keep = AddItem(QStringLiteral("Other"), QStringLiteral("2026-01-01"), QStringLiteral("1 - High"),
                                    QStringLiteral(" "), 0);
        const qint64 id = AddItem(QStringLiteral("Pay rent"), due, priority, QStringLiteral("line 1\r\nline 2"), 1);
        // Set before construction. The next check shows the dialog empties it while loading, and
        // OK later leaves the saved name in it.
        FormMessage = QStringLiteral("EditItem");
        frmAddItem d(nullptr, id);
        QCOMPARE(d.windowTitle(), QStringLiteral(" Edit Item"));
        QVERIFY(FormMessage.isEmpty());
        QCOMPARE(d.txtName->text(), QStringLiteral("Pay rent"));
        QCOMPARE(d.dtpDueDate->hasDate(), hasDate);
        if (hasDate) QCOMPARE(d.dtpDueDate->date(), QDate::fromString(due, Qt::ISODate));
        QCOMPARE(d.cboPriority->currentIndex(), index);
        // The stored \r\n shows as \n in the notes box, and the check after OK shows it is written
        // back as \r\n.
        QCOMPARE(d.txtNotes->toPlainText(), QStringLiteral("line 1\nline 2"));
        QVERIFY(d.chkCompleted->isChecked());

        // OK without a change: a new row with a new ID, the old one gone.
        d.cmdOK_Click();
        QCOMPARE(FormMessage, QStringLiteral("Pay rent"));
        const QList<Item> items = Items();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].id, keep);
        // The edit writes a fresh row, so its ID is larger than the old one, and ID order puts it
        // after keep.
        QVERIFY(items[1].id > id);
        QCOMPARE(items[1].name, QStringLiteral("Pay rent"));
        QCOMPARE(items[1].due, hasDate ? due : QStringLiteral("2099-01-01"));
        // A priority outside the list loads as index 0 and is saved back as the no-break space. An
        // unchanged OK therefore replaces "Urgent".
        QCOMPARE(items[1].priority, index == 0 ? Nbsp : priority);
        QCOMPARE(items[1].notes, QStringLiteral("line 1\r\nline 2"));
        QCOMPARE(items[1].completed, 1);
    }

    void longStoredNameLoadsAndSavesWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("over the limit") << "Ask the school about the field trip on the 14th and pay the fee";
        // 16 characters repeated 20 times gives a 320-character name. The third row is exactly 50
        // characters, the box's limit.
        QTest::newRow("far over the limit") << QStringLiteral("Renew passports ").repeated(20);
        QTest::newRow("at the limit") << "Book the dentist for both children before March 1.";
    }
    // The import copies names of any length: an edit shows the name whole, OK without
    // a change stores and hands back the same name, and typing keeps to 50 characters.
    void longStoredNameLoadsAndSavesWhole()
    {
        QFETCH(QString, name);
        TestEnv env;
        const qint64 id =
            AddItem(name, QStringLiteral("2026-11-30"), QStringLiteral("1 - High"), QStringLiteral(" "), 0);
        {
            // This first dialog sits in its own block, so it is destroyed before the second opens
            // on the same row. The typing check never reaches the save.
            FormMessage = QStringLiteral("EditItem");
            frmAddItem d(nullptr, id);
            QCOMPARE(d.txtName->text(), name);
            // An empty result is a pass; any other text becomes QVERIFY2's failure message.
            const QString wrong = kv::test::TypingKeepsToLimit(d.txtName, 50);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
        // Set again because the first dialog emptied it while loading.
        FormMessage = QStringLiteral("EditItem");
        frmAddItem d(nullptr, id);
        QCOMPARE(d.txtName->text(), name);
        d.cmdOK_Click();
        QCOMPARE(FormMessage, name);
        const QList<Item> items = Items();
        QCOMPARE(items.size(), 1);
        QVERIFY(items[0].id > id);
        QCOMPARE(items[0].name, name);
    }

    void editingInTheMiddleOfAStoredName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("keys"); // "<" stands for Backspace
        QTest::addColumn<QString>("stored");
        // For "Pay rent", typing "xy" after 3 characters gives "Payxy rent". Two Backspaces after
        // 5 characters remove the space and the "r", giving "Payent".
        QTest::newRow("typed in") << "Pay rent" << "xy" << "Payxy rent";
        QTest::newRow("taken away") << "Pay rent" << "<<" << "Payent";
        const QString longName = QStringLiteral("Ask the school about the field trip on the 14th and pay the fee");
        QTest::newRow("taken away from a name over the limit")
            << longName << "<<" << longName.left(3) + longName.mid(5);
    }
    // Keys typed with the caret inside a stored name (which the box loaded whole)
    // act where the caret is: the box's limit never sends it to the end.
    void editingInTheMiddleOfAStoredName()
    {
        QFETCH(QString, name);
        QFETCH(QString, keys);
        QFETCH(QString, stored);
        TestEnv env;
        const qint64 id = AddItem(name, QStringLiteral("2026-11-30"), QStringLiteral("1 - High"), QStringLiteral(" "), 0);
        FormMessage = QStringLiteral("EditItem");
        frmAddItem d(nullptr, id);
        d.show();
        // The keys are real key events, so the window must be active and the name box focused
        // first. QTRY_VERIFY retries until the focus arrives.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTRY_VERIFY(d.txtName->hasFocus());
        QTest::keyClick(d.txtName, Qt::Key_Home);
        // Typed keys start after 3 characters and Backspaces after 5, so both edit just after
        // "Pay". For example, the long name keeps left(3) plus mid(5).
        const int at = keys.startsWith(QLatin1Char('<')) ? 5 : 3;
        for (int i = 0; i < at; ++i) QTest::keyClick(d.txtName, Qt::Key_Right);
        for (const QChar c : keys) {
            if (c == QLatin1Char('<'))
                QTest::keyClick(d.txtName, Qt::Key_Backspace);
            else
                QTest::keyClicks(d.txtName, QString(c));
        }
        QCOMPARE(d.txtName->text(), stored);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        const QList<Item> items = Items();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].name, stored);
    }

    void editIsOneTransaction()
    {
        TestEnv env;
        const qint64 id = AddItem(QStringLiteral("Keep me"), QStringLiteral("2026-12-01"), QStringLiteral("1 - High"),
                                  QStringLiteral(" "), 0);
        // The trigger aborts every insert into the table, so the replacing row can't be written.
        // The old row still standing shows nothing of the edit remained.
        QVERIFY(Run(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblToDoList "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        FormMessage = QStringLiteral("EditItem");
        frmAddItem d(nullptr, id);
        d.show();
        d.txtName->setText(QStringLiteral("Changed"));
        d.cmdOK_Click();
        // The failure is reported, the old row stands and the dialog stays open.
        QVERIFY(env.prompter.messageTexts().last().startsWith(QStringLiteral("Error in frmAddItem - ")));
        QVERIFY(d.isVisible());
        // After a failed save the dialog leaves FormMessage empty, unlike the name it leaves after
        // a good one.
        QVERIFY(FormMessage.isEmpty());
        const QList<Item> items = Items();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].id, id);
        QCOMPARE(items[0].name, QStringLiteral("Keep me"));
    }

    void cancelAndCloseBoxWriteNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("answer");
        // Cancel and Escape both leave "Cancelling" in FormMessage; the close box leaves it empty.
        QTest::newRow("cancel") << "cancel" << "Cancelling";
        QTest::newRow("escape") << "escape" << "Cancelling";
        QTest::newRow("close box") << "close" << "";
    }
    void cancelAndCloseBoxWriteNothing()
    {
        QFETCH(QString, how);
        QFETCH(QString, answer);
        TestEnv env;
        QTimer tmrAlarms;
        // Registered as the calendar's alarm timer. The checks show it is stopped while the dialog
        // is open and running again however the dialog closes.
        tmrAlarms.start(3000);
        CalendarControls c;
        c.tmrAlarms = &tmrAlarms;
        RegisterCalendar(c);
        {
            frmAddItem d;
            d.show();
            QVERIFY(!tmrAlarms.isActive());
            QCOMPARE(d.focusWidget(), d.txtName);
            d.txtName->setText(QStringLiteral("not saved"));
            if (how == QLatin1String("cancel"))
                QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
            else if (how == QLatin1String("escape"))
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
            QVERIFY(!d.isVisible());
            QCOMPARE(FormMessage, answer);
            QVERIFY(tmrAlarms.isActive());
        }
        // Empty controls are registered so that nothing keeps pointing at the local timer after
        // the block ends.
        RegisterCalendar(CalendarControls{});
        QVERIFY(Items().isEmpty());
    }

    void deleteToDoByID()
    {
        TestEnv env;
        const qint64 a = AddItem(QStringLiteral("a"), QStringLiteral("2026-01-01"), Nbsp, QStringLiteral(" "), 0);
        const qint64 b = AddItem(QStringLiteral("b"), QStringLiteral("2026-01-01"), Nbsp, QStringLiteral(" "), 0);
        DataChanged = false;
        QVERIFY(DeleteToDoByID(a));
        QVERIFY(DataChanged);
        // An ID with no row still returns true and removes nothing.
        QVERIFY(DeleteToDoByID(9999));   // no such row: nothing
        const QList<Item> items = Items();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].id, b);
    }

    void rowWriterTakesTheSchemaDefaultsForMissingValues()
    {
        TestEnv env;
        ToDoRow row;
        row.name = QString();   // a null name still fits the NOT NULL column
        qint64 id = -1;
        QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& w) { id = InsertToDoRow(w, row); }));
        QVERIFY(id > 0);
        const Item it = Items().value(0);
        // The null name reads back as an empty string.
        QCOMPARE(it.name, QString(QLatin1String("")));
        QCOMPARE(it.due, QStringLiteral("2099-01-01"));
        QCOMPARE(it.priority, Nbsp);
        QCOMPARE(it.notes, QStringLiteral(" "));
        QCOMPARE(it.completed, 0);
    }

    void storedDatesReadQuickly_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDate>("date");
        QTest::newRow("date") << QVariant(QStringLiteral("2026-12-01")) << QDate(2026, 12, 1);
        // The 30th of February is no real day, so, like junk and a null value, it gives an invalid
        // QDate.
        QTest::newRow("no such day") << QVariant(QStringLiteral("2026-02-30")) << QDate();
        // A trailing time is ignored and only the date part is read.
        QTest::newRow("with a time") << QVariant(QStringLiteral("2026-12-01 10:00:00")) << QDate(2026, 12, 1);
        QTest::newRow("junk") << QVariant(QStringLiteral("20x6-12-01")) << QDate();
        QTest::newRow("null") << QVariant() << QDate();
    }
    void storedDatesReadQuickly()
    {
        QFETCH(QVariant, stored);
        QFETCH(QDate, date);
        QCOMPARE(StoredDate(stored), date);
        // StoredDate must agree with DateFromDb in every row, the invalid ones included.
        QCOMPARE(StoredDate(stored), DateFromDb(stored));
    }
};

QTEST_MAIN(TestToDoItem)
#include "tst_todoitem.moc"

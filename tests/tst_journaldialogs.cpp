// The journal, expense and mileage entry dialogs driven from the Journal screen:
// adding, editing with a date change, every refusal in its order, the field
// warnings, the unit switch, hostile texts and a failed save that keeps the old row.
#include "fakes.h"
#include "loadedmain.h"
#include "modalscript.h"
#include "typinglimit.h"

#include "core/db.h"
#include "core/formats.h"
#include "core/frmSplash.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "journal/JournalInput.h"
#include "journal/frmAddEditExp.h"
#include "journal/frmAddEditJournal.h"
#include "journal/frmAddEditMiles.h"
#include "journal/frmCategorySetup.h"
#include "mainwindow/frmMain.h"
#include "widgets/FramePanel.h"
#include "widgets/Grid.h"
#include "widgets/HoverButton.h"
#include "widgets/MonthView.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>
#include <limits>
#include <memory>

using namespace kv;
using namespace kv::test;

namespace {

// Every row the tests add is dated Day, and the screen opens on it.
const QDate Day(2026, 12, 10);
// The day an edit moves a row to. The screen is expected to follow it there, and the tests switch
// back to Day to see what stayed.
const QDate OtherDay(2027, 1, 4);
// Quotes, percent, underscore, a non-ASCII sign, an ampersand and HTML tags, which must be stored
// and shown exactly as typed. Hostile.left(25) fills the description limit of the log dialogs.
const QString Hostile = QStringLiteral("It's \"50%\" a_b \u00A4 & <b>bold</b>");

// Opens the main window on Day in journal mode, as in the categories tests.
struct Loaded : kv::test::LoadedMain {
    Loaded()
    {
        w.ctCal->SetSelectedDate(Day);
        w.cmdMode_Click(frmMain::ModeJournal);
    }
};

// Returns whether the statement was written, so callers can wrap it in QVERIFY.
bool Run(const QString& sql, const QVariantList& params = {})
{
    return WriteData(QStringLiteral("test"), [&](Writer& wr) { wr.exec(sql, params); });
}

// The key is read inside the same write as its insert. id stays -1 if the callback never runs.
qint64 AddJournal(const QDate& d, const QString& category, const QString& entry)
{
    qint64 id = -1;
    WriteData(QStringLiteral("test"), [&](Writer& wr) {
        wr.exec(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, ?, ?)"),
                {DbDate(d), category, entry});
        id = wr.lastInsertId();
    });
    return id;
}

// Makes every insert into a table fail, as a full disk or a broken file would.
void BreakInserts(const QString& table)
{
    // Every such trigger is named "broken", so only one table per test can be broken this way.
    // RAISE(ABORT) fails only the statement that inserts; reads, updates and deletes go through.
    QVERIFY(Run(QStringLiteral("CREATE TRIGGER broken BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                    .arg(table)));
}

// Wraps a typed action as a ModalScript step. The static_cast holds only if the step is queued for
// a dialog of class D.
template <typename D>
ModalScript::Step Drive(std::function<void(D&)> act)
{
    // The action runs while the dialog is modal, and the step returns the result its clicks left,
    // which becomes the answer of the modal call.
    return [act](QDialog& d) {
        act(static_cast<D&>(d));
        return d.result();
    };
}

QString Caption(FramePanel* p)
{
    return p->Caption();
}

// An expense or mileage dialog as the Journal screen opens it (FormMessage set
// first), with the boxes the tests type into.
struct LogDialog {
    // The dialog owns the three boxes, so the raw pointers stay valid only as long as the
    // unique_ptr holds the dialog.
    std::unique_ptr<QDialog> dialog;
    QPlainTextEdit* description = nullptr;
    QLineEdit* number = nullptr;
    QPushButton* ok = nullptr;
};

// Builds the dialog without showing it. The constructor reads FormMessage for Add or Edit, so
// callers set it first.
LogDialog OpenLogDialog(bool expense, frmMain* main)
{
    if (expense) {
        auto* d = new frmAddEditExp(main);
        return {std::unique_ptr<QDialog>(d), d->txtExpDescription, d->txtExpAmount, d->cmdOK};
    }
    auto* d = new frmAddEditMiles(main);
    return {std::unique_ptr<QDialog>(d), d->txtmEntryDescription, d->txtmEntryMiles, d->cmdOK};
}

// The edit dialog of the log's first row, opened as the Edit button opens it.
LogDialog OpenEditOfFirstRow(bool expense, frmMain& main)
{
    (expense ? main.grdExpenses : main.grdMileage)->SelectRowAt(0);
    // The row is selected before the dialog is built, so the Edit dialog loads that row.
    FormMessage = QStringLiteral("Edit");
    return OpenLogDialog(expense, &main);
}

// A new expense or trip's dialog, shown as the user sees it.
LogDialog ShowNewLogDialog(bool expense, frmMain* main)
{
    // "Add" opens an empty dialog dated with the journal's date.
    FormMessage = QStringLiteral("Add");
    LogDialog d = OpenLogDialog(expense, main);
    // Shown and exposed, so focus, key clicks and mouse clicks reach its boxes as they would a
    // person's.
    d.dialog->show();
    // qWarning, not QVERIFY, because QVERIFY's early return does not compile in a function that
    // returns a value; a later qWaitForWindowActive or focus check catches the failure.
    if (!QTest::qWaitForWindowExposed(d.dialog.get())) qWarning("dialog not shown");
    return d;
}

// One expense or trip on Day, with the value stored as given.
bool AddLogRow(bool expense, const QVariant& value)
{
    // The value is bound as given: a qint64 for an amount, a double for a distance. The row
    // therefore holds exactly the test's value, which a dialog could not produce.
    return Run(expense ? QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES (?, 'x', ?)")
                       : QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) "
                                        "VALUES (?, 'x', ?)"),
               {DbDate(Day), value});
}

} // namespace

// Each slot builds its own TestEnv, so each starts on empty tables and records its messages from
// nothing.
class TestJournalDialogs : public QObject {
    Q_OBJECT
private slots:
    // journal entry
    void newEntryStartsOnTheJournalDateAndGeneral();
    void addEntryStoresTheTextAsTyped();
    void blankEntryIsRefused_data();
    void blankEntryIsRefused();
    void editWithADateChangeMovesTheScreen();
    void editOfAMissingCategorySavesGeneral();
    void editKnowsItsRowFromItsOpening();
    void failedEditKeepsTheOldRow();
    void categoryDialogKeepsTheChoice();
    // expense
    void addExpense();
    void amountsInTheUsersFormat_data();
    void amountsInTheUsersFormat();
    void distancesReadBackAsStored_data();
    void distancesReadBackAsStored();
    void expenseInACommaLocale();
    void expenseRefusalsInTheirOrder_data();
    void expenseRefusalsInTheirOrder();
    void expenseWarningsOnlyWarn();
    void expenseLimitReadsTheRoundedAmount_data();
    void expenseLimitReadsTheRoundedAmount();
    void expenseKeepsAnyNumberRounded();
    void typedValuesAtAndPastTheLimits_data();
    void typedValuesAtAndPastTheLimits();
    void expenseDateRange_data();
    void expenseDateRange();
    void expenseEditWithADateChange();
    void unchangedEditStoresTheSameValue_data();
    void unchangedEditStoresTheSameValue();
    void changedValuePastTheLimitsIsRefused_data();
    void changedValuePastTheLimitsIsRefused();
    void editedDistancePastADoublesRange_data();
    void editedDistancePastADoublesRange();
    void typingLimitLeavesLoadedValuesWhole();
    void descriptionLimitCountsTheStoredLineBreaks_data();
    void descriptionLimitCountsTheStoredLineBreaks();
    void unchangedEditStoresTheSameDescription_data();
    void unchangedEditStoresTheSameDescription();
    void expenseTimerIsOffWhileOpen();
    void failedExpenseEditKeepsTheOldRow();
    // mileage
    void unitButtonSwitchesAtOnce();
    void mileageRefusalsNameTheUnit_data();
    void mileageRefusalsNameTheUnit();
    void mileageWarningsAndRange();
    void mileageRefusalFocusSurvivesAReturn();
    void mileageEditWithADateChange();
};

// --- journal entry ---------------------------------------------------------------------

void TestJournalDialogs::newEntryStartsOnTheJournalDateAndGeneral()
{
    // Three categories in unsorted order, one of them with an ampersand.
    TestEnv env;
    QVERIFY(Run(QStringLiteral("INSERT INTO tblJournalCategories (CategoryName) VALUES ('work'), ('Appointments'), "
                               "('School & Co')")));
    Loaded l;
    // "IsNewEntry" opens the dialog to add an entry.
    FormMessage = QStringLiteral("IsNewEntry");
    frmAddEditJournal dlg(&l.w);
    QVERIFY(!dlg.Editing());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Add/Edit Journal Entry"));
    QCOMPARE(dlg.MyFrame1->Caption(), QStringLiteral("Journal Entry Details"));
    QStringList items;
    for (int i = 0; i < dlg.cboJCategory->count(); ++i) items << dlg.cboJCategory->itemText(i);
    // "General" comes first, then the table's names sorted case-insensitively, which puts "work"
    // last.
    QCOMPARE(items, (QStringList{"General", "Appointments", "School & Co", "work"}));
    QCOMPARE(dlg.cboJCategory->currentText(), QStringLiteral("General"));
    // A new entry starts on the date the journal shows, Day.
    QCOMPARE(dlg.ccrpDTPEntryDate->date(), Day);
    QVERIFY(dlg.txtEntry->toPlainText().isEmpty());
    // The dialog never clears the request.
    QCOMPARE(FormMessage, QStringLiteral("IsNewEntry"));
    // The text area stands 2 pixels in from either side of a plain box of its size.
    QPlainTextEdit plain;
    // An always-on vertical scroll bar gives the plain box the same scroll bar as the entry box,
    // so the viewports can be compared.
    plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    plain.resize(dlg.txtEntry->size());
    plain.show();
    // Both windows are shown and exposed so that layout has settled both geometries before they
    // are compared.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.txtEntry->size(), plain.size());
    // adjusted(2, 0, -2, 0) takes 2 pixels from the left and right only; the top and bottom must
    // match exactly.
    QCOMPARE(dlg.txtEntry->viewport()->geometry(), plain.viewport()->geometry().adjusted(2, 0, -2, 0));
}

void TestJournalDialogs::addEntryStoresTheTextAsTyped()
{
    TestEnv env;
    Loaded l;
    ModalScript dialogs;
    // The step runs inside the modal dialog that cmdAddEntry opens.
    dialogs.then(Drive<frmAddEditJournal>([](frmAddEditJournal& d) {
        d.ccrpDTPEntryDate->setDate(OtherDay);
        // The text starts with a line break, holds a no-break space before "end" and ends with two
        // line breaks.
        d.txtEntry->setPlainText(QStringLiteral("\nFirst line\n") + Hostile + QStringLiteral("\u00A0end\n\n"));
        d.cmdOK->click();
        // After OK the box itself lost the trailing breaks, so the dialog trims what it reads.
        // toPlainText shows the no-break space as an ordinary space, but the stored text below
        // keeps it.
        QCOMPARE(d.txtEntry->toPlainText(), QStringLiteral("\nFirst line\n") + Hostile + QStringLiteral(" end"));
    }));
    // dialogs.shown holds the class of each dialog that opened, here exactly one.
    l.w.cmdAddEntry->click();
    QCOMPARE(dialogs.shown, QStringList{"frmAddEditJournal"});
    // DataChanged was never cleared in this test, but TestEnv starts with no write recorded.
    QVERIFY(DataChanged);

    QSqlQuery q = PopRS(QStringLiteral("SELECT JDate, JCategory, JEntry FROM tblJournal"));
    QVERIFY(q.next());
    QCOMPARE(DateFromDb(q.value(0)), OtherDay);
    QCOMPARE(q.value(1).toString(), QStringLiteral("General"));
    // Leading and inner breaks stay (as CR LF), trailing ones go; a no-break space stays one.
    QCOMPARE(q.value(2).toString(), QStringLiteral("\r\nFirst line\r\n") + Hostile + QStringLiteral("\u00A0end"));

    // The screen moved to the entry's day, caregiver box included.
    QCOMPARE(l.w.JournalDate(), OtherDay);
    // The captions show OtherDay in month/day/year without leading zeros, with the padding each
    // frame uses.
    QCOMPARE(l.w.frameLeftTop->Caption(), QStringLiteral("Journal Entries   (1/4/2027)"));
    QCOMPARE(l.w.frameLeftBottom->Caption(), QStringLiteral("   Mileage Log   (1/4/2027)"));
    QCOMPARE(l.w.frameCustInfo->Caption(), QStringLiteral("Caregiver Selection\n1/4/2027"));
    QCOMPARE(l.w.grdJournal->rowCount(), 1);
    // The grid shows the LF breaks and the no-break space, not the stored CR LF.
    QCOMPARE(l.w.grdJournal->Cell(0, QStringLiteral("Journal Entry")),
             QStringLiteral("\nFirst line\n") + Hostile + QStringLiteral("\u00A0end"));
}

void TestJournalDialogs::blankEntryIsRefused_data()
{
    QTest::addColumn<QString>("text");
    // An empty entry is refused.
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "    ";
    // So is an entry of line breaks only, which shows that line breaks count as blanks.
    QTest::newRow("line breaks") << "\n\n";
    // Blanks and breaks mixed are refused as well.
    QTest::newRow("blanks and breaks") << " \n  \n ";
}

void TestJournalDialogs::blankEntryIsRefused()
{
    // Each row is typed straight into a dialog that is not shown; OK alone decides.
    QFETCH(QString, text);
    TestEnv env;
    Loaded l;
    FormMessage = QStringLiteral("IsNewEntry");
    frmAddEditJournal dlg(&l.w);
    dlg.txtEntry->setPlainText(text);
    dlg.cmdOK->click();
    QCOMPARE(env.prompter.messageTexts(),
             QStringList{"Please enter text for your journal entry or click \"Cancel\"."});
    // The refusal has no title, only the text.
    QCOMPARE(env.prompter.records.first().title, QString());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    // The refusal leaves the typed text in the box untouched, blanks included.
    QCOMPARE(dlg.txtEntry->toPlainText(), text);
    // Nothing reaches the table and DataChanged stays unset.
    QCOMPARE(RowCount(QStringLiteral("tblJournal")), 0);
    QVERIFY(!DataChanged);
}

void TestJournalDialogs::editWithADateChangeMovesTheScreen()
{
    TestEnv env;
    // "Pickup" exists, so the combo can show the entry's own category.
    QVERIFY(Run(QStringLiteral("INSERT INTO tblJournalCategories (CategoryName) VALUES ('Pickup')")));
    // Stored with CR LF; the dialog shows it with LF.
    const qint64 first = AddJournal(Day, QStringLiteral("Pickup"), QStringLiteral("Late again\r\nSecond line"));
    const qint64 other = AddJournal(Day, QStringLiteral("General"), QStringLiteral("Stays"));
    Loaded l;
    QCOMPARE(l.w.grdJournal->rowCount(), 2);
    // Row 0 is the first entry added, the one the dialog is expected to load.
    l.w.grdJournal->SelectRowAt(0);
    ModalScript dialogs;
    dialogs.then(Drive<frmAddEditJournal>([&](frmAddEditJournal& d) {
        QVERIFY(d.Editing());
        // EditedId is the key of the selected row when the dialog was opened.
        QCOMPARE(d.EditedId(), first);
        QCOMPARE(d.cboJCategory->currentText(), QStringLiteral("Pickup"));
        QCOMPARE(d.txtEntry->toPlainText(), QStringLiteral("Late again\nSecond line"));
        // The caret starts at the end of the loaded text, ready to add to it.
        QCOMPARE(d.txtEntry->textCursor().position(), d.txtEntry->toPlainText().size());
        // The date and the text are both changed before OK.
        d.ccrpDTPEntryDate->setDate(OtherDay);
        d.txtEntry->setPlainText(QStringLiteral("Late again, moved"));
        d.cmdOK->click();
    }));
    l.w.cmdEditEntry->click();

    QSqlQuery q = PopRS(QStringLiteral("SELECT JID, JDate, JCategory, JEntry FROM tblJournal ORDER BY JID"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), other);
    QVERIFY(q.next());
    // The edited entry comes back under a larger key, so the save deletes the old row and inserts
    // a new one; "other" keeps its key.
    QVERIFY(q.value(0).toLongLong() > other); // a new key
    QCOMPARE(DateFromDb(q.value(1)), OtherDay);
    QCOMPARE(q.value(2).toString(), QStringLiteral("Pickup"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("Late again, moved"));
    QVERIFY(!q.next());

    // The screen follows the edited entry to OtherDay, where it is the only entry.
    QCOMPARE(l.w.JournalDate(), OtherDay);
    QCOMPARE(l.w.grdJournal->rowCount(), 1);
    // Going back to Day shows only the entry that was not edited.
    l.w.JournalDateChange(Day);
    QCOMPARE(l.w.grdJournal->rowCount(), 1);
    QCOMPARE(l.w.grdJournal->Cell(0, QStringLiteral("Journal Entry")), QStringLiteral("Stays"));
}

void TestJournalDialogs::editOfAMissingCategorySavesGeneral()
{
    TestEnv env;
    // "Gone" is not in the category table, so the combo has no item for it.
    AddJournal(Day, QStringLiteral("Gone"), QStringLiteral("Old entry"));
    Loaded l;
    l.w.grdJournal->SelectRowAt(0);
    FormMessage = QStringLiteral("EditEntry");
    frmAddEditJournal dlg(&l.w);
    // The combo falls back to "General", and OK without a change stores "General" in place of
    // "Gone".
    QCOMPARE(dlg.cboJCategory->currentText(), QStringLiteral("General"));
    dlg.cmdOK->click();
    QSqlQuery q = PopRS(QStringLiteral("SELECT JCategory FROM tblJournal"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("General"));
}

void TestJournalDialogs::editKnowsItsRowFromItsOpening()
{
    TestEnv env;
    // Two entries on Day; a is row 0 and b is row 1.
    const qint64 a = AddJournal(Day, QStringLiteral("General"), QStringLiteral("A"));
    const qint64 b = AddJournal(Day, QStringLiteral("General"), QStringLiteral("B"));
    Loaded l;
    l.w.grdJournal->SelectRowAt(0);
    FormMessage = QStringLiteral("EditEntry");
    frmAddEditJournal dlg(&l.w);
    // The key is taken from the selection when the dialog is built.
    QCOMPARE(dlg.EditedId(), a);
    // A reminder or anything else may change the hand-over and the selection meanwhile.
    FormMessage = QStringLiteral("-1");
    // Changing the selection and FormMessage after opening must not redirect the save.
    l.w.grdJournal->SelectRowAt(1);
    dlg.txtEntry->setPlainText(QStringLiteral("A edited"));
    // The save replaces entry a even though the date did not change: a's new row comes after b in
    // key order, and b keeps its key and text.
    dlg.cmdOK->click();
    QSqlQuery q = PopRS(QStringLiteral("SELECT JID, JEntry FROM tblJournal ORDER BY JID"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), b);
    QCOMPARE(q.value(1).toString(), QStringLiteral("B"));
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toString(), QStringLiteral("A edited"));
    QVERIFY(!q.next());
}

void TestJournalDialogs::failedEditKeepsTheOldRow()
{
    TestEnv env;
    const qint64 id = AddJournal(Day, QStringLiteral("General"), QStringLiteral("Keep me"));
    Loaded l;
    l.w.grdJournal->SelectRowAt(0);
    // The trigger is created after loading, so only the dialog's save meets it. The save deletes
    // the old row and inserts a new one, and the failed insert must undo the delete.
    BreakInserts(QStringLiteral("tblJournal"));
    FormMessage = QStringLiteral("EditEntry");
    frmAddEditJournal dlg(&l.w);
    dlg.txtEntry->setPlainText(QStringLiteral("Typed and not lost\n"));
    dlg.ccrpDTPEntryDate->setDate(OtherDay);
    // The date is also changed, so a partly done save would also have moved the screen.
    dlg.cmdOK->click();
    QCOMPARE(env.prompter.messageTexts().size(), 1);
    // One message, the error report, and the dialog stays open with Rejected.
    QVERIFY(env.prompter.messageTexts().first().startsWith(QStringLiteral("Error in frmAddEditJournal - ")));
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    // The typed text, trailing break included, is still in the box for another try.
    QCOMPARE(dlg.txtEntry->toPlainText(), QStringLiteral("Typed and not lost\n"));
    QSqlQuery q = PopRS(QStringLiteral("SELECT JID, JEntry FROM tblJournal"));
    QVERIFY(q.next());
    // The old row is still there, with its key and its text.
    QCOMPARE(q.value(0).toLongLong(), id);
    QCOMPARE(q.value(1).toString(), QStringLiteral("Keep me"));
    QVERIFY(!q.next());
    // The screen stays on Day, since nothing was saved.
    QCOMPARE(l.w.JournalDate(), Day);
}

void TestJournalDialogs::categoryDialogKeepsTheChoice()
{
    TestEnv env;
    // With "General" first, the combo reads General, Home, Work.
    QVERIFY(Run(QStringLiteral("INSERT INTO tblJournalCategories (CategoryName) VALUES ('Work'), ('Home')")));
    Loaded l;
    FormMessage = QStringLiteral("IsNewEntry");
    frmAddEditJournal dlg(&l.w);
    // The choice, the date and the text are set before the category dialog opens, so the test can
    // see that reopening it keeps them.
    dlg.cboJCategory->setCurrentIndex(dlg.cboJCategory->findText(QStringLiteral("Work")));
    dlg.ccrpDTPEntryDate->setDate(OtherDay);
    dlg.txtEntry->setPlainText(QStringLiteral("Draft"));

    ModalScript dialogs;
    // The setup dialog's Add opens the name dialog from inside it; the name step answers that
    // inner dialog, then the outer step clicks OK.
    dialogs.then(Drive<frmCategorySetup>([](frmCategorySetup& c) { c.cmdAdd->click(); c.cmdOK->click(); }))
        .then(Drive<frmNewCatName>([](frmNewCatName& n) {
            n.txtNewName->setText(QStringLiteral("Apples"));
            n.cmdOK->click();
        }));
    dlg.cmdEditCategories->click();
    // shown records the dialogs in the order they opened, the outer one first.
    QCOMPARE(dialogs.shown, (QStringList{"frmCategorySetup", "frmNewCatName"}));
    // "Apples" sorts in after "General", at index 1.
    QCOMPARE(dlg.cboJCategory->itemText(1), QStringLiteral("Apples"));
    // The refilled combo keeps the earlier choice, "Work", although its index moved.
    QCOMPARE(dlg.cboJCategory->currentText(), QStringLiteral("Work"));
    QCOMPARE(dlg.ccrpDTPEntryDate->date(), OtherDay);
    QCOMPARE(dlg.txtEntry->toPlainText(), QStringLiteral("Draft"));

    // A category renamed meanwhile leaves no choice; the save stores "General".
    dialogs.then(Drive<frmCategorySetup>([](frmCategorySetup& c) {
               // In the setup list Apples, Home, Work, row 2 is "Work".
               c.lstJournalCategories->setCurrentRow(2); // Work
               c.cmdRename->click();
               c.cmdOK->click();
           }))
        .then(Drive<frmNewCatName>([](frmNewCatName& n) {
            n.txtNewName->setText(QStringLiteral("Job"));
            n.cmdOK->click();
        }));
    dlg.cmdEditCategories->click();
    // "Work" is now "Job", so the refilled combo has nothing selected.
    QCOMPARE(dlg.cboJCategory->currentIndex(), -1);
    dlg.cmdOK->click();
    QSqlQuery q = PopRS(QStringLiteral("SELECT JCategory FROM tblJournal"));
    QVERIFY(q.next());
    // With no category selected, OK stores "General".
    QCOMPARE(q.value(0).toString(), QStringLiteral("General"));
}

// --- expense ------------------------------------------------------------------------------

void TestJournalDialogs::addExpense()
{
    TestEnv env;
    Loaded l;
    ModalScript dialogs;
    dialogs.then(Drive<frmAddEditExp>([](frmAddEditExp& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Add Expense"));
        QCOMPARE(d.MyFrame1->Caption(), QStringLiteral("Expense Details"));
        QCOMPARE(d.dtpExpDate->date(), Day);
        QCOMPARE(d.cmdOK->toolTip(), QStringLiteral("Save and exit"));
        QCOMPARE(d.cmdCancel->toolTip(), QStringLiteral("Exit without saving"));
        // Exactly 25 characters, the description limit.
        d.txtExpDescription->setPlainText(Hostile.left(25));
        d.txtExpAmount->setText(QStringLiteral("12.5"));
        d.cmdOK->click();
    }));
    l.w.cmdAddExp->click();
    QSqlQuery q = PopRS(QStringLiteral("SELECT expdate, expdescription, expamount FROM tblExpenses"));
    QVERIFY(q.next());
    QCOMPARE(DateFromDb(q.value(0)), Day);
    QCOMPARE(q.value(1).toString(), Hostile.left(25));
    // Amounts are kept in ten-thousandths: 12.5 becomes 125000.
    QCOMPARE(q.value(2).toLongLong(), qint64(125000));
    QCOMPARE(l.w.grdExpenses->rowCount(), 1);
    // The grid shows an amount as currency with two decimals.
    QCOMPARE(l.w.grdExpenses->Cell(0, QStringLiteral("Amount")), QStringLiteral("$12.50"));
    QCOMPARE(l.w.grdExpenses->Cell(0, QStringLiteral("Description")), Hostile.left(25));
    QCOMPARE(Caption(l.w.frameLeftMiddle), QStringLiteral("   Expense Log   (12/10/2026)"));

    // The description takes at most 25 characters as typed.
    FormMessage = QStringLiteral("Add");
    frmAddEditExp d2(&l.w);
    d2.txtExpDescription->setFocus();
    // Typing 30 characters leaves 25 in the box.
    QTest::keyClicks(d2.txtExpDescription, QStringLiteral("x").repeated(30));
    QCOMPARE(d2.txtExpDescription->toPlainText().size(), 25);
    // The amount box takes at most ten characters.
    QCOMPARE(d2.txtExpAmount->maxLength(), 10);
}

void TestJournalDialogs::amountsInTheUsersFormat_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("reading"); // an AmountReading
    QTest::addColumn<qint64>("money");
    // US English uses a point for decimals and a comma for groups; German uses the reverse.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    const int amount = int(AmountReading::Amount);
    const int numeric = int(AmountReading::NotNumeric);
    const int large = int(AmountReading::TooLarge);
    const qint64 most = std::numeric_limits<qint64>::max();
    const qint64 least = std::numeric_limits<qint64>::min();
    // Every amount is read in ten-thousandths: 12.5 becomes 125000.
    QTest::newRow("us plain") << us << "12.5" << amount << qint64(125000);
    QTest::newRow("us symbol and groups") << us << "$1,234.56" << amount << qint64(12345600);
    QTest::newRow("us negative") << us << "-20" << amount << qint64(-200000);
    QTest::newRow("us symbol after the sign") << us << "-$5" << amount << qint64(-50000);
    QTest::newRow("us in parentheses") << us << "($12.50)" << amount << qint64(-125000);
    // 1.23456 is 12345.6 ten-thousandths, which rounds to 12346.
    QTest::newRow("us five decimals round up") << us << "1.23456" << amount << qint64(12346);
    // 12345.5 is an exact tie and goes to the even neighbour, 12346.
    QTest::newRow("us tie to even, up") << us << "1.23455" << amount << qint64(12346);
    // 12344.5 ties the other way, to the even 12344.
    QTest::newRow("us tie to even, down") << us << "1.23445" << amount << qint64(12344);
    QTest::newRow("us above the tie") << us << "1.234450001" << amount << qint64(12345);
    // -1.5 ten-thousandths is a tie that goes to the even -2.
    QTest::newRow("us negative tie") << us << "-0.00015" << amount << qint64(-2);
    // -0.4 ten-thousandths rounds to zero.
    QTest::newRow("us too small to keep") << us << "-0.00004" << amount << qint64(0);
    QTest::newRow("us exponent") << us << "1e3" << amount << qint64(10000000);
    QTest::newRow("us capital exponent, grouped") << us << "1,234.5E-2" << amount << qint64(123450);
    // An exponent far past any double's range reads as zero, not as a failure.
    QTest::newRow("us tiny exponent") << us << "5e-999999999999999999" << amount << qint64(0);
    // 400 zeros after the point still read, as zero, without losing the number.
    QTest::newRow("us long digits") << us << "0." + QString(400, QLatin1Char('0')) + "1" << amount << qint64(0);
    // The largest Money value, the qint64 maximum read as ten-thousandths.
    QTest::newRow("us largest") << us << "922337203685477.5807" << amount << most;
    QTest::newRow("us smallest") << us << "-922337203685477.5808" << amount << least;
    // One ten-thousandth past the maximum is refused as too large, not wrapped.
    QTest::newRow("us one past the largest") << us << "922337203685477.5808" << large << qint64(0);
    // 9223372036854775807.5 ten-thousandths ties to the even 9223372036854775808, which is past
    // the maximum, so rounding alone makes it too large.
    QTest::newRow("us rounds past the largest") << us << "922337203685477.58075" << large << qint64(0);
    QTest::newRow("us huge exponent") << us << "1e999999999999999999999" << large << qint64(0);
    QTest::newRow("us many digits") << us << QString(400, QLatin1Char('9')) << large << qint64(0);
    QTest::newRow("us letters") << us << "12abc" << numeric << qint64(0);
    // Groups must sit where the locale puts them; a comma between single digits is not a group
    // separator.
    QTest::newRow("us misplaced groups") << us << "1,2,3" << numeric << qint64(0);
    // NaN and infinity are refused as not numeric, not as out of range.
    QTest::newRow("us not a number") << us << "NaN" << numeric << qint64(0);
    QTest::newRow("us infinity") << us << "-inf" << numeric << qint64(0);
    QTest::newRow("us bare exponent") << us << "e3" << numeric << qint64(0);
    QTest::newRow("us exponent without digits") << us << "1e" << numeric << qint64(0);
    QTest::newRow("us symbol alone") << us << "$" << numeric << qint64(0);
    QTest::newRow("us two signs") << us << "(-5)" << numeric << qint64(0);
    QTest::newRow("de comma") << de << "12,50" << amount << qint64(125000);
    QTest::newRow("de groups and symbol") << de << "1.234,56 \u20AC" << amount << qint64(12345600);
    QTest::newRow("de negative") << de << "-0,5" << amount << qint64(-5000);
    QTest::newRow("de exponent") << de << "1,5e3" << amount << qint64(15000000);
    QTest::newRow("de rounded") << de << "0,00005" << amount << qint64(0);
    // In German a point is the group separator, so "1.23456" is a misplaced group, not a decimal.
    QTest::newRow("de point is no decimal") << de << "1.23456" << numeric << qint64(0);
    QTest::newRow("de letters") << de << "zwölf" << numeric << qint64(0);
}

void TestJournalDialogs::amountsInTheUsersFormat()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(int, reading);
    QFETCH(qint64, money);
    const QLocale before;
    // The locale is set for this row only and put back before any QCOMPARE, so a failing row
    // cannot leave it changed for the rows after it.
    QLocale::setDefault(locale);
    Money m = 0;
    const AmountReading read = ReadAmount(typed, &m);
    // AmountEntryText formats the amount as the edit box shows it, in the same locale.
    const QString shown = read == AmountReading::Amount ? AmountEntryText(m) : QString();
    Money again = 0;
    // The shown text is read back only after a successful first read.
    const AmountReading reread = read == AmountReading::Amount ? ReadAmount(shown, &again) : read;
    // The locale goes back before the checks below can return early.
    QLocale::setDefault(before);
    QCOMPARE(int(read), reading);
    // For a refused row only the kind of refusal is checked; m holds nothing meaningful.
    if (read != AmountReading::Amount) return;
    QCOMPARE(m, money);
    // What the edit box shows reads back as the same amount.
    QCOMPARE(reread, AmountReading::Amount);
    QCOMPARE(again, money);
}

void TestJournalDialogs::distancesReadBackAsStored_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    // A distance is shown in the shortest text that reads back to the same double, with no group
    // separators.
    QTest::newRow("us half") << us << 12.5 << "12.5";
    QTest::newRow("us whole") << us << 120000.0 << "120000";
    QTest::newRow("us many decimals") << us << 1234.56789012 << "1234.56789012";
    // 0.1 + 0.2 is not 0.3 in binary, so the text needs 17 significant digits to read back as the
    // same double.
    QTest::newRow("us not exact in binary") << us << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("us tiny") << us << 0.00001 << "0.00001";
    QTest::newRow("us negative") << us << -7.25 << "-7.25";
    // 1e20 is written out in full, without an exponent.
    QTest::newRow("us large") << us << 1e20 << "100000000000000000000";
    QTest::newRow("de comma") << de << 1234.56789012 << "1234,56789012";
    QTest::newRow("de no groups") << de << 1234567.5 << "1234567,5";
}

// The grid, the edit box and the reports show a distance as this text, and the
// box reads it back as the very value stored.
void TestJournalDialogs::distancesReadBackAsStored()
{
    QFETCH(QLocale, locale);
    QFETCH(double, stored);
    QFETCH(QString, shown);
    const QLocale before;
    QLocale::setDefault(locale);
    // The same text feeds the grid, the edit box and the reports.
    const QString text = DistanceText(stored);
    double back = 0;
    const DistanceReading read = ReadDistance(text, &back);
    QLocale::setDefault(before);
    QCOMPARE(text, shown);
    // Past what the totals carry (1e20) it is still read, for an unchanged edit.
    QVERIFY(read != DistanceReading::NotNumeric);
    // Exactly the same double, not a near one.
    QVERIFY2(back == stored, qPrintable(QString::number(back, 'g', 17)));
}

void TestJournalDialogs::expenseInACommaLocale()
{
    TestEnv env;
    Loaded l;
    const QLocale before;
    // German makes the comma the decimal separator for the add and for the edit that reloads it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    FormMessage = QStringLiteral("Add");
    {
        frmAddEditExp d(&l.w);
        d.txtExpDescription->setPlainText(QStringLiteral("Schuhe"));
        // "12,50" is read as twelve and a half in this locale.
        d.txtExpAmount->setText(QStringLiteral("12,50"));
        d.cmdOK->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    l.w.grdExpenses->SelectRowAt(0);
    FormMessage = QStringLiteral("Edit");
    frmAddEditExp edit(&l.w);
    // The text is read while the German locale is still in force.
    const QString shown = edit.txtExpAmount->text();
    // The locale goes back before the checks, so a failure cannot leave it set.
    QLocale::setDefault(before);
    QVERIFY(env.prompter.records.isEmpty());
    QSqlQuery q = PopRS(QStringLiteral("SELECT expamount FROM tblExpenses"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), qint64(125000));
    // Stored as 125000 and shown back as "12,50", in the locale's own separator.
    QCOMPARE(shown, QStringLiteral("12,50"));
}

void TestJournalDialogs::expenseRefusalsInTheirOrder_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("blank description first") << "   " << "" << "Please enter a description of the expense or click \"Cancel\"."
                                             << "txtExpDescription";
    // The description is checked before the amount: line breaks alone count as blank, and the
    // amount 5 is never reached.
    QTest::newRow("line breaks only") << "\n\n" << "5" << "Please enter a description of the expense or click \"Cancel\"."
                                      << "txtExpDescription";
    // Blanks in the amount count as no amount.
    QTest::newRow("blank amount") << "Shoes" << "  " << "Please enter an amount or click \"Cancel\"."
                                  << "txtExpAmount";
    const QString numeric = QStringLiteral("The amount in the \"Expense\" field must be numeric.");
    // Letters after a number are refused, even though the number they start with could be read.
    QTest::newRow("letters") << "Shoes" << "12abc" << numeric << "txtExpAmount";
    QTest::newRow("two points") << "Shoes" << "1.2.3" << numeric << "txtExpAmount";
    QTest::newRow("not a number") << "Shoes" << "nan" << numeric << "txtExpAmount";
    QTest::newRow("infinity") << "Shoes" << "Inf" << numeric << "txtExpAmount";
    // A number past a double's range is refused with the range message, not as not numeric; the
    // bounds are the Money limits to two decimals.
    QTest::newRow("too large to keep") << "Shoes" << "1e400"
                                       << "The amount in the \"Expense\" field must be between "
                                          "-922,337,203,685,477.58 and 922,337,203,685,477.58."
                                       << "txtExpAmount";
}

void TestJournalDialogs::expenseRefusalsInTheirOrder()
{
    QFETCH(QString, description);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TestEnv env;
    Loaded l;
    FormMessage = QStringLiteral("Add");
    frmAddEditExp dlg(&l.w);
    // Shown and exposed so that the focus check below is meaningful.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.txtExpDescription->setPlainText(description);
    dlg.txtExpAmount->setText(amount);
    dlg.cmdOK->click();
    QCOMPARE(env.prompter.messageTexts(), QStringList{message});
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(RowCount(QStringLiteral("tblExpenses")), 0);
    // A refusal leaves the typed amount in the box.
    QCOMPARE(dlg.txtExpAmount->text(), amount);
    // Focus moves to the field the message names.
    QCOMPARE(dlg.focusWidget()->objectName(), focus);
    // For an amount refusal the whole amount is also selected, so typing replaces it.
    if (message.startsWith(QLatin1String("The amount"))) QCOMPARE(dlg.txtExpAmount->selectedText(), amount);
}

void TestJournalDialogs::expenseWarningsOnlyWarn()
{
    TestEnv env;
    Loaded l;
    FormMessage = QStringLiteral("Add");
    frmAddEditExp dlg(&l.w);
    dlg.txtExpDescription->setPlainText(QStringLiteral("Tuition"));
    // 150000 is above the 99,999.99 warning limit.
    dlg.txtExpAmount->setText(QStringLiteral("150000"));
    // The warning is tied to leaving the box, so the signal is emitted by hand on a dialog that is
    // not shown.
    emit dlg.txtExpAmount->editingFinished();
    QCOMPARE(env.prompter.messageTexts(),
             QStringList{"Maximum expense is $99,999.99.  If you need to enter a larger value, please split the "
                         "expense in to more than one part."});
    // The warning selects the amount, so the next keys replace it.
    QCOMPARE(dlg.txtExpAmount->selectedText(), QStringLiteral("150000"));
    // OK does not repeat it, and stores the amount.
    dlg.cmdOK->click();
    // OK does not repeat the warning and stores 150000 as 1500000000 ten-thousandths.
    QCOMPARE(env.prompter.messageTexts().size(), 1);
    QSqlQuery q = PopRS(QStringLiteral("SELECT expamount FROM tblExpenses"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), qint64(150000) * 10000);

    // Amounts at the limit, read as the number they start with, and negative ones pass quietly.
    for (const QString& quiet : {QStringLiteral("99999.99"), QStringLiteral("$150000"), QStringLiteral("-20")}) {
        // Each dialog is a fresh Add with its own description.
        FormMessage = QStringLiteral("Add");
        frmAddEditExp d(&l.w);
        d.txtExpDescription->setPlainText(QStringLiteral("x"));
        // "$150000" starts with no number, so the warning reads it as zero and stays silent, while
        // OK still reads the full amount with its symbol.
        d.txtExpAmount->setText(quiet);
        emit d.txtExpAmount->editingFinished();
        // The single message is still the first warning.
        QCOMPARE(env.prompter.messageTexts().size(), 1);
        d.cmdOK->click();
        QCOMPARE(env.prompter.messageTexts().size(), 1);
    }
    // Of the quiet amounts only -20 is negative, stored as -200000.
    QSqlQuery neg = PopRS(QStringLiteral("SELECT expamount FROM tblExpenses WHERE expamount < 0"));
    QVERIFY(neg.next());
    QCOMPARE(neg.value(0).toLongLong(), qint64(-200000));

    // Any form the box takes, however large.
    const QString warning = env.prompter.messageTexts().first();
    // 99999.9900 equals the limit; 99999.9901 is above it; 1e5 is 100000; 1e99999999 reads as the
    // largest amount; -1e9999999 as the smallest, which is below the limit and stays quiet.
    for (const auto& [typed, warns] : {std::pair{QStringLiteral("99999.9900"), false},
                                       std::pair{QStringLiteral("99999.9901"), true},
                                       std::pair{QStringLiteral("1e5"), true},
                                       std::pair{QStringLiteral("1e99999999"), true},
                                       std::pair{QStringLiteral("-1e9999999"), false}}) {
        // Records are cleared so each form is checked on its own.
        env.prompter.records.clear();
        FormMessage = QStringLiteral("Add");
        frmAddEditExp d(&l.w);
        d.txtExpAmount->setText(typed);
        // Only leaving the box is checked here; nothing is saved.
        emit d.txtExpAmount->editingFinished();
        QCOMPARE(env.prompter.messageTexts(), warns ? QStringList{warning} : QStringList());
    }
}

void TestJournalDialogs::expenseLimitReadsTheRoundedAmount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("read");
    // 999999900.5 ten-thousandths is a tie that goes to the even 999999900, exactly the limit.
    QTest::newRow("rounds down to the limit") << "99999.99005" << qint64(999999900);
    // Past the tie it rounds up to 999999901, one ten-thousandth over the limit.
    QTest::newRow("rounds up past the limit") << "99999.990051" << qint64(999999901);
    // 2.5 ten-thousandths ties down to the even 2.
    QTest::newRow("tie to the even below") << "0.00025" << qint64(2);
    // 1.5 ten-thousandths ties up to the even 2.
    QTest::newRow("tie to the even above") << "0.00015" << qint64(2);
    // The number at the start is read and the words after it are ignored.
    QTest::newRow("words after the number") << "12.5 dollars" << qint64(125000);
    // A leading symbol stops the read at once, giving zero.
    QTest::newRow("symbol first") << "$150000" << qint64(0);
    // 1.5e5 is 150000, that is 1500000000 ten-thousandths; the "x" after it is ignored.
    QTest::newRow("exponent") << "1.5e5x" << qint64(1500000000);
    // A number beyond every amount reads as the largest amount, so the warning still fires.
    QTest::newRow("beyond every amount") << "1e999999" << std::numeric_limits<qint64>::max();
    QTest::newRow("below every amount") << "-1e999999" << std::numeric_limits<qint64>::min();
}

// The maximum-amount warning compares the number the text starts with, rounded
// as the amount is kept (the box's ten characters cannot show a difference).
void TestJournalDialogs::expenseLimitReadsTheRoundedAmount()
{
    QFETCH(QString, typed);
    QFETCH(qint64, read);
    // LeadingAmount is the reading the warning compares.
    QCOMPARE(LeadingAmount(typed), read);
}

void TestJournalDialogs::expenseKeepsAnyNumberRounded()
{
    TestEnv env;
    Loaded l;
    // Each text serves as both description and amount, so each stored row pairs the text with its
    // value.
    for (const QString& typed : {QStringLiteral("1.23456"), QStringLiteral("1e3"), QStringLiteral("2.5E-1")}) {
        FormMessage = QStringLiteral("Add");
        frmAddEditExp d(&l.w);
        // The description identifies the row in the stored list below.
        d.txtExpDescription->setPlainText(typed);
        d.txtExpAmount->setText(typed);
        d.cmdOK->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    QVERIFY(env.prompter.records.isEmpty());
    QStringList stored;
    QSqlQuery q = PopRS(QStringLiteral("SELECT expdescription, expamount FROM tblExpenses ORDER BY ExpID"));
    while (q.next()) stored << q.value(0).toString() + QLatin1Char('|') + QString::number(q.value(1).toLongLong());
    // 1.23456 rounds to 12346; 1e3 is 10000000; 2.5E-1 is 2500, and none of them gives a message.
    QCOMPARE(stored, (QStringList{"1.23456|12346", "1e3|10000000", "2.5E-1|2500"}));
}

// An amount or a distance typed key by key into the dialog, in a month-first and
// a day-first locale, and the dialog left as a person leaves it: Tab and then a
// click on OK, Return in the box, or a click on OK at once. Every number Money
// holds (for a distance: every one the reports can total) is stored exactly,
// after the size warning where the number is above the maximum; anything else
// is refused with a message naming the field, and nothing is written. The box
// takes ten characters, so the limits are typed with an exponent.
enum LogEnding { TabThenOk, ReturnInTheBox, ClickOk };

// US English and German differ in decimal separator and date order.
const std::pair<const char*, QLocale> LogLocales[] = {{"month first", QLocale(QLocale::English, QLocale::UnitedStates)},
                                                      {"day first", QLocale(QLocale::German, QLocale::Germany)}};
// The three ways a person can leave the box, paired with row names.
const std::pair<const char*, LogEnding> LogEndings[] = {
    {"tab, ok", TabThenOk}, {"return", ReturnInTheBox}, {"click ok", ClickOk}};

// Leaves the box as a person leaves the dialog.
void LeaveLogBox(QWidget* box, QPushButton* ok, int ending)
{
    // The ending arrives as an int from the data table and is cast back.
    switch (LogEnding(ending)) {
    case TabThenOk:
        // Tab first, and a check that focus really left the box, so the box's leave check runs
        // before the OK click.
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != box);
        QTest::mouseClick(ok, Qt::LeftButton);
        break;
    // Return is pressed while the box still has focus, with no click on OK.
    case ReturnInTheBox: QTest::keyClick(box, Qt::Key_Return); break;
    case ClickOk: QTest::mouseClick(ok, Qt::LeftButton); break;
    }
}

void TestJournalDialogs::typedValuesAtAndPastTheLimits_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("ending");
    QTest::addColumn<bool>("expense");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored"); // null when refused
    QTest::addColumn<QStringList>("messages");
    const QString amountWarning = QStringLiteral("Maximum expense is $99,999.99.  If you need to enter a larger value, "
                                                 "please split the expense in to more than one part.");
    const QString milesWarning = QStringLiteral("Maximum miles per log entry is 99,999.");
    const QString amountRange = QStringLiteral("The amount in the \"Expense\" field must be between "
                                               "-922,337,203,685,477.58 and 922,337,203,685,477.58.");
    const QString amountNumeric = QStringLiteral("The amount in the \"Expense\" field must be numeric.");
    const QString milesRange = QStringLiteral("The value in the \"(Miles)\" field must be between "
                                              "-922,337,203,685,477 and 922,337,203,685,477.");
    const QString milesNumeric = QStringLiteral("The value in the \"(Miles)\" field must be numeric.");
    enum Answer { Stored, Range, Numeric };
    struct Row {
        bool expense;
        const char* typed; // with a point; a comma locale types its own separator
        QVariant stored;
        Answer answer;
        bool warns; // when typed with a point (the warning reads a point as the separator)
    };
    // Amounts are kept in ten-thousandths, so "1500000" is 15000000000. 9.22337e14 fits under the
    // Money maximum of about 9.2233720e14; 9.22338e14 is past it. Distances share that bound, so
    // 1e308 fits a double yet is refused. 1.5e-4 is 1.5 ten-thousandths, which rounds to 2; 1e-400
    // underflows and is kept as zero.
    const Row rows[] = {
        {true, "1500000", qint64(15000000000), Stored, true},
        {true, "-1500000", qint64(-15000000000), Stored, false},
        {true, "1.5e6", qint64(15000000000), Stored, true},
        {true, "9.22337e14", qint64(9223370000000000000), Stored, true},
        {true, "-9.2233e14", qint64(-9223300000000000000), Stored, false},
        {true, "9.22338e14", QVariant(), Range, true},
        {true, "-9.2234e14", QVariant(), Range, false},
        {true, "1e19", QVariant(), Range, true},
        {true, "1e400", QVariant(), Range, true},
        {true, "-1e400", QVariant(), Range, false},
        {true, "1.5e-4", qint64(2), Stored, false},
        {true, "nan", QVariant(), Numeric, false},
        {true, "inf", QVariant(), Numeric, false},
        {true, "-inf", QVariant(), Numeric, false},
        {false, "1500000", 1500000.0, Stored, true},
        {false, "-1500000", -1500000.0, Stored, false},
        {false, "1.5e6", 1500000.0, Stored, true},
        {false, "9.22337e14", 922337000000000.0, Stored, true},
        {false, "-9.2233e14", -922330000000000.0, Stored, false},
        {false, "9.22338e14", QVariant(), Range, true},
        {false, "-9.2234e14", QVariant(), Range, false},
        {false, "1e308", QVariant(), Range, true},
        {false, "1e309", QVariant(), Range, true},
        {false, "-1e309", QVariant(), Range, false},
        {false, "1e-5", 1e-5, Stored, false},
        {true, "1e-400", qint64(0), Stored, false},
        {true, "-1e-400", qint64(0), Stored, false},
        {false, "1e-400", 0.0, Stored, false},
        {false, "-1e-400", 0.0, Stored, false},
        {false, "1.5e-400", 0.0, Stored, false},
        {false, "1.5e400", QVariant(), Range, true},
        {false, "nan", QVariant(), Numeric, false},
        {false, "inf", QVariant(), Numeric, false},
        {false, "-inf", QVariant(), Numeric, false},
    };
    // Every row runs in both locales with each of the three endings.
    for (const auto& [localeName, locale] : LogLocales) {
        for (const auto& [endingName, ending] : LogEndings) {
            for (const Row& r : rows) {
                QString typed = QString::fromLatin1(r.typed);
                // Only texts written with a point have their separator swapped for the locale's
                // own.
                const bool point = typed.contains(QLatin1Char('.'));
                // A German row therefore types "9,22337e14" where the table writes "9.22337e14".
                typed.replace(QLatin1Char('.'), locale.decimalPoint());
                QStringList messages;
                // The warning reads a point as the separator. In German, "9,22337e14" is read as 9
                // up to the comma and stays quiet, while "1500000" has no separator and warns in
                // both locales.
                if (r.warns && (!point || locale.decimalPoint() == QLatin1String(".")))
                    messages << (r.expense ? amountWarning : milesWarning);
                // The range or numeric refusal comes after any warning, in the order they are
                // shown.
                if (r.answer == Range) messages << (r.expense ? amountRange : milesRange);
                if (r.answer == Numeric) messages << (r.expense ? amountNumeric : milesNumeric);
                // Row names carry locale, ending, kind and the typed text, so a failing row names
                // itself.
                QTest::addRow("%s, %s: %s %s", localeName, endingName, r.expense ? "amount" : "distance",
                              qPrintable(typed))
                    << locale << int(ending) << r.expense << typed << r.stored << messages;
            }
        }
    }
}

void TestJournalDialogs::typedValuesAtAndPastTheLimits()
{
    QFETCH(QLocale, locale);
    QFETCH(int, ending);
    QFETCH(bool, expense);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QStringList, messages);
    TestEnv env;
    // The locale is set before the window loads, so the dialog reads and formats in it.
    QLocale::setDefault(locale);
    // The scope guard puts US English back even when a QCOMPARE returns early.
    const auto back = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
    Loaded l;
    const LogDialog dlg = ShowNewLogDialog(expense, &l.w);
    // The dialog must be the active window for key clicks to reach the focused box.
    QVERIFY(QTest::qWaitForWindowActive(dlg.dialog.get()));
    QPlainTextEdit* description = dlg.description;
    QLineEdit* box = dlg.number;
    QPushButton* ok = dlg.ok;
    // The description box gets focus first, so the number box is reached by Tab, as a person
    // reaches it.
    description->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), description);
    QTest::keyClicks(description, QStringLiteral("Trip"));
    // Tab moves focus rather than typing a tab into the description.
    QTest::keyClick(description, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    // Keys are typed one by one, so the length limit and any input checks act as they do for a
    // person.
    QTest::keyClicks(box, typed);
    // The text arrived whole; every row fits in the ten-character box.
    QCOMPARE(box->text(), typed);
    LeaveLogBox(box, ok, ending);
    // A failed QVERIFY in LeaveLogBox returns only from that helper, so the test stops here.
    if (QTest::currentTestFailed()) return;
    const QString table = expense ? QStringLiteral("tblExpenses") : QStringLiteral("tblMileage");
    // Leaving the box may warn first (the warning only warns); OK's answer comes last.
    QCOMPARE(env.prompter.messageTexts(), messages);
    // A refused value leaves the dialog open, writes nothing, and returns focus to the box with
    // the whole text selected.
    if (stored.isNull()) {
        QCOMPARE(dlg.dialog->result(), int(QDialog::Rejected));
        QVERIFY(dlg.dialog->isVisible());
        QCOMPARE(RowCount(table), 0);
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->selectedText(), typed);
        return;
    }
    // An accepted value closes the dialog with Accepted and writes one row.
    QCOMPARE(dlg.dialog->result(), int(QDialog::Accepted));
    QSqlQuery q = PopRS(expense ? QStringLiteral("SELECT expamount, expdate, expdescription FROM tblExpenses")
                                : QStringLiteral("SELECT mentrymiles, mentrydate, mentrydescription FROM tblMileage"));
    QVERIFY(q.next());
    // The amount must match to the ten-thousandth.
    if (expense)
        QCOMPARE(q.value(0).toLongLong(), stored.toLongLong());
    else
        QVERIFY2(q.value(0).toDouble() == stored.toDouble(), qPrintable(QString::number(q.value(0).toDouble(), 'g', 17)));
    // The row carries Day and the typed description as well.
    QCOMPARE(DateFromDb(q.value(1)), Day);
    QCOMPARE(q.value(2).toString(), QStringLiteral("Trip"));
    QVERIFY(!q.next());
}

void TestJournalDialogs::expenseDateRange_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("warns");
    // The last and first allowed days pass without a message.
    QTest::newRow("last day") << QDate(2049, 12, 31) << false;
    QTest::newRow("first day") << QDate(1950, 1, 1) << false;
    // One day outside the range on either side warns.
    QTest::newRow("after") << QDate(2050, 1, 1) << true;
    QTest::newRow("before") << QDate(1949, 12, 31) << true;
}

void TestJournalDialogs::expenseDateRange()
{
    QFETCH(QDate, date);
    QFETCH(bool, warns);
    TestEnv env;
    Loaded l;
    FormMessage = QStringLiteral("Add");
    frmAddEditExp dlg(&l.w);
    // setDate alone does not run the check; the signal is emitted by hand, as leaving the field
    // would emit it.
    dlg.dtpExpDate->setDate(date);
    // The date check is tied to leaving the field.
    emit dlg.dtpExpDate->editingFinished();
    if (!warns) {
        QVERIFY(env.prompter.records.isEmpty());
        QCOMPARE(dlg.dtpExpDate->date(), date);
        return;
    }
    QCOMPARE(env.prompter.messageTexts(),
             QStringList{"Expense entries must have a date between 1/1/1950 and 12/31/2049."});
    // The refused date is replaced by the day the test environment takes as today.
    QCOMPARE(dlg.dtpExpDate->date(), QDate(2026, 12, 14)); // today

    // A date put in without leaving the field is checked at OK as well, and nothing is written.
    dlg.txtExpDescription->setPlainText(QStringLiteral("x"));
    dlg.txtExpAmount->setText(QStringLiteral("1"));
    dlg.dtpExpDate->setDate(date);
    dlg.cmdOK->click();
    // OK repeats the date message, so two messages in all.
    QCOMPARE(env.prompter.messageTexts().size(), 2);
    // Nothing is written and the dialog stays open with Rejected.
    QCOMPARE(RowCount(QStringLiteral("tblExpenses")), 0);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
}

void TestJournalDialogs::expenseEditWithADateChange()
{
    TestEnv env;
    // Two expenses on Day and one journal entry on OtherDay, so the move can be seen on both days.
    QVERIFY(Run(QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES (?, ?, ?), (?, ?, ?)"),
                {DbDate(Day), QStringLiteral("Shoes"), 125000, DbDate(Day), QStringLiteral("Lunch"), 75000}));
    // The journal entry on OtherDay shows the screen refreshed the journal grid as well as the
    // expenses.
    AddJournal(OtherDay, QStringLiteral("General"), QStringLiteral("On the new day"));
    Loaded l;
    QCOMPARE(l.w.grdExpenses->rowCount(), 2);
    // Row 0 is "Shoes", the row that gets moved.
    l.w.grdExpenses->SelectRowAt(0);
    ModalScript dialogs;
    dialogs.then(Drive<frmAddEditExp>([](frmAddEditExp& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Edit Expense"));
        QCOMPARE(d.txtExpDescription->toPlainText(), QStringLiteral("Shoes"));
        // 125000 is shown with two decimals as "12.50", without a symbol or groups.
        QCOMPARE(d.txtExpAmount->text(), QStringLiteral("12.50"));
        QCOMPARE(d.dtpExpDate->date(), Day);
        d.dtpExpDate->setDate(OtherDay);
        // The symbol and group separator are accepted in an edit.
        d.txtExpAmount->setText(QStringLiteral("$1,234.5"));
        d.cmdOK->click();
    }));
    l.w.cmdEditExp->click();
    // The screen follows the edited expense to OtherDay.
    QCOMPARE(l.w.JournalDate(), OtherDay);
    // The date label adds the short weekday.
    QCOMPARE(l.w.lblDate->text(), QStringLiteral("1/4/2027 (Mon)"));
    QCOMPARE(Caption(l.w.frameLeftMiddle), QStringLiteral("   Expense Log   (1/4/2027)"));
    QCOMPARE(Caption(l.w.frameLeftTop), QStringLiteral("Journal Entries   (1/4/2027)"));
    QCOMPARE(l.w.grdExpenses->rowCount(), 1);
    QCOMPARE(l.w.grdExpenses->Cell(0, QStringLiteral("Amount")), QStringLiteral("$1,234.50"));
    QCOMPARE(l.w.grdJournal->rowCount(), 1);
    // Back on Day only "Lunch" is left; the edit moved the row rather than copying it.
    l.w.JournalDateChange(Day);
    QCOMPARE(l.w.grdExpenses->rowCount(), 1);
    QCOMPARE(l.w.grdExpenses->Cell(0, QStringLiteral("Description")), QStringLiteral("Lunch"));
}

void TestJournalDialogs::unchangedEditStoresTheSameValue_data()
{
    QTest::addColumn<bool>("expense");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    // Four decimals are shown in full, even though the result is eleven characters, one past the
    // typing limit.
    QTest::newRow("amount of four decimals") << true << QVariant(qint64(1234567891)) << "123456.7891";
    // The smallest qint64 is shown whole with all its digits.
    QTest::newRow("smallest amount") << true << QVariant(std::numeric_limits<qint64>::min())
                                     << "-922337203685477.5808";
    // An amount with fewer decimals is shown with two.
    QTest::newRow("short amount") << true << QVariant(qint64(125000)) << "12.50";
    // A distance is shown in the shortest text that reads back the same.
    QTest::newRow("distance of many decimals") << false << QVariant(1234.56789012) << "1234.56789012";
    // This needs 17 digits to read back the same double.
    QTest::newRow("distance not exact in binary") << false << QVariant(0.1 + 0.2) << "0.30000000000000004";
    // 1e20 is written out in full.
    QTest::newRow("large distance") << false << QVariant(1e20) << "100000000000000000000";
    QTest::newRow("short distance") << false << QVariant(12.5) << "12.5";
}

// Values from the first edition's import may be longer or finer than anyone can
// type: the dialog shows them whole, and OK without a change stores them as they were.
void TestJournalDialogs::unchangedEditStoresTheSameValue()
{
    QFETCH(bool, expense);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    TestEnv env;
    const QString table = expense ? QStringLiteral("tblExpenses") : QStringLiteral("tblMileage");
    const QString value = expense ? QStringLiteral("expamount") : QStringLiteral("mentrymiles");
    // The row is inserted directly, so the stored value can be one no person could type.
    QVERIFY(AddLogRow(expense, stored));
    Loaded l;
    // Row 0 is selected and the dialog opens for Edit.
    const LogDialog dlg = OpenEditOfFirstRow(expense, l.w);
    QLineEdit* box = dlg.number;
    QPushButton* ok = dlg.ok;
    // The box shows the whole value, longer than the typing limit if need be.
    QCOMPARE(box->text(), shown);
    // OK without touching the box.
    ok->click();
    QCOMPARE(dlg.dialog->result(), int(QDialog::Accepted));
    // No message, not even the size warning, for a value that was not changed.
    QVERIFY(env.prompter.records.isEmpty());
    QSqlQuery q = PopRS(QStringLiteral("SELECT %1 FROM %2").arg(value, table));
    QVERIFY(q.next());
    // The amount must come back as the same qint64 and the distance as the same double.
    if (expense)
        QCOMPARE(q.value(0).toLongLong(), stored.toLongLong());
    else
        QVERIFY2(q.value(0).toDouble() == stored.toDouble(), qPrintable(QString::number(q.value(0).toDouble(), 'g', 17)));
    QVERIFY(!q.next());
}

void TestJournalDialogs::changedValuePastTheLimitsIsRefused_data()
{
    QTest::addColumn<bool>("expense");
    QTest::addColumn<QVariant>("stored");
    // The largest amount, which the range check would refuse if it were typed.
    QTest::newRow("amount") << true << QVariant(std::numeric_limits<qint64>::max());
    // 1e308 fits a double but is past the distance bound.
    QTest::newRow("distance") << false << QVariant(1e308);
}

// A stored value at or past the limits goes back unchanged on OK (see
// unchangedEditStoresTheSameValue); a new value past them is refused.
void TestJournalDialogs::changedValuePastTheLimitsIsRefused()
{
    QFETCH(bool, expense);
    QFETCH(QVariant, stored);
    TestEnv env;
    // The stored value is past the limits a typed value must keep to.
    QVERIFY(AddLogRow(expense, stored));
    Loaded l;
    const LogDialog dlg = OpenEditOfFirstRow(expense, l.w);
    QLineEdit* box = dlg.number;
    QPushButton* ok = dlg.ok;
    // The box is given focus and its text selected, so the typing replaces the stored value.
    box->setFocus();
    box->selectAll();
    // 9.3e14 is past 922,337,203,685,477 for a distance, and as an amount it would be 9.3e18
    // ten-thousandths, past the qint64 maximum. It also fits in ten characters.
    QTest::keyClicks(box, QStringLiteral("9.3e14"));
    ok->click();
    QCOMPARE(dlg.dialog->result(), int(QDialog::Rejected));
    // Exactly one message, the range refusal.
    QCOMPARE(env.prompter.messageTexts().size(), 1);
    QVERIFY(env.prompter.messageTexts()[0].contains(QLatin1String("must be between")));
    QSqlQuery q = PopRS(expense ? QStringLiteral("SELECT expamount FROM tblExpenses")
                                : QStringLiteral("SELECT mentrymiles FROM tblMileage"));
    QVERIFY(q.next());
    // The row still holds the stored value, compared as the same QVariant.
    QCOMPARE(q.value(0), stored);
}

void TestJournalDialogs::editedDistancePastADoublesRange_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("ending");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("saved"); // null when refused
    QTest::addColumn<QStringList>("messages");
    struct Typed {
        const char* text; // with a point; a comma locale types its own separator
        bool tooLarge;    // else too small for a double, and kept as 0
        bool warns;       // when typed with a point (the warning reads a point as the separator)
    };
    // Each typed text is either past a double's range, which gives the range message, or so small
    // it reads as zero.
    const Typed typedRows[] = {
        {"1e400", true, true},   {"-1e400", true, false},  {"1.5e400", true, true},
        {"1e-400", false, false}, {"-1e-400", false, false}, {"-1.5e-400", false, false},
    };
    // A stored distance and the unit setting it is edited under.
    struct Stored {
        const char* name;
        double value;
        const char* unit;
    };
    // 0 is what an unread distance held, infinity what a number past a double's range reads as:
    // neither may pass for the trip's own distance.
    const Stored storedRows[] = {{"stored 0", 0.0, "m"},
                                 {"stored 12.5", 12.5, "k"},
                                 {"stored infinity", std::numeric_limits<double>::infinity(), "m"}};
    // Every typed text runs against each stored value, in both locales and with each ending.
    for (const auto& [localeName, locale] : LogLocales) {
        for (const auto& [endingName, ending] : LogEndings) {
            for (const Stored& st : storedRows) {
                // "m" captions the field "(Miles)" and "k" captions it "(Kilometers)", and the
                // range message names it that way. The size warning always speaks of miles.
                const QString caption = QLatin1String(st.unit) == QLatin1String("m") ? QStringLiteral("(Miles)")
                                                                                    : QStringLiteral("(Kilometers)");
                for (const Typed& r : typedRows) {
                    QString typed = QString::fromLatin1(r.text);
                    const bool point = typed.contains(QLatin1Char('.'));
                    typed.replace(QLatin1Char('.'), locale.decimalPoint());
                    QStringList messages;
                    // As in typedValuesAtAndPastTheLimits_data, the warning fires only when the
                    // locale reads a point as the separator or the text has no point.
                    if (r.warns && (!point || locale.decimalPoint() == QLatin1String(".")))
                        messages << QStringLiteral("Maximum miles per log entry is 99,999.");
                    // Only a number past the range adds the range message.
                    if (r.tooLarge)
                        messages << QStringLiteral("The value in the \"") + caption +
                                        QStringLiteral("\" field must be between -922,337,203,685,477 "
                                                       "and 922,337,203,685,477.");
                    // A refused row expects no save, and a tiny one expects 0.0.
                    QTest::addRow("%s, %s, %s: %s", localeName, endingName, st.name, qPrintable(typed))
                        << locale << int(ending) << QString::fromLatin1(st.unit) << st.value << typed
                        << (r.tooLarge ? QVariant() : QVariant(0.0)) << messages;
                }
            }
        }
    }
}

// An edited trip's distance typed over, key by key, with a number past a double's
// range or one too small for it, and the box left as a person leaves it. The
// first is refused with the range message whatever the trip held, and the data
// file keeps the trip as it was; the second is kept as 0, as an amount is.
void TestJournalDialogs::editedDistancePastADoublesRange()
{
    QFETCH(QLocale, locale);
    QFETCH(int, ending);
    QFETCH(QString, unit);
    QFETCH(double, stored);
    QFETCH(QString, typed);
    QFETCH(QVariant, saved);
    QFETCH(QStringList, messages);
    TestEnv env;
    // The locale is set before the window loads, so the dialog reads and formats in it.
    QLocale::setDefault(locale);
    // The scope guard puts US English back however the test ends.
    const auto back = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
    // The unit is saved before loading, so the dialog opens with the matching caption.
    SaveSetting(QStringLiteral("MIvsKM"), unit);
    // The trip is stored directly, so it can hold 0 or infinity.
    QVERIFY(AddLogRow(false, stored));
    Loaded l;
    // The trip is on Day, the screen's day, so it appears in the grid.
    QCOMPARE(l.w.grdMileage->rowCount(), 1);
    const LogDialog dlg = OpenEditOfFirstRow(false, l.w);
    dlg.dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dlg.dialog.get()));
    QPlainTextEdit* description = dlg.description;
    QLineEdit* box = dlg.number;
    QPushButton* ok = dlg.ok;
    // The box shows DistanceText of the stored value, infinity included.
    QCOMPARE(box->text(), DistanceText(stored));
    description->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), description);
    // Tab from the description reaches the distance box, as a person reaches it.
    QTest::keyClick(description, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    // Tabbing in selects the stored distance, and typing replaces it.
    QCOMPARE(box->selectedText(), box->text());
    // Typing over the selection replaces the stored text entirely.
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), typed);
    LeaveLogBox(box, ok, ending);
    // A failed QVERIFY inside LeaveLogBox returns only from the helper.
    if (QTest::currentTestFailed()) return;
    QCOMPARE(env.prompter.messageTexts(), messages);
    QSqlQuery q = PopRS(QStringLiteral("SELECT mentrymiles, mentrydate, mentrydescription FROM tblMileage"));
    QVERIFY(q.next());
    // The distance is read before the branch because both outcomes check it.
    const double inFile = q.value(0).toDouble();
    QCOMPARE(DateFromDb(q.value(1)), Day);
    QCOMPARE(q.value(2).toString(), QStringLiteral("x"));
    QVERIFY(!q.next());
    // A refused edit leaves the dialog open.
    if (saved.isNull()) {
        QCOMPARE(dlg.dialog->result(), int(QDialog::Rejected));
        QVERIFY(dlg.dialog->isVisible());
        // The file still holds the trip's stored distance, compared as the exact double.
        QVERIFY2(inFile == stored, qPrintable(QString::number(inFile, 'g', 17)));
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->selectedText(), typed);
        return;
    }
    QCOMPARE(dlg.dialog->result(), int(QDialog::Accepted));
    // A tiny value is stored as 0.
    QVERIFY2(inFile == saved.toDouble(), qPrintable(QString::number(inFile, 'g', 17)));
}

void TestJournalDialogs::typingLimitLeavesLoadedValuesWhole()
{
    TestEnv env;
    // 1234567891 ten-thousandths is 123456.7891, eleven characters as shown.
    QVERIFY(Run(QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES (?, 'x', 1234567891)"),
                {DbDate(Day)}));
    Loaded l;
    l.w.grdExpenses->SelectRowAt(0);
    FormMessage = QStringLiteral("Edit");
    frmAddEditExp dlg(&l.w);
    QLineEdit* box = dlg.txtExpAmount;
    // The loaded value is shown whole, one character over the ten-character limit.
    QCOMPARE(box->text(), QStringLiteral("123456.7891"));
    box->setFocus();
    // end(false) puts the caret at the end without selecting anything.
    box->end(false);
    // Typing never lengthens a text that is over the limit ...
    QTest::keyClicks(box, QStringLiteral("2"));
    QCOMPARE(box->text(), QStringLiteral("123456.7891"));
    // ... but may shorten it, and then not lengthen it past the limit again.
    QTest::keyClick(box, Qt::Key_Backspace);
    // Backspace removes the last digit, leaving ten characters.
    QCOMPARE(box->text(), QStringLiteral("123456.789"));
    QTest::keyClicks(box, QStringLiteral("2"));
    // At ten characters, typing adds nothing.
    QCOMPARE(box->text(), QStringLiteral("123456.789"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("5"));
    // Two more backspaces leave "123456.7", and the "5" fits as the ninth character.
    QCOMPARE(box->text(), QStringLiteral("123456.75"));
    // A new text typed over it keeps to ten characters.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("123456789012345"));
    // A new text typed over a full selection is cut to its first ten characters.
    QCOMPARE(box->text(), QStringLiteral("1234567890"));
}

void TestJournalDialogs::descriptionLimitCountsTheStoredLineBreaks_data()
{
    QTest::addColumn<bool>("expense");
    QTest::addColumn<QString>("typed"); // "\n" stands for the Return key
    QTest::addColumn<QString>("stored");
    // Twenty letters, used to build the first row's text.
    const QString a20(20, QLatin1Char('a'));
    for (const bool expense : {true, false}) {
        const char* log = expense ? "expense" : "mileage";
        // 20 letters plus a Return stored as CR LF make 22, so three of the ten "b"s fit.
        QTest::addRow("%s: twenty letters, Return and more", log)
            << expense << a20 + "\n" + QString(10, QLatin1Char('b')) << a20 + "\r\nbbb";
        // With 24 letters only one place is left; the Return, which needs two, is dropped and the
        // "b" fills the 25th place.
        QTest::addRow("%s: Return with one place left", log)
            << expense << QString(24, QLatin1Char('a')) + "\nb" << QString(24, QLatin1Char('a')) + "b";
        // With 23 letters the Return fills places 24 and 25, so "bc" is dropped.
        QTest::addRow("%s: Return with two places left", log)
            << expense << QString(23, QLatin1Char('a')) + "\nbc" << QString(23, QLatin1Char('a')) + "\r\n";
        // "ab" and two Returns use six places, leaving 19 for the "c"s.
        QTest::addRow("%s: two Returns", log)
            << expense << "ab\n\n" + QString(30, QLatin1Char('c')) << "ab\r\n\r\n" + QString(19, QLatin1Char('c'));
    }
}

// The description keeps to 25 characters as stored, where a line break is CR LF.
void TestJournalDialogs::descriptionLimitCountsTheStoredLineBreaks()
{
    QFETCH(bool, expense);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TestEnv env;
    Loaded l;
    const LogDialog dlg = ShowNewLogDialog(expense, &l.w);
    QPlainTextEdit* box = dlg.description;
    // Focus is put in the description, so the key clicks reach it.
    box->setFocus();
    // The text is split on "\n", and Return is pressed between the pieces.
    const QStringList lines = typed.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, lines[i]);
    }
    // An amount of 5 lets OK pass.
    dlg.number->setFocus();
    QTest::keyClicks(dlg.number, QStringLiteral("5"));
    // A real mouse click on OK, as a person would make.
    QTest::mouseClick(dlg.ok, Qt::LeftButton);
    // On failure, the message texts are printed to show what refused the save.
    QVERIFY2(env.prompter.records.isEmpty(), qPrintable(env.prompter.messageTexts().join('\n')));
    QCOMPARE(dlg.dialog->result(), int(QDialog::Accepted));
    QSqlQuery q = PopRS(expense ? QStringLiteral("SELECT expdescription FROM tblExpenses")
                                : QStringLiteral("SELECT mentrydescription FROM tblMileage"));
    QVERIFY(q.next());
    // The stored text has CR LF for each Return and keeps to 25 characters.
    QCOMPARE(q.value(0).toString(), stored);
}

void TestJournalDialogs::unchangedEditStoresTheSameDescription_data()
{
    QTest::addColumn<bool>("expense");
    QTest::addColumn<QString>("stored");
    // Over 25 characters, as no one could type.
    QTest::newRow("expense over the limit") << true << "School supplies for both children, term 2";
    // Two lines over the limit once the CR LF counts as two.
    QTest::newRow("expense of two lines over the limit") << true << "Parking at the hospital\r\nlevel 3, ticket 42";
    // 14 characters, CR LF and 9 more make exactly 25.
    QTest::newRow("expense at the limit") << true << "Lunch & coffee\r\nwith Ann.";
    // Exactly 25 characters with no line break.
    QTest::newRow("mileage at the limit") << false << "Drop-off at school & back";
}

// Descriptions from the first edition's import may be longer than the 25
// characters anyone can type (a line break counts as its stored CR LF): the
// dialog shows them whole, OK without a change stores them as they were, and
// typing keeps to the limit.
void TestJournalDialogs::unchangedEditStoresTheSameDescription()
{
    QFETCH(bool, expense);
    QFETCH(QString, stored);
    TestEnv env;
    const QString table = expense ? QStringLiteral("tblExpenses") : QStringLiteral("tblMileage");
    const QString field = expense ? QStringLiteral("expdescription") : QStringLiteral("mentrydescription");
    QVERIFY(Run(expense ? QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) "
                                         "VALUES (?, ?, 125000)")
                        : QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) "
                                         "VALUES (?, ?, 12.5)"),
                {DbDate(Day), stored}));
    // The box shows LF where the table has CR LF.
    QString shown = stored;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Loaded l;
    Grid* grid = expense ? l.w.grdExpenses : l.w.grdMileage;
    // Each call selects row 0 and opens a fresh Edit dialog, handing back its description box and
    // OK button.
    auto open = [&](QPlainTextEdit** box, QPushButton** ok) -> std::unique_ptr<QDialog> {
        grid->SelectRowAt(0);
        FormMessage = QStringLiteral("Edit");
        if (expense) {
            auto* d = new frmAddEditExp(&l.w);
            *box = d->txtExpDescription;
            *ok = d->cmdOK;
            return std::unique_ptr<QDialog>(d);
        }
        auto* d = new frmAddEditMiles(&l.w);
        *box = d->txtmEntryDescription;
        *ok = d->cmdOK;
        return std::unique_ptr<QDialog>(d);
    };
    QPlainTextEdit* box = nullptr;
    QPushButton* ok = nullptr;
    {
        // The first dialog is closed at the end of this scope, without saving, after the typing
        // checks.
        auto dlg = open(&box, &ok);
        QCOMPARE(box->toPlainText(), shown);
        // TypingKeepsToLimit returns an empty text when typing kept to 25, or else says what went
        // wrong.
        const QString wrong = TypingKeepsToLimit(box, 25);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    // A second, untouched dialog is opened for the unchanged save.
    auto dlg = open(&box, &ok);
    QCOMPARE(box->toPlainText(), shown);
    ok->click();
    QCOMPARE(dlg->result(), int(QDialog::Accepted));
    QVERIFY(env.prompter.records.isEmpty());
    QSqlQuery q = PopRS(QStringLiteral("SELECT %1 FROM %2").arg(field, table));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), stored);
    QVERIFY(!q.next());
}

void TestJournalDialogs::expenseTimerIsOffWhileOpen()
{
    TestEnv env;
    Loaded l;
    // The alarm timer runs before any dialog opens.
    l.w.tmrAlarms->start();
    {
        FormMessage = QStringLiteral("Add");
        frmAddEditExp dlg(&l.w);
        // Building an expense dialog stops the timer.
        QVERIFY(!l.w.tmrAlarms->isActive());
        dlg.cmdCancel->click();
        // Cancel starts it again.
        QVERIFY(l.w.tmrAlarms->isActive());
    }
    QCOMPARE(RowCount(QStringLiteral("tblExpenses")), 0);
    {
        FormMessage = QStringLiteral("Add");
        // Building a mileage dialog stops it as well.
        frmAddEditMiles dlg(&l.w);
        QVERIFY(!l.w.tmrAlarms->isActive());
    }
    // The mileage dialog is destroyed without a click, and the timer runs again all the same.
    QVERIFY(l.w.tmrAlarms->isActive());
}

void TestJournalDialogs::failedExpenseEditKeepsTheOldRow()
{
    TestEnv env;
    // An amount of 10 ten-thousandths, so the later check can tell it from 99.
    QVERIFY(Run(QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES (?, 'Shoes', 10)"),
                {DbDate(Day)}));
    Loaded l;
    l.w.grdExpenses->SelectRowAt(0);
    // The trigger fails the insert of the edit's save after the old row has been read.
    BreakInserts(QStringLiteral("tblExpenses"));
    FormMessage = QStringLiteral("Edit");
    frmAddEditExp dlg(&l.w);
    // 99 would be 990000 ten-thousandths.
    dlg.txtExpAmount->setText(QStringLiteral("99"));
    dlg.cmdOK->click();
    // value(0) gives an empty text when there is no message, so the check fails instead of reading
    // past the end.
    QVERIFY(env.prompter.messageTexts().value(0).startsWith(QStringLiteral("Error in frmAddEditExp - ")));
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QSqlQuery q = PopRS(QStringLiteral("SELECT expdescription, expamount FROM tblExpenses"));
    QVERIFY(q.next());
    // The old row is there with its old amount.
    QCOMPARE(q.value(1).toLongLong(), qint64(10));
    // The typed amount stays in the box for another try.
    QCOMPARE(dlg.txtExpAmount->text(), QStringLiteral("99"));
}

// --- mileage ------------------------------------------------------------------------------

void TestJournalDialogs::unitButtonSwitchesAtOnce()
{
    TestEnv env;
    Loaded l;
    // The grid column under the key "Miles" starts with the header "Miles".
    QCOMPARE(l.w.grdMileage->HeaderTextByKey(QStringLiteral("Miles")), QStringLiteral("Miles"));
    FormMessage = QStringLiteral("Add");
    {
        frmAddEditMiles dlg(&l.w);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Add Mileage Log Entry"));
        QCOMPARE(dlg.MyFrame1->Caption(), QStringLiteral("Mileage Entry Details"));
        QCOMPARE(dlg.cmdMIvsKM->text(), QStringLiteral("(Miles)"));
        dlg.txtmEntryMiles->setText(QStringLiteral("12"));
        // One click changes the caption, the grid header and the saved setting at once, before any
        // save.
        dlg.cmdMIvsKM->click();
        QCOMPARE(dlg.cmdMIvsKM->text(), QStringLiteral("(Kilometers)"));
        // The header is "km" for kilometres.
        QCOMPARE(l.w.grdMileage->HeaderTextByKey(QStringLiteral("Miles")), QStringLiteral("km"));
        // The choice is saved as "k".
        QCOMPARE(GetSetting(QStringLiteral("MIvsKM")), QStringLiteral("k"));
        QCOMPARE(dlg.txtmEntryMiles->text(), QStringLiteral("12"));
        dlg.cmdMIvsKM->click();
        QCOMPARE(dlg.cmdMIvsKM->text(), QStringLiteral("(Miles)"));
        QCOMPARE(l.w.grdMileage->HeaderTextByKey(QStringLiteral("Miles")), QStringLiteral("Miles"));
        QCOMPARE(GetSetting(QStringLiteral("MIvsKM")), QStringLiteral("m"));
        // A switch stays when the dialog is then cancelled.
        dlg.cmdMIvsKM->click();
        // A third click sets kilometres; Cancel then closes without writing a trip.
        dlg.cmdCancel->click();
    }
    // The unit chosen before Cancel stays saved.
    QCOMPARE(GetSetting(QStringLiteral("MIvsKM")), QStringLiteral("k"));
    QCOMPARE(RowCount(QStringLiteral("tblMileage")), 0);
    // A new dialog opens with the saved unit.
    frmAddEditMiles again(&l.w);
    QCOMPARE(again.cmdMIvsKM->text(), QStringLiteral("(Kilometers)"));
}

void TestJournalDialogs::mileageRefusalsNameTheUnit_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("message");
    // The description is checked first, so the empty distance is never reached.
    QTest::newRow("blank description") << "m" << " " << "" << "Please enter a description of the entry or click \"Cancel\".";
    QTest::newRow("blank miles") << "m" << "Trip" << " " << "Please enter a number of (Miles) or click \"Cancel\".";
    QTest::newRow("blank km") << "k" << "Trip" << "" << "Please enter a number of (Kilometers) or click \"Cancel\".";
    QTest::newRow("letters miles") << "m" << "Trip" << "12abc" << "The value in the \"(Miles)\" field must be numeric.";
    QTest::newRow("letters km") << "k" << "Trip" << "ten" << "The value in the \"(Kilometers)\" field must be numeric.";
    // Infinity is refused as not numeric, with the unit in the message.
    QTest::newRow("not finite") << "m" << "Trip" << "inf" << "The value in the \"(Miles)\" field must be numeric.";
}

void TestJournalDialogs::mileageRefusalsNameTheUnit()
{
    QFETCH(QString, unit);
    QFETCH(QString, description);
    QFETCH(QString, distance);
    QFETCH(QString, message);
    TestEnv env;
    // The unit is saved before loading, so the dialog's caption and the message use it.
    SaveSetting(QStringLiteral("MIvsKM"), unit);
    Loaded l;
    FormMessage = QStringLiteral("Add");
    frmAddEditMiles dlg(&l.w);
    dlg.txtmEntryDescription->setPlainText(description);
    // The dialog is not shown; OK alone decides.
    dlg.txtmEntryMiles->setText(distance);
    dlg.cmdOK->click();
    QCOMPARE(env.prompter.messageTexts(), QStringList{message});
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(RowCount(QStringLiteral("tblMileage")), 0);
}

void TestJournalDialogs::mileageWarningsAndRange()
{
    TestEnv env;
    Loaded l;
    FormMessage = QStringLiteral("Add");
    frmAddEditMiles dlg(&l.w);
    dlg.txtmEntryDescription->setPlainText(Hostile.left(25));
    // 120000 is above the 99,999 warning.
    dlg.txtmEntryMiles->setText(QStringLiteral("120000"));
    // The warning is tied to leaving the box.
    emit dlg.txtmEntryMiles->editingFinished();
    QCOMPARE(env.prompter.messageTexts(), QStringList{"Maximum miles per log entry is 99,999."});
    // The day before the first allowed date.
    dlg.dtpmEntryDate->setDate(QDate(1949, 12, 31));
    emit dlg.dtpmEntryDate->editingFinished();
    QCOMPARE(env.prompter.messageTexts().value(1),
             QStringLiteral("Mileage log entries must have a date between 1/1/1950 and 12/31/2049."));
    // A refused date is replaced by the day the test environment takes as today.
    QCOMPARE(dlg.dtpmEntryDate->date(), QDate(2026, 12, 14));
    // The first allowed day passes quietly.
    dlg.dtpmEntryDate->setDate(QDate(1950, 1, 1));
    emit dlg.dtpmEntryDate->editingFinished();
    QCOMPARE(env.prompter.messageTexts().size(), 2);
    dlg.cmdOK->click();
    // OK adds no message; the trip is stored despite the size warning.
    QCOMPARE(env.prompter.messageTexts().size(), 2);
    QSqlQuery q = PopRS(QStringLiteral("SELECT mentrydate, mentrydescription, mentrymiles FROM tblMileage"));
    QVERIFY(q.next());
    QCOMPARE(DateFromDb(q.value(0)), QDate(1950, 1, 1));
    QCOMPARE(q.value(1).toString(), Hostile.left(25));
    QCOMPARE(q.value(2).toDouble(), 120000.0);
    // The screen moves to the trip's date.
    QCOMPARE(l.w.JournalDate(), QDate(1950, 1, 1));
    // The grid shows 120000 without groups.
    QCOMPARE(l.w.grdMileage->Cell(0, QStringLiteral("Miles")), QStringLiteral("120000"));
}

void TestJournalDialogs::mileageRefusalFocusSurvivesAReturn()
{
    TestEnv env;
    Loaded l;
    FormMessage = QStringLiteral("Add");
    frmAddEditMiles dlg(&l.w);
    dlg.show();
    // The dialog must be active for focus to be checked.
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QCOMPARE(QApplication::focusWidget(), dlg.txtmEntryDescription);
    dlg.txtmEntryDescription->setPlainText(QStringLiteral("Trip"));
    dlg.txtmEntryMiles->setText(QStringLiteral("ten"));
    // OK refuses "ten" and moves focus to the distance box.
    dlg.cmdOK->click();
    QCOMPARE(QApplication::focusWidget(), dlg.txtmEntryMiles);
    // A message box (or another program) takes the activation and gives it back:
    // the caret stays where the refusal put it.
    QWidget other;
    // Another window takes the activation away.
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // Focus comes back to the box that OK put it in, not to the description that had it first.
    QCOMPARE(QApplication::focusWidget(), dlg.txtmEntryMiles);
    // The refused text is still selected.
    QCOMPARE(dlg.txtmEntryMiles->selectedText(), QStringLiteral("ten"));
}

void TestJournalDialogs::mileageEditWithADateChange()
{
    TestEnv env;
    // One trip on Day of 42.5.
    QVERIFY(Run(QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) VALUES (?, ?, ?)"),
                {DbDate(Day), QStringLiteral("Drop-off"), 42.5}));
    Loaded l;
    l.w.grdMileage->SelectRowAt(0);
    ModalScript dialogs;
    dialogs.then(Drive<frmAddEditMiles>([](frmAddEditMiles& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Edit Mileage Log Entry"));
        // The distance is shown as "42.5".
        QCOMPARE(d.txtmEntryMiles->text(), QStringLiteral("42.5"));
        d.dtpmEntryDate->setDate(OtherDay);
        // The group separator is accepted when the distance is edited.
        d.txtmEntryMiles->setText(QStringLiteral("1,234.5"));
        d.cmdOK->click();
    }));
    // The Edit button opens the dialog for the selected row 0.
    l.w.cmdEditMiles->click();
    QCOMPARE(l.w.JournalDate(), OtherDay);
    QCOMPARE(Caption(l.w.frameLeftBottom), QStringLiteral("   Mileage Log   (1/4/2027)"));
    QCOMPARE(l.w.grdMileage->rowCount(), 1);
    // The grid shows 1234.5 without the group separator.
    QCOMPARE(l.w.grdMileage->Cell(0, QStringLiteral("Miles")), QStringLiteral("1234.5"));
    // Still one row: the trip moved and was not copied.
    QCOMPARE(RowCount(QStringLiteral("tblMileage")), 1);
    l.w.JournalDateChange(Day);
    // Day no longer has a trip.
    QCOMPARE(l.w.grdMileage->rowCount(), 0);
}

QTEST_MAIN(TestJournalDialogs)
#include "tst_journaldialogs.moc"

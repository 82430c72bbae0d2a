// The journal, expense and mileage entry dialogs driven from the Journal screen:
// adding, editing with a date change, every refusal in its order, the field
// warnings, the unit switch, hostile texts and a failed save that keeps the old row.
#include "fakes.h"
#include "loadedmain.h"
#include "modalscript.h"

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
#include <QTimer>
#include <QtTest>

using namespace kv;
using namespace kv::test;

namespace {

const QDate Day(2026, 12, 10);
const QDate OtherDay(2027, 1, 4);
const QString Hostile = QStringLiteral("It's \"50%\" a_b \u00A4 & <b>bold</b>");

struct Loaded : kv::test::LoadedMain {
    Loaded()
    {
        w.ctCal->SetSelectedDate(Day);
        w.cmdMode_Click(frmMain::ModeJournal);
    }
};

bool Run(const QString& sql, const QVariantList& params = {})
{
    return WriteData(QStringLiteral("test"), [&](Writer& wr) { wr.exec(sql, params); });
}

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
    QVERIFY(Run(QStringLiteral("CREATE TRIGGER broken BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                    .arg(table)));
}

template <typename D>
ModalScript::Step Drive(std::function<void(D&)> act)
{
    return [act](QDialog& d) {
        act(static_cast<D&>(d));
        return d.result();
    };
}

QString Caption(FramePanel* p)
{
    return p->Caption();
}

} // namespace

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
    void expenseInACommaLocale();
    void expenseRefusalsInTheirOrder_data();
    void expenseRefusalsInTheirOrder();
    void expenseWarningsOnlyWarn();
    void expenseDateRange_data();
    void expenseDateRange();
    void expenseEditWithADateChange();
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
    TestEnv env;
    QVERIFY(Run(QStringLiteral("INSERT INTO tblJournalCategories (CategoryName) VALUES ('work'), ('Appointments'), "
                               "('School & Co')")));
    Loaded l;
    FormMessage = QStringLiteral("IsNewEntry");
    frmAddEditJournal dlg(&l.w);
    QVERIFY(!dlg.Editing());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Add/Edit Journal Entry"));
    QCOMPARE(dlg.MyFrame1->Caption(), QStringLiteral("Journal Entry Details"));
    QStringList items;
    for (int i = 0; i < dlg.cboJCategory->count(); ++i) items << dlg.cboJCategory->itemText(i);
    QCOMPARE(items, (QStringList{"General", "Appointments", "School & Co", "work"}));
    QCOMPARE(dlg.cboJCategory->currentText(), QStringLiteral("General"));
    QCOMPARE(dlg.ccrpDTPEntryDate->date(), Day);
    QVERIFY(dlg.txtEntry->toPlainText().isEmpty());
    // The dialog never clears the request.
    QCOMPARE(FormMessage, QStringLiteral("IsNewEntry"));
}

void TestJournalDialogs::addEntryStoresTheTextAsTyped()
{
    TestEnv env;
    Loaded l;
    ModalScript dialogs;
    dialogs.then(Drive<frmAddEditJournal>([](frmAddEditJournal& d) {
        d.ccrpDTPEntryDate->setDate(OtherDay);
        d.txtEntry->setPlainText(QStringLiteral("\nFirst line\n") + Hostile + QStringLiteral("\u00A0end\n\n"));
        d.cmdOK->click();
        QCOMPARE(d.txtEntry->toPlainText(), QStringLiteral("\nFirst line\n") + Hostile + QStringLiteral(" end"));
    }));
    l.w.cmdAddEntry->click();
    QCOMPARE(dialogs.shown, QStringList{"frmAddEditJournal"});
    QVERIFY(DataChanged);

    QSqlQuery q = PopRS(QStringLiteral("SELECT JDate, JCategory, JEntry FROM tblJournal"));
    QVERIFY(q.next());
    QCOMPARE(DateFromDb(q.value(0)), OtherDay);
    QCOMPARE(q.value(1).toString(), QStringLiteral("General"));
    // Leading and inner breaks stay (as CR LF), trailing ones go; a no-break space stays one.
    QCOMPARE(q.value(2).toString(), QStringLiteral("\r\nFirst line\r\n") + Hostile + QStringLiteral("\u00A0end"));

    // The screen moved to the entry's day, caregiver box included.
    QCOMPARE(l.w.JournalDate(), OtherDay);
    QCOMPARE(l.w.frameLeftTop->Caption(), QStringLiteral("Journal Entries   (1/4/2027)"));
    QCOMPARE(l.w.frameLeftBottom->Caption(), QStringLiteral("   Mileage Log   (1/4/2027)"));
    QCOMPARE(l.w.frameCustInfo->Caption(), QStringLiteral("Caregiver Selection\n1/4/2027"));
    QCOMPARE(l.w.grdJournal->rowCount(), 1);
    QCOMPARE(l.w.grdJournal->Cell(0, QStringLiteral("Journal Entry")),
             QStringLiteral("\nFirst line\n") + Hostile + QStringLiteral("\u00A0end"));
}

void TestJournalDialogs::blankEntryIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "    ";
    QTest::newRow("line breaks") << "\n\n";
    QTest::newRow("blanks and breaks") << " \n  \n ";
}

void TestJournalDialogs::blankEntryIsRefused()
{
    QFETCH(QString, text);
    TestEnv env;
    Loaded l;
    FormMessage = QStringLiteral("IsNewEntry");
    frmAddEditJournal dlg(&l.w);
    dlg.txtEntry->setPlainText(text);
    dlg.cmdOK->click();
    QCOMPARE(env.prompter.messageTexts(),
             QStringList{"Please enter text for your journal entry or click \"Cancel\"."});
    QCOMPARE(env.prompter.records.first().title, QString());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(dlg.txtEntry->toPlainText(), text);
    QCOMPARE(RowCount(QStringLiteral("tblJournal")), 0);
    QVERIFY(!DataChanged);
}

void TestJournalDialogs::editWithADateChangeMovesTheScreen()
{
    TestEnv env;
    QVERIFY(Run(QStringLiteral("INSERT INTO tblJournalCategories (CategoryName) VALUES ('Pickup')")));
    const qint64 first = AddJournal(Day, QStringLiteral("Pickup"), QStringLiteral("Late again\r\nSecond line"));
    const qint64 other = AddJournal(Day, QStringLiteral("General"), QStringLiteral("Stays"));
    Loaded l;
    QCOMPARE(l.w.grdJournal->rowCount(), 2);
    l.w.grdJournal->SelectRowAt(0);
    ModalScript dialogs;
    dialogs.then(Drive<frmAddEditJournal>([&](frmAddEditJournal& d) {
        QVERIFY(d.Editing());
        QCOMPARE(d.EditedId(), first);
        QCOMPARE(d.cboJCategory->currentText(), QStringLiteral("Pickup"));
        QCOMPARE(d.txtEntry->toPlainText(), QStringLiteral("Late again\nSecond line"));
        QCOMPARE(d.txtEntry->textCursor().position(), d.txtEntry->toPlainText().size());
        d.ccrpDTPEntryDate->setDate(OtherDay);
        d.txtEntry->setPlainText(QStringLiteral("Late again, moved"));
        d.cmdOK->click();
    }));
    l.w.cmdEditEntry->click();

    QSqlQuery q = PopRS(QStringLiteral("SELECT JID, JDate, JCategory, JEntry FROM tblJournal ORDER BY JID"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), other);
    QVERIFY(q.next());
    QVERIFY(q.value(0).toLongLong() > other); // a new key
    QCOMPARE(DateFromDb(q.value(1)), OtherDay);
    QCOMPARE(q.value(2).toString(), QStringLiteral("Pickup"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("Late again, moved"));
    QVERIFY(!q.next());

    QCOMPARE(l.w.JournalDate(), OtherDay);
    QCOMPARE(l.w.grdJournal->rowCount(), 1);
    l.w.JournalDateChange(Day);
    QCOMPARE(l.w.grdJournal->rowCount(), 1);
    QCOMPARE(l.w.grdJournal->Cell(0, QStringLiteral("Journal Entry")), QStringLiteral("Stays"));
}

void TestJournalDialogs::editOfAMissingCategorySavesGeneral()
{
    TestEnv env;
    AddJournal(Day, QStringLiteral("Gone"), QStringLiteral("Old entry"));
    Loaded l;
    l.w.grdJournal->SelectRowAt(0);
    FormMessage = QStringLiteral("EditEntry");
    frmAddEditJournal dlg(&l.w);
    QCOMPARE(dlg.cboJCategory->currentText(), QStringLiteral("General"));
    dlg.cmdOK->click();
    QSqlQuery q = PopRS(QStringLiteral("SELECT JCategory FROM tblJournal"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("General"));
}

void TestJournalDialogs::editKnowsItsRowFromItsOpening()
{
    TestEnv env;
    const qint64 a = AddJournal(Day, QStringLiteral("General"), QStringLiteral("A"));
    const qint64 b = AddJournal(Day, QStringLiteral("General"), QStringLiteral("B"));
    Loaded l;
    l.w.grdJournal->SelectRowAt(0);
    FormMessage = QStringLiteral("EditEntry");
    frmAddEditJournal dlg(&l.w);
    QCOMPARE(dlg.EditedId(), a);
    // A reminder or anything else may change the hand-over and the selection meanwhile.
    FormMessage = QStringLiteral("-1");
    l.w.grdJournal->SelectRowAt(1);
    dlg.txtEntry->setPlainText(QStringLiteral("A edited"));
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
    BreakInserts(QStringLiteral("tblJournal"));
    FormMessage = QStringLiteral("EditEntry");
    frmAddEditJournal dlg(&l.w);
    dlg.txtEntry->setPlainText(QStringLiteral("Typed and not lost\n"));
    dlg.ccrpDTPEntryDate->setDate(OtherDay);
    dlg.cmdOK->click();
    QCOMPARE(env.prompter.messageTexts().size(), 1);
    QVERIFY(env.prompter.messageTexts().first().startsWith(QStringLiteral("Error in frmAddEditJournal - ")));
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(dlg.txtEntry->toPlainText(), QStringLiteral("Typed and not lost\n"));
    QSqlQuery q = PopRS(QStringLiteral("SELECT JID, JEntry FROM tblJournal"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), id);
    QCOMPARE(q.value(1).toString(), QStringLiteral("Keep me"));
    QVERIFY(!q.next());
    QCOMPARE(l.w.JournalDate(), Day);
}

void TestJournalDialogs::categoryDialogKeepsTheChoice()
{
    TestEnv env;
    QVERIFY(Run(QStringLiteral("INSERT INTO tblJournalCategories (CategoryName) VALUES ('Work'), ('Home')")));
    Loaded l;
    FormMessage = QStringLiteral("IsNewEntry");
    frmAddEditJournal dlg(&l.w);
    dlg.cboJCategory->setCurrentIndex(dlg.cboJCategory->findText(QStringLiteral("Work")));
    dlg.ccrpDTPEntryDate->setDate(OtherDay);
    dlg.txtEntry->setPlainText(QStringLiteral("Draft"));

    ModalScript dialogs;
    dialogs.then(Drive<frmCategorySetup>([](frmCategorySetup& c) { c.cmdAdd->click(); c.cmdOK->click(); }))
        .then(Drive<frmNewCatName>([](frmNewCatName& n) {
            n.txtNewName->setText(QStringLiteral("Apples"));
            n.cmdOK->click();
        }));
    dlg.cmdEditCategories->click();
    QCOMPARE(dialogs.shown, (QStringList{"frmCategorySetup", "frmNewCatName"}));
    QCOMPARE(dlg.cboJCategory->itemText(1), QStringLiteral("Apples"));
    QCOMPARE(dlg.cboJCategory->currentText(), QStringLiteral("Work"));
    QCOMPARE(dlg.ccrpDTPEntryDate->date(), OtherDay);
    QCOMPARE(dlg.txtEntry->toPlainText(), QStringLiteral("Draft"));

    // A category renamed meanwhile leaves no choice; the save stores "General".
    dialogs.then(Drive<frmCategorySetup>([](frmCategorySetup& c) {
               c.lstJournalCategories->setCurrentRow(2); // Work
               c.cmdRename->click();
               c.cmdOK->click();
           }))
        .then(Drive<frmNewCatName>([](frmNewCatName& n) {
            n.txtNewName->setText(QStringLiteral("Job"));
            n.cmdOK->click();
        }));
    dlg.cmdEditCategories->click();
    QCOMPARE(dlg.cboJCategory->currentIndex(), -1);
    dlg.cmdOK->click();
    QSqlQuery q = PopRS(QStringLiteral("SELECT JCategory FROM tblJournal"));
    QVERIFY(q.next());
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
        d.txtExpDescription->setPlainText(Hostile.left(25));
        d.txtExpAmount->setText(QStringLiteral("12.5"));
        d.cmdOK->click();
    }));
    l.w.cmdAddExp->click();
    QSqlQuery q = PopRS(QStringLiteral("SELECT expdate, expdescription, expamount FROM tblExpenses"));
    QVERIFY(q.next());
    QCOMPARE(DateFromDb(q.value(0)), Day);
    QCOMPARE(q.value(1).toString(), Hostile.left(25));
    QCOMPARE(q.value(2).toLongLong(), qint64(125000));
    QCOMPARE(l.w.grdExpenses->rowCount(), 1);
    QCOMPARE(l.w.grdExpenses->Cell(0, QStringLiteral("Amount")), QStringLiteral("$12.50"));
    QCOMPARE(l.w.grdExpenses->Cell(0, QStringLiteral("Description")), Hostile.left(25));
    QCOMPARE(Caption(l.w.frameLeftMiddle), QStringLiteral("   Expense Log   (12/10/2026)"));

    // The description takes at most 25 characters as typed.
    FormMessage = QStringLiteral("Add");
    frmAddEditExp d2(&l.w);
    d2.txtExpDescription->setFocus();
    QTest::keyClicks(d2.txtExpDescription, QStringLiteral("x").repeated(30));
    QCOMPARE(d2.txtExpDescription->toPlainText().size(), 25);
    QCOMPARE(d2.txtExpAmount->maxLength(), 10);
}

void TestJournalDialogs::amountsInTheUsersFormat_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("money");
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    QTest::newRow("us plain") << us << "12.5" << true << qint64(125000);
    QTest::newRow("us symbol and groups") << us << "$1,234.56" << true << qint64(12345600);
    QTest::newRow("us negative") << us << "-20" << true << qint64(-200000);
    QTest::newRow("us letters") << us << "12abc" << false << qint64(0);
    QTest::newRow("de comma") << de << "12,50" << true << qint64(125000);
    QTest::newRow("de groups and symbol") << de << "1.234,56 \u20AC" << true << qint64(12345600);
    QTest::newRow("de negative") << de << "-0,5" << true << qint64(-5000);
    QTest::newRow("de letters") << de << "zwölf" << false << qint64(0);
}

void TestJournalDialogs::amountsInTheUsersFormat()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(qint64, money);
    const QLocale before;
    QLocale::setDefault(locale);
    Money m = 0;
    const bool parsed = ParseAmount(typed, &m);
    const QString shown = parsed ? AmountEntryText(m) : QString();
    Money again = 0;
    const bool reparsed = parsed && ParseAmount(shown, &again);
    // Distances as well: what the box and the grid show reads back unchanged.
    double distance = 0;
    const bool distanceBack = ParseDistance(DistanceText(1234.5), &distance);
    QLocale::setDefault(before);
    QVERIFY(distanceBack);
    QCOMPARE(distance, 1234.5);
    QCOMPARE(parsed, ok);
    if (!ok) return;
    QCOMPARE(m, money);
    // What the edit box shows reads back as the same amount.
    QVERIFY(reparsed);
    QCOMPARE(again, money);
}

void TestJournalDialogs::expenseInACommaLocale()
{
    TestEnv env;
    Loaded l;
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    FormMessage = QStringLiteral("Add");
    {
        frmAddEditExp d(&l.w);
        d.txtExpDescription->setPlainText(QStringLiteral("Schuhe"));
        d.txtExpAmount->setText(QStringLiteral("12,50"));
        d.cmdOK->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    l.w.grdExpenses->SelectRowAt(0);
    FormMessage = QStringLiteral("Edit");
    frmAddEditExp edit(&l.w);
    const QString shown = edit.txtExpAmount->text();
    QLocale::setDefault(before);
    QVERIFY(env.prompter.records.isEmpty());
    QSqlQuery q = PopRS(QStringLiteral("SELECT expamount FROM tblExpenses"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), qint64(125000));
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
    QTest::newRow("line breaks only") << "\n\n" << "5" << "Please enter a description of the expense or click \"Cancel\"."
                                      << "txtExpDescription";
    QTest::newRow("blank amount") << "Shoes" << "  " << "Please enter an amount or click \"Cancel\"."
                                  << "txtExpAmount";
    const QString numeric = QStringLiteral("The amount in the \"Expense\" field must be numeric.");
    QTest::newRow("letters") << "Shoes" << "12abc" << numeric << "txtExpAmount";
    QTest::newRow("two points") << "Shoes" << "1.2.3" << numeric << "txtExpAmount";
    QTest::newRow("five decimals") << "Shoes" << "1.23456" << numeric << "txtExpAmount";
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
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.txtExpDescription->setPlainText(description);
    dlg.txtExpAmount->setText(amount);
    dlg.cmdOK->click();
    QCOMPARE(env.prompter.messageTexts(), QStringList{message});
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(RowCount(QStringLiteral("tblExpenses")), 0);
    QCOMPARE(dlg.txtExpAmount->text(), amount);
    QCOMPARE(dlg.focusWidget()->objectName(), focus);
    if (message.startsWith(QLatin1String("The amount"))) QCOMPARE(dlg.txtExpAmount->selectedText(), amount);
}

void TestJournalDialogs::expenseWarningsOnlyWarn()
{
    TestEnv env;
    Loaded l;
    FormMessage = QStringLiteral("Add");
    frmAddEditExp dlg(&l.w);
    dlg.txtExpDescription->setPlainText(QStringLiteral("Tuition"));
    dlg.txtExpAmount->setText(QStringLiteral("150000"));
    emit dlg.txtExpAmount->editingFinished();
    QCOMPARE(env.prompter.messageTexts(),
             QStringList{"Maximum expense is $99,999.99.  If you need to enter a larger value, please split the "
                         "expense in to more than one part."});
    QCOMPARE(dlg.txtExpAmount->selectedText(), QStringLiteral("150000"));
    // OK does not repeat it, and stores the amount.
    dlg.cmdOK->click();
    QCOMPARE(env.prompter.messageTexts().size(), 1);
    QSqlQuery q = PopRS(QStringLiteral("SELECT expamount FROM tblExpenses"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), qint64(150000) * 10000);

    // Amounts at the limit, read as the number they start with, and negative ones pass quietly.
    for (const QString& quiet : {QStringLiteral("99999.99"), QStringLiteral("$150000"), QStringLiteral("-20")}) {
        FormMessage = QStringLiteral("Add");
        frmAddEditExp d(&l.w);
        d.txtExpDescription->setPlainText(QStringLiteral("x"));
        d.txtExpAmount->setText(quiet);
        emit d.txtExpAmount->editingFinished();
        QCOMPARE(env.prompter.messageTexts().size(), 1);
        d.cmdOK->click();
        QCOMPARE(env.prompter.messageTexts().size(), 1);
    }
    QSqlQuery neg = PopRS(QStringLiteral("SELECT expamount FROM tblExpenses WHERE expamount < 0"));
    QVERIFY(neg.next());
    QCOMPARE(neg.value(0).toLongLong(), qint64(-200000));
}

void TestJournalDialogs::expenseDateRange_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("warns");
    QTest::newRow("last day") << QDate(2049, 12, 31) << false;
    QTest::newRow("first day") << QDate(1950, 1, 1) << false;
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
    dlg.dtpExpDate->setDate(date);
    emit dlg.dtpExpDate->editingFinished();
    if (!warns) {
        QVERIFY(env.prompter.records.isEmpty());
        QCOMPARE(dlg.dtpExpDate->date(), date);
        return;
    }
    QCOMPARE(env.prompter.messageTexts(),
             QStringList{"Expense entries must have a date between 1/1/1950 and 12/31/2049."});
    QCOMPARE(dlg.dtpExpDate->date(), QDate(2026, 12, 14)); // today

    // A date put in without leaving the field is checked at OK as well, and nothing is written.
    dlg.txtExpDescription->setPlainText(QStringLiteral("x"));
    dlg.txtExpAmount->setText(QStringLiteral("1"));
    dlg.dtpExpDate->setDate(date);
    dlg.cmdOK->click();
    QCOMPARE(env.prompter.messageTexts().size(), 2);
    QCOMPARE(RowCount(QStringLiteral("tblExpenses")), 0);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
}

void TestJournalDialogs::expenseEditWithADateChange()
{
    TestEnv env;
    QVERIFY(Run(QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES (?, ?, ?), (?, ?, ?)"),
                {DbDate(Day), QStringLiteral("Shoes"), 125000, DbDate(Day), QStringLiteral("Lunch"), 75000}));
    AddJournal(OtherDay, QStringLiteral("General"), QStringLiteral("On the new day"));
    Loaded l;
    QCOMPARE(l.w.grdExpenses->rowCount(), 2);
    l.w.grdExpenses->SelectRowAt(0);
    ModalScript dialogs;
    dialogs.then(Drive<frmAddEditExp>([](frmAddEditExp& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Edit Expense"));
        QCOMPARE(d.txtExpDescription->toPlainText(), QStringLiteral("Shoes"));
        QCOMPARE(d.txtExpAmount->text(), QStringLiteral("12.50"));
        QCOMPARE(d.dtpExpDate->date(), Day);
        d.dtpExpDate->setDate(OtherDay);
        d.txtExpAmount->setText(QStringLiteral("$1,234.5"));
        d.cmdOK->click();
    }));
    l.w.cmdEditExp->click();
    QCOMPARE(l.w.JournalDate(), OtherDay);
    QCOMPARE(l.w.lblDate->text(), QStringLiteral("1/4/2027 (Mon)"));
    QCOMPARE(Caption(l.w.frameLeftMiddle), QStringLiteral("   Expense Log   (1/4/2027)"));
    QCOMPARE(Caption(l.w.frameLeftTop), QStringLiteral("Journal Entries   (1/4/2027)"));
    QCOMPARE(l.w.grdExpenses->rowCount(), 1);
    QCOMPARE(l.w.grdExpenses->Cell(0, QStringLiteral("Amount")), QStringLiteral("$1,234.50"));
    QCOMPARE(l.w.grdJournal->rowCount(), 1);
    l.w.JournalDateChange(Day);
    QCOMPARE(l.w.grdExpenses->rowCount(), 1);
    QCOMPARE(l.w.grdExpenses->Cell(0, QStringLiteral("Description")), QStringLiteral("Lunch"));
}

void TestJournalDialogs::expenseTimerIsOffWhileOpen()
{
    TestEnv env;
    Loaded l;
    l.w.tmrAlarms->start();
    {
        FormMessage = QStringLiteral("Add");
        frmAddEditExp dlg(&l.w);
        QVERIFY(!l.w.tmrAlarms->isActive());
        dlg.cmdCancel->click();
        QVERIFY(l.w.tmrAlarms->isActive());
    }
    QCOMPARE(RowCount(QStringLiteral("tblExpenses")), 0);
    {
        FormMessage = QStringLiteral("Add");
        frmAddEditMiles dlg(&l.w);
        QVERIFY(!l.w.tmrAlarms->isActive());
    }
    QVERIFY(l.w.tmrAlarms->isActive());
}

void TestJournalDialogs::failedExpenseEditKeepsTheOldRow()
{
    TestEnv env;
    QVERIFY(Run(QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES (?, 'Shoes', 10)"),
                {DbDate(Day)}));
    Loaded l;
    l.w.grdExpenses->SelectRowAt(0);
    BreakInserts(QStringLiteral("tblExpenses"));
    FormMessage = QStringLiteral("Edit");
    frmAddEditExp dlg(&l.w);
    dlg.txtExpAmount->setText(QStringLiteral("99"));
    dlg.cmdOK->click();
    QVERIFY(env.prompter.messageTexts().value(0).startsWith(QStringLiteral("Error in frmAddEditExp - ")));
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QSqlQuery q = PopRS(QStringLiteral("SELECT expdescription, expamount FROM tblExpenses"));
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toLongLong(), qint64(10));
    QCOMPARE(dlg.txtExpAmount->text(), QStringLiteral("99"));
}

// --- mileage ------------------------------------------------------------------------------

void TestJournalDialogs::unitButtonSwitchesAtOnce()
{
    TestEnv env;
    Loaded l;
    QCOMPARE(l.w.grdMileage->HeaderTextByKey(QStringLiteral("Miles")), QStringLiteral("Miles"));
    FormMessage = QStringLiteral("Add");
    {
        frmAddEditMiles dlg(&l.w);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Add Mileage Log Entry"));
        QCOMPARE(dlg.MyFrame1->Caption(), QStringLiteral("Mileage Entry Details"));
        QCOMPARE(dlg.cmdMIvsKM->text(), QStringLiteral("(Miles)"));
        dlg.txtmEntryMiles->setText(QStringLiteral("12"));
        dlg.cmdMIvsKM->click();
        QCOMPARE(dlg.cmdMIvsKM->text(), QStringLiteral("(Kilometers)"));
        QCOMPARE(l.w.grdMileage->HeaderTextByKey(QStringLiteral("Miles")), QStringLiteral("km"));
        QCOMPARE(GetSetting(QStringLiteral("MIvsKM")), QStringLiteral("k"));
        QCOMPARE(dlg.txtmEntryMiles->text(), QStringLiteral("12"));
        dlg.cmdMIvsKM->click();
        QCOMPARE(dlg.cmdMIvsKM->text(), QStringLiteral("(Miles)"));
        QCOMPARE(l.w.grdMileage->HeaderTextByKey(QStringLiteral("Miles")), QStringLiteral("Miles"));
        QCOMPARE(GetSetting(QStringLiteral("MIvsKM")), QStringLiteral("m"));
        // A switch stays when the dialog is then cancelled.
        dlg.cmdMIvsKM->click();
        dlg.cmdCancel->click();
    }
    QCOMPARE(GetSetting(QStringLiteral("MIvsKM")), QStringLiteral("k"));
    QCOMPARE(RowCount(QStringLiteral("tblMileage")), 0);
    frmAddEditMiles again(&l.w);
    QCOMPARE(again.cmdMIvsKM->text(), QStringLiteral("(Kilometers)"));
}

void TestJournalDialogs::mileageRefusalsNameTheUnit_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("message");
    QTest::newRow("blank description") << "m" << " " << "" << "Please enter a description of the entry or click \"Cancel\".";
    QTest::newRow("blank miles") << "m" << "Trip" << " " << "Please enter a number of (Miles) or click \"Cancel\".";
    QTest::newRow("blank km") << "k" << "Trip" << "" << "Please enter a number of (Kilometers) or click \"Cancel\".";
    QTest::newRow("letters miles") << "m" << "Trip" << "12abc" << "The value in the \"(Miles)\" field must be numeric.";
    QTest::newRow("letters km") << "k" << "Trip" << "ten" << "The value in the \"(Kilometers)\" field must be numeric.";
    QTest::newRow("not finite") << "m" << "Trip" << "inf" << "The value in the \"(Miles)\" field must be numeric.";
}

void TestJournalDialogs::mileageRefusalsNameTheUnit()
{
    QFETCH(QString, unit);
    QFETCH(QString, description);
    QFETCH(QString, distance);
    QFETCH(QString, message);
    TestEnv env;
    SaveSetting(QStringLiteral("MIvsKM"), unit);
    Loaded l;
    FormMessage = QStringLiteral("Add");
    frmAddEditMiles dlg(&l.w);
    dlg.txtmEntryDescription->setPlainText(description);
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
    dlg.txtmEntryMiles->setText(QStringLiteral("120000"));
    emit dlg.txtmEntryMiles->editingFinished();
    QCOMPARE(env.prompter.messageTexts(), QStringList{"Maximum miles per log entry is 99,999."});
    dlg.dtpmEntryDate->setDate(QDate(1949, 12, 31));
    emit dlg.dtpmEntryDate->editingFinished();
    QCOMPARE(env.prompter.messageTexts().value(1),
             QStringLiteral("Mileage log entries must have a date between 1/1/1950 and 12/31/2049."));
    QCOMPARE(dlg.dtpmEntryDate->date(), QDate(2026, 12, 14));
    dlg.dtpmEntryDate->setDate(QDate(1950, 1, 1));
    emit dlg.dtpmEntryDate->editingFinished();
    QCOMPARE(env.prompter.messageTexts().size(), 2);
    dlg.cmdOK->click();
    QCOMPARE(env.prompter.messageTexts().size(), 2);
    QSqlQuery q = PopRS(QStringLiteral("SELECT mentrydate, mentrydescription, mentrymiles FROM tblMileage"));
    QVERIFY(q.next());
    QCOMPARE(DateFromDb(q.value(0)), QDate(1950, 1, 1));
    QCOMPARE(q.value(1).toString(), Hostile.left(25));
    QCOMPARE(q.value(2).toDouble(), 120000.0);
    QCOMPARE(l.w.JournalDate(), QDate(1950, 1, 1));
    QCOMPARE(l.w.grdMileage->Cell(0, QStringLiteral("Miles")), QStringLiteral("120000"));
}

void TestJournalDialogs::mileageRefusalFocusSurvivesAReturn()
{
    TestEnv env;
    Loaded l;
    FormMessage = QStringLiteral("Add");
    frmAddEditMiles dlg(&l.w);
    dlg.show();
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QCOMPARE(QApplication::focusWidget(), dlg.txtmEntryDescription);
    dlg.txtmEntryDescription->setPlainText(QStringLiteral("Trip"));
    dlg.txtmEntryMiles->setText(QStringLiteral("ten"));
    dlg.cmdOK->click();
    QCOMPARE(QApplication::focusWidget(), dlg.txtmEntryMiles);
    // A message box (or another program) takes the activation and gives it back:
    // the caret stays where the refusal put it.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QCOMPARE(QApplication::focusWidget(), dlg.txtmEntryMiles);
    QCOMPARE(dlg.txtmEntryMiles->selectedText(), QStringLiteral("ten"));
}

void TestJournalDialogs::mileageEditWithADateChange()
{
    TestEnv env;
    QVERIFY(Run(QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) VALUES (?, ?, ?)"),
                {DbDate(Day), QStringLiteral("Drop-off"), 42.5}));
    Loaded l;
    l.w.grdMileage->SelectRowAt(0);
    ModalScript dialogs;
    dialogs.then(Drive<frmAddEditMiles>([](frmAddEditMiles& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Edit Mileage Log Entry"));
        QCOMPARE(d.txtmEntryMiles->text(), QStringLiteral("42.5"));
        d.dtpmEntryDate->setDate(OtherDay);
        d.txtmEntryMiles->setText(QStringLiteral("1,234.5"));
        d.cmdOK->click();
    }));
    l.w.cmdEditMiles->click();
    QCOMPARE(l.w.JournalDate(), OtherDay);
    QCOMPARE(Caption(l.w.frameLeftBottom), QStringLiteral("   Mileage Log   (1/4/2027)"));
    QCOMPARE(l.w.grdMileage->rowCount(), 1);
    QCOMPARE(l.w.grdMileage->Cell(0, QStringLiteral("Miles")), QStringLiteral("1234.5"));
    QCOMPARE(RowCount(QStringLiteral("tblMileage")), 1);
    l.w.JournalDateChange(Day);
    QCOMPARE(l.w.grdMileage->rowCount(), 0);
}

QTEST_MAIN(TestJournalDialogs)
#include "tst_journaldialogs.moc"

// The caregiver pair: its readers, its rewrite in one transaction, and the
// caregiver setup dialog.
#include "fakes.h"
#include "typinglimit.h"

#include "calendar/Caregivers.h"
#include "calendar/frmCaregiverSetup2.h"
#include "core/db.h"
#include "core/sharedstate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kv;
using namespace kv::test;

namespace {

// Reads every caregiver row in insertion order, so a test can check both how many rows a save
// leaves and what the first row holds; each row fills a pair's two names and two colour codes.
QList<CaregiverPair> AllRows()
{
    QList<CaregiverPair> rows;
    QSqlQuery q = PopRS(QStringLiteral(
        "SELECT CG1Name, CG2Name, CG1ColorCode, CG2ColorCode, SplitColorCode FROM tblCGs ORDER BY rowid"));
    while (q.next())
        rows << CaregiverPair{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()};
    return rows;
}

// Adds a row beside whatever the table already holds, which is how tests set up a second pair or a
// stray row that a save must clear.
void InsertRow(const QString& n1, const QString& n2, int c1, int c2)
{
    QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblCGs (CG1Name, CG2Name, CG1ColorCode, CG2ColorCode) VALUES (?, ?, ?, ?)"),
               {n1, n2, c1, c2});
    }));
}

} // namespace

// QTest runs each private slot as its own test, and pairs each slot ending in _data with the slot
// of the same name to run it once per data row.
class TestCaregiverSetup : public QObject {
    Q_OBJECT
private slots:
    void colourListItems();
    void namesComeFromTheLastRow();
    void namesOfAnEmptyTable();
    void saveReplacesTheWholePair();
    void failedSaveKeepsTheOldPair();
    void saveRefusesCodesOutsideThePalette();
    void dialogShowsTheStoredPair();
    void okSavesTrimmedNamesAndColours_data();
    void okSavesTrimmedNamesAndColours();
    void longStoredNamesLoadAndSaveWhole_data();
    void longStoredNamesLoadAndSaveWhole();
    void cancelWritesNothing();
    void emptyTableWarnsAndOkStoresValidCodes();
    void storedCodeOutsideThePaletteStillHasASelection();
    void failedSaveKeepsTheDialogOpen();
    void alarmTimerIsOffWhileOpen();
    void toolTipsFollowThePreference();
};

// The palette has eight entries, and a stored colour code is the entry's index plus one: code 4 is
// Green at index 3, and code 8 is Red at index 7.
void TestCaregiverSetup::colourListItems()
{
    const auto& items = CaregiverColourItems();
    QCOMPARE(items.size(), 8);
    QStringList names;
    for (const auto& i : items) names << i.name;
    QCOMPARE(names, QStringList({"Blue", "Pink", "Yellow", "Green", "Orange", "Black", "Purple", "Red"}));
    QCOMPARE(items[3].colour, QColor(0, 175, 0));
    QCOMPARE(items[6].colour, QColor(185, 0, 185));
}

// TestEnv starts with one row named Caregiver 1, so after this insert the name readers must take
// the later row while FirstCaregiverPair still returns the earlier one.
void TestCaregiverSetup::namesComeFromTheLastRow()
{
    TestEnv env;
    InsertRow(QStringLiteral("Second 1"), QStringLiteral("Second 2"), 3, 4);
    QCOMPARE(GetCG1Name(), QStringLiteral("Second 1"));
    QCOMPARE(GetCG2Name(), QStringLiteral("Second 2"));
    QCOMPARE(FirstCaregiverPair()->cg1Name, QStringLiteral("Caregiver 1"));
}

// With no rows the readers give empty names and raise no message.
void TestCaregiverSetup::namesOfAnEmptyTable()
{
    TestEnv env;
    RunActionSQL(QStringLiteral("DELETE FROM tblCGs"));
    QCOMPARE(GetCG1Name(), QString());
    QCOMPARE(GetCG2Name(), QString());
    QVERIFY(env.prompter.records.isEmpty());
}

// The table starts with the seeded row plus a stray one, so finding exactly one row afterwards
// shows that the save removes every old row, not only the first, and the DataChanged check shows
// that the save sets it.
void TestCaregiverSetup::saveReplacesTheWholePair()
{
    TestEnv env;
    InsertRow(QStringLiteral("Stray"), QStringLiteral("Row"), 5, 6);
    QVERIFY(SaveCaregiverPair(CaregiverPair{QStringLiteral("Mom"), QStringLiteral("Dad"), 7, 8}));
    const auto rows = AllRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].cg1Name, QStringLiteral("Mom"));
    QCOMPARE(rows[0].cg2ColorCode, 8);
    QVERIFY(DataChanged);
}

// The trigger makes every insert abort. Because the delete and the insert share one transaction,
// the seeded row must survive, and the one message must begin with the label passed as the second
// argument.
void TestCaregiverSetup::failedSaveKeepsTheOldPair()
{
    TestEnv env;
    RunActionSQL(QStringLiteral("CREATE TRIGGER no_insert BEFORE INSERT ON tblCGs "
                                "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    QVERIFY(!SaveCaregiverPair(CaregiverPair{QStringLiteral("Mom"), QStringLiteral("Dad"), 7, 8}, "cmdOK_Click"));
    const auto rows = AllRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].cg1Name, QStringLiteral("Caregiver 1"));
    QCOMPARE(env.prompter.records.size(), 1);
    QVERIFY(env.prompter.records.first().text.startsWith(QStringLiteral("Error in cmdOK_Click - ")));
}

// Codes 0 and 9 lie just outside 1 to 8, the range of the eight palette entries. The save is
// refused and the seeded row stays.
void TestCaregiverSetup::saveRefusesCodesOutsideThePalette()
{
    TestEnv env;
    QVERIFY(!SaveCaregiverPair(CaregiverPair{QStringLiteral("A"), QStringLiteral("B"), 0, 2}));
    QVERIFY(!SaveCaregiverPair(CaregiverPair{QStringLiteral("A"), QStringLiteral("B"), 1, 9}));
    QCOMPARE(AllRows()[0].cg1Name, QStringLiteral("Caregiver 1"));
}

// With codes 4 and 8 the combos must show Green and Red, and the name box must limit typing to 20
// characters.
void TestCaregiverSetup::dialogShowsTheStoredPair()
{
    TestEnv env;
    QVERIFY(SaveCaregiverPair(CaregiverPair{QStringLiteral("Mom"), QStringLiteral("Dad"), 4, 8}));
    frmCaregiverSetup2 dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Caregiver Setup"));
    QCOMPARE(dlg.txtCG1Name->text(), QStringLiteral("Mom"));
    QCOMPARE(dlg.txtCG2Name->text(), QStringLiteral("Dad"));
    QCOMPARE(dlg.cboCG1Color->currentText(), QStringLiteral("Green"));
    QCOMPARE(dlg.cboCG2Color->currentText(), QStringLiteral("Red"));
    QCOMPARE(dlg.txtCG1Name->maxLength(), 20);
    QVERIFY(env.prompter.records.isEmpty());
}

void TestCaregiverSetup::okSavesTrimmedNamesAndColours_data()
{
    QTest::addColumn<QString>("typed1");
    QTest::addColumn<QString>("typed2");
    QTest::addColumn<QString>("saved1");
    QTest::addColumn<QString>("saved2");
    QTest::newRow("plain") << "Mom" << "Dad" << "Mom" << "Dad";
    QTest::newRow("blanks around") << "  Mom " << " Dad  " << "Mom" << "Dad";
    // Names that are blank after trimming are saved as the default names.
    QTest::newRow("only blanks") << "   " << "" << "Caregiver #1" << "Caregiver #2";
}

void TestCaregiverSetup::okSavesTrimmedNamesAndColours()
{
    QFETCH(QString, typed1);
    QFETCH(QString, typed2);
    TestEnv env;
    frmCaregiverSetup2 dlg;
    dlg.txtCG1Name->setText(typed1);
    dlg.txtCG2Name->setText(typed2);
    // Index 5 is Black, which is stored as code 6.
    dlg.cboCG1Color->setCurrentIndex(5);
    dlg.cboCG2Color->setCurrentIndex(5);   // the same colour twice is allowed
    QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    const auto rows = AllRows();
    QCOMPARE(rows.size(), 1);
    QTEST(rows[0].cg1Name, "saved1");
    QTEST(rows[0].cg2Name, "saved2");
    QCOMPARE(rows[0].cg1ColorCode, 6);
    QCOMPARE(rows[0].cg2ColorCode, 6);
    QVERIFY(DataChanged);
}

void TestCaregiverSetup::longStoredNamesLoadAndSaveWhole_data()
{
    QTest::addColumn<QString>("name1");
    QTest::addColumn<QString>("name2");
    QTest::newRow("both over the limit") << "Margaret Elizabeth Fitzgerald-Hawthorne"
                                         << "Alexander Montgomery-Worthington";
    QTest::newRow("one over, one short") << "Mom" << "Grandmother Josephine Okonkwo";
    // Both names in this row are exactly 20 characters long, so they fall on the
    // TypingKeepsToLimit branch below.
    QTest::newRow("at the limit") << "Christopher Robinson" << "Anna-Maria Rodriguez";
}

// The import of the first edition's schedule copies the caregivers' names as they
// were: the dialog shows them whole, OK without a change stores them as they were,
// and typing keeps to 20 characters.
void TestCaregiverSetup::longStoredNamesLoadAndSaveWhole()
{
    QFETCH(QString, name1);
    QFETCH(QString, name2);
    TestEnv env;
    QVERIFY(SaveCaregiverPair(CaregiverPair{name1, name2, 4, 8}));
    {
        frmCaregiverSetup2 dlg;
        QCOMPARE(dlg.txtCG1Name->text(), name1);
        QCOMPARE(dlg.txtCG2Name->text(), name2);
        for (QLineEdit* box : {dlg.txtCG1Name, dlg.txtCG2Name}) {
            // A name shorter than the limit leaves typing room, so only the limit is checked. A
            // name at or over the limit must refuse further typing, which the helper reports as a
            // non-empty description.
            if (box->text().size() < 20) {
                QCOMPARE(box->maxLength(), 20);
                continue;
            }
            const QString wrong = TypingKeepsToLimit(box, 20);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
    }
    // This is a second, untouched dialog, since typing into the first one changed its text.
    // Pressing OK here shows that loading and saving leave names longer than 20 characters whole.
    frmCaregiverSetup2 dlg;
    QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    const auto rows = AllRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].cg1Name, name1);
    QCOMPARE(rows[0].cg2Name, name2);
}

void TestCaregiverSetup::cancelWritesNothing()
{
    TestEnv env;
    frmCaregiverSetup2 dlg;
    dlg.txtCG1Name->setText(QStringLiteral("Changed"));
    // Index 7 would store code 8. The seeded pair has code 2, which must still be there after
    // Cancel.
    dlg.cboCG2Color->setCurrentIndex(7);
    QTest::mouseClick(dlg.cmdCancel, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(AllRows()[0].cg1Name, QStringLiteral("Caregiver 1"));
    QCOMPARE(AllRows()[0].cg2ColorCode, 2);
    QVERIFY(!DataChanged);
}

void TestCaregiverSetup::emptyTableWarnsAndOkStoresValidCodes()
{
    TestEnv env;
    RunActionSQL(QStringLiteral("DELETE FROM tblCGs"));
    frmCaregiverSetup2 dlg;
    // Opening the dialog on an empty table shows the error 305 message once, yet the combos still
    // get a selection.
    QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("Error 305 - No CG data found.  Contact Quorvale.")});
    QVERIFY(dlg.cboCG1Color->currentIndex() >= 0);
    QVERIFY(dlg.cboCG2Color->currentIndex() >= 0);
    // Calling the handler directly saves the defaults: the first default name and codes 1 and 2.
    dlg.cmdOK_Click();
    const auto rows = AllRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].cg1Name, QStringLiteral("Caregiver #1"));
    QCOMPARE(rows[0].cg1ColorCode, 1);
    QCOMPARE(rows[0].cg2ColorCode, 2);
}

void TestCaregiverSetup::storedCodeOutsideThePaletteStillHasASelection()
{
    TestEnv env;
    // The codes 0 and 12 match no palette entry. The dialog must still select some entry, so
    // saving stores codes within 1 to 8.
    RunActionSQL(QStringLiteral("UPDATE tblCGs SET CG1ColorCode = 0, CG2ColorCode = 12"));
    frmCaregiverSetup2 dlg;
    dlg.cmdOK_Click();
    const auto rows = AllRows();
    QVERIFY(rows[0].cg1ColorCode >= 1 && rows[0].cg1ColorCode <= 8);
    QVERIFY(rows[0].cg2ColorCode >= 1 && rows[0].cg2ColorCode <= 8);
}

void TestCaregiverSetup::failedSaveKeepsTheDialogOpen()
{
    TestEnv env;
    RunActionSQL(QStringLiteral("CREATE TRIGGER no_insert BEFORE INSERT ON tblCGs "
                                "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    frmCaregiverSetup2 dlg;
    // The dialog is shown so that isVisible tells whether a failed save closed it; reject then
    // closes it before the test ends.
    dlg.show();
    dlg.txtCG1Name->setText(QStringLiteral("Mom"));
    dlg.cmdOK_Click();
    QVERIFY(dlg.isVisible());
    QCOMPARE(AllRows().size(), 1);
    QCOMPARE(AllRows()[0].cg1Name, QStringLiteral("Caregiver 1"));
    dlg.reject();
}

void TestCaregiverSetup::alarmTimerIsOffWhileOpen()
{
    TestEnv env;
    QList<bool> switched;
    // The hook captures the local list by reference, so it is cleared at the end and later dialogs
    // do not write to a list that no longer exists.
    frmCaregiverSetup2::switchAlarmTimer = [&switched](bool on) { switched << on; };
    {
        frmCaregiverSetup2 dlg;
        // Constructing the dialog switches the alarm timer off. Rejecting it and leaving the scope
        // must switch it on exactly once.
        QCOMPARE(switched, QList<bool>{false});
        dlg.reject();
    }
    QCOMPARE(switched, QList<bool>({false, true}));
    frmCaregiverSetup2::switchAlarmTimer = nullptr;
}

void TestCaregiverSetup::toolTipsFollowThePreference()
{
    TestEnv env;
    {
        frmCaregiverSetup2 dlg;
        // With tooltips enabled, both buttons carry the same text.
        QCOMPARE(dlg.cmdOK->toolTip(), QStringLiteral("Save and Exit"));
        QCOMPARE(dlg.cmdCancel->toolTip(), QStringLiteral("Save and Exit"));
    }
    // The preference is read when the dialog is built, so it is set before the second dialog is
    // constructed.
    ShowToolTips = false;
    frmCaregiverSetup2 dlg;
    QCOMPARE(dlg.cmdOK->toolTip(), QString());
}

// QTEST_MAIN creates the application object and runs every test slot. The moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestCaregiverSetup)
#include "tst_caregiversetup.moc"

// Journal categories: the list as the table holds it, Add, Rename and Delete with
// the reclassification of the entries and its messages, the name dialog, and a
// failed write that leaves table, entries and list as they were.
#include "fakes.h"
#include "loadedmain.h"
#include "modalscript.h"

#include "core/db.h"
#include "core/frmSplash.h"
#include "core/sharedstate.h"
#include "journal/frmCategorySetup.h"
#include "mainwindow/frmMain.h"
#include "widgets/FramePanel.h"
#include "widgets/Grid.h"
#include "widgets/MonthView.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace kv;
using namespace kv::test;

namespace {

const QDate Day(2026, 12, 10);

struct Loaded : kv::test::LoadedMain {
    Loaded()
    {
        // The date is selected before the switch to journal mode, so the journal grid is filled
        // with Day's entries when the mode opens.
        w.ctCal->SetSelectedDate(Day);
        w.cmdMode_Click(frmMain::ModeJournal);
    }
};

// WriteData runs the statement under the label "test" and reports whether the write went through,
// so a failing statement turns into a failed QVERIFY in the caller.
bool Run(const QString& sql, const QVariantList& params = {})
{
    return WriteData(QStringLiteral("test"), [&](Writer& wr) { wr.exec(sql, params); });
}

// Rows are inserted in the order given, so Table, which reads by rowid, returns this order until
// the dialog rewrites the table. A QVERIFY here returns only from this helper, so the calling test
// goes on after a failed insert.
void AddCategories(const QStringList& names)
{
    for (const QString& n : names)
        QVERIFY(Run(QStringLiteral("INSERT INTO tblJournalCategories (CategoryName) VALUES (?)"), {n}));
}

// Adds n entries dated Day, with texts "entry 0", "entry 1" and so on; n of 0 adds none. The
// category is written as given and need not be in the category table, as "General" is not.
void AddEntries(const QString& category, int n)
{
    for (int i = 0; i < n; ++i)
        QVERIFY(Run(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, ?, ?)"),
                    {DbDate(Day), category, QStringLiteral("entry %1").arg(i)}));
}

// Reading by rowid shows the order the rows were written in. When it equals dlg.Categories() after
// an Add or Rename, the dialog has rewritten the whole table in its sorted order rather than
// appending or updating one row.
QStringList Table()
{
    QStringList out;
    QSqlQuery q = PopRS(QStringLiteral("SELECT CategoryName FROM tblJournalCategories ORDER BY rowid"));
    while (q.next()) out << q.value(0).toString();
    return out;
}

// Ordered by key, so each position is the same entry before and after a reclassification, and a
// changed category shows at its own place.
QStringList EntryCategories()
{
    QStringList out;
    QSqlQuery q = PopRS(QStringLiteral("SELECT JCategory FROM tblJournal ORDER BY JID"));
    while (q.next()) out << q.value(0).toString();
    return out;
}

// The name dialog answers with a text, or is cancelled (a null answer).
ModalScript::Step Name(const QString& answer)
{
    // The step returns whatever result the click left on the dialog, so ModalScript can answer the
    // modal call the way the real dialog would.
    return [answer](QDialog& d) {
        // The script hands over a plain QDialog. The cast holds only if this step is queued for a
        // frmNewCatName, so each Name step must line up with a name dialog the code under test
        // opens.
        auto& n = static_cast<frmNewCatName&>(d);
        // A null QString means cancel. QStringLiteral("") is empty but not null, so it presses OK
        // with an empty box; emptyOrCancelledNameIsDropped needs both.
        if (answer.isNull()) {
            n.cmdCancel->click();
        } else {
            n.txtNewName->setText(answer);
            n.cmdOK->click();
        }
        return n.result();
    };
}

// findItems with MatchExactly is case-sensitive, so the name must match the list text exactly. If
// it is missing, QVERIFY returns only from this helper and the test goes on with nothing selected.
void Select(frmCategorySetup& dlg, const QString& name)
{
    const auto items = dlg.lstJournalCategories->findItems(name, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    dlg.lstJournalCategories->setCurrentItem(items.first());
}

} // namespace

// Each slot creates its own TestEnv before it adds data, and the expectations assume the category
// and journal tables start empty in every test.
class TestJournalCategories : public QObject {
    Q_OBJECT
private slots:
    void opensSortedWithNothingSelected();
    void addKeepsTheListSortedAndRewritesTheTable();
    void addRefusesANameInAnyLetterCase();
    void emptyOrCancelledNameIsDropped();
    void addStopsAt255();
    void renameReclassifies_data();
    void renameReclassifies();
    void renameRefusesAnExistingName();
    void deleteReclassifiesAsGeneral_data();
    void deleteReclassifiesAsGeneral();
    void deleteAnsweredNoStillRewrites();
    void deletingTheLastLeavesTheTableEmpty();
    void nothingSelectedDoesNothing();
    void failedRenameChangesNothing();
    void onlyOKCloses();
    void nameDialog();
};

void TestJournalCategories::opensSortedWithNothingSelected()
{
    TestEnv env;
    // The names are inserted unsorted and in mixed case. The expected list is in case-insensitive
    // order: "apples" before "Appointments" and "work" before "Zoo", the reverse of a plain
    // code-point sort. The ampersand and tags stay literal text.
    AddCategories({"work", "Appointments", "Zoo & <b>", "apples"});
    frmCategorySetup dlg(nullptr, nullptr);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Journal Category Setup"));
    QCOMPARE(dlg.MyFrame1->Caption(), QStringLiteral("Set up journal categories."));
    QCOMPARE(dlg.Categories(), (QStringList{"apples", "Appointments", "work", "Zoo & <b>"}));
    QVERIFY(dlg.lstJournalCategories->selectedItems().isEmpty());
    // The title bar has no close button; onlyOKCloses checks that Escape and close() do not get
    // round this either.
    QVERIFY(!(dlg.windowFlags() & Qt::WindowCloseButtonHint));
}

void TestJournalCategories::addKeepsTheListSortedAndRewritesTheTable()
{
    TestEnv env;
    // The rows are inserted as Work, Home. After the Add, the table must equal the sorted list,
    // which shows the whole table was rewritten rather than one row appended.
    AddCategories({"Work", "Home"});
    // Cleared after the setup inserts, so only the dialog's own write can set it again.
    DataChanged = false;
    frmCategorySetup dlg(nullptr, nullptr);
    ModalScript dialogs;
    // Quote, apostrophe, percent, underscore and a non-ASCII sign must reach the list and the
    // table unchanged and sort in among the other names.
    dialogs.then(Name(QStringLiteral("It's \"50%\" a_b \u00A4")));
    dlg.cmdAdd->click();
    QCOMPARE(dlg.Categories(), (QStringList{"Home", "It's \"50%\" a_b \u00A4", "Work"}));
    QCOMPARE(Table(), dlg.Categories());
    QVERIFY(DataChanged);
    // The name dialog puts the typed name in FormMessage on OK (see nameDialog), so an empty
    // FormMessage here shows the Add handler took the name and cleared it.
    QCOMPARE(FormMessage, QString());
    // "General" is not in the list, so it can be added.
    dialogs.then(Name(QStringLiteral("General")));
    dlg.cmdAdd->click();
    // "General" sorts first, so the rewritten table now starts with it.
    QCOMPARE(Table(), (QStringList{"General", "Home", "It's \"50%\" a_b \u00A4", "Work"}));
}

void TestJournalCategories::addRefusesANameInAnyLetterCase()
{
    TestEnv env;
    // "Ärger" against "ärger" checks that the case-insensitive match also folds non-ASCII letters.
    AddCategories({"Work", "Ärger"});
    frmCategorySetup dlg(nullptr, nullptr);
    ModalScript dialogs;
    dialogs.then(Name(QStringLiteral("WORK"))).then(Name(QStringLiteral("ärger")));
    dlg.cmdAdd->click();
    dlg.cmdAdd->click();
    // messageTexts lists the text of each message in the order it was shown: one refusal per Add,
    // and neither name is written.
    QCOMPARE(env.prompter.messageTexts(), (QStringList{"Already Exists", "Already Exists"}));
    QCOMPARE(Table(), (QStringList{"Work", "Ärger"}));
}

void TestJournalCategories::emptyOrCancelledNameIsDropped()
{
    TestEnv env;
    AddCategories({"Work"});
    DataChanged = false;
    frmCategorySetup dlg(nullptr, nullptr);
    ModalScript dialogs;
    // The first step cancels and the second presses OK on an empty box. Both open the name dialog,
    // yet neither shows a message or writes.
    dialogs.then(Name(QString())).then(Name(QStringLiteral("")));
    dlg.cmdAdd->click();
    dlg.cmdAdd->click();
    QCOMPARE(dialogs.shown, (QStringList{"frmNewCatName", "frmNewCatName"}));
    QVERIFY(env.prompter.records.isEmpty());
    QCOMPARE(dlg.Categories(), QStringList{"Work"});
    QVERIFY(!DataChanged);
    QCOMPARE(FormMessage, QString());
    // A name of blanks is a name.
    dialogs.then(Name(QStringLiteral("   ")));
    dlg.cmdAdd->click();
    QCOMPARE(Table(), (QStringList{"   ", "Work"}));
}

void TestJournalCategories::addStopsAt255()
{
    TestEnv env;
    QStringList names;
    // Fills the list to MaxCategories with c000, c001 and so on. Zero-padding to three digits
    // keeps the names distinct and sorted in the order they were inserted.
    for (int i = 0; i < frmCategorySetup::MaxCategories; ++i) names << QStringLiteral("c%1").arg(i, 3, 10, QLatin1Char('0'));
    AddCategories(names);
    frmCategorySetup dlg(nullptr, nullptr);
    ModalScript dialogs;
    dialogs.then(Name(QStringLiteral("one more")));
    dlg.cmdAdd->click();
    // The add past the limit gives exactly one message and nothing is written, so the table stays
    // at 255 rows.
    QCOMPARE(env.prompter.messageTexts().size(), 1);
    QCOMPARE(Table().size(), 255);
}

void TestJournalCategories::renameReclassifies_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("message");
    // The message counts the entries and uses "entry" for one of them and "entries" otherwise.
    QTest::newRow("three") << "Pickup" << 3 << "Reclassified (3) journal entries from \"Pickup\" to \"Handover\".";
    QTest::newRow("one") << "Pickup" << 1 << "Reclassified (1) journal entry from \"Pickup\" to \"Handover\".";
    // When no entry uses the old name, the rename gives no message at all.
    QTest::newRow("none") << "Pickup" << 0 << "";
    // The double quotes inside the old name appear unescaped inside the quoted name in the
    // message.
    QTest::newRow("hostile") << "It's \"50%\" a_b" << 2
                             << "Reclassified (2) journal entries from \"It's \"50%\" a_b\" to \"Handover\".";
}

void TestJournalCategories::renameReclassifies()
{
    QFETCH(QString, oldName);
    QFETCH(int, entries);
    QFETCH(QString, message);
    TestEnv env;
    // The inserts are out of sorted order, so Table() matching Categories() later shows the rename
    // rewrote the whole table sorted.
    AddCategories({"Zed", oldName, "Alpha"});
    // This entry takes the grid's first row, so the renamed entries start at row 1. With no
    // renamed entries, row 1 is the last entry, which keeps its name.
    AddEntries(QStringLiteral("General"), 1);
    AddEntries(oldName, entries);
    // Names that a pattern or a quote would confuse with this one stay alone.
    AddEntries(QStringLiteral("It's x50y a-b"), 1);
    Loaded l;
    // Row 1 is selected before the rename, so the end of the test can check that the selection
    // survives the grid being refilled.
    l.w.grdJournal->SelectRowAt(1);
    // The keys are taken before the rename; comparing them afterwards shows the entries were
    // updated in place, not deleted and inserted again.
    QSqlQuery ids = PopRS(QStringLiteral("SELECT JID FROM tblJournal ORDER BY JID"));
    QList<qint64> before;
    while (ids.next()) before << ids.value(0).toLongLong();

    // Unlike the dialogs in the other tests, which get nullptr, this one is given the loaded main
    // window, and the test then checks that window's journal grid.
    frmCategorySetup dlg(&l.w, &l.w);
    Select(dlg, oldName);
    ModalScript dialogs;
    dialogs.then(Name(QStringLiteral("Handover")));
    dlg.cmdRename->click();
    // With entries 0 the message list must be empty, matching the "none" row.
    QCOMPARE(env.prompter.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    // The item keeps its place until the dialog opens again.
    QCOMPARE(dlg.Categories(), (QStringList{"Alpha", "Handover", "Zed"}));
    // The expected order by key: the "General" entry is untouched, then each renamed entry, then
    // the look-alike entry, which keeps its own name.
    QStringList expected{QStringLiteral("General")};
    for (int i = 0; i < entries; ++i) expected << QStringLiteral("Handover");
    expected << QStringLiteral("It's x50y a-b");
    QCOMPARE(EntryCategories(), expected);
    QCOMPARE(Table(), dlg.Categories());
    // Entries keep their keys.
    QSqlQuery after = PopRS(QStringLiteral("SELECT JID FROM tblJournal ORDER BY JID"));
    // Each earlier key must come back in the same position. The count check on EntryCategories
    // already covers extra or missing rows.
    for (qint64 id : before) {
        QVERIFY(after.next());
        QCOMPARE(after.value(0).toLongLong(), id);
    }
    // The journal grid shows the new name, with its row still selected.
    if (entries > 0) QCOMPARE(l.w.grdJournal->Cell(1, QStringLiteral("Category")), QStringLiteral("Handover"));
    // Row 1 stays selected in every case, including after the grid was filled again.
    QCOMPARE(l.w.grdJournal->SelectedRow(), 1);
}

void TestJournalCategories::renameRefusesAnExistingName()
{
    TestEnv env;
    AddCategories({"Work", "Home"});
    AddEntries(QStringLiteral("Work"), 1);
    frmCategorySetup dlg(nullptr, nullptr);
    Select(dlg, QStringLiteral("Work"));
    ModalScript dialogs;
    // "home" differs only in case from another category, and "WORK" only in case from the selected
    // one itself. Both are refused with the same message.
    dialogs.then(Name(QStringLiteral("home"))).then(Name(QStringLiteral("WORK")));
    dlg.cmdRename->click();
    dlg.cmdRename->click(); // only a change of letter case
    QCOMPARE(env.prompter.messageTexts(),
             (QStringList{"That category already exists.  Please choose a different name.",
                          "That category already exists.  Please choose a different name."}));
    // After both refusals the entry still carries "Work".
    QCOMPARE(EntryCategories(), QStringList{"Work"});
}

void TestJournalCategories::deleteReclassifiesAsGeneral_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("message");
    // As with a rename, the count decides between "entry" and "entries", and zero entries gives no
    // message.
    QTest::newRow("one") << 1 << "Reclassified (1) journal entry as \"General\".";
    QTest::newRow("two") << 2 << "Reclassified (2) journal entries as \"General\".";
    QTest::newRow("none") << 0 << "";
}

void TestJournalCategories::deleteReclassifiesAsGeneral()
{
    QFETCH(int, entries);
    QFETCH(QString, message);
    TestEnv env;
    // The apostrophe in "Home's" has to survive the SQL and appear as typed inside the
    // confirmation's quotes.
    AddCategories({"Work", "Home's"});
    AddEntries(QStringLiteral("Home's"), entries);
    AddEntries(QStringLiteral("Work"), 1);
    Loaded l;
    // With entries, row 0 is a "Home's" entry; with none, it is the "Work" entry. Either way its
    // category after the delete is expected.first().
    l.w.grdJournal->SelectRowAt(0);
    frmCategorySetup dlg(&l.w, &l.w);
    Select(dlg, QStringLiteral("Home's"));
    dlg.cmdDelete->click();
    // The first record is the confirmation. No answers are queued here, and the delete goes ahead,
    // unlike deleteAnsweredNoStillRewrites.
    const PromptRecord q = env.prompter.records.first();
    QCOMPARE(q.title, QStringLiteral("Delete Category?"));
    QCOMPARE(q.buttons, MsgButtons::YesNo);
    // Lines end with CR LF, and the blank lines between paragraphs are doubled CR LF.
    QCOMPARE(q.text, QStringLiteral("Note:  If you have journal entries using this category,\r\n"
                                    "they'll automatically be reclassified under the \"General\" category.\r\n\r\n"
                                    "This action is immediate and cannot be reversed.\r\n\r\n"
                                    "Delete \"Home's\" category?"));
    // mid(1) skips the confirmation, leaving only the count message, if there is one.
    QCOMPARE(env.prompter.messageTexts().mid(1), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(dlg.Categories(), QStringList{"Work"});
    QCOMPARE(Table(), QStringList{"Work"});
    // After the delete nothing is selected, so a second click on Delete would do nothing.
    QVERIFY(dlg.lstJournalCategories->selectedItems().isEmpty());
    QStringList expected;
    for (int i = 0; i < entries; ++i) expected << QStringLiteral("General");
    expected << QStringLiteral("Work");
    QCOMPARE(EntryCategories(), expected);
    // The grid's row 0 shows the new category, "General" or "Work", and row 0 stays selected.
    QCOMPARE(l.w.grdJournal->Cell(0, QStringLiteral("Category")), expected.first());
    QCOMPARE(l.w.grdJournal->SelectedRow(), 0);
}

void TestJournalCategories::deleteAnsweredNoStillRewrites()
{
    TestEnv env;
    AddCategories({"Work"});
    AddEntries(QStringLiteral("Work"), 1);
    DataChanged = false;
    frmCategorySetup dlg(nullptr, nullptr);
    Select(dlg, QStringLiteral("Work"));
    // Answering No leaves the table and the entry as they were, yet DataChanged is set, so the
    // table is still written back.
    env.prompter.answers = {MsgAnswer::No};
    dlg.cmdDelete->click();
    QCOMPARE(Table(), QStringList{"Work"});
    QCOMPARE(EntryCategories(), QStringList{"Work"});
    // DataChanged was cleared after setup, so only the dialog's write can have set it.
    QVERIFY(DataChanged);
}

void TestJournalCategories::deletingTheLastLeavesTheTableEmpty()
{
    TestEnv env;
    AddCategories({"Only"});
    frmCategorySetup dlg(nullptr, nullptr);
    Select(dlg, QStringLiteral("Only"));
    dlg.cmdDelete->click();
    // No default category is put back when the last one is deleted.
    QCOMPARE(Table(), QStringList());
}

void TestJournalCategories::nothingSelectedDoesNothing()
{
    TestEnv env;
    AddCategories({"Work"});
    DataChanged = false;
    frmCategorySetup dlg(nullptr, nullptr);
    ModalScript dialogs;
    dlg.cmdRename->click();
    dlg.cmdDelete->click();
    // With nothing selected, neither Rename nor Delete opens the name dialog, shows a prompt or
    // writes anything.
    QVERIFY(dialogs.shown.isEmpty());
    QVERIFY(env.prompter.records.isEmpty());
    QVERIFY(!DataChanged);
    QCOMPARE(Table(), QStringList{"Work"});
}

void TestJournalCategories::failedRenameChangesNothing()
{
    TestEnv env;
    AddCategories({"Work", "Home"});
    AddEntries(QStringLiteral("Work"), 2);
    // Every insert into the category table fails: the rewrite cannot finish.
    QVERIFY(Run(QStringLiteral("CREATE TRIGGER broken BEFORE INSERT ON tblJournalCategories "
                               "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    // The trigger aborts every insert into the category table. Since the rename rewrites that
    // table, the entries' reclassification must be undone along with it.
    frmCategorySetup dlg(nullptr, nullptr);
    Select(dlg, QStringLiteral("Work"));
    ModalScript dialogs;
    dialogs.then(Name(QStringLiteral("Job")));
    dlg.cmdRename->click();
    // Exactly one message, the error report, and no count message, since nothing was reclassified.
    QCOMPARE(env.prompter.messageTexts().size(), 1);
    QVERIFY(env.prompter.messageTexts().first().startsWith(QStringLiteral("Error in frmCategorySetup - ")));
    // The table keeps its original rowid order, Work then Home, so no partial rewrite remains.
    QCOMPARE(Table(), (QStringList{"Work", "Home"}));
    QCOMPARE(EntryCategories(), (QStringList{"Work", "Work"}));
    // The list still shows "Work" sorted, not the name that was typed.
    QCOMPARE(dlg.Categories(), (QStringList{"Home", "Work"}));

    // A failed delete keeps the category in the list and the table.
    Select(dlg, QStringLiteral("Work"));
    // The delete also rewrites the table, so the same trigger makes it fail, and the confirmation
    // is answered as in deleteReclassifiesAsGeneral.
    dlg.cmdDelete->click();
    QCOMPARE(Table(), (QStringList{"Work", "Home"}));
    QCOMPARE(dlg.Categories(), (QStringList{"Home", "Work"}));
    QCOMPARE(EntryCategories(), (QStringList{"Work", "Work"}));
}

void TestJournalCategories::onlyOKCloses()
{
    TestEnv env;
    frmCategorySetup dlg(nullptr, nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Escape and close() are both tried; the dialog stays visible after each.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    dlg.close();
    QVERIFY(dlg.isVisible());
    dlg.cmdOK->click();
    QVERIFY(!dlg.isVisible());
    // OK closes the dialog with Accepted.
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void TestJournalCategories::nameDialog()
{
    TestEnv env;
    // FormMessage set to "New" chooses the add wording; the constructor reads it and then clears
    // it.
    FormMessage = QStringLiteral("New");
    frmNewCatName add;
    QCOMPARE(add.windowTitle(), QStringLiteral("Name?"));
    QCOMPARE(add.MyFrame1->Caption(), QStringLiteral("New Category"));
    QCOMPARE(add.lblNewName->text(), QStringLiteral("Name of new category?"));
    // The request is cleared once the dialog is built, before any answer is typed.
    QCOMPARE(FormMessage, QString());
    QCOMPARE(add.txtNewName->maxLength(), 20);
    add.txtNewName->setText(QStringLiteral("  padded  "));
    add.cmdOK->click();
    // OK hands the text back through FormMessage exactly as typed, leading and trailing blanks
    // included.
    QCOMPARE(FormMessage, QStringLiteral("  padded  "));

    FormMessage = QStringLiteral("Rename");
    frmNewCatName rename;
    QCOMPARE(rename.lblNewName->text(), QStringLiteral("New name for category?"));
    QVERIFY(rename.txtNewName->text().isEmpty());
    rename.txtNewName->setText(QStringLiteral("typed"));
    rename.cmdCancel->click();
    // Cancel leaves FormMessage empty even though text was typed, which is how the callers tell a
    // cancel from a name.
    QCOMPARE(FormMessage, QString());
}

QTEST_MAIN(TestJournalCategories)
#include "tst_journalcategories.moc"

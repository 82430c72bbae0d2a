// The journal search: its criteria (words, dates, categories, hostile texts), the
// results grid and its sort, New Search and Close, and "View as Report" with its
// two questions and the copy of the chosen hits.
#include "fakes.h"
#include "loadedmain.h"
#include "modalscript.h"

#include "core/db.h"
#include "core/frmSplash.h"
#include "core/helpers.h"
#include "core/sharedstate.h"
#include "journal/JournalSearch.h"
#include "journal/frmJournalSearch.h"
#include "mainwindow/frmMain.h"
#include "reports/frmRTFViewer.h"
#include "widgets/HoverButton.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <QtTest>

using namespace kv;
using namespace kv::test;

namespace {

// One journal row as the seed writes it, so each expectation below can name an entry by its index
// in Seed and compare by its text.
struct Entry {
    QDate date;
    QString category;
    QString text;
};

// Six entries, each with a trap for one search case: upper and lower case "late", a literal "50%"
// next to "500", an underscore next to "axb", double quotes, a non-ASCII capital, a currency sign
// and an apostrophe in category names, and two categories that differ only in letter case. Two
// entries share 2 Feb and two share 1 Apr, so the order within a day is checked too.
const QList<Entry> Seed = {
    {QDate(2026, 3, 5), "General", "Picked up LATE again"},
    {QDate(2026, 1, 20), "School's", "Teacher said the grades are 50% better"},
    {QDate(2026, 2, 2), "General", "500 reasons to be late"},
    {QDate(2026, 2, 2), "Money \u00A4 Co", "Paid a_b and \"quoted\" fees"},
    {QDate(2026, 4, 1), "Medical", "Ärger mit dem Arzt"},
    {QDate(2026, 4, 1), "medical", "axb no underscore here"},
};

// Adds three category names and then the six entries. "General" is not inserted here, yet the
// criteria list shows it first. The entry-only category "medical" never goes into the category
// table.
void SeedJournal()
{
    QVERIFY(WriteData(QStringLiteral("seed"), [](Writer& w) {
        for (const QString& c : {QStringLiteral("School's"), QStringLiteral("Money \u00A4 Co"), QStringLiteral("Medical")})
            w.exec(QStringLiteral("INSERT INTO tblJournalCategories (CategoryName) VALUES (?)"), {c});
        // Entries are written in Seed order, and results for one day keep this order: Seed[2]
        // before Seed[3] on 2 Feb, Seed[4] before Seed[5] on 1 Apr.
        for (const Entry& e : Seed)
            w.exec(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, ?, ?)"),
                   {DbDate(e.date), e.category, e.text});
    }));
    // Resets the flag after seeding, so that later !DataChanged checks see only what the search
    // and report code did.
    DataChanged = false;
}

// Reduces hits to their texts in the order given, so a QCOMPARE checks both which entries matched
// and their order.
QStringList Texts(const QList<JournalHit>& hits)
{
    QStringList out;
    for (const JournalHit& h : hits) out << h.entry;
    return out;
}

// Reads the rows in the dialog's current display order through RowCount and HitAt, so the result
// reflects any sort applied so far.
QStringList Shown(const frmJournalSearch& r)
{
    QStringList out;
    for (int i = 0; i < r.RowCount(); ++i) out << r.HitAt(i).entry;
    return out;
}

// Dumps the report's temp table in insertion (rowid) order as "date|category|text", e.g.
// "2026-02-02|General|500 reasons to be late". This lets a comparison check both the content and
// the order of the copy.
QStringList TempTable()
{
    QStringList out;
    QSqlQuery q = PopRS(QStringLiteral("SELECT JDate, JCategory, JEntry FROM tblJournalTemp ORDER BY rowid"));
    while (q.next()) out << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|') +
                                q.value(2).toString();
    return out;
}

// Switches the criteria to chosen categories first, then ticks every item whose text equals name
// exactly. A name not in the list ticks nothing, but the option is still set.
void Tick(frmCriteria& c, const QString& name)
{
    c.optSearchSelectedCategories->setChecked(true);
    for (int i = 0; i < c.lstSearchCategories->count(); ++i)
        if (c.lstSearchCategories->item(i)->text() == name) c.lstSearchCategories->item(i)->setCheckState(Qt::Checked);
}

using Loaded = kv::test::LoadedMain;

} // namespace

// Slots ending in _data supply rows that the slot of the same name reads with QFETCH. Every test
// builds its own TestEnv and seeds only what it needs.
class TestJournalSearch : public QObject {
    Q_OBJECT
private slots:
    void criteriaOpenAsThePartSays();
    void allCriteriaListEveryEntryByDate();
    void words_data();
    void words();
    void categoriesAndDates_data();
    void categoriesAndDates();
    void refusals_data();
    void refusals();
    void newSearchKeepsTheCriteriaButNotTheTicks();
    void closeEndsTheSearch();
    void columnClicksSortInTurn();
    void viewAsReportWithoutASelection();
    void viewAsReportOfTheSelectedRows_data();
    void viewAsReportOfTheSelectedRows();
    void viewerOpensOverTheMainWindow();
    void sortingKeepsTheSelection();
    void largeResultsFitOnlyTheRowsInView();
    void openedFromTheToolbarTheMenuAndTheReportPanel();
};

// Checks the criteria dialog's opening state and that the "selected" radio buttons enable the date
// pickers and category list, while the "all" buttons disable them again.
void TestJournalSearch::criteriaOpenAsThePartSays()
{
    TestEnv env;
    SeedJournal();
    frmCriteria c;
    QCOMPARE(c.windowTitle(), QStringLiteral("Search the journal"));
    QVERIFY(c.optSearchAllDates->isChecked());
    QVERIFY(c.optSearchAllCategories->isChecked());
    QVERIFY(!c.dtpFromDate->isEnabled());
    QVERIFY(!c.dtpToDate->isEnabled());
    QVERIFY(!c.lstSearchCategories->isEnabled());
    QCOMPARE(c.dtpFromDate->date(), QDate(2026, 9, 14));
    // The default To date lies exactly three months after the default From date.
    QCOMPARE(c.dtpToDate->date(), QDate(2026, 12, 14));
    QStringList items;
    for (int i = 0; i < c.lstSearchCategories->count(); ++i) items << c.lstSearchCategories->item(i)->text();
    // The list holds the category table's names in the order they were added. "medical", used only
    // by an entry, does not appear.
    QCOMPARE(items, (QStringList{"General", "School's", "Money \u00A4 Co", "Medical"}));
    c.optSearchSelectedDates->setChecked(true);
    c.optSearchSelectedCategories->setChecked(true);
    QVERIFY(c.dtpFromDate->isEnabled() && c.dtpToDate->isEnabled() && c.lstSearchCategories->isEnabled());
    c.optSearchAllDates->setChecked(true);
    c.optSearchAllCategories->setChecked(true);
    QVERIFY(!c.dtpFromDate->isEnabled() && !c.lstSearchCategories->isEnabled());
}

// Opens the results through the criteria dialog's Start button with nothing restricted, then
// captures the rows from inside the modal results dialog before closing it.
void TestJournalSearch::allCriteriaListEveryEntryByDate()
{
    TestEnv env;
    SeedJournal();
    ModalScript dialogs;
    QStringList shown;
    QString dateTag;
    // ModalScript runs this when the next modal dialog appears, and the lambda's return value
    // stands in as that dialog's exec result.
    dialogs.then([&](QDialog& d) {
        auto& r = static_cast<frmJournalSearch&>(d);
        shown = Shown(r);
        dateTag = r.ColumnTag(0);
        r.cmdClose->click();
        return r.result();
    });
    frmCriteria c;
    c.cmdStartSearch->click();
    QCOMPARE(dialogs.shown, QStringList{"frmJournalSearch"});
    // By date; one day's entries in the order they were written.
    QCOMPARE(shown, (QStringList{Seed[1].text, Seed[2].text, Seed[3].text, Seed[0].text, Seed[4].text, Seed[5].text}));
    // Right after opening, the date column carries the "DESC" tag. The sort test shows that a
    // tagged column sorts descending on its next click.
    QCOMPARE(dateTag, QStringLiteral("DESC"));
    // Searching and showing results must not mark the data as changed.
    QVERIFY(!DataChanged);
}

void TestJournalSearch::words_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<QStringList>("found");
    // Matching ignores case: "late" finds "LATE" too. Results come by date, Seed[2] (2 Feb) before
    // Seed[0] (5 Mar).
    QTest::newRow("any case") << "late" << QStringList{Seed[2].text, Seed[0].text};
    // Case folding covers non-ASCII letters: "ärger" finds "Ärger".
    QTest::newRow("non-ASCII letters") << "ärger" << QStringList{Seed[4].text};
    // "%" is matched literally. As a wildcard, "50%" would also match "500 reasons to be late".
    QTest::newRow("percent") << "50%" << QStringList{Seed[1].text};
    // "_" is matched literally. As a one-character wildcard, "a_b" would also match "axb".
    QTest::newRow("underscore") << "a_b" << QStringList{Seed[3].text};
    QTest::newRow("double quote") << "\"quoted\"" << QStringList{Seed[3].text};
    // Only the category "School's" holds an apostrophe, so the empty result shows that words are
    // looked for in entry text alone.
    QTest::newRow("apostrophe") << "'" << QStringList();
    QTest::newRow("no such words") << "nothing like it" << QStringList();
    // A match may start inside a word: "ACHER" is found in "Teacher".
    QTest::newRow("inside a word") << "ACHER" << QStringList{Seed[1].text};
}

// Calls the search function directly, without dialogs. Apart from words, the criteria keep the
// default state that other tests use for an unrestricted search.
void TestJournalSearch::words()
{
    QFETCH(QString, words);
    QFETCH(QStringList, found);
    TestEnv env;
    SeedJournal();
    SearchCriteria c;
    c.words = words;
    QCOMPARE(Texts(FindJournalEntries(c)), found);
}

// An invalid From date means the row sets no date range. An empty ticked list leaves categories
// unrestricted.
void TestJournalSearch::categoriesAndDates_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QStringList>("found");
    // Ticking two categories returns the entries of both, by date: 20 Jan, 2 Feb, 5 Mar.
    QTest::newRow("General and another") << QStringList{"General", "School's"} << QDate() << QDate() << ""
                                         << QStringList{Seed[1].text, Seed[2].text, Seed[0].text};
    QTest::newRow("a name with the currency sign") << QStringList{"Money \u00A4 Co"} << QDate() << QDate() << ""
                                                   << QStringList{Seed[3].text};
    QTest::newRow("category and words") << QStringList{"General"} << QDate() << QDate() << "LATE"
                                        << QStringList{Seed[2].text, Seed[0].text};
    // From equal to To includes that whole day: both 2 Feb entries, in written order.
    QTest::newRow("one day") << QStringList() << QDate(2026, 2, 2) << QDate(2026, 2, 2) << ""
                             << QStringList{Seed[2].text, Seed[3].text};
    // 1 Jan to 28 Feb limits General to Seed[2]. Seed[0] (5 Mar) falls outside the range, and
    // Seed[1] is in School's.
    QTest::newRow("range and category") << QStringList{"General"} << QDate(2026, 1, 1) << QDate(2026, 2, 28) << ""
                                        << QStringList{Seed[2].text};
    // Ticking "Medical" also finds the entry filed under "medical", so category matching ignores
    // letter case.
    QTest::newRow("a category in any letter case") << QStringList{"Medical"} << QDate() << QDate() << ""
                                                   << QStringList{Seed[4].text, Seed[5].text};
}

// Sets every criterion through the dialog's own widgets and reads the hits from the results dialog
// that Start opens.
void TestJournalSearch::categoriesAndDates()
{
    QFETCH(QStringList, ticked);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, words);
    QFETCH(QStringList, found);
    TestEnv env;
    SeedJournal();
    ModalScript dialogs;
    QStringList shown;
    dialogs.then([&](QDialog& d) {
        auto& r = static_cast<frmJournalSearch&>(d);
        shown = Shown(r);
        r.cmdClose->click();
        return r.result();
    });
    frmCriteria c;
    c.txtTarget->setText(words);
    for (const QString& t : ticked) Tick(c, t);
    // To is set only together with From. Rows with no range leave the dates on "all".
    if (from.isValid()) {
        c.optSearchSelectedDates->setChecked(true);
        c.dtpFromDate->setDate(from);
        c.dtpToDate->setDate(to);
    }
    c.cmdStartSearch->click();
    // None of these rows may raise a message box before the results appear.
    QVERIFY(env.prompter.records.isEmpty());
    QCOMPARE(shown, found);
}

void TestJournalSearch::refusals_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("message");
    QTest::newRow("To before From") << 0 << "The \"To\" date must fall on or after the \"From\" date.";
    QTest::newRow("no category ticked")
        << 1 << "Please select one or more categories -or- select the radio button labeled \"In any category\".";
    QTest::newRow("nothing found") << 2 << "No journal entries match the specified criteria.";
}

// Each row breaks one rule, "which" choosing which one, and expects one untitled message while the
// criteria dialog stays open.
void TestJournalSearch::refusals()
{
    QFETCH(int, which);
    QFETCH(QString, message);
    TestEnv env;
    SeedJournal();
    ModalScript dialogs;
    frmCriteria c;
    // Shown and exposed, so the isVisible check at the end has meaning.
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    if (which == 0) {
        c.optSearchSelectedDates->setChecked(true);
        // To falls one day before From, which is refused.
        c.dtpFromDate->setDate(QDate(2026, 5, 2));
        c.dtpToDate->setDate(QDate(2026, 5, 1));
    } else if (which == 1) {
        // Chosen categories with none ticked.
        c.optSearchSelectedCategories->setChecked(true);
    } else {
        // Valid criteria that match nothing, refused only after searching.
        c.txtTarget->setText(QStringLiteral("no entry holds this"));
    }
    c.cmdStartSearch->click();
    QCOMPARE(env.prompter.messageTexts(), QStringList{message});
    QCOMPARE(env.prompter.records.first().title, QString());
    // No results dialog opens for any refusal.
    QVERIFY(dialogs.shown.isEmpty());
    // Still open: neither a close nor a result ended it.
    QVERIFY(c.isVisible());
    // Rejected is a QDialog's result before anything accepts it.
    QCOMPARE(c.result(), int(QDialog::Rejected));
}

// New Search in the results returns to the still-open criteria dialog, keeping words, dates and
// the category option but clearing every tick.
void TestJournalSearch::newSearchKeepsTheCriteriaButNotTheTicks()
{
    TestEnv env;
    SeedJournal();
    ModalScript dialogs;
    dialogs.then([](QDialog& d) {
        static_cast<frmJournalSearch&>(d).cmdNewSearch->click();
        return d.result();
    });
    frmCriteria c;
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    c.txtTarget->setText(QStringLiteral("late"));
    c.optSearchSelectedDates->setChecked(true);
    // Only From is changed; To keeps its default.
    c.dtpFromDate->setDate(QDate(2026, 1, 1));
    Tick(c, QStringLiteral("General"));
    c.cmdStartSearch->click();
    QCOMPARE(dialogs.shown, QStringList{"frmJournalSearch"});
    QVERIFY(c.isVisible());
    QCOMPARE(FormMessage, QString());
    // The words come back with their text selected, not just kept.
    QCOMPARE(c.txtTarget->selectedText(), QStringLiteral("late"));
    QVERIFY(c.optSearchSelectedDates->isChecked());
    QCOMPARE(c.dtpFromDate->date(), QDate(2026, 1, 1));
    // The chosen-categories option stays set, but General's tick from before is gone.
    QVERIFY(c.optSearchSelectedCategories->isChecked());
    for (int i = 0; i < c.lstSearchCategories->count(); ++i)
        QCOMPARE(c.lstSearchCategories->item(i)->checkState(), Qt::Unchecked);
}

// Close in the results also closes the criteria dialog, which ends Accepted and with FormMessage
// cleared.
void TestJournalSearch::closeEndsTheSearch()
{
    TestEnv env;
    SeedJournal();
    ModalScript dialogs;
    dialogs.then([](QDialog& d) {
        // Set while the results dialog is open, so the empty check at the end shows that Close
        // clears it.
        FormMessage = QStringLiteral("TT"); // left by a report meanwhile
        static_cast<frmJournalSearch&>(d).cmdClose->click();
        return d.result();
    });
    frmCriteria c;
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    c.cmdStartSearch->click();
    QVERIFY(!c.isVisible());
    QCOMPARE(c.result(), int(QDialog::Accepted));
    QCOMPARE(FormMessage, QString());
}

// Builds the results dialog directly from an unrestricted search, without exec, and drives the
// sort by emitting header clicks.
void TestJournalSearch::columnClicksSortInTurn()
{
    TestEnv env;
    SeedJournal();
    SearchCriteria all;
    frmJournalSearch r(nullptr, FindJournalEntries(all));
    QHeaderView* header = r.grdSearchResults->horizontalHeader();
    auto icon = [&](int c) { return r.grdSearchResults->model()->headerData(c, Qt::Horizontal, Qt::DecorationRole); };
    // At first only the date column shows a sort icon.
    QVERIFY(icon(0).isValid());
    QVERIFY(!icon(1).isValid());
    QCOMPARE(r.grdSearchResults->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date"));
    // Column widths in pixels: 80 for date, 80 for category, 380 for text.
    QCOMPARE(header->sectionSize(0), 80);
    QCOMPARE(header->sectionSize(1), 80);
    QCOMPARE(header->sectionSize(2), 380);

    // The date column's first click sorts descending.
    emit header->sectionClicked(0);
    // Descending puts 1 Apr first.
    QCOMPARE(r.HitAt(0).date, QDate(2026, 4, 1));
    QCOMPARE(r.ColumnTag(0), QString());
    // Category: ascending first, letter case aside; the date keeps its tag.
    emit header->sectionClicked(1);
    // After the category column's ascending click, its tag reads "DESC", ready for the next click
    // to reverse it.
    QCOMPARE(r.ColumnTag(1), QStringLiteral("DESC"));
    QCOMPARE(r.ColumnTag(0), QString());
    QVERIFY(!icon(0).isValid());
    QVERIFY(icon(1).isValid());
    QStringList categories;
    for (int i = 0; i < r.RowCount(); ++i) categories << r.HitAt(i).category;
    // General twice, then Medical and medical together, since case is ignored, then Money and
    // School's.
    QCOMPARE(categories, (QStringList{"General", "General", "Medical", "medical", "Money \u00A4 Co", "School's"}));
    // A second click on the same column reverses it, putting School's first.
    emit header->sectionClicked(1);
    QCOMPARE(r.HitAt(0).category, QStringLiteral("School's"));
    // Text, ascending, letter case aside.
    emit header->sectionClicked(2);
    QStringList texts;
    for (int i = 0; i < r.RowCount(); ++i) texts << r.HitAt(i).entry;
    // Digits first ("500"), then "axb", "Paid", "Picked", "Teacher", and "Ärger" last.
    QCOMPARE(texts, (QStringList{Seed[2].text, Seed[5].text, Seed[3].text, Seed[0].text, Seed[1].text, Seed[4].text}));
}

// With no row selected, View as Report asks only about expenses and mileage, copies every hit into
// the temp table and shows the viewer.
void TestJournalSearch::viewAsReportWithoutASelection()
{
    TestEnv env;
    SeedJournal();
    QVERIFY(WriteData(QStringLiteral("seed"), [](Writer& w) {
        // A stale temp row. The final TempTable check holds only the current hits, so the table is
        // emptied before the copy.
        w.exec(QStringLiteral("INSERT INTO tblJournalTemp (JDate, JCategory, JEntry) VALUES ('2001-01-01', 'x', 'old')"));
        // Dated 2 Feb like two hits, so "Shoes" would show in the report if expenses were
        // included.
        w.exec(QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES ('2026-02-02', "
                              "'Shoes', 125000)"));
    }));
    DataChanged = false;
    Loaded l;
    ModalScript dialogs;
    QString report;
    // The close box, not OK, answers the first question.
    dialogs.then([](QDialog& d) { // "Include Expenses and Mileage?" closed by its close box
        d.reject();
        return d.result();
    });
    dialogs.then([&](QDialog& d) {
        report = static_cast<frmRTFViewer&>(d).rtbReport->toPlainText();
        d.reject();
        return d.result();
    });
    SearchCriteria c;
    // "a" matches every seeded entry, since "LATE again" also contains one.
    c.words = QStringLiteral("a");
    const QList<JournalHit> hits = FindJournalEntries(c);
    frmJournalSearch r(&l.w, hits);
    // Despite this leftover value, closing the question still gives a report without expenses.
    FormMessage = QStringLiteral("TT"); // an earlier report's answer
    r.cmdViewAsReport->click();
    QCOMPARE(dialogs.shown, (QStringList{"frmIncludeEXPMILES", "frmRTFViewer"}));
    QStringList expected;
    // Each hit is expected in grid order, its date in the form DbDate gives.
    for (const JournalHit& h : hits) expected << DbDate(h.date).toString() + QLatin1Char('|') + h.category + QLatin1Char('|') + h.entry;
    QCOMPARE(TempTable(), expected);
    // Filling the temp table does not count as a data change.
    QVERIFY(!DataChanged);
    QVERIFY(report.contains(Seed[3].text));
    QVERIFY(!report.contains(QStringLiteral("Shoes"))); // no expenses when the question was closed
    // The dialog stays open with its rows.
    QCOMPARE(r.RowCount(), hits.size());
}

// The search's report opens its viewer over the main window, as every report
// does, not over the results dialog it was asked from.
void TestJournalSearch::viewerOpensOverTheMainWindow()
{
    // The main window is shown and active, so its position is real.
    TestEnv env;
    SeedJournal();
    Loaded l;
    l.w.show();
    QVERIFY(QTest::qWaitForWindowActive(&l.w));
    ModalScript dialogs;
    dialogs.then(ModalScript::Close()); // "Include Expenses and Mileage?"
    QPoint opened;
    dialogs.then([&](QDialog& d) {
        opened = d.pos();
        d.reject();
        return d.result();
    });
    SearchCriteria c;
    c.words = QStringLiteral("a");
    frmJournalSearch r(&l.w, FindJournalEntries(c));
    r.show();
    QVERIFY(QTest::qWaitForWindowActive(&r));
    // The two windows must differ in position, or the check below could not tell which one the
    // viewer was placed over.
    QVERIFY(r.pos() != l.w.pos());
    QTest::mouseClick(r.cmdViewAsReport, Qt::LeftButton);
    QCOMPARE(dialogs.shown, (QStringList{"frmIncludeEXPMILES", "frmRTFViewer"}));
    // The viewer sits 150 by 480 twips, converted to pixels, from the main window's position.
    QCOMPARE(opened, l.w.pos() + QPoint(TwipsToPixels(150), TwipsToPixels(480)));
}

void TestJournalSearch::viewAsReportOfTheSelectedRows_data()
{
    QTest::addColumn<bool>("onlySelected");
    QTest::addColumn<bool>("expenses");
    QTest::addColumn<bool>("miles");
    QTest::newRow("only selected, both") << true << true << true;
    QTest::newRow("only selected, expenses") << true << true << false;
    QTest::newRow("all rows, mileage") << false << false << true;
    QTest::newRow("all rows, neither") << false << false << false;
}

// Two rows are selected, so a third question, selected or all rows, comes first. Each data row
// answers it and the include boxes differently.
void TestJournalSearch::viewAsReportOfTheSelectedRows()
{
    QFETCH(bool, onlySelected);
    QFETCH(bool, expenses);
    QFETCH(bool, miles);
    TestEnv env;
    SeedJournal();
    QVERIFY(WriteData(QStringLiteral("seed"), [](Writer& w) {
        // Both extras are dated 5 Mar, the date of Seed[0], which is in the report whether only
        // the selected rows or all rows go in.
        w.exec(QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES ('2026-03-05', "
                              "'Shoes', 125000)"));
        w.exec(QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) VALUES "
                              "('2026-03-05', 'School run', 12)"));
    }));
    Loaded l;
    ModalScript dialogs;
    QString which, report;
    dialogs.then([&](QDialog& d) {
        auto& q = static_cast<frmWhichResults&>(d);
        which = q.lblText->text();
        (onlySelected ? q.cmdSEL : q.cmdALL)->click();
        return q.result();
    });
    dialogs.then([&](QDialog& d) {
        auto& q = static_cast<frmIncludeEXPMILES&>(d);
        q.ckIncludeExpenses->setChecked(expenses);
        q.ckIncludeMiles->setChecked(miles);
        q.cmdOK->click();
        return q.result();
    });
    dialogs.then([&](QDialog& d) {
        report = static_cast<frmRTFViewer&>(d).rtbReport->toPlainText();
        d.reject();
        return d.result();
    });
    frmJournalSearch r(&l.w, FindJournalEntries(SearchCriteria()));
    // Rows 1 and 3 (by date): 2 Feb and 5 Mar.
    r.SelectRow(1, false);
    // True adds to the selection, so row 1 stays selected, as the final SelectedRows check
    // confirms.
    r.SelectRow(3, true);
    r.cmdViewAsReport->click();
    QCOMPARE(dialogs.shown, (QStringList{"frmWhichResults", "frmIncludeEXPMILES", "frmRTFViewer"}));
    QCOMPARE(which, QStringLiteral("You selected (highlighted) one or more rows.  Do you want to include only the rows "
                                   "that you selected, or all rows?"));
    // Two rows, or all six seeded entries.
    QCOMPARE(TempTable().size(), onlySelected ? 2 : Seed.size());
    if (onlySelected)
        QCOMPARE(TempTable(), (QStringList{"2026-02-02|General|" + Seed[2].text, "2026-03-05|General|" + Seed[0].text}));
    QCOMPARE(report.contains(QStringLiteral("Shoes")), expenses);
    QCOMPARE(report.contains(QStringLiteral("School run")), miles);
    // Making the report leaves the grid's selection as it was.
    QCOMPARE(r.SelectedRows(), (QList<int>{1, 3}));
}

// Selects the first and last rows by date, then sorts by category. The selection follows the
// entries to their new places.
void TestJournalSearch::sortingKeepsTheSelection()
{
    TestEnv env;
    SeedJournal();
    frmJournalSearch r(nullptr, FindJournalEntries(SearchCriteria()));
    r.SelectRow(0, false); // 20 Jan, School's
    r.SelectRow(5, true);  // 1 Apr, medical
    emit r.grdSearchResults->horizontalHeader()->sectionClicked(1);
    QStringList selected;
    for (int row : r.SelectedRows()) selected << r.HitAt(row).entry;
    // In category order, medical (Seed[5]) now comes before School's (Seed[1]), and SelectedRows
    // lists rows in display order.
    QCOMPARE(selected, (QStringList{Seed[5].text, Seed[1].text}));
}

void TestJournalSearch::largeResultsFitOnlyTheRowsInView()
{
    TestEnv env;
    QList<JournalHit> hits;
    // 20000 hits, two per day from 1 Jan 1996. Every third text is repeated 60 times: i=0 gives
    // "Entry 0 " sixty times, i=1 gives it once.
    for (int i = 0; i < 20000; ++i)
        hits.append(JournalHit{QDate(1996, 1, 1).addDays(i / 2), QStringLiteral("General"),
                               QStringLiteral("Entry %1 ").arg(i).repeated(i % 3 == 0 ? 60 : 1)});
    frmJournalSearch r(nullptr, hits);
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r));
    // Row heights are fitted after showing, so QTRY waits for them.
    QTRY_VERIFY(r.RowFitted(0));
    QTRY_VERIFY(r.RowFitted(1));
    // A long entry takes several lines, a short one one line (heights depend on the font).
    QVERIFY(r.grdSearchResults->rowHeight(0) > 2 * r.grdSearchResults->rowHeight(1));
    // The last row stays unfitted until it is scrolled into view.
    QVERIFY(!r.RowFitted(19999));
    r.grdSearchResults->scrollToBottom();
    QTRY_VERIFY(r.RowFitted(19999));
    QCOMPARE(r.RowCount(), 20000);
}

// The toolbar button, the menu action and the report panel's button each open the criteria dialog
// once.
void TestJournalSearch::openedFromTheToolbarTheMenuAndTheReportPanel()
{
    TestEnv env;
    Loaded l;
    ModalScript dialogs;
    l.w.cmdJSearch->click();
    l.w.mnuJSearch->trigger();
    l.w.cmdAdvancedJournalReport->click();
    QCOMPARE(dialogs.shown, (QStringList{"frmCriteria", "frmCriteria", "frmCriteria"}));
    QCOMPARE(l.w.cmdJSearch->toolTip(), QStringLiteral("Search the Journal"));
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestJournalSearch)
#include "tst_journalsearch.moc"

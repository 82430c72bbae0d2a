// Stored texts of many megabytes: the places that show them (grid cells, the
// search results, the child's tab and banner, the report screen's list) hold the
// start of the text only, while the record, the grid's cell value and the edit
// boxes keep the whole text, and a save writes it back unchanged.
#include "fakes.h"
#include "loadedmain.h"
#include "modalscript.h"
#include "shownstart.h"

#include "alarms/frmShowAlarms.h"
#include "calendar/Caregivers.h"
#include "calendar/DayCaregiver.h"
#include "calendar/frmCaregiverSetup2.h"
#include "calendar/frmSetCGHours.h"
#include "core/StoredValues.h"
#include "core/db.h"
#include "core/helpers.h"
#include "core/sharedstate.h"
#include "journal/JournalSearch.h"
#include "journal/frmAddEditJournal.h"
#include "journal/frmCategorySetup.h"
#include "journal/frmJournalSearch.h"
#include "mainwindow/frmMain.h"
#include "records/AddressExport.h"
#include "records/RecordText.h"
#include "widgets/Grid.h"
#include "widgets/HoverButton.h"
#include "wizard/frmWizard.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QProgressBar>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace kv;
using namespace kv::test;

namespace {

// Every row the tests insert carries this one day. The screens that filter by date (journal,
// expenses, mileage) find those rows after JournalDateChange(Day).
const QDate Day(2026, 12, 10);
// The ellipsis is a single character, not three dots. A cut start is therefore ShownTextLimit
// characters plus one, which is what the shown-start rows and the alarm list's size bound count
// on.
const QString Ellipsis(QChar(0x2026));

// A pasted text of about that many characters: lines parted by CR LF, a
// no-break space, a character outside the basic plane, and its own end.
QString LongText(const QString& tag, qsizetype chars)
{
    // Only the literal phrase is repeated: precedence puts tag once in front of six copies of the
    // phrase, then CR LF. Each phrase is 38 UTF-16 units, the emoji taking two, so with tag "A" a
    // line is 1 + 228 + 2 = 231 units.
    const QString line = tag + QStringLiteral(" picked up at 3:15\u00A0pm, late again \U0001F600; ").repeated(6) +
                         QStringLiteral("\r\n");
    // Enough copies are made to reach chars units, and then the text is cut to exactly chars. For
    // example, chars = 1000 with 231-unit lines gives 1000 / 231 + 1 = 5 copies (1155 units), cut
    // to 1000. The cut falls wherever chars lands, even inside a CR LF or a surrogate pair.
    QString t = line.repeated(chars / line.size() + 1);
    t.truncate(chars);
    // The closing "The end." adds eight units, so the result is chars + 8 long. Searches can find
    // it only by reading to the very end.
    return t + QStringLiteral("The end.");
}

// 20 * 1024 * 1024 = 20,971,520 UTF-16 units, so each Big text takes about 40 MB in memory.
constexpr qsizetype Big = 20 * 1024 * 1024;

bool Run(const QString& sql, const QVariantList& params = {})
{
    // Each ? in sql is bound in order from params. The write's success comes back from WriteData,
    // so callers can QVERIFY it. The data-row lambdas ignore it.
    return WriteData(QStringLiteral("test"), [&](Writer& wr) { wr.exec(sql, params); });
}

// What a view reads to draw a cell.
QString Shown(const QAbstractItemModel* m, int row, int column)
{
    // DisplayRole is what the view draws, and tests compare it with the start of the text. The
    // grid's own Cell() is checked separately for the whole text.
    return m->index(row, column).data(Qt::DisplayRole).toString();
}


// A text as long as a box with a typing limit lets the import or a restore
// bring in: 32,767 characters.
QString Bounded(const QString& tag)
{
    // Subtracting 8 leaves room for the "The end." that LongText appends, so the result is exactly
    // LongestBoxText units long.
    return LongText(tag, LongestBoxText - 8);
}

// The stored bytes of a column of the one row a query finds.
QByteArray StoredBytes(const QString& sql, const QVariantList& params = {})
{
    // Only the first row found is read. With no row the result is an empty array, which fails any
    // comparison with a non-empty text. Callers CAST to BLOB so SQLite hands back the stored UTF-8
    // bytes, and a comparison with toUtf8() then checks storage byte for byte.
    QSqlQuery q = PopRS(sql, params);
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

// The caregivers' names the caregiver tests store.
QString LongCG(int cg)
{
    // cg 1 gives the "Mother" text; any other value gives "Father". Both names are at the box
    // limit.
    return Bounded(cg == 1 ? QStringLiteral("Mother") : QStringLiteral("Father"));
}

} // namespace

// A place on screen made and read inside the test's world.
using ShownText = std::function<QString()>;
// A command run inside the test's world: what it asked the user.
using Asked = std::function<QString(TestEnv&)>;
// How wide a window made inside the test's world is once shown.
using ShownWidth = std::function<int()>;
// These declarations let the std::function types serve as QTest::addColumn columns and be read
// back with QFETCH.
Q_DECLARE_METATYPE(ShownWidth)
Q_DECLARE_METATYPE(ShownText)
Q_DECLARE_METATYPE(Asked)

class TestLongTexts : public QObject {
    Q_OBJECT
private slots:
    // Each _data slot fills rows for the slot of the same name, and QtTest runs that slot once per
    // row. Lambdas stored in rows run later, inside the test slot's TestEnv.
    void shownStartCutsAtAWholeCharacter_data();
    void shownStartCutsAtAWholeCharacter();
    void gridCellShowsTheStartAndKeepsTheWhole();
    void journalEntryShowsItsStartAndTheDialogSavesItWhole();
    void searchResultsShowTheStartOfALongEntry();
    void childInfoShowsTheStartOfALongNameAndKeepsTheTexts();
    void childTextsLoadWhenTheirScreenFirstShows();
    void caregiverNamesShowTheirStart_data();
    void caregiverNamesShowTheirStart();
    void longNamesKeepDialogsOnScreen_data();
    void longNamesKeepDialogsOnScreen();
    void caregiverSetupSavesLongNamesWhole();
    void journalCategoryBoxShowsTheStartAndSavesTheWholeName();
    void categoryListsShowTheStartAndKeepTheWholeName();
    void questionsNameTheStartOfALongText_data();
    void questionsNameTheStartOfALongText();
    void alarmListReadsTheStartOfALongMessage();
    void aTextStoredAsABlobShowsItsStartCutAsText();
    void toDoListMarksNotesOfAnyLength_data();
    void toDoListMarksNotesOfAnyLength();
    void boxesTakeStoredLineBreaksAsBefore_data();
    void boxesTakeStoredLineBreaksAsBefore();
    void replacedAllReplacesEveryMatch_data();
    void replacedAllReplacesEveryMatch();
    void searchResultsConvertOnlyTheStart_data();
    void searchResultsConvertOnlyTheStart();
    void addressExportWritesLongTextsWhole();
    void recordReportsShowTheirBarAndTakeCancel_data();
    void recordReportsShowTheirBarAndTakeCancel();
};

void TestLongTexts::shownStartCutsAtAWholeCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // A text of exactly ShownTextLimit units is shown as it is. One unit more cuts it back to the
    // limit and adds the ellipsis.
    const QString full(ShownTextLimit, QLatin1Char('a'));
    QTest::newRow("short") << QStringLiteral("Lunch") << QStringLiteral("Lunch");
    QTest::newRow("at the limit") << full << full;
    QTest::newRow("one past") << full + QLatin1Char('b') << full + Ellipsis;
    // A pair of surrogates across the cut goes whole or not at all.
    const QString before(ShownTextLimit - 1, QLatin1Char('a'));
    QTest::newRow("pair across the cut") << before + QStringLiteral("\U0001F600bc") << before + Ellipsis;
    // Here the pair starts at limit - 2 and ends at limit - 1, inside the limit, so it is kept.
    // The "bc" after it makes the text limit + 2 long, so the ellipsis still follows.
    QTest::newRow("pair at the end") << before.chopped(1) + QStringLiteral("\U0001F600bc")
                                     << before.chopped(1) + QStringLiteral("\U0001F600") + Ellipsis;
}

void TestLongTexts::shownStartCutsAtAWholeCharacter()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(ShownStart(text), shown);
}

void TestLongTexts::gridCellShowsTheStartAndKeepsTheWhole()
{
    // A two-column grid: hidden ID and visible text. SetIdColumn makes IdAt report row order by ID
    // after the sort.
    Grid g;
    g.AddColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40, false);
    g.AddColumn(QStringLiteral("Text"), QStringLiteral("Text"), 300);
    g.SetIdColumn(QStringLiteral("ID"));
    // Two long texts that differ only at their ends, and a short one.
    const QString a = LongText(QStringLiteral("A"), Big) + QLatin1Char('z');
    const QString b = LongText(QStringLiteral("A"), Big) + QLatin1Char('y');
    // Rows 0 and 1 go in through the bulk fill path, and row 2 through AddRow and SetCell. Both
    // paths must keep the whole text while showing its start.
    g.BeginFill(2);
    g.FillCell(0, QStringLiteral("ID"), QStringLiteral("1"));
    g.FillCell(0, QStringLiteral("Text"), a);
    g.FillCell(1, QStringLiteral("ID"), QStringLiteral("2"));
    g.FillCell(1, QStringLiteral("Text"), QStringLiteral("Short"));
    g.EndFill();
    const int r = g.AddRow();
    g.SetCell(r, QStringLiteral("ID"), QStringLiteral("3"));
    g.SetCell(r, QStringLiteral("Text"), b);

    CHECK_SHOWS_LINE(Shown(g.model(), 0, 1), a);
    CHECK_SHOWS_LINE(Shown(g.model(), 2, 1), b);
    QCOMPARE(Shown(g.model(), 1, 1), QStringLiteral("Short"));
    QCOMPARE(g.Cell(0, QStringLiteral("Text")), a);
    QCOMPARE(g.Cell(2, QStringLiteral("Text")), b);

    // A sort reads the whole texts: b before a, and "Short" after both.
    g.SortRows(QStringLiteral("Text"), true);
    QCOMPARE(g.IdAt(0), 3);
    QCOMPARE(g.IdAt(1), 1);
    QCOMPARE(g.IdAt(2), 2);
    QCOMPARE(g.Cell(0, QStringLiteral("Text")), b);
    // After the sort the display row must still match the whole value that moved with it.
    CHECK_SHOWS_LINE(Shown(g.model(), 0, 1), b);
}

void TestLongTexts::journalEntryShowsItsStartAndTheDialogSavesItWhole()
{
    TestEnv env;
    const QString entry = LongText(QStringLiteral("Entry"), Big);
    const QString description = LongText(QStringLiteral("Lunch"), Big);
    // The entry is stored raw, with CR LF breaks. The journal grid's whole value is compared with
    // BoxTextOf(entry), not with entry itself.
    QVERIFY(Run(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, 'General', ?)"),
                {DbDate(Day), entry}));
    QVERIFY(Run(QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES (?, ?, 10)"),
                {DbDate(Day), description}));
    LoadedMain l;
    l.w.cmdMode_Click(frmMain::ModeJournal);
    l.w.JournalDateChange(Day);
    QCOMPARE(l.w.grdJournal->rowCount(), 1);
    const int text = l.w.grdJournal->ColumnByKey(QStringLiteral("Journal Entry"));
    CHECK_SHOWS_START(Shown(l.w.grdJournal->model(), 0, text), BoxTextOf(entry));
    QCOMPARE(l.w.grdJournal->Cell(0, QStringLiteral("Journal Entry")), BoxTextOf(entry));
    // Expenses are checked with CHECK_SHOWS_LINE on the raw description, and journal entries with
    // CHECK_SHOWS_START on the box form.
    const int desc = l.w.grdExpenses->ColumnByKey(QStringLiteral("Description"));
    CHECK_SHOWS_LINE(Shown(l.w.grdExpenses->model(), 0, desc), description);

    // The edit dialog holds the whole text and saves it back as it was.
    l.w.grdJournal->SelectRowAt(0);
    FormMessage = QStringLiteral("EditEntry");
    frmAddEditJournal dlg(&l.w);
    QCOMPARE(StoredTextOf(dlg.txtEntry), entry);
    dlg.cmdOK->click();
    // Reading the entry back both as text and as a CAST BLOB shows that the save wrote the same
    // UTF-8 bytes. The absence of a second row shows it updated the entry rather than adding one.
    QSqlQuery q = PopRS(QStringLiteral("SELECT JEntry, CAST(JEntry AS BLOB) FROM tblJournal"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), entry);
    QCOMPARE(q.value(1).toByteArray(), entry.toUtf8());
    QVERIFY(!q.next());
    CHECK_SHOWS_START(Shown(l.w.grdJournal->model(), 0, text), BoxTextOf(entry));
}

void TestLongTexts::searchResultsShowTheStartOfALongEntry()
{
    TestEnv env;
    const QString entry = LongText(QStringLiteral("Entry"), Big);
    // The category is twice ShownTextLimit long, so its result column must be cut too.
    const QString category = LongText(QStringLiteral("Category"), 2 * ShownTextLimit);
    QVERIFY(Run(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, ?, ?)"),
                {DbDate(Day), category, entry}));
    LoadedMain l;
    SearchCriteria c;
    // "the end" occurs, ignoring case, only in the "The end." closing the entry and the category.
    // A hit therefore means the search read to the end of the text, past any shown start.
    c.words = QStringLiteral("the end");
    const QList<JournalHit> hits = FindJournalEntries(c);
    QCOMPARE(hits.size(), 1);
    frmJournalSearch dlg(&l.w, hits);
    dlg.show();
    dlg.FitVisibleRows();
    const QAbstractItemModel* m = dlg.grdSearchResults->model();
    // In the results grid, column 2 holds the entry and column 1 the category. HitAt keeps both
    // whole while the cells show only their starts.
    CHECK_SHOWS_START(Shown(m, 0, 2), BoxTextOf(entry));
    CHECK_SHOWS_LINE(Shown(m, 0, 1), category);
    QCOMPARE(dlg.HitAt(0).entry, entry);
    QCOMPARE(dlg.HitAt(0).category, category);
}

void TestLongTexts::childInfoShowsTheStartOfALongNameAndKeepsTheTexts()
{
    TestEnv env;
    const QString name = Bounded(QStringLiteral("Emma"));
    const QString gen = LongText(QStringLiteral("General"), Big);
    QVERIFY(Run(QStringLiteral("INSERT INTO tblChildInfo (FullName, geninfo, schoolinfo, scheduleinfo, medinfo) "
                               "VALUES (?, ?, 'School', 'Schedule', 'Medical')"),
                {name, gen}));
    LoadedMain l;
    l.w.cmdMode_Click(frmMain::ModeChildInfo);
    QCOMPARE(l.w.tabChildren->count(), 1);
    // The child's tab is clicked, and then tab 0's label is checked for the start of the name.
    l.w.tabChildren_TabClick(1);
    CHECK_SHOWS_LINE(l.w.tabChildren->tabText(0), name);
    // The full-name label starts with a space (" Emma" in the next test), so mid(1) drops it
    // before comparing.
    CHECK_SHOWS_LINE(l.w.lblFullName->text().mid(1), name);
    QCOMPARE(StoredTextOf(l.w.txtGenInfo), gen);

    // An edit is saved under the child's whole name, the long text whole.
    l.w.txtMedInfo->setPlainText(QStringLiteral("Allergic to\npeanuts"));
    l.w.SaveChildInfo();
    QSqlQuery q = PopRS(QStringLiteral("SELECT FullName, geninfo, medinfo FROM tblChildInfo"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), name);
    QCOMPARE(q.value(1).toString(), gen);
    QCOMPARE(q.value(2).toString(), QStringLiteral("Allergic to\r\npeanuts"));
    QVERIFY(!q.next());

    // The report screen's list shows the start and carries the whole name.
    l.w.cmdMode_Click(frmMain::ModePrintReports);
    QCOMPARE(l.w.lstPrintChildInfo->count(), 1);
    CHECK_SHOWS_LINE(l.w.lstPrintChildInfo->item(0)->text(), name);
    // The report list's item shows the start as its text and keeps the whole name under
    // Qt::UserRole.
    QCOMPARE(l.w.lstPrintChildInfo->item(0)->data(Qt::UserRole).toString(), name);
}

void TestLongTexts::childTextsLoadWhenTheirScreenFirstShows()
{
    TestEnv env;
    const QString gen = LongText(QStringLiteral("General"), Big);
    const QString med = LongText(QStringLiteral("Medical"), Big);
    QVERIFY(Run(QStringLiteral("INSERT INTO tblChildInfo (FullName, geninfo, schoolinfo, scheduleinfo, medinfo) "
                               "VALUES ('Emma', ?, 'School', 'Schedule', ?)"),
                {gen, med}));
    LoadedMain l;
    // The window is shown on the calendar, so the child info screen has not been visible yet.
    l.ShowIn(frmMain::ModeCalendar);
    // Out of sight, the texts are not read yet.
    for (QPlainTextEdit* t : {l.w.txtGenInfo, l.w.txtSchoolInfo, l.w.txtScheduleInfo, l.w.txtMedInfo})
        QVERIFY2(t->document()->isEmpty(), qPrintable(t->objectName()));

    // Switching to the child info screen and waiting for exposure, then grab() to force a paint,
    // gives the screen its first show. That is the point at which the checks expect the texts to
    // be loaded.
    l.w.cmdMode_Click(frmMain::ModeChildInfo);
    QVERIFY(QTest::qWaitForWindowExposed(&l.w));
    l.w.grab();
    QCOMPARE(l.w.tabChildren->currentIndex(), 0);
    QCOMPARE(l.w.lblFullName->text(), QStringLiteral(" Emma"));
    QCOMPARE(StoredTextOf(l.w.txtGenInfo), gen);
    QCOMPARE(StoredTextOf(l.w.txtSchoolInfo), QStringLiteral("School"));
    QCOMPARE(StoredTextOf(l.w.txtScheduleInfo), QStringLiteral("Schedule"));
    QCOMPARE(StoredTextOf(l.w.txtMedInfo), med);
    // Filling the boxes from the record does not count as an edit.
    QVERIFY(!ChildInfoDirty);

    // Away and back: the boxes keep what they hold, and a save writes it whole.
    l.w.cmdMode_Click(frmMain::ModeJournal);
    l.w.cmdMode_Click(frmMain::ModeChildInfo);
    // A real edit sets ChildInfoDirty. SaveChildInfo then writes all four texts, the two long ones
    // byte for byte as loaded.
    l.w.txtSchoolInfo->setPlainText(QStringLiteral("Lincoln"));
    QVERIFY(ChildInfoDirty);
    l.w.SaveChildInfo();
    QCOMPARE(StoredBytes(QStringLiteral("SELECT CAST(geninfo AS BLOB) FROM tblChildInfo")), gen.toUtf8());
    QCOMPARE(StoredBytes(QStringLiteral("SELECT CAST(medinfo AS BLOB) FROM tblChildInfo")), med.toUtf8());
    QCOMPARE(StoredBytes(QStringLiteral("SELECT schoolinfo FROM tblChildInfo")), QByteArray("Lincoln"));
}

void TestLongTexts::caregiverNamesShowTheirStart_data()
{
    QTest::addColumn<ShownText>("shown");
    QTest::addColumn<int>("cg");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    const QString none;
    // FormMessage names the wizard page before frmWizard is made. In rows that call text() on the
    // returned pointer directly, the temporary unique_ptr lives until the end of the full
    // expression, so the wizard is still alive when its text is read.
    auto wizardPage = [](const QString& page) {
        FormMessage = page;
        return std::make_unique<frmWizard>();
    };
    QTest::newRow("split hours, first panel") << ShownText([] {
        // frmSetCGHours is built with FormMessage set as shown. Frame(1) and Frame(2) are the
        // panels titled with caregiver 1's and caregiver 2's names.
        FormMessage = QStringLiteral("40");
        frmSetCGHours d;
        return d.Frame(1)->title();
    }) << 1 << none << none;
    QTest::newRow("split hours, second panel") << ShownText([] {
        FormMessage = QStringLiteral("40");
        frmSetCGHours d;
        return d.Frame(2)->title();
    }) << 2 << none << none;
    QTest::newRow("wizard, colours page") << ShownText([=] {
        auto w = wizardPage(QStringLiteral("1"));
        w->cmdNext_Click();
        return w->lblCG2Name->text();
    }) << 2 << none << none;
    QTest::newRow("wizard, whose weekend choice") << ShownText([=] {
        return wizardPage(QStringLiteral("26"))->optPriEOW[0]->text();
    }) << 1 << none << none;
    QTest::newRow("wizard, first caregiver choice") << ShownText([=] {
        return wizardPage(QStringLiteral("15"))->optFirstCaregiver[1]->text();
    }) << 2 << none << none;
    QTest::newRow("wizard, weekends page title") << ShownText([=] {
        return wizardPage(QStringLiteral("31"))->pageTitle(31);
    }) << 1 << none << QStringLiteral("'s Weekends");
    QTest::newRow("wizard, evening page question") << ShownText([=] {
        return wizardPage(QStringLiteral("5"))->pageTexts(5).first();
    }) << 1 << QStringLiteral("Which weekday evening will the child(ren) spend with ") << QStringLiteral("?");
    QTest::newRow("calendar's shortcut menu") << ShownText([] {
        // SetShortcutMenuCaptions writes the four actions' captions for Day, and the second action
        // carries caregiver 2's name.
        QAction one, two, shared, journal;
        SetShortcutMenuCaptions(&one, &two, &shared, &journal, Day);
        return two.text();
    }) << 2 << none << none;
}

void TestLongTexts::caregiverNamesShowTheirStart()
{
    QFETCH(ShownText, shown);
    QFETCH(int, cg);
    QFETCH(QString, before);
    QFETCH(QString, after);
    TestEnv env;
    CaregiverPair p;
    p.cg1Name = LongCG(1);
    p.cg2Name = LongCG(2);
    // The long pair is stored before shown() runs, which is why each row's widget is built inside
    // the lambda rather than in the _data slot.
    QVERIFY(SaveCaregiverPair(p));
    const QString text = shown();
    // Failure output is limited to the first 200 characters so that megabytes are not printed.
    QVERIFY2(text.startsWith(before) && text.endsWith(after), qPrintable(text.left(200)));
    // The name part is what lies between before and after. For the evening question this strips
    // "Which weekday evening will the child(ren) spend with " and the final "?".
    CHECK_SHOWS_LINE(text.mid(before.size(), text.size() - before.size() - after.size()), LongCG(cg));
    // Showing wrote nothing.
    QCOMPARE(StoredBytes(QStringLiteral("SELECT CAST(CG1Name AS BLOB) FROM tblCGs")), LongCG(1).toUtf8());
    QCOMPARE(StoredBytes(QStringLiteral("SELECT CAST(CG2Name AS BLOB) FROM tblCGs")), LongCG(2).toUtf8());
}

void TestLongTexts::longNamesKeepDialogsOnScreen_data()
{
    QTest::addColumn<ShownWidth>("width");
    QTest::newRow("split hours") << ShownWidth([] {
        FormMessage = QStringLiteral("40");
        frmSetCGHours d;
        d.show();
        // -1 is returned when the window is never exposed, so the shown > 0 check fails instead of
        // a bogus width being compared.
        if (!QTest::qWaitForWindowExposed(&d)) return -1;
        // frameGeometry includes the window frame, so the whole window must fit in the screen's
        // available area.
        return d.frameGeometry().width();
    });
    QTest::newRow("journal entry") << ShownWidth([] {
        FormMessage = QStringLiteral("IsNewEntry");
        frmAddEditJournal d(nullptr);
        d.show();
        if (!QTest::qWaitForWindowExposed(&d)) return -1;
        return d.frameGeometry().width();
    });
}

void TestLongTexts::longNamesKeepDialogsOnScreen()
{
    QFETCH(ShownWidth, width);
    TestEnv env;
    CaregiverPair p;
    p.cg1Name = LongCG(1);
    p.cg2Name = LongCG(2);
    QVERIFY(SaveCaregiverPair(p));
    QVERIFY(Run(QStringLiteral("INSERT INTO tblJournalCategories (CategoryName) VALUES (?)"),
                {Bounded(QStringLiteral("Court"))}));
    const int shown = width();
    QVERIFY(shown > 0);
    QVERIFY2(shown <= env.screen.available().width(), qPrintable(QString::number(shown)));
}

void TestLongTexts::caregiverSetupSavesLongNamesWhole()
{
    TestEnv env;
    CaregiverPair p;
    p.cg1Name = LongCG(1);
    p.cg2Name = LongCG(2);
    QVERIFY(SaveCaregiverPair(p));
    frmCaregiverSetup2 d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.grab();
    // Edit boxes hold the whole names.
    QCOMPARE(d.txtCG1Name->text(), LongCG(1));
    QCOMPARE(d.txtCG2Name->text(), LongCG(2));
    d.cmdOK_Click();
    QCOMPARE(StoredBytes(QStringLiteral("SELECT CAST(CG1Name AS BLOB) FROM tblCGs")), LongCG(1).toUtf8());
    QCOMPARE(StoredBytes(QStringLiteral("SELECT CAST(CG2Name AS BLOB) FROM tblCGs")), LongCG(2).toUtf8());
}

void TestLongTexts::journalCategoryBoxShowsTheStartAndSavesTheWholeName()
{
    TestEnv env;
    // Measured with width() before and after the long category is added. Equal widths show that
    // the long name does not stretch the dialog.
    auto newEntryWidth = [] {
        FormMessage = QStringLiteral("IsNewEntry");
        frmAddEditJournal d(nullptr);
        d.show();
        if (!QTest::qWaitForWindowExposed(&d)) return -1;
        return d.width();
    };
    const int plainWidth = newEntryWidth();
    const QString category = Bounded(QStringLiteral("Court"));
    QVERIFY(Run(QStringLiteral("INSERT INTO tblJournalCategories (CategoryName) VALUES (?)"), {category}));
    // A long name does not widen the dialog past what the names typed there take.
    QCOMPARE(newEntryWidth(), plainWidth);
    QVERIFY(Run(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, ?, 'Hearing at 9.')"),
                {DbDate(Day), category}));
    LoadedMain l;
    l.ShowIn(frmMain::ModeJournal);
    l.w.JournalDateChange(Day);
    QCOMPARE(l.w.grdJournal->rowCount(), 1);

    // Editing: the box shows the start of the entry's category and keeps it whole.
    l.w.grdJournal->SelectRowAt(0);
    FormMessage = QStringLiteral("EditEntry");
    {
        frmAddEditJournal dlg(&l.w);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.grab();
        // The box holds one item besides the long category, which sits at index 1. The box shows
        // the category's start, while ChosenCategory returns the whole name.
        QCOMPARE(dlg.cboJCategory->count(), 2);
        CHECK_SHOWS_LINE(dlg.cboJCategory->currentText(), category);
        CHECK_SHOWS_LINE(dlg.cboJCategory->itemText(1), category);
        QCOMPARE(dlg.ChosenCategory(), category);
        dlg.cmdOK->click();
    }
    QCOMPARE(StoredBytes(QStringLiteral("SELECT CAST(JCategory AS BLOB) FROM tblJournal")), category.toUtf8());

    // A new entry in that category, chosen from the box, is saved under the whole name.
    FormMessage = QStringLiteral("IsNewEntry");
    {
        frmAddEditJournal dlg(&l.w);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Choosing index 1 picks the long category. The saved row, the second by JID, must carry
        // the whole name's bytes.
        dlg.cboJCategory->setCurrentIndex(1);
        dlg.txtEntry->setPlainText(QStringLiteral("Mediation booked."));
        dlg.cmdOK->click();
    }
    QSqlQuery q = PopRS(QStringLiteral("SELECT CAST(JCategory AS BLOB), JEntry FROM tblJournal ORDER BY JID"));
    QVERIFY(q.next());
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toByteArray(), category.toUtf8());
    QCOMPARE(q.value(1).toString(), QStringLiteral("Mediation booked."));
}

void TestLongTexts::categoryListsShowTheStartAndKeepTheWholeName()
{
    TestEnv env;
    const QString court = Bounded(QStringLiteral("Court"));
    const QString school = Bounded(QStringLiteral("School"));
    for (const QString& name : {court, school}) {
        QVERIFY(Run(QStringLiteral("INSERT INTO tblJournalCategories (CategoryName) VALUES (?)"), {name}));
        // Each entry's text is the first five characters of its category: "Court" for the court
        // name and "Schoo" for the school one. That is how the later query picks out the court
        // entry with JEntry = 'Court'.
        QVERIFY(Run(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, ?, ?)"),
                    {DbDate(Day), name, name.left(5)}));
    }
    {
        frmCategorySetup dlg(nullptr, nullptr);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.grab();
        QCOMPARE(dlg.lstJournalCategories->count(), 2);
        CHECK_SHOWS_LINE(dlg.lstJournalCategories->item(0)->text(), court);
        CHECK_SHOWS_LINE(dlg.lstJournalCategories->item(1)->text(), school);
        QCOMPARE(dlg.Categories(), (QStringList{court, school}));
        // Matching the upper-cased whole name shows that the existence check ignores case and
        // compares whole names.
        QVERIFY(dlg.NameExists(court.toUpper()));

        // A rename reclassifies the entries of the whole name, and says so with its start.
        dlg.lstJournalCategories->setCurrentRow(0);
        // The script answers the new-name dialog that cmdRename_Click opens, typing "Hearings" and
        // clicking OK. The dialog's result is returned as the modal result, and an empty
        // unscripted list shows no other dialog appeared.
        ModalScript script;
        script.then([](QDialog& d) {
            auto& ask = static_cast<frmNewCatName&>(d);
            ask.txtNewName->setText(QStringLiteral("Hearings"));
            ask.cmdOK_Click();
            return d.result();
        });
        dlg.cmdRename_Click();
        QCOMPARE(script.unscripted, QStringList());
        // The confirmation counts one reclassified entry and names the old category only by its
        // shown start.
        QCOMPARE(env.prompter.messageTexts(),
                 QStringList{QStringLiteral("Reclassified (1) journal entry from \"") + ShownStart(court) +
                             QStringLiteral("\" to \"Hearings\".")});
        QCOMPARE(dlg.lstJournalCategories->item(0)->text(), QStringLiteral("Hearings"));
        QCOMPARE(dlg.Categories(), (QStringList{QStringLiteral("Hearings"), school}));
        // cmdOK_Click commits the rename. The court entry's category then reads "Hearings", and
        // the one remaining other category is the school name unchanged.
        dlg.cmdOK_Click();
    }
    QCOMPARE(StoredBytes(QStringLiteral("SELECT CAST(JCategory AS BLOB) FROM tblJournal WHERE JEntry = 'Court'")),
             QByteArray("Hearings"));
    QCOMPARE(StoredBytes(QStringLiteral("SELECT CAST(CategoryName AS BLOB) FROM tblJournalCategories "
                                        "WHERE CategoryName <> 'Hearings'")),
             school.toUtf8());

    // The search's list shows the start too, and searches the whole name.
    frmCriteria c;
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    c.grab();
    QListWidgetItem* found = nullptr;
    for (int i = 0; i < c.lstSearchCategories->count(); ++i)
        if (c.lstSearchCategories->item(i)->text().startsWith(QStringLiteral("School"))) found = c.lstSearchCategories->item(i);
    QVERIFY(found);
    CHECK_SHOWS_LINE(found->text(), school);
    found->setCheckState(Qt::Checked);
    c.optSearchSelectedCategories->setChecked(true);
    // Checking the item and choosing "selected categories" gives criteria carrying the whole name.
    // The search then finds the single school entry.
    QCOMPARE(c.Criteria().categories, QStringList{school});
    const QList<JournalHit> hits = FindJournalEntries(c.Criteria());
    QCOMPARE(hits.size(), 1);
    QCOMPARE(hits.first().category, school);
}

void TestLongTexts::questionsNameTheStartOfALongText_data()
{
    QTest::addColumn<Asked>("ask");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("table");
    // Each lambda inserts its row inside the test slot's TestEnv and queues MsgAnswer::No before
    // clicking delete. It returns the first question asked, and value(0) gives an empty string if
    // none was asked.
    const QString name = Bounded(QStringLiteral("Gone"));
    // Each asks about the row of that text, is answered No, and keeps the row.
    QTest::newRow("to-do item") << Asked([name](TestEnv& env) {
        Run(QStringLiteral("INSERT INTO tblToDoList (Name, duedate) VALUES (?, ?)"), {name, DbDate(Day)});
        LoadedMain l;
        l.ShowIn(frmMain::ModeToDoList);
        l.w.grdToDo->SelectRowAt(0);
        env.prompter.answers.push_back(MsgAnswer::No);
        l.w.CmdDeleteToDo_Click();
        return env.prompter.messageTexts().value(0);
    }) << QStringLiteral("Are you sure you want to delete \"") << QStringLiteral("\" ???") << name
                                << QStringLiteral("tblToDoList");
    QTest::newRow("expense") << Asked([name](TestEnv& env) {
        Run(QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES (?, ?, 10)"),
            {DbDate(Day), name});
        LoadedMain l;
        l.ShowIn(frmMain::ModeJournal);
        l.w.JournalDateChange(Day);
        l.w.grdExpenses->SelectRowAt(0);
        env.prompter.answers.push_back(MsgAnswer::No);
        l.w.cmdDelExp_Click();
        return env.prompter.messageTexts().value(0);
    }) << QStringLiteral("Are you sure you want to delete the expense called \"") << QStringLiteral("\"?") << name
                             << QStringLiteral("tblExpenses");
    QTest::newRow("trip") << Asked([name](TestEnv& env) {
        Run(QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) VALUES (?, ?, 3)"),
            {DbDate(Day), name});
        LoadedMain l;
        l.ShowIn(frmMain::ModeJournal);
        l.w.JournalDateChange(Day);
        l.w.grdMileage->SelectRowAt(0);
        env.prompter.answers.push_back(MsgAnswer::No);
        l.w.cmdDelMiles_Click();
        return env.prompter.messageTexts().value(0);
    }) << QStringLiteral("Are you sure you want to delete the entry called \"") << QStringLiteral("\"?") << name
                          << QStringLiteral("tblMileage");
    QTest::newRow("child") << Asked([name](TestEnv& env) {
        // The child screen opens on its only child, so no row needs selecting before the delete.
        Run(QStringLiteral("INSERT INTO tblChildInfo (FullName) VALUES (?)"), {name});
        LoadedMain l;
        l.ShowIn(frmMain::ModeChildInfo);
        env.prompter.answers.push_back(MsgAnswer::No);
        l.w.cmdDelChild_Click();
        return env.prompter.messageTexts().value(0);
    }) << QStringLiteral("Remove \"") << QStringLiteral("\" from list?") << name
                           << QStringLiteral("tblChildInfo");
    // The alarm text is stored with each CR LF written as the literal [vbCrLf]. The question is
    // expected to start with that same text, markers included.
    const QString message = LongText(QStringLiteral("Call"), Big).replace(QStringLiteral("\r\n"), QStringLiteral("[vbCrLf]"));
    QTest::newRow("free alarm") << Asked([message](TestEnv& env) -> QString {
        Run(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, AlarmDateTime, AlarmYN, alarmonly) "
                           "VALUES ('a1', ?, ?, 1, 1)"),
            {message, DbDateTime(QDateTime(Day, QTime(9, 0)))});
        frmShowAlarms d;
        d.show();
        // An empty string is returned if the window never shows, so the before check fails.
        if (!QTest::qWaitForWindowExposed(&d)) return QString();
        d.grdAlarms->SelectRowAt(0);
        env.prompter.answers.push_back(MsgAnswer::No);
        d.cmdDeleteAlarm_Click();
        return env.prompter.messageTexts().value(0);
    }) << QStringLiteral("Are you sure you want to delete the alarm called \"") << QStringLiteral("\"?") << message
                                << QStringLiteral("tblEvents");
}

void TestLongTexts::questionsNameTheStartOfALongText()
{
    QFETCH(Asked, ask);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, whole);
    QFETCH(QString, table);
    TestEnv env;
    const QString text = ask(env);
    // Answered No: the row stays.
    QCOMPARE(RowCount(table), 1);
    QVERIFY2(text.startsWith(before) && text.endsWith(after), qPrintable(text.left(200)));
    CHECK_SHOWS_START(text.mid(before.size(), text.size() - before.size() - after.size()), whole);
}

void TestLongTexts::alarmListReadsTheStartOfALongMessage()
{
    TestEnv env;
    // The first message uses [vbCrLf] markers and the second raw CR LF. The third alarm is named
    // '-', and rows appear in alarm-time order: 9:00, 10:00 and 11:00.
    const QString first = LongText(QStringLiteral("Pay daycare"), Big).replace(QStringLiteral("\r\n"),
                                                                                QStringLiteral("[vbCrLf]"));
    const QString second = LongText(QStringLiteral("Call school"), Big);
    QVERIFY(Run(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, AlarmDateTime, AlarmYN, alarmonly) "
                               "VALUES ('a1', ?, ?, 1, 1), ('a2', ?, ?, 1, 1), ('a3', '-', ?, 1, 1)"),
                {first, DbDateTime(QDateTime(Day, QTime(9, 0))), second, DbDateTime(QDateTime(Day, QTime(10, 0))),
                 DbDateTime(QDateTime(Day, QTime(11, 0)))}));
    frmShowAlarms d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.grab();
    QCOMPARE(d.grdAlarms->rowCount(), 3);
    const int text = d.grdAlarms->ColumnByKey(QStringLiteral("Message"));
    CHECK_SHOWS_LINE(Shown(d.grdAlarms->model(), 0, text), first);
    CHECK_SHOWS_LINE(Shown(d.grdAlarms->model(), 1, text), second);
    QCOMPARE(Shown(d.grdAlarms->model(), 2, text), QStringLiteral("-"));
    // The list holds no more of a message than it shows: as many characters, each
    // of one or two UTF-16 units.
    QVERIFY(d.grdAlarms->Cell(0, QStringLiteral("Message")).size() <= 2 * (ShownTextLimit + 1));
    // For a limit L, that bound is L characters plus the ellipsis, each at most two units, giving
    // 2 * (L + 1).
    QVERIFY(d.grdAlarms->Cell(1, QStringLiteral("Message")).size() <= 2 * (ShownTextLimit + 1));

    // The untitled alarm is still asked about by its time, and deleting the first
    // leaves the second whole.
    d.grdAlarms->SelectRowAt(2);
    env.prompter.answers.push_back(MsgAnswer::No);
    d.cmdDeleteAlarm_Click();
    // The alarm named '-' is asked about as "(untitled)". No is answered, so it stays.
    QVERIFY(env.prompter.messageTexts().value(0).contains(QStringLiteral("(untitled)")));
    d.grdAlarms->SelectRowAt(0);
    // No answer is queued for this second delete. Two rows remain, so the first alarm was removed,
    // and a2's stored bytes and shown start are unchanged.
    d.cmdDeleteAlarm_Click();
    QCOMPARE(RowCount(QStringLiteral("tblEvents")), 2);
    QCOMPARE(StoredBytes(QStringLiteral("SELECT CAST(EventName AS BLOB) FROM tblEvents WHERE EventID = 'a2'")),
             second.toUtf8());
    QCOMPARE(d.grdAlarms->rowCount(), 2);
    CHECK_SHOWS_LINE(Shown(d.grdAlarms->model(), 0, text), second);
}

// A restored message may be a blob of UTF-8: its start is cut by characters,
// as a text's is, never through one by bytes.
void TestLongTexts::aTextStoredAsABlobShowsItsStartCutAsText()
{
    TestEnv env;
    // There are 5000 'é' characters, each two UTF-8 bytes. Binding the QByteArray from toUtf8
    // stores 10,000 bytes as a blob, which the typeof check confirms.
    const QString whole = QStringLiteral("\u00E9").repeated(5000);
    QVERIFY(Run(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, AlarmDateTime, AlarmYN, alarmonly) "
                               "VALUES ('b1', ?, ?, 1, 1)"),
                {whole.toUtf8(), DbDateTime(QDateTime(Day, QTime(9, 0)))}));
    QCOMPARE(StoredBytes(QStringLiteral("SELECT typeof(EventName) FROM tblEvents")), QByteArray("blob"));
    frmShowAlarms d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.grab();
    QCOMPARE(d.grdAlarms->rowCount(), 1);
    const QString shown = Shown(d.grdAlarms->model(), 0, d.grdAlarms->ColumnByKey(QStringLiteral("Message")));
    // A cut after an odd number of bytes would split a two-byte sequence and decode to a
    // replacement character. The shown text must instead equal ShownStart of the decoded whole
    // text.
    QVERIFY(!shown.contains(QChar(QChar::ReplacementCharacter)));
    QCOMPARE(shown, ShownStart(whole));
}

void TestLongTexts::toDoListMarksNotesOfAnyLength_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<bool>("marked");
    // The blanks run three times past the shown limit, so a word after them is outside any shown
    // start.
    const QString blanks(3 * ShownTextLimit, QLatin1Char(' '));
    QTest::newRow("long") << LongText(QStringLiteral("Forms"), Big) << true;
    QTest::newRow("blanks, then a word") << blanks + QStringLiteral("Sign it.") << true;
    QTest::newRow("blanks only") << blanks << false;
    // No-break spaces and CR LF count as blank, so a note holding only these gets no mark.
    QTest::newRow("no-break spaces and line breaks") << QString(QChar(0x00A0)).repeated(ShownTextLimit) +
                                                            QStringLiteral("\r\n").repeated(ShownTextLimit)
                                                     << false;
    // The 'x' sits at unit ShownTextLimit, just past the limit, and must still mark the note.
    QTest::newRow("a word at the shown limit") << QString(ShownTextLimit, QLatin1Char(' ')) + QLatin1Char('x')
                                               << true;
    QTest::newRow("short") << QStringLiteral("Sign it.") << true;
    QTest::newRow("none") << QString(QChar(0x00A0)) << false;
}

void TestLongTexts::toDoListMarksNotesOfAnyLength()
{
    QFETCH(QString, notes);
    QFETCH(bool, marked);
    TestEnv env;
    QVERIFY(Run(QStringLiteral("INSERT INTO tblToDoList (Name, duedate, notes) VALUES ('Forms', ?, ?)"),
                {DbDate(Day), notes}));
    LoadedMain l;
    l.ShowIn(frmMain::ModeToDoList);
    QCOMPARE(l.w.grdToDo->rowCount(), 1);
    // CellIcon gives 1 for a note with any non-blank character and -1 for none.
    QCOMPARE(l.w.grdToDo->CellIcon(0, QStringLiteral("Notes")), marked ? 1 : -1);
}

void TestLongTexts::boxesTakeStoredLineBreaksAsBefore_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("LF") << QStringLiteral("a\nb") << QStringList{"a", "b"};
    QTest::newRow("CR") << QStringLiteral("a\rb") << QStringList{"a", "b"};
    // "\r\r\n" makes one break, not two: a CR directly before CR LF joins it. "\r\n\n", by
    // contrast, makes two breaks.
    QTest::newRow("CR before CR LF") << QStringLiteral("a\r\r\nb") << QStringList{"a", "b"};
    QTest::newRow("two CR LF") << QStringLiteral("a\r\n\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("CR LF LF") << QStringLiteral("a\r\n\nb") << QStringList{"a", "", "b"};
    // A trailing CR LF leaves an empty last block.
    QTest::newRow("ends with CR LF") << QStringLiteral("a\r\n") << QStringList{"a", ""};
    QTest::newRow("no-break space") << QStringLiteral("a\u00A0b") << QStringList{"a\u00A0b"};
}

void TestLongTexts::boxesTakeStoredLineBreaksAsBefore()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, lines);
    QPlainTextEdit box;
    SetBoxText(&box, stored);
    QStringList shown;
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next()) shown << b.text();
    QCOMPARE(shown, lines);
    // StoredTextOf joins the blocks with CR LF. For example, "a\nb" and "a\rb" both come back as
    // "a\r\nb".
    QCOMPARE(StoredTextOf(&box), lines.join(QStringLiteral("\r\n")));
}

void TestLongTexts::replacedAllReplacesEveryMatch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("none") << QStringLiteral("abc") << QStringLiteral("\r\n") << QStringLiteral("\n");
    QTest::newRow("shorter") << QStringLiteral("\r\na\r\n\r\nb\r\n") << QStringLiteral("\r\n") << QStringLiteral("\n");
    QTest::newRow("longer") << QStringLiteral("a,b,,c,") << QStringLiteral(",") << QStringLiteral("{COMMA}");
    QTest::newRow("removed") << QStringLiteral("&&a&&") << QStringLiteral("&&") << QString();
    // QString::replace scans left to right without overlap. "&&&&&" becomes "&", "&", "&" = "&&&",
    // and ReplacedAll must give the same.
    QTest::newRow("overlapping") << QStringLiteral("&&&&&") << QStringLiteral("&&") << QStringLiteral("&");
    QTest::newRow("pair outside the basic plane") << QStringLiteral("\U0001F600x\U0001F600") << QStringLiteral("\U0001F600")
                                                  << QStringLiteral("y");
    // A 20 MiB text with tens of thousands of CR LF matches, each replaced by the longer "{crlf}".
    QTest::newRow("megabytes of lines") << LongText(QStringLiteral("Line"), Big) << QStringLiteral("\r\n")
                                        << QStringLiteral("{crlf}");
}

void TestLongTexts::replacedAllReplacesEveryMatch()
{
    QFETCH(QString, text);
    QFETCH(QString, before);
    QFETCH(QString, after);
    // QString::replace on a copy serves as the expected result for every row.
    const QString expected = QString(text).replace(before, after);
    QCOMPARE(ReplacedAll(text, before, after), expected);
}

void TestLongTexts::searchResultsConvertOnlyTheStart_data()
{
    QTest::addColumn<QString>("entry");
    const QString line = QStringLiteral("Picked up at 3:15.\r\n");
    QTest::newRow("lines") << line.repeated(2000);
    // Rows with no breaks, only breaks, or breaks followed by text put different amounts of change
    // into the start.
    QTest::newRow("no line break") << QString(3 * ShownTextLimit, QLatin1Char('x'));
    QTest::newRow("line breaks only") << QStringLiteral("\r\n").repeated(2 * ShownTextLimit);
    QTest::newRow("line breaks, then text") << QStringLiteral("\r\n").repeated(ShownTextLimit) +
                                                   QString(ShownTextLimit, QLatin1Char('y'));
    // A CR LF across the place where the start is taken, and pairs around it.
    for (int shift = -3; shift <= 3; ++shift) {
        const QString lead(2 * ShownTextLimit + shift, QLatin1Char('z'));
        QTest::addRow("CR LF at %d", shift) << lead + QStringLiteral("\r\nmore\r\n") + lead;
        QTest::addRow("pair at %d", shift) << QStringLiteral("\r\n").repeated(ShownTextLimit / 2) +
                                                  QString(ShownTextLimit + shift, QLatin1Char('a')) +
                                                  QStringLiteral("\U0001F600\U0001F600") + lead;
    }
    // These two rows place a single CR LF right after, or right before, exactly ShownTextLimit
    // characters.
    QTest::newRow("just over the limit") << QString(ShownTextLimit, QLatin1Char('x')) + QStringLiteral("\r\n");
    QTest::newRow("just longer after the change") << QStringLiteral("\r\n") + QString(ShownTextLimit, QLatin1Char('x'));
}

void TestLongTexts::searchResultsConvertOnlyTheStart()
{
    QFETCH(QString, entry);
    TestEnv env;
    frmJournalSearch dlg(nullptr, {JournalHit{Day, QStringLiteral("General"), entry}});
    // Whatever the dialog converts, its cell must equal the start of the fully converted text,
    // while HitAt keeps the raw entry.
    QCOMPARE(Shown(dlg.grdSearchResults->model(), 0, 2), ShownStart(BoxTextOf(entry)));
    QCOMPARE(dlg.HitAt(0).entry, entry);
}

void TestLongTexts::addressExportWritesLongTextsWhole()
{
    TestEnv env;
    // The first name holds a comma and the notes hold CR LF breaks, so both markers occur in the
    // exported line.
    const QString first = Bounded(QStringLiteral("Ann, of Springfield"));
    const QString notes = LongText(QStringLiteral("Met at mediation, prefers e-mail"), Big);
    QVERIFY(Run(QStringLiteral("INSERT INTO tblAddressBook (firstname, lastname, notes) VALUES (?, 'Lee', ?)"),
                {first, notes}));
    int contacts = 0;
    const QByteArray csv = AddressBookCsv(&contacts);
    QCOMPARE(contacts, 1);
    // As the file has always written them: commas marked in each value, then the
    // line's CR LF breaks.
    auto field = [](const QString& t) {
        return QString(t).replace(QLatin1Char(','), QStringLiteral("{COMMA}")).replace(QStringLiteral("\r\n"),
                                                                                       QStringLiteral("{crlf}"));
    };
    // The expected data line is the marked first name, an empty field, "Lee", fourteen commas, the
    // marked notes, then a final comma and CR LF.
    const QString line = field(first) + QStringLiteral(",,Lee") + QString(14, QLatin1Char(',')) + field(notes) +
                         QStringLiteral(",\r\n");
    // The header is everything up to and including the first CR LF.
    const int header = csv.indexOf("\r\n") + 2;
    // The sizes are compared first so that a mismatch reports two numbers. The bytes are then
    // compared with QVERIFY, which does not print the 40 MB arrays.
    QCOMPARE(csv.size() - header, line.toUtf8().size());
    QVERIFY(csv.mid(header) == line.toUtf8());
}

void TestLongTexts::recordReportsShowTheirBarAndTakeCancel_data()
{
    QTest::addColumn<int>("report");
    // Rows 0, 1 and 2 pick the to-do, child info and address book preview buttons in the ternary
    // below.
    QTest::newRow("to-do list") << 0;
    QTest::newRow("child info") << 1;
    QTest::newRow("address book") << 2;
}

void TestLongTexts::recordReportsShowTheirBarAndTakeCancel()
{
    QFETCH(int, report);
    TestEnv env;
    // A 4 MiB note goes into each of the three tables, so every report has enough work to show its
    // progress bar.
    const QString notes = LongText(QStringLiteral("Notes"), 4 * 1024 * 1024);
    QVERIFY(Run(QStringLiteral("INSERT INTO tblToDoList (Name, duedate, notes) VALUES ('Forms', ?, ?)"),
                {DbDate(Day), notes}));
    QVERIFY(Run(QStringLiteral("INSERT INTO tblChildInfo (FullName, geninfo) VALUES ('Emma', ?)"), {notes}));
    QVERIFY(Run(QStringLiteral("INSERT INTO tblAddressBook (firstname, lastname, notes) VALUES ('Ann', 'Lee', ?)"),
                {notes}));
    LoadedMain l;
    l.ShowIn(frmMain::ModePrintReports);
    QVERIFY(QTest::qWaitForWindowExposed(&l.w));
    ModalScript script;
    QPushButton* preview = report == 0   ? static_cast<QPushButton*>(l.w.cmdPreviewToDoRep)
                           : report == 1 ? static_cast<QPushButton*>(l.w.cmdPreviewChildInfoRep)
                                         : static_cast<QPushButton*>(l.w.cmdPreviewAddressBookRep);
    // The child info report needs a child chosen in its list.
    if (report == 1) l.w.lstPrintChildInfo->setCurrentRow(0);

    // Cancel is clicked the first time the report lets events run with its bar showing.
    bool clicked = false;
    int shownValue = -1;
    QTimer sampler;
    // A zero-interval timer fires whenever the report lets events run. On the first run with the
    // progress frame visible, it records the bar's value and clicks Cancel; after that, clicked
    // stops it acting.
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (clicked || l.w.framePB->isHidden()) return;
        clicked = true;
        shownValue = l.w.pbReport->value();
        QTest::mouseClick(l.w.cmdCancelReport, Qt::LeftButton);
    });
    sampler.start(0);
    // The queued Yes answers the "Cancel Report?" question.
    env.prompter.answers.push_back(MsgAnswer::Yes);
    QTest::mouseClick(preview, Qt::LeftButton);
    sampler.stop();
    QVERIFY(clicked);
    // The recorded value must lie below the maximum, showing that the cancel came mid-run. No
    // viewer was shown, the frame is hidden again, and CancelReport is cleared so the next run is
    // not cancelled.
    QVERIFY2(shownValue >= 0 && shownValue < l.w.pbReport->maximum(), qPrintable(QString::number(shownValue)));
    QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("Cancel Report?")});
    QCOMPARE(script.shown, QStringList());
    QVERIFY(l.w.framePB->isHidden());
    QVERIFY(!CancelReport);

    // Left to run, it reaches its viewer.
    script.then(ModalScript::Close());
    QTest::mouseClick(preview, Qt::LeftButton);
    QCOMPARE(script.shown, QStringList{QStringLiteral("frmRTFViewer")});
    QVERIFY(l.w.framePB->isHidden());
}

// QTEST_MAIN builds the application and runs every slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestLongTexts)
#include "tst_longtexts.moc"

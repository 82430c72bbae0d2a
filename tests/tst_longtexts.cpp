// Stored texts of many megabytes: the places that show them (grid cells, the
// search results, the child's tab and banner, the report screen's list) hold the
// start of the text only, while the record, the grid's cell value and the edit
// boxes keep the whole text, and a save writes it back unchanged.
#include "fakes.h"
#include "loadedmain.h"

#include "alarms/frmShowAlarms.h"
#include "core/db.h"
#include "core/helpers.h"
#include "core/sharedstate.h"
#include "journal/JournalSearch.h"
#include "journal/frmAddEditJournal.h"
#include "journal/frmJournalSearch.h"
#include "mainwindow/frmMain.h"
#include "records/AddressExport.h"
#include "records/RecordText.h"
#include "widgets/Grid.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTextBlock>
#include <QtTest>

using namespace kv;
using namespace kv::test;

namespace {

const QDate Day(2026, 12, 10);
const QString Ellipsis(QChar(0x2026));

// A pasted text of about that many characters: lines parted by CR LF, a
// no-break space, a character outside the basic plane, and its own end.
QString LongText(const QString& tag, qsizetype chars)
{
    const QString line = tag + QStringLiteral(" picked up at 3:15\u00A0pm, late again \U0001F600; ").repeated(6) +
                         QStringLiteral("\r\n");
    QString t = line.repeated(chars / line.size() + 1);
    t.truncate(chars);
    return t + QStringLiteral("The end.");
}

constexpr qsizetype Big = 20 * 1024 * 1024;

bool Run(const QString& sql, const QVariantList& params = {})
{
    return WriteData(QStringLiteral("test"), [&](Writer& wr) { wr.exec(sql, params); });
}

// What a view reads to draw a cell.
QString Shown(const QAbstractItemModel* m, int row, int column)
{
    return m->index(row, column).data(Qt::DisplayRole).toString();
}

// The start of the text, at most the limit and the ellipsis.
void CheckShowsStartOf(const QString& shown, const QString& whole)
{
    QVERIFY2(shown.size() <= ShownTextLimit + 1, qPrintable(QString::number(shown.size())));
    QVERIFY(shown.endsWith(Ellipsis));
    QVERIFY(whole.startsWith(shown.chopped(1)));
}
// Ends the test at the first place that shows more.
#define CHECK_SHOWS_START(shown, whole)                                                                          \
    do {                                                                                                         \
        CheckShowsStartOf(shown, whole);                                                                         \
        if (QTest::currentTestFailed()) return;                                                                  \
    } while (false)

// A text as long as a box with a typing limit lets the import or a restore
// bring in: 32,767 characters.
QString Bounded(const QString& tag)
{
    return LongText(tag, 32767 - 8);
}

// The stored bytes of a column of the one row a query finds.
QByteArray StoredBytes(const QString& sql, const QVariantList& params = {})
{
    QSqlQuery q = PopRS(sql, params);
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

} // namespace

class TestLongTexts : public QObject {
    Q_OBJECT
private slots:
    void shownStartCutsAtAWholeCharacter_data();
    void shownStartCutsAtAWholeCharacter();
    void gridCellShowsTheStartAndKeepsTheWhole();
    void journalEntryShowsItsStartAndTheDialogSavesItWhole();
    void searchResultsShowTheStartOfALongEntry();
    void childInfoShowsTheStartOfALongNameAndKeepsTheTexts();
    void childTextsLoadWhenTheirScreenFirstShows();
    void alarmListReadsTheStartOfALongMessage();
    void toDoListMarksNotesOfAnyLength_data();
    void toDoListMarksNotesOfAnyLength();
    void boxesTakeStoredLineBreaksAsBefore_data();
    void boxesTakeStoredLineBreaksAsBefore();
    void replacedAllReplacesEveryMatch_data();
    void replacedAllReplacesEveryMatch();
    void searchResultsConvertOnlyTheStart_data();
    void searchResultsConvertOnlyTheStart();
    void addressExportWritesLongTextsWhole();
};

void TestLongTexts::shownStartCutsAtAWholeCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString full(ShownTextLimit, QLatin1Char('a'));
    QTest::newRow("short") << QStringLiteral("Lunch") << QStringLiteral("Lunch");
    QTest::newRow("at the limit") << full << full;
    QTest::newRow("one past") << full + QLatin1Char('b') << full + Ellipsis;
    // A pair of surrogates across the cut goes whole or not at all.
    const QString before(ShownTextLimit - 1, QLatin1Char('a'));
    QTest::newRow("pair across the cut") << before + QStringLiteral("\U0001F600bc") << before + Ellipsis;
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
    Grid g;
    g.AddColumn(QStringLiteral("ID"), QStringLiteral("ID"), 40, false);
    g.AddColumn(QStringLiteral("Text"), QStringLiteral("Text"), 300);
    g.SetIdColumn(QStringLiteral("ID"));
    // Two long texts that differ only at their ends, and a short one.
    const QString a = LongText(QStringLiteral("A"), Big) + QLatin1Char('z');
    const QString b = LongText(QStringLiteral("A"), Big) + QLatin1Char('y');
    g.BeginFill(2);
    g.FillCell(0, QStringLiteral("ID"), QStringLiteral("1"));
    g.FillCell(0, QStringLiteral("Text"), a);
    g.FillCell(1, QStringLiteral("ID"), QStringLiteral("2"));
    g.FillCell(1, QStringLiteral("Text"), QStringLiteral("Short"));
    g.EndFill();
    const int r = g.AddRow();
    g.SetCell(r, QStringLiteral("ID"), QStringLiteral("3"));
    g.SetCell(r, QStringLiteral("Text"), b);

    CHECK_SHOWS_START(Shown(g.model(), 0, 1), a);
    CHECK_SHOWS_START(Shown(g.model(), 2, 1), b);
    QCOMPARE(Shown(g.model(), 1, 1), QStringLiteral("Short"));
    QCOMPARE(g.Cell(0, QStringLiteral("Text")), a);
    QCOMPARE(g.Cell(2, QStringLiteral("Text")), b);

    // A sort reads the whole texts: b before a, and "Short" after both.
    g.SortRows(QStringLiteral("Text"), true);
    QCOMPARE(g.IdAt(0), 3);
    QCOMPARE(g.IdAt(1), 1);
    QCOMPARE(g.IdAt(2), 2);
    QCOMPARE(g.Cell(0, QStringLiteral("Text")), b);
    CHECK_SHOWS_START(Shown(g.model(), 0, 1), b);
}

void TestLongTexts::journalEntryShowsItsStartAndTheDialogSavesItWhole()
{
    TestEnv env;
    const QString entry = LongText(QStringLiteral("Entry"), Big);
    const QString description = LongText(QStringLiteral("Lunch"), Big);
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
    const int desc = l.w.grdExpenses->ColumnByKey(QStringLiteral("Description"));
    CHECK_SHOWS_START(Shown(l.w.grdExpenses->model(), 0, desc), description);

    // The edit dialog holds the whole text and saves it back as it was.
    l.w.grdJournal->SelectRowAt(0);
    FormMessage = QStringLiteral("EditEntry");
    frmAddEditJournal dlg(&l.w);
    QCOMPARE(StoredTextOf(dlg.txtEntry), entry);
    dlg.cmdOK->click();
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
    const QString category = LongText(QStringLiteral("Category"), 2 * ShownTextLimit);
    QVERIFY(Run(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, ?, ?)"),
                {DbDate(Day), category, entry}));
    LoadedMain l;
    SearchCriteria c;
    c.words = QStringLiteral("the end");
    const QList<JournalHit> hits = FindJournalEntries(c);
    QCOMPARE(hits.size(), 1);
    frmJournalSearch dlg(&l.w, hits);
    dlg.show();
    dlg.FitVisibleRows();
    const QAbstractItemModel* m = dlg.grdSearchResults->model();
    CHECK_SHOWS_START(Shown(m, 0, 2), BoxTextOf(entry));
    CHECK_SHOWS_START(Shown(m, 0, 1), category);
    QCOMPARE(dlg.HitAt(0).entry, entry);
    QCOMPARE(dlg.HitAt(0).category, category);
}

void TestLongTexts::childInfoShowsTheStartOfALongNameAndKeepsTheTexts()
{
    TestEnv env;
    const QString name = LongText(QStringLiteral("Emma"), 1024 * 1024);
    const QString gen = LongText(QStringLiteral("General"), Big);
    QVERIFY(Run(QStringLiteral("INSERT INTO tblChildInfo (FullName, geninfo, schoolinfo, scheduleinfo, medinfo) "
                               "VALUES (?, ?, 'School', 'Schedule', 'Medical')"),
                {name, gen}));
    LoadedMain l;
    l.w.cmdMode_Click(frmMain::ModeChildInfo);
    QCOMPARE(l.w.tabChildren->count(), 1);
    l.w.tabChildren_TabClick(1);
    CHECK_SHOWS_START(l.w.tabChildren->tabText(0), name);
    CHECK_SHOWS_START(l.w.lblFullName->text().mid(1), name);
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
    CHECK_SHOWS_START(l.w.lstPrintChildInfo->item(0)->text(), name);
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
    l.ShowIn(frmMain::ModeCalendar);
    // Out of sight, the texts are not read yet.
    for (QPlainTextEdit* t : {l.w.txtGenInfo, l.w.txtSchoolInfo, l.w.txtScheduleInfo, l.w.txtMedInfo})
        QVERIFY2(t->document()->isEmpty(), qPrintable(t->objectName()));

    l.w.cmdMode_Click(frmMain::ModeChildInfo);
    QVERIFY(QTest::qWaitForWindowExposed(&l.w));
    l.w.grab();
    QCOMPARE(l.w.tabChildren->currentIndex(), 0);
    QCOMPARE(l.w.lblFullName->text(), QStringLiteral(" Emma"));
    QCOMPARE(StoredTextOf(l.w.txtGenInfo), gen);
    QCOMPARE(StoredTextOf(l.w.txtSchoolInfo), QStringLiteral("School"));
    QCOMPARE(StoredTextOf(l.w.txtScheduleInfo), QStringLiteral("Schedule"));
    QCOMPARE(StoredTextOf(l.w.txtMedInfo), med);
    QVERIFY(!ChildInfoDirty);

    // Away and back: the boxes keep what they hold, and a save writes it whole.
    l.w.cmdMode_Click(frmMain::ModeJournal);
    l.w.cmdMode_Click(frmMain::ModeChildInfo);
    l.w.txtSchoolInfo->setPlainText(QStringLiteral("Lincoln"));
    QVERIFY(ChildInfoDirty);
    l.w.SaveChildInfo();
    QCOMPARE(StoredBytes(QStringLiteral("SELECT CAST(geninfo AS BLOB) FROM tblChildInfo")), gen.toUtf8());
    QCOMPARE(StoredBytes(QStringLiteral("SELECT CAST(medinfo AS BLOB) FROM tblChildInfo")), med.toUtf8());
    QCOMPARE(StoredBytes(QStringLiteral("SELECT schoolinfo FROM tblChildInfo")), QByteArray("Lincoln"));
}

void TestLongTexts::alarmListReadsTheStartOfALongMessage()
{
    TestEnv env;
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
    CHECK_SHOWS_START(Shown(d.grdAlarms->model(), 0, text), first);
    CHECK_SHOWS_START(Shown(d.grdAlarms->model(), 1, text), second);
    QCOMPARE(Shown(d.grdAlarms->model(), 2, text), QStringLiteral("-"));
    // The list holds no more of a message than it shows: as many characters, each
    // of one or two UTF-16 units.
    QVERIFY(d.grdAlarms->Cell(0, QStringLiteral("Message")).size() <= 2 * (ShownTextLimit + 1));
    QVERIFY(d.grdAlarms->Cell(1, QStringLiteral("Message")).size() <= 2 * (ShownTextLimit + 1));

    // The untitled alarm is still asked about by its time, and deleting the first
    // leaves the second whole.
    d.grdAlarms->SelectRowAt(2);
    env.prompter.answers.push_back(MsgAnswer::No);
    d.cmdDeleteAlarm_Click();
    QVERIFY(env.prompter.messageTexts().value(0).contains(QStringLiteral("(untitled)")));
    d.grdAlarms->SelectRowAt(0);
    d.cmdDeleteAlarm_Click();
    QCOMPARE(RowCount(QStringLiteral("tblEvents")), 2);
    QCOMPARE(StoredBytes(QStringLiteral("SELECT CAST(EventName AS BLOB) FROM tblEvents WHERE EventID = 'a2'")),
             second.toUtf8());
    QCOMPARE(d.grdAlarms->rowCount(), 2);
    CHECK_SHOWS_START(Shown(d.grdAlarms->model(), 0, text), second);
}

void TestLongTexts::toDoListMarksNotesOfAnyLength_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<bool>("marked");
    const QString blanks(3 * ShownTextLimit, QLatin1Char(' '));
    QTest::newRow("long") << LongText(QStringLiteral("Forms"), Big) << true;
    QTest::newRow("blanks, then a word") << blanks + QStringLiteral("Sign it.") << true;
    QTest::newRow("blanks only") << blanks << false;
    QTest::newRow("no-break spaces and line breaks") << QString(QChar(0x00A0)).repeated(ShownTextLimit) +
                                                            QStringLiteral("\r\n").repeated(ShownTextLimit)
                                                     << false;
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
    QCOMPARE(l.w.grdToDo->CellIcon(0, QStringLiteral("Notes")), marked ? 1 : -1);
}

void TestLongTexts::boxesTakeStoredLineBreaksAsBefore_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("LF") << QStringLiteral("a\nb") << QStringList{"a", "b"};
    QTest::newRow("CR") << QStringLiteral("a\rb") << QStringList{"a", "b"};
    QTest::newRow("CR before CR LF") << QStringLiteral("a\r\r\nb") << QStringList{"a", "b"};
    QTest::newRow("two CR LF") << QStringLiteral("a\r\n\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("CR LF LF") << QStringLiteral("a\r\n\nb") << QStringList{"a", "", "b"};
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
    QTest::newRow("overlapping") << QStringLiteral("&&&&&") << QStringLiteral("&&") << QStringLiteral("&");
    QTest::newRow("pair outside the basic plane") << QStringLiteral("\U0001F600x\U0001F600") << QStringLiteral("\U0001F600")
                                                  << QStringLiteral("y");
    QTest::newRow("megabytes of lines") << LongText(QStringLiteral("Line"), Big) << QStringLiteral("\r\n")
                                        << QStringLiteral("{crlf}");
}

void TestLongTexts::replacedAllReplacesEveryMatch()
{
    QFETCH(QString, text);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const QString expected = QString(text).replace(before, after);
    QCOMPARE(ReplacedAll(text, before, after), expected);
}

void TestLongTexts::searchResultsConvertOnlyTheStart_data()
{
    QTest::addColumn<QString>("entry");
    const QString line = QStringLiteral("Picked up at 3:15.\r\n");
    QTest::newRow("lines") << line.repeated(2000);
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
    QTest::newRow("just over the limit") << QString(ShownTextLimit, QLatin1Char('x')) + QStringLiteral("\r\n");
    QTest::newRow("just longer after the change") << QStringLiteral("\r\n") + QString(ShownTextLimit, QLatin1Char('x'));
}

void TestLongTexts::searchResultsConvertOnlyTheStart()
{
    QFETCH(QString, entry);
    TestEnv env;
    frmJournalSearch dlg(nullptr, {JournalHit{Day, QStringLiteral("General"), entry}});
    QCOMPARE(Shown(dlg.grdSearchResults->model(), 0, 2), ShownStart(BoxTextOf(entry)));
    QCOMPARE(dlg.HitAt(0).entry, entry);
}

void TestLongTexts::addressExportWritesLongTextsWhole()
{
    TestEnv env;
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
    const QString line = field(first) + QStringLiteral(",,Lee") + QString(14, QLatin1Char(',')) + field(notes) +
                         QStringLiteral(",\r\n");
    const int header = csv.indexOf("\r\n") + 2;
    QCOMPARE(csv.size() - header, line.toUtf8().size());
    QVERIFY(csv.mid(header) == line.toUtf8());
}

QTEST_MAIN(TestLongTexts)
#include "tst_longtexts.moc"

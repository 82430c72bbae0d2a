// The import wizard: its pages and their texts, the page requests in FormMessage,
// page 1's file choice, page 5's choices, page 6's run and page 7's refresh of the
// main window, and one whole import of a written first-edition file through the
// reader program.
#include "fakes.h"
#include "jetwriter.h"
#include "kv1fake.h"
#include "modalscript.h"

#include "backup/Import.h"
#include "backup/frmImport.h"
#include "calendar/Caregivers.h"
#include "core/db.h"
#include "core/frmSplash.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMain.h"
#include "widgets/FramePanel.h"
#include "widgets/Grid.h"
#include "widgets/HoverButton.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QSettings>
#include <QSqlQuery>
#include <QTabBar>
#include <QTest>

using namespace kv;
using namespace kv::test;

namespace {

// Writes one key into the "Stuff" group of the INI file at Kestrava/Kestrava.ini under the test's
// config folder. sync() puts the value on disk before the test builds page 1, which the
// page1StartsFromTheFirstEditionsSetting rows then check.
void SetFirstEditionSetting(const TestEnv& env, const QString& key, const QString& value)
{
    QSettings s(QDir(env.path(QStringLiteral("config"))).filePath(QStringLiteral("Kestrava/Kestrava.ini")),
                QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Stuff"));
    s.setValue(key, value);
    s.sync();
}

// Creates a one-byte file in the test folder and returns its full path. The tests use it where
// page 1 only needs the path to name an existing file and the content is never read.
QString MakeFile(const TestEnv& env, const QString& name)
{
    QFile f(env.path(name));
    f.open(QIODevice::WriteOnly);
    f.write("x");
    return f.fileName();
}

// Gathers the non-empty text of every QLabel under the widget, at any depth. The pages test checks
// each expected text with contains(), so label order and extra labels do not matter.
QStringList Texts(const QWidget& w)
{
    QStringList out;
    for (const QLabel* l : w.findChildren<QLabel*>())
        if (!l->text().isEmpty()) out << l->text();
    return out;
}

// Builds a script step that clicks the push button with this object name on whatever dialog is
// showing, then hands back the dialog's result. A name that is not found stops the whole test
// binary with qFatal.
ModalScript::Step Click(const char* button)
{
    return [button](QDialog& d) {
        auto* b = d.findChild<QPushButton*>(QString::fromLatin1(button));
        if (!b) qFatal("no button %s", button);
        b->click();
        return d.result();
    };
}

// Step for page 1 only: the dynamic_cast on a reference throws std::bad_cast if another page is
// showing. It types the path into the box, which is what enables Next for an existing file, and
// then clicks Next.
ModalScript::Step ChooseFile(const QString& path)
{
    return [path](QDialog& d) {
        auto& p1 = dynamic_cast<frmImport1&>(d);
        p1.txtKV1DataPath->setText(path);
        p1.cmdNext->click();
        return d.result();
    };
}

// Step for page 5: clears the named boxes, leaving the others as the page set them, and moves on
// with Next.
ModalScript::Step Untick(QStringList boxes)
{
    return [boxes](QDialog& d) {
        for (const QString& b : boxes) d.findChild<QCheckBox*>(b)->setChecked(false);
        d.findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
        return d.result();
    };
}

// splash is declared before w, so it is constructed first and its address is valid when w's
// constructor receives it. Load() runs only once both members exist.
struct Shell {
    frmSplash splash{true};
    frmMain w;
    Shell() : w(&splash, false) { w.Load(); }
};

// Picks the file, then takes every page as proposed (every kind ticked) and finishes.
void EveryPageAsProposed(ModalScript& script, const QString& file)
{
    // ChooseFile leaves page 1 for page 2. The five Next clicks pass pages 2, 3, 4 and 5, where
    // every box stays ticked, and then page 6, which runs the import. Finish closes page 7.
    script.then(ChooseFile(file))
        .then(Click("cmdNext"))
        .then(Click("cmdNext"))
        .then(Click("cmdNext"))
        .then(Click("cmdNext"))
        .then(Click("cmdNext"))
        .then(Click("cmdFinish"));
}

} // namespace

class TestImportWizard : public QObject {
    Q_OBJECT
private slots:
    void pages_data();
    void pages();
    void walkForwardAndBackThenFinish();
    void cancelEmptiesFormMessage();
    void anyOtherRequestShowsPage1();
    void page1StartsFromTheFirstEditionsSetting_data();
    void page1StartsFromTheFirstEditionsSetting();
    void page1PathBoxAndBrowse();
    void comingBackToPage1LoadsItAgain();
    void page5ChoicesInOrderAndTickedAgain();
    void page6WithNothingChosenGoesOn();
    void page6FailureKeepsThePageOpen();
    void escapeAndCloseBoxDoNothing();
    void page7RefreshesTheMainWindow();
    void wholeImportOfAWrittenFile();
    void fileWithoutCaregiversImportsTheRest();
    void badFilesWriteNothing_data();
    void badFilesWriteNothing();
};

// One row per page, with the label texts that page must show somewhere among its labels.
void TestImportWizard::pages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("1") << 1
                       << QStringList{"This wizard will help you import your data from Kestrava 1.  Click \"Next\" to continue.",
                                      "Location of Kestrava 1 Data (filename is KVB.kvb):"};
    QTest::newRow("2") << 2
                       << QStringList{"Kestrava 2 allows you to split days between two caregivers, but Kestrava 1, did "
                                      "not.  Because of this, all schedule information imported will show as full "
                                      "days for one caregiver or another.",
                                      "If you want to make the imported schedule information more accurate, you can "
                                      "manually go back and adjust the time spent with each caregiver (on switch "
                                      "days, for example) after the import process is done."};
    QTest::newRow("3") << 3
                       << QStringList{"Important:  Because of the new \"Split Days\" feature, Kestrava allows only two "
                                      "caregivers to be entered.  If there are more than two caregivers defined in "
                                      "Kestrava 1, only dates with the first two caregivers in its list will be "
                                      "imported into Kestrava 2.",
                                      "Note:  Schedule data imported from Kestrava 1 will overwrite data already "
                                      "entered into Kestrava 2."};
    QTest::newRow("4") << 4
                       << QStringList{"Kestrava 2 allows you to have multiple categorized journal entries on each day.  "
                                      "Journal entries imported from Kestrava 1 will be categorized as \"General\" "
                                      "entries."};
    QTest::newRow("5") << 5 << QStringList{"What data do you want to import?"};
    QTest::newRow("6") << 6
                       << QStringList{"Kestrava 2 is now ready to import your Kestrava 1 data.  Click \"Next\" to "
                                      "continue."};
    QTest::newRow("7") << 7
                       << QStringList{"Kestrava 2 successfully imported your Kestrava 1 data.  Click \"Finish\" to "
                                      "continue."};
}

// Builds each page on its own, without RunImportWizard, so the checks see the page as it is first
// constructed.
void TestImportWizard::pages()
{
    QFETCH(int, page);
    QFETCH(QStringList, texts);
    TestEnv env;
    // Held through the common base so the shared members (MyFrame1, cmdBack, cmdNext, cmdCancel,
    // cmdFinish) can be checked the same way on every page. The default case covers page 7.
    std::unique_ptr<frmImportPage> p;
    switch (page) {
    case 1: p = std::make_unique<frmImport1>(); break;
    case 2: p = std::make_unique<frmImport2>(); break;
    case 3: p = std::make_unique<frmImport3>(); break;
    case 4: p = std::make_unique<frmImport4>(); break;
    case 5: p = std::make_unique<frmImport5>(); break;
    case 6: p = std::make_unique<frmImport6>(); break;
    default: p = std::make_unique<frmImport7>(); break;
    }
    QCOMPARE(p->windowTitle(), QStringLiteral("Import KV1 Data"));
    // Neither the minimise hint nor the maximise hint may be set; the AND must come out zero.
    QVERIFY(!(p->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(p->MyFrame1->Caption(), page == 7 ? QStringLiteral("Success!") : QStringLiteral("Import Kestrava 1 Data"));
    QCOMPARE(p->MyFrame1->BodyColour(), QColor(250, 250, 246));
    for (const QString& t : texts) QVERIFY2(Texts(*p).contains(t), qPrintable(t));
    if (page == 7) {
        // Page 7 leaves these three pointers null and offers only Finish.
        QVERIFY(!p->cmdBack && !p->cmdNext && !p->cmdCancel);
        QCOMPARE(p->cmdFinish->text(), QStringLiteral("Finish"));
    } else {
        QCOMPARE(p->cmdBack->text(), QStringLiteral("Back"));
        QCOMPARE(p->cmdNext->text(), QStringLiteral("Next"));
        QCOMPARE(p->cmdCancel->text(), QStringLiteral("Cancel"));
        // Back is disabled only on page 1, the first page.
        QCOMPARE(p->cmdBack->isEnabled(), page != 1);
    }
    // Every button, and on page 5 every box, stands on the panel's colour.
    for (const QAbstractButton* b : p->findChildren<QAbstractButton*>())
        QCOMPARE(b->palette().color(QPalette::Button), QColor(250, 250, 246));
    // Compares the captions in the order findChildren returns the boxes. This is the same order in
    // which ImportChoices spells out one character per box.
    if (page == 5) {
        const auto boxes = p->findChildren<QCheckBox*>();
        QStringList captions;
        for (const QCheckBox* b : boxes) captions << b->text();
        QCOMPARE(captions, (QStringList{"Parenting Time Schedule", "Other Calendar Events", "Journal Entries",
                                        "Expense Entries", "Child Information Data", "Address Book Entries",
                                        "To-Do List Data"}));
    }
    if (page == 6) {
        // The bar stays hidden until page 6 runs, and shows "Initializing..." as its starting
        // format.
        auto* bar = p->findChild<QProgressBar*>(QStringLiteral("ccrpPB"));
        QVERIFY(bar->isHidden());
        QCOMPARE(bar->format(), QStringLiteral("Initializing..."));
    }
}

void TestImportWizard::walkForwardAndBackThenFinish()
{
    TestEnv env;
    // The import reads its tables from this fake, as kv1.reads shows below. The one-byte file
    // written by MakeFile only has to exist for page 1 to accept the path.
    FakeKV1File kv1;
    kv1.add("tblNotes", KV1NotesColumns(), {{"n", KV1Date(2003, 1, 1)}});
    const QString file = MakeFile(env, QStringLiteral("KVB.kvb"));
    // This value names no page, so the wizard opens on page 1 (see anyOtherRequestShowsPage1). The
    // last check shows that Finish puts the value back.
    FormMessage = QStringLiteral("entry value");
    ModalScript script;
    script.then(ChooseFile(file))
        .then(Click("cmdNext"))      // 2
        .then(Click("cmdBack"))      // 3 -> 2
        .then(Click("cmdNext"))      // 2
        .then(Click("cmdNext"))      // 3
        .then(Click("cmdNext"))      // 4
        .then(Untick({"ckSchedule", "ckCalendar", "ckExpenses", "ckChildInfo", "ckContacts", "ckToDo"}))
        .then(Click("cmdNext"))      // 6 runs the import
        .then(Click("cmdFinish"));
    RunImportWizard(nullptr);
    // Back on page 3 reopens page 2, so page 2 and page 3 each appear twice, for nine pages shown
    // in all.
    QCOMPARE(script.shown, (QStringList{"frmImport1", "frmImport2", "frmImport3", "frmImport2", "frmImport3",
                                        "frmImport4", "frmImport5", "frmImport6", "frmImport7"}));
    QVERIFY(script.unscripted.isEmpty());
    QCOMPARE(KV1DataPath, file);
    QCOMPARE(ImportChoices, QStringLiteral("0010000"));
    // Only the notes table is read, because journal entries were the only kind chosen. Its single
    // row becomes the single journal row.
    QCOMPARE(kv1.reads, QStringList{"tblNotes"});
    QCOMPARE(RowCount("tblJournal"), 1);
    // Finish puts back what FormMessage held before the wizard.
    QCOMPARE(FormMessage, QStringLiteral("entry value"));
}

void TestImportWizard::cancelEmptiesFormMessage()
{
    TestEnv env;
    // Each value asks the wizard to open on that page. Whichever page it is, one Cancel closes the
    // wizard after a single page and leaves FormMessage empty.
    for (const char* page : {"1", "3", "6"}) {
        FormMessage = QString::fromLatin1(page);
        ModalScript script;
        script.then(Click("cmdCancel"));
        RunImportWizard(nullptr);
        QCOMPARE(script.shown.size(), 1);
        QVERIFY(FormMessage.isEmpty());
    }
}

void TestImportWizard::anyOtherRequestShowsPage1()
{
    TestEnv env;
    // The empty string, a word, numbers above 7 and "1" itself all open the wizard on page 1.
    for (const char* value : {"", "1", "18", "FirstRun", "8"}) {
        FormMessage = QString::fromLatin1(value);
        ModalScript script;
        script.then(Click("cmdCancel"));
        RunImportWizard(nullptr);
        QCOMPARE(script.shown, QStringList{"frmImport1"});
    }
}

void TestImportWizard::page1StartsFromTheFirstEditionsSetting_data()
{
    // Each row saves a different DataFile setting. Only a setting that names an existing file is
    // proposed on page 1.
    QTest::addColumn<QString>("setting");   // "file", "missing", "folder" or empty
    QTest::addColumn<bool>("proposed");
    QTest::newRow("names a file") << "file" << true;
    QTest::newRow("names a missing file") << "missing" << false;
    QTest::newRow("names a folder") << "folder" << false;
    QTest::newRow("names nothing") << "" << false;
}

void TestImportWizard::page1StartsFromTheFirstEditionsSetting()
{
    QFETCH(QString, setting);
    QFETCH(bool, proposed);
    TestEnv env;
    // The file is made in every row, so that only the setting decides whether page 1 proposes it.
    // The space in its name must come through unchanged.
    const QString file = MakeFile(env, QStringLiteral("old KVB.kvb"));
    if (setting == QLatin1String("file")) SetFirstEditionSetting(env, QStringLiteral("DataFile"), file);
    if (setting == QLatin1String("missing"))
        SetFirstEditionSetting(env, QStringLiteral("DataFile"), env.path(QStringLiteral("gone.kvb")));
    if (setting == QLatin1String("folder")) SetFirstEditionSetting(env, QStringLiteral("DataFile"), env.dir());
    frmImport1 p;
    // When the path is proposed, it is also stored in KV1DataPath at once and Next is enabled. In
    // every other case the box shows the Browse hint, KV1DataPath stays empty and Next stays
    // disabled.
    if (proposed) {
        QCOMPARE(p.txtKV1DataPath->text(), file);
        QCOMPARE(KV1DataPath, file);
        QVERIFY(p.cmdNext->isEnabled());
    } else {
        QCOMPARE(p.txtKV1DataPath->text(),
                 QStringLiteral("Click \"Browse\" to specify the location of the data to import."));
        QVERIFY(KV1DataPath.isEmpty());
        QVERIFY(!p.cmdNext->isEnabled());
    }
}

void TestImportWizard::page1PathBoxAndBrowse()
{
    TestEnv env;
    const QString a = MakeFile(env, QStringLiteral("a.kvb"));
    // The quotes and the apostrophe test that Browse passes an odd file name through as it is.
    const QString b = MakeFile(env, QStringLiteral("b \"quoted\" 'file'.kvb"));
    frmImport1 p;
    p.txtKV1DataPath->setText(a);
    QVERIFY(p.cmdNext->isEnabled());
    QCOMPARE(KV1DataPath, a);
    // Typing a path that names no file disables Next. KV1DataPath still holds a, the last existing
    // file that was typed.
    p.txtKV1DataPath->setText(a + QStringLiteral("x"));
    QVERIFY(!p.cmdNext->isEnabled());
    QCOMPARE(KV1DataPath, a);   // keeps its last file

    // Browse: a cancel changes nothing; a chosen name goes into the box.
    env.prompter.files = {QString()};
    p.ButtonPlus1->click();
    QCOMPARE(p.txtKV1DataPath->text(), a + QStringLiteral("x"));
    QVERIFY(!p.cmdNext->isEnabled());
    QCOMPARE(env.prompter.records.last().kind, QStringLiteral("open"));

    env.prompter.files = {b};
    p.ButtonPlus1->click();
    QCOMPARE(p.txtKV1DataPath->text(), b);
    QCOMPARE(KV1DataPath, b);

    // A typed name of no file still lets Next go on after Browse.
    env.prompter.files = {env.path(QStringLiteral("typed.kvb"))};
    p.ButtonPlus1->click();
    QVERIFY(p.cmdNext->isEnabled());
    QCOMPARE(KV1DataPath, b);
}

void TestImportWizard::comingBackToPage1LoadsItAgain()
{
    TestEnv env;
    // The DataFile setting names def, but the script chooses other on the first visit to page 1.
    const QString def = MakeFile(env, QStringLiteral("KVB.kvb"));
    const QString other = MakeFile(env, QStringLiteral("other.kvb"));
    SetFirstEditionSetting(env, QStringLiteral("DataFile"), def);
    ModalScript script;
    // Runs on page 2. It first confirms that other was stored, so the later checks show that the
    // return to page 1 replaced it.
    script.then(ChooseFile(other)).then([&](QDialog& d) {
        if (KV1DataPath != other) qFatal("the chosen file was not taken");
        d.findChild<QPushButton*>(QStringLiteral("cmdBack"))->click();
        return d.result();
    });
    QString shownPath;
    // Script steps run inside RunImportWizard, so shownPath is filled in before it is compared
    // below.
    script.then([&](QDialog& d) {
        shownPath = dynamic_cast<frmImport1&>(d).txtKV1DataPath->text();
        d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        return d.result();
    });
    RunImportWizard(nullptr);
    QCOMPARE(script.shown, (QStringList{"frmImport1", "frmImport2", "frmImport1"}));
    // Page 1 is built again on the way back, proposing the setting's file again and resetting
    // KV1DataPath to def.
    QCOMPARE(shownPath, def);
    QCOMPARE(KV1DataPath, def);
}

void TestImportWizard::page5ChoicesInOrderAndTickedAgain()
{
    TestEnv env;
    // "5" opens the wizard straight on page 5.
    FormMessage = QStringLiteral("5");
    ModalScript script;
    bool allTickedAgain = false;
    // Clearing calendar (index 1) and to-do (index 6) gives "1011110" when Next is pressed.
    script.then(Untick({"ckCalendar", "ckToDo"}))
        .then(Click("cmdBack"))   // page 6 back to 5
        .then([&](QDialog& d) {
            allTickedAgain = true;
            // Sets the flag only if every box on the reopened page 5 is ticked.
            for (const QCheckBox* b : d.findChildren<QCheckBox*>()) allTickedAgain = allTickedAgain && b->isChecked();
            d.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            return d.result();
        });
    RunImportWizard(nullptr);
    QCOMPARE(script.shown, (QStringList{"frmImport5", "frmImport6", "frmImport5"}));
    // Cancel on the reopened page 5 leaves the choice stored by the first Next.
    QCOMPARE(ImportChoices, QStringLiteral("1011110"));
    QVERIFY(allTickedAgain);
}

void TestImportWizard::page6WithNothingChosenGoesOn()
{
    TestEnv env;
    FakeKV1File kv1;
    // Seven zeros: no kind is chosen, so page 6 has nothing to read.
    ImportChoices = QStringLiteral("0000000");
    frmImport6 p;
    p.cmdNext->click();
    // Next still closes the page and asks for page 7, without touching the file and without any
    // message box.
    QVERIFY(p.Answered());
    QCOMPARE(FormMessage, QStringLiteral("7"));
    QVERIFY(kv1.reads.isEmpty());
    QVERIFY(env.prompter.messageTexts().isEmpty());
}

void TestImportWizard::page6FailureKeepsThePageOpen()
{
    TestEnv env;
    // The fake holds no tables, so reading tblNotes for the chosen journal kind fails.
    FakeKV1File kv1;   // no tables at all
    ImportChoices = QStringLiteral("0010000");
    FormMessage = QStringLiteral("6");
    frmImport6 p;
    p.cmdNext->click();
    // The failure reports one message, keeps the page open, leaves the page-6 request in
    // FormMessage and enables all three buttons again. The program is not ended.
    QVERIFY(!p.Answered());
    QCOMPARE(FormMessage, QStringLiteral("6"));
    QCOMPARE(env.prompter.messageTexts(),
             QStringList{"Error in PopKV1RS - 6 - The Kestrava 1 data file has no table tblNotes."});
    QVERIFY(p.cmdNext->isEnabled() && p.cmdBack->isEnabled() && p.cmdCancel->isEnabled());
    QCOMPARE(env.programEnd.calls, 0);
}

void TestImportWizard::escapeAndCloseBoxDoNothing()
{
    TestEnv env;
    // Escape and the window's close request both leave the page open and unanswered. Only Cancel
    // hides it.
    frmImport2 p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    QTest::keyClick(&p, Qt::Key_Escape);
    QVERIFY(p.isVisible());
    p.close();
    QVERIFY(p.isVisible());
    QVERIFY(!p.Answered());
    p.cmdCancel->click();
    QVERIFY(!p.isVisible());
}

void TestImportWizard::page7RefreshesTheMainWindow()
{
    TestEnv env;
    Shell s;
    // Starts in journal mode, so the switch to calendar mode checked below comes from page 7.
    s.w.cmdMode_Click(frmMain::ModeJournal);
    // Writes two children and one contact straight into the database. Page 7 must pick these up
    // without the main window being told.
    QVERIFY(WriteData(QStringLiteral("test"), [](Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblChildInfo (FullName) VALUES ('Zed')"));
        w.exec(QStringLiteral("INSERT INTO tblChildInfo (FullName, geninfo) VALUES ('Amy', 'About Amy')"));
        w.exec(QStringLiteral("INSERT INTO tblAddressBook (firstname, lastname) VALUES ('Ann', 'Lee')"));
    }));
    // Form_Activate is called directly, so the refresh can be checked without showing the page.
    frmImport7 p(&s.w);
    p.Form_Activate();
    QCOMPARE(CurrentMode, int(frmMain::ModeCalendar));
    QVERIFY(s.w.cmdMode[frmMain::ModeCalendar]->isChecked());
    QCOMPARE(s.w.tabChildren->count(), 2);
    QCOMPARE(s.w.tabChildren->currentIndex(), 0);
    // Amy heads the tabs, although Zed was inserted first. The first tab is selected, and the
    // child info frame is shown.
    QCOMPARE(s.w.tabChildren->tabText(0), QStringLiteral("Amy"));
    QVERIFY(!s.w.frameChildInfo->isHidden());
    QCOMPARE(s.w.grdAddressBook->rowCount(), 1);
}

void TestImportWizard::wholeImportOfAWrittenFile()
{
    TestEnv env;
    JetFile jet;
    // Mum's colour code, 4, is checked after the import through the first caregiver pair.
    jet.addTable(KV1Caregivers({{QStringLiteral("Mum"), 4}, {QStringLiteral("Dad"), 5}}));
    jet.addTable(KV1Schedule({{QStringLiteral("Mum"), QDate(2003, 6, 1)}, {QStringLiteral("Dad"), QDate(2003, 6, 2)}}));
    JetTable notes = KV1NotesTable();
    // 30000 'j' characters plus a space and "ä" make 30002 characters, which length(JEntry) must
    // return. This shows the long text and the non-ASCII character survive. The dates from 1898
    // and 2040 test the ends of the date range.
    notes.rows << QVariantList{QString(30000, QLatin1Char('j')) + QStringLiteral(" \u00e4"), QDate(1898, 2, 3)}
               << QVariantList{QStringLiteral("Short"), QDateTime(QDate(2040, 1, 2), QTime(13, 0))};
    jet.addTable(notes);
    JetTable exp = KV1ExpensesTable();
    exp.rows << QVariantList{QStringLiteral("Books"), qint64(123456), QDate(2003, 6, 3)};
    jet.addTable(exp);
    JetTable kids = KV1ChildInfoTable();
    // The check below expects the apostrophe in O'Neil to come back as U+00A4. The null fourth
    // field stands beside a scheduleinfo that is read back as an empty string.
    kids.rows << QVariantList{QStringLiteral("O'Neil"), QStringLiteral("g"), QStringLiteral("s"), QVariant(),
                              QStringLiteral("m")};
    jet.addTable(kids);
    JetTable book = KV1AddressBookTable();
    // An address row of 19 fields, all null except four.
    QVariantList c(19);
    c[0] = QStringLiteral("101010");
    c[1] = QStringLiteral("Ann");
    c[3] = QStringLiteral("Lee");
    c[16] = QDate(1970, 2, 3);
    book.rows << c;
    jet.addTable(book);
    JetTable todo = KV1ToDoTable();
    // The true fourth field is read back as completed = 1, and the priority text is kept as it is.
    todo.rows << QVariantList{QStringLiteral("Call"), QVariant(), QStringLiteral("2 - Medium"), true, QVariant()};
    jet.addTable(todo);
    JetTable events = KV1EventsTable();
    events.rows << QVariantList{QStringLiteral("1213200375233"), QStringLiteral("Party"), QDate(2003, 12, 13), true,
                                false, QStringLiteral("Notes"), QDateTime(QDate(2003, 12, 13), QTime(7, 52, 33)), false};
    jet.addTable(events);
    // The space in the folder name tests the path handling. mkpath creates the folder before
    // jet.write.
    const QString file = env.path(QStringLiteral("My Data/KVB.kvb"));
    QDir(env.dir()).mkpath(QStringLiteral("My Data"));
    QVERIFY(jet.write(file));

    // Two full imports of the same file. The counts after the second run equal those after the
    // first (for example 2 schedule rows, not 4), so importing again does not add duplicate rows.
    for (int run = 0; run < 2; ++run) {
        ModalScript script;
        EveryPageAsProposed(script, file);
        RunImportWizard(nullptr);
        QCOMPARE(script.shown.last(), QStringLiteral("frmImport7"));
        // No message box may appear. If one does, its text is printed with the failure.
        QVERIFY2(env.prompter.messageTexts().isEmpty(), qPrintable(env.prompter.messageTexts().join('\n')));
        QCOMPARE(RowCount("tblCGSchedule"), 2);
        QCOMPARE(RowCount("tblJournal"), 2);
        QCOMPARE(RowCount("tblExpenses"), 1);
        QCOMPARE(RowCount("tblChildInfo"), 1);
        QCOMPARE(RowCount("tblAddressBook"), 1);
        QCOMPARE(RowCount("tblToDoList"), 1);
        QCOMPARE(RowCount("tblEvents"), 1);
    }
    QCOMPARE(FirstCaregiverPair()->cg1ColorCode, 4);
    QSqlQuery q = PopRS(QStringLiteral("SELECT JDate, length(JEntry) FROM tblJournal ORDER BY JID"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("1898-02-03"));
    QCOMPARE(q.value(1).toInt(), 30002);
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("2040-01-02"));
    QSqlQuery e = PopRS(QStringLiteral("SELECT expamount FROM tblExpenses"));
    QVERIFY(e.next());
    QCOMPARE(e.value(0).toLongLong(), 123456);
    QSqlQuery k = PopRS(QStringLiteral("SELECT FullName, scheduleinfo FROM tblChildInfo"));
    QVERIFY(k.next());
    QCOMPARE(k.value(0).toString(), QStringLiteral("O\u00a4Neil"));
    QCOMPARE(k.value(1).toString(), QString());
    QSqlQuery t = PopRS(QStringLiteral("SELECT completed, Priority FROM tblToDoList"));
    QVERIFY(t.next());
    QCOMPARE(t.value(0).toInt(), 1);
    QCOMPARE(t.value(1).toString(), QStringLiteral("2 - Medium"));
    // The alarm keeps its date and time to the second. The two flags come back as 1 and 0, and the
    // notes text is kept.
    QSqlQuery ev = PopRS(QStringLiteral("SELECT AlarmDateTime, AlarmYN, publicevent, EventNotes FROM tblEvents"));
    QVERIFY(ev.next());
    QCOMPARE(ev.value(0).toString(), QStringLiteral("2003-12-13 07:52:33"));
    QCOMPARE(ev.value(1).toInt(), 1);
    QCOMPARE(ev.value(2).toInt(), 0);
    QCOMPARE(ev.value(3).toString(), QStringLiteral("Notes"));
}

void TestImportWizard::fileWithoutCaregiversImportsTheRest()
{
    TestEnv env;
    // Cleared first, so the last check shows that this import leaves the flag false.
    DataChanged = false;
    JetFile jet;
    // The caregivers table is empty, so the Mum schedule row has no caregiver to match.
    jet.addTable(KV1Caregivers({}));
    jet.addTable(KV1Schedule({{QStringLiteral("Mum"), QDate(2003, 6, 1)}}));
    JetTable notes = KV1NotesTable();
    notes.rows << QVariantList{QStringLiteral("First day at school"), QDate(2003, 9, 1)};
    jet.addTable(notes);
    JetTable todo = KV1ToDoTable();
    todo.rows << QVariantList{QStringLiteral("Call"), QVariant(), QStringLiteral("2 - Medium"), false, QVariant()};
    jet.addTable(todo);
    // The remaining tables are empty, but they exist, so every chosen kind finds its table and no
    // error is raised.
    for (const JetTable& t : {KV1EventsTable(), KV1ExpensesTable(), KV1ChildInfoTable(), KV1AddressBookTable()})
        jet.addTable(t);
    const QString file = env.path(QStringLiteral("KVB.kvb"));
    QVERIFY(jet.write(file));

    // Every kind ticked, as page 5 has them.
    ModalScript script;
    EveryPageAsProposed(script, file);
    RunImportWizard(nullptr);
    QCOMPARE(script.shown.last(), QStringLiteral("frmImport7"));
    QVERIFY2(env.prompter.messageTexts().isEmpty(), qPrintable(env.prompter.messageTexts().join('\n')));
    QCOMPARE(ImportChoices, QStringLiteral("1111111"));
    QCOMPARE(RowCount("tblJournal"), 1);
    QCOMPARE(RowCount("tblToDoList"), 1);
    // The schedule kind changed nothing.
    QCOMPARE(RowCount("tblCGSchedule"), 0);
    QCOMPARE(FirstCaregiverPair()->cg1Name, QStringLiteral("Caregiver 1"));
    QVERIFY(!DataChanged);
}

// One row per damaged or missing source. Each must end in one error and no writes.
void TestImportWizard::badFilesWriteNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("not a Jet file") << "text";
    QTest::newRow("0 bytes") << "empty";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("truncated") << "truncated";
    QTest::newRow("missing table") << "notable";
    QTest::newRow("random bytes with a Jet header") << "random";
    QTest::newRow("no file at all") << "none";
}

void TestImportWizard::badFilesWriteNothing()
{
    QFETCH(QString, kind);
    TestEnv env;
    JetFile jet;
    // The good file is built only as the source of bytes for the truncated and random rows. Its
    // 300 notes of 200 characters give those rows a sizeable file to cut into.
    jet.addTable(KV1Caregivers({{QStringLiteral("Mum"), 4}, {QStringLiteral("Dad"), 5}}));
    jet.addTable(KV1Schedule({{QStringLiteral("Mum"), QDate(2003, 6, 1)}}));
    JetTable notes = KV1NotesTable();
    for (int i = 0; i < 300; ++i) notes.rows << QVariantList{QString(200, QLatin1Char('n')), QDate(2003, 1, 1)};
    jet.addTable(notes);
    const QByteArray good = jet.build();
    // The quotes and the apostrophe test that the error path copes with an odd file name.
    const QString path = env.path(QStringLiteral("a \"bad\" file's name.kvb"));
    QByteArray bytes;
    if (kind == QLatin1String("text")) bytes = QByteArray("not a database\n").repeated(500);
    // Keeps the first half of the good file's bytes.
    if (kind == QLatin1String("truncated")) bytes = good.left(good.size() / 2);
    if (kind == QLatin1String("random")) {
        // Keeps the first 4096 bytes of the good file, then appends 40 × 4096 = 163840 bytes from
        // a generator seeded with 5. Every run gets the same bytes.
        bytes = good.left(4096);
        QRandomGenerator rng(5);
        for (int i = 0; i < 40 * 4096; ++i) bytes.append(char(rng.bounded(256)));
    }
    // Builds a valid file that holds only the notes table, so the caregiver and schedule tables
    // are missing.
    if (kind == QLatin1String("notable")) {
        JetFile other;
        other.addTable(KV1NotesTable());
        bytes = other.build();
    }
    // "folder" puts a directory at the path, and "none" leaves the path empty. Every other kind is
    // written as a file; "empty" writes a 0-byte file, because bytes stays empty.
    if (kind == QLatin1String("folder")) {
        QDir(env.dir()).mkdir(QFileInfo(path).fileName());
    } else if (kind != QLatin1String("none")) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    KV1DataPath = path;
    // Asks for schedule and journal, the two kinds whose counts are checked below.
    ImportChoices = QStringLiteral("1010000");
    DataChanged = false;
    frmImport6 p;
    p.cmdNext->click();
    QVERIFY(!p.Answered());
    // Exactly one message appears, and it starts with the reader's error prefix. The details after
    // the prefix differ from kind to kind and are not checked.
    QCOMPARE(env.prompter.messageTexts().size(), 1);
    QVERIFY2(env.prompter.messageTexts()[0].startsWith(QStringLiteral("Error in PopKV1RS - ")),
             qPrintable(env.prompter.messageTexts()[0]));
    QCOMPARE(env.programEnd.calls, 0);
    // Neither kind wrote a row, the caregivers keep their default name and DataChanged stays
    // false.
    QCOMPARE(RowCount("tblCGSchedule") + RowCount("tblJournal"), 0);
    QCOMPARE(FirstCaregiverPair()->cg1Name, QStringLiteral("Caregiver 1"));
    QVERIFY(!DataChanged);
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestImportWizard)
#include "tst_importwizard.moc"

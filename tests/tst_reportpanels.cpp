// The reports from the main window: the Print Reports panels and the toolbars'
// print buttons run each report to the viewer.
#include "fakes.h"
#include "loadedmain.h"
#include "modalscript.h"

#include "calendar/Caregivers.h"
#include "core/db.h"
#include "core/frmSplash.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMain.h"
#include "reports/JournalReports.h"
#include "reports/ReportRun.h"
#include "reports/ReportWriter.h"
#include "reports/RtfWriter.h"
#include "reports/frmRTFViewer.h"
#include "widgets/HoverButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <algorithm>

using namespace kv;

namespace {

using Loaded = kv::test::LoadedMain;

// Runs one statement through WriteData under the "test" name, and fails the calling test if the
// write fails. A failed QVERIFY here returns only from this helper, so the caller goes on. The
// default empty list suits statements that have no placeholders.
void Exec(const QString& sql, const QVariantList& params = {})
{
    QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& wr) { wr.exec(sql, params); }));
}

// A modal step that notes what the viewer shows and closes it.
struct SeenViewer {
    QString caption;
    QString text;
    // The step captures this, so the SeenViewer must outlive every run of the script it was queued
    // on. Any dialog is closed as Rejected, and Rejected is also returned as the dialog's result.
    test::ModalScript::Step step()
    {
        return [this](QDialog& d) {
            auto* v = qobject_cast<frmRTFViewer*>(&d);
            if (v) {
                caption = v->windowTitle();
                // The text is taken from the viewer's document and not from the widget. The CSV
                // check below depends on this, since it compares exact CRLF line endings.
                text = DocumentToPlainText(*v->rtbReport->document());
            }
            d.done(QDialog::Rejected);
            return int(QDialog::Rejected);
        };
    }
};

} // namespace

// Each slot builds its own TestEnv before it loads the main window. Rows written with Exec
// beforehand are therefore what the window reads when it loads, while rows written after loading
// are read only when a report runs.
class TestReportPanels : public QObject {
    Q_OBJECT
private slots:
    void parentingTimeFromPanel();
    void parentingTimeRangeRefused();
    void journalOptionsGreyTheBoxes();
    void journalPanelRunsEachReport();
    void journalEmptyRangeLeavesPanel();
    void journalCancelShowsNothing();
    void journalCancelAnsweredNo();
    void lastPhaseTakesCancel_data();
    void lastPhaseTakesCancel();
    void lastPhaseFillsTheBar_data();
    void lastPhaseFillsTheBar();
    void viewerOpensOverTheMainWindow_data();
    void viewerOpensOverTheMainWindow();
    void advancedOpensTheSearch();
    void toDoPanel();
    void toDoToolbarFollowsTheScreen();
    void childInfoPanelAndToolbar();
    void addressBookPanel();
    void addressBookToolbar();
    void reportButtonTips();
};

// A single schedule row on 12/1, with a range from 12/1 to 12/2. The first click gives the plain
// report. Checking ckCSV then changes both the viewer's caption and the body, which becomes one
// CSV line per day in the range, including 12/2, which has no row.
void TestReportPanels::parentingTimeFromPanel()
{
    test::TestEnv env;
    Exec(QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES ('2026-12-01', 1, 96)"));
    Loaded l;
    // The script is made with no step queued. Each dialog must be matched by a then() before the
    // click that shows it, and every dialog shown is recorded in script.shown.
    test::ModalScript script;
    SeenViewer seen;
    script.then(seen.step());
    l.w.ccrpPTRepBegin->setDate(QDate(2026, 12, 1));
    l.w.ccrpPTRepEnd->setDate(QDate(2026, 12, 2));
    QTest::mouseClick(l.w.cmdPreviewPTRep, Qt::LeftButton);
    QCOMPARE(script.shown, QStringList{QStringLiteral("frmRTFViewer")});
    QCOMPARE(seen.caption, QStringLiteral("Kestrava 2 - Report Viewer"));
    QVERIFY(seen.text.contains(QStringLiteral("With Caregiver 1:         50.0%")));

    l.w.ckCSV->setChecked(true);
    script.then(seen.step());
    QTest::mouseClick(l.w.cmdPreviewPTRep, Qt::LeftButton);
    QCOMPARE(seen.caption, QStringLiteral("Kestrava 2 - Report Viewer (csv)"));
    QVERIFY(seen.text.endsWith(QStringLiteral("12/1/2026,24.0,0.0,0.0\r\n12/2/2026,0.0,0.0,24.0\r\n")));
    QCOMPARE(FormMessage, QString());
}

// A From date one day after the To date is refused with a prompt before any report runs, so no
// dialog is shown.
void TestReportPanels::parentingTimeRangeRefused()
{
    test::TestEnv env;
    Loaded l;
    test::ModalScript script;
    l.w.ccrpPTRepBegin->setDate(QDate(2026, 12, 3));
    l.w.ccrpPTRepEnd->setDate(QDate(2026, 12, 2));
    QTest::mouseClick(l.w.cmdPreviewPTRep, Qt::LeftButton);
    QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("\"From\" date must fall before \"To\" date.")});
    QVERIFY(script.shown.isEmpty());
}

namespace {

// There are forty entries over twenty days, since i % 20 gives two entries on each day from 11/20
// to 12/9. There is one expense on 12/1 and one trip on 12/2, and all of them fall inside the
// ranges that the journal tests choose.
void JournalFixture()
{
    for (int i = 0; i < 40; ++i)
        Exec(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, 'General', ?)"),
             {DbDate(QDate(2026, 11, 20).addDays(i % 20)), QStringLiteral("Entry %1").arg(i)});
    Exec(QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES ('2026-12-01', 'Lunch', 50000)"));
    Exec(QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) VALUES ('2026-12-02', 'Trip', 12.5)"));
}

// This is the idle look of the journal panel: every filter option, both include boxes and Preview
// are visible, and the progress frame is hidden. Tests call it after a run, a refusal or a cancel
// to show the panel was put back.
bool PanelAsAtRest(const frmMain& w)
{
    for (const QRadioButton* o : w.optJournalPrintFilter)
        if (o->isHidden()) return false;
    return !w.ckIncExp->isHidden() && !w.ckIncMiles->isHidden() && !w.cmdPreviewJournalRep->isHidden() &&
           w.framePB->isHidden();
}

} // namespace

// Option 1 greys out both include boxes and option 2 greys out the expenses box. Returning to
// option 0 enables them again, and their checked states survive, so the miles box stays unchecked
// as it was set before the switch.
void TestReportPanels::journalOptionsGreyTheBoxes()
{
    test::TestEnv env;
    Loaded l;
    QVERIFY(l.w.optJournalPrintFilter[0]->isChecked());
    QVERIFY(l.w.ckIncExp->isChecked() && l.w.ckIncMiles->isChecked());
    l.w.ckIncMiles->setChecked(false);
    l.w.optJournalPrintFilter[1]->setChecked(true);
    QVERIFY(!l.w.ckIncExp->isEnabled() && !l.w.ckIncMiles->isEnabled());
    l.w.optJournalPrintFilter[2]->setChecked(true);
    QVERIFY(!l.w.ckIncExp->isEnabled());
    l.w.optJournalPrintFilter[0]->setChecked(true);
    QVERIFY(l.w.ckIncExp->isEnabled() && l.w.ckIncMiles->isEnabled());
    QVERIFY(l.w.ckIncExp->isChecked() && !l.w.ckIncMiles->isChecked());
}

// One viewer is shown for each filter option, and the title of the report follows the chosen
// option. A refused range adds no viewer, so the count stays at three.
void TestReportPanels::journalPanelRunsEachReport()
{
    test::TestEnv env;
    JournalFixture();
    Loaded l;
    test::ModalScript script;
    SeenViewer seen;
    l.w.ccrpDtpBegReport->setDate(QDate(2026, 11, 1));
    l.w.ccrpDtpEndReport->setDate(QDate(2026, 12, 31));
    script.then(seen.step());
    QTest::mouseClick(l.w.cmdPreviewJournalRep, Qt::LeftButton);
    QVERIFY(seen.text.startsWith(QStringLiteral("Custody Journal Report\r\n11/1/2026 - 12/31/2026\r\n")));
    QVERIFY(seen.text.contains(QLatin1String("Expenses for 12/1/2026")));
    QVERIFY(seen.text.contains(QLatin1String("Mileage for 12/2/2026")));
    QVERIFY(PanelAsAtRest(l.w));

    l.w.optJournalPrintFilter[1]->setChecked(true);
    script.then(seen.step());
    QTest::mouseClick(l.w.cmdPreviewJournalRep, Qt::LeftButton);
    QVERIFY(seen.text.startsWith(QStringLiteral("Kestrava Expense Report\r\n11/1/2026 - 12/31/2026\r\n")));

    l.w.optJournalPrintFilter[2]->setChecked(true);
    script.then(seen.step());
    QTest::mouseClick(l.w.cmdPreviewJournalRep, Qt::LeftButton);
    QVERIFY(seen.text.startsWith(QStringLiteral("Kestrava Mileage Report\r\n")));
    QCOMPARE(script.shown.size(), 3);
    QVERIFY(PanelAsAtRest(l.w));

    // From after To: the message and nothing else; equal dates pass.
    l.w.ccrpDtpBegReport->setDate(QDate(2027, 1, 1));
    QTest::mouseClick(l.w.cmdPreviewJournalRep, Qt::LeftButton);
    QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("\"From\" date must fall before \"To\" date.")});
    QCOMPARE(script.shown.size(), 3);
}

// With an empty database the panel's own default dates find nothing. The message is shown, no
// viewer opens and the panel is at rest again.
void TestReportPanels::journalEmptyRangeLeavesPanel()
{
    test::TestEnv env;
    Loaded l;
    test::ModalScript script;
    QTest::mouseClick(l.w.cmdPreviewJournalRep, Qt::LeftButton);
    QCOMPARE(env.prompter.messageTexts(),
             QStringList{QStringLiteral(
                 "There are no journal entries, expenses, or mileage entries in the selected date range.")});
    QVERIFY(script.shown.isEmpty());
    QVERIFY(PanelAsAtRest(l.w));
}

// Only the begin date is set here, and the panel's default end date covers the fixture's rows. The
// second click below shows that this range does yield a report.
void TestReportPanels::journalCancelShowsNothing()
{
    test::TestEnv env;
    JournalFixture();
    Loaded l;
    test::ModalScript script;
    l.w.ccrpDtpBegReport->setDate(QDate(2026, 11, 1));
    bool panelShown = false;
    QString barCaption;
    // The Cancel button is pressed while the report yields.
    QTimer::singleShot(0, &l.w, [&] {
        panelShown = !l.w.framePB->isHidden() && l.w.cmdPreviewJournalRep->isHidden();
        barCaption = l.w.pbReport->isTextVisible() ? l.w.pbReport->text() : QString();
        l.w.cmdCancelReport->click();
    });
    // Answers are queued before the click and used in order. This Yes answers "Cancel Report?".
    env.prompter.answers.push_back(MsgAnswer::Yes);
    QTest::mouseClick(l.w.cmdPreviewJournalRep, Qt::LeftButton);
    QVERIFY(panelShown);
    QCOMPARE(barCaption, QStringLiteral("Creating Report..."));
    QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("Cancel Report?")});
    QVERIFY(script.shown.isEmpty());
    // The cancel flag is checked as cleared after the run. The next click then proves that a
    // report after a cancel reaches the viewer.
    QVERIFY(!CancelReport);
    QVERIFY(PanelAsAtRest(l.w));
    // The next report runs from a clean start.
    script.then(test::ModalScript::Close());
    QTest::mouseClick(l.w.cmdPreviewJournalRep, Qt::LeftButton);
    QCOMPARE(script.shown, QStringList{QStringLiteral("frmRTFViewer")});
}

// The answer No lets the report go on after Cancel is clicked. The viewer opens anyway and is
// closed by the queued Close step, and the panel is restored afterwards.
void TestReportPanels::journalCancelAnsweredNo()
{
    test::TestEnv env;
    JournalFixture();
    Loaded l;
    test::ModalScript script;
    script.then(test::ModalScript::Close());
    l.w.ccrpDtpBegReport->setDate(QDate(2026, 11, 1));
    QTimer::singleShot(0, &l.w, [&] { l.w.cmdCancelReport->click(); });
    env.prompter.answers.push_back(MsgAnswer::No);
    QTest::mouseClick(l.w.cmdPreviewJournalRep, Qt::LeftButton);
    QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("Cancel Report?")});
    QCOMPARE(script.shown, QStringList{QStringLiteral("frmRTFViewer")});
    QVERIFY(PanelAsAtRest(l.w));
}

namespace {

// Thousands of days, each with two entries, an expense and a trip: enough pieces
// that making the viewer's document takes many of a report's yields.
constexpr int LongDays = 3000;
const QDate LongFirst(2010, 1, 1);
// Both ends of the range are included, so LongFirst to LongLast covers exactly LongDays days.
const QDate LongLast = LongFirst.addDays(LongDays - 1);

// All rows are written in one WriteData call, four rows per day, which makes 12000 rows over the
// 3000 days. If any statement fails, the single QVERIFY fails.
void LongFixture()
{
    QVERIFY(WriteData(QStringLiteral("test"), [](Writer& wr) {
        for (int d = 0; d < LongDays; ++d) {
            const QVariant day = DbDate(LongFirst.addDays(d));
            for (int k = 0; k < 2; ++k)
                wr.exec(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, 'General', ?)"),
                        {day, QStringLiteral("Entry %1 of day %2").arg(k).arg(d)});
            wr.exec(QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) "
                                   "VALUES (?, 'Lunch', 50000)"),
                    {day});
            wr.exec(QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) "
                                   "VALUES (?, 'Trip', 12.5)"),
                    {day});
        }
    }));
}

// The main window in Print Reports over the long range, with the given report
// chosen; the dialogs of its first activation are forgotten.
struct LongReportPanel {
    // The script is declared before l, so it exists before the window loads and can see dialogs
    // raised during loading and ShowIn. It is also destroyed after the window.
    test::ModalScript script;
    Loaded l;
    int pieces = 0; // of the finished report: once the writer holds them all, its last phase runs

    // kind is the index of the filter option: 0 is the journal, 1 the expenses and 2 the mileage,
    // matching the chain of choices below. The report is built once directly, with its own
    // ReportRun, to learn its finished size.
    explicit LongReportPanel(int kind)
    {
        l.ShowIn(frmMain::ModePrintReports);
        script.shown.clear();
        l.w.optJournalPrintFilter[kind]->setChecked(true);
        l.w.ccrpDtpBegReport->setDate(LongFirst);
        l.w.ccrpDtpEndReport->setDate(LongLast);
        ReportRun run;
        JournalReportOptions o;
        // Both include boxes are on, as the panel has them by default, so this build should match
        // what the panel produces.
        o.IncludeExpenses = o.IncludeMiles = true;
        o.MyBeginDate = LongFirst;
        o.MyEndDate = LongLast;
        const ReportOutcome built = kind == 0   ? BuildJournalReport(o, run, nullptr)
                                    : kind == 1 ? BuildExpenseReport(LongFirst, LongLast, run, nullptr)
                                                : BuildMileageReport(LongFirst, LongLast, run, nullptr);
        // The count is read from the shared writer after the build. It is the number the panel's
        // own run reaches when it enters its last phase.
        if (built == ReportOutcome::Built) pieces = Splatter().PieceCount();
    }
    // This compares the writer's current count with the count of the finished report. During a
    // panel run it turns true once every piece is written.
    bool LastPhase() const { return Splatter().PieceCount() == pieces; }

    // Runs the journal report and clicks Cancel once, the first time the report
    // lets events run with its bar showing and also when() holds; true when it did.
    bool CancelWhileRunning(const std::function<bool()>& when = [] { return true; })
    {
        bool clicked = false;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            if (clicked || l.w.framePB->isHidden() || !when()) return;
            clicked = true;
            // The click raises "Cancel Report?" through the prompter, which is answered from the
            // test's queued answers.
            QTest::mouseClick(l.w.cmdCancelReport, Qt::LeftButton);
        });
        sampler.start(0);
        QTest::mouseClick(l.w.cmdPreviewJournalRep, Qt::LeftButton);
        // The sampler stops once the report is over, so later event processing cannot click Cancel
        // a second time.
        sampler.stop();
        return clicked;
    }
};

// These are the data rows shared by both data-driven tests. The value of each row is an index into
// optJournalPrintFilter.
void AddKinds()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("journal report") << 0;
    QTest::newRow("expense report") << 1;
    QTest::newRow("mileage report") << 2;
}

} // namespace

void TestReportPanels::lastPhaseTakesCancel_data()
{
    AddKinds();
}

// Cancel is taken only in the last phase. The report must still stop with no viewer, clear the
// flag and restore the panel.
void TestReportPanels::lastPhaseTakesCancel()
{
    QFETCH(int, kind);
    test::TestEnv env;
    LongFixture();
    LongReportPanel p(kind);
    // This confirms the direct build succeeded and was large. If it was not Built, pieces stays 0
    // and the test fails here.
    QVERIFY(p.pieces > 20000);

    // Once every piece is written, Cancel is clicked whenever the report lets events run.
    env.prompter.answers.push_back(MsgAnswer::Yes);
    QVERIFY(p.CancelWhileRunning([&p] { return p.LastPhase(); }));
    QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("Cancel Report?")});
    QVERIFY(p.script.shown.isEmpty()); // no viewer
    QVERIFY(!CancelReport);
    QVERIFY(PanelAsAtRest(p.l.w));
}

void TestReportPanels::lastPhaseFillsTheBar_data()
{
    AddKinds();
}

// The progress bar's value is sampled at each yield during the run and split by whether the writer
// has reached its last phase.
void TestReportPanels::lastPhaseFillsTheBar()
{
    QFETCH(int, kind);
    test::TestEnv env;
    LongFixture();
    LongReportPanel p(kind);
    SeenViewer seen;
    p.script.then(seen.step());

    // The bar as the window shows it whenever the report lets events run.
    QList<int> building, lastPhase;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (p.l.w.framePB->isHidden()) return;
        (p.LastPhase() ? lastPhase : building) << p.l.w.pbReport->value();
    });
    sampler.start(0);
    QTest::mouseClick(p.l.w.cmdPreviewJournalRep, Qt::LeftButton);
    sampler.stop();

    QCOMPARE(p.script.shown, QStringList{QStringLiteral("frmRTFViewer")});
    // The window went on taking events while the viewer's document was made, and
    // the bar moved on meanwhile, full only when the viewer opened.
    QVERIFY2(lastPhase.size() >= 2, qPrintable(QString::number(lastPhase.size())));
    QVERIFY(lastPhase.last() > lastPhase.first());
    // The building samples are all taken before the last phase's samples, so joining the two lists
    // keeps their time order. is_sorted then shows the bar never moved back.
    const QList<int> all = building + lastPhase;
    QVERIFY(std::is_sorted(all.begin(), all.end()));
    // The bar reaches its maximum only when the viewer opens, so no sample taken while the bar was
    // showing equals it.
    QVERIFY2(all.last() < p.l.w.pbReport->maximum(), qPrintable(QString::number(all.last())));
    // The viewer shows the whole report, as the box holds it.
    QCOMPARE(seen.text, DocumentToPlainText(*Splatter().Box()));
    QVERIFY(PanelAsAtRest(p.l.w));
}

namespace {

// Answers as the scripted prompter does and, as a real message box closing does,
// leaves no window active: the window manager hands activation back later.
class DeactivatingPrompter final : public Prompter {
public:
    explicit DeactivatingPrompter(Prompter& inner) : inner_(inner) {}
    MsgAnswer message(const QString& title, const QString& text, MsgButtons buttons, MsgIcon icon) override
    {
        const MsgAnswer a = inner_.message(title, text, buttons, icon);
        QApplication::setActiveWindow(nullptr);
        return a;
    }
    std::optional<QString> input(const QString& title, const QString& prompt, const QString& def) override
    {
        return inner_.input(title, prompt, def);
    }
    QString openFile(const QString& title, const QString& folder, const QString& filter) override
    {
        return inner_.openFile(title, folder, filter);
    }
    QString saveFile(const QString& title, const QString& proposedPath, const QString& filter) override
    {
        return inner_.saveFile(title, proposedPath, filter);
    }

private:
    Prompter& inner_;
};

// Where the viewer was to open, and what was active as it did.
struct ViewerPlace {
    QRect geometry;
    bool anyWindowActive = true;
    test::ModalScript::Step step()
    {
        return [this](QDialog& d) {
            geometry = d.geometry();
            anyWindowActive = QApplication::activeWindow() != nullptr;
            d.done(QDialog::Rejected);
            return int(QDialog::Rejected);
        };
    }
};

} // namespace

// The three cases are: the main window is active, no window is active, and the activation is lost
// after a message box answered No.
void TestReportPanels::viewerOpensOverTheMainWindow_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("main window active") << "active";
    QTest::newRow("no window active") << "none";
    QTest::newRow("after a No to Cancel Report?") << "no to cancel";
}

// The viewer opens over the main window, 150 twips right of and 480 below its
// corner, at the same size whichever window is active as it opens.
void TestReportPanels::viewerOpensOverTheMainWindow()
{
    QFETCH(QString, when);
    test::TestEnv env;
    LongFixture();
    LongReportPanel p(0);
    QWidget& main = p.l.w;
    // The test waits until the main window is active, so the first run below is the usual case.
    QVERIFY(QTest::qWaitForWindowActive(&main));
    // pos() is the top-left of the frame, and the expected corner is offset from it by the
    // converted distances.
    const QPoint corner = main.pos() + QPoint(TwipsToPixels(150), TwipsToPixels(480));
    // This is the smallest size the test accepts for the viewer, in pixels converted from twips.
    const QSize smallest(TwipsToPixels(10005), TwipsToPixels(9000));

    // As it opens with the main window active.
    ViewerPlace usual;
    p.script.then(usual.step());
    // The parenting time report is used for the comparison runs. The long journal data matters
    // only to the case that cancels.
    QTest::mouseClick(p.l.w.cmdPreviewPTRep, Qt::LeftButton);
    QCOMPARE(p.script.shown, QStringList{QStringLiteral("frmRTFViewer")});
    QVERIFY(usual.anyWindowActive);
    QCOMPARE(usual.geometry.topLeft(), corner);
    QVERIFY(usual.geometry.width() >= smallest.width() && usual.geometry.height() >= smallest.height());
    // The viewer's corner must fall inside the main window's frame, so the viewer opens over that
    // window.
    QVERIFY(main.frameGeometry().contains(usual.geometry.topLeft()));
    // The active case ends after one viewer. The other cases need a second viewer to compare
    // against.
    if (when == QLatin1String("active")) return;

    ViewerPlace place;
    p.script.then(place.step());
    // This wraps the scripted prompter, so queued answers and recorded messages still work while
    // each message box leaves no window active.
    DeactivatingPrompter deactivating(env.prompter);
    Prompter* const scripted = services().prompter;
    services().prompter = &deactivating;
    // The scope guard puts the scripted prompter back on every exit from the test, including a
    // failed check returning early.
    const auto back = qScopeGuard([scripted] { services().prompter = scripted; });
    if (when == QLatin1String("none")) {
        // Activation is cleared before the click, so the viewer opens with no window active.
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!QApplication::activeWindow());
        QTest::mouseClick(p.l.w.cmdPreviewPTRep, Qt::LeftButton);
    } else {
        // Cancel is clicked as the report runs, and answered No.
        env.prompter.answers.push_back(MsgAnswer::No);
        // Cancel is clicked at the first yield and answered No. The report goes on, and the
        // message leaves no window active.
        QVERIFY(p.CancelWhileRunning());
        QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("Cancel Report?")});
    }
    QCOMPARE(p.script.shown, (QStringList{QStringLiteral("frmRTFViewer"), QStringLiteral("frmRTFViewer")}));
    QVERIFY(!place.anyWindowActive);
    // The geometry must be identical to the first run's, so the viewer's placement does not depend
    // on which window is active.
    QCOMPARE(place.geometry, usual.geometry);
}

// The Advanced button passes its work to the search button through one click of that button. The
// only dialog that follows is the search's criteria dialog.
void TestReportPanels::advancedOpensTheSearch()
{
    test::TestEnv env;
    Loaded l;
    test::ModalScript script; // the search's criteria dialog closes at once
    QSignalSpy spy(l.w.cmdJSearch, &QPushButton::clicked);
    QTest::mouseClick(l.w.cmdAdvancedJournalReport, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(script.shown, QStringList{QStringLiteral("frmCriteria")});
}

// Clearing the second box leaves neither box checked. The click is refused, and the sort box now
// shows a name in place of its prompt.
void TestReportPanels::toDoPanel()
{
    test::TestEnv env;
    Exec(QStringLiteral("INSERT INTO tblToDoList (Name, completed) VALUES ('Open one', 0), ('Done one', 1)"));
    Loaded l;
    test::ModalScript script;
    SeenViewer seen;
    l.w.ckToDoPrintFilter[1]->setChecked(false);
    QTest::mouseClick(l.w.cmdPreviewToDoRep, Qt::LeftButton);
    QCOMPARE(env.prompter.messageTexts(),
             QStringList{QStringLiteral(
                 "Select whether to print completed to-do items, incomplete to-do items, or both.")});
    QCOMPARE(l.w.cboToDoSort->currentText(), QStringLiteral("Item Name")); // "[Sort By]" became the name
    QVERIFY(script.shown.isEmpty());
    // With only the first box checked, the report holds the completed item and not the open one.
    l.w.ckToDoPrintFilter[0]->setChecked(true);
    script.then(seen.step());
    QTest::mouseClick(l.w.cmdPreviewToDoRep, Qt::LeftButton);
    QVERIFY(seen.text.contains(QLatin1String("Done one")));
    QVERIFY(!seen.text.contains(QLatin1String("Open one")));
}

// The sort settings are saved before loading, so the screen starts with them. The toolbar report
// follows the screen's filter and sort: with Show Completed chosen it lists a before b and leaves
// out the open item.
void TestReportPanels::toDoToolbarFollowsTheScreen()
{
    test::TestEnv env;
    Exec(QStringLiteral("INSERT INTO tblToDoList (Name, duedate, completed) VALUES "
                        "('b', '2026-01-01', 1), ('a', '2026-01-02', 1), ('open', '2026-01-01', 0)"));
    SaveIntSetting(QStringLiteral("SortToDoBy"), 2); // the Notes column, descending
    SaveBoolSetting(QStringLiteral("SortToDoAscendingTF"), false);
    Loaded l;
    test::ModalScript script;
    SeenViewer seen;
    l.w.cboTodoFilter->setCurrentIndex(l.w.cboTodoFilter->findText(QStringLiteral("Show Completed")));
    script.then(seen.step());
    QTest::mouseClick(l.w.cmdPrintToDo, Qt::LeftButton);
    QVERIFY(seen.text.contains(QStringLiteral("\u2612 a\r\n\tDue 1/2/2026\r\n\r\n\u2612 b")));
    QVERIFY(!seen.text.contains(QLatin1String("open")));
}

void TestReportPanels::childInfoPanelAndToolbar()
{
    test::TestEnv env;
    Exec(QStringLiteral("INSERT INTO tblChildInfo (FullName, geninfo) VALUES (?, 'Likes trains')"),
         {QStringLiteral("Sam \u00A4Sammy\u00A4 Lee")});
    Loaded l;
    test::ModalScript script;
    l.w.cmdMode_Click(frmMain::ModePrintReports);
    QTest::mouseClick(l.w.cmdPreviewChildInfoRep, Qt::LeftButton);
    QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("Select a child to print info on.")});
    QVERIFY(script.shown.isEmpty());

    SeenViewer fromPanel;
    script.then(fromPanel.step());
    QCOMPARE(l.w.lstPrintChildInfo->count(), 1);
    QListWidgetItem* item = l.w.lstPrintChildInfo->item(0);
    l.w.lstPrintChildInfo->setCurrentItem(item);
    // The signal is emitted directly after the item is made current, so the panel prints the
    // selected child without any mouse event.
    emit l.w.lstPrintChildInfo->itemDoubleClicked(item);
    QVERIFY(fromPanel.text.contains(QStringLiteral("(Sam \u00A4Sammy\u00A4 Lee)\r\n")));

    // The Child Info screen's button prints the child of the chosen tab: the same report.
    SeenViewer fromTab;
    script.then(fromTab.step());
    l.w.cmdMode_Click(frmMain::ModeChildInfo);
    QTest::mouseClick(l.w.cmdPrintChildInfo, Qt::LeftButton);
    // The report from the Child Info tab's button must be word for word the same as the report
    // from the panel.
    QCOMPARE(fromTab.text, fromPanel.text);
    QCOMPARE(script.shown.size(), 2);
}

// The quote in the SQL is doubled, so the name is stored as O'Brien, Jr. The detail report sorts
// by last name, so Adams comes first.
void TestReportPanels::addressBookPanel()
{
    test::TestEnv env;
    Exec(QStringLiteral("INSERT INTO tblAddressBook (lastname, firstname, email) VALUES "
                        "('O''Brien, Jr.', 'Pat', 'pat@example.com'), ('Adams', 'Zoe', 'z@example.com')"));
    Loaded l;
    test::ModalScript script;
    SeenViewer seen;
    l.w.cmdMode_Click(frmMain::ModePrintReports);
    script.then(seen.step());
    QTest::mouseClick(l.w.cmdPreviewAddressBookRep, Qt::LeftButton);
    QCOMPARE(l.w.cboDetailSort->currentText(), QStringLiteral("Last Name"));
    QVERIFY(seen.text.startsWith(QStringLiteral("Address Book\r\nDetail Report\r\n")));
    QVERIFY(seen.text.indexOf(QLatin1String("Adams")) < seen.text.indexOf(QLatin1String("O'Brien")));

    // Option 1 disables the detail sort and resets it to index 0. Sorting the table by email puts
    // pat@ before z@, so O'Brien now comes first.
    l.w.optAddressBookPrintFilter[1]->setChecked(true);
    QVERIFY(!l.w.cboDetailSort->isEnabled());
    QCOMPARE(l.w.cboDetailSort->currentIndex(), 0);
    l.w.cboTableSort->setCurrentIndex(l.w.cboTableSort->findText(QStringLiteral("Email Address")));
    script.then(seen.step());
    QTest::mouseClick(l.w.cmdPreviewAddressBookRep, Qt::LeftButton);
    QVERIFY(seen.text.startsWith(QStringLiteral("Address Book\r\nPhone/E-mail List\r\n")));
    QVERIFY(seen.text.indexOf(QLatin1String("O'Brien")) < seen.text.indexOf(QLatin1String("Adams")));

    // The single-contact option refuses to run until a person is chosen. Index 0 is not a person,
    // which is why the check is that pat is greater than 0.
    l.w.optAddressBookPrintFilter[2]->setChecked(true);
    QTest::mouseClick(l.w.cmdPreviewAddressBookRep, Qt::LeftButton);
    QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("Choose a person to print.")});
    const int pat = l.w.cboPrintAddress->findText(QStringLiteral("O'Brien, Jr., Pat"));
    QVERIFY(pat > 0);
    l.w.cboPrintAddress->setCurrentIndex(pat);
    script.then(seen.step());
    QTest::mouseClick(l.w.cmdPreviewAddressBookRep, Qt::LeftButton);
    QVERIFY(seen.text.startsWith(QStringLiteral("Address Book Contact\r\nO'Brien, Jr., Pat \r\n")));
    // Three viewers are shown in total: the refusal between the runs adds none.
    QCOMPARE(script.shown.size(), 3);
}

// The saved setting sorts the list by first name, so Al Brown comes before Zed Adams. After the
// rows are deleted, the same button is refused with a message, because the data is read again at
// click time.
void TestReportPanels::addressBookToolbar()
{
    test::TestEnv env;
    Exec(QStringLiteral("INSERT INTO tblAddressBook (lastname, firstname) VALUES ('Brown', 'Al'), ('Adams', 'Zed')"));
    SaveIntSetting(QStringLiteral("SortAddressBookBy"), 2); // by first name
    Loaded l;
    test::ModalScript script;
    SeenViewer seen;
    script.then(seen.step());
    QTest::mouseClick(l.w.cmdPrintAddressList, Qt::LeftButton);
    QVERIFY(seen.text.startsWith(QStringLiteral("Address Book\r\nPhone/E-mail List\r\n")));
    QVERIFY(seen.text.indexOf(QLatin1String("Brown")) < seen.text.indexOf(QLatin1String("Adams")));
    // An empty address book: the message, no viewer.
    Exec(QStringLiteral("DELETE FROM tblAddressBook"));
    QTest::mouseClick(l.w.cmdPrintAddressList, Qt::LeftButton);
    QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("No Data to Display")});
    QCOMPARE(script.shown.size(), 1);
}

void TestReportPanels::reportButtonTips()
{
    test::TestEnv env;
    Loaded l;
    const QList<std::pair<QPushButton*, QString>> tips = {
        {l.w.cmdPrint, QStringLiteral("Print the current month's calendar")},
        {l.w.cmdPrintCalendarRep, QStringLiteral("Print the calendar")},
        {l.w.cmdPrintWhichMonth, QStringLiteral("Select a month to print")},
        {l.w.cmdPrintWhichYear, QStringLiteral("Select a year to print")},
        {l.w.cmdPreviewPTRep, QStringLiteral("Preview/print parenting time reports")},
        {l.w.cmdPrintAddressList, QStringLiteral("Print quick address book list")},
        {l.w.cmdPreviewAddressBookRep, QStringLiteral("Preview/print address book reports")},
        {l.w.cmdPreviewToDoRep, QStringLiteral("Preview/print to-do list reports")},
        {l.w.cmdPreviewChildInfoRep, QStringLiteral("Preview/print child info reports")},
    };
    for (const auto& [button, tip] : tips) QCOMPARE(button->toolTip(), tip);

    // With tips switched off the load blanks them.
    ShowToolTips = false;
    Loaded quiet;
    ShowToolTips = true;
    QVERIFY(quiet.w.cmdPrint->toolTip().isEmpty());
    QVERIFY(quiet.w.cmdPreviewPTRep->toolTip().isEmpty());
}

// This creates the application and runs each slot in turn. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestReportPanels)
#include "tst_reportpanels.moc"

// Printing the month calendar: the title, the tip, the borrowed filters and the
// month on screen afterwards, the printed page and the week-row heights.
#include "fakes.h"
#include "requires.h"
#include "loadedmain.h"
#include "modalscript.h"

#include "calendar/Calendar.h"
#include "core/frmSplash.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMain.h"
#include "reports/CalendarPrint.h"
#include "widgets/HoverButton.h"
#include "widgets/MonthView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <QtTest>

using namespace kv;

namespace {

struct Loaded : kv::test::LoadedMain {
    Loaded()
    {
        // September 2024 shows five weeks.
        ShownMonth = 9;
        ShownYear = 2024;
        SetCalendarMonth(9, 2024);
        // The 12th is compared again after each print, so a print that moves the selection to the
        // printed month, or to its first day, fails.
        w.ctCal->SetSelectedDate(QDate(2024, 9, 12));
    }
};

// Runs pdftotext with -layout and "-" as the output file, so the text comes back on standard
// output. It waits at most 30 seconds; if the tool fails or times out, the result is whatever was
// read, so the contains checks fail and show that text.
QString PdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the settings CalFilter0 to CalFilter6 in index order, so that a test can compare all seven
// filter values in one QCOMPARE.
QStringList Filters()
{
    QStringList out;
    for (int k = 0; k < 7; ++k) out << GetSetting(QStringLiteral("CalFilter%1").arg(k));
    return out;
}

} // namespace

class TestCalendarPrint : public QObject {
    Q_OBJECT
private slots:
    // What the checks below lean on, named by package when it is missing.
    void initTestCase()
    {
        // PdfText needs pdftotext, and without it the printed-page checks could not read the PDF.
        KV_REQUIRE_TOOL("pdftotext", "poppler-utils");
    }
    void rowHeights_data();
    void rowHeights();
    void monthNames();
    void printsShownMonth();
    void panelPrintBorrowsFilters();
    void cancelledPrintRestoresAll();
    void tipKeepsItsBoxHoweverClosed();
    void realPrintDialogSeam();
};

// Each row gives the first and last date of a month's grid, a flag and the expected row height.
// Every grid runs Sunday to Saturday: 1 September to 5 October 2024 is 35 days, five weeks.
void TestCalendarPrint::rowHeights_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<int>("flag");
    QTest::addColumn<float>("height");
    // September 2024 shows five weeks, February 2015 four, June 2024 six.
    QTest::newRow("five weeks, page 1") << QDate(2024, 9, 1) << QDate(2024, 10, 5) << 1 << 1000.0f / 6.5f;
    // The same five weeks with flag 0 expect 800 / 6.5, about 123.08, against 1000 / 6.5, about
    // 153.85, with flag 1.
    QTest::newRow("five weeks, other") << QDate(2024, 9, 1) << QDate(2024, 10, 5) << 0 << 800.0f / 6.5f;
    // 1 to 28 February 2015 is exactly 28 days, Sunday to Saturday, so the grid has four weeks and
    // no days from the months either side.
    QTest::newRow("four weeks") << QDate(2015, 2, 1) << QDate(2015, 2, 28) << 1 << 125.0f;
    // 26 May to 6 July 2024 is 42 days, six weeks; the expected 125 is 1000 / 8, the same as for
    // the four-week month.
    QTest::newRow("six weeks") << QDate(2024, 5, 26) << QDate(2024, 7, 6) << 1 << 125.0f;
    // Flag 2 with six weeks expects 100, that is 800 / 8.
    QTest::newRow("six weeks, other") << QDate(2024, 5, 26) << QDate(2024, 7, 6) << 2 << 100.0f;
}

void TestCalendarPrint::rowHeights()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(int, flag);
    QFETCH(float, height);
    // QCOMPARE on floats compares fuzzily, so the expected quotients need not match to the last
    // bit.
    QCOMPARE(PrintRowHeightFor(flag, first, last), height);
}

void TestCalendarPrint::monthNames()
{
    QCOMPARE(GetMonthName(1), QStringLiteral("January"));
    QCOMPARE(GetMonthName(12), QStringLiteral("December"));
    // 0 and 13 fall outside 1 to 12 and give an empty string rather than a neighbouring month.
    QCOMPARE(GetMonthName(0), QString());
    QCOMPARE(GetMonthName(13), QString());
}

void TestCalendarPrint::printsShownMonth()
{
    test::TestEnv env;
    // Saved before the window loads, so the print below finds the tip switched off.
    SaveSetting(QStringLiteral("DontShowCalPrintReminder"), QStringLiteral("1"));
    Loaded l;
    test::ModalScript script;
    // The one queued answer for the title prompt. Its "<b>" and "&" must reach the page as typed,
    // not as markup or a shortcut mark.
    env.prompter.inputs.push_back(QStringLiteral("Summer <b>& Co</b>"));
    QTest::mouseClick(l.w.cmdPrint, Qt::LeftButton);
    QCOMPARE(env.prompter.records.size(), 1);
    QCOMPARE(env.prompter.records[0].title, QStringLiteral("Calendar Title?"));
    QCOMPARE(env.prompter.records[0].text,
             QStringLiteral("Type what you want for the title of your printed calendar:"));
    // Built from the month and year that Loaded set, with the month's full name.
    QCOMPARE(env.prompter.records[0].defaultText, QStringLiteral("Kestrava - September 2024"));
    QVERIFY(script.shown.isEmpty()); // the tip is off
    // The fake printer counts how often its dialog was asked for: one click, one call.
    QCOMPARE(env.printer.dialogCalls, 1);
    // The same value as the "five weeks, page 1" row of rowHeights.
    QCOMPARE(l.w.ctCal->PrintRowHeight, double(1000.0f / 6.5f));
    QCOMPARE(l.w.ctCal->PrintFirstDate, QDate(2024, 9, 1));
    QCOMPARE(l.w.ctCal->PrintLastDate, QDate(2024, 10, 5));
    const QString text = PdfText(env.printer.outputPath);
    QVERIFY2(text.contains(QStringLiteral("Summer <b>& Co</b>")), qPrintable(text));
    // The day header "Sun" and the month's last day, 30, show that the grid itself was printed.
    QVERIFY(text.contains(QLatin1String("Sun")) && text.contains(QLatin1String("30")));
    QCOMPARE(l.w.ctCal->SelectedDate(), QDate(2024, 9, 12));

    // A cancelled title prompt still prints, with no title.
    env.printer.outputPath = env.path(QStringLiteral("untitled.pdf"));
    // No input is queued for this second prompt, so the prompt is cancelled and the print goes to
    // the new output path.
    QTest::mouseClick(l.w.cmdPrint, Qt::LeftButton);
    QVERIFY(QFile::exists(env.printer.outputPath));
    // The cancelled prompt leaves the calendar's title empty instead of keeping the first title.
    QVERIFY(l.w.ctCal->PrintTitle.isEmpty());
}

void TestCalendarPrint::panelPrintBorrowsFilters()
{
    test::TestEnv env;
    // The stored filters mix a plain 0, a number other than 1, a word, a blank and "1.0", and
    // filters 4 and 5 stay unset, so the check afterwards covers each way a value is read back.
    SaveSetting(QStringLiteral("CalFilter0"), QStringLiteral("0"));
    SaveSetting(QStringLiteral("CalFilter1"), QStringLiteral("7"));
    SaveSetting(QStringLiteral("CalFilter2"), QStringLiteral("abc"));
    SaveSetting(QStringLiteral("CalFilter3"), QString());
    SaveSetting(QStringLiteral("CalFilter6"), QStringLiteral("1.0"));
    Loaded l;
    test::ModalScript script;
    QStringList during;
    QDate shownDuring;
    // The tip opens right before the printer: note what the month view shows then.
    script.then([&](QDialog& d) {
        // Runs when the tip is shown, so what it records is the state set up for the print.
        during = Filters();
        shownDuring = l.w.ctCal->FirstShownDate();
        // Accepting the tip lets the print go on to the title prompt and the printer.
        d.done(QDialog::Accepted);
        return int(QDialog::Accepted);
    });
    l.w.cboRepMonth->setCurrentIndex(2);       // Mar
    // The year box starts at 1950, so index 74 is 2024.
    l.w.cboRepYear->setCurrentIndex(2024 - 1950);
    QCOMPARE(l.w.cmdPrintWhichMonth->text(), QStringLiteral("Mar"));
    l.w.ckCalPrintFilter[0]->setChecked(false); // "Show Custody Schedule"
    l.w.ckCalPrintFilter[4]->setChecked(false); // "Show Completed ToDo's"
    env.prompter.inputs.push_back(QStringLiteral("March"));
    QTest::mouseClick(l.w.cmdPrintCalendarRep, Qt::LeftButton);

    // The tip shows here because this test leaves DontShowCalPrintReminder unset.
    QCOMPARE(script.shown, QStringList{QStringLiteral("frmCalPrintReminder")});
    // The default title takes the panel's short month name, unlike the full name from the main
    // print button.
    QCOMPARE(env.prompter.records[0].defaultText, QStringLiteral("Kestrava - Mar 2024"));
    // During the print the settings hold the panel's boxes, not the stored values; box 0 was
    // cleared yet setting 0 reads "1", so box order need not match setting numbers.
    QCOMPARE(during, QStringList({"1", "1", "0", "1", "0", "1", "1"}));
    // The March 2024 grid starts on Sunday 25 February, because 1 March 2024 is a Friday; so
    // during the print the month view showed the printed month.
    QCOMPARE(shownDuring, QDate(2024, 2, 25));
    QVERIFY(PdfText(env.printer.outputPath).contains(QLatin1String("March")));
    // Afterwards: every filter as it was (a missing one is "1", one that reads as
    // the number 1 is "1", one of any other value, words and blank included, "0").
    QCOMPARE(Filters(), QStringList({"0", "0", "0", "0", "1", "1", "1"}));
    // The view is back on the September grid starting 1 September.
    QCOMPARE(l.w.ctCal->FirstShownDate(), QDate(2024, 9, 1));
    QCOMPARE(l.w.ctCal->SelectedDate(), QDate(2024, 9, 12));
    // The shared month and year are restored as well as the view.
    QCOMPARE(ShownMonth, 9);
    QCOMPARE(ShownYear, 2024);
}

// A print cancelled at the printer dialog leaves no file and shows no message. It also restores
// every setting and the view, even with every filter box cleared.
void TestCalendarPrint::cancelledPrintRestoresAll()
{
    test::TestEnv env;
    SaveSetting(QStringLiteral("DontShowCalPrintReminder"), QStringLiteral("1"));
    // Only CalFilter5 is stored, as "0"; the other six are unset.
    SaveSetting(QStringLiteral("CalFilter5"), QStringLiteral("0"));
    Loaded l;
    test::ModalScript script;
    // Makes the fake printer's dialog report a cancel.
    env.printer.cancel = true;
    for (QCheckBox* c : l.w.ckCalPrintFilter) c->setChecked(false);
    l.w.cboRepMonth->setCurrentIndex(0);
    QTest::mouseClick(l.w.cmdPrintCalendarRep, Qt::LeftButton);
    QCOMPARE(env.printer.dialogCalls, 1);
    // Nothing was written at the default output path.
    QVERIFY(!QFile::exists(env.printer.outputPath));
    QVERIFY(env.prompter.messageTexts().isEmpty());
    // The six unset filters read "1" and CalFilter5 keeps its "0", whatever the cleared boxes put
    // there during the print.
    QCOMPARE(Filters(), QStringList({"1", "1", "1", "1", "1", "0", "1"}));
    QCOMPARE(l.w.ctCal->FirstShownDate(), QDate(2024, 9, 1));
    QCOMPARE(l.w.ctCal->SelectedDate(), QDate(2024, 9, 12));
}

void TestCalendarPrint::tipKeepsItsBoxHoweverClosed()
{
    test::TestEnv env;
    {
        frmCalPrintReminder tip;
        // The test environment starts with the setting unset, so the box starts clear.
        QVERIFY(!tip.ckDontShow->isChecked());
        QCOMPARE(tip.windowTitle(), QStringLiteral("Landscape Orientation Suggested"));
        // The tip is centred on the primary screen's available area.
        QCOMPARE(tip.geometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
        tip.ckDontShow->setChecked(true);
        tip.reject(); // the close box
    }
    // Closing through reject still saved the box as "1".
    QCOMPARE(GetSetting(QStringLiteral("DontShowCalPrintReminder")), QStringLiteral("1"));
    {
        frmCalPrintReminder tip;
        // The second tip reads the stored "1" and starts checked.
        QVERIFY(tip.ckDontShow->isChecked());
        tip.ckDontShow->setChecked(false);
        QTest::mouseClick(tip.cmdOK, Qt::LeftButton);
    }
    QCOMPARE(GetSetting(QStringLiteral("DontShowCalPrintReminder")), QStringLiteral("0"));
}

// The real printer seam's dialog variant: a printer when the dialog is accepted,
// none when it is cancelled.
void TestCalendarPrint::realPrintDialogSeam()
{
    // Replaces the fakes with the real services, so printerFromDialog opens a real QPrintDialog.
    InstallRealServices();
    for (const bool accept : {true, false}) {
        bool seen = false;
        QTimer poll;
        // The call below waits on a modal dialog, so a 20 ms timer looks for it as the active
        // modal widget and closes it with this pass's outcome.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                // Seen proves the dialog appeared, so a printer returned without any dialog fails
                // the test.
                seen = true;
                d->done(accept ? QDialog::Accepted : QDialog::Rejected);
            }
        });
        poll.start(20);
        const std::unique_ptr<QPrinter> printer = services().printer->printerFromDialog(nullptr);
        poll.stop();
        QVERIFY(seen);
        // A printer comes back exactly when the dialog was accepted, and none on cancel.
        QCOMPARE(printer != nullptr, accept);
    }
}

QTEST_MAIN(TestCalendarPrint)
#include "tst_calendarprint.moc"

// Saving and printing a report: our RTF writer read back by a real reader, the
// printed pages and margins in a real PDF, and the report viewer's commands.
#include "fakes.h"
#include "requires.h"
#include "modalscript.h"

#include "calendar/Calendar.h"
#include "core/helpers.h"
#include "core/sharedstate.h"
#include "reports/PrintRTB.h"
#include "reports/ReportWriter.h"
#include "reports/RtfWriter.h"
#include "reports/frmRTFViewer.h"
#include "widgets/HoverButton.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

using namespace kv;

namespace {

// Text that must come through every output as typed: RTF control characters, HTML markup, an
// ampersand, a tab, accented letters, two non-Latin scripts and one character outside the basic
// plane.
const QString Hostile = QStringLiteral("Back\\slash {braces} <b>not bold</b> & amp\tTab \u00E9t\u00E9 "
                                       "\u0395\u03BB\u03BB\u03AC\u03B4\u03B1 \u65E5\u672C \U0001F600");

// A small report in the writer: a title, a line of each look, the hostile text.
void BuildSample()
{
    // Builds a four-line report in the shared writer: a centred, bold, red 18-point title, a
    // monospace line with three leading blanks, the hostile text, and a symbol-font mark before
    // "Item".
    Splat(QStringLiteral("SplatStart"));
    Look title;
    title.align = 2;
    title.bold = 1;
    title.size = 18;
    title.colour = 2;
    SplatFormatted(QStringLiteral("Sample Report\r\n"), title);
    Look mono;
    mono.font = QStringLiteral("Courier New");
    SplatFormatted(QStringLiteral("   Fixed width line\r\n"), mono);
    Look plain;
    SplatFormatted(Hostile + QStringLiteral("\r\n"), plain);
    Look mark;
    mark.font = QStringLiteral("WingDings");
    mark.size = 18;
    SplatFormatted(QStringLiteral("\u00A8 "), mark);
    SplatFormatted(QStringLiteral("Item\r\n"), plain);
    Splat(QStringLiteral("SplatDone"));
}

QString RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // Returns an empty string if the tool fails to start or does not finish within 30 seconds;
    // callers then fail on missing text rather than hang.
    if (!p.waitForFinished(30000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text a real RTF reader finds in a file: unrtf's HTML, read as HTML.
QString ReadBackRtf(const QString& path)
{
    QTextDocument doc;
    // The HTML is parsed by QTextDocument, so tags and entities become plain text before any
    // comparison.
    doc.setHtml(RunTool(QStringLiteral("unrtf"), {QStringLiteral("--html"), path}));
    return doc.toPlainText();
}

QString Squeezed(QString s)
{
    // Tabs become blanks and runs of white space fall to one blank, so the way a reader spaces
    // things does not affect comparisons.
    return s.replace(QLatin1Char('\t'), QLatin1Char(' ')).simplified();
}

// One word from pdftotext's bounding-box output: its text, its top-left corner in points, and its
// page counted from 1.
struct Word {
    QString text;
    double xMin, yMin;
    int page;
};

// Words of a PDF with their boxes in points.
QList<Word> PdfWords(const QString& pdf)
{
    const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<Word> words;
    // The page counter goes up at each page element, so words on the first page get 1; the pattern
    // expects each word element on a line of its own.
    int page = 0;
    static const QRegularExpression wordRx(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    for (const QString& line : html.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("<page "))) ++page;
        const auto m = wordRx.match(line);
        if (m.hasMatch()) words << Word{m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble(), page};
    }
    return words;
}

int PdfPages(const QString& pdf)
{
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // Returns -1 when pdfinfo prints no page count, and no expected count matches that.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

std::unique_ptr<QPrinter> PdfTo(const QString& path)
{
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(path);
    // A letter page is 612 by 792 points; the margin checks measure words against those edges.
    p->setPageSize(QPageSize(QPageSize::Letter));
    return p;
}

} // namespace

class TestReportViewer : public QObject {
    Q_OBJECT
private slots:
    // What the checks below lean on, named by package when it is missing.
    void initTestCase()
    {
        KV_REQUIRE_TOOL("pdftotext", "poppler-utils");
        KV_REQUIRE_TOOL("pdfinfo", "poppler-utils");
        KV_REQUIRE_TOOL("unrtf", "unrtf");
        KV_REQUIRE_FONT("Liberation Sans", "fonts-liberation2");
        KV_REQUIRE_FONT("Liberation Mono", "fonts-liberation2");
        KV_REQUIRE_FONT("DejaVu Sans", "fonts-dejavu");
        KV_REQUIRE_FONT("Droid Sans Fallback", "fonts-droid-fallback");
    }
    void rtfReadsBackInARealReader();
    void rtfEscapesAndFormats();
    void plainTextHasCrLfLines();
    void printsInsideHalfInchMargins();
    void printsExactPageCount_data();
    void printsExactPageCount();
    void printFailsCleanly();
    void viewerCaptionAndDefaultName_data();
    void viewerCaptionAndDefaultName();
    void saveAsRichText();
    void saveAsCsvPlainText();
    void overwriteAskedOnce();
    void failedSaveIsReportedAndKeepsOldFile();
    void emailHandsSavedCopyToMail();
    void emailNoProgramTookItNamesTheFile();
    void printFromViewer();
    void alarmTimerOffWhileOpen();
};

void TestReportViewer::rtfReadsBackInARealReader()
{
    test::TestEnv env;
    BuildSample();
    const QString path = env.path(QStringLiteral("r.rtf"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The writer's box, taken from the shared Splatter, is turned into RTF and written out for the
    // external reader.
    f.write(DocumentToRtf(*Splatter().Box()));
    f.close();
    const QString text = Squeezed(ReadBackRtf(path));
    QVERIFY2(text.contains(QStringLiteral("Sample Report")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Fixed width line")), qPrintable(text));
    // Both sides are squeezed, because the reader may lay out the tab in its own way.
    QVERIFY2(text.contains(Squeezed(Hostile)), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Item")));
}

void TestReportViewer::rtfEscapesAndFormats()
{
    test::TestEnv env;
    BuildSample();
    const QByteArray rtf = DocumentToRtf(*Splatter().Box());
    // Checks the font table (Arial as f0, Courier New, the symbol font with charset 2), red in the
    // colour table, and the centred title at \fs36, RTF half-points for 18.
    QVERIFY(rtf.startsWith("{\\rtf1"));
    QVERIFY(rtf.contains("{\\f0\\fswiss\\fcharset0 Arial;}"));
    QVERIFY(rtf.contains("{\\f1\\fmodern\\fcharset0 Courier New;}"));
    QVERIFY(rtf.contains("\\fcharset2 WingDings;}"));
    QVERIFY(rtf.contains("\\red255\\green0\\blue0;"));
    QVERIFY(rtf.contains("\\qc{\\f0\\fs36\\b\\cf"));
    QVERIFY(rtf.contains("Back\\\\slash \\{braces\\} <b>not bold</b> & amp\\tab Tab \\u233\\'3ft\\u233\\'3f"));
    // Each UTF-16 half is written as a signed 16-bit number, e.g. 0xD83D = 55357 becomes 55357 −
    // 65536 = −10179.
    QVERIFY(rtf.contains("\\u-10179\\'3f\\u-8704\\'3f")); // the face outside the basic plane, half by half
    // The to-do mark keeps its own character in the symbol font.
    QVERIFY2(rtf.contains("{\\f2\\fs36\\cf2 \\'a8 }"), rtf.constData());
    // Nothing but ASCII in the file.
    for (char c : rtf) QVERIFY(uchar(c) < 0x80);
}

void TestReportViewer::plainTextHasCrLfLines()
{
    test::TestEnv env;
    Splat(QStringLiteral("SplatStart"));
    SplatFormatted(QStringLiteral("a,b\r\n"), Look());
    // A non-breaking space and double quotes pass through unchanged, and each line keeps its CR
    // LF.
    SplatFormatted(QStringLiteral("\u00A0c,\"d\"\r\n"), Look());
    Splat(QStringLiteral("SplatDone"));
    QCOMPARE(DocumentToPlainText(*Splatter().Box()), QStringLiteral("a,b\r\n\u00A0c,\"d\"\r\n"));
}

void TestReportViewer::printsInsideHalfInchMargins()
{
    test::TestEnv env;
    BuildSample();
    const QString pdf = env.path(QStringLiteral("m.pdf"));
    auto printer = PdfTo(pdf);
    // All four margins are half an inch; PrintRTB returns true when the PDF is written.
    QVERIFY(PrintRTB(Splatter().Box(), *printer, 0.5f, 0.5f, 0.5f, 0.5f));
    QCOMPARE(PdfPages(pdf), 1);
    const QList<Word> words = PdfWords(pdf);
    QVERIFY(!words.isEmpty());
    // left and top become the smallest word corners over all words; right becomes the left edge of
    // "Fixed".
    double left = 1e9, top = 1e9, right = 0;
    for (const Word& w : words) {
        left = std::min(left, w.xMin);
        top = std::min(top, w.yMin);
    }
    for (const Word& w : words)
        if (w.text == QLatin1String("Fixed")) right = w.xMin;
    // Half an inch is 36 points from the paper's edges; the title stands centred.
    QVERIFY2(left >= 35.0 && left <= 38.0, qPrintable(QString::number(left)));
    // yMin is the top of a word's box, so the first line starts at 36 points, allowing up to 8
    // points of slack below it.
    QVERIFY2(top >= 35.9 && top <= 44.0, qPrintable(QString::number(top)));
    QVERIFY2(right >= 50.0 && right < 70.0, qPrintable(QString::number(right))); // three blanks in
    for (const Word& w : words)
        if (w.text == QLatin1String("Sample")) QVERIFY(w.xMin > 200.0);
    // There are 1440 twips to the inch, so half an inch is 720.
    QCOMPARE(InchesToTwips(0.5f), 720.0f);
    // The stored text comes out as typed, word by word (the face outside the basic
    // plane is drawn from a colour font whose glyphs the PDF reader does not name).
    QStringList printed;
    for (const Word& w : words) printed << w.text;
    for (const QString& word : Squeezed(Hostile).split(QLatin1Char(' ')))
        if (word != QStringLiteral("\U0001F600"))
            QVERIFY2(printed.contains(word.toHtmlEscaped()), qPrintable(word));
}

void TestReportViewer::printsExactPageCount_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("pages");
    // An empty report still prints one blank page.
    QTest::newRow("empty box: one blank page") << 0 << 1;
    QTest::newRow("one page") << 10 << 1;
    QTest::newRow("three pages") << 150 << 3;
}

void TestReportViewer::printsExactPageCount()
{
    QFETCH(int, lines);
    QFETCH(int, pages);
    test::TestEnv env;
    Splat(QStringLiteral("SplatStart"));
    Look l;
    l.size = 12;
    // 12-point lines: about 50 to the 10 inches of a letter page between the margins.
    for (int i = 0; i < lines; ++i) SplatFormatted(QStringLiteral("Line %1\r\n").arg(i + 1), l);
    Splat(QStringLiteral("SplatDone"));
    const QString pdf = env.path(QStringLiteral("p.pdf"));
    auto printer = PdfTo(pdf);
    // The count PrintedPageCount gives before printing must match both the expected count and the
    // pages the PDF really has.
    const int counted = PrintedPageCount(Splatter().Box(), *printer, 0.5f, 0.5f, 0.5f, 0.5f);
    QVERIFY(PrintRTB(Splatter().Box(), *printer, 0.5f, 0.5f, 0.5f, 0.5f));
    QCOMPARE(counted, pages);
    QCOMPARE(PdfPages(pdf), pages);

    // Every line printed once, in order, none lost or doubled at a page break, and
    // each page full: as many lines as fit in the 10 inches between the margins.
    QList<int> numbers, pageOf;
    QList<double> tops;
    const QList<Word> words = PdfWords(pdf);
    // Each "Line" word is followed by its number; its page and top edge are recorded with it.
    for (int i = 0; i + 1 < words.size(); ++i)
        if (words[i].text == QLatin1String("Line")) {
            numbers << words[i + 1].text.toInt();
            pageOf << words[i].page;
            tops << words[i].yMin;
        }
    QCOMPARE(numbers.size(), lines);
    if (lines < 2) return;
    const double pitch = tops[1] - tops[0];
    QVERIFY(pitch > 0);
    const int perPage = int(720.0 / pitch);
    for (int k = 0; k < lines; ++k) {
        QCOMPARE(numbers[k], k + 1);
        QCOMPARE(pageOf[k], k / perPage + 1);
    }
}

void TestReportViewer::printFailsCleanly()
{
    test::TestEnv env;
    BuildSample();
    // The PDF cannot be made in a folder that does not exist, so printing fails and fills in a
    // reason.
    auto printer = PdfTo(env.path(QStringLiteral("no/such/folder/x.pdf")));
    QString why;
    QVERIFY(!PrintRTB(Splatter().Box(), *printer, 0.5f, 0.5f, 0.5f, 0.5f, &why));
    QVERIFY(!why.isEmpty());
    // A null box fails as well.
    QVERIFY(!PrintRTB(nullptr, *printer, 0.5f, 0.5f, 0.5f, 0.5f));
    auto fine = PdfTo(env.path(QStringLiteral("wide.pdf")));
    // Left and right margins of 5 inches each add up to more than the 8.5-inch page width.
    QVERIFY(!PrintRTB(Splatter().Box(), *fine, 5.0f, 0.5f, 5.0f, 0.5f, &why)); // no room left
}

void TestReportViewer::viewerCaptionAndDefaultName_data()
{
    // A title ending in lower-case "(csv)" marks a CSV report and adds " (csv)" to the caption.
    // The default name is the title, a blank, and the clock's date as month-day-year without
    // leading zeros, so an empty title gives a name that starts with a blank.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::newRow("csv") << "Kestrava - Parenting Time Report (csv)" << "Kestrava 2 - Report Viewer (csv)"
                         << "Kestrava - Parenting Time Report 3-5-2026";
    QTest::newRow("rich text") << "Kestrava Journal Report" << "Kestrava 2 - Report Viewer"
                               << "Kestrava Journal Report 3-5-2026";
    QTest::newRow("capitals are not the mark") << "Report (CSV)" << "Kestrava 2 - Report Viewer"
                                               << "Report (CSV) 3-5-2026";
    QTest::newRow("no title") << "" << "Kestrava 2 - Report Viewer" << " 3-5-2026";
}

void TestReportViewer::viewerCaptionAndDefaultName()
{
    QFETCH(QString, title);
    QFETCH(QString, caption);
    QFETCH(QString, name);
    test::TestEnv env;
    // The fake clock fixes the date that goes into the default name.
    env.clock.current = QDateTime(QDate(2026, 3, 5), QTime(8, 0));
    BuildSample();
    // FormMessage hands the title to the viewer, which clears it when constructed.
    FormMessage = title;
    frmRTFViewer v;
    QCOMPARE(v.windowTitle(), caption);
    QCOMPARE(v.DefaultFileName(), name);
    QCOMPARE(FormMessage, QString());
    QCOMPARE(v.rtbReport->toPlainText(), Splatter().Box()->toPlainText());
    // The window is at least as large as the two twip sizes converted to pixels.
    QVERIFY(v.width() >= TwipsToPixels(10005) && v.height() >= TwipsToPixels(9000));
    v.show();
    // The button text holds a line break, so it shows on two lines.
    QCOMPARE(v.cmdEmailReport->text(), QStringLiteral("Email\nReport"));
}

void TestReportViewer::saveAsRichText()
{
    test::TestEnv env;
    BuildSample();
    FormMessage = QStringLiteral("Kestrava Journal Report");
    frmRTFViewer v;
    const QString path = env.path(QStringLiteral("saved.rtf"));
    // The fake prompter hands out the queued path as the save dialog's choice and records the
    // dialog, whose proposed text ends in the default name.
    env.prompter.files.push_back(path);
    QTest::mouseClick(v.cmdSaveRTF, Qt::LeftButton);
    QCOMPARE(env.prompter.records.size(), 1);
    QCOMPARE(env.prompter.records[0].kind, QStringLiteral("save"));
    QVERIFY(env.prompter.records[0].text.endsWith(QStringLiteral("/Kestrava Journal Report 12-14-2026")));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file holds exactly the RTF of the viewer's document, with no group or other permission
    // bits, and the external reader finds the hostile text in it.
    QCOMPARE(f.readAll(), DocumentToRtf(*v.rtbReport->document()));
    QCOMPARE(f.permissions() & 0x0077, QFileDevice::Permissions());
    QVERIFY(Squeezed(ReadBackRtf(path)).contains(Squeezed(Hostile)));
}

void TestReportViewer::saveAsCsvPlainText()
{
    test::TestEnv env;
    Splat(QStringLiteral("SplatStart"));
    SplatFormatted(QStringLiteral("Date,Hours\r\n"), Look());
    SplatFormatted(QStringLiteral("12/14/2026,24.0\r\n"), Look());
    Splat(QStringLiteral("SplatDone"));
    // The lower-case "(csv)" title makes Save write plain text with CR LF lines instead of RTF.
    FormMessage = QStringLiteral("Kestrava - Parenting Time Report (csv)");
    frmRTFViewer v;
    const QString path = env.path(QStringLiteral("table.csv"));
    env.prompter.files.push_back(path);
    // Calling the click handler directly does the same as clicking the button.
    v.cmdSaveRTF_Click();
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("Date,Hours\r\n12/14/2026,24.0\r\n"));
}

void TestReportViewer::overwriteAskedOnce()
{
    test::TestEnv env;
    BuildSample();
    const QString path = env.path(QStringLiteral("old.rtf"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    FormMessage = QStringLiteral("Kestrava Journal Report");
    frmRTFViewer v;

    env.prompter.files.push_back(path);
    // Answering No to the overwrite question leaves the old file untouched.
    env.prompter.answers.push_back(MsgAnswer::No);
    v.cmdSaveRTF_Click();
    QCOMPARE(env.prompter.messageTexts(), QStringList{path + QStringLiteral(" already exists.  Overwrite?")});
    QCOMPARE(env.prompter.records.last().title, QStringLiteral("Overwrite File?"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
    old.close();

    env.prompter.files.push_back(path);
    // Yes replaces it with the report's RTF.
    env.prompter.answers.push_back(MsgAnswer::Yes);
    v.cmdSaveRTF_Click();
    QVERIFY(old.open(QIODevice::ReadOnly));
    QVERIFY(old.readAll().startsWith("{\\rtf1"));

    // A cancelled dialog asks nothing and writes nothing.
    env.prompter.records.clear();
    v.cmdSaveRTF_Click();
    QCOMPARE(env.prompter.records.size(), 1);
}

void TestReportViewer::failedSaveIsReportedAndKeepsOldFile()
{
    test::TestEnv env;
    BuildSample();
    // A name so long that no temporary file can be made beside it: the write fails
    // after the question, as a full disk would, even for a user who may write anywhere.
    const QString path = env.path(QString(250, QLatin1Char('r')) + QStringLiteral(".rtf"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("keep me");
    old.close();
    FormMessage = QStringLiteral("Kestrava Journal Report");
    frmRTFViewer v;
    env.prompter.files.push_back(path);
    env.prompter.answers.push_back(MsgAnswer::Yes);
    v.cmdSaveRTF_Click();
    const QStringList texts = env.prompter.messageTexts();
    // Two messages: the overwrite question, then a warning that starts with the path.
    QCOMPARE(texts.size(), 2);
    QVERIFY(texts[1].startsWith(QStringLiteral("The report could not be saved as ") + path));
    QCOMPARE(env.prompter.records.last().icon, MsgIcon::Warning);
    // The old content is still there, so a failed save does not touch the file it was meant to
    // replace.
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("keep me"));
    old.close();

    // A folder that is not there: the same message, nothing made.
    const QString nowhere = env.path(QStringLiteral("no/such/folder/r.rtf"));
    // No answer is queued, because the file does not exist and no overwrite question comes.
    env.prompter.files.push_back(nowhere);
    v.cmdSaveRTF_Click();
    QVERIFY(env.prompter.messageTexts().last().startsWith(QStringLiteral("The report could not be saved as ")));
    QVERIFY(!QFile::exists(nowhere));
}

void TestReportViewer::emailHandsSavedCopyToMail()
{
    test::TestEnv env;
    BuildSample();
    FormMessage = QStringLiteral("Kestrava To-Do List Report");
    frmRTFViewer v;
    // Email writes an RTF copy into EmailFolder under the default name, outside the temp folder,
    // and hands the mail fake the subject (the name without extension) and the path, with no
    // dialog.
    QTest::mouseClick(v.cmdEmailReport, Qt::LeftButton);
    QCOMPARE(env.mail.sent.size(), 1);
    const QString expected =
        QDir(frmRTFViewer::EmailFolder()).filePath(QStringLiteral("Kestrava To-Do List Report 12-14-2026.rtf"));
    QCOMPARE(env.mail.sent[0].first, QStringLiteral("Kestrava To-Do List Report 12-14-2026"));
    QCOMPARE(env.mail.sent[0].second, expected);
    QVERIFY(QFile::exists(expected));
    QVERIFY(!expected.startsWith(GetTempFolder()));
    QCOMPARE(FormMessage, QString());
    QVERIFY(env.prompter.records.isEmpty()); // no dialog, no question
    // A second time replaces the copy without asking.
    QTest::mouseClick(v.cmdEmailReport, Qt::LeftButton);
    QCOMPARE(env.mail.sent.size(), 2);
    QVERIFY(env.prompter.records.isEmpty());
    QFile::remove(expected);
}

void TestReportViewer::emailNoProgramTookItNamesTheFile()
{
    test::TestEnv env;
    // The mail fake reports that no program took the message.
    env.mail.taken = false;
    BuildSample();
    FormMessage = QStringLiteral("Kestrava To-Do List Report");
    frmRTFViewer v;
    QTest::mouseClick(v.cmdEmailReport, Qt::LeftButton);
    QCOMPARE(env.mail.sent.size(), 1);
    const QString written = env.mail.sent[0].second;
    QVERIFY(QFile::exists(written));   // kept, so it can be attached by hand
    const QStringList said = env.prompter.messageTexts();
    QCOMPARE(said.size(), 1);
    // The message names the kept file with native separators.
    QVERIFY2(said[0].contains(QDir::toNativeSeparators(written)), qPrintable(said[0]));
    QCOMPARE(FormMessage, QString());
    // The viewer goes on as before: Save opens its dialog.
    v.cmdSaveRTF_Click();
    QCOMPARE(env.prompter.records.last().kind, QStringLiteral("save"));
    QFile::remove(written);
}

void TestReportViewer::printFromViewer()
{
    test::TestEnv env;
    BuildSample();
    FormMessage = QStringLiteral("Kestrava Journal Report");
    frmRTFViewer v;
    QTest::mouseClick(v.cmdPrint, Qt::LeftButton);
    // Print goes straight to the default printer without a dialog; the fake printer writes a PDF
    // to outputPath.
    QCOMPARE(env.printer.defaultCalls, 1);
    QCOMPARE(env.printer.dialogCalls, 0);
    QCOMPARE(PdfPages(env.printer.outputPath), 1);
    QVERIFY(env.prompter.records.isEmpty());
    // A printer that fails says so.
    env.printer.outputPath = env.path(QStringLiteral("missing/folder/x.pdf"));
    v.cmdPrint_Click();
    QCOMPARE(env.prompter.messageTexts().size(), 1);
    QVERIFY(env.prompter.messageTexts()[0].startsWith(QStringLiteral("The report could not be printed.")));
}

void TestReportViewer::alarmTimerOffWhileOpen()
{
    test::TestEnv env;
    // A running 3-second timer stands in as the calendar's alarm timer, registered through
    // CalendarControls.
    QTimer timer;
    timer.setInterval(3000);
    timer.start();
    CalendarControls c;
    c.tmrAlarms = &timer;
    RegisterCalendar(c);
    BuildSample();
    {
        FormMessage = QStringLiteral("Kestrava Journal Report");
        frmRTFViewer v;
        // Opening the viewer stops the alarm timer; Close starts it again, and destroying the
        // viewer afterwards leaves it running.
        QVERIFY(!timer.isActive());
        v.cmdClose_Click();
        QVERIFY(timer.isActive());
    }
    QVERIFY(timer.isActive());
    // Registers empty controls, so nothing keeps a pointer to this local timer after the test
    // ends.
    RegisterCalendar(CalendarControls());
}

QTEST_MAIN(TestReportViewer)
#include "tst_reportviewer.moc"

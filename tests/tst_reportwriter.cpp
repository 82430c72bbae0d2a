// The report writer: style codes, commands, the side file and the one-pass
// formatting at the end.
#include "fakes.h"

#include "core/sharedstate.h"
#include "reports/ReportWriter.h"
#include "reports/RtfWriter.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>
#include <algorithm>

using namespace kv;

namespace {

QTextCharFormat FormatAt(QTextDocument* doc, int pos)
{
    QTextCursor c(doc);
    // A cursor reports the format of the character before it, so position pos + 1 gives the format
    // of the character at pos.
    c.setPosition(pos + 1); // the format of the character before the cursor
    return c.charFormat();
}

Qt::Alignment AlignmentOfBlock(QTextDocument* doc, int block)
{
    // Blocks are numbered from 0.
    return doc->findBlockByNumber(block).blockFormat().alignment();
}

QStringList SideLines()
{
    // Reads the writer's side file, one line per piece as "start end code"; returns an empty list
    // when the file cannot be opened.
    QFile f(ReportWriter::SideFilePath());
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // Drops the empty entry that a trailing newline leaves after the split.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

} // namespace

class TestReportWriter : public QObject {
    Q_OBJECT
private slots:
    void styleCodes_data();
    void styleCodes();
    void commandsIgnoreCaseAndBlanks();
    void sideFileLogsRangesAndCodes();
    void lineBreaksCountAsTheBoxCountsThem();
    void doneFormatsEachRange();
    void laterRangeWinsAlignment();
    void unknownColourKeepsEarlierColour();
    void emptyPieceSetsAlignmentOnly();
    void appendAfterDoneDropsFormats();
    void secondStartForgetsFirstReport();
    void invalidFormatEndsProgram();
    void symbolFontShowsBoxes();
    void storedTextIsNeverMarkup();
    void viewerCopyIsTheBox_data();
    void viewerCopyIsTheBox();
    void viewerCopyStops();
};

void TestReportWriter::styleCodes_data()
{
    // Each row gives the arguments, the expected code, and the size and font as corrected. From
    // the rows: an alignment mark (0 '<', 1 '>', 2 '^', others '<'), three flag digits with bold
    // first, a three-letter colour for 0 to 7 (others black), a two-digit size, then the font.
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("bold");
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("sizeBack");
    QTest::addColumn<QString>("fontBack");

    QTest::newRow("centred bold red") << 2 << 1 << 2 << 18 << "Arial" << "^100RED18Arial" << 18 << "Arial";
    // Sizes are corrected: 0 becomes 10, 5 becomes 8, 100 becomes 72, and 9 stays; a bold of -1
    // writes 0.
    QTest::newRow("size 0 is 10") << 0 << 0 << 0 << 0 << "Arial" << "<000BLA10Arial" << 10 << "Arial";
    QTest::newRow("size 5 is 8") << 1 << 0 << 1 << 5 << "Arial" << ">000BLU08Arial" << 8 << "Arial";
    QTest::newRow("size 9") << 0 << 0 << 3 << 9 << "Arial" << "<000GRE09Arial" << 9 << "Arial";
    QTest::newRow("size 100 is 72") << 0 << 0 << 7 << 100 << "Arial" << "<000WHI72Arial" << 72 << "Arial";
    QTest::newRow("bold -1 is off") << 0 << -1 << 0 << 10 << "Arial" << "<000BLA10Arial" << 10 << "Arial";
    QTest::newRow("colour 9 is black") << 0 << 0 << 9 << 10 << "Arial" << "<000BLA10Arial" << 10 << "Arial";
    QTest::newRow("align 7 is left") << 7 << 0 << 4 << 10 << "Arial" << "<000YEL10Arial" << 10 << "Arial";
    // A blank or empty font name becomes Arial; a name with a blank inside is kept whole.
    QTest::newRow("blank font") << 0 << 0 << 5 << 10 << "   " << "<000MAG10Arial" << 10 << "Arial";
    QTest::newRow("empty font") << 0 << 0 << 6 << 10 << "" << "<000CYA10Arial" << 10 << "Arial";
    QTest::newRow("font with a blank") << 0 << 1 << 0 << 10 << "Courier New" << "<100BLA10Courier New" << 10
                                       << "Courier New";
}

void TestReportWriter::styleCodes()
{
    QFETCH(int, align);
    QFETCH(int, bold);
    QFETCH(int, colour);
    QFETCH(int, size);
    QFETCH(QString, font);
    QFETCH(QString, code);
    QFETCH(int, sizeBack);
    QFETCH(QString, fontBack);
    // StyleCode takes size and font by reference and writes the corrected values back.
    quint8 s = quint8(size);
    QString f = font;
    QCOMPARE(StyleCode(align, bold, 0, 0, colour, s, f), code);
    QCOMPARE(int(s), sizeBack);
    QCOMPARE(f, fontBack);
    // The corrected values give the same code again.
    QCOMPARE(StyleCode(align, bold, 0, 0, colour, s, f), code);

    // The writer corrects the caller's variables the same way, every time.
    test::TestEnv env;
    ReportWriter w;
    w.Splat(QStringLiteral("SplatStart"), QString());
    // Running twice shows the correction does not depend on earlier calls; each "x" is one
    // position, so the side file logs ranges 0–1 and 1–2.
    for (int i = 0; i < 2; ++i) {
        quint8 size2 = quint8(size);
        QString font2 = font;
        w.SplatFormatted(QStringLiteral("x"), align, bold, 0, 0, colour, size2, font2);
        QCOMPARE(int(size2), sizeBack);
        QCOMPARE(font2, fontBack);
    }
    w.Splat(QStringLiteral("SplatDone"), QString());
    QCOMPARE(SideLines(), QStringList({QStringLiteral("0 1 ") + code, QStringLiteral("1 2 ") + code}));
}

void TestReportWriter::commandsIgnoreCaseAndBlanks()
{
    test::TestEnv env;
    ReportWriter w;
    w.Splat(QStringLiteral("SplatStart"), QString());
    // "one" is lost at the restart below: commands match without regard to case and with blanks
    // trimmed, so " splatstart " starts over.
    w.Splat(QStringLiteral("one"), QStringLiteral("<000BLA10Arial"));
    w.Splat(QStringLiteral(" splatstart "), QString());
    QCOMPARE(w.Box()->toPlainText(), QString());
    w.Splat(QStringLiteral("two"), QStringLiteral("<000BLA10Arial"));
    w.Splat(QStringLiteral(" SplatDone "), QString()); // a command, never text
    QCOMPARE(w.Box()->toPlainText(), QStringLiteral("two"));
    // Only "two" remains as a piece.
    QCOMPARE(w.PieceCount(), 1);
}

void TestReportWriter::sideFileLogsRangesAndCodes()
{
    test::TestEnv env;
    ReportWriter w;
    w.Splat(QStringLiteral("SplatStart"), QString());
    quint8 size = 10;
    QString font = QStringLiteral("Courier New");
    // "ab\r\n" covers positions 0 to 3, the CR LF pair counting as one; the empty piece after it
    // logs a zero-width range, 3 3.
    w.SplatFormatted(QStringLiteral("ab\r\n"), 0, 1, 0, 0, 0, size, font);
    w.SplatFormatted(QString(), 2, 0, 0, 0, 0, size, font);
    // With the font cleared, the writer falls back to Arial for the next code.
    font.clear();
    w.SplatFormatted(QStringLiteral("cd"), 1, 0, 0, 0, 2, size, font);
    w.Splat(QStringLiteral("SplatDone"), QString());
    // A line break is one position; the code keeps its blank.
    QCOMPARE(SideLines(), QStringList({QStringLiteral("0 3 <100BLA10Courier New"), QStringLiteral("3 3 ^000BLA10Courier New"),
                                       QStringLiteral("3 5 >000RED10Arial")}));
    // Masking with 0x0077 keeps only the group and other bits; none may be set, so only the owner
    // can read the side file.
    QCOMPARE(QFile::permissions(ReportWriter::SideFilePath()) & 0x0077, QFileDevice::Permissions());
}

void TestReportWriter::lineBreaksCountAsTheBoxCountsThem()
{
    test::TestEnv env;
    ReportWriter w;
    w.Splat(QStringLiteral("SplatStart"), QString());
    // A CR LF pair in one piece is one break; a CR ending a piece and an LF
    // starting the next (in the same look) are two, as they were appended apart.
    w.Splat(QStringLiteral("a\r\n"), QStringLiteral("<000BLA10Arial"));
    w.Splat(QStringLiteral("b\r"), QStringLiteral("<000BLA10Arial"));
    w.Splat(QStringLiteral("\nc\n"), QStringLiteral("<000BLA10Arial"));
    w.Splat(QStringLiteral("d"), QStringLiteral("<100BLA10Arial"));
    // Positions: "a\r\n" 0–2, "b\r" 2–4, "\nc\n" 4–7, "d" 7–8, so Length is 8, which is the box's
    // character count less its final paragraph mark.
    QCOMPARE(w.Length(), 8);
    w.Splat(QStringLiteral("SplatDone"), QString());
    QCOMPARE(w.Box()->toPlainText(), QStringLiteral("a\nb\n\nc\nd"));
    QCOMPARE(w.Length(), w.Box()->characterCount() - 1);
    QCOMPARE(SideLines(), QStringList({QStringLiteral("0 2 <000BLA10Arial"), QStringLiteral("2 4 <000BLA10Arial"),
                                       QStringLiteral("4 7 <000BLA10Arial"), QStringLiteral("7 8 <100BLA10Arial")}));
    // Position 7 is the "d" of the bold piece; position 5 is the "c" of a plain one.
    QCOMPARE(FormatAt(w.Box(), 7).fontWeight(), int(QFont::Bold));
    QCOMPARE(FormatAt(w.Box(), 5).fontWeight(), int(QFont::Normal));
}

void TestReportWriter::doneFormatsEachRange()
{
    test::TestEnv env;
    ReportWriter w;
    w.Splat(QStringLiteral("SplatStart"), QString());
    quint8 size = 18;
    QString font = QStringLiteral("Arial");
    w.SplatFormatted(QStringLiteral("Title\r\n"), 2, 1, 0, 0, 2, size, font);
    size = 10;
    font = QStringLiteral("Courier New");
    // The two flags after bold come out as italic and underline in the box.
    w.SplatFormatted(QStringLiteral("body"), 0, 0, 1, 1, 0, size, font);
    // Nothing is formatted before the end.
    QVERIFY(FormatAt(w.Box(), 0).fontWeight() != QFont::Bold);
    w.Splat(QStringLiteral("SplatDone"), QString());

    const QTextCharFormat t = FormatAt(w.Box(), 0);
    QCOMPARE(t.fontWeight(), int(QFont::Bold));
    QCOMPARE(t.fontPointSize(), 18.0);
    QCOMPARE(t.foreground().color(), QColor(255, 0, 0));
    QCOMPARE(t.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    QCOMPARE(AlignmentOfBlock(w.Box(), 0), Qt::AlignHCenter);

    // "Title\r\n" takes positions 0–6, so position 7 is the "o" of "body", in block 1.
    const QTextCharFormat b = FormatAt(w.Box(), 7);
    QVERIFY(b.fontItalic());
    QVERIFY(b.fontUnderline());
    QCOMPARE(b.fontWeight(), int(QFont::Normal));
    QCOMPARE(b.fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
    QCOMPARE(AlignmentOfBlock(w.Box(), 1), Qt::AlignLeft);
}

void TestReportWriter::laterRangeWinsAlignment()
{
    test::TestEnv env;
    ReportWriter w;
    w.Splat(QStringLiteral("SplatStart"), QString());
    w.Splat(QStringLiteral("left "), QStringLiteral("<000BLA10Arial"));
    w.Splat(QStringLiteral("right\r\n"), QStringLiteral(">000BLA10Arial"));
    w.Splat(QStringLiteral("next"), QStringLiteral("^000BLA10Arial"));
    w.Splat(QStringLiteral("SplatDone"), QString());
    // The first line is touched last by the right-aligned piece (its line break
    // ends the first paragraph).
    QCOMPARE(AlignmentOfBlock(w.Box(), 0), Qt::AlignRight);
    // The "^" code centres the block that holds "next".
    QCOMPARE(AlignmentOfBlock(w.Box(), 1), Qt::AlignHCenter);
}

void TestReportWriter::unknownColourKeepsEarlierColour()
{
    test::TestEnv env;
    ReportWriter w;
    w.Splat(QStringLiteral("SplatStart"), QString());
    w.Splat(QStringLiteral("abc"), QStringLiteral("<000RED10Arial"));
    // "PUR" is no known colour: the range keeps no foreground brush, yet still takes size 14 and
    // the font; position 4 is the "e" of "def".
    w.Splat(QStringLiteral("def"), QStringLiteral("<000PUR14Courier New"));
    w.Splat(QStringLiteral("SplatDone"), QString());
    // The range keeps the colour it had (none) and still takes its size and font.
    const QTextCharFormat f = FormatAt(w.Box(), 4);
    QCOMPARE(f.foreground().style(), Qt::NoBrush);
    QCOMPARE(f.fontPointSize(), 14.0);
    QCOMPARE(f.fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
    QCOMPARE(FormatAt(w.Box(), 1).foreground().color(), QColor(255, 0, 0));
}

void TestReportWriter::emptyPieceSetsAlignmentOnly()
{
    test::TestEnv env;
    ReportWriter w;
    w.Splat(QStringLiteral("SplatStart"), QString());
    w.Splat(QStringLiteral("x\r\n"), QStringLiteral("<000BLA10Arial"));
    w.Splat(QStringLiteral("y"), QStringLiteral("<000BLA10Arial"));
    // An empty piece with a centred, bold, red code changes only the alignment of the block it
    // lands in (the "y" line); position 2, the "y", keeps normal weight.
    w.Splat(QString(), QStringLiteral("^111RED20Arial"));
    w.Splat(QStringLiteral("SplatDone"), QString());
    QCOMPARE(w.Box()->toPlainText(), QStringLiteral("x\ny"));
    QCOMPARE(AlignmentOfBlock(w.Box(), 0), Qt::AlignLeft);
    QCOMPARE(AlignmentOfBlock(w.Box(), 1), Qt::AlignHCenter);
    QCOMPARE(FormatAt(w.Box(), 2).fontWeight(), int(QFont::Normal));
}

void TestReportWriter::appendAfterDoneDropsFormats()
{
    test::TestEnv env;
    ReportWriter w;
    w.Splat(QStringLiteral("SplatStart"), QString());
    w.Splat(QStringLiteral("bold"), QStringLiteral("<100BLA10Arial"));
    w.Splat(QStringLiteral("SplatDone"), QString());
    QCOMPARE(FormatAt(w.Box(), 0).fontWeight(), int(QFont::Bold));
    // Appending after SplatDone drops the formats already applied until the next SplatDone applies
    // every range again; both runs are logged in the side file.
    w.Splat(QStringLiteral(" more"), QStringLiteral("<000BLA10Arial"));
    QCOMPARE(FormatAt(w.Box(), 0).fontWeight(), int(QFont::Normal));
    w.Splat(QStringLiteral("SplatDone"), QString());
    QCOMPARE(FormatAt(w.Box(), 0).fontWeight(), int(QFont::Bold));
    QCOMPARE(SideLines().size(), 2);
}

void TestReportWriter::secondStartForgetsFirstReport()
{
    test::TestEnv env;
    ReportWriter w;
    w.Splat(QStringLiteral("SplatStart"), QString());
    w.Splat(QStringLiteral("first report"), QStringLiteral("<100RED10Arial"));
    w.Splat(QStringLiteral("SplatDone"), QString());
    // A new start deletes the side file and forgets the earlier pieces, so only the second
    // report's range is logged and its text is not bold.
    w.Splat(QStringLiteral("SplatStart"), QString());
    QVERIFY(!QFile::exists(ReportWriter::SideFilePath()));
    w.Splat(QStringLiteral("second"), QStringLiteral("<000BLA10Arial"));
    w.Splat(QStringLiteral("SplatDone"), QString());
    QCOMPARE(SideLines(), QStringList{QStringLiteral("0 6 <000BLA10Arial")});
    QCOMPARE(FormatAt(w.Box(), 0).fontWeight(), int(QFont::Normal));
}

void TestReportWriter::invalidFormatEndsProgram()
{
    test::TestEnv env;
    ReportWriter w;
    w.Splat(QStringLiteral("SplatStart"), QString());
    // "*" is no alignment mark. The piece is accepted, and the fault shows only at SplatDone,
    // where codes are read: a warning, then the program ends (thrown as test::ProgramEnded here).
    w.Splat(QStringLiteral("x"), QStringLiteral("*000BLA10Arial"));
    QVERIFY_THROWS_EXCEPTION(test::ProgramEnded, w.Splat(QStringLiteral("SplatDone"), QString()));
    QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("Invalid Format String - msg 519")});
    QCOMPARE(env.prompter.records.value(0).icon, MsgIcon::Warning);
}

void TestReportWriter::symbolFontShowsBoxes()
{
    test::TestEnv env;
    ReportWriter w;
    w.Splat(QStringLiteral("SplatStart"), QString());
    w.Splat(QStringLiteral("\u00A8 "), QStringLiteral("<100BLA18WingDings"));
    w.Splat(QStringLiteral("x "), QStringLiteral("<100BLA18WingDings"));
    w.Splat(QStringLiteral("x"), QStringLiteral("<000BLA10Arial"));
    w.Splat(QStringLiteral("SplatDone"), QString());
    QCOMPARE(w.Box()->toPlainText(), QStringLiteral("\u2610 \u2612 x"));
    const QTextCharFormat f = FormatAt(w.Box(), 0);
    QCOMPARE(f.fontFamilies().toStringList().value(0), SymbolStandInFont);
    QCOMPARE(f.property(SymbolFontProperty).toString(), QStringLiteral("WingDings"));
    QVERIFY(FormatAt(w.Box(), 4).property(SymbolFontProperty).toString().isEmpty());
}

void TestReportWriter::storedTextIsNeverMarkup()
{
    test::TestEnv env;
    ReportWriter w;
    // Markup, RTF control words, braces, a tab and a character beyond the basic plane must all
    // come back as plain text.
    const QString hostile = QStringLiteral("<b>bold?</b> & \\par {x}\tTab \u00E9\u4E2D\U0001F600");
    w.Splat(QStringLiteral("SplatStart"), QString());
    w.Splat(hostile, QStringLiteral("<000BLA10Arial"));
    w.Splat(QStringLiteral("SplatDone"), QString());
    QCOMPARE(w.Box()->toPlainText(), hostile);
}

void TestReportWriter::viewerCopyIsTheBox_data()
{
    // "middle" asks for the box before the end, "appended" adds a piece after SplatDone, and
    // "never" skips SplatDone.
    QTest::addColumn<QString>("when"); // when the box is first asked for
    QTest::newRow("after the end") << "end";
    QTest::newRow("shown before the end") << "middle";
    QTest::newRow("appended after the end") << "appended";
    QTest::newRow("never ended") << "never";
}

void TestReportWriter::viewerCopyIsTheBox()
{
    QFETCH(QString, when);
    test::TestEnv env;
    ReportWriter w;
    w.Splat(QStringLiteral("SplatStart"), QString());
    w.Splat(QStringLiteral("Title\r\n"), QStringLiteral("^100RED18Arial"));
    w.Splat(QStringLiteral("left "), QStringLiteral("<000BLA10Arial"));
    w.Splat(QStringLiteral("right\r"), QStringLiteral(">010BLU12Courier New"));
    if (when == QLatin1String("middle")) w.Box();
    w.Splat(QStringLiteral("\nboxes \u00A8 x"), QStringLiteral("<100BLA18WingDings"));
    // An empty piece that carries only alignment, as in emptyPieceSetsAlignmentOnly.
    w.Splat(QString(), QStringLiteral("^001GRE09Arial"));
    w.Splat(QStringLiteral(" end\r\n"), QStringLiteral("<000PUR10Arial"));
    if (when != QLatin1String("never")) w.Splat(QStringLiteral("SplatDone"), QString());
    if (when == QLatin1String("appended")) {
        w.Box();
        w.Splat(QStringLiteral("more"), QStringLiteral("<100BLA10Arial"));
    }
    // Render builds a separate document; whatever state the box is in, the copy must match it in
    // text, RTF, block alignment, default font and tab stops.
    const std::unique_ptr<QTextDocument> copy = w.Render();
    QVERIFY(copy);
    QCOMPARE(copy->toPlainText(), w.Box()->toPlainText());
    QCOMPARE(DocumentToRtf(*copy), DocumentToRtf(*w.Box()));
    for (int b = 0; b < w.Box()->blockCount(); ++b)
        QCOMPARE(AlignmentOfBlock(copy.get(), b), AlignmentOfBlock(w.Box(), b));
    QCOMPARE(copy->defaultFont(), w.Box()->defaultFont());
    QCOMPARE(copy->defaultTextOption().tabStopDistance(), w.Box()->defaultTextOption().tabStopDistance());
}

void TestReportWriter::viewerCopyStops()
{
    test::TestEnv env;
    ReportWriter w;
    w.Splat(QStringLiteral("SplatStart"), QString());
    for (int i = 0; i < 5000; ++i) w.Splat(QStringLiteral("line %1\r\n").arg(i), QStringLiteral("<000BLA10Arial"));
    w.Splat(QStringLiteral("SplatDone"), QString());

    // Told the work done as it goes, and stopped when the step says so.
    QList<qsizetype> told;
    qsizetype total = 0;
    // The callback gets the work done and the total, and returning true goes on; over 5000 lines
    // it is called at least five times, its counts never go back, and the last count is below the
    // total.
    QVERIFY(w.Render([&](qsizetype done, qsizetype all) {
        told << done;
        total = all;
        return true;
    }));
    QVERIFY(told.size() >= 5);
    QVERIFY(std::is_sorted(told.begin(), told.end()));
    QVERIFY(told.last() < total);
    int steps = 0;
    // Returning false on the third call stops Render, which returns false after exactly three
    // calls.
    QVERIFY(!w.Render([&](qsizetype, qsizetype) { return ++steps < 3; }));
    QCOMPARE(steps, 3);

    // A report started again while the copy is made (events ran meanwhile) ends it.
    QVERIFY(!w.Render([&](qsizetype, qsizetype) {
        // Restarting the report inside the callback makes Render return false, and the restart
        // leaves no pieces.
        w.Splat(QStringLiteral("SplatStart"), QString());
        return true;
    }));
    QCOMPARE(w.PieceCount(), 0);
}

QTEST_MAIN(TestReportWriter)
#include "tst_reportwriter.moc"

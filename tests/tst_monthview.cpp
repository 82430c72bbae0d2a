// The month-view control on its own: range, per-day members, input events and
// what its drawing hands to the painter.
#include "requires.h"
#include "widgets/MonthView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <climits>

using kv::MonthView;

namespace {

// A paint device that keeps the texts drawn on it, as the painter hands them over.
class TextRecorder final : public QPaintEngine {
public:
    // Claiming every feature keeps the painter from turning text into paths before it reaches this
    // engine, so each piece of text arrives through drawTextItem and can be recorded.
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // Every string handed to drawTextItem, in drawing order; the text test searches this list and
    // prints it joined when the check fails.
    QStringList texts;
    // begin and end both succeed so a QPainter opens on the device; all other drawing calls below
    // are accepted and dropped.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    // ti.text() is the string after the painter has processed it, so the test sees what was drawn
    // rather than what the view stored.
    void drawTextItem(const QPointF&, const QTextItem& ti) override { texts << ti.text(); }
    Type type() const override { return QPaintEngine::User; }
};

// A paint device whose metrics are fixed and whose painting all goes into its TextRecorder.
class RecordingDevice final : public QPaintDevice {
public:
    // Mutable because paintEngine() is const yet must return a non-const pointer to this member.
    mutable TextRecorder engine;
    QPaintEngine* paintEngine() const override { return &engine; }

protected:
    // The reported size of 1400 by 900 matches the rectangle the text test passes to PaintMonth,
    // and the fixed 96 dpi keeps point sizes converting the same on every machine.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 1400;
        case PdmHeight: return 900;
        case PdmWidthMM: return 370;
        case PdmHeightMM: return 238;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        // With a depth of 32 the colour count would not fit in an int, so it is capped at INT_MAX.
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        // The scaled ratio is the ratio of 1 multiplied by Qt's fixed scale factor.
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }
};

// March 2026: Sunday 1 March to Saturday 4 April.
const QDate First(2026, 3, 1);
// First and Last are the whole weeks the view widens March 2026 to: five Sunday-to-Saturday rows,
// 35 days.
const QDate Last(2026, 4, 4);

} // namespace

class TestMonthView : public QObject {
    Q_OBJECT
private slots:
    // What the checks below lean on, named by package when it is missing.
    void initTestCase()
    {
        // The text test sets a DejaVu Sans font; without it the check would measure a substituted
        // font.
        KV_REQUIRE_FONT("DejaVu Sans", "fonts-dejavu");
    }
    void rangeIsWholeWeeksAndStartsBlank();
    void membersOutsideTheRangeAreIgnored();
    void clickSelectsAndRaisesEvents();
    void doubleRightAndMove();
    void keyTakenByHandlerDoesNotMove();
    void digitRowGivesItsDigitWhateverTheShiftState_data();
    void digitRowGivesItsDigitWhateverTheShiftState();
    void arrowKeysMoveSelection();
    void textsReachPainterAsTyped_data();
    void textsReachPainterAsTyped();
    void dayRectAndDateAtAgree();
};

// SetShownRange widens to whole weeks: Wednesday 4 March goes back to Sunday 1 March and Wednesday
// 1 April forward to Saturday 4 April.
void TestMonthView::rangeIsWholeWeeksAndStartsBlank()
{
    MonthView v;
    v.SetShownRange(QDate(2026, 3, 4), QDate(2026, 4, 1));   // a Wednesday to a Wednesday
    QCOMPARE(v.FirstShownDate(), QDate(2026, 3, 1));
    QCOMPARE(v.LastShownDate(), QDate(2026, 4, 4));

    // Text line, marker and stripe set here are all blank again after RefreshLayout, so a layout
    // refresh discards per-day members.
    v.SetDayText(QDate(2026, 3, 10), 2, QStringLiteral("x"));
    v.SetDayMarker(QDate(2026, 3, 10), MonthView::Journal);
    v.SetDayStripeColour(QDate(2026, 3, 10), 2, Qt::blue);
    v.RefreshLayout();
    QCOMPARE(v.DayText(QDate(2026, 3, 10), 2), QString());
    QCOMPARE(v.DayMarker(QDate(2026, 3, 10)), int(MonthView::NoMarker));
    QVERIFY(!v.DayStripeColour(QDate(2026, 3, 10), 2).isValid());

    // Setting the range again discards members too, even though First to Last is the same range
    // the view already shows.
    v.SetDayText(QDate(2026, 3, 10), 1, QStringLiteral("y"));
    v.SetShownRange(First, Last);
    QCOMPARE(v.DayText(QDate(2026, 3, 10), 1), QString());
}

void TestMonthView::membersOutsideTheRangeAreIgnored()
{
    MonthView v;
    v.SetShownRange(First, Last);
    v.SetDayText(QDate(2026, 5, 1), 1, QStringLiteral("out"));
    v.SetDayText(QDate(2026, 3, 2), 4, QStringLiteral("no line 4"));
    v.SetDayStripeColour(QDate(2026, 3, 2), 3, Qt::red);
    QCOMPARE(v.DayText(QDate(2026, 5, 1), 1), QString());
    QCOMPARE(v.DayText(QDate(2026, 3, 2), 4), QString());
    QVERIFY(!v.DayStripeColour(QDate(2026, 3, 2), 3).isValid());
}

void TestMonthView::clickSelectsAndRaisesEvents()
{
    MonthView v;
    // A fixed size and row height give the grid a known geometry, so DayRect's centre lies inside
    // the cell for that day.
    v.resize(700, 500);
    v.SetShownRange(First, Last);
    v.SetRowHeight(90);
    // Selected before the spies are made, so this setup's own SelectionChange is not counted.
    v.SetSelectedDate(QDate(2026, 3, 1));
    QSignalSpy sel(&v, &MonthView::SelectionChange);
    QSignalSpy click(&v, &MonthView::DateClick);
    const QDate target(2026, 3, 18);
    // One left click at the cell's centre selects the day and raises SelectionChange once and
    // DateClick once, with the date as DateClick's first argument.
    QTest::mouseClick(&v, Qt::LeftButton, {}, v.DayRect(target).center());
    QCOMPARE(v.SelectedDate(), target);
    QCOMPARE(sel.count(), 1);
    QCOMPARE(click.count(), 1);
    QCOMPARE(click.at(0).at(0).toDate(), target);

    // Setting the same day again raises nothing; a new day from code raises SelectionChange.
    v.SetSelectedDate(target);
    QCOMPARE(sel.count(), 1);
    v.SetSelectedDate(QDate(2026, 3, 19));
    QCOMPARE(sel.count(), 2);
    QCOMPARE(click.count(), 1);
}

void TestMonthView::doubleRightAndMove()
{
    MonthView v;
    v.resize(700, 500);
    v.SetShownRange(First, Last);
    v.SetRowHeight(90);
    QSignalSpy dbl(&v, &MonthView::DayDoubleClick);
    QSignalSpy right(&v, &MonthView::RightClick);
    QSignalSpy over(&v, &MonthView::MouseOverDate);

    // The move is built by hand with no button held so that only MouseOverDate can fire.
    const QPointF at = v.DayRect(QDate(2026, 3, 5)).center();
    QMouseEvent move(QEvent::MouseMove, at, v.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&v, &move);
    QApplication::sendEvent(&v, &move);   // the same day again is not reported twice
    // Two moves over the same cell produce a single MouseOverDate.
    QCOMPARE(over.count(), 1);
    QCOMPARE(over.at(0).at(0).toDate(), QDate(2026, 3, 5));

    // A double click on 12 March raises DayDoubleClick once with that date.
    QTest::mouseDClick(&v, Qt::LeftButton, {}, v.DayRect(QDate(2026, 3, 12)).center());
    QCOMPARE(dbl.count(), 1);
    QCOMPARE(dbl.at(0).at(0).toDate(), QDate(2026, 3, 12));

    // A right click reports the day under the pointer first, and does not select it.
    v.SetSelectedDate(QDate(2026, 3, 12));
    QTest::mouseClick(&v, Qt::RightButton, {}, v.DayRect(QDate(2026, 3, 20)).center());
    QCOMPARE(right.count(), 1);
    // The latest MouseOverDate is the right-clicked day, and the selection set just before stays
    // on 12 March.
    QCOMPARE(over.last().at(0).toDate(), QDate(2026, 3, 20));
    QCOMPARE(v.SelectedDate(), QDate(2026, 3, 12));
}

void TestMonthView::keyTakenByHandlerDoesNotMove()
{
    MonthView v;
    v.SetShownRange(First, Last);
    v.SetSelectedDate(QDate(2026, 3, 10));
    int seen = -1;
    // KeyDown hands the key over as int&, so a slot can rewrite it; setting it to 0 takes the key
    // and the view does nothing with it.
    connect(&v, &MonthView::KeyDown, &v, [&](int& key, Qt::KeyboardModifiers) {
        seen = key;
        key = 0;
    });
    // Without the handler, Right would move the selection from 10 to 11 March, as
    // arrowKeysMoveSelection shows.
    QTest::keyClick(&v, Qt::Key_Right);
    QCOMPARE(seen, int(Qt::Key_Right));
    QCOMPARE(v.SelectedDate(), QDate(2026, 3, 10));
}

// Each row is a key press as a platform could deliver it, plus the key code KeyDown must report
// for it.
void TestMonthView::digitRowGivesItsDigitWhateverTheShiftState_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("scanCode"); // X11 key code; 0 when the platform gives none
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    const int shift = Qt::ShiftModifier;
    // The rows pair scan code 10 with 1, 11 with 2, 12 with 3 and 19 with 0, so a shifted
    // digit-row key reports its digit whatever symbol the layout puts on it.
    QTest::newRow("1") << int(Qt::Key_1) << 0 << 10 << "1" << int(Qt::Key_1);
    QTest::newRow("Shift+1, US layout") << int(Qt::Key_Exclam) << shift << 10 << "!" << int(Qt::Key_1);
    QTest::newRow("Shift+2, US layout") << int(Qt::Key_At) << shift << 11 << "@" << int(Qt::Key_2);
    QTest::newRow("Shift+3, UK layout") << int(Qt::Key_sterling) << shift << 12 << "\u00a3" << int(Qt::Key_3);
    QTest::newRow("Shift+0, US layout") << int(Qt::Key_ParenRight) << shift << 19 << ")" << int(Qt::Key_0);
    // Ctrl+Shift+2 carries no text yet still reports Key_2, so the digit comes from the scan code,
    // not the text.
    QTest::newRow("Ctrl+Shift+2") << int(Qt::Key_At) << (shift | int(Qt::ControlModifier)) << 11 << ""
                                  << int(Qt::Key_2);
    // On AZERTY the unshifted key gives & but sits at scan code 10, so it reports Key_1.
    QTest::newRow("digit-row key unshifted, AZERTY") << int(Qt::Key_Ampersand) << 0 << 10 << "&" << int(Qt::Key_1);
    // Keypad keys keep their own code: keypad 2 stays Key_2, and keypad End with Num Lock off
    // stays Key_End.
    QTest::newRow("keypad 2") << int(Qt::Key_2) << int(Qt::KeypadModifier) << 88 << "2" << int(Qt::Key_2);
    QTest::newRow("keypad End (Num Lock off)") << int(Qt::Key_End) << int(Qt::KeypadModifier) << 87 << ""
                                               << int(Qt::Key_End);
    // A shifted letter passes through unchanged.
    QTest::newRow("letter") << int(Qt::Key_Q) << shift << 24 << "Q" << int(Qt::Key_Q);
    // With scan code 0 there is nothing to map from, so the shifted key is reported as the
    // platform gave it, Key_Exclam.
    QTest::newRow("no scan code") << int(Qt::Key_Exclam) << shift << 0 << "!" << int(Qt::Key_Exclam);
}

void TestMonthView::digitRowGivesItsDigitWhateverTheShiftState()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, scanCode);
    QFETCH(QString, text);
    QFETCH(int, code);
    MonthView v;
    v.SetShownRange(First, Last);
    v.SetSelectedDate(QDate(2026, 3, 10));
    int seen = -1;
    // The slot only records the key it sees and leaves it as is.
    connect(&v, &MonthView::KeyDown, &v, [&](int& k, Qt::KeyboardModifiers) { seen = k; });
    // The event is built directly so the scan code, which QTest::keyClick cannot set, reaches the
    // view; native virtual key and native modifiers are 0.
    QKeyEvent e(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), quint32(scanCode), 0, 0, text);
    QCoreApplication::sendEvent(&v, &e);
    QCOMPARE(seen, code);
}

// Right adds one day, Down seven, Up takes seven back and Left one: 10 → 11 → 18 → 11 → 10 March,
// each move raising one SelectionChange, four in all.
void TestMonthView::arrowKeysMoveSelection()
{
    MonthView v;
    v.SetShownRange(First, Last);
    v.SetSelectedDate(QDate(2026, 3, 10));
    QSignalSpy sel(&v, &MonthView::SelectionChange);
    QTest::keyClick(&v, Qt::Key_Right);
    QCOMPARE(v.SelectedDate(), QDate(2026, 3, 11));
    QTest::keyClick(&v, Qt::Key_Down);
    QCOMPARE(v.SelectedDate(), QDate(2026, 3, 18));
    QTest::keyClick(&v, Qt::Key_Up);
    QTest::keyClick(&v, Qt::Key_Left);
    QCOMPARE(v.SelectedDate(), QDate(2026, 3, 10));
    QCOMPARE(sel.count(), 4);
}

// Stored text against what reaches the painter: each doubled ampersand becomes one (&& gives &,
// &&&& gives &&), while a single &, markup, quotes and entities arrive as typed.
void TestMonthView::textsReachPainterAsTyped_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("drawn");
    QTest::newRow("doubled ampersand") << "Tom && Jerry" << "Tom & Jerry";
    QTest::newRow("single ampersand") << "R&D" << "R&D";
    QTest::newRow("four ampersands") << "a&&&&b" << "a&&b";
    QTest::newRow("html") << "<b>bold</b> <i>x</i>" << "<b>bold</b> <i>x</i>";
    QTest::newRow("less than") << "a < b > c" << "a < b > c";
    QTest::newRow("quotes") << "\"quoted\" 'single'" << "\"quoted\" 'single'";
    QTest::newRow("entity") << "&amp; &lt;" << "&amp; &lt;";
}

void TestMonthView::textsReachPainterAsTyped()
{
    QFETCH(QString, stored);
    QFETCH(QString, drawn);
    MonthView v;
    // The font whose presence initTestCase checks, at 8.25 points.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(8.25);
    v.SetDayFont(f);
    v.SetShownRange(First, Last);
    v.SetDayText(QDate(2026, 3, 11), 2, stored);

    RecordingDevice dev;
    QPainter p(&dev);
    // PaintMonth draws into any painter, here the recording device, over the whole 1400 by 900
    // rectangle for the shown range.
    v.PaintMonth(p, QRectF(0, 0, 1400, 900), First, Last, 160);
    p.end();
    // On failure the message lists every recorded text separated by '|'.
    QVERIFY2(dev.engine.texts.contains(drawn), qPrintable(dev.engine.texts.join(QLatin1Char('|'))));
}

void TestMonthView::dayRectAndDateAtAgree()
{
    MonthView v;
    // A fixed size and row height of 100 give DayRect and DateAt the same grid to work on.
    v.resize(700, 560);
    v.SetShownRange(First, Last);
    v.SetRowHeight(100);
    // For every third day from First to Last, the centre of its rectangle maps back to the same
    // date.
    for (QDate d = First; d <= Last; d = d.addDays(3)) QCOMPARE(v.DateAt(v.DayRect(d).center()), d);
    // Above the first week (the weekday names) and below the last there is no day.
    QVERIFY(!v.DateAt(QPoint(10, 2)).isValid());
    // Five pixels below the last week's bottom edge lies outside the grid, so DateAt gives an
    // invalid date.
    QVERIFY(!v.DateAt(QPoint(10, v.DayRect(Last).bottom() + 5)).isValid());
}

QTEST_MAIN(TestMonthView)
#include "tst_monthview.moc"

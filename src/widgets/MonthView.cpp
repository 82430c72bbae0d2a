/*
 * Keeps per-day display data in a hash keyed by Julian day, for a range widened to whole
 * Sunday-to-Saturday weeks, and paints those weeks as a grid with QPainter. Setters create a day's
 * entry on first use and only for shown dates; changing the range or calling RefreshLayout drops
 * every entry. PaintMonth draws onto any paint device and recomputes the layout from that device's
 * font metrics through MakeGrid. DateAt and DayRect rebuild the same grid against the widget to
 * map between points and dates. Mouse and key input move the selection and are reported through
 * signals, and a KeyDown handler may rewrite or swallow a key.
 */
#include "widgets/MonthView.h"

#include "core/formats.h"
#include "core/helpers.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <algorithm>

namespace kv {

namespace {

// The key as a key code: a key of the digit row gives its digit whatever the
// shift state or the layout (Shift+1 is still 1). On X11 and Wayland the native
// scan code is the key's evdev number plus 8: 10 to 18 are "1" to "9", 19 is "0".
int KeyCodeOf(const QKeyEvent* e)
{
    // Keypad keys keep Qt's own key code; only other keys are looked up by scan code.
    if (!(e->modifiers() & Qt::KeypadModifier)) {
        const quint32 sc = e->nativeScanCode();
        // Example: scan code 12 gives Qt::Key_1 + 2, that is Qt::Key_3.
        if (sc >= 10 && sc <= 18) return Qt::Key_1 + int(sc - 10);
        if (sc == 19) return Qt::Key_0;
    }
    return e->key();
}

// Where things sit inside a painted month. Everything scales with the target:
// the header follows the font's height on that device, the columns the width.
struct Grid {
    QRectF area;
    double header = 0;     // weekday-name row
    double colWidth = 0;
    double rowHeight = 0;
    QDate first;
    int weeks = 0;

    // Maps a day's offset from the first shown date to its cell, seven per row: index 9 is row 1,
    // column 2, one row below the header.
    QRectF cell(int index) const
    {
        const int row = index / 7;
        const int col = index % 7;
        return QRectF(area.left() + col * colWidth, area.top() + header + row * rowHeight, colWidth, rowHeight);
    }
};

Grid MakeGrid(const QRectF& rect, const QDate& first, const QDate& last, double rowHeight,
              const QFont& font, QPaintDevice* device)
{
    Grid g;
    g.area = rect;
    g.first = first;
    const QFontMetricsF fm(font, device);
    // The header is the font height plus 6/14 of it, so a height of 14 gives 20.
    g.header = fm.height() + 6.0 * fm.height() / 14.0;
    g.colWidth = rect.width() / 7.0;
    // Floored at one pixel so DateAt never divides by zero.
    g.rowHeight = std::max(1.0, rowHeight);
    if (first.isValid() && last.isValid() && last >= first)
        g.weeks = static_cast<int>((first.daysTo(last) + 1 + 6) / 7);
    return g;
}

// A stored line is drawn as plain text; "&&" stands for one "&".
QString LineForDrawing(const QString& text)
{
    QString t = ShownLine(text);
    t.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return t;
}

void DrawJournalMarker(QPainter& p, const QRectF& box)
{
    // The page is the box narrowed by 15% on each side; three ruled lines split it into quarters
    // and are inset 20% from its sides.
    const QRectF page = box.adjusted(box.width() * 0.15, 0, -box.width() * 0.15, 0);
    p.setPen(QPen(QColor(90, 60, 20), std::max(1.0, box.width() / 12.0)));
    p.setBrush(QColor(255, 240, 170));
    p.drawRect(page);
    const double step = page.height() / 4.0;
    for (int i = 1; i <= 3; ++i) {
        const double y = page.top() + i * step;
        p.drawLine(QPointF(page.left() + page.width() * 0.2, y), QPointF(page.right() - page.width() * 0.2, y));
    }
}

void DrawMoreMarker(QPainter& p, const QRectF& box)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(box);
    // A white plus on a red disc; each arm reaches 28% of the box width from the centre, and the
    // stroke is at least one pixel wide.
    p.setPen(QPen(Qt::white, std::max(1.0, box.width() / 7.0)));
    const QPointF c = box.center();
    const double r = box.width() * 0.28;
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
}

} // namespace

MonthView::MonthView(QWidget* parent) : QWidget(parent)
{
    // Strong focus lets the arrow keys reach keyPressEvent. Mouse tracking makes mouseMoveEvent
    // run with no button held, which drives MouseOverDate. PaintMonth fills its whole rectangle
    // white, so Qt need not clear the background first.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    dayFont_ = font();
}

// --- range and selection ------------------------------------------------------

void MonthView::SetShownRange(const QDate& first, const QDate& last)
{
    // An invalid or reversed range leaves nothing shown, and every day lookup then returns null.
    if (!first.isValid() || !last.isValid() || last < first) {
        first_ = QDate();
        last_ = QDate();
    } else {
        // Whole weeks, Sunday to Saturday.
        first_ = first.addDays(-(first.dayOfWeek() % 7));
        // dayOfWeek runs from 1 (Monday) to 7 (Sunday). A Wednesday first steps back 3 days to
        // Sunday, a Wednesday last steps forward 3 days to Saturday, and a Sunday last steps
        // forward 6.
        last_ = last.addDays(6 - last.dayOfWeek() % 7);
    }
    // The old entries belong to the old range, so they are all dropped.
    days_.clear();
    update();
}

void MonthView::SetSelectedDate(const QDate& d)
{
    // Only a real change repaints and signals, so setting the current date again is silent.
    if (d == selected_) return;
    selected_ = d;
    update();
    emit SelectionChange(d);
}

// --- layout -------------------------------------------------------------------

void MonthView::SetRowHeight(double px)
{
    rowHeight_ = px;
    update();
}

void MonthView::SetDayFont(const QFont& f)
{
    dayFont_ = f;
    update();
}

void MonthView::SetAccentColour(const QColor& c)
{
    accent_ = c;
    update();
}

void MonthView::RefreshLayout()
{
    days_.clear();
    update();
}

// --- per-day members ------------------------------------------------------------

MonthView::Day* MonthView::day(const QDate& d)
{
    // Creates a default entry the first time a shown day is written; writes outside the shown
    // range are dropped. Callers use the pointer at once, before another insertion can move the
    // hash's storage.
    if (!d.isValid() || !first_.isValid() || d < first_ || d > last_) return nullptr;
    return &days_[d.toJulianDay()];
}

const MonthView::Day* MonthView::day(const QDate& d) const
{
    // Reads never create entries: a shown day that was never written reads as default values.
    if (!d.isValid()) return nullptr;
    const auto it = days_.find(d.toJulianDay());
    return it == days_.end() ? nullptr : &*it;
}

QColor MonthView::DayNumberColour(const QDate& d) const
{
    const Day* p = day(d);
    return p ? p->number : QColor();
}

void MonthView::SetDayNumberColour(const QDate& d, const QColor& c)
{
    if (Day* p = day(d)) {
        p->number = c;
        update();
    }
}

QColor MonthView::DayStripeColour(const QDate& d, int which) const
{
    const Day* p = day(d);
    // which 1 or 2 maps to slots 0 and 1; other values read as no colour, and the setter ignores
    // them.
    if (!p || which < 1 || which > 2) return QColor();
    return p->stripe[which - 1];
}

void MonthView::SetDayStripeColour(const QDate& d, int which, const QColor& c)
{
    if (which < 1 || which > 2) return;
    if (Day* p = day(d)) {
        p->stripe[which - 1] = c;
        update();
    }
}

QString MonthView::DayText(const QDate& d, int line) const
{
    const Day* p = day(d);
    if (!p || line < 1 || line > 3) return QString();
    return p->text[line - 1];
}

void MonthView::SetDayText(const QDate& d, int line, const QString& text)
{
    if (line < 1 || line > 3) return;
    if (Day* p = day(d)) {
        p->text[line - 1] = text;
        update();
    }
}

QColor MonthView::DayTextColour(const QDate& d, int line) const
{
    const Day* p = day(d);
    if (!p || line < 1 || line > 3) return QColor();
    return p->textColour[line - 1];
}

void MonthView::SetDayTextColour(const QDate& d, int line, const QColor& c)
{
    if (line < 1 || line > 3) return;
    if (Day* p = day(d)) {
        p->textColour[line - 1] = c;
        update();
    }
}

int MonthView::DayMarker(const QDate& d) const
{
    const Day* p = day(d);
    return p ? p->marker : NoMarker;
}

void MonthView::SetDayMarker(const QDate& d, int marker)
{
    if (Day* p = day(d)) {
        // Any int is stored, but PaintMonth draws only the three known markers and skips the rest.
        p->marker = marker;
        update();
    }
}

// --- drawing --------------------------------------------------------------------

void MonthView::PaintMonth(QPainter& p, const QRectF& rect, const QDate& first, const QDate& last,
                           double rowHeight) const
{
    // Saved and restored around the whole drawing so the caller's painter state comes back
    // unchanged.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(rect, Qt::white);

    QPaintDevice* device = p.device();
    const Grid g = MakeGrid(rect, first, last, rowHeight, dayFont_, device);
    // The selection is painted only when drawing on the widget itself, so a printed month shows no
    // selected day.
    const bool onScreen = device == this;

    // The fonts are bound to the target device, so their metrics follow its resolution, a
    // printer's as much as the screen's.
    const QFont textFont(dayFont_, device);
    QFont numberFont(dayFont_, device);
    numberFont.setBold(true);
    // A font set in pixels reports a point size of -1, so only a point-sized font is enlarged by
    // 15%.
    if (numberFont.pointSizeF() > 0) numberFont.setPointSizeF(numberFont.pointSizeF() * 1.15);
    const QFontMetricsF textFm(textFont, device);
    const QFontMetricsF numberFm(numberFont, device);
    const double unit = textFm.height() / 14.0;   // about a pixel at screen sizes
    const double pad = std::max(1.0, 2.0 * unit);

    // Weekday names.
    const QRectF header(rect.left(), rect.top(), rect.width(), g.header);
    p.fillRect(header, QColor(236, 236, 236));
    p.setFont(textFont);
    p.setPen(QColor(60, 60, 60));
    for (int c = 0; c < 7; ++c) {
        const QRectF r(rect.left() + c * g.colWidth, rect.top(), g.colWidth, g.header);
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, WeekdayAbbrev(c + 1));
    }

    const QColor gridLine(190, 190, 190);
    const int count = g.weeks * 7;
    // Days are looked up by date, so when the range differs from the shown one, as in printing,
    // days with no stored entry are drawn bare.
    for (int i = 0; i < count; ++i) {
        const QDate d = first.addDays(i);
        const QRectF cell = g.cell(i);
        const Day* dd = day(d);

        if (onScreen && d == selected_) {
            const QColor sel = accent_.isValid() ? accent_ : QColor(230, 236, 255);
            p.fillRect(cell, sel);
        }

        p.save();
        // The clip keeps long text and markers out of the neighbouring cells; the grid line and
        // selection frame come after the restore, unclipped.
        p.setClipRect(cell);

        // Stripes along the foot of the cell; a shared day shows both halves.
        const double stripeH = std::clamp(cell.height() * 0.12, 3.0 * unit, 8.0 * unit);
        const QRectF band(cell.left() + 1, cell.bottom() - stripeH - 1, cell.width() - 2, stripeH);
        if (dd) {
            const QColor s1 = dd->stripe[0];
            const QColor s2 = dd->stripe[1];
            // With both colours each takes half the band, with one it fills the band, and with
            // none nothing is drawn.
            if (s1.isValid() && s2.isValid()) {
                const double half = band.width() / 2.0;
                p.fillRect(QRectF(band.left(), band.top(), half, band.height()), s1);
                p.fillRect(QRectF(band.left() + half, band.top(), band.width() - half, band.height()), s2);
            } else if (s1.isValid() || s2.isValid()) {
                p.fillRect(band, s1.isValid() ? s1 : s2);
            }
        }

        // Day number, top right.
        const double numberH = numberFm.height();
        const QRectF numberRect(cell.left() + pad, cell.top() + pad / 2, cell.width() - 2 * pad, numberH);
        p.setFont(numberFont);
        QColor numberColour = dd && dd->number.isValid() ? dd->number : QColor(Qt::black);
        p.setPen(numberColour);
        p.drawText(numberRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, QString::number(d.day()));

        // Marker pictures, top left.
        if (dd && dd->marker != NoMarker) {
            // The marker box is square, the number's height less two units but at least 4, and
            // centred on the number's line; a second picture sits one box plus two units to the
            // right.
            const double s = std::max(4.0, numberH - 2 * unit);
            const QRectF box1(cell.left() + pad, cell.top() + pad / 2 + (numberH - s) / 2, s, s);
            const QRectF box2 = box1.translated(s + unit * 2, 0);
            switch (dd->marker) {
            case Journal: DrawJournalMarker(p, box1); break;
            case More: DrawMoreMarker(p, box1); break;
            case JournalAndMore:
                DrawJournalMarker(p, box1);
                DrawMoreMarker(p, box2);
                break;
            default: break;
            }
        }

        // Up to three text lines under the number.
        if (dd) {
            p.setFont(textFont);
            const double lineH = textFm.height();
            double y = cell.top() + pad / 2 + numberH;
            const double textWidth = cell.width() - 2 * pad;
            for (int l = 0; l < 3; ++l, y += lineH) {
                const QString line = LineForDrawing(dd->text[l]);
                if (line.trimmed().isEmpty()) continue;
                // Text too wide for the cell is cut with an ellipsis on the right.
                const QString shown = textFm.elidedText(line, Qt::ElideRight, textWidth, Qt::TextSingleLine);
                p.setPen(dd->textColour[l].isValid() ? dd->textColour[l] : QColor(Qt::black));
                p.drawText(QRectF(cell.left() + pad, y, textWidth, lineH),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
            }
        }
        p.restore();

        // Pen width 0 gives a cosmetic line, one device pixel wide whatever the transform.
        p.setPen(QPen(gridLine, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell);
        if (onScreen && d == selected_) {
            p.setPen(QPen(QColor(0, 0, 128), std::max(1.0, 2.0 * unit)));
            // Inset by one unit so the frame sits inside the grid line.
            p.drawRect(cell.adjusted(unit, unit, -unit, -unit));
        }
    }
    p.restore();
}

void MonthView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintMonth(p, QRectF(rect()), first_, last_, rowHeight_);
}

QDate MonthView::DateAt(const QPoint& pos) const
{
    if (!first_.isValid()) return QDate();
    // The grid is rebuilt with the widget as its device, as paintEvent does, so hit tests match
    // the drawing; the const_cast is there because MakeGrid takes a non-const device.
    const Grid g = MakeGrid(QRectF(rect()), first_, last_, rowHeight_, dayFont_, const_cast<MonthView*>(this));
    const double x = pos.x() - g.area.left();
    const double y = pos.y() - g.area.top() - g.header;
    if (x < 0 || y < 0 || x >= g.area.width()) return QDate();
    // Clamped to 6 against rounding at the right edge. Example: a width of 700 gives columns of
    // 100, and x 350 falls in column 3.
    const int col = std::min(6, static_cast<int>(x / g.colWidth));
    const int row = static_cast<int>(y / g.rowHeight);
    // Points in the header or below the last week give no date.
    if (row >= g.weeks) return QDate();
    return first_.addDays(row * 7 + col);
}

QRect MonthView::DayRect(const QDate& d) const
{
    if (!first_.isValid() || !d.isValid() || d < first_ || d > last_) return QRect();
    const Grid g = MakeGrid(QRectF(rect()), first_, last_, rowHeight_, dayFont_, const_cast<MonthView*>(this));
    // toAlignedRect rounds outward to whole pixels, so the result covers the whole cell.
    return g.cell(static_cast<int>(first_.daysTo(d))).toAlignedRect();
}

// --- input ------------------------------------------------------------------------

void MonthView::mousePressEvent(QMouseEvent* e)
{
    // Hover is reported before the click, so listeners already know the day when the click
    // arrives.
    const QDate d = DateAt(e->position().toPoint());
    if (d.isValid() && d != hovered_) {
        hovered_ = d;
        emit MouseOverDate(d);
    }
    // Cleared first so a right press, or a press off the grid, leaves no stale day for a
    // double-click.
    pressed_ = QDate();
    if (e->button() == Qt::RightButton) {
        // A right press reports only where it happened, in screen coordinates, and changes no
        // selection.
        emit RightClick(e->globalPosition().toPoint());
        return;
    }
    if (e->button() != Qt::LeftButton || !d.isValid()) return;
    SetSelectedDate(d);
    emit DateClick(d);
    // Taken after DateClick so it records whatever that signal's handlers left selected.
    pressed_ = selected_;
}

void MonthView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    // The first click may have moved the view (a grey day shows its own month), so
    // what lies under the pointer now is another day: act on the one it selected.
    const QDate d = pressed_.isValid() ? pressed_ : DateAt(e->position().toPoint());
    // Cleared so it serves only this double-click.
    pressed_ = QDate();
    if (!d.isValid()) return;
    SetSelectedDate(d);   // normally the press before it has done so
    emit DayDoubleClick(d);
}

void MonthView::mouseMoveEvent(QMouseEvent* e)
{
    const QDate d = DateAt(e->position().toPoint());
    if (d.isValid() && d != hovered_) {
        hovered_ = d;
        emit MouseOverDate(d);
    }
}

void MonthView::keyPressEvent(QKeyEvent* e)
{
    int key = KeyCodeOf(e);
    // key is passed by reference: a handler may change it, and the rest of this method acts on the
    // changed value.
    emit KeyDown(key, e->modifiers());
    if (key == 0) {   // a handler took the key
        e->accept();
        return;
    }
    int step = 0;
    switch (key) {
    case Qt::Key_Left: step = -1; break;
    case Qt::Key_Right: step = 1; break;
    // Up and down move a whole week: from Wednesday the 10th, Up selects Wednesday the 3rd.
    case Qt::Key_Up: step = -7; break;
    case Qt::Key_Down: step = 7; break;
    default: break;
    }
    // The arrows with no day selected, and every other key, fall through to QWidget, which leaves
    // the key for the parent.
    if (step != 0 && selected_.isValid()) {
        SetSelectedDate(selected_.addDays(step));
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace kv

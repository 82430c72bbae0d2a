#include "journal/JournalGrid.h"

#include "widgets/Grid.h"

#include <QFontMetrics>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// The height the grid's own sizing gives a wrapped text in a column of that
// width (the item views lay text out this way), stopping once it passes limit.
qreal WrappedTextHeight(QString text, const QFont& font, qreal width, int limit)
{
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
        if (height > limit) break;
    }
    layout.endLayout();
    return height;
}

} // namespace

void FitRowHeights(Grid* g, const QString& wrappedKey, int minPx, int maxPx, int first, int last)
{
    const int col = g->ColumnByKey(wrappedKey);
    if (col < 0 || first < 0) return;
    last = std::min(last, g->rowCount() - 1);
    const QFont font = g->font();
    const QFontMetrics fm(font);
    const int textMargin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    const qreal width = std::max(1, g->columnWidth(col) - 2 * textMargin);
    const int grid = g->showGrid() ? 1 : 0;
    // Text past what maxPx of lines can hold is never measured: half as many
    // characters again as that many lines of average characters take.
    const int lines = maxPx / std::max(1, fm.lineSpacing()) + 2;
    const int cap = lines * (3 * int(width) / (2 * std::max(1, fm.averageCharWidth())) + 2);
    for (int r = first; r <= last; ++r) {
        const QTableWidgetItem* it = g->item(r, col);
        const QString text = it ? it->text() : QString();
        const qreal h = text.isEmpty() ? fm.height() : WrappedTextHeight(text.left(cap), font, width, maxPx);
        // The other cells hold one line each.
        const int px = std::max(int(std::ceil(h)), fm.height()) + grid;
        g->setRowHeight(r, std::clamp(px, minPx, maxPx));
    }
}

} // namespace kv

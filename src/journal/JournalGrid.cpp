#include "journal/JournalGrid.h"

#include "widgets/Grid.h"

#include <QFontMetrics>
#include <QStyle>
#include <QTableView>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// The height the item views' own sizing gives a wrapped text in a column of that
// width (they lay text out this way), stopping once it passes limit.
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

// The item views' margin on each side of a cell's text.
int TextMargin(const QTableView* view)
{
    return view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

} // namespace

int FittedRowHeight(const QTableView* view, int column, const QString& text, int minPx, int maxPx)
{
    const QFont font = view->font();
    const QFontMetrics fm(font);
    const int textMargin = TextMargin(view);
    const qreal width = std::max(1, view->columnWidth(column) - 2 * textMargin);
    // Text past what maxPx of lines can hold is never laid out: half as many
    // characters again as that many lines of average characters take.
    const int lines = maxPx / std::max(1, fm.lineSpacing()) + 2;
    const int cap = lines * (3 * int(width) / (2 * std::max(1, fm.averageCharWidth())) + 2);
    const qreal h = text.isEmpty() ? fm.height() : WrappedTextHeight(text.left(cap), font, width, maxPx);
    const int px = std::max(int(std::ceil(h)), fm.height()) + (view->showGrid() ? 1 : 0);
    return std::clamp(px, minPx, maxPx);
}

void FitRowHeights(Grid* g, const QString& wrappedKey, int minPx, int maxPx, int first, int last)
{
    const int col = g->ColumnByKey(wrappedKey);
    if (col < 0 || first < 0) return;
    last = std::min(last, g->rowCount() - 1);
    for (int r = first; r <= last; ++r) {
        const QTableWidgetItem* it = g->item(r, col);
        g->setRowHeight(r, FittedRowHeight(g, col, it ? it->text() : QString(), minPx, maxPx));
    }
}

void LayOutLogColumns(Grid* g, const QString& textKey, int textWidth, const QString& numberKey, int numberWidth,
                      const QStringList& least)
{
    const QFontMetricsF fm(g->font());
    // A cell shows its text between two margins, less the grid line.
    const int frame = 2 * TextMargin(g) + (g->showGrid() ? 1 : 0);
    auto widen = [&](const QString& text) {
        numberWidth = std::max(numberWidth, int(std::ceil(fm.horizontalAdvance(text))) + frame);
    };
    for (const QString& text : least) widen(text);
    const int numberColumn = g->ColumnByKey(numberKey);
    for (int r = 0; numberColumn >= 0 && r < g->rowCount(); ++r)
        if (const QTableWidgetItem* it = g->item(r, numberColumn)) widen(it->text());
    g->SetColumnWidthByKey(numberKey, numberWidth);
    int others = 0;
    for (int c = 0; c < g->columnCount(); ++c)
        if (!g->isColumnHidden(c) && g->ColumnKey(c) != textKey) others += g->columnWidth(c);
    const int fewest = std::min(textWidth, int(std::ceil(fm.averageCharWidth() * 3)) + frame);
    g->SetColumnWidthByKey(textKey, std::max(fewest, std::min(textWidth, g->contentsRect().width() - others)));
}

void OneLineColumnDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() == column_) option->features &= ~QStyleOptionViewItem::WrapText;
}

} // namespace kv

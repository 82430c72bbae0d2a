#pragma once
// Grids that show long journal texts (the Journal screen's grid and the search
// results): row heights fitted to the wrapped text within bounds, and a column
// kept to one line; and the columns of the Journal screen's expense and mileage grids.
#include <QStringList>
#include <QStyledItemDelegate>

class QTableView;

namespace kv {

class Grid;

// The height a row of the view needs for text wrapped in column, at least minPx
// and at most maxPx (the other cells hold one line). Only as much of the text as
// maxPx can show is laid out, so a long entry costs no more than a short one.
int FittedRowHeight(const QTableView* view, int column, const QString& text, int minPx, int maxPx);

// Fits rows first..last (inclusive) of a grid to the text of its wrapped column.
void FitRowHeights(Grid* g, const QString& wrappedKey, int minPx, int maxPx, int first, int last);

// Lays out the two columns of a day log's grid (the expense or mileage grid):
// the number column as wide as numberWidth, or wider where one of least or a
// number the grid shows needs it to show whole; the text column as wide as
// textWidth, or less, so that both fit inside the grid. The text column gives up
// the room of a vertical scroll bar, and keeps at least a few characters: a
// number wider than that leaves the grid scrolling sideways, never cut.
void LayOutLogColumns(Grid* g, const QString& textKey, int textWidth, const QString& numberKey, int numberWidth,
                      const QStringList& least);

// Draws one column on a single line, cut with an ellipsis, in a view that wraps.
class OneLineColumnDelegate : public QStyledItemDelegate {
public:
    OneLineColumnDelegate(int column, QObject* parent) : QStyledItemDelegate(parent), column_(column) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int column_;
};

} // namespace kv

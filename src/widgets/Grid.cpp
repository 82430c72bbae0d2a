#include "widgets/Grid.h"

#include "core/helpers.h"

#include <QDate>
#include <QHeaderView>
#include <algorithm>
#include <limits>

namespace kv {

// The cells the grid makes. A cell shows, measures and lays out the start of a
// long text only; the whole text stays with the cell for the screens that read
// it. A sort gives each cell of its column a key first, so that the comparisons
// read no cell data.
class GridItem final : public QTableWidgetItem {
public:
    explicit GridItem(const QString& text = QString(), bool oneLine = true)
        : QTableWidgetItem(QTableWidgetItem::UserType), oneLine_(oneLine)
    {
        GridItem::setData(Qt::DisplayRole, text);
    }
    QTableWidgetItem* clone() const override { return new GridItem(*this); }
    void setData(int role, const QVariant& value) override
    {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && value.typeId() == QMetaType::QString) {
            const QString text = value.toString();
            // A row is one line high but in a column that shows its lines.
            const QString shown = oneLine_ ? ShownLine(text) : ShownStart(text);
            whole_ = shown == text ? QString() : text;
            QTableWidgetItem::setData(role, shown);
            return;
        }
        QTableWidgetItem::setData(role, value);
    }
    QString WholeText() const { return whole_.isNull() ? text() : whole_; }
    bool operator<(const QTableWidgetItem& other) const override
    {
        if (other.type() != QTableWidgetItem::UserType) return QTableWidgetItem::operator<(other);
        const auto& o = static_cast<const GridItem&>(other);
        if (sortNumber != o.sortNumber) return sortNumber < o.sortNumber;
        return sortText < o.sortText;
    }
    QString sortText;       // the text folded to one letter case
    qint64 sortNumber = 0;  // a date's day number, or a picture's index

private:
    bool oneLine_ = true;   // line breaks show as blanks
    QString whole_;         // the whole text when the cell shows only its start, or other than it is
};

namespace {
QString WholeTextOf(const QTableWidgetItem* it)
{
    if (!it) return QString();
    return it->type() == QTableWidgetItem::UserType ? static_cast<const GridItem*>(it)->WholeText() : it->text();
}
} // namespace

Grid::Grid(QWidget* parent) : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setSortingEnabled(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
    // A width the user drags is the fill column's own.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int) {
        if (!fitting_ && c == ColumnByKey(fillKey_)) fillGiven_ = 0;
    });
}

void Grid::SetFillColumn(const QString& key)
{
    fillKey_ = key;
    fillGiven_ = 0;
    FitFillColumn();
}

void Grid::resizeEvent(QResizeEvent* e)
{
    QTableWidget::resizeEvent(e);
    FitFillColumn();
}

// Columns that fit the grid's inside but not the part a vertical scroll bar
// leaves: the fill column narrows by the difference; it gets the room back when
// the bar goes.
void Grid::FitFillColumn()
{
    const int c = ColumnByKey(fillKey_);
    if (c < 0 || fitting_) return;
    fitting_ = true;
    const int own = columnWidth(c) + fillGiven_;
    const int total = horizontalHeader()->length() - columnWidth(c) + own;
    const int inside = contentsRect().width() - (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    const int view = viewport()->width();
    fillGiven_ = total > view && total <= inside ? std::min(total - view, own) : 0;
    if (columnWidth(c) != own - fillGiven_) setColumnWidth(c, own - fillGiven_);
    fitting_ = false;
}

void Grid::SetDefaultRowHeight(int px)
{
    verticalHeader()->setDefaultSectionSize(px);
}

void Grid::SetSelectionColours(const QColor& back, const QColor& text)
{
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Highlight, back);
        pal.setColor(group, QPalette::HighlightedText, text);
    }
    setPalette(pal);
}

int Grid::AddColumn(const QString& key, const QString& header, int widthPx, bool visible, bool fixedWidth,
                    int headerIcon)
{
    const int c = columnCount();
    setColumnCount(c + 1);
    keys_ << key;
    auto* h = new QTableWidgetItem(header);
    h->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (headerIcon >= 0 && headerIcon < icons_.size()) {
        h->setIcon(icons_.at(headerIcon));
        h->setData(IconRole, headerIcon);
    }
    setHorizontalHeaderItem(c, h);
    if (widthPx >= 0) setColumnWidth(c, widthPx);
    if (fixedWidth) horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
    setColumnHidden(c, !visible);
    return c;
}

int Grid::ColumnByKey(const QString& key) const
{
    return keys_.indexOf(key);
}

QString Grid::ColumnKey(int column) const
{
    return keys_.value(column);
}

void Grid::SetColumnWidthByKey(const QString& key, int px)
{
    const int c = ColumnByKey(key);
    if (c < 0) return;
    fitting_ = true;
    if (key == fillKey_) fillGiven_ = 0;
    setColumnWidth(c, std::max(0, px));
    fitting_ = false;
    FitFillColumn();
}

int Grid::ColumnWidthByKey(const QString& key) const
{
    const int c = ColumnByKey(key);
    if (c < 0) return 0;
    return columnWidth(c) + (key == fillKey_ ? fillGiven_ : 0);
}

void Grid::SetHeaderTextByKey(const QString& key, const QString& text)
{
    const int c = ColumnByKey(key);
    if (c < 0) return;
    if (QTableWidgetItem* h = horizontalHeaderItem(c)) h->setText(text);
}

QString Grid::HeaderTextByKey(const QString& key) const
{
    const int c = ColumnByKey(key);
    const QTableWidgetItem* h = c >= 0 ? horizontalHeaderItem(c) : nullptr;
    return h ? h->text() : QString();
}

void Grid::SetHeaderIconByKey(const QString& key, int icon)
{
    const int c = ColumnByKey(key);
    QTableWidgetItem* h = c >= 0 ? horizontalHeaderItem(c) : nullptr;
    if (!h) return;
    const bool has = icon >= 0 && icon < icons_.size();
    h->setIcon(has ? icons_.at(icon) : QIcon());
    h->setData(IconRole, has ? icon : -1);
}

int Grid::HeaderIconByKey(const QString& key) const
{
    const int c = ColumnByKey(key);
    const QTableWidgetItem* h = c >= 0 ? horizontalHeaderItem(c) : nullptr;
    if (!h) return -1;
    const QVariant v = h->data(IconRole);
    return v.isValid() ? v.toInt() : -1;
}

void Grid::SetColumnTag(const QString& key, const QString& tag)
{
    const int c = ColumnByKey(key);
    if (QTableWidgetItem* h = c >= 0 ? horizontalHeaderItem(c) : nullptr) h->setData(TagRole, tag);
}

QString Grid::ColumnTag(const QString& key) const
{
    const int c = ColumnByKey(key);
    const QTableWidgetItem* h = c >= 0 ? horizontalHeaderItem(c) : nullptr;
    return h ? h->data(TagRole).toString() : QString();
}

void Grid::ClearRows()
{
    clearSelection();
    setRowCount(0);
}

int Grid::AddRow()
{
    const int r = rowCount();
    insertRow(r);
    return r;
}

QTableWidgetItem* Grid::ItemAt(int row, int column)
{
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        it = new GridItem(QString(), ShowsOneLine(ColumnKey(column)));
        setItem(row, column, it);
    }
    return it;
}

void Grid::SetCell(int row, const QString& key, const QString& text)
{
    const int c = ColumnByKey(key);
    if (c < 0 || row < 0 || row >= rowCount()) return;
    ItemAt(row, c)->setText(text);
}

QString Grid::Cell(int row, const QString& key) const
{
    const int c = ColumnByKey(key);
    return WholeTextOf(c >= 0 ? item(row, c) : nullptr);
}

void Grid::SetCellIcon(int row, const QString& key, int icon)
{
    const int c = ColumnByKey(key);
    if (c < 0 || row < 0 || row >= rowCount()) return;
    QTableWidgetItem* it = ItemAt(row, c);
    const bool has = icon >= 0 && icon < icons_.size();
    it->setIcon(has ? icons_.at(icon) : QIcon());
    it->setData(IconRole, has ? icon : -1);
}

int Grid::CellIcon(int row, const QString& key) const
{
    const int c = ColumnByKey(key);
    const QTableWidgetItem* it = (c >= 0) ? item(row, c) : nullptr;
    if (!it) return -1;
    const QVariant v = it->data(IconRole);
    return v.isValid() ? v.toInt() : -1;
}

void Grid::SetRowColours(int row, const QColor& back, const QColor& text)
{
    for (int c = 0; c < columnCount(); ++c) {
        QTableWidgetItem* it = ItemAt(row, c);
        if (back.isValid()) it->setBackground(back);
        if (text.isValid()) it->setForeground(text);
    }
}

int Grid::SelectedRow() const
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void Grid::SelectRowAt(int row)
{
    if (row < 0 || row >= rowCount()) return;
    selectRow(row);
}

qint64 Grid::IdAt(int row) const
{
    if (row < 0 || row >= rowCount() || idKey_.isEmpty()) return -1;
    bool ok = false;
    const qint64 id = Cell(row, idKey_).trimmed().toLongLong(&ok);
    return ok ? id : -1;
}

qint64 Grid::selectedId() const
{
    return IdAt(SelectedRow());
}

void Grid::SortRows(const QString& key, bool ascending, SortKind kind)
{
    const int c = ColumnByKey(key);
    if (c < 0 || rowCount() < 2) return;
    // Every row needs a cell of the grid's own kind in that column to be compared;
    // an empty place gets one, a cell made elsewhere is carried over into one.
    for (int r = 0; r < rowCount(); ++r) {
        QTableWidgetItem* it = item(r, c);
        if (!it) {
            ItemAt(r, c);
        } else if (it->type() != QTableWidgetItem::UserType) {
            QTableWidgetItem* old = takeItem(r, c);
            auto* mine = new GridItem(QString(), ShowsOneLine(ColumnKey(c)));
            *static_cast<QTableWidgetItem*>(mine) = *old;
            delete old;
            setItem(r, c, mine);
        }
    }
    // The keys: case aside for texts; dates in day order with cells without one
    // last; pictures by their index, none first.
    for (int r = 0; r < rowCount(); ++r) {
        auto* it = static_cast<GridItem*>(item(r, c));
        it->sortText.clear();
        it->sortNumber = 0;
        switch (kind) {
        case SortKind::Text:
            it->sortText = it->WholeText().toCaseFolded();
            break;
        case SortKind::Date: {
            const QDate d = it->data(DateRole).toDate();
            it->sortNumber = d.isValid() ? d.toJulianDay() : std::numeric_limits<qint64>::max();
            break;
        }
        case SortKind::Icon: {
            const QVariant v = it->data(IconRole);
            it->sortNumber = v.isValid() ? v.toInt() : -1;
            break;
        }
        }
    }
    // One stable sort of the rows; the selection moves with its row.
    sortItems(c, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void Grid::BeginFill(int rows)
{
    ClearRows();
    setRowCount(rows);
    filling_ = true;
    model()->blockSignals(true);
}

QTableWidgetItem* Grid::FillCell(int row, const QString& key, const QString& text)
{
    const int c = ColumnByKey(key);
    if (c < 0 || row < 0 || row >= rowCount()) return nullptr;
    auto* it = new GridItem(text, ShowsOneLine(key));
    setItem(row, c, it);
    return it;
}

void Grid::EndFill()
{
    if (!filling_) return;
    filling_ = false;
    model()->blockSignals(false);
    viewport()->update();
}

} // namespace kv

#pragma once
// Our list grid: a thin layer on QTableWidget with columns found by key, whole-row
// selection and one identifier column whose value names the row's record.
// Rows are counted from 0 as Qt counts them; the loaders address columns by key.
#include <QIcon>
#include <QList>
#include <QStringList>
#include <QTableWidget>

namespace kv {

class Grid : public QTableWidget {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);

    // --- look ---
    void SetRedraw(bool on) { setUpdatesEnabled(on); }
    void SetDefaultRowHeight(int px);
    void SetSelectionColours(const QColor& back, const QColor& text);
    void SetImageList(const QList<QIcon>& icons) { icons_ = icons; }
    const QList<QIcon>& ImageList() const { return icons_; }

    // --- columns ---
    // Adds a column at the end and returns its index. widthPx < 0 keeps the grid's
    // default width; headerIcon indexes the image list (-1 none).
    int AddColumn(const QString& key, const QString& header, int widthPx = -1, bool visible = true,
                  bool fixedWidth = false, int headerIcon = -1);
    int ColumnByKey(const QString& key) const;     // index, -1 when no such key
    QString ColumnKey(int column) const;
    void SetColumnWidthByKey(const QString& key, int px);
    int ColumnWidthByKey(const QString& key) const;
    void SetHeaderTextByKey(const QString& key, const QString& text);
    QString HeaderTextByKey(const QString& key) const;
    void SetHeaderIconByKey(const QString& key, int icon);
    int HeaderIconByKey(const QString& key) const;   // -1 when none
    // A column's tag: free text the screens keep with the column (a sort's next direction).
    void SetColumnTag(const QString& key, const QString& tag);
    QString ColumnTag(const QString& key) const;
    // The column that gives up the room a vertical scroll bar takes, so that columns
    // laid out to the grid's width show no horizontal scroll bar. Its width as read
    // and set by key stays the width it was given.
    void SetFillColumn(const QString& key);

    // A column whose rows are made as high as their text's lines; a cell of any
    // other column shows one line, a stored text's line breaks as blanks.
    void ShowLinesIn(const QString& key) { linesColumns_ << key; }

    // The column whose cells hold each row's record identifier.
    void SetIdColumn(const QString& key) { idKey_ = key; }
    QString IdColumn() const { return idKey_; }

    // --- rows ---
    void ClearRows();                              // the columns stay
    int AddRow();                                  // index of the new row
    void SetCell(int row, const QString& key, const QString& text);
    QString Cell(int row, const QString& key) const;
    void SetCellIcon(int row, const QString& key, int icon);
    int CellIcon(int row, const QString& key) const; // -1 when none
    void SetRowColours(int row, const QColor& back, const QColor& text = QColor());

    // --- selection ---
    int SelectedRow() const;                       // -1 when no row is selected
    void SelectRowAt(int row);                     // whole row, made current
    qint64 IdAt(int row) const;                    // -1 when there is none
    qint64 selectedId() const;                     // identifier of the selected row, -1 when none

    // Sorts the rows by one column, keeping the order of equal rows and the
    // selection; text compares ignore case, Date compares the cells' stored dates
    // (cells without one last), Icon compares the cells' pictures.
    enum class SortKind { Text, Date, Icon };
    void SortRows(const QString& key, bool ascending, SortKind kind = SortKind::Text);

    // Filling many rows at once: BeginFill gives the grid that many empty rows,
    // FillCell puts a new cell in without a change notice of its own (set its look
    // on the returned item), EndFill repaints the grid once.
    void BeginFill(int rows);
    QTableWidgetItem* FillCell(int row, const QString& key, const QString& text);
    void EndFill();

    // The date a cell stands for, kept beside its text (for date sorts).
    static constexpr int DateRole = Qt::UserRole + 1;
    static constexpr int IconRole = Qt::UserRole + 2;
    static constexpr int TagRole = Qt::UserRole + 3;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QTableWidgetItem* ItemAt(int row, int column);
    bool ShowsOneLine(const QString& key) const { return !linesColumns_.contains(key); }
    void FitFillColumn();
    QString fillKey_;
    int fillGiven_ = 0;     // pixels the fill column gave up
    bool fitting_ = false;
    bool filling_ = false;
    QStringList keys_;
    QStringList linesColumns_;
    QString idKey_;
    QList<QIcon> icons_;
};

} // namespace kv

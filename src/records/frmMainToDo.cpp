// The To-Do List screen: the grid of to-do items with its filter, completion
// ticks, overdue marks, stripes and sorting, and the add, edit and delete commands.
#include "mainwindow/frmMain.h"

#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMainParts.h"
#include "mainwindow/layouts.h"
#include "records/RecordRows.h"
#include "records/ScreenHelpers.h"
#include "records/frmAddItem.h"
#include "widgets/Grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <vector>

namespace kv {

namespace {

// The sortable columns, 1 to 5.
const char* const ToDoKeys[] = {"Complete", "Notes", "Item", "DueDate", "Priority"};

// Maps a sortable column number, 1 to 5, to its grid key; the callers check the range before
// calling.
QString ToDoKey(int column)
{
    return QString::fromLatin1(ToDoKeys[column - 1]);
}

// OverdueRed marks the rows MarkOverdueToDoItems finds. TickedGrey colours a row ticked complete
// in the grid until the next reload restyles it.
const QColor OverdueRed(255, 0, 0);
const QColor TickedGrey(181, 181, 181);

// The grid's own font (the form's), which the cells of a completed row keep
// beside its struck-through item and due date.
QFont FormFont()
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    return f;
}

// The look of a row by its completion: a completed row has its item and due date
// struck through; an open row shows every cell from Notes on in the cell font.
// A new cell of an open row already has the grid's cell font (plainFont false).
void StyleToDoCell(QTableWidgetItem* it, const QString& key, bool completed, const QColor& text,
                   bool plainFont = true)
{
    // A missing cell is skipped, so a row with gaps can still be styled.
    if (!it) return;
    if (!completed) {
        if (plainFont) it->setFont(RecordCellFont(false));
        it->setForeground(text);
    } else if (key == QLatin1String("Item") || key == QLatin1String("DueDate")) {
        it->setFont(RecordCellFont(true));
        it->setForeground(text);
    } else {
        // The other cells of a completed row take the form font and keep their current colour.
        it->setFont(FormFont());
    }
}

void StyleToDoRow(Grid* g, int r, bool completed, const QColor& text)
{
    // Column 0 is left as it is; styling starts at column 1.
    for (int c = 1; c < g->columnCount(); ++c) StyleToDoCell(g->item(r, c), g->ColumnKey(c), completed, text);
}

} // namespace

void frmMain::LoadToDoListFromDB()
{
    Grid* g = grdToDo;
    g->ClearRows();
    UseRecordCellFont(g);
    g->SetDefaultRowHeight(RecordRowHeight());
    g->SetRedraw(false);

    int filter = cboTodoFilter->currentIndex();
    // Index 0 shows open items, 1 completed items and 2 all of them; any other index is treated as
    // 0.
    if (filter < 0 || filter > 2) filter = 0;
    struct Row {
        QString id, name, priority;
        QDate due;
        bool completed, hasNotes;
    };
    std::vector<Row> rows;
    // Of the notes only whether they hold more than blanks: their start tells,
    // unless it is all blanks and more follows.
    static const QString base = QStringLiteral("SELECT ID, Name, duedate, Priority, ") +
                                ShownStartSql(QStringLiteral("notes")) +
                                QStringLiteral(", completed, length(notes) > %1 FROM tblToDoList").arg(ShownTextLimit + 1);
    // True is any value but 0 (the first edition stored -1).
    QSqlQuery q = filter == 2   ? PopRS(base + QStringLiteral(" ORDER BY ID"))
                  : filter == 1 ? PopRS(base + QStringLiteral(" WHERE completed <> 0 ORDER BY ID"))
                                : PopRS(base + QStringLiteral(" WHERE completed = 0 ORDER BY ID"));
    while (q.next()) {
        const QDate due = StoredDate(q.value(2));
        bool hasNotes = !q.value(4).toString().trimmed().isEmpty();
        // The start can be all blanks while the whole notes still hold text, for example many
        // blanks followed by a word. Only in that case, when the length flag says more follows, is
        // the whole notes column read.
        if (!hasNotes && q.value(6).toBool()) {
            QSqlQuery whole = PopRS(QStringLiteral("SELECT notes FROM tblToDoList WHERE ID = ?"), {q.value(0)});
            hasNotes = whole.next() && !whole.value(0).toString().trimmed().isEmpty();
        }
        rows.push_back(Row{q.value(0).toString(), q.value(1).toString(), q.value(3).toString(),
                           due == ToDoNoDate ? QDate() : due, BoolFromDb(q.value(5)), hasNotes});
    }
    q.finish();

    const QList<QIcon>& icons = g->ImageList();
    g->BeginFill(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const Row& row = rows[size_t(r)];
        QTableWidgetItem* tick = g->FillCell(r, QStringLiteral("Complete"), QString());
        // The icon index goes into IconRole even when the image list is too short to supply that
        // icon: 0 is the tick, 1 the notes mark, and -1 none.
        tick->setData(Grid::IconRole, row.completed ? 0 : -1);
        if (row.completed && !icons.isEmpty()) tick->setIcon(icons.at(0));
        QTableWidgetItem* note = g->FillCell(r, QStringLiteral("Notes"), QString());
        note->setData(Grid::IconRole, row.hasNotes ? 1 : -1);
        if (row.hasNotes && icons.size() > 1) note->setIcon(icons.at(1));
        // plainFont is false because these cells are new and already have the grid's cell font.
        StyleToDoCell(note, QStringLiteral("Notes"), row.completed, Qt::black, false);
        StyleToDoCell(g->FillCell(r, QStringLiteral("Item"), row.name), QStringLiteral("Item"), row.completed,
                      Qt::black, false);
        QTableWidgetItem* due = g->FillCell(r, QStringLiteral("DueDate"), row.due.isValid() ? MediumDate(row.due)
                                                                                           : QString());
        // Only a real date is stored in DateRole; MarkOverdueToDoItems reads it back to find
        // overdue rows.
        if (row.due.isValid()) due->setData(Grid::DateRole, row.due);
        StyleToDoCell(due, QStringLiteral("DueDate"), row.completed, Qt::black, false);
        StyleToDoCell(g->FillCell(r, QStringLiteral("Priority"), row.priority), QStringLiteral("Priority"),
                      row.completed, Qt::black, false);
        StyleToDoCell(g->FillCell(r, QStringLiteral("ID"), row.id), QStringLiteral("ID"), row.completed, Qt::black,
                      false);
    }
    // The load itself selects no row.
    if (g->rowCount() > 0) IgnoreNextToDoSelection = false;
    MarkOverdueToDoItems();
    g->EndFill();
    StripeToDoRows();
    g->SetRedraw(true);

    int by = GetIntSetting(QStringLiteral("SortToDoBy"));
    // A missing or out-of-range setting falls back to 3, the Item column.
    if (by < 1 || by > 5) by = 3;
    SortToDoList(by, GetBoolSetting(QStringLiteral("SortToDoAscendingTF")));
}

void frmMain::MarkOverdueToDoItems()
{
    Grid* g = grdToDo;
    const QDate today = Today();
    const int dueColumn = g->ColumnByKey(QStringLiteral("DueDate"));
    for (int r = 0; r < g->rowCount(); ++r) {
        const QTableWidgetItem* dueItem = g->item(r, dueColumn);
        const QDate due = dueItem ? dueItem->data(Grid::DateRole).toDate() : QDate();
        // Only a date strictly before today counts as overdue, so an item due today stays black; a
        // row without a date is skipped.
        if (!due.isValid() || due >= today) continue;
        for (const char* key : {"Item", "DueDate", "Priority"})
            if (QTableWidgetItem* it = g->item(r, g->ColumnByKey(QString::fromLatin1(key)))) it->setForeground(OverdueRed);
    }
}

void frmMain::StripeToDoRows()
{
    StripeRecordRows(grdToDo);
}

void frmMain::SortToDoList(int column, bool ascending)
{
    if (column < 1 || column > 5) return;
    Grid* g = grdToDo;
    // The Complete and Notes headers get their tick and notes icons back. The chosen column,
    // whichever it is, then takes the arrow.
    g->SetHeaderIconByKey(QStringLiteral("Complete"), 0);
    g->SetHeaderIconByKey(QStringLiteral("Notes"), 1);
    for (const char* key : {"Item", "DueDate", "Priority"}) g->SetHeaderIconByKey(QString::fromLatin1(key), -1);

    const QString key = ToDoKey(column);
    // Columns 1 and 2 sort by icon, 4 by date, and 3 and 5 by text.
    const Grid::SortKind kind = column <= 2 ? Grid::SortKind::Icon
                                : column == 4 ? Grid::SortKind::Date
                                              : Grid::SortKind::Text;
    g->SetHeaderIconByKey(key, SortArrowIcon(ascending));
    // As in the address book, "DESC" after an ascending sort makes the next click on this header
    // sort descending.
    g->SetColumnTag(key, ascending ? QStringLiteral("DESC") : QString());

    WithBusyPointer([&] {
        g->SortRows(key, ascending, kind);
        StripeToDoRows();
    });
    KeepSetting(QStringLiteral("SortToDoBy"), QString::number(column));
    KeepSetting(QStringLiteral("SortToDoAscendingTF"), ascending ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmMain::grdToDo_ColumnClick(int column)
{
    if (column < 1 || column > 5) return;
    SortToDoList(column, grdToDo->ColumnTag(ToDoKey(column)).isEmpty());
}

bool frmMain::SaveCheckedStatusToDB(qint64 id, bool completed)
{
    // Returns whether WriteData succeeded; the flag is stored in the database's form through
    // DbBool.
    return WriteData(QStringLiteral("SaveCheckedStatusToDB"), [&](Writer& w) {
        w.exec(QStringLiteral("UPDATE tblToDoList SET completed = ? WHERE ID = ?"), {DbBool(completed), id});
    });
}

void frmMain::grdToDo_SelectionChange(int row, int column)
{
    // One click is swallowed after a flag set by a reload.
    if (IgnoreNextToDoSelection) {
        IgnoreNextToDoSelection = false;
        return;
    }
    Grid* g = grdToDo;
    // Only a click in the first column, Complete, toggles the item; any other cell, or a row out
    // of range, does nothing.
    if (column != 1 || row < 0 || row >= g->rowCount()) return;

    // A row without the tick icon becomes completed, and a ticked row is reopened.
    const bool completed = g->CellIcon(row, QStringLiteral("Complete")) < 0;
    g->SetCellIcon(row, QStringLiteral("Complete"), completed ? 0 : -1);
    StyleToDoRow(g, row, completed, completed ? TickedGrey : QColor(Qt::black));
    // A failed write was reported; the row shows the stored state again at the reload.
    const bool saved = SaveCheckedStatusToDB(g->IdAt(row), completed);
    g->SelectRowAt(row);
    g->setCurrentCell(row, g->ColumnByKey(QStringLiteral("Item")));
    // Unless the filter shows all items, the toggled row no longer fits the filter, so the list
    // reloads. A failed write also reloads, to show the stored state.
    if (cboTodoFilter->currentIndex() != 2 || !saved) {
        IgnoreNextToDoSelection = true;
        LoadToDoListFromDB();
    }
}

void frmMain::cmdAddItem_Click()
{
    grdToDo->setFocus();
    {
        frmAddItem dialog(this, grdToDo->selectedId());
        RunModal(dialog);
    }
    // "Cancelling" from the dialog skips the reload, and the grid stays as it was.
    if (FormMessage == QLatin1String("Cancelling")) return;
    LoadToDoListFromDB();
    for (int r = 0; r < grdToDo->rowCount(); ++r) {
        // After a save, the first row whose Item equals FormMessage is selected.
        if (grdToDo->Cell(r, QStringLiteral("Item")) == FormMessage) {
            grdToDo->SelectRowAt(r);
            break;
        }
    }
}

void frmMain::EditSelectedToDoItem()
{
    if (grdToDo->SelectedRow() < 0) return;
    // "EditItem" makes the dialog open the selected item instead of a new one.
    FormMessage = QStringLiteral("EditItem");
    cmdAddItem_Click();
    IgnoreNextToDoSelection = false;
}

void frmMain::CmdDeleteToDo_Click()
{
    Grid* g = grdToDo;
    g->setFocus();
    const int row = g->SelectedRow();
    if (row < 0) return;
    const QString question = QStringLiteral("Are you sure you want to delete \"") +
                             ShownStart(g->Cell(row, QStringLiteral("Item"))) + QStringLiteral("\" ???");
    if (prompter().message(QStringLiteral("Delete item?"), question, MsgButtons::YesNo, MsgIcon::Question) !=
        MsgAnswer::Yes)
        return;
    FormMessage = QStringLiteral("Del ") + QString::number(row + 1);
    DeleteToDoByID(g->IdAt(row));
    LoadToDoListFromDB();
    // Unlike the address book, this delete then selects the first row.
    if (g->rowCount() > 0) g->SelectRowAt(0);
}

void frmMain::cboTodoFilter_Click()
{
    grdToDo->setFocus();
    LoadToDoListFromDB();
    // The filter index is saved after the reload.
    SaveIntSetting(QStringLiteral("ToDoFilter"), cboTodoFilter->currentIndex());
}

void frmMain::OpenPendingToDoEdit()
{
    // Only the "Edit" state acts; the pending edit opens once a load shows the row whose ID
    // matches PendingToDoID.
    if (PendingToDoEdit != QLatin1String("Edit")) return;
    // It stays pending until a load shows its row.
    for (int r = 0; r < grdToDo->rowCount(); ++r) {
        if (grdToDo->Cell(r, QStringLiteral("ID")) == PendingToDoID) {
            PendingToDoEdit.clear();
            PendingToDoID.clear();
            grdToDo->SelectRowAt(r);
            EditSelectedToDoItem();
            return;
        }
    }
}

void frmMain::SaveToDoColumnWidths()
{
    const double G = grdToDo->width() * TwipsPerPixel();
    // A zero-width grid saves nothing, which also avoids dividing by zero.
    if (G <= 0) return;
    // Each stored value is a column width divided by G, the grid width times TwipsPerPixel.
    SaveRealSetting(QStringLiteral("ToDoC3"), grdToDo->ColumnWidthByKey(QStringLiteral("Item")) / G);
    SaveRealSetting(QStringLiteral("ToDoC4"), grdToDo->ColumnWidthByKey(QStringLiteral("DueDate")) / G);
    SaveRealSetting(QStringLiteral("ToDoC5"), grdToDo->ColumnWidthByKey(QStringLiteral("Priority")) / G);
}

void frmMain::ResetToDoColumnWidths()
{
    const double T = TwipsPerPixel();
    const double W = grdToDo->width() * T;
    grdToDo->SetColumnWidthByKey(QStringLiteral("DueDate"), layout::DefaultDueDateWidth(W, T));
    grdToDo->SetColumnWidthByKey(QStringLiteral("Priority"), layout::DefaultPriorityWidth(W, T));
    int sum = 0;
    for (const char* key : ToDoKeys) sum += grdToDo->ColumnWidthByKey(QString::fromLatin1(key));
    const int item = grdToDo->ColumnWidthByKey(QStringLiteral("Item"));
    // W / T gives the grid width back, and Item takes what the five columns leave of it, less 4.
    // For example, a 600-wide grid whose columns sum to 560 widens Item by 36.
    grdToDo->SetColumnWidthByKey(QStringLiteral("Item"), item + layout::RoundHalfEven(W / T - sum) - 4);
    // The stored widths are removed, so the default widths apply from now on.
    DeleteSetting(QStringLiteral("ToDoC3"));
    DeleteSetting(QStringLiteral("ToDoC4"));
    DeleteSetting(QStringLiteral("ToDoC5"));
}

} // namespace kv

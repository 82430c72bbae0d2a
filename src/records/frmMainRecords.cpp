// Wiring of the To-Do List, Address Book and Child Info screens: their buttons,
// grids and boxes. The Edit menus' items that press a toolbar button follow it.
#include "mainwindow/frmMain.h"

#include "widgets/Grid.h"
#include "widgets/HoverButton.h"

#include <QAction>
#include <QHeaderView>

namespace kv {

void frmMain::WireRecordsScreens()
{
    // To-do list.
    connect(cmdAddItem, &QPushButton::clicked, this, &frmMain::cmdAddItem_Click);
    connect(CmdDeleteToDo, &QPushButton::clicked, this, &frmMain::CmdDeleteToDo_Click);
    connect(grdToDo->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { grdToDo_ColumnClick(section + 1); });
    connect(grdToDo, &QTableWidget::cellClicked, this,
            [this](int row, int column) { grdToDo_SelectionChange(row, column + 1); });
    connect(grdToDo, &QTableWidget::cellDoubleClicked, this, [this] { EditSelectedToDoItem(); });
}

} // namespace kv

// Wiring of the To-Do List, Address Book and Child Info screens: their buttons,
// grids and boxes. The Edit menus' items that press a toolbar button follow it.
#include "mainwindow/frmMain.h"

#include "widgets/Grid.h"
#include "widgets/HoverButton.h"

#include <QAction>
#include <functional>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QPlainTextEdit>

namespace kv {

namespace {

// Runs a step whenever a watched box loses the focus to another control of the
// window (not when the window itself loses it, nor for a menu).
class LeaveWatcher final : public QObject {
public:
    LeaveWatcher(std::function<void()> step, QObject* parent) : QObject(parent), step_(std::move(step)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) step_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> step_;
};

} // namespace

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

    // Address book.
    connect(cmdAddAddress, &QPushButton::clicked, this, &frmMain::cmdAddAddress_Click);
    connect(cmdEditAddress, &QPushButton::clicked, this, &frmMain::EditSelectedAddress);
    connect(mnuEditSelectedAddress, &QAction::triggered, this, &frmMain::EditSelectedAddress);
    connect(cmdDeleteAddress, &QPushButton::clicked, this, &frmMain::cmdDeleteAddress_Click);
    connect(cmdEmailNow, &QPushButton::clicked, this, &frmMain::cmdEmailNow_Click);
    connect(mnuExportToCSV, &QAction::triggered, this, &frmMain::mnuExportToCSV_Click);
    connect(grdAddressBook, &QTableWidget::cellDoubleClicked, this, [this] { EditSelectedAddress(); });
    connect(grdAddressBook->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { grdAddressBook_ColumnClick(section + 1); });

    // Child info. A box that loses the focus to another control saves the child.
    connect(cmdAddChild, &QPushButton::clicked, this, &frmMain::cmdAddChild_Click);
    connect(cmdAddChild2, &QPushButton::clicked, this, &frmMain::cmdAddChild_Click);
    connect(cmdDelChild, &QPushButton::clicked, this, &frmMain::cmdDelChild_Click);
    // A tab chosen without a click (arrow keys, the mouse wheel) shows its child as
    // a click does, so the boxes never show one child under another's tab.
    connect(tabChildren, &QTabBar::currentChanged, this, [this](int index) {
        const QString shown = index >= 0 ? tabChildren->tabData(index).toString() : QString();
        if (!shown.isEmpty() && childShown_ != shown) tabChildren_TabClick(index + 1);
    });
    auto* watcher = new LeaveWatcher([this] { SaveChildInfo(); }, this);
    for (QPlainTextEdit* t : {txtGenInfo, txtSchoolInfo, txtScheduleInfo, txtMedInfo}) t->installEventFilter(watcher);
}

} // namespace kv

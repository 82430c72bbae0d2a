// Steps of the main window whose work belongs to screens and dialogs still to
// come. Each is called where its work belongs and does nothing yet.
#include "mainwindow/frmMain.h"

namespace kv {

// Opens the to-do grid's selected row in the to-do item dialog.
void frmMain::EditSelectedToDoItem()
{
}

} // namespace kv

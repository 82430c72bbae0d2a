// Steps of the main window whose work belongs to screens and dialogs still to
// come. Each is called where its work belongs and does nothing yet.
#include "mainwindow/frmMain.h"

namespace kv {

// Opens the to-do grid's selected row in the to-do item dialog.
void frmMain::EditSelectedToDoItem()
{
}

// The alarm timer's checks: due event alarms, then birthdays, then anniversaries.
void frmMain::RunAlarmChecks()
{
}

// The tip of the day, once per run when the preference is on.
void frmMain::ShowTipOfTheDayOnce()
{
}

// The first start's offers: the first edition's import, then the schedule wizard.
void frmMain::RunFirstStartSteps()
{
}

} // namespace kv

// Steps of the main window whose work belongs to screens and dialogs still to
// come. Each is called where its work belongs and does nothing yet.
#include "mainwindow/frmMain.h"

namespace kv {

// The parenting-time figure of the shown month; the "Percent" panel is left as it is.
void frmMain::SetCGPercentStatus()
{
}

// The caregiver box of the journal screen for a day.
void frmMain::LoadCGJournalCombo(const QDate&)
{
}

// Opens the to-do grid's selected row in the to-do item dialog.
void frmMain::EditSelectedToDoItem()
{
}

// The alarm timer's checks: due event alarms, then birthdays, then anniversaries.
void frmMain::RunAlarmChecks()
{
}

} // namespace kv

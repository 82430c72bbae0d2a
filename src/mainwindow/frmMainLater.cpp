// Steps of the main window whose work belongs to screens and dialogs still to
// come. Each is called where its work belongs and does nothing yet.
#include "mainwindow/frmMain.h"

namespace kv {

// The alarm timer's checks: due event alarms, then birthdays, then anniversaries.
void frmMain::RunAlarmChecks()
{
}

} // namespace kv

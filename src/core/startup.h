#pragma once
// The start-up routine: shared state, password gate, preferences, data file path,
// single-instance guard, splash and main window.
#include <QString>
#include <QStringList>

namespace kv {

class InstanceGuard;

// The data file path from the program's arguments (joined with blanks, taken as
// they stand when not blank), else the default. fromCommandLine tells which.
QString DataFilePathFromArgs(const QStringList& args, bool* fromCommandLine);

// The program folder's kvb2.kvb when that folder is writable; otherwise the
// per-user data folder's copy, made from the shipped blank file on first need.
QString DefaultDataFilePath();

// True when this is the program's first start for this user (no mode ever saved).
bool IsFirstStart();

// Reads the preferences kept in shared state.
void ReadPreferences();

// Runs the start-up steps. Returns an exit code when the program ends here, or -1
// when it goes on in its windows.
int Main(const QStringList& args);

} // namespace kv

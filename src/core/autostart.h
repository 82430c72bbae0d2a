#pragma once
// "Start when I log in": a per-user XDG autostart entry,
// <config folder>/autostart/kestrava2.desktop, that runs this program.
#include <QString>

namespace kv {

// The folder of the user's autostart entries. Tests point it elsewhere.
QString AutostartFolder();
void SetAutostartFolder(const QString& folder);
QString AutostartEntryPath();

// One argument of an Exec key: quoted and escaped by the Desktop Entry rules,
// then written with the string escapes of a desktop file value.
QString DesktopExecArgument(const QString& arg);
// The whole entry for the program file at programPath.
QString AutostartEntryText(const QString& programPath);

// Writes or removes the entry; the program file defaults to this program's.
// Neither reports a failure to the user; the result is for callers that care.
bool AddStartupEntry(const QString& programPath = QString());
bool RemoveStartupEntry();

} // namespace kv

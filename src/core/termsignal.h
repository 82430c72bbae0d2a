#pragma once
// A polite end on SIGTERM or SIGINT (a session logging out, a service manager):
// the signal only wakes the event loop, which then leaves normally, so the
// program's own clean-up (the instance socket, the private temporary folder) runs.
namespace kv {

// Installs the handlers; needs the application object. Safe to call more than once.
void QuitOnTermSignal();

// True once such a signal asked the program to end. Work that opens one dialog
// after another (the reminders) stops on it: each new dialog would start a loop
// of its own that no one is there to close.
bool EndRequested();

} // namespace kv

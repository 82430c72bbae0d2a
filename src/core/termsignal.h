#pragma once
// A polite end on SIGTERM or SIGINT (a session logging out, a service manager):
// the signal only wakes the event loop, which then leaves normally, so the
// program's own clean-up (the instance socket, the private temporary folder) runs.
namespace kv {

// Installs the handlers; needs the application object. Safe to call more than once.
void QuitOnTermSignal();

} // namespace kv

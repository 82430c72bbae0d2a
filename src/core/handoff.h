#pragma once
// Handing work to an outside program (the e-mail program, the browser). The
// desktop's helpers exit 3 or 4 at once when no program does the job, so only an
// exit status of 0 means the work was taken; a program still running after a short
// wait (one that stays open with the message or the page) has taken it too, unless
// it fails at its end: that is told then.
#include "core/seams.h"

#include <QString>
#include <QStringList>
#include <chrono>

namespace kv {

// How long a hand-off waits for the outside program to end.
inline constexpr std::chrono::milliseconds HandOffWait{3000};

// Starts program with args (never through a shell) and waits for it, at most the
// hand-off wait. The windows keep painting meanwhile; clicks, keys and close
// requests made during the wait are dropped and timers wait until it is over, so
// nothing the user or the alarm timer starts runs inside it. Inside a write
// transaction nothing runs at all. True when the program exited 0 or still runs
// (it is left running); false when it could not start, crashed or exited non-zero.
//
// A program still running is watched from then on without waiting: when it ends
// with a non-zero status or crashes while this program runs, lateFailure runs
// (from the event loop, never inside another hand-off's wait). The process is
// owned by nobody and deleted when it ends; at the program's end one still running
// is left running (it may be the mail program with the user's message) and no
// longer watched.
bool HandOff(const QString& program, const QStringList& args, LateFailure lateFailure = {});

// A hand-off's failure message (the program's title, a warning), at once or late.
// Nothing is shown once the program is ending: its main window has closed.
void TellHandOffFailure(const QString& text);

// Tests shorten the wait; zero or less puts HandOffWait back.
void SetHandOffWaitForTests(std::chrono::milliseconds wait);
// Programs of hand-offs that are still running and watched.
int WatchedHandOffs();

} // namespace kv

#pragma once
// Handing work to an outside program (the e-mail program, the browser). The
// desktop's helpers exit 3 or 4 at once when no program does the job, so only an
// exit status of 0 means the work was taken; a program still running after a short
// wait (one that stays open with the message or the page) has taken it too.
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
bool HandOff(const QString& program, const QStringList& args);

// Tests shorten the wait; zero or less puts HandOffWait back.
void SetHandOffWaitForTests(std::chrono::milliseconds wait);

} // namespace kv

#include "core/termsignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace kv {
namespace {

int wakePipe[2] = {-1, -1};
bool endRequested = false;

void OnSignal(int)
{
    // Only async-signal-safe work here: one byte down the socket.
    const char b = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakePipe[0], &b, 1);
}

// exit, not quit: quit first asks every window to close, and the main window's
// close asks questions that no one is there to answer. exit also leaves any
// dialog's loop that is running. A signal that comes while the start-up only
// processes pending events (before any loop runs) would be lost to exit, so the
// request waits for the first loop.
void ExitWhenALoopRuns()
{
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
    else
        QTimer::singleShot(0, QCoreApplication::instance(), &ExitWhenALoopRuns);
}

} // namespace

bool EndRequested()
{
    return endRequested;
}

void QuitOnTermSignal()
{
    if (wakePipe[0] >= 0 || !QCoreApplication::instance()) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakePipe) != 0) {
        wakePipe[0] = wakePipe[1] = -1;
        return;
    }
    auto* notifier = new QSocketNotifier(wakePipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char b = 0;
        [[maybe_unused]] const ssize_t n = ::read(wakePipe[1], &b, 1);
        endRequested = true;
        ExitWhenALoopRuns();
    });

    struct sigaction sa = {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

} // namespace kv

#include "core/handoff.h"

#include "core/db.h"
#include "core/helpers.h"
#include "core/sharedstate.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QProcess>
#include <algorithm>
#include <utility>
#include <vector>

namespace kv {
namespace {

std::chrono::milliseconds waitForTests{0};

std::chrono::milliseconds Wait()
{
    return waitForTests.count() > 0 ? waitForTests : HandOffWait;
}

// Hand-offs waiting now, and late failures that came meanwhile: a message shown
// inside a wait could not be answered, since the wait drops every click and key.
int waiting = 0;
std::vector<LateFailure> heldBack;
int watched = 0;

void RunLateFailure(LateFailure late)
{
    if (waiting > 0)
        heldBack.push_back(std::move(late));
    else
        late();
}

// Once the last wait is over, the held-back failures are told from the event loop.
void ReleaseHeldBack()
{
    if (waiting > 0 || heldBack.empty()) return;
    for (LateFailure& late : std::exchange(heldBack, {}))
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(late), Qt::QueuedConnection);
}

// Drops what the user does while a hand-off is waited for: a click, a key or a
// close request handled inside the wait would start a second hand-off, a dialog
// or the exit over the half-finished first one.
class InputDrop final : public QObject {
public:
    InputDrop() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputDrop() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (!IsUserInputEvent(e->type()) && e->type() != QEvent::Close) return false;
        e->ignore();
        return true;
    }
};

class BusyCursor {
public:
    BusyCursor()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
            set_ = true;
        }
    }
    ~BusyCursor()
    {
        if (set_) QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool set_ = false;
};

} // namespace

void SetHandOffWaitForTests(std::chrono::milliseconds wait)
{
    waitForTests = wait;
}

int WatchedHandOffs()
{
    return watched;
}

void TellHandOffFailure(const QString& text)
{
    if (ProgramEnding) return;
    prompter().message(QString(), text, MsgButtons::Ok, MsgIcon::Warning);
}

bool HandOff(const QString& program, const QStringList& args, LateFailure lateFailure)
{
    // No parent, and not deleted while the program runs: destroying a QProcess
    // kills its program, and one still running after the wait has the work.
    auto* p = new QProcess;
    p->setProgram(program);
    p->setArguments(args);
    // Nothing is read back, so no pipe can fill and stall the program.
    p->setStandardInputFile(QProcess::nullDevice());
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    p->start();
    if (!p->waitForStarted()) {
        delete p;
        return false;
    }

    {
        ++waiting;
        const BusyCursor busy;
        const InputDrop drop;
        const bool mayYield = QCoreApplication::instance() && !WriteInProgress();
        const qint64 limit = Wait().count();
        QElapsedTimer clock;
        clock.start();
        while (p->state() != QProcess::NotRunning) {
            const qint64 left = limit - clock.elapsed();
            if (left <= 0) break;
            // Paint and other queued work run between short waits; timers do not
            // (the alarm timer's reminders come after the hand-off).
            if (mayYield) QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
            p->waitForFinished(int(std::min<qint64>(left, 20)));
        }
        --waiting;
    }
    ReleaseHeldBack();

    if (p->state() != QProcess::NotRunning) {
        // It may have the work; whether it had is known only when it ends.
        ++watched;
        QObject::connect(p, &QProcess::finished, p,
                         [p, late = std::move(lateFailure)](int code, QProcess::ExitStatus status) {
                             --watched;
                             p->deleteLater();
                             if (late && (status != QProcess::NormalExit || code != 0)) RunLateFailure(late);
                         });
        return true;
    }
    const bool ok = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
    delete p;
    return ok;
}

} // namespace kv

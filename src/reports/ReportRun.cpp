#include "reports/ReportRun.h"

#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "reports/ReportWriter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QProgressBar>
#include <QSet>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

namespace kv {

namespace {

bool& BusyFlag()
{
    static bool busy = false;
    return busy;
}

ReportProgressPanel& MainPanel()
{
    static ReportProgressPanel p;
    return p;
}

ReportProgressPanel& SearchPanel()
{
    static ReportProgressPanel p;
    return p;
}

// part of whole as a share of the bar, rounded.
int Share(qsizetype part, qsizetype whole, int share)
{
    return whole <= 0 ? 0 : int((2 * qint64(share) * part + whole) / (2 * qint64(whole)));
}

} // namespace

// Takes input away from the windows open when the report began, except the Cancel
// button; windows opened meanwhile (the cancel question, a reminder) work as usual.
class ReportRun::Blocker final : public QObject {
public:
    explicit Blocker(QAbstractButton* cancel) : cancel_(cancel)
    {
        for (QWidget* w : QApplication::topLevelWidgets()) windows_.insert(w);
        qApp->installEventFilter(this);
    }
    ~Blocker() override
    {
        qApp->removeEventFilter(this);
        for (const QPointer<QWidget>& w : closeAfter_)
            if (w) QTimer::singleShot(0, w.data(), [w] {
                    if (w) w->close();
                });
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t == QEvent::Close) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w->isWindow() && windows_.contains(w)) {
                // The window closes once the report has stopped.
                CancelReport = true;
                closeAfter_ << QPointer<QWidget>(w);
                e->ignore();
                return true;
            }
            return false;
        }
        if (!IsUserInputEvent(t)) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) return t == QEvent::Shortcut; // menu shortcuts of the blocked windows
        if (cancel_ && (w == cancel_ || cancel_->isAncestorOf(w))) return false;
        return windows_.contains(w->window());
    }

private:
    QPointer<QAbstractButton> cancel_;
    QSet<QWidget*> windows_;
    QList<QPointer<QWidget>> closeAfter_;
};

void SetMainProgressPanel(const ReportProgressPanel& panel)
{
    MainPanel() = panel;
}

const ReportProgressPanel& MainProgressPanel()
{
    return MainPanel();
}

void SetSearchProgressPanel(const ReportProgressPanel& panel)
{
    SearchPanel() = panel;
}

const ReportProgressPanel& SearchProgressPanel()
{
    return SearchPanel();
}

void AskCancelReport()
{
    if (prompter().message(QStringLiteral("Cancel?"), QStringLiteral("Cancel Report?"), MsgButtons::YesNo,
                           MsgIcon::Question) == MsgAnswer::Yes)
        CancelReport = true;
}

ReportRun::ReportRun()
{
    if (BusyFlag()) return;
    BusyFlag() = true;
    started_ = true;
    // A request left from an earlier run must not stop this one.
    CancelReport = false;
}

ReportRun::~ReportRun()
{
    if (!started_) return;
    EndBuilding();
    RestoreProgress();
    BusyFlag() = false;
}

bool ReportRun::Busy()
{
    return BusyFlag();
}

void ReportRun::ShowProgress(const ReportProgressPanel* panel)
{
    if (!started_) return;
    if (panel && panel->panel) {
        if (!panel_) {
            panel_ = panel;
            for (const QPointer<QWidget>& w : panel->hide)
                if (w && !w->isHidden()) {
                    w->hide();
                    hidden_ << w;
                }
            panel->panel->show();
            panel->panel->repaint();
            if (panel->cancel)
                cancelConnection_ =
                    QObject::connect(panel->cancel.data(), &QAbstractButton::clicked, &AskCancelReport);
        }
    }
    if (!blocker_) blocker_ = std::make_unique<Blocker>(panel ? panel->cancel.data() : nullptr);
}

void ReportRun::SetProgress(int percent)
{
    if (panel_ && panel_->bar) panel_->bar->setValue(percent);
}

void ReportRun::SetItemProgress(size_t i, size_t n)
{
    SetProgress(Share(qsizetype(i), qsizetype(n), ItemsShare));
}

std::unique_ptr<QTextDocument> ReportRun::MakeDocument()
{
    std::unique_ptr<QTextDocument> doc = Splatter().Render([this](qsizetype done, qsizetype total) {
        // Rounded, the last steps would show a full bar while work remains: full
        // means the document is whole.
        SetProgress(std::min(99, ItemsShare + Share(done, total, 100 - ItemsShare)));
        return !Yield();
    });
    // A cancel that came with the last events counts too.
    if (!doc || Yield()) return nullptr;
    SetProgress(100);
    return doc;
}

bool ReportRun::Yield()
{
    if (!blocker_) blocker_ = std::make_unique<Blocker>(nullptr);
    // Queued events run at the first item and then every few milliseconds: as
    // quick to answer as once per item, without its cost on long reports.
    if (!sinceYield_.isValid() || sinceYield_.elapsed() >= 10) {
        QCoreApplication::processEvents();
        sinceYield_.start();
    }
    if (!CancelReport) return false;
    CancelReport = false;
    return true;
}

void ReportRun::EndBuilding()
{
    blocker_.reset();
}

void ReportRun::RestoreProgress()
{
    if (!panel_) return;
    if (cancelConnection_) QObject::disconnect(cancelConnection_);
    if (panel_->panel) panel_->panel->hide();
    for (const QPointer<QWidget>& w : hidden_)
        if (w) w->show();
    hidden_.clear();
    panel_ = nullptr;
}

} // namespace kv

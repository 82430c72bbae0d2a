#pragma once
// One report at a time, and the progress display of the long reports.
//
// A report holds a ReportRun from its start until its viewer has closed; while one
// is held, no other report starts. A long report lets queued events run once per
// item through Yield(), and so does its last phase, the making of the viewer's
// document; meanwhile the windows that were open when it began take no input but
// the progress display's Cancel button, so nothing can start another report or
// delete what it writes to. Closing the main window then cancels the
// report first and closes the window after it has stopped.
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

class QAbstractButton;
class QProgressBar;
class QTextDocument;

namespace kv {

// A progress display: the controls a running report hides, the panel it shows
// in their place (holding the bar and the Cancel button). The report wires the
// Cancel button itself while it runs ("Cancel Report?"); the owner connects nothing to it.
struct ReportProgressPanel {
    QList<QPointer<QWidget>> hide;
    QPointer<QWidget> panel;
    QPointer<QProgressBar> bar;
    QPointer<QAbstractButton> cancel;
};

// The main window's display (the Journal Reports panel's framePB).
void SetMainProgressPanel(const ReportProgressPanel& panel);
const ReportProgressPanel& MainProgressPanel();
// The journal search results dialog registers its own display while it is open
// (its tip panel hidden, its progress panel shown) and clears it when it closes.
void SetSearchProgressPanel(const ReportProgressPanel& panel);
const ReportProgressPanel& SearchProgressPanel();

// "Cancel Report?": Yes sets CancelReport.
void AskCancelReport();

class ReportRun {
public:
    ReportRun();
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // False when another report was running: this one must not start.
    bool Started() const { return started_; }
    static bool Busy();

    // Shows the progress display (null or empty: none) and starts taking input away.
    void ShowProgress(const ReportProgressPanel* panel);
    void SetProgress(int percent);
    // Item i of n of the report's loop. The loop fills the bar to ItemsShare
    // percent; the last phase fills the rest.
    void SetItemProgress(size_t i, size_t n);
    static constexpr int ItemsShare = 35;
    // The last phase: the viewer's document made from the report writer, the bar
    // going on and queued events running as in the loop. Null when the report was
    // cancelled meanwhile (CancelReport is consumed).
    std::unique_ptr<QTextDocument> MakeDocument();
    // Lets queued events run; true when the report was cancelled (CancelReport is
    // consumed). Never called inside a write.
    bool Yield();
    // The building is over: input comes back, the display stays until the run ends.
    void EndBuilding();
    // Gives back the controls the display hid.
    void RestoreProgress();

private:
    class Blocker;
    bool started_ = false;
    const ReportProgressPanel* panel_ = nullptr;
    QList<QPointer<QWidget>> hidden_;
    std::unique_ptr<Blocker> blocker_;
    QMetaObject::Connection cancelConnection_;
    QElapsedTimer sinceYield_;
};

} // namespace kv

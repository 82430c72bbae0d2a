#pragma once
// The split-hours dialog: how one shared day is divided between the caregivers,
// in quarter hours. It starts from the split in FormMessage ("255" for a day
// without a row) and, however it closes, leaves caregiver 1's quarter hours in
// FormMessage with a leading blank. It has no cancel.
#include <QDialog>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace kv {

class frmSetCGHours : public QDialog {
    Q_OBJECT
public:
    enum Step { CG1Up = 0, CG1Down = 1, CG2Up = 2, CG2Down = 3 };
    static constexpr int TickMs = 125;

    explicit frmSetCGHours(QWidget* parent = nullptr);

    int CG1Share() const { return cg1Share_; }
    int CG2Share() const { return cg2Share_; }
    int HoldTicks() const { return holdTicks_; }

    // One step; at the bound it beeps and changes nothing.
    void PerformStep(Step s);
    // One tick of a step button's press-and-hold timer: the first three ticks
    // only count, every later one steps.
    void HoldTick(Step s);
    // One tick of the arrow-key timer: a held Up raises caregiver 1's share,
    // then a held Down lowers it.
    void CheckArrowsTick();
    bool UpArrowHeld() const { return upHeld_; }
    bool DownArrowHeld() const { return downHeld_; }

    QPushButton* StepButton(Step s) const { return buttons_[s]; }
    QTimer* HoldTimer(Step s) const { return holdTimers_[s]; }
    QTimer* ArrowTimer() const { return tmrCheckArrows; }
    QPushButton* OKButton() const { return cmdOK; }
    QGroupBox* Frame(int cg) const { return cg == 1 ? frameCG1 : frameCG2; }
    QString HoursText(int cg) const;
    QString MinutesText(int cg) const;

    // However the dialog closes (OK, close box, Escape): the split goes into FormMessage.
    void done(int r) override;

signals:
    void Beeped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowShares();
    void Beep();
    void StepPressed(Step s);
    void StepReleased(Step s);
    bool TrackArrowKey(QEvent* event);

    int cg1Share_ = 48;
    int cg2Share_ = 48;
    int holdTicks_ = 0;
    bool upHeld_ = false;
    bool downHeld_ = false;

    QGroupBox* frameCG1 = nullptr;
    QGroupBox* frameCG2 = nullptr;
    QLabel* lblCG1Hours = nullptr;
    QLabel* lblCG1Minutes = nullptr;
    QLabel* lblCG2Hours = nullptr;
    QLabel* lblCG2Minutes = nullptr;
    QPushButton* buttons_[4] = {};
    QTimer* holdTimers_[4] = {};
    QTimer* tmrCheckArrows = nullptr;
    QPushButton* cmdOK = nullptr;
};

// Shows the dialog modally and returns caregiver 1's quarter hours (0..96) from
// FormMessage, or -1 when the dialog left no answer there.
int AskSplitHours();

// How AskSplitHours runs the dialog; by default exec(). Tests drive the dialog
// here instead of a nested event loop. An empty function restores the default.
using SplitHoursRunner = std::function<void(frmSetCGHours&)>;
void SetSplitHoursRunner(SplitHoursRunner runner);

} // namespace kv

#pragma once
// Which kinds of items the month view shows: seven boxes kept in the settings
// "CalFilter0" .. "CalFilter6"; OK saves them and repaints the month.
#include "calendar/AlarmTimer.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kv {

class FramePanel;

class frmCalendarFilter : public QDialog {
    Q_OBJECT
public:
    explicit frmCalendarFilter(QWidget* parent = nullptr);

    // Indexed by filter number, not by place on the screen.
    std::array<QCheckBox*, 7> ckCalFilter{};
    FramePanel* MyFrame1 = nullptr;
    QLabel* lblCaption = nullptr;
    QPushButton* cmdShowAll = nullptr;
    QPushButton* cmdShowNone = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    void cmdShowAll_Click();
    void cmdShowNone_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void done(int result) override;

private:
    AlarmTimerPause timerPause_;
};

// "Set Filter..." (Ctrl+F): shows the dialog modally over parent.
void ShowCalendarFilter(QWidget* parent);

} // namespace kv

#pragma once
// The exit confirmation: "Yes" or "No" in FormMessage; the alarm timer is off while
// it is open and comes back on when the exit is not confirmed.
#include <QDialog>

class QCheckBox;
class QPushButton;

namespace kv {

class FramePanel;

class frmConfirmExit : public QDialog {
    Q_OBJECT
public:
    // The alarm timer is the one the main window registered with the calendar.
    explicit frmConfirmExit(QWidget* mainWindow = nullptr);

    // Runs when the dialog is shown: the alarm timer off, the focus on Yes.
    void Activate();
    void cmdYes_Click();
    void cmdNo_Click();

    QPushButton* cmdYes = nullptr;
    QPushButton* cmdNo = nullptr;
    QCheckBox* ckDontConfirmExit = nullptr;
    FramePanel* MyFrame1 = nullptr;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* mainWindow_;
    bool closed_ = false;
};

} // namespace kv

#pragma once
// The options dialog: ten preferences, saved only when changed, each put into
// effect at once where the program can.
#include <QDialog>
#include <QHash>
#include <functional>

class QCheckBox;
class QPushButton;

namespace kv {

class FramePanel;

// What the options dialog asks of the main window, wired by the main window.
struct OptionsHooks {
    // Tool tips switched off: blank every button's tool tip on the main window.
    // Without it the dialog blanks the buttons of the window it was given.
    std::function<void()> blankMainToolTips;
    // After the dialog closed with "ReloadAddresses": reload the address grid.
    std::function<void()> reloadAddresses;
};

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* mainWindow = nullptr, OptionsHooks hooks = {});

    void cmdSave_Click();
    void cmdCaregiverSetup_Click();

    QCheckBox* ckShowBDAlarms = nullptr;
    QCheckBox* ckShowAVAlarms = nullptr;
    QCheckBox* ckAutoNewEvent = nullptr;
    QCheckBox* ckPhoneFormat = nullptr;
    QCheckBox* ckConfirmExit = nullptr;
    QCheckBox* ckShowToolTips = nullptr;
    QCheckBox* chkLoadTipsAtStartup = nullptr;
    QCheckBox* ckStartWithWindows = nullptr;
    QCheckBox* ckPromptForBackup = nullptr;
    QCheckBox* ckSmallFont = nullptr;
    QPushButton* cmdCaregiverSetup = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    FramePanel* MyFrame1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool Changed(QCheckBox* box) const;

    QWidget* mainWindow_;
    OptionsHooks hooks_;
    QHash<QCheckBox*, bool> noted_;
};

// The Options menu items: shows the dialog and, when it asks for it, reloads the
// address grid through the hook (and empties FormMessage).
void RunOptionsDialog(QWidget* mainWindow, const OptionsHooks& hooks);

} // namespace kv

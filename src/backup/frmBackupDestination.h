#pragma once
// "Where to?": the backup buttons ask here whether the backup goes to disk or to
// an e-mail. "Disk" or "Email" in FormMessage; Cancel (or the close box) leaves
// FormMessage as it was. The alarm timer keeps running while it is open.
#include <QDialog>

class QPushButton;

namespace kv {

class FramePanel;

class frmBackupDestination : public QDialog {
    Q_OBJECT
public:
    explicit frmBackupDestination(QWidget* mainWindow = nullptr);

    void cmdBackupToDisk_Click();
    void cmdBackupToEmail_Click();
    void cmdCancel_Click();

    FramePanel* MyFrame1 = nullptr;
    QPushButton* cmdBackupToDisk = nullptr;
    QPushButton* cmdBackupToEmail = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace kv

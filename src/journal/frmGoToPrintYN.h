#pragma once
// The journal printing advice: journals print from the Print Reports screen.
// Yes leaves "GoToPrint" in FormMessage; the box "don't ask again" is saved
// however the dialog closes. The alarm timer is off while it is open.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kv {

class FramePanel;

class frmGoToPrintYN : public QDialog {
    Q_OBJECT
public:
    explicit frmGoToPrintYN(QWidget* parent = nullptr);
    ~frmGoToPrintYN() override;

    void cmdYes_Click();
    void cmdNo_Click();
    void done(int result) override;

    FramePanel* MyFrame1 = nullptr;
    QLabel* lblGotoPrintYN = nullptr;
    QPushButton *cmdYes = nullptr, *cmdNo = nullptr;
    QCheckBox* ckDontShowJournalPrintAdvice = nullptr;

private:
    void Unload();
    bool unloaded_ = false;
};

} // namespace kv

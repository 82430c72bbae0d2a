#pragma once
// The daily events dialog: everything on the month view's selected day. This is
// its first cut: the day, the way to that day's journal, and closing.
#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace kv {

struct DayCaregiverPanel;
class FramePanel;

class frmEvents : public QDialog {
    Q_OBJECT
public:
    explicit frmEvents(QWidget* parent = nullptr);
    ~frmEvents() override;

    QDate Day() const;

    FramePanel* MyFrame1 = nullptr;
    QLabel* lblCaption = nullptr;     // the day in the long-date form
    QDateEdit* dtpCurrentDate = nullptr;
    QPushButton* cmdJournal = nullptr;
    QPushButton* cmdOK = nullptr;

    // The day's caregiver.
    QComboBox* cboCaregivers = nullptr;
    QPushButton* cmdCaregiverSetup = nullptr;
    QLabel *lblCG1Name = nullptr, *lblCG1Hours = nullptr, *lblCG1Minutes = nullptr;
    QLabel *lblCG2Name = nullptr, *lblCG2Hours = nullptr, *lblCG2Minutes = nullptr;
    QWidget* fraSplit = nullptr;   // headings and split labels, shown for a shared day

public slots:
    void cmdJournal_Click();
    void cmdOK_Click();
    void cmdCaregiverSetup_Click();
    // Refreshes what the dialog shows for its day (its caregiver box among it).
    void Form_Activate();

protected:
    void done(int result) override;

private:
    void ShowCaregiverPanel();
    DayCaregiverPanel PanelOf();
    bool timerOff_ = false;
};

} // namespace kv

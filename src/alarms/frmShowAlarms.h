#pragma once
// Free alarms: the alarm list (every free alarm, with setting a new one and
// deleting one) and the set-alarm dialog. Neither touches the alarm timer, so a
// reminder can open over both; the list reloads when it becomes active again and
// whenever a reminder moved or deleted a free alarm.
#include <QDialog>

class QDateEdit;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;

namespace kv {

class FramePanel;
class Grid;

class frmShowAlarms : public QDialog {
    Q_OBJECT
public:
    explicit frmShowAlarms(QWidget* parent = nullptr);
    ~frmShowAlarms() override;

    // Reloads every alarm list that is open (after a reminder's write-back).
    static void RefreshOpenLists();

    FramePanel* MyFrame1 = nullptr;   // "Alarm List"
    Grid* grdAlarms = nullptr;        // keys "EventID" (hidden), "DateTime", "Message" (its start only)
    QPushButton* cmdAddAlarm = nullptr;
    QPushButton* cmdDeleteAlarm = nullptr;
    QPushButton* cmdOK = nullptr;

    void LoadAlarmList();

public slots:
    void cmdAddAlarm_Click();
    void cmdDeleteAlarm_Click();
    void cmdOK_Click();

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void SizeColumns();
};

class frmSetAlarm : public QDialog {
    Q_OBJECT
public:
    explicit frmSetAlarm(QWidget* parent = nullptr);

    FramePanel* MyFrame1 = nullptr;   // "Set New Alarm"
    QDateEdit* dtpAlarmDate = nullptr;
    QTimeEdit* dtpAlarmTime = nullptr;
    QPlainTextEdit* txtAlarmMessage = nullptr;
    QPushButton* cmdSet = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    void cmdSet_Click();
    void cmdCancel_Click();
};

} // namespace kv

#pragma once
// The reminder dialog: shows one due alarm over every window, plays the alarm
// sound and answers Dismiss ("-1") or the snooze seconds in FormMessage. It
// closes only through its two buttons; ended any other way (the session ending)
// it answers the first snooze choice.
#include "calendar/AlarmTimer.h"

#include <QDialog>
#include <QPixmap>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace kv {

class FramePanel;

class frmReminder : public QDialog {
    Q_OBJECT
public:
    // message, time text and title are handed over as values; "-" as the message
    // (an untitled free alarm) shows an empty message.
    frmReminder(const QString& message, const QString& timeText, const QString& title, QWidget* parent = nullptr);

    // The snooze choices in their order: caption and seconds.
    static QList<QPair<QString, int>> SnoozeChoices();
    static QPixmap AlarmPicture();
    static QPixmap ReminderPicture();

    QString TimeText() const { return timeText_; }
    bool ShowsAlarmPicture() const { return alarmPicture_; }

    FramePanel* MyFrame1 = nullptr;           // caption: the title
    FramePanel* frameDescription = nullptr;   // holds the message
    QScrollArea* scrMessage = nullptr;   // holds lblMessage
    QLabel* lblMessage = nullptr;
    QLabel* imgShown = nullptr;
    QComboBox* cboSnooze = nullptr;
    QPushButton* cmdDismiss = nullptr;
    QPushButton* cmdSnooze = nullptr;

public slots:
    void cmdDismiss_Click();
    void cmdSnooze_Click();

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void SizeMessage();
    QString timeText_;
    bool alarmPicture_ = false;
    bool answered_ = false;
    AlarmTimerPause timerPause_;
};

} // namespace kv

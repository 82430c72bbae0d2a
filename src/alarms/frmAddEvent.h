#pragma once
// The event dialog: adds an event to the daily events dialog's day, or edits one
// of that day's events. FormMessage empty asks for a new event; an EventID asks
// for that event (the dialog reads it and leaves it in place). Saving writes the
// row and repaints the shown month.
#include <QDate>
#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace kv {

class FramePanel;

class frmAddEvent : public QDialog {
    Q_OBJECT
public:
    // day: the daily events dialog's day, a new event's date.
    explicit frmAddEvent(const QDate& day, QWidget* parent = nullptr);

    bool IsEditing = false;
    QString EditedEventID;

    FramePanel* MyFrame1 = nullptr;          // "Event Details"
    QLineEdit* txtEventDescription = nullptr;
    QRadioButton* optPublic = nullptr;
    QRadioButton* optPrivate = nullptr;
    QDateEdit* dtpEventDate = nullptr;
    QCheckBox* chkAlarm = nullptr;
    FramePanel* frameAlarm = nullptr;        // " Alarm "
    QDateEdit* dtpAlarmDate = nullptr;
    QTimeEdit* dtpAlarmTime = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Shows or hides the alarm panel; showing it sets the alarm defaults.
    void ShowAlarmPanel(bool show);

public slots:
    void cmdSave_Click();
    void cmdCancel_Click();

private:
    bool CheckInput();
    void LoadEditedEvent(const QString& eventID);
};

} // namespace kv

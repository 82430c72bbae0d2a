#pragma once
// The daily events dialog: everything on the month view's selected day (birthdays,
// anniversaries, open and completed to-do items, events), with adding, editing
// and deleting events, the hand-over of a to-do item to the To-Do List, the way
// to the day's journal, stepping through days and the day's caregiver.
#include "calendar/AlarmTimer.h"

#include <QDate>
#include <QDialog>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;

namespace kv {

struct DayCaregiverPanel;
class FramePanel;

class frmEvents : public QDialog {
    Q_OBJECT
public:
    explicit frmEvents(QWidget* parent = nullptr);

    QDate Day() const;

    // What the hidden lists hold for lines that are not to-do items or events.
    static constexpr const char* NoToDo = "-999";
    static constexpr const char* NoEvent = "-888";

    FramePanel* MyFrame1 = nullptr;
    QLabel* lblCaption = nullptr;     // the day in the long-date form
    QPushButton* cmdYesterday = nullptr;
    QDateEdit* dtpCurrentDate = nullptr;
    QPushButton* cmdTomorrow = nullptr;
    QListWidget* lstEvents = nullptr;
    // Line for line with lstEvents: a to-do line's item ID, an event line's EventID.
    QStringList lstToDoIDs;
    QStringList lstEventIDs;
    QPushButton* cmdJournal = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOK = nullptr;
    bool FirstActivation = true;

    // The day's caregiver.
    QLabel* lblCareGiver = nullptr;
    QComboBox* cboCaregivers = nullptr;
    QPushButton* cmdCaregiverSetup = nullptr;
    QLabel *lblCG1Name = nullptr, *lblCG1Hours = nullptr, *lblCG1Minutes = nullptr;
    QLabel *lblCG2Name = nullptr, *lblCG2Hours = nullptr, *lblCG2Minutes = nullptr;
    QWidget* fraSplit = nullptr;   // headings and split labels, shown for a shared day

    // Fills the list and the hidden lists for the day shown.
    void LoadDayEvents();

public slots:
    void cmdJournal_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    void cmdYesterday_Click();
    void cmdTomorrow_Click();
    // The user chose another day in the date field.
    void dtpCurrentDate_Change();
    void cmdCaregiverSetup_Click();
    // The dialog's activation: reloads the day; on the first one it opens the
    // event dialog by itself when asked to ("NewEvent", or an empty day while
    // AutoNewEvent is on). Runs once the dialog shows and after each dialog over it.
    void Form_Activate();

protected:
    void done(int result) override;
    void showEvent(QShowEvent* e) override;

private:
    void ShowCaregiverPanel();
    DayCaregiverPanel PanelOf();
    void ShowDay(const QDate& day);
    void StepDay(int days);
    void ShowEventDialog();
    void KeepAlarmTimerOff();
    AlarmTimerPause timerPause_;
    bool activationScheduled_ = false;
};

} // namespace kv

#pragma once
// The expense dialog: adds an expense for the journal date or edits the one
// selected in the expense grid. What it does, and to which row, is settled when
// it opens ("Edit" in FormMessage edits the selected row). Leaving the date or
// the amount only warns; OK refuses bad input one message at a time and stays
// open, then writes the row, moves the Journal screen to its day and closes.
// The alarm timer is off while it is open.
#include "calendar/AlarmTimer.h"

#include "core/db.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kv {

class FramePanel;
class frmMain;

class frmAddEditExp : public QDialog {
    Q_OBJECT
public:
    static constexpr int DescriptionLength = 25;
    static constexpr int AmountLength = 10;

    explicit frmAddEditExp(frmMain* main);

    bool Editing() const { return editing_; }
    qint64 EditedId() const { return id_; }

    void cmdOK_Click();
    void cmdCancel_Click();
    // The checks run when the user leaves the field.
    void dtpExpDate_Validate();
    void txtExpAmount_Validate();
    void done(int result) override;

    FramePanel* MyFrame1 = nullptr;
    QDateEdit* dtpExpDate = nullptr;
    QPlainTextEdit* txtExpDescription = nullptr;
    QLineEdit* txtExpAmount = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

private:
    frmMain* main_;
    bool editing_ = false;
    qint64 id_ = -1;
    AlarmTimerPause timerPause_;
    bool warning_ = false;   // a warning is up: its own focus change checks nothing
};

} // namespace kv

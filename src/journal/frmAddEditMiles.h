#pragma once
// The mileage dialog: adds a trip for the journal date or edits the one selected
// in the mileage grid, as the expense dialog does for expenses. Its unit button
// switches miles and kilometres at once: the button, the grid's header and the
// stored setting (distances are never converted). The alarm timer is off while
// it is open.
#include "calendar/AlarmTimer.h"

#include <QDialog>
#include <optional>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kv {

class FramePanel;
class HoverButton;
class frmMain;

class frmAddEditMiles : public QDialog {
    Q_OBJECT
public:
    static constexpr int DescriptionLength = 25;
    static constexpr int DistanceLength = 10;

    explicit frmAddEditMiles(frmMain* main);

    bool Editing() const { return editing_; }
    qint64 EditedId() const { return id_; }

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdMIvsKM_Click();
    void dtpmEntryDate_Validate();
    void txtmEntryMiles_Validate();
    void done(int result) override;

    FramePanel* MyFrame1 = nullptr;
    QDateEdit* dtpmEntryDate = nullptr;
    QPlainTextEdit* txtmEntryDescription = nullptr;
    HoverButton* cmdMIvsKM = nullptr;
    QLineEdit* txtmEntryMiles = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    frmMain* main_;
    bool editing_ = false;
    qint64 id_ = -1;
    std::optional<double> storedDistance_;   // the edited row's distance, kept even past what may be typed
    AlarmTimerPause timerPause_;
    bool warning_ = false;
};

} // namespace kv

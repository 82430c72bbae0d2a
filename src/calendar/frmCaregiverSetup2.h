#pragma once
// The caregiver setup dialog: both caregivers' names and colour codes. OK
// rewrites the tblCGs row and repaints the shown month; Cancel writes nothing.
#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kv {

class frmCaregiverSetup2 : public QDialog {
    Q_OBJECT
public:
    explicit frmCaregiverSetup2(QWidget* parent = nullptr);
    ~frmCaregiverSetup2() override;

    // Switches the main window's alarm timer: off while the dialog exists.
    // The main window sets it at its set-up.
    static inline std::function<void(bool on)> switchAlarmTimer;

    QLineEdit* txtCG1Name = nullptr;
    QLineEdit* txtCG2Name = nullptr;
    QComboBox* cboCG1Color = nullptr;
    QComboBox* cboCG2Color = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // OK: blank names become "Caregiver #1" / "Caregiver #2", the pair is saved
    // and the month repainted; a failed save keeps the dialog open.
    void cmdOK_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Load();
};

} // namespace kv

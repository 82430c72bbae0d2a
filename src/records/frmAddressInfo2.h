#pragma once
// The contact dialog: a new contact, or the contact of the address grid's selected
// row when FormMessage holds "EditAddress" as it opens. Save writes the contact
// (an edit deletes the old row with its reminder rows and inserts the new one, all
// in one write) and its reminder rows, and leaves the last name in FormMessage;
// Cancel and the close box leave FormMessage empty.
#include "calendar/AlarmTimer.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kv {

class FramePanel;
class OptionalDate;

class frmAddressInfo2 : public QDialog {
    Q_OBJECT
public:
    // The phone boxes' input mask while phone formatting is on.
    static const QString PhoneMask;

    // selectedId: the ID cell of the address grid's selected row (-1 when none).
    explicit frmAddressInfo2(QWidget* parent = nullptr, qint64 selectedId = -1);

    bool IsEdit() const { return editing_; }
    // What a phone box stores: its text as shown, unfilled places at the end
    // dropped; empty when nothing was typed.
    static QString PhoneValue(const QLineEdit* box);

    QLineEdit *txtFirstName = nullptr, *txtMiddleName = nullptr, *txtLastName = nullptr, *txtCompany = nullptr;
    QLineEdit *txtHomePhone = nullptr, *txtWorkPhone = nullptr, *txtCellPhone = nullptr, *txtPager = nullptr;
    OptionalDate *dtpBirthday = nullptr, *dtpAnniversary = nullptr;
    QPlainTextEdit* txtStreetAddress = nullptr;
    QLineEdit *txtCity = nullptr, *txtState = nullptr, *txtZip = nullptr, *txtCountry = nullptr, *txtEmail = nullptr;
    QPushButton* cmdEmailNow = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QPushButton *cmdSave = nullptr, *cmdCancel = nullptr;

public slots:
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdEmailNow_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void LoadContact();
    void SetPhone(QLineEdit* box, const QString& stored);
    qint64 selectedId_;
    bool editing_ = false;
    AlarmTimerPause timerPause_;
};

} // namespace kv

#pragma once
// The six dialogs of the start-up password: asking for it, the wrong-password
// notice, the secret question, the notice before a password is set, the new
// password and the secret question's set-up.
#include <QDialog>
#include <QLabel>

#include "widgets/LinkLabel.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kv {

class FramePanel;

// Asks for the current password. Accepted only through OK; the close box gives no entry.
class frmGetCurrentPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmGetCurrentPassword(QWidget* parent = nullptr);

    QString Entry() const;
    // Empties the box once the caller has checked the entry.
    void ForgetEntry();

    QLineEdit* txtPW = nullptr;
    QCheckBox* ckMask = nullptr;
    QPushButton* cmdOK = nullptr;
    FramePanel* MyFrame1 = nullptr;
};

// Follows a wrong password at start-up. Accepted when the secret question was
// answered (the password is then cleared); rejected when the program must end.
// Closes only through its OK button and its link.
class frmBadPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmBadPassword(QWidget* parent = nullptr);

    void cmdOK_Click();
    void lblForgot_Click();
    void reject() override {}   // Escape does nothing here

    LinkLabel* lblForgot = nullptr;
    QPushButton* cmdOK = nullptr;
    FramePanel* MyFrame1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

// Asks the secret question once; leaves "GOOD" or "BAD" in FormMessage.
class frmChallenge : public QDialog {
    Q_OBJECT
public:
    explicit frmChallenge(QWidget* parent = nullptr);

    void cmdOK_Click();
    bool HasQuestion() const { return hasQuestion_; }

    QLabel* lblChallengeQuestion = nullptr;
    QLineEdit* txtResponse = nullptr;
    QPushButton* cmdOK = nullptr;
    FramePanel* MyFrame1 = nullptr;

private:
    bool hasQuestion_ = false;
};

// The notice shown before a password is set or changed.
class frmPWInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmPWInfo(QWidget* parent = nullptr);

    QLabel* lblInfo = nullptr;
    QPushButton* cmdOK = nullptr;
    FramePanel* MyFrame1 = nullptr;
};

// Takes the new password twice; on Set stores it and asks for the secret question.
class frmPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmPassword(QWidget* parent = nullptr);

    void cmdSet_Click();

    QLineEdit* txtPW = nullptr;
    QLineEdit* txtConfirmPW = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* cmdSet = nullptr;
    QPushButton* cmdCancel = nullptr;
    FramePanel* MyFrame1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

// Takes the secret question and its answer after a new password.
class frmChallengeSetup : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxLength = 60;

    explicit frmChallengeSetup(QWidget* parent = nullptr);

    void cmdSet_Click();

    QPlainTextEdit* txtChallenge = nullptr;
    QLineEdit* txtResponse = nullptr;
    QPushButton* cmdSet = nullptr;
    FramePanel* MyFrame1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace kv

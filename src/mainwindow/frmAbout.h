#pragma once
// The About box: name, version, the maker's links, and a hidden picture that a
// fixed sequence of eight typed letters reveals.
#include <QDialog>

class QLabel;
class QPushButton;

namespace kv {

class FramePanel;
class LinkLabel;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    static const QString WebAddress;
    static const QString SupportMail;
    // The eight lower-case letters that reveal the picture.
    static const QString KeySequence;

    explicit frmAbout(QWidget* mainWindow = nullptr);

    // "Version " + major + "." + minor and revision with nothing between them.
    static QString VersionText(int major, int minor, int revision);

    void cmdOK_Click();
    void lblQRVWeb_Click();
    void lblQRVEmail_Click();
    // One typed character, as every key reaches the box before its controls.
    void KeyTyped(QChar c);
    int KeySequenceStep() const { return step_; }

    QPushButton* cmdOK = nullptr;
    QLabel* lblVersion = nullptr;
    LinkLabel* lblQRVWeb = nullptr;
    LinkLabel* lblQRVEmail = nullptr;
    QLabel* imgEE = nullptr;
    FramePanel* MyFrame1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Reveal();

    QWidget* mainWindow_;
    int step_ = 0;
    int openHeight_ = -1;
};

} // namespace kv

#pragma once
// The tip of the day: one line of the tips file beside the program, the one after
// the tip shown last time (the setting "LastTip"), with Next and Previous.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kv {

class FramePanel;

class frmTipOfTheDay : public QDialog {
    Q_OBJECT
public:
    static const QString TipsFileName;   // "KV2TIPS.TXT"

    // Opens on the tips file beside the program unless told another.
    explicit frmTipOfTheDay(QWidget* mainWindow = nullptr, const QString& tipsFile = QString());

    // Reads the tips file (UTF-8 or Windows-1252) and shows the next tip; false when
    // the name is empty or there is no such file.
    bool LoadTips(const QString& sFIle);
    // Shows tip number CurrentTip when there are tips.
    void DisplayCurrentTip();
    void cmdNextTip_Click();
    void cmdPreviousTip_Click();

    // The file's lines; every line is a tip, empty ones included.
    static QStringList ReadTipsFile(const QByteArray& bytes);
    // The text shown when the tips file is missing.
    static QString MissingFileText();

    QStringList Tips;
    int CurrentTip = 0;

    QLabel* lblTipText = nullptr;
    QCheckBox* chkLoadTipsAtStartup = nullptr;
    QPushButton* cmdNextTip = nullptr;
    QPushButton* cmdPreviousTip = nullptr;
    QPushButton* cmdOK = nullptr;
    FramePanel* MyFrame1 = nullptr;

    void done(int r) override;

private:
    void ShowNextTip();
    void ShowPreviousTip();
    void Store();

    bool closed_ = false;
};

} // namespace kv

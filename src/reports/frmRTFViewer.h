#pragma once
// The report viewer: every report ends here. It shows the report the report
// writer assembled, prints it with half-inch margins, saves it as rich text (or,
// for a title ending in "csv)", as comma-separated plain text) and hands a saved
// copy to the e-mail program. The title comes in through FormMessage.
#include "calendar/AlarmTimer.h"

#include <QDialog>
#include <memory>

class QTextDocument;
class QTextEdit;

namespace kv {

class HoverButton;

class frmRTFViewer : public QDialog {
    Q_OBJECT
public:
    // Loads: reads the title from FormMessage (and empties it), switches the alarm
    // timer off and shows report, or (when null) a copy of the report writer's box.
    explicit frmRTFViewer(QWidget* parent = nullptr, std::unique_ptr<QTextDocument> report = nullptr);

    // The title, a blank and today as month-day-year without leading zeros.
    QString DefaultFileName() const { return defaultFileName_; }
    // The caption ends with "csv)": the report is saved as plain text.
    bool IsCsv() const;

    void cmdPrint_Click();
    // Saves as the user chooses; in e-mail mode (FormMessage "Email") saves into
    // the per-user data folder and hands the file to the e-mail program.
    void cmdSaveRTF_Click();
    void cmdEmailReport_Click();
    void cmdClose_Click();

    // The folder of the e-mail copies (kept after the run).
    static QString EmailFolder();

    QTextEdit* rtbReport = nullptr;
    HoverButton *cmdPrint = nullptr, *cmdSaveRTF = nullptr, *cmdEmailReport = nullptr, *cmdClose = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void done(int r) override;

private:
    void Activate();
    bool WriteReport(const QString& path);
    QString defaultFileName_;
    AlarmTimerPause timerPause_;
};

// The hand-over every report ends with: the title into FormMessage, the viewer
// shown modally over the dialog the report ran from, or the main window. A
// report that made the viewer's document itself hands it over; otherwise the
// viewer copies the box.
void ShowReportViewer(const QString& title, std::unique_ptr<QTextDocument> report = nullptr);

} // namespace kv

#pragma once
// The seven pages of the first edition's import wizard. Each page is a dialog of
// its own; its buttons leave the next request in FormMessage ("1" to "7",
// "CANCEL", "DONE") and close it, and RunImportWizard shows the page asked for.
// A page closes only through its buttons: Escape and the close box do nothing.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace kv {

class FramePanel;
class HoverButton;

class frmImportPage : public QDialog {
    Q_OBJECT
public:
    int Page() const { return page_; }
    // True once one of the page's buttons has left its request in FormMessage.
    bool Answered() const { return answered_; }

    FramePanel* MyFrame1 = nullptr;
    HoverButton* cmdBack = nullptr;
    HoverButton* cmdNext = nullptr;
    HoverButton* cmdCancel = nullptr;
    HoverButton* cmdFinish = nullptr;   // page 7 only, which has no other button

    void reject() override {}

protected:
    frmImportPage(int page, QWidget* parent);
    // A wrapped text line on the panel.
    QLabel* AddText(const QString& text);
    // Buttons last: Back, Next and Cancel with their requests, or page 7's Finish.
    void AddButtons(const QString& back, const QString& next);
    void Finish();
    // Leaves the request and closes the page.
    void Go(const QString& request);
    void closeEvent(QCloseEvent* e) override;

private:
    int page_;
    bool answered_ = false;
};

class frmImport1 : public frmImportPage {
    Q_OBJECT
public:
    explicit frmImport1(QWidget* parent = nullptr);
    QLineEdit* txtKV1DataPath = nullptr;
    HoverButton* ButtonPlus1 = nullptr;   // "Browse"
    void ButtonPlus1_Click();
    void txtKV1DataPath_Change();
};

class frmImport2 : public frmImportPage {
    Q_OBJECT
public:
    explicit frmImport2(QWidget* parent = nullptr);
};

class frmImport3 : public frmImportPage {
    Q_OBJECT
public:
    explicit frmImport3(QWidget* parent = nullptr);
};

class frmImport4 : public frmImportPage {
    Q_OBJECT
public:
    explicit frmImport4(QWidget* parent = nullptr);
};

class frmImport5 : public frmImportPage {
    Q_OBJECT
public:
    explicit frmImport5(QWidget* parent = nullptr);
    QCheckBox *ckSchedule = nullptr, *ckCalendar = nullptr, *ckJournal = nullptr, *ckExpenses = nullptr,
              *ckChildInfo = nullptr, *ckContacts = nullptr, *ckToDo = nullptr;
    void cmdNext_Click();
};

class frmImport6 : public frmImportPage {
    Q_OBJECT
public:
    explicit frmImport6(QWidget* parent = nullptr);
    QProgressBar* ccrpPB = nullptr;   // its caption is the bar's text
    // Runs the import; on success asks for page 7. A failed import has been
    // reported: the page stays open with its buttons back.
    void cmdNext_Click();
};

class frmImport7 : public frmImportPage {
    Q_OBJECT
public:
    explicit frmImport7(QWidget* parent = nullptr);
    // The main window shows the imported data: month, Calendar mode, address
    // book, child tabs. Run when the page becomes active.
    void Form_Activate();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activated_ = false;
};

} // namespace kv

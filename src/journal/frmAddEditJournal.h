#pragma once
// The journal entry dialog: adds an entry for the journal date, or edits the
// entry selected in the journal grid. Whether it adds or edits, and which entry,
// is settled when it opens ("IsNewEntry" in FormMessage adds; any other request
// edits the selected row) and never read again. OK writes the row, moves the
// Journal screen to the entry's day and closes.
#include <QDialog>

class QComboBox;
class QDateEdit;
class QPlainTextEdit;
class QPushButton;

namespace kv {

class FramePanel;
class frmMain;

class frmAddEditJournal : public QDialog {
    Q_OBJECT
public:
    explicit frmAddEditJournal(frmMain* main);

    bool Editing() const { return editing_; }
    qint64 EditedId() const { return jid_; }

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdEditCategories_Click();

    FramePanel* MyFrame1 = nullptr;
    QComboBox* cboJCategory = nullptr;
    QDateEdit* ccrpDTPEntryDate = nullptr;
    QPlainTextEdit* txtEntry = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr, *cmdEditCategories = nullptr;

    // The whole name of the category chosen (an item shows the start of a long one).
    QString ChosenCategory() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FillCategories();
    int CategoryIndex(const QString& name) const;
    void LoadEntry();

    frmMain* main_;
    bool editing_ = false;
    qint64 jid_ = -1;
    QString rememberedCategory_;   // the selection while the category dialog is open
};

} // namespace kv

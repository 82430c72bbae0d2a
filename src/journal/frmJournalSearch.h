#pragma once
// The journal search's dialogs: the criteria (frmCriteria), the results
// (frmJournalSearch) with its "View as Report", and its two questions
// (frmWhichResults, frmIncludeEXPMILES).
#include "journal/JournalSearch.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kv {

class FramePanel;
class SearchResultsModel;

class frmCriteria : public QDialog {
    Q_OBJECT
public:
    explicit frmCriteria(QWidget* parent = nullptr);

    void cmdStartSearch_Click();
    void cmdCancel_Click();
    // What an activation does: words selected, the category list read again.
    void Activate();
    SearchCriteria Criteria() const;

    FramePanel* MyFrame1 = nullptr;
    QLineEdit* txtTarget = nullptr;
    QRadioButton *optSearchAllDates = nullptr, *optSearchSelectedDates = nullptr;
    QDateEdit *dtpFromDate = nullptr, *dtpToDate = nullptr;
    QRadioButton *optSearchAllCategories = nullptr, *optSearchSelectedCategories = nullptr;
    QListWidget* lstSearchCategories = nullptr;
    QPushButton *cmdStartSearch = nullptr, *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FillCategories();
};

class frmJournalSearch : public QDialog {
    Q_OBJECT
public:
    static constexpr int MinRowHeight = 15;
    static constexpr int MaxRowHeight = 90;

    frmJournalSearch(QWidget* parent, const QList<JournalHit>& hits);
    ~frmJournalSearch() override;

    // A click on a column's header (0 date, 1 category, 2 text): sorts by it,
    // ascending and descending in turn.
    void ColumnClick(int column);
    QString ColumnTag(int column) const { return tags_.value(column); }
    void cmdViewAsReport_Click();
    void cmdNewSearch_Click();
    void cmdClose_Click();

    int RowCount() const;
    JournalHit HitAt(int row) const;       // by row as shown
    QList<int> SelectedRows() const;       // rows as shown, first to last
    void SelectRow(int row, bool add);     // as a click (with Ctrl when add)
    // Fits the heights of the rows now in view (the others wait until shown).
    void FitVisibleRows();
    bool RowFitted(int row) const;

    QTableView* grdSearchResults = nullptr;
    FramePanel *MyFrame1 = nullptr, *MyFrame2 = nullptr;
    QProgressBar* ccrpPB = nullptr;
    QPushButton *cmdViewAsReport = nullptr, *cmdNewSearch = nullptr, *cmdClose = nullptr,
                *cmdCancelReport = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ClearFittedRows();
    void ScheduleFit();

    SearchResultsModel* model_ = nullptr;
    QStringList tags_{QString(), QString(), QString()};
    QList<int> fittedRows_;
    QList<bool> fitted_;
    bool fitting_ = false;
    bool stickToEnd_ = false;
    bool fitScheduled_ = false;
};

class frmWhichResults : public QDialog {
    Q_OBJECT
public:
    explicit frmWhichResults(QWidget* parent = nullptr);
    void cmdSEL_Click();
    void cmdALL_Click();
    // Only the two buttons close it.
    void done(int result) override;
    void reject() override {}

    FramePanel* MyFrame1 = nullptr;
    QLabel* lblText = nullptr;
    QPushButton *cmdSEL = nullptr, *cmdALL = nullptr;

private:
    bool closing_ = false;
};

class frmIncludeEXPMILES : public QDialog {
    Q_OBJECT
public:
    explicit frmIncludeEXPMILES(QWidget* parent = nullptr);
    void cmdOK_Click();

    FramePanel* MyFrame1 = nullptr;
    QCheckBox *ckIncludeExpenses = nullptr, *ckIncludeMiles = nullptr;
    QPushButton* cmdOK = nullptr;
};

// The criteria dialog over the main window (the Journal toolbar's Search button,
// its menu item and the journal report panel's Advanced button).
void ShowJournalSearch(QWidget* mainWindow);

} // namespace kv

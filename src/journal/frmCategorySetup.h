#pragma once
// The journal categories: frmCategorySetup adds, renames and deletes them, and
// frmNewCatName asks for a name. Every change is written at once: a rename or a
// delete moves the journal entries of the category in the same transaction as
// the rewrite of the category table, so the table always equals the list.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kv {

class FramePanel;
class Writer;
class frmMain;

class frmCategorySetup : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxCategories = 255;

    // main: the Journal screen to refresh after a rename or delete (may be null).
    frmCategorySetup(QWidget* parent, frmMain* main);

    void cmdAdd_Click();
    void cmdRename_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    // Only OK closes the dialog.
    void done(int result) override;
    void reject() override {}

    QStringList Categories() const;
    bool NameExists(const QString& name) const;

    FramePanel* MyFrame1 = nullptr;
    QListWidget* lstJournalCategories = nullptr;
    QPushButton *cmdAdd = nullptr, *cmdRename = nullptr, *cmdDelete = nullptr, *cmdOK = nullptr;

private:
    // Asks the name dialog; empty when it was cancelled or left empty.
    QString AskName(const QString& request);
    int SortedPlace(const QString& name) const;
    bool RewriteTable(const std::function<int(Writer&)>& before, int* changed);
    void RefreshJournalGrid();

    frmMain* main_;
    bool closing_ = false;
};

class frmNewCatName : public QDialog {
    Q_OBJECT
public:
    static constexpr int NameLength = 20;

    // Reads the request ("New" or "Rename") from FormMessage and empties it.
    explicit frmNewCatName(QWidget* parent = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click();

    FramePanel* MyFrame1 = nullptr;
    QLabel* lblNewName = nullptr;
    QLineEdit* txtNewName = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;
};

} // namespace kv

#pragma once
// The to-do item dialog: a new item, or the item of the to-do grid's selected row
// when FormMessage holds "EditItem" as it opens. OK writes the row (an edit deletes
// the old row and inserts the new one in one write) and leaves the name in
// FormMessage; Cancel (or Escape) leaves "Cancelling"; the close box leaves it empty.
#include "calendar/AlarmTimer.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kv {

class FramePanel;
class OptionalDate;

class frmAddItem : public QDialog {
    Q_OBJECT
public:
    static constexpr int NameLength = 50;

    // selectedId: the ID cell of the to-do grid's selected row (-1 when none).
    explicit frmAddItem(QWidget* parent = nullptr, qint64 selectedId = -1);

    bool IsEdit() const { return editing_; }

    FramePanel* MyFrame1 = nullptr;
    QLineEdit* txtName = nullptr;
    OptionalDate* dtpDueDate = nullptr;
    QComboBox* cboPriority = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QCheckBox* chkCompleted = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int result) override;

private:
    void FillFromItem();
    qint64 selectedId_;
    bool editing_ = false;
    AlarmTimerPause timerPause_;
};

} // namespace kv

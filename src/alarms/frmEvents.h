#pragma once
// The daily events dialog: everything on the month view's selected day. This is
// its first cut: the day, the way to that day's journal, and closing.
#include <QDate>
#include <QDialog>

class QDateEdit;
class QFrame;
class QLabel;
class QPushButton;

namespace kv {

class frmEvents : public QDialog {
    Q_OBJECT
public:
    explicit frmEvents(QWidget* parent = nullptr);
    ~frmEvents() override;

    QDate Day() const;

    QFrame* MyFrame1 = nullptr;
    QLabel* lblCaption = nullptr;     // the day in the long-date form
    QDateEdit* dtpCurrentDate = nullptr;
    QPushButton* cmdJournal = nullptr;
    QPushButton* cmdOK = nullptr;

public slots:
    void cmdJournal_Click();
    void cmdOK_Click();

protected:
    void done(int result) override;

private:
    bool timerOff_ = false;
};

} // namespace kv

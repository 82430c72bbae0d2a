#pragma once
// Printing the month calendar: the month view draws itself on the printer under a
// title band, with the week rows the print-layout handler sizes. The tip dialog
// suggests landscape paper.
#include <QDate>
#include <QDialog>
#include <QString>

class QCheckBox;
class QPrinter;
class QPushButton;

namespace kv {

class MonthView;

// "January" .. "December"; empty outside 1..12.
QString GetMonthName(int month);
// The print row height the print-layout handler writes: 1000 for page flag 1,
// else 800, divided by 6.5 for a five-week month and by 8 otherwise.
float PrintRowHeightFor(int pageFlag, const QDate& firstShown, const QDate& lastShown);

// Draws the month view's printed range on printer: its print title (and second
// text) over the weeks. The view's PrintLayout signal runs before the page is laid
// out. False with the reason in *error when the printer fails.
bool PrintMonthView(MonthView& view, QPrinter& printer, QString* error = nullptr);

class frmCalPrintReminder : public QDialog {
    Q_OBJECT
public:
    explicit frmCalPrintReminder(QWidget* parent = nullptr);
    QCheckBox* ckDontShow = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    // However it closes, the box's state is kept in DontShowCalPrintReminder.
    void done(int r) override;
};

} // namespace kv

#pragma once
// The Calendar mode's month: the repaint every change of shown data ends in, the
// month steps and the month view's event handlers. The main window owns the
// controls and registers them here at its set-up; dialogs call the routines.
#include <QDate>
#include <functional>

class QComboBox;
class QPushButton;
class QWidget;

namespace kv {

class MonthView;

struct CalendarControls {
    MonthView* ctCal = nullptr;
    QComboBox* cboMonth = nullptr;      // "Jan" .. "Dec", index = month - 1
    QComboBox* cboYear = nullptr;       // 1950 .. 2049, index = year - 1950
    QPushButton* cmdMonth = nullptr;    // drop-down buttons standing in for the pickers
    QPushButton* cmdYear = nullptr;
    QWidget* window = nullptr;          // the main window (redraws, dialog parent)
    bool* FirstActivationPending = nullptr;
    std::function<void()> SetCGPercentStatus;       // refreshes the "Percent" panel
    std::function<void(int mode)> cmdMode_Click;    // switches the main window's mode
};

// The main window calls this once its controls exist (and tests with their own).
void RegisterCalendar(const CalendarControls& controls);
CalendarControls& Calendar();

// Fills the pickers' items (without selecting); the set-up selects today's month and year.
void FillCalendarPickers();

// Repaints the month view for that month: range, colours, selection, day texts,
// stripes, then the parenting-time panel.
void SetCalendarMonth(int month, int year);
void GoToPrevMonth();
void GoToNextMonth();

} // namespace kv

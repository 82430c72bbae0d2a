#pragma once
// The Calendar mode's month: the repaint every change of shown data ends in, the
// month steps and the month view's event handlers. The main window owns the
// controls and registers them here at its set-up; dialogs call the routines.
#include "calendar/AlarmTimer.h"

#include <QDate>
#include <QPoint>
#include <functional>

class QComboBox;
class QDialog;
class QObject;
class QPushButton;
class QTimer;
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

    // Optional; each one given is wired up by RegisterCalendar.
    QPushButton* cmdPrevMonth = nullptr;            // previous and next month buttons
    QPushButton* cmdNextMonth = nullptr;
    QPushButton* cmdEditSelectedDate = nullptr;     // opens the daily events dialog
    QTimer* tmrAlarms = nullptr;                    // the alarm timer dialogs switch off
    // Pops the month view's shortcut menu up at a screen position (after the
    // right-clicked day has been selected).
    std::function<void(const QPoint& globalPos)> ShowShortcutMenu;
};

// The main window calls this once its controls exist (and tests with their own).
// It connects the month view's events, the pickers, the drop-down buttons and the
// optional buttons above to the handlers below; a later call replaces the wiring.
void RegisterCalendar(const CalendarControls& controls);
CalendarControls& Calendar();

// Fills the pickers' items (without selecting); the set-up selects today's month and year.
void FillCalendarPickers();

// Repaints the month view for that month: range, colours, selection, day texts,
// stripes, then the parenting-time panel.
void SetCalendarMonth(int month, int year);
// Moves the month and year pickers to a month without running their handler
// (the caller repaints).
void MovePickersQuietly(int month, int year);
void GoToPrevMonth();
void GoToNextMonth();

// Height of one week row for a month view of heightPx pixels showing first..last.
double CalendarRowHeight(double heightPx, const QDate& first, const QDate& last);

// --- handlers (connected by RegisterCalendar; menu items call them too) -------
void cboMonth_Click();        // an item was picked, by the user or from code
void cboYear_Click();
void cmdMonth_Click();        // drop-down press: the picker takes the button's place
void cmdYear_Click();
void cboMonth_CloseUp();      // list closed: the button comes back
void cboYear_CloseUp();
void cmdPrevMonth_Click();    // also "Go To Previous Month" (F3)
void cmdNextMonth_Click();    // also "Go To Next Month" (F4)
void ctCal_DateClick(const QDate& d);
void ctCal_SelectionChange(const QDate& d);
void ctCal_DayDoubleClick(const QDate& d);
void ctCal_MouseOverDate(const QDate& d);
void ctCal_RightClick(const QPoint& globalPos);
// The daily events dialog for the selected day; "GoToJournal" switches to the
// Journal mode. Run by the double-click, cmdEditSelectedDate and "Edit Selected Date...".
void EditSelectedDate();

// --- small services for the calendar's dialogs ----------------------------------
// Shows a dialog modally and returns its result. Tests replace the runner so that
// they can drive the dialog without a nested event loop; an empty runner restores exec().
using ModalRunner = std::function<int(QDialog&)>;
void SetModalRunner(ModalRunner runner);
int RunModal(QDialog& dialog);
// A routine run each time the outermost dialog shown through RunModal has closed
// (the main window's activation); it lapses when its owner goes away.
void SetAfterModalRoutine(QObject* owner, std::function<void()> routine);

} // namespace kv

#pragma once
// The two caregiver boxes that assign a single day: the Journal mode's box
// (cboCGJournalCombo on frameCustInfo) and the daily events dialog's box
// (cboCaregivers). Their items are "(None Specified)", caregiver 1's name,
// caregiver 2's name and "(Shared Day...)", so an item's index is the caregiver
// choice. Filling and selecting from code never raises the boxes' signals; only
// the user's pick (QComboBox::activated) assigns the day.
#include <QDate>
#include <functional>

class QComboBox;
class QLabel;
class QObject;

namespace kv {

// Heights of the panels, in twips.
constexpr int JournalPanelHeight = 1365;
constexpr int JournalPanelSharedHeight = 2145;       // a shared day when the day is shown
constexpr int JournalPanelSharedAfterPick = 2025;    // right after the user made it shared
constexpr int EventsDialogHeight = 4185;
constexpr int EventsPanelHeight = 3495;
constexpr int EventsDialogSharedHeight = 5130;
constexpr int EventsPanelSharedHeight = 4395;

// Fills a caregiver box: "(None Specified)" and, when tblCGs has a row, both names
// and "(Shared Day...)". Item 0 is selected. Signals are blocked.
void FillCaregiverBox(QComboBox* box);

// "18 Hr. 45 Min." for 75 quarter hours.
QString SplitTimeText(int quarterHours);

// --- the Journal mode's box ---------------------------------------------------
struct CGJournalPanel {
    QComboBox* cboCGJournalCombo = nullptr;
    QLabel* lblCG1Name = nullptr;
    QLabel* lblCG1Time = nullptr;
    QLabel* lblCG2Name = nullptr;
    QLabel* lblCG2Time = nullptr;
    std::function<void(const QString& caption)> setCaption;   // frameCustInfo's caption
    std::function<void(int twips)> setHeight;                 // frameCustInfo's height
};

// Refills the box for the date, selects the day's caregiver and captions the
// panel "Caregiver Selection", a line break and the short date.
void LoadCGJournalCombo(const CGJournalPanel& panel, const QDate& date);
// Selects the day's caregiver from its row; returns (and applies) the panel height.
int SelectDayCaregiver(const CGJournalPanel& panel, const QDate& date);
// Names and times of a shared day on the four labels.
void ShowSplitTimes(const CGJournalPanel& panel, int split);
// The user picked item index for the journal date: assigns the day, then shows
// what was stored. Returns the panel height applied.
int CGJournalComboPicked(const CGJournalPanel& panel, const QDate& date, int index);
// A click on one of the four split labels: pick "(Shared Day...)" again.
void CGJournalSplitLabelClicked(const CGJournalPanel& panel, const QDate& date);
// Wires the box's user picks and the labels' clicks; journalDate gives the day shown.
void ConnectCGJournalPanel(const CGJournalPanel& panel, std::function<QDate()> journalDate, QObject* context);

// --- the daily events dialog's box -------------------------------------------
struct DayCaregiverPanel {
    QComboBox* cboCaregivers = nullptr;
    QLabel* lblCG1Name = nullptr;
    QLabel* lblCG1Hours = nullptr;
    QLabel* lblCG1Minutes = nullptr;
    QLabel* lblCG2Name = nullptr;
    QLabel* lblCG2Hours = nullptr;
    QLabel* lblCG2Minutes = nullptr;
    std::function<void(int dialogTwips, int panelTwips)> setHeights;   // the dialog and MyFrame1
};

struct EventsHeights {
    int dialog = EventsDialogHeight;
    int panel = EventsPanelHeight;
};

void LoadCaregiverCombo(QComboBox* cboCaregivers);
// Selects the day's caregiver; a shared day grows the dialog and shows the split.
EventsHeights ShowDayCaregiver(const DayCaregiverPanel& panel, const QDate& date);
void ShowDaySplitTimes(const DayCaregiverPanel& panel, int split);
// The user picked item index for the dialog's day: assigns it; when a caregiver
// was chosen and the stripe filter is off, warns "Change Filter?" (OK runs
// showCalendarFilter; the day stays recorded). Returns the stripe code to paint
// the day with; the caller paints it and runs the dialog's activation again.
int CaregiversComboPicked(const QDate& date, int index, const std::function<void()>& showCalendarFilter);
// Wires the box's user picks and the six labels' clicks (which pick "(Shared
// Day...)"); afterChange gets the day and its stripe code.
void ConnectDayCaregiverPanel(const DayCaregiverPanel& panel, std::function<QDate()> dialogDate,
                              std::function<void()> showCalendarFilter,
                              std::function<void(const QDate& day, int stripeCode)> afterChange,
                              QObject* context);

} // namespace kv

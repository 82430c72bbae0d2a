#pragma once
// The main window: one frame per mode (Calendar, Journal, To-Do List, Address Book,
// Child Info, Print Reports), the mode buttons, the mode's Edit menu and the status
// bar. Its controls are public, as the dialogs read them directly (the selected
// row's identifier, the journal date, the month view).
#include <QDate>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>

#include "mainwindow/layouts.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QRadioButton;
class QStatusBar;
class QTabBar;
class QTextDocument;
class QPlainTextEdit;
class QTimer;

namespace kv {

class frmSplash;
class FramePanel;
class Grid;
class HoverButton;
class MonthView;
class ThreeMonthCalendar;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    enum Mode { ModeCalendar = 0, ModeJournal, ModeToDoList, ModeAddressBook, ModeChildInfo, ModePrintReports };
    static constexpr int ModeCount = 6;

    frmMain(frmSplash* splash, bool firstStart, QWidget* parent = nullptr);
    ~frmMain() override;

    // The set-up behind the splash; closes the splash at its end.
    void Load();
    bool FirstStart() const { return firstStart_; }

    // --- modes -------------------------------------------------------------------
    // Buttons, the Mode menu and other screens ask for a mode here; the pressed mode does nothing.
    void cmdMode_Click(int index);
    // Shows a mode and reloads its data; leaves the mode buttons alone.
    void ChangeMode(int whichMode);
    // The mode whose screen shows (CurrentMode while none does).
    int ModeOnScreen() const;
    // "Current Mode: " and the mode on screen, into the status bar's message panel.
    void ShowModeInStatusBar();
    static QString ModeStatusText(int mode);
    // The work of the window becoming active: the first one places the window and
    // shows the saved mode; every one carries out a request a dialog left behind.
    // Runs once when the window is first shown and after every modal dialog.
    void Activate();
    // The parenting-time panel: each caregiver's share of the shown month.
    void SetCGPercentStatus();

    // --- Calendar screen ------------------------------------------------------------
    // A digit key on the month view assigns the selected day.
    void ctCal_KeyDown(int& key, Qt::KeyboardModifiers shift);
    // The month view's shortcut menu, popped up after a right click selected the day.
    void ShowCalendarShortcutMenu(const QPoint& globalPos);
    void mnuOptions_Click(int index);
    void mnuClear_Click();
    void GoToDayJournal();
    void ShowCaregiverSetup();
    void mnuAddEvent_Click();
    void cmdSchedWiz_Click();
    QMenu* mnuShortcuts = nullptr;
    std::array<QAction*, 3> mnuOptions{};
    QAction *mnuClear = nullptr, *mnuCaregiverSetup = nullptr, *mnuAddEvent2 = nullptr, *mnuJournal = nullptr;

    // --- status bar: four panels found by key ("stMsg", "Percent", "stDate", "stTime")
    QLabel* Panel(const QString& key) const;     // null before the set-up adds them
    QString PanelText(const QString& key) const;
    void SetPanelText(const QString& key, const QString& text);

    // --- alarm timer: one tick (the timer calls it every 3 s) ---------------------
    void tmrAlarms_Timer();
    // One pass over the due rows of each kind, a reminder for each in turn.
    void CheckEventAlarms();
    void CheckBirthdayAlarms();
    void CheckAnniversaryAlarms();
    // Shows the reminder dialog; -1 for Dismiss, otherwise the snooze seconds.
    int ShowAlarmDialog(const QString& WhatEvent, const QString& WhatTime, const QString& Title);
    bool AlarmCheckRunning() const;

    // --- Journal screen (src/journal/frmMainJournal.cpp) ---------------------------
    QDate JournalDate() const;                   // the three-month calendar's day
    // Moves the journal date and reloads the screen once: label, panels, the three
    // grids and the caregiver box. A day outside the calendar's range stays at its end.
    void JournalDateChange(const QDate& newDate);
    // An entry dialog saved a row of that day: the screen moves there and reloads
    // the expense, mileage and journal grids (the caregiver box when the day moved).
    void ShowSavedEntryDay(const QDate& day);
    void SetNotebookDate(const QDate& whichDate);
    void LoadJournalDay(const QDate& day);
    void LoadExpensesDay(const QDate& day);
    void LoadMileageDay(const QDate& day);
    void cmdTomorrow_Click();
    void cmdYesterday_Click();
    void LoadCGJournalCombo(const QDate& day);
    void cmdAddEntry_Click();
    void cmdEditEntry_Click();
    void cmdDelEntry_Click();
    void cmdJCategories_Click();
    void cmdAddExp_Click();
    void cmdEditExp_Click();
    void cmdDelExp_Click();
    void cmdAddMiles_Click();
    void cmdEditMiles_Click();
    void cmdDelMiles_Click();
    void cmdPrintJournal_Click();

    // --- Address book, to-do list, child info --------------------------------------
    void LoadAddressBookFromDB();
    void LoadChildInfoTabs();
    void tabChildren_TabClick(int tabNumber);    // 1 for the first tab
    void SaveChildInfo();
    void LoadToDoListFromDB();
    void cboTodoFilter_Click();
    void EditSelectedToDoItem();
    void SaveToDoColumnWidths();
    void ResetToDoColumnWidths();
    // To-do list screen. Columns are counted from 1 (Complete .. Priority), rows from 0.
    void MarkOverdueToDoItems();
    void StripeToDoRows();
    void SortToDoList(int column, bool ascending);
    static bool SaveCheckedStatusToDB(qint64 id, bool completed);
    void OpenPendingToDoEdit();
    void cmdAddItem_Click();
    void CmdDeleteToDo_Click();
    void grdToDo_ColumnClick(int column);
    void grdToDo_SelectionChange(int row, int column);
    bool IgnoreNextToDoSelection = false;
    // Address book screen. Rows are counted from 1 here, as the delete marker counts them.
    void SelectAddressRow(int row);
    void EditSelectedAddress();
    void SortAddressBook(int sortBy, bool ascending);
    void StripeAddressRows();
    int AddressBookSortColumn() const { return addressSortBy_; }   // 1..4
    void cmdAddAddress_Click();
    void cmdDeleteAddress_Click();
    void cmdEmailNow_Click();
    void grdAddressBook_ColumnClick(int column);
    void mnuExportToCSV_Click();
    // Child info screen.
    void cmdAddChild_Click();
    void cmdDelChild_Click();

    // --- Print Reports screen ------------------------------------------------------
    void cboRepMonth_Click();
    void cboRepYear_Click();
    void optAddressBookPrintFilter_Click(int index);
    void optJournalPrintFilter_Click(int index);
    void FillContactPrintList();
    // The reports (src/reports): the panels' buttons, the toolbars' print buttons.
    void cmdPreviewPTRep_Click();
    void cmdPreviewJournalRep_Click();
    void RunJournalReport(bool IncludeExpenses, bool IncludeMiles, bool UseTempTable, const QDate& MyBeginDate,
                          const QDate& MyEndDate, bool ShowSubTitle, bool FromAdvanced);
    void cmdPreviewToDoRep_Click();
    void cmdPrintToDo_Click();
    void cmdPreviewChildInfoRep_Click();
    void cmdPrintChildInfo_Click();
    void cmdPreviewAddressBookRep_Click();
    void cmdPrintAddressList_Click();
    void cmdPrint_Click();
    void cmdPrintCalendarRep_Click();
    void cmdPrintWhichMonth_Click();
    void cmdPrintWhichYear_Click();
    void ctCal_PrintLayout(int pageFlag);
    QTextDocument* rtbSplat = nullptr;    // the hidden report box

    // --- activation, close, File and Help menus ------------------------------------
    // The activation a modal dialog over the window leaves behind when it closes
    // (RunModal calls it); nothing before the first activation or during the close.
    void AfterModalDialog();
    // A restore replaced the data file and closes the window: the close asks
    // nothing and keeps nothing of the old file's screens, only mode and placement.
    void CloseAfterRestore();
    bool ClosedByRestore() const { return closedByRestore_; }
    void mnuExit_Click();
    void mnuIndex_Click();                       // the help file (F1)
    void mnuQRVWebsite_Click();
    void mnuAbout_Click();
    void cmdSetAlarms_Click();
    void cmdBackup0_Click();
    void ShowOptions();
    // The help file beside the program.
    static QString HelpFilePath();
    // The status-bar hint of a button; empty for a button without one.
    QString HintOf(const QWidget* button) const;

    // --- state of the window ------------------------------------------------------
    bool FirstActivationPending = false;
    bool TipOfTheDayDone = false;
    QDate MenuTodayDate;

    // --- frame ----------------------------------------------------------------------
    std::array<HoverButton*, ModeCount> cmdMode{};      // by mode number
    std::array<QFrame*, ModeCount> aaTabFrame{};         // by mode number
    std::array<QFrame*, 5> picToolbar{};                 // modes 0..4
    std::array<HoverButton*, 5> cmdSetAlarms{};
    std::array<HoverButton*, 5> cmdBackup{};             // cmdBackup0 .. cmdBackup4
    QStatusBar* vbalStatusBar1 = nullptr;
    QTimer* tmrAlarms = nullptr;
    QLabel* mnuToday = nullptr;                          // the menu bar's date item

    // --- menus ----------------------------------------------------------------------
    QMenu* mnuCalendarAction = nullptr;
    QMenu* mnuJournalAction = nullptr;
    QMenu* mnuChildInfoAction = nullptr;
    QMenu* mnuAddressBookAction = nullptr;
    QMenu* mnuToDoListAction = nullptr;
    QMenu* mnuPrintReportsAction = nullptr;
    QMenu* EditMenu(int mode) const;
    QMenu* mnuMode = nullptr;
    std::array<QAction*, ModeCount> mnuModeItem{};       // by mode number
    QAction *mnuAddEvent1 = nullptr, *mnuEditCurrentDate = nullptr, *mnuPrevMonth = nullptr,
            *mnuNextMonth = nullptr, *mnuSetFilter = nullptr, *mnuCaregiverSetup2 = nullptr,
            *mnuOptionsCalendar = nullptr;
    QAction *mnuNextDay = nullptr, *mnuPrevDay = nullptr, *mnuJSearch = nullptr, *mnuEditJCats = nullptr,
            *mnuCaregiverSetup3 = nullptr, *mnuOptionsJournal = nullptr;
    QAction *mnuAddChild = nullptr, *mnuDeleteChild = nullptr, *mnuOptionsChildInfo = nullptr;
    QAction *mnuAddAddress = nullptr, *mnuEditSelectedAddress = nullptr, *mnuDeleteSelectedAddress = nullptr,
            *mnuExportToCSV = nullptr, *mnuOptionsAddressBook = nullptr;
    QAction *mnuAddToDo = nullptr, *mnuEditToDo = nullptr, *mnuDeleteToDo = nullptr, *mnuOptionsToDo = nullptr;
    QAction* mnuOptionsPrintReports = nullptr;
    QMenu *mnuFile = nullptr, *mnuBackup = nullptr, *mnuPassword = nullptr, *mnuHelp = nullptr;
    QAction *mnuBackupToDisk = nullptr, *mnuBackupToEmail = nullptr, *mnuRestore = nullptr, *mnuImport = nullptr,
            *mnuSetChangePW = nullptr, *mnuClearPW = nullptr, *mnuShowAlarms = nullptr, *mnuExit = nullptr;
    QAction *mnuIndex = nullptr, *mnuQRVWebsite = nullptr, *mnuAbout = nullptr;
    // Shortcut menus of the to-do grid, its column headers and the journal grid.
    QMenu *mnuPopupToDo = nullptr, *mnuColumnWidths = nullptr, *mnuPopupJournal = nullptr;

    // --- Calendar screen ------------------------------------------------------------
    MonthView* ctCal = nullptr;
    QComboBox* cboMonth = nullptr;
    QComboBox* cboYear = nullptr;
    HoverButton *cmdMonth = nullptr, *cmdYear = nullptr, *cmdPrevMonth = nullptr, *cmdNextMonth = nullptr,
                *cmdSchedWiz = nullptr, *cmdEditSelectedDate = nullptr, *cmdPrint = nullptr;

    // --- Journal screen -------------------------------------------------------------
    HoverButton *CmdYesterday = nullptr, *CmdTomorrow = nullptr, *cmdPrintJournal = nullptr, *cmdJSearch = nullptr;
    QLabel* lblDate = nullptr;
    QFrame *Line1 = nullptr, *Line2 = nullptr;
    FramePanel *frameRight = nullptr, *frameLeftTop = nullptr, *frameLeftMiddle = nullptr,
               *frameLeftBottom = nullptr, *frameCustInfo = nullptr;
    ThreeMonthCalendar* ccrpMC1 = nullptr;
    HoverButton *cmdLstMnth = nullptr, *cmdNxtMnth = nullptr;
    QComboBox* cboCGJournalCombo = nullptr;
    QLabel *lblCG1Name = nullptr, *lblCG1Time = nullptr, *lblCG2Name = nullptr, *lblCG2Time = nullptr;
    Grid *grdJournal = nullptr, *grdExpenses = nullptr, *grdMileage = nullptr;
    HoverButton *cmdAddEntry = nullptr, *cmdEditEntry = nullptr, *cmdDelEntry = nullptr, *cmdJCategories = nullptr;
    HoverButton *cmdAddExp = nullptr, *cmdEditExp = nullptr, *cmdDelExp = nullptr;
    HoverButton *cmdAddMiles = nullptr, *cmdEditMiles = nullptr, *cmdDelMiles = nullptr;

    // --- To-Do List screen ----------------------------------------------------------
    HoverButton *cmdAddItem = nullptr, *CmdEditToDo = nullptr, *CmdDeleteToDo = nullptr, *cmdPrintToDo = nullptr;
    QComboBox* cboTodoFilter = nullptr;
    Grid* grdToDo = nullptr;

    // --- Address Book screen --------------------------------------------------------
    HoverButton *cmdAddAddress = nullptr, *cmdEditAddress = nullptr, *cmdDeleteAddress = nullptr,
                *cmdPrintAddressList = nullptr, *cmdEmailNow = nullptr;
    Grid* grdAddressBook = nullptr;

    // --- Child Info screen ----------------------------------------------------------
    HoverButton *cmdAddChild = nullptr, *cmdDelChild = nullptr, *cmdPrintChildInfo = nullptr;
    QFrame* tabChildrenArea = nullptr;     // the tab strip's area; the tabs run along its top
    QTabBar* tabChildren = nullptr;
    FramePanel* frameChildInfo = nullptr;
    QLabel* lblFullName = nullptr;
    QPlainTextEdit *txtGenInfo = nullptr, *txtSchoolInfo = nullptr, *txtScheduleInfo = nullptr, *txtMedInfo = nullptr;
    QLabel *lblGenInfo = nullptr, *lblSchoolInfo = nullptr, *lblScheduleInfo = nullptr, *lblMedInfo = nullptr;
    QWidget* childHint = nullptr;          // the add-a-child prompt
    QLabel *txtNoChildInfo1 = nullptr, *txtNoChildInfo2 = nullptr, *txtSplaner = nullptr;
    HoverButton* cmdAddChild2 = nullptr;

    // --- Print Reports screen -------------------------------------------------------
    FramePanel* picReports = nullptr;
    std::array<FramePanel*, 6> reportPanel{};   // by layout::ReportPanel
    FramePanel *picCalendarRep = nullptr, *picJournalRep = nullptr, *picParentingTimeRep = nullptr,
               *picChildInfoRep = nullptr, *picAddressBookRep = nullptr, *picToDoRep = nullptr;
    QLabel *Label12 = nullptr, *Label13 = nullptr;
    HoverButton *cmdPrintWhichMonth = nullptr, *cmdPrintWhichYear = nullptr, *cmdPrintCalendarRep = nullptr;
    QComboBox *cboRepMonth = nullptr, *cboRepYear = nullptr;
    std::array<QCheckBox*, 7> ckCalPrintFilter{};
    QLabel *Label14 = nullptr, *Label15 = nullptr, *Label16 = nullptr;
    QDateEdit *ccrpDtpBegReport = nullptr, *ccrpDtpEndReport = nullptr;
    std::array<QRadioButton*, 3> optJournalPrintFilter{};
    QCheckBox *ckIncExp = nullptr, *ckIncMiles = nullptr;
    HoverButton *cmdPreviewJournalRep = nullptr, *cmdAdvancedJournalReport = nullptr, *cmdCancelReport = nullptr;
    QFrame* framePB = nullptr;
    QProgressBar* pbReport = nullptr;
    QDateEdit *ccrpPTRepBegin = nullptr, *ccrpPTRepEnd = nullptr;
    QCheckBox* ckCSV = nullptr;
    HoverButton* cmdPreviewPTRep = nullptr;
    QListWidget* lstPrintChildInfo = nullptr;
    HoverButton* cmdPreviewChildInfoRep = nullptr;
    std::array<QRadioButton*, 3> optAddressBookPrintFilter{};
    QComboBox *cboPrintAddress = nullptr, *cboTableSort = nullptr, *cboDetailSort = nullptr;
    HoverButton* cmdPreviewAddressBookRep = nullptr;
    std::array<QCheckBox*, 2> ckToDoPrintFilter{};
    QComboBox* cboToDoSort = nullptr;
    HoverButton* cmdPreviewToDoRep = nullptr;

public slots:
    // A later start of the program asked this one to come forward.
    void BringToFront();

signals:
    // The journal grid was filled for a day (one fill per reload of the screen).
    void JournalDayLoaded(const QDate& day);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // construction
    void BuildFrame();
    void BuildMenus();
    void BuildCalendarScreen();
    void WireCalendarScreen();
    void WireCalendarMenus();
    void BuildJournalScreen();
    void BuildToDoScreen();
    void BuildAddressBookScreen();
    void BuildChildInfoScreen();
    void BuildPrintReportsScreen();
    QFrame* BuildToolbar(int mode);

    // set-up steps
    void SplashCaption(const QString& caption);
    void SplashAdvance(int times = 1);
    void SetUpToDoGrid();
    void SetUpAddressBookGrid();
    void SetUpJournalGrid();
    void SetUpExpenseGrid();
    void SetUpMileageGrid();
    void AddStatusPanels();
    void SetMenuToday(const QString& caption);

    // modes and layouts
    void ShowEditMenu(QMenu* menu, bool visible);
    void RunCurrentLayout();
    layout::Window LayoutWindow() const;
    void LayoutCalendar();
    void LayoutJournal();
    void LayoutToDoList();
    void LayoutAddressBook();
    void LayoutChildInfo();
    void LayoutPrintReports();
    void SizeModeFrame(int mode, const layout::Size& frame);
    void PlaceWindow();

    // screens
    void LoadPrintChildList();
    void WireReportScreens();
    void StepMonthButtons(int months);
    // Journal screen
    void WireJournalScreen();
    bool SetJournalDate(const QDate& day);
    void ReloadJournalScreen();
    // The expense and mileage grids' column widths from the last layout (none
    // before the Journal screen is first laid out); a day's wider numbers widen
    // the number column when the grid loads.
    struct LogColumnWidths {
        int text = -1;
        int number = -1;
    };
    LogColumnWidths expenseColumns_, mileageColumns_;
    void LayOutLogGrid(bool expenses);

    // the address book, to-do list and child info screens' buttons and grids
    void WireRecordsScreens();
    void AddressAddFlow();
    void ShowChildHint(bool show);
    int addressSortBy_ = 3;

    // steps that later work fills
    void RunAlarmChecks();
    void ShowTipOfTheDayOnce();
    void RunFirstStartSteps();

    // File and Help menus, the grids' shortcut menus, the buttons' hints
    void BuildShell();
    void BuildFileMenu();
    void BuildHelpMenu();
    void BuildGridMenus();
    void WireEditMenus();
    void WireHints();
    void CloseOtherWindows();

    QPointer<frmSplash> splash_;
    bool closing_ = false;
    bool closedByRestore_ = false;
    bool firstStartBegun_ = false;
    QHash<const QWidget*, QString> hints_;
    bool firstStart_;
    bool activationScheduled_ = false;
    bool loadingChild_ = false;
    bool childTextsOwed_ = false;   // the current tab's child is not in the boxes yet
    QString childShown_;   // the whole name of the child the boxes hold; the banner may show its start
    bool settingJournalDate_ = false;
    int alarmTicks_ = 0;
    bool alarmCheckRunning_ = false;
    bool activationOwed_ = false;
    QHash<QString, QLabel*> panels_;
};

} // namespace kv

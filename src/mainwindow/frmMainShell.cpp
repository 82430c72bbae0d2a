// The main window's shell: what it does after a modal dialog over it has closed
// and when it is closed, the first start's offers, the tip of the day, the File
// and Help menus, the grids' shortcut menus and the buttons' status-bar hints.
#include "mainwindow/frmMain.h"

#include "backup/Backup.h"
#include "backup/Import.h"
#include "calendar/Calendar.h"
#include "core/frmOptions.h"
#include "core/handoff.h"
#include "core/helpers.h"
#include "core/password.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmConfirmExit.h"
#include "mainwindow/frmMainParts.h"
#include "mainwindow/frmTipOfTheDay.h"
#include "widgets/Grid.h"
#include "widgets/HoverButton.h"
#include "wizard/frmWizard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

namespace kv {

namespace {

// Adds an action with the caption to the menu and gives it an object name, so it can be found by
// name later. A shortcut is set only when key is non-empty, so the default empty sequence leaves
// the item without one. The action is returned so callers can connect it directly.
QAction* AddItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key = QKeySequence())
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    return a;
}

// Gives the submenu and the menu entry that opens it the same object name, so a search by that
// name finds either the popup or its entry.
QMenu* AddSubmenu(QMenu* menu, const QString& name, const QString& caption)
{
    QMenu* sub = menu->addMenu(caption);
    sub->setObjectName(name);
    sub->menuAction()->setObjectName(name);
    return sub;
}

// A shortcut menu that code pops up; it never stands in the menu bar.
QMenu* HiddenMenu(QWidget* parent, const QString& name, const QString& caption)
{
    // The menu is parented to the given widget, so it is deleted with that widget; it is popped up
    // only by the grids' right-click handlers wired in BuildGridMenus.
    auto* m = new QMenu(caption, parent);
    m->setObjectName(name);
    return m;
}

} // namespace

// The steps after BuildFileMenu only connect actions and buttons, so the Edit menus' actions and
// the toolbar buttons must already exist when this runs.
void frmMain::BuildShell()
{
    BuildFileMenu();
    BuildHelpMenu();
    WireEditMenus();
    BuildGridMenus();
    WireHints();
    // Every button in each array gets the same handler, so each copy of the alarms or backup
    // button does the same thing.
    for (HoverButton* b : cmdSetAlarms) connect(b, &QPushButton::clicked, this, &frmMain::cmdSetAlarms_Click);
    for (HoverButton* b : cmdBackup) connect(b, &QPushButton::clicked, this, &frmMain::cmdBackup0_Click);
    // Each modal dialog over the window hands the focus back to it when it closes.
    SetAfterModalRoutine(this, [this] { AfterModalDialog(); });
}

// --- activation -------------------------------------------------------------------

void frmMain::AfterModalDialog()
{
    // Before the first activation the window is not up yet; during the close the
    // activation must not switch modes under it.
    if (closing_ || FirstActivationPending || !isVisible()) return;
    // Between the reminders of one alarm tick nothing else runs; the tick
    // activates the window once its reminders are done.
    if (alarmCheckRunning_) {
        // The flag is left for the alarm tick to read; nothing here clears it.
        activationOwed_ = true;
        return;
    }
    // Reached only when the window is visible, past its first activation, not closing and not
    // inside an alarm tick.
    Activate();
}

void frmMain::ShowTipOfTheDayOnce()
{
    if (TipOfTheDayDone) return;
    // Set first: the activation that follows the tip's closing finds it done.
    TipOfTheDayDone = true;
    // When tips are switched off, the flag stays set all the same, so the setting is checked only
    // on the first call.
    if (!ShowTipOfTheDay) return;
    // The dialog lives on the stack, and RunModal returns once it has closed; its closing then
    // brings the after-modal routine set in BuildShell.
    frmTipOfTheDay tip(this);
    RunModal(tip);
}

void frmMain::RunFirstStartSteps()
{
    // Marked before any dialog opens: the activations that follow those dialogs'
    // closing run inside this one and must not offer everything again.
    if (!firstStart_ || firstStartBegun_) return;
    // The flag is never cleared here, so any later call does nothing, even after the wizards below
    // have finished.
    firstStartBegun_ = true;

    // The offer is made only when the earlier program is found and the offer has not been marked
    // as made.
    if (IsKV1Installed() && !KV1ImportOffered) {
        const MsgAnswer a = prompter().message(
            QStringLiteral("Import KV1 Data?"),
            QStringLiteral("Kestrava 1 is installed on this computer.  Do you want\n"
                           "to import your Kestrava 1 data into Kestrava 2?"),
            MsgButtons::YesNo, MsgIcon::Question);
        if (a == MsgAnswer::Yes) {
            RunImportWizard(this);
            // Marked only on a yes, after the import wizard returns; a no leaves it clear, so a
            // later run that reaches this check asks again.
            KV1ImportOffered = true;
        } else {
            prompter().message(QString(), // the program's own title
                               QStringLiteral("OK, you can always run the Kestrava Import Wizard later\n"
                                              "by clicking on \"File | Import Kestrava 1 Data...\""),
                               MsgButtons::Ok, MsgIcon::Information);
        }
    }

    // The schedule wizard runs whether the import was offered, accepted or declined.
    RunScheduleWizard(this, QStringLiteral("18"));
}

// --- close ------------------------------------------------------------------------

void frmMain::CloseAfterRestore()
{
    // closeEvent reads this flag once; it skips the exit confirmation, the child-info save and the
    // backup prompt, but still saves the mode and the window placement.
    closedByRestore_ = true;
    close();
}

void frmMain::closeEvent(QCloseEvent* e)
{
    // A close asked for while this one waits on its questions is left to it.
    if (closing_) {
        // Ignoring the event keeps the window open and lets the close already in progress decide.
        e->ignore();
        return;
    }
    closing_ = true;
    // Read once, so the whole close follows one path even if the flag changes while a dialog is
    // up.
    const bool afterRestore = closedByRestore_;

    if (ConfirmExit && !afterRestore) {
        // A minimized window is restored first, so the confirmation appears over a visible window.
        if (isMinimized()) showNormal();
        {
            // The block ends before FormMessage is read, so the dialog is destroyed by then and
            // its answer must already be in FormMessage.
            frmConfirmExit confirm(this);
            RunModal(confirm);
        }
        // Anything but a yes keeps the window open, mode and placement unsaved.
        if (FormMessage != QLatin1String("Yes")) {
            // Cleared so the next confirmation does not start with this answer left over.
            FormMessage.clear();
            // Reset before the call below, because AfterModalDialog returns at once while closing_
            // is set.
            closing_ = false;
            e->ignore();
            // When the confirmation closed, closing_ was still set, so the after-modal activation
            // was skipped; it is made up here.
            AfterModalDialog();
            return;
        }
    }

    // After a restore the child's boxes still hold the replaced file's text.
    if (!afterRestore && CurrentMode == ModeChildInfo && ChildInfoDirty) SaveChildInfo();

    // The mode is saved on every close that gets this far, including one after a restore.
    SaveSetting(QStringLiteral("MODE"), QString::number(CurrentMode));
    // Placement is saved only in the normal state, so a minimized, maximized or full-screen window
    // keeps the last normal geometry saved earlier.
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        // Pixels are turned into twips and rounded; for example, if T is 15, a left edge at x 100
        // is saved as 1500.
        const double T = TwipsPerPixel();
        SaveSetting(QStringLiteral("Left"), QString::number(qRound(x() * T)));
        SaveSetting(QStringLiteral("Top"), QString::number(qRound(y() * T)));
        SaveSetting(QStringLiteral("Width"), QString::number(qRound(width() * T)));
        SaveSetting(QStringLiteral("Height"), QString::number(qRound(height() * T)));
    }

    // The backup question comes only when the setting asks for it, data has changed, and the close
    // is not one after a restore.
    if (PromptForBackup && DataChanged && !afterRestore) {
        if (prompter().message(QStringLiteral("Backup Data?"), QStringLiteral("Would you like to backup the database?"),
                               MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes)
            cmdBackup0_Click();
    }

    // From here on the program ends: nothing that comes late is shown.
    ProgramEnding = true;
    // The other windows are closed before the event is accepted, while this window still exists.
    CloseOtherWindows();
    e->accept();
}

void frmMain::CloseOtherWindows()
{
    // Hidden windows and popup menus among the top-level widgets are left alone; only visible,
    // non-menu windows other than this one are closed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && !qobject_cast<QMenu*>(w)) w->close();
}

// --- File menu ----------------------------------------------------------------------

void frmMain::BuildFileMenu()
{
    QMenuBar* bar = menuBar();
    mnuFile = new QMenu(QStringLiteral("&File"), bar);
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFile->menuAction()->setObjectName(QStringLiteral("mnuFile"));
    // The File menu stands first, left of the Edit menus.
    bar->insertMenu(bar->actions().value(0, nullptr), mnuFile);

    mnuBackup = AddSubmenu(mnuFile, QStringLiteral("mnuBackup"), QStringLiteral("Backup Data"));
    mnuBackupToDisk = AddItem(mnuBackup, QStringLiteral("mnuBackupToDisk"), QStringLiteral("Save to Disk..."));
    mnuBackupToEmail =
        AddItem(mnuBackup, QStringLiteral("mnuBackupToEmail"), QStringLiteral("Send to Email Recipient..."));
    // Ctrl+R opens the restore from anywhere in the window.
    mnuRestore = AddItem(mnuFile, QStringLiteral("mnuRestore"), QStringLiteral("&Restore Data..."),
                         QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuFile->addSeparator();
    mnuImport = AddItem(mnuFile, QStringLiteral("mnuImport"), QStringLiteral("Import Kestrava 1 Data..."));
    mnuFile->addSeparator();
    mnuPassword = AddSubmenu(mnuFile, QStringLiteral("mnuPassword"), QStringLiteral("&Password Protection"));
    mnuSetChangePW = AddItem(mnuPassword, QStringLiteral("mnuSetChangePW"), QStringLiteral("&Set/Change Password..."));
    mnuClearPW = AddItem(mnuPassword, QStringLiteral("mnuClearPW"), QStringLiteral("&Clear Password..."));
    mnuFile->addSeparator();
    mnuShowAlarms = AddItem(mnuFile, QStringLiteral("mnuShowAlarms"), QStringLiteral("&Set/Manage Alarms..."));
    mnuFile->addSeparator();
    mnuExit = AddItem(mnuFile, QStringLiteral("mnuExit"), QStringLiteral("E&xit"));

    // Each routine gets this window as its parent, so its dialogs open over the main window.
    connect(mnuBackupToDisk, &QAction::triggered, this, [this] { BackupToDisk(this); });
    connect(mnuBackupToEmail, &QAction::triggered, this, [this] { BackupToEmail(this); });
    connect(mnuRestore, &QAction::triggered, this, [this] { RestoreData(this); });
    connect(mnuImport, &QAction::triggered, this, [this] { RunImportWizard(this); });
    connect(mnuSetChangePW, &QAction::triggered, this, [this] { SetChangePassword(this); });
    connect(mnuClearPW, &QAction::triggered, this, [this] { ClearPassword(this); });
    // The menu item shares the alarm buttons' handler, so both behave the same.
    connect(mnuShowAlarms, &QAction::triggered, this, &frmMain::cmdSetAlarms_Click);
    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
}

void frmMain::mnuExit_Click()
{
    // The close may keep this window open; the others close all the same.
    close();
    // If closeEvent ignored the close, the other windows still close here. If it accepted it,
    // closeEvent has already closed them, and this finds none still visible.
    CloseOtherWindows();
}

void frmMain::cmdBackup0_Click()
{
    // Both the backup buttons and the backup question in closeEvent end up here.
    BackupData(this);
}

// --- Help menu ----------------------------------------------------------------------

void frmMain::BuildHelpMenu()
{
    // Appended after the menus already in the bar, so Help stands last at the time it is built.
    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelp->menuAction()->setObjectName(QStringLiteral("mnuHelp"));
    // F1 opens the help table of contents.
    mnuIndex = AddItem(mnuHelp, QStringLiteral("mnuIndex"), QStringLiteral("Help - Table of Contents"),
                       QKeySequence(Qt::Key_F1));
    mnuHelp->addSeparator();
    mnuQRVWebsite = AddItem(mnuHelp, QStringLiteral("mnuQRVWebsite"), QStringLiteral("Visit Quorvale Website"));
    mnuAbout = AddItem(mnuHelp, QStringLiteral("mnuAbout"), QStringLiteral("&About Kestrava"));

    connect(mnuIndex, &QAction::triggered, this, &frmMain::mnuIndex_Click);
    connect(mnuQRVWebsite, &QAction::triggered, this, &frmMain::mnuQRVWebsite_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
}

QString frmMain::HelpFilePath()
{
    // The help file is looked up through ProgramFile.
    return ProgramFile(QStringLiteral("KESTRAVA2.HTML"));
}

void frmMain::mnuIndex_Click()
{
    // The viewer reports a missing file; a desktop with no viewer for it cannot.
    const QString file = HelpFilePath();
    // The message is built once, so both failure paths below show the same text with the file's
    // native path.
    const QString failed =
        QStringLiteral("The help could not be opened: no program on this computer showed it.\n\n"
                       "The help is the file %1; you can open it in a web browser yourself.")
            .arg(QDir::toNativeSeparators(file));
    // A failure is reported either when open returns false at once or when the opener calls the
    // callback later; either way the same message is shown.
    if (!services().urlOpener->open(QUrl::fromLocalFile(file), [failed] { TellHandOffFailure(failed); }))
        TellHandOffFailure(failed);
}

void frmMain::mnuQRVWebsite_Click()
{
    // Opens the web address kept in frmAbout.
    OpenWithClick(frmAbout::WebAddress);
}

void frmMain::mnuAbout_Click()
{
    frmAbout about(this);
    // The About box is modal and lives on the stack until RunModal returns.
    RunModal(about);
}

// --- Edit menus -------------------------------------------------------------------

void frmMain::WireEditMenus()
{
    // The calendar's items (new event, selected date, filter, caregivers) are
    // wired with the calendar screen.
    for (QAction* a : {mnuOptionsCalendar, mnuOptionsJournal, mnuOptionsChildInfo, mnuOptionsAddressBook,
                       mnuOptionsToDo, mnuOptionsPrintReports})
        connect(a, &QAction::triggered, this, &frmMain::ShowOptions);

    // Items that run a toolbar button's action press that button, so they follow
    // whatever the button does.
    auto press = [this](QAction* a, QPushButton* b) { connect(a, &QAction::triggered, b, &QPushButton::click); };
    // QPushButton::click does nothing on a disabled button, so a menu item tied to a disabled
    // button does nothing either.
    press(mnuJSearch, cmdJSearch);
    press(mnuAddChild, cmdAddChild);
    press(mnuDeleteChild, cmdDelChild);
    press(mnuAddAddress, cmdAddAddress);
    press(mnuDeleteSelectedAddress, cmdDeleteAddress);
    press(mnuAddToDo, cmdAddItem);
    press(mnuDeleteToDo, CmdDeleteToDo);
}

void frmMain::ShowOptions()
{
    // Only the address reload hook is filled in; the options dialog calls it so the address book
    // is read again from the database.
    OptionsHooks hooks;
    hooks.reloadAddresses = [this] { LoadAddressBookFromDB(); };
    RunOptionsDialog(this, hooks);
}

// --- the grids' shortcut menus ------------------------------------------------------

void frmMain::BuildGridMenus()
{
    // Same helper as in WireEditMenus: each popup item follows whatever its button does, including
    // doing nothing while the button is disabled.
    auto press = [this](QAction* a, QPushButton* b) { connect(a, &QAction::triggered, b, &QPushButton::click); };

    mnuPopupToDo = HiddenMenu(this, QStringLiteral("mnuPopupToDo"), QStringLiteral("PopupToDo"));
    press(AddItem(mnuPopupToDo, QStringLiteral("mnuPopupAddToDo"), QStringLiteral("Add New Item")), cmdAddItem);
    // The edit item calls EditSelectedToDoItem directly rather than pressing a button.
    connect(AddItem(mnuPopupToDo, QStringLiteral("mnuPopupEditToDo"), QStringLiteral("Edit Selected Item")),
            &QAction::triggered, this, &frmMain::EditSelectedToDoItem);
    press(AddItem(mnuPopupToDo, QStringLiteral("mnuPopupDeleteToDo"), QStringLiteral("Delete Selected Item")),
          CmdDeleteToDo);
    mnuPopupToDo->addSeparator();
    press(AddItem(mnuPopupToDo, QStringLiteral("mnuPopupPrintToDo"), QStringLiteral("Print To Do List")),
          cmdPrintToDo);

    // This popup opens over the To-Do grid's column header, not over its rows.
    mnuColumnWidths = HiddenMenu(this, QStringLiteral("mnuColumnWidths"), QStringLiteral("ColumnWidths"));
    connect(AddItem(mnuColumnWidths, QStringLiteral("mnuSaveColumnWidths"), QStringLiteral("Save Column Widths")),
            &QAction::triggered, this, &frmMain::SaveToDoColumnWidths);
    connect(AddItem(mnuColumnWidths, QStringLiteral("mnuResetColumnWidths"), QStringLiteral("Reset Column Widths")),
            &QAction::triggered, this, &frmMain::ResetToDoColumnWidths);

    mnuPopupJournal = HiddenMenu(this, QStringLiteral("mnuPopupJournal"), QStringLiteral("PopupJournal"));
    // The journal popup's items all press the journal buttons, so they follow those buttons'
    // state.
    press(AddItem(mnuPopupJournal, QStringLiteral("mnuPopupAddEntry"), QStringLiteral("Add New Entry...")),
          cmdAddEntry);
    press(AddItem(mnuPopupJournal, QStringLiteral("mnuPopupEditEntry"), QStringLiteral("Edit Selected Entry...")),
          cmdEditEntry);
    press(AddItem(mnuPopupJournal, QStringLiteral("mnuPopupDelEntry"), QStringLiteral("Delete Selected Entry")),
          cmdDelEntry);
    mnuPopupJournal->addSeparator();
    press(AddItem(mnuPopupJournal, QStringLiteral("mnuPopupEditJCats"), QStringLiteral("Edit Journal Categories...")),
          cmdJCategories);

    // Right-clicks: positions come in the grid's (or header's) viewport.
    auto popUpOver = [this](QAbstractScrollArea* area, QMenu* menu) {
        // With CustomContextMenu, a right-click emits customContextMenuRequested instead of
        // bringing the widget's own context menu.
        area->setContextMenuPolicy(Qt::CustomContextMenu);
        // The connection's context is the menu, so it ends when the menu is deleted.
        connect(area, &QWidget::customContextMenuRequested, menu,
                [area, menu](const QPoint& p) { menu->popup(area->viewport()->mapToGlobal(p)); });
    };
    popUpOver(grdToDo, mnuPopupToDo);
    // QHeaderView is a scroll area, so the header gets its own popup, placed through its own
    // viewport.
    popUpOver(grdToDo->horizontalHeader(), mnuColumnWidths);
    popUpOver(grdJournal, mnuPopupJournal);
}

// --- status-bar hints ---------------------------------------------------------------

void frmMain::WireHints()
{
    // Indexed by mode number, so the order must match cmdMode's order of modes.
    static const char* const modeHints[ModeCount] = {
        "Click to go to Calendar mode.",     "Click to go to Journal mode.",
        "Click to go to To-Do List mode.",   "Click to go to Address Book mode.",
        "Click to go to Child Info mode.",   "Click to go to Print Reports mode.",
    };
    QList<QPair<HoverButton*, QString>> all;
    // Each mode button gets the hint at its own index.
    for (int m = 0; m < ModeCount; ++m) all.append({cmdMode[m], QString::fromLatin1(modeHints[m])});
    for (HoverButton* b : cmdSetAlarms) all.append({b, QStringLiteral("Click to set and manage alarms.")});
    for (HoverButton* b : cmdBackup) all.append({b, QStringLiteral("Click to backup your data.")});

    // Kept as Latin-1 C strings and turned into QString when the pairs are appended to all below.
    const QList<QPair<HoverButton*, const char*>> table = {
        {cmdPrevMonth, "Click to go to previous month."},
        {cmdMonth, "Click to change calendar month."},
        {cmdYear, "Click to change calendar year."},
        {cmdNextMonth, "Click to go to the next month."},
        {cmdSchedWiz, "Click to start the Schedule Wizard."},
        {cmdEditSelectedDate, "Click to edit the selected day."},
        {cmdPrint, "Click to print this month."},
        {CmdYesterday, "Click to go to previous day's entries."},
        {CmdTomorrow, "Click to go to next day's entries."},
        {cmdPrintJournal, "Click to print journal entries."},
        {cmdJSearch, "Click to search for journal entries."},
        {cmdLstMnth, "Click to shift back a month."},
        {cmdNxtMnth, "Click to shift forward a month."},
        {cmdAddEntry, "Click to add a journal entry."},
        {cmdEditEntry, "Click to edit the selected journal entry."},
        {cmdDelEntry, "Click to delete the selected entry."},
        {cmdJCategories, "Click to edit journal categories."},
        {cmdAddExp, "Click to add an expense entry."},
        {cmdEditExp, "Click to edit the selected item."},
        {cmdDelExp, "Click to delete the currently selected expense item."},
        {cmdAddMiles, "Click to add a mileage log entry."},
        {cmdEditMiles, "Click to edit the selected entry."},
        {cmdDelMiles, "Click to delete selected entry."},
        {cmdAddItem, "Click to create a new to-do item."},
        {CmdEditToDo, "Click to edit the selected item."},
        {CmdDeleteToDo, "Click to delete the selected item."},
        {cmdPrintToDo, "Click to print the to-do list."},
        {cmdAddAddress, "Click to add an address book entry."},
        {cmdEditAddress, "Click to edit the selected entry."},
        {cmdDeleteAddress, "Click to delete the selected entry."},
        {cmdPrintAddressList, "Click to print the selected entry."},
        {cmdEmailNow, "Click to e-mail the currently selected contact."},
        {cmdDelChild, "Click to delete a child from the list."},
        {cmdPrintChildInfo, "Click to print this child's information."},
        {cmdPrintWhichMonth, "Click to select a month to print."},
        {cmdPrintWhichYear, "Click to select a year to print."},
        {cmdPrintCalendarRep, "Click to print the calendar."},
        {cmdPreviewJournalRep, "Click to preview/print journal entries."},
        {cmdPreviewToDoRep, "Click to preview/print a to-do list"},
        {cmdPreviewAddressBookRep, "Click to preview/print reports."},
        {cmdPreviewChildInfoRep, "Click to preview/print child info."},
    };
    for (const auto& [button, hint] : table) all.append({button, QString::fromLatin1(hint)});

    // Enter writes the hint, leave the mode's text; nothing is remembered between.
    for (const auto& [button, hint] : all) {
        // The hint is also stored so HintOf can give it back for the button.
        hints_.insert(button, hint);
        // The hint is captured by value, so each button's handler writes its own text into the
        // stMsg panel.
        connect(button, &HoverButton::hovered, this, [this, hint] { SetPanelText(QStringLiteral("stMsg"), hint); });
        // Leaving any button puts the current mode's text back in the status bar.
        connect(button, &HoverButton::left, this, &frmMain::ShowModeInStatusBar);
    }
}

QString frmMain::HintOf(const QWidget* button) const
{
    // Gives back the hint that WireHints stored for this button.
    return hints_.value(button);
}

} // namespace kv

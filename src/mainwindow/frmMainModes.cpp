// Switching modes, the window's activation and the per-mode layouts.
#include "mainwindow/frmMain.h"

#include <QApplication>

#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "journal/JournalGrid.h"
#include "mainwindow/frmMainParts.h"
#include "widgets/FramePanel.h"
#include "widgets/Grid.h"
#include "widgets/HoverButton.h"
#include "widgets/MonthView.h"
#include "widgets/ThreeMonthCalendar.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QTabBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace kv {

// Maps a mode number to its status text in the table's order, from Calendar at 0 to Print Reports
// at 5. Mode 2 gives "Current Mode: To-Do List", and a number outside 0 to ModeCount-1 gives an
// empty string.
QString frmMain::ModeStatusText(int mode)
{
    static const char* const texts[] = {"Current Mode: Calendar",     "Current Mode: Journal",
                                        "Current Mode: To-Do List",   "Current Mode: Address Book",
                                        "Current Mode: Child Info",   "Current Mode: Print Reports"};
    return (mode >= 0 && mode < ModeCount) ? QString::fromLatin1(texts[mode]) : QString();
}

// Returns the first mode, in number order, whose frame exists and is not itself hidden. When no
// frame qualifies it falls back to CurrentMode.
int frmMain::ModeOnScreen() const
{
    for (int m = 0; m < ModeCount; ++m)
        if (aaTabFrame[m] && !aaTabFrame[m]->isHidden()) return m;
    return CurrentMode;
}

void frmMain::ShowModeInStatusBar()
{
    // A pointer leaving a button of a screen that is being hidden must not bring
    // that screen's mode back: the text follows the frame that shows.
    SetPanelText(QStringLiteral("stMsg"), ModeStatusText(ModeOnScreen()));
}

void frmMain::cmdMode_Click(int index)
{
    if (index < 0 || index >= ModeCount) return;
    // The current mode's button stays pressed and a second press changes nothing.
    if (cmdMode[index]->isChecked()) return;
    // Only the chosen button stays checked, and ChangeMode then does the real switch. A caller
    // that must switch while the button is already pressed calls ChangeMode itself, as Activate
    // does.
    for (int i = 0; i < ModeCount; ++i) cmdMode[i]->setChecked(i == index);
    ChangeMode(index);
}

void frmMain::ChangeMode(int whichMode)
{
    if (whichMode < 0 || whichMode >= ModeCount) return;

    // Hiding the old screen makes the button under the pointer report its leave,
    // so the mode's text is written once the new screen shows.
    for (QFrame* f : aaTabFrame) f->hide();
    aaTabFrame[whichMode]->show();

    SetPanelText(QStringLiteral("stMsg"), ModeStatusText(whichMode));
    // The date and time panels are refreshed on every switch, both read from one call to Now so
    // they agree.
    const QDateTime now = Now();
    SetPanelText(QStringLiteral("stDate"), MediumDate(now.date()));
    SetPanelText(QStringLiteral("stTime"), MediumTime(now.time()));

    // All six modes' Edit menus are hidden first; each case below then shows only the new mode's
    // menu.
    for (int m : {ModeCalendar, ModeJournal, ModeChildInfo, ModeAddressBook, ModeToDoList, ModePrintReports})
        ShowEditMenu(EditMenu(m), false);

    // CurrentMode is set before any layout runs, because LayoutWindow picks the current frame
    // through it, and the Calendar and Print Reports layouts use that frame as it comes.
    CurrentMode = whichMode;
    vbalStatusBar1->show();

    switch (whichMode) {
    case ModeCalendar:
        // The month is set from ShownMonth and ShownYear before the layout, because LayoutCalendar
        // sizes its rows from the first and last dates the month view shows.
        SetCalendarMonth(ShownMonth, ShownYear);
        LayoutCalendar();
        ShowEditMenu(mnuCalendarAction, true);
        break;
    case ModeJournal: {
        LayoutJournal();
        // The journal opens on the day selected in the month view.
        JournalDateChange(ctCal->SelectedDate());
        ShowEditMenu(mnuJournalAction, true);
        break;
    }
    case ModeToDoList:
        // The grid is loaded, laid out and focused before OpenPendingToDoEdit runs, so a pending
        // edit works on the current rows.
        LoadToDoListFromDB();
        LayoutToDoList();
        grdToDo->setFocus();
        OpenPendingToDoEdit();
        ShowEditMenu(mnuToDoListAction, true);
        break;
    case ModeAddressBook:
        LayoutAddressBook();
        grdAddressBook->setFocus();
        ShowEditMenu(mnuAddressBookAction, true);
        break;
    case ModeChildInfo:
        LayoutChildInfo();
        // tabChildren_TabClick takes a 1-based tab number, hence currentIndex() + 1. The selected
        // child's texts load here only when Load has marked them as owed.
        if (childTextsOwed_) tabChildren_TabClick(tabChildren->currentIndex() + 1);
        // The screen starts unedited on every entry, whether or not texts were loaded just now.
        ChildInfoDirty = false;
        ShowEditMenu(mnuChildInfoAction, true);
        break;
    case ModePrintReports:
        LayoutPrintReports();
        LoadPrintChildList();
        FillContactPrintList();
        ShowEditMenu(mnuPrintReportsAction, true);
        break;
    }

    SetCGPercentStatus();
    repaint();
}

void frmMain::Activate()
{
    // An out-of-range CurrentMode is reset to Calendar (0) before any button or frame is indexed
    // by it.
    if (CurrentMode < 0 || CurrentMode >= ModeCount) CurrentMode = 0;

    vbalStatusBar1->raise();

    // On the first activation the window is placed before the mode's screen is built. The flag is
    // cleared afterwards, and the call that showEvent queued checks it, so this runs once.
    if (FirstActivationPending) {
        PlaceWindow();
        ChangeMode(CurrentMode);
        FirstActivationPending = false;
    }

    // The daily events dialog asked for a to-do item: switch even when the
    // To-Do List shows, so the pending edit is carried out.
    if (FormRequest.toString() == QLatin1String("GoToToDo")) {
        FormRequest = QVariant(QString());
        // The buttons are set by hand and ChangeMode is called directly, because cmdMode_Click
        // would return at once when the To-Do button is already checked.
        cmdMode[CurrentMode]->setChecked(false);
        cmdMode[ModeToDoList]->setChecked(true);
        ChangeMode(ModeToDoList);
    }

    // Whatever happened above, the current mode's button ends pressed.
    cmdMode[CurrentMode]->setChecked(true);
    repaint();
    ShowTipOfTheDayOnce();
    SetCGPercentStatus();
    if (firstStart_) RunFirstStartSteps();
}

namespace {
// A saved placement value in twips; none when missing or not a number.
std::optional<double> PlacementSetting(const QString& key)
{
    // Reads the setting, trims it and parses it as a double, so " 1200 " gives 1200 while any text
    // that is not a number gives none.
    bool ok = false;
    const double v = GetSetting(key).trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}
} // namespace

void frmMain::PlaceWindow()
{
    // Every length goes to FirstPlacement in twips, as pixels times T. At 96 DPI (T = 15), a left
    // of 100 px becomes 1500.
    const double T = TwipsPerPixel();
    layout::PlacementInput in;
    const QSize screen = services().screen->size();
    in.screenWidthPx = screen.width();
    in.screenHeightPx = screen.height();
    in.T = T;
    in.smallFonts = IsSmallFonts();
    // "xxx", the default, means no placement was saved; so does any other non-number.
    in.savedLeft = PlacementSetting(QStringLiteral("Left"));
    in.savedTop = PlacementSetting(QStringLiteral("Top"));
    in.savedWidth = PlacementSetting(QStringLiteral("Width"));
    in.savedHeight = PlacementSetting(QStringLiteral("Height"));
    in.current = layout::Geometry{x() * T, y() * T, width() * T, height() * T};
    const layout::Placement p = layout::FirstPlacement(in);
    // A maximised placement only sets the window state; size and position are left as they are.
    if (p.maximised) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    // Otherwise the computed twips are turned back into pixels, size first and then position.
    resize(Px(p.window.width), Px(p.window.height));
    move(Px(p.window.left), Px(p.window.top));
}

void frmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // The first activation runs once the window is on screen.
    if (FirstActivationPending && !activationScheduled_) {
        // Activate is queued with a zero-delay timer so it runs after this show event has
        // finished. activationScheduled_ keeps later shows from queueing it again, and the lambda
        // rechecks the flag in case Activate has already run.
        activationScheduled_ = true;
        QTimer::singleShot(0, this, [this] {
            if (FirstActivationPending) Activate();
        });
    }
}

void frmMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // No layout runs while the window is minimised; changeEvent lays out again when the window
    // comes back.
    if (!isMinimized()) RunCurrentLayout();
}

void frmMain::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    // Coming back from minimised lays the current mode out again.
    if (e->type() == QEvent::WindowStateChange && !isMinimized()) RunCurrentLayout();
    // The window itself getting the focus back switches the alarm timer on again
    // (dialogs that switched it off are closed by then).
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !QApplication::activeModalWidget())
        SetAlarmTimerOn(true);
}

void frmMain::RunCurrentLayout()
{
    // Lays out the screen of CurrentMode; any other value does nothing.
    switch (CurrentMode) {
    case ModeCalendar: LayoutCalendar(); break;
    case ModeJournal: LayoutJournal(); break;
    case ModeToDoList: LayoutToDoList(); break;
    case ModeAddressBook: LayoutAddressBook(); break;
    case ModeChildInfo: LayoutChildInfo(); break;
    case ModePrintReports: LayoutPrintReports(); break;
    default: break;
    }
}

// --- layouts ------------------------------------------------------------------------

layout::Window frmMain::LayoutWindow() const
{
    // Gives the window's size in twips plus the current mode's frame, falling back to mode 0's
    // frame for an out-of-range CurrentMode. The Journal, To-Do, Address Book and Child Info
    // layouts overwrite currentFrame with their own frame's size.
    const double T = TwipsPerPixel();
    layout::Window w;
    w.width = width() * T;
    w.height = height() * T;
    w.T = T;
    w.minimised = isMinimized();
    const QFrame* f = aaTabFrame[(CurrentMode >= 0 && CurrentMode < ModeCount) ? CurrentMode : 0];
    w.currentFrame = layout::Size{f->width() * T, f->height() * T};
    return w;
}

void frmMain::SizeModeFrame(int mode, const layout::Size& frame)
{
    // The mode must be in range, since aaTabFrame is indexed without a check.
    aaTabFrame[mode]->resize(Px(frame.width), Px(frame.height));
}

namespace {
// SetWidth keeps the height and SetLeft keeps the top; both take twips.
void SetWidth(QWidget* w, double twips)
{
    w->resize(Px(twips), w->height());
}
void SetLeft(QWidget* w, double twips)
{
    w->move(Px(twips), w->y());
}
} // namespace

void frmMain::LayoutCalendar()
{
    // The month view's shown span goes in as a day difference: five shown weeks cover 35 days, so
    // daysTo gives 34.
    const layout::CalendarLayout L =
        layout::LayoutCalendar(LayoutWindow(), int(ctCal->FirstShownDate().daysTo(ctCal->LastShownDate())));
    SizeModeFrame(ModeCalendar, L.frame);
    ctCal->resize(Px(L.calWidth), Px(L.calHeight));
    ctCal->SetRowHeight(L.rowHeight);
    SetWidth(picToolbar[ModeCalendar], L.toolbarWidth);
}

void frmMain::LayoutJournal()
{
    const double T = TwipsPerPixel();
    layout::JournalInput in;
    in.window = LayoutWindow();
    // currentFrame is taken from the Journal frame itself, whatever CurrentMode holds.
    in.window.currentFrame = layout::Size{aaTabFrame[ModeJournal]->width() * T, aaTabFrame[ModeJournal]->height() * T};
    in.smallFonts = IsSmallFonts();
    in.frameRightWidth = frameRight->width() * T;
    in.calendarWidth = ccrpMC1->width() * T;
    in.addEntryWidth = cmdAddEntry->width() * T;
    const layout::JournalLayout L = layout::LayoutJournal(in);

    // A minimised window leaves the frame's size alone, but the controls inside are still placed.
    if (!in.window.minimised) SizeModeFrame(ModeJournal, L.frame);
    // The month-step buttons move only when the layout gives a top for them.
    if (L.monthStepTop) {
        cmdNxtMnth->move(cmdNxtMnth->x(), Px(*L.monthStepTop));
        cmdLstMnth->move(cmdLstMnth->x(), Px(*L.monthStepTop));
    }
    frameRight->setGeometry(Px(L.rightLeft), Px(L.rightTop), Px(L.rightWidth), Px(L.rightHeight));
    ccrpMC1->setGeometry(ccrpMC1->x(), Px(L.calendarTop), ccrpMC1->width(), Px(L.calendarHeight));
    frameCustInfo->move(frameCustInfo->x(), Px(L.custInfoTop));
    // The month-step buttons lie on the corners of the top month's band.
    ccrpMC1->SetMinimumTitleHeight(2 * (cmdLstMnth->y() - ccrpMC1->y()) + cmdLstMnth->height());
    frameLeftTop->setGeometry(frameLeftTop->x(), Px(L.leftTopTop), Px(L.leftWidth), Px(L.leftTopHeight));
    frameLeftMiddle->setGeometry(frameLeftMiddle->x(), Px(L.middleTop), Px(L.leftWidth), Px(L.middleHeight));
    frameLeftBottom->setGeometry(frameLeftBottom->x(), Px(L.bottomTop), Px(L.leftWidth), Px(L.bottomHeight));

    for (QWidget* b : std::initializer_list<QWidget*>{cmdAddEntry, cmdEditEntry, cmdDelEntry, cmdAddExp, cmdEditExp,
                                                      cmdDelExp, cmdAddMiles, cmdEditMiles, cmdDelMiles})
        SetLeft(b, L.buttonLeft);
    // Categories starts a little further left and ends where the buttons above end.
    SetLeft(cmdJCategories, L.categoriesLeft);
    // geometry().right() is the last pixel column, so adding 1 gives the right edge. If
    // cmdAddEntry sits at x 100 and is 80 wide, it ends at 180, and Categories at 90 gets width
    // 90.
    cmdJCategories->resize(cmdAddEntry->geometry().right() + 1 - cmdJCategories->x(), cmdJCategories->height());

    grdJournal->resize(Px(L.gridWidth), Px(L.journalGridHeight));
    grdExpenses->resize(Px(L.gridWidth), Px(L.expenseGridHeight));
    grdMileage->resize(Px(L.gridWidth), Px(L.mileageGridHeight));

    // Each divider line runs from its own left to the layout's right end, and its width never goes
    // below zero.
    for (QFrame* line : {Line1, Line2}) line->resize(std::max(0, Px(L.lineX2) - line->x()), line->height());

    // Redraw is off while the two columns change, then on again.
    grdJournal->SetRedraw(false);
    grdJournal->SetColumnWidthByKey(QStringLiteral("Category"), L.colCategory);
    grdJournal->SetColumnWidthByKey(QStringLiteral("Journal Entry"), L.colEntry);
    grdJournal->SetRedraw(true);
    // The log grids' widths are stored first; the two LayOutLogGrid calls, one with true and one
    // with false, then read them.
    expenseColumns_ = {L.colDescription, L.colAmount};
    mileageColumns_ = {L.colTrip, L.colMiles};
    LayOutLogGrid(true);
    LayOutLogGrid(false);

    SetWidth(picToolbar[ModeJournal], L.toolbarWidth);
}

void frmMain::LayoutToDoList()
{
    const double T = TwipsPerPixel();
    layout::ToDoInput in;
    in.window = LayoutWindow();
    in.window.currentFrame =
        layout::Size{aaTabFrame[ModeToDoList]->width() * T, aaTabFrame[ModeToDoList]->height() * T};
    in.completeWidth = grdToDo->ColumnWidthByKey(QStringLiteral("Complete"));
    in.notesWidth = grdToDo->ColumnWidthByKey(QStringLiteral("Notes"));
    in.itemWidth = grdToDo->ColumnWidthByKey(QStringLiteral("Item"));
    in.savedItem = GetRealSetting(QStringLiteral("ToDoC3"));
    in.savedDueDate = GetRealSetting(QStringLiteral("ToDoC4"));
    in.savedPriority = GetRealSetting(QStringLiteral("ToDoC5"));
    const layout::ToDoLayout L = layout::LayoutToDoList(in);

    if (!in.window.minimised) SizeModeFrame(ModeToDoList, L.frame);
    grdToDo->resize(Px(L.gridWidth), Px(L.gridHeight));
    grdToDo->SetRedraw(false);
    grdToDo->SetColumnWidthByKey(QStringLiteral("DueDate"), L.dueDate);
    grdToDo->SetColumnWidthByKey(QStringLiteral("Priority"), L.priority);
    grdToDo->SetColumnWidthByKey(QStringLiteral("Item"), L.item);
    grdToDo->SetRedraw(true);
    SetWidth(picToolbar[ModeToDoList], L.toolbarWidth);
}

void frmMain::LayoutAddressBook()
{
    const double T = TwipsPerPixel();
    layout::Window w = LayoutWindow();
    w.currentFrame = layout::Size{aaTabFrame[ModeAddressBook]->width() * T, aaTabFrame[ModeAddressBook]->height() * T};
    const layout::AddressBookLayout L = layout::LayoutAddressBook(w);

    if (!w.minimised) SizeModeFrame(ModeAddressBook, L.frame);
    grdAddressBook->resize(Px(L.gridWidth), Px(L.gridHeight));
    grdAddressBook->SetRedraw(false);
    grdAddressBook->SetColumnWidthByKey(QStringLiteral("Last Name"), L.lastName);
    grdAddressBook->SetColumnWidthByKey(QStringLiteral("First Name"), L.firstName);
    grdAddressBook->SetColumnWidthByKey(QStringLiteral("Home Phone"), L.homePhone);
    grdAddressBook->SetColumnWidthByKey(QStringLiteral("Email"), L.email);
    grdAddressBook->SetRedraw(true);
    SetWidth(picToolbar[ModeAddressBook], L.toolbarWidth);
}

void frmMain::LayoutChildInfo()
{
    const double T = TwipsPerPixel();
    layout::ChildInfoInput in;
    in.window = LayoutWindow();
    in.window.currentFrame =
        layout::Size{aaTabFrame[ModeChildInfo]->width() * T, aaTabFrame[ModeChildInfo]->height() * T};
    in.schoolLabelHeight = lblSchoolInfo->height() * T;
    in.medLabelHeight = lblMedInfo->height() * T;
    const layout::ChildInfoLayout L = layout::LayoutChildInfo(in);

    if (!in.window.minimised) SizeModeFrame(ModeChildInfo, L.frame);
    tabChildrenArea->resize(Px(L.tabWidth), Px(L.tabHeight));
    // The tab bar keeps the same gap on both sides. An area 600 px wide with the bar at x 8 gives
    // a bar width of 584.
    tabChildren->resize(std::max(0, tabChildrenArea->width() - 2 * tabChildren->x()), tabChildren->height());
    frameChildInfo->resize(Px(L.panelWidth), Px(L.panelHeight));
    // Each text box is placed from a twips rectangle through Place.
    auto put = [](QWidget* w, const layout::Geometry& g) { Place(w, g.left, g.top, g.width, g.height); };
    put(txtGenInfo, L.gen);
    put(txtScheduleInfo, L.schedule);
    put(txtSchoolInfo, L.school);
    put(txtMedInfo, L.med);
    SetLeft(lblScheduleInfo, L.scheduleLabelLeft);
    lblSchoolInfo->move(lblSchoolInfo->x(), Px(L.schoolLabelTop));
    lblMedInfo->move(Px(L.medLabelLeft), Px(L.medLabelTop));
    SetWidth(lblFullName, L.fullNameWidth);
    SetWidth(picToolbar[ModeChildInfo], L.toolbarWidth);
}

void frmMain::LayoutPrintReports()
{
    const layout::PrintReportsLayout L = layout::LayoutPrintReports(LayoutWindow());
    SizeModeFrame(ModePrintReports, L.frame);
    picReports->resize(Px(L.pictureWidth), Px(L.pictureHeight));
    // Each report panel moves to the position at its own index in L.panels.
    for (size_t i = 0; i < reportPanel.size(); ++i) reportPanel[i]->move(Px(L.panels[i].left), Px(L.panels[i].top));
}

} // namespace kv

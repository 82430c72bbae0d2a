// The main window's set-up: every mode's screen prepared behind the splash, the
// list grids' columns, the status bar's panels and the alarm timer.
#include "mainwindow/frmMain.h"

#include <algorithm>

#include "calendar/Calendar.h"
#include "core/formats.h"
#include "core/frmSplash.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMainParts.h"
#include "widgets/FramePanel.h"
#include "widgets/Grid.h"
#include "widgets/HoverButton.h"
#include "widgets/MonthView.h"
#include "widgets/SmallIcons.h"
#include "widgets/ThreeMonthCalendar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QPlainTextEdit>
#include <QTimer>

namespace kv {

namespace {
// The month view's accent: RGB(126, 158, 255) lightened towards white.
const QColor CalendarAccent(230, 236, 255);
} // namespace

// Twips per pixel is 1440 over the logical DPI, so 96 gives 15 and 120 gives 12. A DPI of zero or
// below falls back to 15.
double TwipsPerPixel()
{
    const int dpi = services().screen->logicalDpi();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

// Does nothing once splash_ is null, so the set-up runs the same with or without a splash.
void frmMain::SplashCaption(const QString& caption)
{
    if (splash_) splash_->SetCaption(caption);
}

// The null check is made on every step, so an advance of zero or of any count is harmless without
// a splash.
void frmMain::SplashAdvance(int times)
{
    for (int i = 0; i < times; ++i)
        if (splash_) splash_->Step();
}

// Runs once behind the splash, in numbered steps. The order matters wherever a step uses something
// an earlier one created. The grids get their columns before the address book loads, and the alarm
// timer starts only after the status panels exist.
void frmMain::Load()
{
    const QDate today = Today();

    // 1-2. The date item at the right end of the menu bar.
    MenuTodayDate = today;
    SetMenuToday(QStringLiteral("Today is ") + LongDate(today));

    // 3. No helper object is needed on this platform.

    // 4. Tool tips switched off: every button loses its tip; other controls keep theirs.
    if (!ShowToolTips)
        for (QPushButton* b : findChildren<QPushButton*>()) b->setToolTip(QString());

    // 5. The caregiver panel's clickable labels.
    for (QLabel* l : {lblCG1Name, lblCG2Name, lblCG1Time, lblCG2Time}) l->setCursor(Qt::PointingHandCursor);

    // 6.
    SplashCaption(QStringLiteral("Setting initial variables"));
    QString caption = QStringLiteral("Kestrava 2");
    // The data file's base name joins the title only when its path came from the command line.
    if (DataFilePathFromCommandLine) caption += QStringLiteral(" - ") + GetFileBaseName(DataFilePath);
    setWindowTitle(caption);
    ApplyFormBackColors(this);

    // 7.
    SplashCaption(QStringLiteral("Creating Status Bar"));
    SplashCaption(QStringLiteral("Adjusting Button Color"));

    // 8.
    SplashCaption(QStringLiteral("Setting Button Pictures"));
    cmdPrevMonth->setText(QString());
    cmdNextMonth->setText(QString());
    // The window stays hidden. With FirstActivationPending set, showEvent later queues Activate,
    // which places the window and builds the current mode's screen.
    setVisible(false);
    SplashAdvance();
    FirstActivationPending = true;
    SplashAdvance(7);
    QFont dayFont(QStringLiteral("Tahoma"));
    // The day font is 7 pt under the SmallFont setting and 8.25 pt otherwise.
    dayFont.setPointSizeF(GetBoolSetting(QStringLiteral("SmallFont")) ? 7.0 : 8.25);
    ctCal->SetDayFont(dayFont);

    // 9. The calendar: pickers, month view, the shown month and its first paint.
    SplashCaption(QStringLiteral("Setting up calendar"));
    FillCalendarPickers();
    SplashAdvance(12);
    for (int m = 1; m <= 12; ++m) cboRepMonth->addItem(MonthAbbrev(m));
    for (int y = 1950; y <= 2049; ++y) cboRepYear->addItem(QString::number(y)); // no blank, unlike cboYear
    // The report year list runs from 1950 to 2049, which is 100 entries, so year 1950 + k sits at
    // index k. A year outside that range leaves both year pickers where they are.
    const int yearIndex = today.year() - 1950;
    const bool yearInRange = yearIndex >= 0 && yearIndex < 100;
    if (yearInRange) cboRepYear->setCurrentIndex(yearIndex);
    // Months run from 1 to 12 while the pickers are 0-based, so month m takes index m - 1.
    cboRepMonth->setCurrentIndex(today.month() - 1);
    cboMonth->setCurrentIndex(today.month() - 1);
    SplashAdvance();
    SplashAdvance(10); // one for each decade of the year picker
    SplashAdvance();
    if (yearInRange) cboYear->setCurrentIndex(yearIndex);
    SplashAdvance();
    ctCal->SetSelectedDate(today);
    ctCal->SetAccentColour(CalendarAccent);
    SplashAdvance(3);
    ShownMonth = today.month();
    SplashAdvance();
    ShownYear = today.year();
    SplashAdvance();
    // The month view is painted only after ShownMonth and ShownYear hold today's month; ChangeMode
    // reuses these same values.
    SetCalendarMonth(ShownMonth, ShownYear);
    SplashAdvance(8);
    {
        // The to-do list loads when its mode is entered, not before its grid has columns.
        int filter = GetIntSetting(QStringLiteral("ToDoFilter"));
        // A saved filter outside 0 to 2 becomes 0. The blocker keeps the combo's change signal
        // quiet while the index is set, so nothing loads yet.
        if (filter < 0 || filter > 2) filter = 0;
        const QSignalBlocker quiet(cboTodoFilter);
        cboTodoFilter->setCurrentIndex(filter);
    }
    SplashAdvance();

    // 10-11.
    SplashCaption(QStringLiteral("Setting up to-do list grid"));
    // The two list grids get their columns before LoadAddressBookFromDB fills cells by column key.
    SetUpToDoGrid();
    SplashCaption(QStringLiteral("Setting up address book grid"));
    SetUpAddressBookGrid();

    // 12.
    SplashCaption(QStringLiteral("Loading address book"));
    SplashAdvance();
    LoadAddressBookFromDB();
    SplashAdvance();
    for (FramePanel* p : {frameRight, frameLeftTop, frameLeftMiddle, frameLeftBottom})
        p->SetBodyColour(FramePanel::DefaultBodyColour());
    // frameCustInfo copies frameRight's colour, so it must follow the loop that set it.
    frameCustInfo->SetBodyColour(frameRight->BodyColour());

    // 13.
    SplashCaption(QStringLiteral("Setting up journal tool"));
    CmdTomorrow->setText(QString());
    CmdYesterday->setText(QString());
    {
        // The month-step buttons blend with the band of the top month's name.
        const QColor band = ccrpMC1->BandColour();
        for (QPushButton* b : {static_cast<QPushButton*>(cmdLstMnth), static_cast<QPushButton*>(cmdNxtMnth)}) {
            QPalette pal = b->palette();
            pal.setColor(QPalette::Button, band);
            b->setPalette(pal);
        }
    }
    ccrpMC1->setSelectedDate(today.addMonths(-1)); // a shorter month gives its last day
    SplashAdvance();
    ccrpMC1->setSelectedDate(today);
    SplashAdvance();

    // 14.
    SplashCaption(QStringLiteral("Setting up child info tool"));
    LoadChildInfoTabs();
    if (tabChildren->count() > 0) {
        // The texts of the first child load when the Child Info screen first
        // shows: megabytes each, they would hold up the start for nothing.
        tabChildren->setCurrentIndex(0);
        childTextsOwed_ = true;
    } else {
        // With no children the child panel is hidden and no texts are owed.
        frameChildInfo->hide();
    }
    // Margins change no text: they must not mark the child's texts as edited.
    loadingChild_ = true;
    for (QPlainTextEdit* t : {txtMedInfo, txtSchoolInfo, txtScheduleInfo, txtGenInfo}) {
        SetLeftMargin(t, 3);
        SetRightMargin(t, 3);
    }
    loadingChild_ = false;
    // Both report date ranges default to one month back through today.
    ccrpDtpBegReport->setDate(today.addMonths(-1));
    ccrpPTRepBegin->setDate(today.addMonths(-1));
    ccrpDtpEndReport->setDate(today);
    ccrpPTRepEnd->setDate(today);

    // 15.
    SplashCaption(QStringLiteral("Setting up journal grid"));
    SetUpJournalGrid();
    SplashCaption(QStringLiteral("Setting up expense grid"));
    SetUpExpenseGrid();
    SplashCaption(QStringLiteral("Setting up mileage grid"));
    SetUpMileageGrid();

    // 16. The report panels and what stands on them take the panel colour.
    for (FramePanel* p : reportPanel) p->SetBodyColour(FramePanel::DefaultBodyColour());
    // Each report picture passes its body colour to the controls standing on it, one control at a
    // time.
    picChildInfoRep->TakeBodyColour(cmdPreviewChildInfoRep);
    picParentingTimeRep->TakeBodyColour(ckCSV);
    picAddressBookRep->TakeBodyColour(cmdPreviewAddressBookRep);
    for (QRadioButton* o : optAddressBookPrintFilter) picAddressBookRep->TakeBodyColour(o);
    picToDoRep->TakeBodyColour(cmdPreviewToDoRep);
    for (QCheckBox* c : ckToDoPrintFilter) picToDoRep->TakeBodyColour(c);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPrintCalendarRep, cmdPrintWhichYear, cmdPrintWhichMonth,
                                                      Label12, Label13})
        picCalendarRep->TakeBodyColour(w);
    for (QCheckBox* c : ckCalPrintFilter) picCalendarRep->TakeBodyColour(c);
    for (QWidget* w : std::initializer_list<QWidget*>{framePB, Label14, Label15, Label16, ckIncExp, ckIncMiles})
        picJournalRep->TakeBodyColour(w);
    for (QRadioButton* o : optJournalPrintFilter) picJournalRep->TakeBodyColour(o);

    // 17. The Print Reports screen's defaults; the option handlers set what depends on them.
    SplashCaption(QStringLiteral("Setting up reports tool"));
    // The defaults are the first address filter, the first entry of each sort list, only the
    // second to-do filter box ticked, the first journal filter, and expenses included.
    optAddressBookPrintFilter[0]->setChecked(true);
    cboPrintAddress->setCurrentIndex(0);
    cboTableSort->setCurrentIndex(0);
    cboDetailSort->setCurrentIndex(0);
    cboToDoSort->setCurrentIndex(0);
    ckToDoPrintFilter[1]->setChecked(true);
    ckToDoPrintFilter[0]->setChecked(false);
    optJournalPrintFilter[0]->setChecked(true);
    ckIncExp->setChecked(true);

    // 18.
    if (splash_) splash_->close();

    // 19.
    AddStatusPanels();

    // No tick before this point: the ticks write the panels just added.
    tmrAlarms->start();
}

namespace {
// A status-bar panel: at least its minimum width, and wide enough for its text
// when it widens to fit.
class StatusPanel : public QLabel {
public:
    StatusPanel(int minWidth, bool widens, QWidget* parent) : QLabel(parent), minWidth_(minWidth), widens_(widens)
    {
        // Plain text, so a status message is never read as rich text.
        setTextFormat(Qt::PlainText);
    }
    QSize minimumSizeHint() const override
    {
        // The width is the larger of the minimum and, for a widening panel, the text's preferred
        // width. A minimum of 64 with text needing 90 gives 90; the height is QLabel's own.
        const QSize own = QLabel::minimumSizeHint();
        const int text = widens_ ? QLabel::sizeHint().width() : 0;
        return QSize(std::max(minWidth_, text), own.height());
    }

private:
    int minWidth_;
    bool widens_;
};
} // namespace

void frmMain::AddStatusPanels()
{
    // Panels are added once; a second call finds panels_ filled and returns.
    if (!panels_.isEmpty()) return;
    const QDateTime now = Now();
    auto add = [this](const QString& key, const QString& text, int minWidth, int stretch, bool widens) {
        // Each panel is parented to the status bar and kept in panels_ under its key, the same key
        // SetPanelText is called with.
        auto* l = new StatusPanel(minWidth, widens, vbalStatusBar1);
        l->setObjectName(key);
        l->setText(text);
        vbalStatusBar1->addWidget(l, stretch);
        panels_.insert(key, l);
    };
    // The panels widen inside the status bar; the window's own minimum size holds,
    // so no text widens the window.
    add(QStringLiteral("stMsg"), QString(), 170, 1, true);
    add(QStringLiteral("Percent"), QString(), 64, 1, true);
    add(QStringLiteral("stDate"), MediumDate(now.date()), 64, 0, true);
    add(QStringLiteral("stTime"), MediumTime(now.time()), 64, 0, true);
}

// --- the list grids --------------------------------------------------------------

namespace {
QFont GridFont(double points, bool bold)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void CommonGridLook(Grid* g, const QPalette& window)
{
    // Selection colours follow the window's palette for every grid set up here.
    g->SetSelectionColours(window.color(QPalette::Highlight), window.color(QPalette::HighlightedText));
}

void JournalScreenGridLook(Grid* g, const QPalette& window)
{
    // Journal-screen grids use 9 pt plain Tahoma, headers that do not react to clicks, and the
    // window's tool-tip text colour for their text.
    g->setFont(GridFont(9, false));
    g->horizontalHeader()->setSectionsClickable(false);
    g->horizontalHeader()->setHighlightSections(false);
    QPalette pal = g->palette();
    pal.setColor(QPalette::Text, window.color(QPalette::ToolTipText));
    g->setPalette(pal);
    CommonGridLook(g, window);
}
} // namespace

void frmMain::SetUpToDoGrid()
{
    Grid* g = grdToDo;
    const double T = TwipsPerPixel();
    g->SetRedraw(false);
    // Set-up runs with redraw off and advances the splash as it goes; unlike the journal-screen
    // grids, these headers take clicks.
    g->setFont(GridFont(9.75, true));
    g->horizontalHeader()->setSectionsClickable(true);
    SplashAdvance(2);
    CommonGridLook(g, palette());
    SplashAdvance(2);
    g->SetImageList(SmallIcons());
    SplashAdvance(2);
    // The grid width goes in as twips (pixels times T), and the widths of the three text columns
    // come back from the layout.
    const layout::ToDoSetupWidths w = layout::ToDoColumnsAtSetup(g->width() * T, T);
    // Complete and Notes are fixed at 30 wide and take the extra arguments 0 and 1. The ID column
    // goes last with width -1 and is named the ID column, and Item is set as the fill column.
    g->AddColumn(QStringLiteral("Complete"), QString(), 30, true, true, 0);
    SplashAdvance();
    g->AddColumn(QStringLiteral("Notes"), QString(), 30, true, true, 1);
    SplashAdvance();
    g->AddColumn(QStringLiteral("Item"), QStringLiteral("Item"), w.item);
    SplashAdvance();
    g->AddColumn(QStringLiteral("DueDate"), QStringLiteral("Due Date"), w.dueDate);
    SplashAdvance();
    g->AddColumn(QStringLiteral("Priority"), QStringLiteral("Priority"), w.priority);
    SplashAdvance();
    g->AddColumn(QStringLiteral("ID"), QString(), -1, false);
    g->SetIdColumn(QStringLiteral("ID"));
    g->SetFillColumn(QStringLiteral("Item"));
    SplashAdvance();
    g->SetRedraw(true);
    SplashAdvance(2);
}

void frmMain::SetUpAddressBookGrid()
{
    Grid* g = grdAddressBook;
    const double T = TwipsPerPixel();
    g->SetRedraw(false);
    g->setFont(GridFont(9, true));
    g->horizontalHeader()->setSectionsClickable(true);
    SplashAdvance(2);
    CommonGridLook(g, palette());
    SplashAdvance(2);
    g->SetImageList(SmallIcons());
    SplashAdvance(2);
    // This follows the to-do grid's pattern: four columns at the layout's widths, a trailing ID
    // column, and Email as the fill column.
    const layout::AddressSetupWidths w = layout::AddressColumnsAtSetup(g->width() * T, T);
    g->AddColumn(QStringLiteral("Last Name"), QStringLiteral("Last Name"), w.lastName, true, true);
    SplashAdvance();
    g->AddColumn(QStringLiteral("First Name"), QStringLiteral("First Name"), w.firstName, true, true);
    SplashAdvance();
    g->AddColumn(QStringLiteral("Home Phone"), QStringLiteral("Home Phone"), w.homePhone, true, true);
    SplashAdvance();
    g->AddColumn(QStringLiteral("Email"), QStringLiteral("Email"), w.email, true, true);
    SplashAdvance();
    g->AddColumn(QStringLiteral("ID"), QString(), -1, false);
    g->SetIdColumn(QStringLiteral("ID"));
    g->SetFillColumn(QStringLiteral("Email"));
    SplashAdvance();
    g->SetRedraw(true);
    SplashAdvance(4);
}

void frmMain::SetUpJournalGrid()
{
    Grid* g = grdJournal;
    g->SetRedraw(false);
    g->SetDefaultRowHeight(20);
    JournalScreenGridLook(g, palette());
    g->setWordWrap(true);
    g->setTextElideMode(Qt::ElideRight);
    // The ID column comes first, at width 0, and is named the ID column below.
    g->AddColumn(QStringLiteral("ID"), QStringLiteral("ID"), 0, true, true);
    g->AddColumn(QStringLiteral("Category"), QStringLiteral("Category"), 80);
    g->AddColumn(QStringLiteral("Journal Entry"), QStringLiteral("Journal Entry"), 180);
    g->ShowLinesIn(QStringLiteral("Journal Entry"));
    g->SetIdColumn(QStringLiteral("ID"));
    g->SetRedraw(true);
}

void frmMain::SetUpExpenseGrid()
{
    Grid* g = grdExpenses;
    g->SetRedraw(false);
    JournalScreenGridLook(g, palette());
    g->AddColumn(QStringLiteral("ID"), QStringLiteral("ID"), 0, true, true);
    g->AddColumn(QStringLiteral("Description"), QStringLiteral("Description"), 228);
    g->AddColumn(QStringLiteral("Amount"), QStringLiteral("Amount"), 228);
    g->SetIdColumn(QStringLiteral("ID"));
    g->SetFillColumn(QStringLiteral("Description"));
    g->SetRedraw(true);
}

void frmMain::SetUpMileageGrid()
{
    Grid* g = grdMileage;
    g->SetRedraw(false);
    JournalScreenGridLook(g, palette());
    g->AddColumn(QStringLiteral("ID"), QStringLiteral("ID"), 0, true, true);
    g->AddColumn(QStringLiteral("Trip Description"), QStringLiteral("Trip Description"), 228);
    // Only the setting value "m" gives a Miles header, and anything else shows km. The column key
    // stays "Miles" either way, so code that reads the column by key is unaffected.
    const bool miles = GetSetting(QStringLiteral("MIvsKM")) == QLatin1String("m");
    g->AddColumn(QStringLiteral("Miles"), miles ? QStringLiteral("Miles") : QStringLiteral("km"), 228);
    g->SetIdColumn(QStringLiteral("ID"));
    g->SetFillColumn(QStringLiteral("Trip Description"));
    g->SetRedraw(true);
}

} // namespace kv

// The main window's controls, menus and status bar as the form holds them before
// the set-up runs. Positions are the form's, in twips.
#include "mainwindow/frmMain.h"

#include "calendar/Calendar.h"
#include "core/formats.h"
#include "core/frmSplash.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMainParts.h"
#include "widgets/DateField.h"
#include "widgets/DatePopup.h"
#include "widgets/FramePanel.h"
#include "widgets/Grid.h"
#include "widgets/HoverButton.h"
#include "widgets/MonthView.h"
#include "widgets/ThreeMonthCalendar.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <cmath>

namespace kv {

// Rounds the twip value to the nearest whole number with std::lround, which rounds halves away
// from zero, and only then converts it with TwipsToPixels. For example, 1245.4 becomes 1245 and
// 1245.5 becomes 1246 before conversion.
int Px(double twips)
{
    return TwipsToPixels(static_cast<int>(std::lround(twips)));
}

// Each of the four values goes through Px on its own, so width and height are rounded apart from
// left and top. The pixel right edge can therefore differ by one from Px(left + width). A null
// widget is skipped, so callers need not check what they pass.
void Place(QWidget* w, double left, double top, double width, double height)
{
    if (w) w->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

namespace {

// The date item right of the menus. Its caption is kept as written (the alarm
// timer writes it with leading blanks); only the visible text asks for room.
class MenuDateLabel final : public QLabel {
public:
    // Plain-text format stops a caption that happens to look like markup from being drawn as rich
    // text. The object name lets the label be found as mnuToday, like the menu items.
    explicit MenuDateLabel(QWidget* parent) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setObjectName(QStringLiteral("mnuToday"));
        // Room between the date and the window's edge.
        setContentsMargins(0, 0, 6, 0);
    }
    // Only the trimmed text is measured, so the leading blanks the alarm timer writes add no
    // width. For example, "   Monday" is measured as "Monday". The extra 12 pixels covers the
    // 6-pixel right margin plus some slack, and the height adds 4 pixels to the font height.
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        return QSize(fm.horizontalAdvance(text().trimmed()) + 12, fm.height() + 4);
    }
    // Returning the full hint as the minimum keeps the menu bar from squeezing the date narrower
    // than its visible text.
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The menu bar places its corner widget only when its own items change or
    // it is resized; a new caption or font would otherwise keep the old width.
    void Relayout()
    {
        // A resize event whose old and new sizes are the same changes nothing about the bar's
        // geometry, but it makes the bar place its corner widget again using the current sizeHint.
        // A label with no parent does nothing.
        if (QWidget* bar = parentWidget()) {
            QResizeEvent same(bar->size(), bar->size());
            QCoreApplication::sendEvent(bar, &same);
        }
    }

protected:
    // The base class handles the event first, so the new font is in place before Relayout asks for
    // sizeHint, which measures with font().
    void changeEvent(QEvent* e) override
    {
        QLabel::changeEvent(e);
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) Relayout();
    }
    // When the label is first shown, the bar places it using the caption and font it has at that
    // moment.
    void showEvent(QShowEvent* e) override
    {
        QLabel::showEvent(e);
        Relayout();
    }
};

// The button is owned by its parent. TabFocus means a mouse click does not take the focus, while
// Tab still reaches the button. Position and size are given in twips and converted by Place.
HoverButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const QString& tip,
                        double left, double top, double width, double height)
{
    auto* b = new HoverButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::TabFocus);
    Place(b, left, top, width, height);
    return b;
}

// Plain text keeps captions from being read as markup. The label is owned by the parent and placed
// in twips.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, double left, double top,
                  double width, double height)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    Place(l, left, top, width, height);
    return l;
}

// A report's From or To date: the short date form with four-digit years and
// the days the calendar shows, like the entry dialogs' dates.
DateField* MakeReportDate(QWidget* parent, const QString& name, double left, double top, double width)
{
    // The height is fixed at 330 twips for every report date; only the position and width vary.
    // The range is limited to FirstCalendarDay to LastCalendarDay, so the field cannot hold a date
    // the calendar does not show.
    auto* d = new DateField(parent);
    d->setObjectName(name);
    d->setDisplayFormat(ShortDateFormat());
    d->setDateRange(FirstCalendarDay, LastCalendarDay);
    d->setCalendarPopup(true);
    StartWeekOnSunday(d);
    Place(d, left, top, width, 330);
    return d;
}

// Combos default to 315 twips high. Toolbar combos pass TbHeight instead so they match the height
// of the buttons they stand in for.
QComboBox* MakeCombo(QWidget* parent, const QString& name, double left, double top, double width,
                     double height = 315)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    Place(c, left, top, width, height);
    return c;
}

// The icon comes from whichever style the application has when this runs, so the arrows follow the
// platform's look.
QIcon StdIcon(QStyle::StandardPixmap which)
{
    return QApplication::style()->standardIcon(which);
}

// The month buttons and menu items: the hourglass while the month steps.
void StepShownMonth(bool forward)
{
    // The override cursor stays until restoreOverrideCursor runs after GoToNextMonth or
    // GoToPrevMonth returns. The hourglass therefore covers the whole month change, including any
    // repainting done inside that call.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (forward)
        GoToNextMonth();
    else
        GoToPrevMonth();
    QApplication::restoreOverrideCursor();
}

// Toolbar buttons: one row along the top of the mode frame.
constexpr double TbTop = 60;
// With TbTop at 60, a button runs from 60 to 540 twips, inside the 600-twip toolbar that
// BuildToolbar makes.
constexpr double TbHeight = 480;

} // namespace

// The Build calls create every control first. The CalendarControls record is filled only after
// that, because it copies the control pointers; filled any earlier, it would hold nulls. The Wire
// calls that follow RegisterCalendar connect handlers once the registration is in place.
frmMain::frmMain(frmSplash* splash, bool firstStart, QWidget* parent)
    : QMainWindow(parent), splash_(splash), firstStart_(firstStart)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Kestrava 2"));
    // The minimum size, but never more than the desktop leaves for a window.
    const QSize room = services().screen->available();
    // Each minimum dimension is capped by the space the screen service reports. For example, a
    // minimum of 800 pixels on a desktop that leaves 700 gives a minimum of 700, so the window can
    // still fit.
    setMinimumSize(qMin(Px(layout::MinWindowWidth), room.width()), qMin(Px(layout::MinWindowHeight), room.height()));
    // The starting size uses the same default dimensions that BuildFrame and
    // BuildPrintReportsScreen use to size the mode frames and the reports panel.
    resize(Px(layout::DefaultWindowWidth), Px(layout::DefaultWindowHeight));

    BuildFrame();
    BuildCalendarScreen();
    BuildJournalScreen();
    BuildToDoScreen();
    BuildAddressBookScreen();
    BuildChildInfoScreen();
    BuildPrintReportsScreen();
    BuildMenus();
    BuildShell();
    WireReportScreens();

    vbalStatusBar1 = new QStatusBar(this);
    vbalStatusBar1->setObjectName(QStringLiteral("vbalStatusBar1"));
    vbalStatusBar1->setSizeGripEnabled(true);
    setStatusBar(vbalStatusBar1);

    // setInterval only sets the 3-second period; nothing here starts the timer. Each timeout calls
    // tmrAlarms_Timer. The pointer is also handed to the calendar routines, and frmConfirmExit
    // turns this timer off and on.
    tmrAlarms = new QTimer(this);
    tmrAlarms->setObjectName(QStringLiteral("tmrAlarms"));
    tmrAlarms->setInterval(3000);
    connect(tmrAlarms, &QTimer::timeout, this, &frmMain::tmrAlarms_Timer);

    // The calendar routines work on these controls.
    CalendarControls cc;
    // The calendar routines work on the same widgets the window owns, not copies; the record holds
    // plain pointers to them.
    cc.ctCal = ctCal;
    cc.cboMonth = cboMonth;
    cc.cboYear = cboYear;
    cc.cmdMonth = cmdMonth;
    cc.cmdYear = cmdYear;
    cc.window = this;
    // The routines get the address of the window's own flag, so a change they make is seen by the
    // window. The destructor resets the registration, so this address is not used after the window
    // is gone.
    cc.FirstActivationPending = &FirstActivationPending;
    // Each callback captures this, so it calls back into this window. The destructor's reset stops
    // later calls from reaching a destroyed window.
    cc.SetCGPercentStatus = [this] { SetCGPercentStatus(); };
    cc.cmdMode_Click = [this](int mode) { cmdMode_Click(mode); };
    cc.cmdPrevMonth = cmdPrevMonth;
    cc.cmdNextMonth = cmdNextMonth;
    cc.cmdEditSelectedDate = cmdEditSelectedDate;
    cc.tmrAlarms = tmrAlarms;
    cc.ShowShortcutMenu = [this](const QPoint& p) { ShowCalendarShortcutMenu(p); };
    // Registration comes before the Wire calls, so any handler they connect already finds these
    // controls in Calendar().
    RegisterCalendar(cc);
    WireCalendarScreen();
    WireJournalScreen();
    WireCalendarMenus();
    WireRecordsScreens();
}

// The registration is cleared only if it still belongs to this window, so a registration made by
// another frmMain is not wiped. Assigning a default-constructed record drops every pointer and
// callback at once.
frmMain::~frmMain()
{
    // The calendar routines must not reach controls that are gone.
    if (Calendar().window == this) Calendar() = CalendarControls{};
}

// Every other Build method places its widgets inside the aaTabFrame frames, so this method must
// run first. The central widget holds the mode buttons on the left and one frame for each mode to
// their right.
void frmMain::BuildFrame()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);

    // One row of the table: the mode value, the button's top in twips, its caption and its
    // tooltip.
    struct ModeButton {
        int mode;
        double top;
        const char* caption;
        const char* tip;
    };
    // On screen top to bottom; the index is the mode.
    static const ModeButton buttons[] = {
        {ModeCalendar, 930, "Calendar", "Go to the Calendar"},
        {ModeJournal, 2085, "Journal", "Go to the Journal"},
        {ModeChildInfo, 3255, "Child Info", "Go to the Child Info screen"},
        {ModeAddressBook, 4410, "Address Book", "Go to the Address Book"},
        {ModeToDoList, 5580, "To-Do List", "Go to the To-Do List"},
        {ModePrintReports, 6735, "Print Reports", "Go to the Print Reports screen"},
    };
    // Every button is placed at left 105 with a size of 1245 by 1140 twips. Their tops step by
    // about 1155 twips, so neighbouring buttons are about 15 twips apart. Each lambda captures its
    // own copy of the mode; for example, the Journal button calls cmdMode_Click(ModeJournal).
    // cmdMode is indexed by the mode value, not by the position in the table.
    for (const ModeButton& mb : buttons) {
        auto* b = new PressButton(QString::fromLatin1(mb.caption), central);
        b->setObjectName(QStringLiteral("cmdMode%1").arg(mb.mode));
        b->setToolTip(QString::fromLatin1(mb.tip));
        b->setFocusPolicy(Qt::TabFocus);
        Place(b, 105, mb.top, 1245, 1140);
        const int mode = mb.mode;
        connect(b, &QPushButton::clicked, this, [this, mode] { cmdMode_Click(mode); });
        cmdMode[mode] = b;
    }

    // The frame size is worked out once for the default window size. Every mode frame starts
    // hidden, and nothing in this file shows one.
    const layout::Size f = layout::ModeFrameSize(layout::DefaultWindowWidth, layout::DefaultWindowHeight);
    for (int m = 0; m < ModeCount; ++m) {
        auto* frame = new QFrame(central);
        frame->setObjectName(QStringLiteral("aaTabFrame%1").arg(m));
        frame->setFrameShape(QFrame::NoFrame);
        Place(frame, layout::FrameLeft, layout::FrameTop, f.width, f.height);
        frame->hide();
        aaTabFrame[m] = frame;
    }
}

// The toolbar width comes from ModeFrameSize with a height of 0, and only its width is used. The
// height is a fixed 600 twips. BuildFrame must already have run, because the parent is
// aaTabFrame[mode].
QFrame* frmMain::BuildToolbar(int mode)
{
    auto* tb = new QFrame(aaTabFrame[mode]);
    tb->setObjectName(QStringLiteral("picToolbar%1").arg(mode));
    tb->setFrameShape(QFrame::NoFrame);
    Place(tb, 0, 0, layout::ModeFrameSize(layout::DefaultWindowWidth, 0).width, 600);
    picToolbar[mode] = tb;
    return tb;
}

void frmMain::BuildCalendarScreen()
{
    // cmdMonth and cboMonth share the rectangle at 660 twips, and so do cmdYear and cboYear. Each
    // combo is hidden, so the button shows in its place. Neither button gets a caption here.
    QFrame* tb = BuildToolbar(ModeCalendar);
    cmdPrevMonth = MakeButton(tb, QStringLiteral("cmdPrevMonth"), QStringLiteral("<"), QString(), 120, TbTop, 480,
                              TbHeight);
    // The arrow buttons carry both the "<" or ">" text and the style's arrow icon.
    cmdPrevMonth->setIcon(StdIcon(QStyle::SP_ArrowLeft));
    cmdMonth = MakeButton(tb, QStringLiteral("cmdMonth"), QString(), QString(), 660, TbTop, 900, TbHeight);
    cboMonth = MakeCombo(tb, QStringLiteral("cboMonth"), 660, TbTop, 900, TbHeight);
    cboMonth->hide();
    cmdYear = MakeButton(tb, QStringLiteral("cmdYear"), QString(), QString(), 1620, TbTop, 1050, TbHeight);
    cboYear = MakeCombo(tb, QStringLiteral("cboYear"), 1620, TbTop, 1050, TbHeight);
    cboYear->hide();
    cmdNextMonth = MakeButton(tb, QStringLiteral("cmdNextMonth"), QStringLiteral(">"), QString(), 2730, TbTop, 480,
                              TbHeight);
    cmdNextMonth->setIcon(StdIcon(QStyle::SP_ArrowRight));
    cmdSchedWiz = MakeButton(tb, QStringLiteral("cmdSchedWiz"), QStringLiteral("Wizard"), QString(), 3330, TbTop,
                             1200, TbHeight);
    cmdEditSelectedDate = MakeButton(tb, QStringLiteral("cmdEditSelectedDate"), QStringLiteral("Edit Day"),
                                     QString(), 4590, TbTop, 1200, TbHeight);
    cmdPrint = MakeButton(tb, QStringLiteral("cmdPrint"), QStringLiteral("Print"), QString(), 5850, TbTop, 840,
                          TbHeight);
    cmdSetAlarms[0] = MakeButton(tb, QStringLiteral("cmdSetAlarms0"), QStringLiteral("Alarms"), QStringLiteral("Set/Manage Alarms"), 6750,
                                 TbTop, 960, TbHeight);
    cmdBackup[0] = MakeButton(tb, QStringLiteral("cmdBackup0"), QStringLiteral("Backup"), QStringLiteral("Backup data to disk or e-mail"), 7770, TbTop,
                              960, TbHeight);

    // The month view starts at 765 twips, below the 600-twip toolbar, and fills 10335 by 9120
    // twips of the Calendar frame.
    ctCal = new MonthView(aaTabFrame[ModeCalendar]);
    ctCal->setObjectName(QStringLiteral("ctCal"));
    Place(ctCal, 120, 765, 10335, 9120);

}

void frmMain::BuildJournalScreen()
{
    // The journal date label, 2400 twips wide, sits between the previous-day and next-day buttons.
    QWidget* frame = aaTabFrame[ModeJournal];
    QFrame* tb = BuildToolbar(ModeJournal);
    CmdYesterday = MakeButton(tb, QStringLiteral("CmdYesterday"), QStringLiteral("<"),
                              QStringLiteral("Go to previous day"), 120, TbTop, 480, TbHeight);
    CmdYesterday->setIcon(StdIcon(QStyle::SP_ArrowLeft));
    lblDate = MakeLabel(tb, QStringLiteral("lblDate"), QString(), 660, TbTop, 2400, TbHeight);
    lblDate->setAlignment(Qt::AlignCenter);
    // Only the bold weight changes; the label keeps the family and size it inherits.
    QFont df = lblDate->font();
    df.setBold(true);
    lblDate->setFont(df);
    CmdTomorrow = MakeButton(tb, QStringLiteral("CmdTomorrow"), QStringLiteral(">"), QStringLiteral("Go to next day"),
                             3120, TbTop, 480, TbHeight);
    CmdTomorrow->setIcon(StdIcon(QStyle::SP_ArrowRight));
    cmdPrintJournal = MakeButton(tb, QStringLiteral("cmdPrintJournal"), QStringLiteral("Print"), QString(), 3780,
                                 TbTop, 960, TbHeight);
    cmdJSearch = MakeButton(tb, QStringLiteral("cmdJSearch"), QStringLiteral("Search"), QString(), 4800, TbTop, 960,
                            TbHeight);
    cmdSetAlarms[1] = MakeButton(tb, QStringLiteral("cmdSetAlarms1"), QStringLiteral("Alarms"), QStringLiteral("Set/Manage Alarms"), 5820,
                                 TbTop, 960, TbHeight);
    cmdBackup[1] = MakeButton(tb, QStringLiteral("cmdBackup1"), QStringLiteral("Backup"), QStringLiteral("Backup data to disk or e-mail"), 6840, TbTop,
                              960, TbHeight);

    // Each line runs from 120 to 10320 twips. Line1 at 600 and Line2 at 615 lie 15 twips apart
    // just under the toolbar, and their 30-twip heights overlap.
    auto makeLine = [frame](const QString& name, double top) {
        auto* l = new QFrame(frame);
        l->setObjectName(name);
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Sunken);
        Place(l, 120, top, 10320 - 120, 30);
        return l;
    };
    Line1 = makeLine(QStringLiteral("Line1"), 600);
    Line2 = makeLine(QStringLiteral("Line2"), 615);

    // Right column: the three-month calendar and the caregiver panel (the layout
    // sizes both to the window).
    constexpr double calW = 3900;
    // The right column is calW + 240 = 4140 twips wide. Its left edge is 10680 - 4140 - 240 =
    // 6300, so it ends at 10440, 240 twips from 10680.
    constexpr double calH = 6450;
    frameRight = new FramePanel(QString(), frame);
    frameRight->setObjectName(QStringLiteral("frameRight"));
    Place(frameRight, 10680 - (calW + 240) - 240, 660, calW + 240, 8955);
    ccrpMC1 = new ThreeMonthCalendar(frameRight);
    ccrpMC1->setObjectName(QStringLiteral("ccrpMC1"));
    Place(ccrpMC1, 120, 60, calW, calH);
    // The back-month button sits at the calendar's top-left. The forward one is at 120 + 3900 -
    // 390 = 3630, so its right edge at 3960 is 60 twips inside the calendar's right edge at 4020.
    cmdLstMnth = MakeButton(frameRight, QStringLiteral("cmdLstMnth"), QString(),
                            QStringLiteral("Move calendar back a month"), 180, 105, 330, 300);
    cmdLstMnth->setIcon(StdIcon(QStyle::SP_ArrowLeft));
    cmdNxtMnth = MakeButton(frameRight, QStringLiteral("cmdNxtMnth"), QString(),
                            QStringLiteral("Move three-month calendar forward a month"), 120 + calW - 390, 105, 330,
                            300);
    cmdNxtMnth->setIcon(StdIcon(QStyle::SP_ArrowRight));

    frameCustInfo = new FramePanel(QString(), frameRight);
    frameCustInfo->setObjectName(QStringLiteral("frameCustInfo"));
    // The caregiver panel starts at calH + 180 = 6630 twips, below the calendar. Its combo is calW
    // - 240 = 3660 twips wide, leaving 120 on each side.
    Place(frameCustInfo, 120, calH + 180, calW, 1365);
    cboCGJournalCombo = MakeCombo(frameCustInfo, QStringLiteral("cboCGJournalCombo"), 120, 660, calW - 240);
    lblCG1Name = MakeLabel(frameCustInfo, QStringLiteral("lblCG1Name"), QString(), 120, 1440, 1800, 255);
    lblCG1Time = MakeLabel(frameCustInfo, QStringLiteral("lblCG1Time"), QString(), 2040, 1440, 1740, 255);
    lblCG2Name = MakeLabel(frameCustInfo, QStringLiteral("lblCG2Name"), QString(), 120, 1755, 1800, 255);
    lblCG2Time = MakeLabel(frameCustInfo, QStringLiteral("lblCG2Time"), QString(), 2040, 1755, 1740, 255);

    // Left column: journal entries, expenses, mileage.
    constexpr double leftW = 10680 - (calW + 240) - 480;
    constexpr double btnW = 1215;
    constexpr double btnLeft = leftW - btnW - 120;
    // The three panels stack with 90-twip gaps. The top one runs from 660 to 4367, the middle from
    // 4457 to 6959 and the bottom from 7049 to 9551.
    auto makePanel = [frame](const QString& name, double top, double height) {
        auto* p = new FramePanel(QString(), frame);
        p->setObjectName(name);
        Place(p, 120, top, leftW, height);
        return p;
    };
    frameLeftTop = makePanel(QStringLiteral("frameLeftTop"), 660, 3707);
    frameLeftMiddle = makePanel(QStringLiteral("frameLeftMiddle"), 4457, 2502);
    frameLeftBottom = makePanel(QStringLiteral("frameLeftBottom"), 7049, 2502);

    // Every grid starts at 120 and is btnLeft - 240 = 4485 twips wide, so it ends at 4605, 120
    // twips before the button column.
    auto makeGrid = [](QWidget* parent, const QString& name, double height) {
        auto* g = new Grid(parent);
        g->setObjectName(name);
        Place(g, 120, 330, btnLeft - 240, height);
        return g;
    };
    grdJournal = makeGrid(frameLeftTop, QStringLiteral("grdJournal"), 2966);
    grdExpenses = makeGrid(frameLeftMiddle, QStringLiteral("grdExpenses"), 1901);
    grdMileage = makeGrid(frameLeftBottom, QStringLiteral("grdMileage"), 1901);

    // The buttons' names come from base, filled with Add, Edit or Del, while their captions are
    // Add, Edit and Delete. For example, "cmd%1Exp" with index 2 gives cmdDelExp captioned Delete.
    // The tops are 330, 780 and 1230: 390-twip buttons with 60-twip gaps. tips must hold at least
    // three entries.
    auto panelButtons = [](QWidget* parent, const QString& base, const QStringList& tips) {
        const QStringList captions = {QStringLiteral("Add"), QStringLiteral("Edit"), QStringLiteral("Delete")};
        QList<HoverButton*> out;
        for (int i = 0; i < 3; ++i)
            out << MakeButton(parent, base.arg(QStringList{QStringLiteral("Add"), QStringLiteral("Edit"),
                                                           QStringLiteral("Del")}[i]),
                              captions[i], tips[i], btnLeft, 330 + i * 450, btnW, 390);
        return out;
    };
    auto j = panelButtons(frameLeftTop, QStringLiteral("cmd%1Entry"),
                          {QStringLiteral("Add a Journal Entry"), QStringLiteral("Edit Selected Journal Entry"),
                           QStringLiteral("Delete Selected Journal Entry")});
    cmdAddEntry = j[0];
    cmdEditEntry = j[1];
    cmdDelEntry = j[2];
    // This fourth row sits at 330 + 3 * 450 = 1680 twips. It starts 60 twips further left and is
    // 60 twips wider, so its right edge lines up with the three buttons above it.
    cmdJCategories = MakeButton(frameLeftTop, QStringLiteral("cmdJCategories"), QStringLiteral("Categories"),
                                QStringLiteral("Edit Journal Categories"), btnLeft - 60, 330 + 3 * 450, btnW + 60,
                                390);
    auto e = panelButtons(frameLeftMiddle, QStringLiteral("cmd%1Exp"),
                          {QStringLiteral("Add an Expense Entry"), QStringLiteral("Edit Selected Expense Entry"),
                           QStringLiteral("Delete Selected Expense Entry")});
    cmdAddExp = e[0];
    cmdEditExp = e[1];
    cmdDelExp = e[2];
    auto m = panelButtons(frameLeftBottom, QStringLiteral("cmd%1Miles"),
                          {QStringLiteral("Add a Mileage Log Entry"),
                           QStringLiteral("Edit Selected Mileage Log Entry"),
                           QStringLiteral("Delete Selected Mileage Log Entry")});
    cmdAddMiles = m[0];
    cmdEditMiles = m[1];
    cmdDelMiles = m[2];

}

// The filter combo sits at 150 twips rather than TbTop, since its default 315-twip height is
// shorter than the buttons. Its item indexes are 0 for incomplete, 1 for completed and 2 for all.
void frmMain::BuildToDoScreen()
{
    QFrame* tb = BuildToolbar(ModeToDoList);
    cmdAddItem = MakeButton(tb, QStringLiteral("cmdAddItem"), QStringLiteral("New"),
                            QStringLiteral("Create new to-do item"), 120, TbTop, 960, TbHeight);
    CmdEditToDo = MakeButton(tb, QStringLiteral("CmdEditToDo"), QStringLiteral("Edit"),
                             QStringLiteral("Edit currently selected to-do item"), 1140, TbTop, 960, TbHeight);
    CmdDeleteToDo = MakeButton(tb, QStringLiteral("CmdDeleteToDo"), QStringLiteral("Delete"),
                               QStringLiteral("Delete currently selected to-do item"), 2160, TbTop, 960, TbHeight);
    cmdPrintToDo = MakeButton(tb, QStringLiteral("cmdPrintToDo"), QStringLiteral("Print"),
                              QStringLiteral("Print to-do list"), 3180, TbTop, 960, TbHeight);
    cboTodoFilter = MakeCombo(tb, QStringLiteral("cboTodoFilter"), 4260, 150, 2100);
    cboTodoFilter->setToolTip(QStringLiteral("Select which to-do items are shown"));
    cboTodoFilter->addItems({QStringLiteral("Show Incomplete"), QStringLiteral("Show Completed"),
                             QStringLiteral("Show All Items")});
    cmdSetAlarms[2] = MakeButton(tb, QStringLiteral("cmdSetAlarms2"), QStringLiteral("Alarms"), QStringLiteral("Set/Manage Alarms"), 6480,
                                 TbTop, 960, TbHeight);
    cmdBackup[2] = MakeButton(tb, QStringLiteral("cmdBackup2"), QStringLiteral("Backup"), QStringLiteral("Backup data to disk or e-mail"), 7500, TbTop,
                              960, TbHeight);

    grdToDo = new Grid(aaTabFrame[ModeToDoList]);
    grdToDo->setObjectName(QStringLiteral("grdToDo"));
    Place(grdToDo, 120, 780, 7875, 6000);

    // The items are added before this connection. The change of index from -1 to 0 that adding
    // causes therefore fires before anything is connected, and cboTodoFilter_Click does not run
    // during construction.
    connect(cboTodoFilter, &QComboBox::currentIndexChanged, this, [this] { cboTodoFilter_Click(); });
    // The Edit toolbar button and the Edit Selected To-Do Item menu item both lead to
    // EditSelectedToDoItem.
    connect(CmdEditToDo, &QPushButton::clicked, this, &frmMain::EditSelectedToDoItem);
}

void frmMain::BuildAddressBookScreen()
{
    QFrame* tb = BuildToolbar(ModeAddressBook);
    cmdAddAddress = MakeButton(tb, QStringLiteral("cmdAddAddress"), QStringLiteral("New"),
                               QStringLiteral("Add an address book entry"), 120, TbTop, 960, TbHeight);
    cmdEditAddress = MakeButton(tb, QStringLiteral("cmdEditAddress"), QStringLiteral("Edit"),
                                QStringLiteral("Edit selected address book entry"), 1140, TbTop, 960, TbHeight);
    cmdDeleteAddress = MakeButton(tb, QStringLiteral("cmdDeleteAddress"), QStringLiteral("Delete"),
                                  QStringLiteral("Delete selected address book entry"), 2160, TbTop, 960, TbHeight);
    cmdPrintAddressList = MakeButton(tb, QStringLiteral("cmdPrintAddressList"), QStringLiteral("Print"), QString(),
                                     3180, TbTop, 960, TbHeight);
    cmdEmailNow = MakeButton(tb, QStringLiteral("cmdEmailNow"), QStringLiteral("E-mail"),
                             QStringLiteral("Email currently selected contact"), 4200, TbTop, 960, TbHeight);
    cmdSetAlarms[3] = MakeButton(tb, QStringLiteral("cmdSetAlarms3"), QStringLiteral("Alarms"), QStringLiteral("Set/Manage Alarms"), 5280,
                                 TbTop, 960, TbHeight);
    cmdBackup[3] = MakeButton(tb, QStringLiteral("cmdBackup3"), QStringLiteral("Backup"), QStringLiteral("Backup data to disk or e-mail"), 6300, TbTop,
                              960, TbHeight);

    // The grid starts at 780 twips, below the toolbar, like the To-Do grid. It is 7815 twips wide
    // against the To-Do grid's 7875.
    grdAddressBook = new Grid(aaTabFrame[ModeAddressBook]);
    grdAddressBook->setObjectName(QStringLiteral("grdAddressBook"));
    Place(grdAddressBook, 120, 780, 7815, 6000);
}

void frmMain::BuildChildInfoScreen()
{
    // The Child Info frame holds a toolbar and, below it, a panel with a tab bar along its top
    // edge.
    QFrame* tb = BuildToolbar(ModeChildInfo);
    cmdAddChild = MakeButton(tb, QStringLiteral("cmdAddChild"), QStringLiteral("Add Child"),
                             QStringLiteral("Add a child to the database"), 120, TbTop, 960, TbHeight);
    cmdDelChild = MakeButton(tb, QStringLiteral("cmdDelChild"), QStringLiteral("Delete Child"),
                             QStringLiteral("Delete a child from the database"), 1140, TbTop, 1200, TbHeight);
    cmdPrintChildInfo = MakeButton(tb, QStringLiteral("cmdPrintChildInfo"), QStringLiteral("Print"),
                                   QStringLiteral("Print selected child's information"), 2400, TbTop, 960, TbHeight);
    cmdSetAlarms[4] = MakeButton(tb, QStringLiteral("cmdSetAlarms4"), QStringLiteral("Alarms"), QStringLiteral("Set/Manage Alarms"), 3420,
                                 TbTop, 960, TbHeight);
    cmdBackup[4] = MakeButton(tb, QStringLiteral("cmdBackup4"), QStringLiteral("Backup"), QStringLiteral("Backup data to disk or e-mail"), 4440, TbTop,
                              960, TbHeight);

    tabChildrenArea = new QFrame(aaTabFrame[ModeChildInfo]);
    tabChildrenArea->setObjectName(QStringLiteral("tabChildrenArea"));
    tabChildrenArea->setFrameShape(QFrame::StyledPanel);
    Place(tabChildrenArea, 120, 780, 10275, 9135);
    tabChildren = new QTabBar(tabChildrenArea);
    tabChildren->setObjectName(QStringLiteral("tabChildren"));
    tabChildren->setExpanding(false);
    tabChildren->setDrawBase(true);
    Place(tabChildren, 60, 30, 10155, 405);

    // The hint reads as one sentence: the label "[Click", then an Add Child button, then "to add a
    // child to the database.]", with the description below. It occupies part of the same area as
    // frameChildInfo; this file shows or hides neither of them.
    childHint = new QWidget(tabChildrenArea);
    childHint->setObjectName(QStringLiteral("childHint"));
    Place(childHint, 240, 720, 7200, 2400);
    txtNoChildInfo1 = MakeLabel(childHint, QStringLiteral("txtNoChildInfo1"), QStringLiteral("[Click"), 0, 60, 600,
                                300);
    cmdAddChild2 = MakeButton(childHint, QStringLiteral("cmdAddChild2"), QStringLiteral("Add Child"),
                              QStringLiteral("Add a child to the database"), 660, 0, 1200, 420);
    txtNoChildInfo2 = MakeLabel(childHint, QStringLiteral("txtNoChildInfo2"),
                                QStringLiteral("to add a child to the database.]"), 1920, 60, 3600, 300);
    txtSplaner = MakeLabel(childHint, QStringLiteral("txtSplaner"),
                           QStringLiteral("Use this screen to keep important \n"
                                          "information about your children: \n"
                                          "SSN, medical information, custody \n"
                                          "agreement, school information, etc."),
                           0, 720, 5520, 1200);
    txtSplaner->setAlignment(Qt::AlignCenter);

    frameChildInfo = new FramePanel(QString(), tabChildrenArea);
    frameChildInfo->setObjectName(QStringLiteral("frameChildInfo"));
    Place(frameChildInfo, 120, 480, 10035, 8535);
    lblFullName = MakeLabel(frameChildInfo, QStringLiteral("lblFullName"), QString(), 120, 60, 9795, 300);
    // The name bar uses a 12-point bold Tahoma font. It is filled with the palette's highlight
    // colours, so it follows the current colour scheme.
    QFont nf(QStringLiteral("Tahoma"));
    nf.setPointSizeF(12);
    nf.setBold(true);
    lblFullName->setFont(nf);
    lblFullName->setAutoFillBackground(true);
    QPalette np = lblFullName->palette();
    np.setColor(QPalette::Window, np.color(QPalette::Highlight));
    np.setColor(QPalette::WindowText, np.color(QPalette::HighlightedText));
    lblFullName->setPalette(np);

    // Plain boxes lay out only the lines they show, so a child's text of many
    // megabytes opens at once; a rich box lays the whole text out first.
    auto makeBox = [this](const QString& name) {
        // makeBox gives the boxes no position or size; it sets only the font, an always-shown
        // scroll bar and the dirty tracking.
        auto* t = new QPlainTextEdit(frameChildInfo);
        t->setObjectName(name);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QFont f(QStringLiteral("Tahoma"));
        f.setPointSizeF(9);
        t->setFont(f);
        // Any edit marks the child's information as changed. The exception is while loadingChild_
        // is set, so filling the boxes with a stored child's text does not count as a change.
        connect(t, &QPlainTextEdit::textChanged, this, [this] {
            if (!loadingChild_) ChildInfoDirty = true;
        });
        return t;
    };
    lblGenInfo = MakeLabel(frameChildInfo, QStringLiteral("lblGenInfo"), QStringLiteral("General Information:"), 120,
                           375, 3600, 225);
    txtGenInfo = makeBox(QStringLiteral("txtGenInfo"));
    lblScheduleInfo = MakeLabel(frameChildInfo, QStringLiteral("lblScheduleInfo"),
                                QStringLiteral("Custody/Holiday/Visitation Schedule:"), 4000, 375, 5000, 225);
    txtScheduleInfo = makeBox(QStringLiteral("txtScheduleInfo"));
    lblSchoolInfo = MakeLabel(frameChildInfo, QStringLiteral("lblSchoolInfo"), QStringLiteral("School Information:"),
                              120, 5000, 3600, 225);
    txtSchoolInfo = makeBox(QStringLiteral("txtSchoolInfo"));
    lblMedInfo = MakeLabel(frameChildInfo, QStringLiteral("lblMedInfo"), QStringLiteral("Medical Information:"),
                           4000, 5000, 5000, 225);
    txtMedInfo = makeBox(QStringLiteral("txtMedInfo"));

    // tabBarClicked gives -1 for a click on no tab, and that click is ignored. Otherwise the
    // handler gets a 1-based number; for example, a click on the first tab calls
    // tabChildren_TabClick(1). The signal also fires for a click on the tab that is already
    // current.
    connect(tabChildren, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0) tabChildren_TabClick(index + 1);
    });
}

void frmMain::BuildPrintReportsScreen()
{
    QWidget* frame = aaTabFrame[ModePrintReports];
    // The reports panel is inset 180 twips on the sides and 90 at the top, and is 360 twips
    // smaller in each direction than the frame. Its 8-point font passes to the report panels and
    // controls below it, unless they set their own font.
    picReports = new FramePanel(QString(), frame);
    picReports->setObjectName(QStringLiteral("picReports"));
    const layout::Size f = layout::ModeFrameSize(layout::DefaultWindowWidth, layout::DefaultWindowHeight);
    Place(picReports, 180, 90, f.width - 360, f.height - 360);
    QFont small = picReports->font();
    small.setPointSizeF(8);
    picReports->setFont(small);

    // Every report panel is placed at 0,0. Only its size is set here: Calendar and Journal get the
    // large size and the other four the small one. Each panel is also stored under its ReportPanel
    // value in reportPanel.
    auto makePanel = [this](const QString& name, const QString& caption, layout::ReportPanel which) {
        auto* p = new FramePanel(caption, picReports);
        p->setObjectName(name);
        const layout::Size s =
            (which == layout::CalendarRep || which == layout::JournalRep) ? layout::LargeReportPanel
                                                                          : layout::SmallReportPanel;
        Place(p, 0, 0, s.width, s.height);
        reportPanel[which] = p;
        return p;
    };
    picCalendarRep = makePanel(QStringLiteral("picCalendarRep"), QStringLiteral("Calendar Report"),
                               layout::CalendarRep);
    picJournalRep = makePanel(QStringLiteral("picJournalRep"), QStringLiteral("Journal Reports"), layout::JournalRep);
    picParentingTimeRep = makePanel(QStringLiteral("picParentingTimeRep"), QStringLiteral("Parenting Time Report"),
                                    layout::ParentingTimeRep);
    picChildInfoRep = makePanel(QStringLiteral("picChildInfoRep"), QStringLiteral("Child Info Report"),
                                layout::ChildInfoRep);
    picAddressBookRep = makePanel(QStringLiteral("picAddressBookRep"), QStringLiteral("Address Book Report"),
                                  layout::AddressBookRep);
    picToDoRep = makePanel(QStringLiteral("picToDoRep"), QStringLiteral("To-Do List Report"), layout::ToDoRep);

    // Calendar Report
    Label12 = MakeLabel(picCalendarRep, QStringLiteral("Label12"), QStringLiteral("Month"), 240, 420, 1200, 240);
    // The month and year each have a button and a combo sharing one rectangle. The combos are
    // hidden, so the buttons show in their place.
    cmdPrintWhichMonth = MakeButton(picCalendarRep, QStringLiteral("cmdPrintWhichMonth"), QString(),
                                    QStringLiteral("Select a month to print"), 240, 660, 1200, 360);
    cboRepMonth = MakeCombo(picCalendarRep, QStringLiteral("cboRepMonth"), 240, 660, 1200, 360);
    cboRepMonth->hide();
    Label13 = MakeLabel(picCalendarRep, QStringLiteral("Label13"), QStringLiteral("Year"), 1680, 420, 1200, 240);
    cmdPrintWhichYear = MakeButton(picCalendarRep, QStringLiteral("cmdPrintWhichYear"), QString(),
                                   QStringLiteral("Select a year to print"), 1680, 660, 1200, 360);
    cboRepYear = MakeCombo(picCalendarRep, QStringLiteral("cboRepYear"), 1680, 660, 1200, 360);
    cboRepYear->hide();
    // ckCalPrintFilter follows the order of this array, and all seven boxes start checked. Their
    // tops step by 250 twips from 1080 to 2580, so the last one ends at 2820, above the Print
    // button at 2940.
    static const char* const calFilters[] = {"Show Custody Schedule", "Show Public Events",   "Show Private Events",
                                             "Show Incomplete ToDo's", "Show Completed ToDo's", "Show Birthdays",
                                             "Show Aniversaries"};
    for (int i = 0; i < 7; ++i) {
        auto* c = new QCheckBox(QString::fromLatin1(calFilters[i]), picCalendarRep);
        c->setObjectName(QStringLiteral("ckCalPrintFilter%1").arg(i));
        c->setChecked(true);
        Place(c, 240, 1080 + i * 250, 3240, 240);
        ckCalPrintFilter[i] = c;
    }
    cmdPrintCalendarRep = MakeButton(picCalendarRep, QStringLiteral("cmdPrintCalendarRep"), QStringLiteral("Print"),
                                     QString(), 2520, 2940, 960, 375);

    // Journal Reports
    Label14 = MakeLabel(picJournalRep, QStringLiteral("Label14"), QStringLiteral("Report Duration"), 240, 360, 3000,
                        240);
    Label15 = MakeLabel(picJournalRep, QStringLiteral("Label15"), QStringLiteral("From:"), 240, 690, 600, 240);
    // Both journal dates go through MakeReportDate, so they share its 330-twip height and the
    // calendar's date range.
    ccrpDtpBegReport = MakeReportDate(picJournalRep, QStringLiteral("ccrpDtpBegReport"), 840, 630, 1800);
    Label16 = MakeLabel(picJournalRep, QStringLiteral("Label16"), QStringLiteral("To:"), 240, 1050, 600, 240);
    ccrpDtpEndReport = MakeReportDate(picJournalRep, QStringLiteral("ccrpDtpEndReport"), 840, 990, 1800);
    static const char* const journalReports[] = {"Journal Report", "Expense Report", "Mileage Report"};
    // The group makes the three options exclusive and gives them ids 0 to 2. toggled fires for
    // both the option turned off and the option turned on, but only the one turned on calls
    // optJournalPrintFilter_Click. None starts checked, so nothing fires here.
    auto* journalGroup = new QButtonGroup(picJournalRep);
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(journalReports[i]), picJournalRep);
        o->setObjectName(QStringLiteral("optJournalPrintFilter%1").arg(i));
        Place(o, 240, 1440 + i * 270, 2400, 255);
        journalGroup->addButton(o, i);
        connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optJournalPrintFilter_Click(i);
        });
        optJournalPrintFilter[i] = o;
    }
    // Expenses start unchecked and mileage starts checked.
    ckIncExp = new QCheckBox(QStringLiteral("Include Expenses"), picJournalRep);
    ckIncExp->setObjectName(QStringLiteral("ckIncExp"));
    Place(ckIncExp, 480, 2280, 2400, 255);
    ckIncMiles = new QCheckBox(QStringLiteral("Include Mileage"), picJournalRep);
    ckIncMiles->setObjectName(QStringLiteral("ckIncMiles"));
    ckIncMiles->setChecked(true);
    Place(ckIncMiles, 480, 2550, 2400, 255);
    cmdPreviewJournalRep = MakeButton(picJournalRep, QStringLiteral("cmdPreviewJournalRep"),
                                      QStringLiteral("Preview/Print"), QString(), 240, 2940, 1560, 375);
    cmdAdvancedJournalReport = MakeButton(picJournalRep, QStringLiteral("cmdAdvancedJournalReport"),
                                          QStringLiteral("Advanced"), QString(), 1920, 2940, 1200, 375);
    // framePB covers the same strip as the Preview/Print and Advanced buttons, from 240 to 3480
    // twips across and starting at 2880. It starts hidden, so the buttons show. The progress bar's
    // format holds no placeholder, so it shows only that fixed text.
    framePB = new QFrame(picJournalRep);
    framePB->setObjectName(QStringLiteral("framePB"));
    Place(framePB, 240, 2880, 3240, 480);
    pbReport = new QProgressBar(framePB);
    pbReport->setObjectName(QStringLiteral("pbReport"));
    pbReport->setFormat(QStringLiteral("Creating Report..."));
    pbReport->setAlignment(Qt::AlignCenter);
    pbReport->setTextVisible(true);
    Place(pbReport, 0, 90, 2160, 300);
    cmdCancelReport = MakeButton(framePB, QStringLiteral("cmdCancelReport"), QStringLiteral("Cancel"), QString(),
                                 2280, 45, 960, 390);
    framePB->hide();

    // Parenting Time Report
    MakeLabel(picParentingTimeRep, QStringLiteral("lblPTFrom"), QStringLiteral("From:"), 180, 420, 1785, 240);
    ccrpPTRepBegin = MakeReportDate(picParentingTimeRep, QStringLiteral("ccrpPTRepBegin"), 180, 660, 1785);
    MakeLabel(picParentingTimeRep, QStringLiteral("lblPTTo"), QStringLiteral("To:"), 180, 1140, 1785, 240);
    ccrpPTRepEnd = MakeReportDate(picParentingTimeRep, QStringLiteral("ccrpPTRepEnd"), 180, 1380, 1785);
    ckCSV = new QCheckBox(QStringLiteral("Raw CSV Report"), picParentingTimeRep);
    ckCSV->setObjectName(QStringLiteral("ckCSV"));
    Place(ckCSV, 180, 1920, 1785, 255);
    // Word wrap lets the sentence fill the 690-twip-high label across several lines within 1785
    // twips.
    MakeLabel(picParentingTimeRep, QStringLiteral("lblPTAbout"),
              QStringLiteral("This report calculates time spent with each caregiver between two dates."), 180, 2220,
              1785, 690)
        ->setWordWrap(true);
    cmdPreviewPTRep = MakeButton(picParentingTimeRep, QStringLiteral("cmdPreviewPTRep"),
                                 QStringLiteral("Preview/Print"), QString(), 180, 2940, 1785, 375);

    // Child Info Report
    lstPrintChildInfo = new QListWidget(picChildInfoRep);
    lstPrintChildInfo->setObjectName(QStringLiteral("lstPrintChildInfo"));
    // The 9.75-point Tahoma font replaces the 8-point font the list would otherwise inherit from
    // the reports panel.
    QFont lf(QStringLiteral("Tahoma"));
    lf.setPointSizeF(9.75);
    lstPrintChildInfo->setFont(lf);
    Place(lstPrintChildInfo, 180, 420, 1785, 2340);
    cmdPreviewChildInfoRep = MakeButton(picChildInfoRep, QStringLiteral("cmdPreviewChildInfoRep"),
                                        QStringLiteral("Preview/Print"),
                                        QStringLiteral("Preview/print child info reports"), 180, 2940, 1785, 375);

    // Address Book Report
    static const char* const addressReports[] = {"Full Detail List", "Phone/Email List", "Individual Contact"};
    const QStringList sortItems = {QStringLiteral("[Sort By]"),   QStringLiteral("Last Name"),
                                   QStringLiteral("First Name"),  QStringLiteral("Company"),
                                   QStringLiteral("Home Phone"),  QStringLiteral("Work Phone"),
                                   QStringLiteral("Cell Phone"),  QStringLiteral("Email Address")};
    // The options sit at 420, 1140 and 1860 twips. The detail sort, table sort and contact combos
    // sit 300 twips below each in turn, indented to 360.
    auto* addressGroup = new QButtonGroup(picAddressBookRep);
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(addressReports[i]), picAddressBookRep);
        o->setObjectName(QStringLiteral("optAddressBookPrintFilter%1").arg(i));
        Place(o, 180, 420 + i * 720, 1900, 255);
        addressGroup->addButton(o, i);
        connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optAddressBookPrintFilter_Click(i);
        });
        optAddressBookPrintFilter[i] = o;
    }
    cboDetailSort = MakeCombo(picAddressBookRep, QStringLiteral("cboDetailSort"), 360, 720, 1605);
    cboDetailSort->addItems(sortItems);
    cboTableSort = MakeCombo(picAddressBookRep, QStringLiteral("cboTableSort"), 360, 1440, 1605);
    cboTableSort->addItems(sortItems);
    cboPrintAddress = MakeCombo(picAddressBookRep, QStringLiteral("cboPrintAddress"), 360, 2160, 1605);
    cboPrintAddress->addItem(QStringLiteral("[Select Contact]"));
    cmdPreviewAddressBookRep = MakeButton(picAddressBookRep, QStringLiteral("cmdPreviewAddressBookRep"),
                                          QStringLiteral("Preview/Print"),
                                          QStringLiteral("Preview/print address book reports"), 180, 2940, 1785, 375);

    // To-Do List Report
    ckToDoPrintFilter[1] = new QCheckBox(QStringLiteral("Show Incomplete Tasks"), picToDoRep);
    ckToDoPrintFilter[1]->setObjectName(QStringLiteral("ckToDoPrintFilter1"));
    ckToDoPrintFilter[0] = new QCheckBox(QStringLiteral("Show Completed Tasks"), picToDoRep);
    ckToDoPrintFilter[0]->setObjectName(QStringLiteral("ckToDoPrintFilter0"));
    // The narrow panel leaves these captions no room to spare: they start nearer its
    // edge and take the width their text needs, as far as the panel allows.
    for (auto [box, top] : {std::pair{ckToDoPrintFilter[1], 480}, std::pair{ckToDoPrintFilter[0], 840}}) {
        Place(box, 90, top, 1900, 255);
        box->resize(qBound(box->width(), box->sizeHint().width(), picToDoRep->width() - box->x() - 2), box->height());
    }
    // The To-Do sort combo's index 0 is the "[Sort By]" entry, like the address book's.
    cboToDoSort = MakeCombo(picToDoRep, QStringLiteral("cboToDoSort"), 180, 1320, 1785);
    cboToDoSort->addItems({QStringLiteral("[Sort By]"), QStringLiteral("Item Name"), QStringLiteral("Due Date"),
                           QStringLiteral("Priority")});
    cmdPreviewToDoRep = MakeButton(picToDoRep, QStringLiteral("cmdPreviewToDoRep"), QStringLiteral("Preview/Print"),
                                   QStringLiteral("Preview/print to-do list reports"), 180, 2940, 1785, 375);

    // No items are added to these combos here, so the handlers run only on later changes of index.
    connect(cboRepMonth, &QComboBox::currentIndexChanged, this, [this] { cboRepMonth_Click(); });
    connect(cboRepYear, &QComboBox::currentIndexChanged, this, [this] { cboRepYear_Click(); });
}

void frmMain::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    // A shortcut is set only when a key is given, so items made without one have no key.
    auto item = [this](QMenu* menu, const QString& name, const QString& caption,
                       const QKeySequence& key = QKeySequence()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        if (!key.isEmpty()) a->setShortcut(key);
        return a;
    };
    // The menu and its action on the bar both get the name, so either one can be found by it.
    auto editMenu = [bar](const QString& name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        return m;
    };

    // The six Edit menus, in their order on the bar; at most one shows at a time.
    mnuCalendarAction = editMenu(QStringLiteral("mnuCalendarAction"), QStringLiteral("&Edit"));
    mnuAddEvent1 = item(mnuCalendarAction, QStringLiteral("mnuAddEvent1"), QStringLiteral("Add New Event..."),
                        QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuEditCurrentDate = item(mnuCalendarAction, QStringLiteral("mnuEditCurrentDate"),
                              QStringLiteral("Edit Selected Date..."), QKeySequence(Qt::CTRL | Qt::Key_E));
    mnuCalendarAction->addSeparator();
    mnuPrevMonth = item(mnuCalendarAction, QStringLiteral("mnuPrevMonth"), QStringLiteral("Go To Previous Month"),
                        QKeySequence(Qt::Key_F3));
    mnuNextMonth = item(mnuCalendarAction, QStringLiteral("mnuNextMonth"), QStringLiteral("Go To Next Month"),
                        QKeySequence(Qt::Key_F4));
    mnuCalendarAction->addSeparator();
    mnuSetFilter = item(mnuCalendarAction, QStringLiteral("mnuSetFilter"), QStringLiteral("Set Filter..."),
                        QKeySequence(Qt::CTRL | Qt::Key_F));
    mnuCaregiverSetup2 = item(mnuCalendarAction, QStringLiteral("mnuCaregiverSetup2"),
                              QStringLiteral("Caregiver Setup..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuCalendarAction->addSeparator();
    mnuOptionsCalendar = item(mnuCalendarAction, QStringLiteral("mnuOptionsCalendar"), QStringLiteral("&Options..."));

    mnuJournalAction = editMenu(QStringLiteral("mnuJournalAction"), QStringLiteral("Edit"));
    // The journal's day keys are Ctrl+F4 and Ctrl+F3, next to the calendar's plain F3 and F4 for
    // months.
    mnuNextDay = item(mnuJournalAction, QStringLiteral("mnuNextDay"), QStringLiteral("Next Day"),
                      QKeySequence(Qt::CTRL | Qt::Key_F4));
    mnuPrevDay = item(mnuJournalAction, QStringLiteral("mnuPrevDay"), QStringLiteral("Previous Day"),
                      QKeySequence(Qt::CTRL | Qt::Key_F3));
    mnuJournalAction->addSeparator();
    mnuJSearch = item(mnuJournalAction, QStringLiteral("mnuJSearch"), QStringLiteral("Search for Journal Entries..."));
    mnuJournalAction->addSeparator();
    mnuEditJCats = item(mnuJournalAction, QStringLiteral("mnuEditJCats"), QStringLiteral("Edit Journal Categories..."));
    mnuCaregiverSetup3 = item(mnuJournalAction, QStringLiteral("mnuCaregiverSetup3"),
                              QStringLiteral("Caregiver Setup..."));
    mnuOptionsJournal = item(mnuJournalAction, QStringLiteral("mnuOptionsJournal"), QStringLiteral("&Options..."));

    mnuChildInfoAction = editMenu(QStringLiteral("mnuChildInfoAction"), QStringLiteral("Edit"));
    mnuAddChild = item(mnuChildInfoAction, QStringLiteral("mnuAddChild"), QStringLiteral("Add Child"));
    mnuDeleteChild = item(mnuChildInfoAction, QStringLiteral("mnuDeleteChild"), QStringLiteral("Delete Child"));
    mnuChildInfoAction->addSeparator();
    mnuOptionsChildInfo = item(mnuChildInfoAction, QStringLiteral("mnuOptionsChildInfo"), QStringLiteral("&Options..."));

    mnuAddressBookAction = editMenu(QStringLiteral("mnuAddressBookAction"), QStringLiteral("Edit"));
    mnuAddAddress = item(mnuAddressBookAction, QStringLiteral("mnuAddAddress"), QStringLiteral("Add Address Book Entry"));
    mnuEditSelectedAddress = item(mnuAddressBookAction, QStringLiteral("mnuEditSelectedAddress"),
                                  QStringLiteral("Edit Selected Entry"));
    mnuDeleteSelectedAddress = item(mnuAddressBookAction, QStringLiteral("mnuDeleteSelectedAddress"),
                                    QStringLiteral("Delete Selected Entry"));
    mnuAddressBookAction->addSeparator();
    mnuExportToCSV = item(mnuAddressBookAction, QStringLiteral("mnuExportToCSV"),
                          QStringLiteral("Export Address Book to .csv"));
    mnuAddressBookAction->addSeparator();
    mnuOptionsAddressBook = item(mnuAddressBookAction, QStringLiteral("mnuOptionsAddressBook"),
                                 QStringLiteral("&Options..."));

    mnuToDoListAction = editMenu(QStringLiteral("mnuToDoListAction"), QStringLiteral("Edit"));
    mnuAddToDo = item(mnuToDoListAction, QStringLiteral("mnuAddToDo"), QStringLiteral("Add To-Do Item"));
    mnuEditToDo = item(mnuToDoListAction, QStringLiteral("mnuEditToDo"), QStringLiteral("Edit Selected To-Do Item"));
    mnuDeleteToDo = item(mnuToDoListAction, QStringLiteral("mnuDeleteToDo"),
                         QStringLiteral("Delete Selected To-Do Item"));
    mnuToDoListAction->addSeparator();
    mnuOptionsToDo = item(mnuToDoListAction, QStringLiteral("mnuOptionsToDo"), QStringLiteral("&Options..."));

    mnuPrintReportsAction = editMenu(QStringLiteral("mnuPrintReportsAction"), QStringLiteral("Edit"));
    mnuOptionsPrintReports = item(mnuPrintReportsAction, QStringLiteral("mnuOptionsPrintReports"),
                                  QStringLiteral("&Options..."));

    // Each mode value from 0 to ModeCount - 1 is passed through EditMenu, so all six Edit menus
    // and their items start hidden. A value EditMenu does not map gives null, which ShowEditMenu
    // ignores.
    for (int m = 0; m < ModeCount; ++m) ShowEditMenu(EditMenu(m), false);

    // The Mode menu lists the modes in the buttons' order.
    mnuMode = bar->addMenu(QStringLiteral("&Mode"));
    mnuMode->setObjectName(QStringLiteral("mnuMode"));
    struct ModeItem {
        int mode;
        const char* caption;
        Qt::Key key;
    };
    static const ModeItem modes[] = {
        {ModeCalendar, "&Calendar", Qt::Key_F5},         {ModeJournal, "&Journal", Qt::Key_F6},
        {ModeChildInfo, "&Child Info", Qt::Key_F7},      {ModeAddressBook, "&Address Book", Qt::Key_F8},
        {ModeToDoList, "&To-Do List", Qt::Key_F9},       {ModePrintReports, "&Print Reports", Qt::Key_F12},
    };
    // Each item, like the mode buttons, captures its own copy of the mode and calls cmdMode_Click.
    // mnuModeItem is indexed by the mode value.
    for (const ModeItem& mi : modes) {
        QAction* a = item(mnuMode, QStringLiteral("mnuMode%1").arg(mi.mode), QString::fromLatin1(mi.caption),
                          QKeySequence(mi.key));
        const int mode = mi.mode;
        connect(a, &QAction::triggered, this, [this, mode] { cmdMode_Click(mode); });
        mnuModeItem[mode] = a;
    }

    // The date label is the bar's top-right corner widget. SetMenuToday casts mnuToday back to
    // MenuDateLabel, so mnuToday must keep holding this label.
    mnuToday = new MenuDateLabel(bar);
    bar->setCornerWidget(mnuToday, Qt::TopRightCorner);

    // Handlers of the items whose actions exist now.
    connect(mnuPrevMonth, &QAction::triggered, this, [] { StepShownMonth(false); });
    connect(mnuNextMonth, &QAction::triggered, this, [] { StepShownMonth(true); });
    connect(mnuNextDay, &QAction::triggered, this, &frmMain::cmdTomorrow_Click);
    connect(mnuPrevDay, &QAction::triggered, this, &frmMain::cmdYesterday_Click);
    connect(mnuEditToDo, &QAction::triggered, this, &frmMain::EditSelectedToDoItem);
}

// Maps a mode to its Edit menu. Any value outside the six modes gives null.
QMenu* frmMain::EditMenu(int mode) const
{
    switch (mode) {
    case ModeCalendar: return mnuCalendarAction;
    case ModeJournal: return mnuJournalAction;
    case ModeToDoList: return mnuToDoListAction;
    case ModeAddressBook: return mnuAddressBookAction;
    case ModeChildInfo: return mnuChildInfoAction;
    case ModePrintReports: return mnuPrintReportsAction;
    default: return nullptr;
    }
}

// A null menu is ignored, so callers can pass EditMenu's result without checking it.
void frmMain::ShowEditMenu(QMenu* menu, bool visible)
{
    if (!menu) return;
    menu->menuAction()->setVisible(visible);
    // A hidden menu's keys must not fire: its items follow the menu.
    for (QAction* a : menu->actions()) a->setVisible(visible);
}

// Looks the key up in panels_. An unknown key gives nullptr, and nothing is added to panels_ in
// this file.
QLabel* frmMain::Panel(const QString& key) const
{
    return panels_.value(key, nullptr);
}

// An unknown key gives an empty string rather than failing.
QString frmMain::PanelText(const QString& key) const
{
    const QLabel* l = Panel(key);
    return l ? l->text() : QString();
}

// An unknown key is ignored, and no panel is created for it.
void frmMain::SetPanelText(const QString& key, const QString& text)
{
    if (QLabel* l = Panel(key)) l->setText(text);
}

// This may only be called after BuildMenus has created mnuToday. Relayout makes the bar fit the
// new caption's width, and update repaints the bar.
void frmMain::SetMenuToday(const QString& caption)
{
    mnuToday->setText(caption);
    static_cast<MenuDateLabel*>(mnuToday)->Relayout();
    menuBar()->update();
}

// Only the minimised flag is cleared, so a window that was maximised before it was minimised comes
// back maximised. show, raise and activateWindow then bring it up, put it on top and ask for the
// focus.
void frmMain::BringToFront()
{
    // Restored to the state it had before it was minimised (maximised stays maximised).
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

} // namespace kv

// The Calendar screen's work that belongs to the main window: the parenting-time
// panel, the digit keys and shortcut menu of the month view, the Journal mode's
// caregiver box and the toolbar's wizard button.
#include "mainwindow/frmMain.h"

#include "alarms/frmEvents.h"
#include "calendar/CGColours.h"
#include "calendar/Calendar.h"
#include "calendar/CaregiverBoxes.h"
#include "calendar/DayCaregiver.h"
#include "calendar/ParentingTime.h"
#include "calendar/frmCalendarFilter.h"
#include "calendar/frmCaregiverSetup2.h"
#include "core/helpers.h"
#include "core/sharedstate.h"
#include "widgets/FramePanel.h"
#include "widgets/HoverButton.h"
#include "widgets/MonthView.h"
#include "wizard/frmWizard.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>

namespace kv {

namespace {
// Builds the panel description fresh from the window's combo and four caregiver labels, plus two
// callbacks bound to frameCustInfo. Both the wiring and LoadCGJournalCombo take it, so they work
// on the same widgets.
CGJournalPanel JournalPanelOf(frmMain* w)
{
    CGJournalPanel p;
    p.cboCGJournalCombo = w->cboCGJournalCombo;
    p.lblCG1Name = w->lblCG1Name;
    p.lblCG1Time = w->lblCG1Time;
    p.lblCG2Name = w->lblCG2Name;
    p.lblCG2Time = w->lblCG2Time;
    FramePanel* frame = w->frameCustInfo;
    p.setCaption = [frame](const QString& caption) { frame->SetCaption(caption); };
    // The height arrives in twips and is turned into pixels; the frame keeps its width.
    p.setHeight = [frame](int twips) { frame->resize(frame->width(), TwipsToPixels(twips)); };
    return p;
}
} // namespace

void frmMain::WireCalendarScreen()
{
    connect(ctCal, &MonthView::KeyDown, this, &frmMain::ctCal_KeyDown);
    connect(cmdSchedWiz, &QPushButton::clicked, this, &frmMain::cmdSchedWiz_Click);

    mnuShortcuts = new QMenu(this);
    mnuShortcuts->setObjectName(QStringLiteral("mnuShortcuts"));
    // The three option actions start without text, and ShowCalendarShortcutMenu captions them for
    // the selected date before each popup. Each lambda holds its own copy of i, so the actions
    // report 0, 1 and 2.
    for (int i = 0; i < 3; ++i) {
        mnuOptions[i] = mnuShortcuts->addAction(QString());
        mnuOptions[i]->setObjectName(QStringLiteral("mnuOptions%1").arg(i));
        connect(mnuOptions[i], &QAction::triggered, this, [this, i] { mnuOptions_Click(i); });
    }
    mnuClear = mnuShortcuts->addAction(QStringLiteral("(&Clear)"));
    mnuClear->setObjectName(QStringLiteral("mnuClear"));
    mnuShortcuts->addSeparator();
    mnuCaregiverSetup = mnuShortcuts->addAction(QStringLiteral("&Caregiver Setup..."));
    mnuCaregiverSetup->setObjectName(QStringLiteral("mnuCaregiverSetup"));
    mnuShortcuts->addSeparator();
    mnuAddEvent2 = mnuShortcuts->addAction(QStringLiteral("Add New Event..."));
    mnuAddEvent2->setObjectName(QStringLiteral("mnuAddEvent2"));
    // The journal item also starts blank and is captioned with the options before the menu pops
    // up.
    mnuJournal = mnuShortcuts->addAction(QString());
    mnuJournal->setObjectName(QStringLiteral("mnuJournal"));
    connect(mnuClear, &QAction::triggered, this, &frmMain::mnuClear_Click);
    connect(mnuCaregiverSetup, &QAction::triggered, this, &frmMain::ShowCaregiverSetup);
    connect(mnuAddEvent2, &QAction::triggered, this, &frmMain::mnuAddEvent_Click);
    connect(mnuJournal, &QAction::triggered, this, &frmMain::GoToDayJournal);

    ConnectCGJournalPanel(JournalPanelOf(this), [this] { return JournalDate(); }, this);
    // The setup dialog switches the alarm timer through this static hook on its class, which
    // forwards to SetAlarmTimerOn.
    frmCaregiverSetup2::switchAlarmTimer = [](bool on) { SetAlarmTimerOn(on); };
}

void frmMain::WireCalendarMenus()
{
    // The Calendar and Journal Edit menus' items that belong to the calendar.
    connect(mnuAddEvent1, &QAction::triggered, this, &frmMain::mnuAddEvent_Click);
    connect(mnuEditCurrentDate, &QAction::triggered, this, [] { EditSelectedDate(); });
    connect(mnuSetFilter, &QAction::triggered, this, [this] { ShowCalendarFilter(this); });
    // Both caregiver-setup items and the shortcut menu's item open the same modal dialog, and the
    // two add-event items share one handler.
    connect(mnuCaregiverSetup2, &QAction::triggered, this, &frmMain::ShowCaregiverSetup);
    connect(mnuCaregiverSetup3, &QAction::triggered, this, &frmMain::ShowCaregiverSetup);
}

void frmMain::SetCGPercentStatus()
{
    SetPanelText(QStringLiteral("Percent"), CGPercentStatusText());
}

void frmMain::LoadCGJournalCombo(const QDate& day)
{
    kv::LoadCGJournalCombo(JournalPanelOf(this), day);
}

// The key arrives by reference. The day is repainted and the key handed back as 0 only when
// CaregiverKeyDown takes it and fills in a stripe. Any other key passes through unchanged.
void frmMain::ctCal_KeyDown(int& key, Qt::KeyboardModifiers)
{
    const QDate day = ctCal->SelectedDate();
    int stripe = 0;
    if (!CaregiverKeyDown(key, day, &stripe)) return;
    PaintCGStripe(day, stripe);
    key = 0;
}

void frmMain::ShowCalendarShortcutMenu(const QPoint& globalPos)
{
    SetShortcutMenuCaptions(mnuOptions[0], mnuOptions[1], mnuOptions[2], mnuJournal, ctCal->SelectedDate());
    mnuShortcuts->popup(globalPos);
}

// ShortcutMenuAssign gets the day and a callback that opens the calendar filter. It writes the
// stripe to paint, and the day is repainted only when it returns true.
void frmMain::mnuOptions_Click(int index)
{
    const QDate day = ctCal->SelectedDate();
    int stripe = 0;
    if (ShortcutMenuAssign(index, day, [this] { ShowCalendarFilter(this); }, &stripe)) PaintCGStripe(day, stripe);
}

// Clearing always repaints the day with stripe 0, whether or not the day had a caregiver.
void frmMain::mnuClear_Click()
{
    const QDate day = ctCal->SelectedDate();
    ShortcutMenuClear(day);
    PaintCGStripe(day, 0);
}

void frmMain::GoToDayJournal()
{
    // FormMessage is set before the switch, so code run by the mode change can tell the journal
    // was asked for from this menu.
    FormMessage = QStringLiteral("FromMnuJournal");
    cmdMode_Click(ModeJournal);
}

void frmMain::ShowCaregiverSetup()
{
    frmCaregiverSetup2 dlg(this);
    RunModal(dlg);
}

void frmMain::mnuAddEvent_Click()
{
    // FormMessage carries the exchange with the events dialog. "NewEvent" goes in and is cleared
    // if it comes back unchanged. "GoToJournal" is cleared and switches to the Journal mode once
    // the dialog has closed.
    FormMessage = QStringLiteral("NewEvent");
    frmEvents dlg(this);
    RunModal(dlg);
    if (FormMessage == QLatin1String("NewEvent")) FormMessage.clear(); // no add-event dialog took it
    if (FormMessage == QLatin1String("GoToJournal")) {
        FormMessage.clear();
        cmdMode_Click(ModeJournal);
    }
}

void frmMain::cmdSchedWiz_Click()
{
    RunScheduleWizard(this, QStringLiteral("0"));
}

} // namespace kv

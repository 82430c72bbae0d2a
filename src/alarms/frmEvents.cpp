/*
 * Shows one day's birthdays, anniversaries, to-dos and events, moves between days, and passes work
 * to the event dialog, the to-do and journal screens and caregiver setup. LoadDayEvents fills
 * three parallel lists at the same index: the visible lines, lstToDoIDs and lstEventIDs.
 * cmdEdit_Click and cmdDelete_Click tell a line's kind from its start and find its record through
 * those lists. Requests travel through shared state. "NewEvent", or AutoNewEvent on an empty day,
 * opens the event dialog once at first activation. "GoToJournal" and "GoToToDo" close this dialog
 * for the caller to act on. The alarm timer stays paused from construction until done releases it.
 */
#include "alarms/frmEvents.h"

#include "alarms/EventRows.h"
#include "alarms/frmAddEvent.h"
#include "calendar/CGColours.h"
#include "calendar/Calendar.h"
#include "calendar/CaregiverBoxes.h"
#include "calendar/DayTexts.h"
#include "calendar/frmCalendarFilter.h"
#include "calendar/frmCaregiverSetup2.h"
#include "core/ToolTips.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "records/RecordRows.h"
#include "widgets/DateField.h"
#include "widgets/DatePopup.h"
#include "widgets/FramePanel.h"
#include "widgets/MonthView.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace kv {

namespace {

const QString Raquo = QStringLiteral("\u00BB");
const QString ToDoPrefix = Raquo + QStringLiteral("ToDo: ");
const QString DonePrefix = Raquo + QStringLiteral("Done: ");
constexpr int PrefixLength = 7;

// Appended to "The item you're trying to edit" or "...delete".
const QString NotHereText = QStringLiteral(
    " is a birthday or an anniversary.  To change it,\n"
    "go to the Address Book and open up the contact that you want to change.");

} // namespace

frmEvents::frmEvents(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEvents"));
    setWindowTitle(QStringLiteral("Daily Events"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    MyFrame1 = new FramePanel(QString(), this);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));

    lblCaption = new QLabel(MyFrame1);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setTextFormat(Qt::PlainText);
    QFont big = lblCaption->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    lblCaption->setFont(big);

    cmdYesterday = new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), QString(), MyFrame1);
    cmdYesterday->setObjectName(QStringLiteral("cmdYesterday"));
    cmdYesterday->setToolTip(QStringLiteral("Previous day"));
    cmdTomorrow = new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QString(), MyFrame1);
    cmdTomorrow->setObjectName(QStringLiteral("cmdTomorrow"));
    cmdTomorrow->setToolTip(QStringLiteral("Next day"));
    dtpCurrentDate = new DateField(MyFrame1);
    dtpCurrentDate->setObjectName(QStringLiteral("dtpCurrentDate"));
    dtpCurrentDate->setDisplayFormat(ShortDateFormat());
    dtpCurrentDate->setCalendarPopup(true);
    StartWeekOnSunday(dtpCurrentDate);
    // Restricts both picking and typing to the calendar's range; StepDay checks the same bounds
    // for the arrows.
    dtpCurrentDate->setDateRange(FirstCalendarDay, LastCalendarDay);
    // A typed date counts once it is complete, not at every key.
    dtpCurrentDate->setKeyboardTracking(false);

    lstEvents = new QListWidget(MyFrame1);
    lstEvents->setObjectName(QStringLiteral("lstEvents"));
    lstEvents->setMinimumSize(TwipsToPixels(3600), TwipsToPixels(1900));

    auto button = [this](const char* name, const QString& caption, const QString& tip) {
        auto* b = new QPushButton(caption, MyFrame1);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        return b;
    };
    cmdJournal = button("cmdJournal", QStringLiteral("Journal"), QStringLiteral("Go to the selected day's journal entry"));
    cmdNew = button("cmdNew", QStringLiteral("Add Event"), QStringLiteral("Add an event to the selected day"));
    cmdEdit = button("cmdEdit", QStringLiteral("Edit Event"), QStringLiteral("Edit the currently selected event"));
    cmdDelete = button("cmdDelete", QStringLiteral("Delete Event"), QStringLiteral("Delete the currently selected event"));
    cmdOK = button("cmdOK", QStringLiteral("OK"), QStringLiteral("Save and Exit"));
    cmdOK->setDefault(true);

    lblCareGiver = new QLabel(MyFrame1);
    lblCareGiver->setObjectName(QStringLiteral("lblCareGiver"));
    lblCareGiver->setTextFormat(Qt::PlainText);
    cboCaregivers = new QComboBox(MyFrame1);
    cboCaregivers->setObjectName(QStringLiteral("cboCaregivers"));
    cmdCaregiverSetup = new QPushButton(QStringLiteral("< Setup"), MyFrame1);
    cmdCaregiverSetup->setObjectName(QStringLiteral("cmdCaregiverSetup"));
    cmdCaregiverSetup->setToolTip(QStringLiteral("Edit caregiver information"));
    auto* cgRow = new QHBoxLayout;
    cgRow->addWidget(cboCaregivers, 1);
    cgRow->addWidget(cmdCaregiverSetup);

    fraSplit = new QWidget(MyFrame1);
    auto* grid = new QGridLayout(fraSplit);
    grid->setContentsMargins(0, 0, 0, 0);
    auto label = [this](const QString& name) {
        auto* l = new QLabel(fraSplit);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setCursor(Qt::PointingHandCursor);
        return l;
    };
    auto* h1 = new QLabel(QStringLiteral("Caregiver"), fraSplit);
    auto* h2 = new QLabel(QStringLiteral("Time with Child(ren)"), fraSplit);
    lblCG1Name = label(QStringLiteral("lblCG1Name"));
    lblCG1Hours = label(QStringLiteral("lblCG1Hours"));
    lblCG1Minutes = label(QStringLiteral("lblCG1Minutes"));
    lblCG2Name = label(QStringLiteral("lblCG2Name"));
    lblCG2Hours = label(QStringLiteral("lblCG2Hours"));
    lblCG2Minutes = label(QStringLiteral("lblCG2Minutes"));
    grid->addWidget(h1, 0, 0);
    grid->addWidget(h2, 0, 1, 1, 2);
    grid->addWidget(lblCG1Name, 1, 0);
    grid->addWidget(lblCG1Hours, 1, 1);
    grid->addWidget(lblCG1Minutes, 1, 2);
    grid->addWidget(lblCG2Name, 2, 0);
    grid->addWidget(lblCG2Hours, 2, 1);
    grid->addWidget(lblCG2Minutes, 2, 2);
    // Hidden until setHeights in PanelOf shows it for a shared day.
    fraSplit->hide();
    // The start of a long caregiver name can still be wider than the screen: the
    // box and the name labels give way rather than push the dialog past it.
    for (QWidget* w : std::initializer_list<QWidget*>{cboCaregivers, lblCG1Name, lblCG2Name}) w->setMinimumWidth(1);

    auto* dayRow = new QHBoxLayout;
    dayRow->addWidget(cmdYesterday);
    dayRow->addWidget(dtpCurrentDate, 1);
    dayRow->addWidget(cmdTomorrow);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdJournal, cmdNew, cmdEdit, cmdDelete}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(lstEvents, 1);
    listRow->addLayout(buttons);
    auto* inner = new QVBoxLayout(MyFrame1);
    inner->addWidget(lblCaption);
    inner->addLayout(dayRow);
    inner->addLayout(listRow, 1);
    inner->addSpacing(6);
    inner->addWidget(lblCareGiver);
    inner->addLayout(cgRow);
    inner->addWidget(fraSplit);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MyFrame1);

    connect(cmdJournal, &QPushButton::clicked, this, &frmEvents::cmdJournal_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmEvents::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmEvents::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmEvents::cmdDelete_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmEvents::cmdOK_Click);
    connect(cmdYesterday, &QPushButton::clicked, this, &frmEvents::cmdYesterday_Click);
    connect(cmdTomorrow, &QPushButton::clicked, this, &frmEvents::cmdTomorrow_Click);
    connect(cmdCaregiverSetup, &QPushButton::clicked, this, &frmEvents::cmdCaregiverSetup_Click);
    // A double-click acts like the Edit button, including its handling of to-do and birthday
    // lines.
    connect(lstEvents, &QListWidget::itemDoubleClicked, this, [this] { cmdEdit_Click(); });
    // With keyboard tracking off, this fires once a typed date is complete, and also for the
    // arrows and the popup; ShowDay blocks it when the code itself sets the date.
    connect(dtpCurrentDate, &QDateEdit::dateChanged, this, [this] { dtpCurrentDate_Change(); });

    // 1.
    ApplyFormBackColors(this);
    if (!ShowToolTips) BlankButtonToolTips(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    // 2.
    timerPause_.Start();
    // 3.
    QWidget* mainWindow = Calendar().window ? Calendar().window : parent;
    if (mainWindow) setWindowIcon(mainWindow->windowIcon());

    // 4. The month view's selected day.
    QDate day = Calendar().ctCal ? Calendar().ctCal->SelectedDate() : QDate();
    if (!day.isValid()) day = Today();
    {
        // Blocking signals keeps the initial date from running dtpCurrentDate_Change, which would
        // move the month view while the dialog is still being built.
        const QSignalBlocker block(dtpCurrentDate);
        dtpCurrentDate->setDate(day);
    }
    lblCaption->setText(LongDate(Day()));
    lblCareGiver->setText(QStringLiteral("Caregiver for ") + ShortDate(Day()) + QStringLiteral(":"));

    // 5.
    FirstActivation = true;
    // The callbacks supply the shown day; open the calendar filter and then pause the timer again;
    // and repaint one day's stripe before reloading everything through Form_Activate.
    DayCaregiverPanel panel = PanelOf();
    ConnectDayCaregiverPanel(
        panel, [this] { return Day(); },
        [this] {
            ShowCalendarFilter(this);
            KeepAlarmTimerOff();
        },
        [this](const QDate& d, int stripeCode) {
            PaintCGStripe(d, stripeCode);
            Form_Activate();
        },
        this);

    // This first load sizes the dialog before centring; Form_Activate loads the day again once the
    // dialog is shown.
    LoadDayEvents();
    ShowCaregiverPanel();
    if (mainWindow) {
        adjustSize();
        CenterFormOn(this, mainWindow);
    }
}

DayCaregiverPanel frmEvents::PanelOf()
{
    DayCaregiverPanel p;
    p.cboCaregivers = cboCaregivers;
    p.lblCG1Name = lblCG1Name;
    p.lblCG1Hours = lblCG1Hours;
    p.lblCG1Minutes = lblCG1Minutes;
    p.lblCG2Name = lblCG2Name;
    p.lblCG2Hours = lblCG2Hours;
    p.lblCG2Minutes = lblCG2Minutes;
    // A shared day grows the dialog so its split shows.
    p.setHeights = [this](int dialogTwips, int) {
        fraSplit->setVisible(dialogTwips > EventsDialogHeight);
        adjustSize();
    };
    return p;
}

QDate frmEvents::Day() const
{
    // The date field is the only record of the shown day; every query and caption reads it here.
    return dtpCurrentDate->date();
}

void frmEvents::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The first activation runs once the dialog is on screen, so an event dialog
    // it opens by itself stands over it.
    if (!activationScheduled_) {
        activationScheduled_ = true;
        QTimer::singleShot(0, this, [this] {
            if (isVisible()) Form_Activate();
        });
    }
}

void frmEvents::Form_Activate()
{
    LoadDayEvents();
    ShowCaregiverPanel();
    // The event dialog opens only when FormMessage is "NewEvent", or when AutoNewEvent is set and
    // the day has no lines. For example, AutoNewEvent with an empty day continues; a day with
    // lines selects the first line and stops.
    if (FormMessage != QLatin1String("NewEvent") && (!AutoNewEvent || lstEvents->count() > 0)) {
        if (lstEvents->count() > 0) lstEvents->setCurrentRow(0);
        ShowCaregiverPanel();
        cmdNew->setFocus();
        return;
    }
    // FirstActivation limits the automatic dialog to one opening. ShowEventDialog calls
    // Form_Activate again afterwards, and that call then skips this block. FormMessage is cleared
    // so the event dialog opens in add mode.
    if (FirstActivation) {
        FirstActivation = false;
        FormMessage.clear();
        ShowEventDialog();
    }
    ShowCaregiverPanel();
    cmdNew->setFocus();
}

void frmEvents::ShowCaregiverPanel()
{
    // The combo is reloaded on every call, so caregivers changed in setup show up.
    LoadCaregiverCombo(cboCaregivers);
    ShowDayCaregiver(PanelOf(), Day());
}

void frmEvents::LoadDayEvents()
{
    const QDate day = Day();
    lstEvents->clear();
    lstToDoIDs.clear();
    lstEventIDs.clear();
    // A line shows the start of a long name; its kind is told by its start, and
    // Edit and Delete find its row through the hidden lists.
    auto add = [this](const QString& line, const QString& toDoID, const QString& eventID) {
        lstEvents->addItem(ShownLine(line));
        lstToDoIDs << toDoID;
        lstEventIDs << eventID;
    };
    // Lines without a to-do or event record carry these markers in the hidden lists.
    const QString noToDo = QString::fromLatin1(NoToDo);
    const QString noEvent = QString::fromLatin1(NoEvent);

    // A yearly date of 29 February shows on 28 February in a common year, as on the month.
    const int otherDay = (day.month() == 2 && day.day() == 28 && !QDate::isLeapYear(day.year())) ? 29 : day.day();
    auto yearly = [&](const QString& view, const QString& monthPart, const QString& dayPart, const QString& what) {
        // The view and column names come only from the fixed literals below; the month and days
        // are bound as values.
        QSqlQuery q = PopRS(QStringLiteral("SELECT firstname, lastname FROM %1 WHERE %2 = ? AND %3 IN (?, ?) ORDER BY ID")
                                .arg(view, monthPart, dayPart),
                            {day.month(), day.day(), otherDay});
        while (q.next())
            add(Raquo + what + q.value(0).toString() + QStringLiteral(" ") + q.value(1).toString(), noToDo, noEvent);
    };
    auto toDos = [&](bool completed) {
        // Any non-zero completed value counts as done.
        QSqlQuery q = PopRS(QStringLiteral("SELECT ID, Name FROM tblToDoList WHERE %1 AND duedate = ? ORDER BY ID")
                                .arg(completed ? QStringLiteral("completed <> 0") : QStringLiteral("completed = 0")),
                            {DbDate(day)});
        while (q.next()) add((completed ? DonePrefix : ToDoPrefix) + q.value(1).toString(), q.value(0).toString(), noEvent);
    };

    // Lines go in this order: birthdays, anniversaries, open to-dos, done to-dos, then events.
    // Each of the first four depends on a calendar filter.
    if (CalFilterOn(BirthdaysFilter))
        yearly(QStringLiteral("qryBDLookup"), QStringLiteral("BDMonthPart"), QStringLiteral("BDDayPart"),
               QStringLiteral("Birthday: "));
    if (CalFilterOn(AnniversariesFilter))
        yearly(QStringLiteral("qryAVLookup"), QStringLiteral("AVMonthPart"), QStringLiteral("AVDayPart"),
               QStringLiteral("Anniversary: "));
    if (CalFilterOn(IncompleteToDoFilter)) toDos(false);
    if (CalFilterOn(CompletedToDoFilter)) toDos(true);
    // Events whatever the month view's public and private filters say.
    QSqlQuery q = PopRS(QStringLiteral("SELECT EventID, EventName FROM tblEvents WHERE eventdate = ? ORDER BY rowid"),
                        {DbDate(day)});
    while (q.next()) add(EventNameToShow(q.value(1).toString()), noToDo, q.value(0).toString());
}

void frmEvents::ShowEventDialog()
{
    // frmAddEvent reads FormMessage in its constructor, so callers set it before this call. The
    // reload afterwards shows any change that was saved.
    frmAddEvent dlg(Day(), this);
    RunModal(dlg);
    Form_Activate();
}

void frmEvents::cmdNew_Click()
{
    if (!CommitDateFields(this)) return;
    // An empty FormMessage opens the event dialog in add mode.
    FormMessage.clear();
    ShowEventDialog();
}

void frmEvents::cmdEdit_Click()
{
    const int row = lstEvents->currentRow();
    // With no line selected, nothing happens.
    if (row < 0 || row >= lstEvents->count()) return;
    const QString line = lstEvents->item(row)->text();
    // The dialog closes with FormRequest "GoToToDo" and the line's to-do ID in PendingToDoID, for
    // the caller to open that item.
    if (line.startsWith(ToDoPrefix) || line.startsWith(DonePrefix)) {
        FormRequest = QStringLiteral("GoToToDo");
        PendingToDoEdit = QStringLiteral("Edit");
        PendingToDoID = lstToDoIDs.value(row);
        accept();
        return;
    }
    // Any other line starting with "»" is a birthday or anniversary, which cannot be edited here.
    if (line.startsWith(Raquo)) {
        prompter().message(QString(), QStringLiteral("The item you're trying to edit") + NotHereText);
        return;
    }
    // An event line puts its EventID in FormMessage, so the event dialog opens in edit mode.
    FormMessage = lstEventIDs.value(row);
    ShowEventDialog();
}

void frmEvents::cmdDelete_Click()
{
    const int row = lstEvents->currentRow();
    if (row < 0 || row >= lstEvents->count()) return;
    const QString line = lstEvents->item(row)->text();
    const QString title = QStringLiteral("Delete record");
    if (line.startsWith(ToDoPrefix) || line.startsWith(DonePrefix)) {
        const QString question = QStringLiteral("Are you sure that you want to delete the To Do item \"") +
                                 line.mid(PrefixLength) + QStringLiteral("\" ?");
        if (prompter().message(title, question, MsgButtons::YesNo, MsgIcon::Information) != MsgAnswer::Yes) return;
        bool ok = false;
        // A non-numeric ID deletes nothing; the list is still reloaded below.
        const qint64 id = lstToDoIDs.value(row).toLongLong(&ok);
        if (ok) DeleteToDoByID(id);
    } else if (line.startsWith(Raquo)) {
        prompter().message(QString(), QStringLiteral("The item you're trying to delete") + NotHereText);
        return;
    } else {
        const QString question = QStringLiteral("Are you sure that you want to delete \"") + line + QStringLiteral("\" ?");
        if (prompter().message(title, question, MsgButtons::YesNo, MsgIcon::Information) != MsgAnswer::Yes) return;
        DeleteEventByID(lstEventIDs.value(row));
    }
    // After any deletion the day is reloaded and the month repainted, even when the write failed.
    LoadDayEvents();
    SetCalendarMonth(ShownMonth, ShownYear);
}

void frmEvents::ShowDay(const QDate& day)
{
    // The caller reloads the day itself, so the change signal is blocked to avoid a second load
    // through dtpCurrentDate_Change.
    const QSignalBlocker block(dtpCurrentDate);
    dtpCurrentDate->setDate(day);
    lblCaption->setText(LongDate(Day()));
    lblCareGiver->setText(QStringLiteral("Caregiver for ") + ShortDate(Day()) + QStringLiteral(":"));
}

void frmEvents::StepDay(int days)
{
    if (!CommitDateFields(this)) return;
    const QDate day = Day().addDays(days);
    // A step outside the calendar's range does nothing: at LastCalendarDay the next-day arrow has
    // no effect.
    if (day < FirstCalendarDay || day > LastCalendarDay) return;
    ShowDay(day);
    LoadDayEvents();
    ShowCaregiverPanel();
    // The month view follows; it shows the neighbouring month itself when the day leaves its month.
    if (MonthView* cal = Calendar().ctCal) cal->SetSelectedDate(day);
}

void frmEvents::cmdYesterday_Click()
{
    StepDay(-1);
}

void frmEvents::cmdTomorrow_Click()
{
    StepDay(1);
}

void frmEvents::dtpCurrentDate_Change()
{
    const QDate day = Day();
    LoadDayEvents();
    ShowCaregiverPanel();
    if (MonthView* cal = Calendar().ctCal) {
        // A day already in the month view's grid, neighbouring-month days included, is only
        // selected. Otherwise the shown month changes and is repainted, the day is selected, and
        // the month pickers are moved without signals.
        if (day >= cal->FirstShownDate() && day <= cal->LastShownDate()) {
            cal->SetSelectedDate(day);
        } else {
            ShownMonth = day.month();
            ShownYear = day.year();
            SetCalendarMonth(ShownMonth, ShownYear);
            cal->SetSelectedDate(day);
            MovePickersQuietly(ShownMonth, ShownYear);
        }
    }
    // Updates the captions; setting the date again is a no-op with signals blocked.
    ShowDay(day);
}

void frmEvents::cmdCaregiverSetup_Click()
{
    {
        // The scope destroys the setup dialog before the timer is paused again and the panel
        // reloads.
        frmCaregiverSetup2 dlg(this);
        RunModal(dlg);
    }
    KeepAlarmTimerOff();
    Form_Activate();
}

void frmEvents::KeepAlarmTimerOff()
{
    // A dialog opened over this one switches the timer on when it closes; no
    // reminder opens over the daily events dialog, so it goes off again.
    timerPause_.Renew();
}

void frmEvents::cmdJournal_Click()
{
    if (!CommitDateFields(this)) return;
    // The caller reads "GoToJournal" in FormMessage after the dialog closes.
    FormMessage = QStringLiteral("GoToJournal");
    accept();
}

void frmEvents::cmdOK_Click()
{
    accept();
}

void frmEvents::done(int result)
{
    // accept and reject both end in done, so the timer pause is released on every way of closing.
    timerPause_.Release();
    QDialog::done(result);
}

} // namespace kv

/*
 * Two dialogs for alarms that stand alone (rows with alarmonly set). frmShowAlarms lists them in a
 * grid, deletes the selected one after a question and opens frmSetAlarm to add one. frmSetAlarm
 * proposes a moment fifteen minutes on, refuses a past moment and saves a new event row with the
 * alarm flags set, trimmed to the minute. Every open list registers itself in a static list of
 * guarded pointers, so RefreshOpenLists, called by the main window after each answered event
 * reminder, reloads all of them; a list also reloads whenever it becomes active again, keeping its
 * selected EventID.
 */
#include "alarms/frmShowAlarms.h"

#include "alarms/EventRows.h"
#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "widgets/DateField.h"
#include "widgets/DatePopup.h"
#include "widgets/FramePanel.h"
#include "widgets/Grid.h"
#include "widgets/SmallIcons.h"

#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace kv {

namespace {

// A function-local static; the QPointer entries turn null when a list is destroyed, and the
// destructor also removes its own entry.
QList<QPointer<frmShowAlarms>>& OpenLists()
{
    static QList<QPointer<frmShowAlarms>> lists;
    return lists;
}

// The main window when Calendar() has one, otherwise the given parent; used for the window icon
// and for centring.
QWidget* MainWindowOr(QWidget* parent)
{
    return Calendar().window ? Calendar().window : parent;
}

QString DateTimeText(const QDateTime& dt)
{
    // An invalid or empty stored moment shows as an empty cell rather than a date.
    if (!dt.isValid()) return QString();
    return ShortDate(dt.date()) + QLatin1Char(' ') + LongTime(dt.time());
}

} // namespace

// --- the alarm list -------------------------------------------------------------

frmShowAlarms::frmShowAlarms(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmShowAlarms"));
    setWindowTitle(QStringLiteral("Kestrava Alarms"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    MyFrame1 = new FramePanel(QStringLiteral("Alarm List"), this, FramePanel::Banded);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    grdAlarms = new Grid(MyFrame1);
    grdAlarms->setObjectName(QStringLiteral("grdAlarms"));
    grdAlarms->setMinimumSize(TwipsToPixels(6600), TwipsToPixels(3000));

    cmdAddAlarm = new QPushButton(QStringLiteral("Set New Alarm"), MyFrame1);
    cmdAddAlarm->setObjectName(QStringLiteral("cmdAddAlarm"));
    cmdAddAlarm->setToolTip(QStringLiteral("Set a new alarm"));
    cmdDeleteAlarm = new QPushButton(QStringLiteral("Delete Alarm"), MyFrame1);
    cmdDeleteAlarm->setObjectName(QStringLiteral("cmdDeleteAlarm"));
    cmdDeleteAlarm->setToolTip(QStringLiteral("Delete the selected alarm"));
    cmdOK = new QPushButton(QStringLiteral("OK"), MyFrame1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Close this window"));
    // OK is the default button, so Return closes the list.
    cmdOK->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAddAlarm);
    buttons->addWidget(cmdDeleteAlarm);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    MyFrame1->Body()->setSpacing(6);
    MyFrame1->Body()->addWidget(grdAlarms, 1);
    MyFrame1->Body()->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MyFrame1);

    connect(cmdAddAlarm, &QPushButton::clicked, this, &frmShowAlarms::cmdAddAlarm_Click);
    connect(cmdDeleteAlarm, &QPushButton::clicked, this, &frmShowAlarms::cmdDeleteAlarm_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmShowAlarms::cmdOK_Click);

    QWidget* mainWindow = MainWindowOr(parent);
    if (mainWindow) setWindowIcon(mainWindow->windowIcon());
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    ApplyFormBackColors(this);

    grdAlarms->SetRedraw(false);
    grdAlarms->SetSelectionColours(palette().color(QPalette::Highlight), palette().color(QPalette::HighlightedText));
    // The EventID column carries each row's key, read back when restoring the selection and when
    // deleting.
    grdAlarms->AddColumn(QStringLiteral("EventID"), QStringLiteral("EventID"), 0, false, true);
    grdAlarms->AddColumn(QStringLiteral("DateTime"), QStringLiteral("Date/Time"));
    grdAlarms->AddColumn(QStringLiteral("Message"), QStringLiteral("Message"));
    grdAlarms->SetImageList(SmallIcons());
    grdAlarms->horizontalHeader()->setStretchLastSection(true);
    grdAlarms->SetRedraw(true);

    // Registered before the first load, so a reminder answered while the dialog is open refreshes
    // it.
    OpenLists() << this;
    LoadAlarmList();
    adjustSize();
    // After adjustSize, so the viewport already has its real width.
    SizeColumns();
    if (mainWindow) CenterFormOn(this, mainWindow);
}

frmShowAlarms::~frmShowAlarms()
{
    OpenLists().removeAll(this);
}

void frmShowAlarms::RefreshOpenLists()
{
    for (const QPointer<frmShowAlarms>& l : OpenLists())
        if (l) l->LoadAlarmList();
}

void frmShowAlarms::SizeColumns()
{
    const int w = grdAlarms->viewport()->width();
    // Shares of the viewport width, e.g. 600 pixels gives 270 and 318; the last section also
    // stretches to fill.
    grdAlarms->SetColumnWidthByKey(QStringLiteral("DateTime"), w * 45 / 100);
    grdAlarms->SetColumnWidthByKey(QStringLiteral("Message"), w * 53 / 100);
}

void frmShowAlarms::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    SizeColumns();
}

void frmShowAlarms::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // Active again (a dialog or a reminder over it closed): the list reloads.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) LoadAlarmList();
}

void frmShowAlarms::LoadAlarmList()
{
    // The selected EventID is remembered by value, since ClearRows drops the selection with the
    // rows.
    const QString selected = grdAlarms->SelectedRow() >= 0
                                 ? grdAlarms->Cell(grdAlarms->SelectedRow(), QStringLiteral("EventID"))
                                 : QString();
    grdAlarms->ClearRows();
    // The list shows, and the delete question names, the start of a message only.
    QSqlQuery q = PopRS(QStringLiteral("SELECT EventID, AlarmDateTime, ") + ShownStartSql(QStringLiteral("EventName")) +
                        QStringLiteral(" FROM tblEvents WHERE alarmonly <> 0 ORDER BY rowid"));
    // Rows come in rowid order, that is, the order in which they were stored.
    while (q.next()) {
        const int row = grdAlarms->AddRow();
        grdAlarms->SetCell(row, QStringLiteral("EventID"), q.value(0).toString());
        grdAlarms->SetCell(row, QStringLiteral("DateTime"), DateTimeText(DateTimeFromDb(q.value(1))));
        grdAlarms->SetCell(row, QStringLiteral("Message"), q.value(2).toString());
        // Reselects the same alarm; when it is gone (just deleted or dismissed) no row stays
        // selected.
        if (!selected.isEmpty() && q.value(0).toString() == selected) grdAlarms->SelectRowAt(row);
    }
}

void frmShowAlarms::cmdAddAlarm_Click()
{
    frmSetAlarm dlg(this);
    RunModal(dlg);
    // Reloads whether the new alarm was set or cancelled.
    LoadAlarmList();
}

void frmShowAlarms::cmdDeleteAlarm_Click()
{
    // An empty grid is checked first, so the selection check below only runs when rows exist.
    if (grdAlarms->rowCount() == 0) {
        prompter().message(QString(), QStringLiteral("There are no alarms to delete."), MsgButtons::Ok);
        return;
    }
    const int row = grdAlarms->SelectedRow();
    if (row < 0) {
        prompter().message(QString(), QStringLiteral("Select an alarm to delete."));
        return;
    }
    const QString id = grdAlarms->Cell(row, QStringLiteral("EventID"));
    const QString message = grdAlarms->Cell(row, QStringLiteral("Message"));
    QString question;
    // "-" is the stored message of an untitled alarm, which the question names by its moment
    // instead.
    if (message == QLatin1String("-")) {
        // The date and the time as the Date/Time cell shows them, taken from the
        // stored moment: a short date may itself hold blanks ("2026. 12. 21.").
        QSqlQuery q = PopRS(QStringLiteral("SELECT AlarmDateTime FROM tblEvents WHERE EventID = ?"), {id});
        // A row missing by now gives an invalid moment and blank date and time in the question.
        const QDateTime when = q.next() ? DateTimeFromDb(q.value(0)) : QDateTime();
        const QString date = when.isValid() ? ShortDate(when.date()) : QString();
        const QString time = when.isValid() ? LongTime(when.time()) : QString();
        question = QStringLiteral("Are you sure you want to delete the (untitled) alarm set to go off on ") + date +
                   QStringLiteral(" at ") + time + QStringLiteral("?");
    } else {
        // The cell already holds the shortened start of the message; ShownStart is applied to it
        // again.
        question = QStringLiteral("Are you sure you want to delete the alarm called \"") + ShownStart(message) +
                   QStringLiteral("\"?");
    }
    if (prompter().message(QStringLiteral("Delete Alarm?"), question, MsgButtons::YesNo, MsgIcon::Question) !=
        MsgAnswer::Yes)
        return;
    // Deleted by EventID, then the grid reloads and no row stays selected.
    DeleteEventByID(id);
    LoadAlarmList();
}

void frmShowAlarms::cmdOK_Click()
{
    accept();
}

// --- the set-alarm dialog -------------------------------------------------------

frmSetAlarm::frmSetAlarm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSetAlarm"));
    setWindowTitle(QStringLiteral("Kestrava Alarms"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    MyFrame1 = new FramePanel(QStringLiteral("Set New Alarm"), this, FramePanel::Banded);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    dtpAlarmDate = new DateField(MyFrame1);
    dtpAlarmDate->setObjectName(QStringLiteral("dtpAlarmDate"));
    // The same short-date form the grid's Date/Time cells use.
    dtpAlarmDate->setDisplayFormat(ShortDateFormat());
    dtpAlarmDate->setCalendarPopup(true);
    StartWeekOnSunday(dtpAlarmDate);
    dtpAlarmTime = new TimeField(MyFrame1);
    dtpAlarmTime->setObjectName(QStringLiteral("dtpAlarmTime"));
    QString timeForm = QLocale().timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    // Strips the time-zone part with its leading blanks, e.g. "HH:mm:ss t" becomes "HH:mm:ss".
    timeForm.remove(zone);
    dtpAlarmTime->setDisplayFormat(timeForm.trimmed());
    txtAlarmMessage = new QPlainTextEdit(MyFrame1);
    txtAlarmMessage->setObjectName(QStringLiteral("txtAlarmMessage"));
    // Tab moves to the next field instead of typing a tab into the message.
    txtAlarmMessage->setTabChangesFocus(true);
    txtAlarmMessage->setMinimumSize(TwipsToPixels(4200), TwipsToPixels(1200));

    cmdSet = new QPushButton(QStringLiteral("Set It!"), MyFrame1);
    cmdSet->setObjectName(QStringLiteral("cmdSet"));
    cmdSet->setToolTip(QStringLiteral("Save and exit"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), MyFrame1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Exit without saving"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Alarm Date:"), MyFrame1), 0, 0);
    fields->addWidget(dtpAlarmDate, 1, 0);
    fields->addWidget(new QLabel(QStringLiteral("Alarm Time:"), MyFrame1), 0, 1);
    fields->addWidget(dtpAlarmTime, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSet);
    buttons->addWidget(cmdCancel);
    buttons->addStretch(1);
    QVBoxLayout* body = MyFrame1->Body();
    body->setSpacing(6);
    body->addLayout(fields);
    body->addWidget(new QLabel(QStringLiteral("Message:"), MyFrame1));
    body->addWidget(txtAlarmMessage, 1);
    body->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MyFrame1);

    connect(cmdSet, &QPushButton::clicked, this, &frmSetAlarm::cmdSet_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSetAlarm::cmdCancel_Click);

    QWidget* mainWindow = MainWindowOr(parent);
    if (mainWindow) setWindowIcon(mainWindow->windowIcon());
    ApplyFormBackColors(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());

    // Fifteen minutes on; past midnight that is tomorrow.
    const QDateTime later = Now().addSecs(15 * 60);
    dtpAlarmDate->setDate(later.date());
    // Milliseconds dropped; e.g. at 23:50:10 the proposal is 00:05:10 on the next day.
    dtpAlarmTime->setTime(QTime(later.time().hour(), later.time().minute(), later.time().second()));

    adjustSize();
    if (mainWindow) CenterFormOn(this, mainWindow);
    txtAlarmMessage->setFocus();
}

void frmSetAlarm::cmdSet_Click()
{
    // Date fields that fail to commit keep the dialog open with nothing saved.
    if (!CommitDateFields(this)) return;
    // DataChanged is raised once the fields commit, before the past check.
    DataChanged = true;
    const QDateTime moment(dtpAlarmDate->date(), dtpAlarmTime->time());
    // A moment equal to now also counts as past.
    if (moment <= Now()) {
        prompter().message(QString(), QStringLiteral("Sorry, but you can't set an alarm in the past."));
        return;
    }
    EventRow row;
    // The new EventID is made from the current time.
    row.EventID = TimeStampEventID(Now());
    // The text box holds LF line breaks; the stored form marks each one.
    row.EventName = AlarmMessageToStore(txtAlarmMessage->toPlainText());
    // Hours and minutes: an alarm set for 10:31:40 is due from 10:31:00.
    row.AlarmDateTime = QDateTime(moment.date(), QTime(moment.time().hour(), moment.time().minute()));
    row.AlarmYN = true;
    row.alarmonly = true;
    // An empty result means the row was not saved, so the dialog stays open.
    if (SaveEventRow(row).isEmpty()) return;
    // The beep confirms the alarm was saved before the dialog closes.
    QApplication::beep();
    accept();
}

void frmSetAlarm::cmdCancel_Click()
{
    reject();
}

} // namespace kv

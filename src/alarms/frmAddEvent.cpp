/*
 * Builds the event dialog, fills it with new-event defaults or with the row named by FormMessage,
 * checks what was typed and saves it through SaveEventRow. The constructor lays out the widgets
 * and switches the alarm timer off. It then picks add or edit mode from the shared FormMessage; in
 * edit mode LoadEditedEvent reads the row and records EditedEventID. ShowAlarmPanel sets default
 * alarm values each time it shows the panel. cmdSave_Click commits the date fields and runs
 * CheckInput. It then builds an EventRow with a fresh timestamp identifier and replaces the edited
 * row in one write, repaints the month and closes.
 */
#include "alarms/frmAddEvent.h"

#include "alarms/EventRows.h"
#include "calendar/Calendar.h"
#include "core/StoredValues.h"
#include "core/ToolTips.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "widgets/DateField.h"
#include "widgets/DatePopup.h"
#include "widgets/FramePanel.h"
#include "widgets/MonthView.h"
#include "widgets/TypingLimit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace kv {

namespace {

constexpr int DescriptionLength = 50;

QString TimeFieldFormat()
{
    // The long-time form without a zone.
    QString f = QLocale().timeFormat(QLocale::LongFormat);
    // Removes each run of zone letters "t" together with the whitespace before it; "h:mm:ss AP t"
    // becomes "h:mm:ss AP".
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    f.remove(zone);
    return f.trimmed();
}

QTime WholeSeconds(const QTime& t)
{
    // Drops milliseconds, so stored alarm times and the defaults taken from Now() are whole
    // seconds.
    return QTime(t.hour(), t.minute(), t.second());
}

// A plain OK box with no title and no icon; every refusal in CheckInput goes through it.
void Refuse(const QString& text)
{
    prompter().message(QString(), text, MsgButtons::Ok, MsgIcon::None);
}

} // namespace

frmAddEvent::frmAddEvent(const QDate& day, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAddEvent"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    MyFrame1 = new FramePanel(QStringLiteral("Event Details"), this, FramePanel::Banded);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));

    auto* lblDescription = new QLabel(QStringLiteral("Event Description:"), MyFrame1);
    txtEventDescription = new QLineEdit(MyFrame1);
    txtEventDescription->setObjectName(QStringLiteral("txtEventDescription"));
    // Caps typing at DescriptionLength (50) characters; this does not cap the stored length, which
    // CheckInput checks after "&" doubling.
    LimitLength(txtEventDescription, DescriptionLength);
    txtEventDescription->setMinimumWidth(TwipsToPixels(3900));
    lblDescription->setBuddy(txtEventDescription);

    optPublic = new QRadioButton(QStringLiteral("Public Event"), MyFrame1);
    optPublic->setObjectName(QStringLiteral("optPublic"));
    optPrivate = new QRadioButton(QStringLiteral("Private Event"), MyFrame1);
    optPrivate->setObjectName(QStringLiteral("optPrivate"));

    auto* lblEventDate = new QLabel(QStringLiteral("Event Date:"), MyFrame1);
    dtpEventDate = new DateField(MyFrame1);
    dtpEventDate->setObjectName(QStringLiteral("dtpEventDate"));
    dtpEventDate->setDisplayFormat(ShortDateFormat());
    dtpEventDate->setCalendarPopup(true);
    StartWeekOnSunday(dtpEventDate);

    chkAlarm = new QCheckBox(QStringLiteral("Reminder"), MyFrame1);
    chkAlarm->setObjectName(QStringLiteral("chkAlarm"));

    frameAlarm = new FramePanel(QStringLiteral(" Alarm "), MyFrame1, FramePanel::Banded);
    frameAlarm->setObjectName(QStringLiteral("frameAlarm"));
    dtpAlarmDate = new DateField(frameAlarm);
    dtpAlarmDate->setObjectName(QStringLiteral("dtpAlarmDate"));
    dtpAlarmDate->setDisplayFormat(ShortDateFormat());
    dtpAlarmDate->setCalendarPopup(true);
    StartWeekOnSunday(dtpAlarmDate);
    dtpAlarmTime = new TimeField(frameAlarm);
    dtpAlarmTime->setObjectName(QStringLiteral("dtpAlarmTime"));
    dtpAlarmTime->setDisplayFormat(TimeFieldFormat());
    auto* alarmGrid = new QGridLayout;
    alarmGrid->addWidget(new QLabel(QStringLiteral("Date:"), frameAlarm), 0, 0);
    alarmGrid->addWidget(dtpAlarmDate, 0, 1);
    alarmGrid->addWidget(new QLabel(QStringLiteral("Time:"), frameAlarm), 1, 0);
    alarmGrid->addWidget(dtpAlarmTime, 1, 1);
    alarmGrid->setColumnStretch(1, 1);
    frameAlarm->Body()->addLayout(alarmGrid);

    cmdSave = new QPushButton(QStringLiteral("Save"), MyFrame1);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setToolTip(QStringLiteral("Save and exit"));
    cmdSave->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), MyFrame1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Exit without saving"));

    auto* kind = new QHBoxLayout;
    kind->addWidget(optPublic);
    kind->addWidget(optPrivate);
    kind->addStretch(1);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(dtpEventDate);
    dateRow->addSpacing(12);
    dateRow->addWidget(chkAlarm);
    dateRow->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    buttons->addStretch(1);

    QVBoxLayout* body = MyFrame1->Body();
    body->setSpacing(4);
    body->addWidget(lblDescription);
    body->addWidget(txtEventDescription);
    body->addLayout(kind);
    body->addWidget(lblEventDate);
    body->addLayout(dateRow);
    body->addWidget(frameAlarm);
    body->addSpacing(6);
    body->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MyFrame1);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdSave, &QPushButton::clicked, this, &frmAddEvent::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddEvent::cmdCancel_Click);
    // clicked fires only on user clicks, not on setChecked, so the constructor and LoadEditedEvent
    // call ShowAlarmPanel themselves after each setChecked.
    connect(chkAlarm, &QCheckBox::clicked, this, [this](bool on) { ShowAlarmPanel(on); });

    // 1. Button colours and tool tips.
    ApplyFormBackColors(this);
    if (!ShowToolTips) BlankButtonToolTips(this);
    // 2. No reminder opens over this dialog; the daily events dialog under it
    //    switches the timer on again when it closes.
    SetAlarmTimerOn(false);
    // 3. Colours, icon.
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    frameAlarm->SetBodyColour(FramePanel::DefaultBodyColour());
    // The main window is preferred, then parent. When both are null the dialog gets no icon and is
    // not centred.
    QWidget* mainWindow = Calendar().window ? Calendar().window : parent;
    if (mainWindow) setWindowIcon(mainWindow->windowIcon());

    // FormMessage is shared state that the caller sets before constructing the dialog: empty for a
    // new event, an EventID to edit.
    if (FormMessage.isEmpty()) {
        // 4. A new event on the daily events dialog's day.
        IsEditing = false;
        setWindowTitle(QStringLiteral(" Add Event"));
        optPublic->setChecked(true);
        // An invalid day falls back to today.
        dtpEventDate->setDate(day.isValid() ? day : Today());
        chkAlarm->setChecked(false);
        // Passing false only hides the panel; no alarm defaults are set.
        ShowAlarmPanel(false);
    } else {
        // 5. The event FormMessage names, on the month view's selected day.
        IsEditing = true;
        setWindowTitle(QStringLiteral(" Edit Event"));
        // The row's own eventdate is not read. The date field shows the month view's selected day
        // (or day, or today), and saving stores that date.
        QDate selected = Calendar().ctCal ? Calendar().ctCal->SelectedDate() : QDate();
        if (!selected.isValid()) selected = day.isValid() ? day : Today();
        dtpEventDate->setDate(selected);
        // This must come after the event date is set, because ShowAlarmPanel(true) inside it
        // compares the alarm defaults with dtpEventDate.
        LoadEditedEvent(FormMessage);
    }

    adjustSize();
    if (mainWindow) CenterFormOn(this, mainWindow);
}

void frmAddEvent::LoadEditedEvent(const QString& eventID)
{
    QSqlQuery q = PopRS(QStringLiteral("SELECT EventName, EventID, AlarmYN, AlarmDateTime, publicevent "
                                       "FROM tblEvents WHERE EventID = ?"),
                        {eventID});
    // When no row is found, the defaults are shown. IsEditing stays true but EditedEventID stays
    // empty, so saving passes an empty replacesID and only inserts a new row.
    if (!q.next()) {
        prompter().message(QString(), QStringLiteral("Error 1126 - Contact Quorvale Tech Support."));
        chkAlarm->setChecked(false);
        ShowAlarmPanel(false);
        optPublic->setChecked(true);
        return;
    }
    // Imported names, and switch events of long caregiver names, may be longer
    // than anyone can type here.
    SetLoadedText(txtEventDescription, EventNameToShow(q.value(0).toString()));
    // Selecting the whole name lets the first key typed replace it.
    txtEventDescription->selectAll();
    EditedEventID = q.value(1).toString();
    if (BoolFromDb(q.value(2))) {
        chkAlarm->setChecked(true);
        ShowAlarmPanel(true);
        // ShowAlarmPanel(true) has already set defaults. The stored time replaces them only when
        // AlarmDateTime reads as valid, so a NULL time keeps the defaults.
        const QDateTime alarm = DateTimeFromDb(q.value(3));
        if (alarm.isValid()) {
            dtpAlarmDate->setDate(alarm.date());
            dtpAlarmTime->setTime(alarm.time());
        }
    } else {
        chkAlarm->setChecked(false);
        ShowAlarmPanel(false);
    }
    (BoolFromDb(q.value(4)) ? optPublic : optPrivate)->setChecked(true);
}

void frmAddEvent::ShowAlarmPanel(bool show)
{
    frameAlarm->setVisible(show);
    if (show) {
        const QDateTime now = Now();
        // For an event today or earlier, the alarm is set one hour from now: at 23:30 it becomes
        // tomorrow at 00:30. For a later event, it is set on the event's day at the current time
        // of day.
        if (dtpEventDate->date() <= now.date()) {
            // One hour on; past midnight that is tomorrow, not a time already gone today.
            const QDateTime later = now.addSecs(3600);
            dtpAlarmDate->setDate(later.date());
            dtpAlarmTime->setTime(WholeSeconds(later.time()));
        } else {
            dtpAlarmDate->setDate(dtpEventDate->date());
            dtpAlarmTime->setTime(WholeSeconds(now.time()));
        }
    }
    // The outer layout has a fixed size constraint, so the dialog is resized each time the panel
    // appears or hides.
    adjustSize();
}

bool frmAddEvent::CheckInput()
{
    const QString typed = txtEventDescription->text();
    // A name of spaces only is refused, and the field is cleared.
    if (typed.trimmed().isEmpty()) {
        Refuse(QStringLiteral("Event must have a description (name)."));
        txtEventDescription->clear();
        txtEventDescription->setFocus();
        return false;
    }
    // A name loaded long may be typed over with "&"s, each stored twice.
    if (const qsizetype stored = EventNameToStore(typed).size(); stored > LongestOf(ValueForm::EventNameText)) {
        // Both counts are written with English digit grouping, whatever the system locale is.
        const QLocale english(QLocale::English);
        Refuse(QStringLiteral("This description is too long to keep: Kestrava stores each \"&\" in it twice, which "
                              "makes it %1 characters long, and an event's name holds at most %2.  Please shorten "
                              "it.")
                   .arg(english.toString(stored), english.toString(LongestOf(ValueForm::EventNameText))));
        txtEventDescription->setFocus();
        return false;
    }
    if (StartsWithRaquo(typed)) {
        Refuse(QStringLiteral("Sorry.  You can't start an event name with \"\u00BB\", \"\u00BB\", or \"\u00BB\"."));
        txtEventDescription->clear();
        txtEventDescription->setFocus();
        return false;
    }
    // The alarm fields are checked only when Reminder is ticked; the values in a hidden panel are
    // ignored and are not saved.
    if (chkAlarm->isChecked()) {
        if (!dtpAlarmDate->date().isValid()) {
            Refuse(QStringLiteral("Alarm Date is not a valid date."));
            dtpAlarmDate->setFocus();
            return false;
        }
        if (!dtpAlarmTime->time().isValid()) {
            Refuse(QStringLiteral("Alarm Time is not a valid time."));
            dtpAlarmTime->setFocus();
            return false;
        }
        const QString past = QStringLiteral(
            "Alarm must be set for a future time (it can't be set for right now or in the past.)");
        const QDateTime now = Now();
        if (dtpAlarmDate->date() < now.date()) {
            Refuse(past);
            dtpAlarmDate->setFocus();
            return false;
        }
        // On today's date the time must be strictly later than now: with now at 14:00:00.500, an
        // alarm at 14:00:00 is refused. This branch moves no focus.
        if (dtpAlarmDate->date() == now.date() && dtpAlarmTime->time() <= now.time()) {
            Refuse(past);
            return false;
        }
    }
    // The event date is checked last, after every alarm check.
    if (!dtpEventDate->date().isValid()) {
        Refuse(QStringLiteral("Event Date is not a valid date."));
        dtpEventDate->setFocus();
        return false;
    }
    return true;
}

void frmAddEvent::cmdSave_Click()
{
    // Commits any half-typed date first; if that fails, nothing is checked or saved.
    if (!CommitDateFields(this)) return;
    if (!CheckInput()) return;

    EventRow row;
    // Every save gets a new identifier, an edit included, so an edited event comes back under a
    // fresh timestamp identifier.
    row.EventID = TimeStampEventID(Now());
    row.EventName = EventNameToStore(txtEventDescription->text());
    row.eventdate = dtpEventDate->date();
    row.AlarmYN = chkAlarm->isChecked();
    // Without a reminder, AlarmDateTime stays invalid and is stored as NULL.
    if (row.AlarmYN) row.AlarmDateTime = QDateTime(dtpAlarmDate->date(), WholeSeconds(dtpAlarmTime->time()));
    // This dialog writes only day events, never free alarms.
    row.alarmonly = false;
    row.publicevent = optPublic->isChecked();
    // The old row goes and the new one comes in one write; a failure keeps both
    // the old row and the dialog open with what was typed.
    if (SaveEventRow(row, IsEditing ? EditedEventID : QString()).isEmpty()) return;

    // Repaints the month that ShownMonth and ShownYear name, so the saved event appears there.
    SetCalendarMonth(ShownMonth, ShownYear);
    accept();
}

void frmAddEvent::cmdCancel_Click()
{
    // Closes without writing anything.
    reject();
}

} // namespace kv

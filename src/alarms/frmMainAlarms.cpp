// The main window's alarm timer: every tick raises the due event alarms, free
// alarms, birthdays and anniversaries one reminder at a time, writes each answer
// back before the next reminder opens, and every fourth tick refreshes the date
// and time panels. Also the alarm buttons' handler.
#include "alarms/AlarmRows.h"
#include "alarms/frmReminder.h"
#include "alarms/frmShowAlarms.h"
#include "calendar/Calendar.h"
#include "core/formats.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "core/termsignal.h"
#include "mainwindow/frmMain.h"

namespace kv {

void frmMain::tmrAlarms_Timer()
{
    // A tick never runs inside another: while reminders show, ticks do nothing.
    if (alarmCheckRunning_) return;
    RunAlarmChecks();
    if (++alarmTicks_ < 4) return;
    alarmTicks_ = 0;
    const QDateTime now = Now();
    SetPanelText(QStringLiteral("stDate"), MediumDate(now.date()));
    SetPanelText(QStringLiteral("stTime"), MediumTime(now.time()));
    if (now.date() != MenuTodayDate) {
        MenuTodayDate = now.date();
        SetMenuToday(QString(100, QLatin1Char(' ')) + QStringLiteral("Today is ") + LongDate(MenuTodayDate));
    }
}

void frmMain::RunAlarmChecks()
{
    if (alarmCheckRunning_) return;
    alarmCheckRunning_ = true;
    activationOwed_ = false;
    CheckEventAlarms();
    CheckBirthdayAlarms();
    CheckAnniversaryAlarms();
    alarmCheckRunning_ = false;
    // The window's activation, held back while the reminders followed each other.
    if (activationOwed_) {
        activationOwed_ = false;
        AfterModalDialog();
    }
}

bool frmMain::AlarmCheckRunning() const
{
    return alarmCheckRunning_;
}

int frmMain::ShowAlarmDialog(const QString& WhatEvent, const QString& WhatTime, const QString& Title)
{
    // FormMessage carries only the answer; what it held before comes back after.
    const QString before = FormMessage;
    FormMessage.clear();
    int result = 0;
    {
        frmReminder dlg(WhatEvent, WhatTime, Title, this);
        RunModal(dlg);
        bool ok = false;
        result = FormMessage.trimmed().toInt(&ok);
        if (!ok || (result != DismissAnswer && result <= 0)) result = frmReminder::SnoozeChoices().first().second;
    }
    FormMessage = before;
    return result;
}

void frmMain::CheckEventAlarms()
{
    const std::vector<DueAlarm> due = DueEventAlarms(Now());
    for (const DueAlarm& a : due) {
        if (closing_ || EndRequested()) return;   // the window or the program is ending under the reminders
        const int result = ShowAlarmDialog(a.message, a.timeText, a.title);
        if (result == DismissAnswer)
            DismissEventAlarm(a.id);
        else
            SnoozeEventAlarm(a.id, result);
        frmShowAlarms::RefreshOpenLists();
    }
}

void frmMain::CheckBirthdayAlarms()
{
    const std::vector<DueAlarm> due = DueBirthdayAlarms(Now());
    for (const DueAlarm& a : due) {
        if (closing_ || EndRequested()) return;   // the window or the program is ending under the reminders
        AdvanceBirthdayAlarm(a.id, ShowAlarmDialog(a.message, a.timeText, a.title));
    }
}

void frmMain::CheckAnniversaryAlarms()
{
    const std::vector<DueAlarm> due = DueAnniversaryAlarms(Now());
    for (const DueAlarm& a : due) {
        if (closing_ || EndRequested()) return;   // the window or the program is ending under the reminders
        AdvanceAnniversaryAlarm(a.id, ShowAlarmDialog(a.message, a.timeText, a.title));
    }
}

void frmMain::cmdSetAlarms_Click()
{
    frmShowAlarms dlg(this);
    RunModal(dlg);
}

} // namespace kv

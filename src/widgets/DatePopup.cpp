/*
 * Makes a date field's pop-up calendar begin its weeks on Sunday.
 */
#include "widgets/DatePopup.h"

#include <QCalendarWidget>
#include <QDateEdit>

namespace kv {

void StartWeekOnSunday(QDateEdit* edit)
{
    if (!edit || !edit->calendarPopup()) return;
    if (QCalendarWidget* c = edit->calendarWidget()) c->setFirstDayOfWeek(Qt::Sunday);
}

} // namespace kv

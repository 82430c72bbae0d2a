// Placeholder until the calendar routines land: keeps the library linkable.
#include "calendar/Calendar.h"

#include <QComboBox>

namespace kv {

namespace {
CalendarControls& Controls()
{
    static CalendarControls c;
    return c;
}
} // namespace

void RegisterCalendar(const CalendarControls& controls)
{
    Controls() = controls;
}

CalendarControls& Calendar()
{
    return Controls();
}

void FillCalendarPickers()
{
}

void SetCalendarMonth(int, int)
{
}

void GoToPrevMonth()
{
}

void GoToNextMonth()
{
}

} // namespace kv

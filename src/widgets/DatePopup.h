#pragma once
// Date fields with a pop-up calendar.
class QDateEdit;

namespace kv {

// The pop-up calendar starts its weeks on Sunday, like the month view and the
// Journal calendar, whatever the desktop's locale says. The field must already
// have its pop-up switched on.
void StartWeekOnSunday(QDateEdit* edit);

} // namespace kv

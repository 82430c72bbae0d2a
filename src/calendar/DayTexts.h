#pragma once
// The day lines and markers of the shown month, rebuilt from the data file at
// every repaint under the seven calendar filters.
#include <QColor>
#include <QString>

namespace kv {

// Filter numbers, as in the settings "CalFilter0" .. "CalFilter6".
enum CalFilter {
    PublicEventsFilter = 0,
    PrivateEventsFilter = 1,
    CompletedToDoFilter = 2,
    IncompleteToDoFilter = 3,
    StripesFilter = 4,
    BirthdaysFilter = 5,
    AnniversariesFilter = 6,
};
constexpr int CalFilterCount = 7;
QString CalFilterKey(int filter);   // "CalFilter" + digit
// The one reading of a filter setting: shown when the setting is missing or
// reads as the number 1, hidden for any other value.
bool CalFilterOn(int filter);

inline const QColor BirthdayTextColour = QColor(255, 0, 0);
inline const QColor AnniversaryTextColour = QColor(221, 0, 221);
inline const QColor SpillOverColour = QColor(200, 200, 200);

// Returns its argument unchanged; every day text passes through it.
QString PassThrough(const QString& value);

// Fills the text lines, markers and stripes of the registered month view's shown
// range. Expects every shown day blank (SetCalendarMonth's own step).
void BuildMonthDayTexts();

} // namespace kv

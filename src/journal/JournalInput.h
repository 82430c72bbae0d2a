#pragma once
// Checks and conversions the journal's entry dialogs share.
#include "core/db.h"
#include "core/formats.h"
#include "core/helpers.h"

#include <QDate>
#include <QString>

namespace kv {

// The days the expense and mileage logs accept (the calendar's range).
inline bool InLogRange(const QDate& d) { return d.isValid() && d >= FirstCalendarDay && d <= LastCalendarDay; }

// True when a text holds nothing but blanks and line breaks.
bool IsBlankText(const QString& text);

// The number at the start of a text, read with a point as the decimal separator
// and stopping at the first character that cannot continue it: "100000" is
// 100000, "12.5 dollars" 12.5, "$12" and "" 0. Used only for the size warnings.
double LeadingNumber(const QString& text);
// The same number as an amount, rounded as amounts are stored; beyond the range
// of amounts it is the nearest end of that range.
Money LeadingAmount(const QString& text);

enum class AmountReading { Amount, NotNumeric, TooLarge };
// An amount typed in the user's number format: what the locale reads as a number
// (a sign, group separators and an exponent included), with the locale's currency
// symbol before or after it, or in parentheses for a negative amount. Kept as
// Money rounded half to even to four decimals, without floating point.
AmountReading ReadAmount(const QString& text, Money* out);
// An amount as plain number text in the user's format, for the entry box.
QString AmountEntryText(Money amount);

enum class DistanceReading { Distance, NotNumeric, TooLarge };
// A distance typed in the user's number format (a sign, group separators and an
// exponent allowed), kept as the double it reads as; one too small for a double
// is 0. TooLarge: a number beyond what the reports' totals carry (MoneyFromDouble);
// *out then holds it (infinite past a double's range), so an edited row's
// stored value can still go back unchanged.
DistanceReading ReadDistance(const QString& text, double* out);

} // namespace kv

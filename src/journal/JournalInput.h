#pragma once
// Checks and conversions the journal's entry dialogs share.
#include "core/db.h"

#include <QDate>
#include <QString>

class QPlainTextEdit;

namespace kv {

// The days the expense and mileage logs accept (the calendar's range).
inline const QDate FirstLogDay(1950, 1, 1);
inline const QDate LastLogDay(2049, 12, 31);
inline bool InLogRange(const QDate& d) { return d.isValid() && d >= FirstLogDay && d <= LastLogDay; }

// True when a text holds nothing but blanks and line breaks.
bool IsBlankText(const QString& text);

// The number at the start of a text, read with a point as the decimal separator
// and stopping at the first character that cannot continue it: "100000" is
// 100000, "12.5 dollars" 12.5, "$12" and "" 0. Used only for the size warnings.
double LeadingNumber(const QString& text);

// Keeps a multi-line box to at most maxChars characters as the user types.
void LimitLength(QPlainTextEdit* box, int maxChars);

// An amount typed in the user's number format (the currency symbol, group
// separators and a sign allowed), as Money without floating point; false when
// it is no amount.
bool ParseAmount(const QString& text, Money* out);
// An amount as plain number text in the user's format, for the entry box.
QString AmountEntryText(Money amount);

// A distance typed in the user's number format (a sign and group separators
// allowed); false when it is no finite number.
bool ParseDistance(const QString& text, double* out);
// A distance as plain number text, for the grid and the entry box.
QString DistanceText(double distance);

} // namespace kv

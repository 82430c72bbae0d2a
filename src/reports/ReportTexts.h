#pragma once
// Number texts of the reports, all from whole numbers: quarter hours as hours and
// minutes or decimal hours, amounts in the "#.#0" pattern, distances as plain numbers.
#include <QDate>
#include <QString>
#include <QVariant>

#include "core/db.h"

namespace kv {

// 18 -> "4 Hours, 30 Minutes"; 96 -> "24 Hours".
QString HoursMinutesText(qint64 quarterHours);
// 0 -> "0.0", 1 -> "0.25", 2 -> "0.50", 96 -> "24.0".
QString DecimalHoursText(qint64 quarterHours);
// Two decimals, no thousands separator, no digit before the separator when the
// whole part is zero: 12 -> "12.00", 0.5 -> ".50". Halves round away from zero.
QString AmountText(Money m);
// No thousands separator, no trailing zeros: 12.5 -> "12.5", 40 -> "40".
QString PlainNumberText(Money m);
// A stored distance as a fixed-point value of four decimals.
Money DistanceValue(double miles);
// A stored date ('yyyy-MM-dd'), read as DateFromDb reads it, without its parser
// for the usual form (the long reports read one per row).
QDate ReportDate(const QVariant& v);

} // namespace kv

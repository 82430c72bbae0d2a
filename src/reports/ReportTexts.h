#pragma once
// Number texts of the reports, all from whole numbers: quarter hours as hours and
// minutes or decimal hours, amounts in the "#.#0" pattern, distances as plain numbers.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "core/db.h"

namespace kv {

// 18 -> "4 Hours, 30 Minutes"; 96 -> "24 Hours".
QString HoursMinutesText(qint64 quarterHours);
// 0 -> "0.0", 1 -> "0.25", 2 -> "0.50", 96 -> "24.0".
QString DecimalHoursText(qint64 quarterHours);
// A total of amounts or distances in ten-thousandths, summed in 128 bits: no
// number of rows a data file can hold, each at most a 64-bit count, makes it
// wrap. A value beyond a 64-bit count (a distance of 1e308) leaves it unknown.
class Total {
public:
    void Add(const std::optional<Money>& m)
    {
        if (m) sum_ += *m;
        else known_ = false;
    }
    void Add(const Total& t)
    {
        sum_ += t.sum_;
        known_ = known_ && t.known_;
    }
    bool Known() const { return known_; }
    bool Negative() const { return known_ && sum_ < 0; }
    __int128 Sum() const { return sum_; }

private:
    __int128 sum_ = 0;
    bool known_ = true;
};

// What a report prints for a total it cannot know.
inline const QString UnknownTotalText = QStringLiteral("(too large)");

// Two decimals, no thousands separator, no digit before the separator when the
// whole part is zero: 12 -> "12.00", 0.5 -> ".50". Halves round away from zero.
QString AmountText(Money m);
QString AmountText(const Total& t);
// No thousands separator, no trailing zeros: 12.5 -> "12.5", 40 -> "40".
QString PlainNumberText(Money m);
QString PlainNumberText(const Total& t);
// A stored date ('yyyy-MM-dd'), read as DateFromDb reads it, without its parser
// for the usual form (the long reports read one per row).
QDate ReportDate(const QVariant& v);

} // namespace kv

#pragma once
// Parenting-time totals: each caregiver's share of a range of days, counted in
// quarter hours (96 a day), and the "Percent" status text of the shown month.
#include <QDate>
#include <QString>
#include <optional>

namespace kv {

constexpr int QuarterHoursPerDay = 96;

// The six figures of a range, as numbers and as the texts GetCGPeriodTime joins.
struct CGPeriodTime {
    qint64 q1 = 0;      // caregiver 1's quarter hours
    qint64 q2 = 0;      // caregiver 2's quarter hours
    qint64 q0 = 0;      // quarter hours no schedule row covers
    qint64 total = 0;   // 96 x days
    QString p1, p2, p0; // the shares, e.g. "41.7%"

    // "p1¤p2¤p0¤q1¤q2¤q0"
    QString joined() const;
};

// Totals of first..last, both included, summed by the data file in one read.
// A range whose last day comes before its first (or an invalid date) is refused
// with a message and gives no value.
std::optional<CGPeriodTime> CGPeriodTimeOf(const QDate& first, const QDate& last);

// The same as one text of six fields joined by "¤"; empty when the range is refused.
QString GetCGPeriodTime(const QDate& first, const QDate& last);

// part / total as a percentage with one decimal, halves rounded away from zero,
// followed by "%". Computed in integers so 1.25 and 6.25 round up. total > 0.
QString PercentText(qint64 part, qint64 total);

// "Jan." .. "Dec." ("May" without a point); empty outside 1..12.
QString PercentMonthLabel(int month);

// A name of more than 8 characters becomes its first 5, trimmed, and "...".
QString ShortCGName(const QString& name);

// The "Percent" panel text for a month: label of monthStart's month, the two
// caregivers' shortened names and their shares of monthStart..monthEnd. Empty
// when the range is not a valid one (the panel then shows nothing).
QString PercentStatusText(const QDate& monthStart, const QDate& monthEnd);

// What SetCGPercentStatus puts into the panel: empty outside the Calendar mode,
// otherwise the text for MonthStart..MonthEnd labelled with ShownMonth.
QString CGPercentStatusText();

} // namespace kv

#pragma once
// The parenting time report: each caregiver's share of a period in percent and in
// hours, and the per-day table of hours as comma-separated text.
#include <QDate>
#include <QString>

namespace kv {

inline const QString ParentingTimeTitle = QStringLiteral("Kestrava - Parenting Time Report");
inline const QString ParentingTimeCsvTitle = QStringLiteral("Kestrava - Parenting Time Report (csv)");

// Build the report in the report writer; false (nothing built) when the range is refused.
bool BuildParentingTimeReport(const QDate& from, const QDate& to);
bool BuildParentingTimeCSV(const QDate& from, const QDate& to);

// Build and show in the viewer; nothing while another report runs.
void RunParentingTimeReport(const QDate& from, const QDate& to);
void RunParentingTimeCSVReport(const QDate& from, const QDate& to);

} // namespace kv

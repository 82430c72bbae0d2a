#pragma once
// The journal report (each day's journal entries, with its expenses and mileage on
// request) and the expense and mileage reports (each day's rows in fixed columns,
// a total per day and for the range).
#include <QDate>
#include <QString>

namespace kv {

class ReportRun;
struct ReportProgressPanel;

inline const QString JournalReportTitle = QStringLiteral("Kestrava Journal Report");
inline const QString ExpenseReportTitle = QStringLiteral("Kestrava Expense Report");
inline const QString MileageReportTitle = QStringLiteral("Kestrava Mileage Report");

enum class ReportOutcome {
    Built,     // the report is in the report writer
    Empty,     // nothing in the range: the message was shown
    Cancelled, // stopped by Cancel: nothing to show
};

struct JournalReportOptions {
    bool IncludeExpenses = false;
    bool IncludeMiles = false;
    bool UseTempTable = false; // the journal search's hits instead of every entry
    QDate MyBeginDate;
    QDate MyEndDate;
    bool ShowSubTitle = true;
};

// Builds the report in the report writer, yielding once per row through run and
// showing progress on panel (none when null).
ReportOutcome BuildJournalReport(const JournalReportOptions& options, ReportRun& run,
                                 const ReportProgressPanel* panel);
// begin and end are also what the range and grand-total lines show.
ReportOutcome BuildExpenseReport(const QDate& begin, const QDate& end, ReportRun& run,
                                 const ReportProgressPanel* panel);
ReportOutcome BuildMileageReport(const QDate& begin, const QDate& end, ReportRun& run,
                                 const ReportProgressPanel* panel);

// Build and show in the viewer, with the progress display of the main window's
// Journal Reports panel, or (FromAdvanced) of the journal search results dialog.
// Nothing runs while another report runs.
void RunJournalReport(bool IncludeExpenses, bool IncludeMiles, bool UseTempTable, const QDate& MyBeginDate,
                      const QDate& MyEndDate, bool ShowSubTitle, bool FromAdvanced);
void RunExpenseReport(const QDate& begin, const QDate& end);
void RunMileageReport(const QDate& begin, const QDate& end);

} // namespace kv

/*
 * Writes the parenting time report into the report writer: each caregiver's share of a date range,
 * first as percentages and then as hours, with a "Not Recorded" line when part of the time is
 * unaccounted for. A comma-separated variant writes one line per day instead, reading the schedule
 * rows once in date order and walking them alongside the days. Each Build function brackets its
 * output with SplatStart and SplatDone and returns false before SplatStart when the range is
 * refused. The Run functions build only when a ReportRun has started, and open the viewer only
 * after a successful build.
 */
#include "reports/ParentingTimeReport.h"

#include "calendar/Caregivers.h"
#include "calendar/ParentingTime.h"
#include "core/db.h"
#include "core/formats.h"
#include "reports/ReportRun.h"
#include "reports/ReportTexts.h"
#include "reports/ReportWriter.h"
#include "reports/frmRTFViewer.h"

#include <QApplication>

namespace kv {

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString Courier = QStringLiteral("Courier New");
const QString Arial = QStringLiteral("Arial");

// The report's usual look: 12 points, bold, left, black.
Look Body(const QString& font = Arial)
{
    Look l;
    l.bold = 1;
    l.size = 12;
    l.font = font;
    return l;
}

// "With <name>:" and its filler in the fixed-pitch font, then the value.
void CaregiverLine(const QString& name, const QString& value, const QString& after)
{
    // The label and its filler use the fixed-pitch font, so every character takes the same width;
    // only the value uses the proportional font.
    SplatFormatted(QStringLiteral("With ") + name + QLatin1Char(':'), Body(Courier));
    SplatFormatted(Filler(20, name.size()), Body(Courier));
    SplatFormatted(value + after, Body());
}

void NotRecordedLine(const QString& value)
{
    // The 13-character label plus 13 blanks fill 26 fixed-pitch columns before the value.
    SplatFormatted(QStringLiteral("Not Recorded:") + QString(13, QLatin1Char(' ')), Body(Courier));
    SplatFormatted(value + CRLF, Body());
}

} // namespace

bool BuildParentingTimeReport(const QDate& from, const QDate& to)
{
    // An empty result means the range was refused; nothing is written to the report writer.
    const std::optional<CGPeriodTime> t = CGPeriodTimeOf(from, to);
    if (!t) return false;
    const QString name1 = GetCG1Name();
    const QString name2 = GetCG2Name();
    // The not-recorded lines appear only when the unrecorded share reads as anything other than
    // exactly "0.0%".
    const bool unrecorded = t->p0 != QLatin1String("0.0%");

    // SplatStart and SplatDone bracket everything this report writes.
    Splat(QStringLiteral("SplatStart"));
    Look title;
    title.align = 2;
    title.bold = 1;
    title.size = 18;
    SplatFormatted(ParentingTimeTitle + CRLF + CRLF, title);
    Look range;
    range.align = 2;
    range.size = 14;
    SplatFormatted(ShortDate(from) + QStringLiteral(" - ") + ShortDate(to) + CRLF + CRLF + CRLF, range);
    Look heading;
    heading.bold = 1;
    heading.underline = 1;
    heading.size = 14;

    SplatFormatted(QStringLiteral("Percentage of Time Spent With Caregivers") + CRLF + CRLF, heading);
    CaregiverLine(name1, t->p1, CRLF + CRLF);
    CaregiverLine(name2, t->p2, CRLF + CRLF);
    if (unrecorded) NotRecordedLine(t->p0);
    SplatFormatted(CRLF + CRLF, Body());

    SplatFormatted(QStringLiteral("Actual Time Spent With Caregivers") + CRLF + CRLF, heading);
    CaregiverLine(name1, HoursMinutesText(t->q1), CRLF + CRLF);
    CaregiverLine(name2, HoursMinutesText(t->q2), CRLF + CRLF);
    if (unrecorded) NotRecordedLine(HoursMinutesText(t->q0));
    Splat(QStringLiteral("SplatDone"));
    return true;
}

bool BuildParentingTimeCSV(const QDate& from, const QDate& to)
{
    // An invalid or reversed range is refused before SplatStart, so the writer is left untouched.
    if (!from.isValid() || !to.isValid() || to < from) return false;
    const Look plain;
    Splat(QStringLiteral("SplatStart"));
    SplatFormatted(ParentingTimeTitle + CRLF, plain);
    SplatFormatted(ShortDate(from) + QStringLiteral(" - ") + ShortDate(to) + CRLF, plain);
    SplatFormatted(QStringLiteral("Date,Hours with ") + GetCG1Name() + QStringLiteral(",Hours with ") + GetCG2Name() +
                       QStringLiteral(",Unspecified") + CRLF,
                   plain);

    // One read of the schedule rows in date order (the same rows the totals sum),
    // walked beside the days: a day without a row is all unrecorded.
    QSqlQuery q = PopRS(QStringLiteral("SELECT Date, CG1TotalTime, CG2TotalTime FROM qryCGPeriodTime "
                                       "WHERE Date >= ? AND Date <= ? ORDER BY Date"),
                        {DbDate(from), DbDate(to)});
    // Two cursors move forward together: the days from "from" to "to", and the query rows, which
    // are already sorted by date.
    bool haveRow = q.next();
    QDate rowDate = haveRow ? DateFromDb(q.value(0)) : QDate();
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        // Rows with an unreadable date, or dated before the current day, are skipped. With several
        // rows on one date, only the first is used, because the rest are passed over on the next
        // day. For example, for the 1st to the 3rd with a single row on the 2nd, the 1st gets
        // zeros, the 2nd gets the row, and by the 3rd the cursor has run out.
        while (haveRow && (!rowDate.isValid() || rowDate < d)) {
            haveRow = q.next();
            rowDate = haveRow ? DateFromDb(q.value(0)) : QDate();
        }
        qint64 q1 = 0, q2 = 0;
        if (haveRow && rowDate == d) {
            q1 = q.value(1).toLongLong();
            q2 = q.value(2).toLongLong();
        }
        // Whatever is left of the day after both caregivers' quarter hours counts as unspecified,
        // so a day without a row is wholly unspecified.
        const qint64 q0 = QuarterHoursPerDay - q1 - q2;
        SplatFormatted(ShortDate(d) + QLatin1Char(',') + DecimalHoursText(q1) + QLatin1Char(',') +
                           DecimalHoursText(q2) + QLatin1Char(',') + DecimalHoursText(q0) + CRLF,
                       plain);
    }
    Splat(QStringLiteral("SplatDone"));
    return true;
}

void RunParentingTimeReport(const QDate& from, const QDate& to)
{
    ReportRun run;
    // When the run does not start, nothing is built or shown.
    if (!run.Started()) return;
    if (BuildParentingTimeReport(from, to)) ShowReportViewer(ParentingTimeTitle);
}

void RunParentingTimeCSVReport(const QDate& from, const QDate& to)
{
    ReportRun run;
    if (!run.Started()) return;
    // The wait cursor is restored before the viewer opens, whether or not the build succeeded.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool built = BuildParentingTimeCSV(from, to);
    QApplication::restoreOverrideCursor();
    if (built) ShowReportViewer(ParentingTimeCsvTitle);
}

} // namespace kv

/*
 * Builds the journal, expense and mileage reports as formatted text runs passed through the Splat
 * calls, between a SplatStart and a SplatDone marker. Each reader loads one log's rows for a date
 * range in date order. BuildLogReport walks expense or mileage rows day by day, printing a total
 * for each day and a grand total. BuildJournalReport merges journal entries with optional expense
 * and mileage blocks for each day, using cursors that only move forward. Both builders update
 * progress and check the ReportRun for a cancel as they go, and return Empty after a message when
 * nothing is found; the Run functions start a run, build, and pass a built document to the viewer
 * through ShowLongReport.
 */
#include "reports/JournalReports.h"

#include "core/db.h"
#include "core/formats.h"
#include "core/seams.h"
#include "reports/ReportRun.h"
#include "reports/ReportTexts.h"
#include "reports/ReportWriter.h"
#include "reports/frmRTFViewer.h"

#include <QTextDocument>
#include <algorithm>
#include <memory>
#include <vector>

namespace kv {

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString Courier = QStringLiteral("Courier New");
const QString Rule = QStringLiteral("   ---------------------------------------"); // 3 blanks, 39 hyphens

// Arguments are in the order align, bold, underline, size, font, colour; the title calls pass
// align 2, and the body calls pass 0.
Look MakeLook(qint32 align, qint32 bold, qint32 underline, quint8 size, const QString& font, qint32 colour = 0)
{
    Look l;
    l.align = align;
    l.bold = bold;
    l.underline = underline;
    l.size = size;
    l.font = font;
    l.colour = colour;
    return l;
}

// One expense or trip. The totals add value, while number is the text that is printed, so adding
// and printing are kept apart.
struct LogRow {
    QDate date;
    QString description;
    std::optional<Money> value;   // what the totals add up; none past what they can hold
    QString number;     // what the row prints
};

// The rows of a log over first..last in date order, and within a day in the
// order they were written.
std::vector<LogRow> ReadExpenses(const QDate& first, const QDate& last)
{
    std::vector<LogRow> rows;
    // Rows come ordered by date, with the ID breaking ties within a day; both the day grouping and
    // DayRange depend on this date order.
    QSqlQuery q = PopRS(QStringLiteral("SELECT expdate, expdescription, expamount FROM tblExpenses "
                                       "WHERE expdate >= ? AND expdate <= ? ORDER BY expdate, ExpID"),
                        {DbDate(first), DbDate(last)});
    while (q.next()) {
        // Money is built from the stored integer and formatted once, for printing.
        const Money amount = q.value(2).toLongLong();
        rows.push_back({ReportDate(q.value(0)), q.value(1).toString(), amount, AmountText(amount)});
    }
    return rows;
}

std::vector<LogRow> ReadMileage(const QDate& first, const QDate& last)
{
    std::vector<LogRow> rows;
    QSqlQuery q = PopRS(QStringLiteral("SELECT mentrydate, mentrydescription, mentrymiles FROM tblMileage "
                                       "WHERE mentrydate >= ? AND mentrydate <= ? ORDER BY mentrydate, mEntryID"),
                        {DbDate(first), DbDate(last)});
    while (q.next()) {
        // A trip prints as stored; the totals add it once as four decimals.
        const double distance = q.value(2).toDouble();
        rows.push_back(
            {ReportDate(q.value(0)), q.value(1).toString(), MoneyFromDouble(distance), DistanceText(distance)});
    }
    return rows;
}

// The rows of one day, moving a cursor that only goes forward (days come in order).
template <class Row>
std::pair<size_t, size_t> DayRange(const std::vector<Row>& rows, size_t& cursor, const QDate& day)
{
    while (cursor < rows.size() && rows[cursor].date < day) ++cursor;
    const size_t from = cursor;
    while (cursor < rows.size() && rows[cursor].date == day) ++cursor;
    // Returns the half-open range from..cursor, which is empty when the day has no rows. The
    // cursor stops at the first later row, so the next call resumes there; days must be asked for
    // in ascending order, or earlier rows are skipped.
    return {from, cursor};
}

// A row's number, right-aligned in the ten places that end in the number column
// (the filler and two blanks, as far as the number leaves room); a wider one
// pushes along.
void SplatRowNumber(const QString& number, const Look& mono)
{
    const qsizetype n = number.size();
    SplatFormatted(Filler(8, n), mono);
    SplatFormatted(Filler(2, std::max<qsizetype>(0, n - 8)) + number, mono);
}

// --- the journal report -------------------------------------------------------------

struct JournalRow {
    QDate date;
    QString category;
    QString entry;
};

// A day's expenses or trips inside the journal report.
void JournalBlock(bool expenses, const QDate& day, const std::vector<LogRow>& rows, size_t from, size_t to)
{
    // Ten-point Courier keeps the rule, the descriptions and the numbers in fixed columns.
    const Look mono = MakeLook(0, 0, 0, 10, Courier);
    const Look monoBold = MakeLook(0, 1, 0, 10, Courier);
    const Look arial = MakeLook(0, 0, 0, 10, QStringLiteral("Arial"));
    SplatFormatted(QString(12, QLatin1Char(' ')) + (expenses ? QStringLiteral("Expenses for ")
                                                             : QStringLiteral("Mileage for ")) +
                       ShortDate(day) + CRLF,
                   monoBold);
    SplatFormatted(Rule + CRLF, mono);
    Total total;
    for (size_t i = from; i < to; ++i) {
        const LogRow& r = rows[i];
        SplatFormatted(QStringLiteral("   ") + r.description, mono);
        // Mileage rows get one extra column of filler, standing in for the dollar sign that
        // expense rows print next.
        SplatFormatted(Filler(expenses ? 28 : 29, r.description.size()), mono);
        if (expenses) SplatFormatted(QStringLiteral("$"), mono);
        SplatRowNumber(r.number, mono);
        SplatFormatted(CRLF, arial);
        // The day total is built from value, never from the printed text.
        total.Add(r.value);
    }
    SplatFormatted(Rule + CRLF, mono);
    if (expenses) {
        SplatFormatted(QStringLiteral("   Total                       $"), monoBold);
        const QString t = AmountText(total);
        SplatFormatted(Filler(10, t.size()) + t + CRLF, monoBold);
    } else {
        SplatFormatted(QStringLiteral("   Total                       "), monoBold);
        const QString t = PlainNumberText(total);
        // Counted with a sign position: a leading blank when it is not negative.
        const qsizetype signed_ = total.Negative() ? t.size() : t.size() + 1;
        SplatFormatted(Filler(12, signed_) + t + CRLF, monoBold);
    }
    // A blank line separates this block from whatever follows for the same day.
    SplatFormatted(CRLF, arial);
}

// --- the expense and mileage reports ----------------------------------------------

struct LogReport {
    bool expenses;
    QString title;
    QString empty;
    QString blockHeading;
    QString grandLabel;
};

// Returns Empty after telling the user when the range has no rows, Cancelled when Yield reports a
// cancel, and Built otherwise; SplatDone is reached only on Built.
ReportOutcome BuildLogReport(const LogReport& kind, const QDate& begin, const QDate& end, ReportRun& run,
                             const ReportProgressPanel* panel)
{
    const std::vector<LogRow> rows = kind.expenses ? ReadExpenses(begin, end) : ReadMileage(begin, end);
    if (rows.empty()) {
        prompter().message(QString(), kind.empty, MsgButtons::Ok);
        return ReportOutcome::Empty;
    }
    const QString from = ShortDate(begin);
    const QString to = ShortDate(end);
    const Look mono = MakeLook(0, 0, 0, 10, Courier);
    const Look monoBold = MakeLook(0, 1, 0, 10, Courier);
    const Look plain = MakeLook(0, 0, 0, 0, QString());

    Splat(QStringLiteral("SplatStart"));
    SplatFormatted(kind.title + CRLF, MakeLook(2, 1, 0, 18, QStringLiteral("Arial")));
    SplatFormatted(from + QStringLiteral(" - ") + to + CRLF + CRLF, MakeLook(2, 0, 0, 12, QStringLiteral("Arial")));

    Total grand;
    const size_t n = rows.size(); // one list item per row, duplicates included
    for (size_t i = 0; i < n; ++i) {
        // The progress panel appears at the first row; every later row updates progress and can
        // cancel.
        if (i == 0) run.ShowProgress(panel);
        if (i >= 1) {
            run.SetItemProgress(i, n);
            if (run.Yield()) return ReportOutcome::Cancelled;
            // A row on the same date as the one before was already printed by the inner loop of
            // that day's first row, so it only counts as progress. For rows dated 1, 1, 2: i=0
            // prints both day-1 rows, i=1 is skipped, and i=2 prints day 2.
            if (rows[i].date == rows[i - 1].date) continue;
        }
        const QDate day = rows[i].date;
        SplatFormatted(LongDate(day) + CRLF + CRLF, MakeLook(0, 1, 1, 12, QStringLiteral("Arial")));
        SplatFormatted(kind.blockHeading + ShortDate(day) + CRLF, monoBold);
        SplatFormatted(Rule + CRLF, mono);
        Total dayTotal;
        // Because the rows are in date order, the day's rows are the unbroken run starting at i.
        for (size_t j = i; j < n && rows[j].date == day; ++j) {
            const LogRow& r = rows[j];
            SplatFormatted(QStringLiteral("   ") + r.description, mono);
            SplatFormatted(Filler(28, r.description.size()), mono);
            if (kind.expenses) SplatFormatted(QStringLiteral("$"), mono);
            SplatRowNumber(r.number, mono);
            SplatFormatted(CRLF, plain);
            dayTotal.Add(r.value);
        }
        SplatFormatted(Rule + CRLF, mono);
        if (kind.expenses) {
            SplatFormatted(QStringLiteral("   Total                       $"), monoBold);
            const QString t = AmountText(dayTotal);
            SplatFormatted(Filler(10, t.size()) + t + CRLF, monoBold);
        } else {
            SplatFormatted(QStringLiteral("   Total"), monoBold);
            const QString t = PlainNumberText(dayTotal);
            SplatFormatted(Filler(33, t.size()) + t + CRLF, monoBold);
        }
        SplatFormatted(CRLF, plain);
        // The grand total adds the day totals, so each row counts exactly once.
        grand.Add(dayTotal);
    }
    // 73 hyphens in 12-point Arial frame the grand-total line above and below.
    const QString hyphens = QString(73, QLatin1Char('-')) + CRLF;
    SplatFormatted(hyphens, MakeLook(0, 0, 0, 12, QStringLiteral("Arial")));
    SplatFormatted(kind.grandLabel + from + QStringLiteral(" to ") + to + QStringLiteral(":  ") +
                       (kind.expenses ? QStringLiteral("$") + AmountText(grand) : PlainNumberText(grand)) + CRLF,
                   MakeLook(0, 1, 0, 11, QStringLiteral("Arial"), 2));
    SplatFormatted(hyphens, MakeLook(0, 0, 0, 12, QStringLiteral("Arial")));
    Splat(QStringLiteral("SplatDone"));
    return ReportOutcome::Built;
}

// The two kinds differ only in these texts and in the expenses flag, which picks the reader, the
// dollar signs and the total layout.
const LogReport ExpenseKind{true, ExpenseReportTitle,
                            QStringLiteral("There are no expenses in the selected date range."),
                            QStringLiteral("   Expenses for "), QStringLiteral("Total Expenses from ")};
const LogReport MileageKind{false, MileageReportTitle,
                            QStringLiteral("There are no mileage entries in the selected date range."),
                            QStringLiteral("   Mileage for "), QStringLiteral("Total Mileage from ")};

// The end of a long report: its last phase, then the viewer, which a cancel
// before it opens keeps shut.
void ShowLongReport(ReportRun& run, ReportOutcome outcome, const QString& title)
{
    // The document is made before EndBuilding closes the run; any outcome other than Built yields
    // no document, so an empty report opens no viewer either.
    std::unique_ptr<QTextDocument> report = outcome == ReportOutcome::Built ? run.MakeDocument() : nullptr;
    run.EndBuilding();
    if (report) ShowReportViewer(title, std::move(report));
}

void RunLogReport(const LogReport& kind, const QDate& begin, const QDate& end)
{
    ReportRun run;
    // When the run does not start, nothing is read or shown.
    if (!run.Started()) return;
    ShowLongReport(run, BuildLogReport(kind, begin, end, run, &MainProgressPanel()), kind.title);
}

} // namespace

ReportOutcome BuildJournalReport(const JournalReportOptions& o, ReportRun& run, const ReportProgressPanel* panel)
{
    const QDate& B = o.MyBeginDate;
    const QDate& E = o.MyEndDate;
    // Table names come from this fixed pair only.
    const QString table = o.UseTempTable ? QStringLiteral("tblJournalTemp") : QStringLiteral("tblJournal");

    std::vector<JournalRow> journal;
    {
        // Only the dates are bound; the table name is joined into the SQL text, and rowid orders
        // the entries within a day.
        QSqlQuery q = PopRS(QStringLiteral("SELECT JDate, JCategory, JEntry FROM ") + table +
                                QStringLiteral(" WHERE JDate >= ? AND JDate <= ? ORDER BY JDate, rowid"),
                            {DbDate(B), DbDate(E)});
        while (q.next()) journal.push_back({ReportDate(q.value(0)), q.value(1).toString(), q.value(2).toString()});
    }
    // A log that is not included stays empty, so it adds no dates and does not count in the empty
    // check.
    const std::vector<LogRow> expenses = o.IncludeExpenses ? ReadExpenses(B, E) : std::vector<LogRow>();
    const std::vector<LogRow> mileage = o.IncludeMiles ? ReadMileage(B, E) : std::vector<LogRow>();

    if (journal.empty() && expenses.empty() && mileage.empty()) {
        QString text;
        // The message names only what was searched; with expenses alone, it speaks of journal
        // entries or expenses.
        if (o.IncludeExpenses && o.IncludeMiles)
            text = QStringLiteral("There are no journal entries, expenses, or mileage entries in the selected date "
                                  "range.");
        else if (o.IncludeExpenses)
            text = QStringLiteral("There are no journal entries or expenses in the selected date range.");
        else if (o.IncludeMiles)
            text = QStringLiteral("There are no journal entries or mileage entries in the selected date range.");
        else
            text = QStringLiteral("There are no journal entries in the selected date range.");
        prompter().message(QString(), text, MsgButtons::Ok);
        return ReportOutcome::Empty;
    }

    // One list item per row found, in date order. From the search only the days
    // of its hits are listed, with whatever expenses and mileage they have.
    std::vector<QDate> dates;
    dates.reserve(journal.size() + expenses.size() + mileage.size());
    for (const JournalRow& r : journal) dates.push_back(r.date);
    if (!o.UseTempTable) {
        for (const LogRow& r : expenses) dates.push_back(r.date);
        for (const LogRow& r : mileage) dates.push_back(r.date);
    }
    // Sorting merges the date lists into one; a day appears once per row, so repeated dates are
    // skipped below but still count as progress items.
    std::sort(dates.begin(), dates.end());

    Splat(QStringLiteral("SplatStart"));
    SplatFormatted(QStringLiteral("Custody Journal Report") + CRLF, MakeLook(2, 1, 0, 18, QStringLiteral("Arial")));
    if (o.ShowSubTitle)
        SplatFormatted(ShortDate(B) + QStringLiteral(" - ") + ShortDate(E) + CRLF,
                       MakeLook(2, 0, 0, 12, QStringLiteral("Arial")));
    SplatFormatted(CRLF, MakeLook(0, 0, 0, 10, QStringLiteral("Arial")));

    // Unlike the log reports, the panel is shown before the loop, and every item, the first
    // included, reports progress and can cancel.
    run.ShowProgress(panel);
    const Look heading = MakeLook(0, 1, 1, 14, QStringLiteral("Arial"));
    const Look category = MakeLook(0, 1, 0, 11, QStringLiteral("Arial"));
    const Look entry = MakeLook(0, 0, 0, 11, QStringLiteral("Arial"));
    size_t jc = 0, ec = 0, mc = 0;
    const size_t n = dates.size();
    for (size_t i = 0; i < n; ++i) {
        run.SetItemProgress(i, n);
        if (run.Yield()) return ReportOutcome::Cancelled;
        // For dates 3, 3, 5: i=0 prints day 3 with its blocks, i=1 only counts as progress, and
        // i=2 prints day 5.
        if (i > 0 && dates[i] == dates[i - 1]) continue;
        const QDate day = dates[i];
        SplatFormatted(CRLF + LongDate(day) + CRLF + CRLF, heading);
        // Each list keeps its own cursor, and days arrive in ascending order. Expenses or trips on
        // days missing from the list are passed over and never printed.
        const auto [jFrom, jTo] = DayRange(journal, jc, day);
        for (size_t k = jFrom; k < jTo; ++k) {
            SplatFormatted(QLatin1Char('[') + journal[k].category + QLatin1Char(']') + CRLF, category);
            SplatFormatted(journal[k].entry + CRLF + CRLF, entry);
        }
        if (o.IncludeExpenses) {
            const auto [from, to] = DayRange(expenses, ec, day);
            // A day with no rows in a log prints no block for that log.
            if (from < to) JournalBlock(true, day, expenses, from, to);
        }
        if (o.IncludeMiles) {
            const auto [from, to] = DayRange(mileage, mc, day);
            if (from < to) JournalBlock(false, day, mileage, from, to);
        }
    }
    Splat(QStringLiteral("SplatDone"));
    return ReportOutcome::Built;
}

ReportOutcome BuildExpenseReport(const QDate& begin, const QDate& end, ReportRun& run,
                                 const ReportProgressPanel* panel)
{
    // These wrappers only choose the report kind.
    return BuildLogReport(ExpenseKind, begin, end, run, panel);
}

ReportOutcome BuildMileageReport(const QDate& begin, const QDate& end, ReportRun& run,
                                 const ReportProgressPanel* panel)
{
    return BuildLogReport(MileageKind, begin, end, run, panel);
}

void RunJournalReport(bool IncludeExpenses, bool IncludeMiles, bool UseTempTable, const QDate& MyBeginDate,
                      const QDate& MyEndDate, bool ShowSubTitle, bool FromAdvanced)
{
    ReportRun run;
    if (!run.Started()) return;
    JournalReportOptions o;
    o.IncludeExpenses = IncludeExpenses;
    o.IncludeMiles = IncludeMiles;
    o.UseTempTable = UseTempTable;
    o.MyBeginDate = MyBeginDate;
    o.MyEndDate = MyEndDate;
    o.ShowSubTitle = ShowSubTitle;
    // Reports started from the advanced search show progress on the search panel, and all others
    // on the main panel.
    ShowLongReport(run, BuildJournalReport(o, run, FromAdvanced ? &SearchProgressPanel() : &MainProgressPanel()),
                   JournalReportTitle);
}

void RunExpenseReport(const QDate& begin, const QDate& end)
{
    RunLogReport(ExpenseKind, begin, end);
}

void RunMileageReport(const QDate& begin, const QDate& end)
{
    RunLogReport(MileageKind, begin, end);
}

} // namespace kv

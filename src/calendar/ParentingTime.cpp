/*
 * Sums each caregiver's scheduled quarter hours over a date range and turns them into shares and
 * panel text. CGPeriodTimeOf reads both sums in one query, derives the unrecorded remainder from
 * 96 quarter hours per day, and formats the three shares with PercentText. joined and
 * GetCGPeriodTime flatten the result into one text of separated fields. StatusText builds the
 * one-line panel text from the shares, the last caregiver pair's shortened names and a month
 * label; the two public wrappers give it either an explicit range or the shared MonthStart,
 * MonthEnd and ShownMonth.
 */
#include "calendar/ParentingTime.h"

#include "calendar/Caregivers.h"
#include "core/db.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"

namespace kv {

namespace {
const QChar FieldSep(0x00A4);

// Counts are plain decimal numbers.
QString Count(qint64 n)
{
    return QString::number(n);
}
} // namespace

QString CGPeriodTime::joined() const
{
    return QStringList{p1, p2, p0, Count(q1), Count(q2), Count(q0)}.join(FieldSep);
}

QString PercentText(qint64 part, qint64 total)
{
    if (total <= 0) return QString();
    // Tenths of a percent = part * 1000 / total, the half rounded away from zero.
    const bool negative = part < 0;
    const qint64 a = negative ? -part : part;
    // Adding total before dividing by 2 * total rounds the half upward. Example: part 40, total 96
    // gives (80000 + 96) / 192 = 417 tenths, "41.7%"; part 1, total 16 is exactly 62.5 tenths and
    // gives 2016 / 32 = 63, "6.3%".
    const qint64 tenths = (2 * a * 1000 + total) / (2 * total);
    QString s = QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10) +
                QLatin1Char('%');
    // Rounding the magnitude and adding the sign afterwards means a tiny negative share that
    // rounds to zero reads "0.0%", never "-0.0%".
    if (negative && tenths != 0) s.prepend(QLatin1Char('-'));
    return s;
}

std::optional<CGPeriodTime> CGPeriodTimeOf(const QDate& first, const QDate& last)
{
    if (!first.isValid() || !last.isValid() || last < first) {
        prompter().message(QStringLiteral("Parenting Time"),
                           QStringLiteral("The last day of the range comes before its first day.  "
                                          "Please choose another range."),
                           MsgButtons::Ok, MsgIcon::Warning);
        return std::nullopt;
    }
    CGPeriodTime t;
    // COALESCE turns a range with no rows into zeros; if no row comes back at all, q1 and q2 keep
    // their zero defaults.
    QSqlQuery q = PopRS(QStringLiteral("SELECT COALESCE(SUM(CG1TotalTime), 0), COALESCE(SUM(CG2TotalTime), 0) "
                                       "FROM qryCGPeriodTime WHERE Date >= ? AND Date <= ?"),
                        {DbDate(first), DbDate(last)});
    if (q.next()) {
        t.q1 = q.value(0).toLongLong();
        t.q2 = q.value(1).toLongLong();
    }
    const qint64 days = first.daysTo(last) + 1;
    // For 1 to 30 June, days is 30 and total is 2880.
    t.total = qint64(QuarterHoursPerDay) * days;
    // When the summed hours exceed the range's total, q0 is negative and its text carries a minus
    // sign.
    t.q0 = t.total - t.q1 - t.q2;
    t.p1 = PercentText(t.q1, t.total);
    t.p2 = PercentText(t.q2, t.total);
    t.p0 = PercentText(t.q0, t.total);
    return t;
}

QString GetCGPeriodTime(const QDate& first, const QDate& last)
{
    const auto t = CGPeriodTimeOf(first, last);
    return t ? t->joined() : QString();
}

QString PercentMonthLabel(int month)
{
    static const char* const labels[] = {"Jan.", "Feb.", "Mar.", "Apr.", "May",  "Jun.",
                                         "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};
    if (month < 1 || month > 12) return QString();
    return QString::fromLatin1(labels[month - 1]);
}

QString ShortCGName(const QString& name)
{
    if (name.size() <= 8) return name;
    // A 9-character name such as "Caregiver" becomes "Careg...".
    return LeftWholeCharacters(name, 5).trimmed() + QStringLiteral("...");
}

namespace {
QString StatusText(int month, const QDate& monthStart, const QDate& monthEnd)
{
    // The panel shows nothing rather than a message for a month not yet laid out.
    if (!monthStart.isValid() || !monthEnd.isValid() || monthEnd < monthStart) return QString();
    const auto pair = LastCaregiverPair();
    // The panel is one line.
    const QString name1 = ShortCGName(BreaksAsBlanks(pair ? pair->cg1Name : QString()));
    const QString name2 = ShortCGName(BreaksAsBlanks(pair ? pair->cg2Name : QString()));
    const auto t = CGPeriodTimeOf(monthStart, monthEnd);
    if (!t) return QString();
    QString s = PercentMonthLabel(month) + QStringLiteral(" Parenting Time:  (") + name1 + QLatin1Char(' ') +
                t->p1 + QStringLiteral(")   (") + name2 + QLatin1Char(' ') + t->p2;
    // An unrecorded share that rounds to 0.0%, a slightly negative one included, drops the "Not
    // Recorded" part.
    if (t->p0 == QLatin1String("0.0%"))
        s += QLatin1Char(')');
    else
        s += QStringLiteral(")   (Not Recorded ") + t->p0 + QLatin1Char(')');
    return s;
}
} // namespace

QString PercentStatusText(const QDate& monthStart, const QDate& monthEnd)
{
    return StatusText(monthStart.month(), monthStart, monthEnd);
}

QString CGPercentStatusText()
{
    // Any mode other than 0 gives empty text, so the panel shows nothing there.
    if (CurrentMode != 0) return QString();
    return StatusText(ShownMonth, MonthStart, MonthEnd);
}

} // namespace kv

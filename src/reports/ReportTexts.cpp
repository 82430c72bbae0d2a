/*
 * Turns whole-number counts into report texts: quarter hours become hour texts, and amounts become
 * two-decimal or trimmed plain numbers. Both amount texts go through 128-bit helpers, so one
 * formatter serves a single Money and a Total's sum. The decimal separator comes from the default
 * locale on each call. Stored date strings are read by a quick digit check, with DateFromDb for
 * anything else.
 */
#include "reports/ReportTexts.h"

#include <QLocale>

namespace kv {

namespace {

QString DecimalPoint()
{
    return QLocale().decimalPoint();
}

} // namespace

QString HoursMinutesText(qint64 quarterHours)
{
    const qint64 hours = quarterHours / 4;
    const qint64 minutes = (quarterHours % 4) * 15;
    QString s = QString::number(hours) + QStringLiteral(" Hours");
    if (minutes != 0) s += QStringLiteral(", ") + QString::number(minutes) + QStringLiteral(" Minutes");
    return s;
}

QString DecimalHoursText(qint64 quarterHours)
{
    // Each quarter is 25 hundredths: 3 -> "0.75", 5 -> "1.25".
    return QString::number(quarterHours / 4) + QLatin1Char('.') + QString::number((quarterHours % 4) * 25);
}

namespace {

using Wide = unsigned __int128;

// The decimal digits of a magnitude (QString::number has no 128-bit form).
QString Digits(Wide v)
{
    QString s;
    // The do-while makes zero yield "0" rather than an empty text.
    do {
        s.prepend(QChar(u'0' + int(v % 10)));
        v /= 10;
    } while (v != 0);
    return s;
}

Wide Magnitude(__int128 v)
{
    // Subtracting in unsigned arithmetic avoids negating the most negative value, which has no
    // signed positive counterpart.
    return v < 0 ? Wide(0) - Wide(v) : Wide(v);
}

QString WideAmountText(__int128 m)
{
    // Rounds the magnitude to cents, so halves go away from zero: 125050 -> (125050+50)/100 = 1251
    // cents -> whole 12, fraction 51 -> "12.51".
    const Wide cents = (Magnitude(m) + 50) / 100;
    const Wide whole = cents / 100;
    const int fraction = int(cents % 100);
    QString s = whole != 0 ? Digits(whole) : QString();
    s += DecimalPoint();
    if (fraction < 10) s += QLatin1Char('0');
    s += QString::number(fraction);
    // A negative that rounds to zero cents, such as -49, prints ".00" without a sign.
    if (m < 0 && cents != 0) s.prepend(QLatin1Char('-'));
    return s;
}

QString WidePlainNumberText(__int128 m)
{
    const Wide a = Magnitude(m);
    QString s = Digits(a / Wide(MoneyScale));
    const int fraction = int(a % Wide(MoneyScale));
    if (fraction != 0) {
        // Padding to four keeps the leading zeros before trimming the trailing ones: fraction 50
        // -> "0050" -> "005".
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
        s += DecimalPoint() + digits;
    }
    if (m < 0 && a != 0) s.prepend(QLatin1Char('-'));
    return s;
}

} // namespace

QString AmountText(Money m)
{
    return WideAmountText(m);
}

QString AmountText(const Total& t)
{
    return t.Known() ? WideAmountText(t.Sum()) : UnknownTotalText;
}

QString PlainNumberText(Money m)
{
    return WidePlainNumberText(m);
}

QString PlainNumberText(const Total& t)
{
    return t.Known() ? WidePlainNumberText(t.Sum()) : UnknownTotalText;
}

QDate ReportDate(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        auto digits = [&](int from, int n, int* out) {
            int x = 0;
            for (int i = from; i < from + n; ++i) {
                const char16_t c = s.at(i).unicode();
                if (c < u'0' || c > u'9') return false;
                x = x * 10 + (c - u'0');
            }
            *out = x;
            return true;
        };
        int y = 0, m = 0, d = 0;
        // Only the exact digit shape takes this path, and an impossible day such as 2023-02-30
        // gives an invalid QDate here rather than reaching DateFromDb.
        if (s.size() == 10 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-') && digits(0, 4, &y) &&
            digits(5, 2, &m) && digits(8, 2, &d))
            return QDate(y, m, d);
    }
    // Non-string values and strings of any other shape go to DateFromDb.
    return DateFromDb(v);
}

} // namespace kv

#include "reports/ReportTexts.h"

#include <QLocale>
#include <cmath>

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
    return QString::number(quarterHours / 4) + QLatin1Char('.') + QString::number((quarterHours % 4) * 25);
}

QString AmountText(Money m)
{
    const bool negative = m < 0;
    const quint64 a = negative ? 0 - quint64(m) : quint64(m); // the whole range, no overflow
    const quint64 cents = (a + 50) / 100;
    const quint64 whole = cents / 100;
    const quint64 fraction = cents % 100;
    QString s = whole != 0 ? QString::number(whole) : QString();
    s += DecimalPoint();
    if (fraction < 10) s += QLatin1Char('0');
    s += QString::number(fraction);
    if (negative && cents != 0) s.prepend(QLatin1Char('-'));
    return s;
}

QString PlainNumberText(Money m)
{
    const bool negative = m < 0;
    const quint64 a = negative ? 0 - quint64(m) : quint64(m);
    QString s = QString::number(a / quint64(MoneyScale));
    const quint64 fraction = a % quint64(MoneyScale);
    if (fraction != 0) {
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
        s += DecimalPoint() + digits;
    }
    if (negative && a != 0) s.prepend(QLatin1Char('-'));
    return s;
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
        if (s.size() == 10 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-') && digits(0, 4, &y) &&
            digits(5, 2, &m) && digits(8, 2, &d))
            return QDate(y, m, d);
    }
    return DateFromDb(v);
}

Money DistanceValue(double miles)
{
    if (!std::isfinite(miles)) return 0;
    return static_cast<Money>(std::llround(miles * double(MoneyScale)));
}

} // namespace kv

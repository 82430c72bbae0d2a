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
    const qint64 a = negative ? -m : m;
    const qint64 cents = (a + 50) / 100;
    const qint64 whole = cents / 100;
    const qint64 fraction = cents % 100;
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
    const qint64 a = negative ? -m : m;
    QString s = QString::number(a / MoneyScale);
    qint64 fraction = a % MoneyScale;
    if (fraction != 0) {
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
        s += DecimalPoint() + digits;
    }
    if (negative && a != 0) s.prepend(QLatin1Char('-'));
    return s;
}

Money DistanceValue(double miles)
{
    if (!std::isfinite(miles)) return 0;
    return static_cast<Money>(std::llround(miles * double(MoneyScale)));
}

} // namespace kv

#include "core/formats.h"

#include <QLocale>
#include <QRegularExpression>

namespace kv {
namespace {
const char* const Months[] = {"January", "February", "March",     "April",   "May",      "June",
                              "July",    "August",   "September", "October", "November", "December"};
const char* const Days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
} // namespace

QString ShortDateFormat()
{
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    if (!f.contains(QLatin1String("yyyy"))) {
        static const QRegularExpression yy(QStringLiteral("y+"));
        f.replace(yy, QStringLiteral("yyyy"));
    }
    return f;
}

QString ShortDate(const QDate& d)
{
    if (!d.isValid()) return QString();
    return QLocale().toString(d, ShortDateFormat());
}

QDate ParseShortDate(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return QDate();
    QDate d = QLocale().toDate(t, ShortDateFormat());
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    return d;
}

QString LongDate(const QDate& d)
{
    if (!d.isValid()) return QString();
    return QLocale().toString(d, QLocale::LongFormat);
}

QString MediumDate(const QDate& d)
{
    if (!d.isValid()) return QString();
    return QLocale::c().toString(d, QStringLiteral("dd-MMM-yy"));
}

QString MediumTime(const QTime& t)
{
    if (!t.isValid()) return QString();
    return QLocale::c().toString(t, QStringLiteral("hh:mm AP"));
}

QString LongTime(const QTime& t)
{
    if (!t.isValid()) return QString();
    QString f = QLocale().timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    f.remove(zone);
    return QLocale().toString(t, f.trimmed());
}

QString Currency(Money m)
{
    // Whole cents, halves away from zero, in integers.
    const Money half = MoneyScale / 200;
    const Money cents = (m >= 0 ? m + half : m - half) / (MoneyScale / 100);
    return QLocale().toCurrencyString(double(cents) / 100.0, QString(), 2);
}

QString MonthName(int month)
{
    return (month >= 1 && month <= 12) ? QString::fromLatin1(Months[month - 1]) : QString();
}

QString MonthAbbrev(int month)
{
    return MonthName(month).left(3);
}

QString YearItem(int year)
{
    // The number's signed text form: a blank where the sign would stand.
    return QLatin1Char(' ') + QString::number(year);
}

QString WeekdayName(int weekday)
{
    return (weekday >= 1 && weekday <= 7) ? QString::fromLatin1(Days[weekday - 1]) : QString();
}

QString WeekdayAbbrev(int weekday)
{
    return WeekdayName(weekday).left(3);
}

int WeekdayNumber(const QDate& d)
{
    return d.dayOfWeek() % 7 + 1; // Qt: Monday = 1 .. Sunday = 7
}

} // namespace kv

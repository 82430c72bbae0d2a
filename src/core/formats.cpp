#include "core/formats.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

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

DateFormatPieces SplitDateFormat(const QString& format)
{
    DateFormatPieces out;
    QString literal;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            // Quoted text stands as it is; two quotes in a row are one quote.
            if (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('\'')) {
                literal += c;
                i += 2;
                continue;
            }
            for (++i; i < format.size(); ++i) {
                if (format.at(i) != QLatin1Char('\'')) {
                    literal += format.at(i);
                } else if (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('\'')) {
                    literal += format.at(i);
                    ++i;
                } else {
                    break;
                }
            }
            ++i;
            continue;
        }
        if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) {
            qsizetype end = i;
            while (end < format.size() && format.at(end) == c) ++end;
            out.literals << literal;
            literal.clear();
            out.sections << format.mid(i, end - i);
            i = end;
            continue;
        }
        literal += c;
        ++i;
    }
    out.literals << literal;
    return out;
}

QStringList MonthNames(const QLocale& locale, int month)
{
    return {locale.monthName(month, QLocale::LongFormat), locale.monthName(month, QLocale::ShortFormat),
            locale.standaloneMonthName(month, QLocale::LongFormat),
            locale.standaloneMonthName(month, QLocale::ShortFormat)};
}

namespace {

// The month a typed name stands for: one of the locale's names whole (a final
// dot aside), else the only month whose long name begins with three or more
// typed letters; 0 for none.
int MonthOfName(const QString& typed, const QLocale& locale)
{
    auto bare = [](QString name) {
        if (name.endsWith(QLatin1Char('.'))) name.chop(1);
        return name;
    };
    for (int m = 1; m <= 12; ++m) {
        for (const QString& name : MonthNames(locale, m))
            if (!name.isEmpty() && typed.compare(bare(name), Qt::CaseInsensitive) == 0) return m;
    }
    if (typed.size() < 3) return 0;
    int found = 0;
    for (int m = 1; m <= 12; ++m) {
        if (locale.monthName(m, QLocale::LongFormat).startsWith(typed, Qt::CaseInsensitive) ||
            locale.standaloneMonthName(m, QLocale::LongFormat).startsWith(typed, Qt::CaseInsensitive)) {
            if (found) return 0;
            found = m;
        }
    }
    return found;
}

// A run of digits or of letters in a typed text.
struct Run {
    QString text;
    bool digits = false;
    int length = 0; // characters, however many code units each takes
    int value = 0;  // of a run of digits
};

QList<Run> Runs(const QString& text)
{
    QList<Run> runs;
    Run run;
    for (const char32_t c : text.toUcs4()) {
        const int kind = QChar::isDigit(c) ? 1 : (QChar::isLetterOrNumber(c) || QChar::isMark(c)) ? 2 : 0;
        if (run.length && (kind != (run.digits ? 1 : 2))) {
            runs << run;
            run = Run();
        }
        if (!kind) continue;
        run.text += QString::fromUcs4(&c, 1);
        run.digits = kind == 1;
        if (++run.length <= 9 && run.digits) run.value = run.value * 10 + QChar::digitValue(c);
    }
    if (run.length) runs << run;
    return runs;
}

bool IsDayName(const QString& typed, const QLocale& locale)
{
    for (int d = 1; d <= 7; ++d)
        for (const QString& name : {locale.dayName(d, QLocale::LongFormat), locale.dayName(d, QLocale::ShortFormat)})
            if (typed.compare(name, Qt::CaseInsensitive) == 0 ||
                (name.endsWith(QLatin1Char('.')) && typed.compare(name.chopped(1), Qt::CaseInsensitive) == 0))
                return true;
    return false;
}

} // namespace

QDate ReadTypedDate(const QString& text, const QString& format, const QLocale& locale)
{
    const DateFormatPieces pieces = SplitDateFormat(format);
    // The order of day, month and year; a weekday's name is no part of the date.
    QString order;
    bool weekday = false;
    for (const QString& s : pieces.sections) {
        const QChar kind = s.at(0) == QLatin1Char('d') && s.size() > 2 ? QChar() : s.at(0);
        if (kind.isNull())
            weekday = true;
        else if (!order.contains(kind))
            order += kind;
    }
    if (order.size() != 3) return QDate();
    // Words the format itself writes between the parts are no part of the date either.
    QStringList literalWords;
    for (const QString& l : pieces.literals)
        for (const Run& r : Runs(l))
            if (!r.digits) literalWords << r.text;

    // The text's runs of digits and of letters, whatever stands between them.
    QList<Run> parts;
    for (const Run& r : Runs(text)) {
        if (!r.digits && (literalWords.contains(r.text, Qt::CaseInsensitive) || (weekday && IsDayName(r.text, locale))))
            continue;
        parts << r;
    }
    if (parts.size() != 3) return QDate();

    int day = -1;
    int month = -1;
    int year = -1;
    for (int i = 0; i < 3; ++i) {
        const Run& p = parts.at(i);
        switch (order.at(i).unicode()) {
        case u'd':
            if (p.digits && p.length <= 2) day = p.value;
            break;
        case u'M':
            month = !p.digits ? MonthOfName(p.text, locale) : p.length <= 2 ? p.value : -1;
            break;
        default:
            // A full year only: no century is guessed for two or three digits.
            if (p.digits && p.length == 4) year = p.value;
            break;
        }
    }
    if (day < 1 || month < 1 || month > 12 || year < 1) return QDate();
    return QDate(year, month, day); // invalid for a day the month does not have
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
    // Whole cents, halves away from zero, in integers (unsigned, so that no
    // amount of the whole range overflows).
    const quint64 magnitude = m < 0 ? 0 - quint64(m) : quint64(m);
    const quint64 cents = (magnitude + quint64(MoneyScale / 200)) / quint64(MoneyScale / 100);
    const bool negative = m < 0 && cents != 0;
    const QLocale loc;
    // A double keeps only about fifteen digits, so the locale's form of one unit
    // (symbol, sign, spacing) takes the digits written from the integer.
    const QString form = loc.toCurrencyString(negative ? -1.0 : 1.0, QString(), 2);
    const QString one = loc.toString(1.0, 'f', 2);
    const qsizetype at = form.indexOf(one);
    if (at < 0) return loc.toCurrencyString(negative ? -double(cents) / 100.0 : double(cents) / 100.0, QString(), 2);
    QString fraction = loc.toString(cents % 100);
    if (cents % 100 < 10) fraction.prepend(loc.zeroDigit());
    return form.left(at) + loc.toString(cents / 100) + loc.decimalPoint() + fraction + form.mid(at + one.size());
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

namespace {

// 0..9 for an ASCII digit or one of the locale's own digits; -1 for anything else.
int DigitValue(QChar c, QChar zero)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - u'0';
    if (!zero.isNull() && c.unicode() >= zero.unicode() && c.unicode() <= zero.unicode() + 9)
        return c.unicode() - zero.unicode();
    return -1;
}

// Exponents beyond this put any number far outside every range the program keeps.
constexpr qint64 ExponentCap = 1000000000000LL;

} // namespace

bool ReadLocaleNumber(const QString& text, const QLocale& locale, DecimalNumber* out)
{
    const QString t = text.trimmed();
    const QString zeroText = locale.zeroDigit();
    const QChar zero = zeroText.size() == 1 ? zeroText.at(0) : QChar();

    // The exponent starts at the first "e" or "E", or at the locale's own mark for it.
    qsizetype expAt = -1;
    qsizetype expLength = 0;
    for (qsizetype i = 0; i < t.size() && expAt < 0; ++i)
        if (t.at(i) == QLatin1Char('e') || t.at(i) == QLatin1Char('E')) {
            expAt = i;
            expLength = 1;
        }
    const QString mark = locale.exponential();
    if (!mark.isEmpty()) {
        const qsizetype k = t.indexOf(mark, 0, Qt::CaseInsensitive);
        if (k >= 0 && (expAt < 0 || k < expAt)) {
            expAt = k;
            expLength = mark.size();
        }
    }
    const QString mantissa = expAt < 0 ? t : t.left(expAt);

    // The locale judges the form. It reads every digit as a one and the exponent
    // as a single digit, so that no length or size of the number fails the reading.
    QString probe;
    for (const QChar c : mantissa) {
        const int d = DigitValue(c, zero);
        if (d < 0)
            probe += c;
        else
            probe += (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? QChar(u'1') : QChar(zero.unicode() + 1);
    }
    bool expNegative = false;
    qint64 exponent = 0;
    if (expAt >= 0) {
        const QString e = t.mid(expAt + expLength);
        qsizetype i = 0;
        auto take = [&](const QString& sign) {
            if (sign.isEmpty() || !QStringView(e).mid(i).startsWith(sign)) return false;
            i += sign.size();
            return true;
        };
        if (take(locale.negativeSign()) || take(QStringLiteral("-")))
            expNegative = true;
        else if (!take(locale.positiveSign()))
            take(QStringLiteral("+"));
        const qsizetype signEnd = i;
        for (; i < e.size(); ++i) {
            const int d = DigitValue(e.at(i), zero);
            if (d < 0) return false;
            if (exponent < ExponentCap) exponent = exponent * 10 + d;
        }
        if (i == signEnd) return false;
        probe += t.mid(expAt, expLength) + e.left(signEnd) + QLatin1Char('1');
    }
    bool ok = false;
    const double probed = locale.toDouble(probe, &ok);
    // "nan" and "inf" read as numbers that are not finite; a digit run too long
    // for a double fails the reading as an overflow, which is still a number.
    if (ok ? !std::isfinite(probed) : !std::isinf(probed)) return false;
    if (!out) return true;

    const QString point = locale.decimalPoint();
    const qsizetype pointAt = point.isEmpty() ? -1 : mantissa.indexOf(point);
    QString digits;
    qsizetype fractionDigits = 0;
    for (qsizetype i = 0; i < mantissa.size(); ++i) {
        const int d = DigitValue(mantissa.at(i), zero);
        if (d < 0) continue;
        digits += QChar(u'0' + d);
        if (pointAt >= 0 && i > pointAt) ++fractionDigits;
    }
    qsizetype lead = 0;
    while (lead < digits.size() && digits.at(lead) == QLatin1Char('0')) ++lead;
    digits.remove(0, lead);
    qint64 scale = (expNegative ? -exponent : exponent) - fractionDigits;
    while (digits.endsWith(QLatin1Char('0'))) {
        digits.chop(1);
        ++scale;
    }
    const QString minus = locale.negativeSign();
    out->negative = !digits.isEmpty() && (mantissa.contains(QLatin1Char('-')) || mantissa.contains(QChar(0x2212)) ||
                                          (!minus.isEmpty() && mantissa.contains(minus)));
    out->digits = digits;
    out->exponent = digits.isEmpty() ? 0 : scale;
    return true;
}

bool ReadsAsNumber(const QString& text)
{
    return ReadLocaleNumber(text, QLocale()) || ReadLocaleNumber(text, QLocale::c());
}

bool DecimalToMoney(const DecimalNumber& n, Money* out)
{
    constexpr quint64 Largest = quint64(std::numeric_limits<qint64>::max());
    const quint64 limit = n.negative ? Largest + 1 : Largest;
    const qint64 length = n.digits.size();
    if (length == 0) {
        *out = 0;
        return true;
    }
    auto digit = [&](qint64 i) { return i >= 0 && i < length ? n.digits.at(i).unicode() - u'0' : 0; };
    // Digits before the fourth decimal; the rest decides the rounding.
    const qint64 kept = length + n.exponent + 4;
    bool fits = kept <= 19;
    quint64 whole = 0;
    if (fits) {
        for (qint64 i = 0; i < kept; ++i) whole = whole * 10 + quint64(digit(i));
        if (kept < length) {
            const int first = kept >= 0 ? digit(kept) : 0;
            bool up = first > 5;
            if (first == 5) {
                bool more = false;
                for (qint64 i = kept + 1; i < length && !more; ++i) more = digit(i) != 0;
                up = more || (whole & 1) != 0; // a tie goes to the even neighbour
            }
            if (up) ++whole;
        }
        fits = whole <= limit;
    }
    if (!fits) {
        *out = n.negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
        return false;
    }
    *out = n.negative ? (whole == Largest + 1 ? std::numeric_limits<qint64>::min() : -qint64(whole)) : qint64(whole);
    return true;
}

QString DistanceText(double distance)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(distance, 'f', QLocale::FloatingPointShortest);
}

} // namespace kv

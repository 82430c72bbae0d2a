#include "journal/JournalInput.h"

#include <QLocale>
#include <cmath>

namespace kv {

bool IsBlankText(const QString& text)
{
    return text.trimmed().isEmpty();
}

namespace {

// The number at the start of a text in the C form, or "" when it has none.
QString LeadingNumberText(const QString& text)
{
    int i = 0;
    const int n = text.size();
    auto digit = [&](int k) { return k < n && text.at(k) >= QLatin1Char('0') && text.at(k) <= QLatin1Char('9'); };
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t'))) ++i;
    QString num;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) num += text.at(i++);
    bool any = false;
    while (digit(i)) {
        num += text.at(i++);
        any = true;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        num += text.at(i++);
        while (digit(i)) {
            num += text.at(i++);
            any = true;
        }
    }
    if (!any) return QString();
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        int k = i + 1;
        QString exp = QStringLiteral("e");
        if (k < n && (text.at(k) == QLatin1Char('-') || text.at(k) == QLatin1Char('+'))) exp += text.at(k++);
        if (digit(k)) {
            while (digit(k)) exp += text.at(k++);
            num += exp;
        }
    }
    return num;
}

// A number a double did not read, taken as an amount takes it: infinite (with
// its sign) when too large for Money, else its value rounded to four decimals,
// which is 0 for one too small for a double. False when the text is no number.
bool ReadPastDouble(const QString& text, const QLocale& locale, double* out)
{
    DecimalNumber n;
    if (!ReadLocaleNumber(text, locale, &n)) return false;
    Money m = 0;
    *out = DecimalToMoney(n, &m) ? double(m) / MoneyScale : (n.negative ? -HUGE_VAL : HUGE_VAL);
    return true;
}

} // namespace

double LeadingNumber(const QString& text)
{
    const QString num = LeadingNumberText(text);
    if (num.isEmpty()) return 0;
    bool ok = false;
    const double v = num.toDouble(&ok);
    if (ok) return std::isfinite(v) ? v : (v > 0 ? HUGE_VAL : -HUGE_VAL);
    // Past a double's range: too large either way, or too small to be anything but 0.
    double past = 0;
    return ReadPastDouble(num, QLocale::c(), &past) ? past : 0;
}

Money LeadingAmount(const QString& text)
{
    DecimalNumber n;
    if (!ReadLocaleNumber(LeadingNumberText(text), QLocale::c(), &n)) return 0;
    Money m = 0;
    DecimalToMoney(n, &m); // out of range: the nearest end, which is all a warning needs
    return m;
}

AmountReading ReadAmount(const QString& text, Money* out)
{
    const QLocale loc;
    QString s = text.trimmed();
    // A negative amount in parentheses, as currency is written.
    bool bracketed = false;
    if (s.size() >= 2 && s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'))) {
        bracketed = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    // The currency symbol, before or after the number or right after its sign.
    const QString symbol = loc.currencySymbol();
    if (!symbol.isEmpty()) {
        if (s.startsWith(symbol)) {
            s = s.mid(symbol.size()).trimmed();
        } else if (s.endsWith(symbol)) {
            s.chop(symbol.size());
            s = s.trimmed();
        } else {
            const QString signs[] = {loc.negativeSign(), loc.positiveSign(), QStringLiteral("-"), QStringLiteral("+")};
            for (const QString& sign : signs) {
                if (sign.isEmpty() || !s.startsWith(sign)) continue;
                const QString rest = s.mid(sign.size()).trimmed();
                if (rest.startsWith(symbol)) s = sign + rest.mid(symbol.size()).trimmed();
                break;
            }
        }
    }
    DecimalNumber n;
    if (s.isEmpty() || !ReadLocaleNumber(s, loc, &n)) return AmountReading::NotNumeric;
    if (bracketed) {
        if (n.negative) return AmountReading::NotNumeric;
        n.negative = !n.digits.isEmpty();
    }
    Money m = 0;
    if (!DecimalToMoney(n, &m)) return AmountReading::TooLarge;
    *out = m;
    return AmountReading::Amount;
}

QString AmountEntryText(Money amount)
{
    QString t = MoneyToPlainText(amount);
    const QLocale loc;
    if (loc.decimalPoint() != QLatin1String(".")) t.replace(QLatin1Char('.'), loc.decimalPoint());
    if (amount < 0 && loc.negativeSign() != QLatin1String("-")) t.replace(QLatin1Char('-'), loc.negativeSign());
    return t;
}

DistanceReading ReadDistance(const QString& text, double* out)
{
    const QLocale loc;
    const QString t = text.trimmed();
    if (t.isEmpty()) return DistanceReading::NotNumeric;
    bool ok = false;
    double v = loc.toDouble(t, &ok);
    // A number past a double's range reads as no number here; it is one, too
    // large (kept infinite) or too small (kept as 0, as an amount would be).
    if (!(ok && std::isfinite(v)) && !ReadPastDouble(t, loc, &v)) return DistanceReading::NotNumeric;
    *out = v;
    return MoneyFromDouble(v) ? DistanceReading::Distance : DistanceReading::TooLarge;
}

} // namespace kv

/*
 * Reduces a text to its decimal digits and lays them out as a ten-digit phone number, with an
 * optional extension.
 */
#include "records/phone.h"

namespace kv {

QString DigitsOnly(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out += c;
    return out;
}

QString FormatPhone(const QString& text, bool withExtension)
{
    QString d = DigitsOnly(text.trimmed());
    const int n = d.size();
    // Seven digits such as 5551234 become ___5551234, which prints as (___) 555-1234.
    if (n < 10) d = QString(10 - n, QLatin1Char('_')) + d;
    const QString full = QLatin1Char('(') + d.mid(0, 3) + QStringLiteral(") ") + d.mid(3, 3) +
                         QLatin1Char('-') + d.mid(6);
    // The left 14 characters drop any digits past the tenth, so the plain form always has exactly
    // 14.
    if (!withExtension || n <= 10) return full.left(14);
    return full.left(14) + QStringLiteral(" x") + d.mid(10);
}

} // namespace kv

#include "core/scramble.h"

#include <QList>
#include <QRandomGenerator>

namespace kv {
namespace {

// The scheme's constants. Everything already stored depends on them, so they
// never change:
//  - K = 700: (K - c) * m runs from 445 * 10 = 4450 to 700 * 14 = 9800, always
//    four decimal digits for a code c of 0..255;
//  - multipliers 10..14, all two-digit, drawn evenly;
//  - base 40 with digit 0 written as '0' (code 48): the digits are '0'..'W',
//    printable and never blank. A six-digit N needs four base-40 digits.
constexpr int Complement = 700;
constexpr int MultiplierLow = 10;
constexpr int MultiplierHigh = 14;
constexpr int Base = 40;
constexpr int FirstDigitCode = 48;

// Unicode of the Windows-1252 codes 0x80..0x9F. The five codes the code page
// leaves unassigned map to the C1 control of the same number, as Windows does.
constexpr char32_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendGroup(QString& out, int code)
{
    const int m = static_cast<int>(QRandomGenerator::global()->bounded(MultiplierLow, MultiplierHigh + 1));
    const int p = (Complement - code) * m;
    int n = (p / 100) * 10000 + m * 100 + p % 100;

    QString digits;
    while (n > 0) {
        digits.prepend(QChar(FirstDigitCode + n % Base));
        n /= Base;
    }
    out += QChar(static_cast<char16_t>(u'0' + digits.size()));
    out += digits;
}

} // namespace

int Cp1252Code(char32_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<int>(ch);
    for (int i = 0; i < 32; ++i)
        if (HighControls[i] == ch) return 0x80 + i;
    return -1;
}

char32_t Cp1252Char(int code)
{
    if (code >= 0x80 && code < 0xA0) return HighControls[code - 0x80];
    return static_cast<char32_t>(code & 0xFF);
}

QString ScrambleText(const QString& text)
{
    QString out;
    for (const uint ch : text.toUcs4()) {
        int code = Cp1252Code(static_cast<char32_t>(ch));
        if (code < 0) code = '?';
        AppendGroup(out, code);
    }
    return out;
}

QString UnscrambleText(const QString& scrambled)
{
    QString out;
    const qsizetype len = scrambled.size();
    qsizetype pos = 0;
    while (pos < len) {
        const QChar lc = scrambled.at(pos);
        if (lc < u'0' || lc > u'9') {
            ++pos;
            continue;
        }
        const int l = lc.unicode() - u'0';
        const qsizetype start = pos + 1;
        pos += l + 1;
        if (l == 0 || start + l > len) continue;

        qint64 n = 0;
        bool ok = true;
        for (qsizetype i = start; i < start + l && ok; ++i) {
            const int d = scrambled.at(i).unicode() - FirstDigitCode;
            ok = d >= 0 && d < Base;
            n = n * Base + d;
        }
        if (!ok || n > 999999) continue;

        const int m = static_cast<int>((n / 100) % 100);
        const int p = static_cast<int>((n / 10000) * 100 + n % 100);
        if (m == 0) continue;
        const int code = Complement - (2 * p + m) / (2 * m); // p / m to the nearest whole
        if (code < 0 || code > 255) continue;
        const char32_t ch = Cp1252Char(code);
        out += QString::fromUcs4(&ch, 1);
    }
    return out;
}

} // namespace kv

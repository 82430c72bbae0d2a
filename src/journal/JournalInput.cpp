#include "journal/JournalInput.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

namespace kv {

bool IsBlankText(const QString& text)
{
    return text.trimmed().isEmpty();
}

double LeadingNumber(const QString& text)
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
    if (!any) return 0;
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        int k = i + 1;
        QString exp = QStringLiteral("e");
        if (k < n && (text.at(k) == QLatin1Char('-') || text.at(k) == QLatin1Char('+'))) exp += text.at(k++);
        if (digit(k)) {
            while (digit(k)) exp += text.at(k++);
            num += exp;
        }
    }
    bool ok = false;
    const double v = num.toDouble(&ok);
    return ok && std::isfinite(v) ? v : (ok ? (v > 0 ? HUGE_VAL : -HUGE_VAL) : 0);
}

void LimitLength(QPlainTextEdit* box, int maxChars)
{
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxChars] {
        // The raw text keeps no-break spaces; one line break is one character.
        QString t = box->document()->toRawText();
        t.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
        t.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
        if (t.size() <= maxChars) return;
        // What went past the limit is dropped where it was typed.
        const int pos = std::min<int>(box->textCursor().position(), t.size());
        const int cut = std::max(0, pos - int(t.size() - maxChars));
        QString kept = t.left(cut) + t.mid(pos);
        kept.truncate(maxChars);
        const QSignalBlocker quiet(box);
        box->setPlainText(kept);
        QTextCursor c = box->textCursor();
        c.setPosition(std::min<int>(cut, kept.size()));
        box->setTextCursor(c);
    });
}

bool ParseAmount(const QString& text, Money* out)
{
    const QLocale loc;
    const QString point = loc.decimalPoint();
    if (point == QLatin1String(".") && ParseMoney(text, out)) return true;
    // Other formats: checked by the locale (grouping included), then handed on
    // in the point form, so the value never passes through floating point.
    QString s = text.trimmed();
    const QString symbol = loc.currencySymbol();
    if (!symbol.isEmpty()) s.remove(symbol);
    s = s.trimmed();
    bool ok = false;
    loc.toDouble(s, &ok);
    if (!ok) return false;
    const QString group = loc.groupSeparator();
    if (!group.isEmpty()) s.remove(group);
    if (point != QLatin1String(".")) s.replace(point, QLatin1String("."));
    s.replace(loc.negativeSign(), QLatin1String("-"));
    s.replace(loc.positiveSign(), QString());
    return ParseMoney(s, out);
}

QString AmountEntryText(Money amount)
{
    QString t = MoneyToPlainText(amount);
    const QLocale loc;
    if (loc.decimalPoint() != QLatin1String(".")) t.replace(QLatin1Char('.'), loc.decimalPoint());
    if (amount < 0 && loc.negativeSign() != QLatin1String("-")) t.replace(QLatin1Char('-'), loc.negativeSign());
    return t;
}

bool ParseDistance(const QString& text, double* out)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    const double v = QLocale().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

QString DistanceText(double distance)
{
    // The user's decimal separator, so the edit box reads back what it shows.
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(distance, 'g', 15);
}

} // namespace kv

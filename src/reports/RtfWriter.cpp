/*
 * Turns a QTextDocument into RTF bytes, or into plain text with CR LF line ends. DocumentToRtf
 * walks each paragraph and each of its fragments. Every fragment becomes one brace group: control
 * words for its font, size, bold, italic, underline and colour, then its escaped text. The font
 * and colour tables grow as fragments ask for entries, so the header is built after the body and
 * placed in front of it. Runs marked with SymbolFontProperty are written back as the symbol font's
 * original byte codes.
 */
#include "reports/RtfWriter.h"

#include "reports/ReportWriter.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <cmath>

namespace kv {

namespace {

// One font-table entry. Its index in the table is the number written after \f.
struct FontEntry {
    QString name;
    QByteArray family;  // \fswiss, \fmodern, \fnil
    int charset;        // 0 ANSI, 2 symbol
};

class Tables {
public:
    Tables()
    {
        // Arial goes first so that it is \f0, the font that \deff0 makes the default. Courier New
        // is \f1 and the symbol font is \f2.
        fonts_ << FontEntry{QStringLiteral("Arial"), "\\fswiss", 0}
               << FontEntry{QStringLiteral("Courier New"), "\\fmodern", 0}
               << FontEntry{SymbolFontName, "\\fnil", 2};
    }

    // Names are matched without regard to case. A name already in the table keeps its first entry,
    // whatever symbol says. A new name is added as \fnil, with charset 2 for a symbol font and 0
    // otherwise.
    int Font(const QString& name, bool symbol)
    {
        for (int i = 0; i < fonts_.size(); ++i)
            if (fonts_.at(i).name.compare(name, Qt::CaseInsensitive) == 0) return i;
        fonts_ << FontEntry{name, "\\fnil", symbol ? 2 : 0};
        return int(fonts_.size()) - 1;
    }

    // 0 is the reader's own colour.
    int Colour(const QColor& c)
    {
        if (!c.isValid()) return 0;
        // The alpha byte is dropped, so two colours that differ only in alpha share one entry.
        // Table entry i is written as colour number i + 1. For example, the first colour asked for
        // becomes \cf1.
        const QRgb rgb = c.rgb() & 0xFFFFFF;
        const int i = int(colours_.indexOf(rgb));
        if (i >= 0) return i + 1;
        colours_ << rgb;
        return int(colours_.size());
    }

    QByteArray Header() const
    {
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\\deftab720\n{\\fonttbl";
        for (int i = 0; i < fonts_.size(); ++i) {
            const FontEntry& f = fonts_.at(i);
            out += "{\\f" + QByteArray::number(i) + f.family + "\\fcharset" + QByteArray::number(f.charset) + ' ';
            out += EscapeName(f.name);
            out += ";}";
        }
        // The lone ";" right after \colortbl is the empty entry 0, which keeps \cf0 as the
        // reader's own colour.
        out += "}\n{\\colortbl;";
        for (QRgb c : colours_)
            out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue" +
                   QByteArray::number(qBlue(c)) + ';';
        out += "}\n";
        return out;
    }

    // Font names come from style codes; they get the same escaping as text.
    static QByteArray EscapeName(const QString& name);

private:
    QList<FontEntry> fonts_;
    QList<QRgb> colours_;
};

void AppendEscaped(QByteArray& out, const QString& text)
{
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        switch (u) {
        case u'\\': out += "\\\\"; continue;
        case u'{': out += "\\{"; continue;
        case u'}': out += "\\}"; continue;
        case u'\t': out += "\\tab "; continue;
        case 0x2028: out += "\\line "; continue;
        default: break;
        }
        if (u >= 0x20 && u < 0x7F) {
            out += char(u);
        } else {
            // Signed 16-bit, as the format wants it; surrogate halves go one by one.
            // The one fallback character is "?", written as its code so that every
            // reader skips it.
            const int n = u > 0x7FFF ? int(u) - 0x10000 : int(u);
            out += "\\u" + QByteArray::number(n) + "\\'3f";
        }
    }
}

QByteArray Tables::EscapeName(const QString& name)
{
    QByteArray out;
    QString n = name;
    n.remove(QLatin1Char(';')); // the name's terminator
    AppendEscaped(out, n);
    return out;
}

// Text in a symbol font: its original characters, as the symbol font's codes.
void AppendSymbol(QByteArray& out, const QString& text)
{
    for (const QChar ch : text) {
        const QChar c = SymbolOriginal(ch);
        const char16_t u = c.unicode();
        // Codes 0x80 to 0xFF become hex escapes, so 0xFE is written as \'fe. Codes below that, or
        // ones that map to nothing higher, go through the normal escaping.
        if (u >= 0x80 && u <= 0xFF) {
            static const char hex[] = "0123456789abcdef";
            out += "\\'";
            out += hex[u >> 4];
            out += hex[u & 0xF];
        } else {
            AppendEscaped(out, QString(c));
        }
    }
}

QByteArray Alignment(Qt::Alignment a)
{
    // Centre is tested first, then right, then justify. Any other alignment is written as left.
    if (a & Qt::AlignHCenter) return "\\qc";
    if (a & Qt::AlignRight) return "\\qr";
    if (a & Qt::AlignJustify) return "\\qj";
    return "\\ql";
}

} // namespace

QByteArray DocumentToRtf(const QTextDocument& doc)
{
    Tables tables;
    QByteArray body;
    body.reserve(doc.characterCount() * 2 + 256);
    const QFont base = doc.defaultFont();

    auto runStart = [&](const QTextCharFormat& f) {
        const QString symbol = f.property(SymbolFontProperty).toString();
        const QStringList families = f.fontFamilies().toStringList();
        // The symbol-font property takes priority over the format's font families. When both are
        // absent, the document's default font is used.
        const QString family = !symbol.isEmpty() ? symbol : families.isEmpty() ? base.family() : families.first();
        // RTF sizes are in half-points, so 10.5 pt becomes \fs21. A format with no size of its own
        // takes the default font's size.
        const double pt = f.fontPointSize() > 0 ? f.fontPointSize() : base.pointSizeF();
        QByteArray s = "{\\f" + QByteArray::number(tables.Font(family, !symbol.isEmpty())) + "\\fs" +
                       QByteArray::number(qRound(pt * 2));
        // Only DemiBold or heavier counts as bold.
        if (f.fontWeight() >= QFont::DemiBold) s += "\\b";
        if (f.fontItalic()) s += "\\i";
        if (f.fontUnderline()) s += "\\ul";
        const QBrush fg = f.foreground();
        s += "\\cf" + QByteArray::number(fg.style() == Qt::NoBrush ? 0 : tables.Colour(fg.color()));
        s += ' ';
        return std::pair<QByteArray, bool>(s, !symbol.isEmpty());
    };

    const QTextBlock last = doc.lastBlock();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const bool isLast = b == last;
        // Only the last paragraph can be skipped, and only when it holds nothing but its end mark.
        if (isLast && b.length() <= 1) break; // the empty paragraph after the last line break
        // Each paragraph opens with \pard, which resets the paragraph look so one paragraph's
        // alignment does not carry into the next.
        body += "\\pard";
        body += Alignment(b.blockFormat().alignment());
        bool any = false;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid()) continue;
            const auto [start, symbol] = runStart(frag.charFormat());
            body += start;
            if (symbol)
                AppendSymbol(body, frag.text());
            else
                AppendEscaped(body, frag.text());
            body += '}';
            any = true;
        }
        if (!any) {
            // An empty paragraph keeps the size of its line.
            body += runStart(b.charFormat()).first;
            body += '}';
        }
        // The last paragraph gets no \par, so the file does not end with an extra empty line.
        if (!isLast) body += "\\par";
        body += '\n';
    }
    // The header is only complete once the body has filled the tables, which is why it is built
    // here.
    QByteArray out = tables.Header();
    out += body;
    out += "}\n";
    return out;
}

QString DocumentToPlainText(const QTextDocument& doc)
{
    QString out;
    out.reserve(doc.characterCount() + doc.blockCount());
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // A CR LF goes in front of every paragraph except the first. For example, paragraphs "a"
        // and "b" give "a\r\nb".
        if (b != doc.begin()) out += QLatin1String("\r\n");
        QString t = b.text();
        // Line separators inside a paragraph become CR LF as well.
        t.replace(QChar(0x2028), QLatin1String("\r\n"));
        out += t;
    }
    return out;
}

} // namespace kv

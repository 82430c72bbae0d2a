#include "reports/ReportWriter.h"

#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>

namespace kv {

namespace {

struct ColourName {
    const char* name;
    QRgb rgb;
};
// By the number SplatFormatted takes: 0 (and any number outside 1..7) is black.
const ColourName Colours[] = {{"BLA", qRgb(0, 0, 0)},       {"BLU", qRgb(0, 0, 255)},   {"RED", qRgb(255, 0, 0)},
                              {"GRE", qRgb(0, 255, 0)},     {"YEL", qRgb(255, 255, 0)}, {"MAG", qRgb(255, 0, 255)},
                              {"CYA", qRgb(0, 255, 255)},   {"WHI", qRgb(255, 255, 255)}};

bool IsSymbolFont(const QString& font)
{
    return font.trimmed().compare(SymbolFontName, Qt::CaseInsensitive) == 0;
}

// The font name of a style code: characters 10 to the end.
QString CodeFont(const QString& code)
{
    return code.mid(9).trimmed();
}

ReportWriter*& Registered()
{
    static ReportWriter* writer = nullptr;
    return writer;
}

// A box for the writer: the report fonts, half-inch tabs as the printed page has them.
void PrepareBox(QTextDocument* box)
{
    box->setUndoRedoEnabled(false);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(10);
    box->setDefaultFont(f);
    QTextOption o = box->defaultTextOption();
    o.setTabStopDistance(0.5 * services().screen->logicalDpi());
    box->setDefaultTextOption(o);
}

} // namespace

QChar SymbolStandIn(QChar c)
{
    if (c == QChar(0x00A8)) return QChar(0x2610); // an empty box
    if (c == QLatin1Char('x')) return QChar(0x2612); // a box with a cross
    return c;
}

QChar SymbolOriginal(QChar standIn)
{
    if (standIn == QChar(0x2610)) return QChar(0x00A8);
    if (standIn == QChar(0x2612)) return QLatin1Char('x');
    return standIn;
}

QColor SplatColour(const QString& name)
{
    const QString n = name.trimmed().toUpper();
    for (const ColourName& c : Colours)
        if (n == QLatin1String(c.name)) return QColor(c.rgb);
    return QColor();
}

QString StyleCode(qint32 align, qint32 bold, qint32 italic, qint32 underline, qint32 colour, quint8& size,
                  QString& font)
{
    QString code;
    code.reserve(24);
    code += align == 1 ? QLatin1Char('>') : align == 2 ? QLatin1Char('^') : QLatin1Char('<');
    code += bold == 1 ? QLatin1Char('1') : QLatin1Char('0');
    code += italic == 1 ? QLatin1Char('1') : QLatin1Char('0');
    code += underline == 1 ? QLatin1Char('1') : QLatin1Char('0');
    code += QLatin1String(Colours[(colour >= 1 && colour <= 7) ? colour : 0].name);
    if (size == 0) size = 10;
    if (size < 8) size = 8;
    if (size > 72) size = 72;
    if (size < 10) code += QLatin1Char('0');
    code += QString::number(size);
    if (font.trimmed().isEmpty()) font = QStringLiteral("Arial");
    code += font;
    return code;
}

QString Filler(qsizetype width, qsizetype length)
{
    // Text wider than its column pushes the rest along; the padding never goes below none.
    return width > length ? QString(width - length, QLatin1Char(' ')) : QString();
}

// --- the writer --------------------------------------------------------------------

ReportWriter::ReportWriter(QTextDocument* box) : box_(box)
{
    if (!box_) {
        box_ = new QTextDocument;
        ownsBox_ = true;
    }
    PrepareBox(box_);
    cursor_ = QTextCursor(box_);
}

ReportWriter::~ReportWriter()
{
    CloseSideFile();
    if (Registered() == this) Registered() = nullptr;
    if (ownsBox_) delete box_;
}

QString ReportWriter::SideFilePath()
{
    QString folder = TempPath;
    if (folder.isEmpty()) folder = GetTempFolder();
    return folder + QStringLiteral("_qrvsplat.qrv");
}

int ReportWriter::Length() const
{
    return box_->characterCount() - 1;
}

void ReportWriter::Splat(const QString& text, const QString& code)
{
    const QString command = text.trimmed().toUpper();
    if (command == QLatin1String("SPLATSTART"))
        Start();
    else if (command == QLatin1String("SPLATDONE"))
        Done();
    else
        Append(text, code);
}

void ReportWriter::SplatFormatted(const QString& text, qint32 align, qint32 bold, qint32 italic, qint32 underline,
                                  qint32 colour, quint8& size, QString& font)
{
    Splat(text, StyleCode(align, bold, italic, underline, colour, size, font));
}

void ReportWriter::Start()
{
    CloseSideFile();
    QFile::remove(SideFilePath());
    box_->clear();
    PrepareBox(box_);
    cursor_ = QTextCursor(box_);
    records_.clear();
    codes_.clear();
    codeIndex_.clear();
    formatted_ = false;
}

int ReportWriter::CodeIndex(const QString& code)
{
    const auto it = codeIndex_.constFind(code);
    if (it != codeIndex_.constEnd()) return *it;
    const int i = int(codes_.size());
    codes_ << code;
    codeIndex_.insert(code, i);
    return i;
}

void ReportWriter::Append(const QString& text, const QString& code)
{
    if (formatted_) {
        // Appending drops every format, as setting the box's text did; the next
        // "SplatDone" formats the whole report again.
        QTextCursor all(box_);
        all.select(QTextCursor::Document);
        all.setCharFormat(QTextCharFormat());
        all.setBlockFormat(QTextBlockFormat());
        formatted_ = false;
    }
    Record r{Length(), 0, CodeIndex(code)};
    cursor_.movePosition(QTextCursor::End);
    if (IsSymbolFont(CodeFont(code))) {
        QString shown = text;
        for (QChar& c : shown) c = SymbolStandIn(c);
        cursor_.insertText(shown, QTextCharFormat());
    } else {
        cursor_.insertText(text, QTextCharFormat());
    }
    r.end = Length();
    records_.push_back(r);
    WriteSideLine(r);
}

void ReportWriter::WriteSideLine(const Record& r)
{
    if (!side_.isOpen()) {
        side_.setFileName(SideFilePath());
        // The log is a by-product: a report builds from memory when it cannot be written.
        if (!side_.open(QIODevice::WriteOnly | QIODevice::Append)) return;
        side_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QByteArray line = QByteArray::number(r.start);
    line += ' ';
    line += QByteArray::number(r.end);
    line += ' ';
    line += codes_.at(r.code).toUtf8();
    line += '\n';
    side_.write(line);
}

void ReportWriter::CloseSideFile()
{
    if (side_.isOpen()) side_.close();
}

void ReportWriter::Done()
{
    CloseSideFile();

    // Each distinct code becomes its formats once.
    struct Formats {
        QTextCharFormat chars;
        QTextBlockFormat block;
    };
    std::vector<Formats> formats;
    formats.reserve(codes_.size());
    for (const QString& code : codes_) {
        Formats f;
        const QChar a = code.isEmpty() ? QChar() : code.at(0);
        if (a == QLatin1Char('<'))
            f.block.setAlignment(Qt::AlignLeft);
        else if (a == QLatin1Char('>'))
            f.block.setAlignment(Qt::AlignRight);
        else if (a == QLatin1Char('^'))
            f.block.setAlignment(Qt::AlignHCenter);
        else {
            prompter().message(QString(), QStringLiteral("Invalid Format String - msg 519"), MsgButtons::Ok,
                               MsgIcon::Warning);
            EndProgram(1);
        }
        auto flag = [&](int i) { return code.mid(i, 1).toInt() == 1; };
        f.chars.setFontWeight(flag(1) ? QFont::Bold : QFont::Normal);
        f.chars.setFontItalic(flag(2));
        f.chars.setFontUnderline(flag(3));
        const QColor colour = SplatColour(code.mid(4, 3));
        if (colour.isValid()) f.chars.setForeground(colour);
        bool sizeOk = false;
        const int size = code.mid(7, 2).trimmed().toInt(&sizeOk);
        if (sizeOk) f.chars.setFontPointSize(std::clamp(size, 8, 72));
        const QString font = CodeFont(code);
        if (!font.isEmpty()) {
            if (IsSymbolFont(font)) {
                f.chars.setFontFamilies(QStringList{SymbolStandInFont});
                f.chars.setProperty(SymbolFontProperty, font);
            } else {
                f.chars.setFontFamilies(QStringList{font});
                f.chars.setProperty(SymbolFontProperty, QString());
            }
        }
        formats.push_back(std::move(f));
    }

    QTextCursor c(box_);
    c.beginEditBlock();
    for (const Record& r : records_) {
        const Formats& f = formats[size_t(r.code)];
        c.setPosition(r.start);
        c.setPosition(r.end, QTextCursor::KeepAnchor);
        if (r.end > r.start) c.mergeCharFormat(f.chars);
        c.mergeBlockFormat(f.block);
    }
    c.endEditBlock();
    formatted_ = true;
    cursor_.setPosition(0);
}

// --- the registered writer -------------------------------------------------------------

ReportWriter& Splatter()
{
    if (ReportWriter* w = Registered()) return *w;
    // Kept to the end of the process: a document must not outlive the application's fonts.
    static ReportWriter* own = new ReportWriter;
    return *own;
}

void SetSplatter(ReportWriter* writer)
{
    Registered() = writer;
}

void Splat(const QString& text, const QString& code)
{
    Splatter().Splat(text, code);
}

void SplatFormatted(const QString& text, qint32 align, qint32 bold, qint32 italic, qint32 underline, qint32 colour,
                    quint8& size, QString& font)
{
    Splatter().SplatFormatted(text, align, bold, italic, underline, colour, size, font);
}

void SplatFormatted(const QString& text, const Look& look)
{
    quint8 size = look.size;
    QString font = look.font;
    Splatter().SplatFormatted(text, look.align, look.bold, look.italic, look.underline, look.colour, size, font);
}

} // namespace kv

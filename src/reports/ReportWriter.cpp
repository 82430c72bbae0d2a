#include "reports/ReportWriter.h"

#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"

#include <QTextBlock>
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
    // Half an inch in the layout's units (96 to the inch on any device).
    o.setTabStopDistance(48);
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
    CloseEdit();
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
    return length_;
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

// Appends and formats run inside one edit block of the box: the box then neither
// lays out nor places its cursor after each piece, which would cost a layout of
// the block per append.
void ReportWriter::OpenEdit()
{
    if (editing_) return;
    cursor_.beginEditBlock();
    editing_ = true;
}

void ReportWriter::CloseEdit()
{
    if (!editing_) return;
    cursor_.endEditBlock();
    editing_ = false;
}

void ReportWriter::Start()
{
    CloseEdit();
    CloseSideFile();
    QFile::remove(SideFilePath());
    box_->clear();
    PrepareBox(box_);
    cursor_ = QTextCursor(box_);
    records_.clear();
    pending_.clear();
    length_ = 0;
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

// Positions a text takes in the box: one per character, a CR LF pair one.
static int PositionLength(const QString& text)
{
    int n = int(text.size());
    for (qsizetype i = text.indexOf(QLatin1String("\r\n")); i >= 0; i = text.indexOf(QLatin1String("\r\n"), i + 2))
        --n;
    return n;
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
    // Pieces wait in one text and go into the box together; a CR that ends the
    // waiting text and an LF that starts this piece stay two line breaks.
    if (pending_.endsWith(QLatin1Char('\r')) && text.startsWith(QLatin1Char('\n'))) Flush();
    Record r{length_, 0, CodeIndex(code)};
    if (IsSymbolFont(CodeFont(code))) {
        QString shown = text;
        for (QChar& c : shown) c = SymbolStandIn(c);
        pending_ += shown;
    } else {
        pending_ += text;
    }
    length_ += PositionLength(text);
    r.end = length_;
    records_.push_back(r);
    WriteSideLine(r);
}

void ReportWriter::Flush()
{
    if (pending_.isEmpty()) return;
    OpenEdit();
    if (cursor_.position() != box_->characterCount() - 1) cursor_.movePosition(QTextCursor::End);
    cursor_.insertText(pending_, QTextCharFormat());
    pending_.clear();
    // The box counts as we did; should it ever differ, its own count holds.
    length_ = box_->characterCount() - 1;
}

QTextDocument* ReportWriter::Box()
{
    Flush();
    return box_;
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
    Flush();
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

    OpenEdit();
    QTextCursor c(box_);
    // Character formats, record by record in the order of appending. Records
    // follow one another along the text, so neighbours with the same code are
    // one range.
    for (size_t i = 0; i < records_.size();) {
        const Record& r = records_[i];
        int end = r.end;
        size_t j = i + 1;
        while (j < records_.size() && records_[j].code == r.code && records_[j].start == end) end = records_[j++].end;
        if (end > r.start) {
            c.setPosition(r.start);
            c.setPosition(end, QTextCursor::KeepAnchor);
            c.mergeCharFormat(formats[size_t(r.code)].chars);
        }
        i = j;
    }

    // Alignment: a record touches the paragraphs from the one holding its start to
    // the one holding its end; each paragraph keeps the last record's.
    std::vector<int> blockStarts;
    blockStarts.reserve(size_t(box_->blockCount()));
    for (QTextBlock b = box_->begin(); b.isValid(); b = b.next()) blockStarts.push_back(b.position());
    auto blockOf = [&](int pos, size_t from) {
        while (from + 1 < blockStarts.size() && blockStarts[from + 1] <= pos) ++from;
        return from;
    };
    std::vector<int> alignment(blockStarts.size(), -1); // a code, -1 for none
    size_t first = 0;
    for (const Record& r : records_) {
        first = blockOf(r.start, first);
        const size_t last = blockOf(r.end, first);
        for (size_t b = first; b <= last; ++b) alignment[b] = r.code;
    }
    size_t b = 0;
    for (QTextBlock block = box_->begin(); block.isValid(); block = block.next(), ++b) {
        if (alignment[b] < 0) continue;
        c.setPosition(block.position());
        c.mergeBlockFormat(formats[size_t(alignment[b])].block);
    }
    cursor_.setPosition(0);
    CloseEdit();
    formatted_ = true;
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

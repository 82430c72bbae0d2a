#include "reports/ReportWriter.h"

#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextOption>
#include <charconv>
#include <algorithm>

namespace kv {

namespace {

// Pieces (or paragraphs) made between two steps of a document being made.
constexpr size_t StepPieces = 512;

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

namespace {
enum class Command { None, Start, Done };

// A command is the whole text with blanks around it removed, in any case.
Command CommandOf(const QString& text)
{
    QStringView t(text);
    if (t.size() < 9) return Command::None;
    while (!t.isEmpty() && t.front() == QLatin1Char(' ')) t = t.mid(1);
    while (!t.isEmpty() && t.back() == QLatin1Char(' ')) t.chop(1);
    if (t.size() == 10 && t.compare(QLatin1String("SPLATSTART"), Qt::CaseInsensitive) == 0) return Command::Start;
    if (t.size() == 9 && t.compare(QLatin1String("SPLATDONE"), Qt::CaseInsensitive) == 0) return Command::Done;
    return Command::None;
}
} // namespace

void ReportWriter::Splat(const QString& text, const QString& code)
{
    switch (CommandOf(text)) {
    case Command::Start: Start(); return;
    case Command::Done: Done(); return;
    case Command::None: Append(text, CodeIndex(code)); return;
    }
}

void ReportWriter::Splat(const QString& text, int code)
{
    switch (CommandOf(text)) {
    case Command::Start: Start(); return;
    case Command::Done: Done(); return;
    case Command::None: Append(text, code); return;
    }
}

void ReportWriter::SplatFormatted(const QString& text, qint32 align, qint32 bold, qint32 italic, qint32 underline,
                                  qint32 colour, quint8& size, QString& font)
{
    // Reports write few looks many times: the last looks keep their codes.
    if (size == 0) size = 10;
    size = std::clamp<quint8>(size, 8, 72);
    if (font.trimmed().isEmpty()) font = QStringLiteral("Arial");
    const qint32 a = align == 1 ? 1 : align == 2 ? 2 : 0;
    const qint32 c = (colour >= 1 && colour <= 7) ? colour : 0;
    const quint32 key = quint32(a) | quint32(bold == 1) << 2 | quint32(italic == 1) << 3 |
                        quint32(underline == 1) << 4 | quint32(c) << 5 | quint32(size) << 8;
    for (const LookCode& l : looks_)
        if (l.index >= 0 && l.key == key && l.font == font) {
            Splat(text, l.index);
            return;
        }
    LookCode& slot = looks_[nextLook_++ % looks_.size()];
    slot.key = key;
    slot.font = font;
    slot.index = CodeIndex(StyleCode(align, bold, italic, underline, colour, size, font));
    Splat(text, slot.index);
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
    sideBuffer_.clear();
    CloseSideFile();
    QFile::remove(SideFilePath());
    box_->clear();
    PrepareBox(box_);
    cursor_ = QTextCursor(box_);
    records_.clear();
    text_.clear();
    inBox_ = 0;
    ++generation_;
    length_ = 0;
    codes_.clear();
    codesUtf8_.clear();
    symbolCode_.clear();
    for (LookCode& l : looks_) l.index = -1;
    codeIndex_.clear();
    formats_.clear();
    formatted_ = false;
    boxFormatted_ = false;
}

int ReportWriter::CodeIndex(const QString& code)
{
    const auto it = codeIndex_.constFind(code);
    if (it != codeIndex_.constEnd()) return *it;
    const int i = int(codes_.size());
    codes_ << code;
    codesUtf8_ << code.toUtf8();
    symbolCode_.push_back(IsSymbolFont(CodeFont(code)));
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

void ReportWriter::Append(const QString& text, int code)
{
    if (formatted_) {
        // Appending drops every format, as setting the box's text did; the next
        // "SplatDone" formats the whole report again.
        if (boxFormatted_) {
            QTextCursor all(box_);
            all.select(QTextCursor::Document);
            all.setCharFormat(QTextCharFormat());
            all.setBlockFormat(QTextBlockFormat());
        }
        formatted_ = false;
        boxFormatted_ = false;
    }
    ++generation_;
    // Pieces are kept in one text and go into a document when one is asked for.
    // A CR that ends one piece and an LF that starts the next stay two line breaks.
    Record r;
    r.start = length_;
    r.code = code;
    r.breakBefore = text_.endsWith(QLatin1Char('\r')) && text.startsWith(QLatin1Char('\n'));
    r.textStart = int(text_.size());
    // Room doubles as the text grows, so appending stays linear.
    if (text_.capacity() < text_.size() + text.size())
        text_.reserve(std::max<qsizetype>(2 * text_.capacity(), text_.size() + text.size() + 4096));
    if (symbolCode_[size_t(code)]) {
        QString shown = text;
        for (QChar& c : shown) c = SymbolStandIn(c);
        text_ += shown;
    } else {
        text_ += text;
    }
    r.textEnd = int(text_.size());
    length_ += PositionLength(text);
    r.end = length_;
    records_.push_back(r);
    WriteSideLine(r);
}

bool ReportWriter::InsertRecords(QTextCursor& cursor, size_t from, size_t to,
                                 const std::vector<QTextCharFormat>* formats, const Step& step,
                                 qsizetype total) const
{
    if (cursor.document()->characterCount() == 1) {
        // Every paragraph starts left-aligned (each new one takes the format of
        // the one it is split from), so only the others need a format of their own.
        QTextBlockFormat left;
        left.setAlignment(Qt::AlignLeft);
        cursor.setBlockFormat(left);
    }
    // One insert per run of pieces of one code (or, without formats, per run
    // between two pieces that must not join), each in its final format.
    static const QTextCharFormat plain;
    size_t told = from;
    for (size_t i = from; i < to;) {
        const Record& r = records_[i];
        size_t j = i + 1;
        while (j < to && !records_[j].breakBefore && (!formats || records_[j].code == r.code)) ++j;
        const int first = r.textStart;
        const int last = records_[j - 1].textEnd;
        if (last > first)
            cursor.insertText(text_.mid(first, last - first), formats ? (*formats)[size_t(r.code)] : plain);
        i = j;
        if (step && i - told >= StepPieces) {
            told = i;
            if (!step(qsizetype(i), total)) return false;
        }
    }
    return true;
}

void ReportWriter::InsertPending(const std::vector<QTextCharFormat>* formats)
{
    if (inBox_ >= records_.size()) return;
    OpenEdit();
    if (cursor_.position() != box_->characterCount() - 1) cursor_.movePosition(QTextCursor::End);
    InsertRecords(cursor_, inBox_, records_.size(), formats, {}, 0);
    inBox_ = records_.size();
    // The box counts as we did; should it ever differ, its own count holds.
    length_ = box_->characterCount() - 1;
}

QTextDocument* ReportWriter::Box()
{
    if (formatted_ && !boxFormatted_)
        FormatBox();
    else
        InsertPending(nullptr);
    return box_;
}

std::unique_ptr<QTextDocument> ReportWriter::Render(const Step& step)
{
    // What the step lets run must not have changed the report under us.
    Step guarded;
    if (step)
        guarded = [this, &step, generation = generation_](qsizetype done, qsizetype total) {
            return step(done, total) && generation_ == generation;
        };
    auto doc = std::make_unique<QTextDocument>();
    PrepareBox(doc.get());
    // Inserting is most of the work; aligning the paragraphs counts as a tenth more.
    const qsizetype pieces = qsizetype(records_.size());
    const qsizetype total = formatted_ ? pieces + pieces / 10 : pieces;
    QTextCursor c(doc.get());
    c.beginEditBlock();
    const std::vector<QTextCharFormat> chars = formatted_ ? CharFormats() : std::vector<QTextCharFormat>();
    bool whole = InsertRecords(c, 0, records_.size(), formatted_ ? &chars : nullptr, guarded, total);
    if (whole && formatted_) whole = Align(doc.get(), guarded, total);
    c.endEditBlock();
    if (!whole) return nullptr;
    return doc;
}

void ReportWriter::WriteSideLine(const Record& r)
{
    char number[48];
    char* p = std::to_chars(number, number + 20, r.start).ptr;
    *p++ = ' ';
    p = std::to_chars(p, p + 20, r.end).ptr;
    *p++ = ' ';
    sideBuffer_.append(number, p - number);
    sideBuffer_.append(codesUtf8_.at(r.code));
    sideBuffer_.append('\n');
    if (sideBuffer_.size() >= 64 * 1024) FlushSideFile();
}

void ReportWriter::FlushSideFile()
{
    if (sideBuffer_.isEmpty()) return;
    if (!side_.isOpen()) {
        side_.setFileName(SideFilePath());
        // The log is a by-product: a report builds from memory when it cannot be written.
        if (side_.open(QIODevice::WriteOnly | QIODevice::Append))
            side_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (side_.isOpen()) side_.write(sideBuffer_);
    sideBuffer_.clear();
}

void ReportWriter::CloseSideFile()
{
    FlushSideFile();
    if (side_.isOpen()) side_.close();
}

void ReportWriter::Done()
{
    CloseSideFile();

    // Each distinct code becomes its formats once.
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
    formats_ = std::move(formats);
    // The box is formatted when it is asked for: a report shown in the viewer
    // never needs it.
    if (!formatted_) boxFormatted_ = false;
    formatted_ = true;
}

std::vector<QTextCharFormat> ReportWriter::CharFormats() const
{
    std::vector<QTextCharFormat> chars;
    chars.reserve(formats_.size());
    for (const Formats& f : formats_) chars.push_back(f.chars);
    return chars;
}

void ReportWriter::FormatBox()
{
    OpenEdit();
    QTextCursor c(box_);
    // Character formats, record by record in the order of appending. Text already
    // in the box (shown before the end, or appended after an earlier end) is
    // formatted where it stands; records follow one another along the text, so
    // neighbours with the same code are one range.
    for (size_t i = 0; i < inBox_;) {
        const Record& r = records_[i];
        int end = r.end;
        size_t j = i + 1;
        while (j < inBox_ && records_[j].code == r.code && records_[j].start == end) end = records_[j++].end;
        if (end > r.start) {
            c.setPosition(r.start);
            c.setPosition(end, QTextCursor::KeepAnchor);
            c.mergeCharFormat(formats_[size_t(r.code)].chars);
        }
        i = j;
    }
    // The waiting text goes in with its formats, run by run.
    const std::vector<QTextCharFormat> chars = CharFormats();
    InsertPending(&chars);
    Align(box_, {}, 0);
    cursor_.setPosition(0);
    CloseEdit();
    boxFormatted_ = true;
}

bool ReportWriter::Align(QTextDocument* doc, const Step& step, qsizetype total) const
{
    // A record touches the paragraphs from the one holding its start to the one
    // holding its end; each paragraph keeps the last record's.
    std::vector<int> blockStarts;
    blockStarts.reserve(size_t(doc->blockCount()));
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) blockStarts.push_back(b.position());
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
    // The paragraphs count for what the total leaves after the pieces.
    const qsizetype pieces = qsizetype(records_.size());
    const size_t blocks = blockStarts.size();
    QTextCursor c(doc);
    size_t b = 0, told = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next(), ++b) {
        if (step && b - told >= StepPieces) {
            told = b;
            if (!step(pieces + qsizetype(double(b) / double(blocks) * double(total - pieces)), total)) return false;
        }
        if (alignment[b] < 0) continue;
        if (block.blockFormat().alignment() == formats_[size_t(alignment[b])].block.alignment()) continue;
        c.setPosition(block.position());
        c.mergeBlockFormat(formats_[size_t(alignment[b])].block);
    }
    return true;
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

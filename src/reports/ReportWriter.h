#pragma once
// The report writer. Every report is assembled as rich text in one hidden
// document: "SplatStart", then each piece with its look, then "SplatDone".
// Pieces are appended as plain text at the end (a cursor, never a rebuild of the
// text) and their ranges and style codes are logged, in memory and in the side
// file "_qrvsplat.qrv" of the temporary folder; "SplatDone" applies every logged
// format in one pass, in the order of appending, so a later range wins. The text
// goes into a document only when one is asked for: the box, or the copy a viewer
// shows, which is made straight from the logged pieces.
//
// Style code: alignment ("<" left, ">" right, "^" centred), bold, italic and
// underline ("1" on, "0" off), a colour name of three letters, the size in two
// digits (08 to 72) and the font name, e.g. "^100RED18Arial".
#include <QColor>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QTextDocument;

namespace kv {

// The font the to-do marks are written in; the preview and the printout draw
// its two marks from DejaVu Sans, the saved rich text keeps the original characters.
inline const QString SymbolFontName = QStringLiteral("WingDings");
inline const QString SymbolStandInFont = QStringLiteral("DejaVu Sans");
// A character format carrying this property stands for the symbol font it names.
constexpr int SymbolFontProperty = 0x100000 + 1; // QTextFormat::UserProperty + 1

// The mark a symbol-font character is drawn as (itself when it has none), and back.
QChar SymbolStandIn(QChar c);
QChar SymbolOriginal(QChar standIn);

// The colour of a colour name ("BLA", "BLU", ...), invalid for a name not in the table.
QColor SplatColour(const QString& name);

// Builds the style code of a look. size and font are corrected in place: 0 becomes
// 10, below 8 becomes 8, above 72 becomes 72; a blank font becomes "Arial".
QString StyleCode(qint32 align, qint32 bold, qint32 italic, qint32 underline, qint32 colour, quint8& size,
                  QString& font);

class ReportWriter {
public:
    // The writer keeps its document; the owner (the main window) may give its own.
    explicit ReportWriter(QTextDocument* box = nullptr);
    ~ReportWriter();
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    // A command ("SplatStart", "SplatDone", any case, blanks around) or a piece.
    void Splat(const QString& text, const QString& code);
    void SplatFormatted(const QString& text, qint32 align, qint32 bold, qint32 italic, qint32 underline,
                        qint32 colour, quint8& size, QString& font);

    // rtbSplat: the assembled report, every piece appended so far in it.
    QTextDocument* Box();
    // Told the pieces done and the pieces in all now and then while a document is
    // made; false stops the making.
    using Step = std::function<bool(qsizetype done, qsizetype total)>;
    // A new document holding what the box holds (formatted after "SplatDone"),
    // made from the pieces without touching the box. Null when step stopped it, or
    // when the report was started again or appended to meanwhile.
    std::unique_ptr<QTextDocument> Render(const Step& step = {});
    // Length of the box's plain text in its own positions (a line break is one).
    int Length() const;
    // The side file of this writer.
    static QString SideFilePath();
    int PieceCount() const { return int(records_.size()); }

private:
    struct Record {
        int start = 0;        // positions in the box
        int end = 0;
        int code = 0;         // index into codes_
        int textStart = 0;    // where its text stands in text_
        int textEnd = 0;
        bool breakBefore = false; // its LF must not join the CR before it
    };
    struct Formats {
        QTextCharFormat chars;
        QTextBlockFormat block;
    };
    void Start();
    void Append(const QString& text, int code);
    void Splat(const QString& text, int code);
    void Done();
    void CloseSideFile();
    void OpenEdit();
    // Puts the waiting text into the box, in the given formats (by code) or plain.
    void InsertPending(const std::vector<QTextCharFormat>* formats);
    // Inserts the text of records [from, to) at the cursor, which stands at the end
    // of its document. False when step stopped it.
    bool InsertRecords(QTextCursor& cursor, size_t from, size_t to, const std::vector<QTextCharFormat>* formats,
                       const Step& step, qsizetype total) const;
    // Gives each paragraph of doc the alignment of the last record touching it.
    bool Align(QTextDocument* doc, const Step& step, qsizetype total) const;
    std::vector<QTextCharFormat> CharFormats() const;
    // "SplatDone" done on the box: what it holds is formatted where it stands, the
    // waiting text goes in formatted.
    void FormatBox();
    void FlushSideFile();
    void CloseEdit();
    void WriteSideLine(const Record& r);
    int CodeIndex(const QString& code);

    QTextDocument* box_ = nullptr;
    bool ownsBox_ = false;
    QTextCursor cursor_;
    bool formatted_ = false;     // "SplatDone" came after the last piece
    bool boxFormatted_ = false;  // ... and the box shows it
    bool editing_ = false;
    QString text_;      // every piece since "SplatStart"
    size_t inBox_ = 0;  // the first record whose text is not in the box yet
    quint64 generation_ = 0; // changes with every start and piece
    std::vector<Formats> formats_; // by code, made by "SplatDone"
    QList<QByteArray> codesUtf8_;
    std::vector<bool> symbolCode_;  // by code: the text is in the symbol font
    struct LookCode {
        quint32 key = 0;
        QString font;
        int index = -1;
    };
    std::array<LookCode, 8> looks_;
    size_t nextLook_ = 0;
    QByteArray sideBuffer_;
    int length_ = 0;    // the box's length with the pending text
    std::vector<Record> records_;
    QStringList codes_;
    QHash<QString, int> codeIndex_;
    QFile side_;
};

// The writer every report uses: the one the main window registered, else one of
// its own made on first use (tests and benchmarks run without a main window).
ReportWriter& Splatter();
void SetSplatter(ReportWriter* writer);

// Short-hands on Splatter(), named as the reports call them.
void Splat(const QString& text, const QString& code = QString());
void SplatFormatted(const QString& text, qint32 align, qint32 bold, qint32 italic, qint32 underline, qint32 colour,
                    quint8& size, QString& font);

// A look as the reports write it, for pieces whose look is a constant.
struct Look {
    qint32 align = 0; // 1 right, 2 centred, any other left
    qint32 bold = 0;
    qint32 italic = 0;
    qint32 underline = 0;
    qint32 colour = 0;
    quint8 size = 0;
    QString font;
};
void SplatFormatted(const QString& text, const Look& look);

// Blanks to pad a text of the given length to a width; none when it is wider.
QString Filler(qsizetype width, qsizetype length);

} // namespace kv

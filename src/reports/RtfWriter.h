#pragma once
// Saving a report: our own small rich-text (RTF) writer for what the report writer
// formats (fonts, sizes, bold, italic, underline, colours, paragraph alignment,
// tabs), and the plain text of a comma-separated report.
#include <QByteArray>
#include <QString>

class QTextDocument;

namespace kv {

// The document as an RTF file. Backslashes and braces are escaped and every
// character outside ASCII is written as \uN with "?" as its fallback, so no stored text can add control
// words. Text in the symbol font keeps its original characters.
QByteArray DocumentToRtf(const QTextDocument& doc);

// The document's text with its paragraphs ended by CR LF (the last one, when it is
// empty, adds nothing), no-break spaces kept.
QString DocumentToPlainText(const QTextDocument& doc);

} // namespace kv

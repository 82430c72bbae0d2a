#include "records/RecordText.h"

#include "core/helpers.h"
#include "widgets/TypingLimit.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace kv {

namespace {

QString Stored(const QTextDocument* doc)
{
    // The raw text keeps no-break spaces; blocks are parted by U+2029, soft
    // breaks by U+2028.
    const QString t = ReplacedAll(doc->toRawText(), u"\u2029", u"\r\n");
    return ReplacedAll(t, u"\u2028", u"\r\n");
}

} // namespace

QString BoxTextOf(const QString& stored)
{
    return ReplacedAll(stored, u"\r\n", u"\n");
}

QString StoredTextOf(const QTextEdit* box)
{
    return Stored(box->document());
}

QString StoredTextOf(const QPlainTextEdit* box)
{
    return Stored(box->document());
}

void SetBoxText(QTextEdit* box, const QString& stored)
{
    box->setPlainText(BoxTextOf(stored));
}

void SetBoxText(QPlainTextEdit* box, const QString& stored)
{
    // Whole, also where the box keeps typing to a limit. The box itself takes
    // CR LF as one line break, as it takes a lone CR or LF, so a text of
    // megabytes is not copied first; only a CR before a CR LF would read as two.
    SetLoadedText(box, stored.contains(u"\r\r\n") ? BoxTextOf(stored) : stored);
}

} // namespace kv

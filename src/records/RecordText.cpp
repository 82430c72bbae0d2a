#include "records/RecordText.h"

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
    QString t = doc->toRawText();
    t.replace(QChar(QChar::ParagraphSeparator), QLatin1String("\r\n"));
    t.replace(QChar(QChar::LineSeparator), QLatin1String("\r\n"));
    return t;
}

} // namespace

QString BoxTextOf(const QString& stored)
{
    QString t = stored;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t;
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
    // Whole, also where the box keeps typing to a limit.
    SetLoadedText(box, BoxTextOf(stored));
}

} // namespace kv

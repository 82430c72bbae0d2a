#include "widgets/TypingLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>

namespace kv {

namespace {

// The limit a box was given for typing, and for a multi-line box the length
// it may reach now: the limit, or the length of a longer text it holds.
const char* const TypingLimitProperty = "kvTypingLimit";
const char* const AllowedLengthProperty = "kvAllowedLength";

// A multi-line box's text as its limit counts it: the raw text keeps no-break
// spaces, and one line break is one character.
QString CountedText(const QPlainTextEdit* box)
{
    QString t = box->document()->toRawText();
    t.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    t.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    return t;
}

void SetAllowedLength(QPlainTextEdit* box, int length)
{
    box->setProperty(AllowedLengthProperty, std::max(box->property(TypingLimitProperty).toInt(), length));
}

} // namespace

void LimitLength(QPlainTextEdit* box, int maxChars)
{
    box->setProperty(TypingLimitProperty, maxChars);
    SetAllowedLength(box, 0);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
        const QString t = CountedText(box);
        const int allowed = box->property(AllowedLengthProperty).toInt();
        if (t.size() <= allowed) {
            // A text shortened below a loaded length keeps to its new length.
            SetAllowedLength(box, int(t.size()));
            return;
        }
        // What went past the limit is dropped where it was typed.
        const int pos = std::min<int>(box->textCursor().position(), t.size());
        const int cut = std::max(0, pos - int(t.size() - allowed));
        QString kept = t.left(cut) + t.mid(pos);
        kept.truncate(allowed);
        const QSignalBlocker quiet(box);
        box->setPlainText(kept);
        QTextCursor c = box->textCursor();
        c.setPosition(std::min<int>(cut, kept.size()));
        box->setTextCursor(c);
        SetAllowedLength(box, int(kept.size()));
    });
}

void SetLoadedText(QLineEdit* box, const QString& text)
{
    if (!box->property(TypingLimitProperty).isValid()) {
        // From now on the box holds at least the text it has, and never takes
        // more by typing.
        box->setProperty(TypingLimitProperty, box->maxLength());
        QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& now) {
            box->setMaxLength(std::max(box->property(TypingLimitProperty).toInt(), int(now.size())));
        });
    }
    box->setMaxLength(std::max(box->property(TypingLimitProperty).toInt(), int(text.size())));
    box->setText(text);
}

void SetLoadedText(QPlainTextEdit* box, const QString& text)
{
    const bool limited = box->property(TypingLimitProperty).isValid();
    if (limited) box->setProperty(AllowedLengthProperty, std::numeric_limits<int>::max());
    box->setPlainText(text);
    if (limited) SetAllowedLength(box, int(CountedText(box).size()));
}

} // namespace kv

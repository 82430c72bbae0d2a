#include "widgets/TypingLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <algorithm>
#include <limits>

namespace kv {

namespace {

// The limit a box was given for typing, what a line break counts, and for a
// multi-line box the length it may reach now: the limit, or the length of a
// longer text it holds.
const char* const TypingLimitProperty = "kvTypingLimit";
const char* const BreakLengthProperty = "kvBreakLength";
const char* const AllowedLengthProperty = "kvAllowedLength";

// A multi-line box's text with each line break as one '\n'; the raw text keeps
// no-break spaces.
QString BoxText(const QPlainTextEdit* box)
{
    QString t = box->document()->toRawText();
    t.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    t.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    return t;
}

int BreakLength(const QPlainTextEdit* box)
{
    return box->property(BreakLengthProperty).isValid() ? box->property(BreakLengthProperty).toInt() : 1;
}

// The length of a box text as stored, which is what the limit counts.
int StoredLength(const QString& t, int breakLength)
{
    return int(t.size() + (breakLength - 1) * t.count(QLatin1Char('\n')));
}

void SetAllowedLength(QPlainTextEdit* box, int length)
{
    box->setProperty(AllowedLengthProperty, std::max(box->property(TypingLimitProperty).toInt(), length));
}

// The UTF-16 units of the whole character that ends at end: two for a
// surrogate pair, else one.
int UnitsBefore(const QString& t, int end)
{
    return end >= 2 && t.at(end - 1).isLowSurrogate() && t.at(end - 2).isHighSurrogate() ? 2 : 1;
}

// A line box's own limit keeps as many UTF-16 units of what is typed or pasted
// as fit, and so may keep the first half of a surrogate pair just before the
// caret: that half is left out.
class WholeCharacters final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override
    {
        if (pos > 0 && pos <= input.size() && input.at(pos - 1).isHighSurrogate() &&
            (pos == input.size() || !input.at(pos).isLowSurrogate())) {
            input.remove(pos - 1, 1);
            --pos;
        }
        return Acceptable;
    }
};

} // namespace

void LimitLength(QPlainTextEdit* box, int maxChars, StoredBreaks breaks)
{
    box->setProperty(TypingLimitProperty, maxChars);
    box->setProperty(BreakLengthProperty, breaks == StoredBreaks::CrLf ? 2 : 1);
    SetAllowedLength(box, 0);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
        const QString t = BoxText(box);
        const int breakLength = BreakLength(box);
        auto weight = [breakLength](QChar c) { return c == QLatin1Char('\n') ? breakLength : 1; };
        const int length = StoredLength(t, breakLength);
        const int allowed = box->property(AllowedLengthProperty).toInt();
        if (length <= allowed) {
            // A text shortened below a loaded length keeps to its new length.
            SetAllowedLength(box, length);
            return;
        }
        // What went past the limit is dropped where it was typed: back from the
        // caret, a line break or a surrogate pair at once or not at all.
        const int pos = std::min<int>(box->textCursor().position(), t.size());
        int cut = pos;
        for (int over = length - allowed; cut > 0 && over > 0;) {
            const int units = UnitsBefore(t, cut);
            over -= units == 2 ? 2 : weight(t.at(cut - 1));
            cut -= units;
        }
        QString kept = t.left(cut) + t.mid(pos);
        int keptLength = StoredLength(kept, breakLength);
        while (keptLength > allowed) {
            const int units = UnitsBefore(kept, int(kept.size()));
            keptLength -= units == 2 ? 2 : weight(kept.back());
            kept.chop(units);
        }
        const QSignalBlocker quiet(box);
        box->setPlainText(kept);
        QTextCursor c = box->textCursor();
        c.setPosition(std::min<int>(cut, kept.size()));
        box->setTextCursor(c);
        SetAllowedLength(box, keptLength);
    });
}

void LimitLength(QLineEdit* box, int maxChars)
{
    box->setMaxLength(maxChars);
    box->setValidator(new WholeCharacters(box));
}

void SetLoadedText(QLineEdit* box, const QString& text)
{
    if (!box->property(TypingLimitProperty).isValid()) {
        // From now on the box holds at least the text it has, and never takes
        // more by typing.
        box->setProperty(TypingLimitProperty, box->maxLength());
        QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& now) {
            const int length = std::max(box->property(TypingLimitProperty).toInt(), int(now.size()));
            if (length == box->maxLength()) return;
            // A new length sets the text again, which would put the caret at its end.
            const int caret = box->cursorPosition();
            box->setMaxLength(length);
            box->setCursorPosition(caret);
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
    if (limited) SetAllowedLength(box, StoredLength(BoxText(box), BreakLength(box)));
}

} // namespace kv

#include "widgets/TypingLimit.h"

#include "core/helpers.h"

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
// Set on a line box once it follows the length of a text it was given.
const char* const LoadedWatchProperty = "kvLoadedWatch";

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
// caret: that half is left out. A line box also takes a pasted or dropped line
// break as it is; what comes in takes one line, its breaks as blanks. A text
// the program puts in (a stored value) is taken whole.
class OneLineOfWholeCharacters final : public QValidator {
public:
    OneLineOfWholeCharacters(QLineEdit* box, PastedBreaks breaks)
        : QValidator(box), breaks_(breaks), last_(box->text()) {}
    State validate(QString& input, int& pos) const override
    {
        if (pos > 0 && pos <= input.size() && input.at(pos - 1).isHighSurrogate() &&
            (pos == input.size() || !input.at(pos).isLowSurrogate())) {
            input.remove(pos - 1, 1);
            --pos;
        }
        if (breaks_ == PastedBreaks::AsBlanks && !takingWhole_) OneLine(input, pos);
        last_ = input;
        return Acceptable;
    }
    // While set, a text is taken as it is given.
    void TakeWhole(bool whole) { takingWhole_ = whole; }

private:
    // The breaks of what differs from the text held before, as blanks.
    void OneLine(QString& input, int& pos) const
    {
        const qsizetype most = std::min(input.size(), last_.size());
        qsizetype head = 0;
        while (head < most && input.at(head) == last_.at(head)) ++head;
        qsizetype tail = 0;
        while (tail < most - head && input.at(input.size() - 1 - tail) == last_.at(last_.size() - 1 - tail)) ++tail;
        const qsizetype end = input.size() - tail;
        const QString came = input.mid(head, end - head);
        const QString line = BreaksAsBlanks(came);
        if (line == came) return;
        if (pos >= end)
            pos -= int(came.size() - line.size());
        else if (pos > head)
            pos = int(head + BreaksAsBlanks(came.left(pos - head)).size());
        input = input.left(head) + line + input.right(tail);
    }

    PastedBreaks breaks_;
    bool takingWhole_ = false;
    mutable QString last_;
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

void LimitLength(QLineEdit* box, int maxChars, PastedBreaks breaks)
{
    // Kept apart from the box's maxLength, which an input mask sets to its own length.
    box->setProperty(TypingLimitProperty, maxChars);
    box->setMaxLength(maxChars);
    box->setValidator(new OneLineOfWholeCharacters(box, breaks));
}

void SetLoadedText(QLineEdit* box, const QString& text)
{
    if (!box->property(TypingLimitProperty).isValid()) box->setProperty(TypingLimitProperty, box->maxLength());
    if (!box->property(LoadedWatchProperty).toBool()) {
        // From now on the box holds at least the text it has, and never takes
        // more by typing.
        box->setProperty(LoadedWatchProperty, true);
        QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& now) {
            // An input mask keeps its own length.
            if (!box->inputMask().isEmpty()) return;
            const int length = std::max(box->property(TypingLimitProperty).toInt(), int(now.size()));
            if (length == box->maxLength()) return;
            // A new length sets the text again, which would put the caret at its end.
            const int caret = box->cursorPosition();
            box->setMaxLength(length);
            box->setCursorPosition(caret);
        });
    }
    box->setMaxLength(std::max(box->property(TypingLimitProperty).toInt(), int(text.size())));
    // A stored value shows and saves as it is, breaks and all.
    auto* own = const_cast<OneLineOfWholeCharacters*>(dynamic_cast<const OneLineOfWholeCharacters*>(box->validator()));
    if (own) own->TakeWhole(true);
    box->setText(text);
    if (own) own->TakeWhole(false);
}

void SetLoadedText(QPlainTextEdit* box, const QString& text)
{
    const bool limited = box->property(TypingLimitProperty).isValid();
    if (limited) box->setProperty(AllowedLengthProperty, std::numeric_limits<int>::max());
    box->setPlainText(text);
    if (limited) SetAllowedLength(box, StoredLength(BoxText(box), BreakLength(box)));
}

} // namespace kv

#pragma once
// Length limits that hold for typing only. A stored value can be longer than a
// box lets anyone type (the first edition's import copies values unchanged), so
// a box loads it whole; typing may then shorten such a text but never lengthen
// it, and a text at or under the limit keeps to the limit. A limit counts UTF-16
// units, as the stored texts do, and cuts only between whole characters: what
// does not fit (an emoji with one place left) is left out whole.
#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace kv {

// How a multi-line box's text is stored: line breaks as CR LF (the data file's
// texts), or as the box's own LF.
enum class StoredBreaks { CrLf, Lf };

// Keeps a multi-line box to at most maxChars characters of its stored text as
// the user types (with CR LF, a line break counts two); what goes past the limit
// is dropped where it was typed. Text put in with SetLoadedText may be longer.
void LimitLength(QPlainTextEdit* box, int maxChars, StoredBreaks breaks = StoredBreaks::CrLf);

// The most a line box takes by typing or pasting: Qt's own limit of a line box.
constexpr int LineBoxLimit = 32767;

// How a line box takes line breaks that come in by a paste or a drop: as
// blanks (one line, as every box whose text is stored), or kept (a secret, kept
// only as a hash of what was given, which the box that checks it must match).
enum class PastedBreaks { AsBlanks, Kept };

// Keeps a line box to at most maxChars characters as the user types or pastes,
// whole characters only, and what comes in on one line.
void LimitLength(QLineEdit* box, int maxChars, PastedBreaks breaks = PastedBreaks::AsBlanks);

// Puts a stored value into a line box whole, however long: the box's length
// limit (its maxLength when first called) holds for typing only.
void SetLoadedText(QLineEdit* box, const QString& text);

// The same for a multi-line box and the limit LimitLength gave it; a box
// without one simply takes the text.
void SetLoadedText(QPlainTextEdit* box, const QString& text);

} // namespace kv

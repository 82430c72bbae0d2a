#pragma once
// Checks shared by the dialogs whose boxes load stored values that may be longer
// than the boxes let anyone type.
#include <QString>

class QWidget;

namespace kv::test {

// The text a line box or a multi-line box shows.
QString BoxText(const QWidget* box);

// Types into a box that holds a loaded text at or over its limit: a character
// typed in the middle or at the end is refused (the text stays whole), one taken
// away cannot be typed back past the limit, and below the limit typing fills up
// to it. A multi-line box counts its text as stored, a line break as CR LF.
// Empty when so, else what went wrong.
QString TypingKeepsToLimit(QWidget* box, int limit);

} // namespace kv::test

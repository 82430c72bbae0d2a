#pragma once
// Stored multi-line texts break lines with CR LF; the text boxes with their own
// separators. These convert at the box, both ways, and keep every other
// character (a no-break space stays one).
#include <QString>

class QTextEdit;
class QPlainTextEdit;

namespace kv {

// The text a box shows for a stored text.
QString BoxTextOf(const QString& stored);
// The text to store for what a box holds.
QString StoredTextOf(const QTextEdit* box);
QString StoredTextOf(const QPlainTextEdit* box);
void SetBoxText(QTextEdit* box, const QString& stored);
// Loads the stored text whole, even past a typing limit the box has.
void SetBoxText(QPlainTextEdit* box, const QString& stored);

} // namespace kv

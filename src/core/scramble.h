#pragma once
// The program's own reversible scrambling of the secrets it stores (the start-up
// password, the secret question and answer). Each character becomes a short group
// of printable characters; the same text scrambles differently from call to call.
#include <QString>

namespace kv {

// One group per character, in order; "" for "". A character outside the
// Windows-1252 code page is scrambled as "?".
QString ScrambleText(const QString& text);

// The plain text of a scrambled text. Never fails: a malformed group is skipped.
QString UnscrambleText(const QString& scrambled);

// Windows-1252 code of one character (0..255), or -1 when the code page lacks it.
int Cp1252Code(char32_t ch);
// The character of a Windows-1252 code (0..255).
char32_t Cp1252Char(int code);

} // namespace kv

#pragma once
// Long stored texts for the tests and benchmarks of the windows that show them:
// a pasted text of lines of about 200 characters, with a no-break space, a tab,
// a "&" and a character outside the basic plane in every line.
#include "core/StoredValues.h"
#include "core/helpers.h"

#include <QString>

namespace kv::test {

// Exactly units UTF-16 units (the stored length) of the tag's lines, parted by
// lineBreak ("\r\n" as a box stores it, "[vbCrLf]" as a free alarm's message),
// ending with " The end." and never with half a character.
inline QString LongText(const QString& tag, qsizetype units, const QString& lineBreak = QStringLiteral("\r\n"))
{
    const QString tail = QStringLiteral(" The end.");
    const QString line = (tag + QStringLiteral(": picked up at 3:15\u00A0pm,\tlate again \U0001F600 & no call; "))
                             .repeated(4) +
                         lineBreak;
    QString t = LeftWholeCharacters(line.repeated((units - tail.size()) / line.size() + 1), units - tail.size());
    t.append(QString(units - tail.size() - t.size(), QLatin1Char('x')));
    return t + tail;
}

// The text of a line box and of the names that come from one: one line.
inline QString LongLine(const QString& tag, qsizetype units)
{
    return LongText(tag, units, QStringLiteral(" "));
}

// The longest text the restore and the import let into a column filled from a
// line box.
constexpr qsizetype BoundedLength = LongestBoxText;

} // namespace kv::test

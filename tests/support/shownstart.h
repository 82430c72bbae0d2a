#pragma once
// Checks that a place showing a stored text shows its start only, and a place
// that draws one line one line of it.
#include "core/helpers.h"

#include <QString>
#include <QTest>

namespace kv::test {

// The start of the text, at most the limit and the ellipsis.
inline void CheckShowsStartOf(const QString& shown, const QString& whole)
{
    QVERIFY2(shown.size() <= ShownTextLimit + 1, qPrintable(QString::number(shown.size())));
    QVERIFY(shown.endsWith(QChar(0x2026)));
    QVERIFY(whole.startsWith(shown.chopped(1)));
}

// The same for a place that draws one line: the start with its line breaks as
// blanks, and no break left.
inline void CheckShowsLineOf(const QString& shown, const QString& whole)
{
    QVERIFY2(shown.size() <= ShownTextLimit + 1, qPrintable(QString::number(shown.size())));
    QVERIFY(shown.endsWith(QChar(0x2026)));
    QCOMPARE(BreaksAsBlanks(shown), shown);
    QVERIFY(BreaksAsBlanks(whole).startsWith(shown.chopped(1)));
}

} // namespace kv::test

// Ends the test at the first place that shows more.
#define CHECK_SHOWS_START(shown, whole)                                                                          \
    do {                                                                                                         \
        kv::test::CheckShowsStartOf(shown, whole);                                                               \
        if (QTest::currentTestFailed()) return;                                                                  \
    } while (false)

#define CHECK_SHOWS_LINE(shown, whole)                                                                           \
    do {                                                                                                         \
        kv::test::CheckShowsLineOf(shown, whole);                                                                \
        if (QTest::currentTestFailed()) return;                                                                  \
    } while (false)

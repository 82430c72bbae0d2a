/*
 * Drives a Qt line box or plain-text box with simulated key presses to check the length limit on a
 * text that was loaded already full. TypingKeepsToLimit types in the middle, types at the end,
 * deletes one character and types again. After each step it compares the box's text through
 * BoxText. The first mismatch comes back as a description; an empty string means every step
 * matched.
 */
#include "typinglimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include <algorithm>

namespace kv::test {

QString BoxText(const QWidget* box)
{
    if (auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(box)) return plain->toPlainText();
    // A marker text instead of an empty string, so a widget of the wrong type shows up plainly in
    // the mismatch message.
    return QStringLiteral("<not a text box>");
}

QString TypingKeepsToLimit(QWidget* box, int limit)
{
    const bool multiLine = qobject_cast<QPlainTextEdit*>(box) != nullptr;
    // What the limit counts: a multi-line box's stored text, a line break as CR LF.
    auto counted = [multiLine](const QString& t) {
        // For instance, two lines of two letters each count 6 in a multi-line box and 5 in a line
        // box.
        return int(t.size() + (multiLine ? t.count(QLatin1Char('\n')) : 0));
    };
    auto toEnd = [box] {
        box->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->end(false);
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) plain->moveCursor(QTextCursor::End);
    };
    auto expect = [box](const QString& what, const QString& wanted) {
        const QString now = BoxText(box);
        return now == wanted ? QString()
                             : QStringLiteral("%1: \"%2\" (%3), expected \"%4\" (%5)")
                                   .arg(what, now)
                                   .arg(now.size())
                                   .arg(wanted)
                                   .arg(wanted.size());
    };
    const QString loaded = BoxText(box);
    // A text below the limit would let the typed characters in, and the later steps would then
    // prove nothing.
    if (counted(loaded) < limit) return QStringLiteral("loaded below the limit: \"%1\"").arg(loaded);
    // In the middle of a full box the typed character goes, not the text's end.
    box->setFocus();
    // Position 3 assumes the loaded text has at least three characters.
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->setCursorPosition(3);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        QTextCursor c = plain->textCursor();
        c.setPosition(3);
        plain->setTextCursor(c);
    }
    QTest::keyClicks(box, QStringLiteral("m"));
    QString wrong = expect(QStringLiteral("typed in the middle"), loaded);
    if (!wrong.isEmpty()) return wrong;
    toEnd();
    QTest::keyClicks(box, QStringLiteral("x"));
    wrong = expect(QStringLiteral("typed at the end"), loaded);
    if (!wrong.isEmpty()) return wrong;
    QTest::keyClick(box, Qt::Key_Backspace);
    const QString shortened = loaded.chopped(1);
    wrong = expect(QStringLiteral("one taken away"), shortened);
    if (!wrong.isEmpty()) return wrong;
    // Typing fills up to the limit, or to the shortened length when that is more.
    QTest::keyClicks(box, QStringLiteral("yz"));
    // Worked example: with limit 50 and a loaded text of 59, the backspace leaves 58, so room is
    // 58 and neither letter fits. A loaded text of exactly 50 leaves 49, so "y" fits and "z" does
    // not.
    const int room = std::max(limit, counted(shortened));
    QString wanted = shortened;
    for (const QChar c : QStringLiteral("yz"))
        if (counted(wanted + c) <= room) wanted += c;
    return expect(QStringLiteral("typed again"), wanted);
}

} // namespace kv::test

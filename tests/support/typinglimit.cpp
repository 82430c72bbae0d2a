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
    return QStringLiteral("<not a text box>");
}

QString TypingKeepsToLimit(QWidget* box, int limit)
{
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
    if (loaded.size() < limit) return QStringLiteral("loaded below the limit: \"%1\"").arg(loaded);
    // In the middle of a full box the typed character goes, not the text's end.
    box->setFocus();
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
    wrong = expect(QStringLiteral("one taken away"), loaded.chopped(1));
    if (!wrong.isEmpty()) return wrong;
    QTest::keyClicks(box, QStringLiteral("yz"));
    return expect(QStringLiteral("typed again"),
                  (loaded.chopped(1) + QStringLiteral("yz")).left(std::max<int>(limit, loaded.size() - 1)));
}

} // namespace kv::test

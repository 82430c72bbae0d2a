/*
 * Answers whether an outside dependency is present: an empty string when it is, a sentence naming
 * the package when it is not. Tools are looked up on PATH, fonts by running fc-list, and files by
 * their path. The font check first requires fc-list itself.
 */
#include "requires.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace kv::test {

namespace {
QString Advice(const QString& what, const QString& package)
{
    return QStringLiteral("%1 is missing: install the Debian package %2 (scripts/install-deps.sh names it)")
        .arg(what, package);
}
} // namespace

QString MissingTool(const QString& program, const QString& package)
{
    // findExecutable searches PATH and gives an empty string when nothing matches.
    if (!QStandardPaths::findExecutable(program).isEmpty()) return QString();
    return Advice(QStringLiteral("The tool \"%1\"").arg(program), package);
}

QString MissingFont(const QString& family, const QString& package)
{
    // Asks fontconfig itself: Qt's font database would also list the
    // application fonts and the families it substitutes.
    const QString noTool = MissingTool(QStringLiteral("fc-list"), QStringLiteral("fontconfig"));
    if (!noTool.isEmpty()) return noTool;
    QProcess p;
    // The pattern limits output to the family asked for, so any line printed means fontconfig
    // knows it.
    p.start(QStringLiteral("fc-list"), {QStringLiteral(":family=") + family, QStringLiteral("family")});
    // Waits thirty seconds at most; a run that times out or exits non-zero is reported without
    // package advice.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("fc-list failed");
    if (!p.readAllStandardOutput().trimmed().isEmpty()) return QString();
    return Advice(QStringLiteral("The font \"%1\"").arg(family), package);
}

QString MissingFile(const QString& path, const QString& package)
{
    if (QFileInfo(path).isFile()) return QString();
    return Advice(QStringLiteral("The file %1").arg(path), package);
}

} // namespace kv::test

/*
 * Builds and writes the per-user autostart entry. AutostartFolder gives the folder where the entry
 * goes; a function-local static set by SetAutostartFolder can replace it. AddStartupEntry creates
 * that folder, then writes the text that AutostartEntryText builds around the quoted program path
 * and commits it in one step. RemoveStartupEntry deletes the entry.
 */
#include "core/autostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace kv {
namespace {
// A function-local static exists before its first use whatever the order of static initialisation.
// Empty means no override.
QString& FolderOverride()
{
    static QString f;
    return f;
}
} // namespace

QString AutostartFolder()
{
    // An empty override falls back to the standard location, so SetAutostartFolder(QString())
    // restores the default.
    if (!FolderOverride().isEmpty()) return FolderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

void SetAutostartFolder(const QString& folder)
{
    FolderOverride() = folder;
}

QString AutostartEntryPath()
{
    return QDir(AutostartFolder()).filePath(QStringLiteral("kestrava2.desktop"));
}

QString DesktopExecArgument(const QString& arg)
{
    // Inside double quotes, ", `, $ and \ take a backslash; % is doubled so that no
    // part of a path reads as a field code.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : arg) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%')) quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    // The string escapes of a value are undone before the quoting is read.
    QString out;
    // Example: a"b%c becomes "a\"b%%c" after the quoting, then "a\\"b%%c" after this pass. Every
    // backslash is doubled here, including those the quoting added. Newlines, tabs and carriage
    // returns become escape pairs, so the value stays on one line.
    for (const QChar c : quoted) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

QString AutostartEntryText(const QString& programPath)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Version=1.0\n"
                          "Name=Kestrava 2\n"
                          "Comment=Starts Kestrava 2 when you log in\n"
                          "Exec=") +
           DesktopExecArgument(programPath) + QStringLiteral("\nTerminal=false\n");
}

bool AddStartupEntry(const QString& programPath)
{
    // An empty path means this running program's own file.
    const QString program = programPath.isEmpty() ? QCoreApplication::applicationFilePath() : programPath;
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(AutostartFolder())) return false;
    // QSaveFile renames its temporary file over the entry only on commit, so a failed write leaves
    // any old entry as it was. commit also fails when an earlier write failed, so the write's
    // result needs no check of its own.
    QSaveFile f(AutostartEntryPath());
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(AutostartEntryText(program).toUtf8());
    return f.commit();
}

bool RemoveStartupEntry()
{
    const QString path = AutostartEntryPath();
    // An entry that is already absent counts as removed, so removing twice succeeds.
    return !QFile::exists(path) || QFile::remove(path);
}

} // namespace kv

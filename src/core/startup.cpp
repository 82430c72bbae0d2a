/*
 * Runs start-up in a fixed order: password gate, preferences into shared state, data file path,
 * single-instance check, clean-up after a cut-off restore, saved mode, splash and main window.
 * Main returns 0 when the gate refuses or an earlier copy takes over, and -1 once the main window
 * is shown and the event loop must run. DefaultDataFilePath chooses between a file beside the
 * program and a per-user copy.
 */
#include "core/startup.h"

#include "backup/Restore.h"
#include "core/frmSplash.h"
#include "core/helpers.h"
#include "core/password.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "core/singleinstance.h"
#include "mainwindow/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kv {

QString DataFilePathFromArgs(const QStringList& args, bool* fromCommandLine)
{
    const QString joined = args.join(QLatin1Char(' '));
    if (!joined.trimmed().isEmpty()) {
        *fromCommandLine = true;
        // {"a", "b"} gives "a b"; {" "} is blank and falls to the default, while " x" keeps its
        // leading blank.
        return joined; // as given: only the emptiness test trims
    }
    *fromCommandLine = false;
    return DefaultDataFilePath().trimmed();
}

QString DefaultDataFilePath()
{
    const QString folder = ProgramFolder();
    const QString beside = QDir(folder).filePath(QStringLiteral("kvb2.kvb"));
    // A writable program folder wins even when kvb2.kvb does not exist there yet.
    if (QFileInfo(folder).isWritable()) return beside;

    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const QString own = QDir(dataFolder).filePath(QStringLiteral("kvb2.kvb"));
    // The shipped file is copied only when no per-user copy exists, so an existing one is never
    // overwritten.
    if (!QFileInfo::exists(own) && QFileInfo(beside).isFile()) {
        QDir().mkpath(dataFolder);
        if (QFile::copy(beside, own))
            QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // The per-user path is returned even when the copy failed or nothing was shipped.
    return own;
}

bool IsFirstStart()
{
    // The mode is written at every close, so a store without it has never seen one.
    return !HasSetting(QStringLiteral("MODE"));
}

void ReadPreferences()
{
    ShowBDAlarms = GetBoolSetting(QStringLiteral("ShowBDAlarms"));
    ShowAVAlarms = GetBoolSetting(QStringLiteral("ShowAVAlarms"));
    PhoneFormat = GetBoolSetting(QStringLiteral("PhoneFormat"));
    ShowToolTips = GetBoolSetting(QStringLiteral("ShowToolTips"));
    ConfirmExit = GetBoolSetting(QStringLiteral("ConfirmExit"));
    AutoNewEvent = GetBoolSetting(QStringLiteral("AutoNewEvent"));
    ShowTipOfTheDay = GetBoolSetting(QStringLiteral("ShowTipOfTheDay"));
    PromptForBackup = GetBoolSetting(QStringLiteral("PromptForBackup"));
}

int Main(const QStringList& args)
{
    DataChanged = false;
    CancelReport = false;
    // Refusing the gate ends the program before any preference is read.
    if (!PasswordGate()) return 0;
    ReadPreferences();
    KV1ImportOffered = false;
    TempPath = GetTempFolder();
    ChildInfoDirty = false;
    bool fromCommandLine = false;
    DataFilePath = DataFilePathFromArgs(args, &fromCommandLine);
    DataFilePathFromCommandLine = fromCommandLine;

    // Parented to the application so its server keeps listening for the program's whole run.
    auto* guard = new InstanceGuard(InstanceGuard::DefaultName(), qApp);
    if (guard->ActivatePrevInstance()) return 0;
    guard->Listen();
    // No other instance is restoring now: copies a cut-off restore left go.
    RemoveRestoreLeftovers(DataFilePath);

    // Checked before anything writes the mode, which happens at close.
    const bool firstStart = IsFirstStart();
    CurrentMode = GetSavedMode();

    auto* splash = new frmSplash(IsSmallFonts());
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    // No event loop runs yet, so the splash is painted by hand before the main window's load.
    QCoreApplication::processEvents();
    splash->repaint();
    for (int i = 0; i < 3; ++i) splash->Step();

    auto* main = new frmMain(splash, firstStart);
    main->setAttribute(Qt::WA_DeleteOnClose);
    // Raise requests from later starts bring this window forward; the connection ends when the
    // window is deleted.
    QObject::connect(guard, &InstanceGuard::raiseRequested, main, &frmMain::BringToFront);
    main->Load();
    main->show();
    return -1;
}

} // namespace kv

#include "backup/Backup.h"

#include "backup/Zip.h"
#include "backup/frmBackupDestination.h"
#include "calendar/Calendar.h"
#include "core/handoff.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>

namespace kv {

// The path the file dialogs of the backup and the restore last held.
QString LastBackupDialogPath;

namespace {

const QString BackupFilter = QStringLiteral("Kestrava Backup (*.kvz)");

struct DbFailure {
    QString number;
    QString description;
};

DbFailure FailureOf(const QSqlError& e)
{
    QString number = e.nativeErrorCode();
    if (number.isEmpty()) number = QString::number(int(e.type()));
    QString text = e.databaseText();
    if (text.isEmpty()) text = e.text();
    return {number, text};
}

// VACUUM INTO target through a short-lived read-only connection of its own: the
// copy is compacted and consistent, and the live file is only read.
bool CompactInto(const QString& source, const QString& target, DbFailure* failure)
{
    const QString conn = QStringLiteral("kv2compact");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        const QFileInfo fi(source);
        db.setDatabaseName(QStringLiteral("file:") +
                           QString::fromLatin1(QUrl::toPercentEncoding(fi.absoluteFilePath(), "/")) +
                           QStringLiteral("?mode=ro"));
        if (!fi.isFile()) {
            *failure = {QStringLiteral("14"), QStringLiteral("unable to open database file: ") + source};
        } else if (!db.open()) {
            *failure = FailureOf(db.lastError());
        } else {
            QSqlQuery q(db);
            // The copy is scratch in the private folder: no waiting for the disk
            // there (only the archive made from it is synced).
            q.exec(QStringLiteral("PRAGMA synchronous = OFF"));
            if (!q.prepare(QStringLiteral("VACUUM INTO ?"))) {
                *failure = FailureOf(q.lastError());
            } else {
                q.addBindValue(target);
                ok = q.exec();
                if (!ok) *failure = FailureOf(q.lastError());
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
    return ok;
}

void Say(const QString& text, MsgIcon icon = MsgIcon::Information)
{
    prompter().message(QString(), text, MsgButtons::Ok, icon);
}

void ReportCompactError(const DbFailure& f)
{
    Say(QStringLiteral("Error in CompactAndZipDB - %1 - %2").arg(f.number, f.description), MsgIcon::Critical);
}

// Backups that cleared DataChanged, counted: an e-mail backup that fails late puts
// back only a clearing of its own, not one that a later backup made.
quint64 backupsTaken = 0;

void BackupTaken()
{
    DataChanged = false;
    ++backupsTaken;
}

// The two backups' common end: the archive in place, then what each one does with it.
void DiskBackup()
{
    const QString proposed = GetMyDocumentsPath() + QLatin1Char('/') + ProposedBackupName(Today());
    const QString path = prompter().saveFile(QStringLiteral("Save As"), proposed, BackupFilter);
    if (path.isEmpty()) return;
    LastBackupDialogPath = path;

    if (QFileInfo::exists(path) && !QFileInfo(path).isDir() && !IsSameFile(path, DataFilePath)) {
        // The old file stays until the new archive is renamed over it.
        if (prompter().message(QStringLiteral("Overwrite File?"), path + QStringLiteral(" already exists.  Overwrite?"),
                               MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
            return;
    }
    if (!CompactAndZipDB(path)) return;
    Say(QStringLiteral("Backup Complete."));
    BackupTaken();
}

void EmailBackup()
{
    FormMessage.clear();
    const QString path = EmailBackupPath(Today());
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        Say(QStringLiteral("The backup for e-mail could not be made: the folder %1 could not be created.\n\n"
                           "Your data was not backed up.")
                .arg(QFileInfo(path).absolutePath()),
            MsgIcon::Warning);
        return;
    }
    if (!CompactAndZipDB(path)) return;
    const QString failed = QStringLiteral("The backup was saved as %1, but no e-mail program took it.\n\n"
                                          "You can attach that file to an e-mail yourself.")
                               .arg(path);
    // A mail program that seemed to take the archive and fails later: the data is
    // not backed up after all, so the flag this backup cleared comes back (a flag
    // set by an edit meanwhile stays set).
    const bool wasChanged = DataChanged;
    const quint64 taken = backupsTaken + 1;
    const auto lateFailure = [failed, wasChanged, taken] {
        if (wasChanged && backupsTaken == taken) DataChanged = true;
        TellHandOffFailure(failed);
    };
    if (!services().mail->send(GetFileBaseName(path), path, lateFailure)) {
        TellHandOffFailure(failed);
        return;
    }
    BackupTaken();
}

} // namespace

QString ProposedBackupName(const QDate& day)
{
    return QStringLiteral("Kestrava Data %1-%2-%3").arg(day.month()).arg(day.day()).arg(day.year());
}

QString BackupEntryName(const QString& archivePath)
{
    const QString name = QFileInfo(archivePath).fileName();
    return name.left(qMax(0, int(name.size()) - 3)) + QStringLiteral("kvb");
}

QString EmailBackupPath(const QDate& day)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return QDir(folder).filePath(ProposedBackupName(day) + QStringLiteral(".kvz"));
}

bool IsSameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty()) return false;
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0) return false;
    if (::stat(QFile::encodeName(b).constData(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool CompactAndZipDB(const QString& target)
{
    if (IsSameFile(target, DataFilePath)) {
        Say(QStringLiteral("%1 is the data file Kestrava is working with; a backup cannot be written over it.\n\n"
                           "Please choose another name for the backup.")
                .arg(target),
            MsgIcon::Warning);
        return false;
    }
    if (QFileInfo(target).isDir()) {
        Say(QStringLiteral("%1 is a folder. Please choose a file name for the backup.").arg(target), MsgIcon::Warning);
        return false;
    }

    // Everything before the archive itself is made in this run's private folder.
    const QString temp = GetTempFolder();
    QTemporaryDir work(temp.isEmpty() ? QDir::tempPath() + QStringLiteral("/kestrava2-backup-XXXXXX")
                                      : temp + QStringLiteral("backup-XXXXXX"));
    if (!work.isValid()) {
        ReportCompactError({QStringLiteral("0"), work.errorString()});
        return false;
    }
    QFile::setPermissions(work.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString entry = BackupEntryName(target);
    const QString compacted = work.filePath(entry);

    DbFailure failure;
    if (!CompactInto(DataFilePath, compacted, &failure)) {
        ReportCompactError(failure);
        return false;
    }
    QFile::setPermissions(compacted, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    cZip zip;
    zip.ZipFile = target;
    zip.ClearFileSpecs();
    zip.AddFileSpec(compacted, entry);
    const ZipResult r = zip.Zip();
    if (!zip.Success()) {
        if (r.kind == ZipResult::Kind::WriteFailed)
            Say(QStringLiteral("The backup could not be written to %1:\n%2\n\n"
                               "Your data was not backed up; a file that was there before is unchanged.")
                    .arg(target, r.error),
                MsgIcon::Critical);
        else
            Say(QStringLiteral("Zip operation failed.  Please contact Quorvale technical support."), MsgIcon::Critical);
        return false;
    }
    return true;
}

void BackupData(QWidget* mainWindow)
{
    // Only a button of the dialog chooses: a value left by another window does not.
    FormMessage.clear();
    {
        frmBackupDestination dialog(mainWindow);
        RunModal(dialog);
    }
    const QString choice = FormMessage;
    FormMessage.clear();
    if (choice == QLatin1String("Disk"))
        DiskBackup();
    else if (choice == QLatin1String("Email"))
        EmailBackup();
    FormMessage.clear();
}

void BackupToDisk(QWidget*)
{
    DiskBackup();
}

void BackupToEmail(QWidget*)
{
    EmailBackup();
}

} // namespace kv

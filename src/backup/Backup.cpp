#include "backup/Backup.h"

#include "backup/Restore.h"
#include "backup/Zip.h"
#include "backup/frmBackupDestination.h"
#include "calendar/Calendar.h"
#include "core/atomicfile.h"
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

// How every failed backup ends its message: nothing was written over.
const QString NotBackedUp = QStringLiteral("Your data was not backed up; a file that was there before is unchanged.");

// The compacted copy is made in the temporary folder: it did not fit there, or
// (with the system's reason) no folder for it could be made there.
void ReportTempFolder(const QString& folder, const QString& why = QString())
{
    if (!why.isEmpty()) {
        Say(QStringLiteral("The backup could not be made: Kestrava cannot work in the temporary folder %1: %2\n\n%3")
                .arg(folder, why, NotBackedUp),
            MsgIcon::Critical);
        return;
    }
    Say(QStringLiteral("The backup could not be made: the temporary folder %1 is full.\n\n"
                       "Kestrava makes a compacted copy of your data file there before it writes the backup. "
                       "Please make room on the disk that holds that folder and back up again.\n\n%2")
            .arg(folder, NotBackedUp),
        MsgIcon::Critical);
}

// The names the database gives the files it keeps beside a data file while it
// changes it. A file of such a name is taken for an unfinished change and
// removed or rolled back the next time the data file is opened.
const char* const SideFileSuffixes[] = {"-journal", "-wal", "-shm"};

struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const FileId&) const = default;
};

bool IdOf(const QString& path, FileId* id)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
    *id = {st.st_dev, st.st_ino};
    return true;
}

// True when the folder finds names without regard to case (a FAT memory stick):
// the name of a file there, in the other case, leads to that same file.
bool FoldsCase(const QString& folder, const QString& name)
{
    QString other = name;
    for (QChar& c : other) c = c.isUpper() ? c.toLower() : c.toUpper();
    if (other == name) return false;
    FileId a, b;
    return IdOf(QDir(folder).filePath(name), &a) && IdOf(QDir(folder).filePath(other), &b) && a == b;
}

// The side file of the data file that the resolved target would be, or empty.
// Folders are compared as files, so the same folder reached another way counts.
QString SideFileOfDataFile(const QString& resolvedTarget)
{
    const QFileInfo target(resolvedTarget);
    FileId targetFolder;
    if (!IdOf(target.absolutePath(), &targetFolder)) return QString();
    // The database keeps them beside the file its links lead to; the data file's
    // path as given counts as well.
    QStringList dataFiles{QFileInfo(DataFilePath).absoluteFilePath()};
    if (const QString real = FinalLinkTarget(DataFilePath); !real.isEmpty()) dataFiles << real;
    for (const QString& dataFile : dataFiles) {
        const QFileInfo live(dataFile);
        FileId folder;
        if (!IdOf(live.absolutePath(), &folder) || folder != targetFolder) continue;
        const bool folds = FoldsCase(live.absolutePath(), live.fileName());
        for (const char* suffix : SideFileSuffixes) {
            const QString side = live.fileName() + QLatin1String(suffix);
            if (target.fileName() == side || (folds && target.fileName().compare(side, Qt::CaseInsensitive) == 0))
                return QDir(live.absolutePath()).filePath(side);
        }
    }
    return QString();
}

// Why the backup cannot be written at target, for the user; empty when it can.
// Checked before anything is asked or written.
QString TargetProblem(const QString& target)
{
    if (IsSameFile(target, DataFilePath))
        return QStringLiteral("%1 is the data file Kestrava is working with; a backup cannot be written over it.\n\n"
                              "Please choose another name for the backup.")
            .arg(target);
    if (QFileInfo(target).isDir())
        return QStringLiteral("%1 is a folder. Please choose a file name for the backup.").arg(target);
    // Where the archive would land once links are followed; a chain that cannot
    // be followed is the writer's to report.
    const QString resolved = FinalLinkTarget(target);
    if (const QString side = resolved.isEmpty() ? QString() : SideFileOfDataFile(resolved); !side.isEmpty())
        return QStringLiteral("A backup cannot be saved as %1: the database takes %2 for an unfinished change of "
                              "your data file and removes it the next time Kestrava opens your data.\n\n"
                              "Please choose another name for the backup.")
            .arg(target, side);
    return QString();
}

// The two backups' common end: the archive in place, then what each one does with it.
void DiskBackup()
{
    const QString proposed = GetMyDocumentsPath() + QLatin1Char('/') + ProposedBackupName(Today());
    const QString path = prompter().saveFile(QStringLiteral("Save As"), proposed, BackupFilter);
    if (path.isEmpty()) return;
    LastBackupDialogPath = path;

    if (const QString why = TargetProblem(path); !why.isEmpty()) {
        Say(why, MsgIcon::Warning);
        return;
    }
    if (QFileInfo::exists(path)) {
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
    // Three characters, each whole: a character beyond the Basic Multilingual
    // Plane is one character in two UTF-16 units, and never cut in half.
    qsizetype keep = name.size();
    for (int n = 0; n < 3 && keep > 0; ++n) {
        --keep;
        if (keep > 0 && name[keep].isLowSurrogate() && name[keep - 1].isHighSurrogate()) --keep;
    }
    QString entry = name.left(keep) + QStringLiteral("kvb");
    // Zip readers take a backslash for a folder separator; the entry is one file.
    entry.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return entry;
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
    FileId ia, ib;
    return IdOf(a, &ia) && IdOf(b, &ib) && ia == ib;
}

bool CompactAndZipDB(const QString& target)
{
    if (const QString why = TargetProblem(target); !why.isEmpty()) {
        Say(why, MsgIcon::Warning);
        return false;
    }

    // Everything before the archive itself is made in this run's private folder.
    const QString temp = GetTempFolder();
    QTemporaryDir work(temp.isEmpty() ? QDir::tempPath() + QStringLiteral("/kestrava2-backup-XXXXXX")
                                      : temp + QStringLiteral("backup-XXXXXX"));
    if (!work.isValid()) {
        ReportTempFolder(temp.isEmpty() ? QDir::tempPath() : QDir(temp).absolutePath(), work.errorString());
        return false;
    }
    const QString workIn = QFileInfo(work.path()).absolutePath();
    QFile::setPermissions(work.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString entry = BackupEntryName(target);
    // A short name of its own: the database adds "-journal" to it, and a name made
    // from the archive's can be too long for that.
    const QString compacted = work.filePath(QStringLiteral("compacted.kvb"));

    DbFailure failure;
    if (!CompactInto(DataFilePath, compacted, &failure)) {
        if (failure.number == QLatin1String("13"))
            ReportTempFolder(workIn);
        else
            ReportCompactError(failure);
        return false;
    }
    QFile::setPermissions(compacted, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Only a backup the restore takes is a backup: the copy gets the restore's
    // own check before an archive is made of it.
    if (const QString why = CheckDataFile(compacted); !why.isEmpty()) {
        Say(QStringLiteral("The backup could not be made: Kestrava could not restore it.\n\n%1\n\n%2")
                .arg(why, NotBackedUp),
            MsgIcon::Warning);
        return false;
    }

    cZip zip;
    zip.ZipFile = target;
    zip.ClearFileSpecs();
    zip.AddFileSpec(compacted, entry);
    const ZipResult r = zip.Zip();
    if (!zip.Success()) {
        if (r.kind == ZipResult::Kind::WriteFailed)
            Say(QStringLiteral("The backup could not be written to %1:\n%2\n\n%3").arg(target, r.error, NotBackedUp),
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

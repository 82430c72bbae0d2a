#pragma once
// Backup and restore of the data file. A backup is a zip archive holding one
// entry: the data file compacted, named like the archive with its last three
// characters replaced by "kvb". It goes to a place the user picks, or to the
// per-user data folder from where it is handed to the e-mail program. Only a
// complete archive counts: "Backup Complete." and the clearing of DataChanged
// come after it is in place, never after a failure.
#include <QDate>
#include <QString>

class QWidget;

namespace kv {

// The toolbars' backup buttons (and a yes to the backup question at exit): the
// destination dialog, then the backup to disk or for e-mail chosen there.
void BackupData(QWidget* mainWindow);
// File | Backup Data | "Save to Disk...".
void BackupToDisk(QWidget* mainWindow);
// File | Backup Data | "Send to Email Recipient...".
void BackupToEmail(QWidget* mainWindow);
// File | "&Restore Data...". A finished restore closes the main window through
// frmMain::CloseAfterRestore, so that the close asks nothing and saves nothing
// of the replaced file.
void RestoreData(QWidget* mainWindow);

// "Kestrava Data 7-4-2026" for 4 July 2026.
QString ProposedBackupName(const QDate& day);
// The entry name for an archive: its file name with the last three characters
// replaced by "kvb" (Kestrava Data 7-4-2026.kvz holds Kestrava Data 7-4-2026.kvb).
QString BackupEntryName(const QString& archivePath);
// Where the e-mail backup of that day is written: the per-user data folder.
QString EmailBackupPath(const QDate& day);
// The path the backup's and the restore's file dialogs last held; the restore's
// open dialog offers it (after a disk backup, that backup).
extern QString LastBackupDialogPath;

// True when both paths name the same existing file (also through links).
bool IsSameFile(const QString& a, const QString& b);

// Compacts the live data file into this run's private temporary folder, checks
// the copy as the restore would (CheckDataFile) and writes the archive at target
// (temporary name beside it, 0600, renamed over what was there). Reports its own
// failures, a copy the restore would refuse among them; false after one, and
// then the target is as it was.
bool CompactAndZipDB(const QString& target);

} // namespace kv

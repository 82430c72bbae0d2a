#pragma once
// Backup and restore of the data file. This version has neither yet: each entry
// point tells the user so and changes nothing, so no caller can take a backup for
// done. DataChanged stays as it is until a real backup or restore clears it.
class QWidget;

namespace kv {

// The toolbars' backup button (and a yes to the backup question at exit): lets
// the user choose disk or e-mail and runs that backup.
void BackupData(QWidget* mainWindow);
// File | Backup Data | "Save to Disk..." and "Send to Email Recipient...".
void BackupToDisk(QWidget* mainWindow);
void BackupToEmail(QWidget* mainWindow);
// File | "&Restore Data...". A finished restore closes the main window through
// frmMain::CloseAfterRestore, so that the close asks nothing and saves nothing
// of the replaced file.
void RestoreData(QWidget* mainWindow);

} // namespace kv

#include "backup/Backup.h"

#include "core/seams.h"

namespace kv {

namespace {
void NotAvailable(const QString& what)
{
    prompter().message(QStringLiteral("Kestrava 2"),
                       what + QStringLiteral(" is not available in this version of Kestrava 2."),
                       MsgButtons::Ok, MsgIcon::Information);
}
} // namespace

void BackupData(QWidget*)
{
    NotAvailable(QStringLiteral("Backing up your data"));
}

void BackupToDisk(QWidget*)
{
    NotAvailable(QStringLiteral("Backing up your data"));
}

void BackupToEmail(QWidget*)
{
    NotAvailable(QStringLiteral("Sending a backup by e-mail"));
}

void RestoreData(QWidget*)
{
    NotAvailable(QStringLiteral("Restoring a backup"));
}

} // namespace kv

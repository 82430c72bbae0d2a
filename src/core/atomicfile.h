#pragma once
// Files the program writes for the user (saved reports, exports, scratch files)
// are replaced in one step: written to a temporary file beside the target, made
// private (0600) and renamed over it, so a failure never leaves a half file or
// destroys the one that was there.
#include <QByteArray>
#include <QString>

namespace kv {

// False with a readable reason in *error when anything fails; the target is then
// as it was.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Makes the renames done in folder last through a power cut; false when it could not.
bool SyncFolder(const QString& folder);

} // namespace kv

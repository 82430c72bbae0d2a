#pragma once
// Files the program writes for the user (saved reports, exports, scratch files)
// are replaced in one step: written to a temporary file beside the target, made
// private (0600) and renamed over it, so a failure never leaves a half file or
// destroys the one that was there. A file replaced so keeps its mode, owner and
// access control list.
#include <QByteArray>
#include <QString>

namespace kv {

// False with a readable reason in *error when anything fails; the target is then
// as it was.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Makes the renames done in folder last through a power cut; false when it could not.
bool SyncFolder(const QString& folder);

// Before replacement is renamed over the file at replaced (links followed), and
// after the last byte is written to it: gives it, where this process may set
// them, that file's owner and group, and its mode and access control list, so
// the replaced file keeps what its user set and grants no one more than it did.
// With both owner and group kept the mode and the list are copied whole. Without
// the owner or the group it loses the set-user-ID and set-group-ID bits, and
// without the group also the group's permission bits. The list is kept only with
// both, as its entries for the owner and the owning group are theirs. One that
// cannot be kept (another owner or group, or a list the file system will not
// set) is left off: the group's permission bits, which stood for its mask, go,
// and everyone else keeps no more than it gave any user or group it named. A
// replaced file without a list leaves the replacement none, not even one taken
// from its folder's default list.
// With no file at replaced, replacement is left as it was made (private). False,
// with the system's reason in *error, when the replaced file, its list or the
// mode cannot be had, or an inherited list cannot be taken off.
bool KeepModeAndOwner(const QString& replaced, const QString& replacement, QString* error = nullptr);
// The same for a replacement open as fd.
bool KeepModeAndOwner(const QString& replaced, int fd, QString* error = nullptr);

// The file a write to path replaces: symbolic links followed to the end of their
// chain, in a folder given by its real path. A link that leads nowhere gives the
// path it leads to, where the file is then made. Empty, with the system's reason
// in *error, when the chain loops or a link cannot be read.
QString FinalLinkTarget(const QString& path, QString* error = nullptr);

} // namespace kv

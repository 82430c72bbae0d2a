#pragma once
// What a plain user sees when the program replaces a file of theirs, or one of
// another user's in a folder they may write: the test process runs as root, so
// the write runs in a forked child that has given root up.
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <sys/types.h>

namespace kv::test {

// The writer of the plain-user cases and the other user and groups their files
// belong to. None of them needs an entry in the user database.
constexpr uid_t PlainUser = 1002;
constexpr gid_t PlainGroup = 1002;
constexpr uid_t AnotherUser = 1001;
constexpr gid_t AnotherGroup = 1001;
constexpr gid_t SharedGroup = 50;

// Runs work in a forked child that is PlainUser:PlainGroup with only groups
// besides, with no way back to root. Returns what work returned (empty when it
// went well) or why the child could not run it. Root only.
QString AsPlainUser(const QList<gid_t>& groups, const std::function<QString()>& work);

// Lets other users through folder and the folders above it that are the test
// process's own (its temporary folders), as a child run as another user needs;
// they get their modes back when this goes.
class OpenToOthers {
public:
    explicit OpenToOthers(const QString& folder);
    ~OpenToOthers();
    OpenToOthers(const OpenToOthers&) = delete;
    OpenToOthers& operator=(const OpenToOthers&) = delete;
    // Empty when every folder down to folder lets others through.
    QString error() const { return error_; }

private:
    QList<QPair<QString, uint>> opened_;
    QString error_;
};

// A file holding bytes, given the owner, group and mode (the mode after the
// owner: a change of owner clears the set-id bits), and last the access list
// written as getfacl writes it, if any (its mask then stands in the mode's group
// bits); empty, or why it could not be made.
QString MakeFileOf(const QString& path, const QByteArray& bytes, uid_t owner, gid_t group, uint mode,
                   const QString& accessList = QString());

// The table of the plain-user cases, shared by every writer of replacements:
// the replaced file's mode, owner and group, the writer's groups besides its
// own, and the mode, owner and group the file has after the write; then the
// replaced file's access list and the one the file has after the write.
void AddPlainUserReplacementRows();

// Runs the current row of that table: the replaced file made at path with
// bytes (the row skipped where its access list cannot be set there), write run
// as the plain user, then the file's mode, owner, group and access list
// compared with the row's. False when the row failed or was skipped; a
// QTest message then says which.
bool PlainUserReplacementHolds(const QString& path, const QByteArray& bytes, const std::function<QString()>& write);

} // namespace kv::test

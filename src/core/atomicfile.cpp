#include "core/atomicfile.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace kv {

namespace {

// Where the system keeps a file's access control list, in the form the kernel
// itself reads and writes: copied whole, it needs no library to understand it.
constexpr char AccessListName[] = "system.posix_acl_access";

bool NoList(int code)
{
    return code == ENODATA || code == ENOTSUP || code == EOPNOTSUPP;
}

// The access list of the file at path (links followed): empty when it has none,
// or its file system keeps none. False, with errno, when it cannot be read.
bool ReadAccessList(const QByteArray& path, QByteArray* list)
{
    list->clear();
    for (;;) {
        const ssize_t size = ::getxattr(path.constData(), AccessListName, nullptr, 0);
        if (size < 0) return NoList(errno);
        if (size == 0) return true;
        list->resize(size);
        const ssize_t n = ::getxattr(path.constData(), AccessListName, list->data(), size_t(size));
        if (n >= 0) {
            list->truncate(n);
            return true;
        }
        // Grown since it was measured: measured again.
        if (errno != ERANGE) return false;
    }
}

// The rights everyone else may keep once list is gone. The users and groups it
// names fall among everyone else then, so everyone else gets no more than the
// list gave any of them: one it shut out stays out.
mode_t OthersWithoutList(const QByteArray& list, mode_t others)
{
    enum : quint16 { NamedUser = 0x02, NamedGroup = 0x08, Mask = 0x10 };
    constexpr qsizetype Head = 4, Entry = 8;
    if (list.size() < Head || (list.size() - Head) % Entry != 0) return 0;
    auto tagAt = [&](qsizetype at) { return qFromLittleEndian<quint16>(list.constData() + at); };
    auto rightsAt = [&](qsizetype at) { return mode_t(qFromLittleEndian<quint16>(list.constData() + at + 2) & 07); };
    mode_t mask = 07;
    for (qsizetype at = Head; at < list.size(); at += Entry)
        if (tagAt(at) == Mask) mask = rightsAt(at);
    for (qsizetype at = Head; at < list.size(); at += Entry)
        if (tagAt(at) == NamedUser || tagAt(at) == NamedGroup) others &= rightsAt(at) & mask;
    return others;
}

} // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (QFileInfo(path).isDir()) return fail(QStringLiteral("%1 is a folder.").arg(path));
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return fail(f.errorString());
    // Private before a byte of the user's records is in it.
    if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QString why = f.errorString();
        f.cancelWriting();
        return fail(why);
    }
    // Out of the buffer before the mode is set: a plain user's write clears the
    // set-id bits, and the commit would write only after the mode.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        const QString why = f.errorString();
        f.cancelWriting();
        return fail(why);
    }
    // A file it replaces keeps what its user set; a new one stays private.
    QString why;
    const QString replaced = FinalLinkTarget(path, &why);
    if (replaced.isEmpty() || !KeepModeAndOwner(replaced, f.handle(), &why)) {
        f.cancelWriting();
        return fail(why);
    }
    if (!f.commit()) return fail(f.errorString());
    return true;
}

bool SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool KeepModeAndOwner(const QString& replaced, int fd, QString* error)
{
    auto fail = [&](int code) {
        if (error) *error = QString::fromLocal8Bit(std::strerror(code));
        return false;
    };
    struct stat was {};
    if (::stat(QFile::encodeName(replaced).constData(), &was) != 0) return errno == ENOENT ? true : fail(errno);
    struct stat now {};
    if (::fstat(fd, &now) != 0) return fail(errno);
    // Another owner only as root; the group alone where the user belongs to it.
    // Neither is an error: the file is then the user's own, as a new one would be.
    // What was kept is read back, as the mode depends on it.
    if ((now.st_uid != was.st_uid || now.st_gid != was.st_gid) &&
        (::fchown(fd, was.st_uid, was.st_gid) == 0 || ::fchown(fd, uid_t(-1), was.st_gid) == 0) &&
        ::fstat(fd, &now) != 0)
        return fail(errno);
    const bool sameOwner = now.st_uid == was.st_uid;
    const bool sameGroup = now.st_gid == was.st_gid;
    mode_t mode = was.st_mode & 07777;
    // The set-id bits were given for that owner and group; on another's file they
    // would run it as someone its user never chose.
    if (!sameOwner || !sameGroup) mode &= ~mode_t(S_ISUID | S_ISGID);
    // The old group's rights are that group's: the group the file has now (the
    // writer's own) gets none of them. The owner's and everyone's stay.
    if (!sameGroup) mode &= ~mode_t(S_IRWXG);

    QByteArray list;
    if (!ReadAccessList(QFile::encodeName(replaced), &list)) return fail(errno);
    // The list is kept whole, as cp -a keeps it, only for the same owner and
    // group: its owner's and owning group's entries are for them. The mode goes
    // first, as a change of mode rewrites a list's mask; the list then gives the
    // group bits back as its mask, as they were.
    if (!list.isEmpty() && sameOwner && sameGroup) {
        if (::fchmod(fd, mode) != 0) return fail(errno);
        if (::fsetxattr(fd, AccessListName, list.constData(), size_t(list.size()), 0) == 0) return true;
    }
    if (!list.isEmpty()) {
        // Without its list the file's group bits would be the list's mask, the
        // rights of all it names, given to the owning group alone.
        mode &= ~mode_t(S_IRWXG);
        mode = (mode & ~mode_t(S_IRWXO)) | OthersWithoutList(list, mode & S_IRWXO);
    }
    // No list but the one the old file had: one the replacement took from its
    // folder's default list would give those it names what the old mode did not.
    if (::fremovexattr(fd, AccessListName) != 0 && !NoList(errno)) return fail(errno);
    // After the owner: a change of owner clears the set-user and set-group bits.
    return ::fchmod(fd, mode) == 0 || fail(errno);
}

bool KeepModeAndOwner(const QString& replaced, const QString& replacement, QString* error)
{
    const int fd = ::open(QFile::encodeName(replacement).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const bool kept = KeepModeAndOwner(replaced, fd, error);
    ::close(fd);
    return kept;
}

QString FinalLinkTarget(const QString& path, QString* error)
{
    auto fail = [&](int code) {
        if (error) *error = QString::fromLocal8Bit(std::strerror(code));
        return QString();
    };
    if (path.isEmpty()) return fail(ENOENT);
    // Taken apart by hand: a lexical clean-up of "link/.." would step out of the
    // folder the path names instead of the one the link leads to.
    QByteArray p = QFile::encodeName(path);
    if (!p.startsWith('/')) p = QFile::encodeName(QDir::currentPath()) + '/' + p;
    // As many links as the system itself follows in one path.
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(p.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        if (hops == 40) return fail(ELOOP);
        QByteArray to(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(p.constData(), to.data(), size_t(to.size()));
        if (n < 0) return fail(errno);
        to.truncate(n);
        p = to.startsWith('/') ? to : p.left(p.lastIndexOf('/') + 1) + to;
    }
    while (p.size() > 1 && p.endsWith('/')) p.chop(1);
    const qsizetype slash = p.lastIndexOf('/');
    const QString folder = QFile::decodeName(slash == 0 ? QByteArray("/") : p.left(slash));
    const QString name = QFile::decodeName(p.mid(slash + 1));
    const QString real = QFileInfo(folder).canonicalFilePath();
    return QDir(real.isEmpty() ? folder : real).filePath(name);
}

} // namespace kv

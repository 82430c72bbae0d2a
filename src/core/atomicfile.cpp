#include "core/atomicfile.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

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
    mode_t mode = was.st_mode & 07777;
    // The set-id bits were given for that owner and group; on another's file they
    // would run it as someone its user never chose.
    if (now.st_uid != was.st_uid || now.st_gid != was.st_gid) mode &= ~mode_t(S_ISUID | S_ISGID);
    // The old group's rights are that group's: the group the file has now (the
    // writer's own) gets none of them. The owner's and everyone's stay.
    if (now.st_gid != was.st_gid) mode &= ~mode_t(S_IRWXG);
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

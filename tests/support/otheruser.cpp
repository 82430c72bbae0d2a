#include "otheruser.h"
#include "accesslists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kv::test {

namespace {
QString SystemError(int code = errno)
{
    return QString::fromLocal8Bit(std::strerror(code));
}
} // namespace

QString AsPlainUser(const QList<gid_t>& groups, const std::function<QString()>& work)
{
    if (::geteuid() != 0) return QStringLiteral("only root can run work as another user");
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return QStringLiteral("pipe: %1").arg(SystemError());
    // What stdio holds would otherwise be written twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        const QString why = QStringLiteral("fork: %1").arg(SystemError());
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return why;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        QByteArray said;
        const std::vector<gid_t> list(groups.cbegin(), groups.cend());
        // The groups first: once the user is no longer root, they cannot be set.
        if (::setgroups(list.size(), list.data()) != 0 || ::setresgid(PlainGroup, PlainGroup, PlainGroup) != 0 ||
            ::setresuid(PlainUser, PlainUser, PlainUser) != 0)
            said = "the child could not become a plain user: " + QByteArray(std::strerror(errno));
        else if (::setuid(0) == 0)
            said = "the child could become root again";
        else
            said = work().toUtf8();
        for (qsizetype at = 0; at < said.size();) {
            const ssize_t n = ::write(pipeFds[1], said.constData() + at, size_t(said.size() - at));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) ::_exit(2);
            at += n;
        }
        // Neither the parent's test objects nor its private home may be torn down here.
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    QByteArray said;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        said.append(buffer, n);
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the child ended abnormally (wait status %1)").arg(status);
    return QString::fromUtf8(said);
}

OpenToOthers::OpenToOthers(const QString& folder)
{
    // The private home the test process made for itself, and nothing above it.
    const QString own = QFileInfo(QDir::tempPath()).absolutePath();
    for (QString f = QFileInfo(folder).absoluteFilePath();; f = QFileInfo(f).path()) {
        const QByteArray name = QFile::encodeName(f);
        struct stat st {};
        if (::stat(name.constData(), &st) != 0) {
            error_ = QStringLiteral("%1: %2").arg(f, SystemError());
            return;
        }
        if (!(st.st_mode & S_IXOTH)) {
            if (f != own && !f.startsWith(own + QLatin1Char('/'))) {
                error_ = QStringLiteral("%1 does not let other users through").arg(f);
                return;
            }
            if (::chmod(name.constData(), (st.st_mode & 07777) | S_IXOTH) != 0) {
                error_ = QStringLiteral("%1: %2").arg(f, SystemError());
                return;
            }
            opened_.append({f, uint(st.st_mode & 07777)});
        }
        if (f == QLatin1String("/")) break;
    }
}

OpenToOthers::~OpenToOthers()
{
    for (const auto& [folder, mode] : opened_) ::chmod(QFile::encodeName(folder).constData(), mode_t(mode));
}

QString MakeFileOf(const QString& path, const QByteArray& bytes, uid_t owner, gid_t group, uint mode,
                   const QString& accessList)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
        return QStringLiteral("%1: %2").arg(path, f.errorString());
    f.close();
    const QByteArray name = QFile::encodeName(path);
    if (::chown(name.constData(), owner, group) != 0 || ::chmod(name.constData(), mode_t(mode)) != 0)
        return QStringLiteral("%1: %2").arg(path, SystemError());
    return accessList.isEmpty() ? QString() : SetAccessList(path, AccessList(accessList));
}

bool PlainUserReplacementHolds(const QString& path, const QByteArray& bytes, const std::function<QString()>& write)
{
    QFETCH(int, mode);
    QFETCH(uint, owner);
    QFETCH(uint, group);
    QFETCH(bool, inSharedGroup);
    QFETCH(int, modeAfter);
    QFETCH(uint, ownerAfter);
    QFETCH(uint, groupAfter);
    QFETCH(QString, accessList);
    QFETCH(QString, accessListAfter);
    if (!accessList.isEmpty())
        if (const QString no = NoAccessListsIn(QFileInfo(path).path()); !no.isEmpty()) {
            QTest::qSkip(qPrintable(no), __FILE__, __LINE__);
            return false;
        }
    const QString made = MakeFileOf(path, bytes, owner, group, uint(mode), accessList);
    if (!QTest::qVerify(made.isEmpty(), "made.isEmpty()", qPrintable(made), __FILE__, __LINE__)) return false;
    const QString said =
        AsPlainUser(inSharedGroup ? QList<gid_t>{SharedGroup} : QList<gid_t>{}, write);
    if (!QTest::qVerify(said.isEmpty(), "said.isEmpty()", qPrintable(said), __FILE__, __LINE__)) return false;
    struct stat st {};
    if (!QTest::qVerify(::stat(QFile::encodeName(path).constData(), &st) == 0, "stat", "", __FILE__, __LINE__))
        return false;
    return QTest::qCompare(QString::number(st.st_mode & 07777, 8), QString::number(modeAfter, 8), "mode",
                           "modeAfter", __FILE__, __LINE__) &&
           QTest::qCompare(uint(st.st_uid), ownerAfter, "owner", "ownerAfter", __FILE__, __LINE__) &&
           QTest::qCompare(uint(st.st_gid), groupAfter, "group", "groupAfter", __FILE__, __LINE__) &&
           QTest::qCompare(AccessListText(AccessListOf(path)), accessListAfter, "access list", "accessListAfter",
                           __FILE__, __LINE__);
}

void AddPlainUserReplacementRows()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<uint>("owner");
    QTest::addColumn<uint>("group");
    QTest::addColumn<bool>("inSharedGroup");   // the writer's one group besides its own
    QTest::addColumn<int>("modeAfter");
    QTest::addColumn<uint>("ownerAfter");
    QTest::addColumn<uint>("groupAfter");
    QTest::addColumn<QString>("accessList");   // of the file replaced, as getfacl writes it; none when empty
    QTest::addColumn<QString>("accessListAfter");
    // Another user's file becomes the writer's own: no set-id bit made for that
    // user, and none of the rights that user's group had, go with it.
    QTest::newRow("another's, shared with their group")
        << 0662 << uint(AnotherUser) << uint(AnotherGroup) << false << 0602 << uint(PlainUser) << uint(PlainGroup)
        << QString() << QString();
    QTest::newRow("another's, set-group-ID, of a group the writer is not in")
        << 02666 << uint(AnotherUser) << uint(SharedGroup) << false << 0606 << uint(PlainUser) << uint(PlainGroup)
        << QString() << QString();
    QTest::newRow("another's set-user-ID program, open to all")
        << 04777 << uint(AnotherUser) << uint(AnotherGroup) << false << 0707 << uint(PlainUser) << uint(PlainGroup)
        << QString() << QString();
    // The group stays, and with it its rights; the set-id bits were the other user's.
    QTest::newRow("another's, set-group-ID, of a group the writer is in")
        << 02664 << uint(AnotherUser) << uint(SharedGroup) << true << 0664 << uint(PlainUser) << uint(SharedGroup)
        << QString() << QString();
    // The writer's own file keeps its whole mode, which the system clears of the
    // set-id bits when a plain user writes to a file that has them.
    QTest::newRow("own set-user-ID program")
        << 04755 << uint(PlainUser) << uint(PlainGroup) << false << 04755 << uint(PlainUser) << uint(PlainGroup)
        << QString() << QString();
    QTest::newRow("own set-group-ID program")
        << 02775 << uint(PlainUser) << uint(PlainGroup) << false << 02775 << uint(PlainUser) << uint(PlainGroup)
        << QString() << QString();
    QTest::newRow("own set-id program of a group the writer is in")
        << 06750 << uint(PlainUser) << uint(SharedGroup) << true << 06750 << uint(PlainUser) << uint(SharedGroup)
        << QString() << QString();
    // Own, but of a group the writer is no longer in: that group's rights go.
    QTest::newRow("own set-id file of a group the writer has left")
        << 06770 << uint(PlainUser) << uint(SharedGroup) << false << 0700 << uint(PlainUser) << uint(PlainGroup)
        << QString() << QString();
    // The writer's own file keeps its access control list whole: the user it
    // names keeps what the owning group was not given, and its mask stays the
    // group bits of the mode.
    QTest::newRow("own, with a list giving a user what the group has not")
        << 0660 << uint(PlainUser) << uint(PlainGroup) << false << 0660 << uint(PlainUser) << uint(PlainGroup)
        << "user::rw-,user:1003:rw-,group::---,mask::rw-,other::---"
        << "user::rw-,user:1003:rw-,group::---,mask::rw-,other::---";
    // A list whose owner or owning group is another now cannot be kept; its mask
    // is not the group's to have, and everyone else gets no more than any user or
    // group the list named.
    QTest::newRow("another's, of a group the writer is in, with a list")
        << 0660 << uint(AnotherUser) << uint(SharedGroup) << true << 0600 << uint(PlainUser) << uint(SharedGroup)
        << "user::rw-,user:1002:rw-,group::r--,mask::rw-,other::---" << QString();
    QTest::newRow("own, of a group the writer has left, with a list shutting a user out")
        << 0644 << uint(PlainUser) << uint(SharedGroup) << false << 0600 << uint(PlainUser) << uint(PlainGroup)
        << "user::rw-,user:1003:---,group::r--,mask::r--,other::r--" << QString();
}

} // namespace kv::test

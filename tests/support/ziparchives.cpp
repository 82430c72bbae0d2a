/*
 * Builds and tampers with ZIP archives for tests, and sets up conditions under which writes fail.
 * WriteZip makes a valid archive through libzip. The byte-editing functions then read the whole
 * file, patch fields of the standard local and central directory headers in memory, and write it
 * back at the same size. The three RAII classes each change a process-wide condition in their
 * constructor: dropped file-permission capabilities, a file size limit, or a tmpfs in a private
 * mount namespace. Each destructor undoes the change only when it took effect.
 */
#include "ziparchives.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <tuple>
#include <unistd.h>
#include <zip.h>

namespace kv::test {

bool WriteZip(const QString& path, const QList<ZipEntrySpec>& entries)
{
    // Removed first because ZIP_EXCL makes zip_open fail on an existing file.
    QFile::remove(path);
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!za) return false;
    for (const ZipEntrySpec& e : entries) {
        // libzip frees the copy once the close has read it.
        void* copy = std::malloc(size_t(qMax<qsizetype>(1, e.data.size())));
        std::memcpy(copy, e.data.constData(), size_t(e.data.size()));
        // The last argument lets libzip free the buffer; until the source exists the buffer is
        // still ours, hence the free below.
        zip_source_t* src = zip_source_buffer(za, copy, zip_uint64_t(e.data.size()), 1);
        if (!src) std::free(copy);
        const QByteArray name = e.name.toUtf8();
        const zip_int64_t idx = src ? zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8) : -1;
        // zip_file_add did not take the source, so it is freed here to keep the buffer from
        // leaking.
        if (idx < 0 && src) zip_source_free(src);
        if (idx < 0 ||
            zip_set_file_compression(za, zip_uint64_t(idx), e.store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) < 0 ||
            (e.encrypt && zip_file_set_encryption(za, zip_uint64_t(idx), ZIP_EM_AES_256, "secret") < 0)) {
            // Discarding leaves no partial archive on disk.
            zip_discard(za);
            return false;
        }
    }
    // The entries are read and compressed only at close, so write errors surface here.
    return zip_close(za) == 0;
}

namespace {
quint32 Le32(const QByteArray& b, qint64 at)
{
    // Little-endian, as every ZIP header field is.
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
           quint32(quint8(b[at + 3])) << 24;
}
quint16 Le16(const QByteArray& b, qint64 at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}
void Put32(QByteArray& b, qint64 at, quint32 v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xff);
}
} // namespace

qint64 FirstEntryDataOffset(const QByteArray& a)
{
    // 30 is the fixed size of a local file header; anything shorter, or not starting with the
    // local header signature, has no first entry.
    if (a.size() < 30 || Le32(a, 0) != 0x04034b50) return -1;
    // The data start after the fixed header, the name (its length at 26) and the extra field (its
    // length at 28).
    return 30 + Le16(a, 26) + Le16(a, 28);
}

bool RenameEntries(const QString& path, const QByteArray& from, const QByteArray& to)
{
    // Equal lengths keep every later offset and size in the archive valid.
    if (from.size() != to.size() || from.isEmpty()) return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) return false;
    QByteArray a = f.readAll();
    int renamed = 0;
    // Local headers (name at 30) and central directory headers (name at 46).
    for (const auto& [sig, nameAt, lengthAt] : {std::tuple{QByteArray("PK\x03\x04", 4), 30, 26},
                                                 std::tuple{QByteArray("PK\x01\x02", 4), 46, 28}}) {
        // The signature bytes can also occur inside entry data, so each hit is checked against the
        // declared name length and the name bytes before anything changes.
        for (qint64 at = a.indexOf(sig); at >= 0; at = a.indexOf(sig, at + 4)) {
            // Hits whose name would run past the end of the file are skipped.
            if (at + nameAt + from.size() > a.size() || Le16(a, at + lengthAt) != from.size()) continue;
            if (a.mid(at + nameAt, from.size()) != from) continue;
            a.replace(at + nameAt, to.size(), to);
            ++renamed;
        }
    }
    f.seek(0);
    // The bytes keep their size, so writing over the file from the start replaces it completely;
    // the result is false when no name matched.
    return renamed > 0 && f.write(a) == a.size();
}

bool SetCompressionMethod(const QString& path, quint16 method)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) return false;
    QByteArray a = f.readAll();
    // Only the first entry changes: its local header at the start of the file and the first
    // central directory header.
    if (Le32(a, 0) != 0x04034b50) return false;
    const qint64 central = a.indexOf(QByteArray("PK\x01\x02", 4));
    if (central < 0) return false;
    // The method field sits at offset 8 in a local header and at 10 in a central header.
    for (const qint64 at : {qint64(8), central + 10}) {
        a[at] = char(method & 0xff);
        a[at + 1] = char(method >> 8);
    }
    f.seek(0);
    return f.write(a) == a.size();
}

bool SetDeclaredSize(const QString& path, quint32 size)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) return false;
    QByteArray a = f.readAll();
    if (Le32(a, 0) != 0x04034b50) return false;
    // The uncompressed size is at offset 22 in the local header and at 24 in the central one; the
    // compressed size and the CRC stay as they were.
    Put32(a, 22, size);
    const qint64 central = a.indexOf(QByteArray("PK\x01\x02", 4));
    if (central < 0) return false;
    Put32(a, central + 24, size);
    f.seek(0);
    return f.write(a) == a.size();
}

NoPermissionOverride::NoPermissionOverride()
{
    // Version 3 headers take two data words, one for capabilities 0–31 and one for 32–63; the
    // three dropped here all fall in the first word.
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &head, data) != 0) return;
    // Only the effective sets are saved; the permitted set is never touched, so the dropped
    // capabilities can be raised again later.
    saved_[0] = data[0].effective;
    saved_[1] = data[1].effective;
    const quint32 drop = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    // When none of them is held there is nothing to drop, and changed_ stays false so the
    // destructor does nothing.
    if (!(data[0].effective & drop)) return;
    data[0].effective &= ~drop;
    changed_ = syscall(SYS_capset, &head, data) == 0;
}

NoPermissionOverride::~NoPermissionOverride()
{
    if (!changed_) return;
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    // Read again so capset gets the current permitted and inheritable sets, with only the
    // effective ones put back.
    syscall(SYS_capget, &head, data);
    data[0].effective = saved_[0];
    data[1].effective = saved_[1];
    syscall(SYS_capset, &head, data);
}

FileSizeLimit::FileSizeLimit(qint64 maxBytes)
{
    // A write past the limit fails with an error instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit r{};
    if (getrlimit(RLIMIT_FSIZE, &r) != 0) return;
    savedCur_ = qint64(r.rlim_cur);
    savedMax_ = qint64(r.rlim_max);
    // Only the soft limit changes; the hard limit is written back as it was, so the soft limit can
    // be raised again without privilege.
    r.rlim_cur = rlim_t(maxBytes);
    set_ = setrlimit(RLIMIT_FSIZE, &r) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (!set_) return;
    rlimit r{rlim_t(savedCur_), rlim_t(savedMax_)};
    setrlimit(RLIMIT_FSIZE, &r);
}

namespace {
// The process's own mount namespace, made once; empty when it could be made.
QString PrivateMounts()
{
    // The static initializer runs the lambda once per process; later calls return the first
    // result, including a failure reason.
    static const QString why = []() -> QString {
        // Needs CAP_SYS_ADMIN; without it the errno text comes back as the reason.
        if (::unshare(CLONE_NEWNS) != 0)
            return QStringLiteral("unshare: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        // Mounts made here must not reach the namespace this one came from.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("mount --make-rprivate: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return QString();
    }();
    return why;
}
} // namespace

SmallFileSystem::SmallFileSystem(qint64 bytes)
{
    // A fresh, empty folder under the temporary path serves as the mount point and is removed with
    // the object.
    QByteArray dir = QFile::encodeName(QDir::tempPath()) + "/kv2-small-fs-XXXXXX";
    if (!::mkdtemp(dir.data())) {
        whyNot_ = QStringLiteral("mkdtemp: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    path_ = QFile::decodeName(dir);
    Mount(bytes);
}

// ownFolder_ false keeps the destructor from removing a folder this object did not make.
SmallFileSystem::SmallFileSystem(qint64 bytes, const QString& over, int inodes) : path_(over), ownFolder_(false)
{
    Mount(bytes, inodes);
}

void SmallFileSystem::Mount(qint64 bytes, int inodes)
{
    whyNot_ = PrivateMounts();
    if (!whyNot_.isEmpty()) return;
    // mode=0700 makes the tmpfs root private; nr_inodes is added only when a count is asked for,
    // so 0 keeps the tmpfs default.
    QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (inodes > 0) options += ",nr_inodes=" + QByteArray::number(inodes);
    // No setuid, no device files and no execution on the test file system.
    if (::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                options.constData()) != 0) {
        whyNot_ = QStringLiteral("mount tmpfs: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    mounted_ = true;
}

SmallFileSystem::~SmallFileSystem()
{
    // MNT_DETACH unmounts even while files on the tmpfs are still open.
    if (mounted_) ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
    // After the unmount the folder is empty again, so rmdir can remove it.
    if (ownFolder_ && !path_.isEmpty()) QDir().rmdir(path_);
}

} // namespace kv::test

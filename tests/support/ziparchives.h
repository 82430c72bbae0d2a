#pragma once
// Archives for the backup and restore tests, good and bad, made with libzip or by
// changing bytes; and the conditions a backup meets on a real machine: a folder
// it may not write to (also when the tests run as root) and a disk that is full.
#include <QByteArray>
#include <QList>
#include <QString>

namespace kv::test {

struct ZipEntrySpec {
    QString name;
    QByteArray data;
    bool store = false;        // stored, not deflated: its bytes stand in the archive as they are
    bool encrypt = false;      // AES-256 with a password
};

// Writes an archive of those entries at path (the names as given, folder parts
// and all). False when libzip refuses.
bool WriteZip(const QString& path, const QList<ZipEntrySpec>& entries);

// Sets the uncompressed size of the first entry, in its local header and in the
// central directory alike, so the archive stays consistent but lies.
bool SetDeclaredSize(const QString& path, quint32 size);

// Gives every entry named from (UTF-8) the name to of the same length, in its
// local header and in the central directory alike: so an archive can hold two
// entries of one name, which libzip refuses to write.
bool RenameEntries(const QString& path, const QByteArray& from, const QByteArray& to);

// Sets the compression method of the first entry, in its local header and in
// the central directory alike.
bool SetCompressionMethod(const QString& path, quint16 method);

// Offset of the first entry's data in the archive, -1 when there is none.
qint64 FirstEntryDataOffset(const QByteArray& archive);

// Writes through the permission bits as an ordinary user must: while it lives,
// the process has no capability to override them (root included).
class NoPermissionOverride {
public:
    NoPermissionOverride();
    ~NoPermissionOverride();
    NoPermissionOverride(const NoPermissionOverride&) = delete;
    NoPermissionOverride& operator=(const NoPermissionOverride&) = delete;

private:
    bool changed_ = false;
    quint32 saved_[2] = {0, 0};
};

// While it lives, no file of the process can grow past maxBytes: every write
// beyond fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 maxBytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    qint64 savedCur_ = 0;
    qint64 savedMax_ = 0;
    bool set_ = false;
};

// While it lives, a small file system of its own (a tmpfs of the given size) is
// mounted on a new folder, in a mount namespace private to this process, so no
// other process sees it and it goes with the process. Mounting needs the right
// to (root has it, as in CI); without it mounted() is false and whyNot() says why.
class SmallFileSystem {
public:
    explicit SmallFileSystem(qint64 bytes);
    // Mounted over a folder that is there already (its files are out of sight
    // while it lives); the folder stays when it goes. With inodes, at most that
    // many files and folders fit, the file system's root among them.
    SmallFileSystem(qint64 bytes, const QString& over, int inodes = 0);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    QString whyNot() const { return whyNot_; }
    QString path() const { return path_; }

private:
    void Mount(qint64 bytes, int inodes = 0);

    QString path_;
    QString whyNot_;
    bool mounted_ = false;
    bool ownFolder_ = true;
};

} // namespace kv::test

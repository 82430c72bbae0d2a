#pragma once
// The zip operations of the backup and the restore, on libzip: write an archive of
// plain files, each under its bare name (no folder part, no folder entries), and
// take one named entry out of an archive into a file. Each operation returns a
// plain result; nothing calls back.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace kv {

struct ZipResult {
    enum class Kind {
        Ok,
        NotAnArchive,   // not a zip archive, or its directory is damaged
        NoSuchEntry,    // the archive has no entry of that name
        BadName,        // an entry name with a folder part, or an empty one
        Encrypted,      // the entry is encrypted
        TooLarge,       // the entry is larger than the caller allows
        Damaged,        // the entry's data is broken (CRC, truncated, sizes that lie)
        Unsupported,    // a compression method this build cannot read
        DuplicateName,  // two entries of one name: which of them is meant cannot be told
        ReadFailed,     // a file to be zipped could not be read
        WriteFailed,    // the archive or the extracted file could not be written
    };
    Kind kind = Kind::Ok;
    QString error;      // a readable reason; empty when ok
    QString entry;      // the entry concerned, as stored; empty when none is

    bool ok() const { return kind == Kind::Ok; }
    explicit operator bool() const { return ok(); }
    static ZipResult Failed(Kind k, const QString& why, const QString& entry = QString())
    {
        return ZipResult{k, why, entry};
    }
};

// True when the name is a bare file name: not empty, no slash or backslash, not
// "." or "..". Only such names are written or taken out.
bool IsBareEntryName(const QString& name);

// Writes ZipFile holding the added files. The archive is built in memory and then
// written under a temporary name beside ZipFile, made private (0600) and renamed
// over it, so an archive that was there stays until the new one is complete. A
// failed write gives the system's reason ("No space left on device"); a ZipFile
// that exists but is no regular file (a pipe, a device) is refused.
class cZip {
public:
    QString ZipFile;
    // Deflate level, 1 (fastest) to 9 (smallest).
    int CompressionLevel = 6;

    void ClearFileSpecs() { specs_.clear(); }
    // One file, stored under its bare file name, or under entryName when given.
    void AddFileSpec(const QString& path, const QString& entryName = QString());
    int FileSpecCount() const { return int(specs_.size()); }

    ZipResult Zip();
    // The result of the last Zip; true before the first.
    bool Success() const { return last_.ok(); }
    const ZipResult& LastResult() const { return last_; }

private:
    struct Spec {
        QString path;
        QString entryName;
    };
    std::vector<Spec> specs_;
    ZipResult last_;
};

// Reads ZipFile: its entry names, and one named entry taken out into a file.
class cUnzip {
public:
    QString ZipFile;

    // The names of every entry, as stored (UTF-8 names as such). Fails on a file
    // that is no zip archive, and on one that holds two entries of one name
    // (DuplicateName, with that name as the entry).
    ZipResult EntryNames(QStringList* names) const;

    // Takes the entry named entryName out into targetPath, which must not exist
    // yet; it is created private (0600). Refuses a name that is not bare, an
    // encrypted entry, and an entry of more than maxBytes (as declared or as it
    // turns out while reading). Reading to the end checks the CRC. On any
    // failure targetPath is removed again.
    ZipResult Unzip(const QString& entryName, const QString& targetPath, qint64 maxBytes) const;

    // The first bytes (at most maxBytes) of the named entry, to tell what it holds.
    ZipResult ReadHead(const QString& entryName, qint64 maxBytes, QByteArray* head) const;
};

} // namespace kv

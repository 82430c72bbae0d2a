/*
 * Wraps libzip to write one archive of named files and to read entries back, reporting each
 * outcome as a ZipResult with a Kind and a message for the user. cZip collects files through
 * AddFileSpec, then Zip checks them, builds the whole archive in a memory buffer and, only after
 * libzip has closed it, copies that buffer through a private temporary file that is renamed over
 * ZipFile. cUnzip opens the archive afresh in each call with libzip's consistency check, so an
 * archive whose headers disagree or that repeats a name is refused before any entry is read. Unzip
 * streams one entry into a newly created private file, bounded by the entry's declared size and
 * the caller's maximum. NewPrivateFile deletes what it created unless keep succeeded, so failing
 * paths leave no partial file.
 */
#include "backup/Zip.h"

#include "core/atomicfile.h"
#include "core/helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace kv {

namespace {

using Kind = ZipResult::Kind;

// Size of the buffer both copy loops reuse: each pass moves at most 262144 bytes.
constexpr qint64 ChunkBytes = 256 * 1024;

// The text libzip gives for an error object, decoded from the local 8-bit encoding.
QString ErrorText(zip_error_t* e)
{
    return QString::fromLocal8Bit(zip_error_strerror(e));
}

// Builds a temporary error object from a bare code only to get its text, and releases it before
// returning.
QString ErrorText(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString s = ErrorText(&e);
    zip_error_fini(&e);
    return s;
}

// What a libzip error code means to the caller.
Kind KindOfReadError(int code)
{
    // Password and encryption codes map to Encrypted and an unknown compression method to
    // Unsupported; every other code, including read errors met inside an entry, counts as Damaged.
    switch (code) {
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ENCRNOTSUPP: return Kind::Encrypted;
    case ZIP_ER_COMPNOTSUPP: return Kind::Unsupported;
    default: return Kind::Damaged;
    }
}

// Deleter for ArchivePtr: zip_discard closes without writing anything back, so a reader never
// changes the archive.
struct ArchiveCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

// An archive the consistency check refused for two entries of one name: opened
// without that check only to tell which name it is.
ZipResult DuplicateEntry(const QString& path)
{
    // libzip's own text for ZIP_ER_EXISTS, kept for the case where no repeated name is found
    // below.
    const QString why = ErrorText(ZIP_ER_EXISTS);
    int code = 0;
    // Opened again without ZIP_CHECKCONS, the flag whose check reported ZIP_ER_EXISTS.
    const ArchivePtr za(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code));
    QString twice;
    if (za) {
        QSet<QByteArray> seen;
        const zip_int64_t count = zip_get_num_entries(za.get(), 0);
        // Stops at the first name seen twice; for entries a, b, a the result is "a", found at the
        // third. A null name ends the scan early.
        for (zip_int64_t i = 0; i < count && twice.isEmpty(); ++i) {
            const char* n = zip_get_name(za.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
            if (!n) break;
            if (seen.contains(QByteArray(n))) twice = QString::fromUtf8(n);
            seen.insert(QByteArray(n));
        }
    }
    // If the reopen failed or no repeat was found, the archive is reported as not an archive.
    if (twice.isEmpty()) return ZipResult::Failed(Kind::NotAnArchive, why);
    return ZipResult::Failed(Kind::DuplicateName,
                             QStringLiteral("The archive holds more than one file named \"%1\".").arg(VisibleName(twice)),
                             twice);
}

// The name of a zip compression method, for a message.
QString MethodName(zip_int32_t method)
{
    // Several method numbers share a name (2 to 5 are all Reduce, 20 and 93 both Zstandard), which
    // is why the number is shown beside the name.
    static const QHash<zip_int32_t, const char*> names{
        {1, "Shrink"}, {2, "Reduce"}, {3, "Reduce"}, {4, "Reduce"}, {5, "Reduce"}, {6, "Implode"},
        {9, "Deflate64"}, {10, "PKWARE DCL Implode"}, {12, "BZIP2"}, {14, "LZMA"}, {16, "IBM z/OS CMPSC"},
        {18, "IBM TERSE"}, {19, "IBM LZ77"}, {20, "Zstandard"}, {93, "Zstandard"}, {94, "MP3"}, {95, "XZ"},
        {96, "JPEG"}, {97, "WavPack"}, {98, "PPMd"}};
    // value() gives nullptr for an unlisted method, so 99 gives just "method 99".
    const char* name = names.value(method);
    return name ? QStringLiteral("%1 (method %2)").arg(QLatin1String(name)).arg(method)
                : QStringLiteral("method %1").arg(method);
}

// On success out owns the open archive and the default ZipResult comes back, which the callers
// here treat as success.
ZipResult OpenForReading(const QString& path, ArchivePtr* out)
{
    // Empty and non-file paths are caught first so they get a plain message instead of libzip's.
    if (path.isEmpty()) return ZipResult::Failed(Kind::NotAnArchive, QStringLiteral("No archive was given."));
    if (!QFileInfo(path).isFile())
        return ZipResult::Failed(Kind::NotAnArchive, QStringLiteral("The file does not exist or is not a file."));
    int code = 0;
    // A consistency check of the directory against the entries' own headers
    // refuses archives whose parts disagree.
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    // With ZIP_CHECKCONS this code means two entries of one name; DuplicateEntry finds which.
    if (!za && code == ZIP_ER_EXISTS) return DuplicateEntry(path);
    if (!za) return ZipResult::Failed(Kind::NotAnArchive, ErrorText(code));
    out->reset(za);
    return {};
}

// A file created for writing only when it is not there yet, private from the start.
class NewPrivateFile {
public:
    explicit NewPrivateFile(const QString& path) : path_(path)
    {
        // O_CREAT with O_EXCL fails when anything already exists at path, so an existing file is
        // never truncated; mode 0600 is set at creation, and the umask can only remove bits from
        // it.
        fd_ = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd_ < 0) error_ = QString::fromLocal8Bit(std::strerror(errno));
        // created_ records whether this object made the file, which decides what the destructor
        // may delete.
        created_ = fd_ >= 0;
    }
    ~NewPrivateFile()
    {
        if (fd_ >= 0) ::close(fd_);
        // Only what this object made goes again; a file that was there stays.
        if (created_ && !kept_) QFile::remove(path_);
    }
    bool isOpen() const { return fd_ >= 0; }
    QString error() const { return error_; }

    // Loops because write may take fewer bytes than asked; EINTR is retried, and any other error
    // stops with errno's text in error_.
    bool write(const char* data, qint64 size)
    {
        while (size > 0) {
            const ssize_t n = ::write(fd_, data, size_t(size));
            if (n < 0) {
                if (errno == EINTR) continue;
                error_ = QString::fromLocal8Bit(std::strerror(errno));
                return false;
            }
            data += n;
            size -= n;
        }
        return true;
    }
    // Takes the mode and owner of the file it is to replace, when there is one.
    bool takeModeAndOwnerOf(const QString& replaced) { return KeepModeAndOwner(replaced, fd_, &error_); }
    // Flushed to the disk and closed; the file stays.
    bool keep()
    {
        // A disk that fills up only now says so here: at the flush or the close.
        const int synced = ::fsync(fd_) == 0 ? 0 : errno;
        // close is attempted even when fsync failed so the descriptor is not left open; fd_ = -1
        // keeps the destructor from closing it again.
        const int closed = ::close(fd_) == 0 ? 0 : errno;
        fd_ = -1;
        if (synced || closed) {
            // fsync's error is reported in preference to close's when both failed.
            error_ = QString::fromLocal8Bit(std::strerror(synced ? synced : closed));
            return false;
        }
        // Only from here on does the destructor leave the file in place.
        kept_ = true;
        return true;
    }

private:
    QString path_;
    QString error_;
    // -1 before a successful open and after keep.
    int fd_ = -1;
    bool created_ = false;
    bool kept_ = false;
};

// The default argument reads errno at the call, so it must be called before anything else that can
// change errno.
QString SystemError(int code = errno)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Writes what the open source holds to target through a private temporary file
// beside it. Every failure gives the system's own reason (a full disk is "No
// space left on device"), and leaves target as it was.
ZipResult WriteArchive(zip_source_t* source, const QString& target)
{
    // Every failure of this function has Kind WriteFailed.
    auto failed = [](const QString& why) { return ZipResult::Failed(Kind::WriteFailed, why); };
    // Links are followed to the end of their chain: the file they lead to is the
    // one replaced, and every link stays a link.
    QString linkError;
    const QString resolved = FinalLinkTarget(target, &linkError);
    // An empty resolved path means the link chain could not be followed; linkError then holds why.
    if (resolved.isEmpty()) return failed(linkError);
    const QFileInfo fi(resolved);
    if (fi.isDir()) return failed(QStringLiteral("%1 is a folder.").arg(target));
    if (fi.exists() && !fi.isFile()) return failed(QStringLiteral("%1 is not a regular file.").arg(target));
    // Refused up front because rename needs only the folder's permission and would otherwise
    // replace a file the user cannot write.
    if (fi.exists() && !fi.isWritable()) return failed(SystemError(EACCES));

    const QString finalPath = fi.absoluteFilePath();
    // A dot, a fixed stem and 64 random bits as 16 zero-padded hex digits, in the final file's own
    // folder so the rename stays within one file system.
    const QString temp = QDir(fi.absolutePath())
                             .filePath(QStringLiteral(".kestrava-backup-%1.tmp")
                                           .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0')));
    // On every early return below, out's destructor removes this temporary file.
    NewPrivateFile out(temp);
    if (!out.isOpen()) return failed(out.error());
    QByteArray chunk(ChunkBytes, Qt::Uninitialized);
    for (;;) {
        // source must already be open; a read of 0 bytes marks its end.
        const zip_int64_t n = zip_source_read(source, chunk.data(), zip_uint64_t(chunk.size()));
        if (n < 0) return failed(ErrorText(zip_source_error(source)));
        if (n == 0) break;
        if (!out.write(chunk.constData(), n)) return failed(out.error());
    }
    // An archive written over another keeps what its user set for it.
    if (!out.takeModeAndOwnerOf(finalPath) || !out.keep()) return failed(out.error());
    // After keep the file counts as kept, so a failed rename must remove it by hand; errno is
    // taken before the removal can change it.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(finalPath).constData()) != 0) {
        const QString why = SystemError();
        QFile::remove(temp);
        return failed(why);
    }
    SyncFolder(fi.absolutePath());
    return {};
}

} // namespace

// A bare name is a single file name: not empty, not "." or "..", and without '/', '\\' or NUL;
// "data.kvb" passes, while "a/b" and "..\\x" fail.
bool IsBareEntryName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

// --- writing --------------------------------------------------------------------

void cZip::AddFileSpec(const QString& path, const QString& entryName)
{
    // An empty entry name falls back to the file's own name, so "dir/data.kvb" is stored as
    // "data.kvb".
    specs_.push_back({path, entryName.isEmpty() ? QFileInfo(path).fileName() : entryName});
}

ZipResult cZip::Zip()
{
    // The lambda's result is stored in last_ as well as returned, so every early return is
    // recorded there.
    last_ = [this]() -> ZipResult {
        if (ZipFile.isEmpty()) return ZipResult::Failed(Kind::WriteFailed, QStringLiteral("No archive was given."));
        if (specs_.empty()) return ZipResult::Failed(Kind::ReadFailed, QStringLiteral("There is nothing to zip."));
        for (const Spec& s : specs_) {
            if (!IsBareEntryName(s.entryName))
                return ZipResult::Failed(Kind::BadName, QStringLiteral("\"%1\" is no bare file name.").arg(s.entryName));
            // libzip reads its input only when the archive is closed: find a missing
            // or unreadable file now, with its own reason.
            QFile probe(s.path);
            // probe is closed by its destructor at the end of each pass; only whether it could be
            // opened matters.
            if (!QFileInfo(s.path).isFile() || !probe.open(QIODevice::ReadOnly))
                return ZipResult::Failed(Kind::ReadFailed,
                                         QStringLiteral("%1: %2").arg(s.path, probe.errorString()));
        }

        zip_error_t err;
        zip_error_init(&err);
        // An empty, growable memory buffer receives the whole archive, so ZipFile is not touched
        // until the archive is complete.
        zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &err);
        if (!buffer) {
            const QString why = ErrorText(&err);
            zip_error_fini(&err);
            return ZipResult::Failed(Kind::WriteFailed, why);
        }
        // ZIP_TRUNCATE starts an empty archive inside the buffer.
        zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &err);
        if (!za) {
            const QString why = ErrorText(&err);
            zip_error_fini(&err);
            zip_source_free(buffer);
            return ZipResult::Failed(Kind::WriteFailed, why);
        }
        zip_error_fini(&err);
        // The buffer outlives the archive object, to be read back after the close.
        zip_source_keep(buffer);
        // The archive's close or discard drops one reference to the buffer; this guard drops the
        // one zip_source_keep added, on every return below.
        struct BufferFree {
            zip_source_t* s;
            ~BufferFree() { zip_source_free(s); }
        } bufferFree{buffer};

        for (const Spec& s : specs_) {
            // When zip_file_add fails the source is still the caller's to free; once added, the
            // archive owns it.
            zip_source_t* src = zip_source_file(za, QFile::encodeName(s.path).constData(), 0, 0);
            const QByteArray name = s.entryName.toUtf8();
            const zip_int64_t idx = src ? zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8) : -1;
            if (idx < 0) {
                if (src) zip_source_free(src);
                const QString why = QString::fromLocal8Bit(zip_strerror(za));
                zip_discard(za);
                return ZipResult::Failed(Kind::WriteFailed, why);
            }
            const auto i = zip_uint64_t(idx);
            // CompressionLevel is clamped to 1..9, so 0 becomes 1 and 12 becomes 9.
            const int level = qBound(1, CompressionLevel, 9);
            // A private file inside too: unzip tools restore these permissions.
            if (zip_set_file_compression(za, i, ZIP_CM_DEFLATE, zip_uint32_t(level)) < 0 ||
                zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX, zip_uint32_t(0100600) << 16) < 0) {
                const QString why = QString::fromLocal8Bit(zip_strerror(za));
                zip_discard(za);
                return ZipResult::Failed(Kind::WriteFailed, why);
            }
        }

        // On failure the archive object still exists and must be discarded; codes that point at
        // the input files, such as a file changed since it was added (ZIP_ER_CHANGED), become
        // ReadFailed.
        if (zip_close(za) < 0) {
            zip_error_t* e = zip_get_error(za);
            const int code = zip_error_code_zip(e);
            const QString why = ErrorText(e);
            zip_discard(za);
            const bool input = code == ZIP_ER_READ || code == ZIP_ER_OPEN || code == ZIP_ER_NOENT ||
                               code == ZIP_ER_CHANGED;
            return ZipResult::Failed(input ? Kind::ReadFailed : Kind::WriteFailed, why);
        }

        // The finished archive goes to a new private file beside ZipFile and is
        // renamed over it once it is whole and on the disk.
        if (zip_source_open(buffer) < 0)
            return ZipResult::Failed(Kind::WriteFailed, ErrorText(zip_source_error(buffer)));
        // The buffer is closed whatever WriteArchive returns, before the guard frees it.
        const ZipResult r = WriteArchive(buffer, ZipFile);
        zip_source_close(buffer);
        return r;
    }();
    return last_;
}

// --- reading --------------------------------------------------------------------

ZipResult cUnzip::EntryNames(QStringList* names) const
{
    // Cleared first, so after a failure names holds only the names read before it.
    names->clear();
    ArchivePtr za;
    if (ZipResult r = OpenForReading(ZipFile, &za); !r) return r;
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // ZIP_FL_ENC_GUESS has libzip convert each name to UTF-8, which is why fromUtf8 decodes
        // it.
        const char* n = zip_get_name(za.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!n) return ZipResult::Failed(Kind::NotAnArchive, QString::fromLocal8Bit(zip_strerror(za.get())));
        *names << QString::fromUtf8(n);
    }
    return {};
}

ZipResult cUnzip::Unzip(const QString& entryName, const QString& targetPath, qint64 maxBytes) const
{
    // The name is checked before the archive is even opened.
    if (!IsBareEntryName(entryName))
        return ZipResult::Failed(Kind::BadName,
                                 QStringLiteral("\"%1\" is no bare file name.").arg(VisibleName(entryName)), entryName);
    ArchivePtr za;
    if (ZipResult r = OpenForReading(ZipFile, &za); !r) return r;

    const QByteArray name = entryName.toUtf8();
    const QString shown = VisibleName(entryName);
    const zip_int64_t idx = zip_name_locate(za.get(), name.constData(), ZIP_FL_ENC_GUESS);
    if (idx < 0)
        return ZipResult::Failed(Kind::NoSuchEntry, QStringLiteral("The archive holds no \"%1\".").arg(shown));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za.get(), zip_uint64_t(idx), 0, &st) < 0)
        return ZipResult::Failed(Kind::Damaged, QString::fromLocal8Bit(zip_strerror(za.get())));
    // Each stat field is trusted only when its valid bit is set; encryption, unknown size and
    // excess size are all refused before any file is created.
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        return ZipResult::Failed(Kind::Encrypted, QStringLiteral("\"%1\" is encrypted.").arg(shown));
    if (!(st.valid & ZIP_STAT_SIZE))
        return ZipResult::Failed(Kind::Damaged, QStringLiteral("The size of \"%1\" is unknown.").arg(shown));
    // Compared as unsigned: with maxBytes 1000000, an entry of 1000001 bytes is TooLarge.
    if (st.size > zip_uint64_t(maxBytes))
        return ZipResult::Failed(Kind::TooLarge, QStringLiteral("\"%1\" holds %2 bytes; at most %3 are taken.")
                                                     .arg(shown)
                                                     .arg(st.size)
                                                     .arg(maxBytes));
    // A method libzip cannot decompress is refused here with its name; when the method is not
    // known from the stat, zip_fopen_index reports the problem instead.
    if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0))
        return ZipResult::Failed(Kind::Unsupported,
                                 QStringLiteral("\"%1\" is compressed by %2, a method this program does not read.")
                                     .arg(shown, MethodName(st.comp_method)),
                                 entryName);

    // Created only after every check has passed; if something already exists at targetPath the
    // open fails and nothing is overwritten, and any later failure removes the new file.
    NewPrivateFile out(targetPath);
    if (!out.isOpen()) return ZipResult::Failed(Kind::WriteFailed, QStringLiteral("%1: %2").arg(targetPath, out.error()));

    zip_file_t* zf = zip_fopen_index(za.get(), zip_uint64_t(idx), 0);
    if (!zf) {
        const int code = zip_error_code_zip(zip_get_error(za.get()));
        return ZipResult::Failed(KindOfReadError(code), ErrorText(code));
    }
    struct FileCloser {
        zip_file_t* f;
        ~FileCloser()
        {
            if (f) zip_fclose(f);
        }
    } closer{zf};

    // Fits in qint64, since st.size is at most maxBytes by now.
    const auto declared = qint64(st.size);
    QByteArray chunk(ChunkBytes, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(zf, chunk.data(), zip_uint64_t(chunk.size()));
        if (n < 0) {
            zip_error_t* e = zip_file_get_error(zf);
            return ZipResult::Failed(KindOfReadError(zip_error_code_zip(e)), ErrorText(e));
        }
        if (n == 0) break;
        total += n;
        // Never more than the entry declares, so a lying size cannot fill the disk.
        if (total > declared)
            return ZipResult::Failed(Kind::Damaged,
                                     QStringLiteral("\"%1\" holds more data than it declares.").arg(shown));
        if (!out.write(chunk.constData(), n))
            return ZipResult::Failed(Kind::WriteFailed, QStringLiteral("%1: %2").arg(targetPath, out.error()));
    }
    // A stream that ends early, say 900 bytes for 1000 declared, is refused as cut short.
    if (total != declared)
        return ZipResult::Failed(Kind::Damaged, QStringLiteral("\"%1\" is cut short.").arg(shown));
    // Cleared so the guard does not close the file a second time; zip_fclose returns a libzip
    // error code, 0 on success.
    closer.f = nullptr;
    if (const int code = zip_fclose(zf); code != 0) return ZipResult::Failed(KindOfReadError(code), ErrorText(code));
    // keep flushes and closes; only then is the extracted file left in place.
    if (!out.keep()) return ZipResult::Failed(Kind::WriteFailed, QStringLiteral("%1: %2").arg(targetPath, out.error()));
    return {};
}

// Reads at most maxBytes from the start of an entry, without Unzip's name, size, encryption and
// method checks; head ends as long as the count zip_fread returned, and empty on an error.
ZipResult cUnzip::ReadHead(const QString& entryName, qint64 maxBytes, QByteArray* head) const
{
    head->clear();
    ArchivePtr za;
    if (ZipResult r = OpenForReading(ZipFile, &za); !r) return r;
    const QByteArray name = entryName.toUtf8();
    const QString shown = VisibleName(entryName);
    const zip_int64_t idx = zip_name_locate(za.get(), name.constData(), ZIP_FL_ENC_GUESS);
    if (idx < 0)
        return ZipResult::Failed(Kind::NoSuchEntry, QStringLiteral("The archive holds no \"%1\".").arg(shown));
    zip_file_t* zf = zip_fopen_index(za.get(), zip_uint64_t(idx), 0);
    if (!zf) {
        const int code = zip_error_code_zip(zip_get_error(za.get()));
        return ZipResult::Failed(KindOfReadError(code), ErrorText(code));
    }
    head->resize(maxBytes);
    // A shorter entry simply yields fewer bytes; the rest of the entry is never read.
    const zip_int64_t n = zip_fread(zf, head->data(), zip_uint64_t(maxBytes));
    ZipResult r;
    if (n < 0) {
        zip_error_t* e = zip_file_get_error(zf);
        r = ZipResult::Failed(KindOfReadError(zip_error_code_zip(e)), ErrorText(e));
    }
    head->resize(n < 0 ? 0 : n);
    zip_fclose(zf);
    return r;
}

} // namespace kv

// The zip wrappers: one-entry archives under bare names, written whole or not at
// all, and the careful extraction of one named entry.
#include "backup/Zip.h"
#include "accesslists.h"
#include "otheruser.h"
#include "requires.h"
#include "ziparchives.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace kv;
using namespace kv::test;
using Kind = ZipResult::Kind;
// Registers ZipResult::Kind as a metatype so it can serve as a data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(ZipResult::Kind)

namespace {

// The same size and seed always give the same bytes, which readHead depends on when it builds the
// expected head again. Words from the table are joined by one of three separator characters, and
// the last word is cut at size, so size 0 gives an empty array.
QByteArray SomeData(int size, quint32 seed = 7)
{
    // Text-like and compressible, as a data file is.
    QRandomGenerator g(seed);
    QByteArray b;
    b.reserve(size);
    // Each row holds a word and its terminating zero; g.bounded(7) picks one of the seven.
    static const char words[][8] = {"custody", "journal", "expense", "mileage", "monday", "school", "1234"};
    while (b.size() < size) {
        b += words[g.bounded(7)];
        b += char(' ' + g.bounded(3));
    }
    b.resize(size);
    return b;
}

// Parent folders are made first. The result is true only when the file opens and every byte is
// written, so an empty buffer makes an empty file and succeeds.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, the same as an empty file.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Files only, hidden ones included and subfolders left out, sorted by name, so a leftover dot-file
// beside the archive shows up in the comparisons.
QStringList FolderFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The file's mode bits, as the file system has them.
int ModeOf(const QString& path)
{
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits. The result is −1
    // when stat fails, as for a missing file, and stat follows symlinks.
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

// The private slots run in declaration order, and initTestCase runs once before all of them.
class TestZip : public QObject {
    Q_OBJECT

private slots:
    // What the checks below lean on, named by package when it is missing.
    void initTestCase()
    {
        // The round trip below runs the unzip command on each archive it writes.
        KV_REQUIRE_TOOL("unzip", "unzip");
    }
    void bareNames();
    void roundTrip_data();
    void roundTrip();
    void plainUserWritesOverFile_data();
    void plainUserWritesOverFile();
    void failedZipKeepsOldArchive_data();
    void failedZipKeepsOldArchive();
    void unzipRefuses_data();
    void unzipRefuses();
    void unzipNeverReplacesAFile();
    void unzipOnFullDisk();
    void readHead();
};

void TestZip::bareNames()
{
    // Names without a slash or backslash pass, even ones that start with dots or a dash or hold
    // non-ASCII letters.
    for (const char* good : {"a.kvb", "Kestrava Data 7-4-2kvb", "..kvb", "-rf", "Ärger.kvb"})
        QVERIFY2(IsBareEntryName(QString::fromUtf8(good)), good);
    // Empty names, "." and "..", and any name holding '/' or '\\', including a trailing '/', are
    // refused.
    for (const char* bad : {"", ".", "..", "../a.kvb", "a/b.kvb", "/a.kvb", "a\\b.kvb", "dir/"})
        QVERIFY2(!IsBareEntryName(QString::fromUtf8(bad)), bad);
}

void TestZip::roundTrip_data()
{
    QTest::addColumn<QString>("sourceName");
    QTest::addColumn<QString>("archiveName");
    QTest::addColumn<QString>("entryName");   // empty: the source's bare name
    QTest::newRow("plain") << "kvb2.kvb" << "Kestrava Data 7-4-2026.kvz" << "";
    QTest::newRow("given entry name") << "compacted.tmp" << "b.kvz" << "b.kvb";
    QTest::newRow("blanks and quotes") << "My \"Kids\" 'data'.kvb" << "it's \"mine\" now.kvz" << "";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Ärger über Ōsaka ÿ.kvb") << QString::fromUtf8("Sicherung Ü.kvz")
                               << "";
    // Names that look like command-line options, for the unzip run at the end of the round trip.
    QTest::newRow("leading dash") << "-rf data.kvb" << "--help.kvz" << "-x.kvb";
    QTest::newRow("empty file") << "empty.kvb" << "empty.kvz" << "";
}

void TestZip::roundTrip()
{
    QFETCH(QString, sourceName);
    QFETCH(QString, archiveName);
    QFETCH(QString, entryName);
    QTemporaryDir tmp;
    // The source sits in a folder of its own; none of it may reach the archive.
    const QString source = tmp.filePath(QStringLiteral("deep/er folder/") + sourceName);
    // The row whose source is named "empty..." gets zero bytes; the others get 300000 compressible
    // bytes.
    const QByteArray bytes = sourceName.startsWith(QLatin1String("empty")) ? QByteArray() : SomeData(300000);
    QVERIFY(WriteFile(source, bytes));
    QDir().mkpath(tmp.filePath(QStringLiteral("out")));
    const QString archive = tmp.filePath(QStringLiteral("out/") + archiveName);

    // A fresh cZip already reports Success.
    cZip z;
    QVERIFY(z.Success());
    z.ZipFile = archive;
    // Earlier specs are cleared before the single one; an empty entry name falls back to the
    // source's bare name.
    z.ClearFileSpecs();
    z.AddFileSpec(source, entryName);
    const ZipResult r = z.Zip();
    QVERIFY2(r.ok(), qPrintable(r.error));
    QVERIFY(z.Success());
    // The archive is readable and writable by its owner only.
    QCOMPARE(ModeOf(archive), 0600);
    // Nothing but the archive beside it.
    QCOMPARE(FolderFiles(tmp.filePath(QStringLiteral("out"))), QStringList{archiveName});
    // Less than half the input size shows the entry was compressed, not stored.
    if (!bytes.isEmpty()) QVERIFY(QFileInfo(archive).size() < bytes.size() / 2);

    // Only the source's last path part may become the entry name; its folders must not.
    const QString expectedName = entryName.isEmpty() ? sourceName : entryName;
    cUnzip u;
    u.ZipFile = archive;
    QStringList names;
    QVERIFY(u.EntryNames(&names).ok());
    QCOMPARE(names, QStringList{expectedName});

    const QString back = tmp.filePath(QStringLiteral("back.kvb"));
    // The 1 MiB limit is above the 300000-byte entry, so size does not stop this extraction.
    const ZipResult ur = u.Unzip(expectedName, back, 1 << 20);
    QVERIFY2(ur.ok(), qPrintable(ur.error));
    QCOMPARE(ReadFile(back), bytes);
    QCOMPARE(ModeOf(back), 0600);

    // A standard unzip tool reads it too.
    QProcess unzip;
    // -t tests each entry's data and -qq silences the listing; exit code 0 means no errors were
    // found, and the run gets 30 seconds.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tqq"), archive});
    QVERIFY(unzip.waitForFinished(30000));
    QCOMPARE(unzip.exitCode(), 0);
}

void TestZip::plainUserWritesOverFile_data()
{
    AddPlainUserReplacementRows();
}

// An archive a plain user writes over a file of theirs or of another user's, in
// a folder of theirs, keeps what may be kept of that file's mode, owner and group.
void TestZip::plainUserWritesOverFile()
{
    // Giving files to other users and writing as one of them needs root; for any other user the
    // test is skipped.
    if (::geteuid() != 0) QSKIP("only root can give the files to other users and write as one of them");
    QTemporaryDir tmp;
    const OpenToOthers open(tmp.path());
    // The folder must have been opened without an error before anything is written into it.
    QVERIFY2(open.error().isEmpty(), qPrintable(open.error()));
    const QString source = tmp.filePath(QStringLiteral("src/data.kvb"));
    const QByteArray bytes = SomeData(20000, 5);
    QVERIFY(WriteFile(source, bytes));
    // The source is made readable by all, mode 0644, so a plain user can read it.
    QVERIFY(::chmod(QFile::encodeName(source).constData(), 0644) == 0);
    const QString out = tmp.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    // The output folder belongs to the plain user, which the "folder of theirs" case needs.
    QVERIFY(::chown(QFile::encodeName(out).constData(), PlainUser, PlainGroup) == 0);
    const QString archive = QDir(out).filePath(QStringLiteral("backup.kvz"));
    // The lambda writes the archive and returns an empty string on success, or the reason
    // otherwise. When the helper returns false, the test stops here without the entry checks.
    if (!PlainUserReplacementHolds(archive, "an earlier backup", [&] {
            cZip z;
            z.ZipFile = archive;
            z.AddFileSpec(source);
            const ZipResult r = z.Zip();
            return r.ok() ? QString() : QStringLiteral("not written: %1").arg(r.error);
        }))
        return;
    cUnzip u;
    u.ZipFile = archive;
    QStringList names;
    QVERIFY(u.EntryNames(&names).ok());
    // The entry takes the source's bare name, and nothing but the archive is left in the folder.
    QCOMPARE(names, QStringList{QStringLiteral("data.kvb")});
    QCOMPARE(FolderFiles(out), QStringList{QStringLiteral("backup.kvz")});
}

void TestZip::failedZipKeepsOldArchive_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<Kind>("kind");
    // Each row breaks one thing and names the Kind that Zip must report.
    QTest::newRow("input missing") << "missing" << Kind::ReadFailed;
    QTest::newRow("entry name with a folder") << "badname" << Kind::BadName;
    QTest::newRow("disk full") << "full" << Kind::WriteFailed;
    QTest::newRow("target is a folder") << "folder" << Kind::WriteFailed;
    QTest::newRow("target is a pipe") << "fifo" << Kind::WriteFailed;
}

void TestZip::failedZipKeepsOldArchive()
{
    QFETCH(QString, how);
    QFETCH(Kind, kind);
    QTemporaryDir tmp;
    const QString source = tmp.filePath(QStringLiteral("src/data.kvb"));
    QVERIFY(WriteFile(source, SomeData(400000, 3)));
    QDir().mkpath(tmp.filePath(QStringLiteral("out")));
    QString archive = tmp.filePath(QStringLiteral("out/backup.kvz"));
    const QByteArray old = "the backup that was there before";
    // An earlier archive sits at the target path so every row can check that it survives.
    QVERIFY(WriteFile(archive, old));
    // For "folder", the target is the output folder itself.
    if (how == QLatin1String("folder")) archive = tmp.filePath(QStringLiteral("out"));
    if (how == QLatin1String("fifo")) {
        archive = tmp.filePath(QStringLiteral("out/pipe"));
        // For "fifo", the target is a named pipe made fresh in the output folder.
        QCOMPARE(::mkfifo(QFile::encodeName(archive).constData(), 0600), 0);
    }

    cZip z;
    z.ZipFile = archive;
    // "missing" points at a source that was never written; "badname" asks for an entry name with a
    // "../" part.
    z.AddFileSpec(how == QLatin1String("missing") ? tmp.filePath(QStringLiteral("src/none.kvb")) : source,
                  how == QLatin1String("badname") ? QStringLiteral("../backup.kvb") : QString());
    ZipResult r;
    if (how == QLatin1String("full")) {
        // The limit lives only for the Zip call, so the checks below run without it.
        FileSizeLimit full(4096);
        r = z.Zip();
    } else {
        r = z.Zip();
    }
    QVERIFY(!r.ok());
    QVERIFY(!z.Success());
    QCOMPARE(r.kind, kind);
    QVERIFY(!r.error.isEmpty());
    // A write cut short names the system's reason, never "Unknown error".
    if (how == QLatin1String("full"))
        QVERIFY2(r.error.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(r.error));
    // The pipe must still be there and must not have become a regular file.
    if (how == QLatin1String("fifo")) QVERIFY(QFileInfo(archive).exists() && !QFileInfo(archive).isFile());
    // Whatever the failure, the old archive keeps its bytes and is the only file in the folder.
    QCOMPARE(ReadFile(tmp.filePath(QStringLiteral("out/backup.kvz"))), old);
    QCOMPARE(FolderFiles(tmp.filePath(QStringLiteral("out"))), QStringList{QStringLiteral("backup.kvz")});
    // The "../" entry name must not have produced a file one level above the output folder.
    QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("backup.kvb"))));
}

void TestZip::unzipRefuses_data()
{
    QTest::addColumn<QString>("bad");
    QTest::addColumn<Kind>("kind");
    QTest::newRow("not a zip") << "garbage" << Kind::NotAnArchive;
    QTest::newRow("empty file") << "empty" << Kind::NotAnArchive;
    QTest::newRow("cut short") << "cut" << Kind::NotAnArchive;
    QTest::newRow("directory cut off") << "cutdir" << Kind::NotAnArchive;
    QTest::newRow("CRC error") << "crc" << Kind::Damaged;
    QTest::newRow("broken deflate stream") << "deflate" << Kind::Damaged;
    QTest::newRow("entry of another name") << "other" << Kind::NoSuchEntry;
    // The stored name must match the request whole: an entry kept only under "../backup.kvb" or
    // "sub/backup.kvb" does not answer "backup.kvb".
    QTest::newRow("entry only under ../") << "dotdot" << Kind::NoSuchEntry;
    QTest::newRow("entry only in a folder") << "folder" << Kind::NoSuchEntry;
    QTest::newRow("asked for a name with a folder") << "askdotdot" << Kind::BadName;
    QTest::newRow("encrypted") << "encrypted" << Kind::Encrypted;
    QTest::newRow("larger than allowed") << "large" << Kind::TooLarge;
    QTest::newRow("zip bomb") << "bomb" << Kind::TooLarge;
    QTest::newRow("zip bomb that lies about its size") << "liar" << Kind::Damaged;
}

void TestZip::unzipRefuses()
{
    QFETCH(QString, bad);
    QFETCH(Kind, kind);
    QTemporaryDir tmp;
    const QString archive = tmp.filePath(QStringLiteral("in/backup.kvz"));
    QDir().mkpath(tmp.filePath(QStringLiteral("in")));
    QDir().mkpath(tmp.filePath(QStringLiteral("out")));
    const QByteArray data = SomeData(200000, 11);
    QString wanted = QStringLiteral("backup.kvb");
    // The default limit of 1 MiB is above the 200000-byte data.
    qint64 limit = 1 << 20;

    // Writes a valid archive with the data under the wanted name, stored uncompressed when store
    // is true.
    auto good = [&](bool store) { QVERIFY(WriteZip(archive, {{wanted, data, store}})); };
    if (bad == QLatin1String("garbage")) {
        QVERIFY(WriteFile(archive, SomeData(5000, 1)));
    } else if (bad == QLatin1String("empty")) {
        QVERIFY(WriteFile(archive, QByteArray()));
    } else if (bad == QLatin1String("cut") || bad == QLatin1String("cutdir")) {
        good(false);
        QByteArray a = ReadFile(archive);
        // "cut" drops the second half. "cutdir" drops the last 30 bytes, more than the 22-byte end
        // record that closes a zip file, so the directory can no longer be found.
        a.chop(bad == QLatin1String("cut") ? a.size() / 2 : 30);
        QVERIFY(WriteFile(archive, a));
    } else if (bad == QLatin1String("crc") || bad == QLatin1String("deflate")) {
        // The CRC row stores the entry, so the flipped bytes still read back but fail the
        // checksum; the deflate row compresses it, so the same flip breaks the stream itself.
        good(bad == QLatin1String("crc"));
        QByteArray a = ReadFile(archive);
        const qint64 at = FirstEntryDataOffset(a);
        QVERIFY(at > 0);
        // 64 bytes, starting 1000 past the start of the entry data, are XORed with a fixed mask.
        for (int i = 0; i < 64; ++i) a[at + 1000 + i] = char(a[at + 1000 + i] ^ 0x5a);
        QVERIFY(WriteFile(archive, a));
    } else if (bad == QLatin1String("other")) {
        QVERIFY(WriteZip(archive, {{QStringLiteral("Kestrava Data 7-4-2026.kvb"), data}}));
    } else if (bad == QLatin1String("dotdot")) {
        QVERIFY(WriteZip(archive, {{QStringLiteral("../backup.kvb"), data}}));
    } else if (bad == QLatin1String("folder")) {
        QVERIFY(WriteZip(archive, {{QStringLiteral("sub/backup.kvb"), data}}));
    } else if (bad == QLatin1String("askdotdot")) {
        QVERIFY(WriteZip(archive, {{QStringLiteral("../backup.kvb"), data}}));
        // The request itself carries "../" and must be refused by name.
        wanted = QStringLiteral("../backup.kvb");
    } else if (bad == QLatin1String("encrypted")) {
        QVERIFY(WriteZip(archive, {{wanted, data, false, true}}));
    } else if (bad == QLatin1String("large")) {
        good(false);
        // The limit is one byte under the entry's size.
        limit = data.size() - 1;
    } else if (bad == QLatin1String("bomb") || bad == QLatin1String("liar")) {
        // Twenty megabytes of zeros pack into a few kilobytes.
        QVERIFY(WriteZip(archive, {{wanted, QByteArray(20 << 20, '\0')}}));
        // The archive must come out under 100000 bytes, so what trips the limit is the unpacked
        // size, not the archive's.
        QVERIFY(QFileInfo(archive).size() < 100000);
        // The "liar" archive declares 1000 bytes, which passes the 1 MiB limit; extraction is
        // expected to find the data longer and report Damaged.
        if (bad == QLatin1String("liar")) QVERIFY(SetDeclaredSize(archive, 1000));
    }

    const QString target = tmp.filePath(QStringLiteral("out/backup.kvb"));
    cUnzip u;
    u.ZipFile = archive;
    const ZipResult r = u.Unzip(wanted, target, limit);
    QVERIFY(!r.ok());
    QCOMPARE(r.kind, kind);
    QVERIFY(!r.error.isEmpty());
    // Nothing is left behind, in the target folder or anywhere beside it.
    QCOMPARE(FolderFiles(tmp.filePath(QStringLiteral("out"))), QStringList());
    // tmp/backup.kvb is where "out/../backup.kvb" would land.
    QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("backup.kvb"))));
}

void TestZip::unzipNeverReplacesAFile()
{
    QTemporaryDir tmp;
    const QString archive = tmp.filePath(QStringLiteral("backup.kvz"));
    QVERIFY(WriteZip(archive, {{QStringLiteral("backup.kvb"), SomeData(1000)}}));
    const QString target = tmp.filePath(QStringLiteral("backup.kvb"));
    // A file already at the target must make Unzip fail with WriteFailed, and the file must keep
    // its bytes.
    QVERIFY(WriteFile(target, "stale"));
    cUnzip u;
    u.ZipFile = archive;
    const ZipResult r = u.Unzip(QStringLiteral("backup.kvb"), target, 1 << 20);
    QCOMPARE(r.kind, Kind::WriteFailed);
    QCOMPARE(ReadFile(target), QByteArray("stale"));
}

void TestZip::unzipOnFullDisk()
{
    QTemporaryDir tmp;
    const QString archive = tmp.filePath(QStringLiteral("backup.kvz"));
    QVERIFY(WriteZip(archive, {{QStringLiteral("backup.kvb"), SomeData(500000)}}));
    QDir().mkpath(tmp.filePath(QStringLiteral("out")));
    cUnzip u;
    u.ZipFile = archive;
    ZipResult r;
    {
        // 500000 bytes of output meet a 64 KiB file-size limit, which is held only around the
        // call.
        FileSizeLimit full(65536);
        r = u.Unzip(QStringLiteral("backup.kvb"), tmp.filePath(QStringLiteral("out/backup.kvb")), 1 << 20);
    }
    QCOMPARE(r.kind, Kind::WriteFailed);
    // No partial output may remain in the folder.
    QCOMPARE(FolderFiles(tmp.filePath(QStringLiteral("out"))), QStringList());
}

void TestZip::readHead()
{
    QTemporaryDir tmp;
    const QString archive = tmp.filePath(QStringLiteral("a.kvz"));
    QVERIFY(WriteZip(archive, {{QStringLiteral("a.kvb"), SomeData(5000)}}));
    cUnzip u;
    u.ZipFile = archive;
    QByteArray head;
    // ReadHead gives the first 100 bytes of the entry unpacked, and SomeData regenerates the same
    // bytes to compare against.
    QVERIFY(u.ReadHead(QStringLiteral("a.kvb"), 100, &head).ok());
    QCOMPARE(head, SomeData(5000).left(100));
    // A name not in the archive gives NoSuchEntry.
    QCOMPARE(u.ReadHead(QStringLiteral("b.kvb"), 100, &head).kind, Kind::NoSuchEntry);
}

// Builds main with a QCoreApplication, with no GUI, to run the private slots in order.
QTEST_GUILESS_MAIN(TestZip)
#include "tst_zip.moc"

// Files written for the user replace the old one in one step and stay private.
#include "core/atomicfile.h"
#include "otheruser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace kv;

class TestAtomicFile : public QObject {
    Q_OBJECT
private slots:
    void writesPrivateFile();
    void replacesExistingFile();
    void replacedFileKeepsModeAndOwner_data();
    void replacedFileKeepsModeAndOwner();
    void plainUserReplacesFile_data();
    void plainUserReplacesFile();
    void failureKeepsOldFile();
    void folderIsRefused();
    void missingFolderIsReported();
};

static QByteArray ReadAll(const QString& p)
{
    QFile f(p);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void TestAtomicFile::writesPrivateFile()
{
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("r\u00E9port \"x\".rtf"));
    QString err;
    QVERIFY2(WriteFileAtomically(p, "abc\r\n", &err), qPrintable(err));
    QCOMPARE(ReadAll(p), QByteArray("abc\r\n"));
    QCOMPARE(QFileInfo(p).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                           | QFileDevice::WriteOther),
             QFileDevice::Permissions());
    // Nothing but the target is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestAtomicFile::replacesExistingFile()
{
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("a.csv"));
    QVERIFY(WriteFileAtomically(p, "old"));
    QVERIFY(WriteFileAtomically(p, "new"));
    QCOMPARE(ReadAll(p), QByteArray("new"));
}

void TestAtomicFile::replacedFileKeepsModeAndOwner_data()
{
    QTest::addColumn<int>("mode");      // of the file replaced; -1: none there
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<bool>("otherOwner");
    QTest::newRow("none there") << -1 << false << false;
    QTest::newRow("0644") << 0644 << false << false;
    QTest::newRow("0640") << 0640 << false << false;
    QTest::newRow("0600") << 0600 << false << false;
    QTest::newRow("0664 reached through a link") << 0664 << true << false;
    QTest::newRow("another owner and group") << 0644 << false << true;
    QTest::newRow("another owner's set-id program") << 06755 << false << true;
}

// A file the user gave another mode (or, for root, another owner) keeps it when
// a report or an export is saved over it; a new file stays private.
void TestAtomicFile::replacedFileKeepsModeAndOwner()
{
    QFETCH(int, mode);
    QFETCH(bool, throughLink);
    QFETCH(bool, otherOwner);
    if (otherOwner && ::geteuid() != 0) QSKIP("only root can give a file another owner");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.csv"));
    const QString written = throughLink ? dir.filePath(QStringLiteral("link.csv")) : file;
    if (mode >= 0) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        // The owner before the mode: a change of owner clears the set-id bits.
        if (otherOwner) QVERIFY(::chown(QFile::encodeName(file).constData(), 4242, 4343) == 0);
        QVERIFY(::chmod(QFile::encodeName(file).constData(), mode_t(mode)) == 0);
    }
    if (throughLink) QVERIFY(QFile::link(QStringLiteral("a.csv"), written));
    QString err;
    QVERIFY2(WriteFileAtomically(written, "new", &err), qPrintable(err));
    QCOMPARE(ReadAll(file), QByteArray("new"));
    if (throughLink) QVERIFY(QFileInfo(written).isSymLink());
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(file).constData(), &st) == 0);
    QCOMPARE(int(st.st_mode & 07777), mode >= 0 ? mode : 0600);
    QCOMPARE(st.st_uid, otherOwner ? uid_t(4242) : ::geteuid());
    QCOMPARE(st.st_gid, otherOwner ? gid_t(4343) : ::getegid());
}

void TestAtomicFile::plainUserReplacesFile_data()
{
    test::AddPlainUserReplacementRows();
}

// Saved as a plain user over a file of theirs or of another user's, in a folder
// of theirs: the file keeps what may be kept of its mode, owner and group.
void TestAtomicFile::plainUserReplacesFile()
{
    QFETCH(int, mode);
    QFETCH(uint, owner);
    QFETCH(uint, group);
    QFETCH(bool, inSharedGroup);
    QFETCH(int, modeAfter);
    QFETCH(uint, ownerAfter);
    QFETCH(uint, groupAfter);
    if (::geteuid() != 0) QSKIP("only root can give the files to other users and write as one of them");
    QTemporaryDir dir;
    const test::OpenToOthers open(dir.path());
    QVERIFY2(open.error().isEmpty(), qPrintable(open.error()));
    const QString folder = dir.filePath(QStringLiteral("theirs"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(::chown(QFile::encodeName(folder).constData(), test::PlainUser, test::PlainGroup) == 0);
    const QString file = QDir(folder).filePath(QStringLiteral("a.csv"));
    const QString made = test::MakeFileOf(file, "old", owner, group, uint(mode));
    QVERIFY2(made.isEmpty(), qPrintable(made));

    const QString said = test::AsPlainUser(inSharedGroup ? QList<gid_t>{test::SharedGroup} : QList<gid_t>{}, [&] {
        QString err;
        return WriteFileAtomically(file, "new", &err) ? QString() : QStringLiteral("not written: %1").arg(err);
    });
    QVERIFY2(said.isEmpty(), qPrintable(said));
    QCOMPARE(ReadAll(file), QByteArray("new"));
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(file).constData(), &st) == 0);
    QCOMPARE(QString::number(st.st_mode & 07777, 8), QString::number(modeAfter, 8));
    QCOMPARE(uint(st.st_uid), ownerAfter);
    QCOMPARE(uint(st.st_gid), groupAfter);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("a.csv")});
}

void TestAtomicFile::failureKeepsOldFile()
{
    if (::geteuid() == 0) QSKIP("root writes into read-only folders");
    QTemporaryDir dir;
    const QString sub = dir.filePath(QStringLiteral("ro"));
    QVERIFY(QDir().mkpath(sub));
    const QString p = sub + QStringLiteral("/a.csv");
    QVERIFY(WriteFileAtomically(p, "old"));
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString err;
    QVERIFY(!WriteFileAtomically(p, "new", &err));
    QVERIFY(!err.isEmpty());
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(ReadAll(p), QByteArray("old"));
}

void TestAtomicFile::folderIsRefused()
{
    QTemporaryDir dir;
    QString err;
    QVERIFY(!WriteFileAtomically(dir.path(), "x", &err));
    QVERIFY(!err.isEmpty());
    QVERIFY(QFileInfo(dir.path()).isDir());
}

void TestAtomicFile::missingFolderIsReported()
{
    QTemporaryDir dir;
    QString err;
    QVERIFY(!WriteFileAtomically(dir.filePath(QStringLiteral("no/such/a.csv")), "x", &err));
    QVERIFY(!err.isEmpty());
}

QTEST_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"

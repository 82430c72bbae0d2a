// Files written for the user replace the old one in one step and stay private.
#include "core/atomicfile.h"
#include "accesslists.h"
#include "otheruser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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
    void replacedFileKeepsAccessList_data();
    void replacedFileKeepsAccessList();
    void folderDefaultListGivesNoMore_data();
    void folderDefaultListGivesNoMore();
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
    if (::geteuid() != 0) QSKIP("only root can give the files to other users and write as one of them");
    QTemporaryDir dir;
    const test::OpenToOthers open(dir.path());
    QVERIFY2(open.error().isEmpty(), qPrintable(open.error()));
    const QString folder = dir.filePath(QStringLiteral("theirs"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(::chown(QFile::encodeName(folder).constData(), test::PlainUser, test::PlainGroup) == 0);
    const QString file = QDir(folder).filePath(QStringLiteral("a.csv"));
    if (!test::PlainUserReplacementHolds(file, "old", [&] {
            QString err;
            return WriteFileAtomically(file, "new", &err) ? QString() : QStringLiteral("not written: %1").arg(err);
        }))
        return;
    QCOMPARE(ReadAll(file), QByteArray("new"));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("a.csv")});
}

// What the plain user may do with the file at path, found by opening it as
// them: "r", "w", "rw", or "-" for nothing.
static QString PlainUserMay(const QString& path)
{
    return test::AsPlainUser({}, [&] {
        const QByteArray name = QFile::encodeName(path);
        QString may;
        for (const auto& [flags, letter] : {std::pair{O_RDONLY, 'r'}, std::pair{O_WRONLY, 'w'}}) {
            const int fd = ::open(name.constData(), flags | O_CLOEXEC);
            if (fd < 0) continue;
            may += QLatin1Char(letter);
            ::close(fd);
        }
        return may.isEmpty() ? QStringLiteral("-") : may;
    });
}

void TestAtomicFile::replacedFileKeepsAccessList_data()
{
    QTest::addColumn<uint>("owner");
    QTest::addColumn<uint>("group");
    QTest::addColumn<int>("mode");   // as the list leaves it: its mask in the group bits
    QTest::addColumn<QString>("accessList");
    QTest::addColumn<bool>("throughLink");
    const QString userNotGroup = QStringLiteral("user::rw-,user:1002:rw-,group::---,mask::rw-,other::---");
    QTest::newRow("root's, a user given what the group has not") << 0u << 0u << 0660 << userNotGroup << false;
    QTest::newRow("another owner and group's, reached through a link")
        << 4242u << 4343u << 0660 << userNotGroup << true;
    QTest::newRow("another's set-group-ID program, with a named group")
        << 4242u << 4343u << 02770 << "user::rwx,user:1002:rw-,group::r-x,group:50:rwx,mask::rwx,other::---" << false;
}

// A file whose access control list lets a user in whom its mode alone would
// keep out: saved over by root, it keeps the list byte for byte and its mode,
// so that user keeps their rights and its owning group gets none of theirs.
void TestAtomicFile::replacedFileKeepsAccessList()
{
    QFETCH(uint, owner);
    QFETCH(uint, group);
    QFETCH(int, mode);
    QFETCH(QString, accessList);
    QFETCH(bool, throughLink);
    if (::geteuid() != 0) QSKIP("only root can give the file to another owner and open it as the user its list names");
    QTemporaryDir dir;
    if (const QString no = test::NoAccessListsIn(dir.path()); !no.isEmpty()) QSKIP(qPrintable(no));
    const test::OpenToOthers open(dir.path());
    QVERIFY2(open.error().isEmpty(), qPrintable(open.error()));
    const QString file = dir.filePath(QStringLiteral("a.csv"));
    const QString made = test::MakeFileOf(file, "old", owner, group, uint(mode), accessList);
    QVERIFY2(made.isEmpty(), qPrintable(made));
    const QByteArray list = test::AccessListOf(file);
    QCOMPARE(test::AccessListText(list), accessList);
    QCOMPARE(PlainUserMay(file), QStringLiteral("rw"));
    const QString written = throughLink ? dir.filePath(QStringLiteral("link.csv")) : file;
    if (throughLink) QVERIFY(QFile::link(QStringLiteral("a.csv"), written));

    QString err;
    QVERIFY2(WriteFileAtomically(written, "new", &err), qPrintable(err));
    QCOMPARE(ReadAll(file), QByteArray("new"));
    QCOMPARE(test::AccessListOf(file), list);
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(file).constData(), &st) == 0);
    QCOMPARE(QString::number(st.st_mode & 07777, 8), QString::number(mode, 8));
    QCOMPARE(uint(st.st_uid), owner);
    QCOMPARE(uint(st.st_gid), group);
    QCOMPARE(PlainUserMay(file), QStringLiteral("rw"));
}

void TestAtomicFile::folderDefaultListGivesNoMore_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("accessList");   // the replaced file's own; none when empty
    QTest::addColumn<QString>("plainUserMay");
    QTest::newRow("0640, no list") << 0640 << QString() << "-";
    QTest::newRow("0600, no list") << 0600 << QString() << "-";
    QTest::newRow("0604, no list") << 0604 << QString() << "r";
    QTest::newRow("a list of its own") << 0640 << "user::rw-,user:1002:r--,group::r--,mask::r--,other::---" << "r";
}

// In a folder whose default list names a user, the replacement starts with a
// list of its own from it; the file keeps the list it had, or none, so that user
// gets what the replaced file gave them and no more or less.
void TestAtomicFile::folderDefaultListGivesNoMore()
{
    QFETCH(int, mode);
    QFETCH(QString, accessList);
    QFETCH(QString, plainUserMay);
    if (::geteuid() != 0) QSKIP("only root can open the file as the user the folder's list names");
    QTemporaryDir dir;
    if (const QString no = test::NoAccessListsIn(dir.path()); !no.isEmpty()) QSKIP(qPrintable(no));
    const test::OpenToOthers open(dir.path());
    QVERIFY2(open.error().isEmpty(), qPrintable(open.error()));
    const QString folder = dir.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(QStringLiteral("a.csv"));
    const QString made = test::MakeFileOf(file, "old", ::geteuid(), ::getegid(), uint(mode), accessList);
    QVERIFY2(made.isEmpty(), qPrintable(made));
    // After the file, which so has only the list it was given.
    const QString set = test::SetAccessList(
        folder, test::AccessList(QStringLiteral("user::rwx,user:1002:rwx,group::r-x,mask::rwx,other::r-x")), true);
    QVERIFY2(set.isEmpty(), qPrintable(set));
    QCOMPARE(PlainUserMay(file), plainUserMay);

    QString err;
    QVERIFY2(WriteFileAtomically(file, "new", &err), qPrintable(err));
    QCOMPARE(ReadAll(file), QByteArray("new"));
    QCOMPARE(test::AccessListText(test::AccessListOf(file)), accessList);
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(file).constData(), &st) == 0);
    QCOMPARE(QString::number(st.st_mode & 07777, 8), QString::number(mode, 8));
    QCOMPARE(PlainUserMay(file), plainUserMay);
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

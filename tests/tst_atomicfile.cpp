// Files written for the user replace the old one in one step and stay private.
#include "core/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

using namespace kv;

class TestAtomicFile : public QObject {
    Q_OBJECT
private slots:
    void writesPrivateFile();
    void replacesExistingFile();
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

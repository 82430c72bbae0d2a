// A test process keeps what it writes per user (settings, the file dialog's
// history, the per-user data and runtime folders, temporary folders) in a home
// and temporary folder of its own, and removes them when it ends: a run leaves
// nothing in the user's home or the shared temporary folder.
#include "core/helpers.h"
#include "core/seams.h"
#include "filedialogs.h"

#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kv;
using namespace kv::test;

namespace {
const char ChildMark[] = "KV2_WRITES_AS_A_USER";

bool WriteFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}
} // namespace

class TestPrivateHome : public QObject {
    Q_OBJECT
private slots:
    void aTestLeavesNothingBehind();
    void writesAsAUser();
};

void TestPrivateHome::aTestLeavesNothingBehind()
{
    // Stands for the user's home and the shared temporary folder.
    QTemporaryDir outer;
    const QString home = outer.filePath(QStringLiteral("home"));
    const QString tmp = outer.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(home) && QDir().mkpath(tmp));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("TMPDIR"), tmp);
    for (const char* xdg : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        env.remove(QLatin1String(xdg));
    env.insert(QLatin1String(ChildMark), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("writesAsAUser")});
    QVERIFY(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("PASS   : TestPrivateHome::writesAsAUser()"), output.constData());

    QStringList left;
    QDirIterator it(outer.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) left << QDir(outer.path()).relativeFilePath(it.next());
    left.sort();
    QVERIFY2(left == (QStringList{QStringLiteral("home"), QStringLiteral("tmp")}),
             qPrintable(QStringLiteral("left behind:\n") + left.join(QLatin1Char('\n'))));
}

// The child's part: what tests, the program and Qt write for a user.
void TestPrivateHome::writesAsAUser()
{
    if (!qEnvironmentVariableIsSet(ChildMark)) QSKIP("run by aTestLeavesNothingBehind in a process of its own");
    // The real save dialog keeps its history in Qt's own settings.
    InstallRealServices();
    const QString folder = GetMyDocumentsPath();
    FileDialogAnswer answer([](QFileDialog& d) { TypeFileNameAndAccept(d, QStringLiteral("report.rtf")); });
    const QString chosen = prompter().saveFile(QStringLiteral("Save As"), QDir(folder).filePath(QStringLiteral("report")),
                                               QStringLiteral("Rich Text (*.rtf)"));
    QVERIFY(answer.answered());
    QCOMPARE(chosen, QDir(folder).filePath(QStringLiteral("report.rtf")));
    QVERIFY(WriteFile(chosen));

    QSettings settings(QSettings::UserScope, QStringLiteral("Kestrava Tests"));
    settings.setValue(QStringLiteral("written"), true);
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
    // The per-user folders, as the program sees them and in the test mode the tests use.
    for (const bool testMode : {false, true}) {
        QStandardPaths::setTestModeEnabled(testMode);
        for (const auto location : {QStandardPaths::AppLocalDataLocation, QStandardPaths::GenericConfigLocation,
                                    QStandardPaths::CacheLocation, QStandardPaths::RuntimeLocation}) {
            const QString where = QStandardPaths::writableLocation(location);
            QVERIFY(QDir().mkpath(where));
            QVERIFY(WriteFile(QDir(where).filePath(QStringLiteral("written.txt"))));
        }
    }
    QStandardPaths::setTestModeEnabled(false);
    // A temporary folder a test forgets.
    QTemporaryDir forgotten;
    forgotten.setAutoRemove(false);
    QVERIFY(forgotten.isValid());
    QVERIFY(WriteFile(forgotten.filePath(QStringLiteral("written.txt"))));
}

QTEST_MAIN(TestPrivateHome)
#include "tst_privatehome.moc"

// Start-up: the data file path, the first start, the single-instance guard and the splash.
#include "fakes.h"

#include "core/frmSplash.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "core/singleinstance.h"
#include "core/startup.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

using namespace kv;
using namespace kv::test;

// The test covers how the data file path is read from the command line, when a start counts as the
// first, the InstanceGuard socket between two starts, and the splash screen's caption, bar and
// shape.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void dataFilePath_data();
    void dataFilePath();
    void firstStartIsUntilAModeIsSaved();
    void secondStartAsksTheFirstToComeForward();
    void staleSocketIsTakenOver();
    void splashShapeAndBar_data();
    void splashShapeAndBar();
};

void TestStartup::dataFilePath_data()
{
    // The arguments are joined with single blanks into one path. Arguments that are all blanks
    // count as none and give the default path.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("fromCommandLine");
    QTest::addColumn<QString>("expected"); // empty: the default
    QTest::newRow("none") << QStringList() << false << QString();
    QTest::newRow("blanks only") << QStringList{"  ", " "} << false << QString();
    QTest::newRow("one path") << QStringList{"/data/my file.kvb"} << true << "/data/my file.kvb";
    QTest::newRow("split path joined") << QStringList{"/data/my", "file.kvb"} << true << "/data/my file.kvb";
    // A lone argument is taken exactly as given, with its quotes and outer blanks kept.
    QTest::newRow("quotes and blanks kept") << QStringList{" \"/x.kvb\" "} << true << " \"/x.kvb\" ";
}

void TestStartup::dataFilePath()
{
    QFETCH(QStringList, args);
    QFETCH(bool, fromCommandLine);
    QFETCH(QString, expected);
    TestEnv env;
    // The flag starts as the opposite of the expected value, so the check proves the function
    // wrote it.
    bool fromCmd = !fromCommandLine;
    const QString path = DataFilePathFromArgs(args, &fromCmd);
    QCOMPARE(fromCmd, fromCommandLine);
    if (expected.isEmpty()) {
        // The default file is named kvb2.kvb and has no blanks around it.
        QVERIFY(path.endsWith(QStringLiteral("/kvb2.kvb")));
        QCOMPARE(path, path.trimmed());
    } else {
        QCOMPARE(path, expected);
    }
}

void TestStartup::firstStartIsUntilAModeIsSaved()
{
    TestEnv env;
    // TestEnv starts with no settings, so it is a first start until MODE is saved.
    QVERIFY(IsFirstStart());
    SaveIntSetting(QStringLiteral("MODE"), 2);
    QVERIFY(!IsFirstStart());
}

void TestStartup::secondStartAsksTheFirstToComeForward()
{
    TestEnv env;
    // The socket name lies in the test's own folder, so no other run can answer it.
    const QString name = QDir(env.dir()).filePath(QStringLiteral("guard"));
    InstanceGuard first(name);
    QVERIFY(first.Listen());
    QSignalSpy raised(&first, &InstanceGuard::raiseRequested);

    InstanceGuard second(name);
    QVERIFY(second.ActivatePrevInstance());
    // The signal may already have been delivered during ActivatePrevInstance, so the count is
    // checked before waiting.
    QVERIFY(raised.count() == 1 || raised.wait(3000));

    InstanceGuard lonely(QDir(env.dir()).filePath(QStringLiteral("nobody")));
    // With nobody listening on the name, ActivatePrevInstance reports false.
    QVERIFY(!lonely.ActivatePrevInstance());
}

void TestStartup::staleSocketIsTakenOver()
{
    TestEnv env;
    const QString name = QDir(env.dir()).filePath(QStringLiteral("stale"));
    QFile f(name);
    // A plain file sits where the socket would be.
    QVERIFY(f.open(QIODevice::WriteOnly)); // left behind by a crashed run
    f.close();
    InstanceGuard guard(name);
    // Nothing answers on the leftover file, yet Listen still succeeds on that name.
    QVERIFY(!guard.ActivatePrevInstance());
    QVERIFY(guard.Listen());
}

void TestStartup::splashShapeAndBar_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("small fonts") << 96;
    QTest::newRow("large fonts") << 120;
}

void TestStartup::splashShapeAndBar()
{
    QFETCH(int, dpi);
    TestEnv env;
    env.screen.dpi = dpi;
    const bool small = IsSmallFonts();
    // 96 dpi counts as small fonts, and 120 does not.
    QCOMPARE(small, dpi == 96);
    frmSplash splash(small);
    QCOMPARE(splash.Caption(), QStringLiteral("Initializing..."));
    splash.SetCaption(QStringLiteral("Setting initial variables"));
    const int before = splash.Value();
    splash.Step();
    QCOMPARE(splash.Value(), before + 1);
    QCOMPARE(splash.Caption(), QStringLiteral("Setting initial variables"));
    // The corner (key colour) is cut away, the middle is kept.
    QVERIFY(!splash.mask().contains(QPoint(0, 0)));
    QVERIFY(splash.mask().contains(splash.rect().center()));
    const QRect bar = splash.ccrpPB()->geometry();
    if (small) {
        // Bar positions are given in twips and converted through TwipsToPixels for each font size.
        QCOMPARE(bar.left(), TwipsToPixels(480));
        QVERIFY(splash.Label1()->alignment() & Qt::AlignHCenter);
    } else {
        QCOMPARE(bar.left(), TwipsToPixels(240));
        QCOMPARE(bar.top(), TwipsToPixels(1740));
        QVERIFY(splash.Label1()->alignment() & Qt::AlignLeft);
    }
    // Many steps never overflow the bar.
    for (int i = 0; i < 100; ++i) splash.Step();
    // The value must stay at or below the bar's maximum however many times Step is called.
    QVERIFY(splash.Value() <= splash.ccrpPB()->maximum());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

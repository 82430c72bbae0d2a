// The built program itself: started on a copy of the blank data file in a private
// home, it keeps running in its main window; a second start hands over to it and
// ends; SIGTERM ends the first one cleanly, also while reminders follow each other.
#include "datafiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestSmoke : public QObject {
    Q_OBJECT
private slots:
    void programRunsOnceAndEndsOnTerm();
    void termWhileRemindersAreDueEndsAndLosesNoAlarm();
};

void TestSmoke::programRunsOnceAndEndsOnTerm()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString home = tmp.filePath(QStringLiteral("home"));
    const QString config = tmp.filePath(QStringLiteral("config"));
    const QString runtime = tmp.filePath(QStringLiteral("runtime"));
    const QString data = tmp.filePath(QStringLiteral("data"));
    for (const QString& d : {home, config, runtime, data}) QVERIFY(QDir().mkpath(d));
    QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    const QString dataFile = tmp.filePath(QStringLiteral("records.kvb"));
    QVERIFY(QFile::copy(QStringLiteral(KV2_BLANK_DATA_FILE), dataFile));
    QVERIFY(QFile::setPermissions(dataFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_DATA_HOME"), data);

    auto start = [&](QProcess& p) {
        p.setProcessEnvironment(env);
        p.setProgram(QStringLiteral(KV2_PROGRAM));
        p.setArguments({dataFile});
        p.start();
        return p.waitForStarted(10000);
    };

    QProcess first;
    QVERIFY(start(first));
    // Settle into the main window; a program that failed on its way would have ended.
    QTest::qWait(3000);
    QCOMPARE(first.state(), QProcess::Running);

    // A second start asks the first to come forward and ends.
    QProcess second;
    QVERIFY(start(second));
    QVERIFY(second.waitForFinished(15000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);

    first.terminate();
    QVERIFY(first.waitForFinished(15000));
    QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(first.exitCode(), 0);

    // Its instance socket went with it: the next start runs again.
    QProcess third;
    QVERIFY(start(third));
    QTest::qWait(1000);
    QCOMPARE(third.state(), QProcess::Running);
    third.terminate();
    QVERIFY(third.waitForFinished(15000));
    QCOMPARE(third.exitCode(), 0);
}

void TestSmoke::termWhileRemindersAreDueEndsAndLosesNoAlarm()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString home = tmp.filePath(QStringLiteral("home"));
    const QString config = tmp.filePath(QStringLiteral("config"));
    const QString runtime = tmp.filePath(QStringLiteral("runtime"));
    const QString data = tmp.filePath(QStringLiteral("data"));
    for (const QString& d : {home, config, runtime, data}) QVERIFY(QDir().mkpath(d));
    QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // Not a first start, and no tip: the reminders are the only dialogs.
    QVERIFY(QDir().mkpath(config + QStringLiteral("/Kestrava 2")));
    QFile ini(config + QStringLiteral("/Kestrava 2/Kestrava 2.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Stuff]\nMODE=0\nShowTipOfTheDay=False\n");
    ini.close();

    const QString dataFile = tmp.filePath(QStringLiteral("records.kvb"));
    QVERIFY(QFile::copy(QStringLiteral(KV2_BLANK_DATA_FILE), dataFile));
    QVERIFY(QFile::setPermissions(dataFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // Three free alarms, all an hour overdue.
    const QString due = QDateTime::currentDateTime().addSecs(-3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QStringList seed;
    for (int i = 1; i <= 3; ++i)
        seed << QStringLiteral("INSERT INTO tblEvents (EventID, EventName, AlarmDateTime, AlarmYN, alarmonly) "
                               "VALUES ('a%1', 'Alarm %1', '%2', 1, 1)").arg(i).arg(due);
    QVERIFY(kv::test::ExecOn(dataFile, seed));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_DATA_HOME"), data);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProgram(QStringLiteral(KV2_PROGRAM));
    p.setArguments({dataFile});
    p.start();
    QVERIFY(p.waitForStarted(10000));
    // The alarm timer ticks every 3 seconds: the first reminder is up by now.
    QTest::qWait(8000);
    QCOMPARE(p.state(), QProcess::Running);

    p.terminate();
    QVERIFY2(p.waitForFinished(15000), "the next reminder kept the program running");
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);

    // The shown reminder was snoozed; the ones never shown are left as they were
    // for the next start (all three, should the machine have been too slow to show one).
    const QStringList left =
        kv::test::FirstColumnOn(dataFile, QStringLiteral("SELECT AlarmDateTime FROM tblEvents ORDER BY EventID"));
    QCOMPARE(left.size(), 3);
    QCOMPARE(left.mid(1), QStringList({due, due}));
    QVERIFY(left.first() >= due);
}

QTEST_GUILESS_MAIN(TestSmoke)
#include "tst_smoke.moc"

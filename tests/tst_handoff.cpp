// The real e-mail and link hand-offs, run against stand-ins for the desktop's
// helpers (xdg-email, xdg-open) placed alone on PATH: only an exit status of 0,
// or a helper still running after the wait, counts as handed off; the wait keeps
// the windows painting while it drops input and holds timers back. A helper
// still running is watched, and its failure at the end is told then.
#include "fakes.h"
#include "loadedmain.h"
#include "modalscript.h"

#include "backup/Backup.h"
#include "core/db.h"
#include "core/handoff.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMain.h"
#include "reports/ReportWriter.h"
#include "reports/frmRTFViewer.h"
#include "widgets/HoverButton.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

using namespace kv;
using namespace std::chrono_literals;

namespace {

// A folder that stands in for PATH while it lives, holding stand-in helpers that
// note their arguments and process id and then behave as told.
class FakeHelpers {
public:
    FakeHelpers() : oldPath_(qgetenv("PATH")) { qputenv("PATH", dir_.path().toLocal8Bit()); }
    ~FakeHelpers()
    {
        qputenv("PATH", oldPath_);
        if (const qint64 pid = Pid(); pid > 0) ::kill(pid_t(pid), SIGKILL);
    }
    FakeHelpers(const FakeHelpers&) = delete;
    FakeHelpers& operator=(const FakeHelpers&) = delete;

    // behaviour: "exit N", "hang", or "late exit N" / "late crash": after lateSeconds.
    void Install(const QString& program, const QString& behaviour, double lateSeconds = 1.5)
    {
        QString tail = behaviour == QLatin1String("hang") ? QStringLiteral("exec /bin/sleep 60") : behaviour;
        if (behaviour.startsWith(QLatin1String("late "))) {
            tail = behaviour.mid(5);
            // A crash leaves no core file behind.
            if (tail == QLatin1String("crash")) tail = QStringLiteral("ulimit -c 0; kill -SEGV $$");
            tail = QStringLiteral("/bin/sleep %1\n%2").arg(lateSeconds).arg(tail);
        }
        const QString script = QStringLiteral("#!/bin/sh\n"
                                              "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\n"
                                              "/bin/mv '%1.tmp' '%1'\n"
                                              "echo $$ > '%2.tmp'\n"
                                              "/bin/mv '%2.tmp' '%2'\n"
                                              "%3\n")
                                   .arg(ArgsFile(), PidFile(), tail);
        QFile f(dir_.filePath(program));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(script.toUtf8());
        f.close();
        QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }

    QString ArgsFile() const { return dir_.filePath(QStringLiteral("args.txt")); }
    QString PidFile() const { return dir_.filePath(QStringLiteral("pid.txt")); }

    QStringList Args() const
    {
        QFile f(ArgsFile());
        if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("(not run)")};
        QString text = QString::fromUtf8(f.readAll());
        if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
        return text.split(QLatin1Char('\n'));
    }

    qint64 Pid() const
    {
        QFile f(PidFile());
        if (!f.open(QIODevice::ReadOnly)) return 0;
        return f.readAll().trimmed().toLongLong();
    }

    bool Running() const
    {
        const qint64 pid = Pid();
        return pid > 0 && ::kill(pid_t(pid), 0) == 0;
    }

private:
    QTemporaryDir dir_;
    QByteArray oldPath_;
};

class PaintCounter final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

// The real hand-offs, whatever doubles a test installed.
MailHandOff* RealMail()
{
    const Services doubles = services();
    InstallRealServices();
    MailHandOff* real = services().mail;
    services() = doubles;
    return real;
}

UrlOpener* RealUrls()
{
    const Services doubles = services();
    InstallRealServices();
    UrlOpener* real = services().urlOpener;
    services() = doubles;
    return real;
}

// A window to type into while a hand-off is watched.
struct TypingWindow {
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    TypingWindow()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) qWarning("window not exposed");
    }
    // Typed keys arrive and timers run: nothing waits on the watched program.
    bool TakesInput()
    {
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("typed"));
        QTimer timer;
        QSignalSpy fired(&timer, &QTimer::timeout);
        timer.start(1);
        return edit->text() == QLatin1String("typed") && fired.wait(5000);
    }
};

const QString BackupQuestion = QStringLiteral("Would you like to backup the database?");

// The main window over a private data file, asking for a backup at exit, its
// hand-offs the real ones run against a stand-in helper that behaves as told.
struct MainWithHelper {
    test::TestEnv env;
    FakeHelpers helpers;
    test::ModalScript script;
    test::LoadedMain l;
    MainWithHelper(const char* program, const char* behaviour)
    {
        services().mail = RealMail();
        services().urlOpener = RealUrls();
        helpers.Install(QLatin1String(program), QLatin1String(behaviour));
        SetHandOffWaitForTests(300ms);
        ConfirmExit = false;
        PromptForBackup = true;
        l.ShowIn(frmMain::ModeCalendar);
        env.prompter.records.clear();
    }
    ~MainWithHelper() { QFile::remove(EmailBackupPath(Today())); }
    MainWithHelper(const MainWithHelper&) = delete;
    MainWithHelper& operator=(const MainWithHelper&) = delete;
};

test::ModalScript::Step Press(const char* name)
{
    return [name](QDialog& d) {
        d.findChild<QPushButton*>(QLatin1String(name))->click();
        return d.result();
    };
}

} // namespace

class TestHandOff : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        SetHandOffWaitForTests(0ms);
        // Helpers an earlier test left hanging were ended with it; their ends are seen.
        QTRY_COMPARE(WatchedHandOffs(), 0);
    }
    void cleanup() { SetHandOffWaitForTests(0ms); }

    void waitIsNamed();
    void mail_data();
    void mail();
    void links_data();
    void links();
    void waitPaintsButDropsInputAndHoldsTimers();
    void noEventsRunInsideAWrite();
    void reportMailFailingLate_data();
    void reportMailFailingLate();
    void emailBackupFailingLate_data();
    void emailBackupFailingLate();
    void backupFailingLateAsksAgainAtExit();
    void exitBackupFailingLateTellsNothing();
    void helpFailingLate();
    void lateFailureWaitsForAnotherWait();
};

void TestHandOff::waitIsNamed()
{
    // Long enough for a helper that fails at once to say so; short enough that a
    // mail program which stays open does not keep the window waiting for long.
    QVERIFY(HandOffWait >= 1s);
    QVERIFY(HandOffWait <= 5s);
}

void TestHandOff::mail_data()
{
    QTest::addColumn<QString>("behaviour"); // "exit N", "hang" or "missing"
    QTest::addColumn<bool>("handedOff");
    QTest::newRow("exits 0") << "exit 0" << true;
    QTest::newRow("no method available (3)") << "exit 3" << false;
    QTest::newRow("action failed (4)") << "exit 4" << false;
    QTest::newRow("still running after the wait") << "hang" << true;
    QTest::newRow("no xdg-email at all") << "missing" << false;
}

void TestHandOff::mail()
{
    QFETCH(QString, behaviour);
    QFETCH(bool, handedOff);
    FakeHelpers helpers;
    if (behaviour != QLatin1String("missing")) helpers.Install(QStringLiteral("xdg-email"), behaviour);
    // A helper that ends is waited for however slow the machine; one that hangs, briefly.
    SetHandOffWaitForTests(behaviour == QLatin1String("hang") ? 500ms : 60000ms);

    // Handed over as separate arguments, never through a shell.
    const QString subject = QStringLiteral("Kestrava Data 12-14-2026 \"x\" $HOME; `id`");
    const QString file = QStringLiteral("/tmp/some folder/Kestrava Data 12-14-2026.kvz");
    QCOMPARE(RealMail()->send(subject, file), handedOff);
    if (behaviour == QLatin1String("missing")) return;
    QTRY_VERIFY(QFile::exists(helpers.PidFile()));
    QCOMPARE(helpers.Args(), (QStringList{"--subject", subject, "--attach", file}));
    // A helper still running is left running: it has the work.
    if (behaviour == QLatin1String("hang")) QVERIFY(helpers.Running());
}

void TestHandOff::links_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("behaviour");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("handedOff");
    const QUrl help = QUrl::fromLocalFile(QStringLiteral("/opt/kestrava 2/KESTRAVA2.HTML"));
    const QString helpFile = QStringLiteral("/opt/kestrava 2/KESTRAVA2.HTML");
    const QUrl web(QStringLiteral("https://www.example.org/a b?x=1"));
    const QString webText = QStringLiteral("https://www.example.org/a%20b?x=1");
    QTest::newRow("help file, exits 0") << help << "exit 0" << helpFile << true;
    QTest::newRow("help file, no method available") << help << "exit 3" << helpFile << false;
    QTest::newRow("help file, still running") << help << "hang" << helpFile << true;
    QTest::newRow("help file, no xdg-open") << help << "missing" << QString() << false;
    QTest::newRow("web page, exits 0") << web << "exit 0" << webText << true;
    QTest::newRow("web page, action failed") << web << "exit 4" << webText << false;
    QTest::newRow("mail link, exits 0") << QUrl(QStringLiteral("mailto:ann@example.org")) << "exit 0"
                                        << "mailto:ann@example.org" << true;
}

void TestHandOff::links()
{
    QFETCH(QUrl, url);
    QFETCH(QString, behaviour);
    QFETCH(QString, argument);
    QFETCH(bool, handedOff);
    FakeHelpers helpers;
    if (behaviour != QLatin1String("missing")) helpers.Install(QStringLiteral("xdg-open"), behaviour);
    // A helper that ends is waited for however slow the machine; one that hangs, briefly.
    SetHandOffWaitForTests(behaviour == QLatin1String("hang") ? 500ms : 60000ms);

    QCOMPARE(RealUrls()->open(url), handedOff);
    if (behaviour == QLatin1String("missing")) return;
    QTRY_VERIFY(QFile::exists(helpers.PidFile()));
    QCOMPARE(helpers.Args(), QStringList{argument});
    if (behaviour == QLatin1String("hang")) QVERIFY(helpers.Running());
}

void TestHandOff::waitPaintsButDropsInputAndHoldsTimers()
{
    FakeHelpers helpers;
    helpers.Install(QStringLiteral("xdg-email"), QStringLiteral("hang"));
    SetHandOffWaitForTests(500ms);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* canvas = new PaintCounter;
    canvas->setMinimumSize(100, 100);
    auto* edit = new QLineEdit;
    layout->addWidget(canvas);
    layout->addWidget(edit);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
    QCoreApplication::processEvents();

    canvas->paints = 0;
    canvas->update();
    QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    bool timerFired = false;
    QTimer::singleShot(1, &window, [&timerFired] { timerFired = true; });
    QCoreApplication::postEvent(&window, new QCloseEvent);

    QVERIFY(RealMail()->send(QStringLiteral("s"), QStringLiteral("/tmp/f.kvz")));
    QVERIFY(canvas->paints > 0);   // the window painted during the wait
    QVERIFY(!timerFired);          // the alarm timer's kind waits for the end
    QVERIFY(window.isVisible());   // a close request made meanwhile was dropped
    QTRY_VERIFY(helpers.Running());

    QTRY_VERIFY(timerFired);       // ... and then runs
    QVERIFY(window.isVisible());   // the close request is not carried out late either
    QCOMPARE(edit->text(), QString()); // the key typed during the wait was dropped
    QTest::keyClick(edit, Qt::Key_B);
    QCOMPARE(edit->text(), QStringLiteral("b"));
}

void TestHandOff::noEventsRunInsideAWrite()
{
    test::TestEnv env;
    FakeHelpers helpers;
    helpers.Install(QStringLiteral("xdg-email"), QStringLiteral("hang"));
    SetHandOffWaitForTests(300ms);
    MailHandOff* mail = RealMail();
    bool ran = false;
    bool handedOff = false;
    QVERIFY(WriteData(QStringLiteral("test"), [&](Writer&) {
        QMetaObject::invokeMethod(qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
        handedOff = mail->send(QStringLiteral("s"), QStringLiteral("/tmp/f.kvz"));
        QVERIFY(!ran);
    }));
    QVERIFY(handedOff);
    QTRY_VERIFY(ran);
    QTRY_VERIFY(helpers.Running());
}

void TestHandOff::reportMailFailingLate_data()
{
    QTest::addColumn<QString>("behaviour");
    QTest::addColumn<double>("late");     // seconds the helper runs
    QTest::addColumn<int>("waitMs");      // the hand-off's wait; 0 for the real one
    QTest::addColumn<bool>("told");
    QTest::newRow("exits 3 after the wait") << "late exit 3" << 1.5 << 300 << true;
    QTest::newRow("exits 3 after 4 s, the real wait") << "late exit 3" << 4.0 << 0 << true;
    QTest::newRow("crashes after the wait") << "late crash" << 1.5 << 300 << true;
    QTest::newRow("exits 0 after the wait") << "late exit 0" << 1.5 << 300 << false;
}

void TestHandOff::reportMailFailingLate()
{
    QFETCH(QString, behaviour);
    QFETCH(double, late);
    QFETCH(int, waitMs);
    QFETCH(bool, told);
    test::TestEnv env;
    services().mail = RealMail();
    FakeHelpers helpers;
    helpers.Install(QStringLiteral("xdg-email"), behaviour, late);
    SetHandOffWaitForTests(std::chrono::milliseconds(waitMs));
    TypingWindow typing;

    Splat(QStringLiteral("SplatStart"));
    Splat(QStringLiteral("A report\r\n"), QStringLiteral("<000BLA10Arial"));
    Splat(QStringLiteral("SplatDone"));
    FormMessage = QStringLiteral("Kestrava Journal Report");
    QString written;
    {
        frmRTFViewer viewer;
        QTest::mouseClick(viewer.cmdEmailReport, Qt::LeftButton);
        written = QDir(frmRTFViewer::EmailFolder()).filePath(viewer.DefaultFileName() + QStringLiteral(".rtf"));
        // Handed off: the helper still runs, and nothing is said yet.
        QCOMPARE(WatchedHandOffs(), 1);
        QVERIFY(env.prompter.records.isEmpty());
    } // the viewer closes before the helper ends

    // The window works while the helper is watched.
    QVERIFY(typing.TakesInput());
    QCOMPARE(WatchedHandOffs(), 1);

    QTRY_COMPARE_WITH_TIMEOUT(WatchedHandOffs(), 0, 20000);
    if (told) {
        QCOMPARE(env.prompter.messageTexts().size(), 1);
        const test::PromptRecord& r = env.prompter.records[0];
        QVERIFY2(r.text.contains(QDir::toNativeSeparators(written)), qPrintable(r.text));
        QVERIFY(r.text.contains(QLatin1String("no e-mail program took it")));
        QCOMPARE(r.title, QString());
        QCOMPARE(r.icon, MsgIcon::Warning);
    } else {
        QVERIFY(env.prompter.records.isEmpty());
    }
    QVERIFY(QFile::exists(written)); // kept, to be attached by hand
    QFile::remove(written);
}

void TestHandOff::emailBackupFailingLate_data()
{
    QTest::addColumn<QString>("behaviour");
    QTest::addColumn<bool>("changedBefore");
    QTest::addColumn<QString>("meanwhile"); // "", "edit" or "disk backup"
    QTest::addColumn<bool>("changedAfter");
    QTest::newRow("fails late: the flag comes back") << "late exit 3" << true << "" << true;
    QTest::newRow("crashes late: the flag comes back") << "late crash" << true << "" << true;
    QTest::newRow("fails late, nothing was changed") << "late exit 3" << false << "" << false;
    QTest::newRow("fails late after an edit") << "late exit 3" << true << "edit" << true;
    QTest::newRow("fails late after a disk backup") << "late exit 3" << true << "disk backup" << false;
    QTest::newRow("ends well late") << "late exit 0" << true << "" << false;
}

void TestHandOff::emailBackupFailingLate()
{
    QFETCH(QString, behaviour);
    QFETCH(bool, changedBefore);
    QFETCH(QString, meanwhile);
    QFETCH(bool, changedAfter);
    test::TestEnv env;
    services().mail = RealMail();
    FakeHelpers helpers;
    helpers.Install(QStringLiteral("xdg-email"), behaviour);
    SetHandOffWaitForTests(300ms);
    const QString archive = EmailBackupPath(Today());

    DataChanged = changedBefore;
    BackupToEmail(nullptr);
    QCOMPARE(WatchedHandOffs(), 1);
    QVERIFY(!DataChanged); // counted as handed off, for now
    QVERIFY(env.prompter.records.isEmpty());
    if (meanwhile == QLatin1String("edit")) {
        QVERIFY(WriteData(QStringLiteral("test"), [](Writer& wr) {
            wr.exec(QStringLiteral("INSERT INTO tblToDoList (Name, completed) VALUES ('new', 0)"));
        }));
        QVERIFY(DataChanged);
    } else if (meanwhile == QLatin1String("disk backup")) {
        env.prompter.files.push_back(env.path(QStringLiteral("disk.kvz")));
        BackupToDisk(nullptr);
        QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("Backup Complete.")});
        env.prompter.records.clear();
    }
    QCOMPARE(WatchedHandOffs(), 1); // all that came before the helper's end

    QTRY_COMPARE_WITH_TIMEOUT(WatchedHandOffs(), 0, 20000);
    QCOMPARE(DataChanged, changedAfter);
    const QStringList said = env.prompter.messageTexts();
    if (behaviour == QLatin1String("late exit 0")) {
        QVERIFY(said.isEmpty());
    } else {
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].contains(archive), qPrintable(said[0]));
    }
    QFile::remove(archive);
}

void TestHandOff::backupFailingLateAsksAgainAtExit()
{
    MainWithHelper m("xdg-email", "late exit 3");
    DataChanged = true;
    m.l.w.mnuBackupToEmail->trigger();
    QVERIFY(!DataChanged);
    QTRY_COMPARE_WITH_TIMEOUT(WatchedHandOffs(), 0, 20000);
    QCOMPARE(m.env.prompter.messageTexts().size(), 1); // the late failure, over the main window
    QVERIFY(DataChanged);

    // The exit asks for a backup again (here answered No).
    m.env.prompter.records.clear();
    m.env.prompter.answers.push_back(MsgAnswer::No);
    QVERIFY(m.l.w.close());
    QCOMPARE(m.env.prompter.messageTexts(), QStringList{BackupQuestion});
}

void TestHandOff::exitBackupFailingLateTellsNothing()
{
    MainWithHelper m("xdg-email", "late exit 3");
    // The backup asked for at exit goes by e-mail; the helper still runs when the window closes.
    DataChanged = true;
    m.env.prompter.answers.push_back(MsgAnswer::Yes);
    m.script.then(Press("cmdBackupToEmail"));
    QVERIFY(m.l.w.close());
    QVERIFY(!m.l.w.isVisible());
    QCOMPARE(WatchedHandOffs(), 1);
    QVERIFY(!DataChanged);

    // Its failure after the main window has gone puts the flag back and shows nothing.
    QTRY_COMPARE_WITH_TIMEOUT(WatchedHandOffs(), 0, 20000);
    QVERIFY(DataChanged);
    QCOMPARE(m.env.prompter.messageTexts(), QStringList{BackupQuestion});
}

void TestHandOff::helpFailingLate()
{
    MainWithHelper m("xdg-open", "late exit 4");
    m.l.w.mnuIndex->trigger();
    QCOMPARE(WatchedHandOffs(), 1);
    QVERIFY(m.env.prompter.records.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(WatchedHandOffs(), 0, 20000);
    const QStringList said = m.env.prompter.messageTexts();
    QCOMPARE(said.size(), 1);
    QVERIFY2(said[0].contains(QDir::toNativeSeparators(frmMain::HelpFilePath())), qPrintable(said[0]));
}

void TestHandOff::lateFailureWaitsForAnotherWait()
{
    test::TestEnv env;
    FakeHelpers helpers;
    helpers.Install(QStringLiteral("xdg-email"), QStringLiteral("late exit 3"), 0.8);
    helpers.Install(QStringLiteral("xdg-open"), QStringLiteral("hang"));
    SetHandOffWaitForTests(300ms);
    int told = 0;
    QVERIFY(RealMail()->send(QStringLiteral("s"), QStringLiteral("/tmp/f.kvz"), [&told] { ++told; }));
    QCOMPARE(WatchedHandOffs(), 1);

    // The mail helper fails while a link's hand-off waits, dropping every click: a
    // message then could not be answered, so it comes after that wait.
    SetHandOffWaitForTests(3000ms);
    QVERIFY(RealUrls()->open(QUrl(QStringLiteral("https://www.example.org/"))));
    QCOMPARE(WatchedHandOffs(), 1); // the mail helper has ended, the link's still runs
    QCOMPARE(told, 0);
    QTRY_COMPARE(told, 1);
}

QTEST_MAIN(TestHandOff)
#include "tst_handoff.moc"

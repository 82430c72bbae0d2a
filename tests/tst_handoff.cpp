// The real e-mail and link hand-offs, run against stand-ins for the desktop's
// helpers (xdg-email, xdg-open) placed alone on PATH: only an exit status of 0,
// or a helper still running after the wait, counts as handed off; the wait keeps
// the windows painting while it drops input and holds timers back.
#include "fakes.h"

#include "core/db.h"
#include "core/handoff.h"
#include "core/seams.h"

#include <QApplication>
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

    // behaviour: "exit N" or "hang".
    void Install(const QString& program, const QString& behaviour)
    {
        const QString tail = behaviour == QLatin1String("hang") ? QStringLiteral("exec /bin/sleep 60") : behaviour;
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

} // namespace

class TestHandOff : public QObject {
    Q_OBJECT
private slots:
    void init() { SetHandOffWaitForTests(0ms); }
    void cleanup() { SetHandOffWaitForTests(0ms); }

    void waitIsNamed();
    void mail_data();
    void mail();
    void links_data();
    void links();
    void waitPaintsButDropsInputAndHoldsTimers();
    void noEventsRunInsideAWrite();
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

QTEST_MAIN(TestHandOff)
#include "tst_handoff.moc"

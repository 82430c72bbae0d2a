#pragma once
// Everything that waits for a person or reaches outside the process goes through
// one of these small interfaces, so tests can script it. The program installs the
// real implementations; tests install the doubles of tests/support.
#include <QDateTime>
#include <QSize>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace kv {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual MsgAnswer message(const QString& title, const QString& text,
                              MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None) = 0;
    // Empty optional when the user cancels.
    virtual std::optional<QString> input(const QString& title, const QString& prompt,
                                         const QString& defaultText = QString()) = 0;
    // Empty text when the user cancels.
    virtual QString openFile(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString saveFile(const QString& title, const QString& proposedPath, const QString& filter) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

// Ending the program after a fatal error. The real one never returns.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void end(int exitCode) = 0;
};

// Run when an outside program that counted as having taken the work (still
// running after the hand-off's wait) ends later with a failure.
using LateFailure = std::function<void()>;

// The outside program's answer: true only when it took the work (see core/handoff.h).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl& url, LateFailure lateFailure = {}) = 0;
};

class MailHandOff {
public:
    virtual ~MailHandOff() = default;
    virtual bool send(const QString& subject, const QString& attachmentPath, LateFailure lateFailure = {}) = 0;
};

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays asynchronously; false when nothing started (missing file, already playing).
    virtual bool play(const QString& path) = 0;
};

class PrinterProvider {
public:
    virtual ~PrinterProvider() = default;
    // The default printer, without a dialog (the print dialog when the system has
    // none); null when the user cancelled.
    virtual std::unique_ptr<QPrinter> printer(QWidget* parent) = 0;
    // The printer the user picks in the print dialog; null when the user cancelled.
    virtual std::unique_ptr<QPrinter> printerFromDialog(QWidget* parent) = 0;
};

class ScreenFacts {
public:
    virtual ~ScreenFacts() = default;
    virtual QSize size() const = 0;       // the whole screen in pixels
    // The part of the screen windows may cover (without the desktop's panels).
    virtual QSize available() const { return size(); }
    virtual int logicalDpi() const = 0;   // dots per inch of the desktop
};

struct Services {
    Prompter* prompter = nullptr;
    Clock* clock = nullptr;
    ProgramEnd* programEnd = nullptr;
    UrlOpener* urlOpener = nullptr;
    MailHandOff* mail = nullptr;
    SoundPlayer* sound = nullptr;
    PrinterProvider* printer = nullptr;
    ScreenFacts* screen = nullptr;
};

// The services in force; the real ones unless a test installed others.
Services& services();
// Puts the real implementations back.
void InstallRealServices();

// Short-hands.
inline Prompter& prompter() { return *services().prompter; }
inline QDateTime Now() { return services().clock->now(); }
inline QDate Today() { return services().clock->today(); }
[[noreturn]] void EndProgram(int exitCode);

} // namespace kv

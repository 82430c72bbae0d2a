#pragma once
// Test doubles of the seams, and a TestEnv that gives each test a private data
// file, settings folder and scripted services.
#include "core/seams.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <stdexcept>

namespace kv::test {

// Thrown by the program-end double instead of ending the process.
struct ProgramEnded : std::runtime_error {
    explicit ProgramEnded(int c) : std::runtime_error("program ended"), code(c) {}
    int code;
};

struct PromptRecord {
    QString kind; // "message", "input", "open", "save"
    QString title;
    QString text;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    QString defaultText{}; // what an input box proposed
};

class ScriptedPrompter final : public Prompter {
public:
    std::deque<MsgAnswer> answers;              // for message(); default Ok/Yes... see below
    std::deque<std::optional<QString>> inputs;  // for input(); default cancel
    std::deque<QString> files;                  // for openFile()/saveFile(); default cancel
    QList<PromptRecord> records;

    MsgAnswer message(const QString& title, const QString& text, MsgButtons buttons, MsgIcon icon) override;
    std::optional<QString> input(const QString& title, const QString& prompt, const QString& def) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& proposedPath, const QString& filter) override;

    QStringList messageTexts() const;
};

class FixedClock final : public Clock {
public:
    QDateTime current = QDateTime(QDate(2026, 12, 14), QTime(9, 30, 0));
    QDateTime now() const override { return current; }
};

class ThrowingProgramEnd final : public ProgramEnd {
public:
    int calls = 0;
    void end(int exitCode) override
    {
        ++calls;
        throw ProgramEnded(exitCode);
    }
};

// The hand-off doubles note what they were given and answer taken (true) unless
// told that no program took the work.
class RecordingUrlOpener final : public UrlOpener {
public:
    QList<QUrl> opened;
    bool taken = true;
    bool open(const QUrl& url, LateFailure) override
    {
        opened << url;
        return taken;
    }
};

class RecordingMail final : public MailHandOff {
public:
    QList<QPair<QString, QString>> sent;
    bool taken = true;
    bool send(const QString& subject, const QString& file, LateFailure) override
    {
        sent << qMakePair(subject, file);
        return taken;
    }
};

class RecordingSound final : public SoundPlayer {
public:
    QStringList played;
    bool play(const QString& path) override
    {
        played << path;
        return true;
    }
};

// Prints to a PDF file in the test's folder; the dialog variant counts its calls
// and cancels when told to.
class PdfPrinter final : public PrinterProvider {
public:
    QString outputPath;
    bool cancel = false;
    int defaultCalls = 0;
    int dialogCalls = 0;
    std::unique_ptr<QPrinter> printer(QWidget* parent) override;
    std::unique_ptr<QPrinter> printerFromDialog(QWidget* parent) override;

private:
    std::unique_ptr<QPrinter> make();
};

class FixedScreen final : public ScreenFacts {
public:
    QSize screenSize = QSize(1280, 1024);
    QSize availableSize; // the whole screen unless set
    int dpi = 96;
    QSize size() const override { return screenSize; }
    QSize available() const override { return availableSize.isValid() ? availableSize : screenSize; }
    int logicalDpi() const override { return dpi; }
};

// A private world for one test: a copy of the blank data file, a settings folder
// and the doubles installed. Restores the real services when it goes away.
class TestEnv {
public:
    TestEnv();
    ~TestEnv();
    TestEnv(const TestEnv&) = delete;
    TestEnv& operator=(const TestEnv&) = delete;

    QString dir() const { return tmp_.path(); }
    QString path(const QString& name) const { return tmp_.filePath(name); }
    QString dataFile() const { return path(QStringLiteral("kvb2.kvb")); }
    // Replaces the data file with a fresh blank copy and closes the connection.
    void resetDataFile();

    ScriptedPrompter prompter;
    FixedClock clock;
    ThrowingProgramEnd programEnd;
    RecordingUrlOpener urls;
    RecordingMail mail;
    RecordingSound sound;
    PdfPrinter printer;
    FixedScreen screen;

private:
    QTemporaryDir tmp_;
};

// Path of the blank data file the build made.
QString BlankDataFile();

// Rows of a table of the program's data file (a name of the test's own, never
// typed text); -1 when it cannot be read.
int RowCount(const QString& table);

} // namespace kv::test

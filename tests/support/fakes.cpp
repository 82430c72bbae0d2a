/*
 * Implements the scripted prompter, the PDF printer double and TestEnv's setup and teardown. The
 * prompter records every prompt in order and answers from queues it pops from the front, with a
 * default for each kind when its queue is empty. TestEnv resets the shared state, points the
 * settings and data file into its temporary folder and installs its doubles into services(). Its
 * destructor closes the data file, puts the real services back and resets the shared state again,
 * so each test begins and ends from the same state.
 */
#include "fakes.h"

#include "backup/KV1Source.h"
#include "core/db.h"
#include "core/fonts.h"
#include "core/settings.h"
#include "core/sharedstate.h"

#include <QFile>
#include <QLocale>
#include <QPrinter>
#include <QStandardPaths>

namespace kv::test {

MsgAnswer ScriptedPrompter::message(const QString& title, const QString& text, MsgButtons buttons, MsgIcon icon)
{
    // The prompt is recorded before it is answered, so messageTexts also lists unscripted prompts.
    records << PromptRecord{QStringLiteral("message"), title, text, buttons, icon};
    if (!answers.empty()) {
        const MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    // Unscripted: the first button of the box.
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return MsgAnswer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
    }
    // Reached only for a buttons value outside the four cases.
    return MsgAnswer::Ok;
}

std::optional<QString> ScriptedPrompter::input(const QString& title, const QString& prompt, const QString& def)
{
    records << PromptRecord{QStringLiteral("input"), title, prompt, MsgButtons::Ok, MsgIcon::None, def};
    // An empty queue and an empty optional at its front both give nullopt, which stands for
    // cancel; an empty string in the queue is a real answer.
    if (inputs.empty()) return std::nullopt;
    const bool given = inputs.front().has_value();
    const QString text = given ? *inputs.front() : QString();
    inputs.pop_front();
    if (!given) return std::nullopt;
    return text;
}

QString ScriptedPrompter::openFile(const QString& title, const QString& folder, const QString&)
{
    records << PromptRecord{QStringLiteral("open"), title, folder};
    // An empty string means cancel. openFile and saveFile pop from the same queue, so queued names
    // are used in call order across both.
    if (files.empty()) return QString();
    const QString f = files.front();
    files.pop_front();
    return f;
}

QString ScriptedPrompter::saveFile(const QString& title, const QString& proposedPath, const QString&)
{
    records << PromptRecord{QStringLiteral("save"), title, proposedPath};
    if (files.empty()) return QString();
    const QString f = files.front();
    files.pop_front();
    return f;
}

QStringList ScriptedPrompter::messageTexts() const
{
    QStringList out;
    for (const auto& r : records)
        if (r.kind == QLatin1String("message")) out << r.text;
    return out;
}

std::unique_ptr<QPrinter> PdfPrinter::printer(QWidget*)
{
    ++defaultCalls;
    // Both variants count their call and build the printer the same way; when cancel is set,
    // either returns null.
    return make();
}

std::unique_ptr<QPrinter> PdfPrinter::printerFromDialog(QWidget*)
{
    ++dialogCalls;
    return make();
}

std::unique_ptr<QPrinter> PdfPrinter::make()
{
    if (cancel) return nullptr;
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(outputPath);
    return p;
}

QString BlankDataFile()
{
    return QStringLiteral(KV2_BLANK_DATA_FILE);
}

TestEnv::TestEnv()
{
    SetUpFormFont(); // tests see the forms in the fonts the user sees
    // A fixed locale makes dates and numbers format the same on any machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Test mode keeps QStandardPaths locations away from the user's real ones.
    QStandardPaths::setTestModeEnabled(true);
    // Shared state is reset and any open data file is closed before the settings and data file are
    // pointed at the temporary folder.
    ResetSharedState();
    CloseDataFile();
    SetSettingsFolder(path(QStringLiteral("config")));
    printer.outputPath = path(QStringLiteral("print.pdf"));
    // This needs tmp_, which as a member is constructed before this body runs.
    resetDataFile();
    Services& s = services();
    s.prompter = &prompter;
    s.clock = &clock;
    s.programEnd = &programEnd;
    s.urlOpener = &urls;
    s.mail = &mail;
    s.sound = &sound;
    s.printer = &printer;
    s.screen = &screen;
    SetKV1HelperPath(QStringLiteral(KV2_MDBREAD));
}

TestEnv::~TestEnv()
{
    // Teardown reverses setup: the data file is closed, then the real services, factory and helper
    // path are restored.
    CloseDataFile();
    InstallRealServices();
    SetKV1SourceFactory({});
    SetKV1HelperPath(QString());
    SetSettingsFolder(QString());
    ResetSharedState();
}

void TestEnv::resetDataFile()
{
    // The connection is closed before the file is deleted and replaced with the blank copy.
    CloseDataFile();
    QFile::remove(dataFile());
    QFile::copy(BlankDataFile(), dataFile());
    // Owner read and write only, which is mode 0600.
    QFile::setPermissions(dataFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    DataFilePath = dataFile();
}

int RowCount(const QString& table)
{
    // table is pasted into the SQL unquoted. A query that yields no row gives -1.
    QSqlQuery q = PopRS(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace kv::test

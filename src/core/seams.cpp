#include "core/seams.h"

#include "core/handoff.h"
#include "core/helpers.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QSoundEffect>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

namespace kv {
namespace {

// The title of a box given none of its own: the program's short title, not the
// window caption or the settings' application name.
QString AppTitle()
{
    return QStringLiteral("Kestrava");
}

// The answer of a box closed without a button (close box, or a dismissal the box
// did not map): Cancel where it has one, No for Yes/No, OK for OK alone.
MsgAnswer ClosedAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    case MsgButtons::YesNo: return MsgAnswer::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel: return MsgAnswer::Cancel;
    }
    return MsgAnswer::Cancel;
}

// The text as a box can show it without growing past the screen: cut, and marked
// so, where it would take more than half the screen's height at the narrowest
// width the box wraps at.
QString FitToScreen(const QString& text, const QFont& font, const QSize& screen)
{
    constexpr qsizetype MaxChars = 4000;
    const QString more = QStringLiteral("\n") + QChar(0x2026);
    const QFontMetrics fm(font);
    const int width = qMax(200, qMin(screen.width() / 2, 500));
    const int room = qMax(fm.lineSpacing(), screen.height() / 2);
    auto height = [&](const QString& t) {
        return fm.boundingRect(QRect(0, 0, width, 1 << 30), Qt::TextWordWrap | Qt::TextWrapAnywhere, t).height();
    };
    QString shown = LeftWholeCharacters(text, MaxChars);
    bool cut = shown.size() < text.size();
    // A word too long for any line (a path, a name from a file) may break
    // anywhere, or it would widen the box past the screen.
    constexpr int LongWord = 40;
    QString breakable;
    int run = 0;
    for (const QChar c : shown) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > LongWord && !c.isLowSurrogate()) {
            breakable += QChar(0x200B);
            run = 1;
        }
        breakable += c;
    }
    const bool broken = breakable.size() != shown.size();
    shown = breakable;
    while (!shown.isEmpty() && height(cut ? shown + more : shown) > room) {
        shown = LeftWholeCharacters(shown, shown.size() - qMax<qsizetype>(1, shown.size() / 4));
        cut = true;
    }
    return cut ? shown + more : broken ? shown : text;
}

class RealPrompter final : public Prompter {
public:
    MsgAnswer message(const QString& title, const QString& text, MsgButtons buttons, MsgIcon icon) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(title.isEmpty() ? AppTitle() : title);
        box.setTextFormat(Qt::PlainText); // stored and typed texts show as typed
        const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
        box.setText(FitToScreen(text, box.font(), screen ? screen->availableSize() : QSize(1024, 768)));
        switch (icon) {
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::None: break;
        }
        switch (buttons) {
        case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        box.exec();
        // The button clicked, or the escape button the box picked for its close box.
        switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Ok: return MsgAnswer::Ok;
        case QMessageBox::Cancel: return MsgAnswer::Cancel;
        case QMessageBox::Yes: return MsgAnswer::Yes;
        case QMessageBox::No: return MsgAnswer::No;
        default: break;
        }
        return ClosedAnswer(buttons);
    }

    std::optional<QString> input(const QString& title, const QString& prompt, const QString& defaultText) override
    {
        bool ok = false;
        const QString t = QInputDialog::getText(QApplication::activeWindow(), title.isEmpty() ? AppTitle() : title,
                                                prompt, QLineEdit::Normal, defaultText, &ok);
        if (!ok) return std::nullopt;
        return t;
    }

    QString openFile(const QString& title, const QString& folder, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
    }

    QString saveFile(const QString& title, const QString& proposedPath, const QString& filter) override
    {
        // The callers ask their own overwrite question where the program has one.
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, proposedPath, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }
};

class RealClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class RealProgramEnd final : public ProgramEnd {
public:
    void end(int exitCode) override
    {
        // Every write is its own committed transaction, so nothing is pending.
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
};

// Both go through the desktop's helpers and wait for their answer: a detached
// start would only tell that the helper started, not that a program took the work.
class RealUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url, LateFailure lateFailure) override
    {
        if (!url.isValid()) return false;
        return HandOff(QStringLiteral("xdg-open"),
                       {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)},
                       std::move(lateFailure));
    }
};

class RealMail final : public MailHandOff {
public:
    bool send(const QString& subject, const QString& attachmentPath, LateFailure lateFailure) override
    {
        return HandOff(QStringLiteral("xdg-email"),
                       {QStringLiteral("--subject"), subject, QStringLiteral("--attach"), attachmentPath},
                       std::move(lateFailure));
    }
};

class RealSound final : public SoundPlayer {
public:
    bool play(const QString& path) override
    {
        if (!QFileInfo(path).isFile()) return false;
        if (effect_ && effect_->isPlaying()) return false; // a playing sound is not cut off
        if (!effect_) effect_ = std::make_unique<QSoundEffect>();
        effect_->setSource(QUrl::fromLocalFile(path));
        effect_->play();
        return true;
    }

private:
    std::unique_ptr<QSoundEffect> effect_;
};

class RealPrinter final : public PrinterProvider {
public:
    std::unique_ptr<QPrinter> printer(QWidget* parent) override
    {
        // Without an installed printer the dialog still offers printing to a file.
        if (QPrinterInfo::defaultPrinter().isNull()) return printerFromDialog(parent);
        return std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    std::unique_ptr<QPrinter> printerFromDialog(QWidget* parent) override
    {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrintDialog dialog(p.get(), parent ? parent : QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted) return nullptr;
        return p;
    }
};

class RealScreen final : public ScreenFacts {
public:
    QSize size() const override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->size() : QSize(1024, 768);
    }
    QSize available() const override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->availableSize() : QSize(1024, 768);
    }
    int logicalDpi() const override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? qRound(s->logicalDotsPerInch()) : 96;
    }
};

Services MakeReal()
{
    static RealPrompter prompter;
    static RealClock clock;
    static RealProgramEnd end;
    static RealUrlOpener url;
    static RealMail mail;
    static RealSound* sound = new RealSound; // outlives the application object
    static RealPrinter printer;
    static RealScreen screen;
    return Services{&prompter, &clock, &end, &url, &mail, sound, &printer, &screen};
}

} // namespace

Services& services()
{
    static Services s = MakeReal();
    return s;
}

void InstallRealServices()
{
    services() = MakeReal();
}

void EndProgram(int exitCode)
{
    services().programEnd->end(exitCode);
    // A double that returns must not let the caller run on.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

} // namespace kv

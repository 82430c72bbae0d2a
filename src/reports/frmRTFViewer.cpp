/*
 * Builds and runs the report viewer dialog. The constructor lays out four buttons and a text box
 * in twips converted to pixels, reads the title from FormMessage to set the csv caption and the
 * default file name, and takes ownership of the document it shows. Saving, e-mailing and printing
 * all read that document; saving and e-mailing both go through WriteReport. E-mail reuses
 * cmdSaveRTF_Click by setting FormMessage to "Email" for the length of the call. The alarm timer
 * pause starts in the constructor and is released in done, so every way of closing lets it run
 * again.
 */
#include "reports/frmRTFViewer.h"

#include "calendar/Calendar.h"
#include "core/ToolTips.h"
#include "core/atomicfile.h"
#include "core/handoff.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "reports/PrintRTB.h"
#include "reports/ReportWriter.h"
#include "reports/RtfWriter.h"
#include "widgets/HoverButton.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextEdit>

namespace kv {

namespace {

// The minimum size, and also the starting size when there is no main window to size from.
constexpr int MinWidthTwips = 10005;
constexpr int MinHeightTwips = 9000;
constexpr int BoxLeftTwips = 30;
constexpr int BoxTopTwips = 720;

// All geometry here is written in twips and converted only at the point of use.
int Px(int twips)
{
    return TwipsToPixels(twips);
}

} // namespace

frmRTFViewer::frmRTFViewer(QWidget* parent, std::unique_ptr<QTextDocument> report) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRTFViewer"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Kestrava 2 - Report Viewer"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);
    setMinimumSize(Px(MinWidthTwips), Px(MinHeightTwips));

    // Every button shares the same top and height; only left edge and width differ.
    auto button = [this](const QString& name, const QString& caption, const QString& tip, int left, int width) {
        auto* b = new HoverButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setGeometry(Px(left), Px(105), Px(width), Px(495));
        return b;
    };
    cmdPrint = button(QStringLiteral("cmdPrint"), QStringLiteral("Print"),
                      QStringLiteral("Print the currently displayed document"), 120, 1050);
    cmdSaveRTF = button(QStringLiteral("cmdSaveRTF"), QStringLiteral("Save"),
                        QStringLiteral("Save the currently displayed document"), 1380, 1050);
    cmdEmailReport = button(QStringLiteral("cmdEmailReport"), QStringLiteral("Email Report"),
                            QStringLiteral("Email this report to someone"), 2640, 1170);
    cmdClose = button(QStringLiteral("cmdClose"), QStringLiteral("Close"), QStringLiteral("Close this window"), 4620,
                      1050);
    rtbReport = new QTextEdit(this);
    rtbReport->setObjectName(QStringLiteral("rtbReport"));
    rtbReport->setAcceptRichText(false); // pasted text never brings markup in
    rtbReport->setGeometry(Px(BoxLeftTwips), Px(BoxTopTwips), Px(9095), Px(7095));

    connect(cmdPrint, &QPushButton::clicked, this, &frmRTFViewer::cmdPrint_Click);
    connect(cmdSaveRTF, &QPushButton::clicked, this, &frmRTFViewer::cmdSaveRTF_Click);
    connect(cmdEmailReport, &QPushButton::clicked, this, &frmRTFViewer::cmdEmailReport_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmRTFViewer::cmdClose_Click);

    // Load.
    ApplyFormBackColors(this);
    if (!ShowToolTips) BlankButtonToolTips(this);
    timerPause_.Start();
    // A title such as "Sales (csv)" loses its last six characters, giving "Sales", and the caption
    // gains " (csv)", which IsCsv reads later.
    if (FormMessage.endsWith(QLatin1String("csv)"))) {
        setWindowTitle(windowTitle() + QStringLiteral(" (csv)"));
        FormMessage.chop(6);
    }
    const QDate today = Today();
    // No leading zeros: a title "Sales" with month 3 and day 7 gives "Sales 3-7-" followed by the
    // year.
    defaultFileName_ = FormMessage + QLatin1Char(' ') + QString::number(today.month()) + QLatin1Char('-') +
                       QString::number(today.day()) + QLatin1Char('-') + QString::number(today.year());
    // Emptied so the next reader of FormMessage, such as the e-mail check in cmdSaveRTF_Click,
    // never sees the title.
    FormMessage.clear();

    // Opens over the main window, a little below and right of its corner, from
    // whichever window the report ran.
    QWidget* main = Calendar().window ? Calendar().window : parent ? parent->window() : nullptr;
    QSize size(Px(MinWidthTwips), Px(MinHeightTwips));
    if (main) {
        // The window starts at the main window's size less 300 by 600 twips, but never smaller
        // than the minimum.
        size = size.expandedTo(main->size() - QSize(Px(300), Px(600)));
        move(main->pos() + QPoint(Px(150), Px(480)));
        setWindowIcon(main->windowIcon());
    }
    resize(size);

    // Made from the writer's pieces: as the box holds them, without copying the box.
    if (!report) report = Splatter().Render();
    report->setUndoRedoEnabled(false);
    report->setParent(rtbReport);
    rtbReport->setDocument(report.release());
    rtbReport->moveCursor(QTextCursor::Start);
}

// Accept, reject and the window's close button all end here.
void frmRTFViewer::done(int r)
{
    // Unload: the alarm timer runs again.
    timerPause_.Release();
    QDialog::done(r);
}

bool frmRTFViewer::IsCsv() const
{
    // Relies on the " (csv)" suffix the constructor adds to the caption.
    return windowTitle().endsWith(QLatin1String("csv)"));
}

void frmRTFViewer::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Activate runs on each show and each activation, so the two-line caption is always restored.
    Activate();
}

void frmRTFViewer::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Activate();
}

void frmRTFViewer::Activate()
{
    cmdEmailReport->setText(QStringLiteral("Email\nReport"));
}

void frmRTFViewer::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (isMinimized()) return;
    // The box fills the dialog, leaving BoxLeftTwips at the left, right and bottom and BoxTopTwips
    // above for the buttons; std::max keeps both sizes from going negative.
    rtbReport->setGeometry(Px(BoxLeftTwips), Px(BoxTopTwips), std::max(0, width() - 2 * Px(BoxLeftTwips)),
                           std::max(0, height() - Px(BoxTopTwips) - Px(BoxLeftTwips)));
}

void frmRTFViewer::cmdPrint_Click()
{
    std::unique_ptr<QPrinter> printer = services().printer->printer(this);
    if (!printer) return; // the user cancelled
    QString why;
    // Half-inch margins on all four sides; on failure, why holds the reason shown to the user.
    if (!PrintRTB(rtbReport->document(), *printer, 0.5f, 0.5f, 0.5f, 0.5f, &why))
        prompter().message(QString(), QStringLiteral("The report could not be printed.  ") + why, MsgButtons::Ok,
                           MsgIcon::Warning);
}

QString frmRTFViewer::EmailFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

bool frmRTFViewer::WriteReport(const QString& path)
{
    // A csv report is written as UTF-8 plain text, any other as RTF bytes.
    const QByteArray bytes =
        IsCsv() ? DocumentToPlainText(*rtbReport->document()).toUtf8() : DocumentToRtf(*rtbReport->document());
    QString why;
    if (WriteFileAtomically(path, bytes, &why)) return true;
    prompter().message(QString(),
                       QStringLiteral("The report could not be saved as ") + QDir::toNativeSeparators(path) +
                           QStringLiteral(".  ") + why,
                       MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

void frmRTFViewer::cmdSaveRTF_Click()
{
    // E-mail mode is read once and cleared at once, so it never applies to a later save.
    const bool email = FormMessage == QLatin1String("Email");
    const bool csv = IsCsv();
    if (email) {
        FormMessage.clear();
        const QString folder = EmailFolder();
        // With no writable folder, nothing is written and only the message is shown.
        if (folder.isEmpty() || !QDir().mkpath(folder)) {
            prompter().message(QString(), QStringLiteral("The report could not be saved for e-mail: there is no "
                                                         "folder for it."),
                               MsgButtons::Ok, MsgIcon::Warning);
            return;
        }
        const QString path =
            QDir(folder).filePath(defaultFileName_ + (csv ? QStringLiteral(".csv") : QStringLiteral(".rtf")));
        if (!WriteReport(path)) return;
        // Told at once, or when a mail program that seemed to take it fails later
        // (this viewer may be closed by then).
        const QString failed = QStringLiteral("The report was saved as ") + QDir::toNativeSeparators(path) +
                               QStringLiteral(", but no e-mail program took it.\n\n"
                                              "You can attach that file to an e-mail yourself.");
        // A false return is reported at once; the callback captures the text by value, so a later
        // failure can be reported after the viewer is gone.
        if (!services().mail->send(defaultFileName_, path, [failed] { TellHandOffFailure(failed); }))
            TellHandOffFailure(failed);
        return;
    }

    const QString folder = GetMyDocumentsPath();
    const QString filter =
        csv ? QStringLiteral("Comma Separated Values (*.csv)") : QStringLiteral("Rich Text Format (*.rtf)");
    // The dialog starts in the documents folder with the default name; the filter sets the
    // extension.
    const QString path = prompter().saveFile(QStringLiteral("Save As"), QDir(folder).filePath(defaultFileName_),
                                             filter);
    if (path.isEmpty()) return; // cancelled
    // Anything but a Yes answer leaves the existing file untouched.
    if (QFileInfo::exists(path) &&
        prompter().message(QStringLiteral("Overwrite File?"),
                           QDir::toNativeSeparators(path) + QStringLiteral(" already exists.  Overwrite?"),
                           MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return;
    WriteReport(path);
}

void frmRTFViewer::cmdEmailReport_Click()
{
    FormMessage = QStringLiteral("Email");
    cmdSaveRTF_Click();
    // Cleared again so the flag never outlives the call.
    FormMessage.clear();
}

void frmRTFViewer::cmdClose_Click()
{
    // reject goes through done, which releases the timer pause.
    reject();
}

void ShowReportViewer(const QString& title, std::unique_ptr<QTextDocument> report)
{
    // The constructor reads the title from FormMessage and empties it, so it must be set first.
    FormMessage = title;
    // Over the dialog the report ran from, else the main window; never whichever
    // window happens to be active (none, just after a message box has closed).
    QWidget* over = QApplication::activeModalWidget();
    if (!over) over = Calendar().window;
    // The viewer lives on the stack; RunModal returns once it is closed, and the document is
    // destroyed with the text box.
    frmRTFViewer viewer(over, std::move(report));
    RunModal(viewer);
}

} // namespace kv

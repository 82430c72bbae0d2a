/*
 * Builds a fixed-size dialog with three buttons stacked in a banded panel. Disk and Email write
 * "Disk" or "Email" into the shared FormMessage and accept; Cancel rejects and leaves FormMessage
 * untouched. The caller tells the outcome from the dialog result and FormMessage. Each time the
 * dialog is shown, showEvent centres it on its screen.
 */
#include "backup/frmBackupDestination.h"

#include "core/helpers.h"
#include "core/sharedstate.h"
#include "widgets/FramePanel.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kv {

frmBackupDestination::frmBackupDestination(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("frmBackupDestination"));
    setWindowTitle(QStringLiteral("Where to?"));
    // A fixed dialog: no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    MyFrame1 = new FramePanel(QStringLiteral("Backup to Disk or Email?"), this, FramePanel::Banded);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(MyFrame1);

    // Each button is parented to the panel, named for lookup and appended to the panel body, so
    // the buttons stack in the order this lambda is called.
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, MyFrame1);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumHeight(TwipsToPixels(435));
        MyFrame1->Body()->addWidget(b);
        return b;
    };
    MyFrame1->Body()->setSpacing(TwipsToPixels(90));
    cmdBackupToDisk = button("cmdBackupToDisk", QStringLiteral("Make Backup and Save to Disk"));
    cmdBackupToEmail = button("cmdBackupToEmail", QStringLiteral("Make Backup and Send Via Email"));
    cmdCancel = button("cmdCancel", QStringLiteral("Cancel"));
    // Enter picks the disk backup.
    cmdBackupToDisk->setDefault(true);

    // Load.
    if (mainWindow) setWindowIcon(mainWindow->window()->windowIcon());
    ApplyFormBackColors(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());

    connect(cmdBackupToDisk, &QPushButton::clicked, this, &frmBackupDestination::cmdBackupToDisk_Click);
    connect(cmdBackupToEmail, &QPushButton::clicked, this, &frmBackupDestination::cmdBackupToEmail_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBackupDestination::cmdCancel_Click);

    // As wide as the longer caption needs, never narrower than the form was drawn.
    adjustSize();
    // adjustSize runs first so that width() and height() hold the layout's size; the larger of
    // that and the drawn form size is then fixed.
    setFixedSize(qMax(width(), TwipsToPixels(4200)), qMax(height(), TwipsToPixels(2700)));
}

void frmBackupDestination::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Centred on the screen, not over the main window.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s) {
        const QRect area = s->availableGeometry();
        const QRect f = frameGeometry();
        // frameGeometry includes the title bar, so the whole window is centred, and this is redone
        // on every show.
        move(area.left() + (area.width() - f.width()) / 2, area.top() + (area.height() - f.height()) / 2);
    }
}

void frmBackupDestination::cmdBackupToDisk_Click()
{
    FormMessage = QStringLiteral("Disk");
    // FormMessage is set before accept(), so a caller reading it once exec() returns sees the
    // choice.
    accept();
}

void frmBackupDestination::cmdBackupToEmail_Click()
{
    FormMessage = QStringLiteral("Email");
    accept();
}

void frmBackupDestination::cmdCancel_Click()
{
    // Only rejects: FormMessage keeps whatever it held before.
    reject();
}

} // namespace kv

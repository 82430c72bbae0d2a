/*
 * Asks whether to quit, with a box to stop asking in future. The answer goes into the shared
 * FormMessage as Yes or No and also sets the dialog's result. The alarm timer is stopped while the
 * question is open and is turned back on unless the user quits. The choice about asking is saved
 * whichever way the user answers.
 */
#include "mainwindow/frmConfirmExit.h"

#include "calendar/Calendar.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "widgets/FramePanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

frmConfirmExit::frmConfirmExit(QWidget* mainWindow) : QDialog(mainWindow), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("frmConfirmExit"));
    setWindowTitle(QStringLiteral("Really Exit?"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    MyFrame1 = new FramePanel(QStringLiteral("Exit?"), this, FramePanel::Banded);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(MyFrame1);

    auto* text = new QLabel(QStringLiteral("Are you sure you want to exit Kestrava?"), MyFrame1);
    text->setTextFormat(Qt::PlainText);
    cmdYes = new QPushButton(QStringLiteral("Yes"), MyFrame1);
    cmdYes->setObjectName(QStringLiteral("cmdYes"));
    cmdYes->setDefault(true);
    cmdNo = new QPushButton(QStringLiteral("No"), MyFrame1);
    cmdNo->setObjectName(QStringLiteral("cmdNo"));
    ckDontConfirmExit = new QCheckBox(QStringLiteral("Don't ask me this in the future."), MyFrame1);
    ckDontConfirmExit->setObjectName(QStringLiteral("ckDontConfirmExit"));
    ckDontConfirmExit->setChecked(false);

    MyFrame1->Body()->addWidget(text);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdYes);
    row->addWidget(cmdNo);
    row->addStretch(1);
    MyFrame1->Body()->addLayout(row);
    MyFrame1->Body()->addWidget(ckDontConfirmExit);

    // Load.
    FormMessage.clear();
    if (mainWindow_) setWindowIcon(mainWindow_->window()->windowIcon());
    ApplyFormBackColors(this);
    // The beep sounds once when the dialog is built, not each time it is shown.
    QApplication::beep();
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());

    connect(cmdYes, &QPushButton::clicked, this, &frmConfirmExit::cmdYes_Click);
    connect(cmdNo, &QPushButton::clicked, this, &frmConfirmExit::cmdNo_Click);
    // The size is fixed last, after the layout has been filled.
    setFixedSize(TwipsToPixels(5115), TwipsToPixels(2145));
}

void frmConfirmExit::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Centring happens after the base showEvent, when the dialog has its real size.
    if (mainWindow_) CenterFormOn(this, mainWindow_->window());
    Activate();
}

void frmConfirmExit::Activate()
{
    // Stopping the timer keeps it from firing while the question is waiting for an answer.
    SetAlarmTimerOn(false);
    cmdYes->setFocus();
}

void frmConfirmExit::cmdYes_Click()
{
    FormMessage = QStringLiteral("Yes");
    done(QDialog::Accepted);
}

void frmConfirmExit::cmdNo_Click()
{
    FormMessage = QStringLiteral("No");
    done(QDialog::Rejected);
}

void frmConfirmExit::done(int r)
{
    // Only the first call records the answer and saves the setting. Later calls just pass on to
    // QDialog::done.
    if (!closed_) {
        closed_ = true;
        // The close box (or Escape) answers No.
        if (FormMessage.isEmpty()) FormMessage = QStringLiteral("No");
        const bool yes = FormMessage == QLatin1String("Yes");
        if (!yes) SetAlarmTimerOn(true);
        // The setting stores the opposite of the checkbox and is saved on every close, whether the
        // answer was Yes or No.
        SaveBoolSetting(QStringLiteral("ConfirmExit"), !ckDontConfirmExit->isChecked());
        // The result comes from FormMessage, not from the argument, so the close box is also
        // treated as Rejected.
        r = yes ? QDialog::Accepted : QDialog::Rejected;
    }
    QDialog::done(r);
}

} // namespace kv

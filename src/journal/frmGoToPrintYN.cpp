/*
 * Asks whether to switch to the Print/Reports screen for journal printing. Yes stores "GoToPrint"
 * in the shared FormMessage and accepts, and No rejects. The alarm timer is switched off while the
 * dialog is built and switched back on in Unload. Both done and the destructor call Unload, and
 * the unloaded_ flag makes its work happen once however the dialog ends.
 */
#include "journal/frmGoToPrintYN.h"

#include "calendar/Calendar.h"
#include "core/ToolTips.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "widgets/FramePanel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

frmGoToPrintYN::frmGoToPrintYN(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGoToPrintYN"));
    setWindowTitle(QStringLiteral("Printing the Journal"));
    // Strips the minimise, maximise and context-help buttons, so only the close box remains in the
    // title bar.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    setFont(f);

    MyFrame1 = new FramePanel(QStringLiteral("Journal Printing"), this, FramePanel::Banded);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    lblGotoPrintYN = new QLabel(QStringLiteral("Because there are so many ways to print the journal, doing so must be "
                                               "initiated from the Print/Reports screen.  Do you want to switch to "
                                               "that screen now?"),
                                MyFrame1);
    lblGotoPrintYN->setObjectName(QStringLiteral("lblGotoPrintYN"));
    lblGotoPrintYN->setTextFormat(Qt::PlainText);
    lblGotoPrintYN->setWordWrap(true);
    lblGotoPrintYN->setFixedWidth(330);
    cmdYes = new QPushButton(QStringLiteral("Yes"), MyFrame1);
    cmdYes->setObjectName(QStringLiteral("cmdYes"));
    cmdYes->setDefault(true);
    cmdNo = new QPushButton(QStringLiteral("No"), MyFrame1);
    cmdNo->setObjectName(QStringLiteral("cmdNo"));
    ckDontShowJournalPrintAdvice = new QCheckBox(QStringLiteral("In the future, don't ask. Just go there."), MyFrame1);
    ckDontShowJournalPrintAdvice->setObjectName(QStringLiteral("ckDontShowJournalPrintAdvice"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdYes);
    buttons->addWidget(cmdNo);
    buttons->addStretch(1);
    MyFrame1->Body()->addWidget(lblGotoPrintYN);
    MyFrame1->Body()->addSpacing(6);
    MyFrame1->Body()->addLayout(buttons);
    MyFrame1->Body()->addSpacing(6);
    MyFrame1->Body()->addWidget(ckDontShowJournalPrintAdvice);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MyFrame1);

    connect(cmdYes, &QPushButton::clicked, this, &frmGoToPrintYN::cmdYes_Click);
    connect(cmdNo, &QPushButton::clicked, this, &frmGoToPrintYN::cmdNo_Click);

    // Load.
    ApplyFormBackColors(this);
    // With tool tips turned off globally, the buttons' tips are emptied.
    if (!ShowToolTips) BlankButtonToolTips(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    // The timer stays off for as long as the dialog lives; Unload turns it on again.
    SetAlarmTimerOn(false);
    if (parent) setWindowIcon(parent->window()->windowIcon());

    // The dialog's size follows the content. The label's fixed 330-pixel width with word wrap sets
    // the width, and setFixedSize then stops resizing.
    adjustSize();
    setFixedSize(sizeHint());
    // Centred only after the size is fixed, so the centring uses the final size.
    if (parent) CenterFormOn(this, parent->window());
}

frmGoToPrintYN::~frmGoToPrintYN()
{
    // Covers a dialog destroyed without going through done; after done has run, this call returns
    // at once.
    Unload();
}

void frmGoToPrintYN::cmdYes_Click()
{
    // The caller reads FormMessage once the modal run returns.
    FormMessage = QStringLiteral("GoToPrint");
    accept();
}

void frmGoToPrintYN::cmdNo_Click()
{
    reject();
}

void frmGoToPrintYN::done(int result)
{
    // Unload runs before the base class ends the modal loop, so the setting is saved and the timer
    // restarted before the caller continues.
    Unload();
    QDialog::done(result);
}

void frmGoToPrintYN::Unload()
{
    // Yes, No, the close box or Escape: the box is kept and the timer runs again.
    if (unloaded_) return;
    // Set before the work, so the later call from the destructor finds it and returns.
    unloaded_ = true;
    // Only a ticked box is written; an unticked one leaves the stored setting as it was.
    if (ckDontShowJournalPrintAdvice->isChecked()) SaveSetting(QStringLiteral("DontShowJournalPrintAdvice"),
                                                               QStringLiteral("True"));
    SetAlarmTimerOn(true);
}

} // namespace kv

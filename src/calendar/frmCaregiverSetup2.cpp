/*
 * Edits the two caregivers' names and colour codes. Construction builds the layout inside a banded
 * frame panel, turns the alarm timer off through switchAlarmTimer and calls Load, which fills both
 * colour lists and selects the stored codes; the destructor turns the timer back on. A colour code
 * is the list index plus one in both directions, and SelectCode maps any code outside the palette
 * to a fallback. OK fills blank names, saves the pair and repaints the shown month; a failed save
 * leaves the dialog open.
 */
#include "calendar/frmCaregiverSetup2.h"

#include "calendar/Calendar.h"
#include "calendar/Caregivers.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "widgets/FramePanel.h"
#include "widgets/TypingLimit.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace kv {

namespace {

// The typing limit for each name box.
constexpr int NameLength = 20;

// A stored code outside the palette shows the list's first colour, so the list
// always has a selection and OK never stores a code the painters cannot show.
void SelectCode(QComboBox* box, int code, int fallbackCode)
{
    // Example: a stored code of 0 with fallback 2 selects index 1, the second colour.
    if (code < 1 || code > CaregiverColourCount) code = fallbackCode;
    box->setCurrentIndex(code - 1);
}

} // namespace

frmCaregiverSetup2::frmCaregiverSetup2(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Caregiver Setup"));
    if (parent) setWindowIcon(parent->window()->windowIcon());

    auto* MyFrame1 = new FramePanel(QStringLiteral("Specify names and color codes."), this, FramePanel::Banded);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));

    auto* intro = new QLabel(QStringLiteral("Use this dialog to specify names and color codes for the two people "
                                            "who share custody of your child(ren.)"),
                             MyFrame1);
    intro->setWordWrap(true);
    auto* intro2 =
        new QLabel(QStringLiteral("These colors will show up on the calendar when you set up a custody schedule."),
                   MyFrame1);
    intro2->setWordWrap(true);

    txtCG1Name = new QLineEdit(MyFrame1);
    txtCG2Name = new QLineEdit(MyFrame1);
    cboCG1Color = new QComboBox(MyFrame1);
    cboCG2Color = new QComboBox(MyFrame1);
    for (QLineEdit* e : {txtCG1Name, txtCG2Name}) {
        LimitLength(e, NameLength);
        // Both name boxes are watched so eventFilter can select their whole text when they get the
        // focus.
        e->installEventFilter(this);
    }
    txtCG1Name->setObjectName(QStringLiteral("txtCG1Name"));
    txtCG2Name->setObjectName(QStringLiteral("txtCG2Name"));
    cboCG1Color->setObjectName(QStringLiteral("cboCG1Color"));
    cboCG2Color->setObjectName(QStringLiteral("cboCG2Color"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Name:"), MyFrame1), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Color Code:"), MyFrame1), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Caregiver #1:"), MyFrame1), 1, 0);
    grid->addWidget(txtCG1Name, 1, 1);
    grid->addWidget(cboCG1Color, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Caregiver #2:"), MyFrame1), 2, 0);
    grid->addWidget(txtCG2Name, 2, 1);
    grid->addWidget(cboCG2Color, 2, 2);

    cmdOK = new QPushButton(QStringLiteral("OK"), MyFrame1);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), MyFrame1);
    cmdOK->setDefault(true);
    for (QPushButton* b : {cmdOK, cmdCancel}) b->setToolTip(ShowToolTips ? QStringLiteral("Save and Exit") : QString());
    connect(cmdOK, &QPushButton::clicked, this, &frmCaregiverSetup2::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    QVBoxLayout* inner = MyFrame1->Body();
    // The body packs its rows tight; this dialog keeps the usual spacing.
    inner->setSpacing(style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing));
    inner->addWidget(intro);
    inner->addWidget(intro2);
    inner->addLayout(grid);
    inner->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MyFrame1);

    ApplyFormBackColors(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    // The hook stays empty until the main window sets it, so before then no dialog touches the
    // timer; the destructor makes the matching call.
    if (switchAlarmTimer) switchAlarmTimer(false);
    Load();
}

frmCaregiverSetup2::~frmCaregiverSetup2()
{
    if (switchAlarmTimer) switchAlarmTimer(true);
}

void frmCaregiverSetup2::Load()
{
    FillCaregiverColourList(cboCG1Color);
    FillCaregiverColourList(cboCG2Color);
    const auto pair = FirstCaregiverPair();
    if (!pair) {
        // With no stored pair the names stay blank, so OK would save "Caregiver #1" and "Caregiver
        // #2".
        prompter().message(QString(), QStringLiteral("Error 305 - No CG data found.  Contact Quorvale."));
        // The data file's own defaults for the colours.
        SelectCode(cboCG1Color, 1, 1);
        SelectCode(cboCG2Color, 2, 2);
        return;
    }
    // Imported names may be longer than anyone can type here.
    SetLoadedText(txtCG1Name, pair->cg1Name);
    SetLoadedText(txtCG2Name, pair->cg2Name);
    SelectCode(cboCG1Color, pair->cg1ColorCode, 1);
    SelectCode(cboCG2Color, pair->cg2ColorCode, 2);
}

void frmCaregiverSetup2::cmdOK_Click()
{
    // The default names are written back into the boxes before they are read, so after a failed
    // save the user still sees them.
    if (txtCG1Name->text().trimmed().isEmpty()) txtCG1Name->setText(QStringLiteral("Caregiver #1"));
    if (txtCG2Name->text().trimmed().isEmpty()) txtCG2Name->setText(QStringLiteral("Caregiver #2"));
    CaregiverPair p;
    p.cg1Name = txtCG1Name->text().trimmed();
    p.cg2Name = txtCG2Name->text().trimmed();
    // Index plus one undoes SelectCode's code minus one, so the first colour in the list is code
    // 1.
    p.cg1ColorCode = cboCG1Color->currentIndex() + 1;
    p.cg2ColorCode = cboCG2Color->currentIndex() + 1;
    // The second argument names the caller; on failure the method returns with nothing repainted
    // and the dialog still open.
    if (!SaveCaregiverPair(p, QStringLiteral("cmdOK_Click"))) return;
    SetCalendarMonth(ShownMonth, ShownYear);
    accept();
}

bool frmCaregiverSetup2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* e = qobject_cast<QLineEdit*>(watched))
            // After the focus change has settled, or a mouse click would undo it.
            QTimer::singleShot(0, e, &QLineEdit::selectAll);
    }
    // The event is passed on, so the line edit still takes the focus normally.
    return QDialog::eventFilter(watched, event);
}

void frmCaregiverSetup2::showEvent(QShowEvent* event)
{
    // Centring runs after the base showEvent on every show, so a dialog shown again is placed
    // again.
    QDialog::showEvent(event);
    // Over the main window, also when another dialog opened it.
    if (QWidget* mainWindow = Calendar().window)
        CenterFormOn(this, mainWindow);
    else if (parentWidget())
        CenterFormOn(this, parentWidget()->window());
}

} // namespace kv

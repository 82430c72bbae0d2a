#include "alarms/frmEvents.h"

#include "calendar/CGColours.h"
#include "calendar/Calendar.h"
#include "calendar/CaregiverBoxes.h"
#include "calendar/frmCalendarFilter.h"
#include "calendar/frmCaregiverSetup2.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "widgets/FramePanel.h"
#include "widgets/MonthView.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

frmEvents::frmEvents(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEvents"));
    setWindowTitle(QStringLiteral("Daily Events"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    MyFrame1 = new FramePanel(QString(), this);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));

    lblCaption = new QLabel(MyFrame1);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setTextFormat(Qt::PlainText);
    QFont big = lblCaption->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    lblCaption->setFont(big);

    dtpCurrentDate = new QDateEdit(MyFrame1);
    dtpCurrentDate->setObjectName(QStringLiteral("dtpCurrentDate"));
    dtpCurrentDate->setDisplayFormat(ShortDateFormat());
    dtpCurrentDate->setReadOnly(true);
    dtpCurrentDate->setButtonSymbols(QAbstractSpinBox::NoButtons);

    cmdJournal = new QPushButton(QStringLiteral("Journal"), MyFrame1);
    cmdJournal->setObjectName(QStringLiteral("cmdJournal"));
    cmdJournal->setToolTip(QStringLiteral("Go to the selected day's journal entry"));
    cmdOK = new QPushButton(QStringLiteral("OK"), MyFrame1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Save and Exit"));
    cmdOK->setDefault(true);

    cboCaregivers = new QComboBox(MyFrame1);
    cboCaregivers->setObjectName(QStringLiteral("cboCaregivers"));
    cmdCaregiverSetup = new QPushButton(QStringLiteral("< Setup"), MyFrame1);
    cmdCaregiverSetup->setObjectName(QStringLiteral("cmdCaregiverSetup"));
    cmdCaregiverSetup->setToolTip(QStringLiteral("Edit caregiver information"));
    auto* cgRow = new QHBoxLayout;
    cgRow->addWidget(cboCaregivers, 1);
    cgRow->addWidget(cmdCaregiverSetup);

    fraSplit = new QWidget(MyFrame1);
    auto* grid = new QGridLayout(fraSplit);
    grid->setContentsMargins(0, 0, 0, 0);
    auto label = [this](const QString& name) {
        auto* l = new QLabel(fraSplit);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setCursor(Qt::PointingHandCursor);
        return l;
    };
    auto* h1 = new QLabel(QStringLiteral("Caregiver"), fraSplit);
    auto* h2 = new QLabel(QStringLiteral("Time with Child(ren)"), fraSplit);
    lblCG1Name = label(QStringLiteral("lblCG1Name"));
    lblCG1Hours = label(QStringLiteral("lblCG1Hours"));
    lblCG1Minutes = label(QStringLiteral("lblCG1Minutes"));
    lblCG2Name = label(QStringLiteral("lblCG2Name"));
    lblCG2Hours = label(QStringLiteral("lblCG2Hours"));
    lblCG2Minutes = label(QStringLiteral("lblCG2Minutes"));
    grid->addWidget(h1, 0, 0);
    grid->addWidget(h2, 0, 1, 1, 2);
    grid->addWidget(lblCG1Name, 1, 0);
    grid->addWidget(lblCG1Hours, 1, 1);
    grid->addWidget(lblCG1Minutes, 1, 2);
    grid->addWidget(lblCG2Name, 2, 0);
    grid->addWidget(lblCG2Hours, 2, 1);
    grid->addWidget(lblCG2Minutes, 2, 2);
    fraSplit->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdJournal);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    auto* inner = new QVBoxLayout(MyFrame1);
    inner->addWidget(lblCaption);
    inner->addWidget(dtpCurrentDate);
    inner->addLayout(cgRow);
    inner->addWidget(fraSplit);
    inner->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MyFrame1);

    connect(cmdJournal, &QPushButton::clicked, this, &frmEvents::cmdJournal_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmEvents::cmdOK_Click);
    connect(cmdCaregiverSetup, &QPushButton::clicked, this, &frmEvents::cmdCaregiverSetup_Click);

    ApplyFormBackColors(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    if (!ShowToolTips) {
        cmdJournal->setToolTip(QString());
        cmdOK->setToolTip(QString());
        cmdCaregiverSetup->setToolTip(QString());
    }
    SetAlarmTimerOn(false);
    timerOff_ = true;
    if (parent) {
        setWindowIcon(parent->windowIcon());
        adjustSize();
        CenterFormOn(this, parent);
    }

    QDate day = Calendar().ctCal ? Calendar().ctCal->SelectedDate() : QDate();
    if (!day.isValid()) day = Today();
    dtpCurrentDate->setDate(day);
    lblCaption->setText(LongDate(day));

    DayCaregiverPanel panel = PanelOf();
    ConnectDayCaregiverPanel(
        panel, [this] { return Day(); }, [this] { ShowCalendarFilter(this); },
        [this](const QDate& d, int stripeCode) {
            PaintCGStripe(d, stripeCode);
            Form_Activate();
        },
        this);
    Form_Activate();
}

DayCaregiverPanel frmEvents::PanelOf()
{
    DayCaregiverPanel p;
    p.cboCaregivers = cboCaregivers;
    p.lblCG1Name = lblCG1Name;
    p.lblCG1Hours = lblCG1Hours;
    p.lblCG1Minutes = lblCG1Minutes;
    p.lblCG2Name = lblCG2Name;
    p.lblCG2Hours = lblCG2Hours;
    p.lblCG2Minutes = lblCG2Minutes;
    // A shared day grows the dialog so its split shows.
    p.setHeights = [this](int dialogTwips, int) {
        fraSplit->setVisible(dialogTwips > EventsDialogHeight);
        adjustSize();
    };
    return p;
}

void frmEvents::Form_Activate()
{
    ShowCaregiverPanel();
}

void frmEvents::ShowCaregiverPanel()
{
    LoadCaregiverCombo(cboCaregivers);
    ShowDayCaregiver(PanelOf(), Day());
}

void frmEvents::cmdCaregiverSetup_Click()
{
    frmCaregiverSetup2 dlg(this);
    RunModal(dlg);
    ShowCaregiverPanel();
}

frmEvents::~frmEvents()
{
    if (timerOff_) SetAlarmTimerOn(true);
}

QDate frmEvents::Day() const
{
    return dtpCurrentDate->date();
}

void frmEvents::cmdJournal_Click()
{
    FormMessage = QStringLiteral("GoToJournal");
    accept();
}

void frmEvents::cmdOK_Click()
{
    accept();
}

void frmEvents::done(int result)
{
    if (timerOff_) {
        timerOff_ = false;
        SetAlarmTimerOn(true);
    }
    QDialog::done(result);
}

} // namespace kv

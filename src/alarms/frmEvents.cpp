#include "alarms/frmEvents.h"

#include "calendar/Calendar.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "widgets/MonthView.h"

#include <QDateEdit>
#include <QFrame>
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

    MyFrame1 = new QFrame(this);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    MyFrame1->setFrameShape(QFrame::StyledPanel);
    MyFrame1->setAutoFillBackground(true);
    QPalette pal = MyFrame1->palette();
    pal.setColor(QPalette::Window, QColor(250, 250, 246));
    MyFrame1->setPalette(pal);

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

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdJournal);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    auto* inner = new QVBoxLayout(MyFrame1);
    inner->addWidget(lblCaption);
    inner->addWidget(dtpCurrentDate);
    inner->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MyFrame1);

    connect(cmdJournal, &QPushButton::clicked, this, &frmEvents::cmdJournal_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmEvents::cmdOK_Click);

    ApplyFormBackColors(this);
    if (!ShowToolTips) {
        cmdJournal->setToolTip(QString());
        cmdOK->setToolTip(QString());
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

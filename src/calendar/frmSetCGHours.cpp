/*
 * Splits one day's 96 quarter hours between two caregivers. The starting split comes in through
 * the shared FormMessage text and the chosen one goes back through it in done, which AskSplitHours
 * then parses into 0 to 96, or -1. cg1Share_ and cg2Share_ always sum to 96, because PerformStep
 * moves one quarter hour from one to the other and beeps at either bound. Steps come from button
 * clicks, from per-button hold timers that repeat after a short delay, and from the arrow keys,
 * whose held state a polling timer turns into steps for caregiver 1.
 */
#include "calendar/frmSetCGHours.h"

#include "calendar/Calendar.h"
#include "calendar/Caregivers.h"
#include "core/helpers.h"
#include "core/sharedstate.h"
#include "widgets/FramePanel.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace kv {

namespace {

// Quarter hours in a day; a share of 96 is the full 24 hours.
constexpr int DayQuarters = 96;

// With autoFill the group box paints the body colour behind its children instead of showing its
// parent's background.
void PaintPanel(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, FramePanel::DefaultBodyColour());
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// A function-local static, built on first use; while it holds no callable, AskSplitHours runs the
// dialog modally itself.
SplitHoursRunner& Runner()
{
    static SplitHoursRunner r;
    return r;
}

} // namespace

frmSetCGHours::frmSetCGHours(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Caregiver Hours"));
    if (parent) setWindowIcon(parent->window()->windowIcon());

    auto* MyFrame1 = new FramePanel(QStringLiteral("Set Caregiver Hours"), this, FramePanel::Banded);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    auto* hint = new QLabel(QStringLiteral("To change the values quickly, click and hold your mouse on the arrow "
                                           "buttons or use the up and down arrows on your keyboard."),
                            MyFrame1);
    hint->setWordWrap(true);

    const QIcon up = style()->standardIcon(QStyle::SP_ArrowUp);
    const QIcon down = style()->standardIcon(QStyle::SP_ArrowDown);
    // Each side gets Hours and Minutes readouts spanning two rows, with its up button on the first
    // row and its down button on the second; buttons_ is indexed by Step so the loop below wires
    // all four alike.
    auto makePanel = [&](QGroupBox*& frame, QLabel*& hours, QLabel*& minutes, Step upStep, Step downStep) {
        frame = new QGroupBox(MyFrame1);
        PaintPanel(frame);
        auto* g = new QGridLayout(frame);
        g->addWidget(new QLabel(QStringLiteral("Hours"), frame), 0, 0, Qt::AlignHCenter);
        g->addWidget(new QLabel(QStringLiteral("Minutes"), frame), 0, 1, Qt::AlignHCenter);
        hours = new QLabel(frame);
        minutes = new QLabel(frame);
        for (QLabel* l : {hours, minutes}) {
            l->setAlignment(Qt::AlignCenter);
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            l->setMinimumWidth(40);
        }
        g->addWidget(hours, 1, 0, 2, 1);
        g->addWidget(minutes, 1, 1, 2, 1);
        buttons_[upStep] = new QPushButton(up, QString(), frame);
        buttons_[downStep] = new QPushButton(down, QString(), frame);
        g->addWidget(buttons_[upStep], 1, 2);
        g->addWidget(buttons_[downStep], 2, 2);
    };
    makePanel(frameCG1, lblCG1Hours, lblCG1Minutes, CG1Up, CG1Down);
    makePanel(frameCG2, lblCG2Hours, lblCG2Minutes, CG2Up, CG2Down);
    buttons_[CG1Up]->setObjectName(QStringLiteral("cmdCG1Up"));
    buttons_[CG1Down]->setObjectName(QStringLiteral("cmdCG1Down"));
    buttons_[CG2Up]->setObjectName(QStringLiteral("cmdCG2Up"));
    buttons_[CG2Down]->setObjectName(QStringLiteral("cmdCG2Down"));

    cmdOK = new QPushButton(QStringLiteral("OK"), MyFrame1);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* sides = new QHBoxLayout;
    sides->addWidget(frameCG1);
    sides->addWidget(frameCG2);
    QVBoxLayout* inner = MyFrame1->Body();
    // The body packs its rows tight; this dialog keeps the usual spacing.
    inner->setSpacing(style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing));
    inner->addWidget(hint);
    inner->addLayout(sides);
    inner->addWidget(cmdOK, 0, Qt::AlignRight);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MyFrame1);

    // Each button steps once on clicked and drives its own hold timer through pressed and
    // released.
    for (int i = 0; i < 4; ++i) {
        const Step s = Step(i);
        holdTimers_[i] = new QTimer(this);
        holdTimers_[i]->setInterval(TickMs);
        connect(holdTimers_[i], &QTimer::timeout, this, [this, s] { HoldTick(s); });
        // clicked comes on release, so a press that ends over the button adds one more step after
        // any steps the hold produced.
        connect(buttons_[i], &QPushButton::clicked, this, [this, s] { PerformStep(s); });
        connect(buttons_[i], &QPushButton::pressed, this, [this, s] { StepPressed(s); });
        connect(buttons_[i], &QPushButton::released, this, [this, s] { StepReleased(s); });
    }
    tmrCheckArrows = new QTimer(this);
    tmrCheckArrows->setInterval(TickMs);
    connect(tmrCheckArrows, &QTimer::timeout, this, &frmSetCGHours::CheckArrowsTick);

    ApplyFormBackColors(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());

    // The last row's names caption the two panels; an empty table leaves them.
    if (const auto pair = LastCaregiverPair()) {
        // Titles take '&' as a mnemonic mark; a name shows as typed.
        frameCG1->setTitle(CaptionFromStored(ShownLine(pair->cg1Name)));
        frameCG2->setTitle(CaptionFromStored(ShownLine(pair->cg2Name)));
    }
    // Side by side, the two panels together grow no wider than one caption may.
    for (QGroupBox* frame : {frameCG1, frameCG2}) frame->setMaximumWidth(StoredTextWidthLimit() / 2);

    // The starting split; a day without a row (or anything that is no split) starts even.
    bool ok = false;
    // The caller puts the current split here; clearing it after reading keeps a stale value from
    // being taken for this dialog's answer.
    const int v = FormMessage.trimmed().toInt(&ok);
    // Example: " 40" gives caregiver 1 40 and caregiver 2 56; "97", "-1" or any non-number starts
    // both at 48.
    if (ok && v >= 0 && v <= DayQuarters) {
        cg1Share_ = v;
        cg2Share_ = DayQuarters - v;
    } else {
        cg1Share_ = cg2Share_ = DayQuarters / 2;
    }
    FormMessage.clear();
    ShowShares();

    // Arrow keys are watched wherever the focus is, so they never move the focus.
    installEventFilter(this);
    // Only widgets that exist at this point are watched; arrow key events sent to them are
    // consumed, so those keys never move the focus or press a button.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    tmrCheckArrows->start();
}

QString frmSetCGHours::HoursText(int cg) const
{
    return (cg == 1 ? lblCG1Hours : lblCG2Hours)->text();
}

QString frmSetCGHours::MinutesText(int cg) const
{
    return (cg == 1 ? lblCG1Minutes : lblCG2Minutes)->text();
}

void frmSetCGHours::ShowShares()
{
    // Example: 38 quarter hours shows 38 / 4 = 9 hours and 2 * 15 = 30 minutes.
    lblCG1Hours->setText(QString::number(cg1Share_ / 4));
    lblCG1Minutes->setText(QString::number(cg1Share_ % 4 * 15));
    lblCG2Hours->setText(QString::number(cg2Share_ / 4));
    lblCG2Minutes->setText(QString::number(cg2Share_ % 4 * 15));
}

void frmSetCGHours::Beep()
{
    QApplication::beep();
    emit Beeped();
}

void frmSetCGHours::PerformStep(Step s)
{
    int& mine = (s == CG1Up || s == CG1Down) ? cg1Share_ : cg2Share_;
    // The other share is picked by address, so every step keeps the pair summing to 96.
    int& other = (&mine == &cg1Share_) ? cg2Share_ : cg1Share_;
    const bool upward = (s == CG1Up || s == CG2Up);
    // Going up at 96 or down at 0 the step is refused with a beep and both shares stay as they
    // are.
    if (upward ? mine >= DayQuarters : mine <= 0) {
        Beep();
    } else {
        mine += upward ? 1 : -1;
        other -= upward ? 1 : -1;
    }
    ShowShares();
}

void frmSetCGHours::HoldTick(Step s)
{
    // The first three ticks after a press only count, so a short hold adds nothing; from the
    // fourth tick on, each tick steps. The counter is shared by all four timers and reset on any
    // release.
    if (holdTicks_ > 2)
        PerformStep(s);
    else
        ++holdTicks_;
}

void frmSetCGHours::StepPressed(Step s)
{
    holdTimers_[s]->start();
}

void frmSetCGHours::StepReleased(Step s)
{
    holdTimers_[s]->stop();
    holdTicks_ = 0;
}

void frmSetCGHours::CheckArrowsTick()
{
    // The arrow keys always move caregiver 1's share; with both held, the two steps cancel out
    // except at a bound, where one of them beeps.
    if (upHeld_) PerformStep(CG1Up);
    if (downHeld_) PerformStep(CG1Down);
}

bool frmSetCGHours::TrackArrowKey(QEvent* event)
{
    // Only called for KeyPress and KeyRelease events, so the cast holds.
    auto* ke = static_cast<QKeyEvent*>(event);
    if (ke->key() != Qt::Key_Up && ke->key() != Qt::Key_Down) return false;
    // Auto-repeat sends press/release pairs while the key stays down: ignore them.
    if (!ke->isAutoRepeat()) {
        const bool down = event->type() == QEvent::KeyPress;
        (ke->key() == Qt::Key_Up ? upHeld_ : downHeld_) = down;
    }
    // Both arrow keys are consumed, auto-repeat events included, so they never reach the focused
    // widget.
    return true;
}

bool frmSetCGHours::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (TrackArrowKey(event)) return true;
        break;
    case QEvent::WindowDeactivate:
        // A key released while another window has the focus would otherwise stick.
        if (watched == this) upHeld_ = downHeld_ = false;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void frmSetCGHours::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QScreen* scr = screen()) {
        const QRect a = scr->availableGeometry();
        const QRect f = frameGeometry();
        // Example: an available area of 1920 x 1040 at the origin with a 400 x 300 frame moves the
        // dialog to 760, 370.
        move(a.left() + (a.width() - f.width()) / 2, a.top() + (a.height() - f.height()) / 2);
    }
}

void frmSetCGHours::done(int r)
{
    // The timers stop first so no tick can change the split after it has been handed back.
    tmrCheckArrows->stop();
    for (QTimer* t : holdTimers_) t->stop();
    holdTicks_ = 0;
    upHeld_ = downHeld_ = false;
    // OK and the close box alike hand back the split shown.
    FormMessage = QLatin1Char(' ') + QString::number(cg1Share_);
    QDialog::done(r);
}

void SetSplitHoursRunner(SplitHoursRunner runner)
{
    Runner() = std::move(runner);
}

int AskSplitHours()
{
    // Construction reads and clears FormMessage, so the caller must put the starting split there
    // before this call.
    frmSetCGHours dlg(Calendar().window);
    // A set runner replaces the modal loop and must close the dialog itself; if it never does,
    // done is not called, FormMessage stays empty and the result is -1.
    if (Runner())
        Runner()(dlg);
    else
        RunModal(dlg);
    bool ok = false;
    const int v = FormMessage.trimmed().toInt(&ok);
    // After a normal close FormMessage holds cg1Share_, which is always within 0 to 96.
    return (ok && v >= 0 && v <= DayQuarters) ? v : -1;
}

} // namespace kv

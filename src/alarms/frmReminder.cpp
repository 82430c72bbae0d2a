/*
 * Builds the reminder dialog for one due alarm: a drawn picture beside a scrolling message, a
 * snooze combo filled from SnoozeChoices, and Dismiss and Snooze buttons. Each button writes its
 * answer into the shared FormMessage ("-1" or the chosen seconds) and accepts. done() fills in the
 * first snooze choice when no button ran, then releases the timer pause the constructor started.
 * Escape and the window manager's close are swallowed, so only the buttons, or a done() from
 * outside, end it; the two pictures are painted at run time on a 48-pixel transparent square.
 */
#include "alarms/frmReminder.h"

#include "calendar/Calendar.h"
#include "core/ToolTips.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "widgets/FramePanel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace kv {

namespace {

// Side of both pictures in pixels; every drawing coordinate below assumes this 48 by 48 square.
constexpr int PictureSize = 48;

// Transparent, so the shapes painted on it sit on the dialog's own background.
QPixmap BlankPicture()
{
    QPixmap p(PictureSize, PictureSize);
    p.fill(Qt::transparent);
    return p;
}

} // namespace

// Seconds per choice, e.g. "15 Minutes" is 15 × 60 = 900. The first entry (60 seconds) is also the
// fallback answer in done() and in frmMain::ShowAlarmDialog, so reordering the list changes that
// default.
QList<QPair<QString, int>> frmReminder::SnoozeChoices()
{
    return {{QStringLiteral("1 Minute"), 60},       {QStringLiteral("2 Minutes"), 120},
            {QStringLiteral("3 Minutes"), 180},     {QStringLiteral("5 Minutes"), 300},
            {QStringLiteral("10 Minutes"), 600},    {QStringLiteral("15 Minutes"), 900},
            {QStringLiteral("30 Minutes"), 1800},   {QStringLiteral("1 Hour"), 3600},
            {QStringLiteral("2 Hours"), 7200},      {QStringLiteral("4 Hours"), 14400},
            {QStringLiteral("8 Hours"), 28800},     {QStringLiteral("1 Day"), 86400},
            {QStringLiteral("2 Days"), 172800},     {QStringLiteral("3 Days"), 259200},
            {QStringLiteral("1 Week"), 604800}};
}

// An alarm clock: a round face with two bells and hands.
QPixmap frmReminder::AlarmPicture()
{
    QPixmap pix = BlankPicture();
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor red(200, 30, 30);
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    // The bells are painted before the white face at (7, 8, 34, 34), which covers their lower
    // parts from y = 8 to 17.
    p.drawEllipse(QRectF(4, 3, 14, 14));
    p.drawEllipse(QRectF(30, 3, 14, 14));
    p.setPen(QPen(red, 3));
    p.drawLine(QPointF(12, 40), QPointF(8, 46));
    p.drawLine(QPointF(36, 40), QPointF(40, 46));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(7, 8, 34, 34));
    p.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap));
    // Both hands start at the face's centre (24, 25), which is 7 + 34/2 and 8 + 34/2.
    p.drawLine(QPointF(24, 25), QPointF(24, 14));
    p.drawLine(QPointF(24, 25), QPointF(32, 29));
    return pix;
}

// A calendar page with a red band and a few lines.
QPixmap frmReminder::ReminderPicture()
{
    QPixmap pix = BlankPicture();
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(6, 6, 36, 38), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    // The band sits one pixel inside the page's border so the grey outline stays visible around
    // it.
    p.drawRect(QRectF(7, 7, 34, 9));
    p.setBrush(QColor(40, 40, 40));
    // The two rings straddle the page's top edge at y = 6.
    p.drawEllipse(QRectF(13, 3, 5, 7));
    p.drawEllipse(QRectF(30, 3, 5, 7));
    p.setPen(QPen(QColor(0, 0, 128), 2));
    // Three lines, at y = 23, 30 and 37.
    for (int y = 23; y <= 37; y += 7) p.drawLine(QPointF(12, y), QPointF(36, y));
    return pix;
}

frmReminder::frmReminder(const QString& message, const QString& timeText, const QString& title, QWidget* parent)
    : QDialog(parent), timeText_(timeText)
{
    setObjectName(QStringLiteral("frmReminder"));
    setWindowTitle(QStringLiteral("Kestrava 2"));
    // On top of every window, and no close box: only its buttons close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);

    MyFrame1 = new FramePanel(title, this, FramePanel::Banded);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    frameDescription = new FramePanel(QString(), MyFrame1);
    frameDescription->setObjectName(QStringLiteral("frameDescription"));
    // A long message scrolls inside its panel: the buttons, the only way out of
    // the reminder, always stay on the screen.
    scrMessage = new QScrollArea(frameDescription);
    scrMessage->setObjectName(QStringLiteral("scrMessage"));
    scrMessage->setFrameShape(QFrame::NoFrame);
    scrMessage->setWidgetResizable(true);
    scrMessage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblMessage = new QLabel;
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    // Plain text: any markup in a stored message shows literally.
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setWordWrap(true);
    lblMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont f = lblMessage->font();
    f.setPointSizeF(f.pointSizeF() * 1.2);
    f.setBold(true);
    lblMessage->setFont(f);
    scrMessage->setWidget(lblMessage);
    // The panel's colour shows through (setWidget makes the label paint its own).
    lblMessage->setAutoFillBackground(false);
    scrMessage->viewport()->setAutoFillBackground(false);
    auto* descLayout = new QVBoxLayout(frameDescription);
    descLayout->addWidget(scrMessage);

    imgShown = new QLabel(MyFrame1);
    imgShown->setObjectName(QStringLiteral("imgShown"));

    auto* lblSnooze = new QLabel(QStringLiteral("Click \"Snooze\" to be reminded again in:"), MyFrame1);
    cboSnooze = new QComboBox(MyFrame1);
    cboSnooze->setObjectName(QStringLiteral("cboSnooze"));
    for (const auto& c : SnoozeChoices()) cboSnooze->addItem(c.first, c.second);

    cmdDismiss = new QPushButton(QStringLiteral("Dismiss"), MyFrame1);
    cmdDismiss->setObjectName(QStringLiteral("cmdDismiss"));
    cmdDismiss->setToolTip(QStringLiteral("Dismiss this alarm"));
    cmdSnooze = new QPushButton(QStringLiteral("Snooze"), MyFrame1);
    cmdSnooze->setObjectName(QStringLiteral("cmdSnooze"));
    cmdSnooze->setToolTip(QStringLiteral("Snooze for selected time"));
    // Neither button becomes the default by taking focus, so a stray Return or Enter does not
    // answer the reminder.
    cmdDismiss->setAutoDefault(false);
    cmdSnooze->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(imgShown, 0, Qt::AlignTop);
    top->addWidget(frameDescription, 1);
    auto* snoozeRow = new QHBoxLayout;
    snoozeRow->addWidget(cboSnooze, 1);
    snoozeRow->addWidget(cmdSnooze);
    auto* dismissRow = new QHBoxLayout;
    dismissRow->addStretch(1);
    dismissRow->addWidget(cmdDismiss);
    QVBoxLayout* body = MyFrame1->Body();
    body->setSpacing(6);
    body->addLayout(top);
    body->addWidget(lblSnooze);
    body->addLayout(snoozeRow);
    body->addLayout(dismissRow);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MyFrame1);
    // The dialog takes its layout's size and cannot be resized; the fixed size SizeMessage gives
    // the scroll area decides its height.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdDismiss, &QPushButton::clicked, this, &frmReminder::cmdDismiss_Click);
    connect(cmdSnooze, &QPushButton::clicked, this, &frmReminder::cmdSnooze_Click);

    // 1. Opening.
    ApplyFormBackColors(this);
    if (!ShowToolTips) BlankButtonToolTips(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    frameDescription->SetBodyColour(FramePanel::DefaultBodyColour());
    // Paired with the Release in done(), which every way of ending the dialog passes through.
    timerPause_.Start();
    if (QWidget* mainWindow = Calendar().window) setWindowIcon(mainWindow->windowIcon());
    // Snooze pressed without a choice means the first entry, 60 seconds.
    cboSnooze->setCurrentIndex(0);
    PlayWav(ProgramFile(QStringLiteral("alarm.wav")));

    // 2. What it shows.
    // A label lays out all it holds: a long message shows its start.
    lblMessage->setText(message == QLatin1String("-") ? QString() : ShownStart(message));
    // Runs after setText, since the sizes come from the text just set.
    SizeMessage();
    // Only this exact title gets the alarm clock; every other title gets the calendar page.
    alarmPicture_ = title == QLatin1String("Kestrava Alarm");
    imgShown->setPixmap(alarmPicture_ ? AlarmPicture() : ReminderPicture());

    adjustSize();
    const QSize screen = services().screen->size();
    // Centred on the screen, clamped at 0 so an oversized dialog keeps its top-left corner
    // visible: a 400-pixel-wide dialog on a 1920-pixel screen gets x = 760.
    move(qMax(0, (screen.width() - width()) / 2), qMax(0, (screen.height() - height()) / 2));
    // Focus on Snooze, so Space answers with the selected snooze time.
    cmdSnooze->setFocus();
}

void frmReminder::SizeMessage()
{
    // As wide as the text needs, within bounds; as high as the wrapped text, up to
    // a limit beyond which it scrolls.
    const int minWidth = TwipsToPixels(3600);
    const int maxWidth = TwipsToPixels(6000);
    const int maxHeight = TwipsToPixels(3600);
    // E.g. a short message whose hint is narrower than minWidth still gets minWidth; a long one is
    // capped at maxWidth and wraps.
    const int width = qBound(minWidth, lblMessage->sizeHint().width(), maxWidth);
    // With word wrap on, heightForWidth gives the wrapped height; it returns a negative value when
    // the label has no such height, hence the fallback.
    int height = lblMessage->heightForWidth(width);
    if (height < 0) height = lblMessage->sizeHint().height();
    int scrollBar = 0;
    if (height > maxHeight) {
        height = maxHeight;
        // The scroll bar's width is added so the text keeps its full wrap width beside it.
        scrollBar = scrMessage->verticalScrollBar()->sizeHint().width();
    }
    // At least one line high, so an empty message still leaves a line of space.
    scrMessage->setFixedSize(width + scrollBar, qMax(height, lblMessage->fontMetrics().height()));
}

void frmReminder::cmdDismiss_Click()
{
    // "-1" is the dismiss answer the caller reads back from FormMessage.
    FormMessage = QStringLiteral("-1");
    answered_ = true;
    accept();
}

void frmReminder::cmdSnooze_Click()
{
    // The item data holds the seconds set in the constructor, e.g. 300 for "5 Minutes".
    FormMessage = QString::number(cboSnooze->currentData().toInt());
    answered_ = true;
    accept();
}

void frmReminder::done(int result)
{
    // Ended without a button: snooze by the first choice, never by nothing.
    if (!answered_) {
        // The first snooze choice, 60 seconds, so the caller always finds an answer.
        FormMessage = QString::number(SnoozeChoices().first().second);
        answered_ = true;
    }
    // The pause is released here on every path, buttons or not.
    timerPause_.Release();
    QDialog::done(result);
}

void frmReminder::keyPressEvent(QKeyEvent* e)
{
    // Escape does not close it.
    if (e->key() == Qt::Key_Escape) {
        // Accepted and not passed on, so QDialog's own Escape handling never rejects the dialog.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmReminder::closeEvent(QCloseEvent* e)
{
    // The window manager's close: the reminder stays until it is answered.
    e->ignore();
}

} // namespace kv

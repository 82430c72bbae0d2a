/*
 * Shows a shaped splash window. Its artwork is drawn in code, a label and a progress bar sit on it
 * at twip-based positions, and the window is cut to the artwork's non-key pixels and centred on
 * the primary screen. Callers drive the bar with Step and SetCaption while loading. Step raises
 * the bar's maximum whenever it is full, so more than forty steps keep it moving.
 */
#include "core/frmSplash.h"

#include "core/helpers.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>

namespace kv {

QPixmap frmSplash::Artwork()
{
    // The size is set in twips. At 96 DPI, 5895 by 3120 twips becomes 393 by 208 pixels.
    const QSize size(TwipsToPixels(5895), TwipsToPixels(3120));
    QPixmap pm(size);
    // The canvas starts as pure RGB 255,0,255. Whatever the rounded shape does not cover keeps
    // that colour and is masked away below.
    pm.fill(QColor(255, 0, 255)); // the key colour
    QPainter p(&pm);
    // With blending, edge pixels would be mixes of the key and the fill. They would not match the
    // key, would stay in the mask and show as a fringe.
    p.setRenderHint(QPainter::Antialiasing, false); // keep the key colour exact at the edge
    QPainterPath shape;
    // The 2-pixel inset on each side leaves room for the 3-pixel outline pen inside the canvas.
    shape.addRoundedRect(QRectF(2, 2, size.width() - 4, size.height() - 4), 28, 28);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(236, 242, 252));
    g.setColorAt(1, QColor(184, 204, 236));
    p.fillPath(shape, g);
    p.setPen(QPen(QColor(52, 106, 196), 3));
    p.drawPath(shape);
    QFont title(QStringLiteral("DejaVu Sans"));
    // Text sizes follow the height. At 208 pixels the title is 41 pixels tall and the subtitle,
    // below, is 14.
    title.setPixelSize(size.height() / 5);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(40, 70, 140));
    // The title box starts at an eighth of the height and spans a third: at 208 pixels, from 26 to
    // 95. The subtitle starts at 208*11/24 = 95, just below it.
    p.drawText(QRect(0, size.height() / 8, size.width(), size.height() / 3), Qt::AlignCenter,
               QStringLiteral("Kestrava 2"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(size.height() / 14);
    p.setFont(sub);
    p.drawText(QRect(0, size.height() * 11 / 24, size.width(), size.height() / 8), Qt::AlignCenter,
               QStringLiteral("Shared parenting records"));
    return pm;
}

frmSplash::frmSplash(bool smallFonts, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Kestrava 2"));
    const QPixmap art = Artwork();
    setFixedSize(art.size());

    auto* picture = new QLabel(this);
    picture->setPixmap(art);
    picture->setGeometry(0, 0, art.width(), art.height());

    label1_ = new QLabel(this);
    label1_->setTextFormat(Qt::PlainText);
    label1_->setText(QStringLiteral("Loading, please wait"));
    label1_->setAttribute(Qt::WA_TranslucentBackground);
    // The label sits across the lower part of the artwork, above the bar's small-fonts position.
    label1_->setGeometry(TwipsToPixels(240), TwipsToPixels(2160), TwipsToPixels(5532), TwipsToPixels(372));
    label1_->setAlignment(Qt::AlignCenter);

    bar_ = new QProgressBar(this);
    // Forty steps is only the starting range; Step extends it as needed.
    bar_->setRange(0, 40);
    bar_->setValue(0);
    bar_->setTextVisible(true);
    bar_->setAlignment(Qt::AlignCenter);
    bar_->setFormat(QStringLiteral("Initializing..."));
    bar_->setStyleSheet(QStringLiteral(
        "QProgressBar { background: rgb(224,224,224); border: 1px solid rgb(160,160,160);"
        " color: white; font: bold 9pt 'Tahoma', 'DejaVu Sans'; }"
        "QProgressBar::chunk { background: rgb(52,106,196); }"));
    bar_->setGeometry(TwipsToPixels(480), TwipsToPixels(2580), TwipsToPixels(4920), TwipsToPixels(300));
    // Without small fonts the label is left-aligned and the bar moves up to 1740 twips and narrows
    // to 4260 twips.
    if (!smallFonts) {
        label1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        bar_->setGeometry(TwipsToPixels(240), TwipsToPixels(1740), TwipsToPixels(4260), TwipsToPixels(300));
    }

    // Cut the window to the picture: every pixel of the key colour is left out.
    const QColor key = art.toImage().pixelColor(0, 0);
    // Pixel (0,0) lies outside the rounded shape, so it holds the key colour. MaskInColor leaves
    // out the pixels that match it.
    setMask(art.createMaskFromColor(key, Qt::MaskInColor));

    // The window is centred on the primary screen's available area and is not moved when there is
    // no screen.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void frmSplash::Step()
{
    // When full, the bar grows by ten before advancing. At 40 of 40 the maximum becomes 50 and the
    // value 41.
    if (bar_->value() >= bar_->maximum()) bar_->setMaximum(bar_->maximum() + 10);
    bar_->setValue(bar_->value() + 1);
}

void frmSplash::SetCaption(const QString& caption)
{
    bar_->setFormat(caption);
    // repaint draws at once instead of queuing an update, so the new text shows even while loading
    // keeps the event loop busy.
    bar_->repaint();
}

QString frmSplash::Caption() const
{
    return bar_->format();
}

int frmSplash::Value() const
{
    return bar_->value();
}

} // namespace kv

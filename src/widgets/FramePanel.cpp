#include "widgets/FramePanel.h"

#include <QPainter>
#include <QPainterPath>

namespace kv {

FramePanel::FramePanel(const QString& caption, QWidget* parent) : QFrame(parent), caption_(caption)
{
    body_ = palette().color(QPalette::Window);
}

void FramePanel::SetCaption(const QString& caption)
{
    if (caption == caption_) return;
    caption_ = caption;
    update();
}

void FramePanel::SetBodyColour(const QColor& c)
{
    body_ = c;
    update();
}

void FramePanel::TakeBodyColour(QWidget* child) const
{
    if (!child) return;
    QPalette pal = child->palette();
    pal.setColor(QPalette::Window, body_);
    pal.setColor(QPalette::Button, body_);
    child->setPalette(pal);
    child->setAutoFillBackground(true);
}

void FramePanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(r, 8, 8);
    p.fillPath(shape, body_);
    p.setPen(palette().color(QPalette::Mid));
    p.drawPath(shape);
    if (!caption_.isEmpty()) {
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(palette().color(QPalette::WindowText));
        // Drawn as plain text: captions can carry stored names and dates.
        const QRectF band(8, 3, width() - 16, height() - 6);
        p.drawText(band, Qt::AlignLeft | Qt::AlignTop, caption_);
    }
}

} // namespace kv

/*
 * Stacks a caption label over a body layout in an outer layout with no margins or spacing, and
 * paints the panel itself. It draws a rounded body fill, the top band in the header colour down to
 * the caption's bottom edge, and a darker outline. The caption's fixed vertical policy keeps the
 * band at its own height while the body takes the rest. setBodyColour also recolours the non-push
 * buttons already inside the panel.
 */
#include "widgets/RoundPanel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kv {
namespace {
const QColor HeaderColour(52, 106, 196);
constexpr int Radius = 8;
} // namespace

RoundPanel::RoundPanel(const QString& caption, QWidget* parent)
    : QFrame(parent), caption_(new QLabel(caption, this)), bodyLayout_(new QVBoxLayout), body_(DefaultBodyColour())
{
    setObjectName(QStringLiteral("MyFrame1"));
    caption_->setObjectName(QStringLiteral("panelCaption"));
    caption_->setTextFormat(Qt::PlainText);
    caption_->setWordWrap(true);
    QFont f = caption_->font();
    f.setBold(true);
    caption_->setFont(f);
    QPalette pal = caption_->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    caption_->setPalette(pal);
    // The side margins equal the corner radius, so the caption text clears the rounded corners.
    caption_->setContentsMargins(Radius, 4, Radius, 4);
    // The band keeps its own height; the body takes the rest, even when its controls
    // are placed by hand rather than in the body's layout.
    QSizePolicy sp = caption_->sizePolicy();
    sp.setVerticalPolicy(QSizePolicy::Fixed);
    caption_->setSizePolicy(sp);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(caption_);
    bodyLayout_->setContentsMargins(10, 8, 10, 10);
    outer->addLayout(bodyLayout_, 1);
}

QString RoundPanel::caption() const
{
    return caption_->text();
}

void RoundPanel::setCaption(const QString& caption)
{
    caption_->setText(caption);
}

void RoundPanel::setHeaderHeight(int px)
{
    caption_->setMinimumHeight(px);
}

void RoundPanel::setBodyColour(const QColor& c)
{
    body_ = c;
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
        // Push buttons keep their own look. Only the other buttons present at this moment take the
        // body colour as an auto-filled background.
        if (b->inherits("QPushButton")) continue;
        QPalette pal = b->palette();
        pal.setColor(QPalette::Window, c);
        b->setPalette(pal);
        b->setAutoFillBackground(true);
    }
    update();
}

void RoundPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the antialiased outline inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath whole;
    whole.addRoundedRect(r, Radius, Radius);
    p.fillPath(whole, body_);
    const qreal band = caption_->geometry().bottom() + 1;
    p.save();
    p.setClipRect(QRectF(r.left(), r.top(), r.width(), band));
    p.fillPath(whole, HeaderColour);
    p.restore();
    p.setPen(HeaderColour.darker(130));
    p.drawPath(whole);
}

} // namespace kv

/*
 * Paints a rounded panel in its body colour, with a caption either on a coloured band above a body
 * layout (Banded) or drawn in bold on the body itself (Placed). Only the banded style builds the
 * caption label and layouts, so captionLabel_ and bodyLayout_ stay null on a placed panel, and the
 * code checks captionLabel_ before it uses it. SetBodyColour reaches only the check boxes and
 * option buttons that exist when it is called; children added later need TakeBodyColour.
 */
#include "widgets/FramePanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv {
namespace {
const QColor BandColour(52, 106, 196);
constexpr int Radius = 8;
} // namespace

FramePanel::FramePanel(const QString& caption, QWidget* parent, Style style)
    : QFrame(parent), caption_(caption), body_(palette().color(QPalette::Window))
{
    // A placed panel stops here with no label or layouts, and paintEvent draws its caption
    // instead.
    if (style != Banded) return;

    captionLabel_ = new QLabel(caption, this);
    captionLabel_->setObjectName(QStringLiteral("panelCaption"));
    // Plain text, so a caption holding stored text is never read as markup.
    captionLabel_->setTextFormat(Qt::PlainText);
    captionLabel_->setWordWrap(true);
    QFont f = captionLabel_->font();
    f.setBold(true);
    captionLabel_->setFont(f);
    QPalette pal = captionLabel_->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    captionLabel_->setPalette(pal);
    // Side margins equal to the corner radius keep the text clear of the rounded corners.
    captionLabel_->setContentsMargins(Radius, 4, Radius, 4);
    // The band keeps its own height; the body takes the rest, even when its controls
    // are placed by hand rather than in the body's layout.
    QSizePolicy sp = captionLabel_->sizePolicy();
    sp.setVerticalPolicy(QSizePolicy::Fixed);
    captionLabel_->setSizePolicy(sp);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(captionLabel_);
    bodyLayout_ = new QVBoxLayout;
    bodyLayout_->setContentsMargins(10, 8, 10, 10);
    // A stretch of 1 gives the body every pixel of height below the band.
    outer->addLayout(bodyLayout_, 1);
}

void FramePanel::SetCaption(const QString& caption)
{
    // An unchanged caption causes no repaint.
    if (caption == caption_) return;
    caption_ = caption;
    if (captionLabel_) captionLabel_->setText(caption);
    update();
}

void FramePanel::SetCaptionHeight(int px)
{
    if (captionLabel_) captionLabel_->setMinimumHeight(px);
}

void FramePanel::SetBodyColour(const QColor& c)
{
    body_ = c;
    // Buttons fill their background with the button colour, so the window colour alone
    // leaves a grey bar behind each box.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) TakeBodyColour(w);
    update();
}

void FramePanel::TakeBodyColour(QWidget* child) const
{
    if (!child) return;
    QPalette pal = child->palette();
    pal.setColor(QPalette::Window, body_);
    pal.setColor(QPalette::Button, body_);
    child->setPalette(pal);
    // Without auto-fill the child paints no background, so its palette colour would not show.
    child->setAutoFillBackground(true);
}

QRect FramePanel::PlacedCaptionRect() const
{
    // Inset by the radius at each side and 3 px at top and bottom: on a 200 by 40 panel this is x
    // 8, y 3, 184 wide, 34 high.
    return QRect(Radius, 3, width() - 2 * Radius, height() - 6);
}

QFont FramePanel::PlacedCaptionFont() const
{
    QFont f = font();
    f.setBold(true);
    return f;
}

void FramePanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The half-pixel inset keeps the antialiased outline inside the widget rather than cut off at
    // its edges.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(r, Radius, Radius);
    p.fillPath(shape, body_);

    if (captionLabel_) {
        // bottom() is the label's last pixel row, so adding 1 makes the band cover it.
        const qreal band = captionLabel_->geometry().bottom() + 1;
        p.save();
        // Clipping the rounded shape to the band gives the band rounded top corners and a straight
        // lower edge.
        p.setClipRect(QRectF(r.left(), r.top(), r.width(), band));
        p.fillPath(shape, BandColour);
        p.restore();
        // Set after restore, so the outline is drawn around the whole panel, not just the band.
        p.setPen(BandColour.darker(130));
        p.drawPath(shape);
        return;
    }

    p.setPen(palette().color(QPalette::Mid));
    p.drawPath(shape);
    if (!caption_.isEmpty()) {
        p.setFont(PlacedCaptionFont());
        p.setPen(palette().color(QPalette::WindowText));
        // Drawn as plain text: captions can carry stored names and dates.
        p.drawText(PlacedCaptionRect(), Qt::AlignLeft | Qt::AlignTop, caption_);
    }
}

} // namespace kv

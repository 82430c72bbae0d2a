/*
 * Shows plain text styled as a link and emits clicked on a left-button release that ends inside
 * the label; a release dragged outside it is not a click.
 */
#include "widgets/LinkLabel.h"

#include <QMouseEvent>

namespace kv {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    setPalette(pal);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
    QLabel::mouseReleaseEvent(e);
}

} // namespace kv

/*
 * Paints four 16-by-16 icons on transparent pixmaps the first time SmallIcons is called, and
 * returns the same list on every later call. The list's order is the index order that Draw takes.
 */
#include "widgets/SmallIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kv {
namespace {

// Any other index yields a blank, transparent icon.
QIcon Draw(int which)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (which) {
    case 0: { // completion mark
        p.setPen(QPen(QColor(0, 140, 0), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(3, 8.5);
        tick.lineTo(6.5, 12);
        tick.lineTo(13, 4);
        p.drawPath(tick);
        break;
    }
    case 1: { // notes mark
        p.setPen(QColor(120, 100, 40));
        p.setBrush(QColor(255, 244, 170));
        p.drawRect(QRectF(3.5, 2.5, 9, 11));
        p.setPen(QColor(120, 100, 40));
        for (int y = 5; y <= 11; y += 2) p.drawLine(QPointF(5, y + 0.5), QPointF(11, y + 0.5));
        break;
    }
    case 2:   // descending
    case 3: { // ascending
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 90, 90));
        QPainterPath arrow;
        if (which == 3) {
            arrow.moveTo(8, 4);
            arrow.lineTo(13, 11);
            arrow.lineTo(3, 11);
        } else {
            arrow.moveTo(3, 5);
            arrow.lineTo(13, 5);
            arrow.lineTo(8, 12);
        }
        arrow.closeSubpath();
        p.drawPath(arrow);
        break;
    }
    default:
        break;
    }
    // The painter must end before the pixmap is copied into the icon.
    p.end();
    return QIcon(pm);
}

} // namespace

const QList<QIcon>& SmallIcons()
{
    // The function-local static is built on first use. That first call must come after the
    // QGuiApplication exists, because pixmaps need one.
    static const QList<QIcon> icons = {Draw(0), Draw(1), Draw(2), Draw(3)};
    return icons;
}

} // namespace kv

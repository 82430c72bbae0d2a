#include "records/ScreenHelpers.h"

#include "core/helpers.h"
#include "widgets/Grid.h"

#include <QApplication>

namespace kv {

QFont RecordCellFont(bool struckThrough)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(10);
    f.setBold(false);
    f.setStrikeOut(struckThrough);
    return f;
}

int RecordRowHeight()
{
    return IsSmallFonts() ? 20 : 25;
}

void StripeRecordRows(Grid* g)
{
    const QColor odd = g->palette().color(QPalette::Base);
    const QColor even = g->palette().color(QPalette::AlternateBase);
    for (int r = 0; r < g->rowCount(); ++r) g->SetRowColours(r, (r % 2 == 0) ? odd : even);
}

int SortArrowIcon(bool ascending)
{
    return ascending ? 3 : 2;
}

void WithBusyPointer(const std::function<void()>& step)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    step();
    QApplication::restoreOverrideCursor();
}

} // namespace kv

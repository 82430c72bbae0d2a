/*
 * Small helpers the record screens share for their grids, their saved settings and reading stored
 * dates. Each function stands alone, and none keeps state between calls.
 */
#include "records/ScreenHelpers.h"

#include "core/db.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "widgets/Grid.h"

#include <QApplication>
#include <QHeaderView>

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
    g->setAlternatingRowColors(true);
}

void UseRecordCellFont(Grid* g)
{
    const QFont cell = RecordCellFont();
    // The header takes a copy of the grid's current font before the cell font replaces it. The
    // early return stops a second call from handing the cell font on to the headers.
    if (g->font() == cell) return;
    g->horizontalHeader()->setFont(g->font());
    g->setFont(cell);
}

int SortArrowIcon(bool ascending)
{
    return ascending ? 3 : 2;
}

void KeepSetting(const QString& key, const QString& value)
{
    if (HasSetting(key) && GetSetting(key) == value) return;
    SaveSetting(key, value);
}

QDate StoredDate(const QVariant& v)
{
    const QString s = v.toString();
    // Only ASCII digits pass, because isDigit also accepts digits from other scripts, and their
    // code minus '0' would not give 0 to 9.
    auto digit = [&s](int i) { return s.at(i).isDigit() && s.at(i).unicode() < 128; };
    if (s.size() == 10 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-') && digit(0) && digit(1) &&
        digit(2) && digit(3) && digit(5) && digit(6) && digit(8) && digit(9)) {
        auto num = [&s](int from, int n) {
            int x = 0;
            for (int i = from; i < from + n; ++i) x = x * 10 + (s.at(i).unicode() - '0');
            return x;
        };
        return QDate(num(0, 4), num(5, 2), num(8, 2));   // invalid for a day that does not exist
    }
    return DateFromDb(v);
}

void WithBusyPointer(const std::function<void()>& step)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    step();
    QApplication::restoreOverrideCursor();
}

} // namespace kv

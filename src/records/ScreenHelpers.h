#pragma once
// Small pieces the address book, to-do list and child info screens share.
#include <QDate>
#include <QFont>
#include <QVariant>
#include <QString>
#include <functional>

namespace kv {

class Grid;

// Tahoma 10, not bold: the cells of the address and to-do grids.
QFont RecordCellFont(bool struckThrough = false);
// Row height of the address and to-do grids: 20 pixels with small fonts, else 25.
int RecordRowHeight();
// Odd rows (counted from 1) in the window colour, even rows in the alternate one;
// the stripes follow the rows' places, so they stay right after every sort.
void StripeRecordRows(Grid* g);
// The cells take the cell font; the headers keep the font the grid was given.
void UseRecordCellFont(Grid* g);
// The sort arrow a sorted column's header shows: ascending 3, descending 2.
int SortArrowIcon(bool ascending);
// Saves a setting unless it already holds that value (a reload applies the saved
// sort again and need not write the store each time).
void KeepSetting(const QString& key, const QString& value);
// A stored date ('yyyy-MM-dd'), read quickly for long lists; anything else as
// DateFromDb reads it.
QDate StoredDate(const QVariant& v);
// Runs a long step under the busy pointer.
void WithBusyPointer(const std::function<void()>& step);

} // namespace kv

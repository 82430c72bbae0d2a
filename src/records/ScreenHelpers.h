#pragma once
// Small pieces the address book, to-do list and child info screens share.
#include <QFont>
#include <QString>
#include <functional>

namespace kv {

class Grid;

// Tahoma 10, not bold: the cells of the address and to-do grids.
QFont RecordCellFont(bool struckThrough = false);
// Row height of the address and to-do grids: 20 pixels with small fonts, else 25.
int RecordRowHeight();
// Odd rows (counted from 1) in the window colour, even rows in the alternate one.
void StripeRecordRows(Grid* g);
// The sort arrow a sorted column's header shows: ascending 3, descending 2.
int SortArrowIcon(bool ascending);
// Runs a long step under the busy pointer.
void WithBusyPointer(const std::function<void()>& step);

} // namespace kv

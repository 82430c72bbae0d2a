#pragma once
// The main window's small picture list: 0 completion mark, 1 notes mark, 2 a column
// sorted in descending order, 3 one sorted in ascending order.
#include <QIcon>
#include <QList>

namespace kv {

const QList<QIcon>& SmallIcons();

} // namespace kv

#pragma once
// Row heights of the grids that wrap long journal texts (the Journal screen's
// grid and the search results): each row as tall as its text, within bounds.
class QString;

namespace kv {

class Grid;

// Fits rows first..last (inclusive) to their text, at least minPx and at most
// maxPx high. Only as much of each wrapped cell's text as maxPx can show is
// measured, so a long entry costs no more than a short one.
void FitRowHeights(Grid* g, const QString& wrappedKey, int minPx, int maxPx, int first, int last);

} // namespace kv

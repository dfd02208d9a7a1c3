#pragma once
// What the analysis windows' result grids share: their size, the heading row
// a new search starts from, the rows a search appends, the double-click sort
// and the name of the selected row that a detail window opens for.
#include <QString>

#include <initializer_list>
#include <optional>
#include <span>

class FlexGrid;

namespace ResultGrid {

// Fixes the grid to its columns (in twips) beside a vertical scroll bar, `height` pixels high.
void FitColumns(FlexGrid& grid, int columnsTwips, int height);
// Empties the grid to the heading row and one empty row, with the column
// widths (in twips) and the headings centred.
void Reset(FlexGrid& grid, std::span<const int> widthsTwips, std::span<const QString> headings);
// Makes the row the next result goes into current: row 1 for the first, then a new last row.
void NextRow(FlexGrid& grid, bool& first);
// Sorts by the current column: the text columns ascending by text, every other
// column descending by number.
void SortByColumn(FlexGrid& grid, std::initializer_list<int> textColumns);
// Column 0 of the current row, which becomes the current cell; nothing while
// the heading row is current.
std::optional<QString> SelectedName(FlexGrid& grid);

} // namespace ResultGrid

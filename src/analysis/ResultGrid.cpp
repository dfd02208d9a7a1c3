/*
 * Lays out, fills, sorts and reads a result grid through its current cell, which Reset, NextRow
 * and SelectedName leave moved. Row 0 holds the headings, and results start at row 1. Reset comes
 * before the first NextRow, which reuses the blank row 1 it leaves.
 */
#include "analysis/ResultGrid.h"

#include "core/modVorkul2XP.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QScrollBar>

#include <algorithm>

namespace ResultGrid {

void FitColumns(FlexGrid& grid, int columnsTwips, int height)
{
    // Taken from the size hint, so the width has room for the scroll bar even while it is hidden.
    const int scrollBar = grid.verticalScrollBar()->sizeHint().width();
    grid.setFixedSize(twips::ToPixelsX(columnsTwips) + scrollBar + 2 * grid.frameWidth() + 2, height);
}

void Reset(FlexGrid& grid, std::span<const int> widthsTwips, std::span<const QString> headings)
{
    // Rows dropped first: what is cleared is only what stays.
    grid.SetRows(2);
    grid.Clear();
    for (std::size_t c = 0; c < widthsTwips.size(); ++c)
        grid.SetColWidth(static_cast<int>(c), widthsTwips[c]);
    grid.SetRow(0);
    for (std::size_t c = 0; c < headings.size(); ++c) {
        grid.SetCol(static_cast<int>(c));
        grid.SetText(headings[c]);
        grid.SetCellAlignment(flex::AlignCenterCenter);
    }
}

void NextRow(FlexGrid& grid, bool& first)
{
    // With first true after Reset, three calls use rows 1, 2 and 3, and Rows ends at 4.
    if (first) {
        first = false;
        grid.SetRow(1);
    } else {
        grid.SetRows(grid.Rows() + 1);
        grid.SetRow(grid.Rows() - 1);
    }
}

void SortByColumn(FlexGrid& grid, std::initializer_list<int> textColumns)
{
    const int col = grid.Col();
    if (std::find(textColumns.begin(), textColumns.end(), col) != textColumns.end())
        grid.SetSort(flex::SortStringAscending);
    else if (col >= 0 && col < grid.Cols())
        grid.SetSort(flex::SortNumericDescending);
}

std::optional<QString> SelectedName(FlexGrid& grid)
{
    // Row 0 is the headings, so it gives no name.
    if (grid.Row() < 1)
        return std::nullopt;
    grid.SetCol(0);
    return modVorkul2XP::NullToString(grid.Text());
}

} // namespace ResultGrid

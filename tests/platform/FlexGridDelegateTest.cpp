#include "platform/FlexGrid.h"
#include "platform/FlexGridDelegate.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>


namespace {

struct CellCase {
    int row;
    int col;
    const char* text;
    int alignment;  // -1 leaves the general alignment
    std::uint32_t back;
    std::uint32_t fore;
};

constexpr std::uint32_t None = 0x1000000;

// Every kind of cell the windows show: centred headings, names, numbers in the
// general alignment, each fixed alignment, coloured rows, empty cells, a text
// too wide for its column and characters outside ASCII.
const CellCase kCells[] = {
    {0, 0, "Monster", 4, None, None},
    {0, 1, "Act", 4, None, None},
    {0, 2, "% TNL", 4, None, None},
    {0, 3, "Base XP", 4, 0xFF8080, None},
    {1, 0, "Fallen Shaman", -1, 0x0000FF, 0xFFFFFF},
    {1, 1, "3", -1, 0x0000FF, 0xFFFFFF},
    {1, 2, "12.345", -1, 0x0000FF, 0xFFFFFF},
    {1, 3, "Nightmare", -1, 0x0000FF, 0xFFFFFF},
    {2, 0, "A name far too long for the narrow column it stands in", -1, 0xFFFF00, 0x000000},
    {2, 1, "-40", -1, None, None},
    {2, 2, "", -1, 0x00FF00, None},
    {2, 3, "100.0", -1, None, 0x800080},
    {3, 0, "Ærgil Fëy-Ŵyrm", 0, None, None},
    {3, 1, "top", 1, None, None},
    {3, 2, "low", 2, None, None},
    {3, 3, "mid", 3, None, None},
    {4, 0, "right", 5, None, None},
    {4, 1, "tr", 6, None, None},
    {4, 2, "bc", 7, None, None},
    {4, 3, "br", 8, None, None},
    {5, 0, "  spaced  out  ", -1, None, None},
    {5, 1, "1e5", -1, 0xC0C0C0, None},
    {5, 2, "W", 4, None, None},
    {5, 3, "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii", 4, None, None},
    // The same texts in a taller row sit lower.
    {6, 0, "Monster", 4, None, None},
    {6, 1, "3", -1, None, None},
    {6, 2, "bc", 7, None, None},
    {6, 3, "mid", 3, None, None},
};

void fill(FlexGrid& grid)
{
    grid.resize(420, 220);
    for (int c = 0; c < 4; ++c)
        grid.SetColWidth(c, c == 0 ? 1500 : 1000);
    for (const CellCase& cell : kCells) {
        grid.SetRow(cell.row);
        grid.SetCol(cell.col);
        grid.SetText(QString::fromUtf8(cell.text));
        if (cell.alignment >= 0)
            grid.SetCellAlignment(cell.alignment);
        if (cell.back != None)
            grid.SetCellBackColor(cell.back);
        if (cell.fore != None)
            grid.SetCellForeColor(cell.fore);
    }
    grid.setRowHeight(6, grid.rowHeight(0) + 9);
    grid.SetRow(1);
    grid.SetCol(2);
}

QImage shown(FlexGrid& grid) { return grid.viewport()->grab().toImage(); }

} // namespace

// The kept layouts must draw every pixel as the style draws the text itself,
// with and without the focus frame of the current cell, in a disabled grid,
// and again from what was kept.
TEST(FlexGridDelegate, KeptTextsDrawExactlyAsTheStyleDrawsThem)
{
    FlexGrid grid(7, 4);
    fill(grid);
    auto* kept = dynamic_cast<FlexGridDelegate*>(grid.itemDelegate());
    ASSERT_NE(kept, nullptr);
    auto* styled = new FlexGridDelegate(&grid, false);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    enum State { Shown, Focused, Disabled };
    for (State state : {Shown, Focused, Disabled}) {
        if (state == Focused) {
            grid.activateWindow();
            grid.setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        }
        grid.setEnabled(state != Disabled);
        grid.setItemDelegate(styled);
        const QImage expected = shown(grid);
        grid.setItemDelegate(kept);
        const QImage first = shown(grid);
        ASSERT_EQ(first.size(), expected.size());
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                ASSERT_EQ(first.pixel(x, y), expected.pixel(x, y)) << "state " << state << " at " << x << "," << y;
        EXPECT_EQ(shown(grid), first);
    }
    // The headings, names and numbers that fit were drawn from kept layouts.
    EXPECT_GE(kept->KeptLayouts(), 15u);
}

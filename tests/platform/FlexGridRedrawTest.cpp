/*
 * While redraw is off, row, column and text changes go to the grid's own current cell, and Qt's
 * current index stays at 1,1 until SetRedraw(true) moves it to 5,2 along with enabling updates
 * again.
 */
#include "platform/FlexGrid.h"

#include <gtest/gtest.h>

TEST(FlexGridRedraw, CurrentCellShowsOnlyOnceRedrawIsBack)
{
    FlexGrid grid(4, 3);
    grid.show();
    grid.SetRow(1);
    grid.SetCol(1);
    ASSERT_EQ(grid.currentIndex().row(), 1);

    grid.SetRedraw(false);
    EXPECT_FALSE(grid.updatesEnabled());
    grid.SetRows(6);
    grid.SetRow(5);
    grid.SetCol(2);
    grid.SetText(QStringLiteral("late"));
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(grid.currentIndex().column(), 1);

    grid.SetRedraw(true);
    EXPECT_TRUE(grid.updatesEnabled());
    EXPECT_EQ(grid.currentIndex().row(), 5);
    EXPECT_EQ(grid.currentIndex().column(), 2);
    EXPECT_EQ(grid.TextMatrix(5, 2), QStringLiteral("late"));
}

/*
 * Drives a FlexGrid through its current-cell interface (SetRow, SetCol, then a text, colour or
 * alignment) and checks the outcome through the grid's own getters, its Qt model, its signals and
 * the pixels it draws. The helpers build grids in a fixed order, since appending rows relies on
 * the empty row 1 that a reset leaves behind. Tests that read pixels or send mouse events show the
 * grid and wait for exposure first. The current cell is shared state: writes and most getters act
 * on it, and it is drawn tinted, so tests move it away before they compare a colour.
 */
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "platform/VbError.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Turns an expected failure into a number that a table can hold. Exceptions other than VbError
// pass through and fail the test.
int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const VbError& e) {
        return e.number();
    }
    // 0 stands for "nothing was thrown", so an action that is wrongly accepted differs from the
    // error code its case expects.
    return 0;
}

// Asks the model, as the view does, so the result is a set of Qt::Alignment flags and not one of
// the flex constants. A cell without an alignment value gives 0.
int alignmentAt(const FlexGrid& grid, int row, int col)
{
    return grid.model()->index(row, col).data(Qt::TextAlignmentRole).toInt();
}

// Reads a single pixel at the middle of the cell. The cell must lie inside the viewport, its text
// must leave the middle free, and it must not be the current cell if its plain colour is wanted.
QColor shownAt(FlexGrid& grid, int row, int col)
{
    const QRect rect = grid.visualRect(grid.model()->index(row, col));
    return grid.viewport()->grab().toImage().pixelColor(rect.center());
}

// A grid as the windows reset it: headings centred in row 0, one empty row 1.
void reset(FlexGrid& grid, const QStringList& headings)
{
    // Clear goes first because it keeps the row count, while SetRows keeps the texts of the rows
    // that remain: either one alone could leave old content in rows 0 and 1.
    grid.Clear();
    grid.SetRows(2);
    grid.SetRow(0);
    for (int c = 0; c < headings.size(); ++c) {
        // The grid needs at least as many columns as there are headings, or SetCol throws. The
        // current cell ends on the last heading.
        grid.SetCol(c);
        grid.SetText(headings[c]);
        grid.SetCellAlignment(flex::AlignCenterCenter);
    }
}

// Rows appended the way the scan adds results: the first into the empty row 1,
// each further one into a row made by raising Rows; then cell by cell. The tag
// column is never empty, so it tells a written row.
void addRow(FlexGrid& grid, const QString& key, const QString& tag, std::uint32_t colour)
{
    // After a reset there are two rows and the tag of row 1 is empty, so the first call fills row
    // 1. The second call finds that tag set, raises Rows to 3 and fills row 2. An empty tag would
    // make the next call overwrite the same row.
    if (!grid.TextMatrix(grid.Rows() - 1, 1).isEmpty())
        grid.SetRows(grid.Rows() + 1);
    grid.SetRow(grid.Rows() - 1);
    grid.SetCol(0);
    grid.SetText(key);
    grid.SetCol(1);
    grid.SetText(tag);
    // Both colours go to the current cell, so the tag column is coloured and the key column is
    // not.
    grid.SetCellBackColor(colour);
    // The text takes the complement of the background: 0xFF0000 gives 0x00FFFF. The colour must
    // stay within 24 bits, or the unsigned subtraction wraps around to a value the grid refuses.
    grid.SetCellForeColor(0xFFFFFF - colour);
}

} // namespace

TEST(FlexGrid, ResetLeavesCentredHeadingsAndOneEmptyRow)
{
    FlexGrid grid(5, 3);
    // Leftover text in a row that the reset is to drop.
    grid.SetTextMatrix(3, 2, QStringLiteral("old"));
    reset(grid, {QStringLiteral("Monster"), QStringLiteral("Act"), QStringLiteral("Lvl")});

    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 3);
    // Row and Col stay where the reset wrote last, on the third heading.
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_TRUE(grid.horizontalHeader()->isHidden());
    EXPECT_TRUE(grid.verticalHeader()->isHidden());
    const QStringList headings{QStringLiteral("Monster"), QStringLiteral("Act"), QStringLiteral("Lvl")};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(grid.TextMatrix(0, c), headings[c]);
        EXPECT_EQ(alignmentAt(grid, 0, c), int(Qt::AlignCenter));
        EXPECT_TRUE(grid.TextMatrix(1, c).isEmpty());
    }
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable);
}

TEST(FlexGrid, RowsGrowWithEmptyRowsAndShrinkFromTheEnd)
{
    FlexGrid grid(2, 2);
    addRow(grid, QStringLiteral("Imp"), QStringLiteral("a"), 0xFFFFFF);
    addRow(grid, QStringLiteral("Ghoul"), QStringLiteral("b"), 0xFFFFFF);
    addRow(grid, QStringLiteral("Wight"), QStringLiteral("c"), 0xFFFFFF);
    // Three rows were added but Rows grew by two, from 2 to 4, because the first went into the
    // empty row 1.
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("Imp"));
    EXPECT_EQ(grid.TextMatrix(3, 0), QStringLiteral("Wight"));

    grid.SetRows(6);
    EXPECT_TRUE(grid.TextMatrix(5, 0).isEmpty());
    EXPECT_EQ(grid.TextMatrix(3, 0), QStringLiteral("Wight"));

    // The current row is put on a row about to be dropped. Shrinking to 3 rows must pull it back
    // to the last one left, row 2.
    grid.SetRow(5);
    grid.SetRows(3);
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("Ghoul"));
    EXPECT_EQ(grid.Row(), 2);
    // A row raised again comes back empty, not with the dropped texts.
    grid.SetRows(4);
    EXPECT_TRUE(grid.TextMatrix(3, 0).isEmpty());
}

TEST(FlexGrid, CellsOutsideTheGridAreRefused)
{
    FlexGrid grid(3, 2);
    // The current cell is (1, 1), away from the default corner, so a refused call that still moved
    // it would show. Valid rows are 0 to 2 and valid columns 0 to 1.
    grid.SetRow(1);
    grid.SetCol(1);
    const QString texts2[] = {QStringLiteral("a"), QStringLiteral("b")};
    // One text more than the grid has columns: the row itself exists, so the refusal has to come
    // from the column count.
    const QString texts3[] = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    const struct {
        const char* what;
        std::function<void()> action;
        int error;
    } cases[] = {
        {"Row = Rows", [&] { grid.SetRow(3); }, VbErrorCode::SubscriptOutOfRange},
        {"Row -1", [&] { grid.SetRow(-1); }, VbErrorCode::SubscriptOutOfRange},
        {"Col = Cols", [&] { grid.SetCol(2); }, VbErrorCode::SubscriptOutOfRange},
        {"TextMatrix read", [&] { grid.TextMatrix(0, 2); }, VbErrorCode::SubscriptOutOfRange},
        {"TextMatrix write", [&] { grid.SetTextMatrix(3, 0, QStringLiteral("x")); }, VbErrorCode::SubscriptOutOfRange},
        {"ColWidth", [&] { grid.SetColWidth(2, 500); }, VbErrorCode::SubscriptOutOfRange},
        {"Rows 0", [&] { grid.SetRows(0); }, VbErrorCode::InvalidPropertyValue},
        {"colour above 24 bits", [&] { grid.SetCellBackColor(0x1000000); }, VbErrorCode::InvalidPropertyValue},
        {"alignment 10", [&] { grid.SetCellAlignment(10); }, VbErrorCode::InvalidPropertyValue},
        {"sort order 1", [&] { grid.SetSort(1); }, VbErrorCode::InvalidPropertyValue},
        {"row write past the last column", [&] { grid.WriteRow(2, texts3, 0, 0); }, VbErrorCode::SubscriptOutOfRange},
        {"row write below the last row", [&] { grid.WriteRow(3, texts2, 0, 0); }, VbErrorCode::SubscriptOutOfRange},
        {"row write, fore colour above 24 bits", [&] { grid.WriteRow(2, texts2, 0, 0x1000000); },
         VbErrorCode::InvalidPropertyValue},
    };
    // All cases run on the same grid, so a change that one refused call lets through stays visible
    // to the checks after the loop.
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf(c.action), c.error) << c.what;
        EXPECT_EQ(grid.Row(), 1) << c.what;
        EXPECT_EQ(grid.Col(), 1) << c.what;
    }
    EXPECT_EQ(grid.Rows(), 3);
    // A refused row write leaves every cell as it was.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col) {
            EXPECT_TRUE(grid.TextMatrix(row, col).isEmpty()) << row << "," << col;
            // CellForeColor reads the current cell, so the loop has to visit each one. This comes
            // after the cases because they expect the current cell to stay at (1, 1).
            grid.SetRow(row);
            grid.SetCol(col);
            EXPECT_EQ(grid.CellForeColor(), 0u) << row << "," << col; // the palette's black text
        }
}

// A shown grid takes a row written in one go as it takes cell-by-cell writes:
// texts, colours and the current cell, whether its redraw is on or off.
TEST(FlexGrid, ARowWrittenInOneGoShowsAsCellByCellWrites)
{
    for (const bool redraw : {true, false}) {
        FlexGrid grid(3, 3);
        grid.resize(400, 200);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.SetColWidth(2, 1500);
        grid.SetRedraw(redraw);
        const QString texts[] = {QStringLiteral("Sleet"), QStringLiteral("Harpy")};
        // The spies start after the column width is set and just before the write, so they count
        // the signals of the write and of the redraw switch alone.
        QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(grid.model(), &QAbstractItemModel::modelReset);
        grid.WriteRow(2, texts, 0xFFFF00, 0xFF0000);
        // With redraw already on, this call must add no dataChanged signal; with it off, it is
        // what lets the view catch up.
        grid.SetRedraw(true);
        // The view hears of the cells that changed, or of everything once redraw is back on.
        if (redraw) {
            // One signal spans both written cells, from (2, 0) to (2, 1), rather than one signal
            // for each cell.
            ASSERT_EQ(changed.size(), 1);
            EXPECT_EQ(changed[0][0].toModelIndex(), grid.model()->index(2, 0));
            EXPECT_EQ(changed[0][1].toModelIndex(), grid.model()->index(2, 1));
        } else {
            EXPECT_EQ(reset.size(), 1);
        }
        // A row write leaves the current cell on the last cell written, as the cell-by-cell way
        // does: two texts from column 0 end in column 1.
        EXPECT_EQ(grid.Row(), 2) << redraw;
        EXPECT_EQ(grid.Col(), 1) << redraw;
        for (int col = 0; col < 2; ++col) {
            EXPECT_EQ(grid.TextMatrix(2, col), texts[col]) << redraw;
            EXPECT_EQ(grid.model()->index(2, col).data().toString(), texts[col]) << redraw;
            grid.SetCol(col);
            EXPECT_EQ(grid.CellBackColor(), 0xFFFF00u) << redraw;
            EXPECT_EQ(grid.CellForeColor(), 0xFF0000u) << redraw;
        }
        // The column past the written ones keeps its own colours.
        grid.SetCol(2);
        EXPECT_EQ(grid.CellBackColor(), 0xFFFFFFu) << redraw;
        grid.SetRow(0); // the current cell is drawn tinted
        EXPECT_EQ(shownAt(grid, 2, 0), QColor(0, 255, 255)) << redraw;
        EXPECT_EQ(shownAt(grid, 2, 1), QColor(0, 255, 255)) << redraw;
        EXPECT_NE(shownAt(grid, 2, 2), QColor(0, 255, 255)) << redraw;
    }
}

TEST(FlexGrid, SortMovesWholeRowsAndKeepsTheCurrentCell)
{
    const struct {
        const char* what;
        int order;
        std::vector<QString> keys;     // column 0 of rows 1..n, in the order written
        std::vector<int> expected;     // the written positions, in sorted order
    } cases[] = {
        // Texts that are no number count as 0; equal keys keep their order.
        {"numeric descending", flex::SortNumericDescending,
         {".5", "100.0", "0.000", "12", "x", "-3", "", "99"}, {1, 7, 3, 0, 2, 4, 6, 5}},
        {"numeric, digits not letters", flex::SortNumericDescending, {"9", "10", "1e2", " 7 "}, {2, 1, 0, 3}},
        {"text ascending, case significant", flex::SortStringAscending,
         {"b", "Z", "a", "B", "Hell", "Nightmare", "Normal", "b"}, {3, 4, 5, 6, 1, 2, 0, 7}},
        {"text ascending, digits as text", flex::SortStringAscending, {"9", "10", "100"}, {1, 2, 0}},
    };
    for (const auto& c : cases) {
        FlexGrid grid(2, 3);
        reset(grid, {QStringLiteral("Key"), QStringLiteral("Tag"), QStringLiteral("Third")});
        // The tag records the position at which a key was written, and the colour derives from it:
        // position 1 gets 0x020406 on its background and 0xFDFBF9 for its text. Each row can thus
        // be recognised after the sort by text and by colour.
        for (std::size_t i = 0; i < c.keys.size(); ++i)
            addRow(grid, c.keys[i], QString::number(i), std::uint32_t(0x010203 * (i + 1)));
        // Row 2 holds written position 1. Column 0 is made current because it is the column the
        // sort goes by.
        grid.SetRow(2);
        grid.SetCol(0);
        grid.SetCellAlignment(flex::AlignCenterCenter);

        grid.SetSort(c.order);

        // The current cell keeps its coordinates; it does not follow the row that was sorted away
        // from under it.
        EXPECT_EQ(grid.Row(), 2) << c.what;
        EXPECT_EQ(grid.Col(), 0) << c.what;
        ASSERT_EQ(grid.Rows(), int(c.keys.size()) + 1) << c.what;
        EXPECT_EQ(grid.TextMatrix(0, 0), QStringLiteral("Key")) << c.what;
        // In the first case the numbers descend as 100, 99, 12 and .5, then "0.000", "x" and the
        // empty text tie at 0 in written order, and -3 comes last. In the second, "1e2" counts as
        // 100 and the blanks around 7 are ignored.
        for (std::size_t r = 0; r < c.expected.size(); ++r) {
            const int from = c.expected[r];
            const int row = int(r) + 1;
            EXPECT_EQ(grid.TextMatrix(row, 0), c.keys[std::size_t(from)]) << c.what << " row " << row;
            EXPECT_EQ(grid.TextMatrix(row, 1), QString::number(from)) << c.what << " row " << row;
            grid.SetRow(row);
            grid.SetCol(1);
            EXPECT_EQ(grid.CellBackColor(), 0x010203u * std::uint32_t(from + 1)) << c.what << " row " << row;
            EXPECT_EQ(grid.CellForeColor(), 0xFFFFFFu - 0x010203u * std::uint32_t(from + 1)) << c.what;
        }
        // The alignment given to the old row 2 travelled with it.
        const int alignedAt = int(std::find(c.expected.begin(), c.expected.end(), 1) - c.expected.begin()) + 1;
        // The row is found from where position 1 landed: first in the first case, so row 1, and
        // fifth in the case-significant one, so row 5, since capitals sort before small letters.
        EXPECT_EQ(alignmentAt(grid, alignedAt, 0), int(Qt::AlignCenter)) << c.what;
    }
}

TEST(FlexGrid, ColoursHaveRedInTheLowByte)
{
    FlexGrid grid(3, 2);
    grid.resize(400, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const struct {
        std::uint32_t value;
        QColor shown;
        int row;
    } cases[] = {
        {0x0000FF, QColor(255, 0, 0), 1},
        {0xFFFF00, QColor(0, 255, 255), 2},
        {0xFF0000, QColor(0, 0, 255), 1},
        {0xFF00FF, QColor(255, 0, 255), 0}, // a heading cell shows its own colour too
    };
    for (const auto& c : cases) {
        grid.SetRow(c.row);
        grid.SetCol(1);
        // The cases share one grid, so the third colour replaces the first in row 1. Each is
        // checked right after it is set.
        grid.SetCellBackColor(c.value);
        EXPECT_EQ(grid.CellBackColor(), c.value);
        grid.SetCol(0); // the current cell is drawn tinted
        EXPECT_EQ(shownAt(grid, c.row, 1), c.shown) << std::hex << c.value;
    }
}

TEST(FlexGrid, ClearEmptiesTextsAndColoursButKeepsCounts)
{
    FlexGrid grid(10, 4);
    grid.resize(400, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // The untouched colour is taken from the same cell before anything is written, so the test
    // does not depend on the palette.
    const QColor plain = shownAt(grid, 5, 3);
    grid.SetRow(5);
    grid.SetCol(3);
    grid.SetText(QStringLiteral("7"));
    grid.SetCellBackColor(0x0000FF);
    grid.SetCellForeColor(0xFFFFFF);

    grid.Clear();

    EXPECT_EQ(grid.Rows(), 10);
    EXPECT_EQ(grid.Cols(), 4);
    // Clear does not move the current cell, so the Text() below still reads the cell that held
    // "7".
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_TRUE(grid.Text().isEmpty());
    // Moves the tint off (5, 3), which would otherwise differ from the plain colour.
    grid.SetCol(0);
    EXPECT_EQ(shownAt(grid, 5, 3), plain);
    EXPECT_EQ(grid.CellForeColor(), FlexGrid(2, 2).CellForeColor());
}

TEST(FlexGrid, ClicksMakeTheClickedCellCurrent)
{
    FlexGrid grid(4, 4);
    grid.resize(500, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy clicks(&grid, &FlexGrid::Click);
    QSignalSpy doubles(&grid, &FlexGrid::DblClick);
    // Gives viewport coordinates, which is why the mouse events go to the viewport and not to the
    // grid itself.
    auto centre = [&](int row, int col) { return grid.visualRect(grid.model()->index(row, col)).center(); };

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(2, 1));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(doubles.count(), 0);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 1);

    // A double click as the system delivers it: click, press, double click, release.
    const QPoint at = centre(3, 2);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, at);
    // The whole sequence adds one Click, from its first press and release, and one DblClick. The
    // release that ends the double click adds no further Click.
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);

    // The heading row is a cell row like the others.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(0, 3));
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.Col(), 3);
}

TEST(FlexGrid, TypedKeysReachTheWindowWithoutMovingTheCurrentCell)
{
    FlexGrid grid(5, 2);
    grid.SetTextMatrix(1, 0, QStringLiteral("Ghoul"));
    grid.SetTextMatrix(3, 0, QStringLiteral("Imp"));
    grid.SetTextMatrix(4, 0, QStringLiteral("imp"));
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();
    grid.SetRow(1);
    grid.SetCol(0);
    QSignalSpy keys(&grid, &FlexGrid::KeyPress);

    QTest::keyClick(&grid, 'I');
    QTest::keyClick(&grid, 'i');
    ASSERT_EQ(keys.count(), 2);
    EXPECT_EQ(keys.at(0).at(0).toInt(), 73);
    EXPECT_EQ(keys.at(1).at(0).toInt(), 105);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 0);

    // Arrow keys move the current cell, and Row/Col follow them.
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Right);
    // Down and Right move the cell from (1, 0) to (2, 1) and are not reported as KeyPress.
    EXPECT_EQ(keys.count(), 2);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 1);
}

TEST(FlexGrid, CellPositionAndWidthsAreInTwips)
{
    FlexGrid grid(10, 4);
    grid.SetColWidth(0, 1500);
    grid.SetColWidth(1, 2200);
    grid.resize(600, 400);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // Widths are held in whole pixels, so a value read back may be off by up to one pixel. At 96
    // dots per inch a pixel is 15 twips, and 2200 comes back as 2190 or 2205.
    const int pixel = int(std::ceil(twips::FromPixelsX(1)));

    EXPECT_NEAR(grid.ColWidth(1), 2200, pixel);
    grid.SetRow(0);
    grid.SetCol(0);
    // The position of the first cell includes any border, so later positions are compared as
    // differences from it.
    const int left0 = grid.CellLeft();
    const int top0 = grid.CellTop();
    EXPECT_GE(left0, 0);
    EXPECT_LT(left0, 100);
    grid.SetRow(3);
    grid.SetCol(2);
    // Two columns lie to the left of column 2 and each may be rounded, hence twice the tolerance.
    EXPECT_NEAR(grid.CellLeft() - left0, 1500 + 2200, 2 * pixel);
    EXPECT_NEAR(grid.CellTop() - top0, 3 * twips::FromPixelsY(grid.rowHeight(0)), 2 * pixel);
}

namespace {

constexpr std::uint32_t kHeadingColour = 0x00FF00;
// The low byte is red, so this is blue. The green above has its byte in the middle and reads the
// same in either order.
constexpr std::uint32_t kRowColour = 0xFF0000;

// A grid of more rows than it shows (300 x 200 pixels), with the focus: green
// headings, every data row blue with its number as text.
void showLongGrid(FlexGrid& grid, int rows)
{
    reset(grid, {QStringLiteral("Key"), QStringLiteral("Tag"), QStringLiteral("Third")});
    for (int c = 0; c < 3; ++c) {
        grid.SetCol(c);
        grid.SetCellBackColor(kHeadingColour);
    }
    // The reset leaves two rows and the first addRow fills row 1, so the loop ends with exactly
    // the requested number of rows: 40 gives data rows 1 to 39. Blue appears in the tag column,
    // the one addRow colours.
    for (int r = 1; r < rows; ++r)
        addRow(grid, QString::number(r), QStringLiteral("t"), kRowColour);
    grid.SetRow(1);
    grid.SetCol(0);
    grid.resize(300, 200);
    grid.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();
}

// The colour drawn at a point of the viewport, whatever widget draws it there.
QColor drawnAt(FlexGrid& grid, const QPoint& viewportPos)
{
    // The whole grid is grabbed, with its child widgets, because headings that stay in place may
    // be drawn by a widget other than the viewport.
    const QPoint at = grid.viewport()->mapTo(&grid, viewportPos);
    return grid.grab().toImage().pixelColor(at);
}

} // namespace

// Scrolled to the last row by the keyboard or the scroll bar, the headings stay
// on top of the rows; row 0 is still the heading row the code addresses.
TEST(FlexGrid, TheHeadingRowStaysInSightWhileTheRowsScroll)
{
    const struct {
        const char* how;
        std::function<void(FlexGrid&)> scroll;
    } cases[] = {
        {"Ctrl+End", [](FlexGrid& g) { QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier); }},
        {"scroll bar", [](FlexGrid& g) { g.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum); }},
        {"wheel", [](FlexGrid& g) {
             // One notch down is -120. Thirty of them are meant to reach the end, and those that
             // arrive once the bar is at its maximum change nothing.
             for (int i = 0; i < 30; ++i) {
                 const QPoint at = g.viewport()->rect().center();
                 QWheelEvent wheel(at, g.viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton,
                                   Qt::NoModifier, Qt::NoScrollPhase, false);
                 QApplication::sendEvent(g.viewport(), &wheel);
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        FlexGrid grid(2, 3);
        showLongGrid(grid, 40);

        c.scroll(grid);
        QApplication::processEvents();

        // Without this the checks below would also hold for a grid that never scrolled, where row
        // 0 is on top anyway.
        ASSERT_GT(grid.verticalScrollBar()->value(), 0);
        const QModelIndex last = grid.model()->index(39, 1);
        EXPECT_TRUE(grid.viewport()->rect().contains(grid.visualRect(last))) << "the last row is in sight";
        for (int col = 0; col < 3; ++col) {
            // Beside the centred heading text.
            const QRect below = grid.visualRect(grid.model()->index(1, col));
            // Row 1 is scrolled away, but its rectangle still gives the column's left edge. The
            // edge is held at 0 or more in case the column starts left of the viewport, and three
            // pixels further in clears the grid line.
            const QPoint top(std::max(below.left(), 0) + 3, grid.rowHeight(0) / 2);
            EXPECT_EQ(drawnAt(grid, top), QColor(0, 255, 0)) << "column " << col;
            EXPECT_TRUE(grid.viewport()->rect().contains(top));
        }
        EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("Tag"));
        // Near the top right corner the blue background is free of the text, which starts at the
        // left.
        EXPECT_EQ(drawnAt(grid, grid.visualRect(last).topRight() + QPoint(-3, 3)), QColor(0, 0, 255));
    }
}

// Moving up row by row from the end never puts the current row under the headings.
TEST(FlexGrid, TheCurrentRowNeverHidesUnderTheHeadings)
{
    FlexGrid grid(2, 3);
    showLongGrid(grid, 30);
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    // With 30 rows the last is 29, so the first key press leads to 28 and the last one to row 1.
    for (int row = 28; row >= 1; --row) {
        QTest::keyClick(&grid, Qt::Key_Up);
        ASSERT_EQ(grid.Row(), row);
        // While the grid is scrolled, the headings cover the top of the viewport to the height of
        // row 0, so the current row has to start at or below that.
        if (grid.verticalScrollBar()->value() > 0) {
            EXPECT_GE(grid.visualRect(grid.model()->index(row, 0)).top(), grid.rowHeight(0)) << "row " << row;
        }
    }
    // Reaching row 1 must scroll all the way back, or row 0 would not be in its own place.
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
}

// Clicks on the headings of a scrolled grid act on row 0, as unscrolled; the
// sort of a double click leaves every cell of the column in its own colour.
TEST(FlexGrid, ClicksOnTheHeadingsOfAScrolledGridActOnRowZero)
{
    FlexGrid grid(2, 3);
    showLongGrid(grid, 40);
    // Every other row yellow, so a sort by the tag column reorders colours.
    for (int r = 2; r < 40; r += 2) {
        grid.SetTextMatrix(r, 1, QStringLiteral("s"));
        grid.SetRow(r);
        grid.SetCol(1);
        grid.SetCellBackColor(0x00FFFF);
    }
    grid.SetRow(1);
    QSignalSpy clicks(&grid, &FlexGrid::Click);
    QSignalSpy doubles(&grid, &FlexGrid::DblClick);
    // The sort goes by the current column, so it relies on the double click having made the
    // clicked heading current before the signal is sent.
    QObject::connect(&grid, &FlexGrid::DblClick, &grid, [&grid] { grid.SetSort(flex::SortStringAscending); });
    grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    ASSERT_GT(grid.verticalScrollBar()->value(), 0);

    // Row 39 is in sight after scrolling and supplies the column's horizontal position; the height
    // comes from row 0.
    const QRect column = grid.visualRect(grid.model()->index(39, 1));
    const QPoint heading = grid.viewport()->mapTo(&grid, QPoint(column.center().x(), grid.rowHeight(0) / 2));
    // The events go to whichever widget lies on top at that point, as a real click would, so the
    // test need not know what draws the headings.
    QWidget* target = grid.childAt(heading);
    ASSERT_NE(target, nullptr);
    const QPoint at = target->mapFrom(&grid, heading);
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.Col(), 1);

    // Moves the current cell elsewhere, so that Row 0 and Col 1 below can come from the double
    // click alone.
    grid.SetRow(5);
    grid.SetCol(0);
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    QTest::mouseDClick(target, Qt::LeftButton, {}, at);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    // No full click precedes the double click here, so the count stays at 1.
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("Tag"));
    EXPECT_EQ(grid.TextMatrix(39, 1), QStringLiteral("t"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("s"));
    QApplication::processEvents();
    const QImage shown = grid.viewport()->grab().toImage();
    for (int r = 1; r < 40; ++r) {
        const QRect cell = grid.visualRect(grid.model()->index(r, 1));
        // Skips cells that are partly under the headings or not wholly in the viewport, whose
        // pixels would not all be their own.
        if (cell.top() < grid.rowHeight(0) || !grid.viewport()->rect().contains(cell))
            continue;
        // Most of the cell, text and all, is its own colour.
        const QColor own = grid.TextMatrix(r, 1) == QLatin1String("s") ? QColor(255, 255, 0) : QColor(0, 0, 255);
        int ownPixels = 0;
        // QRect's bottom and right are the last pixels inside the cell, so stopping before them
        // leaves out the edge where the grid line runs.
        for (int y = cell.top(); y < cell.bottom(); ++y)
            for (int x = cell.left(); x < cell.right(); ++x)
                ownPixels += shown.pixelColor(x, y) == own;
        // More than half is asked for, not all, because the text covers some pixels. The current
        // cell is in row 0, so none of the counted cells is tinted.
        EXPECT_GT(ownPixels, cell.width() * cell.height() / 2) << "row " << r;
    }
}

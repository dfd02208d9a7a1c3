/*
 * Checks what the grid's model tells its views and when. While Redraw is off the model must stay
 * silent, and switching it back on must bring a single reset, or none if nothing changed; with
 * Redraw on, a sort is one layout change. Signal spies are attached after the grid is set up and
 * shown, so they count only the work under test. The remaining tests cover column widths across
 * such a reset and which cell texts count as numbers.
 */
#include "platform/FlexGrid.h"
#include "platform/FlexGridModel.h"

#include <QAbstractItemModel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Every notification a model can give its views, counted together.
struct Notifications {
    explicit Notifications(QAbstractItemModel* model)
    {
        // Each spy lives on the heap because QSignalSpy can be neither copied nor moved into the
        // vector.
        const auto watch = [&](auto signal) { spies.push_back(std::make_unique<QSignalSpy>(model, signal)); };
        watch(&QAbstractItemModel::dataChanged);
        watch(&QAbstractItemModel::rowsInserted);
        watch(&QAbstractItemModel::rowsRemoved);
        watch(&QAbstractItemModel::columnsInserted);
        watch(&QAbstractItemModel::columnsRemoved);
        watch(&QAbstractItemModel::layoutChanged);
        // Kept out of the list so that others() counts everything except resets.
        resets = std::make_unique<QSignalSpy>(model, &QAbstractItemModel::modelReset);
    }
    int others() const
    {
        int n = 0;
        for (const auto& spy : spies)
            n += int(spy->count());
        return n;
    }
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    std::unique_ptr<QSignalSpy> resets;
};

// A grid as a scan leaves it before its rows: headings in row 0, one empty row.
void fillHeadings(FlexGrid& grid)
{
    // SetText writes to the current cell, so row and column are set first. Afterwards the current
    // cell is the last heading.
    grid.SetRow(0);
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.SetCol(c);
        grid.SetText(QStringLiteral("H%1").arg(c));
    }
}

} // namespace

TEST(FlexGridModel, WorkWhileRedrawIsOffReachesTheViewAsOneReset)
{
    const struct {
        const char* what;
        std::function<void(FlexGrid&)> work;
        int resets;       // on switching Redraw back on
        int rowsAfter;
    } cases[] = {
        {"a scan: rows appended, written, coloured, sorted",
         [](FlexGrid& g) {
             g.SetRows(2);
             for (int r = 1; r <= 300; ++r) {
                 // The grid starts with one empty row under the headings, which the first item
                 // fills; 300 items therefore end at 301 rows.
                 if (r > 1)
                     g.SetRows(g.Rows() + 1);
                 g.SetRow(g.Rows() - 1);
                 for (int c = 0; c < g.Cols(); ++c) {
                     g.SetCol(c);
                     // Gives numbers out of order, 37, 74, 10 and so on, so that the sort has work
                     // to do.
                     g.SetText(QString::number((r * 37) % 101));
                     g.SetCellBackColor(0x0000FF);
                     g.SetCellForeColor(0xFFFFFF);
                 }
             }
             g.SetCol(2);
             g.SetSort(flex::SortNumericDescending);
         },
         1, 301},
        {"a reset: cleared and shrunk to the heading row and one empty row",
         [](FlexGrid& g) {
             g.Clear();
             g.SetRows(2);
             fillHeadings(g);
             g.SetCellAlignment(flex::AlignCenterCenter);
         },
         1, 2},
        {"nothing written", [](FlexGrid&) {}, 0, 40},
    };
    for (const auto& c : cases) {
        FlexGrid grid(40, 4);
        fillHeadings(grid);
        for (int r = 1; r < 40; ++r)
            grid.SetTextMatrix(r, 0, QStringLiteral("old %1").arg(r));
        grid.resize(300, 400);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid)) << c.what;
        // Created after the filling and showing, so that their signals are not counted.
        Notifications heard(grid.model());

        grid.SetRedraw(false);
        c.work(grid);
        // The view may still paint from what it was last told: the rows dropped
        // meanwhile read as nothing.
        for (int r = c.rowsAfter; r < grid.model()->rowCount(); ++r)
            EXPECT_FALSE(grid.model()->index(r, 0).data().isValid()) << c.what << " row " << r;
        // Forces a paint at once, while the model has changed but its view has not been told.
        grid.viewport()->grab();
        EXPECT_EQ(heard.others(), 0) << c.what;
        EXPECT_EQ(heard.resets->count(), 0) << c.what;

        grid.SetRedraw(true);
        EXPECT_EQ(heard.others(), 0) << c.what;
        EXPECT_EQ(heard.resets->count(), c.resets) << c.what;
        EXPECT_EQ(grid.Rows(), c.rowsAfter) << c.what;
        EXPECT_EQ(grid.model()->rowCount(), c.rowsAfter) << c.what;
        const int last = c.rowsAfter - 1;
        // The last row, read through the model, must match the grid's own text; a stale row count
        // or order would show here.
        EXPECT_EQ(grid.model()->index(last, 3).data().toString(), grid.TextMatrix(last, 3)) << c.what;
        // A model reset clears the view's current index, so the grid has to set it again from its
        // own Row and Col.
        EXPECT_EQ(grid.currentIndex(), grid.model()->index(grid.Row(), grid.Col())) << c.what;
    }
}

TEST(FlexGridModel, SortWithRedrawOnIsOneLayoutChangeAndLeavesTheCurrentCell)
{
    FlexGrid grid(2, 2);
    fillHeadings(grid);
    for (int r = 1; r <= 50; ++r) {
        if (r > 1)
            grid.SetRows(grid.Rows() + 1);
        grid.SetTextMatrix(r, 0, QString::number(r));
    }
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.SetRow(7);
    grid.SetCol(0);
    // A second spy on the same signal: others() only gives a sum, and this shows that its one
    // signal is the layout change.
    QSignalSpy layouts(grid.model(), &QAbstractItemModel::layoutChanged);
    Notifications heard(grid.model());

    grid.SetSort(flex::SortNumericDescending);

    EXPECT_EQ(layouts.count(), 1);
    EXPECT_EQ(heard.others(), 1); // that layout change and nothing else
    EXPECT_EQ(heard.resets->count(), 0);
    // Rows 1 to 50 held 1 to 50, so in descending order row r holds 51 - r, and row 7 holds 44.
    // The current cell stays at row 7 and does not follow its old text.
    EXPECT_EQ(grid.TextMatrix(7, 0), QStringLiteral("44"));
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(7, 0));
}

TEST(FlexGridModel, ColumnWidthsSurviveTheResetAfterRedraw)
{
    FlexGrid grid(2, 3);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.SetRedraw(false);
    // Widths are set while the view has not yet heard of the two new columns, so they must be kept
    // until the reset and applied after it.
    grid.SetCols(5); // the columns added while off take widths too
    const int widths[] = {2200, 450, 585, 850, 1050};
    for (int c = 0; c < 5; ++c)
        grid.SetColWidth(c, widths[c]);
    grid.SetRows(200);
    grid.SetRedraw(true);

    for (int c = 0; c < 5; ++c)
        EXPECT_NEAR(grid.ColWidth(c), widths[c], 15) << "column " << c;
}

TEST(FlexGridModel, CellTextsReadAsNumbers)
{
    const struct {
        const char* text;
        bool isNumber;
        double value;
    } cases[] = {
        {"12", true, 12},
        {" -3 ", true, -3},
        {"+5", true, 5},
        {".5", true, 0.5},
        {"1e3", true, 1000},
        {"100.0", true, 100},
        {"999999999999999", true, 999999999999999.0},
        {"12345678901234567", true, 12345678901234567.0},
        {"", false, 0},
        {"-", false, 0},
        {"--5", false, 0},
        {"12a", false, 0},
        {"1 2", false, 0},
        {"1,000", false, 0},
        {"inf", false, 0},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected answer, so a call that never writes the flag
        // fails.
        bool isNumber = !c.isNumber;
        const double value = FlexGridModel::NumberIn(QString::fromLatin1(c.text), &isNumber);
        EXPECT_EQ(isNumber, c.isNumber) << c.text;
        // Texts that are no number must also return 0, so the value is compared in every row.
        EXPECT_EQ(value, c.value) << c.text;
    }
}

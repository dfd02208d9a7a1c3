// The Poison Damage window: the grid typed through its in-place editor, the
// combined damage of the dagger and the grid's sources, and the busy state.
#include "CalculatorFixture.h"

#include "calculators/frmPoisonDamage.h"
#include "platform/FlexGrid.h"

#include <QCoreApplication>

#include <array>

namespace {

using Row = std::array<const char*, 4>; // min, max, duration, quantity

} // namespace

// Opens a new window before each test and reaches the grid, its editor and the button by object
// name. The grid is filled only through mouse clicks and keystrokes, so the window's own commit
// and focus handling is exercised along with the arithmetic.
class PoisonDamageWindow : public calc::CalculatorFixture {
protected:
    void SetUp() override
    {
        // The base setup has to come first, because open() builds on the state it prepares.
        CalculatorFixture::SetUp();
        open();
    }

    // Hides the base class's template of the same name, so a plain open() in a test means this
    // window. A repeated call replaces the window, and pointers taken from the earlier one must
    // not be used again.
    void open() { CalculatorFixture::open<frmPoisonDamage>(); }

    FlexGrid* grid() { return get<FlexGrid>(QStringLiteral("flxPoisonDamage")); }
    // The in-place editor belongs to the same Text1 array as the three boxes above the grid: 0 is
    // resistance, 1 and 2 are the dagger's minimum and maximum.
    QLineEdit* editor() { return box(3); }
    QPushButton* compute() { return button(QStringLiteral("cmdCompute")); }

    // The rectangle is in viewport coordinates, so it suits clicks on the viewport but needs
    // mapTo() before it is compared with positions in the form.
    QRect cellRect(int row, int col)
    {
        return grid()->visualRect(grid()->model()->index(row, col));
    }
    // Returns only after queued events have run. Without that, keys typed straight afterwards
    // could arrive before the cell's old text is selected and would be added to it instead of
    // replacing it.
    void clickCell(int row, int col)
    {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellRect(row, col).center());
        QCoreApplication::processEvents(); // the deferred select-all
    }
    // Types each non-empty cell of the rows through the editor, from row 1.
    void fill(const std::vector<Row>& rows)
    {
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 4; ++c)
                if (*rows[r][std::size_t(c)]) {
                    // Row 0 holds the headings, hence the + 1. Each click also commits the cell
                    // typed before it, so the last cell filled is still pending in the editor when
                    // fill() returns.
                    clickCell(int(r) + 1, c);
                    QTest::keyClicks(editor(), QString::fromLatin1(rows[r][std::size_t(c)]));
                }
    }
    QStringList results()
    {
        return {field(3), field(4), field(5), field(8), field(9)};
    }
};

TEST_F(PoisonDamageWindow, StartsWithHeadingsOnlyAndEverythingEmpty)
{
    FlexGrid* g = grid();
    // Nine data rows below the heading row. The size is asserted, not just expected, because the
    // loops below index cells by these bounds.
    ASSERT_EQ(g->Rows(), 10);
    ASSERT_EQ(g->Cols(), 4);
    const char* headings[] = {"Min. Dmg", "Max Dmg", "Duration", "Quantity"};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(g->TextMatrix(0, c), QString::fromLatin1(headings[c]));
        EXPECT_EQ(g->model()->index(0, c).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));
        for (int r = 1; r < 10; ++r)
            EXPECT_EQ(g->TextMatrix(r, c), QString());
    }
    EXPECT_FALSE(editor()->isVisible());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(box(i)->text(), QString());
    EXPECT_EQ(results(), QStringList(5, QString()));
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(PoisonDamageWindow, CombinesDaggerAndSources)
{
    struct Case {
        const char* name;
        const char* resistance;
        const char* daggerMin;
        const char* daggerMax;
        std::vector<Row> rows;
        QStringList expected; // rate min, rate max, duration, total min, total max
    };
    // The dagger adds half its damage to the rate, and each row adds damage / duration × quantity.
    // The duration is weighted by quantity: (4 × 2 + 10 × 1) / 3 = 6. Totals are rate × duration,
    // so 53 × 6 = 318. Resistance scales both rate and duration, which is why 50 cuts the total to
    // a quarter, from 400 to 100.
    const Case cases[] = {
        {"dagger only", "0", "100", "200", {}, {"50.00", "100.00", "2.00", "100.00", "200.00"}},
        {"dagger without minimum has no duration", "0", "0", "200", {}, {"0.00", "100.00", "0.00", "0.00", "0.00"}},
        {"one source", "0", "", "", {{"100", "200", "4", "2"}}, {"50.00", "100.00", "4.00", "200.00", "400.00"}},
        // The first source with a duration takes the dagger's 2 seconds away.
        {"dagger and one source", "0", "100", "200", {{"100", "200", "4", "2"}},
         {"100.00", "200.00", "4.00", "400.00", "800.00"}},
        {"source of quantity 0", "0", "100", "200", {{"100", "200", "4", "0"}},
         {"50.00", "100.00", "0.00", "0.00", "0.00"}},
        {"half resistance", "50", "100", "200", {{"100", "200", "4", "2"}},
         {"50.00", "100.00", "2.00", "100.00", "200.00"}},
        {"full resistance", "100", "100", "200", {{"100", "200", "4", "2"}},
         {"0.00", "0.00", "0.00", "0.00", "0.00"}},
        {"rows without a duration are skipped", "0", "100", "200",
         {{"100", "200", "0", "5"}, {"100", "200", "", "3"}, {"60", "90", "3", "1"}},
         {"70.00", "130.00", "3.00", "210.00", "390.00"}},
        {"duration averaged by quantity", "0", "", "",
         {{"100", "200", "4", "2"}, {"30", "60", "10", "1"}},
         {"53.00", "106.00", "6.00", "318.00", "636.00"}},
        {"rates are fractions", "0", "", "", {{"10", "20", "3", "1"}}, {"3.33", "6.67", "3.00", "10.00", "20.00"}},
        {"odd dagger damage", "0", "5", "7", {}, {"2.50", "3.50", "2.00", "5.00", "7.00"}},
        // 3.5 × 0.97 is 3.395 in double; with every step held as a float it stays below.
        {"steps held as floats", "3", "", "", {{"21", "42", "6", "1"}}, {"3.39", "6.79", "5.82", "19.76", "39.52"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case: fill() skips empty cells, so values left by an earlier case
        // would otherwise stay in the grid and count.
        open();
        type(box(0), QString::fromLatin1(c.resistance));
        type(box(1), QString::fromLatin1(c.daggerMin));
        type(box(2), QString::fromLatin1(c.daggerMax));
        fill(c.rows);
        // This click also commits the last cell typed, which is still in the editor.
        QTest::mouseClick(compute(), Qt::LeftButton);
        EXPECT_EQ(results(), c.expected);
        EXPECT_FALSE(editor()->isVisible());
        // Computing leaves the current cell at the grid's last one, even when no row was filled.
        EXPECT_EQ(grid()->Row(), 9);
        EXPECT_EQ(grid()->Col(), 3);
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(PoisonDamageWindow, EditorOpensOverTheClickedCellAndCommitsOnTheNextClick)
{
    clickCell(3, 2);
    ASSERT_TRUE(editor()->isVisible());
    EXPECT_TRUE(editor()->hasFocus());
    // The cell's corner is brought from the viewport into the form's coordinates to be comparable
    // with the editor's position; two pixels of difference are allowed for borders.
    const QPoint cell = grid()->viewport()->mapTo(form, cellRect(3, 2).topLeft());
    EXPECT_LE((editor()->pos() - cell).manhattanLength(), 2) << editor()->pos().x() << "," << editor()->pos().y();
    // Checks the size as well: an editor at the right corner but larger than its cell would cover
    // the neighbours.
    EXPECT_TRUE(cellRect(3, 2).adjusted(-2, -2, 2, 2).contains(
        QRect(grid()->viewport()->mapFrom(form, editor()->pos()), editor()->size())));

    QTest::keyClicks(editor(), QStringLiteral("45"));
    EXPECT_EQ(grid()->TextMatrix(3, 2), QString()); // nothing reaches the grid before the commit

    // The pending text must go to the cell being left, (3, 2), before the editor moves on and
    // loads the empty text of (5, 1).
    clickCell(5, 1);
    EXPECT_EQ(grid()->TextMatrix(3, 2), "45");
    EXPECT_EQ(editor()->text(), QString());
    const QPoint next = grid()->viewport()->mapTo(form, cellRect(5, 1).topLeft());
    EXPECT_LE((editor()->pos() - next).manhattanLength(), 2);

    // Back on the filled cell: its text comes into the editor, wholly selected.
    clickCell(3, 2);
    EXPECT_EQ(editor()->text(), "45");
    EXPECT_EQ(editor()->selectedText(), "45");
    // Since the old text is selected, the key replaces it: the cell ends as 7, not 457.
    QTest::keyClicks(editor(), QStringLiteral("7"));
    clickCell(1, 0);
    EXPECT_EQ(grid()->TextMatrix(3, 2), "7");
}

TEST_F(PoisonDamageWindow, HeadingClickOnlyCommits)
{
    clickCell(0, 1); // before any data cell: nothing happens
    EXPECT_FALSE(editor()->isVisible());

    clickCell(2, 0);
    QTest::keyClicks(editor(), QStringLiteral("12"));
    // A heading click still commits the pending 12 to its own cell, and the heading keeps its
    // text.
    clickCell(0, 3);
    EXPECT_EQ(grid()->TextMatrix(2, 0), "12");
    EXPECT_EQ(grid()->TextMatrix(0, 3), "Quantity");
}

TEST_F(PoisonDamageWindow, EnterComputesWithTheTextAsTyped)
{
    fill({{"100", "200", "4", ""}});
    // Commits the duration 4 that fill() left in the editor, then opens the quantity cell.
    clickCell(1, 3);
    // Typed, the minus passes; only leaving the box would put the rule's 0 back.
    QTest::keyClicks(editor(), QStringLiteral("-2"));
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(grid()->TextMatrix(1, 3), "-2");
    EXPECT_FALSE(editor()->isVisible());
    // The rate is 100 / 4 × -2 = -50. The duration shows the plain product 4 × -2 = -8, not an
    // average, and the two negatives multiply to a positive total of 400.
    EXPECT_EQ(results(), (QStringList{"-50.00", "-100.00", "-8.00", "400.00", "800.00"}));

    // With the mouse, the editor loses the focus to the button first.
    clickCell(1, 3);
    QTest::keyClicks(editor(), QStringLiteral("-2"));
    QTest::mouseClick(compute(), Qt::LeftButton);
    // Losing the focus turned -2 into 0 before the commit, and with no dagger damage a quantity of
    // 0 leaves every result at zero.
    EXPECT_EQ(grid()->TextMatrix(1, 3), "0");
    EXPECT_EQ(results(), (QStringList{"0.00", "0.00", "0.00", "0.00", "0.00"}));
}

TEST_F(PoisonDamageWindow, EveryBoxSelectsItsTextOnFocus)
{
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        box(i)->setText(QStringLiteral("42"));
        // The focus must first be elsewhere, or focusing box i might change nothing and trigger no
        // selection.
        box((i + 1) % 3)->setFocus();
        QCoreApplication::processEvents();
        box(i)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(box(i)->selectedText(), "42");
    }
}

TEST_F(PoisonDamageWindow, FailedComputeIsReportedAndTheButtonComesBack)
{
    type(box(1), QStringLiteral("100"));
    type(box(2), QStringLiteral("200"));
    QTest::mouseClick(compute(), Qt::LeftButton);
    // Sets a known result, so that the check after the failure can tell an untouched field from a
    // cleared one.
    ASSERT_EQ(field(3), "50.00");

    // Pasted text that the 16-bit reading cannot hold; the box keeps it while it has no focus.
    clickCell(1, 0);
    box(2)->setText(QStringLiteral("99999"));
    {
        // The busy state is over by the time the key press returns, so it can only be observed
        // from inside the message box call.
        calc::BusyProbe probe(compute());
        QTest::keyClick(editor(), Qt::Key_Return);
        ASSERT_EQ(probe.seen.size(), 1u);
        EXPECT_FALSE(probe.seen[0].buttonEnabled);
        EXPECT_TRUE(probe.seen[0].waitCursor);
    }
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    EXPECT_EQ(test::Boxes().shown[0].title, "frmPoisonDamage.DoPoisonDamage");
    // 99999 is above 32767, the largest signed 16-bit value, and is reported as error 6.
    EXPECT_EQ(test::Boxes().shown[0].prompt, "6:\r\nOverflow");
    EXPECT_EQ(field(3), "50.00");
    EXPECT_TRUE(compute()->isEnabled());
    // A null override cursor means that no wait cursor was left behind by the failed run.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Qt moves the focus away from a focused widget when it is disabled, so the button has to hold it
// again once the computation ends.
TEST_F(PoisonDamageWindow, ComputeClickedWithTheMouseKeepsTheFocus)
{
    type(box(1), QStringLiteral("100"));
    type(box(2), QStringLiteral("200"));
    QTest::mouseClick(compute(), Qt::LeftButton);
    // Proves that the computation really ran, without which the focus check would say nothing
    // about the busy state.
    ASSERT_EQ(field(3), "50.00");
    // Disabling the busy button does not hand the focus on to a box.
    EXPECT_EQ(QApplication::focusWidget(), compute());
}

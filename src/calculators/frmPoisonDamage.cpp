/*
 * Combines a dagger's poison with sources typed into a grid and shows damage rates, an average
 * duration and totals after resistance. One floating line edit, Text1[3], serves as the editor for
 * the grid's cells: a click on a cell first saves the previous edit, then opens the editor on the
 * new cell. Computing saves and hides a pending edit before it reads the grid, because the
 * calculation looks only at the grid and the three boxes in the frame. Label1 and Text1 are shared
 * by construction, editing and computing through fixed indexes.
 */
#include "calculators/frmPoisonDamage.h"

#include "calculators/CalculatorSupport.h"
#include "core/FormWidgets.h"
#include "core/Numeric.h"
#include "core/modVorkul2XP.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

using namespace modVorkul2XP;
using namespace CalculatorSupport;

namespace {

// Includes the heading row, leaving rows 1 to 9 for sources; the loop in DoPoisonDamage has that 9
// written out, so the two must change together.
constexpr int kRows = 10;
constexpr int kCols = 4;
// The designed cell size; the editor (935 x 205) sits inside one cell.
constexpr int kColWidthTwips = 1000;
constexpr int kRowHeightTwips = 240;
// Where the grid sits below the statistics frame and from the window's left
// edge; the editor's placement counts on it.
constexpr int kGridLeftTwips = 100;
// flxPoisonDamage_Click repeats this gap and the left margin as the literals 220.0 and 100.0, so a
// change here has to be made there too.
constexpr int kGridGapTwips = 220;

const QString kHeadings[kCols] = {QStringLiteral("Min. Dmg"), QStringLiteral("Max Dmg"), QStringLiteral("Duration"),
                                  QStringLiteral("Quantity")};

} // namespace

frmPoisonDamage::frmPoisonDamage()
    : Form(QStringLiteral("frmPoisonDamage"), QStringLiteral("Poison Damage"), 900)
{
    buildControls();
}

void frmPoisonDamage::buildControls()
{
    fraStats = forms::Group(this, QStringLiteral("fraStats"), QStringLiteral("Statistics:"));
    auto* stats = new QGridLayout(fraStats);
    stats->setHorizontalSpacing(8);

    const auto caption = [&](int index, const QString& text, const QString& tip = QString()) {
        Label1[index] = forms::Caption(fraStats, QStringLiteral("Label1(%1)").arg(index), text, tip);
        return Label1[index];
    };
    // The boxes start with empty text, and Form_Load doesn't fill them from a character.
    const auto input = [&](int index, const QString& rule, const QString& tip) {
        Text1[index] = NumberBox(fraStats, QStringLiteral("Text1(%1)").arg(index), QString(), rule, tip, 48);
        return Text1[index];
    };
    const auto result = [&](int index) {
        Label1[index] = ResultBox(fraStats, QStringLiteral("Label1(%1)").arg(index), 70);
        return Label1[index];
    };

    // The inputs on the left, in focus order.
    const QString resTip = QStringLiteral("Enter your opponent's Poison Resistance here.");
    const QString minTip = QStringLiteral("Enter the minimum damage from your Poison Dagger skill.");
    const QString maxTip = QStringLiteral("Enter the maximum damage from your Poison Dagger skill.");
    stats->addWidget(caption(10, QStringLiteral("Poison Res:"), resTip), 0, 0);
    stats->addWidget(input(0, QStringLiteral("30000100000"), resTip), 0, 1);
    stats->addWidget(caption(11, QStringLiteral("%")), 0, 2);
    stats->addWidget(caption(15, QStringLiteral("PD Min Dmg:"), minTip), 1, 0);
    stats->addWidget(input(1, QStringLiteral("40009999000"), minTip), 1, 1);
    stats->addWidget(caption(13, QStringLiteral("PD Max Dmg:"), maxTip), 2, 0);
    stats->addWidget(input(2, QStringLiteral("40009999000"), maxTip), 2, 1);
    // Column 3 holds no widget; it only keeps the inputs and the results apart.
    stats->setColumnMinimumWidth(3, 16);

    // The results on the right.
    const std::pair<int, int> results[] = {{0, 3}, {1, 4}, {2, 5}, {6, 8}, {7, 9}};
    const QString captions[] = {QStringLiteral("Min Dmg:"), QStringLiteral("Max Dmg:"), QStringLiteral("Duration:"),
                                QStringLiteral("Total Min:"), QStringLiteral("Total Max:")};
    // Each pair is a caption index and a field index: i = 3 puts caption 6, "Total Min:", beside
    // field 8. DoPoisonDamage writes to the second numbers.
    for (int i = 0; i < 5; ++i) {
        stats->addWidget(caption(results[i].first, captions[i]), i, 4);
        stats->addWidget(result(results[i].second), i, 5);
    }

    flxPoisonDamage = new FlexGrid(kRows, kCols, this);
    flxPoisonDamage->setObjectName(QStringLiteral("flxPoisonDamage"));
    flxPoisonDamage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flxPoisonDamage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flxPoisonDamage->verticalHeader()->setDefaultSectionSize(twips::ToPixelsY(kRowHeightTwips));
    for (int c = 0; c < kCols; ++c)
        flxPoisonDamage->SetColWidth(c, kColWidthTwips);
    // The scroll bars are off, so the grid must be exactly large enough for its cells plus the
    // frame on both sides, or some cells would be out of reach.
    flxPoisonDamage->setFixedSize(kCols * twips::ToPixelsX(kColWidthTwips) + 2 * flxPoisonDamage->frameWidth(),
                                  kRows * twips::ToPixelsY(kRowHeightTwips) + 2 * flxPoisonDamage->frameWidth());
    connect(flxPoisonDamage, &FlexGrid::Click, this, [this] { flxPoisonDamage_Click(); });

    QGroupBox* fraCommands =
        CommandsGroup(this, cmdCompute, QStringLiteral("Click here to calculate the total poison damage dealt."));
    connect(cmdCompute, &QPushButton::clicked, this, [this] { cmdCompute_Click(); });

    // The grid's left edge and its gap below the frame are fixed in twips.
    const int top = 6;
    auto* window = new QGridLayout(this);
    window->setSizeConstraint(QLayout::SetFixedSize);
    window->setContentsMargins(twips::ToPixelsX(kGridLeftTwips), top, twips::ToPixelsX(kGridLeftTwips), top + 2);
    // Subtracting the top margin makes the grid start at frame height plus gap: 6 + height + (gap
    // - 6). The editor's placement adds just those two parts, without the margin.
    window->setVerticalSpacing(twips::ToPixelsY(kGridGapTwips) - top);
    window->addWidget(fraStats, 0, 0, 1, 2);
    window->addWidget(flxPoisonDamage, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    window->addWidget(fraCommands, 1, 1, Qt::AlignRight | Qt::AlignBottom);

    // The in-place editor floats over the grid, outside the layout.
    Text1[3] = NumberBox(this, QStringLiteral("Text1(3)"), QString(), QStringLiteral("30000999000"), QString(),
                         twips::ToPixelsX(935));
    Text1[3]->setFrame(false);
    Text1[3]->setFixedHeight(twips::ToPixelsY(205));
    // Visibility doubles as the sign of a pending edit: both click handlers test it before they
    // save the text.
    Text1[3]->hide();
    Text1[3]->raise();

    SetTabOrder({Text1[0], Text1[1], Text1[2], flxPoisonDamage, Text1[3], cmdCompute});
}

// ---------------------------------------------------------------- load

void frmPoisonDamage::Form_Load()
{
    Trap(QStringLiteral("frmPoisonDamage.Form.Load"), [&] {
        PlaceAt(150, 150);
        ResetGrid();
    });
}

void frmPoisonDamage::ResetGrid()
{
    Trap(QStringLiteral("frmPoisonDamage.ResetGrid"), [&] {
        FlexGrid& grid = *flxPoisonDamage;
        // The size and headings are set up again after clearing, which leaves an empty table with
        // its heading row.
        grid.Clear();
        grid.SetRows(kRows);
        grid.SetCols(kCols);
        grid.SetRow(0);
        grid.SetCol(0);
        for (int c = 0; c < kCols; ++c) {
            // Text and alignment apply to the current cell, so the column has to be selected
            // before either is set.
            grid.SetCol(c);
            grid.SetText(kHeadings[c]);
            grid.SetCellAlignment(flex::AlignCenterCenter);
        }
    });
}

// ---------------------------------------------------------------- the editor

void frmPoisonDamage::CommitEdit()
{
    // Uses the remembered position instead of the grid's current cell, which may already be the
    // newly clicked one when this runs.
    flxPoisonDamage->SetTextMatrix(m_editRow, m_editCol, Text1[3]->text());
}

void frmPoisonDamage::flxPoisonDamage_Click()
{
    Trap(QStringLiteral("frmPoisonDamage.flxPoisonDamage.Click"), [&] {
        QLineEdit* editor = Text1[3];
        // Saving has to come first: further down, the remembered cell and the editor's text are
        // both replaced.
        if (editor->isVisible())
            CommitEdit();
        FlexGrid& grid = *flxPoisonDamage;
        // Row 0 holds the headings and is never edited. A click there still saves a pending edit
        // but doesn't move the editor.
        if (grid.Row() < 1)
            return;
        m_editRow = static_cast<std::int16_t>(grid.Row());
        m_editCol = static_cast<std::int16_t>(grid.Col());
        editor->show();
        // Cell positions count from the grid, while the editor is a child of the window, so the
        // grid's own offset is added. All of this is in twips until the move: a CellLeft of 1000
        // becomes 1100.
        const double left = grid.CellLeft() + 100.0;
        const double top = twips::FromPixelsY(fraStats->height()) + grid.CellTop() + 220.0;
        editor->move(twips::ToPixelsX(left), twips::ToPixelsY(top));
        editor->setText(grid.Text());
        editor->setFocus(Qt::MouseFocusReason);
    });
}

// ---------------------------------------------------------------- compute

void frmPoisonDamage::cmdCompute_Click()
{
    // The busy state begins once the pending edit is in the grid.
    std::optional<Busy> busy;
    Trap(QStringLiteral("frmPoisonDamage.cmdCompute.Click"), [&] {
        // Without this step the value still in the editor would be left out of the result, since
        // DoPoisonDamage reads the cells.
        if (Text1[3]->isVisible()) {
            CommitEdit();
            Text1[3]->hide();
        }
        busy.emplace(cmdCompute);
        DoPoisonDamage();
    });
}

void frmPoisonDamage::DoPoisonDamage()
{
    Trap(QStringLiteral("frmPoisonDamage.DoPoisonDamage"), [&] {
        using vb::CSng;
        // Every step is held as a 32-bit float.
        const double daggerMin = Read(Text1[1]);
        const double daggerMax = Read(Text1[2]);
        // The dagger's damage is spread over 2 seconds: a minimum of 100 gives a rate of 50 per
        // second.
        double minRate = CSng(daggerMin / 2);
        double maxRate = CSng(daggerMax / 2);
        double duration = minRate > 0 ? 2 : 0;
        std::int16_t count = 0;
        bool firstRow = true;
        const double resistance = Read(Text1[0]);
        // The share of poison that remains: resistance 75 gives 0.25, and 100 gives 0, which turns
        // all the results to zero.
        const double k = CSng(1 - CSng(resistance / 100));

        FlexGrid& grid = *flxPoisonDamage;
        for (int r = 1; r <= 9; ++r) {
            // Reading moves the grid's current cell; after the loop it stands at row 9, column 3.
            // The remembered editor cell is separate and doesn't change.
            grid.SetRow(r);
            grid.SetCol(0);
            const double a = NullToInteger(grid.Text());
            grid.SetCol(1);
            const double b = NullToInteger(grid.Text());
            grid.SetCol(2);
            const double d = NullToInteger(grid.Text());
            grid.SetCol(3);
            const std::int16_t q = NullToInteger(grid.Text());
            // Skips the row's damage and quantity as well, and keeps the divisions by d below away
            // from zero.
            if (d == 0)
                continue;
            // The dagger's own 2 seconds count only while no row has a duration.
            if (firstRow) {
                // Takes back the 2 seconds set above, once, at the first row that has a duration;
                // the dagger's rate stays in the sums.
                if (duration > 0)
                    duration = CSng(duration - 2);
                firstRow = false;
            }
            // Damage becomes a rate, times the quantity: with a dagger rate of 50, a row of
            // minimum 30, duration 3 and quantity 2 gives 30 / 3 * 2 + 50 = 70.
            minRate = CSng(CSng(CSng(a / d) * q) + minRate);
            maxRate = CSng(CSng(CSng(b / d) * q) + maxRate);
            // Durations are summed by quantity, so that dividing by count gives a weighted
            // average: 2 sources of 3 seconds and 1 of 6 give 12 / 3 = 4.
            duration = CSng(CSng(d * q) + duration);
            count = vb::AddInt(count, q);
        }
        // With a count of 0 there is nothing to average and the division is skipped; if no row has
        // a duration, the dagger's 2 seconds stand.
        if (count > 0)
            duration = CSng(duration / count);
        duration = CSng(duration * k);
        minRate = CSng(minRate * k);
        maxRate = CSng(maxRate * k);

        const QString pattern = QStringLiteral("#0.00");
        Show(Label1[3], vb::Format(minRate, pattern));
        Show(Label1[4], vb::Format(maxRate, pattern));
        Show(Label1[5], vb::Format(duration, pattern));
        // Totals use the reduced, unrounded values, so they can differ slightly from the product
        // of the figures on screen. A rate of 35 over 1.5 seconds gives 52.50.
        Show(Label1[8], vb::Format(CSng(minRate * duration), pattern));
        Show(Label1[9], vb::Format(CSng(duration * maxRate), pattern));
    });
}

#include "calculators/frmPoisonDamage.h"

#include "core/FormWidgets.h"
#include "core/Numeric.h"
#include "core/modVorkul2XP.h"
#include "platform/DefaultButton.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <optional>

using namespace modVorkul2XP;

namespace {

constexpr int kRows = 10;
constexpr int kCols = 4;
// The designed cell size; the editor (935 x 205) sits inside one cell.
constexpr int kColWidthTwips = 1000;
constexpr int kRowHeightTwips = 240;
// Where the grid sits below the statistics frame and from the window's left
// edge; the editor's placement counts on it.
constexpr int kGridLeftTwips = 100;
constexpr int kGridGapTwips = 220;

const QString kHeadings[kCols] = {QStringLiteral("Min. Dmg"), QStringLiteral("Max Dmg"), QStringLiteral("Duration"),
                                  QStringLiteral("Quantity")};

} // namespace

frmPoisonDamage::frmPoisonDamage()
    : Form(QStringLiteral("frmPoisonDamage"), QStringLiteral("Poison Damage"), 900)
{
    buildControls();
}

QLineEdit* frmPoisonDamage::Result(int index) const { return static_cast<QLineEdit*>(Label1[index]); }

void frmPoisonDamage::buildControls()
{
    fraStats = forms::Group(this, QStringLiteral("fraStats"), QStringLiteral("Statistics:"));
    auto* stats = new QGridLayout(fraStats);
    stats->setHorizontalSpacing(8);

    const auto caption = [&](int index, const QString& text, const QString& tip = QString()) {
        QLabel* label = forms::Caption(fraStats, QStringLiteral("Label1(%1)").arg(index), text);
        label->setToolTip(tip);
        Label1[index] = label;
        return label;
    };
    const auto input = [&](int index, const QString& rule, const QString& tip) {
        Text1[index] = forms::InputBox(fraStats, QStringLiteral("Text1(%1)").arg(index), tip);
        Text1[index]->setFixedWidth(48);
        InstallInputRule(Text1[index], rule);
        return Text1[index];
    };
    const auto result = [&](int index) {
        QLineEdit* field = forms::ResultField(fraStats, QStringLiteral("Label1(%1)").arg(index));
        field->setFixedWidth(70);
        Label1[index] = field;
        return field;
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
    stats->setColumnMinimumWidth(3, 16);

    // The results on the right.
    const std::pair<int, int> results[] = {{0, 3}, {1, 4}, {2, 5}, {6, 8}, {7, 9}};
    const QString captions[] = {QStringLiteral("Min Dmg:"), QStringLiteral("Max Dmg:"), QStringLiteral("Duration:"),
                                QStringLiteral("Total Min:"), QStringLiteral("Total Max:")};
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
    flxPoisonDamage->setFixedSize(kCols * twips::ToPixelsX(kColWidthTwips) + 2 * flxPoisonDamage->frameWidth(),
                                  kRows * twips::ToPixelsY(kRowHeightTwips) + 2 * flxPoisonDamage->frameWidth());
    connect(flxPoisonDamage, &FlexGrid::Click, this, [this] { flxPoisonDamage_Click(); });

    auto* fraCommands = forms::Group(this, QStringLiteral("fraCommands"), QStringLiteral("Commands:"));
    auto* commands = new QVBoxLayout(fraCommands);
    cmdCompute = forms::Button(fraCommands, QStringLiteral("cmdCompute"), QStringLiteral("&Compute"),
                               QStringLiteral("Click here to calculate the total poison damage dealt."));
    commands->addWidget(cmdCompute);
    connect(cmdCompute, &QPushButton::clicked, this, [this] { cmdCompute_Click(); });
    SetDefaultButton(this, cmdCompute);

    // The grid's left edge and its gap below the frame are fixed in twips.
    const int top = 6;
    auto* window = new QGridLayout(this);
    window->setSizeConstraint(QLayout::SetFixedSize);
    window->setContentsMargins(twips::ToPixelsX(kGridLeftTwips), top, twips::ToPixelsX(kGridLeftTwips), top + 2);
    window->setVerticalSpacing(twips::ToPixelsY(kGridGapTwips) - top);
    window->addWidget(fraStats, 0, 0, 1, 2);
    window->addWidget(flxPoisonDamage, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    window->addWidget(fraCommands, 1, 1, Qt::AlignRight | Qt::AlignBottom);

    // The in-place editor floats over the grid, outside the layout.
    Text1[3] = forms::InputBox(this, QStringLiteral("Text1(3)"));
    Text1[3]->setFrame(false);
    Text1[3]->setFixedSize(twips::ToPixelsX(935), twips::ToPixelsY(205));
    InstallInputRule(Text1[3], QStringLiteral("30000999000"));
    Text1[3]->hide();
    Text1[3]->raise();

    const QList<QWidget*> order = {Text1[0], Text1[1], Text1[2], flxPoisonDamage, Text1[3], cmdCompute};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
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
        grid.Clear();
        grid.SetRows(kRows);
        grid.SetCols(kCols);
        grid.SetRow(0);
        grid.SetCol(0);
        for (int c = 0; c < kCols; ++c) {
            grid.SetCol(c);
            grid.SetText(kHeadings[c]);
            grid.SetCellAlignment(flex::AlignCenterCenter);
        }
    });
}

// ---------------------------------------------------------------- the editor

void frmPoisonDamage::CommitEdit()
{
    flxPoisonDamage->SetTextMatrix(m_editRow, m_editCol, Text1[3]->text());
}

void frmPoisonDamage::flxPoisonDamage_Click()
{
    Trap(QStringLiteral("frmPoisonDamage.flxPoisonDamage.Click"), [&] {
        QLineEdit* editor = Text1[3];
        if (editor->isVisible())
            CommitEdit();
        FlexGrid& grid = *flxPoisonDamage;
        if (grid.Row() < 1)
            return;
        m_editRow = static_cast<std::int16_t>(grid.Row());
        m_editCol = static_cast<std::int16_t>(grid.Col());
        editor->show();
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
    std::optional<WaitCursor> wait;
    const auto restore = qScopeGuard([&] {
        wait.reset();
        cmdCompute->setEnabled(true);
    });
    Trap(QStringLiteral("frmPoisonDamage.cmdCompute.Click"), [&] {
        if (Text1[3]->isVisible()) {
            CommitEdit();
            Text1[3]->hide();
        }
        wait.emplace();
        cmdCompute->setEnabled(false);
        DoPoisonDamage();
    });
}

void frmPoisonDamage::DoPoisonDamage()
{
    Trap(QStringLiteral("frmPoisonDamage.DoPoisonDamage"), [&] {
        using vb::CSng;
        // Every step is held as a 32-bit float.
        const double daggerMin = NullToInteger(Text1[1]->text());
        const double daggerMax = NullToInteger(Text1[2]->text());
        double minRate = CSng(daggerMin / 2);
        double maxRate = CSng(daggerMax / 2);
        double duration = minRate > 0 ? 2 : 0;
        std::int16_t count = 0;
        bool firstRow = true;
        const double resistance = NullToInteger(Text1[0]->text());
        const double k = CSng(1 - CSng(resistance / 100));

        FlexGrid& grid = *flxPoisonDamage;
        for (int r = 1; r <= 9; ++r) {
            grid.SetRow(r);
            grid.SetCol(0);
            const double a = NullToInteger(grid.Text());
            grid.SetCol(1);
            const double b = NullToInteger(grid.Text());
            grid.SetCol(2);
            const double d = NullToInteger(grid.Text());
            grid.SetCol(3);
            const std::int16_t q = NullToInteger(grid.Text());
            if (d == 0)
                continue;
            // The dagger's own 2 seconds count only while no row has a duration.
            if (firstRow) {
                if (duration > 0)
                    duration = CSng(duration - 2);
                firstRow = false;
            }
            minRate = CSng(CSng(CSng(a / d) * q) + minRate);
            maxRate = CSng(CSng(CSng(b / d) * q) + maxRate);
            duration = CSng(CSng(d * q) + duration);
            count = vb::AddInt(count, q);
        }
        if (count > 0)
            duration = CSng(duration / count);
        duration = CSng(duration * k);
        minRate = CSng(minRate * k);
        maxRate = CSng(maxRate * k);

        const QString pattern = QStringLiteral("#0.00");
        Result(3)->setText(vb::Format(minRate, pattern));
        Result(4)->setText(vb::Format(maxRate, pattern));
        Result(5)->setText(vb::Format(duration, pattern));
        Result(8)->setText(vb::Format(CSng(minRate * duration), pattern));
        Result(9)->setText(vb::Format(CSng(duration * maxRate), pattern));
    });
}

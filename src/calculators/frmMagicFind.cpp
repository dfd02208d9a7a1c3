/*
 * Converts one magic find percent into the effective percent for magic, rare, set and unique
 * items. Magic items show the entered number unchanged; the other three pass through one formula
 * with a constant for each category, which makes the gain flatten out as the input grows. The
 * constructor numbers the result fields 3, 6, 9 and 12, and the category table refers to those
 * same indexes.
 */
#include "calculators/frmMagicFind.h"

#include "calculators/CalculatorSupport.h"
#include "core/FormWidgets.h"
#include "core/Numeric.h"
#include "core/modVorkul2XP.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>

using namespace modVorkul2XP;
using namespace CalculatorSupport;

namespace {

// Ties a result field to its constant. As the input grows, the field approaches k + 100, for
// instance 700 for k = 600.
struct Category {
    int field;      // index of the result field in Label1
    std::int32_t k; // the category's constant
};

// In the order the fields are written.
constexpr Category kCategories[] = {{6, 600}, {9, 500}, {12, 250}};

} // namespace

frmMagicFind::frmMagicFind()
    : Form(QStringLiteral("frmMagicFind"), QStringLiteral("Magic Find"), 1900)
{
    const QString tip = QStringLiteral("Enter your character's Magic Find percent here.");
    // Returns the label itself, so the caller can both store it in Label1 and place it in a row.
    const auto percent = [](QWidget* parent, int index) {
        QLabel* unit = forms::Caption(parent, QStringLiteral("Label1(%1)").arg(index), QStringLiteral("%"));
        unit->setAlignment(Qt::AlignCenter);
        return unit;
    };

    auto* fraStatistics = forms::Group(this, QStringLiteral("fraStatistics"), QStringLiteral("Statistics:"));
    GroupRows rows(fraStatistics);

    Label1[0] = forms::Caption(fraStatistics, QStringLiteral("Label1(0)"), QStringLiteral("Magic Find:"), tip);
    Text1 = NumberBox(fraStatistics, QStringLiteral("Text1"), QStringLiteral("0"), QStringLiteral("40009999000"),
                      tip, 60);
    Label1[1] = percent(fraStatistics, 1);
    rows.row(Label1[0], Text1, Label1[1]);

    const QString captions[4] = {QStringLiteral("Magic Items:"), QStringLiteral("Rare Items:"),
                                 QStringLiteral("Set Items:"), QStringLiteral("Unique Items:")};
    for (int row = 1; row <= 4; ++row) {
        // Every row takes three slots: row 1 gives 2, 3 and 4, row 4 gives 11, 12 and 13, and the
        // middle one is the result field.
        const int first = 3 * row - 1;
        Label1[first] = forms::Caption(fraStatistics, QStringLiteral("Label1(%1)").arg(first), captions[row - 1]);
        Label1[first + 1] = ResultBox(fraStatistics, QStringLiteral("Label1(%1)").arg(first + 1), 60);
        Label1[first + 2] = percent(fraStatistics, first + 2);
        rows.row(Label1[first], Label1[first + 1], Label1[first + 2]);
    }

    QGroupBox* fraCommands = CommandsGroup(
        this, cmdCompute, QStringLiteral("Click here to view your Magic Find percents for each category if item."));
    connect(cmdCompute, &QPushButton::clicked, this, [this] { cmdCompute_Click(); });

    StackGroups(this, {fraStatistics, fraCommands});
    SetTabOrder({Text1, cmdCompute});
}

void frmMagicFind::Form_Load()
{
    PlaceAt(150, 150);
}

void frmMagicFind::cmdCompute_Click()
{
    Trap(QStringLiteral("frmMagicFind.Command1.Click"), [&] {
        const QString zero = QStringLiteral("0.00");
        // Held as a whole number, which makes the comparisons with the three excluded values
        // exact.
        const std::int32_t m = Read(Text1);
        // These make one of the denominators 0.
        if (m == -150 || m == -400 || m == -500) {
            // All four fields are zeroed, including magic items, which involves no division.
            for (int index : {3, 6, 9, 12})
                Show(Label1[index], zero);
            return;
        }
        Show(Label1[3], vb::Format(m, QStringLiteral("#0.00")));
        for (const Category& c : kCategories) {
            // For m = 200 and k = 600 the product is 100 * 600 = 60000 and the denominator 200 +
            // 600 - 100 = 700, so v is 85.71 + 100 = 185.71.
            const std::int32_t product = vb::MulLng(vb::SubLng(m, 100), c.k);
            const std::int32_t denominator = vb::SubLng(vb::AddLng(m, c.k), 100);
            const double v = vb::Div(product, denominator) + 100;
            // A negative v is shown as zero: m = 0 with k = 600 gives -60000 / 500 + 100 = -20, so
            // the field reads 0.00.
            Show(Label1[c.field], v < 0 ? zero : vb::Format(v, QStringLiteral("#0.00")));
        }
    });
}

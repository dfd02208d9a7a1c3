/*
 * Shows the chance of a critical heal for life and for mana. Vitality drives the life figure and
 * energy the mana figure, both through the same CriticalHeal function. The constructor lays out
 * two inputs and two result rows, Form_Load puts the character's values in the boxes, and a click
 * computes from whatever the boxes hold by then.
 */
#include "calculators/frmCriticalHeal.h"

#include "calculators/CalculatorSupport.h"
#include "core/FormWidgets.h"
#include "core/Numeric.h"
#include "core/modVorkul2XP.h"
#include "mechanics/CombatFormulas.h"
#include "records/clsCharacter.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace modVorkul2XP;
using namespace CalculatorSupport;

frmCriticalHeal::frmCriticalHeal()
    : Form(QStringLiteral("frmCriticalHeal"), QStringLiteral("Critical Heal"), 500)
{
    auto* fraStatistics = forms::Group(this, QStringLiteral("fraStatistics"), QStringLiteral("Statistics:"));
    GroupRows rows(fraStatistics);
    MakeInputs(fraStatistics,
               {
                   {"Vitality:", "25", "30010512025", "Enter your character's vitality here."},
                   {"Energy:", "25", "30010512025", "Enter your character's energy here."},
               },
               Label1, Text1, 50);
    // MakeInputs has filled positions 0 and 1 of both arrays by now, so the rows can be built from
    // them.
    for (int i = 0; i < 2; ++i)
        rows.row(Label1[i], Text1[i]);

    // The two results: caption, field, unit.
    const QString resultCaptions[2] = {QStringLiteral("Life:"), QStringLiteral("Mana:")};
    for (int r = 0; r < 2; ++r) {
        // Each result row takes three slots after the two input captions: r = 0 uses Label1[2] to
        // Label1[4] and r = 1 uses Label1[5] to Label1[7], which puts the fields at 3 and 6.
        const int first = 2 + 3 * r;
        Label1[first] = forms::Caption(fraStatistics, QStringLiteral("Label1(%1)").arg(first), resultCaptions[r]);
        Label1[first + 1] = ResultBox(fraStatistics, QStringLiteral("Label1(%1)").arg(first + 1), 50);
        Label1[first + 2] = forms::Caption(fraStatistics, QStringLiteral("Label1(%1)").arg(first + 2),
                                           QStringLiteral("%"));
        rows.row(Label1[first], Label1[first + 1], Label1[first + 2]);
    }

    QGroupBox* fraCommands = CommandsGroup(
        this, cmdCompute, QStringLiteral("Click here to view the percent chance of a critical heal."));
    connect(cmdCompute, &QPushButton::clicked, this, [this] { cmdCompute_Click(); });

    StackGroups(this, {fraStatistics, fraCommands});
    SetTabOrder({Text1[0], Text1[1], cmdCompute});
}

void frmCriticalHeal::Form_Load()
{
    Trap(QStringLiteral("frmCriticalHeal.Form.Load"), [&] {
        PlaceAt(150, 150);
        const clsCharacter& character = TheCharacter();
        Prefill({{Text1[0], character.Vitality()}, {Text1[1], character.Energy()}});
    });
}

void frmCriticalHeal::cmdCompute_Click()
{
    Trap(QStringLiteral("frmCriticalHeal.cmdCompute.Click"), [&] {
        const float vitality = Read(Text1[0]);
        const float energy = Read(Text1[1]);
        // Both checks come before the first Show, so a refused energy leaves the earlier life
        // result on screen as well.
        if (!CheckPositive(vitality, QStringLiteral("You must enter a vitality greater than zero.")))
            return;
        if (!CheckPositive(energy, QStringLiteral("You must enter an energy greater than zero.")))
            return;
        // The pattern keeps one decimal: 12.34 appears as 12.3.
        Show(Label1[3], vb::Format(CriticalHeal(vitality), QStringLiteral("#0.0")));
        Show(Label1[6], vb::Format(CriticalHeal(energy), QStringLiteral("#0.0")));
    });
}

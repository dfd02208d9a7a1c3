/*
 * Builds a form with two combatants' levels and ratings, fills it from the character and shows the
 * chance to hit as a percentage. The constructor creates the controls, and Form_Load needs them in
 * place to prefill the four inputs. A press of the button runs cmdCompute_Click, which reads the
 * inputs, checks them one by one and passes them to ToHit. Text1 carries the values between these
 * steps: 0 and 1 hold the attacker's level and rating, 2 and 3 the defender's.
 */
#include "calculators/frmToHit.h"

#include "calculators/CalculatorSupport.h"
#include "core/FormWidgets.h"
#include "core/modVorkul2XP.h"
#include "mechanics/CombatFormulas.h"
#include "records/clsCharacter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace modVorkul2XP;
using namespace CalculatorSupport;

frmToHit::frmToHit()
    : Form(QStringLiteral("frmToHit"), QStringLiteral("To Hit"), 1100)
{
    QGroupBox* fraStatistics = forms::Group(this, QStringLiteral("fraStatistics"), QStringLiteral("Statistics:"));
    MakeInputs(fraStatistics,
               {
                   {"Attacker Level:", "1", "20010099001", "Enter the level of attacking combatant here."},
                   {"Attacker AR:", "15", "40019999001", "Enter the AR of attacking combatant here."},
                   {"Defender Level:", "1", "20010099001", "Enter the level of defending combatant here."},
                   {"Defender DR:", "15", "40019999001", "Enter the DR of defending combatant here."},
               },
               Label1, Text1);
    auto* grid = new QGridLayout(fraStatistics);
    for (int i = 0; i < 4; ++i) {
        // The attacker on the left, the defender on the right.
        const int row = i % 2;
        // Columns 0 and 1 take the attacker's captions and boxes, 3 and 4 the defender's, and
        // column 2 stays free as the gap. For i = 2 the row is 0 and the column 3, so the
        // defender's level sits beside the attacker's.
        const int column = i < 2 ? 0 : 3;
        grid->addWidget(Label1[i], row, column);
        grid->addWidget(Text1[i], row, column + 1);
    }
    grid->setColumnMinimumWidth(2, 16);

    Label1[4] = forms::Caption(fraStatistics, QStringLiteral("Label1(4)"), QStringLiteral("To Hit:"));
    Label1[5] = ResultBox(fraStatistics, QStringLiteral("Label1(5)"));
    Label1[6] = forms::Caption(fraStatistics, QStringLiteral("Label1(6)"), QStringLiteral("%"));
    auto* result = new QHBoxLayout;
    result->addStretch();
    result->addWidget(Label1[4]);
    result->addWidget(Label1[5]);
    result->addWidget(Label1[6]);
    result->addStretch();
    // The result takes row 2, below both pairs, and spans all five columns, so its two stretches
    // centre it under the whole grid.
    grid->addLayout(result, 2, 0, 1, 5);

    QGroupBox* fraCommands = CommandsGroup(
        this, cmdCompute, QStringLiteral("Click here to compute the percent chance to hit the defender."));
    connect(cmdCompute, &QPushButton::clicked, this, [this] { cmdCompute_Click(); });

    StackGroups(this, {fraStatistics, fraCommands});
    SetTabOrder({Text1[0], Text1[1], Text1[2], Text1[3], cmdCompute});
}

void frmToHit::Form_Load()
{
    Trap(QStringLiteral("frmToHit.Form.Load"), [&] {
        PlaceAt(150, 150);
        const clsCharacter& character = TheCharacter();
        // Both sides start as the character: how well it fares against its equal.
        Prefill({{Text1[0], character.Level()},
                 {Text1[1], character.AR()},
                 {Text1[2], character.Level()},
                 {Text1[3], character.DR()}});
    });
}

void frmToHit::cmdCompute_Click()
{
    Busy busy(cmdCompute);
    Trap(QStringLiteral("frmToHit.cmdCompute.Click"), [&] {
        const float attackerLevel = Read(Text1[0]);
        const float attackerAR = Read(Text1[1]);
        const float defenderLevel = Read(Text1[2]);
        const float defenderDR = Read(Text1[3]);

        // Each return leaves only the lambda. The first failed check therefore ends the run before
        // ToHit is called, and Label1(5) gets no new value.
        if (!busy.Check(attackerLevel, QStringLiteral("The attacker must be at least level 1."), Text1[0]))
            return;
        if (!busy.Check(attackerAR, QStringLiteral("The minimum attack rating is 1."), Text1[1]))
            return;
        if (!busy.Check(defenderLevel, QStringLiteral("The defender must be at least level 1."), Text1[2]))
            return;
        if (!busy.Check(defenderDR, QStringLiteral("The minimum defense rating is 1."), Text1[3]))
            return;
        // ToHit takes both levels first and then both ratings, unlike the order of the boxes. All
        // four are floats, so a swapped pair would still compile.
        Show(Label1[5], Whole(ToHit(attackerLevel, defenderLevel, attackerAR, defenderDR)));
    });
}

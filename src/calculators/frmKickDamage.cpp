/*
 * Works out the smallest and largest damage of a kick from strength, dexterity and a percent
 * bonus. The constructor creates the three inputs and two result fields, and Form_Load fills the
 * inputs from the current character. A click reads all three boxes, refuses an unusable strength
 * or dexterity, and passes the same three numbers to MinKickDamage and MaxKickDamage.
 */
#include "calculators/frmKickDamage.h"

#include "calculators/CalculatorSupport.h"
#include "core/FormWidgets.h"
#include "core/modVorkul2XP.h"
#include "mechanics/CombatFormulas.h"
#include "records/clsCharacter.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace modVorkul2XP;
using namespace CalculatorSupport;

frmKickDamage::frmKickDamage()
    : Form(QStringLiteral("frmKickDamage"), QStringLiteral("Kick Damage"), 700)
{
    QGroupBox* fraStatistics = forms::Group(this, QStringLiteral("fraStatistics"), QStringLiteral("Statistics:"));
    // Fills Label1 and Text1 from index 0 in list order; the captions and fields made below
    // continue at Label1[3].
    MakeInputs(fraStatistics,
               {
                   {"Strength:", "25", "30010512025", "Enter your character's strength here."},
                   {"Dexterity:", "25", "30010512025", "Enter your character's dexterity here."},
                   {"Percent Bonus:", "0", "40009999000",
                    "Enter your character's percent damage bonus (from skills) here."},
               },
               Label1, Text1);
    // Held as a label pointer first, because Label1 stores plain QWidget pointers, which have no
    // setAlignment.
    auto* percent = forms::Caption(fraStatistics, QStringLiteral("Label1(3)"), QStringLiteral("%"));
    percent->setAlignment(Qt::AlignCenter);
    Label1[3] = percent;
    Label1[4] = forms::Caption(fraStatistics, QStringLiteral("Label1(4)"), QStringLiteral("Min. Damage:"));
    Label1[5] = ResultBox(fraStatistics, QStringLiteral("Label1(5)"));
    Label1[6] = forms::Caption(fraStatistics, QStringLiteral("Label1(6)"), QStringLiteral("Max Damage:"));
    Label1[7] = ResultBox(fraStatistics, QStringLiteral("Label1(7)"));

    GroupRows rows(fraStatistics);
    rows.row(Label1[0], Text1[0]);
    rows.row(Label1[1], Text1[1]);
    rows.row(Label1[2], Text1[2], Label1[3]);
    rows.row(Label1[4], Label1[5]);
    rows.row(Label1[6], Label1[7]);

    QGroupBox* fraCommands =
        CommandsGroup(this, cmdCompute, QStringLiteral("Click here to view your Assassin's kick damage."));
    connect(cmdCompute, &QPushButton::clicked, this, [this] { cmdCompute_Click(); });

    StackGroups(this, {fraStatistics, fraCommands});
    SetTabOrder({Text1[0], Text1[1], Text1[2], cmdCompute});
}

void frmKickDamage::Form_Load()
{
    Trap(QStringLiteral("frmKickDamage.Form.Load"), [&] {
        PlaceAt(150, 150);
        const clsCharacter& character = TheCharacter();
        // The third box receives the character's enhanced percent, which the click handler reads
        // back as the bonus.
        Prefill({{Text1[0], character.Strength()},
                 {Text1[1], character.Dexterity()},
                 {Text1[2], character.EnhancedPercent()}});
    });
}

void frmKickDamage::cmdCompute_Click()
{
    // Sits outside the lambda so that it spans the reads, the checks and both results, whichever
    // way the lambda is left.
    Busy busy(cmdCompute);
    Trap(QStringLiteral("frmKickDamage.cmdCompute.Click"), [&] {
        const float strength = Read(Text1[0]);
        const float dexterity = Read(Text1[1]);
        // Any bonus is valid, none included.
        const float bonus = Read(Text1[2]);

        // Strength is tested before dexterity, and the first refusal ends the computation, so at
        // most one of the two messages is raised per click.
        if (!busy.Check(strength, QStringLiteral("You must enter a strength greater than zero."), Text1[0]))
            return;
        if (!busy.Check(dexterity, QStringLiteral("You must enter a dexterity greater than zero."), Text1[1]))
            return;
        // Both fields are written only after both checks, so a refused input doesn't leave one new
        // and one old figure side by side.
        Show(Label1[5], Whole(MinKickDamage(strength, dexterity, bonus)));
        Show(Label1[7], Whole(MaxKickDamage(strength, dexterity, bonus)));
    });
}

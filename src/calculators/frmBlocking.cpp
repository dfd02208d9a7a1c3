/*
 * Turns a level, a dexterity and a shield's base block into a total block percent. The constructor
 * builds the boxes, captions and button; Form_Load later copies the current character's values
 * into the boxes. A click reads the boxes afresh, so edited numbers count rather than the
 * character's, and hands them to ToBlock. Of the labels, the click handler writes only Label1[4].
 */
#include "calculators/frmBlocking.h"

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

frmBlocking::frmBlocking()
    : Form(QStringLiteral("frmBlocking"), QStringLiteral("Blocking"), 200)
{
    QGroupBox* fraStatistics = forms::Group(this, QStringLiteral("fraStatistics"), QStringLiteral("Statistics:"));
    // The list order sets the indexes: these entries become Label1[0] to Label1[2] and Text1[0] to
    // Text1[2], which Form_Load and the click handler rely on.
    MakeInputs(fraStatistics,
               {
                   {"Level:", "1", "20010099001", "Enter your character's level here."},
                   {"Dexterity:", "25", "30010512025", "Enter your character's dexterity here."},
                   {"Shield Block:", "0", "30000100000", "Enter your shield's base block percent here."},
               },
               Label1, Text1);
    // Needs MakeInputs to have run, because the tip is borrowed from Text1[2], which is null until
    // then.
    Label1[5] = forms::Caption(fraStatistics, QStringLiteral("Label1(5)"), QStringLiteral("%"), Text1[2]->toolTip());
    Label1[3] = forms::Caption(fraStatistics, QStringLiteral("Label1(3)"), QStringLiteral("Total Block:"));
    Label1[4] = ResultBox(fraStatistics, QStringLiteral("Label1(4)"));
    Label1[6] = forms::Caption(fraStatistics, QStringLiteral("Label1(6)"), QStringLiteral("%"));

    GroupRows rows(fraStatistics);
    rows.row(Label1[0], Text1[0]);
    rows.row(Label1[1], Text1[1]);
    rows.row(Label1[2], Text1[2], Label1[5]);
    rows.row(Label1[3], Label1[4], Label1[6]);

    QGroupBox* fraCommands = CommandsGroup(
        this, cmdCompute, QStringLiteral("Click here to calculate the block percent of your character."));
    connect(cmdCompute, &QPushButton::clicked, this, [this] { cmdCompute_Click(); });

    StackGroups(this, {fraStatistics, fraCommands});
    SetTabOrder({Text1[0], Text1[1], Text1[2], cmdCompute});
}

void frmBlocking::Form_Load()
{
    Trap(QStringLiteral("frmBlocking.Form.Load"), [&] {
        PlaceAt(150, 150);
        const clsCharacter& character = TheCharacter();
        Prefill({{Text1[0], character.Level()}, {Text1[1], character.Dexterity()}, {Text1[2], character.ShieldBlock()}});
    });
}

void frmBlocking::cmdCompute_Click()
{
    // Declared outside the trapped lambda, so it lasts through each early return until the handler
    // ends.
    Busy busy(cmdCompute);
    Trap(QStringLiteral("frmBlocking.cmdCompute.Click"), [&] {
        const float level = Read(Text1[0]);
        const float dexterity = Read(Text1[1]);
        const float shieldBlock = Read(Text1[2]);

        if (!busy.Check(level, QStringLiteral("You must enter a character level greater than zero."), Text1[0]))
            return;
        if (!busy.Check(dexterity, QStringLiteral("You must enter a dexterity greater than zero."), Text1[1]))
            return;
        // Without a shield there is no block at all, not the formula's minimum.
        if (shieldBlock <= 0) {
            // The level and dexterity checks come first, so this 0 appears only once both of them
            // have been accepted.
            Show(Label1[4], QStringLiteral("0"));
            return;
        }
        // Dexterity goes before level here, unlike the order of the boxes; all three are floats,
        // so a swap would compile unnoticed.
        Show(Label1[4], Whole(ToBlock(dexterity, level, shieldBlock)));
    });
}

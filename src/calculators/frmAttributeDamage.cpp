/*
 * Works out how strength, dexterity and attack type raise a weapon's minimum and maximum damage.
 * Form_Load fills the attack types and copies the character's values into the boxes, where the
 * user may change them. Compute reads the boxes, stops at the first value that is not positive,
 * and calls AttributeDamageEffect once for each end of the damage range. Label1 holds captions and
 * result fields together, so its indexes tie the constructor to the click handler: results go to 5
 * and 7.
 */
#include "calculators/frmAttributeDamage.h"

#include "calculators/CalculatorSupport.h"
#include "core/FormWidgets.h"
#include "core/Numeric.h"
#include "core/modVorkul2XP.h"
#include "mechanics/CombatFormulas.h"
#include "platform/ComboBox.h"
#include "records/clsCharacter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace modVorkul2XP;
using namespace CalculatorSupport;

frmAttributeDamage::frmAttributeDamage()
    : Form(QStringLiteral("frmAttributeDamage"), QStringLiteral("Attribute Damage"), 100)
{
    QGroupBox* fraStatistics = forms::Group(this, QStringLiteral("fraStatistics"), QStringLiteral("Statistics:"));

    // Made apart from the other inputs because its control is a list, not a number box; MakeInputs
    // would pair the caption with a box.
    Label1[8] = forms::Caption(fraStatistics, QStringLiteral("Label1(8)"), QStringLiteral("Attack Type:"),
                               QStringLiteral("Select your attack type."));
    Combo1 = new ComboBox(fraStatistics);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setToolTip(QStringLiteral("Select your character's attack type."));

    // Takes indexes 0 to 3 of both arrays, in this order, which Form_Load and the click handler
    // rely on. The texts given here stand until Form_Load replaces them with the character's
    // values.
    MakeInputs(fraStatistics,
               {
                   {"Strength:", "25", "30010512025", "Enter your character's strength here."},
                   {"Dexterity:", "25", "30010512025", "Enter your character's dexterity here."},
                   {"Min. Damage:", "0", "40019999001", "Enter your weapon's minimum damage here."},
                   {"Max Damage:", "0", "40019999002", "Enter your weapon's maximum damage here."},
               },
               Label1, Text1);
    Label1[4] = forms::Caption(fraStatistics, QStringLiteral("Label1(4)"), QStringLiteral("Min. Damage:"));
    Label1[5] = ResultBox(fraStatistics, QStringLiteral("Label1(5)"));
    Label1[6] = forms::Caption(fraStatistics, QStringLiteral("Label1(6)"), QStringLiteral("Max Damage:"));
    Label1[7] = ResultBox(fraStatistics, QStringLiteral("Label1(7)"));

    // The inputs on the left; each result beside the weapon damage it raises.
    auto* grid = new QGridLayout(fraStatistics);
    grid->addWidget(Label1[8], 0, 0);
    grid->addWidget(Combo1, 0, 1, 1, 4);
    // Row 0 belongs to the attack type, so input i sits in row i + 1. Minimum damage (i = 2) lands
    // in row 3 and maximum damage (i = 3) in row 4, the rows used for the results below.
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(Label1[i], i + 1, 0);
        grid->addWidget(Text1[i], i + 1, 1);
    }
    // Column 2 stays empty and acts as a gap between the inputs and the results.
    grid->setColumnMinimumWidth(2, 16);
    grid->addWidget(Label1[4], 3, 3);
    grid->addWidget(Label1[5], 3, 4);
    grid->addWidget(Label1[6], 4, 3);
    grid->addWidget(Label1[7], 4, 4);

    QGroupBox* fraCommands =
        CommandsGroup(this, cmdCompute, QStringLiteral("Click here to display the calculated damage."));
    // cmdCompute is null until CommandsGroup has run, so the connection has to follow it.
    connect(cmdCompute, &QPushButton::clicked, this, [this] { cmdCompute_Click(); });

    StackGroups(this, {fraStatistics, fraCommands});
    SetTabOrder({Combo1, Text1[0], Text1[1], Text1[2], Text1[3], cmdCompute});
}

void frmAttributeDamage::Form_Load()
{
    Trap(QStringLiteral("frmAttributeDamage.Form.Load"), [&] {
        PlaceAt(150, 150);
        // The position is the attack-class code the formula takes.
        for (const char* type : {"Melee", "Ranged", "Claws/Thrown", "Amazon Spears", "Hammers"})
            Combo1->AddItem(QString::fromLatin1(type));
        // Selects Melee before the character is read, so a valid entry is chosen even if a later
        // step throws.
        Combo1->SetListIndex(0);
        const clsCharacter& character = TheCharacter();
        Prefill({{Text1[0], character.Strength()},
                 {Text1[1], character.Dexterity()},
                 {Text1[2], character.wMin()},
                 {Text1[3], character.wMax()}});
        // The list would take -1 as "no selection" and leave nothing to compute with.
        const std::int16_t attackType = character.AttackType2();
        // The throw skips the selection below; by then the boxes are already filled and Melee
        // remains selected. A valid code is used directly as the position: 2 selects
        // "Claws/Thrown".
        if (attackType < 0)
            throw VbError::InvalidPropertyValue();
        Combo1->SetListIndex(attackType);
    });
}

void frmAttributeDamage::cmdCompute_Click()
{
    // Stands outside the closure, so the early returns below still reach its destructor, which
    // enables the button again once Trap is done.
    Busy busy(cmdCompute);
    Trap(QStringLiteral("frmAttributeDamage.cmdCompute.Click"), [&] {
        const float strength = Read(Text1[0]);
        const float dexterity = Read(Text1[1]);
        const float minimum = Read(Text1[2]);
        const float maximum = Read(Text1[3]);

        // The checks run from top to bottom and the first failure ends the computation, so one
        // message appears per click and the result fields keep their earlier text. Read yields
        // whole numbers, so passing means at least 1, as the messages say.
        if (!busy.Check(strength, QStringLiteral("The minimum strength is 1."), Text1[0]))
            return;
        if (!busy.Check(dexterity, QStringLiteral("The minimum dexterity is 1."), Text1[1]))
            return;
        if (!busy.Check(minimum, QStringLiteral("The minimum minumum damage is 1."), Text1[2]))
            return;
        if (!busy.Check(maximum, QStringLiteral("The minimum maximum damage is 1."), Text1[3]))
            return;
        // The list position goes to the formula unchanged, so the order of the entries added in
        // Form_Load must not be altered: 0 is Melee and 4 is Hammers.
        const std::int16_t attackClass = vb::CInt(Combo1->ListIndex());
        // Both calls share the class and attributes and differ only in the weapon damage, so each
        // result is the raised value of one end of the range.
        Show(Label1[5], Whole(AttributeDamageEffect(attackClass, strength, dexterity, minimum)));
        Show(Label1[7], Whole(AttributeDamageEffect(attackClass, strength, dexterity, maximum)));
    });
}

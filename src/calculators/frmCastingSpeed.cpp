/*
 * Finds how many frames a cast takes from a class's base frames and a cast speed bonus. A constant
 * table supplies both the names in the class list and the frames stored with each entry. Form_Load
 * must fill the list before it selects the character's class; a click then takes the base frames
 * from the selected entry and the bonus from the box. Both go to CastingSpeed, and the outcome is
 * shown in Label1[4].
 */
#include "calculators/frmCastingSpeed.h"

#include "calculators/CalculatorSupport.h"
#include "core/FormWidgets.h"
#include "core/Numeric.h"
#include "core/modVorkul2XP.h"
#include "mechanics/CombatFormulas.h"
#include "platform/ComboBox.h"
#include "records/clsCharacter.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace modVorkul2XP;
using namespace CalculatorSupport;

namespace {

// One entry of the class list: the name becomes the visible text and the frames become its item
// data.
struct ClassFrames {
    const char* name;
    int frames;
};

// In class-code order; the value is the class's base cast frames.
constexpr ClassFrames kClasses[] = {
    {"Amazon", 19},      {"Assassin", 16}, {"Barbarian", 13}, {"Druid", 18},
    {"Necromancer", 15}, {"Paladin", 15},  {"Sorceress", 13},
};

} // namespace

frmCastingSpeed::frmCastingSpeed()
    : Form(QStringLiteral("frmCastingSpeed"), QStringLiteral("Casting Speed"), 300)
{
    const QString classTip = QStringLiteral("Select your character's class.");
    const QString bonusTip = QStringLiteral("Enter the total percent of your fast cast items here.");

    auto* fraStatistics = forms::Group(this, QStringLiteral("fraStatistics"), QStringLiteral("Statistics:"));
    Label1[0] = forms::Caption(fraStatistics, QStringLiteral("Label1(0)"), QStringLiteral("Class:"), classTip);
    Combo1 = new ComboBox(fraStatistics);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setToolTip(classTip);
    // The entries arrive at load, after the window's size is fixed.
    Combo1->setMinimumContentsLength(static_cast<int>(qstrlen("Necromancer")));
    Label1[1] = forms::Caption(fraStatistics, QStringLiteral("Label1(1)"), QStringLiteral("Speed Bonus:"), bonusTip);
    Text1 = NumberBox(fraStatistics, QStringLiteral("Text1"), QStringLiteral("0"), QStringLiteral("40000999000"),
                      bonusTip, 50);
    Label1[2] = forms::Caption(fraStatistics, QStringLiteral("Label1(2)"), QStringLiteral("%"));
    Label1[3] = forms::Caption(fraStatistics, QStringLiteral("Label1(3)"), QStringLiteral("Casting Speed:"));
    Label1[4] = ResultBox(fraStatistics, QStringLiteral("Label1(4)"), 50);
    Label1[5] = forms::Caption(fraStatistics, QStringLiteral("Label1(5)"), QStringLiteral("frames"));
    GroupRows rows(fraStatistics);
    rows.list(Label1[0], Combo1);
    rows.row(Label1[1], Text1, Label1[2]);
    rows.row(Label1[3], Label1[4], Label1[5]);

    QGroupBox* fraCommands = CommandsGroup(
        this, cmdCompute, QStringLiteral("Click here to calculate the frames per second that you cast at."));
    connect(cmdCompute, &QPushButton::clicked, this, [this] { cmdCompute_Click(); });

    StackGroups(this, {fraStatistics, fraCommands});
    SetTabOrder({Combo1, Text1, cmdCompute});
}

void frmCastingSpeed::Form_Load()
{
    Trap(QStringLiteral("frmCastingSpeed.Form.Load"), [&] {
        PlaceAt(150, 150);
        // Emptied first, so that another load doesn't append the classes a second time.
        Combo1->Clear();
        for (const ClassFrames& c : kClasses)
            Combo1->AddItem(QString::fromLatin1(c.name), c.frames);
        // Selects the first entry, Amazon, before the character is consulted, so the list already
        // has a selection at that point.
        Combo1->SetListIndex(0);
        const clsCharacter& character = TheCharacter();
        // The class code serves directly as a list position, so the order of kClasses has to match
        // the codes: code 4 selects Necromancer with 15 frames.
        Combo1->SetListIndex(character.ClassID());
        Prefill({{Text1, character.CastingSpeed()}});
    });
}

void frmCastingSpeed::cmdCompute_Click()
{
    Busy busy(cmdCompute);
    Trap(QStringLiteral("frmCastingSpeed.cmdCompute.Click"), [&] {
        const double bonus = Read(Text1);
        const double frames = Combo1->ItemData(Combo1->ListIndex());
        // With Sorceress selected and a bonus of 20 this calls CastingSpeed(13, 20); both numbers
        // are narrowed to 32-bit floats first.
        Show(Label1[4], Whole(CastingSpeed(vb::CSng(frames), vb::CSng(bonus))));
    });
}

#include "calculators/frmBlocking.h"

#include "calculators/CalculatorSupport.h"
#include "core/FormWidgets.h"
#include "core/Numeric.h"
#include "core/modVorkul2XP.h"
#include "mechanics/CombatFormulas.h"
#include "records/clsCharacter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace modVorkul2XP;
using namespace CalculatorSupport;

frmBlocking::frmBlocking()
    : Form(QStringLiteral("frmBlocking"), QStringLiteral("Blocking"), 200)
{
    QGroupBox* fraStatistics = forms::Group(this, QStringLiteral("fraStatistics"), QStringLiteral("Statistics:"));
    const QString levelTip = QStringLiteral("Enter your character's level here.");
    const QString dexterityTip = QStringLiteral("Enter your character's dexterity here.");
    const QString shieldTip = QStringLiteral("Enter your shield's base block percent here.");

    Label1[0] = forms::Caption(fraStatistics, QStringLiteral("Label1(0)"), QStringLiteral("Level:"));
    Label1[0]->setToolTip(levelTip);
    Text1[0] = NumberBox(fraStatistics, QStringLiteral("Text1(0)"), QStringLiteral("1"),
                         QStringLiteral("20010099001"), levelTip);
    Label1[1] = forms::Caption(fraStatistics, QStringLiteral("Label1(1)"), QStringLiteral("Dexterity:"));
    Label1[1]->setToolTip(dexterityTip);
    Text1[1] = NumberBox(fraStatistics, QStringLiteral("Text1(1)"), QStringLiteral("25"),
                         QStringLiteral("30010512025"), dexterityTip);
    Label1[2] = forms::Caption(fraStatistics, QStringLiteral("Label1(2)"), QStringLiteral("Shield Block:"));
    Label1[2]->setToolTip(shieldTip);
    Text1[2] = NumberBox(fraStatistics, QStringLiteral("Text1(2)"), QStringLiteral("0"),
                         QStringLiteral("30000100000"), shieldTip);
    Label1[5] = forms::Caption(fraStatistics, QStringLiteral("Label1(5)"), QStringLiteral("%"));
    Label1[5]->setToolTip(shieldTip);
    Label1[3] = forms::Caption(fraStatistics, QStringLiteral("Label1(3)"), QStringLiteral("Total Block:"));
    Label1[4] = ResultBox(fraStatistics, QStringLiteral("Label1(4)"));
    Label1[6] = forms::Caption(fraStatistics, QStringLiteral("Label1(6)"), QStringLiteral("%"));

    auto* grid = new QGridLayout(fraStatistics);
    grid->setColumnStretch(0, 1);
    grid->addWidget(Label1[0], 0, 0);
    grid->addWidget(Text1[0], 0, 1);
    grid->addWidget(Label1[1], 1, 0);
    grid->addWidget(Text1[1], 1, 1);
    grid->addWidget(Label1[2], 2, 0);
    grid->addWidget(Text1[2], 2, 1);
    grid->addWidget(Label1[5], 2, 2);
    grid->addWidget(Label1[3], 3, 0);
    grid->addWidget(Label1[4], 3, 1);
    grid->addWidget(Label1[6], 3, 2);

    QGroupBox* fraCommands = CommandsGroup(
        this, cmdCompute, QStringLiteral("Click here to calculate the block percent of your character."));
    connect(cmdCompute, &QPushButton::clicked, this, [this] { cmdCompute_Click(); });

    auto* window = new QVBoxLayout(this);
    window->setSizeConstraint(QLayout::SetFixedSize);
    window->addWidget(fraStatistics);
    window->addWidget(fraCommands);

    setTabOrder(Text1[0], Text1[1]);
    setTabOrder(Text1[1], Text1[2]);
    setTabOrder(Text1[2], cmdCompute);
}

void frmBlocking::Form_Load()
{
    Trap(QStringLiteral("frmBlocking.Form.Load"), [&] {
        PlaceAt(150, 150);
        const clsCharacter& character = Character();
        Text1[0]->setText(vb::Str(character.Level()));
        Text1[1]->setText(vb::Str(character.Dexterity()));
        Text1[2]->setText(vb::Str(character.ShieldBlock()));
    });
}

void frmBlocking::cmdCompute_Click()
{
    Busy busy(cmdCompute);
    Trap(QStringLiteral("frmBlocking.cmdCompute.Click"), [&] {
        const float level = Read(Text1[0]);
        const float dexterity = Read(Text1[1]);
        const float shieldBlock = Read(Text1[2]);
        auto* total = static_cast<QLineEdit*>(Label1[4]);

        if (!busy.Check(level, QStringLiteral("You must enter a character level greater than zero."), Text1[0]))
            return;
        if (!busy.Check(dexterity, QStringLiteral("You must enter a dexterity greater than zero."), Text1[1]))
            return;
        // Without a shield there is no block at all, not the formula's minimum.
        if (shieldBlock <= 0) {
            total->setText(QStringLiteral("0"));
            return;
        }
        total->setText(Whole(ToBlock(dexterity, level, shieldBlock)));
    });
}

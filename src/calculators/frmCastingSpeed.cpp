#include "calculators/frmCastingSpeed.h"

#include "core/FormWidgets.h"
#include "core/Numeric.h"
#include "core/modVorkul2XP.h"
#include "mechanics/CombatFormulas.h"
#include "platform/ComboBox.h"
#include "platform/DefaultButton.h"
#include "platform/WaitCursor.h"
#include "records/clsCharacter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace modVorkul2XP;

namespace {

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
    auto* label0 = forms::Caption(fraStatistics, QStringLiteral("Label1(0)"), QStringLiteral("Class:"));
    label0->setToolTip(classTip);
    Label1[0] = label0;
    Combo1 = new ComboBox(fraStatistics);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setToolTip(classTip);
    // The entries arrive at load, after the window's size is fixed.
    Combo1->setMinimumContentsLength(static_cast<int>(qstrlen("Necromancer")));
    auto* label1 = forms::Caption(fraStatistics, QStringLiteral("Label1(1)"), QStringLiteral("Speed Bonus:"));
    label1->setToolTip(bonusTip);
    Label1[1] = label1;
    Text1 = forms::InputBox(fraStatistics, QStringLiteral("Text1"), bonusTip);
    Text1->setText(QStringLiteral("0"));
    Text1->setFixedWidth(50);
    InstallInputRule(Text1, QStringLiteral("40000999000"));
    Label1[2] = forms::Caption(fraStatistics, QStringLiteral("Label1(2)"), QStringLiteral("%"));
    Label1[3] = forms::Caption(fraStatistics, QStringLiteral("Label1(3)"), QStringLiteral("Casting Speed:"));
    auto* result = forms::ResultField(fraStatistics, QStringLiteral("Label1(4)"));
    result->setFixedWidth(50);
    Label1[4] = result;
    Label1[5] = forms::Caption(fraStatistics, QStringLiteral("Label1(5)"), QStringLiteral("frames"));
    {
        auto* l = new QGridLayout(fraStatistics);
        l->addWidget(Label1[0], 0, 0);
        l->addWidget(Combo1, 0, 1, 1, 2);
        l->addWidget(Label1[1], 1, 0);
        l->addWidget(Text1, 1, 1, Qt::AlignRight);
        l->addWidget(Label1[2], 1, 2);
        l->addWidget(Label1[3], 2, 0);
        l->addWidget(Label1[4], 2, 1, Qt::AlignRight);
        l->addWidget(Label1[5], 2, 2);
        l->setColumnStretch(1, 1);
    }

    auto* fraCommands = forms::Group(this, QStringLiteral("fraCommands"), QStringLiteral("Commands:"));
    cmdCompute = forms::Button(fraCommands, QStringLiteral("cmdCompute"), QStringLiteral("&Compute"),
                               QStringLiteral("Click here to calculate the frames per second that you cast at."));
    {
        auto* l = new QHBoxLayout(fraCommands);
        l->addStretch();
        l->addWidget(cmdCompute);
    }
    SetDefaultButton(this, cmdCompute);
    connect(cmdCompute, &QPushButton::clicked, this, [this] { cmdCompute_Click(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraStatistics);
    layout->addWidget(fraCommands);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(Combo1, Text1);
    setTabOrder(Text1, cmdCompute);
}

void frmCastingSpeed::Form_Load()
{
    Trap(QStringLiteral("frmCastingSpeed.Form.Load"), [&] {
        PlaceAt(150, 150);
        Combo1->Clear();
        for (const ClassFrames& c : kClasses)
            Combo1->AddItem(QString::fromLatin1(c.name), c.frames);
        Combo1->SetListIndex(0);
        if (!gCharacter)
            throw VbError(91, QStringLiteral("Object variable or With block variable not set"));
        Combo1->SetListIndex(gCharacter->ClassID());
        Text1->setText(vb::Str(gCharacter->CastingSpeed()));
    });
}

void frmCastingSpeed::cmdCompute_Click()
{
    // Qt hands the focus of a disabled button on to the next control, which
    // would run a box's focus handlers; the button keeps it instead.
    const bool hadFocus = cmdCompute->hasFocus();
    if (hadFocus)
        cmdCompute->clearFocus();
    cmdCompute->setEnabled(false);
    // The exit step, run after an error has been reported.
    const auto exitStep = qScopeGuard([this, hadFocus] {
        cmdCompute->setEnabled(true);
        if (hadFocus)
            cmdCompute->setFocus(Qt::OtherFocusReason);
    });
    WaitCursor wait;
    Trap(QStringLiteral("frmCastingSpeed.cmdCompute.Click"), [&] {
        const double bonus = NullToInteger(Text1->text());
        const double frames = Combo1->ItemData(Combo1->ListIndex());
        const double castFrames = CastingSpeed(vb::CSng(frames), vb::CSng(bonus));
        static_cast<QLineEdit*>(Label1[4])->setText(vb::Format(castFrames, QStringLiteral("#0")));
    });
}

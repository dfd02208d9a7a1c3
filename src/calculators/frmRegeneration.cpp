/*
 * Computes how fast life, mana and stamina come back, in three groups that each have their own
 * button. Small lambdas in the constructor build the groups and number their controls, and the
 * click handler uses the resulting indexes as literals, so layout and computation must agree.
 * Form_Load fills the armor list before it applies the character's armor type. All buttons share
 * one handler, which gets the group number, reads that group's two boxes and writes only that
 * group's fields.
 */
#include "calculators/frmRegeneration.h"

#include "calculators/CalculatorSupport.h"
#include "core/FormWidgets.h"
#include "core/Numeric.h"
#include "core/modVorkul2XP.h"
#include "mechanics/CombatFormulas.h"
#include "platform/ComboBox.h"
#include "records/clsCharacter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace modVorkul2XP;
using namespace CalculatorSupport;

namespace {

const QString kMaximumRule = QStringLiteral("40019999030");
const QString kLifeRegenRule = QStringLiteral("40000999000");
const QString kPercentRule = QStringLiteral("30000999000");
constexpr int kFieldWidth = 55;

} // namespace

frmRegeneration::frmRegeneration()
    : Form(QStringLiteral("frmRegeneration"), QStringLiteral("Regeneration"), 1000)
{
    // The index gives both the object name and the slot in Label1, so the two can't drift apart.
    // The box and result lambdas below work the same way.
    const auto caption = [this](QWidget* parent, int index, const QString& text, const QString& tip = QString()) {
        QLabel* label = forms::Caption(parent, QStringLiteral("Label1(%1)").arg(index), text, tip);
        Label1[index] = label;
        return label;
    };
    const auto box = [this](QWidget* parent, int index, const QString& rule, const QString& tip) {
        Text1[index] = NumberBox(parent, QStringLiteral("Text1(%1)").arg(index), QString(), rule, tip, kFieldWidth);
        return Text1[index];
    };
    const auto result = [this](QWidget* parent, int index) {
        Label1[index] = ResultBox(parent, QStringLiteral("Label1(%1)").arg(index), kFieldWidth);
        return Label1[index];
    };
    const auto button = [this](QWidget* parent, int index, const QString& tip) {
        QPushButton* b = forms::Button(parent, QStringLiteral("cmdCompute(%1)").arg(index), QStringLiteral("Compute"), tip);
        cmdCompute[index] = b;
        // The index is captured by value, because the connection outlives this constructor call;
        // it tells the shared handler which group was clicked.
        connect(b, &QPushButton::clicked, this, [this, index] { cmdCompute_Click(index); });
        return b;
    };
    // The maximum and regeneration rows of a group: its boxes are Text1(2 group)
    // and Text1(2 group + 1), its captions start at Label1(first).
    struct Inputs {
        int group;
        int first;
        QString maxCaption;
        QString maxTip;
        QString regenRule;
        QString regenTip;
        // Adds a "%" caption at first + 2, which moves the captions and fields after it up by one.
        bool percent;
    };
    // Group 2 gets Text1[4] for the maximum and Text1[5] for the regeneration; the click handler
    // counts on these neighboring pairs.
    const auto inputs = [&](GroupRows& g, QGroupBox* frame, const Inputs& in) {
        g.row(caption(frame, in.first, in.maxCaption, in.maxTip), box(frame, 2 * in.group, kMaximumRule, in.maxTip));
        g.row(caption(frame, in.first + 1, QStringLiteral("Regeneration:"), in.regenTip),
              box(frame, 2 * in.group + 1, in.regenRule, in.regenTip),
              in.percent ? caption(frame, in.first + 2, QStringLiteral("%")) : nullptr);
    };
    const QString percentTip = QStringLiteral("Enter your regeneration percent here.");

    // Life and mana: per second and the time to fill the orb, its captions
    // and fields following the group's inputs.
    const auto orbGroup = [&](const QString& name, const QString& title, const Inputs& in, const QString& buttonTip,
                              const QString& perSecond) {
        QGroupBox* frame = forms::Group(this, name, title);
        GroupRows g(frame);
        inputs(g, frame, in);
        g.wide(button(frame, in.group, buttonTip), Qt::AlignRight);
        // Life starts at 0 without a percent sign, so its fields land at 3 and 5. Mana starts at 6
        // with one, so first becomes 9 and its fields land at 10 and 12.
        const int first = in.first + (in.percent ? 3 : 2);
        g.row(caption(frame, first, perSecond), result(frame, first + 1));
        g.row(caption(frame, first + 2, QStringLiteral("Full Orb:")), result(frame, first + 3));
        g.finish();
        return frame;
    };
    QGroupBox* fraLife = orbGroup(
        QStringLiteral("fraLife"), QStringLiteral("Life:"),
        {0, 0, QStringLiteral("Max. Life:"), QStringLiteral("Enter your maximum life here."), kLifeRegenRule,
         QStringLiteral("Enter your regeneration amount here."), false},
        QStringLiteral("Click here to compute your life regen."), QStringLiteral("Life Per Second:"));
    QGroupBox* fraMana = orbGroup(
        QStringLiteral("fraMana"), QStringLiteral("Mana:"),
        {1, 6, QStringLiteral("Max. Mana:"), QStringLiteral("Enter your maximum mana here."), kPercentRule,
         percentTip, true},
        QStringLiteral("Click here to compute your mana regen."), QStringLiteral("Mana Per Second:"));

    // Stamina: the armor and the drain box come before the button.
    auto* fraStamina = forms::Group(this, QStringLiteral("fraStamina"), QStringLiteral("Stamina:"));
    {
        GroupRows g(fraStamina);
        const QString armorTip = QStringLiteral("Choose your armor type.");
        // Uses captions 13 to 15, the last one for the percent sign, so the armor caption
        // continues at 16 and the result fields fall on 18, 20 and 22.
        inputs(g, fraStamina,
               {2, 13, QStringLiteral("Max. Stamina:"), QStringLiteral("Enter your maximum stamina here."), kPercentRule,
                percentTip, true});
        Combo1 = new ComboBox(fraStamina);
        Combo1->setObjectName(QStringLiteral("Combo1"));
        Combo1->setToolTip(armorTip);
        // The entries arrive at load, after the window's size is fixed.
        Combo1->setMinimumContentsLength(static_cast<int>(qstrlen("Light/None")));
        g.row(caption(fraStamina, 16, QStringLiteral("Armor Type:"), armorTip), Combo1);
        Check1 = new QCheckBox(QStringLiteral("50% Stamina Drain"), fraStamina);
        Check1->setObjectName(QStringLiteral("Check1"));
        Check1->setToolTip(QStringLiteral("Click here if you have 50% reduced stamina drain (e.g. Treads of Ostrak)"));
        g.wide(Check1);
        g.wide(button(fraStamina, 2, QStringLiteral("Click here to compute your stamina regen.")), Qt::AlignRight);
        g.row(caption(fraStamina, 17, QStringLiteral("Standing Per Sec:")), result(fraStamina, 18));
        g.row(caption(fraStamina, 19, QStringLiteral("Walking Per Sec:")), result(fraStamina, 20));
        g.row(caption(fraStamina, 21, QStringLiteral("Running Per Sec:")), result(fraStamina, 22));
        g.finish();
    }

    // The groups stand side by side, and the tab order below finishes one group, button included,
    // before entering the next.
    StackGroups(this, {fraLife, fraMana, fraStamina}, Qt::Horizontal);
    SetTabOrder({Text1[0], Text1[1], cmdCompute[0], Text1[2], Text1[3], cmdCompute[1], Text1[4], Text1[5], Combo1,
                 Check1, cmdCompute[2]});
}

void frmRegeneration::Form_Load()
{
    Trap(QStringLiteral("frmRegeneration.Form.Load"), [&] {
        PlaceAt(150, 150);
        // Cleared before filling, so a repeated load doesn't double the entries.
        Combo1->Clear();
        // Each entry has two numbers: its position, matched with the character's armor type, and
        // its item data, passed to StaminaRun. Medium is position 1 with data 5.
        Combo1->AddItem(QStringLiteral("Light/None"), 0);
        Combo1->AddItem(QStringLiteral("Medium"), 5);
        Combo1->AddItem(QStringLiteral("Heavy"), 10);
        // Gives the list a selection before the character is read.
        Combo1->SetListIndex(0);
        const clsCharacter& c = TheCharacter();
        Prefill({{Text1[0], c.MaxLife()},
                 {Text1[1], c.LifeRegen()},
                 {Text1[2], c.MaxMana()},
                 {Text1[3], c.ManaRegen()},
                 {Text1[4], c.MaxStamina()},
                 {Text1[5], c.StaminaRegen()}});
        // Must follow the AddItem calls, since it selects one of those entries by position.
        Combo1->SetListIndex(c.ArmorType());
        Check1->setChecked(c.HalfStaminaDrain());
    });
}

void frmRegeneration::cmdCompute_Click(int index)
{
    Trap(QStringLiteral("frmRegeneration.cmdCompute.Click"), [&] {
        const auto show = [this](int field, const QString& text) { Show(Label1[field], text); };
        const QString pattern = QStringLiteral("#0.00");
        // Reads a group's maximum and regeneration; false when the maximum is refused.
        const auto read = [this](int maxBox, const QString& message, float& maximum, float& regen) {
            // Both values are stored even if the maximum is then refused, so callers must look at
            // the returned bool before using them. The regeneration itself isn't checked, which
            // lets 0 through.
            maximum = Read(Text1[maxBox]);
            regen = Read(Text1[maxBox + 1]);
            return CheckPositive(maximum, message);
        };
        // Per second, then the seconds an empty orb takes (none while nothing comes back).
        const auto showOrb = [&](float maximum, float perSecond, int perSecondField, int orbField) {
            // A maximum of 500 at 4 per second shows 4.00 and 125.00. Testing for 0 or less also
            // keeps the division away from a zero divisor.
            show(perSecondField, vb::Format(perSecond, pattern));
            show(orbField, perSecond <= 0
                               ? QStringLiteral("0")
                               : vb::Format(vb::CSng(vb::Div(maximum, perSecond)), pattern));
        };

        float maximum = 0;
        float regen = 0;
        // The index comes from the button's connection: 0 is life, 1 mana and 2 stamina.
        switch (index) {
        case 0:
            // Box 0 is life's maximum and fields 3 and 5 are its results, as numbered by orbGroup.
            // When the input is refused, both keep their earlier text.
            if (read(0, QStringLiteral("You must enter a max life greater than zero."), maximum, regen))
                showOrb(maximum, LifeRegen(maximum, regen), 3, 5);
            break;
        case 1:
            // The same path as life, with boxes 2 and 3 and fields 10 and 12.
            if (read(2, QStringLiteral("You must enter a max mana greater than zero."), maximum, regen))
                showOrb(maximum, ManaRegen(maximum, regen), 10, 12);
            break;
        case 2: {
            // Stamina has no orb time; it shows three rates instead. A refused maximum leaves the
            // switch before any of them is written.
            if (!read(4, QStringLiteral("You must enter a max stamina greater than zero."), maximum, regen))
                break;
            show(18, vb::Format(StaminaStand(maximum, regen), pattern));
            show(20, vb::Format(StaminaWalk(maximum, regen), pattern));
            // Running depends only on the armor's item data and the drain factor, not on the two
            // boxes: Heavy with the box ticked calls StaminaRun(10, 0.5).
            const double armor = Combo1->ItemData(Combo1->ListIndex());
            const double drain = Check1->isChecked() ? 0.5 : 1.0;
            show(22, vb::Format(StaminaRun(vb::CSng(armor), vb::CSng(drain)), QStringLiteral("#.00")));
            break;
        }
        default:
            break;
        }
    });
}

/*
 * Edits the stored characters: one is picked in a list, its values fill the boxes and lists, and
 * the buttons save it, delete it or close the window. Tables tie a control's index to a getter and
 * a setter of the character, so loading and saving walk the same rows. A pick in Combo1[0] leads
 * to LoadCharacter, which fetches into the one object TheCharacter() refers to; saving and
 * deleting act on that same object. The fixed lists and the weapon list must be filled before the
 * first character loads, because loading selects entries in them.
 */
#include "shell/frmCharacters.h"

#include "core/RecordsetGuard.h"
#include "core/modVorkul2XP.h"
#include "platform/ComboBox.h"
#include "platform/Database.h"
#include "platform/DefaultButton.h"
#include "platform/MessageBox.h"
#include "records/clsCharacter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstdint>
#include <memory>

using namespace modVorkul2XP;

namespace {

// The index is the box's place in Text1 and the number in its object name. The rule is handed to
// InstallInputRule as it stands.
struct BoxSpec {
    int index;
    const char* rule;
    const char* toolTip;
};

// In focus order.
const BoxSpec kBoxes[] = {
    {0, "text", "Enter your character's name here."},
    {29, "20010099001", "Enter the level of your character."},
    {1, "30010512001", "Enter your character's strength."},
    {2, "30010512001", "Enter your character's dexterity."},
    {3, "30010512001", "Enter your character's vitality."},
    {4, "30010512001", "Enter your character's energy."},
    {5, "40019999001", "Enter your character's max life."},
    {26, "30000999000", "Enter your character's life regen amount."},
    {6, "40019999001", "Enter your character's max mana."},
    {27, "30000999000", "Enter your character's mana regen percent."},
    {7, "40019999001", "Enter your character's max stamina."},
    {28, "30000999000", "Enter your character's stamina regen percent."},
    {23, "40019999001", "Enter your character's attack rating."},
    {24, "40019999001", "Enter your character's defense rating."},
    {22, "40009999000", "Enter your weapon's base minimum damage."},
    {21, "40009999000", "Enter your weapon's base maximum damage."},
    {20, "40009999000", "Enter the minimum magic damage dealt."},
    {19, "40009999000", "Enter the maximum magic damage dealt."},
    {18, "40009999000", "Enter the minimum fire damage dealt."},
    {14, "40009999000", "Enter the maximum fire damage dealt."},
    {13, "40009999000", "Enter the minimum lightning damage dealt."},
    {8, "40009999000", "Enter the maximum lightning damage dealt."},
    {9, "40009999000", "Enter the minimum cold damage dealt."},
    {10, "40009999000", "Enter the cold magic damage dealt."},
    {11, "40009999000", "Enter the minimum poison damage dealt."},
    {12, "40009999000", "Enter the maximum poison damage dealt."},
    {15, "40009999000", "Enter the minimum added damage from equipment other than weapons."},
    {16, "40009999000", "Enter the maximum added damage from equipment other than weapons."},
    {17, "40009999000", "Enter your total enhanced damage percent."},
    {25, "30000100000", "Enter your shield's base block percent."},
    {30, "40009999000", "Enter your percent fast cast."},
    {33, "40009999000", "Enter the IAS percent from your weapon."},
    {31, "40009999000", "Enter your IAS percent from skills."},
    {32, "40009999000", "Enter your IAS percent from items other than weapons."},
};

// The position is the label's index in Label1, and layOut refers to labels by that number, so an
// entry added in the middle would shift the captions after it. "to" and "%" are repeated because a
// label can stand in only one place.
const char* const kLabels[50] = {
    "Character:", "Name:", "Max Life:", "Max Mana:", "Max Stamina:",      // 0-4
    "Strength:", "Dexterity:", "Vitality:", "Energy:", "to",              // 5-9
    "to", "to", "Lightning:", "to", "Cold:",                              // 10-14
    "to", "Poison:", "to", "Added:", "to",                                // 15-19
    "Enhanced:", "%", "Fire:", "Magic:", "Physical:",                     // 20-24
    "AR:", "DR:", "Difficulty:", "Game:", "Attack Type:",                 // 25-29
    "Weapon:", "Shield Block:", "%", "Class:", "Regen:",                  // 30-34
    "Regen:", "Regen:", "Level:", "Armor Type:", "Casting Speed:",        // 35-39
    "IAS (Fanaticism):", "%", "%", "Attack Type 2:", "%",                 // 40-44
    "IAS (Items):", "%", "%", "%", "IAS (Weapon):",                       // 45-49
};

// SaveCharacter stores the position of the chosen entry, so reordering the entries would change
// what stored characters mean. Paladin, for example, is entry 5 of list 5 and is saved as ClassID
// 5.
struct ListSpec {
    int index;
    const char* toolTip;
    // The strings' array lives as long as the static table whose braces create it. A ListSpec
    // filled by assignment from a temporary list would be left pointing at a dead array.
    std::initializer_list<const char*> entries;
};

// The fixed lists in the order the load step fills them; a position is its code.
const ListSpec kFixedLists[] = {
    {2, "Select either Vorkul 2: Classic or Emberfall.", {"Vorkul 2: Classic", "Vorkul 2: EmF"}},
    {1, "Choose your character's default difficulty setting.", {"Normal", "Nightmare", "Hell"}},
    {5, "Select your character's class.",
     {"Amazon", "Assassin", "Barbarian", "Druid", "Necromancer", "Paladin", "Sorceress"}},
    {3, "Choose your attack type.", {"Melee", "Ranged", "Spells"}},
    {7, "Choose your attack type.", {"Melee", "Ranged", "Claws/Thrown", "Amazon Spear", "Hammers"}},
    {6, "Choose your armor type.", {"None/Light", "Medium", "Heavy"}},
};

// The text-box fields in the order they are shown and saved; the check box
// stands between the last 16-bit statistic and the ratings.
struct IntField {
    // Pairs a control with the getter and setter of one 16-bit value. They are member pointers, so
    // they need an object to be called on, as in (c.*f.get)().
    int box;
    std::int16_t (clsCharacter::*get)() const;
    void (clsCharacter::*set)(std::int16_t);
};
// The same for values held in 32 bits, which may go beyond 32767: life, mana, stamina and the two
// ratings.
struct LongField {
    int box;
    std::int32_t (clsCharacter::*get)() const;
    void (clsCharacter::*set)(std::int32_t);
};
// Lets fields of both widths stand in one ordered table. The flag tells which half is filled; the
// member pointers in the other half are null and must not be called, so the flag has to be tested
// before either half is used.
struct BoxField {
    bool wide;
    IntField i;
    LongField l;
};
// Builds a 16-bit row. I(29, ...) gives wide = false and i.box = 29, and leaves l empty.
constexpr BoxField I(int box, std::int16_t (clsCharacter::*get)() const, void (clsCharacter::*set)(std::int16_t))
{
    return {false, {box, get, set}, {}};
}
// Builds a 32-bit row: wide is true, l is filled and i is left empty.
constexpr BoxField L(int box, std::int32_t (clsCharacter::*get)() const, void (clsCharacter::*set)(std::int32_t))
{
    return {true, {}, {box, get, set}};
}

// Besides showing and saving, buildControls takes the focus order of these boxes from this table,
// so moving a row also moves the box in the Tab sequence.
const BoxField kStatFields[] = {
    I(29, &clsCharacter::Level, &clsCharacter::SetLevel),
    I(1, &clsCharacter::Strength, &clsCharacter::SetStrength),
    I(2, &clsCharacter::Dexterity, &clsCharacter::SetDexterity),
    I(3, &clsCharacter::Vitality, &clsCharacter::SetVitality),
    I(4, &clsCharacter::Energy, &clsCharacter::SetEnergy),
    L(5, &clsCharacter::MaxLife, &clsCharacter::SetMaxLife),
    I(26, &clsCharacter::LifeRegen, &clsCharacter::SetLifeRegen),
    L(6, &clsCharacter::MaxMana, &clsCharacter::SetMaxMana),
    I(27, &clsCharacter::ManaRegen, &clsCharacter::SetManaRegen),
    L(7, &clsCharacter::MaxStamina, &clsCharacter::SetMaxStamina),
    I(28, &clsCharacter::StaminaRegen, &clsCharacter::SetStaminaRegen),
};

// The focus order of these boxes is not taken from here but written out in buildControls. A new
// field therefore needs a row here, one in kBoxes, a place in that order and a cell in layOut.
const BoxField kCombatFields[] = {
    L(23, &clsCharacter::AR, &clsCharacter::SetAR),
    L(24, &clsCharacter::DR, &clsCharacter::SetDR),
    I(22, &clsCharacter::wMin, &clsCharacter::SetwMin),
    I(21, &clsCharacter::wMax, &clsCharacter::SetwMax),
    I(20, &clsCharacter::mMin, &clsCharacter::SetmMin),
    I(19, &clsCharacter::mMax, &clsCharacter::SetmMax),
    I(18, &clsCharacter::fMin, &clsCharacter::SetfMin),
    I(14, &clsCharacter::fMax, &clsCharacter::SetfMax),
    I(13, &clsCharacter::lMin, &clsCharacter::SetlMin),
    I(8, &clsCharacter::lMax, &clsCharacter::SetlMax),
    I(9, &clsCharacter::cMin, &clsCharacter::SetcMin),
    I(10, &clsCharacter::cMax, &clsCharacter::SetcMax),
    I(11, &clsCharacter::pMin, &clsCharacter::SetpMin),
    I(12, &clsCharacter::pMax, &clsCharacter::SetpMax),
    I(15, &clsCharacter::aMin, &clsCharacter::SetaMin),
    I(16, &clsCharacter::aMax, &clsCharacter::SetaMax),
    I(17, &clsCharacter::EnhancedPercent, &clsCharacter::SetEnhancedPercent),
    I(25, &clsCharacter::ShieldBlock, &clsCharacter::SetShieldBlock),
    I(30, &clsCharacter::CastingSpeed, &clsCharacter::SetCastingSpeed),
    I(33, &clsCharacter::IASWeapon, &clsCharacter::SetIASWeapon),
    I(31, &clsCharacter::IASFanaticism, &clsCharacter::SetIASFanaticism),
    I(32, &clsCharacter::IASItems, &clsCharacter::SetIASItems),
};

// The list fields in the order they are shown and saved.
const IntField kListFields[] = {
    {2, &clsCharacter::GameID, &clsCharacter::SetGameID},
    {1, &clsCharacter::Difficulty, &clsCharacter::SetDifficulty},
    {5, &clsCharacter::ClassID, &clsCharacter::SetClassID},
    {3, &clsCharacter::AttackType, &clsCharacter::SetAttackType},
    {7, &clsCharacter::AttackType2, &clsCharacter::SetAttackType2},
    {4, &clsCharacter::WeaponID, &clsCharacter::SetWeaponID},
    {6, &clsCharacter::ArmorType, &clsCharacter::SetArmorType},
};

// The order Form_Clear resets the lists in: the weapon list, the one that can
// be empty, last, so a refusal there leaves the others cleared.
const int kClearedLists[] = {2, 1, 5, 3, 7, 6, 4};

} // namespace

frmCharacters::frmCharacters()
    : Form(QStringLiteral("frmCharacters"), QStringLiteral("Characters"), 400)
{
    buildControls();
    layOut();
}

// Creates the controls with the form as parent and without positions; layOut moves them into their
// groups afterwards.
void frmCharacters::buildControls()
{
    auto group = [this](const char* name, const char* caption) {
        auto* box = new QGroupBox(QString::fromLatin1(caption), this);
        box->setObjectName(QString::fromLatin1(name));
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
        return box;
    };
    fraCharacter = group("fraCharacter", "Character:");
    fraStats = group("fraStats", "Statistics:");
    fraCombat = group("fraCombat", "Combat:");
    fraCommands = group("fraCommands", "Commands:");

    // Runs to the size of Label1, so kLabels must hold at least that many texts.
    for (int i = 0; i < static_cast<int>(Label1.size()); ++i) {
        Label1[i] = new QLabel(QString::fromLatin1(kLabels[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
    }

    // Room for six digits and a little padding. The numeric boxes share this width whatever their
    // rule allows, which keeps the columns even.
    const int numericWidth = fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 10;
    for (const BoxSpec& spec : kBoxes) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(spec.index));
        box->setToolTip(QString::fromLatin1(spec.toolTip));
        if (spec.index != 0) {
            box->setAlignment(Qt::AlignRight);
            box->setFixedWidth(numericWidth);
        }
        InstallInputRule(box, QString::fromLatin1(spec.rule));
        // Stored by index, not by loop position: the second row of kBoxes fills Text1[29].
        // Form_Clear and the field tables use these pointers unchecked, so kBoxes must cover each
        // index they name.
        Text1[spec.index] = box;
    }

    for (int i = 0; i < static_cast<int>(Combo1.size()); ++i) {
        Combo1[i] = new ComboBox(this);
        Combo1[i]->setObjectName(QStringLiteral("Combo1(%1)").arg(i));
        // Connected while the lists are still empty, so from here on a change of index made by
        // code also arrives as a click. The functions that fill the lists block signals for that
        // reason. The index is captured by value because i changes with the loop.
        connect(Combo1[i], &QComboBox::currentIndexChanged, this, [this, i] { Combo1_Click(i); });
    }
    Combo1[0]->setToolTip(QStringLiteral("Choose a character or -New- to add one."));
    Combo1[4]->setToolTip(QStringLiteral("Choose your weapon."));
    for (const ListSpec& spec : kFixedLists)
        Combo1[spec.index]->setToolTip(QString::fromLatin1(spec.toolTip));

    Check1 = new QCheckBox(QStringLiteral("50% Drain"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setToolTip(QStringLiteral("Check here if your character has equipment giving a 50% Stamina Drain reduction."));

    // The letter after & is the Alt shortcut: S, D and E. Select uses its second letter because
    // Save already has S.
    const char* const captions[3] = {"&Save", "&Delete", "S&elect"};
    const char* const tips[3] = {"Click here to save this information.", "Click here to delete this character.",
                                 "Click here to select this character for defaults."};
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        Command1[i]->setToolTip(QString::fromLatin1(tips[i]));
        // With Qt's auto-default on, a focused button in a dialog would take over the Enter key
        // from the default button set below.
        Command1[i]->setAutoDefault(false);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    SetDefaultButton(this, Command1[0]);

    // Focus order: the groups top to bottom, each in the order of its controls.
    QList<QWidget*> order = {Combo1[0], Text1[0], Combo1[2], Combo1[1], Combo1[5]};
    for (const BoxField& f : kStatFields)
        order.append(Text1[f.wide ? f.l.box : f.i.box]);
    order.append(Check1);
    // Each damage range goes from its minimum to its maximum, for example 22 and then 21, so the
    // numbers don't simply rise.
    for (int box : {23, 24, 22, 21, 20, 19, 18, 14, 13, 8, 9, 10, 11, 12, 15, 16, 17})
        order.append(Text1[box]);
    for (int list : {3, 7, 4, 6})
        order.append(Combo1[list]);
    for (int box : {25, 30, 33, 31, 32})
        order.append(Text1[box]);
    for (QPushButton* button : Command1)
        order.append(button);
    // Each call places one widget right after another, so the pairs must be linked from front to
    // back to form a single chain.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Places the controls by index into one grid per group. Adding a widget to a group's grid also
// makes the group its parent, and the font step near the end depends on that.
void frmCharacters::layOut()
{
    const auto caption = [this](int index) {
        QLabel* label = Label1[index];
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    const auto unit = [this](int index) {
        QLabel* label = Label1[index];
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return label;
    };
    const auto grid = [](QGroupBox* box) {
        auto* g = new QGridLayout(box);
        g->setHorizontalSpacing(6);
        g->setVerticalSpacing(4);
        return g;
    };

    // Character: a caption and its control per row.
    QGridLayout* g = grid(fraCharacter);
    const int listWidth = fontMetrics().horizontalAdvance(QStringLiteral("Vorkul 2: Classic")) + 60;
    const std::pair<int, QWidget*> characterRows[] = {
        {0, Combo1[0]}, {1, Text1[0]}, {28, Combo1[2]}, {27, Combo1[1]}, {33, Combo1[5]}};
    int row = 0;
    for (const auto& [label, control] : characterRows) {
        control->setMinimumWidth(listWidth + 40);
        g->addWidget(caption(label), row, 0);
        g->addWidget(control, row, 1);
        ++row;
    }
    g->setColumnStretch(1, 1);

    // Statistics: caption, box, unit, then the same again for the row's second value.
    g = grid(fraStats);
    struct StatRow {
        int label, box, unitLabel; // -1 = none
        int label2, box2, unit2;
    };
    // The row {3, 6, -1, 35, 27, 46} puts "Max Mana:" and box 6 in columns 0 and 1, "Regen:" and
    // box 27 in columns 3 and 4, and "%" in column 5. Column 2 stays empty as a gap.
    const StatRow statRows[] = {
        {37, 29, -1, -1, -1, -1}, {5, 1, -1, 6, 2, -1},    {7, 3, -1, 8, 4, -1},
        {2, 5, -1, 34, 26, -1},   {3, 6, -1, 35, 27, 46}, {4, 7, -1, 36, 28, 47},
    };
    row = 0;
    for (const StatRow& r : statRows) {
        g->addWidget(caption(r.label), row, 0);
        g->addWidget(Text1[r.box], row, 1);
        // A row with a single value, such as the level, has -1 here. Testing first matters because
        // -1 would index outside Label1 and Text1.
        if (r.label2 >= 0) {
            g->addWidget(caption(r.label2), row, 3);
            g->addWidget(Text1[r.box2], row, 4);
        }
        if (r.unit2 >= 0)
            g->addWidget(unit(r.unit2), row, 5);
        ++row;
    }
    // After the loop row is the first free one, so the check box comes below the last statistics.
    g->addWidget(Check1, row, 1, 1, 4);
    g->setColumnMinimumWidth(2, 8);
    g->setColumnMinimumWidth(5, fontMetrics().horizontalAdvance(QStringLiteral("%")) + 4);

    // Combat: ratings and damage ranges on the left, the rest on the right.
    g = grid(fraCombat);
    struct RangeRow {
        int label, box, middle, box2; // middle: "to" or a unit, -1 = none
    };
    // The row {24, 22, 10, 21} reads "Physical:", box 22, "to", box 21. In {20, 17, 21, -1} there
    // is no second box, so label 21, a "%", follows box 17 as its unit.
    const RangeRow leftRows[] = {
        {25, 23, -1, -1}, {26, 24, -1, -1}, {24, 22, 10, 21}, {23, 20, 9, 19}, {22, 18, 11, 14},
        {12, 13, 13, 8},  {14, 9, 15, 10},  {16, 11, 17, 12}, {18, 15, 19, 16}, {20, 17, 21, -1},
    };
    row = 0;
    for (const RangeRow& r : leftRows) {
        g->addWidget(caption(r.label), row, 0);
        g->addWidget(Text1[r.box], row, 1);
        if (r.middle >= 0) {
            // Between two boxes the label is a "to" and is centred; behind a single box it is a
            // unit and stays close to it on the left.
            QLabel* middle = r.box2 >= 0 ? Label1[r.middle] : unit(r.middle);
            if (r.box2 >= 0)
                middle->setAlignment(Qt::AlignCenter);
            g->addWidget(middle, row, 2);
        }
        if (r.box2 >= 0)
            g->addWidget(Text1[r.box2], row, 3);
        ++row;
    }
    g->setColumnMinimumWidth(4, 14);
    // Pairs of label and list for the right half, which starts again at row 0 but in column 5.
    // Column 4 is the gap between the halves.
    const std::pair<int, int> listRows[] = {{29, 3}, {43, 7}, {30, 4}, {38, 6}};
    row = 0;
    for (const auto& [label, list] : listRows) {
        Combo1[list]->setMinimumWidth(listWidth + 30);
        g->addWidget(caption(label), row, 5);
        // Spans the two columns that the rows below split between a box and its unit.
        g->addWidget(Combo1[list], row, 6, 1, 2);
        ++row;
    }
    // Label, then box and unit: {31, {25, 32}} is "Shield Block:", box 25 and "%". The row counter
    // is not reset, so these follow the four lists in rows 4 to 8.
    const std::pair<int, std::pair<int, int>> rightBoxes[] = {
        {31, {25, 32}}, {39, {30, 41}}, {49, {33, 48}}, {40, {31, 42}}, {45, {32, 44}}};
    for (const auto& [label, boxUnit] : rightBoxes) {
        g->addWidget(caption(label), row, 5);
        g->addWidget(Text1[boxUnit.first], row, 6);
        g->addWidget(unit(boxUnit.second), row, 7);
        ++row;
    }
    g->setColumnStretch(7, 1);
    // The left side fills rows 0 to 9; the empty row 10 takes up spare height so that the others
    // stay close together.
    g->setRowStretch(10, 1);

    // Commands: the three buttons in a row.
    auto* buttons = new QHBoxLayout(fraCommands);
    for (QPushButton* button : Command1) {
        button->setMinimumWidth(90);
        buttons->addWidget(button);
    }

    // The group captions are bold, their contents not.
    for (QGroupBox* box : {fraCharacter, fraStats, fraCombat, fraCommands}) {
        QFont normal = box->font();
        normal.setBold(false);
        // Children inherit the group's bold font unless they are given their own. This has to come
        // after the grids are filled, since findChildren finds only widgets that already belong to
        // the group.
        for (QWidget* child : box->findChildren<QWidget*>())
            child->setFont(normal);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(fraCharacter);
    left->addWidget(fraStats);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(fraCombat);
    right->addWidget(fraCommands);
    right->addStretch(1);
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(8, 8, 8, 8);
    top->setSpacing(8);
    top->addLayout(left);
    top->addLayout(right);
    // Keeps the window at the size its contents ask for, so the user can't resize it.
    top->setSizeConstraint(QLayout::SetFixedSize);
}

// Fills the lists and then loads the character list. ReloadCharacters must come last: its
// selection runs LoadCharacter, which picks entries in the lists filled before it.
void frmCharacters::Form_Load()
{
    Trap(QStringLiteral("frmCharacters.Form.Load"), [this] {
        PlaceAt(150, 150);
        for (const ListSpec& spec : kFixedLists) {
            ComboBox* list = Combo1[spec.index];
            {
                // Adding the first entry is no selection of the user's.
                const QSignalBlocker quiet(list);
                for (const char* entry : spec.entries)
                    list->AddItem(QString::fromLatin1(entry));
                // Qt selects the first entry added to an empty list by itself. Going back to -1
                // makes the selection of entry 0 below a real change, made once the list is
                // complete.
                list->setCurrentIndex(-1);
            }
            list->SetListIndex(0);
        }

        RecordsetGuard rs;
        // The weapon is stored as its position in this list, so the sort order gives a stored
        // WeaponID its meaning: the third name is code 2.
        OpenRead(*rs, QStringLiteral("SELECT Name FROM tblWeapons ORDER BY Name ASC"));
        {
            const QSignalBlocker quiet(Combo1[4]);
            Combo1[4]->setCurrentIndex(-1);
            while (!rs->Eof()) {
                Combo1[4]->AddItem(NullToString(rs->Fields(QStringLiteral("Name"))));
                // Undoes Qt's own selection after the first name; later additions leave the index
                // alone.
                if (Combo1[4]->ListCount() == 1)
                    Combo1[4]->setCurrentIndex(-1);
                rs->MoveNext();
            }
        }
        MakeNothing(rs.rs, true);
        // With no weapons in the table there is no entry 0 to select.
        if (Combo1[4]->ListCount() > 0)
            Combo1[4]->SetListIndex(0);

        ReloadCharacters();
    });
}

void frmCharacters::Combo1_Click(int Index)
{
    Trap(QStringLiteral("frmCharacters.Combo1.Click"), [this, Index] {
        // The other lists are plain inputs that are read on saving; only a pick in the character
        // list loads something.
        if (Index == 0)
            LoadCharacter();
    });
}

void frmCharacters::Command1_Click(int Index)
{
    Trap(QStringLiteral("frmCharacters.Command1.Click"), [this, Index] {
        switch (Index) {
        case 0:
            SaveCharacter();
            break;
        case 1:
            DeleteCharacter();
            break;
        // Picking the character in the list has already loaded it into the shared object, so
        // Select only has to close the window. Values typed but not saved are not copied to the
        // character here.
        case 2:
            Unload();
            break;
        default:
            break;
        }
    });
}

// Runs when the selection in the character list changes, whether the user or ReloadCharacters
// changed it, and replaces what the boxes hold.
void frmCharacters::LoadCharacter()
{
    Trap(QStringLiteral("frmCharacters.LoadCharacter"), [this] {
        // Cleared first so that a failure further down leaves empty boxes and first entries, not
        // values of the character shown before.
        Form_Clear();
        clsCharacter& c = TheCharacter();
        // The entry's data is the CharacterID, or 0 for -New-. The reference is to the shared
        // character, so from here on the pick is the program's current character and not just what
        // this window shows.
        c.Fetch(Combo1[0]->ItemData(Combo1[0]->ListIndex()));

        Text1[0]->setText(c.Name());
        const auto show = [this, &c](const BoxField& f) {
            if (f.wide)
                Text1[f.l.box]->setText(QString::number((c.*f.l.get)()));
            else
                Text1[f.i.box]->setText(QString::number((c.*f.i.get)()));
        };
        for (const BoxField& f : kStatFields)
            show(f);
        Check1->setChecked(c.HalfStaminaDrain());
        for (const BoxField& f : kCombatFields)
            show(f);
        // A stored code outside its list stops here; the later lists keep their first entry.
        for (const IntField& f : kListFields)
            Combo1[f.box]->SetListIndex((c.*f.get)());
    });
}

// Has its own Trap, so a refusal here, as from an empty weapon list, is dealt with before control
// returns and LoadCharacter still goes on to fetch.
void frmCharacters::Form_Clear()
{
    Trap(QStringLiteral("frmCharacters.Form.Clear"), [this] {
        for (const BoxSpec& spec : kBoxes)
            Text1[spec.index]->clear();
        Check1->setChecked(false);
        // The character list is left out: resetting it would drop the user's pick and, through its
        // change signal, start LoadCharacter again, which calls this function.
        for (int list : kClearedLists)
            Combo1[list]->SetListIndex(0);
    });
}

// Rebuilds the character list from the database and selects the character whose name is in the
// name box, or -New- when there is none.
void frmCharacters::ReloadCharacters()
{
    Trap(QStringLiteral("frmCharacters.ReloadCharacters"), [this] {
        // Read before anything else, because selecting -New- below runs LoadCharacter, and that
        // clears the name box.
        const QString remembered = NullToString(Text1[0]->text());
        ComboBox* list = Combo1[0];
        {
            // Emptying and filling the list selects nothing of the user's.
            const QSignalBlocker quiet(list);
            // Unblocked, emptying the list would signal a change of index and load a character in
            // the middle of the rebuild.
            list->Clear();
            list->AddItem(QStringLiteral("-New-"), 0);
            list->setCurrentIndex(-1);
        }

        RecordsetGuard rs;
        OpenRead(*rs, QStringLiteral("SELECT CharacterID, Name FROM tblCharacters ORDER BY Name ASC;"));
        {
            const QSignalBlocker quiet(list);
            while (!rs->Eof()) {
                list->AddItem(NullToString(rs->Fields(QStringLiteral("Name"))),
                              NullToLong(rs->Fields(QStringLiteral("CharacterID"))));
                rs->MoveNext();
            }
        }
        // The index is -1 here, so this is a change even if -New- was selected before, and the
        // signal loads the blank character. It also leaves the form in a defined state when the
        // remembered name is not found.
        list->SetListIndex(0);
        MakeNothing(rs.rs, true);

        if (!remembered.isEmpty()) {
            // Starts at 1 to pass over -New-. The search runs to the end, so of several equal
            // names the last one stays selected.
            for (int i = 1; i < list->ListCount(); ++i)
                if (list->List(i) == remembered)
                    list->SetListIndex(i);
        }
    });
}

// Copies the controls into the shared character and has it update the database. An empty name
// stops it before the character is touched.
void frmCharacters::SaveCharacter()
{
    Trap(QStringLiteral("frmCharacters.SaveCharacter"), [this] {
        if (NullToString(Text1[0]->text()).isEmpty()) {
            MsgBox(QStringLiteral("You must at least enter a character name."), MsgBoxStyle::OKOnly,
                   QStringLiteral("Save Error"));
            if (Text1[0]->isEnabled())
                Text1[0]->setFocus();
            return;
        }
        clsCharacter& c = TheCharacter();
        c.SetName(NullToString(Text1[0]->text()));
        // The mirror of the lambda in LoadCharacter: the flag picks the setter and the matching
        // conversion, to 32 or to 16 bits.
        const auto take = [this, &c](const BoxField& f) {
            if (f.wide)
                (c.*f.l.set)(NullToLong(Text1[f.l.box]->text()));
            else
                (c.*f.i.set)(NullToInteger(Text1[f.i.box]->text()));
        };
        for (const BoxField& f : kStatFields)
            take(f);
        c.SetHalfStaminaDrain(Check1->isChecked());
        for (const BoxField& f : kCombatFields)
            take(f);
        // Stores positions, not texts, which is what LoadCharacter hands back to SetListIndex.
        for (const IntField& f : kListFields)
            (c.*f.set)(static_cast<std::int16_t>(Combo1[f.box]->ListIndex()));

        // Update reports its own failure; the window then keeps what the user
        // typed, which a reload would replace with a blank character.
        const std::uint64_t reported = ReportedErrorCount();
        c.Update();
        if (ReportedErrorCount() != reported)
            return;
        // Position 0 is -New-, so a character was just added and the list lacks it. The name box
        // still holds its name, and the reload uses that to select the new entry and fetch it with
        // its CharacterID.
        if (Combo1[0]->ListIndex() == 0)
            ReloadCharacters();
    });
}

// Deletes the shared character, which is the one last picked in the list, whatever name is typed
// in the box.
void frmCharacters::DeleteCharacter()
{
    Trap(QStringLiteral("frmCharacters.DeleteCharacter"), [this] {
        clsCharacter& c = TheCharacter();
        // An unsaved character has no row to delete, so the button does nothing and the user is
        // not asked.
        if (c.CharacterID() <= 0)
            return;
        if (MsgBox(QStringLiteral("Are you sure you wish to delete this character?"), MsgBoxStyle::YesNo,
                   QStringLiteral("Confirm Delete"))
            != MsgBoxResult::Yes)
            return;
        c.Delete();
        // Must come before the reload: with the name box empty there is no name to look for, and
        // the list stays on -New-.
        Form_Clear();
        ReloadCharacters();
    });
}

/*
 * Shows one monster's record for a difficulty, previews it as a champion type and computes the
 * chances to hit and to be hit. DisplayMonsterDetail fetches the record, fills the numbered fields
 * and keeps the unconverted values in m_base. ConvertMonster derives the fields it changes from
 * m_base, so conversions never build on each other. The computation reads the monster's level,
 * attack rating and defense back from the displayed fields and therefore follows a conversion. The
 * lists have to be filled by Form_Load before a monster is displayed, because displaying selects
 * entries in them.
 */
#include "analysis/frmMonsterDetail.h"

#include "core/FormHost.h"
#include "core/FormWidgets.h"
#include "core/Numeric.h"
#include "core/modVorkul2XP.h"
#include "mechanics/CombatFormulas.h"
#include "platform/ComboBox.h"
#include "platform/DefaultButton.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"
#include "records/clsCharacter.h"
#include "records/clsMonster.h"
#include "records/clsZone.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <memory>

using namespace modVorkul2XP;

namespace {

const QString kLevelRule = QStringLiteral("20010099001");
const QString kRatingRule = QStringLiteral("40019999001");

// What a conversion does to the base monster.
struct ChampionType {
    // Prefix and suffix carry their own space, since the name is joined without adding one.
    const char* prefix;
    const char* suffix;
    // Factors on the base values: 1 leaves a value unchanged. The whole-number ones are multiplied
    // as integers and the float ones go through a rounding format.
    float hitPoints;
    std::int16_t damage;
    std::int16_t attackRating;
    float speed;
    std::int16_t experience;
    // Added to the level, unlike the factors around it, so 0 is the neutral value here.
    std::int16_t levelBonus;
    float defense;
    // When set, the minimum group is halved downwards and the maximum group upwards.
    bool halvedGroups;
};

// In the list's order: Berserk, Champion, Fanatic, Ghostly, Normal, Possessed.
const ChampionType kChampionTypes[6] = {
    {"Berserk ", "", 1.5f, 4, 4, 1.0f, 3, 4, 1.0f, true},
    {"", " Champion", 6.0f, 2, 2, 2.0f, 3, 4, 1.0f, true},
    {"Fanatic ", "", 6.0f, 1, 1, 4.0f, 3, 4, 0.7f, true},
    {"Ghostly ", "", 6.0f, 1, 1, 0.5f, 3, 4, 1.0f, true},
    {"", "", 1.0f, 1, 1, 1.0f, 1, 0, 1.0f, false},
    {"Possessed ", "", 12.0f, 1, 1, 1.0f, 3, 4, 1.0f, true},
};
// Position of the unchanged type in the table and also in the list box, so the two orders must
// stay the same.
constexpr int kNormalType = 4;

} // namespace

frmMonsterDetail::frmMonsterDetail()
    : Form(QStringLiteral("frmMonsterDetail"), QStringLiteral("Monster Detail"), 800)
{
    buildControls();
}

// The numbers in Label1 tie this layout to the rest of the class: 35 to 65 are result fields, the
// others are captions. Show and Field address the fields by number, so renumbering one here means
// changing the display, conversion and computing code too.
void frmMonsterDetail::buildControls()
{
    // Widths are measured from sample texts in the current font, so they grow with it. The name
    // field is sized for a long converted name, prefix included.
    const int fieldWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 8;
    const int textWidth = fontMetrics().horizontalAdvance(QStringLiteral("Greater Undead")) + 12;
    const int nameWidth = fontMetrics().horizontalAdvance(QStringLiteral("Possessed Carrion Stalker")) + 12;

    const auto caption = [this](int index, const QString& text, const QString& tip = QString()) {
        // Created without a parent; adding it to a layout that already belongs to a group box
        // makes that box its parent and owner.
        QLabel* label = forms::Caption(nullptr, QStringLiteral("Label1(%1)").arg(index), text);
        label->setToolTip(tip);
        Label1[std::size_t(index)] = label;
        return label;
    };
    // A width of 0 stands for the common field width, so only the text fields pass one of their
    // own.
    const auto field = [this, fieldWidth](int index, int width = 0, bool right = true) {
        QLineEdit* box = forms::ResultField(nullptr, QStringLiteral("Label1(%1)").arg(index), QString(), right);
        box->setFixedWidth(width ? width : fieldWidth);
        Label1[std::size_t(index)] = box;
        return box;
    };
    // Caption and field side by side in a grid cell pair.
    const auto pair = [&](QGridLayout* grid, int row, int column, int captionIndex, const QString& text,
                          int fieldIndex, int width = 0, bool right = true) {
        // Each logical column takes two grid columns: column 1 puts its caption in grid column 2
        // and its field in 3.
        grid->addWidget(caption(captionIndex, text), row, column * 2);
        grid->addWidget(field(fieldIndex, width, right), row, column * 2 + 1);
    };

    // Monster information.
    auto* fraInfo = forms::Group(this, QStringLiteral("fraInfo"), QStringLiteral("Monster Information:"));
    {
        auto* grid = new QGridLayout(fraInfo);
        pair(grid, 0, 0, 0, QStringLiteral("Name:"), 35, nameWidth, false);
        pair(grid, 1, 0, 1, QStringLiteral("Type:"), 36, textWidth, false);
        const char* captions[8] = {"Level:", "Experience:", "Leech:", "Regen:", "Walk:", "Run:", "Min Group:",
                                   "Max Group:"};
        // One counter drives row, caption and field: 2 is Level with field 37, and 9 is Max Group
        // with field 44.
        for (int i = 2; i < 10; ++i)
            pair(grid, i, 0, i, QString::fromLatin1(captions[i - 2]), 35 + i);
        grid->setRowStretch(10, 1);
    }

    // Resistances.
    auto* fraResistances = forms::Group(this, QStringLiteral("fraResistances"), QStringLiteral("Resistances:"));
    {
        auto* grid = new QGridLayout(fraResistances);
        const char* captions[6] = {"Physical:", "Lightning:", "Magic:", "Cold:", "Fire:", "Poison:"};
        // The captions fix the meaning of fields 45 to 50, lightning being 46 and magic 47.
        // DisplayMonsterDetail has to fill them in this same order.
        for (int i = 0; i < 6; ++i)
            pair(grid, i, 0, 10 + i, QString::fromLatin1(captions[i]), 45 + i);
        grid->setRowStretch(6, 1);
    }

    // Combat: hit points, defense and block, then one column per attack.
    auto* fraCombat = forms::Group(this, QStringLiteral("fraCombat"), QStringLiteral("Combat:"));
    {
        auto* grid = new QGridLayout(fraCombat);
        grid->setHorizontalSpacing(8);
        pair(grid, 0, 0, 21, QStringLiteral("Min HP:"), 53);
        pair(grid, 0, 1, 22, QStringLiteral("Max HP:"), 54);
        pair(grid, 0, 2, 23, QStringLiteral("Defense:"), 55);
        pair(grid, 1, 0, 24, QStringLiteral("Block:"), 56);
        // Three captions and three fields per attack: the second attack, counted as 1, gets
        // captions 28 to 30 and fields 60 to 62. The same step of 3 from 57 is used when values
        // are shown and converted.
        for (int attack = 0; attack < 3; ++attack) {
            const int c = 25 + attack * 3;
            const int f = 57 + attack * 3;
            pair(grid, 2, attack, c, QStringLiteral("Min Dmg:"), f);
            pair(grid, 3, attack, c + 1, QStringLiteral("Max Dmg:"), f + 1);
            pair(grid, 4, attack, c + 2, QStringLiteral("AR%1:").arg(attack + 1), f + 2);
        }
        grid->setRowStretch(5, 1);
    }

    // The player's values and the two chances.
    auto* fraPlayerInfo = forms::Group(this, QStringLiteral("fraPlayerInfo"), QStringLiteral("Player Information:"));
    {
        auto* grid = new QGridLayout(fraPlayerInfo);
        const QString tips[3] = {QStringLiteral("Enter your character's level here."),
                                 QStringLiteral("Enter your character's attack rating here."),
                                 QStringLiteral("Enter your character's defense rating here.")};
        // The odd numbers between these belong to the two result captions below, 17 for To Hit and
        // 19 for To Be Hit.
        const int captions[3] = {16, 18, 20};
        const char* texts[3] = {"Level:", "AR:", "DR:"};
        const QString rules[3] = {kLevelRule, kRatingRule, kRatingRule};
        for (int i = 0; i < 3; ++i) {
            grid->addWidget(caption(captions[i], QString::fromLatin1(texts[i]), tips[i]), i, 0);
            Text1[std::size_t(i)] = forms::InputBox(nullptr, QStringLiteral("Text1(%1)").arg(i), tips[i]);
            Text1[std::size_t(i)]->setFixedWidth(fieldWidth);
            InstallInputRule(Text1[std::size_t(i)], rules[i]);
            grid->addWidget(Text1[std::size_t(i)], i, 1);
        }
        grid->addWidget(caption(17, QStringLiteral("To Hit:")), 3, 0);
        grid->addWidget(field(51), 3, 1);
        grid->addWidget(caption(66, QStringLiteral("%")), 3, 2);
        grid->addWidget(caption(19, QStringLiteral("To Be Hit:")), 4, 0);
        grid->addWidget(field(52), 4, 1);
        grid->addWidget(caption(67, QStringLiteral("%")), 4, 2);
        grid->setRowStretch(5, 1);
    }

    // Commands.
    auto* fraCommands = forms::Group(this, QStringLiteral("fraCommands"), QStringLiteral("Commands:"));
    {
        cmdCompute = forms::Button(
            nullptr, QStringLiteral("cmdCompute"), QStringLiteral("&Compute"),
            QStringLiteral("Click here to compute the chance to hit and to be hit by this monster."));
        const QString convertTip = QStringLiteral("Click to conver the monster into a champion type.");
        const QString difficultyTip = QStringLiteral("Click to conver the monster into a different difficulty setting.");
        for (int i = 0; i < 2; ++i) {
            Combo1[std::size_t(i)] = new ComboBox;
            Combo1[std::size_t(i)]->setObjectName(QStringLiteral("Combo1(%1)").arg(i));
            Combo1[std::size_t(i)]->setToolTip(i == 0 ? convertTip : difficultyTip);
            Combo1[std::size_t(i)]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Possessed")) + 40);
            // Only the user's own choice is a Click: the window's selections run no handler.
            connect(Combo1[std::size_t(i)], &QComboBox::activated, this, [this, i] { Combo1_Click(i); });
        }
        auto* row = new QHBoxLayout(fraCommands);
        row->addWidget(cmdCompute);
        row->addSpacing(12);
        row->addWidget(caption(34, QStringLiteral("Convert Monster to:"), convertTip));
        row->addWidget(Combo1[0]);
        row->addSpacing(12);
        row->addWidget(caption(68, QStringLiteral("Change Difficulty to:"), difficultyTip));
        row->addWidget(Combo1[1]);
        row->addStretch();
    }
    connect(cmdCompute, &QPushButton::clicked, this, [this] { cmdCompute_Click(); });
    SetDefaultButton(this, cmdCompute);

    // Zones.
    auto* fraZones = forms::Group(this, QStringLiteral("fraZones"), QStringLiteral("Zones:"));
    {
        lstZones = new QListWidget;
        lstZones->setObjectName(QStringLiteral("lstZones"));
        lstZones->setFixedWidth(nameWidth);
        auto* l = new QVBoxLayout(fraZones);
        l->addWidget(lstZones);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(fraInfo);
    top->addWidget(fraResistances);
    top->addWidget(fraZones);
    auto* middle = new QHBoxLayout;
    middle->addWidget(fraCombat);
    middle->addWidget(fraPlayerInfo);
    auto* window = new QVBoxLayout(this);
    // The window takes the size of its layout and cannot be resized by the user.
    window->setSizeConstraint(QLayout::SetFixedSize);
    window->addLayout(top);
    window->addLayout(middle);
    window->addWidget(fraCommands);

    const QList<QWidget*> order = {Text1[0], Text1[1], Text1[2], cmdCompute, Combo1[0], Combo1[1], lstZones};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// The cast is unchecked, so the index must be that of a result field, 35 to 65. A caption's number
// would treat a QLabel as a QLineEdit.
QLineEdit* frmMonsterDetail::Field(int index) const { return static_cast<QLineEdit*>(Label1[std::size_t(index)]); }

void frmMonsterDetail::Show(int index, const QString& text) const { Field(index)->setText(text); }

void frmMonsterDetail::Form_Load()
{
    Trap(QStringLiteral("frmMonsterDetail.Form.Load"), [&] {
        PlaceAt(150, 150);
        // Starts from the stored character; the user can overtype the values, and nothing here
        // writes them back.
        Text1[0]->setText(vb::Str(TheCharacter().Level()));
        Text1[1]->setText(vb::Str(TheCharacter().AR()));
        Text1[2]->setText(vb::Str(TheCharacter().DR()));

        Combo1[0]->Clear();
        // Must match the order of kChampionTypes, because the list index is used directly as the
        // table index.
        for (const char* entry : {"Berserk", "Champion", "Fanatic", "Ghostly", "Normal", "Possessed"})
            Combo1[0]->AddItem(QString::fromLatin1(entry));
        Combo1[0]->SetListIndex(kNormalType);

        Combo1[1]->Clear();
        for (const char* entry : {"Normal", "Nightmare", "Hell"})
            Combo1[1]->AddItem(QString::fromLatin1(entry));
        // No difficulty is selected until a monster is displayed, which then sets the one it was
        // fetched for.
        Combo1[1]->SetListIndex(-1);
    });
}

// Runs for a newly opened monster and again when the user picks another difficulty.
void frmMonsterDetail::DisplayMonsterDetail(const QString& strMonster, std::int16_t iDifficulty)
{
    // Declared outside the trapped code so that both can be released explicitly after it, ahead of
    // the final computation.
    std::unique_ptr<clsMonster> monster;
    std::shared_ptr<clsMonster::ZoneList> zones;
    Trap(QStringLiteral("frmMonsterDetail.DisplayMonsterDetail"), [&] {
        monster = std::make_unique<clsMonster>();
        // The fetched values are unconverted, so the type list goes back to Normal to agree with
        // them. Setting it from code does not start a conversion, as only the user's choice is
        // connected.
        Combo1[0]->SetListIndex(kNormalType);
        Combo1[1]->SetListIndex(iDifficulty);
        // Emptied before the fetch; otherwise the zones of the next monster would be appended to
        // those of the last.
        lstZones->clear();

        // strMonster can be a reference to m_base.name itself, which is the case after a
        // difficulty change. It must be used here, before the assignment below overwrites that
        // string.
        monster->FetchByName(strMonster, iDifficulty);

        m_base.name = monster->Name();
        Show(35, m_base.name);
        // The checks run in rising priority and a later one overwrites an earlier one: a monster
        // flagged as both greater undead and demon shows Demon, and one with no flag stays Animal.
        QString type = QStringLiteral("Animal");
        if (monster->LesserUndead())
            type = QStringLiteral("Lesser Undead");
        if (monster->GreaterUndead())
            type = QStringLiteral("Greater Undead");
        if (monster->Demon())
            type = QStringLiteral("Demon");
        Show(36, type);
        // Values that a conversion changes are kept in m_base as well as shown. Leech,
        // regeneration, resistances and block are only shown, because ConvertMonster leaves them
        // alone.
        m_base.level = monster->Level();
        Show(37, vb::Str(m_base.level));
        m_base.xp = monster->XP();
        Show(38, vb::Str(m_base.xp));
        Show(39, monster->Leech() ? QStringLiteral("Yes") : QStringLiteral("No"));
        Show(40, vb::Str(monster->Regeneration()));
        m_base.walk = monster->Walk();
        Show(41, vb::Str(m_base.walk));
        m_base.run = monster->Run();
        Show(42, vb::Str(m_base.run));
        m_base.minGroup = monster->MinGroup();
        Show(43, vb::Str(m_base.minGroup));
        m_base.maxGroup = monster->MaxGroup();
        Show(44, vb::Str(m_base.maxGroup));

        Show(45, vb::Str(monster->DamageRes()));
        Show(46, vb::Str(monster->LightningRes()));
        Show(47, vb::Str(monster->MagicRes()));
        Show(48, vb::Str(monster->ColdRes()));
        Show(49, vb::Str(monster->FireRes()));
        Show(50, vb::Str(monster->PoisonRes()));

        m_base.minHP = monster->MinHP();
        Show(53, vb::Str(m_base.minHP));
        m_base.maxHP = monster->MaxHP();
        Show(54, vb::Str(m_base.maxHP));
        m_base.defense = monster->Defense();
        Show(55, vb::Str(m_base.defense));
        Show(56, vb::Str(monster->Block()));

        const std::int16_t minDmg[3] = {monster->A1MinDmg(), monster->A2MinDmg(), monster->A3MinDmg()};
        const std::int16_t maxDmg[3] = {monster->A1MaxDmg(), monster->A2MaxDmg(), monster->A3MaxDmg()};
        const std::int16_t ar[3] = {monster->A1AR(), monster->A2AR(), monster->A3AR()};
        // Attack k fills the fields from 57 + 3k on: minimum, maximum, rating. For the third
        // attack these are 63, 64 and 65.
        for (std::size_t k = 0; k < 3; ++k) {
            const int f = 57 + int(k) * 3;
            m_base.minDmg[k] = minDmg[k];
            Show(f, vb::Str(m_base.minDmg[k]));
            m_base.maxDmg[k] = maxDmg[k];
            Show(f + 1, vb::Str(m_base.maxDmg[k]));
            // The table holds a quarter of the rating the game shows.
            m_base.ar[k] = vb::MulInt(ar[k], 4);
            Show(f + 2, vb::Str(m_base.ar[k]));
        }

        // Only monsters with a Special value of 0 can be converted; for the others the list stays
        // locked on Normal.
        Combo1[0]->setEnabled(monster->Special() == 0);

        zones = monster->Zones();
        // The list can be null, in which case the zone box simply stays empty.
        if (zones)
            for (const auto& zone : *zones)
                lstZones->addItem(zone->Name());
    });
    // Released before the computation, which may put up a message box, so the records are not held
    // while it is open.
    zones.reset();
    monster.reset();
    // The monster's level, rating and defense fields have just changed, so both chances have to be
    // worked out again.
    cmdCompute_Click();
}

void frmMonsterDetail::Combo1_Click(int index)
{
    Trap(QStringLiteral("frmMonsterDetail.Combo1.Click"), [&] {
        switch (index) {
        case 0:
            ConvertMonster();
            break;
        case 1:
            // Fetches by the kept base name and not by the displayed one, which may carry a
            // champion prefix or suffix. The reload also puts the type back to Normal, so a
            // conversion does not survive a change of difficulty.
            DisplayMonsterDetail(m_base.name, vb::CInt(Combo1[1]->ListIndex()));
            break;
        default:
            break;
        }
    });
}

void frmMonsterDetail::ConvertMonster()
{
    const int i = Combo1[0]->ListIndex();
    // With nothing selected the index is -1; the fields then stay as they are and the table is not
    // read out of range.
    if (i < 0 || i > 5)
        return;
    const ChampionType& t = kChampionTypes[i];

    // Everything starts from m_base, so types do not stack: going from Champion to Berserk gives
    // 1.5 times the base hit points, not 9 times. Choosing Normal restores the original values the
    // same way.
    Show(35, QString::fromLatin1(t.prefix) + m_base.name + QString::fromLatin1(t.suffix));
    Show(53, vb::Format(double(m_base.minHP) * double(t.hitPoints), QStringLiteral("#0")));
    Show(54, vb::Format(double(m_base.maxHP) * double(t.hitPoints), QStringLiteral("#0")));
    // The ratings in m_base are already four times the stored ones. A stored 50 is kept as 200 and
    // becomes 800 for a Berserk monster, whose factor is 4.
    for (std::size_t k = 0; k < 3; ++k) {
        const int f = 57 + int(k) * 3;
        Show(f, vb::Str(vb::MulInt(m_base.minDmg[k], t.damage)));
        Show(f + 1, vb::Str(vb::MulInt(m_base.maxDmg[k], t.damage)));
        Show(f + 2, vb::Str(vb::MulInt(m_base.ar[k], t.attackRating)));
    }
    // Speeds and defense are held as 32-bit floats before the pattern rounds
    // them: 15 x 0.7 is then exactly 10.5 and shows as 11.
    Show(41, vb::Format(vb::CSng(double(m_base.walk) * double(t.speed)), QStringLiteral("#0")));
    Show(42, vb::Format(vb::CSng(double(m_base.run) * double(t.speed)), QStringLiteral("#0")));
    // Experience is multiplied as a Long, while damage and ratings use the Integer helper.
    Show(38, vb::Str(vb::MulLng(m_base.xp, t.experience)));
    Show(37, vb::Str(vb::AddInt(m_base.level, t.levelBonus)));
    // Defense and level are inputs of the hit chances, so both fields must be written before the
    // computation at the end.
    Show(55, vb::Format(vb::CSng(double(m_base.defense) * double(t.defense)), QStringLiteral("#0")));

    if (t.halvedGroups) {
        // A group of 3 to 5 becomes 1 to 3: 1.5 is cut down to 1 and 2.5 is taken up to 3.
        Show(43, vb::Str(std::int64_t(vb::Int(m_base.minGroup / 2.0))));
        Show(44, vb::Str(RoundUp(m_base.maxGroup / 2.0)));
    } else {
        Show(43, vb::Str(m_base.minGroup));
        Show(44, vb::Str(m_base.maxGroup));
    }

    // With one of the player's values at 0 the computation would answer with a message box. It is
    // skipped here, so a conversion can be viewed without a complete character.
    if (NullToInteger(Text1[1]->text()) != 0 && NullToInteger(Text1[2]->text()) != 0
        && NullToInteger(Text1[0]->text()) != 0)
        cmdCompute_Click();
}

void frmMonsterDetail::cmdCompute_Click()
{
    // Disabling the focused button would push the focus on; it comes back afterwards.
    const QPointer<QWidget> focusBefore = QApplication::focusWidget();
    // The button stays disabled while the computation runs. The focused widget is noted before and
    // after this line, which shows whether disabling it moved the focus.
    cmdCompute->setEnabled(false);
    const QPointer<QWidget> focusPushed = QApplication::focusWidget();
    // Becomes null if the window is destroyed while a message box is open, so the cleanup below
    // can tell and leave the window alone.
    const QPointer<frmMonsterDetail> self(this);
    const auto enable = qScopeGuard([self, focusBefore, focusPushed] {
        if (!self)
            return;
        // Has to come before the focus is given back, because a disabled widget cannot take it.
        // The focus returns only if disabling moved it and it is still where it was pushed; a move
        // made since then is respected.
        self->cmdCompute->setEnabled(true);
        if (focusBefore && focusPushed != focusBefore && QApplication::focusWidget() == focusPushed)
            focusBefore->setFocus();
    });
    WaitCursor wait;

    Trap(QStringLiteral("frmMonsterDetail.cmdCompute.Click"), [&] {
        const float level = NullToInteger(Text1[0]->text());
        const float ar = NullToInteger(Text1[1]->text());
        const float dr = NullToInteger(Text1[2]->text());
        // Taken from the displayed fields, so a converted monster is judged by its converted
        // values. Field 59 is the rating of the first attack; the other two attacks play no part
        // in the chances.
        const float monsterLevel = NullToInteger(Field(37)->text());
        const float monsterAR = NullToInteger(Field(59)->text());
        const float monsterDefense = NullToInteger(Field(55)->text());

        // The first value that fails is the only one reported. The return leaves the lambda before
        // the results are written, so fields 51 and 52 keep what they showed before.
        if (level <= 0) {
            MsgBox(QStringLiteral("Your character level must be greater than zero."));
            return;
        }
        if (ar <= 0) {
            MsgBox(QStringLiteral("Your attack rating must be greater than zero."));
            return;
        }
        if (dr <= 0) {
            MsgBox(QStringLiteral("Your defense rating must be greater than zero."));
            return;
        }

        // The attacker's level and rating go first and third, the defender's level and defense
        // second and fourth. The next line swaps the roles to get the chance of being hit.
        Show(51, vb::Format(ToHit(level, monsterLevel, ar, monsterDefense), QStringLiteral("#0")));
        Show(52, vb::Format(ToHit(monsterLevel, level, monsterAR, dr), QStringLiteral("#0")));
    });
}

// Free-function entry for other windows. The difficulty is a list position, 0 for Normal up to 2
// for Hell, because the member selects that entry in the difficulty list.
void DisplayMonsterDetail(const QString& monsterName, std::int16_t difficulty)
{
    OpenForm<frmMonsterDetail>()->DisplayMonsterDetail(monsterName, difficulty);
}

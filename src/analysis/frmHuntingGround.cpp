/*
 * Rates each zone of the chosen game as a hunting ground for the character described in the
 * window's boxes and lists the zones in a grid, best experience per effort first. Loading copies
 * the stored character into the boxes and lists; a search reads only those controls, so typed
 * changes count without being stored. The search turns the damage boxes into averages, weighs them
 * against each zone's monsters and writes one grid row per zone. The detail window and the HTML
 * listing then work from that grid. The column order is shared by widths, headings, row cells and
 * listing, so a column must change in all four.
 */
#include "analysis/frmHuntingGround.h"

#include "analysis/BusyCommands.h"
#include "analysis/HtmlListing.h"
#include "analysis/ResultGrid.h"
#include "analysis/frmZoneDetail.h"
#include "core/FormWidgets.h"
#include "core/Numeric.h"
#include "core/RecordsetGuard.h"
#include "core/modVorkul2XP.h"
#include "mechanics/CombatFormulas.h"
#include "mechanics/ExperienceFormulas.h"
#include "platform/ComboBox.h"
#include "platform/DefaultButton.h"
#include "platform/FlexGrid.h"
#include "platform/WaitCursor.h"
#include "records/clsCharacter.h"
#include "records/clsMonster.h"
#include "records/clsZone.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <cmath>
#include <cstdint>
#include <memory>

using namespace modVorkul2XP;

namespace {

// One rule string per kind of box: the level, the two ratings, and the damage boxes with the
// enhanced percent. They are passed on to InstallInputRule unchanged.
const QString kLevelRule = QStringLiteral("20010099001");
const QString kRatingRule = QStringLiteral("40019999001");
const QString kDamageRule = QStringLiteral("40009999000");

// Shared by the grid, the width table, the cells of a row and the listing. The widths are in twips
// and add up to 6200.
constexpr int kColumns = 7;
constexpr int kColumnWidths[kColumns] = {2050, 500, 750, 640, 640, 820, 800};

// Grid colours, red in the low byte.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0x0000FF;

// x rounded half to even into 16 bits.
std::int16_t R(double x) { return vb::CInt(x); }

// The middle of a min/max pair: the difference in 16 bits, the rest in double.
std::int16_t Average(std::int16_t minimum, std::int16_t maximum)
{
    // Halves go to the even neighbour, so 3 to 8 gives 5.5 and becomes 6, while 2 to 7 gives 4.5
    // and becomes 4. A minimum above the maximum still gives the middle: 10 and 4 give -3 + 10 =
    // 7.
    return R(vb::SubInt(maximum, minimum) / 2.0 + minimum);
}

// Damage left after a resistance in percent; resistances are used as stored.
std::int16_t AfterResistance(std::int16_t resistance, std::int16_t damage)
{
    // A resistance of 25 leaves 37.5 of 50 damage, rounded to 38. There is no clamping: -50 raises
    // 50 to 75, and 120 turns it into -10.
    return R((1.0 - resistance / 100.0) * damage);
}

} // namespace

frmHuntingGround::frmHuntingGround()
    : Form(QStringLiteral("frmHuntingGround"), QStringLiteral("Hunting Ground"), 600)
{
    // Creates the controls without data; Form_Load fills them and sets up the grid's headings.
    buildControls();
}

frmHuntingGround::~frmHuntingGround()
{
    // The boxes outlive this object's own part while the base class tears them down.
    for (QLineEdit* box : Text1)
        if (box)
            box->removeEventFilter(this);
}

// Builds the controls group by group. The numbers given to label, box and list are the array
// indexes the rest of the window uses, so a box's number decides what the search reads from it.
void frmHuntingGround::buildControls()
{
    const auto label = [this](int i, const QString& text, const QString& tip = QString()) {
        Label1[i] = forms::Caption(this, QStringLiteral("Label1(%1)").arg(i), text);
        Label1[i]->setToolTip(tip);
        return Label1[i];
    };
    const auto box = [this](int i, const QString& rule, int width, const QString& tip) {
        Text1[i] = forms::InputBox(this, QStringLiteral("Text1(%1)").arg(i), tip);
        Text1[i]->setFixedWidth(width);
        // The pair rule has to follow the shared rule, so the window runs both itself.
        InstallInputRule(Text1[i], rule, /*lostFocusRule=*/false);
        // Sends the box's focus events through eventFilter, which is how Text1_LostFocus gets
        // called.
        Text1[i]->installEventFilter(this);
        return Text1[i];
    };
    const auto list = [this](int i, const QString& tip) {
        Combo1[i] = new ComboBox(this);
        Combo1[i]->setObjectName(QStringLiteral("Combo1(%1)").arg(i));
        Combo1[i]->setToolTip(tip);
        return Combo1[i];
    };
    const int wideBox = 44;

    // Information.
    auto* fraInformation = forms::Group(this, QStringLiteral("fraInformation"), QStringLiteral("Information:"));
    {
        const QString levelTip = QStringLiteral("Enter your character's level here.");
        const QString arTip = QStringLiteral("Enter your character's attack rating here.");
        const QString drTip = QStringLiteral("Enter your character's defense rating here.");
        const QString typeTip = QStringLiteral("Choose your character's attack type.");
        const QString difficultyTip = QStringLiteral("Select the difficulty setting you're playing in.");
        const QString gameTip = QStringLiteral("Select either Vorkul 2: Classic or Vorkul 2: Emberfall.");

        auto* l = new QGridLayout(fraInformation);
        l->addWidget(label(0, QStringLiteral("Level:"), levelTip), 0, 0);
        l->addWidget(box(0, kLevelRule, 30, levelTip), 0, 1, Qt::AlignRight);
        l->addWidget(label(1, QStringLiteral("Attack Rating:"), arTip), 1, 0);
        l->addWidget(box(13, kRatingRule, wideBox, arTip), 1, 1, Qt::AlignRight);
        l->addWidget(label(2, QStringLiteral("Defense Rating:"), drTip), 2, 0);
        l->addWidget(box(14, kRatingRule, wideBox, drTip), 2, 1, Qt::AlignRight);
        l->addWidget(label(3, QStringLiteral("Attack Type:"), typeTip), 3, 0);
        l->addWidget(list(2, typeTip), 3, 1);
        Check1 = new QCheckBox(QStringLiteral("Include Bosses?"), this);
        Check1->setObjectName(QStringLiteral("Check1"));
        Check1->setToolTip(QStringLiteral("Check here to include bosses in the calculation."));
        l->addWidget(Check1, 4, 0, 1, 2);
        l->addWidget(label(4, QStringLiteral("Difficulty:"), difficultyTip), 5, 0);
        l->addWidget(list(0, difficultyTip), 5, 1);
        l->addWidget(label(5, QStringLiteral("Game:"), gameTip), 6, 0);
        l->addWidget(list(1, gameTip), 6, 1);
        l->setRowStretch(7, 1);
    }

    // Damage, one row per kind: caption, minimum, "to", maximum.
    auto* fraDamage = forms::Group(this, QStringLiteral("fraDamage"), QStringLiteral("Damage (Min/Max):"));
    {
        struct Kind {
            const char* caption;
            int minBox;
            int maxBox;
            const char* minTip;
            const char* maxTip;
        };
        // The row order sets the caption numbers as well as the layout. The added damage uses
        // boxes 15 and 16 because 13 and 14 are the two ratings.
        static const Kind kinds[] = {
            {"Physical:", 1, 2, "Min physical damage.", "Max physical damage."},
            {"Magic:", 3, 4, "Min magic damage.", "Max magic damage."},
            {"Fire:", 5, 6, "Min fire damage.", "Max fire damage."},
            {"Lightning:", 7, 8, "Min lightning damage.", "Max lightning damage."},
            {"Cold:", 9, 10, "Min cold damage.", "Max cold damage."},
            {"Poison:", 11, 12, "Min poison damage.", "Max poison damage."},
            {"Added:", 15, 16, "The minimum damage added to your attacks from items other than your weapon.",
             "The maximum damage added to your attacks from items other than your weapon."},
        };
        auto* l = new QGridLayout(fraDamage);
        int row = 0;
        for (const Kind& kind : kinds) {
            // Two captions per row, numbered from 6: fire, in row 2, gets 10 for its name and 11
            // for "to". The seven rows use 6 to 19, which leaves 20 and 21 for the enhanced line.
            const int first = 6 + 2 * row;
            l->addWidget(label(first, QString::fromLatin1(kind.caption)), row, 0);
            l->addWidget(box(kind.minBox, kDamageRule, wideBox, QString::fromLatin1(kind.minTip)), row, 1);
            l->addWidget(label(first + 1, QStringLiteral("to")), row, 2, Qt::AlignCenter);
            l->addWidget(box(kind.maxBox, kDamageRule, wideBox, QString::fromLatin1(kind.maxTip)), row, 3);
            ++row;
        }
        // After the loop row is 7, the first free line below the damage pairs.
        l->addWidget(label(20, QStringLiteral("Enhanced:"),
                           QStringLiteral("The total enhanced damage percent from skills and items.")),
                     row, 0);
        l->addWidget(box(17, kDamageRule, wideBox, QStringLiteral("Enter your character's enhanced damage percent.")),
                     row, 1);
        l->addWidget(label(21, QStringLiteral("%")), row, 2);
    }

    // Commands with the picture button.
    auto* fraCommands = forms::Group(this, QStringLiteral("fraCommands"), QStringLiteral("Commands:"));
    {
        Command1[0] = forms::Button(this, QStringLiteral("Command1(0)"), QStringLiteral("&Compute"),
                                    QStringLiteral("Click here to calculate the hunting ground for your character."));
        Command1[1] = forms::Button(this, QStringLiteral("Command1(1)"), QStringLiteral("&Print Listing"),
                                    QStringLiteral("Click here to generate a printable HTML page in your default browser."));
        // The index is captured by value, so each button keeps its own number for Command1_Click.
        for (int i = 0; i < 2; ++i)
            connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        SetDefaultButton(this, Command1[0]);

        Image1 = forms::MagnifierButton(this, QStringLiteral("Image1"),
                                        QStringLiteral("Select a zone and click here to view monster details."),
                                        [this] { Image1_Click(); });

        auto* l = new QHBoxLayout(fraCommands);
        l->addWidget(Command1[0]);
        l->addWidget(Command1[1]);
        l->addStretch();
        l->addWidget(Image1);
    }

    // The result grid.
    flxZones = new FlexGrid(2, kColumns, this);
    flxZones->setObjectName(QStringLiteral("flxZones"));
    flxZones->setToolTip(QStringLiteral(
        "Double click a column to sort the data by that column.  Click a zone and press I to view zone details."));
    {
        // The designed column widths fit "Dmg Ratio" only in a small, narrow face.
        QFont small = flxZones->font();
        small.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), small.family()});
        // Caps the size at 7.5 points; a smaller default font stays as it is.
        small.setPointSizeF(std::min<qreal>(small.pointSizeF(), 7.5));
        flxZones->setFont(small);
        int columnsTwips = 0;
        for (int width : kColumnWidths)
            columnsTwips += width;
        ResultGrid::FitColumns(*flxZones, columnsTwips, 260);
    }
    connect(flxZones, &FlexGrid::DblClick, this, [this] { flxZones_DblClick(); });
    connect(flxZones, &FlexGrid::KeyPress, this, [this](int key) { flxZones_KeyPress(key); });

    auto* left = new QVBoxLayout;
    left->addWidget(fraInformation);
    left->addWidget(fraCommands);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(fraDamage);

    auto* window = new QVBoxLayout(this);
    // Keeps the window at the size its layout asks for, so the user cannot resize it.
    window->setSizeConstraint(QLayout::SetFixedSize);
    window->addLayout(top);
    window->addWidget(flxZones, 0, Qt::AlignHCenter);

    // Focus order: the controls as listed, then the grid.
    QList<QWidget*> order = {Text1[0], Text1[13], Text1[14], Combo1[2], Check1, Combo1[0], Combo1[1]};
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17})
        order.append(Text1[i]);
    order.append({Command1[0], Command1[1], flxZones});
    // Each call places one control directly after its predecessor, so the chain holds only when
    // run from first to last and after every control exists. The magnifier button is not part of
    // it.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Turns a focus loss of one of the boxes into Text1_LostFocus with that box's index. Nothing runs
// until the formLoaded property is set and the window is visible. The event is passed on to the
// base class in every case, so the box still does its own focus handling.
bool frmHuntingGround::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && property("formLoaded").toBool() && isVisible()) {
        // Activation and popups (a message box included) move no focus inside the
        // window, and a closing window is not being left by the user.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (int i = 0; i < static_cast<int>(Text1.size()); ++i)
                if (watched == Text1[i])
                    Text1_LostFocus(i);
        }
    }
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- load

void frmHuntingGround::Form_Load()
{
    Trap(QStringLiteral("frmHuntingGround.Form.Load"), [&] {
        PlaceAt(150, 150);

        // Refills a list and selects its first entry, which gives it a valid selection before the
        // character's own choice is applied.
        const auto fill = [](ComboBox* list, std::initializer_list<const char*> entries) {
            list->Clear();
            for (const char* entry : entries)
                list->AddItem(QString::fromLatin1(entry));
            list->SetListIndex(0);
        };
        // The positions are used as values, so the order matters. The difficulty index goes to
        // PopulateDetail and the detail window, game 0 selects the classic zones, and attack types
        // 0 and 1 pick the melee and ranged formulas, with the rest treated as spells.
        fill(Combo1[0], {"Normal", "Nightmare", "Hell"});
        fill(Combo1[1], {"V2: Classic", "V2: EmF"});
        fill(Combo1[2], {"Melee", "Ranged", "Spells"});

        // Stored values go in unchecked; a box corrects its own when it is left.
        const clsCharacter& c = TheCharacter();
        Text1[0]->setText(vb::Str(c.Level()));
        Text1[13]->setText(vb::Str(c.AR()));
        Text1[14]->setText(vb::Str(c.DR()));
        // The order must follow boxes 1 to 12: physical, magic, fire, lightning, cold, poison,
        // each minimum before its maximum. The fire minimum, for example, is entry 4 and lands in
        // box 5.
        const std::int64_t damages[12] = {c.wMin(), c.wMax(), c.mMin(), c.mMax(), c.fMin(), c.fMax(),
                                          c.lMin(), c.lMax(), c.cMin(), c.cMax(), c.pMin(), c.pMax()};
        for (int i = 0; i < 12; ++i)
            Text1[1 + i]->setText(vb::Str(damages[i]));
        Text1[15]->setText(vb::Str(c.aMin()));
        Text1[16]->setText(vb::Str(c.aMax()));
        Text1[17]->setText(vb::Str(c.EnhancedPercent()));

        // Has to come after the lists are filled, because filling clears them and selects entry 0.
        Combo1[2]->SetListIndex(c.AttackType());
        Combo1[0]->SetListIndex(c.Difficulty());
        Combo1[1]->SetListIndex(c.GameID());

        // Must be set before ResetGrid, which writes these headings into the grid here and again
        // at the start of each search.
        m_headings = {QStringLiteral("Zone"),    QStringLiteral("Qty"),       QStringLiteral("Avg XP"),
                      QStringLiteral("XP/HP"),   QStringLiteral("Avg Lvl"),   QStringLiteral("Dmg Ratio"),
                      QStringLiteral("TH Ratio")};
        ResetGrid();
    });
}

// ---------------------------------------------------------------- event handlers

void frmHuntingGround::Text1_LostFocus(int index)
{
    // The shared rule runs first, because it may change the text that the pair check below reads.
    txtLostFocus(Text1[index]);
    // Only the six element pairs keep their minimum at or below their maximum.
    if (index < 1 || index > 12)
        return;
    // An error here has no procedure above it to report it but the event loop.
    Trap(QStringLiteral("frmHuntingGround.Text1.LostFocus"), [&] {
        // Within boxes 1 to 12 the odd ones are minimums and the even ones maximums. The box just
        // left wins: leaving fire minimum 40 beside maximum 30 raises the maximum to 40, while
        // leaving the maximum at 30 lowers the minimum to 30.
        const bool leftMaximum = index % 2 == 0;
        QLineEdit* minimum = Text1[leftMaximum ? index - 1 : index];
        QLineEdit* maximum = Text1[leftMaximum ? index : index + 1];
        const std::int16_t low = NullToInteger(minimum->text());
        const std::int16_t high = NullToInteger(maximum->text());
        if (leftMaximum && high < low)
            minimum->setText(maximum->text());
        else if (!leftMaximum && low > high)
            maximum->setText(minimum->text());
    });
}

void frmHuntingGround::Command1_Click(int index)
{
    Trap(QStringLiteral("frmHuntingGround.cmdCompute.Click"), [&] {
        // Both objects last until the end of this block, so they cover the whole search or listing
        // and are also released when an error cuts it short.
        const BusyCommands busy(Command1);
        WaitCursor wait;
        switch (index) {
        case 0:
            FindHuntingGround();
            break;
        case 1:
            PrintListing();
            break;
        default:
            break;
        }
    });
}

void frmHuntingGround::flxZones_DblClick()
{
    Trap(QStringLiteral("frmHuntingGround.flxZones.DblClick"), [&] {
        // Column 0 is passed separately because it holds the zone names; the other columns hold
        // numbers.
        ResultGrid::SortByColumn(*flxZones, {0});
    });
}

void frmHuntingGround::flxZones_KeyPress(int keyAscii)
{
    Trap(QStringLiteral("frmHuntingGround.flxZones.KeyPress"), [&] {
        // Accepts the letter in either case and ignores other keys.
        if (keyAscii == 'I' || keyAscii == 'i')
            ShowZoneDetail();
    });
}

void frmHuntingGround::Image1_Click() { ShowZoneDetail(); }

void frmHuntingGround::ShowZoneDetail()
{
    Trap(QStringLiteral("frmHuntingGround.ShowZoneDetail"), [&] {
        // The difficulty shown now, which need not be the one of the last search.
        if (const auto zone = ResultGrid::SelectedName(*flxZones))
            ::ShowZoneDetail(*zone, static_cast<std::int16_t>(Combo1[0]->ListIndex()));
    });
}

// ---------------------------------------------------------------- the grid

void frmHuntingGround::ResetGrid()
{
    Trap(QStringLiteral("frmHuntingGround.ResetGrid"), [&] {
        ResultGrid::Reset(*flxZones, kColumnWidths, m_headings);
    });
}

// ---------------------------------------------------------------- the search

void frmHuntingGround::FindHuntingGround()
{
    // The records report their own errors zone by zone and the search goes on: one box per error.
    const ScanErrorScope scan;
    // Declared outside the trapped block, so the recordset and the zone still exist while an error
    // is handled. They go in reverse order: first the zone, then the recordset, then the error
    // scope.
    RecordsetGuard rs;
    auto zone = std::make_unique<clsZone>();
    const auto release = qScopeGuard([&] { zone.reset(); });

    Trap(QStringLiteral("frmHuntingGround.FindHuntingGround"), [&] {
        ResetGrid();
        // The search does not yield, so the grid skips its view work until it ends.
        flxZones->SetRedraw(false);
        // Turns drawing back on however the block ends; otherwise an error in mid-search would
        // leave the grid frozen.
        const auto redraw = qScopeGuard([grid = flxZones] { grid->SetRedraw(true); });

        const auto number = [this](int i) { return NullToInteger(Text1[i]->text()); };
        const auto average = [&number](int minBox, int maxBox) { return Average(number(minBox), number(maxBox)); };

        // The boxes are read once, before the loop, so every zone is measured against the same
        // character.
        const float L = number(0);
        const float AR = number(13);
        const float DR = number(14);

        const std::int16_t W = average(1, 2);
        // The enhanced percent raises the physical average alone, not the added damage. Physical
        // 10 to 20 gives W = 15, and 50 percent makes E 22.5.
        const double E = (vb::ToDouble(Text1[17]->text()) / 100.0 + 1.0) * W;
        // Adds the middle of the added damage to the rounded E. With E = 22.5, rounded to 22, and
        // 3 to 8 added, this is 2.5 + (3 + 22) = 27.5, so P is 28.
        const std::int16_t P = R(vb::SubInt(number(16), number(15)) / 2.0 + vb::AddInt(number(15), R(E)));
        const std::int16_t M = average(3, 4);
        const std::int16_t F = average(5, 6);
        const std::int16_t Li = average(7, 8);
        const std::int16_t C = average(9, 10);
        const std::int16_t Po = average(11, 12);
        // The total average hit before resistances, used as the divisor for the damage ratio. It
        // is 0 when no damage is entered, which the ratio checks for.
        const std::int32_t T =
            vb::AddInt(vb::AddInt(vb::AddInt(vb::AddInt(vb::AddInt(P, M), F), Li), C), Po);

        const std::int16_t level = vb::CInt(L);
        const std::int16_t difficulty = static_cast<std::int16_t>(Combo1[0]->ListIndex());
        const int attackType = Combo1[2]->ListIndex();
        const bool bosses = Check1->isChecked();

        // The classic game leaves out zones marked as expansion; the other choice reads every
        // zone, the classic ones included.
        OpenRead(*rs, Combo1[1]->ListIndex() == 0 ? QStringLiteral("SELECT * FROM tblZones WHERE [Expansion]=0;")
                                                  : QStringLiteral("SELECT * FROM tblZones;"));
        bool first = true;
        while (!rs->Eof()) {
            // One zone object serves the whole scan and is loaded again for each record. The fetch
            // has to come before PopulateDetail, and both before Monsters() is read.
            zone->FetchByZoneID(NullToLong(rs->Fields(QStringLiteral("ZoneID"))));
            zone->PopulateDetail(difficulty);

            std::int16_t qty = 0;
            float xpSum = 0;
            float levelSum = 0;
            float ratioSum = 0;
            float toHitSum = 0;
            float xpPerHp = 0;
            const auto monsters = zone->Monsters();
            // A zone without a monster list still gets its row, with zeros in the number columns.
            if (monsters) {
                for (const auto& m : *monsters) {
                    const std::int16_t special = m->Special();
                    // Kind 0 counts in every search, kind 1 only with the boss box checked, and
                    // any other kind is left out.
                    if (!(special == 0 || (special == 1 && bosses)))
                        continue;
                    const float hp = vb::CSng(m->AvgHP());
                    // Each damage kind is reduced by its own resistance and rounded by itself
                    // before the sum.
                    const std::int16_t resisted = vb::AddInt(
                        vb::AddInt(vb::AddInt(vb::AddInt(vb::AddInt(AfterResistance(m->DamageRes(), P),
                                                                    AfterResistance(m->MagicRes(), M)),
                                                         AfterResistance(m->FireRes(), F)),
                                              AfterResistance(m->LightningRes(), Li)),
                                   AfterResistance(m->ColdRes(), C)),
                        AfterResistance(m->PoisonRes(), Po));
                    // The share of the damage that gets through. With P = 28, F = 20 and nothing
                    // else, T is 48; resistances of 50 and 25 leave 14 + 15 = 29, so D is about
                    // 0.604.
                    const float D = T != 0 ? vb::CSng(static_cast<double>(resisted) / T) : 0.0f;

                    const float monsterLevel = m->Level();
                    float H = 0;
                    switch (attackType) {
                    case 0:
                        // Melee compares the monster's chance to hit the character with the
                        // character's chance to hit the monster, so lower is better. Values of 50
                        // and 80 give 0.625.
                        H = vb::CSng(static_cast<double>(ToHit(monsterLevel, L, m->A1AR(), DR))
                                     / ToHit(L, monsterLevel, AR, m->Defense()));
                        break;
                    case 1:
                        // Ranged attacks put a fixed 5 in place of the monster's chance: at 80 to
                        // hit, H is 0.0625.
                        H = vb::CSng(5.0 / ToHit(L, monsterLevel, AR, m->Defense()));
                        break;
                    default:
                        // The same figure the ranged formula gives at 100 to hit, so ratings and
                        // defense play no part for spells.
                        H = vb::CSng(0.05);
                        break;
                    }
                    // Hit points as the character feels them: 300 points with D = 0.6 and H =
                    // 0.625 count as 312.5. If no damage gets through the value is 0, which stands
                    // for no result and is skipped below.
                    const float effectiveHP =
                        D != 0 ? vb::CSng(vb::Checked(static_cast<double>(hp) / D * H)) : 0.0f;
                    const std::int32_t x = DoSlidingScale(level, m->Level(), m->XP());

                    // The sums are added in double but cut back to single precision after every
                    // monster, so the order of the monsters can affect the last digits.
                    xpSum = vb::CSng(static_cast<double>(xpSum) + x);
                    levelSum = vb::CSng(static_cast<double>(levelSum) + m->Level());
                    // This is a sum over the zone and is not divided by qty later, so more
                    // monsters raise the XP/HP column. A monster worth 100 at 312.5 effective
                    // points adds 0.32.
                    if (effectiveHP != 0)
                        xpPerHp = vb::CSng(static_cast<double>(xpPerHp) + x / static_cast<double>(effectiveHP));
                    qty = vb::AddInt(qty, 1);
                    ratioSum = vb::CSng(static_cast<double>(ratioSum) + D);
                    toHitSum = vb::CSng(static_cast<double>(toHitSum) + H);
                }
            }

            double avgXp = 0;
            double avgLevel = 0;
            double damageRatio = 0;
            double toHitRatio = 0;
            // With no counted monster the averages stay 0 instead of dividing by zero.
            if (qty > 0) {
                avgXp = static_cast<double>(xpSum) / qty;
                avgLevel = static_cast<double>(levelSum) / qty;
                damageRatio = static_cast<double>(ratioSum) / qty * 100;
                toHitRatio = static_cast<double>(toHitSum) / qty * 100;
            }

            ResultGrid::NextRow(*flxZones, first);
            // The order must match m_headings and kColumnWidths; the sort below also relies on
            // XP/HP being column 3.
            const QString cells[kColumns] = {
                NullToString(rs->Fields(QStringLiteral("Name"))),
                vb::Str(qty),
                vb::Format(avgXp, QStringLiteral("#0")),
                vb::Format(xpPerHp, QStringLiteral("#0.0")),
                vb::Format(avgLevel, QStringLiteral("0")),
                vb::Format(damageRatio, QStringLiteral("#0.0")),
                vb::Format(toHitRatio, QStringLiteral("#0.0")),
            };
            // Marks zones whose average level is 6 or more away from the character's, above or
            // below. The unrounded average counts: at level 30 an average of 35.6 shows as 36 but
            // is not marked. The qty test keeps empty zones, whose average is 0, from being
            // marked.
            const bool farOff = qty > 0 && std::fabs(avgLevel - L) >= 6;
            flxZones->WriteRow(flxZones->Row(), cells, farOff ? kRed : kWhite, farOff ? kWhite : kBlack);
            rs->MoveNext();
        }

        // Sorts by XP/HP with the highest first, once all rows are in and before drawing resumes.
        flxZones->SetCol(3);
        flxZones->SetSort(flex::SortNumericDescending);
    });
}

// ---------------------------------------------------------------- the listing

void frmHuntingGround::PrintListing()
{
    Trap(QStringLiteral("frmHuntingGround.PrintListing"), [&] {
        // Without a search result no page is written or opened.
        if (!HtmlListing::HasResult(*flxZones))
            return;
        // Box texts are typed by the user, so they are escaped before going into the HTML. The
        // list texts come from the fixed entries set in Form_Load.
        const auto text = [this](int i) { return HtmlListing::Escape(Text1[i]->text()); };
        const auto range = [&text](const char* caption, int minBox, int maxBox) {
            return QString::fromLatin1(caption) + text(minBox) + QStringLiteral(" to ") + text(maxBox)
                   + QStringLiteral("<BR>");
        };

        // The calls follow the order of the page: head, settings, table start, rows, end, and only
        // then closing and opening it.
        HtmlListing page;
        page.WriteHead();
        page.WriteLine(QStringLiteral("Level: ") + text(0) + QStringLiteral("<BR>"));
        page.WriteLine(QStringLiteral("Attack Rating: ") + text(13) + QStringLiteral("<BR>"));
        page.WriteLine(QStringLiteral("Defense Rating: ") + text(14) + QStringLiteral("<BR>"));
        page.WriteLine(QStringLiteral("Attack Type: ") + Combo1[2]->currentText() + QStringLiteral("<BR>"));
        page.WriteLine(Check1->isChecked() ? QStringLiteral("Include Bosses: Yes<BR>")
                                           : QStringLiteral("Include Bosses: No<BR>"));
        page.WriteLine(QStringLiteral("Difficulty: ") + Combo1[0]->currentText() + QStringLiteral("<BR>"));
        page.WriteLine(QStringLiteral("Game: ") + Combo1[1]->currentText() + QStringLiteral("<BR>"));
        page.WriteLine(range("Physical Damage: ", 1, 2));
        page.WriteLine(range("Magic Damage: ", 3, 4));
        page.WriteLine(range("Fire Damage: ", 5, 6));
        page.WriteLine(range("Lightning Damage: ", 7, 8));
        page.WriteLine(range("Cold Damage: ", 9, 10));
        page.WriteLine(range("Poison Damage: ", 11, 12));
        page.WriteLine(range("Added Damage: ", 15, 16));
        page.WriteLine(QStringLiteral("Enhanced Damage: ") + text(17) + QStringLiteral("%<BR>"));
        page.WriteTableStart(QStringLiteral("Zone Information"),
                             {QStringLiteral("Zone"), QStringLiteral("Qty"), QStringLiteral("Avg. XP"),
                              QStringLiteral("XP/HP"), QStringLiteral("Avg. Lvl"), QStringLiteral("Dmg Ratio"),
                              QStringLiteral("TH Ratio")});
        // The rows come from the grid rather than from a new search, while the settings above them
        // are read from the controls at the moment of printing.
        page.WriteRows(*flxZones, kColumns);
        page.WriteEnd();
        page.CloseAndOpen();
    });
}

/*
 * Shows what each matching monster is worth in experience to the character, as a coloured,
 * sortable grid. Form_Load fills the controls from TheCharacter(); option changes are stored there
 * at once, the tick boxes as bit masks in Form_Unload. Command1_Click goes to DoCompute, which
 * checks the input, and on to ComputeXPs, which joins one query with GetSQL, reads the rows and
 * hands them to AddMonster to filter, calculate and colour. The text boxes are the shared state:
 * the calculations read them through Number, and Text1_LostFocus keeps them in range and
 * consistent. The HTML listing and the detail window work from the filled grid.
 */
#include "analysis/frmExperience.h"

#include "analysis/BusyCommands.h"
#include "analysis/HtmlListing.h"
#include "analysis/ResultGrid.h"
#include "analysis/frmMonsterDetail.h"
#include "core/FormWidgets.h"
#include "core/Numeric.h"
#include "core/modVorkul2XP.h"
#include "mechanics/ExperienceFormulas.h"
#include "platform/DefaultButton.h"
#include "platform/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"
#include "records/clsCharacter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

using namespace modVorkul2XP;

namespace {

// buildControls gives this rule to the level boxes and the percent cutoff, and the next one to the
// three player counts. Both act on typing; the ranges are enforced separately in Text1_LostFocus.
const QString kLevelRule = QStringLiteral("20010099001");
const QString kPlayersRule = QStringLiteral("10010008001");

// Grid colours, red in the low byte.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kMagenta = 0xFF00FF;
// From the high byte down the order is blue, green, red, so 0xFFFF00 is full blue and green
// without red. Read as the usual RGB notation it would be yellow.
constexpr std::uint32_t kCyan = 0xFFFF00;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kRed = 0x0000FF;

// Full experience: from level 25 the monster may be up to five levels below
// the character and never above it; below 25, up to five levels either way.
bool FullExperience(std::int16_t characterLevel, std::int16_t monsterLevel)
{
    // Positive when the character is above the monster. Level 30 against 26 gives 4 and counts as
    // full; level 30 against 31 gives -1 and does not. Level 20 against 25 gives -5, which the
    // rule below level 25 still accepts.
    const std::int16_t d = vb::SubInt(characterLevel, monsterLevel);
    if (characterLevel >= 25)
        return d >= 0 && d <= 5;
    // -32768 has no positive counterpart in 16 bits, so it is raised as an overflow. The negation
    // below runs in int and would otherwise quietly answer false.
    if (d == INT16_MIN)
        throw VbError::Overflow();
    return (d < 0 ? -d : d) < 6;
}

// The share of the base experience a monster gives, as the sliding scale sees it.
std::int16_t ExperiencePercent(std::int16_t characterLevel, std::int16_t monsterLevel)
{
    // The scale is asked first, with the same signed difference as in FullExperience. Where it has
    // no value for the pair, the ratio of the levels decides: level 40 against a monster of level
    // 50 then comes to 80.
    const std::int16_t d = vb::SubInt(characterLevel, monsterLevel);
    if (const auto percent = SlidingScalePercent(characterLevel, d))
        return *percent;
    return vb::CInt(vb::Div(characterLevel, monsterLevel) * 100);
}

// Drops the last two characters of a list built as "a, b, ".
QString ListLine(QString line)
{
    // Relies on every entry ending in a comma and a space. With no entry at all, the two
    // characters come off the heading instead, so "Act(s): " turns into "Act(s)<BR>".
    line.chop(2);
    return line + QStringLiteral("<BR>");
}

// Like the other small builders here, returns a control without a parent. It gets its parent, and
// with it an owner that deletes it, when the layout it is put in belongs to a widget.
QLineEdit* NumberBox(const QString& name, const QString& text, const QString& tip)
{
    auto* box = new QLineEdit(text);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setToolTip(tip);
    box->setFixedWidth(34);
    return box;
}

QLabel* Caption(const QString& name, const QString& text, const QString& tip = QString())
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setToolTip(tip);
    return label;
}

QCheckBox* CheckBox(const QString& name, const QString& text, bool ticked, const QString& tip)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    box->setChecked(ticked);
    box->setToolTip(tip);
    return box;
}

// Qt makes radio buttons with the same parent exclude each other. The two game options and the
// three experience options therefore form separate sets because they end up in different group
// boxes.
QRadioButton* OptionButton(const QString& name, const QString& text, bool selected, const QString& tip)
{
    auto* option = new QRadioButton(text);
    option->setObjectName(name);
    option->setChecked(selected);
    option->setToolTip(tip);
    return option;
}

QLabel* Swatch(const QString& name, const QColor& colour, const QString& tip)
{
    auto* swatch = new QLabel;
    swatch->setObjectName(name);
    swatch->setToolTip(tip);
    swatch->setFixedSize(26, 16);
    swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A child widget lets its parent's background show through unless it fills its own, so without
    // this the palette colour set below would not appear.
    swatch->setAutoFillBackground(true);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour);
    swatch->setPalette(palette);
    return swatch;
}

} // namespace

frmExperience::frmExperience()
    : Form(QStringLiteral("frmExperience"), QStringLiteral("Experience"), 1300)
{
    // The window paints its own background, so that what the scan's yield
    // repaints stops here instead of going on through the frame behind it.
    setAutoFillBackground(true);
    buildControls();
}

frmExperience::~frmExperience()
{
    // The boxes outlive this object's own part while the base class tears them down.
    for (QLineEdit* box : Text1)
        if (box)
            box->removeEventFilter(this);
}

// Builds the controls, lays them out and only then connects the option handlers. The indexes are
// used throughout: Text1 holds the character's level at 0, the percent cutoff at 1, the players at
// 2, the party at 3, the members' levels at 4 to 10 and the party in the zone at 11. Option1 holds
// the games at 0 and 1 and the experience modes at 2 to 4.
void frmExperience::buildControls()
{
    // Character.
    auto* fraCharacter = forms::Group(this, QStringLiteral("fraCharacter"), QStringLiteral("Character:"));
    const QString levelTip = QStringLiteral("Enter your character's level here.");
    Label1[0] = Caption(QStringLiteral("Label1(0)"), QStringLiteral("Level:"), levelTip);
    Text1[0] = NumberBox(QStringLiteral("Text1(0)"), QStringLiteral("1"), levelTip);
    {
        auto* l = new QHBoxLayout(fraCharacter);
        l->addWidget(Label1[0]);
        l->addWidget(Text1[0]);
    }

    // Game.
    auto* fraGame = forms::Group(this, QStringLiteral("fraGame"), QStringLiteral("Game:"));
    Option1[0] = OptionButton(QStringLiteral("Option1(0)"), QStringLiteral("Vorkul 2: Classic"), true,
                              QStringLiteral("Click here if you are using Vorkul 2: Classic."));
    Option1[1] = OptionButton(QStringLiteral("Option1(1)"), QStringLiteral("Vorkul 2: EmF"), false,
                              QStringLiteral("Click here if you are using Vorkul 2: Emberfall."));
    {
        auto* l = new QVBoxLayout(fraGame);
        l->addWidget(Option1[0]);
        l->addWidget(Option1[1]);
    }

    // Commands with the picture button.
    auto* fraCommands = forms::Group(this, QStringLiteral("fraCommands"), QStringLiteral("Commands:"));
    const QString commandCaptions[3] = {QStringLiteral("&Compute"), QStringLiteral("&All Acts/Diff."),
                                        QStringLiteral("&Print Listing")};
    const QString commandTips[3] = {
        QStringLiteral("Click here to display the list of monsters."),
        QStringLiteral("Click here to view all standard monsters from all acts and difficulties who give full experience."),
        QStringLiteral("Click here to open an HTML monster listing in your default browser.")};
    Image1 = forms::MagnifierButton(this, QStringLiteral("Image1"),
                                    QStringLiteral("Select a monster and click here to view monster details."),
                                    [this] { Image1_Click(); });
    {
        auto* l = new QHBoxLayout(fraCommands);
        for (int i = 0; i < 3; ++i) {
            Command1[i] = new QPushButton(commandCaptions[i]);
            Command1[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
            Command1[i]->setToolTip(commandTips[i]);
            l->addWidget(Command1[i]);
            // The index is captured by value, since the loop variable is gone by the time a button
            // is clicked. Naming this form as the context ends the connection together with the
            // form.
            connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        }
        l->addSpacing(6);
        l->addWidget(Image1);
    }
    SetDefaultButton(this, Command1[0]);

    // Acts.
    auto* fraAct = forms::Group(this, QStringLiteral("fraAct"), QStringLiteral("Act:"));
    // Addresses of the members rather than their values, so that the loop can store each new box
    // in its own named member.
    QCheckBox** acts[5] = {&chkAct1, &chkAct2, &chkAct3, &chkAct4, &chkAct5};
    {
        auto* l = new QVBoxLayout(fraAct);
        for (int n = 1; n <= 5; ++n) {
            *acts[n - 1] = CheckBox(QStringLiteral("chkAct%1").arg(n), QStringLiteral("Act %1").arg(n), n == 1,
                                    QStringLiteral("Click here to view monster data from Act %1.").arg(n));
            l->addWidget(*acts[n - 1]);
        }
        l->addStretch();
    }
    // Matches Classic being the option selected above. Option1_Click opens and closes the box from
    // then on.
    chkAct5->setEnabled(false);

    // Difficulties.
    auto* fraDifficulty = forms::Group(this, QStringLiteral("fraDifficulty"), QStringLiteral("Difficulty:"));
    chkNormal = CheckBox(QStringLiteral("chkNormal"), QStringLiteral("Normal"), true,
                         QStringLiteral("Click here to view monster data from Normal mode."));
    chkNightmare = CheckBox(QStringLiteral("chkNightmare"), QStringLiteral("Nightmare"), false,
                            QStringLiteral("Click here to view monster data from Nightmare mode."));
    chkHell = CheckBox(QStringLiteral("chkHell"), QStringLiteral("Hell"), false,
                       QStringLiteral("Click here to view monster data from Hell mode."));
    {
        auto* l = new QVBoxLayout(fraDifficulty);
        l->addWidget(chkNormal);
        l->addWidget(chkNightmare);
        l->addWidget(chkHell);
        l->addStretch();
    }

    // Experience mode.
    auto* fraExperience = forms::Group(this, QStringLiteral("fraExperience"), QStringLiteral("Experience:"));
    Option1[2] = OptionButton(QStringLiteral("Option1(2)"), QStringLiteral("Full XP"), true,
                              QStringLiteral("Click here to see only monsters that give full experience."));
    Option1[3] = OptionButton(QStringLiteral("Option1(3)"), QStringLiteral("Percent XP"), false,
                              QStringLiteral("Click here to see monsters who give at least x% of their base XP."));
    Label1[1] = Caption(QStringLiteral("Label1(1)"), QStringLiteral(">="));
    Label1[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1[1] = NumberBox(QStringLiteral("Text1(1)"), QStringLiteral("85"),
                         QStringLiteral("Enter the percent experience cutoff here."));
    // Matches Full XP being selected above; the cutoff can be edited only in the percent mode,
    // which Option1_Click switches.
    Text1[1]->setEnabled(false);
    Label1[2] = Caption(QStringLiteral("Label1(2)"), QStringLiteral("%"));
    Option1[4] = OptionButton(QStringLiteral("Option1(4)"), QStringLiteral("All Monsters"), false,
                              QStringLiteral("Click here to view all monsters regardless of the percent experience given."));
    {
        auto* l = new QVBoxLayout(fraExperience);
        l->addWidget(Option1[2]);
        l->addWidget(Option1[3]);
        auto* cutoff = new QHBoxLayout;
        cutoff->addStretch();
        cutoff->addWidget(Label1[1]);
        cutoff->addWidget(Text1[1]);
        cutoff->addWidget(Label1[2]);
        l->addLayout(cutoff);
        l->addWidget(Option1[4]);
        l->addStretch();
    }

    // Monster types.
    auto* fraMonsters = forms::Group(this, QStringLiteral("fraMonsters"), QStringLiteral("Monsters:"));
    chkStandard = CheckBox(QStringLiteral("chkStandard"), QStringLiteral("Standard"), true,
                           QStringLiteral("Click here to view monster data from regular monsters."));
    chkChampion = CheckBox(QStringLiteral("chkChampion"), QStringLiteral("Champions"), false,
                           QStringLiteral("Click here to view monster data from champion monsters."));
    chkUnique = CheckBox(QStringLiteral("chkUnique"), QStringLiteral("Uniques"), false,
                         QStringLiteral("Click here to view monster data from unique monsters."));
    chkBoss = CheckBox(QStringLiteral("chkBoss"), QStringLiteral("Bosses"), false,
                       QStringLiteral("Click here to view monster data from boss and super-unique monsters."));
    chkMisc = CheckBox(QStringLiteral("chkMisc"), QStringLiteral("Misc"), false,
                       QStringLiteral("Click here to view monster data from traps and monster generators."));
    {
        auto* l = new QVBoxLayout(fraMonsters);
        for (QCheckBox* box : {chkStandard, chkChampion, chkUnique, chkBoss, chkMisc})
            l->addWidget(box);
        l->addStretch();
    }

    // Network game.
    auto* fraNetworkGame = forms::Group(this, QStringLiteral("fraNetworkGame"), QStringLiteral("Network Game:"));
    const QString playersTip = QStringLiteral("Enter the total number of players in the game here.");
    const QString partyTip = QStringLiteral("Enter the total number of players in your party here.");
    const QString zoneTip = QStringLiteral("Enter the total number of players in your area (e.g. Cinder Falls).");
    Label1[3] = Caption(QStringLiteral("Label1(3)"), QStringLiteral("Number of Players:"), playersTip);
    Text1[2] = NumberBox(QStringLiteral("Text1(2)"), QStringLiteral("1"), playersTip);
    Label1[4] = Caption(QStringLiteral("Label1(4)"), QStringLiteral("Players in Party:"), partyTip);
    Text1[3] = NumberBox(QStringLiteral("Text1(3)"), QStringLiteral("1"), partyTip);
    Label1[5] = Caption(QStringLiteral("Label1(5)"), QStringLiteral("Party in Zone:"), zoneTip);
    Text1[11] = NumberBox(QStringLiteral("Text1(11)"), QStringLiteral("1"), zoneTip);
    chkKillingBlow = CheckBox(QStringLiteral("chkKillingBlow"), QStringLiteral("Killing Blow"), false,
                              QStringLiteral("Click here if you want to include a 10% XP bonus for getting the killing blow."));
    {
        auto* l = new QGridLayout(fraNetworkGame);
        l->addWidget(Label1[3], 0, 0);
        l->addWidget(Text1[2], 0, 1);
        l->addWidget(Label1[4], 1, 0);
        l->addWidget(Text1[3], 1, 1);
        l->addWidget(Label1[5], 2, 0);
        l->addWidget(Text1[11], 2, 1);
        l->addWidget(chkKillingBlow, 3, 0, 1, 2);
        l->setRowStretch(4, 1);
    }

    // Party members' levels.
    auto* fraPartyLevel = forms::Group(this, QStringLiteral("fraPartyLevel"), QStringLiteral("Party Level:"));
    {
        auto* l = new QGridLayout(fraPartyLevel);
        // Member 1 uses Label1(6) and Text1(4), member 7 uses Label1(12) and Text1(10). The
        // offsets 5 and 3 differ because the labels and the boxes are numbered independently.
        for (int member = 1; member <= 7; ++member) {
            const QString tip = QStringLiteral("Enter the character level of party member %1.").arg(member);
            Label1[5 + member] =
                Caption(QStringLiteral("Label1(%1)").arg(5 + member), QStringLiteral("Plyr. %1:").arg(member), tip);
            Text1[3 + member] = NumberBox(QStringLiteral("Text1(%1)").arg(3 + member), QString(), tip);
            // Stays closed until UpdateParty finds a party large enough to include this member.
            Text1[3 + member]->setEnabled(false);
            l->addWidget(Label1[5 + member], member - 1, 0);
            l->addWidget(Text1[3 + member], member - 1, 1);
        }
        l->setRowStretch(7, 1);
    }

    // The result grid.
    flxMonsters = new FlexGrid(2, 8);
    flxMonsters->setObjectName(QStringLiteral("flxMonsters"));
    flxMonsters->setToolTip(QStringLiteral(
        "Double click a column to sort the data by that column.  Click a monster and press I to view monster details."));
    {
        // The designed column widths fit "100.0" and "Nightmare" only in a small face.
        QFont small = flxMonsters->font();
        // Only ever makes the face smaller: a default of 9 points becomes 7.5, while one of 7
        // points stays as it is.
        small.setPointSizeF(std::min<qreal>(small.pointSizeF(), 7.5));
        flxMonsters->setFont(small);
        // The sum is 7485 twips and repeats the eight widths listed in ResetGrid. A column widened
        // there has to be widened here as well, or the grid no longer fits its columns.
        ResultGrid::FitColumns(*flxMonsters, 2200 + 450 + 585 + 850 + 1050 + 900 + 550 + 900, 300);
    }
    connect(flxMonsters, &FlexGrid::DblClick, this, [this] { flxMonsters_DblClick(); });
    connect(flxMonsters, &FlexGrid::KeyPress, this, [this](int key) { flxMonsters_KeyPress(key); });

    // Count and average.
    const QString countTip = QStringLiteral("This is the total number of monsters listed in the chart above.");
    const QString averageTip =
        QStringLiteral("This is the average amount of experience gained from the monsters listed in the chart above.");
    Label1[13] = Caption(QStringLiteral("Label1(13)"), QStringLiteral("Monsters Listed:"), countTip);
    Label1[14] = Caption(QStringLiteral("Label1(14)"), QStringLiteral("0"), countTip);
    Label1[15] = Caption(QStringLiteral("Label1(15)"), QStringLiteral("Average XPs:"), averageTip);
    Label1[16] = Caption(QStringLiteral("Label1(16)"), QStringLiteral("0"), averageTip);
    // Wide enough for any count and average: a fixed size keeps a new value
    // from laying out the whole window again.
    const int valueWidth =
        std::max(60, Label1[16]->fontMetrics().horizontalAdvance(QStringLiteral("2147483647")) + 4);
    for (int i : {14, 16}) {
        Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label1[i]->setFixedSize(valueWidth, Label1[i]->sizeHint().height());
    }

    // Legend.
    auto* fraLegend = forms::Group(this, QStringLiteral("fraLegend"), QStringLiteral("Legend:"));
    // QColor takes red first, the reverse of the grid constants: kBlue is 0xFF0000 there and
    // QColor(0, 0, 255) here. The swatches explain the colours AddMonster picks, so a new row
    // colour needs its entry in this legend.
    Label1[17] = Swatch(QStringLiteral("Label1(17)"), QColor(255, 255, 255), QStringLiteral("Normal monster, full XP."));
    Label1[18] = Swatch(QStringLiteral("Label1(18)"), QColor(128, 255, 255), QStringLiteral("Champion monster, Full XP"));
    Label1[19] = Swatch(QStringLiteral("Label1(19)"), QColor(0, 0, 255), QStringLiteral("Unique monster, Full XP"));
    Label1[20] = Swatch(QStringLiteral("Label1(20)"), QColor(255, 0, 255), QStringLiteral("Boss monster, Full XP"));
    Label1[21] = Swatch(QStringLiteral("Label1(21)"), QColor(255, 0, 0), QStringLiteral("Any monster, Partial XP"));
    {
        auto* l = new QHBoxLayout(fraLegend);
        for (int i = 17; i <= 21; ++i)
            l->addWidget(Label1[i]);
    }

    // The three bands, the grid and the bottom line.
    auto* top = new QHBoxLayout;
    top->addWidget(fraCharacter);
    top->addWidget(fraGame);
    top->addStretch();
    top->addWidget(fraCommands);

    auto* middle = new QHBoxLayout;
    for (QGroupBox* g : {fraAct, fraDifficulty, fraExperience, fraMonsters, fraNetworkGame})
        middle->addWidget(g);

    auto* results = new QHBoxLayout;
    // Top alignment keeps the grid at its own height when the party group beside it is taller.
    results->addWidget(flxMonsters, 0, Qt::AlignTop);
    results->addWidget(fraPartyLevel);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label1[13]);
    bottom->addWidget(Label1[14]);
    bottom->addSpacing(24);
    bottom->addWidget(Label1[15]);
    bottom->addWidget(Label1[16]);
    bottom->addStretch();
    bottom->addWidget(fraLegend);

    auto* window = new QVBoxLayout(this);
    // The window follows the layout's size hint and cannot be resized by hand. A control that
    // changes its size hint would therefore change the size of the whole window.
    window->setSizeConstraint(QLayout::SetFixedSize);
    window->addLayout(top);
    window->addLayout(middle);
    window->addLayout(results);
    window->addLayout(bottom);

    // Input rules: the window uses the key filter and checks its boxes itself on leaving.
    for (int i = 0; i < 12; ++i) {
        // The boxes for players, party and party in zone, which hold counts up to 8. The remaining
        // nine hold levels or the percentage.
        const bool players = i == 2 || i == 3 || i == 11;
        InstallInputRule(Text1[i], players ? kPlayersRule : kLevelRule, /*lostFocusRule=*/false);
        // Brings the boxes' focus events to eventFilter below, which turns them into
        // Text1_LostFocus.
        Text1[i]->installEventFilter(this);
    }

    // The designed states are set; from here on a change of option runs its handler.
    for (int i = 0; i < 5; ++i)
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of option emits toggled twice, once from the button switched off and once
            // from the one switched on. Acting on the second alone runs Option1_Click once per
            // change. The signal also comes from setChecked, which SelectOption depends on.
            if (on)
                Option1_Click(i);
        });

    // Focus order: the controls as listed, then the grid.
    QList<QWidget*> order = {Text1[0], Option1[0], Option1[1], chkAct1, chkAct2, chkAct3, chkAct4, chkAct5,
                             chkNormal, chkNightmare, chkHell, Option1[2], Option1[3], Text1[1], Option1[4],
                             chkStandard, chkChampion, chkUnique, chkBoss, chkMisc, Text1[2], Text1[3], Text1[11],
                             chkKillingBlow};
    for (int i = 4; i <= 10; ++i)
        order.append(Text1[i]);
    order.append({Command1[0], Command1[1], Command1[2], flxMonsters});
    // Chains the controls pair by pair. Qt accepts a pair only within the same window, so this has
    // to come after the layouts have given the controls their parents.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Turns a box losing the focus into a call of Text1_LostFocus with its index. The event is not
// consumed here but passed on to the base class, so the box can still handle it.
bool frmExperience::eventFilter(QObject* watched, QEvent* event)
{
    // Outside the time the form counts as loaded, the boxes may lose the focus during setup or
    // closing. Checking them then would write values back to the character and rearrange the party
    // boxes.
    if (event->type() == QEvent::FocusOut && property("formLoaded").toBool()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a context menu takes the focus only for a while.
        // The user has not finished with the box, so a half typed value is left alone.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (int i = 0; i < 12; ++i)
                if (watched == Text1[i])
                    Text1_LostFocus(i);
        }
    }
    return Form::eventFilter(watched, event);
}

// Converts a box's text to a number and keeps the result in m_numbers beside the text it came
// from. Comparing the texts is what detects a change, so setText elsewhere needs no extra call to
// refresh the value.
std::int16_t frmExperience::Number(int textIndex) const
{
    // The scan reads the same boxes for every row; a text already read gives its value again.
    const QString text = Text1[textIndex]->text();
    ParsedNumber& parsed = m_numbers[textIndex];
    if (!parsed.valid || parsed.text != text) {
        // Dropped before the conversion and set again after it. If NullToInteger throws, the entry
        // stays invalid, and the next call converts the text again instead of returning the number
        // of an older one.
        parsed.valid = false;
        parsed.value = NullToInteger(text);
        parsed.text = text;
        parsed.valid = true;
    }
    return parsed.value;
}

bool frmExperience::Classic() const { return Option1[0]->isChecked(); }

// Selects an option and has Option1_Click run exactly once. setChecked on a button that is already
// on emits no signal, so the handler is called directly in that case; otherwise the toggled
// connection calls it. Form_Load needs this because the wanted option is often the one the window
// was built with.
void frmExperience::SelectOption(int index)
{
    if (Option1[index]->isChecked())
        Option1_Click(index);
    else
        Option1[index]->setChecked(true);
}

// ---------------------------------------------------------------- load and unload

void frmExperience::Form_Load()
{
    Trap(QStringLiteral("frmExperience.Form.Load"), [&] {
        PlaceAt(150, 150);
        // Set before the Update methods so that the level is in place for whatever reads the box
        // later, such as UpdateParty, which copies it to the members.
        Text1[0]->setText(vb::Str(TheCharacter().Level()));
        UpdateGame();
        UpdateActs();
        UpdateDifficulty();
        UpdateExperience();
        UpdateMonsters();
        // ResetGrid passes these on, so they must be filled first. Their order is the column order
        // of the cells in AddMonster; column 0 (name) and column 5 (difficulty) are also addressed
        // by number in the sort and in ShowMonsterDetail.
        m_headings = {QStringLiteral("Monster"), QStringLiteral("Act"),   QStringLiteral("Lvl"),
                      QStringLiteral("Base XP"), QStringLiteral("Adj. XP"), QStringLiteral("Diff."),
                      QStringLiteral("% XP"),    QStringLiteral("% TNL")};
        ResetGrid();
    });
}

// Saves just the three groups of tick boxes. The game, the experience mode and the cutoff have
// already been stored by Option1_Click and Text1_LostFocus when they changed.
void frmExperience::Form_Unload()
{
    Trap(QStringLiteral("frmExperience.Form.Unload"), [&] {
        clsCharacter& character = TheCharacter();
        const QCheckBox* acts[5] = {chkAct1, chkAct2, chkAct3, chkAct4, chkAct5};
        // The first box stands for bit 1, the next for 2, then 4 and so on. Acts 1 and 3 ticked
        // give 1 + 4 = 5. ApplyMask reads the bits back in the same order, so the order of the
        // boxes has to agree between saving and loading.
        std::int16_t mask = 0;
        for (int n = 0; n < 5; ++n)
            if (acts[n]->isChecked())
                mask = vb::AddInt(mask, 1 << n);
        character.SetXPActs(mask);

        // One variable serves all three groups, so it has to be cleared before the next one is
        // added up.
        mask = 0;
        const QCheckBox* difficulties[3] = {chkNormal, chkNightmare, chkHell};
        for (int n = 0; n < 3; ++n)
            if (difficulties[n]->isChecked())
                mask = vb::AddInt(mask, 1 << n);
        character.SetXPDifficulty(mask);

        mask = 0;
        const QCheckBox* types[5] = {chkStandard, chkChampion, chkUnique, chkBoss, chkMisc};
        for (int n = 0; n < 5; ++n)
            if (types[n]->isChecked())
                mask = vb::AddInt(mask, 1 << n);
        character.SetXPMonsters(mask);
    });
}

// Goes through SelectOption rather than ticking the button, so that Act 5 and Killing Blow are
// also opened or closed to suit the game. An ID other than 0 or 1 leaves the window as it was
// built.
void frmExperience::UpdateGame()
{
    Trap(QStringLiteral("frmExperience.UpdateGame"), [&] {
        switch (TheCharacter().GameID()) {
        case 0:
            SelectOption(0);
            break;
        case 1:
            SelectOption(1);
            break;
        default:
            break;
        }
    });
}

namespace {
// Unticks the group, then ticks the boxes whose bits a mask within range sets.
void ApplyMask(std::initializer_list<QCheckBox*> boxes, std::int16_t mask, std::int16_t maximum)
{
    for (QCheckBox* box : boxes)
        box->setChecked(false);
    // Zero and anything beyond the group's range count as no selection: with a maximum of 31, a
    // mask of 32 ticks nothing, although its low bits are simply clear, and 33 ticks nothing
    // either, although bit 1 is set.
    if (mask < 1 || mask > maximum)
        return;
    // Walks the boxes and the bits together. Mask 5 on the acts matches bit 1 for Act 1, misses
    // bit 2 for Act 2 and matches bit 4 for Act 3.
    int bit = 1;
    for (QCheckBox* box : boxes) {
        if (mask & bit)
            box->setChecked(true);
        bit <<= 1;
    }
}
} // namespace

void frmExperience::UpdateActs()
{
    // The maximum is the sum of all bits in the group: 1 + 2 + 4 + 8 + 16 = 31 for five boxes, and
    // 7 for the three difficulties. A further box needs a larger maximum, or masks containing its
    // bit are refused.
    Trap(QStringLiteral("frmExperience.UpdateActs"),
         [&] { ApplyMask({chkAct1, chkAct2, chkAct3, chkAct4, chkAct5}, TheCharacter().XPActs(), 31); });
}

void frmExperience::UpdateDifficulty()
{
    Trap(QStringLiteral("frmExperience.UpdateDifficulty"),
         [&] { ApplyMask({chkNormal, chkNightmare, chkHell}, TheCharacter().XPDifficulty(), 7); });
}

void frmExperience::UpdateMonsters()
{
    Trap(QStringLiteral("frmExperience.UpdateMonsters"), [&] {
        ApplyMask({chkStandard, chkChampion, chkUnique, chkBoss, chkMisc}, TheCharacter().XPMonsters(), 31);
    });
}

void frmExperience::UpdateExperience()
{
    Trap(QStringLiteral("frmExperience.UpdateExperience"), [&] {
        Text1[1]->setText(vb::Str(TheCharacter().XPExperiencePercent()));
        // The stored modes 1 to 3 correspond to Option1 indexes 2 to 4. Option1_Click holds the
        // reverse mapping, and the two must change together. Any other value keeps the mode
        // already selected.
        switch (TheCharacter().XPExperience()) {
        case 1:
            SelectOption(2);
            break;
        case 2:
            SelectOption(3);
            break;
        case 3:
            SelectOption(4);
            break;
        default:
            break;
        }
    });
}

// ---------------------------------------------------------------- event handlers

void frmExperience::Option1_Click(int index)
{
    Trap(QStringLiteral("frmExperience.Option1.Click"), [&] {
        switch (index) {
        case 0:
        case 1:
            // Both game options share this branch and ask the button itself which game is on, so
            // the index does not matter here.
            if (Option1[0]->isChecked()) {
                // Unticked as well as disabled, because a disabled box keeps its tick and
                // Form_Unload would go on saving it as part of the mask.
                chkAct5->setChecked(false);
                chkAct5->setEnabled(false);
                chkKillingBlow->setEnabled(true);
                TheCharacter().SetGameID(0);
            } else {
                chkAct5->setEnabled(true);
                // The same applies to the killing blow: it has to lose its tick when the second
                // game closes the box.
                chkKillingBlow->setChecked(false);
                chkKillingBlow->setEnabled(false);
                TheCharacter().SetGameID(1);
            }
            break;
        case 2:
            // Closing the box leaves its text in place, so the cutoff is still there when the
            // percent mode is chosen again.
            Text1[1]->setEnabled(false);
            TheCharacter().SetXPExperience(1);
            break;
        case 3:
            Text1[1]->setEnabled(true);
            TheCharacter().SetXPExperience(2);
            break;
        case 4:
            Text1[1]->setEnabled(false);
            TheCharacter().SetXPExperience(3);
            break;
        default:
            break;
        }
    });
}

void frmExperience::Command1_Click(int index)
{
    Trap(QStringLiteral("frmExperience.Command1.Click"), [&] {
        // The scan yields once; the window may be gone when it returns.
        const BusyCommands busy(Command1);
        WaitCursor wait;
        switch (index) {
        case 0:
            DoCompute();
            break;
        case 1:
            // A preset laid over the user's own choices and not undone after the scan. These ticks
            // are therefore what Form_Unload saves, and SelectOption(2) stores the Full XP mode
            // straight away.
            chkAct1->setChecked(true);
            chkAct2->setChecked(true);
            chkAct3->setChecked(true);
            chkAct4->setChecked(true);
            // Follows the game, since Act 5 is closed to Classic.
            chkAct5->setChecked(Option1[1]->isChecked());
            chkNormal->setChecked(true);
            chkNightmare->setChecked(true);
            chkHell->setChecked(true);
            SelectOption(2);
            chkStandard->setChecked(true);
            chkChampion->setChecked(false);
            chkUnique->setChecked(false);
            chkBoss->setChecked(false);
            chkMisc->setChecked(false);
            DoCompute();
            break;
        case 2:
            PrintListing();
            break;
        default:
            break;
        }
    });
}

// Brings a box back into range when the user leaves it, then adjusts the boxes that depend on it.
// The corrections use setText, which moves no focus, so one correction does not set off another
// call for the box it changes.
void frmExperience::Text1_LostFocus(int index)
{
    Trap(QStringLiteral("frmExperience.Text1.LostFocus"), [&] {
        QLineEdit* box = Text1[index];
        std::int16_t minimum = 1;
        std::int16_t maximum = 8;
        QString reset = QStringLiteral("1");
        // The ranges are 1 to 99 for the character and the members, 1 to 100 for the cutoff and 1
        // to 8 for the three player counts.
        if (index == 0 || (index >= 4 && index <= 10))
            maximum = 99;
        // A member's level that is out of range falls back to the character's level, the value
        // UpdateParty also starts it with.
        if (index >= 4 && index <= 10)
            reset = Text1[0]->text();
        if (index == 1) {
            maximum = 100;
            reset = QStringLiteral("85");
        }
        std::int16_t v = NullToInteger(box->text());
        if (v < minimum || v > maximum) {
            box->setText(reset);
            // The comparisons below work on v, so it has to follow the corrected text.
            v = NullToInteger(reset);
        }
        const bool expansion = !Classic();
        switch (index) {
        case 1:
            // Number reads the box again and so stores the corrected percentage.
            TheCharacter().SetXPExperiencePercent(Number(1));
            break;
        case 2:
            // The three counts are kept nested: zone within party within players. Cutting the
            // players from 8 to 3 with a party of 5 brings the party down to 3 too. The zone count
            // is lowered in the second game only, where DoPlayersInParty uses it.
            if (v < Number(3))
                Text1[3]->setText(vb::Str(v));
            if (expansion && v < Number(11))
                Text1[11]->setText(vb::Str(v));
            UpdateParty();
            break;
        case 3:
            // Works outwards and inwards: a party of 6 in a game of 4 raises the players to 6,
            // while a party reduced to 2 pulls a larger zone count down with it.
            if (v > Number(2))
                Text1[2]->setText(vb::Str(v));
            if (expansion && v < Number(11))
                Text1[11]->setText(vb::Str(v));
            UpdateParty();
            break;
        case 11:
            // The zone is the innermost count, so a larger value pushes up both of the others.
            // Five in the zone with a party of 2 in a game of 3 makes all three 5.
            if (v > Number(2))
                Text1[2]->setText(vb::Str(v));
            if (v > Number(3))
                Text1[3]->setText(vb::Str(v));
            UpdateParty();
            break;
        default:
            break;
        }
    });
}

// Opens as many member boxes as the party needs and clears the rest. It runs whenever one of the
// three player counts is left and fills the open boxes afresh, so levels typed for the members
// before that are replaced by the character's level.
void frmExperience::UpdateParty()
{
    Trap(QStringLiteral("frmExperience.UpdateParty"), [&] {
        const std::int16_t party = Number(3);
        if (party >= 2) {
            // Members 1 to party - 1 take the character's level; the rest stand empty.
            const int lastMember = std::min(party + 2, 10);
            // A party of 4 gives a last index of 6, which opens boxes 4, 5 and 6 for the three
            // members besides the character. The limit of 10 keeps a larger count from running on
            // into box 11, the zone count.
            for (int i = 4; i <= lastMember; ++i) {
                Text1[i]->setText(Text1[0]->text());
                Text1[i]->setEnabled(true);
            }
            // Emptied and not just closed, because DoPlayersInParty adds up all seven boxes
            // whether they are open or not. A level left behind would make the character's share
            // too small.
            for (int i = lastMember + 1; i <= 10; ++i) {
                Text1[i]->clear();
                Text1[i]->setEnabled(false);
            }
            if (Classic()) {
                chkKillingBlow->setEnabled(true);
            } else {
                chkKillingBlow->setChecked(false);
                chkKillingBlow->setEnabled(false);
            }
        } else {
            for (int i = 4; i <= 10; ++i) {
                Text1[i]->clear();
                Text1[i]->setEnabled(false);
            }
            // Without a party there is no share to add the bonus to: DoPlayersInParty returns
            // before it looks at this box.
            chkKillingBlow->setChecked(false);
            if (!Classic())
                chkKillingBlow->setEnabled(false);
        }
    });
}

void frmExperience::ResetGrid()
{
    Trap(QStringLiteral("frmExperience.ResetGrid"), [&] {
        // In twips and in heading order. buildControls adds up the same figures to size the grid.
        static constexpr int widths[8] = {2200, 450, 585, 850, 1050, 900, 550, 900};
        flxMonsters->SetRedraw(false);
        // Turns drawing back on however the block is left, including by an exception. The grid
        // would otherwise stay frozen on the screen.
        const auto redraw = qScopeGuard([grid = flxMonsters] { grid->SetRedraw(true); });
        ResultGrid::Reset(*flxMonsters, widths, m_headings);
    });
}

void frmExperience::flxMonsters_DblClick()
{
    Trap(QStringLiteral("frmExperience.flxMonsters.DblClick"), [&] {
        // Names and difficulties are compared as text, the other six columns as numbers. The
        // column that counts is the grid's current one.
        ResultGrid::SortByColumn(*flxMonsters, {0, 5});
    });
}

void frmExperience::flxMonsters_KeyPress(int keyAscii)
{
    Trap(QStringLiteral("frmExperience.flxMonsters.KeyPress"), [&] {
        if (keyAscii == 'I' || keyAscii == 'i')
            ShowMonsterDetail();
    });
}

void frmExperience::Image1_Click() { ShowMonsterDetail(); }

void frmExperience::ShowMonsterDetail()
{
    Trap(QStringLiteral("frmExperience.ShowMonsterDetail"), [&] {
        const auto name = ResultGrid::SelectedName(*flxMonsters);
        // No name comes back while the heading row is current, and an empty one from the blank row
        // that ResetGrid leaves.
        if (!name || name->isEmpty())
            return;
        // SelectedName has just made column 0 current, so the move to the difficulty column has to
        // come after it.
        flxMonsters->SetCol(5);
        const QString difficulty = flxMonsters->Text();
        // Normal is the value left when neither comparison matches. The words compared are the
        // literals GetSQL puts into its Difficulty column, so they must be spelled alike in both
        // places.
        std::int16_t code = 0;
        if (difficulty == QLatin1String("Nightmare"))
            code = 1;
        else if (difficulty == QLatin1String("Hell"))
            code = 2;
        ::DisplayMonsterDetail(*name, code);
    });
}

// ---------------------------------------------------------------- the scan

void frmExperience::DoCompute()
{
    Trap(QStringLiteral("frmExperience.DoCompute"), [&] {
        const std::int16_t level = Number(0);
        // The box's own check runs when the focus leaves it, but a command can also be reached
        // without that, for example by the default button. The level is therefore tested again
        // here, and a bad one stops the scan.
        if (level < 1 || level > 99) {
            MsgBox(QStringLiteral("Level out of range."));
            Text1[0]->setText(QStringLiteral("1"));
            if (Text1[0]->isEnabled())
                Text1[0]->setFocus();
            return;
        }
        const std::int16_t cutoff = Number(1);
        // Unlike a bad level, a bad cutoff is put right without a message and the scan continues.
        // DoShowMonster picks up the 85 through Number, which notices the new text.
        if (cutoff < 1 || cutoff > 100)
            Text1[1]->setText(QStringLiteral("85"));

        // Each test on its own: the last one that fails is the one reported.
        int error = 0;
        if (!chkAct1->isChecked() && !chkAct2->isChecked() && !chkAct3->isChecked() && !chkAct4->isChecked()
            && !chkAct5->isChecked())
            error = 1;
        if (!chkNormal->isChecked() && !chkNightmare->isChecked() && !chkHell->isChecked())
            error = 2;
        if (!chkStandard->isChecked() && !chkChampion->isChecked() && !chkUnique->isChecked()
            && !chkBoss->isChecked() && !chkMisc->isChecked())
            error = 3;

        QWidget* offending = nullptr;
        switch (error) {
        case 1:
            MsgBox(QStringLiteral("You must choose at least one Act to scan."));
            offending = chkAct1;
            break;
        case 2:
            MsgBox(QStringLiteral("You must choose at least one Difficulty level to scan."));
            offending = chkNormal;
            break;
        case 3:
            MsgBox(QStringLiteral("You must choose at least one Monster type to scan."));
            offending = chkStandard;
            break;
        default:
            ComputeXPs();
            return;
        }
        // Reached only after one of the three messages, since the scan itself returns from inside
        // the switch. The focus goes to the first box of the group at fault.
        if (offending->isEnabled())
            offending->setFocus();
    });
}

// Runs in fixed stages: clear the old result, yield once, build and open the query, read all rows,
// add them, then sort and show the totals. The yield comes before any record is open or drawing is
// switched off, so closing the window at that point leaves nothing half done.
void frmExperience::ComputeXPs()
{
    // Each row reports its own errors and the scan goes on: one box per error.
    const ScanErrorScope scan;
    Trap(QStringLiteral("frmExperience.ComputeXPs"), [&] {
        auto rs = std::make_unique<Recordset>();
        // Declared after rs and so run before rs is destroyed, on every way out of the block, the
        // early returns included.
        const auto release = qScopeGuard([&rs] { MakeNothing(rs, true); });

        // The old totals and rows go before the yield, so that the window can repaint empty while
        // the query is still to come.
        Label1[14]->setText(QStringLiteral("0"));
        Label1[16]->setText(QStringLiteral("0"));
        ResetGrid();

        // The one yield: the window, or the whole program, may close meanwhile.
        QPointer<frmExperience> self(this);
        QCoreApplication::processEvents();
        // Two cases: the pointer is null if the form has been deleted, and the property is false
        // if it has been unloaded but still exists. No member may be touched between the yield and
        // this test.
        if (!self || !self->property("formLoaded").toBool())
            return;
        if (!gConnection || gConnection->State() != adState::Open)
            return;

        QString sql;
        const QCheckBox* difficulties[3] = {chkNormal, chkNightmare, chkHell};
        const QCheckBox* acts[5] = {chkAct1, chkAct2, chkAct3, chkAct4, chkAct5};
        // Each ticked pair of difficulty and act adds one SELECT. Two difficulties with three acts
        // make six, joined by GetSQL into a single statement.
        for (std::int16_t difficulty = 1; difficulty <= 3; ++difficulty) {
            if (!difficulties[difficulty - 1]->isChecked())
                continue;
            for (std::int16_t act = 1; act <= 5; ++act) {
                if (!acts[act - 1]->isChecked())
                    continue;
                // The tick alone is not enough: UpdateActs can restore it from a saved mask after
                // Classic has closed the box.
                if (act == 5 && !Option1[1]->isChecked())
                    continue;
                sql = GetSQL(sql, difficulty, act);
            }
        }
        // The sort order applies to the whole union, so it is added once after the last SELECT and
        // not inside GetSQL.
        sql += QStringLiteral(" ORDER BY XP DESC;");
        m_lastStatement = sql;

        rs->Open(sql, *gConnection, CursorType::ForwardOnly, LockType::ReadOnly, adCmdText);
        // Nothing is shown before the scan ends, so the grid skips its view work meanwhile.
        flxMonsters->SetRedraw(false);
        // Created after the other guard and so run first: the grid draws again before the
        // recordset is released.
        const auto redraw = qScopeGuard([grid = flxMonsters] { grid->SetRedraw(true); });
        // Every row is read before the first is added: reading and adding
        // each run in one stretch and keep their own code in the processor's
        // caches, which interleaved they keep pushing out. A row that cannot
        // be read still ends the run after the rows before it are added.
        struct Row {
            QString name;
            std::int16_t level;
            std::int32_t xp;
            std::int16_t act;
            std::int16_t special;
            QString difficulty;
        };
        std::vector<Row> rows;
        std::exception_ptr unread;
        try {
            while (!rs->Eof()) {
                Row row;
                row.name = NullToString(rs->Fields(QStringLiteral("Name")));
                row.level = NullToInteger(rs->Fields(QStringLiteral("Level")));
                row.xp = NullToLong(rs->Fields(QStringLiteral("XP")));
                row.act = NullToInteger(rs->Fields(QStringLiteral("Act")));
                row.special = NullToInteger(rs->Fields(QStringLiteral("Special")));
                row.difficulty = NullToString(rs->Fields(QStringLiteral("Difficulty")));
                // Stored only after all six fields have been read, so a row that fails halfway is
                // left out completely.
                rows.push_back(std::move(row));
                rs->MoveNext();
            }
        } catch (...) {
            unread = std::current_exception();
        }
        std::int16_t count = 0;
        std::int32_t total = 0;
        for (const Row& row : rows) {
            const std::int32_t adj = AddMonster(row.name, row.act, row.level, row.xp, row.difficulty, row.special);
            // AddMonster returns 0 for a row that the filter rejects. The count and the total use
            // the same test, so the average divides by exactly the rows that were added up.
            if (adj > 0) {
                total = vb::AddLng(total, adj);
                count = vb::AddInt(count, 1);
            }
        }
        // Raised again only now, with the rows read before the failure already in the grid. The
        // sort and the totals below are skipped in that case, and both labels keep the 0 set at
        // the start.
        if (unread)
            std::rethrow_exception(unread);

        // The sort works on the current column, and AddMonster leaves the grid on another one.
        // Column 4 is the adjusted experience, so the most rewarding monsters come first.
        flxMonsters->SetCol(4);
        flxMonsters->SetSort(flex::SortNumericDescending);

        Label1[14]->setText(vb::Str(count));
        // The test keeps an empty result from dividing by zero. The average is shown as a whole
        // number: a total of 1000 from 3 monsters reads 333.
        Label1[16]->setText(count < 1 ? QStringLiteral("0") : vb::Format(vb::Div(total, count), QStringLiteral("0")));
    });
}

// Returns the statement so far with one more SELECT for the given difficulty and act. The result
// is assigned at the very end, so a block that breaks off leaves it empty rather than holding half
// a statement.
QString frmExperience::GetSQL(const QString& statement, std::int16_t difficulty, std::int16_t act)
{
    QString result;
    Trap(QStringLiteral("frmExperience.GetSQL"), [&] {
        QString part = statement;
        // The first call gets an empty statement and starts without the keyword. UNION also merges
        // rows that agree in every selected column, so exact duplicates in a table are listed
        // once.
        if (!statement.isEmpty())
            part += QStringLiteral(" UNION ");
        switch (difficulty) {
        case 1:
            // The difficulty is not read from the table but added as a constant column. It keeps
            // equal monsters of different difficulties apart in the union and ends up in column 5
            // of the grid.
            part += QStringLiteral("SELECT tblNormal.Name, tblNormal.Level, tblNormal.XP, tblNormal.Act, "
                                   "tblNormal.Special, 'Normal' AS Difficulty FROM tblNormal");
            break;
        case 2:
            part += QStringLiteral("SELECT tblNightmare.Name, tblNightmare.Level, tblNightmare.XP, tblNightmare.Act, "
                                   "tblNightmare.Special, 'Nightmare' AS Difficulty FROM tblNightmare");
            break;
        case 3:
            part += QStringLiteral("SELECT tblHell.Name, tblHell.Level, tblHell.XP, tblHell.Act, "
                                   "tblHell.Special, 'Hell' AS Difficulty FROM tblHell");
            break;
        default:
            break;
        }
        // Opens a bracket that the type conditions below close. For act 2 with standard and unique
        // monsters the clause ends up as (Act = 2) AND ((Special = 0) OR (Special = 5) OR (Special
        // = 3)).
        if (act >= 1 && act <= 5)
            part += QStringLiteral(" WHERE (Act = %1) AND (").arg(act);

        // Standard first, then bosses, champions, uniques and misc, whatever the boxes' order on screen.
        QString types;
        // Takes two spellings of the same condition, the second beginning with OR, and picks the
        // one that suits what is already there. Standard comes first and so never needs its second
        // form.
        const auto add = [&types](const QString& first, const QString& later) {
            types += types.isEmpty() ? first : later;
        };
        if (chkStandard->isChecked())
            add(QStringLiteral("(Special = 0) OR (Special = 5)"), QString());
        if (chkBoss->isChecked())
            add(QStringLiteral("(Special = 1)"), QStringLiteral(" OR (Special = 1)"));
        if (chkChampion->isChecked())
            add(QStringLiteral("(Special = 2)"), QStringLiteral(" OR (Special = 2)"));
        if (chkUnique->isChecked())
            add(QStringLiteral("(Special = 3)"), QStringLiteral(" OR (Special = 3)"));
        if (chkMisc->isChecked())
            add(QStringLiteral(" (Special = 4)"), QStringLiteral(" OR (Special = 4)"));
        // With no type ticked, a condition that is true for every row fills the bracket, which
        // keeps the statement valid.
        part += types.isEmpty() ? QStringLiteral("1=1)") : types + QStringLiteral(")");
        result = part;
    });
    return result;
}

// Works out one monster's experience and, if the chosen mode lets it through, writes it as a new
// grid row. Returns the adjusted experience, or 0 when no row was written.
std::int32_t frmExperience::AddMonster(const QString& name, std::int16_t act, std::int16_t level, std::int32_t xp,
                                       const QString& difficulty, std::int16_t special)
{
    std::int32_t result = 0;
    Trap(QStringLiteral("frmExperience.AddMonster"), [&] {
        // Two separate questions: keep decides whether the row appears at all, full decides its
        // colour. In the All Monsters mode a row can be kept without giving full experience.
        const bool keep = DoShowMonster(level);
        const bool full = DoFullExperience(level);
        // Each step takes the result of the one before: the number of players, then the
        // character's share in the party, then the level difference, then the penalty for high
        // levels. The party share is rounded to a whole number on the way, so changing the order
        // can change the result.
        std::int32_t adj = DoNumberOfPlayers(Number(2), xp, Option1[0]->isChecked());
        adj = DoPlayersInParty(adj);
        adj = DoSlidingScale(Number(0), level, adj);
        adj = DoHighLevelPenalty(Number(0), adj);
        if (!keep)
            return;

        // Column 0 has to be current, because the text tested below is the name in the last row.
        // After ResetGrid that row is blank and takes the first monster; once it holds a name, a
        // row is added for the next one.
        flxMonsters->SetCol(0);
        flxMonsters->SetRow(flxMonsters->Rows() - 1);
        if (!NullToString(flxMonsters->Text()).isEmpty()) {
            flxMonsters->SetRows(flxMonsters->Rows() + 1);
            flxMonsters->SetRow(flxMonsters->Rows() - 1);
        }

        const std::int32_t toNext = ToNextLevel(Number(0));
        // In the order of m_headings. With 200 base and 150 adjusted experience the % XP cell
        // shows 75.0; if the next level takes 5000, % TNL shows 3.000. The tests for a positive
        // divisor keep both divisions from failing on zero.
        const QString cells[8] = {
            name,
            vb::Str(act),
            vb::Str(level),
            vb::Str(xp),
            vb::Str(adj),
            difficulty,
            xp > 0 ? vb::Format(vb::Div(adj, xp) * 100, QStringLiteral("###.0")) : QStringLiteral("100.0"),
            toNext > 0 ? vb::Format(vb::Div(adj, toNext) * 100, QStringLiteral("#0.000")) : QStringLiteral("0.000"),
        };
        // Partial experience is the starting assumption and looks the same for all monster types.
        // Only a monster that gives full experience gets the colour of its type.
        std::uint32_t back = kRed;
        std::uint32_t fore = kWhite;
        if (full) {
            fore = kBlack;
            switch (special) {
            case 1:
                back = kMagenta;
                break;
            case 2:
                back = kCyan;
                break;
            case 3:
                // Blue is the one type colour too dark for the black text chosen above, so it goes
                // back to white.
                back = kBlue;
                fore = kWhite;
                break;
            default:
                back = kWhite;
                break;
            }
        }
        flxMonsters->WriteRow(flxMonsters->Row(), cells, back, fore);
        // Set after the row has been written, so that a row which fails before this point adds
        // nothing to the count and the total.
        result = adj;
    });
    return result;
}

// Splits the experience by level within the party, then applies the bonus of the selected game.
// Alone, the character keeps everything.
std::int32_t frmExperience::DoPlayersInParty(std::int32_t xp)
{
    std::int32_t result = 0;
    Trap(QStringLiteral("frmExperience.DoPlayersInParty"), [&] {
        const std::int16_t level = Number(0);
        const std::int16_t party = Number(3);
        if (party < 2) {
            result = xp;
            return;
        }
        // Starts with the character's own level and adds all seven member boxes. UpdateParty
        // empties the unused ones for this sum.
        std::int16_t levels = level;
        for (int i = 4; i <= 10; ++i)
            levels = vb::AddInt(levels, Number(i));
        // The share is the character's part of all levels. At level 30 with members of 30 and 40,
        // 1000 experience gives 30 * 1000 / 100 = 300.
        std::int32_t share = vb::CLng(vb::Div(vb::MulLng(level, xp), levels));
        // Only one of the two bonuses can apply, as the game options exclude each other. A killing
        // blow in Classic turns 300 into 330.
        if (Option1[0]->isChecked() && chkKillingBlow->isChecked())
            share = vb::CLng(share * 1.1);
        if (Option1[1]->isChecked()) {
            const std::int16_t inZone = Number(11);
            // Each party member in the zone beyond the first adds 35 percent. Three in the zone
            // give 2 * 0.35 + 1 = 1.7, so 300 becomes 510; one in the zone leaves the share
            // unchanged.
            share = vb::CLng((vb::SubInt(inZone, 1) * 0.35 + 1.0) * share);
        }
        result = share;
    });
    return result;
}

// Used by AddMonster for the colour alone. It applies the same rule as the Full XP mode in
// DoShowMonster, so no row is red in a list made in that mode.
bool frmExperience::DoFullExperience(std::int16_t level)
{
    bool result = false;
    Trap(QStringLiteral("frmExperience.DoFullExperience"), [&] { result = FullExperience(Number(0), level); });
    return result;
}

// Applies the selected experience mode to a monster's level. The percentage depends on the two
// levels alone; players, party and bonuses do not affect which monsters are listed. A monster
// exactly at the cutoff is kept.
bool frmExperience::DoShowMonster(std::int16_t level)
{
    bool result = false;
    Trap(QStringLiteral("frmExperience.DoShowMonster"), [&] {
        if (Option1[2]->isChecked())
            result = FullExperience(Number(0), level);
        else if (Option1[3]->isChecked())
            result = ExperiencePercent(Number(0), level) >= Number(1);
        else
            result = Option1[4]->isChecked();
    });
    return result;
}

// ---------------------------------------------------------------- the listing

void frmExperience::PrintListing()
{
    // Writes the result as an HTML page: first the settings, read from the controls, then the
    // grid's rows in their present order. Without a result no page is made.
    Trap(QStringLiteral("frmExperience.PrintListing"), [&] {
        if (!HtmlListing::HasResult(*flxMonsters))
            return;
        // The boxes hold typed text, which is escaped so that characters with a meaning in HTML do
        // not end up as markup.
        const auto text = [this](int i) { return HtmlListing::Escape(Text1[i]->text()); };
        // Joins the entries of the ticked boxes behind a heading; acts 1 and 3 give "Act(s): 1,
        // 3<BR>". A new entry needs the closing comma and space like the others, because ListLine
        // cuts off the last two characters.
        const auto list = [](const QString& start, std::initializer_list<std::pair<const QCheckBox*, const char*>> items) {
            QString line = start;
            for (const auto& [box, entry] : items)
                if (box->isChecked())
                    line += QLatin1String(entry);
            return ListLine(line);
        };

        HtmlListing page;
        page.WriteHead();
        page.WriteLine(QStringLiteral("Level: ") + text(0) + QStringLiteral("<BR>"));
        page.WriteLine(Option1[0]->isChecked() ? QStringLiteral("Game: Vorkul 2: Classic<BR>")
                                               : QStringLiteral("Game: Vorkul 2: Emberfall<BR>"));
        page.WriteLine(list(QStringLiteral("Act(s): "),
                            {{chkAct1, "1, "}, {chkAct2, "2, "}, {chkAct3, "3, "}, {chkAct4, "4, "}, {chkAct5, "5, "}}));
        page.WriteLine(list(QStringLiteral("Difficulty: "),
                            {{chkNormal, "Normal, "}, {chkNightmare, "Nightmare, "}, {chkHell, "Hell, "}}));
        if (Option1[2]->isChecked())
            page.WriteLine(QStringLiteral("Experience: Full XP<BR>"));
        else if (Option1[3]->isChecked())
            page.WriteLine(QStringLiteral("Experience: ") + text(1) + QStringLiteral(" Percent XP<BR>"));
        else if (Option1[4]->isChecked())
            page.WriteLine(QStringLiteral("Experience: All Monsters<BR>"));
        page.WriteLine(list(QStringLiteral("Monster Types: "), {{chkStandard, "Standard, "},
                                                                {chkChampion, "Champions, "},
                                                                {chkUnique, "Uniques, "},
                                                                {chkBoss, "Bosses, "},
                                                                {chkMisc, "Misc., "}}));
        page.WriteLine(QStringLiteral("Number of Players: ") + text(2) + QStringLiteral("<BR>"));
        page.WriteLine(QStringLiteral("Players in Party: ") + text(3) + QStringLiteral("<BR>"));
        page.WriteLine(QStringLiteral("Party in Zone: ") + text(11) + QStringLiteral("<BR>"));
        // Eight headings in the order of the grid's columns, matching the 8 passed to WriteRows.
        // They are written out here instead of taken from m_headings because the page has room for
        // longer words.
        page.WriteTableStart(QStringLiteral("Monster Information"),
                             {QStringLiteral("Monster"), QStringLiteral("Act"), QStringLiteral("Level"),
                              QStringLiteral("Base XP"), QStringLiteral("Adj. XP"), QStringLiteral("Difficulty"),
                              QStringLiteral("% XP"), QStringLiteral("% TNL")});
        page.WriteRows(*flxMonsters, 8);
        page.WriteEnd();
        // Comes last, after the table and the page have been ended, so that the browser gets the
        // complete listing.
        page.CloseAndOpen();
    });
}

/*
 * Fills a one-column grid with the names of a zone's monsters and opens the selected one in the
 * Monster Detail window. A caller enters through the free ShowZoneDetail, which passes the
 * difficulty on as text; the method turns it back into a number and keeps it in m_difficulty,
 * where Image1_Click finds it later. Form_Load sets m_heading, which is empty until then and which
 * ResetGrid hands to the grid.
 */
#include "analysis/frmZoneDetail.h"

#include "analysis/ResultGrid.h"
#include "analysis/frmMonsterDetail.h"
#include "core/FormHost.h"
#include "core/FormWidgets.h"
#include "core/Numeric.h"
#include "core/modVorkul2XP.h"
#include "platform/FlexGrid.h"
#include "platform/WaitCursor.h"
#include "records/clsMonster.h"
#include "records/clsZone.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <span>

using namespace modVorkul2XP;

namespace {

constexpr int kColumnWidthTwips = 2200;

} // namespace

frmZoneDetail::frmZoneDetail()
    : Form(QStringLiteral("frmZoneDetail"), QStringLiteral("Zone Detail"), 1400)
{
    flxMonsters = new FlexGrid(2, 1);
    flxMonsters->setObjectName(QStringLiteral("flxMonsters"));
    ResultGrid::FitColumns(*flxMonsters, kColumnWidthTwips, 260);
    connect(flxMonsters, &FlexGrid::KeyPress, this, [this](int key) { flxMonsters_KeyPress(key); });

    auto* fraCommands = forms::Group(this, QStringLiteral("fraCommands"), QStringLiteral("Commands:"));
    // Made without a parent; adding it to the group's layout below gives it one, and with it an
    // owner.
    Image1 = forms::MagnifierButton(nullptr, QStringLiteral("Image1"),
                                    QStringLiteral("Select a monster and click here to view monster details."),
                                    [this] { Image1_Click(); });
    {
        auto* l = new QHBoxLayout(fraCommands);
        l->addWidget(Image1);
        l->addStretch();
    }

    auto* window = new QVBoxLayout(this);
    // The window follows the layout's size hint, so the user can't resize it.
    window->setSizeConstraint(QLayout::SetFixedSize);
    window->addWidget(flxMonsters);
    window->addWidget(fraCommands);
}

void frmZoneDetail::Form_Load()
{
    Trap(QStringLiteral("frmZoneDetail.Form.Load"), [&] {
        PlaceAt(150, 150);
        m_heading = QStringLiteral("Monster");
        ResetGrid();
    });
}

// Runs at load and again for each zone shown, so a reused window doesn't keep the previous zone's
// names.
void frmZoneDetail::ResetGrid()
{
    Trap(QStringLiteral("frmZoneDetail.ResetGrid"), [&] {
        const int widths[] = {kColumnWidthTwips};
        // The span views the single member as an array of one heading, to match the one width.
        ResultGrid::Reset(*flxMonsters, widths, std::span(&m_heading, 1));
    });
}

void frmZoneDetail::ShowZoneDetail(const QString& strZone, const QString& iDiff)
{
    // The monster records report their own errors and the list goes on: one box per error.
    const ScanErrorScope scan;
    // Declared outside the trapped block to outlive it: the resets at the end let go of the list
    // before the zone, and the wait cursor stays until the function returns.
    std::unique_ptr<clsZone> zone;
    std::shared_ptr<clsZone::MonsterList> monsters;
    std::optional<WaitCursor> wait;
    Trap(QStringLiteral("frmZoneDetail.ShowZoneDetail"), [&] {
        zone = std::make_unique<clsZone>();
        m_difficulty = vb::CInt(vb::ToDouble(iDiff));
        wait.emplace();
        ResetGrid();

        // The record doubles the apostrophes of the text it is given.
        QString name = strZone;
        zone->FetchByName(name);

        // Built from the Normal records whatever the difficulty: only the names are shown.
        monsters = zone->Monsters();
        bool first = true;
        // A null list adds no rows.
        if (monsters)
            for (const auto& monster : *monsters) {
                ResultGrid::NextRow(*flxMonsters, first);
                flxMonsters->SetCol(0);
                flxMonsters->SetText(monster->Name());
            }

        flxMonsters->SetCol(0);
        // Sorting waits until all names are in, so the order of the records doesn't matter.
        flxMonsters->SetSort(flex::SortStringAscending);
    });
    monsters.reset();
    zone.reset();
}

void frmZoneDetail::flxMonsters_KeyPress(int keyAscii)
{
    Trap(QStringLiteral("frmZoneDetail.flxMonsters.KeyPress"), [&] {
        if (keyAscii == 'I' || keyAscii == 'i')
            Image1_Click();
    });
}

void frmZoneDetail::Image1_Click()
{
    Trap(QStringLiteral("frmZoneDetail.Image1.Click"), [&] {
        // Without a selected name the click does nothing.
        if (const auto name = ResultGrid::SelectedName(*flxMonsters))
            DisplayMonsterDetail(*name, m_difficulty);
    });
}

void ShowZoneDetail(const QString& zoneName, std::int16_t difficulty)
{
    OpenForm<frmZoneDetail>()->ShowZoneDetail(zoneName, vb::Str(difficulty));
}

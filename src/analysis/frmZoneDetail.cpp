#include "analysis/frmZoneDetail.h"

#include "analysis/frmMonsterDetail.h"
#include "core/FormHost.h"
#include "core/FormWidgets.h"
#include "core/Numeric.h"
#include "core/modVorkul2XP.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "records/clsMonster.h"
#include "records/clsZone.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>
#include <optional>

using namespace modVorkul2XP;

namespace {

constexpr int kColumnWidthTwips = 2200;

// Blanks only, as the runtime's trimming does.
QString TrimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

} // namespace

frmZoneDetail::frmZoneDetail()
    : Form(QStringLiteral("frmZoneDetail"), QStringLiteral("Zone Detail"), 1400)
{
    flxMonsters = new FlexGrid(2, 1);
    flxMonsters->setObjectName(QStringLiteral("flxMonsters"));
    {
        const int scrollBar = flxMonsters->verticalScrollBar()->sizeHint().width();
        flxMonsters->setFixedSize(twips::ToPixelsX(kColumnWidthTwips) + scrollBar + 2 * flxMonsters->frameWidth() + 2,
                                  260);
    }
    connect(flxMonsters, &FlexGrid::KeyPress, this, [this](int key) { flxMonsters_KeyPress(key); });

    auto* fraCommands = forms::Group(this, QStringLiteral("fraCommands"), QStringLiteral("Commands:"));
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QStringLiteral("Select a monster and click here to view monster details."));
    Image1->setPixmap(forms::MagnifierPicture());
    Image1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Image1->setFixedSize(27 + 2, 25 + 2);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->installEventFilter(this);
    {
        auto* l = new QHBoxLayout(fraCommands);
        l->addWidget(Image1);
        l->addStretch();
    }

    auto* window = new QVBoxLayout(this);
    window->setSizeConstraint(QLayout::SetFixedSize);
    window->addWidget(flxMonsters);
    window->addWidget(fraCommands);
}

frmZoneDetail::~frmZoneDetail()
{
    if (Image1)
        Image1->removeEventFilter(this);
}

bool frmZoneDetail::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && Image1->rect().contains(mouse->position().toPoint()))
            Image1_Click();
    }
    return Form::eventFilter(watched, event);
}

void frmZoneDetail::Form_Load()
{
    Trap(QStringLiteral("frmZoneDetail.Form.Load"), [&] {
        PlaceAt(150, 150);
        m_heading = QStringLiteral("Monster");
        ResetGrid();
    });
}

void frmZoneDetail::ResetGrid()
{
    Trap(QStringLiteral("frmZoneDetail.ResetGrid"), [&] {
        flxMonsters->Clear();
        flxMonsters->SetRows(2);
        flxMonsters->SetColWidth(0, kColumnWidthTwips);
        flxMonsters->SetRow(0);
        flxMonsters->SetCol(0);
        flxMonsters->SetText(m_heading);
        flxMonsters->SetCellAlignment(flex::AlignCenterCenter);
    });
}

void frmZoneDetail::ShowZoneDetail(const QString& strZone, const QString& iDiff)
{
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
        if (monsters)
            for (const auto& monster : *monsters) {
                if (first) {
                    flxMonsters->SetRow(1);
                    first = false;
                } else {
                    flxMonsters->SetRows(flxMonsters->Rows() + 1);
                    flxMonsters->SetRow(flxMonsters->Row() + 1);
                }
                flxMonsters->SetCol(0);
                flxMonsters->SetText(monster->Name());
            }

        flxMonsters->SetCol(0);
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
        if (flxMonsters->Row() < 1)
            return;
        flxMonsters->SetCol(0);
        const QString name = TrimBlanks(NullToString(flxMonsters->Text()));
        DisplayMonsterDetail(name, m_difficulty);
    });
}

void ShowZoneDetail(const QString& zoneName, std::int16_t difficulty)
{
    OpenForm<frmZoneDetail>()->ShowZoneDetail(zoneName, vb::Str(difficulty));
}

// The result grids' outer frame as their window paints it, whole on all four
// edges wherever the window stands. CTest runs these tests again at the
// scales 1.25 and 1.5, where a grid's edge can fall inside a device pixel.
#include "shell/ShellFixture.h"

#include "analysis/frmExperience.h"
#include "analysis/frmHuntingGround.h"
#include "calculators/frmPoisonDamage.h"
#include "platform/FlexGrid.h"

#include <QMdiSubWindow>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

using namespace shelltest;

// Walks from a device pixel `outside` the grid inwards by `step` and returns
// how far in the first pixel that differs from the outside lies, and its colour.
struct Edge {
    int depth;
    QRgb colour;
};
Edge firstInside(const QImage& image, QPoint outside, QPoint step)
{
    const QRgb background = image.pixel(outside);
    for (int depth = 0; depth < 12; ++depth) {
        const QPoint p = outside + step * depth;
        if (!image.rect().contains(p))
            break;
        if (image.pixel(p) != background)
            return {depth, image.pixel(p)};
    }
    return {-1, background};
}

class GridFrames : public ShellTest {};

TEST_F(GridFrames, EveryGridsFrameIsWholeOnEveryEdge)
{
    struct Case {
        const char* grid;
        std::function<Form*(std::unique_ptr<test::TestHost>&)> open;
    };
    const Case cases[] = {
        {"flxMonsters", [](auto& host) { return test::OpenInHost<frmExperience>(host); }},
        {"flxZones", [](auto& host) { return test::OpenInHost<frmHuntingGround>(host); }},
        {"flxPoisonDamage", [](auto& host) { return test::OpenInHost<frmPoisonDamage>(host); }},
    };
    for (const Case& c : cases) {
        Form* form = c.open(host);
        ASSERT_NE(form, nullptr);
        auto* grid = test::Find<FlexGrid>(form, QString::fromLatin1(c.grid));
        ASSERT_NE(grid, nullptr);
        QWidget* main = host->MainWindow();
        const qreal ratio = main->devicePixelRatio();
        // Four steps of one pixel put the edges at every fraction of a device pixel the scale has.
        for (int shift = 0; shift < 4; ++shift) {
            SCOPED_TRACE(std::string(c.grid) + " shifted by " + std::to_string(shift) + " at scale "
                         + std::to_string(ratio));
            form->frame()->move(20 + shift, 20 + shift);
            QCoreApplication::processEvents();
            const QRect at(grid->mapTo(main, QPoint(0, 0)), grid->size());
            const QImage image = main->grab().toImage();
            ASSERT_GE(image.width(), int((at.right() + 4) * ratio));
            ASSERT_GE(image.height(), int((at.bottom() + 4) * ratio));
            // Device pixels: the first and last rows and columns the grid covers.
            const int left = int(std::floor(at.left() * ratio)), right = int(std::ceil((at.right() + 1) * ratio)) - 1;
            const int top = int(std::floor(at.top() * ratio)), bottom = int(std::ceil((at.bottom() + 1) * ratio)) - 1;
            const int midX = (left + right) / 2, midY = (top + bottom) / 2;
            const Edge edges[] = {
                firstInside(image, {left - 3, midY}, {1, 0}),
                firstInside(image, {midX, top - 3}, {0, 1}),
                firstInside(image, {right + 3, midY}, {-1, 0}),
                firstInside(image, {midX, bottom + 3}, {0, -1}),
            };
            // The frame line within the grid's first logical pixel on each side,
            // and the same colour all round.
            const int within = 3 + int(std::ceil(ratio));
            for (const Edge& edge : edges) {
                EXPECT_GE(edge.depth, 2);
                EXPECT_LE(edge.depth, within);
                EXPECT_EQ(edge.colour, edges[3].colour);
            }
        }
    }
}

} // namespace

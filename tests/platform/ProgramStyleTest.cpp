#include "platform/ProgramStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Group boxes as the windows build them (a bold title by style sheet), and the
// other kinds the style draws differently: no title, checkable, flat; each
// with controls inside, so that their backgrounds show the frame beneath.
std::unique_ptr<QWidget> windowOfGroups()
{
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    const auto add = [layout](const QString& name, const QString& title, const std::function<void(QGroupBox*)>& how) {
        auto* group = new QGroupBox(title);
        group->setObjectName(name);
        how(group);
        auto* inner = new QHBoxLayout(group);
        inner->addWidget(new QPushButton(QStringLiteral("Compute")));
        auto* off = new QPushButton(QStringLiteral("Print Listing"));
        off->setEnabled(false);
        inner->addWidget(off);
        inner->addWidget(new QCheckBox(QStringLiteral("Act 1")));
        layout->addWidget(group);
    };
    add(QStringLiteral("fraCommands"), QStringLiteral("Commands"),
        [](QGroupBox* g) { g->setStyleSheet(QStringLiteral("QGroupBox#fraCommands { font-weight: bold; }")); });
    add(QStringLiteral("untitled"), QString(), [](QGroupBox*) {});
    add(QStringLiteral("checkable"), QStringLiteral("Network game"), [](QGroupBox* g) { g->setCheckable(true); });
    add(QStringLiteral("flat"), QStringLiteral("Legend"), [](QGroupBox* g) { g->setFlat(true); });
    window->resize(431, 333);
    return window;
}

void useStyle(QWidget& window, QStyle* style)
{
    window.setStyle(style);
    for (QWidget* child : window.findChildren<QWidget*>())
        child->setStyle(style);
}

void expectSamePixels(const QImage& actual, const QImage& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            ASSERT_EQ(actual.pixel(x, y), expected.pixel(x, y)) << what << " at " << x << "," << y;
}

} // namespace

// Copied frames must leave every pixel as the style's own drawing does: on
// first drawing, copied again, after a resize and when only a control inside
// is repainted.
TEST(ProgramStyle, CopiedGroupFramesLeaveEveryPixelAsTheStyleDrawsIt)
{
    ProgramStyle style;
    const auto plain = windowOfGroups();
    const auto styled = windowOfGroups();
    useStyle(*styled, &style);
    for (QWidget* window : {plain.get(), styled.get()}) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    expectSamePixels(styled->grab().toImage(), plain->grab().toImage(), "first drawing");
    const int drawn = style.FramesDrawn();
    EXPECT_GE(drawn, 4);
    expectSamePixels(styled->grab().toImage(), plain->grab().toImage(), "copied");
    EXPECT_EQ(style.FramesDrawn(), drawn);

    // A button disabled inside the group repaints the frame beneath it only.
    for (QWidget* window : {plain.get(), styled.get()}) {
        auto* button = window->findChild<QGroupBox*>(QStringLiteral("fraCommands"))->findChild<QPushButton*>();
        button->setEnabled(false);
        QApplication::processEvents();
    }
    expectSamePixels(styled->grab().toImage(), plain->grab().toImage(), "button disabled");

    // Wider only, then taller only: a frame is kept for its own size.
    for (const QSize size : {QSize(517, 333), QSize(517, 371)}) {
        for (QWidget* window : {plain.get(), styled.get()}) {
            window->resize(size);
            QApplication::processEvents();
        }
        expectSamePixels(styled->grab().toImage(), plain->grab().toImage(), "resized");
    }
    EXPECT_GT(style.FramesDrawn(), drawn);
}

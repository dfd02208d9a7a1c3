// The box the program shows, built as it would be shown but never run: its
// title, the one clue to where an error came from, fits in its title bar
// beside the window manager's icon and buttons.
#include "platform/MessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(MessageBoxTitle, TheBoxIsWideEnoughForItsWholeTitleUpToTheScreen)
{
    struct Case {
        QString title;
        QString prompt;
        int style;
    };
    const QString source = QStringLiteral("frmPoisonDamage.flxPoisonDamage.Click");
    const Case cases[] = {
        {source, QStringLiteral("6:\r\nOverflow"), MsgBoxStyle::OKOnly},
        {QStringLiteral("modVorkul2XP.txtLostFocus"), QStringLiteral("6:\r\nOverflow"), MsgBoxStyle::OKOnly},
        {QStringLiteral("clsCharacter.Exists"), QStringLiteral("13:\r\nType mismatch"), MsgBoxStyle::OKOnly},
        {QStringLiteral("frmHuntingGround.FindHuntingGround"), QStringLiteral("380:\r\nInvalid property value"),
         MsgBoxStyle::OKOnly},
        {QStringLiteral("modVorkul2XP.Main"), QStringLiteral("513:\r\nCould not create system DSN."),
         MsgBoxStyle::Critical},
        {QStringLiteral("frmCharacters.Command1.Click"), QStringLiteral("Delete?"),
         MsgBoxStyle::YesNo | MsgBoxStyle::Question},
        // Wider than any screen: as wide as the screen, no wider.
        {source.repeated(12), QStringLiteral("6:\r\nOverflow"), MsgBoxStyle::OKOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const std::unique_ptr<QMessageBox> box = MakeMsgBox(c.prompt, c.style, c.title);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        QCoreApplication::processEvents(); // a layout request sizes the box anew
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        // An icon and a close button at least, each a title bar's height.
        const int bar = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box.get());
        const int title = QFontMetrics(font).horizontalAdvance(c.title) + 4 * bar;
        const int screen = box->screen()->availableGeometry().width();
        EXPECT_GE(box->width(), std::min(title, screen - 2 * bar));
        EXPECT_LE(box->frameGeometry().width(), screen);
        EXPECT_EQ(box->windowTitle(), c.title);
        box->close();
    }
}

} // namespace

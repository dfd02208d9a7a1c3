/*
 * Shows the title picture above a block of notices in a window of fixed size. The constructor
 * measures the text and sizes the window to it, and Form_Load later fills the label and places the
 * window. Both take the text from AboutText, so what is measured is what is shown.
 */
#include "shell/frmAbout.h"

#include "core/modVorkul2XP.h"
#include "platform/Twips.h"
#include "shell/TitlePicture.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMdiSubWindow>

namespace {
constexpr int kMargin = 12;
}

frmAbout::frmAbout()
    : Form(QStringLiteral("frmAbout"), QStringLiteral("About"), 1600)
    , Image1(TitlePicture::NewImage(this))
    , lblAbout(new QLabel(this))
{
    SetMinButton(false);
    lblAbout->setObjectName(QStringLiteral("lblAbout"));
    lblAbout->setWordWrap(true);
    lblAbout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The window is designed around its text: the frame takes its size now,
    // before the load step fills the label.
    const int textWidth = TitlePicture::Width;
    // The height of 100000 is only a bound that the text won't reach; the result holds the height
    // the text takes once wrapped to the picture's width.
    const QRect text = QFontMetrics(lblAbout->font())
                           .boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, AboutText());
    Image1->move(kMargin, kMargin);
    // The label starts at 12 + 153 + 12 = 177 pixels from the top.
    lblAbout->setGeometry(kMargin, kMargin + TitlePicture::Height + kMargin, textWidth, text.height() + 4);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. The width comes to 361
    // + 2 * 12 = 385 pixels.
    setFixedSize(textWidth + 2 * kMargin, lblAbout->geometry().bottom() + 1 + kMargin);
}

QString frmAbout::AboutText()
{
    const QString lineBreak = QStringLiteral("\r\n");
    const QString blankLine = lineBreak + lineBreak;
    return QStringLiteral("The Vorkul 2 Calculator is written by the Vorkul 2 Calculator developers, "
                          "who can be reached through the project's issue tracker.")
        + blankLine
        + QStringLiteral("Questions, comments and suggestions are welcome there.") + blankLine
        + QStringLiteral("Vorkul 2 and Emberfall are trademarks of their makers, who neither made nor "
                         "support this program.")
        + lineBreak
        + QStringLiteral("The Vorkul 2 Calculator is copyright the Vorkul 2 Calculator developers.")
        + blankLine
        + QStringLiteral("If the calculator helps you, you are welcome to support it: report what you "
                         "find wrong or missing on the issue tracker.")
        + lineBreak + QStringLiteral("The calculator is free of charge.") + blankLine
        + QStringLiteral("Use File -> Check for Updates, or look on the issue tracker, for newer versions.")
        + blankLine + modVorkul2XP::VersionText();
}

void frmAbout::Form_Load()
{
    modVorkul2XP::Trap(QStringLiteral("frmAbout.Form.Load"), [this] {
        // The frame is wider than its contents, so its width counts when there is one.
        const double ownWidth = twips::FromPixelsX(frame() ? frame()->width() : width());
        // Leaves 250 twips between the window and the main window's right edge.
        PlaceAt(MainWindowWidthTwips() - (ownWidth + 250), 150);
        lblAbout->setText(AboutText());
    });
}

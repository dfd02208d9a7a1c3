/*
 * Builds a fixed-size window around one wrapped label and places it near the right edge of the
 * main window. The constructor measures CreditsText in the label's font and derives the label and
 * window sizes from it; Form_Load, run later, works out the position from the finished width and
 * fills the label. Both steps take the text from CreditsText, so what is measured and what is
 * shown cannot differ.
 */
#include "shell/frmCredits.h"

#include "core/modVorkul2XP.h"
#include "platform/Twips.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMdiSubWindow>

namespace {
constexpr int kMargin = 12;
constexpr int kTextWidth = 361;
} // namespace

frmCredits::frmCredits()
    : Form(QStringLiteral("frmCredits"), QStringLiteral("Credits"), 1700)
    , lblAbout(new QLabel(this))
{
    SetMinButton(false);
    lblAbout->setObjectName(QStringLiteral("lblAbout"));
    lblAbout->setWordWrap(true);
    lblAbout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Sized for its text before the load step fills the label.
    const QRect text = QFontMetrics(lblAbout->font())
                           .boundingRect(QRect(0, 0, kTextWidth, 100000), Qt::TextWordWrap, CreditsText());
    lblAbout->setGeometry(kMargin, kMargin, kTextWidth, text.height() + 4);
    // QRect::bottom() is top + height - 1, so the + 1 gives the true lower edge before the margin
    // is added. The width is 361 + 2 × 12 = 385 pixels.
    setFixedSize(kTextWidth + 2 * kMargin, lblAbout->geometry().bottom() + 1 + kMargin);
}

QString frmCredits::CreditsText()
{
    const QString blankLine = QStringLiteral("\r\n\r\n");
    return QStringLiteral("Thanks to the players who gave the calculator a home on their sites and "
                          "kept the downloads running.")
        + blankLine
        + QStringLiteral("Thanks to everyone who tested the game for hours to work out its formulas "
                         "and shared what they found.")
        + blankLine
        + QStringLiteral("Thanks to our tester, who tried every window and reported every fault.")
        + blankLine
        + QStringLiteral("Thanks to the author of the first Vorkul 2 calculator, which inspired this "
                         "one, and of the idea of ranking hunting grounds.")
        + blankLine
        + QStringLiteral("Thanks to the Vorkul 2 Calculator developer who drew the title picture.")
        + blankLine
        + QStringLiteral("And a personal thanks to all who play, ask and suggest: this calculator "
                         "is yours as much as ours.");
}

void frmCredits::Form_Load()
{
    modVorkul2XP::Trap(QStringLiteral("frmCredits.Form.Load"), [this] {
        // The frame is wider than the form inside it, so its width counts when there is one; the
        // form's own width stands in otherwise.
        const double ownWidth = twips::FromPixelsX(frame() ? frame()->width() : width());
        // Leaves 250 twips between the window and the right edge.
        PlaceAt(MainWindowWidthTwips() - (ownWidth + 250), 150);
        lblAbout->setText(CreditsText());
    });
}

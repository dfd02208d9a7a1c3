/*
 * Keeps one label in a window whose size is settled at construction, before it is known which text
 * will be asked for. DoHelp is the way in: it opens the form, swaps the label's text and shows the
 * frame around the form, or the form itself when it has none.
 */
#include "help/frmHelp.h"

#include "core/FormHost.h"
#include "core/modVorkul2XP.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QStringList>

frmHelp::frmHelp()
    : Form(QStringLiteral("frmHelp"), QStringLiteral("Help"), 1800)
    , lblHelp(new QLabel(this))
{
    setProperty("Tag", QStringLiteral("1800"));
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    lblHelp->setWordWrap(true);
    lblHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblHelp->setTextFormat(Qt::PlainText);
    const int width = twips::ToPixelsX(5175);
    int height = twips::ToPixelsY(4575);
    for (const QString& text : AllHelpTexts()) {
        lblHelp->setText(text);
        height = qMax(height, lblHelp->heightForWidth(width));
    }
    lblHelp->clear();
    lblHelp->setGeometry(twips::ToPixelsX(120), twips::ToPixelsY(120), width, height);
    // The 270 twips left are the label's 120 above plus 150 below.
    setFixedSize(twips::ToPixelsX(5415), height + twips::ToPixelsY(4845 - 4575));
}

void frmHelp::Form_Load()
{
    modVorkul2XP::Trap(QStringLiteral("frmHelp.Form.Load"), [this] {
        const double ownWidth = twips::FromPixelsX(frame() ? frame()->width() : width());
        PlaceAt(MainWindowWidthTwips() - (ownWidth + 250), 150);
    });
}

void frmHelp::DoHelp(const QString& strName)
{
    frmHelp* help = OpenForm<frmHelp>();
    help->lblHelp->setText(HelpText(strName));
    QWidget* shown = help->frame() ? static_cast<QWidget*>(help->frame()) : help;
    shown->show();
}

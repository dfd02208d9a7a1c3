#include "platform/MessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <memory>

namespace {

MsgBoxHandler& handler()
{
    static MsgBoxHandler h;
    return h;
}

// Qt sizes a box by its text and leaves too little room for a long title
// beside the icon and buttons that the window manager puts in the title bar;
// the title is often the only clue to where an error came from.
class TitledMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    bool event(QEvent* e) override
    {
        const bool result = QMessageBox::event(e);
        // The two moments the box sizes itself anew.
        if (e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest)
            fitTitle();
        return result;
    }

private:
    void fitTitle()
    {
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        const int bar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        int wanted = std::max(width(), QFontMetrics(font).horizontalAdvance(windowTitle()) + TitleBarRoom * bar);
        // The window manager's frame may not be known yet at the first showing.
        int frame = frameGeometry().width() - width();
        if (frame <= 0)
            frame = 2 * style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
        if (const QScreen* shown = screen())
            wanted = std::min(wanted, shown->availableGeometry().width() - frame);
        if (wanted == width())
            return;
        const int height = layout() && layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(wanted)
                                                                       : this->height();
        setFixedSize(wanted, height);
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }

    // Title-bar heights beside the title: an icon, three buttons and the gaps.
    static constexpr int TitleBarRoom = 5;
};

int showQMessageBox(const QString& prompt, int style, const QString& title)
{
    const std::unique_ptr<QMessageBox> box = MakeMsgBox(prompt, style, title);
    if ((style & 0x0F) == MsgBoxStyle::YesNo)
        return box->exec() == QMessageBox::Yes ? MsgBoxResult::Yes : MsgBoxResult::No;
    box->exec();
    return MsgBoxResult::OK;
}

} // namespace

QString AppTitle() { return QStringLiteral("Vorkul 2 Calculator"); }

int MsgBox(const QString& prompt, int style, const QString& title)
{
    const QString shownTitle = title.isEmpty() ? AppTitle() : title;
    if (handler())
        return handler()(prompt, style, shownTitle);
    return showQMessageBox(prompt, style, shownTitle);
}

std::unique_ptr<QMessageBox> MakeMsgBox(const QString& prompt, int style, const QString& title)
{
    auto box = std::make_unique<TitledMessageBox>(QApplication::activeWindow());
    box->setWindowTitle(title);
    QString text = prompt;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->setText(text);
    const int icon = style & 0x70;
    if (icon == MsgBoxStyle::Critical)
        box->setIcon(QMessageBox::Critical);
    else if (icon == MsgBoxStyle::Question)
        box->setIcon(QMessageBox::Question);
    else if (icon == MsgBoxStyle::Exclamation)
        box->setIcon(QMessageBox::Warning);
    else if (icon == MsgBoxStyle::Information)
        box->setIcon(QMessageBox::Information);
    if ((style & 0x0F) == MsgBoxStyle::YesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
    }
    return box;
}

void SetMsgBoxHandler(MsgBoxHandler h) { handler() = std::move(h); }

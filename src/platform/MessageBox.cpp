/*
 * Shows the program's message boxes as modal Qt dialogs, or passes them to a replacement handler
 * when one is set. MsgBox settles the title before choosing, so both routes receive the same one.
 * The Qt route maps the pressed button to a MsgBoxResult number.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {

MsgBoxHandler& handler()
{
    static MsgBoxHandler h;
    return h;
}

int showQMessageBox(const QString& prompt, int style, const QString& title)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    QString text = prompt;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(text);
    // The style adds an icon to a button set: 36 is 32 + 4, so 36 & 0x70 gives Question and 36 &
    // 0x0F gives YesNo.
    const int icon = style & 0x70;
    if (icon == MsgBoxStyle::Critical)
        box.setIcon(QMessageBox::Critical);
    else if (icon == MsgBoxStyle::Question)
        box.setIcon(QMessageBox::Question);
    else if (icon == MsgBoxStyle::Exclamation)
        box.setIcon(QMessageBox::Warning);
    else if (icon == MsgBoxStyle::Information)
        box.setIcon(QMessageBox::Information);
    if ((style & 0x0F) == MsgBoxStyle::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Closing the dialog without an answer counts as No.
        return box.exec() == QMessageBox::Yes ? MsgBoxResult::Yes : MsgBoxResult::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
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

void SetMsgBoxHandler(MsgBoxHandler h) { handler() = std::move(h); }

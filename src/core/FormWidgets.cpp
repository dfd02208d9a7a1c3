/*
 * Builds the small widgets that forms are made of: each factory creates one under the given
 * parent, names it and returns it for the caller to place. The Qt parent owns the result, so a
 * caller passing a null parent must delete the widget itself. The picture button is a label rather
 * than a push button; it shows a pixmap drawn in code and leaves its clicks to an event filter
 * owned by the label.
 */
#include "core/FormWidgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

namespace forms {

namespace {

// Lives as long as its label; a click is a left release inside the label.
class ClickFilter : public QObject {
public:
    ClickFilter(QLabel* label, std::function<void()> clicked)
        : QObject(label)
        , m_label(label)
        , m_clicked(std::move(clicked))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_label && event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The widget that took the press keeps receiving the mouse until the release, so the
            // position can lie outside the label; dragging off before letting go cancels the
            // click.
            if (mouse->button() == Qt::LeftButton && m_label->rect().contains(mouse->position().toPoint()))
                m_clicked();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel* m_label;
    std::function<void()> m_clicked;
};

} // namespace

QGroupBox* Group(QWidget* parent, const QString& name, const QString& caption)
{
    auto* group = new QGroupBox(caption, parent);
    // The selector in the style sheet below matches on this name, so it must also be usable as a
    // style sheet identifier.
    group->setObjectName(name);
    // Only the caption is bold: the style sheet reaches the title, not the children.
    group->setStyleSheet(QStringLiteral("QGroupBox#%1 { font-weight: bold; }").arg(name));
    return group;
}

QLabel* Caption(QWidget* parent, const QString& name, const QString& text, const QString& toolTip)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setToolTip(toolTip);
    return label;
}

QLineEdit* InputBox(QWidget* parent, const QString& name, const QString& toolTip)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setToolTip(toolTip);
    return box;
}

QLineEdit* ResultField(QWidget* parent, const QString& name, const QString& toolTip, bool rightAligned)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    // Read-only alone would still let Tab and clicks land here; this takes the field out of the
    // tab order.
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment((rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    field->setToolTip(toolTip);
    QPalette palette = field->palette();
    // A line edit fills its background with Base. The window colour is copied once, when the field
    // is made.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    field->setPalette(palette);
    return field;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption, const QString& toolTip)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    return button;
}

QPixmap MagnifierPicture()
{
    QPixmap picture(27, 25);
    // A new pixmap holds undefined pixels; this makes everything outside the shapes see-through.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 140, 0), 2.5));
    p.setBrush(QColor(255, 236, 200));
    p.drawEllipse(QRectF(2, 1.5, 23, 22));
    p.setPen(QPen(QColor(90, 50, 20), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15.5, 15), QPointF(20.5, 20));
    p.setPen(QPen(QColor(40, 40, 40), 1.6));
    p.setBrush(QColor(170, 215, 255));
    p.drawEllipse(QRectF(6.5, 5, 10, 10));
    p.setPen(QPen(Qt::white, 1.2));
    // Angles count in sixteenths of a degree, counter-clockwise from three o'clock, so the arc
    // runs from 100 to 180 degrees, at the upper left.
    p.drawArc(QRectF(8.5, 7, 5, 5), 100 * 16, 80 * 16);
    return picture;
}

QLabel* MagnifierButton(QWidget* parent, const QString& name, const QString& toolTip,
                        std::function<void()> clicked)
{
    auto* button = new QLabel(parent);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setPixmap(MagnifierPicture());
    button->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The frame is one pixel wide on each side, so the 27 by 25 picture needs 29 by 27.
    button->setFixedSize(27 + 2, 25 + 2);
    button->setCursor(Qt::PointingHandCursor);
    new ClickFilter(button, std::move(clicked));
    return button;
}

} // namespace forms

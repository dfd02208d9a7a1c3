#include "platform/FlexGridDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>
#include <QWidget>

FlexGridDelegate::FlexGridDelegate(QObject* parent, bool keepLayouts)
    : QStyledItemDelegate(parent)
    , m_keepLayouts(keepLayouts)
{
}

FlexGridDelegate::~FlexGridDelegate() = default;

void FlexGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.row() == 0 && !index.data(Qt::BackgroundRole).isValid())
        option->backgroundBrush = option->palette.button();
}

void FlexGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* widget = cell.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // Only a plain line of text is kept: no check box, icon or wrapping, and
    // not the current cell, whose focus frame the style fits to its text.
    const bool plain = m_keepLayouts && !cell.text.isEmpty() && cell.direction == Qt::LeftToRight
                       && cell.features == QStyleOptionViewItem::HasDisplay
                       && !(cell.state & (QStyle::State_Editing | QStyle::State_HasFocus));
    if (!plain) {
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        return;
    }
    // The style's text rectangle, less the margin it leaves either side. With
    // nothing but text in the cell it is the cell's own, whatever the text;
    // asked without the text, the style does not lay the text out for it.
    QString text;
    text.swap(cell.text);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect =
        style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget).adjusted(margin, 0, -margin, 0);
    const Laid& laid = laidOut(text, cell, textRect);
    if (!laid.layout) {
        cell.text = text;
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        return;
    }

    // The background as the style draws it, then the kept text in the colour
    // the style would give it.
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const QPalette::ColorRole role = cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    const QPen pen = painter->pen();
    painter->setPen(cell.palette.color(group, role));
    laid.layout->draw(painter, QPointF(textRect.topLeft()) + laid.offset);
    painter->setPen(pen);
}

std::size_t FlexGridDelegate::KeptLayouts() const
{
    std::size_t kept = 0;
    for (const auto& [key, laid] : m_laid)
        kept += laid.layout ? 1 : 0;
    return kept;
}

const FlexGridDelegate::Laid& FlexGridDelegate::laidOut(const QString& text, const QStyleOptionViewItem& option,
                                                        const QRect& textRect) const
{
    Key key{text, option.font, textRect.width(), textRect.height(), int(option.displayAlignment)};
    if (const auto found = m_laid.find(key); found != m_laid.end())
        return found->second;
    if (m_laid.size() >= MaxKeptLayouts)
        m_laid.clear();

    Laid laid;
    auto layout = std::make_unique<QTextLayout>(text, option.font);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    layout->setTextOption(textOption);
    // Without it the layout drops its shaped glyphs at the end and shapes
    // them again on every draw.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    const bool oneLine = line.isValid();
    if (oneLine) {
        line.setLineWidth(textRect.width());
        line.setPosition(QPointF(0, 0));
    }
    const bool more = oneLine && layout->createLine().isValid();
    layout->endLayout();
    // Text wider than its cell is elided by the style, and a text of
    // several lines is placed by it line by line: both stay the style's.
    if (oneLine && !more && line.naturalTextWidth() <= textRect.width()) {
        // Placed as a rectangle of whole pixels, as the style places it.
        const int height = int(line.height());
        int y = 0;
        if (option.displayAlignment & Qt::AlignBottom)
            y = textRect.height() - height;
        else if (option.displayAlignment & Qt::AlignVCenter)
            y = (textRect.height() - height) / 2;
        laid.offset = QPointF(0, y);
        laid.layout = std::move(layout);
    }
    return m_laid.emplace(std::move(key), std::move(laid)).first->second;
}

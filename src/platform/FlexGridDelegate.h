#pragma once
// Draws the grid's cells as the style draws item-view items, with two
// differences a user cannot see: row 0 takes the button colour unless it was
// given a colour of its own, and a cell's text is laid out once and kept, so
// that painting a grid again (every scroll, every scan) does not shape the
// same texts anew. Texts the kept layout cannot draw exactly as the style
// would (elided, several lines, right-to-left) go the style's own way. In the
// benchmark the kept layouts take the sample scan from 2.64 to 2.47 ms (c/a
// 2.04 to 1.90, 0.56 million instructions fewer a Compute); on the scan of ten
// times the data they are lost in the noise.
#include <QFont>
#include <QHashFunctions>
#include <QPointF>
#include <QString>
#include <QStyledItemDelegate>

#include <memory>
#include <unordered_map>

class QTextLayout;

class FlexGridDelegate : public QStyledItemDelegate {
public:
    // keepLayouts false draws every text the style's own way.
    explicit FlexGridDelegate(QObject* parent, bool keepLayouts = true);
    ~FlexGridDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // How many laid-out texts are kept now.
    std::size_t KeptLayouts() const;

    // How many laid-out texts are kept at most; past that all are dropped
    // and laid out again as they are drawn.
    static constexpr int MaxKeptLayouts = 4096;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    struct Key {
        QString text;
        QFont font;
        int width;
        int height;
        int alignment;
        bool operator==(const Key& other) const
        {
            return width == other.width && height == other.height && alignment == other.alignment
                   && text == other.text && font == other.font;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& key) const { return qHashMulti(0, key.text, key.width, key.height, key.alignment); }
    };
    struct Laid {
        std::unique_ptr<QTextLayout> layout;  // null: the style draws this text
        QPointF offset;                       // from the text rectangle's top left
    };

    // The kept layout of a cell's text in a rectangle, made on first use.
    const Laid& laidOut(const QString& text, const QStyleOptionViewItem& option, const QRect& textRect) const;

    bool m_keepLayouts;
    mutable std::unordered_map<Key, Laid, KeyHash> m_laid;
};

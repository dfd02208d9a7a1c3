/*
 * Caches the picture of a group box's frame. drawPrimitive hands other elements, and frames that
 * can't be copied exactly, straight to QProxyStyle; for the rest it asks frameKey for a key,
 * renders the frame into a pixmap when QPixmapCache has none under it, and paints that pixmap. The
 * cache may drop entries at will, which costs only another rendering.
 */
#include "platform/ProgramStyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOption>

#include <cmath>

ProgramStyle::ProgramStyle() = default;

// The application takes ownership of the style, so nothing here deletes it.
void ProgramStyle::Install() { QApplication::setStyle(new ProgramStyle); }

namespace {

// Everything the frame's drawing may depend on, as a key of the pixmap cache.
QString frameKey(const QStyleOption& option, const QPainter& painter, const QWidget* widget, qreal ratio)
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option);
    const auto* group = qobject_cast<const QGroupBox*>(widget);
    // The position is left out, so equal frames at different places share one picture. Disabling
    // the box changes its state and with it the key.
    return QStringLiteral("vorkul2-groupframe-%1x%2-%3-%4-%5-%6-%7-%8-%9-%10")
        .arg(option.rect.width())
        .arg(option.rect.height())
        .arg(qint64(option.state))
        .arg(option.palette.cacheKey())
        .arg(option.fontMetrics.height())
        .arg(int(option.direction))
        .arg(frame ? QStringLiteral("%1.%2.%3").arg(frame->lineWidth).arg(frame->midLineWidth).arg(int(frame->features))
                   : QString())
        .arg(group ? QStringLiteral("%1.%2.%3").arg(group->title().isEmpty()).arg(group->isCheckable()).arg(group->isFlat())
                   : QStringLiteral("-"))
        .arg(int(painter.renderHints()))
        .arg(ratio);
}

} // namespace

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    // A copy is only the same where it lands on whole pixels, unscaled and
    // opaque, and blends as the drawing itself would.
    const bool copyable = element == PE_FrameGroupBox && option && painter && painter->device()
                          && option->rect.isValid() && painter->transform().type() <= QTransform::TxTranslate
                          && painter->opacity() == 1.0 && painter->compositionMode() == QPainter::CompositionMode_SourceOver
                          && painter->transform().dx() == qRound(painter->transform().dx())
                          && painter->transform().dy() == qRound(painter->transform().dy());
    // A fractional device pixel ratio puts whole logical pixels between device pixels.
    const qreal ratio = copyable ? painter->device()->devicePixelRatio() : 1.0;
    // A ratio of 1.5 differs from its floor, 1, and is drawn directly; 2 goes on to the cache.
    if (!copyable || ratio != std::floor(ratio)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QString key = frameKey(*option, *painter, widget, ratio);
    QPixmap frame;
    if (!QPixmapCache::find(key, &frame)) {
        // A 200 by 100 frame at ratio 2 gets 400 by 200 pixels, still painted in logical units.
        frame = QPixmap(option->rect.size() * ratio);
        frame.setDevicePixelRatio(ratio);
        frame.fill(Qt::transparent);
        QStyleOption* at = nullptr;
        QStyleOptionFrame frameOption;
        QStyleOption plainOption;
        // Copying a frame option into a plain QStyleOption would slice off its line widths and
        // features.
        if (const auto* given = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
            frameOption = *given;
            at = &frameOption;
        } else {
            plainOption = *option;
            at = &plainOption;
        }
        // The pixmap starts at the origin; drawPixmap below puts the frame back in its place.
        at->rect.moveTopLeft(QPoint(0, 0));
        QPainter framePainter(&frame);
        framePainter.setRenderHints(painter->renderHints());
        QProxyStyle::drawPrimitive(element, at, &framePainter, widget);
        framePainter.end();
        ++m_framesDrawn;
        QPixmapCache::insert(key, frame);
    }
    painter->drawPixmap(option->rect.topLeft(), frame);
}

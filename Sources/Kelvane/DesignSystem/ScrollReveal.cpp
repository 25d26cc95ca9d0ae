/*
 * Computes the smallest scroll that brings an item into view and applies it to a Flickable through
 * its properties by name. reveal() checks its arguments and that there is something to scroll
 * before revealIn() maps the item into content coordinates.
 */
#include "Kelvane/DesignSystem/ScrollReveal.h"

#include <QQuickItem>
#include <algorithm>

namespace kelvane {

qreal contentYShowing(const ScrollExtent& extent, qreal top, qreal bottom, qreal margin) {
    // Content shorter than the view would put this below originY; the max keeps the clamp's bounds
    // in order.
    const qreal lowest =
        std::max(extent.originY, extent.originY + extent.contentHeight - extent.viewHeight);
    qreal target = extent.contentY;
    if (bottom + margin > target + extent.viewHeight)
        target = bottom + margin - extent.viewHeight;
    // Runs after the bottom check so that the top wins in a short view. For a 300 high view at 0,
    // span 400 to 440 and margin 8, the target is 448 - 300 = 148, and 392 does not lower it.
    if (top - margin < target)
        target = top - margin;
    return std::clamp(target, extent.originY, lowest);
}

namespace {

bool scrollsVertically(const QQuickItem* scroller) {
    // The half unit of slack keeps rounding differences from counting as scrollable content.
    return scroller->inherits("QQuickFlickable") &&
           scroller->property("contentHeight").toReal() > scroller->height() + 0.5;
}

bool revealIn(QQuickItem* scroller, QQuickItem* item, qreal margin) {
    auto* content = scroller->property("contentItem").value<QQuickItem*>();
    if (content == nullptr || !content->isAncestorOf(item))
        return false;
    const QRectF span = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
    const ScrollExtent extent{scroller->property("originY").toReal(),
                              scroller->property("contentHeight").toReal(), scroller->height(),
                              scroller->property("contentY").toReal()};
    const qreal target = contentYShowing(extent, span.top(), span.bottom(), margin);
    if (target == extent.contentY)
        return false;
    scroller->setProperty("contentY", target);
    return true;
}

} // namespace

ScrollReveal::ScrollReveal(QObject* parent) : QObject(parent) {}

bool ScrollReveal::reveal(QQuickItem* item, QQuickItem* scroller, qreal margin) const {
    return item != nullptr && scroller != nullptr && scrollsVertically(scroller) &&
           revealIn(scroller, item, margin);
}

} // namespace kelvane

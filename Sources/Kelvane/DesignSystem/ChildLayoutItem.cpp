/*
 * Turns changes in a layout's children, size or window into polish requests, which Qt Quick
 * answers with one `updatePolish` before the next frame. Child signals are connected on arrival
 * and cut on removal.
 */
#include "Kelvane/DesignSystem/ChildLayoutItem.h"

namespace kelvane {

ChildLayoutItem::ChildLayoutItem(QQuickItem* parent) : QQuickItem(parent) {}

std::vector<QQuickItem*> ChildLayoutItem::laidOutChildren() const {
    std::vector<QQuickItem*> children;
    for (QQuickItem* child : childItems()) {
        // A Repeater is a child item beside the items it creates, so it would otherwise take a
        // place of its own. `isVisible` is the effective visibility: under a hidden parent the
        // list is empty.
        if (child->isVisible() && !child->inherits("QQuickRepeater"))
            children.push_back(child);
    }
    return children;
}

void ChildLayoutItem::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemChildAddedChange) {
        QQuickItem* child = data.item;
        connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange) {
        // Without this, a child moved to another parent would go on polishing this layout.
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    } else if (change == ItemSceneChange && data.window) {
        // A polish asked for before the layout had a window is not carried over to it.
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void ChildLayoutItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

} // namespace kelvane

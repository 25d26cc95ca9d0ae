/*
 * Walks the list once, remembering the last valid item, and stacks the next one after it when both
 * share a parent, as QQuickItem::stackAfter works between siblings only.
 */
#include "Kelvane/DesignSystem/TabOrder.h"

#include <QQuickItem>

namespace kelvane {

TabOrder::TabOrder(QObject* parent) : QObject(parent) {}

void TabOrder::stackInOrder(const QVariantList& items) const {
    QQuickItem* previous = nullptr;
    for (const QVariant& entry : items) {
        auto* item = qobject_cast<QQuickItem*>(entry.value<QObject*>());
        if (item == nullptr)
            continue;
        if (previous != nullptr && previous->parentItem() == item->parentItem())
            item->stackAfter(previous);
        previous = item;
    }
}

} // namespace kelvane

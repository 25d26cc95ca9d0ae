/*
 * Answers ancestry queries for QML, counting an item as within itself, which isAncestorOf alone
 * does not.
 */
#include "Kelvane/DesignSystem/ItemTree.h"

#include <QQuickItem>

namespace kelvane {

ItemTree::ItemTree(QObject* parent) : QObject(parent) {}

bool ItemTree::liesWithin(QQuickItem* item, QQuickItem* ancestor) const {
    return item != nullptr && ancestor != nullptr &&
           (item == ancestor || ancestor->isAncestorOf(item));
}

} // namespace kelvane

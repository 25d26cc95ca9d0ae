/*
 * Answers tests' questions about an item through Qt's accessibility layer and the item's window,
 * afresh on each call.
 */
#include "KelvaneQuick/AccessibilityProbe.h"

#include <QAccessible>
#include <QQuickWindow>

namespace kelvane::testing {

QString AccessibilityProbe::name(QQuickItem* item) const {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(item);
    return interface != nullptr ? interface->text(QAccessible::Name) : QString();
}

int AccessibilityProbe::role(QQuickItem* item) const {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(item);
    return interface != nullptr ? interface->role() : QAccessible::NoRole;
}

// A null item, or one that is not in a window, gives null as well.
QQuickItem* AccessibilityProbe::focusedItem(QQuickItem* item) const {
    QQuickWindow* window = item != nullptr ? item->window() : nullptr;
    return window != nullptr ? window->activeFocusItem() : nullptr;
}

} // namespace kelvane::testing

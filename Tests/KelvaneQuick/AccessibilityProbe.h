#pragma once

#include <QObject>
#include <QQuickItem>
#include <QString>

namespace kelvane::testing {

/// What a screen reader learns of an item (`AccessibilityProbe`, import KelvaneTesting): the
/// name and role its accessible interface reports, the same interface AT-SPI reads, and which
/// item the keyboard reaches.
class AccessibilityProbe : public QObject {
    Q_OBJECT

public:
    /// Empty for an item without an accessible interface.
    Q_INVOKABLE QString name(QQuickItem* item) const;
    /// QAccessible::NoRole for an item without an accessible interface.
    Q_INVOKABLE int role(QQuickItem* item) const;
    /// The item that has the keyboard's focus in `item`'s window, or null.
    Q_INVOKABLE QQuickItem* focusedItem(QQuickItem* item) const;
};

} // namespace kelvane::testing

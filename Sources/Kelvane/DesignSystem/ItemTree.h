#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

class QQuickItem;

namespace kelvane {

/// Where an item stands in the tree of visual parents that QML's `parent` walks: whether the
/// keyboard's item lies inside a panel, a page's header or the window's popup layer.
class ItemTree : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ItemTree(QObject* parent = nullptr);

    /// Whether `item` is `ancestor` or lies below it; false when either is null.
    Q_INVOKABLE bool liesWithin(QQuickItem* item, QQuickItem* ancestor) const;
};

} // namespace kelvane

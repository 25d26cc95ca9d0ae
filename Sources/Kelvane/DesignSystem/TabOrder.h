#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

namespace kelvane {

/// Puts sibling items in a given order among their parent's children, the order Tab follows.
/// A view that builds its rows as they scroll into view or as its model changes stacks them in
/// creation order, which is not the order they are drawn in.
class TabOrder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TabOrder(QObject* parent = nullptr);

    /// Stacks each item of `items` right after the one before it; null entries, non-items and
    /// items of another parent are passed over.
    Q_INVOKABLE void stackInOrder(const QVariantList& items) const;
};

} // namespace kelvane

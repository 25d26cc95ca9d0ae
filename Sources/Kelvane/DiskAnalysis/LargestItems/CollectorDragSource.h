#pragma once

#include "Kelvane/Core/ObservableProperty.h"

#include <QtQml/qqmlregistration.h>

#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <memory>

namespace kelvane {

/// Starts the drag of one item towards the collector with the formats in their order of
/// preference: the collector item, the same JSON as JSON, then the path as text. QML's own drag
/// would offer them in the sorted order of its map, JSON first.
class CollectorDragSource : public QObject {
    Q_OBJECT
    QML_ELEMENT

    /// The collector drag payload's JSON.
    KELVANE_PROPERTY(QString, payloadJson, setPayloadJson);
    /// The item's path as text, for targets outside the application.
    KELVANE_PROPERTY(QString, path, setPath);

public:
    explicit CollectorDragSource(QObject* parent = nullptr);

    /// The data a drag offers, formats in order.
    static std::unique_ptr<QMimeData> makeMimeData(const QString& payloadJson, const QString& path);
    Q_INVOKABLE QStringList offeredFormats() const;
    Q_INVOKABLE QString offeredText(const QString& format) const;

    /// Starts the drag from `source` once the current event has been handled.
    Q_INVOKABLE void start(QQuickItem* source);

Q_SIGNALS:
    void dragStarted();
};

} // namespace kelvane

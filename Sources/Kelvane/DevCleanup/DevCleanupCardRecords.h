#pragma once

#include <QMetaType>
#include <QString>

namespace kelvane {

/// A two-line tile of a card or of the refresh banner: its title over its value.
struct DevCleanupMetricTile {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)

public:
    QString title;
    QString value;

    friend bool operator==(const DevCleanupMetricTile&, const DevCleanupMetricTile&) = default;
};

/// One entry of a card's "More" menu; `action` is the raw text the presenter performs.
struct DevCleanupMenuEntry {
    Q_GADGET
    Q_PROPERTY(QString action MEMBER action CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)

public:
    QString action;
    QString title;
    bool enabled = true;

    friend bool operator==(const DevCleanupMenuEntry&, const DevCleanupMenuEntry&) = default;
};

} // namespace kelvane

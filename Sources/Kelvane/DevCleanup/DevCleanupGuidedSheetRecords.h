#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>

namespace kelvane {

/// A figure of the guided apply sheet: a KLMetricCard's title, value, tint and visual state.
struct DevCleanupGuidedMetricCard {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QColor tint MEMBER tint CONSTANT)
    /// "normal" or "loading".
    Q_PROPERTY(QString visualState MEMBER visualState CONSTANT)

public:
    QString title;
    QString value;
    QColor tint;
    QString visualState = QStringLiteral("normal");

    friend bool operator==(const DevCleanupGuidedMetricCard&,
                           const DevCleanupGuidedMetricCard&) = default;
};

/// One cleanup mode of the Docker sheet, as its option card shows it.
struct DevCleanupDockerPresetOption {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString summary MEMBER summary CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)
    Q_PROPERTY(QColor tint MEMBER tint CONSTANT)

public:
    QString title;
    QString summary;
    bool selected = false;
    QColor tint;

    friend bool operator==(const DevCleanupDockerPresetOption&,
                           const DevCleanupDockerPresetOption&) = default;
};

} // namespace kelvane

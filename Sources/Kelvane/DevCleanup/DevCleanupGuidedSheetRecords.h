#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QVariantList>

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

/// One card of what to know before a removal: a KLInlineExplanationCard's parts.
struct DevCleanupGuidedExplanationCard {
    Q_GADGET
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(QColor tint MEMBER tint CONSTANT)

public:
    QString symbol;
    QString title;
    QString message;
    QColor tint;

    friend bool operator==(const DevCleanupGuidedExplanationCard&,
                           const DevCleanupGuidedExplanationCard&) = default;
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

/// One category of Docker's disk usage in the cleanup plan.
struct DevCleanupDockerUsageRow {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString coverage MEMBER coverage CONSTANT)
    Q_PROPERTY(QString reclaimable MEMBER reclaimable CONSTANT)
    Q_PROPERTY(QString activeTotal MEMBER activeTotal CONSTANT)

public:
    QString title;
    QString coverage;
    QString reclaimable;
    QString activeTotal;

    friend bool operator==(const DevCleanupDockerUsageRow&,
                           const DevCleanupDockerUsageRow&) = default;
};

/// The usage categories that the current Docker mode covers alike.
struct DevCleanupDockerUsageGroup {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    /// The number of categories.
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(QColor tint MEMBER tint CONSTANT)
    /// DevCleanupDockerUsageRow values.
    Q_PROPERTY(QVariantList rows MEMBER rows CONSTANT)

public:
    QString title;
    QString status;
    QColor tint;
    QVariantList rows;

    friend bool operator==(const DevCleanupDockerUsageGroup&,
                           const DevCleanupDockerUsageGroup&) = default;
};

} // namespace kelvane

#pragma once

#include "Kelvane/Core/ActiveOperationStatusListModel.h"
#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/Records/ActiveOperationStatus.h"
#include "Kelvane/DesignSystem/ComponentPresenter.h"

#include <QColor>
#include <QFont>
#include <QMetaObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// What the strip makes of the running operations: the first one is shown, the first
/// cancellable one (possibly a later one) is what Stop cancels, and the rest are counted.
struct ActiveOperationStripSummary {
    std::optional<ActiveOperationStatus> shown;
    std::optional<std::string> cancellableID;
    std::int64_t furtherCount = 0;

    friend bool operator==(const ActiveOperationStripSummary&,
                           const ActiveOperationStripSummary&) = default;
};

ActiveOperationStripSummary
summarizeActiveOperations(const std::vector<ActiveOperationStatus>& statuses);

/// The strip's width when offered `offeredWidth`: all of it, up to the strip's maximum.
double activeOperationStripWidth(double offeredWidth);

/// The active-operation strip over the workspace: hidden while nothing runs; else the first
/// operation's title and detail, a "+N" badge for the others, and a Stop button while one of
/// them can be cancelled. Texts are empty until `localization` is set.
class GlobalActiveOperationStatusStripPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    /// The running operations, in the view model's order; the model must outlive the presenter
    /// or be cleared first.
    KELVANE_PROPERTY(ActiveOperationStatusListModel*, statuses, setStatuses,
                     statusesDidSet) = nullptr;
    KELVANE_PROPERTY(qreal, offeredWidth, setOfferedWidth) = 0;

    Q_PROPERTY(bool isShown READ isShown NOTIFY outputsChanged)
    Q_PROPERTY(QString title READ title NOTIFY outputsChanged)
    Q_PROPERTY(QString detail READ detail NOTIFY outputsChanged)
    Q_PROPERTY(bool showsBadge READ showsBadge NOTIFY outputsChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY outputsChanged)
    Q_PROPERTY(bool showsStopButton READ showsStopButton NOTIFY outputsChanged)
    Q_PROPERTY(QString stopTitle READ stopTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString stopSymbolName READ stopSymbolName CONSTANT)
    Q_PROPERTY(qreal width READ width NOTIFY outputsChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor badgeFillColor READ badgeFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor secondaryTextColor READ secondaryTextColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor CONSTANT)
    Q_PROPERTY(QFont titleFont READ titleFont CONSTANT)
    Q_PROPERTY(QFont detailFont READ detailFont CONSTANT)
    Q_PROPERTY(QFont badgeFont READ badgeFont CONSTANT)
    Q_PROPERTY(qreal maximumWidth MEMBER maximumWidth CONSTANT)
    Q_PROPERTY(qreal horizontalPadding MEMBER horizontalPadding CONSTANT)
    Q_PROPERTY(qreal verticalPadding MEMBER verticalPadding CONSTANT)
    Q_PROPERTY(qreal rowSpacing MEMBER rowSpacing CONSTANT)
    Q_PROPERTY(qreal cornerRadius MEMBER cornerRadius CONSTANT)
    Q_PROPERTY(qreal shadowRadius MEMBER shadowRadius CONSTANT)
    Q_PROPERTY(qreal shadowOffsetY MEMBER shadowOffsetY CONSTANT)

public:
    static constexpr qreal maximumWidth = 520;
    static constexpr qreal horizontalPadding = 12;
    // Thin enough for the 40-px header row it sits in.
    static constexpr qreal verticalPadding = 4;
    static constexpr qreal rowSpacing = 10;
    static constexpr qreal cornerRadius = 8;
    static constexpr qreal shadowRadius = 4;
    static constexpr qreal shadowOffsetY = 1;

    explicit GlobalActiveOperationStatusStripPresenter(QObject* parent = nullptr);

    bool isShown() const { return summary_.shown.has_value(); }
    QString title() const;
    QString detail() const;
    bool showsBadge() const { return summary_.furtherCount > 0; }
    /// "+2".
    QString badgeText() const;
    bool showsStopButton() const { return summary_.cancellableID.has_value(); }
    QString stopTitle() const;
    static QString stopSymbolName() { return QStringLiteral("stop.fill"); }
    qreal width() const { return activeOperationStripWidth(offeredWidth()); }
    QColor backgroundColor() const;
    QColor strokeColor() const;
    QColor badgeFillColor() const;
    QColor secondaryTextColor() const;
    static QColor shadowColor();
    static QFont titleFont();
    static QFont detailFont();
    static QFont badgeFont();

    /// Asks to cancel the first cancellable operation, through `cancel`; nothing when none is.
    Q_INVOKABLE void stop();

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void outputsChanged();
    /// Wired by the root view to the view model's `cancelActiveOperation`.
    void cancel(const QString& id);

private:
    void statusesDidSet(ActiveOperationStatusListModel* statuses);
    void readStatuses();

    ActiveOperationStripSummary summary_;
    FollowedConnections modelConnections_;
};

} // namespace kelvane

#pragma once

#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/DiskAnalysis/OverviewResultListModels.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

// Qt 6.4's moc cannot parse the concepts of the engines' headers.
#ifndef Q_MOC_RUN
#include "Kelvane/ScanPipeline/OverviewInsights.h"
#endif

namespace kelvane {

class LocalizationLookup;
struct OverviewDeveloperDetection;
enum class OverviewSuggestedDestination;

/// The title of a suggested view's button: "Open Disk Map", "Open Large Files", "Open Dev
/// Cleanup".
std::string destinationTitle(OverviewSuggestedDestination destination, LocalizationLookup& lookup);

/// The Overview tab's result side: the current-state heading with the run-state card (its seven
/// states and the radar's inputs), the key metrics (live, else of the shown session), the
/// findings section (loading, insight with its next views and key findings, empty, or the lists
/// of visible items) and the warnings with the access banner. Follows the scan slice, the
/// developer detections and the interface language, and recomputes every output on each change.
class OverviewResultPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    /// What the run-state card tells, by the scan state and the shown session.
    enum class RunState {
        scanning,
        cancelled,
        completed,
        failed,
        idle,
        idleWithSession,
        idleWithLimitedAccess
    };
    Q_ENUM(RunState)

    /// The first branch of the findings section whose condition holds.
    enum class FindingsBranch { loading, insight, empty, lists };
    Q_ENUM(FindingsBranch)

private:
    // ---- What it depends on
    /// The scan whose state, session, lists and warnings it shows, the navigation its buttons
    /// use, and the language preference it redraws on.
    KELVANE_PROPERTY(ScanSlice*, scan, setScan, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(FrameSlice*, frame, setFrame, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(SettingsSlice*, settings, setSettings, sliceDidSet) = nullptr;
    /// The developer profiles' detections the findings lead with.
    KELVANE_PROPERTY(DevCleanupSlice*, devCleanup, setDevCleanup, sliceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    KELVANE_PROPERTY(bool, dark, setDark) = false;
    /// The width the next-views buttons may take, and the width of their row: they stand in a
    /// row when it fits, else in a column.
    KELVANE_PROPERTY(double, nextViewsAvailableWidth, setNextViewsAvailableWidth) = 0;
    KELVANE_PROPERTY(double, nextViewsRowWidth, setNextViewsRowWidth) = 0;
    /// The width of the metric cards' grid: adaptive columns at least 180 wide, 10 apart.
    KELVANE_PROPERTY(double, metricsGridWidth, setMetricsGridWidth) = 0;
    /// The dev-cleanup slice's detections, as the Overview reads them.
    KELVANE_STATE(std::vector<OverviewDeveloperDetection>, developerDetections,
                  setDeveloperDetections);

    // ---- Current state and run-state card
    Q_PROPERTY(QString currentStateTitle READ currentStateTitle NOTIFY contentChanged)
    Q_PROPERTY(RunState runState READ runState NOTIFY contentChanged)
    Q_PROPERTY(QString runStateTitle READ runStateTitle NOTIFY contentChanged)
    Q_PROPERTY(QString runStateSymbol READ runStateSymbol NOTIFY contentChanged)
    Q_PROPERTY(QColor runStateTitleColor READ runStateTitleColor NOTIFY contentChanged)
    Q_PROPERTY(QString runStateMessage READ runStateMessage NOTIFY contentChanged)
    Q_PROPERTY(bool showsRootLine READ showsRootLine NOTIFY contentChanged)
    Q_PROPERTY(QString rootLineText READ rootLineText NOTIFY contentChanged)
    Q_PROPERTY(bool showsRadar READ showsRadar NOTIFY contentChanged)
    Q_PROPERTY(bool radarIsActive READ radarIsActive NOTIFY contentChanged)
    Q_PROPERTY(bool radarHasProgressFraction READ radarHasProgressFraction NOTIFY contentChanged)
    Q_PROPERTY(double radarProgressFraction READ radarProgressFraction NOTIFY contentChanged)
    Q_PROPERTY(qint64 radarScannedItemsCount READ radarScannedItemsCount NOTIFY contentChanged)

    // ---- Key metrics
    Q_PROPERTY(bool showsKeyMetrics READ showsKeyMetrics NOTIFY contentChanged)
    Q_PROPERTY(QString keyMetricsTitle READ keyMetricsTitle NOTIFY contentChanged)
    Q_PROPERTY(OverviewMetricCardListModel* metricCards READ metricCards CONSTANT)
    Q_PROPERTY(int metricsColumnCount READ metricsColumnCount NOTIFY metricsGridWidthChanged)
    Q_PROPERTY(double metricsColumnWidth READ metricsColumnWidth NOTIFY metricsGridWidthChanged)

    // ---- Findings
    Q_PROPERTY(QString findingsTitle READ findingsTitle NOTIFY contentChanged)
    Q_PROPERTY(FindingsBranch findingsBranch READ findingsBranch NOTIFY contentChanged)
    Q_PROPERTY(bool showsLoading READ showsLoading NOTIFY contentChanged)
    Q_PROPERTY(bool showsInsight READ showsInsight NOTIFY contentChanged)
    Q_PROPERTY(bool showsEmptyState READ showsEmptyState NOTIFY contentChanged)
    Q_PROPERTY(QString loadingSymbol READ loadingSymbol CONSTANT)
    Q_PROPERTY(QString loadingTitle READ loadingTitle NOTIFY contentChanged)
    Q_PROPERTY(QString loadingMessage READ loadingMessage NOTIFY contentChanged)
    Q_PROPERTY(QString emptySymbol READ emptySymbol CONSTANT)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY contentChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY contentChanged)
    Q_PROPERTY(bool showsLargestItems READ showsLargestItems NOTIFY contentChanged)
    Q_PROPERTY(QString largestItemsTitle READ largestItemsTitle NOTIFY contentChanged)
    Q_PROPERTY(OverviewVisibleItemListModel* largestItems READ largestItems CONSTANT)
    Q_PROPERTY(QColor largestItemFillColor READ largestItemFillColor CONSTANT)
    Q_PROPERTY(bool showsRecentItems READ showsRecentItems NOTIFY contentChanged)
    Q_PROPERTY(QString recentItemsTitle READ recentItemsTitle NOTIFY contentChanged)
    Q_PROPERTY(OverviewVisibleItemListModel* recentItems READ recentItems CONSTANT)
    Q_PROPERTY(QColor recentItemsFillColor READ recentItemsFillColor CONSTANT)

    // ---- Insight
    Q_PROPERTY(QString insightLabel READ insightLabel NOTIFY contentChanged)
    Q_PROPERTY(QString insightSystemImage READ insightSystemImage NOTIFY contentChanged)
    Q_PROPERTY(QString insightTitle READ insightTitle NOTIFY contentChanged)
    Q_PROPERTY(QString insightMessage READ insightMessage NOTIFY contentChanged)
    Q_PROPERTY(
        bool showsInsightSupportingText READ showsInsightSupportingText NOTIFY contentChanged)
    Q_PROPERTY(QString insightSupportingText READ insightSupportingText NOTIFY contentChanged)
    Q_PROPERTY(QColor insightTint READ insightTint NOTIFY contentChanged)
    Q_PROPERTY(QColor insightFillColor READ insightFillColor NOTIFY contentChanged)
    Q_PROPERTY(QColor insightStrokeColor READ insightStrokeColor NOTIFY contentChanged)
    Q_PROPERTY(QString nextViewsTitle READ nextViewsTitle NOTIFY contentChanged)
    Q_PROPERTY(OverviewDestinationListModel* destinations READ destinations CONSTANT)
    Q_PROPERTY(bool nextViewsInRow READ nextViewsInRow NOTIFY nextViewsArrangementChanged)
    Q_PROPERTY(QString keyFindingsTitle READ keyFindingsTitle NOTIFY contentChanged)
    Q_PROPERTY(OverviewFindingListModel* keyFindings READ keyFindings CONSTANT)
    Q_PROPERTY(QColor keyFindingsFillColor READ keyFindingsFillColor NOTIFY contentChanged)

    // ---- Warnings and access
    Q_PROPERTY(bool showsWarnings READ showsWarnings NOTIFY contentChanged)
    Q_PROPERTY(QString warningsTitle READ warningsTitle NOTIFY contentChanged)
    Q_PROPERTY(bool showsAccessBanner READ showsAccessBanner NOTIFY contentChanged)
    Q_PROPERTY(QString accessBannerTitle READ accessBannerTitle NOTIFY contentChanged)
    Q_PROPERTY(QString accessBannerMessage READ accessBannerMessage NOTIFY contentChanged)
    Q_PROPERTY(QString permissionsButtonTitle READ permissionsButtonTitle NOTIFY contentChanged)
    Q_PROPERTY(bool showsWarningList READ showsWarningList NOTIFY contentChanged)
    Q_PROPERTY(OverviewWarningListModel* warnings READ warnings CONSTANT)
    Q_PROPERTY(QColor warningsFillColor READ warningsFillColor NOTIFY contentChanged)

public:
    explicit OverviewResultPresenter(QObject* parent = nullptr);
    ~OverviewResultPresenter() override;

    QString currentStateTitle() const { return content_.currentStateTitle; }
    RunState runState() const { return content_.runState; }
    QString runStateTitle() const { return content_.runStateTitle; }
    QString runStateSymbol() const { return content_.runStateSymbol; }
    QColor runStateTitleColor() const { return content_.runStateTitleColor; }
    QString runStateMessage() const { return content_.runStateMessage; }
    bool showsRootLine() const { return !content_.rootLineText.isEmpty(); }
    QString rootLineText() const { return content_.rootLineText; }
    bool showsRadar() const { return content_.runState == RunState::scanning; }
    bool radarIsActive() const { return showsRadar(); }
    bool radarHasProgressFraction() const { return content_.radarProgressFraction.has_value(); }
    double radarProgressFraction() const { return content_.radarProgressFraction.value_or(0); }
    qint64 radarScannedItemsCount() const { return content_.radarScannedItemsCount; }

    bool showsKeyMetrics() const { return metricCards_.rowCount() > 0; }
    QString keyMetricsTitle() const { return content_.keyMetricsTitle; }
    OverviewMetricCardListModel* metricCards() { return &metricCards_; }
    /// As many columns of at least 180 as the width holds, and at least one.
    int metricsColumnCount() const;
    /// The width holds the columns exactly; a narrow grid keeps the 180 of its one column.
    double metricsColumnWidth() const;

    QString findingsTitle() const { return content_.findingsTitle; }
    FindingsBranch findingsBranch() const { return content_.findingsBranch; }
    bool showsLoading() const { return findingsBranch() == FindingsBranch::loading; }
    bool showsInsight() const { return findingsBranch() == FindingsBranch::insight; }
    bool showsEmptyState() const { return findingsBranch() == FindingsBranch::empty; }
    static QString loadingSymbol() { return QStringLiteral("arrow.triangle.2.circlepath"); }
    QString loadingTitle() const { return content_.loadingTitle; }
    QString loadingMessage() const { return content_.loadingMessage; }
    static QString emptySymbol() { return QStringLiteral("internaldrive"); }
    QString emptyTitle() const { return content_.emptyTitle; }
    QString emptyMessage() const { return content_.emptyMessage; }
    bool showsLargestItems() const;
    QString largestItemsTitle() const { return content_.largestItemsTitle; }
    OverviewVisibleItemListModel* largestItems() { return &largestItems_; }
    static QColor largestItemFillColor() { return QColor::fromRgbF(1, 1, 1, 0.3F); }
    bool showsRecentItems() const;
    QString recentItemsTitle() const { return content_.recentItemsTitle; }
    OverviewVisibleItemListModel* recentItems() { return &recentItems_; }
    static QColor recentItemsFillColor() { return QColor::fromRgbF(1, 1, 1, 0.24F); }

    QString insightLabel() const { return content_.insightLabel; }
    QString insightSystemImage() const { return content_.insightSystemImage; }
    QString insightTitle() const { return content_.insightTitle; }
    QString insightMessage() const { return content_.insightMessage; }
    bool showsInsightSupportingText() const { return !content_.insightSupportingText.isEmpty(); }
    QString insightSupportingText() const { return content_.insightSupportingText; }
    QColor insightTint() const { return content_.insightTint; }
    QColor insightFillColor() const;
    QColor insightStrokeColor() const;
    QString nextViewsTitle() const { return content_.nextViewsTitle; }
    OverviewDestinationListModel* destinations() { return &destinations_; }
    bool nextViewsInRow() const { return nextViewsRowWidth() <= nextViewsAvailableWidth(); }
    QString keyFindingsTitle() const { return content_.keyFindingsTitle; }
    OverviewFindingListModel* keyFindings() { return &keyFindings_; }
    QColor keyFindingsFillColor() const;

    bool showsWarnings() const { return showsAccessBanner() || showsWarningList(); }
    QString warningsTitle() const { return content_.warningsTitle; }
    bool showsAccessBanner() const { return !content_.accessBannerMessage.isEmpty(); }
    QString accessBannerTitle() const { return content_.accessBannerTitle; }
    QString accessBannerMessage() const { return content_.accessBannerMessage; }
    QString permissionsButtonTitle() const { return content_.permissionsButtonTitle; }
    bool showsWarningList() const { return warnings_.rowCount() > 0; }
    OverviewWarningListModel* warnings() { return &warnings_; }
    QColor warningsFillColor() const;

    /// Disk Map and Large Files ask the workspace for their tab; Dev Cleanup leaves Disk
    /// Analysis for its own screen. An unknown raw value does nothing.
    Q_INVOKABLE void openDestination(const QString& rawValue);
    /// Opens the Permissions screen; the Disk Analysis tab stays as it is.
    Q_INVOKABLE void openPermissions();

Q_SIGNALS:
    void contentChanged();
    void nextViewsArrangementChanged();
    /// "diskMap" or "largest": the Disk Analysis tab to show.
    void workspaceSelectionRequested(const QString& tabRawValue);

private:
    struct Content {
        QString currentStateTitle;
        RunState runState = RunState::idle;
        QString runStateTitle;
        QString runStateSymbol;
        QColor runStateTitleColor;
        QString runStateMessage;
        QString rootLineText;
        std::optional<double> radarProgressFraction;
        qint64 radarScannedItemsCount = 0;
        QString keyMetricsTitle;
        QString findingsTitle;
        FindingsBranch findingsBranch = FindingsBranch::empty;
        QString loadingTitle;
        QString loadingMessage;
        QString emptyTitle;
        QString emptyMessage;
        QString largestItemsTitle;
        QString recentItemsTitle;
        QString insightLabel;
        QString insightSystemImage;
        QString insightTitle;
        QString insightMessage;
        QString insightSupportingText;
        QColor insightTint;
        QString nextViewsTitle;
        QString keyFindingsTitle;
        QString warningsTitle;
        QString accessBannerTitle;
        QString accessBannerMessage;
        QString permissionsButtonTitle;
    };

    void sliceDidSet(const QObject*) { followSlices(); }
    void followSlices();
    bool hasSlices() const { return scan_ != nullptr && frame_ != nullptr && settings_ != nullptr; }
    void followList(QAbstractItemModel* model);
    void followDeveloperDetections();
    void refresh();
    void fillRunState(const OverviewInputs& inputs, LocalizationLookup& lookup);
    void fillMetrics(const OverviewInputs& inputs, LocalizationLookup& lookup);
    void fillFindings(const OverviewInputs& inputs, LocalizationLookup& lookup);
    void fillInsight(const std::optional<OverviewInsightSummary>& insight,
                     LocalizationLookup& lookup);
    void fillWarnings(const OverviewInputs& inputs, LocalizationLookup& lookup);

    FollowedConnections sliceConnections_;
    Content content_;
    OverviewMetricCardListModel metricCards_;
    OverviewVisibleItemListModel largestItems_;
    OverviewVisibleItemListModel recentItems_;
    OverviewDestinationListModel destinations_;
    OverviewFindingListModel keyFindings_;
    OverviewWarningListModel warnings_;
};

} // namespace kelvane

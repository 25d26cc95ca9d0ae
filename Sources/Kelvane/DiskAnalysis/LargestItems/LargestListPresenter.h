#pragma once

#include "Kelvane/Cleanup/CleanupConfirmationPresenter.h"
#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/DiskAnalysis/LargestItems/LargestCleanupHistoryListModel.h"
#include "Kelvane/DiskAnalysis/LargestItems/LargestNodeRowListModel.h"
#include "Kelvane/Onboarding/OnboardingCoachMarkPresenter.h"
#include "Kelvane/Onboarding/OnboardingCoachMarkTip.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#ifndef Q_MOC_RUN
#include "DomainModels/CleanupActionKind.h"
#include "Kelvane/Onboarding/OnboardingCoachMark.h"
#endif

namespace kelvane {

/// The Large Files tab: which of its sections show and with which texts, the staged filters
/// (edits only persist; a query runs on Apply, Return, Reset, Load more and the first
/// appearance with an empty list), the rows with their collected and selected flags, the bulk
/// selection as a set of paths kept to the listed ones, the one-item cleanup request behind the
/// guardrail, the undo offer and the tab's two tips. QML measures the first-fit layouts and
/// calls `appeared` once shown; every operation runs on the main thread.
class LargestListPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    /// The row under the item rows.
    enum class Footer { none, loading, loadMore, endOfResults };
    Q_ENUM(Footer)
    /// Which tip of the tab shows.
    enum class CoachMarkVariant { none, filters, selection };
    Q_ENUM(CoachMarkVariant)

private:
    // ---- What it depends on
    /// The largest items it lists and filters, the collector, cleanup and undo it drives, the
    /// tour's tab tips, and the language preference it redraws on.
    KELVANE_PROPERTY(ScanSlice*, scan, setScan, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(CleanupSlice*, cleanup, setCleanup, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(OnboardingSlice*, onboarding, setOnboarding, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(SettingsSlice*, settings, setSettings, sliceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, localizationDidSet);
    KELVANE_PROPERTY(bool, dark, setDark, darkDidSet) = false;
    /// The segments of the page-size picker.
    Q_PROPERTY(QList<int> pageSizeOptions READ pageSizeOptions WRITE setPageSizeOptions NOTIFY
                   pageSizeOptionsChanged)
    /// The width the first-fit rows are offered and the natural widths of their one-row forms,
    /// measured in QML.
    KELVANE_PROPERTY(qreal, availableWidth, setAvailableWidth, layoutInputDidSet) = 0;
    KELVANE_PROPERTY(qreal, wideSearchRowImplicitWidth, setWideSearchRowImplicitWidth,
                     layoutInputDidSet) = 0;
    KELVANE_PROPERTY(qreal, wideSelectionBarImplicitWidth, setWideSelectionBarImplicitWidth,
                     layoutInputDidSet) = 0;

    Q_PROPERTY(LargestNodeRowListModel* rows READ rows CONSTANT)
    Q_PROPERTY(LargestCleanupHistoryListModel* history READ history CONSTANT)
    /// The pending one-item cleanup and its alert.
    Q_PROPERTY(CleanupConfirmationPresenter* confirmation READ confirmation CONSTANT)

    Q_PROPERTY(QString title READ title NOTIFY outputsChanged)
    Q_PROPERTY(QString workspacePickerLabel READ workspacePickerLabel NOTIFY outputsChanged)
    Q_PROPERTY(QStringList workspaceTabTitles READ workspaceTabTitles NOTIFY outputsChanged)
    Q_PROPERTY(QStringList workspaceTabRawValues READ workspaceTabRawValues CONSTANT)
    Q_PROPERTY(qreal workspacePickerMaximumWidth READ workspacePickerMaximumWidth CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY outputsChanged)
    Q_PROPERTY(QString cleanupSemanticsTitle READ cleanupSemanticsTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString cleanupSemanticsMessage READ cleanupSemanticsMessage NOTIFY outputsChanged)
    Q_PROPERTY(QColor orangeTint READ orangeTint NOTIFY outputsChanged)

    // ---- Filters
    Q_PROPERTY(QString filtersTitle READ filtersTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString filtersMessage READ filtersMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString searchPlaceholder READ searchPlaceholder NOTIFY outputsChanged)
    Q_PROPERTY(QString applyTitle READ applyTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString resetTitle READ resetTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool canApply READ canApply NOTIFY outputsChanged)
    /// A staged filter differs from the listed rows' query: Apply is the prominent button.
    Q_PROPERTY(bool filtersPending READ filtersPending NOTIFY outputsChanged)
    Q_PROPERTY(bool canReset READ canReset NOTIFY outputsChanged)
    Q_PROPERTY(QString typePickerLabel READ typePickerLabel NOTIFY outputsChanged)
    Q_PROPERTY(QStringList nodeTypeTitles READ nodeTypeTitles NOTIFY outputsChanged)
    Q_PROPERTY(int nodeTypeIndex READ nodeTypeIndex NOTIFY outputsChanged)
    Q_PROPERTY(QString sortPickerLabel READ sortPickerLabel NOTIFY outputsChanged)
    Q_PROPERTY(QStringList sortTitles READ sortTitles NOTIFY outputsChanged)
    Q_PROPERTY(int sortIndex READ sortIndex NOTIFY outputsChanged)
    Q_PROPERTY(QString pagePickerLabel READ pagePickerLabel NOTIFY outputsChanged)
    Q_PROPERTY(QStringList pageSizeTitles READ pageSizeTitles NOTIFY outputsChanged)
    /// -1 while the stored page size is none of the options.
    Q_PROPERTY(int pageSizeIndex READ pageSizeIndex NOTIFY outputsChanged)
    Q_PROPERTY(QString minimumSizeText READ minimumSizeText NOTIFY outputsChanged)
    Q_PROPERTY(QString decreaseMinimumSizeName READ decreaseMinimumSizeName NOTIFY outputsChanged)
    Q_PROPERTY(QString increaseMinimumSizeName READ increaseMinimumSizeName NOTIFY outputsChanged)
    Q_PROPERTY(bool canDecreaseMinimumSize READ canDecreaseMinimumSize NOTIFY outputsChanged)
    Q_PROPERTY(bool canIncreaseMinimumSize READ canIncreaseMinimumSize NOTIFY outputsChanged)
    Q_PROPERTY(bool usesWideSearchRow READ usesWideSearchRow NOTIFY layoutChanged)

    // ---- Metrics
    Q_PROPERTY(QString loadedTitle READ loadedTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString loadedValue READ loadedValue NOTIFY outputsChanged)
    Q_PROPERTY(QString latencyTitle READ latencyTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString latencyValue READ latencyValue NOTIFY outputsChanged)
    Q_PROPERTY(QString candidatesTitle READ candidatesTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString candidatesValue READ candidatesValue NOTIFY outputsChanged)
    Q_PROPERTY(QString collectorMetricTitle READ collectorMetricTitle NOTIFY outputsChanged)
    /// "2 items · 1.2 GB" of the collector.
    Q_PROPERTY(QString collectorSummaryText READ collectorSummaryText NOTIFY outputsChanged)
    Q_PROPERTY(QColor blueTint READ blueTint NOTIFY outputsChanged)
    Q_PROPERTY(QColor tealTint READ tealTint NOTIFY outputsChanged)
    Q_PROPERTY(QColor mintTint READ mintTint NOTIFY outputsChanged)
    Q_PROPERTY(QColor collectorMetricTint READ collectorMetricTint NOTIFY outputsChanged)
    Q_PROPERTY(QString collectorMetricState READ collectorMetricState NOTIFY outputsChanged)

    // ---- The collector bridge slot: the selection bar wins over the bridge card
    Q_PROPERTY(bool showsSelectionBar READ showsSelectionBar NOTIFY outputsChanged)
    Q_PROPERTY(bool showsCollectorBridge READ showsCollectorBridge NOTIFY outputsChanged)
    Q_PROPERTY(QString collectorBridgeTitle READ collectorBridgeTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString collectorBridgeMessage READ collectorBridgeMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString selectionSummaryText READ selectionSummaryText NOTIFY outputsChanged)
    Q_PROPERTY(QString sendSelectedTitle READ sendSelectedTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString clearSelectionTitle READ clearSelectionTitle NOTIFY outputsChanged)
    Q_PROPERTY(QColor selectionBarFillColor READ selectionBarFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor selectionBarBorderColor READ selectionBarBorderColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor selectionPillFillColor READ selectionPillFillColor NOTIFY outputsChanged)
    Q_PROPERTY(bool usesWideSelectionBar READ usesWideSelectionBar NOTIFY layoutChanged)

    // ---- The undo slot: the banner wins over the fallback line
    Q_PROPERTY(bool showsUndoBanner READ showsUndoBanner NOTIFY outputsChanged)
    Q_PROPERTY(bool showsUndoFallback READ showsUndoFallback NOTIFY outputsChanged)
    Q_PROPERTY(QString undoTitle READ undoTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString undoSummaryText READ undoSummaryText NOTIFY outputsChanged)
    Q_PROPERTY(QString undoButtonTitle READ undoButtonTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY outputsChanged)
    Q_PROPERTY(QString openTrashTitle READ openTrashTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString dismissTitle READ dismissTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString undoFallbackText READ undoFallbackText NOTIFY outputsChanged)
    Q_PROPERTY(QColor undoFillColor READ undoFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor undoBorderColor READ undoBorderColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor undoFallbackFillColor READ undoFallbackFillColor NOTIFY outputsChanged)

    // ---- Error banner
    Q_PROPERTY(bool showsErrorBanner READ showsErrorBanner NOTIFY outputsChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY outputsChanged)
    Q_PROPERTY(QColor errorColor READ errorColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor errorFillColor READ errorFillColor NOTIFY outputsChanged)

    // ---- Results header, footer and empty state
    Q_PROPERTY(QString resultsTitle READ resultsTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString resultsMessage READ resultsMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString rowCountText READ rowCountText NOTIFY outputsChanged)
    Q_PROPERTY(QString selectVisibleTitle READ selectVisibleTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString clearShortTitle READ clearShortTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool canSelectVisible READ canSelectVisible NOTIFY outputsChanged)
    Q_PROPERTY(bool canClearSelection READ canClearSelection NOTIFY outputsChanged)
    Q_PROPERTY(Footer footer READ footer NOTIFY outputsChanged)
    Q_PROPERTY(bool showsLoadingRow READ showsLoadingRow NOTIFY outputsChanged)
    Q_PROPERTY(bool showsLoadMore READ showsLoadMore NOTIFY outputsChanged)
    Q_PROPERTY(bool showsEndOfResults READ showsEndOfResults NOTIFY outputsChanged)
    Q_PROPERTY(QString loadingText READ loadingText NOTIFY outputsChanged)
    Q_PROPERTY(QString cancelLoadingTitle READ cancelLoadingTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString loadMoreTitle READ loadMoreTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString endOfResultsText READ endOfResultsText NOTIFY outputsChanged)
    Q_PROPERTY(bool showsEmptyState READ showsEmptyState NOTIFY outputsChanged)
    Q_PROPERTY(QString emptySymbol READ emptySymbol CONSTANT)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY outputsChanged)

    // ---- Row menu and badge
    Q_PROPERTY(QString moveToTrashTitle READ moveToTrashTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString deletePermanentlyTitle READ deletePermanentlyTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString inCollectorText READ inCollectorText NOTIFY outputsChanged)
    Q_PROPERTY(QColor inCollectorFillColor READ inCollectorFillColor NOTIFY outputsChanged)

    // ---- Cleanup history
    Q_PROPERTY(bool showsHistory READ showsHistory NOTIFY outputsChanged)
    Q_PROPERTY(QString historyTitle READ historyTitle NOTIFY outputsChanged)

    // ---- Tips
    Q_PROPERTY(CoachMarkVariant coachMarkVariant READ coachMarkVariant NOTIFY coachMarkChanged)
    /// The tab's tip while it shows one, else null.
    Q_PROPERTY(OnboardingCoachMarkTip* coachMarkTip READ coachMarkTip NOTIFY coachMarkChanged)
    /// Above the panel a tip explains, in a room the page opens there: the panels below it are
    /// what the tip is about, and the card takes the panel's place while the panel moves down.
    Q_PROPERTY(
        OnboardingCoachMarkPresenter::Placement coachMarkPlacement READ coachMarkPlacement CONSTANT)

public:
    static constexpr qreal workspacePickerMaximumWidthValue = 340;
    static constexpr int minimumSizeMaximumValue = 1'000'000;
    static constexpr int minimumSizeStepValue = 128;
    static constexpr const char* bulkSelectionSourceTag = "largest-bulk-selection";

    explicit LargestListPresenter(QObject* parent = nullptr);

    LargestNodeRowListModel* rows() { return &rows_; }
    LargestCleanupHistoryListModel* history() { return &history_; }
    CleanupConfirmationPresenter* confirmation() { return &confirmation_; }
    const std::unordered_set<std::string>& selectedPaths() const { return selectedPaths_; }
    const QList<int>& pageSizeOptions() const { return pageSizeOptions_; }
    void setPageSizeOptions(const QList<int>& options);

    // ---- Handlers and filters

    /// The view came on screen: with a scan session and an empty list not loading, the first
    /// page is queried.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void apply();
    Q_INVOKABLE void reset();
    /// The next page, while more follow.
    Q_INVOKABLE void loadMore();
    /// Stops waiting for the page being loaded; the rows shown stay.
    Q_INVOKABLE void cancelLoading();
    Q_INVOKABLE void selectNodeTypeIndex(int index);
    Q_INVOKABLE void selectSortIndex(int index);
    Q_INVOKABLE void selectPageSizeIndex(int index);
    /// The minimum-size stepper: one step of 128 MB down or up, kept within 0 to 1,000,000.
    Q_INVOKABLE void decreaseMinimumSize();
    Q_INVOKABLE void increaseMinimumSize();

    // ---- Selection and rows

    /// The selection becomes exactly the listed paths.
    Q_INVOKABLE void selectVisible();
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void toggleSelection(int row);
    Q_INVOKABLE void toggleCollector(int row);
    /// Asks for a cleanup of the row's item; refused by the guardrail without a dialog.
    Q_INVOKABLE void requestMoveToTrash(int row);
    Q_INVOKABLE void requestDeletion(int row);
    /// Adds the selected items to the collector, empties the selection and says what happened.
    Q_INVOKABLE void sendSelectedToCollector();

    // ---- Undo offer

    Q_INVOKABLE void undo();
    Q_INVOKABLE void openTrash();
    Q_INVOKABLE void dismissUndo();

    // ---- Tips

    Q_INVOKABLE void skipCoachMark();
    Q_INVOKABLE void advanceCoachMark();
    Q_INVOKABLE void finishCoachMark();

    // ---- Outputs

    QString title() const;
    QString workspacePickerLabel() const;
    QStringList workspaceTabTitles() const;
    static QStringList workspaceTabRawValues();
    static qreal workspacePickerMaximumWidth() { return workspacePickerMaximumWidthValue; }
    QString subtitle() const;
    QString cleanupSemanticsTitle() const;
    QString cleanupSemanticsMessage() const;
    QColor orangeTint() const;

    QString filtersTitle() const;
    QString filtersMessage() const;
    QString searchPlaceholder() const;
    QString applyTitle() const;
    QString resetTitle() const;
    bool canApply() const;
    bool filtersPending() const;
    bool canReset() const;
    QString typePickerLabel() const;
    QStringList nodeTypeTitles() const;
    int nodeTypeIndex() const;
    QString sortPickerLabel() const;
    QStringList sortTitles() const;
    int sortIndex() const;
    QString pagePickerLabel() const;
    QStringList pageSizeTitles() const;
    int pageSizeIndex() const;
    QString minimumSizeText() const;
    /// The screen-reader names of the "−" and "+" buttons beside the minimum size.
    QString decreaseMinimumSizeName() const;
    QString increaseMinimumSizeName() const;
    bool canDecreaseMinimumSize() const;
    bool canIncreaseMinimumSize() const;
    bool usesWideSearchRow() const;

    QString loadedTitle() const;
    QString loadedValue() const;
    QString latencyTitle() const;
    QString latencyValue() const;
    QString candidatesTitle() const;
    QString candidatesValue() const;
    QString collectorMetricTitle() const;
    QString collectorSummaryText() const;
    QColor blueTint() const;
    QColor tealTint() const;
    QColor mintTint() const;
    QColor collectorMetricTint() const;
    QString collectorMetricState() const;

    bool showsSelectionBar() const { return !selectedPaths_.empty(); }
    bool showsCollectorBridge() const;
    QString collectorBridgeTitle() const;
    QString collectorBridgeMessage() const;
    /// The selected items in list order.
    std::vector<FileNode> selectedNodes() const;
    /// Their sizes summed, each negative size counted as 0.
    std::int64_t selectedBytes() const;
    QString selectionSummaryText() const;
    QString sendSelectedTitle() const;
    QString clearSelectionTitle() const;
    QColor selectionBarFillColor() const;
    QColor selectionBarBorderColor() const;
    QColor selectionPillFillColor() const;
    bool usesWideSelectionBar() const;

    bool showsUndoBanner() const;
    bool showsUndoFallback() const;
    QString undoTitle() const;
    QString undoSummaryText() const;
    QString undoButtonTitle() const;
    bool canUndo() const;
    QString openTrashTitle() const;
    QString dismissTitle() const;
    QString undoFallbackText() const;
    QColor undoFillColor() const;
    QColor undoBorderColor() const;
    QColor undoFallbackFillColor() const;

    bool showsErrorBanner() const;
    QString errorText() const;
    QColor errorColor() const;
    QColor errorFillColor() const;

    QString resultsTitle() const;
    QString resultsMessage() const;
    QString rowCountText() const;
    QString selectVisibleTitle() const;
    QString clearShortTitle() const;
    bool canSelectVisible() const;
    bool canClearSelection() const { return !selectedPaths_.empty(); }
    Footer footer() const;
    bool showsLoadingRow() const { return footer() == Footer::loading; }
    bool showsLoadMore() const { return footer() == Footer::loadMore; }
    bool showsEndOfResults() const { return footer() == Footer::endOfResults; }
    QString loadingText() const;
    QString cancelLoadingTitle() const;
    QString loadMoreTitle() const;
    QString endOfResultsText() const;
    bool showsEmptyState() const;
    static QString emptySymbol() { return QStringLiteral("chart.bar.doc.horizontal"); }
    QString emptyTitle() const;
    QString emptyMessage() const;

    QString moveToTrashTitle() const;
    QString deletePermanentlyTitle() const;
    QString inCollectorText() const;
    QColor inCollectorFillColor() const;

    bool showsHistory() const;
    QString historyTitle() const;

    CoachMarkVariant coachMarkVariant() const;
    /// The collector bar's tip comes after the selection tip.
    bool collectorBridgeTipFollows() const;
    OnboardingCoachMarkTip* coachMarkTip() const;
    static OnboardingCoachMarkPresenter::Placement coachMarkPlacement() {
        return OnboardingCoachMarkPresenter::Placement::top;
    }

Q_SIGNALS:
    void pageSizeOptionsChanged();
    void outputsChanged();
    /// The first-fit choices.
    void layoutChanged();
    void coachMarkChanged();

private:
    void sliceDidSet(const QObject*);
    bool hasSlices() const {
        return scan_ != nullptr && cleanup_ != nullptr && onboarding_ != nullptr &&
               settings_ != nullptr;
    }
    void localizationDidSet(Localizer* localization);
    void darkDidSet(bool dark);
    void layoutInputDidSet(qreal value);

    void followSlices();
    void stateChanged();
    void rowsChanged();
    void scheduleListedNodesChange();
    void listedNodesChanged();
    void collectorChanged();
    void refreshRows();
    void refreshHistory();
    void refreshCoachMark();
    void setSelectedPaths(std::unordered_set<std::string> paths);
    void requestCleanup(CleanupActionKind action, int row);
    void stepMinimumSize(int steps);
    const FileNode* nodeAt(int row) const;
    const std::vector<FileNode>& listedNodes() const;
    std::int64_t collectorCount() const;
    bool isStepSeen(GuidedOnboardingStepID step) const;
    QString text(const char* key, const char* english) const;
    QString byteText(std::int64_t bytes) const;
    std::string groupedText(std::int64_t value) const;

    FollowedConnections connections_;
    LargestNodeRowListModel rows_{this};
    LargestCleanupHistoryListModel history_{this};
    CleanupConfirmationPresenter confirmation_{this};
    OnboardingCoachMarkTip tip_;
    std::optional<OnboardingCoachMarkActionSet> shownActions_;
    std::unordered_set<std::string> selectedPaths_;
    std::unordered_set<std::string> collectedPaths_;
    QList<int> pageSizeOptions_{50, 120, 250, 500, 1000};
    bool listedNodesChangePending_ = false;
};

} // namespace kelvane

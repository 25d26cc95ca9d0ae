#pragma once

#include "Kelvane/AppUninstaller/AppInventorySort.h"
#include "Kelvane/AppUninstaller/AppUninstallAccessState.h"
#include "Kelvane/AppUninstaller/AppUninstallCompletionState.h"
#include "Kelvane/AppUninstaller/AppUninstallPreflightRecord.h"
#include "Kelvane/AppUninstaller/AppUninstallRunningCopiesScope.h"
#include "Kelvane/AppUninstaller/AppUninstallRunningCopyListModel.h"
#include "Kelvane/AppUninstaller/AppUninstallTargetMode.h"
#include "Kelvane/AppUninstaller/InstalledAppListModel.h"
#include "Kelvane/Core/AnalyticsTracker.h"
#include "Kelvane/Core/DesktopUrlOpener.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/TextListModel.h"
#include "Kelvane/Core/WordedTexts.h"
#include "Support/Date.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

// Qt 6.4's moc cannot parse the concepts these headers bring in.
#ifndef Q_MOC_RUN
#include "ActionsEngine/CleanupItemError.h"
#include "ActionsEngine/CleanupResult.h"
#include "AppUninstaller/AppInventoryContext.h"
#include "AppUninstaller/AppInventoryPersistedHintsStatus.h"
#include "AppUninstaller/AppUninstallPlan.h"
#include "AppUninstaller/InstalledAppDescriptor.h"
#include "AppUninstaller/InventoryBundleSizing.h"
#include "AppUninstaller/InventoryFootprintHints.h"
#include "AppUninstaller/UninstallCandidate.h"
#include "DevProfiles/PermissionDiagnostic.h"
#include "DevProfiles/PermissionProbeDescriptor.h"
#include "DomainModels/CleanupActionKind.h"
#include "DomainModels/PermissionActionPlan.h"
#include "DomainModels/PermissionActionStep.h"
#include "DomainModels/PermissionWorkflowContext.h"
#include "Kelvane/AppUninstaller/AppInventoryFootprint.h"
#include "Kelvane/AppUninstaller/AppUninstallDiagnosticKind.h"
#include "Kelvane/AppUninstaller/AppUninstallPreflight.h"
#include "Kelvane/AppUninstaller/AppUninstallReconcileSummary.h"
#include "Kelvane/AppUninstaller/AppUninstallScopedAccessRoots.h"
#include "Kelvane/ScanPipeline/LinkedBytesHandOver.h"
#include "Platform/RunningApplicationQuit.h"
#include "Support/Concurrency/TaskHandle.h"
#include "Support/UUID.h"

namespace kelvane {

// Collections of the slice; a macro argument cannot hold their commas.
using AppFootprintBytesByID = std::map<std::string, std::int64_t>;

} // namespace kelvane
#endif

namespace kelvane {

class ActionsEngineType;
struct AppUninstallErrorTextFacts;
class AppUninstallerProviding;
class CleanupSlice;
class CrashReportingClient;
class ElevatedRemoving;
class FolderPicker;
class FrameSlice;
class GrantedRootRegistry;
class LocalizationLookup;
class PermissionsDiagnosticsProviding;
class RunningApplications;
class ScanSlice;
class Settings;
class SystemSettingsOpener;
class TaskPool;
enum class AppleDistributionChannel;
enum class AppStoreReviewValueMoment;
enum class GrantedRootAccessSource;

/// The application uninstaller: the phased inventory of installed applications, plans and their
/// selection, access checks and permission guidance, readiness and preflight, Preview Removal,
/// removal with quit and undo, and the leftovers of applications that are already gone. It works
/// through the engines of its Dependencies and the slices and operations of its Peers, and
/// reaches nothing else.
///
/// Main thread only. Every long operation runs on the task pool and hands its result back
/// through the event loop; a result is applied only while the request identifier it captured is
/// still the stored one, so starting an operation anew or clearing its identifier drops whatever
/// is in flight.
class UninstallerSlice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    // ---- Inventory and its list
    KELVANE_STATE(std::vector<InstalledAppDescriptor>, installedApps, setInstalledApps);
    KELVANE_STATE(AppFootprintBytesByID, appInventoryEstimatedFootprintBytesByID,
                  setAppInventoryEstimatedFootprintBytesByID);
    KELVANE_PROPERTY(QString, appInventorySearchQuery, setAppInventorySearchQuery);
    KELVANE_PROPERTY(AppInventorySort, appInventorySort,
                     setAppInventorySort) = AppInventorySort::footprintDescending;
    KELVANE_PROPERTY(bool, appInventoryShowOnlyAdditionalRoots,
                     setAppInventoryShowOnlyAdditionalRoots) = false;

    /// What the uninstaller works on; a change clears the plan and selects in the new mode.
    Q_PROPERTY(AppUninstallTargetMode appUninstallTargetMode READ appUninstallTargetMode WRITE
                   setAppUninstallTargetMode NOTIFY appUninstallTargetModeChanged)

    // ---- Removed-app leftovers and their manual search
    KELVANE_PROPERTY(QString, removedAppSearchDisplayName, setRemovedAppSearchDisplayName);
    KELVANE_PROPERTY(QString, removedAppSearchBundleID, setRemovedAppSearchBundleID);
    KELVANE_PROPERTY(QString, removedAppSearchAliasQuery, setRemovedAppSearchAliasQuery);
    KELVANE_STATE(std::vector<AppUninstallPlan>, removedAppInventoryPlans,
                  setRemovedAppInventoryPlans);
    KELVANE_PROPERTY(QString, removedAppInventorySearchQuery, setRemovedAppInventorySearchQuery);
    KELVANE_STATE(std::optional<std::string>, selectedRemovedAppInventoryID,
                  setSelectedRemovedAppInventoryID);
    KELVANE_STATE(std::optional<Date>, removedAppInventoryLastRefreshedAt,
                  setRemovedAppInventoryLastRefreshedAt);
    KELVANE_PROPERTY(int, removedAppInventoryScanCompletedCount,
                     setRemovedAppInventoryScanCompletedCount) = 0;
    KELVANE_PROPERTY(int, removedAppInventoryScanTotalCount,
                     setRemovedAppInventoryScanTotalCount) = 0;
    KELVANE_PROPERTY(bool, isRemovedAppInventoryRefreshing,
                     setIsRemovedAppInventoryRefreshing) = false;
    KELVANE_PROPERTY(bool, isRemovedAppManualSearchExpanded,
                     setIsRemovedAppManualSearchExpanded) = false;

    // ---- Selection, plan and review
    KELVANE_STATE(std::optional<std::string>, selectedInstalledAppID, setSelectedInstalledAppID);
    KELVANE_STATE(std::set<std::string>, appUninstallExcludedPaths, setAppUninstallExcludedPaths);
    /// Caution candidates take part in the selection; a change withdraws the acknowledgement.
    Q_PROPERTY(bool appUninstallIncludeCautionPaths READ appUninstallIncludeCautionPaths WRITE
                   setAppUninstallIncludeCautionPaths NOTIFY appUninstallIncludeCautionPathsChanged)
    KELVANE_PROPERTY(bool, appUninstallCautionAcknowledged,
                     setAppUninstallCautionAcknowledged) = false;
    /// Advances with every change of what the selection is drawn from: the plan, the excluded
    /// paths and the caution switch.
    Q_PROPERTY(qint64 appUninstallSelectionRevision READ appUninstallSelectionRevision NOTIFY
                   appUninstallSelectionRevisionChanged)
    KELVANE_WORDED_PROPERTY(QString, appUninstallStatusMessage, setAppUninstallStatusMessage);
    KELVANE_WORDED_STATE(std::vector<std::string>, appUninstallErrorMessages,
                         setAppUninstallErrorMessages);
    KELVANE_STATE(std::set<std::string>, appUninstallLastDryRunCandidatePaths,
                  setAppUninstallLastDryRunCandidatePaths);
    KELVANE_STATE(std::set<std::string>, appUninstallLastAttemptedApplyPaths,
                  setAppUninstallLastAttemptedApplyPaths);
    KELVANE_STATE(std::optional<Date>, appUninstallLastSuccessfulApplyAt,
                  setAppUninstallLastSuccessfulApplyAt);

    // ---- Access
    KELVANE_PROPERTY(AppUninstallAccessState, appUninstallAccessState,
                     setAppUninstallAccessState) = AppUninstallAccessState::idle;
    KELVANE_STATE(std::vector<PermissionDiagnostic>, appUninstallAccessDiagnostics,
                  setAppUninstallAccessDiagnostics);
    KELVANE_STATE(std::optional<Date>, appUninstallAccessLastCheckedAt,
                  setAppUninstallAccessLastCheckedAt);
    KELVANE_STATE(std::optional<AppUninstallRetryAction>, appUninstallRetryAction,
                  setAppUninstallRetryAction);
    KELVANE_STATE(std::vector<std::string>, appUninstallLastPermissionDeniedPaths,
                  setAppUninstallLastPermissionDeniedPaths);
    KELVANE_STATE(std::optional<AppUninstallPartialSuccessState>, appUninstallPartialSuccessState,
                  setAppUninstallPartialSuccessState);
    KELVANE_STATE(std::optional<AppUninstallCompletionState>, appUninstallCompletionState,
                  setAppUninstallCompletionState);
    /// Forces the completion panel's reduce-motion choice; none follows the desktop. For
    /// screenshots.
    KELVANE_STATE(std::optional<bool>, reduceMotionOverrideForSnapshot,
                  setReduceMotionOverrideForSnapshot);

    // ---- Extra search roots, refresh and sizing
    KELVANE_STATE(std::vector<std::string>, appInventorySelectedPaths, setAppInventorySelectedPaths,
                  appInventorySelectedPathsDidSet);
    /// The extra folders the inventory searches, for the views.
    Q_PROPERTY(
        TextListModel* appInventorySelectedPathList READ appInventorySelectedPathList CONSTANT)
    /// The installed applications as listed: filtered, ordered, with each row's footprint.
    Q_PROPERTY(InstalledAppListModel* installedAppList READ installedAppList CONSTANT)
    KELVANE_STATE(std::optional<Date>, appInventoryLastRefreshedAt, setAppInventoryLastRefreshedAt);
    KELVANE_PROPERTY(bool, isAppInventoryRefreshing, setIsAppInventoryRefreshing) = false;
    KELVANE_PROPERTY(bool, isAppInventoryLoadingSizes, setIsAppInventoryLoadingSizes) = false;
    KELVANE_PROPERTY(int, appInventorySizeHydrationCompletedCount,
                     setAppInventorySizeHydrationCompletedCount) = 0;
    KELVANE_PROPERTY(int, appInventorySizeHydrationTotalCount,
                     setAppInventorySizeHydrationTotalCount) = 0;
    KELVANE_PROPERTY(qint64, appInventoryDisplayRevision, setAppInventoryDisplayRevision) = 0;

    // ---- Running copies a confirmation names
    /// Whose running copies are read again, off the main thread, while a confirmation is open.
    Q_PROPERTY(AppUninstallRunningCopiesScope appUninstallRunningCopiesScope READ
                   appUninstallRunningCopiesScope WRITE setAppUninstallRunningCopiesScope NOTIFY
                       appUninstallRunningCopiesScopeChanged)
    /// The running copies of that scope as last read; empty while the scope is none.
    Q_PROPERTY(AppUninstallRunningCopyListModel* appUninstallRunningCopyList READ
                   appUninstallRunningCopyList CONSTANT)

    // ---- Running flags
    KELVANE_PROPERTY(bool, isAppUninstallPlanBuilding, setIsAppUninstallPlanBuilding) = false;
    KELVANE_PROPERTY(bool, isAppUninstallDryRunRunning, setIsAppUninstallDryRunRunning) = false;
    KELVANE_PROPERTY(bool, isAppUninstallApplyRunning, setIsAppUninstallApplyRunning) = false;
    KELVANE_PROPERTY(bool, isAppUninstallAccessRefreshing,
                     setIsAppUninstallAccessRefreshing) = false;

    // ---- Request identifiers and spinners (the task handles are private)
    KELVANE_STATE(std::optional<UUID>, appInventoryRefreshRequestID,
                  setAppInventoryRefreshRequestID);
    KELVANE_STATE(std::optional<double>, appInventoryLoadingSizesStartedAt,
                  setAppInventoryLoadingSizesStartedAt);
    KELVANE_STATE(std::optional<UUID>, appInventoryLoadingSizesRequestID,
                  setAppInventoryLoadingSizesRequestID);
    KELVANE_STATE(std::optional<UUID>, removedAppInventoryRequestID,
                  setRemovedAppInventoryRequestID);
    KELVANE_STATE(std::optional<UUID>, appUninstallAccessRefreshRequestID,
                  setAppUninstallAccessRefreshRequestID);
    KELVANE_STATE(std::optional<UUID>, appUninstallPlanRequestID, setAppUninstallPlanRequestID);
    KELVANE_STATE(std::optional<double>, appUninstallPlanBuildingStartedAt,
                  setAppUninstallPlanBuildingStartedAt);
    KELVANE_STATE(std::optional<UUID>, appUninstallPlanBuildingRequestID,
                  setAppUninstallPlanBuildingRequestID);
    KELVANE_STATE(std::optional<std::string>, appUninstallPlanBuildingLabel,
                  setAppUninstallPlanBuildingLabel);
    KELVANE_STATE(std::optional<std::string>, appUninstallPlanBuildingInstalledAppID,
                  setAppUninstallPlanBuildingInstalledAppID);
    KELVANE_PROPERTY(bool, appUninstallSettingsReturnPending,
                     setAppUninstallSettingsReturnPending) = false;
    KELVANE_PROPERTY(bool, appUninstallDidRefreshAfterSettingsReturn,
                     setAppUninstallDidRefreshAfterSettingsReturn) = false;

    // ---- Plan actions and preview issues (UninstallerSlicePlanActions.cpp)
    /// The preflight of the current selection, for the views.
    Q_PROPERTY(AppUninstallPreflightRecord appUninstallPreflightRecord READ
                   appUninstallPreflightRecord NOTIFY appUninstallPreflightChanged)
    /// The issues of the last preview or removal, in their order, as display texts.
    Q_PROPERTY(
        TextListModel* appUninstallErrorMessageList READ appUninstallErrorMessageList CONSTANT)

public:
    static constexpr std::string_view appInventoryPathsDefaultsKey =
        "kelvane.appuninstaller.searchroots.v1";
    static constexpr std::string_view appInventoryBookmarksDefaultsKey =
        "kelvane.appuninstaller.searchroots.bookmarks.v1";

    struct Dependencies {
        /// Must outlive the slice.
        LocalizationLookup& localization;
        /// Probes folder access (the developer profiles' provider).
        std::shared_ptr<const PermissionsDiagnosticsProviding> permissions;
        /// The user's real home folder, standardised.
        std::string home;
        /// Runs the inventory, sizing, plan, access, preview and removal work.
        std::shared_ptr<TaskPool> taskPool;
        /// The dry runs of Preview Removal, the removals and, unless `elevatedRemover` is
        /// given, the administrator removal.
        std::shared_ptr<const ActionsEngineType> actions;
        /// Lists the applications, builds their plans and finds the leftovers.
        std::shared_ptr<const AppUninstallerProviding> appUninstaller;
        /// Where the inventory's search folders are kept.
        std::shared_ptr<Settings> settings;
        /// Asks for the folders the user grants and adds.
        std::shared_ptr<FolderPicker> folderPicker;
        std::function<Date()> now = Date::now;
        /// Receives breadcrumbs and outcome reports; may be null. Must outlive the slice.
        CrashReportingClient* crashReporting = nullptr;
        /// Opens System Settings panes; none means the Linux opener, which opens nothing.
        std::shared_ptr<SystemSettingsOpener> settingsOpener = nullptr;
        /// Finds and quits running applications; none means the processes under "/proc".
        std::shared_ptr<const RunningApplications> runningApplications = nullptr;
        /// Removes protected bundles with administrator rights; none means `pkexec`.
        std::shared_ptr<const ElevatedRemoving> elevatedRemover = nullptr;
        /// Places a text on the clipboard; none means the desktop's clipboard.
        std::function<void(const std::string&)> copyToClipboard = nullptr;
        /// The process-information folder the host-application walk reads.
        std::string processInfoRoot = "/proc";
        /// The file whose PRETTY_NAME names the operating system in the diagnostics report.
        std::string osReleasePath = "/etc/os-release";
        /// The clock the grace period of quitting a running application runs on.
        std::function<std::chrono::steady_clock::time_point()> monotonicNow =
            std::chrono::steady_clock::now;
        /// Opens the direct edition's web page.
        UrlOpener openUrl = openWithDesktopHandler;
    };

    /// The slices built before this one, which it uses directly, and the operations of the view
    /// model and of the slices built after it.
    struct Peers {
        /// The folders the user granted: those a removal or a search covers, the uninstaller's
        /// own grants and the home folder's access.
        GrantedRootRegistry& grantedRoots;
        /// Records the removals, offers and runs their undo, and empties the Trash.
        CleanupSlice& cleanup;
        /// Takes what a removal took off the disk out of the disk scan's lists, map and totals.
        ScanSlice& scan;
        /// Whether the uninstaller is on screen when the application becomes active again.
        FrameSlice& frame;
        /// Whether a granted folder covers `path` (the dev-cleanup slice's).
        std::function<bool(const std::string& path)> hasGrantedRootAccess;
        /// The ordered steps that lead to the access `blocked` lacks (the dev-cleanup slice's).
        std::function<std::optional<PermissionActionPlan>(
            PermissionWorkflowContext context, const std::vector<PermissionDiagnostic>& blocked)>
            makePermissionActionPlan;
        /// Records a folder grant in the registry; false when it cannot be kept (the dev-cleanup
        /// slice's).
        std::function<bool(const std::string& folderPath, GrantedRootAccessSource source,
                           Date grantedAt)>
            recordGrantedFolder;
        /// The usage counter of dry runs, for each Preview Removal.
        std::function<void()> countDryRunStarted;
        /// Counts a successful preview or removal of `bytes` towards the review prompt.
        std::function<void(AppStoreReviewValueMoment moment, std::int64_t bytes)>
            recordReviewValueMoment;
        /// The user's crash-reporting switch; breadcrumbs and reports go out only while it is
        /// on.
        std::function<bool()> crashReportingEnabled;
        AnalyticsTracker trackAnalytics;
        /// Only a direct build removes with administrator rights; the diagnostics name it.
        AppleDistributionChannel distributionChannel;
        /// Carries out a permission step for its workflow (the view model's one dispatcher).
        std::function<bool(const PermissionActionStep& step, PermissionWorkflowContext workflow)>
            performPermissionRecoveryAction; /// Shows the path in the file manager; false when it
                                             /// does not exist.
        std::function<bool(const std::string& path)> revealInFileManager;
    };

    UninstallerSlice(Dependencies dependencies, Peers peers, QObject* parent = nullptr);
    ~UninstallerSlice() override;

    InstalledAppListModel* installedAppList() { return &installedAppList_; }
    const InstalledAppListModel* installedAppList() const { return &installedAppList_; }
    TextListModel* appInventorySelectedPathList() { return &appInventorySelectedPathList_; }
    const TextListModel* appInventorySelectedPathList() const {
        return &appInventorySelectedPathList_;
    }
    AppUninstallRunningCopyListModel* appUninstallRunningCopyList() {
        return &appUninstallRunningCopyList_;
    }
    const AppUninstallRunningCopyListModel* appUninstallRunningCopyList() const {
        return &appUninstallRunningCopyList_;
    }

    // ---- State (UninstallerSliceState.cpp)

    AppUninstallTargetMode appUninstallTargetMode() const { return appUninstallTargetMode_; }
    /// An equal mode changes nothing; another one is stored, signalled and then handled.
    void setAppUninstallTargetMode(AppUninstallTargetMode mode);
    Q_SIGNAL void appUninstallTargetModeChanged();
    bool appUninstallIncludeCautionPaths() const { return appUninstallIncludeCautionPaths_; }
    /// A change also withdraws the caution acknowledgement.
    void setAppUninstallIncludeCautionPaths(bool include);
    Q_SIGNAL void appUninstallIncludeCautionPathsChanged();
    qint64 appUninstallSelectionRevision() const { return appUninstallSelectionRevision_; }
    Q_SIGNAL void appUninstallSelectionRevisionChanged();
    /// The plan on screen, in either mode. Plans are large, so every write notifies without
    /// comparing.
    const std::optional<AppUninstallPlan>& currentAppUninstallPlan() const {
        return currentAppUninstallPlan_;
    }
    void setCurrentAppUninstallPlan(std::optional<AppUninstallPlan> plan);
    Q_SIGNAL void currentAppUninstallPlanChanged();
    /// The result of the last Preview Removal; every write notifies.
    const std::optional<CleanupResult>& appUninstallDryRunResult() const {
        return appUninstallDryRunResult_;
    }
    void setAppUninstallDryRunResult(std::optional<CleanupResult> result);
    Q_SIGNAL void appUninstallDryRunResultChanged();
    /// Built by the last inventory discovery and reused by plan building and the scans; shared
    /// with the tasks that read it.
    const std::shared_ptr<const AppInventoryContext>& appInventoryContext() const {
        return appInventoryContext_;
    }
    void setAppInventoryContext(std::shared_ptr<const AppInventoryContext> context);

    void clearAppUninstallPlanReviewState();
    void clearAppUninstallPermissionDenial(bool preservingPartialSuccess);
    void recordAppUninstallPermissionDenial(const std::vector<std::string>& paths,
                                            std::optional<AppUninstallRetryAction> retryAction);
    /// "[ShellVM.Uninstaller <seconds>] <message>" on standard output.
    void log(std::string_view message) const;
    /// The first 8 characters of the identifier, as log lines show it.
    static std::string shortRequestID(const std::optional<UUID>& requestID);
    /// The last 30 characters of an application id, as log lines show it.
    static std::string shortAppID(std::string_view appID);
    /// Milliseconds with one decimal and "ms".
    static std::string formattedMilliseconds(double milliseconds);
    /// Seconds since 1 January 2001, the clock of the spinners' start times.
    double absoluteTimeNow() const;
    /// The real home folder, standardised.
    const std::string& home() const { return home_; }
    AppleDistributionChannel distributionChannel() const { return peers_.distributionChannel; }
    bool revealInFileManager(const std::string& path) const {
        return peers_.revealInFileManager(path);
    }

    // ---- Workspace entry and target mode (UninstallerSliceEntry.cpp)

    Q_INVOKABLE void prepareAppUninstallerWorkspace();
    Q_INVOKABLE void refreshAppUninstaller();
    Q_INVOKABLE void rescanAppUninstallPlan();
    void handleAppUninstallTargetModeChange();
    std::optional<double> removedAppInventoryScanProgress() const;
    bool hasRemovedAppSearchInput() const;

    // ---- Plan building and selection (UninstallerSlicePlan.cpp)

    Q_INVOKABLE void selectInstalledAppForUninstall(const QString& id);
    void selectInstalledAppForUninstall(const std::string& id);
    /// Builds the plan of `installedAppID` (none: the selected application). `invalidatedPaths`
    /// drops the engine's cached sizes of those paths and the application's hint first.
    void buildAppUninstallPlan(const std::optional<std::string>& installedAppID,
                               bool resetSelection,
                               const std::optional<std::set<std::string>>& invalidatedPaths);
    void beginAppUninstallPlanSpinner(const UUID& requestID, const std::string& label,
                                      const std::optional<std::string>& installedAppID);
    void endAppUninstallPlanSpinner(std::string_view reason);
    std::vector<std::string> appUninstallPlanAccessPaths(const InstalledAppDescriptor& app) const;
    /// The paths of the selected candidates.
    std::set<std::string> appUninstallPlanPathSet() const;
    /// Shows a built plan unless a newer build or a mode change superseded it.
    void finishAppUninstallPlan(AppUninstallPlan plan, const UUID& requestID);

    // ---- Installed-app inventory refresh (UninstallerSliceInventory.cpp)

    Q_INVOKABLE void refreshInstalledAppInventory();
    std::vector<std::string> appInventoryAccessRoots() const;
    void finishInventoryPhase1(const UUID& requestID, std::vector<InstalledAppDescriptor> apps,
                               std::shared_ptr<const AppInventoryContext> context,
                               AppInventoryPersistedHintsStatus hintsStatus);

    // ---- Inventory sizing and footprint hints (UninstallerSliceSizing.cpp)

    std::vector<InstalledAppDescriptor>
    prioritizedInventoryApps(const std::vector<InstalledAppDescriptor>& apps,
                             const std::vector<std::string>& window) const;
    std::vector<InstalledAppDescriptor>
    footprintHintRefreshApps(const std::vector<InstalledAppDescriptor>& apps,
                             const std::vector<std::string>& window,
                             const std::set<std::string>& appsNeedingRefresh) const;
    void beginInventorySizingBanner(const UUID& requestID, std::string_view label);
    void endInventorySizingBanner(std::string_view reason);
    int applyInventoryBundleSizes(const BundleSizesByPath& sizes);
    int applyInventoryFootprintHints(const FootprintHintsByAppID& hints);
    void pruneInventoryFootprintEstimates(const std::vector<InstalledAppDescriptor>& apps);
    void startInventorySizing(const UUID& requestID,
                              const std::vector<InstalledAppDescriptor>& apps,
                              std::shared_ptr<const AppInventoryContext> context,
                              const AppInventoryPersistedHintsStatus& hintsStatus);
    void startInventoryFootprintHintTask(std::vector<InstalledAppDescriptor> apps,
                                         std::shared_ptr<const AppInventoryContext> context,
                                         const UUID& requestID);
    void applyInventorySizeProgress(const UUID& requestID, const BundleSizesByPath& batch,
                                    int completed, int total);
    void finishInventorySizing(const UUID& requestID, const BundleSizesByPath& sizes);
    void applyInventoryFootprintProgress(const UUID& requestID, const FootprintHintsByAppID& batch,
                                         int completed, int total);
    void finishInventoryFootprintHints(const UUID& requestID, const FootprintHintsByAppID& hints);

    // ---- Inventory list (UninstallerSliceList.cpp)

    static std::vector<std::string> searchQueryTokens(const QString& query);
    bool installedAppMatchesInventoryFilters(const InstalledAppDescriptor& app,
                                             const std::set<std::string>& selectedRoots,
                                             const std::vector<std::string>& tokens) const;
    bool installedAppInventoryPrecedes(const InstalledAppDescriptor& a,
                                       const InstalledAppDescriptor& b,
                                       const AppFootprintBytesByID& footprints) const;
    std::vector<InstalledAppDescriptor> filteredInstalledApps() const;
    bool hasActiveAppInventoryFilters() const;
    AppInventoryFootprint appInventoryFootprint(const InstalledAppDescriptor& app) const;
    std::optional<double> appInventorySizingProgress() const;
    std::optional<AppUninstallPlan> focusedRemovedAppInventoryPlan() const;
    /// The rows of `installedAppList`: the visible applications with their footprints.
    std::vector<InstalledAppRow> installedAppRows() const;

    // ---- Removed-app leftovers (UninstallerSliceLeftovers.cpp)

    Q_INVOKABLE void scanRemovedAppLeftovers();
    std::vector<AppUninstallPlan> filteredRemovedAppInventoryPlans() const;
    std::int64_t removedAppLeftoversTotalBytes() const;
    int removedAppLeftoversSafeCount() const;
    int removedAppLeftoversReviewCount() const;
    void selectRemovedAppInventoryPlan(const std::string& id, bool resetReview);
    void recordAppUninstallPlanFootprint(const AppUninstallPlan& plan);
    void upsertRemovedAppInventoryPlan(AppUninstallPlan plan);
    void sortRemovedAppInventoryPlans();
    static bool removedAppInventoryPlanPrecedes(const AppUninstallPlan& a,
                                                const AppUninstallPlan& b);
    static bool removedAppInventoryPlanMatches(const AppUninstallPlan& plan,
                                               const std::vector<std::string>& tokens);
    std::optional<std::string> removedAppMissingLibraryAccessPath() const;
    PermissionActionStep libraryAccessPermissionStep(const std::string& path) const;
    void applyRemovedAppInventoryProgress(const std::vector<AppUninstallPlan>& plans, int completed,
                                          int total, const UUID& requestID,
                                          const std::optional<std::string>& previousSelection);
    void finishRemovedAppInventoryScan(std::vector<AppUninstallPlan> plans, const UUID& requestID,
                                       const std::optional<std::string>& previousSelection);

    // ---- Removed-app manual search (UninstallerSliceLeftovers.cpp)

    Q_INVOKABLE void searchRemovedAppLeftovers(bool resetReview);
    std::vector<std::string> removedAppSearchAliases() const;
    void finishRemovedAppSearch(AppUninstallPlan plan, const UUID& requestID);

    // ---- Reconcile and completion record (UninstallerSliceReconcile.cpp)

    AppUninstallReconcileSummary reconcileAfterAppUninstall(const CleanupResult& result);
    /// The paths the preview of `previewed` found gone; while `previewed` is still the plan on
    /// screen they turn missing in it, with no bytes, so they leave its selection and totals.
    std::set<std::string> reconcileAfterAppUninstallPreview(const CleanupResult& result,
                                                            const AppUninstallPlan& previewed);
    void publishAppUninstallCompletion(const CleanupResult& result,
                                       AppUninstallCompletionOutcome outcome,
                                       const InstalledAppDescriptor& app,
                                       const std::optional<AppUninstallPlan>& leftoverPlan);
    static std::vector<UninstallCandidate>
    reviewableLeftoverCandidates(const std::vector<UninstallCandidate>& candidates);

    // ---- Access state and re-check (UninstallerSliceAccess.cpp)

    void refreshAppUninstallAccess(bool rebuildPlan);
    /// Applies a re-check's probes unless a newer re-check started; `settingsReturnWasPending`
    /// is the pending flag read when it started.
    void finishAppUninstallAccessRefresh(const UUID& requestID,
                                         std::vector<PermissionDiagnostic> diagnostics,
                                         bool settingsReturnWasPending, bool rebuildPlan);
    void updateAppUninstallAccessState();
    void invalidateAppUninstallPreview();
    void markAppUninstallSettingsReturnPending();
    std::vector<std::string> appUninstallAccessProbePaths(const std::string& homePath) const;
    static std::vector<PermissionProbeDescriptor> appUninstallerAccessProbes();
    static std::optional<std::string> appUninstallAccessRoot(const std::string& path,
                                                             const std::string& homePath);
    std::set<std::string> appUninstallRelevantAccessRoots() const;
    int appUninstallBlockedAccessRootCount() const;
    int appUninstallBlockedCandidateCount() const;
    bool isAppUninstallPrivacySensitivePath(const std::string& path) const;
    static bool appUninstallAccessDiagnosticOrder(const PermissionDiagnostic& a,
                                                  const PermissionDiagnostic& b,
                                                  const std::vector<std::string>& requested);
    /// Runs when the application becomes active again.
    void applicationDidBecomeActive();

    // ---- Permission guidance (UninstallerSliceGuidance.cpp)

    std::optional<PermissionActionPlan> appUninstallPermissionActionPlan() const;
    std::optional<std::string> deniedApplicationBundlePath() const;
    bool canRetryAppUninstallMoveToTrash() const;
    bool isAppUninstallPlanSizeBlocked() const;
    std::optional<std::string> recommendedGrantRoot(const std::vector<std::string>& paths) const;
    static bool isPathWithinRoot(const std::string& path, const std::string& root);
    std::string currentAppBundlePath() const;
    static std::optional<std::string> enclosingAppBundlePath(const std::string& executablePath);
    /// Read from the process-information folder; none when it cannot be read.
    std::optional<std::string> processExecutablePath(int pid) const;
    /// None when it cannot be read, or the parent is 0 or the process itself.
    std::optional<int> parentProcessID(int pid) const;
    bool isCurrentAppInApplicationsFolder() const;
    static std::optional<std::string> applicationsFolderLabel(const std::string& path,
                                                              const std::string& homePath);
    std::optional<std::string>
    runningApplicationBundlePath(const std::string& bundleIdentifier) const;
    std::optional<std::string> terminalHostApplicationPath() const;
    std::optional<std::string> hostApplicationBundlePath() const;
    std::optional<std::string> hostApplicationName() const;
    std::string permissionTargetAppName() const;
    bool isAppOutsideApplicationsFolder() const;
    std::string appManagementRuntimeHint() const;
    std::vector<std::string> appManagementRecoverySteps() const;
    bool openFirstSettingsURL(const std::vector<std::string>& addresses);
    bool openPrivacySecuritySettings();
    /// The App Management addresses, then Privacy & Security, then the settings application.
    bool openAppManagementSettings();
    /// Opens App Management; where no pane opens, the status line says what to do instead.
    Q_INVOKABLE bool openAppManagementFromAppUninstaller();
    /// Runs a step of the uninstaller's permission plan through the view model's dispatcher;
    /// a settings pane that cannot open leaves the status line saying what to do instead.
    bool performPermissionStep(const PermissionActionStep& step,
                               PermissionWorkflowContext workflow);

    // ---- Folder grants and extra search roots (UninstallerSliceGrants.cpp)

    void persistAppInventorySearchRoots();
    /// The stored extra search roots (a stored value that is not a list of texts reads as none)
    /// with the folders granted through an uninstaller prompt, never a home access root.
    void loadAppInventorySearchRoots();
    Q_INVOKABLE void removeAppInventorySearchFolder(const QString& path);
    /// removeAppInventorySearchFolder by the path's bytes, for a name that is not valid UTF-8.
    void removeAppInventorySearchRoot(const std::string& path);
    /// The screen's add-folder action: a plain picker whose folder joins the search roots.
    Q_INVOKABLE void addAppInventorySearchFolder() { addAppInventorySearchFolder({}, false, true); }
    void addAppInventorySearchFolder(const std::optional<std::string>& suggestedPath,
                                     bool grantPrompt, bool addToSearchRoots);
    void requestAppUninstallFolderAccess(const std::optional<std::string>& suggestedPath);
    void requestRemovedLeftoversFolderAccess(const std::optional<std::string>& suggestedPath);
    /// A recovery step that asks for a folder, by workflow; false for a workflow the
    /// uninstaller does not own.
    bool performAppUninstallFolderStep(PermissionWorkflowContext workflow,
                                       const std::optional<std::string>& folder);
    void removeGrantedRoot(const std::string& path);
    /// The home folder, its "Applications" and its "Library" folder: never extra search roots.
    std::set<std::string> homeAccessRootPaths() const;
    bool isHomeLibraryFolder(const std::string& path) const;
    std::string grantPromptFolderName(const std::optional<std::string>& path) const;

    // ---- Candidate selection and readiness (UninstallerSliceRemoval.cpp)

    std::vector<UninstallCandidate> selectedAppUninstallCandidates() const;
    std::int64_t selectedAppUninstallBytes() const;
    bool hasSelectedCautionCandidates() const;
    bool isAppUninstallCandidateSelected(const UninstallCandidate& candidate) const;
    void changeAppUninstallCandidateSelection(const std::string& path, bool selected);
    std::optional<PermissionActionStep> appUninstallBlockingPermissionStep() const;
    /// May write the status line with the refusal.
    bool canApplyAppUninstall(CleanupActionKind action);
    bool canPermanentlyDeleteAppUninstall() const;
    std::optional<std::string> appUninstallActionHint() const;
    bool isCurrentPlanAppRunning() const;
    std::optional<std::string> deniedAppBundlePathForFinder() const;
    std::optional<InstalledAppDescriptor> selectedInstalledApp() const;

    // ---- Preflight (UninstallerSliceRemoval.cpp)

    std::optional<AppUninstallPreflight> appUninstallPreflight() const;
    static bool isMacAppStoreApp(const std::string& bundlePath);
    static bool isCurrentUserAdmin();

    // ---- Preview Removal (UninstallerSliceRemoval.cpp)

    Q_INVOKABLE void startAppUninstallDryRun();
    void finishAppUninstallDryRun(const CleanupResult& result,
                                  const std::vector<std::string>& previewedPaths,
                                  const AppUninstallPlan& plan,
                                  const AppUninstallScopedAccessRoots& roots);
    /// The first failed items' lines, worded now and after every change of the language from the
    /// facts that hold now.
    TextRecipe<std::vector<std::string>>
    appUninstallItemErrorMessages(const CleanupResult& result) const;

    // ---- Diagnostics (UninstallerSliceDiagnostics.cpp)

    void reportAppUninstallOutcome(AppUninstallDiagnosticKind kind, CleanupActionKind action,
                                   const CleanupResult& result,
                                   const std::vector<std::string>& attemptedPaths,
                                   const std::optional<AppUninstallPlan>& plan,
                                   const std::vector<std::string>& permissionDeniedPaths,
                                   const std::optional<AppUninstallScopedAccessRoots>& roots);
    Q_INVOKABLE void copyAppUninstallDiagnosticsReport();

    // ---- Confirmation and running copies (UninstallerSliceRunningCopies.cpp)

    /// The plan actions ask for the removal sheet of `action` ("moveToTrash" or
    /// "deletePermanently"). The plan's candidates are measured again off the main thread, so that
    /// the sheet names what the removal would move now; then the workspace opens it on
    /// appUninstallConfirmationRequested, unless another plan is shown by then.
    Q_INVOKABLE void requestAppUninstallConfirmation(const QString& action);
    Q_SIGNAL void appUninstallConfirmationRequested(const QString& action);
    /// The shown plan's application started or quit, as a read off the main thread every two
    /// seconds found; the plan's actions and next step follow it without another input.
    Q_SIGNAL void currentPlanAppRunningChanged();
    AppUninstallRunningCopiesScope appUninstallRunningCopiesScope() const {
        return appUninstallRunningCopiesScope_;
    }
    /// Reads the copies of the new scope at once and every second after, on the task pool.
    void setAppUninstallRunningCopiesScope(AppUninstallRunningCopiesScope scope);
    /// A confirmation of `scope` opens or closes: closing ends the reading only while that
    /// scope is still the one read.
    void showAppUninstallRunningCopies(AppUninstallRunningCopiesScope scope, bool shown);
    Q_SIGNAL void appUninstallRunningCopiesScopeChanged();
    /// The applications whose copies a scope names.
    std::vector<RunningApplicationQuit::Target>
    runningCopyTargets(AppUninstallRunningCopiesScope scope) const;

    // ---- Apply (UninstallerSliceApply.cpp)

    /// Removes the selection of the plan. Running copies of its application are quit first,
    /// but only when the user confirmed each of them (`confirmedCopies`, as the sheet named
    /// them): any other copy stops the removal, and so does one that outlives the grace period.
    void startAppUninstallApply(CleanupActionKind action,
                                const std::vector<RunningApplication>& confirmedCopies);
    /// `handOvers`: the bytes of removed names that stay in the disk scan under a name of their
    /// file that stays. `goneBefore`: the plan's paths found missing before the move and gone
    /// still, which leave the disk scan as the removed ones do.
    void finishAppUninstallApply(const CleanupResult& result, CleanupActionKind action,
                                 const std::vector<std::string>& paths,
                                 const AppUninstallScopedAccessRoots& roots,
                                 const std::vector<LinkedBytesHandOver>& handOvers = {},
                                 const std::vector<std::string>& goneBefore = {});
    std::optional<std::string>
    runningTargetApplicationPath(const std::optional<std::string>& bundleID,
                                 const std::string& bundlePath) const;
    /// Asks the copies to quit; `done` receives, on the main thread, whether none runs after at
    /// most the grace period. Polls on a timer: the main thread never waits.
    void quitRunningApplication(std::vector<RunningApplication> copies,
                                std::function<void(bool)> done);
    /// False when no copy runs: the removal goes on. Otherwise the removal waits: the copies are
    /// quit when the user confirmed every one of them and `restart` runs once they are gone, with
    /// nothing confirmed, so that a copy started meanwhile stops it; an unconfirmed copy, or one
    /// still running after the grace period, stops the removal with the still-running line
    /// naming `name`.
    bool waitsForRunningCopies(const std::vector<RunningApplication>& running,
                               const std::vector<RunningApplication>& confirmedCopies,
                               const std::string& name, std::function<void()> restart);
    std::vector<std::string> appUninstallPermissionDeniedPaths(const CleanupResult& result) const;
    AppUninstallErrorTextFacts appUninstallErrorTextFacts(const std::string& homePath) const;
    bool requestHomeFolderAccessGranted();

    // ---- Plan actions and preview issues (UninstallerSlicePlanActions.cpp)

    AppUninstallPreflightRecord appUninstallPreflightRecord() const;
    Q_SIGNAL void appUninstallPreflightChanged();
    TextListModel* appUninstallErrorMessageList() { return &appUninstallErrorMessageList_; }
    /// Shows the administrator-delete confirmation; the dialog, not this, starts the removal.
    Q_INVOKABLE void requestAppUninstallAdministratorDelete();
    Q_SIGNAL void appUninstallAdministratorDeleteRequested();
    /// A store build that the system kept from removing an application bundle.
    bool shouldShowBroaderAccessHint() const;
    /// Shows the running Kelvane's bundle in the file manager.
    Q_INVOKABLE void revealRunningApplication();
    /// Shows the application that started Kelvane, unless that is Kelvane itself.
    Q_INVOKABLE void revealHostApplication();
    /// The web page of the directly distributed edition.
    static constexpr std::string_view directEditionPageAddress = "https://kelvane.app/direct";
    Q_INVOKABLE void openDirectEditionPage();

    // ---- Administrator removal (UninstallerSliceApply.cpp)

    /// Running copies of the bundles it deletes are quit first, as the plan's removal does.
    void deleteAppUninstallWithAdministratorPrivileges(
        const std::vector<RunningApplication>& confirmedCopies);
    /// The denied paths the administrator removal deletes: the application bundles directly in
    /// "/Applications" that the system does not protect, in their recorded order.
    std::vector<std::string> elevatedRemovalCandidates() const;
    void finishAppUninstallElevatedRemoval(const CleanupResult& result,
                                           const std::vector<std::string>& paths);

    // ---- Undo and follow-up (UninstallerSliceApply.cpp)

    Q_INVOKABLE void startAnotherAppUninstall(bool refreshInventory);
    Q_INVOKABLE void reviewAppUninstallLeftovers();
    void openRemovedAppLeftoversPlan(const AppUninstallPlan& plan);
    Q_INVOKABLE void undoLastMoveToTrash();
    /// After an undo put `restoredPaths` back: the completion is stale, an application whose
    /// bundle came back is no longer a removed one, and the sizes of what came back are measured
    /// again (their cached and persisted sizes are dropped) by a fresh inventory.
    void handleItemsRestoredByUndo(const std::vector<std::string>& restoredPaths);
    Q_INVOKABLE void emptyTrash();

    /// Stops the slice's background work and waits for it to return.
    void stopTasks();

private:
    /// Reads the copies `scope` names off the main thread; `answer` gets them on the main
    /// thread unless a newer read counted on `latestRead` started meanwhile.
    void readRunningCopies(AppUninstallRunningCopiesScope scope, std::uint64_t& latestRead,
                           std::function<void(std::vector<RunningApplication>)> answer);
    /// Lists the copies of the scope unless a newer read started.
    void readAppUninstallRunningCopies();
    void watchCurrentPlanAppRunning();
    void readCurrentPlanAppRunning();
    void showStillRunningStatus(const std::string& name);
    /// Takes the sizes measured for the removal sheet into the shown plan, then asks for the
    /// sheet; nothing when another plan is shown by now.
    void finishConfirmationMeasurement(AppUninstallPlan measured, const QString& action,
                                       std::uint64_t measurementID);
    /// Takes the sizes of `measured` into the shown plan and the lists that show it, when it is
    /// the shown plan measured again; false when another plan is shown by now.
    bool adoptMeasuredPlanSizes(const AppUninstallPlan& measured);
    void advanceAppUninstallSelectionRevision();
    void appInventorySelectedPathsDidSet(const std::vector<std::string>& paths);
    void refreshInstalledAppList();
    /// Keeps `installedAppList` in step with every input of the visible list.
    void refreshInstalledAppListOnChange();
    /// Keeps the preflight's signal and the issues' list in step with their inputs.
    void followPlanActionInputs();
    AppUninstallAccessState derivedAppUninstallAccessState() const;
    /// Forgets the selected application, its plan and its preview.
    void clearInstalledAppSelectionState();
    /// Keeps the selected application when it is still listed, else selects the first visible,
    /// or leaves that to the end of the sizing when the size order is not known yet.
    void selectAfterInventoryRefresh();
    /// True while the list is sorted by size and a visible application has no size yet, so its
    /// first row may not be the one it shows once sized.
    bool isSizeOrderPending(const std::vector<InstalledAppDescriptor>& visible) const;
    /// Selects the first visible application once the sizes are in, when the refresh left that
    /// choice to them and nothing was selected meanwhile.
    void selectFirstVisibleAppOnceSized();
    void dropRemovedAppPlansOfInstalledApps();
    /// The one step offered when macOS refused to remove a bundle the uninstaller could reach.
    PermissionActionStep finderRemovalStep(const std::string& deniedBundle) const;
    /// Ends the spinner and shows no plan, with a status line saying why.
    void clearPlanWithStatus(std::string_view spinnerReason, std::string_view key,
                             std::string_view english);
    bool isHomeAccessRoot(const std::string& path) const;
    std::string grantPromptTitle(const std::string& folderName) const;
    /// The plan's application, else the selected one, else "the selected app".
    std::string grantPromptApplicationName() const;
    /// The standardised folder the user picked; none when the picker was cancelled.
    std::optional<std::string> chooseFolder(std::string title, std::string message,
                                            const std::optional<std::string>& suggestedPath) const;
    /// Records a grant with the uninstaller as its source; false when it cannot be bookmarked.
    bool grantUninstallerFolder(const std::string& folder);
    std::string localizedText(std::string_view key, std::string_view english) const;
    /// Says in the status line that no settings pane opens here and what to do instead.
    void showNoSettingsPaneStatus();
    const AppUninstallerProviding& engine() const;
    bool isCrashReportingOn() const;

    // Runs `task` on the task pool; the slice waits for it before it goes.
    TaskHandle<> runInBackground(std::function<void(std::stop_token)> task);
    void forgetFinishedTasks();
    /// Cancels the task of a kind, if any, and forgets its handle.
    static void cancelTask(std::optional<TaskHandle<>>& task);

    Peers peers_;
    LocalizationLookup& localization_;
    WordedTexts wordedTexts_{localization_};
    std::shared_ptr<const PermissionsDiagnosticsProviding> permissions_;
    std::string home_;
    std::shared_ptr<TaskPool> taskPool_;
    std::shared_ptr<const ActionsEngineType> actions_;
    std::shared_ptr<const AppUninstallerProviding> appUninstaller_;
    std::shared_ptr<Settings> settings_;
    std::shared_ptr<FolderPicker> folderPicker_;
    std::function<Date()> now_;
    CrashReportingClient* crashReporting_;
    std::shared_ptr<SystemSettingsOpener> settingsOpener_;
    std::shared_ptr<const RunningApplications> runningApplications_;
    std::shared_ptr<const ElevatedRemoving> elevatedRemover_;
    std::function<void(const std::string&)> copyToClipboard_;
    std::string processInfoRoot_;
    std::string osReleasePath_;
    UrlOpener openUrl_;

    AppUninstallTargetMode appUninstallTargetMode_ = AppUninstallTargetMode::installedApp;
    bool appUninstallIncludeCautionPaths_ = false;
    qint64 appUninstallSelectionRevision_ = 0;
    std::optional<AppUninstallPlan> currentAppUninstallPlan_;
    std::optional<CleanupResult> appUninstallDryRunResult_;
    std::shared_ptr<const AppInventoryContext> appInventoryContext_;
    TextListModel appInventorySelectedPathList_{this};
    InstalledAppListModel installedAppList_{this};
    TextListModel appUninstallErrorMessageList_{this};

    std::optional<TaskHandle<>> appInventoryRefreshTask_;
    std::optional<TaskHandle<>> appInventorySizeTask_;
    std::optional<TaskHandle<>> appInventoryFootprintTask_;
    bool firstVisibleAppAwaitsSizes_ = false;
    std::optional<TaskHandle<>> removedAppInventoryTask_;
    std::optional<TaskHandle<>> appUninstallAccessRefreshTask_;
    /// Shared by plan building and the removed-app search: either supersedes the other.
    std::optional<TaskHandle<>> appUninstallPlanTask_;
    /// Polls a quitting application; the main thread never waits on it.
    QTimer quitPollTimer_;
    std::function<std::chrono::steady_clock::time_point()> monotonicNow_;
    AppUninstallRunningCopiesScope appUninstallRunningCopiesScope_ =
        AppUninstallRunningCopiesScope::none;
    AppUninstallRunningCopyListModel appUninstallRunningCopyList_{this};
    /// Reads the running copies again while a scope is set.
    QTimer runningCopiesTimer_;
    /// The last read started; an answer of an earlier read, or of a scope left since, is dropped.
    std::uint64_t runningCopiesReadID_ = 0;
    /// The last measurement started for the removal sheet; an earlier one opens no sheet.
    std::uint64_t confirmationMeasurementID_ = 0;
    /// Reads whether the shown plan's application runs while there is a plan.
    QTimer planAppRunningTimer_;
    std::uint64_t planAppRunningReadID_ = 0;
    bool planAppRunning_ = false;
    std::vector<TaskHandle<>> backgroundTasks_;
};

} // namespace kelvane

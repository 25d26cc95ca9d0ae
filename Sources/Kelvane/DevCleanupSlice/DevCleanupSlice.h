#pragma once

#include "Kelvane/Core/AnalyticsTracker.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/Records/DevCleanupReclaimableStatus.h"
#include "Kelvane/Core/TextListModel.h"
#include "Kelvane/Core/WordedTexts.h"
#include "Kelvane/DevCleanupSlice/DockerAvailability.h"
#include "Kelvane/DevCleanupSlice/DockerCleanupPreset.h"
#include "Kelvane/DevCleanupSlice/GuidedReviewItemListModel.h"
#include "Support/Date.h"
#include "Support/Environment.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

// Qt 6.4's moc cannot parse the concepts these headers bring in.
#ifndef Q_MOC_RUN
#include "ActionsEngine/CleanupResult.h"
#include "Analytics/AnalyticsEvent.h"
#include "DevProfiles/DevProfileDetection.h"
#include "DevProfiles/DevProfileRefreshEvent.h"
#include "DevProfiles/PermissionDiagnostic.h"
#include "DevProfiles/PermissionProbeDescriptor.h"
#include "DomainModels/CleanedItem.h"
#include "DomainModels/GrantedRootAccessSource.h"
#include "DomainModels/PermissionActionPlan.h"
#include "Kelvane/DevCleanupSlice/DevCleanupAccessRoots.h"
#include "Kelvane/DevCleanupSlice/DevCleanupRefreshProgress.h"
#include "Kelvane/DevCleanupSlice/DevProfileGuidedPreflight.h"
#include "Kelvane/DevCleanupSlice/DevProfileReadinessState.h"
#include "Kelvane/DevCleanupSlice/DockerCleanupPlanSignature.h"
#include "Kelvane/Onboarding/AppStoreReviewState.h"
#include "Kelvane/ScanPipeline/LinkedBytesHandOver.h"
#include "Support/Concurrency/TaskHandle.h"
#include "Support/UUID.h"

namespace kelvane {

// Per-profile collections of the slice; a macro argument cannot hold their commas.
using DevProfileReadinessStates = std::map<DevProfileID, DevProfileReadinessState>;
using DevProfileTexts = std::map<DevProfileID, std::string>;
using DevProfileTextLists = std::map<DevProfileID, std::vector<std::string>>;
using DevProfilePathSets = std::map<DevProfileID, std::set<std::string>>;
using DevProfileDockerPlans = std::map<DevProfileID, DockerCleanupPlanSignature>;
using DevProfileGuidedPreflights = std::map<DevProfileID, DevProfileGuidedPreflight>;
using PermissionStatusByPath = std::map<std::string, PermissionAccessStatus>;

} // namespace kelvane
#endif

namespace kelvane {

class ActionsEngineType;
class CleanupSlice;
class ContainerRuntimeCLI;
class CrashReportingClient;
class DevProfilesProviding;
class FolderPicker;
class GrantedRootRegistry;
class LocalizationLookup;
class PermissionsDiagnosticsProviding;
class ScanSlice;
class TaskPool;

/// What the Docker refinement of a profile refresh learns from the container tool.
struct DevCleanupDockerEstimate {
    std::int64_t reclaimableBytes = 0;
    /// Rows of the tool's disk-usage table that could be read.
    std::size_t rowCount = 0;
    /// Why the estimate failed, most telling first; empty when it did not.
    std::vector<std::string> errors;
    DockerAvailability availability = DockerAvailability::available;
};

/// Developer-tool caches: detection, sizing, readiness and the reclaimable space, the gates and
/// texts of each profile card, the folder access of the profile roots, and the Permissions
/// workspace's diagnostics refresh and permission plans (the diagnostics provider is the
/// developer-profiles module's).
///
/// Main thread only. Background work (the provider's stream, the Docker estimate, the probes)
/// runs on the task pool and hands its results back through the event loop; the request
/// identifiers, not locks, keep superseded work from writing.
///
/// It takes its engines and stores in `Dependencies`, and what it uses of the scan, cleanup,
/// settings and onboarding slices and of the hub in `Peers`.
class DevCleanupSlice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    /// The names of the developer-tool profiles found on this computer.
    Q_PROPERTY(TextListModel* detectedProfiles READ detectedProfiles CONSTANT)
    /// The raw id of the profile whose guided apply is open; empty while none is.
    Q_PROPERTY(QString guidedReviewProfileID READ guidedReviewProfileID WRITE
                   setGuidedReviewProfileID NOTIFY guidedReviewProfileIDChanged)
    /// The review items of `guidedReviewProfileID` with their selection.
    Q_PROPERTY(GuidedReviewItemListModel* guidedReviewItemRows READ guidedReviewItemRows CONSTANT)
    /// The raw ids of the profiles whose apply, dry run or guided preflight runs.
    Q_PROPERTY(QStringList applyInProgressProfileIDs READ applyInProgressProfileIDs NOTIFY
                   devProfileApplyInProgressChanged)
    Q_PROPERTY(QStringList dryRunInProgressProfileIDs READ dryRunInProgressProfileIDs NOTIFY
                   devProfileDryRunInProgressChanged)
    Q_PROPERTY(QStringList preflightInProgressProfileIDs READ preflightInProgressProfileIDs NOTIFY
                   devProfilePreflightInProgressChanged)
    KELVANE_STATE(std::vector<DevProfileDetection>, devProfileDetections, setDevProfileDetections,
                  devProfileDetectionsDidSet);
    KELVANE_STATE(DevProfileReadinessStates, devProfileReadinessStates,
                  setDevProfileReadinessStates, devProfileReadinessStatesDidSet);
    KELVANE_STATE(std::optional<DevCleanupRefreshProgress>, devCleanupRefreshProgress,
                  setDevCleanupRefreshProgress);
    KELVANE_STATE(std::optional<DevProfileID>, selectedDevProfileID, setSelectedDevProfileID);
    KELVANE_STATE(DevProfileTexts, devProfileStatusMessages, setDevProfileStatusMessages);
    KELVANE_STATE(DevProfileTextLists, devProfileErrorMessages, setDevProfileErrorMessages);
    KELVANE_STATE(DevProfilePathSets, devProfileLastDryRunPaths, setDevProfileLastDryRunPaths);
    KELVANE_STATE(DevProfilePathSets, devProfileSelectedPaths, setDevProfileSelectedPaths);
    KELVANE_STATE(DevProfileDockerPlans, devProfileLastDryRunDockerPlan,
                  setDevProfileLastDryRunDockerPlan);
    KELVANE_STATE(std::set<DevProfileID>, devProfileDryRunInProgress,
                  setDevProfileDryRunInProgress);
    KELVANE_STATE(std::set<DevProfileID>, devProfileApplyInProgress, setDevProfileApplyInProgress);
    KELVANE_STATE(std::set<DevProfileID>, devProfilePreflightInProgress,
                  setDevProfilePreflightInProgress);
    /// Names the profiles that the last apply (or batch) dropped because every path it was to
    /// move was already gone from disk; their cards leave with them, so the screen says it.
    /// Empty while there is nothing to say.
    KELVANE_WORDED_STATE(QString, devProfilesGoneNotice, setDevProfilesGoneNotice);
    /// Container runtimes whose command-line tool or daemon was missing at the last estimate.
    KELVANE_STATE(std::set<DevProfileID>, devProfilesWithoutRuntime, setDevProfilesWithoutRuntime);
    KELVANE_PROPERTY(bool, isDockerStopInProgress, setIsDockerStopInProgress) = false;
    KELVANE_STATE(DevProfileGuidedPreflights, devProfileGuidedPreflight,
                  setDevProfileGuidedPreflight);
    KELVANE_PROPERTY(bool, isDevProfilesRefreshing, setIsDevProfilesRefreshing) = false;
    KELVANE_STATE(std::optional<Date>, devProfilesLastRefreshedAt, setDevProfilesLastRefreshedAt);
    KELVANE_PROPERTY(DockerCleanupPreset, dockerCleanupPreset,
                     setDockerCleanupPreset) = DockerCleanupPreset::conservative;
    KELVANE_PROPERTY(bool, dockerIncludeStoppedContainerPrune,
                     setDockerIncludeStoppedContainerPrune) = false;
    KELVANE_PROPERTY(bool, dockerIncludeVolumePrune, setDockerIncludeVolumePrune) = false;
    KELVANE_STATE(std::vector<PermissionDiagnostic>, devCleanupAccessDiagnostics,
                  setDevCleanupAccessDiagnostics);
    KELVANE_STATE(std::optional<Date>, devCleanupAccessLastCheckedAt,
                  setDevCleanupAccessLastCheckedAt);
    KELVANE_PROPERTY(bool, isDevCleanupAccessRefreshing, setIsDevCleanupAccessRefreshing) = false;
    /// Derived from the detections and readiness states; written only by their change handling.
    KELVANE_STATE(std::optional<DevCleanupReclaimableStatus>, devCleanupReclaimableStatus,
                  setDevCleanupReclaimableStatus);

    /// The Permissions workspace's last applied diagnostics, in the provider's order; its status
    /// line, changed paths and refreshing flag are the settings slice's.
    KELVANE_STATE(std::vector<PermissionDiagnostic>, permissionDiagnostics,
                  setPermissionDiagnostics);
    KELVANE_STATE(PermissionStatusByPath, previousPermissionStatusByPath,
                  setPreviousPermissionStatusByPath);

public:
    /// A change of a whole guided selection at once.
    enum class GuidedSelectionChange {
        selectAll,
        deselectAll,
        /// Unticks the Xcode archives of the 14 days ending with the newest archive's day.
        keepRecentArchives,
        /// Unticks the newest device-support version of each device.
        keepLatestPerDevice,
    };
    Q_ENUM(GuidedSelectionChange)

    using DockerEstimator = std::function<DevCleanupDockerEstimate(std::stop_token)>;

    /// Reads what `docker system df` calls reclaimable; `environment` gives the PATH the tool is
    /// looked for in.
    static DockerEstimator dockerSystemDFEstimator(EnvironmentLookup environment);

    struct Dependencies {
        /// Must outlive the slice.
        LocalizationLookup& localization;
        /// Runs the slice's background work; must outlive the slice.
        TaskPool& taskPool;
        /// Measures the dry runs and moves the applied selections to the Trash; reached from the
        /// task pool only, since it blocks.
        std::shared_ptr<const ActionsEngineType> actions;
        std::shared_ptr<const DevProfilesProviding> devProfiles;
        std::shared_ptr<const PermissionsDiagnosticsProviding> permissions;
        /// The user's real home folder, standardised.
        std::string home;
        /// Asks for the folders the user grants.
        std::shared_ptr<FolderPicker> folderPicker;
        std::function<Date()> now = Date::now;
        /// Receives the refresh's scope tag and breadcrumbs; may be null. Must outlive the slice.
        CrashReportingClient* crashReporting = nullptr;
        /// Runs on the task pool; none publishes Docker data with its measured size.
        DockerEstimator dockerEstimate = nullptr;
        /// Runs the container tools of the dry run, preflight, apply and container stop; none
        /// finds them on the process's PATH and at their install locations.
        std::shared_ptr<const ContainerRuntimeCLI> containerCLI = nullptr;
    };

    /// What the slice uses of the other slices and of the hub. The references must outlive the
    /// slice; the settings and onboarding slices are built after it, so theirs are operations.
    struct Peers {
        /// The granted folders: the access roots' grants and the diagnostics' selected folders.
        GrantedRootRegistry& grantedRoots;
        /// Its scan state tells whether a disk scan is running; what an apply moves to the Trash
        /// leaves its lists, map and totals.
        ScanSlice& scan;
        /// Records each finished apply in the history and offers the undo of a Trash move.
        CleanupSlice& cleanup;
        /// The settings slice's crash-reporting switch.
        std::function<bool()> crashReportingEnabled;
        /// The settings slice's state of the Permissions workspace, which the diagnostics
        /// refresh writes.
        std::function<void(bool)> setIsPermissionsRefreshing;
        std::function<void(TextRecipe<QString>)> setPermissionsStatusMessage;
        std::function<void(const std::vector<std::string>&)> setPermissionsChangedPaths;
        std::function<bool()> hasPermissionsChangedPaths;
        std::function<void(Date)> setPermissionsLastCheckedAt;
        std::function<void(std::optional<PermissionActionPlan>)> setScanPermissionActionPlan;
        /// The onboarding slice's usage counter and review moments.
        std::function<void()> countDryRunStarted;
        std::function<void(AppStoreReviewValueMoment, std::int64_t)> recordReviewValueMoment;
        AnalyticsTracker trackAnalytics;
        /// How long after start-up the deferred profile refresh runs.
        std::chrono::seconds bootstrapDevProfilesRefreshDelay;
        /// Shows an item in the file manager; false when nothing exists at the path.
        std::function<bool(const std::string& path)> revealInFinder;
    };

    DevCleanupSlice(Dependencies dependencies, Peers peers, QObject* parent = nullptr);
    ~DevCleanupSlice() override;

    TextListModel* detectedProfiles() { return &detectedProfiles_; }
    const TextListModel* detectedProfiles() const { return &detectedProfiles_; }

    // ---- The guided apply's surface (DevCleanupSliceGuidedReview.cpp); every selection change
    // here and every change of a Docker setting signals guidedAcknowledgementInvalidated

    QString guidedReviewProfileID() const { return guidedReviewProfileID_; }
    void setGuidedReviewProfileID(const QString& rawID);
    Q_SIGNAL void guidedReviewProfileIDChanged();
    GuidedReviewItemListModel* guidedReviewItemRows() { return &guidedReviewItemRows_; }
    const GuidedReviewItemListModel* guidedReviewItemRows() const { return &guidedReviewItemRows_; }
    QStringList applyInProgressProfileIDs() const;
    QStringList dryRunInProgressProfileIDs() const;
    QStringList preflightInProgressProfileIDs() const;
    /// The risk acknowledgement of the profile's guided apply no longer holds.
    Q_SIGNAL void guidedAcknowledgementInvalidated(const QString& profileID);
    /// Ticks or unticks the item of that row of `guidedReviewItemRows`.
    Q_INVOKABLE void setGuidedReviewRowSelected(int row, bool selected);
    /// Shows the item of that row in the file manager, by its bytes.
    Q_INVOKABLE void revealGuidedReviewRow(int row);
    Q_INVOKABLE void performSelectionChange(const QString& profileID, GuidedSelectionChange change);
    void performSelectionChange(DevProfileID id, GuidedSelectionChange change);
    /// Each item in turn; the status line left is the last one's.
    void setReviewItemsSelected(const std::vector<DevProfileGuidedReviewItem>& items, bool selected,
                                DevProfileID id);
    /// Conservative also takes stopped-container pruning out of the plan.
    Q_INVOKABLE void selectDockerPreset(DockerCleanupPreset preset);
    /// The guided apply's Apply Cleanup: a risky profile is applied too.
    Q_INVOKABLE void applyGuidedDevProfile(const QString& profileID);

    // ---- State (DevCleanupSliceState.cpp)

    /// The last dry-run result of each profile.
    const std::map<DevProfileID, CleanupResult>& devProfileDryRunResults() const {
        return devProfileDryRunResults_;
    }
    /// Results are not comparable, so every write notifies.
    void setDevProfileDryRunResults(std::map<DevProfileID, CleanupResult> results);
    Q_SIGNAL void devProfileDryRunResultsChanged();
    /// Callers waiting for a running cleanup of the profile to end; not observed.
    std::map<DevProfileID, std::vector<std::function<void()>>>& devProfileApplyCompletionWaiters() {
        return devProfileApplyCompletionWaiters_;
    }
    const std::map<DevProfileID, std::size_t>& devProfileDetectionIndex() const {
        return devProfileDetectionIndex_;
    }
    /// Only for tests that must point the index at a position the detections no longer hold.
    void overrideDevProfileDetectionIndexForTesting(std::map<DevProfileID, std::size_t> index) {
        devProfileDetectionIndex_ = std::move(index);
    }

    /// The profile's current detection, found through the index; null when it has none.
    const DevProfileDetection* devProfileDetection(DevProfileID id) const;
    /// The explicit selection of the profile (even an empty one), else every removal path of
    /// `items`, standardised.
    std::set<std::string>
    effectiveDevProfileSelection(DevProfileID id,
                                 const std::vector<DevProfileGuidedReviewItem>& items) const;
    /// The paths a cleanup of the profile would remove under the current selection.
    std::vector<std::string> selectedGuidedRemovalPaths(DevProfileID id) const;
    /// Detections whose estimate is ready (or that have no readiness state).
    int measuredDevProfileCount() const;
    void rebuildDevProfileDetectionIndex();
    std::optional<DevCleanupReclaimableStatus> computeDevCleanupReclaimableStatus() const;
    /// The Docker settings in force now.
    DockerCleanupPlanSignature currentDockerPlan() const;
    Q_INVOKABLE QString dockerCleanupPresetTitle(DockerCleanupPreset preset) const;
    Q_INVOKABLE QString dockerCleanupPresetSummary(DockerCleanupPreset preset) const;
    /// The profile's title in the interface language.
    std::string localizedTitle(const DevProfile& profile) const;
    /// Lists the titles of the detected profiles, worded again after a change of language.
    void publishDetectedProfileTitles();

    // ---- Refresh (DevCleanupSliceRefresh.cpp)

    /// Starts a refresh and returns at once; a running refresh and the pending start-up refresh
    /// are superseded. A silent refresh that supersedes a visible one stays visible, so the
    /// flag and the progress are always cleared by the refresh that owns them.
    Q_INVOKABLE void refreshDevProfiles(bool userInitiated);
    void handleDevProfileRefreshEvent(const DevProfileRefreshEvent& event, const UUID& requestID,
                                      Date startedAt, bool visible);
    /// Replaces the profile's detection or appends it; one without existing paths is ignored.
    void upsertDevProfileDetection(const DevProfileDetection& detection);
    /// Publishes the final detections, after the Docker refinement when Docker data was found.
    void finishDevProfilesRefresh(std::vector<DevProfileDetection> detections,
                                  const UUID& requestID, Date startedAt, bool visible);
    /// Keeps only `visible` profiles in every per-profile collection.
    void pruneDevProfileState(const std::set<DevProfileID>& visible);
    /// A disk scan or a duplicate scan is running.
    bool isDiskWorkActive() const;
    /// Starts the delay of the start-up refresh anew.
    void scheduleBootstrapDevProfilesRefresh();
    bool hasPendingBootstrapDevProfilesRefresh() const {
        return bootstrapDevProfilesRefreshTimer_.isActive();
    }
    /// What runs once the start-up delay has passed.
    void runBootstrapDevProfilesRefresh();
    const std::optional<UUID>& devProfilesRefreshRequestID() const {
        return devProfilesRefreshRequestID_;
    }
    bool hasRunningDevProfilesRefresh() const { return devProfilesRefreshRunning_; }

    // ---- Gates, status texts and hints (DevCleanupSliceGates.cpp)

    bool canApplySafe(DevProfileID id) const;
    bool canStartGuidedApply(DevProfileID id) const;
    bool canConfirmGuidedApply(DevProfileID id) const;
    /// Measured, or never given a readiness state: a cleanup, dry run or preflight may start.
    bool isDevProfileReady(DevProfileID id) const;
    /// Ready, or measured on disk with a failed refinement: a dry run, preflight or guided apply
    /// may start and say what went wrong (a Docker without its CLI says so only that way).
    bool canStartDevProfileWork(DevProfileID id) const;
    /// A profile without a readiness state counts as ready.
    DevProfileReadinessState devProfileReadinessState(DevProfileID id) const;
    /// Each of `paths` standardised, once: the form selections and dry runs are compared in.
    static std::set<std::string> standardizedFilePaths(const std::vector<std::string>& paths);
    bool requiresFreshDryRun(DevProfileID id) const;
    std::optional<CleanupResult> devProfileDryRunResult(DevProfileID id) const;
    std::string devProfileStatusText(DevProfileID id) const;
    std::optional<std::string> guidedApplyHint(DevProfileID id) const;
    std::vector<std::string> guidedApplyConsequences(DevProfileID id) const;
    std::vector<DevProfileGuidedReviewItem> guidedReviewItems(DevProfileID id) const;
    bool isGuidedReviewItemSelected(const DevProfileGuidedReviewItem& item, DevProfileID id) const;
    int selectedGuidedReviewItemCount(DevProfileID id) const;
    std::int64_t selectedGuidedReviewBytes(DevProfileID id) const;
    void setGuidedReviewItemSelected(bool selected, const DevProfileGuidedReviewItem& item,
                                     DevProfileID id);
    void selectAllGuidedReviewItems(DevProfileID id);
    void deselectAllGuidedReviewItems(DevProfileID id);

    // ---- Dry run (DevCleanupSliceDryRun.cpp)

    /// Measures what a cleanup of the profile's current selection would free, or for Docker
    /// what its prune plan would reclaim; or says in the status line why it cannot.
    void runDevProfileDryRun(DevProfileID id);
    /// `measuredSizes` holds what each path of the dry run holds now, measured with it.
    void finishDevProfileDryRun(DevProfileID id, const CleanupResult& result,
                                const std::vector<std::string>& paths,
                                const DevProfileDetection& detection,
                                const std::map<std::string, std::int64_t>& measuredSizes);
    /// A dry run measures after the estimate did: where the disk changed in between, its
    /// figures replace the estimate's, in the profile's size and in the review items it
    /// covered, so that the card, the totals, the sheet and its rows show one figure.
    void adoptDryRunSizes(DevProfileID id, const CleanupResult& result,
                          const std::map<std::string, std::int64_t>& measuredSizes);
    void finishDockerDryRun(DevProfileID id, const CleanupResult& result,
                            const std::vector<std::string>& paths,
                            const DockerCleanupPlanSignature& plan,
                            const DevProfileDetection& detection);

    // ---- Guided preflight (DevCleanupSlicePreflight.cpp)

    /// What a profile's paths hold, looked at off the main thread: the size of each one that
    /// still holds something, and the folders that are empty.
    struct RemainingPaths {
        std::map<std::string, std::int64_t> sizes;
        std::set<std::string> emptied;
    };
    static RemainingPaths lookAtPaths(const std::vector<std::string>& paths);
    /// Starts the guided preflight of a caution or dangerous profile and returns at once.
    void runGuidedPreflight(DevProfileID id);
    /// `measured` is what the profile's paths held when the preflight looked; the profile's
    /// size and paths take it, so that the card and every total show what the sheet lists.
    void finishGuidedPreflight(DevProfileID id, DevProfileGuidedPreflight preflight,
                               const DevProfileDetection& detection,
                               const RemainingPaths& measured);
    /// Carries the selection over to new review items: wholly selected what was partly
    /// selected, unselected what is new; everything selected the first time.
    void reconcileGuidedSelection(DevProfileID id,
                                  const std::vector<DevProfileGuidedReviewItem>& items);

    // ---- Apply (DevCleanupSliceApply.cpp)

    /// Moves the selection to the Trash, or runs the Docker prune plan, once the profile's
    /// guards pass; otherwise says in the status line why not.
    void applyDevProfile(DevProfileID id, bool allowRisky);
    /// `waiter` runs once, on the main thread, when the next apply of the profile has ended.
    void addDevProfileApplyCompletionWaiter(std::function<void()> waiter, DevProfileID id);
    /// Applies with a waiter that runs at once when a guard refuses the apply.
    void applyDevProfileWithCompletionWaiter(std::function<void()> waiter, DevProfileID id,
                                             bool allowRisky);
    void resumeDevProfileApplyCompletionWaiters(DevProfileID id);
    /// From here to `endJoinedUndoOffer`, the applies that move items to the Trash share one
    /// undo offer, so that one Undo puts back a whole batch rather than its last profile, and
    /// the profiles are detected again once, at the end: a refresh after each apply would leave
    /// the batch's later profiles not ready, and the batch would pass them by.
    void beginJoinedUndoOffer();
    void endJoinedUndoOffer();
    /// The refresh after an apply that attempted something; within a batch, at its end.
    void refreshAfterApply();
    /// Names the profile in devProfilesGoneNotice when the apply moved nothing of it and
    /// dropped it for the paths it found gone.
    void noteGoneProfile(const DevProfile& profile, const CleanupResult& result);
    /// The standardised paths of `paths` inside the latest scan's root that its map does not
    /// hold: only they need measuring before a move, for the figures the scan loses.
    std::vector<std::string> scannedPathsTheMapLacks(const std::vector<std::string>& paths) const;
    /// The items a Trash move took out of the latest scan's root, at the size the scan counted.
    std::vector<CleanedItem>
    cleanedItems(const CleanupResult& result,
                 const std::map<std::string, std::int64_t>& sizesBeforeMove) const;
    void clearGoneNotice();
    /// `remaining` holds what was already looked at off the main thread; any other remaining
    /// path is looked at here.
    /// `sizesBeforeMove` holds what each path held right before the move, for the paths the
    /// scan's map has not loaded; `handOvers` the bytes of moved names that stay in the scan
    /// under a name of their file that stays.
    void finishDevProfileApply(DevProfileID id, const CleanupResult& result,
                               const DevProfileDetection& detection,
                               const RemainingPaths& remaining = {},
                               const std::map<std::string, std::int64_t>& sizesBeforeMove = {},
                               const std::vector<LinkedBytesHandOver>& handOvers = {});
    void finishDockerApply(DevProfileID id, const CleanupResult& result, DockerCleanupPreset preset,
                           const DevProfileDetection& detection);
    void offerUndo(const CleanupResult& result, std::optional<UUID> historyEntryID);
    /// Drops the removed and already missing paths, and the folders the cleanup left empty, from
    /// the profile's detection, or the detection itself when none remains: a profile with
    /// nothing left to clean leaves the list as one whose folders are gone does.
    void updateDetectionAfterApply(DevProfileID id, const CleanupResult& result,
                                   const RemainingPaths& remaining = {});
    /// Gives the profile's detection the paths `remaining` of it with the sizes `looked` found
    /// (any path not looked at is looked at here), leaving out the empty folders; without any
    /// path left the detection goes.
    void adoptRemainingPaths(DevProfileID id, const std::vector<std::string>& remaining,
                             RemainingPaths looked);
    /// Stops every running Docker container, then runs the Docker preflight again; returns at
    /// once and does nothing while a stop runs.
    Q_INVOKABLE void stopRunningDockerContainers();

    // ---- Folder access and access roots (DevCleanupSliceAccess.cpp)

    std::map<DevProfileID, DevProfile> devProfileCatalogueByID() const;
    std::vector<DevCleanupAccessGroup> devCleanupAccessGroups() const;
    std::vector<PermissionProbeDescriptor> devCleanupAccessProbes() const;
    /// Starts a fresh access check of the profile roots and returns at once.
    Q_INVOKABLE void refreshDevCleanupAccess();
    void applyDevCleanupAccessDiagnostics(const UUID& requestID,
                                          const std::vector<std::string>& requestedPaths,
                                          std::vector<PermissionDiagnostic> diagnostics);
    std::vector<DevCleanupAccessGroup> blockedDevCleanupAccessGroups() const;
    std::optional<PermissionActionPlan> devCleanupPermissionActionPlan() const;
    PermissionActionStep
    devCleanupRootGrantStep(const DevCleanupAccessGroup& group,
                            const std::map<DevProfileID, DevProfile>& catalogue) const;
    bool hasGrantedRootAccess(const std::string& path) const;
    /// The user's real home folder, standardised.
    const std::string& homePath() const { return home_; }
    bool isDevCleanupAccessRecheckPending(const std::vector<DevCleanupAccessGroup>& groups) const;
    bool hasDevCleanupGrantedRoot() const;
    bool isDevCleanupAccessClear() const;
    /// Runs each time Dev Cleanup becomes the selected destination or its screen is shown; a
    /// second call finds the checks started and starts nothing.
    Q_INVOKABLE void devCleanupDestinationDidOpen();
    /// The Dev Cleanup folder grant: asks for a folder (starting at `suggestedPath`) and, once
    /// it is granted, re-checks access and starts a visible refresh.
    void requestDevCleanupFolderAccess(const std::optional<std::string>& suggestedPath);
    /// Records a grant of `folderPath` in the registry; false when it cannot be bookmarked.
    bool recordGrantedFolder(const std::string& folderPath, GrantedRootAccessSource source,
                             Date grantedAt);
    std::string grantPromptFolderName(const std::optional<std::string>& path) const;
    std::string devCleanupGrantPromptFolderName(const std::optional<std::string>& path) const;

    // ---- The screen's operations by raw profile id (DevCleanupSliceScreen.cpp); an unknown id
    // does nothing

    Q_INVOKABLE void runDevProfileDryRun(const QString& profileID);
    Q_INVOKABLE void runGuidedPreflight(const QString& profileID);
    /// The one-click apply of a safe profile: never a risky one.
    Q_INVOKABLE void applySafeDevProfile(const QString& profileID);
    /// Shows the profile's detected path at `index` in the file manager, by its bytes.
    Q_INVOKABLE void revealDetectedPath(const QString& profileID, int index);

    // ---- Permissions workspace (DevCleanupSlicePermissions.cpp)

    /// Starts a diagnostics refresh of the built-in locations and the granted folders.
    Q_INVOKABLE void refreshPermissionDiagnostics();
    void applyPermissionDiagnosticsRefresh(const UUID& requestID,
                                           std::vector<PermissionDiagnostic> diagnostics);
    /// Adds a folder to the diagnostics by granting it, then refreshes them.
    void chooseFolderForAccessDiagnostics(const std::optional<std::string>& suggestedPath);
    std::optional<PermissionActionPlan> permissionsActionPlan() const;
    /// The ordered steps that lead to the access `blocked` lacks; none when no step applies.
    std::optional<PermissionActionPlan>
    makePermissionActionPlan(PermissionWorkflowContext context,
                             const std::vector<PermissionDiagnostic>& blocked) const;
    int accessiblePermissionCount() const;
    int missingPermissionCount() const;

    /// Stops the slice's background work and waits for it to return.
    void stopTasks();

private:
    /// Keeps the review rows and the acknowledgement signal in step with the state they follow.
    void connectGuidedReview();
    void refreshGuidedReviewItemRows();
    std::optional<DevProfileID> guidedReviewProfile() const;
    void invalidateGuidedAcknowledgement(DevProfileID id);
    void devProfileDetectionsDidSet(const std::vector<DevProfileDetection>& detections);
    void devProfileReadinessStatesDidSet(const DevProfileReadinessStates& states);
    void updateDevCleanupReclaimableStatus();
    void setReadinessState(DevProfileID id, DevProfileReadinessState state);
    void removeStatusMessage(DevProfileID id);
    /// Stores a profile's status line, worded again after a change of the interface language.
    void setStatusMessage(DevProfileID id, TextRecipe<std::string> message);
    /// The profiles' status lines, the ones stored with a recipe worded anew.
    DevProfileTexts rewordedStatusMessages() const;
    /// The sentence and next step for a Docker that cannot answer; none while it can.
    std::optional<std::string> dockerUnavailableText(DockerAvailability availability) const;
    void setRuntimeMissing(DevProfileID id, bool missing);
    std::string localizedText(std::string_view key, std::string_view english) const;
    /// A run's status line `english` (a plural message over the `total` items, with "%@" for the
    /// `done` count and then for `bytes`), in the interface language.
    std::string countedItemsStatusText(std::string_view key, std::string_view english,
                                       std::int64_t done, std::int64_t total,
                                       std::int64_t bytes) const;
    const ContainerRuntimeCLI& containerCLI() const { return *containerCLI_; }
    /// Stores a profile's error lines, worded again after a change of the interface language.
    void setErrorMessages(DevProfileID id, TextRecipe<std::vector<std::string>> messages);
    /// Leaves the profile an empty list of error lines.
    void clearErrorMessages(DevProfileID id);
    void removeErrorMessages(DevProfileID id);
    /// The profiles' error lines, the ones stored with a recipe worded anew.
    DevProfileTextLists rewordedErrorMessages() const;
    /// The error lines of a dry run's or an apply's result, the first eight of them.
    void setErrorLines(DevProfileID id, const CleanupResult& result);
    /// What ends every dry run: no longer in progress, its result, errors and paths kept.
    void endDryRun(DevProfileID id, const CleanupResult& result,
                   const std::vector<std::string>& paths);
    /// What ends every apply: no longer in progress, its waiters resumed, the dry run used up,
    /// its error lines shown.
    void endApply(DevProfileID id, const CleanupResult& result);
    void eraseDevProfileDryRun(DevProfileID id);
    // "empty", "failed", "success" or "partial", as the dry-run and apply events report it.
    static std::string analyticsOutcome(const CleanupResult& result);
    void trackDryRunCompleted(DevProfileID id, const CleanupResult& result, RiskLevel risk);
    void trackApplied(DevProfileID id, const CleanupResult& result, RiskLevel risk);
    /// Records `event` for a dry run or an apply of `id`, and a review value moment when every
    /// item of it succeeded.
    void trackProfileOutcome(AnalyticsEvent event, DevProfileID id, const CleanupResult& result,
                             RiskLevel risk, AnalyticsPropertyKey bytesKey, std::int64_t bytes,
                             AppStoreReviewValueMoment moment);
    void startTrashApply(DevProfileID id, std::vector<std::string> paths,
                         const DevProfileDetection& detection);
    void startDockerApply(DevProfileID id, const DevProfileDetection& detection);

    // Refresh steps.
    void writeProgress(const UUID& requestID, Date startedAt, DevCleanupRefreshStage stage,
                       int completedCount, int totalCount, int discoveredCount, int measuredCount,
                       std::optional<std::string> lastTitle, bool isVisible = true);
    void handlePhaseProgress(const DevProfileRefreshEvent::PhaseProgress& event,
                             const UUID& requestID, Date startedAt);
    void endRefreshWithoutSnapshot(const UUID& requestID, bool visible);
    void applyDockerEstimate(std::vector<DevProfileDetection> visibleDetections,
                             const DevCleanupDockerEstimate& estimate, const UUID& requestID,
                             Date startedAt, bool visible);
    void publishDevProfiles(std::vector<DevProfileDetection> visibleDetections,
                            const UUID& requestID, Date startedAt, bool visible);
    bool isCrashReportingOn() const;
    void addBreadcrumb(std::string category, std::string message,
                       std::map<std::string, std::string> data);
    void endRefreshScopeTag();

    // Runs `task` on the task pool; the slice waits for it before it goes.
    TaskHandle<> runInBackground(std::function<void(std::stop_token)> task);
    void forgetFinishedTasks();

    Peers peers_;
    LocalizationLookup& localization_;
    WordedTexts wordedTexts_{localization_};
    std::map<DevProfileID, TextRecipe<std::string>> statusMessageRecipes_;
    std::map<DevProfileID, TextRecipe<std::vector<std::string>>> errorMessageRecipes_;
    TaskPool& taskPool_;
    std::shared_ptr<const ActionsEngineType> actions_;
    std::shared_ptr<const DevProfilesProviding> devProfiles_;
    std::shared_ptr<const PermissionsDiagnosticsProviding> permissions_;
    std::string home_;
    std::shared_ptr<FolderPicker> folderPicker_;
    std::function<Date()> now_;
    CrashReportingClient* crashReporting_;
    DockerEstimator dockerEstimate_;
    std::shared_ptr<const ContainerRuntimeCLI> containerCLI_;

    TextListModel detectedProfiles_{this};
    QString guidedReviewProfileID_;
    GuidedReviewItemListModel guidedReviewItemRows_{this};
    std::map<DevProfileID, CleanupResult> devProfileDryRunResults_;
    std::map<DevProfileID, std::vector<std::function<void()>>> devProfileApplyCompletionWaiters_;
    bool joinsUndoOffer_ = false;
    // The offer the batch's first move made, which its later moves join.
    std::optional<UUID> joinedUndoOfferID_;
    // An apply of the batch asked for the refresh that its end starts.
    bool refreshesAfterJoinedApplies_ = false;
    // The profiles named by devProfilesGoneNotice, in the order they were dropped.
    std::vector<DevProfile> goneProfiles_;
    std::map<DevProfileID, std::size_t> devProfileDetectionIndex_;

    std::optional<TaskHandle<>> devProfilesRefreshTask_;
    // From the start of a refresh until it published or ended without a snapshot.
    bool devProfilesRefreshRunning_ = false;
    std::optional<UUID> devProfilesRefreshRequestID_;
    QTimer bootstrapDevProfilesRefreshTimer_;
    std::optional<TaskHandle<>> devCleanupAccessRefreshTask_;
    std::optional<UUID> devCleanupAccessRefreshRequestID_;
    std::optional<TaskHandle<>> permissionsRefreshTask_;
    std::optional<UUID> permissionsRefreshRequestID_;
    std::vector<TaskHandle<>> backgroundTasks_;
};

} // namespace kelvane

#pragma once

#include "Kelvane/Core/AnalyticsTracker.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/WordedTexts.h"
#include "Support/Date.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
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
#include "ActionsEngine/CleanupResult.h"
#include "DomainModels/CleanedItem.h"
#include "DuplicateEngine/DuplicateFolderScanModel.h"
#include "DuplicateIndex/DuplicateReviewGroupState.h"
#include "Kelvane/Core/DuplicateReviewLogger.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewApplyPlan.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewGroupSelection.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewScanState.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewApplyPlan.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewApplyWarning.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupSelection.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewMode.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewOptions.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewPresetPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewProgress.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewQueueFilter.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewQueueMemos.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewSelectionAuditEntry.h"
#include "Kelvane/ScanPipeline/LinkedBytesHandOver.h"
#include "Support/Concurrency/TaskHandle.h"
#include "Support/Environment.h"
#include "Support/UUID.h"

namespace kelvane {

// Collections of the slice; a macro argument cannot hold their commas.
using DuplicateReviewSelectionsByGroupID = std::map<std::string, DuplicateReviewGroupSelection>;
using DuplicateFolderReviewSelectionsByGroupID =
    std::map<std::string, DuplicateFolderReviewGroupSelection>;
using DuplicateReviewUserStatesByKey = std::map<duplicateindex::DuplicateReviewGroupStateKey,
                                                duplicateindex::DuplicateReviewGroupUserState>;

} // namespace kelvane
#endif

namespace kelvane {

class ActionsEngineType;
class CleanupSlice;
class CrashReportingClient;
class DuplicateEngineType;
class DuplicateFolderEngineType;
class FolderPicker;
class FrameSlice;
class LocalizationLookup;
class ScanSlice;
class TaskPool;
struct DuplicateKeptCopy;
struct DuplicateKeptCopiesCheck;
struct DuplicateFolderKeptCheck;
struct DuplicateFolderGroupLeaving;
class DuplicateFolderApplyRevalidator;
class DuplicateApplyRevalidator;
enum class AppStoreReviewValueMoment;
namespace duplicateindex {
class DuplicateIndexStoreType;
}

/// The duplicate review of files and folders: the scans of both modes, their roots, the
/// selections and per-group review decisions, the preset previews, Preview Removal and the
/// revalidated Move to Trash that updates the review in place. It works through the engines of
/// its Dependencies and the slices and operations of its Peers, and reaches nothing else.
///
/// Main thread only. Scans, removals and the volume refresh run on the task pool and hand their
/// results back through the event loop; a scan's result is applied only while its run id is the
/// active one, and nothing is applied once the slice is gone.
class DuplicatesSlice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    // ---- Mode, scope and options
    KELVANE_STATE(DuplicateReviewMode, duplicateReviewMode, setDuplicateReviewMode,
                  duplicateReviewModeDidSet) = DuplicateReviewMode::exactFiles;
    KELVANE_STATE(DuplicateReviewScope, duplicateReviewScope,
                  setDuplicateReviewScope) = DuplicateReviewScope::homeFolder;
    KELVANE_STATE(DuplicateReviewOptions, duplicateReviewOptions, setDuplicateReviewOptions,
                  duplicateReviewOptionsDidSet);
    KELVANE_PROPERTY(bool, duplicateReviewCloudDownloadAcknowledged,
                     setDuplicateReviewCloudDownloadAcknowledged) = false;

    // ---- Scan states, selections and review
    KELVANE_STATE(DuplicateReviewScanState, duplicateReviewScanState, setDuplicateReviewScanState,
                  duplicateReviewScanStateDidSet);
    KELVANE_STATE(DuplicateFolderReviewScanState, duplicateFolderReviewScanState,
                  setDuplicateFolderReviewScanState, duplicateFolderReviewScanStateDidSet);
    KELVANE_STATE(DuplicateReviewSelectionsByGroupID, duplicateReviewSelectionsByGroupID,
                  setDuplicateReviewSelectionsByGroupID);
    KELVANE_STATE(DuplicateFolderReviewSelectionsByGroupID,
                  duplicateFolderReviewSelectionsByGroupID,
                  setDuplicateFolderReviewSelectionsByGroupID);
    KELVANE_STATE(DuplicateReviewQueueFilter, duplicateReviewQueueFilter,
                  setDuplicateReviewQueueFilter,
                  duplicateReviewQueueFilterDidSet) = DuplicateReviewQueueFilter::unreviewed;
    KELVANE_WORDED_STATE(std::optional<std::string>, duplicateReviewReviewStateStatusMessage,
                         setDuplicateReviewReviewStateStatusMessage);
    KELVANE_STATE(std::optional<DuplicateReviewPresetPreview>, duplicateReviewPresetPreview,
                  setDuplicateReviewPresetPreview);
    KELVANE_STATE(std::vector<DuplicateReviewSelectionAuditEntry>,
                  duplicateReviewSelectionAuditTrail, setDuplicateReviewSelectionAuditTrail);
    KELVANE_WORDED_STATE(std::optional<std::string>, duplicateReviewLastSelectionStatusMessage,
                         setDuplicateReviewLastSelectionStatusMessage);
    KELVANE_WORDED_STATE(std::optional<std::string>,
                         duplicateFolderReviewLastSelectionStatusMessage,
                         setDuplicateFolderReviewLastSelectionStatusMessage);

    // ---- Removal preview and Move to Trash
    KELVANE_STATE(std::optional<DuplicateReviewApplyPlan>, duplicateApplyPlan,
                  setDuplicateApplyPlan);
    KELVANE_STATE(std::optional<DuplicateFolderReviewApplyPlan>, duplicateFolderApplyPlan,
                  setDuplicateFolderApplyPlan);
    KELVANE_STATE(std::optional<CleanupResult>, duplicateApplyDryRunResult,
                  setDuplicateApplyDryRunResult);
    KELVANE_STATE(std::optional<CleanupResult>, duplicateFolderApplyDryRunResult,
                  setDuplicateFolderApplyDryRunResult);
    KELVANE_WORDED_STATE(std::vector<DuplicateReviewApplyWarning>, duplicateApplyWarnings,
                         setDuplicateApplyWarnings);
    KELVANE_WORDED_STATE(std::vector<DuplicateReviewApplyWarning>, duplicateFolderApplyWarnings,
                         setDuplicateFolderApplyWarnings);
    KELVANE_WORDED_STATE(std::vector<std::string>, duplicateApplyErrorMessages,
                         setDuplicateApplyErrorMessages);
    KELVANE_WORDED_STATE(std::vector<std::string>, duplicateFolderApplyErrorMessages,
                         setDuplicateFolderApplyErrorMessages);
    KELVANE_PROPERTY(bool, isDuplicateApplyPreviewRunning,
                     setIsDuplicateApplyPreviewRunning) = false;
    KELVANE_PROPERTY(bool, isDuplicateFolderApplyPreviewRunning,
                     setIsDuplicateFolderApplyPreviewRunning) = false;
    KELVANE_PROPERTY(bool, isDuplicateApplyRunning, setIsDuplicateApplyRunning) = false;
    KELVANE_PROPERTY(bool, isDuplicateFolderApplyRunning, setIsDuplicateFolderApplyRunning) = false;
    /// The status line of the running preview or cleanup of exact-file duplicates.
    KELVANE_WORDED_PROPERTY(QString, duplicateApplyStatusMessage, setDuplicateApplyStatusMessage);
    /// The same for exact-folder duplicates.
    KELVANE_WORDED_PROPERTY(QString, duplicateFolderApplyStatusMessage,
                            setDuplicateFolderApplyStatusMessage);
    KELVANE_STATE(std::optional<std::string>, duplicateApplyPreviewSelectionSignature,
                  setDuplicateApplyPreviewSelectionSignature);
    KELVANE_STATE(std::optional<std::string>, duplicateFolderApplyPreviewSelectionSignature,
                  setDuplicateFolderApplyPreviewSelectionSignature);

    // ---- Member actions, external volumes and the custom folder
    /// Set to a new id to ask Disk Analysis to show its disk map.
    KELVANE_STATE(std::optional<UUID>, duplicateReviewOpenDiskMapRequestID,
                  setDuplicateReviewOpenDiskMapRequestID);
    KELVANE_STATE(std::vector<DuplicateReviewExternalVolume>, duplicateReviewExternalVolumes,
                  setDuplicateReviewExternalVolumes);
    KELVANE_STATE(std::optional<std::string>, duplicateReviewSelectedExternalVolumePath,
                  setDuplicateReviewSelectedExternalVolumePath);
    KELVANE_STATE(std::optional<std::string>, duplicateReviewCustomFolderPath,
                  setDuplicateReviewCustomFolderPath);
    KELVANE_PROPERTY(bool, isDuplicateReviewRefreshingExternalVolumes,
                     setIsDuplicateReviewRefreshingExternalVolumes) = false;

    // ---- Run ids, revisions and loaded review states
    KELVANE_STATE(std::optional<UUID>, duplicateReviewActiveRunID, setDuplicateReviewActiveRunID);
    KELVANE_STATE(DuplicateReviewUserStatesByKey, duplicateReviewUserStatesByKey,
                  setDuplicateReviewUserStatesByKey);
    KELVANE_PROPERTY(quint64, duplicateReviewReviewStateRevision,
                     setDuplicateReviewReviewStateRevision) = 0;
    KELVANE_PROPERTY(quint64, duplicateReviewSelectionRevision,
                     setDuplicateReviewSelectionRevision) = 0;
    KELVANE_PROPERTY(bool, hasLoadedDuplicateReviewUserStates,
                     setHasLoadedDuplicateReviewUserStates) = false;
    KELVANE_STATE(std::optional<std::string>, trackedDuplicateReviewRecommendationScanSignature,
                  setTrackedDuplicateReviewRecommendationScanSignature);

public:
    struct Dependencies {
        /// Must outlive the slice.
        LocalizationLookup& localization;
        /// The user's real home folder, standardised.
        std::string home;
        /// Runs the scans, previews, removals, review-state reads and writes and the volume
        /// refresh.
        std::shared_ptr<TaskPool> taskPool;
        /// The dry runs of Preview Removal and the moves of Move to Trash.
        std::shared_ptr<const ActionsEngineType> actions;
        std::shared_ptr<DuplicateEngineType> duplicateEngine;
        std::shared_ptr<DuplicateFolderEngineType> duplicateFolderEngine;
        /// Where the per-group review decisions are kept.
        std::shared_ptr<duplicateindex::DuplicateIndexStoreType> duplicateIndex;
        /// The application's data folder; its parent is the data home, whose trash a scan
        /// leaves out.
        std::string applicationSupportFolder;
        /// Asks for the custom folder.
        std::shared_ptr<FolderPicker> folderPicker;
        std::function<Date()> now = Date::now;
        /// Receives tags and breadcrumbs; may be null. Must outlive the slice.
        CrashReportingClient* crashReporting = nullptr;
        /// Where the review logger reads its level.
        EnvironmentLookup environmentVariables = processEnvironmentVariable;
        /// Where the review logger writes its lines.
        LogSink logSink = standardOutputSink();
        /// Lists the mounted external volumes; none means the mount table's.
        std::function<std::vector<DuplicateReviewExternalVolume>()> mountedVolumes = nullptr;
    };

    /// The slices built before this one, which it uses directly, and the operations of the view
    /// model and of the slices built after it.
    struct Peers {
        /// Its disk map, where a member is revealed, and its granted roots, whose access a
        /// removal holds.
        ScanSlice& scan;
        /// Records a finished Move to Trash and offers its undo.
        CleanupSlice& cleanup;
        /// Opens Disk Analysis for a member revealed in the disk map.
        FrameSlice& frame;
        /// The usage counter of dry runs, for each Preview Removal.
        std::function<void()> countDryRunStarted;
        /// Counts a successful preview or removal of `bytes` towards the review prompt.
        std::function<void(AppStoreReviewValueMoment moment, std::int64_t bytes)>
            recordReviewValueMoment;
        /// The user's crash-reporting switch; the scans tag and report only while it is on.
        std::function<bool()> crashReportingEnabled;
        AnalyticsTracker trackAnalytics;
        /// Shows the path selected in the file manager; answers whether it exists.
        std::function<bool(const std::string& path)> revealInFinder;
    };

    DuplicatesSlice(Dependencies dependencies, Peers peers, QObject* parent = nullptr);
    ~DuplicatesSlice() override;

    /// Cancels the slice's tasks and waits for them to return.
    void stopTasks();

    /// Called by Disk Analysis once it has opened its disk map for `requestID`: clears the
    /// pending request when it is that one, so a request that replaced it stays pending.
    void consumeDuplicateReviewOpenDiskMapRequest(const std::optional<UUID>& requestID) {
        if (requestID && requestID == duplicateReviewOpenDiskMapRequestID_)
            setDuplicateReviewOpenDiskMapRequestID(std::nullopt);
    }

    const DuplicateReviewLogger& duplicateReviewLogger() const { return logger_; }

    // ==== Workspace, scan runs and options (DuplicatesSlice.cpp, DuplicatesSliceScan.cpp,
    // DuplicatesSliceFolderScan.cpp)

    void prepareDuplicateReviewWorkspace();
    /// The excluded root paths of a duplicate scan of `scope` under `home`, sorted.
    static std::vector<std::string> duplicateReviewExcludedRootPaths(const std::string& home,
                                                                     DuplicateReviewScope scope,
                                                                     bool excludeAppContainers);
    DuplicateFolderScanConfiguration makeDuplicateFolderScanConfiguration() const;

    // ---- Scan runs of both modes
    /// Starts an exact-file scan of the current scope. False, and nothing started, while a scan
    /// of either mode runs, while cloud-only files are included without the acknowledgement, or
    /// when the scope's root cannot be resolved (the state then shows why).
    bool startDuplicateReviewScan();
    /// Stops the running exact-file scan: its last published progress stays, marked cancelled.
    void cancelDuplicateReviewScan();
    /// As startDuplicateReviewScan for exact folders; needs no cloud acknowledgement.
    bool startDuplicateFolderReviewScan();
    void cancelDuplicateFolderReviewScan();
    /// Shows the next groups of a cancelled or completed scan, in the engine's order; nothing
    /// while scanning or when none is hidden.
    void showMoreDuplicateReviewGroups();
    void showMoreDuplicateFolderReviewGroups();
    /// The file engine's configuration for the current scope and options.
    DuplicateScanConfiguration makeDuplicateScanConfiguration() const;
    /// The files hashed at once: one fewer than the active processors, at least 1, at most 4.
    static std::int64_t duplicateScanHashConcurrency(std::int64_t activeProcessorCount);
    /// Whether a scan of either mode holds the shared task handle.
    bool hasDuplicateReviewScanTask() const { return duplicateReviewScanTask_.has_value(); }

    // ==== Roots, volumes and member actions (DuplicatesSliceRoots.cpp,
    // DuplicatesSliceMemberActions.cpp)

    void refreshDuplicateReviewExternalVolumes();

    // ---- Roots, external volumes and member actions
    /// The folder a duplicate scan starts from and how its progress screen names it.
    struct DuplicateReviewRootResolution {
        /// The standardised path of the scan root.
        std::string rootURL;
        /// The folder whose access the scan holds while it runs; none when it needs none.
        std::optional<std::string> securityScopedAccessURL;
        DuplicateReviewRootName displayName;
        std::string displayPath;

        friend bool operator==(const DuplicateReviewRootResolution&,
                               const DuplicateReviewRootResolution&) = default;
    };
    /// The root of the current scope. Throws DuplicateReviewRootResolutionError when the scope
    /// lacks its volume or folder.
    DuplicateReviewRootResolution resolveDuplicateReviewRoot();
    /// Asks for the custom folder and switches to its scope; true when a folder was chosen.
    bool
    chooseDuplicateReviewCustomFolder(const std::optional<std::string>& startingAt = std::nullopt);
    /// Never: the application runs unconfined, so it reaches every folder its user can and
    /// holds no access grants open while it scans.
    static constexpr bool isAppSandboxed() { return false; }
    /// The user and removable volumes mounted now, in name order. Any thread.
    static std::vector<DuplicateReviewExternalVolume> mountedDuplicateReviewExternalVolumes();

    /// The member actions: each checks that the path still exists first and answers whether it
    /// was carried out; a failure only sets the status line.
    bool revealDuplicateMemberInFinder(const std::string& path);
    bool quickLookDuplicateMember(const std::string& path);
    bool revealDuplicateMemberInDiskMap(const std::string& path);
    /// Whether the loaded disk map holds `path`; the file's existence is not checked.
    bool canRevealDuplicateMemberInDiskMap(const std::string& path) const;
    /// The coarse location written to the log in place of the path.
    std::string duplicateMemberPathCategory(const std::string& path) const;
    /// The preview the last successful Quick Look action opened; null without one or once it
    /// was closed.
    const class DuplicateReviewQuickLookPreviewController*
    duplicateReviewQuickLookPreviewController() const {
        return duplicateReviewQuickLookPreviewController_.get();
    }
    void closeDuplicateReviewQuickLookPreview();
    Q_SIGNAL void duplicateReviewQuickLookPreviewControllerChanged();

    // ==== Review state and queue (DuplicatesSliceReviewState.cpp, DuplicatesSliceQueue.cpp)

    void hydrateDuplicateReviewUserStates(bool force);
    void invalidateDuplicateReviewStateCaches();
    void invalidateDuplicateReviewSelectionCaches();
    /// The group with that id in the current file snapshot; null without one. Valid until the
    /// scan state is next written.
    const DuplicateReviewGroupPreview* duplicateReviewGroup(const std::string& groupID) const;
    /// The 1-based position of the group in the file snapshot, or "unknown".
    std::string duplicateReviewVisibleGroupOrdinal(const std::string& groupID) const;
    void applyDuplicateReviewQueueState(const DuplicateReviewGroupPreview& group,
                                        duplicateindex::DuplicateReviewQueueState queueState,
                                        const std::optional<std::string>& pinnedKeeperPath,
                                        const std::string& action, const std::string& reason);
    std::optional<duplicateindex::DuplicateReviewGroupUserState>
    duplicateReviewUserState(const DuplicateReviewGroupPreview& group);
    duplicateindex::DuplicateReviewQueueState
    duplicateReviewQueueState(const DuplicateReviewGroupPreview& group);
    void trackDuplicateReviewRecommendationBuckets();

    // ---- Review state, queue and summaries
    /// Writes every review state to the duplicate index in the background; the previous save
    /// is cancelled. Before the saved states have loaded it only starts their load: the change
    /// is merged into them and saved with them.
    void persistDuplicateReviewUserStates(const std::string& reason);
    /// The review-state actions on a group of the current snapshot; false when the group is not
    /// there (or, for unpin and reset, when there was nothing to undo).
    bool markDuplicateReviewGroupReviewed(const std::string& groupID);
    bool ignoreDuplicateReviewGroup(const std::string& groupID);
    bool restoreDuplicateReviewGroup(const std::string& groupID);
    bool blockDuplicateReviewGroup(const std::string& groupID);
    bool unpinDuplicateReviewKeeper(const std::string& groupID);
    bool resetDuplicateReviewState(const std::string& groupID);
    /// The error's type name in lower case, every other run of characters one "_": "unknown"
    /// when nothing is left.
    static std::string duplicateReviewErrorKind(const std::exception& error);

    DuplicateReviewSmartReviewSummary
    duplicateReviewSmartSummary(const DuplicateReviewGroupPreview& group);
    /// The groups `filter` lists, in their given order.
    std::vector<DuplicateReviewGroupPreview>
    filterDuplicateReviewGroups(const std::vector<DuplicateReviewGroupPreview>& groups,
                                DuplicateReviewQueueFilter filter);
    /// The queue rows: the snapshot's groups the filter lists, in queue order. Valid until the
    /// scan state, the filter or a review state next changes.
    const std::vector<DuplicateReviewGroupPreview>& duplicateReviewVisibleGroups();
    /// Larger savings, larger files and more copies first; then the first member's path (the
    /// name without members) and the id, in plain order.
    static bool duplicateReviewGroupOrder(const DuplicateReviewGroupPreview& a,
                                          const DuplicateReviewGroupPreview& b);
    DuplicateReviewQueueSummary duplicateReviewQueueSummary();
    DuplicateReviewSelectionSummary duplicateReviewSelectionSummary();
    DuplicateFolderReviewSelectionTotals duplicateFolderReviewSelectionSummary() const;
    DuplicateReviewGroupSelectionPresentation
    duplicateReviewSelectionPresentation(const DuplicateReviewGroupPreview& group,
                                         std::int64_t visibleMemberLimit);
    /// The explicit keeper while it is an unselected member; else the first unselected member
    /// in the localized standard order; none when every member is selected.
    static std::optional<std::string>
    duplicateReviewPrimaryKeeperPath(const DuplicateReviewGroupPreview& group,
                                     const DuplicateReviewGroupSelection& selection,
                                     const std::set<std::string>& selectedPaths);

    // ==== Selections, audit trail and preset previews (DuplicatesSliceSelection.cpp,
    // DuplicatesSlicePresetPreview.cpp)

    void reconcileDuplicateReviewSelections();
    void reconcileDuplicateFolderReviewSelections();
    void appendDuplicateReviewSelectionAudit(const std::string& action, const std::string& reasonID,
                                             std::int64_t beforeSelectedCount,
                                             std::int64_t afterSelectedCount);
    void
    clearDuplicateReviewSelectionForQueueState(const DuplicateReviewGroupPreview& group,
                                               duplicateindex::DuplicateReviewQueueState queueState,
                                               const std::string& action,
                                               const std::string& reasonID);
    const DuplicateFolderReviewGroupPreview*
    duplicateFolderReviewGroup(const std::string& groupID) const;
    std::string duplicateFolderReviewVisibleGroupOrdinal(const std::string& groupID) const;
    void invalidateDuplicateReviewPresetPreview(const std::string& reason);

    // ---- Selections, audit trail and preset previews
    /// One operation on a group's file selection, run by the selection pipeline.
    using DuplicateReviewSelectionAction =
        std::function<DuplicateReviewSelectionActionResult(DuplicateReviewGroupSelection&)>;
    using DuplicateFolderReviewSelectionAction =
        std::function<DuplicateFolderReviewSelectionActionResult(
            DuplicateFolderReviewGroupSelection&)>;
    /// The stored selection of the group, else its empty one.
    DuplicateReviewGroupSelection duplicateReviewSelection(const std::string& groupID) const;
    DuplicateFolderReviewGroupSelection
    duplicateFolderReviewSelection(const std::string& groupID) const;
    /// The entry points of the review rows; each answers whether the selection changed.
    bool toggleDuplicateReviewSelection(const std::string& groupID, const std::string& path);
    /// Also pins the keeper in the group's review state, even when the selection refused it.
    bool markDuplicateReviewKeeper(const std::string& groupID, const std::string& path);
    bool toggleDuplicateFolderReviewSelection(const std::string& groupID, const std::string& path);
    bool markDuplicateFolderReviewKeeper(const std::string& groupID, const std::string& path);
    bool applyDuplicateFolderSafeishPreset(const std::string& groupID);
    bool clearDuplicateFolderReviewSelection(const std::string& groupID);
    /// Runs `action` on the group's selection, stores it, and on a change raises the revision,
    /// drops both previews and writes the audit entry; the explanation becomes the status line.
    DuplicateReviewSelectionActionResult
    performDuplicateReviewSelectionAction(const DuplicateReviewGroupPreview& group,
                                          const DuplicateReviewSelectionAction& action);
    DuplicateFolderReviewSelectionActionResult
    performDuplicateFolderReviewSelectionAction(const DuplicateFolderReviewGroupPreview& group,
                                                const DuplicateFolderReviewSelectionAction& action);
    /// Shows what `preset` would do to the group; true when a preview was stored.
    bool buildDuplicateReviewPresetPreview(const std::string& groupID,
                                           DuplicateReviewSelectionPreset preset);
    /// Applies the pending preview while the scan and the group's selection are still those it
    /// was built from; true when the selection changed.
    bool confirmDuplicateReviewPresetPreview();
    void cancelDuplicateReviewPresetPreview();
    void trackDuplicateReviewPresetPreviewEvent(AnalyticsEvent event,
                                                const DuplicateReviewPresetPreview& preview,
                                                const std::string& result);
    /// "blocked_1_package_2": reason and count per entry, by reason; "none" when empty.
    static std::string
    duplicateReviewSkippedReasonBucketsText(const DuplicateReviewSkippedReasonBuckets& buckets);

    // ==== File removal (DuplicatesSliceRemovalPreview.cpp, DuplicatesSliceMoveToTrash.cpp)

    void invalidateDuplicateApplyPreview(const std::string& reason);

    // ---- File removal: preview, readiness, Move to Trash and the shared recording
    /// Whether Move to Trash may run for exact files: nothing running, a completed scan, a
    /// non-empty plan without error warnings and a clean preview of exactly that plan. Kept up
    /// to date as what it depends on changes.
    KELVANE_PROPERTY(bool, isDuplicateMoveToTrashReady, setIsDuplicateMoveToTrashReady) = false;

public:
    /// Checks the selected copies with a dry run; true when the check was started.
    bool previewDuplicateRemoval();
    /// Revalidates the previewed copies and moves them to the Trash; true when started.
    bool moveSelectedDuplicatesToTrash();
    /// The stored selections without those of groups the review queue holds as ignored or
    /// blocked.
    DuplicateReviewSelectionsByGroupID
    duplicateApplySelectionsByGroupID(const std::vector<DuplicateReviewGroupPreview>& groups);
    /// Applies a Move to Trash outcome; `result` is absent when the revalidation stopped it.
    /// `handOvers`: the bytes of moved names that stay in the disk scan under a name of their
    /// file that stays.
    void finishDuplicateMoveToTrash(const DuplicateReviewApplyPlan& plan,
                                    const DuplicateApplyRevalidationResult& revalidation,
                                    const std::optional<CleanupResult>& result,
                                    const std::vector<LinkedBytesHandOver>& handOvers = {});
    /// The members of the completed scan's groups that `plan` takes copies from and keeps.
    std::vector<DuplicateKeptCopy>
    duplicateReviewKeptCopies(const DuplicateReviewApplyPlan& plan) const;
    /// Ends a Move to Trash that moved nothing because copies it was to keep are gone or
    /// changed, which leave their groups, or because a group had no kept copy that could be read;
    /// the preview is asked for again.
    void stopDuplicateMoveForUnprovenKeptCopies(const DuplicateKeptCopiesCheck& kept);
    /// Drops the moved paths from the selections and the completed snapshot, without a rescan.
    void refreshDuplicateReviewAfterMoveToTrash(const std::set<std::string>& movedPaths);
    /// Drops copies a removal check found gone or changed on disk the same way, and keeps them
    /// out of what a later Undo puts back.
    void dropDuplicateReviewMembersGoneFromDisk(const std::set<std::string>& gonePaths);
    void showDuplicateApplyWarningsOfTheSelection();
    void recountDuplicateApplyWarnings();
    /// The group without the moved members, none when fewer than two copies remain; adds the
    /// moved members' reclaimable bytes to `removedLogicalBytes`.
    static std::optional<DuplicateReviewGroupPreview>
    duplicateReviewGroupRemovingMovedMembers(const DuplicateReviewGroupPreview& group,
                                             const std::set<std::string>& movedPaths,
                                             std::int64_t& removedLogicalBytes);
    /// The completed review of either mode as it was before a Move to Trash, kept with the id
    /// of the move's undo offer and the paths the move took away.
    struct DuplicateReviewBeforeMove {
        UUID offerID;
        std::set<std::string> movedPaths;
        std::optional<DuplicateReviewProgressSnapshot> files;
        std::optional<DuplicateFolderReviewProgressSnapshot> folders;
    };
    /// Records a finished duplicate Trash move (history, counters, operation log, free space)
    /// and offers its undo; both removal modes call it. `before` is kept with the offer, so its
    /// undo can bring the groups back.
    void recordDuplicateMoveToTrash(const CleanupResult& result, DuplicateReviewBeforeMove before,
                                    const std::vector<LinkedBytesHandOver>& handOvers);
    /// What `result` moved that lies inside the latest disk scan's root, each copy or folder at
    /// the size that scan gave it (else at the size the duplicate scan measured), as the scan's
    /// lists, disk map and total take items out.
    std::vector<CleanedItem> duplicateCleanedItems(const CleanupResult& result,
                                                   const DuplicateReviewBeforeMove& before) const;
    /// Once the undo of `offerID` has put members back, they return to their groups in the
    /// review kept with that offer; members still in the Trash stay out.
    void restoreDuplicateReviewAfterUndo(const UUID& offerID, const CleanupUndoResult& result);

    // ==== Folder removal (DuplicatesSliceFolderRemovalPreview.cpp,
    // DuplicatesSliceFolderMoveToTrash.cpp)

    void invalidateDuplicateFolderApplyPreview(const std::string& reason);
    std::optional<DuplicateFolderReviewApplyPlan> currentDuplicateFolderApplyPlan() const;

    // ---- Folder removal: preview, readiness and Move to Trash
    /// Whether Move to Trash may run for exact folders: no folder flow running, a completed
    /// folder scan, a non-empty plan without error warnings and a clean preview of exactly that
    /// plan. Kept up to date as what it depends on changes.
    KELVANE_PROPERTY(bool, isDuplicateFolderMoveToTrashReady,
                     setIsDuplicateFolderMoveToTrashReady) = false;

public:
    /// How the review names a member in texts that must tell its copies apart: below the root of
    /// the folder or file scan that holds it (`duplicateReviewDisplayPath`).
    std::string duplicateReviewMemberDisplayPath(std::string_view path) const;
    /// Checks the selected folders with a dry run; true when the check was started.
    bool previewDuplicateFolderRemoval();
    /// Applies the dry run's answer for `plan`, after `kept` took out the groups whose kept
    /// folders no longer hold their content (the dry run covered only the other groups), and
    /// what the re-check of those groups' selected folders, `selected`, found.
    void
    finishDuplicateFolderRemovalPreview(const DuplicateFolderReviewApplyPlan& plan,
                                        const CleanupResult& result,
                                        const DuplicateFolderKeptCheck& kept,
                                        const DuplicateFolderApplyRevalidationResult& selected);
    /// Re-fingerprints the previewed folders and moves them to the Trash; true when started.
    bool moveSelectedDuplicateFoldersToTrash();
    /// Applies a folder Move to Trash outcome after `kept` took out the groups whose kept folders
    /// no longer hold their content; `result` is absent when nothing moved: the
    /// re-fingerprinting stopped it, or no group was left to move.
    void
    finishDuplicateFolderMoveToTrash(const DuplicateFolderReviewApplyPlan& plan,
                                     const DuplicateFolderKeptCheck& kept,
                                     const DuplicateFolderApplyRevalidationResult& revalidation,
                                     const std::optional<CleanupResult>& result,
                                     const std::vector<LinkedBytesHandOver>& handOvers = {});
    /// Drops the moved folders from the folder selections and the completed folder snapshot,
    /// without a rescan.
    void refreshDuplicateFolderReviewAfterMoveToTrash(const std::set<std::string>& movedPaths);
    void dropDuplicateFolderReviewMembersGoneFromDisk(const std::set<std::string>& gonePaths);
    /// A move in one review mode takes out of the other what went with it: the folder groups'
    /// members around moved copies, the file groups' copies inside moved folders. Each returns
    /// that mode's snapshot as it was, when the move changed it, so an undo can bring it back.
    std::optional<DuplicateFolderReviewProgressSnapshot>
    dropDuplicateFolderReviewMembersAroundMovedCopies(const std::set<std::string>& movedPaths);
    std::optional<DuplicateReviewProgressSnapshot>
    dropDuplicateReviewMembersInsideMovedFolders(const std::set<std::string>& movedPaths);
    void showDuplicateFolderApplyWarningsOfTheSelection();
    void recountDuplicateFolderApplyWarnings();
    /// The group without the members the move took or changed (a moved folder, one inside it or
    /// one around it), none when fewer than two folders on disk remain (hard-linked members are
    /// one); adds what its reclaimable bytes lose to `removedLogicalBytes`.
    static std::optional<DuplicateFolderReviewGroupPreview>
    duplicateFolderGroupRemovingMovedMembers(const DuplicateFolderReviewGroupPreview& group,
                                             const std::set<std::string>& movedPaths,
                                             std::int64_t& removedLogicalBytes);

private:
    /// Configured as an exact-folders scan would be now, so that its proofs compare with the
    /// scan's; with `reusingCachedHashes` for the folders a removal keeps.
    DuplicateFolderApplyRevalidator duplicateFolderRevalidator(bool reusingCachedHashes) const;
    /// Takes the groups `kept` found without a kept copy out of the selection, and the kept
    /// folders it found gone or changed out of their groups.
    void leaveDuplicateFolderGroupsWithoutKeeper(const DuplicateFolderKeptCheck& kept);
    /// The lines of the groups that left, then `errors`, at most the flow's line count.
    TextRecipe<std::vector<std::string>>
    duplicateFolderApplyLines(const std::vector<DuplicateFolderGroupLeaving>& leaving,
                              TextRecipe<std::vector<std::string>> errors) const;
    /// The status of a removal none of whose groups was left to check or move.
    void showDuplicateFolderGroupsLeft(std::size_t count);

    /// A file plan's warnings, their messages worded again after a change of the interface
    /// language; after a clean preview the selected copies read as ready for Move to Trash.
    TextRecipe<std::vector<DuplicateReviewApplyWarning>>
    fileApplyWarnings(std::vector<DuplicateReviewApplyWarning> warnings,
                      bool afterCleanPreview = false) const;
    /// The same for a folder plan's warnings.
    TextRecipe<std::vector<DuplicateReviewApplyWarning>>
    folderApplyWarnings(std::vector<DuplicateReviewApplyWarning> warnings,
                        bool afterCleanPreview = false) const;
    void duplicateReviewModeDidSet(DuplicateReviewMode mode);
    void duplicateReviewOptionsDidSet(const DuplicateReviewOptions& options);
    void duplicateReviewScanStateDidSet(const DuplicateReviewScanState& state);
    void duplicateFolderReviewScanStateDidSet(const DuplicateFolderReviewScanState& state);
    void duplicateReviewQueueFilterDidSet(DuplicateReviewQueueFilter filter);
    /// Runs `task` on the task pool and keeps its handle for `stopTasks`.
    TaskHandle<> runInBackground(std::function<void(std::stop_token)> task);

    Peers peers_;
    Dependencies dependencies_;
    WordedTexts wordedTexts_{dependencies_.localization};
    DuplicateReviewLogger logger_;
    // The values before the latest write, for the handlers that compare with them.
    DuplicateReviewMode modeBeforeWrite_ = DuplicateReviewMode::exactFiles;
    DuplicateReviewQueueFilter queueFilterBeforeWrite_ = DuplicateReviewQueueFilter::unreviewed;
    std::vector<TaskHandle<>> backgroundTasks_;

    // ---- Scan runs of both modes
    /// Every root a scan leaves out: the scope's excluded roots and the user's trash folders.
    std::vector<std::string> duplicateScanExcludedPaths() const;
    /// The file state is looked at first, then the folder state.
    bool isEitherDuplicateScanRunning() const;
    bool isDuplicateScanCrashReportingOn() const;
    void addDuplicateScanBreadcrumb(bool isError, std::string category, std::string message,
                                    std::map<std::string, std::string> data);
    void setDuplicateScanModeTag(std::string_view mode);
    void removeDuplicateScanModeTag();
    bool isActiveDuplicateScanRun(const UUID& runID) const;
    /// Applies `publish` only while `runID` is the active run.
    void publishDuplicateScanSnapshot(const UUID& runID, const std::function<void()>& publish);
    /// Drops the shared task handle and the run id, and the run's crash-reporting tag; answers
    /// whether crash reporting is on, for the end breadcrumb that follows.
    bool clearDuplicateScanRun();
    /// The root of the current scope; none once `showFailure` has shown why not and
    /// `failedLine` was logged with `modeMetadata`, the scope and the reason.
    std::optional<DuplicateReviewRootResolution> resolveDuplicateScanRoot(
        std::string_view failedLine, const LogMetadata& modeMetadata,
        const std::function<void(DuplicateReviewFailurePresentation)>& showFailure);
    void finishDuplicateReviewScan(const UUID& runID, DuplicateReviewProgressSnapshot snapshot,
                                   DuplicateReviewScope scope);
    void finishCancelledDuplicateReviewScan(const UUID& runID,
                                            DuplicateReviewProgressSnapshot snapshot,
                                            DuplicateReviewScope scope);
    void failDuplicateReviewScan(const UUID& runID, const std::string& message,
                                 const std::string& errorKind, DuplicateReviewScope scope);
    void finishDuplicateFolderReviewScan(const UUID& runID,
                                         DuplicateFolderReviewProgressSnapshot snapshot,
                                         DuplicateReviewScope scope);
    void finishCancelledDuplicateFolderReviewScan(const UUID& runID,
                                                  DuplicateFolderReviewProgressSnapshot snapshot,
                                                  DuplicateReviewScope scope);
    void failDuplicateFolderReviewScan(const UUID& runID, const std::string& message,
                                       const std::string& errorKind, DuplicateReviewScope scope);
    /// The task of the latest scan of either mode, until its end step or a cancel.
    std::optional<TaskHandle<>> duplicateReviewScanTask_;

    // ---- Roots, external volumes and member actions
    std::shared_ptr<const DuplicateReviewQuickLookPreviewController>
        duplicateReviewQuickLookPreviewController_;
    std::optional<TaskHandle<>> duplicateReviewExternalVolumesTask_;
    // Counts the refreshes: only the newest may end the busy state and drop the handle.
    std::uint64_t duplicateReviewExternalVolumesRefreshGeneration_ = 0;
    void applyDuplicateReviewExternalVolumes(std::vector<DuplicateReviewExternalVolume> volumes,
                                             std::uint64_t generation);
    /// The standardised path, the debug line of the request, and the existence check with its
    /// failure; none when the path is missing.
    std::optional<std::string> beginDuplicateMemberAction(const std::string& path,
                                                          const std::string& action);

    // ---- File removal: preview, readiness, Move to Trash and the shared recording
    /// The plan of the completed snapshot over the selections it may use; none without one.
    std::optional<DuplicateReviewApplyPlan> currentDuplicateApplyPlan();
    /// Without a completed scan neither action has a plan: says so and clears the old lines.
    void showDuplicateApplyNeedsScan();
    static LogMetadata duplicatePlanCountMetadata(const DuplicateReviewApplyPlan& plan);
    /// The refusals Preview Removal and Move to Trash share once the plan is stored: nothing
    /// selected, or an error warning. `action` begins their log lines.
    bool refusesDuplicateApplyPlan(const DuplicateReviewApplyPlan& plan, std::string_view action);
    void recomputeDuplicateMoveToTrashReadiness();
    bool watchDuplicateMoveToTrashReadiness();
    /// The re-check of selected files the preview and Move to Trash run alike.
    DuplicateApplyRevalidator duplicateFileRevalidator() const;
    /// `kept`: what the check of the copies the selection keeps found; `selected`: what the
    /// re-check of the selected copies found.
    void finishDuplicateRemovalPreview(const DuplicateReviewApplyPlan& plan,
                                       const CleanupResult& result,
                                       const DuplicateKeptCopiesCheck& kept,
                                       const DuplicateApplyRevalidationResult& selected);
    std::string duplicateApplyText(std::string_view key, std::string_view english) const;
    /// The file mode's status line from a text of static storage, worded again at every change
    /// of language.
    void setDuplicateApplyStatus(std::string_view key, std::string_view english);
    /// The text of `key`, an ICU plural pattern over the counts "done" and "total".
    std::string duplicateApplyCountText(std::string_view key, std::string_view pattern,
                                        std::int64_t done, std::int64_t total) const;
    /// The estimate's physical figure in file style, or the "unknown" text.
    std::string duplicatePhysicalSavingsText(const std::optional<std::int64_t>& bytes) const;
    // Wires the readiness to the signals of its inputs as the slice is built.
    bool duplicateMoveToTrashReadinessWatched_ = watchDuplicateMoveToTrashReadiness();
    /// The review before the last Move to Trash, while its undo offer lives.
    std::optional<DuplicateReviewBeforeMove> duplicateReviewBeforeMove_;
    /// Members of the current scan of each mode found gone or changed since it; cleared when a
    /// scan of that mode starts.
    std::set<std::string> duplicateReviewGonePaths_;
    std::set<std::string> duplicateFolderReviewGonePaths_;
    void dropDuplicateReviewMembers(const std::set<std::string>& paths,
                                    const std::optional<KeyedText>& statusMessage);
    void dropDuplicateFolderReviewMembers(const std::set<std::string>& paths,
                                          const std::optional<KeyedText>& statusMessage);
    /// Drops the kept review once its offer ended without an undo (expired, dismissed or
    /// replaced).
    void dropDuplicateReviewBeforeMoveOnceItsOfferEnds();
    bool watchDuplicateReviewUndo();
    /// `before` without the members at `stillMoved` that are not among `restoredPaths`; groups
    /// that come back are unselected.
    void restoreDuplicateFileReviewAfterUndo(DuplicateReviewProgressSnapshot before,
                                             std::set<std::string> stillMoved,
                                             const std::vector<std::string>& restoredPaths);
    void restoreDuplicateFolderReviewAfterUndo(DuplicateFolderReviewProgressSnapshot before,
                                               std::set<std::string> stillMoved,
                                               const std::vector<std::string>& restoredPaths);
    bool duplicateReviewUndoWatched_ = watchDuplicateReviewUndo();

    // ---- Folder removal: preview, readiness and Move to Trash
    void recomputeDuplicateFolderMoveToTrashReadiness();
    bool watchDuplicateFolderMoveToTrashReadiness();
    /// The stored folder preview counts for `plan`: its signature and a clean dry run of it.
    bool isDuplicateFolderApplyPreviewValid(const DuplicateFolderReviewApplyPlan& plan) const;
    void setDuplicateFolderApplyStatus(std::string_view key, std::string_view english);
    void showDuplicateFolderApplyNeedsScan();
    /// Refuses a plan with refused rows or with nothing selected, in that order (a selection of
    /// refused rows only is no empty selection: the refusal says why), with the status and the
    /// log line "folder `action` blocked …"; answers whether it refused.
    bool refusesDuplicateFolderPlan(const DuplicateFolderReviewApplyPlan& plan,
                                    std::string_view action);
    // Wires the readiness to the signals of its inputs as the slice is built.
    bool duplicateFolderMoveToTrashReadinessWatched_ = watchDuplicateFolderMoveToTrashReadiness();

    // ---- Review state, queue and summaries
    std::optional<TaskHandle<>> duplicateReviewReviewStateLoadTask_;
    std::optional<TaskHandle<>> duplicateReviewReviewStateSaveTask_;
    // Counts the saves: only the newest one's outcome is shown, and it cancels the one before.
    std::uint64_t duplicateReviewReviewStateSaveGeneration_ = 0;
    std::shared_ptr<std::stop_source> supersedeDuplicateReviewReviewStateSave_;
    // Changes made before the saved states loaded, merged into them once they do.
    DuplicateReviewUserStatesByKey duplicateReviewUserStatesChangedBeforeLoad_;
    std::optional<std::string> duplicateReviewReviewStateSaveReasonBeforeLoad_;
    std::optional<DuplicateReviewVisibleGroupsCache> duplicateReviewVisibleGroupsCache_;
    std::optional<DuplicateReviewQueueSummaryCache> duplicateReviewQueueSummaryCache_;
    std::map<std::string, DuplicateReviewUserStateLookupCacheEntry>
        duplicateReviewUserStateLookupCache_;
    std::map<DuplicateReviewSmartSummaryCacheKey, DuplicateReviewSmartReviewSummary>
        duplicateReviewSmartSummaryCache_;
    std::optional<DuplicateReviewSelectionSummaryCache> duplicateReviewSelectionSummaryCache_;
    std::map<std::string, DuplicateReviewSelectionPresentationCacheEntry>
        duplicateReviewSelectionPresentationCache_;
    void applyLoadedDuplicateReviewUserStates(
        std::vector<duplicateindex::DuplicateReviewGroupUserState> states,
        const std::vector<duplicateindex::DuplicateIndexDiagnostic>& diagnostics);
    void applyDuplicateReviewReviewStateSaveResult(std::uint64_t generation,
                                                   const std::string& reason,
                                                   std::int64_t stateCount,
                                                   std::exception_ptr failure);
    bool applyDuplicateReviewQueueAction(const std::string& groupID,
                                         duplicateindex::DuplicateReviewQueueState queueState,
                                         const std::string& action, std::string_view messageKey,
                                         std::string_view messageDefault);
    void storeDuplicateReviewUserState(duplicateindex::DuplicateReviewGroupUserState state);
    void raiseDuplicateReviewReviewStateRevision();
    std::int64_t duplicateReviewSnapshotGroupCount() const;

    // ---- Selections, audit trail and preset previews
    void raiseDuplicateReviewSelectionRevision();
    /// Drops the caches read from the selections before telling the views, so that a view
    /// reading the summary in its handler sees the new selections.
    void announceDuplicateReviewSelectionsChanged();
    /// Stores `selections` and announces them as above; the property's own setter would tell
    /// the views while the totals of the selections it replaces are still cached.
    void replaceDuplicateReviewSelections(DuplicateReviewSelectionsByGroupID selections);
    void logDuplicateReviewSelectionSummary();
    void logDuplicateFolderReviewSelectionSummary();
    /// The warn line, the status line and false of a folder entry point without its group.
    bool refuseMissingFolderGroup(std::string_view message, const std::string& groupID);
};

} // namespace kelvane

#pragma once

#include "DomainModels/FileNode.h"
#include "DomainModels/GrantedRootAccess.h"
#include "DomainModels/ScanSession.h"
#include "Kelvane/Core/AnalyticsTracker.h"
#include "Kelvane/Core/FileNodeListModel.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/QueuedCaptureFailure.h"
#include "Kelvane/Core/Records/HomeLauncherScanSource.h"
#include "Kelvane/Core/Records/LargestFilterSnapshot.h"
#include "Kelvane/Core/TextListModel.h"
#include "Kelvane/Core/WordedTexts.h"
#include "Kelvane/ScanPipeline/DiskMapArtifacts.h"
#include "Kelvane/ScanPipeline/DiskMapCache.h"
#include "Kelvane/ScanPipeline/DiskMapDiagnostics.h"
#include "Kelvane/ScanPipeline/DockScanProgressPresenter.h"
#include "Kelvane/ScanPipeline/FolderPresenceWatch.h"
#include "Kelvane/ScanPipeline/GrantedRootRegistry.h"
#include "Kelvane/ScanPipeline/LinkedBytesHandOver.h"
#include "Kelvane/ScanPipeline/LiveScanRuntime.h"
#include "Kelvane/ScanPipeline/ScanEventConsumer.h"
#include "Kelvane/ScanPipeline/ScanPostProcessing.h"
#include "Kelvane/ScanPipeline/ScanState.h"
#include "QueryEngine/DiskMapBuildArtifacts.h"
#include "QueryEngine/DiskMapNode.h"
#include "QueryEngine/DiskMapPathIndex.h"
#include "QueryEngine/LargestNodeType.h"
#include "QueryEngine/LargestQueryResult.h"
#include "QueryEngine/LargestSort.h"
#include "ScannerEngine/ScannerEngine.h"
#include "Support/Concurrency/TaskHandle.h"
#include "Support/Date.h"
#include "Support/Environment.h"
#include "Support/Logging.h"
#include "Support/UUID.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Qt 6.4's moc cannot parse the concepts this header brings in.
#ifndef Q_MOC_RUN
#include "DomainModels/CleanedItem.h"
#endif

namespace kelvane {

class BackgroundSaveFailures;
struct CleanupResult;
struct CleanupUndoResult;
class DefaultQueryEngine;
class FileBackedCleanedItemStore;
class FolderPicker;
class IndexStoreType;
class LocalizationLookup;
class PreparedSnapshotStoreType;
class Settings;
class TaskPool;
struct TrashUndoRecord;

/// The node file of each session, by session id, until the index store has taken it over.
using NodesFileBySession = std::map<UUID, std::string>;

/// The disk scan: its state and live figures, post-processing, the latest session, the disk map,
/// the largest items, the scan roots and the granted folders. Post-processing and the restores
/// at start run in its `ScanPostProcessing`, which reports back to the slice as its host.
class ScanSlice : public QObject, private ScanPostProcessing::Host {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    /// Every write also drives the launcher entry's scan progress.
    KELVANE_STATE(ScanState, scanState, setScanState, syncDockScanProgress);
    KELVANE_STATE(std::optional<LiveScanRuntime>, liveScanRuntime, setLiveScanRuntime);
    Q_PROPERTY(FileNodeListModel* scanTopFoundNodes READ scanTopFoundNodes CONSTANT)
    Q_PROPERTY(TextListModel* scanWarnings READ scanWarnings CONSTANT)
    KELVANE_STATE(std::optional<UUID>, activeScanRunID, setActiveScanRunID);
    KELVANE_PROPERTY(bool, isDockProgressTrackingActive, setIsDockProgressTrackingActive) = false;

    Q_PROPERTY(FileNodeListModel* previewNodes READ previewNodes CONSTANT)
    Q_PROPERTY(FileNodeListModel* largestNodes READ largestNodes CONSTANT)
    KELVANE_PROPERTY(QString, largestSearchQuery, setLargestSearchQuery);
    KELVANE_PROPERTY(qint64, largestMinimumSizeMB, setLargestMinimumSizeMB) = 0;
    KELVANE_STATE(LargestNodeType, largestNodeType, setLargestNodeType) = LargestNodeType::all;
    KELVANE_STATE(LargestSort, largestSort, setLargestSort) = LargestSort::sizeDescending;
    KELVANE_PROPERTY(qint64, largestPageSize, setLargestPageSize) = 120;
    KELVANE_PROPERTY(bool, largestHasMore, setLargestHasMore) = false;
    KELVANE_PROPERTY(qint64, largestNextOffset, setLargestNextOffset) = 0;
    KELVANE_PROPERTY(bool, largestIsLoading, setLargestIsLoading) = false;
    KELVANE_STATE(std::optional<QString>, largestErrorMessage, setLargestErrorMessage);
    KELVANE_PROPERTY(double, largestQueryLatencyMS, setLargestQueryLatencyMS) = 0;
    KELVANE_PROPERTY(bool, largestQueryCacheHit, setLargestQueryCacheHit) = false;
    KELVANE_PROPERTY(qint64, largestScannedCandidates, setLargestScannedCandidates) = 0;
    KELVANE_STATE(std::int64_t, largestQueryGeneration, setLargestQueryGeneration) = 0;
    /// The filters the listed rows were queried with (search text trimmed); none while nothing
    /// is listed from a query.
    KELVANE_STATE(std::optional<LargestFilterSnapshot>, largestListedFilters,
                  setLargestListedFilters);

    KELVANE_PROPERTY(bool, isScanPostProcessing, setIsScanPostProcessing) = false;
    Q_PROPERTY(QString scanPostProcessingMessage READ scanPostProcessingMessage WRITE
                   setScanPostProcessingMessage NOTIFY scanPostProcessingMessageChanged)
    KELVANE_STATE(std::optional<Date>, scanPostProcessingStartedAt, setScanPostProcessingStartedAt);

    /// Built off the main thread and shared as it is: the main thread never copies a tree.
    Q_PROPERTY(qint64 diskMapRevision READ diskMapRevision NOTIFY diskMapRootNodeChanged)
    /// Where each node of `diskMapRootNode` sits; replaced together with it.
    KELVANE_STATE(std::shared_ptr<const DiskMapPathIndex>, diskMapIndexByPath,
                  setDiskMapIndexByPath);
    /// The paths from the root to the folder the map shows; the root's path first.
    KELVANE_STATE(std::vector<std::string>, diskMapCurrentPath, setDiskMapCurrentPath);
    KELVANE_STATE(std::optional<std::string>, diskMapSelectedPath, setDiskMapSelectedPath);
    KELVANE_WORDED_STATE(std::optional<QString>, diskMapErrorMessage, setDiskMapErrorMessage);
    KELVANE_STATE(std::optional<UUID>, diskMapSessionID, setDiskMapSessionID);

    /// A capture queued for another session fails when a session becomes the latest.
    KELVANE_STATE(std::optional<ScanSession>, latestSession, setLatestSession,
                  failCaptureQueuedForEarlierSession);
    KELVANE_PROPERTY(bool, hasRestoredLatestSessionFromStore,
                     setHasRestoredLatestSessionFromStore) = false;
    KELVANE_STATE(NodesFileBySession, pendingNodesFileURL, setPendingNodesFileURL);
    /// A folder path.
    KELVANE_PROPERTY(QString, scanRoot, setScanRoot);
    /// Also signalled when the folder it names appears on disk or vanishes from it, so that every
    /// card that judges the folder reads the disk again.
    KELVANE_STATE(std::optional<QString>, homeCustomScanPath, setHomeCustomScanPath,
                  watchHomeCustomScanPath);

    KELVANE_PROPERTY(bool, turboColdModeEnabled, setTurboColdModeEnabled,
                     discardTurboColdScanner) = false;
    KELVANE_PROPERTY(qint64, turboColdLargestNodeLimit, setTurboColdLargestNodeLimit,
                     discardTurboColdScanner) = 4000;
    /// The scanner built for the turbo-cold settings, kept until they are written again.
    KELVANE_STATE(std::shared_ptr<const ScannerEngine>, turboColdScanner, setTurboColdScanner);

public:
    static constexpr std::string_view homeCustomScanPathDefaultsKey =
        "kelvane.home.custom.scan.path.v1";
    static constexpr std::string_view largestFiltersDefaultsKey = "kelvane.largest.filters.v1";
    /// The folders the latest finished scan could not read, with that scan's session id, so that
    /// the permission check after a restart still probes them.
    static constexpr std::string_view unreadableFoldersDefaultsKey =
        "kelvane.scan.unreadable.folders.v1";

    /// The outermost folders the latest scan could not read (at most `unreadableFolderLimit`, by
    /// path). Before the stored latest session is read back they are those of the last scan that
    /// finished; afterwards only a session that is still the latest has any.
    std::vector<std::string> latestScanUnreadableFolders() const;
    /// Emitted once a finished scan has kept its unreadable folders.
    Q_SIGNAL void latestScanUnreadableFoldersChanged();

    /// The application never runs sandboxed here, so the home folder is always reachable.
    Q_PROPERTY(bool hasHomeFolderAccess READ hasHomeFolderAccess CONSTANT)

public:
    struct Dependencies {
        /// The user's real home folder, the first scan root.
        std::string homePath;
        /// Holds the stored preferences and the granted roots, and switches the disk-map
        /// diagnostics.
        std::shared_ptr<Settings> settings;
        /// Must outlive the slice.
        LocalizationLookup& localization;
        std::shared_ptr<FolderPicker> folderPicker;
        std::shared_ptr<TaskPool> taskPool;
        /// The scanner of every scan outside turbo-cold mode.
        std::shared_ptr<const ScannerEngine> scanner;
        std::shared_ptr<IndexStoreType> store;
        /// Pages the largest items.
        std::shared_ptr<DefaultQueryEngine> query;
        std::shared_ptr<PreparedSnapshotStoreType> preparedSnapshotStore;
        /// Where the turbo-cold scanner keeps the node files of its scans.
        std::string temporaryFolder;
        /// The application's own data folder, which holds the disk-map cache.
        std::string applicationSupportFolder;
        /// The time of the scan's records, messages and publications.
        std::function<Date()> clock = Date::now;
        /// Takes the scan's log lines.
        LogSink log = standardOutputSink();
        /// The process environment (the disk-map diagnostics switch, the launcher entry's
        /// suppression).
        EnvironmentLookup environment = processEnvironmentVariable;
        /// Remembers what cleanups took from each session, for its restore at the next start;
        /// none remembers nothing.
        std::shared_ptr<FileBackedCleanedItemStore> cleanedItemStore = nullptr;
        /// Told how each write of the disk-map cache went; none tells nobody.
        std::shared_ptr<BackgroundSaveFailures> backgroundSaveFailures = nullptr;
        /// The application's own data, cache and configuration folders: what a scan finds in
        /// them is labelled as such and never offered as the user's finding.
        std::vector<std::string> ownDataFolders = {};
    };

    /// What the slice asks of the slices built after it and of the view model.
    struct Peers {
        /// Empties the collector, its status and error lines and the undo offer: a new scan
        /// makes them stale.
        std::function<void()> resetCollectorForNewScan;
        /// The collected nodes, against which the disk map marks its own.
        std::function<const std::vector<FileNode>&()> collectorNodes;
        std::function<void(const FileNode&)> toggleCollector;
        // The usage counters, each stored at once.
        std::function<void()> countScanStarted;
        std::function<void(Date completedAt)> countScanCompleted;
        // The report snapshot a capture waits for until post-processing has prepared it.
        std::function<bool(const UUID& scanSessionID)> isQueuedReportSnapshotCapture;
        std::function<std::optional<UUID>()> queuedReportSnapshotSessionID;
        std::function<void(const ScanSession& session, const std::string& entriesFile,
                           std::int64_t entryCount)>
            capturePreparedReportSnapshot;
        std::function<void(const UUID& scanSessionID, const QueuedCaptureFailure& failure)>
            failQueuedSnapshotCapture;
        /// The scan events.
        AnalyticsTracker trackAnalytics;
        /// Shows the path in the file manager; false when nothing exists there.
        std::function<bool(const std::string& path)> revealInFinder;
    };

    ScanSlice(Dependencies dependencies, Peers peers, QObject* parent = nullptr);
    /// Stops the scan's tasks and waits for them.
    ~ScanSlice() override;

    const QString& scanPostProcessingMessage() const { return scanPostProcessingMessage_; }
    /// Stores the message, then dates it: an empty message clears
    /// `scanPostProcessingStartedAt`, a new one sets it to now, the same one again sets it only
    /// when it has none.
    void setScanPostProcessingMessage(const QString& message);
    /// The same for a message worded again after a change of the interface language, which
    /// keeps its date.
    void setScanPostProcessingMessage(TextRecipe<QString> message);
    Q_SIGNAL void scanPostProcessingMessageChanged();

    bool hasHomeFolderAccess() const { return true; }

    // ---- What the presenters take from the slice's surroundings
    /// The user's real home folder, the first scan root.
    const std::string& homePath() const { return homePath_; }
    const std::vector<std::string>& ownDataFolders() const { return ownDataFolders_; }
    /// The pool the scans run on; the presenters' background work runs there too.
    TaskPool& taskPool() const { return *taskPool_; }

    /// Starts a scan of the folder `root`, cancelling the running one and the work it makes
    /// stale. `accessRoot` is the granted folder to open for the scan, if one is needed.
    void startScan(const std::string& root, const std::optional<std::string>& accessRoot,
                   HomeLauncherScanSource source);
    /// The scanner of the next scan: the container's, or in turbo-cold mode the fast scanner,
    /// built once for the current settings.
    std::shared_ptr<const ScannerEngine> resolveScanner();
    /// Scans the real home folder; answers the folder scanned (never empty: the home folder is
    /// always reachable here).
    Q_INVOKABLE QString startHomeScan();
    /// Scans the home folder's Library/Developer; answers that folder.
    Q_INVOKABLE QString startDeveloperFolderScan();
    /// Scans `homeCustomScanPath` when it names an existing folder; answers whether it started.
    Q_INVOKABLE bool startCustomFolderScan();

    /// Shows `tree` as the disk map of `sessionID` (the previous session's when none is
    /// given), zoomed to and selecting its root. Without an `index`, one is built here, which
    /// walks the whole tree: producers of large trees hand theirs over.
    void applyDiskMapTree(std::shared_ptr<const DiskMapNode> tree,
                          std::shared_ptr<const DiskMapPathIndex> index,
                          std::optional<UUID> sessionID);
    const std::shared_ptr<const DiskMapNode>& diskMapRootNode() const { return diskMapRootNode_; }
    /// Replaces the tree; a different tree raises `diskMapRevision`.
    void setDiskMapRootNode(std::shared_ptr<const DiskMapNode> tree);
    Q_SIGNAL void diskMapRootNodeChanged();
    /// Raised with every new tree, so that layouts of an equal-looking tree are redone.
    qint64 diskMapRevision() const { return diskMapRevision_; }

    // ---- Largest items: filters, paging and reload

    /// Brings back the stored filters; stored data that does not decode changes nothing.
    void loadLargestFilters();
    /// Stores the five filters, the minimum size and page size clamped in the stored copy only.
    void persistLargestFilters();
    /// Clamps the minimum size and page size in place and stores the filters; no reload.
    Q_INVOKABLE void normalizeLargestFilters();
    /// The staged filters as a query would take them: search text trimmed, sizes clamped.
    LargestFilterSnapshot stagedLargestFilters() const;
    /// A staged filter differs from the one the listed rows were queried with.
    bool largestFiltersPending() const;
    /// Trims the search text, normalises and stores the filters, then loads the first page.
    Q_INVOKABLE void applyLargestFilters();
    /// Puts the filters back to their defaults, stores them and loads the first page.
    Q_INVOKABLE void resetLargestFilters();
    /// Loads the first page (`reset`) or the next one in the background; without a latest
    /// session it clears the results instead.
    Q_INVOKABLE void reloadLargest(bool reset);
    /// Applies a page unless a newer request or another session made it stale.
    void applyLargestQueryResult(std::int64_t generation, const UUID& sessionID, bool reset,
                                 LargestQueryResult result);
    /// Stops waiting for the page being loaded: its result, when it comes, is dropped.
    Q_INVOKABLE void cancelLargestReload();
    /// Empties the rows and resets the paging and query figures.
    void clearLargestResults();
    const std::optional<TaskHandle<>>& largestReloadTask() const { return largestReloadTask_; }

    // ---- Disk-map navigation and node actions

    /// The folder the map shows: the last breadcrumb path; null when it is not indexed.
    const DiskMapNode* currentDiskMapNode() const;
    /// The nodes of the breadcrumb, root first; paths no longer indexed are skipped.
    std::vector<const DiskMapNode*> diskMapPathNodes() const;
    /// The selected node when it is indexed, else the folder shown.
    const DiskMapNode* selectedDiskMapNode() const;
    /// The paths from the root down to `path`; none without a map or for a path not indexed.
    std::optional<std::vector<std::string>> diskMapPathChain(std::string_view path) const;
    void selectDiskMapBreadcrumb(const std::string& path);
    /// Shows a folder, selects a file, or loads a collapsed folder first.
    void openDiskMapNode(const std::string& path);
    Q_INVOKABLE void resetDiskMapNavigation();
    /// False for nodes that exist only in the map: the residual, the grouping of small
    /// children and anything below a "/.kelvane-" path.
    static bool isActionableDiskMapNode(const DiskMapNode& node);
    bool isCollected(const std::string& path) const;
    /// Adds an actionable node to the collector, or removes it when it is collected.
    void toggleDiskMapNodeInCollector(const DiskMapNode& node);
    /// Shows the path in the file manager; sets `diskMapErrorMessage` when it does not exist.
    bool revealDiskMapPathInFinder(const std::string& path);

    // ---- Disk-map expansion

    /// Loads a collapsed folder two levels deep in the background and grafts it into the map;
    /// `done` runs on the main thread when the expansion has ended, applied or not.
    void expandDiskMapNodeIfNeeded(const std::string& path, std::function<void()> done = {});
    /// Rebuilds the subtree at `path` `depth` levels deep when collapsed folders lie within
    /// that many levels below it; `done` as above.
    void ensureDiskMapExpanded(const std::string& path, std::int64_t depth,
                               std::function<void()> done = {});
    /// The collapsed folders within `depth` levels below the node at `path`.
    std::vector<std::string> collapsedDiskMapStubs(const std::string& path,
                                                   std::int64_t depth) const;

    // ---- Post-processing and the restores at start

    /// Shows the latest session of the index store as a completed scan with a placeholder map,
    /// unless a scan has been published or started meanwhile; once per run.
    void restoreLatestSessionFromStore();
    const std::optional<TaskHandle<>>& latestSessionRestoreTask() const {
        return latestSessionRestoreTask_;
    }
    /// Rebuilds the disk map of a restored session in the background — from its cache file,
    /// else its node file, else its stored nodes — while the map is still the placeholder and
    /// nothing else works on it.
    Q_INVOKABLE void prepareDiskMapIfNeeded();
    /// `latestSession` when its id is `sessionID`.
    std::optional<ScanSession> latestSessionIfCurrent(const UUID& sessionID) const;
    /// Where the disk maps of finished sessions are cached.
    const DiskMapCache& diskMapCache() const { return postProcessing_.diskMapCache(); }
    /// The date on the view model's clock, which dates the post-processing.
    Date now() const { return clock_(); }
    /// The opt-in "DiskMapUI" and memory probes of the disk map and its views.
    const DiskMapDiagnostics& diskMapDiagnostics() const { return diskMapDiagnostics_; }

    /// Counts a completed scan in the usage metrics and stores them.
    void recordCompletedScan(Date finishedAt);

    /// The folders the user granted, stored in the settings.
    GrantedRootRegistry& grantedRoots() { return grantedRoots_; }
    const GrantedRootRegistry& grantedRoots() const { return grantedRoots_; }
    /// Emitted after any change of the granted roots.
    Q_SIGNAL void grantedRootsChanged();

    DockScanProgressPresenter& dockScanProgressPresenter() { return dockScanProgressPresenter_; }

    /// Asks the user for the custom scan folder, starting at `initialPath` (its parent when it
    /// is no folder; an empty text leaves the start to the picker). A chosen folder becomes
    /// `homeCustomScanPath` and is stored; returns whether one was. Starts no scan.
    Q_INVOKABLE bool chooseCustomScanFolder(const QString& initialPath = {});
    /// Stores `homeCustomScanPath` in the settings, or removes the key when it is absent or
    /// empty.
    void persistHomeCustomScanPath();
    /// Stops the scan, its post-processing and a disk-map restore; the scan ends cancelled at
    /// the live figures when there are any, else idle.
    Q_INVOKABLE void cancelScan();
    /// The status line of post-processing for `detail`: trimmed, and while post-processing
    /// runs, after the note that the user can keep working.
    std::string postProcessingStatusDetail(std::string_view detail) const;

    const std::optional<TaskHandle<>>& scanTask() const { return scanTask_; }
    void setScanTask(std::optional<TaskHandle<>> task) { scanTask_ = std::move(task); }
    const std::optional<TaskHandle<>>& scanPostProcessingTask() const {
        return scanPostProcessingTask_;
    }
    void setScanPostProcessingTask(std::optional<TaskHandle<>> task) {
        scanPostProcessingTask_ = std::move(task);
    }
    /// The disk-map build of a restored session.
    const std::optional<TaskHandle<>>& restoredDiskMapLoadTask() const {
        return restoredDiskMapLoadTask_;
    }
    void setRestoredDiskMapLoadTask(std::optional<TaskHandle<>> task) {
        restoredDiskMapLoadTask_ = std::move(task);
    }
    /// Cancels the scan's tasks and waits for them to return.
    void stopTasks();

    FileNodeListModel* scanTopFoundNodes() { return &scanTopFoundNodes_; }
    const FileNodeListModel* scanTopFoundNodes() const { return &scanTopFoundNodes_; }
    TextListModel* scanWarnings() { return &scanWarnings_; }
    const TextListModel* scanWarnings() const { return &scanWarnings_; }
    FileNodeListModel* previewNodes() { return &previewNodes_; }
    const FileNodeListModel* previewNodes() const { return &previewNodes_; }
    FileNodeListModel* largestNodes() { return &largestNodes_; }
    const FileNodeListModel* largestNodes() const { return &largestNodes_; }

    /// The disk-map node at a child-position path (as `diskMapIndexByPath` holds them); null
    /// without a map or for a position the map does not have. Valid while the map is shown.
    const DiskMapNode* diskMapNode(const std::vector<std::int64_t>& indexPath) const;
    /// The disk-map node at a standardised path; null without a map or where the map does not
    /// hold the path. Valid while the map is shown.
    const DiskMapNode* diskMapNodeAtPath(std::string_view path) const;

    // ---- Items cleaned up and put back by an undo (ScanSliceCleanedItems.cpp)

    /// Takes the cleaned `items` and everything below them out of the lists, out of the largest
    /// pages still to come, out of the session's total and, in the background, out of the disk
    /// map and its folder sizes (an item below a folder whose children are not loaded by its
    /// size). What they took out is kept until the next scan, for `restoreCleanedItems`; the
    /// cleaned-item store keeps the items for the session's restore at the next start. Each of
    /// `handOvers` moves the bytes a cleaned name carried to the name of its file that stays: the
    /// total keeps them, the map shows them there, and an undo of the cleaned name takes them back.
    void removeCleanedItems(const std::vector<CleanedItem>& items,
                            const std::vector<LinkedBytesHandOver>& handOvers = {});
    /// What a cleanup with `result` hands over (LinkedBytesHandOver.h) of the files it left on the
    /// disk, a name found in a trash folder it moved items into counting as gone with its item.
    /// Found by a callable that reads the disk and the latest session's nodes, meant for the task
    /// that ran the cleanup; it finds nothing without a session or when the nodes cannot be read.
    using LinkedBytesHandOverSearch =
        std::function<std::vector<LinkedBytesHandOver>(const CleanupResult& result)>;
    LinkedBytesHandOverSearch linkedBytesHandOverSearch() const;
    /// The size each item an undo with `result` brought back has now as the latest scan counts
    /// it (LinkedBytesHandOver.h), for `restoreCleanedItems`; found by a callable meant for the
    /// task that ran the undo.
    using RestoredSizesSearch =
        std::function<std::map<std::string, std::int64_t>(const CleanupUndoResult& result)>;
    RestoredSizesSearch restoredSizesSearch() const;
    /// `items` (standardised paths, sizes as measured by the cleanup) as the latest scan counted
    /// them: those outside its root left out, each with the map's size where the map holds it, so
    /// that the totals lose what they counted of it. None without a session.
    std::vector<CleanedItem> cleanedItemsAsScanned(std::vector<CleanedItem> items) const;
    /// The kind of the item `record` moved, read off its copy in the Trash: a link is an item of
    /// its own, as the scan counted it.
    static FileNodeKind trashedItemKind(const TrashUndoRecord& record);
    /// Puts what `removeCleanedItems` took out at `paths` back into the lists, the total and the
    /// disk map, loads the first page of the largest items again and forgets the items in the
    /// cleaned-item store. An item with a size in `sizesNow` (measured as it came back) is shown
    /// with that size, and every folder above it and the total change with it, until the next
    /// scan; the others come back as the scan saw them.
    void restoreCleanedItems(const std::vector<std::string>& paths,
                             const std::map<std::string, std::int64_t>& sizesNow = {});
    /// Whether the categories shown still wait for the count of what the last cleanup or undo
    /// took from them.
    bool isCountingCleanedCategories() const { return isCountingCleanedCategories_; }

private:
    friend class ScanRunPublisher;

    /// What the main-thread steps of one scan run know about it.
    struct ScanRun {
        UUID runID;
        HomeLauncherScanSource source;
        Date startedAt;
        /// Post-processing asks it for the run's node file.
        std::shared_ptr<const ScannerEngine> scanner;
    };

    void resetForNewScan(const std::string& root, const ScanRun& run);
    void launchScanTask(const ScanRun& run, const std::string& root,
                        const std::optional<std::string>& accessRoot,
                        std::shared_ptr<const ScannerEngine> scanner, bool shouldBuffer);
    bool isCurrent(const ScanRun& run) const;
    void showScanStarted(const ScanRun& run, const std::string& rootPath);
    void showProgress(const ScanRun& run, ScanProgressPublication publication);
    void publishFinishedScan(const ScanRun& run, ScanFinishedHandOff handOff);
    void publishFallbackSession(const ScanRun& run, ScanFallbackResult result);
    void showCancelledScan(const ScanRun& run, ScanCancellation cancellation);
    void showFailedScan(const ScanRun& run, const std::exception_ptr& error);
    // The end of a completed run: its runtime, the usage counters, the analytics event (timed
    // to `endedAt`) and the run cleared.
    void completeScanRun(const ScanRun& run, const ScanSession& session, Date endedAt,
                         std::int64_t inaccessibleCount, std::vector<FileNode> topFound);
    void trackScanCompleted(const ScanRun& run, const ScanSession& session, Date endedAt,
                            std::int64_t inaccessibleCount);
    void resetLargestPage(std::int64_t scannedCandidates);
    // A finished scan's session can be queried only once the store holds it, a restored one
    // once the store has been read: until then the list shows that its first page is loading.
    // A cancel ends the wait, and the page is then loaded only when asked for.
    void awaitStoredLargestPage();
    void loadAwaitedLargestPage();
    // The run is over for the view model: no scan task, no current run.
    void endScanRun();
    // Cancels the scan task and keeps its handle until it has returned.
    void retireScanTask();
    // Takes the handle out of `task`, cancelled when `cancel`, and keeps it until the task has
    // returned: every task of the slice posts to it, so the slice waits for each before it goes.
    void retireTask(std::optional<TaskHandle<>>& task, bool cancel = true);
    void cancelPostProcessingTasks();

    // Post-processing of a published scan, and its ending steps on the main thread.
    void startPostProcessing(const ScanRun& run, ScanFinishedHandOff& handOff);
    void rememberPendingNodesFile(const UUID& sessionID, const std::string& nodesFile) override;
    // Shows a map built after the scan, unless its session is no longer the latest or a scan
    // runs; answers whether it did.
    bool publishDeferredDiskMap(const UUID& sessionID, DeferredDiskMapArtifacts artifacts) override;
    void sessionNodesStored(const UUID& sessionID) override;
    void completePostProcessing(const UUID& sessionID, ScanSession session) override;
    void endPostProcessing(const UUID& sessionID) override;
    void failPostProcessing(const UUID& sessionID, const std::exception_ptr& error) override;
    bool isLatestSession(const UUID& sessionID) const;
    void leavePostProcessing(const UUID& sessionID);
    void resumeQueuedSnapshotCapture(const UUID& sessionID, const std::string& entriesFile,
                                     std::int64_t entryCount) override;
    void failQueuedSnapshotCapture(const UUID& sessionID,
                                   const QueuedCaptureFailure& failure) override;
    void diskMapCacheSaved(const UUID& sessionID, const SaveOutcome& outcome) override;
    /// Adds `text` to the scan's warnings unless it is there already.
    /// Adds a warning to the scan's warnings unless they hold its text already.
    void warnOnce(TextRecipe<QString> warning);
    /// The scan's warnings from its result, which the warnings added since follow.
    void setScanWarnings(const std::vector<ScanInaccessible>& warnings);
    void keepUnreadableFolders(const UUID& sessionID, const std::vector<std::string>& folders);
    void failCaptureQueuedForEarlierSession(const std::optional<ScanSession>& latest);
    void showTopFoundNodes(std::vector<FileNode> preview, const std::vector<FileNode>& topFound);
    QString buildingDiskMapMessage() const;

    // The latest session's restore at start and the rebuild of its map.
    void latestStoredSessionRead(const std::optional<ScanSession>& session,
                                 StoredCleanups cleanups) override;
    void showRestoredSession(const ScanSession& session);
    void endLatestSessionRestore();
    void applyRestoredDiskMap(const UUID& sessionID, DeferredDiskMapArtifacts artifacts) override;
    void abortDiskMapRestore(const UUID& sessionID) override;
    void endCancelledDiskMapRestore() override;
    void endSupersededDiskMapRestore() override;
    void syncDockScanProgress(const ScanState& state);
    // One expansion from its subtree build to its publication (ScanSliceDiskMap.cpp).
    struct DiskMapExpansion;
    // Expands the node at `path` `depth` levels deep in the session shown; `stubCount` is set
    // for an expansion of the collapsed folders below it.
    void startDiskMapExpansion(const std::string& path, std::int64_t depth,
                               std::optional<std::size_t> stubCount, std::function<void()> done);
    // Builds the subtree when it has none yet and grafts it into the tree shown, in the pool.
    void runDiskMapExpansion(std::shared_ptr<DiskMapExpansion> expansion);
    // Publishes a graft made on the tree still shown for the same session; grafts again on a
    // newer tree of that session.
    void landDiskMapExpansion(std::shared_ptr<DiskMapExpansion> expansion);
    // One removal or restoration of cleaned items in the map, or the resizing of items an undo
    // brought back (ScanSliceCleanedItems.cpp).
    struct DiskMapEdit;
    // Edits run one after another, each on the tree the one before left; an edit that changes
    // nothing, or comes without a map, is not queued.
    void queueDiskMapEdit(std::vector<CleanedItem> removals, std::vector<DiskMapNode> restorations,
                          std::vector<std::pair<std::string, std::int64_t>> resizings = {});
    void runNextDiskMapEdit();
    void landDiskMapEdit(std::shared_ptr<DiskMapEdit> edit);
    // The breadcrumb and the selection keep to paths the map still holds.
    void keepDiskMapNavigationOnIndexedPaths();
    // Nodes as the store keeps them, without what was cleaned since and with the sizes that
    // items brought back by an undo have now.
    std::vector<FileNode> withCleanupsApplied(std::vector<FileNode> nodes) const;
    /// The paths of the items cleaned up since the scan.
    std::vector<std::string> cleanedItemPaths() const;
    void queueDiskMapRemoval(std::vector<CleanedItem> items);
    // A tree built anew from the scan's nodes gives what an undo brought back the size it
    // measured.
    void queueDiskMapResizingOfRestoredItems();
    // The size changes of `restoredSizeChanges_` at or below `path`, none inside another.
    std::vector<std::pair<std::string, std::int64_t>>
    restoredSizeChangesAtOrBelow(const std::string& path) const;
    void forgetCleanedItems();
    // The completed scan's total, its categories and the runtime's figure leave out what was
    // cleaned from the latest session, which keeps the figures the scan measured.
    void showTotalsWithoutCleanedItems();
    // Counts by category, in the background, what the cleaned items took from the latest
    // session's stored nodes, then shows the categories without it.
    void recountCleanedCategories();
    // Runs `change` on the cleaned-item store in the background, after every change before it.
    void changeCleanedItemStore(std::function<void(FileBackedCleanedItemStore&)> change);

    std::string homePath_;
    std::vector<std::string> ownDataFolders_;
    Settings& settings_;
    LocalizationLookup& localization_;
    WordedTexts wordedTexts_{localization_};
    /// The warnings added to the result's, to be worded again with them.
    std::vector<TextRecipe<QString>> addedScanWarnings_;
    std::vector<ScanInaccessible> resultScanWarnings_;
    std::shared_ptr<FolderPicker> folderPicker_;
    std::shared_ptr<TaskPool> taskPool_;
    std::shared_ptr<const ScannerEngine> scanner_;
    std::shared_ptr<IndexStoreType> store_;
    std::shared_ptr<DefaultQueryEngine> query_;
    std::string temporaryFolder_;
    Peers peers_;
    std::function<Date()> clock_;
    LogSink log_;
    DiskMapDiagnostics diskMapDiagnostics_;
    QString scanPostProcessingMessage_;
    std::optional<TaskHandle<>> scanTask_;
    std::optional<TaskHandle<>> scanPostProcessingTask_;
    std::optional<TaskHandle<>> restoredDiskMapLoadTask_;
    std::optional<TaskHandle<>> largestReloadTask_;
    // The filters of the latest page requested, listed once its result is applied.
    LargestFilterSnapshot largestRequestedFilters_;
    bool largestPageAwaitsStoredSession_ = false;
    std::optional<TaskHandle<>> latestSessionRestoreTask_;
    ScanPostProcessing postProcessing_;
    // Expansions are not cancelled by a scan; they are waited for before the slice goes.
    std::vector<TaskHandle<>> diskMapExpansionTasks_;
    // Tasks replaced or ended on the main thread may still run until they notice; they are
    // waited for before the slice goes.
    std::vector<TaskHandle<>> retiredTasks_;
    std::shared_ptr<const DiskMapNode> diskMapRootNode_;
    qint64 diskMapRevision_ = 0;
    GrantedRootRegistry grantedRoots_;
    FolderPresenceWatch homeCustomScanPathWatch_;
    DockScanProgressPresenter dockScanProgressPresenter_;
    FileNodeListModel scanTopFoundNodes_{this};
    TextListModel scanWarnings_{this};
    FileNodeListModel previewNodes_{this};
    FileNodeListModel largestNodes_{this};
    // The items cleaned up since the scan, and what they took out of the lists and the map.
    std::vector<CleanedItem> cleanedItems_;
    std::vector<FileNode> cleanedPreviewNodes_;
    std::vector<FileNode> cleanedTopFoundNodes_;
    std::map<std::string, DiskMapNode, std::less<>> cleanedDiskMapNodes_;
    // Of items an undo brought back: how much larger (or smaller) each is now than the scan saw.
    std::map<std::string, std::int64_t, std::less<>> restoredSizeChanges_;
    // The bytes cleaned names handed to a name of their file that stays, counted among
    // `restoredSizeChanges_` at the staying name, until an undo of the cleaned name takes them
    // back or the staying name is cleaned too.
    std::vector<LinkedBytesHandOver> linkedBytesHandOvers_;
    // The sizes the latest session (there must be one) gives to names of files, for a pool task.
    ScannedSizes scannedNameSizes() const;
    // Hands the bytes of `handOvers` from names among `cleanedPaths` to the names that stay;
    // returns what each staying name gained.
    std::map<std::string, std::int64_t, std::less<>>
    takeOverLinkedBytes(const std::vector<LinkedBytesHandOver>& handOvers,
                        const std::vector<std::string>& cleanedPaths);
    // Takes back the bytes that names among `restoredPaths` handed over; returns what each
    // staying name lost (negative changes).
    std::map<std::string, std::int64_t, std::less<>>
    handBackLinkedBytes(const std::vector<std::string>& restoredPaths);
    // Takes the changes of `restoredSizeChanges_` at or below `paths` out and returns them.
    std::map<std::string, std::int64_t, std::less<>>
    takeRestoredSizeChanges(const std::vector<std::string>& paths);
    // The names that took over bytes the scan counted under a cleaned name of their file, which
    // the scan gave no node: Large Files lists each from here, at its size change among
    // `restoredSizeChanges_` while that change is positive.
    std::map<std::string, FileNode, std::less<>> stayingNames_;
    // The nodes of `stayingNames_` that carry bytes now, each at their size.
    std::vector<FileNode> stayingNameRows() const;
    // Lists the staying names at `paths` among the largest rows where the listed filters admit
    // them, in their order (ScanSliceLargest.cpp).
    void listStayingNames(const std::vector<std::string>& paths);
    // What the cleaned items took from each of the latest session's categories, and the
    // generation of the count that last changed them: an older count that lands is dropped.
    std::vector<AggregatedItem> cleanedCategories_;
    std::uint64_t cleanedCategoriesGeneration_ = 0;
    bool isCountingCleanedCategories_ = false;
    std::optional<TaskHandle<>> cleanedCategoriesTask_;
    std::deque<std::shared_ptr<DiskMapEdit>> diskMapEdits_;
    std::shared_ptr<FileBackedCleanedItemStore> cleanedItemStore_;
    std::shared_ptr<BackgroundSaveFailures> backgroundSaveFailures_;
    std::optional<TaskHandle<>> lastCleanedItemChange_;

    void watchHomeCustomScanPath(const std::optional<QString>& path);

    // Any write of a turbo-cold setting, also of the same value, makes the next scan build its
    // scanner afresh.
    template <typename Value>
    void discardTurboColdScanner(const Value&) {
        setTurboColdScanner(nullptr);
    }
};

} // namespace kelvane

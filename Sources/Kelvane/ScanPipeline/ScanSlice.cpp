/*
 * Takes a scan from its start to its end state and keeps what the window shows of it. startScan
 * submits the walk to the task pool, where an event consumer drives a publisher that posts each
 * step to the main thread. There a step counts only if its run id is still the active one, which
 * is how late steps of cancelled or replaced runs are dropped. A finished run publishes its map
 * and lists, closes the run and then starts post-processing. Replaced tasks are moved to a retired
 * list instead of being waited for, and stopTasks joins them before the slice goes.
 */
#include "Kelvane/ScanPipeline/ScanSlice.h"

#include "Analytics/AnalyticsService.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/Core/StopAndWait.h"
#include "Kelvane/ScanPipeline/AnalyticsErrorCategory.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Kelvane/ScanPipeline/DiskMapTreeNavigation.h"
#include "Kelvane/ScanPipeline/DockScanProgressSync.h"
#include "Kelvane/ScanPipeline/LauncherEntryDockTile.h"
#include "Kelvane/ScanPipeline/ScanFailureText.h"
#include "Kelvane/ScanPipeline/SingleShotDockHoldTimer.h"
#include "Kelvane/ScanPipeline/TurboColdScanner.h"
#include "Platform/FolderPicker.h"
#include "Platform/SecurityScopedBookmark.h"
#include "QueryEngine/DefaultQueryEngine.h"
#include "ScannerEngine/ScannerSnapshot.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/KelvaneError.h"
#include "Support/Paths.h"
#include "Support/RawEnum.h"
#include "Support/Settings.h"
#include "Support/Unicode.h"

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace kelvane {
namespace {

// A runtime with zero counts, no estimate and no found nodes. The two dates differ once the walk
// reports its start, which happens later than the start of the run.
LiveScanRuntime freshRuntime(const UUID& runID, const std::string& rootPath, Date startedAt,
                             Date updatedAt) {
    return LiveScanRuntime{runID, rootPath, startedAt, updatedAt, 0, std::nullopt, 0, 0, {}};
}

/// Folds a later publication into one that waits: the latest figures, and each list from the
/// latest publication that carried it.
void foldLaterPublication(ScanProgressPublication& waiting, ScanProgressPublication later) {
    // showProgress assigns these figures rather than adding them up, so the later ones can replace
    // the earlier ones without losing anything.
    waiting.progress = std::move(later.progress);
    waiting.inaccessibleItemsCount = later.inaccessibleItemsCount;
    // An absent list means unchanged, not empty. If the waiting publication has warnings and the
    // later one only preview nodes, the result carries both.
    if (later.previewNodes)
        waiting.previewNodes = std::move(later.previewNodes);
    if (later.topFoundNodes)
        waiting.topFoundNodes = std::move(later.topFoundNodes);
    if (later.warnings)
        waiting.warnings = std::move(later.warnings);
}

} // namespace

// The settings pointer is dereferenced and must not be null. Several dependencies are used twice,
// copied for postProcessing_ and then moved into a member. postProcessing_ also copies log_ and
// diskMapDiagnostics_, so those two have to be declared ahead of it, as must any member an
// initialiser here reads.
ScanSlice::ScanSlice(Dependencies dependencies, Peers peers, QObject* parent)
    : QObject(parent), scanRoot_(QString::fromStdString(dependencies.homePath)),
      homePath_(dependencies.homePath), ownDataFolders_(std::move(dependencies.ownDataFolders)),
      settings_(*dependencies.settings), localization_(dependencies.localization),
      folderPicker_(std::move(dependencies.folderPicker)), taskPool_(dependencies.taskPool),
      scanner_(std::move(dependencies.scanner)), store_(dependencies.store),
      query_(std::move(dependencies.query)),
      temporaryFolder_(std::move(dependencies.temporaryFolder)), peers_(std::move(peers)),
      clock_(std::move(dependencies.clock)), log_(std::move(dependencies.log)),
      diskMapDiagnostics_(dependencies.environment, dependencies.settings, log_),
      postProcessing_(
          {dependencies.taskPool, dependencies.store, std::move(dependencies.preparedSnapshotStore),
           std::move(dependencies.applicationSupportFolder), diskMapDiagnostics_,
           dependencies.localization, log_, dependencies.homePath, dependencies.cleanedItemStore},
          *this, *this),
      grantedRoots_(*dependencies.settings, dependencies.homePath, clock_,
                    [this] { Q_EMIT grantedRootsChanged(); }),
      dockScanProgressPresenter_(std::make_unique<LauncherEntryDockTile>(),
                                 std::make_unique<SingleShotDockHoldTimer>(), clock_,
                                 dependencies.environment),
      cleanedItemStore_(std::move(dependencies.cleanedItemStore)),
      backgroundSaveFailures_(std::move(dependencies.backgroundSaveFailures)) {
    // The index of every record, built ahead of searches, waits until a scan and its
    // post-processing have given back the memory they peak at.
    const auto holdIndexing = [this] {
        // Worked out from both flags whenever either changes, so the end of one phase does not
        // release the builds while the other is still running.
        query_->holdBackgroundBuilds(scanState_.isScanning() || isScanPostProcessing_);
    };
    connect(this, &ScanSlice::scanStateChanged, this, holdIndexing);
    connect(this, &ScanSlice::isScanPostProcessingChanged, this, holdIndexing);
    connect(&homeCustomScanPathWatch_, &FolderPresenceWatch::presenceChanged, this,
            &ScanSlice::homeCustomScanPathChanged);
}

ScanSlice::~ScanSlice() {
    // Tasks hold a plain `this`, so they have to end while the members still exist.
    stopTasks();
}

const DiskMapNode* ScanSlice::diskMapNode(const std::vector<std::int64_t>& indexPath) const {
    // The qualification picks the free function; unqualified, the name would find this member.
    return kelvane::diskMapNode(diskMapRootNode_.get(), indexPath);
}

// Looks up the child positions of the path and then walks the tree along them. No index or an
// unknown path gives null. The node belongs to the current tree, so the pointer must not be kept
// past the next setDiskMapRootNode.
const DiskMapNode* ScanSlice::diskMapNodeAtPath(std::string_view path) const {
    const auto& index = diskMapIndexByPath();
    if (!index)
        return nullptr;
    const auto positions = index->find(path);
    return positions ? diskMapNode(*positions) : nullptr;
}

void ScanSlice::setDiskMapRootNode(std::shared_ptr<const DiskMapNode> tree) {
    // The same tree again neither raises the revision nor signals, so views are not rebuilt for
    // nothing.
    if (tree == diskMapRootNode_)
        return;
    // The old tree is kept in a local until the signal has gone out, so listeners called directly
    // can still let go of nodes they point into.
    std::shared_ptr<const DiskMapNode> replaced = std::exchange(diskMapRootNode_, std::move(tree));
    ++diskMapRevision_;
    Q_EMIT diskMapRootNodeChanged();
    // A restored map holds up to a million nodes: freeing them here would stall the main thread
    // just when a new scan publishes its map.
    taskPool_->submit(
        [replaced = std::move(replaced)](std::stop_token) mutable { replaced.reset(); });
}

void ScanSlice::setScanPostProcessingMessage(TextRecipe<QString> message) {
    // Has to come before `keep`: the plain overload forgets the recipe stored for this text, and
    // would otherwise forget the new one. It also handles the start time, which the callback below
    // leaves alone, so that a mere rewording does not restart the clock.
    setScanPostProcessingMessage(message());
    wordedTexts_.keep<QString>(&scanPostProcessingMessage_, std::move(message),
                               [this](const QString& text) {
                                   if (text != scanPostProcessingMessage_) {
                                       scanPostProcessingMessage_ = text;
                                       Q_EMIT scanPostProcessingMessageChanged();
                                   }
                               });
}

void ScanSlice::setScanPostProcessingMessage(const QString& message) {
    // A fixed message replaces a recipe for good; if the recipe stayed, a later rewording could
    // overwrite this text.
    wordedTexts_.forget(&scanPostProcessingMessage_);
    const bool changed = message != scanPostProcessingMessage_;
    if (changed) {
        scanPostProcessingMessage_ = message;
        Q_EMIT scanPostProcessingMessageChanged();
    }
    // The start time follows the message. "A" set at 10:00 and again at 10:01 keeps 10:00, "B" at
    // 10:02 restarts it, and an empty message clears it.
    if (message.isEmpty())
        setScanPostProcessingStartedAt(std::nullopt);
    else if (changed || !scanPostProcessingStartedAt_)
        setScanPostProcessingStartedAt(clock_());
}

bool ScanSlice::chooseCustomScanFolder(const QString& initialPath) {
    FolderPickerRequest request{
        localization_.localizedString("common.folder_picker.choose_folder_to_scan",
                                      "Choose Folder to Scan"),
        localization_.localizedString("common.folder_picker.select_folder_to_analyze",
                                      "Select any folder you want to analyze."),
        std::nullopt};
    if (!initialPath.isEmpty())
        request.startFolder = folderPickerStartFolder(initialPath.toStdString());
    const std::optional<std::string> chosen = folderPicker_->chooseFolder(request);
    // A dismissed picker and an empty path both count as no choice, and the folder kept from
    // before stays.
    if (!chosen || chosen->empty()) {
        // What the cards say of the kept folder must hold next to the picker's own message.
        homeCustomScanPathWatch_.recheck();
        return false;
    }
    // Set first, saved second: persistHomeCustomScanPath writes whatever the member holds.
    setHomeCustomScanPath(QString::fromStdString(standardizedFilePath(*chosen)));
    persistHomeCustomScanPath();
    return true;
}

void ScanSlice::watchHomeCustomScanPath(const std::optional<QString>& path) {
    homeCustomScanPathWatch_.watch(path ? std::optional(standardizedFilePath(path->toStdString()))
                                        : std::nullopt);
}

// An unset or empty folder removes the key, so no empty string is ever stored as a folder.
void ScanSlice::persistHomeCustomScanPath() {
    const std::string key(homeCustomScanPathDefaultsKey);
    if (homeCustomScanPath_ && !homeCustomScanPath_->isEmpty())
        settings_.setString(key, homeCustomScanPath_->toStdString());
    else
        settings_.remove(key);
}

void ScanSlice::cancelScan() {
    // The tasks return on their own once cancelled; the task pool is joined before the
    // application ends, so the handles can go at once.
    retireScanTask();
    cancelPostProcessingTasks();
    setIsScanPostProcessing(false);
    setScanPostProcessingMessage({});
    // Steps of this run that are already queued, its own cancellation report included, fail
    // isCurrent from here on. That is why the cancelled state is built below from the last live
    // figures instead of waiting for the walk to report.
    setActiveScanRunID(std::nullopt);
    // With no live figures there is nothing to say about a cancelled scan, so the state returns to
    // its default.
    if (liveScanRuntime_)
        setScanState({ScanState::Cancelled{
            {liveScanRuntime_->rootPath, liveScanRuntime_->scannedItemsCount,
             liveScanRuntime_->estimatedItemsCount, liveScanRuntime_->discoveredBytes}}});
    else
        setScanState({});
}

// Trims the detail and, during post-processing, puts the note in front of it with one space
// between. "Finishing quick index..." becomes "You can keep working. Finishing quick index...",
// and a blank detail leaves the note alone. The note is a named string because the loop works on a
// view into it.
std::string ScanSlice::postProcessingStatusDetail(std::string_view detail) const {
    const std::string_view trimmed = unicode::trimmedWhitespaceAndNewlines(detail);
    if (!isScanPostProcessing_)
        return std::string(trimmed);
    const std::string note = localization_.localizedString(
        "active_operation.disk_post_processing.non_blocking", "You can keep working.");
    std::string joined;
    for (const std::string_view part : {unicode::trimmedWhitespaceAndNewlines(note), trimmed}) {
        if (part.empty())
            continue;
        if (!joined.empty())
            joined += ' ';
        joined += part;
    }
    return joined;
}

// Blocks the calling thread until the tasks below have returned. Those still cancellable are asked
// to stop first, so the wait lasts as long as they take to notice.
void ScanSlice::stopTasks() {
    stopAndWait(scanTask_);
    // Retiring a task only moves its handle here, so a retired walk may well be running still and
    // holding `this`.
    for (const TaskHandle<>& task : retiredTasks_) {
        task.cancel();
        task.wait();
    }
    retiredTasks_.clear();
    stopAndWait(scanPostProcessingTask_);
    stopAndWait(restoredDiskMapLoadTask_);
    stopAndWait(largestReloadTask_);
    stopAndWait(latestSessionRestoreTask_);
    stopAndWait(cleanedCategoriesTask_);
    // A change of the cleaned-item store runs to its end.
    if (lastCleanedItemChange_)
        lastCleanedItemChange_->wait();
    for (const TaskHandle<>& task : diskMapExpansionTasks_) {
        task.cancel();
        task.wait();
    }
    diskMapExpansionTasks_.clear();
}

// ---- Starting a scan

void ScanSlice::startScan(const std::string& root, const std::optional<std::string>& accessRoot,
                          HomeLauncherScanSource source) {
    // Cancelled but not waited for: launchScanTask moves the handle to the retired list, so the
    // old walk may overlap the new one for a while. Its remaining steps are dropped by their run
    // id.
    if (scanTask_)
        scanTask_->cancel();
    cancelPostProcessingTasks();
    // The latest session's index, built ahead of its searches, would grow beside the new scan.
    query_->stopBackgroundBuilds();
    retireTask(largestReloadTask_);
    setLargestQueryGeneration(largestQueryGeneration_ + 1);

    const std::shared_ptr<const ScannerEngine> scanner = resolveScanner();
    // The new id tells this run's steps from those of earlier runs. The run also holds the
    // scanner, which keeps it alive for as long as a queued step carries a copy.
    const ScanRun run{UUID::random(), source, clock_(), scanner};
    // ScanPostProcessing::start makes the same cast to find a snapshot. For a scanner that has
    // none, the consumer is told to buffer instead.
    const bool shouldBuffer =
        dynamic_cast<const ScannerSnapshotProviding*>(scanner.get()) == nullptr;
    log_("[Scan] START root=" + root +
         " scanner=" + (turboColdModeEnabled_ ? "turboCold" : "container.scanner") +
         " shouldBuffer=" + (shouldBuffer ? "true" : "false"));
    // The walk starts before the window is set for the new scan, which takes the main thread
    // milliseconds: the scan's steps reach this thread only after this turn, so each still finds
    // the new run current.
    launchScanTask(run, root, accessRoot, scanner, shouldBuffer);
    setScanRoot(QString::fromStdString(root));
    setActiveScanRunID(run.runID);
    setIsDockProgressTrackingActive(true);
    resetForNewScan(root, run);

    peers_.countScanStarted();
    peers_.trackAnalytics(AnalyticsEvent::scanStarted,
                          {{AnalyticsPropertyKey::source, std::string(rawValue(source))}});
}

// Clears what the last scan showed in lists, warnings and messages. It has no step for the disk
// map, which applyDiskMapTree replaces once a scan delivers a new one.
void ScanSlice::resetForNewScan(const std::string& root, const ScanRun& run) {
    setScanWarnings({});
    scanTopFoundNodes_.setNodes({});
    previewNodes_.setNodes({});
    forgetCleanedItems();
    peers_.resetCollectorForNewScan();
    clearLargestResults();
    setIsScanPostProcessing(false);
    setScanPostProcessingMessage({});
    setLiveScanRuntime(freshRuntime(run.runID, root, run.startedAt, run.startedAt));
    // With no estimate, the status line uses the sentence that gives the count alone until
    // progress supplies one.
    setScanState({ScanState::Scanning{{root, 0, std::nullopt, 0}}});
}

// The turbo scanner is made at its first use and kept for later scans. The node limit is read when
// it is made, so a changed limit reaches only a scanner made afterwards.
std::shared_ptr<const ScannerEngine> ScanSlice::resolveScanner() {
    if (!turboColdModeEnabled_)
        return scanner_;
    if (!turboColdScanner_)
        setTurboColdScanner(makeTurboColdScanner(
            turboColdLargestNodeLimit_, ScannerPrototypeConfiguration::activeProcessorCount(),
            *taskPool_, temporaryFolder_, log_));
    return turboColdScanner_;
}

QString ScanSlice::startHomeScan() {
    startScan(homePath_, std::nullopt, HomeLauncherScanSource::home);
    return QString::fromStdString(homePath_);
}

QString ScanSlice::startDeveloperFolderScan() {
    const std::string developer = standardizedFilePath(joinedPath(homePath_, "Library/Developer"));
    startScan(developer, std::nullopt, HomeLauncherScanSource::developer);
    return QString::fromStdString(developer);
}

// False means that nothing was started and a scan already running was left alone, because both
// checks come before startScan.
bool ScanSlice::startCustomFolderScan() {
    if (!homeCustomScanPath_ || homeCustomScanPath_->isEmpty())
        return false;
    const std::string folder = standardizedFilePath(homeCustomScanPath_->toStdString());
    std::error_code error;
    // The overload with an error code reports a missing or unreachable folder as false instead of
    // throwing. The recheck then brings the shown presence of the folder up to date.
    if (!std::filesystem::is_directory(folder, error)) {
        homeCustomScanPathWatch_.recheck();
        return false;
    }
    // The covering root may be absent, in which case the task opens no access for the scan.
    startScan(folder, grantedRoots_.grantedRootURLCovering(folder), HomeLauncherScanSource::custom);
    return true;
}

// ---- The scan task

/// Hands each step of a scan run to the slice on the main thread, where the run id decides
/// whether it still counts; progress that arrives while earlier progress still waits for the
/// main thread joins it, and the main thread takes progress at most once a display frame: a walk
/// publishes every thousand items, and a main thread that redrew its figures for each would take
/// a core from the walk for figures no frame shows. Nothing here waits for the main thread.
class ScanRunPublisher final : public ScanRunSink {
public:
    ScanRunPublisher(ScanSlice& slice, ScanSlice::ScanRun run) : slice_(slice), run_(run) {}

    void scanStarted(const std::string& rootPath) override {
        post([rootPath](ScanSlice& slice, const ScanSlice::ScanRun& run) {
            slice.showScanStarted(run, rootPath);
        });
    }
    void progressPublished(ScanProgressPublication publication) override {
        // Only the publication that finds nothing waiting queues a take; the rest fold into it.
        // Five publications before the main thread gets there cause one post and one redraw.
        if (!waitingProgress_->add(std::move(publication)))
            return;
        post([waiting = waitingProgress_](ScanSlice& slice, const ScanSlice::ScanRun& run) {
            showWhenDue(slice, run, waiting);
        });
    }
    void scanFinished(ScanFinishedHandOff handOff) override {
        // Closing comes before posting, so progress still waiting is thrown away and cannot redraw
        // older figures after the end has been shown. The other three endings do the same.
        waitingProgress_->close();
        post([handOff = std::move(handOff)](ScanSlice& slice,
                                            const ScanSlice::ScanRun& run) mutable {
            slice.publishFinishedScan(run, std::move(handOff));
        });
    }
    void streamEndedWithoutFinished(ScanFallbackResult result) override {
        waitingProgress_->close();
        post([result = std::move(result)](ScanSlice& slice, const ScanSlice::ScanRun& run) mutable {
            slice.publishFallbackSession(run, std::move(result));
        });
    }
    void scanCancelled(ScanCancellation cancellation) override {
        waitingProgress_->close();
        post([cancellation = std::move(cancellation)](ScanSlice& slice,
                                                      const ScanSlice::ScanRun& run) mutable {
            slice.showCancelledScan(run, std::move(cancellation));
        });
    }
    void scanFailed(std::exception_ptr error) override {
        waitingProgress_->close();
        post([error](ScanSlice& slice, const ScanSlice::ScanRun& run) {
            slice.showFailedScan(run, error);
        });
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds frameInterval{16};

    /// The progress publications the main thread has not taken yet, folded into one: a main thread
    /// that fell behind, or whose last take is less than a frame ago, shows the latest figures
    /// once, rather than every step in a row. Once the run ended, progress waits no more: the
    /// end's own step shows the run's last figures.
    class WaitingScanProgress {
    public:
        /// Answers whether nothing waited, in which case the caller queues the main thread's take.
        bool add(ScanProgressPublication publication) {
            const std::lock_guard lock(mutex_);
            // Answering false here also stops the caller from queueing a take for a run that has
            // ended.
            if (isClosed_)
                return false;
            // While something waits, a take is already queued, as a posted step or a timer.
            // Folding must therefore answer false, or the takes would pile up.
            if (waiting_) {
                foldLaterPublication(*waiting_, std::move(publication));
                return false;
            }
            waiting_ = std::move(publication);
            return true;
        }

        /// How long the main thread waits before it takes: until a frame after its last take.
        Clock::duration untilDue() const {
            const std::lock_guard lock(mutex_);
            // With the last take at 100 ms, a call at 106 ms waits 10 ms more; at 120 ms the
            // difference is -4 ms and is raised to zero.
            return std::max(Clock::duration::zero(), lastTakenAt_ + frameInterval - Clock::now());
        }

        std::optional<ScanProgressPublication> take() {
            const std::lock_guard lock(mutex_);
            lastTakenAt_ = Clock::now();
            // Leaves the slot empty, so the next publication queues a new take.
            return std::exchange(waiting_, std::nullopt);
        }

        void close() {
            const std::lock_guard lock(mutex_);
            isClosed_ = true;
            // A take may already be queued; emptying the slot makes it find nothing.
            waiting_.reset();
        }

    private:
        mutable std::mutex mutex_;
        std::optional<ScanProgressPublication> waiting_;
        // One frame in the past, so that the first progress of a run is shown without delay.
        Clock::time_point lastTakenAt_ = Clock::now() - frameInterval;
        bool isClosed_ = false;
    };

    /// On the main thread.
    static void showWhenDue(ScanSlice& slice, const ScanSlice::ScanRun& run,
                            const std::shared_ptr<WaitingScanProgress>& waiting) {
        // Progress arriving during the wait folds into what is waiting, so the timer shows the
        // newest figures. The wait is rounded up to whole milliseconds: 3.2 ms becomes 4, since a
        // timer of 3 would fire early and need another round. The slice is the timer's context, so
        // the timer is dropped if the slice goes first.
        if (const Clock::duration wait = waiting->untilDue(); wait > Clock::duration::zero()) {
            QTimer::singleShot(std::chrono::ceil<std::chrono::milliseconds>(wait), &slice,
                               [&slice, run, waiting] { showWhenDue(slice, run, waiting); });
            return;
        }
        // Empty when the run ended between the queueing of this take and now.
        if (std::optional<ScanProgressPublication> publication = waiting->take())
            slice.showProgress(run, std::move(*publication));
    }

    template <typename Step>
    void post(Step step) {
        // Captures the slice and a copy of the run, not `this`: the publisher lives on the scan
        // task's stack and may be gone before the step runs.
        postToMain(&slice_, [slice = &slice_, run = run_, step = std::move(step)]() mutable {
            step(*slice, run);
        });
    }

    ScanSlice& slice_;
    ScanSlice::ScanRun run_;
    // Shared, because queued takes and timers can outlast the publisher.
    std::shared_ptr<WaitingScanProgress> waitingProgress_ = std::make_shared<WaitingScanProgress>();
};

void ScanSlice::launchScanTask(const ScanRun& run, const std::string& root,
                               const std::optional<std::string>& accessRoot,
                               std::shared_ptr<const ScannerEngine> scanner, bool shouldBuffer) {
    // Moves the previous handle out of the way without a further cancel; startScan has already
    // asked that walk to stop.
    retireTask(scanTask_, false);
    // The slice waits for every scan task before it goes, so the task may hold it.
    scanTask_ = taskPool_->submit([this, run, root, accessRoot, scanner = std::move(scanner),
                                   shouldBuffer, clock = clock_,
                                   log = log_](std::stop_token stopToken) {
        // True only if there is a root and access to it was opened, so the stop at the end of the
        // task matches a start that succeeded.
        const bool accessOpened = accessRoot && SecurityScopedBookmark::startAccessing(*accessRoot);
        ScanRunPublisher publisher(*this, run);
        ScanEventConsumer consumer(root, run.startedAt, shouldBuffer, clock, log);
        try {
            ScanEventStream events = scanner->scan(root);
            consumer.run(events, stopToken, publisher);
        } catch (...) {
            // Covers a scan that cannot open as well as a stream that fails midway. Nothing
            // escapes the block, so the access opened above is still closed below.
            publisher.scanFailed(std::current_exception());
        }
        if (accessOpened)
            SecurityScopedBookmark::stopAccessing(*accessRoot);
    });
}

// ---- The scan's steps on the main thread

bool ScanSlice::isCurrent(const ScanRun& run) const {
    // An empty id equals no run, so once endScanRun or cancelScan has cleared it, every later step
    // of the run is ignored.
    return activeScanRunID_ == run.runID;
}

void ScanSlice::showScanStarted(const ScanRun& run, const std::string& rootPath) {
    if (!isCurrent(run))
        return;
    // The root the walk reports takes the place of the requested one that resetForNewScan put
    // here.
    setScanState({ScanState::Scanning{{rootPath, 0, std::nullopt, 0}}});
    setLiveScanRuntime(freshRuntime(run.runID, rootPath, run.startedAt, clock_()));
}

void ScanSlice::showProgress(const ScanRun& run, ScanProgressPublication publication) {
    if (!isCurrent(run))
        return;
    setScanState({ScanState::Scanning{publication.progress}});
    if (liveScanRuntime_) {
        // Changed on a copy and set as a whole, which keeps the run id, the start time and, when
        // the publication brings no new list, the nodes found so far.
        LiveScanRuntime runtime = *liveScanRuntime_;
        runtime.lastUpdatedAt = clock_();
        runtime.scannedItemsCount = publication.progress.scannedItemsCount;
        runtime.estimatedItemsCount = publication.progress.estimatedItemsCount;
        runtime.discoveredBytes = publication.progress.discoveredBytes;
        runtime.inaccessibleItemsCount = publication.inaccessibleItemsCount;
        // This copy has to be made before the same list is moved into scanTopFoundNodes_ below.
        if (publication.topFoundNodes)
            runtime.topFoundNodes = *publication.topFoundNodes;
        setLiveScanRuntime(runtime);
    }
    if (publication.previewNodes)
        previewNodes_.setNodes(std::move(*publication.previewNodes));
    if (publication.topFoundNodes)
        scanTopFoundNodes_.setNodes(std::move(*publication.topFoundNodes));
    if (publication.warnings)
        setScanWarnings(*publication.warnings);
}

void ScanSlice::publishFinishedScan(const ScanRun& run, ScanFinishedHandOff handOff) {
    // A run cancelled or replaced at its finish is neither shown nor kept as the latest session.
    if (!isCurrent(run))
        return;
    // Refers into the hand-off, which must stay whole until the last line of this method; that is
    // why the lists below are copied and not moved.
    const ScanSession& session = handOff.session;
    setLatestSession(session);
    setScanState({ScanState::Completed{session}});
    awaitStoredLargestPage();
    previewNodes_.setNodes(handOff.previewNodes);
    scanTopFoundNodes_.setNodes(handOff.topFoundNodes);
    setScanWarnings(handOff.warnings);
    keepUnreadableFolders(session.id, handOff.unreadableFolders);
    applyDiskMapTree(handOff.tree, handOff.indexByPath, session.id);
    // Coverage exactly at the threshold counts as covering the scan. The map is then cached now;
    // otherwise post-processing rebuilds it, and the message says so.
    const bool mapCoversScan = handOff.byteCoverage >= incrementalCoverageThreshold;
    if (mapCoversScan)
        postProcessing_.cacheDiskMap(session, handOff.tree, handOff.previewNodes,
                                     handOff.topFoundNodes);
    setIsScanPostProcessing(true);
    // Passed as a recipe so that it can be worded again later. The flag is captured by value
    // because the recipe outlives this call.
    setScanPostProcessingMessage([this, mapCoversScan] {
        return mapCoversScan ? QString::fromStdString(localization_.localizedString(
                                   "scan.post_processing.finalizing_index",
                                   "Map is usable. Finishing quick index..."))
                             : buildingDiskMapMessage();
    });
    completeScanRun(run, session, clock_(), handOff.inaccessibleItemsCount, handOff.topFoundNodes);
    // Comes last because starting post-processing takes the directory nodes out of the hand-off.
    // The run is already closed by then, so these tasks are tracked by session id and no longer by
    // run id.
    startPostProcessing(run, handOff);
}

void ScanSlice::publishFallbackSession(const ScanRun& run, ScanFallbackResult result) {
    if (!isCurrent(run))
        return;
    const ScanSession& session = result.session;
    setLatestSession(session);
    setScanState({ScanState::Completed{session}});
    previewNodes_.setNodes({result.summaryNode});
    clearLargestResults();
    scanTopFoundNodes_.setNodes(result.topFoundNodes);
    setScanWarnings(result.warnings);
    keepUnreadableFolders(session.id, result.unreadableFolders);
    // No session id is passed, so the id stored for the disk map is left as it was. This path
    // starts no post-processing either, and clears its flag and message right below.
    applyDiskMapTree(std::move(result.tree), std::move(result.indexByPath), std::nullopt);
    setIsScanPostProcessing(false);
    setScanPostProcessingMessage({});
    completeScanRun(run, session, session.finishedAt, result.inaccessibleItemsCount,
                    std::move(result.topFoundNodes));
}

void ScanSlice::keepUnreadableFolders(const UUID& sessionID,
                                      const std::vector<std::string>& folders) {
    // Saved together with the session id, so that the reader can tell whether the list belongs to
    // the session shown. Each scan overwrites the list of the one before.
    SettingsValue::Array paths(folders.begin(), folders.end());
    settings_.set(std::string(unreadableFoldersDefaultsKey),
                  SettingsValue::Dictionary{{"sessionID", sessionID.uuidString()},
                                            {"paths", std::move(paths)}});
    Q_EMIT latestScanUnreadableFoldersChanged();
}

std::vector<std::string> ScanSlice::latestScanUnreadableFolders() const {
    const std::optional<SettingsValue::Dictionary> stored =
        settings_.dictionaryForKey(std::string(unreadableFoldersDefaultsKey));
    // Until the stored session has been read there is nothing to compare with, so the saved list
    // is answered as it is. Once that read has found no session, the list belongs to none and the
    // answer is empty.
    if (!stored || (!latestSession_ && hasRestoredLatestSessionFromStore_))
        return {};
    const auto sessionID = stored->find("sessionID");
    const auto paths = stored->find("paths");
    if (sessionID == stored->end() || paths == stored->end() || !paths->second.asArray())
        return {};
    const std::string* storedID = sessionID->second.asString();
    // A list saved for another session is ignored, as is one without a readable id.
    if (latestSession_ && (!storedID || *storedID != latestSession_->id.uuidString()))
        return {};
    std::vector<std::string> folders;
    // Entries that are not text or not absolute paths are skipped one by one, so a damaged entry
    // does not cost the rest of the list.
    for (const SettingsValue& path : *paths->second.asArray())
        if (const std::string* text = path.asString(); text && isAbsolutePath(*text))
            folders.push_back(*text);
    return folders;
}

void ScanSlice::showCancelledScan(const ScanRun& run, ScanCancellation cancellation) {
    if (!isCurrent(run))
        return;
    // Refers into `cancellation`, and the analytics at the end still read it. Only the found nodes
    // may be moved out before then, and only after the runtime has taken its copy. A cancel
    // through cancelScan does not get this far, since it clears the run id first.
    const ScanProgress& progress = cancellation.progress;
    setScanState({ScanState::Cancelled{progress}});
    setLiveScanRuntime(LiveScanRuntime{
        run.runID, progress.rootPath, run.startedAt, clock_(), progress.scannedItemsCount,
        progress.estimatedItemsCount, progress.discoveredBytes, cancellation.inaccessibleItemsCount,
        cancellation.topFoundNodes});
    setScanWarnings(cancellation.warnings);
    scanTopFoundNodes_.setNodes(std::move(cancellation.topFoundNodes));
    setLargestIsLoading(false);
    setIsScanPostProcessing(false);
    setScanPostProcessingMessage({});
    endScanRun();
    peers_.trackAnalytics(
        AnalyticsEvent::scanCancelled,
        AnalyticsTrackedProperties{
            {AnalyticsPropertyKey::source, std::string(rawValue(run.source))},
            {AnalyticsPropertyKey::durationBucket,
             AnalyticsService::durationBucket(clock_().secondsSince(run.startedAt))},
            {AnalyticsPropertyKey::scannedItemsBucket,
             AnalyticsService::countBucket(progress.scannedItemsCount)}});
}

void ScanSlice::showFailedScan(const ScanRun& run, const std::exception_ptr& error) {
    if (!isCurrent(run))
        return;
    setScanState({ScanState::Failed{scanFailureMessage(error, localization_)}});
    if (liveScanRuntime_) {
        // The counts stay at the last progress shown; only the time of the last update moves on.
        LiveScanRuntime runtime = *liveScanRuntime_;
        runtime.lastUpdatedAt = clock_();
        setLiveScanRuntime(runtime);
    }
    setLargestIsLoading(false);
    setIsScanPostProcessing(false);
    setScanPostProcessingMessage({});
    peers_.trackAnalytics(AnalyticsEvent::scanFailed,
                          {{AnalyticsPropertyKey::source, std::string(rawValue(run.source))},
                           {AnalyticsPropertyKey::errorKind, analyticsErrorCategory(error)}});
    endScanRun();
}

// The scanned count also fills the estimate, so a scan of 500 items ends as 500 of 500. `endedAt`
// serves the analytics alone: publishFinishedScan passes the current time, the fallback path the
// session's own end.
void ScanSlice::completeScanRun(const ScanRun& run, const ScanSession& session, Date endedAt,
                                std::int64_t inaccessibleCount, std::vector<FileNode> topFound) {
    // The session's own span, so that the live elapsed time left on screen is the duration
    // every view of the session shows.
    setLiveScanRuntime(
        LiveScanRuntime{run.runID, session.rootPath, session.startedAt, session.finishedAt,
                        session.stats.scannedItemsCount, session.stats.scannedItemsCount,
                        session.stats.discoveredBytes, inaccessibleCount, std::move(topFound)});
    recordCompletedScan(session.finishedAt);
    trackScanCompleted(run, session, endedAt, inaccessibleCount);
    endScanRun();
}

// The duration runs from the start of the run, not of the session, and goes out as a bucket, as do
// the item count and the size.
void ScanSlice::trackScanCompleted(const ScanRun& run, const ScanSession& session, Date endedAt,
                                   std::int64_t inaccessibleCount) {
    peers_.trackAnalytics(
        AnalyticsEvent::scanCompleted,
        AnalyticsTrackedProperties{
            {AnalyticsPropertyKey::source, std::string(rawValue(run.source))},
            {AnalyticsPropertyKey::durationBucket,
             AnalyticsService::durationBucket(endedAt.secondsSince(run.startedAt))},
            {AnalyticsPropertyKey::scannedItemsBucket,
             AnalyticsService::countBucket(session.stats.scannedItemsCount)},
            {AnalyticsPropertyKey::discoveredBytesBucket,
             AnalyticsService::bytesBucket(session.stats.discoveredBytes)},
            {AnalyticsPropertyKey::hasInaccessible, inaccessibleCount > 0}});
}

void ScanSlice::resetLargestPage(std::int64_t scannedCandidates) {
    setLargestHasMore(false);
    setLargestNextOffset(0);
    setLargestIsLoading(false);
    setLargestErrorMessage(std::nullopt);
    setLargestQueryLatencyMS(0);
    setLargestQueryCacheHit(false);
    setLargestScannedCandidates(scannedCandidates);
}

void ScanSlice::endScanRun() {
    // The task may still be returning when its last step is shown here, so its handle is retired
    // rather than waited for.
    retireScanTask();
    setActiveScanRunID(std::nullopt);
}

void ScanSlice::cancelPostProcessingTasks() {
    retireTask(scanPostProcessingTask_);
    retireTask(restoredDiskMapLoadTask_);
}

void ScanSlice::retireScanTask() {
    retireTask(scanTask_);
}

// Finished handles are dropped on each call, even when there is no task to retire, which keeps the
// list from growing with every scan. Afterwards `task` is empty, and its handle stays in the list
// so that stopTasks can still wait for it.
void ScanSlice::retireTask(std::optional<TaskHandle<>>& task, bool cancel) {
    std::erase_if(retiredTasks_, [](const TaskHandle<>& retired) { return retired.isFinished(); });
    if (!task)
        return;
    if (cancel)
        task->cancel();
    retiredTasks_.push_back(*std::exchange(task, std::nullopt));
}

void ScanSlice::recordCompletedScan(Date finishedAt) {
    peers_.countScanCompleted(finishedAt);
}

// ---- The disk map

void ScanSlice::applyDiskMapTree(std::shared_ptr<const DiskMapNode> tree,
                                 std::shared_ptr<const DiskMapPathIndex> index,
                                 std::optional<UUID> sessionID) {
    // The tree must not be null. A missing index is built from it here, on the main thread.
    if (!index)
        index = std::make_shared<const DiskMapPathIndex>(rebuildDiskMapIndex(*tree));
    // These figures are read now because the tree is moved away below; the log line at the end
    // needs them.
    const std::string rootPath = tree->path;
    const std::size_t rootChildren = tree->children.size();
    const std::int64_t treeBytes = std::max<std::int64_t>(tree->sizeInBytes, 0);
    setDiskMapRootNode(std::move(tree));
    setDiskMapIndexByPath(index);
    // Without an id the earlier one stays; it is not cleared.
    if (sessionID)
        setDiskMapSessionID(sessionID);
    // Both paths go back to the new root, since a folder opened or selected in the old tree may
    // not exist in this one.
    setDiskMapCurrentPath({rootPath});
    setDiskMapSelectedPath(rootPath);
    setDiskMapErrorMessage(std::nullopt);
    // A tree built anew for the session, such as the one of post-processing, loses the cleaned
    // items again, and what an undo brought back takes the size it measured again.
    queueDiskMapRemoval(cleanedItems_);
    queueDiskMapResizingOfRestoredItems();
    diskMapDiagnostics_.memoryProbe("DiskMapState", [&] {
        return "applyDiskMapTree root=" + rootPath +
               " rootChildren=" + std::to_string(rootChildren) +
               " treeBytes=" + std::to_string(treeBytes) +
               " indexSize=" + std::to_string(diskMapIndexByPath_->size());
    });
}

// ---- The launcher entry

void ScanSlice::syncDockScanProgress(const ScanState& state) {
    // The answer becomes the flag handed to the next call, so tracking carries on from state to
    // state; startScan sets it again for each scan.
    setIsDockProgressTrackingActive(kelvane::syncDockScanProgress(
        dockScanProgressPresenter_, state, liveScanRuntime_, isDockProgressTrackingActive_,
        localization_.interfaceLocale()));
}

} // namespace kelvane

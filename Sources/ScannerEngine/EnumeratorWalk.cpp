/*
 * Scans a tree by taking items from an enumerator, observing them in batches and handing the
 * results to the shared `WalkState`. `run` first observes the root, which is handled alone when it
 * is not a directory; otherwise `shouldObserve` filters each item and `processBatch` runs whenever
 * a batch is full, and once more for the rest. Observations may run on the pool, but outcomes are
 * applied on the walk's thread in batch order. A pool task touches only its own slot, and the walk
 * learns through `FinishedObservations` that the task is gone.
 */
#include "ScannerEngine/EnumeratorWalk.h"

#include "Platform/PseudoFileSystem.h"
#include "ScannerEngine/ScannerEngineError.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace kelvane {
namespace {

/// Where observations running on the pool say that they are done.
class FinishedObservations {
public:
    void add(std::size_t index) {
        // Notified under the lock: the walk may destroy its outcomes as soon as it sees the last.
        const std::lock_guard lock(mutex_);
        finished_.push_back(index);
        changed_.notify_one();
    }

    void waitForOne() {
        std::unique_lock lock(mutex_);
        // The predicate covers an observation that finished before the wait began as well as
        // spurious wakeups. One index is removed per call, so each finish satisfies exactly one
        // wait.
        changed_.wait(lock, [this] { return !finished_.empty(); });
        finished_.pop_front();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::size_t> finished_;
};

/// Owned by an observation's task function and signalled when that function is destroyed,
/// which the pool does after running it and also when it drops a task unrun (at shutdown), so
/// the walk never waits for an observation that will not come.
class FinishSignal {
public:
    FinishSignal(std::shared_ptr<FinishedObservations> finished, std::size_t index)
        : finished_(std::move(finished)), index_(index) {}
    // Moving empties the source's pointer, so however often the task is moved, only the last
    // holder signals.
    FinishSignal(FinishSignal&& other) noexcept = default;
    FinishSignal& operator=(FinishSignal&&) = delete;
    ~FinishSignal() {
        if (finished_)
            finished_->add(index_);
    }

private:
    std::shared_ptr<FinishedObservations> finished_;
    std::size_t index_;
};

} // namespace

// The returned probe owns its mount table. A folder on its parent's device is no mount of another
// file system and is answered without opening it; one that cannot be opened or queried counts as
// ordinary, so the walk goes on to it.
PseudoFileSystemProbe mountedPseudoFileSystemProbe(MountTable mounts) {
    return [mounts = std::move(mounts)](const std::string& path, std::uint64_t device,
                                        std::uint64_t parentDevice) {
        if (device == parentDevice)
            return false;
        const FileDescriptor folder(::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        return folder && isOnPseudoFileSystem(folder.get(), device, mounts).value_or(false);
    };
}

EnumeratorWalk::EnumeratorWalk(WalkState& state, TaskPool& pool, std::stop_token stopToken,
                               PseudoFileSystemProbe isPseudoFileSystem)
    : state_(state), pool_(pool), stopToken_(std::move(stopToken)),
      isPseudoFileSystem_(std::move(isPseudoFileSystem)) {}

void EnumeratorWalk::run() {
    const std::string& rootPath = state_.rootPath();
    const ItemOutcome rootOutcome =
        observeItem(rootPath, state_.configuration().fileSizeAccounting);
    const auto* rootObservation = std::get_if<ItemObservation>(&rootOutcome);
    if (!rootObservation || rootObservation->kind != FileNodeKind::directory) {
        scanRootAlone(rootOutcome);
        return;
    }

    // The root's identity goes in before any item is seen, so a directory below that turns out to
    // be the root again is skipped. A root that is a symbolic link fails `S_ISDIR` here and is not
    // entered.
    struct stat rootStatus {};
    if (::lstat(rootPath.c_str(), &rootStatus) == 0 && S_ISDIR(rootStatus.st_mode))
        visitedDirectories_.insert(FileIdentity::of(rootStatus));
    auto enumerator =
        DirectoryEnumerator::open(rootPath, [this](const std::string& path, int errorNumber) {
            state_.recordInaccessible(path, errorNumber, true);
        });
    if (!enumerator)
        throw ScannerEngineError::unableToEnumerateRoot(rootPath);

    const auto batchSize = static_cast<std::size_t>(state_.configuration().batchSize);
    batch_.reserve(batchSize);
    outcomes_.reserve(batchSize);
    while (auto item = enumerator->next()) {
        throwIfCancelled(stopToken_);
        // Must come before the path is moved into the batch. A refused directory is neither
        // observed nor counted, and nothing below it is enumerated.
        if (!shouldObserve(*item, *enumerator)) {
            enumerator->skipDescendants();
            continue;
        }
        batch_.push_back(std::move(item->path));
        if (batch_.size() >= batchSize)
            processBatch();
    }
    // The last batch is usually not full: 1200 items with a batch size of 500 are processed as
    // 500, 500 and 200.
    if (!batch_.empty())
        processBatch();
    state_.finish(WalkState::DirectoryNodesLog::none);
}

// Emits the whole event sequence itself, since `run` returns without reaching `state_.finish`. An
// inaccessible root is reported as an event and then thrown as an error. The session's statistics
// take a negative size as 0.
void EnumeratorWalk::scanRootAlone(const ItemOutcome& rootOutcome) {
    auto& events = state_.events();
    if (const auto* inaccessible = std::get_if<ScanInaccessible>(&rootOutcome)) {
        events.send(*inaccessible);
        throw ScannerEngineError::unableToEnumerateRoot(state_.rootPath());
    }
    const auto& root = std::get<ItemObservation>(rootOutcome);
    events.send(FileNode{UUID::random(), std::nullopt, root.path, root.name, root.sizeInBytes,
                         root.kind, root.modifiedAt, FileNodeFlags{true, root.isPackage}});
    events.send(ScanSession{UUID::random(),
                            state_.rootPath(),
                            state_.startTime(),
                            Date::now(),
                            ScanStats{1, 0, std::max<std::int64_t>(root.sizeInBytes, 0)},
                            {},
                            {},
                            {},
                            {},
                            {}});
    events.finish();
}

// Has a side effect: a directory that passes is remembered, so asking twice about the same one
// gives false the second time.
bool EnumeratorWalk::shouldObserve(const DirectoryEnumerator::Item& item,
                                   const DirectoryEnumerator& enumerator) {
    if (!item.isDirectory)
        return true;
    struct stat status {};
    // If the path is gone or no longer a directory, the item is still observed, and the
    // observation decides what is reported.
    if (::lstat(item.path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return true;
    if (isPseudoFileSystem_(item.path, static_cast<std::uint64_t>(status.st_dev),
                            enumerator.containingDevice()))
        return false;
    // `insert` reports false for a device and inode already met, which ends loops and keeps a
    // directory reachable by two paths from being scanned twice.
    return visitedDirectories_.insert(FileIdentity::of(status)).second;
}

void EnumeratorWalk::processBatch() {
    // Every slot exists before an observation starts, so tasks can write to different slots
    // without a lock and the vector never reallocates under them. `batch_` must likewise stay
    // unchanged until all of them are done.
    outcomes_.assign(batch_.size(), std::nullopt);
    if (state_.configuration().prototype == ScanPrototype::boundedParallel)
        observeInParallel();
    else
        observeSequentially();
    applyOutcomes();
    state_.flushEvents();
    batch_.clear();
}

void EnumeratorWalk::observeSequentially() {
    const auto accounting = state_.configuration().fileSizeAccounting;
    for (std::size_t index = 0; index < batch_.size(); ++index)
        outcomes_[index] = observeItem(batch_[index], accounting);
}

// At most `maxParallelWorkers` observations run at once; each one that finishes makes room for
// the next. The outcomes land in their batch slots, so the order they finish in does not matter.
void EnumeratorWalk::observeInParallel() {
    const auto accounting = state_.configuration().fileSizeAccounting;
    // At least one worker and no more than there are items: a batch of 3 with a limit of 8 starts
    // 3, and a limit of 0 starts 1.
    const std::size_t workers =
        std::min(batch_.size(), static_cast<std::size_t>(std::max<std::int64_t>(
                                    state_.configuration().maxParallelWorkers, 1)));
    const auto finished = std::make_shared<FinishedObservations>();
    std::size_t nextIndex = 0;
    std::size_t running = 0;
    const auto startNext = [&] {
        const std::size_t index = nextIndex++;
        // The signal lives in the task function's captures, so it fires after the body has stored
        // the outcome. The lock inside `add` and `waitForOne` makes that write visible to the
        // walk.
        pool_.submit(stopToken_, [this, index, accounting,
                                  signal = FinishSignal(finished, index)](std::stop_token) {
            outcomes_[index] = observeItem(batch_[index], accounting);
        });
        ++running;
    };
    while (nextIndex < workers)
        startNext();
    // Which observation finished is irrelevant. With 10 items and 4 workers, items 0 to 3 start at
    // once, each finish starts one of 4 to 9, and the loop then drains the last four.
    while (running > 0) {
        finished->waitForOne();
        --running;
        if (nextIndex < batch_.size())
            startNext();
    }
    // A slot is still empty when its task was dropped unrun or ended without storing an outcome.
    // Throwing here keeps `applyOutcomes` from dereferencing an empty optional.
    const bool allObserved = std::all_of(outcomes_.begin(), outcomes_.end(),
                                         [](const auto& outcome) { return outcome.has_value(); });
    if (!allObserved)
        throw CancellationError();
}

void EnumeratorWalk::applyOutcomes() {
    const bool tracksDirectories = state_.configuration().emitDirectoryNodes;
    // Siblings tend to follow each other, so the ancestor's byte counter is looked up only when
    // the parent path changes. Starting without a value forces the lookup for the first file.
    std::optional<std::string> lastParentPath;
    std::int64_t* lastAncestorBytes = nullptr;
    for (auto& outcome : outcomes_) {
        if (auto* inaccessible = std::get_if<ScanInaccessible>(&*outcome)) {
            state_.recordInaccessible(inaccessible->path, inaccessible->errorNumber,
                                      inaccessible->isFolder);
        } else {
            auto& observation = std::get<ItemObservation>(*outcome);
            state_.countItem();
            if (observation.kind == FileNodeKind::directory) {
                if (tracksDirectories)
                    state_.trackDirectory(observation.path, observation.isPackage,
                                          observation.modifiedAt);
            } else {
                // Needs `observation.path`, so it has to run before the path is moved into the
                // record below.
                const bool repeated = isRepeatedHardLink(observation);
                if (lastParentPath != observation.parentPath) {
                    lastAncestorBytes =
                        state_.directBytesOf(state_.trackedAncestor(observation.parentPath));
                    lastParentPath = observation.parentPath;
                }
                state_.recordNonDirectory({std::move(observation.path), std::move(observation.name),
                                           observation.sizeInBytes, observation.kind,
                                           observation.modifiedAt, observation.isPackage},
                                          lastAncestorBytes, repeated);
            }
        }
        state_.progressCheck();
    }
}

// A link count that is missing or below 2 settles the answer without another `lstat`. For the rest
// the identity is read afresh, and a path that has vanished or is no longer a regular file counts
// as not repeated.
bool EnumeratorWalk::isRepeatedHardLink(const ItemObservation& observation) {
    if (observation.kind != FileNodeKind::file || observation.hardLinkCount.value_or(0) < 2)
        return false;
    struct stat status {};
    if (::lstat(observation.path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    return state_.isRepeatedHardLink(FileIdentity::of(status));
}

} // namespace kelvane

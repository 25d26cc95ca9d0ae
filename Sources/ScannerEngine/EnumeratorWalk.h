#pragma once

#include "Platform/MountTable.h"
#include "ScannerEngine/DirectoryEnumerator.h"
#include "ScannerEngine/ItemObservation.h"
#include "ScannerEngine/WalkState.h"
#include "Support/Concurrency/TaskPool.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_set>
#include <vector>

namespace kelvane {

/// Whether the folder at `path`, on `device`, listed in a folder on `parentDevice`, holds a
/// kernel pseudo file system.
using PseudoFileSystemProbe =
    std::function<bool(const std::string& path, std::uint64_t device, std::uint64_t parentDevice)>;

/// The system's answer: only a mount point (a folder on another device than its parent) can
/// be one, told by the type its file system reports (see isOnPseudoFileSystem). A folder whose
/// type cannot be read is not one: its listing reports what fails.
PseudoFileSystemProbe mountedPseudoFileSystemProbe(MountTable mounts = MountTable::current());

/// The `sequentialBaseline` and `boundedParallel` walks: a pre-order enumeration of the root
/// that does not follow symbolic links, items observed one after the other or in batches by a
/// bounded pool of `maxParallelWorkers` tasks, outcomes applied in batch order. A root that is
/// not a directory is scanned alone. A folder that holds a kernel pseudo file system is
/// neither counted nor entered.
class EnumeratorWalk {
public:
    EnumeratorWalk(WalkState& state, TaskPool& pool, std::stop_token stopToken,
                   PseudoFileSystemProbe isPseudoFileSystem = mountedPseudoFileSystemProbe());

    /// Walks from the state's root and finishes the state. Throws ScannerEngineError when the
    /// root cannot be enumerated, CancellationError when stopped.
    void run();

private:
    void scanRootAlone(const ItemOutcome& rootOutcome);
    /// False for a directory already visited or on a kernel pseudo file system: the enumerator
    /// then skips it with its descendants.
    bool shouldObserve(const DirectoryEnumerator::Item& item,
                       const DirectoryEnumerator& enumerator);
    void processBatch();
    void observeSequentially();
    void observeInParallel();
    void applyOutcomes();
    bool isRepeatedHardLink(const ItemObservation& observation);

    WalkState& state_;
    TaskPool& pool_;
    std::stop_token stopToken_;
    PseudoFileSystemProbe isPseudoFileSystem_;
    std::unordered_set<FileIdentity> visitedDirectories_;
    std::vector<std::string> batch_;
    std::vector<std::optional<ItemOutcome>> outcomes_;
};

} // namespace kelvane

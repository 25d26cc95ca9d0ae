#pragma once

#include "DuplicateEngine/DuplicateGroup.h"
#include "DuplicateEngine/DuplicateScanConfiguration.h"
#include "DuplicateEngine/DuplicateScanEvent.h"
#include "DuplicateEngine/SkippedEventLimiter.h"
#include "Platform/MountTable.h"
#include "ScannerEngine/DirectoryReader.h"
#include "Support/Concurrency/AsyncChannel.h"
#include "Support/Concurrency/TaskPool.h"

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace kelvane::duplicateengine {

using DuplicateScanEventProducer = AsyncChannel<DuplicateScanEvent>::Producer;

/// What the walk of a file scan found.
struct MetadataScanResult {
    /// The eligible regular files, sorted by path.
    std::vector<DuplicateFileRecord> records;
    /// Entries of every listed directory, whatever their kind; neither the root nor anything
    /// inside an excluded directory or on a pseudo file system.
    std::int64_t metadataEntriesScanned = 0;
    /// Child directories that could not be listed and entries whose status could not be read.
    std::int64_t inaccessibleCount = 0;
    /// Entries left out by a rule (an excluded directory counts once); 1 for an excluded root.
    std::int64_t skippedCount = 0;
    std::int64_t skippedCloudOnlyCount = 0;
    std::int64_t skippedCloudProviderUnknownCount = 0;
    /// Accepted files that a cloud provider manages and keeps fully on disk.
    std::int64_t providerManagedLocalFileCount = 0;
    /// The files reached under two or more eligible paths (hard links), ordered by lowest path.
    std::vector<DuplicateSameFileIdentityGroup> sameFileIdentityGroups;
};

/// Where the walk reads: how a directory is opened (tests inject failures) and the mounts that
/// tell devtmpfs from tmpfs.
struct MetadataScanFileSystem {
    DirectoryOpener open = LinuxDirectoryReader::openDirectory;
    MountTable mounts;
};

/// The record of the regular file at `path` as its status `status` describes it (exact
/// modification time, allocated bytes, volume), with the cloud state when a provider manages it.
DuplicateFileRecord fileRecordOf(const SharedText& path, const struct stat& status,
                                 std::optional<DuplicateCloudProviderState> cloudState);

/// Walks the tree below `root` depth first without following symbolic links, each directory
/// read whole before its entries are examined (hidden ones included); excluded directories and
/// pseudo file systems are never listed. Sends `skipped` (through `limiter`), `inaccessible` and
/// `stageProgress` events. Throws DuplicateScanError::unableToEnumerateRoot when the root cannot
/// be listed, CancellationError once `stop` is requested. With a pool, directories are read
/// ahead of the walk on a task per usable processor; the events stay the same.
MetadataScanResult runMetadataScan(const std::string& root,
                                   const DuplicateScanConfiguration& configuration,
                                   SkippedEventLimiter& limiter, DuplicateScanEventProducer& events,
                                   const MetadataScanFileSystem& fileSystem, std::stop_token stop,
                                   TaskPool* pool = nullptr);

} // namespace kelvane::duplicateengine

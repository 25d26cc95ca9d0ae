#pragma once

#include "DuplicateEngine/DuplicateFolderScanModel.h"
#include "DuplicateEngine/DuplicateFolderTreeSnapshot.h"
#include "DuplicateEngine/DuplicateMetadataScan.h"
#include "DuplicateEngine/SkippedEventLimiter.h"
#include "Support/Concurrency/AsyncChannel.h"

#include <cstdint>
#include <stop_token>
#include <string>

namespace kelvane::duplicateengine {

using DuplicateFolderScanEventProducer = AsyncChannel<DuplicateFolderScanEvent>::Producer;

/// What the walk of a folder scan found, and what it left out.
struct FolderMetadataScanResult {
    DuplicateFolderTreeSnapshot snapshot;
    /// Entries seen below the root, metadata noise included; the root itself is not one.
    std::int64_t metadataEntriesScanned = 0;
    /// Child folders that could not be listed and entries whose status could not be read.
    std::int64_t inaccessibleCount = 0;
    /// Symbolic links, excluded folders, files the cloud policy keeps closed and entries that are
    /// neither folder nor regular file.
    std::int64_t skippedCount = 0;
    std::int64_t skippedCloudOnlyCount = 0;
    std::int64_t skippedCloudProviderUnknownCount = 0;
    /// Recorded files that a cloud provider manages and keeps fully on disk.
    std::int64_t providerManagedLocalFileCount = 0;
    std::int64_t excludedMetadataCount = 0;
    std::int64_t packageBoundaryCount = 0;
};

/// The issue texts of the folder walk.
namespace DuplicateFolderIssueMessage {
inline constexpr std::string_view unlistableDirectory =
    "Unable to enumerate child directory for exact folder scan.";
inline constexpr std::string_view unreadableMetadata =
    "Unable to inspect folder scan path metadata.";
inline constexpr std::string_view symlink =
    "Symlink entries are excluded from exact folder fingerprints.";
inline constexpr std::string_view nonRegularFile =
    "Only regular files contribute to exact folder fingerprints.";
} // namespace DuplicateFolderIssueMessage

/// Walks the tree below `root` depth first, once, without reading any file or following a
/// symbolic link, and snapshots what a folder comparison may cover. Metadata noise is dropped by
/// name before its status is read; folders under an excluded prefix are not entered (the root
/// itself is not tested); under the `boundary` policy a package is one opaque entry; a kernel
/// pseudo file system is neither entered, counted nor reported, yet its path is unproven so that
/// no folder holding it is grouped. Everything else that cannot be recorded
/// exactly becomes an unproven path, is counted and is reported as an `issue` event through
/// `limiter`; `stageProgress` events come every 250 entries and once at the end. Throws
/// DuplicateScanError::unableToEnumerateRoot when the root cannot be listed, CancellationError
/// once `stop` is requested.
FolderMetadataScanResult
runMetadataScan(const std::string& root, const DuplicateFolderScanConfiguration& configuration,
                SkippedEventLimiter& limiter, DuplicateFolderScanEventProducer& events,
                const MetadataScanFileSystem& fileSystem, std::stop_token stop);

} // namespace kelvane::duplicateengine

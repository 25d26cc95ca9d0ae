/*
 * Walks a folder tree with an explicit stack and sorts what it meets into folders, file records,
 * package boundaries and unproven paths. Each popped folder is listed, and its entries go through
 * one classification that either records them, pushes them for a later visit or leaves them out
 * with a count. Counters and snapshot build up in a single result, which is also the source of the
 * progress events and logs. The lists are put in path order only at the end, when the result is
 * moved out, so one walk object serves one run.
 */
#include "DuplicateEngine/DuplicateFolderMetadataScan.h"

#include "DuplicateEngine/DuplicateCandidateSelection.h"
#include "DuplicateEngine/DuplicateCloudPolicy.h"
#include "DuplicateEngine/DuplicateFolderListing.h"
#include "DuplicateEngine/DuplicateMetadataScan.h"
#include "DuplicateEngine/DuplicateScanError.h"
#include "DuplicateEngine/DuplicateScanProgress.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/FileSystemError.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane::duplicateengine {

namespace {

constexpr std::int64_t progressInterval = 250;
// Tested only when a progress event has just been sent, so a log line comes with every twentieth
// event.
constexpr std::int64_t progressLogInterval = 5'000;

// Keeps references to the configuration, limiter, event producer and file system, so these must
// outlive the walk; the stop token is its own copy.
class FolderMetadataWalk {
public:
    FolderMetadataWalk(const DuplicateFolderScanConfiguration& configuration,
                       SkippedEventLimiter& limiter, DuplicateFolderScanEventProducer& events,
                       const MetadataScanFileSystem& fileSystem, std::stop_token stop)
        : configuration_(configuration), logger_(configuration.logger), limiter_(limiter),
          events_(events), fileSystem_(fileSystem), stop_(std::move(stop)) {}

    FolderMetadataScanResult run(const std::string& rootPath) {
        logStart(rootPath);
        snapshot().rootPath = rootPath;
        // The root is recorded here because only subfolders pass through `subfolder`; for the same
        // reason it is never tested against the excluded prefixes or the package rule.
        snapshot().folderPaths.push_back(rootPath);
        pending_.push_back(rootPath);
        // The last folder pushed is visited first, so siblings are entered in reverse of their
        // listing order. This affects the order of events and logs, not the result, which `finish`
        // sorts.
        while (!pending_.empty()) {
            // The path is moved out before `pop_back` destroys the element it came from.
            const std::string folder = std::move(pending_.back());
            pending_.pop_back();
            throwIfCancelled(stop_);
            // Every other path on the stack is the root's path with names added, so the comparison
            // is true for the first folder only.
            walkFolder(folder, folder == rootPath);
        }
        return finish();
    }

private:
    DuplicateFolderTreeSnapshot& snapshot() { return result_.snapshot; }

    void logStart(const std::string& rootPath) const {
        logger_.debug("folder metadata scan started",
                      {{"mode", "exact_folder"},
                       {"root", rootPath},
                       {"packagePolicy", std::string(rawValue(configuration_.packagePolicy))},
                       {"metadataRuleVersion", configuration_.metadataPolicy.version},
                       {"cloudHandling", std::string(rawValue(configuration_.cloudHandling))},
                       {"excludedPathPrefixCount",
                        decimal(std::ssize(configuration_.excludedPathPrefixes))}});
    }

    void walkFolder(const std::string& folder, bool isRoot) {
        const FolderListing listing =
            listFolder(folder, configuration_.metadataPolicy, fileSystem_);
        if (listing.error != 0)
            return unlistable(folder, isRoot, listing.error);
        for (const FolderListingEntry& entry : listing.entries) {
            throwIfCancelled(stop_);
            // This test comes before `classify` so that the mount is left out of the scanned count
            // as well. The noise test guards a flag that is set only once a status has been read.
            if (!entry.isMetadataNoise && entry.isPseudoFileSystemMount) {
                // Not entered and not counted, but the folders above it hold a kernel mount
                // and must never be proposed for removal.
                unproven_.push_back(entry.path);
                continue;
            }
            classify(folder, entry);
            progressCheck();
        }
    }

    // Without the root there is nothing to compare, so its failure ends the scan. A child that
    // cannot be listed was already added to `folderPaths` when its parent was read; it stays there
    // and is marked unproven in addition, so its unknown contents are not taken for an empty
    // folder.
    void unlistable(const std::string& folder, bool isRoot, int error) {
        const std::string reason = systemMessage(error);
        if (isRoot)
            throw DuplicateScanError::unableToEnumerateRoot(folder, reason);
        ++result_.inaccessibleCount;
        unproven_.push_back(folder);
        logger_.warn("folder child directory inaccessible",
                     {{"mode", "exact_folder"}, {"path", folder}, {"reason", reason}});
        emitIssue({folder, DuplicatePathIssueReason::inaccessible,
                   std::string(DuplicateFolderIssueMessage::unlistableDirectory), reason});
    }

    // The order of the tests matters. Noise comes first because its status was never read: its
    // zeroed mode would otherwise reach the last branch and be reported as a non-regular file. The
    // status error comes next, since the mode means nothing after a failed read.
    void classify(const std::string& folder, const FolderListingEntry& entry) {
        ++result_.metadataEntriesScanned;
        if (entry.isMetadataNoise)
            return metadataNoise(folder);
        if (entry.statError != 0)
            return unreadableEntry(entry.path, entry.statError);
        const mode_t type = entry.status.st_mode;
        if (S_ISLNK(type))
            return skip(entry.path, DuplicatePathIssueReason::symlink,
                        std::string(DuplicateFolderIssueMessage::symlink));
        if (S_ISDIR(type))
            return subfolder(entry.path);
        if (S_ISREG(type))
            return regularFile(entry.path, entry.status);
        skip(entry.path, DuplicatePathIssueReason::nonRegularFile,
             std::string(DuplicateFolderIssueMessage::nonRegularFile));
    }

    void metadataNoise(const std::string& folder) {
        ++result_.excludedMetadataCount;
        // Noise is tallied against the folder directly holding it and adds no unproven path or
        // issue, so a stray metadata file does not by itself make a folder unproven.
        ++snapshot().excludedMetadataCountByFolder[folder];
    }

    void unreadableEntry(const std::string& path, int error) {
        // Counted as inaccessible and not as skipped, so it does not show up in the skipped figure
        // of the progress events.
        ++result_.inaccessibleCount;
        unproven_.push_back(path);
        logger_.warn("folder metadata stat failed",
                     {{"mode", "exact_folder"}, {"path", path}, {"errno", decimal(error)}});
        emitIssue({path, DuplicatePathIssueReason::inaccessible,
                   std::string(DuplicateFolderIssueMessage::unreadableMetadata),
                   systemMessage(error)});
    }

    void subfolder(const std::string& path) {
        // Exclusion is tested before the package rule, so a package under an excluded prefix
        // counts as skipped and is not recorded as a boundary.
        if (configuration_.isExcludedFolder(path)) {
            logger_.debug("folder subtree excluded by safe prefix",
                          {{"mode", "exact_folder"}, {"path", path}});
            return skip(path, excludedLocationReason(path, configuration_.excludedPathPrefixes),
                        std::string(duplicateFolderExcludedSubtreeMessage));
        }
        // Under any other policy a package is walked like an ordinary folder and its files are
        // recorded one by one.
        if (configuration_.packagePolicy == DuplicateFolderPackagePolicy::boundary &&
            isPackageDirectory(path)) {
            ++result_.packageBoundaryCount;
            snapshot().packageBoundaryPaths.push_back(path);
            // The contents stay unread, so the path is listed as unproven as well as a boundary.
            // No issue is sent and `skippedCount` does not change.
            unproven_.push_back(path);
            return;
        }
        // Recorded and queued together, so `folderPaths` also counts folders that are still
        // waiting to be listed.
        snapshot().folderPaths.push_back(path);
        pending_.push_back(path);
    }

    void regularFile(const std::string& path, const struct stat& status) {
        // The provider state is settled before a record is made, so a file refused by the cloud
        // policy never enters `fileRecords` and cannot become a hash candidate through them.
        const DuplicateCloudProviderState state =
            configuration_.cloudProviderStateResolver->resolve(path);
        if (const auto refusal = cloudPolicySkip(state, configuration_.cloudHandling))
            return refuseCloudFile(path, state, *refusal);
        if (state.isProviderManaged && state.locality == DuplicateCloudLocality::localMaterialized)
            ++result_.providerManagedLocalFileCount;
        // The state is attached only to provider-managed files; for all others the record is given
        // none.
        snapshot().fileRecords.push_back(fileRecordOf(
            path, status, state.isProviderManaged ? std::optional(state) : std::nullopt));
    }

    void refuseCloudFile(const std::string& path, const DuplicateCloudProviderState& state,
                         const DuplicateCloudPolicySkip& refusal) {
        // The refusal is given both cloud counters, and `skip` then adds the file to
        // `skippedCount` too. The cloud figures are therefore a breakdown of that total and must
        // not be added to it.
        refusal.count(result_.skippedCloudProviderUnknownCount, result_.skippedCloudOnlyCount);
        skip(path, refusal.reason, refusal.messageWithRecoveryHint(state));
    }

    // The count and the unproven path are recorded before the limiter is asked, so a suppressed
    // event changes only what is reported, never which folders are proven.
    void skip(const std::string& path, DuplicatePathIssueReason reason, std::string message) {
        ++result_.skippedCount;
        unproven_.push_back(path);
        emitIssue({path, reason, std::move(message), std::nullopt});
    }

    void emitIssue(DuplicatePathIssue issue) {
        if (limiter_.shouldEmit(issue.reason))
            events_.send(
                DuplicateFolderScanEvent{DuplicateFolderScanEvent::Issue{std::move(issue)}});
    }

    DuplicateFolderScanProgress progress() const {
        const std::int64_t scanned = result_.metadataEntriesScanned;
        // The third figure sums everything left out on purpose: 3 skipped, 2 noise entries and 1
        // package give 6. Inaccessible paths are not part of it.
        return {DuplicateFolderScanStage::metadataScan, scanned,
                std::ssize(result_.snapshot.folderPaths),
                std::max<std::int64_t>(result_.skippedCount + result_.excludedMetadataCount +
                                           result_.packageBoundaryCount,
                                       0),
                scanned};
    }

    void sendProgress() {
        events_.send(DuplicateFolderScanEvent{DuplicateFolderScanEvent::StageProgress{progress()}});
    }

    void progressCheck() {
        const std::int64_t scanned = result_.metadataEntriesScanned;
        // Each classified entry raises the count by one and is followed by this check, so events
        // fall at 250, 500 and so on, and the first log line at 5000.
        if (scanned - progressMark_ < progressInterval)
            return;
        progressMark_ = scanned;
        sendProgress();
        if (scanned - logMark_ < progressLogInterval)
            return;
        logMark_ = scanned;
        logProgress();
    }

    void logProgress() const {
        logger_.info("folder metadata progress",
                     {{"mode", "exact_folder"},
                      {"metadataEntriesScanned", decimal(result_.metadataEntriesScanned)},
                      {"folderCount", decimal(std::ssize(result_.snapshot.folderPaths))},
                      {"fileCount", decimal(std::ssize(result_.snapshot.fileRecords))},
                      {"skippedCount", decimal(result_.skippedCount)},
                      {"excludedMetadataCount", decimal(result_.excludedMetadataCount)},
                      {"packageBoundaryCount", decimal(result_.packageBoundaryCount)},
                      {"pendingDirectories", decimal(std::ssize(pending_))}});
    }

    void logCompletion() const {
        logger_.debug(
            "folder metadata scan completed",
            {{"mode", "exact_folder"},
             {"metadataEntriesScanned", decimal(result_.metadataEntriesScanned)},
             {"folderCount", decimal(std::ssize(result_.snapshot.folderPaths))},
             {"fileCount", decimal(std::ssize(result_.snapshot.fileRecords))},
             {"excludedMetadataCount", decimal(result_.excludedMetadataCount)},
             {"packageBoundaryCount", decimal(result_.packageBoundaryCount)},
             {"skippedCount", decimal(result_.skippedCount)},
             {"skippedCloudOnlyCount", decimal(result_.skippedCloudOnlyCount)},
             {"skippedCloudProviderUnknownCount",
              decimal(result_.skippedCloudProviderUnknownCount)},
             {"providerManagedLocalFileCount", decimal(result_.providerManagedLocalFileCount)},
             {"inaccessibleCount", decimal(result_.inaccessibleCount)}});
    }

    FolderMetadataScanResult finish() {
        // Sent whatever the interval says, so that a tree of fewer than 250 entries still reports
        // once. The reports must come before the result is moved out below, since they read its
        // counters and lists.
        sendProgress();
        logProgress();
        logCompletion();
        sortFolderWalkPaths(snapshot().folderPaths);
        sortByPath(snapshot().fileRecords);
        sortFolderWalkPaths(snapshot().packageBoundaryPaths);
        sortFolderWalkPaths(unproven_);
        // `std::unique` removes only neighbouring repeats, so it relies on the sort just before
        // it.
        unproven_.erase(std::unique(unproven_.begin(), unproven_.end()), unproven_.end());
        snapshot().unprovenDescendantPaths = std::move(unproven_);
        return std::move(result_);
    }

    const DuplicateFolderScanConfiguration& configuration_;
    const DuplicateScanLogger& logger_;
    SkippedEventLimiter& limiter_;
    DuplicateFolderScanEventProducer& events_;
    const MetadataScanFileSystem& fileSystem_;
    std::stop_token stop_;
    // Folders already recorded in the snapshot but not listed yet.
    std::vector<std::string> pending_;
    // Collected apart from the snapshot and moved into it by `finish`, once sorted and free of
    // repeats.
    std::vector<std::string> unproven_;
    FolderMetadataScanResult result_;
    std::int64_t progressMark_ = 0;
    std::int64_t logMark_ = 0;
};

} // namespace

FolderMetadataScanResult
runMetadataScan(const std::string& root, const DuplicateFolderScanConfiguration& configuration,
                SkippedEventLimiter& limiter, DuplicateFolderScanEventProducer& events,
                const MetadataScanFileSystem& fileSystem, std::stop_token stop) {
    // The root is standardised once here; every path in the result is built by joining names to
    // it, so they all share its form.
    return FolderMetadataWalk(configuration, limiter, events, fileSystem, std::move(stop))
        .run(standardizedFilePath(root));
}

} // namespace kelvane::duplicateengine

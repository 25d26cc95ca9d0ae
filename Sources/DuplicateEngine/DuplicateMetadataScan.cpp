/*
 * Walks a directory tree depth first and turns the regular files that pass the size, type and
 * cloud rules into records sorted by path, with hard-linked ones also gathered into groups. The
 * costly part of each entry, its exclusion or its record, is worked out by callbacks given to the
 * read-ahead; the walk then takes one finished listing at a time and decides, counts and sends
 * events in its own order. Counters, the stack of pending folders and the growing result belong to
 * the walk alone and are used for one run. The callbacks and the walk apply the same tests in the
 * same order, and must be changed together.
 */
#include "DuplicateEngine/DuplicateMetadataScan.h"

#include "DuplicateEngine/DirectoryReadAhead.h"
#include "DuplicateEngine/DuplicateCandidateSelection.h"
#include "DuplicateEngine/DuplicateCloudPolicy.h"
#include "DuplicateEngine/DuplicateScanBookkeeping.h"
#include "DuplicateEngine/DuplicateScanError.h"
#include "DuplicateEngine/WalkedDirectoryTree.h"
#include "DuplicateIndex/DuplicateFileMetadata.h"
#include "ScannerEngine/FileIdentity.h"
#include "Support/AllocatorTuning.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"
#include "Support/UsableProcessorCount.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

namespace kelvane::duplicateengine {

namespace {

// Both intervals count examined entries. The log interval is tested only after a progress event
// was due, so with 250 and 1,000 events come at 250, 500, 750 and 1,000 entries and the log line
// at 1,000.
constexpr std::int64_t progressInterval = 250;
constexpr std::int64_t progressLogInterval = 1'000;

// For log text only: items are not escaped, and the separator depends on text already being there,
// so an empty first item leaves no trace: {"", "a"} gives "a".
std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty())
            text += '|';
        text += item;
    }
    return text;
}

// No set at all means no restriction and reads "all"; a set that is present but empty gives an
// empty text, so the two differ in the log.
std::string includedExtensionsText(const DuplicateScanPolicy& policy) {
    if (!policy.includedFileExtensions)
        return "all";
    return joined({policy.includedFileExtensions->begin(), policy.includedFileExtensions->end()});
}

/// The volume's identifier, one text for all of a thread's files on the same volume (nearly
/// every file of a scan).
const SharedOptional<std::string>& volumeIdentifierOf(std::uint64_t device) {
    // Thread-local because records are prepared on several threads at once, which makes the cache
    // need no lock. The returned reference is overwritten by the same thread's next call for
    // another device, so a caller must copy from it at once, as fileRecordOf does.
    thread_local std::uint64_t lastDevice = 0;
    thread_local SharedOptional<std::string> lastIdentifier;
    // The empty identifier is tested first because lastDevice starts at 0: a first file on device
    // 0 would otherwise match and get no identifier.
    if (!lastIdentifier || device != lastDevice) {
        lastIdentifier = duplicateindex::DuplicateFileMetadata::makeVolumeIdentifier(device);
        lastDevice = device;
    }
    return lastIdentifier;
}

} // namespace

DuplicateFileRecord fileRecordOf(const SharedText& path, const struct stat& status,
                                 std::optional<DuplicateCloudProviderState> cloudState) {
    const FileIdentity identity = FileIdentity::of(status);
    // A double near 1.7 billion seconds has steps of about 0.24 microseconds, so this value rounds
    // the nanoseconds away. The exact time is kept separately in modifiedAtNanoseconds.
    const double seconds = static_cast<double>(status.st_mtim.tv_sec) +
                           static_cast<double>(status.st_mtim.tv_nsec) / 1e9;
    // Filled in place: every scanned file gets one, and the constructor's optional texts and
    // cloud state would each be made and dropped on the way.
    DuplicateFileRecord record;
    record.url = path;
    record.path = path;
    record.name = sharedWhereSuffix(lastPathComponent(path.view()), path);
    record.sizeInBytes = status.st_size;
    record.identity = DuplicateFileIdentity{identity.device, identity.inode};
    record.hardLinkCount = static_cast<std::uint64_t>(status.st_nlink);
    record.modifiedAt = Date::fromSecondsSince1970(seconds);
    // st_blocks counts units of 512 bytes whatever the file system's own block size: 8 blocks are
    // 4,096 bytes. The result may be below sizeInBytes, as for a sparse file.
    record.allocatedSizeInBytes =
        std::max<std::int64_t>(0, static_cast<std::int64_t>(status.st_blocks) * 512);
    record.volumeIdentifier = volumeIdentifierOf(identity.device);
    if (cloudState)
        record.cloudProviderState = std::move(*cloudState);
    // Computed in integers so that nothing is rounded. Before 1970 the seconds are negative while
    // the nanoseconds still count upwards: -1 s and 500,000,000 ns give -500,000,000.
    record.modifiedAtNanoseconds =
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return record;
}

namespace {

// Does the per-file work ahead of the walk. A rejected file comes back without a record, and
// regularFile must reach the same verdict before it would dereference one; a test added or
// reordered here needs its counterpart there.
PreparedFile prepareFile(const SharedText& path, const struct stat& status,
                         const DuplicateScanConfiguration& configuration) {
    PreparedFile prepared;
    // The cheapest test comes first, so a file that is too small costs neither a file type check
    // nor a question to the cloud resolver.
    if (status.st_size < configuration.minimumFileSizeBytes)
        return prepared;
    prepared.hasExcludedFileType = configuration.policy.fileTypeIssueReason(path).has_value();
    if (prepared.hasExcludedFileType)
        return prepared;
    if (std::optional<DuplicateCloudProviderState> state =
            configuration.cloudProviderStateResolver->managedState(path))
        prepared.providerState = std::move(*state);
    // The provider state stays in the result even though the record is left out: regularFile needs
    // it to count the file and to word the refusal.
    if (prepared.providerState &&
        cloudPolicySkip(*prepared.providerState, configuration.policy.cloudHandling))
        return prepared;
    prepared.record = fileRecordOf(path, status, prepared.providerState.optional());
    // The root is standardised and every entry's name, never "." or "..", is joined to its
    // folder's path by one "/".
    prepared.record->standardPath.known = true;
    return prepared;
}

// Good for one run: the counters and marks are not reset, and finish moves the result out.
class MetadataWalk {
public:
    // The initialisers depend on the order in which the members are declared: policy_ and stop_
    // come before readAhead_, whose callbacks refer to the policy and whose last argument moves
    // the stop token away after stop_ has copied it. The callbacks hold references into the
    // configuration, which must outlive the walk.
    MetadataWalk(const DuplicateScanConfiguration& configuration, SkippedEventLimiter& limiter,
                 DuplicateScanEventProducer& events, const MetadataScanFileSystem& fileSystem,
                 TaskPool* pool, std::stop_token stop)
        : configuration_(configuration), policy_(configuration.policy),
          logger_(configuration.logger), limiter_(limiter), events_(events), stop_(stop),
          readAhead_(
              pool, readerCount(), fileSystem,
              EntryPreparation{[&policy = policy_](std::string_view path) {
                                   return directoryExclusion(path, policy);
                               },
                               [&configuration](const SharedText& path, const struct stat& status) {
                                   return prepareFile(path, status, configuration);
                               }},
              std::move(stop)) {}

    MetadataScanResult run(const std::string& rootPath) {
        logStart(rootPath);
        // The root needs its own test because the other folders are tested as entries of their
        // parent, and the root is nobody's entry here.
        if (const auto exclusion = directoryExclusion(rootPath, policy_))
            return excludedRoot(rootPath, *exclusion);
        tree_.emplace(rootPath);
        pending_.push_back({rootPath, WalkedDirectoryTree::root});
        while (!pending_.empty()) {
            // Taken out of the stack before walking, since subdirectory pushes onto pending_ and
            // may reallocate it. The last folder pushed is walked first: of children a, b and c, c
            // comes first, which is why finish has to sort.
            PendingDirectory directory = std::move(pending_.back());
            pending_.pop_back();
            throwIfCancelled(stop_);
            walkDirectory(directory);
        }
        return finish();
    }

private:
    void logStart(const std::string& rootPath) const {
        logger_.debug(
            "metadata scan started",
            {{"root", rootPath},
             {"excludedPathPrefixes", joined(policy_.excludedPathPrefixes)},
             {"includedFileExtensions", includedExtensionsText(policy_)},
             {"cloudHandling", std::string(rawValue(policy_.cloudHandling))},
             {"cloudResolver", configuration_.cloudProviderStateResolver->resolverIdentifier()}});
    }

    // Builds its own result and sets the count by hand, so it calls reportSkip rather than skip,
    // which would count in result_. The tree is not created on this path.
    MetadataScanResult excludedRoot(const std::string& rootPath,
                                    const DirectoryExclusion& exclusion) {
        reportSkip(rootPath, exclusion.reason, exclusion.message);
        logger_.debug("metadata scan root excluded",
                      {{"root", rootPath}, {"reason", std::string(rawValue(exclusion.reason))}});
        // The numbers follow the order used in progress(): 0 entries scanned, 0 eligible files, 1
        // left out, 0 scanned.
        send(DuplicateScanEvent::StageProgress{{DuplicateScanStage::metadataScan, 0, 0, 1, 0}});
        MetadataScanResult result;
        result.skippedCount = 1;
        return result;
    }

    struct PendingDirectory {
        std::string path;
        WalkedDirectoryTree::Directory directory = WalkedDirectoryTree::root;
    };

    /// A reader per usable processor: listing is bound by system calls and the walk's own thread,
    /// not by the disk, and nothing else of the scan runs yet.
    static std::size_t readerCount() { return usableProcessorCount(); }

    void walkDirectory(const PendingDirectory& directory) {
        ListedDirectory listed = readAhead_.take(directory.path);
        throwIfCancelled(stop_);
        if (listed.error != 0)
            return unlistable(directory.path, directory.directory == WalkedDirectoryTree::root,
                              listed.error);
        // Subfolders are only queued while this folder's entries are examined, so its files form
        // one unbroken run in the records. With 40 records before and 3 files accepted, the run is
        // 40 up to but not including 43. Walking a subfolder from inside the loop would mix its
        // files into the run handed to setFiles.
        const std::size_t firstFile = result_.records.size();
        for (ListedEntry& entry : listed.entries) {
            throwIfCancelled(stop_);
            examineEntry(entry, directory.directory);
        }
        tree_->setFiles(directory.directory, firstFile, result_.records.size());
    }

    // Without the root there is nothing to scan, so its failure ends the walk by an exception; a
    // child's failure is counted and the walk goes on. That child was already counted as a scanned
    // entry when its parent was examined, so only inaccessibleCount grows here.
    void unlistable(const std::string& path, bool isRoot, int error) {
        const std::string reason = std::strerror(error);
        if (isRoot)
            throw DuplicateScanError::unableToEnumerateRoot(path, reason);
        ++result_.inaccessibleCount;
        logger_.warn("child directory inaccessible", {{"path", path}, {"reason", reason}});
        send(DuplicateScanEvent::Inaccessible{
            {path, DuplicatePathIssueReason::inaccessible,
             std::string(DuplicatePathIssueMessage::unlistableDirectory), reason}});
    }

    void examineEntry(ListedEntry& entry, WalkedDirectoryTree::Directory parent) {
        // Leaves before the counter, so such a mount appears in no count and no event and is not
        // queued.
        if (entry.isPseudoFileSystemMount)
            return;
        ++result_.metadataEntriesScanned;
        const std::string_view path = entry.path;
        // Must come before the mode tests, because the mode describes the entry only when its
        // status was read.
        if (entry.statError != 0)
            unreadableEntry(path, entry.statError);
        else if (S_ISLNK(entry.mode))
            symbolicLink(path);
        else if (S_ISDIR(entry.mode))
            subdirectory(path, entry.exclusion, parent);
        else if (S_ISREG(entry.mode))
            regularFile(path, entry.sizeInBytes, *entry.prepared);
        else
            skip(path, DuplicatePathIssueReason::nonRegularFile,
                 std::string(DuplicatePathIssueMessage::nonRegularFile));
        // Runs after the entry has been sorted into its count, so a progress event already
        // includes the entry that triggered it.
        progressCheck();
    }

    void unreadableEntry(std::string_view path, int error) {
        ++result_.inaccessibleCount;
        logger_.warn("metadata stat failed",
                     {{"path", std::string(path)}, {"errno", decimal(error)}});
        send(DuplicateScanEvent::Inaccessible{
            {std::string(path), DuplicatePathIssueReason::inaccessible,
             std::string(DuplicatePathIssueMessage::unreadableMetadata), std::strerror(error)}});
    }

    // With skipSymlinks off, the link is still not followed and gives no record: it counts as
    // scanned but is neither counted as skipped nor reported.
    void symbolicLink(std::string_view path) {
        if (policy_.skipSymlinks)
            skip(path, DuplicatePathIssueReason::symlink,
                 std::string(DuplicatePathIssueMessage::symlink));
    }

    void subdirectory(std::string_view path, const std::optional<DirectoryExclusion>& exclusion,
                      WalkedDirectoryTree::Directory parent) {
        if (exclusion)
            return skip(path, exclusion->reason, exclusion->message);
        // The path is a view into the listing, which is gone when walkDirectory returns, while the
        // pending folder lives on. The copy is given to the tree first and moved into the stack
        // only afterwards.
        std::string entered(path);
        const WalkedDirectoryTree::Directory directory = tree_->addSubdirectory(parent, entered);
        pending_.push_back({std::move(entered), directory});
    }

    // Repeats the decisions of prepareFile in its order, this time with counts and events. Only a
    // file that passes them all has a record to move.
    void regularFile(std::string_view path, std::int64_t sizeInBytes, PreparedFile& prepared) {
        if (sizeInBytes < configuration_.minimumFileSizeBytes)
            return skip(path, DuplicatePathIssueReason::belowMinimumFileSize,
                        std::string(DuplicatePathIssueMessage::belowMinimumFileSize));
        if (prepared.hasExcludedFileType) {
            // A breakdown for the closing log line; skip adds the same file to skippedCount as
            // well.
            ++skippedByFileTypeCount_;
            return skip(path, DuplicatePathIssueReason::excludedFileType,
                        std::string(DuplicatePathIssueMessage::excludedFileType));
        }
        if (const SharedOptional<DuplicateCloudProviderState>& state = prepared.providerState) {
            // Counted before the policy is asked, so the provider, locality and confidence tallies
            // cover refused files too, whereas providerManagedLocalFileCount below covers accepted
            // ones only.
            countCloudState(*state);
            if (const auto refusal = cloudPolicySkip(*state, policy_.cloudHandling))
                return refuseCloudFile(path, *state, *refusal);
            if (state->locality == DuplicateCloudLocality::localMaterialized)
                ++result_.providerManagedLocalFileCount;
        }
        result_.records.push_back(std::move(*prepared.record));
    }

    void countCloudState(const DuplicateCloudProviderState& state) {
        // A state without a provider kind is tallied under its own key instead of being dropped,
        // so this map and the two below add up to the same total.
        ++providerKindCounts_[state.providerKind ? std::string(rawValue(*state.providerKind))
                                                 : "unknownProvider"];
        ++cloudLocalityCounts_[std::string(rawValue(state.locality))];
        ++cloudDetectionConfidenceCounts_[std::string(rawValue(state.detectionConfidence))];
    }

    void refuseCloudFile(std::string_view path, const DuplicateCloudProviderState& state,
                         const DuplicateCloudPolicySkip& refusal) {
        refusal.count(result_.skippedCloudProviderUnknownCount, result_.skippedCloudOnlyCount);
        skip(path, refusal.reason, refusal.messageWithRecoveryHint(state));
    }

    // The count grows for each skipped path, even when the limiter keeps its event back; totals
    // must therefore come from skippedCount and not from the number of events received.
    void skip(std::string_view path, DuplicatePathIssueReason reason, std::string message) {
        ++result_.skippedCount;
        reportSkip(path, reason, std::move(message));
    }

    // The limiter decides once for both outputs, so a path is either logged and sent or neither.
    void reportSkip(std::string_view path, DuplicatePathIssueReason reason, std::string message) {
        if (!limiter_.shouldEmit(reason))
            return;
        logger_.debug("path skipped",
                      {{"reason", std::string(rawValue(reason))}, {"path", std::string(path)}});
        send(DuplicateScanEvent::Skipped{
            {std::string(path), reason, std::move(message), std::nullopt}});
    }

    // The scanned count fills two fields, and skipped and inaccessible entries are added together:
    // 1,000 entries with 700 records, 290 skipped and 4 inaccessible give 1,000, 700, 294 and
    // 1,000.
    DuplicateScanProgress progress() const {
        const std::int64_t scanned = result_.metadataEntriesScanned;
        return {DuplicateScanStage::metadataScan, scanned,
                static_cast<std::int64_t>(result_.records.size()),
                result_.skippedCount + result_.inaccessibleCount, scanned};
    }

    void progressCheck() {
        const std::int64_t scanned = result_.metadataEntriesScanned;
        if (scanned < 1 || scanned - progressMark_ < progressInterval)
            return;
        progressMark_ = scanned;
        send(DuplicateScanEvent::StageProgress{progress()});
        if (scanned - logMark_ < progressLogInterval)
            return;
        logMark_ = scanned;
        logProgress();
    }

    void logProgress() const {
        logger_.info("metadata progress",
                     {{"metadataEntriesScanned", decimal(result_.metadataEntriesScanned)},
                      {"eligibleFiles", decimal(static_cast<std::int64_t>(result_.records.size()))},
                      {"skippedCount", decimal(result_.skippedCount)},
                      {"inaccessibleCount", decimal(result_.inaccessibleCount)},
                      {"pendingDirectories", decimal(static_cast<std::int64_t>(pending_.size()))}});
    }

    // The first event and log line cover the entries since the last interval, before the sorting
    // starts. Records are sorted before they are grouped, and the closing event repeats the totals
    // once everything is done.
    MetadataScanResult finish() {
        send(DuplicateScanEvent::StageProgress{progress()});
        logProgress();
        tree_->sortByPath(result_.records);
        result_.sameFileIdentityGroups =
            makeSameFileIdentityGroups(multiRecordIdentityGroups(result_.records));
        // Stable, so groups that the comparison ranks as equal keep the order in which they were
        // made.
        std::stable_sort(result_.sameFileIdentityGroups.begin(),
                         result_.sameFileIdentityGroups.end(), sameFileIdentityGroupPrecedes);
        logCompletion();
        send(DuplicateScanEvent::StageProgress{progress()});
        // A member is not moved by a plain return, so the move is written out to spare a copy of
        // all records. Anything that reads result_, such as logCompletion, has to run before it.
        return std::move(result_);
    }

    void logCompletion() const {
        std::int64_t allocatedAvailable = 0;
        std::int64_t allocatedLessThanLogical = 0;
        for (const DuplicateFileRecord& record : result_.records) {
            if (!record.allocatedSizeInBytes)
                continue;
            ++allocatedAvailable;
            // A size of 10,000 bytes held in 8 blocks (4,096 bytes) is counted; the same size in
            // 24 blocks (12,288 bytes) is not.
            if (*record.allocatedSizeInBytes < record.sizeInBytes)
                ++allocatedLessThanLogical;
        }
        logger_.debug(
            "metadata scan completed",
            {{"metadataEntriesScanned", decimal(result_.metadataEntriesScanned)},
             {"eligibleFiles", decimal(static_cast<std::int64_t>(result_.records.size()))},
             {"skippedCount", decimal(result_.skippedCount)},
             {"skippedByFileTypeCount", decimal(skippedByFileTypeCount_)},
             {"skippedCloudOnlyCount", decimal(result_.skippedCloudOnlyCount)},
             {"skippedCloudProviderUnknownCount",
              decimal(result_.skippedCloudProviderUnknownCount)},
             {"providerManagedLocalFileCount", decimal(result_.providerManagedLocalFileCount)},
             {"providerKindCounts", formatReasonCounts(providerKindCounts_)},
             {"cloudLocalityCounts", formatReasonCounts(cloudLocalityCounts_)},
             {"cloudDetectionConfidenceCounts",
              formatReasonCounts(cloudDetectionConfidenceCounts_)},
             {"inaccessibleCount", decimal(result_.inaccessibleCount)},
             {"sameFileIdentityGroups",
              decimal(static_cast<std::int64_t>(result_.sameFileIdentityGroups.size()))},
             {"allocatedSizeAvailableCount", decimal(allocatedAvailable)},
             {"allocatedLessThanLogicalCount", decimal(allocatedLessThanLogical)}});
    }

    template <typename Event>
    void send(Event event) {
        events_.send(DuplicateScanEvent{std::move(event)});
    }

    const DuplicateScanConfiguration& configuration_;
    const DuplicateScanPolicy& policy_;
    const DuplicateScanLogger& logger_;
    SkippedEventLimiter& limiter_;
    DuplicateScanEventProducer& events_;
    std::stop_token stop_;
    DirectoryReadAhead readAhead_;
    std::vector<PendingDirectory> pending_;
    // Empty until run knows the root path, and left empty when the root is excluded.
    std::optional<WalkedDirectoryTree> tree_;
    MetadataScanResult result_;
    std::int64_t skippedByFileTypeCount_ = 0;
    std::map<std::string, std::int64_t> providerKindCounts_;
    std::map<std::string, std::int64_t> cloudLocalityCounts_;
    std::map<std::string, std::int64_t> cloudDetectionConfidenceCounts_;
    // The scanned counts at which the last progress event and the last log line were due;
    // progressCheck measures its intervals from them.
    std::int64_t progressMark_ = 0;
    std::int64_t logMark_ = 0;
};

/// The listings were read and freed on the readers' threads, whose heaps the next stages barely
/// use: their pages go back beside the next stage instead of staying in the process to its end.
void returnListingMemory(TaskPool* pool) {
    // Without a pool the memory is returned on the calling thread, before runMetadataScan returns.
    if (pool)
        pool->submit([](std::stop_token) { returnFreedMemory(); });
    else
        returnFreedMemory();
}

} // namespace

MetadataScanResult runMetadataScan(const std::string& root,
                                   const DuplicateScanConfiguration& configuration,
                                   SkippedEventLimiter& limiter, DuplicateScanEventProducer& events,
                                   const MetadataScanFileSystem& fileSystem, std::stop_token stop,
                                   TaskPool* pool) {
    // The walk is a temporary, so it and its read-ahead are destroyed at the end of this
    // statement, before the listing memory is given back. The root is standardised first because
    // entry paths are built on it, and prepareFile marks them as standard on that ground. If the
    // walk throws, returnListingMemory is not reached.
    MetadataScanResult result =
        MetadataWalk(configuration, limiter, events, fileSystem, pool, std::move(stop))
            .run(standardizedFilePath(root));
    returnListingMemory(pool);
    return result;
}

} // namespace kelvane::duplicateengine

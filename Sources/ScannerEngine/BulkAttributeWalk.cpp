#include "ScannerEngine/BulkAttributeWalk.h"

#include "Platform/PackageDirectory.h"
#include "Support/Concurrency/CancellationError.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace kelvane {
namespace {

constexpr std::size_t compactionThreshold = 4096;

} // namespace

struct BulkAttributeWalk::Queue {
    std::vector<std::string> directories;
    std::size_t head = 0;
    std::unordered_set<std::string> queuedPaths;
    std::unordered_set<FileIdentity> visitedDirectories;
    DirectoryPrefetcher& prefetcher;
    std::vector<DirectoryRequest> toPrefetch;

    void append(std::string path, std::optional<FileIdentity> identity) {
        queuedPaths.insert(path);
        toPrefetch.push_back({path, identity});
        directories.push_back(std::move(path));
    }

    /// Hands the directories queued since the last call to the readers, in one go, with the
    /// directory just walked.
    void prefetchQueued(PrefetchedDirectory&& done = {}) {
        prefetcher.enqueue(toPrefetch, std::move(done));
    }

    /// Drops visited paths in front of the head once they are the larger part of the queue.
    void compact() {
        if (head >= compactionThreshold && directories.size() <= 2 * head) {
            directories.erase(directories.begin(), directories.begin() + static_cast<long>(head));
            head = 0;
        }
    }
};

/// Hands a folder's records on in as few pieces as its repeated hard links allow: the records
/// taken one after the other form one piece.
class BulkAttributeWalk::RecordRun {
public:
    RecordRun(const DirectoryRecords& records, FileNodeSink& files)
        : records_(records), files_(files) {}

    void take(std::size_t index) {
        records_.throwIfNotEncoded(index);
        if (records_.begin(index) != end_) {
            handOn();
            begin_ = records_.begin(index);
        }
        end_ = records_.end(index);
        ++count_;
    }

    void handOn() {
        if (count_ == 0)
            return;
        files_.appendRecords(records_.bytes(begin_, end_), count_);
        begin_ = end_;
        count_ = 0;
    }

private:
    const DirectoryRecords& records_;
    FileNodeSink& files_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::int64_t count_ = 0;
};

BulkAttributeWalk::BulkAttributeWalk(WalkState& state, const DirectoryReader& reader,
                                     TaskPool& pool, std::stop_token stopToken, LogSink log,
                                     FileNodeSink* files)
    : state_(state), reader_(reader), pool_(pool), stopToken_(std::move(stopToken)),
      log_(std::move(log)), files_(files) {
    if (files_)
        largestFiles_.emplace(files_->largestFilesLimit(), 1);
}

void BulkAttributeWalk::run() {
    const auto& configuration = state_.configuration();
    const DirectoryReadOptions options{configuration.fileSizeAccounting,
                                       configuration.nodeEmissionMode.isAll()};
    DirectoryPrefetcher prefetcher(reader_, options, files_ != nullptr,
                                   static_cast<std::size_t>(configuration.maxParallelWorkers),
                                   pool_, stopToken_, {});
    Queue queue{{}, 0, {}, {}, prefetcher, {}};
    queue.directories.reserve(compactionThreshold);
    // A root that is a symbolic link is followed: the user chose it.
    std::optional<FileIdentity> rootIdentity;
    struct stat rootStatus {};
    if (::lstat(state_.rootPath().c_str(), &rootStatus) == 0 && S_ISDIR(rootStatus.st_mode)) {
        rootIdentity = FileIdentity::of(rootStatus);
        queue.visitedDirectories.insert(*rootIdentity);
    }
    queue.append(state_.rootPath(), rootIdentity);
    queue.prefetchQueued();

    while (queue.head < queue.directories.size()) {
        throwIfCancelled(stopToken_);
        const std::string directory = queue.directories[queue.head];
        PrefetchedDirectory read = prefetcher.takeNext();
        ++queue.head;
        if (read.listing.openError != 0) {
            state_.recordInaccessible(directory, systemMessage(read.listing.openError));
            continue;
        }
        throwIfCancelled(stopToken_);
        processDirectory(directory, read, queue);
        queue.prefetchQueued(std::move(read));
        state_.flushEvents();
        queue.compact();
    }

    const double duration =
        Date::now().secondsSinceReferenceDate() - state_.startTime().secondsSinceReferenceDate();
    logLine("PrototypeScanner",
            fmt::format("FINALIZE scanned={} dirs={} bytes={} duration={}", state_.scannedCount(),
                        state_.trackedDirectoryCount(), state_.discoveredBytes(),
                        formatDuration(duration)),
            log_);
    if (files_)
        files_->walkFinished(largestFiles_->sortedLargestFirst());
    state_.finish(WalkState::DirectoryNodesLog::written);
}

void BulkAttributeWalk::processDirectory(const std::string& directory, PrefetchedDirectory& read,
                                         Queue& queue) {
    DirectoryListing& listing = read.listing;
    std::int64_t* const ancestorBytes = state_.directBytesOf(state_.trackedAncestor(directory));
    const bool tracksDirectories = state_.configuration().emitDirectoryNodes;
    std::optional<RecordRun> run;
    if (files_)
        run.emplace(read.records, *files_);
    for (std::size_t index = 0; index < listing.entries.size(); ++index) {
        DirectoryEntry& entry = listing.entries[index];
        throwIfCancelled(stopToken_);
        if (entry.isOnPseudoFileSystem)
            continue;
        if (entry.errorCode != 0) {
            state_.recordInaccessible(entry.path, systemMessage(entry.errorCode));
            continue;
        }
        state_.countItem();
        if (entry.kind != FileNodeKind::directory) {
            const bool isRepeatedHardLink =
                entry.kind == FileNodeKind::file && entry.hardLinkCount.value_or(0) >= 2 &&
                entry.identity && state_.isRepeatedHardLink(*entry.identity);
            if (run && !isRepeatedHardLink)
                handOnFileRecord(entry, index, read.records, *run, ancestorBytes);
            else if (!run)
                state_.recordNonDirectory({std::move(entry.path), std::move(entry.name),
                                           entry.sizeInBytes, entry.kind, entry.modifiedAt, false},
                                          ancestorBytes, isRepeatedHardLink);
            state_.progressCheck();
            continue;
        }
        std::string path = std::move(entry.path);
        if (queue.queuedPaths.contains(path))
            continue;
        if (entry.identity && !queue.visitedDirectories.insert(*entry.identity).second)
            continue;
        if (tracksDirectories && state_.isWithinDepthLimit(path))
            state_.trackDirectory(path, isPackageDirectoryName(entry.name), entry.modifiedAt);
        queue.append(std::move(path), entry.identity);
        state_.progressCheck();
    }
    if (run)
        run->handOn();
    if (listing.readError != 0)
        state_.recordInaccessible(directory, systemMessage(listing.readError));
}

void BulkAttributeWalk::handOnFileRecord(const DirectoryEntry& entry, std::size_t index,
                                         const DirectoryRecords& records, RecordRun& run,
                                         std::int64_t* ancestorBytes) {
    state_.addNonDirectoryBytes(entry.sizeInBytes, ancestorBytes);
    run.take(index);
    if (largestFiles_->wouldKeep(entry.sizeInBytes, entry.path))
        largestFiles_->offer({records.id(index), std::nullopt, entry.path, entry.name,
                              entry.sizeInBytes, entry.kind, entry.modifiedAt,
                              FileNodeFlags{true, false}});
}

} // namespace kelvane

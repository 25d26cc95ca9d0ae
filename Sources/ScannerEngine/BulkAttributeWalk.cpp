#include "ScannerEngine/BulkAttributeWalk.h"

#include "Platform/PackageDirectory.h"
#include "Support/Concurrency/CancellationError.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

// The records of about this many bytes go to the sink at once: its lock is taken once for them
// rather than once a folder.
constexpr std::size_t recordsHandedOverAtOnce = std::size_t{1} << 20;

} // namespace

/// The folders queued and not yet walked, in the order the prefetcher hands their listings back.
/// A path is queued once: paths of different listings differ, and within a listing a name that
/// comes back twice (the folder changed while it was read) is taken the first time.
struct BulkAttributeWalk::Queue {
    std::deque<QueuedFolder> folders;
    std::unordered_set<std::string_view> listingSubfolderNames;
    std::unordered_set<FileIdentity> visitedDirectories;
    DirectoryPrefetcher& prefetcher;
    std::vector<DirectoryRequest> toPrefetch;

    void append(std::string path, std::optional<FileIdentity> identity, QueuedFolder folder) {
        toPrefetch.push_back({std::move(path), identity});
        folders.push_back(folder);
    }

    /// Hands the directories queued since the last call to the readers, in one go, with the
    /// directory just walked.
    void prefetchQueued(std::unique_ptr<PrefetchedDirectory> done = nullptr) {
        prefetcher.enqueue(toPrefetch, std::move(done));
    }
};

/// The records on their way to the sink, in walk order, gathered in one buffer for each
/// handover: a buffer of its own for every folder would be allocated on one thread and freed on
/// another, and the folders' own buffers serve the next listings they are read into.
class BulkAttributeWalk::RecordBatch {
public:
    explicit RecordBatch(FileNodeSink& files) : files_(files) {}

    void add(std::string_view records, std::int64_t count) {
        if (pending_.records.empty()) {
            pending_.records = files_.emptyRecordBuffer();
            // One size for every buffer, room for the last folder's records past the handover
            // size, so that a kept buffer is never allocated again for a slightly larger one.
            pending_.records.reserve(std::max(2 * recordsHandedOverAtOnce, records.size()));
        }
        pending_.records += records;
        pending_.count += count;
        if (pending_.records.size() >= recordsHandedOverAtOnce)
            handOver();
    }

    void handOver() {
        if (pending_.records.empty())
            return;
        std::vector<FileNodeRecords> buffers;
        buffers.push_back(std::exchange(pending_, {}));
        files_.appendRecords(std::move(buffers));
    }

private:
    FileNodeSink& files_;
    FileNodeRecords pending_;
};

/// Hands a folder's records on in as few pieces as its repeated hard links allow: the records
/// taken one after the other form one piece.
class BulkAttributeWalk::RecordRun {
public:
    RecordRun(const DirectoryRecords& records, RecordBatch& batch)
        : records_(records), batch_(batch) {}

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
        batch_.add(records_.bytes(begin_, end_), count_);
        begin_ = end_;
        count_ = 0;
    }

private:
    const DirectoryRecords& records_;
    RecordBatch& batch_;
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

BulkAttributeWalk::~BulkAttributeWalk() = default;

void BulkAttributeWalk::run() {
    const auto& configuration = state_.configuration();
    const DirectoryReadOptions options{configuration.fileSizeAccounting,
                                       configuration.nodeEmissionMode.isAll()};
    DirectoryPrefetcher prefetcher(reader_, options, files_ != nullptr,
                                   {configuration.emitDirectoryNodes, state_.depthLimit()},
                                   static_cast<std::size_t>(configuration.maxParallelWorkers),
                                   pool_, stopToken_, {});
    Queue queue{{}, {}, {}, prefetcher, {}};
    if (files_)
        records_ = std::make_unique<RecordBatch>(*files_);
    // A root that is a symbolic link is followed: the user chose it.
    std::optional<FileIdentity> rootIdentity;
    struct stat rootStatus {};
    if (::lstat(state_.rootPath().c_str(), &rootStatus) == 0 && S_ISDIR(rootStatus.st_mode)) {
        rootIdentity = FileIdentity::of(rootStatus);
        queue.visitedDirectories.insert(*rootIdentity);
    }
    WalkState::Directory* const root = state_.trackedRoot();
    queue.append(state_.rootPath(), rootIdentity, {root, root ? &root->directBytes : nullptr});
    queue.prefetchQueued();

    while (!queue.folders.empty()) {
        throwIfCancelled(stopToken_);
        const QueuedFolder folder = queue.folders.front();
        queue.folders.pop_front();
        std::unique_ptr<PrefetchedDirectory> read = prefetcher.takeNext();
        if (read->listing.openError != 0) {
            state_.recordInaccessible(read->path, read->listing.openError, true);
            continue;
        }
        throwIfCancelled(stopToken_);
        processDirectory(folder, *read, queue);
        queue.prefetchQueued(std::move(read));
        state_.flushEvents();
    }
    prefetcher.stop();

    const double duration =
        Date::now().secondsSinceReferenceDate() - state_.startTime().secondsSinceReferenceDate();
    logLine("PrototypeScanner",
            fmt::format("FINALIZE scanned={} dirs={} bytes={} duration={}", state_.scannedCount(),
                        state_.trackedDirectoryCount(), state_.discoveredBytes(),
                        formatDuration(duration)),
            log_);
    if (files_) {
        records_->handOver();
        files_->walkFinished(largestFiles_->sortedLargestFirst());
    }
    state_.finish(WalkState::DirectoryNodesLog::written);
}

void BulkAttributeWalk::processDirectory(const QueuedFolder& folder, PrefetchedDirectory& read,
                                         Queue& queue) {
    DirectoryListing& listing = read.listing;
    std::optional<RecordRun> run;
    if (records_)
        run.emplace(read.records, *records_);
    queue.listingSubfolderNames.clear();
    for (std::size_t index = 0; index < listing.entries.size(); ++index) {
        DirectoryEntry& entry = listing.entries[index];
        throwIfCancelled(stopToken_);
        if (entry.isOnPseudoFileSystem)
            continue;
        if (entry.errorCode != 0) {
            state_.recordInaccessible(entry.path, entry.errorCode, false);
            continue;
        }
        state_.countItem();
        if (entry.kind != FileNodeKind::directory) {
            const bool isRepeatedHardLink =
                entry.kind == FileNodeKind::file && entry.hardLinkCount.value_or(0) >= 2 &&
                entry.identity && state_.isRepeatedHardLink(*entry.identity);
            if (run && !isRepeatedHardLink)
                handOnFileRecord(entry, index, read.records, *run, folder.ancestorBytes);
            else if (!run)
                state_.recordNonDirectory({std::move(entry.path), std::move(entry.name),
                                           entry.sizeInBytes, entry.kind, entry.modifiedAt, false},
                                          folder.ancestorBytes, isRepeatedHardLink);
            state_.progressCheck();
            continue;
        }
        if (queue.listingSubfolderNames.contains(entry.name))
            continue;
        if (entry.identity && !queue.visitedDirectories.insert(*entry.identity).second)
            continue;
        queue.listingSubfolderNames.insert(entry.name);
        std::string path = std::move(entry.path);
        QueuedFolder subfolder{nullptr, folder.ancestorBytes};
        if (folder.tracked && state_.isWithinDepthLimit(path)) {
            subfolder.tracked =
                &state_.trackSubdirectory(path, *folder.tracked, read.graphemeCounts[index],
                                          isPackageDirectoryName(entry.name), entry.modifiedAt);
            subfolder.ancestorBytes = &subfolder.tracked->directBytes;
        }
        queue.append(std::move(path), entry.identity, subfolder);
        state_.progressCheck();
    }
    if (run)
        run->handOn();
    if (listing.readError != 0)
        state_.recordInaccessible(read.path, listing.readError, true);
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

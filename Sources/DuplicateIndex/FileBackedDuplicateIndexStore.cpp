/*
 * The store keeps duplicate scan sessions as JSON files under one root folder: a session file, a
 * records file and a groups file for a session, beside a manifest that lists the session ids from
 * oldest to newest. The first call that needs the data loads it under the mutex: it takes a lock
 * file, reads the manifest, checks the sessions' files and prunes the oldest sessions beyond the
 * limit. Records and groups that pass the check stay on disk and are read again when asked for. A
 * save writes the session's files first, then the manifest, and changes the state in memory after
 * that. The private helpers expect the mutex to be held already, and a process that does not get
 * the lock file reads without writing.
 */
#include "DuplicateIndex/FileBackedDuplicateIndexStore.h"

#include "DuplicateIndex/DuplicateFileRecordFields.h"
#include "DuplicateIndex/DuplicateFileRecordsReader.h"
#include "DuplicateIndex/DuplicateGroupSummariesCheck.h"
#include "DuplicateIndex/DuplicateGroupSummaryFields.h"
#include "DuplicateIndex/DuplicateIndexJson.h"
#include "DuplicateIndex/JsonObjectArray.h"
#include "DuplicateIndex/ParallelParts.h"
#include "Platform/AppDirectories.h"
#include "Support/AtomicFile.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/FileSystemError.h"
#include "Support/Paths.h"
#include "Support/StoreFiles.h"
#include "Support/StringFormat.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <future>
#include <system_error>
#include <thread>

namespace kelvane::duplicateindex {

namespace {

// Each suffix follows a session's UUID in its file name. Session files are also found by their
// suffix when the manifest cannot be read, so changing one hides the files stored before.
constexpr std::string_view sessionSuffix = ".session.json";
constexpr std::string_view recordsSuffix = ".records.json";
constexpr std::string_view groupsSuffix = ".groups.json";

// The first-use load runs beside the scan's metadata walk and takes several cores: at a lower
// priority it takes only the processor time the walk leaves, and it still ends before the scan's
// first lookup, which waits for it. The threads it starts inherit that priority.
constexpr int preloadNiceness = 10;

/// Lowers the calling thread's priority to `preloadNiceness`, never raises it: a process started
/// at a lower priority than that keeps its own.
void yieldProcessorsToTheWalk() {
    // On Linux a nice value belongs to a thread, and PRIO_PROCESS with a thread id changes that
    // thread alone. The process id here would name the main thread instead.
    const auto thread = static_cast<id_t>(::gettid());
    errno = 0;
    const int current = ::getpriority(PRIO_PROCESS, thread);
    // A nice value of -1 is a valid answer as well as the error return, so errno, cleared just
    // before, tells the two apart. A higher number is a lower priority: 0 becomes 10, while 15 is
    // left alone.
    if (errno == 0 && current < preloadNiceness)
        ::setpriority(PRIO_PROCESS, thread, preloadNiceness);
}

// A record counts as a physical hint when it carries an allocated size, whatever that size is: a
// stored 0 counts, an absent value does not.
std::size_t physicalHints(const std::vector<DuplicateFileRecord>& records) {
    return static_cast<std::size_t>(
        std::count_if(records.begin(), records.end(), [](const DuplicateFileRecord& record) {
            return record.allocatedSizeInBytes.has_value();
        }));
}

// Throws on anything but a schema version 1 document with its members present, and
// readManifestOrder then falls back to the session files. The ids come back in file order, oldest
// first, and may hold duplicates, which loadSessions deals with.
std::vector<UUID> decodeManifestOrder(const JsonValue& value) {
    const JsonObject object = value.object();
    if (object.required<std::int64_t>("schemaVersion") != 1)
        value.fail(JsonDecodingError::Kind::dataCorrupted, "the schema version is not 1");
    // The date is read and dropped: reading it makes a manifest without a proper date fail to
    // decode like any other damaged one.
    object.required<Date>("updatedAt");
    return object.required<std::vector<UUID>>("orderedSessionIDs");
}

/// The JSON array of the `count` values `appendAt(text, index)` appends, handed to `write` piece
/// by piece. Throws CancellationError between pieces once `stop` is requested.
template <typename AppendAt>
void writeJsonArray(const FilePieceWriter& write, std::size_t count, const AppendAt& appendAt,
                    const std::stop_token& stop) {
    // A session's records run to a hundred megabytes: the text is never held whole, and the
    // pieces in flight stay at a few megabytes. The pieces are written in order, so an encoder
    // that the scheduler sets aside holds up the others once they are that many pieces ahead of
    // it: with the scan's other work on the same cores, a window of 32 pieces kept the records'
    // write waiting for most of its time.
    constexpr std::size_t valuesPerPiece = 64;
    // With 64 values to a piece, 128 pieces are a window of 64 * 128 = 8192 values.
    constexpr std::size_t piecesInFlight = 128;
    write("[");
    encodeInPieces(
        count, valuesPerPiece, piecesInFlight,
        [&appendAt](std::string& text, std::size_t first, std::size_t end) {
            // The comma goes before a value and depends on its index in the whole array, so a
            // piece can be encoded without knowing its neighbours. Index 0 gets none; the second
            // piece starts at index 64 and so begins with a comma, which joins it to the first.
            for (std::size_t index = first; index < end; ++index) {
                if (index > 0)
                    text += ',';
                appendAt(text, index);
            }
        },
        write, [&stop] { throwIfCancelled(stop); });
    write("]");
}

/// An appender for writeJsonArray of the stored JSON of a source's records or summaries.
template <typename Source>
auto storedJsonOf(const Source& source) {
    // The appender holds a reference to the source, so the source must outlive the write it is
    // used in.
    return
        [&source](std::string& text, std::size_t index) { source.appendStoredJson(text, index); };
}

/// Group summaries held by the caller, written from where they are.
class HeldGroups final : public DuplicateGroupSummarySource {
public:
    // Keeps a reference, not a copy: the vector must stay alive and unchanged for as long as this
    // source is in use.
    explicit HeldGroups(const std::vector<DuplicateGroupSummary>& groups) : groups_(groups) {}
    std::size_t size() const override { return groups_.size(); }
    DuplicateGroupSummary at(std::size_t index) const override { return groups_[index]; }
    void appendStoredJson(std::string& out, std::size_t index) const override {
        // A scratch list per thread, as pieces of one array can be encoded on several threads at
        // once. It is reused from group to group instead of being built anew for each.
        thread_local std::vector<std::string_view> paths;
        // The namespace is spelled out to reach the free function: inside the class the bare name
        // finds this member, which takes other arguments.
        duplicateindex::appendStoredJson(out,
                                         DuplicateGroupSummaryFields::of(groups_[index], paths));
    }

private:
    const std::vector<DuplicateGroupSummary>& groups_;
};

} // namespace

DuplicateIndexStoreError
DuplicateIndexStoreError::inUseByAnotherProcess(const std::string& folder) {
    return {Kind::inUseByAnotherProcess,
            "duplicate index is in use by another Kelvane process (" + folder + ")"};
}

// Thrown by prepareToWrite for a file that could not be decoded and is still in its place, where a
// write would replace the contents that were kept.
DuplicateIndexStoreError DuplicateIndexStoreError::unreadableFileKept(const std::string& path) {
    return {Kind::unreadableFileKept,
            "the duplicate index could not read " + path + " nor set it aside"};
}

std::string defaultDuplicateIndexFolder(const AppDirectories& directories) {
    return joinedPath(directories.applicationSupportFolder(), "DuplicateIndex");
}

// Touches no file: the folder is created and read at first use. The paths are built from the
// member rootDirectory_, since the parameter has been moved from by then, so that member has to be
// initialised first. Both limits are raised to at least 1: a limit of 0 or -5 still keeps the
// newest session.
FileBackedDuplicateIndexStore::FileBackedDuplicateIndexStore(std::string rootDirectory,
                                                             std::int64_t maxPersistedSessions,
                                                             std::int64_t maxHashCacheRecords,
                                                             DuplicateIndexLogger logger,
                                                             Clock clock)
    : rootDirectory_(std::move(rootDirectory)),
      sessionsDirectory_(joinedPath(rootDirectory_, "sessions")),
      recordsDirectory_(joinedPath(rootDirectory_, "records")),
      groupsDirectory_(joinedPath(rootDirectory_, "groups")),
      manifestPath_(joinedPath(rootDirectory_, "manifest.json")),
      artifactChecksPath_(joinedPath(rootDirectory_, "artifact-checks.json")),
      hashCachePath_(joinedPath(rootDirectory_, "hash-cache.bin")),
      legacyHashCachePath_(joinedPath(rootDirectory_, "hash-cache.json")),
      ignoreRulesPath_(joinedPath(rootDirectory_, "ignore-rules.json")),
      reviewStatePath_(joinedPath(rootDirectory_, "review-state.json")),
      maxPersistedSessions_(
          static_cast<std::size_t>(std::max<std::int64_t>(maxPersistedSessions, 1))),
      maxHashCacheRecords_(
          static_cast<std::size_t>(std::max<std::int64_t>(maxHashCacheRecords, 1))),
      logger_(std::move(logger)), clock_(std::move(clock)) {}

FileBackedDuplicateIndexStore::~FileBackedDuplicateIndexStore() = default;

std::string FileBackedDuplicateIndexStore::sessionPath(const UUID& id) const {
    return joinedPath(sessionsDirectory_, id.uuidString() + std::string(sessionSuffix));
}

std::string FileBackedDuplicateIndexStore::recordsPath(const UUID& id) const {
    return joinedPath(recordsDirectory_, id.uuidString() + std::string(recordsSuffix));
}

std::string FileBackedDuplicateIndexStore::groupsPath(const UUID& id) const {
    return joinedPath(groupsDirectory_, id.uuidString() + std::string(groupsSuffix));
}

// Appends to a bounded list and drops the oldest entries once it holds more than
// maximumDiagnostics. It takes no lock itself, so the caller must hold the mutex.
void FileBackedDuplicateIndexStore::recordDiagnostic(DuplicateIndexDiagnosticLevel level,
                                                     std::string message,
                                                     std::map<std::string, std::string> metadata) {
    diagnostics_.push_back({level, std::move(message), std::move(metadata), clock_()});
    while (diagnostics_.size() > maximumDiagnostics)
        diagnostics_.pop_front();
}

// Goes both to the diagnostics kept in memory and to the log. The location is handed on, so the
// log entry can name the place that warned and not this helper.
void FileBackedDuplicateIndexStore::warn(const std::string& message, const LogMetadata& metadata,
                                         const std::source_location& location) {
    recordDiagnostic(DuplicateIndexDiagnosticLevel::warn, message, metadata);
    logger_.warn(message, metadata, location);
}

// Returns a copy made under the lock. It starts no load, so before first use the list is simply
// empty.
std::vector<DuplicateIndexDiagnostic> FileBackedDuplicateIndexStore::diagnostics() {
    const std::lock_guard lock(mutex_);
    return {diagnostics_.begin(), diagnostics_.end()};
}

// Holds the mutex for the whole load, so another thread's first call waits for this one to finish
// instead of loading a second time. Failures are swallowed here: the next call that needs the data
// loads again and meets the error itself.
void FileBackedDuplicateIndexStore::preload() {
    const std::lock_guard lock(mutex_);
    const auto load = [this] {
        try {
            loadFromDiskIfNeeded();
        } catch (...) {
            // Without this reset the flag set at the start of the failed load would make the next
            // call take the store for loaded, and the kept failure would block every later write.
            hasLoadedFromDisk_ = false;
            loadFailure_ = nullptr;
        }
    };
    // A thread of its own, as a lowered priority cannot be raised again on a shared one; without
    // a thread to spare, the load runs here at the caller's priority.
    try {
        // The new thread takes no lock: this one holds the mutex and waits in join, so the load
        // has the store's state to itself. An exception leaving a thread's function would end the
        // process, which is why the load catches everything inside.
        std::thread([&] {
            yieldProcessorsToTheWalk();
            load();
        }).join();
    } catch (const std::system_error&) {
        load();
    }
}

// Folders are created for the owner alone. The load calls this before it takes the lock, and
// prepareToWrite calls it again in case a folder was removed since.
void FileBackedDuplicateIndexStore::ensureDirectories() const {
    for (const std::string* folder :
         {&rootDirectory_, &sessionsDirectory_, &recordsDirectory_, &groupsDirectory_})
        createFolderWithParents(*folder, 0700);
}

// Takes an exclusive lock on a file in the root folder without waiting for it. The lock lasts as
// long as the descriptor in lock_ stays open, so closing that descriptor early would let a second
// process write to the same folder.
void FileBackedDuplicateIndexStore::takeLock() {
    const std::string path = joinedPath(rootDirectory_, ".lock");
    // O_CLOEXEC keeps the descriptor from programs this process starts, which could otherwise hold
    // the lock after the store is gone. O_NOFOLLOW refuses a symbolic link in the lock file's
    // place.
    lock_.reset(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (lock_ && ::flock(lock_.get(), LOCK_EX | LOCK_NB) == 0)
        return;
    // A lock file that cannot be opened ends here just like one held elsewhere: the store goes on,
    // but prepareToWrite refuses its writes from now on.
    lock_.reset();
    isReadOnly_ = true;
    warn("duplicate index in use by another process; reading only");
}

// Tells whether a file that failed to decode is still in its place, because the store is read-only
// or because moving it aside failed. Such a file must not be written over.
bool FileBackedDuplicateIndexStore::isKeptUnreadable(const std::string& path) const {
    return std::find(keptUnreadableFiles_.begin(), keptUnreadableFiles_.end(), path) !=
           keptUnreadableFiles_.end();
}

// Every save passes through here before it changes a file. The load has to come first, as it is
// what finds out whether the store is read-only, failed to start or kept an unreadable file.
void FileBackedDuplicateIndexStore::prepareToWrite(const std::string& path) {
    loadFromDiskIfNeeded();
    // A load that fails throws from the call above the first time. Later calls find the load
    // marked as done, so the failure kept from the first one is thrown again here.
    if (loadFailure_)
        std::rethrow_exception(loadFailure_);
    if (isReadOnly_)
        throw DuplicateIndexStoreError::inUseByAnotherProcess(rootDirectory_);
    if (isKeptUnreadable(path))
        throw DuplicateIndexStoreError::unreadableFileKept(path);
    ensureDirectories();
}

// May run only while this process holds the lock: the temporary files of another process that is
// still writing would be deleted under it.
void FileBackedDuplicateIndexStore::removeTemporaryFiles() const {
    for (const std::string* folder : {&sessionsDirectory_, &recordsDirectory_, &groupsDirectory_}) {
        for (const std::string& name : visibleFolderEntries(*folder)) {
            if (name.ends_with(".tmp"))
                removeFile(joinedPath(*folder, name));
        }
        removeStaleTemporaryFiles(*folder);
    }
    removeStaleTemporaryFiles(rootDirectory_);
    // The hash cache is written through these names, by the process holding the lock alone.
    removeFile(hashCachePath_ + ".tmp");
    removeFile(legacyHashCachePath_ + ".tmp");
}

// Clears the way for a new file by moving the unreadable one to another name. When the store is
// read-only, or the move fails, the path is noted instead, and isKeptUnreadable then holds back
// later writes to it.
void FileBackedDuplicateIndexStore::setAside(const std::string& path) {
    // The folder belongs to the process that holds the lock, so a reader leaves even a damaged
    // file where it is.
    if (isReadOnly_) {
        keptUnreadableFiles_.push_back(path);
        return;
    }
    try {
        const std::string movedTo = moveAsideAsCorrupt(path);
        logger_.warn("unreadable file moved aside", {{"path", path}, {"movedTo", movedTo}});
    } catch (const std::exception& error) {
        keptUnreadableFiles_.push_back(path);
        logger_.error("unreadable file could not be moved aside",
                      {{"path", path}, {"error", failureDescription(error)}});
    }
}

void FileBackedDuplicateIndexStore::writeFile(const std::string& path,
                                              const std::string& bytes) const {
    writeFileAtomically(path, bytes, 0600);
}

template <typename AppendAt>
void FileBackedDuplicateIndexStore::writeArrayFile(const std::string& path, std::size_t count,
                                                   const AppendAt& appendAt) const {
    // The empty stop token can never ask for a stop, so an array file that has been started is
    // written to its end. For these saves a request to stop counts only at the start of
    // saveSessionFiles.
    writeFileAtomicallyInPieces(
        path, [&](const FilePieceWriter& write) { writeJsonArray(write, count, appendAt, {}); },
        0600);
}

// The order must be oldest first, as retentionOf drops ids from the front. All three members are
// required by decodeManifestOrder: leaving one out would make the next load treat the manifest as
// damaged.
void FileBackedDuplicateIndexStore::writeManifest(const std::vector<UUID>& order) {
    JsonWriter writer(storeEncoding);
    writer.beginObject();
    writer.member("orderedSessionIDs", order);
    writer.member("schemaVersion", 1);
    writer.member("updatedAt", clock_());
    writer.endObject();
    writeFile(manifestPath_, writer.take());
}

void FileBackedDuplicateIndexStore::deleteSessionFiles(const UUID& id) const {
    removeFile(sessionPath(id));
    removeFile(recordsPath(id));
    removeFile(groupsPath(id));
}

// Splits an order, oldest first, into the newest sessions to keep and the older ones to prune. It
// changes nothing itself; the callers write the manifest and delete the files.
FileBackedDuplicateIndexStore::Retention
FileBackedDuplicateIndexStore::retentionOf(const std::vector<UUID>& order) const {
    // With five ids and a limit of 3, the cut falls at index 2: the first two are pruned and the
    // last three kept. With two ids, min gives 2, the cut is at the beginning and nothing is
    // pruned; without min the iterator would run off the front.
    const auto firstKept =
        order.end() - static_cast<std::ptrdiff_t>(std::min(order.size(), maxPersistedSessions_));
    return {{firstKept, order.end()}, {order.begin(), firstKept}};
}

void FileBackedDuplicateIndexStore::logPruned(const Retention& retention) const {
    if (!retention.pruned.empty())
        logger_.debug("retention pruned sessions", {{"pruned", decimal(retention.pruned.size())},
                                                    {"kept", decimal(retention.kept.size())}});
}

void FileBackedDuplicateIndexStore::loadFromDiskIfNeeded() {
    if (hasLoadedFromDisk_)
        return;
    // Set before the load runs, so a load that throws is not repeated by each later call. preload
    // clears the flag again when its own load fails.
    hasLoadedFromDisk_ = true;
    load();
}

// A manifest that cannot be read costs no sessions by itself: it is set aside, the order is
// rebuilt from the session files, and needsRewrite asks for a new manifest at the end of the load.
std::vector<UUID> FileBackedDuplicateIndexStore::readManifestOrder(bool& needsRewrite) {
    try {
        const nlohmann::json document = parseJson(readWholeFile(manifestPath_));
        return decodeManifestOrder(JsonValue(document, storeDecoding));
    } catch (const std::exception& error) {
        const std::string description = failureDescription(error);
        recordDiagnostic(DuplicateIndexDiagnosticLevel::warn,
                         "manifest decode failed; duplicate index will run cold",
                         {{"error", description}});
        logger_.warn("manifest decode failed; cold index state loaded", {{"error", description}});
        setAside(manifestPath_);
        needsRewrite = true;
        return sessionOrderFromFiles();
    }
}

// Rebuilds the order by the time of each session: when it finished or, for one without an end,
// when it started. It decodes the session files just for these times, and loadSessions reads them
// again afterwards.
std::vector<UUID> FileBackedDuplicateIndexStore::sessionOrderFromFiles() {
    std::vector<std::pair<Date, UUID>> found;
    for (const UUID& id : recordIDsInFolder(sessionsDirectory_, sessionSuffix)) {
        try {
            const auto session =
                decodeJson<DuplicateScanSession>(readWholeFile(sessionPath(id)), storeDecoding);
            found.emplace_back(session.finishedAt.value_or(session.startedAt), id);
        } catch (const std::exception&) {
            // Left for the session load, which sets it aside with its diagnostic.
            found.emplace_back(Date(-1e300), id);
        }
    }
    // Oldest first, as in the manifest, with equal times ordered by id so that the result is the
    // same on each run. Sessions that did not decode carry a date far in the past and come first;
    // the load then rejects them, so they take no place in the retention limit.
    std::sort(found.begin(), found.end());
    std::vector<UUID> order;
    for (const auto& [time, id] : found)
        order.push_back(id);
    return order;
}

// Tells three outcomes apart: no file (existed is false), a file that did not decode
// (sessionFailed) and a session. It reports nothing and moves nothing, which is left to
// acceptSessionRead.
FileBackedDuplicateIndexStore::SessionRead
FileBackedDuplicateIndexStore::readSessionFile(const UUID& id) const {
    SessionRead read;
    const std::string path = sessionPath(id);
    read.existed = pathExists(path);
    if (!read.existed)
        return read;
    try {
        read.session = decodeJson<DuplicateScanSession>(readWholeFile(path), storeDecoding);
    } catch (const std::exception&) {
        read.sessionFailed = true;
    }
    return read;
}

// Fills in the records' outcome and their counts. `known` is what an earlier check of this session
// found, or null when there is none.
void FileBackedDuplicateIndexStore::readRecordsArtifact(SessionRead& read, const UUID& id,
                                                        const DuplicateArtifactCheck* known) const {
    const std::string records = recordsPath(id);
    // A read-only store counts the records as not in a file even when the file exists, so they are
    // read now and held in memory: the process that writes there may replace or delete the file at
    // any time.
    read.recordsInFile = !isReadOnly_ && pathExists(records);
    read.records = checkRecordsArtifact(records, known, read.count);
}

void FileBackedDuplicateIndexStore::readGroupsArtifact(SessionRead& read, const UUID& id,
                                                       const DuplicateArtifactCheck* known) const {
    const std::string groups = groupsPath(id);
    read.groupsInFile = !isReadOnly_ && pathExists(groups);
    // Without a file to rely on, the groups are read in full. A missing file gives an empty list
    // and no failure, so a session without a groups file still loads.
    read.groups = read.groupsInFile
                      ? checkGroupsArtifact(groups, known ? known->groups : std::nullopt)
                      : readArtifactArray<DuplicateGroupSummary>(groups);
}

std::vector<FileBackedDuplicateIndexStore::SessionRead>
FileBackedDuplicateIndexStore::readSessions(const std::vector<UUID>& ids,
                                            const ArtifactChecks& known) const {
    // The results match `ids` index by index: a session that failed to load still gets its entry,
    // and loadSessions relies on that to find a read by number.
    std::vector<SessionRead> reads;
    reads.reserve(ids.size());
    // One file after another: a large one is checked on every core already, and checking
    // several at once would hold the pages of each while it reads.
    for (const UUID& id : ids) {
        SessionRead& read = reads.emplace_back(readSessionFile(id));
        // Without its session, the records and groups are of no use, so they are neither read nor
        // checked.
        if (!read.session)
            continue;
        const auto check = known.find(id);
        const DuplicateArtifactCheck* knownCheck = check == known.end() ? nullptr : &check->second;
        readRecordsArtifact(read, id, knownCheck);
        readGroupsArtifact(read, id, knownCheck);
    }
    return reads;
}

// Reads a whole array into memory. A missing file is an empty array, not a failure; a file that
// cannot be read or decoded sets `failed` and leaves the values empty.
template <typename T>
FileBackedDuplicateIndexStore::ArtifactRead<T>
FileBackedDuplicateIndexStore::readArtifactArray(const std::string& path) {
    ArtifactRead<T> read;
    if (!pathExists(path))
        return read;
    try {
        if constexpr (std::is_same_v<T, DuplicateFileRecord>) {
            read.values = readDuplicateFileRecordsFile(path);
        } else {
            read.values = decodeObjectArray<T>(readWholeFile(path), storeDecoding);
        }
    } catch (const std::exception&) {
        read.failed = true;
    }
    return read;
}

// Turns a failed read into an empty list, with a diagnostic, and sets the file aside. The damage
// stays limited to this one artifact: the session and its other artifact are still loaded.
template <typename T>
std::vector<T>
FileBackedDuplicateIndexStore::acceptArtifactRead(ArtifactRead<T> read, const std::string& path,
                                                  const UUID& id, std::string_view failureMessage) {
    if (!read.failed)
        return std::move(read.values);
    recordDiagnostic(DuplicateIndexDiagnosticLevel::warn, std::string(failureMessage),
                     {{"sessionID", id.uuidString()}});
    setAside(path);
    return {};
}

// Checks that the file can be decoded without keeping its groups: the values stay empty even on
// success, and the caller uses only the stamp and the failure flag.
FileBackedDuplicateIndexStore::ArtifactRead<DuplicateGroupSummary>
FileBackedDuplicateIndexStore::checkGroupsArtifact(
    const std::string& path, const std::optional<DuplicateArtifactStamp>& known) {
    ArtifactRead<DuplicateGroupSummary> read;
    // Stamped before the read: a file changed while it is read no longer shows the stamp kept.
    read.stamp = DuplicateArtifactStamp::ofFile(path);
    // The file still carries the stamp of a check that passed, so it is not opened again. `known`
    // is tested by itself because two absent stamps compare equal and would pass an unchecked
    // file.
    if (known && read.stamp == known)
        return read;
    try {
        checkDuplicateGroupSummariesFile(path);
    } catch (const std::exception&) {
        read.failed = true;
    }
    return read;
}

// Finds the counts in one of three ways: from the records themselves when they must be held in
// memory, from the earlier check when the stamp is unchanged, or by a pass over the file. In the
// last two cases no records are returned.
FileBackedDuplicateIndexStore::ArtifactRead<DuplicateFileRecord>
FileBackedDuplicateIndexStore::checkRecordsArtifact(const std::string& path,
                                                    const DuplicateArtifactCheck* known,
                                                    DuplicateFileRecordsCount& count) const {
    if (isReadOnly_ || !pathExists(path)) {
        ArtifactRead<DuplicateFileRecord> read = readArtifactArray<DuplicateFileRecord>(path);
        count = {read.values.size(), physicalHints(read.values)};
        return read;
    }
    ArtifactRead<DuplicateFileRecord> read;
    read.stamp = DuplicateArtifactStamp::ofFile(path);
    // Nothing of the file is read on this path, so the earlier check's counts are the only source
    // of the two numbers.
    if (known && known->records && read.stamp == known->records) {
        count = {known->recordCount, known->physicalHints};
        return read;
    }
    try {
        count = countDuplicateFileRecordsFile(path);
    } catch (const std::exception&) {
        read.failed = true;
    }
    return read;
}

std::vector<UUID> FileBackedDuplicateIndexStore::loadSessions(const std::vector<UUID>& order,
                                                              const ArtifactChecks& known,
                                                              bool& needsRewrite) {
    // Every listed session is read at once; the outcomes are reported in the manifest's order as
    // if read one after another. A session listed again is read again only when its first
    // listing did not load, as it would have been then.
    std::vector<UUID> firstListings;
    // For the order A, B, A the map holds A at 0 and B at 1, and firstListings is A, B.
    // try_emplace leaves the entry alone on the second A, which is therefore not listed again.
    std::unordered_map<UUID, std::size_t> readIndexByID;
    for (const UUID& id : order) {
        if (readIndexByID.try_emplace(id, firstListings.size()).second)
            firstListings.push_back(id);
    }
    std::vector<SessionRead> reads = readSessions(firstListings, known);
    // Marks the reads that have been moved out. A moved-from read must not be accepted a second
    // time, so a repeated id whose first listing failed is read from disk again.
    std::vector<bool> taken(reads.size(), false);
    std::vector<UUID> vanished;
    for (const UUID& id : order) {
        // A repeated id whose first listing loaded keeps that place in the order. Going on would
        // put it into orderedSessionIDs_ twice.
        if (sessionsByID_.contains(id))
            continue;
        const std::size_t index = readIndexByID.at(id);
        SessionRead read =
            taken[index] ? std::move(readSessions({id}, known).front()) : std::move(reads[index]);
        taken[index] = true;
        acceptSessionRead(std::move(read), id, needsRewrite, vanished);
    }
    return vanished;
}

// Moves one read into the store's state, or reports why it cannot be used. Diagnostics and moved
// files come from here and not from the reading, so they follow the manifest's order.
void FileBackedDuplicateIndexStore::acceptSessionRead(SessionRead read, const UUID& id,
                                                      bool& needsRewrite,
                                                      std::vector<UUID>& vanished) {
    if (!read.session) {
        if (read.sessionFailed) {
            recordDiagnostic(DuplicateIndexDiagnosticLevel::warn, "session artifact decode failed",
                             {{"sessionID", id.uuidString()}});
            setAside(sessionPath(id));
        } else {
            recordDiagnostic(DuplicateIndexDiagnosticLevel::debug, "session artifact missing",
                             {{"sessionID", id.uuidString()}});
        }
        // The manifest names a session that is not loaded, so it must be written again without it.
        needsRewrite = true;
        // Only a session file that was absent makes the id vanish, which lets applyRetentionAtLoad
        // delete its records and groups. After a decode failure those two files are left in place.
        if (!read.existed)
            vanished.push_back(id);
        return;
    }
    const bool recordsFailed = read.records.failed;
    // The records are held in memory when no file can supply them later: it is absent, belongs to
    // another process or has just failed. In the last case an empty list is held, so the bad file
    // is not tried again.
    const bool recordsHeld = !read.recordsInFile || recordsFailed;
    if (recordsFailed)
        read.count = {};
    // Built before the reads are moved from below. A failed artifact is stored without a stamp, so
    // the next load cannot match it against an earlier check and looks at the file in full.
    artifactChecks_.insert_or_assign(
        id, DuplicateArtifactCheck{id, recordsFailed ? std::nullopt : read.records.stamp,
                                   read.count.records, read.count.physicalHints,
                                   read.groups.failed ? std::nullopt : read.groups.stamp});
    std::vector<DuplicateFileRecord> held = acceptArtifactRead(
        std::move(read.records), recordsPath(id), id, "records artifact decode failed");
    const bool groupsHeld = !read.groupsInFile || read.groups.failed;
    std::vector<DuplicateGroupSummary> heldGroups = acceptArtifactRead(
        std::move(read.groups), groupsPath(id), id, "groups artifact decode failed");
    // An empty optional means that the contents are on disk, and heldOrRead fetches them on
    // request. An optional holding an empty list means that there is nothing to fetch.
    StoredSession stored{
        std::move(*read.session), recordsHeld ? std::optional(std::move(held)) : std::nullopt,
        groupsHeld ? std::optional(std::move(heldGroups)) : std::nullopt, read.count.physicalHints};
    logger_.debug("session artifacts loaded",
                  {{"sessionID", id.uuidString()},
                   {"records", decimal(read.count.records)},
                   {"physicalHints", decimal(read.count.physicalHints)}});
    sessionsByID_.emplace(id, std::move(stored));
    orderedSessionIDs_.push_back(id);
}

// The manifest is written before any file is deleted. If the process ends in between, some files
// are left that no manifest lists; the other way round, the manifest would list sessions whose
// files are gone.
void FileBackedDuplicateIndexStore::applyRetentionAtLoad(bool needsRewrite,
                                                         const std::vector<UUID>& vanished) {
    const Retention retention = retentionOf(orderedSessionIDs_);
    if (needsRewrite || !retention.pruned.empty())
        writeManifest(retention.kept);
    for (const UUID& id : retention.pruned) {
        sessionsByID_.erase(id);
        artifactChecks_.erase(id);
        deleteSessionFiles(id);
    }
    orderedSessionIDs_ = retention.kept;
    // These sessions have lost their session file, so the records and groups left behind belong to
    // nothing the store can list.
    for (const UUID& id : vanished) {
        removeFile(recordsPath(id));
        removeFile(groupsPath(id));
    }
    logPruned(retention);
}

// The stored checks only save work. If they are missing or damaged, the empty list makes the load
// check each artifact in full. A read-only store skips them, since it reads the artifacts whole
// anyway.
std::vector<DuplicateArtifactCheck> FileBackedDuplicateIndexStore::readArtifactChecks() {
    if (isReadOnly_ || !pathExists(artifactChecksPath_))
        return {};
    try {
        return decodeDuplicateArtifactChecks(readWholeFile(artifactChecksPath_));
    } catch (const std::exception& error) {
        logger_.warn("artifact checks decode failed; artifacts checked in full",
                     {{"error", failureDescription(error)}});
        setAside(artifactChecksPath_);
        return {};
    }
}

// Puts the checks in the order of the sessions and leaves out ids without one. The fixed order
// lets keepArtifactChecksCurrent compare two lists directly.
std::vector<DuplicateArtifactCheck>
FileBackedDuplicateIndexStore::artifactChecksOf(const std::vector<UUID>& order,
                                                const ArtifactChecks& checks) {
    std::vector<DuplicateArtifactCheck> ordered;
    for (const UUID& id : order) {
        if (const auto found = checks.find(id); found != checks.end())
            ordered.push_back(found->second);
    }
    return ordered;
}

// Skips a checks file that is unreadable and still in place instead of throwing as prepareToWrite
// does: a save can do without it, at the cost of a slower next load.
void FileBackedDuplicateIndexStore::writeArtifactChecks(
    const std::vector<DuplicateArtifactCheck>& checks) {
    if (!isKeptUnreadable(artifactChecksPath_))
        writeFile(artifactChecksPath_, encodeDuplicateArtifactChecks(checks));
}

// Writes only when the load has changed something, so an ordinary start leaves the file untouched.
// A failure here is logged and goes no further, as the sessions are already loaded.
void FileBackedDuplicateIndexStore::keepArtifactChecksCurrent(
    const std::vector<DuplicateArtifactCheck>& stored) {
    const std::vector<DuplicateArtifactCheck> current =
        artifactChecksOf(orderedSessionIDs_, artifactChecks_);
    if (current == stored)
        return;
    try {
        writeArtifactChecks(current);
    } catch (const std::exception& error) {
        logger_.warn("artifact checks could not be written",
                     {{"error", failureDescription(error)}});
    }
}

// Runs once per successful load with the mutex held. The folders come before the lock, whose file
// lies in the root; the lock comes before any clean-up, because it decides whether this process
// may change the folder.
void FileBackedDuplicateIndexStore::load() {
    logger_.debug("load started", {{"rootExists", pathExists(rootDirectory_) ? "true" : "false"}});
    try {
        ensureDirectories();
    } catch (const std::exception&) {
        // Kept as well as thrown: a later save must fail with this reason, while the reading
        // methods go on to answer with nothing.
        loadFailure_ = std::current_exception();
        throw;
    }
    takeLock();
    if (!isReadOnly_ && !isKeptUnreadable(manifestPath_))
        removeTemporaryFiles();
    // Without a manifest there are no sessions to load, but the hash cache, the ignore rules and
    // the review states do not depend on it and are loaded all the same.
    if (!pathExists(manifestPath_)) {
        loadHashCache();
        loadIgnoreRules();
        loadReviewStates();
        logger_.debug("load completed without manifest",
                      {{"sessions", "0"}, {"hashRecords", decimal(hashCache_.size())}});
        return;
    }
    bool needsRewrite = false;
    const std::vector<UUID> listed = readManifestOrder(needsRewrite);
    const std::vector<DuplicateArtifactCheck> storedChecks = readArtifactChecks();
    // The hash cache, which a scan's first lookup waits for, is read beside the sessions'
    // artifacts; what its reading found is reported after them, as if read second.
    std::future<HashCacheRead> hashCacheRead =
        std::async(std::launch::async, [this] { return readHashCache(); });
    std::vector<UUID> vanished;
    try {
        ArtifactChecks known;
        for (const DuplicateArtifactCheck& check : storedChecks)
            known.insert_or_assign(check.sessionID, check);
        vanished = loadSessions(listed, known, needsRewrite);
    } catch (...) {
        // The other thread is still using this object, so its reading must end before the cache is
        // cleared. Cleared earlier, the cache could be filled again by a load that has already
        // failed.
        hashCacheRead.wait();
        hashCache_.clear();
        throw;
    }
    // get() also throws here whatever the reading threw on its own thread.
    reportHashCacheRead(hashCacheRead.get());
    loadIgnoreRules();
    loadReviewStates();

    // A reader beside the writing process leaves the folder as it is, and so does a store whose
    // unreadable manifest is still in place.
    if (!isReadOnly_ && !isKeptUnreadable(manifestPath_)) {
        // Retention comes first: the checks are written for the ids in orderedSessionIDs_, which
        // has to be down to the kept sessions by then.
        applyRetentionAtLoad(needsRewrite, vanished);
        keepArtifactChecksCurrent(storedChecks);
    }

    std::size_t hintRecords = 0;
    for (const auto& [id, stored] : sessionsByID_)
        hintRecords += stored.physicalHints;
    logger_.info("load completed", {{"sessions", decimal(orderedSessionIDs_.size())},
                                    {"hashRecords", decimal(hashCache_.size())},
                                    {"ignoreRules", decimal(ignoreRules_.size())},
                                    {"reviewStateCountBucket",
                                     std::string(duplicateIndexCountBucket(
                                         static_cast<std::int64_t>(reviewStatesByKey_.size())))},
                                    {"physicalHintRecords", decimal(hintRecords)}});
}

// The caller keeps its vectors: both are copied into the by-value parameters of saveSessionTaking,
// which a caller that is done with them can move into instead.
void FileBackedDuplicateIndexStore::saveSession(const DuplicateScanSession& session,
                                                const std::vector<DuplicateFileRecord>& records,
                                                const std::vector<DuplicateGroupSummary>& groups,
                                                std::stop_token stop) {
    saveSessionTaking(session, records, groups, std::move(stop));
}

namespace {

/// The records of a vector, handed out by copy.
class HeldRecords final : public DuplicateFileRecordSource {
public:
    explicit HeldRecords(const std::vector<DuplicateFileRecord>& records) : records_(records) {}
    std::size_t size() const override { return records_.size(); }
    // The qualified name reaches the free function; the bare one would find this member, which
    // takes no argument.
    std::size_t physicalHints() const override { return duplicateindex::physicalHints(records_); }
    DuplicateFileRecord at(std::size_t index) const override { return records_[index]; }
    void appendStoredJson(std::string& out, std::size_t index) const override {
        duplicateindex::appendStoredJson(out, DuplicateFileRecordFields::of(records_[index]));
    }

private:
    const std::vector<DuplicateFileRecord>& records_;
};

} // namespace

void FileBackedDuplicateIndexStore::saveSessionTaking(const DuplicateScanSession& session,
                                                      std::vector<DuplicateFileRecord> records,
                                                      std::vector<DuplicateGroupSummary> groups,
                                                      std::stop_token stop) {
    // The temporary source refers to the parameter `records`, and both live until the call
    // returns.
    saveSessionStreaming(session, HeldRecords(records), std::move(groups), std::move(stop));
}

// Holds the mutex while the files are encoded and written, so other calls to the store wait for
// the whole save. beginSessionSave is the way to write the large files outside the lock.
void FileBackedDuplicateIndexStore::saveSessionStreaming(const DuplicateScanSession& session,
                                                         const DuplicateFileRecordSource& records,
                                                         std::vector<DuplicateGroupSummary> groups,
                                                         std::stop_token stop) {
    const std::lock_guard lock(mutex_);
    saveSessionFiles(
        session, records.size(), records.physicalHints(), groups.size(),
        [&] { writeArrayFile(recordsPath(session.id), records.size(), storedJsonOf(records)); },
        [&] {
            const HeldGroups held(groups);
            writeArrayFile(groupsPath(session.id), groups.size(), storedJsonOf(held));
        },
        stop);
}

// The part shared by the one-call saves and SessionSave::commit, which differ in how the two large
// files get into place. The caller must hold the mutex, and the counts must match what the
// callbacks write, as they are stored with the checks and believed by the next load.
void FileBackedDuplicateIndexStore::saveSessionFiles(const DuplicateScanSession& session,
                                                     std::size_t recordCount, std::size_t hintCount,
                                                     std::size_t groupCount,
                                                     const std::function<void()>& writeRecords,
                                                     const std::function<void()>& writeGroups,
                                                     const std::stop_token& stop) {
    const std::string id = session.id.uuidString();
    const std::string hints = decimal(hintCount);
    logger_.debug("save session started", {{"sessionID", id},
                                           {"records", decimal(recordCount)},
                                           {"groups", decimal(groupCount)},
                                           {"physicalHints", hints}});
    // This is the one place here that looks at the stop token. Past it the save runs to its end or
    // to an error.
    throwIfCancelled(stop);
    prepareToWrite(manifestPath_);

    // Works on a copy, so a write that throws leaves the order in memory as it was. Saving an
    // existing session moves it to the newest end: A, B, C becomes B, C, A when A is saved again,
    // and with a limit of 2 it is B that is pruned.
    std::vector<UUID> order = orderedSessionIDs_;
    std::erase(order, session.id);
    order.push_back(session.id);
    const Retention retention = retentionOf(order);

    // The records first: a two-step save whose records could not be written fails here, before
    // any other file of the session is written.
    writeRecords();
    writeFile(sessionPath(session.id), encodeJson(session, storeEncoding));
    writeGroups();
    ArtifactChecks checks = artifactChecks_;
    // The stamps are taken once both files are in place, so that the next load finds them
    // unchanged and can skip checking what was just written.
    checks.insert_or_assign(
        session.id,
        DuplicateArtifactCheck{session.id, DuplicateArtifactStamp::ofFile(recordsPath(session.id)),
                               recordCount, hintCount,
                               DuplicateArtifactStamp::ofFile(groupsPath(session.id))});
    writeArtifactChecks(artifactChecksOf(retention.kept, checks));
    // Written after the files it lists, so a new session is not listed before its files exist. It
    // also stops naming the pruned sessions before their files are deleted below.
    writeManifest(retention.kept);

    // From here on the files are written and the memory follows. The records and groups are not
    // held: the empty optionals send later requests to the files.
    sessionsByID_.insert_or_assign(session.id,
                                   StoredSession{session, std::nullopt, std::nullopt, hintCount});
    artifactChecks_ = std::move(checks);
    for (const UUID& prunedID : retention.pruned) {
        sessionsByID_.erase(prunedID);
        artifactChecks_.erase(prunedID);
    }
    orderedSessionIDs_ = retention.kept;
    // Comes last, so an error from a deletion finds the manifest and the state in memory already
    // agreeing that these sessions are gone.
    for (const UUID& prunedID : retention.pruned)
        deleteSessionFiles(prunedID);
    logPruned(retention);
    logger_.info("save session completed", {{"sessionID", id},
                                            {"keptSessions", decimal(retention.kept.size())},
                                            {"records", decimal(recordCount)},
                                            {"groups", decimal(groupCount)},
                                            {"physicalHints", hints}});
}

/// The records and the groups go to their temporary files on the callers' threads, outside the
/// store's lock: a scan writes its records while the hash cache is being written, and its groups
/// while the records are.
class FileBackedDuplicateIndexStore::SessionSave final : public DuplicateSessionSave {
public:
    // Prepares the store under its lock, which loads it if need be, and then lets the lock go. A
    // failure is kept instead of thrown: both writes then do nothing but pass it on, and commit
    // reports it.
    SessionSave(FileBackedDuplicateIndexStore& store, const UUID& sessionID)
        : store_(store), sessionID_(sessionID) {
        const std::lock_guard lock(store_.mutex_);
        try {
            store_.prepareToWrite(store_.manifestPath_);
        } catch (...) {
            setUpFailure_ = std::current_exception();
        }
    }

    // Touches fields that writeGroups does not, so the two may run on different threads at once. A
    // failure, a cancellation included, does not leave this method: it is kept for commit.
    void writeRecords(const DuplicateFileRecordSource& records, std::stop_token stop) override {
        // The counts are taken now because the source need not exist any more when commit runs.
        recordCount_ = records.size();
        hintCount_ = records.physicalHints();
        writeBeside(records_, store_.recordsPath(sessionID_), recordCount_, storedJsonOf(records),
                    stop);
    }

    void writeGroups(const DuplicateGroupSummarySource& groups, std::stop_token stop) override {
        groupCount_ = groups.size();
        writeBeside(groups_, store_.groupsPath(sessionID_), groupCount_, storedJsonOf(groups),
                    stop);
    }

    // Both writes must have returned before this is called, as their results are read here without
    // further synchronisation. The session must carry the id the save began with: the temporary
    // files were made for that id, while saveSessionFiles names and stamps the files by the
    // session's own.
    void commit(const DuplicateScanSession& session, std::stop_token stop) override {
        const std::lock_guard lock(store_.mutex_);
        store_.saveSessionFiles(
            session, recordCount_, hintCount_, groupCount_,
            [this] {
                // Neither file goes in place unless both were written.
                throwUnlessWritten(records_, "records");
                // Tested before the records are committed: finding out later would leave new
                // records in place beside the old groups.
                throwUnlessWritten(groups_, "groups");
                records_.file->commit();
            },
            [this] { groups_.file->commit(); }, stop);
    }

private:
    /// A file written beside its place, or why it could not be.
    struct Written {
        // Empty until the file has been written to its end, so a file that is there is complete.
        std::optional<TmpSiblingFile> file;
        std::exception_ptr failure;
    };

    template <typename AppendAt>
    void writeBeside(Written& written, const std::string& path, std::size_t count,
                     const AppendAt& appendAt, const std::stop_token& stop) const {
        // The store could not be prepared, so there may be no folder to write to or no right to do
        // so. Nothing is written and the reason is passed on.
        if (setUpFailure_) {
            written.failure = setUpFailure_;
            return;
        }
        try {
            TmpSiblingFile file(path, 0600);
            writeJsonArray([&file](std::string_view piece) { file.write(piece); }, count, appendAt,
                           stop);
            // Done here, outside the store's lock, so that commit does not keep other callers
            // waiting for it. The file counts as written only if this succeeds too.
            file.synchronise();
            written.file.emplace(std::move(file));
        } catch (...) {
            written.failure = std::current_exception();
        }
    }

    static void throwUnlessWritten(const Written& written, const std::string& what) {
        // The original error goes first. With neither an error nor a file, the matching write
        // method was not called at all, which is a mistake in the caller and so a logic_error.
        if (written.failure)
            std::rethrow_exception(written.failure);
        if (!written.file)
            throw std::logic_error("a session save commits the " + what + " it wrote");
    }

    // The save refers to the store and locks its mutex, so it must not outlive it.
    FileBackedDuplicateIndexStore& store_;
    const UUID sessionID_;
    std::exception_ptr setUpFailure_;
    std::size_t recordCount_ = 0;
    std::size_t hintCount_ = 0;
    Written records_;
    std::size_t groupCount_ = 0;
    Written groups_;
};

// Does not throw when the store is read-only or failed to load; that shows at commit. No lock is
// held between the steps, so other calls go on in the meantime.
std::unique_ptr<DuplicateSessionSave>
FileBackedDuplicateIndexStore::beginSessionSave(const UUID& sessionID) {
    return std::make_unique<SessionSave>(*this, sessionID);
}

// Returns copies, oldest first. A failed load gives an empty list and a diagnostic, so a caller
// that must tell failure from an empty index has to look at the diagnostics.
std::vector<DuplicateScanSession> FileBackedDuplicateIndexStore::sessions() {
    const std::lock_guard lock(mutex_);
    try {
        loadFromDiskIfNeeded();
    } catch (const std::exception& error) {
        recordDiagnostic(DuplicateIndexDiagnosticLevel::warn,
                         "duplicate index sessions unavailable",
                         {{"error", failureDescription(error)}});
        return {};
    }
    std::vector<DuplicateScanSession> result;
    for (const UUID& id : orderedSessionIDs_) {
        if (const auto found = sessionsByID_.find(id); found != sessionsByID_.end())
            result.push_back(found->second.session);
    }
    return result;
}

// An unknown id and a failed load both give an empty list, but only the failure leaves a
// diagnostic. The mutex is held while the file is read, so a large session keeps other callers
// waiting.
std::vector<DuplicateFileRecord> FileBackedDuplicateIndexStore::records(const UUID& sessionID) {
    const std::lock_guard lock(mutex_);
    try {
        loadFromDiskIfNeeded();
    } catch (const std::exception&) {
        recordDiagnostic(DuplicateIndexDiagnosticLevel::warn, "duplicate index records unavailable",
                         {{"sessionID", sessionID.uuidString()}});
        return {};
    }
    const auto found = sessionsByID_.find(sessionID);
    return found == sessionsByID_.end() ? std::vector<DuplicateFileRecord>{}
                                        : recordsOf(found->second, sessionID);
}

// Answers from memory when the values are held, and otherwise reads the file. A successful read is
// not kept, so asking twice reads the file twice and no large list stays in memory.
template <typename T, typename Read>
std::vector<T> FileBackedDuplicateIndexStore::heldOrRead(std::optional<std::vector<T>>& held,
                                                         const std::string& path, const UUID& id,
                                                         std::string_view failureMessage,
                                                         const Read& read) {
    if (held)
        return *held;
    try {
        return read(path);
    } catch (const std::exception&) {
        // Gone or damaged since the load checked it: answered as a load would have.
        held.emplace();
        // The empty list has just been stored in `held`, so later calls answer from it, and the
        // failure is reported and the file set aside once.
        recordDiagnostic(DuplicateIndexDiagnosticLevel::warn, std::string(failureMessage),
                         {{"sessionID", id.uuidString()}});
        if (pathExists(path))
            setAside(path);
        return {};
    }
}

std::vector<DuplicateFileRecord> FileBackedDuplicateIndexStore::recordsOf(StoredSession& stored,
                                                                          const UUID& id) {
    std::vector<DuplicateFileRecord> records =
        heldOrRead(stored.records, recordsPath(id), id, "records artifact decode failed",
                   readDuplicateFileRecordsFile);
    // An empty held list means that there are no records to serve, perhaps because the read just
    // failed, so the number of hints counted earlier no longer applies.
    if (stored.records && stored.records->empty())
        stored.physicalHints = 0;
    return records;
}

std::vector<DuplicateGroupSummary> FileBackedDuplicateIndexStore::groups(const UUID& sessionID) {
    const std::lock_guard lock(mutex_);
    try {
        loadFromDiskIfNeeded();
    } catch (const std::exception&) {
        recordDiagnostic(DuplicateIndexDiagnosticLevel::warn, "duplicate index groups unavailable",
                         {{"sessionID", sessionID.uuidString()}});
        return {};
    }
    const auto found = sessionsByID_.find(sessionID);
    return found == sessionsByID_.end() ? std::vector<DuplicateGroupSummary>{}
                                        : groupsOf(found->second, sessionID);
}

// Unlike the check at load, which keeps no groups, this decodes the whole file into memory. A
// decoding error is dealt with in heldOrRead and reaches the caller as an empty list.
std::vector<DuplicateGroupSummary> FileBackedDuplicateIndexStore::groupsOf(StoredSession& stored,
                                                                           const UUID& id) {
    return heldOrRead(stored.groups, groupsPath(id), id, "groups artifact decode failed",
                      [](const std::string& path) {
                          return decodeObjectArray<DuplicateGroupSummary>(readWholeFile(path),
                                                                          storeDecoding);
                      });
}

} // namespace kelvane::duplicateindex

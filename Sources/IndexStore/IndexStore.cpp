/*
 * Saves scan sessions on disk and answers reads from memory. A session has a record file and may
 * have a node file, and a manifest gives the order, oldest save first. Operations that use shared
 * state hold the store through Exclusive and load the disk state on first use. Both ways of saving
 * meet in storeSession, which picks the sessions to drop and changes the maps only after the files
 * are written; removePrunedFiles then deletes what was dropped. Node lists are decoded on demand,
 * and a bounded least-recently-used list decides which stay in memory.
 */
#include "IndexStore/IndexStore.h"

#include "IndexStore/MemoryFootprint.h"
#include "IndexStore/StreamingAggregator.h"
#include "NodeStream/NodeStreamReader.h"
#include "Platform/AppDirectories.h"
#include "Support/AtomicFile.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/DeferredLogLock.h"
#include "Support/FileSystemError.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"
#include "Support/ManifestStoreFiles.h"
#include "Support/Paths.h"
#include "Support/StoreFiles.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace kelvane {

namespace {

constexpr JsonEncoderOptions storeEncoding{.keyOrder = JsonKeyOrder::sorted,
                                           .prettyPrinted = false,
                                           .escapeSlashes = true,
                                           .dateForm = JsonDateForm::iso8601};
constexpr JsonDecoderOptions storeDecoding{.dateForm = JsonDateForm::iso8601};
// A session keeps the milliseconds of its start and end, so that a scan's duration reads the
// same once restored; sessions of earlier versions hold whole seconds, which read as well.
constexpr JsonEncoderOptions sessionEncoding{.keyOrder = JsonKeyOrder::sorted,
                                             .prettyPrinted = false,
                                             .escapeSlashes = true,
                                             .dateForm = JsonDateForm::iso8601WithMilliseconds};
constexpr JsonDecoderOptions sessionDecoding{
    .dateForm = JsonDateForm::iso8601, .fractionalSeconds = Date::FractionalSeconds::accepted};
constexpr mode_t fileMode = 0600;
constexpr mode_t folderMode = 0700;
constexpr std::string_view sessionFileSuffix = ".session.json";
constexpr std::string_view nodeFileSuffix = ".nodes.json";
// Must stay nodeFileSuffix plus ".tmp", the name persistNodes writes under, so that files_
// recognises the leftovers of a broken write.
constexpr std::string_view temporaryNodeFileSuffix = ".nodes.json.tmp";
// The session file names the stamp of the node file it was saved with under this key.
constexpr std::string_view nodeFileStampKey = "nodesFile";

using Clock = std::chrono::steady_clock;

std::string secondsSince(Clock::time_point start) {
    return formatDuration(std::chrono::duration<double>(Clock::now() - start).count());
}

} // namespace

/// Holds the store for one operation and hands the operation's log lines to the sink once the
/// store is released.
class FileBackedIndexStore::Exclusive : public DeferredLogLock {
public:
    // Operations create this as a local before touching the maps. The private helpers below take
    // no lock themselves and count on the caller holding the store.
    explicit Exclusive(FileBackedIndexStore& store)
        : DeferredLogLock(store.mutex_, store.pendingLines_, store.logSink_) {}
};

// Limits below 1 are raised to 1, so the session just saved and the node list just touched both
// survive their own pruning. Members initialise in declaration order, so rootDirectory_ has to be
// declared before the paths built from it. The callback given to files_ captures this, so it must
// not outlive this object or serve a copy of it; its lines go to pendingLines_, which needs the
// store held.
FileBackedIndexStore::FileBackedIndexStore(std::optional<std::string> rootDirectory,
                                           std::int64_t maxPersistedSessions,
                                           std::int64_t maxPersistedSessionsPerRoot,
                                           std::int64_t maxLoadedNodeSessions,
                                           std::optional<HomeDirectory> home, LogSink logSink)
    : rootDirectory_(rootDirectory ? std::move(*rootDirectory) : defaultRootDirectory()),
      sessionsDirectory_(joinedPath(rootDirectory_, "sessions")),
      nodesDirectory_(joinedPath(rootDirectory_, "nodes")),
      manifestPath_(joinedPath(rootDirectory_, "manifest.json")),
      maxPersistedSessions_(std::max<std::int64_t>(maxPersistedSessions, 1)),
      maxPersistedSessionsPerRoot_(std::max<std::int64_t>(maxPersistedSessionsPerRoot, 1)),
      maxLoadedNodeSessions_(std::max<std::int64_t>(maxLoadedNodeSessions, 1)),
      home_(std::move(home)), logSink_(std::move(logSink)),
      files_({.rootDirectory = rootDirectory_,
              .manifestPath = manifestPath_,
              .recordsDirectory = sessionsDirectory_,
              .recordSuffix = std::string(sessionFileSuffix),
              .companionDirectory = nodesDirectory_,
              .companionSuffix = std::string(nodeFileSuffix),
              .leftoverSuffixes = {std::string(temporaryNodeFileSuffix)},
              .fileMode = fileMode,
              .folderMode = folderMode},
             [this](std::string line) { log(std::move(line)); }) {}

std::string FileBackedIndexStore::defaultRootDirectory() {
    return joinedPath(AppDirectories(HomeDirectory::current()).applicationSupportFolder(),
                      "IndexStore");
}

std::string FileBackedIndexStore::sessionFilePath(const UUID& sessionID) const {
    return joinedPath(sessionsDirectory_, sessionID.uuidString() + std::string(sessionFileSuffix));
}

// Has to name the same file as files_ does from nodesDirectory_ and nodeFileSuffix, because nodes
// are written to this path while files_ takes the stamp and sweeps.
std::string FileBackedIndexStore::nodeFilePath(const UUID& sessionID) const {
    return joinedPath(nodesDirectory_, sessionID.uuidString() + std::string(nodeFileSuffix));
}

AggregateResult FileBackedIndexStore::aggregatesFromNodes(const std::vector<FileNode>& nodes,
                                                          std::string homePath) {
    return aggregateNodes(nodes, std::move(homePath));
}

AggregateResult FileBackedIndexStore::aggregatesFromNodesFile(const std::string& path,
                                                              std::string homePath) {
    return aggregateNodesFile(path, std::move(homePath));
}

// MARK: saving

void FileBackedIndexStore::save(ScanSession session, NodeList nodes, std::stop_token stop) {
    if (!nodes)
        nodes = emptyNodeList();
    const Exclusive exclusive(*this);
    const auto start = Clock::now();
    logWithFootprint(fmt::format("save START nodes={}", nodes->size()));
    throwIfCancelled(stop);
    ensureLoaded();
    log("ensureLoaded DONE");
    files_.ensureDirectories();
    log("ensureDirectories DONE");

    replaceAggregates(session, aggregatesFromNodes(*nodes, homePath()));
    logWithFootprint("aggregates DONE");

    throwIfCancelled(stop);
    const UUID id = session.id;
    // Handed to storeSession, which passes them on to files_. They capture locals by reference and
    // must not be kept past this call. undo can simply delete the new node file, because the nodes
    // came from memory and no file of the caller's was used up.
    const NodeFileSteps steps{
        .install =
            [&] {
                const auto stepStart = Clock::now();
                persistNodes(id, *nodes, stop);
                logWithFootprint("persistNodes DONE duration=" + secondsSince(stepStart));
            },
        .undo = [&] { removeFile(nodeFilePath(id)); },
    };
    const std::vector<UUID> pruned = storeSession(session, steps);

    // Reached only when storeSession did not throw. The map and the set are filled before
    // touchLoadedNodes, whose eviction erases from both along with the LRU list.
    nodesBySessionID_.insert_or_assign(id, nodes);
    loadedNodeSessionIDs_.insert(id);
    touchLoadedNodes(id);
    logWithFootprint("inMemoryUpdate DONE");

    const auto stepStart = Clock::now();
    removePrunedFiles(pruned);
    log("prune DONE duration=" + secondsSince(stepStart));
    log("save COMPLETE total=" + secondsSince(start));
}

// Works on a copy of the order and gives files_ the steps that write the node file, the record and
// the manifest. The members change only after files_.save returns, so an exception from it leaves
// them as they were. Returns the dropped sessions, whose files the caller removes afterwards.
std::vector<UUID> FileBackedIndexStore::storeSession(const ScanSession& session,
                                                     const NodeFileSteps& steps) {
    const UUID id = session.id;
    std::vector<UUID> order = orderedSessionIDs_;
    // Saving an identifier again moves it to the end: with A, B, C listed, saving A gives B, C, A.
    // That also makes it the newest for pruning.
    std::erase(order, id);
    order.push_back(id);
    const std::vector<UUID> pruned = sessionIDsToPrune(order, session);
    std::erase_if(order, [&](const UUID& candidate) {
        return std::find(pruned.begin(), pruned.end(), candidate) != pruned.end();
    });
    const std::optional<FileStamp> stamp =
        files_.save(id, {.writeCompanion = steps.install,
                         .removeNewCompanion = steps.undo,
                         .writeRecord =
                             [&](const std::optional<FileStamp>& nodeFileStamp) {
                                 const auto stepStart = Clock::now();
                                 persistSession(session, nodeFileStamp);
                                 log("persistSession DONE duration=" + secondsSince(stepStart));
                             },
                         .writeManifest =
                             [&] {
                                 const auto stepStart = Clock::now();
                                 persistManifest(order);
                                 log("persistManifest DONE duration=" + secondsSince(stepStart));
                             }});
    orderedSessionIDs_ = std::move(order);
    sessionsByID_.insert_or_assign(id, session);
    nodeFileStamps_.insert_or_assign(id, stamp);
    for (const UUID& prunedID : pruned)
        forgetSession(prunedID);
    return pruned;
}

void FileBackedIndexStore::saveFromFile(ScanSession session, const std::string& nodesFilePath,
                                        std::stop_token stop) {
    saveFromFile(std::move(session), nodesFilePath, stop, Aggregates::computed);
}

void FileBackedIndexStore::saveFromFilePrecomputed(ScanSession session,
                                                   const std::string& nodesFilePath,
                                                   std::stop_token stop) {
    saveFromFile(std::move(session), nodesFilePath, stop, Aggregates::precomputed);
}

void FileBackedIndexStore::saveFromFile(ScanSession session, const std::string& nodesFilePath,
                                        const std::stop_token& stop, Aggregates aggregates) {
    const std::string operation =
        aggregates == Aggregates::computed ? "saveFromFile" : "saveFromFilePrecomputed";
    const Exclusive exclusive(*this);
    const auto start = Clock::now();
    logWithFootprint(operation + " START");
    throwIfCancelled(stop);
    ensureLoaded();
    files_.ensureDirectories();

    if (aggregates == Aggregates::computed) {
        // Read while the file is still at nodesFilePath; the install step moves it away. With
        // Aggregates::precomputed the lists in session are stored as given.
        replaceAggregates(session, aggregatesFromNodesFile(nodesFilePath, homePath()));
        logWithFootprint(operation + " aggregates DONE");
    }
    // The last look at stop. Once the file starts to move, the save either finishes or fails, and
    // cancelling no longer interrupts it.
    throwIfCancelled(stop);
    const UUID id = session.id;
    const NodeFileSteps steps{
        .install =
            [&] {
                moveFileReplacing(nodesFilePath, nodeFilePath(id));
                logWithFootprint(operation + " moveFile DONE");
            },
        .undo =
            [&] {
                // The file was the caller's, so it is moved back rather than deleted as in save.
                // Nothing is moved when the node file is absent.
                if (fileExists(nodeFilePath(id)))
                    moveFileReplacing(nodeFilePath(id), nodesFilePath);
            },
    };
    const std::vector<UUID> pruned = storeSession(session, steps);
    // A list decoded from the file this one replaced would be stale.
    forgetLoadedNodes(id);
    removePrunedFiles(pruned);
    log(operation + " COMPLETE total=" + secondsSince(start));
}

// Failures to load, aggregate or write are logged rather than thrown, so a caller cannot tell from
// the call whether the session changed. A session without a record or a node file is skipped.
void FileBackedIndexStore::refreshAggregates(const UUID& sessionID) {
    const Exclusive exclusive(*this);
    const auto start = Clock::now();
    const std::string sessionText = sessionID.uuidString();
    log("refreshAggregates START session=" + sessionText);
    const auto failed = [&](const std::exception& error) {
        log("refreshAggregates FAILED session=" + sessionText +
            " error=" + failureDescription(error));
    };
    try {
        ensureLoaded();
    } catch (const std::exception& error) {
        failed(error);
        return;
    }
    const auto stored = sessionsByID_.find(sessionID);
    if (stored == sessionsByID_.end()) {
        log("refreshAggregates SKIP no session session=" + sessionText);
        return;
    }
    const std::string nodesPath = nodeFilePath(sessionID);
    if (!fileExists(nodesPath)) {
        log("refreshAggregates SKIP no nodes file session=" + sessionText);
        return;
    }
    try {
        // A copy is refreshed, and the map takes it only after the record file is written, so a
        // failure leaves the old record in memory. The node file does not change here, so its
        // known stamp is written again.
        ScanSession refreshed = stored->second;
        replaceAggregates(refreshed, aggregatesFromNodesFile(nodesPath, homePath()));
        persistSession(refreshed, knownNodeFileStamp(sessionID));
        stored->second = std::move(refreshed);
    } catch (const std::exception& error) {
        failed(error);
        return;
    }
    log("refreshAggregates DONE session=" + sessionText + " duration=" + secondsSince(start));
}

void FileBackedIndexStore::updateSession(const ScanSession& session) {
    const Exclusive exclusive(*this);
    ensureLoaded();
    // An equal record costs no write. Otherwise the file is written before the map changes. The
    // identifier is not added to orderedSessionIDs_, and the manifest is not rewritten.
    const auto stored = sessionsByID_.find(session.id);
    if (stored != sessionsByID_.end() && stored->second == session)
        return;
    persistSession(session, knownNodeFileStamp(session.id));
    sessionsByID_.insert_or_assign(session.id, session);
}

// MARK: reading

std::optional<ScanSession> FileBackedIndexStore::latestSession() {
    const Exclusive exclusive(*this);
    if (!loadedForReading())
        return std::nullopt;
    return latestInOrder(orderedSessionIDs_, sessionsByID_);
}

std::vector<ScanSession> FileBackedIndexStore::allSessions() {
    const Exclusive exclusive(*this);
    if (!loadedForReading())
        return {};
    return sessionsInOrder(orderedSessionIDs_, sessionsByID_);
}

void FileBackedIndexStore::forEachSession(const std::function<void(const ScanSession&)>& visit) {
    const Exclusive exclusive(*this);
    if (!loadedForReading())
        return;
    visitInOrder(orderedSessionIDs_, sessionsByID_, visit);
}

std::optional<std::string> FileBackedIndexStore::nodesFileURL(const UUID& sessionID) {
    const Exclusive exclusive(*this);
    if (!loadedForReading())
        return std::nullopt;
    return nodesFileURLNonisolated(sessionID);
}

std::optional<std::string>
FileBackedIndexStore::nodesFileURLNonisolated(const UUID& sessionID) const {
    // Takes no lock and loads nothing: the answer depends only on the folder path set by the
    // constructor and on the disk. The file may be gone by the time the caller opens it.
    std::string path = nodeFilePath(sessionID);
    if (!fileExists(path))
        return std::nullopt;
    return path;
}

NodeList FileBackedIndexStore::nodes(const UUID& sessionID) {
    const Exclusive exclusive(*this);
    if (!loadedForReading())
        return emptyNodeList();
    if (loadedNodeSessionIDs_.contains(sessionID)) {
        touchLoadedNodes(sessionID);
        const auto found = nodesBySessionID_.find(sessionID);
        return found == nodesBySessionID_.end() ? emptyNodeList() : found->second;
    }
    const std::string path = nodeFilePath(sessionID);
    // A missing file is remembered as an empty list, so the next call need not look at the disk. A
    // later save replaces or forgets that entry.
    NodeList nodes = emptyNodeList();
    if (fileExists(path)) {
        try {
            nodes = makeNodeList(NodeStreamReader::loadNodes(path));
        } catch (const std::exception&) {
            // Nothing is remembered after a decoding failure, so the next call tries the file
            // again.
            return emptyNodeList();
        }
    }
    nodesBySessionID_.insert_or_assign(sessionID, nodes);
    loadedNodeSessionIDs_.insert(sessionID);
    touchLoadedNodes(sessionID);
    return nodes;
}

// MARK: loaded node lists

void FileBackedIndexStore::touchLoadedNodes(const UUID& sessionID) {
    // The front is the oldest, the back the newest. With a limit of 2 and [A, B], touching A gives
    // [B, A]; touching C then gives [B, A, C] and evicts B. Erasing first keeps one entry per
    // session, as a duplicate would count twice toward the limit.
    std::erase(nodesLRU_, sessionID);
    nodesLRU_.push_back(sessionID);
    evictLoadedNodes();
}

void FileBackedIndexStore::evictLoadedNodes() {
    while (static_cast<std::int64_t>(nodesLRU_.size()) > maxLoadedNodeSessions_) {
        // Copied, since the erase below would leave a reference to the front dangling. Only the
        // decoded list goes; nodes can read it from the file again.
        const UUID oldest = nodesLRU_.front();
        nodesLRU_.erase(nodesLRU_.begin());
        nodesBySessionID_.erase(oldest);
        loadedNodeSessionIDs_.erase(oldest);
        log("evicted nodes for session=" + oldest.uuidString());
    }
}

void FileBackedIndexStore::evictNodes(const UUID& sessionID) {
    const Exclusive exclusive(*this);
    if (!loadedNodeSessionIDs_.contains(sessionID))
        return;
    forgetLoadedNodes(sessionID);
    log("evictNodes session=" + sessionID.uuidString());
}

// Removes the session from all three structures together. If the set alone kept it, nodes would
// answer with an empty list without reading the file.
void FileBackedIndexStore::forgetLoadedNodes(const UUID& sessionID) {
    nodesBySessionID_.erase(sessionID);
    loadedNodeSessionIDs_.erase(sessionID);
    std::erase(nodesLRU_, sessionID);
}

// MARK: the first load

void FileBackedIndexStore::ensureLoaded() {
    if (hasLoadedFromDisk_)
        return;
    // Not marked loaded before it succeeds: a store that wrote after a failed load would list
    // only what it saved since, and its sweep would take the files of every earlier session.
    loadFromDisk();
    hasLoadedFromDisk_ = true;
}

// Turns a failed load into an empty answer for readers, while save and updateSession call
// ensureLoaded directly and let the exception out. hasLoadedFromDisk_ stays false after a failure,
// so the next operation loads again.
bool FileBackedIndexStore::loadedForReading() {
    try {
        ensureLoaded();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void FileBackedIndexStore::loadFromDisk() {
    // Filled by file identifier while files_ reads, then moved into the members only for the
    // identifiers in loaded.order. An exception from load therefore leaves the session maps
    // untouched for the next try.
    std::unordered_map<UUID, ScanSession> decoded;
    std::unordered_map<UUID, std::optional<FileStamp>> stamps;
    const ManifestStoreFiles::Loaded loaded = files_.load(
        [](const std::string& text) {
            return decodeJson<StoreManifest>(text, storeDecoding).orderedSessionIDs;
        },
        [&](const UUID& fileID, const std::string& text) {
            StampedRecord<ScanSession> stored =
                decodeStampedRecord<ScanSession>(text, nodeFileStampKey, sessionDecoding);
            const ManifestStoreFiles::RecordFacts facts{stored.record.id, stored.record.finishedAt,
                                                        stored.stamp};
            stamps.insert_or_assign(fileID, stored.stamp);
            decoded.insert_or_assign(fileID, std::move(stored.record));
            return facts;
        });
    for (const UUID& id : loaded.order) {
        // at throws when the order names an identifier that never reached the callback above, so
        // loaded.order must hold only records that were decoded.
        sessionsByID_.insert_or_assign(id, std::move(decoded.at(id)));
        nodeFileStamps_.insert_or_assign(id, stamps.at(id));
    }
    orderedSessionIDs_ = loaded.order;
    spared_ = loaded.spared;

    // The limits may be lower than when the files were saved, so they are applied again here, with
    // no save pending.
    const std::vector<UUID> pruned = sessionIDsToPrune(orderedSessionIDs_, std::nullopt);
    if (!loaded.manifestOutdated && pruned.empty()) {
        files_.sweep(orderedSessionIDs_, spared_);
        return;
    }
    std::vector<UUID> order = orderedSessionIDs_;
    std::erase_if(order, [&](const UUID& id) {
        return std::find(pruned.begin(), pruned.end(), id) != pruned.end();
    });
    try {
        persistManifest(order);
    } catch (const std::exception& error) {
        // Everything stays listed and nothing is deleted; the next save writes the manifest.
        log("could not rewrite the manifest error=" + failureDescription(error));
        return;
    }
    orderedSessionIDs_ = std::move(order);
    for (const UUID& id : pruned)
        forgetSession(id);
    removePrunedFiles(pruned);
}

// MARK: writing

void FileBackedIndexStore::persistSession(const ScanSession& session,
                                          const std::optional<FileStamp>& nodeFileStamp) const {
    files_.writeRecord(
        session.id, encodeStampedRecord(session, nodeFileStamp, nodeFileStampKey, sessionEncoding));
}

void FileBackedIndexStore::persistManifest(const std::vector<UUID>& order) const {
    const StoreManifest manifest{.schemaVersion = 1, .orderedSessionIDs = order};
    files_.writeManifest(encodeJson(manifest, storeEncoding));
}

std::optional<FileStamp> FileBackedIndexStore::knownNodeFileStamp(const UUID& sessionID) const {
    // An entry holding an empty stamp is an answer too and is returned as such. files_ is asked
    // only for a session without an entry, such as one updated before it was ever saved.
    if (const auto known = nodeFileStamps_.find(sessionID); known != nodeFileStamps_.end())
        return known->second;
    return files_.companionStamp(sessionID);
}

void FileBackedIndexStore::persistNodes(const UUID& sessionID, const std::vector<FileNode>& nodes,
                                        const std::stop_token& stop) const {
    throwIfCancelled(stop);
    // Written under "<node file>.tmp" and renamed over the node file only once synchronised;
    // on any failure the temporary file goes and an earlier node file stays.
    TmpSiblingFile file(nodeFilePath(sessionID), fileMode);
    file.write("[");
    JsonWriter encoder(storeEncoding);
    bool wroteAny = false;
    // Encodes one batch at a time into the same writer, so the JSON text held in memory is that of
    // a batch rather than the whole list, and stop is checked between batches.
    for (std::size_t first = 0; first < nodes.size(); first += nodeBatchSize) {
        throwIfCancelled(stop);
        const std::size_t end = std::min(nodes.size(), first + nodeBatchSize);
        encoder.clear();
        encoder.beginArray();
        for (std::size_t index = first; index < end; ++index)
            encoder.write(nodes[index]);
        encoder.endArray();
        const std::string_view array = encoder.text();
        // Strips the batch's own brackets so that the pieces form one array: batches "[a,b]" and
        // "[c]" end up in the file as "[a,b,c]".
        const std::string_view inner = array.substr(1, array.size() - 2);
        if (inner.empty())
            continue;
        if (wroteAny)
            file.write(",");
        file.write(inner);
        wroteAny = true;
    }
    file.write("]");
    throwIfCancelled(stop);
    file.commit();
}

// MARK: retention

void FileBackedIndexStore::forgetSession(const UUID& sessionID) {
    sessionsByID_.erase(sessionID);
    nodeFileStamps_.erase(sessionID);
    forgetLoadedNodes(sessionID);
}

// Runs once a manifest without the pruned sessions is written, so a kill here leaves files
// that the next load sweeps, never a manifest naming deleted files.
void FileBackedIndexStore::removePrunedFiles(const std::vector<UUID>& pruned) {
    for (const UUID& id : pruned)
        files_.removeRecord(id);
    files_.sweep(orderedSessionIDs_, spared_);
    if (pruned.empty())
        return;
    log(fmt::format("retention pruned={} kept={} maxSessions={} maxPerRoot={}", pruned.size(),
                    orderedSessionIDs_.size(), maxPersistedSessions_,
                    maxPersistedSessionsPerRoot_));
}

std::vector<UUID>
FileBackedIndexStore::sessionIDsToPrune(const std::vector<UUID>& order,
                                        const std::optional<ScanSession>& pending) const {
    std::unordered_set<UUID> kept;
    std::unordered_map<std::string, std::int64_t> countPerRoot;
    std::int64_t total = 0;
    // Walks from the newest save to the oldest, keeping a session while both limits have room.
    // With 3 in total and 1 per root, the order A1, B1, A2 keeps A2 and B1 and returns A1, as root
    // A is already full. A session refused by its root's limit does not use up the total.
    for (auto id = order.rbegin(); id != order.rend(); ++id) {
        const ScanSession* record = nullptr;
        // The pending session is judged by its new record, since the map still holds the old one
        // or none. storeSession puts it last, so it is visited first, with both counts at 0, and
        // is kept.
        if (pending && pending->id == *id) {
            record = &*pending;
        } else if (const auto found = sessionsByID_.find(*id); found != sessionsByID_.end()) {
            record = &found->second;
        }
        // An identifier without a record is not kept either, and so lands in the returned list.
        if (record == nullptr || total >= maxPersistedSessions_)
            continue;
        // Standardised so that different spellings of one folder share a count; a root's first use
        // starts it at 0.
        std::int64_t& rootCount = countPerRoot[standardizedFilePath(record->rootPath)];
        if (rootCount >= maxPersistedSessionsPerRoot_)
            continue;
        kept.insert(*id);
        ++rootCount;
        ++total;
    }
    std::vector<UUID> toPrune;
    for (const UUID& id : order) {
        if (!kept.contains(id))
            toPrune.push_back(id);
    }
    return toPrune;
}

// MARK: helpers

std::string FileBackedIndexStore::homePath() const {
    return home_ ? home_->path() : HomeDirectory::current().path();
}

bool FileBackedIndexStore::fileExists(const std::string& path) const {
    return ::access(path.c_str(), F_OK) == 0;
}

// Only queues the line; Exclusive hands the queue to the sink after releasing the store. The queue
// is shared, so the caller must hold the store.
void FileBackedIndexStore::log(std::string message) {
    pendingLines_.push_back("[IndexStore] " + message + "\n");
}

void FileBackedIndexStore::logWithFootprint(std::string_view message) {
    pendingLines_.push_back(withMemoryFootprint("[IndexStore] " + std::string(message)) + "\n");
}

} // namespace kelvane

#include "IndexStore/IndexStore.h"

#include "IndexStore/MemoryFootprint.h"
#include "IndexStore/StreamingAggregator.h"
#include "Platform/AppDirectories.h"
#include "ScannerEngine/NodeStreamReader.h"
#include "Support/AtomicFile.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/DeferredLogLock.h"
#include "Support/FileSystemError.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"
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
constexpr mode_t fileMode = 0600;
constexpr mode_t folderMode = 0700;
constexpr std::string_view sessionFileSuffix = ".session.json";
constexpr std::string_view nodeFileSuffix = ".nodes.json";
constexpr std::string_view temporaryNodeFileSuffix = ".nodes.json.tmp";

using Clock = std::chrono::steady_clock;

std::string secondsSince(Clock::time_point start) {
    return formatDuration(std::chrono::duration<double>(Clock::now() - start).count());
}

std::string joined(const std::string& folder, std::string_view name) {
    return folder + "/" + std::string(name);
}

} // namespace

/// Holds the store for one operation and hands the operation's log lines to the sink once the
/// store is released.
class FileBackedIndexStore::Exclusive : public DeferredLogLock {
public:
    explicit Exclusive(FileBackedIndexStore& store)
        : DeferredLogLock(store.mutex_, store.pendingLines_, store.logSink_) {}
};

FileBackedIndexStore::FileBackedIndexStore(std::optional<std::string> rootDirectory,
                                           std::int64_t maxPersistedSessions,
                                           std::int64_t maxPersistedSessionsPerRoot,
                                           std::int64_t maxLoadedNodeSessions,
                                           std::optional<HomeDirectory> home, LogSink logSink)
    : rootDirectory_(rootDirectory ? std::move(*rootDirectory) : defaultRootDirectory()),
      sessionsDirectory_(joined(rootDirectory_, "sessions")),
      nodesDirectory_(joined(rootDirectory_, "nodes")),
      manifestPath_(joined(rootDirectory_, "manifest.json")),
      maxPersistedSessions_(std::max<std::int64_t>(maxPersistedSessions, 1)),
      maxPersistedSessionsPerRoot_(std::max<std::int64_t>(maxPersistedSessionsPerRoot, 1)),
      maxLoadedNodeSessions_(std::max<std::int64_t>(maxLoadedNodeSessions, 1)),
      home_(std::move(home)), logSink_(std::move(logSink)) {}

std::string FileBackedIndexStore::defaultRootDirectory() {
    return joined(AppDirectories(HomeDirectory::current()).applicationSupportFolder(),
                  "IndexStore");
}

std::string FileBackedIndexStore::sessionFilePath(const UUID& sessionID) const {
    return joined(sessionsDirectory_, sessionID.uuidString() + std::string(sessionFileSuffix));
}

std::string FileBackedIndexStore::nodeFilePath(const UUID& sessionID) const {
    return joined(nodesDirectory_, sessionID.uuidString() + std::string(nodeFileSuffix));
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
    ensureDirectories();
    log("ensureDirectories DONE");

    replaceAggregates(session, aggregatesFromNodes(*nodes, homePath()));
    logWithFootprint("aggregates DONE");

    const UUID id = session.id;
    makeMostRecent(session);
    nodesBySessionID_.insert_or_assign(id, nodes);
    loadedNodeSessionIDs_.insert(id);
    touchLoadedNodes(id);
    logWithFootprint("inMemoryUpdate DONE");

    throwIfCancelled(stop);
    auto stepStart = Clock::now();
    persistSession(session);
    log("persistSession DONE duration=" + secondsSince(stepStart));

    throwIfCancelled(stop);
    stepStart = Clock::now();
    persistNodes(id, *nodes, stop);
    logWithFootprint("persistNodes DONE duration=" + secondsSince(stepStart));

    throwIfCancelled(stop);
    stepStart = Clock::now();
    prune();
    log("prune DONE duration=" + secondsSince(stepStart));

    throwIfCancelled(stop);
    stepStart = Clock::now();
    persistManifest();
    log("persistManifest DONE duration=" + secondsSince(stepStart));
    log("save COMPLETE total=" + secondsSince(start));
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
    ensureDirectories();

    if (aggregates == Aggregates::computed) {
        replaceAggregates(session, aggregatesFromNodesFile(nodesFilePath, homePath()));
        logWithFootprint(operation + " aggregates DONE");
    }
    const UUID id = session.id;
    makeMostRecent(session);

    throwIfCancelled(stop);
    persistSession(session);

    throwIfCancelled(stop);
    moveFileReplacing(nodesFilePath, nodeFilePath(id));
    // A list decoded from the file this one replaced would be stale.
    forgetLoadedNodes(id);
    logWithFootprint(operation + " moveFile DONE");

    throwIfCancelled(stop);
    prune();
    persistManifest();
    log(operation + " COMPLETE total=" + secondsSince(start));
}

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
        replaceAggregates(stored->second, aggregatesFromNodesFile(nodesPath, homePath()));
        persistSession(stored->second);
    } catch (const std::exception& error) {
        failed(error);
        return;
    }
    log("refreshAggregates DONE session=" + sessionText + " duration=" + secondsSince(start));
}

void FileBackedIndexStore::updateSession(const ScanSession& session) {
    const Exclusive exclusive(*this);
    ensureLoaded();
    const auto stored = sessionsByID_.find(session.id);
    if (stored != sessionsByID_.end() && stored->second == session)
        return;
    sessionsByID_.insert_or_assign(session.id, session);
    persistSession(session);
}

void FileBackedIndexStore::makeMostRecent(const ScanSession& session) {
    std::erase(orderedSessionIDs_, session.id);
    orderedSessionIDs_.push_back(session.id);
    sessionsByID_.insert_or_assign(session.id, session);
}

// MARK: reading

std::optional<ScanSession> FileBackedIndexStore::latestSession() {
    const Exclusive exclusive(*this);
    try {
        ensureLoaded();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return latestInOrder(orderedSessionIDs_, sessionsByID_);
}

std::vector<ScanSession> FileBackedIndexStore::allSessions() {
    const Exclusive exclusive(*this);
    try {
        ensureLoaded();
    } catch (const std::exception&) {
        return {};
    }
    return sessionsInOrder(orderedSessionIDs_, sessionsByID_);
}

std::optional<std::string> FileBackedIndexStore::nodesFileURL(const UUID& sessionID) {
    const Exclusive exclusive(*this);
    try {
        ensureLoaded();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return nodesFileURLNonisolated(sessionID);
}

std::optional<std::string>
FileBackedIndexStore::nodesFileURLNonisolated(const UUID& sessionID) const {
    std::string path = nodeFilePath(sessionID);
    if (!fileExists(path))
        return std::nullopt;
    return path;
}

NodeList FileBackedIndexStore::nodes(const UUID& sessionID) {
    const Exclusive exclusive(*this);
    try {
        ensureLoaded();
    } catch (const std::exception&) {
        return emptyNodeList();
    }
    if (loadedNodeSessionIDs_.contains(sessionID)) {
        touchLoadedNodes(sessionID);
        const auto found = nodesBySessionID_.find(sessionID);
        return found == nodesBySessionID_.end() ? emptyNodeList() : found->second;
    }
    const std::string path = nodeFilePath(sessionID);
    NodeList nodes = emptyNodeList();
    if (fileExists(path)) {
        try {
            nodes = makeNodeList(NodeStreamReader::loadNodes(path));
        } catch (const std::exception&) {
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
    std::erase(nodesLRU_, sessionID);
    nodesLRU_.push_back(sessionID);
    evictLoadedNodes();
}

void FileBackedIndexStore::evictLoadedNodes() {
    while (static_cast<std::int64_t>(nodesLRU_.size()) > maxLoadedNodeSessions_) {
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

void FileBackedIndexStore::forgetLoadedNodes(const UUID& sessionID) {
    nodesBySessionID_.erase(sessionID);
    loadedNodeSessionIDs_.erase(sessionID);
    std::erase(nodesLRU_, sessionID);
}

// MARK: the first load

void FileBackedIndexStore::ensureLoaded() {
    if (hasLoadedFromDisk_)
        return;
    hasLoadedFromDisk_ = true;
    loadFromDisk();
}

void FileBackedIndexStore::loadFromDisk() {
    // Until the list is in memory, every file on disk belongs to a session the store does not
    // know; should the load fail, deletions must spare them.
    forgotSessionsOnDisk_ = true;
    ensureDirectories();
    if (!fileExists(manifestPath_)) {
        forgotSessionsOnDisk_ = false;
        return;
    }
    const std::optional<StoreManifest> manifest = readManifestOrSetItAside();
    const std::vector<UUID> candidates =
        manifest ? manifest->orderedSessionIDs : sessionIDsOnDisk();
    bool listChanged = !manifest;
    std::vector<UUID> loaded;
    for (const UUID& id : candidates) {
        std::optional<ScanSession> session =
            sessionsByID_.contains(id) ? std::nullopt : readSession(id);
        if (!session) {
            listChanged = true;
            continue;
        }
        sessionsByID_.insert_or_assign(id, std::move(*session));
        loaded.push_back(id);
    }
    if (!manifest) {
        std::sort(loaded.begin(), loaded.end(), [&](const UUID& lhs, const UUID& rhs) {
            const ScanSession& left = sessionsByID_.at(lhs);
            const ScanSession& right = sessionsByID_.at(rhs);
            return std::tie(left.finishedAt, left.startedAt, lhs) <
                   std::tie(right.finishedAt, right.startedAt, rhs);
        });
    }
    orderedSessionIDs_ = std::move(loaded);
    forgotSessionsOnDisk_ = false;
    const bool pruned = prune();
    if (listChanged || pruned)
        persistManifest();
}

std::optional<FileBackedIndexStore::StoreManifest>
FileBackedIndexStore::readManifestOrSetItAside() {
    try {
        return decodeJson<StoreManifest>(readWholeFile(manifestPath_), storeDecoding);
    } catch (const FileSystemError& error) {
        setAside(manifestPath_, failureDescription(error));
    } catch (const JsonDecodingError& error) {
        setAside(manifestPath_, failureDescription(error));
    }
    return std::nullopt;
}

std::vector<UUID> FileBackedIndexStore::sessionIDsOnDisk() const {
    return recordIDsInFolder(sessionsDirectory_, sessionFileSuffix);
}

std::optional<ScanSession> FileBackedIndexStore::readSession(const UUID& sessionID) {
    const std::string path = sessionFilePath(sessionID);
    if (!fileExists(path))
        return std::nullopt;
    try {
        return decodeJson<ScanSession>(readWholeFile(path), storeDecoding);
    } catch (const std::exception& error) {
        // Its nodes go aside with it: no later sweep would know them from a pruned session's
        // leftovers, but they may be all that is left of the scan.
        unreadableSessionIDs_.insert(sessionID);
        setAsideIfPresent(path, failureDescription(error));
        setAsideIfPresent(nodeFilePath(sessionID), "its session file is unreadable");
        return std::nullopt;
    }
}

void FileBackedIndexStore::setAsideIfPresent(const std::string& path, const std::string& reason) {
    if (!fileExists(path))
        return;
    try {
        setAside(path, reason);
    } catch (const FileSystemError& error) {
        log("could not move aside path=" + path + " error=" + failureDescription(error));
    }
}

void FileBackedIndexStore::setAside(const std::string& path, const std::string& reason) {
    const std::string target = moveAsideAsCorrupt(path);
    log("unreadable file moved aside path=" + path + " to=" + target + " error=" + reason);
}

void FileBackedIndexStore::ensureDirectories() const {
    createFolderWithParents(rootDirectory_, folderMode);
    createFolderWithParents(sessionsDirectory_, folderMode);
    createFolderWithParents(nodesDirectory_, folderMode);
}

// MARK: writing

void FileBackedIndexStore::persistSession(const ScanSession& session) const {
    writeFileAtomically(sessionFilePath(session.id), encodeJson(session, storeEncoding), fileMode);
}

void FileBackedIndexStore::persistManifest() const {
    const StoreManifest manifest{.schemaVersion = 1, .orderedSessionIDs = orderedSessionIDs_};
    writeFileAtomically(manifestPath_, encodeJson(manifest, storeEncoding), fileMode);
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
    for (std::size_t first = 0; first < nodes.size(); first += nodeBatchSize) {
        throwIfCancelled(stop);
        const std::size_t end = std::min(nodes.size(), first + nodeBatchSize);
        encoder.clear();
        encoder.beginArray();
        for (std::size_t index = first; index < end; ++index)
            encoder.write(nodes[index]);
        encoder.endArray();
        const std::string_view array = encoder.text();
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

bool FileBackedIndexStore::prune() {
    const std::vector<UUID> ids = sessionIDsToPrune();
    if (ids.empty()) {
        removeOrphanFiles();
        return false;
    }
    const std::unordered_set<UUID> pruned(ids.begin(), ids.end());
    std::erase_if(orderedSessionIDs_, [&](const UUID& id) { return pruned.contains(id); });
    for (const UUID& id : ids) {
        sessionsByID_.erase(id);
        forgetLoadedNodes(id);
        ::unlink(sessionFilePath(id).c_str());
        ::unlink(nodeFilePath(id).c_str());
    }
    removeOrphanFiles();
    log(fmt::format("retention pruned={} kept={} maxSessions={} maxPerRoot={}", ids.size(),
                    orderedSessionIDs_.size(), maxPersistedSessions_,
                    maxPersistedSessionsPerRoot_));
    return true;
}

std::vector<UUID> FileBackedIndexStore::sessionIDsToPrune() const {
    std::unordered_set<UUID> kept;
    std::unordered_map<std::string, std::int64_t> countPerRoot;
    std::int64_t total = 0;
    for (auto id = orderedSessionIDs_.rbegin(); id != orderedSessionIDs_.rend(); ++id) {
        const auto record = sessionsByID_.find(*id);
        if (record == sessionsByID_.end() || total >= maxPersistedSessions_)
            continue;
        std::int64_t& rootCount = countPerRoot[standardizedFilePath(record->second.rootPath)];
        if (rootCount >= maxPersistedSessionsPerRoot_)
            continue;
        kept.insert(*id);
        ++rootCount;
        ++total;
    }
    std::vector<UUID> toPrune;
    for (const UUID& id : orderedSessionIDs_) {
        if (!kept.contains(id))
            toPrune.push_back(id);
    }
    return toPrune;
}

void FileBackedIndexStore::removeOrphanFiles() const {
    sweepFolder(sessionsDirectory_, sessionFileSuffix, {});
    sweepFolder(nodesDirectory_, nodeFileSuffix, temporaryNodeFileSuffix);
}

void FileBackedIndexStore::sweepFolder(const std::string& folder, std::string_view suffix,
                                       std::string_view leftoverSuffix) const {
    for (const std::string& name : visibleFolderEntries(folder)) {
        const bool isLeftover = !leftoverSuffix.empty() && name.ends_with(leftoverSuffix);
        const std::optional<UUID> id = recordIDOfFileName(name, suffix);
        if (isLeftover || (id && !isKnownOrSpared(*id)))
            ::unlink(joined(folder, name).c_str());
    }
}

bool FileBackedIndexStore::isKnownOrSpared(const UUID& sessionID) const {
    return forgotSessionsOnDisk_ || unreadableSessionIDs_.contains(sessionID) ||
           std::find(orderedSessionIDs_.begin(), orderedSessionIDs_.end(), sessionID) !=
               orderedSessionIDs_.end();
}

// MARK: helpers

std::string FileBackedIndexStore::homePath() const {
    return home_ ? home_->path() : HomeDirectory::current().path();
}

bool FileBackedIndexStore::fileExists(const std::string& path) const {
    return ::access(path.c_str(), F_OK) == 0;
}

void FileBackedIndexStore::log(std::string message) {
    pendingLines_.push_back("[IndexStore] " + message + "\n");
}

void FileBackedIndexStore::logWithFootprint(std::string_view message) {
    pendingLines_.push_back(withMemoryFootprint("[IndexStore] " + std::string(message)) + "\n");
}

} // namespace kelvane

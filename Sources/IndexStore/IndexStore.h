#pragma once

#include "IndexStore/AggregateResult.h"
#include "IndexStore/IndexStoreType.h"
#include "Platform/HomeDirectory.h"
#include "Support/FileStamp.h"
#include "Support/Logging.h"
#include "Support/ManifestStoreFiles.h"
#include "Support/RecordFields.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kelvane {

/// The index store the system uses. It keeps, under its root folder:
///
///     manifest.json                     {"orderedSessionIDs":["<UUID>",…],"schemaVersion":1}
///     sessions/<UUID>.session.json      one ScanSession, plus "nodesFile":{"byteCount":…,
///                                       "fingerprint":"…"}, the stamp of its node file
///     nodes/<UUID>.nodes.json           the session's nodes: one JSON array of FileNode
///     nodes/<UUID>.nodes.json.tmp       a node file being written
///     sessions/…, nodes/….previous      the files a running save replaces, until its manifest
///
/// Every file is compact JSON with sorted keys, "/" escaped as "\/", upper-case UUIDs and dates
/// in ISO 8601 UTC whole seconds; node files have exactly the node-stream format, so a finished
/// node-stream file is moved in unchanged. Files are created with mode 0600, folders with 0700.
/// Session files without "nodesFile" (written before it existed) are read as they are.
///
/// Saving computes the session's aggregates, keeps at most `maxPersistedSessions` sessions and
/// `maxPersistedSessionsPerRoot` per scanned root (the most recently saved survive), deletes
/// files of sessions it no longer keeps, and holds the decoded nodes of at most
/// `maxLoadedNodeSessions` sessions (least recently used dropped first).
///
/// A save writes the node file, then the session file, then the manifest, and only then deletes
/// what retention dropped; memory changes once the manifest is written. A save that fails or is
/// cancelled before its manifest leaves memory and disk as they were; once its node file is in
/// place it no longer stops for cancellation. The first operation loads the manifest and the
/// session files as ManifestStoreFiles describes (no node file is read): a complete session the
/// manifest does not list is taken back, and files that cannot be read are moved aside as
/// `<name>.corrupt-<unix seconds>`, never deleted. A load that fails (a folder that cannot be
/// created or listed) is tried again by the next operation, and nothing is written before one
/// succeeds.
///
/// Operations run one at a time, each to its end; log lines go to the sink after the operation
/// has released the store, so the sink may call the store.
class FileBackedIndexStore final : public IndexStoreType {
public:
    struct StoreManifest {
        std::int64_t schemaVersion = 1;
        std::vector<UUID> orderedSessionIDs;

        friend bool operator==(const StoreManifest&, const StoreManifest&) = default;

        static constexpr auto fields() {
            return std::tuple{
                Field{"schemaVersion", &StoreManifest::schemaVersion},
                Field{"orderedSessionIDs", &StoreManifest::orderedSessionIDs},
            };
        }
    };

    static constexpr std::int64_t defaultMaxPersistedSessions = 12;
    static constexpr std::int64_t defaultMaxPersistedSessionsPerRoot = 1;
    static constexpr std::int64_t defaultMaxLoadedNodeSessions = 2;
    static constexpr std::size_t nodeBatchSize = 8192;

    /// Touches no file. Without `rootDirectory` the store lives in
    /// `<applicationSupportFolder>/IndexStore` of the current user. A limit below 1 counts as 1.
    /// `home` decides which nodes count as the user's in the aggregates; without one the current
    /// user's home is looked up at each aggregation.
    explicit FileBackedIndexStore(
        std::optional<std::string> rootDirectory = std::nullopt,
        std::int64_t maxPersistedSessions = defaultMaxPersistedSessions,
        std::int64_t maxPersistedSessionsPerRoot = defaultMaxPersistedSessionsPerRoot,
        std::int64_t maxLoadedNodeSessions = defaultMaxLoadedNodeSessions,
        std::optional<HomeDirectory> home = std::nullopt, LogSink logSink = standardOutputSink());

    /// `<applicationSupportFolder>/IndexStore` of the current user.
    static std::string defaultRootDirectory();

    /// Replaces the session's aggregates with those of `nodes`, stores both and writes the
    /// session file, the node file and the manifest.
    void save(ScanSession session, NodeList nodes, std::stop_token stop = {}) override;
    /// Computes the aggregates from the file in chunks, then moves the file in as the session's
    /// node file (nothing is left at `nodesFilePath`); its nodes are not decoded into memory.
    void saveFromFile(ScanSession session, const std::string& nodesFilePath,
                      std::stop_token stop = {}) override;
    /// As saveFromFile, keeping the aggregate lists the session carries.
    void saveFromFilePrecomputed(ScanSession session, const std::string& nodesFilePath,
                                 std::stop_token stop = {}) override;
    /// Recomputes the aggregates from the session's node file and rewrites its session file;
    /// failures are logged, not thrown.
    void refreshAggregates(const UUID& sessionID) override;
    /// Rewrites only the session's own file. The file of an identifier the store does not list
    /// is deleted by the next sweep.
    void updateSession(const ScanSession& session) override;

    std::optional<ScanSession> latestSession() override;
    /// A missing node file gives an empty list that counts as loaded; an unreadable one gives an
    /// empty list that is not remembered, so the next call reads the file again.
    NodeList nodes(const UUID& sessionID) override;
    std::optional<std::string> nodesFileURL(const UUID& sessionID) override;
    std::optional<std::string> nodesFileURLNonisolated(const UUID& sessionID) const override;
    std::vector<ScanSession> allSessions() override;
    void forEachSession(const std::function<void(const ScanSession&)>& visit) override;
    void evictNodes(const UUID& sessionID) override;

    const std::string& rootDirectory() const { return rootDirectory_; }
    const std::string& sessionsDirectory() const { return sessionsDirectory_; }
    const std::string& nodesDirectory() const { return nodesDirectory_; }
    const std::string& manifestPath() const { return manifestPath_; }
    std::string sessionFilePath(const UUID& sessionID) const;
    std::string nodeFilePath(const UUID& sessionID) const;

    std::int64_t maxPersistedSessions() const { return maxPersistedSessions_; }
    std::int64_t maxPersistedSessionsPerRoot() const { return maxPersistedSessionsPerRoot_; }
    std::int64_t maxLoadedNodeSessions() const { return maxLoadedNodeSessions_; }

    /// The aggregates of `nodes` / of the node file at `path` (read in chunks; throws its read
    /// or decoding error), with `homePath` as the user's home.
    static AggregateResult aggregatesFromNodes(const std::vector<FileNode>& nodes,
                                               std::string homePath);
    static AggregateResult aggregatesFromNodesFile(const std::string& path, std::string homePath);

private:
    class Exclusive;
    enum class Aggregates { computed, precomputed };
    /// How a save puts its node file in place, and takes it away again (for a session that had
    /// none) when the save fails before its manifest.
    struct NodeFileSteps {
        std::function<void()> install;
        std::function<void()> undo;
    };

    void ensureLoaded();
    /// `ensureLoaded` for a read: false where the load failed, which a read answers as an empty
    /// store.
    bool loadedForReading();
    void loadFromDisk();
    /// Writes the node file (through `steps`), the session file and the manifest, then updates
    /// memory; answers the sessions retention dropped, whose files are still to be deleted.
    std::vector<UUID> storeSession(const ScanSession& session, const NodeFileSteps& steps);
    void persistSession(const ScanSession& session,
                        const std::optional<FileStamp>& nodeFileStamp) const;
    void persistNodes(const UUID& sessionID, const std::vector<FileNode>& nodes,
                      const std::stop_token& stop) const;
    void persistManifest(const std::vector<UUID>& order) const;
    std::optional<FileStamp> knownNodeFileStamp(const UUID& sessionID) const;
    /// Retention over `order`, with `pending` standing for a session not yet in memory.
    std::vector<UUID> sessionIDsToPrune(const std::vector<UUID>& order,
                                        const std::optional<ScanSession>& pending) const;
    void removePrunedFiles(const std::vector<UUID>& pruned);
    void forgetSession(const UUID& sessionID);
    void touchLoadedNodes(const UUID& sessionID);
    void evictLoadedNodes();
    void forgetLoadedNodes(const UUID& sessionID);
    void saveFromFile(ScanSession session, const std::string& nodesFilePath,
                      const std::stop_token& stop, Aggregates aggregates);
    std::string homePath() const;
    bool fileExists(const std::string& path) const;
    void log(std::string message);
    void logWithFootprint(std::string_view message);

    const std::string rootDirectory_;
    const std::string sessionsDirectory_;
    const std::string nodesDirectory_;
    const std::string manifestPath_;
    const std::int64_t maxPersistedSessions_;
    const std::int64_t maxPersistedSessionsPerRoot_;
    const std::int64_t maxLoadedNodeSessions_;
    const std::optional<HomeDirectory> home_;
    const LogSink logSink_;

    ManifestStoreFiles files_;

    std::mutex mutex_;
    bool hasLoadedFromDisk_ = false;
    std::unordered_map<UUID, ScanSession> sessionsByID_;
    /// The stamp each session file names, written again when the record is rewritten.
    std::unordered_map<UUID, std::optional<FileStamp>> nodeFileStamps_;
    std::vector<UUID> orderedSessionIDs_;
    std::unordered_map<UUID, NodeList> nodesBySessionID_;
    std::unordered_set<UUID> loadedNodeSessionIDs_;
    std::vector<UUID> nodesLRU_;
    /// Sessions whose files could not be read nor moved aside: never deleted.
    std::unordered_set<UUID> spared_;
    /// Lines of the running operation, handed to the sink once it ends.
    std::vector<std::string> pendingLines_;
};

} // namespace kelvane

#pragma once

#include "IndexStore/IndexStoreType.h"
#include "NodeStream/NodeRecordFile.h"
#include "QueryEngine/QueryEngineType.h"
#include "QueryEngine/QuerySessionIndex.h"
#include "QueryEngine/RecordFolderIndex.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace kelvane {

/// The query engine of the system: keeps, per session, a column index of the nodes with sort
/// orders built on first use, for the `maxCachedSessions` most recently used sessions. Until a
/// sort order is built, a page that ends within the first few thousand matches is picked from the
/// leading matches alone, in the same order and with the same figures, so that the first page of
/// a session needs no whole sort. A session
/// with a node file is indexed from that file, read in chunks, and its pages are decoded from the
/// file again, so that neither the engine nor the store holds the session's decoded records.
///
/// Requests may run on several threads at once. The engine's lock guards only the cache; it is
/// never held while the store is asked for nodes, nor while an index or a sort order is built, so
/// one slow request does not hold up the others. Requests that miss the cache for one session
/// while its index is being built wait for that build instead of building one of their own. A
/// cached index does not follow changes in the store: a page of a session indexed from its node
/// file is read from the file as it was when indexed; of any other session, from the freshly
/// fetched node list, where a page position that the list no longer has is dropped. A session of
/// more than QuerySessionIndex::maximumNodeCount nodes is answered like an empty one.
///
/// Before a session's index is built, a leading page in size order without a search is read
/// from the sizes and kinds of its node file's records and the few records that can be on it,
/// and a search in size order from the records below the folders whose text holds the search
/// text, told by their folders alone, and those of the others whose text can hold it, with the
/// rows and figures the index gives; the index is then built on a thread of the engine's own,
/// once the memory the work before it freed is given back.
/// Such a build stops, between two chunks of the file, when asked to (a new scan), when another
/// session's build starts and when the engine goes.
class DefaultQueryEngine final : public QueryEngineType {
public:
    /// `store` must outlive the engine. A `maxCachedSessions` below 1 counts as 1.
    explicit DefaultQueryEngine(IndexStoreType& store, int maxCachedSessions = 2);
    ~DefaultQueryEngine() override;

    std::vector<FileNode> largestNodes(const UUID& sessionID, const LargestQuery& query) override;
    LargestQueryResult largest(const UUID& sessionID, const LargestQuery& query) override;
    void invalidate(const std::optional<UUID>& sessionID = std::nullopt) override;
    /// Stops the builds running in the background between two chunks of their node files; what
    /// they built goes, and nothing they give afterwards is cached. A request that needs such an
    /// index builds it itself.
    void stopBackgroundBuilds();
    /// While held, a build that would start in the background waits until the hold ends (only
    /// the latest one); the builds running go on. For a scan's post-processing, beside which an
    /// index of every record would raise the memory the post-processing peaks at.
    void holdBackgroundBuilds(bool held);

    int maxCachedSessions() const { return maxCachedSessions_; }
    /// The sessions whose index is cached, least recently used first.
    std::vector<UUID> cachedSessionIDs() const;

private:
    /// A session's columns and, for a session indexed from its node file, that file.
    struct SessionIndex {
        std::shared_ptr<QuerySessionIndex> columns;
        std::shared_ptr<const NodeRecordFile> records;
    };
    using SessionIndexPointer = std::shared_ptr<const SessionIndex>;
    struct CacheLookup {
        SessionIndexPointer index;
        bool cacheHit = false;
    };

    /// One request's build of a session's index, which the requests that miss meanwhile wait
    /// for.
    struct Build {
        std::promise<SessionIndexPointer> promise;
        std::shared_future<SessionIndexPointer> result = promise.get_future().share();
    };
    /// A cached index, else the build running for the session, which is the caller's to run
    /// when `ownsBuild`.
    struct CacheEntry {
        SessionIndexPointer cached;
        std::shared_ptr<Build> build;
        bool ownsBuild = false;
    };

    /// The records of a node file that match one search text.
    struct SearchMatches {
        std::string text;
        /// In file order; empty when there are too many to tell without the index.
        std::vector<std::uint32_t> positions;
        bool tooMany = false;
    };
    /// What is read from a session's node file while its index is not cached.
    struct BeforeIndex {
        std::shared_ptr<const NodeRecordFile::Summary> summary;
        /// Read at the first search; null until then, or when the file's records do not tell.
        std::shared_ptr<const RecordFolderIndex> folders;
        std::shared_ptr<const SearchMatches> latestSearch;
    };

    /// A leading size page read from the session's node file while its index is not cached;
    /// the index is then built in the background.
    std::optional<LargestQueryResult> leadingPageBeforeIndex(const UUID& sessionID,
                                                             const LargestQuery& request,
                                                             std::uint64_t stopsSeen);
    /// A search page in size order read from the session's node file while its index is not
    /// cached: the records below folders that hold the text match by their folder alone, and
    /// of the others those whose text can hold it are decoded; the index is then built in the
    /// background.
    std::optional<LargestQueryResult>
    searchBeforeIndex(const UUID& sessionID, const LargestQuery& request, std::uint64_t stopsSeen);
    /// The summary of the session's node file, kept until its index is cached unless
    /// stopBackgroundBuilds was called since the request saw `stopsSeen` stops; null when the
    /// session has no node file or it cannot be summarised, or its index is cached.
    std::shared_ptr<const NodeRecordFile::Summary> nodeFileSummary(const UUID& sessionID,
                                                                   std::uint64_t stopsSeen);
    /// How often stopBackgroundBuilds was called.
    std::uint64_t backgroundStops() const;
    static std::shared_ptr<const SearchMatches>
    searchMatches(const NodeRecordFile::Summary& summary, const RecordFolderIndex* folders,
                  const std::string& text);
    static std::optional<LargestQueryResult> matchesPage(const NodeRecordFile::Summary& summary,
                                                         const SearchMatches& matches,
                                                         const LargestQuery& request);
    /// The matches of the session's latest search before its index, when they are for `text`.
    std::shared_ptr<const SearchMatches> latestSearchMatches(const UUID& sessionID,
                                                             const std::string& text);
    /// The folders of the session's node file, read once while its index is not cached; null
    /// when its records do not tell them.
    std::shared_ptr<const RecordFolderIndex> recordFolders(const UUID& sessionID,
                                                           const NodeRecordFile::Summary& summary);
    void rememberSearchMatches(const UUID& sessionID, std::shared_ptr<const SearchMatches> matches);
    /// Builds the session's index on a thread of the engine's own unless it is cached or
    /// being built, or stopBackgroundBuilds was called since the request saw `stopsSeen` stops;
    /// stops the background builds of other sessions.
    void buildIndexInBackground(const UUID& sessionID, std::uint64_t stopsSeen);
    /// stopBackgroundBuilds for every session but `keptSessionID`.
    void stopBackgroundBuildsExcept(const std::optional<UUID>& keptSessionID);
    /// The session's index, built from the store on a miss; null when the store has no nodes
    /// for the session.
    CacheLookup sessionIndex(const UUID& sessionID);
    /// Runs the registered `build` and ends it, its index or error handed to those waiting.
    SessionIndexPointer runBuild(const UUID& sessionID, const std::shared_ptr<Build>& build,
                                 const std::stop_token& stop);
    /// The cached index (marked most recently used), else the build running for the session,
    /// else a build registered for the caller to run.
    CacheEntry cacheEntry(const UUID& sessionID);
    /// The session's index from its node file, else from the store's nodes; null when the store
    /// has none. Ends between two chunks of the node file once `stop` is asked for.
    SessionIndexPointer buildIndex(const UUID& sessionID, const std::stop_token& stop);
    /// The nodes of the page's positions.
    std::vector<FileNode> pageNodes(const UUID& sessionID, const SessionIndex& index,
                                    const std::vector<QuerySessionIndex::Position>& page);
    /// Ends the caller's build: caches its index unless the session was invalidated meanwhile.
    void finishBuild(const UUID& sessionID, const std::shared_ptr<Build>& build,
                     const SessionIndexPointer& index);
    // The two below expect mutex_ to be held.
    void touchCacheLRU(const UUID& sessionID);
    void evictCacheBeyondLimit();

    IndexStoreType& store_;
    const int maxCachedSessions_;
    mutable std::mutex mutex_;
    std::unordered_map<UUID, SessionIndexPointer> indexesBySessionID_;
    std::unordered_map<UUID, std::shared_ptr<Build>> buildsBySessionID_;
    std::unordered_map<UUID, BeforeIndex> beforeIndexBySessionID_;
    std::uint64_t backgroundStops_ = 0;
    bool backgroundBuildsHeld_ = false;
    std::optional<UUID> heldBackgroundSessionID_;
    std::list<UUID> cacheLRU_;

    struct BackgroundBuild {
        std::jthread thread;
        UUID sessionID;
        std::shared_ptr<Build> build;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    /// Joined by the destructor, before any member the builds use goes.
    std::mutex backgroundMutex_;
    std::vector<BackgroundBuild> backgroundBuilds_;
};

/// `page`, rows that `query` listed in its order, with the nodes of `more` that the query admits
/// (by its minimum size, kind and search text, as the engine admits its own), each before the
/// first row it comes before in the query's order: for nodes that no session index holds. One
/// that comes after every row joins only a page that `endsTheList`, as a later page places it;
/// one whose path is listed already stays out.
std::vector<FileNode> withNodesInPageOrder(std::vector<FileNode> page,
                                           const std::vector<FileNode>& more,
                                           const LargestQuery& query, bool endsTheList);

} // namespace kelvane

/*
 * Runs the query engine over saved sessions and compares its pages with literal rows, with a plain
 * sort or with a second engine's answer. The fixture's in-memory store serves decoded node lists,
 * while file-backed stores in temporary folders let a page be read from a node file before the
 * session's index exists. Wrapper stores count or block reads, so a test can hold a build at a
 * known point, look at the answer and the cached sessions, and then let it go on. An index
 * outlives a new save of its session until it is invalidated, and stores must outlive the engines
 * reading them.
 */
#include "IndexStore/InMemoryIndexStore.h"
#include "IndexStore/IndexStore.h"
#include "QueryEngine/DefaultQueryEngine.h"
#include "Support/Unicode.h"
#include "TestSupport/TemporaryFolder.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>
#include <tuple>

namespace kelvane {
namespace {

// The name is the path's last part, as in "beta" for "/q/beta". A path without a slash would be
// its own name, because npos + 1 wraps to 0. Leaving out modifiedAt gives a node with no date at
// all, which is not the same as a date of 0.
FileNode node(const std::string& path, std::int64_t size, FileNodeKind kind = FileNodeKind::file,
              std::optional<double> modifiedAt = std::nullopt) {
    std::optional<Date> date;
    if (modifiedAt)
        date = Date(*modifiedAt);
    return FileNode{UUID::random(), std::nullopt, path, path.substr(path.rfind('/') + 1),
                    size,           kind,         date, FileNodeFlags{false, false}};
}

// The parameters stand in a different order from the fields of LargestQuery: sort and type come
// early here because tests vary them more than the minimum size and the search text.
LargestQuery query(std::int64_t limit, std::int64_t offset = 0,
                   LargestSort sort = LargestSort::sizeDescending,
                   LargestNodeType type = LargestNodeType::all, std::int64_t minimumSize = 0,
                   std::string searchQuery = "") {
    return LargestQuery{limit, offset, minimumSize, type, std::move(searchQuery), sort};
}

std::vector<std::string> pathsOf(const std::vector<FileNode>& nodes) {
    std::vector<std::string> paths;
    for (const FileNode& each : nodes)
        paths.push_back(each.path);
    return paths;
}

class LargestQueryEngineTest : public ::testing::Test {
protected:
    // Passing the id of a saved session replaces its node list without telling any engine, so an
    // engine that has indexed the old list keeps that index until invalidate() is called.
    UUID saveSession(std::vector<FileNode> nodes, std::optional<UUID> id = std::nullopt) {
        ScanSession session;
        session.id = id.value_or(UUID::random());
        session.rootPath = "/";
        store.save(session, makeNodeList(std::move(nodes)));
        return session.id;
    }

    // The request is a copy, so raising its limit leaves the caller's query as it was. A limit
    // given by the caller has no effect here, which is why callers pass 1, but the offset still
    // counts. The sessions listed this way hold far fewer than 1000 nodes.
    std::vector<std::string> allPaths(DefaultQueryEngine& engine, const UUID& sessionID,
                                      LargestQuery request) {
        request.limit = 1000;
        return pathsOf(engine.largestNodes(sessionID, request));
    }

    // Engines built in a test body are destroyed before this member, so the store outlives them.
    InMemoryIndexStore store;
};

TEST_F(LargestQueryEngineTest, EachSortOrdersByItsKeysThenByTheNextOnes) {
    const UUID id = saveSession({
        node("/x/Beta", 10, FileNodeKind::file, 5),
        node("/y/alpha", 10, FileNodeKind::file, 5),
        node("/a/alpha", 10),
        node("/z/Gamma", 30, FileNodeKind::directory, 1),
        node("/q/beta", 20, FileNodeKind::file, 5),
        node("/n/neg", -5, FileNodeKind::other, 2),
    });
    DefaultQueryEngine engine(store);
    // Sizes and dates run downwards and names upwards without regard to case. By name, /q/beta
    // (20) precedes /x/Beta (10) on size, and the two alphas of size 10 fall back to their paths.
    // By date, /x/Beta precedes /y/alpha though both have date 5 and size 10, so there the path
    // settles the tie and not the name. The undated /a/alpha comes last.
    const std::vector<std::pair<LargestSort, std::vector<std::string>>> cases{
        {LargestSort::sizeDescending,
         {"/z/Gamma", "/q/beta", "/a/alpha", "/y/alpha", "/x/Beta", "/n/neg"}},
        {LargestSort::nameAscending,
         {"/a/alpha", "/y/alpha", "/q/beta", "/x/Beta", "/z/Gamma", "/n/neg"}},
        {LargestSort::modifiedDescending,
         {"/q/beta", "/x/Beta", "/y/alpha", "/n/neg", "/z/Gamma", "/a/alpha"}},
    };
    for (const auto& [sort, expected] : cases) {
        SCOPED_TRACE(std::string(rawValue(sort)));
        EXPECT_EQ(allPaths(engine, id, query(1, 0, sort)), expected);
    }
}

TEST_F(LargestQueryEngineTest, NamesOrderByScalarValuesOfTheirCanonicalForms) {
    const UUID id = saveSession({
        node("/1/E\u0301b", 1),
        node("/2/Zeta", 1),
        node("/3/\u00C9a", 1),
        node("/4/ea", 1),
        node("/5/\u00E9b", 2),
    });
    // Names are compared in composed form: é is then U+00E9, above the "z" of "zeta" (U+007A), so
    // both é names follow it. Compared as "e" plus an accent they would come before it.
    DefaultQueryEngine engine(store);
    // The decomposed and composed "éb" are the same name, so the larger one comes first.
    EXPECT_EQ(
        allPaths(engine, id, query(1, 0, LargestSort::nameAscending)),
        (std::vector<std::string>{"/4/ea", "/2/Zeta", "/3/\u00C9a", "/5/\u00E9b", "/1/E\u0301b"}));
}

TEST_F(LargestQueryEngineTest, LargeSessionsAreSortedLikeSmallOnes) {
    // Large enough that the sort orders are built in parallel parts and merged.
    std::vector<FileNode> nodes;
    // Paths repeat after 11 * 101 * 3 = 3,333 nodes, and path and size together after 23,331.
    // Nodes 0 and 23,331 thus tie on all sort keys while their dates differ (0 and 1), so the
    // comparison also checks that full ties stay in saved order.
    for (int index = 0; index < 66'000; ++index)
        nodes.push_back(node("/d" + std::to_string(index % 11) + "/Name" +
                                 std::to_string(index % 101) + "x" + std::to_string(index % 3),
                             index % 7, FileNodeKind::file, index % 5));
    const UUID id = saveSession(nodes);
    DefaultQueryEngine engine(store);
    using Keys = std::tuple<std::int64_t, std::string, std::int64_t, std::string>;
    // Builds the reference order by a plain sort on key tuples. Tuples compare upwards, so a
    // caller negates a size that should run downwards and fills a slot it does not need with 0.
    const auto expectedOrder = [&](auto keysOf) {
        std::vector<std::pair<Keys, FileNode>> keyed;
        for (const FileNode& each : nodes)
            keyed.emplace_back(keysOf(each, unicode::lowercased(each.name)), each);
        // The sort must be stable and look at the keys alone: nodes with equal keys then keep the
        // order in which they were saved, which is the order asked of the engine.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<FileNode> expected;
        for (auto& [keys, each] : keyed)
            expected.push_back(std::move(each));
        return expected;
    };
    // The lists are compared inside EXPECT_TRUE, so a mismatch does not print 66,000 nodes.
    EXPECT_TRUE(engine.largestNodes(id, query(66'000, 0, LargestSort::sizeDescending)) ==
                expectedOrder([](const FileNode& each, std::string name) {
                    return Keys(-each.sizeInBytes, std::move(name), 0,
                                unicode::lowercased(each.path));
                }));
    EXPECT_TRUE(engine.largestNodes(id, query(66'000, 0, LargestSort::nameAscending)) ==
                expectedOrder([](const FileNode& each, std::string name) {
                    return Keys(0, std::move(name), -each.sizeInBytes,
                                unicode::lowercased(each.path));
                }));
}

/// Node `index` of a list whose nodes tie on every key but the path: names that differ in case
/// or only in their composed or decomposed form, and sizes and dates for the filters to split.
FileNode tiedNode(int index, FileNodeKind kind) {
    // The first two spellings are the same name once brought to one canonical form, while "cafe"
    // without an accent is a different one. Every fourth node is named from "B0" to "B8" and does
    // not match a search for "caf".
    const std::string name = index % 4 == 0   ? "Caf\u00e9"
                             : index % 4 == 1 ? "Cafe\u0301"
                             : index % 4 == 2 ? "cafe"
                                              : "B" + std::to_string(index % 9);
    return node("/d" + std::to_string(index % 13) + "/" + std::to_string(index) + "/" + name,
                index % 17 - 2, kind, index % 5);
}

TEST_F(LargestQueryEngineTest, ShortPagesBeforeTheOrderIsBuiltAreThoseOfTheWholeOrder) {
    std::vector<FileNode> nodes;
    for (int index = 0; index < 600; ++index)
        nodes.push_back(
            tiedNode(index, index % 3 == 0 ? FileNodeKind::directory : FileNodeKind::file));
    const UUID id = saveSession(nodes);
    // Each pair is limit, then offset. With 600 unfiltered nodes, 50 rows from 560 run into the
    // end and give 40, and 9 rows from 700 start past it and give none.
    const std::vector<std::pair<std::int64_t, std::int64_t>> pages{
        {1, 0}, {120, 0}, {7, 33}, {50, 560}, {9, 700}};
    for (const LargestSort sort : {LargestSort::sizeDescending, LargestSort::nameAscending,
                                   LargestSort::modifiedDescending}) {
        // The filters cut the order in different ways: by kind and size, by a path fragment, where
        // "d1" finds the folders d1 and d10 to d12, and by a name in another case.
        for (const auto& [type, minimumSize, search] :
             std::vector<std::tuple<LargestNodeType, std::int64_t, std::string>>{
                 {LargestNodeType::all, 0, ""},
                 {LargestNodeType::files, 6, ""},
                 {LargestNodeType::directories, 0, "d1"},
                 {LargestNodeType::all, 0, "CAF"}}) {
            DefaultQueryEngine ordered(store);
            // A page this deep builds the whole order, which the later pages then walk.
            ordered.largest(id, query(1, 100'000, sort));
            for (const auto& [limit, offset] : pages) {
                SCOPED_TRACE(fmt::format("sort {} type {} search {} page {}+{}", rawValue(sort),
                                         rawValue(type), search, offset, limit));
                const LargestQuery request = query(limit, offset, sort, type, minimumSize, search);
                // A new engine for each request keeps it the first one that engine sees. A shared
                // engine could have built the whole order for an earlier page and would then walk
                // it like the other.
                DefaultQueryEngine fresh(store);
                const LargestQueryResult leading = fresh.largest(id, request);
                const LargestQueryResult walked = ordered.largest(id, request);
                EXPECT_TRUE(leading.nodes == walked.nodes);
                EXPECT_EQ(leading.hasMore, walked.hasMore);
                EXPECT_EQ(leading.nextOffset, walked.nextOffset);
                // The count must agree as well: a page found without the whole order still reports
                // how many positions of that order a walk would have looked at.
                EXPECT_EQ(leading.scannedCandidates, walked.scannedCandidates);
            }
        }
    }
}

TEST_F(LargestQueryEngineTest, KindAndSizeFiltersAdmitOnlyTheirNodes) {
    const UUID id = saveSession({
        node("/f", 100),
        node("/d", 200, FileNodeKind::directory),
        node("/s", 50, FileNodeKind::symlink),
        node("/o", 75, FileNodeKind::other),
        node("/negative", -5),
    });
    DefaultQueryEngine engine(store);
    struct Case {
        LargestNodeType type;
        std::int64_t minimumSize;
        std::vector<std::string> expected;
    };
    // A minimum of 0 sets no bound, so the node of size -5 is listed just as with -10, while a
    // minimum of 1 drops it. The bound is inclusive: 75 keeps /o, whose size is exactly 75. The
    // files filter leaves out symlinks and nodes of kind other, which appear under all.
    const std::vector<Case> cases{
        {LargestNodeType::all, 0, {"/d", "/f", "/o", "/s", "/negative"}},
        {LargestNodeType::all, -10, {"/d", "/f", "/o", "/s", "/negative"}},
        {LargestNodeType::all, 75, {"/d", "/f", "/o"}},
        {LargestNodeType::all, 201, {}},
        {LargestNodeType::files, 0, {"/f", "/negative"}},
        {LargestNodeType::files, 1, {"/f"}},
        {LargestNodeType::directories, 0, {"/d"}},
        {LargestNodeType::symlinks, 0, {"/s"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(rawValue(each.type)) + " " + std::to_string(each.minimumSize));
        EXPECT_EQ(allPaths(engine, id,
                           query(1, 0, LargestSort::sizeDescending, each.type, each.minimumSize)),
                  each.expected);
    }
}

TEST_F(LargestQueryEngineTest, SearchTextIsTrimmedAndMatchesNameOrPathInAnyCase) {
    const UUID id = saveSession({
        node("/home/Photos/beach.jpg", 40),
        node("/home/docs/MyPhoto.PNG", 30),
        node("/home/docs/report.pdf", 20),
        node("/home/\u00C4rger/notes", 10),
    });
    DefaultQueryEngine engine(store);
    // Text of nothing but white space trims to empty and filters nothing. "docs/m" spans a folder
    // and a name, so it can match only in the path. The last two guard against matching across a
    // seam: "gmyphoto" would be found if a path ending in "PNG" ran straight into the name
    // "MyPhoto.PNG", and "jpg/home" if a name ran into a path.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"  PHOTO\n", {"/home/Photos/beach.jpg", "/home/docs/MyPhoto.PNG"}},
        {" \n\t ",
         {"/home/Photos/beach.jpg", "/home/docs/MyPhoto.PNG", "/home/docs/report.pdf",
          "/home/\u00C4rger/notes"}},
        {".pdf", {"/home/docs/report.pdf"}},
        {"\u00E4RG", {"/home/\u00C4rger/notes"}},
        {"docs/m", {"/home/docs/MyPhoto.PNG"}},
        {"missing", {}},
        {"gmyphoto", {}},
        {"jpg/home", {}},
    };
    // Each text twice: the second answer comes from the kept matches of the first.
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        for (int attempt = 0; attempt < 2; ++attempt)
            EXPECT_EQ(
                allPaths(engine, id,
                         query(1, 0, LargestSort::sizeDescending, LargestNodeType::all, 0, text)),
                expected);
    }
}

TEST_F(LargestQueryEngineTest, PagingReportsHasMoreNextOffsetAndScannedCandidates) {
    std::vector<FileNode> nodes;
    for (int size = 10; size >= 1; --size)
        nodes.push_back(node("/n" + std::to_string(size), size));
    const UUID id = saveSession(nodes);
    DefaultQueryEngine engine(store);
    struct Case {
        std::int64_t limit;
        std::int64_t offset;
        std::vector<std::string> expected;
        bool hasMore;
        std::optional<std::int64_t> nextOffset;
        std::int64_t scannedCandidates;
    };
    // A page looks one match past its last row to learn whether more follow: 3 rows from 0 scan 4
    // positions, and 3 rows from 3 scan 7. Limits below 1 count as 1 and offsets below 0 as 0.
    // Three rows from 7 end exactly at the last node, so there is no next offset and all 10
    // positions are counted, as they are for offsets at or past the end.
    const std::vector<Case> cases{
        {3, 0, {"/n10", "/n9", "/n8"}, true, 3, 4},
        {3, 3, {"/n7", "/n6", "/n5"}, true, 6, 7},
        {0, 0, {"/n10"}, true, 1, 2},
        {-4, -2, {"/n10"}, true, 1, 2},
        {3, 7, {"/n3", "/n2", "/n1"}, false, std::nullopt, 10},
        {5, 8, {"/n2", "/n1"}, false, std::nullopt, 10},
        {3, 10, {}, false, std::nullopt, 10},
        {3, 25, {}, false, std::nullopt, 10},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::to_string(each.limit) + "/" + std::to_string(each.offset));
        const LargestQueryResult result = engine.largest(id, query(each.limit, each.offset));
        EXPECT_EQ(pathsOf(result.nodes), each.expected);
        EXPECT_EQ(result.hasMore, each.hasMore);
        EXPECT_EQ(result.nextOffset, each.nextOffset);
        EXPECT_EQ(result.scannedCandidates, each.scannedCandidates);
        // The elapsed time differs from run to run, so only its sign can be checked.
        EXPECT_GE(result.latencyMS, 0);
    }
}

TEST_F(LargestQueryEngineTest, ScannedCandidatesCountsPositionsSkippedByFilters) {
    const UUID id = saveSession({
        node("/d1", 90, FileNodeKind::directory),
        node("/f1", 80),
        node("/d2", 70, FileNodeKind::directory),
        node("/d3", 60, FileNodeKind::directory),
        node("/f2", 50),
        node("/d4", 40, FileNodeKind::directory),
        node("/f3", 30),
    });
    DefaultQueryEngine engine(store);
    // In size order the files stand at positions 2, 5 and 7. The first two fill the page, and the
    // walk goes on to the third to find that more rows follow, which makes 7 candidates.
    const LargestQueryResult result =
        engine.largest(id, query(2, 0, LargestSort::sizeDescending, LargestNodeType::files));
    EXPECT_EQ(pathsOf(result.nodes), (std::vector<std::string>{"/f1", "/f2"}));
    EXPECT_TRUE(result.hasMore);
    // The offset counts matching rows and not positions of the order: the next page starts at the
    // third file, so it is 2 although 7 positions were scanned.
    EXPECT_EQ(result.nextOffset, 2);
    EXPECT_EQ(result.scannedCandidates, 7);
    EXPECT_EQ(
        engine.largestNodes(id, query(2, 0, LargestSort::sizeDescending, LargestNodeType::files)),
        result.nodes);
}

TEST_F(LargestQueryEngineTest, UnknownOrEmptySessionGivesAnEmptyPageAndCachesNothing) {
    const UUID empty = saveSession({});
    DefaultQueryEngine engine(store);
    for (const UUID& id : {empty, UUID::random()}) {
        // The second attempt would report a cache hit if the first had kept an index without
        // nodes. Such an index would also hide nodes saved later under the same id until it was
        // invalidated.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const LargestQueryResult result = engine.largest(id, query(5));
            EXPECT_TRUE(result.nodes.empty());
            EXPECT_FALSE(result.hasMore);
            EXPECT_EQ(result.nextOffset, std::nullopt);
            EXPECT_EQ(result.scannedCandidates, 0);
            EXPECT_FALSE(result.cacheHit);
        }
    }
    EXPECT_TRUE(engine.cachedSessionIDs().empty());
}

TEST_F(LargestQueryEngineTest, CacheHitsUntilTheSessionIsInvalidated) {
    const UUID a = saveSession({node("/a", 1)});
    const UUID b = saveSession({node("/b", 1)});
    DefaultQueryEngine engine(store);
    EXPECT_FALSE(engine.largest(a, query(1)).cacheHit);
    // The cache is kept per session and not per query, so a request in another order still hits.
    EXPECT_TRUE(engine.largest(a, query(1, 0, LargestSort::nameAscending)).cacheHit);

    // Session b has not been asked for yet; dropping it must do nothing and must leave the index
    // of a in place.
    engine.invalidate(b);
    EXPECT_TRUE(engine.largest(a, query(1)).cacheHit);
    engine.invalidate(a);
    EXPECT_FALSE(engine.largest(a, query(1)).cacheHit);

    // Both sessions are cached by now, a through the miss just above, so the call without an id
    // has two entries to drop.
    EXPECT_FALSE(engine.largest(b, query(1)).cacheHit);
    engine.invalidate();
    EXPECT_TRUE(engine.cachedSessionIDs().empty());
    EXPECT_FALSE(engine.largest(a, query(1)).cacheHit);
    EXPECT_FALSE(engine.largest(b, query(1)).cacheHit);
}

/// The node lists and node files of `inner`; every other call does nothing.
class StoreReadingFrom : public IndexStoreType {
public:
    explicit StoreReadingFrom(IndexStoreType& inner) : inner_(inner) {}

    NodeList nodes(const UUID& sessionID) override { return inner_.nodes(sessionID); }
    std::optional<std::string> nodesFileURL(const UUID& sessionID) override {
        return inner_.nodesFileURL(sessionID);
    }
    std::optional<std::string> nodesFileURLNonisolated(const UUID& sessionID) const override {
        return inner_.nodesFileURLNonisolated(sessionID);
    }
    void save(ScanSession, NodeList, std::stop_token) override {}
    void saveFromFile(ScanSession, const std::string&, std::stop_token) override {}
    void saveFromFilePrecomputed(ScanSession, const std::string&, std::stop_token) override {}
    void refreshAggregates(const UUID&) override {}
    void updateSession(const ScanSession&) override {}
    std::optional<ScanSession> latestSession() override { return std::nullopt; }
    std::vector<ScanSession> allSessions() override { return {}; }
    void evictNodes(const UUID&) override {}

private:
    // Not owned: the wrapped store has to outlive this object and any engine that reads through
    // it.
    IndexStoreType& inner_;
};

/// The nodes of `inner`, counting the reads; the first read waits until `release` is called.
class StoreHoldingTheFirstNodeRead final : public StoreReadingFrom {
public:
    using StoreReadingFrom::StoreReadingFrom;

    NodeList nodes(const UUID& sessionID) override {
        // fetch_add returns the count before the call, so exactly one caller sees 0 even when
        // several arrive together. That caller announces itself before it blocks; in the reverse
        // order a test waiting for firstReadStarted would never go on to release it.
        if (reads.fetch_add(1) == 0) {
            firstReadStarted.count_down();
            released_.wait();
        }
        return StoreReadingFrom::nodes(sessionID);
    }
    // To be called once, as the latch starts at 1 and may not be counted below 0. It stays open
    // afterwards.
    void release() { released_.count_down(); }

    std::atomic<int> reads = 0;
    std::latch firstReadStarted{1};

private:
    std::latch released_{1};
};

// A page superseded while the session's index is built must not make the next request build
// a second index of a million nodes beside it.
TEST_F(LargestQueryEngineTest, RequestsMissingTheCacheDuringABuildWaitForIt) {
    const UUID id = saveSession({node("/a", 2), node("/b", 1)});
    StoreHoldingTheFirstNodeRead holding(store);
    DefaultQueryEngine engine(holding);

    LargestQueryResult first;
    // The results, the store and the engine are captured by reference, so they are declared before
    // the threads that use them.
    std::jthread building([&] { first = engine.largest(id, query(5)); });
    // Without this wait the second request might arrive first and become the builder, and the test
    // would no longer show a request joining a build under way.
    holding.firstReadStarted.wait();
    // Only the first read is held, so a second request that built its own index would run freely
    // and bring the count to 4: two builds and two pages.
    LargestQueryResult second;
    std::jthread waiting(
        [&] { second = engine.largest(id, query(5, 0, LargestSort::nameAscending)); });
    // Time for a request that does not wait to build its own index.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    holding.release();
    // Both threads must have ended before their results are read, since nothing else orders those
    // writes before the checks.
    building.join();
    waiting.join();

    EXPECT_EQ(pathsOf(first.nodes), (std::vector<std::string>{"/a", "/b"}));
    EXPECT_EQ(pathsOf(second.nodes), (std::vector<std::string>{"/a", "/b"}));
    // One read for the one build, and one per page for its nodes.
    EXPECT_EQ(holding.reads, 3);
    EXPECT_TRUE(engine.largest(id, query(1)).cacheHit);
}

TEST_F(LargestQueryEngineTest, LeastRecentlyUsedSessionsAreEvictedBeyondTheLimit) {
    const UUID a = saveSession({node("/a", 1)});
    const UUID b = saveSession({node("/b", 1)});
    const UUID c = saveSession({node("/c", 1)});
    DefaultQueryEngine engine(store, 2);
    engine.largest(a, query(1));
    engine.largest(b, query(1));
    engine.largest(c, query(1));
    // The ids run from least to most recently used. With room for 2, c pushes out a; the hit on b
    // then moves it behind c, so the next miss evicts c and not b.
    EXPECT_EQ(engine.cachedSessionIDs(), (std::vector<UUID>{b, c}));
    EXPECT_TRUE(engine.largest(b, query(1)).cacheHit);
    EXPECT_EQ(engine.cachedSessionIDs(), (std::vector<UUID>{c, b}));
    EXPECT_FALSE(engine.largest(a, query(1)).cacheHit);
    EXPECT_EQ(engine.cachedSessionIDs(), (std::vector<UUID>{b, a}));
}

TEST_F(LargestQueryEngineTest, ALimitBelowOneStillKeepsOneSession) {
    const UUID a = saveSession({node("/a", 1)});
    const UUID b = saveSession({node("/b", 1)});
    // A limit of 0 is raised to 1, so a session still hits on its second request and is evicted
    // only when another one takes the single place.
    DefaultQueryEngine engine(store, 0);
    EXPECT_EQ(engine.maxCachedSessions(), 1);
    engine.largest(a, query(1));
    EXPECT_TRUE(engine.largest(a, query(1)).cacheHit);
    engine.largest(b, query(1));
    EXPECT_EQ(engine.cachedSessionIDs(), (std::vector<UUID>{b}));
    EXPECT_FALSE(engine.largest(a, query(1)).cacheHit);
}

TEST_F(LargestQueryEngineTest, PositionsAShorterNodeListNoLongerHasAreDropped) {
    const UUID id = saveSession({node("/small", 1), node("/medium", 2), node("/large", 3)});
    DefaultQueryEngine engine(store);
    EXPECT_EQ(pathsOf(engine.largestNodes(id, query(10))),
              (std::vector<std::string>{"/large", "/medium", "/small"}));

    // The save reuses the id without an invalidation, so the engine still holds the order of the
    // three old nodes: positions 2, 1, 0.
    saveSession({node("/first", 7), node("/second", 8)}, id);
    // The page takes positions 2 and 1. The new list has only positions 0 and 1, so 2 is dropped
    // and 1 now reads /second. The row comes from the new list while its place comes from the old
    // sizes.
    const LargestQueryResult result = engine.largest(id, query(2));
    EXPECT_TRUE(result.cacheHit);
    EXPECT_EQ(pathsOf(result.nodes), (std::vector<std::string>{"/second"}));
    // The offset moves on by the two positions taken, although only one row came back. Counting
    // rows instead would make the next page start at position 1 of the order again.
    EXPECT_EQ(result.nextOffset, 2);

    saveSession({}, id);
    EXPECT_TRUE(engine.largest(id, query(2)).nodes.empty());
    // Once the old index is gone the empty list is seen as it is, and the request is a miss.
    engine.invalidate(id);
    EXPECT_FALSE(engine.largest(id, query(2)).cacheHit);
}

TEST_F(LargestQueryEngineTest, ConcurrentRequestsAndInvalidationsAgreeOnTheAnswer) {
    std::vector<FileNode> nodes;
    for (int index = 0; index < 500; ++index)
        nodes.push_back(node("/n/" + std::to_string(index), index % 37));
    const UUID id = saveSession(nodes);
    DefaultQueryEngine reference(store);
    const auto expected = reference.largestNodes(id, query(20, 5, LargestSort::nameAscending));

    DefaultQueryEngine engine(store, 1);
    std::vector<std::thread> threads;
    // One slot per thread, sized before the threads start, so that counting needs no lock. The
    // slots are read only after all joins.
    std::vector<int> mismatches(4, 0);
    for (int thread = 0; thread < 4; ++thread) {
        // The loop variable is captured by value because it changes while the threads run;
        // everything else is shared by reference.
        threads.emplace_back([&, thread] {
            for (int round = 0; round < 20; ++round) {
                if (engine.largestNodes(id, query(20, 5, LargestSort::nameAscending)) != expected)
                    ++mismatches[static_cast<std::size_t>(thread)];
                // Thread 3, for example, invalidates in rounds 3, 8, 13 and 18. The four threads
                // drop the index 16 times in all, in between and during the requests of the
                // others.
                if (round % 5 == thread)
                    engine.invalidate(id);
            }
        });
    }
    for (std::thread& each : threads)
        each.join();
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
    EXPECT_LE(engine.cachedSessionIDs().size(), 1U);
}

/// The store `inner`, counting the decoded node lists asked of it.
class StoreCountingNodeLists final : public StoreReadingFrom {
public:
    using StoreReadingFrom::StoreReadingFrom;

    NodeList nodes(const UUID& sessionID) override {
        ++lists;
        return StoreReadingFrom::nodes(sessionID);
    }

    int lists = 0;
};

// A restored session of a million nodes must not be held decoded (about 200 bytes a node) beside
// the index: its pages are read back from its node file.
TEST_F(LargestQueryEngineTest, ASessionWithANodeFileIsAnsweredFromItWithoutDecodedLists) {
    std::vector<FileNode> nodes;
    for (int index = 0; index < 300; ++index) {
        // Node 10, for example, is "/data/Folder 3/Café 10", a directory of size 370 % 101 = 67
        // dated 10. Every third node has no date, so the date order also has undated nodes to
        // place.
        FileNode each =
            node(fmt::format("/data/Folder {}/Caf\xC3\xA9 {}", index % 7, index),
                 (index * 37) % 101, index % 5 == 0 ? FileNodeKind::directory : FileNodeKind::file,
                 index % 3 == 0 ? std::nullopt : std::optional<double>(index % 11));
        each.parentID = UUID::random();
        nodes.push_back(std::move(each));
    }
    const UUID id = saveSession(nodes);
    // Declared before the store that writes into it, so the store is destroyed first and the
    // folder after it.
    testing::TemporaryFolder folder;
    FileBackedIndexStore fileStore(folder.path() + "/IndexStore", 12, 1, 2,
                                   HomeDirectory(folder.path()));
    ScanSession session;
    // The same id as in the in-memory store, so one request can be put to both engines.
    session.id = id;
    session.rootPath = "/data";
    fileStore.save(session, makeNodeList(nodes));
    StoreCountingNodeLists counting(fileStore);

    DefaultQueryEngine fromFile(counting);
    DefaultQueryEngine fromList(store);
    // "folder 3/caf" crosses a slash and so matches only in paths; it finds the 43 nodes 3, 10, up
    // to 297, fewer than its limit, which makes that page the complete answer. The last query
    // mixes upper-case ASCII with a lower-case é.
    const std::vector<LargestQuery> queries{
        query(10),
        query(25, 40, LargestSort::nameAscending),
        query(7, 3, LargestSort::modifiedDescending, LargestNodeType::files, 20),
        query(500, 0, LargestSort::sizeDescending, LargestNodeType::all, 0, "folder 3/caf"),
        query(4, 2, LargestSort::nameAscending, LargestNodeType::directories, 0, "CAF\xC3\xA9 1"),
    };
    for (const LargestQuery& request : queries) {
        SCOPED_TRACE(request.searchQuery + " " + std::to_string(request.offset));
        const LargestQueryResult expected = fromList.largest(id, request);
        const LargestQueryResult answered = fromFile.largest(id, request);
        // Two empty pages would agree without showing anything, so each query has to find rows.
        ASSERT_FALSE(expected.nodes.empty());
        EXPECT_EQ(answered.nodes, expected.nodes);
        EXPECT_EQ(answered.hasMore, expected.hasMore);
        EXPECT_EQ(answered.nextOffset, expected.nextOffset);
    }
    // Neither building the index nor reading the page rows asked the store for a decoded list.
    EXPECT_EQ(counting.lists, 0);
}

/// The node files of `inner`; every lookup after the first waits until `release` is called, so
/// that an index built after a page read from the file alone stays unbuilt meanwhile.
class StoreHoldingLaterFileLookups final : public StoreReadingFrom {
public:
    using StoreReadingFrom::StoreReadingFrom;

    std::optional<std::string> nodesFileURL(const UUID& sessionID) override {
        // The first lookup sees 0 and passes; later ones block until the latch opens and then pass
        // freely. Only nodesFileURL is held: nodesFileURLNonisolated still goes straight to the
        // wrapped store.
        if (lookups_.fetch_add(1) > 0)
            released_.wait();
        return StoreReadingFrom::nodesFileURL(sessionID);
    }
    void release() { released_.count_down(); }

private:
    std::atomic<int> lookups_ = 0;
    std::latch released_{1};
};

// Polls until the engine holds some session, whichever it is, so it tells something only for an
// engine whose cache was empty. After 20 seconds it returns false, which fails the test instead of
// hanging it. The steady clock keeps the deadline independent of changes to the system time.
bool waitUntilCached(const DefaultQueryEngine& engine) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (engine.cachedSessionIDs().empty()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A restart lists its first page before the session's index of a million records is built: a
// short page in size order without a search is read from the node file's sizes and kinds and the
// records that can be on it, and has the rows and figures of the index built after it.
TEST_F(LargestQueryEngineTest, ALeadingSizePageIsReadFromTheNodeFileAsTheIndexWouldGiveIt) {
    std::vector<FileNode> nodes;
    // The test for 3 comes first, so node 21 is a directory and not a symlink.
    for (int index = 0; index < 600; ++index)
        nodes.push_back(tiedNode(index, index % 3 == 0   ? FileNodeKind::directory
                                        : index % 7 == 0 ? FileNodeKind::symlink
                                                         : FileNodeKind::file));
    testing::TemporaryFolder folder;
    FileBackedIndexStore fileStore(folder.path() + "/IndexStore", 12, 1, 2,
                                   HomeDirectory(folder.path()));
    ScanSession session;
    session.id = UUID::random();
    session.rootPath = "/";
    fileStore.save(session, makeNodeList(nodes));

    const std::vector<std::pair<std::int64_t, std::int64_t>> pages{
        {1, 0}, {120, 0}, {7, 33}, {50, 560}, {9, 700}};
    // The last filter admits nothing, as the sizes made by tiedNode end at 14. The page read from
    // the file must then be empty with the same figures as the page from the index.
    const std::vector<std::pair<LargestNodeType, std::int64_t>> filters{
        {LargestNodeType::all, 0},
        {LargestNodeType::files, 6},
        {LargestNodeType::directories, 0},
        {LargestNodeType::symlinks, 20}};
    for (const auto& [type, minimumSize] : filters) {
        for (const auto& [limit, offset] : pages) {
            SCOPED_TRACE(fmt::format("type {} minimum {} page {}+{}", rawValue(type), minimumSize,
                                     offset, limit));
            const LargestQuery request =
                query(limit, offset, LargestSort::sizeDescending, type, minimumSize);
            // Each case needs its own pair: an opened latch cannot be shut again, and the engine
            // must start without an index.
            StoreHoldingLaterFileLookups holding(fileStore);
            DefaultQueryEngine engine(holding);
            const LargestQueryResult leading = engine.largest(session.id, request);
            // No session is cached while the build is held, so the rows just returned cannot have
            // come from an index.
            EXPECT_TRUE(engine.cachedSessionIDs().empty());
            holding.release();
            ASSERT_TRUE(waitUntilCached(engine));
            // The same request again, now from the finished index, as the cache hit below
            // confirms.
            const LargestQueryResult indexed = engine.largest(session.id, request);
            EXPECT_TRUE(indexed.cacheHit);
            EXPECT_TRUE(leading.nodes == indexed.nodes);
            EXPECT_EQ(leading.hasMore, indexed.hasMore);
            EXPECT_EQ(leading.nextOffset, indexed.nextOffset);
            EXPECT_EQ(leading.scannedCandidates, indexed.scannedCandidates);
        }
    }

    // Too many records as large as the page's smallest: the page waits for the index.
    ScanSession tied;
    tied.id = UUID::random();
    tied.rootPath = "/";
    std::vector<FileNode> equal;
    for (int index = 0; index < 17'000; ++index)
        equal.push_back(node("/t/" + std::to_string(index), 5));
    fileStore.save(tied, makeNodeList(equal));
    // This store holds nothing back. All 17,000 sizes are equal, so the sizes cannot narrow down
    // which records belong on the page. The request then builds the index itself, and the session
    // is cached as soon as it returns, without waitUntilCached.
    DefaultQueryEngine engine(fileStore);
    EXPECT_EQ(engine.largest(tied.id, query(120)).nodes.size(), 120u);
    EXPECT_EQ(engine.cachedSessionIDs(), std::vector<UUID>{tied.id});
}

/// A session saved to a node file in its own store, and the same nodes in the fixture's
/// in-memory store, whose engine answers from the whole index.
struct NodeFileSession {
    // Saves the nodes under one id in both stores, so an answer read from the file can be compared
    // with one from the list. The list store is only written to here and no reference to it is
    // kept.
    NodeFileSession(const std::vector<FileNode>& nodes, InMemoryIndexStore& listStore)
        : fileStore(folder.path() + "/IndexStore", 12, 1, 2, HomeDirectory(folder.path())) {
        ScanSession session;
        session.id = id;
        session.rootPath = "/";
        fileStore.save(session, makeNodeList(nodes));
        listStore.save(session, makeNodeList(nodes));
    }

    UUID id = UUID::random();
    // Has to stay above fileStore: members are initialised in this order, and the store's path is
    // taken from the folder. On destruction the store goes first.
    testing::TemporaryFolder folder;
    FileBackedIndexStore fileStore;
};

/// Names whose lower-case mapping only decoding tells, beside plain ones: escapes, a text that is
/// not UTF-8, the two letters whose mapping holds an ASCII letter, letters that map to other
/// non-ASCII letters, and sizes that tie.
std::vector<FileNode> searchFixtureNodes() {
    // Two literals are split because a hex escape takes in all hex digits that follow: without the
    // break, the "e" after \xAA and after \x9F would become part of the escape.
    const std::vector<std::string> stems{"Report",
                                         "REPORT-final",
                                         "K\xE2\x84\xAA"
                                         "ey",
                                         "\xC4\xB0ndex",
                                         "CAF\xC3\x89",
                                         "caf\xC3\xA9",
                                         "quote\"and\\slash",
                                         "bad\xFFname",
                                         "Gr\xC3\x96\xC3\x9F"
                                         "e",
                                         "tab\tname",
                                         "plain"};
    // Folders with escapes and letters whose mapping only decoding tells, beside plain ones.
    const std::vector<std::string> tops{"Top", "\xC3\x89T\xC3\x89 \"q\"", "Bad\xFF"};
    std::vector<FileNode> nodes;
    // Node 4, for example, is "CAFÉ4" of size 212 in the folder "/Data/ÉTÉ "q" 04/Sub-0/". The
    // remainder by 9 settles the one by 3, so "Top" occurs with 00, 03 and 06 only, the second
    // folder with 01, 04 and 07, and the third with 02, 05 and 08. Searches naming a folder have
    // to keep to these pairs. Every seventh node has 4096, above all other sizes, so many rows tie
    // at the top.
    for (int index = 0; index < 700; ++index) {
        const std::string folder =
            fmt::format("/Data/{} {:02}/Sub-{}/", tops[static_cast<std::size_t>(index) % 3],
                        index % 9, index % 4);
        const std::string name =
            stems[static_cast<std::size_t>(index) % stems.size()] + std::to_string(index % 23);
        nodes.push_back(node(folder + name, index % 7 == 0 ? 4096 : (index * 53) % 997,
                             index % 5 == 0 ? FileNodeKind::directory : FileNodeKind::file,
                             index % 11));
    }
    // A name that is not the path's last part, and holds a "/" as no last part can.
    FileNode renamed = node("/Data/Top 05/Sub-1/renamed", 4096);
    renamed.name = "Odd/Name";
    nodes.push_back(std::move(renamed));
    return nodes;
}

// A search made while the restored session's index is still being built is read from the node
// file's records that can match, with the rows and figures of the whole index.
TEST_F(LargestQueryEngineTest, ASearchBeforeTheIndexIsAnsweredAsTheIndexWouldAnswerIt) {
    NodeFileSession session(searchFixtureNodes(), store);
    StoreHoldingLaterFileLookups holding(session.fileStore);
    DefaultQueryEngine beforeIndex(holding);
    DefaultQueryEngine whole(store);
    // The texts are written as they look after decoding and lower-casing. "kkey" finds the stem
    // with the Kelvin sign, which maps to a plain k, and "i" with a combining dot finds the dotted
    // capital İ. U+FFFD stands where the byte \xFF was not valid UTF-8. "odd/na" can match only
    // the one name that holds a slash.
    const std::vector<LargestQuery> queries{
        query(120, 0, LargestSort::sizeDescending, LargestNodeType::all, 0, "report"),
        query(5, 3, LargestSort::sizeDescending, LargestNodeType::files, 100, "REPORT"),
        query(10, 0, LargestSort::sizeDescending, LargestNodeType::all, 0, "top 03/sub"),
        query(10, 20, LargestSort::sizeDescending, LargestNodeType::all, 0, "sub-2/caf"),
        query(8, 0, LargestSort::sizeDescending, LargestNodeType::all, 0, "kkey"),
        query(8, 0, LargestSort::sizeDescending, LargestNodeType::all, 0, "i\xCC\x87ndex"),
        query(30, 0, LargestSort::sizeDescending, LargestNodeType::all, 0, "caf\xC3\xA9"),
        query(30, 0, LargestSort::sizeDescending, LargestNodeType::all, 0, "\xC3\xB6\xC3\x9F"),
        query(8, 0, LargestSort::sizeDescending, LargestNodeType::all, 0, "\"and\\"),
        query(8, 0, LargestSort::sizeDescending, LargestNodeType::all, 0, "d\xEF\xBF\xBDn"),
        query(8, 0, LargestSort::sizeDescending, LargestNodeType::all, 0, "b\tn"),
        query(3, 40, LargestSort::sizeDescending, LargestNodeType::directories, 0, "/data/"),
        query(4, 500, LargestSort::sizeDescending, LargestNodeType::all, 0, "  data "),
        query(12, 0, LargestSort::sizeDescending, LargestNodeType::all, 0,
              "\xC3\xA9t\xC3\xA9 \"q\" 04/"),
        query(12, 6, LargestSort::sizeDescending, LargestNodeType::files, 0, "d\xEF\xBF\xBD 02/s"),
        query(8, 0, LargestSort::sizeDescending, LargestNodeType::all, 0, "odd/na"),
        query(10, 0, LargestSort::sizeDescending, LargestNodeType::all, 0, "nowhere"),
    };
    for (const LargestQuery& request : queries) {
        SCOPED_TRACE(request.searchQuery + " offset " + std::to_string(request.offset));
        const LargestQueryResult expected = whole.largest(session.id, request);
        // The searches share one engine while lookups are held. The first lookup is the only one
        // let through, so a later search that called nodesFileURL on this thread would block here.
        const LargestQueryResult answered = beforeIndex.largest(session.id, request);
        // Only "nowhere" may come back empty; any other empty page would make the comparisons
        // below agree about nothing.
        EXPECT_EQ(expected.nodes.empty(), request.searchQuery == "nowhere");
        EXPECT_TRUE(beforeIndex.cachedSessionIDs().empty());
        // The paths are compared first because a mismatch then prints readable rows; the next line
        // compares whole nodes but prints none.
        EXPECT_EQ(pathsOf(answered.nodes), pathsOf(expected.nodes));
        EXPECT_TRUE(answered.nodes == expected.nodes);
        EXPECT_EQ(answered.hasMore, expected.hasMore);
        EXPECT_EQ(answered.nextOffset, expected.nextOffset);
        EXPECT_EQ(answered.scannedCandidates, expected.scannedCandidates);
    }
    // Opened before the engine goes out of scope: a build still waiting in the held lookup would
    // otherwise stay blocked for good.
    holding.release();
}

// A path fragment that every record below one folder holds is answered before the index however
// many records that folder holds: they match by their folder, without being decoded.
TEST_F(LargestQueryEngineTest, ASearchMatchingMoreRecordsThanItDecodesIsAnsweredByTheirFolders) {
    std::vector<FileNode> nodes;
    // The nodes spread over 500 folders of 280 each. Those whose number is a multiple of 10 lie
    // under Narrow and the others under Wide, so "WIDE/" matches 126,000 records.
    for (int index = 0; index < 140'000; ++index)
        nodes.push_back(node(
            fmt::format("/big/{}/F{}/n{}", index % 10 == 0 ? "Narrow" : "Wide", index % 500, index),
            index % 9973, index % 40 == 0 ? FileNodeKind::directory : FileNodeKind::file));
    NodeFileSession session(nodes, store);
    StoreHoldingLaterFileLookups holding(session.fileStore);
    DefaultQueryEngine beforeIndex(holding);
    DefaultQueryEngine whole(store);
    // The first three texts end within the folder part, so a folder decides for all its records.
    // "f21/n1" reaches into the name: /big/Wide/F21/n1021 matches but n521 beside it does not, so
    // the folder alone cannot settle it.
    const std::vector<LargestQuery> queries{
        query(120, 0, LargestSort::sizeDescending, LargestNodeType::all, 0, "WIDE/"),
        query(50, 300, LargestSort::sizeDescending, LargestNodeType::files, 9000, "big/wide"),
        query(20, 0, LargestSort::sizeDescending, LargestNodeType::directories, 0, "narrow/f1"),
        query(30, 0, LargestSort::sizeDescending, LargestNodeType::all, 0, "f21/n1"),
    };
    for (const LargestQuery& request : queries) {
        SCOPED_TRACE(request.searchQuery);
        const LargestQueryResult expected = whole.largest(session.id, request);
        const LargestQueryResult answered = beforeIndex.largest(session.id, request);
        ASSERT_FALSE(expected.nodes.empty());
        EXPECT_TRUE(beforeIndex.cachedSessionIDs().empty());
        EXPECT_TRUE(answered.nodes == expected.nodes);
        EXPECT_EQ(answered.hasMore, expected.hasMore);
        EXPECT_EQ(answered.nextOffset, expected.nextOffset);
        EXPECT_EQ(answered.scannedCandidates, expected.scannedCandidates);
    }
    holding.release();
}

// A scan stops the index built ahead of searches, and quitting does not wait for it: the build
// ends at its next chunk, and a stopped build is never the one that answers.
TEST_F(LargestQueryEngineTest, AStoppedBackgroundBuildEndsAtOnceAndAnswersNothing) {
    std::vector<FileNode> nodes;
    for (int index = 0; index < 120'000; ++index)
        nodes.push_back(node(fmt::format("/s/{}/n{}", index % 300, index), index % 5000));
    NodeFileSession session(nodes, store);
    // A page in name order is not one of those read from the node file alone, so this query needs
    // a complete index.
    const LargestQuery byName = query(7, 30, LargestSort::nameAscending);
    const auto fullBuildStart = std::chrono::steady_clock::now();
    const LargestQueryResult expected =
        DefaultQueryEngine(session.fileStore).largest(session.id, byName);
    // The measured time covers building the index, reading the page and destroying the temporary
    // engine. It serves as the yardstick for the quit below, which keeps that check independent of
    // the machine's speed.
    const auto fullBuild = std::chrono::steady_clock::now() - fullBuildStart;

    StoreHoldingLaterFileLookups stopping(session.fileStore);
    DefaultQueryEngine engine(stopping);
    // This page comes from the node file and starts the background build, which then waits in its
    // held lookup.
    ASSERT_EQ(engine.largest(session.id, query(5)).nodes.size(), 5u);
    // The stop comes while the build is held, so it cannot have finished. Once released it must
    // not supply the answer: the request by name has to get the complete order, equal to the one
    // computed above.
    engine.stopBackgroundBuilds();
    stopping.release();
    EXPECT_TRUE(engine.largest(session.id, byName).nodes == expected.nodes);

    // A second store is needed because the first one's latch is open by now and would no longer
    // hold a build back.
    StoreHoldingLaterFileLookups quitting(session.fileStore);
    // Held by pointer so that the engine can be destroyed at a chosen moment and the destruction
    // timed.
    auto quitEngine = std::make_unique<DefaultQueryEngine>(quitting);
    ASSERT_EQ(quitEngine->largest(session.id, query(5)).nodes.size(), 5u);
    // The lookup must be opened before the engine is destroyed; otherwise the time measured would
    // include a build that cannot move.
    quitting.release();
    const auto quitStart = std::chrono::steady_clock::now();
    quitEngine.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - quitStart, fullBuild / 3);
}

// During a scan's post-processing the index built ahead of searches waits: the first page is
// read from the node file meanwhile, and the build starts once the hold ends.
TEST_F(LargestQueryEngineTest, AHeldBackgroundBuildStartsWhenTheHoldEnds) {
    std::vector<FileNode> nodes;
    for (int index = 0; index < 300; ++index)
        nodes.push_back(node(fmt::format("/h/{}/n{}", index % 7, index), index % 41));
    NodeFileSession session(nodes, store);
    DefaultQueryEngine engine(session.fileStore);
    // Set before the first request, since that request is what would start the build.
    engine.holdBackgroundBuilds(true);
    EXPECT_TRUE(engine.largest(session.id, query(10)).nodes ==
                DefaultQueryEngine(store).largest(session.id, query(10)).nodes);
    // Gives a build that ignored the hold time to show up in the cache; 300 nodes are indexed
    // quickly.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(engine.cachedSessionIDs().empty());
    engine.holdBackgroundBuilds(false);
    EXPECT_TRUE(waitUntilCached(engine));
}

// Nodes that the session's index does not hold join a page where the engine lists them when it
// holds them, by the query's order and filters; past the page's last row only on the last page.
TEST_F(LargestQueryEngineTest, NodesJoinAPageWhereTheEngineWouldListThem) {
    const std::vector<FileNode> held{
        node("/h/Beta", 40, FileNodeKind::file, 5), node("/h/alpha", 20, FileNodeKind::file, 9),
        node("/h/dir", 30, FileNodeKind::directory, 1), node("/h/zeta", 5, FileNodeKind::file, 3),
        node("/h/eta", 12, FileNodeKind::file, 4)};
    const std::vector<FileNode> more{node("/m/gamma", 25, FileNodeKind::file, 7),
                                     node("/m/Tiny", 1, FileNodeKind::file, 8),
                                     node("/m/first", 50, FileNodeKind::file, 2)};
    // One session holds the first five nodes and the other all eight, so the engine's own answer
    // for the larger one serves as the expected order.
    std::vector<FileNode> all = held;
    all.insert(all.end(), more.begin(), more.end());
    const UUID heldID = saveSession(held);
    const UUID allID = saveSession(all);
    DefaultQueryEngine engine(store);
    const std::vector<LargestQuery> queries{
        query(2),
        query(2, 0, LargestSort::nameAscending),
        query(2, 0, LargestSort::modifiedDescending),
        query(2, 0, LargestSort::sizeDescending, LargestNodeType::files),
        query(1, 0, LargestSort::sizeDescending, LargestNodeType::directories),
        query(2, 0, LargestSort::nameAscending, LargestNodeType::all, 10),
        query(2, 0, LargestSort::sizeDescending, LargestNodeType::all, 0, " A\n"),
        query(2, 0, LargestSort::modifiedDescending, LargestNodeType::all, 0, "/m/"),
    };
    for (const LargestQuery& request : queries) {
        const std::string label =
            fmt::format("sort {} type {} minimum {} search '{}'", static_cast<int>(request.sort),
                        static_cast<int>(request.type), request.minimumSize, request.searchQuery);
        const std::vector<std::string> expected = allPaths(engine, allID, request);
        LargestQuery whole = request;
        // With this limit the page holds all matches of the smaller session. It is therefore the
        // last page, and the added nodes may also go below its final row.
        whole.limit = 1000;
        EXPECT_EQ(
            pathsOf(withNodesInPageOrder(engine.largestNodes(heldID, whole), more, request, true)),
            expected)
            << label;

        // A first page cut short lists what comes up to its last row.
        const LargestQueryResult page = engine.largest(heldID, request);
        // By size, the page of two is Beta (40) and dir (30) with more to follow. The expected
        // rows run up to dir: first (50), Beta, dir. That is one more than the limit, while gamma
        // (25) is left out because it belongs after the page. hasMore implies that the page has a
        // last row to look for.
        const auto end =
            page.hasMore ? std::ranges::find(expected, page.nodes.back().path) + 1 : expected.end();
        EXPECT_EQ(pathsOf(withNodesInPageOrder(page.nodes, more, request, !page.hasMore)),
                  std::vector<std::string>(expected.begin(), end))
            << label;
    }

    // The same path with another size and a new id: the row already listed wins and nothing is
    // added. The held nodes are passed unsorted and come back in the same order, so rows on the
    // page are not sorted again.
    FileNode listedAlready = node("/h/alpha", 99);
    EXPECT_EQ(pathsOf(withNodesInPageOrder(held, {listedAlready}, query(10), true)), pathsOf(held));
}

TEST(LargestQueryEnumsTest, RawValuesAreTheCaseNamesInDeclarationOrder) {
    EXPECT_EQ(allCases<LargestSort>(),
              (std::vector<LargestSort>{LargestSort::sizeDescending, LargestSort::nameAscending,
                                        LargestSort::modifiedDescending}));
    EXPECT_EQ(fromRawValue<LargestSort>("nameAscending"), LargestSort::nameAscending);
    // Raw values must match exactly: neither a different case nor a trailing space is forgiven,
    // unlike in search texts, which are trimmed.
    EXPECT_EQ(fromRawValue<LargestSort>("NameAscending"), std::nullopt);
    EXPECT_EQ(rawValue(LargestNodeType::symlinks), "symlinks");
    EXPECT_EQ(fromRawValue<LargestNodeType>("files "), std::nullopt);
}

} // namespace
} // namespace kelvane

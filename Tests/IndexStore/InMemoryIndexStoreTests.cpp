/*
 * Checks the answers of InMemoryIndexStore, which keeps records and node lists without a folder of
 * its own. Saving an identifier again keeps its place in the list, saving computes no totals, and
 * saving from a file reads that file without moving it. Each test builds its own store, so no
 * state is shared between tests.
 */
#include "IndexStore/InMemoryIndexStore.h"
#include "IndexStoreFixtures.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using testing::sampleNodes;
using testing::sampleSession;
using testing::visitedSessions;

InMemoryIndexStore makeStore() {
    return InMemoryIndexStore(HomeDirectory("/home/tester"));
}

TEST(InMemoryIndexStoreTests, EmptyStoreAnswersNothing) {
    InMemoryIndexStore store = makeStore();
    EXPECT_EQ(store.latestSession(), std::nullopt);
    EXPECT_TRUE(store.allSessions().empty());
    // An unknown identifier gives an empty list, never null, so callers may dereference the
    // result; the check stops the test before the next line does so.
    ASSERT_NE(store.nodes(UUID::random()), nullptr);
    EXPECT_TRUE(store.nodes(UUID::random())->empty());
    EXPECT_EQ(store.nodesFileURL(UUID::random()), std::nullopt);
}

TEST(InMemoryIndexStoreTests, SavingAgainReplacesRecordAndNodesButKeepsThePlace) {
    InMemoryIndexStore store = makeStore();
    ScanSession first = sampleSession("/data/a");
    const ScanSession second = sampleSession("/data/b");
    store.save(first, makeNodeList(sampleNodes("/data/a", 2)));
    store.save(second, makeNodeList(sampleNodes("/data/b", 1)));

    // The identifier stays the same while root and nodes change, so this save replaces the first
    // entry and adds none.
    first.rootPath = "/data/a2";
    const NodeList replacement = makeNodeList(sampleNodes("/data/a2", 3));
    store.save(first, replacement);

    const std::vector<ScanSession> sessions = store.allSessions();
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0], first);
    EXPECT_EQ(sessions[1], second);
    EXPECT_EQ(visitedSessions(store), sessions);
    // The latest session is the last in the list, not the one saved last: the first was saved
    // again but kept its earlier place.
    EXPECT_EQ(store.latestSession(), second);
    // The list is shared, not copied.
    EXPECT_EQ(store.nodes(first.id).get(), replacement.get());
    // The stored record equals this one, as checked above, so the empty list holds for the store
    // as well.
    EXPECT_TRUE(first.topCategories.empty()) << "saving computes no aggregates";
}

// An update never adds to the list. For a listed identifier it replaces the record in place, as
// the second half shows.
TEST(InMemoryIndexStoreTests, UpdateOfAnUnsavedIdentifierIsStoredButNotListed) {
    InMemoryIndexStore store = makeStore();
    const ScanSession saved = sampleSession("/data/a");
    store.save(saved, nullptr);
    ScanSession stranger = sampleSession("/data/b");
    store.updateSession(stranger);
    EXPECT_EQ(store.allSessions(), std::vector<ScanSession>{saved});
    EXPECT_EQ(visitedSessions(store), std::vector<ScanSession>{saved});
    EXPECT_EQ(store.latestSession(), saved);

    ScanSession changed = saved;
    changed.stats.discoveredBytes = 1;
    store.updateSession(changed);
    EXPECT_EQ(store.latestSession(), changed);
}

// Three nodes of 0, 100 and 200 bytes give 300 bytes in 3 items.
TEST(InMemoryIndexStoreTests, RefreshAggregatesCountsTheNodesAndSkipsAnEmptyList) {
    InMemoryIndexStore store = makeStore();
    ScanSession withNodes = sampleSession("/data/a");
    ScanSession withoutNodes = sampleSession("/data/b");
    // This entry fits no node, so it would vanish if the refresh counted the empty list. It has to
    // be there unchanged afterwards.
    withoutNodes.topOwners = {AggregatedItem{"user", 5, 1, "safe"}};
    store.save(withNodes, makeNodeList(sampleNodes("/data/a", 3)));
    store.save(withoutNodes, makeNodeList({}));

    store.refreshAggregates(withNodes.id);
    store.refreshAggregates(withoutNodes.id);
    // An unknown identifier is ignored without an exception.
    store.refreshAggregates(UUID::random());

    const std::vector<ScanSession> sessions = store.allSessions();
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0].topExtensions,
              (std::vector<AggregatedItem>{AggregatedItem{".txt", 300, 3, "safe"}}));
    EXPECT_EQ(sessions[0].histogramBuckets.size(), 4u);
    EXPECT_EQ(sessions[1], withoutNodes);
}

// The nodes are decoded into memory, so the file is not needed afterwards and stays with the
// caller.
TEST(InMemoryIndexStoreTests, SaveFromFileDecodesTheFileAndLeavesItInPlace) {
    testing::TemporaryFolder folder;
    InMemoryIndexStore store = makeStore();
    const std::vector<FileNode> nodes = sampleNodes("/data/a", 3);
    const std::string path = testing::writeNodeStream(folder.path(), nodes);
    const ScanSession session = sampleSession("/data/a");

    store.saveFromFile(session, path);
    EXPECT_EQ(*store.nodes(session.id), nodes);
    EXPECT_EQ(store.latestSession(), session);
    EXPECT_TRUE(std::filesystem::exists(path));

    const std::string emptyList = folder.path() + "/empty.json";
    // An empty array is a valid file: the session is stored with no nodes.
    testing::writeRawFile(emptyList, "[]");
    const ScanSession empty = sampleSession("/data/b");
    store.saveFromFilePrecomputed(empty, emptyList);
    EXPECT_TRUE(store.nodes(empty.id)->empty());
    EXPECT_EQ(store.allSessions().size(), 2u);
}

// The whole file has to be decoded before anything is stored. The broken text stops in the middle
// of its first object, and no session may be listed for it.
TEST(InMemoryIndexStoreTests, SaveFromAMissingOrBrokenFileFailsAndStoresNothing) {
    testing::TemporaryFolder folder;
    InMemoryIndexStore store = makeStore();
    const std::string broken = folder.path() + "/broken.json";
    testing::writeRawFile(broken, "[{\"id\":");
    EXPECT_ANY_THROW(store.saveFromFile(sampleSession("/a"), folder.path() + "/missing.json"));
    EXPECT_ANY_THROW(store.saveFromFile(sampleSession("/a"), broken));
    EXPECT_TRUE(store.allSessions().empty());
}

} // namespace
} // namespace kelvane

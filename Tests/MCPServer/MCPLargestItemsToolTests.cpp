/*
 * Asks largest_query for the biggest items and groups and checks which source answers. A plain
 * request goes to the query engine, an unfiltered grouping to the lists stored with the session,
 * and a size floor or path prefix makes the service group the session's nodes; a snapshot id takes
 * precedence over a session id. The fixture class saves an older and a later session, and tests
 * add snapshots where they need them before using call(). The last test builds its own session,
 * rooted below home, to check folder keys at the root.
 */
#include "MCPToolFixtures.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using namespace testing;
using Object = JSONValue::Object;

class MCPLargestItemsToolTests : public ::testing::Test {
protected:
    MCPLargestItemsToolTests() {
        ScanSession older = indexSession(toolUUID(1), "/Users/u1", 0, 1);
        // The one file of the older session appears nowhere else, so old.bin in an answer proves
        // that this session was used.
        fixture.save(older, {node("/Users/u1/old.bin", 5)});
        ScanSession latest = indexSession(toolUUID(2), "/Users/u1", 10, 11);
        // /Users/u1/Music is in the stored list but has no node, so a Music row can come from the
        // list alone.
        latest.topFolders = {{"/Users/u1/Documents/Projects", 700, 3, "safe"},
                             {"/Users/u1/Music", 200, 1, "safe"}};
        latest.topCategories = {{"Media", 900, 4, "safe"}};
        // The nodes include the root itself, which already holds its files' bytes, and a zero-byte
        // file, for the edge cases below.
        fixture.save(latest, {
                                 node("/Users/u1", 1000, FileNodeKind::directory),
                                 node("/Users/u1/Documents/Projects/a.mov", 600),
                                 node("/Users/u1/Documents/Projects/b.txt", 100),
                                 node("/Users/u1/Docs/c.txt", 50),
                                 node("/Users/u1/empty", 0),
                             });
    }

    // Unlike a rawRedacted answer, the default form here hides file names, so tests that tell
    // files apart pass rawRedacted.
    JSONValue call(Object arguments, MCPPathPolicy policy = MCPPathPolicy::generalized) {
        return fixture.service()->callTool("largest_query", arguments, toolContext(policy));
    }

    ToolServiceFixture fixture;
};

TEST_F(MCPLargestItemsToolTests, PlainRequestIsAnsweredByTheQueryEngineForTheLatestSession) {
    const JSONValue result = call({}, MCPPathPolicy::rawRedacted);
    EXPECT_EQ(*at(result, "groupBy").stringValue(), "item");
    EXPECT_EQ(at(result, "limit"), JSONValue(50));
    EXPECT_EQ(*at(result, "cursor").stringValue(), "0");
    // Rows run from the largest to the smallest, and the query engine keeps the zero-byte file as
    // the last.
    EXPECT_EQ(itemKeys(result),
              (std::vector<std::string>{"~", "~/Documents/Projects/a.mov",
                                        "~/Documents/Projects/b.txt", "~/Docs/c.txt", "~/empty"}));
    EXPECT_EQ(
        items(result)[1].encoded(),
        canonical(
            R"({"bytes":600,"confidence":1,"items":1,"key":"~/Documents/Projects/a.mov","risk":"safe"})"));
    EXPECT_TRUE(result.member("scannedCandidates"));
    EXPECT_TRUE(result.member("latencyMS"));
    EXPECT_TRUE(at(result, "cacheHit").boolValue());
    EXPECT_FALSE(result.member("nextCursor"));

    const JSONValue paged = call({{"limit", 0}, {"cursor", "1"}, {"sessionId", "not-a-uuid"}});
    EXPECT_EQ(itemKeys(paged), (std::vector<std::string>{"~/Documents/*"}));
    EXPECT_EQ(*at(paged, "nextCursor").stringValue(), "2");
    // A grouping the tool does not know is read as "item", and 1000 is capped at 200.
    EXPECT_EQ(*at(call({{"groupBy", "size"}, {"limit", 1000}}), "groupBy").stringValue(), "item");
    EXPECT_EQ(at(call({{"limit", 1000}}), "limit"), JSONValue(200));
}

TEST_F(MCPLargestItemsToolTests, EmptyStoreHasNoSessionToAsk) {
    // The member fixture already holds two sessions, so this test needs one of its own.
    ToolServiceFixture empty;
    try {
        empty.service()->callTool("largest_query", {}, toolContext());
        ADD_FAILURE() << "no error";
    } catch (const MCPToolServiceError& error) {
        EXPECT_EQ(error.code(), "NOT_FOUND");
        EXPECT_EQ(error.message(), "No scan session is available yet");
    }
}

TEST_F(MCPLargestItemsToolTests, UnfilteredGroupingsComeFromTheStoredLists) {
    const JSONValue folders =
        call({{"groupBy", "folder"}, {"limit", 1}}, MCPPathPolicy::rawRedacted);
    // scannedCandidates is 2, the length of the stored list, and not the five nodes of the
    // session.
    EXPECT_EQ(
        folders.encoded(),
        canonical(
            R"({"cacheHit":true,"cursor":"0","groupBy":"folder","items":[{"bytes":700,"confidence":1,"items":3,"key":"~/Documents/Projects","risk":"safe"}],"latencyMS":0,"limit":1,"scannedCandidates":2})"));
    EXPECT_EQ(itemKeys(call({{"groupBy", "folder"}, {"cursor", 1}})),
              (std::vector<std::string>{"~/Music/*"}));

    // A grouping the session stored no list for is counted from the nodes.
    const JSONValue owners = call({{"groupBy", "owner"}});
    EXPECT_FALSE(at(owners, "cacheHit").boolValue().value());
    // All five nodes lie in the user's home, so they fall into one owner group.
    EXPECT_EQ(itemKeys(owners), (std::vector<std::string>{"user"}));
}

TEST_F(MCPLargestItemsToolTests, SizeFloorsAndPrefixesGroupTheNodes) {
    const JSONValue folders =
        call({{"groupBy", "folder"}, {"minBytes", 1}}, MCPPathPolicy::rawRedacted);
    EXPECT_FALSE(at(folders, "cacheHit").boolValue().value());
    // The floor of one byte drops the empty file, so four of five nodes are candidates.
    EXPECT_EQ(at(folders, "scannedCandidates"), JSONValue(4));
    // A file counts for its parent folder: a.mov and b.txt make 700 for Projects, c.txt makes 50
    // for Docs.
    EXPECT_EQ(itemKeys(folders), (std::vector<std::string>{"~", "~/Documents/Projects", "~/Docs"}))
        << "the root's own node counts for the root, not for the folder above it";

    const auto prefixed = [this](std::string prefix) {
        return itemKeys(call({{"pathPrefix", std::move(prefix)}}, MCPPathPolicy::rawRedacted));
    };
    const std::vector<std::string> projects{"~/Documents/Projects/a.mov",
                                            "~/Documents/Projects/b.txt"};
    // The "~" is expanded to the home folder before the comparison; the next two lines show that
    // outer white space, a trailing slash and ".." are cleaned away too.
    EXPECT_EQ(prefixed("~/Documents"), projects);
    EXPECT_EQ(prefixed(" ~/Documents/ \n"), projects);
    EXPECT_EQ(prefixed("/Users/u1/Documents/Projects/../Projects"), projects);
    EXPECT_EQ(prefixed("~").size(), 4u) << "zero-byte nodes are left out of grouped rows";
    EXPECT_EQ(prefixed("   ").size(), 5u) << "blank prefix: the query engine answers";
    // A prefix matches whole path components, so ~/Doc finds neither Docs nor Documents.
    EXPECT_EQ(prefixed("~/Doc"), std::vector<std::string>{});
    EXPECT_EQ(prefixed("/").size(), 4u);

    // Cursor 1 plus two rows gives 3, with c.txt still to come. The two Projects files share one
    // generalized key but are paged as separate rows.
    const JSONValue paged = call({{"pathPrefix", "~"}, {"limit", 2}, {"cursor", 1}});
    EXPECT_EQ(*at(paged, "nextCursor").stringValue(), "3");
    EXPECT_EQ(at(paged, "scannedCandidates"), JSONValue(5))
        << "the zero-byte node counts as a candidate";
    // Four rows remain without the empty file, so cursor 4 is just past the end.
    const JSONValue pastEnd = call({{"pathPrefix", "~"}, {"cursor", 4}});
    EXPECT_EQ(items(pastEnd).size(), 0u);
    EXPECT_FALSE(pastEnd.member("nextCursor"));
}

TEST_F(MCPLargestItemsToolTests, SnapshotsAnswerBeforeSessionsAndHaveNoKinds) {
    fixture.snapshotStore->entriesByID[toolUUID(9)] = {
        {"/Users/u1/Documents", 300, SnapshotFootprintEntryKind::directory},
        {"/Users/u1/Pictures.JPG", 200, SnapshotFootprintEntryKind::directory},
        {"/Users/u1/.kelvane-direct-files", 10, SnapshotFootprintEntryKind::directFiles},
    };
    // Both ids are valid and the snapshot wins. Its rows have no file kind here, so Pictures.JPG
    // goes by its name, in lower case, though it is stored as a directory. Documents and the
    // direct-files row share "(none)": 300 + 10 = 310. The page also carries no cacheHit,
    // latencyMS or scannedCandidates.
    const JSONValue result = call({{"snapshotId", toolUUID(9).uuidString()},
                                   {"sessionId", toolUUID(1).uuidString()},
                                   {"groupBy", "extension"}});
    EXPECT_EQ(
        result.encoded(),
        canonical(
            R"json({"cursor":"0","groupBy":"extension","items":[{"bytes":310,"confidence":1,"items":2,"key":"(none)","risk":"safe"},{"bytes":200,"confidence":1,"items":1,"key":".jpg","risk":"safe"}],"limit":50})json"));

    // "nope" is no UUID, so the session id is used.
    const JSONValue session =
        call({{"snapshotId", "nope"}, {"sessionId", toolUUID(1).uuidString()}},
             MCPPathPolicy::rawRedacted);
    EXPECT_EQ(itemKeys(session), (std::vector<std::string>{"~/old.bin"}));
    // A well-formed but unknown snapshot id gives an empty page; the latest session does not step
    // in.
    EXPECT_EQ(items(call({{"snapshotId", toolUUID(10).uuidString()}})).size(), 0u);
}

TEST_F(MCPLargestItemsToolTests, SnapshotGroupsHoldEachByteOnce) {
    // Each folder row holds the rows below it: the home holds 1000 bytes in all.
    fixture.snapshotStore->snapshots = {snapshot(toolUUID(9), "/Users/u1", 1000)};
    // Adding up all six rows would give 2900 bytes, as nested folders repeat the bytes below them.
    fixture.snapshotStore->entriesByID[toolUUID(9)] = {
        {"/Users/u1", 1000, SnapshotFootprintEntryKind::directory},
        {"/Users/u1/.kelvane-direct-files", 100, SnapshotFootprintEntryKind::directFiles},
        {"/Users/u1/Documents", 600, SnapshotFootprintEntryKind::directory},
        {"/Users/u1/Documents/Projects", 600, SnapshotFootprintEntryKind::directory},
        {"/Users/u1/.cargo", 300, SnapshotFootprintEntryKind::directory},
        {"/Users/u1/.cargo/registry", 300, SnapshotFootprintEntryKind::directory},
    };
    const auto grouped = [&](std::string_view groupBy, MCPPathPolicy policy) {
        return at(call({{"snapshotId", toolUUID(9).uuidString()}, {"groupBy", groupBy}}, policy),
                  "items")
            .encoded();
    };
    // Every row is filed under its parent, the home row under itself. Home, the direct files,
    // Documents and .cargo thus make 4 items for "~", yet the bytes stay at 1000, because the home
    // row already holds the other three.
    EXPECT_EQ(grouped("folder", MCPPathPolicy::generalized), canonical(R"j([
        {"bytes":1000,"confidence":1,"items":4,"key":"~","risk":"safe"},
        {"bytes":600,"confidence":1,"items":1,"key":"~/Documents/*","risk":"safe"},
        {"bytes":300,"confidence":1,"items":1,"key":"~/.cargo/*","risk":"caution"}])j"));
    EXPECT_EQ(grouped("folder", MCPPathPolicy::rawRedacted), canonical(R"j([
        {"bytes":1000,"confidence":1,"items":4,"key":"~","risk":"safe"},
        {"bytes":600,"confidence":1,"items":1,"key":"~/Documents","risk":"safe"},
        {"bytes":300,"confidence":1,"items":1,"key":"~/.cargo","risk":"caution"}])j"));
    // Categories do not nest, so they must add up to the home's 1000: 100 direct plus 600 from
    // Documents make Other, and .cargo's 300 make Dev.
    EXPECT_EQ(grouped("category", MCPPathPolicy::generalized), canonical(R"j([
        {"bytes":700,"confidence":1,"items":2,"key":"Other","risk":"safe"},
        {"bytes":300,"confidence":1,"items":1,"key":"Dev","risk":"caution"}])j"));
}

TEST_F(MCPLargestItemsToolTests, UnknownSessionGivesAnEmptyPage) {
    // The latest session has a stored category list, so an empty page shows that it did not
    // replace the unknown one.
    const JSONValue result =
        call({{"sessionId", toolUUID(77).uuidString()}, {"groupBy", "category"}});
    EXPECT_EQ(items(result).size(), 0u);
    EXPECT_EQ(at(result, "scannedCandidates"), JSONValue(0));
    EXPECT_FALSE(result.member("nextCursor"));
}

TEST(MCPLargestFolderKeysTests, GeneralizedFolderKeysAreUniqueAndNeverAboveTheRoot) {
    ToolServiceFixture fixture;
    ScanSession session = indexSession(toolUUID(3), "/Users/u1/Documents", 0, 1);
    // The third stored folder lies above the session's root; its key must not come out as "~".
    session.topFolders = {{"/Users/u1/Documents/a", 500, 1, "safe"},
                          {"/Users/u1/Documents/b", 300, 1, "safe"},
                          {"/Users/u1", 50, 1, "safe"}};
    // The root's 900 bytes are the 500, 300 and 100 of the files below it.
    fixture.save(session, {node("/Users/u1/Documents", 900, FileNodeKind::directory),
                           node("/Users/u1/Documents/a/x.bin", 500),
                           node("/Users/u1/Documents/b/y.bin", 300),
                           node("/Users/u1/Documents/z.bin", 100)});
    const auto call = [&](Object arguments, MCPPathPolicy policy) {
        return fixture.service()->callTool("largest_query", arguments, toolContext(policy));
    };

    const JSONValue grouped =
        call({{"groupBy", "folder"}, {"minBytes", 1}}, MCPPathPolicy::generalized);
    // All four nodes share one generalized key. A plain sum would be 1800; the answer is 900 with
    // 4 items.
    EXPECT_EQ(at(grouped, "items").encoded(), canonical(R"j([
        {"bytes":900,"confidence":1,"items":4,"key":"~/Documents/*","risk":"safe"}])j"))
        << "the root's node holds its files already";
    // In the raw form the same folders stay apart, and z.bin counts for the root that holds it
    // directly.
    EXPECT_EQ(itemKeys(call({{"groupBy", "folder"}, {"minBytes", 1}}, MCPPathPolicy::rawRedacted)),
              (std::vector<std::string>{"~/Documents", "~/Documents/a", "~/Documents/b"}));
    // The three stored folders merge into one key, the one above the root included.
    EXPECT_EQ(itemKeys(call({{"groupBy", "folder"}}, MCPPathPolicy::generalized)),
              std::vector<std::string>{"~/Documents/*"})
        << "the stored list too";
}

} // namespace
} // namespace kelvane

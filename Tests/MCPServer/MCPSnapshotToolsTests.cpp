/*
 * Checks list_snapshots and diff_snapshots against snapshots placed directly in the fixture's
 * store. A test fills the snapshot list and the rows kept per snapshot id, calls a tool through
 * the service and compares the returned keys, deltas and cursors. Much of it concerns folder rows
 * that already include the rows below them: groups must neither count bytes twice nor show names
 * that the path policy hides. The tests share the ids 1 for the base and 2 for the target, which
 * pair() turns into arguments.
 */
#include "MCPToolFixtures.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using namespace testing;
using Object = JSONValue::Object;
using Kind = SnapshotFootprintEntryKind;

class MCPSnapshotToolsTests : public ::testing::Test {
protected:
    // The default here is rawRedacted, so that expected keys show real folder names; tests of
    // hidden names pass generalized.
    JSONValue call(std::string_view tool, Object arguments,
                   MCPPathPolicy policy = MCPPathPolicy::rawRedacted) {
        return fixture.service()->callTool(tool, arguments, toolContext(policy));
    }

    // Returns the error thrown by a diff. If none is thrown the test is marked failed, and a
    // placeholder is returned because ADD_FAILURE doesn't stop it.
    MCPToolServiceError diffError(Object arguments) {
        try {
            call("diff_snapshots", std::move(arguments));
        } catch (const MCPToolServiceError& error) {
            return error;
        }
        ADD_FAILURE() << "no error";
        return MCPToolServiceError::notFound("");
    }

    /// Baseline 1 and target 2 of /Users/u1.
    void storePair() {
        fixture.snapshotStore->snapshots = {snapshot(toolUUID(1), "/Users/u1", 100),
                                            snapshot(toolUUID(2), "/Users/u1", 200)};
        // Together with the target rows this covers each kind of change: a grows by 60, b shrinks
        // by 50, same stays at 7, gone disappears and new appears. The two x files differ only in
        // the case of their extension, so they are two paths but one extension group.
        fixture.snapshotStore->entriesByID[toolUUID(1)] = {
            {"/Users/u1/a", 100, Kind::directory},      {"/Users/u1/b", 500, Kind::directory},
            {"/Users/u1/c/x.JPG", 40, Kind::directory}, {"/Users/u1/same", 7, Kind::directory},
            {"/Users/u1/gone", 30, Kind::directory},
        };
        fixture.snapshotStore->entriesByID[toolUUID(2)] = {
            {"/Users/u1/a", 160, Kind::directory},      {"/Users/u1/b", 450, Kind::directory},
            {"/Users/u1/c/x.jpg", 40, Kind::directory}, {"/Users/u1/same", 7, Kind::directory},
            {"/Users/u1/new", 5, Kind::directory},
        };
    }

    // Adds the two ids to the given arguments. emplace() doesn't overwrite, so a baseId or
    // compareId already in them would be kept.
    Object pair(Object more = {}) {
        more.emplace("baseId", toolUUID(1).uuidString());
        more.emplace("compareId", toolUUID(2).uuidString());
        return more;
    }

    ToolServiceFixture fixture;
};

TEST_F(MCPSnapshotToolsTests, ListIsNewestFirstPagedAndFilteredInclusively) {
    // Stored oldest first, so the newest-first order has to come from the tool. Snapshot 48 is
    // made at 48000 s, which is 13:20:00, and the size of -3 must be listed as 0.
    for (int number = 1; number <= 48; ++number)
        fixture.snapshotStore->snapshots.push_back(
            snapshot(toolUUID(number), "/Users/u1/Projects/app", 1000.0 * number, -3));
    const JSONValue first = call("list_snapshots", {{"limit", 20}});
    EXPECT_EQ(*at(first, "nextCursor").stringValue(), "20");
    EXPECT_EQ(items(first)[0].encoded(),
              canonical(R"({"createdAt":"2001-01-01T13:20:00.000Z","id":")" +
                        lowerText(toolUUID(48)) +
                        R"(","label":"label 48","rootScope":"~/Projects/app","totalBytes":0})"));
    // The cursor is an offset: 48 snapshots less the 40 skipped leave 8, fewer than the limit, so
    // no further cursor is given.
    const JSONValue last = call("list_snapshots", {{"limit", 20}, {"cursor", "40"}});
    EXPECT_EQ(items(last).size(), 8u);
    EXPECT_FALSE(last.member("nextCursor"));

    // 33 min 20 s is 2000 s and 50 min is 3000 s, the exact times of snapshots 2 and 3, and both
    // are included.
    const JSONValue bounded =
        call("list_snapshots", {{"from", "2001-01-01T00:33:20Z"}, {"to", "2001-01-01T00:50:00Z"}},
             MCPPathPolicy::generalized);
    EXPECT_EQ(itemKeys(bounded, "id"),
              (std::vector{lowerText(toolUUID(3)), lowerText(toolUUID(2))}));
    // An unreadable date is ignored rather than refused, and the 48 snapshots still fit on one
    // page of default size.
    EXPECT_EQ(items(call("list_snapshots", {{"from", "yesterday"}})).size(), 48u);
}

TEST_F(MCPSnapshotToolsTests, ALabelCarriesNoFolderNameThePathPolicyHides) {
    const std::string longName(30, 'a');
    // A label that starts with the root's folder name has that name replaced when the policy hides
    // it. For client-x this happens under generalized but not under rawRedacted, while the
    // 30-letter name is redacted even there. The date part is kept, and a label that doesn't start
    // with the folder name is sent unchanged.
    const struct {
        std::string root;
        MCPPathPolicy policy;
        std::string label;
        std::string sent;
    } cases[] = {
        {"/Users/u1", MCPPathPolicy::generalized, "u1 · 1/31/2026, 9:15 AM",
         "~ · 1/31/2026, 9:15 AM"},
        {"/Users/u1/", MCPPathPolicy::rawRedacted, "u1 · 1/31/2026, 9:15 AM",
         "~ · 1/31/2026, 9:15 AM"},
        {"/Users/u1/Projects/client-x", MCPPathPolicy::generalized, "client-x · 1/31/2026, 9:15 AM",
         "~/Projects/* · 1/31/2026, 9:15 AM"},
        {"/Users/u1/Projects/client-x", MCPPathPolicy::rawRedacted, "client-x · 1/31/2026, 9:15 AM",
         "client-x · 1/31/2026, 9:15 AM"},
        {"/Users/u1/" + longName, MCPPathPolicy::rawRedacted, longName + " · 1/31/2026, 9:15 AM",
         "~/<redacted> · 1/31/2026, 9:15 AM"},
        {"/", MCPPathPolicy::generalized, "/ · 1/31/2026, 9:15 AM", "/ · 1/31/2026, 9:15 AM"},
        {"/Users/u1", MCPPathPolicy::generalized, "Weekly check", "Weekly check"},
    };
    for (const auto& labelled : cases) {
        SnapshotSession made = snapshot(toolUUID(1), labelled.root, 0);
        made.label = labelled.label;
        // Assigning the list replaces the snapshot of the previous case, so item 0 is the one
        // under test.
        fixture.snapshotStore->snapshots = {made};
        EXPECT_EQ(*at(items(call("list_snapshots", {}, labelled.policy))[0], "label").stringValue(),
                  labelled.sent)
            << labelled.root << " " << labelled.label;
    }
}

TEST_F(MCPSnapshotToolsTests, DiffRefusesBadIDsInOrderAndUnknownSnapshotsInUpperCase) {
    storePair();
    // With both ids missing, the error names baseId, so that one is checked first.
    const MCPToolServiceError missingBoth = diffError({});
    EXPECT_EQ(missingBoth.message(), "baseId must be a valid UUID");
    EXPECT_EQ(missingBoth.details(), JSONValue(Object{{"field", "baseId"}}));
    // A valid baseId lets the check reach compareId, which is a number here and not a UUID text.
    const MCPToolServiceError badCompare =
        diffError({{"baseId", toolUUID(1).uuidString()}, {"compareId", 3}});
    EXPECT_EQ(badCompare.code(), "INVALID_ARG");
    EXPECT_EQ(badCompare.details(), JSONValue(Object{{"field", "compareId"}}));

    // Sent in lower case but reported in the form uuidString() gives, unlike get_scan_session,
    // which repeats the caller's text.
    const std::string lowerMissing = lowerText(toolUUID(9));
    const MCPToolServiceError unknown =
        diffError({{"baseId", lowerMissing}, {"compareId", toolUUID(2).uuidString()}});
    EXPECT_EQ(unknown.code(), "NOT_FOUND");
    EXPECT_EQ(unknown.message(), "Snapshot not found: " + toolUUID(9).uuidString());
    EXPECT_FALSE(unknown.details());
}

TEST_F(MCPSnapshotToolsTests, PathModeListsChangesWithNullCursorOnTheLastPage) {
    storePair();
    // "size" is no known grouping, so the tool falls back to path mode and says so in its groupBy
    // member.
    const JSONValue result = call("diff_snapshots", pair({{"groupBy", "size"}}));
    EXPECT_EQ(*at(result, "groupBy").stringValue(), "path");
    EXPECT_EQ(*at(result, "baseId").stringValue(), lowerText(toolUUID(1)));
    EXPECT_TRUE(at(result, "nextCursor").isNull());
    // Sorted by the size of the change, ignoring its sign: 60, 50, 40, 40, 30, 5. The tie at 40 is
    // settled by key, where "J" sorts before "j". The unchanged row is left out.
    EXPECT_EQ(at(result, "items").encoded(), canonical(R"j([
        {"deltaBytes":60,"deltaItems":1,"direction":"grown","key":"~/a","notes":"grew"},
        {"deltaBytes":-50,"deltaItems":-1,"direction":"shrunk","key":"~/b","notes":"shrank"},
        {"deltaBytes":-40,"deltaItems":-1,"direction":"shrunk","key":"~/c/x.JPG","notes":"removed"},
        {"deltaBytes":40,"deltaItems":1,"direction":"grown","key":"~/c/x.jpg","notes":"new"},
        {"deltaBytes":-30,"deltaItems":-1,"direction":"shrunk","key":"~/gone","notes":"removed"},
        {"deltaBytes":5,"deltaItems":1,"direction":"grown","key":"~/new","notes":"new"}])j"));

    // The minimum of 55 keeps a, which changed by 60, and drops b, which changed by 50. With a
    // limit of 1 there is more to come, so the cursor is "1".
    const JSONValue floor = call("diff_snapshots", pair({{"minDeltaBytes", 55}, {"limit", 1}}));
    EXPECT_EQ(itemKeys(floor), (std::vector<std::string>{"~/a"}));
    EXPECT_EQ(*at(floor, "nextCursor").stringValue(), "1");
    // The cursor may also be passed as a number, though the tool hands it out as text.
    const JSONValue rest = call("diff_snapshots", pair({{"minDeltaBytes", 55}, {"cursor", 1}}));
    EXPECT_EQ(itemKeys(rest),
              (std::vector<std::string>{"~/c/x.JPG", "~/c/x.jpg", "~/gone", "~/new"}))
        << "new and removed paths are listed below the minimum";

    // A snapshot compared with itself has no changes, and this is not an error.
    const JSONValue self = call("diff_snapshots", {{"baseId", toolUUID(1).uuidString()},
                                                   {"compareId", toolUUID(1).uuidString()}});
    EXPECT_EQ(items(self).size(), 0u);
}

TEST_F(MCPSnapshotToolsTests, GroupedModesAggregateEachSide) {
    storePair();
    const JSONValue extensions = call("diff_snapshots", pair({{"groupBy", "extension"}}));
    // Unlike path mode, which sends a null cursor on the last page, grouped modes leave the member
    // out.
    EXPECT_FALSE(extensions.member("nextCursor"));
    // The rows without an extension total 637 before and 622 after, hence -15, with four rows on
    // each side. Both x files fall under .jpg, 40 against 40, and a group with a delta of 0 is
    // still listed, as grown.
    EXPECT_EQ(at(extensions, "items").encoded(), canonical(R"j([
        {"deltaBytes":-15,"deltaItems":0,"direction":"shrunk","key":"(none)","notes":"aggregated"},
        {"deltaBytes":0,"deltaItems":0,"direction":"grown","key":".jpg","notes":"aggregated"}])j"));

    const JSONValue folders =
        call("diff_snapshots", pair({{"groupBy", "folder"}}), MCPPathPolicy::rawRedacted);
    EXPECT_EQ(at(folders, "items").encoded(), canonical(R"j([
        {"deltaBytes":-15,"deltaItems":0,"direction":"shrunk","key":"~","notes":"aggregated"},
        {"deltaBytes":0,"deltaItems":0,"direction":"grown","key":"~/c","notes":"aggregated"}])j"));
    // The minimum is compared with the size of the change: -15 passes a minimum of 1, and the 0 of
    // ~/c does not.
    const JSONValue floored =
        call("diff_snapshots", pair({{"groupBy", "folder"}, {"minDeltaBytes", 1}}));
    EXPECT_EQ(itemKeys(floored), (std::vector<std::string>{"~"}));

    // Gives the target a group that the base lacks. Its 9 bytes are far below the minimum of 100,
    // yet it must be listed.
    fixture.snapshotStore->entriesByID[toolUUID(2)].push_back({"/usr/share", 9, Kind::directory});
    const JSONValue categories =
        call("diff_snapshots", pair({{"groupBy", "category"}, {"minDeltaBytes", 100}}));
    EXPECT_EQ(itemKeys(categories), (std::vector<std::string>{"System"}))
        << "a group on one side only stays below the minimum";
    // Without a minimum, Other comes first because its change of -15 is larger than the 9 of
    // System. System is left for the next page, hence the cursor.
    const JSONValue firstCategory =
        call("diff_snapshots", pair({{"groupBy", "category"}, {"limit", 1}}));
    EXPECT_EQ(itemKeys(firstCategory), (std::vector<std::string>{"Other"}));
    EXPECT_EQ(*at(firstCategory, "nextCursor").stringValue(), "1");
}

TEST_F(MCPSnapshotToolsTests, FolderKeysStayWithinTheRootAndAppearOnce) {
    fixture.snapshotStore->snapshots = {snapshot(toolUUID(1), "/tmp/k", 100),
                                        snapshot(toolUUID(2), "/tmp/k", 200)};
    // The root row includes the others: 60 + 40 = 100 here, and 70 + 80 = 150 in the target.
    fixture.snapshotStore->entriesByID[toolUUID(1)] = {{"/tmp/k", 100, Kind::directory},
                                                       {"/tmp/k/a", 60, Kind::directory},
                                                       {"/tmp/k/b/x", 40, Kind::directory}};
    fixture.snapshotStore->entriesByID[toolUUID(2)] = {{"/tmp/k", 150, Kind::directory},
                                                       {"/tmp/k/a", 70, Kind::directory},
                                                       {"/tmp/k/b/x", 80, Kind::directory}};

    // A row counts for its parent folder, so b/x gives /tmp/k/b a delta of 40. The row for a
    // belongs to /tmp/k, whose own row already covers it.
    EXPECT_EQ(itemKeys(call("diff_snapshots", pair({{"groupBy", "folder"}}))),
              (std::vector<std::string>{"/tmp/k", "/tmp/k/b"}))
        << "the root's own row counts for the root, not for /tmp";
    const JSONValue generalized =
        call("diff_snapshots", pair({{"groupBy", "folder"}}), MCPPathPolicy::generalized);
    EXPECT_EQ(at(generalized, "items").encoded(), canonical(R"j([
        {"deltaBytes":50,"deltaItems":0,"direction":"grown","key":"/tmp/*","notes":"aggregated"}])j"))
        << "the root grew by 50; its subfolders share its form and are in that figure already";
}

TEST_F(MCPSnapshotToolsTests, GroupsOfANestedFootprintHoldEachByteOnce) {
    // Every folder row holds the rows below it; the home grew by 300 in all.
    const auto footprint = [](std::int64_t projects, std::int64_t cargo) {
        // Works upwards from the leaves so that the totals agree: footprint(500, 300) gives
        // Documents 600 and home 100 + 600 + 300 = 1000, and footprint(700, 400) gives 800 and
        // 1300. The directFiles rows stay at 100 on both sides and add no change.
        const std::int64_t documents = 100 + projects;
        return std::vector<SnapshotFootprintEntry>{
            {"/Users/u1", 100 + documents + cargo, Kind::directory},
            {"/Users/u1/.kelvane-direct-files", 100, Kind::directFiles},
            {"/Users/u1/Documents", documents, Kind::directory},
            {"/Users/u1/Documents/.kelvane-direct-files", 100, Kind::directFiles},
            {"/Users/u1/Documents/Projects", projects, Kind::directory},
            {"/Users/u1/Documents/Projects/deep", projects, Kind::directory},
            {"/Users/u1/.cargo", cargo, Kind::directory},
            {"/Users/u1/.cargo/registry", cargo, Kind::directory},
        };
    };
    // The third argument is the creation time, as the list test shows. It merely equals the home
    // totals here.
    fixture.snapshotStore->snapshots = {snapshot(toolUUID(1), "/Users/u1", 1000),
                                        snapshot(toolUUID(2), "/Users/u1", 1300)};
    fixture.snapshotStore->entriesByID[toolUUID(1)] = footprint(500, 300);
    fixture.snapshotStore->entriesByID[toolUUID(2)] = footprint(700, 400);
    // Returns key and delta in the order the tool sent them, so the comparisons below also check
    // the sorting.
    const auto deltas = [&](std::string_view groupBy, MCPPathPolicy policy) {
        const JSONValue result = call("diff_snapshots", pair({{"groupBy", groupBy}}), policy);
        std::vector<std::pair<std::string, std::int64_t>> found;
        for (const JSONValue& item : items(result))
            found.emplace_back(*at(item, "key").stringValue(), *at(item, "deltaBytes").intValue());
        return found;
    };
    using Deltas = std::vector<std::pair<std::string, std::int64_t>>;

    EXPECT_EQ(deltas("folder", MCPPathPolicy::generalized),
              (Deltas{{"~", 300}, {"~/Documents/*", 200}, {"~/.cargo/*", 100}}));
    // With names shown, a folder and its subfolder are separate items. Each figure covers the
    // whole subtree, so the items overlap and don't add up to 300.
    EXPECT_EQ(
        deltas("folder", MCPPathPolicy::rawRedacted),
        (Deltas{
            {"~", 300}, {"~/Documents", 200}, {"~/Documents/Projects", 200}, {"~/.cargo", 100}}));
    // Categories don't overlap: 200 and 100 make up the 300 by which home grew.
    EXPECT_EQ(deltas("category", MCPPathPolicy::generalized),
              (Deltas{{"Other", 200}, {"Dev", 100}}));
    // Just the sum is checked, so the test doesn't depend on which extension a name like .cargo is
    // given.
    std::int64_t extensionsTotal = 0;
    for (const auto& [key, delta] : deltas("extension", MCPPathPolicy::generalized))
        extensionsTotal += delta;
    EXPECT_EQ(extensionsTotal, 300);
}

TEST_F(MCPSnapshotToolsTests, GeneralisedFolderKeysOfAnExternalVolumeKeepItsMountPoint) {
    const std::string root = "/run/media/u1/Photos";
    fixture.snapshotStore->snapshots = {snapshot(toolUUID(1), root, 100),
                                        snapshot(toolUUID(2), root, 200)};
    // The same sizes as in the /tmp/k test, so that the root path is what makes the difference.
    fixture.snapshotStore->entriesByID[toolUUID(1)] = {{root, 100, Kind::directory},
                                                       {root + "/a", 60, Kind::directory},
                                                       {root + "/b/x", 40, Kind::directory}};
    fixture.snapshotStore->entriesByID[toolUUID(2)] = {{root, 150, Kind::directory},
                                                       {root + "/a", 70, Kind::directory},
                                                       {root + "/b/x", 80, Kind::directory}};

    const JSONValue generalized =
        call("diff_snapshots", pair({{"groupBy", "folder"}}), MCPPathPolicy::generalized);
    // The user's own folder among the volume folders leaves as home does, hidden.
    const std::string hidden = "/run/media/*/Photos";
    // The volume name stays visible, so the root and its subfolder b keep different keys, whereas
    // under /tmp/k both merged into one.
    EXPECT_EQ(itemKeys(generalized), (std::vector<std::string>{hidden, hidden + "/b/*"}));
    // The list must show the root in the same form as the diff does, or a client couldn't match
    // the two.
    const JSONValue listed = call("list_snapshots", {}, MCPPathPolicy::generalized);
    EXPECT_EQ(*at(items(listed)[0], "rootScope").stringValue(), hidden);
}

} // namespace
} // namespace kelvane

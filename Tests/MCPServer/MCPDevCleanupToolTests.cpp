/*
 * Runs the get_dev_cleanup_summary tool against sizes from a saved session, a snapshot or, with
 * neither stored, the profile provider's own detections. The fixture class fills the provider's
 * catalogue with three profiles; a test then stores its rows and asks through call(), which hands
 * back the tool's JSON. Data has to be in place before call(), since the answer is built from what
 * the stores hold at that moment.
 */
#include "MCPToolFixtures.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using namespace testing;
using Object = JSONValue::Object;

class MCPDevCleanupToolTests : public ::testing::Test {
protected:
    MCPDevCleanupToolTests() {
        // The registry profile also claims ~/Library/Developer, which contains the whole
        // DerivedData path, so one node there can belong to two profiles.
        fixture.devProfiles->catalogue = {
            devProfile(DevProfileID::xcodeDerivedData, "Xcode DerivedData",
                       {"~/Library/Developer/Xcode/DerivedData"}, RiskLevel::safe,
                       "Rebuilds on the next build."),
            devProfile(DevProfileID::npmCache, "npm cache", {"~/.npm"}, RiskLevel::dangerous),
            devProfile(DevProfileID::rustCargoRegistry, "Cargo registry",
                       {"~/.cargo/registry", "~/Library/Developer"}, RiskLevel::caution, ""),
        };
    }

    JSONValue call(Object arguments = {}) {
        return fixture.service()->callTool("get_dev_cleanup_summary", arguments, toolContext());
    }

    ToolServiceFixture fixture;
};

TEST_F(MCPDevCleanupToolTests, LatestSessionIsMeasuredAgainstTheProfilePaths) {
    // The npm folder's own 10 bytes and the 90 below it make 100 in two items. /Users/u1/.npmrc
    // shares the leading text but lies outside the folder, so its 1000 bytes must not appear.
    fixture.save(indexSession(toolUUID(1), "/Users/u1", 0, 1),
                 {node("/Users/u1/.npm", 10, FileNodeKind::directory),
                  node("/Users/u1/.npm/_cacache/x", 90), node("/Users/u1/.npmrc", 1000),
                  node("/Users/u1/Library/Developer/Xcode/DerivedData/App/Build", 40)});
    const JSONValue result = call();
    // RiskLevel::dangerous is written out as "high", while the other two levels keep their names.
    EXPECT_EQ(at(result, "items").encoded(), canonical(R"j([
        {"bytes":100,"hints":["Developer cache/profile aggregate. Review before manual cleanup."],"items":2,"name":"npm cache","profileId":"npmCache","riskLevel":"high"},
        {"bytes":40,"hints":["Developer cache/profile aggregate. Review before manual cleanup."],"items":1,"name":"Cargo registry","profileId":"rustCargoRegistry","riskLevel":"caution"},
        {"bytes":40,"hints":["Rebuilds on the next build."],"items":1,"name":"Xcode DerivedData","profileId":"xcodeDerivedData","riskLevel":"safe"}])j"))
        << "a node under two profiles counts for both; equal bytes go by title";
    EXPECT_FALSE(result.member("nextCursor"));
    // A stored session answered, so the provider was never asked to measure a home folder.
    EXPECT_TRUE(fixture.devProfiles->askedHomes().empty());
}

TEST_F(MCPDevCleanupToolTests, SnapshotOrSessionIsChosenAndUnknownOnesGiveNothing) {
    // Both sessions carry the same times and path, so the sizes 5 and 7 are what tells which one
    // answered.
    fixture.save(indexSession(toolUUID(1), "/Users/u1", 0, 1), {node("/Users/u1/.npm", 5)});
    fixture.save(indexSession(toolUUID(2), "/Users/u1", 0, 1), {node("/Users/u1/.npm", 7)});
    fixture.snapshotStore->entriesByID[toolUUID(3)] = {
        {"/Users/u1/.cargo/registry/index", 11, SnapshotFootprintEntryKind::directory}};

    EXPECT_EQ(itemKeys(call({{"snapshotId", toolUUID(3).uuidString()}}), "profileId"),
              std::vector<std::string>{"rustCargoRegistry"});
    // "x" is no UUID, so the snapshot id is passed over and the session id decides.
    EXPECT_EQ(
        at(items(call({{"snapshotId", "x"}, {"sessionId", toolUUID(1).uuidString()}}))[0], "bytes"),
        JSONValue(5));
    EXPECT_EQ(at(items(call())[0], "bytes"), JSONValue(7));
    // A well-formed id that matches nothing gives an empty list; it does not fall back to the
    // latest session or to the provider.
    EXPECT_EQ(items(call({{"snapshotId", toolUUID(9).uuidString()}})).size(), 0u);
    EXPECT_EQ(items(call({{"sessionId", toolUUID(9).uuidString()}})).size(), 0u);
}

TEST_F(MCPDevCleanupToolTests, WithoutAnyScanTheProviderMeasuresTheHomeFolder) {
    const auto& catalogue = fixture.devProfiles->catalogue;
    fixture.devProfiles->detections = {
        {catalogue[0], {"/Users/u1/Library/Developer/Xcode/DerivedData"}, 0},
        {catalogue[1], {"/Users/u1/.npm"}, 300},
        {catalogue[2], {"/Users/u1/.cargo/registry", "/Users/u1/Library/Developer"}, 300},
    };
    const JSONValue result = call({{"limit", 1}});
    // Two profiles tie at 300 bytes and "Cargo registry" sorts before "npm cache", so it fills the
    // page of one.
    EXPECT_EQ(itemKeys(result, "profileId"), std::vector<std::string>{"rustCargoRegistry"});
    // With detections, items counts the detected paths, here two.
    EXPECT_EQ(at(items(result)[0], "items"), JSONValue(2));
    EXPECT_EQ(*at(result, "nextCursor").stringValue(), "1");
    // The cursor is accepted as a number as well as text. The profile detected with 0 bytes gets
    // no row, so npm is the last one.
    EXPECT_EQ(itemKeys(call({{"cursor", 1}}), "profileId"), std::vector<std::string>{"npmCache"});
    EXPECT_EQ(fixture.devProfiles->askedHomes().front(), std::optional<std::string>("/Users/u1"));
}

TEST_F(MCPDevCleanupToolTests, ManyProfilesArePaged) {
    auto& catalogue = fixture.devProfiles->catalogue;
    catalogue.clear();
    std::vector<FileNode> nodes;
    for (const DevProfileID id : allCases<DevProfileID>()) {
        const std::string name(rawValue(id));
        catalogue.push_back(devProfile(id, name, {"~/" + name}));
        // Sizes run 1000, 1001 and so on, which rules out ties in the order.
        nodes.push_back(node("/Users/u1/" + name, 1000 + static_cast<std::int64_t>(nodes.size())));
    }
    // The cursors and the total below rest on this count, so the test stops here if the enum
    // changes.
    ASSERT_EQ(catalogue.size(), 27u);
    fixture.save(indexSession(toolUUID(1), "/Users/u1", 0, 1), nodes);
    std::vector<std::string> cursors;
    std::size_t total = 0;
    Object arguments{{"limit", 10}};
    for (;;) {
        const JSONValue page = call(arguments);
        total += items(page).size();
        // next points into page, which ends with this pass, so its value is copied into cursors
        // and arguments first. The 27 rows come as 10, 10 and 7, and the last page has no
        // nextCursor, which ends the loop.
        const JSONValue* next = page.member("nextCursor");
        if (!next)
            break;
        cursors.push_back(*next->stringValue());
        arguments["cursor"] = *next;
    }
    EXPECT_EQ(cursors, (std::vector<std::string>{"10", "20"}));
    EXPECT_EQ(total, 27u);
}

} // namespace
} // namespace kelvane

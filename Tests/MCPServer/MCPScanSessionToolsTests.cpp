/*
 * Runs list_scan_sessions and get_scan_session through the fixture's tool service and checks the
 * JSON that comes back. A test saves sessions built by indexSession(), whose last two arguments
 * are start and finish in seconds from 2001-01-01 UTC, then calls a tool by name and compares
 * single members or the encoded text. One test builds MCPScanSessionTools itself instead, so that
 * it can count volume lookups. GoogleTest creates a new fixture object for each test, and the
 * exact counts and reused toolUUID numbers rely on that.
 */
#include "MCPServer/MCPScanSessionTools.h"
#include "MCPToolFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kelvane {
namespace {

using namespace testing;
using Object = JSONValue::Object;

class MCPScanSessionToolsTests : public ::testing::Test {
protected:
    // The path policy travels in the context, not in the arguments, so one stored session can be
    // read under both policies.
    JSONValue call(std::string_view tool, Object arguments = {},
                   MCPPathPolicy policy = MCPPathPolicy::generalized) {
        return fixture.service()->callTool(tool, arguments, toolContext(policy));
    }

    // Turns the expected exception into a value, so a test can check code, message and details one
    // by one.
    MCPToolServiceError callError(std::string_view tool, Object arguments) {
        try {
            call(tool, std::move(arguments));
        } catch (const MCPToolServiceError& error) {
            return error;
        }
        // ADD_FAILURE marks the test failed but doesn't stop it, so a placeholder error must still
        // be returned to the caller.
        ADD_FAILURE() << "no error";
        return MCPToolServiceError::notFound("");
    }

    ToolServiceFixture fixture;
};

TEST_F(MCPScanSessionToolsTests, SummaryCarriesScopeVolumeAndRoundedDuration) {
    // The session lasts 1.4996 s, or 1499.6 ms, which must come out as 1500; cutting off the
    // fraction would give 1499.
    ScanSession volume = indexSession(toolUUID(1), "/", 1000, 1001.4996);
    volume.stats = {12, 3, 4096};
    fixture.save(volume);
    // Finishes 100 s before it starts, so its duration is reported as 0 rather than -100000.
    fixture.save(indexSession(toolUUID(2), "/mnt/Backup/Photos", 900, 800));
    ScanSession negative = indexSession(toolUUID(3), "/Users/u1", 800, 801);
    // Negative counts are reported as 0, while the valid one-second duration is kept.
    negative.stats = {-5, 0, -7};
    fixture.save(negative);

    const JSONValue result = call("list_scan_sessions");
    // ASSERT rather than EXPECT: the lines below index into the list and must not run if it is
    // shorter.
    ASSERT_EQ(items(result).size(), 3u);
    EXPECT_EQ(
        items(result)[0].encoded(),
        R"({"createdAt":"2001-01-01T00:16:40.000Z","id":")" + lowerText(toolUUID(1)) +
            R"(","rootVolume":"System Volume","scope":"volume","status":"completed","summary":{"durationMs":1500,"totalBytes":4096,"totalItems":12}})");
    EXPECT_EQ(*at(items(result)[1], "rootVolume").stringValue(), "Backup");
    EXPECT_EQ(*at(items(result)[1], "scope").stringValue(), "folder");
    EXPECT_EQ(at(at(items(result)[1], "summary"), "durationMs"), JSONValue(0));
    EXPECT_EQ(at(items(result)[2], "summary").encoded(),
              R"({"durationMs":1000,"totalBytes":0,"totalItems":0})");
    EXPECT_FALSE(result.member("nextCursor"));
}

// Naming a volume reads the mount table, so a list asks once per root, not once per session.
TEST_F(MCPScanSessionToolsTests, AListNamesEachRootsVolumeOnce) {
    // Indexes 0 to 3 share one root. Index 4 has the root "/" and the latest start, 1004, so it is
    // listed first.
    for (int index = 0; index < 5; ++index)
        fixture.save(indexSession(toolUUID(index + 1), index < 4 ? "/mnt/Backup/Photos" : "/",
                                  1000 + index, 1001 + index));
    // Filled by the lambda below through a reference, so it has to outlive the tools that hold the
    // lambda.
    std::map<std::string, int> asked;
    const MCPPathPlaces places{std::string(fixtureHome),
                               [&](std::string_view path) {
                                   ++asked[std::string(path)];
                                   return externalVolumeMountPoint(
                                       path, ToolServiceFixture::fixtureMounts(), "u1");
                               },
                               "u1"};
    // Built directly because the service from the fixture would not use the counting lookup.
    const MCPScanSessionTools tools(fixture.indexStore, places, false);
    const JSONValue result = tools.listScanSessions({});
    ASSERT_EQ(items(result).size(), 5u);
    EXPECT_EQ(*at(items(result)[0], "rootVolume").stringValue(), "System Volume");
    EXPECT_EQ(*at(items(result)[4], "rootVolume").stringValue(), "Backup");
    // Comparing whole maps also catches a lookup for an unexpected path, not just a repeated one.
    EXPECT_EQ(asked, (std::map<std::string, int>{{"/", 1}, {"/mnt/Backup/Photos", 1}}));
}

TEST_F(MCPScanSessionToolsTests, PagesAreStableNewestFirstWithTiesByUpperCaseID) {
    // The integer division gives neighbours the same start: 118 and 119 both get 1059, while 120
    // gets 1060. Number 1 alone gets 1000, so it must come last.
    for (int number = 1; number <= 120; ++number)
        fixture.save(indexSession(toolUUID(number), "/r", 1000.0 + number / 2, 2000));
    std::vector<std::string> seen;
    std::optional<std::string> cursor;
    std::vector<std::string> cursors;
    // Follows nextCursor as a client would; the loop ends when a page comes without one.
    do {
        Object arguments;
        if (cursor)
            arguments.emplace("cursor", *cursor);
        const JSONValue page = call("list_scan_sessions", arguments);
        for (const std::string& id : itemKeys(page, "id"))
            seen.push_back(id);
        const JSONValue* next = page.member("nextCursor");
        cursor = next ? std::optional(*next->stringValue()) : std::nullopt;
        if (cursor)
            cursors.push_back(*cursor);
    } while (cursor);
    // The cursors are offsets: with no limit given a page holds 50, so 120 sessions make pages of
    // 50, 50 and 20.
    EXPECT_EQ(cursors, (std::vector<std::string>{"50", "100"}));
    ASSERT_EQ(seen.size(), 120u);
    // 119 and 118 start at the same second: the greater id comes first.
    EXPECT_EQ(seen[0], lowerText(toolUUID(120)));
    EXPECT_EQ(seen[1], lowerText(toolUUID(119)));
    EXPECT_EQ(seen[2], lowerText(toolUUID(118)));
    EXPECT_EQ(seen.back(), lowerText(toolUUID(1)));
}

TEST_F(MCPScanSessionToolsTests, DateBoundsAreInclusiveAndUnreadableOnesIgnored) {
    for (int number = 1; number <= 3; ++number)
        fixture.save(indexSession(toolUUID(number), "/r", 100.0 * number, 400));
    const auto ids = [this](Object arguments) {
        return itemKeys(call("list_scan_sessions", std::move(arguments)), "id");
    };
    // 200 s is 3 min 20 s and 300 s is 5 min, exactly the starts of sessions 2 and 3, so both
    // bounds are tested on the edge. One is written with fractional seconds and one without.
    const std::string at200 = "2001-01-01T00:03:20Z";
    const std::string at300 = "2001-01-01T00:05:00.000Z";
    EXPECT_EQ(ids({{"from", at200}, {"to", at300}}),
              (std::vector{lowerText(toolUUID(3)), lowerText(toolUUID(2))}));
    // Reversed bounds give an empty list, not an error.
    EXPECT_EQ(ids({{"from", at300}, {"to", at200}}), std::vector<std::string>{});
    // A date in another format drops the bound, so the sessions come back unfiltered.
    EXPECT_EQ(ids({{"from", "31.01.2026"}}).size(), 3u);
    const JSONValue empty = call("list_scan_sessions", {{"from", at300}, {"to", at200}});
    EXPECT_EQ(empty.encoded(), R"({"items":[]})");
}

TEST_F(MCPScanSessionToolsTests, DetailUsesStoredAggregatesAndThePathPolicy) {
    ScanSession session = indexSession(toolUUID(7), "/Users/u1/Documents/Projects", 10, 12);
    session.stats = {5, 2, 100};
    // The negative bytes and items of the second category must come out as 0, with its entry still
    // listed.
    session.topCategories = {{"Dev", 70, 2, "caution"}, {"Other", -1, -2, "safe"}};
    session.histogramBuckets = {{"0-10MB", 5, 100}};
    // The 999-byte node disagrees with the stored figures on purpose: if the nodes were counted,
    // 999 would show up instead of 100.
    fixture.save(session, {node("/Users/u1/Documents/Projects/a.mov", 999)});

    const std::string upperID = toolUUID(7).uuidString();
    const JSONValue detail = call("get_scan_session", {{"id", upperID}});
    EXPECT_EQ(*at(detail, "id").stringValue(), lowerText(toolUUID(7)));
    EXPECT_EQ(*at(detail, "rootPath").stringValue(), "~/Documents/*");
    EXPECT_EQ(*at(detail, "finishedAt").stringValue(), "2001-01-01T00:00:12.000Z");
    EXPECT_EQ(at(detail, "summary").encoded(),
              R"({"durationMs":2000,"inaccessibleItems":2,"totalBytes":100,"totalItems":5})");
    EXPECT_EQ(
        at(detail, "topCategories").encoded(),
        R"([{"bytes":70,"category":"Dev","items":2,"risk":"caution"},{"bytes":0,"category":"Other","items":0,"risk":"safe"}])");
    EXPECT_EQ(at(detail, "histogramBuckets").encoded(),
              R"([{"bucket":"0-10MB","bytes":100,"items":5}])");
    EXPECT_FALSE(detail.member("topFolders"));

    // The same session under the other policy: the last folder name, replaced by * above, is now
    // shown.
    const JSONValue raw = call("get_scan_session", {{"id", upperID}}, MCPPathPolicy::rawRedacted);
    EXPECT_EQ(*at(raw, "rootPath").stringValue(), "~/Documents/Projects");
    // A scan of the home folder itself shortens to a bare "~", with no slash after it.
    fixture.save(indexSession(toolUUID(8), "/Users/u1", 0, 0));
    EXPECT_EQ(*at(call("get_scan_session", {{"id", toolUUID(8).uuidString()}},
                       MCPPathPolicy::rawRedacted),
                  "rootPath")
                   .stringValue(),
              "~");
}

TEST_F(MCPScanSessionToolsTests, DetailWithoutStoredAggregatesCountsTheNodes) {
    // Sizes sit on the bucket edges: 10'485'759 is one byte below 10 * 1024 * 1024 and stays in
    // the first bucket, 10'485'760 opens the second, and 1'073'741'824 opens the last. The two
    // directories count towards the categories, which hold five items, but not towards the
    // histogram, which holds three.
    std::vector<FileNode> nodes{
        node("/r", 0, FileNodeKind::directory),
        node("/r/a.mov", 10'485'759),
        node("/r/b.mov", 10'485'760),
        node("/r/c.bin", 1'073'741'824),
        node("/r/d.app", 5, FileNodeKind::directory),
    };
    fixture.save(indexSession(toolUUID(1), "/r", 0, 1), nodes);
    const JSONValue detail = call("get_scan_session", {{"id", toolUUID(1).uuidString()}});
    EXPECT_EQ(
        at(detail, "topCategories").encoded(),
        R"([{"bytes":1073741824,"category":"Other","items":2,"risk":"safe"},{"bytes":20971519,"category":"Media","items":2,"risk":"safe"},{"bytes":5,"category":"Apps","items":1,"risk":"unknown"}])");
    EXPECT_EQ(
        at(detail, "histogramBuckets").encoded(),
        R"([{"bucket":"0-10MB","bytes":10485759,"items":1},{"bucket":"10-100MB","bytes":10485760,"items":1},{"bucket":"100MB-1GB","bytes":0,"items":0},{"bucket":"1GB+","bytes":1073741824,"items":1}])");

    // With neither aggregates nor nodes, the category list is empty, but the four buckets are
    // still listed.
    fixture.save(indexSession(toolUUID(2), "/gone", 0, 1));
    const JSONValue empty = call("get_scan_session", {{"id", toolUUID(2).uuidString()}});
    EXPECT_EQ(at(empty, "topCategories").encoded(), "[]");
    EXPECT_EQ(at(empty, "histogramBuckets").arrayValue()->size(), 4u);
}

TEST_F(MCPScanSessionToolsTests, DetailRefusesMalformedAndUnknownIDs) {
    // A missing id, a malformed one and one that isn't a string all get the same answer.
    for (const Object& arguments : {Object{}, Object{{"id", "123"}}, Object{{"id", 5}}}) {
        const MCPToolServiceError error = callError("get_scan_session", arguments);
        EXPECT_EQ(error.code(), "INVALID_ARG");
        EXPECT_EQ(error.message(), "id must be a valid UUID");
        EXPECT_EQ(error.details(), JSONValue(Object{{"field", "id"}}));
    }
    // The mixed case matters: the message must repeat the id as the caller wrote it.
    const std::string unknown = "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4D";
    const MCPToolServiceError error = callError("get_scan_session", {{"id", unknown}});
    EXPECT_EQ(error.code(), "NOT_FOUND");
    EXPECT_EQ(error.message(), "Scan session not found: " + unknown);
    EXPECT_FALSE(error.details());
}

} // namespace
} // namespace kelvane

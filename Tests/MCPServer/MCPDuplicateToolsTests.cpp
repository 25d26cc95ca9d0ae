/*
 * Checks the duplicate summary and the paged group list that the MCP service builds from a
 * duplicate index. storeSession() fills one in-memory index with a session, its groups and their
 * file records; call() builds a service around that same index and returns the tool's JSON. As a
 * service is built for every call, a test may change or remove the index up to the moment it asks.
 * Log lines from all calls of a test gather in one ReportLog, so front() there means the first
 * call.
 */
#include "MCPToolFixtures.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using namespace testing;
using Object = JSONValue::Object;

class MCPDuplicateToolsTests : public ::testing::Test {
protected:
    // Members are built before this body runs, so index already exists; fixture and test then
    // share one object, and later pushes into it are seen by the service.
    MCPDuplicateToolsTests() { fixture.duplicateIndex = index; }

    /// A completed session under the fixture home with `groupCount` groups, the larger first.
    void storeSession(int number, double finishedAt, int groupCount) {
        duplicateindex::DuplicateScanSession session = scanSession(reportUUID(number), finishedAt);
        session.rootPath = "/Users/u1/data";
        index->storedSessions.push_back(session);
        // Every group has two files, so the starting inode moves on by two: 100, 102, 104 for
        // session 1, and from 200 for session 2.
        std::uint64_t inode = 100 * static_cast<std::uint64_t>(number);
        for (int group = 0; group < groupCount; ++group) {
            const std::string folder = "/Users/u1/data/f" + std::to_string(group);
            // Sizes fall by one byte per group, which makes group 0 the largest and fixes the
            // report order.
            const auto summary = groupSummary("g" + std::to_string(group), 1000 - group,
                                              {folder + "/a.bin", folder + "/b.bin"});
            index->storedGroups[session.id].push_back(summary);
            for (auto& record : recordsOf(summary, inode))
                index->storedRecords[session.id].push_back(record);
            inode += 2;
        }
    }

    JSONValue call(std::string_view tool, Object arguments = {},
                   MCPPathPolicy policy = MCPPathPolicy::rawRedacted) {
        auto dependencies = fixture.dependencies();
        // The logger is set on a local set of dependencies, so the fixture's other services are
        // not affected by it.
        dependencies.duplicateReportLogger = log.logger(LogLevel::debug);
        return KelvaneMCPToolService(dependencies).callTool(tool, arguments, toolContext(policy));
    }

    ToolServiceFixture fixture;
    std::shared_ptr<InMemoryDuplicateIndex> index = std::make_shared<InMemoryDuplicateIndex>();
    ReportLog log;
};

TEST_F(MCPDuplicateToolsTests, WithoutAnIndexBothToolsAreNotConfigured) {
    fixture.duplicateIndex = nullptr;
    for (const std::string tool : {"get_duplicate_summary", "list_duplicate_groups"}) {
        try {
            call(tool);
            // Reached when call() returns normally; the test wants the error.
            ADD_FAILURE() << tool;
        } catch (const MCPToolServiceError& error) {
            EXPECT_EQ(error.code(), "NOT_FOUND");
            EXPECT_EQ(error.message(), "Duplicate index is not configured.");
        }
    }
}

TEST_F(MCPDuplicateToolsTests, WithoutACompletedScanBothToolsSayUnavailable) {
    storeSession(1, 1000, 1);
    // The groups and records stay in the index, so the status alone makes the scan unavailable.
    index->storedSessions.front().status = duplicateindex::DuplicateScanSessionStatus::cancelled;
    const std::string unavailable =
        R"({"available":false,"items":[],"reason":"no_completed_duplicate_scans"})";
    // This compares encoded text, so key order counts, and available, items and reason must be the
    // whole answer.
    EXPECT_EQ(call("get_duplicate_summary").encoded(), unavailable);
    EXPECT_EQ(call("list_duplicate_groups").encoded(), unavailable);
}

TEST_F(MCPDuplicateToolsTests, SummaryDescribesGroupsAndFoldersWithoutMembersOrHome) {
    storeSession(1, 1000, 3);
    // The limit is sent as text on purpose; numbers in strings are accepted.
    const JSONValue summary = call("get_duplicate_summary", {{"topGroupsLimit", "2"}});
    EXPECT_TRUE(*at(summary, "available").boolValue());
    EXPECT_EQ(*at(summary, "generatedAt").stringValue(), "2026-01-13T12:26:40.250Z");
    EXPECT_EQ(*at(summary, "latestSessionId").stringValue(), lowerText(reportUUID(1)));
    // With one completed scan there is nothing to compare with, and both keys are present as null,
    // not left out.
    EXPECT_TRUE(at(summary, "previousSessionId").isNull());
    EXPECT_TRUE(at(summary, "delta").isNull());
    EXPECT_EQ(*at(summary, "rootScope").stringValue(), "~/data");
    EXPECT_EQ(at(at(summary, "summary"), "groupsCount"), JSONValue(3));
    // The limit of two shortens topGroups alone: the count above stays 3, and the locations still
    // list all three folders.
    EXPECT_EQ(at(summary, "topGroups").arrayValue()->size(), 2u);
    EXPECT_EQ(at(summary, "topLocations").arrayValue()->size(), 3u);

    const JSONValue& group = at(summary, "topGroups").arrayValue()->front();
    // Pins the shape of a group: an added or dropped field fails here even when no other check
    // names it.
    EXPECT_EQ(group.objectValue()->size(), 13u);
    // The id follows the rank in the report; the stored name "g0" is not used.
    EXPECT_EQ(*at(group, "id").stringValue(), "duplicate-group-1");
    EXPECT_EQ(*at(group, "primaryLocation").stringValue(), "~/data/f0");
    EXPECT_EQ(*at(group, "queueState").stringValue(), "unreviewed");
    // Both copies lie in f0, so the folder counts 2 files of 1000 bytes, 2000 in all.
    EXPECT_EQ(
        at(group, "locations").encoded(),
        canonical(
            R"([{"fileCount":2,"groupCount":1,"key":"~/data/f0","logicalDuplicateBytes":2000}])"));
    // Searching the whole encoded answer catches the login name or a member's file name in
    // whichever field it might turn up.
    EXPECT_EQ(summary.encoded().find("u1"), std::string::npos);
    EXPECT_EQ(summary.encoded().find("a.bin"), std::string::npos);

    const JSONValue generalized = call("get_duplicate_summary", {}, MCPPathPolicy::generalized);
    EXPECT_EQ(*at(generalized, "rootScope").stringValue(), "~/data/*");
    EXPECT_EQ(
        *at(at(generalized, "topGroups").arrayValue()->front(), "primaryLocation").stringValue(),
        "~/data/*");

    // front() is the first call, made with rawRedacted and a limit of 2; the 10 is the default for
    // locations.
    EXPECT_EQ(log.find("mcp duplicate summary started").front(),
              (LogMetadata{{"pathPolicy", "rawRedacted"},
                           {"topGroupsLimit", "2"},
                           {"topLocationsLimit", "10"}}));
    // The log gives the number of groups as a range, lt_10 for 3, and not the exact count.
    EXPECT_EQ(log.find("mcp duplicate summary completed").front(),
              (LogMetadata{
                  {"groupsBucket", "lt_10"}, {"locations", "3"}, {"pathPolicy", "rawRedacted"}}));
}

TEST_F(MCPDuplicateToolsTests, SummaryLimitsAreReadLeniently) {
    // Sixty groups exceed the cap of 50, so a capped list can be told from a complete one.
    storeSession(1, 1000, 60);
    const auto groupCount = [this](JSONValue limit) {
        return at(call("get_duplicate_summary", {{"topGroupsLimit", limit}}), "topGroups")
            .arrayValue()
            ->size();
    };
    // Text "7" reads as 7 and 7.9 is cut to 7; -3 is raised to 0 and 500 lowered to 50. A boolean
    // is not taken for a number, so true leaves the default of 10.
    EXPECT_EQ(groupCount("7"), 7u);
    EXPECT_EQ(groupCount(7.9), 7u);
    EXPECT_EQ(groupCount(-3), 0u);
    EXPECT_EQ(groupCount(500), 50u);
    EXPECT_EQ(groupCount(true), 10u);
    // Zero is a valid limit here and empties the list, while the totals still cover all 60 groups.
    const JSONValue noLocations = call("get_duplicate_summary", {{"topLocationsLimit", 0}});
    EXPECT_EQ(at(noLocations, "topLocations").arrayValue()->size(), 0u);
    EXPECT_EQ(at(at(noLocations, "summary"), "groupsCount"), JSONValue(60));
}

TEST_F(MCPDuplicateToolsTests, DeltaComparesWithThePreviousCompletedScan) {
    storeSession(1, 1000, 1);
    storeSession(2, 2000, 3);
    const JSONValue summary = call("get_duplicate_summary");
    EXPECT_EQ(*at(summary, "previousSessionId").stringValue(), lowerText(reportUUID(1)));
    EXPECT_EQ(*at(at(summary, "delta"), "previousSessionId").stringValue(),
              lowerText(reportUUID(1)));
    // Latest minus previous: 3 groups against 1 gives 2.
    EXPECT_EQ(at(at(summary, "delta"), "groupsDelta"), JSONValue(2));
}

TEST_F(MCPDuplicateToolsTests, UnknownPhysicalSavingsAreNullWithTheirConfidence) {
    storeSession(1, 1000, 1);
    // The groups remain but their file records are gone, and with them the allocated sizes.
    index->storedRecords.clear();
    const JSONValue summary = call("get_duplicate_summary");
    // The total and the group must report the gap alike: null with a reason, since a 0 would read
    // as no savings. The pointers lead into summary, which outlives the loop.
    for (const JSONValue* estimate :
         {&at(summary, "summary"), &at(summary, "topGroups").arrayValue()->front()}) {
        EXPECT_TRUE(at(*estimate, "estimatedPhysicalSavingsBytes").isNull());
        EXPECT_EQ(*at(*estimate, "physicalSavingsConfidence").stringValue(), "unknown");
        EXPECT_EQ(at(*estimate, "physicalSavingsUncertaintyReasons").encoded(),
                  R"(["allocatedSizeUnavailable"])");
    }
}

TEST_F(MCPDuplicateToolsTests, GroupsArePagedInReportOrder) {
    storeSession(1, 1000, 5);
    const JSONValue first = call("list_duplicate_groups", {{"limit", 2}});
    EXPECT_EQ(itemKeys(first, "id"),
              (std::vector<std::string>{"duplicate-group-1", "duplicate-group-2"}));
    EXPECT_EQ(*at(first, "nextCursor").stringValue(), "2");
    EXPECT_EQ(*at(first, "cursor").stringValue(), "0");
    EXPECT_EQ(at(first, "totalGroups"), JSONValue(5));

    const JSONValue second = call("list_duplicate_groups", {{"limit", 2}, {"cursor", "2"}});
    // The cursor is the number of groups to skip, so cursor 2 starts at rank 3.
    EXPECT_EQ(at(items(second)[0], "rank"), JSONValue(3));
    // Offset 4 plus one row reaches the total of 5 exactly; a full page alone does not promise a
    // next one.
    const JSONValue last = call("list_duplicate_groups", {{"limit", 1}, {"cursor", 4}});
    EXPECT_EQ(items(last).size(), 1u);
    EXPECT_FALSE(last.member("nextCursor"));
    // A cursor at the end gives an empty page with the true total, not an error.
    const JSONValue past = call("list_duplicate_groups", {{"cursor", 5}});
    EXPECT_EQ(items(past).size(), 0u);
    EXPECT_FALSE(past.member("nextCursor"));
    EXPECT_EQ(at(past, "totalGroups"), JSONValue(5));
    // Page limits are held between 1 and 200, so 0 becomes 1, unlike the summary's limits, where 0
    // empties the list.
    EXPECT_EQ(at(call("list_duplicate_groups", {{"limit", 0}}), "limit"), JSONValue(1));
    EXPECT_EQ(at(call("list_duplicate_groups", {{"limit", 1000}}), "limit"), JSONValue(200));

    EXPECT_EQ(log.find("mcp duplicate groups completed").front(),
              (LogMetadata{{"hasNext", "true"}, {"pathPolicy", "rawRedacted"}, {"returned", "2"}}));
}

} // namespace
} // namespace kelvane

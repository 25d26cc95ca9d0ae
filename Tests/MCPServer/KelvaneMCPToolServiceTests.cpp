#include "MCPServer/MCPToolDescriptors.h"
#include "MCPToolFixtures.h"

#include <gtest/gtest.h>

#include <thread>

namespace kelvane {
namespace {

using namespace testing;
using Object = JSONValue::Object;

TEST(KelvaneMCPToolServiceTests, DescriptorsListTheNineToolsInOrderAsReadOnly) {
    const auto descriptors = KelvaneMCPToolService::toolDescriptors();
    std::vector<std::string> names;
    for (const MCPToolDescriptor& descriptor : descriptors) {
        names.push_back(descriptor.name);
        EXPECT_TRUE(descriptor.readOnlyHint) << descriptor.name;
        EXPECT_FALSE(descriptor.description.empty());
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"get_server_info", "list_scan_sessions", "get_scan_session",
                                        "largest_query", "list_snapshots", "diff_snapshots",
                                        "get_dev_cleanup_summary", "get_duplicate_summary",
                                        "list_duplicate_groups"}));
    EXPECT_EQ(descriptors[0].inputSchema.encoded(),
              R"({"additionalProperties":false,"type":"object"})");
    EXPECT_EQ(descriptors[1].inputSchema, descriptors[4].inputSchema);
    EXPECT_EQ(
        descriptors[2].inputSchema.encoded(),
        R"({"additionalProperties":false,"properties":{"id":{"format":"uuid","type":"string"}},"required":["id"],"type":"object"})");
    EXPECT_EQ(at(at(at(descriptors[5].inputSchema, "properties"), "groupBy"), "enum").encoded(),
              R"(["path","folder","extension","category"])");
    EXPECT_EQ(at(descriptors[5].inputSchema, "required").encoded(), R"(["baseId","compareId"])");
    EXPECT_EQ(at(at(descriptors[7].inputSchema, "properties"), "topGroupsLimit").encoded(),
              R"({"maximum":50,"minimum":0,"type":"integer"})");
}

TEST(KelvaneMCPToolServiceTests, UnknownNamesAreNotFoundCaseSensitively) {
    ToolServiceFixture fixture;
    const auto service = fixture.service();
    for (const std::string name : {"Get_Server_Info", "nope", ""}) {
        try {
            service->callTool(name, {}, toolContext());
            ADD_FAILURE() << name;
        } catch (const MCPToolServiceError& error) {
            EXPECT_EQ(error.errorCase(), MCPToolServiceError::Case::notFound);
            EXPECT_EQ(error.code(), "NOT_FOUND");
            EXPECT_EQ(error.message(), "Unknown tool: " + name);
            EXPECT_FALSE(error.details());
        }
    }
}

TEST(KelvaneMCPToolServiceTests, ServerInfoIgnoresArgumentsAndAddsDuplicatesWhenConfigured) {
    ToolServiceFixture fixture;
    const JSONValue info =
        fixture.service()->callTool("get_server_info", Object{{"foo", 1}}, toolContext());
    EXPECT_EQ(
        info.encoded(),
        R"({"apiVersion":"1.0.0","appVersion":"9.9","features":["read_only","scan_sessions"],"serverVersion":"0.1.0"})");

    fixture.duplicateIndex = std::make_shared<InMemoryDuplicateIndex>();
    const JSONValue withDuplicates =
        fixture.service()->callTool("get_server_info", {}, toolContext());
    EXPECT_EQ(at(withDuplicates, "features").encoded(),
              R"(["read_only","scan_sessions","duplicate_summary"])");
    MCPToolContext listed = toolContext();
    listed.features = {"duplicate_summary", "read_only"};
    EXPECT_EQ(at(fixture.service()->callTool("get_server_info", {}, listed), "features").encoded(),
              R"(["duplicate_summary","read_only"])");
}

TEST(KelvaneMCPToolServiceTests, HomePathIsStandardised) {
    ToolServiceFixture fixture;
    auto dependencies = fixture.dependencies();
    dependencies.homePath = "/Users/u1//";
    EXPECT_EQ(KelvaneMCPToolService(dependencies).homePath(), "/Users/u1");
}

TEST(KelvaneMCPToolServiceTests, ConcurrentCallsGiveTheSameAnswersAsOneAtATime) {
    ToolServiceFixture fixture;
    for (int number = 1; number <= 30; ++number)
        fixture.save(indexSession(toolUUID(number), "/Users/u1", number, number + 1),
                     {node("/Users/u1/f" + std::to_string(number), number * 10)});
    const auto service = fixture.service();
    const std::vector<std::pair<std::string, Object>> calls{
        {"list_scan_sessions", {{"limit", 7}}},
        {"largest_query", {{"groupBy", "folder"}, {"minBytes", 1}}},
        {"largest_query", {}},
    };
    std::vector<std::string> expected;
    for (const auto& [tool, arguments] : calls)
        expected.push_back(
            at(service->callTool(tool, arguments, toolContext()), "items").encoded());

    std::vector<std::thread> threads;
    std::vector<std::vector<std::string>> answers(8);
    for (std::size_t thread = 0; thread < answers.size(); ++thread) {
        threads.emplace_back([&, thread] {
            for (int round = 0; round < 20; ++round)
                for (const auto& [tool, arguments] : calls)
                    answers[thread].push_back(
                        at(service->callTool(tool, arguments, toolContext()), "items").encoded());
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& perThread : answers) {
        ASSERT_EQ(perThread.size(), 20 * calls.size());
        for (std::size_t index = 0; index < perThread.size(); ++index)
            EXPECT_EQ(perThread[index], expected[index % calls.size()]);
    }
}

} // namespace
} // namespace kelvane

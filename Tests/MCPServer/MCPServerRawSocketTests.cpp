/*
 * Sends hand-built HTTP bytes over real sockets to a running KelvaneMCPServer and checks the
 * answers. The fixture wires a router to the tool service and a file-backed audit store, starts
 * the server and keeps the port it reports. Several tests hold faulty or slow connections open
 * while expectGoodRequestSucceeds() makes a normal exchange, which shows that one client doesn't
 * block another. The last test shuts the server down and reads the audit file back through a new
 * store.
 */
#include "MCPServer/FileBackedMCPAuditLogStore.h"
#include "MCPServer/KelvaneMCPRouter.h"
#include "MCPServer/KelvaneMCPServer.h"
#include "MCPServer/MCPToolFixtures.h"
#include "MCPServer/RawHTTPClient.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <thread>

namespace kelvane {
namespace {

using namespace std::chrono_literals;
using test::RawConnection;

// Not a real secret; only ever compared, never printed.
constexpr std::string_view goodToken = "raw-socket-test-token";
// The id 7 comes back in the reply, where expectGoodRequestSucceeds() checks it.
const std::string toolsList = R"({"jsonrpc":"2.0","id":7,"method":"tools/list","params":{}})";

// Builds a request that passes the host and token checks unless the caller changes the token or
// adds a header.
std::string post(std::string_view body, std::string_view token = goodToken,
                 std::vector<std::pair<std::string, std::string>> extraHeaders = {}) {
    std::vector<std::pair<std::string, std::string>> headers = {
        {"Host", "127.0.0.1:7342"},
        {"Content-Type", "application/json"},
        {"Authorization", "Bearer " + std::string(token)}};
    // Extra headers are appended, not merged, so a name already in the list would be sent twice.
    headers.insert(headers.end(), extraHeaders.begin(), extraHeaders.end());
    return test::httpRequest("POST", "/mcp", headers, body);
}

/// The real router over fixture stores and a file-backed audit log, behind the real server.
class MCPServerRawSocketTests : public ::testing::Test {
protected:
    MCPServerRawSocketTests() {
        // Port 0 lets the system pick a free port. The limit of 1000 requests a minute is far
        // above what a test sends, and the body limit of 1'000'000 is what the oversized cases go
        // past.
        MCPServerConfiguration configuration(std::string(goodToken), 0, "/mcp", 1000, 1'000'000,
                                             1'000'000, MCPPathPolicy::generalized, "1.0.0",
                                             "0.1.0", "Kelvane MCP", "9.9");
        auto router =
            std::make_shared<KelvaneMCPRouter>(configuration, tools.service(), auditStore);
        KelvaneMCPServer::Options options;
        // Short, so that the test of an unfinished request doesn't have to wait long for its
        // answer.
        options.limits.requestDeadline = 500ms;
        server = std::make_unique<KelvaneMCPServer>(router, options);
        // The port actually bound is known only after start(), and the tests connect to this one.
        port = *server->start(configuration).port;
    }

    void expectGoodRequestSucceeds() {
        const test::RawResponse response = test::exchange(port, post(toolsList));
        EXPECT_EQ(response.statusCode, 200);
        const JSONValue reply = JSONValue::parse(response.body);
        ASSERT_NE(reply.member("result"), nullptr) << response.body;
        EXPECT_EQ(*reply.member("id"), JSONValue(7));
    }

    // Members are destroyed in reverse order: the server goes before the tools and the audit
    // store, and the folder holding the audit file goes last.
    testing::TemporaryFolder folder;
    std::shared_ptr<FileBackedMCPAuditLogStore> auditStore =
        std::make_shared<FileBackedMCPAuditLogStore>(
            FileBackedMCPAuditLogStore::defaultPath(folder.path()), 5000, [](std::string_view) {});
    testing::ToolServiceFixture tools;
    std::unique_ptr<KelvaneMCPServer> server;
    std::uint16_t port = 0;
};

TEST_F(MCPServerRawSocketTests, EachFaultGetsItsAnswerWhileAGoodRequestSucceeds) {
    struct Case {
        std::string name;
        std::string bytes;
        int status;
        std::string body;
    };
    // The foreign host case carries no token and still gets FORBIDDEN_ORIGIN, so the host is
    // checked before the token. The two oversized cases differ in wording: a well-formed request
    // with a body one byte over the limit gets "is too large", while a run of 2'000'001 bytes with
    // no header end gets "too large".
    const Case cases[] = {
        {"foreign host",
         test::httpRequest("POST", "/mcp", {{"Host", "attacker.example:7342"}}, toolsList), 403,
         R"({"code":"FORBIDDEN_ORIGIN","message":"Request origin is not allowed"})"},
        {"foreign origin", post(toolsList, goodToken, {{"Origin", "http://attacker.example"}}), 403,
         R"({"code":"FORBIDDEN_ORIGIN","message":"Request origin is not allowed"})"},
        {"wrong token", post(toolsList, "not-the-token"), 403,
         R"({"code":"AUTH_INVALID","message":"Invalid token"})"},
        {"oversized body", post(std::string(1'000'001, ' ')), 413,
         R"({"code":"PAYLOAD_TOO_LARGE","message":"Request payload is too large"})"},
        {"oversized stream", std::string(2'000'001, 'x'), 413,
         R"({"code":"PAYLOAD_TOO_LARGE","message":"Request payload too large"})"},
    };
    std::vector<std::unique_ptr<RawConnection>> connections;
    // All the faulty requests are sent before any answer is read, so the good request below runs
    // while those connections are still open.
    for (const Case& item : cases) {
        connections.push_back(std::make_unique<RawConnection>(port));
        connections.back()->send(item.bytes);
    }
    expectGoodRequestSucceeds();
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(cases[index].name);
        // If nothing was received, an empty text is parsed and the checks below fail, instead of
        // an empty optional being dereferenced.
        const test::RawResponse response =
            test::parseRawResponse(connections[index]->receiveAll().value_or(""));
        EXPECT_EQ(response.statusCode, cases[index].status);
        EXPECT_EQ(response.body, cases[index].body);
    }
}

TEST_F(MCPServerRawSocketTests, BodiesThatAreNoRequestGetJSONRPCErrors) {
    // A cut-off object and an array of requests get the same code, -32700. Both are reported in
    // the body, under HTTP status 200.
    const std::pair<std::string, double> cases[] = {
        {R"({"jsonrpc":"2.0","id":1,"method":)", -32700},
        {R"([{"jsonrpc":"2.0","id":1,"method":"ping"}])", -32700},
    };
    for (const auto& [body, code] : cases) {
        SCOPED_TRACE(body);
        RawConnection faulty(port);
        faulty.send(post(body));
        expectGoodRequestSucceeds();
        const test::RawResponse response = test::parseRawResponse(faulty.receiveAll().value_or(""));
        EXPECT_EQ(response.statusCode, 200);
        const JSONValue reply = JSONValue::parse(response.body);
        ASSERT_NE(reply.member("error"), nullptr) << response.body;
        EXPECT_EQ(*reply.member("error")->member("code"), JSONValue(code));
    }
}

TEST_F(MCPServerRawSocketTests, SlowClientsAreServedOrTimedOutWithoutHoldingOthers) {
    RawConnection silent(port);
    // Stops in the middle of a header name and sends nothing more, so only the deadline can end
    // this request.
    silent.send("POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le");
    RawConnection trickle(port);
    // One byte per send makes the server assemble the request from many pieces. The pauses add
    // about 10 ms per 200 bytes, well within the 500 ms deadline.
    for (const char byte : post(toolsList)) {
        trickle.send(std::string_view(&byte, 1));
        std::this_thread::sleep_for(50us);
    }
    expectGoodRequestSucceeds();
    const test::RawResponse trickled = test::parseRawResponse(trickle.receiveAll().value_or(""));
    EXPECT_EQ(trickled.statusCode, 200);
    EXPECT_NE(JSONValue::parse(trickled.body).member("result"), nullptr);
    // This answer is caused by the deadline running out, not by further input.
    const test::RawResponse timedOut = test::parseRawResponse(silent.receiveAll().value_or(""));
    EXPECT_EQ(timedOut.statusCode, 400);
    EXPECT_EQ(timedOut.body, R"({"code":"INVALID_REQUEST","message":"Incomplete HTTP request"})");
}

TEST_F(MCPServerRawSocketTests, EveryAuditedRequestIsInTheAuditFile) {
    expectGoodRequestSucceeds();
    EXPECT_EQ(test::exchange(port, post(toolsList, "not-the-token")).statusCode, 403);
    EXPECT_EQ(test::exchange(port, post("{")).statusCode, 200);
    // Refused before authentication: not audited.
    EXPECT_EQ(test::exchange(port, post(toolsList, goodToken, {{"Origin", "http://a.example"}}))
                  .statusCode,
              403);
    // The server and then the fixture's own pointer are released before the file is read. The path
    // is copied in between, while the store still exists.
    server.reset();
    const std::string path = auditStore->path();
    auditStore.reset();
    // A new store on the same path, so the entries come from the file and not from the memory of
    // the old store.
    const FileBackedMCPAuditLogStore reread(path, 5000, [](std::string_view) {});
    const auto entries = reread.recentEntries(100);
    ASSERT_EQ(entries.size(), 3u);
    // Newest first: the "{" body was sent last. The wrong token is logged as AUTH_REQUIRED,
    // although the client is told AUTH_INVALID.
    EXPECT_EQ(entries[0].errorCode, "INVALID_JSON");
    EXPECT_EQ(entries[1].errorCode, "AUTH_REQUIRED");
    EXPECT_EQ(entries[2].method, "tools/list");
}

} // namespace
} // namespace kelvane

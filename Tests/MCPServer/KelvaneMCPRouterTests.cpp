/*
 * Drives the MCP router from raw HTTP requests to exact response bodies and audit entries. A
 * fixture wires a router to a real token, a tool service, an in-memory audit store and a clock the
 * tests set by hand, so limits and timestamps can be checked without waiting. The cases follow a
 * request inward: path, method, size and origin first, then the bearer token, the rate window, the
 * JSON-RPC envelope and the method itself. Separate tests cover the loopback host check,
 * concurrent admission, result summaries, masking of secrets and the cap on response size.
 */
#include "MCPServer/KelvaneMCPRouter.h"
#include "MCPServer/LoopbackOrigin.h"
#include "MCPServer/MCPTokenFactory.h"
#include "MCPToolFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kelvane {
namespace {

using testing::canonical;
using testing::ToolServiceFixture;

/// Keeps what the router appends or queues, in order; a queued entry is never written, as
/// when its write is held.
class RecordingAuditStore final : public MCPAuditLogStoring {
public:
    // Ignores the requested limit and returns a copy of everything, made under the lock, so a test
    // can read it while the router goes on adding entries.
    std::vector<MCPAuditLogEntry> recentEntries(std::int64_t) const override {
        const std::lock_guard lock(mutex_);
        return entries_;
    }
    SaveOutcome append(const MCPAuditLogEntry& entry) override {
        const std::lock_guard lock(mutex_);
        entries_.push_back(entry);
        return std::nullopt;
    }
    // append takes the mutex itself and releases it before the count is raised. Holding the lock
    // across both steps would deadlock, as std::mutex is not recursive. An entry can thus be
    // visible a moment before it is counted.
    void enqueue(const MCPAuditLogEntry& entry) override {
        append(entry);
        const std::lock_guard lock(mutex_);
        ++queued_;
    }
    std::size_t queued() const {
        const std::lock_guard lock(mutex_);
        return queued_;
    }
    // Empties the entries but leaves the queued count as it was.
    SaveOutcome clear() override {
        const std::lock_guard lock(mutex_);
        entries_.clear();
        return std::nullopt;
    }
    std::vector<MCPAuditLogEntry> entries() const { return recentEntries(0); }

private:
    // Mutable so that the const readers can lock it too; it guards both the entries and the count.
    mutable std::mutex mutex_;
    std::vector<MCPAuditLogEntry> entries_;
    // Counts entries that came in through enqueue; a direct append does not raise it.
    std::size_t queued_ = 0;
};

// Settings shared by the tests, passed through normalised as a whole. The body limit of 65,536
// bytes is the edge the size tests probe, and the three version strings differ so that an answer
// shows which one it used. The default of 100 requests a minute leaves room for the table-driven
// tests, which send far fewer.
MCPServerConfiguration configuration(std::string token, std::int64_t rateLimit = 100) {
    return MCPServerConfiguration::normalised({.token = std::move(token),
                                               .port = 0,
                                               .endpointPath = "/mcp",
                                               .rateLimitPerMinute = rateLimit,
                                               .maxRequestBodyBytes = 65'536,
                                               .maxResponseBodyBytes = 1'000'000,
                                               .pathPolicy = MCPPathPolicy::generalized,
                                               .apiVersion = "1.0.0",
                                               .serverVersion = "0.1.0",
                                               .serverName = "kelvane",
                                               .appVersion = "9.9"});
}

// Members are initialised in the order they are declared, and the router is built from the token,
// tools, audit store and clock, so it has to stay below them. Its clock reads clockSeconds on
// every call, which lets a test move time by assigning to it.
class KelvaneMCPRouterTests : public ::testing::Test {
protected:
    std::string token = MCPTokenFactory::makeToken();
    ToolServiceFixture tools;
    std::shared_ptr<RecordingAuditStore> audit = std::make_shared<RecordingAuditStore>();
    double clockSeconds = 1'000'000;
    KelvaneMCPRouter router{configuration(token), tools.service(), audit,
                            [this] { return Date(clockSeconds); }};

    // Reads the token at the time of the call, so requests built after a test replaces it carry
    // the new one. emplace keeps an "Authorization" header the caller already supplied under that
    // exact spelling.
    ParsedHTTPRequest post(std::string body, std::map<std::string, std::string> headers = {}) {
        headers.emplace("Authorization", "Bearer " + token);
        return {"POST", "/mcp", std::move(headers), std::move(body)};
    }
    MCPHTTPResponse rpc(const std::string& body) { return router.handle(post(body)); }
    // Only for requests whose answer carries a result: value() throws when there is no body, and
    // the member pointer is dereferenced unchecked. The member is copied out before the parsed
    // temporary that owns it is destroyed.
    JSONValue result(const std::string& body) {
        const MCPHTTPResponse response = rpc(body);
        return *JSONValue::parse(response.body.value()).member("result");
    }
    // The body "{}" names no method, so once the token is accepted the answer is a JSON-RPC parse
    // error under HTTP status 200. A 200 here therefore means that authentication passed.
    MCPHTTPResponse withAuthorization(std::string value) {
        return router.handle({"POST", "/mcp", {{"authorization", std::move(value)}}, "{}"});
    }
};

// The marker keeps an absent body distinct from an empty one in comparisons and failure messages.
std::string body(const MCPHTTPResponse& response) {
    return response.body.value_or("<none>");
}

TEST_F(KelvaneMCPRouterTests, TheGateRefusesPathMethodSizeAndForeignOriginsWithoutAudit) {
    struct Case {
        ParsedHTTPRequest request;
        int status;
        std::string body;
    };
    // One byte over the configured limit of 65,536.
    const std::string tooLarge(65'537, ' ');
    const std::vector<Case> cases = {
        {{"POST", "/other", {{"Authorization", "Bearer wrong"}}, "{}"},
         404,
         R"({"code":"NOT_FOUND","message":"Endpoint not found"})"},
        {{"POST", "/mcp?x=1", {}, "{}"},
         404,
         R"({"code":"NOT_FOUND","message":"Endpoint not found"})"},
        {{"GET", "/mcp", {}, ""},
         405,
         R"({"code":"METHOD_NOT_ALLOWED","message":"Use POST for MCP requests"})"},
        {post(tooLarge), 413,
         R"({"code":"PAYLOAD_TOO_LARGE","message":"Request payload is too large"})"},
        {post("{}", {{"Host", "evil.example:7342"}}), 403,
         R"({"code":"FORBIDDEN_ORIGIN","message":"Request origin is not allowed"})"},
        {post("{}", {{"Host", "127.0.0.1.evil.example"}}), 403,
         R"({"code":"FORBIDDEN_ORIGIN","message":"Request origin is not allowed"})"},
        {post("{}", {{"Origin", "http://evil.example"}}), 403,
         R"({"code":"FORBIDDEN_ORIGIN","message":"Request origin is not allowed"})"},
        {post("{}", {{"origin", "https://localhost"}}), 403,
         R"({"code":"FORBIDDEN_ORIGIN","message":"Request origin is not allowed"})"},
        {post("{}", {{"Origin", "null"}}), 403,
         R"({"code":"FORBIDDEN_ORIGIN","message":"Request origin is not allowed"})"},
    };
    for (const Case& testCase : cases) {
        const MCPHTTPResponse response = router.handle(testCase.request);
        EXPECT_EQ(response.statusCode, testCase.status) << testCase.request.path;
        EXPECT_EQ(body(response), testCase.body);
        EXPECT_EQ(response.contentType, "application/json");
    }
    // Has to be checked before the accepted requests below, since those do leave audit entries.
    EXPECT_TRUE(audit->entries().empty());

    const std::string ping = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
    // Absent Host and Origin headers pass, as local clients may send neither. Header names and
    // host names are matched without regard to case, and the port is free.
    for (const auto& headers : std::vector<std::map<std::string, std::string>>{
             {},
             {{"Host", "127.0.0.1:7342"}},
             {{"HOST", "LocalHost"}, {"Origin", "http://localhost:3000"}},
             {{"Host", "[::1]:80"}, {"Origin", "http://127.0.0.1"}}}) {
        EXPECT_EQ(router.handle(post(ping, headers)).statusCode, 200);
    }
    ParsedHTTPRequest lowerCaseMethod = post(ping);
    lowerCaseMethod.method = "post";
    EXPECT_EQ(router.handle(lowerCaseMethod).statusCode, 200);
    // Trailing spaces are valid JSON whitespace, so the padded text still parses while its size
    // lands exactly on the limit, which is inclusive.
    const std::string exactlyTheLimit = ping + std::string(65'536 - ping.size(), ' ');
    EXPECT_EQ(router.handle(post(exactlyTheLimit)).statusCode, 200);
}

TEST_F(KelvaneMCPRouterTests, BearerAuthenticationAndItsAuditRecords) {
    struct Case {
        std::optional<std::string> authorization;
        int status;
        std::string body;
    };
    // The scheme must be followed by a space: a tab in its place reads as a different scheme.
    // Whitespace after that space is trimmed, so blanks alone count as an empty token, not a wrong
    // one. A missing or malformed credential gives 401 and a wrong one 403; the last two rows show
    // that neither a longer text starting with the token nor a prefix of it is accepted.
    const std::vector<Case> cases = {
        {std::nullopt, 401,
         R"({"code":"AUTH_REQUIRED","message":"Authorization header with Bearer token is required"})"},
        {"", 401,
         R"({"code":"AUTH_REQUIRED","message":"Authorization header with Bearer token is required"})"},
        {"Basic abc", 401, R"({"code":"AUTH_REQUIRED","message":"Use Bearer token"})"},
        {"Bearer", 401, R"({"code":"AUTH_REQUIRED","message":"Use Bearer token"})"},
        {"Bearer\t" + token, 401, R"({"code":"AUTH_REQUIRED","message":"Use Bearer token"})"},
        {"Bearer  \t ", 401, R"({"code":"AUTH_REQUIRED","message":"Empty token"})"},
        {"Bearer " + token + "x", 403, R"({"code":"AUTH_INVALID","message":"Invalid token"})"},
        {"Bearer " + token.substr(0, 10), 403,
         R"({"code":"AUTH_INVALID","message":"Invalid token"})"},
    };
    for (const Case& testCase : cases) {
        std::map<std::string, std::string> headers;
        if (testCase.authorization)
            headers.emplace("authorization", *testCase.authorization);
        const MCPHTTPResponse response = router.handle({"POST", "/mcp", headers, "{}"});
        EXPECT_EQ(response.statusCode, testCase.status);
        EXPECT_EQ(body(response), testCase.body);
    }
    const std::vector<MCPAuditLogEntry> entries = audit->entries();
    // One entry per refused request, in the same order, which is what allows the loop to match
    // entries to cases by index. The entry is the same for 401 and 403 apart from its byte count,
    // which follows the body sent.
    ASSERT_EQ(entries.size(), cases.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const MCPAuditLogEntry& entry = entries[index];
        EXPECT_EQ(entry.tokenID, "unauthenticated");
        EXPECT_EQ(entry.method, "auth");
        EXPECT_EQ(entry.status, "error");
        EXPECT_EQ(entry.errorCode, "AUTH_REQUIRED");
        EXPECT_EQ(entry.errorMessage, "Unauthorized request rejected");
        EXPECT_EQ(entry.resultBytes, static_cast<std::int64_t>(cases[index].body.size()));
        EXPECT_EQ(entry.latencyMS, 0);
        EXPECT_FALSE(entry.toolName || entry.parameters);
    }

    // The scheme is matched without regard to case, and spaces or line ends around the token are
    // dropped before it is compared.
    for (const std::string& accepted :
         {"Bearer " + token, "BEARER " + token, "bearer  " + token + " \r\n"})
        EXPECT_EQ(withAuthorization(accepted).statusCode, 200);
    // authenticate can be called without a request and gives back a variant; std::get throws if it
    // holds anything but a refusal.
    const auto headerValue = std::map<std::string, std::string>{{"authorization", "Bearer  \t "}};
    EXPECT_EQ(body(std::get<MCPHTTPResponse>(router.authenticate(headerValue))),
              R"({"code":"AUTH_REQUIRED","message":"Empty token"})");
    // The token itself reaches no audit entry.
    for (const MCPAuditLogEntry& entry : audit->entries())
        EXPECT_TRUE(encodeJson(entry).find(token) == std::string::npos);
}

TEST_F(KelvaneMCPRouterTests, AnswersWithoutWaitingForTheAuditWrite) {
    std::vector<MCPHTTPResponse> answers;
    // Captures answers by reference, so the vector has to outlive every dispatch that may still
    // call it.
    const auto respond = [&](MCPHTTPResponse response) { answers.push_back(std::move(response)); };
    const std::string ping = R"({"jsonrpc":"2.0","id":7,"method":"ping"})";

    router.dispatch(post(ping), respond);
    router.dispatch({"POST", "/mcp", {{"authorization", "Bearer wrong"}}, ping}, respond);
    // The check comes straight after the two calls, so each answer must have been delivered before
    // dispatch returned. ASSERT stops the test before missing answers are indexed.
    ASSERT_EQ(answers.size(), 2u) << "answered while their entries are only queued";
    EXPECT_EQ(body(answers[0]), body(rpc(ping)));
    EXPECT_EQ(answers[1].statusCode, 403);
    // Two entries come from the dispatched requests and the third from the rpc call in the
    // comparison above, so handle queues its entry as well.
    EXPECT_EQ(audit->queued(), 3u);
}

// dispatchesQuickly foretells whether a request may be answered on the calling thread. The method
// is recognised after JSON unescaping, so "tools\/call" counts as a tool call too. A ping padded
// past quickBodyBytes is not quick, yet 70,000 spaces are: that is over the body limit, so the
// request is refused for its size alone. Text that is not JSON is quick as well, since it only
// earns a parse error.
TEST_F(KelvaneMCPRouterTests, OnlyToolCallsAndLargeBodiesLeaveTheIOThread) {
    const std::vector<std::pair<std::string, bool>> bodies = {
        {R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})", true},
        {R"({"jsonrpc":"2.0","id":1,"method":"ping"})", true},
        {"not json", true},
        {R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"x"}})", false},
        {R"({"jsonrpc":"2.0","id":1,"method":"tools\/call","params":{"name":"x"}})", false},
        {R"({"jsonrpc":"2.0","id":1,"method":"ping","params":{"note":"a\"b"}})", true},
        {R"({"jsonrpc":"2.0","id":1,"method":"ping","params":{"pad":")" +
             std::string(KelvaneMCPRouter::quickBodyBytes, 'a') + R"("}})",
         false},
        {std::string(70'000, ' '), true},
    };
    for (const auto& [text, quick] : bodies)
        EXPECT_EQ(router.dispatchesQuickly(post(text)), quick) << text.substr(0, 60);
}

TEST_F(KelvaneMCPRouterTests, RateWindowCountsTheLast60SecondsPerToken) {
    router.updateConfiguration(configuration(token, 3));
    // The window is keyed by the identifier derived from the token, the same one the gate uses
    // further down.
    const std::string id = MCPTokenFactory::tokenID(token);
    const Date start(500);
    for (double offset : {0.0, 1.0, 2.0})
        EXPECT_TRUE(router.allowRequest(id, start.addingSeconds(offset)));
    EXPECT_FALSE(router.allowRequest(id, start.addingSeconds(30)));
    EXPECT_FALSE(router.allowRequest(id, start.addingSeconds(60.0)));
    // With a limit of 3, requests at 500, 501 and 502 fill the window. At exactly 560 the first
    // still counts; at 560.001 it has lapsed and a place is free. This also shows that refused
    // attempts take no place: had the ones at 530 and 560 been counted, the window would still be
    // full.
    EXPECT_TRUE(router.allowRequest(id, start.addingSeconds(60.001)));
    EXPECT_TRUE(router.allowRequest("another", start.addingSeconds(30)));

    // Through the gate: the fourth request within the window is refused and audited.
    clockSeconds = 10'000;
    // The clock now stands far beyond the places taken above, so they have lapsed and three
    // requests fit again under the same identifier.
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(rpc(R"({"id":1,"method":"ping"})").statusCode, 200);
    const MCPHTTPResponse refused = rpc(R"({"id":1,"method":"ping"})");
    EXPECT_EQ(refused.statusCode, 429);
    EXPECT_EQ(body(refused), R"({"code":"RATE_LIMITED","message":"Too many requests"})");
    // Held by value because entries() returns a temporary vector; a reference to its last element
    // would dangle.
    const MCPAuditLogEntry last = audit->entries().back();
    EXPECT_EQ(last.method, "rate-limit");
    EXPECT_EQ(last.tokenID, id);
    EXPECT_EQ(last.timestamp, Date(10'000));
    EXPECT_EQ(last.resultBytes, 0);
    EXPECT_EQ(last.errorCode, "RATE_LIMITED");
    EXPECT_EQ(last.errorMessage, "Request limit exceeded");

    // A rotated token has a window of its own.
    token = MCPTokenFactory::makeToken();
    // The clock has not moved, so the old token's window is still full and a 200 can only come
    // from a separate one. The fixture's token is replaced first because both this configuration
    // and the next request read it.
    router.updateConfiguration(configuration(token, 3));
    EXPECT_EQ(rpc(R"({"id":1,"method":"ping"})").statusCode, 200);
}

// Errors inside the envelope still travel under HTTP status 200; the JSON-RPC body and the audit
// entry tell them apart.
TEST_F(KelvaneMCPRouterTests, EnvelopesAnswerAndAuditAsJSONRPC) {
    struct Case {
        std::string request;
        std::string response;
        std::string auditMethod;
        std::string auditStatus;
        std::optional<std::string> errorCode;
        std::optional<std::string> errorMessage;
    };
    // Its id is null even where the request had a readable one, as in {"id":1} without a method.
    const std::string parseError =
        R"({"error":{"code":-32700,"data":{"code":"INVALID_JSON","message":"Request body must be valid JSON-RPC 2.0"},"message":"Parse error"},"id":null,"jsonrpc":"2.0"})";
    // A batch array, a missing method and a method that is not a string are all parse errors,
    // whereas an empty method is an invalid request that keeps its id. The jsonrpc member may be
    // left out but must be "2.0" when present. An explicit null id still gets an answer, and so
    // does an unknown notification without any id. Method names are case-sensitive, so
    // "Tools/list" is unknown.
    const std::vector<Case> cases = {
        {R"([{"id":1,"method":"ping"},{"id":2,"method":"ping"}])", parseError, "parse", "error",
         "INVALID_JSON", "Failed to decode JSON"},
        {"", parseError, "parse", "error", "INVALID_JSON", "Failed to decode JSON"},
        {R"({"id":1})", parseError, "parse", "error", "INVALID_JSON", "Failed to decode JSON"},
        {R"({"id":1,"method":5})", parseError, "parse", "error", "INVALID_JSON",
         "Failed to decode JSON"},
        {R"({"id":1,"method":""})",
         R"({"error":{"code":-32600,"data":{"code":"INVALID_REQUEST","message":"method is required"},"message":"Invalid Request"},"id":1,"jsonrpc":"2.0"})",
         "", "error", "INVALID_REQUEST", "Invalid Request"},
        {R"({"jsonrpc":"1.0","id":"a","method":"ping"})",
         R"({"error":{"code":-32600,"data":{"code":"INVALID_REQUEST","message":"jsonrpc must be 2.0"},"message":"Invalid Request"},"id":"a","jsonrpc":"2.0"})",
         "ping", "error", "INVALID_REQUEST", "Invalid Request"},
        {R"({"id":7,"method":"ping"})", R"({"id":7,"jsonrpc":"2.0","result":{}})", "ping", "ok",
         std::nullopt, std::nullopt},
        {R"({"id":"x","method":"ping","jsonrpc":"2.0"})",
         R"({"id":"x","jsonrpc":"2.0","result":{}})", "ping", "ok", std::nullopt, std::nullopt},
        {R"({"id":null,"method":"ping"})", R"({"id":null,"jsonrpc":"2.0","result":{}})", "ping",
         "ok", std::nullopt, std::nullopt},
        {R"({"id":3,"method":"notifications/initialized"})",
         R"({"id":3,"jsonrpc":"2.0","result":{}})", "notifications/initialized", "ok", std::nullopt,
         std::nullopt},
        {R"({"method":"notifications/cancelled"})",
         R"({"error":{"code":-32601,"data":{"code":"NOT_FOUND","message":"Unknown method notifications/cancelled"},"message":"Method not found"},"id":null,"jsonrpc":"2.0"})",
         "notifications/cancelled", "error", "NOT_FOUND", "Method not found"},
        {R"({"id":1,"method":"Tools/list"})",
         R"({"error":{"code":-32601,"data":{"code":"NOT_FOUND","message":"Unknown method Tools/list"},"message":"Method not found"},"id":1,"jsonrpc":"2.0"})",
         "Tools/list", "error", "NOT_FOUND", "Method not found"},
    };
    for (const Case& testCase : cases) {
        // Moving the clock for each case gives each entry its own timestamp, so an entry left over
        // from the previous case cannot pass for the new one.
        clockSeconds += 1;
        const MCPHTTPResponse response = rpc(testCase.request);
        EXPECT_EQ(response.statusCode, 200) << testCase.request;
        EXPECT_EQ(body(response), testCase.response) << testCase.request;
        const MCPAuditLogEntry entry = audit->entries().back();
        EXPECT_EQ(entry.method, testCase.auditMethod) << testCase.request;
        EXPECT_EQ(entry.status, testCase.auditStatus) << testCase.request;
        EXPECT_EQ(entry.errorCode, testCase.errorCode) << testCase.request;
        EXPECT_EQ(entry.errorMessage, testCase.errorMessage) << testCase.request;
        EXPECT_EQ(entry.resultBytes, static_cast<std::int64_t>(testCase.response.size()));
        EXPECT_EQ(entry.tokenID, MCPTokenFactory::tokenID(token));
        EXPECT_EQ(entry.timestamp, Date(clockSeconds));
    }

    // The same method with an id was answered with an empty result above; without one it gets no
    // body at all, and the audit entry records zero bytes.
    const MCPHTTPResponse notification =
        rpc(R"({"jsonrpc":"2.0","method":"notifications/initialized"})");
    EXPECT_EQ(notification.statusCode, 204);
    EXPECT_EQ(notification.contentType, "application/json");
    EXPECT_FALSE(notification.body);
    EXPECT_EQ(audit->entries().back().resultBytes, 0);
}

TEST_F(KelvaneMCPRouterTests, InitializeAnswersTheFixedHandshakeWhateverTheClientProposes) {
    // The version given is the configured serverVersion, 0.1.0, not apiVersion or appVersion. The
    // protocol version stays the same whether the client proposes an older one or sends no params.
    const std::string expected =
        R"({"id":1,"jsonrpc":"2.0","result":{"capabilities":{"tools":{"listChanged":false}},"instructions":"Kelvane MCP provides read-only storage analytics. Destructive operations are disabled.","protocolVersion":"2025-11-25","serverInfo":{"name":"kelvane","version":"0.1.0"}}})";
    EXPECT_EQ(
        body(rpc(R"({"id":1,"method":"initialize","params":{"protocolVersion":"2024-11-05"}})")),
        expected);
    EXPECT_EQ(body(rpc(R"({"id":1,"method":"initialize"})")), expected);
}

TEST_F(KelvaneMCPRouterTests, ToolsListPagesTheCatalogue) {
    const std::vector<MCPToolDescriptor> catalogue = KelvaneMCPToolService::toolDescriptors();
    // The expected counts and cursors below rest on nine tools, so a change to the catalogue stops
    // the test here instead of failing row by row.
    ASSERT_EQ(catalogue.size(), 9u);
    struct Case {
        std::string params;
        std::size_t first;
        std::size_t count;
        std::optional<std::string> nextCursor;
    };
    // A cursor is the offset of the next tool written as text: with a limit of 4 the pages start
    // at 0, 4 and 8, and the last holds one tool and no cursor. A limit of 0 is raised to 1. A
    // limit of 2.9 truncates to 2, so from "+2" the next cursor is "4". Unreadable or negative
    // cursors start from 0, while one at or past the end gives an empty page. The largest 64-bit
    // value checks that adding the limit to the offset does not overflow.
    const std::vector<Case> cases = {
        {"{}", 0, 9, std::nullopt},
        {R"({"limit":4})", 0, 4, "4"},
        {R"({"limit":4,"cursor":"4"})", 4, 4, "8"},
        {R"({"limit":4,"cursor":4})", 4, 4, "8"},
        {R"({"limit":4,"cursor":"8"})", 8, 1, std::nullopt},
        {R"({"limit":0})", 0, 1, "1"},
        {R"({"limit":500})", 0, 9, std::nullopt},
        {R"({"limit":"3"})", 0, 3, "3"},
        {R"({"limit":2.9,"cursor":"+2"})", 2, 2, "4"},
        {R"({"cursor":"abc"})", 0, 9, std::nullopt},
        {R"({"cursor":-5})", 0, 9, std::nullopt},
        {R"({"cursor":"9"})", 9, 0, std::nullopt},
        {R"({"cursor":"9223372036854775807"})", 9, 0, std::nullopt},
    };
    for (const Case& testCase : cases) {
        const MCPHTTPResponse response =
            rpc(R"({"id":1,"method":"tools/list","params":)" + testCase.params + "}");
        // Copied out of the parsed temporary, so that listed and cursor below can point into it
        // safely for the rest of the loop body.
        const JSONValue page = *JSONValue::parse(body(response)).member("result");
        // The page is put together by hand: it must be what the sorted writer gives.
        EXPECT_EQ(body(response), (JSONRPCResponse{.id = JSONValue(1), .result = page}.encoded()));
        const JSONValue::Array& listed = *page.member("tools")->arrayValue();
        ASSERT_EQ(listed.size(), testCase.count) << testCase.params;
        for (std::size_t index = 0; index < listed.size(); ++index) {
            const MCPToolDescriptor& expected = catalogue[testCase.first + index];
            // Compares the whole object, so an extra or missing member in a listed tool fails just
            // as a wrong value does.
            EXPECT_EQ(listed[index],
                      JSONValue(JSONValue::Object{
                          {"name", expected.name},
                          {"description", expected.description},
                          {"inputSchema", expected.inputSchema},
                          {"annotations", JSONValue::Object{{"readOnlyHint", true}}}}));
        }
        // Null on the last page, where the member is left out altogether instead of being sent as
        // a JSON null.
        const JSONValue* cursor = page.member("nextCursor");
        EXPECT_EQ(cursor ? std::optional(*cursor->stringValue()) : std::nullopt,
                  testCase.nextCursor)
            << testCase.params;
    }
    EXPECT_EQ(result(R"({"id":1,"method":"tools/list"})").member("tools")->arrayValue()->size(),
              9u);
}

// Failures come in two shapes. A call without a usable name is a JSON-RPC error, while an unknown
// tool or a bad argument is a normal result with isError set and the code, message and details
// under structuredContent.
TEST_F(KelvaneMCPRouterTests, ToolsCallShapesResultsAndErrors) {
    const std::string invalidName =
        R"({"error":{"code":-32602,"data":{"code":"INVALID_ARG","message":"tools/call requires non-empty name"},"message":"Invalid params"},"id":1,"jsonrpc":"2.0"})";
    for (const std::string params : {R"({})", R"({"name":5})", R"({"name":""})"}) {
        EXPECT_EQ(body(rpc(R"({"id":1,"method":"tools/call","params":)" + params + "}")),
                  invalidName);
        EXPECT_EQ(audit->entries().back().status, "ok");
    }
    // The last request had an empty name, which is recorded as an empty string and not as an
    // absent one.
    EXPECT_EQ(audit->entries().back().toolName, "");

    // Tool names are case-sensitive: get_server_info exists, but this spelling does not.
    const JSONValue unknown =
        result(R"({"id":1,"method":"tools/call","params":{"name":"Get_Server_Info"}})");
    EXPECT_EQ(
        unknown.encoded(),
        canonical(
            R"({"content":[{"text":"NOT_FOUND: Unknown tool: Get_Server_Info","type":"text"}],"isError":true,"structuredContent":{"code":"NOT_FOUND","details":null,"message":"Unknown tool: Get_Server_Info"}})"));

    const JSONValue badID = result(
        R"({"id":1,"method":"tools/call","params":{"name":"get_scan_session","arguments":{"id":"nope"}}})");
    // The details name the argument that was refused, so a client can tell which one to correct.
    EXPECT_EQ(*badID.member("structuredContent")->member("details"),
              JSONValue(JSONValue::Object{{"field", "id"}}));
    EXPECT_EQ(*badID.member("isError"), JSONValue(true));

    // This tool runs even though its arguments are an array and not an object, and the audit entry
    // keeps them in the form they were sent.
    const JSONValue info = result(
        R"({"id":1,"method":"tools/call","params":{"name":"get_server_info","arguments":[1,2]}})");
    EXPECT_EQ(*info.member("isError"), JSONValue(false));
    const JSONValue& structured = *info.member("structuredContent");
    // The text content is the summary made from the structured content, so the two must describe
    // the same value.
    EXPECT_EQ(info.member("content")->arrayValue()->front().member("text")->stringValue()->c_str(),
              KelvaneMCPRouter::toolResultSummary(structured));
    const MCPAuditLogEntry entry = audit->entries().back();
    EXPECT_EQ(entry.toolName, "get_server_info");
    EXPECT_EQ(entry.status, "ok");
    EXPECT_EQ(entry.parameters,
              JSONValue::parse(R"({"name":"get_server_info","arguments":[1,2]})"));
}

TEST(LoopbackOriginTests, OnlyLoopbackHostsWithAnOptionalPortPass) {
    const std::vector<std::pair<std::string, bool>> hosts = {
        {"127.0.0.1", true},
        {"127.0.0.1:65535", true},
        {"LOCALHOST:1", true},
        {"[::1]", true},
        {"localhost:", false},
        {"localhost:65536", false},
        {"localhost:80x", false},
        {"[::1]x", false},
        {"127.0.0.2", false},
        {"localhost.", false},
        {"", false},
        {"user@localhost", false},
    };
    for (const auto& [host, loopback] : hosts) {
        EXPECT_EQ(isLoopbackHost(&host), loopback) << host;
        // The same table serves for origins, since a plain http origin is accepted exactly when
        // its host part is.
        const std::string origin = "http://" + host;
        EXPECT_EQ(isLoopbackOrigin(&origin), loopback) << origin;
    }
    // A null pointer stands for an absent header and passes, unlike the empty string in the table,
    // which is a header present without a value.
    EXPECT_TRUE(isLoopbackHost(nullptr));
    EXPECT_TRUE(isLoopbackOrigin(nullptr));
    for (const std::string origin :
         {"https://127.0.0.1", "http://localhost/", "HTTP://localhost", "null"})
        EXPECT_EQ(isLoopbackOrigin(&origin), origin == "HTTP://localhost") << origin;
}

// Sixteen threads make 160 attempts at one identifier and one instant, so no place lapses and
// exactly 50 may be admitted. Checking the count and taking a place must be a single step: if two
// threads both saw 49 taken, both would get in and the total would reach 51.
TEST(KelvaneMCPRouterRateTests, ConcurrentRequestsNeverShareTheLastPlace) {
    ToolServiceFixture tools;
    KelvaneMCPRouter router(configuration("secret", 50), tools.service(),
                            std::make_shared<RecordingAuditStore>());
    std::atomic<int> admitted = 0;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 16; ++thread)
        threads.emplace_back([&] {
            for (int index = 0; index < 10; ++index)
                if (router.allowRequest("id", Date(100)))
                    ++admitted;
        });
    // Joining first makes the final count complete and keeps the router alive while the threads
    // still use it by reference.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(admitted, 50);
}

TEST(KelvaneMCPRouterSummaryTests, SummariesCountItemsOrNameKeys) {
    // Items are counted only when they form an array; otherwise the keys are listed. Keys sort by
    // byte value, which puts "C" before "a". An empty object and a value that is no object both
    // give the bare sentence.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"items":[1,2,3],"nextCursor":"3"})",
         "Tool executed successfully. Returned 3 item(s)."},
        {R"({"items":"no"})", "Tool executed successfully. Keys: items."},
        {R"({"b":1,"a":2,"C":3})", "Tool executed successfully. Keys: C, a, b."},
        {R"({})", "Tool executed successfully."},
        {R"([1])", "Tool executed successfully."},
    };
    for (const auto& [value, summary] : cases)
        EXPECT_EQ(KelvaneMCPRouter::toolResultSummary(JSONValue::parse(value)), summary);
}

TEST(KelvaneMCPRouterRedactionTests, SecretNamesAreMaskedAtAnyDepth) {
    // A name is masked when it contains a secret word in any letter case, as myToken and
    // AuthorizationHeader do. The whole value is replaced whatever its type, so the object under
    // AuthorizationHeader vanishes with its contents. Objects inside nested arrays are reached
    // too, and the other members stay unchanged.
    const JSONValue params = JSONValue::parse(R"({
        "token": "t", "name": "x",
        "nested": {"AuthorizationHeader": {"deep": 1}, "keep": [1, "two"]},
        "list": [{"myToken": "s", "ok": true}, [{"token": 5}], 3]})");
    EXPECT_EQ(KelvaneMCPRouter::redactedParameters(params), JSONValue::parse(R"({
        "token": "<redacted>", "name": "x",
        "nested": {"AuthorizationHeader": "<redacted>", "keep": [1, "two"]},
        "list": [{"myToken": "<redacted>", "ok": true}, [{"token": "<redacted>"}], 3]})"));
    EXPECT_EQ(KelvaneMCPRouter::redactedParameters(JSONValue::parse("[{\"token\":1}]")),
              JSONValue::parse("[{\"token\":1}]"));
}

TEST(KelvaneMCPRouterCapTests, AnOversizedResponseBecomesThe413ObjectAndIsAuditedOk) {
    ToolServiceFixture tools;
    auto audit = std::make_shared<RecordingAuditStore>();
    MCPServerConfiguration small = configuration("secret");
    // Below the normalised floor on purpose: the catalogue then does not fit.
    small.maxResponseBodyBytes = 200;
    // Takes the configuration as given, without normalising it again, so the cap of 200 bytes
    // holds.
    KelvaneMCPRouter router(small, tools.service(), audit);
    const MCPHTTPResponse response = router.handle({"POST",
                                                    "/mcp",
                                                    {{"Authorization", "Bearer secret"}},
                                                    R"({"id":1,"method":"tools/list"})"});
    const std::string expected =
        R"({"code":"PAYLOAD_TOO_LARGE","message":"Response payload exceeded configured size"})";
    EXPECT_EQ(response.statusCode, 413);
    EXPECT_EQ(body(response), expected);
    // The method itself succeeded and only its answer was replaced, so the status stays ok, while
    // the byte count is that of the replacement body actually sent.
    const MCPAuditLogEntry entry = audit->entries().back();
    EXPECT_EQ(entry.status, "ok");
    EXPECT_EQ(entry.resultBytes, static_cast<std::int64_t>(expected.size()));
}

} // namespace
} // namespace kelvane

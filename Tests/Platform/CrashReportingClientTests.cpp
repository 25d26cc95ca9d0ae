#include "Platform/CrashReportingClient.h"
#include "TestSupport/LoopbackServer.h"

#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

namespace kelvane {
namespace {

using testing::LoopbackServer;

class CrashReportingClientTests : public ::testing::Test {
protected:
    std::string dsn() const {
        return "http://public:secret@127.0.0.1:" + std::to_string(server.port()) + "/42";
    }
    void start(const std::string& endpoint) {
        client.start([&endpoint](CrashReportingOptions& options) {
            options.dsn = endpoint;
            options.environment = "staging";
            options.releaseName = "Kelvane@1.0+7";
        });
    }

    LoopbackServer server;
    std::vector<std::string> logged;
    std::mutex logMutex;
    CrashReportingClient client{"1.4.2 (87)", [this](std::string_view line) {
                                    const std::lock_guard lock(logMutex);
                                    logged.emplace_back(line);
                                }};
};

TEST_F(CrashReportingClientTests, StartKeepsTheOptionsOfTheFirstRunUntilClosed) {
    start(dsn());
    ASSERT_TRUE(client.isEnabled());
    EXPECT_EQ(client.options(),
              (CrashReportingOptions{dsn(), false, 0, "staging", "Kelvane@1.0+7", 2}));

    start("http://other@127.0.0.1:1/1");
    EXPECT_EQ(client.options()->dsn, dsn());

    client.close();
    EXPECT_FALSE(client.isEnabled());
    EXPECT_EQ(client.options(), std::nullopt);
}

TEST_F(CrashReportingClientTests, SendsEventsToTheStoreEndpointOnlyWhileRunning) {
    client.captureMessage("before start");
    start(dsn());
    client.setTag("workspace", "home");
    client.captureMessage("hello", CrashReportLevel::warning);
    client.captureError("ScannerEngineError", "root missing");
    client.close();
    client.captureMessage("after close");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].starts_with("POST /api/42/store/ HTTP/1.1\r\n")) << requests[0];
    EXPECT_NE(requests[0].find("X-Sentry-Auth: Sentry sentry_version=7, "
                               "sentry_client=kelvane/1.4.2 (87), "
                               "sentry_key=public, sentry_secret=secret\r\n"),
              std::string::npos)
        << requests[0];

    const auto message = nlohmann::json::parse(requests[0].substr(requests[0].find("\r\n\r\n")));
    EXPECT_EQ(message["message"]["formatted"], "hello");
    EXPECT_EQ(message["level"], "warning");
    EXPECT_EQ(message["environment"], "staging");
    EXPECT_EQ(message["release"], "Kelvane@1.0+7");
    EXPECT_EQ(message["sdk"]["version"], "1.4.2 (87)");
    EXPECT_EQ(message["tags"]["workspace"], "home");
    EXPECT_EQ(message["event_id"].get<std::string>().size(), 32u);
    EXPECT_FALSE(message.contains("user"));
    EXPECT_FALSE(message.contains("server_name"));

    const auto error = nlohmann::json::parse(requests[1].substr(requests[1].find("\r\n\r\n")));
    EXPECT_EQ(error["exception"]["values"][0]["type"], "ScannerEngineError");
    EXPECT_EQ(error["exception"]["values"][0]["value"], "root missing");

    for (const std::string& line : logged)
        EXPECT_EQ(line.find("public"), std::string::npos) << line;
}

TEST_F(CrashReportingClientTests, EventsCarryTheLatestBreadcrumbsOldestFirst) {
    start(dsn());
    for (std::size_t index = 0; index <= CrashReportingClient::maximumBreadcrumbs; ++index)
        client.addBreadcrumb({CrashReportLevel::info,
                              "runtime.test.step",
                              "state",
                              "kelvane.runtime",
                              "step " + std::to_string(index),
                              {{"index", std::to_string(index)}}});
    client.captureMessage("after steps");
    client.close();

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto event = nlohmann::json::parse(requests[0].substr(requests[0].find("\r\n\r\n")));
    const auto& values = event["breadcrumbs"]["values"];
    ASSERT_EQ(values.size(), CrashReportingClient::maximumBreadcrumbs);
    EXPECT_EQ(values[0]["message"], "step 1");
    EXPECT_EQ(values[0]["category"], "runtime.test.step");
    EXPECT_EQ(values[0]["type"], "state");
    EXPECT_EQ(values[0]["origin"], "kelvane.runtime");
    EXPECT_EQ(values[0]["level"], "info");
    EXPECT_EQ(values[0]["data"]["index"], "1");
    EXPECT_EQ(client.breadcrumbs().back().message, "step 100");
}

TEST_F(CrashReportingClientTests, ScopedErrorCarriesLevelTagsFingerprintAndContextsOfItsOwn) {
    start(dsn());
    client.setTag("feature", "global");
    client.setTag("workspace", "home");
    const std::string identifier = client.captureError(
        {"com.kelvane.test", 31002, "Removal hit permission denied", {{"kind", "applyFailed"}}},
        [](CrashReportScope& scope) {
            scope.level = CrashReportLevel::warning;
            scope.setTag("feature", "app_uninstaller");
            scope.fingerprint = {"app-uninstaller", "applyFailed", "moveToTrash", "missingPath"};
            scope.setContext("app_uninstall", {{"kind", "applyFailed"}, {"plan", {{"n", 2}}}});
        });
    client.captureMessage("later");
    client.close();

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    const auto event = nlohmann::json::parse(requests[0].substr(requests[0].find("\r\n\r\n")));
    EXPECT_EQ(event["event_id"], identifier);
    EXPECT_EQ(event["level"], "warning");
    EXPECT_EQ(event["exception"]["values"][0]["type"], "com.kelvane.test");
    EXPECT_EQ(event["exception"]["values"][0]["value"], "Removal hit permission denied");
    EXPECT_EQ(event["extra"]["error_code"], 31002);
    EXPECT_EQ(event["extra"]["user_info"]["kind"], "applyFailed");
    EXPECT_EQ(event["tags"]["feature"], "app_uninstaller");
    EXPECT_EQ(event["tags"]["workspace"], "home");
    EXPECT_EQ(event["fingerprint"].size(), 4u);
    EXPECT_EQ(event["fingerprint"][3], "missingPath");
    EXPECT_EQ(event["contexts"]["app_uninstall"]["plan"]["n"], 2);

    const auto later = nlohmann::json::parse(requests[1].substr(requests[1].find("\r\n\r\n")));
    EXPECT_EQ(later["tags"]["feature"], "global");
    EXPECT_FALSE(later.contains("fingerprint"));
    EXPECT_FALSE(later.contains("contexts"));
}

TEST_F(CrashReportingClientTests, UserFeedbackGoesWithItsMessageEventOnlyWhileRunning) {
    client.captureUserFeedback({"0123", "before start", std::nullopt, std::nullopt});
    start(dsn());
    const std::string eventID = client.captureMessage("User feedback: it froze");
    client.captureUserFeedback({eventID, "It froze twice.", "Ann", std::nullopt});
    client.close();
    client.captureUserFeedback({eventID, "after close", std::nullopt, std::nullopt});

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    const auto body = [](const std::string& request) {
        return nlohmann::json::parse(request.substr(request.find("\r\n\r\n")));
    };
    EXPECT_EQ(body(requests[0])["event_id"], eventID);
    EXPECT_EQ(eventID.size(), 32u);
    EXPECT_TRUE(requests[1].starts_with("POST /api/42/user-feedback/ HTTP/1.1\r\n")) << requests[1];
    EXPECT_EQ(body(requests[1]), (nlohmann::json{{"event_id", eventID},
                                                 {"comments", "It froze twice."},
                                                 {"name", "Ann"},
                                                 {"source", "app_form"}}));
}

TEST_F(CrashReportingClientTests, MalformedEndpointKeepsReportingOffWithoutLoggingIt) {
    for (const std::string endpoint : {"ftp://key@host/1", "https://host/1", "https://key@host",
                                       "https://key@host/", "https://key@/1", "secret-key-text"}) {
        start(endpoint);
        EXPECT_FALSE(client.isEnabled()) << endpoint;
    }
    ASSERT_FALSE(logged.empty());
    for (const std::string& line : logged)
        EXPECT_EQ(line.find("key"), std::string::npos) << line;
}

} // namespace
} // namespace kelvane

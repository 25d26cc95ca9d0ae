/*
 * Exercises remote delivery at three levels: the adapter's configure and send against a recording
 * fake, a whole service reacting to changed settings and variables, and the real HTTP client
 * posting to a loopback server. Key and host travel from the environment through the service to
 * the shared client, which remembers the key it was initialised with. The fake is held by shared
 * pointer, so a test can read its recorded calls after the service or adapter has used it. The
 * HTTP cases depend on lifetime: service and client must be gone before the server's requests are
 * read.
 */
#include "Analytics/AnalyticsService.h"
#include "Analytics/HttpAnalyticsClient.h"
#include "FakeAnalyticsClient.h"
#include "Support/InMemorySettings.h"
#include "TestSupport/FakeEnvironment.h"
#include "TestSupport/LoopbackServer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace kelvane {
namespace {

using FakeClient = testing::FakeAnalyticsClient;
using testing::fakeEnvironment;
using testing::sharedFake;

// In these cases configure returns true when a key or a host cannot be resolved, and false when
// the client is usable, whether or not that call had to initialise it.
TEST(AnalyticsClientAdapterTests, InitialisesOnlyWhenKeyOrHostChange) {
    auto client = std::make_shared<FakeClient>();
    auto shared = sharedFake(client, "https://default.example.org");
    using Adapter = AnalyticsClientAdapter;
    using Initialisations = std::vector<std::pair<std::string, std::string>>;

    EXPECT_TRUE(Adapter::configure(*shared, std::nullopt, "https://a.example.org"));
    // No host is passed, so the default one is paired with k1 for the first initialisation. The
    // identical call after it adds nothing.
    EXPECT_FALSE(Adapter::configure(*shared, "k1", std::nullopt));
    EXPECT_FALSE(Adapter::configure(*shared, "k1", std::nullopt));
    // The key is still k1 but the host now differs from the default, which is enough for a second
    // initialisation.
    EXPECT_FALSE(Adapter::configure(*shared, "k1", "https://a.example.org"));
    EXPECT_FALSE(Adapter::configure(*shared, "k1", "https://a.example.org"));
    EXPECT_FALSE(Adapter::configure(*shared, "k2", "https://a.example.org"));
    // Losing the key neither initialises again nor forgets k2, so the remembered key still
    // describes the client's real state.
    EXPECT_TRUE(Adapter::configure(*shared, std::nullopt, std::nullopt));
    EXPECT_EQ(client->initialisations, (Initialisations{{"k1", "https://default.example.org"},
                                                        {"k1", "https://a.example.org"},
                                                        {"k2", "https://a.example.org"}}));
    EXPECT_EQ(shared->initialisedAppKey, "k2");

    // With neither a passed host nor a default, a key alone is not enough, and it must not be
    // remembered as initialised.
    auto withoutDefault = sharedFake(std::make_shared<FakeClient>());
    EXPECT_TRUE(Adapter::configure(*withoutDefault, "k1", std::nullopt));
    EXPECT_EQ(withoutDefault->initialisedAppKey, std::nullopt);
}

TEST(AnalyticsClientAdapterTests, EveryEventIsFollowedByAFlush) {
    auto client = std::make_shared<FakeClient>();
    AnalyticsClientAdapter adapter(sharedFake(client));
    adapter.send(AnalyticsEvent::appOpened, {});
    adapter.send(AnalyticsEvent::scanStarted, {{"source", "home"}});
    // The trailing number matches the count of properties passed: 0 for the empty set, 1 for the
    // single source.
    EXPECT_EQ(client->calls, (std::vector<std::string>{"track app_opened 0", "flush",
                                                       "track scan_started 1", "flush"}));
}

TEST(AnalyticsClientAdapterTests, ServiceReconfiguresWhenSwitchKeyOrHostChange) {
    auto defaults = std::make_shared<InMemorySettings>();
    auto client = std::make_shared<FakeClient>();
    std::map<std::string, std::string, std::less<>> environment{{"KELVANE_APTABASE_APP_KEY", "k1"},
                                                                {"KELVANE_APTABASE_HOST", "h1"}};
    // The lookup captures the map by reference and wraps it afresh on each call, so later edits to
    // the map are seen by the next reloadConfiguration.
    AnalyticsService service(
        {defaults,
         {{},
          [&environment](std::string_view name) { return fakeEnvironment(environment)(name); },
          {}},
         sharedFake(client)});
    EXPECT_TRUE(service.hasBackend());
    EXPECT_EQ(service.diagnosticsSnapshot().backendName, "aptabase");

    const std::string switchKey(AnalyticsConfig::telemetryEnabledDefaultsKey);
    defaults->setBool(switchKey, false);
    service.reloadConfiguration();
    EXPECT_FALSE(service.hasBackend());
    defaults->setBool(switchKey, true);
    service.reloadConfiguration();
    EXPECT_TRUE(service.hasBackend());
    // The host change gives the second recorded initialisation. Switching off and on above kept k1
    // and h1, so it added none.
    environment["KELVANE_APTABASE_HOST"] = "h2";
    service.reloadConfiguration();
    environment.erase("KELVANE_APTABASE_APP_KEY");
    service.reloadConfiguration();
    EXPECT_FALSE(service.hasBackend());
    EXPECT_EQ(service.diagnosticsSnapshot().backendName, "fallback_only");

    using Initialisations = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(client->initialisations, (Initialisations{{"k1", "h1"}, {"k1", "h2"}}));
}

class HttpAnalyticsClientTests : public ::testing::Test {
protected:
    std::string host() const { return "http://127.0.0.1:" + std::to_string(server.port()); }
    std::vector<std::string>
    requestsAfterTracking(std::map<std::string, std::string, std::less<>> environment) {
        {
            // These locals sit in an inner block so that the service and the last references to
            // the client are destroyed before the requests are read; reading sooner could miss
            // posts still under way.
            auto shared = std::make_shared<SharedAnalyticsClient>();
            shared->client = std::make_shared<HttpAnalyticsClient>([](std::string_view) {});
            AnalyticsService service({std::make_shared<InMemorySettings>(),
                                      {{}, fakeEnvironment(environment), {}},
                                      shared});
            service.track(AnalyticsEvent::appOpened);
            service.track(AnalyticsEvent::scanStarted, {{AnalyticsPropertyKey::source, "home"}});
        } // The client delivers what was flushed before it goes.
        return server.requests();
    }

    testing::LoopbackServer server;
};

TEST_F(HttpAnalyticsClientTests, DeliversEachFlushWithTheAppKey) {
    const auto requests = requestsAfterTracking(
        {{"KELVANE_APTABASE_APP_KEY", "A-KEY"}, {"KELVANE_APTABASE_HOST", host()}});
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].starts_with("POST /v1/events HTTP/1.1\r\n")) << requests[0];
    EXPECT_NE(requests[0].find("App-Key: A-KEY\r\n"), std::string::npos) << requests[0];

    // The substring starts at the blank line that ends the headers. Its four line-break characters
    // are whitespace to the JSON parser, so they need no skipping.
    const auto first = nlohmann::json::parse(requests[0].substr(requests[0].find("\r\n\r\n")));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["eventName"], "app_opened");
    EXPECT_EQ(first[0]["props"]["platform"], "linux");
    const auto second = nlohmann::json::parse(requests[1].substr(requests[1].find("\r\n\r\n")));
    EXPECT_EQ(second[0]["eventName"], "scan_started");
    EXPECT_EQ(second[0]["props"]["source"], "home");
    // Both events come from one client, so they share a session although they travel in separate
    // requests.
    EXPECT_EQ(second[0]["sessionId"], first[0]["sessionId"]);
}

TEST_F(HttpAnalyticsClientTests, SendsNothingWithoutAKeyOrHost) {
    // Three ways to have no backend: no key, a key that trims to nothing, and no host while the
    // shared client was given no default.
    EXPECT_TRUE(requestsAfterTracking({{"KELVANE_APTABASE_HOST", host()}}).empty());
    EXPECT_TRUE(requestsAfterTracking(
                    {{"KELVANE_APTABASE_APP_KEY", " "}, {"KELVANE_APTABASE_HOST", host()}})
                    .empty());
    EXPECT_TRUE(requestsAfterTracking({{"KELVANE_APTABASE_APP_KEY", "A-KEY"}}).empty());
}

TEST(HttpAnalyticsClientURLTests, HostBecomesTheEventsURL) {
    // A bare host gains https, while an explicit scheme is kept and a trailing slash is not
    // doubled.
    EXPECT_EQ(HttpAnalyticsClient::eventsURL("events.example.org"),
              "https://events.example.org/v1/events");
    EXPECT_EQ(HttpAnalyticsClient::eventsURL("http://127.0.0.1:8/"),
              "http://127.0.0.1:8/v1/events");
}

} // namespace
} // namespace kelvane

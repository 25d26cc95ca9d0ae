/*
 * Stands in for a real analytics client in tests: it only appends what it is given to public
 * vectors, which a test reads afterwards. Tracked events and flushes also go into one shared text
 * log, so a test can check their order relative to each other.
 */
#pragma once

#include "Analytics/AnalyticsClient.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvane::testing {

/// Keeps every initialisation, tracked event and flush.
struct FakeAnalyticsClient : AnalyticsClient {
    void initialise(const std::string& appKey, const Options& options) override {
        // Of the options only the host is kept, and the call does not enter the shared log.
        initialisations.emplace_back(appKey, options.host);
    }
    void track(const std::string& eventName, const AnalyticsProperties& values) override {
        tracked.emplace_back(eventName, values);
        // Logs the number of properties, not their values: "opened" with two properties becomes
        // "track opened 2".
        calls.push_back("track " + eventName + " " + std::to_string(values.size()));
    }
    void flush() override { calls.emplace_back("flush"); }

    std::vector<std::pair<std::string, std::string>> initialisations;
    std::vector<std::pair<std::string, AnalyticsProperties>> tracked;
    std::vector<std::string> calls;
};

inline std::shared_ptr<SharedAnalyticsClient>
sharedFake(std::shared_ptr<FakeAnalyticsClient> client,
           std::optional<std::string> defaultHost = std::nullopt) {
    auto shared = std::make_shared<SharedAnalyticsClient>();
    shared->client = std::move(client);
    shared->defaultHost = std::move(defaultHost);
    return shared;
}

} // namespace kelvane::testing

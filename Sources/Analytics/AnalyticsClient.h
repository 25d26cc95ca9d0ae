#pragma once

#include "Analytics/AnalyticsEvent.h"
#include "Analytics/AnalyticsRecords.h"

#include <memory>
#include <optional>
#include <string>

namespace kelvane {

/// The outside analytics client: initialised with an app key, it queues tracked events and
/// delivers the queue when asked to flush.
class AnalyticsClient {
public:
    struct Options {
        /// The base URL events are posted to ("https://events.example.org").
        std::string host;
        /// Seconds between the client's own flushes; none keeps the client's default.
        std::optional<double> flushIntervalSeconds;
        /// Sent with every event so that debug builds can be told apart.
        bool isDebugBuild = false;
    };

    virtual ~AnalyticsClient() = default;
    /// Replaces the key and options; events queued before keep the ones they were queued with.
    virtual void initialise(const std::string& appKey, const Options& options) = 0;
    /// Does nothing before the first initialisation.
    virtual void track(const std::string& eventName, const AnalyticsProperties& values) = 0;
    virtual void flush() = 0;
};

/// The process's one analytics client and the key and host of its last initialisation. Main
/// thread only.
struct SharedAnalyticsClient {
    std::shared_ptr<AnalyticsClient> client;
    /// The host used when none is configured; none means the build knows no endpoint.
    std::optional<std::string> defaultHost;
    bool isDebugBuild = false;
    std::optional<std::string> initialisedAppKey;
    std::optional<std::string> initialisedHost;
};

/// Where the service hands every tracked event besides the local log.
class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    /// Reports nothing back: queuing, retries and network failures are the receiver's concern.
    virtual void send(AnalyticsEvent event, const AnalyticsProperties& properties) = 0;
};

/// Hands events to the shared client, each followed by a flush.
class AnalyticsClientAdapter : public AnalyticsBackend {
public:
    explicit AnalyticsClientAdapter(std::shared_ptr<SharedAnalyticsClient> shared);

    /// Initialises the shared client for `appKey` and `host` unless it already runs with both.
    /// Returns true when nothing could be configured: no key, or neither `host` nor a default
    /// host; the client and what it remembers are then left as they are.
    static bool configure(SharedAnalyticsClient& shared, const std::optional<std::string>& appKey,
                          const std::optional<std::string>& host);

    void send(AnalyticsEvent event, const AnalyticsProperties& properties) override;

private:
    std::shared_ptr<SharedAnalyticsClient> shared_;
};

} // namespace kelvane

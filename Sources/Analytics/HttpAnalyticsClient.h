#pragma once

#include "Analytics/AnalyticsClient.h"
#include "Support/Logging.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kelvane {

/// Our own small analytics client. Each flush posts the events queued since the last one as one
/// JSON array to "<host>/v1/events" with the app key in the "App-Key" header, on a thread of its
/// own; a host without a scheme is reached over https. Events carry their name, time, a session
/// identifier made at start, the debug flag and the sanitised properties — nothing else. The key
/// is never logged. Every member may be called from any thread.
///
/// Body of one request:
///   [{"eventName":"app_opened","timestamp":"2026-01-02T03:04:05Z","sessionId":"<uuid>",
///     "isDebug":false,"props":{"platform":"linux"}}]
class HttpAnalyticsClient : public AnalyticsClient {
public:
    explicit HttpAnalyticsClient(LogSink log = standardOutputSink());
    /// Delivers what was flushed (each request gives up after a few seconds), then stops.
    ~HttpAnalyticsClient() override;
    HttpAnalyticsClient(const HttpAnalyticsClient&) = delete;
    HttpAnalyticsClient& operator=(const HttpAnalyticsClient&) = delete;

    void initialise(const std::string& appKey, const Options& options) override;
    void track(const std::string& eventName, const AnalyticsProperties& values) override;
    void flush() override;

    /// "<host>/v1/events", with "https://" put in front of a host that names no scheme.
    static std::string eventsURL(const std::string& host);

private:
    struct Destination {
        std::string url;
        std::string appKey;
    };
    struct Batch {
        Destination destination;
        std::string body;
    };

    void sendLoop();
    void post(const Batch& batch) const;

    LogSink log_;
    const std::string sessionID_;
    mutable std::mutex mutex_;
    std::condition_variable batchesChanged_;
    std::optional<Destination> destination_;
    bool isDebugBuild_ = false;
    std::vector<std::string> queuedEvents_;
    std::deque<Batch> batches_;
    bool stopping_ = false;
    std::thread sender_;
};

} // namespace kelvane

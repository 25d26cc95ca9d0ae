#pragma once

#include "Support/Logging.h"
#include "Support/RawEnum.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kelvane {

/// The settings a crash-reporting client starts with.
struct CrashReportingOptions {
    /// "<scheme>://<public key>@<host>[:<port>]/[<path>/]<project>".
    std::string dsn;
    bool sendDefaultPii = false;
    double tracesSampleRate = 0;
    std::string environment = "production";
    std::string releaseName;
    /// Seconds.
    double appHangTimeoutInterval = 2;

    friend bool operator==(const CrashReportingOptions&, const CrashReportingOptions&) = default;
};

enum class CrashReportLevel { debug, info, warning, error, fatal };

template <>
struct RawEnumTraits<CrashReportLevel> {
    static constexpr std::array<std::pair<CrashReportLevel, std::string_view>, 5> cases{{
        {CrashReportLevel::debug, "debug"},
        {CrashReportLevel::info, "info"},
        {CrashReportLevel::warning, "warning"},
        {CrashReportLevel::error, "error"},
        {CrashReportLevel::fatal, "fatal"},
    }};
};

/// A step the application took, sent with every later event so that a report shows what led to it.
struct CrashReportBreadcrumb {
    CrashReportLevel level = CrashReportLevel::info;
    std::string category;
    std::string type;
    std::string origin;
    std::string message;
    std::map<std::string, std::string> data;

    friend bool operator==(const CrashReportBreadcrumb&, const CrashReportBreadcrumb&) = default;
};

/// An error the application reports without having crashed: its domain and code name the kind,
/// the description and user info tell what happened.
struct CrashReportError {
    std::string domain;
    std::int64_t code = 0;
    std::string localizedDescription;
    std::map<std::string, std::string> userInfo;
};

/// What a user wrote in the application's feedback form about one captured event.
struct CrashReportUserFeedback {
    std::string eventID;
    std::string message;
    std::optional<std::string> name;
    std::optional<std::string> email;
};

/// What one capture sets on its own event only: the level, tags on top of the client's (a scope
/// tag wins over a client tag of the same key), the grouping fingerprint and named contexts.
struct CrashReportScope {
    CrashReportLevel level = CrashReportLevel::error;
    std::vector<std::pair<std::string, std::string>> tags;
    std::vector<std::string> fingerprint;
    std::map<std::string, nlohmann::json> contexts;

    void setTag(std::string key, std::string value) {
        tags.emplace_back(std::move(key), std::move(value));
    }
    void setContext(std::string name, nlohmann::json context) {
        contexts[std::move(name)] = std::move(context);
    }
};

/// Our small client of the crash-reporting service: while it runs, captured messages and errors
/// are sent, one JSON event per request, to the store endpoint of its DSN on a thread of its own.
/// Nothing is sent while it does not run, and nothing personal is sent: no user, address or host
/// name. The DSN, which holds the project's key, is never logged. Every member may be called
/// from any thread.
class CrashReportingClient {
public:
    /// `applicationVersion` names the reporting application's version in every request.
    explicit CrashReportingClient(std::string applicationVersion,
                                  LogSink log = standardOutputSink());
    /// Closes the client.
    ~CrashReportingClient();
    CrashReportingClient(const CrashReportingClient&) = delete;
    CrashReportingClient& operator=(const CrashReportingClient&) = delete;

    bool isEnabled() const;
    /// Fills fresh options with `configure` and runs with them; stays off when their DSN is not
    /// a valid one (logged without the DSN). Does nothing while running.
    void start(const std::function<void(CrashReportingOptions&)>& configure);
    /// Sends what was captured so far (each request gives up after a few seconds), then stops.
    void close();

    /// The options of the running client; none while it does not run.
    std::optional<CrashReportingOptions> options() const;

    /// Answers the event's identifier (32 lower-case hexadecimal digits), also when the client
    /// does not run and nothing is sent.
    std::string captureMessage(const std::string& message,
                               CrashReportLevel level = CrashReportLevel::info);
    /// Sends what a user wrote in the application's own feedback form, tied to the event
    /// `feedback.eventID`; nothing while the client does not run.
    void captureUserFeedback(const CrashReportUserFeedback& feedback);
    void captureError(const std::string& type, const std::string& description);
    /// Captures `error` with the scope `configure` fills; answers the event's identifier (32
    /// lower-case hexadecimal digits), also when the client does not run and nothing is sent.
    std::string captureError(const CrashReportError& error,
                             const std::function<void(CrashReportScope&)>& configure);
    /// Tags travel with every later event.
    void setTag(const std::string& key, const std::string& value);
    void removeTag(const std::string& key);
    std::map<std::string, std::string> tags() const;
    /// Keeps the latest `maximumBreadcrumbs`, oldest first, for the events that follow.
    void addBreadcrumb(CrashReportBreadcrumb breadcrumb);
    std::vector<CrashReportBreadcrumb> breadcrumbs() const;

    static constexpr std::size_t maximumBreadcrumbs = 100;

private:
    struct Endpoint {
        std::string storeURL;
        std::string feedbackURL;
        std::string authHeader;
    };
    std::optional<Endpoint> endpointOf(const std::string& dsn) const;

    struct Request {
        std::string body;
        bool isFeedback = false;
    };
    void enqueue(Request request);
    void sendLoop(Endpoint endpoint);
    void send(const Endpoint& endpoint, const Request& request) const;
    nlohmann::json eventOf(CrashReportLevel level, const std::string& message,
                           const std::optional<std::pair<std::string, std::string>>& error) const;
    static std::string serialized(const nlohmann::json& event);

    const std::string applicationVersion_;
    LogSink log_;
    mutable std::mutex mutex_;
    std::condition_variable queueChanged_;
    std::optional<CrashReportingOptions> options_;
    std::map<std::string, std::string> tags_;
    std::deque<CrashReportBreadcrumb> breadcrumbs_;
    std::deque<Request> queue_;
    bool closing_ = false;
    std::thread sender_;
};

} // namespace kelvane

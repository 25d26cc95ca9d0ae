/*
 * Builds JSON events from captured messages and errors and posts them one at a time from a
 * background thread. A capture runs on the caller's thread: eventOf merges in the current tags,
 * breadcrumbs and options, the result is serialised, and enqueue hands it to sendLoop. One mutex
 * guards the options, tags, breadcrumbs, queue and closing flag, and it is released during network
 * requests. `options_` doubles as the running state: start sets it, close clears it, and enqueue
 * drops requests without it. Tags and breadcrumbs are kept whether or not the client runs.
 */
#include "Platform/CrashReportingClient.h"

#include "Platform/JsonPost.h"
#include "Support/Date.h"
#include "Support/UUID.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace kelvane {
namespace {

// The service wants the identifier as 32 lower-case hexadecimal digits.
std::string eventIdentifier() {
    std::string text = UUID::random().uuidString();
    // Dropping the four dashes leaves 32 of the 36 characters.
    std::erase(text, '-');
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char character) { return std::tolower(character); });
    return text;
}

} // namespace

CrashReportingClient::CrashReportingClient(std::string applicationVersion, LogSink log)
    : applicationVersion_(std::move(applicationVersion)), log_(std::move(log)) {}

CrashReportingClient::~CrashReportingClient() {
    close();
}

bool CrashReportingClient::isEnabled() const {
    const std::lock_guard lock(mutex_);
    return options_.has_value();
}

std::optional<CrashReportingOptions> CrashReportingClient::options() const {
    const std::lock_guard lock(mutex_);
    return options_;
}

void CrashReportingClient::start(const std::function<void(CrashReportingOptions&)>& configure) {
    CrashReportingOptions options;
    // `configure` runs before the mutex is taken, so it may call other members of this client.
    configure(options);
    auto endpoint = endpointOf(options.dsn);
    if (!endpoint) {
        logLine("CrashReporting", "The configured endpoint is not a valid DSN; reporting stays off",
                log_);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        if (options_)
            return;
        options_ = options;
        closing_ = false;
        // The thread gets its own copy of the endpoint and blocks on the mutex until this scope
        // ends, by which time the state is complete.
        sender_ = std::thread([this, endpoint = std::move(*endpoint)] { sendLoop(endpoint); });
    }
    logLine("CrashReporting",
            "Started environment=" + options.environment + " release=" + options.releaseName, log_);
}

void CrashReportingClient::close() {
    std::thread sender;
    {
        const std::lock_guard lock(mutex_);
        if (!options_)
            return;
        // Clearing the options makes enqueue refuse new requests, so the queue can only shrink and
        // the sender reaches its end. It also makes a second close return at once.
        options_.reset();
        closing_ = true;
        sender = std::move(sender_);
    }
    queueChanged_.notify_all();
    // Joined without the mutex, which sendLoop needs to take the remaining requests; holding it
    // here would deadlock.
    sender.join();
}

std::string CrashReportingClient::captureMessage(const std::string& message,
                                                 CrashReportLevel level) {
    // The event is built even while the client is off, because the caller gets its identifier
    // either way.
    const nlohmann::json event = eventOf(level, message, std::nullopt);
    std::string identifier = event["event_id"].get<std::string>();
    enqueue({serialized(event)});
    return identifier;
}

void CrashReportingClient::captureUserFeedback(const CrashReportUserFeedback& feedback) {
    nlohmann::json body{
        {"event_id", feedback.eventID}, {"comments", feedback.message}, {"source", "app_form"}};
    if (feedback.name)
        body["name"] = *feedback.name;
    if (feedback.email)
        body["email"] = *feedback.email;
    // The flag routes this body to the feedback endpoint. It is not an event, so it carries no
    // tags or breadcrumbs.
    enqueue({serialized(body), true});
}

void CrashReportingClient::captureError(const std::string& type, const std::string& description) {
    enqueue(
        {serialized(eventOf(CrashReportLevel::error, description, std::pair(type, description)))});
}

std::string
CrashReportingClient::captureError(const CrashReportError& error,
                                   const std::function<void(CrashReportScope&)>& configure) {
    CrashReportScope scope;
    configure(scope);
    nlohmann::json body = eventOf(scope.level, error.localizedDescription,
                                  std::pair(error.domain, error.localizedDescription));
    // eventOf was given an error, so the exception list already holds the one entry extended here.
    body["exception"]["values"][0]["mechanism"] = {
        {"type", "error"}, {"handled", true}, {"meta", {{"code", error.code}}}};
    body["extra"] = {{"error_code", error.code}, {"user_info", error.userInfo}};
    // Written after eventOf has copied the client's tags, so a scope tag replaces one of the same
    // key, in this event only.
    for (auto& [key, value] : scope.tags)
        body["tags"][key] = value;
    if (!scope.fingerprint.empty())
        body["fingerprint"] = scope.fingerprint;
    if (!scope.contexts.empty())
        body["contexts"] = scope.contexts;
    std::string identifier = body["event_id"].get<std::string>();
    enqueue({serialized(body)});
    return identifier;
}

void CrashReportingClient::setTag(const std::string& key, const std::string& value) {
    const std::lock_guard lock(mutex_);
    tags_[key] = value;
}

void CrashReportingClient::removeTag(const std::string& key) {
    const std::lock_guard lock(mutex_);
    tags_.erase(key);
}

std::map<std::string, std::string> CrashReportingClient::tags() const {
    const std::lock_guard lock(mutex_);
    return tags_;
}

void CrashReportingClient::addBreadcrumb(CrashReportBreadcrumb breadcrumb) {
    const std::lock_guard lock(mutex_);
    breadcrumbs_.push_back(std::move(breadcrumb));
    // Each call adds one entry, so removing one is enough to keep the limit: the 101st pushes out
    // the oldest.
    if (breadcrumbs_.size() > maximumBreadcrumbs)
        breadcrumbs_.pop_front();
}

std::vector<CrashReportBreadcrumb> CrashReportingClient::breadcrumbs() const {
    const std::lock_guard lock(mutex_);
    return {breadcrumbs_.begin(), breadcrumbs_.end()};
}

std::optional<CrashReportingClient::Endpoint>
CrashReportingClient::endpointOf(const std::string& dsn) const {
    const std::size_t schemeEnd = dsn.find("://");
    if (schemeEnd == std::string::npos)
        return std::nullopt;
    const std::string scheme = dsn.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https")
        return std::nullopt;
    const std::string rest = dsn.substr(schemeEnd + 3);
    const std::size_t at = rest.find('@');
    // The search for the slash starts at the "@", so a slash within the credentials does not end
    // the host. Without an "@" the next check rejects the DSN.
    const std::size_t hostEnd = rest.find('/', at == std::string::npos ? 0 : at);
    if (at == std::string::npos || at == 0 || hostEnd == std::string::npos || hostEnd == at + 1)
        return std::nullopt;
    const std::string credentials = rest.substr(0, at);
    const std::string host = rest.substr(at + 1, hostEnd - at - 1);
    const std::string path = rest.substr(hostEnd + 1);
    // The project is what follows the last slash. For the path "sub/42", `projectStart` is 4 and
    // the project "42", and the URL continues with "sub/api/42".
    const std::size_t projectStart = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
    const std::string project = path.substr(projectStart);
    if (project.empty())
        return std::nullopt;

    const std::size_t colon = credentials.find(':');
    // Without a colon, `substr` with npos takes the whole credentials as the key. With "k:s" the
    // key is "k" and the secret "s".
    std::string auth = "Sentry sentry_version=7, sentry_client=kelvane/" + applicationVersion_ +
                       ", sentry_key=" + credentials.substr(0, colon);
    if (colon != std::string::npos)
        auth += ", sentry_secret=" + credentials.substr(colon + 1);
    const std::string projectURL =
        scheme + "://" + host + "/" + path.substr(0, projectStart) + "api/" + project;
    return Endpoint{projectURL + "/store/", projectURL + "/user-feedback/", std::move(auth)};
}

nlohmann::json CrashReportingClient::eventOf(
    CrashReportLevel level, const std::string& message,
    const std::optional<std::pair<std::string, std::string>>& error) const {
    nlohmann::json event{
        {"event_id", eventIdentifier()},
        {"timestamp", Date::now().iso8601String()},
        {"platform", "native"},
        {"level", std::string(rawValue(level))},
        {"message", {{"formatted", message}}},
        {"sdk", {{"name", "kelvane.crash-reporting"}, {"version", applicationVersion_}}},
    };
    if (error)
        event["exception"] = {{"values", {{{"type", error->first}, {"value", error->second}}}}};
    // The mutex is not recursive, so no caller may hold it. Tags and breadcrumbs are copied here,
    // and later changes leave this event as it was.
    const std::lock_guard lock(mutex_);
    if (options_) {
        event["environment"] = options_->environment;
        event["release"] = options_->releaseName;
    }
    event["tags"] = tags_;
    nlohmann::json breadcrumbs = nlohmann::json::array();
    for (const CrashReportBreadcrumb& breadcrumb : breadcrumbs_)
        breadcrumbs.push_back({{"level", std::string(rawValue(breadcrumb.level))},
                               {"category", breadcrumb.category},
                               {"type", breadcrumb.type},
                               {"origin", breadcrumb.origin},
                               {"message", breadcrumb.message},
                               {"data", breadcrumb.data}});
    event["breadcrumbs"] = {{"values", std::move(breadcrumbs)}};
    return event;
}

std::string CrashReportingClient::serialized(const nlohmann::json& event) {
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw
    // and lose the whole report.
    return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void CrashReportingClient::enqueue(Request request) {
    {
        const std::lock_guard lock(mutex_);
        if (!options_)
            return;
        queue_.push_back(std::move(request));
    }
    queueChanged_.notify_all();
}

void CrashReportingClient::sendLoop(Endpoint endpoint) {
    std::unique_lock lock(mutex_);
    while (true) {
        queueChanged_.wait(lock, [this] { return closing_ || !queue_.empty(); });
        // The wait ends on closing or on a request, so an empty queue here means closing. Requests
        // still queued at close are sent first.
        if (queue_.empty())
            return;
        const Request request = std::move(queue_.front());
        queue_.pop_front();
        // Released while sending, so that a slow request does not hold up threads that capture,
        // tag or close.
        lock.unlock();
        send(endpoint, request);
        lock.lock();
    }
}

void CrashReportingClient::send(const Endpoint& endpoint, const Request& request) const {
    // A failure is logged and the loop moves on; the request has already left the queue and is not
    // put back.
    if (const auto failure = postJson(request.isFeedback ? endpoint.feedbackURL : endpoint.storeURL,
                                      "X-Sentry-Auth: " + endpoint.authHeader, request.body))
        logLine("CrashReporting", "An event could not be sent: " + *failure, log_);
}

} // namespace kelvane

/*
 * Serialises events as they are tracked, joins them into one request body per flush and posts the
 * bodies in order from a single worker thread. Events tracked before initialise are dropped, and
 * tracked events stay queued until a flush turns them into a batch. One mutex guards the
 * destination, both queues and the stop flag.
 */
#include "Analytics/HttpAnalyticsClient.h"

#include "Platform/JsonPost.h"
#include "Support/Date.h"
#include "Support/UUID.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace kelvane {
namespace {

nlohmann::json jsonOf(const AnalyticsProperties& values) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values)
        std::visit([&object, &key](const auto& payload) { object[key] = payload; }, value.payload);
    return object;
}

} // namespace

HttpAnalyticsClient::HttpAnalyticsClient(LogSink log)
    : log_(std::move(log)), sessionID_(UUID::random().uuidString()) {}

HttpAnalyticsClient::~HttpAnalyticsClient() {
    {
        // Setting the flag under the lock keeps the sender from missing it between testing its
        // condition and going to sleep.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    batchesChanged_.notify_all();
    if (sender_.joinable())
        sender_.join();
}

std::string HttpAnalyticsClient::eventsURL(const std::string& host) {
    std::string base = host.find("://") == std::string::npos ? "https://" + host : host;
    while (base.ends_with('/'))
        base.pop_back();
    return base + "/v1/events";
}

void HttpAnalyticsClient::initialise(const std::string& appKey, const Options& options) {
    const std::lock_guard lock(mutex_);
    destination_ = Destination{eventsURL(options.host), appKey};
    isDebugBuild_ = options.isDebugBuild;
    // A repeated call changes the destination but keeps the running thread.
    if (!sender_.joinable())
        sender_ = std::thread([this] { sendLoop(); });
}

void HttpAnalyticsClient::track(const std::string& eventName, const AnalyticsProperties& values) {
    const std::lock_guard lock(mutex_);
    if (!destination_)
        return;
    const nlohmann::json event{
        {"eventName", eventName},  {"timestamp", Date::now().iso8601String()},
        {"sessionId", sessionID_}, {"isDebug", isDebugBuild_},
        {"props", jsonOf(values)},
    };
    // With the replace handler invalid UTF-8 becomes a replacement character; the default handler
    // would throw.
    queuedEvents_.push_back(event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void HttpAnalyticsClient::flush() {
    {
        const std::lock_guard lock(mutex_);
        if (!destination_ || queuedEvents_.empty())
            return;
        std::string body = "[";
        for (const std::string& event : queuedEvents_) {
            if (body.size() > 1)
                body += ',';
            body += event;
        }
        body += ']';
        queuedEvents_.clear();
        // The batch carries its own copy of the destination, so a later initialise does not
        // redirect it.
        batches_.push_back(Batch{*destination_, std::move(body)});
    }
    batchesChanged_.notify_all();
}

void HttpAnalyticsClient::sendLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        batchesChanged_.wait(lock, [this] { return stopping_ || !batches_.empty(); });
        // Leaving only on an empty queue means that batches still waiting at shutdown are sent
        // first.
        if (batches_.empty())
            return;
        const Batch batch = std::move(batches_.front());
        batches_.pop_front();
        // Released during the request so that track and flush never wait for the network.
        lock.unlock();
        post(batch);
        lock.lock();
    }
}

void HttpAnalyticsClient::post(const Batch& batch) const {
    if (const auto failure =
            postJson(batch.destination.url, "App-Key: " + batch.destination.appKey, batch.body))
        logLine("Analytics", "Events could not be sent: " + *failure, log_);
}

} // namespace kelvane

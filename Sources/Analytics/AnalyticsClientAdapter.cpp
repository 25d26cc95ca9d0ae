/*
 * Passes tracked events to the one shared client, which configure must have initialised first for
 * them to be queued. Each send tracks and then flushes at once, and does nothing without a client.
 */
#include "Analytics/AnalyticsClient.h"

namespace kelvane {

AnalyticsClientAdapter::AnalyticsClientAdapter(std::shared_ptr<SharedAnalyticsClient> shared)
    : shared_(std::move(shared)) {}

bool AnalyticsClientAdapter::configure(SharedAnalyticsClient& shared,
                                       const std::optional<std::string>& appKey,
                                       const std::optional<std::string>& host) {
    if (!appKey)
        return true;
    const std::optional<std::string> endpoint = host ? host : shared.defaultHost;
    if (!endpoint || !shared.client)
        return true;
    // The host as requested is compared and remembered, not the resolved endpoint, so repeated
    // calls without a host match each other.
    if (shared.initialisedAppKey == appKey && shared.initialisedHost == host)
        return false;
    shared.client->initialise(
        *appKey, AnalyticsClient::Options{*endpoint, std::nullopt, shared.isDebugBuild});
    shared.initialisedAppKey = appKey;
    shared.initialisedHost = host;
    return false;
}

void AnalyticsClientAdapter::send(AnalyticsEvent event, const AnalyticsProperties& properties) {
    if (!shared_->client)
        return;
    shared_->client->track(std::string(rawValue(event)), properties);
    shared_->client->flush();
}

} // namespace kelvane

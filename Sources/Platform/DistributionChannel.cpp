/*
 * Turns the channel name set at build time into a distribution channel by handing the detector the
 * receipt name that stands for each store channel. An unknown name ends as none, which the query
 * for this build replaces with development.
 */
#include "Platform/DistributionChannel.h"

#include "Platform/BuildConfiguration.h"

namespace kelvane {

std::optional<AppleDistributionChannel> distributionChannel(std::string_view configured,
                                                            bool isDebugBuild) {
    const auto channel = fromRawValue<AppleDistributionChannel>(configured);
    if (!channel)
        return std::nullopt;
    switch (*channel) {
    // Settled here without asking the detector, so `isDebugBuild` has no influence on this answer.
    case AppleDistributionChannel::direct:
        return AppleDistributionChannel::direct;
    case AppleDistributionChannel::development:
        return AppleDistributionDetector::detect(isDebugBuild, std::nullopt);
    case AppleDistributionChannel::testFlight:
        return AppleDistributionDetector::detect(isDebugBuild, "sandboxReceipt");
    case AppleDistributionChannel::appStore:
        return AppleDistributionDetector::detect(isDebugBuild, "receipt");
    }
    return std::nullopt;
}

AppleDistributionChannel buildDistributionChannel() {
    return distributionChannel(BuildConfiguration::distributionChannel,
                               BuildConfiguration::isDebugBuild)
        .value_or(AppleDistributionChannel::development);
}

} // namespace kelvane

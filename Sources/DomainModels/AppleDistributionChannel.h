#pragma once

#include "Support/RawEnum.h"

#include <optional>
#include <string_view>

namespace kelvane {

/// The channel through which the running build reached the user.
enum class AppleDistributionChannel { development, testFlight, appStore, direct };

template <>
struct RawEnumTraits<AppleDistributionChannel> {
    static constexpr std::array<std::pair<AppleDistributionChannel, std::string_view>, 4> cases{{
        {AppleDistributionChannel::development, "development"},
        {AppleDistributionChannel::testFlight, "testFlight"},
        {AppleDistributionChannel::appStore, "appStore"},
        {AppleDistributionChannel::direct, "direct"},
    }};
};

namespace AppleDistributionDetector {

/// Classifies a build: a debug build, or one without a store receipt, is `development`; a
/// receipt named exactly "sandboxReceipt" means `testFlight`; any other receipt `appStore`.
/// Never `direct`: callers that know the build came from outside the store say so themselves.
constexpr AppleDistributionChannel
detect(bool isDebugBuild, std::optional<std::string_view> receiptLastPathComponent) {
    if (isDebugBuild || !receiptLastPathComponent)
        return AppleDistributionChannel::development;
    if (*receiptLastPathComponent == "sandboxReceipt")
        return AppleDistributionChannel::testFlight;
    return AppleDistributionChannel::appStore;
}

} // namespace AppleDistributionDetector
} // namespace kelvane

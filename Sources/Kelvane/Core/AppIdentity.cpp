/*
 * Serves the app's version text, bundle identifier and distribution channel from build-time
 * values. The version overload without arguments reads those values and leaves the formatting to
 * the overload that takes them.
 */
#include "Kelvane/Core/AppIdentity.h"

#include "Kelvane/Core/BundleInfo.h"
#include "Platform/DistributionChannel.h"

#include <fmt/format.h>

namespace kelvane {

std::string appVersionString(std::optional<std::string_view> shortVersion,
                             std::optional<std::string_view> buildNumber) {
    if (!shortVersion || shortVersion->empty())
        return "dev-build";
    if (!buildNumber)
        return std::string(*shortVersion);
    return fmt::format("{} ({})", *shortVersion, *buildNumber);
}

std::string appVersionString() {
    // An empty build number is turned into none here, because the formatting overload tests only
    // for presence: "1.4.2" with an empty number would come out as "1.4.2 ()".
    const std::optional<std::string_view> build =
        BundleInfo::buildNumber.empty() ? std::nullopt
                                        : std::optional<std::string_view>(BundleInfo::buildNumber);
    return appVersionString(BundleInfo::shortVersion, build);
}

std::string_view bundleIdentifier() {
    return BundleInfo::bundleIdentifier;
}

AppleDistributionChannel resolveDistributionChannel() {
    return buildDistributionChannel();
}

} // namespace kelvane

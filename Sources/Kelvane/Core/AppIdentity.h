#pragma once

#include "DomainModels/AppleDistributionChannel.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// "1.4.2 (87)" with a build number, "1.4.2" without one, "dev-build" without a version. An
/// empty version counts as none; an empty build number as a build number.
std::string appVersionString(std::optional<std::string_view> shortVersion,
                             std::optional<std::string_view> buildNumber);

/// The version text of this build (its build number counts only when one was configured).
std::string appVersionString();

/// "com.kelvane.app".
std::string_view bundleIdentifier();

/// The channel of this build, fixed for the run.
AppleDistributionChannel resolveDistributionChannel();

} // namespace kelvane

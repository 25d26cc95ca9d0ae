#pragma once

#include "DomainModels/AppleDistributionChannel.h"

#include <optional>
#include <string_view>

namespace kelvane {

/// The channel of a build configured as `configured` (the KELVANE_DISTRIBUTION_CHANNEL build
/// option: "development", "testFlight", "appStore" or "direct"). There is no store receipt on
/// Linux, so the store channels stand for the receipt the detector would see: a debug build is
/// always `development`, and `direct` is a build distributed outside any store. An unknown name
/// is none.
std::optional<AppleDistributionChannel> distributionChannel(std::string_view configured,
                                                            bool isDebugBuild);

/// The channel of this build, from its build options.
AppleDistributionChannel buildDistributionChannel();

} // namespace kelvane

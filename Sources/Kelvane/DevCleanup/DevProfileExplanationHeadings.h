#pragma once

#include "DevProfiles/DevProfileLocalizedCopy.h"

#include <array>
#include <string>

namespace kelvane {

class LocalizationLookup;

/// The headings of a profile's explanation: what it is, why it was flagged, if removed, recreated
/// later, recommendation.
const std::array<DevProfileLocalizedCopy, 5>& explanationHeadingCopies();

/// A built-in text of a profile in the interface language of `lookup`.
std::string localizedCopy(LocalizationLookup& lookup, const DevProfileLocalizedCopy& copy);

} // namespace kelvane

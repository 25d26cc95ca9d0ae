#pragma once

#include "DevProfiles/DevProfileLocalizedCopy.h"

#include <array>

namespace kelvane {

/// The headings of a profile's explanation, in the ten languages of the built-in explanations:
/// what it is, why it was flagged, if removed, recreated later, recommendation.
const std::array<DevProfileLocalizedCopy, 5>& explanationHeadingCopies();

} // namespace kelvane

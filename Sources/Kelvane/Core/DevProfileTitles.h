#pragma once

#include "DevProfiles/DevProfileID.h"

#include <string>
#include <string_view>

namespace kelvane {

class LocalizationLookup;

/// The title of a developer profile in the interface language: the catalogue's entry under the
/// profile's title key, else the English title the profile catalogue gives it (`english` for a
/// profile it does not list).
std::string localizedDevProfileTitle(LocalizationLookup& lookup, DevProfileID id,
                                     std::string_view english);

} // namespace kelvane

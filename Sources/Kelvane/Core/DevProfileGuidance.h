#pragma once

#include "DevProfiles/DevProfileID.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kelvane {

class LocalizationLookup;

/// The guidance note of a developer profile in the interface language, under the profile's
/// guidance key with its English note as default; none for a profile that has no note.
std::optional<std::string> localizedDevProfileGuidance(LocalizationLookup& lookup, DevProfileID id);

/// The guidance key and English note of every profile that has one, as the catalogues hold them.
std::map<DevProfileID, std::pair<std::string_view, std::string_view>> devProfileGuidanceTexts();

} // namespace kelvane

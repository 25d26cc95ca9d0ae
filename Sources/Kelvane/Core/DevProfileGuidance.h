#pragma once

#include "DevProfiles/DevProfileID.h"

#include <optional>
#include <string>

namespace kelvane {

class LocalizationLookup;

/// The guidance note of a developer profile in the interface language, under the profile's
/// guidance key with its English note as default; none for a profile that has no note.
std::optional<std::string> localizedDevProfileGuidance(LocalizationLookup& lookup, DevProfileID id);

} // namespace kelvane

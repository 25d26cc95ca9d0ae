#pragma once

#include "DomainModels/CleanupActionKind.h"
#include "Kelvane/Cleanup/CleanupActionRequest.h"

#include <string>
#include <string_view>

namespace kelvane {

class LocalizationLookup;

/// The texts of the alert that confirms a cleanup; the largest list and the collector bar share
/// them word for word.
std::string cleanupConfirmationTitle(LocalizationLookup& localization, CleanupActionKind action);
std::string cleanupConfirmationButtonTitle(LocalizationLookup& localization,
                                           CleanupActionKind action);
/// A single item's message names its home-abbreviated path; the collector's names nothing.
std::string cleanupConfirmationMessage(LocalizationLookup& localization,
                                       const CleanupActionRequest& request,
                                       std::string_view homePath);

} // namespace kelvane

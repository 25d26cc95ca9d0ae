#pragma once

#include "DomainModels/CleanupActionKind.h"

#include <cstdint>
#include <string>

namespace kelvane {

class LocalizationLookup;

/// The uninstaller's status lines that count something, each in the plural form of the
/// interface language, with counts grouped and byte counts in the file style.

/// "Plan ready: 3 candidates, 12 KB detected."
std::string planReadyStatusText(LocalizationLookup& lookup, std::int64_t candidates,
                                std::int64_t bytes);
/// "Removed app ready: 1 candidate, 5 bytes detected."
std::string removedAppReadyStatusText(LocalizationLookup& lookup, std::int64_t candidates,
                                      std::int64_t bytes);
/// "Scanning for leftover files from removed apps... 2 apps found so far."
std::string removedAppsFoundSoFarStatusText(LocalizationLookup& lookup, std::int64_t apps);
/// "Dry run: 2 / 3 candidates · 1 MB reclaimable."
std::string dryRunSummaryStatusText(LocalizationLookup& lookup, std::int64_t checked,
                                    std::int64_t attempted, std::int64_t reclaimableBytes);
/// "Moved to Trash 2 / 2 candidates · 1 MB.", or with files left behind "Deleted removed 2 / 3
/// candidates · 1 MB. 1 file remains as a leftover for follow-up cleanup."
std::string removalSummaryStatusText(LocalizationLookup& lookup, CleanupActionKind action,
                                     std::int64_t removed, std::int64_t attempted,
                                     std::int64_t freedBytes, std::int64_t remainingLeftovers);

} // namespace kelvane

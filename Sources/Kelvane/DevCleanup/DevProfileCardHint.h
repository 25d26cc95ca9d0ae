#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#ifndef Q_MOC_RUN
#include "DomainModels/RiskLevel.h"
#endif

namespace kelvane {

class DevCleanupSlice;
class LocalizationLookup;
struct DevProfileCardSignature;

/// The title of a card's notice for its risk.
std::string explanationTitle(RiskLevel risk, LocalizationLookup& lookup);

/// The notice's message: for a profile reviewed item by item with review items, how many are
/// selected (or what to tick); otherwise the first present of the guided hint, the preflight's
/// first blocker, its first warning and the first consequence, else the status line.
std::string cardHint(const DevCleanupSlice& slice, LocalizationLookup& lookup,
                     const DevProfileCardSignature& card);

/// The localised format up to its first "%@", trimmed.
std::string localizedFormatPrefix(LocalizationLookup& lookup, std::string_view key,
                                  std::string_view english);

/// The whole number after the first summary line that begins with `english` or `localized`;
/// 0 when none does or the word after it is no number.
std::int64_t dockerPreflightCount(std::string_view english, std::string_view localized,
                                  const std::vector<std::string>& summaryLines);

} // namespace kelvane

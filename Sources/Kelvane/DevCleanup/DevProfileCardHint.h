#pragma once

#include <string>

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

} // namespace kelvane

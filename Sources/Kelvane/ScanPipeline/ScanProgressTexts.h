#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

class LocalizationLookup;

/// The Home scanning line; an estimate below 1 counts as none. Counts are grouped and the
/// size written by the shared byte-count formatter, in the interface locale.
std::string scanningStatusMessage(std::int64_t scannedItems,
                                  std::optional<std::int64_t> estimatedItems,
                                  std::int64_t discoveredBytes, LocalizationLookup& lookup);

/// The scan radar's label: a whole percent for a finite fraction (capped at 100, negatives as
/// 0, halves away from zero), else "LIVE" while active or "READY".
std::string progressLabel(bool isActive, std::optional<double> progressFraction,
                          LocalizationLookup& lookup);

} // namespace kelvane

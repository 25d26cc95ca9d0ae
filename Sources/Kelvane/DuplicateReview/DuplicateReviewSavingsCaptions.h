#pragma once

#include "DuplicateEngine/DuplicateSavingsEstimate.h"

#include <optional>
#include <string>
#include <vector>

// The texts that qualify a duplicate savings figure: how sure it is, why physical savings may be
// lower, and the figures of each volume, since physical savings do not add up across volumes.
namespace kelvane {

class LocalizationLookup;
struct DuplicateReviewGroupPreview;
struct DuplicateReviewSelectionSummary;

/// "High", "Medium", "Low" or "Unknown".
std::string duplicateReviewSavingsConfidenceLabel(DuplicateSavingsConfidence confidence,
                                                  LocalizationLookup& lookup);
/// The confidence the selection's caption names: its estimate's, or with nothing selected the
/// least certain of `groups`, since an estimate of nothing has nothing uncertain in it and would
/// claim high confidence beside groups that each claim less.
DuplicateSavingsConfidence
duplicateReviewSelectionConfidence(const DuplicateReviewSelectionSummary& summary,
                                   const std::vector<DuplicateReviewGroupPreview>& groups);
/// The confidence word in a caveat sentence, the longer one when the estimate spans volumes.
std::string duplicateReviewSavingsCaveatText(DuplicateSavingsConfidence confidence,
                                             const DuplicateSavingsUncertaintyReasons& reasons,
                                             LocalizationLookup& lookup);
/// "<volume>: <logical> logical / <physical> physical".
std::string duplicateReviewVolumeSavingsLine(const DuplicateVolumeSavingsBreakdown& volume,
                                             LocalizationLookup& lookup);
/// The first four volumes' lines and a count of the rest; none for fewer than two volumes.
std::optional<std::string>
duplicateReviewPerVolumeSavingsSummary(const std::vector<DuplicateVolumeSavingsBreakdown>& volumes,
                                       LocalizationLookup& lookup);

} // namespace kelvane

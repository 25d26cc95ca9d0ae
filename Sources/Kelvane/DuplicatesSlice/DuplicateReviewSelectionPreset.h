#pragma once

#include "DuplicateEngine/DuplicateSavingsEstimate.h"
#include "Support/RawEnum.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvane {

class LocalizationLookup;

/// A named rule that rewrites the removal selection of a file duplicate group in one step
/// (`DuplicateReviewGroupSelection::apply`).
enum class DuplicateReviewSelectionPreset : std::uint8_t {
    keepNewest,
    keepOldest,
    keepInPictures,
    keepInDocuments,
    selectCopiesInDownloads,
    selectExternalCopies,
    keepLocalReviewCloudCopies,
    clearSelection,
};

template <>
struct RawEnumTraits<DuplicateReviewSelectionPreset> {
    using E = DuplicateReviewSelectionPreset;
    static constexpr std::array<std::pair<E, std::string_view>, 8> cases = {{
        {E::keepNewest, "keepNewest"},
        {E::keepOldest, "keepOldest"},
        {E::keepInPictures, "keepInPictures"},
        {E::keepInDocuments, "keepInDocuments"},
        {E::selectCopiesInDownloads, "selectCopiesInDownloads"},
        {E::selectExternalCopies, "selectExternalCopies"},
        {E::keepLocalReviewCloudCopies, "keepLocalReviewCloudCopies"},
        {E::clearSelection, "clearSelection"},
    }};
};

/// "Keep newest", "Select copies in Downloads", …
std::string title(DuplicateReviewSelectionPreset preset, LocalizationLookup& lookup);

/// The totals of the current selection over the groups of the current scan.
struct DuplicateReviewSelectionSummary {
    /// Groups whose selection holds at least one removal path.
    std::int64_t selectedGroupCount = 0;
    /// Removal paths over all groups.
    std::int64_t selectedFileCount = 0;
    /// The potential logical savings of `savingsEstimate`.
    std::int64_t logicalRemovableBytes = 0;
    DuplicateSavingsEstimate savingsEstimate;
    /// Blocked members over all groups, selected or not.
    std::int64_t blockedMemberCount = 0;
    std::int64_t uncertainSavingsMemberCount = 0;

    friend bool operator==(const DuplicateReviewSelectionSummary&,
                           const DuplicateReviewSelectionSummary&) = default;
};

} // namespace kelvane

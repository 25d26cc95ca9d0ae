#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewGroupsSection.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewOptions.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewProgress.h"

#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// What the confirmed file groups section shows for the scan state, the queue summary and the
/// groups the queue filter lets through.
struct DuplicateReviewFileGroupsSection : DuplicateReviewGroupsSection {
    std::vector<DuplicateReviewLabel> filterSegments;
    std::vector<DuplicateReviewLabel> summaryChips;

    static DuplicateReviewFileGroupsSection
    make(const DuplicateReviewScanState& state, const DuplicateReviewQueueSummary& summary,
         const std::vector<DuplicateReviewGroupPreview>& visibleGroups, LocalizationLookup& lookup);
};

} // namespace kelvane

#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewGroupPreview.h"
#include "Kelvane/DuplicateReview/DuplicateReviewLabel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewOptions.h"
#include "Kelvane/DuplicateReview/DuplicateReviewProgress.h"

#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// What the confirmed file groups section shows for the scan state, the queue summary and the
/// groups the queue filter lets through.
struct DuplicateReviewFileGroupsSection {
    /// "compact" while a scan has confirmed groups, "list" once a snapshot has groups, else
    /// "empty".
    std::string content;
    std::string compactText;
    std::string hiddenText;
    std::string emptyText;
    std::vector<DuplicateReviewLabel> filterSegments;
    std::vector<DuplicateReviewLabel> summaryChips;
    /// id the group's id, title its name.
    std::vector<DuplicateReviewLabel> groups;

    static DuplicateReviewFileGroupsSection
    make(const DuplicateReviewScanState& state, const DuplicateReviewQueueSummary& summary,
         const std::vector<DuplicateReviewGroupPreview>& visibleGroups, LocalizationLookup& lookup);
};

} // namespace kelvane

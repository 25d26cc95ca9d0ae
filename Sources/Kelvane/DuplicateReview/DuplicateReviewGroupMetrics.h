#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewLabel.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewQueueMemos.h"

#include <vector>

// The figures of a file group card: its metric row in a wide and a compact layout, and the
// "Your selection" strip. Each cell is a label (title) over a value (detail).
namespace kelvane {

class LocalizationLookup;

struct DuplicateReviewGroupMetrics {
    /// Copies, Each, Logical, Physical est., Selected.
    std::vector<DuplicateReviewLabel> wide;
    /// Copies with the size of each, Physical est., Selected.
    std::vector<DuplicateReviewLabel> compact;
    std::string stripTitle;
    /// Selected and Keepers, as counts.
    std::vector<DuplicateReviewLabel> strip;

    static DuplicateReviewGroupMetrics
    make(const DuplicateReviewGroupPreview& group,
         const DuplicateReviewGroupSelectionPresentation& presentation, LocalizationLookup& lookup);

    friend bool operator==(const DuplicateReviewGroupMetrics&,
                           const DuplicateReviewGroupMetrics&) = default;
};

} // namespace kelvane

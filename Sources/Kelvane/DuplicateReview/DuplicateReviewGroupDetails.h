#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewLabel.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewSmartReview.h"

#include <string>

// The "Verification and recommendation" panel of a file group card: why the copies are exact
// duplicates, and which copy Smart Review would keep and why. Advisory only.
namespace kelvane {

class LocalizationLookup;

struct DuplicateReviewGroupDetails {
    std::string title;
    std::string proofTitle;
    std::string proofLabel;
    std::string proofSentence;
    std::string recommendationTitle;
    DuplicateReviewLabel riskBadge;
    /// The keeper's display name, else "No keeper recommendation".
    std::string keeperText;
    std::string reasonText;
    std::string advisory;
    /// "blocked:1|package:2"; empty without skipped copies.
    std::string skippedReasonsText;

    static DuplicateReviewGroupDetails make(const DuplicateReviewGroupPreview& group,
                                            const DuplicateReviewSmartReviewSummary& summary,
                                            LocalizationLookup& lookup);

    friend bool operator==(const DuplicateReviewGroupDetails&,
                           const DuplicateReviewGroupDetails&) = default;
};

} // namespace kelvane

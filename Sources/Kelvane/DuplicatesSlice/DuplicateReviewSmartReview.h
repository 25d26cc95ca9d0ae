#pragma once

#include "DuplicateIndex/DuplicateReviewGroupState.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupRiskLabel.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewKeeperRecommendation.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace kelvane {

class LocalizationLookup;
struct DuplicateReviewGroupPreview;
struct DuplicateReviewGroupSelection;

/// Members left alone by automatic selection, by reason ("blocked", "uncertain_savings",
/// "high_risk", "provider_managed", "package"); a reason is present only with a count of at
/// least 1. One member may count under several reasons.
using DuplicateReviewSkippedReasonBuckets = std::map<std::string, std::int64_t>;

DuplicateReviewSkippedReasonBuckets skippedReasonBuckets(const DuplicateReviewGroupPreview& group);
/// The same over the members `selection` does not select for removal.
DuplicateReviewSkippedReasonBuckets
skippedReasonBuckets(const DuplicateReviewGroupPreview& group,
                     const DuplicateReviewGroupSelection& excluding);

/// "High Risk: 2 · Package: 1" in the interface language of `lookup`, counts in its locale. A
/// group skipped by its risk label counts under the label's raw value ("highRisk"), which reads
/// as the member reason of that name; a reason without a name shows as it is.
std::string skippedReasonsText(const DuplicateReviewSkippedReasonBuckets& buckets,
                               LocalizationLookup& lookup);

/// The key of the group's saved review state; none without a full proof, since only a proven
/// group is recognised again in a later scan.
std::optional<duplicateindex::DuplicateReviewGroupStateKey>
reviewStateKey(const DuplicateReviewGroupPreview& group);

/// The Smart Review facts of one group.
struct DuplicateReviewSmartReviewSummary {
    /// "same_size_full_sha256" with a full proof, else "missing_full_sha256".
    std::string proofStatus;
    DuplicateReviewKeeperRecommendation recommendation;
    DuplicateReviewGroupRiskLabel riskLabel = DuplicateReviewGroupRiskLabel::review;
    DuplicateReviewSkippedReasonBuckets skippedReasonBuckets;

    /// `pinnedKeeperPath` is the keeper pinned in the group's saved review state, if any.
    static DuplicateReviewSmartReviewSummary
    make(const DuplicateReviewGroupPreview& group,
         const std::optional<std::string>& pinnedKeeperPath, LocalizationLookup& lookup);

    /// "high_risk:2|package:1" (reasons in plain order, plain digits); "none" when empty.
    static std::string
    skippedReasonBucketsLogValue(const DuplicateReviewSkippedReasonBuckets& buckets);

    friend bool operator==(const DuplicateReviewSmartReviewSummary&,
                           const DuplicateReviewSmartReviewSummary&) = default;
};

} // namespace kelvane

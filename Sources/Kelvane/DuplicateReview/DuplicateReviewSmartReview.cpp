/*
 * Condenses a duplicate group into reason counts, a key for its stored state and a summary with
 * keeper advice and a risk label. Both bucket functions feed members through one counting helper,
 * so a reason is counted by the same rule with or without a selection. The key and the summary's
 * proof text both depend on hasFullProof.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewSmartReview.h"

#include "Kelvane/DuplicateReview/DuplicateReviewGroupPreview.h"
#include "Kelvane/DuplicateReview/DuplicateReviewGroupSelection.h"

#include <vector>

namespace kelvane {

namespace {

using Member = DuplicateReviewGroupMemberPreview;

// One member can raise several buckets, so the counts may add up to more than the members. A
// blocked member in a package with cloud context adds one each to "blocked", "provider_managed"
// and "package".
void countSkippedReasons(const Member& member, DuplicateReviewSkippedReasonBuckets& buckets) {
    if (member.selectionEligibility.kind ==
        DuplicateReviewMemberSelectionEligibility::Kind::blocked)
        ++buckets[member.risk == DuplicateReviewRisk::uncertainSavings ? "uncertain_savings"
                                                                       : "blocked"];
    else if (member.risk == DuplicateReviewRisk::caution)
        ++buckets["high_risk"];
    if (member.flags.hasCloudContext())
        ++buckets["provider_managed"];
    if (member.flags.isPackagePath)
        ++buckets["package"];
}

} // namespace

DuplicateReviewSkippedReasonBuckets skippedReasonBuckets(const DuplicateReviewGroupPreview& group) {
    DuplicateReviewSkippedReasonBuckets buckets;
    for (const auto& member : group.members)
        countSkippedReasons(member, buckets);
    return buckets;
}

// Leaves out the copies already picked for removal: with three members and one picked, two are
// counted, the kept copy among them.
DuplicateReviewSkippedReasonBuckets
skippedReasonBuckets(const DuplicateReviewGroupPreview& group,
                     const DuplicateReviewGroupSelection& excluding) {
    DuplicateReviewSkippedReasonBuckets buckets;
    for (const auto& member : group.members) {
        if (!excluding.selectedRemovalPaths.contains(member.path))
            countSkippedReasons(member, buckets);
    }
    return buckets;
}

std::optional<duplicateindex::DuplicateReviewGroupStateKey>
reviewStateKey(const DuplicateReviewGroupPreview& group) {
    // This test comes before fullHashProof is dereferenced below; a group without full proof gets
    // no key.
    if (!hasFullProof(group))
        return std::nullopt;
    std::vector<std::string> paths;
    paths.reserve(group.members.size());
    for (const auto& member : group.members)
        paths.push_back(member.path);
    return duplicateindex::DuplicateReviewGroupStateKey::make(
        group.fileSizeBytes, group.fullHashProof->algorithm, group.fullHashProof->hexDigest, paths);
}

DuplicateReviewSmartReviewSummary
DuplicateReviewSmartReviewSummary::make(const DuplicateReviewGroupPreview& group,
                                        const std::optional<std::string>& pinnedKeeperPath,
                                        LocalizationLookup& lookup) {
    return {hasFullProof(group) ? "same_size_full_sha256" : "missing_full_sha256",
            DuplicateReviewKeeperRecommendation::make(group, pinnedKeeperPath, lookup),
            kelvane::riskLabel(group), kelvane::skippedReasonBuckets(group)};
}

// Joins the buckets in their iteration order, as in "blocked:2|package:1". The bar goes in only
// once the value has text, so it never leads.
std::string DuplicateReviewSmartReviewSummary::skippedReasonBucketsLogValue(
    const DuplicateReviewSkippedReasonBuckets& buckets) {
    if (buckets.empty())
        return "none";
    std::string value;
    for (const auto& [reason, count] : buckets) {
        if (!value.empty())
            value += "|";
        value += reason + ":" + std::to_string(count);
    }
    return value;
}

} // namespace kelvane

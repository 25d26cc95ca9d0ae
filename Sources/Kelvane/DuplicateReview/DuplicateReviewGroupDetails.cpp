/*
 * Assembles the verification and recommendation panel from a group preview and its Smart Review
 * summary. The proof label and the members come from the group; the proof status, risk, keeper and
 * reason come from the summary. Both arguments must therefore describe the same group, as make()
 * does not compare them.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewGroupDetails.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicateReview/DuplicateReviewFileGroupCard.h"

namespace kelvane {

namespace {

// Compared as a whole string: any other proof status, an empty one included, selects the
// missing-proof sentence.
constexpr std::string_view verifiedFullHashProofStatus = "same_size_full_sha256";

// The recommendation holds only a path, so the name is found by an exact path match among the
// group's members. With members /a/x.txt and /b/x.txt and keeper /b/x.txt, the second member's
// display name is returned. No recommended path, or one that matches no member, gives the "none"
// text.
std::string recommendedKeeperText(const DuplicateReviewGroupPreview& group,
                                  const std::optional<std::string>& keeperPath,
                                  LocalizationLookup& lookup) {
    if (keeperPath)
        for (const DuplicateReviewGroupMemberPreview& member : group.members)
            if (member.path == *keeperPath)
                return member.displayName;
    return lookup.localizedString("duplicate_review.smart.keeper.none", "No keeper recommendation");
}

} // namespace

DuplicateReviewGroupDetails
DuplicateReviewGroupDetails::make(const DuplicateReviewGroupPreview& group,
                                  const DuplicateReviewSmartReviewSummary& summary,
                                  LocalizationLookup& lookup) {
    DuplicateReviewGroupDetails details;
    details.title = lookup.localizedString("duplicate_review.group.details.title",
                                           "Verification and recommendation");
    details.proofTitle = lookup.localizedString("duplicate_review.smart.proof.title", "Proof");
    details.proofLabel = group.proofLabel;
    details.proofSentence =
        summary.proofStatus == verifiedFullHashProofStatus
            ? lookup.localizedString(
                  "duplicate_review.smart.proof.verified",
                  "Verified proof is exact-only: same logical size and full SHA-256.")
            : lookup.localizedString(
                  "duplicate_review.smart.proof.missing",
                  "Full SHA-256 proof is missing, so presets and apply are blocked.");
    details.recommendationTitle =
        lookup.localizedString("duplicate_review.smart.recommendation.title", "Smart Review");
    details.riskBadge = duplicateReviewGroupRiskBadge(summary.riskLabel, lookup);
    details.keeperText = recommendedKeeperText(group, summary.recommendation.keeperPath, lookup);
    details.reasonText = summary.recommendation.reasonText;
    details.advisory =
        lookup.localizedString("duplicate_review.smart.recommendation.advisory",
                               "Recommendation only. It does not select files, change files or "
                               "run cleanup automatically.");
    // Without skipped copies the text keeps its empty default. The call below needs the kelvane::
    // qualifier, because inside this struct the plain name finds the data member
    // skippedReasonsText, not the function.
    if (!summary.skippedReasonBuckets.empty())
        details.skippedReasonsText =
            kelvane::skippedReasonsText(summary.skippedReasonBuckets, lookup);
    return details;
}

} // namespace kelvane

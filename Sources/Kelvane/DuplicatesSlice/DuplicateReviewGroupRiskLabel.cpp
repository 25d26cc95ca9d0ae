/*
 * Reduces a group to one risk label and supplies the text shown for it. `riskLabel` tests the
 * conditions from the most to the least restrictive and returns at the first match, so the order
 * of the tests is the rule itself. Groups that pass every test are `safeish`.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupRiskLabel.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupPreview.h"

#include <algorithm>

namespace kelvane {

namespace {

using Member = DuplicateReviewGroupMemberPreview;

template <typename Predicate>
bool anyMember(const DuplicateReviewGroupPreview& group, Predicate predicate) {
    return std::ranges::any_of(group.members, predicate);
}

} // namespace

std::string title(DuplicateReviewGroupRiskLabel label, LocalizationLookup& lookup) {
    using L = DuplicateReviewGroupRiskLabel;
    switch (label) {
    case L::safeish:
        return lookup.localizedString("duplicate_review.smart.risk.safeish", "Safe-ish");
    case L::review:
        return lookup.localizedString("duplicate_review.smart.risk.review", "Review");
    case L::highRisk:
        return lookup.localizedString("duplicate_review.smart.risk.high_risk", "High Risk");
    case L::blocked:
        return lookup.localizedString("duplicate_review.smart.risk.blocked", "Blocked");
    case L::uncertainSavings:
        return lookup.localizedString("duplicate_review.smart.risk.uncertain_savings",
                                      "Uncertain Savings");
    }
    // Reached only by a value outside the enumeration, which gets an empty title.
    return {};
}

// A missing proof and a partial one are treated alike: both fail.
bool hasFullProof(const DuplicateReviewGroupPreview& group) {
    return group.fullHashProof && group.fullHashProof->scope == DuplicateHashScope::full;
}

DuplicateReviewGroupRiskLabel riskLabel(const DuplicateReviewGroupPreview& group) {
    using L = DuplicateReviewGroupRiskLabel;
    using R = DuplicateReviewRisk;
    if (!hasFullProof(group))
        return L::blocked;
    if (anyMember(group, [](const Member& member) {
            // A caution copy beside a blocked one still labels the group `blocked`, since this
            // test runs before the one for caution.
            return member.risk == R::blocked ||
                   (member.isBlocked() && member.risk != R::uncertainSavings);
        }))
        return L::blocked;
    // The estimate can set this label by itself, even when no single member has that risk.
    if (anyMember(group, [](const Member& member) { return member.risk == R::uncertainSavings; }) ||
        group.savingsEstimate.confidence == DuplicateSavingsConfidence::unknown)
        return L::uncertainSavings;
    if (anyMember(group, [](const Member& member) {
            return member.risk == R::caution || member.flags.isPackagePath ||
                   member.flags.hasCloudContext();
        }))
        return L::highRisk;
    // A member can be neither blocked nor selectable; one such copy is enough to hold the group at
    // `review`.
    if (anyMember(group, [](const Member& member) { return !member.isSelectable(); }) ||
        group.members.size() < 2)
        return L::review;
    return L::safeish;
}

} // namespace kelvane

/*
 * Counts why the members of a duplicate group are held back from automatic selection, and words
 * those counts for the screen or the log. Both bucket functions feed members through one counting
 * helper, so they differ only in which members they pass. The summary joins these buckets with the
 * proof status, keeper recommendation and risk label. Screen text merges reasons that share a
 * title, whereas log text keeps every raw reason apart.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewSmartReview.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupSelection.h"
#include "Support/RawEnum.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kelvane {

namespace {

using Member = DuplicateReviewGroupMemberPreview;

// The blocked and caution branches exclude each other, but the cloud and package tests run for
// every member. A blocked package copy in a cloud location therefore adds to three buckets, and
// the sum of the buckets can exceed the member count. A member with uncertain savings that is not
// blocked adds nothing through the first test.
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

// Takes both the member reasons counted above and the raw values of the group risk label, so
// "high_risk" and "highRisk" get the same title.
std::string skippedReasonTitle(std::string_view reason, LocalizationLookup& lookup) {
    using L = DuplicateReviewGroupRiskLabel;
    if (reason == "high_risk" || reason == rawValue(L::highRisk))
        return title(L::highRisk, lookup);
    if (reason == rawValue(L::blocked))
        return title(L::blocked, lookup);
    if (reason == "uncertain_savings" || reason == rawValue(L::uncertainSavings))
        return title(L::uncertainSavings, lookup);
    if (reason == "package")
        return lookup.localizedString("duplicate_review.flag.package", "Package");
    if (reason == "provider_managed")
        return lookup.localizedString("duplicate_review.flag.cloud", "Cloud");
    return std::string(reason);
}

} // namespace

std::string skippedReasonsText(const DuplicateReviewSkippedReasonBuckets& buckets,
                               LocalizationLookup& lookup) {
    // Merging goes by title and not by reason: "highRisk" with 1 and "high_risk" with 2 become one
    // entry of 3. A vector keeps the titles in the order the map first yields them, which stays
    // the same whatever the interface language.
    std::vector<std::pair<std::string, std::int64_t>> counts;
    for (const auto& [reason, count] : buckets) {
        std::string title = skippedReasonTitle(reason, lookup);
        const auto same =
            std::ranges::find(counts, title, &std::pair<std::string, std::int64_t>::first);
        if (same == counts.end())
            counts.emplace_back(std::move(title), count);
        else
            same->second += count;
    }
    const InterfaceLocale locale = lookup.interfaceLocale();
    const std::string pattern =
        lookup.localizedString("duplicate_review.skipped_reason.count", "%1$@: %2$@");
    std::string text;
    for (const auto& [title, count] : counts) {
        if (!text.empty())
            text += " \u00B7 ";
        text += formatString(pattern, locale, title, groupedIntegerText(count, locale));
    }
    return text;
}

DuplicateReviewSkippedReasonBuckets skippedReasonBuckets(const DuplicateReviewGroupPreview& group) {
    DuplicateReviewSkippedReasonBuckets buckets;
    for (const auto& member : group.members)
        countSkippedReasons(member, buckets);
    return buckets;
}

DuplicateReviewSkippedReasonBuckets
skippedReasonBuckets(const DuplicateReviewGroupPreview& group,
                     const DuplicateReviewGroupSelection& excluding) {
    DuplicateReviewSkippedReasonBuckets buckets;
    for (const auto& member : group.members) {
        // Only members left unselected count, so selecting a caution copy takes it out of
        // "high_risk".
        if (!excluding.selectedRemovalPaths.contains(member.path))
            countSkippedReasons(member, buckets);
    }
    return buckets;
}

std::optional<duplicateindex::DuplicateReviewGroupStateKey>
reviewStateKey(const DuplicateReviewGroupPreview& group) {
    // Must come before the key is built, since the algorithm and digest are read through
    // fullHashProof below.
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
    // The values follow the declaration order of the struct's fields, so reordering those fields
    // means reordering this list. The kelvane:: prefix is needed because the fields riskLabel and
    // skippedReasonBuckets hide the free functions of the same names inside this member function.
    return {hasFullProof(group) ? "same_size_full_sha256" : "missing_full_sha256",
            DuplicateReviewKeeperRecommendation::make(group, pinnedKeeperPath, lookup),
            kelvane::riskLabel(group), kelvane::skippedReasonBuckets(group)};
}

std::string DuplicateReviewSmartReviewSummary::skippedReasonBucketsLogValue(
    const DuplicateReviewSkippedReasonBuckets& buckets) {
    if (buckets.empty())
        return "none";
    // The map yields its reasons sorted, so equal buckets give identical log text, and the raw
    // reasons keep it independent of the interface language.
    std::string value;
    for (const auto& [reason, count] : buckets) {
        if (!value.empty())
            value += "|";
        value += reason + ":" + std::to_string(count);
    }
    return value;
}

} // namespace kelvane

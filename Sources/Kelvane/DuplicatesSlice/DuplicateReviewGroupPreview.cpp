/*
 * Turns an engine duplicate group into the preview that the review works on. `make` sorts the
 * engine members, converts each one with the help of the path classifier, fills in the group's
 * texts and sizes, and ends with `recountMembers`, which derives the name, savings estimate, risk
 * summary and counts from the member list. These derived figures are stored, so code that edits
 * `members` has to call `recountMembers` again before it reads them. The other methods answer
 * questions about a finished preview: keeper by date, removable paths, locations and log metadata.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupPreview.h"

#include "DuplicateEngine/DuplicateSavingsEstimator.h"
#include "DuplicateEngine/DuplicateScanLogger.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewLogMetadata.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewPathClassifier.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewPathOrder.h"
#include "Support/Paths.h"

#include <algorithm>
#include <array>

namespace kelvane {

namespace {

using Member = DuplicateReviewGroupMemberPreview;

// The steps build on each other: the standardised path gives the flags, path and flags give the
// location category, and flags and category give the classification. Moving one ahead of its input
// would classify the copy from default values.
Member memberPreview(const DuplicateGroupMember& member, LocalizationLookup& lookup,
                     const DuplicateReviewPathClassifier::ExternalVolumeNaming& volumes) {
    namespace Classifier = DuplicateReviewPathClassifier;
    const DuplicateFileRecord& record = member.record;
    const auto aliasCount = static_cast<std::int64_t>(member.sameFileIdentityAliases.size());
    Member preview;
    preview.path = standardizedFilePath(record.path);
    preview.fullPath = preview.path;
    preview.flags = Classifier::memberFlags(preview.path, record, aliasCount, lookup);
    preview.locationCategory = Classifier::locationCategory(preview.path, preview.flags, volumes);
    auto classification = Classifier::classify(preview.flags, preview.locationCategory, lookup);
    preview.name = record.name;
    preview.displayName = record.name;
    // Negative sizes from the record become 0, so that they cannot lower a total. An absent
    // allocated size stays absent, which keeps "unknown" distinct from 0.
    preview.sizeInBytes = std::max<std::int64_t>(record.sizeInBytes, 0);
    preview.modifiedAt = record.modifiedAt;
    preview.identity = record.identity;
    if (record.allocatedSizeInBytes)
        preview.allocatedSizeInBytes = std::max<std::int64_t>(*record.allocatedSizeInBytes, 0);
    preview.volumeIdentifier = record.volumeIdentifier;
    preview.providerKind = preview.flags.providerKind;
    preview.providerDisplayName = preview.flags.providerDisplayName;
    preview.cloudLocality = preview.flags.cloudLocality;
    preview.providerDetectionConfidence = preview.flags.providerDetectionConfidence;
    preview.providerRecoveryHint = preview.flags.providerRecoveryHint;
    // The naming callback is asked for just this category; copies elsewhere keep an empty volume
    // name.
    if (preview.locationCategory == DuplicateReviewLocationCategory::externalVolume)
        preview.externalVolumeName = volumes(preview.path);
    // The reason, eligibility and recommendation are moved out of `classification`, so it must not
    // be read again after these lines.
    preview.risk = classification.risk;
    preview.riskReason = std::move(classification.reason);
    preview.selectionEligibility = std::move(classification.eligibility);
    preview.hardLinkCount = record.hardLinkCount;
    preview.hardLinkAliasCount = aliasCount;
    preview.sameFileIdentityAliasCount = aliasCount;
    preview.recommendationText = std::move(classification.recommendation);
    preview.isReclaimableDuplicate = member.isReclaimableDuplicate;
    return preview;
}

std::int64_t countMembers(const std::vector<Member>& members, auto predicate) {
    return static_cast<std::int64_t>(std::count_if(members.begin(), members.end(), predicate));
}

// The engine's verdict alone is not enough: a copy it calls reclaimable still counts as not
// reclaimable here when its risk is, for example, `uncertainSavings` or `blocked`.
bool countsAsReclaimable(const Member& member) {
    return member.isReclaimableDuplicate && (member.risk == DuplicateReviewRisk::review ||
                                             member.risk == DuplicateReviewRisk::caution);
}

// Any scope other than `full` is logged as "partial", so a newly added scope would show up under
// that word.
std::string_view proofScopeText(const std::optional<DuplicateContentHash>& proof) {
    if (!proof)
        return "none";
    return proof->scope == DuplicateHashScope::full ? "full" : "partial";
}

} // namespace

DuplicateReviewGroupPreview DuplicateReviewGroupPreview::make(
    const DuplicateGroup& group, LocalizationLookup& lookup,
    const DuplicateReviewPathClassifier::ExternalVolumeNaming& volumes) {
    // Sorting pointers leaves the caller's group untouched and avoids copying its members. The
    // pointers stay valid because `group.members` is not changed while they are in use.
    std::vector<const DuplicateGroupMember*> sorted;
    for (const auto& member : group.members)
        sorted.push_back(&member);
    // The order follows the record's own path, not the standardised one stored in the preview. The
    // stable sort leaves members whose paths compare equal in engine order, so the same group
    // always gives the same list.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
        return compareDuplicatePaths(a->record.path, b->record.path) < 0;
    });

    DuplicateReviewGroupPreview preview;
    for (const auto* member : sorted)
        preview.members.push_back(memberPreview(*member, lookup, volumes));
    preview.id = group.id;
    // A provisional name: `recountMembers` replaces it as soon as there is a first member.
    preview.displayName =
        lookup.localizedString("duplicate_review.group.unnamed", "Duplicate group");
    preview.fileSizeBytes = std::max<std::int64_t>(group.proof.sizeInBytes, 0);
    preview.fullHashProof = group.proof.fullHash;
    preview.logicalReclaimableBytes = std::max<std::int64_t>(group.logicalReclaimableBytes, 0);
    preview.potentialLogicalSavingsBytes = preview.logicalReclaimableBytes;
    preview.proofLabel = lookup.localizedString("duplicate_review.group.proof.same_size_sha256",
                                                "Same size + same SHA-256");
    // The recommendation is worked out from the converted members, so the list has to be complete
    // at this point.
    preview.recommendationText =
        DuplicateReviewPathClassifier::groupRecommendation(preview.members, lookup);
    preview.recountMembers();
    return preview;
}

// Refreshes only what depends on the member list. The proof, the texts other than the name, and
// the two logical byte figures set by `make` stay as they are.
void DuplicateReviewGroupPreview::recountMembers() {
    if (!members.empty())
        displayName = members.front().displayName;
    savingsEstimate = estimateSavings(members);
    riskSummary = summarizeRisks(members);
    memberCount = static_cast<std::int64_t>(members.size());
    // Counts every member that is not blocked, so this figure and the blocked count add up to
    // `memberCount`. The uncertain count overlaps both: a blocked member with uncertain savings is
    // in two of the three.
    selectableMemberCount = countMembers(members, [](const Member& m) { return !m.isBlocked(); });
    blockedMemberCount = countMembers(members, [](const Member& m) { return m.isBlocked(); });
    uncertainSavingsMemberCount = countMembers(
        members, [](const Member& m) { return m.risk == DuplicateReviewRisk::uncertainSavings; });
}

DuplicateSavingsEstimate
DuplicateReviewGroupPreview::estimateSavings(const std::vector<Member>& members) {
    std::vector<DuplicateSavingsCandidate> candidates;
    candidates.reserve(members.size());
    // Members that do not count as reclaimable are still passed on, marked as such, so the
    // estimator sees the whole group.
    for (const auto& member : members)
        candidates.push_back(member.savingsCandidate(countsAsReclaimable(member)));
    return DuplicateSavingsEstimator::estimate(candidates, DuplicateScanLogger::disabled());
}

std::vector<std::string>
DuplicateReviewGroupPreview::locationsSummary(LocalizationLookup& lookup) const {
    std::vector<std::string> hints;
    for (const auto& member : members) {
        std::string hint = member.sourceHint(lookup);
        // The hints are compared as worded text, so two copies in different folders with the same
        // wording give one entry. A linear search is enough for the short list of distinct hints.
        if (std::find(hints.begin(), hints.end(), hint) == hints.end())
            hints.push_back(std::move(hint));
    }
    return sortedLocalized(std::move(hints));
}

std::vector<DuplicateReviewRiskSummary>
DuplicateReviewGroupPreview::summarizeRisks(const std::vector<Member>& members) {
    std::vector<DuplicateReviewRiskSummary> summaries;
    // Walking the risks instead of the members fixes the order of the result. Members with risks
    // caution, review, caution give one entry of 1 for `review` and one of 2 for `caution`.
    for (const auto risk : allCases<DuplicateReviewRisk>()) {
        const auto count = countMembers(members, [&](const Member& m) { return m.risk == risk; });
        if (count > 0)
            summaries.push_back({risk, count});
    }
    return summaries;
}

DuplicateReviewGroupPreview::MembersByPath DuplicateReviewGroupPreview::membersByPath() const {
    MembersByPath byPath;
    // The map holds copies of the members, so it can outlive this preview but does not follow
    // later changes to it. If a path did occur twice, `emplace` would keep the first member.
    for (const auto& member : members)
        byPath.emplace(member.path, member);
    return byPath;
}

// Makes one pass and keeps the best copy so far. With dates 10, none and 30, the undated copy is
// skipped; `newest` gives the copy dated 30, otherwise the one dated 10. If no copy is dated, all
// of them compete and the path order decides.
std::optional<std::string> DuplicateReviewGroupPreview::modifiedDateKeeperPath(bool newest) const {
    const bool anyDated = std::any_of(members.begin(), members.end(),
                                      [](const Member& m) { return m.modifiedAt.has_value(); });
    const Member* best = nullptr;
    for (const auto& member : members) {
        if (anyDated && !member.modifiedAt)
            continue;
        if (!best || Member::isPreferredByDate(member, *best, newest))
            best = &member;
    }
    if (!best)
        return std::nullopt;
    return best->path;
}

std::set<std::string>
DuplicateReviewGroupPreview::removablePaths(const std::set<std::string>& paths,
                                            const MembersByPath& membersByPath,
                                            const std::optional<std::string>& keeper) {
    std::set<std::string> removable;
    for (const auto& path : paths) {
        const auto member = membersByPath.find(path);
        // An absent `keeper` compares unequal to every path, so without one this test excludes
        // nothing.
        if (member == membersByPath.end() || member->second.isBlocked() || path == keeper)
            continue;
        removable.insert(path);
    }
    return removable;
}

std::int64_t DuplicateReviewGroupPreview::cloudMemberCount() const {
    return countMembers(members, [](const Member& m) { return m.flags.hasCloudContext(); });
}

LogMetadata DuplicateReviewGroupPreview::logMetadata() const {
    LogMetadata metadata{
        {"memberCount", std::to_string(memberCount)},
        {"selectableMembers", std::to_string(selectableMemberCount)},
        {"blockedMembers", std::to_string(blockedMemberCount)},
        {"uncertainSavingsMembers", std::to_string(uncertainSavingsMemberCount)},
        {"logicalBytesBucket",
         std::string(reviewBytesBucket(savingsEstimate.potentialLogicalSavingsBytes))},
        {"physicalEstimateBucket",
         std::string(reviewBytesBucket(savingsEstimate.estimatedPhysicalSavingsBytes))},
        {"savingsConfidence", std::string(rawValue(savingsEstimate.confidence))},
        {"savingsReasons", reviewReasonsLogValue(savingsEstimate.uncertaintyReasons)},
        {"hasProof", fullHashProof ? "true" : "false"},
        {"proofScope", std::string(proofScopeText(fullHashProof))},
    };
    // Risks that no member has are missing from the log line, because the summary holds no zero
    // entries.
    for (const auto& entry : riskSummary)
        metadata.emplace("risk." + std::string(rawValue(entry.risk)), std::to_string(entry.count));
    return metadata;
}

std::string standardizedReviewPath(std::string_view path) {
    return standardizedFilePath(path);
}

} // namespace kelvane

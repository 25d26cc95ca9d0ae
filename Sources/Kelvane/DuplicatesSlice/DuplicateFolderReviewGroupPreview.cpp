/*
 * Turns an engine group of duplicate folders into the row that folder review shows, and answers
 * later questions about that row. Building starts in make, which sorts a copy of the members, has
 * memberRow classify each one, and derives the counts, risk summary and advice from the finished
 * rows. The keeper, size and lookup methods then read only those stored rows and do not classify
 * again. Members that are one folder on disk are joined through diskFolderPath, so copies and
 * freed bytes are counted per real folder and not per path.
 */
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewGroupPreview.h"

#include "DuplicateEngine/DuplicateApplyRevalidation.h"
#include "DuplicateEngine/DuplicateGroup.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewRiskClassifier.h"

#include <algorithm>
#include <map>

namespace kelvane {

namespace {

using FolderMember = DuplicateFolderReviewGroupMemberPreview;
using EligibilityKind = DuplicateFolderReviewMemberSelectionEligibility::Kind;

// Builds one row from an engine member. Both the member's path and its hard-link path go through
// standardizedFolderPath, because diskFolderPath compares one with the other as plain strings.
FolderMember memberRow(const DuplicateFolderGroupMember& member,
                       DuplicateFolderOverlapKind overlapKind, LocalizationLookup& lookup) {
    const DuplicateFolderRecord& record = member.record;
    // The classifier gets the path as the engine recorded it; the standardised form is used only
    // for the row's own path fields.
    auto classification =
        DuplicateFolderReviewRiskClassifier::classify(record.path, overlapKind, lookup);
    // The classifier receives only path, overlap kind and lookup, so the hard-link flag has to be
    // added here. It is set after the risk is decided and does not change it.
    classification.flags.hasHardLinks = member.hardLinkedFolderPath.has_value();
    const std::string path = standardizedFolderPath(record.path);
    // The values are matched to the fields by position. The three neighbouring 64-bit counts and
    // the strings share types, so reordering fields in the struct without reordering this list
    // would still compile and mix them up.
    return FolderMember{record.name,
                        record.name.empty() ? record.path : record.name,
                        path,
                        path,
                        record.logicalSizeInBytes,
                        record.fileCount,
                        record.directoryCount,
                        record.modifiedAt,
                        classification.risk,
                        std::move(classification.reason),
                        std::move(classification.eligibility),
                        classification.flags,
                        std::move(classification.recommendation),
                        member.isReclaimableDuplicate,
                        member.hardLinkedFolderPath
                            ? std::optional(standardizedFolderPath(*member.hardLinkedFolderPath))
                            : std::nullopt};
}

// Counts the blocked members, or with false all the others. Each member falls on exactly one side,
// so the two counts that make takes add up to the number of rows.
std::int64_t countOf(const std::vector<FolderMember>& members, bool blocked) {
    return std::count_if(members.begin(), members.end(), [blocked](const FolderMember& member) {
        return (member.selectionEligibility.kind == EligibilityKind::blocked) == blocked;
    });
}

} // namespace

std::string standardizedFolderPath(std::string_view path) {
    return standardizedCandidatePath(path);
}

std::string reviewTitle(DuplicateFolderRisk risk, LocalizationLookup& lookup) {
    switch (risk) {
    case DuplicateFolderRisk::safeish:
        return lookup.localizedString("duplicate_folder_review.risk.safeish", "Safe-ish");
    case DuplicateFolderRisk::review:
        return lookup.localizedString("duplicate_folder_review.risk.review", "Review");
    case DuplicateFolderRisk::highRisk:
        return lookup.localizedString("duplicate_folder_review.risk.high_risk", "High Risk");
    // Blocked leaves the switch and shares the final return with any value outside the
    // enumerators, so an unexpected risk is shown under the most restrictive title.
    case DuplicateFolderRisk::blocked:
        break;
    }
    return lookup.localizedString("duplicate_folder_review.risk.blocked", "Blocked");
}

DuplicateFolderReviewGroupPreview
DuplicateFolderReviewGroupPreview::make(const DuplicateFolderGroup& group,
                                        LocalizationLookup& lookup) {
    // The group is const, so a copy is sorted. The sort uses the recorded paths and is stable:
    // members whose paths compare equal keep the engine's order.
    std::vector<DuplicateFolderGroupMember> sorted = group.members;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& lhs, const auto& rhs) {
        return compareDuplicatePaths(lhs.record.path, rhs.record.path) < 0;
    });
    std::vector<FolderMember> members;
    members.reserve(sorted.size());
    for (const DuplicateFolderGroupMember& member : sorted)
        members.push_back(memberRow(member, group.overlapKind, lookup));

    DuplicateFolderReviewGroupPreview preview;
    preview.id = group.id;
    // The group is named after its first member in path order; the generic text appears only for a
    // group without members.
    preview.displayName = members.empty()
                              ? lookup.localizedString("duplicate_folder_review.group.unnamed",
                                                       "Duplicate folder group")
                              : members.front().displayName;
    preview.proof = group.proof;
    preview.logicalReclaimableBytes = group.logicalReclaimableBytes;
    preview.memberCount = static_cast<std::int64_t>(group.members.size());
    preview.proofLabel = lookup.localizedString("duplicate_folder_review.group.proof.tree_sha256",
                                                "Exact tree fingerprint + SHA-256 file hashes");
    preview.overlapKind = group.overlapKind;
    preview.suppressedDetails = group.suppressedDetails;
    // The summary, advice and both counts read the local rows, so they must be computed before the
    // rows are moved into the preview below.
    preview.riskSummary = makeRiskSummary(members);
    preview.recommendationText = makeRecommendationText(members, group.overlapKind, lookup);
    preview.selectableMemberCount = countOf(members, false);
    preview.blockedMemberCount = countOf(members, true);
    preview.members = std::move(members);
    return preview;
}

DuplicateFolderRisk DuplicateFolderReviewGroupPreview::overallRisk() const {
    // An empty range would make max_element return the end iterator, which must not be
    // dereferenced, so a group without members answers review here.
    if (riskSummary.empty())
        return DuplicateFolderRisk::review;
    // The comparison uses the underlying order of the enumerators, so that order in the enum
    // decides what counts as the highest risk.
    return std::max_element(riskSummary.begin(), riskSummary.end(),
                            [](const auto& lhs, const auto& rhs) { return lhs.risk < rhs.risk; })
        ->risk;
}

std::int64_t DuplicateFolderReviewGroupPreview::realCopyCount(
    const std::vector<DuplicateFolderReviewGroupMemberPreview>& members) {
    // The set merges members with the same disk folder. If /a and /b are both recorded as disk
    // folder /a, and /c stands alone, the set holds /a and /c and the result is 2.
    std::set<std::string> folders;
    for (const FolderMember& member : members)
        folders.insert(member.diskFolderPath());
    return static_cast<std::int64_t>(folders.size());
}

std::int64_t DuplicateFolderReviewGroupPreview::selectedLogicalBytes(
    const std::set<std::string>& selectedPaths) const {
    // Maps each disk folder to whether all its names seen so far are selected, and to its size.
    // The size comes from the first member found for that folder; later names change only the
    // flag.
    std::map<std::string, std::pair<bool, std::int64_t>> wholeAndSizeByFolder;
    for (const FolderMember& member : members) {
        auto [entry, added] = wholeAndSizeByFolder.try_emplace(
            member.diskFolderPath(), true, std::max<std::int64_t>(member.logicalSizeInBytes, 0));
        // One unselected name turns the flag off for good. With /a and /b being one folder of 100
        // bytes and /c a separate one of 40, selecting /b and /c gives 40, while selecting all
        // three gives 140. The selected paths must be spelled as the member paths are; others
        // match nothing.
        entry->second.first = entry->second.first && selectedPaths.contains(member.path);
    }
    std::int64_t bytes = 0;
    for (const auto& [folder, wholeAndSize] : wholeAndSizeByFolder)
        if (wholeAndSize.first)
            bytes += wholeAndSize.second;
    return bytes;
}

std::unordered_map<std::string, DuplicateFolderReviewGroupMemberPreview>
DuplicateFolderReviewGroupPreview::membersByPath() const {
    // The table holds copies of the rows, so it stays valid after the preview changes or goes
    // away, at the cost of copying every member on each call.
    std::unordered_map<std::string, FolderMember> table;
    for (const FolderMember& member : members)
        table.try_emplace(member.path, member);
    return table;
}

std::optional<std::string> DuplicateFolderReviewGroupPreview::defaultKeeperPath() const {
    if (members.empty())
        return std::nullopt;
    // The path matters only between members of equal risk. Eligibility is not looked at, so a
    // blocked member can be the answer when no member has a lower risk.
    const auto keeper = std::min_element(members.begin(), members.end(),
                                         [](const FolderMember& lhs, const FolderMember& rhs) {
                                             if (lhs.risk != rhs.risk)
                                                 return lhs.risk < rhs.risk;
                                             return compareDuplicatePaths(lhs.path, rhs.path) < 0;
                                         });
    return keeper->path;
}

std::vector<DuplicateFolderReviewRiskSummary> DuplicateFolderReviewGroupPreview::makeRiskSummary(
    const std::vector<DuplicateFolderReviewGroupMemberPreview>& members) {
    std::vector<DuplicateFolderReviewRiskSummary> summary;
    // Walking the risks in the outer loop gives the summary its order whatever order the members
    // have. Two safeish members and one highRisk member give two entries, with counts 2 and 1.
    for (const DuplicateFolderRisk risk : allCases<DuplicateFolderRisk>()) {
        const auto count =
            std::count_if(members.begin(), members.end(),
                          [risk](const FolderMember& member) { return member.risk == risk; });
        if (count > 0)
            summary.push_back({risk, static_cast<std::int64_t>(count)});
    }
    return summary;
}

std::string DuplicateFolderReviewGroupPreview::makeRecommendationText(
    const std::vector<DuplicateFolderReviewGroupMemberPreview>& members,
    DuplicateFolderOverlapKind overlapKind, LocalizationLookup& lookup) {
    const auto anyRisk = [&members](auto predicate) {
        return std::any_of(
            members.begin(), members.end(),
            [&predicate](const FolderMember& member) { return predicate(member.risk); });
    };
    // Partial overlap is tested before any member's risk, so it decides the text even when
    // high-risk members are present.
    if (overlapKind == DuplicateFolderOverlapKind::partialOverlap)
        return lookup.localizedString("duplicate_folder_review.recommendation.partial_overlap",
                                      "Partial overlap detected. Review folder ancestry carefully; "
                                      "presets will not select these folders.");
    if (anyRisk([](DuplicateFolderRisk risk) { return risk == DuplicateFolderRisk::highRisk; }))
        return lookup.localizedString("duplicate_folder_review.recommendation.high_risk",
                                      "Folder removal has higher blast radius. High-risk locations "
                                      "require manual selection and fresh preview.");
    // Blocked members are caught here, not by the high-risk test: one blocked and one safeish
    // member give the review text. An empty list matches neither test and falls through to the
    // last text.
    if (anyRisk([](DuplicateFolderRisk risk) { return risk != DuplicateFolderRisk::safeish; }))
        return lookup.localizedString("duplicate_folder_review.recommendation.review",
                                      "Review exact folder duplicates manually. Proof covers tree "
                                      "paths, file sizes and full SHA-256 hashes.");
    return lookup.localizedString("duplicate_folder_review.recommendation.safeish",
                                  "Safe-ish only means ordinary temp/export-like folders; verify "
                                  "the keeper before moving anything.");
}

} // namespace kelvane

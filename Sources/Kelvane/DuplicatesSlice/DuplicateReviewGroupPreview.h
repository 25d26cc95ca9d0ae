#pragma once

#include "DuplicateEngine/DuplicateContentHash.h"
#include "DuplicateEngine/DuplicateGroup.h"
#include "DuplicateEngine/DuplicateSavingsEstimate.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupMemberPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewPathClassifier.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewVocabulary.h"
#include "Support/LevelledLogger.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// One confirmed exact-file duplicate group as the review lists it. Previews are immutable values
/// handed around by copy; every later step (selection, presets, queue, removal) works on them.
struct DuplicateReviewGroupPreview {
    using Member = DuplicateReviewGroupMemberPreview;
    using MembersByPath = std::unordered_map<std::string, Member>;

    std::string id;
    /// The first member's name; "Duplicate group" for a group without members.
    std::string displayName;
    /// The size of one copy, never negative.
    std::int64_t fileSizeBytes = 0;
    /// Always present in built previews.
    std::optional<DuplicateContentHash> fullHashProof;
    std::int64_t logicalReclaimableBytes = 0;
    std::int64_t potentialLogicalSavingsBytes = 0;
    DuplicateSavingsEstimate savingsEstimate;
    std::int64_t memberCount = 0;
    std::string proofLabel;
    std::vector<DuplicateReviewRiskSummary> riskSummary;
    std::string recommendationText;
    /// Members that are not blocked (members that need a review count).
    std::int64_t selectableMemberCount = 0;
    std::int64_t blockedMemberCount = 0;
    std::int64_t uncertainSavingsMemberCount = 0;
    /// Ascending by the engine record's path, bytewise.
    std::vector<Member> members;

    /// The preview of an engine group: members sorted by their record path, each classified
    /// by `DuplicateReviewPathClassifier`, and the group figures computed over them.
    static DuplicateReviewGroupPreview
    make(const DuplicateGroup& group, LocalizationLookup& lookup,
         const DuplicateReviewPathClassifier::ExternalVolumeNaming& volumes =
             DuplicateReviewPathClassifier::currentExternalVolumeNaming());

    /// Names the group after its first member and works out the savings estimate, the risk
    /// summary and the member counts from `members`; a group without members keeps its name.
    void recountMembers();

    /// The estimate over one candidate per member; a member counts as reclaimable only when the
    /// engine said so and its risk is `review` or `caution`. Never logs.
    static DuplicateSavingsEstimate estimateSavings(const std::vector<Member>& members);
    /// The distinct source hints, in the localized standard order.
    /// The members' distinct source hints in the interface language of `lookup`, in the
    /// localized standard order.
    std::vector<std::string> locationsSummary(LocalizationLookup& lookup) const;
    /// One entry per risk that some member has, in severity order.
    static std::vector<DuplicateReviewRiskSummary>
    summarizeRisks(const std::vector<Member>& members);

    MembersByPath membersByPath() const;

    /// The path of the newest (or oldest) copy; when any member is dated, undated ones do not
    /// compete. None for a group without members.
    std::optional<std::string> modifiedDateKeeperPath(bool newest) const;

    /// The paths among `paths` that name a member which is not blocked and is not `keeper`.
    /// Paths are compared exactly, without standardising.
    static std::set<std::string> removablePaths(const std::set<std::string>& paths,
                                                const MembersByPath& membersByPath,
                                                const std::optional<std::string>& keeper);

    /// Members treated as cloud copies (`DuplicateReviewMemberFlags::hasCloudContext`).
    std::int64_t cloudMemberCount() const;

    /// The metadata of the "group mapped" log line: exact counts, the estimate's review buckets,
    /// the proof and one "risk.<raw value>" key per breakdown entry.
    LogMetadata logMetadata() const;

    friend bool operator==(const DuplicateReviewGroupPreview&,
                           const DuplicateReviewGroupPreview&) = default;
};

/// A path that is absolute and has no "/./", "/../" or "//" is returned as it is; any other
/// (relative, empty, or with such a segment) is standardised as a file URL path. Paths from
/// elsewhere go through it before they are matched with member paths.
std::string standardizedReviewPath(std::string_view path);

} // namespace kelvane

#pragma once

#include "DuplicateEngine/DuplicateFolderRecords.h"
#include "Support/Date.h"
#include "Support/RawEnum.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// The path a folder is known by in review: standardised, symbolic links not resolved, no
/// trailing "/"; empty for the empty path, which names no member.
std::string standardizedFolderPath(std::string_view path);

/// The localized title folder review shows for a risk.
std::string reviewTitle(DuplicateFolderRisk risk, LocalizationLookup& lookup);

/// Whether and how a member folder may be selected for removal. Selection actions and the apply
/// plan refuse only `blocked`; `reviewRequired` folders may be picked by hand but never by the
/// safe-ish preset.
struct DuplicateFolderReviewMemberSelectionEligibility {
    enum class Kind : std::uint8_t { selectable, reviewRequired, blocked };

    Kind kind = Kind::reviewRequired;
    /// A stable snake-case id ("safeish_folder", "stale_or_symlink", …).
    std::string reasonID;
    std::string explanation;

    friend bool operator==(const DuplicateFolderReviewMemberSelectionEligibility&,
                           const DuplicateFolderReviewMemberSelectionEligibility&) = default;
};

template <>
struct RawEnumTraits<DuplicateFolderReviewMemberSelectionEligibility::Kind> {
    using E = DuplicateFolderReviewMemberSelectionEligibility::Kind;
    static constexpr std::array<std::pair<E, std::string_view>, 3> cases = {{
        {E::selectable, "selectable"},
        {E::reviewRequired, "reviewRequired"},
        {E::blocked, "blocked"},
    }};
};

/// The markers found on a member folder's path (and, for project folders, in the folder), and
/// whether another member is this very folder under another name.
struct DuplicateFolderReviewMemberFlags {
    bool isLibraryPath = false;
    bool isPackagePath = false;
    bool isCloudLocation = false;
    bool isExternalVolume = false;
    bool isProjectFolder = false;
    bool isTempOrExport = false;
    bool hasHardLinks = false;

    friend bool operator==(const DuplicateFolderReviewMemberFlags&,
                           const DuplicateFolderReviewMemberFlags&) = default;
};

/// One member folder of a group row; identified by `path`, which is unique within its group.
struct DuplicateFolderReviewGroupMemberPreview {
    /// The folder's name as the engine recorded it; may be empty.
    std::string name;
    /// The name, or the engine's path when the name is empty.
    std::string displayName;
    /// Standardised as a folder path: the key of selections, keepers and the apply plan.
    std::string path;
    std::string fullPath;
    std::int64_t logicalSizeInBytes = 0;
    std::int64_t fileCount = 0;
    std::int64_t directoryCount = 0;
    std::optional<Date> modifiedAt;
    DuplicateFolderRisk risk = DuplicateFolderRisk::review;
    std::string riskReason;
    DuplicateFolderReviewMemberSelectionEligibility selectionEligibility;
    DuplicateFolderReviewMemberFlags flags;
    std::string recommendationText;
    bool isReclaimableDuplicate = false;
    /// Standardised; set when other members are this folder's own files under other names: the
    /// smallest path of the members that are this one folder on disk.
    std::optional<std::string> hardLinkedFolderPath = std::nullopt;

    const std::string& id() const { return path; }
    /// The folder on disk this member is: members that share it are hard links of each other.
    const std::string& diskFolderPath() const {
        return hardLinkedFolderPath ? *hardLinkedFolderPath : path;
    }

    friend bool operator==(const DuplicateFolderReviewGroupMemberPreview&,
                           const DuplicateFolderReviewGroupMemberPreview&) = default;
};

/// How many members of a group carry one risk; never built with a count below 1.
struct DuplicateFolderReviewRiskSummary {
    DuplicateFolderRisk risk = DuplicateFolderRisk::review;
    std::int64_t count = 0;

    std::string_view id() const { return rawValue(risk); }

    friend bool operator==(const DuplicateFolderReviewRiskSummary&,
                           const DuplicateFolderReviewRiskSummary&) = default;
};

/// One confirmed duplicate folder group as folder review shows it; identified by `id`.
struct DuplicateFolderReviewGroupPreview {
    std::string id;
    std::string displayName;
    DuplicateFolderProof proof;
    std::int64_t logicalReclaimableBytes = 0;
    std::int64_t memberCount = 0;
    std::string proofLabel;
    DuplicateFolderOverlapKind overlapKind = DuplicateFolderOverlapKind::none;
    std::vector<DuplicateFolderSuppressedDetail> suppressedDetails;
    /// Members per risk, in risk order, zero counts left out.
    std::vector<DuplicateFolderReviewRiskSummary> riskSummary;
    std::string recommendationText;
    /// Members that are not blocked (review-required ones count).
    std::int64_t selectableMemberCount = 0;
    std::int64_t blockedMemberCount = 0;
    /// In path order.
    std::vector<DuplicateFolderReviewGroupMemberPreview> members;

    /// The row of an engine group: members in plain path order, each classified on the file
    /// system (`DuplicateFolderReviewRiskClassifier`), so this blocks on a few system calls per
    /// member.
    static DuplicateFolderReviewGroupPreview make(const DuplicateFolderGroup& group,
                                                  LocalizationLookup& lookup);

    /// Counts per risk in risk order, zero counts left out.
    static std::vector<DuplicateFolderReviewRiskSummary>
    makeRiskSummary(const std::vector<DuplicateFolderReviewGroupMemberPreview>& members);

    /// The one advice sentence of a group: partial overlap, then high risk, then anything not
    /// safe-ish, else the safe-ish caution.
    static std::string
    makeRecommendationText(const std::vector<DuplicateFolderReviewGroupMemberPreview>& members,
                           DuplicateFolderOverlapKind overlapKind, LocalizationLookup& lookup);

    /// How many folders on disk `members` are: hard-linked members count once.
    static std::int64_t
    realCopyCount(const std::vector<DuplicateFolderReviewGroupMemberPreview>& members);

    /// What removing the members at `selectedPaths` frees: the size of each folder on disk all of
    /// whose members are selected, once; a folder another name of which stays frees nothing.
    /// Negative sizes count as 0.
    std::int64_t selectedLogicalBytes(const std::set<std::string>& selectedPaths) const;

    /// The highest risk of `riskSummary`; review when it is empty.
    DuplicateFolderRisk overallRisk() const;

    /// Member rows by path. Should two rows ever share a path, the first one is kept.
    std::unordered_map<std::string, DuplicateFolderReviewGroupMemberPreview> membersByPath() const;

    /// The member kept when a selection would otherwise remove every copy and no keeper was
    /// chosen: the lowest risk, then the smallest path in plain order. None without members.
    std::optional<std::string> defaultKeeperPath() const;

    friend bool operator==(const DuplicateFolderReviewGroupPreview&,
                           const DuplicateFolderReviewGroupPreview&) = default;
};

} // namespace kelvane

#pragma once

#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewGroupPreview.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// What one selection action did, with the reason id and explanation shown to the user.
struct DuplicateFolderReviewSelectionActionResult {
    std::string groupID;
    /// The removal set or the explicit keeper changed.
    bool changed = false;
    std::string reasonID;
    std::string explanation;
    std::int64_t selectedCount = 0;
    /// Members not in the removal set.
    std::int64_t keeperCount = 0;

    friend bool operator==(const DuplicateFolderReviewSelectionActionResult&,
                           const DuplicateFolderReviewSelectionActionResult&) = default;
};

/// The user's choice in one folder group. Every change passes through `sanitized`, so after any
/// action only current, not blocked members other than the keeper are marked for removal, and
/// at least one member is always kept. Refused actions change nothing.
struct DuplicateFolderReviewGroupSelection {
    std::string groupID;
    /// Member paths marked for removal, standardised as member paths are.
    std::set<std::string> selectedRemovalPaths;
    std::optional<std::string> explicitKeeperPath;
    std::optional<std::string> lastSelectionExplanation;
    std::optional<std::string> lastReasonID;

    /// Replaces the removal set by the candidates that are members of `group`, not blocked and
    /// not the keeper, leaving out the keeper (or the default keeper) when they would cover the
    /// whole group. The keeper is kept only when it names a member exactly as given. The reason
    /// and explanation are stored even when nothing changed.
    DuplicateFolderReviewSelectionActionResult
    sanitized(const std::set<std::string>& candidatePaths,
              const std::optional<std::string>& keeperPath,
              const DuplicateFolderReviewGroupPreview& group, std::string reasonID,
              std::string explanation);

    /// Marks or unmarks one folder; refused for a folder that is not a member, is blocked or is
    /// the explicit keeper.
    DuplicateFolderReviewSelectionActionResult
    toggleRemoval(std::string_view path, const DuplicateFolderReviewGroupPreview& group,
                  LocalizationLookup& lookup);

    /// Makes a member the explicit keeper (a blocked one too) and unmarks it.
    DuplicateFolderReviewSelectionActionResult
    markKeeper(std::string_view path, const DuplicateFolderReviewGroupPreview& group,
               LocalizationLookup& lookup);

    /// The safe-ish preset: exactly the selectable members (never review-required or blocked
    /// ones) replace the removal set.
    DuplicateFolderReviewSelectionActionResult
    selectSafeishFolders(const DuplicateFolderReviewGroupPreview& group,
                         LocalizationLookup& lookup);

    /// Member paths not marked for removal, in plain order.
    std::vector<std::string> keeperPaths(const DuplicateFolderReviewGroupPreview& group) const;

    /// The explicit keeper while it is a kept member, else the first kept path; none when every
    /// member is marked.
    std::optional<std::string>
    effectiveKeeperPath(const DuplicateFolderReviewGroupPreview& group) const;

    friend bool operator==(const DuplicateFolderReviewGroupSelection&,
                           const DuplicateFolderReviewGroupSelection&) = default;
};

using DuplicateFolderReviewMembersByPath =
    std::unordered_map<std::string, DuplicateFolderReviewGroupMemberPreview>;

/// Whether `path` (as passed) may stay in a removal set: a member that is not blocked and is not
/// the explicit keeper.
bool isSelectableForRemoval(std::string_view path,
                            const DuplicateFolderReviewMembersByPath& members,
                            const std::optional<std::string>& explicitKeeperPath);

/// `path` when it names a member exactly as passed; otherwise none.
std::optional<std::string> validatedKeeperPath(const std::optional<std::string>& path,
                                               const DuplicateFolderReviewMembersByPath& members);

/// The texts of the two commits the review view model makes itself.
std::string folderSelectionClearedExplanation(LocalizationLookup& lookup);
std::string folderSelectionReconciledExplanation(LocalizationLookup& lookup);

/// The explanation, in the interface language of `lookup`, of the selection change with
/// `reasonID` that a folder group's selection or those two commits make; none for another reason
/// (a blocked folder's eligibility, whose explanation comes with the folder).
std::optional<std::string> duplicateFolderReviewSelectionExplanation(std::string_view reasonID,
                                                                     LocalizationLookup& lookup);

} // namespace kelvane

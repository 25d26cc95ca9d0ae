#pragma once

#include "ActionsEngine/CleanupResult.h"
#include "DuplicateEngine/DuplicateFolderApplyRevalidation.h"
#include "DuplicateEngine/DuplicateFolderRecords.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewProgressSnapshot.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewSelectionTotals.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewApplyWarning.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// One folder the plan would move to the Trash; identified by its path.
struct DuplicateFolderReviewApplyItem {
    std::string groupID;
    std::string displayName;
    /// Standardised as a folder path.
    std::string path;
    std::int64_t logicalSizeInBytes = 0;
    DuplicateFolderRisk risk = DuplicateFolderRisk::review;
    /// The group's proof, which the re-check just before removal compares a fresh fingerprint
    /// with.
    DuplicateFolderProof expectedProof;

    const std::string& id() const { return path; }

    friend bool operator==(const DuplicateFolderReviewApplyItem&,
                           const DuplicateFolderReviewApplyItem&) = default;
};

/// Exactly which duplicate folders folder review would move to the Trash for the current
/// selection, and why any selected folder will not be. Removing a folder removes a whole tree,
/// so besides missing members, repeated paths and groups left without a copy, a selection is
/// blocked when one selected folder lies inside another, or when it holds a visible duplicate
/// folder that is not itself selected. Building never fails.
struct DuplicateFolderReviewApplyPlan {
    /// 64 lower-case hexadecimal digits; changes with the run, its update time and the selection.
    std::string selectionSignature;
    std::vector<DuplicateFolderReviewApplyItem> selectedItems;
    std::vector<DuplicateReviewApplyBlockedItem> blockedItems;
    /// In kind order, only kinds counted at least once.
    std::vector<DuplicateReviewApplyWarning> warnings;
    /// As the selection's figure: each folder on disk once, when all its names move.
    std::int64_t selectedLogicalBytes = 0;
    std::int64_t selectedGroupCount = 0;

    /// Built only from the snapshot of a completed scan.
    static DuplicateFolderReviewApplyPlan
    build(const DuplicateFolderReviewProgressSnapshot& snapshot,
          const DuplicateFolderReviewSelections& selections, LocalizationLookup& lookup);

    std::vector<std::string> selectedPaths() const;
    /// An error warning forbids the move.
    bool hasErrorWarnings() const;

    /// The plan's warnings with the dry run's item errors added, and the issues the re-check of
    /// the selected folders found besides counted as `warningsAfterRevalidationIssues` counts
    /// them.
    std::vector<DuplicateReviewApplyWarning> warningsAfterDryRun(
        const CleanupResult& dryRun,
        const std::vector<DuplicateFolderApplyRevalidationIssue>& selectedFolderIssues,
        LocalizationLookup& lookup) const;
    /// The plan's warnings with one count per issue the re-check before removal found.
    std::vector<DuplicateReviewApplyWarning> warningsAfterRevalidationIssues(
        const std::vector<DuplicateFolderApplyRevalidationIssue>& issues,
        LocalizationLookup& lookup) const;

    friend bool operator==(const DuplicateFolderReviewApplyPlan&,
                           const DuplicateFolderReviewApplyPlan&) = default;
};

/// The folder plan's text of a warning kind, the count written in the interface locale.
std::string localizedFolderWarningMessage(DuplicateReviewApplyWarningKind kind, std::int64_t count,
                                          LocalizationLookup& lookup);
/// The same once a clean Preview Removal covers the selection, when Move to Trash comes next.
std::string localizedFolderWarningMessageAfterCleanPreview(DuplicateReviewApplyWarningKind kind,
                                                           std::int64_t count,
                                                           LocalizationLookup& lookup);

/// The selection signature of folder review (see `duplicateReviewSignature`).
std::string duplicateFolderReviewSignature(const std::vector<std::string>& parts);

/// Every pair of the paths of which one lies strictly inside the other; both enter the set.
std::set<std::string> ancestorConflictPaths(const std::vector<std::string>& paths);

/// Some visible member path that is not selected lies strictly inside `path`.
bool containsUnselectedVisibleMember(std::string_view path,
                                     const std::vector<std::string>& visibleMemberPaths,
                                     const std::set<std::string>& selectedPaths);

} // namespace kelvane

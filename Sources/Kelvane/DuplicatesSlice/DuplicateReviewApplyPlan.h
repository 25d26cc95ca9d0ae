#pragma once

#include "DuplicateEngine/DuplicateApplyRevalidation.h"
#include "DuplicateEngine/DuplicateContentHash.h"
#include "DuplicateEngine/DuplicateFileRecord.h"
#include "DuplicateEngine/DuplicateSavingsEstimate.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewApplyWarning.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupSelection.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewVocabulary.h"
#include "Support/Date.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;
struct CleanupResult;
struct DuplicateReviewProgressSnapshot;

/// One file the plan would move to the Trash, with what the re-check before the move compares.
struct DuplicateReviewApplyItem {
    std::string groupID;
    std::string displayName;
    /// Standardised; identifies the item.
    std::string path;
    std::int64_t sizeInBytes = 0;
    std::optional<Date> modifiedAt;
    std::optional<DuplicateFileIdentity> expectedIdentity;
    DuplicateReviewRisk risk = DuplicateReviewRisk::review;
    /// The group's full-content proof, the same for every item of one group.
    DuplicateContentHash expectedFullHash;
    DuplicateSavingsCandidate savingsCandidate;

    friend bool operator==(const DuplicateReviewApplyItem&,
                           const DuplicateReviewApplyItem&) = default;
};

/// Exactly what exact-file review would move to the Trash for the current selections, and why
/// anything selected will not be moved. Building never fails: every problem becomes a blocked
/// row and a warning count.
struct DuplicateReviewApplyPlan {
    /// Ties a dry run to the snapshot and selection it was made for.
    std::string selectionSignature;
    std::vector<DuplicateReviewApplyItem> selectedItems;
    std::vector<DuplicateReviewApplyBlockedItem> blockedItems;
    /// In kind order, one per kind counted at least once.
    std::vector<DuplicateReviewApplyWarning> warnings;
    /// The estimate's potential logical savings, not a plain sum of sizes.
    std::int64_t selectedLogicalBytes = 0;
    DuplicateSavingsEstimate savingsEstimate;
    std::int64_t selectedGroupCount = 0;

    using Selections = std::map<std::string, DuplicateReviewGroupSelection>;

    static DuplicateReviewApplyPlan build(const DuplicateReviewProgressSnapshot& snapshot,
                                          const Selections& selectionsByGroupID,
                                          LocalizationLookup& lookup);

    std::vector<std::string> selectedPaths() const;
    /// The selected items as the re-check of their files takes them: what the scan proved of each.
    std::vector<DuplicateApplyRevalidationCandidate> revalidationCandidates() const;
    bool hasErrorWarnings() const { return kelvane::hasErrorWarnings(warnings); }

    /// The savings of the items among `paths` (those the Trash move reported as moved);
    /// the zero estimate for none.
    DuplicateSavingsEstimate savingsEstimateForPaths(const std::set<std::string>& paths) const;

    /// The plan's warnings with the dry run's item errors counted as `dryRunError` and the
    /// issues the re-check of the selected files found besides counted as
    /// `warningsAfterRevalidationIssues` counts them.
    std::vector<DuplicateReviewApplyWarning>
    warningsAfterDryRun(const CleanupResult& dryRun,
                        const std::vector<DuplicateApplyRevalidationIssue>& selectedCopyIssues,
                        LocalizationLookup& lookup) const;
    /// The plan's warnings with the re-check's issues counted: missing, hash mismatch, and every
    /// other reason as stale.
    std::vector<DuplicateReviewApplyWarning>
    warningsAfterRevalidationIssues(const std::vector<DuplicateApplyRevalidationIssue>& issues,
                                    LocalizationLookup& lookup) const;

    friend bool operator==(const DuplicateReviewApplyPlan&,
                           const DuplicateReviewApplyPlan&) = default;
};

} // namespace kelvane

#pragma once

#include "DuplicateEngine/DuplicateSavingsEstimate.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupRiskLabel.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewSelectionPreset.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewVocabulary.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// The outcome of one selection action on a file group; refusals have `changed` false and leave
/// the selection exactly as it was.
struct DuplicateReviewSelectionActionResult {
    std::string groupID;
    bool changed = false;
    std::string reasonID;
    std::string explanation;
    std::int64_t selectedCount = 0;
    std::int64_t keeperCount = 0;
    std::int64_t preservedKeeperCount = 0;

    friend bool operator==(const DuplicateReviewSelectionActionResult&,
                           const DuplicateReviewSelectionActionResult&) = default;
};

/// The user's removal selection inside one exact-file duplicate group. Every change ends in
/// `commit`, which keeps at least one copy of the group unselected and never selects a blocked
/// copy; nothing here throws.
struct DuplicateReviewGroupSelection {
    using Group = DuplicateReviewGroupPreview;
    using Member = DuplicateReviewGroupMemberPreview;

    std::string groupID;
    std::set<std::string> selectedRemovalPaths;
    std::optional<std::string> explicitKeeperPath;
    std::optional<std::string> lastSelectionExplanation;
    std::optional<std::string> lastReasonID;

    /// The selection of a group that has none stored: no paths, no keeper.
    static DuplicateReviewGroupSelection empty(std::string groupID) {
        return {std::move(groupID), {}, std::nullopt, std::nullopt, std::nullopt};
    }

    /// The common last step of every change: keeps the requested paths (standardised) that name
    /// a member which is not blocked and is not the keeper, takes the keeper (or the group's
    /// deterministic keeper) out when every member would be selected, and stores paths, keeper
    /// (`keeperPath` when it names a member exactly, else none), explanation and reason.
    DuplicateReviewSelectionActionResult commit(const std::set<std::string>& removalPaths,
                                                const std::optional<std::string>& keeperPath,
                                                const Group& group, std::string reasonID,
                                                std::string explanation);

    /// Selects or unselects one copy; refuses a path outside the group, a blocked copy and the
    /// explicit keeper.
    DuplicateReviewSelectionActionResult toggleRemoval(std::string_view path, const Group& group,
                                                       LocalizationLookup& lookup);
    /// Makes a present copy the keeper (a blocked copy too) and unselects it.
    DuplicateReviewSelectionActionResult markKeeper(std::string_view path, const Group& group,
                                                    LocalizationLookup& lookup);
    /// Brings the selection in line with a newer preview of its group: vanished and blocked
    /// copies and the keeper's path are dropped, and a vanished keeper is cleared.
    DuplicateReviewSelectionActionResult reconcile(const Group& group, LocalizationLookup& lookup);
    DuplicateReviewSelectionActionResult apply(DuplicateReviewSelectionPreset preset,
                                               const Group& group, LocalizationLookup& lookup);

    /// Keeps `keeperPath` (the deterministic keeper when none) and selects every other
    /// selectable copy.
    DuplicateReviewSelectionActionResult keepCopy(const std::optional<std::string>& keeperPath,
                                                  const Group& group, std::string reasonID,
                                                  std::string explanation);
    /// Keeps every copy in `category` (the first of them as keeper) and selects the selectable
    /// rest; without such a copy it keeps the current keeper under a ".fallback" reason.
    DuplicateReviewSelectionActionResult keepCopies(DuplicateReviewLocationCategory category,
                                                    const Group& group, std::string reasonID,
                                                    std::string explanation,
                                                    LocalizationLookup& lookup);
    /// Selects the selectable copies in `category`, keeping the explicit keeper.
    DuplicateReviewSelectionActionResult selectCopies(DuplicateReviewLocationCategory category,
                                                      const Group& group, std::string reasonID,
                                                      std::string explanation);
    /// Keeps the first local copy in review order and selects the other selectable local
    /// copies; cloud copies are left for manual review.
    DuplicateReviewSelectionActionResult keepLocalReviewCloudCopies(const Group& group,
                                                                    LocalizationLookup& lookup);

    /// Members whose path is not selected.
    std::int64_t keeperCount(const Group& group) const;
    /// The explicit keeper while it is an unselected member, else the first unselected member
    /// path in the localized standard order; none when every member is selected.
    std::optional<std::string> currentKeeperPath(const Group& group) const;
    /// One candidate per selected member, in member order; reclaimable only while some member
    /// stays unselected and the member's risk is review or caution.
    std::vector<DuplicateSavingsCandidate> savingsCandidates(const Group& group) const;

    friend bool operator==(const DuplicateReviewGroupSelection&,
                           const DuplicateReviewGroupSelection&) = default;

private:
    DuplicateReviewSelectionActionResult unchanged(const Group& group, std::string reasonID,
                                                   std::string explanation) const;
};

/// The explanation, in the interface language of `lookup`, of the selection change with
/// `reasonID` that a file group's selection makes itself, of a preset that left the group alone
/// (`presetSkippedReasonID`) or of a copy's eligibility that refused the change; none for
/// another reason.
std::optional<std::string> duplicateReviewSelectionExplanation(std::string_view reasonID,
                                                               LocalizationLookup& lookup);

/// The reason id of a preset preview that leaves a group of `label` as it is, and its
/// explanation.
std::string presetSkippedReasonID(DuplicateReviewGroupRiskLabel label);
std::string presetSkippedExplanation(DuplicateReviewGroupRiskLabel label,
                                     LocalizationLookup& lookup);

/// The path of the first member in review order (`precedesInReviewOrder`): the copy kept when
/// nothing better is known. None for a group without members.
std::optional<std::string> deterministicKeeperPath(const DuplicateReviewGroupPreview& group);

} // namespace kelvane

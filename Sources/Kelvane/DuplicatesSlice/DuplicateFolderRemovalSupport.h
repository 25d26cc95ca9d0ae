#pragma once

#include "Analytics/AnalyticsService.h"
#include "DuplicateEngine/DuplicateFolderApplyRevalidator.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewApplyPlan.h"
#include "Kelvane/DuplicatesSlice/DuplicateRemovalSupport.h"
#include "Support/LevelledLogger.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

// What folder Preview Removal and folder Move to Trash share besides the helpers of both modes.

namespace kelvane {

// The refusals of both folder actions. Each key has one English text, whichever of the two
// actions shows it, since the lookup keeps the first text it resolves for a key.
namespace duplicateFolderApplyStatusTexts {
inline constexpr DuplicateApplyStatusText scanFirst{
    "duplicate_folder_review.apply.status.scan_first",
    "Run Exact Folders before previewing removal."};
inline constexpr DuplicateApplyStatusText noSelection{
    "duplicate_folder_review.apply.status.no_selection",
    "Select at least one duplicate folder before Preview Removal."};
inline constexpr DuplicateApplyStatusText blockedSelection{
    "duplicate_folder_review.apply.status.blocked_selection",
    "Preview Removal is blocked. Keep at least one folder copy and resolve conflicts."};
inline constexpr DuplicateApplyStatusText previewRequired{
    "duplicate_folder_review.apply.status.preview_required",
    "Run Preview Removal for the current folder selection before Move to Trash."};
} // namespace duplicateFolderApplyStatusTexts

/// Every review line of the folder flows says which mode wrote it.
inline LogMetadata exactFolderLogMetadata(LogMetadata metadata = {}) {
    metadata.insert_or_assign("mode", "exact_folder");
    return metadata;
}

inline std::string duplicateFolderCountBucket(std::size_t count) {
    return AnalyticsService::countBucket(static_cast<std::int64_t>(count));
}

/// The log metadata of a folder plan's counts, in the exact-folder mode.
inline LogMetadata duplicateFolderPlanCounts(const DuplicateFolderReviewApplyPlan& plan) {
    return exactFolderLogMetadata(
        {{"selectedCountBucket", duplicateFolderCountBucket(plan.selectedItems.size())},
         {"groupCountBucket", AnalyticsService::countBucket(plan.selectedGroupCount)}});
}

/// A folder that could not be read or hashed may still be a copy; every other issue means it is
/// gone or no longer what the scan proved.
bool isFolderGoneOrChanged(DuplicateFolderApplyRevalidationIssueReason reason);

/// What one group of a folder removal keeps: its members no selected item takes, in path order.
struct DuplicateFolderKeptGroup {
    std::string groupID;
    std::string groupName;
    DuplicateFolderProof proof;
    std::vector<std::string> keptPaths;
};

/// The kept groups of every group `plan` takes folders from, from the review's `groups`.
std::vector<DuplicateFolderKeptGroup>
duplicateFolderKeptGroups(const std::vector<DuplicateFolderReviewGroupPreview>& groups,
                          const DuplicateFolderReviewApplyPlan& plan);

/// Why a group left a removal: not one folder it keeps could be shown to hold its content still.
enum class DuplicateFolderKeeperLoss { changed, gone, unreadable };

struct DuplicateFolderGroupLeaving {
    std::string groupID;
    std::string groupName;
    /// The first kept folder, whose loss names the reason.
    std::string keptPath;
    DuplicateFolderKeeperLoss loss = DuplicateFolderKeeperLoss::changed;

    friend bool operator==(const DuplicateFolderGroupLeaving&,
                           const DuplicateFolderGroupLeaving&) = default;
};

struct DuplicateFolderKeptCheck {
    /// In the order of the kept groups.
    std::vector<DuplicateFolderGroupLeaving> leavingGroups;
    /// Kept folders gone or no longer the group's content, which leave their groups; those that
    /// only could not be read stay out, since they may still be copies.
    std::set<std::string> changedOrGonePaths;

    bool leaves(const std::string& groupID) const;
};

/// Checks the folders each group keeps, in path order, until one still has the group's proof; a
/// group none of whose kept folders has it leaves. Reads the disk: call from a task.
DuplicateFolderKeptCheck
checkDuplicateFolderKeepers(const std::vector<DuplicateFolderKeptGroup>& groups,
                            const DuplicateFolderApplyRevalidator& revalidator,
                            std::stop_token stop);

/// The selected folders of `plan` whose groups `kept` leaves in, as the re-check of their trees
/// takes them.
std::vector<DuplicateFolderApplyRevalidationCandidate>
duplicateFolderRevalidationCandidates(const DuplicateFolderReviewApplyPlan& plan,
                                      const DuplicateFolderKeptCheck& kept);

/// The line that says which group left and why, its folder named as the review names members.
std::string duplicateFolderGroupLeftLine(const DuplicateFolderGroupLeaving& leaving,
                                         std::string_view scannedRoot, std::string_view home,
                                         LocalizationLookup& lookup);

} // namespace kelvane

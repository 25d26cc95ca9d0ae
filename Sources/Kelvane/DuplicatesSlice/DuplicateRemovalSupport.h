#pragma once

#include "ActionsEngine/ActionsEngineType.h"
#include "ActionsEngine/CleanupResult.h"
#include "DuplicateEngine/DuplicateApplyRevalidation.h"
#include "DuplicateEngine/DuplicateContentHash.h"
#include "DuplicateEngine/DuplicateSavingsEstimate.h"
#include "Kelvane/Core/WordedTexts.h"
#include "Support/LevelledLogger.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// What the file and the folder duplicate removal flows share: the scoped access of their tasks,
// the figures and texts of their outcomes, the preview validity rule and the last check the
// actions engine runs on each copy before it moves it.

namespace kelvane {

/// A removal flow shows at most this many error lines.
inline constexpr std::size_t maximumDuplicateApplyErrorLines = 8;

/// A status text: its localisation key and English text.
struct DuplicateApplyStatusText {
    std::string_view key;
    std::string_view english;
};

/// True when the folder at `path` went with `movedPaths` (isPathAtOrBelowAny) or holds one of
/// them: a folder around a moved item no longer holds the tree its group proved.
bool isTouchedByMovedPaths(std::string_view path, const std::set<std::string>& movedPaths);

/// True when a group of `snapshot` of either review mode lists a member that `touches`.
template <typename Snapshot, typename Touches>
bool listsMemberThat(const Snapshot& snapshot, Touches touches) {
    return std::ranges::any_of(snapshot.groups, [&](const auto& group) {
        return std::ranges::any_of(group.members,
                                   [&](const auto& member) { return touches(member.path); });
    });
}

/// A copy of the completed snapshot of a review mode's scan state `state` (of case `Completed`),
/// taken before `drop` runs, when it lists a member that `touches`; none, and `drop` not run,
/// otherwise.
template <typename Completed, typename State, typename Touches, typename Drop>
std::optional<decltype(Completed::snapshot)> snapshotBeforeDropping(const State& state,
                                                                    Touches touches, Drop drop) {
    const auto* completed = std::get_if<Completed>(&state.value);
    if (!completed || !listsMemberThat(completed->snapshot, touches))
        return std::nullopt;
    std::optional<decltype(Completed::snapshot)> before = completed->snapshot;
    drop();
    return before;
}

/// `snapshot` of either review mode without the members at `movedPaths`: each group through
/// `removingMovedMembers` (which drops the group when too few copies remain and adds the moved
/// members' bytes), then the group count and reclaimable bytes of the summary.
template <typename Snapshot, typename RemovingMovedMembers>
Snapshot snapshotRemovingMovedMembers(Snapshot snapshot, const std::set<std::string>& movedPaths,
                                      RemovingMovedMembers removingMovedMembers) {
    std::int64_t removedBytes = 0;
    decltype(snapshot.groups) kept;
    for (const auto& group : snapshot.groups)
        if (auto remaining = removingMovedMembers(group, movedPaths, removedBytes))
            kept.push_back(std::move(*remaining));
    snapshot.groups = std::move(kept);
    snapshot.summary.confirmedGroups =
        static_cast<std::int64_t>(snapshot.groups.size()) + snapshot.hiddenGroupCount;
    snapshot.summary.logicalReclaimableBytes =
        std::max<std::int64_t>(snapshot.summary.logicalReclaimableBytes - removedBytes, 0);
    return snapshot;
}

/// A copy a removal keeps, as the scan proved it: a regular file of `sizeInBytes` bytes whose
/// whole content hashes to `fullHash`, the proof of the group `groupID`.
struct DuplicateKeptCopy {
    std::string path;
    std::int64_t sizeInBytes = 0;
    DuplicateContentHash fullHash;
    std::string groupID;
};

/// The bytes a revalidation reads at a time, of the copies that go and of those that stay.
inline constexpr std::int64_t duplicateRevalidationChunkSize = 1'048'576;

/// What the last look at the kept copies found.
struct DuplicateKeptCopiesCheck {
    /// Kept copies gone, no longer a regular file of their size, or with other content.
    std::set<std::string> goneOrChanged;
    /// For each group none of whose kept copies could be shown to hold its content still (they
    /// could not be read), its first kept copy, in the order of the copies.
    std::vector<std::string> unverifiedKeptPaths;

    /// Nothing moves unless this holds: every kept copy is still there and unchanged or could
    /// not be read, and each group has at least one read and found identical.
    bool allowsMove() const { return goneOrChanged.empty() && unverifiedKeptPaths.empty(); }
};
/// Visits the groups `items` take copies from, in the order of `groups`, and each of their members
/// no item takes: the copies that stay. `groups` are the review's rows (an `id` and `members` with
/// a `path`), `items` the plan's selected items (a `groupID` and a `path`); `visitGroup` sees a
/// group before `visitKept` sees its kept members.
template <typename Group, typename Item, typename VisitGroup, typename VisitKept>
void forEachDuplicateKeptMember(const std::vector<Group>& groups, const std::vector<Item>& items,
                                VisitGroup visitGroup, VisitKept visitKept) {
    std::set<std::string> groupIDs;
    std::set<std::string> taken;
    for (const Item& item : items) {
        groupIDs.insert(item.groupID);
        taken.insert(item.path);
    }
    for (const Group& group : groups) {
        if (!groupIDs.contains(group.id))
            continue;
        visitGroup(group);
        for (const auto& member : group.members)
            if (!taken.contains(member.path))
                visitKept(member);
    }
}

/// Hashes each of `copies` in full. A copy whose date or inode changed still counts: only the
/// content does. A copy that cannot be read (no permission) is not counted gone, since it may still
/// be one, but proves nothing for its group either. Call from a task; once `stop` is requested the
/// copies not reached prove nothing.
DuplicateKeptCopiesCheck checkDuplicateKeptCopies(const std::vector<DuplicateKeptCopy>& copies,
                                                  std::stop_token stop = {});

/// The paths of `result` that were not there when the actions engine reached them, each through
/// `standardize`.
inline std::set<std::string> duplicateMissingPaths(const CleanupResult& result,
                                                   std::string (*standardize)(std::string_view)) {
    std::set<std::string> missing;
    for (const CleanupItemError& error : result.itemErrors)
        if (error.reason == CleanupErrorReason::missingPath)
            missing.insert(standardize(error.path));
    return missing;
}

/// A copy the re-check could not read may still be one; every other issue means it is gone or
/// no longer what the scan proved.
inline bool isDuplicateCopyGoneOrChanged(DuplicateApplyRevalidationIssueReason reason) {
    return reason != DuplicateApplyRevalidationIssueReason::hashFailed;
}

/// The issues of either mode's `revalidation` about items the dry run `dryRun` of the same
/// selection found no error for, its paths through `standardize`: an item gone is named once, by
/// the dry run.
template <typename Revalidation>
auto duplicateIssuesBesidesDryRunErrors(const Revalidation& revalidation,
                                        const CleanupResult& dryRun,
                                        std::string (*standardize)(std::string_view)) {
    std::set<std::string> named;
    for (const CleanupItemError& error : dryRun.itemErrors)
        named.insert(standardize(error.path));
    decltype(revalidation.issues) issues;
    for (const auto& issue : revalidation.issues)
        if (!named.contains(standardize(issue.path)))
            issues.push_back(issue);
    return issues;
}

/// How many of the items a dry run found the re-check then found `issues` with (an item may have
/// several), taken from the dry run's `found` items.
template <typename Issue>
std::int64_t duplicateItemsPassingBoth(std::int64_t found, const std::vector<Issue>& issues) {
    std::set<std::string> paths;
    for (const Issue& issue : issues)
        paths.insert(issue.path);
    return std::max<std::int64_t>(found - std::ssize(paths), 0);
}

/// The paths a revalidation found gone or no longer what the scan proved, each through
/// `standardize`; those it only could not read stay out, since they may still be copies.
template <typename Revalidation, typename IsGoneOrChanged>
std::set<std::string> duplicateGoneOrChangedPaths(const Revalidation& revalidation,
                                                  IsGoneOrChanged isGoneOrChanged,
                                                  std::string (*standardize)(std::string_view)) {
    std::set<std::string> gone;
    for (const auto& issue : revalidation.issues)
        if (isGoneOrChanged(issue.reason))
            gone.insert(standardize(issue.path));
    return gone;
}

// The refusals Preview Removal and Move to Trash of exact files share. Each key has one English
// text, whichever of the two actions shows it, since the lookup keeps the first text it resolves
// for a key.
namespace duplicateApplyStatusTexts {
inline constexpr DuplicateApplyStatusText scanFirst{
    "duplicate_review.apply.status.scan_first", "Run Duplicate Review before previewing removal."};
inline constexpr DuplicateApplyStatusText noSelection{
    "duplicate_review.apply.status.no_selection",
    "Select at least one duplicate copy before Preview Removal."};
inline constexpr DuplicateApplyStatusText blockedSelection{
    "duplicate_review.apply.status.blocked_selection",
    "Preview Removal is blocked. Resolve blocked rows and keep at least one copy in each group."};
inline constexpr DuplicateApplyStatusText previewRequired{
    "duplicate_review.apply.status.preview_required",
    "Run Preview Removal for the current selection before Move to Trash."};
inline constexpr DuplicateApplyStatusText keptCopyUnreadable{
    "duplicate_review.apply.status.kept_copy_unreadable",
    "A copy this removal keeps could not be read, so nothing was moved. Make it readable or keep "
    "another copy, then run Preview Removal again."};
inline constexpr DuplicateApplyStatusText keptCopyChanged{
    "duplicate_review.apply.status.kept_copy_changed",
    "A copy this removal keeps has changed or is gone, so its group was updated and nothing was "
    "moved. Run Preview Removal again."};
} // namespace duplicateApplyStatusTexts

/// Security-scoped access a removal task holds on the granted roots it works in. It is released
/// on exactly the roots whose access started when the value goes away, so a task releases them
/// on every way out, also when the view model is gone.
class SecurityScopedAccess {
public:
    SecurityScopedAccess(const std::vector<std::string>& paths,
                         const std::vector<std::string>& rootURLs);
    ~SecurityScopedAccess();
    SecurityScopedAccess(const SecurityScopedAccess&) = delete;
    SecurityScopedAccess& operator=(const SecurityScopedAccess&) = delete;

    // The three sorted lists are for diagnostics.
    const std::vector<std::string>& sortedPaths() const { return sortedPaths_; }
    const std::vector<std::string>& sortedRootPaths() const { return sortedRootPaths_; }
    const std::vector<std::string>& sortedStartedRootPaths() const {
        return sortedStartedRootPaths_;
    }
    /// In start order.
    const std::vector<std::string>& startedRoots() const { return startedRoots_; }

private:
    std::vector<std::string> sortedPaths_;
    std::vector<std::string> sortedRootPaths_;
    std::vector<std::string> sortedStartedRootPaths_;
    std::vector<std::string> startedRoots_;
};

/// Starts access on every root of `rootURLs`, in order.
inline SecurityScopedAccess startSecurityScopedAccess(const std::vector<std::string>& paths,
                                                      const std::vector<std::string>& rootURLs) {
    return SecurityScopedAccess(paths, rootURLs);
}

/// `eventMetadata` with the estimate's five savings keys added (logicalBytesBucket,
/// physicalEstimateBucket, confidence, volumeCountBucket, uncertaintyReasonBuckets), in the
/// analytics buckets; on a clash the event's own value stays.
LogMetadata duplicateSavingsLogMetadata(const DuplicateSavingsEstimate& estimate,
                                        LogMetadata eventMetadata = {});

/// The analytics bucket of a count of copies, paths or errors of a removal.
std::string duplicateApplyCountBucket(std::size_t count);

/// The first `maximumDuplicateApplyErrorLines` of `messages` (the failed items' or the
/// revalidation issues' lines), worded as `itemErrorLine` words them, with the revalidation's
/// own sentences in the interface language too: now, and again after every change of it.
TextRecipe<std::vector<std::string>> duplicateApplyErrorLines(std::vector<std::string> messages,
                                                              LocalizationLookup& lookup);
/// The error lines of a cleanup's item errors.
TextRecipe<std::vector<std::string>> duplicateApplyErrorMessagesFrom(const CleanupResult& result,
                                                                     LocalizationLookup& lookup);

/// "empty" when nothing was attempted, "failed" when nothing succeeded, "partial" when the
/// counts differ or item errors exist, else "success".
std::string duplicateApplyResultValue(const CleanupResult& result);

/// A dry run that allows Move to Trash: no item errors and every one of the plan's
/// `selectedItemCount` items (at least one) found.
bool isCleanDuplicateDryRun(const CleanupResult& dryRun, std::int64_t selectedItemCount);

/// Whether a stored preview still counts for a plan freshly built from the current snapshot and
/// selections: its signature is the plan's and its dry run is clean for the plan's items.
bool isDuplicateApplyPreviewValid(const std::optional<std::string>& previewSignature,
                                  const std::optional<CleanupResult>& dryRun,
                                  const std::string& planSignature, std::int64_t selectedItemCount);

/// The error lines of the kept copies `kept` found gone or changed, then of those it could not
/// read, in English after their paths: the error lines word them in the interface language. A
/// changed copy left its group, which may have taken a selected copy out of the removal with it.
std::vector<std::string> duplicateKeptCopyLines(const DuplicateKeptCopiesCheck& kept);

/// An error line that names the copy it is about, as the actions engine's own lines do.
inline std::string duplicateApplyErrorLine(std::string_view path, std::string_view message) {
    return std::string(path) + ": " + std::string(message);
}

/// The item error that keeps a copy in place when its last check found `issues`: reason
/// missingPath when the first issue is a missing item, else unknown; the first issue's message,
/// else `fallbackMessage`, after the path.
template <typename Issue>
CleanupItemError duplicateFinalValidationError(std::string path, const std::vector<Issue>& issues,
                                               std::string_view fallbackMessage) {
    using Reason = decltype(Issue::reason);
    const bool missing = !issues.empty() && issues.front().reason == Reason::missing;
    std::string message = duplicateApplyErrorLine(
        path, issues.empty() ? fallbackMessage : std::string_view(issues.front().message));
    return {std::move(path),
            missing ? CleanupErrorReason::missingPath : CleanupErrorReason::unknown,
            std::move(message), std::nullopt};
}

/// The texts of the last check's own refusals.
struct DuplicateFinalValidationTexts {
    std::string notInApplySet;
    std::string failedFinalValidation;
};

/// The check the actions engine runs on each path right before moving it: the path, standardised
/// by `standardize`, must be one of the revalidated candidates and pass `revalidator` once more,
/// on its own. Anything else vetoes that one path. Runs off the main thread on its own copies;
/// once `stop` is requested no copy passes.
template <typename Revalidator, typename Candidate>
CleanupPrecheck duplicateFinalValidationPrecheck(std::map<std::string, Candidate> candidatesByPath,
                                                 Revalidator revalidator,
                                                 std::string (*standardize)(std::string_view),
                                                 DuplicateFinalValidationTexts texts,
                                                 std::stop_token stop) {
    return [candidatesByPath = std::move(candidatesByPath), revalidator = std::move(revalidator),
            standardize, texts = std::move(texts),
            stop](const std::string& path) -> std::optional<CleanupItemError> {
        std::string standardized = standardize(path);
        const auto candidate = candidatesByPath.find(standardized);
        if (candidate == candidatesByPath.end()) {
            std::string message = duplicateApplyErrorLine(standardized, texts.notInApplySet);
            return CleanupItemError{std::move(standardized), CleanupErrorReason::unknown,
                                    std::move(message), std::nullopt};
        }
        const auto result = revalidator.revalidate({candidate->second}, stop);
        if (result.isFullyValid())
            return std::nullopt;
        return duplicateFinalValidationError(std::move(standardized), result.issues,
                                             texts.failedFinalValidation);
    };
}

/// Revalidates the whole batch and, only when every item is still what the scan proved, moves
/// exactly the valid paths to the Trash with `precheck` run on each right before its move. The
/// cleanup result is absent when the revalidation stopped the move. Blocks: call from a task.
template <typename Revalidate>
auto revalidateThenMoveToTrash(Revalidate&& revalidate, const ActionsEngineType& engine,
                               const CleanupPrecheck& precheck)
    -> std::pair<decltype(revalidate()), std::optional<CleanupResult>> {
    auto revalidation = revalidate();
    if (!revalidation.isFullyValid())
        return {std::move(revalidation), std::nullopt};
    CleanupResult result = engine.performWithPrecheck(CleanupActionKind::moveToTrash,
                                                      revalidation.validPaths(), false, precheck);
    return {std::move(revalidation), std::move(result)};
}

} // namespace kelvane

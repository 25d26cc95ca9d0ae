/*
 * Moves the selected duplicate folders to Trash and keeps the folder review in step with what has
 * left the disk. The move starts with checks of the plan and its preview, goes on in a background
 * job that checks the kept folders and fingerprints the selected ones, and ends in a finish step
 * posted back to the main thread. That step sorts the outcome into groups that left, a blocked
 * revalidation or a move that ran, and updates status, warnings, selection and snapshot to match.
 * Dropping members and restoring them after an undo both rebuild the completed scan snapshot
 * through one group-level function, and both leave out the folders recorded as gone.
 */
#include "ActionsEngine/ActionsEngineType.h"
#include "DuplicateEngine/DuplicateFolderApplyRevalidator.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/Core/PathContainment.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderRemovalSupport.h"
#include "Kelvane/DuplicatesSlice/DuplicateRemovalSupport.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Support/ByteCountFormatter.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <limits>
#include <variant>

namespace kelvane {

namespace {

using Candidate = DuplicateFolderApplyRevalidationCandidate;

// A negative `bytes` counts as zero, so 100 plus -5 stays 100. With the addend never below zero a
// sum can overflow only upwards, which is why the largest value is the one to stop at.
std::int64_t addingBytes(std::int64_t total, std::int64_t bytes) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(total, std::max<std::int64_t>(bytes, 0), &sum))
        return std::numeric_limits<std::int64_t>::max();
    return sum;
}

// Stops at the largest value like the sum above. Only `bytes` is raised to zero; `count` is used
// as given, and the caller passes a copy count less one once it knows there are at least two
// copies.
std::int64_t multiplyingBytes(std::int64_t count, std::int64_t bytes) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(count, std::max<std::int64_t>(bytes, 0), &product))
        return std::numeric_limits<std::int64_t>::max();
    return product;
}

// Should two items standardise to one path, the first one's candidate is kept.
std::map<std::string, Candidate> candidatesByPath(const std::vector<Candidate>& candidates) {
    std::map<std::string, Candidate> byPath;
    for (const Candidate& candidate : candidates)
        byPath.try_emplace(candidate.path, candidate);
    return byPath;
}

// Each line names the folder it is about, so the user sees which one changed.
TextRecipe<std::vector<std::string>>
issueLines(const DuplicateFolderApplyRevalidationResult& revalidation, LocalizationLookup& lookup) {
    std::vector<std::string> lines;
    lines.reserve(revalidation.issues.size());
    for (const DuplicateFolderApplyRevalidationIssue& issue : revalidation.issues)
        lines.push_back(duplicateApplyErrorLine(issue.path, issue.message));
    return duplicateApplyErrorLines(std::move(lines), lookup);
}

/// `snapshot` without the folders at `movedPaths`. The savings estimate stays as the scan left
/// it: it cannot be recomputed without a rescan.
DuplicateFolderReviewProgressSnapshot
folderSnapshotRemovingMovedMembers(DuplicateFolderReviewProgressSnapshot snapshot,
                                   const std::set<std::string>& movedPaths) {
    // The snapshot comes in by value: the drop path copies it out of the live state, while the
    // undo path moves in the one it was handed.
    return snapshotRemovingMovedMembers(std::move(snapshot), movedPaths,
                                        &DuplicatesSlice::duplicateFolderGroupRemovingMovedMembers);
}

} // namespace

// Returns true once the background job has been started, not once anything has moved; the outcome
// arrives later through `finishDuplicateFolderMoveToTrash`. On false no job was started.
bool DuplicatesSlice::moveSelectedDuplicateFoldersToTrash() {
    if (isDuplicateFolderApplyPreviewRunning_ || isDuplicateFolderApplyRunning_) {
        logger_.debug("folder move to trash ignored because apply flow is busy",
                      exactFolderLogMetadata());
        return false;
    }
    const std::optional<DuplicateFolderReviewApplyPlan> built = currentDuplicateFolderApplyPlan();
    if (!built) {
        showDuplicateFolderApplyNeedsScan();
        return false;
    }
    // Refers into the local `built`. The job below captures `plan` by value and so holds its own
    // copy after this method has returned.
    const DuplicateFolderReviewApplyPlan& plan = *built;
    // Unlike Preview Removal this keeps the stored dry run and preview signature: they are what
    // the preview gate below checks.
    setDuplicateFolderApplyPlan(plan);
    // Warnings are replaced and old error lines cleared before the checks, so lines from an
    // earlier attempt don't stay up beside a refusal.
    setDuplicateFolderApplyWarnings(folderApplyWarnings(plan.warnings));
    setDuplicateFolderApplyErrorMessages({});

    // Sets its own status when it refuses. It comes before the preview check so that a blocked or
    // empty selection is named as such instead of asking for a preview.
    if (refusesDuplicateFolderPlan(plan, "move to trash"))
        return false;
    const LogMetadata counts = duplicateFolderPlanCounts(plan);
    if (!isDuplicateFolderApplyPreviewValid(plan)) {
        setDuplicateFolderApplyStatus(duplicateFolderApplyStatusTexts::previewRequired.key,
                                      duplicateFolderApplyStatusTexts::previewRequired.english);
        logger_.warn("folder move to trash blocked because preview is missing or stale", counts);
        return false;
    }

    // Set before the job starts: from here until the finish step clears it, a second call is
    // turned away by the busy check at the top.
    setIsDuplicateFolderApplyRunning(true);
    setDuplicateFolderApplyStatus("duplicate_folder_review.apply.status.revalidating",
                                  "Revalidating selected folders before Move to Trash...");
    // `std::get` throws unless the review is in its Completed state, so this line relies on a plan
    // being available only then.
    std::vector<DuplicateFolderKeptGroup> keptGroups = duplicateFolderKeptGroups(
        std::get<DuplicateFolderReviewScanState::Completed>(duplicateFolderReviewScanState_.value)
            .snapshot.groups,
        plan);
    std::vector<std::string> roots =
        peers_.scan.grantedRoots().grantedRootURLsCovering(plan.selectedPaths());
    LogMetadata requested = counts;
    requested.emplace("logicalBytesBucket",
                      AnalyticsService::bytesBucket(plan.selectedLogicalBytes));
    logger_.info("folder move to trash requested", requested);

    // The pool outlives the task's revalidators, which hash on it.
    ScanSlice::LinkedBytesHandOverSearch findHandOvers = peers_.scan.linkedBytesHandOverSearch();
    // The job works on its own copies of the plan, the roots and the kept groups, so a selection
    // changed in the meantime doesn't alter what it moves. The two revalidators differ on purpose:
    // the one for folders about to move gets no hash index, the one for the kept folders does.
    runInBackground([this, pool = dependencies_.taskPool, engine = dependencies_.actions,
                     roots = std::move(roots), revalidator = duplicateFolderRevalidator(false),
                     keptRevalidator = duplicateFolderRevalidator(true),
                     keptGroups = std::move(keptGroups), plan,
                     findHandOvers = std::move(findHandOvers)](std::stop_token stop) {
        // Held in a named local so that it lives until the job's end, through the checks, the move
        // and the search that follows it.
        const SecurityScopedAccess access = startSecurityScopedAccess(roots, roots);
        // The kept folders may have changed since the preview: a group none of whose kept
        // folders still holds its content leaves, and nothing of it moves.
        DuplicateFolderKeptCheck kept =
            checkDuplicateFolderKeepers(keptGroups, keptRevalidator, stop);
        const std::vector<Candidate> candidates = duplicateFolderRevalidationCandidates(plan, kept);
        DuplicateFolderApplyRevalidationResult revalidation;
        std::optional<CleanupResult> result;
        // With no candidates left, `revalidation` and `result` keep their defaults. The finish
        // step recognises that case by a missing result together with a `checkedCount` of zero; a
        // missing result with folders checked means that the batch check blocked the move.
        if (!candidates.empty()) {
            // Each folder is fingerprinted once more right before it moves: a change after the
            // batch check keeps that folder in place as an item error.
            const CleanupPrecheck finalCheck = duplicateFinalValidationPrecheck(
                candidatesByPath(candidates), revalidator, &standardizedFolderPath,
                {"Selected duplicate folder is not part of the validated apply set.",
                 "Selected duplicate folder failed final validation before Move to Trash."},
                stop);
            std::tie(revalidation, result) = revalidateThenMoveToTrash(
                [&] { return revalidator.revalidate(candidates, stop); }, *engine, finalCheck);
        }
        std::vector<LinkedBytesHandOver> handOvers;
        // Without a result nothing moved, so there is nothing to search and the list stays empty.
        if (result)
            handOvers = findHandOvers(*result);
        // The review's state is changed only back on the main thread. The outcome travels by
        // value, as the job's locals are gone by the time the posted call runs.
        postToMain(this, [this, plan, kept = std::move(kept),
                          revalidation = std::move(revalidation), result = std::move(result),
                          handOvers = std::move(handOvers)] {
            finishDuplicateFolderMoveToTrash(plan, kept, revalidation, result, handOvers);
        });
    });
    return true;
}

// True hands over the duplicate index, false a null one, so that a folder about to move is not
// judged by hashes stored in that index. The scan configuration is the same in both cases.
DuplicateFolderApplyRevalidator
DuplicatesSlice::duplicateFolderRevalidator(bool reusingCachedHashes) const {
    return DuplicateFolderApplyRevalidator(
        makeDuplicateFolderScanConfiguration(),
        DuplicateScanLogger::fromEnvironment("DuplicateReview.FolderApplyRevalidator",
                                             dependencies_.environmentVariables,
                                             dependencies_.logSink),
        *dependencies_.taskPool, {}, reusingCachedHashes ? dependencies_.duplicateIndex : nullptr);
}

// Treats the two findings differently: a group without a usable keeper loses its whole selection
// but stays listed, whereas a kept folder that changed or is gone is dropped from the review
// itself. With neither finding it returns early and leaves the selection untouched.
void DuplicatesSlice::leaveDuplicateFolderGroupsWithoutKeeper(
    const DuplicateFolderKeptCheck& kept) {
    if (kept.leavingGroups.empty() && kept.changedOrGonePaths.empty())
        return;
    DuplicateFolderReviewSelectionsByGroupID selections = duplicateFolderReviewSelectionsByGroupID_;
    for (const DuplicateFolderGroupLeaving& leaving : kept.leavingGroups)
        selections.erase(leaving.groupID);
    // Must be stored before the drop at the end, which starts from the stored selection. Storing
    // this copy after it would bring back the paths the drop had just taken out.
    setDuplicateFolderReviewSelectionsByGroupID(selections);
    logger_.warn(
        "folder removal left groups whose kept folders changed or are gone",
        exactFolderLogMetadata(
            {{"leftGroupCountBucket", duplicateFolderCountBucket(kept.leavingGroups.size())},
             {"keptCountBucket", duplicateFolderCountBucket(kept.changedOrGonePaths.size())}}));
    dropDuplicateFolderReviewMembersGoneFromDisk(kept.changedOrGonePaths);
}

// Returns a recipe instead of finished text: group lines are worded anew from the localization
// each time it runs, and `errors` is run again too. It captures `this`, so the slice has to
// outlive it.
TextRecipe<std::vector<std::string>>
DuplicatesSlice::duplicateFolderApplyLines(const std::vector<DuplicateFolderGroupLeaving>& leaving,
                                           TextRecipe<std::vector<std::string>> errors) const {
    // Copied out now, since the snapshot may have been replaced by the time the recipe runs.
    // Without a carried snapshot it stays empty.
    std::string root;
    if (const auto* snapshot = duplicateFolderReviewScanState_.carriedSnapshot())
        root = snapshot->rootDisplayPath;
    return [this, leaving, errors = std::move(errors), root = std::move(root)] {
        std::vector<std::string> lines;
        for (const DuplicateFolderGroupLeaving& group : leaving)
            lines.push_back(duplicateFolderGroupLeftLine(group, root, dependencies_.home,
                                                         dependencies_.localization));
        for (std::string& line : errors())
            lines.push_back(std::move(line));
        // Group lines come first, so the cap cuts error lines before them: with two groups left,
        // the errors get the maximum less two.
        if (lines.size() > maximumDuplicateApplyErrorLines)
            lines.resize(maximumDuplicateApplyErrorLines);
        return lines;
    };
}

// The text ends in "Nothing was moved.", so this fits only an outcome in which no move ran. The
// count is captured and the wording chosen when the message is built: 1 gives "1 group left the
// selection", 3 gives "3 groups left the selection".
void DuplicatesSlice::showDuplicateFolderGroupsLeft(std::size_t count) {
    setDuplicateFolderApplyStatusMessage([this, count = static_cast<std::int64_t>(count)] {
        return QString::fromStdString(pluralText(
            dependencies_.localization, "duplicate_folder_review.apply.status.groups_left",
            "{count, plural, =1 {# group left the selection: none of the folders it keeps could be "
            "shown to still hold its content.} other {# groups left the selection: none of the "
            "folders they keep could be shown to still hold their content.}} Nothing was moved.",
            count));
    });
}

void DuplicatesSlice::finishDuplicateFolderMoveToTrash(
    const DuplicateFolderReviewApplyPlan& requested, const DuplicateFolderKeptCheck& kept,
    const DuplicateFolderApplyRevalidationResult& revalidation,
    const std::optional<CleanupResult>& result, const std::vector<LinkedBytesHandOver>& handOvers) {
    // Cleared before any of the returns below, so each outcome, blocked ones included, lets the
    // user try again.
    setIsDuplicateFolderApplyRunning(false);
    LocalizationLookup& lookup = dependencies_.localization;
    // Comes before the plan is worked out again, because it cuts the selection that the new plan
    // is to reflect. Should no plan be available afterwards, the requested one stands in.
    leaveDuplicateFolderGroupsWithoutKeeper(kept);
    // The groups that left took their folders and bytes out of what was attempted.
    const DuplicateFolderReviewApplyPlan plan =
        kept.leavingGroups.empty() ? requested
                                   : currentDuplicateFolderApplyPlan().value_or(requested);
    // No folder was even checked, so there are no errors to list and the group lines stand alone.
    if (!result && revalidation.checkedCount == 0) {
        setDuplicateFolderApplyWarnings(folderApplyWarnings(plan.warnings));
        setDuplicateFolderApplyErrorMessages(duplicateFolderApplyLines(
            kept.leavingGroups, [] { return std::vector<std::string>(); }));
        showDuplicateFolderGroupsLeft(kept.leavingGroups.size());
        return;
    }
    if (!result) {
        // Nothing moved. The plan and the preview stay, so a retry fingerprints again.
        setDuplicateFolderApplyWarnings(
            folderApplyWarnings(plan.warningsAfterRevalidationIssues(revalidation.issues, lookup)));
        setDuplicateFolderApplyErrorMessages(duplicateFolderApplyLines(
            kept.leavingGroups, issueLines(revalidation, dependencies_.localization)));
        setDuplicateFolderApplyStatus("duplicate_folder_review.apply.status.revalidation_blocked",
                                      "Move to Trash blocked: selected folders changed or no "
                                      "longer match the exact tree proof.");
        logger_.warn(
            "folder move to trash blocked by revalidation",
            exactFolderLogMetadata(
                {{"selectedCountBucket", duplicateFolderCountBucket(plan.selectedItems.size())},
                 {"issueCountBucket", duplicateFolderCountBucket(revalidation.issues.size())},
                 {"validCountBucket",
                  duplicateFolderCountBucket(revalidation.validFolders.size())}}));
        // Besides leaving the list, these folders are remembered as gone, so a later undo of
        // another move doesn't list them again. The counts logged above come from `plan`, which
        // this drop doesn't change.
        dropDuplicateFolderReviewMembersGoneFromDisk(duplicateGoneOrChangedPaths(
            revalidation, &isFolderGoneOrChanged, &standardizedFolderPath));
        return;
    }

    setDuplicateFolderApplyErrorMessages(duplicateFolderApplyLines(
        kept.leavingGroups, duplicateApplyErrorMessagesFrom(*result, dependencies_.localization)));
    // The dry run and the signature are what the preview gate looks at. Clearing them, after a
    // partial or failed move too, means that the next move needs a new preview.
    setDuplicateFolderApplyDryRunResult(std::nullopt);
    setDuplicateFolderApplyPreviewSelectionSignature(std::nullopt);
    setDuplicateFolderApplyPlan(std::nullopt);
    // Standardised so that the paths can be compared with those of the review; the set also folds
    // repeated paths into one.
    std::set<std::string> moved;
    for (const std::string& path : result->successfulPaths)
        moved.insert(standardizedFolderPath(path));
    // What an undo needs has to be collected before the refresh below, which replaces the state
    // that `completed` points into.
    DuplicateReviewBeforeMove before;
    before.movedPaths = moved;
    if (const auto* completed = std::get_if<DuplicateFolderReviewScanState::Completed>(
            &duplicateFolderReviewScanState_.value))
        before.folders = completed->snapshot;
    refreshDuplicateFolderReviewAfterMoveToTrash(moved);
    // Moving a folder takes the files in it along, so the file review loses them too. The returned
    // snapshot goes into the undo record.
    before.files = dropDuplicateReviewMembersInsideMovedFolders(moved);
    // Missing folders are dropped after `before` was filled, so the undo record still lists them;
    // the restore leaves them out through the remembered gone paths.
    dropDuplicateFolderReviewMembersGoneFromDisk(
        duplicateMissingPaths(*result, &standardizedFolderPath));
    // Follows the drops above, so that the warnings describe the selection that is left.
    showDuplicateFolderApplyWarningsOfTheSelection();
    recordDuplicateMoveToTrash(*result, std::move(before), handOvers);

    // Plain copies, because the status messages below capture them by value and can be built again
    // after `result` is gone.
    const std::int64_t successful = result->successfulItemsCount;
    const std::int64_t attempted = result->attemptedItemsCount;
    const std::string itemErrorCount = decimal(result->itemErrors.size());
    if (successful < 1) {
        setDuplicateFolderApplyStatusMessage([=, this] {
            return QString::fromStdString(duplicateApplyCountText(
                "duplicate_folder_review.apply.status.failed",
                "Move to Trash failed: {done, plural, other {#}} / {total, plural, =1 {# selected "
                "folder} other {# selected folders}} moved.",
                successful, attempted));
        });
        logger_.warn(
            "folder move to trash failed",
            exactFolderLogMetadata({{"result", "failed"}, {"itemErrorCount", itemErrorCount}}));
    } else if (!result->itemErrors.empty() || successful != attempted) {
        // Item errors alone are enough to land here, even with equal counts. Three of four moved
        // reads "Moved 3 / 4 selected duplicate folders to Trash."
        setDuplicateFolderApplyStatusMessage([=, this] {
            return QString::fromStdString(duplicateApplyCountText(
                "duplicate_folder_review.apply.status.partial_success",
                "Moved {done, plural, other {#}} / {total, plural, =1 {# selected duplicate "
                "folder} "
                "other {# selected duplicate folders}} to Trash. Review unresolved rows and run "
                "Preview Removal again.",
                successful, attempted));
        });
        logger_.warn(
            "folder move to trash completed with partial success",
            exactFolderLogMetadata(
                {{"result", "partial"},
                 {"targetCountBucket", AnalyticsService::countBucket(result->attemptedItemsCount)},
                 {"itemErrorCount", itemErrorCount}}));
    } else {
        // Both counts are equal in this branch, hence `successful` twice. The byte figure comes
        // from the recalculated plan, so groups that left are not in it; it fills the `%@` after
        // the plural forms have been resolved.
        setDuplicateFolderApplyStatusMessage([=, this, selectedBytes = plan.selectedLogicalBytes] {
            return QString::fromStdString(formatString(
                duplicateApplyCountText(
                    "duplicate_folder_review.apply.status.success",
                    "Moved {done, plural, other {#}} / {total, plural, =1 {# selected duplicate "
                    "folder} other {# selected duplicate folders}} to Trash. Logical selected: %@.",
                    successful, successful),
                dependencies_.localization.interfaceLocale(),
                fileByteCountFormatter(selectedBytes,
                                       dependencies_.localization.interfaceLocale())));
        });
        logger_.info("folder move to trash completed",
                     exactFolderLogMetadata(
                         {{"result", "success"},
                          {"targetCountBucket",
                           AnalyticsService::countBucket(result->successfulItemsCount)}}));
    }
}

// Passes a status text, unlike the other drops here, which pass none and so leave the snapshot's
// text as it was.
void DuplicatesSlice::refreshDuplicateFolderReviewAfterMoveToTrash(
    const std::set<std::string>& movedPaths) {
    dropDuplicateFolderReviewMembers(movedPaths,
                                     KeyedText{"duplicate_folder_review.status.updated_after_apply",
                                               "Exact folder review updated after Move to Trash."});
}

std::optional<DuplicateFolderReviewProgressSnapshot>
DuplicatesSlice::dropDuplicateFolderReviewMembersAroundMovedCopies(
    const std::set<std::string>& movedPaths) {
    // Tests members with the same rule the drop applies, so both agree on which folders are
    // affected.
    return snapshotBeforeDropping<DuplicateFolderReviewScanState::Completed>(
        duplicateFolderReviewScanState_,
        [&](const std::string& path) { return isTouchedByMovedPaths(path, movedPaths); },
        [&] { dropDuplicateFolderReviewMembers(movedPaths, std::nullopt); });
}

std::optional<DuplicateReviewProgressSnapshot>
DuplicatesSlice::dropDuplicateReviewMembersInsideMovedFolders(
    const std::set<std::string>& movedPaths) {
    // A file belongs to a moved folder when its path lies at or below it: with /a/b moved,
    // /a/b/c.txt is affected and /a/bc.txt is not.
    return snapshotBeforeDropping<DuplicateReviewScanState::Completed>(
        duplicateReviewScanState_,
        [&](const std::string& path) { return isPathAtOrBelowAny(path, movedPaths); },
        [&] { dropDuplicateReviewMembers(movedPaths, std::nullopt); });
}

void DuplicatesSlice::dropDuplicateFolderReviewMembersGoneFromDisk(
    const std::set<std::string>& gonePaths) {
    // Recorded even when no completed review is there to drop from. The paths are added as they
    // come; the drop standardises only its own copy.
    duplicateFolderReviewGonePaths_.insert(gonePaths.begin(), gonePaths.end());
    dropDuplicateFolderReviewMembers(gonePaths, std::nullopt);
}

// Works on the selection first and on the snapshot second. An empty `paths` changes nothing, not
// even the selection message.
void DuplicatesSlice::dropDuplicateFolderReviewMembers(
    const std::set<std::string>& paths, const std::optional<KeyedText>& statusMessage) {
    if (paths.empty())
        return;
    std::set<std::string> moved;
    for (const std::string& path : paths)
        moved.insert(standardizedFolderPath(path));

    DuplicateFolderReviewSelectionsByGroupID selections = duplicateFolderReviewSelectionsByGroupID_;
    // `erase` returns the next iterator, so the loop header doesn't advance. A group whose last
    // selected path goes loses its entry altogether instead of keeping an empty one.
    for (auto entry = selections.begin(); entry != selections.end();) {
        std::erase_if(entry->second.selectedRemovalPaths,
                      [&](const std::string& path) { return isTouchedByMovedPaths(path, moved); });
        entry =
            entry->second.selectedRemovalPaths.empty() ? selections.erase(entry) : std::next(entry);
    }
    setDuplicateFolderReviewSelectionsByGroupID(selections);
    // It spoke of the folders that have just moved.
    setDuplicateFolderReviewLastSelectionStatusMessage(std::nullopt);

    const auto* completed = std::get_if<DuplicateFolderReviewScanState::Completed>(
        &duplicateFolderReviewScanState_.value);
    // The selection has been cut by now whatever the scan state; only the snapshot needs a
    // completed scan.
    if (!completed)
        return;
    DuplicateFolderReviewProgressSnapshot snapshot =
        folderSnapshotRemovingMovedMembers(completed->snapshot, moved);
    if (statusMessage)
        snapshot.statusMessage = *statusMessage;
    setDuplicateFolderReviewScanState(
        {DuplicateFolderReviewScanState::Completed{std::move(snapshot)}});
}

// Starts from the snapshot taken before the move and removes again what has not come back. With A,
// B and C moved and A restored, B and C are taken out and A is listed once more. When the review
// is no longer in its Completed state the undo leaves it alone.
void DuplicatesSlice::restoreDuplicateFolderReviewAfterUndo(
    DuplicateFolderReviewProgressSnapshot before, std::set<std::string> stillMoved,
    const std::vector<std::string>& restoredPaths) {
    const auto* completed = std::get_if<DuplicateFolderReviewScanState::Completed>(
        &duplicateFolderReviewScanState_.value);
    if (!completed)
        return;
    for (const std::string& path : restoredPaths)
        stillMoved.erase(standardizedFolderPath(path));
    // Added after the restored paths were erased, so a folder recorded as gone stays out even if
    // it is also named as restored.
    stillMoved.insert(duplicateFolderReviewGonePaths_.begin(),
                      duplicateFolderReviewGonePaths_.end());
    // Collected from the list as it stands before the restore, and before the state behind
    // `completed` is replaced. Selections survive only for these groups, so a group that the undo
    // brings back starts out unselected.
    std::set<std::string> listedGroupIDs;
    for (const DuplicateFolderReviewGroupPreview& group : completed->snapshot.groups)
        listedGroupIDs.insert(group.id);
    DuplicateFolderReviewProgressSnapshot snapshot =
        folderSnapshotRemovingMovedMembers(std::move(before), stillMoved);
    DuplicateFolderReviewSelectionsByGroupID selections = duplicateFolderReviewSelectionsByGroupID_;
    std::erase_if(selections,
                  [&](const auto& entry) { return !listedGroupIDs.contains(entry.first); });
    setDuplicateFolderReviewSelectionsByGroupID(selections);
    const KeyedText updated{"duplicate_folder_review.status.updated_after_undo",
                            "Exact folder review updated after Undo."};
    snapshot.statusMessage = updated;
    setDuplicateFolderReviewScanState(
        {DuplicateFolderReviewScanState::Completed{std::move(snapshot)}});
    // Needs the restored snapshot and selection in place, as it works out a new plan from the
    // current state.
    showDuplicateFolderApplyWarningsOfTheSelection();
    // The outcome of the move no longer holds: its folders are back.
    setDuplicateFolderApplyStatus(updated.key, updated.english);
}

// After a move, its undo or the start of a scan the last plan's warnings speak of a selection that
// has changed since; the rows then describe the selection as it now stands.
void DuplicatesSlice::showDuplicateFolderApplyWarningsOfTheSelection() {
    const std::optional<DuplicateFolderReviewApplyPlan> plan = currentDuplicateFolderApplyPlan();
    // Without a plan the list is empty, which clears the rows.
    setDuplicateFolderApplyWarnings(
        folderApplyWarnings(plan ? plan->warnings : std::vector<DuplicateReviewApplyWarning>{}));
}

// Gives back the group unchanged when none of its members is touched, nothing when fewer than two
// real copies remain, and otherwise a rebuilt group. `removedLogicalBytes` is added to, not set,
// so one total can run over several groups.
std::optional<DuplicateFolderReviewGroupPreview>
DuplicatesSlice::duplicateFolderGroupRemovingMovedMembers(
    const DuplicateFolderReviewGroupPreview& group, const std::set<std::string>& movedPaths,
    std::int64_t& removedLogicalBytes) {
    std::vector<DuplicateFolderReviewGroupMemberPreview> remaining;
    std::copy_if(
        group.members.begin(), group.members.end(), std::back_inserter(remaining),
        [&](const auto& member) { return !isTouchedByMovedPaths(member.path, movedPaths); });
    if (remaining.size() == group.members.size())
        return group;
    // Hard-linked members are one folder on disk: the figures count folders, not names.
    const std::int64_t copies = DuplicateFolderReviewGroupPreview::realCopyCount(remaining);
    // One copy has to stay, so the others count as reclaimable. With a size of 100, four copies
    // give 300 and three give 200; three members of which two are hard links of each other are two
    // copies and give 100.
    const std::int64_t reclaimable =
        copies < 2 ? 0 : multiplyingBytes(copies - 1, group.proof.logicalSizeInBytes);
    // Done before the return below, so a group that disappears still adds its whole figure: two
    // copies of 100 reduced to one add 100. The lower bound of zero keeps the total from shrinking
    // when the stored figure is smaller than the new one.
    removedLogicalBytes =
        addingBytes(removedLogicalBytes,
                    std::max<std::int64_t>(group.logicalReclaimableBytes - reclaimable, 0));
    if (copies < 2)
        return std::nullopt;
    // Members are counted by name here, hard links included, unlike the copies above. Selectable
    // and blocked add up to the member count: three left with one blocked makes two selectable.
    const auto remainingCount = static_cast<std::int64_t>(remaining.size());
    const auto blockedCount = static_cast<std::int64_t>(
        std::count_if(remaining.begin(), remaining.end(), [](const auto& member) {
            return member.selectionEligibility.kind ==
                   DuplicateFolderReviewMemberSelectionEligibility::Kind::blocked;
        }));
    // Starts as a copy, so the ID carries over and selections stored under it still find their
    // group.
    DuplicateFolderReviewGroupPreview rebuilt = group;
    rebuilt.logicalReclaimableBytes = reclaimable;
    rebuilt.memberCount = remainingCount;
    rebuilt.selectableMemberCount = remainingCount - blockedCount;
    rebuilt.blockedMemberCount = blockedCount;
    rebuilt.riskSummary = DuplicateFolderReviewGroupPreview::makeRiskSummary(remaining);
    // A group is named after its first folder, which may be one of those moved.
    rebuilt.displayName = remaining.front().displayName;
    // Has to come last, because the lines above still read `remaining`.
    rebuilt.members = std::move(remaining);
    return rebuilt;
}

// True means that the caller has to stop; status and log entry have been dealt with. Error
// warnings are looked at before an empty selection, so a plan with both is reported as blocked.
bool DuplicatesSlice::refusesDuplicateFolderPlan(const DuplicateFolderReviewApplyPlan& plan,
                                                 std::string_view action) {
    // `action` reaches the log only: "move to trash" becomes "folder move to trash blocked by plan
    // warnings".
    const std::string blocked = "folder " + std::string(action) + " blocked ";
    if (plan.hasErrorWarnings()) {
        setDuplicateFolderApplyStatus(duplicateFolderApplyStatusTexts::blockedSelection.key,
                                      duplicateFolderApplyStatusTexts::blockedSelection.english);
        LogMetadata metadata = duplicateFolderPlanCounts(plan);
        metadata.emplace("blockedCountBucket",
                         duplicateFolderCountBucket(plan.blockedItems.size()));
        logger_.warn(blocked + "by plan warnings", metadata);
        return true;
    }
    if (plan.selectedItems.empty()) {
        setDuplicateFolderApplyStatus(duplicateFolderApplyStatusTexts::noSelection.key,
                                      duplicateFolderApplyStatusTexts::noSelection.english);
        logger_.warn(blocked + "because selection is empty", exactFolderLogMetadata());
        return true;
    }
    return false;
}

} // namespace kelvane

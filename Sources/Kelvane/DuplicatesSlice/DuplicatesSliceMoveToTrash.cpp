/*
 * Moves the selected duplicate copies to the Trash and keeps the review in step with the disk
 * afterwards and after an undo. moveSelectedDuplicatesToTrash checks the plan and its preview on
 * the calling thread, then a background job checks the kept copies, revalidates the selection and
 * moves it. The outcome is posted to the main thread, which reports it and removes the affected
 * copies from the review. The review as it stood before the move is held while its undo offer
 * lives, so that restored copies can be listed again.
 */
#include "ActionsEngine/ActionsEngineType.h"
#include "Analytics/AnalyticsService.h"
#include "DuplicateEngine/DuplicateApplyRevalidator.h"
#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/Core/PathContainment.h"
#include "Kelvane/DuplicatesSlice/DuplicateRemovalSupport.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Kelvane/Onboarding/AppStoreReviewState.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Support/ByteCountFormatter.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <variant>

namespace kelvane {

namespace {

// If two candidates share a path, emplace keeps the first and ignores the later one.
std::map<std::string, DuplicateApplyRevalidationCandidate>
candidatesByPath(const std::vector<DuplicateApplyRevalidationCandidate>& candidates) {
    std::map<std::string, DuplicateApplyRevalidationCandidate> byPath;
    for (const DuplicateApplyRevalidationCandidate& candidate : candidates)
        byPath.emplace(candidate.path, candidate);
    return byPath;
}

// A plain function with this signature, so that its address can be handed to
// duplicateFinalValidationPrecheck.
std::string standardizedFinalValidationPath(std::string_view path) {
    return standardizedCandidatePath(path);
}

// What the plan estimated, never more than the move freed: a copy whose bytes another name
// still holds (a keeper linked to it since the preview) passes its proof but frees nothing.
std::optional<std::int64_t> atMostFreed(const std::optional<std::int64_t>& estimate,
                                        std::int64_t freedBytes) {
    // An unknown estimate stays unknown; turning it into 0 would claim that nothing was saved.
    if (!estimate)
        return estimate;
    // With an estimate of 500, a move that freed 300 gives 300 and one that freed 800 gives 500. A
    // negative freed figure counts as 0.
    return std::min(*estimate, std::max<std::int64_t>(freedBytes, 0));
}

// Decides whether a removed copy's size is added to the removed logical bytes. Copies with
// uncertain savings or a blocked risk leave the group without adding to that figure.
bool addsReclaimableBytes(const DuplicateReviewGroupMemberPreview& member) {
    return member.risk != DuplicateReviewRisk::uncertainSavings &&
           member.risk != DuplicateReviewRisk::blocked;
}

/// The estimate over every copy still listed. With groups beyond the listed ones it may fall
/// short of the summary's reclaimable bytes; the summary's figure is then shown as a logical
/// figure of unknown physical effect.
DuplicateSavingsEstimate estimateAfterMove(const std::vector<DuplicateReviewGroupPreview>& groups,
                                           const DuplicateReviewSummaryMetrics& summary,
                                           std::int64_t hiddenGroupCount) {
    // Savings are estimated over the members of all listed groups in one list, not group by group
    // and then summed.
    std::vector<DuplicateReviewGroupMemberPreview> members;
    for (const DuplicateReviewGroupPreview& group : groups)
        members.insert(members.end(), group.members.begin(), group.members.end());
    DuplicateSavingsEstimate estimate = DuplicateReviewGroupPreview::estimateSavings(members);
    // With no hidden groups the listed copies are the whole review, so their estimate stands. With
    // 3 hidden groups, 400 bytes estimated and 1000 in the summary, the result is 1000 logical
    // bytes, no physical figure and unknown confidence. The volume breakdown still covers the
    // listed copies only.
    if (hiddenGroupCount < 1 ||
        estimate.potentialLogicalSavingsBytes >= summary.logicalReclaimableBytes)
        return estimate;
    return DuplicateSavingsEstimate(
        summary.logicalReclaimableBytes, std::nullopt, DuplicateSavingsConfidence::unknown,
        {DuplicateSavingsUncertaintyReason::allocatedSizeUnavailable}, estimate.perVolumeBreakdown);
}

/// `snapshot` without the copies at `movedPaths`, its summary and savings recomputed.
DuplicateReviewProgressSnapshot
fileSnapshotRemovingMovedMembers(DuplicateReviewProgressSnapshot snapshot,
                                 const std::set<std::string>& movedPaths) {
    // The groups and the summary must shrink first, because the estimate below is computed from
    // both. The function pointer supplies the rule for rebuilding or dissolving a single group.
    snapshot =
        snapshotRemovingMovedMembers(std::move(snapshot), movedPaths,
                                     &DuplicatesSlice::duplicateReviewGroupRemovingMovedMembers);
    snapshot.summary.savingsEstimate =
        estimateAfterMove(snapshot.groups, snapshot.summary, snapshot.hiddenGroupCount);
    return snapshot;
}

} // namespace

DuplicateApplyRevalidator DuplicatesSlice::duplicateFileRevalidator() const {
    // The copies' dates are read back to the second some file systems keep.
    constexpr double modifiedAtTolerance = 1.0;
    return DuplicateApplyRevalidator(
        duplicateRevalidationChunkSize, modifiedAtTolerance,
        DuplicateScanLogger::fromEnvironment("DuplicateReview.ApplyRevalidator",
                                             dependencies_.environmentVariables,
                                             dependencies_.logSink));
}

// Returns true once the background job has been handed over, which does not yet mean that a file
// has moved. The result arrives later through finishDuplicateMoveToTrash or
// stopDuplicateMoveForUnprovenKeptCopies. False means the request was refused here and no job was
// started.
bool DuplicatesSlice::moveSelectedDuplicatesToTrash() {
    // A preview and a move share the plan, status and warnings, so neither may be running when a
    // move starts.
    if (isDuplicateApplyPreviewRunning_ || isDuplicateApplyRunning_) {
        logger_.debug("move to trash ignored because duplicate apply flow is busy");
        return false;
    }
    const std::optional<DuplicateReviewApplyPlan> built = currentDuplicateApplyPlan();
    if (!built) {
        showDuplicateApplyNeedsScan();
        return false;
    }
    const DuplicateReviewApplyPlan& plan = *built;
    // The plan and its warnings are published before the checks below, so a refused request still
    // shows the rows of the plan it was refused for. Error lines of an earlier attempt are cleared
    // at the same time.
    setDuplicateApplyPlan(plan);
    setDuplicateApplyWarnings(fileApplyWarnings(plan.warnings));
    setDuplicateApplyErrorMessages({});

    const LogMetadata counts = duplicatePlanCountMetadata(plan);
    if (refusesDuplicateApplyPlan(plan, "move to trash"))
        return false;
    // The dry run must belong to this very selection: its stored signature is compared with the
    // plan's, along with the number of selected items. Changing the selection after the preview
    // therefore leads to the preview-required status and not to a move.
    if (!isDuplicateApplyPreviewValid(duplicateApplyPreviewSelectionSignature_,
                                      duplicateApplyDryRunResult_, plan.selectionSignature,
                                      static_cast<std::int64_t>(plan.selectedItems.size()))) {
        setDuplicateApplyStatus(duplicateApplyStatusTexts::previewRequired.key,
                                duplicateApplyStatusTexts::previewRequired.english);
        logger_.warn("move to trash blocked because preview is missing or stale",
                     duplicateSavingsLogMetadata(plan.savingsEstimate, counts));
        return false;
    }

    // Set before the job is handed over, so that a second request is turned away by the busy
    // check. Both ways back to the main thread, the finish and the stop for kept copies, clear it
    // first; a new exit from the job has to do the same or later moves stay refused.
    setIsDuplicateApplyRunning(true);
    setDuplicateApplyStatus("duplicate_review.apply.status.revalidating",
                            "Revalidating selected copies before Move to Trash...");
    std::vector<DuplicateApplyRevalidationCandidate> candidates = plan.revalidationCandidates();
    DuplicateApplyRevalidator revalidator = duplicateFileRevalidator();
    // The granted roots are looked up here, before the job starts, and moved into it, so the job
    // itself does not query the scan slice for them.
    std::vector<std::string> roots =
        peers_.scan.grantedRoots().grantedRootURLsCovering(plan.selectedPaths());
    DuplicateFinalValidationTexts texts{
        "Selected duplicate copy is not part of the validated apply set.",
        "Selected duplicate copy failed final validation before Move to Trash."};
    logger_.info("move to trash requested",
                 duplicateSavingsLogMetadata(plan.savingsEstimate, counts));

    // The search is obtained from the scan slice now and run in the job after the move, once it is
    // known which copies went.
    ScanSlice::LinkedBytesHandOverSearch findHandOvers = peers_.scan.linkedBytesHandOverSearch();
    // The job outlives this call, so it owns what it uses. Although plan is a reference to a
    // local, capturing it by copy copies the whole plan.
    runInBackground([this, engine = dependencies_.actions, roots = std::move(roots),
                     revalidator = std::move(revalidator), candidates = std::move(candidates),
                     texts = std::move(texts), kept = duplicateReviewKeptCopies(plan), plan,
                     findHandOvers = std::move(findHandOvers)](std::stop_token stop) {
        // Kept in a named local so that access lasts until the job returns, across the check of
        // the kept copies, the revalidation and the move. As a temporary it would end with this
        // statement.
        const SecurityScopedAccess access = startSecurityScopedAccess(roots, roots);
        // Nothing moves unless the copies the preview counted on keeping are still there.
        if (DuplicateKeptCopiesCheck keptCheck = checkDuplicateKeptCopies(kept, stop);
            !keptCheck.allowsMove()) {
            postToMain(this, [this, keptCheck = std::move(keptCheck)] {
                stopDuplicateMoveForUnprovenKeptCopies(keptCheck);
            });
            return;
        }
        // A second line of checking beside the revalidation pass: it is handed to the mover with
        // the engine and the candidates keyed by path. The revalidator is used by both, so it has
        // to stay alive until the move call returns.
        const CleanupPrecheck precheck =
            duplicateFinalValidationPrecheck(candidatesByPath(candidates), revalidator,
                                             &standardizedFinalValidationPath, texts, stop);
        // An empty result means the revalidation blocked the move, and revalidation.issues then
        // says why. A present result can still hold failures of single items.
        auto [revalidation, result] = revalidateThenMoveToTrash(
            [&] { return revalidator.revalidate(candidates, stop); }, *engine, precheck);
        std::vector<LinkedBytesHandOver> handOvers;
        // Done here and not in the finish step, which keeps this search off the main thread.
        // Without a result nothing was moved, so the list stays empty.
        if (result)
            handOvers = findHandOvers(*result);
        postToMain(this, [this, plan, revalidation = std::move(revalidation),
                          result = std::move(result), handOvers = std::move(handOvers)] {
            finishDuplicateMoveToTrash(plan, revalidation, result, handOvers);
        });
    });
    return true;
}

// Runs on the main thread and ends in one of four outcomes: blocked by revalidation, nothing
// moved, partly moved, or all moved. Apart from the blocked case, the review, history and undo
// offer are updated before the outcome is told, so the early returns further down skip only later
// messages and logs.
void DuplicatesSlice::finishDuplicateMoveToTrash(
    const DuplicateReviewApplyPlan& plan, const DuplicateApplyRevalidationResult& revalidation,
    const std::optional<CleanupResult>& result, const std::vector<LinkedBytesHandOver>& handOvers) {
    setIsDuplicateApplyRunning(false);
    // The selection failed revalidation as a whole. Errors, warnings and status are filled from
    // the issues, and the stored preview is not cleared in this branch.
    if (!result) {
        std::vector<std::string> messages;
        for (const DuplicateApplyRevalidationIssue& issue : revalidation.issues)
            messages.push_back(duplicateApplyErrorLine(issue.path, issue.message));
        setDuplicateApplyWarnings(fileApplyWarnings(
            plan.warningsAfterRevalidationIssues(revalidation.issues, dependencies_.localization)));
        setDuplicateApplyErrorMessages(
            duplicateApplyErrorLines(std::move(messages), dependencies_.localization));
        setDuplicateApplyStatus("duplicate_review.apply.status.revalidation_blocked",
                                "Move to Trash blocked: selected files changed since the scan "
                                "or no longer match the "
                                "duplicate proof.");
        logger_.warn(
            "move to trash blocked by revalidation",
            duplicateSavingsLogMetadata(
                plan.savingsEstimate,
                {{"selectedCountBucket", duplicateApplyCountBucket(plan.selectedItems.size())},
                 {"issueCountBucket", duplicateApplyCountBucket(revalidation.issues.size())},
                 {"validCountBucket", duplicateApplyCountBucket(revalidation.validFiles.size())}}));
        peers_.trackAnalytics(AnalyticsEvent::duplicateReviewApplied,
                              {{AnalyticsPropertyKey::action, "move_to_trash"},
                               {AnalyticsPropertyKey::result, "blocked_revalidation"},
                               {AnalyticsPropertyKey::candidateCountBucket,
                                duplicateApplyCountBucket(plan.selectedItems.size())},
                               {AnalyticsPropertyKey::freedBytesBucket, "zero"},
                               {AnalyticsPropertyKey::blockerCountBucket,
                                duplicateApplyCountBucket(revalidation.issues.size())}});
        // Only issues that the predicate reports as gone or changed take their copy out of the
        // review; copies with other issues stay listed.
        dropDuplicateReviewMembersGoneFromDisk(duplicateGoneOrChangedPaths(
            revalidation, &isDuplicateCopyGoneOrChanged, &standardizedReviewPath));
        return;
    }

    // Set for every move that ran, so after a clean success this also replaces the lines of an
    // earlier attempt.
    setDuplicateApplyErrorMessages(
        duplicateApplyErrorMessagesFrom(*result, dependencies_.localization));
    // The dry run, its signature and the plan described a selection that has now been acted on.
    // Clearing them means the next move needs a new preview.
    setDuplicateApplyDryRunResult(std::nullopt);
    setDuplicateApplyPreviewSelectionSignature(std::nullopt);
    setDuplicateApplyPlan(std::nullopt);
    std::set<std::string> movedPaths;
    // The engine's paths are standardized to the form used for the review's members, since the
    // sets are compared with member paths as strings.
    for (const std::string& path : result->successfulPaths)
        movedPaths.insert(standardizedReviewPath(path));
    // Taken from the plan parameter, as the stored plan has just been cleared. It covers only the
    // copies that really moved, which the partial-success text needs.
    const DuplicateSavingsEstimate movedEstimate = plan.savingsEstimateForPaths(movedPaths);
    DuplicateReviewBeforeMove before;
    before.movedPaths = movedPaths;
    // The snapshot must be copied before the next call takes the moved copies out of it; otherwise
    // an undo would have no rows to bring back. In a state other than Completed there is no file
    // review to keep.
    if (const auto* completed =
            std::get_if<DuplicateReviewScanState::Completed>(&duplicateReviewScanState_.value))
        before.files = completed->snapshot;
    refreshDuplicateReviewAfterMoveToTrash(movedPaths);
    // Updates the folder review and returns what an undo needs to restore it, so its result
    // belongs in the same record as the file snapshot.
    before.folders = dropDuplicateFolderReviewMembersAroundMovedCopies(movedPaths);
    // Copies the move found missing are remembered as gone, unlike the moved ones. An undo can
    // return the moved copies to the list but leaves these out.
    dropDuplicateReviewMembersGoneFromDisk(duplicateMissingPaths(*result, &standardizedReviewPath));
    showDuplicateApplyWarningsOfTheSelection();
    // Comes after both reviews have been updated, and takes over the record of their earlier
    // state.
    recordDuplicateMoveToTrash(*result, std::move(before), handOvers);

    const std::string outcome = duplicateApplyResultValue(*result);
    peers_.trackAnalytics(AnalyticsEvent::duplicateReviewApplied,
                          {{AnalyticsPropertyKey::action, "move_to_trash"},
                           {AnalyticsPropertyKey::result, outcome},
                           {AnalyticsPropertyKey::candidateCountBucket,
                            AnalyticsService::countBucket(result->attemptedItemsCount)},
                           {AnalyticsPropertyKey::freedBytesBucket,
                            AnalyticsService::bytesBucket(result->successfulFreedBytes)},
                           {AnalyticsPropertyKey::blockerCountBucket,
                            duplicateApplyCountBucket(result->itemErrors.size())}});

    // Reached when the move ran but no copy went, for example 0 of 3.
    if (result->successfulItemsCount < 1) {
        // The counts are copied into the closure, because result is only a reference to the
        // caller's object and the text may be built after this function has returned.
        setDuplicateApplyStatusMessage([=, this, done = result->successfulItemsCount,
                                        total = result->attemptedItemsCount] {
            return QString::fromStdString(duplicateApplyCountText(
                "duplicate_review.apply.status.failed",
                "Move to Trash failed: {done, plural, other {#}} / {total, plural, =1 {# selected "
                "copy} other {# selected copies}} moved.",
                done, total));
        });
        logger_.warn(
            "move to trash failed",
            {{"result", "failed"},
             {"targetCountBucket", AnalyticsService::countBucket(result->attemptedItemsCount)},
             {"itemErrorCount", std::to_string(result->itemErrors.size())}});
        return;
    }
    // An item error makes the outcome partial even when the counts agree: 5 of 5 moved with one
    // error still asks the user to look at unresolved rows.
    if (result->successfulItemsCount != result->attemptedItemsCount ||
        !result->itemErrors.empty()) {
        // Uses the estimate for the moved copies, not the whole plan. If 2 of 3 copies of 100
        // bytes moved, the logical figure covers the 2, and the physical one is capped by what was
        // freed.
        setDuplicateApplyStatusMessage([=, this, done = result->successfulItemsCount,
                                        total = result->attemptedItemsCount] {
            return QString::fromStdString(formatString(
                duplicateApplyCountText(
                    "duplicate_review.apply.status.partial_success",
                    "Moved {done, plural, other {#}} / {total, plural, =1 {# selected duplicate "
                    "copy} other {# selected duplicate copies}} to Trash. Logical moved: %@ · "
                    "estimated physical savings for moved copies: %@. Review unresolved rows and "
                    "run "
                    "Preview Removal again; physical savings may be lower on copy-on-write or "
                    "cloud "
                    "storage.",
                    done, total),
                dependencies_.localization.interfaceLocale(),
                fileByteCountFormatter(movedEstimate.potentialLogicalSavingsBytes,
                                       dependencies_.localization.interfaceLocale()),
                duplicatePhysicalSavingsText(atMostFreed(
                    movedEstimate.estimatedPhysicalSavingsBytes, result->successfulFreedBytes))));
        });
        logger_.warn(
            "move to trash completed with partial success",
            duplicateSavingsLogMetadata(
                movedEstimate,
                {{"result", "partial"},
                 {"targetCountBucket", AnalyticsService::countBucket(result->attemptedItemsCount)},
                 {"successfulPathCountBucket", duplicateApplyCountBucket(movedPaths.size())},
                 {"itemErrorCount", std::to_string(result->itemErrors.size())}}));
        return;
    }
    // Everything selected has moved, so the plan's own estimate applies here, still capped by the
    // bytes freed.
    const std::optional<std::int64_t> physical = atMostFreed(
        plan.savingsEstimate.estimatedPhysicalSavingsBytes, result->successfulFreedBytes);
    // The moved count is passed for both placeholders, since on this path it equals the number
    // attempted.
    setDuplicateApplyStatusMessage([=, this, done = result->successfulItemsCount,
                                    selectedBytes = plan.selectedLogicalBytes] {
        return QString::fromStdString(formatString(
            duplicateApplyCountText(
                "duplicate_review.apply.status.success",
                "Moved {done, plural, other {#}} / {total, plural, =1 {# selected duplicate copy} "
                "other {# selected duplicate copies}} to Trash. Logical selected: %@ · estimated "
                "physical savings: %@. The system may report less until Trash is emptied and "
                "copy-on-write or cloud accounting settles.",
                done, done),
            dependencies_.localization.interfaceLocale(),
            fileByteCountFormatter(selectedBytes, dependencies_.localization.interfaceLocale()),
            duplicatePhysicalSavingsText(physical)));
    });
    // The logical size stands in only when the physical saving is unknown. A known saving of 0 is
    // passed on as 0.
    peers_.recordReviewValueMoment(AppStoreReviewValueMoment::cleanupApplied,
                                   physical.value_or(plan.selectedLogicalBytes));
    logger_.info(
        "move to trash completed",
        duplicateSavingsLogMetadata(
            plan.savingsEstimate,
            {{"result", "success"},
             {"targetCountBucket", AnalyticsService::countBucket(result->successfulItemsCount)}}));
}

// Turns the moved paths into items with a size and kind for the disk scan. Sizes come from the
// reviews as they were before the move, because the current ones no longer list these copies.
std::vector<CleanedItem>
DuplicatesSlice::duplicateCleanedItems(const CleanupResult& result,
                                       const DuplicateReviewBeforeMove& before) const {
    std::map<std::string, CleanedItem> known;
    // Allocated size is preferred and logical size is the fallback: 4096 allocated for a 100-byte
    // file gives 4096, and an unknown allocation gives 100.
    if (before.files)
        for (const DuplicateReviewGroupPreview& group : before.files->groups)
            for (const DuplicateReviewGroupMemberPreview& member : group.members)
                known.try_emplace(member.path, CleanedItem{member.path,
                                                           member.allocatedSizeInBytes.value_or(
                                                               member.sizeInBytes),
                                                           FileNodeKind::file});
    // Folders are entered after files, and try_emplace does not overwrite, so a path found in both
    // reviews keeps its file entry. Folder entries carry a logical size.
    if (before.folders)
        for (const DuplicateFolderReviewGroupPreview& group : before.folders->groups)
            for (const auto& member : group.members)
                known.try_emplace(member.path, CleanedItem{member.path, member.logicalSizeInBytes,
                                                           FileNodeKind::directory});
    std::vector<CleanedItem> items;
    // Walks the successful paths, so copies that failed to move are not reported as cleaned. A
    // moved path that neither review listed is skipped.
    for (const std::string& moved : result.successfulPaths)
        if (const auto item = known.find(standardizedReviewPath(moved)); item != known.end())
            items.push_back(item->second);
    return peers_.scan.cleanedItemsAsScanned(std::move(items));
}

void DuplicatesSlice::recordDuplicateMoveToTrash(
    const CleanupResult& result, DuplicateReviewBeforeMove before,
    const std::vector<LinkedBytesHandOver>& handOvers) {
    // What went to the Trash leaves the disk scan's lists, map and total too, but for the data
    // of files that keep another name.
    peers_.scan.removeCleanedItems(duplicateCleanedItems(result, before), handOvers);
    // Stays empty when no copy moved, so no history entry is made. Otherwise its id goes along
    // with the undo toast, which ties the offer to that entry.
    std::optional<UUID> historyEntryID;
    if (result.successfulItemsCount >= 1)
        historyEntryID = peers_.cleanup.recordCleanupOperation(
            CleanupActionKind::moveToTrash, result.successfulItemsCount,
            result.successfulFreedBytes, dependencies_.now());
    // Undo is offered only if the move left records to undo with; a move can succeed without any.
    if (!result.undoRecords.empty())
        peers_.cleanup.showUndoMoveToast(result.undoRecords, result.successfulFreedBytes,
                                         historyEntryID, SidebarDestination::duplicates);
    // Read after the toast has been shown, because the id needed below belongs to the offer that
    // call puts up.
    const std::optional<UndoMoveToast>& offer = peers_.cleanup.undoMoveToast();
    if (offer && !result.undoRecords.empty() && (before.files || before.folders)) {
        before.offerID = offer->id;
        // Stored last, when offerID already names the live offer. Stored earlier, a toast change
        // could reach dropDuplicateReviewBeforeMoveOnceItsOfferEnds with an id that does not
        // match, and the record would be thrown away. It replaces the record of an earlier move.
        duplicateReviewBeforeMove_ = std::move(before);
    }
}

// Ties the kept record to the life of its undo offer. Each call adds new connections, so calling
// it twice would run both handlers twice for each signal. The return value is a constant true and
// reports nothing about the connections.
bool DuplicatesSlice::watchDuplicateReviewUndo() {
    connect(&peers_.cleanup, &CleanupSlice::undoMoveToastChanged, this,
            &DuplicatesSlice::dropDuplicateReviewBeforeMoveOnceItsOfferEnds);
    connect(&peers_.cleanup, &CleanupSlice::moveToTrashUndone, this,
            &DuplicatesSlice::restoreDuplicateReviewAfterUndo);
    return true;
}

void DuplicatesSlice::dropDuplicateReviewBeforeMoveOnceItsOfferEnds() {
    if (!duplicateReviewBeforeMove_)
        return;
    const UUID& keptOffer = duplicateReviewBeforeMove_->offerID;
    const std::optional<UndoMoveToast>& offer = peers_.cleanup.undoMoveToast();
    // When the toast is gone the offer may still be in the middle of being undone, and
    // restoreDuplicateReviewAfterUndo will need the record then. A different toast on screen means
    // that the kept offer has ended.
    const bool offerLives =
        offer ? offer->id == keptOffer : peers_.cleanup.undoingOfferID() == keptOffer;
    if (!offerLives)
        duplicateReviewBeforeMove_.reset();
}

// Ignores an undo of any other offer, such as one whose files were not moved from this review.
void DuplicatesSlice::restoreDuplicateReviewAfterUndo(const UUID& offerID,
                                                      const CleanupUndoResult& result) {
    if (!duplicateReviewBeforeMove_ || duplicateReviewBeforeMove_->offerID != offerID)
        return;
    // Moved out and cleared before anything is restored, so one record is used at most once and
    // handlers triggered by the restore find none. It is spent even when no item came back.
    DuplicateReviewBeforeMove before = std::move(*duplicateReviewBeforeMove_);
    duplicateReviewBeforeMove_.reset();
    if (result.restoredItemsCount < 1)
        return;
    if (before.files)
        restoreDuplicateFileReviewAfterUndo(std::move(*before.files), before.movedPaths,
                                            result.restoredPaths);
    // The file and folder reviews are restored separately from the same moved and restored paths,
    // as a move can affect both.
    if (before.folders)
        restoreDuplicateFolderReviewAfterUndo(std::move(*before.folders), before.movedPaths,
                                              result.restoredPaths);
}

// Rebuilds the file review from the snapshot taken before the move, leaving out what is still
// absent. Both before and stillMoved are taken by value because they are consumed or edited here.
void DuplicatesSlice::restoreDuplicateFileReviewAfterUndo(
    DuplicateReviewProgressSnapshot before, std::set<std::string> stillMoved,
    const std::vector<std::string>& restoredPaths) {
    // If the review has left the Completed state since the move, for instance for a new scan, the
    // old snapshot must not be put over it.
    const auto* completed =
        std::get_if<DuplicateReviewScanState::Completed>(&duplicateReviewScanState_.value);
    if (!completed)
        return;
    // Starts from all moved paths and takes off those restored, then adds the ones known to be
    // gone. Moved {a, b} with a restored and c gone leaves {b, c}, so a is listed again and b and
    // c are not.
    for (const std::string& path : restoredPaths)
        stillMoved.erase(standardizedReviewPath(path));
    stillMoved.insert(duplicateReviewGonePaths_.begin(), duplicateReviewGonePaths_.end());
    // Collected before the state is replaced below, since completed points into that state.
    std::set<std::string> listedGroupIDs;
    for (const DuplicateReviewGroupPreview& group : completed->snapshot.groups)
        listedGroupIDs.insert(group.id);
    DuplicateReviewProgressSnapshot snapshot =
        fileSnapshotRemovingMovedMembers(std::move(before), stillMoved);
    DuplicateReviewSelectionsByGroupID selections = duplicateReviewSelectionsByGroupID_;
    // Selections are kept only for groups listed just before the undo. A group that had dissolved
    // and now returns starts with no copy selected for removal.
    std::erase_if(selections,
                  [&](const auto& entry) { return !listedGroupIDs.contains(entry.first); });
    replaceDuplicateReviewSelections(std::move(selections));
    const KeyedText updated{"duplicate_review.status.updated_after_undo",
                            "Duplicate review updated after Undo."};
    snapshot.statusMessage = updated;
    setDuplicateReviewScanState({DuplicateReviewScanState::Completed{std::move(snapshot)}});
    // Called after the selections and the snapshot are in place, so the rows describe the restored
    // review.
    showDuplicateApplyWarningsOfTheSelection();
    // The outcome of the move no longer holds: its copies are back.
    setDuplicateApplyStatus(updated.key, updated.english);
}

// After a move, its undo or the start of a scan the last plan's warnings speak of a selection that
// has changed since; the rows then describe the selection as it now stands.
void DuplicatesSlice::showDuplicateApplyWarningsOfTheSelection() {
    const std::optional<DuplicateReviewApplyPlan> plan = currentDuplicateApplyPlan();
    // Without a plan the rows are emptied, so warnings of an earlier plan do not linger.
    setDuplicateApplyWarnings(
        fileApplyWarnings(plan ? plan->warnings : std::vector<DuplicateReviewApplyWarning>{}));
}

// Ends a move that stopped before any copy was touched. Kept copies that are gone or changed take
// precedence: if there are any, the unreadable ones do not decide the status, though the error
// lines are built from the whole check.
void DuplicatesSlice::stopDuplicateMoveForUnprovenKeptCopies(const DuplicateKeptCopiesCheck& kept) {
    setIsDuplicateApplyRunning(false);
    if (!kept.goneOrChanged.empty()) {
        logger_.warn("move to trash stopped because kept copies are gone or changed",
                     {{"keptCountBucket", duplicateApplyCountBucket(kept.goneOrChanged.size())}});
        // These copies can no longer vouch for their group, so they leave the review and are
        // remembered as gone.
        dropDuplicateReviewMembersGoneFromDisk(kept.goneOrChanged);
        setDuplicateApplyStatus(duplicateApplyStatusTexts::keptCopyChanged.key,
                                duplicateApplyStatusTexts::keptCopyChanged.english);
    } else {
        logger_.warn(
            "move to trash stopped because kept copies could not be read",
            {{"groupCountBucket", duplicateApplyCountBucket(kept.unverifiedKeptPaths.size())}});
        // An unreadable copy may still exist, so it stays in the review. The preview is withdrawn
        // instead, and a new one is needed before the next attempt.
        setDuplicateApplyDryRunResult(std::nullopt);
        setDuplicateApplyPreviewSelectionSignature(std::nullopt);
        setDuplicateApplyStatus(duplicateApplyStatusTexts::keptCopyUnreadable.key,
                                duplicateApplyStatusTexts::keptCopyUnreadable.english);
    }
    setDuplicateApplyErrorMessages(
        duplicateApplyErrorLines(duplicateKeptCopyLines(kept), dependencies_.localization));
    recountDuplicateApplyWarnings();
}

// Drops the moved copies without adding them to duplicateReviewGonePaths_, since an undo would
// otherwise leave them out of the restored list.
void DuplicatesSlice::refreshDuplicateReviewAfterMoveToTrash(
    const std::set<std::string>& movedPaths) {
    dropDuplicateReviewMembers(movedPaths,
                               KeyedText{"duplicate_review.status.updated_after_apply",
                                         "Duplicate review updated after Move to Trash."});
}

void DuplicatesSlice::dropDuplicateReviewMembersGoneFromDisk(
    const std::set<std::string>& gonePaths) {
    // Recorded even when no completed review is there to update, because
    // restoreDuplicateFileReviewAfterUndo reads this set later. Passing no status message leaves
    // the snapshot's own message as it was.
    duplicateReviewGonePaths_.insert(gonePaths.begin(), gonePaths.end());
    dropDuplicateReviewMembers(gonePaths, std::nullopt);
}

// Takes the paths out of the selections first and then out of the completed snapshot. The
// selections are cleaned in every scan state; the snapshot only exists to be changed once the scan
// has completed.
void DuplicatesSlice::dropDuplicateReviewMembers(const std::set<std::string>& paths,
                                                 const std::optional<KeyedText>& statusMessage) {
    // Returning here also leaves the last selection message in place, which matters because
    // callers often pass an empty set of missing paths.
    if (paths.empty())
        return;
    std::set<std::string> moved;
    for (const std::string& path : paths)
        moved.insert(standardizedReviewPath(path));

    DuplicateReviewSelectionsByGroupID selections;
    // The binding is a copy of the entry, so the stored selections stay untouched until the
    // replacement below and the copy can be moved from.
    for (auto [groupID, selection] : duplicateReviewSelectionsByGroupID_) {
        // Covers everything inside a removed folder too: dropping /a also unselects /a/b.txt.
        std::erase_if(selection.selectedRemovalPaths,
                      [&](const std::string& path) { return isPathAtOrBelowAny(path, moved); });
        // A group with nothing left to remove gets no entry, so the map holds only groups with a
        // real selection.
        if (!selection.selectedRemovalPaths.empty())
            selections.emplace(groupID, std::move(selection));
    }
    replaceDuplicateReviewSelections(std::move(selections));
    // It spoke of the copies that have just moved.
    setDuplicateReviewLastSelectionStatusMessage(std::nullopt);

    const auto* completed =
        std::get_if<DuplicateReviewScanState::Completed>(&duplicateReviewScanState_.value);
    if (!completed)
        return;
    // Works on a copy of the snapshot. The pointer refers to the state that is replaced at the
    // end, so it must not be used after that.
    DuplicateReviewProgressSnapshot snapshot =
        fileSnapshotRemovingMovedMembers(completed->snapshot, moved);
    if (statusMessage)
        snapshot.statusMessage = *statusMessage;
    setDuplicateReviewScanState({DuplicateReviewScanState::Completed{std::move(snapshot)}});
}

// The per-group rule passed to snapshotRemovingMovedMembers. An empty result means the group no
// longer holds duplicates and should go. removedLogicalBytes is added to and not reset, so a
// caller can run it over several groups; it is updated even when the group dissolves.
std::optional<DuplicateReviewGroupPreview>
DuplicatesSlice::duplicateReviewGroupRemovingMovedMembers(const DuplicateReviewGroupPreview& group,
                                                          const std::set<std::string>& movedPaths,
                                                          std::int64_t& removedLogicalBytes) {
    std::vector<DuplicateReviewGroupMemberPreview> remaining;
    for (const DuplicateReviewGroupMemberPreview& member : group.members) {
        if (!isPathAtOrBelowAny(member.path, movedPaths))
            remaining.push_back(member);
        else if (addsReclaimableBytes(member))
            removedLogicalBytes += std::max<std::int64_t>(member.sizeInBytes, 0);
    }
    // A single remaining copy is no longer a duplicate: when one of two 100-byte copies moves, 100
    // may be added to the removed bytes and the group ends. The check also guarantees that
    // remaining.front() below has an element.
    if (remaining.size() < 2)
        return std::nullopt;
    // One copy of a group stays out of its savings. When that one went (moved, or changed since
    // the scan), the first copy that stays takes its place: else the physical estimate would
    // count every remaining copy while the logical figure leaves one out.
    if (std::all_of(remaining.begin(), remaining.end(),
                    [](const auto& member) { return member.isReclaimableDuplicate; }))
        remaining.front().isReclaimableDuplicate = false;

    // Starting from a copy keeps the group's id, which the stored selections use as their key.
    DuplicateReviewGroupPreview rebuilt = group;
    rebuilt.fileSizeBytes = std::max<std::int64_t>(group.fileSizeBytes, 0);
    // One copy is always counted as kept: 3 remaining copies of 100 bytes give 200 reclaimable
    // bytes. The size was raised to at least 0 above, so a negative value cannot turn the figure
    // negative.
    rebuilt.logicalReclaimableBytes =
        (static_cast<std::int64_t>(remaining.size()) - 1) * rebuilt.fileSizeBytes;
    rebuilt.potentialLogicalSavingsBytes = rebuilt.logicalReclaimableBytes;
    rebuilt.members = std::move(remaining);
    // Must follow the assignment of the new members, as it recounts from them.
    rebuilt.recountMembers();
    return rebuilt;
}

} // namespace kelvane

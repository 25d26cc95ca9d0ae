/*
 * Rehearses moving the selected duplicate folders to the trash and works out whether the real move
 * may be offered. A preview builds a plan from the completed scan and the stored selections; a
 * background task then checks the kept folders, dry-runs the move, re-checks the selected trees
 * and posts its findings to the main thread. A clean outcome stores the plan's selection signature
 * beside the dry run result. Readiness and warning wording are later judged by comparing that
 * stored pair with a freshly built plan, so a preview stops counting once the selection's
 * signature differs.
 */
#include "ActionsEngine/ActionsEngineType.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderRemovalSupport.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

#include <variant>

namespace kelvane {

// Built anew on each call from the scan state and selections as they stand, so two calls around a
// selection change can differ. Gives nullopt for any state but Completed, which the callers here
// read as having no results to act on.
std::optional<DuplicateFolderReviewApplyPlan>
DuplicatesSlice::currentDuplicateFolderApplyPlan() const {
    const auto* completed = std::get_if<DuplicateFolderReviewScanState::Completed>(
        &duplicateFolderReviewScanState_.value);
    if (!completed)
        return std::nullopt;
    // Every stored selection counts: the plan itself blocks what must not be removed.
    const DuplicateFolderReviewSelections selections(
        duplicateFolderReviewSelectionsByGroupID_.begin(),
        duplicateFolderReviewSelectionsByGroupID_.end());
    return DuplicateFolderReviewApplyPlan::build(completed->snapshot, selections,
                                                 dependencies_.localization);
}

// The closure holds the two string views, not their characters, so callers must pass text that
// outlives the status message, such as string literals. The lookup happens when the closure is
// called, not here.
void DuplicatesSlice::setDuplicateFolderApplyStatus(std::string_view key,
                                                    std::string_view english) {
    setDuplicateFolderApplyStatusMessage([=, this] {
        return QString::fromStdString(dependencies_.localization.localizedString(key, english));
    });
}

void DuplicatesSlice::showDuplicateFolderApplyNeedsScan() {
    setDuplicateFolderApplyStatus(duplicateFolderApplyStatusTexts::scanFirst.key,
                                  duplicateFolderApplyStatusTexts::scanFirst.english);
    setDuplicateFolderApplyErrorMessages({});
    setDuplicateFolderApplyWarnings({});
}

// Returns true only once the background task has been launched. False means the flow was busy, no
// completed scan exists, or the plan was refused; in the last case the stored plan and warnings
// have already been replaced.
bool DuplicatesSlice::previewDuplicateFolderRemoval() {
    if (isDuplicateFolderApplyPreviewRunning_ || isDuplicateFolderApplyRunning_) {
        logger_.debug("folder preview removal ignored because apply flow is busy",
                      exactFolderLogMetadata());
        return false;
    }
    const std::optional<DuplicateFolderReviewApplyPlan> built = currentDuplicateFolderApplyPlan();
    if (!built) {
        showDuplicateFolderApplyNeedsScan();
        logger_.warn("folder preview removal blocked because scan snapshot is unavailable",
                     exactFolderLogMetadata());
        return false;
    }
    // A built plan implies that the scan state was Completed, and the unguarded std::get further
    // down relies on that still holding. The reference points into a local optional, so the
    // background task captures its own copy of the plan.
    const DuplicateFolderReviewApplyPlan& plan = *built;
    // Stored before the remaining gates so the screen shows the plan's warnings and blocked rows,
    // and a started preview always forgets the one before.
    setDuplicateFolderApplyPlan(plan);
    setDuplicateFolderApplyWarnings(folderApplyWarnings(plan.warnings));
    setDuplicateFolderApplyDryRunResult(std::nullopt);
    setDuplicateFolderApplyPreviewSelectionSignature(std::nullopt);
    setDuplicateFolderApplyErrorMessages({});

    // The previous signature and dry run result are already cleared here, so a refused plan cannot
    // leave the move enabled on the strength of an older preview.
    if (refusesDuplicateFolderPlan(plan, "preview removal"))
        return false;

    // Raised after the last early return and lowered first thing in
    // finishDuplicateFolderRemovalPreview. A return added between here and the launch would leave
    // the flag up and make later previews be ignored as busy.
    setIsDuplicateFolderApplyPreviewRunning(true);
    setDuplicateFolderApplyStatus("duplicate_folder_review.apply.status.preview_running",
                                  "Preview Removal is checking selected folders...");
    peers_.countDryRunStarted();

    std::vector<std::string> roots =
        peers_.scan.grantedRoots().grantedRootURLsCovering(plan.selectedPaths());
    // The folders that stay are checked first: a group none of whose kept folders still holds
    // its content leaves, and the dry run covers only the others.
    std::vector<DuplicateFolderKeptGroup> keptGroups = duplicateFolderKeptGroups(
        std::get<DuplicateFolderReviewScanState::Completed>(duplicateFolderReviewScanState_.value)
            .snapshot.groups,
        plan);
    LogMetadata started = duplicateFolderPlanCounts(plan);
    started.emplace("logicalBytesBucket", AnalyticsService::bytesBucket(plan.selectedLogicalBytes));
    logger_.info("folder preview removal started", started);

    // Not kept apart from the other tasks: a preview is never cancelled on its own, and the
    // running flag keeps a second one from starting.
    runInBackground([this, pool = dependencies_.taskPool, engine = dependencies_.actions,
                     roots = std::move(roots), keptGroups = std::move(keptGroups),
                     revalidator = duplicateFolderRevalidator(true), plan](std::stop_token stop) {
        // Kept as a named local so that it lives until the task body ends, past the keeper check,
        // the dry run and the re-check. A temporary would be gone before the first of them.
        const SecurityScopedAccess access = startSecurityScopedAccess(roots, roots);
        DuplicateFolderKeptCheck kept = checkDuplicateFolderKeepers(keptGroups, revalidator, stop);
        const std::vector<DuplicateFolderApplyRevalidationCandidate> candidates =
            duplicateFolderRevalidationCandidates(plan, kept);
        // Taken from the same candidates that are re-checked below, so the dry run and the
        // re-check speak of the same folders. With five folders selected and two of them in a
        // group that leaves, both cover three.
        std::vector<std::string> paths;
        for (const DuplicateFolderApplyRevalidationCandidate& candidate : candidates)
            paths.push_back(candidate.path);
        // With no candidate left the engine is not called and a default result stands in for the
        // dry run; the finishing method then tells that case by the empty plan and the groups that
        // left.
        CleanupResult result = paths.empty()
                                   ? CleanupResult{}
                                   : engine->perform(CleanupActionKind::moveToTrash, paths, true);
        // The selected trees get the re-check Move to Trash gives them: the dry run alone takes
        // a folder replaced by a symbolic link for the copy it was.
        DuplicateFolderApplyRevalidationResult selected =
            candidates.empty() ? DuplicateFolderApplyRevalidationResult{}
                               : revalidator.revalidate(candidates, stop);
        postToMain(this, [this, plan, result = std::move(result), kept = std::move(kept),
                          selected = std::move(selected)] {
            finishDuplicateFolderRemovalPreview(plan, result, kept, selected);
        });
    });
    return true;
}

void DuplicatesSlice::finishDuplicateFolderRemovalPreview(
    const DuplicateFolderReviewApplyPlan& previewed, const CleanupResult& result,
    const DuplicateFolderKeptCheck& kept, const DuplicateFolderApplyRevalidationResult& selected) {
    setIsDuplicateFolderApplyPreviewRunning(false);
    // Has to come before the plan is rebuilt, because the rebuilt plan reads the selection that
    // this call reduces. When no group left and no kept path changed, the previewed plan is reused
    // as it is.
    leaveDuplicateFolderGroupsWithoutKeeper(kept);
    // What is left of the selection is what the dry run covered.
    const DuplicateFolderReviewApplyPlan plan =
        kept.leavingGroups.empty() && kept.changedOrGonePaths.empty()
            ? previewed
            : currentDuplicateFolderApplyPlan().value_or(previewed);
    setDuplicateFolderApplyPlan(plan);
    setDuplicateFolderApplyDryRunResult(result);
    // Findings of the re-check that the dry run has not already reported, with paths compared in
    // standardized form. A folder that failed both ways thus gets its error line from the dry run
    // alone.
    const std::vector<DuplicateFolderApplyRevalidationIssue> issues =
        duplicateIssuesBesidesDryRunErrors(selected, result, &standardizedFolderPath);
    setDuplicateFolderApplyWarnings(
        folderApplyWarnings(plan.warningsAfterDryRun(result, issues, dependencies_.localization)));
    std::vector<std::string> errorLines = result.errorMessages();
    for (const DuplicateFolderApplyRevalidationIssue& issue : issues)
        errorLines.push_back(duplicateApplyErrorLine(issue.path, issue.message));
    setDuplicateFolderApplyErrorMessages(duplicateFolderApplyLines(
        kept.leavingGroups,
        duplicateApplyErrorLines(std::move(errorLines), dependencies_.localization)));

    // Three outcomes follow. Nothing is left to move because the groups left; or the dry run and
    // the re-check both passed; or something failed. Only the middle one stores a signature. The
    // dry run is measured against the plan as it is now: if two of five folders left with their
    // group, three are expected.
    if (plan.selectedItems.empty() && !kept.leavingGroups.empty()) {
        setDuplicateFolderApplyPreviewSelectionSignature(std::nullopt);
        showDuplicateFolderGroupsLeft(kept.leavingGroups.size());
    } else if (isCleanDuplicateDryRun(result,
                                      static_cast<std::int64_t>(plan.selectedItems.size())) &&
               selected.isFullyValid()) {
        // The signature of the rebuilt plan, not of the one the preview began with: readiness
        // compares it with a plan built from the reduced selection. This setter also completes the
        // pair readiness looks for, since the dry run result was stored earlier.
        setDuplicateFolderApplyPreviewSelectionSignature(plan.selectionSignature);
        // The counts and bytes are copied into the closure, so the message can be worded after the
        // result and the plan are gone.
        setDuplicateFolderApplyStatusMessage([=, this, done = result.successfulItemsCount,
                                              total = result.attemptedItemsCount,
                                              selectedBytes = plan.selectedLogicalBytes] {
            // Worded in two steps: the plural forms are settled first, then %@ is replaced by the
            // formatted size. Three of three reads "3 / 3 folders", one of one "1 / 1 folder".
            return QString::fromStdString(formatString(
                duplicateApplyCountText(
                    "duplicate_folder_review.apply.status.preview_ready",
                    "Preview Removal ready: {done, plural, other {#}} / {total, plural, =1 {# "
                    "folder} "
                    "other {# folders}} checked · logical selected %@. Final Move to Trash will "
                    "recompute exact folder fingerprints.",
                    done, total),
                dependencies_.localization.interfaceLocale(),
                fileByteCountFormatter(selectedBytes,
                                       dependencies_.localization.interfaceLocale())));
        });
    } else {
        setDuplicateFolderApplyPreviewSelectionSignature(std::nullopt);
        // A folder that passed the dry run but failed the re-check does not count as done: three
        // dry run successes, one of them listed in the issues, read as 2.
        setDuplicateFolderApplyStatusMessage([=, this,
                                              done = duplicateItemsPassingBoth(
                                                  result.successfulItemsCount, issues),
                                              total = result.attemptedItemsCount] {
            return QString::fromStdString(duplicateApplyCountText(
                "duplicate_folder_review.apply.status.preview_blocked",
                "Preview Removal found issues: {done, plural, other {#}} / {total, plural, =1 {# "
                "folder} other {# folders}} checked. Resolve errors before Move to Trash.",
                done, total));
        });
    }

    logger_.info(
        "folder preview removal completed",
        exactFolderLogMetadata(
            {{"result", duplicateApplyResultValue(result)},
             {"candidateCountBucket", AnalyticsService::countBucket(result.attemptedItemsCount)},
             {"errorCountBucket", duplicateFolderCountBucket(result.itemErrors.size())},
             {"leftGroupCountBucket", duplicateFolderCountBucket(kept.leavingGroups.size())}}));
    // Union of what the dry run found missing and what the re-check found gone or changed. Both
    // sides use standardized paths, so a folder reported by both appears once in the set.
    std::set<std::string> gone = duplicateMissingPaths(result, &standardizedFolderPath);
    gone.merge(
        duplicateGoneOrChangedPaths(selected, &isFolderGoneOrChanged, &standardizedFolderPath));
    dropDuplicateFolderReviewMembersGoneFromDisk(gone);
    // Runs after the members are dropped, so the rows count what remains while keeping the
    // findings published above.
    recountDuplicateFolderApplyWarnings();
}

// The reason is more than log text: "scan_state_changed" also keeps the current status message
// from being replaced.
void DuplicatesSlice::invalidateDuplicateFolderApplyPreview(const std::string& reason) {
    // Both flags must be read before the setters below clear what they look at. They differ after
    // a preview that found issues: it left a dry run result but no signature, so its end is logged
    // while its status stays on screen.
    const bool hadPreview = duplicateFolderApplyDryRunResult_.has_value() ||
                            duplicateFolderApplyPreviewSelectionSignature_.has_value();
    const bool wasReady = duplicateFolderApplyPreviewSelectionSignature_.has_value();
    setDuplicateFolderApplyDryRunResult(std::nullopt);
    setDuplicateFolderApplyPreviewSelectionSignature(std::nullopt);
    setDuplicateFolderApplyPlan(std::nullopt);
    if (hadPreview)
        logger_.debug("duplicate folder apply preview invalidated",
                      exactFolderLogMetadata({{"reason", reason}}));
    if (!std::holds_alternative<DuplicateFolderReviewScanState::Completed>(
            duplicateFolderReviewScanState_.value))
        return;
    // As for files: a rescan or a check that found folders gone keeps its own status.
    if (wasReady && reason != "scan_state_changed")
        setDuplicateFolderApplyStatus(duplicateFolderApplyStatusTexts::previewRequired.key,
                                      duplicateFolderApplyStatusTexts::previewRequired.english);
    recountDuplicateFolderApplyWarnings();
}

// The rows follow the folder selection as it now stands and keep what the last check found on
// disk.
void DuplicatesSlice::recountDuplicateFolderApplyWarnings() {
    using Kind = DuplicateReviewApplyWarningKind;
    const std::optional<DuplicateFolderReviewApplyPlan> plan = currentDuplicateFolderApplyPlan();
    if (!plan)
        return;
    // Starts from the plan's own warnings, so kinds that depend on the selection are counted
    // afresh. The four kinds in the loop come from checks on disk, which a plan built from the
    // snapshot does not repeat, and are carried over from the rows now shown; those must be read
    // before they are overwritten below.
    DuplicateReviewApplyWarningCounts counts(plan->warnings);
    const DuplicateReviewApplyWarningCounts shown(duplicateFolderApplyWarnings_);
    for (const Kind finding : {Kind::stale, Kind::missing, Kind::hashMismatch, Kind::dryRunError})
        counts.add(finding, shown[finding]);
    const bool previewed = isDuplicateFolderApplyPreviewValid(*plan);
    setDuplicateFolderApplyWarnings(folderApplyWarnings(
        // The recipe words each kind's message.
        counts.warnings([](Kind, std::int64_t) { return std::string(); }), previewed));
}

// Needs both a stored signature matching this plan's and a dry run result that fits its number of
// items. Pass a freshly built plan, or the answer speaks of an outdated selection.
bool DuplicatesSlice::isDuplicateFolderApplyPreviewValid(
    const DuplicateFolderReviewApplyPlan& plan) const {
    return isDuplicateApplyPreviewValid(duplicateFolderApplyPreviewSelectionSignature_,
                                        duplicateFolderApplyDryRunResult_, plan.selectionSignature,
                                        static_cast<std::int64_t>(plan.selectedItems.size()));
}

// Connects the inputs of the readiness recount to it; an input added there needs its signal added
// here. The signals must share one member type for the braced list to compile. Call it once: Qt
// permits duplicate connections, and a second call would run the recount twice per change.
bool DuplicatesSlice::watchDuplicateFolderMoveToTrashReadiness() {
    for (auto signal : {&DuplicatesSlice::isDuplicateFolderApplyPreviewRunningChanged,
                        &DuplicatesSlice::isDuplicateFolderApplyRunningChanged,
                        &DuplicatesSlice::duplicateFolderReviewScanStateChanged,
                        &DuplicatesSlice::duplicateFolderReviewSelectionsByGroupIDChanged,
                        &DuplicatesSlice::duplicateFolderApplyDryRunResultChanged,
                        &DuplicatesSlice::duplicateFolderApplyPreviewSelectionSignatureChanged})
        connect(this, signal, this, &DuplicatesSlice::recomputeDuplicateFolderMoveToTrashReadiness);
    return true;
}

// Runs on each connected change, so it also sees half-updated states. As a clean preview finishes,
// the new dry run result alone still gives false; the flag turns true when the signature follows.
void DuplicatesSlice::recomputeDuplicateFolderMoveToTrashReadiness() {
    if (isDuplicateFolderApplyPreviewRunning_ || isDuplicateFolderApplyRunning_) {
        setIsDuplicateFolderMoveToTrashReady(false);
        return;
    }
    const std::optional<DuplicateFolderReviewApplyPlan> plan = currentDuplicateFolderApplyPlan();
    setIsDuplicateFolderMoveToTrashReady(plan && !plan->selectedItems.empty() &&
                                         !plan->hasErrorWarnings() &&
                                         isDuplicateFolderApplyPreviewValid(*plan));
}

TextRecipe<std::vector<DuplicateReviewApplyWarning>>
DuplicatesSlice::folderApplyWarnings(std::vector<DuplicateReviewApplyWarning> warnings,
                                     bool afterCleanPreview) const {
    return wordedApplyWarnings(std::move(warnings),
                               afterCleanPreview ? &localizedFolderWarningMessageAfterCleanPreview
                                                 : &localizedFolderWarningMessage,
                               dependencies_.localization);
}

} // namespace kelvane

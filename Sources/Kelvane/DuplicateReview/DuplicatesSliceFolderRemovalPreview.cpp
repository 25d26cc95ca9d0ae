/*
 * Checks the selected duplicate folders before they may be moved to the Trash and ties the result
 * to the selection it was made for. A plan is built afresh from the completed scan and the stored
 * selections, passes several gates, and is then tried by the actions engine in a background task
 * that posts its result back to the main thread. A clean result stores the plan's selection
 * signature beside the dry-run result, and readiness needs both to fit the plan as it stands now.
 * Changes to the inputs recompute readiness through signals once
 * watchDuplicateFolderMoveToTrashReadiness has connected them.
 */
#include "ActionsEngine/ActionsEngineType.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/DuplicateReview/DuplicateFolderRemovalSupport.h"
#include "Kelvane/DuplicateReview/DuplicatesSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

#include <variant>

namespace kelvane {

// Nothing is cached: each call builds the plan from the present scan snapshot and selections, so
// callers can compare it with a stored preview. Without a completed scan there is no snapshot to
// plan from and the result is empty.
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

// The lambda copies the two views, not the characters behind them, so the texts passed in must
// outlive every later run of the lambda, as string literals do.
void DuplicatesSlice::setDuplicateFolderApplyStatus(std::string_view key,
                                                    std::string_view english) {
    setDuplicateFolderApplyStatusMessage([=, this] {
        return QString::fromStdString(dependencies_.localization.localizedString(key, english));
    });
}

// Errors and warnings go too, so rows of an earlier plan do not stand beside the request to scan
// first.
void DuplicatesSlice::showDuplicateFolderApplyNeedsScan() {
    setDuplicateFolderApplyStatus(duplicateFolderApplyStatusTexts::scanFirst.key,
                                  duplicateFolderApplyStatusTexts::scanFirst.english);
    setDuplicateFolderApplyErrorMessages({});
    setDuplicateFolderApplyWarnings({});
}

// Returns true only when the background check was started. A busy flow, an absent scan, an empty
// selection and a blocked plan all return false, and each but the busy case leaves its own status
// text.
bool DuplicatesSlice::previewDuplicateFolderRemoval() {
    // This gate comes before any setter, so a second call leaves the plan and results of the
    // running one untouched.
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
    const DuplicateFolderReviewApplyPlan& plan = *built;
    // Stored before the remaining gates so the screen shows the plan's warnings and blocked rows,
    // and a started preview always forgets the one before.
    setDuplicateFolderApplyPlan(plan);
    setDuplicateFolderApplyWarnings(folderApplyWarnings(plan.warnings));
    setDuplicateFolderApplyDryRunResult(std::nullopt);
    setDuplicateFolderApplyPreviewSelectionSignature(std::nullopt);
    setDuplicateFolderApplyErrorMessages({});

    const LogMetadata counts{
        {"selectedCountBucket", duplicateFolderCountBucket(plan.selectedItems.size())},
        {"groupCountBucket", AnalyticsService::countBucket(plan.selectedGroupCount)}};
    if (plan.selectedItems.empty()) {
        setDuplicateFolderApplyStatus(duplicateFolderApplyStatusTexts::noSelection.key,
                                      duplicateFolderApplyStatusTexts::noSelection.english);
        logger_.warn("folder preview removal blocked because selection is empty",
                     exactFolderLogMetadata());
        return false;
    }
    // With three folders selected and an error-level warning on one, nothing is checked: the
    // engine gets the whole selection or none of it.
    if (plan.hasErrorWarnings()) {
        setDuplicateFolderApplyStatus(duplicateFolderApplyStatusTexts::blockedSelection.key,
                                      duplicateFolderApplyStatusTexts::blockedSelection.english);
        LogMetadata metadata = exactFolderLogMetadata(counts);
        metadata.emplace("blockedCountBucket",
                         duplicateFolderCountBucket(plan.blockedItems.size()));
        logger_.warn("folder preview removal blocked by plan warnings", metadata);
        return false;
    }

    // Raised before the task is queued and lowered in finishDuplicateFolderRemovalPreview; in
    // between, further previews are refused and readiness is false.
    setIsDuplicateFolderApplyPreviewRunning(true);
    setDuplicateFolderApplyStatus("duplicate_folder_review.apply.status.preview_running",
                                  "Preview Removal is checking selected folders...");
    peers_.countDryRunStarted();

    // Paths, roots and kept copies are gathered here, before the task starts, so the background
    // work uses its own copies and does not read slice state that may change meanwhile.
    std::vector<std::string> paths = plan.selectedPaths();
    std::vector<std::string> roots = peers_.scan.grantedRoots().grantedRootURLsCovering(paths);
    // The folders that stay are looked at too, as in the file mode.
    std::vector<DuplicateKeptCopy> kept = duplicateFolderReviewKeptCopies(plan);
    LogMetadata started = exactFolderLogMetadata(counts);
    started.emplace("logicalBytesBucket", AnalyticsService::bytesBucket(plan.selectedLogicalBytes));
    logger_.info("folder preview removal started", started);

    // Not kept apart from the other tasks: a preview is never cancelled on its own, and the
    // running flag keeps a second one from starting.
    runInBackground([this, engine = dependencies_.actions, roots = std::move(roots),
                     paths = std::move(paths), kept = std::move(kept), plan](std::stop_token) {
        // A named local lives until the lambda ends, so the access spans both the engine's check
        // and the look at the kept folders.
        const SecurityScopedAccess access = startSecurityScopedAccess(roots, roots);
        CleanupResult result = engine->perform(CleanupActionKind::moveToTrash, paths, true);
        std::set<std::string> keptGone = duplicateKeptCopiesGoneOrChanged(kept);
        // The result goes back through the main thread because finishing writes slice state and
        // emits signals.
        postToMain(this, [this, plan, result = std::move(result), keptGone = std::move(keptGone)] {
            finishDuplicateFolderRemovalPreview(plan, result, keptGone);
        });
    });
    return true;
}

// Takes the plan that was checked, not a new one, since the selection may have changed during the
// run. Its signature is then compared with that of the current plan, so a late result does not
// make another selection ready.
void DuplicatesSlice::finishDuplicateFolderRemovalPreview(
    const DuplicateFolderReviewApplyPlan& plan, const CleanupResult& result,
    const std::set<std::string>& keptGone) {
    setIsDuplicateFolderApplyPreviewRunning(false);
    // Stored again because invalidateDuplicateFolderApplyPreview may have cleared it while the
    // check ran.
    setDuplicateFolderApplyPlan(plan);
    setDuplicateFolderApplyDryRunResult(result);
    setDuplicateFolderApplyWarnings(
        folderApplyWarnings(plan.warningsAfterDryRun(result, dependencies_.localization)));
    setDuplicateFolderApplyErrorMessages(
        duplicateApplyErrorMessagesFrom(result, dependencies_.localization));

    // The number of selected folders goes along with the result: for a plan of 3 folders, the
    // result is judged against 3.
    if (isCleanDuplicateDryRun(result, static_cast<std::int64_t>(plan.selectedItems.size()))) {
        setDuplicateFolderApplyPreviewSelectionSignature(plan.selectionSignature);
        // Counts and bytes are captured as numbers because result and plan are references that end
        // with this call, while the text may be worded later.
        setDuplicateFolderApplyStatusMessage([=, this, done = result.successfulItemsCount,
                                              total = result.attemptedItemsCount,
                                              selectedBytes = plan.selectedLogicalBytes] {
            // Two passes: the plural parts are filled first and leave %@ in place for the byte
            // count. With done 3 and total 3 the text reads "3 / 3 folders checked"; with 1 and 1
            // it reads "1 / 1 folder checked".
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
        // The dry-run result stays for display, but without a signature it cannot make the move
        // ready.
        setDuplicateFolderApplyPreviewSelectionSignature(std::nullopt);
        setDuplicateFolderApplyStatusMessage([=, this, done = result.successfulItemsCount,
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
             {"errorCountBucket", duplicateFolderCountBucket(result.itemErrors.size())}}));
    std::set<std::string> gone = duplicateMissingPaths(result, &standardizedFolderPath);
    // Selected folders found missing and kept folders gone or changed leave the scan groups in one
    // step.
    gone.insert(keptGone.begin(), keptGone.end());
    dropDuplicateFolderReviewMembersGoneFromDisk(gone);
    // The groups it was made for have changed under it: it is looked at again before any move.
    if (!keptGone.empty() &&
        isCleanDuplicateDryRun(result, static_cast<std::int64_t>(plan.selectedItems.size())))
        setDuplicateFolderApplyStatus(duplicateFolderApplyStatusTexts::previewRequired.key,
                                      duplicateFolderApplyStatusTexts::previewRequired.english);
    // Runs last, because dropping members can change the plan, and the wording depends on whether
    // the preview still fits it.
    recountDuplicateFolderApplyWarnings();
}

std::vector<DuplicateKeptCopy>
DuplicatesSlice::duplicateFolderReviewKeptCopies(const DuplicateFolderReviewApplyPlan& plan) const {
    const auto* completed = std::get_if<DuplicateFolderReviewScanState::Completed>(
        &duplicateFolderReviewScanState_.value);
    if (!completed)
        return {};
    // A folder is described by its path alone, so the second field stays empty.
    return duplicateKeptCopies(completed->snapshot.groups, plan.selectedItems,
                               [](const DuplicateFolderReviewGroupMemberPreview& member) {
                                   return DuplicateKeptCopy{member.path, std::nullopt};
                               });
}

void DuplicatesSlice::invalidateDuplicateFolderApplyPreview(const std::string& reason) {
    // Both flags must be read before the setters below clear their sources. A preview that found
    // issues has a result but no signature: it counts as had, not as ready, so its end is logged
    // but the status text stays.
    const bool hadPreview = duplicateFolderApplyDryRunResult_.has_value() ||
                            duplicateFolderApplyPreviewSelectionSignature_.has_value();
    const bool wasReady = duplicateFolderApplyPreviewSelectionSignature_.has_value();
    setDuplicateFolderApplyDryRunResult(std::nullopt);
    setDuplicateFolderApplyPreviewSelectionSignature(std::nullopt);
    setDuplicateFolderApplyPlan(std::nullopt);
    if (hadPreview)
        logger_.debug("duplicate folder apply preview invalidated",
                      exactFolderLogMetadata({{"reason", reason}}));
    // Without a completed scan no plan can be built, so status and warnings are left as they are.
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
    DuplicateReviewApplyWarningCounts counts(plan->warnings);
    const DuplicateReviewApplyWarningCounts shown(duplicateFolderApplyWarnings_);
    // Only a check on disk yields these four kinds, so 2 missing folders shown now are carried
    // into the new rows. The plan must not count these kinds itself, or every recount would add
    // them again.
    for (const Kind finding : {Kind::stale, Kind::missing, Kind::hashMismatch, Kind::dryRunError})
        counts.add(finding, shown[finding]);
    const bool previewed = isDuplicateFolderApplyPreviewValid(*plan);
    setDuplicateFolderApplyWarnings(folderApplyWarnings(
        // The recipe words each kind's message.
        counts.warnings([](Kind, std::int64_t) { return std::string(); }), previewed));
}

// If folders A and B were previewed and C is then selected, the stored signature still belongs to
// A and B while the plan's covers all three.
bool DuplicatesSlice::isDuplicateFolderApplyPreviewValid(
    const DuplicateFolderReviewApplyPlan& plan) const {
    return isDuplicateApplyPreviewValid(duplicateFolderApplyPreviewSelectionSignature_,
                                        duplicateFolderApplyDryRunResult_, plan.selectionSignature,
                                        static_cast<std::int64_t>(plan.selectedItems.size()));
}

bool DuplicatesSlice::watchDuplicateFolderMoveToTrashReadiness() {
    // The list must name every input that recomputeDuplicateFolderMoveToTrashReadiness reads, or
    // readiness goes stale. Calling this twice would connect each signal twice.
    for (auto signal : {&DuplicatesSlice::isDuplicateFolderApplyPreviewRunningChanged,
                        &DuplicatesSlice::isDuplicateFolderApplyRunningChanged,
                        &DuplicatesSlice::duplicateFolderReviewScanStateChanged,
                        &DuplicatesSlice::duplicateFolderReviewSelectionsByGroupIDChanged,
                        &DuplicatesSlice::duplicateFolderApplyDryRunResultChanged,
                        &DuplicatesSlice::duplicateFolderApplyPreviewSelectionSignatureChanged})
        connect(this, signal, this, &DuplicatesSlice::recomputeDuplicateFolderMoveToTrashReadiness);
    return true;
}

void DuplicatesSlice::recomputeDuplicateFolderMoveToTrashReadiness() {
    if (isDuplicateFolderApplyPreviewRunning_ || isDuplicateFolderApplyRunning_) {
        setIsDuplicateFolderMoveToTrashReady(false);
        return;
    }
    const std::optional<DuplicateFolderReviewApplyPlan> plan = currentDuplicateFolderApplyPlan();
    // The test for a plan comes first because the later conditions dereference it.
    setIsDuplicateFolderMoveToTrashReady(plan && !plan->selectedItems.empty() &&
                                         !plan->hasErrorWarnings() &&
                                         isDuplicateFolderApplyPreviewValid(*plan));
}

TextRecipe<std::vector<DuplicateReviewApplyWarning>>
DuplicatesSlice::folderApplyWarnings(std::vector<DuplicateReviewApplyWarning> warnings,
                                     bool afterCleanPreview) const {
    // Only the wording function depends on the flag; the same warnings are passed on either way.
    return wordedApplyWarnings(std::move(warnings),
                               afterCleanPreview ? &localizedFolderWarningMessageAfterCleanPreview
                                                 : &localizedFolderWarningMessage,
                               dependencies_.localization);
}

} // namespace kelvane

/*
 * Runs the removal preview and decides whether the selected copies may be moved. It builds an
 * apply plan from the completed scan and the current selections, refuses a plan with error
 * warnings or no items, then does a dry run and two disk checks in the background and posts the
 * results to the main thread. A clean run stores the dry-run result and the plan's selection
 * signature; readiness is worked out from that pair and a freshly built plan. The two running
 * flags keep a second preview from starting and hold readiness off. Invalidation empties the pair,
 * while warnings about findings on disk are carried over into the recounted list.
 */
#include "ActionsEngine/ActionsEngineType.h"
#include "Analytics/AnalyticsService.h"
#include "DuplicateEngine/DuplicateApplyRevalidator.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/DuplicatesSlice/DuplicateRemovalSupport.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Kelvane/Onboarding/AppStoreReviewState.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <iterator>
#include <variant>

namespace kelvane {

std::string DuplicatesSlice::duplicateApplyText(std::string_view key,
                                                std::string_view english) const {
    return dependencies_.localization.localizedString(key, english);
}

// The status is passed on as a function that words the text when called. It captures the two views
// and not their characters, so callers must pass text that lives at least as long as the status,
// as string literals do.
void DuplicatesSlice::setDuplicateApplyStatus(std::string_view key, std::string_view english) {
    setDuplicateApplyStatusMessage(
        [=, this] { return QString::fromStdString(duplicateApplyText(key, english)); });
}

// Both numbers go in as named plural arguments, so a translation can order and inflect them
// freely. With done 2 and total 3, the English preview pattern gives "2 / 3 copies checked"; with
// 1 and 1 it gives "1 / 1 copy checked". A %@ in the pattern is for the caller to fill.
std::string DuplicatesSlice::duplicateApplyCountText(std::string_view key, std::string_view pattern,
                                                     std::int64_t done, std::int64_t total) const {
    return pluralText(dependencies_.localization, key, pattern, {{"done", done}, {"total", total}});
}

std::string
DuplicatesSlice::duplicatePhysicalSavingsText(const std::optional<std::int64_t>& bytes) const {
    // This tests whether a figure is present, not whether it is zero: zero bytes is a known saving
    // and is formatted as such, while an absent figure reads "unknown".
    if (!bytes)
        return duplicateApplyText("duplicate_review.savings.physical_unknown", "unknown");
    return fileByteCountFormatter(*bytes, dependencies_.localization.interfaceLocale());
}

// Leaves ignored and blocked groups out of what a plan may contain. The work is done on a copy, so
// the stored selections stay as they are, and entries for groups not in the given list pass
// through unchanged.
DuplicateReviewSelectionsByGroupID DuplicatesSlice::duplicateApplySelectionsByGroupID(
    const std::vector<DuplicateReviewGroupPreview>& groups) {
    DuplicateReviewSelectionsByGroupID selections = duplicateReviewSelectionsByGroupID_;
    for (const DuplicateReviewGroupPreview& group : groups) {
        const duplicateindex::DuplicateReviewQueueState state = duplicateReviewQueueState(group);
        if (state == duplicateindex::DuplicateReviewQueueState::ignored ||
            state == duplicateindex::DuplicateReviewQueueState::blocked)
            selections.erase(group.id);
    }
    return selections;
}

// Builds a new plan on each call, so a caller gets the selections and queue states as they stand
// now and can compare its signature with that of an earlier preview. Without a completed scan
// there is no plan, even if a running scan already has groups to show.
std::optional<DuplicateReviewApplyPlan> DuplicatesSlice::currentDuplicateApplyPlan() {
    const auto* completed =
        std::get_if<DuplicateReviewScanState::Completed>(&duplicateReviewScanState_.value);
    if (!completed)
        return std::nullopt;
    return DuplicateReviewApplyPlan::build(
        completed->snapshot, duplicateApplySelectionsByGroupID(completed->snapshot.groups),
        dependencies_.localization);
}

void DuplicatesSlice::showDuplicateApplyNeedsScan() {
    setDuplicateApplyStatus(duplicateApplyStatusTexts::scanFirst.key,
                            duplicateApplyStatusTexts::scanFirst.english);
    // Errors and warnings from an earlier plan are emptied too, or they would stay listed beside a
    // status that asks for a scan.
    setDuplicateApplyErrorMessages({});
    setDuplicateApplyWarnings({});
}

LogMetadata DuplicatesSlice::duplicatePlanCountMetadata(const DuplicateReviewApplyPlan& plan) {
    return {{"selectedCountBucket", duplicateApplyCountBucket(plan.selectedItems.size())},
            {"groupCountBucket", AnalyticsService::countBucket(plan.selectedGroupCount)}};
}

// Returns true when the plan must not go on. The status and a log entry are set by then, so the
// caller only has to leave. The action is used as the start of the log text: "preview removal"
// gives "preview removal blocked by plan warnings".
bool DuplicatesSlice::refusesDuplicateApplyPlan(const DuplicateReviewApplyPlan& plan,
                                                std::string_view action) {
    const std::string prefix(action);
    // A selection of refused rows only is no empty selection: the refusal says why.
    if (plan.hasErrorWarnings()) {
        setDuplicateApplyStatus(duplicateApplyStatusTexts::blockedSelection.key,
                                duplicateApplyStatusTexts::blockedSelection.english);
        LogMetadata metadata = duplicatePlanCountMetadata(plan);
        metadata.emplace("blockedCountBucket", duplicateApplyCountBucket(plan.blockedItems.size()));
        logger_.warn(prefix + " blocked by plan warnings",
                     duplicateSavingsLogMetadata(plan.savingsEstimate, std::move(metadata)));
        return true;
    }
    if (plan.selectedItems.empty()) {
        setDuplicateApplyStatus(duplicateApplyStatusTexts::noSelection.key,
                                duplicateApplyStatusTexts::noSelection.english);
        logger_.warn(prefix + " blocked because selection is empty");
        return true;
    }
    return false;
}

// True means that the checks were started, not that they passed; their outcome arrives later
// through finishDuplicateRemovalPreview. On each path that returns false no background work has
// been started.
bool DuplicatesSlice::previewDuplicateRemoval() {
    // Preview and apply write the same plan, result, warning and status fields, so neither flag
    // may be set when a preview begins.
    if (isDuplicateApplyPreviewRunning_ || isDuplicateApplyRunning_) {
        logger_.debug("preview removal ignored because duplicate apply flow is busy");
        return false;
    }
    const std::optional<DuplicateReviewApplyPlan> built = currentDuplicateApplyPlan();
    if (!built) {
        showDuplicateApplyNeedsScan();
        logger_.warn("preview removal blocked because scan snapshot is unavailable");
        return false;
    }
    const DuplicateReviewApplyPlan& plan = *built;
    setDuplicateApplyPlan(plan);
    setDuplicateApplyWarnings(fileApplyWarnings(plan.warnings));
    // The old result and signature are emptied before the plan is judged. If this came after the
    // refusal check, a refused plan would leave an earlier preview's approval standing.
    setDuplicateApplyDryRunResult(std::nullopt);
    setDuplicateApplyPreviewSelectionSignature(std::nullopt);
    setDuplicateApplyErrorMessages({});

    const LogMetadata counts = duplicatePlanCountMetadata(plan);
    if (refusesDuplicateApplyPlan(plan, "preview removal"))
        return false;

    // Set before the background work is queued, so that a second call is turned away at the top
    // and readiness stays false until finishDuplicateRemovalPreview clears the flag.
    setIsDuplicateApplyPreviewRunning(true);
    setDuplicateApplyStatus("duplicate_review.apply.status.preview_running",
                            "Preview Removal is checking selected copies...");
    peers_.countDryRunStarted();

    std::vector<std::string> paths = plan.selectedPaths();
    // This lookup and the size logged below both need the paths, so they must come before the
    // lambda moves them away.
    std::vector<std::string> roots = peers_.scan.grantedRoots().grantedRootURLsCovering(paths);
    // The copies that stay are looked at too: one gone or rewritten since the scan leaves its
    // group, and its group's figures, before the user counts on it as the copy kept.
    std::vector<DuplicateKeptCopy> kept = duplicateReviewKeptCopies(plan);
    logger_.info("preview removal started",
                 duplicateSavingsLogMetadata(plan.savingsEstimate, counts));
    // The token is the first 12 characters of the signature, enough to match log lines with each
    // other. A signature shorter than 12 is logged whole, because substr cuts the length to what
    // is there.
    logger_.debug("preview removal selection prepared",
                  {{"selectionToken", plan.selectionSignature.substr(0, 12)},
                   {"selectedCount", decimal(static_cast<std::int64_t>(paths.size()))},
                   {"groupCount", decimal(plan.selectedGroupCount)}});

    // The selected copies get the re-check Move to Trash gives them: the dry run alone takes a
    // copy replaced by a symbolic link or rewritten to its size for one, and counts its bytes.
    runInBackground([this, engine = dependencies_.actions, roots = std::move(roots),
                     paths = std::move(paths), kept = std::move(kept),
                     revalidator = duplicateFileRevalidator(),
                     candidates = plan.revalidationCandidates(), plan](std::stop_token stop) {
        // Held in a local until the lambda ends, so the dry run, the check of kept copies and the
        // re-check of selected copies all run while access to the roots is open.
        const SecurityScopedAccess access = startSecurityScopedAccess(roots, roots);
        // The final argument makes this a dry run. The stop token goes to the two checks that
        // follow, not to this call, so a stop request does not reach the engine from here.
        CleanupResult result = engine->perform(CleanupActionKind::moveToTrash, paths, true);
        DuplicateKeptCopiesCheck keptCheck = checkDuplicateKeptCopies(kept, stop);
        DuplicateApplyRevalidationResult selected = revalidator.revalidate(candidates, stop);
        // The slice's fields belong to the main thread, so the worker only hands over its three
        // results and the plan it was given; it sets nothing itself.
        postToMain(this, [this, plan, result = std::move(result), keptCheck = std::move(keptCheck),
                          selected = std::move(selected)] {
            finishDuplicateRemovalPreview(plan, result, keptCheck, selected);
        });
    });
    return true;
}

// Works with the plan the checks were made for, not one rebuilt now. If the user changed the
// selection meanwhile, the figures and the signature still describe what was checked, and the
// later comparison with a fresh plan can tell the two apart.
void DuplicatesSlice::finishDuplicateRemovalPreview(
    const DuplicateReviewApplyPlan& plan, const CleanupResult& result,
    const DuplicateKeptCopiesCheck& kept, const DuplicateApplyRevalidationResult& selected) {
    setIsDuplicateApplyPreviewRunning(false);
    // Set again because invalidateDuplicateApplyPreview may have emptied it while the checks were
    // running.
    setDuplicateApplyPlan(plan);
    setDuplicateApplyDryRunResult(result);
    // This list feeds the warnings, the added error lines and the done count of the blocked
    // status. Findings the dry run already reported are left out, so that one copy is not listed
    // or counted twice.
    const std::vector<DuplicateApplyRevalidationIssue> issues =
        duplicateIssuesBesidesDryRunErrors(selected, result, &standardizedReviewPath);
    setDuplicateApplyWarnings(
        fileApplyWarnings(plan.warningsAfterDryRun(result, issues, dependencies_.localization)));
    std::vector<std::string> errorMessages = result.errorMessages();
    for (const DuplicateApplyRevalidationIssue& issue : issues)
        errorMessages.push_back(duplicateApplyErrorLine(issue.path, issue.message));
    std::ranges::move(duplicateKeptCopyLines(kept), std::back_inserter(errorMessages));
    setDuplicateApplyErrorMessages(
        duplicateApplyErrorLines(std::move(errorMessages), dependencies_.localization));

    // This is a reference into the plan, which need only live for this call. The status recipe
    // below captures by copy and so holds its own value afterwards.
    const std::optional<std::int64_t>& physical =
        plan.savingsEstimate.estimatedPhysicalSavingsBytes;
    // Both checks must pass for all selected items. With 3 selected and 3 dry-run successes, one
    // re-check issue is still enough to send the result to the blocked branch.
    const bool cleanDryRun =
        isCleanDuplicateDryRun(result, static_cast<std::int64_t>(plan.selectedItems.size())) &&
        selected.isFullyValid();
    if (cleanDryRun && !kept.unverifiedKeptPaths.empty()) {
        // A group whose kept copies could not be read has no copy known to stay.
        setDuplicateApplyPreviewSelectionSignature(std::nullopt);
        setDuplicateApplyStatus(duplicateApplyStatusTexts::keptCopyUnreadable.key,
                                duplicateApplyStatusTexts::keptCopyUnreadable.english);
    } else if (cleanDryRun) {
        // The signature ties this clean result to one selection. The other two branches empty it
        // but keep the dry-run result, so a failed preview can be shown without making the move
        // ready.
        setDuplicateApplyPreviewSelectionSignature(plan.selectionSignature);
        // The counts and byte figures are captured by value, so the text can be worded again after
        // the dry-run result is cleared. The plural pattern is resolved first; then its two %@ are
        // filled in order with the selected logical size and the physical savings.
        setDuplicateApplyStatusMessage([=, this, done = result.successfulItemsCount,
                                        total = result.attemptedItemsCount,
                                        selectedBytes = plan.selectedLogicalBytes] {
            return QString::fromStdString(formatString(
                duplicateApplyCountText(
                    "duplicate_review.apply.status.preview_ready",
                    "Preview Removal ready: {done, plural, other {#}} / {total, plural, =1 {# "
                    "copy} "
                    "other {# copies}} checked · logical selected %@ · estimated physical savings "
                    "%@. Physical savings may be lower on copy-on-write copies (reflinks), hard "
                    "links, sparse files or cloud-managed files.",
                    done, total),
                dependencies_.localization.interfaceLocale(),
                fileByteCountFormatter(selectedBytes, dependencies_.localization.interfaceLocale()),
                duplicatePhysicalSavingsText(physical)));
        });
        // When physical savings are unknown, the logical size of the selection stands in for them,
        // so the moment is recorded with a size either way.
        peers_.recordReviewValueMoment(AppStoreReviewValueMoment::dryRunCompleted,
                                       physical.value_or(plan.selectedLogicalBytes));
    } else {
        setDuplicateApplyPreviewSelectionSignature(std::nullopt);
        // The done count takes the re-check issues into account as well as the dry run, so a copy
        // that failed only the re-check is not shown as having passed.
        setDuplicateApplyStatusMessage([=, this,
                                        done = duplicateItemsPassingBoth(
                                            result.successfulItemsCount, issues),
                                        total = result.attemptedItemsCount] {
            return QString::fromStdString(duplicateApplyCountText(
                "duplicate_review.apply.status.preview_blocked",
                "Preview Removal found issues: {done, plural, other {#}} / {total, plural, =1 {# "
                "copy} other {# copies}} checked. Resolve errors before Move to Trash.",
                done, total));
        });
    }

    // Derived from the dry-run result alone; findings of the re-check and of the kept copies do
    // not enter this value.
    const std::string outcome = duplicateApplyResultValue(result);
    peers_.trackAnalytics(AnalyticsEvent::duplicateReviewPreviewCompleted,
                          {{AnalyticsPropertyKey::result, outcome},
                           {AnalyticsPropertyKey::candidateCountBucket,
                            AnalyticsService::countBucket(result.attemptedItemsCount)},
                           {AnalyticsPropertyKey::reclaimBytesBucket,
                            AnalyticsService::bytesBucket(result.estimatedFreedBytes)},
                           {AnalyticsPropertyKey::blockerCountBucket,
                            duplicateApplyCountBucket(plan.blockedItems.size())}});
    logger_.info(
        "preview removal completed",
        duplicateSavingsLogMetadata(
            plan.savingsEstimate,
            {{"result", outcome},
             {"candidateCountBucket", AnalyticsService::countBucket(result.attemptedItemsCount)},
             {"errorCountBucket", duplicateApplyCountBucket(result.itemErrors.size())}}));
    if (!result.itemErrors.empty())
        logger_.warn(
            "preview removal completed with item errors",
            {{"itemErrorCount", std::to_string(result.itemErrors.size())}, {"result", outcome}});
    // Paths from the dry run, the kept copies and the re-check go into one set, so a copy found by
    // more than one of them is dropped once. The paths must be written in the same standardized
    // form for that to work.
    std::set<std::string> gone = duplicateMissingPaths(result, &standardizedReviewPath);
    gone.insert(kept.goneOrChanged.begin(), kept.goneOrChanged.end());
    gone.merge(duplicateGoneOrChangedPaths(selected, &isDuplicateCopyGoneOrChanged,
                                           &standardizedReviewPath));
    dropDuplicateReviewMembersGoneFromDisk(gone);
    // The groups it was made for have changed under it: it is looked at again before any move.
    if (!kept.goneOrChanged.empty() && cleanDryRun)
        setDuplicateApplyStatus(duplicateApplyStatusTexts::keptCopyChanged.key,
                                duplicateApplyStatusTexts::keptCopyChanged.english);
    // Comes last so that the rows are counted from the groups and selections left after the drop
    // above. The warnings set earlier supply the disk findings that this recount carries over.
    recountDuplicateApplyWarnings();
}

// Lists the copies that a plan leaves in place, each with the size and full hash it had in the
// scan, so that the background check can tell whether the file still matches. Without a completed
// scan the list is empty.
std::vector<DuplicateKeptCopy>
DuplicatesSlice::duplicateReviewKeptCopies(const DuplicateReviewApplyPlan& plan) const {
    const auto* completed =
        std::get_if<DuplicateReviewScanState::Completed>(&duplicateReviewScanState_.value);
    if (!completed)
        return {};
    // Only groups with a full-hash proof give copies to a plan.
    std::vector<DuplicateKeptCopy> kept;
    // The group callback fills these two for the member callback, so a member is matched with the
    // right proof only because its group is announced first. The pointer refers into the snapshot,
    // which does not change during the walk; the hash is copied into each entry.
    const DuplicateContentHash* proof = nullptr;
    std::string groupID;
    forEachDuplicateKeptMember(
        completed->snapshot.groups, plan.selectedItems,
        [&](const DuplicateReviewGroupPreview& group) {
            proof = group.fullHashProof ? &*group.fullHashProof : nullptr;
            groupID = group.id;
        },
        [&](const DuplicateReviewGroupMemberPreview& member) {
            if (proof)
                kept.push_back({member.path, member.sizeInBytes, *proof, groupID});
        });
    return kept;
}

// The reason is more than log text: "scan_state_changed" also keeps the current status from being
// replaced.
void DuplicatesSlice::invalidateDuplicateApplyPreview(const std::string& reason) {
    // Both flags must be read before the setters below empty the fields. A preview that found
    // issues has a result but no signature, so it counts as a preview that existed, not as one
    // that was ready.
    const bool hadPreview =
        duplicateApplyDryRunResult_.has_value() || duplicateApplyPreviewSelectionSignature_;
    const bool wasReady = duplicateApplyPreviewSelectionSignature_.has_value();
    setDuplicateApplyDryRunResult(std::nullopt);
    setDuplicateApplyPreviewSelectionSignature(std::nullopt);
    setDuplicateApplyPlan(std::nullopt);
    if (hadPreview)
        logger_.debug("duplicate apply preview invalidated", {{"reason", reason}});
    // The preview is emptied in whatever state the scan is in, but the status and warnings below
    // describe a selection, which needs a completed scan.
    if (!std::holds_alternative<DuplicateReviewScanState::Completed>(
            duplicateReviewScanState_.value))
        return;
    // A rescan or a check that found copies gone keeps its own status; only a changed selection
    // makes a ready preview's status stale.
    if (wasReady && reason != "scan_state_changed")
        setDuplicateApplyStatus(duplicateApplyStatusTexts::previewRequired.key,
                                duplicateApplyStatusTexts::previewRequired.english);
    recountDuplicateApplyWarnings();
}

// The rows follow the selection as it now stands, while what the last check found on disk stays
// listed: unticking a copy does not make a missing or changed copy whole again.
void DuplicatesSlice::recountDuplicateApplyWarnings() {
    using Kind = DuplicateReviewApplyWarningKind;
    const std::optional<DuplicateReviewApplyPlan> plan = currentDuplicateApplyPlan();
    if (!plan)
        return;
    DuplicateReviewApplyWarningCounts counts(plan->warnings);
    // Read from the list on display before this method replaces it. If that list has 2 missing
    // copies and the rebuilt plan reports none, the new list still says 2.
    const DuplicateReviewApplyWarningCounts shown(duplicateApplyWarnings_);
    for (const Kind finding : {Kind::stale, Kind::missing, Kind::hashMismatch, Kind::dryRunError})
        counts.add(finding, shown[finding]);
    // Picks the wording only: once a clean preview matches the current selection, the same
    // warnings use their after-preview messages.
    const bool previewed = isDuplicateApplyPreviewValid(
        duplicateApplyPreviewSelectionSignature_, duplicateApplyDryRunResult_,
        plan->selectionSignature, static_cast<std::int64_t>(plan->selectedItems.size()));
    setDuplicateApplyWarnings(fileApplyWarnings(
        // The recipe words each kind's message.
        counts.warnings([](Kind, std::int64_t) { return std::string(); }), previewed));
}

// Keeps readiness in step with its inputs, so a new input to the recompute needs its signal in
// this list. The list deduces one type, so the signals must share one signature. Connecting
// computes nothing by itself; the first value comes with the first signal.
bool DuplicatesSlice::watchDuplicateMoveToTrashReadiness() {
    for (auto signal : {&DuplicatesSlice::isDuplicateApplyPreviewRunningChanged,
                        &DuplicatesSlice::isDuplicateApplyRunningChanged,
                        &DuplicatesSlice::duplicateReviewScanStateChanged,
                        &DuplicatesSlice::duplicateReviewSelectionsByGroupIDChanged,
                        &DuplicatesSlice::duplicateApplyDryRunResultChanged,
                        &DuplicatesSlice::duplicateApplyPreviewSelectionSignatureChanged,
                        &DuplicatesSlice::duplicateReviewUserStatesByKeyChanged,
                        &DuplicatesSlice::duplicateReviewReviewStateRevisionChanged})
        connect(this, signal, this, &DuplicatesSlice::recomputeDuplicateMoveToTrashReadiness);
    return true;
}

void DuplicatesSlice::recomputeDuplicateMoveToTrashReadiness() {
    // While either flow runs, the answer is no whatever the plan says, and building a plan is
    // spared.
    if (isDuplicateApplyPreviewRunning_ || isDuplicateApplyRunning_) {
        setIsDuplicateMoveToTrashReady(false);
        return;
    }
    const std::optional<DuplicateReviewApplyPlan> plan = currentDuplicateApplyPlan();
    // The plan is tested first, since the later terms read from it. The move is ready only with at
    // least one selected item, no error warnings, and a stored preview that is valid for this
    // signature and item count. Selecting one more copy changes the count passed here, say from 3
    // to 4.
    setIsDuplicateMoveToTrashReady(
        plan && !plan->selectedItems.empty() && !plan->hasErrorWarnings() &&
        isDuplicateApplyPreviewValid(duplicateApplyPreviewSelectionSignature_,
                                     duplicateApplyDryRunResult_, plan->selectionSignature,
                                     static_cast<std::int64_t>(plan->selectedItems.size())));
}

// Passes on which message method to use, not finished text, so the warnings can be worded when the
// text is needed.
TextRecipe<std::vector<DuplicateReviewApplyWarning>>
DuplicatesSlice::fileApplyWarnings(std::vector<DuplicateReviewApplyWarning> warnings,
                                   bool afterCleanPreview) const {
    return wordedApplyWarnings(std::move(warnings),
                               afterCleanPreview
                                   ? &DuplicateReviewApplyWarning::localizedMessageAfterCleanPreview
                                   : &DuplicateReviewApplyWarning::localizedMessage,
                               dependencies_.localization);
}

} // namespace kelvane

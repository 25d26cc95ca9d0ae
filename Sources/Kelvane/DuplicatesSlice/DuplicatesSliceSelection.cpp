/*
 * Keeps what the user has chosen to remove and to keep in each duplicate group, in one map for
 * files and one for folders. An action finds its group in the current scan, changes a copy of the
 * stored selection, writes the copy back and emits the change signal; if something really changed,
 * previews built from the old selection are dropped. The two reconcile methods rebuild the maps
 * against the groups of the scan snapshot, so selections for groups that are gone fall away. The
 * file side also maintains a revision number and an audit trail and applies pinned keepers, which
 * the folder side does not.
 */
#include "Analytics/AnalyticsService.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateRemovalSupport.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Support/RawEnum.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <variant>

namespace kelvane {

namespace {

/// Only the newest changes matter to the user; older ones leave the trail.
constexpr std::size_t selectionAuditTrailLimit = 80;

// Logged under "mode" with the folder entries. The file entries here carry no mode, which is how
// the two kinds can be told apart in the log.
const std::string folderModeValue = "exact_folder";

std::string boolText(bool value) {
    return value ? "true" : "false";
}

// Takes file and folder selections alike, as it needs nothing but selectedRemovalPaths. The result
// is signed, so that callers can subtract an after count from a before count and clamp a negative
// difference instead of having it wrap.
std::int64_t removalCount(const auto& selection) {
    return std::ssize(selection.selectedRemovalPaths);
}

// A keeper alone is enough: with no removals and one explicit keeper this returns true, so the
// user's choice of keeper survives reconciliation even when nothing is marked for removal.
bool holdsAnything(const DuplicateReviewGroupSelection& selection) {
    return !selection.selectedRemovalPaths.empty() || selection.explicitKeeperPath.has_value();
}

// The result points into the given state, so it is good only until that state is replaced. Callers
// must handle null, which stands for a state that carries no snapshot.
const DuplicateFolderReviewProgressSnapshot*
folderSnapshotOf(const DuplicateFolderReviewScanState& state) {
    // The lambda's return type is spelled out because std::visit needs the same type from each
    // alternative, and the nullptr branch would otherwise deduce std::nullptr_t.
    return std::visit(
        [](const auto& value) -> const DuplicateFolderReviewProgressSnapshot* {
            // Decided at compile time for each alternative. A new state with a member called
            // snapshot is picked up without a change here, and one without it yields null.
            if constexpr (requires { value.snapshot; })
                return &value.snapshot;
            else
                return nullptr;
        },
        state.value);
}

// Called from inside the status closure and not before it is built, so the text is looked up when
// the closure runs.
std::string groupMissingText(LocalizationLookup& lookup) {
    return lookup.localizedString("duplicate_review.selection.group_missing",
                                  "The duplicate group is no longer available.");
}

std::string folderGroupMissingText(LocalizationLookup& lookup) {
    return lookup.localizedString("duplicate_folder_review.selection.group_missing",
                                  "The folder duplicate group is no longer available.");
}

} // namespace

// ---- File selections

DuplicateReviewGroupSelection
DuplicatesSlice::duplicateReviewSelection(const std::string& groupID) const {
    // A group that was never touched yields an empty selection that is not added to the map. The
    // caller gets a copy, so changes to it have no effect until they are written back.
    const auto stored = duplicateReviewSelectionsByGroupID_.find(groupID);
    return stored != duplicateReviewSelectionsByGroupID_.end()
               ? stored->second
               : DuplicateReviewGroupSelection::empty(groupID);
}

// Returns whether the selection changed. A group that is not in the current scan also gives false;
// then nothing is stored and just the status message is set.
bool DuplicatesSlice::toggleDuplicateReviewSelection(const std::string& groupID,
                                                     const std::string& path) {
    const DuplicateReviewGroupPreview* group = duplicateReviewGroup(groupID);
    if (group == nullptr) {
        logger_.warn("selection toggle ignored for missing group",
                     {{"visibleGroupOrdinal", duplicateReviewVisibleGroupOrdinal(groupID)}});
        setDuplicateReviewLastSelectionStatusMessage(
            [=, this] { return groupMissingText(dependencies_.localization); });
        return false;
    }
    // The lambda refers to the path and the group by reference. That works because the action is
    // run before this call returns and is not kept.
    const DuplicateReviewSelectionActionResult result = performDuplicateReviewSelectionAction(
        *group, [&](DuplicateReviewGroupSelection& selection) {
            return selection.toggleRemoval(path, *group, dependencies_.localization);
        });
    logger_.debug("selection toggled",
                  {{"visibleGroupOrdinal", duplicateReviewVisibleGroupOrdinal(groupID)},
                   {"reason", result.reasonID},
                   {"changed", boolText(result.changed)},
                   {"selectedCount", decimal(result.selectedCount)},
                   {"keeperCount", decimal(result.keeperCount)}});
    return result.changed;
}

// Works like the toggle but also records the pin, so the keeper can be applied again by
// reconcileDuplicateReviewSelections. The selection action has to run first, because its reason ID
// is handed on with the pin. The group's queue state is read and passed back as it is.
bool DuplicatesSlice::markDuplicateReviewKeeper(const std::string& groupID,
                                                const std::string& path) {
    const DuplicateReviewGroupPreview* group = duplicateReviewGroup(groupID);
    if (group == nullptr) {
        logger_.warn("keeper mark ignored for missing group",
                     {{"visibleGroupOrdinal", duplicateReviewVisibleGroupOrdinal(groupID)}});
        setDuplicateReviewLastSelectionStatusMessage(
            [=, this] { return groupMissingText(dependencies_.localization); });
        return false;
    }
    const DuplicateReviewSelectionActionResult result = performDuplicateReviewSelectionAction(
        *group, [&](DuplicateReviewGroupSelection& selection) {
            return selection.markKeeper(path, *group, dependencies_.localization);
        });
    // The pin is the user's decision about the group, so it is kept even when this scan's
    // selection refused it.
    applyDuplicateReviewQueueState(*group, duplicateReviewQueueState(*group), path, "pin_keeper",
                                   result.reasonID);
    logger_.info("keeper marked",
                 {{"visibleGroupOrdinal", duplicateReviewVisibleGroupOrdinal(groupID)},
                  {"changed", boolText(result.changed)},
                  {"selectedCount", decimal(result.selectedCount)},
                  {"keeperCount", decimal(result.keeperCount)}});
    return result.changed;
}

// Shared path for the toggle and the keeper mark. The selection is stored even when the action
// changed nothing, so a refused toggle on an untouched group can leave an entry with no removals
// and no keeper. Code that walks the map has to allow for such entries; holdsAnything tells them
// apart.
DuplicateReviewSelectionActionResult DuplicatesSlice::performDuplicateReviewSelectionAction(
    const DuplicateReviewGroupPreview& group, const DuplicateReviewSelectionAction& action) {
    DuplicateReviewGroupSelection selection = duplicateReviewSelection(group.id);
    // Both counts are needed for the audit entry, for example 2 before and 3 after. The second
    // must be taken before the selection is moved into the map below.
    const std::int64_t beforeCount = removalCount(selection);
    const DuplicateReviewSelectionActionResult result = action(selection);
    const std::int64_t afterCount = removalCount(selection);

    // Stored before the signal goes out, so a slot that reads the selection in response sees the
    // new one.
    duplicateReviewSelectionsByGroupID_[group.id] = std::move(selection);
    announceDuplicateReviewSelectionsChanged();

    // An action that changed nothing leaves the revision and the previews as they were, because
    // they still match the selection.
    if (result.changed) {
        raiseDuplicateReviewSelectionRevision();
        invalidateDuplicateReviewPresetPreview("selection_changed");
        invalidateDuplicateApplyPreview("selection_changed");
        appendDuplicateReviewSelectionAudit("selection_changed", result.reasonID, beforeCount,
                                            afterCount);
    } else if (result.reasonID.find("missing") != std::string::npos) {
        // The reason is matched by substring, so an ID with "missing" anywhere in it ends up here.
        // Renaming such an ID would silence this warning.
        logger_.warn("selection action returned missing target",
                     {{"visibleGroupOrdinal", duplicateReviewVisibleGroupOrdinal(group.id)},
                      {"reason", result.reasonID}});
    }
    // The closure holds the reason ID and not a finished text, so the message is localized when it
    // runs. The explanation from the action is the fallback for a reason that has no localized
    // text.
    setDuplicateReviewLastSelectionStatusMessage(
        [this, reasonID = result.reasonID, explanation = result.explanation] {
            return duplicateReviewSelectionExplanation(reasonID, dependencies_.localization)
                .value_or(explanation);
        });
    logDuplicateReviewSelectionSummary();
    return result;
}

// The revision marks a change of content, not a mere write to the map: callers raise it after
// checking that something was or will be altered.
void DuplicatesSlice::raiseDuplicateReviewSelectionRevision() {
    setDuplicateReviewSelectionRevision(duplicateReviewSelectionRevision_ + 1);
    invalidateDuplicateReviewSelectionCaches();
}

// The caches go first. A directly connected slot runs inside the emit and would otherwise read
// results cached from the old map.
void DuplicatesSlice::announceDuplicateReviewSelectionsChanged() {
    invalidateDuplicateReviewSelectionCaches();
    Q_EMIT duplicateReviewSelectionsByGroupIDChanged();
}

// An equal map is dropped without a signal, so callers may pass their result without comparing it
// first.
void DuplicatesSlice::replaceDuplicateReviewSelections(
    DuplicateReviewSelectionsByGroupID selections) {
    if (selections == duplicateReviewSelectionsByGroupID_)
        return;
    duplicateReviewSelectionsByGroupID_ = std::move(selections);
    announceDuplicateReviewSelectionsChanged();
}

// Must come after the new selection is stored and the caches are dropped, or the logged totals
// would describe the state before the action.
void DuplicatesSlice::logDuplicateReviewSelectionSummary() {
    const DuplicateReviewSelectionSummary summary = duplicateReviewSelectionSummary();
    logger_.debug(
        "selection summary changed",
        duplicateSavingsLogMetadata(summary.savingsEstimate,
                                    {{"selectedGroups", decimal(summary.selectedGroupCount)},
                                     {"selectedFiles", decimal(summary.selectedFileCount)}}));
}

// Entries are appended, so the trail runs from oldest to newest. The before and after counts are
// kept exact in the trail but are logged as buckets.
void DuplicatesSlice::appendDuplicateReviewSelectionAudit(const std::string& action,
                                                          const std::string& reasonID,
                                                          std::int64_t beforeSelectedCount,
                                                          std::int64_t afterSelectedCount) {
    auto& trail = duplicateReviewSelectionAuditTrail_;
    trail.push_back({UUID::random(), dependencies_.now(), action, reasonID, beforeSelectedCount,
                     afterSelectedCount});
    // Trims from the front, where the oldest entries are: with 81 entries one is erased and 80
    // stay. The size check also keeps the unsigned subtraction from wrapping.
    if (trail.size() > selectionAuditTrailLimit)
        trail.erase(trail.begin(), trail.begin() + static_cast<std::ptrdiff_t>(
                                                       trail.size() - selectionAuditTrailLimit));
    // Emitted after trimming, so a listener does not see the trail above its limit.
    Q_EMIT duplicateReviewSelectionAuditTrailChanged();
    logger_.debug(
        "selection audit updated",
        {{"action", action},
         {"reason", reasonID},
         {"beforeSelectedCountBucket", AnalyticsService::countBucket(beforeSelectedCount)},
         {"afterSelectedCountBucket", AnalyticsService::countBucket(afterSelectedCount)},
         {"auditCountBucket", AnalyticsService::countBucket(std::ssize(trail))}});
}

// Removes the group's entry altogether instead of storing an empty one. The caller's action name
// is the stem of the logged reasons: "done" would give "done_queue_state" for the previews and
// "done_cleared_selection" for the audit.
void DuplicatesSlice::clearDuplicateReviewSelectionForQueueState(
    const DuplicateReviewGroupPreview& group, duplicateindex::DuplicateReviewQueueState queueState,
    const std::string& action, const std::string& reasonID) {
    const auto stored = duplicateReviewSelectionsByGroupID_.find(group.id);
    if (stored == duplicateReviewSelectionsByGroupID_.end())
        return;
    // Moved out before the erase, which invalidates the iterator. The removed selection is still
    // needed below for the audit count and for the keeper flag in the log.
    const DuplicateReviewGroupSelection removed = std::move(stored->second);
    duplicateReviewSelectionsByGroupID_.erase(stored);
    announceDuplicateReviewSelectionsChanged();
    // An entry without removals or a keeper is erased and announced, but it had no influence on
    // previews or totals, so the revision and the audit trail are left alone.
    if (!holdsAnything(removed))
        return;

    raiseDuplicateReviewSelectionRevision();
    const std::string previewReason = action + "_queue_state";
    invalidateDuplicateReviewPresetPreview(previewReason);
    invalidateDuplicateApplyPreview(previewReason);
    appendDuplicateReviewSelectionAudit(action + "_cleared_selection", reasonID,
                                        removalCount(removed), 0);
    logger_.info("selection cleared for review queue state",
                 {{"action", action},
                  {"queueState", std::string(rawValue(queueState))},
                  {"visibleGroupOrdinal", duplicateReviewVisibleGroupOrdinal(group.id)},
                  {"selectedCountBucket", AnalyticsService::countBucket(removalCount(removed))},
                  {"hadExplicitKeeper", boolText(removed.explicitKeeperPath.has_value())}});
}

// Rebuilds the map from the snapshot's groups in three steps for each group: apply the pinned
// keeper, reconcile with the current members, and keep the outcome if it still holds something.
// Without a snapshot, or with one that has no groups, the whole map is cleared.
void DuplicatesSlice::reconcileDuplicateReviewSelections() {
    const DuplicateReviewProgressSnapshot* snapshot = duplicateReviewScanState_.snapshot();
    if (snapshot == nullptr || snapshot->groups.empty()) {
        if (!duplicateReviewSelectionsByGroupID_.empty()) {
            logger_.debug(
                "selection reconciliation cleared stale groups",
                {{"staleGroups", decimal(std::ssize(duplicateReviewSelectionsByGroupID_))}});
            // Raised before the map is emptied, while it is known that there was something to
            // clear. The replacement below drops the caches once more, so nothing cached in
            // between from the old map survives.
            raiseDuplicateReviewSelectionRevision();
        }
        replaceDuplicateReviewSelections({});
        return;
    }

    LocalizationLookup& lookup = dependencies_.localization;
    DuplicateReviewSelectionsByGroupID reconciled;
    // Starts at the number of stored groups and goes down as groups are handled. With 5 stored
    // groups of which 3 are still in the scan and no new pins, 2 are left and are logged as
    // removed.
    std::int64_t remaining = std::ssize(duplicateReviewSelectionsByGroupID_);
    std::int64_t removedPaths = 0;
    std::int64_t pinnedKeepersApplied = 0;
    for (const DuplicateReviewGroupPreview& group : snapshot->groups) {
        // Has to be asked separately, because duplicateReviewSelection returns an empty selection
        // for an unknown group and that looks the same as a stored empty one.
        const bool wasStored = duplicateReviewSelectionsByGroupID_.contains(group.id);
        DuplicateReviewGroupSelection selection = duplicateReviewSelection(group.id);

        bool pinApplied = false;
        const auto userState = duplicateReviewUserState(group);
        if (userState && userState->pinnedKeeperPath) {
            const std::string& pinned = *userState->pinnedKeeperPath;
            // The pin is part of the user state and not of this scan, so it can name a path that
            // is no longer in the group. Such a pin is passed over and the selection stays as it
            // was.
            const bool isMember = std::ranges::any_of(
                group.members, [&](const auto& member) { return member.path == pinned; });
            if (isMember) {
                // Runs on each reconciliation, not just the first. For a group with a stored
                // selection the pin counts as applied only if it changed something, which keeps
                // the logged figure from counting pins that were already in place.
                const auto result = selection.markKeeper(pinned, group, lookup);
                pinApplied = !wasStored || result.changed;
            }
        }
        if (pinApplied)
            ++pinnedKeepersApplied;
        // Groups the user has not touched and that have no usable pin get no entry, so the map
        // does not grow with the size of the scan.
        if (!wasStored && !pinApplied)
            continue;

        // Taken after the pin step, so removedPaths covers what reconcile drops and not a path
        // that marking the keeper may have taken out of the removals.
        const std::int64_t beforeCount = removalCount(selection);
        selection.reconcile(group, lookup);
        // Going from 5 removals to 3 adds 2. The clamp makes a selection that did not shrink add
        // nothing.
        removedPaths += std::max<std::int64_t>(beforeCount - removalCount(selection), 0);
        --remaining;
        // Selections left with neither removals nor a keeper are not carried over, so the rebuilt
        // map has no empty entries.
        if (holdsAnything(selection))
            reconciled.emplace(group.id, std::move(selection));
    }

    // The whole maps are compared, so an unchanged outcome causes no signal and no new revision. A
    // stored empty entry counts as a difference, because it was left out of the rebuilt map.
    if (reconciled == duplicateReviewSelectionsByGroupID_)
        return;
    const auto remainingGroups = std::ssize(reconciled);
    replaceDuplicateReviewSelections(reconciled);
    raiseDuplicateReviewSelectionRevision();
    logger_.debug(
        "selection reconciliation applied",
        {{"removedGroups", decimal(std::max<std::int64_t>(remaining, 0))},
         {"removedSelectedPaths", decimal(removedPaths)},
         {"remainingGroups", decimal(remainingGroups)},
         {"pinnedKeeperAppliedBucket", AnalyticsService::countBucket(pinnedKeepersApplied)}});
}

// ---- Folder selections

DuplicateFolderReviewGroupSelection
DuplicatesSlice::duplicateFolderReviewSelection(const std::string& groupID) const {
    // As on the file side, an unknown group yields a fresh selection with no removals and no
    // keeper, and asking for it adds nothing to the map.
    const auto stored = duplicateFolderReviewSelectionsByGroupID_.find(groupID);
    if (stored != duplicateFolderReviewSelectionsByGroupID_.end())
        return stored->second;
    return {groupID, {}, std::nullopt, std::nullopt, std::nullopt};
}

// The pointer leads into the current scan state. Use it within the same call and do not store it,
// because replacing the state leaves it dangling.
const DuplicateFolderReviewGroupPreview*
DuplicatesSlice::duplicateFolderReviewGroup(const std::string& groupID) const {
    const DuplicateFolderReviewProgressSnapshot* snapshot =
        folderSnapshotOf(duplicateFolderReviewScanState_);
    if (snapshot == nullptr)
        return nullptr;
    const auto group =
        std::ranges::find(snapshot->groups, groupID, &DuplicateFolderReviewGroupPreview::id);
    return group != snapshot->groups.end() ? &*group : nullptr;
}

// Counts from one in snapshot order, so the first group gives "1". Without a snapshot, or for a
// group not in it, the answer is "unknown", so log calls need no check of their own.
std::string
DuplicatesSlice::duplicateFolderReviewVisibleGroupOrdinal(const std::string& groupID) const {
    const DuplicateFolderReviewProgressSnapshot* snapshot =
        folderSnapshotOf(duplicateFolderReviewScanState_);
    if (snapshot == nullptr)
        return "unknown";
    const auto group =
        std::ranges::find(snapshot->groups, groupID, &DuplicateFolderReviewGroupPreview::id);
    if (group == snapshot->groups.end())
        return "unknown";
    return decimal(std::distance(snapshot->groups.begin(), group) + 1);
}

// Returns false so that callers can return its result directly. They come here after the same
// lookup failed, so the ordinal is logged as "unknown".
bool DuplicatesSlice::refuseMissingFolderGroup(std::string_view message,
                                               const std::string& groupID) {
    logger_.warn(message,
                 {{"mode", folderModeValue},
                  {"visibleGroupOrdinal", duplicateFolderReviewVisibleGroupOrdinal(groupID)}});
    setDuplicateFolderReviewLastSelectionStatusMessage(
        [=, this] { return folderGroupMissingText(dependencies_.localization); });
    return false;
}

// Returns whether the selection changed. The log call comes after the action and looks the ordinal
// up again by ID, so it does not depend on the group pointer.
bool DuplicatesSlice::toggleDuplicateFolderReviewSelection(const std::string& groupID,
                                                           const std::string& path) {
    const DuplicateFolderReviewGroupPreview* group = duplicateFolderReviewGroup(groupID);
    if (group == nullptr)
        return refuseMissingFolderGroup("folder selection toggle ignored for missing group",
                                        groupID);
    const auto result = performDuplicateFolderReviewSelectionAction(
        *group, [&](DuplicateFolderReviewGroupSelection& selection) {
            return selection.toggleRemoval(path, *group, dependencies_.localization);
        });
    logger_.debug("folder selection toggled",
                  {{"mode", folderModeValue},
                   {"visibleGroupOrdinal", duplicateFolderReviewVisibleGroupOrdinal(groupID)},
                   {"reason", result.reasonID},
                   {"changed", boolText(result.changed)},
                   {"selectedCount", decimal(result.selectedCount)},
                   {"keeperCount", decimal(result.keeperCount)}});
    return result.changed;
}

// Unlike its file counterpart this writes no pin. The keeper lives in the selection map alone and
// is lost when its group drops out of the scan.
bool DuplicatesSlice::markDuplicateFolderReviewKeeper(const std::string& groupID,
                                                      const std::string& path) {
    const DuplicateFolderReviewGroupPreview* group = duplicateFolderReviewGroup(groupID);
    if (group == nullptr)
        return refuseMissingFolderGroup("folder keeper mark ignored for missing group", groupID);
    const auto result = performDuplicateFolderReviewSelectionAction(
        *group, [&](DuplicateFolderReviewGroupSelection& selection) {
            return selection.markKeeper(path, *group, dependencies_.localization);
        });
    logger_.info("folder keeper marked",
                 {{"mode", folderModeValue},
                  {"visibleGroupOrdinal", duplicateFolderReviewVisibleGroupOrdinal(groupID)},
                  {"changed", boolText(result.changed)},
                  {"selectedCount", decimal(result.selectedCount)},
                  {"keeperCount", decimal(result.keeperCount)}});
    return result.changed;
}

// Which folders get selected is decided by selectSafeishFolders. The preset works on one group at
// a time, hence the fixed "1" for the affected groups in the log.
bool DuplicatesSlice::applyDuplicateFolderSafeishPreset(const std::string& groupID) {
    const DuplicateFolderReviewGroupPreview* group = duplicateFolderReviewGroup(groupID);
    if (group == nullptr)
        return refuseMissingFolderGroup("folder selection preset ignored for missing group",
                                        groupID);
    const auto result = performDuplicateFolderReviewSelectionAction(
        *group, [&](DuplicateFolderReviewGroupSelection& selection) {
            return selection.selectSafeishFolders(*group, dependencies_.localization);
        });
    logger_.info("folder safeish preset applied", {{"mode", folderModeValue},
                                                   {"affectedGroups", "1"},
                                                   {"selectedCount", decimal(result.selectedCount)},
                                                   {"keeperCount", decimal(result.keeperCount)},
                                                   {"reason", result.reasonID}});
    return result.changed;
}

// Clears the removals and keeps the keeper, so the group's entry stays in the map.
bool DuplicatesSlice::clearDuplicateFolderReviewSelection(const std::string& groupID) {
    const DuplicateFolderReviewGroupPreview* group = duplicateFolderReviewGroup(groupID);
    if (group == nullptr)
        return refuseMissingFolderGroup("folder selection clear ignored for missing group",
                                        groupID);
    const auto result = performDuplicateFolderReviewSelectionAction(
        *group, [&](DuplicateFolderReviewGroupSelection& selection) {
            // Copied first, so that the argument does not refer into the selection that sanitized
            // is about to rewrite.
            const std::optional<std::string> keeper = selection.explicitKeeperPath;
            return selection.sanitized(
                {}, keeper, *group, "clear_selection",
                folderSelectionClearedExplanation(dependencies_.localization));
        });
    logger_.info("folder selection cleared",
                 {{"mode", folderModeValue},
                  {"visibleGroupOrdinal", duplicateFolderReviewVisibleGroupOrdinal(groupID)},
                  {"selectedCount", decimal(result.selectedCount)},
                  {"keeperCount", decimal(result.keeperCount)}});
    return result.changed;
}

// The folder counterpart of performDuplicateReviewSelectionAction, with the same order: copy, act,
// store, signal, then invalidate. It writes no audit entry and raises no revision.
DuplicateFolderReviewSelectionActionResult
DuplicatesSlice::performDuplicateFolderReviewSelectionAction(
    const DuplicateFolderReviewGroupPreview& group,
    const DuplicateFolderReviewSelectionAction& action) {
    DuplicateFolderReviewGroupSelection selection = duplicateFolderReviewSelection(group.id);
    const DuplicateFolderReviewSelectionActionResult result = action(selection);
    duplicateFolderReviewSelectionsByGroupID_[group.id] = std::move(selection);
    Q_EMIT duplicateFolderReviewSelectionsByGroupIDChanged();
    // The stored selection is announced in any case, but the apply preview is dropped only when
    // its input has changed.
    if (result.changed)
        invalidateDuplicateFolderApplyPreview("selection_changed");
    // Captures the reason ID and the explanation by value, because the closure can run after the
    // result is gone.
    setDuplicateFolderReviewLastSelectionStatusMessage(
        [this, reasonID = result.reasonID, explanation = result.explanation] {
            return duplicateFolderReviewSelectionExplanation(reasonID, dependencies_.localization)
                .value_or(explanation);
        });
    logDuplicateFolderReviewSelectionSummary();
    return result;
}

// Counts are logged exactly, while the size goes in as a bucket.
void DuplicatesSlice::logDuplicateFolderReviewSelectionSummary() {
    const DuplicateFolderReviewSelectionTotals totals = duplicateFolderReviewSelectionSummary();
    logger_.debug(
        "folder selection summary changed",
        {{"mode", folderModeValue},
         {"selectedGroups", decimal(totals.selectedGroupCount)},
         {"selectedFolders", decimal(totals.selectedFolderCount)},
         {"logicalBytesBucket", AnalyticsService::bytesBucket(totals.selectedLogicalBytes)},
         {"highRiskSelected", decimal(totals.highRiskSelectedCount)}});
}

// Walks the snapshot's groups and carries over those with a stored selection. Unlike the file side
// it keeps an entry even when no removals and no keeper are left in it, and it creates none for
// groups without one.
void DuplicatesSlice::reconcileDuplicateFolderReviewSelections() {
    const DuplicateFolderReviewProgressSnapshot* snapshot =
        folderSnapshotOf(duplicateFolderReviewScanState_);
    if (snapshot == nullptr || snapshot->groups.empty()) {
        if (!duplicateFolderReviewSelectionsByGroupID_.empty())
            logger_.debug(
                "folder selection reconciliation cleared stale groups",
                {{"mode", folderModeValue},
                 {"staleGroups", decimal(std::ssize(duplicateFolderReviewSelectionsByGroupID_))}});
        setDuplicateFolderReviewSelectionsByGroupID({});
        return;
    }

    // Looked up once before the loop, as the same text goes to every group.
    const std::string explanation =
        folderSelectionReconciledExplanation(dependencies_.localization);
    DuplicateFolderReviewSelectionsByGroupID reconciled;
    // Whatever is not counted down in the loop belongs to groups that left the scan: 4 stored and
    // 3 found leaves 1.
    std::int64_t remaining = std::ssize(duplicateFolderReviewSelectionsByGroupID_);
    std::int64_t removedPaths = 0;
    for (const DuplicateFolderReviewGroupPreview& group : snapshot->groups) {
        const auto stored = duplicateFolderReviewSelectionsByGroupID_.find(group.id);
        if (stored == duplicateFolderReviewSelectionsByGroupID_.end())
            continue;
        // A copy, so the stored selection can serve as the input to sanitized while the copy is
        // rewritten, and stays intact for the comparison after the loop.
        DuplicateFolderReviewGroupSelection selection = stored->second;
        const std::int64_t beforeCount = removalCount(selection);
        // The commit keeps only current, unblocked members other than a keeper that is still a
        // member.
        selection.sanitized(stored->second.selectedRemovalPaths, stored->second.explicitKeeperPath,
                            group, "reconcile", explanation);
        removedPaths += std::max<std::int64_t>(beforeCount - removalCount(selection), 0);
        --remaining;
        reconciled.emplace(group.id, std::move(selection));
    }

    // When nothing differs from the stored map, neither the setter nor the log entry below is
    // reached.
    if (reconciled == duplicateFolderReviewSelectionsByGroupID_)
        return;
    const auto remainingGroups = std::ssize(reconciled);
    setDuplicateFolderReviewSelectionsByGroupID(reconciled);
    logger_.debug("folder selection reconciliation applied",
                  {{"mode", folderModeValue},
                   {"removedGroups", decimal(std::max<std::int64_t>(remaining, 0))},
                   {"removedSelectedPaths", decimal(removedPaths)},
                   {"remainingGroups", decimal(remainingGroups)}});
}

} // namespace kelvane

/*
 * Keeps the user's review decisions about duplicate groups in memory, loads the saved ones from
 * the duplicate index and writes the whole set back after a change. A decision made before the
 * load finishes is also kept aside, laid over the loaded states and saved only then. Queue actions
 * and unpinning share one path that stores the state, raises a revision number, clears caches and
 * starts a save. The revision makes cached lookups stale, and a generation number makes the result
 * of an older save count for nothing. Background tasks only call the index and post back; the
 * slice's own fields are changed on the main thread.
 */
#include "Analytics/AnalyticsEvent.h"
#include "Analytics/AnalyticsRecords.h"
#include "Analytics/AnalyticsService.h"
#include "DuplicateIndex/DuplicateIndexStoreType.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewSmartReview.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"

#include <algorithm>
#include <iterator>

namespace kelvane {

using duplicateindex::DuplicateIndexDiagnostic;
using duplicateindex::DuplicateIndexDiagnosticLevel;
using duplicateindex::DuplicateReviewGroupUserState;
using duplicateindex::DuplicateReviewQueueState;

namespace {

std::string countBucket(std::size_t count) {
    return AnalyticsService::countBucket(static_cast<std::int64_t>(count));
}

/// The first warning the duplicate index recorded about review state, however long ago.
bool reportsUnreadableReviewState(const std::vector<DuplicateIndexDiagnostic>& diagnostics) {
    // The match is a case-sensitive text search, limited to warn level, so the index's wording of
    // its diagnostics matters: a warning with "review" in it counts, one that has only "Review"
    // does not.
    return std::ranges::any_of(diagnostics, [](const DuplicateIndexDiagnostic& diagnostic) {
        return diagnostic.level == DuplicateIndexDiagnosticLevel::warn &&
               diagnostic.message.find("review") != std::string::npos;
    });
}

/// One state per key; where the store sent a key twice, the state it would itself keep.
DuplicateReviewUserStatesByKey
statesByKey(const std::vector<DuplicateReviewGroupUserState>& states) {
    DuplicateReviewUserStatesByKey byKey;
    for (const DuplicateReviewGroupUserState& state : states) {
        // try_emplace leaves an entry that is already there untouched and returns it. A second
        // state with the same key therefore replaces the first only when isPreferred chooses it,
        // not because it came later.
        const auto [existing, inserted] = byKey.try_emplace(state.groupKey, state);
        if (!inserted && DuplicateReviewGroupUserState::isPreferred(state, existing->second))
            existing->second = state;
    }
    return byKey;
}

// Load failures, save failures and groups without a key share this one event; the action and
// result properties tell them apart.
void trackPersistenceFallback(const AnalyticsTracker& trackAnalytics,
                              const AnalyticsTrackedProperties& properties) {
    trackAnalytics(AnalyticsEvent::duplicateReviewPersistenceFallback, properties);
}

// Rethrowing is how the stored exception's type is recovered. The pointer must not be null, since
// rethrowing a null one is undefined, so the caller checks for success first. Something thrown
// that is not a std::exception is reported as "unknown".
std::string errorKindOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return DuplicatesSlice::duplicateReviewErrorKind(error);
    } catch (...) {
        return "unknown";
    }
}

} // namespace

std::string DuplicatesSlice::duplicateReviewErrorKind(const std::exception& error) {
    return duplicateindex::duplicateIndexErrorKind(error);
}

// Searches whatever snapshot the scan state has, completed or not. The pointer refers into that
// snapshot and lasts only as long as it does, so callers that go on to change state copy the group
// first.
const DuplicateReviewGroupPreview*
DuplicatesSlice::duplicateReviewGroup(const std::string& groupID) const {
    const DuplicateReviewProgressSnapshot* snapshot = duplicateReviewScanState_.snapshot();
    if (!snapshot)
        return nullptr;
    const auto found =
        std::ranges::find(snapshot->groups, groupID, &DuplicateReviewGroupPreview::id);
    return found == snapshot->groups.end() ? nullptr : &*found;
}

// Gives logs a position in place of the group's ID, counted from one: the group at index 2 is "3".
// A missing snapshot or group gives "unknown".
std::string DuplicatesSlice::duplicateReviewVisibleGroupOrdinal(const std::string& groupID) const {
    const DuplicateReviewProgressSnapshot* snapshot = duplicateReviewScanState_.snapshot();
    if (!snapshot)
        return "unknown";
    const auto found =
        std::ranges::find(snapshot->groups, groupID, &DuplicateReviewGroupPreview::id);
    if (found == snapshot->groups.end())
        return "unknown";
    return std::to_string(std::distance(snapshot->groups.begin(), found) + 1);
}

std::int64_t DuplicatesSlice::duplicateReviewSnapshotGroupCount() const {
    const DuplicateReviewProgressSnapshot* snapshot = duplicateReviewScanState_.snapshot();
    return snapshot ? static_cast<std::int64_t>(snapshot->groups.size()) : 0;
}

// Starts at most one load at a time. Force reloads a set that is already loaded, but it does not
// start a second load beside one that is still running.
void DuplicatesSlice::hydrateDuplicateReviewUserStates(bool force) {
    if (!force && hasLoadedDuplicateReviewUserStates_)
        return;
    if (duplicateReviewReviewStateLoadTask_)
        return;
    logger_.debug("review-state hydration started", {});
    // The index reads its files under its lock, so it is asked off the main thread.
    duplicateReviewReviewStateLoadTask_ =
        runInBackground([this, index = dependencies_.duplicateIndex](std::stop_token) {
            const std::vector<DuplicateReviewGroupUserState> states = index->reviewStates();
            // Asked for after the states, so that a warning recorded while reading them is already
            // among the diagnostics.
            const std::vector<DuplicateIndexDiagnostic> diagnostics = index->diagnostics();
            postToMain(this, [this, states, diagnostics] {
                applyLoadedDuplicateReviewUserStates(states, diagnostics);
            });
        });
}

void DuplicatesSlice::applyLoadedDuplicateReviewUserStates(
    std::vector<DuplicateReviewGroupUserState> states,
    const std::vector<DuplicateIndexDiagnostic>& diagnostics) {
    duplicateReviewReviewStateLoadTask_.reset();
    // Must be set before the waiting save at the end runs, or that save would find the states not
    // loaded and go back to waiting.
    setHasLoadedDuplicateReviewUserStates(true);
    DuplicateReviewUserStatesByKey merged = statesByKey(states);
    // A decision taken before the load is newer than what was saved; the saved state keeps
    // only its creation date.
    for (auto& [key, change] : std::exchange(duplicateReviewUserStatesChangedBeforeLoad_, {})) {
        // If the saved state was created on day 10 and the early decision on day 40, the merged
        // state keeps day 10 and takes the rest from the decision. The exchange above also empties
        // the map, so a later forced load does not apply the same decisions again.
        if (const auto saved = merged.find(key); saved != merged.end())
            change.createdAt = std::min(change.createdAt, saved->second.createdAt);
        merged.insert_or_assign(key, change);
    }
    setDuplicateReviewUserStatesByKey(merged);
    raiseDuplicateReviewReviewStateRevision();
    invalidateDuplicateReviewStateCaches();

    // An unreadable store does not stop the load: whatever states came back are already in use,
    // and this only tells the user and records the fallback.
    if (reportsUnreadableReviewState(diagnostics)) {
        setDuplicateReviewReviewStateStatusMessage([=, this] {
            return dependencies_.localization.localizedString(
                "duplicate_review.review_state.load_fallback",
                "Saved review state could not be loaded. Current review changes stay available in "
                "memory.");
        });
        trackPersistenceFallback(
            peers_.trackAnalytics,
            {{AnalyticsPropertyKey::action, "load_review_state"},
             {AnalyticsPropertyKey::result, "fallback_memory"},
             {AnalyticsPropertyKey::errorKind, "review_state_diagnostics_warn"},
             {AnalyticsPropertyKey::groupCountBucket,
              AnalyticsService::countBucket(duplicateReviewSnapshotGroupCount())}});
    }
    // Needs the merged states in place and the caches cleared, so that selections are matched
    // against the loaded decisions and not against earlier ones.
    reconcileDuplicateReviewSelections();
    logger_.debug(
        "review-state hydration finished",
        {{"stateCountBucket", countBucket(states.size())},
         {"groupCountBucket", AnalyticsService::countBucket(duplicateReviewSnapshotGroupCount())}});

    // Runs only if a save was asked for before the load. Taking the reason out with exchange makes
    // it happen once, however many decisions were waiting.
    if (const auto reason = std::exchange(duplicateReviewReviewStateSaveReasonBeforeLoad_, {}))
        persistDuplicateReviewUserStates(*reason);
}

// Finds the stored decision for a group through a cache. A cached entry counts only while the run,
// the snapshot's update time, the group and the review-state revision are what they were when it
// was made.
std::optional<DuplicateReviewGroupUserState>
DuplicatesSlice::duplicateReviewUserState(const DuplicateReviewGroupPreview& group) {
    const DuplicateReviewProgressSnapshot* snapshot = duplicateReviewScanState_.snapshot();
    DuplicateReviewUserStateLookupCacheEntry entry{
        snapshot ? std::optional(snapshot->runID) : std::nullopt,
        snapshot ? std::optional(snapshot->updatedAt) : std::nullopt, group.id,
        duplicateReviewReviewStateRevision_, std::nullopt};
    if (const auto cached = duplicateReviewUserStateLookupCache_.find(group.id);
        cached != duplicateReviewUserStateLookupCache_.end() && cached->second.hasInputsOf(entry))
        return cached->second.state;
    // A group without a review-state key has no stored state, and the entry then stays empty.
    if (const auto key = reviewStateKey(group)) {
        if (const auto stored = duplicateReviewUserStatesByKey_.find(*key);
            stored != duplicateReviewUserStatesByKey_.end())
            entry.state = stored->second;
    }
    // Empty answers are cached too, so groups with no decision do not work out their key again on
    // each call.
    duplicateReviewUserStateLookupCache_.insert_or_assign(group.id, entry);
    return entry.state;
}

// Changes the map and emits its signal, no more. The caller must still raise the revision and
// clear the caches, or lookups could go on returning the old state, and must start the save.
void DuplicatesSlice::storeDuplicateReviewUserState(DuplicateReviewGroupUserState state) {
    // Until the saved states arrive, the decision is also recorded apart, because the load
    // replaces the main map and would otherwise lose it.
    if (!hasLoadedDuplicateReviewUserStates_)
        duplicateReviewUserStatesChangedBeforeLoad_.insert_or_assign(state.groupKey, state);
    // The key is copied first because the state that holds it is moved in the next call, where the
    // order of evaluating arguments is not fixed.
    const auto key = state.groupKey;
    duplicateReviewUserStatesByKey_.insert_or_assign(key, std::move(state));
    Q_EMIT duplicateReviewUserStatesByKeyChanged();
}

// Cached lookups hold the revision they were made with, so one step up makes them stale. The
// move-readiness check listens to this change as well.
void DuplicatesSlice::raiseDuplicateReviewReviewStateRevision() {
    setDuplicateReviewReviewStateRevision(duplicateReviewReviewStateRevision_ + 1);
}

// The shared path for a change of a group's decision. It stores the new state before it saves,
// since the save copies the map as it then stands. A null keeper path removes the pin, so callers
// that mean to keep a pin must pass it in.
void DuplicatesSlice::applyDuplicateReviewQueueState(
    const DuplicateReviewGroupPreview& group, DuplicateReviewQueueState queueState,
    const std::optional<std::string>& pinnedKeeperPath, const std::string& action,
    const std::string& reason) {
    // Decisions are stored under this key and not under the group's ID. Without a key nothing is
    // changed or saved; the user gets a message and the fallback is recorded.
    const auto key = reviewStateKey(group);
    if (!key) {
        logger_.warn("review-state action ignored because group key is unavailable",
                     {{"visibleGroupOrdinal", duplicateReviewVisibleGroupOrdinal(group.id)},
                      {"action", action}});
        setDuplicateReviewReviewStateStatusMessage([=, this] {
            return dependencies_.localization.localizedString(
                "duplicate_review.review_state.key_unavailable",
                "Review state for this group cannot be saved because full proof is unavailable.");
        });
        trackPersistenceFallback(peers_.trackAnalytics,
                                 {{AnalyticsPropertyKey::action, action},
                                  {AnalyticsPropertyKey::result, "missing_group_key"},
                                  {AnalyticsPropertyKey::reason, reason},
                                  {AnalyticsPropertyKey::groupCountBucket, "one"}});
        return;
    }
    // Read once, so a first decision gets the same instant for both dates passed to make. A later
    // decision carries the stored creation date over.
    const Date now = dependencies_.now();
    const auto stored = duplicateReviewUserStatesByKey_.find(*key);
    const Date createdAt =
        stored != duplicateReviewUserStatesByKey_.end() ? stored->second.createdAt : now;
    storeDuplicateReviewUserState(DuplicateReviewGroupUserState::make(
        *key, queueState, pinnedKeeperPath, createdAt, now, reason));
    raiseDuplicateReviewReviewStateRevision();
    invalidateDuplicateReviewStateCaches();
    persistDuplicateReviewUserStates(reason);

    // Counts the decisions in the whole set after the change, not the members of this group.
    const std::string stateCountBucket = countBucket(duplicateReviewUserStatesByKey_.size());
    const std::string queueStateText(rawValue(queueState));
    peers_.trackAnalytics(AnalyticsEvent::duplicateReviewQueueStateChanged,
                          {{AnalyticsPropertyKey::action, action},
                           {AnalyticsPropertyKey::queueState, queueStateText},
                           {AnalyticsPropertyKey::reason, reason},
                           {AnalyticsPropertyKey::groupCountBucket, "one"},
                           {AnalyticsPropertyKey::targetCountBucket, stateCountBucket}});
    logger_.info("review-state changed", {{"action", action},
                                          {"queueState", queueStateText},
                                          {"reason", reason},
                                          {"stateCountBucket", stateCountBucket}});
}

// Saves the full set in the background. The newest call wins: it asks the previous save to stop
// and makes that save's result void.
void DuplicatesSlice::persistDuplicateReviewUserStates(const std::string& reason) {
    // Saving replaces the whole stored set, so a set that lacks the saved states must wait for
    // them: the load merges this change in and saves the result.
    if (!hasLoadedDuplicateReviewUserStates_) {
        // One save follows the load, so a later reason simply replaces an earlier one. If a load
        // is already running, the hydrate call below returns at once and that load picks the
        // reason up.
        duplicateReviewReviewStateSaveReasonBeforeLoad_ = reason;
        logger_.debug("review-state save waits for the saved states", {{"reason", reason}});
        hydrateDuplicateReviewUserStates(false);
        return;
    }
    // The states are copied into a vector so that the worker never reads the live map while the
    // main thread changes it.
    std::vector<DuplicateReviewGroupUserState> states;
    states.reserve(duplicateReviewUserStatesByKey_.size());
    for (const auto& [key, state] : duplicateReviewUserStatesByKey_)
        states.push_back(state);

    if (supersedeDuplicateReviewReviewStateSave_)
        supersedeDuplicateReviewReviewStateSave_->request_stop();
    // Shared between the field and the worker: the next save puts its own source in the field
    // while this worker may still need the old one for its token.
    auto supersede = std::make_shared<std::stop_source>();
    supersedeDuplicateReviewReviewStateSave_ = supersede;
    // Raised before the work starts. If save 4 reports back when the counter stands at 5, its
    // result is dropped and only that of save 5 is shown.
    const std::uint64_t generation = ++duplicateReviewReviewStateSaveGeneration_;
    // Only a newer save stops this one; stopping the slice lets it finish, so the last decision
    // before quitting is kept.
    duplicateReviewReviewStateSaveTask_ =
        runInBackground([this, index = dependencies_.duplicateIndex, states, reason, generation,
                         supersede](std::stop_token) {
            std::exception_ptr failure;
            try {
                index->saveReviewStates(states, supersede->get_token());
            } catch (...) {
                // The failure travels to the main thread as a value, so it does not escape from
                // the worker. An exception from a save that was told to stop ends up here too, and
                // the generation check then discards it.
                failure = std::current_exception();
            }
            const auto stateCount = static_cast<std::int64_t>(states.size());
            postToMain(this, [this, generation, reason, stateCount, failure] {
                applyDuplicateReviewReviewStateSaveResult(generation, reason, stateCount, failure);
            });
        });
}

void DuplicatesSlice::applyDuplicateReviewReviewStateSaveResult(std::uint64_t generation,
                                                                const std::string& reason,
                                                                std::int64_t stateCount,
                                                                std::exception_ptr failure) {
    // A newer save carries every state this one held; its outcome is the one to show.
    if (generation != duplicateReviewReviewStateSaveGeneration_)
        return;
    // Must follow the generation check: an outdated result would otherwise release the handle of
    // the newer save that is still running.
    duplicateReviewReviewStateSaveTask_.reset();
    const std::string stateCountBucket = AnalyticsService::countBucket(stateCount);
    if (!failure) {
        // A successful save clears whatever review-state message was showing, including one left
        // by an earlier failure.
        setDuplicateReviewReviewStateStatusMessage(std::nullopt);
        logger_.debug("review-state persisted",
                      {{"reason", reason}, {"stateCountBucket", stateCountBucket}});
        return;
    }
    const std::string errorKind = errorKindOf(failure);
    // No retry is started from here. The map still holds the decisions, and since each save writes
    // the whole set, the next change tries to save these as well.
    setDuplicateReviewReviewStateStatusMessage([=, this] {
        return dependencies_.localization.localizedString(
            "duplicate_review.review_state.save_failed",
            "Review state could not be saved. Current changes remain available until this session "
            "ends.");
    });
    trackPersistenceFallback(peers_.trackAnalytics,
                             {{AnalyticsPropertyKey::action, "save_review_state"},
                              {AnalyticsPropertyKey::result, "fallback_memory"},
                              {AnalyticsPropertyKey::reason, reason},
                              {AnalyticsPropertyKey::errorKind, errorKind},
                              {AnalyticsPropertyKey::targetCountBucket, stateCountBucket}});
    logger_.warn("review-state persistence failed", {{"reason", reason}, {"errorKind", errorKind}});
}

// Common body of the four queue actions below. It returns false only when the group is not in the
// current snapshot. The message views are captured as views by the status recipe, so callers pass
// string literals. The action name also serves as the reason.
bool DuplicatesSlice::applyDuplicateReviewQueueAction(const std::string& groupID,
                                                      DuplicateReviewQueueState queueState,
                                                      const std::string& action,
                                                      std::string_view messageKey,
                                                      std::string_view messageDefault) {
    const DuplicateReviewGroupPreview* found = duplicateReviewGroup(groupID);
    if (!found) {
        logger_.warn("review-state action ignored for missing group",
                     {{"visibleGroupOrdinal", duplicateReviewVisibleGroupOrdinal(groupID)},
                      {"action", action}});
        return false;
    }
    // Copied because the pointer refers into the scan snapshot, and the calls below change state
    // and send signals before the group is last used.
    const DuplicateReviewGroupPreview group = *found;
    // Read before the change so that a pinned keeper survives it; marking a group reviewed must
    // not unpin its copy.
    const auto stored = duplicateReviewUserState(group);
    applyDuplicateReviewQueueState(
        group, queueState, stored ? stored->pinnedKeeperPath : std::nullopt, action, action);
    // Groups in these two states are left out of apply plans, so their selection is cleared as
    // well. This comes after the new state is stored. Reviewed and unreviewed groups keep their
    // selection.
    if (queueState == DuplicateReviewQueueState::ignored ||
        queueState == DuplicateReviewQueueState::blocked)
        clearDuplicateReviewSelectionForQueueState(group, queueState, action, action);
    setDuplicateReviewLastSelectionStatusMessage([=, this] {
        return dependencies_.localization.localizedString(messageKey, messageDefault);
    });
    return true;
}

bool DuplicatesSlice::markDuplicateReviewGroupReviewed(const std::string& groupID) {
    return applyDuplicateReviewQueueAction(
        groupID, DuplicateReviewQueueState::reviewed, "mark_reviewed",
        "duplicate_review.review_state.reviewed", "Group marked reviewed.");
}

bool DuplicatesSlice::ignoreDuplicateReviewGroup(const std::string& groupID) {
    return applyDuplicateReviewQueueAction(
        groupID, DuplicateReviewQueueState::ignored, "ignore_group",
        "duplicate_review.review_state.ignored",
        "Group ignored. It remains available through the Ignored filter.");
}

// Stores the unreviewed state and does not delete the entry, so the pin and the creation date
// stay. That is the difference from resetDuplicateReviewState, which removes the entry. A
// selection cleared when the group was ignored or blocked is not brought back here.
bool DuplicatesSlice::restoreDuplicateReviewGroup(const std::string& groupID) {
    return applyDuplicateReviewQueueAction(
        groupID, DuplicateReviewQueueState::unreviewed, "restore_group",
        "duplicate_review.review_state.restored", "Group restored to the review queue.");
}

bool DuplicatesSlice::blockDuplicateReviewGroup(const std::string& groupID) {
    return applyDuplicateReviewQueueAction(groupID, DuplicateReviewQueueState::blocked,
                                           "block_group", "duplicate_review.review_state.blocked",
                                           "Group marked blocked for manual follow-up.");
}

// Removes the pin but keeps the group's place in the queue. With no such group or no pin it
// returns false and leaves decisions and selections alone.
bool DuplicatesSlice::unpinDuplicateReviewKeeper(const std::string& groupID) {
    const DuplicateReviewGroupPreview* found = duplicateReviewGroup(groupID);
    if (!found) {
        logger_.warn("keeper unpin ignored for missing group",
                     {{"visibleGroupOrdinal", duplicateReviewVisibleGroupOrdinal(groupID)}});
        return false;
    }
    const DuplicateReviewGroupPreview group = *found;
    const auto stored = duplicateReviewUserState(group);
    if (!stored || !stored->pinnedKeeperPath) {
        setDuplicateReviewLastSelectionStatusMessage([=, this] {
            return dependencies_.localization.localizedString(
                "duplicate_review.selection.no_pinned_keeper",
                "No pinned keeper is saved for this group.");
        });
        return false;
    }
    // Runs before the selection is touched, so the reconcile below already sees a stored state
    // without the pin.
    applyDuplicateReviewQueueState(group, stored->queueState, std::nullopt, "unpin_keeper",
                                   "unpin_keeper");

    const auto storedSelection = duplicateReviewSelectionsByGroupID_.find(group.id);
    // A group with no selection yet starts from an empty one, so the same steps serve both cases.
    DuplicateReviewGroupSelection selection =
        storedSelection != duplicateReviewSelectionsByGroupID_.end()
            ? storedSelection->second
            : DuplicateReviewGroupSelection::empty(group.id);
    // The explicit keeper must be gone before the reconcile, or the selection would be matched to
    // the group with the old keeper still in it.
    selection.explicitKeeperPath.reset();
    selection.reconcile(group, dependencies_.localization);
    // The map is changed in place, so the change must be announced by hand. The revision, the
    // caches and both previews follow, because each was made with the old keeper. If a removal
    // preview was ready, the user is then told that a new one is needed.
    duplicateReviewSelectionsByGroupID_.insert_or_assign(group.id, std::move(selection));
    announceDuplicateReviewSelectionsChanged();
    setDuplicateReviewSelectionRevision(duplicateReviewSelectionRevision_ + 1);
    invalidateDuplicateReviewSelectionCaches();
    invalidateDuplicateReviewPresetPreview("keeper_unpinned");
    invalidateDuplicateApplyPreview("keeper_unpinned");

    setDuplicateReviewLastSelectionStatusMessage([=, this] {
        return dependencies_.localization.localizedString(
            "duplicate_review.selection.keeper_unpinned",
            "Pinned keeper removed. Smart Review will fall back to advisory heuristics.");
    });
    return true;
}

// Forgets the decision for a group altogether, pin and creation date included. It returns true
// only if an entry was removed.
bool DuplicatesSlice::resetDuplicateReviewState(const std::string& groupID) {
    const DuplicateReviewGroupPreview* group = duplicateReviewGroup(groupID);
    // A missing group and a group without a key both end up with no key here, and both leave by
    // the same early return.
    const auto key = group ? reviewStateKey(*group) : std::nullopt;
    const std::string ordinal = duplicateReviewVisibleGroupOrdinal(groupID);
    if (!key) {
        logger_.warn("review-state reset ignored for missing group",
                     {{"visibleGroupOrdinal", ordinal}});
        return false;
    }
    duplicateReviewUserStatesChangedBeforeLoad_.erase(*key);
    const bool changed = duplicateReviewUserStatesByKey_.erase(*key) > 0;
    // The signal, the revision and the save are skipped when the map held no entry, since the set
    // to be written would be the same as before. The save replaces the stored set, which is how
    // the removed entry disappears there too.
    if (changed) {
        Q_EMIT duplicateReviewUserStatesByKeyChanged();
        raiseDuplicateReviewReviewStateRevision();
        invalidateDuplicateReviewStateCaches();
        persistDuplicateReviewUserStates("reset_review_state");
    }
    setDuplicateReviewLastSelectionStatusMessage([=, this] {
        return dependencies_.localization.localizedString(
            "duplicate_review.review_state.reset", "Saved review state reset for this group.");
    });
    logger_.info("review-state reset",
                 {{"visibleGroupOrdinal", ordinal}, {"changed", changed ? "true" : "false"}});
    return changed;
}

// Clears what was computed from review decisions; a new cache that depends on them belongs here.
// The selection caches go too, because a group's queue state decides whether its selection counts.
void DuplicatesSlice::invalidateDuplicateReviewStateCaches() {
    duplicateReviewVisibleGroupsCache_.reset();
    duplicateReviewQueueSummaryCache_.reset();
    duplicateReviewUserStateLookupCache_.clear();
    duplicateReviewSmartSummaryCache_.clear();
    invalidateDuplicateReviewSelectionCaches();
}

// Kept separate so that a change of selection alone can clear these two without throwing away the
// group list, the queue summary and the state lookups.
void DuplicatesSlice::invalidateDuplicateReviewSelectionCaches() {
    duplicateReviewSelectionSummaryCache_.reset();
    duplicateReviewSelectionPresentationCache_.clear();
}

} // namespace kelvane

/*
 * Derives what the duplicate review shows from the current scan snapshot, the stored review states
 * and the stored selections. Groups are filtered by queue state and sorted into the visible list,
 * while separate passes total up the queue, the selection and the details of one group. Most
 * results are cached with the inputs they came from, such as the snapshot's run ID and time plus a
 * review or selection revision, so code that changes those states has to raise the matching
 * revision. Savings figures come from one shared estimator. A completed scan also yields one
 * recommendation event, guarded by a stored signature.
 */
#include "Analytics/AnalyticsEvent.h"
#include "Analytics/AnalyticsRecords.h"
#include "Analytics/AnalyticsService.h"
#include "DuplicateEngine/DuplicateSavingsEstimator.h"
#include "DuplicateEngine/DuplicateScanLogger.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewPathOrder.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewSignature.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"

#include <algorithm>
#include <unordered_map>
#include <variant>

namespace kelvane {

using duplicateindex::DuplicateReviewQueueState;

namespace {

// A null snapshot becomes an empty optional, which lets cache keys be built and compared even when
// there is no scan.
std::optional<UUID> runIDOf(const DuplicateReviewProgressSnapshot* snapshot) {
    return snapshot ? std::optional(snapshot->runID) : std::nullopt;
}

std::optional<Date> updatedAtOf(const DuplicateReviewProgressSnapshot* snapshot) {
    return snapshot ? std::optional(snapshot->updatedAt) : std::nullopt;
}

/// What the queue order compares after the sizes: the first member's path, or the group's name
/// when it has no members.
const std::string& sortPath(const DuplicateReviewGroupPreview& group) {
    // The returned reference points into the group, so it must not outlive it.
    return group.members.empty() ? group.displayName : group.members.front().path;
}

/// Identifies a completed snapshot for the once-per-result recommendation event.
std::string recommendationScanSignature(const DuplicateReviewProgressSnapshot& snapshot) {
    // Run ID, time and group count are joined with colons, so a later update of the same run
    // counts as a new result.
    return duplicateReviewSignatureRunID(snapshot.runID) + ":" +
           duplicateReviewSignatureTime(snapshot.updatedAt) + ":" +
           std::to_string(snapshot.groups.size());
}

} // namespace

// The stored state is only one input: the group's risk label goes in as well, so the result can
// differ from what was stored. A group without a stored state passes an empty optional rather than
// a default.
DuplicateReviewQueueState
DuplicatesSlice::duplicateReviewQueueState(const DuplicateReviewGroupPreview& group) {
    const auto stored = duplicateReviewUserState(group);
    return effectiveQueueState(stored ? std::optional(stored->queueState) : std::nullopt,
                               riskLabel(group));
}

DuplicateReviewSmartReviewSummary
DuplicatesSlice::duplicateReviewSmartSummary(const DuplicateReviewGroupPreview& group) {
    const auto stored = duplicateReviewUserState(group);
    const DuplicateReviewProgressSnapshot* snapshot = duplicateReviewScanState_.snapshot();
    // The key names the group by ID, member count and reclaimable bytes, not by its member list,
    // so changed members are noticed through the snapshot's run ID and time. The pinned keeper is
    // included because the summary is built from it: pinning another file must not return the old
    // summary.
    DuplicateReviewSmartSummaryCacheKey key{runIDOf(snapshot),
                                            updatedAtOf(snapshot),
                                            group.id,
                                            group.memberCount,
                                            group.logicalReclaimableBytes,
                                            stored ? stored->pinnedKeeperPath : std::nullopt};
    if (const auto cached = duplicateReviewSmartSummaryCache_.find(key);
        cached != duplicateReviewSmartSummaryCache_.end())
        return cached->second;
    DuplicateReviewSmartReviewSummary summary = DuplicateReviewSmartReviewSummary::make(
        group, key.pinnedKeeperPath, dependencies_.localization);
    // The key is moved only here, after its pinned path has been read to build the summary.
    duplicateReviewSmartSummaryCache_.emplace(std::move(key), summary);
    return summary;
}

std::vector<DuplicateReviewGroupPreview>
DuplicatesSlice::filterDuplicateReviewGroups(const std::vector<DuplicateReviewGroupPreview>& groups,
                                             DuplicateReviewQueueFilter filter) {
    // Matching groups are copied in their input order, so the later sort never reorders the
    // snapshot itself.
    std::vector<DuplicateReviewGroupPreview> listed;
    for (const DuplicateReviewGroupPreview& group : groups) {
        if (shows(filter, duplicateReviewQueueState(group)))
            listed.push_back(group);
    }
    return listed;
}

// Larger values come first for the three numeric steps, and each step counts only when the earlier
// ones tie. A group with 200 reclaimable bytes and 2 members precedes one with 100 bytes and 50
// members. Two equal groups must give false in both directions, as sorting requires; the final ID
// comparison does that.
bool DuplicatesSlice::duplicateReviewGroupOrder(const DuplicateReviewGroupPreview& a,
                                                const DuplicateReviewGroupPreview& b) {
    if (a.logicalReclaimableBytes != b.logicalReclaimableBytes)
        return a.logicalReclaimableBytes > b.logicalReclaimableBytes;
    if (a.fileSizeBytes != b.fileSizeBytes)
        return a.fileSizeBytes > b.fileSizeBytes;
    if (a.memberCount != b.memberCount)
        return a.memberCount > b.memberCount;
    const std::string& pathA = sortPath(a);
    const std::string& pathB = sortPath(b);
    if (pathA != pathB)
        return plainPathPrecedes(pathA, pathB);
    return a.id < b.id;
}

// Returns a reference either to a shared empty list or into the cache. The cached list is replaced
// when the snapshot, filter or review revision changes, so callers that need it across such a
// change must copy it.
const std::vector<DuplicateReviewGroupPreview>& DuplicatesSlice::duplicateReviewVisibleGroups() {
    static const std::vector<DuplicateReviewGroupPreview> none;
    const DuplicateReviewProgressSnapshot* snapshot = duplicateReviewScanState_.snapshot();
    if (!snapshot)
        return none;
    // The filter and the review state revision both decide which groups are listed. Selections do
    // not, so ticking files leaves this cache usable.
    if (duplicateReviewVisibleGroupsCache_ &&
        duplicateReviewVisibleGroupsCache_->isValid(*snapshot, duplicateReviewQueueFilter_,
                                                    duplicateReviewReviewStateRevision_))
        return duplicateReviewVisibleGroupsCache_->groups;
    std::vector<DuplicateReviewGroupPreview> groups =
        filterDuplicateReviewGroups(snapshot->groups, duplicateReviewQueueFilter_);
    // Groups that tie on every step, ID included, keep their snapshot order.
    std::ranges::stable_sort(groups, duplicateReviewGroupOrder);
    const DuplicateReviewSnapshotStamp stamp = DuplicateReviewSnapshotStamp::of(*snapshot);
    duplicateReviewVisibleGroupsCache_ =
        DuplicateReviewVisibleGroupsCache{stamp.runID,
                                          stamp.updatedAt,
                                          stamp.groupCount,
                                          std::string(rawValue(duplicateReviewQueueFilter_)),
                                          duplicateReviewReviewStateRevision_,
                                          std::move(groups)};
    // The list is returned from the cache because the local vector has been moved from.
    return duplicateReviewVisibleGroupsCache_->groups;
}

// Counts the whole snapshot regardless of the active filter. Without a snapshot the result is a
// default summary, and nothing is cached.
DuplicateReviewQueueSummary DuplicatesSlice::duplicateReviewQueueSummary() {
    const DuplicateReviewProgressSnapshot* snapshot = duplicateReviewScanState_.snapshot();
    if (!snapshot)
        return {};
    if (duplicateReviewQueueSummaryCache_ &&
        duplicateReviewQueueSummaryCache_->isValid(*snapshot, duplicateReviewReviewStateRevision_))
        return duplicateReviewQueueSummaryCache_->summary;
    DuplicateReviewQueueSummary summary;
    summary.all = static_cast<std::int64_t>(snapshot->groups.size());
    for (const DuplicateReviewGroupPreview& group : snapshot->groups) {
        // Each group adds to one state counter. With no default branch, a compiler that checks
        // enum switches can point out a state added later without a counter here.
        switch (duplicateReviewQueueState(group)) {
        case DuplicateReviewQueueState::unreviewed:
            ++summary.unreviewed;
            break;
        case DuplicateReviewQueueState::reviewed:
            ++summary.reviewed;
            break;
        case DuplicateReviewQueueState::ignored:
            ++summary.ignored;
            break;
        case DuplicateReviewQueueState::blocked:
            ++summary.blocked;
            break;
        }
        // Risk counts are independent of the state counts, so a blocked group with high risk
        // raises both. A group has one label and so can raise at most one of the two risk
        // counters. The smart summary has its own cache, which keeps repeated passes cheap.
        const DuplicateReviewGroupRiskLabel label = duplicateReviewSmartSummary(group).riskLabel;
        summary.highRisk += label == DuplicateReviewGroupRiskLabel::highRisk ? 1 : 0;
        summary.uncertainSavings +=
            label == DuplicateReviewGroupRiskLabel::uncertainSavings ? 1 : 0;
    }
    const DuplicateReviewSnapshotStamp stamp = DuplicateReviewSnapshotStamp::of(*snapshot);
    duplicateReviewQueueSummaryCache_ =
        DuplicateReviewQueueSummaryCache{stamp.runID, stamp.updatedAt, stamp.groupCount,
                                         duplicateReviewReviewStateRevision_, summary};
    return summary;
}

// Totals the selection over all groups of the snapshot, including those hidden by the filter.
DuplicateReviewSelectionSummary DuplicatesSlice::duplicateReviewSelectionSummary() {
    const DuplicateReviewProgressSnapshot* snapshot = duplicateReviewScanState_.snapshot();
    if (!snapshot) {
        DuplicateReviewSelectionSummary none;
        none.savingsEstimate = DuplicateSavingsEstimate::empty();
        return none;
    }
    // Counts map entries, including ones with no selected paths. Confirming a preset that changes
    // nothing can add such an entry without raising the revision, and the count lets the cache
    // check notice it.
    const auto selectionCount =
        static_cast<std::int64_t>(duplicateReviewSelectionsByGroupID_.size());
    if (duplicateReviewSelectionSummaryCache_ &&
        duplicateReviewSelectionSummaryCache_->isValid(*snapshot, duplicateReviewSelectionRevision_,
                                                       selectionCount))
        return duplicateReviewSelectionSummaryCache_->summary;
    DuplicateReviewSelectionSummary summary;
    std::vector<DuplicateSavingsCandidate> candidates;
    // Walking the snapshot rather than the selection map means that entries for groups no longer
    // in the scan add nothing to the totals.
    for (const DuplicateReviewGroupPreview& group : snapshot->groups) {
        // These two totals are added before the skip below, so they cover groups with no selection
        // too.
        summary.blockedMemberCount += group.blockedMemberCount;
        summary.uncertainSavingsMemberCount += group.uncertainSavingsMemberCount;
        const auto selection = duplicateReviewSelectionsByGroupID_.find(group.id);
        if (selection == duplicateReviewSelectionsByGroupID_.end() ||
            selection->second.selectedRemovalPaths.empty())
            continue;
        ++summary.selectedGroupCount;
        summary.selectedFileCount +=
            static_cast<std::int64_t>(selection->second.selectedRemovalPaths.size());
        // Candidates from all groups are gathered first and estimated in one call, instead of
        // adding up one estimate per group.
        std::ranges::move(selection->second.savingsCandidates(group),
                          std::back_inserter(candidates));
    }
    summary.savingsEstimate =
        DuplicateSavingsEstimator::estimate(candidates, DuplicateScanLogger::disabled());
    summary.logicalRemovableBytes = summary.savingsEstimate.potentialLogicalSavingsBytes;
    const DuplicateReviewSnapshotStamp stamp = DuplicateReviewSnapshotStamp::of(*snapshot);
    duplicateReviewSelectionSummaryCache_ = DuplicateReviewSelectionSummaryCache{
        stamp.runID,    stamp.updatedAt, stamp.groupCount, duplicateReviewSelectionRevision_,
        selectionCount, summary};
    return summary;
}

// Nothing is cached here, so each call works from the current folder selections. Without a
// snapshot the totals are computed from empty input, which keeps the result in the same form.
DuplicateFolderReviewSelectionTotals
DuplicatesSlice::duplicateFolderReviewSelectionSummary() const {
    const std::optional<DuplicateFolderReviewProgressSnapshot> snapshot =
        duplicateFolderReviewScanState_.snapshot();
    if (!snapshot)
        return folderSelectionTotals({}, {});
    // Copies the stored entries into the container type that the totals function takes.
    const DuplicateFolderReviewSelections selections(
        duplicateFolderReviewSelectionsByGroupID_.begin(),
        duplicateFolderReviewSelectionsByGroupID_.end());
    return folderSelectionTotals(snapshot->groups, selections);
}

DuplicateReviewGroupSelectionPresentation
DuplicatesSlice::duplicateReviewSelectionPresentation(const DuplicateReviewGroupPreview& group,
                                                      std::int64_t visibleMemberLimit) {
    // Looked up with find, since indexing the map would insert an entry on a mere read and change
    // the entry count that the selection summary cache checks.
    const auto stored = duplicateReviewSelectionsByGroupID_.find(group.id);
    const DuplicateReviewGroupSelection selection =
        stored != duplicateReviewSelectionsByGroupID_.end()
            ? stored->second
            : DuplicateReviewGroupSelection::empty(group.id);
    const DuplicateReviewProgressSnapshot* snapshot = duplicateReviewScanState_.snapshot();
    // The entry is filled with its inputs first and an empty presentation, so the same object
    // serves for the cache comparison and then receives the result.
    DuplicateReviewSelectionPresentationCacheEntry entry{
        runIDOf(snapshot),
        updatedAtOf(snapshot),
        group.id,
        group.memberCount,
        visibleMemberLimit,
        duplicateReviewSelectionRevision_,
        static_cast<std::int64_t>(selection.selectedRemovalPaths.size()),
        selection.explicitKeeperPath,
        {}};
    // There is one cached entry per group ID. Two callers asking for the same group with different
    // member limits replace each other's entry, which costs a recalculation but not a wrong
    // result.
    if (const auto cached = duplicateReviewSelectionPresentationCache_.find(group.id);
        cached != duplicateReviewSelectionPresentationCache_.end() &&
        cached->second.hasInputsOf(entry))
        return cached->second.presentation;

    DuplicateReviewGroupSelectionPresentation& presentation = entry.presentation;
    std::vector<const DuplicateReviewGroupMemberPreview*> selectedMembers;
    // The limit applies to a member's position in the group, not to the number of selected ones.
    // With a limit of 5 and selected members at indexes 2, 5 and 7, one path is visible, the
    // hidden count is 2 and the selected count is 3. Selected paths that match no member are
    // ignored.
    for (std::size_t index = 0; index < group.members.size(); ++index) {
        const DuplicateReviewGroupMemberPreview& member = group.members[index];
        if (!selection.selectedRemovalPaths.contains(member.path))
            continue;
        selectedMembers.push_back(&member);
        if (static_cast<std::int64_t>(index) < visibleMemberLimit)
            presentation.visibleSelectedPaths.insert(member.path);
        else
            ++presentation.hiddenSelectedCount;
    }
    presentation.selectedCount = static_cast<std::int64_t>(selectedMembers.size());
    // False when every member is selected, and also for a group without members. With 3 members,
    // selecting 2 gives true and selecting all 3 gives false; in the second case no candidate gets
    // the flag below, whatever its risk.
    const bool keepsACopy = selectedMembers.size() < group.members.size();
    std::vector<DuplicateSavingsCandidate> candidates;
    for (const DuplicateReviewGroupMemberPreview* member : selectedMembers)
        candidates.push_back(
            member->savingsCandidate(keepsACopy && (member->risk == DuplicateReviewRisk::review ||
                                                    member->risk == DuplicateReviewRisk::caution)));
    presentation.keeperCount = std::max<std::int64_t>(
        0, static_cast<std::int64_t>(group.members.size()) - presentation.selectedCount);
    presentation.selectedSavingsEstimate =
        DuplicateSavingsEstimator::estimate(candidates, DuplicateScanLogger::disabled());
    presentation.selectedRemovableBytes =
        presentation.selectedSavingsEstimate.potentialLogicalSavingsBytes;
    presentation.primaryKeeperPath =
        duplicateReviewPrimaryKeeperPath(group, selection, selection.selectedRemovalPaths);
    // The entry is copied in, not moved, because the presentation returned next is a reference
    // into it.
    duplicateReviewSelectionPresentationCache_.insert_or_assign(group.id, entry);
    return presentation;
}

// Picks the file to show as the one that stays. An explicit keeper wins only while it is not
// selected for removal and is still a member of the group. Otherwise the unselected member whose
// path sorts first is taken, whatever its position. The result is empty when every member is
// selected or the group has none.
std::optional<std::string>
DuplicatesSlice::duplicateReviewPrimaryKeeperPath(const DuplicateReviewGroupPreview& group,
                                                  const DuplicateReviewGroupSelection& selection,
                                                  const std::set<std::string>& selectedPaths) {
    const auto& keeper = selection.explicitKeeperPath;
    if (keeper && !selectedPaths.contains(*keeper) &&
        std::ranges::any_of(group.members,
                            [&](const auto& member) { return member.path == *keeper; }))
        return keeper;
    std::optional<std::string> primary;
    for (const DuplicateReviewGroupMemberPreview& member : group.members) {
        if (selectedPaths.contains(member.path))
            continue;
        if (!primary || localizedPathPrecedes(member.path, *primary))
            primary = member.path;
    }
    return primary;
}

// Meant to be called repeatedly: it reports a completed snapshot once and returns early while the
// signature stays the same.
void DuplicatesSlice::trackDuplicateReviewRecommendationBuckets() {
    const auto* completed =
        std::get_if<DuplicateReviewScanState::Completed>(&duplicateReviewScanState_.value);
    if (!completed) {
        // Any state other than completed forgets the signature, so the next completed result is
        // reported even if it matches the last one.
        setTrackedDuplicateReviewRecommendationScanSignature(std::nullopt);
        return;
    }
    const DuplicateReviewProgressSnapshot& snapshot = completed->snapshot;
    const std::string signature = recommendationScanSignature(snapshot);
    if (trackedDuplicateReviewRecommendationScanSignature_ == signature)
        return;
    // Stored before the event is sent, so a call arriving during the work below finds the
    // signature and returns.
    setTrackedDuplicateReviewRecommendationScanSignature(signature);

    // One map type serves as three tallies, with missing keys starting at zero. Each group adds
    // one to the risks and one to the reasons, so both sum to the number of groups. Skipped counts
    // are added up instead: "a" 2 from one group and "a" 1, "b" 1 from another become "a_3_b_1".
    DuplicateReviewSkippedReasonBuckets risks;
    DuplicateReviewSkippedReasonBuckets reasons;
    DuplicateReviewSkippedReasonBuckets skipped;
    for (const DuplicateReviewGroupPreview& group : snapshot.groups) {
        const DuplicateReviewSmartReviewSummary summary = duplicateReviewSmartSummary(group);
        ++risks[std::string(rawValue(summary.riskLabel))];
        ++reasons[summary.recommendation.reasonID];
        for (const auto& [reason, count] : summary.skippedReasonBuckets)
            skipped[reason] += count;
    }
    const std::string groupCountBucket =
        AnalyticsService::countBucket(static_cast<std::int64_t>(snapshot.groups.size()));
    // Each text is built once, so the analytics event and the log line below report identical
    // values.
    const std::string riskText = duplicateReviewSkippedReasonBucketsText(risks);
    const std::string reasonText = duplicateReviewSkippedReasonBucketsText(reasons);
    const std::string skippedText = duplicateReviewSkippedReasonBucketsText(skipped);
    peers_.trackAnalytics(AnalyticsEvent::duplicateReviewRecommendationShown,
                          {{AnalyticsPropertyKey::groupCountBucket, groupCountBucket},
                           {AnalyticsPropertyKey::reviewRiskLabel, riskText},
                           {AnalyticsPropertyKey::recommendationReason, reasonText},
                           {AnalyticsPropertyKey::skippedReasonBuckets, skippedText},
                           {AnalyticsPropertyKey::reclaimBytesBucket,
                            AnalyticsService::bytesBucket(
                                snapshot.summary.savingsEstimate.potentialLogicalSavingsBytes)}});
    logger_.debug("smart review recommendation buckets tracked",
                  {{"groupCountBucket", groupCountBucket},
                   {"riskBuckets", riskText},
                   {"recommendationBuckets", reasonText},
                   {"skippedReasonBuckets", skippedText}});
}

// Must run after the filter member has been written, because the visible list is computed from
// that member and not from the argument.
void DuplicatesSlice::duplicateReviewQueueFilterDidSet(DuplicateReviewQueueFilter filter) {
    // The exchange stores the new filter while returning the old one. Setting the same filter
    // again therefore stops at the next check, with no rebuild, log line or event.
    const DuplicateReviewQueueFilter previous = std::exchange(queueFilterBeforeWrite_, filter);
    if (filter == previous)
        return;
    // Dropped before the count is taken, so the reported number belongs to the new filter. This
    // also ends the life of any reference to the earlier list.
    duplicateReviewVisibleGroupsCache_.reset();
    const std::string visibleCountBucket = AnalyticsService::countBucket(
        static_cast<std::int64_t>(duplicateReviewVisibleGroups().size()));
    const std::string filterText(rawValue(filter));
    logger_.debug("review queue filter changed",
                  {{"filter", filterText}, {"visibleGroupCountBucket", visibleCountBucket}});
    peers_.trackAnalytics(AnalyticsEvent::duplicateReviewQueueStateChanged,
                          {{AnalyticsPropertyKey::action, "filter_changed"},
                           {AnalyticsPropertyKey::queueState, filterText},
                           {AnalyticsPropertyKey::groupCountBucket, visibleCountBucket}});
}

} // namespace kelvane

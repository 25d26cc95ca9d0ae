/*
 * Decides whether files managed by a cloud provider may be opened for hashing, either one record
 * at a time or for a whole list. Both ways ask the resolver for a fresh state, store it in the
 * record and let the same rule judge it. The list form resolves and judges on several cores, then
 * counts, reports and removes the refused records on the calling thread. Its skips refer to
 * records by index, so the list keeps its length and order until the reporting is done.
 */
#include "DuplicateEngine/DuplicateCloudPolicy.h"

#include "DuplicateEngine/DuplicateScanBookkeeping.h"
#include "DuplicateIndex/ParallelParts.h"

#include <iterator>
#include <map>

namespace kelvane {

std::optional<DuplicateCloudPolicySkip> cloudPolicySkip(const DuplicateCloudProviderState& state,
                                                        DuplicateCloudScanHandling handling) {
    // The flag is tested before the locality, so an unmanaged state passes even when its locality
    // is unknown.
    if (!state.isProviderManaged)
        return std::nullopt;
    switch (state.locality) {
    case DuplicateCloudLocality::unknown:
        return DuplicateCloudPolicySkip{
            DuplicatePathIssueReason::cloudProviderStateUnknown,
            DuplicatePathIssueMessage::cloudProviderStateUnknown(state.providerDisplayName)};
    case DuplicateCloudLocality::cloudOnly:
        if (includesCloudOnlyFiles(handling))
            return std::nullopt;
        return DuplicateCloudPolicySkip{
            DuplicatePathIssueReason::cloudOnlyPlaceholder,
            DuplicatePathIssueMessage::cloudOnlyPlaceholder(state.providerDisplayName)};
    // A managed file reported with either of these localities falls through to the final return
    // and may be opened.
    case DuplicateCloudLocality::notProviderManaged:
    case DuplicateCloudLocality::localMaterialized:
        break;
    }
    return std::nullopt;
}

DuplicateCloudPolicyCheck checkCloudPolicy(DuplicateFileRecord& record,
                                           const DuplicateCloudProviderStateResolving& resolver,
                                           DuplicateCloudScanHandling handling) {
    // Asked for every file of both hash phases: most are managed by no provider, whose answer
    // builds no state, so that the hashers allocate nothing for it, and the record stays where
    // it is.
    std::optional<DuplicateCloudProviderState> managed = resolver.managedState(record.path);
    if (!managed) {
        // Clears a state left from an earlier resolve, so that the record doesn't keep a provider
        // that no longer manages the file.
        record.cloudProviderState.reset();
        return {};
    }
    // Copied, not moved: the rule on the next line reads the state, and the result then takes it
    // over.
    record.cloudProviderState = *managed;
    std::optional<DuplicateCloudPolicySkip> skip = cloudPolicySkip(*managed, handling);
    return {std::move(managed), std::move(skip)};
}

namespace duplicateengine {

namespace {

/// A record the policy forbids opening, with the state it was judged in.
struct PolicySkip {
    std::size_t index;
    DuplicateCloudProviderState judged;
    DuplicateCloudPolicySkip skip;
};

/// Resolves every record's state in place, on several cores for many records (the resolver is
/// asked from hash workers at once as well), and answers the skips in record order.
std::vector<PolicySkip> resolveInPlace(std::vector<DuplicateFileRecord>& records,
                                       const DuplicateCloudProviderStateResolving& resolver,
                                       DuplicateCloudScanHandling handling) {
    // One list for each possible part lets the workers append without a lock. This relies on part
    // numbers staying below usableCores().
    std::vector<std::vector<PolicySkip>> skipsByPart(duplicateindex::usableCores());
    const std::size_t parts = duplicateindex::forEachPart(
        records.size(), [&](std::size_t part, std::size_t first, std::size_t last) {
            for (std::size_t index = first; index < last; ++index) {
                DuplicateFileRecord& record = records[index];
                std::optional<DuplicateCloudProviderState> state =
                    resolver.managedState(record.path.view());
                if (!state) {
                    record.cloudProviderState = std::nullopt;
                    continue;
                }
                // The record gets its copy first, because the state itself is moved into the skip
                // when the policy refuses the file.
                record.cloudProviderState = *state;
                if (std::optional<DuplicateCloudPolicySkip> skip =
                        cloudPolicySkip(*state, handling))
                    skipsByPart[part].push_back({index, std::move(*state), std::move(*skip)});
            }
        });
    std::vector<PolicySkip> skips;
    // Joining the lists by part number restores record order whichever worker finished first: part
    // 0 with skips 2 and 5, then part 1 with skip 9, gives 2, 5, 9.
    for (std::size_t part = 0; part < parts; ++part)
        std::move(skipsByPart[part].begin(), skipsByPart[part].end(), std::back_inserter(skips));
    return skips;
}

} // namespace

CloudPolicyFilterResult filterByCloudPolicy(std::vector<DuplicateFileRecord> records,
                                            DuplicateHashPhase phase,
                                            const DuplicateScanConfiguration& configuration,
                                            SkippedEventLimiter& limiter,
                                            AsyncChannel<DuplicateScanEvent>::Producer& events) {
    const DuplicateCloudScanHandling handling = configuration.policy.cloudHandling;
    CloudPolicyFilterResult result;
    std::map<DuplicatePathIssueReason, std::int64_t> skippedByReason;
    const std::vector<PolicySkip> skips =
        resolveInPlace(records, *configuration.cloudProviderStateResolver, handling);
    // Stays empty when nothing was skipped; it is read only under the same condition further down.
    std::vector<bool> skipped(skips.empty() ? 0 : records.size(), false);
    for (const PolicySkip& found : skips) {
        skipped[found.index] = true;
        const DuplicateCloudPolicySkip& skip = found.skip;
        // Counted before the limiter is asked, so the totals include skips that send no event.
        ++skippedByReason[skip.reason];
        if (limiter.shouldEmit(skip.reason)) {
            configuration.logger.debug("path skipped",
                                       {{"reason", std::string(rawValue(skip.reason))}});
            events.send(DuplicateScanEvent{DuplicateScanEvent::Skipped{
                {records[found.index].path, skip.reason, skip.messageWithRecoveryHint(found.judged),
                 std::nullopt}}});
        }
    }
    // Closes the gaps in place and keeps the order. With five records and skips at 1 and 3, record
    // 2 moves to 1 and record 4 to 2, and the list is cut to three.
    if (!skips.empty()) {
        std::size_t kept = 0;
        for (std::size_t index = 0; index < records.size(); ++index) {
            if (skipped[index])
                continue;
            // Records ahead of the first skip are already in place; the test keeps them from being
            // moved onto themselves.
            if (kept != index)
                records[kept] = std::move(records[index]);
            ++kept;
        }
        records.resize(kept);
    }
    result.kept = std::move(records);
    for (const auto& [reason, count] : skippedByReason)
        result.skippedCount += count;
    if (result.skippedCount > 0)
        configuration.logger.debug(
            "hash records filtered by cloud policy",
            {{"phase", std::string(rawValue(phase))},
             {"cloudHandling", std::string(rawValue(handling))},
             {"skippedReasons", formatReasonCounts(reasonCountPairs(skippedByReason))}});
    // Indexing the map adds a zero entry for a reason that never occurred. Reading it after the
    // sum and the debug line keeps such zeros out of the logged reasons.
    result.skippedCloudOnlyCount = skippedByReason[DuplicatePathIssueReason::cloudOnlyPlaceholder];
    result.skippedCloudProviderUnknownCount =
        skippedByReason[DuplicatePathIssueReason::cloudProviderStateUnknown];
    return result;
}

} // namespace duplicateengine
} // namespace kelvane

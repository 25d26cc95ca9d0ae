/*
 * Proposes what to compare a chosen snapshot with: it sorts pointers to the caller's snapshots,
 * finds the target among them, then takes the first other one with the same standardised root. The
 * caller's list is neither copied nor reordered, and the pair holds identifiers only, so it does
 * not depend on that list afterwards.
 */
#include "ReportsEngine/SnapshotSelectionResolver.h"

#include "ReportsEngine/FootprintPaths.h"

#include <algorithm>

namespace kelvane::SnapshotSelectionResolver {

std::optional<SnapshotPair> resolvePair(const std::vector<SnapshotSession>& snapshots,
                                        const UUID& targetID) {
    std::vector<const SnapshotSession*> newestFirst;
    newestFirst.reserve(snapshots.size());
    for (const SnapshotSession& snapshot : snapshots)
        newestFirst.push_back(&snapshot);
    // The canonical upper-case texts of two identifiers order as their bytes do.
    std::stable_sort(newestFirst.begin(), newestFirst.end(),
                     [](const SnapshotSession* lhs, const SnapshotSession* rhs) {
                         if (lhs->capturedAt != rhs->capturedAt)
                             return lhs->capturedAt > rhs->capturedAt;
                         return lhs->id > rhs->id;
                     });
    const auto target = std::find_if(newestFirst.begin(), newestFirst.end(),
                                     [&](const SnapshotSession* s) { return s->id == targetID; });
    if (target == newestFirst.end())
        return std::nullopt;
    const std::string targetRoot = footprint::standardizedPath((*target)->rootPath);
    SnapshotPair pair{std::nullopt, (*target)->id};
    // The search restarts at the newest snapshot rather than after the target: with captures of
    // one root at times 1, 2 and 3, target 2 gets 3 and target 3 gets 2.
    for (const SnapshotSession* candidate : newestFirst) {
        if (candidate->id != targetID &&
            footprint::standardizedPath(candidate->rootPath) == targetRoot) {
            pair.baseline = candidate->id;
            break;
        }
    }
    return pair;
}

} // namespace kelvane::SnapshotSelectionResolver

#pragma once

#include "ReportsEngine/SnapshotSession.h"
#include "Support/UUID.h"

#include <optional>
#include <vector>

namespace kelvane {

/// A proposed comparison: `target` is the chosen snapshot; `baseline` the newest other
/// snapshot of its root, if any.
struct SnapshotPair {
    std::optional<UUID> baseline;
    UUID target;

    friend bool operator==(const SnapshotPair&, const SnapshotPair&) = default;
};

namespace SnapshotSelectionResolver {

/// The pair for `targetID` among `snapshots` (any order), or none when the target is not among
/// them. Snapshots are taken newest first (equal times: greater identifier first); roots are
/// compared by their standardised paths. The baseline may be newer than the target.
std::optional<SnapshotPair> resolvePair(const std::vector<SnapshotSession>& snapshots,
                                        const UUID& targetID);

} // namespace SnapshotSelectionResolver

} // namespace kelvane

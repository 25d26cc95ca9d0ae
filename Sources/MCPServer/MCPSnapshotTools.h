#pragma once

#include "MCPServer/JSONValue.h"
#include "MCPServer/MCPToolContext.h"

#include <memory>
#include <string>

namespace kelvane {

class SnapshotStoreType;

/// list_snapshots and diff_snapshots: the captured snapshots and what changed between two of
/// them. Reads the snapshot store afresh on every call; any thread.
class MCPSnapshotTools {
public:
    MCPSnapshotTools(std::shared_ptr<SnapshotStoreType> snapshotStore, MCPPathPlaces places);

    /// Newest first (equal capture times by upper-case id, greater first), filtered by the
    /// inclusive "from"/"to" capture times, paged.
    JSONValue listSnapshots(const JSONValue::Object& arguments,
                            const MCPToolContext& context) const;
    /// Path by path through the diff engine, or grouped by folder, extension or category.
    /// Throws "INVALID_ARG" for a malformed "baseId" (checked first) or "compareId", and
    /// "NOT_FOUND" for a snapshot the store does not hold.
    JSONValue diffSnapshots(const JSONValue::Object& arguments,
                            const MCPToolContext& context) const;

private:
    std::shared_ptr<SnapshotStoreType> snapshotStore_;
    MCPPathPlaces places_;
};

} // namespace kelvane

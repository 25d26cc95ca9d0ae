/*
 * A plain value for a running scan's progress; the overview takes its inaccessible count from here
 * first, and its root path only when no session is displayed. Equality compares all the fields.
 */
#pragma once

#include "DomainModels/FileNode.h"
#include "Support/Date.h"
#include "Support/UUID.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// The live figures of the running scan.
struct LiveScanRuntime {
    UUID runID;
    std::string rootPath;
    Date startedAt;
    Date lastUpdatedAt;
    std::int64_t scannedItemsCount = 0;
    std::optional<std::int64_t> estimatedItemsCount;
    std::int64_t discoveredBytes = 0;
    std::int64_t inaccessibleItemsCount = 0;
    std::vector<FileNode> topFoundNodes;

    friend bool operator==(const LiveScanRuntime&, const LiveScanRuntime&) = default;
};

} // namespace kelvane

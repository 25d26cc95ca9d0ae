#pragma once

#include <cstdint>

namespace kelvane {

/// What the developer-cache profiles that are safe to clean can free.
struct DevCleanupReclaimableStatus {
    std::int64_t reclaimableBytes = 0;
    std::int64_t safeProfileCount = 0;

    friend bool operator==(const DevCleanupReclaimableStatus&,
                           const DevCleanupReclaimableStatus&) = default;
};

} // namespace kelvane

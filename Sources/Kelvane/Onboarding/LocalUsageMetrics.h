/*
 * Holds the usage counters together with the list that gives each one its JSON name; the struct
 * only stores values and leaves the counting to its users.
 */
#pragma once

#include "Support/Date.h"
#include "Support/RecordFields.h"

#include <cstdint>
#include <optional>

namespace kelvane {

/// The local usage counters, kept as JSON in Settings; never sent anywhere.
struct LocalUsageMetrics {
    std::int64_t scansStartedCount = 0;
    std::int64_t scansCompletedCount = 0;
    std::int64_t cleanupOperationsCount = 0;
    std::int64_t cleanupTargetsCount = 0;
    std::int64_t totalFreedBytes = 0;
    std::int64_t dryRunCount = 0;
    // Both dates stay empty until set, which tells "never happened" from any real date, whereas
    // the counters above simply start at zero.
    std::optional<Date> lastCleanupAt;
    std::optional<Date> lastScanCompletedAt;

    friend bool operator==(const LocalUsageMetrics&, const LocalUsageMetrics&) = default;

    // A second list beside the members: a new counter needs an entry here as well, while the
    // defaulted comparison picks it up by itself.
    static constexpr auto fields() {
        return std::tuple{
            Field{"scansStartedCount", &LocalUsageMetrics::scansStartedCount},
            Field{"scansCompletedCount", &LocalUsageMetrics::scansCompletedCount},
            Field{"cleanupOperationsCount", &LocalUsageMetrics::cleanupOperationsCount},
            Field{"cleanupTargetsCount", &LocalUsageMetrics::cleanupTargetsCount},
            Field{"totalFreedBytes", &LocalUsageMetrics::totalFreedBytes},
            Field{"dryRunCount", &LocalUsageMetrics::dryRunCount},
            Field{"lastCleanupAt", &LocalUsageMetrics::lastCleanupAt},
            Field{"lastScanCompletedAt", &LocalUsageMetrics::lastScanCompletedAt},
        };
    }
};

} // namespace kelvane

#pragma once

#include "Support/Date.h"
#include "Support/RecordFields.h"
#include "Support/UUID.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

/// The key under which the duplicate review keeps a group's smart-review summary: any change of
/// the run, the group's members, its savings or its pinned keeper makes a new key.
struct DuplicateReviewSmartSummaryCacheKey {
    std::optional<UUID> runID;
    std::optional<Date> updatedAt;
    std::string groupID;
    std::int64_t memberCount = 0;
    std::int64_t logicalReclaimableBytes = 0;
    std::optional<std::string> pinnedKeeperPath;

    friend bool operator==(const DuplicateReviewSmartSummaryCacheKey&,
                           const DuplicateReviewSmartSummaryCacheKey&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"runID", &DuplicateReviewSmartSummaryCacheKey::runID},
            Field{"updatedAt", &DuplicateReviewSmartSummaryCacheKey::updatedAt},
            Field{"groupID", &DuplicateReviewSmartSummaryCacheKey::groupID},
            Field{"memberCount", &DuplicateReviewSmartSummaryCacheKey::memberCount},
            Field{"logicalReclaimableBytes",
                  &DuplicateReviewSmartSummaryCacheKey::logicalReclaimableBytes},
            Field{"pinnedKeeperPath", &DuplicateReviewSmartSummaryCacheKey::pinnedKeeperPath},
        };
    }
};

} // namespace kelvane

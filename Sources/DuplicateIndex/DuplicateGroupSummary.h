#pragma once

#include "DuplicateIndex/DuplicateStaleReason.h"
#include "Support/Date.h"
#include "Support/RecordFields.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvane::duplicateindex {

/// One confirmed duplicate group of a recorded scan; identified by `id`.
struct DuplicateGroupSummary {
    std::string id;
    std::int64_t sizeInBytes = 0;
    std::optional<std::string> fullHashRecordID;
    std::vector<std::string> memberPaths;
    std::int64_t memberCount = 0;
    std::int64_t logicalReclaimableBytes = 0;
    Date lastCheckedAt;
    DuplicateLastCheckedState lastCheckState = DuplicateLastCheckedState::unknown;

    /// Standardises and sorts the member paths (canonical order, ties between canonically
    /// equivalent paths by bytes; repeated paths stay) and counts them.
    static DuplicateGroupSummary make(std::string id, std::int64_t sizeInBytes,
                                      std::optional<std::string> fullHashRecordID,
                                      const std::vector<std::string>& memberPaths,
                                      std::int64_t logicalReclaimableBytes, Date lastCheckedAt,
                                      DuplicateLastCheckedState lastCheckState);

    static constexpr auto fields() {
        using S = DuplicateGroupSummary;
        return std::tuple{Field{"id", &S::id},
                          Field{"sizeInBytes", &S::sizeInBytes},
                          Field{"fullHashRecordID", &S::fullHashRecordID},
                          Field{"memberPaths", &S::memberPaths},
                          Field{"memberCount", &S::memberCount},
                          Field{"logicalReclaimableBytes", &S::logicalReclaimableBytes},
                          Field{"lastCheckedAt", &S::lastCheckedAt},
                          Field{"lastCheckState", &S::lastCheckState}};
    }

    friend bool operator==(const DuplicateGroupSummary&, const DuplicateGroupSummary&) = default;
};

/// Ascending canonical (NFC) order, canonically equivalent texts by their bytes: a total order.
bool canonicallyBefore(std::string_view lhs, std::string_view rhs);

} // namespace kelvane::duplicateindex

#pragma once

#include "Support/RecordFields.h"

#include <cstdint>
#include <string>

namespace kelvane {

/// One row of a session's top lists (categories, extensions, folders, owners).
struct AggregatedItem {
    std::string key;
    std::int64_t bytes = 0;
    std::int64_t items = 0;
    /// A risk label as free text, not limited to the raw texts of RiskLevel.
    std::string risk;

    friend bool operator==(const AggregatedItem&, const AggregatedItem&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"key", &AggregatedItem::key},
            Field{"bytes", &AggregatedItem::bytes},
            Field{"items", &AggregatedItem::items},
            Field{"risk", &AggregatedItem::risk},
        };
    }
};

} // namespace kelvane

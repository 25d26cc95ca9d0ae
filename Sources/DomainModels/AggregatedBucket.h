#pragma once

#include "Support/RecordFields.h"

#include <cstdint>
#include <string>

namespace kelvane {

/// One row of a session's size histogram. Unlike AggregatedItem, `items` comes before `bytes`.
struct AggregatedBucket {
    std::string bucket;
    std::int64_t items = 0;
    std::int64_t bytes = 0;

    friend bool operator==(const AggregatedBucket&, const AggregatedBucket&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"bucket", &AggregatedBucket::bucket},
            Field{"items", &AggregatedBucket::items},
            Field{"bytes", &AggregatedBucket::bytes},
        };
    }
};

} // namespace kelvane

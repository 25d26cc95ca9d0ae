#pragma once

#include "DomainModels/AggregatedBucket.h"
#include "DomainModels/AggregatedItem.h"

#include <vector>

namespace kelvane {

/// The summary of one scan's nodes: four ranked top lists and the four-row size histogram. Its
/// lists become a session's topCategories, topExtensions, topFolders, topOwners and
/// histogramBuckets; the value itself is never encoded.
struct AggregateResult {
    std::vector<AggregatedItem> categories;
    std::vector<AggregatedItem> extensions;
    std::vector<AggregatedItem> folders;
    std::vector<AggregatedItem> owners;
    std::vector<AggregatedBucket> histogram;

    friend bool operator==(const AggregateResult&, const AggregateResult&) = default;
};

} // namespace kelvane

/*
 * Corrects category totals after cleanups and undos without a new scan. categoriesAtOrBelow counts
 * what the cleaned paths held by passing the session's stored nodes through a StreamingAggregator,
 * and categoriesWithout subtracts that from the scanned rows. categoriesWithSizeChanges needs no
 * stored nodes and adjusts bytes by path alone. Both adjusting functions work on their own copy of
 * the rows and sort it again, as the changes can alter the ranking.
 */
#include "Kelvane/ScanPipeline/CleanedCategoryTotals.h"

#include "IndexStore/IndexStoreType.h"
#include "IndexStore/StreamingAggregator.h"
#include "Kelvane/Core/PathContainment.h"
#include "Kelvane/ScanPipeline/DiskMapArtifacts.h"
#include "Support/Concurrency/CancellationError.h"

#include <algorithm>
#include <exception>

namespace kelvane {

std::optional<std::vector<AggregatedItem>>
categoriesAtOrBelow(IndexStoreType& store, const UUID& sessionID,
                    const std::vector<std::string>& paths, const std::string& homePath,
                    const std::stop_token& stop) {
    StreamingAggregator aggregator(homePath);
    const PathsAtOrBelowItems cleaned(paths);
    const auto countCleaned = [&](const std::vector<FileNode>& nodes) {
        // Runs once per batch, so a stop request takes effect between batches; the exception
        // leaves the visit and becomes the empty result below.
        throwIfCancelled(stop);
        for (const FileNode& node : nodes)
            if (cleaned.contains(node.path))
                aggregator.add(node);
    };
    try {
        visitSessionNodes(store, sessionID, countCleaned);
    } catch (const std::exception&) {
        // A cancelled or failed read keeps the figures shown until the next change.
        return std::nullopt;
    }
    return aggregator.makeResult().categories;
}

namespace {

// Categories of equal size keep their relative order, so rows do not swap places without reason.
void sortHeaviestFirst(std::vector<AggregatedItem>& categories) {
    std::ranges::stable_sort(categories, std::ranges::greater{}, &AggregatedItem::bytes);
}

} // namespace

std::vector<AggregatedItem> categoriesWithout(std::vector<AggregatedItem> scanned,
                                              const std::vector<AggregatedItem>& cleaned) {
    for (const AggregatedItem& taken : cleaned) {
        const auto category = std::ranges::find(scanned, taken.key, &AggregatedItem::key);
        if (category == scanned.end())
            continue;
        // Clamped at zero: 500 bytes less 700 gives 0, not -200.
        category->bytes = std::max<std::int64_t>(category->bytes - taken.bytes, 0);
        category->items = std::max<std::int64_t>(category->items - taken.items, 0);
    }
    // The item count decides, not the bytes: a category with three empty files stays, at 0 bytes.
    std::erase_if(scanned, [](const AggregatedItem& category) { return category.items == 0; });
    sortHeaviestFirst(scanned);
    return scanned;
}

std::vector<AggregatedItem>
categoriesWithSizeChanges(std::vector<AggregatedItem> categories,
                          const std::vector<std::pair<std::string, std::int64_t>>& sizeChanges) {
    // Changes apply one after another with the clamp at each step, so their order can matter: 100
    // bytes with -150 and then +80 ends at 80, not 30. Item counts stay as they are, and a change
    // whose category has no row is skipped.
    for (const auto& [path, change] : sizeChanges) {
        const auto category = std::ranges::find(categories, StreamingAggregator::category(path),
                                                &AggregatedItem::key);
        if (category != categories.end())
            category->bytes = std::max<std::int64_t>(category->bytes + change, 0);
    }
    sortHeaviestFirst(categories);
    return categories;
}

} // namespace kelvane

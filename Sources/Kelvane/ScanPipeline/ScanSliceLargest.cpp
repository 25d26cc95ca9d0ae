#include "Kelvane/Core/MainThread.h"
#include "Kelvane/Core/PathContainment.h"
#include "Kelvane/Core/Records/LargestFilterSnapshot.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "QueryEngine/DefaultQueryEngine.h"
#include "QueryEngine/LargestQuery.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/JsonWriter.h"
#include "Support/Settings.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <stop_token>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kelvane {
namespace {

constexpr std::int64_t smallestLargestPageSize = 20;
constexpr std::int64_t largestLargestPageSize = 1000;
constexpr std::int64_t defaultLargestPageSize = 120;
constexpr std::int64_t bytesPerMegabyte = 1'048'576;
// The largest minimum size whose byte count still fits a signed 64-bit integer.
constexpr std::int64_t largestMinimumSizeMBInBytesRange =
    std::numeric_limits<std::int64_t>::max() / bytesPerMegabyte;

std::int64_t clampedPageSize(std::int64_t pageSize) {
    return std::clamp(pageSize, smallestLargestPageSize, largestLargestPageSize);
}

std::int64_t minimumSizeInBytes(std::int64_t minimumSizeMB) {
    return std::clamp<std::int64_t>(minimumSizeMB, 0, largestMinimumSizeMBInBytesRange) *
           bytesPerMegabyte;
}

// The first page of `filters`: the order and the filters that its rows and its next pages follow.
LargestQuery firstPageOf(const LargestFilterSnapshot& filters) {
    return {filters.pageSize,
            0,
            minimumSizeInBytes(filters.minimumSizeMB),
            filters.nodeType,
            filters.searchQuery,
            filters.sort};
}

// The rows shown followed by the page's nodes whose paths are not listed yet, in the page's
// order; the earlier of two rows with one path wins.
std::vector<FileNode> appendingNewPaths(const std::vector<FileNode>& shown,
                                        std::vector<FileNode> page) {
    std::vector<FileNode> merged;
    // Reserved whole, so the paths the set views never move.
    merged.reserve(shown.size() + page.size());
    merged.insert(merged.end(), shown.begin(), shown.end());
    std::unordered_set<std::string_view> listedPaths;
    listedPaths.reserve(merged.capacity());
    for (const FileNode& node : merged)
        listedPaths.insert(node.path);
    for (FileNode& node : page) {
        if (listedPaths.contains(node.path))
            continue;
        merged.push_back(std::move(node));
        listedPaths.insert(merged.back().path);
    }
    return merged;
}

// The store keeps the scan as it was, with the items cleaned up since: the page reads on past
// them, so that it holds `query.limit` rows while there are that many, and the next page starts
// after the last node read.
LargestQueryResult pageWithoutCleanedPaths(DefaultQueryEngine& engine, const UUID& sessionID,
                                           LargestQuery query,
                                           const std::vector<std::string>& cleanedPaths,
                                           const std::stop_token& stopToken) {
    const std::int64_t wanted = query.limit;
    LargestQueryResult page = engine.largest(sessionID, query);
    eraseAtOrBelowAny(page.nodes, cleanedPaths);
    while (page.hasMore && page.nextOffset && *page.nextOffset > query.offset &&
           std::ssize(page.nodes) < wanted && !stopToken.stop_requested()) {
        query.offset = *page.nextOffset;
        query.limit = wanted - std::ssize(page.nodes);
        LargestQueryResult more = engine.largest(sessionID, query);
        eraseAtOrBelowAny(more.nodes, cleanedPaths);
        page.nodes.insert(page.nodes.end(), std::make_move_iterator(more.nodes.begin()),
                          std::make_move_iterator(more.nodes.end()));
        page.hasMore = more.hasMore;
        page.nextOffset = more.nextOffset;
        page.scannedCandidates = more.scannedCandidates;
        page.latencyMS += more.latencyMS;
    }
    return page;
}

} // namespace

void ScanSlice::loadLargestFilters() {
    const auto stored = settings_.dataForKey(std::string(largestFiltersDefaultsKey));
    if (!stored)
        return;
    LargestFilterSnapshot filters;
    try {
        filters = decodeJson<LargestFilterSnapshot>(*stored);
    } catch (const KelvaneError&) {
        return;
    }
    setLargestSearchQuery(QString::fromStdString(filters.searchQuery));
    setLargestMinimumSizeMB(std::max<std::int64_t>(filters.minimumSizeMB, 0));
    setLargestNodeType(filters.nodeType);
    setLargestSort(filters.sort);
    setLargestPageSize(clampedPageSize(filters.pageSize));
}

void ScanSlice::persistLargestFilters() {
    // The search text is stored as typed; only a query trims it.
    LargestFilterSnapshot filters = stagedLargestFilters();
    filters.searchQuery = largestSearchQuery_.toStdString();
    std::string encoded;
    try {
        encoded = encodeJson(filters);
    } catch (const JsonEncodingError&) {
        return;
    }
    settings_.setData(std::string(largestFiltersDefaultsKey), std::move(encoded));
}

LargestFilterSnapshot ScanSlice::stagedLargestFilters() const {
    return {std::string(unicode::trimmedWhitespaceAndNewlines(largestSearchQuery_.toStdString())),
            std::max<std::int64_t>(largestMinimumSizeMB_, 0), largestNodeType_, largestSort_,
            clampedPageSize(largestPageSize_)};
}

bool ScanSlice::largestFiltersPending() const {
    return largestListedFilters_ && *largestListedFilters_ != stagedLargestFilters();
}

void ScanSlice::normalizeLargestFilters() {
    setLargestMinimumSizeMB(std::max<std::int64_t>(largestMinimumSizeMB_, 0));
    setLargestPageSize(clampedPageSize(largestPageSize_));
    persistLargestFilters();
}

void ScanSlice::applyLargestFilters() {
    const std::string searchQuery = largestSearchQuery_.toStdString();
    setLargestSearchQuery(
        QString::fromStdString(std::string(unicode::trimmedWhitespaceAndNewlines(searchQuery))));
    normalizeLargestFilters();
    reloadLargest(true);
}

void ScanSlice::resetLargestFilters() {
    setLargestSearchQuery({});
    setLargestMinimumSizeMB(0);
    setLargestNodeType(LargestNodeType::all);
    setLargestSort(LargestSort::sizeDescending);
    setLargestPageSize(defaultLargestPageSize);
    persistLargestFilters();
    reloadLargest(true);
}

void ScanSlice::reloadLargest(bool reset) {
    retireTask(largestReloadTask_);
    if (!latestSession_) {
        clearLargestResults();
        return;
    }
    setLargestPageSize(clampedPageSize(largestPageSize_));
    const LargestQuery query{largestPageSize_,
                             reset ? 0 : std::max<std::int64_t>(largestNextOffset_, 0),
                             minimumSizeInBytes(largestMinimumSizeMB_),
                             largestNodeType_,
                             largestSearchQuery_.toStdString(),
                             largestSort_};
    largestRequestedFilters_ = stagedLargestFilters();
    const std::int64_t generation = largestQueryGeneration_ + 1;
    setLargestQueryGeneration(generation);
    setLargestIsLoading(true);
    setLargestErrorMessage(std::nullopt);
    largestReloadTask_ = taskPool_->submit([this, engine = query_, sessionID = latestSession_->id,
                                            query, cleanedPaths = cleanedItemPaths(), generation,
                                            reset](std::stop_token stopToken) {
        LargestQueryResult result =
            pageWithoutCleanedPaths(*engine, sessionID, query, cleanedPaths, stopToken);
        if (stopToken.stop_requested())
            return;
        postToMain(this,
                   [this, generation, sessionID, reset, result = std::move(result)]() mutable {
                       applyLargestQueryResult(generation, sessionID, reset, std::move(result));
                   });
    });
}

void ScanSlice::applyLargestQueryResult(std::int64_t generation, const UUID& sessionID, bool reset,
                                        LargestQueryResult result) {
    if (generation != largestQueryGeneration_)
        return;
    if (!latestSession_ || latestSession_->id != sessionID)
        return;
    // The folders above what was cleaned up since are shown without it; an item cleaned up while
    // the page was read stays out too, and a name that took over a cleaned name's bytes comes in
    // where the page's order puts it.
    result.nodes =
        withNodesInPageOrder(withCleanupsApplied(std::move(result.nodes)), stayingNameRows(),
                             firstPageOf(largestRequestedFilters_), !result.hasMore);
    if (reset)
        largestNodes_.setNodes(std::move(result.nodes));
    else
        largestNodes_.setNodes(appendingNewPaths(largestNodes_.nodes(), std::move(result.nodes)));
    setLargestHasMore(result.hasMore);
    setLargestNextOffset(result.nextOffset.value_or(std::ssize(largestNodes_.nodes())));
    setLargestQueryLatencyMS(result.latencyMS);
    setLargestQueryCacheHit(result.cacheHit);
    setLargestScannedCandidates(result.scannedCandidates);
    setLargestIsLoading(false);
    setLargestErrorMessage(std::nullopt);
    setLargestListedFilters(largestRequestedFilters_);
}

void ScanSlice::listStayingNames(const std::vector<std::string>& paths) {
    std::vector<FileNode> names = stayingNameRows();
    std::erase_if(names, [&](const FileNode& name) {
        return std::ranges::find(paths, name.path) == paths.end();
    });
    if (names.empty())
        return;
    // Rows listed before any page are the scan's largest files, a list cut short in size order.
    std::vector<FileNode> rows =
        withNodesInPageOrder(largestNodes_.nodes(), names,
                             firstPageOf(largestListedFilters_.value_or(LargestFilterSnapshot{})),
                             largestListedFilters_ && !largestHasMore_);
    if (rows.size() != largestNodes_.nodes().size())
        largestNodes_.setNodes(std::move(rows));
}

void ScanSlice::cancelLargestReload() {
    if (!largestIsLoading_)
        return;
    retireTask(largestReloadTask_);
    // A result already on its way to the main thread is made stale.
    setLargestQueryGeneration(largestQueryGeneration_ + 1);
    largestPageAwaitsStoredSession_ = false;
    setLargestIsLoading(false);
}

void ScanSlice::clearLargestResults() {
    largestNodes_.setNodes({});
    setLargestListedFilters(std::nullopt);
    resetLargestPage(0);
    largestPageAwaitsStoredSession_ = false;
}

void ScanSlice::awaitStoredLargestPage() {
    clearLargestResults();
    setLargestIsLoading(true);
    largestPageAwaitsStoredSession_ = true;
}

void ScanSlice::loadAwaitedLargestPage() {
    if (!largestPageAwaitsStoredSession_)
        return;
    largestPageAwaitsStoredSession_ = false;
    reloadLargest(true);
}

} // namespace kelvane

/*
 * Answers questions about the server itself and about finished scans, as JSON. The listing visits
 * the store's sessions, keeps light copies, sorts them newest first and cuts one page; the detail
 * view finds a single session by its id and adds categories and a size histogram. Those two come
 * from the aggregates stored with the session or, without stored categories, are computed from its
 * nodes. The methods keep no state between calls, so a cursor is just an offset into a list that
 * is built again each time.
 */
#include "MCPServer/MCPScanSessionTools.h"

#include "IndexStore/IndexStoreType.h"
#include "MCPServer/MCPDateText.h"
#include "MCPServer/MCPPagination.h"
#include "MCPServer/MCPPathCategories.h"
#include "MCPServer/MCPToolArguments.h"
#include "MCPServer/MCPToolServiceError.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace kelvane {
namespace {

using Object = JSONValue::Object;
using Array = JSONValue::Array;

// Caps the rows computed from nodes; categories stored with a session are passed on uncapped.
constexpr std::size_t topCategoryCount = 8;

// Guards totals shown to clients: a negative figure reads 0.
std::int64_t nonNegative(std::int64_t value) {
    return std::max<std::int64_t>(value, 0);
}

/// Milliseconds from start to finish, halves away from zero, 0 when negative.
std::int64_t durationMilliseconds(const ScanSession& session) {
    const double milliseconds =
        std::round(session.finishedAt.secondsSince(session.startedAt) * 1000.0);
    // A finish before the start gives 0 rather than a negative duration; 2.5 seconds give 2500.
    return milliseconds > 0 ? static_cast<std::int64_t>(milliseconds) : 0;
}

std::string lowercaseID(const UUID& id) {
    return unicode::lowercased(id.uuidString());
}

// A session rooted at "/" covers a volume; any other root, an external volume's mount point
// included, reads "folder".
std::string_view scope(const ScanSession& session) {
    return session.rootPath == "/" ? "volume" : "folder";
}

// Copies the fields that sorting and sessionSummaryPayload read, so a new field in the listing
// must be added here too. The copy's category list is empty, which getScanSession would take as a
// sign that none was stored; use it for listings only.
ScanSession withoutAggregates(const ScanSession& session) {
    ScanSession light;
    light.id = session.id;
    light.rootPath = session.rootPath;
    light.startedAt = session.startedAt;
    light.finishedAt = session.finishedAt;
    light.stats = session.stats;
    return light;
}

// The id breaks ties between equal start times. The sort is not stable, so without it such
// sessions could swap places between two calls, and a client paging through the list could see one
// twice and miss another.
bool isNewerSession(const ScanSession& lhs, const ScanSession& rhs) {
    if (lhs.startedAt != rhs.startedAt)
        return lhs.startedAt > rhs.startedAt;
    // The identifiers' bytes order as their texts do.
    return lhs.id > rhs.id;
}

JSONValue sessionSummaryPayload(const ScanSession& session,
                                const ExternalVolumeLocating& externalVolumeMountPoint) {
    // Emplaced rather than listed: a list is answered per request, and a braced list copies
    // each of its texts and the nested summary once more.
    Object payload;
    payload.emplace("id", lowercaseID(session.id));
    payload.emplace("createdAt", mcpDateText(session.startedAt));
    payload.emplace("rootVolume", rootVolumeName(session.rootPath, externalVolumeMountPoint));
    payload.emplace("scope", scope(session));
    payload.emplace("status", "completed");
    Object summary;
    summary.emplace("totalBytes", nonNegative(session.stats.discoveredBytes));
    summary.emplace("totalItems", nonNegative(session.stats.scannedItemsCount));
    summary.emplace("durationMs", durationMilliseconds(session));
    payload.emplace("summary", std::move(summary));
    return payload;
}

// Shared by stored and computed categories, so both sources give rows of the same shape. Only the
// figures are adjusted; the risk is taken as given.
JSONValue categoryPayload(std::string category, std::int64_t bytes, std::int64_t items,
                          std::string risk) {
    return Object{{"category", std::move(category)},
                  {"bytes", nonNegative(bytes)},
                  {"items", nonNegative(items)},
                  {"risk", std::move(risk)}};
}

JSONValue bucketPayload(const AggregatedBucket& bucket) {
    return Object{{"bucket", bucket.bucket}, {"items", bucket.items}, {"bytes", bucket.bytes}};
}

struct Totals {
    std::int64_t bytes = 0;
    std::int64_t items = 0;
};

// Labels each node from its path and kind, then sums per label. Each node counts as one item,
// directories included, unlike in histogramFromNodes.
Array topCategoriesFromNodes(const std::vector<FileNode>& nodes) {
    std::map<std::string, Totals> byCategory;
    for (const FileNode& node : nodes) {
        Totals& totals = byCategory[generalizedCategory(node.path, node.kind)];
        totals.bytes += nonNegative(node.sizeInBytes);
        totals.items += 1;
    }
    // The map hands its entries over in alphabetical order and the stable sort keeps that order
    // among equals: Apps 5, Dev 9 and Media 5 come out as Dev, Apps, Media.
    std::vector<std::pair<std::string, Totals>> ordered(byCategory.begin(), byCategory.end());
    std::ranges::stable_sort(ordered, [](const auto& lhs, const auto& rhs) {
        return lhs.second.bytes > rhs.second.bytes;
    });
    Array rows;
    for (auto& [category, totals] : ordered) {
        if (rows.size() == topCategoryCount)
            break;
        std::string risk(riskForCategory(category));
        rows.push_back(categoryPayload(category, totals.bytes, totals.items, std::move(risk)));
    }
    return rows;
}

// Counts files by size. All four buckets are returned in ascending order, the empty ones too, so a
// client can rely on a fixed set of rows.
Array histogramFromNodes(const std::vector<FileNode>& nodes) {
    // Three bounds part four buckets; the two arrays must stay in step, since a position in one is
    // used as an index into the other.
    constexpr std::array<std::int64_t, 3> upperBounds{10'485'760, 104'857'600, 1'073'741'824};
    std::array<AggregatedBucket, 4> buckets{
        {{"0-10MB", 0, 0}, {"10-100MB", 0, 0}, {"100MB-1GB", 0, 0}, {"1GB+", 0, 0}}};
    for (const FileNode& node : nodes) {
        if (node.kind == FileNodeKind::directory)
            continue;
        // Finds the first bound greater than the size, so a bound belongs to the bucket above it:
        // 10,485,759 bytes fall in index 0 and 10,485,760 in index 1. At 1,073,741,824 no bound is
        // greater, and the end position gives index 3, the last bucket.
        const auto bound = std::ranges::upper_bound(upperBounds, node.sizeInBytes);
        AggregatedBucket& bucket = buckets[static_cast<std::size_t>(bound - upperBounds.begin())];
        bucket.items += 1;
        bucket.bytes += node.sizeInBytes;
    }
    Array rows;
    for (const AggregatedBucket& bucket : buckets)
        rows.push_back(bucketPayload(bucket));
    return rows;
}

} // namespace

MCPScanSessionTools::MCPScanSessionTools(std::shared_ptr<IndexStoreType> indexStore,
                                         MCPPathPlaces places, bool hasDuplicateIndex)
    : indexStore_(std::move(indexStore)), places_(std::move(places)),
      hasDuplicateIndex_(hasDuplicateIndex) {}

JSONValue MCPScanSessionTools::getServerInfo(const MCPToolContext& context) const {
    std::vector<std::string> features = context.features;
    // The context may already list the feature, and a second entry would show it twice; otherwise
    // it goes at the end.
    if (hasDuplicateIndex_ && std::ranges::find(features, "duplicate_summary") == features.end())
        features.emplace_back("duplicate_summary");
    Array featureValues(features.begin(), features.end());
    return Object{{"serverVersion", context.serverVersion},
                  {"apiVersion", context.apiVersion},
                  {"appVersion", context.appVersion},
                  {"features", std::move(featureValues)}};
}

JSONValue MCPScanSessionTools::listScanSessions(const JSONValue::Object& arguments) const {
    const std::int64_t limit = MCPToolArguments::pageLimit(arguments);
    const std::int64_t offset = MCPToolArguments::cursorOffset(arguments);
    const auto range = MCPToolArguments::DateRange::read(arguments);

    // A listing shows no aggregates, so none is copied.
    std::vector<ScanSession> sessions;
    // The date range is applied to the start time during the visit, so sessions outside it are not
    // copied at all and do not count towards page offsets.
    indexStore_->forEachSession([&](const ScanSession& session) {
        if (range.contains(session.startedAt))
            sessions.push_back(withoutAggregates(session));
    });
    // Sorting must come before slicing, since the offset counts positions in the newest-first
    // order.
    std::ranges::sort(sessions, isNewerSession);

    const MCPPage page = MCPPage::slice(sessions.size(), offset, limit);
    // Naming a volume reads the mount table: an answer asks once per root, not once per session.
    std::map<std::string, std::optional<std::string>, std::less<>> mountPointsByRoot;
    // The function holds references to the map and must not outlive this call. The key is copied
    // into a string because rootVolumeName passes a view of a temporary. A missing mount point is
    // remembered as well, so 50 sessions on two roots cost two lookups even if both are on the
    // system volume.
    const ExternalVolumeLocating namedOncePerRoot = [&](std::string_view path) {
        auto found = mountPointsByRoot.find(path);
        if (found == mountPointsByRoot.end())
            found =
                mountPointsByRoot.emplace(std::string(path), places_.externalVolumeMountPoint(path))
                    .first;
        return found->second;
    };
    Array items;
    items.reserve(page.end - page.start);
    // Only the sessions on this page get a payload, so volumes are looked up just for rows that
    // are shown.
    for (const ScanSession& session : page.of(std::span<const ScanSession>(sessions)))
        items.push_back(sessionSummaryPayload(session, namedOncePerRoot));
    return pagedResult(std::move(items), page.nextOffset);
}

JSONValue MCPScanSessionTools::getScanSession(const JSONValue::Object& arguments,
                                              const MCPToolContext& context) const {
    const UUID id =
        MCPToolArguments::requiredUUIDArgument(arguments, "id", "id must be a valid UUID");
    const std::vector<ScanSession> sessions = indexStore_->allSessions();
    const auto found = std::ranges::find(sessions, id, &ScanSession::id);
    if (found == sessions.end())
        throw MCPToolServiceError::notFound("Scan session not found: " +
                                            *MCPToolArguments::stringArgument(arguments, "id"));
    // Refers into the local vector, which has to stay alive and unchanged until the result is
    // built.
    const ScanSession& session = *found;

    Array topCategories;
    Array histogram;
    // The stored categories decide for both parts. If they are there, the stored histogram is used
    // as it is, even when empty; if not, both parts are computed, so the two come from the same
    // source.
    if (!session.topCategories.empty()) {
        for (const AggregatedItem& item : session.topCategories)
            topCategories.push_back(categoryPayload(item.key, item.bytes, item.items, item.risk));
        for (const AggregatedBucket& bucket : session.histogramBuckets)
            histogram.push_back(bucketPayload(bucket));
    } else {
        // Kept in a local so that both passes below read the same node list.
        const NodeList nodes = indexStore_->nodes(session.id);
        topCategories = topCategoriesFromNodes(*nodes);
        histogram = histogramFromNodes(*nodes);
    }

    return Object{
        {"id", lowercaseID(session.id)},
        {"createdAt", mcpDateText(session.startedAt)},
        {"finishedAt", mcpDateText(session.finishedAt)},
        {"rootVolume", rootVolumeName(session.rootPath, places_.externalVolumeMountPoint)},
        {"rootPath", applyPathPolicy(session.rootPath, context.pathPolicy, places_)},
        {"scope", scope(session)},
        {"status", "completed"},
        {"summary", Object{{"totalBytes", nonNegative(session.stats.discoveredBytes)},
                           {"totalItems", nonNegative(session.stats.scannedItemsCount)},
                           {"inaccessibleItems", nonNegative(session.stats.inaccessibleItemsCount)},
                           {"durationMs", durationMilliseconds(session)}}},
        {"topCategories", std::move(topCategories)},
        {"histogramBuckets", std::move(histogram)},
    };
}

} // namespace kelvane

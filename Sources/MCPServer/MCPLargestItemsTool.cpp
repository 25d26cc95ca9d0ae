/*
 * Finds what takes the most space in a scan or snapshot, as single items or grouped by folder,
 * extension, owner or category, and returns one page of it. largestQuery reads the arguments into
 * a Request and picks one of four sources. fromSnapshot and fromNodes load rows and share
 * groupedPage, which filters, groups, sorts and slices them; fromQueryEngine and fromStoredList
 * start from results that are already reduced and so don't load the session's nodes. All four
 * render rows with itemPayload and wrap them with pageHeader, so the common keys are the same
 * whatever the source.
 */
#include "MCPServer/MCPLargestItemsTool.h"

#include "IndexStore/IndexStoreType.h"
#include "MCPServer/LargestGroupBy.h"
#include "MCPServer/MCPPagination.h"
#include "MCPServer/MCPPathCategories.h"
#include "MCPServer/MCPPathGrouping.h"
#include "MCPServer/MCPPathPolicy.h"
#include "MCPServer/MCPToolArguments.h"
#include "MCPServer/MCPToolServiceError.h"
#include "MCPServer/NestedRowBytes.h"
#include "QueryEngine/QueryEngineType.h"
#include "ReportsEngine/SnapshotStoreType.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <algorithm>

namespace kelvane {

// Holds the arguments after defaults and bounds are applied. When snapshotID is set, sessionID is
// never filled in and must not be read.
struct MCPLargestItemsTool::Request {
    std::int64_t limit = MCPToolArguments::defaultPageLimit;
    std::int64_t offset = 0;
    std::int64_t minimumBytes = 0;
    LargestGroupBy groupBy = LargestGroupBy::item;
    /// Standardised; absent when none was given.
    std::optional<std::string> prefix;
    std::optional<UUID> snapshotID;
    UUID sessionID;
};

namespace {

using Object = JSONValue::Object;
using Array = JSONValue::Array;

std::int64_t nonNegative(std::int64_t value) {
    return std::max<std::int64_t>(value, 0);
}

// Missing text and text of nothing but whitespace both mean that there is no prefix filter.
std::optional<std::string> pathPrefix(const JSONValue::Object& arguments,
                                      std::string_view homePath) {
    const std::string* text = MCPToolArguments::stringArgument(arguments, "pathPrefix");
    if (!text)
        return std::nullopt;
    const std::string_view trimmed = unicode::trimmedWhitespaceAndNewlines(*text);
    if (trimmed.empty())
        return std::nullopt;
    return expandingTildes(trimmed, homePath);
}

// Matches whole path components: the prefix "/Users/a" passes "/Users/a" and "/Users/a/x" but not
// "/Users/ab". The root needs its own test, because in "/usr" the character after the prefix "/"
// is "u" and not a slash. The size check has to stand before the index into path.
bool passesPrefix(std::string_view path, const std::optional<std::string>& prefix) {
    if (!prefix)
        return true;
    return path == *prefix || (path.starts_with(*prefix) && path.size() > prefix->size() &&
                               (path[prefix->size()] == '/' || *prefix == "/"));
}

// Folder keys are rendered before they are merged (see foldersByRenderedKey); item keys here.
JSONValue itemPayload(const AggregateItem& group, LargestGroupBy groupBy,
                      const MCPToolContext& context, const MCPPathPlaces& places) {
    // Only an item key is still a raw path here. A folder key has already been through the policy
    // and must not go through it again, and extension, owner and category keys are not paths.
    Object item{{"key", groupBy == LargestGroupBy::item
                            ? applyPathPolicy(group.key, context.pathPolicy, places)
                            : group.key},
                {"bytes", nonNegative(group.bytes)},
                {"items", nonNegative(group.items)},
                {"risk", group.risk}};
    // The key is present only when the group has a confidence value; it is not sent as null.
    if (group.confidence)
        item.emplace("confidence", *group.confidence);
    return item;
}

// Returns an Object and not a finished JSONValue so that the callers can add their own keys, such
// as "scannedCandidates".
Object pageHeader(Array items, LargestGroupBy groupBy, std::int64_t limit, std::int64_t offset,
                  std::optional<std::int64_t> nextOffset) {
    Object result = pagedResult(std::move(items), nextOffset);
    result.emplace("groupBy", rawValue(groupBy));
    result.emplace("limit", limit);
    result.emplace("cursor", std::to_string(offset));
    return result;
}

// Two folders can have one policy form ("~/Documents/*"): their groups become one, so that every
// key of a page is unique.
std::vector<AggregateItem> foldersByRenderedKey(std::vector<AggregateItem> groups,
                                                const MCPToolContext& context,
                                                const MCPPathPlaces& places) {
    // The same policy that decides what the client sees also decides what is merged, so the merge
    // can't disagree with the rendered keys.
    return mergedByRenderedKey(std::move(groups), [&](std::string_view key) {
        return applyPathPolicy(key, context.pathPolicy, places);
    });
}

// A stored folder key is a folder already; one above the scanned root counts for the root.
std::string folderWithinRoot(std::string_view folder, const std::string& rootPath) {
    // With the root "/Users/a/Projects", the folder "/Users/a/Projects/x" stays as it is, while
    // "/Users/a" becomes the root. A folder beside the root, such as "/Users/b", becomes the root
    // as well. Both sides are standardised first so that the comparison works on one form.
    const std::string standardized = mcpStandardizedPath(folder);
    const std::string root = mcpStandardizedPath(rootPath);
    if (root == "/" || isHomeOrInside(standardized, root))
        return standardized;
    return root;
}

// Equal sizes are ordered by key. The sort itself is not stable, so this second test is what keeps
// the order, and with it the offsets used as cursors, the same from call to call.
void sortLargestFirst(std::vector<AggregateItem>& groups) {
    std::ranges::sort(groups, [](const AggregateItem& lhs, const AggregateItem& rhs) {
        if (lhs.bytes != rhs.bytes)
            return lhs.bytes > rhs.bytes;
        return unicode::compareCanonical(lhs.key, rhs.key) < 0;
    });
}

// Returns a reference into the session, which must outlive its use. The item grouping has no
// stored list and would get the categories; largestQuery sends it to other sources before this is
// reached.
const std::vector<AggregatedItem>& storedList(const ScanSession& session, LargestGroupBy groupBy) {
    switch (groupBy) {
    case LargestGroupBy::folder:
        return session.topFolders;
    case LargestGroupBy::extension:
        return session.topExtensions;
    case LargestGroupBy::owner:
        return session.topOwners;
    case LargestGroupBy::item:
    case LargestGroupBy::category:
        break;
    }
    return session.topCategories;
}

// A folder's node or entry holds the rows below it: each row keeps only the bytes its group may
// add, so that no group holds a byte twice. Single rows keep their sizes.
void countNestedRowsOnce(std::vector<PathBytesItem>& rows, LargestGroupBy groupBy,
                         const MCPToolContext& context, const MCPPathPlaces& places,
                         const std::optional<std::string>& rootPath) {
    if (groupBy == LargestGroupBy::item)
        return;
    if (groupBy != LargestGroupBy::folder) {
        // Added at full size, a folder of 100 bytes and a file of 60 bytes inside it would make
        // 160 bytes out of 100.
        countNestedRowsOwnBytes(rows);
        return;
    }
    // One key per row, in the order of the rows. The keys are built like the final group keys,
    // from mcpFolderKey and then the policy, because two folders that render alike end in one
    // group. With unrendered keys, a row nested across two such folders could be added twice.
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    for (const PathBytesItem& row : rows)
        keys.push_back(
            applyPathPolicy(mcpFolderKey(row.path, rootPath), context.pathPolicy, places));
    countNestedFolderRowsOnce(rows, keys);
}

/// Filters, groups, orders and pages the rows as the node and snapshot sources share it.
struct GroupedPage {
    Array items;
    std::optional<std::int64_t> nextOffset;
    std::int64_t candidates = 0;
};

// The order of steps matters. Filtering uses the full row sizes, so it must come before nested
// bytes are taken out. Merging folders changes their totals, so it must come before the sort, and
// the page is cut from the sorted groups.
GroupedPage groupedPage(std::vector<PathBytesItem> rows, const std::optional<std::string>& prefix,
                        std::int64_t minimumBytes, LargestGroupBy groupBy, std::int64_t offset,
                        std::int64_t limit, const MCPToolContext& context,
                        const MCPPathPlaces& places, const std::optional<std::string>& rootPath) {
    // The minimum applies to single rows, not to group totals. With a minimum of 50, a folder of
    // 100 bytes holding files of 60 and 10 leaves two rows, and a group made of many small files
    // can vanish altogether.
    std::erase_if(rows, [&](const PathBytesItem& row) {
        return row.bytes < minimumBytes || !passesPrefix(row.path, prefix);
    });
    GroupedPage result;
    // Counts the rows that passed the filter, before grouping, so it can be larger than the number
    // of groups.
    result.candidates = static_cast<std::int64_t>(rows.size());
    countNestedRowsOnce(rows, groupBy, context, places, rootPath);
    std::vector<AggregateItem> groups =
        generalizePathItems(rows, groupBy, places.homePath, rootPath);
    if (groupBy == LargestGroupBy::folder)
        groups = foldersByRenderedKey(std::move(groups), context, places);
    sortLargestFirst(groups);
    const MCPPage page = MCPPage::slice(groups.size(), offset, limit);
    for (const AggregateItem& group : page.of(std::span<const AggregateItem>(groups)))
        result.items.push_back(itemPayload(group, groupBy, context, places));
    result.nextOffset = page.nextOffset;
    return result;
}

} // namespace

MCPLargestItemsTool::MCPLargestItemsTool(std::shared_ptr<IndexStoreType> indexStore,
                                         std::shared_ptr<QueryEngineType> queryEngine,
                                         std::shared_ptr<SnapshotStoreType> snapshotStore,
                                         MCPPathPlaces places)
    : indexStore_(std::move(indexStore)), queryEngine_(std::move(queryEngine)),
      snapshotStore_(std::move(snapshotStore)), places_(std::move(places)) {}

// Chooses the cheapest source that can honour the arguments. A snapshot comes first, then a prefix
// forces the nodes, single items go to the query engine, and other groupings try the session's
// stored list before they fall back to the nodes.
JSONValue MCPLargestItemsTool::largestQuery(const JSONValue::Object& arguments,
                                            const MCPToolContext& context) const {
    Request request;
    request.limit = MCPToolArguments::pageLimit(arguments);
    request.offset = MCPToolArguments::cursorOffset(arguments);
    request.minimumBytes = std::max<std::int64_t>(
        MCPToolArguments::integerArgument(arguments, "minBytes").value_or(0), 0);
    // An unknown grouping name is treated like a missing one and gives single items, not an error.
    if (const std::string* groupBy = MCPToolArguments::stringArgument(arguments, "groupBy"))
        request.groupBy = fromRawValue<LargestGroupBy>(*groupBy).value_or(LargestGroupBy::item);
    request.prefix = pathPrefix(arguments, places_.homePath);

    // Decided before a session is looked up, so a snapshot can be queried even when there is no
    // scan session.
    request.snapshotID = MCPToolArguments::uuidArgument(arguments, "snapshotId");
    if (request.snapshotID)
        return fromSnapshot(request, context);

    if (auto sessionID = MCPToolArguments::uuidArgument(arguments, "sessionId")) {
        request.sessionID = *sessionID;
    } else if (auto latest = indexStore_->latestSession()) {
        request.sessionID = latest->id;
    } else {
        throw MCPToolServiceError::notFound("No scan session is available yet");
    }

    // Neither the engine's query nor a stored list is given the prefix, so only the nodes can
    // answer such a request.
    if (request.prefix)
        return fromNodes(request, context);
    if (request.groupBy == LargestGroupBy::item)
        return fromQueryEngine(request, context);
    // Stored rows are totals of whole groups, from which rows below a minimum can't be taken out
    // again. A list that is missing or empty gives no value, and the request goes on to the nodes.
    if (request.minimumBytes == 0) {
        if (auto stored = fromStoredList(request, context))
            return std::move(*stored);
    }
    return fromNodes(request, context);
}

// Hands limit, offset and minimum to the engine and keeps its order, so nothing is sorted or
// sliced here. Each node becomes a group of one item with confidence 1.0, and its risk follows
// from the category of its path and kind.
JSONValue MCPLargestItemsTool::fromQueryEngine(const Request& request,
                                               const MCPToolContext& context) const {
    LargestQuery query;
    query.limit = request.limit;
    query.offset = request.offset;
    query.minimumSize = request.minimumBytes;
    const LargestQueryResult result = queryEngine_->largest(request.sessionID, query);

    Array items;
    for (const FileNode& node : result.nodes) {
        const AggregateItem item{
            node.path, node.sizeInBytes, 1, 1.0,
            std::string(riskForCategory(generalizedCategory(node.path, node.kind)))};
        items.push_back(itemPayload(item, LargestGroupBy::item, context, places_));
    }
    // The engine's offset counts only while it reports more rows; otherwise no next page is
    // offered.
    const auto nextOffset = result.hasMore ? result.nextOffset : std::nullopt;
    Object payload = pageHeader(std::move(items), LargestGroupBy::item, request.limit,
                                request.offset, nextOffset);
    payload.emplace("scannedCandidates", result.scannedCandidates);
    payload.emplace("latencyMS", result.latencyMS);
    payload.emplace("cacheHit", result.cacheHit);
    return payload;
}

std::optional<JSONValue> MCPLargestItemsTool::fromStoredList(const Request& request,
                                                             const MCPToolContext& context) const {
    // Kept in a local because the iterator and the list reference taken from it below point into
    // this vector.
    const std::vector<ScanSession> sessions = indexStore_->allSessions();
    const auto session = std::ranges::find(sessions, request.sessionID, &ScanSession::id);
    if (session == sessions.end())
        return std::nullopt;
    const std::vector<AggregatedItem>& stored = storedList(*session, request.groupBy);
    // An empty list says nothing about the session's contents, so the caller computes the groups
    // from the nodes instead.
    if (stored.empty())
        return std::nullopt;
    std::vector<AggregateItem> rows;
    for (const AggregatedItem& row : stored)
        rows.push_back({request.groupBy == LargestGroupBy::folder
                            ? folderWithinRoot(row.key, session->rootPath)
                            : row.key,
                        row.bytes, row.items, 1.0, row.risk});
    // Moving folders to the root or rendering them alike can merge rows and raise their totals, so
    // the stored order no longer holds. The other groupings keep their keys and their stored
    // order.
    if (request.groupBy == LargestGroupBy::folder) {
        rows = foldersByRenderedKey(std::move(rows), context, places_);
        sortLargestFirst(rows);
    }

    // With 12 rows, offset 10 and limit 5 give the rows 10 and 11; offset 30 is cut to 12 and
    // gives an empty page. Both casts need non-negative values, since a negative one would turn
    // into a huge index.
    const auto start = std::min<std::size_t>(static_cast<std::size_t>(request.offset), rows.size());
    const auto end =
        std::min<std::size_t>(start + static_cast<std::size_t>(request.limit), rows.size());
    Array items;
    for (std::size_t index = start; index < end; ++index)
        items.push_back(itemPayload(rows[index], request.groupBy, context, places_));
    // The stored lists are already cut to their top rows, so there is no further page to offer.
    Object payload =
        pageHeader(std::move(items), request.groupBy, request.limit, request.offset, std::nullopt);
    // Here the count is that of the stored rows after merging, not of scanned nodes.
    payload.emplace("scannedCandidates", static_cast<std::int64_t>(rows.size()));
    payload.emplace("latencyMS", 0);
    payload.emplace("cacheHit", true);
    return payload;
}

// Works out the groups from all nodes of the session, which is the most general way and the one
// that handles a prefix or a minimum together with any grouping.
JSONValue MCPLargestItemsTool::fromNodes(const Request& request,
                                         const MCPToolContext& context) const {
    const NodeList nodes = indexStore_->nodes(request.sessionID);
    std::vector<PathBytesItem> rows;
    rows.reserve(nodes->size());
    for (const FileNode& node : *nodes)
        rows.push_back(
            {mcpStandardizedPath(node.path), nonNegative(node.sizeInBytes), 1, node.kind});
    // Stays empty when the session is not in the list; the rows are then grouped without a root to
    // bound their folders.
    std::optional<std::string> rootPath;
    const std::vector<ScanSession> sessions = indexStore_->allSessions();
    if (const auto session = std::ranges::find(sessions, request.sessionID, &ScanSession::id);
        session != sessions.end())
        rootPath = session->rootPath;

    GroupedPage page =
        groupedPage(std::move(rows), request.prefix, request.minimumBytes, request.groupBy,
                    request.offset, request.limit, context, places_, rootPath);
    Object payload = pageHeader(std::move(page.items), request.groupBy, request.limit,
                                request.offset, page.nextOffset);
    payload.emplace("scannedCandidates", page.candidates);
    payload.emplace("latencyMS", 0);
    payload.emplace("cacheHit", false);
    return payload;
}

// Follows the same steps as fromNodes, but entries are passed on without a file kind, so grouping
// has only the path to go by. The answer carries the page keys alone, without candidates, latency
// or cache state.
JSONValue MCPLargestItemsTool::fromSnapshot(const Request& request,
                                            const MCPToolContext& context) const {
    const FootprintEntries entries = snapshotStore_->entries(*request.snapshotID);
    std::vector<PathBytesItem> rows;
    rows.reserve(entries->size());
    for (const SnapshotFootprintEntry& entry : *entries)
        rows.push_back(
            {mcpStandardizedPath(entry.path), nonNegative(entry.bytes), 1, std::nullopt});
    // The entries don't supply the root, so it is looked up in the list of snapshots and left
    // empty when the id is not there.
    std::optional<std::string> rootPath;
    const std::vector<SnapshotSession> snapshots = snapshotStore_->listSnapshots();
    if (const auto snapshot =
            std::ranges::find(snapshots, *request.snapshotID, &SnapshotSession::id);
        snapshot != snapshots.end())
        rootPath = snapshot->rootPath;

    GroupedPage page =
        groupedPage(std::move(rows), request.prefix, request.minimumBytes, request.groupBy,
                    request.offset, request.limit, context, places_, rootPath);
    return pageHeader(std::move(page.items), request.groupBy, request.limit, request.offset,
                      page.nextOffset);
}

} // namespace kelvane

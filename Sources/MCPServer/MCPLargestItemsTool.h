#pragma once

#include "MCPServer/JSONValue.h"
#include "MCPServer/MCPToolContext.h"

#include <memory>
#include <string>

namespace kelvane {

class IndexStoreType;
class QueryEngineType;
class SnapshotStoreType;

/// largest_query: what takes the space in a scan session or a snapshot, item by item or grouped
/// by folder, extension, owner or category, one page at a time.
///
/// One of four sources answers, chosen from the arguments: a named snapshot's entries; the query
/// engine for plain items (it pages from its cached sort order without loading the nodes here);
/// the top lists stored with the session for unfiltered groupings; the session's nodes for
/// everything else. Any thread.
class MCPLargestItemsTool {
public:
    MCPLargestItemsTool(std::shared_ptr<IndexStoreType> indexStore,
                        std::shared_ptr<QueryEngineType> queryEngine,
                        std::shared_ptr<SnapshotStoreType> snapshotStore, MCPPathPlaces places);

    /// Throws "NOT_FOUND" "No scan session is available yet" when neither a snapshot nor a
    /// session is named and the store holds none; any other request gets a result.
    JSONValue largestQuery(const JSONValue::Object& arguments, const MCPToolContext& context) const;

private:
    struct Request;

    JSONValue fromQueryEngine(const Request& request, const MCPToolContext& context) const;
    std::optional<JSONValue> fromStoredList(const Request& request,
                                            const MCPToolContext& context) const;
    JSONValue fromNodes(const Request& request, const MCPToolContext& context) const;
    JSONValue fromSnapshot(const Request& request, const MCPToolContext& context) const;

    std::shared_ptr<IndexStoreType> indexStore_;
    std::shared_ptr<QueryEngineType> queryEngine_;
    std::shared_ptr<SnapshotStoreType> snapshotStore_;
    MCPPathPlaces places_;
};

} // namespace kelvane

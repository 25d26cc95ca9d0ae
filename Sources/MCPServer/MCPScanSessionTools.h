#pragma once

#include "MCPServer/JSONValue.h"
#include "MCPServer/MCPPathCategories.h"
#include "MCPServer/MCPToolContext.h"

#include <memory>
#include <string>

namespace kelvane {

class IndexStoreType;

/// get_server_info, list_scan_sessions and get_scan_session: what the server is and which scans
/// the index store holds. Reads the store afresh on every call; any thread.
class MCPScanSessionTools {
public:
    MCPScanSessionTools(std::shared_ptr<IndexStoreType> indexStore, MCPPathPlaces places,
                        bool hasDuplicateIndex);

    /// The context's versions and features; "duplicate_summary" is added when the duplicate
    /// index is configured and the context does not list it.
    JSONValue getServerInfo(const MCPToolContext& context) const;
    /// Newest first (equal start times by upper-case id, greater first), filtered by the
    /// inclusive "from"/"to" start times, paged.
    JSONValue listScanSessions(const JSONValue::Object& arguments) const;
    /// One session with its statistics, top categories and size histogram; both are computed
    /// from the session's nodes when it was stored without aggregates. Throws "INVALID_ARG" for
    /// a malformed "id" and "NOT_FOUND" for an unknown one.
    JSONValue getScanSession(const JSONValue::Object& arguments,
                             const MCPToolContext& context) const;

private:
    std::shared_ptr<IndexStoreType> indexStore_;
    MCPPathPlaces places_;
    bool hasDuplicateIndex_;
};

} // namespace kelvane

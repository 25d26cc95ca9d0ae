/*
 * Builds the tool list shown to clients as plain data, made afresh on each call with no shared
 * state. Fragment helpers give the JSON Schema of one argument each; schema() wraps them into an
 * object schema, and descriptor() joins that with a name and a text. The ranges and word lists
 * only tell clients what to send, so changing one here does not change what a tool accepts.
 */
#include "MCPServer/MCPToolDescriptors.h"

#include <initializer_list>
#include <string_view>

namespace kelvane {
namespace {

using Object = JSONValue::Object;
using Array = JSONValue::Array;

// JSON Schema treats "format" as a hint that many validators skip, so malformed ids can still
// arrive.
JSONValue uuidFragment() {
    return Object{{"type", "string"}, {"format", "uuid"}};
}

JSONValue textFragment() {
    return Object{{"type", "string"}};
}

// "date-time" means a full timestamp with time and UTC offset; a bare day does not match.
JSONValue dateFragment() {
    return Object{{"type", "string"}, {"format", "date-time"}};
}

// Both bounds are inclusive: 1 and 200 fit, 0 and 201 do not.
JSONValue pageLimitFragment() {
    return Object{{"type", "integer"}, {"minimum", 1}, {"maximum", 200}};
}

JSONValue nonNegativeIntegerFragment() {
    return Object{{"type", "integer"}, {"minimum", 0}};
}

JSONValue summaryLimitFragment() {
    return Object{{"type", "integer"}, {"minimum", 0}, {"maximum", 50}};
}

// Matching is exact, case included: for {"path", "folder"}, "Path" is invalid.
JSONValue enumFragment(std::initializer_list<std::string_view> names) {
    Array values;
    for (const std::string_view name : names)
        values.emplace_back(name);
    return Object{{"type", "string"}, {"enum", std::move(values)}};
}

// Arguments not listed in `properties` are invalid, so a name in `required` must be spelled as it
// is there, or no object could satisfy the schema. Without parameters, only {} fits.
JSONValue schema(Object properties = {}, std::initializer_list<std::string_view> required = {}) {
    Object result{{"type", "object"}, {"additionalProperties", false}};
    if (!properties.empty())
        result.emplace("properties", std::move(properties));
    // Older JSON Schema drafts forbid an empty "required" array, so the key is left out when
    // nothing is required.
    if (required.size() > 0) {
        Array names;
        for (const std::string_view name : required)
            names.emplace_back(name);
        result.emplace("required", std::move(names));
    }
    return result;
}

// Marks the tool read-only, so one that changes anything must not be built through this.
MCPToolDescriptor descriptor(std::string name, std::string description, JSONValue inputSchema) {
    return {std::move(name), std::move(description), std::move(inputSchema), true};
}

} // namespace

// Nothing is required: {} is valid, and `from` or `to` may come alone.
JSONValue listScanSessionsSchema() {
    return schema({{"cursor", textFragment()},
                   {"limit", pageLimitFragment()},
                   {"from", dateFragment()},
                   {"to", dateFragment()}});
}

// Only get_scan_session and diff_snapshots require arguments; elsewhere the schema lets sessionId
// and snapshotId both be absent or both be present. The groupBy words differ per tool: "item" and
// "owner" fit largest_query, "path" fits diff_snapshots.
std::vector<MCPToolDescriptor> mcpToolDescriptors() {
    return {
        descriptor("get_server_info",
                   "Returns MCP server diagnostics and supported read-only features.", schema()),
        descriptor("list_scan_sessions",
                   "Lists historical scan sessions with pagination and optional date filters.",
                   listScanSessionsSchema()),
        descriptor("get_scan_session",
                   "Returns detailed metadata and aggregates for a specific scan session.",
                   schema({{"id", uuidFragment()}}, {"id"})),
        descriptor(
            "largest_query", "Returns top disk consumers by item/folder/extension/owner/category.",
            schema({{"sessionId", uuidFragment()},
                    {"snapshotId", uuidFragment()},
                    {"pathPrefix", textFragment()},
                    {"groupBy", enumFragment({"item", "folder", "extension", "owner", "category"})},
                    {"minBytes", nonNegativeIntegerFragment()},
                    {"cursor", textFragment()},
                    {"limit", pageLimitFragment()}})),
        descriptor("list_snapshots",
                   "Lists snapshot metadata with pagination and optional date filters.",
                   listScanSessionsSchema()),
        descriptor("diff_snapshots",
                   "Computes delta between two snapshots with optional grouping and pagination.",
                   schema({{"baseId", uuidFragment()},
                           {"compareId", uuidFragment()},
                           {"groupBy", enumFragment({"path", "folder", "extension", "category"})},
                           {"minDeltaBytes", nonNegativeIntegerFragment()},
                           {"cursor", textFragment()},
                           {"limit", pageLimitFragment()}},
                          {"baseId", "compareId"})),
        descriptor("get_dev_cleanup_summary",
                   "Returns dev cleanup profile aggregates with risk metadata and hints.",
                   schema({{"sessionId", uuidFragment()},
                           {"snapshotId", uuidFragment()},
                           {"cursor", textFragment()},
                           {"limit", pageLimitFragment()}})),
        descriptor("get_duplicate_summary",
                   "Returns read-only duplicate scan summary, top groups, locations, and honest "
                   "savings estimates.",
                   schema({{"topGroupsLimit", summaryLimitFragment()},
                           {"topLocationsLimit", summaryLimitFragment()}})),
        descriptor("list_duplicate_groups",
                   "Lists duplicate groups as read-only metadata with deterministic pagination "
                   "and path redaction.",
                   schema({{"cursor", textFragment()}, {"limit", pageLimitFragment()}})),
    };
}

} // namespace kelvane

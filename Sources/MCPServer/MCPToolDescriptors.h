#pragma once

#include "MCPServer/MCPToolDescriptor.h"

#include <vector>

namespace kelvane {

// What clients see of the tools. The texts and schemas are wire format: changing one changes
// what every connected agent is told.

/// The nine descriptors, in the order "tools/list" pages them.
std::vector<MCPToolDescriptor> mcpToolDescriptors();

/// The one schema list_scan_sessions and list_snapshots share: cursor, limit, from, to.
JSONValue listScanSessionsSchema();

} // namespace kelvane

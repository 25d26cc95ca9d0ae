/*
 * Corrects unusable settings in its own copy and hands that back, so a caller gets a changed
 * configuration rather than an error.
 */
#include "MCPServer/MCPServerConfiguration.h"

#include <algorithm>

namespace kelvane {

MCPServerConfiguration MCPServerConfiguration::normalised(MCPServerConfiguration values) {
    // An empty path becomes "/", and "mcp" becomes "/mcp".
    if (!values.endpointPath.starts_with('/'))
        values.endpointPath.insert(0, "/");
    values.rateLimitPerMinute = std::max<std::int64_t>(values.rateLimitPerMinute, 1);
    values.maxRequestBodyBytes = std::max(values.maxRequestBodyBytes, minimumBodyLimitBytes);
    values.maxResponseBodyBytes = std::max(values.maxResponseBodyBytes, minimumBodyLimitBytes);
    return values;
}

} // namespace kelvane

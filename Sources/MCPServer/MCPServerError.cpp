#include "MCPServer/MCPServerError.h"

namespace kelvane {

MCPServerError::MCPServerError(Case errorCase, const std::string& description)
    : KelvaneError(description), case_(errorCase) {}

MCPServerError MCPServerError::failedToBind(const std::string& message) {
    return {Case::failedToBind, "Failed to start MCP server: " + message};
}

MCPServerError MCPServerError::startupCancelled() {
    return {Case::startupCancelled, "MCP server startup was cancelled."};
}

MCPServerError MCPServerError::startupTimedOut() {
    return {Case::startupTimedOut, "MCP server startup timed out."};
}

} // namespace kelvane

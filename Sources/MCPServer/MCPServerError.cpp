/*
 * Builds each startup failure through a named factory that pairs a case with its message; the
 * constructor is private, so outside callers cannot mix them.
 */
#include "MCPServer/MCPServerError.h"

#include "Support/FileSystemError.h"

namespace kelvane {

MCPServerError::MCPServerError(Case errorCase, const std::string& description, int errorNumber)
    : KelvaneError(description), case_(errorCase), errorNumber_(errorNumber) {}

// The number is kept beside the message so that callers need not parse the text.
MCPServerError MCPServerError::failedToBind(int errorNumber) {
    return {Case::failedToBind, "Failed to start MCP server: " + systemMessage(errorNumber),
            errorNumber};
}

MCPServerError MCPServerError::startupCancelled() {
    return {Case::startupCancelled, "MCP server startup was cancelled."};
}

MCPServerError MCPServerError::startupTimedOut() {
    return {Case::startupTimedOut, "MCP server startup timed out."};
}

} // namespace kelvane

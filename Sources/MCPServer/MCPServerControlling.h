#pragma once

#include "MCPServer/MCPServerConfiguration.h"
#include "MCPServer/MCPServerRuntimeSnapshot.h"

namespace kelvane {

/// What the application does with its MCP endpoint: start it, stop it, ask how it is. Every
/// call may block (a start waits for its listener), so none belongs on the GUI thread.
class MCPServerControlling {
public:
    virtual ~MCPServerControlling() = default;

    /// The running snapshot; throws MCPServerError when the endpoint does not come up.
    virtual MCPServerRuntimeSnapshot start(const MCPServerConfiguration& configuration) = 0;
    /// Never throws.
    virtual void stop() = 0;
    virtual MCPServerRuntimeSnapshot currentRuntimeSnapshot() const = 0;
};

} // namespace kelvane

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

/// Whether the MCP endpoint is up, on which port, and why not: the one state the rest of the
/// application reads.
struct MCPServerRuntimeSnapshot {
    /// True only in the state "running".
    bool isRunning = false;
    /// "stopped", "starting", "running" or "failed".
    std::string state = "stopped";
    /// Being bound or bound; absent before the first start and after a stop.
    std::optional<std::uint16_t> port;
    std::string endpointPath = "/mcp";
    std::string transport = "streamable-http";
    std::string statusMessage = "Server stopped";
    /// The system's error number of the last listener failure.
    std::optional<int> lastErrorNumber;

    friend bool operator==(const MCPServerRuntimeSnapshot&,
                           const MCPServerRuntimeSnapshot&) = default;
};

} // namespace kelvane

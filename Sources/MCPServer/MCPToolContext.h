#pragma once

#include "MCPServer/MCPPathPolicy.h"

#include <string>
#include <vector>

namespace kelvane {

/// What the router tells the tool service about the call it makes: the user's path policy and
/// the figures get_server_info reports.
struct MCPToolContext {
    MCPPathPolicy pathPolicy = MCPPathPolicy::generalized;
    std::string apiVersion;
    std::string serverVersion;
    std::string appVersion;
    std::string serverName;
    /// Feature words, in the order get_server_info reports them.
    std::vector<std::string> features;

    friend bool operator==(const MCPToolContext&, const MCPToolContext&) = default;
};

} // namespace kelvane

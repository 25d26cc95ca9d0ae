#pragma once

#include "MCPServer/MCPPathPolicy.h"

#include <cstdint>
#include <string>

namespace kelvane {

/// The settings of the MCP endpoint. Made with `normalised`: an endpoint path gets its leading
/// "/", the rate limit is at least 1 request a minute, and both body limits are at least
/// 64 KiB, so that no setting can make the endpoint refuse everything. `token` is the secret
/// bearer token: never log or print a configuration.
struct MCPServerConfiguration {
    static constexpr std::int64_t minimumBodyLimitBytes = 65'536;

    /// `values` with the three normalisations applied; every configuration handed to the
    /// router is made through it.
    static MCPServerConfiguration normalised(MCPServerConfiguration values);

    std::string token{};
    /// 0 lets the system choose (tests).
    std::uint16_t port = 0;
    std::string endpointPath = "/mcp";
    std::int64_t rateLimitPerMinute = 1;
    std::int64_t maxRequestBodyBytes = minimumBodyLimitBytes;
    std::int64_t maxResponseBodyBytes = minimumBodyLimitBytes;
    MCPPathPolicy pathPolicy = MCPPathPolicy::generalized;
    std::string apiVersion{};
    std::string serverVersion{};
    std::string serverName{};
    std::string appVersion{};

    friend bool operator==(const MCPServerConfiguration&, const MCPServerConfiguration&) = default;
};

} // namespace kelvane

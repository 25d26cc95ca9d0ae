#pragma once

#include <optional>
#include <string>

namespace kelvane {

/// One answer of the MCP endpoint. The framing headers (Connection, Content-Length) are added
/// when it is written.
struct MCPHTTPResponse {
    int statusCode = 200;
    std::string contentType;
    /// Absent: the response has no body.
    std::optional<std::string> body;

    friend bool operator==(const MCPHTTPResponse&, const MCPHTTPResponse&) = default;
};

} // namespace kelvane

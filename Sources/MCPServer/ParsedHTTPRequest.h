#pragma once

#include <map>
#include <string>

namespace kelvane {

/// One request as read from a loopback connection, handed from the server to the router.
struct ParsedHTTPRequest {
    /// As sent, case included.
    std::string method;
    /// The request target as sent: not percent-decoded, a query string included.
    std::string path;
    /// Names as sent (trimmed, case kept); a repeated name keeps its last value.
    std::map<std::string, std::string> headers;
    /// Exactly Content-Length bytes.
    std::string body;
};

} // namespace kelvane

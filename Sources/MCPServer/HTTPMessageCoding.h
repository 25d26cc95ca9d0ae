#pragma once

#include "MCPServer/MCPHTTPResponse.h"
#include "MCPServer/ParsedHTTPRequest.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kelvane {

/// The request held by `buffer`, or nothing while it is not complete yet (no header
/// terminator, a request line of fewer than two tokens, header bytes that are not UTF-8, a
/// negative Content-Length, or a body shorter than announced). Bytes after the body are ignored.
std::optional<ParsedHTTPRequest> parseHTTPRequest(std::string_view buffer);

/// The complete response: status line, "Connection: close", Content-Type, Content-Length, a
/// blank line and the body.
std::string serializeHTTPResponse(const MCPHTTPResponse& response);

std::string_view httpReasonPhrase(int statusCode);

namespace http {

inline constexpr std::string_view headerTerminator = "\r\n\r\n";

/// The announced body ends beyond any size a buffer can reach.
struct LengthOverflow {};
struct Incomplete {};
using ParseOutcome = std::variant<Incomplete, LengthOverflow, ParsedHTTPRequest>;

/// Parses `buffer` whose header section ends at `headerEnd`, the offset of the terminator.
ParseOutcome parseRequest(std::string_view buffer, std::size_t headerEnd);

} // namespace http
} // namespace kelvane

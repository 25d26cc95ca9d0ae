/*
 * Turns the raw bytes of one HTTP/1.1 request into a ParsedHTTPRequest and an MCPHTTPResponse back
 * into bytes. A request is cut at the header terminator; the head is split into lines, the request
 * line and headers are read from them, and the announced length then decides how many bytes after
 * the terminator form the body. Nothing is kept between calls, so a caller with a growing buffer
 * passes the whole of it again. Parsing reports a request that is not complete and one whose
 * length is beyond reach as separate outcomes.
 */
#include "MCPServer/HTTPMessageCoding.h"

#include "Support/Unicode.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

namespace kelvane {
namespace {

// Always gives at least one piece, even for empty text, which is why parseRequest may take
// `lines.front()` unchecked. The pieces are views into `text` and live no longer than its bytes.
std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t found = text.find(separator); found != std::string_view::npos;
         found = text.find(separator, start)) {
        pieces.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// Empty pieces are dropped, so repeated spaces count as one: "GET  /mcp HTTP/1.1" gives three
// tokens.
std::vector<std::string_view> requestLineTokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    for (const std::string_view piece : split(line, " ")) {
        if (!piece.empty())
            tokens.push_back(piece);
    }
    return tokens;
}

std::map<std::string, std::string> headerFields(const std::vector<std::string_view>& lines) {
    std::map<std::string, std::string> headers;
    // Index 0 is the request line, so the headers start at 1.
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        // Only the first colon separates, so "Host: localhost:8080" keeps "localhost:8080" as its
        // value. A line without a colon is skipped and does not fail the request.
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        // A repeated name keeps its last value. Names are stored with the case they arrived in.
        headers.insert_or_assign(
            std::string(unicode::trimmedWhitespaceAndNewlines(line.substr(0, colon))),
            std::string(unicode::trimmedWhitespaceAndNewlines(line.substr(colon + 1))));
    }
    return headers;
}

// The announced length: absent or unreadable is 0, a negative value keeps the request
// incomplete for good, and a run of digits too long for 64 bits cannot end inside any buffer.
struct AnnouncedLength {
    enum class Kind { length, negative, overflow } kind;
    // Meaningful only for Kind::length; the other kinds leave it 0.
    std::int64_t length = 0;
};

AnnouncedLength announcedLength(const std::map<std::string, std::string>& headers) {
    auto found = headers.find("Content-Length");
    if (found == headers.end())
        found = headers.find("content-length");
    if (found == headers.end())
        return {AnnouncedLength::Kind::length};
    std::string_view text = found->second;
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return {AnnouncedLength::Kind::length};
    std::int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // On a range error from_chars leaves `magnitude` at 0, so the error is tested as well: a huge
    // negative number still counts as negative, while "-0" is a plain length of 0.
    if (negative && (magnitude > 0 || error != std::errc()))
        return {AnnouncedLength::Kind::negative};
    if (error != std::errc())
        return {AnnouncedLength::Kind::overflow};
    return {AnnouncedLength::Kind::length, magnitude};
}

} // namespace

namespace http {

// The method and path are the first two tokens; further ones are ignored. `headerEnd` must be the
// offset of a terminator found in `buffer`, as the body offset is computed from it without another
// check.
ParseOutcome parseRequest(std::string_view buffer, std::size_t headerEnd) {
    const std::string_view headerText = buffer.substr(0, headerEnd);
    // Only the head has to be UTF-8; the body is copied as raw bytes.
    if (!unicode::isValidUTF8(headerText))
        return Incomplete{};
    const std::vector<std::string_view> lines = split(headerText, "\r\n");
    const std::vector<std::string_view> tokens = requestLineTokens(lines.front());
    if (tokens.size() < 2)
        return Incomplete{};
    ParsedHTTPRequest request{
        std::string(tokens[0]), std::string(tokens[1]), headerFields(lines), {}};
    const AnnouncedLength announced = announcedLength(request.headers);
    if (announced.kind == AnnouncedLength::Kind::negative)
        return Incomplete{};
    const std::size_t bodyStart = headerEnd + headerTerminator.size();
    const auto length = static_cast<std::uint64_t>(announced.length);
    // Subtracting `bodyStart` from the maximum, instead of adding it to `length`, keeps the test
    // itself from wrapping. With a body starting at 100, a length of 9223372036854775807 exceeds
    // 9223372036854775707 and is an overflow.
    if (announced.kind == AnnouncedLength::Kind::overflow ||
        length > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) - bodyStart)
        return LengthOverflow{};
    // Cannot go below zero, because the terminator lies inside the buffer and so `bodyStart` is at
    // most its size.
    if (buffer.size() - bodyStart < length)
        return Incomplete{};
    request.body = std::string(buffer.substr(bodyStart, length));
    return request;
}

} // namespace http

std::optional<ParsedHTTPRequest> parseHTTPRequest(std::string_view buffer) {
    const std::size_t headerEnd = buffer.find(http::headerTerminator);
    if (headerEnd == std::string_view::npos)
        return std::nullopt;
    http::ParseOutcome outcome = http::parseRequest(buffer, headerEnd);
    if (auto* request = std::get_if<ParsedHTTPRequest>(&outcome))
        return std::move(*request);
    // Both other outcomes end here, so a caller that must tell an overflow from an incomplete
    // request uses http::parseRequest.
    return std::nullopt;
}

std::string serializeHTTPResponse(const MCPHTTPResponse& response) {
    // A response without a body still announces "Content-Length: 0".
    const std::size_t bodySize = response.body ? response.body->size() : 0;
    std::string bytes;
    bytes.reserve(128 + response.contentType.size() + bodySize);
    bytes += "HTTP/1.1 ";
    bytes += std::to_string(response.statusCode);
    bytes += ' ';
    bytes += httpReasonPhrase(response.statusCode);
    bytes += "\r\nConnection: close\r\nContent-Type: ";
    bytes += response.contentType;
    bytes += "\r\nContent-Length: ";
    bytes += std::to_string(bodySize);
    bytes += "\r\n\r\n";
    if (response.body)
        bytes += *response.body;
    return bytes;
}

std::string_view httpReasonPhrase(int statusCode) {
    switch (statusCode) {
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Payload Too Large";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    // Covers 200 and also each code not listed above.
    default:
        return "OK";
    }
}

} // namespace kelvane

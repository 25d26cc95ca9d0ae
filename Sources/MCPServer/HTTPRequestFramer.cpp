/*
 * Collects the reads of one connection in a buffer and decides after each read whether to read on,
 * close, answer with an error or hand over a request. The size limit is tested before parsing, and
 * the end of the stream only after it, so a request completed by the last read is still delivered.
 */
#include "MCPServer/HTTPRequestFramer.h"

#include "MCPServer/HTTPMessageCoding.h"

#include <algorithm>

namespace kelvane {

std::uint64_t HTTPRequestFramer::bufferLimit(std::int64_t maxRequestBodyBytes) {
    const auto limit = static_cast<std::uint64_t>(std::max<std::int64_t>(maxRequestBodyBytes, 0));
    // The two terms meet at a limit of 65,536: a limit of 10,000 allows 75,536 bytes, one of
    // 100,000 allows 200,000. Head and body both count.
    return std::max(2 * limit, limit + readSize);
}

MCPHTTPResponse HTTPRequestFramer::payloadTooLarge() {
    return {413, "application/json",
            R"({"code":"PAYLOAD_TOO_LARGE","message":"Request payload too large"})"};
}

MCPHTTPResponse HTTPRequestFramer::incompleteRequest() {
    return {400, "application/json",
            R"({"code":"INVALID_REQUEST","message":"Incomplete HTTP request"})"};
}

HTTPRequestFramer::Step HTTPRequestFramer::step(const Read& read,
                                                std::int64_t maxRequestBodyBytes) {
    if (read.failed)
        return CloseWithoutAnswer{};
    buffer_.append(read.bytes);
    if (buffer_.size() > bufferLimit(maxRequestBodyBytes))
        return payloadTooLarge();
    const std::size_t end = headerEnd();
    if (end != std::string::npos) {
        // Set even when the parse below finds the request incomplete, for example while its body
        // is still arriving.
        headComplete_ = true;
        http::ParseOutcome outcome = http::parseRequest(buffer_, end);
        if (auto* request = std::get_if<ParsedHTTPRequest>(&outcome))
            return std::move(*request);
        if (std::holds_alternative<http::LengthOverflow>(outcome))
            return payloadTooLarge();
    }
    if (read.endOfStream)
        return incompleteRequest();
    return ReadAgain{};
}

std::size_t HTTPRequestFramer::headerEnd() {
    const std::size_t overlap = http::headerTerminator.size() - 1;
    // Steps back three bytes, since a terminator may be split between two reads: after 100
    // searched bytes the next search starts at 97.
    const std::size_t from = searchedUpTo_ > overlap ? searchedUpTo_ - overlap : 0;
    const std::size_t found = buffer_.find(http::headerTerminator, from);
    if (found == std::string::npos)
        searchedUpTo_ = buffer_.size();
    else
        searchedUpTo_ = found;
    return found;
}

} // namespace kelvane

#pragma once

#include "MCPServer/MCPHTTPResponse.h"
#include "MCPServer/ParsedHTTPRequest.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace kelvane {

/// Accumulates the bytes of one connection until they hold a request, and gives the two answers
/// the framing layer makes on its own. One framer per connection, discarded with it.
class HTTPRequestFramer {
public:
    /// Bytes one read asks for at most.
    static constexpr std::size_t readSize = 65'536;

    struct ReadAgain {};
    struct CloseWithoutAnswer {};
    using Step = std::variant<ReadAgain, CloseWithoutAnswer, MCPHTTPResponse, ParsedHTTPRequest>;

    struct Read {
        std::string_view bytes;
        bool endOfStream = false;
        bool failed = false;
    };

    /// One completed read. `maxRequestBodyBytes` is the router's current limit.
    Step step(const Read& read, std::int64_t maxRequestBodyBytes);

    /// True once any byte arrived.
    bool hasReceivedBytes() const { return !buffer_.empty(); }
    /// True once the bytes hold the whole request head (request line and headers).
    bool hasCompleteHead() const { return headComplete_; }

    /// max(2 × limit, limit + 65,536): the largest buffer that is still parsed.
    static std::uint64_t bufferLimit(std::int64_t maxRequestBodyBytes);
    static MCPHTTPResponse payloadTooLarge();
    static MCPHTTPResponse incompleteRequest();

private:
    std::size_t headerEnd();

    std::string buffer_;
    // Where the search for the header terminator resumes, so that a header arriving in many
    // small reads is scanned once rather than once per read.
    std::size_t searchedUpTo_ = 0;
    bool headComplete_ = false;
};

} // namespace kelvane

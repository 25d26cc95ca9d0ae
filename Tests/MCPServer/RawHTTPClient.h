#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane::test {

/// One blocking TCP connection to 127.0.0.1, for driving the MCP server byte by byte.
class RawConnection {
public:
    explicit RawConnection(std::uint16_t port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    /// False when the server no longer takes bytes (it answered and closed).
    bool send(std::string_view bytes);
    /// Ends the sending side; the server sees the end of the stream.
    void closeSending();
    /// Everything until the server closes, or nothing when it has not within `timeout`.
    std::optional<std::string>
    receiveAll(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    /// True once the server has closed the connection, as a byte sent to it then shows: a
    /// closed connection answers it with a reset, one still held reads and drops it. False
    /// when no reset came within `timeout`.
    bool waitForReset(std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    int fd_ = -1;
};

struct RawResponse {
    int statusCode = 0;
    std::string headerText;
    std::string body;
};

/// Status, header text and body of a complete response; status 0 when it is not one.
RawResponse parseRawResponse(std::string_view bytes);

std::string httpRequest(std::string_view method, std::string_view path,
                        const std::vector<std::pair<std::string, std::string>>& headers,
                        std::string_view body);

/// Sends `request` at once, closes nothing, and reads the answer.
RawResponse exchange(std::uint16_t port, std::string_view request);

/// True when nothing listens on the port any more.
bool connectionRefused(std::uint16_t port);

} // namespace kelvane::test

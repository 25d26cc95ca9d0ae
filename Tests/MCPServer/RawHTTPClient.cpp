/*
 * Talks to a server on the loopback address over plain blocking sockets, so that tests decide
 * exactly which bytes are sent and when sending ends. A connection owns its descriptor from
 * construction to destruction. The end of a response is recognised by the server closing, not by
 * its length header. The free functions build a request, send it over a connection of its own and
 * split the answer into status, headers and body.
 */
#include "MCPServer/RawHTTPClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace kelvane::test {
namespace {

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int connectTo(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(port);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0) {
        // Saved first, because close may overwrite errno. The descriptor is closed here since the
        // throw leaves the constructor, and the destructor of an unfinished object does not run.
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        throw std::system_error(error, std::system_category(), "connect");
    }
    return fd;
}

} // namespace

RawConnection::RawConnection(std::uint16_t port) : fd_(connectTo(port)) {}

RawConnection::~RawConnection() {
    ::close(fd_);
}

bool RawConnection::send(std::string_view bytes) {
    while (!bytes.empty()) {
        // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE
        // and end the test process. A call may take only part of the bytes, so the loop goes on
        // with the rest.
        const ssize_t count = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// Only the sending half is shut, so the answer can still be received.
void RawConnection::closeSending() {
    ::shutdown(fd_, SHUT_WR);
}

std::optional<std::string> RawConnection::receiveAll(std::chrono::milliseconds timeout) {
    // One deadline covers all reads, so a server that trickles bytes cannot extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string received;
    char buffer[65'536];
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd waiting{fd_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) <= 0)
            return std::nullopt;
        const ssize_t count = ::recv(fd_, buffer, sizeof buffer, 0);
        if (count < 0 && errno == EINTR)
            continue;
        // Zero is an orderly close; an error such as a reset also ends the reading, and what came
        // before it is returned.
        if (count <= 0)
            return received;
        received.append(buffer, static_cast<std::size_t>(count));
    }
}

bool RawConnection::waitForReset(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The server may close it only after the first byte, which it then read and dropped.
    constexpr int pollMilliseconds = 50;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::send(fd_, "x", 1, MSG_NOSIGNAL) < 0)
            return errno == ECONNRESET || errno == EPIPE;
        // No events are requested, as poll reports POLLERR and POLLHUP regardless. Data waiting to
        // be read therefore does not wake it, and a connection still held gets about one byte
        // every 50 ms.
        pollfd waiting{fd_, 0, 0};
        if (::poll(&waiting, 1, pollMilliseconds) > 0 && (waiting.revents & (POLLERR | POLLHUP)))
            return true;
    }
    return false;
}

RawResponse parseRawResponse(std::string_view bytes) {
    RawResponse response;
    const std::size_t headerEnd = bytes.find("\r\n\r\n");
    if (!bytes.starts_with("HTTP/1.1 ") || headerEnd == std::string_view::npos)
        return response;
    // "HTTP/1.1 " is nine characters long, so the three after it are the status, as 404 in
    // "HTTP/1.1 404 Not Found".
    response.statusCode = std::stoi(std::string(bytes.substr(9, 3)));
    response.headerText = std::string(bytes.substr(0, headerEnd + 4));
    response.body = std::string(bytes.substr(headerEnd + 4));
    return response;
}

std::string httpRequest(std::string_view method, std::string_view path,
                        const std::vector<std::pair<std::string, std::string>>& headers,
                        std::string_view body) {
    std::string request = std::string(method) + " " + std::string(path) + " HTTP/1.1\r\n";
    for (const auto& [name, value] : headers)
        request += name + ": " + value + "\r\n";
    // Written even for an empty body, as 0; one among the given headers would appear twice.
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    request += body;
    return request;
}

// The request has to make the server close the connection, or the wait runs to its timeout and the
// result has status 0. The result of send is ignored because a server may answer and close before
// taking the whole request.
RawResponse exchange(std::uint16_t port, std::string_view request) {
    RawConnection connection(port);
    connection.send(request);
    return parseRawResponse(connection.receiveAll().value_or(""));
}

bool connectionRefused(std::uint16_t port) {
    try {
        RawConnection connection(port);
        return false;
    } catch (const std::system_error& error) {
        // Other connection errors do not show that the port is free, so they give false.
        return error.code().value() == ECONNREFUSED;
    }
}

} // namespace kelvane::test

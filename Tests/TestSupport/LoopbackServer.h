/*
 * Listens on a loopback port and serves connections one at a time on a background thread, storing
 * each request's raw text before sending a fixed JSON reply. The constructor has the socket and
 * port ready before it starts the thread, and a mutex guards the stored requests between that
 * thread and the test's. The destructor joins the thread before closing the socket it polls.
 */
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kelvane::testing {

/// A tiny HTTP server on 127.0.0.1 that answers every request with 200 and keeps what it got.
class LoopbackServer {
public:
    LoopbackServer() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(socket_, 8);
        // The port was left at zero, which makes the kernel pick a free one, so the chosen number
        // has to be read back.
        socklen_t length = sizeof address;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::jthread([this](std::stop_token stop) { serve(stop); });
    }
    ~LoopbackServer() {
        thread_.request_stop();
        thread_.join();
        ::close(socket_);
    }

    int port() const { return port_; }
    std::vector<std::string> requests() const {
        const std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void serve(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            pollfd waiting{socket_, POLLIN, 0};
            // The 50 ms limit lets the loop notice a stop request even when no client connects.
            if (::poll(&waiting, 1, 50) <= 0)
                continue;
            const int connection = ::accept(socket_, nullptr, nullptr);
            if (connection < 0)
                continue;
            // Kept before answering: the client's send returns once the answer is read.
            {
                const std::lock_guard lock(mutex_);
                requests_.push_back(readRequest(connection));
            }
            const std::string_view answer =
                "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
            (void)::write(connection, answer.data(), answer.size());
            ::close(connection);
        }
    }

    // Reads until the headers and the announced body are in, since one read may return only part
    // of a request. With the blank line at offset 40 and a Content-Length of 5, it returns once 49
    // bytes are held. If the client closes early or a read fails, the partial text is returned.
    static std::string readRequest(int connection) {
        std::string request;
        char buffer[4096];
        while (true) {
            const std::size_t headerEnd = request.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                const std::size_t lengthAt = request.find("Content-Length: ");
                // 16 is the length of "Content-Length: "; without that header the body counts as
                // empty.
                const std::size_t bodyLength =
                    lengthAt == std::string::npos ? 0 : std::stoul(request.substr(lengthAt + 16));
                if (request.size() >= headerEnd + 4 + bodyLength)
                    return request;
            }
            const ssize_t count = ::read(connection, buffer, sizeof buffer);
            if (count <= 0)
                return request;
            request.append(buffer, static_cast<std::size_t>(count));
        }
    }

    int socket_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::jthread thread_;
};

} // namespace kelvane::testing

#include "Platform/CrashReportingClient.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

namespace kelvane {
namespace {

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

    static std::string readRequest(int connection) {
        std::string request;
        char buffer[4096];
        while (true) {
            const std::size_t headerEnd = request.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                const std::size_t lengthAt = request.find("Content-Length: ");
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

class CrashReportingClientTests : public ::testing::Test {
protected:
    std::string dsn() const {
        return "http://public:secret@127.0.0.1:" + std::to_string(server.port()) + "/42";
    }
    void start(const std::string& endpoint) {
        client.start([&endpoint](CrashReportingOptions& options) {
            options.dsn = endpoint;
            options.environment = "staging";
            options.releaseName = "Kelvane@1.0+7";
        });
    }

    LoopbackServer server;
    std::vector<std::string> logged;
    std::mutex logMutex;
    CrashReportingClient client{"1.4.2 (87)", [this](std::string_view line) {
                                    const std::lock_guard lock(logMutex);
                                    logged.emplace_back(line);
                                }};
};

TEST_F(CrashReportingClientTests, StartKeepsTheOptionsOfTheFirstRunUntilClosed) {
    start(dsn());
    ASSERT_TRUE(client.isEnabled());
    EXPECT_EQ(client.options(),
              (CrashReportingOptions{dsn(), false, 0, "staging", "Kelvane@1.0+7", 2}));

    start("http://other@127.0.0.1:1/1");
    EXPECT_EQ(client.options()->dsn, dsn());

    client.close();
    EXPECT_FALSE(client.isEnabled());
    EXPECT_EQ(client.options(), std::nullopt);
}

TEST_F(CrashReportingClientTests, SendsEventsToTheStoreEndpointOnlyWhileRunning) {
    client.captureMessage("before start");
    start(dsn());
    client.setTag("workspace", "home");
    client.captureMessage("hello", CrashReportLevel::warning);
    client.captureError("ScannerEngineError", "root missing");
    client.close();
    client.captureMessage("after close");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].starts_with("POST /api/42/store/ HTTP/1.1\r\n")) << requests[0];
    EXPECT_NE(requests[0].find("X-Sentry-Auth: Sentry sentry_version=7, "
                               "sentry_client=kelvane/1.4.2 (87), "
                               "sentry_key=public, sentry_secret=secret\r\n"),
              std::string::npos)
        << requests[0];

    const auto message = nlohmann::json::parse(requests[0].substr(requests[0].find("\r\n\r\n")));
    EXPECT_EQ(message["message"]["formatted"], "hello");
    EXPECT_EQ(message["level"], "warning");
    EXPECT_EQ(message["environment"], "staging");
    EXPECT_EQ(message["release"], "Kelvane@1.0+7");
    EXPECT_EQ(message["sdk"]["version"], "1.4.2 (87)");
    EXPECT_EQ(message["tags"]["workspace"], "home");
    EXPECT_EQ(message["event_id"].get<std::string>().size(), 32u);
    EXPECT_FALSE(message.contains("user"));
    EXPECT_FALSE(message.contains("server_name"));

    const auto error = nlohmann::json::parse(requests[1].substr(requests[1].find("\r\n\r\n")));
    EXPECT_EQ(error["exception"]["values"][0]["type"], "ScannerEngineError");
    EXPECT_EQ(error["exception"]["values"][0]["value"], "root missing");

    for (const std::string& line : logged)
        EXPECT_EQ(line.find("public"), std::string::npos) << line;
}

TEST_F(CrashReportingClientTests, MalformedEndpointKeepsReportingOffWithoutLoggingIt) {
    for (const std::string endpoint : {"ftp://key@host/1", "https://host/1", "https://key@host",
                                       "https://key@host/", "https://key@/1", "secret-key-text"}) {
        start(endpoint);
        EXPECT_FALSE(client.isEnabled()) << endpoint;
    }
    ASSERT_FALSE(logged.empty());
    for (const std::string& line : logged)
        EXPECT_EQ(line.find("key"), std::string::npos) << line;
}

} // namespace
} // namespace kelvane

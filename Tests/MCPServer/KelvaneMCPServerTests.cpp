#include "MCPServer/KelvaneMCPServer.h"
#include "MCPServer/MCPRequestHandling.h"
#include "MCPServer/RawHTTPClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <functional>
#include <future>
#include <latch>
#include <mutex>
#include <thread>

namespace kelvane {
namespace {

using namespace std::chrono_literals;
using test::RawConnection;

/// Answers 200 with the request's method, path and body unless told otherwise.
class ScriptedHandler : public MCPRequestHandling {
public:
    std::function<MCPHTTPResponse(const ParsedHTTPRequest&)> respond =
        [](const ParsedHTTPRequest& request) {
            return MCPHTTPResponse{200, "text/plain",
                                   request.method + " " + request.path + " " + request.body};
        };

    void updateConfiguration(const MCPServerConfiguration& configuration) override {
        std::lock_guard lock(mutex_);
        configuration_ = configuration;
    }
    std::string endpointPath() const override {
        std::lock_guard lock(mutex_);
        return configuration_.endpointPath;
    }
    std::int64_t maxRequestBodyBytes() const override {
        std::lock_guard lock(mutex_);
        return configuration_.maxRequestBodyBytes;
    }
    MCPHTTPResponse handle(const ParsedHTTPRequest& request) override { return respond(request); }
    /// When set, takes the answer's callback instead of answering, as an audited request
    /// waiting for its write does.
    std::function<void(std::function<void(MCPHTTPResponse)>)> keepAnswer;
    void dispatch(const ParsedHTTPRequest& request,
                  std::function<void(MCPHTTPResponse)> answer) override {
        if (keepAnswer)
            keepAnswer(std::move(answer));
        else
            answer(handle(request));
    }

private:
    mutable std::mutex mutex_;
    MCPServerConfiguration configuration_;
};

/// Holds every request it handles until released, counting those waiting.
class Gate {
public:
    void enterAndWait() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    bool waitForWaiting(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 5s, [&] { return waiting_ >= count; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int waiting_ = 0;
    bool open_ = false;
};

MCPServerConfiguration configuration(std::uint16_t port = 0, std::string endpointPath = "/mcp") {
    MCPServerConfiguration result;
    result.port = port;
    result.endpointPath = std::move(endpointPath);
    result.maxRequestBodyBytes = 1'000'000;
    return result;
}

class KelvaneMCPServerTests : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedHandler> handler = std::make_shared<ScriptedHandler>();
};

TEST_F(KelvaneMCPServerTests, StartsOnLoopbackAndStopsAgain) {
    KelvaneMCPServer server(handler);
    const MCPServerRuntimeSnapshot initial = server.currentRuntimeSnapshot();
    EXPECT_EQ(initial, MCPServerRuntimeSnapshot{});
    EXPECT_EQ(initial.state, "stopped");
    EXPECT_EQ(initial.statusMessage, "Server stopped");
    EXPECT_EQ(initial.endpointPath, "/mcp");
    EXPECT_EQ(initial.transport, "streamable-http");

    const MCPServerRuntimeSnapshot running = server.start(configuration(0, "/agents"));
    ASSERT_TRUE(running.port);
    const std::uint16_t port = *running.port;
    EXPECT_NE(port, 0);
    EXPECT_TRUE(running.isRunning);
    EXPECT_EQ(running.state, "running");
    EXPECT_EQ(running.endpointPath, "/agents");
    EXPECT_EQ(running.statusMessage, "Server running on 127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(server.currentRuntimeSnapshot(), running);
    EXPECT_EQ(handler->endpointPath(), "/agents");

    const test::RawResponse response =
        test::exchange(port, test::httpRequest("POST", "/agents?q=1", {}, "hi"));
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.body, "POST /agents?q=1 hi");
    EXPECT_NE(response.headerText.find("\r\nConnection: close\r\n"), std::string::npos);

    server.stop();
    const MCPServerRuntimeSnapshot stopped = server.currentRuntimeSnapshot();
    EXPECT_FALSE(stopped.isRunning);
    EXPECT_EQ(stopped.state, "stopped");
    EXPECT_EQ(stopped.statusMessage, "Server stopped");
    EXPECT_FALSE(stopped.port);
    EXPECT_EQ(stopped.endpointPath, "/agents");
    EXPECT_TRUE(test::connectionRefused(port));
}

TEST_F(KelvaneMCPServerTests, BusyPortFailsAndTheFailureSurvives) {
    const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(holder, 1), 0);
    ASSERT_EQ(::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::uint16_t busyPort = ntohs(address.sin_port);

    KelvaneMCPServer server(handler);
    try {
        server.start(configuration(busyPort));
        ADD_FAILURE() << "the start succeeded on a busy port";
    } catch (const MCPServerError& error) {
        EXPECT_EQ(error.errorCase(), MCPServerError::Case::failedToBind);
        EXPECT_EQ(std::string(error.what()), "Failed to start MCP server: Address already in use");
        EXPECT_EQ(error.errorNumber(), EADDRINUSE);
    }
    const MCPServerRuntimeSnapshot failed = server.currentRuntimeSnapshot();
    EXPECT_FALSE(failed.isRunning);
    EXPECT_EQ(failed.state, "stopped");
    EXPECT_EQ(failed.statusMessage, "Server failed: Address already in use");
    EXPECT_EQ(failed.lastErrorNumber, EADDRINUSE);
    EXPECT_EQ(failed.port, busyPort);
    ::close(holder);

    // A new start begins from a stopped server and clears the failure.
    const MCPServerRuntimeSnapshot running = server.start(configuration(busyPort));
    EXPECT_EQ(running.port, busyPort);
    EXPECT_FALSE(running.lastErrorNumber);
}

TEST_F(KelvaneMCPServerTests, SecondStartReplacesTheListener) {
    KelvaneMCPServer server(handler);
    const std::uint16_t port = *server.start(configuration()).port;
    const MCPServerRuntimeSnapshot again = server.start(configuration(port, "/second"));
    EXPECT_EQ(again.port, port);
    EXPECT_EQ(test::exchange(port, test::httpRequest("POST", "/second", {}, "")).statusCode, 200);
    server.stop();
    EXPECT_TRUE(test::connectionRefused(port));
}

TEST_F(KelvaneMCPServerTests, ConnectionsAreHandledAtOnceAndEachGetsOneAnswer) {
    Gate gate;
    handler->respond = [&gate](const ParsedHTTPRequest& request) {
        gate.enterAndWait();
        return MCPHTTPResponse{200, "text/plain", request.body};
    };
    KelvaneMCPServer server(handler);
    const std::uint16_t port = *server.start(configuration()).port;
    auto first = std::async(std::launch::async, [port] {
        return test::exchange(port, test::httpRequest("POST", "/mcp", {}, "one"));
    });
    auto second = std::async(std::launch::async, [port] {
        return test::exchange(port, test::httpRequest("POST", "/mcp", {}, "two"));
    });
    EXPECT_TRUE(gate.waitForWaiting(2));
    gate.open();
    EXPECT_EQ(first.get().body, "one");
    EXPECT_EQ(second.get().body, "two");
}

TEST_F(KelvaneMCPServerTests, AcceptedRequestIsAnsweredAfterStop) {
    Gate gate;
    handler->respond = [&gate](const ParsedHTTPRequest&) {
        gate.enterAndWait();
        return MCPHTTPResponse{204, "application/json", std::nullopt};
    };
    KelvaneMCPServer server(handler);
    const std::uint16_t port = *server.start(configuration()).port;
    RawConnection connection(port);
    connection.send(test::httpRequest("POST", "/mcp", {}, "{}"));
    ASSERT_TRUE(gate.waitForWaiting(1));
    server.stop();
    gate.open();
    const auto bytes = connection.receiveAll();
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, "HTTP/1.1 204 No Content\r\nConnection: close\r\nContent-Type: "
                      "application/json\r\nContent-Length: 0\r\n\r\n");
}

TEST_F(KelvaneMCPServerTests, AnswersGivenLaterFromAnotherThreadReachTheirConnection) {
    std::mutex mutex;
    std::vector<std::function<void(MCPHTTPResponse)>> kept;
    handler->keepAnswer = [&](std::function<void(MCPHTTPResponse)> answer) {
        const std::lock_guard lock(mutex);
        kept.push_back(std::move(answer));
    };
    std::function<void(MCPHTTPResponse)> late;
    {
        KelvaneMCPServer server(handler);
        const std::uint16_t port = *server.start(configuration()).port;
        RawConnection first(port);
        RawConnection second(port);
        const auto waitUntilKept = [&](std::size_t count) {
            for (int attempt = 0; attempt < 500; ++attempt) {
                {
                    const std::lock_guard lock(mutex);
                    if (kept.size() >= count)
                        return;
                }
                std::this_thread::sleep_for(10ms);
            }
        };
        first.send(test::httpRequest("POST", "/mcp", {}, "{}"));
        waitUntilKept(1);
        second.send(test::httpRequest("POST", "/mcp", {}, "{}"));
        waitUntilKept(2);
        std::function<void(MCPHTTPResponse)> answer;
        {
            const std::lock_guard lock(mutex);
            ASSERT_EQ(kept.size(), 2u);
            answer = kept[0];
            late = kept[1];
        }
        std::thread([&] { answer({200, "text/plain", "later"}); }).join();
        const auto bytes = first.receiveAll();
        ASSERT_TRUE(bytes);
        EXPECT_NE(bytes->find("\r\n\r\nlater"), std::string::npos);
    }
    // The server is gone: an answer that comes after it is dropped.
    late({200, "text/plain", "too late"});
}

TEST_F(KelvaneMCPServerTests, FramingAnswersWhileAGoodRequestMeanwhileSucceeds) {
    KelvaneMCPServer::Options options;
    options.limits.requestDeadline = 400ms;
    KelvaneMCPServer server(handler, options);
    const std::uint16_t port = *server.start(configuration()).port;
    const std::string incomplete =
        R"({"code":"INVALID_REQUEST","message":"Incomplete HTTP request"})";
    const std::string tooLarge =
        R"({"code":"PAYLOAD_TOO_LARGE","message":"Request payload too large"})";

    RawConnection silent(port);
    silent.send("POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    RawConnection flood(port);
    flood.send(std::string(2'000'001, 'x'));
    RawConnection halfClosed(port);
    halfClosed.send("POST /mcp HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc");
    halfClosed.closeSending();
    RawConnection trickle(port);
    const std::string request = test::httpRequest("POST", "/mcp", {}, "byte by byte");
    for (const char byte : request) {
        trickle.send(std::string_view(&byte, 1));
        std::this_thread::sleep_for(100us);
    }

    EXPECT_EQ(test::exchange(port, test::httpRequest("POST", "/mcp", {}, "good")).body,
              "POST /mcp good");
    EXPECT_EQ(test::parseRawResponse(trickle.receiveAll().value_or("")).body,
              "POST /mcp byte by byte");
    const test::RawResponse floodAnswer = test::parseRawResponse(flood.receiveAll().value_or(""));
    EXPECT_EQ(floodAnswer.statusCode, 413);
    EXPECT_EQ(floodAnswer.body, tooLarge);
    const test::RawResponse halfAnswer =
        test::parseRawResponse(halfClosed.receiveAll().value_or(""));
    EXPECT_EQ(halfAnswer.statusCode, 400);
    EXPECT_EQ(halfAnswer.body, incomplete);
    // The silent client gets the same answer once its time is up.
    const test::RawResponse silentAnswer =
        test::parseRawResponse(silent.receiveAll(3s).value_or(""));
    EXPECT_EQ(silentAnswer.statusCode, 400);
    EXPECT_EQ(silentAnswer.body, incomplete);
}

/// Holds the requests whose body is "hold" at the gate and answers the others at once.
void holdAtGate(ScriptedHandler& handler, Gate& gate) {
    handler.respond = [&gate](const ParsedHTTPRequest& request) {
        if (request.body == "hold")
            gate.enterAndWait();
        return MCPHTTPResponse{200, "text/plain", request.body};
    };
}

/// Deadlines no step of a test reaches, so that only the cap closes connections.
KelvaneMCPServer::Options capOnlyOptions(std::size_t ioThreads, std::size_t maxConnections) {
    KelvaneMCPServer::Options options;
    options.ioThreads = ioThreads;
    options.maxConnections = maxConnections;
    options.limits.requestDeadline = 60s;
    options.limits.headDeadline = 60s;
    options.limits.lingerTime = 60s;
    return options;
}

std::string answerBody(RawConnection& connection) {
    return test::parseRawResponse(connection.receiveAll().value_or("")).body;
}

TEST_F(KelvaneMCPServerTests, BeyondTheCapIdleConnectionsGoFirstThenTheOldestWithoutAHead) {
    Gate gate;
    holdAtGate(*handler, gate);
    KelvaneMCPServer server(handler, capOnlyOptions(4, 3));
    const std::uint16_t port = *server.start(configuration()).port;
    const std::string hold = test::httpRequest("POST", "/mcp", {}, "hold");
    // Answered, and kept open by their clients.
    RawConnection idleFirst(port);
    idleFirst.send(test::httpRequest("POST", "/mcp", {}, "first"));
    ASSERT_EQ(answerBody(idleFirst), "first");
    RawConnection idleSecond(port);
    idleSecond.send(test::httpRequest("POST", "/mcp", {}, "second"));
    ASSERT_EQ(answerBody(idleSecond), "second");
    RawConnection partial(port);
    partial.send("POST /mcp HTTP/1.1\r\n");

    RawConnection heldFirst(port);
    heldFirst.send(hold);
    ASSERT_TRUE(gate.waitForWaiting(1));
    EXPECT_TRUE(idleFirst.waitForReset()) << "the connection idle longest makes room first";
    RawConnection heldSecond(port);
    heldSecond.send(hold);
    ASSERT_TRUE(gate.waitForWaiting(2));
    EXPECT_TRUE(idleSecond.waitForReset());
    RawConnection heldThird(port);
    heldThird.send(hold);
    ASSERT_TRUE(gate.waitForWaiting(3));
    const test::RawResponse refused = test::parseRawResponse(partial.receiveAll().value_or(""));
    EXPECT_EQ(refused.statusCode, 400);
    EXPECT_EQ(refused.body, R"({"code":"INVALID_REQUEST","message":"Incomplete HTTP request"})");

    // Every connection left is being answered: a new one waits until one of them is done.
    RawConnection waiting(port);
    waiting.send(test::httpRequest("POST", "/mcp", {}, "waited"));
    gate.open();
    EXPECT_EQ(answerBody(heldFirst), "hold");
    EXPECT_EQ(answerBody(heldSecond), "hold");
    EXPECT_EQ(answerBody(heldThird), "hold");
    EXPECT_EQ(answerBody(waiting), "waited");
}

TEST_F(KelvaneMCPServerTests, BeyondTheCapTheOldestConnectionWithoutAHeadMakesRoom) {
    Gate gate;
    holdAtGate(*handler, gate);
    KelvaneMCPServer server(handler, capOnlyOptions(1, 2));
    const std::uint16_t port = *server.start(configuration()).port;
    const std::string hold = test::httpRequest("POST", "/mcp", {}, "hold");
    RawConnection silent(port);
    RawConnection partial(port);
    partial.send("POST /mcp HTTP/1.1\r\n");

    RawConnection heldFirst(port);
    heldFirst.send(hold);
    ASSERT_TRUE(gate.waitForWaiting(1));
    EXPECT_EQ(silent.receiveAll(), std::string()) << "closed without a word: it sent nothing";
    RawConnection heldSecond(port);
    heldSecond.send(hold);
    ASSERT_TRUE(gate.waitForWaiting(2));
    const test::RawResponse refused = test::parseRawResponse(partial.receiveAll().value_or(""));
    EXPECT_EQ(refused.statusCode, 400);
    EXPECT_EQ(refused.body, R"({"code":"INVALID_REQUEST","message":"Incomplete HTTP request"})");
    gate.open();
    EXPECT_EQ(answerBody(heldFirst), "hold");
    EXPECT_EQ(answerBody(heldSecond), "hold");
}

TEST_F(KelvaneMCPServerTests, ConnectionsWithACompleteHeadAreNotClosedToMakeRoom) {
    Gate gate;
    holdAtGate(*handler, gate);
    KelvaneMCPServer server(handler, capOnlyOptions(1, 2));
    const std::uint16_t port = *server.start(configuration()).port;
    RawConnection holder(port);
    holder.send(test::httpRequest("POST", "/mcp", {}, "hold"));
    ASSERT_TRUE(gate.waitForWaiting(1));
    RawConnection midBody(port);
    midBody.send("POST /mcp HTTP/1.1\r\nContent-Length: 4\r\n\r\nho");
    RawConnection waiting(port);
    waiting.send(test::httpRequest("POST", "/mcp", {}, "waited"));
    EXPECT_FALSE(waiting.receiveAll(300ms)) << "waits in the backlog";
    midBody.send("ld");
    ASSERT_TRUE(gate.waitForWaiting(2));
    gate.open();
    EXPECT_EQ(answerBody(holder), "hold");
    EXPECT_EQ(answerBody(midBody), "hold");
    EXPECT_EQ(answerBody(waiting), "waited");
}

TEST_F(KelvaneMCPServerTests, AsManyClientsAsTheCapConnectedAtOnceAreAllAnswered) {
    KelvaneMCPServer::Options options;
    options.ioThreads = 4;
    KelvaneMCPServer server(handler, options);
    const std::uint16_t port = *server.start(configuration()).port;
    std::vector<std::unique_ptr<RawConnection>> clients;
    for (int index = 0; index < 256; ++index)
        clients.push_back(std::make_unique<RawConnection>(port));
    for (int index = 0; index < 256; ++index)
        clients[index]->send(test::httpRequest("POST", "/mcp", {}, std::to_string(index)));
    for (int index = 0; index < 256; ++index) {
        EXPECT_EQ(test::parseRawResponse(clients[index]->receiveAll().value_or("")).body,
                  "POST /mcp " + std::to_string(index))
            << "client " << index;
    }
}

TEST_F(KelvaneMCPServerTests, AsManyClientsAsTheCapReconnectingAfterEachAnswerSeeNoReset) {
    // A client opens its next connection as soon as it has read an answer, often before the
    // server has seen it close the last one: for a moment the server holds more than the cap.
    KelvaneMCPServer::Options options;
    options.ioThreads = 4;
    KelvaneMCPServer server(handler, options);
    const std::uint16_t port = *server.start(configuration()).port;
    constexpr int clientCount = 256;
    constexpr int rounds = 10;
    std::atomic<int> answered = 0;
    std::latch ready(clientCount);
    std::vector<std::thread> clients;
    for (int client = 0; client < clientCount; ++client) {
        clients.emplace_back([&, client] {
            ready.arrive_and_wait();
            for (int round = 0; round < rounds; ++round) {
                const std::string body = std::to_string(client) + "/" + std::to_string(round);
                if (test::exchange(port, test::httpRequest("POST", "/mcp", {}, body)).body ==
                    "POST /mcp " + body)
                    ++answered;
            }
        });
    }
    for (std::thread& client : clients)
        client.join();
    EXPECT_EQ(answered, clientCount * rounds);
}

TEST_F(KelvaneMCPServerTests, AHeadTrickledPastItsDeadlineIsRefused) {
    KelvaneMCPServer::Options options;
    options.limits.headDeadline = 300ms;
    KelvaneMCPServer server(handler, options);
    const std::uint16_t port = *server.start(configuration()).port;
    RawConnection slowloris(port);
    std::atomic<bool> answered = false;
    const auto started = std::chrono::steady_clock::now();
    // One header line every 100 ms for 1.5 s: each byte in time, the head as a whole too late.
    std::thread trickle([&] {
        for (int header = 0; header < 15 && !answered; ++header) {
            slowloris.send("X-Slow: " + std::to_string(header) + "\r\n");
            std::this_thread::sleep_for(100ms);
        }
    });
    const test::RawResponse refused = test::parseRawResponse(slowloris.receiveAll().value_or(""));
    const auto elapsed = std::chrono::steady_clock::now() - started;
    answered = true;
    trickle.join();
    EXPECT_EQ(refused.statusCode, 400);
    EXPECT_LT(elapsed, 1200ms) << "refused while the head was still arriving";
}

TEST_F(KelvaneMCPServerTests, AnswerNotTakenInTimeIsDropped) {
    // Far more than the socket buffers of both ends hold, so the send cannot finish unread.
    const std::size_t bodySize = 64u << 20;
    handler->respond = [bodySize](const ParsedHTTPRequest&) {
        return MCPHTTPResponse{200, "application/octet-stream", std::string(bodySize, 'b')};
    };
    KelvaneMCPServer::Options options;
    options.limits.responseDeadline = 300ms;
    KelvaneMCPServer server(handler, options);
    const std::uint16_t port = *server.start(configuration()).port;
    RawConnection reluctant(port);
    reluctant.send(test::httpRequest("POST", "/mcp", {}, ""));
    std::this_thread::sleep_for(900ms);
    const auto received = reluctant.receiveAll();
    ASSERT_TRUE(received);
    EXPECT_LT(received->size(), bodySize);
    EXPECT_EQ(test::exchange(port, test::httpRequest("POST", "/mcp", {}, "")).statusCode, 200);
}

TEST_F(KelvaneMCPServerTests, HandlerFailureBecomesAPlain500) {
    handler->respond = [](const ParsedHTTPRequest&) -> MCPHTTPResponse {
        throw std::runtime_error("broken");
    };
    KelvaneMCPServer server(handler);
    const std::uint16_t port = *server.start(configuration()).port;
    const test::RawResponse response =
        test::exchange(port, test::httpRequest("POST", "/mcp", {}, ""));
    EXPECT_EQ(response.statusCode, 500);
    EXPECT_EQ(response.body, R"({"code":"INTERNAL","message":"Unexpected router failure"})");
}

} // namespace
} // namespace kelvane

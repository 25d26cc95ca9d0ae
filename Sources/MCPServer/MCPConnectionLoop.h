#pragma once

#include "MCPServer/MCPConnectionCap.h"
#include "MCPServer/ParsedHTTPRequest.h"
#include "Support/Concurrency/TaskPool.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace kelvane {

class MCPRequestHandling;

/// One I/O thread of the MCP server: an epoll loop over the listening socket and the connections
/// it accepted, all non-blocking. Several loops may share one listening socket (each holds its
/// own descriptor of it); the kernel wakes one of them per new connection. Each connection
/// carries one request: it is read and framed here, handed to the handler on a worker, and the
/// answer is written back here. Accepted connections outlive the listener; they finish their
/// exchange on their own. The loops of one server count their connections against one cap, and
/// beyond it close each other's idle or headless connections to make room.
class MCPConnectionLoop {
public:
    struct Limits {
        /// From acceptance to a complete request; then the framing 400 answers.
        std::chrono::milliseconds requestDeadline{10'000};
        /// From the first byte to the end of the request head; then the framing 400 answers.
        std::chrono::milliseconds headDeadline{2'000};
        /// From a ready answer to its last byte sent; then the connection is dropped.
        std::chrono::milliseconds responseDeadline{10'000};
        /// How long a connection, its answer sent, waits for the client to close: closing with
        /// unread input would reset the connection and could destroy the answer in flight.
        std::chrono::milliseconds lingerTime{2'000};
    };

    /// Called on the loop's thread when the listener of `generation` fails; the loop has
    /// closed it already.
    using ListenerFailure = std::function<void(std::uint64_t generation, int errorNumber)>;

    /// Requests are handled on `workers`, which must be shut down before the loop is destroyed
    /// (a request being handled posts its answer to the loop). `cap` is shared with the other
    /// loops of the server and must outlive them all; since any loop may ask another to close a
    /// connection for room, every loop sharing it is halted before any of them is destroyed.
    MCPConnectionLoop(std::shared_ptr<MCPRequestHandling> handler, Limits limits, TaskPool& workers,
                      MCPConnectionCap& cap, ListenerFailure onListenerFailure);
    /// Halts, and closes every connection.
    ~MCPConnectionLoop();
    MCPConnectionLoop(const MCPConnectionLoop&) = delete;
    MCPConnectionLoop& operator=(const MCPConnectionLoop&) = delete;

    /// Starts accepting on `listenerFd` (bound and listening; the loop owns it from now on),
    /// replacing any earlier listener. Returns once the loop has taken it, or false when the loop
    /// did not within `timeout`.
    bool adoptListener(int listenerFd, std::uint64_t generation, std::chrono::milliseconds timeout);
    /// Closes the listener, if any, and returns once it is closed.
    void closeListener();
    /// Closes the listener of `generation` soon, without waiting; safe from any loop's thread.
    void closeListenerLater(std::uint64_t generation);
    /// Ends the loop's thread; what is posted to it afterwards is never run.
    void halt();

private:
    static constexpr std::uint64_t wakeupId = 0;
    static constexpr std::uint64_t listenerId = 1;
    static constexpr std::uint64_t firstConnectionId = 2;

    using Clock = std::chrono::steady_clock;
    struct Connection;
    using DeadlineKey = std::tuple<Clock::time_point, std::uint64_t>;

    void run();
    void post(std::function<void()> command);
    void runPostedCommands();
    void drainWakeups();
    int waitTimeoutMilliseconds() const;
    void expireDeadlines();

    void setListener(int listenerFd, std::uint64_t generation);
    void dropListener();
    void updateListenerInterest();
    void acceptConnections();
    /// Reads what arrived with a new connection, and offers it for room while its head is not
    /// complete.
    void readFirstBytes(Connection& connection);
    /// Offers the connection to be closed for room while it stands as `standing`; none
    /// withdraws an earlier offer.
    void offerForRoom(Connection& connection, std::optional<MCPConnectionCap::Standing> standing);
    /// Closes the connection `id` for room, unless it no longer stands as `offer` once the input
    /// already arrived has been read.
    void evictForRoom(std::uint64_t id, MCPConnectionCap::Offer offer);
    void updateReadDeadline(Connection& connection);
    void failListener(int errorNumber);

    void onConnectionEvent(std::uint64_t id, std::uint32_t events);
    Connection* findConnection(std::uint64_t id);
    void readFrom(Connection& connection);
    void route(Connection& connection, ParsedHTTPRequest request);
    void answer(Connection& connection, std::string bytes);
    void writeTo(Connection& connection);
    void lingerOn(Connection& connection);
    void discardInput(Connection& connection);
    void setDeadline(Connection& connection, std::optional<Clock::time_point> deadline);
    /// False when the connection had to be closed.
    [[nodiscard]] bool watch(Connection& connection, std::uint32_t events);
    void close(Connection& connection);

    /// Where answers made off the loop's thread go; detached first when the loop ends, so an
    /// answer that comes later (after an audit write) is dropped instead of reaching a loop
    /// that is gone.
    struct AnswerSink;

    /// Hands the request to `handler`; its answer, whenever and wherever it comes, goes through
    /// `answers` to the connection `id`.
    static void dispatchRequest(MCPRequestHandling& handler,
                                const std::shared_ptr<AnswerSink>& answers, std::uint64_t id,
                                const ParsedHTTPRequest& request);

    std::shared_ptr<MCPRequestHandling> handler_;
    std::shared_ptr<AnswerSink> answers_;
    Limits limits_;
    MCPConnectionCap& cap_;
    std::size_t capIndex_;
    ListenerFailure onListenerFailure_;

    int epollFd_ = -1;
    int wakeupFd_ = -1;
    int listenerFd_ = -1;
    std::uint64_t listenerGeneration_ = 0;
    bool listenerWatched_ = false;
    bool acceptPaused_ = false;
    Clock::time_point acceptResumesAt_{};

    // Keyed by an identifier of their own: a descriptor number is reused as soon as it is
    // closed, and an event or a worker's answer must never reach the wrong connection.
    std::unordered_map<std::uint64_t, std::unique_ptr<Connection>> connections_;
    std::set<DeadlineKey> deadlines_;
    std::uint64_t nextConnectionId_ = firstConnectionId;
    std::vector<char> readBuffer_;

    std::mutex commandsMutex_;
    std::vector<std::function<void()>> commands_;
    bool quitting_ = false;

    TaskPool& workers_;
    std::thread thread_;
};

} // namespace kelvane

#pragma once

#include "MCPServer/MCPConnectionLoop.h"
#include "MCPServer/MCPServerConfiguration.h"
#include "MCPServer/MCPServerControlling.h"
#include "MCPServer/MCPServerError.h"
#include "MCPServer/MCPServerRuntimeSnapshot.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kelvane {

class MCPRequestHandling;

/// The MCP endpoint: a listener on 127.0.0.1 only, its own I/O threads and a small worker pool
/// that hands every complete request to the router. One request per connection; every answer
/// closes it. Starts and stops may come from any thread; the snapshot tells the rest of the
/// application whether the endpoint is up, on which port, and why it is not.
class KelvaneMCPServer final : public MCPServerControlling {
public:
    struct Options {
        /// Deadlines of every connection.
        MCPConnectionLoop::Limits limits;
        /// Connections open at once over all I/O threads. Beyond it a new client is accepted
        /// when a connection idle after its answer or one still without its whole request head
        /// can be closed for it; otherwise it waits in the listen backlog.
        std::size_t maxConnections = 256;
        /// Accepting, reading and writing is kernel work on every connection; more than one
        /// thread of it keeps a burst of short connections from queueing behind one core.
        /// 0: half the processors the process may run on, from 1 to 4.
        std::size_t ioThreads = 0;
        /// Tool calls block on the stores they read, so requests in flight need workers of their
        /// own.
        std::size_t maxWorkers = 64;
        /// How long a start waits for the I/O threads to take the listener.
        std::chrono::milliseconds startupTimeout{10'000};
    };

    explicit KelvaneMCPServer(std::shared_ptr<MCPRequestHandling> router)
        : KelvaneMCPServer(std::move(router), Options{}) {}
    KelvaneMCPServer(std::shared_ptr<MCPRequestHandling> router, Options options);
    /// Stops, lets the requests being handled finish, and closes every connection.
    ~KelvaneMCPServer() override;
    KelvaneMCPServer(const KelvaneMCPServer&) = delete;
    KelvaneMCPServer& operator=(const KelvaneMCPServer&) = delete;

    /// Stops first, hands `configuration` to the router, and binds 127.0.0.1 at its port (0 lets
    /// the system choose). Returns the running snapshot; throws MCPServerError: failedToBind,
    /// startupCancelled when a stop or another start overtakes it, startupTimedOut.
    MCPServerRuntimeSnapshot start(const MCPServerConfiguration& configuration) override;
    /// Closes the listener; connections already accepted finish their exchange. Never throws.
    void stop() override;
    MCPServerRuntimeSnapshot currentRuntimeSnapshot() const override;

private:
    using StartOutcome = std::variant<std::monostate, MCPServerRuntimeSnapshot, MCPServerError>;

    void stopHoldingLifecycle();
    void cancelPendingStart();
    void onListenerFailure(std::uint64_t generation, int errorNumber);
    void onListenerReady(std::uint64_t generation, std::uint16_t port);
    StartOutcome takeStartOutcome(const std::shared_ptr<StartOutcome>& waiter);
    bool handListenerToLoops(int fd, std::uint64_t generation);
    void closeListenerOfLoops();

    std::shared_ptr<MCPRequestHandling> router_;
    Options options_;

    // Held through a whole start or stop, so that two of them never interleave; a stop cancels
    // a waiting start before it takes it.
    std::mutex lifecycleMutex_;
    mutable std::mutex stateMutex_;
    MCPServerRuntimeSnapshot runtimeSnapshot_;
    std::optional<MCPServerConfiguration> activeConfiguration_;
    std::shared_ptr<StartOutcome> pendingStart_;
    // The current listener's number: an event of an earlier listener is stale and ignored, so
    // it can never make a stopped server report "running" or resume a later start.
    std::uint64_t generation_ = 0;

    std::unique_ptr<TaskPool> workers_;
    MCPConnectionCap cap_;
    // Last, so that the I/O threads end before anything they call back into.
    std::vector<std::unique_ptr<MCPConnectionLoop>> loops_;
};

} // namespace kelvane

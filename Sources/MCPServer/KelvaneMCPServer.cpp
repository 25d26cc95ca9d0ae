/*
 * Runs a listener whose lifecycle is guarded by two mutexes: lifecycleMutex_ covers a whole start
 * or stop, while stateMutex_ covers the snapshot, the pending start and the generation number. A
 * start binds one socket, spreads descriptors of it over the I/O loops and then reads its result
 * from a shared StartOutcome, which the ready, failure or cancel path fills in. Cancels and
 * failures advance generation_, so later events of that listener no longer match. Where both
 * mutexes are needed, the lifecycle one is taken first.
 */
#include "MCPServer/KelvaneMCPServer.h"

#include "MCPServer/MCPRequestHandling.h"
#include "Support/FileSystemError.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>

namespace kelvane {
namespace {

constexpr std::string_view transport = "streamable-http";

std::string loopbackAddress(std::uint16_t port) {
    return "127.0.0.1:" + std::to_string(port);
}

/// Only the loopback interface is ever bound. Answers the system's error number when the socket
/// cannot listen on the port.
std::optional<int> bindLoopback(int fd, std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // listen runs only if bind succeeded, and errno is read at once, before the caller's close can
    // overwrite it.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0 ||
        ::listen(fd, SOMAXCONN) < 0)
        return errno;
    return std::nullopt;
}

// Needed because a configured port of 0 lets the system choose one, which only the bound socket
// knows. The result is in host byte order; without one, start falls back to the configured port.
std::optional<std::uint16_t> boundPort(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) < 0)
        return std::nullopt;
    return ntohs(address.sin_port);
}

// Half the processors this process may run on (its affinity, as taskset sets it), from 1 to 4:
// the other half is left to the workers and the audit writes.
std::size_t defaultIOThreads() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // If the affinity cannot be read, hardware_concurrency steps in, which may answer 0. The clamp
    // covers that too: 0 or 1 processors give 1 thread, 6 give 3, and 16 give 8, lowered to 4.
    const std::size_t processors = ::sched_getaffinity(0, sizeof allowed, &allowed) == 0
                                       ? static_cast<std::size_t>(CPU_COUNT(&allowed))
                                       : std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(processors / 2, 1, 4);
}

} // namespace

// A worker or connection limit of 0 is raised to 1. The failure callback captures `this`, so the
// loops must not outlive the server.
KelvaneMCPServer::KelvaneMCPServer(std::shared_ptr<MCPRequestHandling> router, Options options)
    : router_(std::move(router)), options_(options),
      workers_(std::make_unique<TaskPool>(
          TaskPool::Options{.maxWorkers = std::max<std::size_t>(options.maxWorkers, 1)})),
      cap_(std::max<std::size_t>(options.maxConnections, 1)) {
    // Only 0 selects the default; any other count is taken as it stands, without the limit of 4.
    const std::size_t loopCount = options_.ioThreads ? options_.ioThreads : defaultIOThreads();
    for (std::size_t index = 0; index < loopCount; ++index) {
        loops_.push_back(
            std::make_unique<MCPConnectionLoop>(router_, options_.limits, *workers_, cap_,
                                                [this](std::uint64_t generation, int errorNumber) {
                                                    onListenerFailure(generation, errorNumber);
                                                }));
    }
}

KelvaneMCPServer::~KelvaneMCPServer() {
    stop();
    // Requests being handled post their answers to the loops, so the workers end first.
    workers_->shutdown();
    // A loop may still ask another to close a connection for room until every one has halted.
    for (const auto& loop : loops_)
        loop->halt();
    loops_.clear();
}

// The lifecycle lock is released before the outcome is read, but by then the ready or failure path
// has already run on this thread. A stop from another thread can still get in between, because it
// cancels the waiter under stateMutex_ alone.
MCPServerRuntimeSnapshot KelvaneMCPServer::start(const MCPServerConfiguration& configuration) {
    std::shared_ptr<StartOutcome> waiter;
    {
        std::lock_guard lifecycle(lifecycleMutex_);
        stopHoldingLifecycle();
        router_->updateConfiguration(configuration);
        {
            std::lock_guard lock(stateMutex_);
            activeConfiguration_ = configuration;
        }
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const int reuse = 1;
        // The address option lets a restart bind the port while connections of the previous
        // listener linger in TIME_WAIT. A failure here throws directly, as no waiter has been
        // registered yet.
        if (fd < 0 || ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) < 0) {
            // Saved first, since close may change errno.
            const int error = errno;
            if (fd >= 0)
                ::close(fd);
            throw MCPServerError::failedToBind(error);
        }
        std::uint64_t generation = 0;
        {
            std::lock_guard lock(stateMutex_);
            runtimeSnapshot_ = {false,
                                "starting",
                                configuration.port,
                                configuration.endpointPath,
                                std::string(transport),
                                "Starting MCP server on " + loopbackAddress(configuration.port),
                                std::nullopt};
            // The number and the waiter are set under one lock, so a concurrent cancel sees both
            // or neither. If it comes later, it makes this number stale and fills in the waiter.
            generation = ++generation_;
            waiter = std::make_shared<StartOutcome>();
            pendingStart_ = waiter;
        }
        if (const std::optional<int> failure = bindLoopback(fd, configuration.port)) {
            ::close(fd);
            onListenerFailure(generation, *failure);
        } else {
            // With port 0 configured, the snapshot and its message then show the port really
            // bound, for example 40123.
            const std::uint16_t port = boundPort(fd).value_or(configuration.port);
            if (handListenerToLoops(fd, generation)) {
                onListenerReady(generation, port);
            } else {
                // At least one loop did not adopt the listener, so it is withdrawn from those that
                // did. The waiter is cancelled as well but not read, as the timeout is thrown from
                // here.
                stopHoldingLifecycle();
                throw MCPServerError::startupTimedOut();
            }
        }
    }
    // The waiter is shared, so its outcome survives the reset of pendingStart_. An outcome nobody
    // filled in is still monostate and ends as startupCancelled.
    StartOutcome outcome = takeStartOutcome(waiter);
    if (auto* snapshot = std::get_if<MCPServerRuntimeSnapshot>(&outcome))
        return *snapshot;
    if (auto* error = std::get_if<MCPServerError>(&outcome))
        throw *error;
    throw MCPServerError::startupCancelled();
}

// Cancelling before waiting for lifecycleMutex_ makes a start in progress report startupCancelled
// instead of running. Its listener is then closed by stopHoldingLifecycle, once that start has let
// go of the mutex.
void KelvaneMCPServer::stop() {
    cancelPendingStart();
    std::lock_guard lifecycle(lifecycleMutex_);
    stopHoldingLifecycle();
}

MCPServerRuntimeSnapshot KelvaneMCPServer::currentRuntimeSnapshot() const {
    std::lock_guard lock(stateMutex_);
    return runtimeSnapshot_;
}

// The caller must hold lifecycleMutex_. The loops and the router are called before stateMutex_ is
// taken, because onListenerFailure needs that mutex as well. The snapshot returns to its defaults
// except for the endpoint path, which comes from the router.
void KelvaneMCPServer::stopHoldingLifecycle() {
    cancelPendingStart();
    closeListenerOfLoops();
    const std::string endpointPath = router_->endpointPath();
    std::lock_guard lock(stateMutex_);
    activeConfiguration_.reset();
    runtimeSnapshot_ = MCPServerRuntimeSnapshot{};
    runtimeSnapshot_.endpointPath = endpointPath;
}

// The number advances even when no start is pending, so that late events of a running listener are
// ignored too.
void KelvaneMCPServer::cancelPendingStart() {
    std::lock_guard lock(stateMutex_);
    ++generation_;
    if (pendingStart_) {
        *pendingStart_ = MCPServerError::startupCancelled();
        pendingStart_.reset();
    }
}

void KelvaneMCPServer::onListenerReady(std::uint64_t generation, std::uint16_t port) {
    std::lock_guard lock(stateMutex_);
    // A cancel between binding and this call has advanced the number; going on would report a
    // stopped server as running. The configuration is checked because its endpoint path is read
    // below.
    if (generation != generation_ || !activeConfiguration_)
        return;
    runtimeSnapshot_ = {true,
                        "running",
                        port,
                        activeConfiguration_->endpointPath,
                        std::string(transport),
                        "Server running on " + loopbackAddress(port),
                        std::nullopt};
    if (pendingStart_) {
        *pendingStart_ = runtimeSnapshot_;
        pendingStart_.reset();
    }
}

// Reached from start when binding fails, and from a loop's callback when an adopted listener
// fails.
void KelvaneMCPServer::onListenerFailure(std::uint64_t generation, int errorNumber) {
    std::lock_guard lock(stateMutex_);
    if (generation != generation_)
        return;
    runtimeSnapshot_.isRunning = false;
    runtimeSnapshot_.state = "failed";
    runtimeSnapshot_.lastErrorNumber = errorNumber;
    runtimeSnapshot_.statusMessage = "Server failed: " + systemMessage(errorNumber);
    if (pendingStart_) {
        *pendingStart_ = MCPServerError::failedToBind(errorNumber);
        pendingStart_.reset();
    }
    // A failed listener is closed at once, in every loop; its cancellation keeps the failure
    // text and error.
    for (const auto& loop : loops_)
        loop->closeListenerLater(generation);
    // The lock has been held throughout, so a reader of the snapshot sees "stopped" together with
    // the error number and message set above.
    runtimeSnapshot_.state = "stopped";
    // The loops share one listener and may each report its failure; advancing the number lets only
    // the first report count.
    ++generation_;
}

// Takes over `fd`: the last loop receives the original and the others duplicates, so start does
// not close it afterwards. With three loops, loops 0 and 1 get copies and loop 2 gets `fd`.
bool KelvaneMCPServer::handListenerToLoops(int fd, std::uint64_t generation) {
    bool adopted = true;
    for (std::size_t index = 0; index < loops_.size(); ++index) {
        // F_DUPFD_CLOEXEC sets close-on-exec on the copy, which a plain dup would leave unset.
        const int copy = index + 1 < loops_.size() ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : fd;
        if (copy < 0) {
            // Fewer loops accept then; the endpoint still works.
            continue;
        }
        // The call stands before `&& adopted` so that it runs even after an earlier loop refused;
        // the other order would skip the remaining loops and leave `fd` with no owner.
        adopted =
            loops_[index]->adoptListener(copy, generation, options_.startupTimeout) && adopted;
    }
    return adopted;
}

void KelvaneMCPServer::closeListenerOfLoops() {
    for (const auto& loop : loops_)
        loop->closeListener();
}

KelvaneMCPServer::StartOutcome
KelvaneMCPServer::takeStartOutcome(const std::shared_ptr<StartOutcome>& waiter) {
    std::lock_guard lock(stateMutex_);
    // A later start may have registered its own waiter by now, and that one must stay.
    if (pendingStart_ == waiter)
        pendingStart_.reset();
    return *waiter;
}

} // namespace kelvane

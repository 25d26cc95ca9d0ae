/*
 * Runs one thread that owns a set of sockets and moves each connection through reading, handling,
 * writing and lingering. Input goes through the framer to the handler, the handler's answer comes
 * back as a posted command, and sending ends in a half-close that waits for the client. Other
 * threads touch the loop's state only through the command queue, so connections, deadlines and
 * listener fields need no lock. Connections are looked up again by identifier after any step that
 * may have destroyed them. The shared cap decides whether the listener is watched and may ask this
 * loop to close a connection it has offered.
 */
#include "MCPServer/MCPConnectionLoop.h"

#include "MCPServer/HTTPMessageCoding.h"
#include "MCPServer/HTTPRequestFramer.h"
#include "MCPServer/MCPRequestHandling.h"
#include "Support/FileSystemError.h"
#include "Support/Logging.h"

#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <future>
#include <system_error>

namespace kelvane {
namespace {

// Bounds one pass, not the number of connections: with 70 descriptors ready, one wait reports 64
// and a later one the rest, with posted commands and deadlines served in between.
constexpr int eventsPerWait = 64;
// A process out of descriptors gets a moment to free some before the next accept.
constexpr std::chrono::milliseconds acceptPauseAfterExhaustion{100};

// Has to wrap the system call directly, because errno is read here and a call in between could
// overwrite it.
int checked(int result, const char* what) {
    if (result < 0)
        throw std::system_error(errno, std::system_category(), what);
    return result;
}

// For these errors the accept loop goes straight on to the next connection. An error neither here
// nor in isResourceExhaustion, such as EBADF, gives up the listener.
bool isTransientAcceptError(int error) {
    // accept(2) passes on pending network errors of the new connection; they concern only it.
    switch (error) {
    case EINTR:
    case ECONNABORTED:
    case EPROTO:
    case ENETDOWN:
    case ENOPROTOOPT:
    case EHOSTDOWN:
    case ENONET:
    case EHOSTUNREACH:
    case EOPNOTSUPP:
    case ENETUNREACH:
    case EPERM:
        return true;
    default:
        return false;
    }
}

// The shortage belongs to the process or the system, not to one connection, so retrying at once
// would most likely fail again; the caller pauses accepting instead of dropping the listener.
bool isResourceExhaustion(int error) {
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

// The body is fixed, so the exception's text reaches the log but not the client.
MCPHTTPResponse handlerFailure() {
    return {500, "application/json",
            R"({"code":"INTERNAL","message":"Unexpected router failure"})"};
}

} // namespace

// State of one exchange, used only by the loop's thread while it runs. The phase decides what a
// socket event or an expired deadline means.
struct MCPConnectionLoop::Connection {
    enum class Phase { reading, handling, writing, lingering };

    int fd;
    std::uint64_t id;
    Phase phase = Phase::reading;
    HTTPRequestFramer framer;
    std::string output;
    std::size_t written = 0;
    // Meaningful only while registered is true; together they let watch skip epoll calls that
    // would change nothing.
    std::uint32_t watchedEvents = 0;
    bool registered = false;
    // Mirrors this connection's entry in deadlines_. Change it only through setDeadline, which
    // needs the old value to find the entry to erase.
    std::optional<Clock::time_point> deadline;
    Clock::time_point acceptedAt;
    // Set once, when bytes of a still incomplete head are first seen, so that later fragments
    // cannot extend the head deadline.
    std::optional<Clock::time_point> firstByteAt;
    // Holds a value exactly while the cap has this connection on offer; it must be handed back
    // through withdraw or closed.
    std::optional<MCPConnectionCap::Offer> offer;
};

// Shared by the loop and by requests in progress, so it can outlive the loop. The mutex makes a
// delivery either finish posting before detach returns or find a null loop.
struct MCPConnectionLoop::AnswerSink {
    explicit AnswerSink(MCPConnectionLoop* owner) : loop(owner) {}

    void deliver(std::uint64_t id, std::string bytes) {
        const std::lock_guard lock(mutex);
        if (loop == nullptr)
            return;
        // Posting even from the loop's own thread keeps a quick handler from starting the write,
        // and perhaps destroying the connection, while readFrom and route are still on the stack.
        loop->post([target = loop, id, bytes = std::move(bytes)]() mutable {
            Connection* handled = target->findConnection(id);
            // The connection may have been closed after a socket error while its request was
            // handled; the answer is then dropped.
            if (handled && handled->phase == Connection::Phase::handling)
                target->answer(*handled, std::move(bytes));
        });
    }

    void detach() {
        const std::lock_guard lock(mutex);
        loop = nullptr;
    }

    std::mutex mutex;
    MCPConnectionLoop* loop;
};

MCPConnectionLoop::MCPConnectionLoop(std::shared_ptr<MCPRequestHandling> handler, Limits limits,
                                     TaskPool& workers, MCPConnectionCap& cap,
                                     ListenerFailure onListenerFailure)
    : handler_(std::move(handler)), answers_(std::make_shared<AnswerSink>(this)), limits_(limits),
      cap_(cap), capIndex_(cap.addLoop([this](const MCPConnectionCap::Victim& victim) {
          post([this, victim] { evictForRoom(victim.connection, victim.offer); });
      })),
      onListenerFailure_(std::move(onListenerFailure)), readBuffer_(HTTPRequestFramer::readSize),
      workers_(workers) {
    // The descriptors are opened and the wakeup registered before the thread starts, since run
    // uses them immediately.
    epollFd_ = checked(::epoll_create1(EPOLL_CLOEXEC), "epoll_create1");
    wakeupFd_ = checked(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC), "eventfd");
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = wakeupId;
    checked(::epoll_ctl(epollFd_, EPOLL_CTL_ADD, wakeupFd_, &event), "epoll_ctl");
    thread_ = std::thread([this] { run(); });
    // Named for debuggers and top; the name is cosmetic, so a failure to set it is ignored.
    ::pthread_setname_np(thread_.native_handle(), "kelvane.mcp.io");
}

// The thread is joined first, so the rest can touch loop state directly. Connections are closed by
// hand because the member close would erase from the map being iterated.
MCPConnectionLoop::~MCPConnectionLoop() {
    halt();
    dropListener();
    for (auto& [id, connection] : connections_) {
        cap_.closed(connection->offer);
        ::close(connection->fd);
    }
    ::close(wakeupFd_);
    ::close(epollFd_);
}

// On a timeout the command stays queued, so the loop may still take the listener later, and the
// descriptor must not be closed by the caller. The promise is shared so that a late set_value
// still has a valid target.
bool MCPConnectionLoop::adoptListener(int listenerFd, std::uint64_t generation,
                                      std::chrono::milliseconds timeout) {
    auto adopted = std::make_shared<std::promise<void>>();
    std::future<void> done = adopted->get_future();
    post([this, listenerFd, generation, adopted] {
        setListener(listenerFd, generation);
        adopted->set_value();
    });
    return done.wait_for(timeout) == std::future_status::ready;
}

// Must not be called on the loop's own thread, nor after halt: it waits without limit for a
// command that only the running loop executes.
void MCPConnectionLoop::closeListener() {
    auto closed = std::make_shared<std::promise<void>>();
    std::future<void> done = closed->get_future();
    post([this, closed] {
        dropListener();
        closed->set_value();
    });
    done.wait();
}

void MCPConnectionLoop::closeListenerLater(std::uint64_t generation) {
    post([this, generation] {
        // A newer listener may have been adopted before this command runs: a request to close
        // generation 3 leaves generation 4 open.
        if (listenerGeneration_ == generation)
            dropListener();
    });
}

// A second call returns at once because the thread is no longer joinable. Sinks are detached
// before the quit command, so no worker posts an answer to a loop that is ending.
void MCPConnectionLoop::halt() {
    if (!thread_.joinable())
        return;
    answers_->detach();
    // Set by a command on the loop's thread, which also reads it, so it needs no atomic; the post
    // also wakes a loop blocked in epoll_wait.
    post([this] { quitting_ = true; });
    thread_.join();
}

void MCPConnectionLoop::run() {
    epoll_event events[eventsPerWait];
    while (!quitting_) {
        const int count = ::epoll_wait(epollFd_, events, eventsPerWait, waitTimeoutMilliseconds());
        // A failed wait, for example one interrupted by a signal, gives -1 and skips the events,
        // while commands and deadlines are still served.
        for (int index = 0; index < count; ++index) {
            const std::uint64_t id = events[index].data.u64;
            if (id == wakeupId)
                drainWakeups();
            else if (id == listenerId)
                acceptConnections();
            else
                onConnectionEvent(id, events[index].events);
        }
        // Runs after the whole event batch, so commands never change connections in the middle of
        // handling an event. An event for a connection closed earlier in the batch finds no such
        // identifier.
        runPostedCommands();
        expireDeadlines();
        if (acceptPaused_ && Clock::now() >= acceptResumesAt_) {
            acceptPaused_ = false;
            updateListenerInterest();
        }
    }
}

void MCPConnectionLoop::post(std::function<void()> command) {
    {
        std::lock_guard lock(commandsMutex_);
        commands_.push_back(std::move(command));
        // The loop takes every queued command after one wakeup, so only the first command of
        // a batch needs to wake it.
        if (commands_.size() > 1)
            return;
    }
    const std::uint64_t one = 1;
    // A full counter still leaves the descriptor readable, which is all the loop needs.
    [[maybe_unused]] const auto written = ::write(wakeupFd_, &one, sizeof one);
}

void MCPConnectionLoop::runPostedCommands() {
    // Swapped out so that commands run without the lock: they may post themselves, which would
    // deadlock otherwise. Whatever they post goes into the emptied queue, writes a new wakeup and
    // runs in the next pass.
    std::vector<std::function<void()>> pending;
    {
        std::lock_guard lock(commandsMutex_);
        pending.swap(commands_);
    }
    for (auto& command : pending)
        command();
}

void MCPConnectionLoop::drainWakeups() {
    std::uint64_t count = 0;
    while (::read(wakeupFd_, &count, sizeof count) > 0) {
    }
}

// Gives -1, an unlimited wait, when neither a deadline nor an accept pause is pending.
int MCPConnectionLoop::waitTimeoutMilliseconds() const {
    std::optional<Clock::time_point> next;
    if (!deadlines_.empty())
        next = std::get<0>(*deadlines_.begin());
    if (acceptPaused_ && (!next || acceptResumesAt_ < *next))
        next = acceptResumesAt_;
    if (!next)
        return -1;
    // Rounded up so that the loop does not wake early and spin: 1.2 ms left waits 2 ms, and 0.3 ms
    // waits 1 ms rather than 0. A time already past is clamped to 0, since a negative value would
    // mean waiting forever.
    const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(remaining.count(), 0));
}

void MCPConnectionLoop::expireDeadlines() {
    const Clock::time_point now = Clock::now();
    // Every turn removes or replaces the earliest entry: answer sets a new response deadline and
    // close erases the entry, so the loop makes progress.
    while (!deadlines_.empty() && std::get<0>(*deadlines_.begin()) <= now) {
        Connection* expired = findConnection(std::get<1>(*deadlines_.begin()));
        if (!expired) {
            deadlines_.erase(deadlines_.begin());
            continue;
        }
        // A request being handled has no deadline, so the other branch meets connections that are
        // writing or lingering.
        if (expired->phase == Connection::Phase::reading)
            answer(*expired, serializeHTTPResponse(HTTPRequestFramer::incompleteRequest()));
        else
            close(*expired);
    }
}

void MCPConnectionLoop::setListener(int listenerFd, std::uint64_t generation) {
    dropListener();
    listenerFd_ = listenerFd;
    listenerGeneration_ = generation;
    updateListenerInterest();
}

void MCPConnectionLoop::dropListener() {
    if (listenerFd_ < 0)
        return;
    ::close(listenerFd_);
    listenerFd_ = -1;
    listenerWatched_ = false;
    // A pause earned by the old listener must not delay the next one.
    acceptPaused_ = false;
}

void MCPConnectionLoop::updateListenerInterest() {
    if (listenerFd_ < 0)
        return;
    // The listener is level-triggered: watched while nothing may be accepted, it would wake the
    // loop again and again for the same waiting connection.
    const bool wanted = !acceptPaused_ && cap_.mayAdmit();
    if (wanted == listenerWatched_)
        return;
    epoll_event event{};
    // Exclusive: of the loops sharing the socket, one is woken per new connection.
    event.events = EPOLLIN | EPOLLEXCLUSIVE;
    event.data.u64 = listenerId;
    // EPOLLEXCLUSIVE is accepted only when adding, so interest is switched by adding and removing,
    // not by modifying.
    const int result = wanted ? ::epoll_ctl(epollFd_, EPOLL_CTL_ADD, listenerFd_, &event)
                              : ::epoll_ctl(epollFd_, EPOLL_CTL_DEL, listenerFd_, nullptr);
    if (result < 0) {
        failListener(errno);
        return;
    }
    listenerWatched_ = wanted;
}

void MCPConnectionLoop::acceptConnections() {
    // Checked each turn because closing a connection inside the body can update the listener's
    // interest, fail there and drop the listener.
    while (listenerFd_ >= 0) {
        const std::optional<MCPConnectionCap::Admission> admission = cap_.reserve();
        if (!admission)
            break;
        const int fd = ::accept4(listenerFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // Saved before cancel, which could change errno.
            const int error = errno;
            cap_.cancel(*admission);
            if (error == EAGAIN || error == EWOULDBLOCK)
                break;
            if (isTransientAcceptError(error))
                continue;
            if (isResourceExhaustion(error)) {
                acceptPaused_ = true;
                acceptResumesAt_ = Clock::now() + acceptPauseAfterExhaustion;
                break;
            }
            failListener(error);
            return;
        }
        // Any eviction this starts in this same loop is only posted, so no connection disappears
        // under the code below.
        cap_.confirm(*admission);
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        connection->id = nextConnectionId_++;
        connection->acceptedAt = Clock::now();
        Connection& added = *connection;
        connections_.emplace(added.id, std::move(connection));
        setDeadline(added, added.acceptedAt + limits_.requestDeadline);
        // After a failed watch the connection is already destroyed, and added must not be used.
        if (watch(added, EPOLLIN))
            readFirstBytes(added);
    }
    updateListenerInterest();
}

void MCPConnectionLoop::readFirstBytes(Connection& connection) {
    // Clients mostly send their request with the connection: reading it at once spares a wakeup,
    // and a connection whose head is here is not one to close for room.
    const std::uint64_t id = connection.id;
    readFrom(connection);
    // Reading may have answered or closed the connection, so the reference passed in may be
    // dangling.
    Connection* reading = findConnection(id);
    if (reading && reading->phase == Connection::Phase::reading &&
        !reading->framer.hasCompleteHead())
        offerForRoom(*reading, MCPConnectionCap::Standing::awaitingHead);
}

void MCPConnectionLoop::offerForRoom(Connection& connection,
                                     std::optional<MCPConnectionCap::Standing> standing) {
    if (connection.offer)
        cap_.withdraw(*connection.offer);
    connection.offer.reset();
    if (standing)
        connection.offer = cap_.offer(capIndex_, connection.id, *standing);
}

// Compares the whole offer, sequence included, because the connection may have been withdrawn and
// offered anew since it was chosen.
void MCPConnectionLoop::evictForRoom(std::uint64_t id, MCPConnectionCap::Offer offer) {
    const auto stillOffered = [&] {
        const Connection* found = findConnection(id);
        return found && found->offer == offer;
    };
    if (!stillOffered())
        return;
    // What the client sent meanwhile may have completed its head (it then stays) or ended the
    // connection; and a connection closed with unread input would reset instead of closing.
    onConnectionEvent(id, EPOLLIN);
    if (!stillOffered())
        return;
    Connection* connection = findConnection(id);
    if (offer.standing == MCPConnectionCap::Standing::awaitingHead &&
        connection->framer.hasReceivedBytes()) {
        // One attempt only: a client that stalls its head is not waited for.
        const std::string refusal = serializeHTTPResponse(HTTPRequestFramer::incompleteRequest());
        [[maybe_unused]] const ssize_t sent =
            ::send(connection->fd, refusal.data(), refusal.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    close(*connection);
}

// With the default limits, a first byte 1 s after acceptance puts the deadline at 3 s, and a
// complete head moves it back to 10 s. A first byte at 9 s would allow 11 s, but the request
// deadline caps it at 10 s.
void MCPConnectionLoop::updateReadDeadline(Connection& connection) {
    Clock::time_point deadline = connection.acceptedAt + limits_.requestDeadline;
    if (!connection.framer.hasCompleteHead() && connection.framer.hasReceivedBytes()) {
        if (!connection.firstByteAt)
            connection.firstByteAt = Clock::now();
        deadline = std::min(deadline, *connection.firstByteAt + limits_.headDeadline);
    }
    if (connection.deadline != deadline)
        setDeadline(connection, deadline);
}

// The callback runs on this thread, so it must not wait for this loop, as closeListener does. The
// generation tells the receiver which listener failed.
void MCPConnectionLoop::failListener(int errorNumber) {
    const std::uint64_t generation = listenerGeneration_;
    logLine("MCP", "listener failed: " + systemMessage(errorNumber));
    dropListener();
    onListenerFailure_(generation, errorNumber);
}

MCPConnectionLoop::Connection* MCPConnectionLoop::findConnection(std::uint64_t id) {
    const auto found = connections_.find(id);
    return found == connections_.end() ? nullptr : found->second.get();
}

void MCPConnectionLoop::onConnectionEvent(std::uint64_t id, std::uint32_t events) {
    Connection* connection = findConnection(id);
    if (!connection)
        return;
    switch (connection->phase) {
    case Connection::Phase::reading:
        readFrom(*connection);
        return;
    case Connection::Phase::writing:
        writeTo(*connection);
        return;
    case Connection::Phase::lingering:
        discardInput(*connection);
        return;
    case Connection::Phase::handling:
        // Not watched while handled; an error reported all the same ends the exchange.
        if (events & (EPOLLERR | EPOLLHUP))
            close(*connection);
        return;
    }
}

// Reads until the socket is empty or the framer decides. The buffer is shared by all connections,
// so the view in read.bytes holds only until the next read.
void MCPConnectionLoop::readFrom(Connection& connection) {
    while (true) {
        const ssize_t count = ::read(connection.fd, readBuffer_.data(), readBuffer_.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        HTTPRequestFramer::Read read;
        read.failed = count < 0;
        read.endOfStream = count == 0;
        if (count > 0)
            read.bytes = std::string_view(readBuffer_.data(), static_cast<std::size_t>(count));
        HTTPRequestFramer::Step step =
            connection.framer.step(read, handler_->maxRequestBodyBytes());
        if (std::holds_alternative<HTTPRequestFramer::ReadAgain>(step)) {
            // From a complete head on, the connection may no longer be closed for room.
            if (connection.framer.hasCompleteHead())
                offerForRoom(connection, std::nullopt);
            updateReadDeadline(connection);
            continue;
        }
        // Each of these outcomes may destroy the connection, hence the return without touching it
        // again.
        if (std::holds_alternative<HTTPRequestFramer::CloseWithoutAnswer>(step))
            close(connection);
        else if (auto* response = std::get_if<MCPHTTPResponse>(&step))
            answer(connection, serializeHTTPResponse(*response));
        else
            route(connection, std::move(std::get<ParsedHTTPRequest>(step)));
        return;
    }
}

void MCPConnectionLoop::route(Connection& connection, ParsedHTTPRequest request) {
    connection.phase = Connection::Phase::handling;
    offerForRoom(connection, std::nullopt);
    connection.framer = HTTPRequestFramer();
    // No deadline runs while the handler works; answer starts the next one.
    setDeadline(connection, {});
    const std::uint64_t id = connection.id;
    // Unwatched, so further input from the client cannot keep waking the loop during handling.
    if (!watch(connection, 0))
        return;
    if (handler_->dispatchesQuickly(request)) {
        dispatchRequest(*handler_, answers_, id, request);
        return;
    }
    // The task owns the handler and the sink jointly and knows the connection only by identifier,
    // as the connection may be gone before it runs.
    workers_.submit([handler = handler_, answers = answers_, id, request = std::move(request)](
                        std::stop_token) { dispatchRequest(*handler, answers, id, request); });
}

void MCPConnectionLoop::dispatchRequest(MCPRequestHandling& handler,
                                        const std::shared_ptr<AnswerSink>& answers,
                                        std::uint64_t id, const ParsedHTTPRequest& request) {
    // Shared by all copies of respond, so the first answer wins: a handler that answers and then
    // throws does not get a second, 500 answer sent.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    const auto respond = [answers, id, answered](const MCPHTTPResponse& response) {
        if (!answered->exchange(true))
            answers->deliver(id, serializeHTTPResponse(response));
    };
    try {
        handler.dispatch(request, respond);
    } catch (const std::exception& error) {
        logLine("MCP", std::string("request handling failed: ") + error.what());
        respond(handlerFailure());
    }
}

void MCPConnectionLoop::answer(Connection& connection, std::string bytes) {
    connection.phase = Connection::Phase::writing;
    offerForRoom(connection, std::nullopt);
    connection.output = std::move(bytes);
    connection.written = 0;
    // One limit for the whole answer; partial progress does not extend it.
    setDeadline(connection, Clock::now() + limits_.responseDeadline);
    writeTo(connection);
}

// Resumes where the last send stopped: if 600 of 1000 bytes went out, the next call sends 400 from
// offset 600. A full socket buffer leaves the rest to the next EPOLLOUT event.
void MCPConnectionLoop::writeTo(Connection& connection) {
    while (connection.written < connection.output.size()) {
        const ssize_t count = ::send(connection.fd, connection.output.data() + connection.written,
                                     connection.output.size() - connection.written, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            (void)watch(connection, EPOLLOUT);
            return;
        }
        if (count < 0) {
            close(connection);
            return;
        }
        connection.written += static_cast<std::size_t>(count);
    }
    lingerOn(connection);
}

void MCPConnectionLoop::lingerOn(Connection& connection) {
    // Offered before the client can see the end of the answer, so that connections become idle
    // in the order their clients saw them answered.
    offerForRoom(connection, MCPConnectionCap::Standing::idleAfterAnswer);
    ::shutdown(connection.fd, SHUT_WR);
    connection.phase = Connection::Phase::lingering;
    // Frees the answer's memory for the time the connection lingers.
    connection.output = std::string();
    setDeadline(connection, Clock::now() + limits_.lingerTime);
    (void)watch(connection, EPOLLIN);
    // An idle connection can make room, so a loop that had stopped accepting takes new ones again.
    updateListenerInterest();
}

// Throws away what the client still sends; end of stream or a read error closes the connection,
// and an empty socket waits for the next event or the linger deadline.
void MCPConnectionLoop::discardInput(Connection& connection) {
    while (true) {
        const ssize_t count = ::read(connection.fd, readBuffer_.data(), readBuffer_.size());
        if (count > 0 || (count < 0 && errno == EINTR))
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        close(connection);
        return;
    }
}

// Keeps at most one entry per connection. The identifier in the key lets two connections share the
// same time point.
void MCPConnectionLoop::setDeadline(Connection& connection,
                                    std::optional<Clock::time_point> deadline) {
    if (connection.deadline)
        deadlines_.erase({*connection.deadline, connection.id});
    connection.deadline = deadline;
    if (deadline)
        deadlines_.insert({*deadline, connection.id});
}

bool MCPConnectionLoop::watch(Connection& connection, std::uint32_t events) {
    // An unregistered connection with no events wanted already is as asked, whatever watchedEvents
    // says.
    if (connection.registered ? events == connection.watchedEvents : events == 0)
        return true;
    epoll_event event{};
    event.events = events;
    event.data.u64 = connection.id;
    int result = 0;
    if (events == 0)
        result = ::epoll_ctl(epollFd_, EPOLL_CTL_DEL, connection.fd, nullptr);
    else if (connection.registered)
        result = ::epoll_ctl(epollFd_, EPOLL_CTL_MOD, connection.fd, &event);
    else
        result = ::epoll_ctl(epollFd_, EPOLL_CTL_ADD, connection.fd, &event);
    if (result < 0) {
        close(connection);
        return false;
    }
    connection.registered = events != 0;
    connection.watchedEvents = events;
    return true;
}

// Destroys the connection, so callers must not use their reference afterwards. The cap is told
// before the listener's interest is updated, so that the freed place counts.
void MCPConnectionLoop::close(Connection& connection) {
    setDeadline(connection, {});
    cap_.closed(connection.offer);
    ::close(connection.fd);
    connections_.erase(connection.id);
    updateListenerInterest();
}

} // namespace kelvane

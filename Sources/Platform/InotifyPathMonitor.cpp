#include "Platform/InotifyPathMonitor.h"

#include "Platform/InotifyWatchSet.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>

namespace kelvane {
namespace {

constexpr std::size_t eventBufferSize = 64 * 1024;
// A batch ends when the queue is empty or after this much, so that a steady stream of events
// still gets reported.
constexpr std::size_t maximumBatchBytes = 1024 * 1024;

struct Batch {
    bool changed = false;
    bool coverageLost = false;
};

} // namespace

/// One running watch of the tree: the watch set and the reader that drains it. Shared between
/// the monitor and its reader thread, so that a reader left running by a `stop()` from inside
/// the callback keeps what it uses.
class InotifyPathMonitor::Session {
public:
    Session(const std::string& rootPath, std::function<void()> onChange, const Options& options)
        : onChange_(std::move(onChange)), afterBatch_(options.afterBatch),
          watches_(rootPath, options.watchCap, options.excludedFolders, MountTable::current()),
          wakeup_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

    /// Null when the tree could not be watched whole.
    static std::shared_ptr<Session> start(const std::string& rootPath,
                                          std::function<void()> onChange, const Options& options,
                                          std::stop_token stop) {
        auto session = std::make_shared<Session>(rootPath, std::move(onChange), options);
        if (session->wakeup_ < 0 || !session->watches_.watchTree(std::move(stop)))
            return nullptr;
        return session;
    }

    ~Session() {
        if (wakeup_ >= 0)
            ::close(wakeup_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool hasLostCoverage() const { return coverageLost_.load(); }

    void run(std::stop_token token) {
        const std::stop_callback wake(token, [this] { ::eventfd_write(wakeup_, 1); });
        while (!token.stop_requested()) {
            const Wait wait = waitForEvents();
            if (wait == Wait::stopped)
                return;
            const Batch batch = wait == Wait::ready ? readBatch() : Batch{false, true};
            if (batch.coverageLost) {
                // Set before the callback, so that the callback already sees it.
                coverageLost_ = true;
                watches_.close();
            }
            if ((batch.changed || batch.coverageLost) && !token.stop_requested())
                onChange_();
            if (afterBatch_)
                afterBatch_();
            if (batch.coverageLost)
                return;
        }
    }

private:
    enum class Wait { ready, stopped, failed };

    Wait waitForEvents() {
        std::array<pollfd, 2> descriptors{pollfd{watches_.descriptor(), POLLIN, 0},
                                          pollfd{wakeup_, POLLIN, 0}};
        while (::poll(descriptors.data(), descriptors.size(), -1) < 0)
            if (errno != EINTR)
                return Wait::failed;
        return (descriptors[1].revents & POLLIN) != 0 ? Wait::stopped : Wait::ready;
    }

    Batch readBatch() {
        alignas(inotify_event) std::array<char, eventBufferSize> buffer;
        Batch batch;
        for (std::size_t total = 0; total < maximumBatchBytes && !batch.coverageLost;) {
            const ssize_t read = ::read(watches_.descriptor(), buffer.data(), buffer.size());
            if (read < 0 && errno == EINTR)
                continue;
            if (read <= 0) {
                batch.coverageLost = read == 0 || errno != EAGAIN;
                break;
            }
            total += static_cast<std::size_t>(read);
            for (ssize_t offset = 0; offset < read;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
                offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                handle(*event, batch);
            }
        }
        return batch;
    }

    void handle(const inotify_event& event, Batch& batch) {
        if (batch.coverageLost)
            return;
        const bool queueOrMountLost = (event.mask & (IN_Q_OVERFLOW | IN_UNMOUNT)) != 0;
        const bool rootGone = watches_.isRoot(event.wd) &&
                              (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) != 0;
        if (queueOrMountLost || rootGone || watches_.isAncestor(event.wd)) {
            batch.coverageLost = true;
            return;
        }
        if (event.mask & IN_IGNORED) {
            watches_.watchRemoved(event.wd);
            return;
        }
        // A watch forgotten with its folder (moved away or deleted) may still have events
        // queued; they were queued before the callback of the batch that forgot it.
        const std::string* folder = watches_.folderOf(event.wd);
        if (folder == nullptr)
            return;
        if (event.len == 0) {
            batch.changed = true;
            if (event.mask & IN_ATTRIB)
                batch.coverageLost = !watches_.retryDenied(*folder);
            return;
        }
        std::string path = *folder;
        path += path.back() == '/' ? "" : "/";
        path += event.name;
        if (watches_.isExcluded(path))
            return;
        batch.changed = true;
        if (event.mask & IN_ISDIR)
            batch.coverageLost = !followFolder(event.mask, path);
    }

    /// Keeps the watches in step with a folder created, moved, deleted or changed in its rights.
    bool followFolder(std::uint32_t mask, const std::string& path) {
        // A folder moved within the tree is forgotten at its old path and watched afresh at its
        // new one, so that the paths kept for the watches stay true.
        if (mask & (IN_MOVED_FROM | IN_DELETE))
            watches_.forgetFolder(path);
        if (mask & (IN_CREATE | IN_MOVED_TO))
            return watches_.watchFolder(path);
        if (mask & IN_ATTRIB)
            return watches_.retryDenied(path);
        return true;
    }

    std::function<void()> onChange_;
    std::function<void()> afterBatch_;
    InotifyWatchSet watches_;
    int wakeup_;
    std::atomic<bool> coverageLost_{false};
};

InotifyPathMonitor::InotifyPathMonitor(std::string rootPath, std::function<void()> onChange,
                                       Options options)
    : rootPath_(std::move(rootPath)), onChange_(std::move(onChange)), options_(std::move(options)) {
}

InotifyPathMonitor::~InotifyPathMonitor() {
    stop();
}

// No lock is held while a reader is joined: the reader may be inside the callback, calling
// start() or stop() itself.
bool InotifyPathMonitor::start() {
    std::unique_lock lock(mutex_);
    if (session_ && !session_->hasLostCoverage())
        return true;
    const std::uint64_t stopsBefore = stopCount_;
    auto lostSession = std::move(session_);
    std::jthread lostReader = std::move(reader_);
    startingWalk_ = std::stop_source();
    const std::stop_token walkStop = startingWalk_.get_token();
    lock.unlock();
    retire(std::move(lostReader));
    lostSession.reset();

    auto session = Session::start(rootPath_, onChange_, options_, walkStop);
    if (!session)
        return false;
    lock.lock();
    if (stopCount_ != stopsBefore)
        return false;
    if (session_)
        return true;
    session_ = session;
    reader_ = std::jthread([session](std::stop_token token) { session->run(token); });
    return true;
}

void InotifyPathMonitor::stop() {
    std::unique_lock lock(mutex_);
    ++stopCount_;
    startingWalk_.request_stop();
    const auto session = std::move(session_);
    std::jthread reader = std::move(reader_);
    lock.unlock();
    retire(std::move(reader));
}

bool InotifyPathMonitor::isWatching() const {
    const std::lock_guard lock(mutex_);
    return session_ && !session_->hasLostCoverage();
}

void InotifyPathMonitor::retire(std::jthread reader) {
    if (!reader.joinable())
        return;
    reader.request_stop();
    // Called from inside the callback: the reader finishes on its own once the callback
    // returns, holding its session until then.
    if (reader.get_id() == std::this_thread::get_id())
        reader.detach();
    else
        reader.join();
}

} // namespace kelvane

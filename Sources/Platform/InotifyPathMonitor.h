#pragma once

#include "Platform/PathMonitor.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kelvane {

struct InotifyPathMonitorOptions {
    /// Most folders of the tree watched at once. Reaching it while starting fails the start;
    /// reaching it later, as folders are created, is a loss of coverage.
    std::size_t watchCap = 65'536;
    /// Absolute folders (compared as bytes, on folder boundaries) that are neither watched nor
    /// entered, and whose own creation, removal or renaming is not reported either: the
    /// scanner's temporary folder, written while it walks, may lie below a scanned root.
    std::vector<std::string> excludedFolders;
    /// Called on the reader thread after each batch of events was read and handled, after the
    /// callback the batch caused. Lets tests know when the events they made have been seen.
    std::function<void()> afterBatch{};
};

/// Watches a tree with inotify: one watch per folder, added before the folder is listed,
/// without following symbolic links or entering kernel pseudo file systems, and added for new
/// and moved-in folders as their events come. Writes, attribute changes (touch, chmod),
/// creations, removals and renames count; reading and listing do not.
///
/// Loss of coverage: an overflowed event queue, the cap or the kernel's watch limit reached, a
/// new folder that could not be watched, the root deleted, moved or unmounted, or a watchable
/// ancestor of the root moved (the root's path then names something else). Not seen at all: a
/// file system mounted onto a folder of the tree later, and changes made through another mount
/// of the same files outside the tree.
///
/// Folders refused for lack of permission are left unwatched without failing; see
/// InotifyWatchSet.
class InotifyPathMonitor final : public PathMonitor {
public:
    using Options = InotifyPathMonitorOptions;

    /// `rootPath` is absolute. `onChange` is called on the monitor's own thread as PathMonitor
    /// describes; it may call `stop()`, `start()` or destroy the monitor.
    InotifyPathMonitor(std::string rootPath, std::function<void()> onChange, Options options = {});
    ~InotifyPathMonitor() override;

    /// Walks the tree on the calling thread. A `stop()` from another thread while it runs ends the
    /// walk and makes it return false.
    bool start() override;
    void stop() override;
    bool isWatching() const override;

private:
    class Session;

    static void retire(std::jthread reader);

    std::string rootPath_;
    std::function<void()> onChange_;
    Options options_;
    mutable std::mutex mutex_;
    std::shared_ptr<Session> session_;
    std::jthread reader_;
    std::uint64_t stopCount_ = 0;
    /// Ends the walk of the start running, if any.
    std::stop_source startingWalk_;
};

} // namespace kelvane

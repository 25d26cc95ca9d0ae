#pragma once

namespace kelvane {

/// Tells its owner that something under one root, watched recursively, may have changed since
/// the monitor started. Each implementation takes a callback with no arguments: "the root may
/// have changed". It is called on the monitor's own thread, at most once per batch of events
/// read together, and also when the monitor can no longer vouch for the whole tree; after such
/// a loss of coverage `isWatching()` is false, no further callback comes, and the owner treats
/// the root as changed until `start()` succeeds again and a new scan is stored.
class PathMonitor {
public:
    /// Implementations stop in their destructor.
    virtual ~PathMonitor();

    /// Watches the root and every folder below it before returning. True when the whole tree is
    /// watched; false when it could not be, and then nothing is left running. On a monitor that
    /// is watching already it does nothing and returns true; on one that lost coverage it starts
    /// afresh.
    virtual bool start() = 0;
    /// No callback runs after it returns, unless it is called from inside the callback itself,
    /// which then finishes without another one. Does nothing on a monitor that is not running.
    virtual void stop() = 0;
    /// True from a successful `start()` until `stop()` or a loss of coverage.
    virtual bool isWatching() const = 0;

protected:
    PathMonitor() = default;
    PathMonitor(const PathMonitor&) = delete;
    PathMonitor& operator=(const PathMonitor&) = delete;
};

} // namespace kelvane

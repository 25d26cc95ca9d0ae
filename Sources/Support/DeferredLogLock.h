#pragma once

#include "Support/Logging.h"

#include <mutex>
#include <string>
#include <vector>

namespace kelvane {

/// Holds `mutex` for one operation of an object and hands the lines the operation queued in
/// `pendingLines` to `sink` once the mutex is released, so that a sink may call the object.
class DeferredLogLock {
public:
    DeferredLogLock(std::mutex& mutex, std::vector<std::string>& pendingLines, const LogSink& sink)
        : lock_(mutex), pendingLines_(pendingLines), sink_(sink) {}
    ~DeferredLogLock() {
        std::vector<std::string> lines;
        lines.swap(pendingLines_);
        lock_.unlock();
        for (const std::string& line : lines)
            sink_(line);
    }
    DeferredLogLock(const DeferredLogLock&) = delete;
    DeferredLogLock& operator=(const DeferredLogLock&) = delete;

private:
    std::unique_lock<std::mutex> lock_;
    std::vector<std::string>& pendingLines_;
    const LogSink& sink_;
};

} // namespace kelvane

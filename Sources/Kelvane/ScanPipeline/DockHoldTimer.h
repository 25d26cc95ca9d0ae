#pragma once

#include <functional>

namespace kelvane {

/// One pending call after a delay, on the thread that started it. Starting again replaces the
/// pending call; destroying the timer cancels it.
class DockHoldTimer {
public:
    virtual ~DockHoldTimer() = default;

    virtual void start(double seconds, std::function<void()> callback) = 0;
    virtual void cancel() = 0;
};

} // namespace kelvane

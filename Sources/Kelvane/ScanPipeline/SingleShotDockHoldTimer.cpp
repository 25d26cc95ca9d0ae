/*
 * Holds one pending callback and runs it when a single-shot timer fires; a new start() replaces
 * both the callback and the delay.
 */
#include "Kelvane/ScanPipeline/SingleShotDockHoldTimer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace kelvane {

SingleShotDockHoldTimer::SingleShotDockHoldTimer() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { fire(); });
}

void SingleShotDockHoldTimer::start(double seconds, std::function<void()> callback) {
    callback_ = std::move(callback);
    // Negative seconds count as zero, and fractions round to whole milliseconds: 0.25 gives 250.
    timer_.start(std::chrono::milliseconds(std::llround(std::max(seconds, 0.0) * 1000)));
}

void SingleShotDockHoldTimer::cancel() {
    timer_.stop();
    callback_ = nullptr;
}

void SingleShotDockHoldTimer::fire() {
    // The callback may start or cancel this timer again.
    if (auto callback = std::exchange(callback_, nullptr))
        callback();
}

} // namespace kelvane

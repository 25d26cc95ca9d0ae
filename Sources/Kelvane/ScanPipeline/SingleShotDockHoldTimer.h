#pragma once

#include "Kelvane/ScanPipeline/DockHoldTimer.h"

#include <QTimer>
#include <functional>

namespace kelvane {

/// The hold timer of the application: a single-shot QTimer of the thread that owns it (the
/// main thread), so the callback runs there once the event loop gets to it.
class SingleShotDockHoldTimer final : public DockHoldTimer {
public:
    SingleShotDockHoldTimer();

    void start(double seconds, std::function<void()> callback) override;
    void cancel() override;

private:
    void fire();

    QTimer timer_;
    std::function<void()> callback_;
};

} // namespace kelvane

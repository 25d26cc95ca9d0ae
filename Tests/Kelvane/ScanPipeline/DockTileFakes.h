/*
 * Stands in for the dock tile, the hold timer and the clock of a scan progress presenter, so a
 * test can run it without waiting. The tile records the updates it gets, the timer keeps its
 * callback until the test fires it, and the fixture wires both to a presenter that reads the time
 * from a plain field. Moving the clock does not fire the timer: a test does both steps itself, in
 * the order it needs.
 */
#pragma once

#include "Kelvane/ScanPipeline/DockHoldTimer.h"
#include "Kelvane/ScanPipeline/DockScanProgressPresenter.h"
#include "Kelvane/ScanPipeline/DockTile.h"
#include "Support/Date.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kelvane::testing {

class RecordingDockTile final : public DockTile {
public:
    void apply(const DockTileUpdate& update) override { updates.push_back(update); }

    std::vector<DockTileUpdate> updates;
};

/// Fires only when the test says so.
class ManualDockHoldTimer final : public DockHoldTimer {
public:
    void start(double seconds, std::function<void()> callback) override {
        pendingSeconds = seconds;
        callback_ = std::move(callback);
    }
    void cancel() override {
        pendingSeconds.reset();
        callback_ = nullptr;
    }

    bool isPending() const { return callback_ != nullptr; }
    void fire() {
        // The callback is taken out before it runs, so the timer reads as idle inside it and a
        // start made from the callback is not wiped afterwards. Something must be pending, as
        // calling an empty std::function throws.
        auto callback = std::exchange(callback_, nullptr);
        pendingSeconds.reset();
        callback();
    }

    std::optional<double> pendingSeconds;

private:
    std::function<void()> callback_;
};

/// A presenter on a recording tile, a manual hold timer and a clock the test moves.
struct DockPresenterFixture {
    explicit DockPresenterFixture(EnvironmentLookup environment = [](std::string_view) {
        return std::optional<std::string>();
    }) {
        auto recordingTile = std::make_unique<RecordingDockTile>();
        auto manualTimer = std::make_unique<ManualDockHoldTimer>();
        // The raw pointers are taken before ownership moves into the presenter, and are good for
        // as long as it keeps the two objects.
        tile = recordingTile.get();
        timer = manualTimer.get();
        presenter = std::make_unique<DockScanProgressPresenter>(
            std::move(recordingTile), std::move(manualTimer), [this] { return now; },
            std::move(environment));
    }

    // The clock refers to this fixture.
    DockPresenterFixture(const DockPresenterFixture&) = delete;
    DockPresenterFixture& operator=(const DockPresenterFixture&) = delete;

    void advance(double seconds) { now = now.addingSeconds(seconds); }

    Date now{800'000'000.0};
    RecordingDockTile* tile = nullptr;
    ManualDockHoldTimer* timer = nullptr;
    std::unique_ptr<DockScanProgressPresenter> presenter;
};

} // namespace kelvane::testing

#pragma once

#include "Kelvane/ScanPipeline/DockHoldTimer.h"
#include "Kelvane/ScanPipeline/DockTile.h"
#include "Support/Date.h"
#include "Support/Environment.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// Decides what the dock tile shows of a scan, and when: idle (nothing) → scanning (progress and
/// count, redrawn at most every `minimumUpdateInterval` unless the percentage changes) → outcome
/// (full progress, held for `terminalHoldDuration`) → idle. A scan shown during the hold cancels
/// the pending return to idle; `reset` returns to idle at any time.
///
/// Every entry point does nothing while the environment holds `suppressionVariable`, so
/// automated runs never touch the tile. Main thread only.
class DockScanProgressPresenter {
public:
    enum class State { idle, scanning, outcome };
    enum class Outcome { completed, cancelled, failed };

    struct ScanningSnapshot {
        std::optional<double> fraction;
        std::optional<int> percent;
        std::int64_t scannedItemsCount = 0;

        friend bool operator==(const ScanningSnapshot&, const ScanningSnapshot&) = default;
    };

    /// The outcome on the tile. The launcher entry has no text, so the detail is only kept.
    struct ShownOutcome {
        Outcome outcome = Outcome::completed;
        std::optional<std::string> detail;

        friend bool operator==(const ShownOutcome&, const ShownOutcome&) = default;
    };

    static constexpr double minimumUpdateInterval = 0.2;
    static constexpr double terminalHoldDuration = 1.4;
    static constexpr std::string_view suppressionVariable = "XCTestConfigurationFilePath";
    static constexpr Date distantPast{-63'114'076'800.0};

    using Clock = std::function<Date()>;

    DockScanProgressPresenter(std::unique_ptr<DockTile> tile,
                              std::unique_ptr<DockHoldTimer> holdTimer, Clock clock = Date::now,
                              EnvironmentLookup environment = processEnvironmentVariable);

    /// `fraction` is none, or not finite, while the scan has no estimate; else it is clamped
    /// to 0…1. A negative count is shown as 0.
    void showScanning(std::optional<double> fraction, std::int64_t scannedItemsCount);
    void showTerminal(Outcome outcome, std::optional<std::string> detail);
    void reset();

    State state() const { return state_; }
    Date lastUpdateAt() const { return lastUpdateAt_; }
    const std::optional<ScanningSnapshot>& lastSnapshot() const { return lastSnapshot_; }
    const std::optional<ShownOutcome>& shownOutcome() const { return shownOutcome_; }
    bool isHoldPending() const { return isHoldPending_; }

private:
    bool isSuppressed() const;
    bool isThrottled(Date now, std::optional<int> percent) const;
    void cancelHold();

    std::unique_ptr<DockTile> tile_;
    Clock clock_;
    EnvironmentLookup environment_;
    State state_ = State::idle;
    Date lastUpdateAt_ = distantPast;
    std::optional<ScanningSnapshot> lastSnapshot_;
    std::optional<ShownOutcome> shownOutcome_;
    bool isHoldPending_ = false;
    // Last, so that it goes first: its pending callback refers to this presenter.
    std::unique_ptr<DockHoldTimer> holdTimer_;
};

} // namespace kelvane

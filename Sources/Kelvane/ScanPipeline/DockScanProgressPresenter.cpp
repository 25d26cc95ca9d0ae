/*
 * Turns scan progress and outcomes into the content of the dock tile. Each entry point gives up
 * first if the suppression variable is set, then cancels any pending hold, changes the state and
 * applies a complete new content. A throttled progress update is dropped before any of that, so
 * the last snapshot and time still describe what the tile shows. An outcome starts a timer whose
 * callback leads back to idle.
 */
#include "Kelvane/ScanPipeline/DockScanProgressPresenter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kelvane {

namespace {

std::optional<double> shownFraction(std::optional<double> fraction) {
    // NaN would pass through the clamp, and casting it to int in percentOf is undefined, so values
    // that are not finite are turned away here.
    if (!fraction || !std::isfinite(*fraction))
        return std::nullopt;
    return std::clamp(*fraction, 0.0, 1.0);
}

std::optional<int> percentOf(std::optional<double> fraction) {
    if (!fraction)
        return std::nullopt;
    // Rounds to the nearest whole percent, so 0.426 gives 43.
    return std::clamp(static_cast<int>(std::round(*fraction * 100)), 0, 100);
}

} // namespace

DockScanProgressPresenter::DockScanProgressPresenter(std::unique_ptr<DockTile> tile,
                                                     std::unique_ptr<DockHoldTimer> holdTimer,
                                                     Clock clock, EnvironmentLookup environment)
    : tile_(std::move(tile)), clock_(std::move(clock)), environment_(std::move(environment)),
      holdTimer_(std::move(holdTimer)) {}

void DockScanProgressPresenter::showScanning(std::optional<double> fraction,
                                             std::int64_t scannedItemsCount) {
    if (isSuppressed())
        return;
    const Date now = clock_();
    const std::optional<double> shown = shownFraction(fraction);
    const std::optional<int> percent = percentOf(shown);
    if (isThrottled(now, percent))
        return;
    cancelHold();
    const std::int64_t count = std::max<std::int64_t>(scannedItemsCount, 0);
    state_ = State::scanning;
    shownOutcome_.reset();
    tile_->apply({.progress = shown.value_or(0),
                  .progressVisible = shown.has_value(),
                  .count = count,
                  .countVisible = true});
    lastUpdateAt_ = now;
    lastSnapshot_ = ScanningSnapshot{shown, percent, count};
}

void DockScanProgressPresenter::showTerminal(Outcome outcome, std::optional<std::string> detail) {
    if (isSuppressed())
        return;
    cancelHold();
    state_ = State::outcome;
    shownOutcome_ = ShownOutcome{outcome, std::move(detail)};
    tile_->apply({.progress = 1, .progressVisible = true, .count = 0, .countVisible = false});
    isHoldPending_ = true;
    holdTimer_->start(terminalHoldDuration, [this] {
        // Cleared here as well as in cancelHold, because reset returns early if the suppression
        // variable has been set meanwhile, and the hold is over either way. Otherwise reset calls
        // the timer's cancel from inside its own callback, which a timer must allow.
        isHoldPending_ = false;
        reset();
    });
}

void DockScanProgressPresenter::reset() {
    if (isSuppressed())
        return;
    cancelHold();
    state_ = State::idle;
    lastSnapshot_.reset();
    lastUpdateAt_ = distantPast;
    shownOutcome_.reset();
    tile_->apply({});
}

bool DockScanProgressPresenter::isSuppressed() const {
    // Presence alone counts, whatever the value, and it is looked up afresh on each call.
    return environment_(suppressionVariable).has_value();
}

// Only a running scan is throttled: the first update of a scan started while an outcome is held
// must replace the outcome, however soon it follows the previous scan's last update.
bool DockScanProgressPresenter::isThrottled(Date now, std::optional<int> percent) const {
    // At 42%, another 42% after 0.1 s is dropped even if the item count has grown, while 43%
    // passes at once. Two updates without an estimate count as the same percentage.
    return state_ == State::scanning && lastSnapshot_ && lastSnapshot_->percent == percent &&
           now.secondsSince(lastUpdateAt_) < minimumUpdateInterval;
}

void DockScanProgressPresenter::cancelHold() {
    holdTimer_->cancel();
    isHoldPending_ = false;
}

} // namespace kelvane

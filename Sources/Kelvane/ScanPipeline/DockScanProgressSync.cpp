/*
 * Turns the current scan state into a single call on the dock presenter and answers whether
 * tracking goes on. The visitor picks the call by the type of the state, and the helpers above it
 * work out the fraction or detail text that goes with it. Nothing is remembered here between
 * calls, so the caller has to keep the returned flag and pass it back as `isTrackingActive` the
 * next time.
 */
#include "Kelvane/ScanPipeline/DockScanProgressSync.h"

#include "Analytics/TextTrimming.h"
#include "Kelvane/Core/Localization.h"
#include "Support/ByteCountFormatter.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace kelvane {

namespace {

constexpr std::size_t failureDetailLength = 64;

std::optional<double> fractionOf(std::int64_t scanned, std::optional<std::int64_t> estimated) {
    // An estimate below 1 counts as no estimate, which also keeps zero out of the division.
    if (!estimated || *estimated < 1)
        return std::nullopt;
    // The count may run past its estimate: 30 of 120 gives 0.25, while 150 of 100 gives 1.5 and is
    // clamped to 1.0.
    return std::clamp(static_cast<double>(scanned) / static_cast<double>(*estimated), 0.0, 1.0);
}

std::optional<double> scanningFraction(const ScanProgress& progress,
                                       const std::optional<LiveScanRuntime>& runtime) {
    if (runtime) {
        // Count and estimate are taken from the same source, never one from each.
        if (const auto fraction =
                fractionOf(runtime->scannedItemsCount, runtime->estimatedItemsCount))
            return fraction;
    }
    return fractionOf(progress.scannedItemsCount, progress.estimatedItemsCount);
}

std::optional<std::string> cancelledDetail(const ScanProgress& progress,
                                           const InterfaceLocale& locale) {
    if (progress.scannedItemsCount < 1)
        return std::nullopt;
    return groupedIntegerText(progress.scannedItemsCount, locale) + " items";
}

std::optional<std::string> failedDetail(const std::string& message) {
    const std::string_view trimmed = unicode::trimmedWhitespaceAndNewlines(message);
    // A message of nothing but whitespace gives no detail at all, not an empty one.
    if (trimmed.empty())
        return std::nullopt;
    return truncatedString(trimmed, failureDetailLength);
}

} // namespace

bool syncDockScanProgress(DockScanProgressPresenter& presenter, const ScanState& scanState,
                          const std::optional<LiveScanRuntime>& liveScanRuntime,
                          bool isTrackingActive, const InterfaceLocale& locale) {
    if (!isTrackingActive)
        return false;
    using Outcome = DockScanProgressPresenter::Outcome;
    return std::visit(
        [&](const auto& state) {
            using Case = std::decay_t<decltype(state)>;
            if constexpr (std::is_same_v<Case, ScanState::Scanning>) {
                // The fraction may come from the live runtime, but the count shown is the
                // progress's own.
                presenter.showScanning(scanningFraction(state.progress, liveScanRuntime),
                                       state.progress.scannedItemsCount);
                return true;
            } else if constexpr (std::is_same_v<Case, ScanState::Cancelled>) {
                presenter.showTerminal(Outcome::cancelled, cancelledDetail(state.progress, locale));
            } else if constexpr (std::is_same_v<Case, ScanState::Completed>) {
                presenter.showTerminal(
                    Outcome::completed,
                    fileByteCountFormatter(state.session.stats.discoveredBytes, locale));
            } else if constexpr (std::is_same_v<Case, ScanState::Failed>) {
                presenter.showTerminal(Outcome::failed, failedDetail(state.message));
            } else {
                // Every state type not named above lands here, so a new one resets the tile until
                // it gets its own branch.
                presenter.reset();
            }
            return false;
        },
        scanState.value);
}

} // namespace kelvane

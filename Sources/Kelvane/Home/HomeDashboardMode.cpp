/*
 * Chooses the Home surface, measures how far a running scan has come and decides when a first
 * result deserves its reveal. The mode and the progress follow from their arguments alone;
 * HomeFirstSessionReveal is the one part with memory, holding whether it was seeded and which
 * session it saw last. Until seedIfNeeded has taken effect, latestSessionIDChanged ignores what it
 * is given.
 */
#include "Kelvane/Home/HomeDashboardMode.h"

#include "Support/Paths.h"

#include <algorithm>

namespace kelvane {

HomeDashboardMode homeDashboardMode(const HomeDashboardModeInputs& inputs) {
    // Tested first, so that the welcome doesn't appear before it is known whether an earlier
    // session exists. A running scan or a present session ends the wait even without the restore.
    if (!inputs.hasRestoredLatestSessionFromStore && !inputs.hasLatestSession && !inputs.isScanning)
        return HomeDashboardMode::loading;
    if (inputs.isScanning && !inputs.hasLatestSession)
        return HomeDashboardMode::firstScanRunning;
    if (inputs.hasLatestSession)
        return inputs.isFirstSessionRevealPending ? HomeDashboardMode::firstResultReveal
                                                  : HomeDashboardMode::returning;
    if (!inputs.hasDismissedFirstRunWelcome)
        return HomeDashboardMode::firstRun;
    return HomeDashboardMode::returning;
}

namespace {

std::optional<double> fractionOf(std::int64_t scanned,
                                 const std::optional<std::int64_t>& estimate) {
    // Rejects 0 and negative estimates before the division. A scan that outruns its estimate stays
    // at the top: 150 of 100 gives 1.0.
    if (!estimate || *estimate < 1)
        return std::nullopt;
    return std::clamp(static_cast<double>(scanned) / static_cast<double>(*estimate), 0.0, 1.0);
}

} // namespace

std::optional<double> liveScanProgressFraction(const ScanState& scanState,
                                               const std::optional<LiveScanRuntime>& runtime) {
    const auto* scanning = std::get_if<ScanState::Scanning>(&scanState.value);
    if (scanning == nullptr)
        return std::nullopt;
    // A runtime without a usable estimate falls through to the state's own pair; count and
    // estimate are never mixed. Runtime 30 with no estimate and state 50 of 200 give 0.25.
    if (runtime) {
        if (auto fraction = fractionOf(runtime->scannedItemsCount, runtime->estimatedItemsCount))
            return fraction;
    }
    return fractionOf(scanning->progress.scannedItemsCount, scanning->progress.estimatedItemsCount);
}

bool isHomeFolderSession(const ScanSession& session, std::string_view realHomePath) {
    return standardizedFilePath(session.rootPath) == standardizedFilePath(realHomePath);
}

HomeSessionRevealEffects
HomeFirstSessionReveal::seedIfNeeded(bool hasRestoredLatestSessionFromStore,
                                     const std::optional<UUID>& latestSessionID) {
    if (!hasRestoredLatestSessionFromStore || hasSeeded_)
        return {};
    previousID_ = latestSessionID;
    hasSeeded_ = true;
    // A session already there at seeding dismisses the welcome but isn't revealed, as it was not
    // completed under watch.
    return {.dismissFirstRunWelcome = latestSessionID.has_value()};
}

HomeSessionRevealEffects HomeFirstSessionReveal::latestSessionIDChanged(
    const std::optional<UUID>& newID, const ScanState& scanState, std::string_view realHomePath) {
    if (!hasSeeded_)
        return {};
    // Replacing one session by another is no first. Losing the session empties `previousID_`, so
    // the next one to appear can qualify again.
    if (!newID || previousID_) {
        previousID_ = newID;
        return {};
    }
    HomeSessionRevealEffects effects;
    const auto* completed = std::get_if<ScanState::Completed>(&scanState.value);
    // A session that appears by other means than the completed scan matches no state here and has
    // no effects.
    if (completed != nullptr && completed->session.id == *newID) {
        effects.completeRunFirstScan = isHomeFolderSession(completed->session, realHomePath);
        effects.dismissFirstRunWelcome = true;
        effects.startFirstSessionReveal = true;
    }
    // Recorded even without a reveal, so a later completion doesn't pass for the first.
    previousID_ = newID;
    return effects;
}

} // namespace kelvane

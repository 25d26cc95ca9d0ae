#pragma once

#include "DomainModels/ScanSession.h"
#include "Kelvane/ScanPipeline/LiveScanRuntime.h"
#include "Kelvane/ScanPipeline/ScanState.h"
#include "Support/UUID.h"

#include <optional>
#include <string_view>

namespace kelvane {

/// The surface the Home screen shows, in this order.
enum class HomeDashboardMode { loading, firstRun, firstScanRunning, firstResultReveal, returning };

struct HomeDashboardModeInputs {
    bool hasRestoredLatestSessionFromStore = false;
    bool hasLatestSession = false;
    bool isScanning = false;
    bool isFirstSessionRevealPending = false;
    bool hasDismissedFirstRunWelcome = false;
};

/// The first of six rules that holds decides. The latest session itself counts, not the displayed
/// one: a completed scan not yet published as the latest session changes nothing.
HomeDashboardMode homeDashboardMode(const HomeDashboardModeInputs& inputs);

/// The share of the running scan already done, 0 to 1: the live runtime's estimate when it has
/// one of at least 1, else the scanning state's own; none when not scanning or without an
/// estimate.
std::optional<double> liveScanProgressFraction(const ScanState& scanState,
                                               const std::optional<LiveScanRuntime>& runtime);

/// True when the session's root and the real home name the same folder once both are taken as
/// directories and standardised: a trailing "/" or a "." component makes no difference.
bool isHomeFolderSession(const ScanSession& session, std::string_view realHomePath);

/// The effects a Home session event asks of the screen.
struct HomeSessionRevealEffects {
    bool dismissFirstRunWelcome = false;
    bool startFirstSessionReveal = false;
    bool completeRunFirstScan = false;

    friend bool operator==(const HomeSessionRevealEffects&,
                           const HomeSessionRevealEffects&) = default;
};

/// Recognises the user's very first finished scan. The screen takes its first look once the
/// latest session has been restored (seeding); from then on, the first session that appears
/// because a scan completed while the screen watched is revealed. Initial values are never
/// events: the caller feeds only changes.
class HomeFirstSessionReveal {
public:
    /// The screen appeared or the restore flag changed. Seeds once, after the restore.
    HomeSessionRevealEffects seedIfNeeded(bool hasRestoredLatestSessionFromStore,
                                          const std::optional<UUID>& latestSessionID);

    /// The latest session's identifier changed to `newID`. `scanState` is the state at that
    /// moment; `realHomePath` decides whether a revealed first scan was of the home folder.
    HomeSessionRevealEffects latestSessionIDChanged(const std::optional<UUID>& newID,
                                                    const ScanState& scanState,
                                                    std::string_view realHomePath);

    bool hasSeededInitialSessionState() const { return hasSeeded_; }
    const std::optional<UUID>& previousLatestSessionID() const { return previousID_; }

private:
    bool hasSeeded_ = false;
    std::optional<UUID> previousID_;
};

} // namespace kelvane

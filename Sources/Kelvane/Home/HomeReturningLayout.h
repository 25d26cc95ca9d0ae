#pragma once

#include "Kelvane/Core/Records/HomeLauncherScanSource.h"
#include "Kelvane/Core/Records/SidebarDestination.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#ifndef Q_MOC_RUN
#include "Kelvane/ScanPipeline/ScanState.h"
#endif

namespace kelvane {

class LocalizationLookup;

/// The sections of the returning dashboard, top to bottom.
enum class HomeReturningSection {
    header,
    scanStatus,
    liveTelemetry,
    emptyHero,
    scanSources,
    systemDisk,
    latestResult,
    attention,
    nextStep,
    devCleanup,
    quickActions,
};

/// The case name of a section ("scanStatus"), as the view names its pieces.
std::string_view sectionName(HomeReturningSection section);

/// What the dashboard's composition depends on besides the scan state.
struct HomeReturningSituation {
    bool hasLiveScanRuntime = false;
    bool hasDisplayedSession = false;
    bool hasSystemDiskSpaceStatus = false;
    bool hasHomeAttention = false;
    bool hasDetectedProfiles = false;
};

/// The sections shown, in order: the status card only for a running, cancelled or failed scan,
/// the telemetry only while scanning with live figures, then either the empty hero with the
/// scan sources or the result, attention, next step and shortcuts of the displayed session.
std::vector<HomeReturningSection> returningSections(const ScanState& scanState,
                                                    const HomeReturningSituation& situation);

/// Where a button of the returning dashboard leads.
enum class HomeReturningAction {
    openPermissions,
    openDiskMap,
    startSelectedScan,
    showGuidedStart,
};

struct HomeReturningButton {
    HomeReturningAction action = HomeReturningAction::openDiskMap;
    std::string title;
    bool isEnabled = true;

    friend bool operator==(const HomeReturningButton&, const HomeReturningButton&) = default;
};

struct HomeNextStepButtons {
    HomeReturningButton primary;
    HomeReturningButton secondary;
};

/// Blocked paths put Permissions first; open skips offer "Review Access" after the disk map;
/// otherwise both lead into the disk map.
HomeNextStepButtons nextStepButtons(bool hasBlockedPathsAttention, bool hasOpenSkips,
                                    LocalizationLookup& lookup);

/// The empty hero's buttons in order: start the selected source ("Scanning…" and disabled
/// while a scan runs), "Show Guided Start", and "Permissions" only with coverage findings.
std::vector<HomeReturningButton> emptyHeroButtons(bool isScanning,
                                                  HomeLauncherScanSource selectedSource,
                                                  bool hasCoverageFindings,
                                                  LocalizationLookup& lookup);

/// One shortcut of the quick actions grid.
struct HomeQuickAction {
    SidebarDestination destination = SidebarDestination::appUninstaller;
    std::string title;
    std::string subtitle;
    std::string systemImage;
    bool isEnabled = true;

    friend bool operator==(const HomeQuickAction&, const HomeQuickAction&) = default;
};

/// App Uninstaller; Developer Cleanup unless profiles were detected (their card leads there);
/// Reports, enabled once a session exists; Permissions only with coverage findings.
std::vector<HomeQuickAction> quickActions(bool hasDetectedProfiles, bool hasLatestSession,
                                          bool hasCoverageFindings, LocalizationLookup& lookup);

/// The Start Fresh Scan menu's sources: home, developer, custom, system.
constexpr std::array<HomeLauncherScanSource, 4> freshScanMenuSources{
    HomeLauncherScanSource::home, HomeLauncherScanSource::developer, HomeLauncherScanSource::custom,
    HomeLauncherScanSource::system};

/// `finishedAt` minus `startedAt` in seconds; a negative or non-finite span is 0.
double sessionDurationSeconds(double startedAtSeconds, double finishedAtSeconds);

} // namespace kelvane

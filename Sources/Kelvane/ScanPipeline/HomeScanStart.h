#pragma once

#include "Kelvane/Core/Records/HomeLauncherScanSource.h"

#include <functional>
#include <optional>
#include <string>

#ifndef Q_MOC_RUN
#include "Kelvane/ScanPipeline/HomeLauncherActionFeedback.h"
#endif

namespace kelvane {

class LocalizationLookup;

/// The view-model calls a scan start makes, so that the start decisions and their banners stay
/// apart from the view model.
struct HomeScanStartCalls {
    /// The started root, or none when the scan was refused.
    std::function<std::optional<std::string>()> startHomeScan;
    std::function<std::optional<std::string>()> startDeveloperFolderScan;
    /// Starts the scan of the whole volume at "/".
    std::function<void()> startSystemScan;
    /// Whether a scan of the stored custom folder started.
    std::function<bool()> startCustomFolderScan;
    /// Whether a folder was chosen and stored.
    std::function<bool()> chooseCustomScanFolder;
    std::function<std::optional<std::string>()> storedCustomScanPath;
};

/// Starts the scan of `source` and returns its banner: started, refused, or why a custom scan
/// could not start. A custom folder that is missing or gone opens the folder picker first. None
/// only when a chosen folder started but no path was stored.
std::optional<HomeLauncherActionFeedback> startScanOfSource(HomeLauncherScanSource source,
                                                            const HomeScanStartCalls& calls,
                                                            LocalizationLookup& lookup);

/// False for a banner that calls the custom folder unavailable once `storedCustomScanPath` is
/// another path or a folder again; true for every other banner.
bool feedbackStillHolds(const HomeLauncherActionFeedback& feedback,
                        const std::optional<std::string>& storedCustomScanPath);

} // namespace kelvane

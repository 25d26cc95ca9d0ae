#pragma once

#include "Kelvane/Core/Records/HomeLauncherScanSource.h"
#include "Kelvane/ScanPipeline/CustomScanPathState.h"

#include <QColor>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#ifndef Q_MOC_RUN
#include "DomainModels/ScanSession.h"
#endif

namespace kelvane {

class LocalizationLookup;

/// The four sources in their order: home, developer, system, custom.
const std::array<HomeLauncherScanSource, 4>& allHomeLauncherScanSources();

/// The stored selection: a raw value names its source; a missing value or any other text
/// (another capitalisation, empty) reads as home.
HomeLauncherScanSource selectedScanSource(std::optional<std::string_view> storedRawValue);
/// The source the first-run flow works with: developer and custom stay, everything else is home.
HomeLauncherScanSource firstRunScanSource(std::optional<std::string_view> storedRawValue);

/// "Home Folder", "Developer Folder", "System Volume", "Custom Folder", in the interface
/// language.
std::string scanSourceTitle(HomeLauncherScanSource source, LocalizationLookup& lookup);
/// The Home screen's line under the title, in the interface language.
std::string scanSourceSubtitle(HomeLauncherScanSource source, LocalizationLookup& lookup);
/// The real home, its Library/Developer (no trailing slash), "/", or "Select in file manager".
std::string scanSourcePathHint(HomeLauncherScanSource source, std::string_view realHomePath,
                               LocalizationLookup& lookup);
/// The source's accent colour (sRGB, opaque).
QColor scanSourceTint(HomeLauncherScanSource source);
/// The symbol every card and row shows for the source ("house.fill", …).
std::string_view scanSourceSystemImage(HomeLauncherScanSource source);

/// True when developer profiles were detected, else when the displayed session's root contains
/// "/Library/Developer".
bool hasDeveloperSignal(bool hasDetectedProfiles,
                        const std::optional<ScanSession>& displayedScanSession);
/// "Path Ready", "Path Missing" or "Path Required" while custom is the stored selection; none
/// otherwise.
std::optional<std::string> customPathBadge(std::optional<std::string_view> storedRawValue,
                                           const CustomScanPathState& state,
                                           LocalizationLookup& lookup);

} // namespace kelvane

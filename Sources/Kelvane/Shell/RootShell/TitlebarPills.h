#pragma once

#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Platform/SystemDiskSpaceStatus.h"

#include <QColor>
#include <QFont>
#include <cstdint>
#include <string>

/// The texts, colours and geometry of the titlebar status pills: the capsule container, the
/// system-disk pill and the dev-cleanup pill.
namespace kelvane {

class LocalizationLookup;

namespace titlebarPill {
inline constexpr double height = 28;
inline constexpr double horizontalPadding = 10;
inline constexpr double rowSpacing = 8;
inline constexpr double usageBarWidth = 34;
inline constexpr double usageBarHeight = 6;
inline constexpr int textPixelSize = 12;
} // namespace titlebarPill

/// The width of the usage bar's fill: the used share (1 − `freeRatio`) of the bar, none when
/// nothing is used (or the ratio is not a number), the whole bar at most.
double usageBarFillWidth(double freeRatio);

/// Whether the wide row shows: it does when its natural width fits the width offered; otherwise
/// the compact row shows, also when that does not fit either.
bool showsWideRow(double wideRowImplicitWidth, double availableWidth);

/// Teal for the normal tone, orange for warning, red for critical.
QColor systemDiskToneColor(SystemDiskSpaceStatus::Tone tone, ColorScheme scheme);
QColor titlebarPillFillColor(ColorScheme scheme);
QColor titlebarPillBorderColor(ColorScheme scheme);
QColor usageBarTrackColor(ColorScheme scheme);
/// The pills' texts: 12 pixels, semibold, rounded.
QFont titlebarPillTextFont();

/// The pills' texts in the interface language; byte counts and numbers are written in the
/// interface locale.
std::string systemDiskFreeText(LocalizationLookup& lookup, std::int64_t freeBytes);
std::string systemDiskHelpText(LocalizationLookup& lookup, std::int64_t freeBytes,
                               std::int64_t totalBytes);
std::string systemDiskAccessibilityLabel(LocalizationLookup& lookup);
std::string devCleanupReclaimableTitle(LocalizationLookup& lookup, std::int64_t reclaimableBytes);
/// The compact row's text: the byte count alone, without a lookup.
std::string devCleanupReclaimableCompactText(LocalizationLookup& lookup,
                                             std::int64_t reclaimableBytes);
std::string devCleanupReclaimableHelpText(LocalizationLookup& lookup, std::int64_t reclaimableBytes,
                                          std::int64_t safeProfileCount);
std::string devCleanupReclaimableAccessibilityLabel(LocalizationLookup& lookup);

} // namespace kelvane

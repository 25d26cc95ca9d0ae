#pragma once

#include <string>
#include <string_view>

namespace kelvane {

class Settings;

/// The three disk-map defaults the Disk Map and the Settings screen share, key for key, in the
/// settings store.
struct DiskMapSettings {
    static constexpr std::string_view shareKey = "kelvane.diskmap.minimumVisibleSharePercent.v1";
    static constexpr std::string_view cutStyleKey = "kelvane.diskmap.topLevelCutStyle.v1";
    static constexpr std::string_view gapScaleKey = "kelvane.diskmap.treemapGapScale.v1";
    static constexpr double defaultSharePercent = 0.2;
    static constexpr std::string_view defaultCutStyle = "thin";
    static constexpr double defaultGapScale = 10;

    /// Percent.
    double minimumVisibleSharePercent = defaultSharePercent;
    std::string topLevelCutStyleRawValue = std::string(defaultCutStyle);
    double treemapGapScale = defaultGapScale;

    friend bool operator==(const DiskMapSettings&, const DiskMapSettings&) = default;
};

/// The stored values as they are (out of range ones too); a value of another type, and NaN, reads
/// as its default.
DiskMapSettings readDiskMapSettings(const Settings& settings);

/// Writes the default gap scale when none is stored, each number clamped to its range where it
/// lies outside by more than a double's epsilon, and "thin" over an unknown cut style. Whether it
/// wrote anything.
bool normalizeDiskMapSettings(Settings& settings);

/// The stored gap scale clamped to 0.4…10; 1 when it is not finite.
double effectiveTreemapGapScale(double treemapGapScale);

/// "thin", "medium" and "deep", compared exactly.
bool isKnownCutStyle(std::string_view rawValue);

} // namespace kelvane

/*
 * Reads the disk map's three values from the settings store and repairs those that cannot be used
 * as they stand. Reading never writes: it puts a default in place of a missing or mistyped value
 * and leaves the ranges alone. Normalising builds on that read, so it compares each value with its
 * corrected form and writes back just what differs.
 */
#include "Kelvane/Core/DiskMapSettings.h"

#include "Support/Settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvane {
namespace {

// A number of any numeric type; anything else, and NaN, is the default.
double storedNumber(const Settings& settings, std::string_view key, double fallback) {
    const auto value = settings.value(std::string(key));
    if (!value)
        return fallback;
    if (const double* number = value->asDouble())
        return std::isnan(*number) ? fallback : *number;
    // A number stored as an integer, such as 5, is widened to 5.0 and not dropped for the default.
    if (const std::int64_t* number = value->asInteger())
        return static_cast<double>(*number);
    return fallback;
}

std::string storedText(const Settings& settings, std::string_view key, std::string_view fallback) {
    const auto value = settings.value(std::string(key));
    const std::string* text = value ? value->asString() : nullptr;
    return text ? *text : std::string(fallback);
}

bool differsBeyondEpsilon(double lhs, double rhs) {
    // Negated so that a NaN difference, for which every comparison is false, counts as differing.
    return !(std::abs(lhs - rhs) <= std::numeric_limits<double>::epsilon());
}

} // namespace

double effectiveTreemapGapScale(double treemapGapScale) {
    if (!std::isfinite(treemapGapScale))
        return 1;
    return std::min(std::max(treemapGapScale, 0.4), 10.0);
}

bool isKnownCutStyle(std::string_view rawValue) {
    return rawValue == "thin" || rawValue == "medium" || rawValue == "deep";
}

DiskMapSettings readDiskMapSettings(const Settings& settings) {
    using S = DiskMapSettings;
    return {storedNumber(settings, S::shareKey, S::defaultSharePercent),
            storedText(settings, S::cutStyleKey, S::defaultCutStyle),
            storedNumber(settings, S::gapScaleKey, S::defaultGapScale)};
}

bool normalizeDiskMapSettings(Settings& settings) {
    using S = DiskMapSettings;
    bool changed = false;
    // Asked of the store itself, since the read below gives the default for a missing key and
    // would hide its absence.
    if (!settings.value(std::string(S::gapScaleKey))) {
        settings.setDouble(std::string(S::gapScaleKey), S::defaultGapScale);
        changed = true;
    }
    const DiskMapSettings stored = readDiskMapSettings(settings);
    // A stored 80 becomes 50 and is written; a missing share reads as 0.2, already in range, so
    // nothing is stored for it.
    const double share = std::clamp(stored.minimumVisibleSharePercent, 0.2, 50.0);
    if (differsBeyondEpsilon(share, stored.minimumVisibleSharePercent)) {
        settings.setDouble(std::string(S::shareKey), share);
        changed = true;
    }
    const double gapScale = effectiveTreemapGapScale(stored.treemapGapScale);
    if (differsBeyondEpsilon(gapScale, stored.treemapGapScale)) {
        settings.setDouble(std::string(S::gapScaleKey), gapScale);
        changed = true;
    }
    if (!isKnownCutStyle(stored.topLevelCutStyleRawValue)) {
        settings.setString(std::string(S::cutStyleKey), std::string(S::defaultCutStyle));
        changed = true;
    }
    return changed;
}

} // namespace kelvane

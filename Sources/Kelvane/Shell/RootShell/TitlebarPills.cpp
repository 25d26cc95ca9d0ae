/*
 * Builds the texts, colours and bar geometry of the titlebar pills as free functions that keep no
 * state between calls. A text starts from a key with its English wording, goes through the lookup,
 * and then has its placeholders filled with byte counts written in the lookup's interface locale.
 * Colours are picked by scheme, mostly as white or black at a low opacity. The lookup is passed in
 * by the caller on each call and is not kept.
 */
#include "Kelvane/Shell/RootShell/TitlebarPills.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace kelvane {
namespace {

// A lookup key paired with the English wording handed to the lookup along with it. Both are views,
// so they must point at text that outlives them, as the literals below do.
struct PillText {
    std::string_view key;
    std::string_view english;
};

constexpr PillText systemDiskFree{"toolbar.system_disk_space.free", "%@ free"};
// The first placeholder takes the free size, the second the total; systemDiskHelpText passes them
// in that order.
constexpr PillText systemDiskHelp{"toolbar.system_disk_space.help", "System disk: %@ free of %@"};
constexpr PillText systemDiskLabel{"toolbar.system_disk_space.accessibility_label",
                                   "System disk space"};
constexpr PillText devCleanupTitle{"toolbar.dev_cleanup_reclaimable.title", "%@ safe to free"};
// Holds two kinds of placeholder: the plural part depends on the profile count, while %@ takes the
// byte count. A count of 1 reads "1 profile", a count of 3 reads "3 profiles".
constexpr PillText devCleanupHelp{
    "toolbar.dev_cleanup_reclaimable.help",
    "Dev Cleanup: %@ safe to free across {count, plural, =1 {# profile} other {# profiles}}"};
constexpr PillText devCleanupLabel{"toolbar.dev_cleanup_reclaimable.accessibility_label",
                                   "Dev Cleanup reclaimable space"};

std::string localized(LocalizationLookup& lookup, const PillText& text) {
    return lookup.localizedString(text.key, text.english);
}

std::string byteCount(LocalizationLookup& lookup, std::int64_t bytes) {
    return fileByteCountFormatter(bytes, lookup.interfaceLocale());
}

const QColor white(255, 255, 255);
const QColor black(0, 0, 0);

} // namespace

double usageBarFillWidth(double freeRatio) {
    const double used = 1 - freeRatio;
    // The explicit NaN test is needed because NaN fails every comparison and std::min would pass
    // it on as the width. A free ratio above 1 makes the used share negative and also ends here.
    if (std::isnan(used) || used <= 0)
        return 0;
    // A free ratio of 0.25 gives 0.75 × 34 = 25.5. A negative ratio such as -0.5 gives a used
    // share of 1.5, which is cut to 1 and fills the whole 34.
    return std::min(used, 1.0) * titlebarPill::usageBarWidth;
}

bool showsWideRow(double wideRowImplicitWidth, double availableWidth) {
    // An exact fit counts as fitting, so the wide row also shows while both widths are still 0.
    return wideRowImplicitWidth <= availableWidth;
}

QColor systemDiskToneColor(SystemDiskSpaceStatus::Tone tone, ColorScheme scheme) {
    switch (tone) {
    case SystemDiskSpaceStatus::Tone::warning:
        return systemColor(SystemColor::orange, scheme);
    case SystemDiskSpaceStatus::Tone::critical:
        return systemColor(SystemColor::red, scheme);
    case SystemDiskSpaceStatus::Tone::normal:
        // Normal shares the teal return below with any value outside the enum.
        break;
    }
    return systemColor(SystemColor::teal, scheme);
}

QColor titlebarPillFillColor(ColorScheme scheme) {
    return withOpacity(white, scheme == ColorScheme::dark ? 0.12 : 0.92);
}

QColor titlebarPillBorderColor(ColorScheme scheme) {
    return scheme == ColorScheme::dark ? withOpacity(white, 0.14) : withOpacity(black, 0.05);
}

QColor usageBarTrackColor(ColorScheme scheme) {
    // Black in the light scheme, since a white track would hardly stand out from the nearly opaque
    // white pill.
    return scheme == ColorScheme::dark ? withOpacity(white, 0.16) : withOpacity(black, 0.10);
}

std::string systemDiskFreeText(LocalizationLookup& lookup, std::int64_t freeBytes) {
    return formatString(localized(lookup, systemDiskFree), lookup.interfaceLocale(),
                        byteCount(lookup, freeBytes));
}

std::string systemDiskHelpText(LocalizationLookup& lookup, std::int64_t freeBytes,
                               std::int64_t totalBytes) {
    // Both sizes are formatted in one call rather than by two calls to byteCount. The results are
    // read by index, so the array's order decides which size lands in which placeholder.
    const std::vector<std::string> sizes = fileByteCountsForOneLine(
        std::array<std::int64_t, 2>{freeBytes, totalBytes}, lookup.interfaceLocale());
    return formatString(localized(lookup, systemDiskHelp), lookup.interfaceLocale(), sizes[0],
                        sizes[1]);
}

std::string systemDiskAccessibilityLabel(LocalizationLookup& lookup) {
    return localized(lookup, systemDiskLabel);
}

std::string devCleanupReclaimableTitle(LocalizationLookup& lookup, std::int64_t reclaimableBytes) {
    return formatString(localized(lookup, devCleanupTitle), lookup.interfaceLocale(),
                        byteCount(lookup, reclaimableBytes));
}

std::string devCleanupReclaimableCompactText(LocalizationLookup& lookup,
                                             std::int64_t reclaimableBytes) {
    // The lookup serves only to supply the locale here; no key is looked up.
    return byteCount(lookup, reclaimableBytes);
}

std::string devCleanupReclaimableHelpText(LocalizationLookup& lookup, std::int64_t reclaimableBytes,
                                          std::int64_t safeProfileCount) {
    // The plural is settled first, from the profile count; formatString then puts the byte count
    // into the resulting text.
    return formatString(
        pluralText(lookup, devCleanupHelp.key, devCleanupHelp.english, safeProfileCount),
        lookup.interfaceLocale(), byteCount(lookup, reclaimableBytes));
}

std::string devCleanupReclaimableAccessibilityLabel(LocalizationLookup& lookup) {
    return localized(lookup, devCleanupLabel);
}

QFont titlebarPillTextFont() {
    return makeRoundedSystemFont(titlebarPill::textPixelSize, QFont::DemiBold);
}

} // namespace kelvane

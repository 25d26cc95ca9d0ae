/*
 * Turns a scan source, or the raw text stored for one, into what the launcher shows: title,
 * subtitle, path hint, colour, symbol and the badge of the custom folder. Stored text passes
 * through `fromRawValue`, and whatever it does not recognise ends as home or, for the badge, as no
 * badge. Titles and subtitles come from one table of keys and English texts, which the lookup
 * resolves at each call. Nothing here changes after its first use, so the functions depend on
 * their arguments alone.
 */
#include "Kelvane/ScanPipeline/HomeLauncherScanSources.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/Paths.h"

namespace kelvane {

namespace {

// A lookup key with the English text handed to the lookup beside it; both point to string
// literals, so copies stay valid.
struct LocalizedDefault {
    const char* key;
    const char* english;
};

struct SourceTexts {
    LocalizedDefault title;
    LocalizedDefault subtitle;
};

// The tables are function statics, so the returned reference outlives the call and callers may
// read a member straight from it.
const SourceTexts& textsOf(HomeLauncherScanSource source) {
    static const SourceTexts home{
        {"home.scan_source.home.title", "Home Folder"},
        {"home.scan_source.home.subtitle", "Recommended default. Fast and safe first scan."}};
    static const SourceTexts developer{{"home.scan_source.developer.title", "Developer Folder"},
                                       {"home.scan_source.developer.subtitle",
                                        "Targets ~/Library/Developer for SDK and build caches."}};
    static const SourceTexts system{
        {"home.scan_source.system.title", "System Volume"},
        {"home.scan_source.system.subtitle", "Full root scan for advanced deep cleanup."}};
    static const SourceTexts custom{
        {"home.scan_source.custom.title", "Custom Folder"},
        {"home.scan_source.custom.subtitle", "Pick any folder path using the file manager panel."}};
    // There is no default label, so a compiler that checks enum switches can point here when a
    // source is added.
    switch (source) {
    case HomeLauncherScanSource::home:
        return home;
    case HomeLauncherScanSource::developer:
        return developer;
    case HomeLauncherScanSource::system:
        return system;
    case HomeLauncherScanSource::custom:
        return custom;
    }
    // Reached only by a value outside the four enumerators, for instance one made by a cast; it
    // then reads as home, as in the other switches of this file.
    return home;
}

std::string localized(const LocalizedDefault& text, LocalizationLookup& lookup) {
    return lookup.localizedString(text.key, text.english);
}

} // namespace

const std::array<HomeLauncherScanSource, 4>& allHomeLauncherScanSources() {
    // Static storage keeps the returned reference valid. The element count is deduced here but
    // fixed at four in the return type, so a fifth source has to change both.
    static constexpr std::array sources{
        HomeLauncherScanSource::home, HomeLauncherScanSource::developer,
        HomeLauncherScanSource::system, HomeLauncherScanSource::custom};
    return sources;
}

HomeLauncherScanSource selectedScanSource(std::optional<std::string_view> storedRawValue) {
    if (!storedRawValue)
        return HomeLauncherScanSource::home;
    return fromRawValue<HomeLauncherScanSource>(*storedRawValue)
        .value_or(HomeLauncherScanSource::home);
}

HomeLauncherScanSource firstRunScanSource(std::optional<std::string_view> storedRawValue) {
    // Reads the text by the same rule as the normal selection and then narrows the result: a
    // stored system selection becomes home, while developer and custom pass through.
    const HomeLauncherScanSource source = selectedScanSource(storedRawValue);
    if (source == HomeLauncherScanSource::developer || source == HomeLauncherScanSource::custom)
        return source;
    return HomeLauncherScanSource::home;
}

std::string scanSourceTitle(HomeLauncherScanSource source, LocalizationLookup& lookup) {
    return localized(textsOf(source).title, lookup);
}

std::string scanSourceSubtitle(HomeLauncherScanSource source, LocalizationLookup& lookup) {
    return localized(textsOf(source).subtitle, lookup);
}

std::string scanSourcePathHint(HomeLauncherScanSource source, std::string_view realHomePath,
                               LocalizationLookup& lookup) {
    switch (source) {
    case HomeLauncherScanSource::home:
        return std::string(realHomePath);
    case HomeLauncherScanSource::developer:
        // Built by joining text alone: a home of "/home/ana" gives "/home/ana/Library/Developer",
        // whether or not that folder exists.
        return joinedPath(realHomePath, "Library/Developer");
    case HomeLauncherScanSource::system:
        return "/";
    case HomeLauncherScanSource::custom:
        // The only hint that goes through the lookup, as the others are paths. It names no folder
        // even when a custom one is stored.
        return localized({"home.scan_source.custom.path_hint", "Select in file manager"}, lookup);
    }
    return std::string(realHomePath);
}

QColor scanSourceTint(HomeLauncherScanSource source) {
    switch (source) {
    case HomeLauncherScanSource::home:
        return QColor::fromRgbF(0.25F, 0.66F, 0.43F);
    case HomeLauncherScanSource::developer:
        return QColor::fromRgbF(0.21F, 0.52F, 0.92F);
    case HomeLauncherScanSource::system:
        return QColor::fromRgbF(0.91F, 0.57F, 0.24F);
    case HomeLauncherScanSource::custom:
        return QColor::fromRgbF(0.14F, 0.67F, 0.73F);
    }
    return QColor::fromRgbF(0.25F, 0.66F, 0.43F);
}

std::string_view scanSourceSystemImage(HomeLauncherScanSource source) {
    switch (source) {
    case HomeLauncherScanSource::home:
        return "house.fill";
    case HomeLauncherScanSource::developer:
        return "hammer.fill";
    case HomeLauncherScanSource::system:
        return "internaldrive.fill";
    case HomeLauncherScanSource::custom:
        return "folder.fill.badge.plus";
    }
    return "house.fill";
}

bool hasDeveloperSignal(bool hasDetectedProfiles,
                        const std::optional<ScanSession>& displayedScanSession) {
    if (hasDetectedProfiles)
        return true;
    // The optional is tested first, so without a session the root is never read. The text may
    // stand anywhere in the root: a scan of "/home/ana/Library/Developer/Caches" counts, one of
    // "/home/ana" does not, although it covers that folder.
    return displayedScanSession &&
           displayedScanSession->rootPath.find("/Library/Developer") != std::string::npos;
}

std::optional<std::string> customPathBadge(std::optional<std::string_view> storedRawValue,
                                           const CustomScanPathState& state,
                                           LocalizationLookup& lookup) {
    // Unrecognised text gives an empty optional, which compares unequal to custom, so it shows no
    // badge. The state is looked at only after this test: an unavailable folder goes unmentioned
    // while another source is selected.
    if (!storedRawValue ||
        fromRawValue<HomeLauncherScanSource>(*storedRawValue) != HomeLauncherScanSource::custom)
        return std::nullopt;
    switch (state.kind) {
    case CustomScanPathState::Kind::ready:
        return lookup.localizedString("home.custom_path.badge.ready", "Path Ready");
    case CustomScanPathState::Kind::unavailable:
        return lookup.localizedString("home.custom_path.badge.missing", "Path Missing");
    case CustomScanPathState::Kind::notSelected:
        return lookup.localizedString("home.custom_path.badge.required", "Path Required");
    }
    return std::nullopt;
}

} // namespace kelvane

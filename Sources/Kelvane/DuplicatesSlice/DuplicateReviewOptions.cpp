/*
 * Turns the user's scan choices into localised texts and into the policy that the duplicate engine
 * runs with. Scope and preset values are mapped through switches to text keys, default wording and
 * extension lists, and scanPolicy combines these lists with the exclusions that the scope and the
 * options call for. A last function picks the display name of a mounted volume. Nothing is kept
 * between calls; texts are looked up anew each time, so they follow the lookup passed in.
 */
#include "Kelvane/DuplicatesSlice/DuplicateReviewOptions.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/Paths.h"

#include <vector>

namespace kelvane {

namespace {

// The views refer to string literals, so a returned ScopeTexts stays valid without owning its
// text. A text built at run time must not be put here.
struct ScopeTexts {
    std::string_view titleKey;
    std::string_view titleDefault;
    std::string_view summaryKey;
    std::string_view summaryDefault;
};

ScopeTexts scopeTexts(DuplicateReviewScope scope) {
    using S = DuplicateReviewScope;
    switch (scope) {
    case S::homeFolder:
        return {"duplicate_review.scope.home.title", "Home Folder",
                "duplicate_review.scope.home.summary",
                "Review common files under Home while skipping app data and Trash."};
    case S::downloads:
        return {"duplicate_review.scope.downloads.title", "Downloads",
                "duplicate_review.scope.downloads.summary",
                "Review downloaded installers, archives and media."};
    case S::documents:
        return {"duplicate_review.scope.documents.title", "Documents",
                "duplicate_review.scope.documents.summary",
                "Find exact copies in document projects."};
    case S::pictures:
        return {"duplicate_review.scope.pictures.title", "Pictures",
                "duplicate_review.scope.pictures.summary",
                "Find exact image files without perceptual matching."};
    case S::movies:
        return {"duplicate_review.scope.movies.title", "Videos",
                "duplicate_review.scope.movies.summary", "Review exact video file copies."};
    case S::externalVolume:
        return {"duplicate_review.scope.external_volume.title", "External Volumes",
                "duplicate_review.scope.external_volume.summary",
                "Choose one mounted external volume to scan."};
    // Shares the return after the switch, which also gives the function a result for a value
    // outside the enum.
    case S::customFolder:
        break;
    }
    return {"duplicate_review.scope.custom_folder.title", "Custom Folder",
            "duplicate_review.scope.custom_folder.summary",
            "Pick a folder and keep access local to this computer."};
}

std::vector<std::string_view> extensionList(DuplicateReviewFileTypePreset preset) {
    using P = DuplicateReviewFileTypePreset;
    switch (preset) {
    case P::images:
        return {"jpg", "jpeg", "png", "gif", "heic", "heif", "tif", "tiff", "webp", "raw"};
    case P::videos:
        return {"mov", "mp4", "m4v", "avi", "mkv", "hevc"};
    case P::documents:
        return {"pdf", "doc", "docx", "xls", "xlsx", "ppt", "pptx", "txt", "rtf", "md"};
    case P::archives:
        return {"zip", "7z", "rar", "tar", "gz", "tgz", "xz", "dmg", "pkg"};
    // The empty list is never used as a filter: extensions() answers `all` before it asks for a
    // list.
    case P::all:
        break;
    }
    return {};
}

} // namespace

std::string title(DuplicateReviewScope scope, LocalizationLookup& lookup) {
    const ScopeTexts texts = scopeTexts(scope);
    return lookup.localizedString(texts.titleKey, texts.titleDefault);
}

std::string summary(DuplicateReviewScope scope, LocalizationLookup& lookup) {
    const ScopeTexts texts = scopeTexts(scope);
    return lookup.localizedString(texts.summaryKey, texts.summaryDefault);
}

std::string title(DuplicateReviewFileTypePreset preset, LocalizationLookup& lookup) {
    using P = DuplicateReviewFileTypePreset;
    switch (preset) {
    case P::all:
        return lookup.localizedString("duplicate_review.file_types.all", "All");
    case P::images:
        return lookup.localizedString("duplicate_review.file_types.images", "Images");
    case P::videos:
        return lookup.localizedString("duplicate_review.file_types.videos", "Videos");
    case P::documents:
        return lookup.localizedString("duplicate_review.file_types.documents", "Documents");
    case P::archives:
        break;
    }
    return lookup.localizedString("duplicate_review.file_types.archives", "Archives");
}

std::optional<std::set<std::string>> extensions(DuplicateReviewFileTypePreset preset) {
    if (preset == DuplicateReviewFileTypePreset::all)
        return std::nullopt;
    std::set<std::string> result;
    for (const auto extension : extensionList(preset))
        result.emplace(extension);
    return result;
}

// For `archives` this gives "7z, dmg, gz, pkg, rar, tar, tgz, xz, zip", whatever the order in
// extensionList, because the set has sorted the entries.
std::string extensionsSummary(DuplicateReviewFileTypePreset preset) {
    const auto included = extensions(preset);
    if (!included)
        return "all";
    // A std::set of ASCII texts is already in plain ascending order.
    std::string joined;
    for (const auto& extension : *included) {
        if (!joined.empty())
            joined += ", ";
        joined += extension;
    }
    return joined;
}

DuplicateScanPolicy DuplicateReviewOptions::scanPolicy(DuplicateReviewScope scope,
                                                       const HomeDirectory& home) const {
    // Decides two arguments of the policy, the container roots among the prefixes and the flag
    // itself, so the two cannot disagree.
    const bool excludeAppContainers =
        excludedLocations.contains(DuplicateReviewExcludedLocation::appContainers);
    std::vector<std::string> excludedPrefixes;
    if (excludeAppContainers)
        excludedPrefixes = DuplicateScanPolicy::appContainerRoots(home);
    // Added after any container roots, not in place of them. With a home of "/Users/me" the first
    // entry is "/Users/me/Library".
    if (scope == DuplicateReviewScope::homeFolder) {
        for (const std::string_view name : {"Library", ".Trash", ".cache"})
            excludedPrefixes.push_back(joinedPath(home.path(), name));
    }
    // When packages are scanned, the flag is false and the extension set stays empty.
    const bool excludePackages = packageHandling == DuplicateReviewPackageHandling::excludePackages;
    std::set<std::string> packageExtensions;
    if (excludePackages)
        packageExtensions = {"app", "photoslibrary", "musiclibrary"};
    // Cloud-only files are read for one option value alone; any other value falls to the
    // local-only handling.
    const auto engineCloudHandling =
        cloudHandling == DuplicateReviewCloudHandling::includeCloudOnlyWithWarning
            ? DuplicateCloudScanHandling::includeCloudOnlyWithExplicitUserConsent
            : DuplicateCloudScanHandling::localMaterializedOnly;
    // The adjacent flags are positional: packages, app containers, links. Swapping two of them
    // would still compile. The link flag is a constant because no option governs it.
    return DuplicateScanPolicy(excludedPrefixes, packageExtensions, extensions(fileTypePreset),
                               excludePackages, excludeAppContainers, true, engineCloudHandling);
}

DuplicateReviewExternalVolume
DuplicateReviewExternalVolume::make(std::string path,
                                    const std::optional<std::string>& volumeName) {
    // An empty reported name counts as no name, so the row does not end up blank.
    if (volumeName && !volumeName->empty())
        return {std::move(path), *volumeName};
    std::string_view trimmed = path;
    // Stopping at one character keeps a lone "/" from being trimmed away. "/Volumes/Backup/"
    // becomes "/Volumes/Backup", which yields "Backup".
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.remove_suffix(1);
    const auto slash = trimmed.rfind('/');
    // Must be a copy: `trimmed` looks into `path`, which is moved from in the return below.
    std::string lastComponent(slash == std::string_view::npos ? trimmed
                                                              : trimmed.substr(slash + 1));
    // Reached for "/": nothing follows its slash, so the name becomes "/" itself.
    if (lastComponent.empty())
        lastComponent = path;
    return {std::move(path), std::move(lastComponent)};
}

} // namespace kelvane

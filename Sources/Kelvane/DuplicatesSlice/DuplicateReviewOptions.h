#pragma once

#include "DuplicateEngine/DuplicateScanPolicy.h"
#include "Platform/HomeDirectory.h"
#include "Support/RawEnum.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

// What an exact-file duplicate scan looks at: the scope (where), the options (what), and the
// mounted volumes offered for the external-volume scope. Raw values are the case names; they
// are also the values the scan run writes into its log lines.

namespace kelvane {

class LocalizationLookup;

enum class DuplicateReviewScope : std::uint8_t {
    homeFolder,
    downloads,
    documents,
    pictures,
    movies,
    externalVolume,
    customFolder,
};

/// Which files the scan hashes at all.
enum class DuplicateReviewFileTypePreset : std::uint8_t {
    all,
    images,
    videos,
    documents,
    archives
};

/// Locations a scan leaves out; of these only `appContainers` changes the scan.
enum class DuplicateReviewExcludedLocation : std::uint8_t { appContainers, trash };

enum class DuplicateReviewPackageHandling : std::uint8_t { excludePackages, scanInsidePackages };

/// Whether files a cloud provider keeps only in the cloud are read.
enum class DuplicateReviewCloudHandling : std::uint8_t {
    localMaterializedOnly,
    includeCloudOnlyWithWarning,
};

template <>
struct RawEnumTraits<DuplicateReviewScope> {
    using E = DuplicateReviewScope;
    static constexpr std::array<std::pair<E, std::string_view>, 7> cases = {{
        {E::homeFolder, "homeFolder"},
        {E::downloads, "downloads"},
        {E::documents, "documents"},
        {E::pictures, "pictures"},
        {E::movies, "movies"},
        {E::externalVolume, "externalVolume"},
        {E::customFolder, "customFolder"},
    }};
};

template <>
struct RawEnumTraits<DuplicateReviewFileTypePreset> {
    using E = DuplicateReviewFileTypePreset;
    static constexpr std::array<std::pair<E, std::string_view>, 5> cases = {{
        {E::all, "all"},
        {E::images, "images"},
        {E::videos, "videos"},
        {E::documents, "documents"},
        {E::archives, "archives"},
    }};
};

template <>
struct RawEnumTraits<DuplicateReviewExcludedLocation> {
    using E = DuplicateReviewExcludedLocation;
    static constexpr std::array<std::pair<E, std::string_view>, 2> cases = {{
        {E::appContainers, "appContainers"},
        {E::trash, "trash"},
    }};
};

template <>
struct RawEnumTraits<DuplicateReviewPackageHandling> {
    using E = DuplicateReviewPackageHandling;
    static constexpr std::array<std::pair<E, std::string_view>, 2> cases = {{
        {E::excludePackages, "excludePackages"},
        {E::scanInsidePackages, "scanInsidePackages"},
    }};
};

template <>
struct RawEnumTraits<DuplicateReviewCloudHandling> {
    using E = DuplicateReviewCloudHandling;
    static constexpr std::array<std::pair<E, std::string_view>, 2> cases = {{
        {E::localMaterializedOnly, "localMaterializedOnly"},
        {E::includeCloudOnlyWithWarning, "includeCloudOnlyWithWarning"},
    }};
};

/// "Home Folder", "External Volumes", …
std::string title(DuplicateReviewScope scope, LocalizationLookup& lookup);

/// The name of a scan root as a scan keeps it: the title of its scope, worded where it is shown
/// so that it follows a change of language, or a name of its own (a volume's, a folder's).
struct DuplicateReviewRootName {
    std::optional<DuplicateReviewScope> titledScope;
    std::string name;

    DuplicateReviewRootName() = default;
    DuplicateReviewRootName(std::string ownName) // NOLINT(google-explicit-constructor)
        : name(std::move(ownName)) {}
    DuplicateReviewRootName(const char* ownName) // NOLINT(google-explicit-constructor)
        : name(ownName) {}
    static DuplicateReviewRootName titleOf(DuplicateReviewScope scope) {
        DuplicateReviewRootName root;
        root.titledScope = scope;
        return root;
    }

    std::string in(LocalizationLookup& lookup) const {
        return titledScope ? title(*titledScope, lookup) : name;
    }

    friend bool operator==(const DuplicateReviewRootName&,
                           const DuplicateReviewRootName&) = default;
};
/// The scope's one-line summary.
std::string summary(DuplicateReviewScope scope, LocalizationLookup& lookup);
/// "All", "Images", …
std::string title(DuplicateReviewFileTypePreset preset, LocalizationLookup& lookup);

/// The lower-case extensions, without a dot, the preset hashes; none for `all`, which takes
/// every file (not an empty set, which would take none).
std::optional<std::set<std::string>> extensions(DuplicateReviewFileTypePreset preset);

/// "all" for `all` (not localised); else the extensions in plain ascending order joined with
/// ", " ("7z, dmg, gz, …").
std::string extensionsSummary(DuplicateReviewFileTypePreset preset);

/// The scan options; equal field by field, the excluded locations as sets.
struct DuplicateReviewOptions {
    std::int64_t minimumFileSizeBytes = 1'048'576;
    DuplicateReviewFileTypePreset fileTypePreset = DuplicateReviewFileTypePreset::all;
    std::set<DuplicateReviewExcludedLocation> excludedLocations = {
        DuplicateReviewExcludedLocation::appContainers};
    DuplicateReviewPackageHandling packageHandling =
        DuplicateReviewPackageHandling::excludePackages;
    DuplicateReviewCloudHandling cloudHandling =
        DuplicateReviewCloudHandling::localMaterializedOnly;

    /// The engine policy of a scan of `scope` with these options. Links are always skipped;
    /// a Home scan leaves out the home's "Library", ".Trash" and ".cache" whatever the options
    /// say; of the excluded locations only `appContainers` changes the policy. The caller adds
    /// the exclusions that depend on the scan root.
    DuplicateScanPolicy scanPolicy(DuplicateReviewScope scope, const HomeDirectory& home) const;

    friend bool operator==(const DuplicateReviewOptions&, const DuplicateReviewOptions&) = default;
};

/// One mounted volume offered for the external-volume scope; identified by `path`.
struct DuplicateReviewExternalVolume {
    /// The standardised path of the mount point.
    std::string path;
    std::string displayName;

    /// The volume's own name when it reports one, else the last component of the mount point,
    /// else the whole path.
    static DuplicateReviewExternalVolume make(std::string path,
                                              const std::optional<std::string>& volumeName);

    const std::string& id() const { return path; }

    friend bool operator==(const DuplicateReviewExternalVolume&,
                           const DuplicateReviewExternalVolume&) = default;
};

/// The counts above the review queue; all 0 while no result exists.
struct DuplicateReviewQueueSummary {
    /// Groups in the current result.
    std::int64_t all = 0;
    /// Groups by their stored queue state.
    std::int64_t unreviewed = 0;
    std::int64_t reviewed = 0;
    std::int64_t ignored = 0;
    std::int64_t blocked = 0;
    /// Groups whose Smart Review risk label is `highRisk` or `uncertainSavings`.
    std::int64_t highRisk = 0;
    std::int64_t uncertainSavings = 0;

    friend bool operator==(const DuplicateReviewQueueSummary&,
                           const DuplicateReviewQueueSummary&) = default;
};

} // namespace kelvane

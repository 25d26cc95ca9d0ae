#pragma once

#include "Support/Hashing.h"
#include "Support/RawEnum.h"
#include "Support/RecordFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// The stages of a file duplicate scan, in the order a scan passes them.
enum class DuplicateScanStage {
    rootValidation,
    metadataScan,
    sizeBucketing,
    partialHashing,
    fullHashing,
    grouping,
    finished,
};

/// Why a path was left out or could not be read.
enum class DuplicatePathIssueReason {
    symlink,
    packageDirectory,
    appLibrary,
    appContainer,
    belowMinimumFileSize,
    excludedFileType,
    nonRegularFile,
    inaccessible,
    hashFailed,
    cloudOnlyPlaceholder,
    cloudProviderStateUnknown,
    providerManagedExcluded,
    /// A trash folder, never scanned so that a copy in it is never the one kept.
    trash,
    /// A cache folder (the home's ".cache").
    cacheFolder,
    /// Any other excluded folder, such as the home's "Library" in a Home scan.
    excludedFolder,
};

template <>
struct RawEnumTraits<DuplicateScanStage> {
    using E = DuplicateScanStage;
    static constexpr std::array<std::pair<E, std::string_view>, 7> cases = {{
        {E::rootValidation, "rootValidation"},
        {E::metadataScan, "metadataScan"},
        {E::sizeBucketing, "sizeBucketing"},
        {E::partialHashing, "partialHashing"},
        {E::fullHashing, "fullHashing"},
        {E::grouping, "grouping"},
        {E::finished, "finished"},
    }};
};

template <>
struct RawEnumTraits<DuplicatePathIssueReason> {
    using E = DuplicatePathIssueReason;
    static constexpr std::array<std::pair<E, std::string_view>, 15> cases = {{
        {E::symlink, "symlink"},
        {E::packageDirectory, "packageDirectory"},
        {E::appLibrary, "appLibrary"},
        {E::appContainer, "appContainer"},
        {E::belowMinimumFileSize, "belowMinimumFileSize"},
        {E::excludedFileType, "excludedFileType"},
        {E::nonRegularFile, "nonRegularFile"},
        {E::inaccessible, "inaccessible"},
        {E::hashFailed, "hashFailed"},
        {E::cloudOnlyPlaceholder, "cloudOnlyPlaceholder"},
        {E::cloudProviderStateUnknown, "cloudProviderStateUnknown"},
        {E::providerManagedExcluded, "providerManagedExcluded"},
        {E::trash, "trash"},
        {E::cacheFolder, "cacheFolder"},
        {E::excludedFolder, "excludedFolder"},
    }};
};

/// The fixed sentences of the file search's issues.
namespace DuplicatePathIssueMessage {
inline constexpr std::string_view symlink = "Symlinks are not hashed as regular files.";
inline constexpr std::string_view packageOrAppLibrary =
    "Package and app-library directories are excluded by default.";
inline constexpr std::string_view appContainer =
    "Application container paths are excluded by default.";
inline constexpr std::string_view trash = "Trash folders are never scanned for duplicates.";
inline constexpr std::string_view cacheFolder = "Cache folders are excluded by default.";
inline constexpr std::string_view excludedFolder = "This folder is excluded from the scan.";
inline constexpr std::string_view belowMinimumFileSize =
    "File is below the configured duplicate scan size threshold.";
inline constexpr std::string_view excludedFileType =
    "File extension is outside the configured duplicate scan include list.";
inline constexpr std::string_view nonRegularFile =
    "Only regular files are eligible for exact duplicate hashing.";
inline constexpr std::string_view unlistableDirectory = "Unable to enumerate child directory.";
inline constexpr std::string_view unreadableMetadata = "Unable to inspect path metadata.";
inline constexpr std::string_view hashFailed = "Unable to hash file during duplicate scan.";

/// The provider's display name, or "Cloud provider" without one, then " placeholder skipped
/// before hashing.".
std::string cloudOnlyPlaceholder(const std::optional<std::string>& providerDisplayName);
/// The provider's display name, or "Cloud provider", then " state is unknown, so the file was not
/// opened for hashing.".
std::string cloudProviderStateUnknown(const std::optional<std::string>& providerDisplayName);
/// The sentence of one of the excluded-location reasons (`appContainer`, `trash`,
/// `cacheFolder`, `excludedFolder`).
std::string_view excludedLocation(DuplicatePathIssueReason reason);
} // namespace DuplicatePathIssueMessage

/// What kind of location the excluded folder `folder` is, told by its name: `appContainer` for
/// "Library/Containers" and "Library/Group Containers", `trash` for a trash folder ("Trash",
/// ".Trash", ".Trash-<uid>", ".Trash/<uid>"), `cacheFolder` for ".cache", else
/// `excludedFolder`.
DuplicatePathIssueReason excludedFolderReason(std::string_view folder);

/// The innermost of `excludedFolders` that holds `path`, leaving out the application containers
/// unless `includeAppContainers`; none when no such folder holds it.
const std::string* innermostExcludedFolder(std::string_view path,
                                           const std::vector<std::string>& excludedFolders,
                                           bool includeAppContainers = true);

/// The reason a path left out because it lies in one of `excludedFolders` is reported with: that
/// of the innermost of them holding it, else that of the path itself.
DuplicatePathIssueReason excludedLocationReason(std::string_view path,
                                                const std::vector<std::string>& excludedFolders);

/// A path left out or unreadable. JSON: "path", "reason", "message", and
/// "underlyingDescription" only when present.
struct DuplicatePathIssue {
    std::string path;
    DuplicatePathIssueReason reason = DuplicatePathIssueReason::inaccessible;
    std::string message;
    std::optional<std::string> underlyingDescription;

    static constexpr auto fields() {
        using I = DuplicatePathIssue;
        return std::tuple{Field{"path", &I::path}, Field{"reason", &I::reason},
                          Field{"message", &I::message},
                          Field{"underlyingDescription", &I::underlyingDescription}};
    }

    friend bool operator==(const DuplicatePathIssue&, const DuplicatePathIssue&) = default;
};

/// The counters of one stage of a file scan, stored as given.
struct DuplicateScanProgress {
    DuplicateScanStage stage = DuplicateScanStage::rootValidation;
    std::int64_t scannedCount = 0;
    std::int64_t candidateCount = 0;
    std::int64_t droppedCount = 0;
    std::int64_t completedCount = 0;

    static constexpr auto fields() {
        using P = DuplicateScanProgress;
        return std::tuple{Field{"stage", &P::stage}, Field{"scannedCount", &P::scannedCount},
                          Field{"candidateCount", &P::candidateCount},
                          Field{"droppedCount", &P::droppedCount},
                          Field{"completedCount", &P::completedCount}};
    }

    friend bool operator==(const DuplicateScanProgress&, const DuplicateScanProgress&) = default;
};

} // namespace kelvane

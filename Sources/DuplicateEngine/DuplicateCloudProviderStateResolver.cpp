/*
 * Decides from a file's path alone whether it lies in a cloud provider's folder, and builds the
 * state that scans read. `resolve` falls back on `managedState`, which asks `inferredProviderKind`
 * for a provider and hands the answer to `providerState`. The inference first runs a cheap test on
 * the raw path, and only paths that pass are standardised, split and lower-cased for the folder
 * rules. Nothing here touches the file system or changes the resolver, whose sole member is its
 * identifier.
 */
#include "DuplicateEngine/DuplicateCloudProviderStateResolver.h"

#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace kelvane {

namespace {

using ProviderKind = DuplicateCloudProviderKind;

// Only the first six components decide. Every name compared is ASCII without a "k", and no other
// character lower-cases into one of their letters, so ASCII lower-casing matches exactly what a
// full Unicode lower-casing would.
std::vector<std::string> leadingLowercasedComponents(std::string_view standardizedPath) {
    constexpr std::size_t wanted = 6;
    // The root takes index 0, so "/Users/ann/Library/CloudStorage/Dropbox/a.txt" gives "/",
    // "users", "ann", "library", "cloudstorage", "dropbox" and stops there. Callers must check the
    // size before indexing, as short paths give fewer entries.
    std::vector<std::string> components{"/"};
    std::size_t start = 1;
    while (start < standardizedPath.size() && components.size() < wanted) {
        std::size_t end = standardizedPath.find('/', start);
        if (end == std::string_view::npos)
            end = standardizedPath.size();
        std::string component(standardizedPath.substr(start, end - start));
        for (char& character : component)
            character = unicode::asciiLowercased(character);
        components.push_back(std::move(component));
        start = end + 1;
    }
    return components;
}

/// Whether a ".." component follows the first component of an absolute path. Found through the
/// dots, which few paths hold beside the name's extension, not through every slash.
bool hasParentComponent(std::string_view path) {
    // The path must start with "/": a match is then at index 1 or later, which keeps `path[at -
    // 1]` in range. Both neighbours are tested so that names such as "a..b" or "..." don't count.
    for (std::size_t at = path.find(".."); at != std::string_view::npos;
         at = path.find("..", at + 1))
        if (path[at - 1] == '/' && (at + 2 == path.size() || path[at + 2] == '/'))
            return true;
    return false;
}

/// False when the standardised path's first component is not "users" in any case: most scanned
/// files, answered without the copies the full inference makes. Standardising keeps the first
/// component of an absolute path unless that one is empty, "." or "..", or a ".." follows.
bool mayLieUnderUsers(std::string_view path) {
    // A true answer only means that the full inference must decide, so each doubtful form returns
    // true. A wrong false would hide a provider's file.
    if (!isAbsolutePath(path))
        return true;
    // Without a second slash `find` gives npos, and npos - 1 is still long enough for `substr` to
    // take the whole rest. For "/" the result is empty.
    const std::string_view first = path.substr(1, path.find('/', 1) - 1);
    constexpr std::string_view users = "users";
    if (first.empty() || first == "." || first == "..")
        return true;
    if (first.size() == users.size() &&
        std::equal(first.begin(), first.end(), users.begin(),
                   [](char lhs, char rhs) { return unicode::asciiLowercased(lhs) == rhs; }))
        return true;
    // A later ".." can lead back to the root and into another folder:
    // "/tmp/../Users/ann/Dropbox/a" starts with "tmp" but standardises to a path under "/Users".
    return hasParentComponent(path);
}

// Compares prefixes, so a folder with an account suffix such as "onedrive-personal" still matches.
// No entry is a prefix of another, so their order doesn't matter. An unlisted folder still counts
// as managed, under `unknownProvider`.
ProviderKind cloudStorageKind(std::string_view folder) {
    static constexpr std::array<std::pair<std::string_view, ProviderKind>, 8> prefixes{{
        {"dropbox", ProviderKind::dropbox},
        {"googledrive", ProviderKind::googleDrive},
        {"google drive", ProviderKind::googleDrive},
        {"onedrive", ProviderKind::oneDrive},
        {"box", ProviderKind::box},
        {"creativecloud", ProviderKind::creativeCloud},
        {"creative cloud", ProviderKind::creativeCloud},
        {"icloud", ProviderKind::iCloudDrive},
    }};
    for (const auto& [prefix, kind] : prefixes)
        if (folder.starts_with(prefix))
            return kind;
    return ProviderKind::unknownProvider;
}

// Stricter than the prefix match above, since a home folder holds ordinary folders too: "dropbox
// old" gives none. Only OneDrive may carry a suffix, after " - " or "-", as in "onedrive - work".
std::optional<ProviderKind> homeFolderKind(std::string_view folder) {
    if (folder == "dropbox")
        return ProviderKind::dropbox;
    if (folder == "google drive" || folder == "googledrive")
        return ProviderKind::googleDrive;
    if (folder == "box")
        return ProviderKind::box;
    if (folder == "creative cloud files" || folder == "creativecloudfiles")
        return ProviderKind::creativeCloud;
    if (folder == "onedrive" || folder.starts_with("onedrive - ") ||
        folder.starts_with("onedrive-"))
        return ProviderKind::oneDrive;
    return std::nullopt;
}

} // namespace

DefaultDuplicateCloudProviderStateResolver::DefaultDuplicateCloudProviderStateResolver(
    std::string resolverIdentifier)
    : resolverIdentifier_(std::move(resolverIdentifier)) {}

DuplicateCloudProviderState
DefaultDuplicateCloudProviderStateResolver::resolve(std::string_view path) const {
    // The fallback is a reference to a shared state, copied only when no provider was found.
    return managedState(path).value_or(DuplicateCloudProviderState::notProviderManaged());
}

std::optional<DuplicateCloudProviderState>
DefaultDuplicateCloudProviderStateResolver::managedState(std::string_view path) const {
    const std::optional<ProviderKind> kind = inferredProviderKind(path);
    if (!kind)
        return std::nullopt;
    return providerState(*kind, std::nullopt);
}

std::optional<DuplicateCloudProviderKind>
DefaultDuplicateCloudProviderStateResolver::inferredProviderKind(std::string_view path) {
    if (!mayLieUnderUsers(path))
        return std::nullopt;
    // The split expects a standardised path; the raw one could still hold ".", ".." or doubled
    // slashes, which would shift the indexes used below.
    const std::vector<std::string> c = leadingLowercasedComponents(standardizedFilePath(path));
    if (c.size() < 3 || c[1] != "users" || c[2].empty())
        return std::nullopt;
    if (c.size() >= 5 && c[3] == "library") {
        if (c[4] == "mobile documents")
            return ProviderKind::iCloudDrive;
        // Needs a sixth component to name the provider. "/Users/ann/Library/CloudStorage" itself
        // has five, passes on to `homeFolderKind("library")` and gives none.
        if (c[4] == "cloudstorage" && c.size() >= 6)
            return cloudStorageKind(c[5]);
    }
    if (c.size() >= 6 && c[3] == "library" && c[4] == "application support" &&
        c[5] == "fileprovider")
        return ProviderKind::fileProvider;
    // The fourth component may be the last one, so "/Users/ann/Dropbox" itself is matched as well
    // as what lies in it.
    if (c.size() >= 4)
        return homeFolderKind(c[3]);
    return std::nullopt;
}

DuplicateCloudProviderState DefaultDuplicateCloudProviderStateResolver::providerState(
    DuplicateCloudProviderKind kind, std::optional<DuplicateCloudLocality> evidence) {
    // Evidence sets both the locality and the reason code: `cloudOnly` gives
    // "public_resource_values_cloudOnly". `managedState` passes none, so its states take the
    // path-heuristic branch below.
    if (evidence)
        return DuplicateCloudProviderState::providerManaged(
            kind, *evidence, DuplicateCloudDetectionConfidence::resourceValues,
            "public_resource_values_" + std::string(rawValue(*evidence)),
            recoveryHint(*evidence, kind));
    return DuplicateCloudProviderState::providerManaged(
        kind, DuplicateCloudLocality::unknown, DuplicateCloudDetectionConfidence::pathHeuristic,
        "provider_path_state_unknown", recoveryHint(DuplicateCloudLocality::unknown, kind));
}

std::optional<std::string>
DefaultDuplicateCloudProviderStateResolver::recoveryHint(DuplicateCloudLocality locality,
                                                         DuplicateCloudProviderKind kind) {
    const std::string provider(displayName(kind));
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a locality is added.
    switch (locality) {
    case DuplicateCloudLocality::cloudOnly:
        return "Download the file in " + provider +
               ", then scan again, or explicitly include cloud-only files.";
    case DuplicateCloudLocality::unknown:
        return "Make the file available offline in " + provider + ", then scan again.";
    case DuplicateCloudLocality::notProviderManaged:
    case DuplicateCloudLocality::localMaterialized:
        break;
    }
    return std::nullopt;
}

} // namespace kelvane

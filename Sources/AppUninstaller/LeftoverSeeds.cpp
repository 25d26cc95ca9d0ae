/*
 * Proposes the paths an application may have left behind, each with a category, a confidence from
 * 0.65 to 1.0 and a reason to show for it. leftoverSeeds runs its sources in turn (identifier
 * table, group containers, name aliases, vendor folders, Steam manifests) and passes what they
 * find to mergeSeed over one shared CandidateSeedsByPath, so a path reached by several routes ends
 * as one seed. Table and alias paths are put together from text without a check that they exist.
 * The vendor search is different: it lists real folders and compares the fingerprints of the names
 * it finds.
 */
#include "AppUninstaller/LeftoverSeeds.h"

#include "Analytics/TextTrimming.h"
#include "AppUninstaller/NameKeys.h"
#include "AppUninstaller/SteamLibrary.h"
#include "Platform/FolderEntries.h"
#include "Support/FileDescriptor.h"
#include "Support/Paths.h"
#include "Support/RawEnum.h"
#include "Support/Unicode.h"

#include <fcntl.h>

#include <algorithm>

namespace kelvane {

namespace {

using Category = UninstallCandidateCategory;

constexpr std::string_view exactIdentifierReason = "Exact bundle identifier match.";

// The views point at string literals, which live as long as the program, so rows can be constexpr
// and seeds copy the text only when they are made.
struct IdentifierRow {
    std::string_view suffix;
    Category category;
    // Rows inside the container's Data folder stay between 0.95 and 0.98, below the 1.0 of the
    // container itself.
    double confidence;
    std::string_view reason;
};

/// The named leftovers of a bundle identifier ID, in proposal order. Each suffix follows the home
/// folder; "{C}" stands for the container "/Library/Containers/ID", "{L}" for its
/// "/Data/Library", and "{ID}" for the identifier.
constexpr IdentifierRow identifierRows[]{
    {"/Library/Application Support/{ID}", Category::applicationSupport, 1.0, exactIdentifierReason},
    {"/Library/Caches/{ID}", Category::caches, 1.0, exactIdentifierReason},
    {"/Library/Preferences/{ID}.plist", Category::preferences, 1.0, exactIdentifierReason},
    {"/Library/Logs/{ID}", Category::logs, 1.0, exactIdentifierReason},
    {"/Library/Saved Application State/{ID}.savedState", Category::savedState, 1.0,
     exactIdentifierReason},
    {"{C}", Category::containers, 1.0, exactIdentifierReason},
    {"{C}/Data/Documents", Category::containers, 0.97, "Sandbox container documents."},
    {"{L}/Application Support", Category::applicationSupport, 0.95,
     "Sandbox container application support."},
    {"{L}/Caches", Category::caches, 0.95, "Sandbox container caches."},
    {"{L}/Preferences/{ID}.plist", Category::preferences, 0.98, "Sandbox container preferences."},
    {"{L}/Logs", Category::logs, 0.95, "Sandbox container logs."},
    {"{L}/WebKit", Category::webKit, 0.95, "Sandbox container web data."},
    {"{L}/HTTPStorages", Category::httpStorages, 0.95, "Sandbox container website/session data."},
    {"/Library/WebKit/{ID}", Category::webKit, 1.0, exactIdentifierReason},
    {"/Library/HTTPStorages/{ID}", Category::httpStorages, 1.0, exactIdentifierReason},
    {"/Library/Cookies/{ID}.binarycookies", Category::cookies, 1.0, exactIdentifierReason},
    {"/Library/LaunchAgents/{ID}.plist", Category::launchAgents, 0.95, exactIdentifierReason},
    {"{L}/Cookies", Category::cookies, 0.95, "Sandbox container cookies."},
};

struct AliasRow {
    // Ends with "/" because the alias is appended directly to it.
    std::string_view folder;
    Category category;
};

// Each alias is tried in all of these folders, so three aliases propose up to fifteen paths.
constexpr AliasRow aliasRows[]{
    {"/Library/Application Support/", Category::applicationSupport},
    {"/Library/Caches/", Category::caches},
    {"/Library/Logs/", Category::logs},
    {"/Library/WebKit/", Category::webKit},
    {"/Library/HTTPStorages/", Category::httpStorages},
};

std::string replacedAll(std::string text, std::string_view placeholder,
                        const std::string& replacement) {
    // The search resumes after the inserted text. A replacement that contains the placeholder is
    // therefore not expanded again, and the loop is sure to end.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + replacement.size()))
        text.replace(at, placeholder.size(), replacement);
    return text;
}

// "{C}" and "{L}" are recognised only at the start of a suffix, where they take the place of the
// home folder; "{ID}" may stand anywhere and more than once. With home "/Users/me" and identifier
// "com.acme.editor", "{L}/Preferences/{ID}.plist" becomes
// "/Users/me/Library/Containers/com.acme.editor/Data/Library/Preferences/com.acme.editor.plist".
std::string identifierRowPath(std::string_view suffix, const std::string& homePath,
                              const std::string& identifier) {
    const std::string container = homePath + "/Library/Containers/" + identifier;
    std::string path(suffix);
    if (path.starts_with("{C}"))
        path.replace(0, 3, container);
    else if (path.starts_with("{L}"))
        path.replace(0, 3, container + "/Data/Library");
    else
        path.insert(0, homePath);
    return replacedAll(std::move(path), "{ID}", identifier);
}

void addIdentifierSeeds(const std::string& identifier, const std::string& homePath,
                        const AppInventoryContext* context, CandidateSeedsByPath& seeds) {
    for (const IdentifierRow& row : identifierRows)
        mergeSeed({identifierRowPath(row.suffix, homePath, identifier), row.category,
                   row.confidence, std::string(row.reason)},
                  seeds);
    // A group container is tied to the application by a name match, not by a path built from the
    // identifier, hence 0.65 against at least 0.95 for the table rows.
    for (const std::string& container : groupContainerPaths(identifier, homePath, context))
        mergeSeed({container, Category::groupContainers, 0.65,
                   "Group container name match with bundle identifier."},
                  seeds);
}

/// Proposes a path built from a manifest only when it lies inside the manifest's library: a
/// user-writable manifest must not make the library itself, or an ancestor, a candidate.
void mergeLibrarySeed(const SteamAppManifest& manifest, CandidateSeed seed,
                      CandidateSeedsByPath& seeds) {
    // The comparison uses the standardised path, since installDir is free text from the manifest
    // and the joined path need not lie where its beginning suggests. The seed itself is handed on
    // with its path as built.
    const std::string standardized = standardizedFilePath(seed.path);
    // The library folder has its own test, so it is dropped whatever isPathInside answers for two
    // equal paths.
    if (standardized != manifest.steamAppsPath &&
        isPathInside(manifest.steamAppsPath, standardized))
        mergeSeed(std::move(seed), seeds);
}

// For library "/S/steamapps" and appid 440 this proposes the game's folder under
// "/S/steamapps/common", the manifest file, "/S/steamapps/shadercache/440" and
// "/S/steamapps/compatdata/440". The game folder and manifest rate highest, at 0.96 and 0.95, and
// the two folders named only by appid get 0.85.
void addSteamSeeds(const SteamAppManifest& manifest, const std::string& homePath,
                   const AppInventoryContext* context, CandidateSeedsByPath& seeds) {
    const std::string& library = manifest.steamAppsPath;
    const std::string& id = manifest.appID;
    mergeLibrarySeed(manifest,
                     {library + "/common/" + manifest.installDir, Category::applicationSupport,
                      0.96,
                      "Steam manifest exact match (" + manifest.name + ", appid " + id + ")."},
                     seeds);
    mergeLibrarySeed(manifest,
                     {manifest.manifestPath, Category::preferences, 0.95,
                      "Steam app manifest for selected title (appid " + id + ")."},
                     seeds);
    mergeLibrarySeed(manifest,
                     {library + "/shadercache/" + id, Category::caches, 0.85,
                      "Steam shader cache for appid " + id + "."},
                     seeds);
    mergeLibrarySeed(manifest,
                     {library + "/compatdata/" + id, Category::applicationSupport, 0.85,
                      "Steam compatibility data for appid " + id + "."},
                     seeds);
    // steamUserdataPaths works from the home folder and not from the manifest's library, so its
    // paths skip the library check and go straight to mergeSeed.
    for (const std::string& path : steamUserdataPaths(id, homePath, context))
        mergeSeed({path, Category::applicationSupport, 0.65,
                   "Steam userdata/save path for appid " + id + "."},
                  seeds);
}

/// The non-hidden entry names of `folder`; none when it cannot be listed.
std::optional<std::vector<std::string>> visibleNames(const std::string& folder) {
    // O_DIRECTORY makes open fail on a plain file, so a file lying where a vendor folder is looked
    // for yields nullopt and the callers move on.
    const FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!descriptor)
        return std::nullopt;
    auto names = folderEntryNamesAt(descriptor.get());
    if (names)
        std::erase_if(*names, [](const std::string& name) { return name.starts_with('.'); });
    return names;
}

std::string fileNameWithoutExtension(std::string_view path) {
    const std::string_view name = lastPathComponent(path);
    const std::size_t dot = name.rfind('.');
    // "Editor 2.1.app" gives "Editor 2.1", as only the last dot counts. A name whose only dot
    // comes first, such as ".hidden", is kept whole.
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

// Exact aliases are tried before prefixes, so a child that satisfies both gets 0.82 and not 0.78.
// With the alias "Editor" in both lists, a child "editor" matches exactly, while "Editor Cache"
// has the key "editorcache" and matches by prefix. The first alias that fits, in list order, is
// the one named in the reason.
std::optional<VendorScopedChildMatch> matchVendorChild(const std::string& childPath,
                                                       const std::string& vendorFolderName,
                                                       Category category,
                                                       const VendorAliasFingerprints& aliases) {
    const std::string key = NameKeys::fingerprint(lastPathComponent(childPath));
    if (key.empty())
        return std::nullopt;
    const std::string scope = "Vendor-scoped child under " + vendorFolderName;
    for (const AliasFingerprint& alias : aliases.exact) {
        if (alias.fingerprint == key)
            return VendorScopedChildMatch{childPath, category, 0.82,
                                          scope + " exact-matches alias " + alias.label + "."};
    }
    for (const AliasFingerprint& alias : aliases.prefix) {
        // An empty fingerprint would be a prefix of every key; uniqueAliasFingerprints has already
        // dropped such entries.
        if (key.starts_with(alias.fingerprint))
            return VendorScopedChildMatch{childPath, category, 0.78,
                                          scope + " prefix-matches alias " + alias.label + "."};
    }
    return std::nullopt;
}

} // namespace

VendorAliasFingerprints vendorAliasFingerprints(const InstalledAppDescriptor& app,
                                                const std::vector<std::string>& extraNames) {
    std::vector<AliasFingerprint> exact;
    for (const std::string& alias : NameKeys::nameAliases(app, extraNames))
        exact.push_back({alias, NameKeys::fingerprint(alias)});
    // The bundle's file name is used here in place of the identifier's last piece, which counts
    // for exact matches only. As a prefix, the "app" of "com.acme.app" would match many unrelated
    // children.
    std::vector<std::string> prefixNames{app.displayName, fileNameWithoutExtension(app.bundlePath)};
    prefixNames.insert(prefixNames.end(), extraNames.begin(), extraNames.end());
    std::vector<AliasFingerprint> prefix;
    for (const std::string& name : prefixNames) {
        std::string cleaned = SteamLibrary::sanitizedPathComponent(name);
        if (!cleaned.empty()) {
            // The key has to be computed before `cleaned` is moved into the entry.
            std::string key = NameKeys::fingerprint(cleaned);
            prefix.push_back({std::move(cleaned), std::move(key)});
        }
    }
    return {NameKeys::uniqueAliasFingerprints(exact), NameKeys::uniqueAliasFingerprints(prefix)};
}

std::vector<VendorScopedChildMatch>
vendorScopedChildMatches(const InstalledAppDescriptor& app, const std::string& homePath,
                         const std::vector<std::string>& extraNames) {
    const auto identifier = trimmedNonEmpty(app.bundleID);
    if (!identifier)
        return {};
    // "com.acme.editor" gives the key "acme". Without a key no vendor folder can be recognised, so
    // the function returns before it lists any folder.
    const auto vendor = NameKeys::vendorKey(*identifier);
    if (!vendor)
        return {};
    const VendorAliasFingerprints aliases = vendorAliasFingerprints(app, extraNames);
    if (aliases.exact.empty() && aliases.prefix.empty())
        return {};
    const std::pair<std::string, Category> roots[]{
        {homePath + "/Library/Application Support", Category::applicationSupport},
        {homePath + "/Library/Caches", Category::caches},
        {homePath + "/Library/Logs", Category::logs},
    };
    CandidateSeedsByPath matches;
    for (const auto& [root, category] : roots) {
        const auto rootNames = visibleNames(root);
        if (!rootNames)
            continue;
        for (const std::string& vendorName : *rootNames) {
            // Comparing fingerprints lets "Acme" and "a-c-m-e" both match the key "acme". The loop
            // goes on after a match, since one root may hold several such folders.
            if (NameKeys::fingerprint(vendorName) != *vendor)
                continue;
            const std::string vendorFolder = joinedPath(root, vendorName);
            const auto children = visibleNames(vendorFolder);
            if (!children)
                continue;
            for (const std::string& child : *children) {
                // Only direct children of the vendor folder are compared; nothing below them is
                // listed.
                if (auto match =
                        matchVendorChild(standardizedFilePath(joinedPath(vendorFolder, child)),
                                         vendorName, category, aliases))
                    mergeSeed(std::move(*match), matches);
            }
        }
    }
    std::vector<VendorScopedChildMatch> sorted;
    for (auto& [path, match] : matches)
        sorted.push_back(std::move(match));
    // Read once before the sort, so that every comparison follows the same collation; std::sort
    // needs an ordering that stays consistent throughout.
    const std::string locale = unicode::systemLocaleIdentifier();
    std::sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
        // Categories are ordered by their raw text and not by their position in the enum, so
        // reordering the enumerators leaves the result unchanged.
        const std::string_view categoryA = rawValue(a.category), categoryB = rawValue(b.category);
        if (categoryA != categoryB)
            return categoryA < categoryB;
        return unicode::localizedCaseInsensitiveCompare(a.path, b.path, locale) < 0;
    });
    return sorted;
}

// `context` may be null; the Steam manifests are then looked up under `homePath`. The sources can
// run in this order without depending on each other's seeds, except that the Steam step reuses the
// aliases computed for the alias step.
std::vector<CandidateSeed> leftoverSeeds(const InstalledAppDescriptor& app,
                                         const std::string& homePath,
                                         const std::vector<std::string>& extraNames,
                                         bool includeAppBundle,
                                         const AppInventoryContext* context) {
    CandidateSeedsByPath seeds;
    if (includeAppBundle)
        mergeSeed({app.bundlePath, Category::appBundle, 1.0, "Selected application bundle."},
                  seeds);
    // A blank identifier must not get through: with empty text, the row "/Library/Caches/{ID}"
    // would name the whole Caches folder.
    if (const auto identifier = trimmedNonEmpty(app.bundleID))
        addIdentifierSeeds(*identifier, homePath, context, seeds);
    // nameAliases leaves out empty names, which matters for the same reason: an empty alias would
    // propose each folder of aliasRows itself.
    const std::vector<std::string> aliases = NameKeys::nameAliases(app, extraNames);
    for (const std::string& alias : aliases) {
        for (const AliasRow& row : aliasRows)
            mergeSeed({homePath + std::string(row.folder) + alias, row.category, 0.7,
                       "Application name alias match: " + alias + "."},
                      seeds);
    }
    // One flag governs both the bundle and the vendor search, so a call without the bundle does
    // not list the vendor folders at all.
    if (includeAppBundle) {
        for (VendorScopedChildMatch& match : vendorScopedChildMatches(app, homePath, extraNames))
            mergeSeed(std::move(match), seeds);
    }
    // A context's manifest list is taken as the answer even when it is empty; a search under
    // `homePath` happens only without a context.
    const std::vector<SteamAppManifest> manifests =
        context ? context->steamManifests : SteamLibrary::steamAppManifests(homePath);
    if (!manifests.empty()) {
        for (const SteamAppManifest& manifest :
             SteamLibrary::steamManifestsLinkedToApp(app, aliases, manifests))
            addSteamSeeds(manifest, homePath, context, seeds);
    }
    std::vector<CandidateSeed> result;
    result.reserve(seeds.size());
    // Seeds are moved out of the map, which is not used again; the keys are dropped because each
    // seed carries its own path.
    for (auto& [path, seed] : seeds)
        result.push_back(std::move(seed));
    return result;
}

} // namespace kelvane

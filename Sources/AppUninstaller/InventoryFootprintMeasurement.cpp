/*
 * Adds up what one application, or the Steam games linked to it, occupies on disk. Both measuring
 * functions build candidate paths from the descriptor or the manifests and pass them one by one to
 * a collector that lives for that call. The collector drops empty, repeated and missing paths,
 * sizes the rest through the shared cache and sums the bytes. Because the collector is not shared,
 * repeats are recognised within one call only.
 */
#include "AppUninstaller/InventoryFootprintMeasurement.h"

#include "Analytics/TextTrimming.h"
#include "AppUninstaller/LeftoverSeeds.h"
#include "AppUninstaller/NameKeys.h"
#include "Support/Paths.h"

#include <sys/stat.h>

#include <set>

namespace kelvane {

namespace {

class FootprintTaker {
public:
    explicit FootprintTaker(const InventoryFootprintScope& scope) : scope_(scope) {}

    void take(const std::string& path) {
        if (path.empty())
            return;
        std::string standardized = standardizedFilePath(path);
        struct stat status {};
        // Inserting comes before the disk check, so a missing path is remembered too and a second
        // offer of it needs no further stat.
        if (!taken_.insert(standardized).second || ::stat(standardized.c_str(), &status) != 0)
            return;
        const double start = scope_.log.now();
        const InventoryPathSizeResult size = scope_.cache.size(standardized, scope_.strategy);
        footprint_.measurements.push_back({std::move(standardized), size.bytes,
                                           scope_.log.millisecondsSince(start), size.source});
        footprint_.totalBytes += size.bytes;
    }

    // Callable only on an rvalue because it empties the collector, which must not be used
    // afterwards.
    InventoryFootprint result() && { return std::move(footprint_); }

private:
    const InventoryFootprintScope& scope_;
    std::set<std::string> taken_;
    InventoryFootprint footprint_;
};

/// A user-writable manifest must not make its library, or an ancestor, count as a game's data.
bool liesInsideLibrary(const SteamAppManifest& manifest, const std::string& path) {
    // For the library /g/steamapps, an installDir of ".." makes the candidate
    // /g/steamapps/common/.., which is the library itself and fails the inequality; "../.." leads
    // to /g, which is not inside the library.
    const std::string standardized = standardizedFilePath(path);
    return standardized != manifest.steamAppsPath &&
           isPathInside(manifest.steamAppsPath, standardized);
}

} // namespace

InventoryFootprint measureAppDataFootprint(const InstalledAppDescriptor& app,
                                           const InventoryFootprintScope& scope) {
    FootprintTaker taker(scope);
    const std::string library = scope.homePath + "/Library/";
    taker.take(app.bundlePath);
    if (const auto identifier = trimmedNonEmpty(app.bundleID)) {
        taker.take(library + "Containers/" + *identifier);
        taker.take(library + "Application Support/" + *identifier);
        taker.take(library + "Caches/" + *identifier);
        for (const std::string& container :
             groupContainerPaths(*identifier, scope.homePath, &scope.context))
            taker.take(container);
    }
    // An alias may spell the same folder as the identifier above; the collector then counts it
    // once.
    for (const std::string& alias : NameKeys::nameAliases(app, {})) {
        taker.take(library + "Application Support/" + alias);
        taker.take(library + "Caches/" + alias);
    }
    for (const VendorScopedChildMatch& match : vendorScopedChildMatches(app, scope.homePath, {}))
        taker.take(match.path);
    return std::move(taker).result();
}

InventoryFootprint measureSteamGameFootprint(const std::vector<SteamAppManifest>& manifests,
                                             const InventoryFootprintScope& scope) {
    FootprintTaker taker(scope);
    for (const SteamAppManifest& manifest : manifests) {
        const std::string& library = manifest.steamAppsPath;
        for (const std::string& path :
             {library + "/common/" + manifest.installDir, manifest.manifestPath,
              library + "/shadercache/" + manifest.appID,
              library + "/compatdata/" + manifest.appID})
            if (liesInsideLibrary(manifest, path))
                taker.take(path);
        // These paths are looked up by game id under the home folder, so the library test is not
        // applied to them.
        for (const std::string& path :
             steamUserdataPaths(manifest.appID, scope.homePath, &scope.context))
            taker.take(path);
    }
    return std::move(taker).result();
}

} // namespace kelvane

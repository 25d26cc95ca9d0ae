/*
 * Turns leftovers of applications that are no longer installed into ranked uninstall plans. A run
 * first gathers clusters one step after another on the calling thread, from the Library folders,
 * the Flatpak data and then Steam, and after that the cluster list stays unchanged. Pool tasks
 * then turn each cluster into a plan for a made-up application, sharing one path-size cache.
 * Results are consumed in completion order, so progress calls arrive unsorted, while the returned
 * list is sorted at the end.
 */
#include "AppUninstaller/RemovedAppLeftoversInventory.h"

#include "AppUninstaller/CompletionOrderGroup.h"
#include "AppUninstaller/NameKeys.h"
#include "AppUninstaller/RemovedAppLeftoverMatching.h"
#include "AppUninstaller/RemovedAppNaming.h"
#include "AppUninstaller/SteamLibrary.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <algorithm>

namespace kelvane {

namespace {

using Category = UninstallCandidateCategory;

/// The name checks of the evidence filter for a game known only by its name.
bool isSpecificGameName(const std::string& name, const InstalledIdentityIndex& index) {
    // A game has no bundle identifier to confirm a match, so its name alone must be telling: the
    // key needs five or more characters and must not be a stop word, a generic name or the key of
    // an installed name or vendor.
    const std::string key = NameKeys::fingerprint(name);
    return !key.empty() && NameKeys::keyLength(key) > 4 && !NameKeys::isNameOnlyStopKey(key) &&
           !NameKeys::isStorageStopKey(key) && !NameKeys::isGenericNameKey(key) &&
           !index.nameKeys.contains(key) && !index.vendorKeys.contains(key);
}

// One possible leftover of a game; the path is still raw here and is standardised and checked
// before it becomes a seed.
struct GameLeftoverRow {
    std::string path;
    Category category;
    double confidence;
    const char* reason;
};

// Adds one leftover of a game as evidence under the game's name, without a bundle identifier.
// Nothing is added when the path does not exist or the name belongs to installed or system
// software.
void addGameCluster(const SteamAppManifest& manifest, CandidateSeed seed,
                    const InstalledIdentityIndex& index, std::vector<RemovedAppCluster>& clusters) {
    if (!leftoverPathExists(seed.path) ||
        index.isInstalledOrSystemIdentity(manifest.name, std::nullopt))
        return;
    insertRemovedAppCluster(RemovedAppCluster(manifest.name, std::nullopt, std::move(seed)),
                            clusters);
}

} // namespace

RemovedAppLeftoversInventory::RemovedAppLeftoversInventory(TaskPool& pool,
                                                           Dependencies dependencies)
    : pool_(pool), dependencies_(std::move(dependencies)) {}

std::vector<AppUninstallPlan> RemovedAppLeftoversInventory::inventory(
    const std::vector<InstalledAppDescriptor>& installedApps, const std::string& homePath,
    const AppInventoryContext* context, const RemovedAppInventoryProgress& progress) const {
    const InstalledIdentityIndex index =
        InstalledIdentityIndex::make(installedApps, dependencies_.host,
                                     installedFlatpakApplicationIDs(flatpakInstallationFolders(
                                         homePath, dependencies_.systemFlatpakInstallation)));
    const std::unique_ptr<InstalledApplicationRegistry> registry =
        dependencies_.registryFactory(homePath);
    InstalledBundleIdentifierCache installedLookups;
    std::vector<RemovedAppCluster> clusters;
    // The run holds references to the locals above it, so they must live until the last matcher
    // returns.
    RemovedAppMatchRun run{*registry, installedLookups, index, clusters};
    matchRemovedAppLibraryFolders(homePath, run);
    matchRemovedAppFlatpakData(homePath, run);
    addSteamLeftovers(homePath, context, index, clusters);

    const AppInventoryContext* sameHome = contextForHome(context, homePath);
    const std::shared_ptr<InventoryPathSizeCache> cache =
        sameHome && sameHome->pathSizeCache
            ? sameHome->pathSizeCache
            : std::make_shared<InventoryPathSizeCache>(dependencies_.pathSizeStore,
                                                       dependencies_.pathSizeFreshnessInterval);

    // The cluster list is final from here on: the tasks read it by reference, and this count
    // serves both as the number of tasks and as the progress total.
    const std::size_t total = clusters.size();
    std::vector<AppUninstallPlan> plans;
    plans.reserve(total);
    std::size_t processed = 0;
    runInCompletionOrder<std::optional<AppUninstallPlan>>(
        pool_, total, total, std::stop_token(),
        [this, &clusters, cache](std::size_t clusterIndex) {
            return buildRemovedAppInventoryPlan(clusters[clusterIndex], *cache);
        },
        [&](std::optional<AppUninstallPlan> plan) {
            // Rejected clusters count as processed but cause no call. With three clusters and the
            // second result rejected, progress reports 1 of 3, then 3 of 3, then the closing call.
            ++processed;
            if (!plan)
                return;
            plans.push_back(std::move(*plan));
            if (progress)
                progress({plans.back()}, processed, total);
        });
    // Closes the progress even when the last clusters were rejected or there were none at all.
    if (progress)
        progress({}, total, total);
    sortRemovedAppPlans(plans);
    return plans;
}

void RemovedAppLeftoversInventory::addSteamLeftovers(
    const std::string& homePath, const AppInventoryContext* context,
    const InstalledIdentityIndex& index, std::vector<RemovedAppCluster>& clusters) const {
    // A given context is taken at its word: when its manifest list is empty, the disk is not
    // searched instead.
    const std::vector<SteamAppManifest> manifests =
        context ? context->steamManifests : SteamLibrary::steamAppManifests(homePath);
    const AppInventoryContext* sameHome = contextForHome(context, homePath);
    for (const SteamAppManifest& manifest : manifests) {
        const std::string& library = manifest.steamAppsPath;
        // While the game's folder exists the game counts as installed, and its manifest, caches
        // and userdata are all left alone.
        if (leftoverPathExists(library + "/common/" + manifest.installDir) ||
            !isSpecificGameName(manifest.name, index))
            continue;
        // For game 440 the last two rows are "shadercache/440" and "compatdata/440" in the
        // library. If evaluation keeps these confidences, the manifest plus one of them is enough
        // to list the game: two candidates, two categories and a top confidence of at least 0.9.
        const GameLeftoverRow rows[]{
            {manifest.manifestPath, Category::preferences, 0.95,
             "Steam manifest remains after the game app was removed."},
            {library + "/shadercache/" + manifest.appID, Category::caches, 0.85,
             "Steam shader cache remains after the game app was removed."},
            {library + "/compatdata/" + manifest.appID, Category::applicationSupport, 0.85,
             "Steam compatibility data remains after the game app was removed."},
        };
        for (const GameLeftoverRow& row : rows) {
            // Built from a user-writable file: it must stay inside its library.
            const std::string standardized = standardizedFilePath(row.path);
            // The library itself is excluded too, since a path that collapses to it would offer
            // all its games as one leftover.
            if (standardized == library || !isPathInside(library, standardized))
                continue;
            addGameCluster(manifest, {standardized, row.category, row.confidence, row.reason},
                           index, clusters);
        }
        // At 0.7, userdata stays below the 0.74 that a plan without identifier needs, so it can
        // support other evidence but not carry a plan alone.
        for (const std::string& path : steamUserdataPaths(manifest.appID, homePath, sameHome))
            addGameCluster(manifest,
                           {path, Category::applicationSupport, 0.7,
                            "Steam userdata remains after the game app was removed."},
                           index, clusters);
    }
}

std::optional<AppUninstallPlan>
RemovedAppLeftoversInventory::buildRemovedAppInventoryPlan(const RemovedAppCluster& cluster,
                                                           InventoryPathSizeCache& cache) const {
    InstalledAppDescriptor app;
    app.displayName = removedAppDisplayName(cluster.bundleIDs, cluster.displayNames);
    // The set has no defined order; taking the smallest identifier gives the same application on
    // each run.
    if (!cluster.bundleIDs.empty())
        app.bundleID = *std::min_element(cluster.bundleIDs.begin(), cluster.bundleIDs.end());
    // With identifier "com.vendor.tool" and seeds named "com.vendor.tool" and "Tool" this ends in
    // "com.vendor.tool-Tool", because upper case sorts first in byte order.
    app.bundlePath = "/Removed App Inventory/" +
                     removedAppInventoryPathComponent(cluster.seeds, app.displayName, app.bundleID);
    app.bundleSizeBytes = 0;
    app.sourceRootPath = "Removed app leftovers inventory";
    PlanEvaluationOutcome outcome = dependencies_.evaluation.evaluatePlanCandidates(
        app, cluster.seeds, 0, &cache, nullptr, std::nullopt, SeedEvaluation::onCallingThread);
    if (!shouldListRemovedAppPlan(outcome.plan))
        return std::nullopt;
    // The plan is a member of a local object, so without the explicit move it would be copied.
    return std::move(outcome.plan);
}

void sortRemovedAppPlans(std::vector<AppUninstallPlan>& plans) {
    // Read once, so that the whole sort compares names under the same locale.
    const std::string locale = unicode::systemLocaleIdentifier();
    std::stable_sort(plans.begin(), plans.end(),
                     [&](const AppUninstallPlan& a, const AppUninstallPlan& b) {
                         // A later criterion counts only on a tie: 200 bytes in one candidate come
                         // before 100 bytes in five.
                         if (a.totalEstimatedBytes() != b.totalEstimatedBytes())
                             return a.totalEstimatedBytes() > b.totalEstimatedBytes();
                         if (a.candidates.size() != b.candidates.size())
                             return a.candidates.size() > b.candidates.size();
                         return unicode::localizedCaseInsensitiveCompare(
                                    a.app.displayName, b.app.displayName, locale) < 0;
                     });
}

} // namespace kelvane

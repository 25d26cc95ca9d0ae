/*
 * Ties the uninstaller's parts together: it lists installed applications, sizes them, and builds
 * the plans of what to remove. A listing makes an inventory context that later calls can take
 * back, so its path size cache is shared between them; a plan without a usable context makes its
 * own. Both kinds of plan meet in one shared run, which collects seeds, evaluates them with sizes
 * measured now, and logs each stage. Sizing, hints and the removed-app inventory go to helper
 * objects built for each call from the engine's fields and services.
 */
#include "AppUninstaller/DefaultAppUninstallerEngine.h"

#include "Analytics/TextTrimming.h"
#include "AppUninstaller/AllocatedSize.h"
#include "AppUninstaller/AppBundleDiscovery.h"
#include "AppUninstaller/AppBundleMetadata.h"
#include "AppUninstaller/CompletionOrderGroup.h"
#include "AppUninstaller/FileBackedAppInventoryFootprintHintStore.h"
#include "AppUninstaller/FileBackedInventoryPathSizeStore.h"
#include "AppUninstaller/LeftoverSeeds.h"
#include "AppUninstaller/SteamLibrary.h"
#include "Support/BackgroundSaveFailures.h"
#include "Support/Date.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <fmt/format.h>

#include <map>

namespace kelvane {

namespace {

// The width given to runInCompletionOrder: no more than 16 bundles have their descriptors read at
// the same time.
constexpr std::size_t maximumDescriptorReads = 16;

// Two paths give ["/A", "/B"] and an empty list gives []. Quotes inside a path are not escaped, so
// the text is for reading in the log and not for parsing.
std::string quotedList(const std::vector<std::string>& paths) {
    std::string text = "[";
    for (std::size_t index = 0; index < paths.size(); ++index)
        text += (index == 0 ? "\"" : ", \"") + paths[index] + "\"";
    return text + "]";
}

/// "caches=2, logs=1": each category that occurs, sorted as text.
std::string categoryCounts(const std::vector<CandidateSeed>& seeds) {
    // The map supplies the sorted order, and a category seen for the first time starts from 0
    // before it is incremented.
    std::map<std::string, int> counts;
    for (const CandidateSeed& seed : seeds)
        ++counts[std::string(rawValue(seed.category))];
    std::string text;
    for (const auto& [category, count] : counts)
        text += (text.empty() ? "" : ", ") + category + "=" + std::to_string(count);
    return text;
}

} // namespace

DefaultAppUninstallerEngine::DefaultAppUninstallerEngine(Fields fields, Services services,
                                                         TaskPool& pool)
    : fields_(std::move(fields)), services_(std::move(services)), pool_(pool) {}

DefaultAppUninstallerEngine
DefaultAppUninstallerEngine::makeDefault(const AppDirectories& directories, TaskPool& pool,
                                         std::shared_ptr<BackgroundSaveFailures> saveFailures) {
    // This helper borrows the recorder by reference and is used only within this call. The
    // listener it returns holds its own shared pointer, so the recorder lives as long as the
    // listener does. The store name is kept as a view, so its text must outlive the listener too.
    const auto reportingTo = [&saveFailures](std::string_view store) -> SaveListener {
        // Without a recorder the stores get an empty listener.
        if (!saveFailures)
            return {};
        return [saveFailures, store](const SaveOutcome& outcome) {
            saveFailures->record(store, outcome);
        };
    };
    Fields fields;
    auto footprintHintStore = std::make_shared<FileBackedAppInventoryFootprintHintStore>(
        FileBackedAppInventoryFootprintHintStore::defaultPath(directories));
    // The listener has to be set before the next line, which moves the pointer into the fields and
    // leaves the local one null.
    footprintHintStore->setSaveListener(reportingTo(backgroundStore::uninstallerFootprintHints));
    fields.footprintHintStore = std::move(footprintHintStore);
    auto pathSizeStore = std::make_shared<FileBackedInventoryPathSizeStore>(
        FileBackedInventoryPathSizeStore::defaultPath(directories), Date::now(),
        FileBackedInventoryPathSizeStore::defaultMaxAge);
    pathSizeStore->setSaveListener(reportingTo(backgroundStore::uninstallerPathSizes));
    fields.pathSizeStore = std::move(pathSizeStore);
    // Paths are standardised here, so callers of the strategy need not have done it before
    // measuring.
    fields.pathSizeStrategy = [](const std::string& path) {
        return defaultPathSize(standardizedFilePath(path));
    };
    fields.pathSizeFreshnessInterval = 86'400;
    return DefaultAppUninstallerEngine(std::move(fields), Services{directories.home()}, pool);
}

// The context gets the same size store and freshness interval as the sizing and hint helpers, so
// they all work from one set of persisted sizes.
AppInventoryContext DefaultAppUninstallerEngine::makeContext(const std::string& homePath) const {
    return makeInventoryContext(homePath, fields_.pathSizeStore, fields_.pathSizeFreshnessInterval);
}

// Only an absent home falls back to the one in the services; an empty string counts as given. The
// result is standardised in both cases.
std::string
DefaultAppUninstallerEngine::homePathOf(const std::optional<std::string>& homeDirectory) const {
    return standardizedFilePath(homeDirectory.value_or(services_.home.path()));
}

// The context is built all the same and then dropped. A caller that goes on to size applications
// or build plans can keep it by calling installedAppsWithContext instead.
std::vector<InstalledAppDescriptor>
DefaultAppUninstallerEngine::installedApps(const std::vector<std::string>& additionalRoots,
                                           bool includeDefaultRoots) const {
    return installedAppsWithContext(additionalRoots, includeDefaultRoots).apps;
}

InstalledAppsWithContext DefaultAppUninstallerEngine::installedAppsWithContext(
    const std::vector<std::string>& additionalRoots, bool includeDefaultRoots) const {
    const AppUninstallerLog& log = services_.log;
    const double start = log.now();
    log.line(fmt::format("[Phase1] START installedApps — additionalRoots={}, includeDefault={}",
                         additionalRoots.size(), includeDefaultRoots));
    const std::string homePath = services_.home.path();

    const double contextStart = log.now();
    // The context has to come before the descriptors, because the Steam identifiers that each
    // descriptor read needs are taken from its manifests.
    AppInventoryContext context = makeContext(homePath);
    const std::set<std::string> installedSteamIDs = installedSteamAppIDs(context.steamManifests);
    log.line(fmt::format("[Phase1] inventory context took {}ms, manifests={}, groupContainers={}, "
                         "steamUserdataRoots={}, installedIDs={}",
                         AppUninstallerLog::milliseconds(log.millisecondsSince(contextStart)),
                         context.steamManifests.size(), context.groupContainerDirectoryPaths.size(),
                         context.steamUserdataAccountPaths.size(), installedSteamIDs.size()));

    std::vector<std::string> roots;
    if (includeDefaultRoots)
        roots = {"/Applications", homePath + "/Applications"};
    // Additional roots follow the default ones, and the joined list is reduced as a whole, so that
    // "/Applications" passed as an additional root does not stand beside the default one.
    roots.insert(roots.end(), additionalRoots.begin(), additionalRoots.end());
    roots = uniqueStandardizedPaths(roots);
    log.line("[Phase1] search roots: " + quotedList(roots));

    const double discoveryStart = log.now();
    const std::vector<std::string> bundles = discoverAppBundles(roots);
    log.line(fmt::format("[Phase1] discoverAppBundles took {}ms, found {} bundles",
                         AppUninstallerLog::milliseconds(log.millisecondsSince(discoveryStart)),
                         bundles.size()));

    const double descriptorStart = log.now();
    std::vector<InstalledAppDescriptor> apps;
    // The workers may borrow the local variables because this call returns only when every started
    // index is done. The second function runs on the calling thread, so the list needs no lock.
    // The empty stop token never requests a stop, so every bundle gets its turn.
    runInCompletionOrder<std::optional<InstalledAppDescriptor>>(
        pool_, bundles.size(), maximumDescriptorReads, std::stop_token(),
        [&bundles, &installedSteamIDs](std::size_t index) {
            return makeInstalledAppDescriptor(bundles[index], installedSteamIDs);
        },
        [&apps](std::optional<InstalledAppDescriptor> app) {
            // A bundle that yields no descriptor is skipped, as is one whose read throws, so the
            // count logged as valid can be lower than the number of bundles found.
            if (app)
                apps.push_back(std::move(*app));
        });
    log.line(fmt::format("[Phase1] descriptor() for {} bundles took {}ms, valid {}", bundles.size(),
                         AppUninstallerLog::milliseconds(log.millisecondsSince(descriptorStart)),
                         apps.size()));

    // Descriptors arrive in the order their reads finish, which can differ from run to run;
    // sorting gives callers a steady order.
    sortByDisplayName(apps);
    // The count is read here, before the return statement moves the list away.
    log.line(fmt::format("[Phase1] DONE installedApps — {} apps in {}ms", apps.size(),
                         AppUninstallerLog::milliseconds(log.millisecondsSince(start))));
    return {std::move(apps), std::move(context)};
}

// Built anew for each call. What must last between calls lives in the path size store and in the
// cache of the caller's context, not in this object.
InventoryBundleSizing DefaultAppUninstallerEngine::bundleSizing() const {
    return InventoryBundleSizing(
        pool_, fields_.pathSizeStrategy, fields_.pathSizeStore, fields_.pathSizeFreshnessInterval,
        fields_.bundleSizeWorkerCountOverride, services_.log, services_.environment);
}

BundleSizesByPath DefaultAppUninstallerEngine::populateBundleSizes(
    const std::vector<InstalledAppDescriptor>& apps, const AppInventoryContext* context,
    const BundleSizeProgress& progress, std::stop_token stop) const {
    return bundleSizing().populateBundleSizes(apps, context, progress, std::move(stop));
}

BundleSizesByPath DefaultAppUninstallerEngine::populateBundleSizesWithProgress(
    const std::vector<InstalledAppDescriptor>& apps, const BundleSizeProgress& progress,
    std::stop_token stop) const {
    return bundleSizing().populateBundleSizesWithProgress(apps, progress, std::move(stop));
}

void DefaultAppUninstallerEngine::flushPathSizeCache(const std::set<std::string>& paths,
                                                     const AppInventoryContext* context) const {
    bundleSizing().flushPathSizeCache(paths, context);
}

// Works on its own copy of the plan and returns it with the same candidates in the same order.
// Only sizes and access statuses can change, and a path that has vanished stays in the list,
// marked as missing.
AppUninstallPlan
DefaultAppUninstallerEngine::remeasuredPlan(AppUninstallPlan plan,
                                            const AppInventoryContext* context) const {
    InventoryPathSizeCache* cache = context ? context->pathSizeCache.get() : nullptr;
    for (UninstallCandidate& candidate : plan.candidates) {
        // Blocked, missing and dangerous candidates keep the size and status they had.
        if (candidate.accessStatus != PermissionAccessStatus::accessible ||
            candidate.risk == RiskLevel::dangerous)
            continue;
        // Existence is checked before measuring, so a vanished path is told apart from one that is
        // merely empty. Any other status reported here leaves the stored one as it is.
        if (services_.accessEvaluator(candidate.path).status == PermissionAccessStatus::missing) {
            candidate.accessStatus = PermissionAccessStatus::missing;
            candidate.estimatedBytes = 0;
            continue;
        }
        // Going through the cache lets it learn the new size as well. A candidate planned at 500
        // bytes that now measures 200 is returned with 200, and later readers of that cache can
        // see the same figure.
        candidate.estimatedBytes =
            cache ? cache->remeasure(candidate.path, fields_.pathSizeStrategy).bytes
                  : fields_.pathSizeStrategy(candidate.path);
    }
    return plan;
}

// The hint methods below each build this helper afresh, so hints last from one call to the next
// through the hint store in the fields.
InventoryFootprintHints DefaultAppUninstallerEngine::footprintHints() const {
    return InventoryFootprintHints(
        pool_, {services_.home, fields_.pathSizeStrategy, fields_.pathSizeStore,
                fields_.pathSizeFreshnessInterval, fields_.inventoryFootprintWorkerCountOverride,
                fields_.footprintHintStore, services_.log, services_.environment});
}

AppInventoryPersistedHintsStatus
DefaultAppUninstallerEngine::persistedHintsStatus(const std::vector<InstalledAppDescriptor>& apps,
                                                  Date now, double freshnessInterval) const {
    return footprintHints().persistedHintsStatus(apps, now, freshnessInterval);
}

void DefaultAppUninstallerEngine::storeFootprintHints(
    const FootprintHintsByAppID& hintsByAppID, const std::vector<InstalledAppDescriptor>& apps,
    Date now) const {
    footprintHints().storeFootprintHints(hintsByAppID, apps, now);
}

void DefaultAppUninstallerEngine::pruneFootprintHints(
    const std::vector<InstalledAppDescriptor>& apps, Date now, double maxAge) const {
    footprintHints().pruneFootprintHints(apps, now, maxAge);
}

FootprintHintsByAppID DefaultAppUninstallerEngine::populateInventoryFootprintHints(
    const std::vector<InstalledAppDescriptor>& apps,
    const std::optional<std::string>& homeDirectory, const AppInventoryContext* context,
    const FootprintHintProgress& progress, std::stop_token stop) const {
    return footprintHints().populateInventoryFootprintHints(apps, homeDirectory, context, progress,
                                                            std::move(stop));
}

void DefaultAppUninstallerEngine::invalidateFootprintHint(const InstalledAppDescriptor& app) const {
    footprintHints().invalidateFootprintHint(app);
}

std::vector<AppUninstallPlan> DefaultAppUninstallerEngine::removedAppLeftoversInventory(
    const std::vector<InstalledAppDescriptor>& installedApps,
    const std::optional<std::string>& homeDirectory, const AppInventoryContext* context,
    const RemovedAppInventoryProgress& progress) const {
    // Cached sizes are accepted here because this covers many removed applications at once;
    // runPlan measures afresh for the one plan the user acts on.
    const RemovedAppLeftoversInventory inventory(
        pool_, {planEvaluation(PathSizeReading::cached), fields_.pathSizeStore,
                fields_.pathSizeFreshnessInterval, services_.registryFactory, services_.host,
                services_.systemFlatpakInstallation});
    return inventory.inventory(installedApps, homePathOf(homeDirectory), context, progress);
}

// The size reading is the one setting that differs between callers: cached for the inventory of
// removed applications, afresh for a single plan.
PlanCandidateEvaluation
DefaultAppUninstallerEngine::planEvaluation(PathSizeReading sizeReading) const {
    return PlanCandidateEvaluation(
        pool_, CandidateEvaluator{fields_.pathSizeStrategy, services_.accessEvaluator, sizeReading},
        services_.log);
}

AppUninstallPlan DefaultAppUninstallerEngine::buildPlan(
    const InstalledAppDescriptor& app, const std::optional<std::string>& homeDirectory,
    const std::vector<std::string>& extraNames, const AppInventoryContext* context) const {
    // The text "nil" stands in for an absent identifier in the log line and the label only; the
    // descriptor is passed on with its optional untouched.
    const std::string bundleID = app.bundleID.value_or("nil");
    // knownBundleSize is logged as true or false, not as a number of bytes. The final true makes
    // the run include the application bundle itself among the seeds.
    const PlanRun run{"buildPlan", "seeds ready",
                      fmt::format("{} bundleID={}, contextReuse={}, knownBundleSize={}",
                                  app.displayName, bundleID, context != nullptr,
                                  app.bundleSizeBytes > 0),
                      app.displayName + " <" + bundleID + ">", true};
    return runPlan(run, app, homePathOf(homeDirectory), extraNames, context);
}

AppUninstallPlan DefaultAppUninstallerEngine::buildRemovedAppPlan(
    const std::string& displayName, const std::optional<std::string>& bundleID,
    const std::optional<std::string>& homeDirectory, const std::vector<std::string>& extraNames,
    const AppInventoryContext* context) const {
    // A blank identifier is treated as none, so it reaches neither the seeds nor the label.
    const std::optional<std::string> identifier = trimmedNonEmpty(bundleID);
    std::string name(unicode::trimmedWhitespaceAndNewlines(displayName));
    // The name falls back in steps: a blank name with the identifier "com.example.notes" becomes
    // "com.example.notes", and with no identifier either it becomes "Removed App Search".
    if (name.empty())
        name = identifier.value_or("Removed App Search");
    // The application is gone, so this descriptor is made up to let the run work as it does for an
    // installed one. Its path names no real bundle and its size of 0 means unknown.
    const InstalledAppDescriptor app{
        name,
        identifier,
        std::nullopt,
        "/Removed App Search/" + SteamLibrary::sanitizedPathComponent(identifier.value_or(name)),
        0,
        "Removed app leftovers search"};
    // The final false keeps the made-up bundle path out of the seeds and tells the run to pass on
    // no known bundle size.
    const PlanRun run{"removed-app buildPlan", "removed-app seeds ready",
                      fmt::format("{} bundleID={}, contextReuse={}", name,
                                  identifier.value_or("nil"), context != nullptr),
                      "Removed App <" + identifier.value_or(name) + ">", false};
    return runPlan(run, app, homePathOf(homeDirectory), extraNames, context);
}

// The shared path of both plan kinds. The run record supplies the wording of the log lines and
// says whether the bundle itself takes part; the steps are otherwise the same.
AppUninstallPlan DefaultAppUninstallerEngine::runPlan(const PlanRun& run,
                                                      const InstalledAppDescriptor& app,
                                                      const std::string& homePath,
                                                      const std::vector<std::string>& extraNames,
                                                      const AppInventoryContext* context) const {
    // Declared at function level because usedContext may point into it until the plan is finished;
    // in a narrower scope the pointer would dangle.
    std::optional<AppInventoryContext> ownContext;
    // A null result, whether because no context was given or because it does not fit this home,
    // leads to a context built for the home.
    const AppInventoryContext* usedContext = contextForHome(context, homePath);
    if (usedContext == nullptr)
        usedContext = &ownContext.emplace(makeContext(homePath));
    const AppUninstallerLog& log = services_.log;

    const double start = log.now();
    log.line(fmt::format("[Preview] START {} — {}", run.operation, run.startDetails));
    const double seedsStart = log.now();
    const std::vector<CandidateSeed> seeds =
        leftoverSeeds(app, homePath, extraNames, run.includeAppBundle, usedContext);
    const double seedsMs = log.millisecondsSince(seedsStart);
    log.line(fmt::format("[Preview] {} — {}: {} in {}ms [{}]", run.seedsLine, app.displayName,
                         seeds.size(), AppUninstallerLog::milliseconds(seedsMs),
                         categoryCounts(seeds)));

    // 0 tells the evaluation that no size is known. For an installed application a size above 0
    // spares measuring the bundle again.
    const std::int64_t knownBundleSize = run.includeAppBundle ? app.bundleSizeBytes : 0;
    // The plan is what the user reviews and removes: its sizes hold now, not when a list or
    // an earlier run measured them.
    PlanEvaluationOutcome outcome =
        planEvaluation(PathSizeReading::afresh)
            .evaluatePlanCandidates(app, seeds, knownBundleSize, usedContext->pathSizeCache.get(),
                                    usedContext, run.label);
    // The summary is dereferenced unchecked, so the evaluation must have filled it in. The plan's
    // figures are read here while the plan is still in place.
    log.line(fmt::format("[Preview] DONE {} — {}: seeds={}, rawCandidates={}, finalCandidates={}, "
                         "totalBytes={}, seedsMs={}ms, evaluateMs={}ms, totalMs={}ms",
                         run.operation, app.displayName, seeds.size(),
                         outcome.summary->rawCandidateCount, outcome.plan.candidates.size(),
                         outcome.plan.totalEstimatedBytes(),
                         AppUninstallerLog::milliseconds(seedsMs),
                         AppUninstallerLog::milliseconds(outcome.summary->elapsedMs),
                         AppUninstallerLog::milliseconds(log.millisecondsSince(start))));
    // The explicit move is needed because a member of a local object is not moved implicitly on
    // return; without it the whole plan would be copied.
    return std::move(outcome.plan);
}

} // namespace kelvane

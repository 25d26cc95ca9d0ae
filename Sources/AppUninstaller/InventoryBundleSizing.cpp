/*
 * Measures a list of application bundles in parallel and gathers the sizes by path. Workers run
 * the measuring step, which asks the path-size cache and times the answer; a second step takes
 * each finished measurement, files it, logs slow ones and hands batches to the progress callback.
 * The cache comes from the caller's context when there is one, so sizes can be shared between
 * calls, and is otherwise created for the single call.
 */
#include "AppUninstaller/InventoryBundleSizing.h"

#include "AppUninstaller/CompletionOrderGroup.h"
#include "AppUninstaller/InventoryWorkerCounts.h"
#include "Support/Paths.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace kelvane {

namespace {

constexpr double slowBundleMilliseconds = 500;
constexpr std::size_t progressLineInterval = 10;
constexpr std::size_t topSlowLineCount = 5;

struct SlowBundle {
    std::string name;
    double milliseconds;
};

} // namespace

InventoryBundleSizing::InventoryBundleSizing(
    TaskPool& pool, PathSizeStrategy pathSizeStrategy,
    std::shared_ptr<InventoryPathSizeStoring> pathSizeStore, double pathSizeFreshnessInterval,
    std::optional<int> workerCountOverride, AppUninstallerLog log, EnvironmentLookup environment)
    : pool_(pool), pathSizeStrategy_(std::move(pathSizeStrategy)),
      pathSizeStore_(std::move(pathSizeStore)),
      pathSizeFreshnessInterval_(pathSizeFreshnessInterval),
      workerCountOverride_(workerCountOverride), log_(std::move(log)),
      environment_(std::move(environment)) {}

BundleSizesByPath InventoryBundleSizing::populateBundleSizes(
    const std::vector<InstalledAppDescriptor>& apps, const AppInventoryContext* context,
    const BundleSizeProgress& progress, std::stop_token stop) const {
    const double start = log_.now();
    const auto cache = cacheFor(context);
    const auto workers =
        static_cast<std::size_t>(bundleSizeWorkerCount(workerCountOverride_, environment_));
    // Twice the worker count: 4 workers report after every 8 sizes. The lower bound of 1 keeps the
    // batch test below from passing on an empty batch.
    const std::size_t progressBatch = 2 * workers > 1 ? 2 * workers : 1;
    const std::size_t total = apps.size();
    log_.line(fmt::format("[Phase2] START populateBundleSizes — {} apps, maxConcurrent={}, "
                          "progressBatch={}",
                          total, workers, progressBatch));

    // The paths are copied into shared storage so that the measuring step refers neither to the
    // caller's list nor to this object, and copies of it share one vector.
    auto bundlePaths = std::make_shared<std::vector<std::string>>();
    for (const InstalledAppDescriptor& app : apps)
        bundlePaths->push_back(app.bundlePath);
    const auto measure = [cache, bundlePaths, strategy = pathSizeStrategy_,
                          log = log_](std::size_t index) {
        const double measurementStart = log.now();
        const InventoryPathSizeResult size = cache->size((*bundlePaths)[index], strategy);
        return InventoryPathMeasurement{(*bundlePaths)[index], size.bytes,
                                        log.millisecondsSince(measurementStart), size.source};
    };

    BundleSizesByPath result;
    BundleSizesByPath batch;
    std::vector<SlowBundle> slow;
    std::size_t finished = 0;
    // Changes the locals above without a lock, so it must run one call at a time and not after
    // this method returns. `finished` counts applications while the maps count distinct paths, so
    // a repeated path raises the first but not the second.
    const auto take = [&](InventoryPathMeasurement measurement) {
        result.insert_or_assign(measurement.path, measurement.bytes);
        batch.insert_or_assign(measurement.path, measurement.bytes);
        ++finished;
        // Time spent on an answer that wasn't computed is ignored, since it says nothing about how
        // costly the bundle is. Exactly 500 ms is not yet slow.
        if (measurement.elapsedMs > slowBundleMilliseconds &&
            measurement.source == InventoryPathSizeSource::computed) {
            SlowBundle& entry = slow.emplace_back(SlowBundle{
                std::string(lastPathComponent(measurement.path)), measurement.elapsedMs});
            log_.line(fmt::format("[Phase2] ⚠️ SLOW bundle: {} — {}ms, {} bytes", entry.name,
                                  AppUninstallerLog::milliseconds(entry.milliseconds),
                                  measurement.bytes));
        }
        if (finished % progressLineInterval == 0)
            log_.line(fmt::format("[Phase2] progress: {}/{} done in {}ms", finished, total,
                                  AppUninstallerLog::milliseconds(log_.millisecondsSince(start))));
        // With 20 applications of distinct paths and a batch of 8, the callback runs at 8, 16 and
        // 20. After an early stop `finished` stays below `total`, so the sizes still in `batch`
        // reach the caller only through the returned map.
        if (progress && (batch.size() >= progressBatch || finished == total)) {
            // The batch is emptied before the callback runs, so each size is handed over once.
            const BundleSizesByPath handedOver = std::exchange(batch, {});
            progress(handedOver, finished, total);
        }
    };
    runInCompletionOrder<InventoryPathMeasurement>(pool_, total, workers, stop, measure, take);

    log_.line(fmt::format("[Phase2] DONE populateBundleSizes — {} apps in {}ms, slow({})", finished,
                          AppUninstallerLog::milliseconds(log_.millisecondsSince(start)),
                          slow.size()));
    // Slowest first; the stable sort leaves equal times in the order they finished.
    std::stable_sort(slow.begin(), slow.end(), [](const SlowBundle& lhs, const SlowBundle& rhs) {
        return lhs.milliseconds > rhs.milliseconds;
    });
    for (std::size_t index = 0; index < std::min(slow.size(), topSlowLineCount); ++index)
        log_.line(fmt::format("[Phase2] top slow: {} = {}ms", slow[index].name,
                              AppUninstallerLog::milliseconds(slow[index].milliseconds)));
    return result;
}

BundleSizesByPath InventoryBundleSizing::populateBundleSizesWithProgress(
    const std::vector<InstalledAppDescriptor>& apps, const BundleSizeProgress& progress,
    std::stop_token stop) const {
    // Without a context the cache is private to this call, so sizes held in a context's cache are
    // not consulted.
    return populateBundleSizes(apps, nullptr, progress, std::move(stop));
}

void InventoryBundleSizing::flushPathSizeCache(const std::set<std::string>& paths,
                                               const AppInventoryContext* context) const {
    if (context && context->pathSizeCache)
        context->pathSizeCache->invalidate(paths);
}

std::shared_ptr<InventoryPathSizeCache>
InventoryBundleSizing::cacheFor(const AppInventoryContext* context) const {
    if (context && context->pathSizeCache)
        return context->pathSizeCache;
    // The new cache starts from the shared store and the same freshness interval, so separate
    // calls can still meet through the store.
    return std::make_shared<InventoryPathSizeCache>(pathSizeStore_, pathSizeFreshnessInterval_);
}

} // namespace kelvane

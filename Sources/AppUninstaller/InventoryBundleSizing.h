#pragma once

#include "AppUninstaller/AppInventoryContext.h"
#include "AppUninstaller/AppUninstallerLog.h"
#include "AppUninstaller/InstalledAppDescriptor.h"
#include "AppUninstaller/InventoryPathMeasurement.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/Environment.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

namespace kelvane {

/// Sizes in bytes by bundle path, the path exactly as the descriptor holds it.
using BundleSizesByPath = std::map<std::string, std::int64_t>;

/// Called with the sizes finished since the previous call, the number finished so far and the
/// number of applications; the next measurement starts only after it returned.
using BundleSizeProgress =
    std::function<void(const BundleSizesByPath& batch, std::size_t finished, std::size_t total)>;

/// Phase 2 of the inventory: the bundle size of every listed application, measured through the
/// path-size cache by a bounded number of workers on the shared pool, with progress in batches
/// and "[Phase2]" timing lines. The pool must outlive every call; calls may overlap.
class InventoryBundleSizing {
public:
    InventoryBundleSizing(TaskPool& pool, PathSizeStrategy pathSizeStrategy,
                          std::shared_ptr<InventoryPathSizeStoring> pathSizeStore,
                          double pathSizeFreshnessInterval, std::optional<int> workerCountOverride,
                          AppUninstallerLog log = {},
                          EnvironmentLookup environment = processEnvironmentVariable);

    /// One entry per application, zero sizes included. Measures through the context's cache, or
    /// without a context through a cache of its own for this call. A stop requested on `stop`
    /// starts no further measurement: the ones running are taken and the partial result returned
    /// after the DONE line.
    BundleSizesByPath populateBundleSizes(const std::vector<InstalledAppDescriptor>& apps,
                                          const AppInventoryContext* context,
                                          const BundleSizeProgress& progress,
                                          std::stop_token stop = {}) const;
    BundleSizesByPath
    populateBundleSizesWithProgress(const std::vector<InstalledAppDescriptor>& apps,
                                    const BundleSizeProgress& progress,
                                    std::stop_token stop = {}) const;

    /// Evicts the paths from the context's cache and marks them stale in the store; does nothing
    /// without a context.
    void flushPathSizeCache(const std::set<std::string>& paths,
                            const AppInventoryContext* context) const;

private:
    std::shared_ptr<InventoryPathSizeCache> cacheFor(const AppInventoryContext* context) const;

    TaskPool& pool_;
    PathSizeStrategy pathSizeStrategy_;
    std::shared_ptr<InventoryPathSizeStoring> pathSizeStore_;
    double pathSizeFreshnessInterval_;
    std::optional<int> workerCountOverride_;
    AppUninstallerLog log_;
    EnvironmentLookup environment_;
};

} // namespace kelvane

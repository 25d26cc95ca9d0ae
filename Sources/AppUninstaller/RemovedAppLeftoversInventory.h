#pragma once

#include "AppUninstaller/AppInventoryContext.h"
#include "AppUninstaller/AppUninstallPlan.h"
#include "AppUninstaller/FlatpakInstallations.h"
#include "AppUninstaller/HostApplicationIdentity.h"
#include "AppUninstaller/InstalledApplicationRegistry.h"
#include "AppUninstaller/InstalledIdentityIndex.h"
#include "AppUninstaller/PlanCandidateEvaluation.h"
#include "AppUninstaller/RemovedAppCluster.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// Called with the plan just accepted (or, once at the end, none), the number of clusters
/// processed and their number; the next result is taken only after it returned.
using RemovedAppInventoryProgress = std::function<void(const std::vector<AppUninstallPlan>& plans,
                                                       std::size_t processed, std::size_t total)>;

/// Makes the registry of the applications the system knows, fresh for each run.
using InstalledApplicationRegistryFactory =
    std::function<std::unique_ptr<InstalledApplicationRegistry>(const std::string& homePath)>;

/// The leftovers of applications that are gone, found without being told what to look for: the
/// eleven Library folders, the Flatpak data folders and the Steam games whose folder is gone
/// yield evidence, the evidence
/// merges into one cluster per presumed application, and each cluster is evaluated into a plan
/// for a made-up application, kept when plausible. Never deletes, never throws; the pool must
/// outlive every call, and calls may overlap.
class RemovedAppLeftoversInventory {
public:
    struct Dependencies {
        PlanCandidateEvaluation evaluation;
        std::shared_ptr<InventoryPathSizeStoring> pathSizeStore;
        double pathSizeFreshnessInterval = 86'400;
        InstalledApplicationRegistryFactory registryFactory;
        /// The running application, whose own data is never a leftover; none in tests.
        std::optional<HostApplicationIdentity> host;
        /// The system-wide Flatpak installation, whose applications' data is no leftover.
        std::string systemFlatpakInstallation = defaultSystemFlatpakInstallation;
    };

    RemovedAppLeftoversInventory(TaskPool& pool, Dependencies dependencies);

    /// One plan per accepted removed application: largest total first, then more candidates,
    /// then display name ignoring case. The context's Steam manifests are used whatever home it
    /// was built for; its account folders and path-size cache only when built for `homePath`.
    std::vector<AppUninstallPlan>
    inventory(const std::vector<InstalledAppDescriptor>& installedApps, const std::string& homePath,
              const AppInventoryContext* context,
              const RemovedAppInventoryProgress& progress) const;

    /// The plan of one cluster's made-up application; none when not plausible enough to list.
    /// Its seeds are evaluated on the calling thread, the cluster's own task, so that clusters
    /// beyond the pool's workers cannot leave every worker waiting.
    std::optional<AppUninstallPlan>
    buildRemovedAppInventoryPlan(const RemovedAppCluster& cluster,
                                 InventoryPathSizeCache& cache) const;

private:
    void addSteamLeftovers(const std::string& homePath, const AppInventoryContext* context,
                           const InstalledIdentityIndex& index,
                           std::vector<RemovedAppCluster>& clusters) const;

    TaskPool& pool_;
    Dependencies dependencies_;
};

/// Stable: total estimated bytes descending, then candidate count descending, then display name
/// by the localized case-insensitive order.
void sortRemovedAppPlans(std::vector<AppUninstallPlan>& plans);

} // namespace kelvane

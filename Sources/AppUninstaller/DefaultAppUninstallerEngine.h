#pragma once

#include "AppUninstaller/AppInventoryFootprintHintStoring.h"
#include "AppUninstaller/AppUninstallerLog.h"
#include "AppUninstaller/AppUninstallerProviding.h"
#include "AppUninstaller/FlatpakInstallations.h"
#include "AppUninstaller/InventoryBundleSizing.h"
#include "AppUninstaller/InventoryPathSizeStoring.h"
#include "AppUninstaller/PathAccess.h"
#include "AppUninstaller/PlanCandidateEvaluation.h"
#include "Platform/AppDirectories.h"
#include "Platform/HomeDirectory.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/Environment.h"

#include <memory>
#include <optional>

namespace kelvane {

class BackgroundSaveFailures;

/// The one implementation of the uninstaller engine. Copies are cheap and share the stores and
/// the pool, which must outlive every copy.
class DefaultAppUninstallerEngine final : public AppUninstallerProviding {
public:
    struct Fields {
        PathSizeStrategy pathSizeStrategy;
        std::shared_ptr<AppInventoryFootprintHintStoring> footprintHintStore;
        std::shared_ptr<InventoryPathSizeStoring> pathSizeStore;
        /// Seconds a persisted path size stays usable.
        double pathSizeFreshnessInterval = 86'400;
        /// Clamped where used.
        std::optional<int> bundleSizeWorkerCountOverride;
        std::optional<int> inventoryFootprintWorkerCountOverride;
    };

    /// What the platform supplies; tests replace the home, the log and the access check.
    struct Services {
        HomeDirectory home;
        AppUninstallerLog log = {};
        PathAccessEvaluator accessEvaluator = evaluateAccessStatus;
        EnvironmentLookup environment = processEnvironmentVariable;
        /// The applications the system knows, looked up by the removed-app inventory.
        InstalledApplicationRegistryFactory registryFactory = [](const std::string& homePath) {
            return BundleFolderApplicationRegistry::forHome(homePath);
        };
        /// The running application, never taken for a removed one.
        std::optional<HostApplicationIdentity> host = HostApplicationIdentity::current();
        /// The system-wide Flatpak installation, whose applications are never removed ones.
        std::string systemFlatpakInstallation = defaultSystemFlatpakInstallation;
    };

    DefaultAppUninstallerEngine(Fields fields, Services services, TaskPool& pool);

    /// The stores in their default files under the Application Support folder (persisted path
    /// sizes older than 30 days dropped as they open), the allocated-size measurement, one day of
    /// freshness and no worker-count overrides. The stores' writes, which no caller waits for,
    /// report their outcomes to `saveFailures` when one is given ("uninstallerFootprintHints",
    /// "uninstallerPathSizes").
    static DefaultAppUninstallerEngine
    makeDefault(const AppDirectories& directories, TaskPool& pool,
                std::shared_ptr<BackgroundSaveFailures> saveFailures = nullptr);

    const Fields& fields() const { return fields_; }

    using AppUninstallerProviding::buildPlan;
    using AppUninstallerProviding::buildRemovedAppPlan;
    using AppUninstallerProviding::persistedHintsStatus;
    using AppUninstallerProviding::populateBundleSizes;
    using AppUninstallerProviding::populateInventoryFootprintHints;
    using AppUninstallerProviding::pruneFootprintHints;
    using AppUninstallerProviding::removedAppLeftoversInventory;
    using AppUninstallerProviding::storeFootprintHints;

    std::vector<InstalledAppDescriptor>
    installedApps(const std::vector<std::string>& additionalRoots,
                  bool includeDefaultRoots) const override;
    InstalledAppsWithContext
    installedAppsWithContext(const std::vector<std::string>& additionalRoots,
                             bool includeDefaultRoots) const override;
    AppInventoryPersistedHintsStatus
    persistedHintsStatus(const std::vector<InstalledAppDescriptor>& apps, Date now,
                         double freshnessInterval) const override;
    void storeFootprintHints(const FootprintHintsByAppID& hintsByAppID,
                             const std::vector<InstalledAppDescriptor>& apps,
                             Date now) const override;
    void pruneFootprintHints(const std::vector<InstalledAppDescriptor>& apps, Date now,
                             double maxAge) const override;
    std::vector<AppUninstallPlan>
    removedAppLeftoversInventory(const std::vector<InstalledAppDescriptor>& installedApps,
                                 const std::optional<std::string>& homeDirectory,
                                 const AppInventoryContext* context,
                                 const RemovedAppInventoryProgress& progress) const override;
    BundleSizesByPath populateBundleSizes(const std::vector<InstalledAppDescriptor>& apps,
                                          const AppInventoryContext* context,
                                          const BundleSizeProgress& progress,
                                          std::stop_token stop) const override;
    BundleSizesByPath
    populateBundleSizesWithProgress(const std::vector<InstalledAppDescriptor>& apps,
                                    const BundleSizeProgress& progress,
                                    std::stop_token stop) const override;
    FootprintHintsByAppID populateInventoryFootprintHints(
        const std::vector<InstalledAppDescriptor>& apps,
        const std::optional<std::string>& homeDirectory, const AppInventoryContext* context,
        const FootprintHintProgress& progress, std::stop_token stop) const override;
    void flushPathSizeCache(const std::set<std::string>& paths,
                            const AppInventoryContext* context) const override;
    void invalidateFootprintHint(const InstalledAppDescriptor& app) const override;
    AppUninstallPlan remeasuredPlan(AppUninstallPlan plan,
                                    const AppInventoryContext* context) const override;
    AppUninstallPlan buildPlan(const InstalledAppDescriptor& app,
                               const std::optional<std::string>& homeDirectory,
                               const std::vector<std::string>& extraNames,
                               const AppInventoryContext* context) const override;
    AppUninstallPlan buildRemovedAppPlan(const std::string& displayName,
                                         const std::optional<std::string>& bundleID,
                                         const std::optional<std::string>& homeDirectory,
                                         const std::vector<std::string>& extraNames,
                                         const AppInventoryContext* context) const override;

private:
    /// How one plan build names itself in its "[Preview]" lines.
    struct PlanRun {
        std::string operation;
        std::string seedsLine;
        std::string startDetails;
        std::string label;
        bool includeAppBundle = true;
    };

    AppUninstallPlan runPlan(const PlanRun& run, const InstalledAppDescriptor& app,
                             const std::string& homePath,
                             const std::vector<std::string>& extraNames,
                             const AppInventoryContext* context) const;
    AppInventoryContext makeContext(const std::string& homePath) const;
    std::string homePathOf(const std::optional<std::string>& homeDirectory) const;
    InventoryBundleSizing bundleSizing() const;
    InventoryFootprintHints footprintHints() const;
    PlanCandidateEvaluation planEvaluation(PathSizeReading sizeReading) const;

    Fields fields_;
    Services services_;
    TaskPool& pool_;
};

} // namespace kelvane

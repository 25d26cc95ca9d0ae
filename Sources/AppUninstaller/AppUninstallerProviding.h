#pragma once

#include "AppUninstaller/AppInventoryContext.h"
#include "AppUninstaller/AppInventoryPersistedHintsStatus.h"
#include "AppUninstaller/AppUninstallPlan.h"
#include "AppUninstaller/InstalledAppDescriptor.h"
#include "AppUninstaller/InventoryBundleSizing.h"
#include "AppUninstaller/InventoryFootprintHints.h"
#include "AppUninstaller/RemovedAppLeftoversInventory.h"
#include "Support/Date.h"

#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace kelvane {

struct InstalledAppsWithContext {
    std::vector<InstalledAppDescriptor> apps;
    AppInventoryContext context;
};

/// The uninstaller engine as the rest of the system reaches it. Every operation blocks its
/// caller until done (callers run them on their own tasks), may run at the same time as any
/// other, and never throws. It never deletes anything: plans only propose paths. A home of none
/// means the user's real home folder; a context is reused only when it was built for the home
/// of the call. Progress handlers run on the calling thread, and the next item starts only after
/// the handler returned.
class AppUninstallerProviding {
public:
    virtual ~AppUninstallerProviding() = default;

    /// The application bundles under "/Applications", "~/Applications" (with
    /// `includeDefaultRoots`) and `additionalRoots`, sorted by name.
    virtual std::vector<InstalledAppDescriptor>
    installedApps(const std::vector<std::string>& additionalRoots,
                  bool includeDefaultRoots) const = 0;
    /// The same, with the inventory context built on the way for the later phases.
    virtual InstalledAppsWithContext
    installedAppsWithContext(const std::vector<std::string>& additionalRoots,
                             bool includeDefaultRoots) const = 0;
    /// Which applications have a persisted footprint hint younger than `freshnessInterval`
    /// seconds, and which need a new one.
    virtual AppInventoryPersistedHintsStatus
    persistedHintsStatus(const std::vector<InstalledAppDescriptor>& apps, Date now,
                         double freshnessInterval) const = 0;
    virtual void storeFootprintHints(const FootprintHintsByAppID& hintsByAppID,
                                     const std::vector<InstalledAppDescriptor>& apps,
                                     Date now) const = 0;
    /// Keeps the hints of `apps` and those younger than `maxAge` seconds.
    virtual void pruneFootprintHints(const std::vector<InstalledAppDescriptor>& apps, Date now,
                                     double maxAge) const = 0;
    /// One plan per removed application whose leftovers remain, largest first; each accepted
    /// plan is reported as it is ready, then `([], total, total)` once at the end.
    virtual std::vector<AppUninstallPlan>
    removedAppLeftoversInventory(const std::vector<InstalledAppDescriptor>& installedApps,
                                 const std::optional<std::string>& homeDirectory,
                                 const AppInventoryContext* context,
                                 const RemovedAppInventoryProgress& progress) const = 0;
    /// The bundle sizes by bundle path; a stop starts no further measurement.
    virtual BundleSizesByPath populateBundleSizes(const std::vector<InstalledAppDescriptor>& apps,
                                                  const AppInventoryContext* context,
                                                  const BundleSizeProgress& progress,
                                                  std::stop_token stop) const = 0;
    virtual BundleSizesByPath
    populateBundleSizesWithProgress(const std::vector<InstalledAppDescriptor>& apps,
                                    const BundleSizeProgress& progress,
                                    std::stop_token stop) const = 0;
    /// The footprint hints by application id; a stop starts no further application.
    virtual FootprintHintsByAppID populateInventoryFootprintHints(
        const std::vector<InstalledAppDescriptor>& apps,
        const std::optional<std::string>& homeDirectory, const AppInventoryContext* context,
        const FootprintHintProgress& progress, std::stop_token stop) const = 0;
    /// Forgets the measured sizes of the paths; nothing without a context.
    virtual void flushPathSizeCache(const std::set<std::string>& paths,
                                    const AppInventoryContext* context) const = 0;
    /// Marks the application's persisted hint stale.
    virtual void invalidateFootprintHint(const InstalledAppDescriptor& app) const = 0;
    /// The plan with the size of each candidate a removal may take (accessible, not dangerous)
    /// measured now, in the plan's order: what a removal about to start would move. A candidate
    /// gone meanwhile is missing, of 0 bytes. The context's cache learns the new sizes.
    virtual AppUninstallPlan remeasuredPlan(AppUninstallPlan plan,
                                            const AppInventoryContext* context) const = 0;
    /// The plan of an installed application: its bundle and leftovers.
    virtual AppUninstallPlan buildPlan(const InstalledAppDescriptor& app,
                                       const std::optional<std::string>& homeDirectory,
                                       const std::vector<std::string>& extraNames,
                                       const AppInventoryContext* context) const = 0;
    /// The plan of the leftovers of an application that is gone, found by name or identifier.
    virtual AppUninstallPlan buildRemovedAppPlan(const std::string& displayName,
                                                 const std::optional<std::string>& bundleID,
                                                 const std::optional<std::string>& homeDirectory,
                                                 const std::vector<std::string>& extraNames,
                                                 const AppInventoryContext* context) const = 0;

    // Convenience forms with their defaults.

    static constexpr double defaultHintFreshnessInterval = 86'400;
    static constexpr double defaultHintMaxAge = 2'592'000;

    AppInventoryPersistedHintsStatus
    persistedHintsStatus(const std::vector<InstalledAppDescriptor>& apps) const {
        return persistedHintsStatus(apps, Date::now(), defaultHintFreshnessInterval);
    }
    void storeFootprintHints(const FootprintHintsByAppID& hintsByAppID,
                             const std::vector<InstalledAppDescriptor>& apps) const {
        storeFootprintHints(hintsByAppID, apps, Date::now());
    }
    void pruneFootprintHints(const std::vector<InstalledAppDescriptor>& apps) const {
        pruneFootprintHints(apps, Date::now(), defaultHintMaxAge);
    }
    std::vector<AppUninstallPlan>
    removedAppLeftoversInventory(const std::vector<InstalledAppDescriptor>& installedApps,
                                 const std::optional<std::string>& homeDirectory) const {
        return removedAppLeftoversInventory(installedApps, homeDirectory, nullptr, nullptr);
    }
    std::vector<AppUninstallPlan>
    removedAppLeftoversInventory(const std::vector<InstalledAppDescriptor>& installedApps,
                                 const std::optional<std::string>& homeDirectory,
                                 const RemovedAppInventoryProgress& progress) const {
        return removedAppLeftoversInventory(installedApps, homeDirectory, nullptr, progress);
    }
    std::vector<AppUninstallPlan>
    removedAppLeftoversInventory(const std::vector<InstalledAppDescriptor>& installedApps,
                                 const std::optional<std::string>& homeDirectory,
                                 const AppInventoryContext* context) const {
        return removedAppLeftoversInventory(installedApps, homeDirectory, context, nullptr);
    }

    BundleSizesByPath populateBundleSizes(const std::vector<InstalledAppDescriptor>& apps) const {
        return populateBundleSizesWithProgress(apps, nullptr, {});
    }
    BundleSizesByPath populateBundleSizes(const std::vector<InstalledAppDescriptor>& apps,
                                          const BundleSizeProgress& progress) const {
        return populateBundleSizes(apps, nullptr, progress, {});
    }
    FootprintHintsByAppID
    populateInventoryFootprintHints(const std::vector<InstalledAppDescriptor>& apps) const {
        return populateInventoryFootprintHints(apps, std::nullopt, nullptr, nullptr, {});
    }
    FootprintHintsByAppID
    populateInventoryFootprintHints(const std::vector<InstalledAppDescriptor>& apps,
                                    const AppInventoryContext* context,
                                    const FootprintHintProgress& progress) const {
        return populateInventoryFootprintHints(apps, std::nullopt, context, progress, {});
    }
    /// The form with a home folder and no context (a distinct name, as both forms take three
    /// arguments of which a null one would fit either).
    FootprintHintsByAppID
    populateInventoryFootprintHintsInHome(const std::vector<InstalledAppDescriptor>& apps,
                                          const std::optional<std::string>& homeDirectory,
                                          const FootprintHintProgress& progress) const {
        return populateInventoryFootprintHints(apps, homeDirectory, nullptr, progress, {});
    }
    AppUninstallPlan buildPlan(const InstalledAppDescriptor& app,
                               const std::optional<std::string>& homeDirectory,
                               const std::vector<std::string>& extraNames) const {
        return buildPlan(app, homeDirectory, extraNames, nullptr);
    }
    AppUninstallPlan buildRemovedAppPlan(const std::string& displayName,
                                         const std::optional<std::string>& bundleID,
                                         const std::optional<std::string>& homeDirectory,
                                         const std::vector<std::string>& extraNames) const {
        return buildRemovedAppPlan(displayName, bundleID, homeDirectory, extraNames, nullptr);
    }
};

} // namespace kelvane

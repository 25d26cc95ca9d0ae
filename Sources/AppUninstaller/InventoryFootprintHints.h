#pragma once

#include "AppUninstaller/AppInventoryContext.h"
#include "AppUninstaller/AppInventoryFootprintHintStoring.h"
#include "AppUninstaller/AppInventoryPersistedHintsStatus.h"
#include "AppUninstaller/AppUninstallerLog.h"
#include "AppUninstaller/InstalledAppDescriptor.h"
#include "AppUninstaller/InventoryPathMeasurement.h"
#include "Platform/HomeDirectory.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/Environment.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace kelvane {

/// Footprint hints in bytes by application id (the bundle path as the descriptor holds it).
using FootprintHintsByAppID = std::map<std::string, std::int64_t>;

/// Called with the positive hints found since the previous call, the number of applications
/// finished so far and the number in the call; the next application starts only after it
/// returned.
using FootprintHintProgress = std::function<void(const FootprintHintsByAppID& batch,
                                                 std::size_t finished, std::size_t total)>;

/// The outcome of one application's measurement.
struct InventoryFootprintHintResult {
    std::string appID;
    std::int64_t hint = 0;
    double elapsedMs = 0;
    /// The Library measurements, then the Steam ones.
    std::vector<InventoryPathMeasurement> contributors;
};

/// Phase 2b of the inventory, the estimate of everything each application occupies (its bundle,
/// its Library data and the files of the Steam games linked to it), and the persisted hints that
/// spare measuring it again: which are fresh, storing, pruning and marking one stale. Phase 2b
/// measures a bounded number of applications at a time on the shared pool, which must outlive
/// every call, and logs "[Phase2b]" lines; it never stores hints itself. Calls may overlap.
class InventoryFootprintHints {
public:
    struct Dependencies {
        /// Whose Library is measured when a call names no home folder.
        HomeDirectory realHome;
        PathSizeStrategy pathSizeStrategy;
        std::shared_ptr<InventoryPathSizeStoring> pathSizeStore;
        double pathSizeFreshnessInterval = 86'400;
        std::optional<int> workerCountOverride;
        std::shared_ptr<AppInventoryFootprintHintStoring> footprintHintStore;
        AppUninstallerLog log;
        EnvironmentLookup environment = processEnvironmentVariable;
    };

    InventoryFootprintHints(TaskPool& pool, Dependencies dependencies);

    /// The positive hints by application id. A context is used only when it was built for the
    /// home folder measured; otherwise one is built for the call. A stop requested on `stop`
    /// starts no further application: the running ones are taken and the partial result returned
    /// after the DONE line. No applications: an empty result and no line.
    FootprintHintsByAppID populateInventoryFootprintHints(
        const std::vector<InstalledAppDescriptor>& apps,
        const std::optional<std::string>& homeDirectory, const AppInventoryContext* context,
        const FootprintHintProgress& progress, std::stop_token stop = {}) const;

    /// Each application either has a positive hint stamped at or after `now` minus
    /// `freshnessInterval`, or needs a refresh.
    AppInventoryPersistedHintsStatus
    persistedHintsStatus(const std::vector<InstalledAppDescriptor>& apps, Date now,
                         double freshnessInterval) const;
    /// Stores the hints of at least one byte whose key is the id of one of `apps`, stamped `now`.
    void storeFootprintHints(const FootprintHintsByAppID& hintsByAppID,
                             const std::vector<InstalledAppDescriptor>& apps, Date now) const;
    /// Keeps the hints of `apps` and those stamped at or after `now` minus `maxAge`.
    void pruneFootprintHints(const std::vector<InstalledAppDescriptor>& apps, Date now,
                             double maxAge) const;
    /// Leaves a hint of 0 bytes stamped in the distant past, so the application needs a refresh.
    void invalidateFootprintHint(const InstalledAppDescriptor& app) const;

private:
    TaskPool& pool_;
    Dependencies dependencies_;
};

/// The last `count` user-perceived characters of `text` (all of it when shorter).
std::string lastCharacters(std::string_view text, std::size_t count);

} // namespace kelvane

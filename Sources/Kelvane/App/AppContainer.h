#pragma once

#include "ActionsEngine/ActionsEngineType.h"
#include "ActionsEngine/FileBackedCleanedItemStore.h"
#include "ActionsEngine/OperationLogStore.h"
#include "Analytics/AnalyticsService.h"
#include "AppUninstaller/AppUninstallerProviding.h"
#include "DuplicateEngine/DuplicateEngineType.h"
#include "DuplicateEngine/DuplicateFolderEngineType.h"
#include "DuplicateIndex/DuplicateIndexStoreType.h"
#include "IndexStore/IndexStoreType.h"
#include "MCPServer/KelvaneMCPToolService.h"
#include "MCPServer/MCPAuditLogStoring.h"
#include "Platform/AppDirectories.h"
#include "Platform/InMemoryCredentialStore.h"
#include "Platform/SecureCredentialStore.h"
#include "QueryEngine/DefaultQueryEngine.h"
#include "ReportsEngine/PreparedSnapshotStoreType.h"
#include "ReportsEngine/SnapshotStoreType.h"
#include "ScannerEngine/HybridSnapshotScannerEngine.h"
#include "ScannerEngine/ScannerEngine.h"
#include "ScannerEngine/ScannerPrototypeConfiguration.h"
#include "Support/BackgroundSaveFailures.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/Settings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

struct AppBundle;

/// Every engine and store of the application, each held through its interface and shared, so
/// copying the container copies references, never engines. Built once by the composition root;
/// never changed afterwards. Building it starts no scan, no task and no listener.
///
/// The task pool is declared first so that it is destroyed last: the engines run their work on
/// it and must be gone before it is.
struct AppContainer {
    /// The limits the application fixes for its engines and stores.
    struct Limits {
        static constexpr std::int64_t maxPersistedSessions = 12;
        static constexpr std::int64_t maxPersistedSessionsPerRoot = 1;
        static constexpr std::int64_t maxLoadedNodeSessions = 2;
        static constexpr int maxCachedQuerySessions = 2;
        static constexpr std::int64_t maxPersistedSnapshots = 48;
        static constexpr std::int64_t maxPreparedSnapshots = 12;
        static constexpr std::int64_t scannerBatchSize = 1;
        static constexpr std::int64_t scannerProgressCadence = 1000;
        static constexpr std::int64_t directoryEmissionMaxDepth = 5;
        static constexpr std::int64_t replayProgressCadence = 500;
        static constexpr std::int64_t streamedLargestFilesLimit = defaultStreamedLargestFilesLimit;
        static constexpr std::int64_t operationLogRetentionLimit = 500;
        static constexpr std::int64_t maxPersistedDuplicateSessions = 24;
        static constexpr std::int64_t maxDuplicateHashCacheRecords = 250'000;
        static constexpr std::int64_t mcpAuditLogRetentionLimit = 5000;
    };

    /// Where the container keeps its files and whose home it serves; the composition root takes
    /// the current user's, tests a fixture's.
    struct Configuration {
        AppDirectories directories;
        std::shared_ptr<Settings> settings;
        std::int64_t activeProcessorCount = ScannerPrototypeConfiguration::activeProcessorCount();
        /// Where analytics finds its app key and host; the default finds none, so nothing is
        /// ever sent.
        AnalyticsConfigSources analyticsSources = {};
        /// The host analytics uses when none is configured.
        std::optional<std::string> analyticsDefaultHost = std::nullopt;
        /// Where the MCP token is kept; the default keeps it in memory only.
        std::shared_ptr<SecureCredentialStore> credentialStore =
            std::make_shared<InMemoryCredentialStore>();

        /// Analytics as the running application reads it: `environment`, the keys of `bundle`,
        /// the side files of the application's candidate folders and the build's default host.
        void configureApplicationAnalytics(const AppBundle& bundle, EnvironmentLookup environment);

        /// The current user's folders, the settings file in its configuration folder, the
        /// application's analytics sources and the session's credential store.
        static Configuration current();
    };

    std::shared_ptr<TaskPool> taskPool;
    std::shared_ptr<Settings> settings;
    std::shared_ptr<const ScannerEngine> scanner;
    std::shared_ptr<IndexStoreType> store;
    std::shared_ptr<DefaultQueryEngine> query;
    /// Blocks while it works: reached from tasks, never from the main thread.
    std::shared_ptr<const ActionsEngineType> actions;
    std::shared_ptr<SnapshotStoreType> snapshotStore;
    std::shared_ptr<PreparedSnapshotStoreType> preparedSnapshotStore;
    std::shared_ptr<OperationLogStoring> operationLogStore;
    /// What cleanups took from each scan session, for the session's restore at the next start.
    std::shared_ptr<FileBackedCleanedItemStore> cleanedItemStore;
    /// The home folder every engine was given.
    HomeDirectory home;
    /// Where scanners keep the node files of their scans.
    std::string temporaryFolder;
    /// The application's own data folder (`$XDG_DATA_HOME/Kelvane`), where caches that no store
    /// owns live, such as the disk-map cache files.
    std::string applicationSupportFolder;
    /// The application's data, cache and configuration folders, which scans find and label.
    std::vector<std::string> ownDataFolders;
    /// Main thread only.
    std::shared_ptr<AnalyticsService> analytics;
    /// Blocks while it works: reached from tasks, never from the main thread.
    std::shared_ptr<const AppUninstallerProviding> appUninstaller;
    /// The one duplicate index of the process: it locks its folder against other processes.
    std::shared_ptr<duplicateindex::DuplicateIndexStoreType> duplicateIndex;
    /// Exact duplicate files and folders, each reading and extending the index's hash cache.
    /// Shared with every user of the engines; tests replace them with scripted ones.
    std::shared_ptr<DuplicateEngineType> duplicateEngine;
    std::shared_ptr<DuplicateFolderEngineType> duplicateFolderEngine;
    /// The MCP endpoint's read-only tools over the stores above, for the user's real home.
    /// Blocks while it works: reached from the server's workers, never from the main thread.
    std::shared_ptr<const KelvaneMCPToolService> mcpToolService;
    /// Every request the MCP endpoint admitted or refused for its token or rate.
    std::shared_ptr<MCPAuditLogStoring> mcpAuditLogStore;
    /// Keeps the MCP token. Blocks while it works (D-Bus, files): never on the main thread.
    std::shared_ptr<SecureCredentialStore> credentialStore;
    /// The latest failed save of each store that writes in the background (the disk-map cache,
    /// the uninstaller's caches, the MCP audit log), for the diagnostics.
    std::shared_ptr<BackgroundSaveFailures> backgroundSaveFailures =
        std::make_shared<BackgroundSaveFailures>();

    /// The container of the running application, made from `Configuration::current()`.
    static AppContainer makeDefault();
    static AppContainer make(Configuration configuration);

    /// The scanner's workers: one fewer than the active processors, at least 2.
    static std::int64_t scannerWorkerCount(std::int64_t activeProcessorCount);
    /// The settings of the walker under the scanner.
    static ScannerPrototypeConfiguration scannerConfiguration(std::int64_t activeProcessorCount);
    /// The settings of the caching scanner over that walker: invalidated by file-system events,
    /// its node files in `temporaryFolder`.
    static HybridSnapshotScannerEngine::Options scannerOptions(std::string temporaryFolder);
};

} // namespace kelvane

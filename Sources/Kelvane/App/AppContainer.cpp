/*
 * Wires the application's stores, engines and services together. Configuration gathers what
 * depends on the user and the environment; make then builds the parts from it in dependency order,
 * task pool and index store first, and moves them into one AppContainer. Engines that take a plain
 * reference to the pool or the index store are held by shared pointers whose deleters capture its
 * owner, so they can be kept apart from the container. The pool, the index store, the duplicate
 * index and the record of failed saves are single instances shared by several parts.
 */
#include "Kelvane/App/AppContainer.h"

#include "ActionsEngine/DefaultActionsEngine.h"
#include "ActionsEngine/FileBackedOperationLogStore.h"
#include "ActionsEngine/FreedesktopTrashRecycler.h"
#include "Analytics/HttpAnalyticsClient.h"
#include "AppUninstaller/DefaultAppUninstallerEngine.h"
#include "DevProfiles/DefaultDevProfilesProvider.h"
#include "DuplicateEngine/DefaultDuplicateEngine.h"
#include "DuplicateEngine/DefaultDuplicateFolderEngine.h"
#include "DuplicateIndex/FileBackedDuplicateIndexStore.h"
#include "IndexStore/IndexStore.h"
#include "Kelvane/App/AppBundle.h"
#include "Kelvane/App/CrashReportingBootstrap.h"
#include "Kelvane/Core/BundleInfo.h"
#include "MCPServer/FileBackedMCPAuditLogStore.h"
#include "Platform/SessionCredentialStore.h"
#include "ReportsEngine/FileBackedPreparedSnapshotStore.h"
#include "ReportsEngine/FileBackedSnapshotStore.h"
#include "ScannerEngine/PrototypeScannerEngine.h"
#include "Support/FileBackedSettings.h"

#include <algorithm>

namespace kelvane {
namespace {

#ifdef NDEBUG
// Follows NDEBUG, the macro that also switches assert off, and reaches the analytics client in
// make.
constexpr bool isDebugBuild = false;
#else
constexpr bool isDebugBuild = true;
#endif

// The service gets the same store, query engine, snapshot store and duplicate index instances as
// the container, but a dev-profile provider made just for it.
std::shared_ptr<const KelvaneMCPToolService>
makeMCPToolService(std::shared_ptr<IndexStoreType> store, std::shared_ptr<DefaultQueryEngine> query,
                   std::shared_ptr<SnapshotStoreType> snapshotStore,
                   std::shared_ptr<duplicateindex::DuplicateIndexStoreType> duplicateIndex,
                   const HomeDirectory& home, const std::shared_ptr<TaskPool>& taskPool) {
    DefaultDevProfilesProvider::Options options;
    // Captures a copy of the path, because home is a reference that the provider may outlive.
    options.defaultHomePath = [path = home.path()] { return path; };
    // The provider sizes folders on the pool's tasks, so it keeps the pool alive.
    auto devProfiles = std::shared_ptr<const DevProfilesProviding>(
        new DefaultDevProfilesProvider(*taskPool, std::move(options)),
        [taskPool](const DevProfilesProviding* provider) { delete provider; });
    return std::make_shared<const KelvaneMCPToolService>(KelvaneMCPToolService::Dependencies{
        std::move(store), std::move(query), std::move(snapshotStore), std::move(devProfiles),
        std::move(duplicateIndex), DuplicateReportLogger::forMCPTools(), home.path()});
}

} // namespace

// A pass-through, so scannerConfiguration and other callers get the count from one rule.
std::int64_t AppContainer::scannerWorkerCount(std::int64_t activeProcessorCount) {
    return ScannerPrototypeConfiguration::scannerWorkerCount(activeProcessorCount);
}

// Arguments go by position. The worker count is the one value derived from the parameter; the rest
// is fixed by Limits or by constants written here.
ScannerPrototypeConfiguration
AppContainer::scannerConfiguration(std::int64_t activeProcessorCount) {
    return ScannerPrototypeConfiguration(
        ScanPrototype::bulkGetattrlist, scannerWorkerCount(activeProcessorCount),
        Limits::scannerBatchSize, Limits::scannerProgressCadence,
        FileSizeAccountingMode::physicalOnDiskBytes, NodeEmissionMode::all(), true,
        Limits::directoryEmissionMaxDepth, 0);
}

// Options of the scanner that wraps the base one in make; the temporary folder is the one part the
// caller supplies.
HybridSnapshotScannerEngine::Options AppContainer::scannerOptions(std::string temporaryFolder) {
    HybridSnapshotScannerEngine::Options options;
    options.invalidation = SnapshotInvalidationStrategy::fsevents;
    options.progressCadence = Limits::replayProgressCadence;
    options.streamedLargestFilesLimit = Limits::streamedLargestFilesLimit;
    options.temporaryFolder = std::move(temporaryFolder);
    return options;
}

AppContainer::Configuration AppContainer::Configuration::current() {
    AppDirectories directories(HomeDirectory::current());
    // Must come before directories is moved into the configuration, since the settings path is
    // derived from its home folder.
    auto settings = std::make_shared<FileBackedSettings>(
        FileBackedSettings::defaultPath(processEnvironmentVariable, directories.home().path()));
    Configuration configuration{std::move(directories), std::move(settings)};
    configuration.configureApplicationAnalytics(AppBundle::main(), processEnvironmentVariable);
    // Reads configuration.directories because the local one has been moved from.
    configuration.credentialStore = SessionCredentialStore::makeDefault(configuration.directories);
    return configuration;
}

// Takes the bundle and the environment as arguments, so it can be given others than those of the
// running process. Sources set earlier are replaced as a whole.
void AppContainer::Configuration::configureApplicationAnalytics(const AppBundle& bundle,
                                                                EnvironmentLookup environment) {
    analyticsSources = {bundle.infoDictionary, std::move(environment),
                        CrashReportingBootstrap::candidateFolders(bundle)};
    // An empty build constant leaves the host already configured in place.
    if (!BundleInfo::analyticsDefaultHost.empty())
        analyticsDefaultHost = std::string(BundleInfo::analyticsDefaultHost);
}

AppContainer AppContainer::makeDefault() {
    return make(Configuration::current());
}

AppContainer AppContainer::make(Configuration configuration) {
    // A reference into configuration, valid to the end of make. The moves below take other
    // members, so the folders stay readable through the return statement.
    const AppDirectories& directories = configuration.directories;
    // Shared by the scanners, the uninstaller, both duplicate engines and the dev-profile
    // provider.
    auto taskPool = std::make_shared<TaskPool>();

    // Held by a shared pointer because the query engine below takes a plain reference to it and
    // its deleter must be able to keep it alive.
    auto store = std::make_shared<FileBackedIndexStore>(
        directories.applicationSupportFolder() + "/IndexStore", Limits::maxPersistedSessions,
        Limits::maxPersistedSessionsPerRoot, Limits::maxLoadedNodeSessions, directories.home());
    // Each engine keeps alive what it refers to, so a reference held apart from the container
    // never outlives its store or pool.
    auto query = std::shared_ptr<DefaultQueryEngine>(
        new DefaultQueryEngine(*store, Limits::maxCachedQuerySessions),
        [store](DefaultQueryEngine* engine) { delete engine; });

    auto trash =
        std::make_shared<FreedesktopTrashRecycler>(FreedesktopTrash::forCurrentUser(directories));
    // One recycler fills two of the dependencies, so both roles work on the same object.
    auto actions = std::make_shared<const DefaultActionsEngine>(DefaultActionsEngine::Dependencies{
        directories.home(), trash, trash,
        std::make_shared<const AdministratorRemoval>(AdministratorRemoval::Settings{})});

    // The prepared snapshots go to a folder inside this one, with a limit of their own.
    const std::string reportsFolder = directories.applicationSupportFolder() + "/ReportsStore";
    auto snapshotStore =
        std::make_shared<FileBackedSnapshotStore>(reportsFolder, Limits::maxPersistedSnapshots);
    auto preparedSnapshotStore = std::make_shared<FileBackedPreparedSnapshotStore>(
        reportsFolder + "/prepared", Limits::maxPreparedSnapshots);

    auto operationLogStore = std::make_shared<FileBackedOperationLogStore>(
        FileBackedOperationLogStore::defaultPath(directories), Limits::operationLogRetentionLimit);
    auto cleanedItemStore = std::make_shared<FileBackedCleanedItemStore>(
        directories.applicationSupportFolder() + "/CleanedItems");

    // A shared pointer destroys its deleter after running it, so the captured pool is still there
    // while the engine is being destroyed, even if this was the pool's last owner.
    auto baseScanner = std::shared_ptr<const ScannerEngine>(
        new PrototypeScannerEngine(scannerConfiguration(configuration.activeProcessorCount),
                                   *taskPool),
        [taskPool](const ScannerEngine* engine) { delete engine; });
    // The base scanner is handed over whole: from here on it is reached through this outer one,
    // and it is the outer one that goes into the container.
    auto scanner = std::shared_ptr<const ScannerEngine>(
        new HybridSnapshotScannerEngine(std::move(baseScanner), *taskPool,
                                        scannerOptions(directories.temporaryFolderPath())),
        [taskPool](const ScannerEngine* engine) { delete engine; });

    // The fields are filled in before the client is moved into the dependencies; after that this
    // pointer is empty.
    auto analyticsClient = std::make_shared<SharedAnalyticsClient>();
    analyticsClient->client = std::make_shared<HttpAnalyticsClient>();
    analyticsClient->defaultHost = configuration.analyticsDefaultHost;
    analyticsClient->isDebugBuild = isDebugBuild;
    // One record for analytics, the uninstaller and the audit log. It is also returned in the
    // container, so what the three report can be read in one place.
    auto backgroundSaveFailures = std::make_shared<BackgroundSaveFailures>();
    // The settings pointer is copied because the container needs it too, whereas the sources have
    // no later reader here and are moved.
    AnalyticsService::Dependencies analyticsDependencies{
        .defaults = configuration.settings,
        .sources = std::move(configuration.analyticsSources),
        .client = std::move(analyticsClient),
        .backgroundSaveFailures = backgroundSaveFailures};
    auto analytics = std::make_shared<AnalyticsService>(std::move(analyticsDependencies));

    // makeDefault is given the pool itself, not its shared pointer, so the deleter has to hold it,
    // as with the scanners.
    auto appUninstaller = std::shared_ptr<const AppUninstallerProviding>(
        new DefaultAppUninstallerEngine(DefaultAppUninstallerEngine::makeDefault(
            directories, *taskPool, backgroundSaveFailures)),
        [taskPool](const AppUninstallerProviding* engine) { delete engine; });

    // Both duplicate engines and the tool service are given this one instance, instead of each
    // opening the folder separately.
    auto duplicateIndex = std::make_shared<duplicateindex::FileBackedDuplicateIndexStore>(
        duplicateindex::defaultDuplicateIndexFolder(directories),
        Limits::maxPersistedDuplicateSessions, Limits::maxDuplicateHashCacheRecords,
        duplicateindex::duplicateIndexLoggerFromEnvironment());
    auto duplicateEngine = std::shared_ptr<DuplicateEngineType>(
        new DefaultDuplicateEngine(*taskPool, duplicateIndex),
        [taskPool](const DuplicateEngineType* engine) { delete engine; });
    auto duplicateFolderEngine = std::shared_ptr<DuplicateFolderEngineType>(
        new DefaultDuplicateFolderEngine(*taskPool, duplicateIndex),
        [taskPool](const DuplicateFolderEngineType* engine) { delete engine; });
    // Passes copies of the pointers, so it must run before the return statement moves them away.
    auto mcpToolService = makeMCPToolService(store, query, snapshotStore, duplicateIndex,
                                             directories.home(), taskPool);
    auto mcpAuditLogStore = std::make_shared<FileBackedMCPAuditLogStore>(
        FileBackedMCPAuditLogStore::defaultPath(directories.applicationSupportFolder()),
        Limits::mcpAuditLogRetentionLimit);
    // The listener shares ownership of the record, so it can still report while the log store
    // lives, even after the container is gone. The key tells this store's outcomes from those of
    // the others.
    mcpAuditLogStore->setSaveListener([backgroundSaveFailures](const SaveOutcome& outcome) {
        backgroundSaveFailures->record(backgroundStore::mcpAuditLog, outcome);
    });

    // The values go by position, in the order AppContainer expects; two neighbouring folder
    // strings could be swapped without a compile error. The local pointers are moved from here, so
    // code that needs them belongs above this statement.
    return AppContainer{std::move(taskPool),
                        std::move(configuration.settings),
                        std::move(scanner),
                        std::move(store),
                        std::move(query),
                        std::move(actions),
                        std::move(snapshotStore),
                        std::move(preparedSnapshotStore),
                        std::move(operationLogStore),
                        std::move(cleanedItemStore),
                        directories.home(),
                        directories.temporaryFolderPath(),
                        directories.applicationSupportFolder(),
                        directories.ownDataFolders(),
                        std::move(analytics),
                        std::move(appUninstaller),
                        std::move(duplicateIndex),
                        std::move(duplicateEngine),
                        std::move(duplicateFolderEngine),
                        std::move(mcpToolService),
                        std::move(mcpAuditLogStore),
                        std::move(configuration.credentialStore),
                        std::move(backgroundSaveFailures)};
}

} // namespace kelvane

/*
 * Builds real containers over a temporary home and checks how they are wired: the concrete type
 * behind each store pointer, its path, its limits, and the worker count for the scanner. The
 * environment is faked, so the data folder comes from the test and not from the machine. Building
 * a container must leave the disk untouched, and its query engine must be able to outlive it.
 */
#include "ActionsEngine/FileBackedOperationLogStore.h"
#include "AppUninstaller/DefaultAppUninstallerEngine.h"
#include "AppUninstaller/FileBackedAppInventoryFootprintHintStore.h"
#include "AppUninstaller/FileBackedInventoryPathSizeStore.h"
#include "IndexStore/IndexStore.h"
#include "Kelvane/App/AppContainer.h"
#include "MCPServer/FileBackedMCPAuditLogStore.h"
#include "ReportsEngine/FileBackedPreparedSnapshotStore.h"
#include "ReportsEngine/FileBackedSnapshotStore.h"
#include "Support/InMemorySettings.h"
#include "TestSupport/FakeEnvironment.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(AppContainerTests, ScannerWorkersAreOneFewerThanProcessorsAndAtLeastTwo) {
    // The count is processors minus one but not below two: 3 gives 2, 4 gives 3, and a single
    // processor still gets 2.
    for (const auto& [processors, workers] :
         std::vector<std::pair<int, int>>{{1, 2}, {2, 2}, {3, 2}, {4, 3}, {10, 9}, {16, 15}})
        EXPECT_EQ(AppContainer::scannerWorkerCount(processors), workers) << processors;
    const ScannerPrototypeConfiguration walker = AppContainer::scannerConfiguration(8);
    EXPECT_EQ(walker.prototype, ScanPrototype::bulkGetattrlist);
    // Follows the same rule as above: 8 processors less one.
    EXPECT_EQ(walker.maxParallelWorkers, 7);
    EXPECT_EQ(walker.fileSizeAccounting, FileSizeAccountingMode::physicalOnDiskBytes);
    EXPECT_EQ(walker.directoryEmissionMaxDepth, 5);
}

TEST(AppContainerTests, StoresLiveInTheDataFolderWithTheirLimitsAndTouchNothing) {
    testing::TemporaryFolder home;
    // Lies inside the home folder but is not created here, so a store that made its folder early
    // would show up in the check for an empty home.
    const std::string dataHome = home.path() + "/data";
    AppContainer container =
        AppContainer::make({AppDirectories(HomeDirectory(home.path()),
                                           testing::fakeEnvironment({{"XDG_DATA_HOME", dataHome}})),
                            std::make_shared<InMemorySettings>(), 4});

    // The container holds its stores by interface; the cast proves which kind was chosen and gives
    // access to its paths and limits. A failed cast gives null, so the assertion has to stop the
    // test before the pointer is used.
    const auto* store = dynamic_cast<const FileBackedIndexStore*>(container.store.get());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->rootDirectory(), dataHome + "/Kelvane/IndexStore");
    EXPECT_EQ(store->maxPersistedSessions(), 12);
    EXPECT_EQ(store->maxPersistedSessionsPerRoot(), 1);
    EXPECT_EQ(store->maxLoadedNodeSessions(), 2);
    // Equal to the number of sessions whose nodes the store keeps loaded.
    EXPECT_EQ(container.query->maxCachedSessions(), 2);
    const auto* snapshots =
        dynamic_cast<const FileBackedSnapshotStore*>(container.snapshotStore.get());
    ASSERT_NE(snapshots, nullptr);
    EXPECT_EQ(snapshots->rootDirectory(), dataHome + "/Kelvane/ReportsStore");
    EXPECT_EQ(snapshots->retentionLimit(), 48);
    const auto* prepared =
        dynamic_cast<const FileBackedPreparedSnapshotStore*>(container.preparedSnapshotStore.get());
    ASSERT_NE(prepared, nullptr);
    // Nested inside the snapshot store's own root, so code that lists or clears ReportsStore has
    // to allow for this subfolder.
    EXPECT_EQ(prepared->rootDirectory(), dataHome + "/Kelvane/ReportsStore/prepared");
    EXPECT_EQ(prepared->retentionLimit(), 12);
    const auto* operationLog =
        dynamic_cast<const FileBackedOperationLogStore*>(container.operationLogStore.get());
    ASSERT_NE(operationLog, nullptr);
    EXPECT_EQ(operationLog->path(), dataHome + "/Kelvane/operation-log.json");
    EXPECT_EQ(operationLog->retentionLimit(), 500);
    const auto* uninstaller =
        dynamic_cast<const DefaultAppUninstallerEngine*>(container.appUninstaller.get());
    ASSERT_NE(uninstaller, nullptr);
    // The two uninstaller stores are not members of the container, so they are reached through the
    // engine's fields.
    const auto* hints = dynamic_cast<const FileBackedAppInventoryFootprintHintStore*>(
        uninstaller->fields().footprintHintStore.get());
    const auto* sizes = dynamic_cast<const FileBackedInventoryPathSizeStore*>(
        uninstaller->fields().pathSizeStore.get());
    ASSERT_NE(hints, nullptr);
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(hints->path(), dataHome + "/Kelvane/app-uninstaller-footprint-hints.json");
    EXPECT_EQ(sizes->path(), dataHome + "/Kelvane/app-uninstaller-path-size-cache.json");
    const auto* auditLog =
        dynamic_cast<const FileBackedMCPAuditLogStore*>(container.mcpAuditLogStore.get());
    ASSERT_NE(auditLog, nullptr);
    EXPECT_EQ(auditLog->path(), dataHome + "/Kelvane/mcp-audit-log.json");
    EXPECT_EQ(auditLog->retentionLimit(), 5000);
    ASSERT_NE(container.mcpToolService, nullptr);
    EXPECT_EQ(container.mcpToolService->homePath(), home.path());
    const JSONValue info = container.mcpToolService->callTool(
        "get_server_info", {}, {MCPPathPolicy::generalized, "1.0.0", "0.1.0", "dev-build", "", {}});
    EXPECT_EQ(info.member("features")->encoded(), R"(["duplicate_summary"])")
        << "the duplicate index is configured";
    EXPECT_EQ(container.home.path(), home.path());
    // Checked after the tool call too, so neither building the container nor asking for server
    // info may write to the home folder.
    EXPECT_TRUE(testing::folderEntries(home.path()).empty());

    // A query engine kept apart from its container still has its store.
    const std::shared_ptr<DefaultQueryEngine> query = container.query;
    // Assigning over the container drops its references to the old store. The call below then
    // works only if the engine shares ownership of that store; a plain pointer would dangle.
    container = AppContainer::make(
        {AppDirectories(HomeDirectory(home.path()), testing::fakeEnvironment({})),
         std::make_shared<InMemorySettings>(), 4});
    EXPECT_TRUE(query->cachedSessionIDs().empty());
}

} // namespace
} // namespace kelvane

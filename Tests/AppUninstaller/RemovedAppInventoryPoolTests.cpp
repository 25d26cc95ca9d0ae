/*
 * Runs the inventory of removed apps on a small pool with more clusters than workers and checks
 * that it comes to an end. The call is made on a thread of its own, and the test waits for it with
 * a time limit, so that a standstill shows up as a failed wait.
 */
#include "AppUninstaller/AllocatedSize.h"
#include "AppUninstaller/DefaultAppUninstallerEngine.h"
#include "AppUninstaller/InMemoryAppInventoryFootprintHintStore.h"
#include "AppUninstaller/InMemoryInventoryPathSizeStore.h"
#include "BundleFixtures.h"

#include <gtest/gtest.h>

#include <future>

using namespace kelvane;
using namespace kelvane::testing;

namespace {

// Each cluster's task waits for its plan; were its seeds evaluated by further tasks of the same
// pool, more clusters than workers would leave every worker waiting for work none can start.
TEST(RemovedAppInventoryPool, MoreClustersThanWorkersStillFinish) {
    TemporaryFolder home;
    const std::string h = home.path();
    for (const std::string name : {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot"}) {
        // Both folders of a name carry the same identifier and so form one cluster, which makes
        // six clusters and, at the end, six plans.
        const std::string id = "com.gone." + name + "tool";
        writeFile(h + "/Library/Application Support/" + id + "/data", std::string(4096, 'x'));
        writeFile(h + "/Library/Caches/" + id + "/data", std::string(4096, 'x'));
    }
    // Two workers against six clusters: the first two cluster tasks already take up the whole
    // pool.
    TaskPool pool(TaskPool::Options{2, std::chrono::milliseconds(1000)});
    const DefaultAppUninstallerEngine engine(
        {defaultPathSize, std::make_shared<InMemoryAppInventoryFootprintHintStore>(),
         std::make_shared<InMemoryInventoryPathSizeStore>(), 86'400, std::nullopt, std::nullopt},
        {HomeDirectory(h), AppUninstallerLog([](std::string_view) {}, [] { return 0.0; }),
         evaluateAccessStatus, [](std::string_view) { return std::nullopt; },
         [h](const std::string&) {
             // This folder is not created, so no bundle found there can make one of the six
             // identifiers count as installed.
             return std::make_unique<BundleFolderApplicationRegistry>(
                 std::vector<std::string>{h + "/Applications"});
         },
         std::nullopt},
        pool);
    auto plans = std::async(std::launch::async,
                            [&] { return engine.removedAppLeftoversInventory({}, h).size(); });
    ASSERT_EQ(plans.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(plans.get(), 6u);
}

} // namespace

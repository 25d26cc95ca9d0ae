// Runs the MCP endpoint as the application does (router, tool service, audit log of 5,000
// entries) over 50 fixture scan sessions until SIGINT or SIGTERM, then stops it and lets the
// requests in flight finish.
// Usage: KELVANE_MCP_BENCH_TOKEN=... kelvane-mcp-bench-server DATA_FOLDER [PORT]
// Prints "listening PORT" once the endpoint is up. The token is read from the environment so
// that it appears on no command line.
#include "DevProfiles/DefaultDevProfilesProvider.h"
#include "IndexStore/InMemoryIndexStore.h"
#include "MCPServer/FileBackedMCPAuditLogStore.h"
#include "MCPServer/KelvaneMCPRouter.h"
#include "MCPServer/KelvaneMCPServer.h"
#include "MCPServer/KelvaneMCPToolService.h"
#include "QueryEngine/DefaultQueryEngine.h"
#include "ReportsEngine/FileBackedSnapshotStore.h"
#include "Support/Concurrency/TaskPool.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

using namespace kelvane;

namespace {

constexpr std::int64_t auditRetention = 5000;
constexpr std::int64_t bodyLimit = 1'000'000;
constexpr int fixtureSessionCount = 50;

// Finished scans of the fixture home a day apart, so that list_scan_sessions sorts and pages
// real records; their node lists are empty, as list_scan_sessions never reads them.
void addFixtureSessions(IndexStoreType& indexStore, const std::string& homePath) {
    constexpr double firstStart = 800'000'000;
    constexpr double day = 86'400;
    for (int index = 0; index < fixtureSessionCount; ++index) {
        ScanSession session;
        session.id = UUID::random();
        session.rootPath = homePath + "/Projects/project-" + std::to_string(index);
        session.startedAt = Date(firstStart + index * day);
        session.finishedAt = session.startedAt.addingSeconds(90);
        session.stats.scannedItemsCount = 10'000 + index;
        session.stats.discoveredBytes = 1'000'000'000LL + index;
        indexStore.save(std::move(session), std::make_shared<const std::vector<FileNode>>());
    }
}

MCPServerConfiguration benchConfiguration(std::string token, std::uint16_t port) {
    return {std::move(token),
            port,
            "/mcp",
            std::numeric_limits<std::int64_t>::max(),
            bodyLimit,
            bodyLimit,
            MCPPathPolicy::generalized,
            "1.0.0",
            "0.1.0",
            "Kelvane MCP",
            "bench"};
}

// Blocked before any thread starts, so that every thread inherits the mask and only sigwait
// receives them.
sigset_t blockTerminationSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

} // namespace

int main(int argc, char** argv) {
    const char* token = std::getenv("KELVANE_MCP_BENCH_TOKEN");
    if (argc < 2 || !token || !*token) {
        std::fprintf(stderr, "usage: KELVANE_MCP_BENCH_TOKEN=... %s DATA_FOLDER [PORT]\n", argv[0]);
        return 2;
    }
    const std::string dataFolder = argv[1];
    const auto port = static_cast<std::uint16_t>(argc > 2 ? std::atoi(argv[2]) : 0);
    const sigset_t signals = blockTerminationSignals();

    TaskPool pool;
    const std::string homePath = dataFolder + "/home";
    auto indexStore = std::make_shared<InMemoryIndexStore>();
    addFixtureSessions(*indexStore, homePath);
    KelvaneMCPToolService::Dependencies dependencies;
    dependencies.indexStore = indexStore;
    dependencies.queryEngine = std::make_shared<DefaultQueryEngine>(*indexStore);
    dependencies.snapshotStore =
        std::make_shared<FileBackedSnapshotStore>(dataFolder + "/ReportsStore");
    dependencies.devProfilesProvider = std::make_shared<DefaultDevProfilesProvider>(pool);
    dependencies.homePath = homePath;
    auto toolService = std::make_shared<const KelvaneMCPToolService>(std::move(dependencies));
    auto auditStore = std::make_shared<FileBackedMCPAuditLogStore>(
        FileBackedMCPAuditLogStore::defaultPath(dataFolder), auditRetention);

    const MCPServerConfiguration configuration = benchConfiguration(token, port);
    auto router = std::make_shared<KelvaneMCPRouter>(configuration, toolService, auditStore);
    {
        KelvaneMCPServer server(router);
        try {
            const MCPServerRuntimeSnapshot running = server.start(configuration);
            std::printf("listening %u\n", static_cast<unsigned>(*running.port));
            std::fflush(stdout);
        } catch (const MCPServerError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
        int received = 0;
        sigwait(&signals, &received);
    }
    std::printf("stopped\n");
    return 0;
}

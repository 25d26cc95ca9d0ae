// A real MCP endpoint on a free loopback port over fixture stores, for the client test: it
// prints "PORT <n>" once listening and serves until its standard input closes. The bearer
// token comes from KELVANE_MCP_TEST_TOKEN (never the command line, which other users can read);
// the audit log goes to the folder given as the first argument, the rate limit is the second.
//
// The unit-test binary of this folder gathers every source below it; only the server's own
// target defines KELVANE_MCP_TEST_SERVER, so the unit tests see an empty file.

#ifdef KELVANE_MCP_TEST_SERVER

#include "MCPServer/FileBackedMCPAuditLogStore.h"
#include "MCPServer/KelvaneMCPRouter.h"
#include "MCPServer/KelvaneMCPServer.h"
#include "MCPToolFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace kelvane::testing {
namespace {

void fillStores(ToolServiceFixture& fixture) {
    const std::string home(fixtureHome);
    fixture.save(indexSession(toolUUID(1), home, 790'000'000, 790'000'060),
                 {node(home + "/Movies/trip.mov", 4'000'000'000),
                  node(home + "/Library/Caches/big.cache", 700'000'000),
                  node(home + "/Documents", 900'000'000, FileNodeKind::directory)});
    using Kind = SnapshotFootprintEntryKind;
    fixture.snapshotStore->snapshots = {snapshot(toolUUID(11), home, 790'000'000, 10'000),
                                        snapshot(toolUUID(12), home, 790'100'000, 12'000)};
    fixture.snapshotStore->entriesByID[toolUUID(11)] = {{home + "/Movies", 9'000, Kind::directory},
                                                        {home + "/Music", 1'000, Kind::directory}};
    fixture.snapshotStore->entriesByID[toolUUID(12)] = {{home + "/Movies", 11'500, Kind::directory},
                                                        {home + "/Music", 500, Kind::directory}};
}

int serve(const std::string& auditFolder, std::int64_t rateLimit) {
    const char* token = std::getenv("KELVANE_MCP_TEST_TOKEN");
    if (token == nullptr || *token == '\0') {
        std::cerr << "KELVANE_MCP_TEST_TOKEN is not set\n";
        return 2;
    }
    ToolServiceFixture fixture;
    fillStores(fixture);
    const MCPServerConfiguration configuration =
        MCPServerConfiguration::normalised({.token = token,
                                            .port = 0,
                                            .endpointPath = "/mcp",
                                            .rateLimitPerMinute = rateLimit,
                                            .maxRequestBodyBytes = 1'000'000,
                                            .maxResponseBodyBytes = 1'000'000,
                                            .pathPolicy = MCPPathPolicy::generalized,
                                            .apiVersion = "1.0.0",
                                            .serverVersion = "1.0.0",
                                            .serverName = "kelvane-mcp",
                                            .appVersion = "test"});
    auto auditStore = std::make_shared<FileBackedMCPAuditLogStore>(
        FileBackedMCPAuditLogStore::defaultPath(auditFolder), 5000);
    auto router = std::make_shared<KelvaneMCPRouter>(configuration, fixture.service(), auditStore);
    KelvaneMCPServer server(router);
    const MCPServerRuntimeSnapshot running = server.start(configuration);
    std::cout << "PORT " << running.port.value_or(0) << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
    }
    server.stop();
    return 0;
}

} // namespace
} // namespace kelvane::testing

int main(int argumentCount, char** arguments) {
    if (argumentCount != 3) {
        std::cerr << "usage: kelvane-mcp-test-server <audit folder> <rate limit per minute>\n";
        return 2;
    }
    try {
        return kelvane::testing::serve(arguments[1], std::atoll(arguments[2]));
    } catch (const std::exception& error) {
        std::cerr << "kelvane-mcp-test-server: " << error.what() << "\n";
        return 1;
    }
}

#endif

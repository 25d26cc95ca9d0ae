/*
 * Builds the tool groups once from the injected dependencies and routes each call by name to one
 * of their methods. The constructor standardises the home path and bundles it with the volume
 * lookup and the login name, so that the groups judge paths by the same places. After construction
 * the groups are reached only through a pointer to const, which is what lets calls run side by
 * side without a lock here.
 */
#include "MCPServer/KelvaneMCPToolService.h"

#include "MCPServer/MCPDevCleanupTool.h"
#include "MCPServer/MCPDuplicateTools.h"
#include "MCPServer/MCPLargestItemsTool.h"
#include "MCPServer/MCPPathPolicy.h"
#include "MCPServer/MCPScanSessionTools.h"
#include "MCPServer/MCPSnapshotTools.h"
#include "MCPServer/MCPToolDescriptors.h"
#include "Platform/MountTableWatch.h"
#include "Support/Paths.h"

namespace kelvane {

// Defined in this file so that the header needs none of the tool headers.
struct KelvaneMCPToolService::Tools {
    std::string homePath;
    MCPScanSessionTools scanSessions;
    MCPLargestItemsTool largestItems;
    MCPSnapshotTools snapshots;
    MCPDevCleanupTool devCleanup;
    MCPDuplicateTools duplicates;
};

namespace {

std::string standardizedHomePath(const std::string& path) {
    // The home path is compared byte for byte with standardised paths, so it must be one too.
    return mcpStandardizedPath(path);
}

} // namespace

std::optional<std::string>
KelvaneMCPToolService::externalVolumeMountPointNow(std::string_view path) {
    // Each watch has a descriptor of its own, whose change mark only its own thread takes.
    thread_local MountTableWatch watch;
    // The watch is built on a thread's first call and reused until that thread ends, while the
    // user name is asked for on every call.
    return externalVolumeMountPoint(path, *watch.current(), currentUserName());
}

KelvaneMCPToolService::KelvaneMCPToolService(Dependencies dependencies) {
    std::string home = standardizedHomePath(dependencies.homePath);
    // Tested before the store is moved into the duplicate tools below; a moved-from shared_ptr is
    // null and would make this false.
    const bool hasDuplicateIndex = dependencies.duplicateIndexStore != nullptr;
    const MCPPathPlaces places{home, std::move(dependencies.externalVolumeMountPoint),
                               std::move(dependencies.loginName)};
    // Stores that several groups use are passed without a move, so each group gets a valid
    // pointer. Only members that the duplicate tools alone take are moved.
    tools_ = std::make_unique<const Tools>(Tools{
        home,
        MCPScanSessionTools(dependencies.indexStore, places, hasDuplicateIndex),
        MCPLargestItemsTool(dependencies.indexStore, dependencies.queryEngine,
                            dependencies.snapshotStore, places),
        MCPSnapshotTools(dependencies.snapshotStore, places),
        MCPDevCleanupTool(dependencies.indexStore, dependencies.snapshotStore,
                          dependencies.devProfilesProvider, home),
        MCPDuplicateTools(std::move(dependencies.duplicateIndexStore),
                          std::move(dependencies.duplicateReportLogger),
                          std::move(dependencies.now), places),
    });
}

// Defaulted here because unique_ptr can delete Tools only where the type is complete.
KelvaneMCPToolService::~KelvaneMCPToolService() = default;

std::vector<MCPToolDescriptor> KelvaneMCPToolService::toolDescriptors() {
    return mcpToolDescriptors();
}

// The reference stays valid as long as the service does, since tools_ is not replaced after
// construction.
const std::string& KelvaneMCPToolService::homePath() const {
    return tools_->homePath;
}

// A new tool needs a branch here as well as its descriptor, or calls to it end in the NOT_FOUND
// error. The match is exact, so "Largest_Query" ends there too. Some tools take only part of the
// input: get_server_info gets no arguments, and list_scan_sessions no context.
JSONValue KelvaneMCPToolService::callTool(std::string_view name, const JSONValue::Object& arguments,
                                          const MCPToolContext& context) const {
    const Tools& tools = *tools_;
    if (name == "get_server_info")
        return tools.scanSessions.getServerInfo(context);
    if (name == "list_scan_sessions")
        return tools.scanSessions.listScanSessions(arguments);
    if (name == "get_scan_session")
        return tools.scanSessions.getScanSession(arguments, context);
    if (name == "largest_query")
        return tools.largestItems.largestQuery(arguments, context);
    if (name == "list_snapshots")
        return tools.snapshots.listSnapshots(arguments, context);
    if (name == "diff_snapshots")
        return tools.snapshots.diffSnapshots(arguments, context);
    if (name == "get_dev_cleanup_summary")
        return tools.devCleanup.getDevCleanupSummary(arguments);
    if (name == "get_duplicate_summary")
        return tools.duplicates.getDuplicateSummary(arguments, context);
    if (name == "list_duplicate_groups")
        return tools.duplicates.listDuplicateGroups(arguments, context);
    throw MCPToolServiceError::notFound("Unknown tool: " + std::string(name));
}

} // namespace kelvane

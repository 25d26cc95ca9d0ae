#pragma once

#include "MCPServer/JSONValue.h"
#include "MCPServer/MCPPathCategories.h"
#include "MCPServer/MCPToolContext.h"
#include "MCPServer/MCPToolDescriptor.h"
#include "MCPServer/MCPToolServiceError.h"
#include "Platform/ExternalVolumes.h"
#include "ReportsEngine/DuplicateReportLogger.h"
#include "Support/Date.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class DevProfilesProviding;
class IndexStoreType;
class QueryEngineType;
class SnapshotStoreType;
namespace duplicateindex {
class DuplicateIndexStoreType;
}

/// The nine read-only tools of the MCP endpoint, over the application's stores and engines.
///
/// It holds no mutable state: every call reads the stores afresh, and calls may run on any
/// thread at the same time (the stores serialise their own operations). No tool writes to disk
/// or to a store. Every path in a result has passed through the call's path policy.
class KelvaneMCPToolService {
public:
    struct Dependencies {
        std::shared_ptr<IndexStoreType> indexStore;
        std::shared_ptr<QueryEngineType> queryEngine;
        std::shared_ptr<SnapshotStoreType> snapshotStore;
        std::shared_ptr<const DevProfilesProviding> devProfilesProvider;
        /// Absent: the duplicate tools answer "Duplicate index is not configured."
        std::shared_ptr<duplicateindex::DuplicateIndexStoreType> duplicateIndexStore;
        /// Its sink must be safe for concurrent calls.
        DuplicateReportLogger duplicateReportLogger = DuplicateReportLogger::disabled();
        /// The user's home folder; standardised by the service. Paths inside it are the ones the
        /// path policy hides.
        std::string homePath;
        /// The time the duplicate report is generated at.
        std::function<Date()> now = Date::now;
        /// Finds the external volume of a path, which names a scan root's volume and keeps its
        /// mount point in generalised paths; by default from the mount table as it stands now.
        ExternalVolumeLocating externalVolumeMountPoint = externalVolumeMountPointNow;
        /// The login name that paths on the user's volumes leave without.
        std::string loginName = currentUserName();
    };

    explicit KelvaneMCPToolService(Dependencies dependencies);
    /// `currentExternalVolumeMountPoint` from a watch of the mount table kept by each calling
    /// thread: the tools name a volume per listed root, and one watch shared by the workers
    /// answering at once would make them queue for its lock around every check of the table.
    static std::optional<std::string> externalVolumeMountPointNow(std::string_view path);
    ~KelvaneMCPToolService();
    KelvaneMCPToolService(const KelvaneMCPToolService&) = delete;
    KelvaneMCPToolService& operator=(const KelvaneMCPToolService&) = delete;

    /// The nine descriptors in their fixed order, built afresh.
    static std::vector<MCPToolDescriptor> toolDescriptors();

    /// Runs the tool named exactly `name` (case-sensitive) with the client's "arguments" object
    /// (empty when the client sent none or no object). The result is the tool's JSON object.
    /// Throws MCPToolServiceError for an unknown tool ("NOT_FOUND"), a malformed identifier
    /// ("INVALID_ARG") or a missing record ("NOT_FOUND"); an error a store throws passes through
    /// unchanged.
    JSONValue callTool(std::string_view name, const JSONValue::Object& arguments,
                       const MCPToolContext& context) const;

    /// The standardised home path the path policy compares with.
    const std::string& homePath() const;

private:
    struct Tools;
    std::unique_ptr<const Tools> tools_;
};

} // namespace kelvane

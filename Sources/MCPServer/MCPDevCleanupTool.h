#pragma once

#include "MCPServer/JSONValue.h"

#include <memory>
#include <string>

namespace kelvane {

class DevProfilesProviding;
class IndexStoreType;
class SnapshotStoreType;

/// get_dev_cleanup_summary: how much each developer-cache profile takes, largest first, paged.
/// Measures the profiles against a snapshot's entries or a session's nodes (the latest session
/// by default); only when no session exists at all does it ask the provider to measure the disk,
/// which can take long. Sends no paths. Any thread.
class MCPDevCleanupTool {
public:
    MCPDevCleanupTool(std::shared_ptr<IndexStoreType> indexStore,
                      std::shared_ptr<SnapshotStoreType> snapshotStore,
                      std::shared_ptr<const DevProfilesProviding> devProfilesProvider,
                      std::string homePath);

    JSONValue getDevCleanupSummary(const JSONValue::Object& arguments) const;

private:
    std::shared_ptr<IndexStoreType> indexStore_;
    std::shared_ptr<SnapshotStoreType> snapshotStore_;
    std::shared_ptr<const DevProfilesProviding> devProfilesProvider_;
    std::string homePath_;
};

} // namespace kelvane

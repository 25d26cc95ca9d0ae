#pragma once

#include "Kelvane/App/AppBundle.h"
#include "Support/Environment.h"

#include <memory>
#include <string>

namespace kelvane {

class CrashReportingClient;
class IndexStoreType;
class Settings;

/// Removes from `folder` the node-stream files ("<UUID>.nodes-stream.json") and their temporary
/// copies ("….nodes-stream.json.tmp") that no session of `store` keeps as its node file, whatever
/// their age: scans that were killed left them, since only the session's one Kelvane calls this
/// and none of its own scans has started yet. Other names and hidden files stay; a missing
/// folder and a failed removal are passed over silently.
void removeOrphanedNodesStreamFiles(const std::string& folder, IndexStoreType& store);

/// What the application does once it has started, before its window shows.
class KelvaneAppDelegate {
public:
    struct Dependencies {
        std::shared_ptr<const Settings> settings;
        AppBundle bundle;
        EnvironmentLookup environment;
        /// Must outlive the delegate.
        CrashReportingClient* crashReporting;
        /// Where the scanner writes its node-stream files.
        std::string temporaryFolder;
        /// The sessions whose node files stay.
        std::shared_ptr<IndexStoreType> indexStore;
    };

    explicit KelvaneAppDelegate(Dependencies dependencies);

    /// Starts or closes crash reporting as its switch and endpoint say, then removes the
    /// node-stream files of killed scans.
    void applicationDidFinishLaunching();

private:
    Dependencies dependencies_;
};

} // namespace kelvane

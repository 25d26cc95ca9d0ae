#pragma once

#include "Kelvane/App/AppBundle.h"
#include "Support/Environment.h"

#include <chrono>
#include <memory>
#include <string>

namespace kelvane {

class CrashReportingClient;
class Settings;

/// Node-stream files older than this are left from runs that ended before cleaning up.
inline constexpr std::chrono::seconds staleNodesStreamFileAge{300};

/// Removes the node-stream files ("*.nodes-stream.json") of `folder` last modified more than
/// `staleNodesStreamFileAge` before `now`. Hidden files are not looked at; a missing folder, an
/// unreadable date and a failed removal are passed over silently.
void removeStaleNodesStreamFiles(const std::string& folder,
                                 std::chrono::system_clock::time_point now);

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
    };

    explicit KelvaneAppDelegate(Dependencies dependencies);

    /// Starts or closes crash reporting as its switch and endpoint say, then removes stale
    /// node-stream files.
    void applicationDidFinishLaunching();

private:
    Dependencies dependencies_;
};

} // namespace kelvane

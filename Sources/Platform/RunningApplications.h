#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// One running process whose executable lies inside an application bundle.
struct RunningApplication {
    pid_t pid = 0;
    /// The innermost folder named "*.app" that encloses the executable, standardised.
    std::string bundlePath;
    /// The bundle's identifier as its information property list gives it; none when it has none.
    std::optional<std::string> bundleIdentifier;
    /// The file name of the process's executable, not shortened as the kernel's command name is.
    std::string processName;

    friend bool operator==(const RunningApplication&, const RunningApplication&) = default;
};

/// The applications that run on this computer, seen through the process table, and the signals
/// that end them. Only processes whose executable can be read are listed: on a normal system those
/// of the current user.
class RunningApplications {
public:
    virtual ~RunningApplications() = default;

    /// In ascending process-identifier order.
    virtual std::vector<RunningApplication> runningApplications() const = 0;
    /// Asks the process to end (SIGTERM); false when it could not be signalled. Nothing here
    /// ends a process by force: one that ignores the request keeps running.
    virtual bool terminate(pid_t pid) const = 0;
    /// True when the process is gone or only a zombie waiting for its parent.
    virtual bool isTerminated(pid_t pid) const = 0;
};

/// Reads the process table under `/proc`: each `<pid>/exe` link names the executable, whose
/// enclosing bundle gives the application.
class ProcRunningApplications final : public RunningApplications {
public:
    /// Reads a bundle's identifier; none when the bundle has none.
    using IdentifierReader = std::function<std::optional<std::string>(const std::string&)>;

    explicit ProcRunningApplications(IdentifierReader identifierOf, std::string procRoot = "/proc");

    std::vector<RunningApplication> runningApplications() const override;
    bool terminate(pid_t pid) const override;
    bool isTerminated(pid_t pid) const override;

private:
    std::optional<std::string> executablePath(pid_t pid) const;

    IdentifierReader identifierOf_;
    std::string procRoot_;
};

/// The innermost folder of `executablePath` whose name ends in ".app" (with a name before it);
/// none when no folder of the path is a bundle.
std::optional<std::string> enclosingApplicationBundle(const std::string& executablePath);

} // namespace kelvane

#pragma once

#include "ActionsEngine/CleanupResult.h"
#include "Support/Logging.h"
#include "Support/Process.h"

#include <chrono>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kelvane {

/// Removes application bundles with administrator rights through
/// `pkexec --disable-internal-agent /bin/rm -rf -- <paths>`, started with an argument vector
/// (never a shell string), after two checks of every path: eligibility (a ".app" below the
/// Applications folder, not a protected system application) and validation (not a link, and
/// inside the Applications folder once resolved), repeated just before the launch.
class AdministratorRemoval {
public:
    struct Failed {
        std::string message;
    };
    struct Succeeded {};
    struct Cancelled {};
    /// The outcome of one run of the tool.
    using ExecutionResult = std::variant<Failed, Succeeded, Cancelled>;

    struct Settings {
        /// Looked up on the runner's PATH when it holds no "/".
        std::string program = "pkexec";
        /// Counted from the launch, so the time the user spends authenticating counts too.
        std::chrono::milliseconds timeLimit = std::chrono::seconds(60);
        /// "/Applications" but in tests, which cannot create it.
        std::string applicationsFolder = "/Applications";
    };

    explicit AdministratorRemoval(Settings settings, ProcessRunner runner = ProcessRunner(),
                                  LogSink log = standardOutputSink());

    /// Blocks until the tool has ended or the time limit passed; never throws.
    CleanupResult remove(const std::vector<std::string>& paths) const;

    /// Runs the tool for `paths` (already validated) and reads its outcome: exit status 0 is
    /// success; 126, or "user cancel" in its output, the user's cancel; anything else a failure.
    ExecutionResult execute(const std::vector<std::string>& paths) const;

private:
    bool isEligible(std::string_view path) const;
    bool isValid(const std::string& path) const;

    Settings settings_;
    ProcessRunner runner_;
    LogSink log_;
};

/// `path` as one word of a POSIX shell, in single quotes ('a'\''b' for a'b). For the log line
/// only: nothing is ever run through a shell.
std::string shellQuoted(std::string_view path);

} // namespace kelvane

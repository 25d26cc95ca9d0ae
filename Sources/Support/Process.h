#pragma once

#include "Support/Environment.h"

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// One run of an outside tool. The tool is started with an argument vector, never through a
/// shell. Every member has an initializer, so designated initializers may leave any out.
struct ProcessRequest {
    /// A name looked up on PATH, or, when it contains "/", a path (a relative one counts from
    /// the application's current directory, not from `workingDirectory`).
    std::string tool{};
    /// Passed one by one after argv[0], which is the resolved path.
    std::vector<std::string> arguments{};
    /// Absolute paths tried in order after PATH when `tool` is a bare name; others are ignored.
    std::vector<std::string> fallbackPaths{};
    /// "NAME=value" entries replacing the whole environment; none inherits the application's.
    std::optional<std::vector<std::string>> environment{};
    std::optional<std::string> workingDirectory{};
    /// Sends standard error into the standard output pipe, interleaved as the tool wrote them.
    bool standardErrorToOutput = false;
    /// None waits as long as the tool runs.
    std::optional<std::chrono::milliseconds> timeLimit{};
    /// How long a tool told to terminate may take before it is killed.
    std::chrono::milliseconds terminationGrace{1500};
    /// A stop request ends the tool as a time-out does, and the result reports it as cancelled.
    std::stop_token stopToken{};
};

struct ProcessLaunchError {
    int errorNumber = 0;
    std::string description;

    bool operator==(const ProcessLaunchError&) const = default;
};

/// What became of a request. Exactly one of these holds:
/// - not found: no `executablePath`; nothing was started.
/// - launch failed: `launchError` is set; nothing runs.
/// - cancelled before the start: `cancelled` and no exit status; nothing was started.
/// - ran: `exitCode` (normal exit) or `terminationSignal` (death by a signal) is set, with
///   `timedOut` or `cancelled` when the runner ended it. A tool that outlives even the kill (one
///   running with rights we lack) has neither and is reaped in the background; so has one that
///   something else reaped (an application that ignores SIGCHLD, which it should not).
struct ProcessResult {
    std::optional<std::string> executablePath;
    std::optional<int> exitCode;
    std::optional<int> terminationSignal;
    /// Raw bytes; decode with `displayText` before showing them.
    std::string standardOutput;
    std::string standardError;
    /// The tool still ran when the time limit passed.
    bool timedOut = false;
    /// A stop was requested before the tool ended (and before any time-out).
    bool cancelled = false;
    std::optional<ProcessLaunchError> launchError;

    bool wasFound() const { return executablePath.has_value(); }
    bool exitedWithSuccess() const { return exitCode == 0 && !timedOut && !cancelled; }
};

/// Locates and runs outside tools. Holds no state besides the environment lookup, so one
/// runner may serve any number of threads at once, provided the lookup may.
///
/// A tool runs in a process group of its own with standard input from /dev/null and every
/// signal at its default disposition. Standard output and standard error are read while it runs.
/// A tool that outlives its time limit or a stop request gets SIGTERM, and SIGKILL after the
/// grace period; both go to its whole process group, so helpers it started do not stay behind.
/// The tool itself is reaped before `run` returns, unless it survives SIGKILL (see
/// ProcessResult). When it has exited, what its descendants still write is not waited for.
class ProcessRunner {
public:
    /// `environment` supplies the PATH searched for tools.
    explicit ProcessRunner(EnvironmentLookup environment = processEnvironmentVariable);

    /// The executable regular file that `tool` names: a path when it contains "/", else the
    /// first match in the absolute directories of PATH (empty and relative entries skipped),
    /// then in `fallbackPaths`. A path is returned absolute, otherwise as found.
    std::optional<std::string> locate(std::string_view tool,
                                      const std::vector<std::string>& fallbackPaths = {}) const;

    /// Blocks the calling thread until the tool has ended and been reaped.
    ProcessResult run(const ProcessRequest& request) const;

    /// Starts `arguments.front()`, found as `locate` finds tools, with the rest as its
    /// arguments, without waiting for it: no shell, standard input from /dev/null, its output
    /// where the application's goes, a session of its own; it is reaped in the background.
    /// False when it is not found or cannot start.
    bool startDetached(const std::vector<std::string>& arguments) const;

private:
    EnvironmentLookup environment_;
};

} // namespace kelvane

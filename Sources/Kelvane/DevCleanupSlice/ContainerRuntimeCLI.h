#pragma once

#include "Support/Process.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// The outcome of one run of a container runtime's command-line tool.
struct CLICommandResult {
    /// Exit code of a tool that could not be found.
    static constexpr std::int32_t notFoundExitCode = 127;
    /// Exit code of a tool that was found but could not be started.
    static constexpr std::int32_t launchFailedExitCode = -1;
    /// Exit code of a tool that was still running when its time limit passed.
    static constexpr std::int32_t timedOutExitCode = -9;

    /// Absent when the tool was not found.
    std::optional<std::string> executablePath;
    std::int32_t exitCode = 0;
    /// UTF-8, ill-formed bytes replaced.
    std::string stdout;
    /// UTF-8, ill-formed bytes replaced; the failure text when no process ran.
    std::string stderr;
    bool timedOut = false;

    /// Standard output and standard error, each trimmed, the non-empty ones joined by one
    /// newline, standard output first.
    std::string combinedOutput() const;

    friend bool operator==(const CLICommandResult&, const CLICommandResult&) = default;
};

/// Where a tool is looked for after the directories of PATH, by its exact name.
using CLIFallbackPaths = std::map<std::string, std::vector<std::string>, std::less<>>;

/// The install locations of "docker", "colima" and "podman" outside PATH.
const CLIFallbackPaths& defaultCLIFallbackPaths();

/// Finds and runs the container runtimes' tools ("docker", "colima", "podman"): never through a
/// shell, with a time limit per call. Keeps no state but its runner and fallback table, so one
/// value may serve any number of threads at once.
class ContainerRuntimeCLI {
public:
    explicit ContainerRuntimeCLI(ProcessRunner runner = ProcessRunner(),
                                 CLIFallbackPaths fallbackPaths = defaultCLIFallbackPaths());

    /// A name with "/" is a path, taken when it is an executable file; any other name is looked
    /// for in the absolute directories of PATH, then at its fallback paths.
    std::optional<std::string> resolveCLIExecutable(std::string_view tool) const;

    /// Runs `tool` with `arguments` and blocks until it ends. A tool still running after
    /// `timeLimitSeconds` is told to terminate and killed 1.5 seconds later; its result has
    /// `timedOut` set whatever it did then. Never throws.
    CLICommandResult runCLI(std::string_view tool, const std::vector<std::string>& arguments,
                            double timeLimitSeconds) const;

private:
    const std::vector<std::string>& fallbackPathsOf(std::string_view tool) const;

    ProcessRunner runner_;
    CLIFallbackPaths fallbackPaths_;
};

/// The lines of `text` (split at every line break, including the Unicode ones), each trimmed,
/// empty ones dropped; at most `limit` of them, and at least one when there is one.
std::vector<std::string> firstNonEmptyLines(std::string_view text, std::int64_t limit);

/// The number of lines `firstNonEmptyLines` would give without a limit.
std::int64_t nonEmptyLineCount(std::string_view text);

} // namespace kelvane

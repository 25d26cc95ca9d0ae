/*
 * Finds a command-line tool, runs it under a time limit and turns whatever happened into one
 * result value; it also cuts tool output into trimmed, non-empty lines. A run first resolves the
 * name to a path, hands that path to the runner, then maps a missing tool, a failed start, a
 * timeout, an exit code or a signal onto a single exit code. Failures travel in that value, so a
 * caller tells them apart by the code and the timeout flag. The two line functions share one
 * splitter, which their callbacks can stop early.
 */
#include "Kelvane/DevCleanupSlice/ContainerRuntimeCLI.h"

#include "Support/Unicode.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace kelvane {

namespace {

using namespace std::chrono_literals;

constexpr auto terminationGrace = 1500ms;

// stat follows symbolic links, so a link to an executable file passes. The regular-file test is
// needed because directories usually carry the execute bit too and would pass access alone.
bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::chrono::milliseconds timeLimit(double seconds) {
    // A limit too large for the clock is as good as none, and a negative one ends at once.
    if (!std::isfinite(seconds) || seconds > 1e9)
        return std::chrono::milliseconds(std::int64_t{1'000'000'000'000});
    // Fractions of a millisecond are cut off: 1.5 gives 1500 ms and 0.0004 gives 0. The bound
    // above keeps the product at 1e12 or less, which fits the integer, and NaN never reaches this
    // cast, where it would be undefined.
    return std::chrono::milliseconds(static_cast<std::int64_t>(std::max(seconds, 0.0) * 1000));
}

CLICommandResult notFound(std::string_view tool) {
    CLICommandResult result;
    result.exitCode = CLICommandResult::notFoundExitCode;
    result.stderr = std::string(tool) + " not found";
    return result;
}

std::int32_t exitCodeOf(const ProcessResult& ran) {
    // The timeout goes first because a tool stopped at its limit can also carry an exit code or a
    // signal. A tool killed by signal 9 at its limit thus reads as -9, while one killed by signal
    // 9 earlier reads as 9.
    if (ran.timedOut)
        return CLICommandResult::timedOutExitCode;
    if (ran.exitCode)
        return *ran.exitCode;
    // Death by a signal reads as the signal's number, as the platform's termination status does.
    if (ran.terminationSignal)
        return *ran.terminationSignal;
    return CLICommandResult::launchFailedExitCode;
}

// Line feed, vertical tab, form feed and carriage return, then NEL, LINE SEPARATOR and PARAGRAPH
// SEPARATOR in UTF-8: the length of the break starting at `index`, 0 when none does.
std::size_t lineBreakLength(std::string_view text, std::size_t index) {
    const auto byte = static_cast<unsigned char>(text[index]);
    // A carriage return and line feed pair counts as two breaks of one byte each. The empty line
    // between them does no harm, since empty lines are dropped.
    if (byte >= 0x0A && byte <= 0x0D)
        return 1;
    const std::string_view rest = text.substr(index);
    if (rest.starts_with("\xC2\x85"))
        return 2;
    if (rest.starts_with("\xE2\x80\xA8") || rest.starts_with("\xE2\x80\xA9"))
        return 3;
    return 0;
}

// Calls visit with each trimmed line in order until it returns false. For "a\r\n\n b" it is called
// with "a" and then "b".
template <typename Visit>
void forEachNonEmptyLine(std::string_view text, Visit&& visit) {
    std::size_t start = 0;
    const auto emit = [&](std::size_t end) {
        const auto line = unicode::trimmedWhitespaceAndNewlines(text.substr(start, end - start));
        // An empty line counts as handled and lets the walk go on, so visit never sees one and
        // cannot stop at one.
        return line.empty() || visit(line);
    };
    for (std::size_t index = 0; index < text.size();) {
        const std::size_t length = lineBreakLength(text, index);
        if (length == 0) {
            ++index;
            continue;
        }
        if (!emit(index))
            return;
        index += length;
        start = index;
    }
    // The text after the last break has no break to trigger it: without this call "a\nb" would
    // lose "b". After a final break the rest is empty and is dropped.
    emit(text.size());
}

} // namespace

std::string CLICommandResult::combinedOutput() const {
    // Emptiness is judged after trimming, so a stream that holds just a newline adds no separator.
    // "ok\n" and "warn\n" give "ok\nwarn".
    const auto output = unicode::trimmedWhitespaceAndNewlines(stdout);
    const auto error = unicode::trimmedWhitespaceAndNewlines(stderr);
    if (output.empty())
        return std::string(error);
    if (error.empty())
        return std::string(output);
    return std::string(output) + "\n" + std::string(error);
}

const CLIFallbackPaths& defaultCLIFallbackPaths() {
    static const CLIFallbackPaths paths{
        {"docker",
         {"/usr/local/bin/docker", "/opt/homebrew/bin/docker",
          "/Applications/Docker.app/Contents/Resources/bin/docker",
          "/Applications/Docker.app/Contents/MacOS/com.docker.cli"}},
        {"colima", {"/usr/local/bin/colima", "/opt/homebrew/bin/colima"}},
        {"podman", {"/usr/local/bin/podman", "/opt/homebrew/bin/podman"}},
    };
    return paths;
}

ContainerRuntimeCLI::ContainerRuntimeCLI(ProcessRunner runner, CLIFallbackPaths fallbackPaths)
    : runner_(std::move(runner)), fallbackPaths_(std::move(fallbackPaths)) {}

// The reference points into the table or at one shared empty list, so it stays valid as long as
// this object does.
const std::vector<std::string>& ContainerRuntimeCLI::fallbackPathsOf(std::string_view tool) const {
    static const std::vector<std::string> none;
    const auto found = fallbackPaths_.find(tool);
    return found == fallbackPaths_.end() ? none : found->second;
}

std::optional<std::string> ContainerRuntimeCLI::resolveCLIExecutable(std::string_view tool) const {
    if (tool.empty())
        return std::nullopt;
    // A name with a slash is never searched for: it is tested as it stands, and a relative one is
    // taken from the current working directory.
    if (tool.find('/') != std::string_view::npos) {
        std::string path(tool);
        return isExecutableFile(path) ? std::optional(path) : std::nullopt;
    }
    return runner_.locate(tool, fallbackPathsOf(tool));
}

CLICommandResult ContainerRuntimeCLI::runCLI(std::string_view tool,
                                             const std::vector<std::string>& arguments,
                                             double timeLimitSeconds) const {
    const auto executable = resolveCLIExecutable(tool);
    if (!executable)
        return notFound(tool);
    // The resolved path runs, so the tool found is the tool started even if PATH changes.
    const ProcessResult ran = runner_.run(ProcessRequest{
        .tool = *executable,
        .arguments = arguments,
        .timeLimit = timeLimit(timeLimitSeconds),
        .terminationGrace = terminationGrace,
    });
    CLICommandResult result;
    result.executablePath = executable;
    // Unlike a tool that was not found, this one has a path: it was resolved, but no process came
    // of it, for example because the file went away in between. The path stays in the result and
    // the code is -1, not 127.
    if (ran.launchError || !ran.wasFound()) {
        result.exitCode = CLICommandResult::launchFailedExitCode;
        result.stderr = ran.launchError ? ran.launchError->description
                                        : std::string(tool) + " could not be started";
        return result;
    }
    result.exitCode = exitCodeOf(ran);
    result.timedOut = ran.timedOut;
    result.stdout = unicode::displayText(ran.standardOutput);
    result.stderr = unicode::displayText(ran.standardError);
    return result;
}

std::vector<std::string> firstNonEmptyLines(std::string_view text, std::int64_t limit) {
    // A limit of zero or less becomes 1, because the callback adds a line before it compares the
    // count. With a limit of 2, "a\n\nb\nc" gives "a" and "b", and "c" is never looked at.
    const auto wanted = static_cast<std::size_t>(std::max<std::int64_t>(limit, 1));
    std::vector<std::string> lines;
    forEachNonEmptyLine(text, [&](std::string_view line) {
        lines.emplace_back(line);
        return lines.size() < wanted;
    });
    return lines;
}

std::int64_t nonEmptyLineCount(std::string_view text) {
    std::int64_t count = 0;
    forEachNonEmptyLine(text, [&](std::string_view) {
        ++count;
        return true;
    });
    return count;
}

} // namespace kelvane

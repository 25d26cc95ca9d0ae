#include "ActionsEngine/AdministratorRemoval.h"

#include "ActionsEngine/ProtectedSystemAppPaths.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

namespace kelvane {

namespace {

constexpr std::string_view notEligibleMessage =
    "Elevated removal only supported for .app bundles in /Applications (excluding SIP-protected)";
constexpr std::string_view rejectedMessage =
    "Elevated removal rejected: path is a symlink or resolves outside /Applications";
constexpr std::string_view stillExistsMessage =
    "Elevated removal command succeeded but file still exists";
constexpr std::string_view cancelledMessage = "User cancelled administrator authentication";
constexpr int cancelledByUserStatus = 126;

bool isProtected(std::string_view path) {
    return std::any_of(protectedSystemAppPaths.begin(), protectedSystemAppPaths.end(),
                       [&](std::string_view entry) { return isPathInside(entry, path); });
}

std::optional<std::string> canonicalPath(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                               &std::free);
    if (!resolved)
        return std::nullopt;
    return std::string(resolved.get());
}

CleanupItemError itemError(std::string path, CleanupErrorReason reason, std::string message) {
    return CleanupItemError{std::move(path), reason, std::move(message), std::nullopt};
}

bool mentionsUserCancel(std::string_view output) {
    return unicode::caseFolded(output).find("user cancel") != std::string::npos;
}

std::string outputText(const ProcessResult& result) {
    return unicode::isValidUTF8(result.standardOutput) ? result.standardOutput : std::string();
}

} // namespace

std::string shellQuoted(std::string_view path) {
    std::string quoted;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t quote = std::min(path.find('\'', start), path.size());
        if (quote > start) {
            quoted += '\'';
            quoted += path.substr(start, quote - start);
            quoted += '\'';
        }
        if (quote == path.size())
            break;
        quoted += "\\'";
        start = quote + 1;
    }
    return quoted.empty() ? "''" : quoted;
}

AdministratorRemoval::AdministratorRemoval(Settings settings, ProcessRunner runner, LogSink log)
    : settings_(std::move(settings)), runner_(std::move(runner)), log_(std::move(log)) {}

bool AdministratorRemoval::isEligible(std::string_view path) const {
    return path.ends_with(".app") && path.starts_with(settings_.applicationsFolder + "/") &&
           !isProtected(path);
}

bool AdministratorRemoval::isValid(const std::string& path) const {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode))
        return false;
    const auto canonical = canonicalPath(path);
    return canonical && canonical->starts_with(settings_.applicationsFolder + "/");
}

CleanupResult AdministratorRemoval::remove(const std::vector<std::string>& paths) const {
    CleanupResult result;
    result.attemptedItemsCount = static_cast<std::int64_t>(paths.size());
    if (paths.empty())
        return result;

    std::vector<std::string> validated;
    std::vector<CleanupItemError> refusals;
    bool anyEligible = false;
    for (const std::string& path : paths) {
        if (!isEligible(path)) {
            refusals.push_back(itemError(path, CleanupErrorReason::permissionDenied,
                                         std::string(notEligibleMessage)));
            continue;
        }
        anyEligible = true;
        if (isValid(path))
            validated.push_back(path);
        else
            refusals.push_back(itemError(path, CleanupErrorReason::permissionDenied,
                                         std::string(rejectedMessage)));
    }
    if (validated.empty()) {
        const std::string_view message = anyEligible ? rejectedMessage : notEligibleMessage;
        for (const std::string& path : paths)
            result.itemErrors.push_back(
                itemError(path, CleanupErrorReason::permissionDenied, std::string(message)));
        return result;
    }

    const ExecutionResult outcome = execute(validated);
    if (const auto* failed = std::get_if<Failed>(&outcome)) {
        for (const std::string& path : paths)
            result.itemErrors.push_back(itemError(path, CleanupErrorReason::elevationFailed,
                                                  "Elevated removal failed: " + failed->message));
        return result;
    }
    if (std::holds_alternative<Cancelled>(outcome)) {
        result.itemErrors.push_back(itemError(paths.front(), CleanupErrorReason::elevationCancelled,
                                              std::string(cancelledMessage)));
    } else {
        for (const std::string& path : validated) {
            struct stat info {};
            if (::lstat(path.c_str(), &info) != 0) {
                ++result.successfulItemsCount;
                result.successfulPaths.push_back(path);
            } else {
                result.itemErrors.push_back(
                    itemError(path, CleanupErrorReason::unknown, std::string(stillExistsMessage)));
            }
        }
    }
    result.itemErrors.insert(result.itemErrors.end(), refusals.begin(), refusals.end());
    return result;
}

AdministratorRemoval::ExecutionResult
AdministratorRemoval::execute(const std::vector<std::string>& paths) const {
    std::vector<std::string> arguments{"--disable-internal-agent", "/bin/rm", "-rf", "--"};
    std::vector<std::string> quoted;
    for (const std::string& path : paths) {
        // The last check before anything runs: a bundle swapped for a link since validation
        // is not handed to the tool.
        if (!isValid(path))
            return Failed{std::string(rejectedMessage) + ": " + path};
        arguments.push_back(path);
        quoted.push_back(shellQuoted(path));
    }
    logLine("ActionsEngine",
            fmt::format("Removing with administrator rights: {} --disable-internal-agent /bin/rm "
                        "-rf -- {}",
                        settings_.program, fmt::join(quoted, " ")),
            log_);

    const ProcessResult result = runner_.run(ProcessRequest{.tool = settings_.program,
                                                            .arguments = std::move(arguments),
                                                            .standardErrorToOutput = true,
                                                            .timeLimit = settings_.timeLimit});
    if (!result.wasFound())
        return Failed{settings_.program + " was not found"};
    if (result.launchError)
        return Failed{result.launchError->description};
    if (result.timedOut)
        return Failed{"Execution timed out"};
    const std::string output = outputText(result);
    if (result.exitCode == 0)
        return Succeeded{};
    if (result.exitCode == cancelledByUserStatus || mentionsUserCancel(output))
        return Cancelled{};
    if (result.exitCode)
        return Failed{fmt::format("Exit code {}: {}", *result.exitCode, output)};
    return Failed{
        fmt::format("Terminated by signal {}: {}", result.terminationSignal.value_or(0), output)};
}

} // namespace kelvane

/*
 * Lists running applications by walking the numeric folders of the process table, following each
 * executable link and climbing from there to the nearest enclosing bundle. Processes can end at
 * any moment during the walk, so a failed read means "skip this one" rather than an error. The
 * reads go through the configurable root, while signals go to the real process with that number.
 */
#include "Platform/RunningApplications.h"

#include "Support/Paths.h"

#include <dirent.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <memory>

namespace kelvane {
namespace {

std::optional<pid_t> processIdentifier(const char* name) {
    pid_t pid = 0;
    for (const char* character = name; *character != '\0'; ++character) {
        // The bound is tested before the multiplication, so the largest result is 100,000,000 * 10
        // + 9, which fits a 32-bit pid_t. Names such as "self" fail the digit test.
        if (*character < '0' || *character > '9' || pid > 100'000'000)
            return std::nullopt;
        pid = pid * 10 + (*character - '0');
    }
    // An empty name and "0" both end up as 0 and are refused.
    return pid > 0 ? std::optional(pid) : std::nullopt;
}

std::vector<pid_t> processIdentifiers(const std::string& procRoot) {
    std::vector<pid_t> pids;
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(procRoot.c_str()), ::closedir);
    if (!folder)
        return pids;
    while (const dirent* entry = ::readdir(folder.get()))
        if (const auto pid = processIdentifier(entry->d_name))
            pids.push_back(*pid);
    // readdir promises no order, and callers are promised ascending identifiers.
    std::sort(pids.begin(), pids.end());
    return pids;
}

bool hasBundleName(std::string_view name) {
    // The length test refuses a folder named just ".app".
    return name.size() > 4 && name.ends_with(".app");
}

} // namespace

std::optional<std::string> enclosingApplicationBundle(const std::string& executablePath) {
    // Starts at the executable's parent, so a file that is itself named "x.app" does not count as
    // a bundle. Climbing upwards finds the innermost one first: "/Apps/A.app/Contents/B.app/run"
    // gives "/Apps/A.app/Contents/B.app".
    std::string folder(parentPath(standardizedFilePath(executablePath, "/")));
    while (folder != "/" && folder != ".") {
        if (hasBundleName(lastPathComponent(folder)))
            return folder;
        folder = std::string(parentPath(folder));
    }
    return std::nullopt;
}

ProcRunningApplications::ProcRunningApplications(IdentifierReader identifierOf,
                                                 std::string procRoot)
    : identifierOf_(std::move(identifierOf)), procRoot_(std::move(procRoot)) {}

std::vector<RunningApplication> ProcRunningApplications::runningApplications() const {
    std::vector<RunningApplication> applications;
    for (const pid_t pid : processIdentifiers(procRoot_)) {
        const auto executable = executablePath(pid);
        if (!executable || isTerminated(pid))
            continue;
        auto bundle = enclosingApplicationBundle(*executable);
        if (!bundle)
            continue;
        // Calling an empty std::function would throw, so a missing reader simply means no
        // identifier. This must come before the next statement, which moves the bundle path away.
        auto identifier = identifierOf_ ? identifierOf_(*bundle) : std::nullopt;
        applications.push_back({pid, std::move(*bundle), std::move(identifier),
                                std::string(lastPathComponent(*executable))});
    }
    return applications;
}

std::optional<std::string> ProcRunningApplications::executablePath(pid_t pid) const {
    const std::string link = procRoot_ + "/" + std::to_string(pid) + "/exe";
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
    // readlink adds no terminator and cuts a long target without an error, so a completely filled
    // buffer is treated as a cut path and refused.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target)
        return std::nullopt;
    return std::string(target, static_cast<std::size_t>(length));
}

bool ProcRunningApplications::terminate(pid_t pid) const {
    return ::kill(pid, SIGTERM) == 0;
}

bool ProcRunningApplications::isTerminated(pid_t pid) const {
    std::ifstream stat(procRoot_ + "/" + std::to_string(pid) + "/stat");
    std::string contents;
    // A stat file that cannot be opened or read counts as a process that is gone.
    if (!stat || !std::getline(stat, contents))
        return true;
    // The command name in parentheses may itself hold ")" and spaces: the state follows the last.
    const std::size_t nameEnd = contents.rfind(')');
    if (nameEnd == std::string::npos || nameEnd + 2 >= contents.size())
        return true;
    // In "42 (my app) S 1" the last ")" is at index 10 and the state at index 12, past the space.
    // Z is a zombie and X a dead process.
    const char state = contents[nameEnd + 2];
    return state == 'Z' || state == 'X';
}

} // namespace kelvane

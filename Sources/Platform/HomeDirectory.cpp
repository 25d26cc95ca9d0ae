/*
 * Finds the current user's home by handing the password database entry and $HOME to resolvePath.
 */
#include "Platform/HomeDirectory.h"

#include "DomainModels/CurrentUserHomeDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <optional>
#include <vector>

namespace kelvane {
namespace {

std::optional<std::string> passwordDatabaseHome() {
    long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16'384);
    passwd entry{};
    passwd* found = nullptr;
    // ERANGE means the entry did not fit, so the buffer doubles, for instance from 16384 to 32768
    // bytes.
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (found == nullptr || found->pw_dir == nullptr)
        return std::nullopt;
    // Copied because pw_dir points into the local buffer.
    return std::string(found->pw_dir);
}

} // namespace

HomeDirectory HomeDirectory::current(const EnvironmentLookup& environment) {
    return HomeDirectory(CurrentUserHomeDirectory::resolvePath(passwordDatabaseHome(),
                                                               environment("HOME"), std::nullopt));
}

} // namespace kelvane

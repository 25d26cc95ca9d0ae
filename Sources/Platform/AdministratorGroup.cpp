/*
 * Compares the group ids of the user who runs the process with the ids that the administrator
 * group names resolve to on this system. The comparison takes its lookup as a parameter, so it
 * runs without the system's group database.
 */
#include "Platform/AdministratorGroup.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace kelvane {
namespace {

constexpr int maximumUserGroups = 64;

std::optional<gid_t> systemGroupIdentifier(const std::string& name) {
    std::array<char, 16384> buffer{};
    group entry{};
    group* found = nullptr;
    // A group that does not exist is no error here: the call returns 0 and leaves `found` null.
    if (::getgrnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return std::nullopt;
    return found->gr_gid;
}

std::optional<std::vector<gid_t>> currentUserGroups() {
    std::array<char, 16384> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return std::nullopt;
    std::vector<gid_t> groups(maximumUserGroups);
    int count = maximumUserGroups;
    // `pw_name` points into `buffer`, which must therefore outlive this call. The result is
    // negative when the groups exceed `count`; otherwise `count` becomes their number.
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0)
        return std::nullopt;
    groups.resize(static_cast<std::size_t>(count));
    return groups;
}

} // namespace

bool belongsToAdministratorGroup(
    const std::vector<gid_t>& userGroups,
    const std::function<std::optional<gid_t>(const std::string&)>& groupIdentifier) {
    return std::any_of(administratorGroupNames.begin(), administratorGroupNames.end(),
                       [&](const std::string& name) {
                           const auto identifier = groupIdentifier(name);
                           return identifier && std::find(userGroups.begin(), userGroups.end(),
                                                          *identifier) != userGroups.end();
                       });
}

bool isCurrentUserAdministrator() {
    const auto groups = currentUserGroups();
    return groups && belongsToAdministratorGroup(*groups, systemGroupIdentifier);
}

} // namespace kelvane

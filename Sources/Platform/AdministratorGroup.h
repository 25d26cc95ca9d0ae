#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// The groups whose members may administer this computer, in the order they are looked for.
inline const std::vector<std::string> administratorGroupNames{"sudo", "admin", "wheel"};

/// Whether the user running this process belongs to an administrator group. False when the user
/// or their group list cannot be read (a list of more than 64 groups included).
bool isCurrentUserAdministrator();

/// Whether one of `userGroups` is the identifier of a group named in `administratorGroupNames`;
/// `groupIdentifier` looks a group up by name (none when it does not exist).
bool belongsToAdministratorGroup(
    const std::vector<gid_t>& userGroups,
    const std::function<std::optional<gid_t>(const std::string&)>& groupIdentifier);

} // namespace kelvane

#pragma once

#include "Platform/MountTable.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvane {

/// True for the name of a kernel pseudo file system (proc, sysfs, cgroup and their kind), as
/// /proc/self/mountinfo names it. They hold no user data and can be huge or endless to walk.
bool isPseudoFileSystemType(std::string_view type);

/// Whether the file system holding `descriptor` (an open folder, or an `O_PATH` descriptor of
/// one, on `device`) is a pseudo file system. Read from the file system's own type with
/// `fstatfs`, which holds where the mount table lacks the mount (in a chroot or a container);
/// only devtmpfs, whose type reads as tmpfs's, is told apart by its name in `mounts`. None, with
/// `errno` set, when `fstatfs` fails.
std::optional<bool> isOnPseudoFileSystem(int descriptor, std::uint64_t device,
                                         const MountTable& mounts);

} // namespace kelvane

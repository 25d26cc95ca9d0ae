#pragma once

#include "Platform/MountTable.h"

#include <sys/stat.h>

#include <cstdint>

namespace kelvane::testing {

/// Whether /dev/pts is a kernel pseudo file system mounted on /dev here, the case the walks'
/// tests of pseudo file systems need.
inline bool devPtsIsAPseudoFileSystemMount() {
    const MountTable mounts = MountTable::current();
    struct stat devices {};
    struct stat terminals {};
    return ::lstat("/dev", &devices) == 0 && ::lstat("/dev/pts", &terminals) == 0 &&
           devices.st_dev != terminals.st_dev &&
           mounts.isPseudoFileSystem(static_cast<std::uint64_t>(terminals.st_dev));
}

} // namespace kelvane::testing

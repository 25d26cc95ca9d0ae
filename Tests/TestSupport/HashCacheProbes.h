#pragma once

#include "DuplicateIndex/DuplicateHashCacheProbes.h"
#include "Support/SharedText.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace kelvane::testing {

/// Appends to `batch` a probe of `path` (kept alive by the caller) for a file of `size` bytes
/// modified at 5 ns, file 2 of device 1 on volume "dev:1", sharing `sharedPath` when given.
inline void addProbe(duplicateindex::DuplicateHashCacheProbes& batch, std::string_view path,
                     std::int64_t size, const SharedText* sharedPath = nullptr) {
    duplicateindex::DuplicateHashCacheProbes::Probe probe;
    probe.path = path;
    probe.sharedPath = sharedPath;
    probe.pathHash = std::hash<std::string_view>{}(path);
    probe.sizeInBytes = size;
    probe.hasModifiedAt = true;
    probe.modifiedAtNanoseconds = 5;
    probe.hasIdentity = true;
    probe.device = 1;
    probe.inode = 2;
    probe.hasVolume = true;
    probe.volume = batch.volumeNumber("dev:1");
    batch.probes().push_back(probe);
}

} // namespace kelvane::testing

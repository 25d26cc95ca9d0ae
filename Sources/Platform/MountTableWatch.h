#pragma once

#include "Platform/MountTable.h"
#include "Support/FileDescriptor.h"

#include <memory>
#include <mutex>
#include <string>

namespace kelvane {

/// The mount table of this process, kept between calls. The kernel marks an open
/// /proc/self/mountinfo when a mount or an unmount changes it, and only then is the file read
/// again, so asking costs one poll instead of the kernel printing every mount. Thread-safe.
class MountTableWatch {
public:
    /// Opens `mountInfoPath` and reads it once; a file that cannot be opened gives an empty
    /// table, and every later call tries to open it again.
    explicit MountTableWatch(std::string mountInfoPath = "/proc/self/mountinfo");

    /// The table as it stands now.
    std::shared_ptr<const MountTable> current();

    /// One watch for the whole process.
    static MountTableWatch& shared();

private:
    void reread();
    bool hasChanged() const;

    const std::string mountInfoPath_;
    std::mutex mutex_;
    FileDescriptor fd_;
    std::shared_ptr<const MountTable> table_;
};

} // namespace kelvane

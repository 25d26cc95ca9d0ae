#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelvane {

/// The file-system type of every mounted device and every mount point, from
/// /proc/self/mountinfo.
class MountTable {
public:
    MountTable() = default;
    /// Parses mountinfo text; lines it cannot read are skipped.
    static MountTable parse(std::string_view mountInfo);
    /// The mounts of this process now; empty when /proc cannot be read.
    static MountTable current();

    /// The type of the file system on `device` (a full 64-bit device number), empty when unknown.
    std::string_view fileSystemType(std::uint64_t device) const;
    /// True for kernel pseudo file systems (see isPseudoFileSystemType); false for a device the
    /// table does not list.
    bool isPseudoFileSystem(std::uint64_t device) const;

    struct Mount {
        /// As listed, with escapes such as "\040" for a space undone.
        std::string mountPoint;
        std::string fileSystemType;
    };
    /// Every mount, in the order listed.
    const std::vector<Mount>& mounts() const { return mounts_; }
    /// The mount point that holds `path` (absolute, without links): the longest one it lies
    /// inside, compared by whole components; empty when no listed mount holds it.
    std::string topDirectoryOf(std::string_view path) const;

private:
    std::unordered_map<std::uint64_t, std::string> typesByDevice_;
    std::vector<Mount> mounts_;
};

} // namespace kelvane

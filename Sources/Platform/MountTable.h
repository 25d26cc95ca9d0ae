#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kelvane {

/// The file-system type of every mounted device, from /proc/self/mountinfo.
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

private:
    std::unordered_map<std::uint64_t, std::string> typesByDevice_;
};

} // namespace kelvane

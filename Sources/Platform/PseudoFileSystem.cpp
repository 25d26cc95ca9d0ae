/*
 * Recognises kernel pseudo file systems from one table, either by name or by the magic number that
 * fstatfs reports for an open descriptor. The descriptor check turns to the mount table only when
 * the magic number is ambiguous. The mount table in turn calls the name check here, so a name
 * added to the list changes both answers.
 */
#include "Platform/PseudoFileSystem.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <algorithm>
#include <array>

namespace kelvane {
namespace {

// Not in <linux/magic.h>: each file system defines its own.
constexpr std::uint64_t configfsMagic = 0x62656570;
constexpr std::uint64_t fusectlMagic = 0x65735543;
constexpr std::uint64_t mqueueMagic = 0x19800202;

struct PseudoFileSystemType {
    std::string_view name;
    /// None for devtmpfs, which reports the type of tmpfs.
    std::optional<std::uint64_t> magic;
};

constexpr std::array<PseudoFileSystemType, 19> pseudoFileSystemTypes{{
    {"proc", PROC_SUPER_MAGIC},
    {"sysfs", SYSFS_MAGIC},
    {"devtmpfs", std::nullopt},
    {"devpts", DEVPTS_SUPER_MAGIC},
    {"cgroup", CGROUP_SUPER_MAGIC},
    {"cgroup2", CGROUP2_SUPER_MAGIC},
    {"debugfs", DEBUGFS_MAGIC},
    {"tracefs", TRACEFS_MAGIC},
    {"securityfs", SECURITYFS_MAGIC},
    {"pstore", PSTOREFS_MAGIC},
    {"bpf", BPF_FS_MAGIC},
    {"configfs", configfsMagic},
    {"fusectl", fusectlMagic},
    {"mqueue", mqueueMagic},
    {"hugetlbfs", HUGETLBFS_MAGIC},
    {"autofs", AUTOFS_SUPER_MAGIC},
    {"binfmt_misc", BINFMTFS_MAGIC},
    {"efivarfs", EFIVARFS_MAGIC},
    {"nsfs", NSFS_MAGIC},
}};

bool isPseudoFileSystemMagic(std::uint64_t magic) {
    // An empty optional never equals a number, so the devtmpfs entry cannot match here and is left
    // to the check by name.
    return std::any_of(pseudoFileSystemTypes.begin(), pseudoFileSystemTypes.end(),
                       [magic](const PseudoFileSystemType& type) { return type.magic == magic; });
}

/// devtmpfs is a tmpfs, or a ramfs on kernels built without tmpfs.
bool mayBeDevtmpfs(std::uint64_t magic) {
    return magic == TMPFS_MAGIC || magic == RAMFS_MAGIC;
}

} // namespace

bool isPseudoFileSystemType(std::string_view type) {
    return std::any_of(pseudoFileSystemTypes.begin(), pseudoFileSystemTypes.end(),
                       [type](const PseudoFileSystemType& known) { return known.name == type; });
}

std::optional<bool> isOnPseudoFileSystem(int descriptor, std::uint64_t device,
                                         const MountTable& mounts) {
    struct statfs status {};
    if (::fstatfs(descriptor, &status) != 0)
        return std::nullopt;
    // f_type is a signed type whose width depends on the architecture, so it is brought to the
    // type the table uses.
    const auto magic = static_cast<std::uint64_t>(status.f_type);
    // On devtmpfs the magic number reads as that of tmpfs, the device's listed name is "devtmpfs",
    // and the result is true. An ordinary tmpfs takes the same path, but its name is not in the
    // list, so the result is false, as it is for a device the mount table lacks.
    return isPseudoFileSystemMagic(magic) ||
           (mayBeDevtmpfs(magic) && mounts.isPseudoFileSystem(device));
}

} // namespace kelvane

#pragma once

#include "DuplicateEngine/DuplicateGroup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupMemberPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewPathClassifier.h"
#include "Platform/ExternalVolumes.h"
#include "Platform/MountTable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::testing {

/// Volume naming by a mount table of user "alex": the system on "/", disks at
/// /media/alex/Disk10, /mnt/Disk2 and /run/media/alex/Stick, and a tmpfs at /mnt/ram.
inline DuplicateReviewPathClassifier::ExternalVolumeNaming fixtureVolumeNaming() {
    auto mounts = std::make_shared<const MountTable>(MountTable::parse(
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "40 22 8:17 / /media/alex/Disk10 rw,nosuid shared:2 - ext4 /dev/sdb1 rw\n"
        "41 22 7:0 / /mnt/Disk2 rw,relatime shared:3 - ext4 /dev/loop0 rw\n"
        "42 22 8:33 / /run/media/alex/Stick rw,nosuid shared:4 - vfat /dev/sdc1 rw\n"
        "43 22 0:40 / /mnt/ram rw shared:5 - tmpfs tmpfs rw\n"));
    return [mounts](std::string_view path) { return externalVolumeName(path, *mounts, "alex"); };
}

/// A regular file of 10 bytes on volume "vol-1" unless said otherwise.
inline DuplicateFileRecord duplicateFileRecord(const std::string& path, std::uint64_t inode,
                                               std::uint64_t hardLinkCount = 1,
                                               std::optional<Date> modifiedAt = std::nullopt,
                                               std::int64_t sizeInBytes = 10) {
    const std::string name = path.substr(path.rfind('/') + 1);
    return DuplicateFileRecord(path, path, name, sizeInBytes, {1, inode}, hardLinkCount, modifiedAt,
                               sizeInBytes, "vol-1");
}

inline DuplicateGroupMember duplicateGroupMember(DuplicateFileRecord record,
                                                 bool isReclaimableDuplicate = true,
                                                 std::vector<DuplicateFileRecord> aliases = {}) {
    return {std::move(record), std::move(aliases), isReclaimableDuplicate};
}

/// A group of 10-byte copies with a full SHA-256 proof; (members − 1) × 10 reclaimable bytes.
inline DuplicateGroup duplicateGroup(const std::string& id,
                                     std::vector<DuplicateGroupMember> members) {
    const auto count = static_cast<std::int64_t>(members.size());
    DuplicateGroup group;
    group.id = id;
    group.proof = {10, {"sha256", DuplicateHashScope::full, std::string(64, 'a'), 10}};
    group.members = std::move(members);
    group.logicalReclaimableBytes = count > 0 ? (count - 1) * 10 : 0;
    return group;
}

/// A group of one 10-byte copy per path, inodes counting up from 1; the engine keeps the first.
inline DuplicateGroup duplicateGroupOfPaths(const std::string& id,
                                            const std::vector<std::string>& paths) {
    std::vector<DuplicateGroupMember> members;
    std::uint64_t inode = 1;
    for (const auto& path : paths) {
        members.push_back(duplicateGroupMember(duplicateFileRecord(path, inode), inode != 1));
        ++inode;
    }
    return duplicateGroup(id, std::move(members));
}

} // namespace kelvane::testing

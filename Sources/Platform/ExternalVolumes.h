#pragma once

#include "Platform/MountTable.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// A volume the user attached or mounted for themselves.
struct ExternalVolumeMount {
    std::string mountPoint;
    /// The file system's label; none when it has none or it cannot be read.
    std::optional<std::string> label;

    friend bool operator==(const ExternalVolumeMount&, const ExternalVolumeMount&) = default;
};

/// The mount points where removable and user-mounted volumes appear: below "/media" and
/// "/run/media/<userName>", and "/mnt" itself or below it. Kernel pseudo file systems and
/// memory-backed ones (tmpfs, ramfs) are left out: they hold no volume the user attached. Each
/// mount point once, in the table's order.
std::vector<std::string> externalVolumeMountPoints(const MountTable& mounts,
                                                   std::string_view userName);

/// The mount point of the external volume that holds `path` (absolute, standardised): the mount
/// point that holds it when that is one of `externalVolumeMountPoints`; none when the path lies
/// on the system volume.
std::optional<std::string> externalVolumeMountPoint(std::string_view path, const MountTable& mounts,
                                                    std::string_view userName);

/// The name of the external volume that holds `path`: the last component of its
/// `externalVolumeMountPoint`.
std::optional<std::string> externalVolumeName(std::string_view path, const MountTable& mounts,
                                              std::string_view userName);

/// The folder where the desktop mounts the volumes `userName` attaches: "/run/media/<userName>"
/// when only that one is a folder (`isFolder`), else "/media/<userName>", udisks2's choice on
/// Debian; "/media" without a user name.
std::string userVolumesFolder(std::string_view userName,
                              const std::function<bool(const std::string&)>& isFolder);

/// The login name of the process's user; empty when the password database has no entry.
const std::string& currentUserName();

/// `externalVolumeMountPoint` over the mounts of this process now, for the current user.
std::optional<std::string> currentExternalVolumeMountPoint(std::string_view path);

/// `externalVolumeName` over the mounts of this process now, for the current user.
std::optional<std::string> currentExternalVolumeName(std::string_view path);

/// A label as udev names its link in /dev/disk/by-label: "\xNN" escapes (a space, a slash, any
/// byte udev will not put in a file name) undone.
std::string unescapedVolumeLabel(std::string_view linkName);

/// The labels of the block devices linked from `byLabelFolder`, by device number; empty when the
/// folder cannot be read.
std::map<std::uint64_t, std::string>
volumeLabelsByDevice(const std::string& byLabelFolder = "/dev/disk/by-label");

/// The external volumes mounted for the current user now, with the label of each whose device
/// carries one.
std::vector<ExternalVolumeMount> currentExternalVolumeMounts();

} // namespace kelvane

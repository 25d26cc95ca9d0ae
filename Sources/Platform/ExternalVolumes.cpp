/*
 * Decides which mounts count as the user's external volumes, and finds the volume, its name and
 * its label. One filter over the mount table makes that choice: the path queries accept a mount
 * point only if the filter lists it, and the name is cut from the accepted mount point. The
 * functions that take a table and a user name work purely on those, while the `current` ones
 * supply this process's mounts and its cached login name.
 */
#include "Platform/ExternalVolumes.h"

#include "Platform/MountTableWatch.h"
#include "Platform/PseudoFileSystem.h"
#include "Support/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace kelvane {
namespace {

bool isMemoryFileSystemType(std::string_view type) {
    return type == "tmpfs" || type == "ramfs";
}

// Rules out the folder itself: "/media" is where volumes appear, not a volume, while "/media/usb"
// passes.
bool isStrictlyInside(std::string_view folder, std::string_view path) {
    return path != folder && isPathInside(folder, path);
}

bool isExternalVolumeLocation(std::string_view mountPoint, const std::string& userMediaFolder) {
    return isStrictlyInside("/media", mountPoint) || isPathInside("/mnt", mountPoint) ||
           (!userMediaFolder.empty() && isStrictlyInside(userMediaFolder, mountPoint));
}

std::string userNameFromPasswd() {
    std::array<char, 16384> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r answers 0 with a null `found` when the user has no entry, so both are checked.
    // The name points into the local buffer and has to be copied into the returned string.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return found->pw_name;
}

} // namespace

// The process keeps its user, so the passwd database is read once, not at every question.
const std::string& currentUserName() {
    // The first answer stays for the life of the process, even an empty one.
    static const std::string name = userNameFromPasswd();
    return name;
}

std::string userVolumesFolder(std::string_view userName,
                              const std::function<bool(const std::string&)>& isFolder) {
    if (userName.empty())
        return "/media";
    std::string media = joinedPath("/media", userName);
    std::string runMedia = joinedPath("/run/media", userName);
    // The "/run/media" folder wins only when it alone exists. With both or neither present the
    // answer is the "/media" one, so the result may name a folder that does not exist.
    return !isFolder(media) && isFolder(runMedia) ? runMedia : media;
}

std::vector<std::string> externalVolumeMountPoints(const MountTable& mounts,
                                                   std::string_view userName) {
    // Without a user name "/run/media/" would cover every user's volumes.
    const std::string userMediaFolder =
        userName.empty() ? std::string() : joinedPath("/run/media", userName);
    std::vector<std::string> mountPoints;
    for (const MountTable::Mount& mount : mounts.mounts()) {
        // The type test is per table entry, so a mount point carrying both a tmpfs and a disk file
        // system still qualifies through the disk's entry. The linear search drops repeats without
        // disturbing the order.
        if (isPseudoFileSystemType(mount.fileSystemType) ||
            isMemoryFileSystemType(mount.fileSystemType) ||
            !isExternalVolumeLocation(mount.mountPoint, userMediaFolder) ||
            std::find(mountPoints.begin(), mountPoints.end(), mount.mountPoint) !=
                mountPoints.end())
            continue;
        mountPoints.push_back(mount.mountPoint);
    }
    return mountPoints;
}

std::optional<std::string> externalVolumeMountPoint(std::string_view path, const MountTable& mounts,
                                                    std::string_view userName) {
    std::string mountPoint = mounts.topDirectoryOf(path);
    if (mountPoint.empty())
        return std::nullopt;
    // The holding mount point must itself be listed. A path on a tmpfs mounted inside an external
    // volume therefore gives none, not the outer volume.
    const std::vector<std::string> external = externalVolumeMountPoints(mounts, userName);
    if (std::find(external.begin(), external.end(), mountPoint) == external.end())
        return std::nullopt;
    return mountPoint;
}

std::optional<std::string> externalVolumeName(std::string_view path, const MountTable& mounts,
                                              std::string_view userName) {
    const std::optional<std::string> mountPoint = externalVolumeMountPoint(path, mounts, userName);
    if (!mountPoint)
        return std::nullopt;
    return std::string(lastPathComponent(*mountPoint));
}

std::optional<std::string> currentExternalVolumeMountPoint(std::string_view path) {
    return externalVolumeMountPoint(path, *MountTableWatch::shared().current(), currentUserName());
}

std::optional<std::string> currentExternalVolumeName(std::string_view path) {
    return externalVolumeName(path, *MountTableWatch::shared().current(), currentUserName());
}

std::string unescapedVolumeLabel(std::string_view linkName) {
    std::string label;
    label.reserve(linkName.size());
    for (std::size_t index = 0; index < linkName.size(); ++index) {
        unsigned code = 0;
        // An escape counts only when two characters follow "\x" and from_chars consumes both as
        // hex digits; anything else is copied as it stands. In "My\x20Disk" the backslash is at
        // index 2, the digits at 4 and 5 give 0x20, a space, and adding 3 plus the loop's own step
        // resumes at "D", index 6.
        if (linkName.substr(index, 2) == "\\x" && index + 3 < linkName.size() &&
            std::from_chars(linkName.data() + index + 2, linkName.data() + index + 4, code, 16)
                    .ptr == linkName.data() + index + 4) {
            label.push_back(static_cast<char>(code));
            index += 3;
        } else {
            label.push_back(linkName[index]);
        }
    }
    return label;
}

std::map<std::uint64_t, std::string> volumeLabelsByDevice(const std::string& byLabelFolder) {
    std::map<std::uint64_t, std::string> labels;
    std::error_code error;
    // With an error code passed, a folder that cannot be opened gives an end iterator, so the loop
    // is skipped and the map stays empty.
    for (const auto& entry : std::filesystem::directory_iterator(byLabelFolder, error)) {
        // stat follows the link, so `st_rdev` is the number of the device the node stands for;
        // `st_dev` would be that of the file system holding the node. If two links lead to one
        // device, emplace keeps the first one met.
        struct stat status {};
        // The links point at the device nodes; their device number is that of the mounts.
        if (::stat(entry.path().c_str(), &status) == 0 && S_ISBLK(status.st_mode))
            labels.emplace(status.st_rdev, unescapedVolumeLabel(entry.path().filename().string()));
    }
    return labels;
}

std::vector<ExternalVolumeMount> currentExternalVolumeMounts() {
    const std::map<std::uint64_t, std::string> labels = volumeLabelsByDevice();
    std::vector<ExternalVolumeMount> volumes;
    for (std::string& mountPoint :
         externalVolumeMountPoints(MountTable::current(), currentUserName())) {
        struct stat status {};
        std::optional<std::string> label;
        // Here `st_dev` is the right field: the device of the file system mounted at this point,
        // compared with the `st_rdev` keys of `labels`. A failed stat or an unmatched number still
        // lists the volume, only without a label.
        if (::stat(mountPoint.c_str(), &status) == 0) {
            if (const auto found = labels.find(status.st_dev); found != labels.end())
                label = found->second;
        }
        volumes.push_back({std::move(mountPoint), std::move(label)});
    }
    return volumes;
}

} // namespace kelvane

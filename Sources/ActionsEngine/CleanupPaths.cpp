#include "ActionsEngine/CleanupPaths.h"

#include "Platform/FolderEntries.h"
#include "Support/FileDescriptor.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <unordered_set>

namespace kelvane {

namespace {

// The measure of the scan (physical on-disk bytes), so that an item moved away frees the size
// every list showed for it.
std::int64_t allocatedBytes(const struct stat& info, CountedHardLinks* counted) {
    if (counted && info.st_nlink > 1 &&
        !counted
             ->emplace(static_cast<std::uint64_t>(info.st_dev),
                       static_cast<std::uint64_t>(info.st_ino))
             .second)
        return 0;
    return std::max<std::int64_t>(static_cast<std::int64_t>(info.st_blocks) * 512, 0);
}

std::int64_t sizeOfFolderContents(int folderFd, CountedHardLinks* counted) {
    const auto names = folderEntryNamesAt(folderFd);
    if (!names)
        return 0;
    std::int64_t total = 0;
    for (const std::string& name : *names) {
        struct stat info {};
        if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(info.st_mode)) {
            const FileDescriptor child(
                ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (child)
                total += sizeOfFolderContents(child.get(), counted);
        } else if (!S_ISLNK(info.st_mode)) {
            total += allocatedBytes(info, counted);
        }
    }
    return total;
}

} // namespace

std::vector<std::string> normalizedCleanupPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> normalized;
    std::unordered_set<std::string> seen;
    for (const std::string& path : paths) {
        const std::string_view trimmed = unicode::trimmedWhitespaceAndNewlines(path);
        if (trimmed.empty())
            continue;
        std::string standardized = standardizedFilePath(trimmed);
        if (seen.insert(standardized).second)
            normalized.push_back(std::move(standardized));
    }
    return normalized;
}

std::int64_t estimatedItemSize(const std::string& path, CountedHardLinks* counted) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode))
        return 0;
    if (!S_ISDIR(info.st_mode))
        return allocatedBytes(info, counted);
    const FileDescriptor folder(
        ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    return folder ? sizeOfFolderContents(folder.get(), counted) : 0;
}

bool isApplicationBundleInApplicationsFolder(std::string_view path, std::string_view homePath) {
    const std::string standardized = standardizedFilePath(path);
    if (!standardized.ends_with(".app"))
        return false;
    if (standardized.starts_with("/Applications/"))
        return true;
    return standardized.starts_with(std::string(homePath) + "/Applications/");
}

bool isHighRiskCleanupRoot(std::string_view path, std::string_view homePath) {
    static constexpr std::array<std::string_view, 15> systemRoots{
        "/",     "/Library", "/System", "/usr", "/etc", "/var",  "/boot", "/bin",
        "/sbin", "/lib",     "/lib64",  "/opt", "/srv", "/home", "/root"};
    const std::string standardized = standardizedFilePath(path);
    const std::string home = standardizedFilePath(homePath);
    if (standardized == home || standardized == joinedPath(home, "Library"))
        return true;
    for (const std::string_view root : systemRoots) {
        if (standardized == root)
            return true;
    }
    return false;
}

} // namespace kelvane

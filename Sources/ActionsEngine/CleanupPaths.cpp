/*
 * Turns raw path input into the form a cleanup acts on, measures what an item occupies on disk,
 * and answers the two location questions asked before removal. Measuring starts at
 * forEachMeasuredEntry, which hands a folder to the recursive visitFolderContents;
 * estimatedItemSize is a sum over the entries it visits. The location tests compare standardised
 * text alone and do not touch the items themselves. No state is kept between calls.
 */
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

using EntryVisit = std::function<void(const std::string&, const struct stat&)>;

// Names are looked up relative to the open folder descriptor, so renaming a parent folder during
// the walk does not lead it elsewhere. Each level keeps its descriptor open while its subfolders
// are visited, and a folder that cannot be opened is left out with everything below it.
void visitFolderContents(int folderFd, const std::string& folderPath, const EntryVisit& visit) {
    const auto names = folderEntryNamesAt(folderFd);
    if (!names)
        return;
    for (const std::string& name : *names) {
        struct stat info {};
        if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const std::string entryPath = joinedPath(folderPath, name);
        if (S_ISDIR(info.st_mode)) {
            // O_NOFOLLOW covers the gap after fstatat: if the folder has been replaced by a link
            // by now, the open fails and the link is not entered.
            const FileDescriptor child(
                ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (child)
                visitFolderContents(child.get(), entryPath, visit);
        } else if (!S_ISLNK(info.st_mode)) {
            visit(entryPath, info);
        }
    }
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
        // Repetitions are judged on the standardised text, so "/a" and " /a " count once and the
        // earlier position is kept. The set takes a copy, which leaves the string free to be
        // moved.
        if (seen.insert(standardized).second)
            normalized.push_back(std::move(standardized));
    }
    return normalized;
}

// The measure of the scan, so that an item moved away frees the size every list showed for it.
std::int64_t allocatedBytes(const struct stat& info) {
    // st_blocks counts units of 512 bytes whatever the block size of the file system: 8 blocks are
    // 4096 bytes. A negative count is raised to 0.
    return std::max<std::int64_t>(static_cast<std::int64_t>(info.st_blocks) * 512, 0);
}

void forEachMeasuredEntry(const std::string& path, const EntryVisit& visit) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode))
        return;
    if (!S_ISDIR(info.st_mode)) {
        visit(path, info);
        return;
    }
    const FileDescriptor folder(
        ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder)
        visitFolderContents(folder.get(), path, visit);
}

std::int64_t estimatedItemSize(const std::string& path) {
    std::int64_t total = 0;
    forEachMeasuredEntry(
        path, [&](const std::string&, const struct stat& info) { total += allocatedBytes(info); });
    return total;
}

bool isApplicationBundleInApplicationsFolder(std::string_view path, std::string_view homePath) {
    const std::string standardized = standardizedFilePath(path);
    if (!standardized.ends_with(".app"))
        return false;
    // The closing slash keeps out siblings such as "/ApplicationsOld/X.app", while a bundle in a
    // subfolder, such as "/Applications/Tools/X.app", still matches.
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

/*
 * Searches folder trees for paths named like application bundles and returns each once, in the
 * order found. Each root is standardised and checked, then either taken as a bundle itself or
 * handed to a recursive walk. One BundleWalk serves all roots, so its set of seen paths also
 * removes repeats between overlapping roots.
 */
#include "AppUninstaller/AppBundleDiscovery.h"

#include "AppUninstaller/VisibleFolderEntries.h"
#include "Platform/FolderEntries.h"
#include "Platform/PackageDirectory.h"
#include "Support/FileDescriptor.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <unordered_set>

namespace kelvane {

namespace {

class BundleWalk {
public:
    void addBundle(std::string path) {
        // The set keeps its own copy, so the path can still be moved into the list, which holds
        // the order the set lacks.
        if (seen_.insert(path).second)
            bundles_.push_back(std::move(path));
    }

    /// Lists `folder` and closes it before descending, so one folder is open at a time.
    void walk(const std::string& folder, int openFlags) {
        std::vector<std::string> subfolders;
        {
            const FileDescriptor descriptor(::open(folder.c_str(), openFlags));
            if (!descriptor)
                return;
            const auto names = folderEntryNamesAt(descriptor.get());
            if (!names)
                return;
            for (const std::string& name : *names) {
                if (name.starts_with('.'))
                    continue;
                std::string path = joinedPath(folder, name);
                // Testing for a bundle first keeps bundles out of `subfolders`, so they are listed
                // but not entered.
                if (hasAppExtension(name))
                    addBundle(std::move(path));
                else if (!isPackageDirectoryName(name))
                    subfolders.push_back(std::move(path));
            }
        }
        // O_NOFOLLOW with O_DIRECTORY fails on links and on everything that is no folder.
        for (const std::string& subfolder : subfolders)
            walk(subfolder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }

    // Empties the list but not `seen_`, so it belongs after the last root.
    std::vector<std::string> take() { return std::move(bundles_); }

private:
    std::unordered_set<std::string> seen_;
    std::vector<std::string> bundles_;
};

} // namespace

bool hasAppExtension(std::string_view path) {
    const std::string_view name = lastPathComponent(path);
    const std::size_t dot = name.rfind('.');
    // The difference counts the dot and what follows it: "Notes.app" gives 9 - 5 = 4, so only
    // three-byte extensions reach the comparison below.
    if (dot == std::string_view::npos || dot == 0 || name.size() - dot != 4)
        return false;
    std::string extension(name.substr(dot + 1));
    for (char& character : extension)
        character = unicode::asciiLowercased(character);
    return extension == "app";
}

std::vector<std::string> discoverAppBundles(const std::vector<std::string>& roots) {
    BundleWalk walk;
    for (const std::string& rawRoot : roots) {
        const std::string root = standardizedFilePath(rawRoot);
        if (!isFolder(root))
            continue;
        if (hasAppExtension(root)) {
            walk.addBundle(root);
            continue;
        }
        // A root may itself be a link to a folder, as a file manager would follow it.
        walk.walk(root, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    return walk.take();
}

} // namespace kelvane

/*
 * Carries out the start-up actions: it configures crash reporting from the settings, the bundle
 * and the environment, then clears stale node-stream files from the temporary folder. The clean-up
 * first collects the identities of the files that stored sessions refer to, then walks the folder
 * and unlinks entries whose name fits and whose identity is not among them.
 */
#include "Kelvane/App/KelvaneAppDelegate.h"

#include "IndexStore/IndexStoreType.h"
#include "Kelvane/App/CrashReportingBootstrap.h"
#include "NodeStream/NodeStreamWriter.h"
#include "Support/Settings.h"
#include "Support/UUID.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace kelvane {
namespace {

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

/// A file by its device and inode, so that one reached through another spelling of its path
/// is still the same file.
using InodeIdentity = std::pair<dev_t, ino_t>;

// A session without a path, or whose file stat cannot reach, adds nothing. stat follows links, so
// the identity is that of the file the path finally leads to.
std::set<InodeIdentity> storedNodeFiles(IndexStoreType& store) {
    std::set<InodeIdentity> files;
    for (const ScanSession& session : store.allSessions()) {
        const std::optional<std::string> path = store.nodesFileURL(session.id);
        struct stat info {};
        if (path && ::stat(path->c_str(), &info) == 0)
            files.emplace(info.st_dev, info.st_ino);
    }
    return files;
}

// Works from the end: "<UUID>.nodes-stream.json.tmp" loses ".tmp", then the stream suffix, and the
// rest must parse as a UUID. Only one ".tmp" is taken off, so a doubled one is refused.
bool isNodesStreamName(std::string_view name) {
    constexpr std::string_view temporarySuffix = ".tmp";
    if (name.ends_with(temporarySuffix))
        name.remove_suffix(temporarySuffix.size());
    if (!name.ends_with(NodeStreamWriter::fileNameSuffix))
        return false;
    name.remove_suffix(NodeStreamWriter::fileNameSuffix.size());
    return UUID::fromString(name).has_value();
}

} // namespace

void removeOrphanedNodesStreamFiles(const std::string& folder, IndexStoreType& store) {
    const std::unique_ptr<DIR, DirectoryCloser> directory(::opendir(folder.c_str()));
    if (!directory)
        return;
    const std::set<InodeIdentity> kept = storedNodeFiles(store);
    // The descriptor belongs to the DIR and is closed with it, so it must not be closed
    // separately.
    const int folderDescriptor = ::dirfd(directory.get());
    while (const dirent* entry = ::readdir(directory.get())) {
        if (!isNodesStreamName(entry->d_name))
            continue;
        struct stat info {};
        // A link is examined itself, not its target, and an entry that cannot be examined is left
        // alone.
        if (::fstatat(folderDescriptor, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            kept.contains({info.st_dev, info.st_ino}))
            continue;
        ::unlinkat(folderDescriptor, entry->d_name, 0);
    }
}

KelvaneAppDelegate::KelvaneAppDelegate(Dependencies dependencies)
    : dependencies_(std::move(dependencies)) {}

void KelvaneAppDelegate::applicationDidFinishLaunching() {
    CrashReportingBootstrap::applyConfiguration(
        CrashReportingBootstrap::resolveConfiguration(*dependencies_.settings, dependencies_.bundle,
                                                      dependencies_.environment),
        *dependencies_.crashReporting);
    removeOrphanedNodesStreamFiles(dependencies_.temporaryFolder, *dependencies_.indexStore);
}

} // namespace kelvane

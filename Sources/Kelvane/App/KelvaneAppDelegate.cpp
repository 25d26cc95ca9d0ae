#include "Kelvane/App/KelvaneAppDelegate.h"

#include "Kelvane/App/CrashReportingBootstrap.h"
#include "NodeStream/NodeStreamWriter.h"
#include "Support/Settings.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace kelvane {
namespace {

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

std::chrono::system_clock::time_point modificationTime(const struct stat& info) {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(info.st_mtim.tv_sec) +
            std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
}

} // namespace

void removeStaleNodesStreamFiles(const std::string& folder,
                                 std::chrono::system_clock::time_point now) {
    const std::unique_ptr<DIR, DirectoryCloser> directory(::opendir(folder.c_str()));
    if (!directory)
        return;
    const int folderDescriptor = ::dirfd(directory.get());
    while (const dirent* entry = ::readdir(directory.get())) {
        const std::string_view name = entry->d_name;
        if (name.starts_with('.') || !name.ends_with(NodeStreamWriter::fileNameSuffix))
            continue;
        struct stat info {};
        if (::fstatat(folderDescriptor, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (now - modificationTime(info) > staleNodesStreamFileAge)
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
    removeStaleNodesStreamFiles(dependencies_.temporaryFolder, std::chrono::system_clock::now());
}

} // namespace kelvane

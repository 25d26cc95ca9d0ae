#include "Kelvane/ScanPipeline/FolderPresenceWatch.h"

#include <unistd.h>

#include <filesystem>

namespace kelvane {

namespace {

bool isFolderOnDisk(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// The system watches only a folder the user may read; asked for another, Qt warns.
std::optional<std::string> nearestWatchableParent(const std::string& path) {
    for (std::filesystem::path parent = std::filesystem::path(path).parent_path(); !parent.empty();
         parent = parent.parent_path()) {
        if (isFolderOnDisk(parent) && ::access(parent.c_str(), R_OK) == 0)
            return parent.string();
        if (parent == parent.root_path())
            break;
    }
    return std::nullopt;
}

} // namespace

FolderPresenceWatch::FolderPresenceWatch(QObject* parent) : QObject(parent) {
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderPresenceWatch::recheck);
}

void FolderPresenceWatch::watch(const std::optional<std::string>& path) {
    path_ = path.value_or(std::string());
    present_ = !path_.empty() && isFolderOnDisk(path_);
    rearm();
}

void FolderPresenceWatch::recheck() {
    if (path_.empty())
        return;
    rearm();
    const bool present = isFolderOnDisk(path_);
    if (present == present_)
        return;
    present_ = present;
    Q_EMIT presenceChanged();
}

void FolderPresenceWatch::rearm() {
    // The nearest readable parent sees the folder go, come back or be renamed, and its own
    // removal; the folder itself is not watched, so what happens inside it costs nothing. The
    // system drops the watch of a folder that goes, so the watch follows the parent found now.
    const std::optional<std::string> parent =
        path_.empty() ? std::nullopt : nearestWatchableParent(path_);
    const QStringList wanted =
        parent ? QStringList{QString::fromStdString(*parent)} : QStringList{};
    const QStringList watched = watcher_.directories();
    if (watched == wanted)
        return;
    if (!watched.isEmpty())
        watcher_.removePaths(watched);
    if (!wanted.isEmpty())
        watcher_.addPaths(wanted);
}

} // namespace kelvane

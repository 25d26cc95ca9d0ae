#pragma once

#include "Platform/AppDirectories.h"
#include "Platform/MountTable.h"

#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

// The trash of the freedesktop.org Trash specification, as file managers and trash-cli share it.
//
// A trash folder holds `files/`, the trashed items under unique names, and `info/`, one
// `<name>.trashinfo` per item:
//
//     [Trash Info]
//     Path=/home/ana/Notes%20%C3%A9t%C3%A9.txt
//     DeletionDate=2026-12-17T06:30:00
//
// `Path=` is the original path, percent-encoded byte by byte (every byte but letters, digits,
// "-", ".", "_", "~" and "/"): absolute in the home trash, relative to the file system's top
// directory in a volume trash. `DeletionDate=` is local time.
//
// Which trash: an item on the file system of the data home goes to the home trash
// `$XDG_DATA_HOME/Trash`; an item on another file system goes to that file system's trash,
// `$topdir/.Trash/$uid` when `$topdir/.Trash` is a real (not linked) directory with the sticky bit,
// else `$topdir/.Trash-$uid`. An item is never copied between file systems. Trash folders are
// created with mode 0700 and refused when they are symbolic links (ELOOP), not directories
// (ENOTDIR) or owned by another user (EPERM).
namespace kelvane {

/// One trash folder: `path` holds `files/` and `info/`.
struct TrashFolder {
    std::string path;
    /// The top directory `Path=` is relative to; empty for the home trash, whose paths are
    /// absolute.
    std::string topDirectory;

    std::string filesFolder() const { return path + "/files"; }
    std::string infoFolder() const { return path + "/info"; }

    friend bool operator==(const TrashFolder&, const TrashFolder&) = default;
};

/// Where a move put an item and its description.
struct TrashedItem {
    std::string trashedPath;
    std::string infoPath;

    friend bool operator==(const TrashedItem&, const TrashedItem&) = default;
};

/// The trashed item, or the errno of the step that failed (then nothing was moved and no
/// `.trashinfo` was left behind).
struct TrashMoveResult {
    std::optional<TrashedItem> item;
    int errorNumber = 0;
};

/// The trashes of one user. Holds no open files; one value may serve any number of threads.
class FreedesktopTrash {
public:
    /// `dataHome` is `$XDG_DATA_HOME`; `mounts` tells the top directory of each file system (with
    /// no mount listed for a path, the top directory is the highest folder above it on the same
    /// device); `user` owns the trash folders.
    FreedesktopTrash(std::string dataHome, MountTable mounts, uid_t user);

    /// The trash of the effective user, for the data home of `directories`, with the mounts of
    /// this process now.
    static FreedesktopTrash forCurrentUser(const AppDirectories& directories);

    /// `$XDG_DATA_HOME/Trash`, whether it exists or not.
    std::string homeTrashPath() const;

    /// The trash an item at `path` (not followed when it is a link) goes to, creating what is
    /// missing of it. Throws FileSystemError with the errno when it cannot be used.
    TrashFolder trashFor(const std::string& path) const;

    /// Moves the item at `path` (a link is moved as itself) into its trash: reserves
    /// `info/<name>.trashinfo` (then `<name>.2`, `<name>.3`, … when taken), writes it, and renames
    /// the item to `files/<name>` without replacing anything there.
    TrashMoveResult moveToTrash(const std::string& path) const;
    /// As moveToTrash, stamped with `deletionTime` instead of now.
    TrashMoveResult moveToTrash(const std::string& path, std::time_t deletionTime) const;

    /// The `.trashinfo` that describes an item at `trashedPath` (`<trash>/files/<name>`):
    /// `<trash>/info/<name>.trashinfo`; none for a path outside a `files/` folder.
    static std::optional<std::string> infoPathOf(const std::string& trashedPath);

    /// The user's trash folders that exist and may be used: the home trash, then those at the
    /// top of each mounted real file system. Creates nothing.
    std::vector<TrashFolder> existingTrashFolders() const;

    /// True when any of existingTrashFolders() holds an entry in `files/` or `info/`.
    bool holdsItems() const;

    /// Removes, without following links, everything in `files/` and `info/` and the
    /// `directorysizes` file of every one of existingTrashFolders(), when holdsItems(). Goes on
    /// past failures; answers the first errno, 0 when all went.
    int empty() const;

private:
    TrashFolder trashFor(const std::string& itemPath, dev_t device) const;
    std::string topDirectoryOf(const std::string& canonicalPath, dev_t device) const;
    TrashFolder volumeTrash(const std::string& topDirectory) const;
    std::optional<TrashFolder> usableTrashFolder(std::string path, std::string topDirectory) const;

    std::string dataHome_;
    MountTable mounts_;
    uid_t user_;
};

} // namespace kelvane

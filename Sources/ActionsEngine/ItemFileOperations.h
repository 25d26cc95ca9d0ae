#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

// File operations of the actions engine on whole items. None follows a symbolic link that an
// item is or holds: a link is acted on as itself.
namespace kelvane {

/// The device and inode that an item was measured with; an item checked again just before it
/// is acted on must still be the same one.
struct ItemIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    friend bool operator==(const ItemIdentity&, const ItemIdentity&) = default;
};

/// The identity of whatever is at `path` (a dangling link included); none when nothing is.
std::optional<ItemIdentity> itemIdentity(const std::string& path);

/// Removes the item at `path`, a folder with everything below it. Each folder is opened with
/// O_NOFOLLOW relative to its parent's descriptor, so a link inside (or a folder swapped for a
/// link meanwhile) is removed as a link and nothing outside the item is reached. Goes on past
/// failures; answers the first errno, 0 when everything went.
int removeItemPermanently(const std::string& path);

/// Moves the item at `source` to `destination`, never replacing anything there (EEXIST). Across
/// file systems the item is copied to a hidden sibling of `destination`, which is renamed into
/// place without replacing, and then `source` is removed; a failed copy leaves nothing behind.
/// Answers 0 or the errno of the step that failed.
int moveItemWithoutReplacing(const std::string& source, const std::string& destination);

} // namespace kelvane

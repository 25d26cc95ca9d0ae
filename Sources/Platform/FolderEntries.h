#pragma once

#include <optional>
#include <string>
#include <vector>

// Listing and removal of folder entries relative to an open folder. Removal opens each folder with
// O_NOFOLLOW relative to its parent's descriptor, so a link inside (or a folder swapped for a
// link meanwhile) is removed as a link and nothing outside the folder is reached.
namespace kelvane {

/// The names in the folder open at `folderFd`, without "." and ".."; none (errno set) when it
/// cannot be listed. The descriptor stays with its owner.
std::optional<std::vector<std::string>> folderEntryNamesAt(int folderFd);

/// Removes the entry `name` of the folder open at `parentFd`, a folder with everything below it.
/// Goes on past failures; answers the first errno, 0 when everything went.
int removeEntryAt(int parentFd, const std::string& name);

/// Removes everything inside the folder open at `folderFd`, as removeEntryAt does.
int removeEntriesAt(int folderFd);

} // namespace kelvane

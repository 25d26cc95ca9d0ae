#pragma once

#include "Support/UUID.h"

#include <sys/types.h>

#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// File helpers shared by the stores that keep JSON records under a folder of their own.
namespace kelvane {

/// The whole content of the file, with room for `spareCapacity` more bytes (parsers that read
/// past the end want it). Throws FileSystemError ("open" or "read").
std::string readWholeFile(const std::string& path, std::size_t spareCapacity = 0);

/// Creates `path` and its missing parents with `mode`; an existing folder is no failure.
/// Throws FileSystemError, also when something other than a folder is in the way.
void createFolderWithParents(const std::string& path, mode_t mode = 0700);

/// The names directly inside `folder`, hidden ones left out. Throws FileSystemError ("opendir")
/// when it cannot be listed.
std::vector<std::string> listVisibleFolderEntries(const std::string& folder);

/// As listVisibleFolderEntries, with none when the folder cannot be listed.
std::vector<std::string> visibleFolderEntries(const std::string& folder);

/// The identifier of a record file named "<UUID><suffix>"; none for any other name.
std::optional<UUID> recordIDOfFileName(std::string_view name, std::string_view suffix);

/// The identifiers of the record files named "<UUID><suffix>" directly in `folder`, in no
/// particular order; none when it cannot be listed.
std::vector<UUID> recordIDsInFolder(const std::string& folder, std::string_view suffix);

/// True when anything (also a dangling symbolic link) is at `path`, or when it cannot be told.
bool pathExists(const std::string& path);

/// Moves an unreadable store file aside as `<path>.corrupt-<unix seconds>` (with "-2", "-3", …
/// appended when that name is taken), never replacing anything. Answers the new path; throws
/// FileSystemError when the file cannot be moved.
std::string moveAsideAsCorrupt(const std::string& path);

/// Unlinks `path` (through the file-operation hook); true when nothing is there any more.
bool removeFile(const std::string& path);

/// When this program started (a forked child: when it first asked), on the clock the kernel
/// stamps file times with, so a file last changed earlier was written by an earlier process.
std::timespec processStartTime();

/// True when the file at `path` was last changed before processStartTime().
bool wasLastChangedBeforeThisProcess(const std::string& path);

/// Removes the hidden siblings that writeFileAtomically writes through
/// (".<name>.<pid>.<random>.tmp") directly inside `folder` whose writing process has ended, or
/// whose pid now belongs to a process started after the sibling was last changed (for names
/// without a process, those last changed before this process started): what a writer killed
/// mid-write left behind. Answers how many went; a folder it cannot list has none.
std::size_t removeStaleTemporaryFiles(const std::string& folder);

/// The text a user may be shown for a failure: a KelvaneError's localized description, else
/// what() says.
std::string failureDescription(const std::exception& error);

} // namespace kelvane

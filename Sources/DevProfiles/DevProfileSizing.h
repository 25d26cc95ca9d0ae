#pragma once

#include "DevProfiles/DevProfileDetection.h"
#include "DevProfiles/ResolvedProfileSeed.h"
#include "Support/Concurrency/TaskPool.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace kelvane::DevProfileSizing {

// Allocated sizes of profile folders: the blocks × 512 of every regular file below a path, read
// with getdents64 and fstatat without following links. Hidden entries count like any other, a
// hard-linked file counts once per link, and whatever cannot be read counts 0. Nothing throws.

constexpr std::size_t readBufferSize = 256 * 1024;
/// Folders deeper than this below the walk's start count 0.
constexpr int maximumDepth = 31;
/// A measured folder with at least this many subdirectories is measured
/// `subdirectoryConcurrency` subdirectories at a time.
constexpr std::size_t wideFolderSubdirectoryCount = 16;
constexpr std::size_t subdirectoryConcurrency = 4;
/// The walk looks at its stop token again after reading this many entries.
constexpr std::size_t entriesBetweenStopChecks = 2000;

/// One level of a folder: its regular files' bytes and its subdirectories' paths in listing
/// order.
struct DirectoryLevel {
    std::int64_t fileBytes = 0;
    std::vector<std::string> subdirectories;
};

/// None when the folder cannot be opened (or is a symbolic link). A read that fails part way
/// keeps what was read before it.
std::optional<DirectoryLevel> readDirectoryLevel(const std::string& path, std::span<char> buffer);

/// The folder's files and, down to `maximumDepth`, its subfolders', reading one folder at a time
/// into `buffer`. Entered after a stop, 0; a stop found while reading returns what was counted.
std::int64_t allocatedSizeOfDirectory(const std::string& path, std::span<char> buffer, int depth,
                                      const std::stop_token& stop);

/// 0 for a symbolic link or what cannot be read, blocks × 512 for anything but a folder, and a
/// folder's walk from depth 0 with a buffer of its own.
std::int64_t allocatedSizeOfPath(const std::string& path, const std::stop_token& stop);

/// `startingBytes` plus the sizes of `subdirectories`, four measured at once on `pool`.
std::int64_t measureSubdirectories(TaskPool& pool, const std::vector<std::string>& subdirectories,
                                   std::int64_t startingBytes, const std::stop_token& stop);

/// The size of one discovered profile path: a wide folder spread over `pool`, a narrow one
/// walked in sequence from depth 1.
std::int64_t measureExistingPath(TaskPool& pool, const std::string& path,
                                 const std::stop_token& stop);

/// The seed's detection with the summed size of its existing paths.
std::pair<int, DevProfileDetection> measureProfile(TaskPool& pool, const ResolvedProfileSeed& seed,
                                                   const std::stop_token& stop);

} // namespace kelvane::DevProfileSizing

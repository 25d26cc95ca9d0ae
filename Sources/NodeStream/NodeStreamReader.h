#pragma once

#include "DomainModels/FileNode.h"
#include "Support/MappedFile.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

/// Reads node-stream files (see NodeStreamWriter). The file is mapped into memory whole, but only
/// a few chunks of nodes are decoded and alive at a time. Errors pass through unchanged:
/// FileSystemError when the file cannot be read, JsonDecodingError for bad content, and whatever
/// the body throws. Stateless: several reads of one file may run at once.
namespace kelvane::NodeStreamReader {

inline constexpr std::int64_t defaultChunkSize = 8192;

/// The hardware's thread count, between 1 and 8: the boundaries of the chunks are found in one
/// pass, which more decoding threads would only wait for.
std::size_t defaultParallelism();

/// Calls `body` with the file's nodes in file order, `chunkSize` nodes at a time (the last
/// chunk holds the rest), never with an empty list, and not again after anything failed.
/// `chunkSize` below 1 counts as 1. A file of fewer than 3 bytes holds no nodes. A file that
/// does not start with "[" and end with "]" (a trailing line feed, a missing "]") is decoded
/// as one array and handed over whole.
///
/// With a `parallelism` above 1, the calling thread decodes the first chunk while
/// `parallelism` - 1 threads of the call's own decode the next ones, at most `parallelism` of
/// them ahead of the chunk `body` holds; those threads are joined before the call returns or
/// throws. Either way `body` runs on the calling thread, one chunk at a time, and a chunk's
/// decoding error is thrown only after `body` had every chunk before it.
void readNodes(const std::string& path, std::int64_t chunkSize,
               const std::function<void(std::vector<FileNode>)>& body,
               std::size_t parallelism = defaultParallelism());

/// As readNodes over a mapped file that starts with "[" and ends with "]", in parallel, handing
/// `body` with each chunk the offset just past each of its nodes' objects; false, having read
/// nothing, for any other file. The mapping's pages are let go as the chunks are consumed.
bool readNodeRecords(const MappedFile& file, std::int64_t chunkSize,
                     const std::function<void(std::vector<FileNode>,
                                              std::span<const std::size_t> recordEnds)>& body);

/// The number of nodes `readNodes` would deliver; it decodes them all.
std::int64_t countNodes(const std::string& path);

/// The whole file decoded as one array of nodes; errors name their place in the whole file.
std::vector<FileNode> loadNodes(const std::string& path);

} // namespace kelvane::NodeStreamReader

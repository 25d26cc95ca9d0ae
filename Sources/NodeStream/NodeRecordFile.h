#pragma once

#include "DomainModels/FileNode.h"
#include "Support/FileDescriptor.h"
#include "Support/HugePageAllocator.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelvane {

/// A node-stream file held open so that single nodes can be decoded again by their position,
/// instead of keeping the decoded list: a node costs 8 bytes here, where its decoded record
/// costs about 200. A file replaced by a rename keeps reading as it was when opened. May be read
/// from several threads at once.
class NodeRecordFile {
public:
    /// Opens the file at `path` and reads it once, handing `body` its nodes in file order a chunk
    /// at a time (never an empty one); none, having handed over nothing, for a file whose nodes
    /// cannot be told apart without decoding it whole (one that does not start with "[" and end
    /// with "]"). Throws what NodeStreamReader::readNodes throws.
    static std::optional<NodeRecordFile>
    read(const std::string& path, std::int64_t chunkSize,
         const std::function<void(std::span<const FileNode>)>& body);

    std::size_t count() const { return recordEnds_.size(); }
    /// The nodes at `positions`, in that order; a position the file does not have is left out.
    /// Throws FileSystemError when the file cannot be read, JsonDecodingError for bad content.
    std::vector<FileNode> nodesAt(std::span<const std::uint32_t> positions) const;

private:
    NodeRecordFile(FileDescriptor file, std::string path);
    void appendRecord(std::string& text, std::uint32_t position) const;

    FileDescriptor file_;
    std::string path_;
    /// Node i's object ends just before recordEnds_[i] and starts at the first "{" after node
    /// i - 1's.
    HugePageVector<std::uint64_t> recordEnds_;
};

} // namespace kelvane

#pragma once

#include "DomainModels/FileNode.h"
#include "ReportsEngine/SnapshotFootprintEntry.h"
#include "Support/Hashing.h"
#include "Support/Logging.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// Builds a footprint by adding up file sizes, fed one node at a time: every ancestor
/// directory of a file (below the root, at any depth) gets its size, and the directory that
/// holds it directly gets it in its direct-files row. Directory nodes are ignored. One owner at
/// a time.
///
/// Also holds the pseudo path convention and the depth-limited roll-ups, which give `directory`
/// rows only, for the root and the paths down to `maxDepth` levels below it (files close to
/// the root included).
class PreparedSnapshotBuilder {
public:
    static constexpr std::int64_t nodeFileBatchSize = 8192;

    explicit PreparedSnapshotBuilder(std::string_view rootPath);

    void ingest(const FileNode& node);
    /// The footprint of everything ingested so far, in row order; rows under 1 byte dropped.
    std::vector<SnapshotFootprintEntry> makeEntries() const;

    const std::string& normalizedRoot() const { return normalizedRoot_; }

    /// The direct-files pseudo path of a directory: "/a/b" gives "/a/b/.kelvane-direct-files".
    static std::string directFilesPath(std::string_view directoryPath);
    /// The directory a pseudo path stands for ("/" when the text before the suffix is empty);
    /// none for any other path.
    static std::optional<std::string> directFilesParentPath(std::string_view path);

    /// `maxDepth` below 1 counts as 1.
    static std::vector<SnapshotFootprintEntry> buildFootprint(const std::vector<FileNode>& nodes,
                                                              std::string_view rootPath,
                                                              std::int64_t maxDepth);
    /// The same over a node-stream file, decoded `nodeFileBatchSize` nodes at a time, with a
    /// start, a streaming and a finishing line (durations and the memory footprint) to `logSink`.
    /// Throws the reading or decoding error of the file; no line follows the start line then.
    static std::vector<SnapshotFootprintEntry>
    buildFootprintFromFile(const std::string& nodesFilePath, std::string_view rootPath,
                           std::int64_t maxDepth, const LogSink& logSink = standardOutputSink());

private:
    std::string normalizedRoot_;
    StringKeyedMap<std::int64_t> directoryBytesByPath_;
    StringKeyedMap<std::int64_t> directFileBytesByParentPath_;
};

} // namespace kelvane

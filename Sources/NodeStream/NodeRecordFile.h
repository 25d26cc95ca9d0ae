#pragma once

#include "DomainModels/FileNode.h"
#include "Support/FileDescriptor.h"
#include "Support/HugePageAllocator.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class MappedFile;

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

    /// The size and kind of every node of a file, read from the records' own text without
    /// decoding them, and the file held open for the nodes themselves.
    struct Summary;

    /// Summarises the file at `path` when it is laid out exactly as NodeStreamWriter writes it:
    /// one array of at least one record, each of them starting with its flags and id and ending
    /// with its size, with nothing but a comma between two of them. None for any other file,
    /// which only decoding it can tell. Throws FileSystemError when the file cannot be read.
    static std::optional<Summary> summarise(const std::string& path);

    std::size_t count() const { return recordEnds_.size(); }
    /// The nodes at `positions`, in that order; a position the file does not have is left out.
    /// Throws FileSystemError when the file cannot be read, JsonDecodingError for bad content.
    std::vector<FileNode> nodesAt(std::span<const std::uint32_t> positions) const;
    /// Picks, from the text of consecutive records, those it keeps: record i of the block is
    /// the file's record `firstPosition` + i and `text` from `recordEnds[i - 1]` (0 for the
    /// first) to `recordEnds[i]`, with the comma or white space before its object; the block's
    /// indices of the kept ones go to `kept`, in order.
    using BlockScreen = std::function<void(std::uint32_t firstPosition, std::string_view text,
                                           std::span<const std::size_t> recordEnds,
                                           std::vector<std::uint32_t>& kept)>;
    struct KeptNodes {
        /// In file order.
        std::vector<std::uint32_t> positions;
        /// The nodes at `positions`.
        std::vector<FileNode> nodes;
    };
    /// The records that `screen` keeps and their nodes, read by `parallelism` threads at once a
    /// block at a time, without mapping the file: a pass over every record holds a few blocks
    /// and the kept records, never the file's pages. None, as soon as it is known, when more
    /// than `mostKept` are kept. `screen` is called from all of them. Throws FileSystemError
    /// when the file cannot be read, JsonDecodingError for bad content.
    std::optional<KeptNodes> nodesWhere(const BlockScreen& screen, std::size_t mostKept,
                                        std::size_t parallelism) const;

    /// The folder of every record's path, each folder once.
    struct RecordFolders {
        /// A folder's text as the records write it (with its escapes, without quotes): a path's
        /// text up to and with its last "/"; empty for a path without one.
        std::vector<std::string> folders;
        /// For each record, in file order, the index of its path's folder in `folders`.
        std::vector<std::uint32_t> folderOfRecord;
        /// The records, in file order, whose name is not written as their path's last part.
        std::vector<std::uint32_t> namedOtherwise;
    };
    /// The folders of the records, read by `parallelism` threads at once from the records' own
    /// text without decoding them, a stretch of the file at a time; none when a record does not
    /// end with its path and size as the writer ends one. Throws FileSystemError when the file
    /// cannot be read.
    std::optional<RecordFolders> recordFolders(std::size_t parallelism) const;

private:
    NodeRecordFile(FileDescriptor file, std::string path);
    void appendRecord(std::string& text, std::uint32_t position) const;
    std::uint64_t recordStart(std::uint32_t position) const;
    /// Reads `length` bytes at `offset` into `buffer`.
    void readAt(std::uint64_t offset, std::size_t length, char* buffer) const;
    /// The records one thread keeps: their texts, one after another with a comma between.
    struct KeptRecords {
        std::vector<std::uint32_t> positions;
        std::string text;
        /// Where each record ends in `text`.
        std::vector<std::size_t> recordEnds;

        /// The nodes of records `first` to `end`.
        std::vector<FileNode> decoded(std::size_t first, std::size_t end) const;
    };
    void keepRecordsWhere(const BlockScreen& screen, std::uint32_t begin, std::uint32_t end,
                          std::size_t mostKept, std::atomic<std::size_t>& keptCount,
                          KeptRecords& kept) const;
    /// The folders of records `begin` to `end`, each folder once for the records in a row that
    /// share it; false when a record's path cannot be found.
    bool collectFolders(const MappedFile& mapped, std::uint32_t begin, std::uint32_t end,
                        RecordFolders& folders) const;
    /// The nodes of `array`, the text of an array of `count` records.
    static std::vector<FileNode> decodedRecords(std::string array, std::size_t count);

    FileDescriptor file_;
    std::string path_;
    /// Node i's object ends just before recordEnds_[i] and starts at the first "{" after node
    /// i - 1's.
    HugePageVector<std::uint64_t> recordEnds_;
};

struct NodeRecordFile::Summary {
    NodeRecordFile records;
    /// In file order, as the records hold them.
    std::vector<std::int64_t> sizes;
    std::vector<FileNodeKind> kinds;
};

} // namespace kelvane

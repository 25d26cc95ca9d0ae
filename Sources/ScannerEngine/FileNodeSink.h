#pragma once

#include "DomainModels/FileNode.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

/// `count` node-stream records in one buffer.
struct FileNodeRecords {
    std::string records;
    std::int64_t count = 0;
};

/// Takes a walk's file nodes (every node but the directories) as node-stream records, encoded
/// by the walk's readers, in place of their `node` events: a scan of a million files then hands
/// over megabytes of text instead of a million events. Called on the walk's thread, in walk
/// order.
class FileNodeSink {
public:
    virtual ~FileNodeSink() = default;

    /// How many of the largest files the sink is given at the end.
    virtual std::size_t largestFilesLimit() const = 0;
    /// Buffers of records (appendFileNodeRecord), each record preceded by ",", in walk order;
    /// the sink takes them over as they are.
    virtual void appendRecords(std::vector<FileNodeRecords>&& buffers) = 0;
    /// An empty buffer for the next records, with the storage of buffers already written where
    /// the sink keeps some: a walk fills hundreds of megabytes, and fresh pages for each buffer
    /// cost it more than filling them.
    virtual std::string emptyRecordBuffer() { return {}; }
    /// Once, after the last records and before `finished` is sent: at most largestFilesLimit of
    /// the largest non-empty files appended, largest first, equal sizes by path.
    virtual void walkFinished(std::vector<FileNode> largestFiles) = 0;
};

} // namespace kelvane

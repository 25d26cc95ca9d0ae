#pragma once

#include "ScannerEngine/DirectoryReader.h"
#include "Support/UUID.h"

#include <cstddef>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// The node-stream records of one listing's file entries, encoded on the thread that read the
/// listing, so that the walk only picks them: one record, preceded by ",", for each entry that
/// becomes a file node (read without error, not a directory, not on a pseudo file system), none
/// for the others. The records lie in entry order in one buffer. An entry that cannot be
/// encoded (a date without an ISO 8601 form) ends the encoding: its error is kept for the walk
/// to meet at that entry, as it would meet it writing the node.
class DirectoryRecords {
public:
    /// Replaces what the records held with those of `listing`, in the storage they had.
    void encode(const DirectoryListing& listing);
    static bool isFileEntry(const DirectoryEntry& entry);

    /// Where the record of entry `index` begins and ends in `bytes`; equal for an entry without.
    std::size_t begin(std::size_t index) const { return index == 0 ? 0 : ends_[index - 1]; }
    std::size_t end(std::size_t index) const { return ends_[index]; }
    std::string_view bytes(std::size_t begin, std::size_t end) const {
        return std::string_view(bytes_).substr(begin, end - begin);
    }
    std::size_t size() const { return bytes_.size(); }
    /// The node id in the record of entry `index`.
    const UUID& id(std::size_t index) const { return ids_[index]; }
    /// Rethrows the encoding error when entry `index` lies at or after the entry that failed.
    void throwIfNotEncoded(std::size_t index) const {
        if (index >= firstUnencoded_)
            std::rethrow_exception(failure_);
    }

private:
    void appendRecord(const DirectoryEntry& entry, const UUID& id);
    bool hasFolderOf(const DirectoryEntry& entry) const;
    /// Takes the folder of `entry`'s path, its path without the name: unknown when the path
    /// does not end with "/" and the name.
    void noteFolderOf(const DirectoryEntry& entry);

    std::size_t firstUnencoded_ = std::numeric_limits<std::size_t>::max();
    std::exception_ptr failure_;
    std::string bytes_;
    std::vector<std::size_t> ends_;
    std::vector<UUID> ids_;
    /// The folder of the last record's path, ending with "/", and its escapes.
    std::string folder_;
    std::string escapedFolder_;
    bool isFolderKnown_ = false;
};

} // namespace kelvane

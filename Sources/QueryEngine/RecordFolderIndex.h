#pragma once

#include "NodeStream/NodeRecordFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// The folders of a node file's records, each folder's lower-cased text once: a search by a
/// fragment of a path tells every record below a folder that holds it from the folder alone,
/// without reading those records, however many there are.
class RecordFolderIndex {
public:
    explicit RecordFolderIndex(const NodeRecordFile::RecordFolders& folders);

    std::size_t recordCount() const { return folderOfRecord_.size(); }
    std::size_t folderCount() const { return folderEnds_.size(); }

    /// For each record, 1 when the lower-cased text of its path's folder, up to and with its last
    /// "/", contains `loweredText`, else 0; its lower-cased path then contains it too.
    /// `loweredText` must not be empty.
    std::vector<std::uint8_t> recordsInFoldersContaining(std::string_view loweredText) const;
    /// For each record, 1 when the lower-cased text of its path's folder ends with
    /// `loweredText`, else 0.
    std::vector<std::uint8_t> recordsInFoldersEndingWith(std::string_view loweredText) const;
    /// The records, in file order, whose name may not be their path's last part.
    const std::vector<std::uint32_t>& namedOtherwise() const { return namedOtherwise_; }

private:
    std::string_view folder(std::size_t index) const;
    /// For each record, whether its folder passes `matches`.
    template <typename FolderMatch>
    std::vector<std::uint8_t> recordsInFolders(const FolderMatch& matches) const;

    /// The lower-cased folders end to end.
    std::string loweredFolders_;
    std::vector<std::size_t> folderEnds_;
    std::vector<std::uint32_t> folderOfRecord_;
    std::vector<std::uint32_t> namedOtherwise_;
};

} // namespace kelvane

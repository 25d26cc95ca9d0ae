/*
 * Turns the folders' written JSON text into lower-cased text once, in the constructor, then
 * answers searches from it. A search runs its test once per folder and hands the verdict to the
 * records through folderOfRecord_, so its text matching grows with the number of folders, not of
 * records. Matching compares bytes, so the search text must be lower-cased already.
 */
#include "QueryEngine/RecordFolderIndex.h"

#include "NodeStream/FastNodeDecoder.h"
#include "Support/Json.h"
#include "Support/Unicode.h"

namespace kelvane {
namespace {

/// A folder's text as its records' decoding reads it. Most folders escape nothing but "/", which
/// is undone here; any other escape is read by the records' own decoder.
std::string decodedFolderText(std::string_view written) {
    std::string text;
    text.reserve(written.size());
    for (std::size_t index = 0; index < written.size(); ++index) {
        if (written[index] != '\\') {
            text += written[index];
        } else if (index + 1 < written.size() && written[index + 1] == '/') {
            text += '/';
            ++index;
        } else {
            // Drops what was gathered so far and decodes the whole text again; the quotes are put
            // back because the decoder expects a complete JSON string.
            return decodeJson<std::string>("\"" + std::string(written) + "\"",
                                           FastNodeDecoder::jsonOptions);
        }
    }
    return text;
}

} // namespace

RecordFolderIndex::RecordFolderIndex(const NodeRecordFile::RecordFolders& folders)
    : folderOfRecord_(folders.folderOfRecord), namedOtherwise_(folders.namedOtherwise) {
    folderEnds_.reserve(folders.folders.size());
    for (const std::string& written : folders.folders) {
        loweredFolders_ += unicode::lowercased(decodedFolderText(written));
        folderEnds_.push_back(loweredFolders_.size());
    }
}

std::string_view RecordFolderIndex::folder(std::size_t index) const {
    // Folders "/a/" and "/a/b/" have the ends 3 and 8, so folder 1 starts at 3 and is 5 bytes
    // long.
    const std::size_t start = index == 0 ? 0 : folderEnds_[index - 1];
    return std::string_view(loweredFolders_).substr(start, folderEnds_[index] - start);
}

template <typename FolderMatch>
std::vector<std::uint8_t> RecordFolderIndex::recordsInFolders(const FolderMatch& matches) const {
    std::vector<std::uint8_t> folderMatches(folderCount(), 0);
    for (std::size_t index = 0; index < folderCount(); ++index)
        folderMatches[index] = matches(folder(index)) ? 1 : 0;
    std::vector<std::uint8_t> recordMatches(recordCount(), 0);
    // Relies on every entry of folderOfRecord_ being below folderCount().
    for (std::size_t record = 0; record < recordCount(); ++record)
        recordMatches[record] = folderMatches[folderOfRecord_[record]];
    return recordMatches;
}

std::vector<std::uint8_t>
RecordFolderIndex::recordsInFoldersContaining(std::string_view loweredText) const {
    return recordsInFolders([loweredText](std::string_view folder) {
        return folder.find(loweredText) != std::string_view::npos;
    });
}

std::vector<std::uint8_t>
RecordFolderIndex::recordsInFoldersEndingWith(std::string_view loweredText) const {
    // "docs/" matches the folder "/a/docs/" but not "/docs/a/", which only the containing search
    // finds.
    return recordsInFolders(
        [loweredText](std::string_view folder) { return folder.ends_with(loweredText); });
}

} // namespace kelvane

/*
 * Turns the file entries of a directory listing into JSON records laid end to end in one buffer,
 * with an end offset for each entry. `encode` walks the entries in order and appends a record for
 * those that pass `isFileEntry`; the escaped folder is kept from record to record and made again
 * when an entry's path does not fit it. The first exception stops the encoding and is stored, not
 * thrown.
 */
#include "ScannerEngine/DirectoryRecords.h"

#include "NodeStream/FileNodeRecord.h"
#include "Support/JsonWriter.h"

namespace kelvane {
namespace {

// Most records of a scan are a little over 250 bytes: one reservation covers a listing.
constexpr std::size_t typicalRecordBytes = 320;

} // namespace

bool DirectoryRecords::isFileEntry(const DirectoryEntry& entry) {
    return !entry.isOnPseudoFileSystem && entry.errorCode == 0 &&
           entry.kind != FileNodeKind::directory;
}

// The entries of a listing share their folder: its escapes are made for the first of them and
// copied into the records of the others.
bool DirectoryRecords::hasFolderOf(const DirectoryEntry& entry) const {
    const std::string_view path = entry.path;
    // The sizes must add up, or prefix and suffix could overlap or leave a gap: with folder "/a/"
    // (3) and name "b.txt" (5), "/a/b.txt" (8) fits but "/a/c/b.txt" (10) does not.
    return path.size() == folder_.size() + entry.name.size() && path.starts_with(folder_) &&
           path.ends_with(entry.name);
}

void DirectoryRecords::noteFolderOf(const DirectoryEntry& entry) {
    const std::string_view path = entry.path;
    if (!path.ends_with(entry.name) ||
        !path.substr(0, path.size() - entry.name.size()).ends_with('/')) {
        folder_.clear();
        escapedFolder_.clear();
        isFolderKnown_ = false;
        return;
    }
    folder_.assign(path.substr(0, path.size() - entry.name.size()));
    escapedFolder_.clear();
    appendJsonTextEscapes(escapedFolder_, folder_, true);
    isFolderKnown_ = true;
}

void DirectoryRecords::appendRecord(const DirectoryEntry& entry, const UUID& id) {
    // Taken before the comma, so that a record that throws halfway is cut off together with its
    // separator.
    const std::size_t start = bytes_.size();
    bytes_ += ',';
    if (!isFolderKnown_ || !hasFolderOf(entry))
        noteFolderOf(entry);
    const FileNodeRecordFields fields{id,
                                      std::nullopt,
                                      entry.path,
                                      entry.name,
                                      entry.sizeInBytes,
                                      entry.kind,
                                      entry.modifiedAt,
                                      FileNodeFlags{true, false}};
    try {
        if (isFolderKnown_)
            appendFileNodeRecordInFolder(bytes_, fields, escapedFolder_);
        else
            appendFileNodeRecord(bytes_, fields);
    } catch (...) {
        bytes_.resize(start);
        throw;
    }
}

void DirectoryRecords::encode(const DirectoryListing& listing) {
    const std::size_t count = listing.entries.size();
    firstUnencoded_ = std::numeric_limits<std::size_t>::max();
    failure_ = nullptr;
    bytes_.clear();
    bytes_.reserve(count * typicalRecordBytes);
    ends_.clear();
    ends_.reserve(count);
    ids_.resize(count);
    for (std::size_t index = 0; index < count; ++index) {
        const DirectoryEntry& entry = listing.entries[index];
        if (isFileEntry(entry)) {
            ids_[index] = UUID::random();
            try {
                appendRecord(entry, ids_[index]);
            } catch (...) {
                firstUnencoded_ = index;
                failure_ = std::current_exception();
                // The failed entry and those after it get empty ranges: if entry 2 of 5 fails,
                // `ends_` holds two offsets and is filled to five with the end of entry 1's bytes.
                ends_.resize(count, bytes_.size());
                return;
            }
        }
        ends_.push_back(bytes_.size());
    }
}

} // namespace kelvane

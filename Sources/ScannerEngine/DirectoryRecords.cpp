#include "ScannerEngine/DirectoryRecords.h"

#include "NodeStream/FileNodeRecord.h"

namespace kelvane {
namespace {

// Most records of a scan are a little over 250 bytes: one reservation covers a listing.
constexpr std::size_t typicalRecordBytes = 320;

} // namespace

bool DirectoryRecords::isFileEntry(const DirectoryEntry& entry) {
    return !entry.isOnPseudoFileSystem && entry.errorCode == 0 &&
           entry.kind != FileNodeKind::directory;
}

void DirectoryRecords::appendRecord(const DirectoryEntry& entry, const UUID& id) {
    const std::size_t start = bytes_.size();
    bytes_ += ',';
    try {
        appendFileNodeRecord(bytes_, {id, std::nullopt, entry.path, entry.name, entry.sizeInBytes,
                                      entry.kind, entry.modifiedAt, FileNodeFlags{true, false}});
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
                ends_.resize(count, bytes_.size());
                return;
            }
        }
        ends_.push_back(bytes_.size());
    }
}

} // namespace kelvane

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

DirectoryRecords DirectoryRecords::encode(const DirectoryListing& listing) {
    DirectoryRecords records;
    const std::size_t count = listing.entries.size();
    records.bytes_.reserve(count * typicalRecordBytes);
    records.ends_.reserve(count);
    records.ids_.resize(count);
    for (std::size_t index = 0; index < count; ++index) {
        const DirectoryEntry& entry = listing.entries[index];
        if (isFileEntry(entry)) {
            records.ids_[index] = UUID::random();
            try {
                records.appendRecord(entry, records.ids_[index]);
            } catch (...) {
                records.firstUnencoded_ = index;
                records.failure_ = std::current_exception();
                records.ends_.resize(count, records.bytes_.size());
                return records;
            }
        }
        records.ends_.push_back(records.bytes_.size());
    }
    return records;
}

} // namespace kelvane

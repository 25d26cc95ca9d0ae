#pragma once

#include "DuplicateIndex/DuplicateFileRecord.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kelvane::duplicateindex {

/// A file record's fields where they are kept, so that a record is written without being made:
/// a scan's save writes its hundred thousand records straight from the scan's own. The texts
/// are borrowed; `path` is in standard form and `allocatedSizeInBytes` is not negative, as
/// DuplicateFileRecord::make leaves them.
struct DuplicateFileRecordFields {
    std::string_view path;
    std::string_view name;
    std::int64_t sizeInBytes = 0;
    std::optional<std::int64_t> allocatedSizeInBytes;
    std::optional<std::int64_t> modifiedAtNanoseconds;
    std::optional<DuplicateFileIdentitySnapshot> fileIdentity;
    std::optional<std::string_view> volumeIdentifier;
    std::uint64_t hardLinkCount = 0;
    std::optional<std::string_view> partialHashRecordID;
    std::optional<std::string_view> fullHashRecordID;
    Date lastCheckedAt;
    DuplicateLastCheckedState lastCheckState = DuplicateLastCheckedState::unknown;
    std::span<const DuplicateStaleReason> staleReasons;
    /// The ids are escaped already (IDTextForm::storeEscaped), to be written as they are.
    bool hashRecordIDsAreEscaped = false;

    static DuplicateFileRecordFields of(const DuplicateFileRecord& record);
    /// The record these are the fields of, with texts of its own.
    DuplicateFileRecord record() const;
};

/// Appends the record's JSON, byte for byte as encodeJson(record, storeEncoding) writes the
/// record the fields are of, without a writer: keys in their sorted order, written as they are.
void appendStoredJson(std::string& out, const DuplicateFileRecordFields& record);

} // namespace kelvane::duplicateindex

/*
 * Holds the stored form of one scanned file as a plain aggregate, together with its JSON coding. A
 * record is put together by `make` from fresh metadata or by `decode` from stored text, and
 * `metadata` hands back the part that describes the file itself.
 */
#pragma once

#include "DuplicateIndex/DuplicateFileMetadata.h"
#include "DuplicateIndex/DuplicateStaleReason.h"
#include "Support/Date.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvane::duplicateindex {

/// One file of a recorded scan, as the index stores it; identified by `path`. The first eight
/// fields are those of DuplicateFileMetadata.
struct DuplicateFileRecord {
    // The order of the fields matters: `make` and DuplicateFileRecordFields::record fill them by
    // position.
    std::string path;
    std::string name;
    std::int64_t sizeInBytes = 0;
    std::optional<std::int64_t> allocatedSizeInBytes;
    std::optional<std::int64_t> modifiedAtNanoseconds;
    std::optional<DuplicateFileIdentitySnapshot> fileIdentity;
    std::optional<std::string> volumeIdentifier;
    std::uint64_t hardLinkCount = 0;
    std::optional<std::string> partialHashRecordID;
    std::optional<std::string> fullHashRecordID;
    Date lastCheckedAt;
    DuplicateLastCheckedState lastCheckState = DuplicateLastCheckedState::unknown;
    std::vector<DuplicateStaleReason> staleReasons;

    static DuplicateFileRecord make(DuplicateFileMetadata metadata,
                                    std::optional<std::string> partialHashRecordID,
                                    std::optional<std::string> fullHashRecordID, Date lastCheckedAt,
                                    DuplicateLastCheckedState lastCheckState,
                                    std::vector<DuplicateStaleReason> staleReasons);

    DuplicateFileMetadata metadata() const;

    // Compares all fields, `lastCheckedAt` included, so two checks of an unchanged file at
    // different times give unequal records.
    friend bool operator==(const DuplicateFileRecord&, const DuplicateFileRecord&) = default;
};

} // namespace kelvane::duplicateindex

// Stands outside the namespace above because it specialises a template of `kelvane`. It must be
// visible before the coding is first used for this type.
template <>
struct kelvane::JsonCoding<kelvane::duplicateindex::DuplicateFileRecord> {
    static void encode(JsonWriter& writer,
                       const kelvane::duplicateindex::DuplicateFileRecord& record);
    static kelvane::duplicateindex::DuplicateFileRecord decode(const JsonValue& value);
};

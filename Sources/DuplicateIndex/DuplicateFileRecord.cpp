/*
 * Joins a file's metadata with its hash record ids and the state of its last check, gives the
 * metadata back, and converts the record to and from JSON. The key names and their order are
 * shared knowledge: `appendStoredJson` repeats them to produce the same bytes, and the readers in
 * DuplicateFileRecordsReader.cpp look for the same names. A field added here has to be added there
 * too.
 */
#include "DuplicateIndex/DuplicateFileRecord.h"

namespace kelvane::duplicateindex {

// Takes its arguments by value and moves the texts out, so a caller that moves its metadata in
// pays for no copy. The values are placed by position; the two hash record ids have the same type,
// and exchanging them would still compile.
DuplicateFileRecord DuplicateFileRecord::make(DuplicateFileMetadata metadata,
                                              std::optional<std::string> partialHashRecordID,
                                              std::optional<std::string> fullHashRecordID,
                                              Date lastCheckedAt,
                                              DuplicateLastCheckedState lastCheckState,
                                              std::vector<DuplicateStaleReason> staleReasons) {
    return {std::move(metadata.path),
            std::move(metadata.name),
            metadata.sizeInBytes,
            metadata.allocatedSizeInBytes,
            metadata.modifiedAtNanoseconds,
            metadata.fileIdentity,
            std::move(metadata.volumeIdentifier),
            metadata.hardLinkCount,
            std::move(partialHashRecordID),
            std::move(fullHashRecordID),
            lastCheckedAt,
            lastCheckState,
            std::move(staleReasons)};
}

// Copies the fields as they stand, leaving the record whole. It does not pass through
// DuplicateFileMetadata::make, so the path is not standardised again.
DuplicateFileMetadata DuplicateFileRecord::metadata() const {
    return {path,
            name,
            sizeInBytes,
            allocatedSizeInBytes,
            modifiedAtNanoseconds,
            fileIdentity,
            volumeIdentifier,
            hardLinkCount};
}

} // namespace kelvane::duplicateindex

using namespace kelvane;
using namespace kelvane::duplicateindex;

// Members are written in ascending byte order of their keys. The quick check of a records file
// expects them in this order, and a key out of place would send the file down the slower exact
// path.
void JsonCoding<DuplicateFileRecord>::encode(JsonWriter& writer,
                                             const DuplicateFileRecord& record) {
    writer.beginObject();
    writer.optionalMember("allocatedSizeInBytes", record.allocatedSizeInBytes);
    writer.optionalMember("fileIdentity", record.fileIdentity);
    writer.optionalMember("fullHashRecordID", record.fullHashRecordID);
    writer.member("hardLinkCount", record.hardLinkCount);
    // Ahead of "lastCheckedAt" because the keys first differ at 'S' and 'e', and capitals sort
    // before small letters in bytes.
    writer.member("lastCheckState", record.lastCheckState);
    writer.member("lastCheckedAt", record.lastCheckedAt);
    writer.optionalMember("modifiedAtNanoseconds", record.modifiedAtNanoseconds);
    writer.member("name", record.name);
    writer.optionalMember("partialHashRecordID", record.partialHashRecordID);
    writer.member("path", record.path);
    writer.member("sizeInBytes", record.sizeInBytes);
    // Written even when the list is empty, since `decode` asks for it as a required member.
    writer.member("staleReasons", record.staleReasons);
    writer.optionalMember("volumeIdentifier", record.volumeIdentifier);
    writer.endObject();
}

// Looks members up by name, so the statements follow the struct and not the order of the text.
// Values are taken as stored: nothing is standardised or clamped on the way in.
DuplicateFileRecord JsonCoding<DuplicateFileRecord>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    DuplicateFileRecord record;
    record.path = object.required<std::string>("path");
    record.name = object.required<std::string>("name");
    record.sizeInBytes = object.required<std::int64_t>("sizeInBytes");
    record.allocatedSizeInBytes = object.optional<std::int64_t>("allocatedSizeInBytes");
    record.modifiedAtNanoseconds = object.optional<std::int64_t>("modifiedAtNanoseconds");
    record.fileIdentity = object.optional<DuplicateFileIdentitySnapshot>("fileIdentity");
    record.volumeIdentifier = object.optional<std::string>("volumeIdentifier");
    record.hardLinkCount = object.required<std::uint64_t>("hardLinkCount");
    record.partialHashRecordID = object.optional<std::string>("partialHashRecordID");
    record.fullHashRecordID = object.optional<std::string>("fullHashRecordID");
    record.lastCheckedAt = object.required<Date>("lastCheckedAt");
    record.lastCheckState = object.required<DuplicateLastCheckedState>("lastCheckState");
    record.staleReasons = object.required<std::vector<DuplicateStaleReason>>("staleReasons");
    return record;
}

/*
 * Writes a log entry as a JSON object, reads it back and hashes it. The keys in encode and decode
 * must stay the same, or an entry that was written cannot be read again.
 */
#include "DomainModels/OperationLogEntry.h"

#include "Support/Hashing.h"

namespace kelvane {

void JsonCoding<OperationLogEntry>::encode(JsonWriter& writer, const OperationLogEntry& entry) {
    writer.beginObject();
    writer.member("id", entry.id);
    writer.member("timestamp", entry.timestamp);
    writer.member("action", entry.action);
    writer.member("targetsCount", entry.targetsCount);
    writer.member("bytesFreed", entry.bytesFreed);
    writer.endObject();
}

OperationLogEntry JsonCoding<OperationLogEntry>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    // Designated initialisers must follow the declaration order of the struct's fields.
    return {
        .id = object.required<UUID>("id"),
        .timestamp = object.required<Date>("timestamp"),
        .action = object.required<CleanupActionKind>("action"),
        .targetsCount = object.required<std::int64_t>("targetsCount"),
        .bytesFreed = object.required<std::int64_t>("bytesFreed"),
    };
}

} // namespace kelvane

std::size_t std::hash<kelvane::OperationLogEntry>::operator()(
    const kelvane::OperationLogEntry& entry) const noexcept {
    // These are the five fields that equality compares, so equal entries hash alike; a new field
    // left out of equality must stay out of here too.
    return kelvane::Hasher::of(entry.id, entry.timestamp, entry.action, entry.targetsCount,
                               entry.bytesFreed);
}

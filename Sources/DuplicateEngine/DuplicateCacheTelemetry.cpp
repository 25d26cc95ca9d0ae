/*
 * Adds up cache counters and carries them to and from JSON. encode and decode have to agree on the
 * eight key names, since decode asks for each as required; a counter added to the type needs a
 * line in merge, encode and decode alike.
 */
#include "DuplicateEngine/DuplicateCacheTelemetry.h"

namespace kelvane {

// Plain sums, so partial results can be merged in whatever order: 3 partialHits merged with 2 give
// 5. `other` stays as it was.
void DuplicateCacheTelemetry::merge(const DuplicateCacheTelemetry& other) {
    partialHits += other.partialHits;
    partialMisses += other.partialMisses;
    partialStales += other.partialStales;
    fullHits += other.fullHits;
    fullMisses += other.fullMisses;
    fullStales += other.fullStales;
    cacheWriteFailures += other.cacheWriteFailures;
    bytesAvoided += other.bytesAvoided;
}

void JsonCoding<DuplicateCacheTelemetry>::encode(JsonWriter& writer,
                                                 const DuplicateCacheTelemetry& telemetry) {
    writer.beginObject();
    writer.member("partialHits", telemetry.partialHits);
    writer.member("partialMisses", telemetry.partialMisses);
    writer.member("partialStales", telemetry.partialStales);
    writer.member("fullHits", telemetry.fullHits);
    writer.member("fullMisses", telemetry.fullMisses);
    writer.member("fullStales", telemetry.fullStales);
    writer.member("cacheWriteFailures", telemetry.cacheWriteFailures);
    writer.member("bytesAvoided", telemetry.bytesAvoided);
    writer.endObject();
}

// The values fill the struct by position, so their order has to follow the field declarations. The
// first seven share one type, and swapping two of them would compile and silently exchange the
// counters.
DuplicateCacheTelemetry JsonCoding<DuplicateCacheTelemetry>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    return DuplicateCacheTelemetry{object.required<std::int64_t>("partialHits"),
                                   object.required<std::int64_t>("partialMisses"),
                                   object.required<std::int64_t>("partialStales"),
                                   object.required<std::int64_t>("fullHits"),
                                   object.required<std::int64_t>("fullMisses"),
                                   object.required<std::int64_t>("fullStales"),
                                   object.required<std::int64_t>("cacheWriteFailures"),
                                   object.required<std::uint64_t>("bytesAvoided")};
}

} // namespace kelvane

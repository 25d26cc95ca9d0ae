/*
 * Builds scan sessions and converts them, with their cache counters, to and from JSON. The session
 * coding leaves the counters to their own coding and writes the algorithm versions as a flat
 * array, which `decodeVersions` pairs up again. Members are written in alphabetical order but read
 * back by name, so decoding does not rely on that order. Only `make` standardises the root path; a
 * decoded session keeps the path as stored.
 */
#include "DuplicateIndex/DuplicateScanSession.h"

#include "Support/Paths.h"

namespace kelvane::duplicateindex {

DuplicateScanSession DuplicateScanSession::make(
    UUID id, std::string_view rootPath, Date startedAt, std::optional<Date> finishedAt,
    DuplicateScanSessionStatus status, DuplicateHashAlgorithmVersions hashAlgorithmVersions,
    DuplicatePolicyVersion policyVersion, std::int64_t metadataEntriesScanned,
    std::int64_t eligibleFiles, std::int64_t confirmedGroups,
    DuplicateCacheTelemetrySnapshot cacheTelemetry) {
    // The values are matched to the fields by position, so they must follow the order in which the
    // struct declares them. The three counts share one type, and swapping them would still
    // compile.
    return {id,
            standardizedFilePath(rootPath),
            startedAt,
            finishedAt,
            status,
            std::move(hashAlgorithmVersions),
            std::move(policyVersion),
            metadataEntriesScanned,
            eligibleFiles,
            confirmedGroups,
            cacheTelemetry};
}

namespace {

DuplicateHashAlgorithmVersions decodeVersions(const JsonValue& value) {
    const std::size_t count = value.arraySize();
    // Refused before the loop, which reads two elements at a time: with 3 elements the second
    // round would ask for element 3, past the end.
    if (count % 2 != 0)
        value.fail(JsonDecodingError::Kind::dataCorrupted,
                   "the scope and version pairs have an odd number of elements");
    DuplicateHashAlgorithmVersions versions;
    // Four elements are read as the pairs (0, 1) and (2, 3); an empty array gives an empty map.
    for (std::size_t index = 0; index < count; index += 2) {
        const auto scope = value.element(index).decode<DuplicateHashScope>();
        // Assigned through the subscript because `emplace` would keep the first version of a
        // repeated scope instead of the last.
        versions[scope] = {value.element(index + 1).string()};
    }
    return versions;
}

} // namespace

} // namespace kelvane::duplicateindex

using namespace kelvane;
using namespace kelvane::duplicateindex;

void JsonCoding<DuplicateCacheTelemetrySnapshot>::encode(
    JsonWriter& writer, const DuplicateCacheTelemetrySnapshot& telemetry) {
    writer.beginObject();
    writer.member("bytesAvoided", telemetry.bytesAvoided);
    writer.member("cacheWriteFailures", telemetry.cacheWriteFailures);
    writer.member("fullHits", telemetry.fullHits);
    writer.member("fullMisses", telemetry.fullMisses);
    writer.member("fullStales", telemetry.fullStales);
    writer.member("partialHits", telemetry.partialHits);
    writer.member("partialMisses", telemetry.partialMisses);
    writer.member("partialStales", telemetry.partialStales);
    writer.endObject();
}

DuplicateCacheTelemetrySnapshot
JsonCoding<DuplicateCacheTelemetrySnapshot>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    DuplicateCacheTelemetrySnapshot telemetry;
    telemetry.partialHits = object.required<std::int64_t>("partialHits");
    telemetry.partialMisses = object.required<std::int64_t>("partialMisses");
    telemetry.partialStales = object.required<std::int64_t>("partialStales");
    telemetry.fullHits = object.required<std::int64_t>("fullHits");
    telemetry.fullMisses = object.required<std::int64_t>("fullMisses");
    telemetry.fullStales = object.required<std::int64_t>("fullStales");
    telemetry.cacheWriteFailures = object.required<std::int64_t>("cacheWriteFailures");
    // Read as unsigned, unlike the seven counters above, to match the type of its field.
    telemetry.bytesAvoided = object.required<std::uint64_t>("bytesAvoided");
    return telemetry;
}

void JsonCoding<DuplicateScanSession>::encode(JsonWriter& writer,
                                              const DuplicateScanSession& session) {
    writer.beginObject();
    writer.member("cacheTelemetry", session.cacheTelemetry);
    writer.member("confirmedGroups", session.confirmedGroups);
    writer.member("eligibleFiles", session.eligibleFiles);
    writer.optionalMember("finishedAt", session.finishedAt);
    // Written by hand as alternating scope and version, the order `decodeVersions` expects. The
    // map is walked in scope order, so equal maps give the same array however they were filled. An
    // empty map still writes the key with an empty array, since decoding insists on the key.
    writer.key("hashAlgorithmVersions");
    writer.beginArray();
    for (const auto& [scope, version] : session.hashAlgorithmVersions) {
        writer.value(rawValue(scope));
        writer.value(version.rawValue);
    }
    writer.endArray();
    writer.member("id", session.id);
    writer.member("metadataEntriesScanned", session.metadataEntriesScanned);
    writer.member("policyVersion", session.policyVersion);
    writer.member("rootPath", session.rootPath);
    writer.member("startedAt", session.startedAt);
    writer.member("status", session.status);
    writer.endObject();
}

DuplicateScanSession JsonCoding<DuplicateScanSession>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    DuplicateScanSession session;
    session.id = object.required<UUID>("id");
    session.rootPath = object.required<std::string>("rootPath");
    session.startedAt = object.required<Date>("startedAt");
    session.finishedAt = object.optional<Date>("finishedAt");
    session.status = object.required<DuplicateScanSessionStatus>("status");
    // Tested by hand because the array is fetched from the raw value below and not through
    // `required`, so an absent key has to be reported here.
    if (!object.contains("hashAlgorithmVersions"))
        value.fail(JsonDecodingError::Kind::keyNotFound,
                   "no value for the key \"hashAlgorithmVersions\"");
    // The parent's options are passed on, so the scopes and versions are decoded under the same
    // options as the rest of the session.
    session.hashAlgorithmVersions =
        decodeVersions(JsonValue(value.raw().at("hashAlgorithmVersions"), value.options()));
    session.policyVersion = object.required<DuplicatePolicyVersion>("policyVersion");
    session.metadataEntriesScanned = object.required<std::int64_t>("metadataEntriesScanned");
    session.eligibleFiles = object.required<std::int64_t>("eligibleFiles");
    session.confirmedGroups = object.required<std::int64_t>("confirmedGroups");
    session.cacheTelemetry = object.required<DuplicateCacheTelemetrySnapshot>("cacheTelemetry");
    return session;
}

/*
 * Writes scan progress as a JSON object, reads it back and hashes it; both directions must agree
 * on the keys and on which one is optional.
 */
#include "DomainModels/ScanProgress.h"

#include "Support/Hashing.h"

namespace kelvane {

void JsonCoding<ScanProgress>::encode(JsonWriter& writer, const ScanProgress& progress) {
    writer.beginObject();
    writer.member("rootPath", progress.rootPath);
    writer.member("scannedItemsCount", progress.scannedItemsCount);
    // The estimate is the one figure that can be absent, so it is written as optional here and
    // read as optional in decode; reading it as required would not suit progress without an
    // estimate.
    writer.optionalMember("estimatedItemsCount", progress.estimatedItemsCount);
    writer.member("discoveredBytes", progress.discoveredBytes);
    writer.endObject();
}

ScanProgress JsonCoding<ScanProgress>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    return {
        .rootPath = object.required<std::string>("rootPath"),
        .scannedItemsCount = object.required<std::int64_t>("scannedItemsCount"),
        .estimatedItemsCount = object.optional<std::int64_t>("estimatedItemsCount"),
        .discoveredBytes = object.required<std::int64_t>("discoveredBytes"),
    };
}

} // namespace kelvane

std::size_t
std::hash<kelvane::ScanProgress>::operator()(const kelvane::ScanProgress& progress) const noexcept {
    // Covers the same four fields as equality, so equal progress values hash alike.
    return kelvane::Hasher::of(progress.rootPath, progress.scannedItemsCount,
                               progress.estimatedItemsCount, progress.discoveredBytes);
}

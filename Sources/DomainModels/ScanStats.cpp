/*
 * Writes the totals of a scan as a JSON object, reads them back and hashes them, which also lets a
 * session hold them as a nested value.
 */
#include "DomainModels/ScanStats.h"

#include "Support/Hashing.h"

namespace kelvane {

void JsonCoding<ScanStats>::encode(JsonWriter& writer, const ScanStats& stats) {
    writer.beginObject();
    writer.member("scannedItemsCount", stats.scannedItemsCount);
    writer.member("inaccessibleItemsCount", stats.inaccessibleItemsCount);
    writer.member("discoveredBytes", stats.discoveredBytes);
    writer.endObject();
}

ScanStats JsonCoding<ScanStats>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    // All three totals have the same type, so naming field and key side by side guards against a
    // swap the compiler would accept.
    return {
        .scannedItemsCount = object.required<std::int64_t>("scannedItemsCount"),
        .inaccessibleItemsCount = object.required<std::int64_t>("inaccessibleItemsCount"),
        .discoveredBytes = object.required<std::int64_t>("discoveredBytes"),
    };
}

} // namespace kelvane

std::size_t
std::hash<kelvane::ScanStats>::operator()(const kelvane::ScanStats& stats) const noexcept {
    // Takes the three fields equality compares, so equal totals hash alike.
    return kelvane::Hasher::of(stats.scannedItemsCount, stats.inaccessibleItemsCount,
                               stats.discoveredBytes);
}

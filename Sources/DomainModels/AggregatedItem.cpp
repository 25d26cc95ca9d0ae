#include "DomainModels/AggregatedItem.h"

#include "Support/Hashing.h"

namespace kelvane {

void JsonCoding<AggregatedItem>::encode(JsonWriter& writer, const AggregatedItem& item) {
    writer.beginObject();
    writer.member("key", item.key);
    writer.member("bytes", item.bytes);
    writer.member("items", item.items);
    writer.member("risk", item.risk);
    writer.endObject();
}

AggregatedItem JsonCoding<AggregatedItem>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    return {
        .key = object.required<std::string>("key"),
        .bytes = object.required<std::int64_t>("bytes"),
        .items = object.required<std::int64_t>("items"),
        .risk = object.required<std::string>("risk"),
    };
}

} // namespace kelvane

std::size_t
std::hash<kelvane::AggregatedItem>::operator()(const kelvane::AggregatedItem& item) const noexcept {
    return kelvane::Hasher::of(item.key, item.bytes, item.items, item.risk);
}

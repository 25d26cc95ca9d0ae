#include "DomainModels/AggregatedBucket.h"

#include "Support/Hashing.h"

namespace kelvane {

void JsonCoding<AggregatedBucket>::encode(JsonWriter& writer, const AggregatedBucket& bucket) {
    writer.beginObject();
    writer.member("bucket", bucket.bucket);
    writer.member("items", bucket.items);
    writer.member("bytes", bucket.bytes);
    writer.endObject();
}

AggregatedBucket JsonCoding<AggregatedBucket>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    return {
        .bucket = object.required<std::string>("bucket"),
        .items = object.required<std::int64_t>("items"),
        .bytes = object.required<std::int64_t>("bytes"),
    };
}

} // namespace kelvane

std::size_t std::hash<kelvane::AggregatedBucket>::operator()(
    const kelvane::AggregatedBucket& bucket) const noexcept {
    return kelvane::Hasher::of(bucket.bucket, bucket.items, bucket.bytes);
}

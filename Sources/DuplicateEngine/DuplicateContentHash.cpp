/*
 * Writes a content hash as a JSON object and reads it back, with the same four keys on both sides.
 */
#include "DuplicateEngine/DuplicateContentHash.h"

namespace kelvane {

void JsonCoding<DuplicateContentHash>::encode(JsonWriter& writer,
                                              const DuplicateContentHash& hash) {
    writer.beginObject();
    writer.member("algorithm", hash.algorithm);
    writer.member("scope", hash.scope);
    writer.member("hexDigest", hash.hexDigest);
    writer.member("bytesHashed", hash.bytesHashed);
    writer.endObject();
}

DuplicateContentHash JsonCoding<DuplicateContentHash>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    // The values fill the struct by position, so their order must follow the member declarations
    // in the header. `algorithm` is taken as any string, without a check against known names.
    return DuplicateContentHash{object.required<std::string>("algorithm"),
                                object.required<DuplicateHashScope>("scope"),
                                object.required<duplicateindex::HexDigest>("hexDigest"),
                                object.required<std::uint64_t>("bytesHashed")};
}

} // namespace kelvane
